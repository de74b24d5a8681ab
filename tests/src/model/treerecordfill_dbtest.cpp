// Tree-node records filled from a query row by column name against every test
// server: each kind of field takes its column's value, the embedded absence
// type is filled from the same row, and what the row has no column for keeps
// its value.
#include "klobject.h"

#include "dbfactory.h"
#include "kl_qstringprint.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "treerecords_clients.h"
#include "treerecords_projects.h"
#include "treerecords_worktime.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Puts one row with values of different kinds into a table and fills several record types from it
// through KLFillRecordFromRow. SetUp creates the table and its row, open() selects from it, and
// each test hands the query to the filler and compares the record's fields. The same columns serve
// the different records: a record takes those it has fields for, and the return value counts the
// fields that were filled.
const QString kKey = QStringLiteral("{5A5A0000-0000-4000-8000-000000000019}");
// A system colour: negative.
constexpr qint32 kSystemColor = -2147483640;

class TreeRecordFillDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        test::MainDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends that function alone, so it has to be
        // checked again before the table is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString money =
            server() == test::TestServer::SQLite ? QStringLiteral("MONEY") : QStringLiteral("decimal(18,4)");
        createTable(QStringLiteral("treerows"),
                    {QStringLiteral("guid_nr varchar(38)"), QStringLiteral("nodetext varchar(40)"),
                     QStringLiteral("nodetype integer"), QStringLiteral("nodeimageindex integer"),
                     QStringLiteral("nodecolor integer"), QStringLiteral("nodefontstyle integer"),
                     QStringLiteral("itemdate DT"), QStringLiteral("hours double precision"),
                     QStringLiteral("isholiday smallint"), QStringLiteral("absencetypename varchar(40)"),
                     QStringLiteral("category integer"), QStringLiteral("filesize bigint"),
                     QStringLiteral("billingunit bigint"), QStringLiteral("flatrateprice ") + money,
                     QStringLiteral("quantity double precision"), QStringLiteral("projectstate smallint")});
        // The two qint64 values exceed a signed 32-bit integer; 3'000'000'000 still fits an
        // unsigned one, whose limit is 4'294'967'295.
        exec(QStringLiteral("insert into treerows (guid_nr, nodetext, nodetype, nodeimageindex, nodecolor, "
                            "nodefontstyle, itemdate, hours, isholiday, absencetypename, category, filesize, "
                            "billingunit, flatrateprice, quantity, projectstate) "
                            "values (?, ?, 3, 12, ?, 5, ?, 7.5, 1, ?, 1, ?, ?, 1234.5678, 2.5, 5)"),
             {kKey, QStringLiteral("Urlaub (U)"), kSystemColor, itemdate(), QStringLiteral("Urlaub"),
              qint64(5'000'000'000), qint64(3'000'000'000)});
    }

    QDateTime itemdate() const { return QDateTime(QDate(2024, 12, 31), QTime(8, 0)); }

    std::unique_ptr<TKLADQuery> open(const QString &sql = QStringLiteral("select * from treerows"))
    {
        auto q = KLDBOpenSQLParams(sql, {}, false, main);
        // EXPECT instead of ASSERT, because ASSERT needs a function that returns void. A query
        // that failed to open is therefore still handed to the test.
        EXPECT_TRUE(q && q->Active());
        return q;
    }
};

TEST_F(TreeRecordFillDbTest, EveryKindTakesItsColumnAndTheAbsenceTypeComesFromTheSameRow)
{
    auto q = open();
    TAbsenceRec rec;
    // A made-up address, compared below but not dereferenced. Any value other than null would show
    // that the filler leaves the pointer alone.
    const PVirtualNode node = reinterpret_cast<PVirtualNode>(quintptr(0x1000));
    rec.node = node;
    rec.username = QStringLiteral("bleibt");

    // Nine fields of the row and eight of its absence type.
    EXPECT_EQ(KLFillRecordFromRow(q.get(), rec), 17);

    // The count of 17 exceeds the row's 16 columns because one column can fill two fields: guid_nr
    // goes into the record and into its absence type.
    EXPECT_EQ(rec.guid_nr, kKey);
    EXPECT_EQ(rec.nodetext, QStringLiteral("Urlaub (U)"));
    EXPECT_EQ(rec.Nodetype, ntablAbsencetype);
    EXPECT_EQ(rec.nodeimageindex, 12);
    EXPECT_EQ(rec.nodecolor, kSystemColor);
    // The column holds a set of bits: 5 = 1 + 4 gives bold and underline.
    EXPECT_EQ(rec.nodefontstyle, (TFontStyles{fsBold, fsUnderline}));
    // Days are a floating-point count, so 1e-6 allows for about 0.09 seconds of rounding.
    EXPECT_NEAR(rec.itemdate.days(), TDateTime::fromQDateTime(itemdate()).days(), 1e-6);
    EXPECT_DOUBLE_EQ(rec.hours, 7.5);
    EXPECT_TRUE(rec.isholiday);
    EXPECT_EQ(rec.absencetype.absencetypename, QStringLiteral("Urlaub"));
    EXPECT_EQ(rec.absencetype.category, wtatcVacation);
    EXPECT_EQ(rec.absencetype.guid_nr, kKey);

    // What the row has no column for stays as it was.
    EXPECT_EQ(rec.node, node);
    EXPECT_EQ(rec.username, QStringLiteral("bleibt"));
    EXPECT_TRUE(rec.absencetype.shortcut.isEmpty());
}

TEST_F(TreeRecordFillDbTest, WideAndUnsignedNumbersKeepTheirRange)
{
    auto q = open();
    TDocumentRec doc;
    KLFillRecordFromRow(q.get(), doc);
    EXPECT_EQ(doc.filesize, 5'000'000'000);
    // The same nodetype 3 that gave ntablAbsencetype in the absence record: the number is read in
    // the enum of the record being filled.
    EXPECT_EQ(doc.Nodetype, ntdSecuritylevel);

    TProjectRec project;
    KLFillRecordFromRow(q.get(), project);
    EXPECT_EQ(project.BillingUnit, 3'000'000'000u);
    // The value counts ten-thousandths, so 1234.5678 becomes 12'345'678 and keeps its four
    // decimals.
    EXPECT_EQ(project.FlatratePrice.value, 12'345'678);
    EXPECT_EQ(project.projectstate, klpsBilled);

    TCatalogItemRec item;
    KLFillRecordFromRow(q.get(), item);
    EXPECT_FLOAT_EQ(item.quantity, 2.5f);
}

TEST_F(TreeRecordFillDbTest, WithoutARowNothingIsFilled)
{
    TWorktimestampPairRec rec;
    rec.nodetext = QStringLiteral("bleibt");
    EXPECT_EQ(KLFillRecordFromRow(nullptr, rec), 0);
    // Here the query is open but has no row, unlike the null query before it. Both return 0 and
    // leave the record as it was.
    auto q = open(QStringLiteral("select * from treerows where guid_nr = 'keiner'"));
    EXPECT_EQ(KLFillRecordFromRow(q.get(), rec), 0);
    EXPECT_EQ(rec.nodetext, QStringLiteral("bleibt"));
}

} // namespace
