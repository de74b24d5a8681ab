#pragma once
// The print and output dialog "Drucken" as kl-viewhost opens it over a
// sample list report of 20 rows: in the remembered mode (printer on a fresh
// database) and, with a recipient, in the e-mail mode.

#include "viewhost_registry.h"

class QWidget;

namespace kl::viewhost {

// The dialog in printer mode.
QWidget *OpenPrintDialog(const TViewhostContext &context, QWidget *owner);
// The dialog called with the recipient "k.muster@example.de": mode e-mail.
QWidget *OpenPrintDialogEmail(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
