#pragma once
// The links between the parts of the desktop, by area; KLInstallDesktop
// calls each once (kl_desktopinstall.cpp).

namespace kl {

// Projects, project items and the project dialog's pages.
void KLInstallDesktopProjectLinks();
// Time entries and their dialogs.
void KLInstallDesktopTimesLinks();
// Clients, invoices, quotes, reporting and the call log.
void KLInstallDesktopCommerceLinks();
// Tasks and their dialog.
void KLInstallDesktopTaskLinks();
// Employees and workgroups.
void KLInstallDesktopUserLinks();
// What the desktop hands to the platform: files, folders, addresses.
void KLInstallDesktopPlatformLinks();
// The answer to the broadcast that asks for an item's edit dialog.
void KLInstallDesktopItemEditOpener();

} // namespace kl
