#pragma once
// The conditions that restrict the lists to what the current user may see when
// workgroups are in use: his workgroups, the workgroups he leads (or stands in
// for), his projects and his rights. The list views put the returned condition
// into their WHERE clause (KLDBAddWhereCondition); " 1=1 " means no
// restriction. The macros in the texts (":emptyguid", ":date", ":kluser_nr")
// are expanded when the list opens its query.
//
// Keys reach the texts only when they are GUID key texts (KLIsGuidKeyText);
// any other key is written as NULL, which matches no row, so a broken key
// narrows a list instead of widening it. Table aliases and column names must be
// plain SQL names (letters, digits, "_"); anything else raises kl::EInvalidArgument.

#include "klincludes.h"

#include <QString>

namespace kl {

// Rights of the time lists and of the leaders (keys of the rights catalogue).
inline constexpr char16_t KLRightAllTimes[] = u"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}";
inline constexpr char16_t KLRightWorkgroupTimes[] = u"{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}";
inline constexpr char16_t KLRightProjectLeaderTimes[] = u"{530BA599-4406-4B51-9CBB-F9B3BEAEC79E}";
inline constexpr char16_t KLRightLeaderEmployeeTimes[] = u"{67EC9708-9AFC-4851-B348-FE2F0A55D85F}";
inline constexpr char16_t KLRightLeaderProjectTimes[] = u"{A923689F-87B6-4985-B0B4-4E4AA9055239}";
inline constexpr char16_t KLRightLeaderEmployeeProjects[] = u"{3C702241-D40E-49C0-808C-06E535AC7110}";
inline constexpr char16_t KLRightLeaderProjectEmployees[] = u"{B3F945EF-B288-410B-97D6-41E850E7185B}";
inline constexpr char16_t KLRightViewPricetables[] = u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}";
// The former none key of project types, still kept out of the type lists.
inline constexpr char16_t KLFormerProjecttypeNoneNr[] = u"{2326E200-89A4-4046-BDBB-B2043CA04E45}";

// The condition that restricts nothing.
inline constexpr char16_t KLNoRestriction[] = u" 1=1 ";

// ---- module tests

// System settings exist, the price-tables module is on and the current user
// may view price tables.
bool IsPricetablesActive();
// The key of the live default workgroup (first row), or empty; empty without
// the main connection. Database errors show the box and raise.
QString GetDefaultWorkgroupNr();

// ---- sub-selects listing workgroup keys (an empty user: the current user)

// The workgroups the user leads, or stands in for on the current date (the
// deputy acts and the date lies in his period, an open end counting as unlimited).
QString GetWorkgroupsInChargeSQL(const QString &userNr = QString());
// The workgroups of the projects the user leads.
QString GetWorkgroupsOfLedProjectsSQL(const QString &userNr = QString());
// The workgroups of the projects the user is assigned to.
QString GetWorkgroupsOfAssignedProjectsSQL(const QString &userNr = QString());

// ---- conditions
// An empty workgroup means all workgroups. An empty user is the current user.
// For the leader conditions the user is accepted but the led workgroups are
// always those of the current user.

// Rows of users assigned to projects in the led workgroups (user alias) or rows
// of projects of the led workgroups that have assigned users (project alias);
// both aliases: either. Empty text when neither alias is given.
QString GetWorkgroupFilterUserProjects(const QString &userAlias, const QString &projectAlias,
                                       const QString &userNr = QString(), const QString &workgroupNr = QString());
// The same for any column of userprojects, each half only with its leader
// right (leader employee projects, leader project employees); empty text when
// the user holds neither.
QString GetWorkgroupFilterLeaderByRights(const QString &alias, const QString &column,
                                         const QString &userNr = QString(), const QString &workgroupNr = QString());
// Users assigned to projects within, or of projects of, the led workgroups (no
// administrator exception).
QString GetWorkgroupFilterLeaderUsers(const QString &alias, const QString &userNr = QString(),
                                      const QString &workgroupNr = QString());
// Clients of those assignments.
QString GetWorkgroupFilterLeaderClients(const QString &alias, const QString &userNr = QString(),
                                        const QString &workgroupNr = QString());
// Members of the led workgroups; in single-workgroup mode only through their
// main workgroup (no administrator exception).
QString GetWorkgroupFilterMainWorkgroupUsers(const QString &alias, const QString &userNr = QString(),
                                             const QString &workgroupNr = QString());
// Multi-workgroup mode: the row's user shares a workgroup with the user;
// otherwise: the row's user is an active user of the current user's main workgroup.
QString GetWorkgroupFilterUsersExists(const QString &alias, const QString &userNr = QString(),
                                      const QString &workgroupNr = QString());
// The row's user is a member of the workgroup (any workgroup when none is
// given); " 1=1 " for the all-zero key.
QString GetWorkgroupFilterWorkgroupUsers(const QString &alias, const QString &workgroupNr = QString());
// The row's project belongs to a workgroup of the user.
QString GetWorkgroupFilterProjects(const QString &alias, const QString &userNr = QString(),
                                   const QString &workgroupNr = QString());
// The row's client has a project of a workgroup of the user, or was created in
// one of his workgroups (his main workgroup in single-workgroup mode). The
// creation part names the clients table "c".
QString GetWorkgroupFilterClients(const QString &alias, const QString &userNr = QString(),
                                  const QString &workgroupNr = QString());
// Users and projects of the user's workgroups, widened by the leader condition
// for the leader rights the user holds (userRight for the user half,
// projectRight for the project half).
QString GetWorkgroupFilterUsersProjects(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                        const QString &workgroupNr, const QString &userRight,
                                        const QString &projectRight);

// The users of the workgroup (all-zero key or empty: of every workgroup; in
// single-workgroup mode: the active users of the current user's main
// workgroup), optionally only those with a live employment, joined by ";".
// Empty when workgroups are not active, without the main connection or for an
// invalid key (then nothing is queried). Database errors show the box and raise.
QString GetWorkgroupUserList(const QString &workgroupNr, bool onlyEmployed);

// The project-type list: the types enabled for the workgroup when project types
// are kept per workgroup, otherwise all active types.
QString GetProjecttypesSQL(const QString &workgroupNr);

// ---- time-entry lists

// The SQL of a time-entry list (entries "t", their projects by the project
// alias, the parent project "pp") narrowed to what the visibility mode and the
// rights of the current user allow; with a workgroup also to projects created
// in it. The ignore flag (entries of one invoice) skips the workgroup rules.
QString AddRightsFilterToSQL(const QString &sql, TqvKLVisibilityMode mode, const QString &userAlias,
                             const QString &projectAlias, const QString &workgroupNr, bool ignoreWorkgroups);

} // namespace kl
