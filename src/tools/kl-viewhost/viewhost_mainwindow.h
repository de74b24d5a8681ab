#pragma once
// kl-viewhost stands in for the desktop's main window: it answers what the
// dialogs ask of the main window (MainWindowRequests).

namespace kl::viewhost {

// Connects kl-viewhost's answers to the process-wide requests (at start).
void ConnectViewhostMainWindowRequests();

} // namespace kl::viewhost
