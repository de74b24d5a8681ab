#pragma once
// The e-mail report dialog as kl-viewhost opens it.

#include "viewhost_registry.h"

namespace kl::viewhost {

// "E-Mailreport senden" with a sample report attached (a contact key given
// by --key becomes the recipient); what OK would send is told, nothing is sent.
QWidget *OpenEmailReport(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
