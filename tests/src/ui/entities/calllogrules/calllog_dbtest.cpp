// The call log's statement, nodes, sums and writes on every test server (the
// database of calllog_testdb.h): the duration of short and running calls, the
// groups with their captions and sums, the filters (employees, search text,
// dates, direction, masters) with keys that are no GUID, one call and the
// selected calls read in the list's order, and the cancellation and the
// assignment to a project.

#include "calllog_testdb.h"

#include "calllognodes.h"
#include "calllogquery.h"
#include "kl_clock.h"

#include <QTimeZone>

namespace kl::test {
namespace {

// Checks the call log below the user interface: a filter becomes an SQL statement, its result
// becomes rows, and the rows become a sequence of group and call steps. rowsOf() runs the first
// part of that path; callsOf() and groupedOf() reduce its rows to short texts that a table of
// cases can compare. The tests share the calls of the database fixture and mostly start from
// allCalls(), changing just the fields they are about. Writes are checked by reading the column
// back and by running the statement again. The date range has to be set in the filter before the
// statement is built.
class CallLogDb : public CallLogDbTest {
protected:
    // A grouped list as its groups, each with its calls, sorted by group.
    static QStringList blocksOf(const QStringList &rows)
    {
        QStringList blocks;
        for (const QString &r : rows) {
            // The first row opens a block even without a bracket, so last() is never called on an
            // empty list. "[Alpha GmbH] 2/1", "0221 111", "0221 222" become the single text
            // "[Alpha GmbH] 2/1|0221 111|0221 222|".
            if (r.startsWith(u'[') || blocks.isEmpty())
                blocks << QString();
            blocks.last() += r + u'|';
        }
        // Only the blocks are sorted. The order of the calls inside a group remains part of the
        // comparison.
        blocks.sort();
        return blocks;
    }
    // Takes the filter by value, so the date range worked out here does not reach the caller's
    // copy. With an empty key the whole list is read, with a key just that call.
    std::vector<TKLCallLogRow> rowsOf(TKLCallLogFilter f, const QString &key = QString())
    {
        // Must come before the statement is built, which takes the dates from the filter. Today()
        // is the reference for filters such as today and yesterday.
        KLCallLogDateRange(f, Today());
        const TKLCallLogStatement st = KLBuildCallLogSQL(f, dora(), key);
        auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        q->First();
        return KLReadCallLogRows(*q);
    }
    // The numbers of the calls read, in order.
    QStringList callsOf(const TKLCallLogFilter &f)
    {
        QStringList out;
        for (const TKLCallLogRow &r : rowsOf(f))
            out << r.rec.phonenumber;
        return out;
    }
    // The steps of a grouped read: groups as "[caption] count/minutes", calls by number.
    QStringList groupedOf(TKLCallLogFilter f)
    {
        std::vector<TKLCallLogStep> steps = KLCallLogSteps(rowsOf(f), f.GroupBy);
        // Points into the steps vector. That is valid because the vector neither grows nor moves
        // while the loop runs.
        TCTILogRec *group = nullptr;
        // Taken by reference: the sums are written into the steps themselves, and a copy would
        // lose them. A group step starts its sum at zero, and the calls after it add to it until
        // the next group step.
        for (TKLCallLogStep &s : steps) {
            if (s.group) {
                group = &s.rec;
                KLCallLogResetGroupSum(*group);
            } else {
                KLCallLogAddToGroupSum(s.rec, group, nullptr);
            }
        }
        // A second pass, because a group stands before its calls and its sums are complete only
        // after the last of them.
        QStringList out;
        for (const TKLCallLogStep &s : steps)
            out << (s.group ? QStringLiteral("[%1] %2/%3").arg(s.rec.groupbytext).arg(s.rec.totalcount).arg(s.rec.duration)
                            : s.rec.phonenumber);
        return out;
    }
};

TEST_F(CallLogDb, DurationsAreWholeMinutesBetweenTheTimesAndRunningCallsCountNothing)
{
    struct Case {
        int call;
        int minutes;
        bool running;
    };
    // Calls 2 and 3 both have 0 minutes. Only the end time tells them apart: call 2 ended within a
    // minute, call 3 has none and is still running.
    const Case cases[] = {{1, 1, false}, {2, 0, false}, {3, 0, true}, {4, 30, false}, {6, 20, false}};
    for (const Case &c : cases) {
        const std::vector<TKLCallLogRow> rows = rowsOf(allCalls(), kClCall(c.call));
        ASSERT_EQ(rows.size(), 1u) << c.call;
        EXPECT_EQ(rows[0].rec.duration, c.minutes) << c.call;
        EXPECT_EQ(double(rows[0].rec.tilltime) == 0, c.running) << c.call;
    }
    // the cancelled call is not read
    EXPECT_TRUE(rowsOf(allCalls(), kClCall(5)).empty());
}

TEST_F(CallLogDb, GroupsCarryTheirCaptionsAndSums)
{
    struct Case {
        TqvKLTreeCTILogGroupBy groupBy;
        QStringList rows;
    };
    // The captions read count/minutes. Incoming calls give 0 for the running 030 333, 20 for 0170
    // 555 and 1 for 0221 111, so 3/21. The running call is counted as a call although it adds no
    // minutes. Grouped by contact, 0170 555 and 0221 222 have none and give 20 + 0, so 2/20.
    const Case cases[] = {
        // the nameless contact is captioned with the number of its first call
        {klgbctiContact,
         {QStringLiteral("[< ohne Kontakt >] 2/20"), QStringLiteral("0170 555"), QStringLiteral("0221 222"),
          QStringLiteral("[030 333] 2/30"), QStringLiteral("030 333"), QStringLiteral("030 444"),
          QStringLiteral("[Frau Anna Albers] 1/1"), QStringLiteral("0221 111")}},
        {klgbctiClient,
         {QStringLiteral("[< ohne Kunde >] 1/20"), QStringLiteral("0170 555"), QStringLiteral("[Alpha GmbH] 2/1"),
          QStringLiteral("0221 111"), QStringLiteral("0221 222"), QStringLiteral("[Beta AG] 2/30"),
          QStringLiteral("030 333"), QStringLiteral("030 444")}},
        {klgbctiCalltype,
         // the running call adds nothing to its group's minutes
         {QStringLiteral("[Eingegangen] 3/21"), QStringLiteral("030 333"), QStringLiteral("0170 555"),
          QStringLiteral("0221 111"), QStringLiteral("[Ausgegangen] 2/30"), QStringLiteral("0221 222"),
          QStringLiteral("030 444")}},
    };
    for (const Case &c : cases) {
        // A new filter for each grouping. The grouping goes into the statement and into the steps,
        // and both must use the same one, because groups are formed from rows that arrive in that
        // order.
        TKLCallLogFilter f = allCalls();
        f.GroupBy = c.groupBy;
        // empty names sort first or last by server: compare the groups as blocks
        EXPECT_EQ(blocksOf(groupedOf(f)), blocksOf(c.rows)) << int(c.groupBy);
    }
}

TEST_F(CallLogDb, FiltersNarrowTheList)
{
    struct Case {
        const char *what;
        std::function<void(TKLCallLogFilter &)> set;
        QStringList numbers;
    };
    // Several employees travel in one text, separated by semicolons. The case below captures it by
    // reference, so it has to live as long as the table.
    const QString both = kClDora + u';' + kClEmil;
    // The numbers are compared in order, newest first. A filter whose keys are all unusable gives
    // an empty list and does not fall back to all calls. The text "4 4" does not occur in "030
    // 444" as written; it is found through its digits, 44. With Alpha as master client only 0221
    // 111 remains: 0221 222 has Alpha as its client too, but its project is not one of Alpha's.
    const Case cases[] = {
        {"all, newest first", [](TKLCallLogFilter &) {},
         {QStringLiteral("030 333"), QStringLiteral("0170 555"), QStringLiteral("0221 111"), QStringLiteral("0221 222"),
          QStringLiteral("030 444")}},
        {"Emil", [](TKLCallLogFilter &f) { f.FilterUser_Nr = kClEmil; }, {QStringLiteral("030 444")}},
        {"Dora and Emil", [&](TKLCallLogFilter &f) { f.FilterUser_Nr = both; },
         {QStringLiteral("030 333"), QStringLiteral("0170 555"), QStringLiteral("0221 111"), QStringLiteral("0221 222"),
          QStringLiteral("030 444")}},
        {"Emil and a broken key", [](TKLCallLogFilter &f) { f.FilterUser_Nr = QStringLiteral("x' or 1=1;") + kClEmil; },
         {QStringLiteral("030 444")}},
        {"only broken keys", [](TKLCallLogFilter &f) { f.FilterUser_Nr = QStringLiteral("' or ''='"); }, {}},
        {"today: the running call is left out",
         [](TKLCallLogFilter &f) { f.FilterDate = klfdDateToday; },
         {QStringLiteral("0170 555"), QStringLiteral("0221 111"), QStringLiteral("0221 222")}},
        {"yesterday", [](TKLCallLogFilter &f) { f.FilterDate = klfdDateYesterday; }, {QStringLiteral("030 444")}},
        {"outgoing", [](TKLCallLogFilter &f) { f.FilterState = klclfsOutgoing; },
         {QStringLiteral("0221 222"), QStringLiteral("030 444")}},
        {"number part", [](TKLCallLogFilter &f) { f.FilterText = QStringLiteral("0221"); },
         {QStringLiteral("0221 111"), QStringLiteral("0221 222")}},
        {"comment text", [](TKLCallLogFilter &f) { f.FilterText = QStringLiteral("anruf 4"); },
         {QStringLiteral("030 444")}},
        {"quote and wildcard literally", [](TKLCallLogFilter &f) { f.FilterText = QStringLiteral("'%_"); }, {}},
        {"the digits of a typed number", [](TKLCallLogFilter &f) { f.FilterText = QStringLiteral("4 4"); },
         {QStringLiteral("030 444")}},
        // the master client narrows by the call's project
        {"master client", [](TKLCallLogFilter &f) { f.MasterClient_Nr = kClAlpha; }, {QStringLiteral("0221 111")}},
        {"master client and one employee",
         [](TKLCallLogFilter &f) {
             // Call 1 meets both conditions, so adding the employee changes nothing here.
             f.MasterClient_Nr = kClAlpha;
             f.FilterUser_Nr = kClDora;
         },
         {QStringLiteral("0221 111")}},
        {"master client and another employee",
         [](TKLCallLogFilter &f) {
             // The conditions are joined by "and". Emil's one call is on a project of Beta, so
             // nothing is left for Alpha.
             f.MasterClient_Nr = kClAlpha;
             f.FilterUser_Nr = kClEmil;
         },
         {}},
        {"master client that is no key", [](TKLCallLogFilter &f) { f.MasterClient_Nr = QStringLiteral("' or 1=1 --"); },
         {}},
        {"master parent project", [](TKLCallLogFilter &f) { f.MasterParentProject_Nr = kClSupport; },
         {QStringLiteral("030 444")}},
        {"project list ignored beside a master",
         [](TKLCallLogFilter &f) {
             // Support is a project of Beta. If the project list counted beside the master, 0221
             // 111 could not appear.
             f.MasterClient_Nr = kClAlpha;
             f.FilterProjectGUIDS = {kClSupport};
         },
         {QStringLiteral("0221 111")}},
        {"project list with the project master ignored",
         [](TKLCallLogFilter &f) {
             // The same two settings as in the case before, with the project master ignored: now
             // the project list decides, and the call on Support appears although the master
             // client is still Alpha.
             f.MasterClient_Nr = kClAlpha;
             f.FilterProjectGUIDS = {kClSupport};
             f.IgnoreMaster = {klimProject};
         },
         {QStringLiteral("030 444")}},
        {"limit 2", [](TKLCallLogFilter &f) { f.LimitRecordCount = 2; },
         {QStringLiteral("030 333"), QStringLiteral("0170 555")}},
    };
    for (const Case &c : cases) {
        // Each case starts from a new filter, so no setting carries over to the next one.
        TKLCallLogFilter f = allCalls();
        c.set(f);
        EXPECT_EQ(callsOf(f), c.numbers) << c.what;
    }
}

// A list re-reads one call in place in its grouping's order, and the print
// of the selected calls reads only those (keys that are no GUID dropped).
TEST_F(CallLogDb, OneCallAndTheSelectedCallsReadInTheListsOrder)
{
    struct Case {
        TqvKLTreeCTILogGroupBy groupBy;
        QString key;
        QStringList selected;
        QStringList numbers;
    };
    // The calls are selected as 4, 1 but come back as 1, 4: the order is that of the list, not of
    // the selection. An empty selection leaves the statement unrestricted, which the cases with a
    // key rely on. A key that is no GUID finds no call instead of being dropped, while in a
    // selection it is left out and the valid keys still count.
    const Case cases[] = {
        {klgbctiClient, kClCall(1), {}, {QStringLiteral("0221 111")}},
        {klgbctiContact, kClCall(4), {}, {QStringLiteral("030 444")}},
        {klgbctiClient, kClCall(5), {}, {}},
        {klgbctiClient, QStringLiteral("' or 1=1 --"), {}, {}},
        {klgbctiNone, QString(), {kClCall(4), kClCall(1)}, {QStringLiteral("0221 111"), QStringLiteral("030 444")}},
        {klgbctiNone, QString(), {kClCall(2), QStringLiteral("x' or 1=1 --")}, {QStringLiteral("0221 222")}},
        // the cancelled call stays out even when selected
        {klgbctiNone, QString(), {kClCall(5), kClCall(6)}, {QStringLiteral("0170 555")}},
    };
    for (const Case &c : cases) {
        TKLCallLogFilter f = allCalls();
        f.GroupBy = c.groupBy;
        KLCallLogDateRange(f, Today());
        // The restriction is applied to the finished statement, so the filter, the order and the
        // exclusion of cancelled calls stay in force for the selected calls.
        const TKLCallLogStatement st = KLCallLogRestrictToCalls(KLBuildCallLogSQL(f, dora(), c.key), c.selected);
        auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        q->First();
        QStringList numbers;
        for (const TKLCallLogRow &r : KLReadCallLogRows(*q))
            numbers << r.rec.phonenumber;
        EXPECT_EQ(numbers, c.numbers) << int(c.groupBy) << c.key.toStdString() << c.selected.join(u',').toStdString();
    }
}

TEST_F(CallLogDb, OwnVisibilityShowsOnlyTheOwnCalls)
{
    struct Case {
        QString masterClient;
        QStringList numbers;
    };
    // Four of the five calls are Dora's; 030 444 is missing because it belongs to Emil. That call
    // is also the one on Beta's project, which is why the last case is empty although Beta has a
    // call.
    const Case cases[] = {
        {QString(),
         {QStringLiteral("030 333"), QStringLiteral("0170 555"), QStringLiteral("0221 111"), QStringLiteral("0221 222")}},
        // a client's own call log: the master narrows by the call's project
        {kClAlpha, {QStringLiteral("0221 111")}},
        // Emil's call on Beta's project stays out
        {kClBeta, {}},
    };
    TKLCallLogSession s = dora();
    // The session loses the right to see all calls, and the filter below asks for the own ones as
    // well, so both sides agree on the narrow view.
    s.visibleAll = false;
    for (const Case &c : cases) {
        TKLCallLogFilter f = allCalls();
        f.Visibilitymode = klvmOwn;
        f.MasterClient_Nr = c.masterClient;
        KLCallLogDateRange(f, Today());
        const TKLCallLogStatement st = KLBuildCallLogSQL(f, s);
        auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        q->First();
        QStringList numbers;
        for (const TKLCallLogRow &r : KLReadCallLogRows(*q))
            numbers << r.rec.phonenumber;
        EXPECT_EQ(numbers, c.numbers) << c.masterClient.toStdString();
    }
}

TEST_F(CallLogDb, TheRowKeepsTheNamesAndKeysOfItsLinks)
{
    const std::vector<TKLCallLogRow> rows = rowsOf(allCalls(), kClCall(1));
    ASSERT_EQ(rows.size(), 1u);
    const TCTILogRec &r = rows[0].rec;
    // The row carries the client's name with its number in brackets, whereas the group caption for
    // the same client is plain "Alpha GmbH".
    EXPECT_EQ(r.clientname, QStringLiteral("Alpha GmbH [101]"));
    EXPECT_EQ(r.contactname, QStringLiteral("Frau Anna Albers"));
    EXPECT_TRUE(r.Projectname.contains(QStringLiteral("Wartung")));
    EXPECT_TRUE(r.Projectname.contains(QStringLiteral("Alpha GmbH")));
    // The project name exists in two forms, with and without its client.
    EXPECT_FALSE(r.projectnamewithoutclientname.contains(QStringLiteral("Alpha GmbH")));
    EXPECT_EQ(r.nodeImageIndex, 227);
    EXPECT_EQ(rows[0].clientColor, 0x00FF00);
    // a call on the none project shows an empty project key, its client and contact keep the none key
    const std::vector<TKLCallLogRow> none = rowsOf(allCalls(), kClCall(6));
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].rec.Project_Nr.isEmpty());
    EXPECT_EQ(none[0].rec.client_Nr.toUpper(), kClNone);
    EXPECT_EQ(none[0].rec.contact_Nr.toUpper(), kClNone);
}

TEST_F(CallLogDb, CancellingAndAssigningWriteTheRowAndRefuseKeysThatAreNoGuid)
{
    // A key that is no GUID makes the functions return false. The two assignments check the key of
    // the call and the key of the project separately, each beside otherwise valid keys.
    EXPECT_FALSE(KLCallLogDeleteInDB(QStringLiteral("' or 1=1 --")));
    EXPECT_FALSE(KLCallLogAssignProject(QStringLiteral("x"), kClAlpha, kClWartung));
    EXPECT_FALSE(KLCallLogAssignProject(kClCall(6), kClAlpha, QStringLiteral("x")));
    EXPECT_EQ(KLCallLogClientOfProject(kClSupport).toUpper(), kClBeta);
    // No client is found for such a key, and the result is an empty text, not the none key.
    EXPECT_EQ(KLCallLogClientOfProject(QStringLiteral("' or 1=1 --")), QString());

    ASSERT_TRUE(KLCallLogAssignProject(kClCall(6), kClBeta, kClSupport));
    EXPECT_EQ(stored(kClCall(6), "client_nr").toUpper(), kClBeta);
    EXPECT_EQ(stored(kClCall(6), "project_nr").toUpper(), kClSupport);
    // lastchange is the UTC now of the pinned clock (11:00 UTC)
    auto q = KLDBOpenSQLParams(QStringLiteral("select lastchange from ctilog where ctilog_nr = :k"),
                               {{QStringLiteral("k"), kClCall(6)}}, false, main);
    ASSERT_FALSE(q->Eof());
    // Comparing the hour is enough to tell UTC from a local time that is shifted by whole hours.
    EXPECT_EQ(TDateTime(q->Fields(0).AsDateTime()).toQDateTime().time().hour(), 11);

    ASSERT_TRUE(KLCallLogDeleteInDB(kClCall(6)));
    // Cancelling marks the row and does not remove it: the column can still be read from the
    // table, while the list's statement no longer returns the call.
    EXPECT_FALSE(stored(kClCall(6), "storniert").isEmpty());
    EXPECT_TRUE(rowsOf(allCalls(), kClCall(6)).empty());
    // The comment is cut at the line break, and the carriage return before it goes too; otherwise
    // the comparison with "erste Zeile" would fail.
    ASSERT_TRUE(KLCallLogUpdateComment(kClCall(1), QStringLiteral("erste Zeile\r\nzweite")));
    EXPECT_EQ(stored(kClCall(1), "comment"), QStringLiteral("erste Zeile"));
}

} // namespace
} // namespace kl::test
