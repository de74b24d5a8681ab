#pragma once
// The nodes of the project list without a tree control: the rows of the
// list's statement become group, client, project and assignment nodes
// (records TProjectRec in the nodes' data), and the sums of the client,
// group and main-project nodes and of the footer are computed over them.
// The nodes live in a TKLProjectNodeStore: the tree of the list is one, a
// plain node tree another, so everything here is tested without a window.

#include "projectsquery.h"
#include "projectsrow.h"
#include "projecttreetypes.h"
#include "treerecords_projects.h"
#include "virtualnode.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// ---- where the nodes live

// The nodes of one list below an invisible root. Every node carries its
// TProjectRec in `data`; its kind is the record's Nodetype.
class TKLProjectNodeStore {
public:
    virtual ~TKLProjectNodeStore() = default;
    virtual TVirtualNode *root() = 0;
    // Appends a node as the last child of the parent (nullptr: the last root
    // node); the record's `node` is set to it.
    virtual PVirtualNode add(PVirtualNode parent, TProjectRec rec) = 0;
    // Moves the node with its children to the end of the new parent's children.
    virtual void move(PVirtualNode node, PVirtualNode newParent) = 0;
    // Removes the node with everything below it.
    virtual void remove(PVirtualNode node) = 0;
    // Gives the node a check box in the state.
    virtual void setCheckBox(PVirtualNode node, TCheckState state) = 0;
};

// A store of its own: nodes held in a plain tree.
class TKLProjectNodeTree : public TKLProjectNodeStore {
public:
    TVirtualNode *root() override { return &m_root; }
    PVirtualNode add(PVirtualNode parent, TProjectRec rec) override;
    void move(PVirtualNode node, PVirtualNode newParent) override;
    void remove(PVirtualNode node) override;
    void setCheckBox(PVirtualNode node, TCheckState state) override;
    void clear() { m_root.children.clear(); }

private:
    TVirtualNode m_root;
};

// The record of a node (nullptr for none or a node without one).
TProjectRec *KLProjectRec(PVirtualNode node);
const TProjectRec *KLProjectRec(const TVirtualNode *node);
// Project, subproject or main project.
bool KLIsProjectLevel(TProjectNodeType type);
// The next node in tree order after the node (depth first), nullptr after the last.
PVirtualNode KLNextProjectNode(const TVirtualNode *root, const TVirtualNode *node);
// The node's parent, nullptr for a root node.
PVirtualNode KLProjectNodeParent(const TVirtualNode *root, const TVirtualNode *node);

// ---- what the nodes depend on

// A user as the nodes need it (from the user cache).
struct TKLProjectsUserFacts {
    bool exists = false;
    QString name;              // display name
    QString shortName;         // first name cut to its initial
    bool active = false;
    int billingunit = 0;
    qint64 price = 0;          // per billing unit, x 10,000
};

struct TKLProjectsNodeEnv {
    QString userNr;                      // the signed-in user
    bool singleUser = false;
    bool useProjectAssignments = false;
    bool pricesVisible = false;          // "Preise sichtbar"
    bool pricetablesActive = false;
    bool checkboxSupport = false;        // the tree's check boxes (klopCheckboxSupport)
    TqvKLCheckboxMode checkboxMode = klcbmNone;
    int userBillingUnit = 0;             // the signed-in user's
    qint64 userPrice = 0;
    // the signed-in user's running time entry (empty: none runs)
    QString runningProject_nr;
    TDateTime runningStart = 0;
    int runningPauseMinutes = 0;
    TDateTime now = 0;                   // from the clock
    TDateTime today = 0;
    QStringList userfieldCaptions;       // of the projects' user fields
    std::function<TKLProjectsUserFacts(const QString &userNr)> user;
    std::function<QString(const QString &workgroupNr)> workgroupName;
    // The price table in force for client, main project and project keys.
    std::function<QString(const QString &client, const QString &parent, const QString &project)> effectivePricetable;
    // The name of the table valid today (extended: with currency and discount).
    std::function<QString(const QString &pricetableNr, bool extended)> pricetableName;
    QString defaultPricetable_nr;        // the system's default price table
    std::function<QString(const QString &pricegroupNr)> pricegroupName;
    // Asked once per duplicate assignment found while reading (user name,
    // project caption); true: the assignments are cleaned up through cleanDuplicates.
    std::function<bool(const QString &username, const QString &projectcaption)> askCleanDuplicates;
    std::function<void()> cleanDuplicates;
};

// The environment of the signed-in user: caches, rights, settings and the clock.
TKLProjectsNodeEnv KLCurrentProjectsNodeEnv();

// What a read counts.
struct TKLProjectsReadCounts {
    int TotalProjectCount = 0;
    int TotalUserCount = 0;
    int TotalSubProjectCount = 0;
    int TotalParentProjectCount = 0;
    int TotalClientCount = 0;
    int TotalClientNoProjectsCount = 0;
    int ClosedProjectCount = 0;          // state 3, for the slow-read notice
    QStringList GUIDList;                // the project keys read
};

// ---- groups

// The group key of a row under the grouping (empty: no group), as the nodes
// compare it from row to row.
QString KLProjectsGroupKey(const TKLProjectRow &row, TqvKLTreeProjectsGroupBy groupBy, const TKLProjectsNodeEnv &env);
// The record of the group node that a row with that key opens.
TProjectRec KLProjectsGroupRec(const TKLProjectRow &row, TqvKLTreeProjectsGroupBy groupBy, const QString &key,
                               const TKLProjectsNodeEnv &env);
// The time used in percent of the estimate, rounded up to tens (the key of the time-used grouping).
int KLProjectsTimeUsedGroup(int minutesneeded, int minutesestimated);

// ---- building

// Builds the nodes of the rows of one read, or of one project read again.
// The row state (current group, client, main project and project, and their
// nodes) is kept from one row to the next.
class TKLProjectNodeBuilder {
public:
    TKLProjectNodeBuilder(TKLProjectNodeStore &store, const TKLProjectsFilter &filter, const TKLProjectsNodeEnv &env,
                          TKLProjectsReadCounts &counts);

    // The nodes of one row of a full read; the project node (nullptr when
    // the row was skipped).
    PVirtualNode AddItem(const TKLProjectRow &row);
    // The rows of one project read again (one per assignment) into the
    // existing nodes: its node is kept and moved when its place changed.
    // No rows: its node is removed with the client and group nodes left
    // without children. The project node (nullptr when removed).
    PVirtualNode AddProjectRows(const QString &project_nr, const std::vector<TKLProjectRow> &rows);

    // The nodes in tree order that a row of the key would be found by.
    PVirtualNode FindByNr(const QString &project_nr) const;
    PVirtualNode FindGroupNodeForRow(const TKLProjectRow &row) const;

private:
    PVirtualNode addItem(const TKLProjectRow &row, bool single);
    void addUserLevel(const TKLProjectRow &row, bool single);
    void fillProject(const TKLProjectRow &row, TProjectRec &rec) const;
    TProjectRec clientRec(const TKLProjectRow &row) const;
    PVirtualNode placeFor() const;
    void removeEmptyParents(PVirtualNode node);
    bool flat() const;

    TKLProjectNodeStore &m_store;
    const TKLProjectsFilter &m_filter;
    const TKLProjectsNodeEnv &m_env;
    TKLProjectsReadCounts &m_counts;
    // the row state
    QString m_groupKey;
    QString m_project;
    QString m_parent;
    QString m_client;
    PVirtualNode m_groupNode = nullptr;
    PVirtualNode m_clientNode = nullptr;
    PVirtualNode m_parentNode = nullptr;
    PVirtualNode m_projectNode = nullptr;
    bool m_parentFound = false;   // the row's project was placed below a main project
    QSet<QString> m_duplicatesAsked;
};

// A client read without projects (the clients-without-projects read).
struct TKLProjectsClientRow {
    QString client_nr;
    QString clientname;
    int clientid = 0;
    bool active = false;
    int securitylevel = 0;
    QString info;
    QString created_workgroup_nr;
    QString maincontact_nr;
    QString pricetable_id_nr;
    QString firstname_contact, lastname_contact, title_contact;
    int salutation_contact = 0;
    TKLNodeColor color = 0;
};
// The root node of such a client.
TProjectRec KLProjectsClientWithoutProjectsRec(const TKLProjectsClientRow &row, const TKLProjectsNodeEnv &env);
// The client of the current row of a query of clients (columns missing stay empty).
TKLProjectsClientRow KLProjectsClientRowOf(TKLADQuery &query);
// The statement of the clients without projects: live, active clients by
// name, with their main contact when the contact column is visible and the
// user may see contacts; a user who sees clients without assigned projects
// does not get the clients that have a live assignment (of his own, unless
// the projects of all users are shown) on servers that allow the condition;
// any other user gets the clients he created.
struct TKLProjectsClientsSession {
    bool seesClientsWithoutProjects = false;   // {31A98B88-D103-412C-AEFE-CF38DC60BE07}
    // the workgroup condition on clients for the user and the master workgroup (empty: none)
    QString workgroupCondition;
};
TKLProjectsStatement KLBuildClientsWithoutProjectsSQL(const TKLProjectsFilter &filter, const TKLProjectsSession &session,
                                                      const TKLProjectsClientsSession &clients);
TKLProjectsClientsSession KLCurrentProjectsClientsSession(const TKLProjectsFilter &filter);
// The statement of one client read again (bound key).
QString KLProjectsClientEntrySQL(const QString &client_nr, bool activeOnly, TKLBoundValues &params);
// A client node's fields read again: name, number, active flag, security
// level, colour, description and price table.
void KLRefreshProjectsClientRec(TProjectRec &rec, const TKLProjectsClientRow &row, const TKLProjectsNodeEnv &env);
// The key a node of the tree carries: the project's, the client's, the
// assignment's or the group's.
QString KLProjectsNodeKey(const TProjectRec &rec);

// The footer node (appended as the last root node when the tree holds any
// node and the option is on).
TProjectRec KLProjectsFooterRec();

// ---- sums

// Recomputes the footer, the inherited price tables, the user estimates and
// the sums of client, group and main-project nodes over all nodes.
void KLRecalcProjectsFooterTotal(TVirtualNode *root, const TKLProjectsFilter &filter, const TKLProjectsNodeEnv &env);

// ---- the notice after a slow read

struct TKLProjectsSlowRead {
    qint64 seconds = 0;            // whole seconds since the read began
    bool treeVisible = false;
    bool filterSet = false;        // any filter of the list is set
    bool stateFilterEmpty = true;
    int recordLimit = 0;           // 0: every row
    TqvKLVisibilityMode visibility = klvmAll;
    bool singleUser = false;
    bool showUsers = false;        // klpoShowUsers
    TKLProjectsReadCounts counts;
};
// The text of the information "Leistungsprüfung" after a read of more than
// five seconds (empty: no notice).
QString KLProjectsSlowReadNotice(const TKLProjectsSlowRead &read);
QString KLProjectsSlowReadNoticeTitle();
QString KLProjectsSlowReadNoticeKey();
// What the read progress names: "Projektzuordnungen" for a visibility other
// than own, else "Projekte"; "Kunden" while clients without projects are read.
QString KLProjectsProgressObjectname(TqvKLVisibilityMode visibility, bool readingClients);

} // namespace kl
