// The holiday-calendar list on SQLite, year 2026, calendar K: a check box
// writes one row that unchecking cancels and checking again revives; the
// date cells; the country filter; the copy into a further year (edit right
// asked when it runs); deleting K with its rows; boxes of a user who may not
// change them; new and renamed calendars; the assigned days only.
#include "wtholidaycalendarlist_dbfixture.h"
#include "../wtlistprint_testing.h"

namespace kl::test {

// A box writes to the database as soon as it is set, with no separate save, so the rows are
// counted directly after each SetCheckState. The pair of counts, all rows and live rows, tells a
// cancelled row from a deleted or a second one.
TEST_F(WTHolidayCalendarListDb, CheckingUncheckingAndCheckingAgainLeavesExactlyOneLiveRow)
{
    TqvWTTreeHolidayCalendars list;
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.FilterYear(), 2026);
    PVirtualNode node = holidayNode(list, kAugsburg);
    ASSERT_NE(node, nullptr);
    // K starts without rows and E may edit, so the box is empty and can be changed; a disabled box
    // would report csUncheckedPressed.
    EXPECT_EQ(list.CheckState(node), csUncheckedNormal);

    list.SetCheckState(node, csCheckedNormal);
    EXPECT_EQ(rows(kAugsburg, 2026, false), 1);
    EXPECT_EQ(rows(kAugsburg, 2026, true), 1);
    EXPECT_TRUE(list.HasChanged());
    list.SetCheckState(node, csUncheckedNormal);
    // The row stays in the table and only loses its live state: 1 in total, 0 live.
    EXPECT_EQ(rows(kAugsburg, 2026, false), 1);
    EXPECT_EQ(rows(kAugsburg, 2026, true), 0);
    // Must revive the cancelled row; a fresh insert would make the total 2.
    list.SetCheckState(node, csCheckedNormal);
    EXPECT_EQ(rows(kAugsburg, 2026, false), 1);
    EXPECT_EQ(rows(kAugsburg, 2026, true), 1);
    EXPECT_TRUE(scripted.shown.isEmpty());

    // read again: the box shows the live row, the calendar counts it
    ASSERT_TRUE(list.Read(kK));
    // Reading again clears the changed mark that the first SetCheckState set.
    EXPECT_FALSE(list.HasChanged());
    // Looked up anew, since the earlier pointer belongs to the tree as it was before Read.
    node = holidayNode(list, kAugsburg);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(list.CheckState(node), csCheckedNormal);
    EXPECT_EQ(list.FindByNr(kK)->totalcheckcount, 1);
    // Only a lower bound, because the total depends on how many templates the database brings
    // along.
    EXPECT_GT(list.FindByNr(kK)->totalcount, 10);
}

// The cells combine the template's stored date with the filter year, so the expected weekdays hold
// for 2026 only. Easter Sunday is computed for the year and its name carries no star, unlike the
// recurring Augsburg holiday.
TEST_F(WTHolidayCalendarListDb, DateCellsShowTheDateInTheYearWithItsWeekday)
{
    TqvWTTreeHolidayCalendars list;
    ASSERT_TRUE(list.Read());
    const PVirtualNode augsburg = holidayNode(list, kAugsburg);
    const PVirtualNode easter = holidayNode(list, kOstersonntag);
    ASSERT_TRUE(augsburg && easter);
    EXPECT_EQ(list.NodeText(augsburg, wtchdcDate), QStringLiteral("08.08.2026 Sa"));
    EXPECT_EQ(list.NodeText(augsburg, wtchdcName), QStringLiteral("Augsburger Friedensfest *"));
    EXPECT_EQ(list.NodeText(easter, wtchdcDate), QStringLiteral("05.04.2026 So"));
    EXPECT_EQ(list.NodeText(easter, wtchdcName), QStringLiteral("Ostersonntag"));
    // K was seeded with active = 1, which the column shows as J.
    EXPECT_EQ(list.NodeText(list.FindByNr(kK)->node, wtchdcActive), QStringLiteral("J"));

    // a one-time holiday of another year: unchecked and disabled
    list.SetFilterYear(2027);
    // The new filter year is followed by a Read before the boxes are looked at. The template of
    // 08.05.2026 then lies outside 2027.
    ASSERT_TRUE(list.Read(kK));
    const PVirtualNode once = holidayNode(list, kOnce2026);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(list.CheckState(once), csUncheckedPressed);
    // Setting a disabled box must change neither the table nor the box, so even cancelled rows are
    // counted here.
    list.SetCheckState(once, csCheckedNormal);
    EXPECT_EQ(rows(kOnce2026, 2027, false), 0);
    EXPECT_EQ(list.CheckState(once), csUncheckedPressed);
}

TEST_F(WTHolidayCalendarListDb, AHalfDayTemplateEndsInAHalfAndTheCountryFilterChoosesTemplatesAndCalendars)
{
    // K is a German calendar and would drop out under CH. Without a country it is listed under
    // Switzerland, which holidayNode needs because it searches K only.
    exec(QStringLiteral("update holidaycalendars set countrycode = null where HolidayCalendar_Nr = ?"), {kK});
    TqvWTTreeHolidayCalendars list;
    // the stored view settings are read first; the filters set afterwards count
    list.Initialize(0);
    list.FilterCountrycode = QStringLiteral("CH");
    ASSERT_TRUE(list.Read());
    const PVirtualNode half = holidayNode(list, kVorTagDerArbeit);
    // The null check has to stop the test, as NodeText is called with this node next.
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(list.NodeText(half, wtchdcName), QStringLiteral("Vor Tag der Arbeit ½"));
    // German-only templates and calendars are not listed
    EXPECT_EQ(holidayNode(list, kAugsburg), nullptr);
    EXPECT_EQ(list.FindByNr(kNordrheinWestfalen), nullptr);
}

// The three source rows stand for the three kinds of template: recurring, computed and one-time.
// The one-time holiday has no date in 2027, so 3 rows in 2026 become 2 in 2027.
TEST_F(WTHolidayCalendarListDb, CopyIntoTheNextYearTakesRecurringAndComputedHolidaysOnce)
{
    addRow(kAugsburg, 2026);
    addRow(kOstersonntag, 2026);
    addRow(kOnce2026, 2026);
    TqvWTTreeHolidayCalendars list;
    ASSERT_TRUE(list.Read(kK));
    answerYear(list, QStringLiteral("2027"));
    QString result;
    list.ExecutePopupmenuCommand(pmchdcDuplicate, kK, result, QString());
    ASSERT_EQ(asked.size(), 1);
    // The last part is the text the list proposed, recorded before the answer replaced it. It is
    // 2027, one more than the year shown.
    EXPECT_EQ(asked[0], QStringLiteral("Feiertagskalender für weiteres Jahr erstellen / Jahr / 2027"));
    EXPECT_EQ(rows(kAugsburg, 2027, true), 1);
    EXPECT_EQ(rows(kOstersonntag, 2027, true), 1);
    EXPECT_EQ(rows(kOnce2026, 2027, false), 0);
    EXPECT_EQ(rowsOfYear(2027), 2);

    // 2027 now has holidays, so the second run adds nothing and the count stays at 2 instead of
    // growing to 4.
    list.ExecutePopupmenuCommand(pmchdcDuplicate, kK, result, QString());
    EXPECT_EQ(rowsOfYear(2027), 2);

    // A year that is too early, a text without a number and an empty answer all end the copy
    // without a message. Each pass installs a new answer in place of the previous one.
    for (const char *year : {"2019", "kein Jahr", ""}) {
        answerYear(list, QString::fromUtf8(year));
        list.ExecutePopupmenuCommand(pmchdcDuplicate, kK, result, QString());
        EXPECT_EQ(rowsOfYear(2019), 0) << year;
    }
    EXPECT_TRUE(scripted.shown.isEmpty());
}

// The command stays enabled for a viewer and the right is asked when it runs. The refusal comes
// before the year prompt, hence the empty asked although an answer was prepared.
TEST_F(WTHolidayCalendarListDb, AViewerWithoutTheEditRightCannotCopy)
{
    addRow(kAugsburg, 2026);
    // Replaces the four rights granted in SetUp, so it has to come before the list is used.
    loadRights({kWTRightViewHoliday});
    TqvWTTreeHolidayCalendars list;
    ASSERT_TRUE(list.Read(kK));
    answerYear(list, QStringLiteral("2027"));
    EXPECT_TRUE(list.CheckEnabled(pmchdcDuplicate));
    QString result;
    list.ExecutePopupmenuCommand(pmchdcDuplicate, kK, result, QString());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(rowsOfYear(2027), 0);
    ASSERT_EQ(scripted.shown.size(), 1);
    EXPECT_EQ(scripted.shown[0], QStringLiteral("Rechtesystem: Sie haben keine Rechte um Feiertage zu ändern."));
}

// One live and one cancelled row show that a disabled box follows the live state and not the mere
// presence of a row.
TEST_F(WTHolidayCalendarListDb, BoxesOfAUserWhoMayNotChangeThemShowLiveRowsOnlyAndWriteNothing)
{
    addRow(kAugsburg, 2026);
    addRow(kOstersonntag, 2026);
    // Cancels the row by SQL; any date in storniert makes it count as cancelled.
    exec(QStringLiteral("update holidays set storniert = ? where holidaytemplate_nr = ?"),
         {wtLocal(2026, 3, 1), kOstersonntag});
    loadRights({kWTRightViewHoliday});
    TqvWTTreeHolidayCalendars list;
    ASSERT_TRUE(list.Read(kK));
    const PVirtualNode augsburg = holidayNode(list, kAugsburg);
    const PVirtualNode easter = holidayNode(list, kOstersonntag);
    ASSERT_TRUE(augsburg && easter);
    // The pressed states are the disabled forms of checked and unchecked.
    EXPECT_EQ(list.CheckState(augsburg), csCheckedPressed);
    EXPECT_EQ(list.CheckState(easter), csUncheckedPressed);
    // The cancelled Easter row is left out of the count, so 1 and not 2.
    EXPECT_EQ(list.FindByNr(kK)->totalcheckcount, 1);

    // The attempt is answered with the rights message. Box, row and changed mark must all stay as
    // they were, otherwise the list would show something the table does not hold.
    list.SetCheckState(augsburg, csUncheckedNormal);
    ASSERT_EQ(scripted.shown.size(), 1);
    EXPECT_EQ(scripted.shown[0], QStringLiteral("Rechtesystem: Sie haben keine Rechte um Feiertage zu ändern."));
    EXPECT_EQ(list.CheckState(augsburg), csCheckedPressed);
    EXPECT_EQ(rows(kAugsburg, 2026, true), 1);
    EXPECT_FALSE(list.HasChanged());
}

// The rows lie in two different years while the list shows 2026 only. Deleting must reach both,
// since rows left in 2027 would belong to a cancelled calendar.
TEST_F(WTHolidayCalendarListDb, DeletingKAsksThenCancelsItsRowsAndK)
{
    addRow(kAugsburg, 2026);
    addRow(kOstersonntag, 2027);
    TqvWTTreeHolidayCalendars list;
    ASSERT_TRUE(list.Read(kK));
    // The selection must be made before the delete, whose question names K.
    list.SetSelectedHolidayCalendar_Nr(kK);
    // The scripted user says no first: the question is shown, the action returns false and both
    // rows stay live.
    scripted.answer = false;
    EXPECT_FALSE(list.ExecuteActionDelete(QString()));
    ASSERT_EQ(scripted.shown.size(), 1);
    EXPECT_EQ(scripted.shown[0], QStringLiteral("Feiertagskalender löschen: Wollen Sie den Feiertagskalender"
                                                "\r\n\r\n\"K\"\r\n\r\nwirklich löschen?"));
    EXPECT_EQ(rowsOfYear(2026) + rowsOfYear(2027), 2);

    scripted.answer = true;
    EXPECT_TRUE(list.ExecuteActionDelete(QString()));
    EXPECT_EQ(rowsOfYear(2026) + rowsOfYear(2027), 0);
    // The calendar's row is kept and marked as cancelled, with E as the user who did it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from holidaycalendars where HolidayCalendar_Nr = '%1' and "
                                   "storniert is not null and storniertvon_nr = '%2'")
                        .arg(kK, kE)),
              1);
    EXPECT_EQ(list.FindByNr(kK), nullptr);
}

// Cancelling the holidays and the calendar is one unit. With writes to holidaycalendars refused,
// the holidays must not stay cancelled on their own.
TEST_F(WTHolidayCalendarListDb, AFailedCancellationOfTheCalendarKeepsItsHolidaysLive)
{
    addRow(kAugsburg, 2026);
    TqvWTTreeHolidayCalendars list;
    ASSERT_TRUE(list.Read(kK));
    // Set up after the seeding and reading, so that only the deletion meets the refusal.
    WTRefuseWritesTo(QStringLiteral("holidaycalendars"), main);
    EXPECT_FALSE(list.DeleteByNrInDB(kK));
    EXPECT_EQ(rows(kAugsburg, 2026, true), 1);
    // A key that is no GUID is refused as well.
    EXPECT_FALSE(list.DeleteByNrInDB(QStringLiteral("x' or '1'='1")));
}

TEST_F(WTHolidayCalendarListDb, NewAndRenameWriteTheTypedNameAndIgnoreBlanks)
{
    TqvWTTreeHolidayCalendars list;
    ASSERT_TRUE(list.Read());
    // The apostrophe shows that the name arrives unchanged. It is doubled in the count below only
    // because the name is a literal there.
    QString answer = QStringLiteral("O'Brien & Co");
    // Captures answer by reference, so each later assignment decides what the next prompt returns.
    list.TextInput = [&](QWidget *, const QString &, const QString &, QString &text) {
        text = answer;
        return true;
    };
    // Filled by ExecuteActionNew with the key of the new calendar; the checks below depend on it.
    QString key;
    ASSERT_TRUE(list.ExecuteActionNew(key));
    EXPECT_EQ(count(QStringLiteral("select count(*) from holidaycalendars where HolidayCalendar_Nr = '%1' and "
                                   "calendarname = 'O''Brien & Co' and countrycode = 'DE' and creator_nr = '%2'")
                        .arg(key, kE)),
              1);
    // The new calendar is in the list without the test calling Read again.
    ASSERT_NE(list.FindByNr(key), nullptr);
    list.SetSelectedHolidayCalendar_Nr(key);
    // A name of blanks counts as no name: the edit returns false, although the prompt itself was
    // confirmed.
    answer = QStringLiteral("   ");
    EXPECT_FALSE(list.ExecuteActionEdit(key));
    answer = QStringLiteral("Neu");
    EXPECT_TRUE(list.ExecuteActionEdit(key));
    EXPECT_EQ(count(QStringLiteral("select count(*) from holidaycalendars where calendarname = 'Neu'")), 1);
}

TEST_F(WTHolidayCalendarListDb, AssignedDaysOnlyKeepsTheCheckedHolidays)
{
    addRow(kAugsburg, 2026);
    TqvWTTreeHolidayCalendars list;
    // Emptied so that the check below sees only messages raised by Initialize.
    notifier->messages.clear();
    list.Initialize(0);
    // the stored view settings are read without a complaint
    EXPECT_TRUE(notifier->messages.empty());
    list.FilterHolidayCalendar_Nr = kK;
    list.FilterState = wtfshdcAssignedDaysOnly;
    ASSERT_TRUE(list.Read(kK));
    // The filter key leaves K as the only root, and its one live row leaves one child.
    EXPECT_EQ(list.RootNodeCount(), 1);
    EXPECT_EQ(list.ChildCount(list.FindByNr(kK)->node), 1);
    // The complement under the same calendar: Augsburg disappears and Easter, which has no row in
    // 2026, appears.
    list.FilterState = wtfshdcUnassignedDaysOnly;
    ASSERT_TRUE(list.Read(kK));
    EXPECT_EQ(holidayNode(list, kAugsburg), nullptr);
    EXPECT_NE(holidayNode(list, kOstersonntag), nullptr);
}

// Ctrl+P (the list has no print button) with the holidays shown prints those
// the calendar holds in the year, under the calendar; without them the
// calendars.
TEST_F(WTHolidayCalendarListDb, ThePrintButtonPrintsTheHolidaysACalendarHoldsOrTheCalendars)
{
    {
        // The block ends the first list before the second one is built; the row it wrote stays in
        // the database.
        TqvWTTreeHolidayCalendars list;
        // Checking the box writes the row, so the printout has one holiday to show under K.
        const TWTPrintedList printed = WTClickPrintButton(list, pmchdcPrint, [](TqvWTTreeHolidayCalendars &l) {
            ASSERT_TRUE(l.Read());
            l.SetCheckState(holidayNode(l, kAugsburg), csCheckedNormal);
        }, true);
        ASSERT_TRUE(printed.clicked);
        EXPECT_EQ(printed.optionsAsked, QStringList{QStringLiteral("Holidaycalendars")});
        EXPECT_EQ(printed.title, QStringLiteral("Feiertagskalender 2026"));
        EXPECT_TRUE(printed.text.contains(QStringLiteral("Augsburger Friedensfest"))) << printed.text.toStdString();
        EXPECT_TRUE(printed.text.contains(QStringLiteral("08.08.2026")));
        // a template the calendar does not hold
        EXPECT_FALSE(printed.text.contains(QStringLiteral("Einmaliger Feiertag")));
    }
    TqvWTTreeHolidayCalendars list;
    // Without this option the title loses its year. Augsburg is still assigned to K in the table,
    // so its absence from the text comes from the option.
    list.OptionsExt.remove(wtoehdcShowHolidays);
    const TWTPrintedList printed =
        WTClickPrintButton(list, pmchdcPrint, [](TqvWTTreeHolidayCalendars &l) { ASSERT_TRUE(l.Read()); }, true);
    ASSERT_TRUE(printed.clicked);
    EXPECT_EQ(printed.title, QStringLiteral("Feiertagskalender"));
    EXPECT_TRUE(printed.text.contains(QStringLiteral("K "))) << printed.text.toStdString();
    EXPECT_FALSE(printed.text.contains(QStringLiteral("Augsburger Friedensfest")));
}

} // namespace kl::test
