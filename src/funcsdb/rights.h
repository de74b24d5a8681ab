#pragma once
// The rights check of the current user: whether he holds a right (rights
// cache, single-user and administrator shortcuts, implied rights, module
// access), the tests for records of other users, the readable list of a
// user's rights, and filling the rights cache at log-in.

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

// The rights group whose members hold every right of the catalogue.
inline constexpr char16_t KLAllRightsUsergroupNr[] = u"{D57E371C-56A4-4EA4-8C6F-069A0C94F217}";
// "Mitarbeiter anonymisieren": never given by a shortcut, only by the rights cache.
inline constexpr char16_t KLRightAnonymizeUsers[] = u"{D78E991C-EF6E-441E-A0A7-6FA670AC7E1D}";

// True when the current user holds the right; a ";" list asks for any of its
// keys. False without the main connection or with an unloaded rights cache
// (apart from the single-user and administrator shortcuts). No database work.
bool KLHasRight(const QString &right);
// True as soon as KLHasRight is true for one key, tried from the first on;
// false for an empty list.
bool KLHasAnyRight(const QStringList &rights);

// Whether the current user may see records of other users (any of a fixed list
// of rights) in the day totals, employments, overtime accounts, absences,
// vacation accounts, times, tasks and history entries.
// Lists, prints and exports show anonymous names instead of employee names
// while the signed-in user holds "Mitarbeiter anonymisieren".
bool KLAnonymizeEmployees();
bool KLHasRightDaytotalsOfOthers();
bool KLHasRightEmploymentsOfOthers();
bool KLHasRightOvertimeaccountsOfOthers();
bool KLHasRightAbsencesOfOthers();
bool KLHasRightVacationaccountsOfOthers();
bool KLHasRightTimesOfOthers();
bool KLHasRightTasksOfOthers();
bool KLHasRightEntriesOfOthers();

// The user's rights (empty key: the current user) as text, one block per
// rights group; "< keine Rechte zugewiesen >" when there are none. With
// usergroupNr set only that group's grants. Empty without the main connection
// or for an invalid key. Database errors show the box and raise.
QString KLGetRightsText(const QString &userNr = QString(), bool header = false,
                        const QString &usergroupNr = QString());

// Sets whether the work-time module is available to the user with this key
// (module on, and a built-in system user or access mode 0 or 2). Does nothing
// for an empty or none key. Database errors show the box and raise.
void KLSetWorktimeAvailable(const QString &userNr);
// Sets both module accesses of the user with this key, as the log-in does:
// the work time as above, the project time when its module is on and his
// access mode is 0 or 1. Reads the module switches of the system settings
// as they are in memory. Does nothing for an empty or none key. Database
// errors show the box and raise.
void KLSetModuleAccess(const QString &userNr);

// Fills the rights cache with the rights of the user (empty key: the current
// user): the live grants of his live rights groups, or the whole catalogue for
// a member of the all-rights group. True when loaded; for an invalid key or
// without a connection the cache is emptied and left unloaded (grants nothing).
// Database errors empty the cache, show the box and raise.
bool KLReadUserRights(const QString &userNr = QString(), TKLADConnection *adc = nullptr);

} // namespace kl
