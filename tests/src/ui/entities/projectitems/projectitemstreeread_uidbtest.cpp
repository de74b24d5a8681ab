// The project items tree read through the database layer on a test
// database (the database of projectitemsquery_testdb.h): without a master the
// list stays empty and still tells its status and the end of the read; a
// master project reads its items and those of its sub-project with the
// footer last and the invoiced item marked; a read that fails ends its
// progress and leaves the list empty; a read stopped at its start keeps no
// item; one item is read again, found, and taken out of the view.

#include "../projectitemrules/projectitemsquery_testdb.h"

#include "guidkeys.h"
#include "projectitemstree.h"


namespace kl::test::projectitemstreereaddb {
namespace {

class ProjectItemsTreeReadDb : public ProjectItemsDbTest {
protected:
    void SetUp() override
    {
        ProjectItemsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        t = std::make_unique<TqvKLTreeProjectItems>();
        t->EnvProvider = [] { return TKLProjectItemsEnv(); };
        t->SessionProvider = [this] { return annaSeesAll(); };
        t->OnReadProgress = [this](QObject *, int position, int, bool &abortreading,
                                   TqvKLReadProgress state) {
            progress << QStringLiteral("%1:%2").arg(int(state)).arg(position);
            if (state == rpStart && abortAtStart)
                abortreading = true;
        };
        QObject::connect(t.get(), &TqvKLCustomTree::OnDisplaystatus, [this] { ++statusTold; });
        QObject::connect(t.get(), &TqvKLCustomTree::OnAfterRead, [this] { ++afterRead; });
        t->Initialize(0);
        t->SetVisibilitymode(klvmAll);
        t->View = hausList();
        t->SetSortColumn(vtcpiItemdate);
        t->SetSortDirection(Qt::AscendingOrder);
    }

    void TearDown() override
    {
        t.reset();
        ProjectItemsDbTest::TearDown();
    }

    // The item keys of the tree in tree order.
    QStringList itemKeys() const
    {
        QStringList keys;
        for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
            if (const TProjectItemRec *rec = t->Rec(n); rec && rec->Nodetype == ntpiProjectItem)
                keys << rec->ProjectItem_Nr.toUpper();
        return keys;
    }

    std::unique_ptr<TqvKLTreeProjectItems> t;
    QStringList progress;
    bool abortAtStart = false;
    int statusTold = 0;
    int afterRead = 0;
};

TEST_F(ProjectItemsTreeReadDb, WithoutMasterTheListIsClearedButStillTellsItsStatusAndTheEndOfTheRead)
{
    ASSERT_TRUE(t->Read());
    ASSERT_GT(t->TotalCount(), 0);
    statusTold = afterRead = 0;
    t->View.MasterProject_Nr.clear();
    EXPECT_FALSE(t->Read());
    EXPECT_EQ(t->TotalCount(), 0);
    EXPECT_GE(statusTold, 1);
    EXPECT_EQ(afterRead, 1);
    // the flag to show data without master reads every item the user may see
    t->SetDisplayDataWithoutMaster(true);
    EXPECT_TRUE(t->Read());
    EXPECT_TRUE(itemKeys().contains(kFremd));
}

TEST_F(ProjectItemsTreeReadDb, AMasterProjectReadsItsSubProjectWithTheFooterLastAndTheInvoicedItemMarked)
{
    t->View.FilterDate = klfdDateThisMonth;
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(itemKeys(), (QStringList{kAnfang, kOhne, kRechnung, kArchivItem, kNicht, kONeilItem, kEnde}));
    // the period in force is kept in whole days
    EXPECT_EQ(t->View.FilterDateFrom, TDateTime::fromQDate(QDate(2024, 3, 1)));
    EXPECT_EQ(t->View.FilterDateTill, TDateTime::fromQDate(QDate(2024, 3, 31)));
    PVirtualNode root = t->GetFirst();
    while (t->GetNextSibling(root))
        root = t->GetNextSibling(root);
    const TProjectItemRec *last = t->Rec(root);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Nodetype, ntpiFooter);
    EXPECT_EQ(last->nodetext, QStringLiteral("Gesamt:"));
    EXPECT_EQ(t->CountByNodeType(ntpiFooter), 1);
    EXPECT_EQ(t->FindByNodeType(ntpiFooter), root);
    const TProjectItemRec *invoiced = t->FindByNr(kRechnung);
    ASSERT_NE(invoiced, nullptr);
    EXPECT_TRUE(invoiced->accounted);
    EXPECT_TRUE(KLSameKey(invoiced->invoice_nr, kPiInvoice)) << invoiced->invoice_nr.toStdString();
    EXPECT_EQ(invoiced->date_accounted.toQDateTime().date(), QDate(2024, 3, 10));
    // the key read with is selected, and a read without one keeps it
    ASSERT_TRUE(t->Read(kEnde));
    EXPECT_TRUE(KLSameKey(t->SelectedProjectItem_Nr(), kEnde)) << t->SelectedProjectItem_Nr().toStdString();
    ASSERT_TRUE(t->Read());
    EXPECT_TRUE(KLSameKey(t->SelectedProjectItem_Nr(), kEnde)) << t->SelectedProjectItem_Nr().toStdString();
    const TProjectItemRec *open = t->FindByNr(kAnfang);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->accounted);
    EXPECT_TRUE(open->invoice_nr.isEmpty());
    // the progress starts, and ends with the number of items read
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), QStringLiteral("0:0"));
    EXPECT_EQ(progress.last(), QStringLiteral("2:7"));
}

TEST_F(ProjectItemsTreeReadDb, AFailedReadEndsItsProgressAndLeavesTheListEmpty)
{
    ASSERT_TRUE(t->Read());
    ASSERT_GT(t->TotalCount(), 0);
    progress.clear();
    statusTold = afterRead = 0;
    t->View.FilterProjectsSQL = QStringLiteral("select p.* from no_such_table p");
    EXPECT_FALSE(t->Read());
    EXPECT_EQ(t->TotalCount(), 0);
    EXPECT_EQ(afterRead, 1);
    EXPECT_GE(statusTold, 1);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), QStringLiteral("0:0"));
    EXPECT_TRUE(progress.last().startsWith(QStringLiteral("2:"))) << progress.join(u' ').toStdString();
    // the database layer told the user
    EXPECT_FALSE(notifier->messages.isEmpty());
}

TEST_F(ProjectItemsTreeReadDb, AReadStoppedAtItsStartKeepsNoItem)
{
    abortAtStart = true;
    EXPECT_TRUE(t->Read());
    EXPECT_TRUE(itemKeys().isEmpty());
    EXPECT_EQ(t->CountByNodeType(ntpiFooter), 0);
}

TEST_F(ProjectItemsTreeReadDb, OneItemIsReadAgainFoundAndTakenOutOfTheView)
{
    ASSERT_TRUE(t->Read());
    const int items = int(itemKeys().size());
    // changed in the database: read again in place
    exec(QStringLiteral("update projectitems set projectitemname = 'Ende neu' where projectitem_nr = ?"), {kEnde});
    PVirtualNode node = t->AddProjectItemEntry(kEnde, true, true, true);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(t->Rec(node)->projectitemname, QStringLiteral("Ende neu"));
    EXPECT_EQ(int(itemKeys().size()), items);
    // an invoiced item read again stays marked
    ASSERT_NE(t->AddProjectItemEntry(kRechnung, false, false, false), nullptr);
    EXPECT_TRUE(t->FindByNr(kRechnung)->accounted);
    // cancelled in the database: its node goes
    exec(QStringLiteral("update projectitems set storniert = ? where projectitem_nr = ?"),
         {localAt(2024, 3, 14), kEnde});
    EXPECT_EQ(t->AddProjectItemEntry(kEnde, true, true, false), nullptr);
    EXPECT_EQ(t->FindByNr(kEnde), nullptr);
    // from the view only
    EXPECT_TRUE(t->DeleteNodeByNr(kAnfang));
    EXPECT_FALSE(t->DeleteNodeByNr(kAnfang));
    EXPECT_EQ(t->FindByNr(kAnfang), nullptr);
    EXPECT_TRUE(t->DeleteNodeByProjectNr(kPiHaus));
    EXPECT_TRUE(itemKeys().isEmpty());
    EXPECT_FALSE(t->DeleteNodeByProjectNr(kPiHaus));
    // the database keeps every item but the two cancelled ones
    const StatementLogSection section("fixture");
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) as n from projectitems where storniert is null"),
                                     {}, false, main);
    q->First();
    EXPECT_EQ(q->FieldByName(QStringLiteral("n")).AsInteger(), 8);
}

TEST_F(ProjectItemsTreeReadDb, MoreInvoicedItemsThanAnExpressionOfSQLiteHoldsAreAllMarked)
{
    // more items than SQLite takes as terms of one condition (1,000)
    constexpr int kMany = 1050;
    QList<QVariantList> items;
    QList<QVariantList> lines;
    for (int n = 0; n < kMany; ++n) {
        const QString item = QStringLiteral("{8E000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
        items.append({item, kPiAnbau, kPiBernd, kPiEmptyKey, localAt(2024, 3, 20), QStringLiteral("Viele %1").arg(n),
                      kPiHours, kPiMaterial, kPiBernd});
        lines.append({QStringLiteral("{8F000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')),
                      localAt(2024, 3, 20), kPiInvoice, item, n + 2});
    }
    execRepeated(QStringLiteral("insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, "
                                "itemdate, projectitemname, accountable, quantity, price_accountable, price_payable, "
                                "itemunit_nr, itemcategory_nr, currency_lcid, creator_nr, lastchange) values (?, ?, ?, "
                                "?, ?, ?, 1, 1, 10, 5, ?, ?, 1031, ?, :utcnow)"),
                 items);
    execRepeated(QStringLiteral("insert into invoiceitems (invoiceitem_nr, itemdate, invoice_nr, projectitem_nr, "
                                "quantity, price, orderpos, lastchange) values (?, ?, ?, ?, 1, 10, ?, :utcnow)"),
                 lines);
    ASSERT_FALSE(HasFailure());
    t->View.MasterProject_Nr = kPiAnbau;
    ASSERT_TRUE(t->Read());
    int invoiced = 0;
    int open = 0;
    for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
        if (const TProjectItemRec *rec = t->Rec(n); rec && rec->Nodetype == ntpiProjectItem)
            ++(rec->accounted && KLSameKey(rec->invoice_nr, kPiInvoice) ? invoiced : open);
    EXPECT_EQ(invoiced, kMany);
    // "Ende" of the sub-project is on no invoice
    EXPECT_EQ(open, 1);
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    // the progress of the 100th row may stop the read: the rows before it stay
    progress.clear();
    t->OnReadProgress = [this](QObject *, int position, int, bool &abortreading, TqvKLReadProgress state) {
        progress << QStringLiteral("%1:%2").arg(int(state)).arg(position);
        if (state == rpProgress && position == 100)
            abortreading = true;
    };
    ASSERT_TRUE(t->Read());
    EXPECT_EQ(t->CountByNodeType(ntpiProjectItem), 99);
    EXPECT_TRUE(progress.contains(QStringLiteral("1:100"))) << progress.join(u' ').toStdString();
    EXPECT_FALSE(progress.contains(QStringLiteral("1:110"))) << progress.join(u' ').toStdString();
}

} // namespace
} // namespace kl::test::projectitemstreereaddb
