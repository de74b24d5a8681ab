#pragma once
// kl-viewhost stands in for the desktop's main window: it answers what the
// dialogs ask of the main window (MainWindowRequests) and places the forms on
// the screens of the display.

namespace kl::viewhost {

// Connects kl-viewhost's answers to the process-wide requests (at start).
void ConnectViewhostMainWindowRequests();

// The forms are placed, centred and clipped on the screens of the display
// (at start; before it, on a stand-in monitor of 1920×1080 pixels).
void InstallViewhostScreens();

} // namespace kl::viewhost
