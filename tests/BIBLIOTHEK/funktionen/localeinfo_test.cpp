// Locale identifiers answered from our own table: country names in German,
// currency symbol and ISO code from the locale data of the tag.
#include "localeinfo.h"

#include "kl_exceptions.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace kl;

TEST(LocaleInfo, Texts)
{
    const struct {
        int lcid;
        int kind;
        const char *text;
    } cases[] = {
        {0, LOCALE_SCOUNTRY, "Deutschland"},        {0, LOCALE_SCURRENCY, "€"},
        {0, LOCALE_SINTLSYMBOL, "EUR"},             {0, LOCALE_SNAME, "de-DE"},
        {2055, LOCALE_SCOUNTRY, "Schweiz"},         {2055, LOCALE_SCURRENCY, "CHF"},
        {3079, LOCALE_SCOUNTRY, "Österreich"},      {1033, LOCALE_SCOUNTRY, "Vereinigte Staaten"},
        {1033, LOCALE_SINTLSYMBOL, "USD"},          {4105, LOCALE_SINTLSYMBOL, "CAD"},
        {2057, LOCALE_SCOUNTRY, "Vereinigtes Königreich"},
        {2064, LOCALE_SCURRENCY, "CHF"},   // Qt knows no symbol for it-CH: the code stands in
        {12345, LOCALE_SCOUNTRY, ""},               {-1, LOCALE_SCURRENCY, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetLocaleInfoText(c.lcid, c.kind), QString::fromUtf8(c.text)) << c.lcid << "/" << c.kind;
    EXPECT_THROW(GetLocaleInfoText(1031, 0x1001), EInvalidArgument);
}

TEST(LocaleInfo, EveryEntryIsComplete)
{
    QSet<int> ids;
    for (const TLocaleEntry &e : KnownLocales()) {
        EXPECT_FALSE(ids.contains(e.lcid)) << e.lcid;
        ids.insert(e.lcid);
        EXPECT_FALSE(e.country.isEmpty()) << e.lcid;
        EXPECT_EQ(e.currencyCode.size(), 3) << e.lcid;
        EXPECT_FALSE(e.currencySymbol.isEmpty()) << e.lcid;
    }
    EXPECT_EQ(KnownLocales().first().lcid, DefaultLocaleId);
    // 0 stands for the German default, an unknown locale has no entry.
    ASSERT_NE(FindLocale(0), nullptr);
    EXPECT_EQ(FindLocale(0), FindLocale(DefaultLocaleId));
    EXPECT_EQ(FindLocale(0)->currencySymbol, QString::fromUtf8("€"));
    EXPECT_EQ(FindLocale(12345), nullptr);
}
