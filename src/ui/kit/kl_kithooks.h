#pragma once
// What the kit adds to the desktop helpers below it.

namespace kl {

// Lets the helpers draw from the icon lists (the alerts' and the overview
// toolbar's pictures from the GUI icon list, the forms' icon from the common
// module's icoV60 while that module exists) and adds the form-styling rows of
// the kit's widgets: wizard headers take the form's font family and, in the
// flat looks with tag 0, hide their glyph; header panels take the form's
// colour; dialog side panels with tag 0 show in the classic look only; popup
// menus and combo boxes showing the modern button pictures take the GUI icon
// list of the user's look. (The desktop notifier's task-state dialog comes
// from the tree library: KLInstallDateInputDialogs.)
// Creating the icon modules calls it; calling it again changes nothing.
void KLInstallKitHooks();

} // namespace kl
