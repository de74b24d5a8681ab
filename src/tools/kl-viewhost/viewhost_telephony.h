#pragma once
// The telephony windows of kl-viewhost: "call", the call dialog for the
// connected call of the --telephony-script line (as its connect action opens
// it, or for the first connected call the script brings), and
// "telephony-logger", the logger over that line with the events of the
// script's t=0 lines.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenCallDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenTelephonyLogger(const TViewhostContext &context, QWidget *owner);
// The dial dialog "Anruf vornehmen" for the client of --key.
QWidget *OpenMakeCallDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
