#pragma once
// "Nachtrag" and "Bearbeiten" of the time-entry lists: the after-the-fact
// entry and the edit dialog behind KLTimestampsActionDialogsHook, for every
// list that has no handlers of its own.

namespace kl {

// Fills KLTimestampsActionDialogsHook with the after-the-fact entry (preset
// from the list) and the edit dialog of the entry.
void KLRegisterTimestampsActionDialogs();

} // namespace kl
