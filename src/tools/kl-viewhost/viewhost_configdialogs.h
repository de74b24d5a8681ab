#pragma once
// The e-mail settings dialog (SMTP and MAPI) and the FTP settings dialog as
// kl-viewhost shows them, on sample settings that are not stored.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenConfigEmailSmtp(const TViewhostContext &context, QWidget *owner);
QWidget *OpenConfigEmailMapi(const TViewhostContext &context, QWidget *owner);
QWidget *OpenConfigFtp(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
