// The overlap of the day rules of a price table and the till time of 24:00.

#include "dayrules.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Checks when two day rules collide and how an end of 24:00 survives storing. The helper builds
// rules from full hours, the table compares them pair by pair in both directions, and the same
// pairs then go through the marking of a whole list. Weekdays run from 1 to 7 with both ends
// included, 0 stands for holidays, and a time range excludes its end. The marking also looks at
// the keys, so rules meant to be different need different keys.
TKLDayRule DayRuleOf(const char *key, int start, int end, int fromHour, int tillHour, bool active = true)
{
    TKLDayRule rule;
    rule.pricetableday_nr = QString::fromLatin1(key);
    rule.weekday_start = start;
    rule.weekday_end = end;
    rule.date_fromtime = EncodeTime(fromHour, 0, 0);
    // 24 becomes 1.0, a full day, so that an end at midnight is later than all starts on that day.
    // As 0.0 it would lie before them.
    rule.date_tilltime = tillHour == 24 ? TDateTime(1.0) : EncodeTime(tillHour, 0, 0);
    rule.active = active;
    return rule;
}

TEST(DayRules, OverlapTable)
{
    struct Case {
        const char *name;
        TKLDayRule a;
        TKLDayRule b;
        bool overlapping;
    };
    // Both the days and the hours must meet. Monday to Wednesday and Wednesday to Friday share day
    // 3, so 08-12 and 11-12 overlap, while 08-12 and 12-14 on the same days only touch.
    const Case cases[] = {
        {"Mo-Fr 08-12 with Mi 11-14", DayRuleOf("{A}", 1, 5, 8, 12), DayRuleOf("{B}", 3, 3, 11, 14), true},
        {"Mo-Fr 08-12 with Mo-Fr 12-14", DayRuleOf("{A}", 1, 5, 8, 12), DayRuleOf("{B}", 1, 5, 12, 14), false},
        {"whole week contains Mi, same hours", DayRuleOf("{A}", 1, 7, 8, 12), DayRuleOf("{B}", 3, 3, 8, 12), true},
        {"an inactive rule still counts", DayRuleOf("{A}", 1, 5, 8, 12), DayRuleOf("{B}", 3, 3, 11, 14, false), true},
        {"same hours on other days", DayRuleOf("{A}", 1, 3, 8, 12), DayRuleOf("{B}", 4, 5, 8, 12), false},
        {"days touching at Wednesday", DayRuleOf("{A}", 1, 3, 8, 12), DayRuleOf("{B}", 3, 5, 11, 12), true},
        {"whole day with an evening", DayRuleOf("{A}", 6, 7, 0, 24), DayRuleOf("{B}", 7, 7, 20, 24), true},
        {"evening up to 24:00 and the morning", DayRuleOf("{A}", 1, 5, 18, 24), DayRuleOf("{B}", 1, 5, 0, 8), false},
        {"holiday and weekdays", DayRuleOf("{A}", 0, 0, 0, 24), DayRuleOf("{B}", 1, 5, 0, 24), false},
        {"two holiday rules", DayRuleOf("{A}", 0, 0, 8, 12), DayRuleOf("{B}", 0, 0, 10, 11), true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsOverlapping(c.a, c.b), c.overlapping) << c.name;
        // The answer must not depend on which rule comes first.
        EXPECT_EQ(IsOverlapping(c.b, c.a), c.overlapping) << c.name << " (reversed)";

        QList<TKLDayRule> list{c.a, c.b};
        MarkOverlappingDayRules(list);
        EXPECT_EQ(list[0].isoverlapping, c.overlapping) << c.name;
        EXPECT_EQ(list[1].isoverlapping, c.overlapping) << c.name;
    }
}

TEST(DayRules, ARuleIsMarkedOnlyForOtherRules)
{
    // B and C meet on day 7 between 9 and 10. D starts at 12 on Monday, exactly when A ends, so
    // both stay unmarked.
    QList<TKLDayRule> list{DayRuleOf("{A}", 1, 5, 8, 12), DayRuleOf("{B}", 6, 7, 8, 12),
                           DayRuleOf("{C}", 7, 7, 9, 10), DayRuleOf("{D}", 1, 1, 12, 13)};
    list[0].isoverlapping = true;   // a stale flag is cleared
    MarkOverlappingDayRules(list);
    EXPECT_FALSE(list[0].isoverlapping);
    EXPECT_TRUE(list[1].isoverlapping);
    EXPECT_TRUE(list[2].isoverlapping);
    EXPECT_FALSE(list[3].isoverlapping);

    // The same row read twice is one rule, not an overlap with itself.
    QList<TKLDayRule> twice{DayRuleOf("{A}", 1, 5, 8, 12), DayRuleOf("{a}", 1, 5, 8, 12)};
    // The keys differ only in case and count as the same row, although days and hours are
    // identical.
    MarkOverlappingDayRules(twice);
    EXPECT_FALSE(twice[0].isoverlapping);
    // Two new rows without a key yet are two rules.
    QList<TKLDayRule> unsaved{DayRuleOf("", 1, 5, 8, 12), DayRuleOf("", 1, 5, 8, 12)};
    MarkOverlappingDayRules(unsaved);
    EXPECT_TRUE(unsaved[0].isoverlapping);
    EXPECT_TRUE(unsaved[1].isoverlapping);
}

TEST(DayRules, TillTimeOfMidnightIsTheEndOfTheDay)
{
    // A time is a fraction of a day, so midnight is stored as 0.0 and has to be read back as 1.0
    // when it is an end.
    EXPECT_DOUBLE_EQ(DayRuleTillTimeFromStored(TDateTime(0.0)).days(), 1.0);
    // Stored on day zero with a date part of its own: only the time counts.
    EXPECT_DOUBLE_EQ(DayRuleTillTimeFromStored(TDateTime(2.0)).days(), 1.0);
    EXPECT_DOUBLE_EQ(DayRuleTillTimeFromStored(EncodeTime(14, 30, 0)).days(), EncodeTime(14, 30, 0).days());
    EXPECT_DOUBLE_EQ(DayRuleTillTimeFromStored(TDateTime(2.0) + EncodeTime(14, 30, 0)).days(),
                     EncodeTime(14, 30, 0).days());

    EXPECT_DOUBLE_EQ(DayRuleTillTimeToStored(TDateTime(1.0)).days(), 0.0);
    EXPECT_DOUBLE_EQ(DayRuleTillTimeToStored(EncodeTime(23, 59, 0)).days(), EncodeTime(23, 59, 0).days());
    // 24:00 stored and read again is 24:00.
    EXPECT_DOUBLE_EQ(DayRuleTillTimeFromStored(DayRuleTillTimeToStored(TDateTime(1.0))).days(), 1.0);
}

TEST(DayRules, ARangeEndingASixtiethOfASecondLaterOverlaps)
{
    // 08:00-12:00 and a range starting a hair before 12:00 share that instant.
    TKLDayRule a = DayRuleOf("{A}", 1, 5, 8, 12);
    TKLDayRule b = DayRuleOf("{B}", 1, 5, 12, 14);
    // The helper takes full hours, so the start is set here. 11:59:59 lies one second before the
    // other rule's end at 12:00.
    b.date_fromtime = EncodeTime(11, 59, 59, 0);
    EXPECT_TRUE(IsOverlapping(a, b));
}

} // namespace
} // namespace kl
