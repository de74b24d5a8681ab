#pragma once
// What the commands of the project tree do, without widgets: the dispatcher
// (ExecutePopupmenuCommand) over a host that stands for the tree, the
// view-setting commands (grouping, filters, chart, record limit) with what
// the tree must do afterwards, the e-mail to a project's contact and the
// user-field input. The per-selection setters, the delete of the selection,
// the dialogs of projects, clients, users, notes, documents, tasks, history
// entries, project items, invoices and quotes are hooks that the tree's node
// share and the dialogs fill; an unset hook runs nothing and writes nothing.
// The dispatcher asks the command's rule with the key it runs on, when it
// runs, so a toolbar key or a stale menu never runs a disabled command.

#include "projecttreeenabling.h"
#include "klitemchanged.h"
#include "treerecords_projects.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

// ---- the view-setting commands

// What a view-setting command asks of the tree besides changing its state.
struct TKLProjectTreeViewEffect {
    bool handled = false;             // the command is a view-setting command
    bool reread = false;
    bool displayStatus = false;
    bool calcChart = false;
    bool askDateRange = false;        // the free date range of the last-booking filter is to be asked
    bool openFilterMenu = false;      // open the drop-down menu of the filter-toolbar button of the command
    bool openMainMenu = false;        // the same on the main toolbar
};

// Changes the tree's settings for the commands of grouping, filters, chart and record limit
// (data: the command's argument); handled is false for any other command.
TKLProjectTreeViewEffect KLProjectTreeViewCommand(TKLProjectsFilter &state, TqvKLTreeProjectsPopupmenuCommand command,
                                                  const QString &data);

// The grouping a grouping command sets (pmcprGroupByUserdef: the user field
// of the data, 1..10); none for another command or a field out of range.
std::optional<TqvKLTreeProjectsGroupBy> KLProjectTreeGroupByOfCommand(TqvKLTreeProjectsPopupmenuCommand command,
                                                                       const QString &data);

// ---- e-mail

// The mailto address of the recipients with the subject, every part
// percent-encoded as a part of an address: a "&", "?" or line break in a
// project name stays in the subject and adds no header.
QString KLProjectTreeMailUrl(const QStringList &addresses, const QString &subject);
// The subject of the e-mail about the node: the project number, a blank and
// the project name; a client node's client name.
QString KLProjectTreeMailSubject(const TKLProjectsNodeFacts &node, const QString &projectnumber);

// ---- user fields

// The user-field number in the command's data: 1..10, else none.
std::optional<int> KLProjectTreeUserfieldOfData(const QString &data);
// The error shown when the data names no user field.
QString KLProjectTreeUserfieldRefusal(const QString &data);
// The node's text of user field n (1..10).
QString KLProjectTreeUserfieldText(const TProjectRec &node, int n);

// ---- project number

// The information shown when automatic numbering is on and the number typed is none.
QString KLProjectTreeNumberNotNumericText();
// Whether the number may be stored: with automatic numbering only a whole number.
bool KLProjectTreeNumberAcceptable(const QString &number, bool autoIncNumber);

// ---- moving sub-projects

// What moving a sub-project up or down the view means under the header's sort direction.
struct TKLProjectTreeMove {
    bool needsPrevious = false;   // it needs a node before it (else one after it)
    bool earlier = false;         // its order becomes a place earlier (else later)
    bool withPrevious = false;    // it changes places with its previous sibling (else the next)
};
TKLProjectTreeMove KLProjectTreeMoveOf(bool up, bool descending);

// ---- estimates and order

// The question before the estimate becomes the sum of the tasks' estimates,
// with the count of tasks not estimated yet.
QString KLProjectTreeEstimateFromTodosQuestion(int sumMinutes, int unestimated);
// The question before the sub-projects of a main project are sorted
// alphabetically: their count, how many of them the tree does not show, the
// main project's name.
QString KLProjectTreeOrderAlphabeticalQuestion(int count, int hidden, const QString &mainProjectName);

// ---- the dispatcher

// The tree the dispatcher runs its commands on. The tree implements it; the
// tests implement it over a look and a few nodes.
class TKLProjectTreeCommandHost {
public:
    virtual ~TKLProjectTreeCommandHost() = default;

    virtual void *Owner() { return nullptr; }
    // The tree's settings the view commands change.
    virtual TKLProjectsFilter &State() = 0;
    // The tree as it is now, for the command rules.
    virtual TKLProjectTreeLook Look() const = 0;
    // The nodes selected, in tree order.
    virtual std::vector<TProjectRec> SelectedNodes() const = 0;
    // OnBeforeExecuteCommand: false cancels; may change the key.
    virtual bool BeforeCommand(TqvKLTreeProjectsPopupmenuCommand, QString &) { return true; }
    virtual void AfterCommand(TqvKLTreeProjectsPopupmenuCommand, const QString &) {}
    virtual void WriteViewSettings() = 0;
    virtual void Read(const QString &guid_nr) = 0;
    virtual void Repaint() {}
    virtual void DisplayStatus() {}
    virtual void CalcChart() {}
    virtual void CollapseAll() {}
    virtual void ExpandAll() {}
    // The children the main project of the focused node has in the view, and its name.
    virtual int MainProjectChildCount() const { return 0; }
    virtual QString MainProjectName() const { return QString(); }
    // The focused node takes the new order and changes places with its
    // previous (inserted before it) or next sibling (after it), which takes the old order.
    virtual void SwapWithNeighbour(bool /*withPrevious*/, int /*newOrder*/, int /*oldOrder*/) {}
    virtual void Sort() {}
    // The focused node's parents are expanded (after a start).
    virtual void ExpandParentsOfFocused() {}
    // The footer's totals are computed again.
    virtual void RecalcFooter() {}
    // The focused node was deleted: it leaves the view.
    virtual void RemoveFocusedNode() {}
    // The cancelled assignment of the focused user node is live again.
    virtual void AssignmentRestored() {}
    // The focused node's quick-access number became n.
    virtual void QuickAccessChanged(int) {}
    // The focused node's text of user field n (1..10).
    virtual QString FocusedUserfield(int) const { return QString(); }
    // Opens the drop-down menu of the toolbar button with the command as its tag.
    virtual void OpenToolbarMenu(TqvKLTreeProjectsPopupmenuCommand, bool /*filterToolbar*/) {}
    // The free date range asked of the user; true on OK.
    virtual bool AskDateRange(TDateTime &, TDateTime &) { return false; }
    // OnFilterChanged; false when no handler is assigned (the tree then reads again).
    virtual bool FilterChanged() { return false; }
    // The action entry points of the tree base (new, edit, delete, print).
    virtual bool ActionNew(QString &guid_nr) = 0;
    virtual bool ActionEdit(const QString &guid_nr) = 0;
    virtual bool ActionDelete(const QString &guid_nr) = 0;
    virtual bool ActionPrint(const QString &guid_nr, const QString &data) = 0;
    // The dialog of another entity the command opens through the tree's own
    // actions (new project item, note, document, task, history entry, the
    // client and employee dialogs); false when the tree has none for it.
    virtual bool OpenEntityDialog(TqvKLTreeProjectsPopupmenuCommand) { return false; }
};

// A command handed to a hook: the command, the key it runs on and its data.
struct TKLProjectTreeCommandCall {
    TqvKLTreeProjectsPopupmenuCommand command = pmcprNew;
    QString key;
    QString data;
};
using TKLProjectTreeCommandHook = std::function<bool(TKLProjectTreeCommandHost &, const TKLProjectTreeCommandCall &)>;

// What the dispatcher hands to other parts of the program. Unset, the
// command does nothing (logged) and answers false.
struct TKLProjectTreeCommandServices {
    // The setters on the selection (state, progress, priority, billing mode
    // and unit, escalation, security level, type, person in charge, contact,
    // workgroup, price table and group, archive, number of the main project,
    // and the price and flat rate the dispatcher asked for, as data).
    TKLProjectTreeCommandHook SetOnSelection;
    // The commands that ask a value and store it on the focused project:
    // comment and colour.
    TKLProjectTreeCommandHook AskAndStore;
    // The assignments of users and client: delete, assign.
    TKLProjectTreeCommandHook Assignments;
    // The dialogs of the other entities: new project item, note, document,
    // task, history entry, the client and user dialogs, invoice and quote.
    TKLProjectTreeCommandHook OpenDialog;
    // The rest: reminder, status report, export.
    TKLProjectTreeCommandHook Other;
    // The e-mail addresses of the contact ("a ; b"), the contact of a project
    // or a client, the trimmed project number.
    std::function<QString(const QString &contact_nr)> ContactEmails;
    std::function<QString(const QString &project_nr)> ProjectContact;
    std::function<QString(const QString &client_nr)> ClientContact;
    std::function<QString(const QString &project_nr)> Projectnumber;
    // Opens an address with the desktop.
    std::function<bool(const QString &url)> OpenUrl;
    // A line of text entered (preset with text); true on OK.
    std::function<bool(void *owner, const QString &caption, const QString &label, QString &text)> AskText;
    // The user field's name; stores the text in user field n of the project.
    std::function<QString(int field)> UserfieldName;
    std::function<bool(const QString &project_nr, int field, const QString &text)> StoreUserfield;
    // Deletes the client with its projects (DeleteClientByNrInDB of the tree).
    std::function<bool(const QString &client_nr)> DeleteClient;
    // Assigns the user to the project again; the assignment's key, empty when it failed.
    std::function<QString(void *owner, const QString &project_nr, const QString &user_nr)> AssignUser;
    // Recomputes the time totals of every project of the client or of the
    // main project's projects, or of one project.
    std::function<void(void *owner, const QString &client_nr, const QString &mainProject_nr)> RecalcTotals;
    std::function<void(const QString &project_nr)> RecalcProject;
    // Whether a live project of the client (below the main project) has the
    // name already (the check tells the user); the copy of a project with the
    // name, its key or empty.
    std::function<bool(void *owner, const QString &name, const QString &client_nr, const QString &mainProject_nr)>
        NameTaken;
    std::function<QString(void *owner, const QString &project_nr, const QString &mainProject_nr,
                          const QString &client_nr, const QString &name, bool copyTasks)>
        CopyProject;
    // The running entry of the signed-in user: a start on the project (with
    // the comment, retroactively), the quick start for the client, stop,
    // discard, rebook, shorten and split.
    std::function<bool(void *owner, const QString &project_nr, const QString &comment, bool retroactive)> StartEntry;
    std::function<bool(void *owner, const QString &client_nr)> QuickStart;
    std::function<bool(void *owner)> StopEntry, DiscardEntry, RebookEntry, CutEntry, SplitEntry;
    // The broadcast to the main window (what, how, the key).
    std::function<void(TKLItemType kind, TKLItemChangedState state, const QString &key)> ItemChanged;
    // Stores the project's number.
    std::function<bool(const QString &project_nr, const QString &number)> StoreProjectnumber;
    // The broadcast that the project changed (re-read).
    std::function<void(const QString &project_nr)> ProjectChanged;
};
// The services of the program: contacts, numbers, the desktop, the user
// fields, the broadcast and the setters, deletions and assignments of the
// selection (projecttreeselection.h); the hooks of the dialogs stay unset
// until their parts fill them.
TKLProjectTreeCommandServices &KLProjectTreeCommandServices();

// Runs one command on the tree: nothing while it reads, nothing when the
// command's rule (KLProjectTreeCheckEnabled with the key) does not allow it;
// an empty key is the focused node's. Afterwards the grouping commands write
// the view settings, and the tree reads again (keeping the key focused) or
// repaints. True when the command ran.
bool KLExecuteProjectTreeCommand(TKLProjectTreeCommandHost &host, TqvKLTreeProjectsPopupmenuCommand command,
                                 const QString &guid_nr, const QString &data,
                                 const TKLProjectTreeCommandServices &services = KLProjectTreeCommandServices());

// A click on a menu item: the item's command with no key and its data.
bool KLProjectTreeMenuItemClick(TKLProjectTreeCommandHost &host, int command, const QString &string1,
                                const TKLProjectTreeCommandServices &services = KLProjectTreeCommandServices());
// A click on a toolbar button: its command with its String1 as the key.
bool KLProjectTreeToolbuttonClick(TKLProjectTreeCommandHost &host, int command, const QString &string1,
                                  const TKLProjectTreeCommandServices &services = KLProjectTreeCommandServices());

} // namespace kl
