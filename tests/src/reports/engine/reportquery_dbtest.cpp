// Report queries on every server: one SELECT reads its rows with parameters
// bound from values, anything else is refused before it reaches the server,
// and the query runs read-only without leaving the connection so.
#include "dbexec.h"
#include "kl_reportdata.h"
#include "kl_reportengine.h"
#include "reportlistfixture.h"
#include "kl_sqlconsoletables.h"
#include "kl_testdbparams.h"
#include "kladconnection.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;
using namespace kl::test;

namespace {

// Puts the console tables into a known state before each test: after SetUp the shortcuts in
// users_nr order are AB, CD, AB. The tests read through the adc connection of the base class and
// call shortcuts() to see whether a statement changed those rows.
class ReportQueryDb : public SuiteDbTest {
protected:
    void SetUp() override
    {
        SuiteDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before adc is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        createConsoleTables(adc.get());
        // User 2 gets a shortcut of its own, so a filter on AB must return users 1 and 3 and leave
        // out the row between them.
        KLDBExecSQLParamsAdc(adc.get(), QStringLiteral("update users set shortcut = 'CD' where users_nr = ?"),
                             {consoleRowKey(2)});
    }
    // The explicit order is needed because callers compare the list by position, and SQL promises
    // no row order without it.
    QStringList shortcuts() { return consoleColumn(adc.get(), QStringLiteral("select shortcut from users order by users_nr")); }
};

} // namespace

TEST_F(ReportQueryDb, SelectReadsItsRowsWithBoundParameters)
{
    TKLQueryDataSet query(QStringLiteral("sqlquery"),
                          QStringLiteral("select users_nr, shortcut from users where shortcut = :shortcut order by users_nr"));
    // The parameter is set without the colon that marks it in the SQL text.
    query.SetParameter(QStringLiteral("shortcut"), TVariant(QStringLiteral("AB")));
    QString error;
    ASSERT_TRUE(query.Open(adc.get(), &error)) << error.toStdString();
    EXPECT_EQ(query.RecordCount(), 2);
    // The SELECT spells the column in lower case, so this passes only if the field lookup ignores
    // case.
    EXPECT_TRUE(query.HasField(QStringLiteral("SHORTCUT")));
    TVariant value;
    query.First();
    ASSERT_TRUE(query.Value(QStringLiteral("users_nr"), value));
    // Trimmed, so blanks padding a key column do not matter.
    EXPECT_EQ(value.toString().trimmed(), consoleRowKey(1));
    query.Next();
    ASSERT_TRUE(query.Value(QStringLiteral("users_nr"), value));
    EXPECT_EQ(value.toString().trimmed(), consoleRowKey(3));
    // Whatever transaction the query ran in must be over once Open returns.
    EXPECT_FALSE(adc->InTransaction());

    // A parameter value that looks like SQL is only a value.
    query.SetParameter(QStringLiteral("shortcut"), TVariant(QStringLiteral("AB' or '1'='1")));
    // Pasted into the SQL, this value would make the condition shortcut = 'AB' or '1'='1' and
    // return all three rows. Bound, it equals no shortcut, and the two rows of the first Open must
    // be gone as well.
    ASSERT_TRUE(query.Open(adc.get(), &error)) << error.toStdString();
    EXPECT_EQ(query.RecordCount(), 0);

    // The connection stays writable after the read-only run.
    KLDBExecSQLParamsAdc(adc.get(), QStringLiteral("update users set shortcut = 'EF'"), {});
    EXPECT_EQ(shortcuts(), QStringList(3, QStringLiteral("EF")));
}

TEST_F(ReportQueryDb, AnythingButASelectIsRefusedAndNothingRuns)
{
    // The third text begins with a proper SELECT, so looking at the first word alone would let its
    // delete through.
    const QStringList statements = {
        QStringLiteral("delete from users"),
        QStringLiteral("update users set shortcut = 'X'"),
        QStringLiteral("select * from users; delete from users"),
    };
    for (const QString &sql : statements) {
        TKLQueryDataSet query(QStringLiteral("qryUsers"), sql);
        QString error;
        EXPECT_FALSE(query.Open(adc.get(), &error)) << sql.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("\"qryUsers\""))) << error.toStdString();
        // The word SELECT tells the refusal apart from an error reported by the server.
        EXPECT_TRUE(error.contains(QStringLiteral("SELECT"))) << error.toStdString();
        EXPECT_EQ(query.RecordCount(), 0);
        // Reading the table after each statement shows that it had no effect, not merely that Open
        // returned false.
        EXPECT_EQ(shortcuts(), (QStringList{QStringLiteral("AB"), QStringLiteral("CD"), QStringLiteral("AB")}))
            << sql.toStdString();
    }
}

TEST_F(ReportQueryDb, AServerErrorNamesTheDataSet)
{
    // This is a single SELECT, so it passes the statement check and fails at the server. The
    // server's own wording varies, so just the prefix is compared.
    TKLQueryDataSet query(QStringLiteral("qryMissing"), QStringLiteral("select * from no_such_table"));
    QString error;
    EXPECT_FALSE(query.Open(adc.get(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datenmenge \"qryMissing\" kann nicht geöffnet werden: ")))
        << error.toStdString();
    EXPECT_EQ(query.RecordCount(), 0);
    EXPECT_TRUE(query.FieldNames().isEmpty());
    // The error path must end the transaction too; some servers reject further statements in a
    // failed one.
    EXPECT_FALSE(adc->InTransaction());
}

TEST_F(ReportQueryDb, AReportPrintsItsQueryAndARefusedQueryStopsIt)
{
    struct Case {
        const char *sql;
        QStringList rows;   // empty: refused
    };
    const Case cases[] = {
        {"select shortcut as text from users where shortcut = :shortcut order by users_nr",
         {QStringLiteral("AB"), QStringLiteral("AB")}},
        {"delete from users", {}},
    };
    for (const Case &c : cases) {
        kl::report::test::ListReport list;
        list.report.SetVariable(QStringLiteral("wanted"), QStringLiteral("AB"));
        TKLDataSetDef def;
        def.name = QStringLiteral("sqlquery");
        def.kind = TKLDataSetKind::Query;
        def.sql = QString::fromUtf8(c.sql);
        // The value goes in two steps: the SQL parameter shortcut names the report variable
        // wanted, and that variable supplies AB.
        def.parameters.insert(QStringLiteral("shortcut"), QStringLiteral("wanted"));
        list.report.dataSets << def;
        TKLReportEngine engine(list.report);
        engine.SetConnection(adc.get());
        QString error;
        const bool prepared = engine.Prepare(&error);
        if (c.rows.isEmpty()) {
            EXPECT_FALSE(prepared) << c.sql;
            EXPECT_TRUE(error.contains(QStringLiteral("\"sqlquery\""))) << error.toStdString();
            // A refused query leaves no page at all, not a report with an empty list.
            EXPECT_TRUE(engine.Prepared().pages.isEmpty());
        } else {
            // Fatal checks, because pages[0] below would be out of range without a page.
            ASSERT_TRUE(prepared) << error.toStdString();
            ASSERT_EQ(engine.Prepared().pages.size(), 1);
            EXPECT_EQ(kl::report::test::bandTexts(engine.Prepared().pages[0], QStringLiteral("MasterData")), c.rows);
        }
        EXPECT_EQ(shortcuts(), (QStringList{QStringLiteral("AB"), QStringLiteral("CD"), QStringLiteral("AB")})) << c.sql;
        EXPECT_FALSE(adc->InTransaction());
    }
}

TEST_F(ReportQueryDb, ADetailQueryReadsTheRowsOfEachMasterRow)
{
    // Clients 1 and 2 keep the name Alt, so the new name shows which master row the detail was
    // read for.
    KLDBExecSQLParamsAdc(adc.get(), QStringLiteral("update clients set clientname = 'Kunde 3' where client_nr = ?"),
                         {consoleRowKey(3)});
    kl::report::test::ListReport list;
    list.report.doublePass = false;
    TKLDataSetDef master;
    master.name = QStringLiteral("sqlquery");
    master.kind = TKLDataSetKind::Query;
    master.sql = QStringLiteral("select users_nr, shortcut as text from users order by users_nr");
    TKLDataSetDef detail;
    detail.name = QStringLiteral("qryClients");
    detail.kind = TKLDataSetKind::Query;
    // The link is made twice: here between the data sets, and below between the bands through
    // masterBandName.
    detail.masterName = QStringLiteral("sqlquery");
    detail.sql = QStringLiteral("select clientname from clients where client_nr = :nr");
    // Here the parameter names a field of the master data set, so :nr changes with each user: user
    // 3 reads client 3.
    detail.parameters.insert(QStringLiteral("nr"), QStringLiteral("users_nr"));
    list.report.dataSets << master << detail;
    TKLBand *details = list.page->addBand(TKLBandType::DetailData, QStringLiteral("DetailData1"));
    details->height = kl::report::test::kOneCm;
    details->dataSetName = QStringLiteral("qryClients");
    details->masterBandName = QStringLiteral("MasterData");
    kl::report::test::addMemo(details, QStringLiteral("memClient"), QStringLiteral("[<qryClients.\"clientname\">]"));
    TKLReportEngine engine(list.report);
    engine.SetConnection(adc.get());
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    ASSERT_EQ(engine.Prepared().pages.size(), 1);
    QStringList texts;
    for (const TKLPreparedItem &item : engine.Prepared().pages[0].items)
        if (item.bandName == QStringLiteral("MasterData") || item.bandName == QStringLiteral("DetailData1"))
            texts << item.text;
    // Items are taken in page order, so each user must be followed by its own client. A detail
    // read just once would print Alt again instead of Kunde 3 at the end.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("AB"), QStringLiteral("Alt"), QStringLiteral("CD"), QStringLiteral("Alt"),
                                  QStringLiteral("AB"), QStringLiteral("Kunde 3")}));
}
