// The headless rules of the day-totals list: periods over ISO week-years,
// view ranges, the grouping in force, group keys and captions, derived values
// and icons of a day, the status filter, the sums (today's overtime left out)
// and the SELECT with everything typed or keyed bound.
#include "wttotalsmodel.h"

#include "klcustomtree.h"
#include "wtdefaultdata.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

const QString kE = QStringLiteral("{E1000000-0000-4000-8000-000000000001}");
const QString kF = QStringLiteral("{E1000000-0000-4000-8000-00000000000F}");

TDateTime at(int y, int m, int d, int h = 0, int mi = 0) { return EncodeDateTime(y, m, d, h, mi, 0); }

// The period's braces hold year, week and month in that order, so {2025, 1, 12} is December 2025.
// One step on from week 53 of 2020 gives week 1 of 2021, and one step back from week 1 of 2026
// gives week 52 of 2025.
TEST(WTTotalsModel, PeriodStepsRunOverIsoWeekYearsMonthsAndYears)
{
    const struct {
        TqvWTTreeWorktimeTotalsViewMode mode;
        TWTTotalsPeriod from;
        int step;
        TWTTotalsPeriod expected;
    } cases[] = {
        {wtvmWeek, {2020, 53, 1}, 1, {2021, 1, 1}},
        {wtvmWeek, {2021, 1, 1}, -1, {2020, 53, 1}},
        {wtvmWeek, {2026, 1, 1}, -1, {2025, 52, 1}},
        {wtvmWeek, {2025, 52, 1}, 1, {2026, 1, 1}},
        {wtvmMonth, {2026, 1, 1}, -1, {2025, 1, 12}},
        {wtvmMonth, {2025, 1, 12}, 1, {2026, 1, 1}},
        {wtvmYear, {2026, 1, 1}, 1, {2027, 1, 1}},
        {wtvmAll, {2026, 7, 3}, 1, {2026, 7, 3}},
    };
    for (const auto &c : cases) {
        const TWTTotalsPeriod p = WTTotalsPeriodStep(c.mode, c.from, c.step);
        EXPECT_EQ(p.year, c.expected.year) << int(c.mode) << " " << c.from.year << "/" << c.from.week;
        // Only the fields that the view uses are compared: a week step promises nothing about the
        // month, nor a month step about the week. In the view of all days a step must leave all
        // three fields alone.
        if (c.mode == wtvmWeek || c.mode == wtvmAll) {
            EXPECT_EQ(p.week, c.expected.week) << c.from.year << "/" << c.from.week;
        }
        if (c.mode == wtvmMonth || c.mode == wtvmAll) {
            EXPECT_EQ(p.month, c.expected.month) << c.from.year << "/" << c.from.month;
        }
    }
    // Stepping back over New Year needs these counts, since the last week is 52 in some years and
    // 53 in others.
    EXPECT_EQ(WTTotalsIsoWeeksInYear(2020), 53);
    EXPECT_EQ(WTTotalsIsoWeeksInYear(2025), 52);
}

// The end of a range is its last day at 00:00 and belongs to the range. Week 53 of 2020 runs from
// Monday 28.12. to Sunday 03.01., and February 2024 ends on the 29th.
TEST(WTTotalsModel, ViewRangesAreWholeDays)
{
    const struct {
        TqvWTTreeWorktimeTotalsViewMode mode;
        TWTTotalsPeriod period;
        TDateTime from, till;
    } cases[] = {
        {wtvmWeek, {2020, 53, 1}, at(2020, 12, 28), at(2021, 1, 3)},
        {wtvmWeek, {2026, 11, 1}, at(2026, 3, 9), at(2026, 3, 15)},
        {wtvmMonth, {2024, 1, 2}, at(2024, 2, 1), at(2024, 2, 29)},
        {wtvmYear, {2026, 1, 1}, at(2026, 1, 1), at(2026, 12, 31)},
        {wtvmAll, {2026, 1, 1}, at(2026, 3, 2), at(2026, 3, 4)},
    };
    for (const auto &c : cases) {
        TDateTime from, till;
        // Each case gets the same user-defined dates, but only the view of all days uses them. It
        // cuts off their times: 10:30 on 2 March and 18:00 on 4 March become the plain days.
        WTTotalsViewRange(c.mode, c.period, at(2026, 3, 2, 10, 30), at(2026, 3, 4, 18), from, till);
        EXPECT_EQ(from, c.from) << int(c.mode);
        EXPECT_EQ(till, c.till) << int(c.mode);
    }
}

// With two employees, grouping by week gives way to grouping by employee, while grouping by
// request stays. With one employee, a grouping by employee would make a single group and is
// dropped. An empty master text leaves the stored choice as it is.
TEST(WTTotalsModel, GroupingInForceFollowsTheNumberOfMasterEmployees)
{
    const QString two = kE + u';' + kF;
    const struct {
        TqvWTTreeWorktimeTotalsGroupBy stored;
        QString master;
        TqvWTTreeWorktimeTotalsGroupBy expected;
    } cases[] = {
        {wtgbwttWeek, two, wtgbwttUser},
        {wtgbwttMonthtotalRequest, two, wtgbwttMonthtotalRequest},
        {wtgbwttUser, kE, wtgbwttNone},
        {wtgbwttWeek, kE, wtgbwttWeek},
        {wtgbwttUser, QString(), wtgbwttUser},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTTotalsEffectiveGroupBy(c.stored, c.master), c.expected) << int(c.stored);
}

// Makes a day as it looks before WTTotalsDerive() has run. A tilltime of 0 stands for a day
// without an end, and the empty request key for a day that belongs to no request.
TWorktimetotalRec day(TDateTime from, TDateTime till = TDateTime(0))
{
    TWorktimetotalRec r;
    r.Nodetype = ntwttWorktimetotal;
    r.fromtime = from;
    r.tilltime = till;
    r.itemdate = DateOf(from);
    r.user_nr = kE;
    r.username = QStringLiteral("Erika Muster");
    r.monthtotalrequest_nr = QString::fromUtf16(kWTEmptyKey);
    return r;
}

TEST(WTTotalsModel, GroupKeysAndCaptions)
{
    // Month, year and state in the caption are those of the request, not of the day: "02/2026:
    // Erika Muster / Bestätigt".
    TWorktimetotalRec requested = day(at(2026, 2, 26, 8));
    requested.monthtotalrequest_nr = QStringLiteral("{3E000000-0000-4000-8000-000000000001}");
    requested.mtr_month = 2;
    requested.mtr_year = 2026;
    requested.mtr_approvalstate = wtwtasConfirmed;
    // Without an employee, a fixed text serves as both key and caption, so such days still come
    // together in one group.
    TWorktimetotalRec nouser = day(at(2026, 3, 2, 8));
    nouser.user_nr = QString::fromUtf16(kWTEmptyKey);
    nouser.username.clear();
    // Sunday 03.01.2021 belongs to "53/2020", so the week key must use the ISO year and not the
    // calendar year. Request keys end with the employee's key; without it, the open days of all
    // employees would share one group, as they have the same empty request key.
    const struct {
        TqvWTTreeWorktimeTotalsGroupBy groupby;
        TWorktimetotalRec rec;
        QString key, caption;
        TWTWorktimetotalNodeType kind;
    } cases[] = {
        {wtgbwttWeek, day(at(2021, 1, 3, 8)), QStringLiteral("53/2020"), QStringLiteral("KW 53/2020"), ntwttMasterGroup},
        {wtgbwttWeek, day(at(2021, 1, 4, 8)), QStringLiteral("1/2021"), QStringLiteral("KW 1/2021"), ntwttMasterGroup},
        {wtgbwttMonth, day(at(2026, 3, 2, 8)), QStringLiteral("202603"), QStringLiteral("März 2026"), ntwttMasterGroup},
        {wtgbwttYear, day(at(2026, 3, 2, 8)), QStringLiteral("2026"), QStringLiteral("2026"), ntwttMasterGroup},
        {wtgbwttUser, day(at(2026, 3, 2, 8)), QStringLiteral("Erika Muster"), QStringLiteral("Erika Muster"), ntwttUser},
        {wtgbwttUser, nouser, QStringLiteral("< ohne Mitarbeiter >"), QStringLiteral("< ohne Mitarbeiter >"), ntwttUser},
        {wtgbwttMonthtotalRequest, requested, requested.monthtotalrequest_nr + u' ' + kE,
         QStringLiteral("02/2026: Erika Muster / Bestätigt"), ntwttMonthtotalRequest},
        {wtgbwttMonthtotalRequest, day(at(2026, 3, 2, 8)), QString::fromUtf16(kWTEmptyKey) + u' ' + kE,
         QStringLiteral("< Offen > / Erika Muster"), ntwttMonthtotalRequest},
    };
    for (const auto &c : cases) {
        const TWTTotalsGroup g = WTTotalsGroupOf(c.groupby, c.rec);
        EXPECT_FALSE(g.none);
        EXPECT_EQ(g.key, c.key) << c.caption.toStdString();
        EXPECT_EQ(g.caption, c.caption);
        EXPECT_EQ(g.kind, c.kind) << c.caption.toStdString();
    }
    EXPECT_TRUE(WTTotalsGroupOf(wtgbwttNone, day(at(2026, 3, 2))).none);
    // The group's icon depends on the request: 100 for open days, 28 for a confirmed request.
    EXPECT_EQ(WTTotalsGroupRec(WTTotalsGroupOf(wtgbwttMonthtotalRequest, day(at(2026, 3, 2))), day(at(2026, 3, 2)))
                  .nodeimageindex,
              100);
    EXPECT_EQ(WTTotalsGroupRec(WTTotalsGroupOf(wtgbwttMonthtotalRequest, requested), requested).nodeimageindex, 28);
}

TEST(WTTotalsModel, DerivedValuesOfADay)
{
    const TDateTime today = at(2026, 3, 10, 10);
    struct Case {
        const char *name;
        TWorktimetotalRec rec;
        TWTTotalsDayContext ctx;
        double presence, absence;
        bool weekend, noemployment;
        QString comment;
    };
    // Sets only the stored values; presence, absence and the comment lines are left for
    // WTTotalsDerive() to fill.
    auto with = [](TWorktimetotalRec r, double actual, double breakhours, const QString &comment = QString()) {
        r.actualhours = actual;
        r.breakhours = breakhours;
        r.comment = comment;
        return r;
    };
    TWTTotalsDayContext employed{today, true, true, false, false, QString(), -1};
    TWTTotalsDayContext unemployed{today, false, false, false, false, QString(), -1};
    // Differs from the employed context in a single flag, and that flag alone keeps the Saturday
    // from counting as a weekend.
    TWTTotalsDayContext saturdayfixed{today, true, true, true, false, QString(), -1};
    // From 8:00 to 16:30 is a presence of 8.5 hours. With 8.0 hours worked and no break, 0.5
    // remains as absence; with a break of 0.5 stored, none does. A day without an end has a
    // presence of 0, not a negative one. Without employment, a Saturday is not marked as a
    // weekend, and the note goes on its own line below the comment.
    const Case cases[] = {
        {"gap without break", with(day(at(2026, 3, 2, 8), at(2026, 3, 2, 16, 30)), 8.0, 0), employed, 8.5, 0.5, false,
         false, QString()},
        {"gap with a break", with(day(at(2026, 3, 2, 8), at(2026, 3, 2, 16, 30)), 8.0, 0.5), employed, 8.5, 0, false,
         false, QString()},
        {"still running", with(day(at(2026, 3, 2, 8)), 0, 0), employed, 0, 0, false, false, QString()},
        {"saturday", with(day(at(2026, 3, 7, 8), at(2026, 3, 7, 9)), 1, 0), employed, 1, 0, true, false, QString()},
        {"fixed saturday", with(day(at(2026, 3, 7, 8), at(2026, 3, 7, 9)), 1, 0), saturdayfixed, 1, 0, false, false,
         QString()},
        {"saturday without employment", with(day(at(2026, 3, 7, 8), at(2026, 3, 7, 9)), 1, 0, QStringLiteral("x")),
         unemployed, 1, 0, false, true, QStringLiteral("x\r\nKeine Beschäftigung vorhanden")},
    };
    for (const Case &c : cases) {
        // Works on a copy, because WTTotalsDerive() writes its results into the record while the
        // cases are const.
        TWorktimetotalRec r = c.rec;
        WTTotalsDerive(r, c.ctx);
        EXPECT_DOUBLE_EQ(r.presencehours, c.presence) << c.name;
        EXPECT_DOUBLE_EQ(r.absencehours, c.absence) << c.name;
        EXPECT_EQ(r.isweekend, c.weekend) << c.name;
        EXPECT_EQ(r.hasnoemployment, c.noemployment) << c.name;
        EXPECT_EQ(r.nodecomment, c.comment) << c.name;
    }

    // today never counts as not stamped out; another day does
    for (const auto &[date, kept] : {std::pair{at(2026, 3, 10, 8), false}, std::pair{at(2026, 3, 9, 8), true}}) {
        TWorktimetotalRec r = day(date);
        r.warningtags = QStringLiteral("15");
        WTTotalsDerive(r, employed);
        EXPECT_EQ(r.warnings.contains(wtwtNotStampedOut), kept);
        EXPECT_EQ(WTTotalsIsErrorDay(r, today), kept);
    }
    // a holiday names itself in the comment lines
    TWorktimetotalRec holiday = day(at(2026, 4, 3, 0));
    holiday.warningtags = QStringLiteral("14");
    holiday.comment = QStringLiteral("frei");
    TWTTotalsDayContext goodfriday = employed;
    goodfriday.holidayname = QStringLiteral("Karfreitag");
    WTTotalsDerive(holiday, goodfriday);
    EXPECT_TRUE(holiday.isholiday);
    EXPECT_FALSE(holiday.isholidayhalfday);
    EXPECT_EQ(holiday.nodecomment, QStringLiteral("frei\r\nKarfreitag"));
    EXPECT_EQ(holiday.nodeimageindex, 209);
}

TEST(WTTotalsModel, DayIconsAndStatusFilter)
{
    // WTTotalsDerive() has to run first: it turns the tag text into the set of warnings that the
    // icon and the status filter look at. Several tags are separated by semicolons, as in "0;16".
    auto flagged = [](const QString &tags) {
        TWorktimetotalRec r = day(at(2026, 3, 2, 8));
        r.warningtags = tags;
        WTTotalsDerive(r, {at(2026, 3, 10), true, true, false, false, QString(), -1});
        return r;
    };
    // An absence category of 0 or more picks the icon. With -1 the warnings decide: tag 14 gives
    // 209, tag 16 alone 200, and tags 0 and 16 together 198. Tag 13 changes nothing and leaves
    // 174, the icon of a plain day.
    const struct {
        QString tags;
        int category;
        int icon;
    } icons[] = {
        {QString(), wtatcVacation, 344}, {QString(), wtatcSpecialVacation, 181}, {QString(), wtatcEducation, 345},
        {QString(), wtatcSick, 343},     {QStringLiteral("14"), -1, 209},         {QStringLiteral("16"), -1, 200},
        {QStringLiteral("0;16"), -1, 198}, {QStringLiteral("13"), -1, 174},      {QString(), -1, 174},
    };
    for (const auto &c : icons)
        EXPECT_EQ(WTTotalsDayIcon(flagged(c.tags), c.category), c.icon) << c.tags.toStdString() << " " << c.category;

    // One fitting tag is enough to show a day: "0" alone is hidden under errors, "0;16" is shown.
    // Tag 13 counts as a hint and not as a warning, so the filter for warnings hides it. A day
    // without tags is hidden by the combined filter and shown only when all days are.
    const struct {
        TqvWTTreeWorktimeTotalsFilterStatus status;
        QString tags;
        bool hidden;
    } filters[] = {
        {wtfswttAll, QString(), false},
        {wtfswttErrors, QStringLiteral("0"), true},
        {wtfswttErrors, QStringLiteral("0;16"), false},
        {wtfswttWarnings, QStringLiteral("13"), true},
        {wtfswttWarnings, QStringLiteral("12"), false},
        {wtfswttHints, QStringLiteral("13"), false},
        {wtfswttHintsWarningsErrors, QString(), true},
        {wtfswttHintsWarningsErrors, QStringLiteral("14"), false},
    };
    for (const auto &c : filters)
        EXPECT_EQ(WTTotalsHiddenByStatus(c.status, flagged(c.tags).warnings), c.hidden)
            << int(c.status) << " " << c.tags.toStdString();
}

TEST(WTTotalsModel, SumsPerGroupAndFooterLeaveTodaysOvertimeOut)
{
    // The nodes are built by hand, without a tree control. Each parent owns its children through
    // unique_ptr, so the pointers returned by add() stay valid until root goes out of scope.
    TVirtualNode root;
    auto add = [](TVirtualNode *parent, TWorktimetotalRec rec) {
        auto node = std::make_unique<TVirtualNode>();
        node->parent = parent;
        node->data = std::move(rec);
        parent->children.push_back(std::move(node));
        return parent->children.back().get();
    };
    TWorktimetotalRec group;
    group.Nodetype = ntwttMasterGroup;
    group.actualhours = 99;   // stale sums start over
    TVirtualNode *g = add(&root, group);
    // 0.25 has an exact binary value, so summing it adds no rounding error.
    auto hours = [](TDateTime from, double actual, double overtime) {
        TWorktimetotalRec r = day(from);
        r.actualhours = actual;
        r.targethours = 8;
        r.overtimehours = overtime;
        r.sickhours = 0.25;
        return r;
    };
    add(g, hours(at(2026, 3, 9, 8), 9, 1));
    add(g, hours(at(2026, 3, 10, 8), 2, -6));   // today
    // Sits directly under the root, so the footer must add up days inside and outside a group.
    add(&root, hours(at(2026, 3, 2, 8), 7.5, -0.5));
    // The footer must be the third child of the root, since the checks below reach it by index.
    add(&root, WTTotalsFooterRec());
    // Today is recognised by its day: the record starts at 08:00, the time passed is 10:00.
    WTTotalsRecalcSums(&root, at(2026, 3, 10, 10));
    const TWorktimetotalRec *gs = WTTotalsRecOfNode(root.children[0].get());
    const TWorktimetotalRec *footer = WTTotalsRecOfNode(root.children[2].get());
    // The group counts both days, with 9 + 2 = 11 hours worked and 2 x 8 = 16 target hours. Only
    // the overtime skips today's -6 and stays at 1.
    EXPECT_EQ(gs->totalcount, 2);
    EXPECT_DOUBLE_EQ(gs->actualhours, 11);
    EXPECT_DOUBLE_EQ(gs->overtimehours, 1);
    EXPECT_DOUBLE_EQ(gs->targethours, 16);
    // The footer adds the days and not the group's own sum: 9 + 2 + 7.5 = 18.5 hours, and 1 - 0.5
    // = 0.5 overtime with today left out again.
    EXPECT_DOUBLE_EQ(footer->actualhours, 18.5);
    EXPECT_DOUBLE_EQ(footer->overtimehours, 0.5);
    EXPECT_DOUBLE_EQ(footer->sickhours, 0.75);
    EXPECT_EQ(footer->nodetext, QStringLiteral("Gesamt:"));
}

TEST(WTTotalsModel, SelectBindsTextAndKeysAndDropsWhatIsNoKey)
{
    TWTTotalsFilter f;
    f.from = at(2025, 3, 1);
    f.till = at(2025, 3, 31);
    // Both LIKE wildcards together with a quote and a brace, which must arrive in the bound value
    // as plain characters.
    f.filtertext = QStringLiteral("50%_x'}");
    f.currentuser = kE;
    f.rightothers = true;
    f.rightall = true;
    f.visibility = klvmAll;
    // A list of three entries whose middle one is no key. It has to be dropped without losing the
    // valid keys on either side.
    f.masteruser_nr = kE + QStringLiteral(";x' or 1=1 --;") + kF;
    f.groupby = wtgbwttUser;
    // The row key is malformed as well. It becomes a comparison with NULL, which is true for no
    // row in SQL, so a bad key finds nothing instead of lifting the condition.
    const TWTTotalsSQL sql = WTTotalsBuildSQL(f, QStringLiteral("{bad'}"), QStringLiteral("u.lastname"));
    QVariantList values;
    for (const auto &v : sql.values)
        values << v.second;
    // The typed text is put in upper case, "%" and "_" get the escape character "!" in front, and
    // the whole is wrapped in "%" to match anywhere in the field.
    EXPECT_TRUE(values.contains(QVariant(QStringLiteral("%50!%!_X'}%"))));
    EXPECT_TRUE(values.contains(QVariant(kE)));
    EXPECT_TRUE(values.contains(QVariant(kF)));
    EXPECT_TRUE(values.contains(QVariant(at(2025, 3, 1).toQDateTime())));
    // The filter's last day is 31 March; the bound value is the day after, as the exclusive end.
    EXPECT_TRUE(values.contains(QVariant(at(2025, 4, 1).toQDateTime())));
    EXPECT_TRUE(sql.text.contains(QStringLiteral("escape '!'"))) << sql.text.toStdString();
    EXPECT_FALSE(sql.text.contains(QStringLiteral("1=1 --")));
    EXPECT_FALSE(sql.text.contains(QStringLiteral("50%")));
    EXPECT_FALSE(sql.text.contains(QStringLiteral("bad")));
    EXPECT_TRUE(sql.text.contains(QStringLiteral("wtt.worktimetotal_nr = NULL")));
    EXPECT_TRUE(sql.text.contains(QStringLiteral("order by wtt.user_nr, wtt.fromtime")));
    // with the right to see all, E is bound once, as a master employee (no own-rows condition)
    EXPECT_EQ(values.count(QVariant(kE)), 1);

    // without any right the rows are the signed-in user's own
    TWTTotalsFilter own;
    own.currentuser = kE;
    const TWTTotalsSQL ownsql = WTTotalsBuildSQL(own, QString(), QStringLiteral("u.lastname"));
    EXPECT_TRUE(ownsql.text.contains(QStringLiteral("(wtt.user_nr = :"))) << ownsql.text.toStdString();
    ASSERT_EQ(ownsql.values.size(), 1);
    EXPECT_EQ(ownsql.values.first().second, QVariant(kE));
}

} // namespace
} // namespace kl
