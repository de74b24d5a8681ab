#pragma once
// Workgroups and what belongs to them: projects (workgroupprojects, or the
// project's owner workgroup), users (workgroupusers, and the user's main
// workgroup) and project types (workgroupprojecttypes). Assignment rows are
// never deleted: removing sets "storniert", and assigning again re-activates the
// cancelled row instead of adding a second one.
//
// Every key passes the GUID test before it reaches a statement; a text that is
// no GUID key gives the empty or false result without any statement. No
// connection: the main connection. No error box; a failed statement counts as
// not done.

#include <QString>

namespace kl {

class TKLADConnection;

// Links the project with the workgroup as the workgroup mode asks: multi-
// workgroup mode keeps a workgroupprojects row (re-activated or inserted) and
// records the workgroup as the project's owner when it has none; single-
// workgroup mode sets the owner. False when a key is empty or not GUID text, when
// workgroups are not active, in other modes, or when the statement failed. With
// assignUsers every live member of the workgroup is assigned to the project
// (sendMessage passed on), whatever the result.
bool AssignProjectToWorkgroup(const QString &projectNr, const QString &workgroupNr, bool sendMessage = false,
                              bool assignUsers = false, TKLADConnection *adc = nullptr);

// Makes the user a member of the workgroup and returns the membership key
// (also in membershipNr when given); empty for an empty or bad key or when the
// membership could not be stored (then nothing of it is stored).
//
// Single-workgroup mode (workgroups module on, mode 2): the user's one
// membership row (in any workgroup, live or not) is re-used; when the user is
// a live member of another workgroup he is removed from it and from its
// projects, and the target becomes his main workgroup. Other modes: the
// membership of this workgroup is re-used or added, and the target becomes
// the main workgroup when the user has none, or when his main workgroup is the
// default workgroup and his only membership. With assignProjects the user is
// then assigned to every project of the workgroup (sendMessage passed on).
QString AssignUserToWorkgroup(const QString &userNr, const QString &workgroupNr, bool sendMessage = false,
                              bool assignProjects = false, TKLADConnection *adc = nullptr,
                              QString *membershipNr = nullptr);

// Cancels the user's membership (looked up when membershipNr is empty) and,
// with removeFromProjects and the workgroups module, with the wait cursor
// removes the user from the workgroup's projects (single-workgroup mode: the
// projects the workgroup owns; else its linked projects). True when the
// membership was cancelled (the statement ran); false for an empty key, when
// there is no membership, or when a statement failed (nothing is then changed).
bool RemoveUserFromWorkgroup(const QString &userNr, const QString &workgroupNr, bool removeFromProjects = false,
                             const QString &membershipNr = QString(), TKLADConnection *adc = nullptr);

// Links the project type with the workgroup (re-activated or inserted) and
// returns the link key (also in linkNr) when the statement ran; else empty.
QString AssignProjecttypeToWorkgroup(const QString &projecttypeNr, const QString &workgroupNr,
                                     TKLADConnection *adc = nullptr, QString *linkNr = nullptr);
// Cancels the link; true when the statement ran.
bool RemoveProjecttypeFromWorkgroup(const QString &linkNr, TKLADConnection *adc = nullptr);

} // namespace kl
