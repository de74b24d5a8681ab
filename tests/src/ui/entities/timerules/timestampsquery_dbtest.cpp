// The time-entry list's statement run on every test server (the database of
// timestamps_testdb.h): read directly and on the worker thread.

#include "timestamps_testdb.h"

#include <functional>

namespace kl::test {
namespace {

using TimestampsQueryDb = TimestampsDbTest;

// The keys are compared as lists, so their order is tested along with the selection: within the
// one user the rows come by start.
TEST_F(TimestampsQueryDb, APlainUserReadsHisEntriesOfThePeriodOnProjectsOfHisLevelByStart)
{
    EXPECT_EQ(keysOf(TKLTimestampsFilter()), (QStringList{entry(5), entry(2), entry(1)}));
    // every date adds his February entry, still neither Bernd's nor the one above his level
    TKLTimestampsFilter every;
    every.FilterDate = klfdDateAll;
    // Guards the premise of this test: a new filter groups by user. The order without that
    // grouping has a test of its own below.
    ASSERT_TRUE(every.GroupByUser);
    EXPECT_EQ(keysOf(every), (QStringList{entry(4), entry(5), entry(2), entry(1)}));
}

TEST_F(TimestampsQueryDb, CommentSearchesMatchTheirWordsLiterallyAndChangeNoSql)
{
    // The typed text is matched without regard to case and an asterisk stands for any text, so
    // both "abc*def" and "ABCxyz" find entry(2). ODER finds rows with either word. The last four
    // texts would change the statement if they were written into it; as bound values they are
    // words that no comment contains.
    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        {QStringLiteral("O'Neil"), {entry(1)}},
        {QStringLiteral("abc*def"), {entry(2)}},
        {QStringLiteral("ABCxyz"), {entry(2)}},
        {QStringLiteral("50% f"), {entry(5)}},
        {QStringLiteral("fertig ODER Anruf"), {entry(5), entry(1)}},
        {QStringLiteral("' or '1'='1"), {}},
        {QStringLiteral(":now"), {}},
        {QStringLiteral("{fn x}"), {}},
        {QStringLiteral("');delete from times;--"), {}},
    };
    for (const auto &c : cases) {
        TKLTimestampsFilter f;
        f.FilterComment = c.typed;
        EXPECT_EQ(keysOf(f), c.found) << c.typed.toStdString();
    }
    // The typed delete must not have run.
    EXPECT_EQ(entryCount(), 6);
    // A read that failed would find nothing either. The absence of messages tells the empty
    // results expected above from a refused statement.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(TimestampsQueryDb, ProjectNameAndListsOfKeysAreBound)
{
    TKLTimestampsFilter f;
    f.FilterDate = klfdDateAll;
    // A piece from the middle of the name is enough: "lph" finds the project Alpha.
    f.FilterProjectname = QStringLiteral("lph");
    EXPECT_EQ(keysOf(f), (QStringList{entry(4), entry(5), entry(2), entry(1)}));
    // Emptied so that from here on the key lists alone choose the rows.
    f.FilterProjectname.clear();
    // A list separated by semicolons. The first token is not a key and is passed over, the second
    // one still counts, so the result stays the same as for the name.
    f.MasterClient_Nr = QStringLiteral("kein Schlüssel;") + kKunde;
    f.FilterProjectGUIDS = {QStringLiteral("' or 1=1 --"), kAlpha};
    f.IgnoreMaster.include(klimProject);
    EXPECT_EQ(keysOf(f), (QStringList{entry(4), entry(5), entry(2), entry(1)}));
}

// The list without the user grouping (a single user's list, as the desktop
// shows it): its order follows the grouping and the header's direction, and an
// invoice's list reads every date of the invoice's client.
TEST_F(TimestampsQueryDb, WithoutTheUserGroupingTheRowsComeByTheGroupingAndTheSortDirection)
{
    // Each case changes a new filter, and the first leaves it as it is. Grouping by project gives
    // the plain order by start, because these entries are all on Alpha.
    const struct {
        const char *what;
        std::function<void(TKLTimestampsFilter &)> set;
        QStringList keys;
    } cases[] = {
        {"by start", [](TKLTimestampsFilter &) {}, {entry(5), entry(2), entry(1)}},
        {"by start, descending", [](TKLTimestampsFilter &f) { f.SortDescending = true; },
         {entry(1), entry(2), entry(5)}},
        {"every date", [](TKLTimestampsFilter &f) { f.FilterDate = klfdDateAll; },
         {entry(4), entry(5), entry(2), entry(1)}},
        {"grouped by project", [](TKLTimestampsFilter &f) { f.GroupBy = klgbtsProject; },
         {entry(5), entry(2), entry(1)}},
        {"an invoice of the client",
         [](TKLTimestampsFilter &f) {
             // With every date open the client alone would also give entry(4) and entry(5); the
             // invoice's key is what leaves them out.
             f.FilterDate = klfdDateAll;
             f.FilterInvoice_Nr = kInvoice;
             f.MasterClient_Nr = kKunde;
         },
         {entry(2), entry(1)}},
    };
    for (const auto &c : cases) {
        TKLTimestampsFilter f;
        // Switched off before the case is applied, since a new filter has it on.
        f.GroupByUser = false;
        c.set(f);
        EXPECT_EQ(keysOf(f), c.keys) << c.what;
    }
}

// Goes the way of the list without a thread: build the statement, read the rows, turn them into
// nodes. The same session serves the first and the last step.
TEST_F(TimestampsQueryDb, TheNodesOfTheRowsReadHoldTheirPrices)
{
    TKLTimestampsFilter f;
    f.FilterComment = QStringLiteral("O'Neil");
    const TKLTimestampsSession session = KLCurrentTimestampsSession();
    TKLTimestampsList list;
    KLFillTimestampList(list, KLReadTimestamps(KLBuildTimestampsSQL(f, session)), f, session);
    const int row = list.nodes.findByNr(entry(1));
    // A negative index means not found, and the lines below use it as an index. The entry is
    // looked up by key because the nodes can also hold rows that are no entries, such as the
    // footer.
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.nodes[row].MinutesNeeded, 7);
    EXPECT_EQ(list.nodes[row].PriceExtern.value, 466667);
    EXPECT_EQ(list.nodes[row].PriceIntern.value, 70000);
    EXPECT_EQ(list.nodes[row].currency_lcid, 1031);
    EXPECT_EQ(list.nodes[row].username, QStringLiteral("Anna Albers"));
    EXPECT_EQ(list.nodes[row].FromTime, EncodeDateTime(2024, 3, 14, 8, 0, 0));
    // The search finds a single entry, so the total has to equal that entry's price.
    EXPECT_EQ(list.totals.TotalPriceExtern, 466667);
}

TEST_F(TimestampsQueryDb, TheWorkerThreadReadsTheSameRowsOnAConnectionOfItsOwn)
{
    // The statement is finished before the thread exists; the thread is given nothing else to work
    // from.
    const TKLTimestampsStatement statement = KLBuildTimestampsSQL(TKLTimestampsFilter(), KLCurrentTimestampsSession());
    TKLTimestampsReadThread thread(statement);
    thread.start();
    // The limit of 60 seconds makes a hanging connection fail the test instead of blocking the
    // run. The result is taken only after the thread has ended.
    ASSERT_TRUE(thread.wait(QDeadlineTimer(60000)));
    const TKLTimestampsReadResult result = thread.takeResult();
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    QStringList keys;
    for (const TKLTimestampRow &r : result.rows)
        keys << r.times_nr.toUpper();
    EXPECT_EQ(keys, (QStringList{entry(5), entry(2), entry(1)}));
}

TEST_F(TimestampsQueryDb, AnAbortedReadOnTheWorkerThreadKeepsTheRowsReadSoFar)
{
    const TKLTimestampsStatement statement = KLBuildTimestampsSQL(TKLTimestampsFilter(), KLCurrentTimestampsSession());
    TKLTimestampsReadThread thread(statement);
    // Escape while the second row is read
    thread.onRow = [&thread](int rows) {
        // The handler is set before start, so the thread cannot be reading it while it is
        // assigned. The request comes during the second row: that row is kept and the third,
        // entry(1), is not read.
        if (rows == 2)
            thread.requestAbort();
    };
    thread.start();
    ASSERT_TRUE(thread.wait(QDeadlineTimer(60000)));
    const TKLTimestampsReadResult result = thread.takeResult();
    // An abort is not an error: ok stays true and aborted tells the two apart.
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.aborted);
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].times_nr.toUpper(), entry(5));
    EXPECT_EQ(result.rows[1].times_nr.toUpper(), entry(2));
    EXPECT_EQ(thread.rowsRead(), 2);

    // stopped before it began: no rows, no connection
    TKLTimestampsReadThread early(statement);
    // The request has to outlast the start. If start cleared it, the thread would read the whole
    // list.
    early.requestAbort();
    early.start();
    ASSERT_TRUE(early.wait(QDeadlineTimer(60000)));
    const TKLTimestampsReadResult none = early.takeResult();
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.aborted);
    EXPECT_TRUE(none.rows.empty());
}

TEST_F(TimestampsQueryDb, AFailingReadLeavesNoRowsAndReportsTheDatabaseError)
{
    // with the user grouping and without it (ordered otherwise)
    for (const bool byUser : {true, false}) {
        SCOPED_TRACE(byUser ? "grouped by user" : "not grouped by user");
        // The notifier serves both passes, and the check below expects exactly one message in
        // each.
        notifier->messages.clear();
        TKLTimestampsFilter f;
        f.GroupByUser = byUser;
        // This filter is taken as SQL, so the unknown table makes the server refuse the whole
        // statement.
        f.FilterProjectsSQL = QStringLiteral("select p.project_nr from nosuchtable p");
        TKLTimestampsReadThread thread(KLBuildTimestampsSQL(f, KLCurrentTimestampsSession()));
        thread.start();
        ASSERT_TRUE(thread.wait(QDeadlineTimer(60000)));
        const TKLTimestampsReadResult result = thread.takeResult();
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.rows.empty());
        EXPECT_FALSE(result.error.isEmpty());
        // The result carries the error and this call displays it. Exactly one message afterwards
        // shows that the thread did not report anything by itself.
        KLShowTimestampsReadError(result);
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datenbankfehler"));
        EXPECT_EQ(entryCount(), 6);
    }
}

} // namespace
} // namespace kl::test
