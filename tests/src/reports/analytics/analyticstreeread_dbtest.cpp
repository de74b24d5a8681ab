// The read of the project analysis in its tree on every server: both
// statements into the tree's items with the footer and the totals, the
// footer last whichever way a column is sorted, the totals of a read again
// starting from 0, and a database error in the second statement that keeps
// the rows read so far with their sums. (The rows and statements:
// ../analyticsrules.)

#include "reportingtree.h"

#include "../analyticsrules/analytics_testdb.h"

#include "guidkeys.h"
#include "kladquery.h"

#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace kl::test::analytics {
namespace {

class AnalyticsTreeRead : public AnalyticsDbTest {
protected:
    void SetUp() override
    {
        AnalyticsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        form = std::make_unique<QWidget>();
        form->resize(900, 500);
        tree = new TqvKLTreeReportingAnalytics(form.get());
        tree->resize(900, 500);
        tree->SessionProvider = [this] { return session(); };
        tree->EnvProvider = [this] { return env; };
        tree->LookProvider = [] {
            TKLReportingLook look;
            look.rights = {QString::fromUtf16(reportingrights::PricesVisible),
                           QString::fromUtf16(reportingrights::EstimatesVisible)};
            return look;
        };
        tree->Initialize(0);
        tree->SetVisibilitymode(klvmAll);
        tree->SetDisplayDataWithoutMaster(true);
        const TqvKLTreeFilterDate month = klfdDateThisMonth;
        tree->View = view;
        tree->SetFilterDate(month);
    }
    void TearDown() override
    {
        form.reset();
        AnalyticsDbTest::TearDown();
    }
    // The captions of the root nodes in their order.
    QStringList rootTexts() const
    {
        QStringList texts;
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNextSibling(n))
            texts << TqvKLTreeReportingAnalytics::Rec(n)->nodetext;
        return texts;
    }
    std::unique_ptr<QWidget> form;
    TqvKLTreeReportingAnalytics *tree = nullptr;
};

TEST_F(AnalyticsTreeRead, BothStatementsWithTheFooterLastInEitherDirection)
{
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(tree->CountByNodeType(ntrpaFooter), 1);
    EXPECT_EQ(tree->CountByNodeType(ntrpaReportItem), 5);
    const TReportItemAnalyticsRec *hours = nullptr;
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        if (const TReportItemAnalyticsRec *r = TqvKLTreeReportingAnalytics::Rec(n); KLSameKey(r->project_nr, kHours))
            hours = r;
    ASSERT_TRUE(hours);
    EXPECT_EQ(hours->TotalPriceProfit.value, money(350));
    EXPECT_EQ(tree->Totals.TotalMinutesNeeded, 1560);
    EXPECT_EQ(tree->Totals.TotalPriceProjectItems.value, money(100 + 60));
    EXPECT_GT(double(tree->Totals.MinTimestamp), 0);
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        SCOPED_TRACE(int(order));
        tree->SetSortColumn(1);
        tree->SetSortDirection(order);
        tree->Sort();
        const QStringList roots = rootTexts();
        ASSERT_FALSE(roots.isEmpty());
        EXPECT_EQ(roots.last(), QStringLiteral("Gesamt:"));
    }
}

TEST_F(AnalyticsTreeRead, AReadAgainStartsItsTotalsFromZero)
{
    ASSERT_TRUE(tree->Read());
    ASSERT_GT(double(tree->Totals.MaxTimestamp), 0);
    // no project was made yesterday: no rows, no day range, no margin left from before
    tree->SetFilterDate(klfdDateYesterday);
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(tree->CountByNodeType(ntrpaReportItem), 0);
    EXPECT_EQ(double(tree->Totals.MinTimestamp), 0);
    EXPECT_EQ(double(tree->Totals.MaxTimestamp), 0);
    EXPECT_EQ(tree->Totals.TotalPriceProjectItems.value, 0);
    EXPECT_EQ(tree->Totals.TotalMinutesNeeded, 0);
}

TEST_F(AnalyticsTreeRead, ADatabaseErrorKeepsTheRowsReadWithTheirSums)
{
    exec(QStringLiteral("drop table projectitems"));
    EXPECT_FALSE(tree->Read());
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Datenbankfehler"));
    // the entries' items stay, their profit computed
    EXPECT_EQ(tree->CountByNodeType(ntrpaReportItem), 4);
    const TReportItemAnalyticsRec *flat = nullptr;
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        if (const TReportItemAnalyticsRec *r = TqvKLTreeReportingAnalytics::Rec(n); KLSameKey(r->project_nr, kFlat))
            flat = r;
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->TotalPriceProfit.value, money(700));
}

TEST_F(AnalyticsTreeRead, TheProgressCountsTheProjectItemsOnFromTheEntriesAndMayStopThem)
{
    // the rows of the time statement alone
    const QString entries = tree->BuildSQL();
    int entryRows = 0;
    {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLForward(entries, tree->SQL_params, false);
        for (; !q->Eof(); q->Next())
            ++entryRows;
    }
    ASSERT_GT(entryRows, 0);
    const auto hasInternal = [this] {
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (KLSameKey(TqvKLTreeReportingAnalytics::Rec(n)->project_nr, kInternal))
                return true;
        return false;
    };
    QList<int> positions;
    int finished = -1;
    int stopAt = 0;
    tree->OnReadProgress = [&](QObject *, int position, int, bool &abort, TqvKLReadProgress state) {
        if (state == rpProgress)
            positions << position;
        if (state == rpFinished)
            finished = position;
        if (stopAt > 0 && position == stopAt)
            abort = true;
    };
    ASSERT_TRUE(tree->Read());
    // every row of both statements once, in one count, and the end counts them all
    ASSERT_GT(positions.size(), entryRows) << "the project items count on";
    for (int i = 0; i < positions.size(); ++i)
        EXPECT_EQ(positions[i], i + 1);
    EXPECT_EQ(finished, int(positions.size()));
    EXPECT_TRUE(hasInternal()) << "its only rows are project items";

    // stopped at the first project item: none of them is read
    positions.clear();
    stopAt = entryRows + 1;
    ASSERT_TRUE(tree->Read());
    EXPECT_EQ(positions.size(), entryRows + 1);
    EXPECT_FALSE(hasInternal());
    EXPECT_EQ(finished, entryRows + 1) << "as for the entries, the row it stopped at counts";
}

} // namespace
} // namespace kl::test::analytics
