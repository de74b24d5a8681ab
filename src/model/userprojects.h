#pragma once
// Users assigned to projects (table userprojects). Assignments are never
// deleted: cancelling sets "storniert", and assigning again re-activates the
// cancelled row instead of adding a second one.
//
// Every key passes the GUID test before it reaches a statement; a text that is
// no GUID key gives the empty or false result without any statement. The
// procedures take a connection (none: the main connection) and show no error
// box; a failed statement counts as not done.

#include <QString>

namespace kl {

class TKLADConnection;

// The price group of the user on the project: with a set project and the
// system setting UseProjectAssignments the group of the user's live
// assignment; when that is empty or the none key, the user's own group; when
// that is still empty text (no row, or a null column), the default price
// group "Standard". Empty for an empty user key or a key that is no GUID key.
QString GetPricegroupOfUserProject(const QString &userNr, const QString &projectNr, TKLADConnection *adc = nullptr);

// Assigns the user to the project and returns the assignment key (also in
// assignmentNr when given); empty when the user or project is empty, a key is
// no GUID key, the price-group picker was cancelled or the insert failed.
// With askPricegroup and the price-table module the price-group picker asks
// ("Preisgruppe wählen: <user name>", title "Preisgruppe"), preselecting the
// given group or else GetPricegroupOfUserProject; `owner` is its owner form
// (none in headless code). No group: the none key. An existing assignment is
// re-used: a cancelled one comes back with the price group, a live one keeps
// its group. With sendMessage the user gets internal message 14 about the project.
QString AssignUserToProject(void *owner, const QString &projectNr, const QString &userNr, bool sendMessage = false,
                            bool askPricegroup = false, const QString &pricegroupNr = QString(),
                            TKLADConnection *adc = nullptr, QString *assignmentNr = nullptr);

// Cancels the live assignment; true when the statement ran (also when the
// assignment was cancelled already or does not exist).
bool CancelUserProject(const QString &userprojectNr, TKLADConnection *adc = nullptr);

// Cancels every live assignment of the user to the project on the same
// connection; the outcome of the last one, false when there was none.
bool RemoveUserFromProject(const QString &projectNr, const QString &userNr, TKLADConnection *adc = nullptr);

// Removes the user from every project of the main project he is assigned to
// (the main project itself included); true when all were cancelled, also when
// there was none.
bool RemoveUserFromSubprojects(const QString &mainProjectNr, const QString &userNr, TKLADConnection *adc = nullptr);

// Assigns the users of every live assignment of the source project to the
// target project with the assignment's price group, without asking and with
// message 14; true when every assignment was made.
bool CopyProjectUsers(TKLADConnection *adc, const QString &targetProjectNr, const QString &sourceProjectNr);

// The number of live assignments of the project (main connection); 0 for an
// empty key or one that is no GUID key.
int CountProjectUsers(const QString &projectNr);

// Whether the user has a live assignment to the project; false for an empty
// key or one that is no GUID key (no statement then).
bool IsUserAssignedToProject(const QString &projectNr, const QString &userNr, TKLADConnection *adc = nullptr);

} // namespace kl
