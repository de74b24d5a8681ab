// The texts and marks the work-time master-data lists share.
#include "wtconfigshared.h"

#include "kl_datetime.h"

#include <gtest/gtest.h>

namespace kl::test {

TEST(WTConfigTexts, HoursMinutesAndRanges)
{
    // The three texts differ in form and in how they treat zero. For 7.5 the model text has three
    // decimals ("7,500 h"), the short one only those needed ("7,5 h"), and the break is 7.5 * 60 =
    // 450 minutes. Zero is a value only for the model; the other two show a blank, and a negative
    // number is a blank in all three.
    const struct {
        double hours;
        const char *model, *shortwork, *minutes;
    } cases[] = {
        {8, "8 h", "8 h", "480 min"},
        {7.5, "7,500 h", "7,5 h", "450 min"},
        {0.5, "0,500 h", "0,5 h", "30 min"},
        {0, "0 h", " ", " "},
        {-1, " ", " ", " "},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(WTModelHoursText(c.hours), QString::fromUtf8(c.model)) << c.hours;
        EXPECT_EQ(WTShortHoursText(c.hours), QString::fromUtf8(c.shortwork)) << c.hours;
        EXPECT_EQ(WTBreakMinutesText(c.hours), QString::fromUtf8(c.minutes)) << c.hours;
    }
    const TDateTime day = EncodeDate(2026, 3, 9);
    // Times are fractions of a day, so 16.5 / 24 is 16:30.
    EXPECT_EQ(WTTimeRangeText(day + 8.0 / 24, day + 16.5 / 24), QStringLiteral("08:00-16:30"));
    EXPECT_EQ(WTTimeRangeText(day, day + 8.0 / 24), QStringLiteral(" "));   // from midnight
    // The end lies on the midnight that closes the day, and a range that touches midnight at
    // either side shows a blank.
    EXPECT_EQ(WTTimeRangeText(day + 22.0 / 24, day + 1), QStringLiteral(" "));
}

// An hours field ("##0.0#####"): one decimal at least, six at most.
TEST(WTConfigTexts, HoursFieldKeepsOneToSixDecimals)
{
    // 40 keeps one decimal ("40,0"), while the seventh decimal of 7.3333333 is dropped.
    const struct {
        double hours;
        const char *text;
    } cases[] = {
        {40, "40,0"}, {0, "0,0"}, {7.7, "7,7"}, {21.999, "21,999"}, {7.3333333, "7,333333"}, {160.25, "160,25"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTHoursFieldText(c.hours), QString::fromUtf8(c.text)) << c.hours;
}

TEST(WTConfigTexts, DuplicateNamesCountCase)
{
    // The marks stand in the order of the names. Both holders of "Früh" are marked, not just the
    // second, and "früh" counts as another name.
    const std::vector<bool> marks = WTDuplicateNames({QStringLiteral("Früh"), QStringLiteral("Spät"),
                                                      QStringLiteral("Früh"), QStringLiteral("früh")});
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true, false}));
}

TEST(WTConfigTexts, RuleUseMarks)
{
    // A mark is set only where state and use contradict each other: inactive but used, or active
    // but unused. An active rule in use has an image without text or hint, and an inactive, unused
    // one has no image at all (-1).
    const struct {
        bool active;
        int uses;
        int image;
        const char *text;
        bool hint;
    } cases[] = {
        {false, 1, 263, "(WIRD VERWENDET)", true},
        {true, 0, 264, "(NICHT VERWENDET)", true},
        {true, 2, 262, "", false},
        {false, 0, -1, "", false},
    };
    for (const auto &c : cases) {
        const TWTRuleUseMark mark = WTRuleUseMark(c.active, c.uses);
        EXPECT_EQ(WTRuleImageIndex(c.active, mark), c.image) << c.active << c.uses;
        EXPECT_EQ(WTRuleStaticText(mark), QString::fromUtf8(c.text)) << c.active << c.uses;
        EXPECT_EQ(!WTRuleHint(mark).isEmpty(), c.hint) << c.active << c.uses;
    }
    EXPECT_EQ(WTRuleHint(WTRuleUseMark(false, 1)),
              QStringLiteral("HINWEIS: Die Regelung ist inaktiv wird aber in einem Arbeitszeitmodell verwendet."));
}

} // namespace kl::test
