// The task import's list without a database: the creation-date range with
// its till bound as the day after, the state and text filters, the value
// tables of state and priority, the order of the list with new keys given
// and handed to the source once, and the result text.

#include "kl_qstringprint.h"
#include "taskimport.h"

#include "guidkeys.h"
#include "taskimport_testsource.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The time defaults to midnight, so importAt(2026, 3, 1) is exactly the kind of day bound the
// filter works with. A test spells out hours only where the time of day decides the outcome.
TDateTime importAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return EncodeDateTime(y, mo, d, h, mi, s);
}

// Sets only the subject and creation time. The tests below count on the rest staying at its
// defaults: no due date, not completed and no key. Passing 0 for created makes a task without a
// creation date.
TKLTask importTask(const QString &subject, TDateTime created)
{
    TKLTask t;
    t.subject = subject;
    t.CreationTime = created;
    return t;
}

TEST(TaskImportFilter, TheTillBoundIsTheDayAfter)
{
    TKLTaskImportFilter filter;
    filter.range = klfdDateUserdefined;
    filter.from = importAt(2026, 3, 1);
    // The user names the last day that still counts, given here as its midnight. The bound has to
    // move on to 1 April 0:00, or a task created during 31 March would be dropped.
    filter.till = importAt(2026, 3, 31);
    TDateTime after = 0;
    TDateTime before = 0;
    KLTaskImportCreationBounds(filter, importAt(2026, 3, 10), after, before);
    EXPECT_EQ(after, importAt(2026, 3, 1));
    EXPECT_EQ(before, importAt(2026, 4, 1));

    struct Case {
        TDateTime created;
        bool kept;
    };
    // Both bounds are exclusive: a task is kept when its creation time lies strictly between after
    // and before. 31.03. 23:59:59 is still below 01.04. 0:00 and stays, while the two midnights
    // themselves fall out.
    const Case cases[] = {
        {importAt(2026, 3, 1, 0, 0), false},   // after 01.03. 0:00, not at it
        {importAt(2026, 3, 1, 0, 0, 1), true},
        {importAt(2026, 3, 31, 23, 59, 59), true},
        {importAt(2026, 4, 1, 0, 0), false},   // before 01.04. 0:00
        {importAt(2026, 2, 28, 12, 0), false},
        {0, false},                            // no creation time with a bound set
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLTaskImportKeeps(importTask(QStringLiteral("x"), c.created), filter, importAt(2026, 3, 10)), c.kept)
            << c.created.toQDateTime().toString().toStdString();

    // The named ranges take their days from today; "< Alles >" keeps everything.
    filter.range = klfdDateThisMonth;
    // Clearing the user's own dates leaves today as the one thing the month can come from. Today
    // carries 10:00 here, and the expected bounds are still midnights.
    filter.from = filter.till = 0;
    KLTaskImportCreationBounds(filter, importAt(2026, 3, 10, 10, 0), after, before);
    EXPECT_EQ(after, importAt(2026, 3, 1));
    EXPECT_EQ(before, importAt(2026, 4, 1));
    filter.range = klfdDateAll;
    // after and before still hold the March bounds from the call above, so the zeros show that an
    // open range resets them instead of leaving them untouched.
    KLTaskImportCreationBounds(filter, importAt(2026, 3, 10), after, before);
    EXPECT_EQ(after, TDateTime(0));
    EXPECT_EQ(before, TDateTime(0));
    // With no bound set, the creation time is not tested at all, so the undated task that the
    // March range refused passes here.
    EXPECT_TRUE(KLTaskImportKeeps(importTask(QStringLiteral("x"), 0), filter, importAt(2026, 3, 10)));
}

TEST(TaskImportFilter, StateAndText)
{
    // The time of day matters: dueToday falls at 23:00, later than this moment, and must still
    // count as due. Due is therefore decided by the day, and 11 March 0:00 is already too late.
    const TDateTime today = importAt(2026, 3, 10, 10, 0);
    TKLTask open = importTask(QStringLiteral("Angebot schreiben"), importAt(2026, 3, 2));
    TKLTask dueToday = open;
    dueToday.DueDate = importAt(2026, 3, 10, 23, 0);
    TKLTask dueTomorrow = open;
    dueTomorrow.DueDate = importAt(2026, 3, 11, 0, 0);
    // Nine days overdue but completed. Completion wins over the due date, so this task matches the
    // done state and neither open nor due.
    TKLTask doneOverdue = open;
    doneOverdue.DueDate = importAt(2026, 3, 1);
    doneOverdue.DateCompleted = importAt(2026, 3, 2, 9, 0);

    struct Case {
        const TKLTask *task;
        int state;
        bool kept;
    };
    const Case cases[] = {
        {&open, kltisAll, true},         {&doneOverdue, kltisAll, true},   {&doneOverdue, kltisDone, true},
        {&open, kltisDone, false},       {&open, kltisOpen, true},         {&doneOverdue, kltisOpen, false},
        {&dueToday, kltisDue, true},     {&dueTomorrow, kltisDue, false},  {&doneOverdue, kltisDue, false},
        {&open, kltisDue, false},        // no due date: never due
    };
    TKLTaskImportFilter filter;
    filter.range = klfdDateAll;
    for (const Case &c : cases) {
        filter.state = c.state;
        EXPECT_EQ(KLTaskImportKeeps(*c.task, filter, today), c.kept) << c.state;
    }
    filter.state = kltisAll;
    // The text is searched anywhere in the subject without regard to case, across word boundaries
    // too ("bot sch"). A star stands for any run of characters, so "a*s" fits "Angebot schreiben".
    // Two blanks do not occur in that subject, yet the task is kept: a text of blanks filters
    // nothing.
    const struct {
        const char *text;
        bool kept;
    } texts[] = {{"", true}, {"angebot", true}, {"SCHREIB", true}, {"bot sch", true}, {"Rechnung", false},
                 {"a*s", true}, {"  ", true}};
    for (const auto &t : texts) {
        filter.text = QString::fromUtf8(t.text);
        EXPECT_EQ(KLTaskImportKeeps(open, filter, today), t.kept) << t.text;
    }
    EXPECT_EQ(KLTaskImportStateCaptions(),
              (QStringList{QStringLiteral("< Alle >"), QStringLiteral("Erledigt"), QStringLiteral("Offen"),
                           QStringLiteral("Fällig")}));
}

TEST(TaskImportValues, StateAndPriorityTables)
{
    // Each pair is the input and the expected result. Values outside the table fall back instead
    // of failing: states 5 and -1 give 0.
    const int states[][2] = {{0, 0}, {1, 2}, {2, 6}, {3, 4}, {4, 3}, {5, 0}, {-1, 0}};
    for (const auto &s : states)
        EXPECT_EQ(KLTaskImportTaskState(s[0]), s[1]) << s[0];
    // Here the fallback is 3, not 0, as -1 shows.
    const int priorities[][2] = {{0, 4}, {1, 3}, {2, 2}, {3, 3}, {-1, 3}};
    for (const auto &p : priorities)
        EXPECT_EQ(KLTaskImportPriority(p[0]), p[1]) << p[0];
}

TEST(TaskImportList, NewestFirstAndNewKeysStoredOnce)
{
    TListTaskSource source;
    TKLTask keyed = importTask(QStringLiteral("Mit Schlüssel"), importAt(2026, 3, 3));
    keyed.todo_nr = QStringLiteral("{8C000000-0000-4000-8000-000000000001}");
    // The entries are deliberately out of date order, and only one has a key, so sorting and key
    // giving both have work to do.
    source.entries = {importTask(QStringLiteral("Alt"), importAt(2026, 3, 2)), keyed,
                      importTask(QStringLiteral("Ohne Datum"), 0), importTask(QStringLiteral("Neu"), importAt(2026, 3, 9)),
                      importTask(QStringLiteral("Anderer Text"), importAt(2026, 3, 5))};
    TKLTaskImportFilter filter;
    filter.range = klfdDateAll;
    filter.text = QStringLiteral("e");
    const TKLTaskImportList list = KLReadTaskImportList(source, filter, importAt(2026, 3, 10));
    ASSERT_TRUE(list.read);
    QStringList subjects;
    for (const TKLTask &t : list.rows)
        subjects << t.subject;
    // Days 9, 5 and 3 of March in falling order; the task with creation time 0 sorts last.
    EXPECT_EQ(subjects, (QStringList{QStringLiteral("Neu"), QStringLiteral("Anderer Text"),
                                     QStringLiteral("Mit Schlüssel"), QStringLiteral("Ohne Datum")}));
    // "Alt" holds no "e": it is not listed and gets no key.
    EXPECT_EQ(list.newKeys, 3);
    // Five entries, less "Alt" and the one already keyed, leave three, handed over in a single
    // call. The ASSERTs also guard the at(0) accesses that follow.
    ASSERT_EQ(source.writes.size(), 1);
    ASSERT_EQ(source.writes.at(0).size(), 3);
    for (const TKLTask &t : source.writes.at(0)) {
        EXPECT_TRUE(KLIsGuidKeyText(t.todo_nr)) << t.todo_nr.toStdString();
        EXPECT_NE(t.subject, u"Mit Schlüssel");
        EXPECT_NE(t.subject, u"Alt");
    }
    EXPECT_EQ(list.rows.at(2).todo_nr, keyed.todo_nr);
    // The listed row carries the same key that was stored, and the batch starts with the list's
    // first row.
    EXPECT_EQ(list.rows.at(0).todo_nr, source.writes.at(0).at(0).todo_nr);
    EXPECT_TRUE(list.keyError.isEmpty());
}

TEST(TaskImportList, AFailedKeyWriteKeepsTheRowsAndAFailedReadGivesNone)
{
    TListTaskSource source;
    source.entries = {importTask(QStringLiteral("Eins"), importAt(2026, 3, 2))};
    // With this text set, the source still records the batch but reports the write as failed.
    source.writeError = QStringLiteral("schreibgeschützt");
    TKLTaskImportFilter filter;
    filter.range = klfdDateAll;
    TKLTaskImportList list = KLReadTaskImportList(source, filter, importAt(2026, 3, 10));
    EXPECT_TRUE(list.read);
    EXPECT_EQ(list.keyError, u"schreibgeschützt");
    ASSERT_EQ(list.rows.size(), 1);
    // The row keeps its new key in the list although the source did not store it; keyError is what
    // tells the caller.
    EXPECT_TRUE(KLIsGuidKeyText(list.rows.at(0).todo_nr));

    source.readError = QStringLiteral("Die Datei x ist fehlerhaft (Zeile 3): kaputt");
    // Without this, the batch recorded by the first call would still be there and the last check
    // would fail.
    source.writes.clear();
    list = KLReadTaskImportList(source, filter, importAt(2026, 3, 10));
    EXPECT_FALSE(list.read);
    EXPECT_EQ(list.readError, source.readError);
    EXPECT_TRUE(list.rows.isEmpty());
    // The source still holds its entry, but after a failed read no key is made or handed over.
    EXPECT_TRUE(source.writes.isEmpty());
}

TEST(TaskImportResult, CountsAndRefusedRows)
{
    TKLTaskImportResult result;
    result.added = 2;
    result.changed = 1;
    // Lines are separated by a bare \r, and \r\r leaves an empty line between blocks. Without
    // refused rows, their block is left out entirely.
    EXPECT_EQ(KLTaskImportResultText(result), u"Die Datensätze wurden importiert.\r\rNeu: 2\rGeändert: 1");
    // The refused rows add a count of their own and one line each, with the subject and the reason
    // in brackets chosen by the refusal value. The counts of new and changed tasks stay as they
    // were.
    result.refused << TKLTaskImportRefused{QStringLiteral("Vorlage"), QString(), TKLTaskImportRefusal::Template}
                   << TKLTaskImportRefused{QStringLiteral("Fremd"), QString(), TKLTaskImportRefusal::BadKey};
    EXPECT_EQ(KLTaskImportResultText(result),
              u"Die Datensätze wurden importiert.\r\rNeu: 2\rGeändert: 1\r\rNicht importiert: 2"
              u"\rVorlage (der Schlüssel gehört zu einer Aufgabenvorlage)\rFremd (kein gültiger Schlüssel)");
}

} // namespace
} // namespace kl::test
