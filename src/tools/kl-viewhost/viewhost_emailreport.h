#pragma once
// The e-mail report dialog and the e-mail text editor as kl-viewhost opens them.

#include "viewhost_registry.h"

namespace kl::viewhost {

// "E-Mailreport senden" with a sample report attached (a contact key given
// by --key becomes the recipient); what OK would send is told, nothing is sent.
QWidget *OpenEmailReport(const TViewhostContext &context, QWidget *owner);

// "E-Mailtext bearbeiten" on a sample notification text; the text confirmed
// with "&Ok" is printed, "Abgebrochen" otherwise.
QWidget *OpenEmailTextEdit(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
