#pragma once
// The progress windows of the XML table export and import on the desktop.

namespace kl {

// From now on the export and import show their progress in a progress window
// (caption, icon, two lines, the bar and, for the import, the record counter)
// that the user can cancel. Desktop programs call it at start.
void KLInstallXMLProgressWindow();

} // namespace kl
