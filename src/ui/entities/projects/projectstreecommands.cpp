// The commands of the project tree: its toolbar built from the commands it
// offers, the buttons enabled and shown by the commands' rules, and the host
// through which the dispatcher runs a command on the tree.
#include "projectstree.h"

#include "projectstreeactions.h"
#include "projecttreetoolbar.h"
#include "timestampstoolbar.h"

#include "kl_toolbuttons.h"

#include <QToolBar>

namespace kl {

namespace {

// The tree as the dispatcher sees it, with its nodes for the commands of the selection.
class TProjectsTreeHost final : public TKLProjectsTreeNodes {
public:
    // A host holds nothing but references to the tree, so it is cheap to build for one command and
    // must not outlive that tree.
    explicit TProjectsTreeHost(TqvKLTreeProjects &tree) : TKLProjectsTreeNodes(tree), m_tree(tree) {}

    // The window goes out as an untyped pointer made from a QWidget pointer, so a receiver has to
    // cast it back to exactly that type.
    void *Owner() override { return m_tree.window(); }
    // This is the tree's own filter by reference: what a command changes here is at once what the
    // tree shows, reads and saves by.
    TKLProjectsFilter &State() override { return m_tree.View; }
    TKLProjectTreeLook Look() const override { return m_tree.Look(); }
    std::vector<TProjectRec> SelectedNodes() const override
    {
        // The records are copied, so the list stays usable when a command removes nodes or reads
        // the tree again. Selected nodes without a project record are left out, so the list can be
        // shorter than the selection.
        std::vector<TProjectRec> nodes;
        for (const TVirtualNode *node : m_tree.SelectedNodes())
            if (const TProjectRec *rec = m_tree.Rec(node))
                nodes.push_back(*rec);
        return nodes;
    }
    bool BeforeCommand(TqvKLTreeProjectsPopupmenuCommand command, QString &guid_nr) override
    {
        // With no handler set this stays false and the command runs. The handler reports a cancel
        // while the caller asks whether to go on, hence the negation on return.
        bool canceled = false;
        if (m_tree.OnBeforeExecuteCommand)
            m_tree.OnBeforeExecuteCommand(&m_tree, int(command), guid_nr, canceled);
        return !canceled;
    }
    void AfterCommand(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr) override
    {
        Q_EMIT m_tree.OnAfterExecuteCommand(int(command), guid_nr);
    }
    void WriteViewSettings() override { m_tree.WriteUserparams(QString(), m_tree.activeconfigid); }
    void Read(const QString &guid_nr) override { m_tree.Read(guid_nr); }
    void Repaint() override { m_tree.viewport()->update(); }
    void DisplayStatus() override { m_tree.DisplayStatus(); }
    void CollapseAll() override { m_tree.FullCollapse(); }
    void ExpandAll() override { m_tree.FullExpand(); }
    void OpenToolbarMenu(TqvKLTreeProjectsPopupmenuCommand command, bool filterToolbar) override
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
    bool OpenEntityDialog(TqvKLTreeProjectsPopupmenuCommand command) override
    {
        // The new actions put the key of what they made in here. It is dropped, as the dispatcher
        // learns only whether the action succeeded.
        QString made;
        switch (command) {
        // the client and user actions take the selection's keys themselves
        case pmcprEditClient: return m_tree.ExecuteActionEditClient(QString());
        case pmcprEditUser: return m_tree.ExecuteActionEditUser(QString());
        case pmcprNewProjectItem: return m_tree.ExecuteActionNewProjectitem(made);
        case pmcprNewNote: return m_tree.ExecuteActionNewNote(made);
        case pmcprNewDocument: return m_tree.ExecuteActionNewDocument(made);
        case pmcprNewTodo: return m_tree.ExecuteActionNewTodo(made);
        case pmcprNewHistory: return m_tree.ExecuteActionNewHistory(made);
        // A command without a dialog of its own here counts as not carried out.
        default: return false;
        }
    }

private:
    TqvKLTreeProjects &m_tree;
};

bool isCommand(int tag)
{
    // Tags are plain integers that other buttons and menu items use too. A tag has to pass this
    // test before it is cast to the command type: with 50 commands, 0 to 49 would pass, while -1
    // and 50 would not.
    return tag >= 0 && tag < EnumCount<TqvKLTreeProjectsPopupmenuCommand>;
}

} // namespace

TKLProjectTreeLook TqvKLTreeProjects::Look() const
{
    return LookProvider ? LookProvider(*this) : KLCurrentProjectTreeLook(TreeState());
}

bool TqvKLTreeProjects::CheckEnabled(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr) const
{
    // Each call takes a fresh look at the tree. Code that asks for many commands in a row should
    // take one look and ask the rule directly, as DisplayToolbarStatus does.
    return KLProjectTreeCheckEnabled(command, guid_nr, Look());
}

bool TqvKLTreeProjects::CheckVisible(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr) const
{
    return KLProjectTreeCheckVisible(command, guid_nr, Look());
}

QString TqvKLTreeProjects::SelectedKey() const
{
    return Look().defaultKey();
}

bool TqvKLTreeProjects::RunOnNodes(const std::function<bool(TKLProjectTreeNodeHost &host)> &run)
{
    // The host lives on the stack for this one call, so the function passed in must not keep the
    // reference.
    TProjectsTreeHost host(*this);
    return run(host);
}

bool TqvKLTreeProjects::ExecutePopupmenuCommand(TqvKLTreeProjectsPopupmenuCommand command, const QString &guid_nr,
                                                const QString &data)
{
    TProjectsTreeHost host(*this);
    return KLExecuteProjectTreeCommand(host, command, guid_nr, data, CommandServices());
}

TKLProjectTreeCommandServices TqvKLTreeProjects::CommandServices()
{
    // This is a copy, so the replacements below hold for this one call and leave the provider's or
    // the shared services untouched.
    TKLProjectTreeCommandServices services = ServicesProvider ? ServicesProvider() : KLProjectTreeCommandServices();
    const bool ownDialogs = OpensOtherDialogs();
    // A tree that opens its own dialogs replaces the service in any case. Other trees only fill
    // the gap when none is set, so a service that is already there wins.
    if (ownDialogs || !services.OpenDialog)
        services.OpenDialog = [](TKLProjectTreeCommandHost &host, const TKLProjectTreeCommandCall &call) {
            return host.OpenEntityDialog(call.command);
        };
    if (ownDialogs)
        services.Assignments = [this, inner = services.Assignments](TKLProjectTreeCommandHost &host,
                                                                    const TKLProjectTreeCommandCall &call) {
            // on a user node the command's key is the assignment's: the project is the node's
            const TKLProjectTreeLook look = host.Look();
            const QString project = look.projectNode() ? call.key : look.selectedProject_nr();
            switch (call.command) {
            case pmcprAssignUser: return ExecuteActionAssignUser(project);
            case pmcprAssignClient: return ExecuteActionAssignClient(project);
            default: return inner && inner(host, call);
            }
        };
    return services;
}

void TqvKLTreeProjects::ToolbuttonClick(QObject *Sender)
{
    // The cast gives null for a sender of another type. Such a sender, and a button whose tag is
    // no project command, is left to the base class.
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || !isCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    // a button's text is the key it runs on
    ExecutePopupmenuCommand(TqvKLTreeProjectsPopupmenuCommand(button->Tag), button->String1, QString());
}

void TqvKLTreeProjects::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !isCommand(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    // a menu item's text is the command's data
    ExecutePopupmenuCommand(TqvKLTreeProjectsPopupmenuCommand(item->Tag), QString(), item->String1);
}

// ---- the toolbar

void TqvKLTreeProjects::CreateToolbar()
{
    // The base comes first, as it decides whether there is a toolbar at all. The status is
    // displayed only after the buttons are added, so that they start out with the right captions
    // and states.
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    AddToolbuttons(tb, GetToolbarFilter(false));
    DisplayStatus();
}

void TqvKLTreeProjects::AddToolbuttons(QToolBar *main, QToolBar *filter)
{
    if (!filter)
        filter = main;
    TKLProjectTreeToolbarLayoutInput in;
    QToolBar *views = GetToolbarViews(true);
    // The views bar counts as shown only when it is a bar of its own. When it is the main bar
    // itself, or absent, the layout is told that there is none.
    in.viewsToolbarShown = views && views != main;
    // This has to come after the fallback above: without a filter bar the main bar takes that
    // role, and the layout must know that both groups share one bar.
    in.filterToolbarIsMain = filter == main;
    in.canStartStop = View.has(klpoCanStartStopProject);
    in.showButtonRefresh = HasOption(klopShowButtonRefresh);
    const auto popup = [this](QObject *sender) { ToolbarMenuPopup(sender); };
    for (const TKLProjectTreeToolbutton &b : KLProjectTreeToolbuttons(in)) {
        QToolBar *bar = b.side == TKLProjectTreeToolbarSide::Filter ? filter : main;
        AddTableToolbutton(bar, b.kind, b.caption, b.tag, b.image, b.hint, popup);
    }
}

void TqvKLTreeProjects::ToolbarMenuPopup(QObject *sender)
{
    auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
    if (!menu)
        return;
    // When the shared handling takes the menu, its entries must stay, so the clearing below is
    // skipped.
    if (SharedToolbarMenuPopup(menu, menu->Tag, int(pmcprPrint)))
        return;
    menu->clear();
    if (isCommand(menu->Tag))
        ClearMenu(menu); // the tree's own drop-down menu of the button's command
}

void TqvKLTreeProjects::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    DisplayToolbarStatus();
    DisplayStatusLook();
}

void TqvKLTreeProjects::DisplayToolbarStatus()
{
    QToolBar *tb = Toolbar();
    // A bar that has no buttons yet has no state to show, so a call before the toolbar is filled
    // ends here.
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    QToolBar *ftb = GetToolbarFilter(false);
    if (!ftb)
        ftb = tb;
    // one look for every button: the rules of all commands see the same moment
    const TKLProjectTreeLook look = Look();
    const auto commandOf = [](int tag) { return TqvKLTreeProjectsPopupmenuCommand(tag); };
    // With a single bar both entries are the same pointer, and the break at the end keeps its
    // buttons from being handled twice.
    for (QToolBar *bar : {tb, ftb}) {
        for (TToolbuttonExtended *b : KLToolbarButtons(bar))
            if (isCommand(b->Tag))
                b->setEnabled(KLProjectTreeCheckEnabled(commandOf(b->Tag), QString(), look));
        if (ftb == tb)
            break;
    }
    SetToolbuttonCaption(ftb, int(pmcprFilterRecordLimitOpenPopupMenu), KLTimestampsRecordLimitCaption(LimitRecordCount),
                         QStringLiteral("Anzahl einzulesender Projekte"));
    const bool visibility = IsVisibilityFilterButtonVisible();
    // This button and its separator follow a rule of their own and not the command rules, which is
    // why the loop below leaves that separator alone.
    SetToolbuttonVisibleByTag(ftb, kProjectsVisibilityButtonTag, visibility);
    SetSeparatorVisible(ftb, QStringLiteral("sepVisibility"), visibility);
    TKLProjectTreeToolbarLayoutInput all;
    all.filterToolbarIsMain = ftb == tb;
    // Both optional groups are switched on so that the layout also lists buttons which the real
    // toolbar may lack. The loop can then set the visibility of every listed command button,
    // whatever the options were when the bar was built.
    all.canStartStop = all.showButtonRefresh = true;
    for (const TKLProjectTreeToolbutton &b : KLProjectTreeToolbuttons(all)) {
        QToolBar *bar = b.side == TKLProjectTreeToolbarSide::Filter ? ftb : tb;
        if (b.kind == TKLProjectTreeButtonKind::Separator) {
            // The other separators depend on the buttons named in their list. Of the two left out,
            // the first was set above and the second is not touched here.
            if (b.caption != QLatin1String("sepVisibility") && b.caption != QLatin1String("sepConfigs"))
                SetSeparatorVisibleForTags(bar, b.caption, QList<int>(b.shownWith.begin(), b.shownWith.end()));
        } else if (isCommand(b.tag)) {
            // A button needs both: its command is among those this tree offers, and the rule
            // allows it at this moment. An offered command that the rule hides stays hidden, and
            // the reverse holds as well.
            SetToolbuttonVisibleByTag(bar, b.tag,
                                      FAvailableToolbarCommands.contains(commandOf(b.tag))
                                          && KLProjectTreeCheckVisible(commandOf(b.tag), QString(), look));
        }
    }
    // Separators can be tidied only now, when the visibility of all buttons is settled. Done
    // earlier, the result would rest on buttons that are still about to appear or go.
    TidyToolbarSeparators(tb);
    if (ftb != tb)
        TidyToolbarSeparators(ftb);
    ApplyVisibleButtons();
}

} // namespace kl
