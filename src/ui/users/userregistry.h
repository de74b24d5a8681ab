#pragma once
// The desktop start-up call of the employee views: fills the picker slots and
// the employee-dialog hooks of the other views.

namespace kl {

void KLRegisterUserDialogs();
// The department dialog's "Mitarbeiter": the employee list of the employees
// with a live employment in the department (administrator mark, active,
// personnel number, user name, first and last name; the built-in
// administrator left out), whose edit opens the employee dialog. Part of
// KLRegisterUserDialogs.
void KLInstallDepartmentMembersList();

} // namespace kl
