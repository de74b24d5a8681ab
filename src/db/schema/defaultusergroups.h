#pragma once
// The four rights groups of a new database ("Alle Rechte", "Management",
// "Mitarbeiter", "Systemverwalter") with their rights.

#include <QStringList>

namespace kl {

class TKLADConnection;

// The fixed key of each default group.
inline constexpr char16_t KLUserGroupAllRights[] = u"{D57E371C-56A4-4EA4-8C6F-069A0C94F217}";
inline constexpr char16_t KLUserGroupManagement[] = u"{6403CE33-CF20-4A8F-BFA3-E1850B157588}";
inline constexpr char16_t KLUserGroupStaff[] = u"{2EF2AAD0-0D90-4011-BC50-6E4FDDC95F6D}";
inline constexpr char16_t KLUserGroupSysAdmins[] = u"{FBD10946-9024-492B-95ED-F0149A9BE24D}";

// The rights lists of "Management" (235 entries, two keys twice), "Mitarbeiter"
// (54) and "Systemverwalter" (71), in granting order.
const QStringList &KLDefaultGroupRightsManagement();
const QStringList &KLDefaultGroupRightsStaff();
const QStringList &KLDefaultGroupRightsSysAdmins();
// The two live rights "Alle Rechte" does not receive.
const QStringList &KLDefaultGroupRightsAllExcluded();

// Writes the four groups that do not exist yet (by key or name) with their
// rights; "Alle Rechte" gets every live right of `rights` at that moment, so
// the rights catalogue must be written first. Stops after a failed group
// insert. Always true.
bool KLDBCreateDefaultUsergroups(TKLADConnection *adc);

} // namespace kl
