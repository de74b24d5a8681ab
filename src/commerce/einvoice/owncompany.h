#pragma once
// The own company as the system settings hold it: the seller of the
// e-invoices and the sender of every letter the documents print (invoices,
// quotes, order confirmations, payment reminders). Whoever needs the
// company's name, address, tax ids or bank reads them here.

#include "einvoicebuild.h"

#include <QString>

namespace kl {

class TSysConfiguration;

// The company fields of the settings.
TEInvoiceCompany KLOwnCompany(const TSysConfiguration &sys);
// The same from the process's settings; empty without them.
TEInvoiceCompany KLOwnCompany();

// The sender line above a window address: name, street, postcode and town
// in one line, "Vantrel GmbH · Hafenstraße 3 · 20457 Hamburg" (empty parts
// left out; empty without a name).
QString KLOwnCompanySenderLine(const TEInvoiceCompany &company);
// The same of the process's settings.
QString KLOwnCompanySenderLine();

} // namespace kl
