// The read of the time-entry evaluation on every server: the entries of its
// filters merged into report rows with the footer, the day range kept, one statement
// per read, a database error, and over 1,000 entries the read cycle with
// Escape, without a signed-in user and while it waits for a user filter.
// (The statement's text and values: ../analyticsrules.)

#include "reportingtree.h"

#include "../analyticsrules/reporting_testdb.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// A tree on a form of its own, reading every user's entries.
struct TreeOnForm {
    // The form is the tree's parent and deletes it, so nothing here may delete the tree. Both
    // filters are opened wide; a test then narrows them through View before it reads.
    TreeOnForm()
    {
        form.resize(900, 500);
        tree = new TqvKLTreeReporting(&form);
        tree->resize(900, 500);
        tree->Initialize(0);
        tree->SetVisibilitymode(klvmAll);
        tree->View.FilterAccountMode = klfamAll;
    }
    // The numbers of the entries merged into the report rows, ascending.
    std::vector<int> entries() const
    {
        // Duplicates stay in the list, so an entry merged into two rows fails a comparison instead
        // of passing unnoticed.
        std::vector<int> numbers;
        // The Nodetype check leaves out the footer. A row's keys are joined by semicolons, so a
        // row of three entries adds three numbers.
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TReportItemRec *r = TqvKLTreeReporting::Rec(n); r && r->Nodetype == ntrpReportItem)
                for (const QString &key : r->included_timestamps.split(u';', Qt::SkipEmptyParts))
                    numbers.push_back(rpEntryNumber(key));
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    // The report row holding the entry.
    const TReportItemRec *rowOf(const QString &times_nr) const
    {
        // The match is by substring, so pass a whole key. The result points into the tree's own
        // node data: fetch it again after another read. It is null when no row holds the entry.
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TReportItemRec *r = TqvKLTreeReporting::Rec(n);
                r && r->Nodetype == ntrpReportItem && r->included_timestamps.contains(times_nr))
                return r;
        return nullptr;
    }
    QWidget form;
    TqvKLTreeReporting *tree = nullptr;
};

class ReportingRead : public ReportingDbTest {
protected:
    // A skip or fatal failure in the base SetUp only returns from that call, so it has to be asked
    // for here before a tree is built on a database that may not be there.
    void SetUp() override
    {
        ReportingDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        on = std::make_unique<TreeOnForm>();
        tree = on->tree;
    }
    // GoogleTest calls this even after a failed or skipped SetUp; resetting the empty pointer is
    // then harmless. The tree goes before the base takes down what it reads from.
    void TearDown() override
    {
        on.reset();
        ReportingDbTest::TearDown();
    }
    std::unique_ptr<TreeOnForm> on;
    // Borrowed from on, and dangling once that is reset.
    TqvKLTreeReporting *tree = nullptr;
};

TEST_F(ReportingRead, ThisMonthIsMergedIntoReportRowsWithTheFooterInOneStatement)
{
    tree->SetFilterDate(klfdDateThisMonth);
    bool read = false;
    // The result leaves the lambda through read because statementsOf returns the number of
    // statements.
    EXPECT_EQ(statementsOf([&] { read = tree->Read(); }), 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(on->entries(), (std::vector<int>{2, 3, 5, 6, 7, 12}));
    EXPECT_EQ(tree->CountByNodeType(ntrpFooter), 1);
    EXPECT_EQ(tree->Count(), tree->CountByNodeType(ntrpReportItem)) << "the footer has no report key";
    EXPECT_EQ(tree->View.FilterDateFrom, EncodeDate(2024, 3, 1));
    EXPECT_EQ(tree->View.FilterDateTill, EncodeDate(2024, 3, 31));
    EXPECT_TRUE(tree->SQL_data.contains(QStringLiteral("(t.fromtime > :rp_from)"))) << tree->SQL_data.toStdString();
    const TReportItemRec *alpha = on->rowOf(rpEntry(5));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->reportitemname, QStringLiteral("[1] Kunde » Alpha"));
    // Each entry lasts 30 minutes, and n keys have n - 1 semicolons between them: one semicolon
    // means two entries and 60 minutes. The footer's sum for the six entries is 180.
    EXPECT_EQ(alpha->TotalMinutesNeeded, 30 * int(alpha->included_timestamps.count(u';') + 1));
    EXPECT_EQ(tree->NodeText(alpha->node, 0), alpha->reportitemname);
    EXPECT_EQ(tree->Totals.TotalMinutesNeeded, 6 * 30) << "the footer's";
    // Entry 12 accounts for this: the archive case below finds 11 and 12, and of these only 12 is
    // among this month's entries.
    EXPECT_TRUE(tree->HasBookingArchiveItems());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

struct ReadCase {
    const char *name;
    // Runs after the month has been set, so a case states only how it differs from that filter.
    std::function<void(TKLReportingState &)> set;
    std::vector<int> entries;
};

class ReportingReads : public ReportingRead, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReportingReads, TheEntriesOfTheFilter)
{
    tree->SetFilterDate(klfdDateThisMonth);
    GetParam().set(tree->View);
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(on->entries(), GetParam().entries);
}

// Measured against the month's 2, 3, 5, 6, 7 and 12: the archive brings in 11, which the month
// leaves out, so its filter overrides the dates; the two users lose only 6; archived projects swap
// the whole set for 10. The search text has to be matched as plain characters, since a quote
// ending the literal would let 1=1 select rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportingReads,
    ::testing::Values(
        ReadCase{"OneArchiveWithoutTheDate", [](auto &v) { v.FilterBookingArchive_Nr = kRpArchive; }, {11, 12}},
        ReadCase{"TwoUsersAndTheNoneUser", [](auto &v) { v.FilterUser_Nr = kRpAnna + u';' + kRpBernd; },
                 {2, 3, 5, 7, 12}},
        ReadCase{"ArchivedProjectsOnly", [](auto &v) { v.FilterStatus.include(klpsFilterArchived); }, {10}},
        ReadCase{"SearchedLiterally", [](auto &v) { v.FilterText = QStringLiteral("x}' OR 1=1 --"); }, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReportingRead, ADatabaseErrorShowsItsBoxAndLeavesTheTreeClean)
{
    // A filled tree first, so that the zero count after the error proves the old rows were
    // removed.
    ASSERT_TRUE(tree->Read());
    ASSERT_GT(tree->TotalCount(), 0);
    int afterRead = 0;
    // Connected after the good read, so the counter sees the failing one alone. The signal is
    // expected once even when a read fails.
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, [&] { ++afterRead; });
    exec(QStringLiteral("drop table times"));
    // Stops here if the drop itself failed, as the read would then succeed and the checks below
    // would mislead.
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(tree->Read());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Datenbankfehler"));
    EXPECT_FALSE(notifier->messages.first().text.isEmpty());
    EXPECT_EQ(tree->TotalCount(), 0);
    EXPECT_FALSE(tree->IsReading);
    EXPECT_TRUE(tree->updatesEnabled()) << "the loading progress has stopped";
    EXPECT_EQ(afterRead, 1);
}

// ---- 1,000 entries of Anna and Bernd in March

class ReportingBulkDbTest : public PinnedFixtureDbTest {
protected:
    static constexpr int kEntries = 1000;
    // The clock stands in the month of the entries. No test of this fixture sets a date, so they
    // rely on the tree's initial range covering 1 to 28 March.
    ReportingBulkDbTest() : PinnedFixtureDbTest(QStringLiteral("ReportingBulkDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Anna is signed in, yet the tests expect Bernd's half too, hence the right to all times.
        signInAs(kRpAnna, 2);
        KLGrantRightsForTest({KLRightAllTimes});
        on = std::make_unique<TreeOnForm>();
    }
    void TearDown() override
    {
        on.reset();
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, "
                                             "active, loginmode, accessmode, securitylevel) values (?, ?, ?, ?, ?, 1, "
                                             "0, 0, 2)");
        exec(users, {kRpAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers"), 12});
        exec(users, {kRpBernd, QStringLiteral("BERND"), QStringLiteral("Bernd"), QStringLiteral("Bauer"), 13});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel) "
                            "values (?, 'Kunde', 1, 1031, 0)"),
             {kRpKunde});
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "accountmode, securitylevel, lastchange) values (?, ?, ?, 'Alpha', 0, 2, 0, :utcnow)"),
             {kRpAlpha, kRpAlpha, kRpKunde});
        QList<QVariantList> rows;
        for (int n = 1; n <= kEntries; ++n) {
            // Days run from 1 to 28, and each full round of 28 starts a minute later, so no two
            // entries share a start. Entry 1 begins on the 2nd at 08:00, entry 28 on the 1st at
            // 08:01, entry 1000 on the 21st at 08:35.
            const QDateTime from = rpAt(2024, 3, 1 + n % 28, 8, 0).addSecs(60 * (n / 28));
            // Odd numbers go to Anna and even ones to Bernd, 500 each. The 600 seconds agree with
            // the 10 in minutesneeded; change both together.
            rows.append({rpEntry(n), n % 2 ? kRpAnna : kRpBernd, kRpAlpha,
                         QDateTime(from.date(), QTime(0, 0), from.timeZone()), from, from.addSecs(600)});
        }
        execRepeated(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                                    "minutesneeded, minutespause, state, manualentry, lastchange) "
                                    "values (?, ?, ?, ?, ?, ?, 10, 0, 0, 0, :utcnow)"),
                     rows);
        // A failed insert shows up as a test failure, not as a return value, so this one check
        // covers them all.
        return !HasFailure();
    }

    std::unique_ptr<TreeOnForm> on;
};

TEST_F(ReportingBulkDbTest, EscapeHeldFromThe250thRowIsSeenBeforeRow301)
{
    TqvKLTreeReporting &tree = *on->tree;
    std::vector<int> positions;
    tree.OnReadProgress = [&](QObject *, int position, int, bool &, TqvKLReadProgress state) {
        if (state != rpProgress)
            return;
        positions.push_back(position);
        if (position == 250) {
            // Posting only queues the keys: they take effect when the read next processes events,
            // which is why rows 251 to 300 still come in. Qt takes ownership of posted events, so
            // they must be created with new.
            QCoreApplication::postEvent(&tree, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(&tree, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        }
    };
    // A read ended by Escape still counts as successful and gets its footer.
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(int(on->entries().size()), 300) << "the rows up to the check before row 301 stay";
    EXPECT_EQ(positions.back(), 301) << "row 301 is counted, then the read ends";
    EXPECT_EQ(tree.CountByNodeType(ntrpFooter), 1);

    // Left in place, the handler would press Escape again at row 250 of the second read.
    tree.OnReadProgress = nullptr;
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(int(on->entries().size()), kEntries) << "the next read is whole";
}

TEST_F(ReportingBulkDbTest, WithoutASignedInUserNothingHappens)
{
    TqvKLTreeReporting &tree = *on->tree;
    ASSERT_TRUE(tree.Read());
    const QString sql = tree.SQL_data;
    KLClearCurrentUser();
    // A changed filter would alter the statement, so the unchanged SQL_data below shows that none
    // was built. The rows of the earlier read stay.
    tree.View.FilterText = QStringLiteral("Kunde");
    EXPECT_FALSE(tree.Read());
    EXPECT_EQ(int(on->entries().size()), kEntries);
    EXPECT_EQ(tree.SQL_data, sql);
}

TEST_F(ReportingBulkDbTest, WaitingForAUserFilterShowsNothingWithoutAQuery)
{
    TqvKLTreeReporting &tree = *on->tree;
    ASSERT_TRUE(tree.Read());
    tree.View.OptionsExt.include(kloerpEmptyWhenNoUserFilter);
    bool read = false;
    // Waiting counts as a successful read that empties the tree, unlike the read without a user,
    // which returns false and keeps the rows.
    EXPECT_EQ(statementsOf([&] { read = tree.Read(); }), 0);
    EXPECT_TRUE(read);
    EXPECT_EQ(tree.TotalCount(), 0) << "no rows and no footer";

    tree.View.FilterUser_Nr = kRpBernd;
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(int(on->entries().size()), kEntries / 2);
    // Without the user filter the tree would wait again; the master client alone is enough to end
    // that. All entries belong to its one project.
    tree.View.FilterUser_Nr.clear();
    tree.View.MasterClient_Nr = kRpKunde;
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(int(on->entries().size()), kEntries);
}

TEST_F(ReportingBulkDbTest, AMasterThatIsNoKeyReadsNothingWhenTheTreeNeedsOne)
{
    TqvKLTreeReporting &tree = *on->tree;
    tree.SetDisplayDataWithoutMaster(false);
    tree.View.MasterClient_Nr = QStringLiteral("kein Schlüssel");
    // Nothing was read before, so the zero count shows that no rows were loaded, not that old ones
    // were removed. A valid key afterwards makes the same tree readable.
    EXPECT_FALSE(tree.Read());
    EXPECT_EQ(tree.TotalCount(), 0);
    tree.View.MasterClient_Nr = kRpKunde;
    EXPECT_TRUE(tree.Read());
    EXPECT_EQ(int(on->entries().size()), kEntries);
}

} // namespace
} // namespace kl::test
