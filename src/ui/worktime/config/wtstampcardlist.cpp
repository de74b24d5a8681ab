#include "wtstampcardlist.h"

#include "wtlistshared.h"
#include "wtstampsui.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_controlstate.h"
#include "kl_iconlists.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "wtcardimport.h"
#include "wtrights.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QToolTip>

namespace kl {

namespace {

struct TColumnDef {
    const char16_t *caption;
    int width, minwidth, maxwidth;
};
const TColumnDef kColumns[kWTStampcardColumnCount] = {
    {u"ID", 50, 30, 100},           {u"Nummer", 150, 50, -1}, {u"Kartenname", 150, 50, -1},
    {u"Beschreibung", 200, 50, -1}, {u"Aktiv", 60, 30, 100},  {u"Erstellt", 80, 40, 120},
};

// The hint of a card is its comment, cut to 1000 characters, while the
// comment column is hidden.
class TWTStampcardDelegate : public TKLTreeDelegate {
public:
    explicit TWTStampcardDelegate(TqvWTTreeStampcards *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const PStampcardRec rec = TqvWTTreeStampcards::Rec(m_tree->NodeOfIndex(index));
        if (!rec || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        const QString hint = m_tree->ColumnVisible(klscComment) ? QString() : rec->nodecomment.trimmed();
        WTShowHint(event, view, WTShortenedHint(hint));
        return true;
    }

private:
    TqvWTTreeStampcards *m_tree;
};

} // namespace

TqvWTTreeStampcards::TqvWTTreeStampcards(QWidget *parent) : TqvWTMasterList(parent)
{
    SetTreeGUID(QStringLiteral("{8C3F5A17-2D6B-4E90-A1C4-7B9E0D2F6A38}"));
    SetObjectname(QStringLiteral("Stempelkarten"));
    SetDisplayDataWithoutMaster(true);
    SetRereadOnMasterChanged(false);
    SetOption(klopCheckboxSupport, false);
    m_columnsAvailable = {klscCardId, klscCardnumber, klscCardname, klscComment, klscActive};
    setTabKeyNavigation(true);
    setItemDelegate(new TWTStampcardDelegate(this));
    FileOpener = [](QWidget *owner, QString &fileName) {
        return SelectFileDialog(QStringLiteral("Importdateiname wählen"),
                                QStringLiteral("Importdateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*"), fileName, false,
                                owner);
    };
}

TqvKLCustomTree *TqvWTTreeStampcards::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeStampcards(parentcontrol);
}

PStampcardRec TqvWTTreeStampcards::Rec(const TVirtualNode *node)
{
    return WTNodeRecord<TStampcardRec>(node);
}

// ---- properties

void TqvWTTreeStampcards::SetColumnsAvailable(const TqvWTTreeStampcardsColumns &columns)
{
    if (columns == m_columnsAvailable)
        return;
    m_columnsAvailable = columns;
    if (IsInitialized() && !CreatingHeader)
        CreateHeader();
}

void TqvWTTreeStampcards::SetFilterStatus(TqvWTTreeStampcardsFilterStatus status)
{
    if (status == m_filterStatus)
        return;
    m_filterStatus = status;
    Q_EMIT OnFilterStatusChanged();
}

int TqvWTTreeStampcards::Count() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        n += Rec(node) ? 1 : 0;
    return n;
}

QString TqvWTTreeStampcards::Selectedstampcard_nr() const
{
    const PStampcardRec rec = Rec(FocusedNode());
    return rec ? rec->stampcard_nr : QString();
}

void TqvWTTreeStampcards::SetSelectedstampcard_nr(const QString &guid_nr)
{
    WTFocusNode(*this, guid_nr.isEmpty() ? nullptr : FindNode(guid_nr));
}

QString TqvWTTreeStampcards::SelectedListstampcard_nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const PStampcardRec rec = Rec(node))
            keys << rec->stampcard_nr;
    return keys.join(u';');
}

// ---- reading

bool TqvWTTreeStampcards::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    // the list itself needs the view right (the edit right implies it)
    if (!CommandState().rightView) {
        Clear();
        SQL_data.clear();
        DisplayStatus();
        return false;
    }
    const QString key = Guid_Nr.isEmpty() ? Selectedstampcard_nr() : Guid_Nr;
    const bool ok = RunReadCycle(key);
    SortRows();
    if (!FocusedNode() && Count() == 1)
        SetFocusedNode(GetFirst());
    if (PVirtualNode f = FocusedNode()) {
        SetSelected(f, true);
        ScrollFocusedNodeIntoView(true);
    }
    Q_EMIT OnOnAfterRecalcGroupSum();
    DisplayStatus();
    return ok;
}

QString TqvWTTreeStampcards::GetSQLSortOrder() const
{
    return WTStampcardSortOrder(SortColumn(), SortDirection());
}

QString TqvWTTreeStampcards::BuildSQL()
{
    const TWTStampcardListSQL sql =
        WTStampcardListSQL(FilterText, m_filterStatus, QString(), SortColumn(), SortDirection());
    SQL_params = sql.params;
    return sql.sql;
}

PVirtualNode TqvWTTreeStampcards::AddNodeFromQuery(TKLADQuery &query)
{
    const auto text = [&](const char *c) { return query.FieldByName(QLatin1String(c)).AsString(); };
    TStampcardRec rec;
    rec.Nodetype = ntscStampcard;
    if (TKLField *f = query.FindField(QStringLiteral("cardid")))
        rec.cardid = f->Value().toInt();
    rec.stampcard_nr = text("stampcard_nr").trimmed();
    rec.stampcardname = text("stampcardname");
    rec.cardnumber = text("cardnumber");
    rec.active = query.FieldByName(QStringLiteral("active")).Value().toInt() != 0;
    rec.nodecomment = text("comment");
    rec.date_created = query.FieldByName(QStringLiteral("date_created")).AsDateTime();
    PVirtualNode node = FindOnAdd() ? FindNode(rec.stampcard_nr) : nullptr;
    if (!node)
        node = AddNode(nullptr, rec.stampcard_nr, int(ntscStampcard), QStringList());
    rec.node = node;
    node->data = std::move(rec);
    ApplyNodeTexts(node);
    return node;
}

void TqvWTTreeStampcards::ApplyNodeTexts(PVirtualNode node)
{
    const PStampcardRec rec = Rec(node);
    if (!rec)
        return;
    const QStringList cells = WTStampcardCells(*rec);
    for (int c = 0; c < cells.size(); ++c)
        SetNodeText(node, c, cells[c]);
}

PVirtualNode TqvWTTreeStampcards::AddStampcardEntry(const QString &guid_nr, bool ReSort, bool ClearSel,
                                                    bool SelectItem)
{
    const TWTStampcardListSQL sql = WTStampcardListSQL(QString(), klfsscAll, guid_nr, SortColumn(), SortDirection());
    if (!sql.valid || guid_nr.isEmpty())
        return nullptr;
    Q_EMIT OnBeforeRead();
    return RereadRow(guid_nr, sql.sql, sql.params, ReSort, ClearSel, SelectItem);
}

PStampcardRec TqvWTTreeStampcards::FindByNr(const QString &guid_nr) const
{
    if (guid_nr.isEmpty())
        return nullptr;
    return FindRecord(Rec, [&](const TStampcardRec &r) { return KLSameKey(r.stampcard_nr, guid_nr); });
}

bool TqvWTTreeStampcards::DeleteNodeByNr(const QString &guid_nr)
{
    const PStampcardRec rec = FindByNr(guid_nr);
    if (!rec)
        return false;
    DeleteNodeAndFocusNext(rec->node, true);
    return true;
}

void TqvWTTreeStampcards::SortRows()
{
    const int column = SortColumn();
    WTSortTreeLevels(*this, SortDirection() == Qt::AscendingOrder, [column](const TVirtualNode *a, const TVirtualNode *b) {
        const PStampcardRec ra = Rec(a), rb = Rec(b);
        return ra && rb ? WTStampcardCompare(*ra, *rb, column) : 0;
    });
}

void TqvWTTreeStampcards::HeaderClick(int column)
{
    TqvWTMasterList::HeaderClick(column);
    SortRows();
}

// ---- editing in place

void TqvWTTreeStampcards::SetupCellEditing()
{
    for (int c : {int(klscCardnumber), int(klscCardname), int(klscComment), int(klscActive)})
        if (TKLTreeColumn *column = Model()->column(c)) {
            column->editable = true;
            Model()->columnChanged(c);
        }
    Model()->canEditHook = [this](const TVirtualNode *node, int column) { return CanEditCell(node, column); };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        NewCellText(node, column, text);
        return true;
    };
}

bool TqvWTTreeStampcards::CanEditCell(const TVirtualNode *node, int column) const
{
    return WTStampcardCellEditable(Rec(node), column, ReadOnly(), WTHasRight(kWTRightEditStampcard));
}

bool TqvWTTreeStampcards::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // the rights are asked when the editor opens, not only when the list was read
    if (index.isValid() && !CanEditCell(NodeOfIndex(index), index.column()))
        return false;
    return TqvWTMasterList::edit(index, trigger, event);
}

void TqvWTTreeStampcards::NewCellText(PVirtualNode node, int column, const QString &text)
{
    SetInputMessage(QString());
    const PStampcardRec rec = Rec(node);
    // the edit right is asked again before anything is stored or written
    if (!rec || !CanEditCell(node, column))
        return;
    TWTStampcardEditStep step = WTStampcardEditText(*rec, column, text);
    // one number, one card: the card-reader service could not tell two apart
    if (step.action == TWTStampcardEditAction::Write && column == klscCardnumber &&
        WTStampcardNumberTaken(step.value.toString(), rec->stampcard_nr)) {
        step.action = TWTStampcardEditAction::Refused;
        step.message = WTStampcardNumberTakenText(step.value.toString());
    }
    switch (step.action) {
    case TWTStampcardEditAction::Unchanged: break;
    case TWTStampcardEditAction::Refused: SetInputMessage(step.message); break;
    case TWTStampcardEditAction::Write:
        if (WTStampcardWriteStep(rec->stampcard_nr, column, step)) {
            WTStampcardApplyStep(*rec, column, step);
            ApplyNodeTexts(node);
            Model()->nodeChanged(node);
            SetIsModified(true);
        }
        break;
    }
    // a refused text opens the editor of the cell again once this one has closed
    if (!InputMessage().isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [this, column] {
                if (PVirtualNode focused = FocusedNode())
                    edit(Model()->indexOf(focused, column));
            },
            Qt::QueuedConnection);
    }
    Q_EMIT OnOnAfterRecalcGroupSum();
    DisplayStatus();
}

void TqvWTTreeStampcards::mouseDoubleClickEvent(QMouseEvent *event)
{
    // the base's double click runs Edit; the cards are edited in their cells
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !Rec(FocusedNode()) || state() == EditingState)
        return;
    edit(Model()->indexOf(FocusedNode(), index.column()));
}

void TqvWTTreeStampcards::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTMasterList::currentChanged(current, previous);
    if (current.row() != previous.row() || current.parent() != previous.parent() ||
        current.column() != previous.column())
        SetInputMessage(QString());
    if (NoEvents)
        return;
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

// ---- deleting

bool TqvWTTreeStampcards::DeleteByNrInDB(const QString &guid_nr)
{
    return WTStampcardCancel(guid_nr);
}

bool TqvWTTreeStampcards::DeleteByNr(const QString &guid_nr, bool ask)
{
    const PStampcardRec rec = FindByNr(guid_nr);
    if (!rec || guid_nr.isEmpty())
        return false;
    if (ask && !WTStampsUi().askYesNo(window(), WTStampcardDeleteQuestion(rec->cardnumber), kWTStampcardDeleteCaption,
                                      QStringLiteral("icoDelete"), QString()))
        return false;
    const bool result = DeleteByNrInDB(rec->stampcard_nr);
    if (result) {
        DeleteNodeAndFocusNext(rec->node, true);
        if (Count() == 0)
            Clear();
    }
    Q_EMIT OnOnAfterRecalcGroupSum();
    DisplayStatus();
    return result;
}

bool TqvWTTreeStampcards::DeleteSelected(bool ask)
{
    return DeleteByNr(Selectedstampcard_nr(), ask);
}

// ---- the card import

bool TqvWTTreeStampcards::ImportCSV()
{
    if (!CheckEnabled(pmcscImportCSV) || !FileOpener)
        return false;
    QString fileName = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("stampcards.csv"));
    if (!FileOpener(window(), fileName) || !QFileInfo(fileName).isFile())
        return false;
    QStringList lines;
    if (!WTReadCardFile(fileName, lines) || lines.isEmpty())
        return false;
    if (!WTStampsUi().askYesNo(window(), WTCardImportQuestion(int(lines.size())), kWTCardImportCaption, QString(),
                               kWTCardImportDontAskKey))
        return false;
    const TWTCardImportResult result = WTImportCards(WTParseCardLines(lines));
    if (!result.ran) {
        if (!result.error.isEmpty())
            WTStampsUi().showError(window(), result.error, kWTCardImportCaption);
        return false;
    }
    WTStampsUi().showInfo(window(), WTCardImportSummary(result), kWTCardImportCaption);
    Read(QString());
    return true;
}

// ---- commands

TWTStampcardCommandState TqvWTTreeStampcards::CommandState(const QString &guid_nr) const
{
    TWTStampcardCommandState s;
    ReadMasterCommandState(s, {kWTRightCreateStampcard, kWTRightEditStampcard, kWTRightDeleteStampcard,
                               kWTRightViewStampcard},
                           guid_nr);
    s.count = Count();
    s.hasToolbar = Toolbar() != nullptr;
    return s;
}

bool TqvWTTreeStampcards::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTStampcardCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeStampcards::CheckVisible(int command, const QString &guid_nr) const
{
    return WTStampcardCheckVisible(CommandState(guid_nr), command);
}

void TqvWTTreeStampcards::ExecutePopupmenuCommand(int command, const QString &, QString &result,
                                                  const QString &data)
{
    // every command works on the focused card
    QString key = Selectedstampcard_nr();
    if (HandledBeforeExecute(command, key, result))
        return;
    bool reread = false;
    switch (command) {
    case pmcscNew: ExecuteActionNew(key); break;
    case pmcscEdit: ExecuteActionEdit(key); break;
    case pmcscDelete: ExecuteActionDelete(key); break;
    case pmcscPrint: ExecuteActionPrint(key, data); break;
    case pmcscImportCSV: ImportCSV(); break;
    case pmcscFilterStatusOpenPopupmenu:
        if (TToolbuttonExtended *b = GetToolbuttonByTag(Toolbar(), pmcscFilterStatusOpenPopupmenu))
            b->showMenu();
        break;
    case pmcscFilterStatusShowAll:
        SetFilterStatus(klfsscAll);
        reread = true;
        break;
    case pmcscFilterStatusActiveOnly:
        SetFilterStatus(klfsscActiveOnly);
        reread = true;
        break;
    case pmcscFilterStatusInactiveOnly:
        SetFilterStatus(klfsscInactiveOnly);
        reread = true;
        break;
    default: break;
    }
    FinishCommand(command, key, reread, activeconfigid);
}

bool TqvWTTreeStampcards::ExecuteActionNew(QString &guid_nr)
{
    if (!WTHasRight(kWTRightCreateStampcard) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    guid_nr.clear();
    if (bool result = false; NewThroughHost(guid_nr, result))
        return result;
    const QString key = NewGuidString();
    if (!WTStampcardInsertNew(key))
        return false;
    guid_nr = key;
    Read(key);
    if (PVirtualNode node = FocusedNode(); node && Rec(node) && Rec(node)->stampcard_nr == key) {
        const QModelIndex index = Model()->indexOf(node, klscCardnumber);
        setCurrentIndex(index);
        edit(index);
    }
    return true;
}

bool TqvWTTreeStampcards::ExecuteActionEdit(const QString &guid_nr)
{
    if (!WTHasRight(kWTRightEditStampcard) || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    // the cards are edited in their cells; only a host may do more
    return EditThroughHostOr(KeyOrFocused(guid_nr), nullptr);
}

bool TqvWTTreeStampcards::ExecuteActionDelete(const QString &guid_nr)
{
    if (!WTHasRight(kWTRightDeleteStampcard) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    bool result = false;
    if (DeleteThroughHost(KeyOrFocused(guid_nr), result))
        return result;
    return DeleteSelected(true);
}

bool TqvWTTreeStampcards::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcscPrint, guid_nr, guid_nr);
}

bool TqvWTTreeStampcards::Print(const QString &, bool)
{
    // every shown column but the card ID, in the widths of the printed list
    TKLShownColumnsPrint print;
    print.mainColumn = klscComment;
    print.leftOut = {klscCardId};
    print.rowTaken = [](const TVirtualNode *node) { return Rec(node) != nullptr; };
    print.widthCm = [](int column) {
        switch (column) {
        case klscActive: return 2.0;
        case klscDateCreated: return 2.4;
        default: return 3.0;
        }
    };
    return PrintShownColumns(QStringLiteral("Stempelkarten"), QStringLiteral("Stampcards"), print);
}

// ---- header, toolbar, menus, status

void TqvWTTreeStampcards::Initialize(int settingsid)
{
    const TWTStampcardCommandState s = CommandState();
    AvailableToolbarCommands = WTStampcardAvailableCommands(s);
    // every command gets its entry (edit hidden by default), also those the
    // rights do not offer yet: a host may sign in after the list was made,
    // and the command rules still ask the rights
    for (int c = pmcscNew; c <= pmcscFilterStatusInactiveOnly; ++c)
        if (!VisibleButtons.count(c))
            VisibleButtons[c] = c != pmcscEdit;
    if (!WTHasRight(kWTRightEditStampcard))
        SetReadOnly(true);
    TqvWTMasterList::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

void TqvWTTreeStampcards::CreateHeader()
{
    CreatingHeader = true;
    TqvWTMasterList::CreateHeader();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(false);
    setRootIsDecorated(false);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int c = 0; c < kWTStampcardColumnCount; ++c) {
        const TColumnDef &d = kColumns[c];
        int options = KLDefaultColumnOptions;
        if (c != klscDateCreated)
            options |= coAllowFocus;
        AddColumn(QString::fromUtf16(d.caption), d.width, d.minwidth, d.maxwidth, m_columnsAvailable.contains(c),
                  Qt::AlignLeft | Qt::AlignVCenter, options);
    }
    SetAutoSizeIndex(klscCardname);
    SetSortColumn(klscCardId);
    SetupCellEditing();
    CreatingHeader = false;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        ApplyNodeTexts(n);
    DisplayStatus();
}

void TqvWTTreeStampcards::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    // the ID and the number cannot be hidden
    if (column == klscCardId || column == klscCardnumber)
        cmd = apDisabled;
}

void TqvWTTreeStampcards::CreateToolbar()
{
    TqvWTMasterList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const TWTStampcardCommandState s = CommandState();
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    const auto popup = [this](QObject *sender) {
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (menu && menu->Tag == pmcscPrint)
            PrintViewMenuPopup(menu);
        else if (menu)
            ClearMenu(menu);
    };
    const auto add = [&](const QString &caption, int tag, int image, const QString &hint) {
        return KLAddToolbutton(tb, caption, tag, image, hint, WTStampcardCheckVisible(s, tag), click,
                               WTStampcardCheckEnabled(s, tag));
    };
    add(QStringLiteral("Import"), pmcscImportCSV, 44, QStringLiteral("Kartenliste importieren"));
    KLAddToolbarSeparator(tb, QStringLiteral("sepAdditional"), WTStampcardCheckVisible(s, pmcscImportCSV));
    if (!s.readOnly) {
        add(QStringLiteral("Neue Stempelkarte"), pmcscNew, 0, QStringLiteral("Neue Stempelkarte anlegen"));
        add(QStringLiteral("&Löschen"), pmcscDelete, 1, QStringLiteral("Stempelkarte löschen"));
    }
    KLCreateToolbutton(tb, QStringLiteral("&Drucken"), pmcscPrint, 3, QStringLiteral("Stempelkarten drucken"),
                       WTStampcardCheckVisible(s, pmcscPrint), click, tbsDropDown, popup, nullptr, true,
                       WTStampcardCheckEnabled(s, pmcscPrint));
    DisplayStatus();
}

void TqvWTTreeStampcards::FillStatusMenu(QMenu *menu, QAction *parent)
{
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    AddPopupMenuItem(menu, parent, QStringLiteral("Alle anzeigen"), click, pmcscFilterStatusShowAll, -1, true, true,
                     false, 3, m_filterStatus == klfsscAll);
    AddMenuSeparator(menu, parent);
    AddPopupMenuItem(menu, parent, QStringLiteral("Nur Aktive"), click, pmcscFilterStatusActiveOnly, -1, true, true,
                     false, 3, m_filterStatus == klfsscActiveOnly);
    AddPopupMenuItem(menu, parent, QStringLiteral("Nur Inaktive"), click, pmcscFilterStatusInactiveOnly, -1, true,
                     true, false, 3, m_filterStatus == klfsscInactiveOnly);
}

void TqvWTTreeStampcards::PopupmenuPopup(QObject *Sender)
{
    TqvWTMasterList::PopupmenuPopup(Sender);
    auto *menu = qobject_cast<QMenu *>(Sender);
    if (!menu)
        menu = PopupMenu();
    if (!menu)
        return;
    const TWTStampcardCommandState s = CommandState();
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const QString &caption, int command, int image) {
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image, WTStampcardCheckEnabled(s, command),
                                WTStampcardCheckVisible(s, command), false, 0, false);
    };
    item(QStringLiteral("Neue Stempelkarte"), pmcscNew, 0);
    item(QStringLiteral("&Löschen"), pmcscDelete, 1);
    if (!Toolbar()) {
        AddMenuSeparator(menu, nullptr);
        QAction *sub = AddPopupMenuItem(menu, nullptr, QStringLiteral("Statusfilter"), {}, -1, 35, true, true, false,
                                        0, false);
        FillStatusMenu(menu, sub);
    }
    InsertSeparatorBefore(item(QStringLiteral("Liste &drucken"), pmcscPrint, 3));
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvWTTreeStampcards::DisplayStatus()
{
    TqvWTMasterList::DisplayStatus();
    if (!IsInitialized())
        return;
    setRootIsDecorated(false);
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    const TWTStampcardCommandState s = CommandState();
    WTEnableCommandButtons(tb, [&](int c) { return WTStampcardCheckEnabled(s, c); });
    for (int tag : {int(pmcscNew), int(pmcscEdit), int(pmcscDelete), int(pmcscPrint), int(pmcscImportCSV)})
        SetToolbuttonVisibleByTag(tb, tag, WTStampcardCheckVisible(s, tag));
    // a status-filter button a host added shows the filter in force
    if (TToolbuttonExtended *f = GetToolbuttonByTag(tb, pmcscFilterStatusOpenPopupmenu))
        f->ImageIndex = WTStampcardFilterImage(m_filterStatus);
    SetSeparatorVisible(tb, QStringLiteral("sepAdditional"), WTStampcardCheckVisible(s, pmcscImportCSV));
    TidyToolbarSeparators(tb);
    ApplyVisibleButtons();
}

// ---- settings

bool TqvWTTreeStampcards::ReadUserparams(int configid)
{
    if (!TqvWTMasterList::ReadUserparams(configid))
        return false;
    const int status = KLReadUserParam(section, QStringLiteral("FilterStatus"), TVariant::fromInteger(0)).toInt();
    m_filterStatus = status == klfsscActiveOnly ? klfsscActiveOnly
                     : status == klfsscInactiveOnly ? klfsscInactiveOnly
                                                    : klfsscAll;
    FilterText = KLReadUserParam(section, QStringLiteral("FilterText"), TVariant(QString())).toString();
    return true;
}

bool TqvWTTreeStampcards::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTMasterList::WriteUserparams(settingsname, configid))
        return false;
    KLWriteUserParam(section, QStringLiteral("FilterStatus"), TVariant::fromInteger(int(m_filterStatus)));
    KLWriteUserParam(section, QStringLiteral("FilterText"), TVariant(FilterText));
    return true;
}

} // namespace kl
