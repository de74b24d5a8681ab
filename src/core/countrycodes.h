#pragma once
// Countries of addresses in payment codes and e-invoices: the ISO 3166-1
// alpha-2 codes officially assigned (249, as the standard's maintenance
// agency lists them), and the code of a country as an address stores it.

#include <QString>

namespace kl {

// True for an officially assigned ISO 3166-1 alpha-2 code in upper case
// ("CH", "LI", "DE"); false for anything else ("ch", "XX", "AUT", "C", "").
bool KLIsIso3166Alpha2(const QString &code);

// The code of a country as an address holds it: an assigned code in any
// letter case ("ch" gives "CH"), or the German or English name of one of the
// countries the suite's customers bill to most ("Schweiz", "Deutschland",
// "Austria", ...; the letter case and surrounding blanks do not count).
// Anything else comes back trimmed as it is, for the caller to refuse.
QString KLCountryCodeOf(const QString &country);

} // namespace kl
