#pragma once
// The desktop start-up call of the employee views: fills the picker slots and
// the employee-dialog hooks of the other views.

namespace kl {

void KLRegisterUserDialogs();

} // namespace kl
