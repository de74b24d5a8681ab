#pragma once
// Which employees a list of employees (or of their employments, accounts,
// absences and requests) shows the current user: one condition over the
// users table's alias, built from the list's visibility mode, the rights the
// user holds, the workgroup mode, his main workgroup and the list's workgroup
// filter. The current user enters as the macro ":kluser_nr", today as the
// bound ":visdate"; keys are GUID-tested (the workgroup filters write a key
// that is no GUID as NULL, which matches nothing).

#include "klincludes.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kl {

// A WHERE condition with the values of its ":name" parameters; an empty
// condition restricts nothing.
struct TKLSQLCondition {
    QString condition;
    QList<QPair<QString, QVariant>> params;
    bool operator==(const TKLSQLCondition &) const = default;
};

struct TKLUserVisibilityInput {
    TqvKLVisibilityMode mode = klvmAll;
    // The visibility rights the current user holds (the list's five rights).
    bool rightAll = false;
    bool rightWorkgroup = false;
    bool rightInChargeOfProject = false;       // lists without it: false
    bool rightWorkgroupLeaderUsers = false;
    bool rightSupervisor = false;
    // The leader rights handed to the workgroup condition (GUIDs; empty: none).
    QString workgroupLeaderUsersRight;
    QString workgroupLeaderProjectsRight;
    bool signedIn = true;
    bool workgroupModeActive = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    // The current user's main workgroup (single-workgroup mode).
    QString mainWorkgroup_nr;
    QString filterWorkgroup_nr;
    // The list is used for work time: the leader sees the members of his
    // workgroups instead of the users of their projects.
    bool worktimeUse = false;
    // The in-charge-of-project clause applies (the employee list only).
    bool withInChargeOfProjectClause = true;
    // The supervisor also sees the employees of his vacation requests.
    bool withVacationrequestSupervisor = false;
    // A list of vacation requests: the supervisor also sees the requests of
    // this alias that name him as their supervisor (empty: none).
    QString vacationrequestAlias;
    QDate today;
    QString userAlias = QStringLiteral("u");
};

// The condition; several parts are joined by " and ".
TKLSQLCondition KLUserVisibilityCondition(const TKLUserVisibilityInput &in);

// The most keys one IN list of KLKeyListCondition holds (Firebird refuses
// more than 1,500 values in one list).
inline constexpr int KLMaxKeysPerInList = 500;

// "<column> in (:<prefix>0, :<prefix>1, ...)" over the tokens of a key list
// that pass the GUID test (trimmed; others are skipped), each bound under its
// own name; more than KLMaxKeysPerInList keys give such IN lists of at most
// that many keys joined by " or " in brackets. "(1 = 0)" when no token is a
// key, so an empty or broken list shows nothing rather than everything. Every
// list of keys that reaches SQL as an IN list is built here.
TKLSQLCondition KLKeyListCondition(const QString &column, const QStringList &keys, const QString &paramPrefix);
// The same over a list joined by ";" (a master or selection value).
TKLSQLCondition KLKeyListCondition(const QString &column, const QString &keyList, const QString &paramPrefix);

} // namespace kl
