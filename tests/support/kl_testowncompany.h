#pragma once
// The own company of the invoice tests' settings: every field an e-invoice
// needs (Müller Software GmbH in Augsburg, with VAT id, IBAN and BIC).

#include "sysconfiguration.h"

namespace kl::test {

inline void KLSetTestOwnCompany(TSysConfiguration &sys)
{
    sys.company_name = QStringLiteral("Müller Software GmbH");
    sys.company_address1 = QStringLiteral("Hauptstraße 1");
    sys.company_zip = QStringLiteral("86150");
    sys.company_city = QStringLiteral("Augsburg");
    sys.company_country = QStringLiteral("Deutschland");
    sys.company_vatid = QStringLiteral("DE123456789");
    sys.company_iban = QStringLiteral("DE02120300000000202051");
    sys.company_bic = QStringLiteral("BYLADEM1001");
    sys.company_contactname = QStringLiteral("Anna Müller");
    sys.company_phone = QStringLiteral("0821 123456");
    sys.company_email = QStringLiteral("rechnung@mueller-software.de");
}

} // namespace kl::test
