#pragma once
// The VAT rate an item takes when it is made from a catalog template or from
// another item (a project item, a quote or invoice line): a stored rate below
// 0 (-1, "Standard") stands for the system's default rate and becomes that
// rate; the built-in templates "Freie Leistung" (the none key), the billing
// period and the project flat-rate price always take the default rate. The
// project items, the quotes, the invoices and the catalog list all resolve
// through here, so one item is taken at one rate wherever it goes.

#include <QString>

namespace kl {

// The built-in catalog item of a billing period.
inline constexpr QStringView kKLBillingPeriodCatalogitemNr = u"{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";

// The system's default rate (`invoice_default_vat`; 0 without settings).
double KLSystemDefaultVat();
// The stored rate, or the default rate for one below 0.
double KLResolveVat(double stored, double defaultVat);
// The rate of an item made from the catalog template `catalogitem_nr`.
double KLCatalogTemplateVat(const QString &catalogitem_nr, double stored, double defaultVat);
// The built-in templates that always take the default rate.
bool KLCatalogTemplateTakesDefaultVat(const QString &catalogitem_nr);

} // namespace kl
