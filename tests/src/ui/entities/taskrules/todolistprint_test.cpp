// The printed task list without a report: the columns for the list's
// grouping and visible columns (the subject always, the text's width by the
// number of columns), the check boxes, the due-date mark of open overdue
// tasks, the group captions of due dates and the task pool, the minutes left
// without an estimate and the options.

#include "todolistprint.h"

#include "guidtext.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {


// A row of one fixed worker. A date of 0 stands for none, so leaving out done makes an open task.
TKLTodoPrintRow task(const QString &subject, TDateTime due, TDateTime done = 0)
{
    TKLTodoPrintRow r;
    r.subject = subject;
    r.ToBeDoneTill = due;
    r.donedate = done;
    r.user_nr = u"{00000000-0000-0000-0000-0000000000A1}"_s;
    r.username = u"Berger, Anna"_s;
    return r;
}

QStringList names(const QList<TKLTodoPrintColumn> &columns)
{
    QStringList out;
    for (const TKLTodoPrintColumn &c : columns)
        out << c.name;
    return out;
}

// The subject is marked as not visible and must print all the same, while the equally hidden
// priority is left out.
TEST(TodoListPrint, TheColumnsFollowGroupingAndTheSubjectAlwaysPrints)
{
    const QList<TKLTodoShownColumn> shown = {{todocol::vtcDateDue, u"Fällig"_s, true},
                                             {todocol::vtcSubject, u"Betreff"_s, false},
                                             {todocol::vtcText, u"Text"_s, true},
                                             {todocol::vtcPriority, u"Priorität"_s, false}};
    TKLTodoPrintSettings s;
    // The count is set by hand and is independent of the list passed in; it alone drives the width
    // of the text column here: 3 gives 16 cm, 4 gives 12 and 5 gives 9.
    s.visibleColumnCount = 3;
    QList<TKLTodoPrintColumn> columns = KLTodoPrintColumns(shown, s);
    EXPECT_EQ(names(columns), (QStringList{u"memCheckbox"_s, u"memTill"_s, u"memSubject"_s, u"memRichView"_s}));
    EXPECT_DOUBLE_EQ(columns[3].widthCm, 16);
    s.groupBy = klgbtdDateDue;
    s.visibleColumnCount = 4;
    columns = KLTodoPrintColumns(shown, s);
    // Grouped by due date, the date stands in the group caption and its own column goes. The text
    // moves from index 3 to 2, which is why the width is read there from now on.
    EXPECT_EQ(names(columns), (QStringList{u"memCheckbox"_s, u"memSubject"_s, u"memRichView"_s}));
    EXPECT_DOUBLE_EQ(columns[2].widthCm, 12);
    s.visibleColumnCount = 5;
    EXPECT_DOUBLE_EQ(KLTodoPrintColumns(shown, s)[2].widthCm, 9);
}

TEST(TodoListPrint, BoxesAndDueMarksFollowDoneAndDueDates)
{
    const TDateTime today = EncodeDate(2024, 3, 15);
    struct Case {
        const char *what;
        TKLTodoPrintRow row;
        QString box;
        bool marked;
    };
    // Against 15.03.2024 an open task due on the 14th or on the day itself is marked, one due on
    // the 16th is not. A done date removes the mark, and a due date of 0 must not count as a date
    // long past.
    const Case cases[] = {
        {"open, overdue", task(u"a"_s, EncodeDate(2024, 3, 14)), u"\u2610"_s, true},
        {"done, same date", task(u"b"_s, EncodeDate(2024, 3, 14), EncodeDate(2024, 3, 14)), u"\u2611"_s, false},
        {"open, due today", task(u"c"_s, today), u"\u2610"_s, true},
        {"open, due later", task(u"d"_s, EncodeDate(2024, 3, 16)), u"\u2610"_s, false},
        {"open, no due date", task(u"e"_s, 0), u"\u2610"_s, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KLTodoPrintCheckbox(c.row), c.box) << c.what;
        EXPECT_EQ(KLTodoPrintDueMarked(c.row, today), c.marked) << c.what;
    }
}

TEST(TodoListPrint, GroupsOfDueDatesAndOfThePool)
{
    TKLTodoPrintSettings s;
    s.groupBy = klgbtdDateDue;
    // The two tasks without a date follow each other and share one caption, so three rows give two
    // groups.
    const TKLTodoPrintModel byDue = KLTodoPrintModel(
        {task(u"a"_s, 0), task(u"b"_s, 0), task(u"c"_s, EncodeDate(2024, 3, 14))}, {{todocol::vtcSubject, u"Betreff"_s}}, s);
    EXPECT_EQ(byDue.groupCaptions, (QStringList{u"Fällig am: kein Endtermin"_s, u"Fällig am: 14.03.2024"_s}));
    s.groupBy = klgbtdUser;
    TKLTodoPrintRow pool = task(u"p"_s, 0);
    // The pool is a worker with a key of its own. Its caption is the pool's title, not the name
    // "keiner" carried by the row.
    pool.user_nr = IdToGuidString(1);
    pool.username = u"keiner"_s;
    const TKLTodoPrintModel byUser = KLTodoPrintModel({pool, task(u"x"_s, 0)}, {{todocol::vtcSubject, u"Betreff"_s}}, s);
    EXPECT_EQ(byUser.groupCaptions,
              (QStringList{u"Bearbeiter:  Allgemeiner Aufgabenpool"_s, u"Bearbeiter:  Berger, Anna"_s}));
    // These groupings of the list have no counterpart in print and come out ungrouped.
    for (TqvKLTreeTodoGroupBy none : {klgbtdNone, klgbtdIncharge, klgbtdCategory, klgbtdTodoGroup, klgbtdTodotype})
        EXPECT_FALSE(KLTodoPrintGrouped(none));
}

TEST(TodoListPrint, MinutesLeftNeedAnEstimate)
{
    TKLTodoPrintColumn left;
    left.column = todocol::vtcMinutesLeft;
    TKLTodoPrintRow r = task(u"a"_s, 0);
    r.minutesneeded = 30;
    // With 30 minutes needed and no estimate the cell stays empty instead of showing a negative
    // rest. With an estimate of 90 it shows 90 - 30 = 60 minutes as 1:00.
    EXPECT_EQ(KLTodoPrintCell(r, left, {}), QString());
    r.minutesestimated = 90;
    EXPECT_EQ(KLTodoPrintCell(r, left, {}), u"1:00"_s);
}

TEST(TodoListPrint, TheOptionsByTheList)
{
    TKLTodoOptionsInput in;
    in.filterState = klfstdDueThisWeek;
    TKLReportOptions o = KLTodoReportOptions(in);
    EXPECT_EQ(o.reporttitle, u"Aufgaben"_s);
    EXPECT_EQ(o.orientation, poPortrait);
    EXPECT_EQ(o.daterangedisplaymode, drdmCalenderWeek);
    EXPECT_FALSE(o.daterangedisplaymodecanchange);
    EXPECT_EQ(o.arrOptionalParameter[2], QString());
    // Both flags are switched together, so the landscape page and the page-break option are
    // checked for the combination.
    in.grouped = in.wideColumnShown = true;
    o = KLTodoReportOptions(in);
    EXPECT_EQ(o.orientation, poLandscape);
    EXPECT_EQ(o.arrOptionalParameter[2], u"Neue Seite pro Gruppe anfangen"_s);
    EXPECT_EQ(KLTodoPrintStateText(klfstdDueToday), u"Fällige"_s);
    EXPECT_EQ(KLTodoPrintStateText(klfstdAll), QString());
}

} // namespace
} // namespace kl::test
