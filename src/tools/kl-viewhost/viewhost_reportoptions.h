#pragma once
// The report options dialog and the user-defined fields panel as kl-viewhost
// opens them.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The options of a list report (title, two report switches, header block,
// date format, font size); the choices are told.
QWidget *OpenReportOptions(const TViewhostContext &context, QWidget *owner);
// The output options of an invoice print.
QWidget *OpenInvoiceReportOptions(const TViewhostContext &context, QWidget *owner);
// A small form with the user-defined fields of clients.
TViewhostView CreateUserdefinedFieldsView(const TViewhostContext &context);

} // namespace kl::viewhost
