#include "wtcompanysitelist.h"

#include "wtconfigkeys.h"
#include "wtorgdialogs.h"

#include "wtlistshared.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "usernames.h"
#include "wtholidaycalendars.h"
#include "wtstampsui.h"

#include <QHelpEvent>
#include <QToolTip>

namespace kl {

namespace {

const QString kTreeGuid = QStringLiteral("{4F0B7E21-9C3A-4D6E-8A15-2B7C9D0E3F48}");

// Paints a site's cells: a checked row on its gradient; the hint is the
// comment, cut to 1000 characters.
class TWTCompanysiteDelegate : public TKLTreeDelegate {
public:
    explicit TWTCompanysiteDelegate(TqvWTTreeCompanysites *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        if (m_tree->HasOption(klopCheckboxSupport))
            WTPaintCheckedRow(*painter, option.rect, node);
        TKLTreeDelegate::paint(painter, option, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        const PCompanysiteRec rec = TqvWTTreeCompanysites::Rec(m_tree->NodeOfIndex(index));
        if (!rec || event->type() != QEvent::ToolTip)
            return TKLTreeDelegate::helpEvent(event, view, option, index);
        const QString hint = rec->nodecomment.trimmed().left(1000);
        WTShowHint(event, view, hint);
        return true;
    }

private:
    TqvWTTreeCompanysites *m_tree;
};

} // namespace

TqvWTTreeCompanysites::TqvWTTreeCompanysites(QWidget *parent) : TqvWTMasterList(parent)
{
    SetTreeGUID(kTreeGuid);
    SetObjectname(QStringLiteral("Standorte"));
    SetRereadOnMasterChanged(false);
    SetDisplayDataWithoutMaster(true);
    fColumnsAvailable = {wtcscSitename, wtcscActive, wtcscDate, wtcscHolidayCalendar, wtcscComment};
    setItemDelegate(new TWTCompanysiteDelegate(this));
    NewOpener = [](QWidget *owner, QString &key) { return ShowCompanysiteNew(owner, key); };
    EditOpener = [](QWidget *owner, const QString &key) { return ShowCompanysiteEdit(owner, key); };
}

TqvKLCustomTree *TqvWTTreeCompanysites::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeCompanysites(parentcontrol);
}

PCompanysiteRec TqvWTTreeCompanysites::Rec(const TVirtualNode *node)
{
    return WTNodeRecord<TCompanysiteRec>(node);
}

void TqvWTTreeCompanysites::SetColumnsAvailable(const TqvWTTreeCompanysitesColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    if (IsInitialized())
        CreateHeader();
}

// ---- properties

int TqvWTTreeCompanysites::Count() const
{
    int n = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        n += Rec(node) && !Rec(node)->companysite_nr.isEmpty() ? 1 : 0;
    return n;
}

QString TqvWTTreeCompanysites::SelectedCompanysite_Nr() const
{
    const PCompanysiteRec rec = Rec(FocusedNode());
    return rec ? rec->companysite_nr : QString();
}

void TqvWTTreeCompanysites::SetSelectedCompanysite_Nr(const QString &guid_nr)
{
    WTFocusNode(*this, guid_nr.isEmpty() ? nullptr : FindNode(guid_nr));
}

QString TqvWTTreeCompanysites::SelectedListCompanysite_Nr() const
{
    QStringList keys;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (Selected(node) && Rec(node))
            keys << Rec(node)->companysite_nr;
    return keys.join(u';');
}

int TqvWTTreeCompanysites::SelectedCompanysitesCount() const
{
    int n = 0;
    for (PVirtualNode node : SelectedNodes())
        n += Rec(node) && Rec(node)->Nodetype == ntcsCompanysite ? 1 : 0;
    return n;
}

// ---- reading

bool TqvWTTreeCompanysites::Read(const QString &Guid_Nr)
{
    if (KLCurrentUserNr().isEmpty())
        return false;
    const QString key = Guid_Nr.isEmpty() ? SelectedCompanysite_Nr() : Guid_Nr;
    const bool ok = RunReadCycle(key);
    SortRows();
    if (RootNodeCount() < 2 || !FilterSitename.isEmpty())
        FullExpand();
    if (!FocusedNode() && Count() == 1)
        SetFocusedNode(GetFirst());
    if (PVirtualNode f = FocusedNode()) {
        SetSelected(f, true);
        scrollTo(IndexOfNode(f), QAbstractItemView::PositionAtCenter);
    }
    DisplayStatus();
    return ok;
}

QString TqvWTTreeCompanysites::BuildSQL()
{
    const TWTCompanysiteListSQL sql = WTCompanysiteListSQL(FilterSitename, QString(), SortColumn(), SortDirection());
    SQL_params = sql.params;
    return sql.sql;
}

PVirtualNode TqvWTTreeCompanysites::AddNodeFromQuery(TKLADQuery &query)
{
    const auto text = [&](const char *c) { return query.FieldByName(QLatin1String(c)).AsString(); };
    TCompanysiteRec rec;
    rec.Nodetype = ntcsCompanysite;
    rec.companysite_nr = text("companysite_nr").trimmed();
    rec.guid_nr = rec.companysite_nr;
    rec.sitename = text("sitename");
    rec.nodetext = rec.sitename;
    rec.date_opened = query.FieldByName(QStringLiteral("date_opened")).AsDateTime();
    rec.date_closed = query.FieldByName(QStringLiteral("date_closed")).AsDateTime();
    rec.holidaycalendar_nr = text("holidaycalendar_nr").trimmed();
    rec.nodecomment = text("comment");
    rec.active = query.FieldByName(QStringLiteral("active")).AsInteger() == 1;
    rec.holidaycalendarname = GetHolidayCalendarName(rec.holidaycalendar_nr);
    if (TKLField *f = query.FindField(QStringLiteral("supervisor_nr")))
        rec.supervisor_nr = f->AsString().trimmed();
    if (TKLField *f = query.FindField(QStringLiteral("supervisor2_nr")))
        rec.supervisor2_nr = f->AsString().trimmed();
    rec.supervisorname = IsGUIDSet(rec.supervisor_nr) ? KLGetUsernameCached(rec.supervisor_nr) : QString();
    if (IsGUIDSet(rec.supervisor2_nr))
        rec.supervisorname = WTJoinSupervisorNames(rec.supervisorname, KLGetUsernameCached(rec.supervisor2_nr));
    const QStringList cells = WTCompanysiteCells(rec);
    // a full read adds every row; a single site re-read reuses its row
    PVirtualNode node = FindOnAdd() ? FindNode(rec.companysite_nr) : nullptr;
    if (node) {
        for (int c = 0; c < cells.size(); ++c)
            SetNodeText(node, c, cells[c]);
    } else {
        node = AddNode(nullptr, rec.companysite_nr, 0, cells);
    }
    rec.node = node;
    node->data = std::move(rec);
    return node;
}

PVirtualNode TqvWTTreeCompanysites::AddCompanysiteEntry(const QString &guid_nr, bool ReSort, bool ClearSel,
                                                       bool SelectItem)
{
    const TWTCompanysiteListSQL sql = WTCompanysiteListSQL(QString(), guid_nr, SortColumn(), SortDirection());
    if (!sql.valid || guid_nr.isEmpty())
        return nullptr;
    Q_EMIT OnBeforeRead();
    return RereadRow(guid_nr, sql.sql, sql.params, ReSort, ClearSel, SelectItem);
}

PCompanysiteRec TqvWTTreeCompanysites::FindByNr(const QString &guid_nr) const
{
    if (guid_nr.isEmpty())
        return nullptr;
    return FindRecord(Rec, [&](const TCompanysiteRec &r) { return KLSameKey(r.companysite_nr, guid_nr); });
}

void TqvWTTreeCompanysites::SortRows()
{
    const int column = SortColumn();
    WTSortTreeLevels(*this, SortDirection() == Qt::AscendingOrder, [column](const TVirtualNode *a, const TVirtualNode *b) {
        const PCompanysiteRec ra = Rec(a), rb = Rec(b);
        if (!ra || !rb)
            return 0;
        return WTCompanysiteCompare(*ra, *rb, column);
    });
}

void TqvWTTreeCompanysites::HeaderClick(int column)
{
    TqvKLCustomTree::HeaderClick(column);
    SortRows();
}

void TqvWTTreeCompanysites::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    if (NoEvents)
        return;
    const PCompanysiteRec rec = Rec(NodeOfIndex(current));
    SetSelectedCompanysite_Nr(rec ? rec->companysite_nr : QString());
}

// ---- deleting

bool TqvWTTreeCompanysites::DeleteByNrInDB(const QString &guid_nr)
{
    return WTCancelRow(QStringLiteral("companysites"), QStringLiteral("companysite_nr"), guid_nr);
}

bool TqvWTTreeCompanysites::DeleteByNr(const QString &guid_nr, bool ask)
{
    PVirtualNode found = guid_nr.isEmpty() ? nullptr : FindNode(guid_nr);
    if (!found || !Rec(found) || Rec(found)->companysite_nr.isEmpty())
        return false;
    std::vector<PVirtualNode> nodes;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (Selected(node) && Rec(node) && Rec(node)->Nodetype == ntcsCompanysite)
            nodes.push_back(node);
    if (nodes.empty())
        nodes.push_back(found);
    const QString name = nodes.size() == 1 ? Rec(nodes.front())->sitename : QString();
    const QString question = WTCompanysiteDeleteQuestion(int(nodes.size()), name);
    if (ask && !WTStampsUi().askYesNo(window(), question, kWTCompanysiteDeleteCaption, QStringLiteral("icoDelete"),
                                      QString()))
        return false;
    bool result = false;
    PVirtualNode next = nullptr;
    for (PVirtualNode node : nodes) {
        const QString key = Rec(node)->companysite_nr;
        next = GetNextSibling(node);
        while (next && std::find(nodes.begin(), nodes.end(), next) != nodes.end())
            next = GetNextSibling(next);
        result = DeleteByNrInDB(key);
        if (!result)
            continue;
        DeleteNode(node);
        WTItemChanged(klitCompanysite, klicsDelete, key, this);
    }
    if (next) {
        ClearSelection();
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    if (Count() == 0)
        Clear();
    DisplayStatus();
    return result;
}

bool TqvWTTreeCompanysites::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedCompanysite_Nr(), ask);
}

// ---- commands

TWTCompanysiteCommandState TqvWTTreeCompanysites::CommandState(const QString &guid_nr) const
{
    TWTCompanysiteCommandState s;
    ReadMasterCommandState(s, {kWTRightCreateCompanysite, kWTRightEditCompanysite, kWTRightDeleteCompanysite,
                               kWTRightViewCompanysite},
                           guid_nr);
    s.nodeCount = TotalCount();
    s.count = Count();
    return s;
}

bool TqvWTTreeCompanysites::CheckEnabled(int command, const QString &guid_nr) const
{
    return WTCompanysiteCheckEnabled(CommandState(guid_nr), command);
}

bool TqvWTTreeCompanysites::CheckVisible(int command, const QString &guid_nr) const
{
    return WTCompanysiteCheckVisible(CommandState(guid_nr), command);
}

void TqvWTTreeCompanysites::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                    const QString &data)
{
    QString key = KeyOrFocused(guid_nr);
    if (HandledBeforeExecute(command, key, result))
        return;
    switch (command) {
    case pmccsNew:
        ExecuteActionNew(key);
        break;
    case pmccsEdit:
        ExecuteActionEdit(key);
        break;
    case pmccsDelete:
        ExecuteActionDelete(key);
        break;
    case pmccsPrint:
        ExecuteActionPrint(key, data);
        break;
    default:
        break;
    }
    FinishCommand(command, key, command == pmccsRefresh, 0);
}

bool TqvWTTreeCompanysites::ExecuteActionNew(QString &guid_nr)
{
    if (!KLHasRight(WTRightKey(kWTRightCreateCompanysite)) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    return NewThroughHostOr(guid_nr, NewOpener);
}

bool TqvWTTreeCompanysites::ExecuteActionEdit(const QString &guid_nr)
{
    if (!KLHasRight(WTRightKey(kWTRightEditCompanysite)) || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    return EditThroughHostOr(KeyOrFocused(guid_nr), EditOpener);
}

bool TqvWTTreeCompanysites::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(WTRightKey(kWTRightDeleteCompanysite)) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    bool result = false;
    if (DeleteThroughHost(KeyOrFocused(guid_nr), result))
        return result;
    return DeleteSelected(true);
}

bool TqvWTTreeCompanysites::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmccsPrint, guid_nr, KeyOrFocused(guid_nr));
}

bool TqvWTTreeCompanysites::Print(const QString &, bool)
{
    TKLShownColumnsPrint print;
    print.mainColumn = wtcscComment;
    print.rowTaken = [](const TVirtualNode *node) {
        const PCompanysiteRec rec = Rec(node);
        return rec && rec->Nodetype == ntcsCompanysite;
    };
    return PrintShownColumns(QStringLiteral("Standorte"), QStringLiteral("Companysites"), print);
}

// ---- header, toolbar, menus, status

void TqvWTTreeCompanysites::Initialize(int settingsid)
{
    // every command gets its entry (edit hidden by default): a host may sign
    // in after the list was made, and the command rules still ask the rights
    for (int c = pmccsNew; c <= pmccsOptionsOpenPopupMenu; ++c)
        if (!VisibleButtons.count(c))
            VisibleButtons[c] = c != pmccsEdit;
    TqvKLCustomTree::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

void TqvWTTreeCompanysites::CreateHeader()
{
    CreatingHeader = true;
    TqvKLCustomTree::CreateHeader();
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    struct TColumnDef {
        const char16_t *caption;
        int width, minwidth, maxwidth;
    };
    static const TColumnDef columns[] = {{u"Standortname", 150, 50, 300},
                                         {u"Aktiv", 120, 40, -1},
                                         {u"Zeitraum", 140, 80, 400},
                                         {u"Feiertagskalender", 120, 40, -1},
                                         {u"Kommentar", 200, 40, -1}};
    for (int c = wtcscSitename; c <= wtcscComment; ++c) {
        const TColumnDef &d = columns[c];
        // the period starts hidden; the user shows it through the column chooser
        AddColumn(QString::fromUtf16(d.caption), d.width, d.minwidth, d.maxwidth,
                  c != wtcscDate && fColumnsAvailable.contains(c));
    }
    SetSortColumn(std::max(0, FirstVisibleColumn()));
    CreatingHeader = false;
    DisplayStatus();
}

void TqvWTTreeCompanysites::pmAddHeaderPopupItem(QObject *, int column, TAddPopupItemType &cmd)
{
    if (column == wtcscSitename)
        cmd = apDisabled;
}

void TqvWTTreeCompanysites::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    const auto popup = [this](QObject *sender) {
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (menu && menu->Tag == pmccsPrint)
            PrintViewMenuPopup(menu);
        else if (menu)
            ClearMenu(menu);
    };
    // left to right: new, delete, edit, print, then refresh
    KLAddToolbutton(tb, QStringLiteral("Neu"), pmccsNew, 0, QStringLiteral("Neuen Standort anlegen"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Löschen"), pmccsDelete, 1, QStringLiteral("Standort löschen"), true, click);
    KLAddToolbutton(tb, QStringLiteral("Bearbeiten"), pmccsEdit, 2, QStringLiteral("Standort bearbeiten"), true,
                    click);
    KLCreateToolbutton(tb, QStringLiteral("Liste drucken"), pmccsPrint, 3, QStringLiteral("Standorte drucken"), true,
                       click, tbsDropDown, popup, nullptr, true, true);
    if (HasOption(klopShowButtonRefresh)) {
        KLAddToolbarSeparator(tb, QStringLiteral("sepRefresh"), true);
        KLAddToolbutton(tb, QStringLiteral("Aktualisieren"), pmccsRefresh, 186, QStringLiteral("Aktualisieren"), true,
                        click);
    }
    DisplayStatus();
}

void TqvWTTreeCompanysites::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    setRootIsDecorated(false);
    const TWTCompanysiteCommandState s = CommandState(QString());
    for (QToolBar *tb : {Toolbar(), ToolbarFilter()}) {
        if (!tb)
            continue;
        WTEnableCommandButtons(tb, [&](int c) { return WTCompanysiteCheckEnabled(s, c); });
        for (int c = pmccsNew; c <= pmccsOptionsOpenPopupMenu; ++c)
            SetToolbuttonVisibleByTag(tb, c, WTCompanysiteCheckVisible(s, c));
        SetSeparatorVisible(tb, QStringLiteral("sepRefresh"), WTCompanysiteCheckVisible(s, pmccsRefresh));
        SetSeparatorVisible(tb, QStringLiteral("sepOptions"), WTCompanysiteCheckVisible(s, pmccsOptionsOpenPopupMenu));
        TidyToolbarSeparators(tb);
    }
    ApplyVisibleButtons();
}

void TqvWTTreeCompanysites::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    auto *menu = qobject_cast<QMenu *>(Sender);
    if (!menu)
        menu = PopupMenu();
    if (!menu)
        return;
    const TWTCompanysiteCommandState s = CommandState(QString());
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    const auto item = [&](const QString &caption, int command, int image, bool visible) {
        return AddPopupMenuItem(menu, nullptr, caption, click, command, image, WTCompanysiteCheckEnabled(s, command),
                                visible, false, 0, false);
    };
    const bool editVisible = s.rightView && !s.readOnly;
    item(s.rightEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmccsEdit, 2, editVisible);
    if (editVisible)
        AddMenuSeparator(menu, nullptr);
    item(QStringLiteral("&Neuer Standort"), pmccsNew, 0, s.rightCreate && !s.readOnly);
    item(QStringLiteral("&Löschen"), pmccsDelete, 1, s.rightDelete && !s.readOnly);
    AddMenuSeparator(menu, nullptr);
    InsertSeparatorBefore(
        item(QStringLiteral("Liste &drucken\t\tStrg+P"), pmccsPrint, 3, s.rightView && !s.disabledPrint));
    PopupmenuStripDuplicateSeperators(menu);
}

} // namespace kl
