// The default price data of a new database, on every test server.
#include "pricedefaults.h"

#include "guidtext.h"
#include "kl_testmaindb.h"
#include "kladquery.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Builds the four price tables empty and by hand for each test, then lets the tests run the
// creation of the default data against them and read the result back through SQL. The two small
// helpers carry nearly all checks: one opens a query on the main test database, the other reduces
// a query to one number. The expected totals of the tests depend on each other: nine groups times
// four tables give 36 rates, and the day rules add up to 21.
class PricedefaultsDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        test::MainDbTest::SetUp();
        // A skip or a fatal failure in the base set-up only leaves that function, not this one.
        // Without this check the tables would be created although the base set-up did not finish.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only the primary key is declared not null, here and in the tables below. The test of a
        // partial run needs this, because it inserts rows with just a few columns and leaves the
        // rest NULL.
        createTable(QStringLiteral("pricegroups"),
                    {QStringLiteral("pricegroup_nr varchar(38) not null primary key"),
                     QStringLiteral("pricegroupname varchar(100)"), QStringLiteral("pricegroupid integer"),
                     QStringLiteral("active integer"), QStringLiteral("workgroup_nr varchar(38)"),
                     QStringLiteral("lastchange DT"), QStringLiteral("date_created DT"),
                     QStringLiteral("creator_nr varchar(38)"), QStringLiteral("storniert DT")});
        createTable(QStringLiteral("pricetables"),
                    {QStringLiteral("pricetable_nr varchar(38) not null primary key"),
                     QStringLiteral("pricetable_id_nr varchar(38)"), QStringLiteral("active integer"),
                     QStringLiteral("lastchange DT"), QStringLiteral("date_created DT"),
                     QStringLiteral("pricetablename varchar(100)"), QStringLiteral("currency_lcid integer"),
                     QStringLiteral("workgroup_nr varchar(38)"), QStringLiteral("discountpercentage float"),
                     QStringLiteral("date_valid_from DT"), QStringLiteral("date_valid_to DT"),
                     QStringLiteral("creator_nr varchar(38)"), QStringLiteral("dayfactorsactive integer"),
                     QStringLiteral("storniert DT")});
        createTable(QStringLiteral("pricegrouprates"),
                    {QStringLiteral("pricegrouprate_nr varchar(38) not null primary key"),
                     QStringLiteral("pricetable_nr varchar(38)"), QStringLiteral("pricegroup_nr varchar(38)"),
                     QStringLiteral("priceperunit decimal(18,4)"), QStringLiteral("billingunit integer"),
                     QStringLiteral("priceperday decimal(18,4)"), QStringLiteral("lastchange DT"),
                     QStringLiteral("date_created DT"), QStringLiteral("creator_nr varchar(38)"),
                     QStringLiteral("storniert DT")});
        // The keys of price table and group are plain columns without foreign keys, so the
        // database itself neither enforces an order of inserts nor rejects a rate or rule without
        // its table. The counts in the tests have to show that the rows belong together.
        createTable(QStringLiteral("pricetabledays"),
                    {QStringLiteral("pricetableday_nr varchar(38) not null primary key"),
                     QStringLiteral("pricetable_nr varchar(38)"), QStringLiteral("weekday_start integer"),
                     QStringLiteral("weekday_end integer"), QStringLiteral("date_fromtime DT"),
                     QStringLiteral("date_tilltime DT"), QStringLiteral("factor float"),
                     QStringLiteral("lastchange DT"), QStringLiteral("date_created DT"),
                     QStringLiteral("creator_nr varchar(38)"), QStringLiteral("active integer"),
                     QStringLiteral("storniert DT")});
    }
    std::unique_ptr<TKLADQuery> rows(const QString &sql) { return KLDBOpenSQL(sql, false, main); }
    // Reads the first column of the first row, so the statement must return a row. It also serves
    // for single values such as an id or a max(). The query lives until the end of the expression,
    // and the number is returned by value.
    int count(const QString &sql) { return rows(sql)->Fields(0).AsInteger(); }
};

TEST_F(PricedefaultsDbTest, NewDatabaseGetsNineGroupsFourTablesRatesAndDayRules)
{
    EXPECT_TRUE(CreateDefaultPriceData(main));

    // Sorting by the id ties row i to the i-th name below, so a wrong name and a wrong id both
    // show up.
    auto groups = rows(QStringLiteral("select pricegroupname,pricegroupid,active,workgroup_nr,creator_nr,pricegroup_nr "
                                      "from pricegroups order by pricegroupid"));
    const QStringList names{"Standard", "Verwaltung", "Geschäftsführer", "Techniker", "Ingenieur",
                            "Entwickler", "Zeichner", "Supporter", "Notfall"};
    // Stops the test here if the number differs, since the loop steps through exactly nine rows.
    ASSERT_EQ(groups->RecordCount(), 9);
    for (int i = 0; i < 9; ++i, groups->Next()) {
        EXPECT_EQ(groups->Fields(0).AsString(), names[i]);
        EXPECT_EQ(groups->Fields(1).AsInteger(), i + 1);
        EXPECT_EQ(groups->Fields(2).AsInteger(), 1);
        // Work group and creator hold the none key as text, not NULL.
        EXPECT_EQ(groups->Fields(3).AsString(), kNoneGuid.toString());
        EXPECT_EQ(groups->Fields(4).AsString(), kNoneGuid.toString());
    }
    // The loop has moved the query past its last row; going back to the first one gives the group
    // with id 1, which must carry the fixed default key.
    groups->First();
    EXPECT_EQ(groups->Fields(5).AsString(), QString::fromUtf16(KLDefaultPricegroupNr));

    struct Table {
        const char *name;
        const char *nr;
        int lcid;
        double discount;
        // 0 stands for a table without a start date, which the database must hold as NULL.
        TDateTime from;
        int rules;
    };
    // The rule counts 6 + 5 + 5 + 5 give the 21 day rules that the test of the partial run
    // expects.
    const Table tables[] = {
        {"Basispreise", "{99C69EC8-03ED-4074-904B-8A59BF9ED382}", 0, 0, EncodeDate(2005, 1, 1), 6},
        {"Basispreise Schweiz", "{F8AD7266-9651-4D9B-AB8A-DC222564CC25}", 2055, 0, EncodeDate(2005, 1, 1), 5},
        {"Basispreise Österreich", "{6C8CA9BE-9724-4F28-BE3E-27559B914B8C}", 3079, 5, 0, 5},
        {"Basispreise U.S.", "{A8929C82-342B-4954-9927-90C4341F466F}", 1033, 15, 0, 5},
    };
    EXPECT_EQ(count(QStringLiteral("select count(*) from pricetables")), 4);
    for (const Table &t : tables) {
        // The row is looked up by pricetable_id_nr and then compared by pricetable_nr: in the
        // default tables both columns hold the same key.
        auto row = rows(QStringLiteral("select pricetable_nr,pricetablename,currency_lcid,discountpercentage,"
                                       "date_valid_from,date_valid_to,active,dayfactorsactive from pricetables "
                                       "where pricetable_id_nr = '%1'")
                            .arg(QString::fromUtf8(t.nr)));
        ASSERT_EQ(row->RecordCount(), 1) << t.name;
        EXPECT_EQ(row->Fields(0).AsString(), QString::fromUtf8(t.nr)) << t.name;
        EXPECT_EQ(row->Fields(1).AsString(), QString::fromUtf8(t.name));
        EXPECT_EQ(row->Fields(2).AsInteger(), t.lcid) << t.name;
        EXPECT_DOUBLE_EQ(row->Fields(3).AsFloat(), t.discount) << t.name;
        // For the tables without a start date this expects a NULL date to read as 0. Only the next
        // check tells NULL from a stored zero date.
        EXPECT_DOUBLE_EQ(double(row->Fields(4).AsDateTime()), double(t.from)) << t.name;
        EXPECT_EQ(row->Fields(4).IsNull(), t.from == 0) << t.name;   // an open bound is NULL
        // No end: a new database keeps finding its default prices.
        EXPECT_TRUE(row->Fields(5).IsNull()) << t.name;
        EXPECT_EQ(row->Fields(6).AsInteger(), 1) << t.name;
        EXPECT_EQ(row->Fields(7).AsInteger(), 0) << t.name;   // no day factor applies until switched on
        // One rate for each of the nine groups, all with billing unit 60; a rate with another unit
        // would lower the count.
        EXPECT_EQ(count(QStringLiteral("select count(*) from pricegrouprates where pricetable_nr = '%1' and "
                                       "billingunit = 60")
                            .arg(QString::fromUtf8(t.nr))),
                  9)
            << t.name;
        EXPECT_EQ(count(QStringLiteral("select count(*) from pricetabledays where pricetable_nr = '%1'")
                            .arg(QString::fromUtf8(t.nr))),
                  t.rules)
            << t.name;
    }

    // Rates: the same in all four tables.
    struct Rate {
        int group;
        int perUnit;
        int perDay;
    };
    // The first number is the pricegroupid, so 3 is "Geschäftsführer" and 9 is "Notfall". In each
    // row the day price is ten times the unit price, for example 120 and 1200.
    const Rate rates[] = {{1, 80, 800}, {3, 120, 1200}, {2, 80, 800}, {8, 60, 600}, {9, 160, 1600}};
    for (const Rate &r : rates) {
        // Each table contributes one matching rate, so a different price in a single table would
        // give 3. The discount is not worked into the stored rates: "Basispreise U.S." has 15
        // percent but still holds 80 for group 1.
        EXPECT_EQ(count(QStringLiteral("select count(*) from pricegrouprates pgr, pricegroups pg where "
                                       "pg.pricegroup_nr = pgr.pricegroup_nr and pg.pricegroupid = %1 and "
                                       "pgr.priceperunit = %2 and pgr.priceperday = %3")
                            .arg(r.group)
                            .arg(r.perUnit)
                            .arg(r.perDay)),
                  4)
            << "group " << r.group;
    }

    // The evening rule of "Basispreise": Monday to Friday 18:00 to 22:00, factor 1.25.
    auto evening = rows(QStringLiteral("select weekday_start,weekday_end,date_fromtime,date_tilltime,factor from "
                                       "pricetabledays where pricetableday_nr = "
                                       "'{A7999008-9D6E-4F38-867F-691F2F3880F0}'"));
    ASSERT_EQ(evening->RecordCount(), 1);
    EXPECT_EQ(evening->Fields(0).AsInteger(), 1);
    EXPECT_EQ(evening->Fields(1).AsInteger(), 5);
    // A time of day is stored as a fraction of a day: 18:00 is 0.75 and 22:00 about 0.9167. The
    // tolerance of 1e-9 days is below a tenth of a millisecond, and a stray date part would fail
    // by whole days.
    EXPECT_NEAR(double(evening->Fields(2).AsDateTime()), 18.0 / 24, 1e-9);
    EXPECT_NEAR(double(evening->Fields(3).AsDateTime()), 22.0 / 24, 1e-9);
    EXPECT_NEAR(evening->Fields(4).AsFloat(), 1.25, 1e-6);
    // The holiday and whole-day rules: 00:00 to 00:00.
    EXPECT_EQ(count(QStringLiteral("select count(*) from pricetabledays where weekday_start = 0 and factor > 1.99")), 4);
}

// A run after one that stopped half-way (a group, a table, one of its rates
// and one of its day rules written) adds what is missing and nothing twice: the
// table gets its other rates and day rules, the groups their ids in order; a
// second run writes nothing.
TEST_F(PricedefaultsDbTest, ARunAfterAPartialOneAddsWhatIsMissingAndASecondRunNothing)
{
    // The rows written beforehand use the keys of the default data. The totals of 9 groups and 4
    // tables come out only if the run recognises them as its own.
    const QString standard = QString::fromUtf16(KLDefaultPricegroupNr);
    const QString basis = QString::fromUtf16(KLDefaultPricetableNr);
    exec(QStringLiteral("insert into pricegroups (pricegroup_nr,pricegroupname,pricegroupid) values (?,?,?)"),
         {standard, QStringLiteral("Standard"), 1});
    exec(QStringLiteral("insert into pricetables (pricetable_nr,pricetable_id_nr,pricetablename) values (?,?,?)"),
         {basis, basis, QStringLiteral("Basispreise")});
    // This rate has to count as the one for "Basispreise" and "Standard". If the run added another
    // for the same pair, the table would have 10 rates and the total would be 37.
    exec(QStringLiteral("insert into pricegrouprates (pricegrouprate_nr,pricetable_nr,pricegroup_nr,PricePerUnit) "
                        "values (?,?,?,?)"),
         {QStringLiteral("{A0000000-0000-0000-0000-000000000001}"), basis, standard, 80});
    // One of the six day rules of "Basispreise"; the run has to add the other five.
    exec(QStringLiteral("insert into pricetabledays (pricetableday_nr,pricetable_nr,weekday_start,weekday_end) "
                        "values (?,?,?,?)"),
         {QStringLiteral("{3E9DC9C3-69F9-4BFE-BA08-F4061C214BFF}"), basis, 1, 5});

    // Queries the tables anew on each call, in the order groups, tables, rates, day rules, so the
    // same expected list can be compared after each run.
    const auto counts = [&] {
        return QList<int>{count(QStringLiteral("select count(*) from pricegroups")),
                          count(QStringLiteral("select count(*) from pricetables")),
                          count(QStringLiteral("select count(*) from pricegrouprates")),
                          count(QStringLiteral("select count(*) from pricetabledays"))};
    };
    EXPECT_TRUE(CreateDefaultPricegroupsAndTables(main));
    // The parentheses around the list are needed, because the macro would otherwise split it at
    // its commas.
    EXPECT_EQ(counts(), (QList<int>{9, 4, 36, 21}));
    // Every table has a rate of every group, the one written before once.
    EXPECT_EQ(count(QStringLiteral("select count(*) from pricegrouprates where pricetable_nr = '%1'").arg(basis)), 9);
    // Counts the distinct pairs of table and group. A doubled rate that makes up for a missing one
    // would keep the total at 36 but leave only 35 pairs.
    EXPECT_EQ(count(QStringLiteral("select count(*) from (select pricetable_nr, pricegroup_nr from pricegrouprates "
                                   "group by pricetable_nr, pricegroup_nr) pairs")), 36);
    EXPECT_EQ(count(QStringLiteral("select count(*) from pricetabledays where pricetable_nr = '%1'").arg(basis)), 6);
    // The ids follow the order of the groups: the group written before is the first.
    EXPECT_EQ(count(QStringLiteral("select pricegroupid from pricegroups where pricegroup_nr = '%1'").arg(standard)), 1);
    // Nine different ids with 9 as the highest leave no gap when numbering starts at 1, and
    // "Notfall", the last group, must hold the 9.
    EXPECT_EQ(count(QStringLiteral("select count(distinct pricegroupid) from pricegroups")), 9);
    EXPECT_EQ(count(QStringLiteral("select max(pricegroupid) from pricegroups")), 9);
    EXPECT_EQ(count(QStringLiteral("select pricegroupid from pricegroups where pricegroupname = 'Notfall'")), 9);
    EXPECT_TRUE(notifier->messages.isEmpty());   // no error box

    // The second run goes through the function the first test calls, so it too must accept the
    // data written above as complete.
    EXPECT_TRUE(CreateDefaultPriceData(main));
    EXPECT_EQ(counts(), (QList<int>{9, 4, 36, 21}));
    // Checked after both runs: every raise of the wait cursor must have been matched by a release.
    EXPECT_EQ(WaitCursorLevel(), 0);
}

} // namespace
