// The sync-client tree on a database: Anna's client that never synchronised
// with its ten newest runs below it, the run stored with its end before its
// start shown in order, and the activation code shown only with the right
// to edit sync clients; Ctrl+P prints the list.
#include "../userrules/syncclient_dbfixture.h"

#include "syncclienttree.h"

#include "kl_inputevents.h"
#include "kl_reportdata.h"
#include "printoptions.h"

#include <gtest/gtest.h>

namespace kl::test {

// Reads clients and their sync runs into a tree and checks the records, the cell texts and the
// printed list. Clients and runs share one record type: FindByNr gives a client's record, its node
// leads to the run nodes below, and Rec turns such a node back into a record. Rights are changed
// through a global call, so their order relative to Read and to a key press decides what a test
// sees.
class SyncClientTreeDb : public SyncClientRulesDb {
protected:
    std::unique_ptr<TqvKLTreeSyncClients> tree()
    {
        auto t = std::make_unique<TqvKLTreeSyncClients>();
        t->OptionsExt = {kloescShowSyncRuns};
        t->Initialize(0);
        return t;
    }
};

TEST_F(SyncClientTreeDb, ClientsWithTheirTenNewestRuns)
{
    auto t = tree();
    ASSERT_TRUE(t->Read());
    const PSyncClientRec anna = t->FindByNr(kSyncClientAnna);
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(t->NodeText(anna->node, sccolLastSync), QStringLiteral("< Noch nie >"));
    EXPECT_EQ(t->NodeText(anna->node, sccolActivationCode), QStringLiteral("12345"));
    // The newest child below is run 12, yet the client counts 10, so older runs are left out.
    EXPECT_EQ(anna->totalcount, 10);
    PVirtualNode first = t->GetFirstChild(anna->node);
    ASSERT_NE(first, nullptr);
    const PSyncClientRec newest = TqvKLTreeSyncClients::Rec(first);
    EXPECT_EQ(newest->SyncRun_Nr.toUpper(), syncAnnaRun(12).toUpper());
    // This is the run stored with its end before its start; the record already holds the two in
    // order, so the cell text begins with the earlier time.
    EXPECT_LT(newest->syncrun_TimeStart.days(), newest->syncrun_TimeEnd.days());
    EXPECT_TRUE(t->NodeText(first, sccolLastSync).startsWith(QStringLiteral("am 12.03.2026 09:00")));
    const PSyncClientRec max = t->FindByNr(kSyncClientMax);
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->totalcount, 1);
}

TEST_F(SyncClientTreeDb, CodeColumnOnlyWithTheEditRight)
{
    KLGrantRightsForTest({kSyncClientRightView, kSyncClientRightVisibleAll});
    auto t = tree();
    ASSERT_TRUE(t->Read());
    const PSyncClientRec anna = t->FindByNr(kSyncClientAnna);
    ASSERT_NE(anna, nullptr);
    // The code is missing from the record itself, not merely hidden with its column.
    EXPECT_TRUE(anna->activationcode.isEmpty());
    EXPECT_TRUE(t->NodeText(anna->node, sccolActivationCode).isEmpty());
    EXPECT_FALSE(t->ColumnVisible(sccolActivationCode));
}

TEST_F(SyncClientTreeDb, CtrlPPrintsTheClientsWithTheirRuns)
{
    auto t = tree();
    ASSERT_TRUE(t->Read());
    QString asked;
    // Both openers stand in for dialogs, and returning true lets the print go on as if the user
    // had confirmed.
    t->ReportOptionsOpener = [&asked](QWidget *, const QString &reportname, TKLReportOptions &) {
        asked = reportname;
        return true;
    };
    QString title;
    int pages = 0;
    t->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        title = options.reporttitle;
        // A failed Prepare gives -1, which fails the page check below just as an empty report
        // would.
        pages = engine.Prepare() ? engine.TotalPages() : -1;
        return true;
    };
    test::keyClick(t.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, QStringLiteral("SyncClients"));
    EXPECT_EQ(title, QStringLiteral("Synchronisationskonten"));
    EXPECT_GE(pages, 1);

    const TKLTreeListReport list = t->PrintList();
    ASSERT_TRUE(list.rows);
    EXPECT_EQ(list.rows->RecordCount(), t->TotalCount()) << "every client and run";
    ASSERT_FALSE(list.columns.isEmpty());
    EXPECT_EQ(list.columns.first().caption, QStringLiteral("Letzte Synchronisation"));

    // without the right to see sync clients Ctrl+P prints nothing
    KLGrantRightsForTest({kSyncClientRightVisibleAll});
    // The first print left the report name here, so it must be cleared before an empty text can
    // mean that nothing was asked. The tree is the one read with the right, so the key press
    // itself has to check it.
    asked.clear();
    test::keyClick(t.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace kl::test

