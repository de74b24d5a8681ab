// The commands of the task tree: the look the command rules take, the host
// through which the dispatcher runs a command on the tree, the clicks of menu
// items and toolbar buttons, and the four standard actions of the tree base.
#include "tasktree.h"
#include "tasktoolbar.h"

#include "guidkeys.h"
#include "kl_controlstate.h"
#include "kl_dateinputdialogs.h"
#include "kl_inputdialogs.h"
#include "kl_mruinputdialogs.h"
#include "kl_popupmenu.h"
#include "kl_toolbuttons.h"

#include <QLoggingCategory>

namespace kl {

Q_LOGGING_CATEGORY(klTaskTreeActionsLog, "kl.tasks.actions")

namespace {

// The tree as the dispatcher sees it.
class TTaskTreeCommandHost final : public TKLTaskTreeCommandHost {
public:
    // Keeps only a reference, so a host must not outlive its tree. ExecutePopupmenuCommand builds
    // one on the stack for each command it runs.
    explicit TTaskTreeCommandHost(TqvKLTreeTodo &tree) : m_tree(tree) {}

    // Handed over as a plain QWidget pointer, because the dialog lambdas in Services() cast the
    // void pointer straight back to QWidget. Any other static type here would make that cast
    // invalid.
    void *Owner() override { return m_tree.window(); }
    // State, ChartMode and ChartOptions hand out the tree's own members, so a write by the
    // dispatcher changes the tree at once. Look() by contrast returns a snapshot, which does not
    // follow later changes.
    TKLTodoFilter &State() override { return m_tree.View; }
    TKLChartMode &ChartMode() override { return m_tree.ChartMode; }
    TqvKLChartOptions &ChartOptions() override { return m_tree.ChartOptions; }
    TKLTaskTreeLook Look() const override { return m_tree.Look(); }
    QStringList SelectedTodoKeys() const override
    {
        // Empty parts are skipped so that an empty selection gives an empty list, not a list with
        // one empty key; "a;;b" gives the two keys a and b.
        return m_tree.SelectedListTodo_Nr().split(u';', Qt::SkipEmptyParts);
    }
    QString FocusedTodogroupName() const override
    {
        const TTodoRec *rec = m_tree.SelectedData();
        return rec ? rec->todogroupname : QString();
    }
    bool BeforeCommand(TqvKLTreeTodoPopupmenuCommand command, QString &todo_nr) override
    {
        // Starts as false, so a tree without a handler lets the command run. A handler vetoes by
        // setting it, and the result is the inverse: true means go on.
        bool canceled = false;
        if (m_tree.OnBeforeExecuteCommand)
            m_tree.OnBeforeExecuteCommand(&m_tree, int(command), todo_nr, canceled);
        return !canceled;
    }
    void AfterCommand(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr) override
    {
        Q_EMIT m_tree.OnAfterExecuteCommand(int(command), todo_nr);
    }
    void WriteViewSettings() override { m_tree.WriteUserparams(QString(), m_tree.activeconfigid); }
    void Read(const QString &todo_nr) override { m_tree.Read(todo_nr); }
    void Repaint() override { m_tree.viewport()->update(); }
    void DisplayStatus() override { m_tree.DisplayStatus(); }
    void CalcChart() override
    {
        // Tests the tree's live mode, so a mode the dispatcher has just set through ChartMode()
        // already counts here. With the chart hidden the calculation is skipped.
        if (KLTodoChartVisible(m_tree.ChartMode))
            m_tree.CalcChart();
    }
    void CollapseAll() override { m_tree.FullCollapse(); }
    void ExpandAll() override { m_tree.FullExpand(); }
    // The limit lives in the tree, not in View; Look() copies it into the filter of the snapshot.
    void SetRecordLimit(int limit) override { m_tree.LimitRecordCount = limit; }
    void SetShowPreviewHint(bool on) override { m_tree.SetShowPreviewHint(on); }
    void ExpandParentsOf(const QString &todo_nr) override
    {
        // A key without a node in the tree expands nothing.
        if (PVirtualNode node = m_tree.FindTodoNode(todo_nr))
            m_tree.ExpandParents(node);
    }
    void TodoStarted(const QString &todo_nr) override
    {
        if (m_tree.OnAfterTodoStarted)
            m_tree.OnAfterTodoStarted(&m_tree, todo_nr);
    }
    void TodoStopped(const QString &todo_nr) override
    {
        if (m_tree.OnAfterTodoStopped)
            m_tree.OnAfterTodoStopped(&m_tree, todo_nr);
    }
    void OpenToolbarMenu(TqvKLTreeTodoPopupmenuCommand command, bool filterToolbar) override
    {
        m_tree.OpenToolbarButtonMenu(int(command), filterToolbar);
    }
    bool SetForSelected(TqvKLTreeTodoPopupmenuCommand command, const QString &value) override
    {
        // The same text is read both as a number and as a date before the command is known; each
        // case then uses the one form that fits it, or the raw text for keys and comments.
        const int number = KLTaskTreeDataInt(value);
        const TDateTime date = KLTaskTreeDataDate(value);
        switch (command) {
        case pmctSetPriority: return m_tree.SetPriorityForSelectedItems(number);
        case pmctSetProgress: return m_tree.SetProgressForSelectedItems(number);
        case pmctSetCategory: return m_tree.SetCategoryForSelectedItems(value);
        case pmctSetMinutesEstimated: return m_tree.SetMinutesEstimatedForSelectedItems(number);
        case pmctSetTodoGroup: return m_tree.SetTodoGroupForSelectedItems(value);
        case pmctSetUser: return m_tree.SetUserForSelectedItems(value);
        case pmctSetIncharge: return m_tree.SetInchargeForSelectedItems(value);
        case pmctSetDateDone: return m_tree.SetDateDoneForSelectedItems(date);
        case pmctSetDateDue: return m_tree.SetDateDueForSelectedItems(date);
        case pmctSetDateStart: return m_tree.SetDateStartForSelectedItems(date);
        case pmctSetTaskstateCommentDirect: return m_tree.SetTaskstateCommentForSelectedItems(value);
        // Unread is stored as the zero date and ignores the value passed in, while pmctMarkAsRead
        // writes the date read from that value.
        case pmctMarkAsUnread: return m_tree.SetReadDateForSelectedItems(TDateTime(0.0));
        case pmctMarkAsRead: return m_tree.SetReadDateForSelectedItems(date);
        default:
            // The status commands are recognised by their range, so the enum must keep them
            // together from pmctStatusNotStarted to pmctStatusUserDef5. A status placed outside
            // that range would end in the false below, as would a foreign command placed inside it
            // be taken for a status.
            if (int(command) >= int(pmctStatusNotStarted) && int(command) <= int(pmctStatusUserDef5))
                return m_tree.SetTaskstateForSelectedItems(StatusCommandToTaskstate(command));
            return false;
        }
    }
    bool CopySelectedToPackage(const QString &todogroup_nr) override
    {
        return m_tree.CopySelectedNodesToTemplates(todogroup_nr);
    }
    QString ExportToExcel() override
    {
        QString file;
        // An empty file name is how a failed export is reported to the dispatcher.
        return m_tree.ExportToFile(exExcel, file, false) ? file : QString();
    }
    bool ActionNew(QString &todo_nr) override { return m_tree.ExecuteActionNew(todo_nr); }
    bool ActionEdit(const QString &todo_nr) override { return m_tree.ExecuteActionEdit(todo_nr); }
    bool ActionDelete(const QString &todo_nr) override { return m_tree.ExecuteActionDelete(todo_nr); }
    bool ActionPrint(const QString &todo_nr, const QString &data) override
    {
        return m_tree.ExecuteActionPrint(todo_nr, data);
    }

private:
    TqvKLTreeTodo &m_tree;
};

// Guards the casts from Tag to the command enum in the two click methods. With a count of 100, the
// tags 0 to 99 would pass, and -1 and 100 would go to the base class.
bool isTaskCommand(int tag)
{
    return tag >= 0 && tag < EnumCount<TqvKLTreeTodoPopupmenuCommand>;
}

bool fireTaskAction(TqvKLTreeTodo &tree, const TKLTreeNotifyEvent &event, QString &todo_nr)
{
    // Stays false when no handler is set, so a missing handler reads the same as one that
    // declined. The key goes in by reference, and callers use it again afterwards.
    bool handled = false;
    if (event)
        event(&tree, todo_nr, handled);
    return handled;
}

// The host's handler, else the task dialog of the slot.
bool fireTaskDialog(TqvKLTreeTodo &tree, const TKLTreeNotifyEvent &event, QString &todo_nr, bool isNew)
{
    // A handler that is set has the last word: if it reports false, the dialog is not tried as a
    // second choice.
    if (event)
        return fireTaskAction(tree, event, todo_nr);
    // An empty hook counts as not handled, so the calling action returns false and skips its
    // reread.
    const TKLTaskTreeDialog dialog = KLTaskTreeDialogHook().get();
    return dialog && dialog(tree, todo_nr, isNew);
}

} // namespace

TKLTaskTreeLook TqvKLTreeTodo::Look() const
{
    // The provider supplies the base, such as the rights; everything assigned below replaces what
    // it brought along for this tree.
    TKLTaskTreeLook l = UserLookProvider ? UserLookProvider() : KLCurrentTaskTreeLook();
    // Must come before the next two lines: it overwrites the whole filter, and the record limit
    // and visibility mode held by the tree are then laid over it.
    l.filter = View;
    l.filter.LimitRecordCount = LimitRecordCount;
    l.filter.Visibilitymode = Visibilitymode();
    l.chartMode = ChartMode;
    l.chartOptions = ChartOptions;
    l.treeOptions = Options();
    l.readOnly = GetReadOnly();
    l.controlChainEnabled = IsControlChainEnabled(this);
    l.hasBeenRead = !SQL_data.isEmpty();
    l.nodeCount = TotalCount();
    l.someExpanded = AreNodesExpanded();
    l.rootHasChildren = RootNodesHaveChildren();
    l.chartAttached = !Chart.isNull();
    l.selectedCount = 0;
    l.selectedTaskCount = 0;
    // Both counts are needed because the selection can hold nodes that are not tasks. Two tasks
    // and one other node selected give a selectedCount of 3 and a selectedTaskCount of 2.
    for (const TVirtualNode *node : SelectedNodes()) {
        ++l.selectedCount;
        if (const TTodoRec *rec = Rec(node); rec && rec->Nodetype == nttdTodo)
            ++l.selectedTaskCount;
    }
    // Cleared first so that no record from the provider survives when the focused node has none.
    // The record is then copied, so the look does not point into the tree's data.
    l.focused.reset();
    if (const TTodoRec *rec = Rec(FocusedNode()))
        l.focused = *rec;
    return l;
}

bool TqvKLTreeTodo::CheckEnabled(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr,
                                 const TTodoRec *rec) const
{
    // Takes a fresh look on each call, which walks the whole selection. Callers that test many
    // commands in a row pay for that each time.
    return KLTaskTreeCheckEnabled(command, todo_nr, rec, Look());
}

void TqvKLTreeTodo::InstallCommands()
{
    // The lambdas capture this and are kept in the tree's own members. An empty key skips the node
    // search and passes no record.
    CellCommandEnabled = [this](TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr) {
        return CheckEnabled(command, todo_nr, todo_nr.isEmpty() ? nullptr : Rec(FindTodoNode(todo_nr)));
    };
    CellCommandRun = [this](TqvKLTreeTodoPopupmenuCommand command, const QString &) {
        // the cells run their commands on the focused task
        ExecutePopupmenuCommand(command);
    };
    FillCellQuickMenu = [this](QMenu *menu, TKLTodoClickMenu kind, const TTodoRec &rec) { FillCellMenu(menu, kind, rec); };
}

TKLTaskTreeCommandServices TqvKLTreeTodo::Services() const
{
    // A provider replaces the whole set, so the desktop dialogs below are not added to what it
    // returns.
    if (ServicesProvider)
        return ServicesProvider();
    // A local copy of the shared services, so the dialogs set below apply to this call's result
    // only.
    TKLTaskTreeCommandServices s = KLTaskTreeCommandServices();
    // the desktop's dialogs where the tree has its own
    s.AskDate = [](void *owner, const QString &caption, const QString &label, TDateTime &date) {
        return desktop::InputDateDialog(static_cast<QWidget *>(owner), caption, label, date);
    };
    s.AskRecentText = [](void *owner, const QString &caption, const QString &label, const QString &section,
                         QString &text) {
        // The argument order changes here: the dialog takes the text before the section, the
        // service the other way round. The memo dialog below swaps its last two in the same way.
        return desktop::InputMRUTextDialog(static_cast<QWidget *>(owner), caption, label, text, section);
    };
    s.AskMemo = [](void *owner, const QString &caption, const QString &label, const QString &settingsName,
                   QString &text) {
        return desktop::InputMemoDialog(static_cast<QWidget *>(owner), caption, label, text, settingsName);
    };
    return s;
}

bool TqvKLTreeTodo::ExecutePopupmenuCommand(TqvKLTreeTodoPopupmenuCommand command, const QString &todo_nr,
                                            const QString &data)
{
    TTaskTreeCommandHost host(*this);
    return KLExecuteTaskTreeCommand(host, command, todo_nr, data, Services());
}

void TqvKLTreeTodo::PopupmenuClick(QObject *Sender)
{
    // A null sender, another class of item or a tag outside the command range all fall through to
    // the base class, which has menu items of its own to handle.
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !isTaskCommand(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    // The key is left empty, since a menu item names no task; String1 carries the item's value,
    // which the dispatcher receives as data.
    ExecutePopupmenuCommand(TqvKLTreeTodoPopupmenuCommand(item->Tag), QString(), item->String1);
}

void TqvKLTreeTodo::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || !isTaskCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    // toolbar buttons pass no data
    ExecutePopupmenuCommand(TqvKLTreeTodoPopupmenuCommand(button->Tag));
}

// ---- the four standard actions

KL_DEFINE_SLOT(KLTaskTreeDialogHook)

bool TqvKLTreeTodo::ExecuteActionNew(QString &guid_nr)
{
    // One look serves the whole action, so the rights are those at its start. The right and the
    // option are both checked before any handler or dialog is reached.
    const TKLTaskTreeLook look = Look();
    if (!look.rights.has(tasktreerights::Create) || HasOption(klopActionDisabledNew))
        return false;
    // Cleared so that no key from the caller passes for the new task; afterwards it holds what the
    // handler or dialog put there, and OnAfterAdd and Read use it.
    guid_nr.clear();
    // without a host this list makes nothing: the task tree with actions opens the dialog
    if (!fireTaskDialog(*this, OnActionNewClicked, guid_nr, true))
        return false;
    if (OnAfterAdd)
        OnAfterAdd(this, guid_nr, 0);
    Read(guid_nr);
    return true;
}

bool TqvKLTreeTodo::ExecuteActionEdit(const QString &guid_nr)
{
    const TKLTaskTreeLook look = Look();
    if (!look.rights.has(tasktreerights::View) || HasOption(klopActionDisabledEdit))
        return false;
    // A copy, because the dialog takes the key by non-const reference. An explicit key wins over
    // the selection.
    QString key = guid_nr.isEmpty() ? look.selectedTodo_nr() : guid_nr;
    // With neither an explicit key nor a selected task the key is empty, and the action stops here
    // before any dialog opens.
    if (!KLKeyUsable(key, u"Aufgabe bearbeiten", TKLKeyUse::MustBeSet))
        return false;
    if (!fireTaskDialog(*this, OnActionEditClicked, key, false))
        return false;
    Read(key);
    return true;
}

bool TqvKLTreeTodo::ExecuteActionDelete(const QString &guid_nr)
{
    const TKLTaskTreeLook look = Look();
    // Which right is needed depends on what the tree shows: the task list asks for Delete, any
    // other view for TemplateDelete.
    const char16_t *right = look.taskList() ? tasktreerights::Delete : tasktreerights::TemplateDelete;
    if (!look.rights.has(right) || HasOption(klopActionDisabledDelete))
        return false;
    QString key = guid_nr.isEmpty() ? look.selectedTodo_nr() : guid_nr;
    if (OnActionDeleteClicked) {
        const bool handled = fireTaskAction(*this, OnActionDeleteClicked, key);
        // Rereads the whole list, not one key, as the deleted task can no longer be read; a
        // handler that declined leaves the list as it is.
        if (handled)
            Read();
        return handled;
    }
    // each selected task is checked again as the deletion reaches it
    return DeleteSelected(true);
}

bool TqvKLTreeTodo::ExecuteActionPrint(const QString &guid_nr, const QString & /*data*/)
{
    // Needs only the key, so it asks the tree directly instead of building a look.
    const QString key = guid_nr.isEmpty() ? SelectedTodo_Nr() : guid_nr;
    return PrintThroughHost(key);
}

} // namespace kl
