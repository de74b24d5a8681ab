// The schema patch primitives on real servers: columns added, changed, renamed
// and dropped with their data, keys, indexes and tables (short names, so
// Firebird fits).

#include "columntypes.h"
#include "dbexec.h"
#include "kl_faultstop.h"
#include "kl_testdbparams.h"
#include "kladquery.h"
#include "patchprimitives.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class PatchPrimitivesDb : public SuiteDbTest {
protected:
    // A type change to int mends -1 flags only when the process's column
    // types are this server's: set them, whatever a test before left.
    void SetUp() override
    {
        SuiteDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLDBSetColumnTypes(quint8(serverType()));
    }
    TKLColumnTypes types() const { return KLDBColumnTypesFor(quint8(serverType())); }
    void run(const QString &sql)
    {
        QStringList errors;
        EXPECT_TRUE(KLDBExecSQLAdc(adc.get(), sql, false, &errors)) << sql.toStdString() << errors.join(u'\n').toStdString();
    }
    QStringList column(const QString &sql)
    {
        QStringList out;
        auto q = KLDBOpenSQLAdc(adc.get(), sql, false);
        while (q && !q->Eof()) {
            out << q->Fields(0).AsString();
            q->Next();
        }
        return out;
    }
    bool sqlite() const { return server() == TestServer::SQLite; }
};

} // namespace

TEST_F(PatchPrimitivesDb, ColumnsAreAddedChangedRenamedAndDroppedWithTheirData)
{
    const TKLColumnTypes t = types();
    run(QStringLiteral("create table pp1 (pp1_nr %1, amount %2)").arg(t.guid, t.intType));
    run(QStringLiteral("insert into pp1 (pp1_nr, amount) values ('a', 5)"));
    run(QStringLiteral("insert into pp1 (pp1_nr, amount) values ('b', -1)"));

    EXPECT_TRUE(PatchDBTableExists(adc.get(), QStringLiteral("PP1")));
    EXPECT_FALSE(PatchDBTableExists(adc.get(), QStringLiteral("pp_missing")));
    EXPECT_TRUE(PatchDBFieldExists(adc.get(), QStringLiteral("pp1"), QStringLiteral("Amount")));
    EXPECT_FALSE(PatchDBFieldExists(adc.get(), QStringLiteral("pp1"), QStringLiteral("flag")));

    QStringList errors;
    EXPECT_TRUE(PatchDBAddField(adc.get(), QStringLiteral("pp1"), QStringLiteral("flag"), t.intType, QStringLiteral("7"),
                                false, true, &errors));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(PatchDBFieldExists(adc.get(), QStringLiteral("pp1"), QStringLiteral("flag")));
    EXPECT_EQ(column(QStringLiteral("select flag from pp1 order by pp1_nr")), (QStringList{"7", "7"}));
    // Once more: true, nothing run (the index would collide otherwise).
    EXPECT_TRUE(PatchDBAddField(adc.get(), QStringLiteral("pp1"), QStringLiteral("flag"), t.intType, QStringLiteral("7"),
                                false, true, &errors));
    EXPECT_TRUE(errors.isEmpty());

    // A type change keeps the values; to the int class, -1 flags become 1.
    EXPECT_TRUE(PatchDBChangeFieldType(adc.get(), QStringLiteral("pp1"), QStringLiteral("amount"), t.intType,
                                       QStringLiteral("0"), false, &errors))
        << errors.join(u'\n').toStdString();
    EXPECT_EQ(column(QStringLiteral("select amount from pp1 order by pp1_nr")), (QStringList{"5", "1"}));
    EXPECT_FALSE(PatchDBFieldExists(adc.get(), QStringLiteral("pp1"), QStringLiteral("amount_")));

    EXPECT_TRUE(PatchDBRenameField(adc.get(), QStringLiteral("pp1"), QStringLiteral("amount"), QStringLiteral("menge"),
                                   t.intType, QString(), false, &errors))
        << errors.join(u'\n').toStdString();
    EXPECT_TRUE(PatchDBFieldExists(adc.get(), QStringLiteral("pp1"), QStringLiteral("menge")));
    EXPECT_FALSE(PatchDBFieldExists(adc.get(), QStringLiteral("pp1"), QStringLiteral("amount")));
    EXPECT_EQ(column(QStringLiteral("select menge from pp1 order by pp1_nr")), (QStringList{"5", "1"}));

    EXPECT_TRUE(PatchDBDropField(adc.get(), QStringLiteral("pp1"), QStringLiteral("menge"), &errors));
    EXPECT_FALSE(PatchDBFieldExists(adc.get(), QStringLiteral("pp1"), QStringLiteral("menge")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    // A failing drop answers false with the five log lines.
    EXPECT_FALSE(PatchDBDropField(adc.get(), QStringLiteral("pp1"), QStringLiteral("menge"), &errors));
    EXPECT_EQ(errors.size(), 5);
}

TEST_F(PatchPrimitivesDb, KeysIndexesAndTables)
{
    const TKLColumnTypes t = types();
    run(QStringLiteral("create table pp2 (pp2_nr %1 NOT NULL, name %2)").arg(t.guid, t.typeName(TKLColumnClass::Varchar, 20)));
    run(QStringLiteral("create table pp3 (pp3_nr %1, pp2_nr %1)").arg(t.guid));
    QStringList errors;
    if (sqlite()) {
        EXPECT_FALSE(PatchDBAddPrimaryKey(adc.get(), QStringLiteral("pp2"), QStringLiteral("pp2_nr"), &errors));
    } else {
        EXPECT_TRUE(PatchDBAddPrimaryKey(adc.get(), QStringLiteral("pp2"), QStringLiteral("pp2_nr"), &errors))
            << errors.join(u'\n').toStdString();
        run(QStringLiteral("insert into pp2 (pp2_nr) values ('k')"));
        // The key holds: a second row with the same key fails.
        EXPECT_FALSE(KLDBExecSQLAdc(adc.get(), QStringLiteral("insert into pp2 (pp2_nr) values ('k')"), false, nullptr));
    }
    EXPECT_TRUE(PatchDBAddForeignKey(adc.get(), QStringLiteral("pp3"), QStringLiteral("pp2"), QStringLiteral("pp2_nr"),
                                     &errors))
        << errors.join(u'\n').toStdString();
    if (!sqlite()) {
        // The foreign key holds.
        EXPECT_FALSE(KLDBExecSQLAdc(adc.get(), QStringLiteral("insert into pp3 (pp3_nr, pp2_nr) values ('x', 'nope')"),
                                    false, nullptr));
    }
    EXPECT_TRUE(PatchDBCreateIndex(adc.get(), QStringLiteral("pp2"), QStringLiteral("name"), &errors));
    // The same index name again fails and is logged.
    EXPECT_FALSE(PatchDBCreateIndex(adc.get(), QStringLiteral("pp2"), QStringLiteral("name"), &errors));
    EXPECT_EQ(errors.size(), 5);

    EXPECT_TRUE(PatchDBDropTable(adc.get(), QStringLiteral("pp3")));
    EXPECT_FALSE(PatchDBTableExists(adc.get(), QStringLiteral("pp3")));
    EXPECT_FALSE(PatchDBDropTable(adc.get(), QStringLiteral("pp3"), false));
    EXPECT_FALSE(PatchDBCheckSystemRowLength(adc.get(), true));
}

TEST_F(PatchPrimitivesDb, TypeChangeStoppedHalfWayIsFinishedWithEveryValue)
{
    if (sqlite())
        GTEST_SKIP() << "SQLite rebuilds the table in one go (see the next test)";
    const TKLColumnTypes t = types();
    // The stage after which the change stops, with and without a default for
    // the rebuilt column (a default fills the rebuilt column before the copy back).
    struct Case {
        const char *stage;
        const char *defaultValue;
    };
    const Case cases[] = {{"copied", ""},     {"dropped", ""},     {"added", ""},     {"restored", ""},
                          {"copied", "'-'"}, {"dropped", "'-'"}, {"added", "'-'"}, {"restored", "'-'"}};
    const QStringList values{QStringLiteral("Alpha"), QStringLiteral("(null)"), QStringLiteral("Gamma")};
    int n = 0;
    for (const Case &c : cases) {
        const QString table = QStringLiteral("pp4%1").arg(n++);
        SCOPED_TRACE(table.toStdString() + ": stopped after " + c.stage + ", default " + c.defaultValue);
        run(QStringLiteral("create table %1 (pp4_nr %2, name %3)").arg(table, t.guid, t.typeName(TKLColumnClass::Varchar, 20)));
        run(QStringLiteral("insert into %1 (pp4_nr, name) values ('1', 'Alpha')").arg(table));
        run(QStringLiteral("insert into %1 (pp4_nr, name) values ('2', NULL)").arg(table));
        run(QStringLiteral("insert into %1 (pp4_nr, name) values ('3', 'Gamma')").arg(table));
        const QString wider = t.typeName(TKLColumnClass::Varchar, 40);
        const QString defaultValue = QString::fromLatin1(c.defaultValue);
        QStringList errors;
        {
            TKLFaultStop stop("change-field-type-" + std::string(c.stage) + " " + table.toStdString() + ".name");
            EXPECT_THROW(PatchDBChangeFieldType(adc.get(), table, QStringLiteral("name"), wider, defaultValue, false, &errors),
                         FaultStopped);
            EXPECT_TRUE(stop.reached());
        }
        EXPECT_TRUE(PatchDBFieldExists(adc.get(), table, QStringLiteral("name_")));

        // The next run finishes the change: every value kept, the copy gone, the new type in place.
        EXPECT_TRUE(PatchDBChangeFieldType(adc.get(), table, QStringLiteral("name"), wider, defaultValue, false, &errors))
            << errors.join(u'\n').toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        EXPECT_EQ(column(QStringLiteral("select coalesce(name, '(null)') from %1 order by pp4_nr").arg(table)), values);
        EXPECT_FALSE(PatchDBFieldExists(adc.get(), table, QStringLiteral("name_")));
        const QString thirty(30, QLatin1Char('x'));
        run(QStringLiteral("update %1 set name = '%2' where pp4_nr = '3'").arg(table, thirty));
        EXPECT_EQ(column(QStringLiteral("select name from %1 where pp4_nr = '3'").arg(table)), QStringList{thirty});
    }
}

// SQLite's rebuild of a table for a type change or a drop is all or nothing:
// stopped at any of its statements (the program killed there), the table is
// left as it was, with its rows, its index and its trigger; run again, it
// completes. The foreign keys of the table and of those that point at it hold
// afterwards.
TEST_F(PatchPrimitivesDb, SQLiteRebuildStoppedAtAnyStatementLeavesTheTableAsItWas)
{
    if (!sqlite())
        GTEST_SKIP() << "the rebuild of a table is SQLite's";
    const TKLColumnTypes t = types();
    run(QStringLiteral("create table pp5 (pp5_nr %1 PRIMARY KEY, name %2)").arg(t.guid, t.typeName(TKLColumnClass::Varchar, 20)));
    run(QStringLiteral("create table pp6 (pp6_nr %1 PRIMARY KEY, pp5_nr %1 REFERENCES pp5 (pp5_nr), amount %2, "
                       "note %3)")
            .arg(t.guid, t.intType, t.typeName(TKLColumnClass::Varchar, 20)));
    run(QStringLiteral("create index pp6amountIndex on pp6 (amount)"));
    run(QStringLiteral("create index pp6noteIndex on pp6 (note)"));
    run(QStringLiteral("create trigger pp6stamp after update of note on pp6 begin "
                       "update pp6 set amount = amount + 100 where pp6_nr = new.pp6_nr; end"));
    run(QStringLiteral("insert into pp5 (pp5_nr, name) values ('k', 'Kopf')"));
    run(QStringLiteral("insert into pp6 (pp6_nr, pp5_nr, amount, note) values ('1', 'k', -1, 'eins')"));
    run(QStringLiteral("insert into pp6 (pp6_nr, pp5_nr, amount, note) values ('2', 'k', 7, 'zwei')"));
    const QString rows = QStringLiteral("select pp6_nr || ':' || pp5_nr || ':' || amount || ':' || coalesce(note, '-') "
                                        "from pp6 order by pp6_nr");
    const QStringList before{QStringLiteral("1:k:-1:eins"), QStringLiteral("2:k:7:zwei")};
    const QString schema = QStringLiteral("select type || ' ' || name from sqlite_master where tbl_name = 'pp6' "
                                          "order by type, name");
    const QStringList objects = column(schema);

    // Each statement of the rebuild in turn is where the program stops.
    const auto stopAt = [&](int statement, const std::function<void()> &change) {
        int sent = 0;
        adc->SetStatementObserver([&](const QString &) {
            if (++sent == statement)
                throw FaultStopped("stopped");
        });
        bool stopped = false;
        try {
            change();
        } catch (const FaultStopped &) {
            stopped = true;
        }
        adc->SetStatementObserver({});
        return stopped;
    };
    QStringList errors;
    const auto changeType = [&] {
        errors.clear();
        EXPECT_TRUE(PatchDBChangeFieldType(adc.get(), QStringLiteral("pp6"), QStringLiteral("amount"), t.intType,
                                           QString(), false, &errors))
            << errors.join(u'\n').toStdString();
    };
    int statement = 1;
    for (; stopAt(statement, changeType); ++statement) {
        SCOPED_TRACE("stopped at statement " + std::to_string(statement));
        EXPECT_EQ(column(rows), before);
        EXPECT_EQ(column(schema), objects);
        EXPECT_FALSE(adc->InTransaction());
    }
    EXPECT_GT(statement, 10);
    // Not stopped: changed, the -1 flag mended, index and trigger in place.
    EXPECT_EQ(column(rows), (QStringList{QStringLiteral("1:k:1:eins"), QStringLiteral("2:k:7:zwei")}));
    EXPECT_EQ(column(schema), objects);
    run(QStringLiteral("update pp6 set note = 'drei' where pp6_nr = '2'"));
    EXPECT_EQ(column(QStringLiteral("select amount from pp6 where pp6_nr = '2'")), QStringList{QStringLiteral("107")});

    // A drop of a column a trigger names is refused, as SQLite's own drop
    // refuses it; without the trigger, the index over the column goes with it
    // and the others stay.
    errors.clear();
    EXPECT_FALSE(PatchDBDropField(adc.get(), QStringLiteral("pp6"), QStringLiteral("note"), &errors));
    EXPECT_TRUE(errors.value(0).contains(QStringLiteral("pp6stamp"))) << errors.join(u'\n').toStdString();
    EXPECT_EQ(column(schema), objects);
    run(QStringLiteral("drop trigger pp6stamp"));
    EXPECT_TRUE(PatchDBDropField(adc.get(), QStringLiteral("pp6"), QStringLiteral("note"), &errors))
        << errors.join(u'\n').toStdString();
    EXPECT_FALSE(PatchDBFieldExists(adc.get(), QStringLiteral("pp6"), QStringLiteral("note")));
    EXPECT_EQ(column(schema), (QStringList{QStringLiteral("index pp6amountIndex"), QStringLiteral("index sqlite_autoindex_pp6_1"),
                                           QStringLiteral("table pp6")}));
    EXPECT_EQ(column(QStringLiteral("select pp6_nr || ':' || pp5_nr || ':' || amount from pp6 order by pp6_nr")),
              (QStringList{QStringLiteral("1:k:1"), QStringLiteral("2:k:107")}));

    // The table others point at is rebuilt too, the keys still hold.
    EXPECT_TRUE(PatchDBChangeFieldType(adc.get(), QStringLiteral("pp5"), QStringLiteral("name"),
                                       t.typeName(TKLColumnClass::Varchar, 40), QString(), false, &errors))
        << errors.join(u'\n').toStdString();
    EXPECT_EQ(column(QStringLiteral("select count(*) from pp6")), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(KLDBExecSQLAdc(adc.get(), QStringLiteral("insert into pp6 (pp6_nr, pp5_nr) values ('3', 'nope')"),
                                false, nullptr));
}

// Before a column's values move into a narrower text type, the type change
// and the rename look for values that would not fit: with any, they stop with
// a message that names the table, the column, the limit and the keys of those
// rows (the first twenty), and leave column and values as they were.
TEST_F(PatchPrimitivesDb, ANarrowingNamesTheRowsWhoseValuesDoNotFitAndChangesNothing)
{
    const TKLColumnTypes t = types();
    const QString narrow = t.typeName(TKLColumnClass::Varchar, 18);
    struct Case {
        int tooLong;
        const char *rows;   // how the message names them ("" when the change goes through)
    };
    const Case cases[] = {
        {0, ""},
        {1, "Länger ist der Wert in der Zeile mit pp7_nr L01. Bitte kürzen Sie ihn"},
        {3, "Länger sind die Werte in den 3 Zeilen mit pp7_nr L01, L02, L03. Bitte kürzen Sie sie"},
        {22, "Länger sind die Werte in den 22 Zeilen mit pp7_nr L01, L02, L03, L04, L05, L06, L07, L08, L09, L10, L11, "
             "L12, L13, L14, L15, L16, L17, L18, L19, L20 und 2 weitere. Bitte kürzen Sie sie"},
    };
    for (const Case &c : cases) {
        const QString table = QStringLiteral("pp7%1").arg(c.tooLong);
        SCOPED_TRACE(table.toStdString());
        run(QStringLiteral("create table %1 (pp7_nr %2 PRIMARY KEY, code %3)")
                .arg(table, t.guid, t.typeName(TKLColumnClass::Varchar, 40)));
        run(QStringLiteral("insert into %1 (pp7_nr, code) values ('S01', 'DE123456789012345')").arg(table));
        for (int i = 1; i <= c.tooLong; ++i)
            run(QStringLiteral("insert into %1 (pp7_nr, code) values ('L%2', 'DE1234567890123456789')")
                    .arg(table)
                    .arg(i, 2, 10, QLatin1Char('0')));
        const QStringList before = column(QStringLiteral("select code from %1 order by pp7_nr").arg(table));

        for (const bool rename : {true, false}) {
            SCOPED_TRACE(rename ? "rename" : "type change");
            QStringList errors;
            const bool done = rename ? PatchDBRenameField(adc.get(), table, QStringLiteral("code"), QStringLiteral("kode"),
                                                          narrow, QString(), false, &errors)
                                     : PatchDBChangeFieldType(adc.get(), table, QStringLiteral("code"), narrow, QString(),
                                                              false, &errors);
            if (c.tooLong == 0) {
                EXPECT_TRUE(done) << errors.join(u'\n').toStdString();
                if (rename) {
                    EXPECT_TRUE(PatchDBRenameField(adc.get(), table, QStringLiteral("kode"), QStringLiteral("code"),
                                                   narrow, QString(), false, &errors));
                }
                continue;
            }
            EXPECT_FALSE(done);
            ASSERT_EQ(errors.size(), 5) << errors.join(u'\n').toStdString();
            EXPECT_EQ(errors[0].toStdString(),
                      "FEHLER: Die Spalte \"code\" der Tabelle \"" + table.toStdString() +
                          "\" nimmt künftig höchstens 18 Zeichen auf. " + c.rows +
                          " und führen Sie das Update erneut aus; gekürzt wurde nichts.");
            EXPECT_TRUE(errors[1].startsWith(QStringLiteral("KOMMANDO: "))) << errors[1].toStdString();
            // Nothing changed: the column with every value, no copy, no new name.
            EXPECT_EQ(column(QStringLiteral("select code from %1 order by pp7_nr").arg(table)), before);
            EXPECT_FALSE(PatchDBFieldExists(adc.get(), table, QStringLiteral("code_")));
            EXPECT_FALSE(PatchDBFieldExists(adc.get(), table, QStringLiteral("kode")));
        }
    }
}
