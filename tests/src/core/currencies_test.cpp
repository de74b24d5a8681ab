// Currency symbols and codes by locale, formatting by locale, the
// same-currency checks, rounding to five cents and the currency list.
#include "currencies.h"

#include "kl_faultpoint.h"
#include "kl_formatsettings.h"
#include "kl_notifier.h"
#include "kl_testsupport.h"
#include "qvlocalize.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// Inputs and expected amounts both pass through this one conversion, so the tests compare Currency
// values with each other and not raw doubles.
Currency money(double v) { return CurrencyFromDouble(v); }

} // namespace

// Locale 0 answers like 1031, the euro default. An id that is unknown or negative gives two empty
// strings here, whereas FormatCurrencyLCID falls back to the default currency for an unknown
// locale such as 12345.
TEST(Currencies, SymbolsAndCodes)
{
    const struct {
        int lcid;
        const char *symbol;
        const char *code;
    } cases[] = {
        {0, "€", "EUR"},      {1031, "€", "EUR"},    {2055, "CHF", "CHF"}, {1036, "€", "EUR"},
        {1033, "$", "USD"},   {4105, "$", "CAD"},    {3081, "$", "AUD"},   {2057, "£", "GBP"},
        {2064, "CHF", "CHF"}, {99999, "", ""},       {-1, "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetCurrencySymbol(c.lcid), QString::fromUtf8(c.symbol)) << c.lcid;
        EXPECT_EQ(GetCurrencyIntlSymbol(c.lcid), QString::fromUtf8(c.code)) << c.lcid;
    }
}

// An exception raised while the locale is being read must not reach the caller: GetCurrencySymbol
// turns it into one error message for the notifier and returns an empty symbol.
TEST(Currencies, LocaleErrorsGoToTheErrorBox)
{
    auto notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    // The handler is told the name of each fault point that is passed and throws at this one only,
    // so the failure starts inside the locale lookup and nowhere else.
    const TKLFaultHandler previous = KLSetFaultHandler([](const char *point) {
        if (QLatin1StringView(point) == QLatin1StringView("GetLocaleInfoText"))
            throw EInvalidArgument(QStringLiteral("Gebietsschema nicht lesbar"));
    });
    const QString symbol = GetCurrencySymbol(1031);
    // The previous handler goes back before the checks, because a failing ASSERT leaves the test
    // at once and would otherwise keep the throwing handler installed for later tests.
    KLSetFaultHandler(previous);
    EXPECT_TRUE(symbol.isEmpty());
    // This has to be an ASSERT, since the next lines read element 0 of the list.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).type, TMsgDlgType::mtError);
    EXPECT_EQ(notifier->messages.at(0).text, u"Gebietsschema nicht lesbar");
}

// Amounts go to the nearest multiple of 0.05, and an exact half goes away from zero: 2.975 lies
// midway between 2.95 and 3.00 and becomes 3.00, while -1.025 becomes -1.05. Just below the half,
// 2.974 falls back to 2.95.
TEST(Currencies, RoundTo5Cents)
{
    const struct {
        double in;
        double out;
    } cases[] = {
        {2.975, 3.00}, {2.974, 2.95}, {1.03, 1.05}, {1.02, 1.00}, {1.025, 1.05}, {-1.025, -1.05}, {0, 0}, {-0.02, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundTo5Cents(money(c.in)), money(c.out)) << c.in;
    // At the top of the range the result must be an ERangeError and not a wrapped amount.
    EXPECT_THROW(RoundTo5Cents(std::numeric_limits<Currency>::max()), ERangeError);
}

// Currencies are told apart by more than their symbol: 1033 and 4105 both show "$", yet their
// codes are USD and CAD, so they differ. Different countries sharing the euro count as the same.
TEST(Currencies, SameCurrency)
{
    EXPECT_TRUE(IsSameCurrency(1031, 1036));    // both euro
    EXPECT_TRUE(IsSameCurrency(0, 3079));
    EXPECT_FALSE(IsSameCurrency(1033, 4105));   // US and Canadian dollars
    EXPECT_FALSE(IsSameCurrency(1033, 3081));
    EXPECT_FALSE(IsSameCurrency(1031, 2055));

    // CheckSameCurrency is called once per row and carries its result in first and same. In the
    // first case 2055 turns same to false, and the 1031 after it does not turn it back; first
    // stays at 1031 throughout.
    const struct {
        QList<int> rows;
        bool same;
        int first;
    } cases[] = {
        {{1031, 2055, 1031}, false, 1031},
        {{1031, 1036, 3079}, true, 1031},
        {{-1, 1033, 1033}, true, 1033},
        {{0, 1031}, true, 1031},   // 0 is below 1, so the next locale becomes the first
        {{1033, 4105}, false, 1033},
    };
    for (const auto &c : cases) {
        // Both variables are accumulators and need these start values for every list: -1 means no
        // locale has been taken yet, and same only ever has to be cleared.
        int first = -1;
        bool same = true;
        for (const int lcid : c.rows)
            CheckSameCurrency(lcid, first, same);
        EXPECT_EQ(same, c.same) << c.rows.size();
        EXPECT_EQ(first, c.first) << c.rows.size();
    }
}

// The digits argument sets the rounding as well as the width: 2.5 with 0 digits gives "3 €", and
// 1234567.891 with 2 digits gives "1.234.567,89 kr".
TEST(Currencies, FormatByLocale)
{
    const struct {
        int lcid;
        int digits;
        double value;
        const char *text;
    } cases[] = {
        {0, 2, 1234.5, "1.234,50 €"},
        {1031, 2, -1234.5, "-1.234,50 €"},
        {3079, 2, 1234.5, "1.234,50 €"},      // another euro country
        // other currencies keep the German figures and placement, their own symbol
        {1033, 2, 1234.5, "1.234,50 $"},
        {2055, 2, 1234.5, "1.234,50 CHF"},
        {2055, 2, -60, "-60,00 CHF"},
        {2057, 2, 180, "180,00 £"},
        {1053, 2, 1234567.891, "1.234.567,89 kr"},
        {1036, 2, 0.5, "0,50 €"},
        {1031, 0, 2.5, "3 €"},
        {12345, 2, 7, "7,00 €"},             // an unknown locale: the default currency
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatCurrencyLCID(c.lcid, c.digits, true, money(c.value)), QString::fromUtf8(c.text)) << c.lcid;
    EXPECT_EQ(FormatCurrencyLCIDShort(1031, true, money(7)), QString::fromUtf8("7,00 €"));
    // With the third argument false the amounts behind the sum were of mixed currencies, so a
    // fixed text replaces the figure whatever the locale and value are.
    EXPECT_EQ(FormatCurrencyLCID(1031, 2, false, money(1234.5)), QString::fromUtf8("Untersch.Währungen"));
    EXPECT_EQ(FormatCurrencyLCIDShort(2055, false, money(1)), QString::fromUtf8("Untersch.Währungen"));
}

// Two settings work together here: the format settings supply symbol and placement, and the
// override state decides whether that symbol replaces the locale's own. Placement follows the
// format settings in either state.
TEST(Currencies, FormatOverriddenByTheProgramIni)
{
    TFormatSettings fs = TFormatSettings::German();
    fs.CurrencyString = QStringLiteral("EUR");
    // Format 2 puts the symbol in front with a space, which is why 5 is expected as "EUR 5,00" and
    // not "5,00 EUR".
    fs.CurrencyFormat = 2;
    ScopedFormatSettings scoped(fs);
    // The override state is shared by the whole program, so it is saved here and put back before
    // the results are compared.
    const int saved = LocaleCurrencyOverrideState();
    SetLocaleCurrencyOverrideState(2);
    const QString overridden = FormatCurrencyLCID(0, 2, true, money(5));
    const QString euroLocale = FormatCurrencyLCID(3079, 2, true, money(5));
    const QString otherLocale = FormatCurrencyLCID(2055, 2, true, money(5));
    SetLocaleCurrencyOverrideState(0);
    const QString notOverridden = FormatCurrencyLCID(0, 2, true, money(5));
    SetLocaleCurrencyOverrideState(saved);
    EXPECT_EQ(overridden, u"EUR 5,00");
    // the INI's symbol is the default currency's, in whichever euro locale;
    // another currency keeps its symbol in the same regional settings
    EXPECT_EQ(euroLocale, u"EUR 5,00");
    EXPECT_EQ(otherLocale, u"CHF 5,00");
    // without the INI's symbol the locale's own, still placed as the settings place it
    EXPECT_EQ(notOverridden, QString::fromUtf8("€ 5,00"));
}

TEST(Currencies, CurrencyListWithoutFavourites)
{
    TCurrencySelector selector;
    QString text;
    // The call fills items and objects in parallel, a line and its locale id at the same index,
    // and writes the same lines into text.
    FillCurrencyList(&selector, 2055, false, text);
    ASSERT_FALSE(selector.items.isEmpty());
    // The euro countries are gathered into a single line that carries locale 1031, so no country
    // line may end in "(€)". Dollar countries are not gathered and keep one line each.
    EXPECT_EQ(selector.items.count(QString::fromUtf8("EURO - €")), 1);
    const qsizetype euro = selector.items.indexOf(QString::fromUtf8("EURO - €"));
    EXPECT_EQ(selector.objects.at(euro), 1031);
    for (const QString &line : selector.items)
        EXPECT_FALSE(line.endsWith(QString::fromUtf8("(€)"))) << line.toStdString();
    EXPECT_TRUE(selector.items.contains(QStringLiteral("Schweiz (CHF)")));
    EXPECT_TRUE(selector.items.contains(QStringLiteral("Vereinigte Staaten ($)")));
    EXPECT_TRUE(selector.items.contains(QStringLiteral("Kanada ($)")));
    // German order: the euro line at its sorted place, umlauts with their letter.
    EXPECT_LT(selector.items.indexOf(QStringLiteral("Dänemark (kr.)")), euro);
    EXPECT_GT(selector.items.indexOf(QStringLiteral("Färöer (kr)")), euro);
    // The row of 69 dashes divides favourites from the rest, so it must be absent when favourites
    // are off.
    EXPECT_FALSE(selector.items.contains(QString(69, u'-')));
    // No line twice.
    QStringList unique = selector.items;
    unique.removeDuplicates();
    EXPECT_EQ(unique.size(), selector.items.size());
    // The selected entry is the given locale's, the text holds the same lines.
    ASSERT_GE(selector.itemIndex, 0);
    EXPECT_EQ(selector.objects.at(selector.itemIndex), 2055);
    // Every line ends in a line break, the last one included, hence the extra one after the join.
    EXPECT_EQ(text, selector.items.join(u'\n') + u'\n');
}

TEST(Currencies, CurrencyListWithFavourites)
{
    QString text;
    // Without a selector the function still delivers the list through text.
    FillCurrencyList(nullptr, 0, true, text);
    QStringList lines = text.split(u'\n');
    // The text ends in a line break, so split leaves an empty last element that is no list line.
    lines.removeLast();
    const qsizetype separator = lines.indexOf(QString(69, u'-'));
    ASSERT_GE(separator, 0);
    EXPECT_LT(lines.indexOf(QString::fromUtf8("EURO - €")), separator);
    EXPECT_EQ(lines.at(0), QStringLiteral("Vereinigte Staaten ($)"));   // the last favourite moved ends first
    EXPECT_EQ(lines.at(1), QString::fromUtf8("EURO - €"));
    EXPECT_LT(lines.indexOf(QStringLiteral("Schweiz (CHF)")), separator);
    // A country that is no favourite stays below the separator.
    EXPECT_GT(lines.indexOf(QStringLiteral("Japan (￥)")), separator);
}
