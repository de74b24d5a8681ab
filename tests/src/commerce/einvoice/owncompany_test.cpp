// The own company of the settings: the fields the e-invoice's seller and the
// letters' sender take, and the one-line sender line above a window address.

#include "owncompany.h"

#include "sysconfiguration.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(OwnCompany, TheSettingsCompanyFieldsAreTheCompany)
{
    TSysConfiguration sys;
    sys.company_name = QStringLiteral("Vantrel GmbH");
    sys.company_address1 = QStringLiteral("Hafenstraße 3");
    sys.company_zip = QStringLiteral("20457");
    sys.company_city = QStringLiteral("Hamburg");
    sys.company_country = QStringLiteral("Deutschland");
    sys.company_vatid = QStringLiteral("DE123456789");
    sys.company_iban = QStringLiteral("DE02120300000000202051");
    sys.company_bic = QStringLiteral("BYLADEM1001");
    sys.company_contactname = QStringLiteral("Frau Kaya");
    sys.company_phone = QStringLiteral("040 123");
    sys.company_email = QStringLiteral("info@vantrel.de");
    const TEInvoiceCompany c = KLOwnCompany(sys);
    const QStringList got{c.name, c.address1, c.zip, c.city, c.country, c.vatid, c.iban, c.bic, c.contactname,
                          c.phone, c.email};
    const QStringList want{sys.company_name,    sys.company_address1, sys.company_zip,         sys.company_city,
                           sys.company_country, sys.company_vatid,    sys.company_iban,        sys.company_bic,
                           sys.company_contactname, sys.company_phone, sys.company_email};
    EXPECT_EQ(got, want);
}

TEST(OwnCompany, TheSenderLineIsOneLineOfTheFilledParts)
{
    const struct {
        const char *name, *street, *zip, *city;
        const char *line;
    } cases[] = {
        {"Vantrel GmbH", "Hafenstraße 3", "20457", "Hamburg", "Vantrel GmbH · Hafenstraße 3 · 20457 Hamburg"},
        {"Vantrel GmbH", "", "20457", "Hamburg", "Vantrel GmbH · 20457 Hamburg"},
        {"Vantrel GmbH", "Hafenstraße 3", "", "Hamburg", "Vantrel GmbH · Hafenstraße 3 · Hamburg"},
        {"Vantrel GmbH", "", "", "", "Vantrel GmbH"},
        // line breaks and runs of blanks typed into a field stay on the one line
        {"Vantrel\r\nGmbH", "Hafenstraße  3", "20457", "Hamburg", "Vantrel GmbH · Hafenstraße 3 · 20457 Hamburg"},
        // without a name there is no sender to name
        {"", "Hafenstraße 3", "20457", "Hamburg", ""},
    };
    for (const auto &c : cases) {
        TEInvoiceCompany company;
        company.name = QString::fromUtf8(c.name);
        company.address1 = QString::fromUtf8(c.street);
        company.zip = QString::fromUtf8(c.zip);
        company.city = QString::fromUtf8(c.city);
        EXPECT_EQ(KLOwnCompanySenderLine(company), QString::fromUtf8(c.line)) << c.name << " / " << c.street;
    }
}

} // namespace
} // namespace kl
