#pragma once
// The telephony's windows behind its hook slots: the dial dialog, the call
// dialog with its creation steps, the client note, the dial dialogs hearing
// the line, the closing of the telephony's message dialogs, and the contact
// dialog's dial buttons. The desktop start-up and the view host call the
// install function once.

#include "formctidialogbox.h"
#include "formctimakecall.h"
#include "formdebugctiviewer.h"

namespace kl {

// Fills every slot that is still empty.
void KLInstallTelephonyDialogs();

} // namespace kl
