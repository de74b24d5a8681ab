// The period rules of the date-range edit and the date-filter combo, without
// widgets. Weeks begin on Monday; the clock stands at 10.03.2026 (a Tuesday).
#include "kl_daterange.h"

#include "fakevisibilityuser.h"
#include "configuration.h"
#include "datefunc.h"
#include "daytext.h"
#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_sysutils.h"
#include "kl_testenv.h"
#include "klfuncs_startup.h"
#include "signedinuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::day;
using kl::test::FakeUser;
using kl::test::SignedInUser;

namespace {

class DateRangeRules : public ::testing::Test {
protected:
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC))};
};

QString period(const TKLDateRangeState &s)
{
    return DateToStr(s.from) + QStringLiteral("-") + DateToStr(s.till);
}

struct FromCase {
    TqvKLDateRange range;
    const char *from;
    const char *period;
    const char *text;
};

// The state after the from-date of the case changed, with its period and text checked.
TKLDateRangeState checkFromChanged(const FromCase &c)
{
    TKLDateRangeState s;
    KLDateRangeFieldsToday(s);
    s.range = c.range;
    s.from = day(c.from);
    KLDateRangeFromChanged(s);
    EXPECT_EQ(period(s), QString::fromLatin1(c.period)) << c.from;
    EXPECT_EQ(KLDateRangeText(s), QString::fromUtf8(c.text)) << c.from;
    return s;
}

} // namespace

// A new from-date moves the week, month or year field to it; the week goes
// with its ISO week-year, so a date in week 1 or 53 of a neighbouring year
// stays in its own week.
TEST_F(DateRangeRules, FromDateChoosesThePeriodAndItsText)
{
    const FromCase cases[] = {
        {kldrWeek, "30.12.2024", "30.12.2024-05.01.2025", "KW 1/2025"},
        {kldrWeek, "01.01.2021", "28.12.2020-03.01.2021", "KW 53/2020"},
        {kldrWeek, "10.03.2026", "09.03.2026-15.03.2026", "KW 11/2026"},
        {kldrMonth, "14.02.2023", "01.02.2023-28.02.2023", "Februar 2023"},
        {kldrMonth, "29.02.2024", "01.02.2024-29.02.2024", "Februar 2024"},
        {kldrYear, "05.07.2025", "01.01.2025-31.12.2025", "2025"},
        {kldrDay, "10.03.2026", "10.03.2026-10.03.2026", "Di. 10.03.2026"},
    };
    for (const FromCase &c : cases)
        checkFromChanged(c);
}

// With weeks from Sunday the week of a date is the one whose Sunday is on or
// before it, and the text names the week of the fields.
TEST_F(DateRangeRules, SundayWeeksNameTheWeekTheyShow)
{
    test::TestHome home;
    KLConfigurationCreate();
    KLConfiguration()->WeekStartsWithMonday = false;
    const FromCase cases[] = {
        {kldrWeek, "08.03.2026", "08.03.2026-14.03.2026", "KW 11/2026"},   // a Sunday
        {kldrWeek, "14.03.2026", "08.03.2026-14.03.2026", "KW 11/2026"},   // the Saturday after
        {kldrWeek, "29.12.2024", "29.12.2024-04.01.2025", "KW 1/2025"},
    };
    for (const FromCase &c : cases) {
        const TKLDateRangeState s = checkFromChanged(c);
        EXPECT_EQ(s.week, IsoWeekOfDate(s.from + 1.0)) << c.from;
    }
    KLConfigurationFree();
}

// The fields alone decide the kinds week to quarter; a quarter ends on the
// last day of its third month.
TEST_F(DateRangeRules, FieldsChooseThePeriod)
{
    struct Case {
        TqvKLDateRange range;
        int month, year, week;
        const char *period;
        const char *text;
    };
    const Case cases[] = {
        {kldrMonth, 2, 2023, 1, "01.02.2023-28.02.2023", "Februar 2023"},
        {kldrMonth, 0, 2023, 1, "01.01.2023-31.01.2023", "Januar 2023"},
        {kldrQuartal4, 1, 2024, 1, "01.10.2024-31.12.2024", "Quartal IV: 01.10.2024 - 31.12.2024"},
        {kldrQuartal1, 1, 2024, 1, "01.01.2024-31.03.2024", "Quartal I: 01.01.2024 - 31.03.2024"},
        {kldrWeek, 1, 2020, 53, "28.12.2020-03.01.2021", "KW 53/2020"},
        {kldrYear, 1, 2999, 1, "01.01.2999-31.12.2999", "2999"},
    };
    for (const Case &c : cases) {
        TKLDateRangeState s;
        s.range = c.range;
        s.month = c.month;
        s.year = c.year;
        s.week = c.week;
        KLApplyDateRange(s);
        EXPECT_EQ(period(s), QString::fromLatin1(c.period)) << c.text;
        EXPECT_EQ(KLDateRangeText(s), QString::fromUtf8(c.text));
    }
}

// Free ranges keep their dates and name what is set; a day without a date is
// today; "Alles" clears both dates and has no text.
TEST_F(DateRangeRules, FreeDayAndAll)
{
    TKLDateRangeState s;
    s.range = kldrFree;
    s.from = day("05.03.2026");
    KLApplyDateRange(s);
    EXPECT_EQ(KLDateRangeText(s), QStringLiteral("ab 05.03.2026"));
    EXPECT_EQ(s.till.days(), 0.0);
    s.till = day("20.03.2026");
    EXPECT_EQ(KLDateRangeText(s), QStringLiteral("05.03.2026 - 20.03.2026"));
    s.from = 0;
    EXPECT_EQ(KLDateRangeText(s), QStringLiteral("bis 20.03.2026"));
    s.till = 0;
    EXPECT_EQ(KLDateRangeText(s), QStringLiteral("Alles"));

    s.range = kldrDay;
    KLApplyDateRange(s);
    EXPECT_EQ(period(s), QStringLiteral("10.03.2026-10.03.2026"));

    s.range = kldrAll;
    KLApplyDateRange(s);
    EXPECT_EQ(s.from.days(), 0.0);
    EXPECT_EQ(s.till.days(), 0.0);
    EXPECT_EQ(KLDateRangeText(s), QString());
}

TEST(DateRangeLists, RangeCaptionsEndWithAllOnlyWhenAsked)
{
    const QStringList all = KLDateRangeCaptions(true);
    ASSERT_EQ(all.size(), 10);
    EXPECT_EQ(all.at(kldrFree), QStringLiteral("Frei"));
    EXPECT_EQ(all.at(kldrQuartal4), QStringLiteral("Quartal IV"));
    EXPECT_EQ(all.at(kldrAll), QStringLiteral("Alles"));
    EXPECT_EQ(KLDateRangeCaptions(false), all.mid(0, 9));
}

// Each entry needs its right and its duty; "Nur Eigene" is always there.
TEST(DateRangeLists, VisibilityEntriesFollowRightsAndDuties)
{
    const TKLVisibilityRights rights = KLDateRangeDefaultRights();
    FakeUser nobody;
    const auto own = KLDateRangeVisibilityEntries(rights, nobody.env());
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.at(0), (TKLDateRangeVisibilityEntry{QStringLiteral("Nur Eigene"), klvmOwn}));

    // Rights without the duties add only "Alle anzeigen".
    FakeUser rightsOnly;
    rightsOnly.rights = {rights.all, rights.workgroup, rights.inChargeOfProject, rights.inChargeOfWorkgroupUsers};
    QStringList captions;
    for (const auto &e : KLDateRangeVisibilityEntries(rights, rightsOnly.env()))
        captions << e.caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Alle anzeigen"), QStringLiteral("Nur Eigene")}));

    FakeUser lead = rightsOnly;
    lead.leadsWorkgroup = lead.workgroupMode = lead.leadsProject = lead.supervises = true;
    QList<TqvKLVisibilityMode> modes;
    for (const auto &e : KLDateRangeVisibilityEntries(rights, lead.env()))
        modes << e.mode;
    // No supervisor entry: its right is empty by default.
    EXPECT_EQ(modes, (QList<TqvKLVisibilityMode>{klvmAll, klvmInChargeOfWorkgroup, klvmWorkgroup,
                                                 klvmInChargeOfProject, klvmOwn}));
    TKLVisibilityRights withSupervisor = rights;
    withSupervisor.inChargeOfEmployee = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000AA}");
    lead.rights.insert(withSupervisor.inChargeOfEmployee);
    EXPECT_EQ(KLDateRangeVisibilityEntries(withSupervisor, lead.env()).at(4).caption,
              QStringLiteral("Vorgesetzter"));
}

// The state of a section is read back as written; values outside their
// lists keep the defaults; without a store the defaults stay.
TEST(DateRangeSettings, StateRoundTripsThroughTheUserStore)
{
    SignedInUser signedIn;
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
    const QString g = QStringLiteral("{0F0F0000-0000-4000-8000-00000000000A}");

    TKLDateRangeStored month;
    month.visibilityIndex = 1;
    month.rangeIndex = kldrMonth;
    month.monthIndex = 1;
    month.year = 2023;
    month.week = 7;
    KLWriteDateRangeSettings(g, month);
    TKLDateRangeStored read;
    KLReadDateRangeSettings(g, read, 2, 10);
    EXPECT_EQ(read, month);

    TKLDateRangeStored free;
    free.rangeIndex = kldrFree;
    free.from = day("05.03.2026");
    free.till = day("20.03.2026");
    KLWriteDateRangeSettings(g, free);
    read = TKLDateRangeStored{};
    KLReadDateRangeSettings(g, read, 2, 10);
    EXPECT_EQ(read.rangeIndex, int(kldrFree));
    EXPECT_EQ(period({kldrFree, read.from, read.till}), QStringLiteral("05.03.2026-20.03.2026"));

    // A visibility index the list no longer has, a range beyond the list.
    store.WriteUserParam(g, QStringLiteral("Visibilitymode"), TVariant(4));
    store.WriteUserParam(g, QStringLiteral("Range"), TVariant(9));
    read = TKLDateRangeStored{};
    KLReadDateRangeSettings(g, read, 1, 9);
    EXPECT_EQ(read.visibilityIndex, 0);
    EXPECT_EQ(read.rangeIndex, int(kldrAll));
}

TEST_F(DateRangeRules, ComboPresetsAndTheirPeriods)
{
    QStringList captions;
    for (TqvKLTreeFilterDate f : KLDateRangeComboPresets(KLDefaultDateRangeComboItems()))
        captions << KLDateRangeComboCaption(f);
    EXPECT_EQ(captions.join(u'|'), QStringLiteral("< Alles >|Heute|Gestern|Diese Woche|Letzte Woche|Dieser Monat|"
                                                  "Letzter Monat|Dieses Jahr|Letztes Jahr|Freie Eingabe"));
    EXPECT_EQ(KLDateRangeComboCaption(klfdDateLast3Days), QStringLiteral("Letzte 3 Tage"));
    EXPECT_EQ(KLDateRangeComboCaption(klfdDateLastQuarter), QStringLiteral("Letztes Quartal"));
}
