#pragma once
// The workgroup dialog without widgets: who may open and change a workgroup,
// the values of a new one, the save with its default mark, and the small
// texts and lookups of the members page.

#include "klentities.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

namespace kl {

inline constexpr QLatin1StringView kWorkgroupEditRightCreate{"{1778839B-04CF-4CD6-B60D-4472D30A922A}"}; // "Arbeitsgruppe anlegen"
inline constexpr QLatin1StringView kWorkgroupEditRightEdit{"{A3357743-FB09-4C23-9AE3-2BDCB95985C8}"}; // "Arbeitsgruppe bearbeiten"
inline constexpr QLatin1StringView kWorkgroupEditRightView{"{A88A99FD-BA13-4564-8C94-32FA05838451}"}; // "Arbeitsgruppen anzeigen"

// The current user holds one of the three workgroup rights (create, edit, view).
bool WorkgroupEditMayOpen();

// Empties the object and gives it the values of a new workgroup: the key
// (a new GUID when empty), the current user as creator, and the default mark
// exactly when no live workgroup is the default yet.
void WorkgroupEditPrepareNew(TKLObjectWorkgroupDB &workgroup, const QString &workgroup_nr = QString());

// The object has never been saved (its lastchange is not set).
bool WorkgroupEditIsNew(const TKLObjectWorkgroupDB &workgroup);

// The current user may change the workgroup: a new one with "Arbeitsgruppe
// anlegen" or "Arbeitsgruppe bearbeiten"; a stored one with "Arbeitsgruppe
// bearbeiten" or as its stored person in charge.
bool WorkgroupEditMayChange(const TKLObjectWorkgroupDB &workgroup);

// Saves the object. A blank name tells the user ("Pflichteingabe") and saves
// nothing; so does a user who may not change the workgroup. When the object
// is marked default the mark leaves every other live workgroup in the same
// transaction as the object's write, so exactly one stays marked. On success
// the open lists hear of the workgroup and the object is re-read. The result
// of the write: true when saved.
bool WorkgroupEditSave(void *owner, TKLObjectWorkgroupDB &workgroup);

// Whether the dialog may leave its first page for the members or projects:
// a blank name tells the user ("Pflichteingabe") and refuses; a workgroup
// never saved asks whether to save it now, and the switch follows a
// successful save; no refuses.
bool WorkgroupEditMayChangePage(void *owner, TKLObjectWorkgroupDB &workgroup);

// The key of the employee's live membership of the workgroup, or empty.
QString WorkgroupEditMembershipNr(const QString &workgroup_nr, const QString &user_nr);

// The keys of the workgroup's members (live memberships), for the key filter
// of the member list; empty for a key that fails the GUID test.
QStringList WorkgroupEditMemberNrs(const QString &workgroup_nr);

// "Anzahl Mitarbeiter: 3 / Ausgewählt: 1"
QString WorkgroupEditUserCountText(int rows, int selected);

} // namespace kl
