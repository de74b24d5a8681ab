#pragma once
// The search field and the employee picker as kl-viewhost shows them: a small
// form against the database (see TDialogOpener for what it returns).

#include "viewhost_registry.h"

namespace kl::viewhost {

// The employee picker (preset with --key, else the first live user found by
// the typed search "Berger") and a plain search field with its placeholder.
QWidget *OpenPickerUserForm(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
