#pragma once
// The employee picker.

namespace kl {

// Fills the user-picker slots of the pickers, the notifier and the desktop interaction.
void KLRegisterUserPicker();

} // namespace kl
