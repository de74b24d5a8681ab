// The break tiers and the break that counts for a day over tables of hours,
// the start values of a new rule, the start and end of the process-wide
// lists, and the department lookup through a site on lists held in memory.

#include "wtbreaktimerules.h"
#include "wtcompanysites.h"
#include "wtovertimerules.h"
#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

#include "kl_datetime.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Fills only the three tiers: each pair is a limit in hours and the break in minutes owed beyond
// it. The other fields keep their start values, and a pair of zeros leaves its tier out.
TWTBreaktimeRule tiers(double h1, int m1, double h2, int m2, double h3, int m3)
{
    TWTBreaktimeRule r;
    r.rule1_workhours = h1;
    r.rule1_breakminutes = m1;
    r.rule2_workhours = h2;
    r.rule2_breakminutes = m2;
    r.rule3_workhours = h3;
    r.rule3_breakminutes = m3;
    return r;
}

// Hours between two times of the same day, as the day totals take them from stamps.
double spanHours(int h1, int m1, int h2, int m2)
{
    // Both times are added to the day number before the subtraction, so the result carries the
    // rounding of a large date value. 08:00 to 14:01 comes out as roughly 6.01667 and may lie a
    // hair beside 6 + 1/60, which a literal would not show.
    const TDateTime day = EncodeDate(2024, 3, 14);
    return (double(day) + double(EncodeTime(h2, m2, 0, 0)) - (double(day) + double(EncodeTime(h1, m1, 0, 0)))) * 24.0;
}

} // namespace

TEST(BreaktimeRule, TierSelection)
{
    struct Case {
        const char *what;
        TWTBreaktimeRule rule;
        double hours;
        int minutes;
    };
    // The third tier is off here, so the second has no upper end: 12 hours still owe 45 minutes.
    const TWTBreaktimeRule germany = tiers(6, 30, 9, 45, 0, 0);
    const TWTBreaktimeRule switzerland = tiers(5.5, 15, 7, 30, 9, 60);
    // Tier 1 off with minutes left in it: only tier 2 counts.
    const TWTBreaktimeRule secondOnly = tiers(0, 15, 6, 20, 0, 0);
    // A limit itself owes nothing; the tier starts one full minute above it. 6 h + 1/60 h is 361
    // minutes and owes 30, one millisecond less is about 360.99998 minutes and owes 0. The spans
    // from stamps must land on the same side as the exact values in spite of their rounding.
    const Case cases[] = {
        {"DE no work", germany, 0.0, 0},
        {"DE 5.99 h", germany, 5.99, 0},
        {"DE exactly 6 h", germany, 6.0, 0},
        {"DE 6.0167 h", germany, 6.0167, 30},
        {"DE 6 h + one minute", germany, 6.0 + 1.0 / 60.0, 30},
        {"DE 08:00-14:01 from stamps", germany, spanHours(8, 0, 14, 1), 30},
        {"DE 08:00-14:00 from stamps", germany, spanHours(8, 0, 14, 0), 0},
        {"DE 1 ms short of 6 h 1 min", germany, 6.0 + 1.0 / 60.0 - 0.001 / 3600.0, 0},
        {"DE exactly 9 h", germany, 9.0, 30},
        {"DE 9.02 h", germany, 9.02, 45},
        {"DE 07:00-16:01 from stamps", germany, spanHours(7, 0, 16, 1), 45},
        {"DE 12 h", germany, 12.0, 45},
        {"CH 5.5 h", switzerland, 5.5, 0},
        {"CH 5.6 h", switzerland, 5.6, 15},
        {"CH 7.5 h", switzerland, 7.5, 30},
        {"CH 9.5 h", switzerland, 9.5, 60},
        {"tier 1 off, 30 s", secondOnly, 0.5 / 60.0, 0},
        {"tier 1 off, 2 h", secondOnly, 2.0, 0},
        {"tier 1 off, 7 h", secondOnly, 7.0, 20},
        {"no tiers, 10 h", tiers(0, 0, 0, 0, 0, 0), 10.0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.rule.GetBreakDurationMinutesByHours(c.hours), c.minutes) << c.what;
}

// The longest stretch picks the tier, and the result is the larger of the break owed and the break
// taken. The rule's minutes become hours on the way: 45 minutes are 0.75.
TEST(BreaktimeRule, BreakHoursOfTheDay)
{
    struct Case {
        double longest, taken, expected;
    };
    const TWTBreaktimeRule germany = tiers(6, 30, 9, 45, 0, 0);
    // With 7 hours at a stretch 30 minutes are owed: 0.25 taken is raised to 0.5, while 0.75 taken
    // stays. At 5 hours, and at exactly 6, nothing is owed and the break taken comes back
    // unchanged.
    const Case cases[] = {
        {7.0, 0.75, 0.75}, {7.0, 0.25, 0.5}, {7.0, 0.5, 0.5}, {7.0, 0.0, 0.5},
        {9.5, 0.5, 0.75},  {5.0, 0.1, 0.1},  {5.0, 0.0, 0.0}, {6.0, 0.2, 0.2},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(germany.CalculateBreakHours(0.0, c.taken, c.longest), c.expected)
            << "longest " << c.longest << " taken " << c.taken;
        // The day's hours play no part.
        EXPECT_DOUBLE_EQ(germany.CalculateBreakHours(12.0, c.taken, c.longest), c.expected);
    }
}

TEST(BreaktimeRule, NewRuleStartValues)
{
    const TWTBreaktimeRule r;
    EXPECT_TRUE(r.breaktimerule_nr.isEmpty());
    EXPECT_FALSE(r.active);
    EXPECT_EQ(r.maximumworkhoursday, 0.0);
    EXPECT_EQ(r.minimumbreakminutes, 0);
    EXPECT_EQ(r.minimumbreakmode, wtmbmBreaktime);
    EXPECT_EQ(r.rule1_workhours + r.rule2_workhours + r.rule3_workhours, 0.0);
    EXPECT_EQ(r.rule1_breakminutes + r.rule2_breakminutes + r.rule3_breakminutes, 0);
    EXPECT_EQ(r.breakrulemode, wtbrmAuto);

    const TWTOvertimeRule o;
    EXPECT_FALSE(o.active);
    EXPECT_EQ(o.cuthoursmode, wtcmOff);
    EXPECT_EQ(o.notifyhoursmode, wtnmOff);
    EXPECT_EQ(o.extracharge50_from.days(), 0.0);
}

TEST(WTRuleLists, CreateKeepsExistingAndFreeClearsAll)
{
    // The pointers are process-wide, so this test depends on no earlier test leaving lists behind,
    // and it hands them back as null at its end.
    ASSERT_EQ(gBreaktimerules, nullptr);
    ASSERT_EQ(gOvertimeRules, nullptr);
    ASSERT_EQ(gCompanysites, nullptr);
    WTRuleListsCreate();
    ASSERT_NE(gBreaktimerules, nullptr);
    ASSERT_NE(gOvertimeRules, nullptr);
    ASSERT_NE(gCompanysites, nullptr);
    EXPECT_EQ(gBreaktimerules->Count() + gOvertimeRules->Count() + gCompanysites->Count(), 0);

    // The added rule marks the first list: a second create that built a new one would show in the
    // pointer or in a count of 0.
    gBreaktimerules->breaktimerules.push_back(std::make_unique<TWTBreaktimeRule>());
    TWTBreaktimerules *before = gBreaktimerules;
    WTRuleListsCreate();
    EXPECT_EQ(gBreaktimerules, before);
    EXPECT_EQ(gBreaktimerules->Count(), 1);

    // The caches come up in the same call as the lists; nothing else in this test creates them.
    EXPECT_NE(gAbsencetypeCache, nullptr);
    EXPECT_NE(gCompanysiteCache, nullptr);
    EXPECT_NE(gWorkplaceCache, nullptr);

    WTRuleListsFree();
    EXPECT_EQ(gBreaktimerules, nullptr);
    EXPECT_EQ(gOvertimeRules, nullptr);
    EXPECT_EQ(gCompanysites, nullptr);
    EXPECT_EQ(gAbsencetypeCache, nullptr);
    EXPECT_EQ(gCompanysiteCache, nullptr);
    WTRuleListsFree();   // nothing left to free
    {
        // The guard frees the lists at the closing brace, so the check for null has to stand after
        // the block.
        ScopedWTRuleLists lists;
        EXPECT_NE(gCompanysites, nullptr);
    }
    EXPECT_EQ(gCompanysites, nullptr);
}

TEST(WTCompanysites, DepartmentOnlyThroughItsOwnSite)
{
    const QString siteA = QStringLiteral("{A0000000-0000-0000-0000-00000000000A}");
    const QString siteB = QStringLiteral("{B0000000-0000-0000-0000-00000000000B}");
    const QString depA = QStringLiteral("{D0000000-0000-0000-0000-0000000000A1}");
    const QString depB = QStringLiteral("{D0000000-0000-0000-0000-0000000000B1}");
    const QString depOff = QStringLiteral("{D0000000-0000-0000-0000-0000000000A2}");

    auto department = [](const QString &nr, const QString &site, bool active) {
        auto d = std::make_unique<TWTDepartment>();
        d->department_nr = nr;
        d->companysite_nr = site;
        d->active = active;
        return d;
    };
    TWTCompanysites sites;
    auto a = std::make_unique<TWTCompanysite>();
    a->companysite_nr = siteA;
    a->active = true;
    a->Departments.push_back(department(depA, siteA, true));
    a->Departments.push_back(department(depOff, siteA, false));
    // A row that names the other site: the site does not own it.
    a->Departments.push_back(department(depB, siteB, true));
    auto b = std::make_unique<TWTCompanysite>();
    b->companysite_nr = siteB;
    b->active = true;
    b->Departments.push_back(department(depB, siteB, true));
    // The active flag is not set here: the last check of this test relies on a new site starting
    // inactive.
    auto closed = std::make_unique<TWTCompanysite>();
    closed->companysite_nr = QStringLiteral("{C0000000-0000-0000-0000-00000000000C}");
    sites.Companysites.push_back(std::move(a));
    sites.Companysites.push_back(std::move(b));
    sites.Companysites.push_back(std::move(closed));

    EXPECT_NE(sites.FindDepartmentByNr(siteA, depA), nullptr);
    // depB stands in this site's list, but its row names site B. Being listed is not enough; the
    // row's own companysite_nr must agree with the site asked for.
    EXPECT_EQ(sites.FindDepartmentByNr(siteA, depB), nullptr);
    EXPECT_EQ(sites.FindDepartmentByNr(siteA, depOff), nullptr);
    // Asserted, not just expected, because the next line dereferences the result.
    ASSERT_NE(sites.FindDepartmentByNr(siteB, depB), nullptr);
    EXPECT_EQ(sites.FindDepartmentByNr(siteB, depB)->companysite_nr, siteB);
    // Keys are GUID texts: the case of the letters does not matter.
    EXPECT_NE(sites.FindDepartmentByNr(siteA.toLower(), depA.toLower()), nullptr);
    // An unknown site ends the lookup with null although depA exists under site A: there is no
    // search across the other sites.
    EXPECT_EQ(sites.FindDepartmentByNr(QStringLiteral("{E0000000-0000-0000-0000-00000000000E}"), depA), nullptr);
    // An inactive site is not found.
    EXPECT_EQ(sites.FindCompanysiteByNr(QStringLiteral("{C0000000-0000-0000-0000-00000000000C}")), nullptr);
}
