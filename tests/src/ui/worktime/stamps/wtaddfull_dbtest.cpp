// The whole-day entry on each server: the state refresh (duration, break
// rule, standard-time hint), the questions before the write, the stamps it
// writes in one transaction, and the opener's answer after save-and-new.
// (The tests that make widgets: wtaddfull_uidbtest.cpp.)

#include "wtaddfull_dbfixture.h"

#include <gtest/gtest.h>

namespace {

// Each entry goes through the same path as in the dialog: refresh the state, save, then read back
// the stamps and the daily totals.
TEST_F(WTAddFullDb, ADayWithABreakAndANightShiftAreWrittenAsManualStamps)
{
    // The break splits the work, so each of its ends has a Geht and a Kommt at the same second;
    // nine hours less 30 minutes give 8:30. In the second case the end lies before the start and
    // means the next morning: the shift is split at midnight into 23:59:59 and 00:00:00, still
    // counts 8:00, and both days need a total.
    struct Case {
        const char *what;
        TWTAddFullEntry entry;
        QString duration;
        QStringList stamps;
        QList<TDateTime> recalculated;
    } cases[] = {
        {"Wed 04.03. 08:00-17:00 with a break 12:00-12:30",
         entry(wtAt(3, 4), wtAt(3, 4, 8), wtAt(3, 4, 17), wtAt(3, 4, 12), wtAt(3, 4, 12, 30)),
         QStringLiteral("8:30"),
         {QStringLiteral("04.03. 08:00:00 Kommt Arbeit manuell"), QStringLiteral("04.03. 12:00:00 Geht Arbeit manuell"),
          QStringLiteral("04.03. 12:00:00 Kommt Pause manuell"), QStringLiteral("04.03. 12:30:00 Geht Pause manuell"),
          QStringLiteral("04.03. 12:30:00 Kommt Arbeit manuell"), QStringLiteral("04.03. 17:00:00 Geht Arbeit manuell")},
         {wtAt(3, 4)}},
        {"Thu 05.03. 22:00-06:00", entry(wtAt(3, 5), wtAt(3, 5, 22), wtAt(3, 5, 6)), QStringLiteral("8:00"),
         {QStringLiteral("05.03. 22:00:00 Kommt Arbeit manuell"), QStringLiteral("05.03. 23:59:59 Geht Arbeit manuell"),
          QStringLiteral("06.03. 00:00:00 Kommt Arbeit manuell"), QStringLiteral("06.03. 06:00:00 Geht Arbeit manuell")},
         {wtAt(3, 5), wtAt(3, 6)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Must be declared before the port, which is built from it and so is destroyed first. A
        // fresh one for each case starts without recorded boxes.
        ScriptedStampsUi script;
        ScopedWTStampsUi port(script.ui());
        const TWTAddFullState s = refresh(c.entry);
        EXPECT_TRUE(s.okEnabled) << s.errorText.toStdString();
        // The state holds the work time as a fraction of a day, hence the factor 24.
        EXPECT_EQ(FormatDurationHours(false, false, false, 0, s.workhours.days() * 24), c.duration);
        QString total;
        ASSERT_TRUE(SaveWTAddFull(nullptr, c.entry, ReadWTDayState(kE, c.entry.date), total))
            << script.shown.join(u'\n').toStdString();
        EXPECT_TRUE(script.shown.isEmpty()) << script.shown.join(u'\n').toStdString();
        EXPECT_EQ(stampsOf(c.entry.date, c.recalculated.last()), c.stamps);
        for (TDateTime day : c.recalculated)
            EXPECT_TRUE(this->total(day).found);
        // The save hands back the total of the entry's own date, so for the night shift that of
        // 05.03. and not of 06.03. The local variable hides the fixture's method of the same name,
        // which is why this-> is needed.
        EXPECT_EQ(total, this->total(c.entry.date).key);
    }
}

TEST_F(WTAddFullDb, RefusalsAndQuestionsWriteNothing)
{
    setMinimumBreak(30);
    // Tue 03.03. holds 3,5 hours already.
    ASSERT_TRUE(InsertWorktimePeriod(kE, QString(), wtsmWorktime, wtAt(3, 3), wtAt(3, 3, 8), wtAt(3, 3, 11, 30), 0, 0,
                                     wtsdPC, QString()));
    // Counts the live stamps of all users, so a stamp written for the wrong user or day would show
    // as well.
    const QString stamps = QStringLiteral("select count(*) from worktimestamps where storniert is null");
    // The error line and the OK button are independent: the 15 minute break blocks OK, the future
    // stamp shows its error but leaves OK enabled, and the day with hours shows no error and only
    // asks when saving.
    struct Case {
        const char *what;
        TWTAddFullEntry entry;
        bool ok;           // OK enabled by the refresh
        QString error;     // the error line
        QStringList boxes; // shown when saving (answered No)
    } cases[] = {
        {"a break shorter than the rule", entry(wtAt(3, 4), wtAt(3, 4, 8), wtAt(3, 4, 17), wtAt(3, 4, 12),
                                                wtAt(3, 4, 12, 15)),
         false, QStringLiteral("Die kürzest mögliche Pause beträgt 30 Minuten."),
         {QStringLiteral("Eingabeprüfung: Die kürzest mögliche Pause beträgt 30 Minuten.")}},
        {"a day holding hours", entry(wtAt(3, 3), wtAt(3, 3, 13), wtAt(3, 3, 16)), true, QString(),
         {QStringLiteral("Zeiten bereits vorhanden: Für Dienstag, 03.03.2026 wurden bereits 3,50 Stunden "
                         "eingetragen.\r\n\r\nWollen Sie den Zeitraum trotzdem eintragen?")}},
        {"a go today in the future", entry(wtAt(3, 10), wtAt(3, 10, 8), wtAt(3, 10, 17)), true,
         QStringLiteral("Sie können keine Stempelung für die Zukunft eintragen."),
         {QStringLiteral("Eingabeprüfung: Sie können keine Stempelung für die Zukunft eintragen.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedStampsUi script;
        script.answer = false;
        ScopedWTStampsUi port(script.ui());
        const TWTAddFullState s = refresh(c.entry);
        EXPECT_EQ(s.okEnabled, c.ok);
        EXPECT_EQ(s.errorText, c.error);
        // Counted just before the save, so the stamps of the 3,5 hours entered above are already
        // included.
        const int before = count(stamps);
        QString total;
        // The save is called even where OK is disabled, which shows that it checks the entry
        // itself and does not rely on the button.
        EXPECT_FALSE(SaveWTAddFull(nullptr, c.entry, ReadWTDayState(kE, c.entry.date), total));
        EXPECT_EQ(script.shown, c.boxes);
        EXPECT_EQ(count(stamps), before);
    }
}

} // namespace
