// The day work models without window or database: target hours from the
// frame, the list's SELECT, its command rules, cells and duplicates, the
// questions and the dialog state.
#include "wtdaymodelrules.h"

#include "sqlbuilders.h"
#include "treerecords_worktime.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// TDateTime counts in days, so minutes since midnight are divided by the 1440 minutes of a day:
// hm(7, 30) is 450 / 1440 = 0.3125. The divisor must stay a floating-point literal, because an
// integer division would turn each time before midnight into 0.
TDateTime hm(int h, int m)
{
    return TDateTime((h * 60 + m) / 1440.0);
}

} // namespace

// An end earlier than the start is taken as the next day's, so 22:00 to 06:00 gives 8 hours. Equal
// ends give 0 and not 24, and a missing end gives no value at all, which callers have to tell
// apart from 0 hours.
TEST(WTDayModelTargetHours, FromTheFrameAcrossMidnightAndNotWithoutBothEnds)
{
    // The filled flags are separate from the times because a zero TDateTime is also midnight; the
    // time alone could not say whether a field was left empty.
    const struct {
        bool fromfilled;
        TDateTime from;
        bool tillfilled;
        TDateTime till;
        std::optional<double> hours;
    } cases[] = {
        {true, hm(7, 0), true, hm(16, 30), 9.5},
        {true, hm(22, 0), true, hm(6, 0), 8.0},
        {true, hm(8, 0), true, hm(8, 0), 0.0},
        {true, hm(8, 0), true, hm(8, 20), 20.0 / 60.0},
        // a date part does not count, only the time of day
        {true, TDateTime(46090.0) + hm(7, 0), true, TDateTime(46000.0) + hm(15, 0), 8.0},
        {true, hm(8, 0), false, TDateTime(), std::nullopt},
        {false, TDateTime(), true, hm(16, 0), std::nullopt},
    };
    // The ASSERT on has_value comes before the values are compared, so neither optional is
    // dereferenced while empty. Both times are streamed as day fractions to identify the failing
    // row.
    for (const auto &c : cases) {
        const auto hours = WTTargetHoursFromFrame(c.fromfilled, c.from, c.tillfilled, c.till);
        ASSERT_EQ(hours.has_value(), c.hours.has_value()) << double(c.from) << " " << double(c.till);
        if (hours) {
            // Fractions such as 20 / 1440 have no exact binary form, so the hours are compared
            // with a tolerance.
            EXPECT_NEAR(*hours, *c.hours, 1e-6) << double(c.from) << " " << double(c.till);
        }
    }
}

// The expected text is assembled the way the query is laid out: the base, each filter in
// parentheses followed by AND, the fixed condition, then the order. Filter values are expected as
// named parameters and not inside the text.
TEST(WTDayModelList, SelectBindsKeyAndNameAndFiltersByState)
{
    const QString key = QStringLiteral("{A1000000-0000-4000-8000-000000000001}");
    const QString base = QStringLiteral("select wmd.* from workmodeldays wmd where ");
    // This condition stands in each expected statement, whatever the state filter: cancelled rows
    // and the row of the empty GUID stay out even with klfswmdAll. The placeholder :emptyguid is
    // absent from the expected parameter lists, so a query that reported it in params would fail
    // here.
    const QString live = QStringLiteral("wmd.storniert is null and wmd.workmodelday_nr <> :emptyguid");
    const QString order = QStringLiteral(" order by wmd.daymodelname ");
    // For the name filter the expected condition and pattern come from the same helpers the SQL
    // builders offer. The row therefore fixes that the column, the parameter name and the contains
    // pattern are used, not how the helpers escape the quote, the underscore or the percent sign.
    const struct {
        QString key, name;
        TqvWTTreeWorkmodelDaysFilterState state;
        QString sql;
        QList<QPair<QString, QVariant>> params;
    } cases[] = {
        {{}, {}, klfswmdAll, base + live + order, {}},
        // a key that is no GUID is not a filter and never reaches the text
        {QStringLiteral("x' or 1=1 --"), {}, klfswmdAll, base + live + order, {}},
        {key, {}, klfswmdAll, base + QStringLiteral("(wmd.workmodelday_nr = :fkey) AND ") + live + order,
         {{QStringLiteral("fkey"), key}}},
        {{}, QStringLiteral("Fr'ü_h%"), klfswmdActive,
         base + QStringLiteral("(wmd.active = 1) AND (") + KLDBLikeCondition(QStringLiteral("wmd.daymodelname"),
                                                                              QStringLiteral("fname")) +
             QStringLiteral(") AND ") + live + order,
         {{QStringLiteral("fname"), KLDBLikeContainsPattern(QStringLiteral("Fr'ü_h%"))}}},
        {{}, {}, klfswmdInactive, base + QStringLiteral("(wmd.active = 0) AND ") + live + order, {}},
    };
    // simplified() folds runs of white space on both sides, so line breaks in the statement may
    // change freely. The parameters are compared exactly, including their order.
    for (const auto &c : cases) {
        const TWTDayListQuery q = WTDayListSQL(c.key, c.name, c.state);
        EXPECT_EQ(q.sql.simplified().toStdString(), c.sql.simplified().toStdString()) << c.key.toStdString() << c.name.toStdString();
        EXPECT_EQ(q.params, c.params) << c.key.toStdString();
    }
}

// Each row departs from a state in which everything is allowed, so a wrong result points to the
// one condition that was changed.
TEST(WTDayModelList, CommandRules)
{
    // readOnly, treeEnabled and the disabled flags keep their defaults here. The first row expects
    // each of its four commands enabled, so those defaults must not block anything.
    TWTDayListState all;
    all.rightCreate = all.rightEdit = all.rightDelete = all.rightView = true;
    all.hasKey = all.focusedIsDay = true;
    all.empty = false;
    // The change is applied to a copy, so the rows cannot influence one another and the baseline
    // remains usable for the checks after the loop.
    const auto with = [&](auto change) {
        TWTDayListState s = all;
        change(s);
        return s;
    };
    // Edit stays enabled with the create right alone, while view alone does not enable it. Print
    // needs the view right and a list that is not empty, but neither a focused row nor a writable
    // list.
    const struct {
        const char *what;
        TWTDayListState s;
        bool neu, edit, del, print;
    } cases[] = {
        {"all rights, a focused row", all, true, true, true, true},
        {"create only", with([](auto &s) { s.rightEdit = s.rightDelete = s.rightView = false; }), true, true, false,
         false},
        {"view only", with([](auto &s) { s.rightCreate = s.rightEdit = s.rightDelete = false; }), false, false, false,
         true},
        {"read-only list", with([](auto &s) { s.readOnly = true; }), false, false, false, true},
        {"no focused row", with([](auto &s) { s.hasKey = s.focusedIsDay = false; }), true, false, false, true},
        {"empty list", with([](auto &s) { s.empty = true; s.hasKey = s.focusedIsDay = false; }), true, false, false,
         false},
        {"options switch actions off",
         with([](auto &s) { s.disabledNew = s.disabledEdit = s.disabledDelete = true; }), false, false, false, true},
        {"tree disabled", with([](auto &s) { s.treeEnabled = false; }), false, false, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CheckWTDayListEnabled(pmcwmdNewDayModel, c.s), c.neu) << c.what;
        EXPECT_EQ(CheckWTDayListEnabled(pmcwmdEdit, c.s), c.edit) << c.what;
        EXPECT_EQ(CheckWTDayListEnabled(pmcwmdDelete, c.s), c.del) << c.what;
        EXPECT_EQ(CheckWTDayListEnabled(pmcwmdPrint, c.s), c.print) << c.what;
        // The filter command depends on treeEnabled alone; rights, focus and an empty list leave
        // it usable.
        EXPECT_EQ(CheckWTDayListEnabled(pmcwmdFilterActiveOnly, c.s), c.s.treeEnabled) << c.what;
    }
    // a flat list has nothing to open or close
    EXPECT_FALSE(CheckWTDayListEnabled(pmcwmdExpandAll, all));
    EXPECT_FALSE(CheckWTDayListVisible(pmcwmdCollapseAll, all));
    // the edit button shows only with the edit right, new only with the create right
    EXPECT_FALSE(CheckWTDayListVisible(pmcwmdEdit, with([](auto &s) { s.rightEdit = false; })));
    // Visibility and enabling are separate rules: without the edit right the edit button is
    // hidden, although the create right alone would still enable the command.
    EXPECT_FALSE(CheckWTDayListVisible(pmcwmdNewDayModel, with([](auto &s) { s.rightCreate = false; })));
}

// An empty cell is a single space and not an empty string, so the expectations compare with " ".
TEST(WTDayModelList, CellTextsOfADayRow)
{
    TWorkmodelDayRec rec;
    rec.daymodelname = QStringLiteral("Früh");
    rec.daymodelshortcut = QStringLiteral("F");
    // The zero time is also midnight. A frame that starts there gives the blank cell, even though
    // its end is filled.
    rec.frametime_from = TDateTime();
    rec.frametime_till = hm(8, 0);
    rec.coretime_from = hm(9, 0);
    rec.coretime_till = hm(15, 0);
    rec.flexibreakhours = 0.5;
    rec.shortworkhoursday = 0;
    // Whole hours are written without decimals and others with three and a decimal comma, so 7.5
    // becomes "7,500 h". Zero is a real value and is shown; a negative number gives the blank
    // cell.
    const struct {
        double hours;
        const char *text;
    } hours[] = {{8, "8 h"}, {7.5, "7,500 h"}, {0, "0 h"}, {-1, " "}};
    for (const auto &h : hours) {
        rec.hoursday = h.hours;
        EXPECT_EQ(WTDayCellText(rec, wmdhHoursday), QString::fromUtf8(h.text)) << h.hours;
    }
    EXPECT_EQ(WTDayCellText(rec, wmdhName), QStringLiteral("Früh"));
    EXPECT_EQ(WTDayCellText(rec, wmdhShortcut), QStringLiteral("F"));
    EXPECT_EQ(WTDayCellText(rec, wmdhFrametime), QStringLiteral(" "));  // 00:00-08:00
    EXPECT_EQ(WTDayCellText(rec, wmdhCoretime), QStringLiteral("09:00-15:00"));
    // The flextime column repeats the core time, so both columns have to change together.
    EXPECT_EQ(WTDayCellText(rec, wmdhFlextime), WTDayCellText(rec, wmdhCoretime));
    // Break hours are converted to minutes: 0.5 * 60 = 30. Short-time hours of 0 give a blank
    // cell, unlike target hours of 0, which show "0 h".
    EXPECT_EQ(WTDayCellText(rec, wmdhFlexibreakHours), QStringLiteral("30 min"));
    EXPECT_EQ(WTDayCellText(rec, wmdhShortworkHours), QStringLiteral(" "));
}

// The comparison is by exact name, so "Früh" and "früh" count as two different models.
TEST(WTDayModelList, TwoRowsOfTheSameNameAreMarkedAndHintedCaseCounts)
{
    TWorkmodelDayRec a, b, c, d;
    a.daymodelname = b.daymodelname = QStringLiteral("Früh");
    c.daymodelname = QStringLiteral("früh");
    d.daymodelname = QStringLiteral("Spät");
    // The function takes pointers and sets isduplicate in the records themselves, which is why a
    // to d can be checked directly afterwards.
    std::vector<TWorkmodelDayRec *> rows = {&a, &b, &c, &d};
    WTMarkDuplicateDays(rows);
    EXPECT_TRUE(a.isduplicate);
    EXPECT_TRUE(b.isduplicate);
    EXPECT_FALSE(c.isduplicate);
    EXPECT_FALSE(d.isduplicate);
    // The hint reads the flag set above. WTMarkDuplicateDays therefore has to run first, otherwise
    // the hint would be the bare name, as it is for c.
    EXPECT_EQ(WTDayHint(a),
              QStringLiteral("Früh\n\nDas Tagesmodell mit der Bezeichnung \"Früh\" ist mehrfach vorhanden."));
    EXPECT_EQ(WTDayHint(c), QStringLiteral("früh"));
    // A name of 1200 characters is cut, so the whole hint is exactly 1000 characters long.
    TWorkmodelDayRec longname;
    longname.daymodelname = QString(1200, u'x');
    EXPECT_EQ(WTDayHint(longname).size(), 1000);
}

// A count of 0 leaves the bare question. From 1 on a sentence is put in front of it, with the
// singular for 1 and the plural from 2.
TEST(WTDayModelQuestions, DeleteNamesTheWeekModelsThatUseTheModel)
{
    const QString question = QStringLiteral("Wollen Sie das Tagesmodell\n\n\"Früh\"\n\nwirklich löschen?");
    EXPECT_EQ(WTDayDeleteQuestion(QStringLiteral("Früh"), 0), question);
    EXPECT_EQ(WTDayDeleteQuestion(QStringLiteral("Früh"), 1),
              QStringLiteral("Das Tagesmodell wird in 1 Wochenmodell verwendet.\n\n") + question);
    EXPECT_EQ(WTDayDeleteQuestion(QStringLiteral("Früh"), 2),
              QStringLiteral("Das Tagesmodell wird in 2 Wochenmodellen verwendet.\n\n") + question);
    EXPECT_EQ(WTDayUseQuestion(3),
              QStringLiteral("Dieses Tagesmodell wurde bereits 3 mal zum Stempeln verwendet.\n"
                             "Änderungen werden sich rückwirkend auf alle Zeitstempel auswirken.\n\n"
                             "Sind sie sicher das Sie die Änderungen übernehmen wollen?"));
}

// Saving needs a change, the edit right, a name and a shortcut. The modified mark needs just the
// change and the right, so an incomplete form is marked but cannot be saved.
TEST(WTDayModelDialog, StateFromNameShortcutHoursChangeAndRight)
{
    // The caption of the cancel button follows the change alone: the row with only the view right
    // still expects "Abbruch", because changed is true there.
    const struct {
        const char *what;
        QString name, shortcut;
        double hours;
        bool changed, edit;
        bool save, mark, calc;
        const char *cancel;
    } cases[] = {
        {"changed and complete", QStringLiteral("Früh"), QStringLiteral("F"), 8, true, true, true, true, true,
         "Abbruch"},
        {"unchanged", QStringLiteral("Früh"), QStringLiteral("F"), 8, false, true, false, false, true, "Schließen"},
        {"empty name", QString(), QStringLiteral("F"), 8, true, true, false, true, true, "Abbruch"},
        {"empty shortcut", QStringLiteral("Früh"), QString(), 8, true, true, false, true, true, "Abbruch"},
        // target hours are highlighted, not required
        {"no target hours", QStringLiteral("Früh"), QStringLiteral("F"), 0, true, true, true, true, true, "Abbruch"},
        {"view right only", QStringLiteral("Früh"), QStringLiteral("F"), 8, true, false, false, false, false,
         "Abbruch"},
    };
    // The fourth and fifth arguments stay true throughout the table, so calcEnabled varies with
    // the edit right alone. The check after the loop clears the fifth and expects the calculation
    // to be off despite that right.
    for (const auto &c : cases) {
        const TWTDayDialogState s = RefreshWTDayDialogState(c.name, c.shortcut, c.hours, true, true, c.changed, c.edit);
        EXPECT_EQ(s.saveEnabled, c.save) << c.what;
        EXPECT_EQ(s.modifiedMark, c.mark) << c.what;
        EXPECT_EQ(s.calcEnabled, c.calc) << c.what;
        EXPECT_EQ(s.inputsEnabled, c.edit) << c.what;
        EXPECT_EQ(s.cancelCaption, QString::fromUtf8(c.cancel)) << c.what;
        // The three validity flags depend on the field contents only. They are expected even when
        // nothing was changed or the right is missing, and hoursValid may be false while saving
        // stays enabled.
        EXPECT_EQ(s.nameValid, !c.name.isEmpty()) << c.what;
        EXPECT_EQ(s.shortcutValid, !c.shortcut.isEmpty()) << c.what;
        EXPECT_EQ(s.hoursValid, c.hours > 0) << c.what;
    }
    EXPECT_FALSE(RefreshWTDayDialogState(QStringLiteral("a"), QStringLiteral("b"), 8, true, false, true, true)
                     .calcEnabled);
}

} // namespace kl::test
