#pragma once
// The nodes of the task list without a tree control: the rows of the list's
// statement become group, category and task nodes (records TTodoRec in the
// nodes' data), a task read again is moved or removed in place, and the sums
// of the group nodes and of the footer are computed over them. The nodes live
// in a TKLTodoNodeStore: the tree of the list is one, a plain node tree
// another, so everything here is tested without a window. Also the defaults
// a new task takes from the list, the caption of the selected node and the
// notice after a slow read.

#include "klitemchanged.h"
#include "tasksquery.h"
#include "tasktreetypes.h"
#include "treerecords_projects.h"
#include "virtualnode.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLADQuery;

// ---- one row of the statement

struct TKLTodoRow {
    QString todo_nr;
    TDateTime date_created = 0;
    QString text;                    // the subject
    QString creator_nr;
    QString user_nr;
    QString incharge_nr;
    int priority = 0;
    TDateTime ToBeDoneFrom = 0;
    TDateTime ToBeDoneTill = 0;
    QString project_nr;
    TDateTime lastchange = 0;        // UTC
    QString comment;
    QString todogroup_nr;
    QString todogroupname;
    int textformat = 0;
    int notecount = 0;
    int attachmentcount = 0;
    TDateTime donedate = 0;
    TDateTime readdate = 0;
    int minutesneeded = 0;
    int minutesestimated = 0;
    int todonumber = 0;
    int progress = 0;
    int taskstate = 0;
    QString taskstatecomment;
    QString dependsontodo_nr;
    QString todocategory_nr;
    qint64 client_color = 0;
    qint64 project_color = 0;
    QString client_nr;
    int clientid = 0;
    QString clientname;
    QString projectname;
    QString projectnumber;
    QString mainprojectname;
    QString mainprojectnumber;
    int icon = 0;
    QString myparent_project_nr;
    QString categoryname;
    qint64 categorycolor = 0;
    std::array<QString, 5> userdefined;
    // names read with the rows instead of from the user cache
    QString creatorname, username, inchargename;
    // which of the optional columns the statement had
    bool has_comment = false;
    bool has_todogroup_nr = false;
    bool has_creatorname = false, has_username = false, has_inchargename = false;
};

// Reads the current row of an open query into a row; the column positions
// are looked up once, by name in any case.
class TKLTodoRowReader {
public:
    explicit TKLTodoRowReader(TKLADQuery &query);
    ~TKLTodoRowReader();
    void read(TKLTodoRow &row) const;

private:
    struct Columns;
    TKLADQuery &m_query;
    std::unique_ptr<Columns> m_columns;
};

// Every row from the query's current one to its end; the progress is told
// the rows read after each row, false stops the read there.
std::vector<TKLTodoRow> KLReadTodoRows(TKLADQuery &query, const std::function<bool(int rowsRead)> &progress = {});

// ---- where the nodes live

// The nodes of one list below an invisible root. Every node carries its
// TTodoRec in `data`; its kind is the record's Nodetype.
class TKLTodoNodeStore {
public:
    virtual ~TKLTodoNodeStore() = default;
    virtual TVirtualNode *root() = 0;
    // Appends a node as the last child of the parent (nullptr: the last root
    // node); the record's `node` is set to it.
    virtual PVirtualNode add(PVirtualNode parent, TTodoRec rec) = 0;
    // Moves the node with its children to the end of the new parent's children (nullptr: the root).
    virtual void move(PVirtualNode node, PVirtualNode newParent) = 0;
    // Removes the node with everything below it.
    virtual void remove(PVirtualNode node) = 0;
    // Gives the node a check box in the state, or none.
    virtual void setCheck(PVirtualNode node, bool checkBox, bool checked) = 0;
    // Lets the node's texts take several lines.
    virtual void setMultiLine(PVirtualNode node) { Q_UNUSED(node); }
};

// A store of its own: nodes held in a plain tree.
class TKLTodoNodeTree : public TKLTodoNodeStore {
public:
    TVirtualNode *root() override { return &m_root; }
    PVirtualNode add(PVirtualNode parent, TTodoRec rec) override;
    void move(PVirtualNode node, PVirtualNode newParent) override;
    void remove(PVirtualNode node) override;
    void setCheck(PVirtualNode node, bool checkBox, bool checked) override;
    void clear() { m_root.children.clear(); }

private:
    TVirtualNode m_root;
};

// The record of a node (nullptr for none or a node without one).
TTodoRec *KLTodoRec(PVirtualNode node);
const TTodoRec *KLTodoRec(const TVirtualNode *node);
// The node's parent, nullptr for a root node.
PVirtualNode KLTodoNodeParent(const TVirtualNode *root, const TVirtualNode *node);
// The first node of the kind in tree order, the task node of the key.
PVirtualNode KLTodoFindByNodeType(TVirtualNode *root, TKLTodoNodeType type);
PVirtualNode KLTodoFindByNr(TVirtualNode *root, const QString &todo_nr);
// The nodes with a task key.
int KLTodoCount(const TVirtualNode *root);
// Removes the parents of a node that no longer hold any child (from the
// node's former parent upwards; the root stays).
void KLTodoDeleteEmptyParents(TKLTodoNodeStore &store, PVirtualNode parent);

// ---- what the nodes depend on

struct TKLTodoNodeEnv {
    QString userNr;                      // the signed-in user
    // display name of a user key (the user cache)
    std::function<QString(const QString &userNr)> userName;
    QStringList userfieldCaptions;       // of the tasks' user fields
    // the signed-in user's running time entry (empty: none runs)
    QString runningTodo_nr;
    TDateTime runningStart = 0;
    int runningPauseMinutes = 0;
    TDateTime now = 0;                   // from the clock
    // the tree
    bool checkboxSupport = false;        // klopCheckboxSupport
    bool readOnly = false;               // GetReadOnly: no check boxes
    bool multiLine = false;              // subject or text visible and kloeMultiLine
};

// The environment of the signed-in user: the user cache, the captions, the
// running entry and the clock.
TKLTodoNodeEnv KLCurrentTodoNodeEnv();

// ---- groups

// The group key of a row under the grouping, as the nodes compare it from
// row to row (empty: no group; for the person and object groupings an empty
// key is the none key).
QString KLTodoGroupKey(const TKLTodoRow &row, const TKLTodoFilter &filter, const TKLTodoNodeEnv &env);
// The record of the group node a row with that key opens (Nodetype
// nttdTodo when the grouping makes no group node).
TTodoRec KLTodoGroupRec(const TKLTodoRow &row, const QString &key, const TKLTodoFilter &filter,
                        const TKLTodoNodeEnv &env);
// The caption of a worker and of a group of the task pool.
QString KLTodoPoolUsername();        // "< Aufgabenpool >"
QString KLTodoPoolGroupCaption();    // "Allgemeiner Aufgabenpool"

// The task node's record of a row.
TTodoRec KLTodoTaskRec(const TKLTodoRow &row, const TKLTodoFilter &filter, const TKLTodoNodeEnv &env);

// ---- building

// Builds the nodes of the rows of one read, or of one task read again. The
// grouping state (current group and category and their nodes, the main
// project group sub-projects nest below) is kept from one row to the next
// and relies on the rows coming in the order of KLTodoSQLSortOrder.
class TKLTodoNodeBuilder {
public:
    TKLTodoNodeBuilder(TKLTodoNodeStore &store, const TKLTodoFilter &filter, const TKLTodoNodeEnv &env);

    // The nodes of one row; the task node. With singleItem the task's node
    // and its group are looked up in the tree first, and an existing node is
    // moved where the row now belongs.
    PVirtualNode AddItem(const TKLTodoRow &row, bool singleItem = false);
    // A task read again: its row, or none when it no longer passes the
    // filters or is gone (then its node is removed with the groups left
    // empty). The task node, nullptr when removed.
    PVirtualNode AddTodoRow(const QString &todo_nr, const TKLTodoRow *row);

private:
    void findGroupOf(const TKLTodoRow &row);
    PVirtualNode openGroup(const TKLTodoRow &row, const QString &key);

    TKLTodoNodeStore &m_store;
    const TKLTodoFilter &m_filter;
    const TKLTodoNodeEnv &m_env;
    QString m_groupKey;
    QString m_categoryName;
    PVirtualNode m_groupNode = nullptr;
    PVirtualNode m_categoryNode = nullptr;
    PVirtualNode m_parentRoot = nullptr;
};

// ---- sums

struct TKLTodoSums {
    bool neededColumn = false;           // the columns "Benötigt" and "Geschätzt" exist
    bool estimatedColumn = false;
    bool neededVisible = false;
    bool estimatedVisible = false;
};
struct TKLTodoTotals {
    int minutesNeeded = 0;
    int minutesEstimated = 0;
    bool footer = false;                 // a footer node is there
};
// Adds, keeps or removes the footer and recomputes the sums of the footer,
// group and category nodes over all tasks (also without footer the groups
// get their sums; the totals are then 0).
TKLTodoTotals KLRecalcTodoGroupSums(TKLTodoNodeStore &store, const TKLTodoSums &columns);

// ---- a new task

struct TKLTodoNewTask {
    QString client_nr;
    QString project_nr;
    QString user_nr;
    QString todocategory_nr;
    TKLPriority priority = klpriNormal;
    QString todogroup_nr;
};
struct TKLTodoAddEnv {
    // the project selected in the project manager, and whether the list takes it
    QString selectedProject_nr;
    QString selectedProjectClient_nr;
    bool useSelectedProject = false;
    QString defaultCategory_nr;          // the user's default task category
};
// The defaults a new task takes from the filters and the focused node
// (nullptr: none) and its parent (nullptr: the root).
TKLTodoNewTask KLTodoDefaultsBeforeAdd(const TKLTodoFilter &filter, const TTodoRec *focused,
                                       const TTodoRec *focusedParent, const TKLTodoAddEnv &env);

// ---- the selection

// The caption of the node as the selection names it: a task "[n] subject
// (project)", a user, creator or responsible person, a project, a client;
// empty for other kinds.
QString KLTodoObjecttext(const TTodoRec &rec);

// ---- the item-changed broadcast

enum class TKLTodoChangeAction : quint8 {
    Nothing, Reread, Goto, DeleteTask, DeleteProjectTasks, DisplayStatus, UpdateUserdefs, RefreshTask
};
struct TKLTodoChangeReaction {
    TKLTodoChangeAction action = TKLTodoChangeAction::Nothing;
    bool reSort = false;
    bool selectItem = false;
    bool clearSelection = false;
};
// The list's answer to a broadcast: nothing unless it is initialised and
// visible, the change is not handled yet and the key is not the none key.
TKLTodoChangeReaction KLTodoItemChangedReaction(TKLItemType itemtype, TKLItemChangedState itemstate,
                                                const QString &guid_nr, bool initialized, bool visible);

// ---- the notice after a slow read

struct TKLTodoSlowRead {
    qint64 seconds = 0;
    bool treeVisible = false;
    bool dateFilterSet = false;          // FilterDateFrom or FilterDateTill set
    TqvKLTreeTodoFilterState state = klfstdAll;
    TqvKLVisibilityMode visibility = klvmAll;
    int recordLimit = 0;
    bool singleUser = false;
    bool searching = false;
    int taskCount = 0;
    int doneCount = 0;
};
// The text of the information "Leistungsprüfung" (empty: no notice).
QString KLTodoSlowReadNotice(const TKLTodoSlowRead &read);
QString KLTodoSlowReadNoticeTitle();
QString KLTodoSlowReadNoticeKey();

} // namespace kl
