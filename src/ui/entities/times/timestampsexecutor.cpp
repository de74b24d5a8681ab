// The time-entry tree as the host of its command dispatcher.

#include "timestampsexecutor.h"
#include "kl_hook.h"

#include "timestampsbulktree.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_controlstate.h"
#include "kl_inputdialogs.h"
#include "klcurrentuser.h"
#include "klrunningentry.h"
#include "projectguards.h"
#include "qvKLRichViewEdit.h"
#include "sysconfiguration.h"

#include <QLoggingCategory>
#include <QSet>
#include <QToolBar>

namespace kl {

Q_LOGGING_CATEGORY(klTimesExecutorLog, "kl.times.executor")

namespace {

int indexOfNode(const TVirtualNode *node)
{
    const int *index = node ? std::any_cast<int>(&node->data) : nullptr;
    return index ? *index : -1;
}

int projectStateOf(const QString &project_nr)
{
    return IsGUIDSet(project_nr) && KLIsGuidKeyText(project_nr) ? GetProjectState(project_nr) : 0;
}

// The selected rows of the tree in tree order.
std::vector<const TTimestampRec *> selectedRows(const TqvKLTreeTimestamps &tree)
{
    QSet<int> chosen;
    for (PVirtualNode node : tree.SelectedNodes())
        if (const int index = indexOfNode(node); index >= 0)
            chosen.insert(index);
    std::vector<const TTimestampRec *> rows;
    const TKLTimestampNodes &nodes = tree.List().nodes;
    for (int index : nodes.treeOrder())
        if (chosen.contains(index))
            rows.push_back(&nodes[index]);
    return rows;
}

class TTimestampsTreeHost : public TKLTimestampsCommandHost {
public:
    explicit TTimestampsTreeHost(TqvKLTreeTimestamps &tree) : m_tree(tree) {}
    TqvKLTreeTimestamps &Tree() { return m_tree; }

    void *Owner() override { return m_tree.window(); }
    TKLTimestampsView &View() override { return m_tree.View; }
    TKLTimestampsCommandContext CommandContext() const override { return KLTimestampsTreeCommandContext(m_tree); }
    QString SelectedTimes_Nr() const override { return m_tree.SelectedTimes_Nr(); }
    void SetSelectedTimes_Nr(const QString &times_nr) override { m_tree.SetSelectedTimes_Nr(times_nr); }
    std::vector<TTimestampRec> SelectedEntries() const override
    {
        std::vector<TTimestampRec> entries;
        for (const TTimestampRec *rec : selectedRows(m_tree))
            if (rec->nodetype == nttsTimestamp)
                entries.push_back(*rec);
        return entries;
    }
    const TTimestampRec *FocusedRow() const override { return m_tree.Rec(m_tree.FocusedNode()); }
    bool BeforeCommand(TqvKLTreeTimestampsPopupmenuCommand command, QString &guid_nr) override
    {
        bool canceled = false;
        if (m_tree.OnBeforeExecuteCommand)
            m_tree.OnBeforeExecuteCommand(&m_tree, int(command), guid_nr, canceled);
        return !canceled;
    }
    void AfterCommand(TqvKLTreeTimestampsPopupmenuCommand command, const QString &guid_nr) override
    {
        Q_EMIT m_tree.OnAfterExecuteCommand(int(command), guid_nr);
    }
    void WriteViewSettings() override { m_tree.WriteUserparams(QString(), m_tree.activeconfigid); }
    void Read(const QString &times_nr) override { m_tree.Read(times_nr); }
    void ReadEntry(const QString &times_nr) override { m_tree.AddTimeStamp(times_nr, true, false, true); }
    void Repaint() override { m_tree.viewport()->update(); }
    void DisplayStatus() override { m_tree.DisplayStatus(); }
    void CalcChart() override { m_tree.CalcChart(); }
    void UpdateDateColumnCaption() override
    {
        m_tree.SetColumnCaption(kltciDate, m_tree.Filter().has(kltsShowDateOnly) ? QStringLiteral("Datum")
                                                                                   : QStringLiteral("Von / Bis"));
    }
    void FilterDateChanged() override
    {
        if (m_tree.OnFilterDateChanged)
            m_tree.OnFilterDateChanged();
    }
    void CollapseAll() override { m_tree.FullCollapse(); }
    void ExpandAll() override { m_tree.FullExpand(); }
    void OpenToolbarMenu(TqvKLTreeTimestampsPopupmenuCommand command, bool filterToolbar) override
    {
        m_tree.OpenToolbarButtonMenu(int(command), filterToolbar);
    }
    bool AskDateRange(TDateTime &from, TDateTime &till) override { return m_tree.AskDateRange(from, till); }
    bool ActionNew(QString &guid_nr) override { return m_tree.ExecuteActionNew(guid_nr); }
    bool ActionEdit(const QString &guid_nr) override { return m_tree.ExecuteActionEdit(guid_nr); }
    bool ActionDelete(const QString &guid_nr) override { return m_tree.ExecuteActionDelete(guid_nr); }
    bool ActionPrint(const QString &guid_nr, const QString &data) override
    {
        return m_tree.ExecuteActionPrint(guid_nr, data);
    }

private:
    TqvKLTreeTimestamps &m_tree;
};

// Fires an action event of the tree; true when its handler answered so.
bool fireAction(TqvKLTreeTimestamps &tree, const TKLTreeNotifyEvent &event, QString &guid_nr)
{
    bool result = false;
    if (event)
        event(&tree, guid_nr, result);
    return result;
}

} // namespace

TKLTimestampsCommandContext KLTimestampsTreeCommandContext(const TqvKLTreeTimestamps &tree)
{
    TKLTimestampsCommandContext c;
    c.reading = tree.IsReading;
    c.readOnly = tree.ReadOnly();
    c.controlChainEnabled = IsControlChainEnabled(&tree);
    // the dialogs behind new and edit are the owner's, else those registered for every list
    const TKLTimestampsActionDialogs dialogs = KLTimestampsActionDialogsHook().get();
    c.extensionClass = bool(tree.OnActionNewClicked) || bool(tree.OnActionEditClicked) ||
                       (bool(dialogs.AddEntries) && bool(dialogs.EditEntry));
    c.hasSql = !tree.SQL_data.isEmpty();
    c.hasRows = tree.RootNodeCount() > 0;
    c.someExpanded = tree.AreNodesExpanded();
    c.rootHasChildren = tree.RootNodesHaveChildren();
    c.chartAssigned = tree.Chart() != nullptr;
    c.displayDataWithoutMaster = tree.DisplayDataWithoutMaster();
    c.startStopColumnHidden = !(kltciActions < tree.ColumnCount() && tree.ColumnVisible(kltciActions));
    c.treeOptions = tree.Options();
    const TKLTimestampsFilter &f = tree.Filter();
    c.MasterClient_Nr = f.MasterClient_Nr;
    c.MasterProject_Nr = f.MasterProject_Nr;
    c.MasterParent_Project_Nr = f.MasterParent_Project_Nr;
    c.MasterTodo_Nr = f.MasterTodo_Nr;
    c.FilterBookingArchive_Nr = f.FilterBookingArchive_Nr;
    c.OptionsExt = f.OptionsExt;
    c.GroupBy = f.GroupBy;
    c.GroupByUser = f.GroupByUser;
    c.GroupByTicketnumber = f.GroupByTicketnumber;
    if (!c.reading) {
        KLTimestampsSelectionFacts(c, selectedRows(tree), tree.Rec(tree.FocusedNode()));
        c.masterProjectState = projectStateOf(f.MasterProject_Nr);
        c.masterParentProjectState = projectStateOf(f.MasterParent_Project_Nr);
    }
    c.currentUser_nr = KLCurrentUserNr();
    c.admin = KLCurrentUserIsAdmin();
    c.builtInUser = KLIsAdminUser();
    c.rightsInForce = KLUserRightsLoaded();
    c.rights = KLCurrentTimestampsRights();
    c.runningProject_nr = KLRunningEntry().ActiveProject_nr;
    if (const TConfiguration *config = KLConfiguration())
        c.useExcel = config->UseExcel;
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        c.useExternalTicketsystem = sys->UseExternalTicketsystem;
        c.projectItemsModule = sys->ModuleActiveProjectItems;
    }
    return c;
}

TKLTimestampsCommandCheck KLTimestampsEnablingOf(const TqvKLTreeTimestamps &tree)
{
    return [context = KLTimestampsTreeCommandContext(tree)](TqvKLTreeTimestampsPopupmenuCommand command,
                                                            const QString &guid) {
        return KLTimestampsCheckEnabled(command, guid, context);
    };
}

TKLTimestampsCommandCheck KLTimestampsVisibilityOf(const TqvKLTreeTimestamps &tree)
{
    return [&tree, context = KLTimestampsTreeCommandContext(tree)](TqvKLTreeTimestampsPopupmenuCommand command,
                                                                   const QString &guid) {
        return KLTimestampsCheckVisible(command, guid, context) && tree.IsButtonAllowed(int(command));
    };
}

bool KLExecuteTimestampsTreeCommand(TqvKLTreeTimestamps &tree, TqvKLTreeTimestampsPopupmenuCommand command,
                                    const QString &times_nr, const QString &data)
{
    TTimestampsTreeHost host(tree);
    return KLExecuteTimestampsCommand(host, command, times_nr, data);
}

KL_DEFINE_SLOT(KLTimestampsActionServices)

KL_DEFINE_SLOT(KLTimestampsActionDialogsHook)

void KLInstallTimestampsExecutor()
{
    TKLTimestampsExecutor &hook = KLTimestampsExecutorHook();
    hook.ExecuteCommand = &KLExecuteTimestampsTreeCommand;
    KLTimestampsCommandServices().PickTextphrase = [](void *owner, QString &text) {
        return ShowTextphrasePicker(static_cast<QWidget *>(owner), kltpTimestamp, text);
    };
    KLTimestampsCommandServices().AskLocation = [](void *owner, QString &location) {
        return desktop::InputTextForm(static_cast<QWidget *>(owner), QStringLiteral("Ort"), QStringLiteral("Ort"),
                                      location, false, 250);
    };
    hook.CommentMenuClick = [](TqvKLTreeTimestamps &tree, const TKLExtendedValues &item) {
        TTimestampsTreeHost host(tree);
        return !KLTimestampsCommentMenuClick(host, TKLTimestampsCommentItem{item.Guid_Nr, item.String2, item.String3})
                    .isEmpty();
    };
    // the bulk changes of the selection run on the tree behind the host
    const auto onTree = [](auto run) {
        return [run](TKLTimestampsCommandHost &host, auto &&...args) {
            auto *treeHost = dynamic_cast<TTimestampsTreeHost *>(&host);
            return treeHost && run(treeHost->Tree(), args...);
        };
    };
    TKLTimestampsCommandServices &services = KLTimestampsCommandServices();
    services.SetLocationOfSelected = onTree([](TqvKLTreeTimestamps &tree, const QString &location) {
        return KLTimestampsSetLocationOfSelected(tree, location) > 0;
    });
    services.SetPricegroupOfSelected = onTree([](TqvKLTreeTimestamps &tree, const QString &pricegroup_nr) {
        return KLTimestampsSetPricegroupOfSelected(tree, pricegroup_nr) > 0;
    });
    services.SetActivityOfSelected = onTree([](TqvKLTreeTimestamps &tree, const QString &activity_nr) {
        return KLTimestampsSetActivityOfSelected(tree, activity_nr) > 0;
    });
    services.CopyToClipboard =
        onTree([](TqvKLTreeTimestamps &tree) { return KLTimestampsCopyToClipboard(tree) > 0; });
    services.ExportToExcel = onTree([](TqvKLTreeTimestamps &tree) {
        QString file;
        return KLTimestampsExportTreeToFile(tree, exExcel, file, false, false);
    });
    KLTimestampsActionServices().DeleteSelected = [](TqvKLTreeTimestamps &tree) {
        return KLTimestampsDeleteSelected(tree, true);
    };
    KLInstallTimestampsClipboardHook();
    KLTimestampsSetCommentOfSelectedHook().set([](TqvKLTreeTimestamps &tree, const QString &comment, bool ask) {
        TTimestampsTreeHost host(tree);
        const QStringList written = KLSetCommentOfTimestamps(host.Owner(), host.SelectedEntries(), comment, ask,
                                                             KLCurrentTimestampsActor());
        for (const QString &times_nr : written)
            host.ReadEntry(times_nr);
        host.Repaint();
    });
    KLTimestampsCommandChecksHook().set(TKLTimestampsCommandChecks{&KLTimestampsEnablingOf, &KLTimestampsVisibilityOf});
    hook.WriteComment = [](TqvKLTreeTimestamps &tree, const QString &times_nr, const QString &comment) {
        const TTimestampRec *rec = tree.Rec(tree.FindByNr(times_nr));
        if (!rec || tree.ReadOnly())
            return false;
        return !KLSetCommentOfTimestamps(tree.window(), {*rec}, comment, false, KLCurrentTimestampsActor()).isEmpty();
    };
}

// ---- the action entry points of the tree

bool TqvKLTreeTimestamps::ExecuteActionNew(QString &guid_nr)
{
    if (!KLTimestampsCheckEnabled(pmctsNew, guid_nr, KLTimestampsTreeCommandContext(*this)))
        return false;
    guid_nr.clear();
    if (!OnActionNewClicked) {
        const TKLTimestampsActionDialogs dialogs = KLTimestampsActionDialogsHook().get();
        if (!dialogs.AddEntries)
            return false;
        const QStringList written = dialogs.AddEntries(
            window(), KLTimestampsNewEntryPresetOf(Rec(FocusedNode()), Filter(), KLCurrentUserNr()));
        // each entry written is read into the list, the last one selected
        for (const QString &times_nr : written)
            AddTimeStamp(times_nr, true, false, true);
        if (!written.isEmpty())
            guid_nr = written.back();
        return !written.isEmpty();
    }
    const bool result = fireAction(*this, OnActionNewClicked, guid_nr);
    if (result)
        Read(guid_nr);
    return result;
}

bool TqvKLTreeTimestamps::ExecuteActionEdit(const QString &guid_nr)
{
    if (!KLTimestampsCheckEnabled(pmctsEdit, guid_nr, KLTimestampsTreeCommandContext(*this)))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedTimes_Nr() : guid_nr;
    if (!OnActionEditClicked) {
        const TKLTimestampsActionDialogs dialogs = KLTimestampsActionDialogsHook().get();
        key = key.section(u';', 0, 0).trimmed();
        if (!dialogs.EditEntry || key.isEmpty())
            return false;
        // the entry as the list shows it now: its neighbours may move along
        TTimestampRec before;
        if (const TTimestampRec *rec = Rec(FindByNr(key)))
            before = *rec;
        before.times_nr = key;
        if (!dialogs.EditEntry(window(), key))
            return false;
        std::vector<const TTimestampRec *> rows;
        for (int index : m_list.nodes.treeOrder())
            rows.push_back(&m_list.nodes[index]);
        const QStringList reread = KLTimestampsEditRereadKeys(before, rows);
        // the neighbours first, the entry last: it ends selected
        for (auto it = reread.crbegin(); it != reread.crend(); ++it)
            AddTimeStamp(*it, true, false, *it == key);
        return true;
    }
    const bool result = fireAction(*this, OnActionEditClicked, key);
    if (result)
        Read(key);
    return result;
}

bool TqvKLTreeTimestamps::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLTimestampsCheckEnabled(pmctsDelete, guid_nr, KLTimestampsTreeCommandContext(*this)))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedTimes_Nr() : guid_nr;
    if (OnActionDeleteClicked) {
        const bool result = fireAction(*this, OnActionDeleteClicked, key);
        if (result)
            Read(key);
        return result;
    }
    const TKLTimestampsActionServices &services = KLTimestampsActionServices();
    if (services.DeleteSelected)
        services.DeleteSelected(*this);
    else
        qCInfo(klTimesExecutorLog) << "delete of" << key << "not run: no bulk delete";
    return false;
}

} // namespace kl
