// Every hour is billed once, on every test server, over the time entries of
// the demo fixture (tests/fixtures/times): the invoice RE-2026-014 holds four
// entries of "Büroumzug Köln" without having marked them billed, so the
// project's open hours leave them out (Anna Berg 5:00 h, not 20:30 h) in the
// project items list and the invoice dialog, the time-entry list and the
// evaluation; a billing-period invoice made through the program that leaves
// its entries unmarked does the same, and posting the open hours as project
// items then takes none of its entries: no entry ever holds an invoice item
// and a project item. Two users who take the same entries: one wins, the
// other writes nothing and is told, whichever way each of them takes them
// and whether one comes after the other's read or both at the same moment.

#include "daterangeitem.h"
#include "invoiceitemposting.h"
#include "projectitemdialogrules.h"
#include "projectitemnodestore.h"
#include "projectitemposting.h"
#include "projectitemsums.h"
#include "projectitemtypes.h"
#include "reportingrows.h"
#include "reportingrowsopentimes.h"
#include "timestampsquery.h"
#include "timestampsreader.h"

#include "kl_sqlscript.h"
#include "kl_testfixturedb.h"
#include "kl_testlocations.h"
#include "kl_testrights.h"

#include "dbexec.h"
#include "dbfactory.h"
#include "kladconnection.h"
#include "kltransaction.h"
#include "lookups.h"
#include "modelsql.h"
#include "rightsfilters.h"
#include "states.h"
#include "timesbilling.h"

#include <latch>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace kl::test::billedoncedb {
namespace {

const QString kAnna = QStringLiteral("{0A720000-0000-4000-8000-000000000001}");
const QString kMueller = QStringLiteral("{0C720000-0000-4000-8000-000000000001}");
const QString kUmzug = QStringLiteral("{0D720000-0000-4000-8000-000000000001}");   // with "Planung" and "Umzug"
const QString kWartung = QStringLiteral("{0D720000-0000-4000-8000-000000000002}");
const QString kInvoice = QStringLiteral("{0E720000-0000-4000-8000-000000000001}");   // RE-2026-014
const QString kInvoiceItem = QStringLiteral("{0E720000-0000-4000-8000-000000000101}");
const QString kNewInvoice = QStringLiteral("{0E720000-0000-4000-8000-0000000000B1}");
const QString kOtherInvoice = QStringLiteral("{0E720000-0000-4000-8000-0000000000B2}");

// The fixture's entries by number: 1..12 of times_demo.sql, 21..25 of projectitems_demo.sql.
QString entry(int n)
{
    return QStringLiteral("{0F720000-0000-4000-8000-0000000000%1}").arg(n, 2, 10, QLatin1Char('0'));
}
int entryNumber(const QString &key)
{
    return key.right(3).left(2).toInt();
}
QString line(int n)
{
    return QStringLiteral("{9F000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}
QList<int> numbersOf(const QStringList &keys)
{
    QList<int> numbers;
    for (const QString &key : keys)
        numbers << entryNumber(key);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

class BilledOnceDb : public PinnedFixtureDbTest {
protected:
    BilledOnceDb() : PinnedFixtureDbTest(QStringLiteral("BilledOnceDb"), localAt(2026, 3, 20, 12, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kAnna, 2);
        KLGrantRightsForTest({KLRightAllTimes, u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}", projectitemrights::ItemNew});
        ASSERT_TRUE(KLReadProjectstates(main));
        notifier->messages.clear();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        for (const char *fixture : {"/fixtures/times/times_demo.sql", "/fixtures/times/projects_demo.sql",
                                    "/fixtures/times/projectitems_demo.sql"}) {
            const QStringList statements = sqlScriptFileStatements(testsSourcePath(fixture));
            EXPECT_FALSE(statements.isEmpty()) << fixture;
            for (const QString &statement : statements)
                exec(statement);
        }
        return !HasFailure();
    }

    // ---- reading open times as the lists read them

    static TKLOpenTimesQuery openTimesOf(const QString &project, const QString &client = QString())
    {
        TKLOpenTimesQuery q;
        q.MasterProject_Nr = project;
        q.MasterClient_Nr = client;
        q.SumUpByUser = true;
        return q;
    }
    // The source the program installs for both lists, on the fixture's day.
    static std::unique_ptr<TKLReportingOpenTimesSource> reportingSource()
    {
        auto source = std::make_unique<TKLReportingOpenTimesSource>();
        source->SessionProvider = [] {
            TKLReportingSession s = KLCurrentReportingSession();
            s.today = EncodeDate(2026, 3, 20);
            return s;
        };
        return source;
    }
    static std::vector<TKLOpenTimeRow> reportingRows(const TKLOpenTimesQuery &query)
    {
        const auto source = reportingSource();
        std::vector<TKLOpenTimeRow> rows;
        EXPECT_TRUE(source->Read(query, rows));
        return rows;
    }
    std::vector<TKLOpenTimeRow> standInRows(const TKLOpenTimesQuery &query)
    {
        TKLOpenTimesSQLStandIn source(main);
        std::vector<TKLOpenTimeRow> rows;
        EXPECT_TRUE(source.Read(query, rows));
        return rows;
    }
    static int minutesOf(const std::vector<TKLOpenTimeRow> &rows, const QString &user = QString())
    {
        int minutes = 0;
        for (const TKLOpenTimeRow &r : rows)
            if (user.isEmpty() || KLSameKey(r.user_nr, user))
                minutes += r.TotalMinutesNeeded;
        return minutes;
    }
    static QList<int> entriesOf(const std::vector<TKLOpenTimeRow> &rows)
    {
        QStringList keys;
        for (const TKLOpenTimeRow &r : rows)
            keys += r.times_nr;
        return numbersOf(keys);
    }

    // ---- the project items list's block and its posting

    static TKLOpenTimesEnv env()
    {
        TKLOpenTimesEnv e;
        e.rangeText = [](TDateTime from, TDateTime till) -> QString {
            return from.toQDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                   + till.toQDate().toString(QStringLiteral("dd.MM.yyyy"));
        };
        return e;
    }
    struct OpenTimesList {
        TKLProjectItemNodeTree tree;
        PVirtualNode grand = nullptr;
    };
    // The list of the master project reads its block "Noch nicht verbuchte Zeiten".
    static void readList(OpenTimesList &list, const QString &project, const QString &client = QString())
    {
        list.grand = KLProjectItemsReadOpenTimes(list.tree, openTimesOf(project, client), *reportingSource(), env());
    }
    // "Offene Zeiten als Leistungsposten verbuchen" for every row, not marked billed.
    bool postEveryRow(OpenTimesList &list, const QString &project, TKLADConnection *adc)
    {
        TKLOpenTimesPostContext c;
        c.showTimestamps = true;
        c.MasterProject_Nr = project;
        c.env = env();
        c.adc = adc;
        notifier->answers = {101 /* Einzelsummen */, mrNo};
        return KLProjectItemsPostOpenTimes(*list.tree.root(), c, QString(), nullptr);
    }

    // ---- the invoice's billing period, as the dialog saves it

    struct Period {
        TInvoiceItemRec rec;
        TKLDateRangeTimesLink link;
    };
    // "Abrechnungszeitraum" of the project in March for the invoice, the
    // entries not marked billed: the dialog's save, not yet posted.
    Period savePeriod(const QString &invoice, const QString &key, const QString &project)
    {
        Period p;
        p.rec.invoiceitem_nr = key;
        p.rec.invoice_nr = invoice;
        p.rec.client_nr = kMueller;
        TKLDateRangeSaveInput in;
        in.project_nr = project;
        in.itemtext = QStringLiteral("März");
        in.from = EncodeDate(2026, 3, 1);
        in.till = EncodeDate(2026, 3, 31);
        in.minutes = 210;
        in.netsum = 875000;
        in.defaultVat = 19;
        TKLDateRangeFilter f;
        f.client_nr = kMueller;
        f.project_nr = project;
        f.parent_project_nr = project;
        f.from = in.from;
        f.till = in.till;
        f.invoiceitem_nr = key;
        notifier->answers = {mrNo};
        EXPECT_TRUE(KLSaveDateRange(nullptr, p.rec, in, f, p.link, main));
        return p;
    }
    // The invoice dialog posts the line with the dialog's link.
    TKLInvoiceItemsPostResult postPeriod(const QString &invoice, Period &p, TKLADConnection *adc)
    {
        TKLInvoiceItemsPosting posting;
        posting.invoice_nr = invoice;
        posting.user_nr = kAnna;
        posting.lines << &p.rec;
        posting.links.insert(p.rec.invoiceitem_nr.toUpper(), p.link);
        return PostInvoiceItemLines(*adc, posting);
    }
    void addInvoice(const QString &key, const QString &number)
    {
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicedate, invoicename, invoicenumber, client_nr, "
                            "currency_lcid, date_created) values (?, ?, 'Wartung März', ?, ?, 1031, ?)"),
             {key, localAt(2026, 3, 20), number, kMueller, localAt(2026, 3, 20, 9, 0)});
    }

    // ---- what the entries hold

    int count(const QString &sql, const TKLBoundValues &values = {})
    {
        return int(KLModelFirstNumber(main, sql, values, -1));
    }
    // Entries on an invoice item and a project item at once: never any.
    int doublyLinked()
    {
        return count(QStringLiteral("select count(*) from times where invoiceitem_nr is not null and invoiceitem_nr "
                                    "<> :emptyguid and projectitem_nr is not null and projectitem_nr <> :emptyguid"));
    }
    QList<int> entriesOfInvoiceItem(const QString &item)
    {
        return numbersOf(KLModelFirstColumn(main, QStringLiteral("select times_nr from times where invoiceitem_nr = :i"),
                                            {{QStringLiteral("i"), item}}));
    }
    // Of every project, or of the one given.
    QList<int> entriesOnProjectItems(const QString &project = QString())
    {
        QString sql = QStringLiteral("select times_nr from times where projectitem_nr is not null and projectitem_nr "
                                     "<> :emptyguid");
        TKLBoundValues values;
        if (!project.isEmpty()) {
            sql += QStringLiteral(" and project_nr = :p");
            values.append({QStringLiteral("p"), project});
        }
        return numbersOf(KLModelFirstColumn(main, sql, values));
    }
    int liveProjectItems()
    {
        return count(QStringLiteral("select count(*) from projectitems where storniert is null"));
    }
    int invoiceItemRows(const QString &key)
    {
        return count(QStringLiteral("select count(*) from invoiceitems where invoiceitem_nr = :k"),
                     {{QStringLiteral("k"), key}});
    }
    bool toldTaken() const
    {
        for (const TNotification &n : notifier->messages)
            if (n.caption == QString::fromUtf16(KLTimesTakenCaption) && n.text == KLTimesTakenMessage())
                return true;
        return false;
    }
};

// The fixture's invoice holds entries 1 to 4, none marked billed: Anna's open
// hours of "Büroumzug Köln" are 5:00 h (Planung 2:00, Umzug 3:00), in the
// source both lists read through and in the list's own stand-in alike; the
// entries on project items (24, 25) and in the invoice stay out.
TEST_F(BilledOnceDb, TheOpenHoursOfTheProjectLeaveOutTheEntriesOfTheInvoice)
{
    ASSERT_EQ(entriesOfInvoiceItem(kInvoiceItem), (QList<int>{1, 2, 3, 4}));
    const struct {
        const char *what;
        std::vector<TKLOpenTimeRow> rows;
    } sources[] = {
        {"the evaluation's source", reportingRows(openTimesOf(kUmzug))},
        {"the stand-in", standInRows(openTimesOf(kUmzug))},
    };
    for (const auto &s : sources) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(minutesOf(s.rows, kAnna), 300) << "5:00 h";
        EXPECT_EQ(minutesOf(s.rows), 540);
        EXPECT_EQ(entriesOf(s.rows), (QList<int>{21, 22, 23}));
    }
    // the client's open hours: the invoice's entries stay out there too
    EXPECT_EQ(entriesOf(reportingRows(openTimesOf(QString(), kMueller))), (QList<int>{5, 6, 7, 8, 21, 22, 23}));
    EXPECT_EQ(KLCountInvoiceTimes(kInvoice, main), 4);
}

// The time-entry list's and the evaluation's "noch nicht verrechnet": not
// the invoice's entries either.
TEST_F(BilledOnceDb, NotBilledYetInTheListsLeavesOutTheEntriesOfTheInvoice)
{
    TKLTimestampsFilter times;
    times.MasterParent_Project_Nr = kUmzug;
    times.FilterDate = klfdDateAll;
    times.FilterStatus = klfstsNotAccounted;
    QStringList listed;
    for (const TKLTimestampRow &r : KLReadTimestamps(KLBuildTimestampsSQL(times, KLCurrentTimestampsSession())))
        listed << r.times_nr;
    EXPECT_EQ(numbersOf(listed), (QList<int>{21, 22, 23}));
    // the invoice's own list: its four entries
    TKLTimestampsFilter ofInvoice;
    ofInvoice.FilterDate = klfdDateAll;
    ofInvoice.FilterInvoice_Nr = kInvoice;
    listed.clear();
    for (const TKLTimestampRow &r : KLReadTimestamps(KLBuildTimestampsSQL(ofInvoice, KLCurrentTimestampsSession())))
        listed << r.times_nr;
    EXPECT_EQ(numbersOf(listed), (QList<int>{1, 2, 3, 4}));

    TKLReportingState view;
    view.MasterProject_Nr = kUmzug;
    view.FilterDate = klfdDateAll;
    view.FilterAccountMode = klfamAll;
    view.Visibilitymode = klvmAll;
    view.FilterTimestampState = klfstsNotAccounted;
    TKLReportingSession session = KLCurrentReportingSession();
    session.today = EncodeDate(2026, 3, 20);
    TKLReportingNodeStore store;
    KLReadReportingRows(view, session, KLCurrentReportingRowsEnv({}), store);
    QStringList reported;
    for (const TReportItemRec *r : store.RecsOf(ntrpReportItem))
        reported += r->included_timestamps.split(u';', Qt::SkipEmptyParts);
    EXPECT_EQ(numbersOf(reported), (QList<int>{21, 22, 23}));
}

// The user's path: an invoice bills "Wartung Süd" for March through the
// billing-period dialog, answering "Nein" to the marking; then the
// project items list of the client posts its open hours as items. The
// invoice's entries are not among the open hours, no item takes them, and
// no entry holds both links.
TEST_F(BilledOnceDb, APeriodInvoiceLeftUnmarkedThenTheOpenHoursBilledAsItemsBillEachEntryOnce)
{
    addInvoice(kNewInvoice, QStringLiteral("RE-2026-015"));
    Period period = savePeriod(kNewInvoice, line(1), kWartung);
    EXPECT_EQ(period.link.count, 3) << "5, 6 and the running 12";
    ASSERT_FALSE(period.link.markBilled);
    ASSERT_TRUE(postPeriod(kNewInvoice, period, main).ok);
    EXPECT_EQ(entriesOfInvoiceItem(line(1)), (QList<int>{5, 6, 12}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from times where invoiceitem_nr = :i and state = 0"),
                    {{QStringLiteral("i"), line(1)}}),
              3)
        << "left unmarked";

    OpenTimesList list;
    readList(list, QString(), kMueller);
    ASSERT_NE(list.grand, nullptr);
    QStringList open;
    for (const auto &child : list.grand->children)
        open += KLProjectItemRecOf(child.get())->included_timestamps.split(u';', Qt::SkipEmptyParts);
    EXPECT_EQ(numbersOf(open), (QList<int>{7, 8, 21, 22, 23}));
    const int itemsBefore = liveProjectItems();
    notifier->messages.clear();
    ASSERT_TRUE(postEveryRow(list, QString(), main));
    EXPECT_FALSE(toldTaken());
    EXPECT_GT(liveProjectItems(), itemsBefore);
    EXPECT_EQ(entriesOnProjectItems(), (QList<int>{7, 8, 21, 22, 23, 24, 25}));
    EXPECT_EQ(entriesOfInvoiceItem(line(1)), (QList<int>{5, 6, 12}));
    EXPECT_EQ(entriesOfInvoiceItem(kInvoiceItem), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(doublyLinked(), 0);

    // and the other way round: a second period of the client takes nothing billed
    addInvoice(kOtherInvoice, QStringLiteral("RE-2026-016"));
    Period again = savePeriod(kOtherInvoice, line(2), kUmzug);
    EXPECT_EQ(again.link.count, 0);
    ASSERT_TRUE(postPeriod(kOtherInvoice, again, main).ok);
    EXPECT_EQ(entriesOfInvoiceItem(line(2)), QList<int>{});
    EXPECT_EQ(doublyLinked(), 0);
}

// Two users take the same entries, the second from what they read before
// the first wrote: whichever way each takes them, the first wins and the
// second writes nothing, keeps the entries where the first put them and is
// told.
TEST_F(BilledOnceDb, WhoTakesTheEntriesSecondFromAnOlderReadWritesNothingAndIsTold)
{
    enum Way { ProjectItems, Invoice };
    const struct {
        const char *what;
        Way first;
        Way second;
    } cases[] = {
        {"the items list read, then an invoice billed the period", Invoice, ProjectItems},
        {"the invoice's period saved, then the items list posted", ProjectItems, Invoice},
        {"two items lists from one read", ProjectItems, ProjectItems},
        {"two invoices' periods saved before either was posted", Invoice, Invoice},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("update times set invoiceitem_nr = null, projectitem_nr = null, state = 0 where "
                            "project_nr = ?"),
             {kWartung});
        exec(QStringLiteral("delete from invoiceitems where invoiceitem_nr in (?, ?)"), {line(1), line(2)});
        exec(QStringLiteral("delete from invoices where invoice_nr in (?, ?)"), {kNewInvoice, kOtherInvoice});
        exec(QStringLiteral("delete from projectitems where project_nr = ?"), {kWartung});
        addInvoice(kNewInvoice, QStringLiteral("RE-2026-015"));
        addInvoice(kOtherInvoice, QStringLiteral("RE-2026-016"));
        ASSERT_FALSE(HasFailure());

        // both read (or save) before either writes
        OpenTimesList firstList, secondList;
        Period firstPeriod, secondPeriod;
        if (c.first == ProjectItems)
            readList(firstList, kWartung);
        else
            firstPeriod = savePeriod(kNewInvoice, line(1), kWartung);
        if (c.second == ProjectItems)
            readList(secondList, kWartung);
        else
            secondPeriod = savePeriod(kOtherInvoice, line(2), kWartung);
        ASSERT_TRUE(c.first == Invoice || firstList.grand);
        ASSERT_TRUE(c.second == Invoice || secondList.grand);

        if (c.first == ProjectItems)
            ASSERT_TRUE(postEveryRow(firstList, kWartung, main));
        else
            ASSERT_TRUE(postPeriod(kNewInvoice, firstPeriod, main).ok);
        const QList<int> firstTook =
            c.first == ProjectItems ? entriesOnProjectItems(kWartung) : entriesOfInvoiceItem(line(1));
        EXPECT_EQ(firstTook, (c.first == ProjectItems ? QList<int>{5, 6} : QList<int>{5, 6, 12}));
        const int items = liveProjectItems();
        notifier->messages.clear();

        if (c.second == ProjectItems) {
            postEveryRow(secondList, kWartung, main);
            EXPECT_EQ(liveProjectItems(), items) << "no item without its entries";
        } else {
            EXPECT_FALSE(postPeriod(kOtherInvoice, secondPeriod, main).ok);
            EXPECT_EQ(invoiceItemRows(line(2)), 0) << "no invoice line without its entries";
        }
        EXPECT_TRUE(toldTaken()) << notifier->texts().join(u'\n').toStdString();
        EXPECT_EQ(c.first == ProjectItems ? entriesOnProjectItems(kWartung) : entriesOfInvoiceItem(line(1)), firstTook);
        EXPECT_EQ(entriesOfInvoiceItem(line(2)), QList<int>{});
        EXPECT_EQ(doublyLinked(), 0);
    }
}

// Both at the same moment, each on a connection of its own in a thread of
// its own, many times over: an invoice's billing period and a project item's
// billing period of the same entries (or two of the same kind): each time
// exactly one of them takes the entries and the other's write is rolled
// back.
TEST_F(BilledOnceDb, TwoUsersTakingTheSameEntriesAtOnceExactlyOneWins)
{
    KLDBSetConnectionParamsText(suiteConnectionParams(params()));
    struct Taker {
        enum Kind { Invoice, ProjectItem } kind;
        QString item;
        QString sql;
        QVariantList values;
        QString insert;            // the item's row, written in the same transaction
        QVariantList insertValues;
    };
    const auto invoiceTaker = [&](const QString &invoice, const QString &key) {
        TKLDateRangeFilter f;
        f.client_nr = kMueller;
        f.project_nr = kWartung;
        f.parent_project_nr = kWartung;
        f.from = EncodeDate(2026, 3, 1);
        f.till = EncodeDate(2026, 3, 31);
        TKLDateRangeTimesLink link = KLDateRangeTimesCondition(key, f);
        link.count = KLCountDateRangeTimes(link, main);
        Taker t{Taker::Invoice, key, {}, {}, {}, {}};
        t.sql = QStringLiteral("update times set invoiceitem_nr = ? where ") + link.condition;
        t.values = QVariantList{key} + link.values;
        t.insert = QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, itemtext, quantity, price, "
                                  "orderpos, lastchange) values (?, ?, 'März', 1, 87.5, 1, :utcnow)");
        t.insertValues = {key, invoice};
        return std::make_pair(t, link.count);
    };
    const auto projectItemTaker = [&](const QString &key) {
        const TKLProjectItemLinkStatement st = KLProjectItemLinkTimesStatement(
            key, QString(), kWartung, EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), true, false);
        Taker t{Taker::ProjectItem, key, st.sql, st.values, {}, {}};
        t.insert = QStringLiteral("insert into projectitems (projectitem_nr, project_nr, user_nr, projectitemname, "
                                  "accountable, quantity, lastchange) values (?, ?, ?, 'März', 1, 1, :utcnow)");
        t.insertValues = {key, kWartung, kAnna};
        return std::make_pair(t, KLCountTimes(main, st.where, st.whereValues));
    };
    const struct {
        const char *what;
        bool firstInvoice;
        bool secondInvoice;
    } pairs[] = {
        {"an invoice and a project item", true, false},
        {"two invoices", true, true},
        {"two project items", false, false},
    };
    constexpr int kRounds = 5;
    for (const auto &pair : pairs) {
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(QStringLiteral("%1, round %2").arg(QLatin1String(pair.what)).arg(round).toStdString());
            exec(QStringLiteral("update times set invoiceitem_nr = null, projectitem_nr = null, state = 0 where "
                                "project_nr = ?"),
                 {kWartung});
            exec(QStringLiteral("delete from invoiceitems where invoiceitem_nr in (?, ?)"), {line(1), line(2)});
            exec(QStringLiteral("delete from projectitems where projectitem_nr in (?, ?)"), {line(1), line(2)});
            ASSERT_FALSE(HasFailure());
            const auto first = pair.firstInvoice ? invoiceTaker(kInvoice, line(1)) : projectItemTaker(line(1));
            const auto second = pair.secondInvoice ? invoiceTaker(kInvoice, line(2)) : projectItemTaker(line(2));
            ASSERT_EQ(first.second, 3) << "5, 6 and the running 12";

            std::mutex mutex;
            QStringList failures;
            QList<QString> winners;
            std::latch start(2);
            std::vector<std::thread> users;
            for (const auto *taker : {&first, &second}) {
                users.emplace_back([&, taker] {
                    std::unique_ptr<TKLADConnection> conn;
                    try {
                        conn = KLDBCreateConnection();
                    } catch (const std::exception &e) {
                        const std::lock_guard lock(mutex);
                        failures << QString::fromUtf8(e.what());
                    }
                    start.arrive_and_wait();
                    if (!conn)
                        return;
                    try {
                        TKLTransaction txn(*conn, TKLTransactionBegin::Write);
                        KLDBExecSQLParamsAdc(conn.get(), taker->first.insert, taker->first.insertValues);
                        KLTakeTimes(conn.get(), taker->first.sql, taker->first.values, taker->second);
                        txn.commit();
                        const std::lock_guard lock(mutex);
                        winners << taker->first.item;
                    } catch (const ETimesTaken &) {
                        // the loser: rolled back
                    } catch (const std::exception &e) {
                        const std::lock_guard lock(mutex);
                        failures << QString::fromUtf8(e.what());
                    }
                    conn.reset();   // closed in the thread that opened it
                });
            }
            for (std::thread &u : users)
                u.join();
            ASSERT_TRUE(failures.isEmpty()) << failures.join(QStringLiteral("; ")).toStdString();
            ASSERT_EQ(winners.size(), 1) << winners.join(u' ').toStdString();
            const QString winner = winners.first();
            const QString loser = winner == line(1) ? line(2) : line(1);
            const bool winnerInvoice = winner == line(1) ? pair.firstInvoice : pair.secondInvoice;
            const bool loserInvoice = winner == line(1) ? pair.secondInvoice : pair.firstInvoice;
            EXPECT_EQ(winnerInvoice ? entriesOfInvoiceItem(winner) : numbersOf(KLModelFirstColumn(
                                          main, QStringLiteral("select times_nr from times where projectitem_nr = :p"),
                                          {{QStringLiteral("p"), winner}})),
                      (QList<int>{5, 6, 12}));
            EXPECT_EQ(count(QStringLiteral("select count(*) from times where invoiceitem_nr = :k or projectitem_nr = "
                                           ":k"),
                            {{QStringLiteral("k"), loser}}),
                      0);
            EXPECT_EQ(loserInvoice ? invoiceItemRows(loser)
                                   : count(QStringLiteral("select count(*) from projectitems where projectitem_nr = :k"),
                                           {{QStringLiteral("k"), loser}}),
                      0)
                << "the loser's item is rolled back with its link";
            EXPECT_EQ(doublyLinked(), 0);
        }
    }
    KLDBSetConnectionParamsText(QString());
}

} // namespace
} // namespace kl::test::billedoncedb
