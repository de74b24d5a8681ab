// The arithmetic of the price engine without a database: rounding of
// products, day rules (also across midnight), validity of versions, the
// descriptive texts and the cutting of a booking at rule boundaries.
#include "pricetables_testkit.h"

#include "currencies.h"
#include "kl_sysutils.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Builds small price tables in memory with the kit's version(), addRule() and addRate() and
// compares what the engine answers with values worked out by hand. The day rule and most split
// cases ask one table directly, while the version cases and the last split case go through the
// process-wide tables, so a ScopedProcessPricetables has to be created before them and outlive
// their use. Most dates lie around 30 June 2025, a Monday, so the weekday of a case can be counted
// from there. A validity bound of 0 is open, and a till time of 00:00 is stored in a rule as 1.0,
// the end of the day.
const QString kId = QStringLiteral("{0000000A-0000-4000-8000-000000000000}");
const QString kGroup = QStringLiteral("{0000000B-0000-4000-8000-000000000000}");

// Turns an amount in whole currency units into the scaled integer that the engine works with:
// money(80) is 800000, the same value that the table below writes out.
Currency money(double amount)
{
    return CurrencyFromDouble(amount);
}

TEST(PricetablesArithmetic, ProductsRoundToNearestTiesToEven)
{
    // Amounts are integers in ten-thousandths, so 1234567 stands for 123.4567. Times 1.5 it gives
    // 1851850.5, exactly between two integers, and the even one, 1851850, is expected. Rounding
    // halves upwards would give 1851851 and fail here.
    struct Case {
        Currency amount;
        long double factor;
        Currency expected;
    } cases[] = {
        {1234567, 1.5L, 1851850},    // 185.18505 -> 185.1850 (tie, even)
        {333331, 1.5L, 499996},      // 49.99965 -> 49.9996 (tie, even)
        {333333, 1.5L, 500000},      // 49.99995 -> 50.0000 (tie, even)
        {800000, 1.25L, 1000000},    // 80.00 x 1.25
        {800000, 1.0L, 800000},
        {-333331, 1.5L, -499996},
        {10, 0.45L, 4},              // 4.5 -> 4
        {10, 0.55L, 6},              // 5.5 -> 6
    };
    // The negative row shows that a tie goes to the even neighbour on both sides of zero:
    // -499996.5 becomes -499996, not -499997.
    for (const Case &c : cases)
        EXPECT_EQ(KLCurrencyTimes(c.amount, c.factor), c.expected) << c.amount << " x " << double(c.factor);
    // The discount: 80.00 x 1.5 less 10 % = 108.00; a discount of 0 or less changes nothing.
    EXPECT_EQ(KLCurrencyLessDiscount(KLCurrencyTimes(money(80), 1.5L), 10.0L), money(108));
    // With a negative discount the price stays at 80.00 and is not raised to 84.00, so this
    // function cannot be used to add a surcharge.
    EXPECT_EQ(KLCurrencyLessDiscount(money(80), 0.0L), money(80));
    EXPECT_EQ(KLCurrencyLessDiscount(money(80), -5.0L), money(80));
}

// The day rule covering a weekday and time, by a table of cases.
TEST(PricetablesDayRules, CoveringRuleAndFactorByWeekdayAndTime)
{
    // No bounds are given and both flags keep their default true, so nothing but the rules decides
    // the factor. T1 has x1 from 07:00 to 19:00 and x1.5 from 19:00 to 24:00 on Monday to Friday,
    // and x2 for the whole weekend.
    auto t = version(kId, kId, 0, 0);
    addT1Rules(*t);
    struct Case {
        TDateTime at;
        float factor;
    } cases[] = {
        {EncodeDateTime(2025, 6, 30, 6, 59, 0), 1.0f},     // Monday, before the first rule
        {EncodeDateTime(2025, 6, 30, 7, 0, 0), 1.0f},
        {EncodeDateTime(2025, 6, 30, 18, 59, 59), 1.0f},
        {EncodeDateTime(2025, 6, 30, 19, 0, 0), 1.5f},     // till time exclusive
        {EncodeDateTime(2025, 6, 30, 23, 59, 0), 1.5f},    // till 00:00 covers 23:59
        {EncodeDateTime(2025, 6, 28, 10, 0, 0), 2.0f},     // Saturday
        {EncodeDateTime(2025, 6, 29, 23, 59, 59), 2.0f},   // Sunday
        {EncodeDateTime(2025, 6, 28, 0, 0, 0), 2.0f},
    };
    // Exact comparison of floats is fine here, because the expected values are the same float
    // constants that were put into the rules and no arithmetic lies between.
    for (const Case &c : cases)
        EXPECT_EQ(t->FindDayFactor(c.at), c.factor) << DateTimeToStr(c.at).toStdString();
    // The factor 1.0 at 06:59 does not tell whether a rule applied, since the rule from 07:00 has
    // the factor 1.0 too. The null result settles it: no rule covers this time and 1.0 is the
    // default.
    EXPECT_EQ(t->FindDay(EncodeDateTime(2025, 6, 30, 6, 59, 0)), nullptr);
    t->dayfactorsactive = false;   // off: every factor 1.0, no rule
    // The same Saturday morning gave 2.0 above, so the change comes from the flag alone and not
    // from a gap in the rules.
    EXPECT_EQ(t->FindDay(EncodeDateTime(2025, 6, 28, 10, 0, 0)), nullptr);
    EXPECT_EQ(t->FindDayFactor(EncodeDateTime(2025, 6, 28, 10, 0, 0)), 1.0f);
}

TEST(PricetablesDayRules, RuleAcrossMidnightCoversBothEndsOfItsOwnWeekdays)
{
    // The three rules for Monday to Friday join without a gap, so on those days the default factor
    // is not reached and a wrong boundary shows up as the neighbour's factor.
    auto t = version(kId, kId, 0, 0);
    addRule(*t, 1, 5, "06:00", "18:00", 1.0f);
    addRule(*t, 1, 5, "18:00", "22:00", 1.25f);
    // The till time lies before the start, which makes the rule run across midnight. The weekday
    // tested is that of the time asked for, not that of the evening before: Monday 03:00 is
    // covered although Sunday is outside the rule, and Saturday 03:00 is not covered although
    // Friday night began inside it.
    addRule(*t, 1, 5, "22:00", "06:00", 1.5f);
    // Weekday 0 to 0 matches none of the days 1 to 7. The factor 3.0 occurs in no other rule, so
    // it would stand out if this one were applied by mistake.
    addRule(*t, 0, 0, "00:00", "00:00", 3.0f);   // holiday: never applied
    struct Case {
        TDateTime at;
        float factor;
    } cases[] = {
        {EncodeDateTime(2025, 6, 30, 3, 0, 0), 1.5f},     // Monday 03:00
        {EncodeDateTime(2025, 6, 30, 0, 0, 0), 1.5f},
        {EncodeDateTime(2025, 6, 30, 5, 59, 59), 1.5f},
        {EncodeDateTime(2025, 6, 30, 6, 0, 0), 1.0f},
        {EncodeDateTime(2025, 6, 30, 21, 59, 0), 1.25f},
        {EncodeDateTime(2025, 6, 30, 22, 0, 0), 1.5f},
        {EncodeDateTime(2025, 6, 27, 23, 0, 0), 1.5f},    // Friday 23:00
        {EncodeDateTime(2025, 6, 28, 3, 0, 0), 1.0f},     // Saturday 03:00: not a weekday of the rule
        {EncodeDateTime(2025, 6, 29, 12, 0, 0), 1.0f},    // Sunday: no rule, the holiday rule never covers
    };
    // The case at 05:59:59 and the one at 06:00:00 fix the same limit as for rules within one day:
    // the start belongs to a rule and the end does not.
    for (const Case &c : cases)
        EXPECT_EQ(t->FindDayFactor(c.at), c.factor) << DateTimeToStr(c.at).toStdString();

    // List order decides between rules that cover the same time.
    auto first = version(kId, kId, 0, 0);
    // At 02:00 both rules cover the time and the first one added gives 2.5. At 12:00 the first
    // does not apply, so the second gives 1.1. Sorting the rules by start time would swap the
    // first result.
    addRule(*first, 1, 7, "20:00", "04:00", 2.5f);
    addRule(*first, 1, 7, "00:00", "00:00", 1.1f);
    EXPECT_EQ(first->FindDayFactor(EncodeDateTime(2025, 6, 30, 2, 0, 0)), 2.5f);
    EXPECT_EQ(first->FindDayFactor(EncodeDateTime(2025, 6, 30, 12, 0, 0)), 1.1f);
}

TEST(PricetablesDayRules, NextRuleStartsAtOrAfterTheTime)
{
    // The last two arguments are the active flag and the day factor flag, so this version is
    // active with its factors switched off.
    auto t = version(kId, kId, 0, 0, true, false);   // the next rule ignores dayfactorsactive
    // Start and end are equal and neither is midnight, so the rule has no length. It would start
    // first after 07:00, at 08:00, and has to be passed over for the one at 09:00.
    addRule(*t, 1, 5, "08:00", "08:00", 9.0f);        // no time at all: never the next rule
    addRule(*t, 1, 5, "09:00", "12:00", 1.2f);
    addRule(*t, 1, 5, "22:00", "06:00", 1.5f);
    // The result points to a rule rather than giving a factor, and null means that no rule
    // follows. That is why the pointer is asserted before the factor is read.
    const TKLPricetableDay *next = t->FindNextDayFactor(EncodeDateTime(2025, 6, 30, 7, 0, 0));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->factor, 1.2f);
    // At 13:00 the start at 09:00 has passed, so the rule already over is skipped although its
    // weekday fits.
    next = t->FindNextDayFactor(EncodeDateTime(2025, 6, 30, 13, 0, 0));
    ASSERT_NE(next, nullptr);   // the rule across midnight starts at 22:00
    EXPECT_EQ(next->factor, 1.5f);
    // After 22:00 no start is left on Monday. The search ends with the day and does not go on to
    // Tuesday 09:00, so null does not mean that the table has no further rules.
    EXPECT_EQ(t->FindNextDayFactor(EncodeDateTime(2025, 6, 30, 22, 30, 0)), nullptr);
    EXPECT_EQ(t->FindNextDayFactor(EncodeDateTime(2025, 6, 28, 7, 0, 0)), nullptr);   // Saturday
}

TEST(PricetablesVersions, ValidityBoundsActiveFlagAndOrder)
{
    // Declared first, so it is destroyed after everything else in the test. The reference taken
    // from it below is valid only while the process-wide tables exist.
    ScopedProcessPricetables process;
    TKLPricetables &all = process.tables();
    const QString march = QStringLiteral("{0000000C-0000-4000-8000-000000000000}");
    // The version lists share the table key kId and differ in their own key, which is how the
    // results below tell which version was chosen.
    all.Pricetables.push_back(version(kId, march, EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31)));
    // The rate goes to the version just added, because back() is the last entry. It also keeps a
    // pointer to that version, so the version must not be freed before its rates.
    addRate(*all.Pricetables.back(), kGroup, money(10), 60);
    // Overlapping the first: read later, so never chosen in March.
    all.Pricetables.push_back(version(kId, QStringLiteral("{0000000D-0000-4000-8000-000000000000}"),
                                      EncodeDate(2025, 3, 15), EncodeDate(2025, 4, 30)));
    // Inactive, valid in May: its rates are found, the version is not.
    const QString may = QStringLiteral("{0000000E-0000-4000-8000-000000000000}");
    // The last argument switches the version off. It still gets a rate of its own, 30.00, which
    // differs from March's 10.00 so that the source of a found rate can be seen.
    all.Pricetables.push_back(version(kId, may, EncodeDate(2025, 5, 1), EncodeDate(2025, 5, 31), false));
    addRate(*all.Pricetables.back(), kGroup, money(30), 60);
    // Ends before it starts: never found.
    const QString broken = QStringLiteral("{0000000F-0000-4000-8000-000000000000}");
    all.Pricetables.push_back(version(broken, broken, EncodeDate(2025, 8, 1), EncodeDate(2025, 7, 1)));
    addRate(*all.Pricetables.back(), kGroup, money(40), 60);
    // Both bounds open: every date.
    const QString open = QStringLiteral("{00000010-0000-4000-8000-000000000000}");
    all.Pricetables.push_back(version(open, open, 0, 0));

    // Turns a missing version into a readable text, so that a null result can be compared like a
    // key and a failed comparison shows which version came back.
    auto nrOn = [&](const QString &id, TDateTime at) {
        const TKLPricetable *t = all.FindPricetableById(id, at);
        return t ? t->pricetable_nr : QStringLiteral("<none>");
    };
    // The same answers from the list as filled and from its index.
    for (bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "indexed" : "list");
        if (indexed)
            all.IndexPricetables();
        // The end date is stored as the start of 31 March, yet 23:59 on that day is still valid. A
        // plain comparison of the time with the stored bound would lose the whole last day.
        EXPECT_EQ(nrOn(kId, EncodeDateTime(2025, 3, 31, 23, 59, 0)), march);
        // 20 March lies in both versions, from 1 to 31 March and from 15 March to 30 April. The
        // order in the list decides, not the later start.
        EXPECT_EQ(nrOn(kId, EncodeDateTime(2025, 3, 20, 12, 0, 0)), march);
        // One day after the first version has ended, the overlapping one takes over.
        EXPECT_EQ(nrOn(kId, EncodeDate(2025, 4, 1)), QStringLiteral("{0000000D-0000-4000-8000-000000000000}"));
        EXPECT_EQ(nrOn(kId, EncodeDate(2025, 5, 10)), QStringLiteral("<none>"));
        EXPECT_EQ(nrOn(kId, EncodeDate(2025, 2, 28)), QStringLiteral("<none>"));
        EXPECT_EQ(nrOn(open, EncodeDate(1990, 1, 1)), open);
        EXPECT_EQ(nrOn(open, EncodeDate(2099, 12, 31)), open);
        // The three dates are the end, a day between and the start of the reversed range. They
        // would be found if the bounds were swapped or if just one of them were tested.
        for (TDateTime at : {EncodeDate(2025, 7, 1), EncodeDate(2025, 7, 15), EncodeDate(2025, 8, 1)}) {
            EXPECT_EQ(nrOn(broken, at), QStringLiteral("<none>"));
            EXPECT_EQ(all.FindPricegroupRateById(broken, kGroup, at), nullptr);
        }
        // Rate lookup passes over the active flag, unlike the version lookup for the same day
        // above, so a rate found is no proof of an active version.
        const TKLPricegroupRate *rate = all.FindPricegroupRateById(kId, kGroup, EncodeDate(2025, 5, 10));
        ASSERT_NE(rate, nullptr);
        EXPECT_EQ(rate->priceperunit, money(30));
        // The version of 15 March has no rate for the group, and no further version is tried.
        EXPECT_EQ(all.FindPricegroupRateById(kId, kGroup, EncodeDate(2025, 4, 2)), nullptr);
    }
    // A version added after the index is found as well.
    const QString later = QStringLiteral("{00000012-0000-4000-8000-000000000000}");
    // The index was built in the second pass of the loop, so this version is missing from it and
    // has to be found by another way than the index as it was built.
    all.Pricetables.push_back(version(later, later, 0, 0));
    EXPECT_EQ(nrOn(later, EncodeDate(2025, 1, 1)), later);

    // Unknown keys: nothing found, -1, "[unbekannt]", never an exception.
    const QString unknown = QStringLiteral("{00000099-0000-4000-8000-000000000000}");
    // The text starts with a value that no lookup returns, so a call that failed to write its
    // result would be noticed.
    QString name = QStringLiteral("x");
    EXPECT_EQ(GetPricetableCurrency(unknown), -1);
    EXPECT_EQ(GetPricetableCurrency(QStringLiteral("kein Schlüssel")), -1);
    GetPricetableName(unknown, false, name, EncodeDate(2025, 3, 3));
    EXPECT_EQ(name, QStringLiteral("[unbekannt]"));
    // An empty key is treated as no table at all and gives an empty name, while an unknown key
    // gives the placeholder.
    GetPricetableName(QString(), false, name, EncodeDate(2025, 3, 3));
    EXPECT_EQ(name, QString());
    // For price groups the flag decides between the placeholder and an empty name.
    // GetPricetableName above gives the placeholder even with false, so the flag cannot be read
    // the same way in both functions.
    GetPricegroupName(unknown, true, name);
    EXPECT_EQ(name, QStringLiteral("[unbekannt]"));
    GetPricegroupName(unknown, false, name);
    EXPECT_EQ(name, QString());
    // The value 7 marks the outputs as untouched. A caller has to look at the returned bool, since
    // after a failure unit and price still hold what they held before.
    int unit = 7;
    Currency price = 7;
    int lcid = 7;
    EXPECT_FALSE(GetPricegroupRateInfo(unknown, kGroup, unit, name, lcid, price, EncodeDate(2025, 3, 3)));
    EXPECT_EQ(unit, 7);   // nothing set
    EXPECT_EQ(price, 7);
    name = QStringLiteral("unverändert");
    // An unknown table leaves the text as it was, unlike the name functions, so a caller that
    // reuses a variable keeps its old content.
    GetPricetableDayInfo(unknown, name, EncodeDate(2025, 3, 3));
    EXPECT_EQ(name, QStringLiteral("unverändert"));
}

TEST(PricetablesTexts, DayRuleDescriptions)
{
    // The expected texts fix the form for each kind of range: two weekdays or a single one, a
    // start at 00:00 shortened to "bis", a whole day as 00:00:00-24:00:00, and the factor with two
    // decimals and a comma.
    struct Case {
        int from, to;
        const char *fromTime, *tillTime;
        double factor;
        const char *expected;
    } cases[] = {
        {6, 7, "00:00", "00:00", 2.0, "Sa.-So. / 00:00:00-24:00:00 / x2,00"},
        {1, 5, "00:00", "06:00", 1.5, "Mo.-Fr. / bis 06:00:00 / x1,50"},
        {0, 0, "00:00", "00:00", 2.0, "Feiertag / 00:00:00-24:00:00 / x2,00"},
        {1, 5, "18:00", "22:00", 1.25, "Mo.-Fr. / 18:00:00-22:00:00 / x1,25"},
        {1, 5, "22:00", "06:00", 1.5, "Mo.-Fr. / 22:00:00-06:00:00 / x1,50"},
        {1, 5, "19:00", "00:00", 1.5, "Mo.-Fr. / 19:00:00-24:00:00 / x1,50"},
        {3, 3, "08:30", "12:00", 0.8, "Mi. / 08:30:00-12:00:00 / x0,80"},
    };
    for (const Case &c : cases) {
        QString text;
        // The till time as stored (00:00) and as loaded (1.0) give the same text.
        for (bool loaded : {false, true}) {
            // The till time is passed before the start time, against the order of the weekdays.
            // Both have the same type, so the compiler would not notice if they were swapped.
            BuildDayExtendedInfo(c.from, c.to, text, c.factor, timeOfDay(c.tillTime, loaded), timeOfDay(c.fromTime));
            EXPECT_EQ(text, QString::fromUtf8(c.expected));
        }
    }
}

TEST(PricetablesTexts, ExtendedTableNames)
{
    // The end of validity stands before its start, in the order in which the function takes them.
    // Discounts that are whole numbers are written without decimals, 10 as -10%, and others with
    // two, 12.5 as -12,50%.
    struct Case {
        int lcid;
        const char *name;
        double discount;
        TDateTime to, from;
        const char *expected;
    } cases[] = {
        {0, "Standard", 10, 0, EncodeDate(2026, 1, 1), "Standard [€,ab 01.01.2026,-10%]"},
        {0, "Standard", 0, EncodeDate(2025, 12, 31), EncodeDate(2025, 1, 1), "Standard [€,01.01.2025-31.12.2025]"},
        {0, "B", 12.5, EncodeDate(2025, 12, 31), 0, "B [€,bis 31.12.2025,-12,50%]"},
        {0, "B", -5, 0, 0, "B [€,-5%]"},   // a surcharge keeps its own sign
        {0, "", 0, 0, 0, "€"},
    };
    // Without a name the currency sign stands alone and the brackets are left out, as the last
    // case shows.
    for (const Case &c : cases) {
        QString text;
        BuildPricetableNameExtended(c.lcid, QString::fromUtf8(c.name), text, c.discount, c.to, c.from);
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.name;
    }
}

struct Part {
    const char *from;
    const char *till;
    float factor;
};

// The parts of a booking as "dd.mm. hh:nn-dd.mm. hh:nn xF".
QStringList partsText(const TKLTimestampList &parts)
{
    // The number of a part, times_nr, is left out so that the texts compare times and factor
    // alone. Factors appear in the short form with a point, x1 or x1.25.
    QStringList out;
    for (const TKLTimestamp &p : parts)
        out << FormatDateTime(QStringLiteral("dd.mm. hh:nn"), p.fromtime) + u'-'
                   + FormatDateTime(QStringLiteral("dd.mm. hh:nn"), p.tilltime) + QStringLiteral(" x")
                   + QString::number(p.factor);
    return out;
}

TEST(PricetablesSplit, BookingsAreCutAtRuleBoundaries)
{
    // From 22:00 to 06:00 this table has no rule, so a booking that runs late gets the default
    // factor for that stretch.
    auto evening = version(kId, kId, 0, 0);
    addRule(*evening, 1, 5, "06:00", "18:00", 1.0f);
    addRule(*evening, 1, 5, "18:00", "22:00", 1.25f);
    auto onlyEvening = version(kId, kId, 0, 0);
    addRule(*onlyEvening, 1, 5, "18:00", "22:00", 1.25f);
    // The till time becomes 1.0, the end of the same day, so this rule does not count as one
    // across midnight.
    auto tillMidnight = version(kId, kId, 0, 0);
    addRule(*tillMidnight, 1, 5, "18:00", "00:00", 1.5f);
    auto t1 = version(kId, kId, 0, 0);
    addT1Rules(*t1);
    auto night = version(kId, kId, 0, 0);
    addRule(*night, 1, 5, "22:00", "06:00", 1.5f);

    // Midnight is a cut of its own, even where the factor stays the same. Monday 21:00 to Tuesday
    // 01:00 under the first table gives x1.25 up to 22:00, x1 up to 00:00 and another x1 up to
    // 01:00. Parts with equal factors are not joined.
    struct Case {
        // Borrowed from the unique pointers above, which therefore have to be declared before the
        // cases and live until the loop is done.
        const TKLPricetable *table;
        TDateTime from, till;
        QStringList expected;
    } cases[] = {
        // Monday 17:00-21:00.
        {evening.get(), EncodeDateTime(2025, 6, 30, 17, 0, 0), EncodeDateTime(2025, 6, 30, 21, 0, 0),
         {"30.06. 17:00-30.06. 18:00 x1", "30.06. 18:00-30.06. 21:00 x1.25"}},
        {evening.get(), EncodeDateTime(2025, 6, 30, 9, 0, 0), EncodeDateTime(2025, 6, 30, 12, 0, 0),
         {"30.06. 09:00-30.06. 12:00 x1"}},
        {evening.get(), EncodeDateTime(2025, 6, 30, 21, 0, 0), EncodeDateTime(2025, 7, 1, 1, 0, 0),
         {"30.06. 21:00-30.06. 22:00 x1.25", "30.06. 22:00-01.07. 00:00 x1", "01.07. 00:00-01.07. 01:00 x1"}},
        {onlyEvening.get(), EncodeDateTime(2025, 6, 30, 16, 0, 0), EncodeDateTime(2025, 6, 30, 18, 0, 0),
         {"30.06. 16:00-30.06. 18:00 x1"}},
        {tillMidnight.get(), EncodeDateTime(2025, 6, 30, 19, 0, 0), EncodeDateTime(2025, 6, 30, 21, 0, 0),
         {"30.06. 19:00-30.06. 21:00 x1.5"}},
        {tillMidnight.get(), EncodeDateTime(2025, 6, 30, 19, 0, 0), EncodeDateTime(2025, 7, 1, 2, 0, 0),
         {"30.06. 19:00-01.07. 00:00 x1.5", "01.07. 00:00-01.07. 02:00 x1"}},
        // Friday 18:00 - Saturday 01:30 under T1.
        {t1.get(), EncodeDateTime(2025, 6, 27, 18, 0, 0), EncodeDateTime(2025, 6, 28, 1, 30, 0),
         {"27.06. 18:00-27.06. 19:00 x1", "27.06. 19:00-28.06. 00:00 x1.5", "28.06. 00:00-28.06. 01:30 x2"}},
        // Across midnight: Monday 20:00 - Tuesday 08:00.
        {night.get(), EncodeDateTime(2025, 6, 30, 20, 0, 0), EncodeDateTime(2025, 7, 1, 8, 0, 0),
         {"30.06. 20:00-30.06. 22:00 x1", "30.06. 22:00-01.07. 00:00 x1.5", "01.07. 00:00-01.07. 06:00 x1.5",
          "01.07. 06:00-01.07. 08:00 x1"}},
    };
    // A booking that ends exactly where a rule starts, 16:00 to 18:00 against a rule from 18:00,
    // gives one part and no empty second one.
    for (const Case &c : cases) {
        TKLTimestampList parts;
        // The result is true even when the booking stays in one piece, so it does not mean that
        // something was cut.
        EXPECT_TRUE(c.table->SplitTimestampByDayFactors(&parts, c.from, c.till, 0));
        EXPECT_EQ(partsText(parts), c.expected);
    }
    // Without a list the parts are made and dropped.
    EXPECT_TRUE(evening->SplitTimestampByDayFactors(nullptr, EncodeDateTime(2025, 6, 30, 17, 0, 0),
                                                    EncodeDateTime(2025, 6, 30, 21, 0, 0), 0));
}

TEST(PricetablesSplit, ProcessTablesSplitOnlyWithDayFactorsOn)
{
    ScopedProcessPricetables process;
    TKLPricetables &all = process.tables();
    // The first version is open at the start and ends on 30 June, and the second follows without a
    // gap. The date of the booking therefore decides whether rules with factors apply.
    all.Pricetables.push_back(version(kId, kId, 0, EncodeDate(2025, 6, 30)));
    addT1Rules(*all.Pricetables.back());
    const QString off = QStringLiteral("{00000011-0000-4000-8000-000000000000}");
    all.Pricetables.push_back(version(kId, off, EncodeDate(2025, 7, 1), 0, true, false));
    TKLTimestampList parts;
    EXPECT_TRUE(all.SplitTimestampByDayFactors(&parts, kId, EncodeDateTime(2025, 6, 27, 18, 0, 0),
                                               EncodeDateTime(2025, 6, 28, 1, 30, 0), 30));
    // Asserted, not just expected, because the next lines read three entries by index.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].factor, 1.0f);
    EXPECT_EQ(parts[1].factor, 1.5f);
    EXPECT_EQ(parts[2].factor, 2.0f);
    // The parts become separate records, so two of them must not share a key.
    EXPECT_NE(parts[0].times_nr, parts[1].times_nr);
    // Emptied so that the last check of the test speaks about the two refused calls alone.
    parts.clear();
    // From 1 July the table key leads to the second version, whose factors are off. The call
    // returns false and adds nothing, so the caller still has to keep the uncut booking.
    EXPECT_FALSE(all.SplitTimestampByDayFactors(&parts, kId, EncodeDateTime(2025, 7, 1, 18, 0, 0),
                                                EncodeDateTime(2025, 7, 1, 21, 0, 0), 0));
    // The key given here is that of the version, not of the table, and the answer is the same.
    EXPECT_FALSE(all.SplitTimestampByDayFactors(&parts, off, EncodeDateTime(2025, 7, 1, 18, 0, 0),
                                                EncodeDateTime(2025, 7, 1, 21, 0, 0), 0));
    EXPECT_TRUE(parts.empty());
}

} // namespace
