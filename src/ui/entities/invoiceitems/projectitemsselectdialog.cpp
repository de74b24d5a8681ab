/*
 * Lets the user tick open service items for an invoice and returns the chosen keys through a
 * reference. ShowProjectItemsSelect builds the dialog, fills the filter fields with Preset and
 * runs it; the first showEvent reads the list and ticks every row. After that a changed filter
 * field leads through filterChanged to Read, which rebuilds the rows. The ticks live in
 * m_selection and not in the rows, so they outlast each rebuild. m_noEvents mutes the filter
 * callbacks while code, not the user, sets the fields.
 */
#include "projectitemsselectdialog.h"

#include "billingperiodfields.h"
#include "guidkeys.h"
#include "kl_pickclient.h"
#include "kl_pickdate.h"
#include "kl_pickproject.h"
#include "kl_pickuser.h"
#include "kl_searchpicker.h"
#include "kl_sqlcombobox.h"
#include "kl_toolbarvisibility.h"
#include "kl_wizardheader.h"
#include "kluserparams.h"
#include "projectitemeditdialog.h"
#include "rights.h"
#include "sysinfo.h"
#include "klcurrentuser.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace kl {

namespace {

// A row of the list, ordered by the rules of its column.
class TItemRow : public QTreeWidgetItem {
public:
    TItemRow(QTreeWidget *tree, const TProjectItemRec &rec) : QTreeWidgetItem(tree), rec(rec) {}
    // Sorting compares the records and not the cell texts, because as text "100" would come before
    // "20". The cast holds as long as the tree contains nothing but TItemRow objects, and Read is
    // the one place here that adds rows.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return KLProjectItemsSelectCompare(rec, static_cast<const TItemRow &>(other).rec, column) < 0;
    }
    // The row's own copy, so it does not depend on m_rows, which Read clears and refills.
    TProjectItemRec rec;
};

// Start values of one column. A header layout stored by the user replaces width and visibility
// later.
struct TColumnDef {
    const char16_t *caption;
    int width;
    bool right;
    bool visible;
};
// The position of an entry is its column number, so the order here has to match the klpis
// constants. "Gesamt (VK)" starts hidden; its cells are filled all the same.
constexpr TColumnDef kColumns[klpisColumnCount] = {
    {u"Datum", 100, false, true},          {u"Leistung", 200, false, true},
    {u"Menge", 70, true, true},            {u"Einkaufspreis", 90, true, true},
    {u"Verkaufspreis", 90, true, true},    {u"Gesamt (VK)", 90, true, false},
    {u"Mitarbeiter", 120, false, true},    {u"Kommentar", 140, false, true}};

const QString kLayoutKey = QStringLiteral("Header");
const QString kCategoryKey = QStringLiteral("cbItemCategory");
// Given to the category combo as the key of its "< Alle >" entry; Filter turns it back into an
// empty string, which stands for no category.
const QString kEmptyCategory = QStringLiteral("{00000000-0000-0000-0000-000000000000}");

// An empty key passes because it means that nothing is preset. Other text has to have the form of
// a GUID key, or the dialog is not opened at all.
bool keyUsable(const QString &key)
{
    return key.isEmpty() || KLIsGuidKeyText(key);
}

} // namespace

TfrmProjectItemsSelect::TfrmProjectItemsSelect(QWidget *owner)
    : TfrmKLBaseDialog(owner, QString::fromLatin1(KLProjectItemsSelectSection))
{
    setObjectName(QString::fromLatin1(KLProjectItemsSelectSection));
    setWindowTitle(QStringLiteral("Auswahl Leistungsposten"));
    dialogheader->SetTitel(QStringLiteral("Offene Leistungsposten abrechnen"));
    dialogheader->SetText({QStringLiteral("Bitte wählen Sie alle Leistungsposten aus, die Sie in die Rechnung "
                                          "übernehmen möchten.")});
    SetHelpTopic(QString::fromLatin1(KLProjectItemsSelectHelpTopic));
    buildControls();
    resize(900, 600);
}

// Saving here means that category and column layout are kept after Cancel as well as after OK. The
// header state is binary, so it is stored as Base64 text, and buildControls decodes it the same
// way.
TfrmProjectItemsSelect::~TfrmProjectItemsSelect()
{
    KLWriteUserParam(section(), kCategoryKey, TVariant(cbItemCategory->GUID_Nr()));
    KLWriteUserParam(QString::fromUtf16(KLProjectItemsSelectHeaderKey), kLayoutKey,
                     TVariant(QString::fromLatin1(vtvItems->header()->saveState().toBase64())));
}

// GetComputer() is part of the section, so the last category is remembered per computer. The
// column layout is stored under a fixed key without it.
QString TfrmProjectItemsSelect::section() const
{
    return QString::fromLatin1(KLProjectItemsSelectSection) + GetComputer();
}

void TfrmProjectItemsSelect::buildControls()
{
    auto *content = new QWidget(paMain);
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(8, 6, 8, 4);
    auto *grid = new QGridLayout();
    // The buddy makes the mnemonic work: Alt+K on "&Kunde" moves the focus to cbClient.
    const auto label = [&](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, content);
        l->setBuddy(buddy);
        return l;
    };

    cbClient = new TKLPickClient(content);
    cbClient->setObjectName(QStringLiteral("cbClient"));
    cbProject = new TKLPickProject(content);
    cbProject->setObjectName(QStringLiteral("cbProject"));
    cbProject->SetEmptyText(QStringLiteral("Suchen"));
    cbUser = new TKLPickUser(content);
    cbUser->setObjectName(QStringLiteral("cbUser"));
    cbUser->SetEmptyText(QStringLiteral("Suchen"));
    cbItemCategory = new TqvKLSQLComboBox(content);
    cbItemCategory->setObjectName(QStringLiteral("cbItemCategory"));
    cbItemCategory->SetSQL(KLProjectItemsSelectCategoryComboSQL());
    cbItemCategory->SetDisplayFieldname(QStringLiteral("itemcategoryname"));
    cbItemCategory->SetKeyFieldname(QStringLiteral("itemcategory_nr"));
    cbItemCategory->SetEmptyText(QStringLiteral("< Alle >"));
    cbItemCategory->SetEmptyGUID(kEmptyCategory);
    edSearch = new TKLSearchEdit(content);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->SetEmptyText(QStringLiteral("Leistung suchen"));
    KLCreateBillingPeriodFields(content, edFrom, edTill);

    // Label and field share one widget, so that Preset can hide the whole line with a single call.
    // The same goes for paUser.
    paClient = new QWidget(content);
    auto *clientRow = new QHBoxLayout(paClient);
    clientRow->setContentsMargins(0, 0, 0, 0);
    clientRow->addWidget(label(QStringLiteral("&Kunde"), cbClient));
    clientRow->addWidget(cbClient, 1);
    paUser = new QWidget(content);
    auto *userRow = new QHBoxLayout(paUser);
    userRow->setContentsMargins(0, 0, 0, 0);
    userRow->addWidget(label(QStringLiteral("&Mitarbeiter"), cbUser));
    userRow->addWidget(cbUser, 1);

    grid->addWidget(paClient, 0, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("&Projekt"), cbProject), 1, 0);
    grid->addWidget(cbProject, 1, 1);
    grid->addWidget(paUser, 2, 0, 1, 2);
    grid->addWidget(label(QStringLiteral("Kate&gorie"), cbItemCategory), 0, 2);
    grid->addWidget(cbItemCategory, 0, 3, 1, 3);
    grid->addWidget(label(QStringLiteral("&Suche"), edSearch), 1, 2);
    grid->addWidget(edSearch, 1, 3, 1, 3);
    grid->addWidget(label(QStringLiteral("&Von"), edFrom), 2, 2);
    grid->addWidget(edFrom, 2, 3);
    grid->addWidget(label(QStringLiteral("&Bis"), edTill), 2, 4);
    grid->addWidget(edTill, 2, 5);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    v->addLayout(grid);

    tbVisibility = new TqvKLToolbarVisibility(content);
    tbVisibility->setObjectName(QStringLiteral("tbVisibility"));
    tbVisibility->SetSettingsGUID(QString::fromUtf16(KLProjectItemsSelectVisibilityKey));
    tbVisibility->SetObjectType(klotProjectItem);
    tbVisibility->ReadSettings();
    v->addWidget(tbVisibility);

    vtvItems = new QTreeWidget(content);
    vtvItems->setObjectName(QStringLiteral("vtvItems"));
    vtvItems->setRootIsDecorated(false);
    vtvItems->setUniformRowHeights(true);
    vtvItems->setColumnCount(klpisColumnCount);
    QStringList captions;
    for (const TColumnDef &c : kColumns)
        captions << QString::fromUtf16(c.caption);
    vtvItems->setHeaderLabels(captions);
    for (int i = 0; i < klpisColumnCount; ++i) {
        vtvItems->setColumnWidth(i, kColumns[i].width);
        vtvItems->setColumnHidden(i, !kColumns[i].visible);
    }
    vtvItems->header()->setSectionsMovable(true);
    vtvItems->header()->setSortIndicatorShown(true);
    vtvItems->setSortingEnabled(true);
    // Sorting by date is the default for a user without a stored layout. The restored header state
    // carries its own sort column and direction, so it has to be applied after this line and after
    // the columns exist.
    vtvItems->sortByColumn(klpisDate, Qt::AscendingOrder);
    const QByteArray layout = QByteArray::fromBase64(
        KLReadUserParam(QString::fromUtf16(KLProjectItemsSelectHeaderKey), kLayoutKey, TVariant(QString()))
            .toString()
            .toLatin1());
    if (!layout.isEmpty())
        vtvItems->header()->restoreState(layout);
    vtvItems->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(vtvItems, 1);

    lbCount = new QLabel(content);
    lbCount->setObjectName(QStringLiteral("lbCount"));
    v->addWidget(lbCount);

    pmItems = new QMenu(this);
    acEdit = pmItems->addAction(QStringLiteral("Bearbeiten"));
    pmItems->setDefaultAction(acEdit);
    pmItems->addSeparator();
    acSelectAll = pmItems->addAction(QStringLiteral("Alle auswählen"));
    acSelectAll->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    // The shortcut works while the list has the focus. With a wider context, Ctrl+A in the search
    // field would tick rows instead of selecting the typed text.
    acSelectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    vtvItems->addAction(acSelectAll);
    acSelectNone = pmItems->addAction(QStringLiteral("Alles abwählen"));
    connect(acEdit, &QAction::triggered, this, &TfrmProjectItemsSelect::EditFocused);
    connect(acSelectAll, &QAction::triggered, this, &TfrmProjectItemsSelect::SelectAll);
    connect(acSelectNone, &QAction::triggered, this, &TfrmProjectItemsSelect::SelectNone);
    // Moving to another row does not call Displaystatus, yet acEdit depends on the current row.
    // The states are therefore refreshed just before the menu opens.
    connect(vtvItems, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        Displaystatus();
        pmItems->popup(vtvItems->viewport()->mapToGlobal(pos));
    });
    connect(vtvItems, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *, int) {
        if (acEdit->isEnabled())
            EditFocused();
    });
    connect(vtvItems, &QTreeWidget::itemChanged, this, &TfrmProjectItemsSelect::itemChanged);

    auto *mainLayout = static_cast<QVBoxLayout *>(paMain->layout());
    mainLayout->insertWidget(0, content, 1);

    // The client limits the projects, and the project limits the users. The dependent picker is
    // updated before filterChanged, so the new query already sees its state.
    cbClient->OnSelectionChanged = [this](QObject *) {
        if (m_noEvents)
            return;
        cbProject->setClient_nr(cbClient->client_nr());
        filterChanged();
    };
    cbProject->OnSelectionChanged = [this](QObject *) {
        if (m_noEvents)
            return;
        cbUser->setProject_nr(cbProject->project_nr());
        filterChanged();
    };
    cbUser->OnSelectionChanged = [this](QObject *) { filterChanged(); };
    connect(cbItemCategory, &TqvKLSQLComboBox::OnChange, this, [this] { filterChanged(); });
    edSearch->OnButtonClick = [this](QObject *) { filterChanged(); };
    edFrom->OnChange = [this](TKLPickDate *) { filterChanged(); };
    edTill->OnChange = [this](TKLPickDate *) { filterChanged(); };
    // Unlike the other filters, a change of visibility ticks all rows it lists. After
    // filterChanged, rows that were not ticked before appear unticked.
    tbVisibility->OnButtonClick = [this](QObject *) {
        if (m_noEvents)
            return;
        Read();
        SelectAll();
    };
    // Enter in a field, such as the search, would otherwise press OK through the default button of
    // QDialog and close the dialog.
    btnOk->setDefault(false);
    btnOk->setAutoDefault(false);
}

// Must run before the dialog is first shown: it leaves m_noEvents set, and the end of the first
// showEvent clears it. As the callbacks are muted, the chain from client to project to user is set
// by hand here, the limiting key before the chosen one.
void TfrmProjectItemsSelect::Preset(const TKLProjectItemsSelectPresets &presets)
{
    m_presets = presets;
    m_noEvents = true;
    paClient->setVisible(IsGUIDSet(presets.client_nr));
    // Hiding the line does not drop the user from the query: Filter still reads cbUser, so a
    // preset user_nr keeps its effect.
    paUser->setVisible(!KLIsSingleUser());
    cbClient->setClient_nr(presets.client_nr);
    cbProject->setClient_nr(presets.client_nr);
    cbProject->setProject_nr(presets.project_nr);
    cbUser->setProject_nr(presets.project_nr);
    cbUser->setUser_nr(presets.user_nr);
    edFrom->setDate(presets.dateFrom);
    edTill->setDate(presets.dateTill);
    edSearch->SetSearchtext(presets.searchText);
    try {
        cbItemCategory->Open();
        // The category stored by the last dialog on this computer already limits the first read.
        cbItemCategory->SetGUID_Nr(KLReadUserParam(section(), kCategoryKey, TVariant(QString())).toString());
    } catch (const std::exception &) {
        // the error is shown; the list reads without a category
    }
}

TKLProjectItemsSelectFilter TfrmProjectItemsSelect::Filter() const
{
    TKLProjectItemsSelectFilter f;
    // Without a preset client the picker is hidden, so its value is ignored and the list covers
    // all clients.
    f.client_nr = IsGUIDSet(m_presets.client_nr) ? cbClient->client_nr() : QString();
    f.project_nr = cbProject->project_nr();
    f.user_nr = cbUser->user_nr();
    const QString category = cbItemCategory->GUID_Nr();
    f.itemcategory_nr = KLSameKey(category, kEmptyCategory) ? QString() : category;
    f.searchText = edSearch->Searchtext();
    f.dateFrom = edFrom->Date();
    f.dateTill = edTill->Date();
    f.visibilitymode = tbVisibility->VisibilityMode();
    return f;
}

// Rebuilds the list from the current filter and puts the focus on focusKey, or on the first row if
// that key is empty or no longer listed. A failed read returns false and leaves an empty list, but
// the ticks in m_selection stay.
bool TfrmProjectItemsSelect::Read(const QString &focusKey)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old value is restored at the end instead of false, because during the first showEvent
    // the events must stay muted until SelectAll is through.
    const bool wasNoEvents = m_noEvents;
    m_noEvents = true;
    // itemChanged does not look at m_noEvents. Without the blocker, setting the check states below
    // would run it for the rows and write to m_selection during the rebuild.
    const QSignalBlocker block(vtvItems);
    // The base constructor of TItemRow puts the row into the tree before rec is set. With sorting
    // off, no comparison meets such a half-built row, and no row moves while its cells are filled.
    vtvItems->setSortingEnabled(false);
    vtvItems->clear();
    m_rows.clear();
    bool ok = true;
    try {
        const TKLProjectItemsSession session = SessionProvider ? SessionProvider() : KLCurrentProjectItemsSession();
        m_rows = KLReadProjectItemsSelect(KLBuildProjectItemsSelectSQL(Filter(), session));
    } catch (const std::exception &) {
        ok = false;   // shown by the read
    }
    QTreeWidgetItem *focus = nullptr;
    for (const TProjectItemRec &rec : m_rows) {
        auto *row = new TItemRow(vtvItems, rec);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        for (int c = 0; c < klpisColumnCount; ++c) {
            QString text = KLProjectItemsSelectCellText(rec, c);
            const QString unit = KLProjectItemsSelectStaticText(rec, c);
            // The unit becomes part of the cell text: "3" with the unit "h" gives "3 h". Sorting
            // is not affected, as it uses rec.
            if (!unit.isEmpty())
                text += u' ' + unit;
            row->setText(c, text);
            if (kColumns[c].right)
                row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        row->setToolTip(klpisComment, rec.nodecomment);
        row->setToolTip(klpisName, rec.nodecomment);
        // The key in this cell is what itemOf, itemChanged, EditFocused and filterChanged use to
        // get from a row to its item.
        row->setData(klpisName, Qt::UserRole, rec.ProjectItem_Nr);
        // Ticks come back from m_selection, so an item that a filter had removed is ticked again
        // when it returns.
        row->setCheckState(klpisName, m_selection.contains(rec.ProjectItem_Nr) ? Qt::Checked : Qt::Unchecked);
        if (!focusKey.isEmpty() && KLSameKey(focusKey, rec.ProjectItem_Nr))
            focus = row;
    }
    // Switching sorting on sorts at once by the column shown in the header. The fallback below
    // therefore takes the first row in sorted order, not in read order.
    vtvItems->setSortingEnabled(true);
    if (!focus)
        focus = vtvItems->topLevelItem(0);
    if (focus) {
        vtvItems->setCurrentItem(focus);
        vtvItems->scrollToItem(focus);
    }
    m_noEvents = wasNoEvents;
    QApplication::restoreOverrideCursor();
    Displaystatus();
    return ok;
}

QTreeWidgetItem *TfrmProjectItemsSelect::itemOf(const QString &key) const
{
    for (int i = 0; i < vtvItems->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = vtvItems->topLevelItem(i);
        if (KLSameKey(item->data(klpisName, Qt::UserRole).toString(), key))
            return item;
    }
    return nullptr;
}

// Keeps m_selection in step with the check boxes, whether the user or code changed them. The boxes
// sit in the klpisName column, so changes in other columns do not matter.
void TfrmProjectItemsSelect::itemChanged(QTreeWidgetItem *item, int column)
{
    if (column != klpisName)
        return;
    const QString key = item->data(klpisName, Qt::UserRole).toString();
    if (item->checkState(klpisName) == Qt::Checked)
        m_selection.tick(key);
    else
        m_selection.untick(key);
    Displaystatus();
}

// Works through the check box, and itemChanged then updates m_selection. A key that is not listed
// is ignored.
void TfrmProjectItemsSelect::SetTicked(const QString &key, bool ticked)
{
    if (QTreeWidgetItem *item = itemOf(key))
        item->setCheckState(klpisName, ticked ? Qt::Checked : Qt::Unchecked);
}

// Answers for listed rows: an item ticked earlier but now filtered out gives false, although
// m_selection still holds it.
bool TfrmProjectItemsSelect::IsTicked(const QString &key) const
{
    const QTreeWidgetItem *item = itemOf(key);
    return item && item->checkState(klpisName) == Qt::Checked;
}

void TfrmProjectItemsSelect::SelectAll()
{
    for (int i = 0; i < vtvItems->topLevelItemCount(); ++i)
        vtvItems->topLevelItem(i)->setCheckState(klpisName, Qt::Checked);
    // Needed for an empty list or one already fully ticked, where no check state changes and
    // itemChanged does not run.
    Displaystatus();
}

// Unticks the listed rows. Items hidden by the filter keep their tick, so OK can stay enabled
// afterwards.
void TfrmProjectItemsSelect::SelectNone()
{
    for (int i = 0; i < vtvItems->topLevelItemCount(); ++i)
        vtvItems->topLevelItem(i)->setCheckState(klpisName, Qt::Unchecked);
    Displaystatus();
}

void TfrmProjectItemsSelect::EditFocused()
{
    QTreeWidgetItem *item = vtvItems->currentItem();
    if (!item || !KLHasRight(QString::fromUtf16(KLProjectItemsSelectEditRight)))
        return;
    QString key = item->data(klpisName, Qt::UserRole).toString();
    // After a change the whole list is read again, since the edited item may now sort elsewhere or
    // no longer match the filter.
    if (ShowProjectItemEdit(this, key, QString(), QString(), QString(), 0, 0, 0, false))
        Read(key);
}

QString TfrmProjectItemsSelect::CellText(const QString &key, int column) const
{
    const QTreeWidgetItem *item = itemOf(key);
    return item ? item->text(column) : QString();
}

// Passes on the key of the current row, so that the focus stays on the same item if the new filter
// still lists it.
void TfrmProjectItemsSelect::filterChanged()
{
    if (m_noEvents)
        return;
    Read(vtvItems->currentItem() ? vtvItems->currentItem()->data(klpisName, Qt::UserRole).toString() : QString());
}

// Works with two counts: ticked covers the listed rows, m_selection also those filtered out. With
// 5 items ticked and a filter that lists 2 of them and 1 new one, the text gets 3 and 5, and both
// select actions are enabled (2 < 3, 2 > 0). OK follows m_selection.
void TfrmProjectItemsSelect::Displaystatus()
{
    if (!lbCount)
        return;
    int ticked = 0;
    for (int i = 0; i < vtvItems->topLevelItemCount(); ++i)
        if (vtvItems->topLevelItem(i)->checkState(klpisName) == Qt::Checked)
            ++ticked;
    const int listed = vtvItems->topLevelItemCount();
    lbCount->setText(KLProjectItemsSelectCountText(listed, m_selection.count()));
    btnOk->setEnabled(!m_selection.isEmpty());
    acEdit->setEnabled(vtvItems->currentItem() && KLHasRight(QString::fromUtf16(KLProjectItemsSelectEditRight)));
    acSelectAll->setEnabled(ticked < listed);
    acSelectNone->setEnabled(ticked > 0);
}

void TfrmProjectItemsSelect::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    // Qt sends a show event again when, for example, a minimised window is restored. A second pass
    // would tick all rows again and undo the user's choice.
    if (m_firstShown)
        return;
    m_firstShown = true;
    Read();
    SelectAll();
    m_noEvents = false;
    edSearch->setFocus();
}

// Returns true if the user accepted and at least one key was chosen. With an unusable key or after
// Cancel, keys is left untouched. Note that till comes before from; both have the same type, so
// the compiler does not notice a swap.
bool ShowProjectItemsSelect(QWidget *owner, const QString &client_nr, const QString &project_nr, TDateTime till,
                            TDateTime from, const QString &searchText, QString &keys, const QString &user_nr)
{
    if (!keyUsable(client_nr) || !keyUsable(project_nr) || !keyUsable(user_nr))
        return false;
    TfrmProjectItemsSelect form(owner ? owner : QApplication::activeWindow());
    TKLProjectItemsSelectPresets presets;
    presets.client_nr = client_nr;
    presets.project_nr = project_nr;
    presets.user_nr = user_nr;
    presets.dateFrom = from;
    presets.dateTill = till;
    presets.searchText = searchText;
    form.Preset(presets);
    if (form.exec() != QDialog::Accepted)
        return false;
    keys = form.SelectedKeys();
    return !keys.isEmpty();
}

} // namespace kl
