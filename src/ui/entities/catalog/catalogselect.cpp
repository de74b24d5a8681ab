/*
 * Lets the user pick catalog items in a modal dialog and hands the keys back to the caller only
 * after OK. The constructor builds the window without reading; the first showEvent restores the
 * kept category, initializes the list and starts the first read. Each search runs through
 * ReadTree, which copies the search text and category into the list's filter, reads, and then
 * brings the list and m_chosen together. m_chosen is the shared state: check boxes feed it in
 * multiple mode, the focused row in single mode, and the count, the OK button and the result come
 * from it.
 */
#include "catalogselect.h"

#include "catalogitemedit.h"
#include "catalogtree.h"

#include "guidkeys.h"
#include "kl_colors.h"
#include "klformpositions.h"
#include "kluserparams.h"
#include "kl_pickerdialogs.h"
#include "kl_wizardheader.h"
#include "rights.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QHideEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kl {

namespace {

const QString kPickerTreeGuid = QStringLiteral("{DA341D5C-6B22-406D-B18B-AA17F9A63976}");

// A checked box that is being pressed with the mouse still counts as checked.
bool checked(TCheckState state)
{
    return state == csCheckedNormal || state == csCheckedPressed;
}

// A colour of 0 or below gives an empty icon of the same size, so the category names in the box
// stay aligned.
QIcon categoryIcon(qint64 color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    if (color > 0) {
        QPainter painter(&pixmap);
        QRect cell(0, 0, 12, 12);
        TqvKLCustomTree::DrawCheckbox(painter, cell, TColor(color), true);
    }
    return QIcon(pixmap);
}

} // namespace

TfrmCatalogItems::TfrmCatalogItems(QWidget *owner, bool multiple)
    : TfrmKLBaseDialog(owner, QStringLiteral("frmCatalogItems")), m_multiple(multiple)
{
    setWindowTitle(QStringLiteral("Auswahl"));
    dialogheader->SetTitel(QStringLiteral("Leistungskatalog"));
    dialogheader->SetText(
        {multiple ? QStringLiteral("Bitte wählen Sie einen oder mehrere vordefinierten Leistungsposten aus dem "
                                   "Leistungkatalog aus.")
                  : QStringLiteral("Bitte wählen Sie einen vordefinierten Leistungsposten aus dem Leistungkatalog aus.")});
    btnOk->setText(QStringLiteral("&Ok"));
    btnOk->setEnabled(false);
    btnCancel->setText(QStringLiteral("Abbruch"));
    SetHelpTopic(QStringLiteral("selector_catalogitems.htm"));
    // Cuts all connections from the button to this dialog, including one the base class may have
    // made. Otherwise OK could close the dialog without the checks in btnOkClick.
    disconnect(btnOk, nullptr, this, nullptr);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });

    auto *content = new QWidget(paMain);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    auto *grid = new QGridLayout();
    auto *lbCategory = new QLabel(QStringLiteral("Leistungs&kategorie"), content);
    cbItemCategory = new QComboBox(content);
    cbItemCategory->setObjectName(QStringLiteral("cbItemCategory"));
    lbCategory->setBuddy(cbItemCategory);
    auto *lbSearch = new QLabel(QStringLiteral("Leistungs&name/Nr."), content);
    edSearch = new QLineEdit(content);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    lbSearch->setBuddy(edSearch);
    btnSearch = new QPushButton(QStringLiteral("Suchen"), content);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    grid->addWidget(lbCategory, 0, 0);
    grid->addWidget(cbItemCategory, 0, 1, 1, 2);
    grid->addWidget(lbSearch, 1, 0);
    grid->addWidget(edSearch, 1, 1);
    grid->addWidget(btnSearch, 1, 2);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    vtvCatalogitems = new TqvKLTreeCatalogItems(content);
    vtvCatalogitems->setObjectName(QStringLiteral("vtvCatalogitems"));
    vtvCatalogitems->SetTreeGUID(kPickerTreeGuid);
    // The picker sets neither client nor project, and the list's Read clears itself and returns
    // false in that case unless this is on.
    vtvCatalogitems->SetDisplayDataWithoutMaster(true);
    // showEvent calls Initialize itself, after the kept category is back in the box.
    vtvCatalogitems->SetInitializeOnLoad(false);
    vtvCatalogitems->SetOption(klopAlternatingColors, true);
    vtvCatalogitems->SetOption(klopActionDisabledPrint, true);
    vtvCatalogitems->SetOption(klopDisableEditOnKeyPress, true);
    vtvCatalogitems->SetOption(klopCheckboxSupport, multiple);
    vtvCatalogitems->SetColumnsAvailable(TqvKLTreeCatalogItemsColumns{
        klciItemnumber, klciCatalogItemname, klciPricePayable, klciPriceAccountable, klciQuantity});
    vtvCatalogitems->SetOptionsExt(TqvKLTreeCatalogItemsOptionsExt{kloeciShowSystemRecords});
    vtvCatalogitems->View.FilterStatus = klfsciActiveOnly;
    column->addWidget(vtvCatalogitems, 1);
    lbCount = new QLabel(QStringLiteral("Anzahl: 0"), content);
    lbCount->setObjectName(QStringLiteral("lbCount"));
    column->addWidget(lbCount);

    if (auto *main = qobject_cast<QVBoxLayout *>(paMain->layout())) {
        // takeAt removes only the layout item at position 0, which the caller then owns and must
        // delete. The new content takes that place with all the stretch.
        delete main->takeAt(0);
        main->insertWidget(0, content, 1);
    }
    btnNew = new QPushButton(QStringLiteral("&Neu"), paButtons);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnNew->setToolTip(QStringLiteral("Neue Leistungsvorlage anlegen"));
    if (auto *row = qobject_cast<QHBoxLayout *>(paButtons->layout()))
        row->insertWidget(0, btnNew);
    btnNew->setVisible(KLHasRight(QString::fromUtf16(catalogrights::Create)));
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });

    connect(btnSearch, &QPushButton::clicked, this, [this] {
        ReadTree();
        edSearch->selectAll();
    });
    connect(edSearch, &QLineEdit::returnPressed, this, [this] {
        ReadTree();
        edSearch->selectAll();
    });
    connect(cbItemCategory, &QComboBox::activated, this, [this] { ReadTree(); });
    vtvCatalogitems->OnItemChecked = [this](PVirtualNode node) { ItemChecked(node); };
    connect(vtvCatalogitems, &TqvKLCustomTree::OnSelectionChanged, this, [this] {
        // In single mode the focused row is the choice. On a group row SelectedCatalogItem_Nr is
        // empty.
        if (!m_multiple)
            m_chosen.focus(vtvCatalogitems->SelectedCatalogItem_Nr());
        Displaystatus();
    });
    connect(vtvCatalogitems, &QAbstractItemView::doubleClicked, this, [this] {
        if (vtvCatalogitems->SelectedData())
            btnOkClick();
    });
    vtvCatalogitems->installEventFilter(this);
    FillCategories();
    resize(760, 560);
}

TfrmCatalogItems::~TfrmCatalogItems() = default;

// The first entry carries an empty key, which leaves the category filter empty. The category with
// the none key is left out.
void TfrmCatalogItems::FillCategories()
{
    cbItemCategory->clear();
    cbItemCategory->addItem(QStringLiteral("< Alle >"), QString());
    for (const TKLCatalogCategory &c : KLCatalogItemCategories())
        if (!KLCatalogIsNoneKey(c.itemcategory_nr))
            cbItemCategory->addItem(categoryIcon(c.color), c.itemcategoryname, c.itemcategory_nr);
}

bool TfrmCatalogItems::ReadTree(const QString &catalogitem_nr)
{
    vtvCatalogitems->View.FilterText = edSearch->text();
    vtvCatalogitems->View.FilterItemCategory_Nr = cbItemCategory->currentData().toString();
    // the window still loads while the list reads (the read lets events through)
    setProperty("klBusy", true);
    const bool read = vtvCatalogitems->Read(catalogitem_nr);
    if (m_multiple) {
        // the items chosen in earlier searches are checked again
        const bool quiet = vtvCatalogitems->NoCheckEvent;
        // The check marks are only being redrawn from m_chosen, so no check event may report them
        // as new choices. The former value is put back instead of false, in case a caller had
        // already switched the events off.
        vtvCatalogitems->NoCheckEvent = true;
        for (PVirtualNode n = vtvCatalogitems->GetFirst(); n; n = vtvCatalogitems->GetNext(n))
            if (const TKLCatalogNodeRec *rec = vtvCatalogitems->Rec(n);
                rec && rec->kind == TKLCatalogNodeKind::Item && m_chosen.contains(rec->catalogitem_nr))
                vtvCatalogitems->SetCheckStateQuietly(n, csCheckedNormal);
        vtvCatalogitems->NoCheckEvent = quiet;
    } else {
        // While the list reads, its currentChanged returns early and sends no selection signal.
        // The row the read has focused is therefore fetched here.
        m_chosen.focus(vtvCatalogitems->SelectedCatalogItem_Nr());
    }
    Displaystatus();
    setProperty("klBusy", false);
    return read;
}

void TfrmCatalogItems::ItemChecked(PVirtualNode node)
{
    const TKLCatalogNodeRec *rec = vtvCatalogitems->Rec(node);
    if (!m_multiple || !rec)
        return;
    m_chosen.setChecked(rec->catalogitem_nr, checked(vtvCatalogitems->CheckState(node)));
    Displaystatus();
}

void TfrmCatalogItems::Displaystatus()
{
    // The status may be asked for before the constructor has reached the label. The list is
    // created before the label, so once the label exists the list does too.
    if (!lbCount)
        return;
    lbCount->setText(m_chosen.countText(m_multiple, vtvCatalogitems->TotalCount()));
    // In multiple mode a focused item is enough to enable OK even if nothing is checked;
    // btnOkClick then checks that item.
    btnOk->setEnabled(!m_chosen.isEmpty() || !vtvCatalogitems->SelectedCatalogItem_Nr().isEmpty());
}

void TfrmCatalogItems::btnOkClick()
{
    if (!btnOk->isEnabled())
        return;
    // The key has to reach m_chosen by way of OnItemChecked and ItemChecked, because the test
    // below looks only there. A focused group row is not checked, and the dialog then stays open
    // unless earlier searches left a choice.
    if (m_multiple && vtvCatalogitems->CheckedNodesCount(nullptr, true) == 0) {
        if (PVirtualNode focused = vtvCatalogitems->FocusedNode();
            focused && vtvCatalogitems->Rec(focused)
            && vtvCatalogitems->Rec(focused)->kind == TKLCatalogNodeKind::Item)
            vtvCatalogitems->SetCheckState(focused, csCheckedNormal);
    }
    if (m_chosen.isEmpty())
        return;
    accept();
}

void TfrmCatalogItems::btnNewClick()
{
    QString key;
    // On true the key names the saved item, and the list is read again at it.
    if (KLShowCatalogItemEditByHook(this, key))
        ReadTree(key);
    Displaystatus();
}

bool TfrmCatalogItems::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == vtvCatalogitems && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true ends the key here, so the list does not handle it a second time. With OK
        // disabled the key goes its normal way.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && btnOk->isEnabled()) {
            btnOkClick();
            return true;
        }
    }
    return TfrmKLBaseDialog::eventFilter(watched, event);
}

QString TfrmCatalogItems::CategorySection() const
{
    const std::shared_ptr<TKLScreen> screen = KLCurrentScreen();
    return objectName() + (screen ? screen->computerName() : QString());
}

void TfrmCatalogItems::hideEvent(QHideEvent *event)
{
    // Spontaneous hides come from the window system, such as minimizing, and save nothing. Before
    // the first show the box still stands on its first entry, and saving that would overwrite the
    // kept category.
    if (m_shownOnce && !event->spontaneous())
        KLWriteUserParam(CategorySection(), QStringLiteral("cbItemCategory"), cbItemCategory->currentData().toString());
    TfrmKLBaseDialog::hideEvent(event);
}

void TfrmCatalogItems::showEvent(QShowEvent *event)
{
    TfrmKLBaseDialog::showEvent(event);
    if (m_shownOnce || event->spontaneous())
        return;
    m_shownOnce = true;
    CenterForm();
    const QString kept =
        KLReadUserParam(CategorySection(), QStringLiteral("cbItemCategory"), QString()).toString();
    // The loop starts at 1 because entry 0 has no key. A kept category that is gone leaves the box
    // on "< Alle >". setCurrentIndex does not emit activated, so the list is not read here; the
    // single read follows below.
    for (int i = 1; i < cbItemCategory->count(); ++i)
        if (KLSameKey(cbItemCategory->itemData(i).toString(), kept))
            cbItemCategory->setCurrentIndex(i);
    vtvCatalogitems->Initialize(0);
    ReadTree(StartupCatalogItem_nr);
    edSearch->setFocus();
}

bool KLShowCatalogItemsSelect(TKLCatalogItemsSelectArgs &args)
{
    TfrmCatalogItems dialog(KLPickerOwnerForm(args.owner), args.multiSelect);
    dialog.edSearch->setText(args.searchText);
    dialog.StartupCatalogItem_nr = KLCatalogFirstKey(args.catalogitem_nr);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    args.catalogitem_nr = dialog.Chosen().joined();
    return true;
}

void KLRegisterCatalogItemsSelect()
{
    KLPickerDialogs().ShowCatalogItemsSelect = &KLShowCatalogItemsSelect;
}

} // namespace kl
