// List reports whose rows a query reads on the main connection, on every test
// server: macros expanded, rows in the query's order with group subtotals and
// the total, and anything but a SELECT refused before it reaches the server.
#include "kl_listreport.h"

#include "kl_testmaindb.h"
#include "printdbkeys.h"
#include "kladquery.h"
#include "sqlmacros.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;
using kl::test::printDbKey;

namespace {

// Fills a table of four rows on the main connection before a test: three with real keys and one
// whose key is what ":emptyguid" expands to. A test that filters by the macro sees three rows, one
// that counts the whole table sees 4.
class ListReportQuery : public kl::test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so it is
        // asked for here before the first statement goes to the server.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("listitems"),
                    {QStringLiteral("item_nr varchar(38)"), QStringLiteral("gruppe varchar(20)"),
                     QStringLiteral("name varchar(40)"), QStringLiteral("betrag numeric(15,4)")});
        // The amounts tell which rows were read: 10.5 + 1200.25 make 1210.75 in group A and 3 more
        // make 1213.75, while the fourth row would lift the total to 1312.75. Its key loses the
        // quotes of the expanded macro because it is bound as a value, not written into the
        // statement.
        const struct {
            QString nr;
            const char *group, *name;
            double amount;
        } rows[] = {
            {printDbKey(1), "A", "Entwicklung", 1200.25},
            {printDbKey(2), "B", "Porto", 3},
            {printDbKey(3), "A", "Beratung", 10.5},
            // The row the macro ":emptyguid" names stays out.
            {KLDBExpandMacros(QStringLiteral(":emptyguid")).remove(u'\''), "A", "Leerzeile", 99},
        };
        for (const auto &r : rows)
            exec(QStringLiteral("insert into listitems (item_nr, gruppe, name, betrag) values (?, ?, ?, ?)"),
                 {r.nr, QString::fromLatin1(r.group), QString::fromLatin1(r.name), r.amount});
    }

    // No rows are handed over, only the SQL text, so the report has to open the query itself under
    // the name "sqlquery" that the expressions use.
    static TKLTreeListReport list(const QString &sql)
    {
        TKLTreeListReport l;
        l.options.Initialize();
        l.options.reporttitle = QStringLiteral("Posten");
        l.sql = sql;
        TKLTreeReportColumn amount{QStringLiteral("Betrag"), 3, QStringLiteral("[sqlquery.\"betrag\"]"),
                                   TKLHAlign::Right, QStringLiteral("%2.2f")};
        // The sums take their object names from this one: "memBetrag" leads to
        // "memZwischensummeBetrag" and "memEndsummeBetrag", which the tests look up.
        amount.name = QStringLiteral("memBetrag");
        amount.sumExpression = QStringLiteral("<sqlquery.\"betrag\">");
        l.columns = {{QStringLiteral("Name"), 5, QStringLiteral("[sqlquery.\"name\"]"), TKLHAlign::Left, {}, true,
                      QStringLiteral("memName")},
                     amount};
        l.groupCondition = QStringLiteral("<sqlquery.\"gruppe\">");
        l.groupCaption = QStringLiteral("[sqlquery.\"gruppe\"]");
        return l;
    }

    // Follows pages and then items, so a comparison with a list checks the printing order as well
    // as the texts.
    static QStringList texts(const TKLPreparedReport &prepared, const QString &objectName)
    {
        QStringList found;
        for (const TKLPreparedPage &page : prepared.pages)
            for (const TKLPreparedItem &item : page.items)
                if (KLReportSameName(item.objectName, objectName))
                    found.append(item.text);
        return found;
    }

    int itemCount()
    {
        TKLADQuery query(main);
        query.SetSQL(QStringLiteral("select count(*) from listitems"));
        query.Open();
        return query.Fields(0).AsInteger();
    }
};

} // namespace

TEST_F(ListReportQuery, TheQueryReadsTheRowsWithMacrosAndSumsThem)
{
    TKLReport report;
    TKLReportEngine engine(report);
    QString error;
    // Beratung was inserted after Entwicklung, so finding it first in group A shows that the
    // query's own order is kept.
    ASSERT_TRUE(KLBuildTreeListReport(
        engine,
        list(QStringLiteral("select gruppe, name, betrag from listitems where item_nr <> :emptyguid "
                            "order by gruppe, name")),
        &error))
        << error.toStdString();
    const TKLDataSetDef *def = report.FindDataSet(QStringLiteral("sqlquery"));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->kind, TKLDataSetKind::Query);
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();

    const TKLPreparedReport &prepared = engine.Prepared();
    EXPECT_EQ(texts(prepared, QStringLiteral("memName")),
              (QStringList{QStringLiteral("Beratung"), QStringLiteral("Entwicklung"), QStringLiteral("Porto")}));
    EXPECT_EQ(texts(prepared, QStringLiteral("memBetrag")),
              (QStringList{QStringLiteral("10,50"), QStringLiteral("1200,25"), QStringLiteral("3,00")}));
    EXPECT_EQ(texts(prepared, QStringLiteral("memZwischensummeBetrag")),
              (QStringList{QStringLiteral("1210,75"), QStringLiteral("3,00")}));
    EXPECT_EQ(texts(prepared, QStringLiteral("memEndsummeBetrag")), QStringList{QStringLiteral("1213,75")});
}

TEST_F(ListReportQuery, AnythingButASelectIsRefusedAndNothingChanges)
{
    // The second text begins with a proper SELECT, so a look at the first word alone would let it
    // pass.
    const QString statements[] = {
        QStringLiteral("delete from listitems"),
        QStringLiteral("select gruppe, name, betrag from listitems; delete from listitems"),
    };
    for (const QString &sql : statements) {
        TKLReport report;
        TKLReportEngine engine(report);
        QString error;
        // Building takes the text as it is and succeeds; the refusal comes from Prepare, with the
        // data set's name in the error.
        ASSERT_TRUE(KLBuildTreeListReport(engine, list(sql), &error)) << error.toStdString();
        EXPECT_FALSE(engine.Prepare(&error)) << sql.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("\"sqlquery\""))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("SELECT"))) << error.toStdString();
        // All four rows, counted past the report by a separate query, show that neither text
        // deleted anything.
        EXPECT_EQ(itemCount(), 4) << sql.toStdString();
    }
}

TEST_F(ListReportQuery, AKeyParameterBoundAsTextFindsItsRow)
{
    const struct {
        const char *why;
        QString keyValue;
        QStringList expected;
    } cases[] = {
        {"the key of a row", printDbKey(2), {QStringLiteral("Porto")}},
        {"a key no row has", printDbKey(9), {}},
        {"SQL in the value is only a value", printDbKey(2) + QStringLiteral("' or '1'='1"), {}},
    };
    for (const auto &c : cases) {
        TKLReport report;
        TKLReportEngine engine(report);
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        TKLBand *band = ReportAddMasterData(engine, *page, QStringLiteral("qryItem"), nullptr,
                                            QStringLiteral("select name from listitems where item_nr = :item_nr"),
                                            QStringLiteral("MasterData1"), 1, 0.5);
        // The parameter is tied to a report variable by name: ":item_nr" gets the value that
        // "ItemKey" holds when the report is prepared.
        report.FindDataSet(QStringLiteral("qryItem"))->parameters.insert(QStringLiteral("item_nr"),
                                                                          QStringLiteral("ItemKey"));
        report.SetVariable(QStringLiteral("ItemKey"), c.keyValue);
        // Gives true only when both the data set and the parameter are there; the parameter is
        // found in another letter case, "ITEM_NR" for "item_nr".
        EXPECT_TRUE(ReportSetGuidParamType(report, QStringLiteral("qryItem"), QStringLiteral("ITEM_NR"))) << c.why;
        EXPECT_FALSE(ReportSetGuidParamType(report, QStringLiteral("qryItem"), QStringLiteral("other"))) << c.why;
        EXPECT_FALSE(ReportSetGuidParamType(report, QStringLiteral("qryOther"), QStringLiteral("item_nr"))) << c.why;
        auto *memo = band->add<TKLMemo>();
        memo->name = QStringLiteral("memName");
        memo->text = QStringLiteral("[qryItem.\"name\"]");
        memo->width = 5 * KLReportPixelsPerCm;
        memo->height = 0.5 * KLReportPixelsPerCm;
        QString error;
        ASSERT_TRUE(engine.Prepare(&error)) << c.why << ": " << error.toStdString();
        // The band prints one memo a row, so a key without a row gives an empty list. Spliced into
        // the statement, the third value would make the condition true for all four rows; bound,
        // it equals no key.
        EXPECT_EQ(texts(engine.Prepared(), QStringLiteral("memName")), c.expected) << c.why;
    }
}

namespace {

struct FieldValueCase {
    const char *sql;
    const char *field;
    // Returned as it is when the query has no row, and its kind is the kind the result must have
    // in either case.
    TVariant defaultValue;
    TVariant expected;
};

// One field of the first row on the main connection, or the default.
TEST_F(ListReportQuery, OneFieldOfTheFirstRowOrTheDefault)
{
    // By falling amount the first row is Entwicklung with 1200.25, by rising amount Porto with 3.
    // The count is 4 since the row with the macro's key is in the table too, and "1 = 0" leaves no
    // row, so "keiner" comes back.
    const FieldValueCase cases[] = {
        {"select name, betrag from listitems order by betrag desc", "name", TVariant(QStringLiteral("keiner")),
         TVariant(QStringLiteral("Entwicklung"))},
        // The default's kind decides how the field is read: amounts as currency,
        // counts as integers.
        {"select name, betrag from listitems order by betrag", "betrag", TVariant::fromCurrency(0),
         TVariant::fromCurrency(3)},
        {"select betrag as summe from listitems order by betrag desc", "summe", TVariant::fromCurrency(0),
         TVariant::fromCurrency(1200.25)},
        {"select count(*) as anzahl from listitems", "anzahl", TVariant::fromInteger(0), TVariant::fromInteger(4)},
        {"select name from listitems where 1 = 0", "name", TVariant(QStringLiteral("keiner")),
         TVariant(QStringLiteral("keiner"))},
    };
    for (const FieldValueCase &c : cases) {
        SCOPED_TRACE(c.sql);
        const TVariant value =
            OpenSQLFieldValueDefault(QString::fromLatin1(c.sql), QString::fromLatin1(c.field), c.defaultValue);
        EXPECT_EQ(value.kind(), c.defaultValue.kind());
        if (c.expected.isTextKind())
            EXPECT_EQ(value.toString(), c.expected.toString());
        else
            EXPECT_DOUBLE_EQ(value.toDouble(), c.expected.toDouble());
    }
}

} // namespace
