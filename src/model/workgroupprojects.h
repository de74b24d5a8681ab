#pragma once
// Assignment of projects to workgroups. Assignment rows are never deleted:
// assigning again re-activates a cancelled row instead of adding a second one.

#include <QString>

namespace kl {

class TKLADConnection;

// Links the project with the workgroup as the workgroup mode asks: multi-
// workgroup mode keeps a workgroupprojects row (re-activated or inserted) and
// records the workgroup as the project's owner when it has none; single-
// workgroup mode sets the owner. False when a key is empty or not GUID text, when
// workgroups are not active, in other modes, or when the statement failed. With
// assignUsers every live member of the workgroup is assigned to the project
// (sendMessage passed on), whatever the result. No connection: the main connection.
bool AssignProjectToWorkgroup(const QString &projectNr, const QString &workgroupNr, bool sendMessage = false,
                              bool assignUsers = false, TKLADConnection *adc = nullptr);

} // namespace kl
