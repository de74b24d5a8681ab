#pragma once
// The SELECT of the task list: the tasks of table todo with their project,
// main project, client, project type and category (in the template tree also
// their task package), narrowed by the filters and masters of a
// TKLTodoFilter and by what the signed-in user may see, ordered for the
// grouping first and the header's sort column second, since the nodes open a
// new group whenever the group key changes between rows.
//
// Every value that comes from the user reaches the server as a bound
// parameter: the search text (matched literally, quotes and wildcards
// included), every key (only the entries of a ";" list that pass the GUID
// test; the others are skipped), the dates and the security level. Numbers
// the statement itself parsed (a searched task number, priorities, states)
// are written into the text as the integers they are.

#include "dbparams.h"
#include "kladquery.h"
#include "tasktreetypes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// Who reads and what the installation offers.
struct TKLTodoSession {
    QString userNr;                  // the signed-in user
    bool builtInUser = false;        // one of the built-in users: no security-level conditions
    int securityLevel = 0;
    bool singleUser = false;
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    QString userWorkgroup_Nr;        // the user's main workgroup
    // rights
    bool taskPool = false;           // "Aufgaben im allgemeinen Aufgabenpool sehen"
    bool tasksOfOthers = false;      // other users' tasks may be shown
    bool workgroupVisibility = false; // the tree's right of the workgroup visibility
    bool projectLeadVisibility = false; // the tree's right of the project-lead visibility
    // The tree's two rights of a workgroup leader (users, projects): their
    // keys, and whether the user holds them.
    QString leaderUsersRight;
    QString leaderProjectsRight;
    bool leaderUsers = false;
    bool leaderProjects = false;
    // The built-in task state is in use (the state cache).
    std::function<bool(int state)> stateActive;
    // The workgroup conditions (GetWorkgroupFilterUsersProjects and
    // GetWorkgroupFilterUserProjects of the rights filters).
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr, const QString &userRight, const QString &projectRight)>
        usersProjectsCondition;
    std::function<QString(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                          const QString &workgroupNr)>
        userProjectsCondition;
    TDateTime now = 0;               // from the clock
    int databaseType = kldbtUnknown;
    int maxFilterProjects = 0;       // the program INI's limit of the project-key list (0: none)
};

// The session of the signed-in user on the main connection, now from the
// clock; the visibility rights are those of the tree (empty: not held).
TKLTodoSession KLCurrentTodoSession(const QString &workgroupRight = QString(),
                                    const QString &projectLeadRight = QString(),
                                    const QString &leaderUsersRight = QString(),
                                    const QString &leaderProjectsRight = QString());

struct TKLTodoStatement {
    QString sql;
    TKLBoundValues params;
};

// The condition of a state filter on the day of `now` (empty for klfstdAll),
// with its date bound as "td_state".
QString KLTodoFilterStateCondition(TqvKLTreeTodoFilterState state, TDateTime now, TKLBoundValues &params);

// The ORDER BY list for the grouping and the header's sort column.
QString KLTodoSQLSortOrder(const TKLTodoFilter &filter);

// The statement of the whole list, or with a task key of that one task
// (keeping every other condition; a key that is no GUID reads no row).
TKLTodoStatement KLBuildTodoSQL(const TKLTodoFilter &filter, const TKLTodoSession &session,
                                const QString &todo_nr = QString());
// The long text is read: the "Text" column is visible, or the preview hint
// shows it without a preview control.
bool KLTodoReadsComment(const TKLTodoFilter &filter);

// The search text is a task number alone: a positive whole number searched
// in the number only, outside the template tree; 0 otherwise.
int KLTodoSearchNumber(const QString &text);

} // namespace kl
