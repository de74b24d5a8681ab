// Countries of addresses: only officially assigned ISO 3166-1 alpha-2 codes
// in upper case count as codes, and a stored country becomes its code when
// it is a code in another letter case or a country's German or English name.

#include "countrycodes.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

TEST(CountryCodes, OnlyAssignedAlphaTwoCodesInUpperCase)
{
    const struct {
        const char *code;
        bool assigned;
    } cases[] = {
        {"CH", true}, {"LI", true}, {"DE", true}, {"AT", true}, {"AU", true}, {"AX", true}, {"BQ", true},
        {"SS", true}, {"ZW", true},
        // user-assigned, reserved or no code at all
        {"XK", false}, {"XX", false}, {"UK", false}, {"EU", false}, {"AA", false},
        // not two upper-case letters
        {"ch", false}, {"Ch", false}, {"C", false}, {"", false}, {"AUT", false}, {"CHE", false}, {" CH", false},
        {"C H", false}, {"12", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLIsIso3166Alpha2(QString::fromLatin1(c.code)), c.assigned) << c.code;
}

TEST(CountryCodes, AStoredCountryBecomesItsCode)
{
    const struct {
        QString stored;
        QString code;
    } cases[] = {
        {QStringLiteral("CH"), QStringLiteral("CH")},
        {QStringLiteral("ch"), QStringLiteral("CH")},
        {QStringLiteral(" li "), QStringLiteral("LI")},
        {QStringLiteral("Schweiz"), QStringLiteral("CH")},
        {QStringLiteral("SWITZERLAND"), QStringLiteral("CH")},
        {QStringLiteral("Deutschland"), QStringLiteral("DE")},
        {QStringLiteral("Österreich"), QStringLiteral("AT")},
        {QStringLiteral("Großbritannien"), QStringLiteral("GB")},
        {QStringLiteral("jp"), QStringLiteral("JP")},
        // nothing to recognise: as typed, for the caller to refuse
        {QStringLiteral("AUT"), QStringLiteral("AUT")},
        {QStringLiteral("xx"), QStringLiteral("xx")},
        {QStringLiteral(" Atlantis "), QStringLiteral("Atlantis")},
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLCountryCodeOf(c.stored), c.code) << c.stored.toStdString();
}

} // namespace
} // namespace kl::test
