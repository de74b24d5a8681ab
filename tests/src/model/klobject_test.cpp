// The object base without a server: column lists, key and change stamp, the
// JSON snapshot, the object list, and that bad keys never reach a statement
// (seen through the recording driver).
#include "klobject.h"

#include "dbparams.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_recordingconnection.h"
#include "kl_recordingdriver.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "klobject_testrecord.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "recordedadc_testkit.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::TKLObjectTestrecord;
using kl::test::TKLObjectTestrecordDB;
using kl::test::TKLPlainData;
using kl::test::TKLTestrecordData;

namespace {

// Braces, hyphens and upper-case hex digits are the accepted key form; the bad-key test further
// down derives its broken variants from this one.
const QString kRecordKey = QStringLiteral("{6F9619FF-8B86-D011-B42D-00CF4FC964FF}");
const QString kKey2 = QStringLiteral("{0A0A0A0A-8B86-D011-B42D-00CF4FC964FF}");

class TKLObjectPlain : public TKLObject {
public:
    // The member fields already exists when the constructor body runs, so it can be bound here. No
    // second record is passed, unlike in TKLObjectTestrecord.
    TKLObjectPlain() { BindRecord(fields); }
    QString ReadObjectname() const override { return QStringLiteral("plain"); }
    TKLPlainData fields;
};

TEST(KLObjectColumns, ListAndObjectColumnsFollowTheAttributes)
{
    // The computed field is marked in-list and read-only at once, and read-only wins: it appears
    // in neither list.
    const TKLFieldTable &t = TKLTestrecordData::FieldTable();
    // In-list and not read-only; local stamps never.
    EXPECT_EQ(RttiGetListColumns(t), QStringLiteral("testrecord_nr,name,active"));
    // The table has 15 fields; computed, _lastread and _lastwrite drop out and 12 columns remain,
    // in table order. The field datecreated appears under its column name date_created.
    EXPECT_EQ(RttiGetObjectColumns(t), QStringLiteral("testrecord_nr,name,amount,big,active,color,lastchange,"
                                                      "lastchangeby_nr,date_created,price,factor,photo"));
    EXPECT_EQ(RttiGetPrimaryKeyName(t), QStringLiteral("testrecord_nr"));
    // Letter case does not matter for local stamps but the leading underscore does: without it,
    // lastread is an ordinary column.
    EXPECT_TRUE(IsLocalTimestampField(QStringLiteral("_LastRead")));
    EXPECT_TRUE(IsLocalTimestampField(QStringLiteral("_lastwrite")));
    EXPECT_FALSE(IsLocalTimestampField(QStringLiteral("lastread")));
    // The indexes follow the order of the KL_FIELD entries, so inserting or moving an entry before
    // datecreated breaks these checks.
    EXPECT_EQ(GetDBFieldAttribute(t[2]), nullptr);   // amount has no attribute
    ASSERT_NE(GetDBFieldAttribute(t[8]), nullptr);
    EXPECT_EQ(t[8].columnName(), QStringLiteral("date_created"));
}

TEST(KLObjectColumns, ARecordWithoutAttributesHasStarListsAndNoKey)
{
    const TKLFieldTable &t = TKLPlainData::FieldTable();
    // With no field marked in-list the list falls back to a star, while the object columns are
    // still spelled out by name.
    EXPECT_EQ(RttiGetListColumns(t), QStringLiteral("*"));
    EXPECT_EQ(RttiGetObjectColumns(t), QStringLiteral("a,b"));
    TKLObjectPlain o;
    EXPECT_EQ(o.ReadUUID(), QString());
    EXPECT_EQ(o.ReadPrimaryKey(), QString());
    EXPECT_DOUBLE_EQ(o.LastChange().days(), 0.0);
    o.WriteUUID(kRecordKey);   // no key field: nothing to store
    // The first field must not be mistaken for a key just because none is marked.
    EXPECT_EQ(o.fields.a, QString());
}

TEST(KLObjectProperties, KeyChangeStampAndNames)
{
    TKLObjectTestrecord o(kRecordKey);
    EXPECT_EQ(o.UUID(), kRecordKey);
    // The key has no storage of its own besides the record: it lands in the field carrying the Key
    // attribute, so both views must agree.
    EXPECT_EQ(o.fields.testrecord_nr, kRecordKey);
    EXPECT_EQ(o.PrimaryKey(), QStringLiteral("testrecord_nr"));
    // The compressed form drops braces and hyphens and leaves the 32 hex digits.
    EXPECT_EQ(o.UUIDCompressed(), QStringLiteral("6F9619FF8B86D011B42D00CF4FC964FF"));
    EXPECT_EQ(o.Objectname(), QStringLiteral("testrecord"));
    o.fields.lastchange = TDateTime(45000.25);
    EXPECT_DOUBLE_EQ(o.LastChange().days(), 45000.25);
    // Clear resets to empty values, then the entity's defaults.
    o.fields.name = QStringLiteral("x");
    o.Clear();
    EXPECT_EQ(o.fields.name, QString());
    EXPECT_EQ(o.UUID(), QString());
    // The record itself starts with factor 0, so 1.0 shows that the override of Clear ran after
    // the base reset.
    EXPECT_DOUBLE_EQ(o.fields.factor, 1.0);
}

TEST(KLObjectSnapshot, CreateFromJSONIsUnchangedUntilAFieldChanges)
{
    TKLObjectTestrecord source(kRecordKey);
    source.fields.name = QStringLiteral("Name");
    source.fields.amount = 3;
    auto o = TKLObjectTestrecord::CreateFromJSON(source.ToJSONString());
    EXPECT_EQ(o->fields.name, QStringLiteral("Name"));
    // Loading from JSON also sets the state to compare with, so no separate TakeSnapshot is needed
    // before the first HasChanged.
    EXPECT_FALSE(o->HasChanged());
    o->fields.amount = 4;
    EXPECT_TRUE(o->HasChanged());
    // Makes amount 4 the new reference; the values loaded from JSON no longer count.
    o->TakeSnapshot();
    EXPECT_FALSE(o->HasChanged());
    o->Clear();
    // Clear drops the snapshot too. Without one there is nothing to compare with, and HasChanged
    // answers true although the fields are back at their defaults.
    EXPECT_TRUE(o->UnmodifiedData.isEmpty());
    EXPECT_TRUE(o->HasChanged()) << "a cleared object counts as changed";
}

TEST(KLObjectSnapshot, WhereTheChangeIsIsShownAndNothingReturned)
{
    auto notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scoped(notes);
    TKLObjectTestrecord o(kRecordKey);
    // An object built from a key needs this explicit snapshot before it can count as unchanged.
    o.TakeSnapshot();
    EXPECT_EQ(o.HasChangedOnWhatPos(), QString());
    EXPECT_TRUE(notes->messages.isEmpty()) << "unchanged: no notice";

    const QString before = o.ToJSONString();
    o.fields.amount = 7;
    const QString after = o.ToJSONString();
    int pos = 0;
    // Finds the first differing character independently of the code under test. Only the length of
    // before is checked, so after must not end ahead of the first difference.
    while (pos < before.size() && before.at(pos) == after.at(pos))
        ++pos;
    // The return value is empty with or without a difference; the position reaches the user
    // through the notifier only.
    EXPECT_EQ(o.HasChangedOnWhatPos(), QString());
    ASSERT_EQ(notes->messages.size(), 1);
    // The notice counts from 1 and quotes up to 20 characters of the old text: a first difference
    // at index 30 is reported as 31.
    EXPECT_EQ(notes->messages[0].text,
              QStringLiteral("Unterschied bei %1. ... %2 ...").arg(pos + 1).arg(before.mid(pos, 20)));
}

TEST(KLObjectChangeStamp, StampRuleWithAndWithoutUser)
{
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 7, 1), QTime(10, 0), QTimeZone::utc()));
    ScopedClock scopedClock(clock);
    // The using declaration makes StampLastChange callable from the test.
    struct Probe : TKLObjectTestrecord {
        using TKLObjectTestrecord::StampLastChange;
    };
    // Built from the same date and 10:00 reading without a time zone, because the stamp is
    // expected to carry the UTC clock reading, not local time.
    const double utcNow = TDateTime::fromQDateTime(QDateTime(QDate(2024, 7, 1), QTime(10, 0))).days();

    // The current user is state shared across tests, so it is cleared before the case without a
    // user and again at the end.
    KLClearCurrentUser();
    Probe p;
    p.StampLastChange(false);   // never written: stamped anyway
    EXPECT_DOUBLE_EQ(p.fields.lastchange.days(), utcNow);
    // With nobody logged in, the change is credited to the key made from id 1.
    EXPECT_EQ(p.fields.lastchangeby_nr, IdToGuidString(1));

    TKLCurrentUser user;
    user.userNr = kKey2;
    KLSetCurrentUser(user);
    // Any non-zero stamp counts as already written; 40000.0 is also far from utcNow, so an
    // unwanted restamp would show.
    p.fields.lastchange = TDateTime(40000.0);
    p.StampLastChange(false);   // already written, no update asked: both kept
    EXPECT_DOUBLE_EQ(p.fields.lastchange.days(), 40000.0);
    EXPECT_EQ(p.fields.lastchangeby_nr, IdToGuidString(1));
    p.StampLastChange(true);
    EXPECT_DOUBLE_EQ(p.fields.lastchange.days(), utcNow);
    EXPECT_EQ(p.fields.lastchangeby_nr, kKey2);
    KLClearCurrentUser();
}

TEST(KLObjectList, ObjectsAddThemselvesAndTheListOwnsThem)
{
    TKLObjectList list;
    // Passing the list hands ownership over, which is why a raw new without a matching delete is
    // correct here.
    auto *a = new TKLObjectTestrecord(kRecordKey, &list);
    new TKLObjectTestrecord(kKey2, &list);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Find(kRecordKey), a);
    EXPECT_EQ(a->ParentList(), &list);
    EXPECT_EQ(list.Keys(), QStringList({kRecordKey, kKey2}));

    // A second object under a taken key is refused and the list is unchanged.
    EXPECT_THROW((void)std::make_unique<TKLObjectTestrecord>(kRecordKey, &list), Exception);
    // The refused object is destroyed while the exception unwinds, and that must not take out the
    // first object registered under the same key.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Find(kRecordKey), a);

    // Remove passes ownership to the caller. The pointer a stays usable below only because removed
    // keeps the object alive until the test ends.
    std::unique_ptr<TKLObject> removed = a->Remove();
    EXPECT_EQ(removed.get(), a);
    EXPECT_EQ(a->ParentList(), nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Find(kRecordKey), nullptr);
    EXPECT_EQ(a->Remove(), nullptr) << "in no list any more";

    // An object freed by its holder leaves the list.
    TKLObject *b = list.Find(kKey2);
    // The destructor takes the object out of its list, so the list does not free it a second time.
    delete b;
    EXPECT_EQ(list.Count(), 0);
}

TEST(KLObjectDataset, NoDatasetIsNothingDone)
{
    TKLObjectTestrecord o(kRecordKey);
    const TKLFieldTable &t = TKLTestrecordData::FieldTable();
    // A null dataset yields result 5 in the free functions and in the object's own methods,
    // instead of a crash.
    EXPECT_EQ(RttiReadFieldsFromDataset(nullptr, t, &o.fields), 5);
    EXPECT_EQ(RttiWriteFieldsToDataset(nullptr, t, &o.fields), 5);
    EXPECT_EQ(RttiReadListFieldsFromDataset(nullptr, t, &o.fields), 5);
    EXPECT_EQ(o.ReadFromDataset(nullptr, TDateTime(0), false), 5);
    EXPECT_EQ(o.WriteToDataset(nullptr, TDateTime(0), false), 5);
}

class KLObjectRecorded : public test::RecordedAdcTest {};

TEST_F(KLObjectRecorded, KeysThatAreNotGuidTextRunNoStatement)
{
    // In turn: empty, no GUID at all, braces missing, a valid key with text appended (twice), and
    // a last digit G that is not hexadecimal. The appended cases show that the whole text must
    // match, not just its beginning.
    const QStringList badKeys{QString(),
                              QStringLiteral("abc"),
                              QStringLiteral("6F9619FF-8B86-D011-B42D-00CF4FC964FF"),
                              kRecordKey + QStringLiteral("' or '1'='1"),
                              kRecordKey + QStringLiteral(";x"),
                              QStringLiteral("{6F9619FF-8B86-D011-B42D-00CF4FC964FG}")};
    for (const QString &key : badKeys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(SoftDeleteByKey(key, QStringLiteral("testrecords"), QStringLiteral("testrecord_nr"), &conn));
        TKLObjectTestrecordDB o(&conn);
        EXPECT_EQ(o.ReadFromDB(key), 6);
        // Sets the field directly, so that the write meets the bad key in its own check rather
        // than relying on the refused read.
        o.fields.testrecord_nr = key;
        EXPECT_EQ(o.WriteToDB(true), 6);
        EXPECT_FALSE(TKLObjectTestrecordDB::DeleteFromDB(key, &conn));
    }
    // Names that are no plain identifiers are refused the same way.
    EXPECT_FALSE(
        SoftDeleteByKey(kRecordKey, QStringLiteral("testrecords t;--"), QStringLiteral("testrecord_nr"), &conn));
    EXPECT_FALSE(SoftDeleteByKey(kRecordKey, QStringLiteral("testrecords"), QStringLiteral("a=a or 1"), &conn));
    // Checked once after all calls, so it covers each bad key as well as the bad table and column
    // names.
    EXPECT_TRUE(log->statements().isEmpty()) << log->texts().join(u'\n').toStdString();
}

TEST_F(KLObjectRecorded, TheKeyTravelsAsABoundValue)
{
    // Answers with column names but no rows: the statements run and find nothing, which gives
    // false for the delete and 1 for the read.
    log->answerRows(QStringLiteral("from testrecords"), {QStringLiteral("testrecord_nr"), QStringLiteral("storniert")}, {});
    EXPECT_FALSE(SoftDeleteByKey(kRecordKey, QStringLiteral("testrecords"), QStringLiteral("testrecord_nr"), &conn));
    TKLObjectTestrecordDB o(&conn);
    EXPECT_EQ(o.ReadFromDB(kRecordKey), 1);
    const QList<test::TRecordedStatement> statements = log->statements();
    // One statement per call: the soft delete stops after its lookup when no row is found. The
    // assertion also guards the index access below.
    ASSERT_EQ(statements.size(), 2) << log->texts().join(u'\n').toStdString();
    for (const test::TRecordedStatement &s : statements) {
        EXPECT_FALSE(s.sql.contains(kRecordKey)) << s.sql.toStdString();
        EXPECT_TRUE(s.values.contains(QVariant(kRecordKey))) << s.sql.toStdString();
    }
    // The first statement belongs to the soft delete, which looks only for rows not yet cancelled.
    EXPECT_TRUE(statements[0].sql.contains(QStringLiteral("storniert is null")));
}

} // namespace
