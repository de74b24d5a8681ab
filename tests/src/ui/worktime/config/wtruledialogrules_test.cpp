// The rule dialogs' decisions without a window: the button state, the
// cut-off period entries and the stored values an untouched control keeps.
#include "wtruledialogrules.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(WTRuleDialogRules, TheStateFollowsRightNameAndChange)
{
    struct Case {
        const char *name;
        bool editRight;
        QString rulename;
        bool changed;
        TWTRuleDialogState expected;
    };
    const QString close = QStringLiteral("Schließen"), cancel = QStringLiteral("Abbruch");
    const Case cases[] = {
        {"unchanged rule", true, QStringLiteral("Standard"), false, {true, true, false, false, close}},
        {"changed rule", true, QStringLiteral("Standard"), true, {true, true, true, true, cancel}},
        {"changed to an empty name", true, QString(), true, {true, false, false, true, cancel}},
        {"without the edit right", false, QStringLiteral("Standard"), true, {false, true, false, false, cancel}},
        {"a blank is a name", true, QStringLiteral(" "), true, {true, true, true, true, cancel}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WTRuleDialogState(c.editRight, c.rulename, c.changed), c.expected);
    }
}

TEST(WTRuleDialogRules, AStoredLongerCutOffPeriodKeepsAnEntryOfItsOwnUntilAnotherIsPicked)
{
    struct Case {
        int stored;
        QStringList items;
        int shown;
        int picked;       // -2: the shown entry stays
        int written;
    };
    const QStringList off{QStringLiteral("Aus"), QStringLiteral("Monat")};
    const Case cases[] = {
        {0, off, 0, -2, 0},
        {1, off, 1, -2, 1},
        {1, off, 1, 0, 0},
        {2, off + QStringList{QStringLiteral("Quartal")}, 2, -2, 2},
        {3, off + QStringList{QStringLiteral("Halbjahr")}, 2, -2, 3},
        {4, off + QStringList{QStringLiteral("Jahr")}, 2, -2, 4},
        {4, off + QStringList{QStringLiteral("Jahr")}, 2, 1, 1},
        {4, off + QStringList{QStringLiteral("Jahr")}, 2, 0, 0},
        // a negative mode shows "Aus" and stays while untouched
        {-1, off, 0, -2, -1},
        {-1, off, 0, 1, 1},
        // a mode beyond the captions shows the last entry and stays
        {7, off, 1, -2, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " picked " << c.picked);
        const QStringList items = WTCutHoursModeItems(c.stored);
        EXPECT_EQ(items, c.items);
        const int shown = WTShownModeIndex(c.stored, int(items.size()));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(WTChosenMode(c.stored, shown, c.picked == -2 ? shown : c.picked), c.written);
    }
    // no entry chosen at all stores "Aus"
    EXPECT_EQ(WTChosenMode(1, 1, -1), 0);
}

TEST(WTRuleDialogRules, AnUntouchedDurationOrTimeKeepsTheStoredValue)
{
    struct Hours {
        double stored;
        int minutes;
        double written;
    };
    const Hours hours[] = {
        {7.333, 440, 7.333},          // shown rounded to 7:20, untouched
        {22.0 / 3.0, 440, 22.0 / 3.0},
        {7.333, 441, 441 / 60.0},     // changed by a minute
        {0.0, 0, 0.0},
        {0.0, 90, 1.5},
        {1.99999, 120, 1.99999},
    };
    for (const Hours &h : hours) {
        SCOPED_TRACE(testing::Message() << h.stored << " h shown as " << h.minutes << " min");
        EXPECT_DOUBLE_EQ(WTKeptHours(h.stored, h.minutes), h.written);
    }
    // A stored time with a date part stays while its time of day is shown.
    const TDateTime stored = TDateTime::fromQDateTime(QDateTime(QDate(1899, 12, 31), QTime(22, 0)));
    const TDateTime shown = TDateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(22, 0)));
    const TDateTime other = TDateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(21, 30)));
    EXPECT_EQ(WTKeptTimeOfDay(stored, shown).days(), stored.days());
    EXPECT_DOUBLE_EQ(WTKeptTimeOfDay(stored, other).days(), TimeOf(other).days());
    EXPECT_DOUBLE_EQ(WTKeptTimeOfDay(TDateTime(), TDateTime()).days(), 0.0);
}
