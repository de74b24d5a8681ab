#pragma once
// Puts the open main windows back to their default places and sizes (after
// a reset of the user's settings). A window is known by its class name (the
// C++ class without namespace, else its object name); the last open window of
// a class counts.

class QRect;
class QSize;
class QWidget;

namespace kl {

// Lays out the open top-level windows on the primary screen's work area.
void KLResetDesktopMainWindowsLayout();
// Makes KLResetMainWindowsLayout use KLResetDesktopMainWindowsLayout.
void KLInstallMainWindowsLayoutReset();

} // namespace kl
