#include "syncclienttree.h"

#include "kl_treelistreportof.h"

#include "usereditentry.h"

#include "fileutil.h"
#include "guidkeys.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_sqlconsole.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "rights.h"
#include "usersettingstools.h"
#include "usernames.h"

#include <QSet>

namespace kl {

using namespace synccmd;

namespace {

const QString kSyncClientTreeGuid = QStringLiteral("{4E1B7C2A-93D5-4F60-8A1E-2C7B5D9F0A36}");

// The node data: the record and the position it was read at.
struct TSyncClientNode {
    TSyncClientRec rec;
    int readorder = 0;
};

PSyncClientRec syncRecOf(const TVirtualNode *node)
{
    TSyncClientNode *n = WTNodeRecord<TSyncClientNode>(node);
    return n ? &n->rec : nullptr;
}

QColor syncColorOf(int rgb)
{
    return rgb < 0 ? QColor() : QColor::fromRgb(QRgb(rgb));
}

} // namespace

// Inactive clients grey, active ones navy while runs are shown, runs with
// errors red; the names bold; the run's details and the client's run count
// in grey after the first visible column's text.
class TSyncClientDelegate : public TKLTreeDelegate {
public:
    explicit TSyncClientDelegate(TqvKLTreeSyncClients *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const PSyncClientRec rec = TqvKLTreeSyncClients::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return {};
        TKLCellLook look;
        look.color = syncColorOf(SyncClientTextColor(*rec, m_tree->OptionsExt.contains(kloescShowSyncRuns)));
        if (selected && look.color == QColor(192, 192, 192))
            look.color = QColor(128, 128, 128);
        look.bold = rec->nodetype == ntscSyncClient && (index.column() == sccolLastname || index.column() == sccolFirstname);
        if (index.column() == std::max(0, m_tree->FirstVisibleColumn())) {
            look.suffix = rec->nodetype == ntscSyncRun ? SyncRunStaticText(*rec) : SyncClientCountText(*rec);
            look.spans = rec->nodetype == ntscSyncRun;
        }
        return look;
    }

private:
    TqvKLTreeSyncClients *m_tree;
};

TqvKLTreeSyncClients::TqvKLTreeSyncClients(QWidget *parent) : TqvWTCommandList(parent)
{
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const PSyncClientRec rec = Rec(node);
        if (!rec)
            return QString();
        if (rec->nodetype == ntscSyncRun)
            return column == std::max(0, FirstVisibleColumn()) ? SyncRunText(*rec) : QString();
        return SyncClientCellText(*rec, column, m_mayShowCode);
    };
    SetTreeGUID(kSyncClientTreeGuid);
    SetObjectname(QStringLiteral("Synchronisationskonten"));
    SetRereadOnMasterChanged(false);
    SetDisplayDataWithoutMaster(true);
    VisibilityCheckRightAll = QString::fromUtf16(kSyncClientRightVisibleAll);
    VisibilityCheckRightWorkgroup = QString::fromUtf16(kSyncClientRightVisibleWorkgroup);
    fColumnsAvailable = SyncClientDefaultColumns();
    setItemDelegate(new TSyncClientDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    UserEditOpener = [](QWidget *owner, const QString &user_nr) { return ShowUserEdit(owner, user_nr); };
    // the console's own rights decide what it shows; it never writes from here
    SyncLogOpener = [](QWidget *owner, const QString &sql) { return ShowSQLConsole(owner, sql, true); };
    MailOpener = [](const QString &target) { return ShellOpenTarget(target); };
    connect(this, &QTreeView::expanded, this, [this] { DisplayStatus(); });
    connect(this, &QTreeView::collapsed, this, [this] { DisplayStatus(); });
}

TqvKLCustomTree *TqvKLTreeSyncClients::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvKLTreeSyncClients(parentcontrol);
}

PSyncClientRec TqvKLTreeSyncClients::Rec(const TVirtualNode *node)
{
    return syncRecOf(node);
}

void TqvKLTreeSyncClients::SetColumnsAvailable(const TqvKLTreeSyncClientsColumns &value)
{
    if (value == fColumnsAvailable)
        return;
    fColumnsAvailable = value;
    if (IsInitialized())
        CreateHeader();
}

// ---- properties

QString TqvKLTreeSyncClients::SelectedSyncClient_Nr() const
{
    const PSyncClientRec rec = SelectedData();
    return rec ? rec->SyncClient_nr : QString();
}

void TqvKLTreeSyncClients::SetSelectedSyncClient_Nr(const QString &key)
{
    const PSyncClientRec rec = FindByNr(key);
    if (rec && rec->node && rec->node != FocusedNode()) {
        ClearSelection();
        SetFocusedNode(rec->node);
        SetSelected(rec->node, true);
    }
}

QString TqvKLTreeSyncClients::SelectedListSyncClient_Nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const PSyncClientRec rec = Rec(node); rec && rec->nodetype == ntscSyncClient)
            keys << rec->SyncClient_nr;
    return keys.join(u';');
}

PSyncClientRec TqvKLTreeSyncClients::FindByNr(const QString &SyncClient_Nr) const
{
    if (SyncClient_Nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
        if (const PSyncClientRec rec = Rec(node);
            rec && rec->nodetype == ntscSyncClient && KLSameKey(rec->SyncClient_nr, SyncClient_Nr))
            return rec;
    return nullptr;
}

// ---- reading

TSyncClientFilter TqvKLTreeSyncClients::Filter() const
{
    TSyncClientFilter f = SyncClientFilterForCurrentUser(Visibilitymode());
    f.masterUser_nr = MasterUser_Nr;
    f.filterUsername = FilterUsername;
    f.columns = fColumnsAvailable;
    return f;
}

QString TqvKLTreeSyncClients::BuildSQL()
{
    const TSyncClientSQL sql = SyncClientListSQL(Filter());
    SQL_params = sql.params;
    return sql.sql;
}

PVirtualNode TqvKLTreeSyncClients::addRecordNode(PVirtualNode parent, TSyncClientRec rec)
{
    PVirtualNode node = AddNodeTextsOnDemand(parent, rec.nodetype == ntscSyncRun ? rec.SyncRun_Nr : rec.SyncClient_nr,
                                             rec.nodetype);
    rec.node = node;
    TSyncClientNode data;
    data.rec = std::move(rec);
    data.readorder = TotalCount();
    node->data = std::move(data);
    return node;
}

bool TqvKLTreeSyncClients::Read(const QString &SyncClient_Nr)
{
    if (!IsInitialized())
        Initialize();
    Q_EMIT OnBeforeRead();
    const QString key = SyncClient_Nr.isEmpty() ? SelectedSyncClient_Nr() : SyncClient_Nr;
    if (!KLIsGuidKeyText(MasterUser_Nr) && !DisplayDataWithoutMaster()) {
        Clear();
        return false;
    }
    StartLoadingProgress();
    QStringList expansion;
    SaveExpansionState(expansion);
    BeginBulkLoad();
    Clear();
    const TSyncClientFilter filter = Filter();
    m_mayShowCode = filter.mayReadCode;
    SQL_data = BuildSQL();
    const bool runs = OptionsExt.contains(kloescShowSyncRuns) && GroupBy != klgbscUser;
    bool ok = false;
    DoBeforeOpenSQL();
    const QList<TSyncClientRec> clients = SyncClientReadClients(filter, &ok);
    int row = 0;
    for (const TSyncClientRec &client : clients) {
        ++row;
        if (row % EscapeCheckRows == 0 && parent() && EscapeCheckpoint())
            break;
        bool abort = false;
        if (OnReadProgress)
            OnReadProgress(this, row, int(clients.size()), abort, rpProgress);
        if (abort)
            break;
        PVirtualNode node = addRecordNode(nullptr, client);
        if (runs)
            for (const TSyncClientRec &run : SyncClientReadRuns(client, FilterState))
                addRecordNode(node, run);
    }
    if (OnReadProgress) {
        bool abort = false;
        OnReadProgress(this, row, row, abort, rpFinished);
    }
    EndBulkLoad();
    SetSelectedSyncClient_Nr(key);
    RestoreExpansionState(expansion);
    if (!HasOption(klopDontSelectNodeAfterRead)) {
        if (!FocusedNode())
            SetFocusedNode(GetFirst());
        if (PVirtualNode f = FocusedNode()) {
            SetSelected(f, true);
            scrollTo(IndexOfNode(f));
        }
    }
    RecalcItemCount();
    StopLoadingProgress();
    DisplayStatus();
    Q_EMIT OnAfterRead();
    return ok;
}

void TqvKLTreeSyncClients::RecalcItemCount()
{
    for (PVirtualNode n = GetFirst(); n; n = GetNextSibling(n)) {
        const PSyncClientRec client = Rec(n);
        if (!client)
            continue;
        client->totalcount = 0;
        for (PVirtualNode c = GetFirstChild(n); c; c = GetNextSibling(c))
            if (const PSyncClientRec run = Rec(c); run && run->nodetype == ntscSyncRun)
                ++client->totalcount;
    }
    viewport()->update();
}

void TqvKLTreeSyncClients::sortClients()
{
    WTSortRowsKeepingReadOrder<TSyncClientNode>(*this, [](const TSyncClientRec &a, const TSyncClientRec &b, int column) {
        // runs keep the order they were read in, the newest first
        if (a.nodetype == ntscSyncRun || b.nodetype == ntscSyncRun)
            return 0;
        return SyncClientCompare(a, b, column);
    });
}

void TqvKLTreeSyncClients::HeaderClick(int column)
{
    TqvWTCommandList::HeaderClick(column);
    sortClients();
}

// ---- deleting

bool TqvKLTreeSyncClients::DeleteByNrInDB(const QString &guid_nr)
{
    return SyncClientDeleteInDB(guid_nr);
}

bool TqvKLTreeSyncClients::DeleteByNr(const QString &SyncClient_Nr, bool ask)
{
    const PSyncClientRec rec = FindByNr(SyncClient_Nr);
    if (!rec)
        return false;
    const bool ok = SyncClientDelete(window(), SyncClient_Nr, SyncClientUsername(*rec), ask);
    if (ok)
        DeleteNodeFocusSibling(rec->node);
    DisplayStatus();
    return ok;
}

bool TqvKLTreeSyncClients::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedSyncClient_Nr(), ask);
}

bool TqvKLTreeSyncClients::OpenSyncLog(const QString &syncrun_nr)
{
    const QString sql = SyncClientLogConsoleText(syncrun_nr);
    return !sql.isEmpty() && SyncLogOpener && SyncLogOpener(window(), sql);
}

// ---- commands

TSyncClientCommandState TqvKLTreeSyncClients::CommandState(const QString &guid_nr) const
{
    TSyncClientCommandState s;
    const PSyncClientRec focused = SelectedData();
    FillCommandFacts(s, guid_nr, focused ? focused->SyncClient_nr : QString());
    SyncClientFillRights(s);
    s.anyRight = s.rightNew || s.rightDelete || s.rightEdit || s.rightView;
    s.focusedKind = focused ? int(focused->nodetype) : -1;
    if (focused && focused->nodetype == ntscSyncClient) {
        s.focusedActive = focused->isActive;
        s.focusedHasCode = !focused->activationcode.isEmpty();
        s.focusedHasEmail = !focused->email.trimmed().isEmpty();
    }
    return s;
}

bool TqvKLTreeSyncClients::CheckEnabled(int command, const QString &guid_nr) const
{
    return SyncClientCheckEnabled(CommandState(guid_nr), command);
}

bool TqvKLTreeSyncClients::CheckVisible(int command, const QString &guid_nr) const
{
    return SyncClientToolbuttonVisible(CommandState(guid_nr), command);
}

QString TqvKLTreeSyncClients::RunCommand(int command, const QString &guid_nr)
{
    QString result;
    ExecutePopupmenuCommand(command, guid_nr, result, QString());
    return result;
}

void TqvKLTreeSyncClients::ExecutePopupmenuCommand(int command, const QString &guid_nr, QString &result,
                                                   const QString &)
{
    QString key = guid_nr.isEmpty() ? SelectedSyncClient_Nr() : guid_nr;
    result = key;
    bool reread = false;
    const PSyncClientRec focused = SelectedData();
    const PSyncClientRec client = focused && focused->nodetype == ntscSyncClient ? focused : nullptr;
    const QString name = client ? SyncClientUsername(*client)
                                : (focused ? KLGetUsername(focused->user_nr) : QString());
    switch (command) {
    case pmcscNew: ExecuteActionNew(key); break;
    case pmcscDelete: ExecuteActionDelete(key); break;
    case pmcscPrint: ExecuteActionPrint(key, QString()); break;
    case pmcscEditUser:
        if (focused && KLHasRight(QString::fromUtf16(kRightEditUsers)) && UserEditOpener)
            reread = UserEditOpener(window(), focused->user_nr);
        break;
    case pmcscExpandAll:
        FullExpand();
        DisplayStatus();
        break;
    case pmcscCollapseAll:
        FullCollapse();
        DisplayStatus();
        break;
    case pmcscRemoveSyncRun:
        if (focused && focused->nodetype == ntscSyncRun) {
            reread = SyncClientRemoveRun(window(), focused->SyncRun_Nr, name);
            if (!reread)
                break;
            DeleteNodeFocusSibling(focused->node);
        }
        break;
    case pmcscRemoveAllSyncRuns:
        if (focused)
            reread = SyncClientRemoveAllRuns(window(), focused->SyncClient_nr, name);
        break;
    case pmcscFilterOpenPopupmenu:
        if (TToolbuttonExtended *b = GetToolbuttonByTag(Toolbar(), command))
            b->showMenu();
        break;
    case pmcscFilterShowAll:
    case pmcscFilterOkOnly:
    case pmcscFilterErrorsOnly:
    case pmcscFilterErrorsAndWarningsOnly:
        FilterState = TKLSyncRunFilterState(SyncRunFilterOfCommand(command));
        reread = true;
        break;
    case pmcscActivate:
    case pmcscDeactivate:
        if (client && SyncClientSetActive(window(), client->SyncClient_nr, name, command == pmcscActivate)) {
            client->isActive = command == pmcscActivate;
            reread = true;
        }
        break;
    case pmcscGenerateActivationcode:
        if (client) {
            QString code;
            SyncClientGenerateCode(window(), client->SyncClient_nr, name, code);
            if (!code.isEmpty())
                client->activationcode = code;
            viewport()->update();
        }
        break;
    case pmcscRemoveActivationcode:
        if (client && SyncClientRemoveCode(window(), client->SyncClient_nr, name)) {
            client->activationcode.clear();
            viewport()->update();
        }
        break;
    case pmcscSendEmail:
        if (client && !client->email.trimmed().isEmpty() && MailOpener &&
            KLHasRight(QString::fromUtf16(kRightEditUsers)))
            MailOpener(QStringLiteral("mailto:") + client->email.trimmed());
        break;
    case pmcscResendActivationFile:
        if (focused)
            reread = SyncClientResendActivation(window(), focused->user_nr);
        break;
    default: break;
    }
    WriteUserparams(QString(), activeconfigid);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(command, key);
}

bool TqvKLTreeSyncClients::ExecuteActionNew(QString &guid_nr)
{
    if (!KLHasRight(QString::fromUtf16(kSyncClientRightNew)) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    guid_nr.clear();
    bool result = false;
    if (OnActionNewClicked)
        OnActionNewClicked(this, guid_nr, result);
    else
        result = SyncClientCreate(window(), KLIsGuidKeyText(MasterUser_Nr) ? MasterUser_Nr : QString());
    if (result)
        Read(guid_nr);
    return result;
}

bool TqvKLTreeSyncClients::ExecuteActionEdit(const QString &guid_nr)
{
    if (!KLHasRight(QString::fromUtf16(kSyncClientRightEdit)) || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedSyncClient_Nr() : guid_nr;
    bool result = false;
    const PSyncClientRec focused = SelectedData();
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
        if (result)
            Read(key);
    } else if (focused && focused->nodetype == ntscSyncClient) {
        RunCommand(pmcscEditUser, key);
    } else if (focused && focused->nodetype == ntscSyncRun) {
        result = OpenSyncLog(focused->SyncRun_Nr);
    }
    return result;
}

bool TqvKLTreeSyncClients::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(QString::fromUtf16(kSyncClientRightDelete)) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedSyncClient_Nr() : guid_nr;
    if (OnActionDeleteClicked) {
        bool result = false;
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    const PSyncClientRec focused = SelectedData();
    bool result = false;
    if (focused && focused->nodetype == ntscSyncClient)
        result = DeleteSelected(true);
    else if (focused && focused->nodetype == ntscSyncRun)
        RunCommand(pmcscRemoveSyncRun, key);
    RecalcItemCount();
    return result;
}

bool TqvKLTreeSyncClients::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(pmcscPrint, guid_nr, guid_nr.isEmpty() ? SelectedSyncClient_Nr() : guid_nr);
}

TKLTreeListReport TqvKLTreeSyncClients::PrintList() const
{
    TKLTreeListReport list =
        KLTreeShownColumnsListReport(*this, QStringLiteral("Synchronisationskonten"), FirstVisibleColumn(),
                                     [](const TVirtualNode *n) { return Rec(n) != nullptr; });
    // the texts of the runs and the keys need the width of a landscape page
    // once more than five columns are shown
    if (list.columns.size() > 5)
        list.options.orientation = poLandscape;
    return list;
}

bool TqvKLTreeSyncClients::Print(const QString &, bool)
{
    return KLPrintTreeListReport(window(), PrintList(), QStringLiteral("SyncClients"), ReportOptionsOpener,
                                 PrintDialogOpener);
}

// ---- the tree

void TqvKLTreeSyncClients::Initialize(int settingsid)
{
    const TSyncClientCommandState s = CommandState();
    QList<int> tags{pmcscEditUser, pmcscExpandAll, pmcscCollapseAll, pmcscFilterOpenPopupmenu};
    for (int tag = pmcscActivate; tag <= pmcscResendActivationFile; ++tag)
        tags << tag;
    if (!s.readOnly && s.rightNew && !s.disabledNew)
        tags << pmcscNew;
    if (!s.readOnly && s.rightDelete && !s.disabledDelete)
        tags << pmcscDelete;
    if (!s.readOnly && KLCurrentUserIsAdmin())
        tags << pmcscRemoveSyncRun << pmcscRemoveAllSyncRuns;
    if (s.rightView && !s.disabledPrint)
        tags << pmcscPrint;
    for (int tag : tags)
        if (!VisibleButtons.count(tag))
            VisibleButtons[tag] = true;
    TqvWTCommandList::Initialize(settingsid);
    SetNodeImages(GetGuiIconList(false));
}

void TqvKLTreeSyncClients::CreateHeader()
{
    TqvWTCommandList::CreateHeader();
    setSelectionMode(QAbstractItemView::SingleSelection);
    const auto add = [&](const QString &caption, int width, TqvKLTreeSyncClientsColumn member) {
        AddColumn(caption, width, 80, -1, fColumnsAvailable.contains(member));
    };
    add(QStringLiteral("Letzte Synchronisation"), 180, klcolscLastSyncDate);
    add(QStringLiteral("Aktiv"), 80, klcolscActive);
    add(QStringLiteral("Pers.Nr."), 100, klcolscPersnr);
    add(QStringLiteral("Nachname"), 100, klcolscLastname);
    add(QStringLiteral("Vorname"), 100, klcolscFirstname);
    add(QStringLiteral("Benutzername"), 120, klcolscShortcut);
    add(QStringLiteral("E-Mail"), 120, klcolscEmail);
    // the code only for those who may change it
    AddColumn(QStringLiteral("Aktivierungscode"), 120, 80, -1,
              fColumnsAvailable.contains(klcolscActivationCode) &&
                  KLHasRight(QString::fromUtf16(kSyncClientRightEdit)));
    add(QStringLiteral("Sync-ID"), 150, klcolscSyncClient_Nr);
    add(QStringLiteral("Anmeldemodus"), 120, klcolscLoginmode);
}

void TqvKLTreeSyncClients::CreateToolbar()
{
    TqvWTCommandList::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const TSyncClientCommandState s = CommandState();
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    const auto popup = [this](QObject *sender) {
        if (auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender))
            ClearMenu(menu);
    };
    const auto add = [&](const QString &caption, int tag, int image, const QString &hint, bool visible) {
        KLAddToolbutton(tb, caption, tag, image, hint, visible, click, SyncClientCheckEnabled(s, tag));
    };
    add(QStringLiteral("Neue Synchronisation erstellen"), pmcscNew, 0, QStringLiteral("Neue Synchronisationskonfiguration"),
        !s.anyRight || SyncClientToolbuttonVisible(s, pmcscNew));
    add(QStringLiteral("Synchronisation löschen"), pmcscDelete, 1, QStringLiteral("Löschen"),
        !s.anyRight || SyncClientToolbuttonVisible(s, pmcscDelete));
    KLAddToolbarSeparator(tb, QStringLiteral("sepCollapse"), s.rootHasChildren);
    add(QStringLiteral("Auf"), pmcscExpandAll, 67, QStringLiteral("Alles aufklappen"), s.rootHasChildren);
    add(QStringLiteral("Zu"), pmcscCollapseAll, 66, QStringLiteral("Alles zuklappen"), s.rootHasChildren);
    KLAddToolbarSeparator(tb, QStringLiteral("sepAdditional"), SyncClientToolbuttonVisible(s, pmcscActivate));
    add(QStringLiteral("Aktivieren"), pmcscActivate, 127, QStringLiteral("Synchronisation aktivieren"),
        SyncClientToolbuttonVisible(s, pmcscActivate));
    add(QStringLiteral("Deaktivieren"), pmcscDeactivate, 128, QStringLiteral("Synchronisation deaktivieren"),
        SyncClientToolbuttonVisible(s, pmcscDeactivate));
    KLAddToolbarSeparator(tb, QStringLiteral("sepFilter"), true);
    KLCreateToolbutton(tb, QStringLiteral("Anzeigefilter"), pmcscFilterOpenPopupmenu, 35,
                       QStringLiteral("Anzeigefilter"), true, click, tbsDropDown, popup, nullptr, true, true);
    if (s.showHelp) {
        KLAddToolbarSeparator(tb, QStringLiteral("sepHelp"), true);
        add(QStringLiteral("Hilfe"), 304, 94, QStringLiteral("Hilfe aufrufen"), true);
    }
}

void TqvKLTreeSyncClients::ClearMenu(QMenu *menu)
{
    TqvWTCommandList::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown || dropdown->Tag != pmcscFilterOpenPopupmenu)
        return;
    const auto click = [this](QObject *sender) { PopupmenuClick(sender); };
    if (!KLToolbarShowsCaptions(Toolbar())) {
        AddPopupMenuItem(menu, nullptr, QStringLiteral("Anzeigefilter"), {}, -1, -1, false, true, true, 0, false);
        AddMenuSeparator(menu, nullptr);
    }
    for (TKLSyncRunFilterState state : {klscfsAll, klscfsOkOnly, klscfsErrorsOnly, klscfsErrorsAndWarningsOnly}) {
        AddPopupMenuItem(menu, nullptr, SyncRunFilterCaption(state), click, SyncRunFilterCommand(state), -1, true,
                         true, false, 1, FilterState == state);
        if (state == klscfsAll)
            AddMenuSeparator(menu, nullptr);
    }
}

void TqvKLTreeSyncClients::PopupmenuPopup(QObject *Sender)
{
    TqvWTCommandList::PopupmenuPopup(Sender);
    AppendPlainMenu(PopupMenuOf(Sender), SyncClientPopupMenu(CommandState()));
}

void TqvKLTreeSyncClients::DisplayStatus()
{
    TqvWTCommandList::DisplayStatus();
    if (!IsInitialized())
        return;
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    const TSyncClientCommandState s = CommandState();
    EnableToolbarButtons(tb, pmcscResendActivationFile, [&s](int tag) { return SyncClientCheckEnabled(s, tag); });
    if (TToolbuttonExtended *b = GetToolbuttonByTag(tb, pmcscFilterOpenPopupmenu))
        b->ImageIndex = FilterState != klscfsAll ? 124 : 35;
    for (int tag : {int(pmcscNew), int(pmcscDelete), int(pmcscExpandAll), int(pmcscCollapseAll), int(pmcscActivate),
                    int(pmcscDeactivate), int(pmcscFilterOpenPopupmenu)})
        SetToolbuttonVisibleByTag(tb, tag, SyncClientToolbuttonVisible(s, tag));
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepCollapse"), {pmcscExpandAll, pmcscCollapseAll});
    SetSeparatorVisibleForTags(tb, QStringLiteral("sepAdditional"), {pmcscActivate, pmcscDeactivate});
    SetSeparatorVisible(tb, QStringLiteral("sepHelp"), s.showHelp);
    TidyToolbarSeparators(tb);
    ApplyVisibleButtons();
}

bool TqvKLTreeSyncClients::ReadUserparams(int configid)
{
    if (!TqvWTCommandList::ReadUserparams(configid))
        return false;
    const int state = KLReadUserParam(section, QStringLiteral("FilterState"), TVariant::fromInteger(0)).toInt();
    FilterState = state >= klscfsAll && state <= klscfsErrorsAndWarningsOnly ? TKLSyncRunFilterState(state) : klscfsAll;
    return true;
}

bool TqvKLTreeSyncClients::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvWTCommandList::WriteUserparams(settingsname, configid))
        return false;
    KLWriteUserParam(section, QStringLiteral("FilterState"), TVariant::fromInteger(int(FilterState)));
    return true;
}

void TqvKLTreeSyncClients::SaveExpansionState(QStringList &list)
{
    const QString focusedClient = SelectedSyncClient_Nr();
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const PSyncClientRec rec = Rec(n);
        if (!rec)
            continue;
        const bool focusedOne = !focusedClient.isEmpty() && KLSameKey(rec->SyncClient_nr, focusedClient);
        if ((n->hasChildren() && Expanded(n)) || focusedOne)
            list << (rec->SyncClient_nr.isEmpty() ? rec->SyncRun_Nr : rec->SyncClient_nr);
    }
}

void TqvKLTreeSyncClients::RestoreExpansionState(const QStringList &list)
{
    const QStringList keys = list.isEmpty() ? StoredExpansionState() : list;
    if (keys.isEmpty())
        return;
    QSet<QString> set;
    for (const QString &k : keys)
        set.insert(k.toUpper());
    for (PVirtualNode n = GetFirst(); n; n = GetNextSibling(n))
        if (const PSyncClientRec rec = Rec(n); rec && n->hasChildren() && set.contains(rec->SyncClient_nr.toUpper()))
            SetExpanded(n, true);
}

void TqvKLTreeSyncClients::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvWTCommandList::currentChanged(current, previous);
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

} // namespace kl
