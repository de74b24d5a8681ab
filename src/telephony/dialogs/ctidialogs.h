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

// RestartCTI with its progress shown over the window: a note "Telefonie wird
// freigegeben ..." while an open line is freed and "Telefonie wird
// initialisiert ..." while the line is opened (when CTIInitShowsProgress),
// each headed by the program's title. True when a line exists afterwards.
bool KLRestartCTIShowingProgress(QWidget *window);

} // namespace kl
