// Writing the rights catalogue into a real database: first write, an unchanged
// second write, corrections of changed rows, the level conditions and the
// stamping of group rights, on every test server.
#include "rightscatalog.h"

#include "kl_clock.h"
#include "kl_datetime.h"
#include "kl_testmaindb.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "schema_testbasics.h"

#include <QDateTime>
#include <QTimeZone>
#include <QMap>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::str;
using kl::test::TestServer;

namespace {

// Each test builds its own rights tables, calls a writing function and reads the rows back, as
// counts or as one text per right from snapshot(). Time serves as the measure: the fixture pins
// the program's clock, and a test moves it on before a repeated write, so a row written again
// shows another lastchange while an untouched one compares equal. The expected totals come from
// the catalogue's 414 rights, of which seven need a level above 94 and one a level above 93.
const QString kProjektplaner = QStringLiteral("{B3C1CAFF-338B-49EF-932C-15742B3B4252}");
const QString kUrlaubsantragPruefen = QStringLiteral("{59477359-6CB3-4E3D-B9E7-70A7F7D74014}");
const QString kKontingentAnlegen = QStringLiteral("{0F2B5FE2-3F9E-41AF-8115-D2C732B2A4CB}");
const QString kMitarbeiterAnlegen = QStringLiteral("{8E71043A-90D4-441F-861F-88914BFCF9DC}");
const QString kPreiseSichtbar = QStringLiteral("{084168FD-9BE3-4138-B8CF-E8C984B9F658}");
const QString kDruckvorlageAnlegen = QStringLiteral("{558448F5-5B91-4D88-BE04-5BE96965A331}");

QDateTime utc(int hour)
{
    return QDateTime(QDate(2024, 3, 10), QTime(hour, 0), Qt::UTC);
}

class RightsCatalogDbTest : public kl::test::MainDbTest {
protected:
    void SetUp() override
    {
        // The base fixture may skip the test or fail fatally. Then clock and pin stay null, which
        // TearDown copes with, because reset() on an empty unique_ptr does nothing.
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clock = std::make_shared<FixedClock>(utc(12));
        pin = std::make_unique<ScopedClock>(clock);
    }

    void TearDown() override
    {
        // Released before the base teardown, in the reverse order of SetUp, so the fixed time no
        // longer holds while the base class cleans up.
        pin.reset();
        MainDbTest::TearDown();
    }

    QString memoType() const
    {
        // Firebird has no column type called text, so the description gets a bounded varchar
        // there.
        return server() == TestServer::Firebird ? QStringLiteral("varchar(4000)") : QStringLiteral("text");
    }

    // The rights table of a new database, with the description column of later levels.
    void createRights(bool withDescription = true)
    {
        // The widths matter: right_nr fits a braced GUID of 38 characters, and the 160 of
        // rightname is the limit the UpdateUserright test cuts against. lastchange has no default,
        // so a stamp found in it was put there by a write.
        QStringList cols{QStringLiteral("right_nr varchar(38) primary key"), QStringLiteral("rightname varchar(160)"),
                         QStringLiteral("rightsgroup integer default 0"), QStringLiteral("storniert DT"),
                         QStringLiteral("lastchange DT")};
        if (withDescription)
            cols << QStringLiteral("description ") + memoType();
        createTable(QStringLiteral("rights"), cols);
        createTable(QStringLiteral("usergrouprights"),
                    {QStringLiteral("usergroupright_nr varchar(38) primary key"), QStringLiteral("right_nr varchar(38)"),
                     QStringLiteral("usergroup_nr varchar(38)"), QStringLiteral("storniert DT"),
                     QStringLiteral("lastchange DT")});
    }

    int count(const QString &sql)
    {
        return KLDBOpenSQLValueAdc(main, sql, TVariant(-1)).toInt();
    }

    // right_nr -> "name|group|description|lastchange" of every stored right.
    QMap<QString, QString> snapshot(bool withDescription = true)
    {
        // Tests take the joined text apart with section(): 0 to 2 are name, group and description,
        // 3 is the stamp. Without the description column the third part stays empty, so the
        // positions hold. A bar inside a name or description would shift them. The map sorts by
        // key, so the query needs no order.
        QMap<QString, QString> rows;
        auto q = KLDBOpenSQLAdc(main, QStringLiteral("select * from rights"), false);
        for (q->First(); !q->Eof(); q->Next())
            rows.insert(q->FieldByName(QStringLiteral("right_nr")).AsString(),
                        QStringList{q->FieldByName(QStringLiteral("rightname")).AsString(),
                                    q->FieldByName(QStringLiteral("rightsgroup")).AsString(),
                                    withDescription ? q->FieldByName(QStringLiteral("description")).AsString() : QString(),
                                    QString::number(q->FieldByName(QStringLiteral("lastchange")).AsDateTime(), 'f', 6)}
                            .join(QLatin1Char('|')));
        return rows;
    }

    // The test keeps its own handle to the clock it gave to the pin; clock->set() thereby moves
    // the time the code under test sees.
    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> pin;
};

} // namespace

TEST_F(RightsCatalogDbTest, FirstWriteThenUnchangedSecondWrite)
{
    createRights();
    ASSERT_TRUE(KLUpdateAllUserrights(main, 94));
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights")), 407) << "414 less the seven above level 94";
    // 94 is above 93, so this right is in. It is not above 94, so kProjektplaner and the six
    // rights of group 25 stay out: 414 - 7 = 407.
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights where right_nr = '") + kUrlaubsantragPruefen + "'"), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights where right_nr = '") + kProjektplaner + "'"), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights where rightsgroup = 25")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights where lastchange is null")), 0);
    const QMap<QString, QString> first = snapshot();
    EXPECT_EQ(first.value(kMitarbeiterAnlegen).section(QLatin1Char('|'), 0, 2), QStringLiteral("Mitarbeiter anlegen|1|"));
    EXPECT_TRUE(first.value(kPreiseSichtbar).startsWith(QStringLiteral("Preise sichtbar|8|Über dieses Recht regeln Sie")))
        << str(first.value(kPreiseSichtbar));

    // Group rights: only the unstamped row is stamped.
    exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, right_nr, usergroup_nr) values ('a', ?, 'g')"),
         {kMitarbeiterAnlegen});
    // The row before has no lastchange; this one has a stamp from 2020, a year the clock pinned in
    // 2024 cannot produce.
    exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, right_nr, usergroup_nr, lastchange) values "
                        "('b', ?, 'g', ?)"),
         {kMitarbeiterAnlegen, QDateTime(QDate(2020, 1, 1), QTime(0, 0))});

    // Two hours on, a rights row written again would carry another lastchange and differ from
    // first. With the clock left at 12:00 a needless rewrite would go unnoticed.
    clock->set(utc(14));
    ASSERT_TRUE(KLUpdateAllUserrights(main, 94));
    EXPECT_EQ(snapshot(), first) << "the second write changes no rights row";
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergrouprights where lastchange is null")), 0);
    auto b = KLDBOpenSQLAdc(main, QStringLiteral("select lastchange from usergrouprights where usergroupright_nr = 'b'"));
    EXPECT_EQ(b->Fields(0).AsDateTime().toQDateTime().date().year(), 2020) << "a stamped row keeps its stamp";
}

// The first write gives the server few statements to parse: several rights
// to an insert where the server takes that, elsewhere one insert prepared
// once and run for every right.
TEST_F(RightsCatalogDbTest, TheFirstWriteParsesAFewStatementsOnly)
{
    createRights();
    // Read after createRights, and the second reading comes before the count query, so only the
    // statements of the write itself fall between the two.
    const TKLADConnection::TStatementCounts before = main->StatementCounts();
    ASSERT_TRUE(KLUpdateAllUserrights(main, 94));
    const TKLADConnection::TStatementCounts after = main->StatementCounts();
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights")), 407);
    // Parsed: what was sent, less the runs of a statement prepared before.
    EXPECT_LE((after.sent - after.reused) - (before.sent - before.reused), 12u);
}

TEST_F(RightsCatalogDbTest, CorrectsChangedRowsAndAddsMissingOnes)
{
    createRights();
    // 93 is above neither 93 nor 94, so eight rights are held back (414 - 8 = 406), and the later
    // run at 95 has rows to add as well as rows to correct.
    ASSERT_TRUE(KLUpdateAllUserrights(main, 93));
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights")), 406) << "level 93: no right of the two conditions";
    const QMap<QString, QString> first = snapshot();
    // Each of these three edits falsifies a different column and leaves lastchange alone, so the
    // writer has to notice the difference by content.
    exec(QStringLiteral("update rights set rightname = 'alt' where right_nr = ?"), {kMitarbeiterAnlegen});
    exec(QStringLiteral("update rights set rightsgroup = 7 where right_nr = ?"), {kDruckvorlageAnlegen});
    exec(QStringLiteral("update rights set description = 'anders' where right_nr = ?"), {kPreiseSichtbar});
    exec(QStringLiteral("insert into rights (right_nr, rightname, rightsgroup) values ('{00000000-0000-0000-0000-000000000001}', 'alt', 3)"));

    clock->set(utc(15));
    ASSERT_TRUE(KLUpdateAllUserrights(main, 95));
    const QMap<QString, QString> second = snapshot();
    EXPECT_EQ(second.size(), 415) << "all 414 rights plus the unknown one, which stays";
    EXPECT_TRUE(second.contains(QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
    // The walk covers the 406 rows of the first snapshot, so the eight added rights and the
    // unknown one are not counted. The compared text includes the stamp, so a row rewritten with
    // the same content would count.
    int rewritten = 0;
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        if (second.value(it.key()) != it.value())
            ++rewritten;
    }
    EXPECT_EQ(rewritten, 3) << "only the three changed rows are written again";
    for (const QString &key : {kMitarbeiterAnlegen, kDruckvorlageAnlegen, kPreiseSichtbar}) {
        EXPECT_EQ(second.value(key).section(QLatin1Char('|'), 0, 2), first.value(key).section(QLatin1Char('|'), 0, 2))
            << str(key);
        EXPECT_NE(second.value(key).section(QLatin1Char('|'), 3), first.value(key).section(QLatin1Char('|'), 3))
            << str(key) << " has a new stamp";
    }
    EXPECT_TRUE(second.contains(kProjektplaner));
    EXPECT_TRUE(second.contains(kKontingentAnlegen));
    EXPECT_TRUE(second.contains(kUrlaubsantragPruefen));
}

TEST_F(RightsCatalogDbTest, LevelOfTheMainConnectionDecidesTheConditionalRights)
{
    createRights(false);
    // Without a readable level no conditional right is written.
    ASSERT_TRUE(KLUpdateAllUserrights(main));
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights")), 406);
    // The level now comes from this row, not from an argument. 94 meets only the condition above
    // 93, so the next run adds exactly one right.
    createTable(QStringLiteral("{id system}"), {QStringLiteral("system_nr varchar(38)"), QStringLiteral("patchlevel integer")});
    exec(QStringLiteral("insert into {id system} (system_nr, patchlevel) values ('s', 94)"));
    ASSERT_TRUE(KLUpdateAllUserrights(main));
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights")), 407) << "above 93: \"Urlaubsantrag prüfen\"";
    const QMap<QString, QString> before = snapshot(false);
    // If the writer held the catalogue's descriptions against the missing column, the described
    // rights would look changed and be stamped 16:00.
    clock->set(utc(16));
    ASSERT_TRUE(KLUpdateAllUserrights(main));
    EXPECT_EQ(snapshot(false), before) << "without the description column nothing differs either";
}

TEST_F(RightsCatalogDbTest, UpdateUserright)
{
    createRights();
    // A null key is refused with false, and the table stays empty.
    EXPECT_FALSE(KLUpdateUserright(main, QString(), QStringLiteral("x"), 1, QString()));
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights")), 0);

    const QString key = QStringLiteral("{6E3F0C55-1D1B-4C1B-9C47-2A4D2C6F0A11}");
    // 163 characters, three more than the column holds, so the tail "abc" must fall away.
    const QString longName = QString(160, QLatin1Char('n')) + QStringLiteral("abc");
    ASSERT_TRUE(KLUpdateUserright(main, key, longName, 4, QStringLiteral("Beschreibung")));
    QMap<QString, QString> rows = snapshot();
    EXPECT_EQ(rows.value(key).section(QLatin1Char('|'), 0, 2),
              QString(160, QLatin1Char('n')) + QStringLiteral("|4|Beschreibung"))
        << "the name is cut to the column's 160 characters";
    const QString stamp = rows.value(key).section(QLatin1Char('|'), 3);

    // The next name differs from the previous one only in its tail, "xyz" for "abc". The stamp can
    // stay only if the name is cut before it is compared: 163 uncut characters would never equal
    // the stored 160, and each run would rewrite the row.
    clock->set(utc(17));
    ASSERT_TRUE(KLUpdateUserright(main, key, QString(160, QLatin1Char('n')) + QStringLiteral("xyz"), 4,
                                  QStringLiteral("Beschreibung")));
    EXPECT_EQ(snapshot().value(key).section(QLatin1Char('|'), 3), stamp) << "a difference beyond 160 characters is none";

}
