// The rows of the time-entry evaluation read on every server without a
// window: employees of one name told apart by their personnel numbers, the
// weeks of their ISO week-year, a footer over two currencies, and the month
// read by master client and by currency as the tree sets it up; one
// statement per read. The open times of the item lists read through it.

#include "reportingrows.h"
#include "reportingrowsopentimes.h"

#include "invoiceitemopentimes.h"

#include "reporting_testdb.h"

#include "guidkeys.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Keys of the second client and its project, which addSchweiz inserts for the tests that need a
// second currency.
const QString kSchweiz = QStringLiteral("{82000000-0000-4000-8000-000000000002}");
const QString kBeta = QStringLiteral("{83000000-0000-4000-8000-000000000003}");

// Sets the evaluation to March 2024 and reads it into a node store. The tests change the view
// first, then call read and look at the nodes.
class ReportingRowsRead : public ReportingDbTest {
protected:
    void SetUp() override
    {
        ReportingDbTest::SetUp();
        // Today is passed in, not taken from the clock, so the month stays March 2024 on whatever
        // day the tests run.
        KLReportingSetFilterDate(view, klfdDateThisMonth, EncodeDate(2024, 3, 14));
        view.FilterAccountMode = klfamAll;
        view.Visibilitymode = klvmAll;
        // Emptied before the footer is added, so that no default option influences the rows.
        view.OptionsExt = {};
        view.OptionsExt.include(kloerpShowFooter);
    }
    // Reads with the current session but with the date held at 14 March 2024, matching the filter
    // set above.
    TKLReportingReadResult read()
    {
        TKLReportingReadResult result;
        TKLReportingSession session = KLCurrentReportingSession();
        session.today = EncodeDate(2024, 3, 14);
        // The count covers the read alone. An extra statement, such as a lookup per row, would
        // make it fail in whichever test calls this.
        EXPECT_EQ(statementsOf([&] { result = KLReadReportingRows(view, session, env, store); }), 1);
        return result;
    }
    // The client "Schweiz" in francs with the main project "Beta" and Bernd's entry 24 in March.
    void addSchweiz()
    {
        // Currency 2055 differs from the 1031 by which the month test filters, so this client
        // mixes the footer and drops out of that filter.
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel) "
                            "values (?, 'Schweiz', 2, 2055, 0)"),
             {kSchweiz});
        // Beta is its own parent, the form of a main project; the evaluation joins a project with
        // its parent and would not find it otherwise. A unit of 60 minutes at 120 makes 60.00 for
        // half an hour.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "accountmode, billingunit, priceperbillingunit, getpricefrom, securitylevel, lastchange) "
                            "values (?, ?, ?, 'Beta', 0, 2, 60, 120, 0, 0, :utcnow)"),
             {kBeta, kBeta, kSchweiz});
        addEntry(24, kRpBernd, kBeta, rpAt(2024, 3, 5, 9, 0));
    }
    // The report row or group whose caption is the text.
    const TReportItemRec *node(const QString &caption) const
    {
        // Walks the nodes in the order of the tree and returns the first match, so a caption must
        // be unique in the view for the result to be certain. Without a match the caller gets null
        // and has to check it.
        for (const TVirtualNode *n = store.First(); n; n = store.Next(n))
            if (const TReportItemRec *r = TKLReportingNodes::RecOf(n); r->nodetext == caption)
                return r;
        return nullptr;
    }
    static QStringList entriesOf(const TReportItemRec *r)
    {
        QStringList numbers;
        // Empty parts are skipped, so a separator at the end of the list adds no entry.
        for (const QString &key : r->included_timestamps.split(u';', Qt::SkipEmptyParts))
            numbers << QString::number(rpEntryNumber(key));
        // Sorted as text, which puts "12" before "2". Expected lists must be sorted the same way
        // before comparing.
        numbers.sort();
        return numbers;
    }

    TKLReportingState view;
    TKLReportingRowsEnv env;
    TKLReportingNodeStore store;
};

TEST_F(ReportingRowsRead, EmployeesOfOneNameShowTheirPersonnelNumbers)
{
    exec(QStringLiteral("update users set persnr = 1001 where user_nr = ?"), {kRpAnna});
    // Gives Carla the name of Anna, so that only the personnel number tells the two apart.
    exec(QStringLiteral("update users set firstname = 'Anna', lastname = 'Albers', persnr = 1002 where user_nr = ?"),
         {kRpCarla});
    view.GroupBy = klgbrpUser;
    read();
    const auto groups = store.RecsOf(ntrpUser);
    const TReportItemRec *anna = nullptr;
    const TReportItemRec *carla = nullptr;
    const TReportItemRec *bernd = nullptr;
    // Looked up by key, since two of the groups share their name.
    for (const TReportItemRec *g : groups) {
        if (KLSameKey(g->user_nr, kRpAnna))
            anna = g;
        if (KLSameKey(g->user_nr, kRpCarla))
            carla = g;
        if (KLSameKey(g->user_nr, kRpBernd))
            bernd = g;
    }
    ASSERT_TRUE(anna && carla && bernd);
    EXPECT_EQ(anna->username, carla->username) << "the name stays plain";
    EXPECT_EQ(anna->groupbytext, anna->username + QStringLiteral(" [1001]"));
    EXPECT_EQ(carla->groupbytext, carla->username + QStringLiteral(" [1002]"));
    EXPECT_EQ(bernd->groupbytext, bernd->username) << "another name shows no number";
    // Three entries of 30 minutes against Carla's one: equal names must not merge the times.
    EXPECT_EQ(anna->TotalMinutesNeeded, 90);
    EXPECT_EQ(carla->TotalMinutesNeeded, 30);
}

TEST_F(ReportingRowsRead, WeeksMergeByTheirIsoWeekYear)
{
    addEntry(21, kRpAnna, kRpAlpha, rpAt(2024, 1, 3, 9, 0));
    // A Tuesday in ISO week 1 of 2025. Going by the calendar year it would end up under KW 1/2024
    // or apart from entry 23.
    addEntry(22, kRpAnna, kRpAlpha, rpAt(2024, 12, 31, 9, 0));
    addEntry(23, kRpAnna, kRpAlpha, rpAt(2025, 1, 2, 9, 0));
    ASSERT_FALSE(HasFailure());
    // The entries lie outside March, so the month from SetUp has to be lifted.
    KLReportingSetFilterDate(view, klfdDateAll, EncodeDate(2024, 3, 14));
    view.GroupBy = klgbrpClient;
    view.SumUpMode = klsurpWeek;
    read();
    const TReportItemRec *first = node(QStringLiteral("KW 1/2024"));
    const TReportItemRec *next = node(QStringLiteral("KW 1/2025"));
    ASSERT_TRUE(first && next);
    EXPECT_EQ(entriesOf(first), QStringList{QStringLiteral("21")});
    EXPECT_EQ(entriesOf(next), (QStringList{QStringLiteral("22"), QStringLiteral("23")}));
    EXPECT_EQ(next->TotalMinutesNeeded, 60);
}

TEST_F(ReportingRowsRead, AFooterOverTwoCurrenciesHasNoExternalTotal)
{
    addSchweiz();
    ASSERT_FALSE(HasFailure());
    view.GroupBy = klgbrpNone;
    view.SumUpMode = klsurpClient;
    view.FilterBookingArchive_Nr.clear();
    const TKLReportingReadResult result = read();
    const TReportItemRec *franc = node(QStringLiteral("Schweiz"));
    ASSERT_NE(franc, nullptr);
    EXPECT_EQ(franc->currency_lcid, 2055);
    EXPECT_EQ(franc->TotalPriceExtern.value, 600000) << "30 minutes at 120.00 per hour";
    EXPECT_EQ(franc->TotalPriceIntern.value, 300000) << "30 minutes at 60.00 per hour";
    const TReportItemRec &footer = *store.RecsOf(ntrpFooter).at(0);
    EXPECT_FALSE(footer.issamecurrency);
    // Francs and the other currency cannot be added, so the footer holds a marker instead of an
    // amount, and the sums stay at 0. Minutes have no currency and still add up over all seven
    // entries.
    EXPECT_EQ(footer.TotalPriceExtern.value, KLReportingMixedCurrencyTotal);
    EXPECT_EQ(result.sums.TotalPriceExtern, 0);
    EXPECT_EQ(result.sums.TotalMinutesNeeded, 7 * 30);
    EXPECT_TRUE(result.hasBookingArchiveItems);
}

TEST_F(ReportingRowsRead, TheMonthReadsByMasterClientAndCurrencyAsTheTreeSetsThemUp)
{
    addSchweiz();
    ASSERT_FALSE(HasFailure());
    // Kunde's entries of March: not the cancelled one, not the one on the
    // archived project, not the one without a user; 12 lies in the booking
    // archive without a currency of its own
    const QStringList kunde{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("6"),
                            QStringLiteral("7")};
    const QStringList archived{QStringLiteral("12")};
    const struct {
        const char *name;
        TqvKLTreeReportingGroupBy groupBy;
        QString masterClient;
        int currency;
        QStringList entries;
        // Entries the statement returned, which can exceed those shown: by currency 1031 six are
        // read but five listed, as 12 is left out afterwards.
        int queryRows;
    } cases[] = {
        {"the master client alone", klgbrpProject, kSchweiz, 0, {QStringLiteral("24")}, 1},
        {"every client", klgbrpClient, QString(), 0, kunde + archived + QStringList{QStringLiteral("24")}, 7},
        // the archived entry is read but counts only in its archive's currency
        {"the clients of one currency", klgbrpClient, QString(), 1031, kunde, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new state per case, so no filter of the case before remains. All three cases read into
        // the same store, which must hold only the latest rows.
        TKLReportingState state;
        KLReportingSetFilterDate(state, klfdDateThisMonth, EncodeDate(2024, 3, 14));
        state.FilterAccountMode = klfamAll;
        state.Visibilitymode = klvmAll;
        state.GroupBy = c.groupBy;
        state.SumUpMode = klsurpProject;
        state.MasterClient_Nr = c.masterClient;
        state.FilterCurrency = c.currency;
        view = state;
        const TKLReportingReadResult result = read();
        QStringList entries;
        for (const TReportItemRec *r : store.RecsOf(ntrpReportItem))
            entries << entriesOf(r);
        entries.sort();
        QStringList expected = c.entries;
        expected.sort();
        EXPECT_EQ(entries, expected);
        EXPECT_EQ(result.entries, c.queryRows) << "one query row per entry";
        // Adds up the listed entries at 30 minutes each, so an entry that is read but not counted
        // must not appear in the sum.
        EXPECT_EQ(result.sums.TotalMinutesNeeded, 30 * c.entries.size());
    }
}

TEST_F(ReportingRowsRead, TheOpenTimesAreTheOpenEntriesPricedPerUser)
{
    // Linking entry 3 to a project item means it is no longer open, so it must be missing from the
    // rows below.
    exec(QStringLiteral("update times set projectitem_nr = ? where times_nr = ?"),
         {QStringLiteral("{86000000-0000-4000-8000-000000000001}"), rpEntry(3)});
    ASSERT_FALSE(HasFailure());
    KLGrantRightsForTest({KLRightAllTimes, u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}"});
    KLInstallReportingOpenTimesSource();
    // The hooks outlive the test. The destructor empties them even when an ASSERT leaves the
    // function early, so later tests do not find this source installed.
    struct Uninstall {
        ~Uninstall()
        {
            KLInvoiceOpenTimesSourceHook().set({});
            KLProjectItemsOpenTimesSourceHook().set({});
        }
    } uninstall;
    const TKLOpenTimesSourceFactory invoices = KLInvoiceOpenTimesSourceHook().get();
    const TKLOpenTimesSourceFactory projectItems = KLProjectItemsOpenTimesSourceHook().get();
    ASSERT_TRUE(invoices && projectItems);
    EXPECT_NE(dynamic_cast<TKLReportingOpenTimesSource *>(projectItems().get()), nullptr);
    std::unique_ptr<TKLOpenTimesSource> source = invoices();
    auto *reporting = dynamic_cast<TKLReportingOpenTimesSource *>(source.get());
    ASSERT_NE(reporting, nullptr);
    // Holds the date the source works with, otherwise "this month" would follow the clock.
    reporting->SessionProvider = [] {
        TKLReportingSession session = KLCurrentReportingSession();
        session.today = EncodeDate(2024, 3, 14);
        return session;
    };
    TKLOpenTimesQuery query;
    query.MasterClient_Nr = kRpKunde;
    query.FilterDate = klfdDateThisMonth;
    query.SumUpByUser = true;
    std::vector<TKLOpenTimeRow> rows;
    ASSERT_TRUE(source->Read(query, rows));
    QStringList entries;
    int minutes = 0;
    // Amounts carry four decimals as whole numbers, so 1000000 is 100.00. Thirty minutes are two
    // units of 15, making 2000000 per entry.
    Currency external = 0;
    for (const TKLOpenTimeRow &row : rows) {
        for (const QString &key : row.times_nr)
            entries << QString::number(rpEntryNumber(key));
        minutes += row.TotalMinutesNeeded;
        external += row.TotalPriceExtern;
        EXPECT_EQ(row.BillingUnit, 15);
        EXPECT_EQ(row.PricePerBillingUnit, 1000000);
        EXPECT_TRUE(KLSameKey(row.project_nr, kRpAlpha));
    }
    entries.sort();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("6"),
                                    QStringLiteral("7")}))
        << "not the archived, the cancelled nor the one of a project item";
    EXPECT_EQ(rows.size(), 4u) << "one row per user";
    EXPECT_EQ(minutes, 120);
    EXPECT_EQ(external, 4 * 2000000) << "30 minutes at 100.00 per 15 minutes each";
}

} // namespace
} // namespace kl::test
