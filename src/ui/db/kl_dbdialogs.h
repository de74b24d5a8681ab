#pragma once
// Installs the desktop's database dialogs where the database layer asks for
// them: the patch progress window, the login a patch run offers, and the
// reconnect dialog after a lost connection.

namespace kl {

void KLInstallDesktopDatabaseDialogs();
// Puts the headless behaviour back (tests, shutdown).
void KLUninstallDesktopDatabaseDialogs();

} // namespace kl
