// The commands of the project items tree: the look the command rules take,
// the host through which the dispatcher runs a command on the tree, the
// actions of the tree base and the dialogs the commands open.
#include "projectitemstree.h"

#include "projectitemcommandsrun.h"

#include "kl_controlstate.h"
#include "kl_pickerregistry.h"
#include "projectpickeroptions.h"
#include "kl_reminderdialog.h"
#include "kl_toolbuttons.h"
#include "klcurrentuser.h"
#include "kl_treetoolbars.h"
#include "rights.h"
#include "rightsfilters.h"
#include "timestampeditdialog.h"

#include <QToolBar>

namespace kl {

namespace {

// An action event of the tree base: none when unassigned, else its answer.
TKLProjectItemsActionAnswer fireAction(TqvKLTreeProjectItems &tree, const TKLTreeNotifyEvent &event, QString &guid_nr)
{
    // An empty answer and false are different things: empty means no handler is assigned, false
    // means a handler ran and did not set the result. The result starts out false, so a handler
    // that leaves it alone answers false.
    if (!event)
        return std::nullopt;
    bool result = false;
    event(&tree, guid_nr, result);
    return result;
}

// The tree as the dispatcher sees it.
class TProjectItemsTreeHost final : public TKLProjectItemsCommandHost {
public:
    // The host keeps a reference, so it must not outlive the tree. The tree's methods below build
    // one on the stack for a single call and drop it on return.
    explicit TProjectItemsTreeHost(TqvKLTreeProjectItems &tree) : m_tree(tree) {}

    TqvKLTreeProjectItems *Tree() override { return &m_tree; }
    QWidget *Owner() override { return m_tree.window(); }
    // Built anew at each call, so rules asked after a command has changed the tree see the new
    // state. A caller that keeps the returned value works on a snapshot.
    TKLProjectItemsCommandContext Context() const override { return m_tree.CommandContext(); }
    TKLProjectItemsFilter &View() override { return m_tree.View; }
    void SetOptionsExt(const TqvKLTreeProjectItemsOptionsExt &value) override { m_tree.SetOptionsExt(value); }
    void SetFilterDate(TqvKLTreeFilterDate value) override { m_tree.SetFilterDate(value); }
    void SetChartMode(TKLChartMode value) override { m_tree.SetChartMode(value); }
    // True means stop: the return value is the handler's canceled flag, not a go-ahead. With no
    // handler it stays false and the command goes on. The key goes in by reference, so the handler
    // can also point the command at another item.
    bool BeforeCommand(TqvKLTreeProjectItemsPopupmenuCommand command, QString &guid_nr) override
    {
        bool canceled = false;
        if (m_tree.OnBeforeExecuteCommand)
            m_tree.OnBeforeExecuteCommand(&m_tree, int(command), guid_nr, canceled);
        return canceled;
    }
    void AfterCommand(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &guid_nr) override
    {
        Q_EMIT m_tree.OnAfterExecuteCommand(int(command), guid_nr);
    }
    void BeforeRead() override { Q_EMIT m_tree.OnBeforeRead(); }
    void FilterDateChanged() override
    {
        if (m_tree.OnFilterDateChanged)
            m_tree.OnFilterDateChanged();
    }
    void FilterStatusChanged() override
    {
        if (m_tree.OnFilterStatusChanged)
            m_tree.OnFilterStatusChanged();
    }
    void WriteViewSettings() override { m_tree.WriteUserparams(QString(), 0); }
    void Read(const QString &guid_nr) override { m_tree.Read(guid_nr); }
    void ReadOpenTimes() override { m_tree.ReadOpenTimes(); }
    void SetModified() override { m_tree.SetIsModified(true); }
    void DisplayStatus() override { m_tree.DisplayStatus(); }
    void CalcChart() override { m_tree.CalcChart(); }
    void CollapseAll() override { m_tree.FullCollapse(); }
    void ExpandAll() override { m_tree.FullExpand(); }
    void RecalcGroupSum() override { m_tree.RecalcGroupSum(); }
    void ClickToolbarButton(TqvKLTreeProjectItemsPopupmenuCommand command, bool filterBar) override
    {
        m_tree.OpenToolbarButtonMenu(int(command), filterBar);
    }
    // The focused node stands for the selected row. With several rows selected it is still that
    // one node which goes along, and null is passed when the caller wants none.
    bool PostOpenTimesAsItems(const QString &leadText, bool withSelectedRow) override
    {
        return m_tree.PostOpenTimesAsItems(leadText, withSelectedRow ? m_tree.FocusedNode() : nullptr);
    }
    bool DeleteSelected() override { return m_tree.DeleteSelected(true); }
    // The key travels by reference through fireAction, so a handler that creates the item itself
    // can hand its key back to the command.
    TKLProjectItemsActionAnswer ActionNewClicked(QString &guid_nr) override
    {
        return fireAction(m_tree, m_tree.OnActionNewClicked, guid_nr);
    }
    TKLProjectItemsActionAnswer ActionEditClicked(QString &guid_nr) override
    {
        return fireAction(m_tree, m_tree.OnActionEditClicked, guid_nr);
    }
    TKLProjectItemsActionAnswer ActionDeleteClicked(QString &guid_nr) override
    {
        return fireAction(m_tree, m_tree.OnActionDeleteClicked, guid_nr);
    }
    TKLProjectItemsActionAnswer ActionPrintClicked(QString &guid_nr) override
    {
        return fireAction(m_tree, m_tree.OnActionPrintClicked, guid_nr);
    }

private:
    TqvKLTreeProjectItems &m_tree;
};

} // namespace

// ---- the dialogs of the program behind the hooks

void KLInstallProjectItemsCommandDialogs()
{
    // the printed list is the tree's Print (with or without preview)
    if (!KLProjectItemsPrintHook().get())
        KLProjectItemsPrintHook().set([](TKLProjectItemsCommandHost &host, const QString &guid_nr, bool preview) {
            // The tree is taken from the host at call time and not captured, so one installed hook
            // serves all trees. A host without a tree gives false and nothing is printed.
            TqvKLTreeProjectItems *tree = host.Tree();
            return tree && tree->Print(guid_nr, preview);
        });
    // Each slot is filled only while it is empty, so a second run of the installer changes nothing
    // and a hook set beforehand stays in force.
    if (!KLProjectItemsCatalogSelectHook().get())
        KLProjectItemsCatalogSelectHook().set([](QWidget *owner, QString &keys) {
            TKLCatalogItemsSelectArgs args;
            args.owner = owner;
            args.multiSelect = true;
            if (!ShowCatalogItemsSelect(args))
                return false;
            // Written only after the dialog has returned true, so a cancelled selection leaves the
            // caller's keys as they were.
            keys = args.catalogitem_nr;
            return true;
        });
    if (!KLProjectItemsProjectPickerHook().get())
        KLProjectItemsProjectPickerHook().set([](QWidget *owner, TKLProjectItemsProjectPick &pick) {
            // The pick is both input and output: title, text, client and options go into the
            // dialog, project and user come back. On false neither of the two is touched.
            TKLProjectPickerArgs args;
            args.owner = owner;
            args.title = pick.title;
            args.text = pick.text;
            args.client_nr = pick.client_nr;
            args.displayOptions = KLProjectPickerOptionsOfMode(pick.options);
            if (!ShowProjectPicker(args))
                return false;
            pick.project_nr = args.project_nr;
            pick.user_nr = args.user_nr;
            return true;
        });
    if (!KLProjectItemsReminderHook().get())
        KLProjectItemsReminderHook().set([](QWidget *owner, const QString &objecttext, const QString &tablename,
                                            const QString &object_nr) {
            QString reminder;
            return ShowReminderEdit(owner, reminder, objecttext, QString(), 0, KLCurrentUserNr(), object_nr, tablename);
        });
    // the project, employee and invoice dialogs the time-entry dialog opens, once their views fill them
    const auto forward = [](THookSlot<TKLTimeEditOpenDialog> &(*slot)()) {
        // Captures the function that yields the slot, not the slot's present content. The slot is
        // looked up when the dialog is asked for, so a dialog registered after this installer has
        // run is still found.
        return [slot](QWidget *owner, const QString &key) {
            // Works on a copy of the slot's function, so replacing the hook while the dialog is
            // open does not destroy the function being run. An empty slot answers false.
            const TKLTimeEditOpenDialog open = slot().get();
            return open && open(owner, key);
        };
    };
    if (!KLProjectItemsOpenProjectHook().get())
        KLProjectItemsOpenProjectHook().set(forward(&KLTimeEditOpenProjectHook));
    if (!KLProjectItemsOpenUserHook().get())
        KLProjectItemsOpenUserHook().set(forward(&KLTimeEditOpenUserHook));
}

// ---- the look and the rules

TKLProjectItemsCommandContext TqvKLTreeProjectItems::CommandContext() const
{
    // A provider replaces the whole context: nothing gathered below is added to its answer, so it
    // has to fill every field the rules need.
    if (ContextProvider)
        return ContextProvider(*this);
    TKLProjectItemsCommandContext c;
    c.tree = TreeState();
    c.env = Env();
    c.currentUser_nr = KLCurrentUserNr();
    c.administrator = KLIsAdminUser();
    c.todosView = KLHasRight(QString::fromUtf16(projectitemrights::TodosView));
    c.activitiesView = KLHasRight(QString::fromUtf16(projectitemrights::ActivitiesView));
    c.pricetablesView = KLHasRight(QString::fromUtf16(projectitemrights::PricetablesView));
    c.timesOfOthers = KLHasRightTimesOfOthers();
    c.pricetablesActive = IsPricetablesActive();
    c.controlChainEnabled = IsControlChainEnabled(this);
    // Walks every command value from 0 to the enum's count and keeps the refused ones. This relies
    // on the command values being contiguous from 0; a gap would be asked about as if it were a
    // command.
    for (int command = 0; command < EnumCount<TqvKLTreeProjectItemsPopupmenuCommand>; ++command)
        if (!IsButtonAllowed(command))
            c.buttonsNotAllowed.insert(command);
    c.sqlRead = !SQL_data.isEmpty();
    c.nodesExpanded = AreNodesExpanded();
    c.timestampTotalExists = FindByNodeType(ntpiTimestampTotal) != nullptr;
    QToolBar *main = Toolbar();
    QToolBar *filter = GetToolbarFilter(false);
    c.hasToolbar = main != nullptr;
    c.toolbarShowsCaptions = main && KLToolbarShowsCaptions(main);
    // Looks in the main toolbar first, then in the filter toolbar, and yields the first button
    // with the tag that is visible. Either bar may be null, and a hidden button in the main bar
    // does not stop the search in the filter bar.
    const auto shown = [&](int tag) {
        for (QToolBar *bar : {main, filter})
            if (TToolbuttonExtended *b = bar ? GetToolbuttonByTag(bar, tag) : nullptr; b && b->isVisible())
                return b;
        // The cast gives this return the same type as the one above; a lambda without a declared
        // return type does not compile if its returns differ.
        return static_cast<TToolbuttonExtended *>(nullptr);
    };
    // Both buttons have to be visible, though they may sit in different bars. If only one is
    // shown, the flag is false.
    c.collapseButtonsShown = shown(pmcpiCollapseAll) && shown(pmcpiExpandAll);
    const TToolbuttonExtended *times = shown(pmcpiShowTimesToggle);
    c.openTimesButtonDown = times && times->isChecked();
    c.showFilterVisibility = HasOption(klopShowFilterVisibility);
    // During a read the nodes are being rebuilt, so the selected record keeps its default value
    // and the key below is empty. Rules that need a selected row then find none.
    if (!IsReading)
        if (const TProjectItemRec *focused = Rec(FocusedNode()))
            c.selected = *focused;
    c.selectedProjectItem_Nr = IsReading ? QString() : SelectedProjectItem_Nr();
    return c;
}

// Gathers the full context for each question, including rights and toolbar state. To ask about
// many commands in a row, fetch CommandContext once and call the rule function with it.
bool TqvKLTreeProjectItems::CheckEnabled(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &guid_nr) const
{
    return KLProjectItemsCheckEnabled(command, guid_nr, CommandContext());
}

bool TqvKLTreeProjectItems::CheckVisible(TqvKLTreeProjectItemsPopupmenuCommand command, const QString &guid_nr) const
{
    return KLProjectItemsCheckVisible(command, guid_nr, CommandContext());
}

// ---- running commands

bool TqvKLTreeProjectItems::ExecutePopupmenuCommand(TqvKLTreeProjectItemsPopupmenuCommand command,
                                                    const QString &guid_nr, const QString &data)
{
    TProjectItemsTreeHost host(*this);
    const bool ran = KLExecuteProjectItemsCommand(host, command, guid_nr, data);
    // The status is refreshed whether or not the command ran, so a cancelled or refused command
    // also ends with a current display.
    DisplayStatus();
    return ran;
}

void TqvKLTreeProjectItems::PopupmenuClick(QObject *Sender)
{
    // A sender that is not a menu item, or whose tag lies outside the command enum, belongs to the
    // base class. The range check must come before the cast of the tag to a command below.
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !EnumInRange<TqvKLTreeProjectItemsPopupmenuCommand>(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(TqvKLTreeProjectItemsPopupmenuCommand(item->Tag), QString(), item->String1);
}

// The ExecuteAction methods call the action functions directly instead of going through
// KLExecuteProjectItemsCommand, and unlike ExecutePopupmenuCommand they do not call DisplayStatus
// themselves. The key is a reference here because the action can return one for the new item.
bool TqvKLTreeProjectItems::ExecuteActionNew(QString &guid_nr)
{
    TProjectItemsTreeHost host(*this);
    return KLProjectItemsActionNew(host, guid_nr);
}

bool TqvKLTreeProjectItems::ExecuteActionEdit(const QString &guid_nr)
{
    TProjectItemsTreeHost host(*this);
    return KLProjectItemsActionEdit(host, guid_nr);
}

bool TqvKLTreeProjectItems::ExecuteActionDelete(const QString &guid_nr)
{
    TProjectItemsTreeHost host(*this);
    return KLProjectItemsActionDelete(host, guid_nr);
}

bool TqvKLTreeProjectItems::ExecuteActionPrint(const QString &guid_nr, const QString &data)
{
    TProjectItemsTreeHost host(*this);
    return KLProjectItemsActionPrint(host, guid_nr, data);
}

bool TqvKLTreeProjectItems::ExecuteActionNewFromCatalog(QString &guid_nr)
{
    TProjectItemsTreeHost host(*this);
    return KLProjectItemsActionNewFromCatalog(host, guid_nr);
}

} // namespace kl
