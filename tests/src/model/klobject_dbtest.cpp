// The object base against every test server: rows written and read through
// the field table, NULL for empty values, cut texts, cancelled rows, the
// change-stamp checks, list reads and a connection of its own.
#include "klobject.h"

#include "dbfactory.h"
#include "enumset.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_testmaindb.h"
#include "klcurrentuser.h"
#include "klobject_testrecord.h"
#include "kladquery.h"
#include "objectkeys_testkit.h"
#include "scrambler.h"

#include <QTimeZone>

#include <algorithm>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::TKLObjectTestrecord;
using kl::test::TKLObjectTestrecordDB;
using kl::test::TKLTestrecordData;
using kl::test::TTestColor;
using kl::test::sentKeyCondition;

namespace {

QString key(int n)
{
    return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
}

// One millisecond in days: what a date-time column keeps at least.
constexpr double kMs = 1.0 / 86400000.0;

// A field of every value kind, for comparing the two ways a new row is written.
struct TKLKindsData {
    QString kind_nr;
    QString name;
    QString shortname;   // its column holds 5 characters
    QString memo;        // a long-text column
    int amount = 0;
    qint64 big = 0;
    bool active = false;   // a smallint column
    bool flag = false;     // the server's Boolean column
    TTestColor color = TTestColor::Red;
    TDateTime itemdate;
    TDateTime daynumber;   // a date-time in a floating-point column
    double moment = 0;     // a floating-point value in a date-time column
    TKLCurrency price;
    double factor = 0;
    float ratio = 0;
    quint32 counter = 0;
    quint8 level = 0;
    TEnumSet<TTestColor, 3> colors;
    QString photo;   // blobs by their names
    QString thumbnail;
    KL_FIELD_TABLE(TKLKindsData,
                   KL_FIELD(kind_nr, KLAttr().InList().Key()),
                   KL_FIELD(name), KL_FIELD(shortname), KL_FIELD(memo), KL_FIELD(amount), KL_FIELD(big),
                   KL_FIELD(active), KL_FIELD(flag), KL_FIELD(color), KL_FIELD(itemdate), KL_FIELD(daynumber),
                   KL_FIELD(moment), KL_FIELD(price), KL_FIELD(factor), KL_FIELD(ratio), KL_FIELD(counter),
                   KL_FIELD(level), KL_FIELD(colors), KL_FIELD(photo), KL_FIELD(thumbnail))
};

class KLObjectDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        test::MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("testrecords"),
                    {QStringLiteral("testrecord_nr varchar(38) not null primary key"),
                     QStringLiteral("name varchar(20)"), QStringLiteral("amount integer"),
                     QStringLiteral("big bigint"), QStringLiteral("active smallint"),
                     QStringLiteral("color integer"), QStringLiteral("lastchange ") + dt(),
                     QStringLiteral("lastchangeby_nr varchar(38)"), QStringLiteral("date_created ") + dt(),
                     QStringLiteral("price ") + money(), QStringLiteral("factor double precision"),
                     QStringLiteral("photo ") + blob(), QStringLiteral("storniert ") + dt(),
                     QStringLiteral("storniertvon_nr varchar(38)")});
        KLClearCurrentUser();
    }
    void TearDown() override
    {
        KLDBSetConnectionParamsText(QString());
        RttiClearColumnCache();
        test::MainDbTest::TearDown();
    }

    // Column types as the schema uses them (fractions of seconds kept).
    QString dt() const
    {
        switch (server()) {
        case test::TestServer::SQLite: return QStringLiteral("DATETIME");
        case test::TestServer::MariaDB: return QStringLiteral("DATETIME(6)");
        default: return QStringLiteral("TIMESTAMP");
        }
    }
    QString money() const
    {
        return server() == test::TestServer::SQLite ? QStringLiteral("MONEY") : QStringLiteral("decimal(18,4)");
    }
    QString blob() const
    {
        switch (server()) {
        case test::TestServer::SQLite: return QStringLiteral("blob");
        case test::TestServer::PostgreSQL: return QStringLiteral("bytea");
        case test::TestServer::MariaDB: return QStringLiteral("longblob");
        default: return QStringLiteral("blob sub_type 0");
        }
    }

    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        TKLBoundValues bound;
        for (int i = 0; i < values.size(); ++i)
            bound << qMakePair(QStringLiteral("p%1").arg(i), values[i]);
        auto q = KLDBOpenSQLParams(sql, bound, false, main);
        if (!q || q->IsEmpty())
            return QVariant();
        return q->Fields(0).Value();
    }
    int count(const QString &sql, const QVariantList &values = {}) { return value(sql, values).toInt(); }

    TKLTestrecordData sample(const QString &k) const
    {
        TKLTestrecordData r;
        r.testrecord_nr = k;
        r.name = QStringLiteral("Müller-Lüdenscheidt");
        r.amount = -42;
        r.big = 5000000000LL;
        r.active = true;
        r.color = TTestColor::Blue;
        r.datecreated = TDateTime::fromQDateTime(QDateTime(QDate(2023, 12, 24), QTime(18, 30, 15, 125)));
        r.price.value = 123456;   // 12.3456
        r.factor = 0.1;
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        r.photo = BytesToCode64(bytes);
        r.computed = QStringLiteral("berechnet");
        return r;
    }

    // 05.03.2024 14:30:15.250 UTC = 15:30:15.250 in Berlin.
    QDateTime utcMoment() const { return QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 250), QTimeZone::utc()); }
    double utcDays() const { return TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 250))).days(); }
    double localDays() const { return TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(15, 30, 15, 250))).days(); }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(utcMoment());
    ScopedClock scopedClock{clock};
};

TEST_F(KLObjectDbTest, WriteInsertsThenUpdatesAndEveryKindReadsBack)
{
    TKLCurrentUser user;
    user.userNr = key(77);
    KLSetCurrentUser(user);

    TKLObjectTestrecordDB o(main);
    o.fields = sample(key(1));
    ASSERT_EQ(o.WriteToDB(true), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from testrecords")), 1);
    EXPECT_EQ(o.fields_unmodified.name, o.fields.name) << "the written record is kept as unmodified";

    TKLObjectTestrecordDB back(main);
    ASSERT_EQ(back.ReadFromDB(key(1)), 0);
    const TKLTestrecordData expected = sample(key(1));
    EXPECT_EQ(back.fields.testrecord_nr, key(1));
    EXPECT_EQ(back.fields.name, expected.name);
    EXPECT_EQ(back.fields.amount, -42);
    EXPECT_EQ(back.fields.big, 5000000000LL);
    EXPECT_TRUE(back.fields.active);
    EXPECT_EQ(back.fields.color, TTestColor::Blue);
    EXPECT_NEAR(back.fields.lastchange.days(), utcDays(), kMs);
    EXPECT_EQ(back.fields.lastchangeby_nr, key(77));
    EXPECT_NEAR(back.fields.datecreated.days(), expected.datecreated.days(), kMs);
    EXPECT_EQ(back.fields.price.value, 123456);
    EXPECT_DOUBLE_EQ(back.fields.factor, 0.1);
    EXPECT_EQ(Code64ToBytes(back.fields.photo), Code64ToBytes(expected.photo));
    EXPECT_EQ(back.fields.computed, QString()) << "read-only: never written";
    EXPECT_NEAR(back.fields._lastread.days(), localDays(), kMs) << "a read stamps the local time";
    EXPECT_DOUBLE_EQ(back.fields._lastwrite.days(), 0.0);
    EXPECT_EQ(back.fields_unmodified.name, expected.name);

    // The second write updates the same row.
    back.fields.name = QStringLiteral("Neu");
    back.fields.amount = 7;
    ASSERT_EQ(back.WriteToDB(true), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from testrecords")), 1);
    TKLObjectTestrecordDB again(main);
    ASSERT_EQ(again.ReadFromDB(key(1)), 0);
    EXPECT_EQ(again.fields.name, QStringLiteral("Neu"));
    EXPECT_EQ(again.fields.amount, 7);

    EXPECT_EQ(again.ReadFromDB(key(2)), 1) << "no such row";
}

TEST_F(KLObjectDbTest, ZeroDateAndEmptyTextAreStoredAsNull)
{
    const TKLFieldTable &t = TKLTestrecordData::FieldTable();
    const QString sql = QStringLiteral("select * from testrecords where testrecord_nr = '%1'");
    TKLTestrecordData r = sample(key(1));
    r.lastchange = TDateTime(45000.5);
    ASSERT_EQ(RttiWriteFieldsToDatabase(sql.arg(key(1)), t, &r, main), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from testrecords where name is null or date_created is null")), 0);

    // Update: the empty values clear the columns.
    r.name.clear();
    r.datecreated = TDateTime(0);
    r.lastchange = TDateTime(0);
    r.photo.clear();
    ASSERT_EQ(RttiWriteFieldsToDatabase(sql.arg(key(1)), t, &r, main), 0);
    // Insert: the same on a new row.
    TKLTestrecordData fresh;
    fresh.testrecord_nr = key(2);
    ASSERT_EQ(RttiWriteFieldsToDatabase(sql.arg(key(2)), t, &fresh, main), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from testrecords where name is null and date_created is null "
                                   "and lastchange is null and photo is null")),
              2);
}

TEST_F(KLObjectDbTest, TextLongerThanItsColumnIsCutNotRejected)
{
    TKLObjectTestrecordDB o(main);
    o.fields = sample(key(1));
    o.fields.name = QStringLiteral("Ä123456789012345678901234567890");   // 31 characters, column 20
    ASSERT_EQ(o.WriteToDB(true), 0);
    const QString stored = value(QStringLiteral("select name from testrecords")).toString();
    if (server() == test::TestServer::SQLite) {
        // SQLite keeps no column lengths: nothing to cut, and nothing is refused.
        EXPECT_EQ(stored, o.fields.name);
    } else {
        EXPECT_EQ(stored, o.fields.name.left(20));
    }
}

TEST_F(KLObjectDbTest, SoftDeleteCancelsEveryLiveRowOfTheKey)
{
    // No primary key: two rows share the key.
    createTable(QStringLiteral("testlines"), {QStringLiteral("item_nr varchar(38)"), QStringLiteral("line_no integer"),
                                              QStringLiteral("storniert ") + dt(), QStringLiteral("lastchange ") + dt()});
    const QDateTime earlier(QDate(2020, 1, 2), QTime(3, 4, 5));
    exec(QStringLiteral("insert into testlines (item_nr,line_no) values (?,1)"), {key(1)});
    exec(QStringLiteral("insert into testlines (item_nr,line_no) values (?,2)"), {key(1)});
    exec(QStringLiteral("insert into testlines (item_nr,line_no) values (?,3)"), {key(2)});
    exec(QStringLiteral("insert into testlines (item_nr,line_no,storniert) values (?,4,?)"), {key(1), earlier});

    EXPECT_TRUE(SoftDeleteByKey(key(1), QStringLiteral("testlines"), QStringLiteral("item_nr"), main));
    auto q = KLDBOpenSQL(QStringLiteral("select line_no,storniert,lastchange from testlines order by line_no"), false, main);
    ASSERT_EQ(q->RecordCount(), 4);
    for (q->First(); !q->Eof(); q->Next()) {
        const int line = q->FieldByName(QStringLiteral("line_no")).AsInteger();
        SCOPED_TRACE(line);
        const double cancelled = KLDBFieldAsDateTime(q->FindField(QStringLiteral("storniert"))).days();
        const double changed = KLDBFieldAsDateTime(q->FindField(QStringLiteral("lastchange"))).days();
        if (line <= 2) {
            EXPECT_NEAR(cancelled, localDays(), kMs);
            EXPECT_NEAR(changed, utcDays(), kMs);
        } else if (line == 3) {
            EXPECT_DOUBLE_EQ(cancelled, 0.0);
            EXPECT_DOUBLE_EQ(changed, 0.0);
        } else {
            EXPECT_NEAR(cancelled, TDateTime::fromQDateTime(earlier).days(), kMs) << "a cancelled row stays as it was";
            EXPECT_DOUBLE_EQ(changed, 0.0);
        }
    }
    EXPECT_FALSE(SoftDeleteByKey(key(1), QStringLiteral("testlines"), QStringLiteral("item_nr"), main))
        << "no live row left";
    EXPECT_FALSE(SoftDeleteByKey(key(9), QStringLiteral("testlines"), QStringLiteral("item_nr"), main));
}

TEST_F(KLObjectDbTest, AKeyThatIsNoGuidRunsNoStatement)
{
    // The table does not exist: any statement would fail and show the error box.
    for (const QString &bad : {QStringLiteral("x' or '1'='1"), QStringLiteral("1"), QString()}) {
        EXPECT_FALSE(SoftDeleteByKey(bad, QStringLiteral("nosuchtable"), QStringLiteral("item_nr"), main));
        EXPECT_FALSE(SoftDeleteByKey(bad, QStringLiteral("nosuchtable"), QStringLiteral("item_nr"), nullptr));
    }
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    // The same call with a good key does reach the server.
    EXPECT_ANY_THROW(SoftDeleteByKey(key(1), QStringLiteral("nosuchtable"), QStringLiteral("item_nr"), main));
}

TEST_F(KLObjectDbTest, ChangeStampChecksOfDatasetReadAndWrite)
{
    const TDateTime stamp(45000.5);
    TKLObjectTestrecordDB writer(main);
    writer.fields = sample(key(1));
    ASSERT_EQ(writer.WriteToDB(true), 0);
    exec(QStringLiteral("update testrecords set lastchange = ?"), {stamp.toQDateTime()});
    auto ds = KLDBOpenSQL(QStringLiteral("select * from testrecords"), false, main);

    TKLObjectTestrecord o(key(5));
    EXPECT_EQ(o.ReadFromDataset(ds.get(), stamp, true), 5) << "not later than the given stamp";
    EXPECT_EQ(o.fields.testrecord_nr, key(5)) << "nothing read";
    EXPECT_EQ(o.ReadFromDataset(ds.get(), TDateTime(stamp.days() - 1.0 / 86400), true), 0);
    EXPECT_EQ(o.fields.testrecord_nr, key(1));

    // Writing: refused while the row is not older than the given stamp; stamp 0 writes.
    o.fields.name = QStringLiteral("Geprüft");
    EXPECT_EQ(o.WriteToDataset(ds.get(), stamp, true), 5);
    EXPECT_EQ(value(QStringLiteral("select name from testrecords")).toString(), sample(key(1)).name);
    EXPECT_EQ(o.WriteToDataset(ds.get(), TDateTime(0), true), 0);
    EXPECT_EQ(value(QStringLiteral("select name from testrecords")).toString(), QStringLiteral("Geprüft"));

    // A row without a change stamp is always read.
    exec(QStringLiteral("update testrecords set lastchange = null"));
    auto ds2 = KLDBOpenSQL(QStringLiteral("select * from testrecords"), false, main);
    TKLObjectTestrecord p(key(5));
    EXPECT_EQ(p.ReadFromDataset(ds2.get(), stamp, true), 0);
    EXPECT_EQ(p.fields.name, QStringLiteral("Geprüft"));

    // A dataset without rows: 1, record untouched.
    auto empty = KLDBOpenSQL(QStringLiteral("select * from testrecords where 1=0"), false, main);
    TKLObjectTestrecord r(key(6));
    EXPECT_EQ(r.ReadFromDataset(empty.get(), TDateTime(0), false), 1);
    EXPECT_EQ(r.fields.testrecord_nr, key(6));
    EXPECT_DOUBLE_EQ(r.fields._lastread.days(), 0.0);
}

TEST_F(KLObjectDbTest, WriteWithoutUpdateKeepsAnExistingStamp)
{
    TKLCurrentUser first;
    first.userNr = key(71);
    KLSetCurrentUser(first);
    TKLObjectTestrecordDB o(main);
    o.fields = sample(key(1));
    ASSERT_EQ(o.WriteToDB(true), 0);

    clock->advanceMSecs(3600 * 1000);
    TKLCurrentUser second;
    second.userNr = key(72);
    KLSetCurrentUser(second);
    o.fields.name = QStringLiteral("Später");
    ASSERT_EQ(o.WriteToDB(false), 0);
    TKLObjectTestrecordDB back(main);
    ASSERT_EQ(back.ReadFromDB(key(1)), 0);
    EXPECT_EQ(back.fields.name, QStringLiteral("Später"));
    EXPECT_NEAR(back.fields.lastchange.days(), utcDays(), kMs);
    EXPECT_EQ(back.fields.lastchangeby_nr, key(71));

    ASSERT_EQ(o.WriteToDB(true), 0);
    ASSERT_EQ(back.ReadFromDB(key(1)), 0);
    EXPECT_NEAR(back.fields.lastchange.days(), utcDays() + 1.0 / 24, kMs);
    EXPECT_EQ(back.fields.lastchangeby_nr, key(72));
}

TEST_F(KLObjectDbTest, ListReadSkipsCancelledRowsAndReadsListFieldsOnly)
{
    const QStringList names{QStringLiteral("Cäsar"), QStringLiteral("Anton"), QStringLiteral("Berta")};
    for (int i = 0; i < names.size(); ++i) {
        TKLObjectTestrecordDB o(main);
        o.fields = sample(key(i + 1));
        o.fields.name = names[i];
        o.fields.amount = i * 10;
        ASSERT_EQ(o.WriteToDB(true), 0);
    }
    ASSERT_TRUE(TKLObjectTestrecordDB::DeleteFromDB(key(2), main));

    TKLObjectTestrecordDB lister(main);
    EXPECT_EQ(lister.GetList(nullptr, QString()), 0);
    TKLObjectList list;
    new TKLObjectTestrecord(key(99), &list);   // cleared by the read
    ASSERT_EQ(lister.GetList(&list, QString()), 2);
    EXPECT_EQ(list.Keys(), QStringList({key(3), key(1)})) << "ordered by name";
    auto *first = dynamic_cast<TKLObjectTestrecord *>(list.At(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->fields.name, QStringLiteral("Berta"));
    EXPECT_TRUE(first->fields.active);
    EXPECT_EQ(first->fields.amount, 0) << "not a list field";
    EXPECT_EQ(first->ParentList(), &list);

    ASSERT_EQ(lister.GetList(&list, QStringLiteral("amount > 5")), 1);
    EXPECT_EQ(list.KeyAt(0), key(3));

    // Reading one object by its key also returns a cancelled row.
    TKLObjectTestrecordDB cancelled(main);
    EXPECT_EQ(cancelled.ReadFromDB(key(2)), 0);
    EXPECT_EQ(cancelled.fields.name, QStringLiteral("Anton"));
}

TEST_F(KLObjectDbTest, WithoutConnectionACallOpensItsOwn)
{
    KLDBSetConnectionParamsText(main->Params());
    TKLObjectTestrecordDB o;   // no adc
    o.fields = sample(QString());
    const QString k = o.AddToDB();
    ASSERT_TRUE(KLIsGuidKeyText(k));
    EXPECT_EQ(count(QStringLiteral("select count(*) from testrecords where testrecord_nr = :p0"), {k}), 1);
    TKLObjectTestrecordDB back;
    ASSERT_EQ(back.ReadFromDB(k), 0);
    EXPECT_EQ(back.fields.name, sample(QString()).name);
    EXPECT_TRUE(TKLObjectTestrecordDB::DeleteFromDB(k, nullptr));
    EXPECT_EQ(count(QStringLiteral("select count(*) from testrecords where storniert is not null")), 1);
}

TEST_F(KLObjectDbTest, BooleanColumnsTakeTheBoolean)
{
    const QString boolType = server() == test::TestServer::MariaDB ? QStringLiteral("tinyint(1)") : QStringLiteral("boolean");
    createTable(QStringLiteral("testflags"), {QStringLiteral("testrecord_nr varchar(38) not null primary key"),
                                              QStringLiteral("active ") + boolType});
    const TKLFieldTable &t = TKLTestrecordData::FieldTable();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        TKLTestrecordData r;
        r.testrecord_nr = key(on ? 1 : 2);
        r.active = on;
        const QString sql = QStringLiteral("select * from testflags where testrecord_nr = :kl_objkey");
        ASSERT_EQ(RttiWriteFieldsToDatabase(sql, t, &r, main, KLObjectKeyValues(r.testrecord_nr)), 0);
        TKLTestrecordData back;
        back.active = !on;
        ASSERT_EQ(RttiReadFieldsFromDatabase(sql, t, &back, main, KLObjectKeyValues(r.testrecord_nr)), 0);
        EXPECT_EQ(back.active, on);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from testflags where active = :p0"), {true}), 1);
}

TEST_F(KLObjectDbTest, ObjectColumnsLeaveOutWhatTheTableLacks)
{
    createTable(QStringLiteral("testnarrow"), {QStringLiteral("testrecord_nr varchar(38) not null primary key"),
                                               QStringLiteral("name varchar(20)"), QStringLiteral("lastchange ") + dt()});
    const TKLFieldTable &t = TKLTestrecordData::FieldTable();
    EXPECT_EQ(RttiGetObjectColumnsOf(t, QStringLiteral("testnarrow"), main), QStringLiteral("testrecord_nr,name,lastchange"));
    EXPECT_EQ(RttiGetObjectColumnsOf(t, QStringLiteral("testrecords"), main), RttiGetObjectColumns(t));
    const QString sql = QStringLiteral("select %1 from testnarrow where testrecord_nr = :kl_objkey")
                            .arg(RttiGetObjectColumnsOf(t, QStringLiteral("testnarrow"), main));
    TKLTestrecordData r = sample(key(1));
    ASSERT_EQ(RttiWriteFieldsToDatabase(sql, t, &r, main, KLObjectKeyValues(r.testrecord_nr)), 0);
    TKLTestrecordData back;
    ASSERT_EQ(RttiReadFieldsFromDatabase(sql, t, &back, main, KLObjectKeyValues(r.testrecord_nr)), 0);
    EXPECT_EQ(back.name, r.name);
    EXPECT_EQ(back.amount, 0);
}

TEST_F(KLObjectDbTest, ADirectInsertWritesTheRowTheDatasetWrites)
{
    const auto pick = [this](const char *sqlite, const char *postgresql, const char *mariadb, const char *firebird) {
        switch (server()) {
        case test::TestServer::SQLite: return QLatin1String(sqlite);
        case test::TestServer::PostgreSQL: return QLatin1String(postgresql);
        case test::TestServer::MariaDB: return QLatin1String(mariadb);
        default: return QLatin1String(firebird);
        }
    };
    createTable(QStringLiteral("testkinds"),
                {QStringLiteral("kind_nr varchar(38) not null primary key"), QStringLiteral("name varchar(40)"),
                 QStringLiteral("shortname varchar(5)"),
                 QStringLiteral("memo ") + pick("text", "text", "text", "blob sub_type text"),
                 QStringLiteral("amount integer"), QStringLiteral("big bigint"), QStringLiteral("active smallint"),
                 QStringLiteral("flag ") + pick("boolean", "boolean", "tinyint(1)", "boolean"),
                 QStringLiteral("color integer"), QStringLiteral("itemdate ") + dt(),
                 QStringLiteral("daynumber double precision"), QStringLiteral("moment ") + dt(),
                 QStringLiteral("price ") + money(), QStringLiteral("factor double precision"),
                 QStringLiteral("ratio ") + pick("real", "real", "float", "float"), QStringLiteral("counter bigint"),
                 QStringLiteral("level smallint"), QStringLiteral("colors bigint"), QStringLiteral("photo ") + blob(),
                 QStringLiteral("thumbnail ") + blob()});
    const TKLFieldTable &t = TKLKindsData::FieldTable();
    const TDateTime christmas = TDateTime::fromQDateTime(QDateTime(QDate(2024, 12, 24), QTime(18, 30, 15, 125)));

    TKLKindsData full;
    full.name = QStringLiteral("Grüße aus Köln – Straße");
    full.shortname = QStringLiteral("Überlänge");
    full.memo = QStringLiteral("Zeile eins\r\nZeile zwei: äöüß");
    full.amount = -42;
    full.big = 5000000000LL;
    full.active = true;
    full.flag = true;
    full.color = TTestColor::Blue;
    full.itemdate = christmas;
    full.daynumber = christmas;
    full.moment = christmas.days();
    full.price.value = 12345678;   // 1234.5678
    full.factor = 0.1;
    full.ratio = 2.5f;
    full.counter = 4000000000u;
    full.level = 200;
    full.colors = {TTestColor::Red, TTestColor::Blue};
    full.photo = BytesToCode64(QByteArray("\x00\x01\xfe\xff", 4));
    full.thumbnail = BytesToCode64(QByteArray("Vorschau"));

    struct Case {
        const char *what;
        TKLKindsData record;
        bool everyColumnSet;
        QStringList nullColumns;   // what the row holds as NULL at least
    };
    const Case cases[] = {
        {"every field set", full, true, {}},
        {"empty texts, no date, no blob", TKLKindsData{}, false,
         {QStringLiteral("name"), QStringLiteral("shortname"), QStringLiteral("memo"), QStringLiteral("itemdate"),
          QStringLiteral("photo"), QStringLiteral("thumbnail")}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLKindsData direct = c.record;
        direct.kind_nr = key(++n);
        TKLKindsData dataset = c.record;
        dataset.kind_nr = key(++n);
        ASSERT_EQ(RttiInsertFieldsToDatabase(QStringLiteral("testkinds"), t, &direct, main), 0);
        const QString objectSql = QStringLiteral("select %1 from testkinds where %2")
                                      .arg(RttiGetObjectColumns(t), KLObjectKeyCondition(QStringLiteral("kind_nr")));
        ASSERT_EQ(RttiWriteFieldsToDatabase(objectSql, t, &dataset, main, KLObjectKeyValues(dataset.kind_nr)), 0);

        // Both rows as the server returns them, column by column.
        const QString rowSql = QStringLiteral("select * from testkinds where kind_nr = :p0");
        auto a = KLDBOpenSQLParams(rowSql, {{QStringLiteral("p0"), direct.kind_nr}}, false, main);
        auto b = KLDBOpenSQLParams(rowSql, {{QStringLiteral("p0"), dataset.kind_nr}}, false, main);
        ASSERT_EQ(a->RecordCount(), 1);
        ASSERT_EQ(b->RecordCount(), 1);
        ASSERT_EQ(a->FieldCount(), 20);
        for (int i = 0; i < a->FieldCount(); ++i) {
            const QString column = a->Fields(i).FieldName().toLower();
            if (column == QLatin1String("kind_nr"))
                continue;
            SCOPED_TRACE(column.toStdString());
            const QVariant va = a->Fields(i).Value(), vb = b->Fields(i).Value();
            if (c.everyColumnSet) {
                EXPECT_FALSE(va.isNull());
            }
            if (c.nullColumns.contains(column)) {
                EXPECT_TRUE(va.isNull());
            }
            EXPECT_EQ(vb.isNull(), va.isNull());
            EXPECT_EQ(vb.metaType(), va.metaType());
            EXPECT_EQ(vb, va) << va.toString().toStdString() << " / " << vb.toString().toStdString();
        }
    }

    // The values arrived as written, not only alike.
    TKLKindsData back;
    ASSERT_EQ(RttiReadFieldsFromDatabase(QStringLiteral("select * from testkinds where kind_nr = :kl_objkey"), t,
                                         &back, main, KLObjectKeyValues(key(1))),
              0);
    EXPECT_EQ(back.name, full.name);
    // SQLite keeps texts of any length.
    EXPECT_EQ(back.shortname, server() == test::TestServer::SQLite ? full.shortname : QStringLiteral("Überl"));
    EXPECT_EQ(back.memo, full.memo);
    EXPECT_EQ(back.price.value, full.price.value);
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.counter, full.counter);
    EXPECT_EQ(back.colors.toUInt64(), full.colors.toUInt64());
    EXPECT_NEAR(back.itemdate.days(), christmas.days(), kMs);
    EXPECT_EQ(back.photo, full.photo);
}

TEST_F(KLObjectDbTest, ADirectInsertOfAKeyThatHasItsRowFailsAndChangesNothing)
{
    const TKLFieldTable &t = TKLTestrecordData::FieldTable();
    TKLTestrecordData r = sample(key(1));
    ASSERT_EQ(RttiInsertFieldsToDatabase(QStringLiteral("testrecords"), t, &r, main), 0);
    r.name = QStringLiteral("Zweiter");
    EXPECT_ANY_THROW(RttiInsertFieldsToDatabase(QStringLiteral("testrecords"), t, &r, main));
    EXPECT_EQ(count(QStringLiteral("select count(*) from testrecords")), 1);
    EXPECT_EQ(value(QStringLiteral("select name from testrecords")).toString(), sample(key(1)).name);
    EXPECT_ANY_THROW(RttiInsertFieldsToDatabase(QStringLiteral("testrecords; drop table x"), t, &r, main));
}

TEST_F(KLObjectDbTest, AnObjectInsertsTheRowOfAKeyItMadeAndLooksUpAKeyItWasGiven)
{
    QStringList sent;
    main->SetStatementObserver([&sent](const QString &sql) { sent << sql; });
    const auto readsTheRow = [this, &sent] {
        return std::any_of(sent.begin(), sent.end(),
                           [this](const QString &sql) { return sql.contains(sentKeyCondition(main, QStringLiteral("testrecord_nr"))); });
    };
    TKLObjectTestrecordDB made(main);
    made.fields = sample(QString());
    const QString k = made.AddToDB();
    ASSERT_TRUE(KLIsGuidKeyText(k));
    EXPECT_FALSE(readsTheRow()) << sent.join(u'\n').toStdString();
    // Written once, the key is looked up like any other.
    made.fields.name = QStringLiteral("Geändert");
    sent.clear();
    ASSERT_EQ(made.WriteToDB(), 0);
    EXPECT_TRUE(readsTheRow());

    // A key the caller gives may have its row: it is looked up and updated.
    TKLObjectTestrecordDB given(main);
    given.fields = sample(k);
    given.fields.name = QStringLiteral("Gegeben");
    sent.clear();
    EXPECT_EQ(given.AddToDB(), k);
    EXPECT_TRUE(readsTheRow());
    main->SetStatementObserver({});
    EXPECT_EQ(count(QStringLiteral("select count(*) from testrecords")), 1);
    EXPECT_EQ(value(QStringLiteral("select name from testrecords")).toString(), QStringLiteral("Gegeben"));
}

TEST_F(KLObjectDbTest, TheColumnsOfATableFollowAChangeOfTheTable)
{
    createTable(QStringLiteral("testnarrow"), {QStringLiteral("testrecord_nr varchar(38) not null primary key"),
                                               QStringLiteral("name varchar(20)")});
    EXPECT_EQ(RttiTableColumns(QStringLiteral("testnarrow"), main),
              QStringList({QStringLiteral("testrecord_nr"), QStringLiteral("name")}));
    exec(QStringLiteral("alter table testnarrow add amount integer"));
    EXPECT_EQ(RttiTableColumns(QStringLiteral("testnarrow"), main),
              QStringList({QStringLiteral("testrecord_nr"), QStringLiteral("name"), QStringLiteral("amount")}));
    // A new row of the key writes the new column too.
    TKLTestrecordData r = sample(key(1));
    ASSERT_EQ(RttiInsertFieldsToDatabase(QStringLiteral("testnarrow"), TKLTestrecordData::FieldTable(), &r, main), 0);
    EXPECT_EQ(count(QStringLiteral("select amount from testnarrow")), -42);
}

} // namespace
