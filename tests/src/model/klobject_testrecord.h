/*
 * Supplies two records and two entity layers for the object tests to run against. The field table
 * closing each record is the one source of column names, so the SQL texts here are assembled from
 * it instead of listing columns by hand. The data class binds its record to the object base, which
 * then reaches key and change stamp through the binding. The persistence class adds reading,
 * writing and deleting, mostly by handing those texts and the key to shared routines.
 */
#pragma once
// A record of every value kind and an entity pair (data class, persistence
// class) over it, for the tests of the object base and the record encoding.

#include "guidkeys.h"
#include "kl_clock.h"
#include "klobject.h"

#include <QString>

namespace kl::test {

enum class TTestColor { Red, Green, Blue };

// Field order in the table sets the column order and the indexes used by the tests, so new fields
// affect both.
struct TKLTestrecordData {
    QString testrecord_nr;
    QString name;
    int amount = 0;
    qint64 big = 0;
    bool active = false;
    TTestColor color = TTestColor::Red;
    TDateTime lastchange;
    QString lastchangeby_nr;
    TDateTime datecreated;
    TKLCurrency price;
    double factor = 0;
    QString photo;
    QString computed;   // never written: read-only
    TDateTime _lastread;
    TDateTime _lastwrite;
    KL_FIELD_TABLE(TKLTestrecordData,
                   KL_FIELD(testrecord_nr, KLAttr().InList().Key()),
                   KL_FIELD(name, KLAttr().InList()),
                   KL_FIELD(amount),
                   KL_FIELD(big),
                   KL_FIELD(active, KLAttr().InList()),
                   KL_FIELD(color),
                   KL_FIELD(lastchange),
                   KL_FIELD(lastchangeby_nr),
                   KL_FIELD(datecreated, KLAttr().Column("date_created")),
                   KL_FIELD(price),
                   KL_FIELD(factor),
                   KL_FIELD(photo),
                   KL_FIELD(computed, KLAttr().InList().ReadOnly()),
                   KL_FIELD(_lastread),
                   KL_FIELD(_lastwrite))
};

// A record whose fields carry no attribute at all.
struct TKLPlainData {
    QString a;
    int b = 0;
    KL_FIELD_TABLE(TKLPlainData, KL_FIELD(a), KL_FIELD(b))
};

class TKLObjectTestrecord : public TKLObject {
public:
    explicit TKLObjectTestrecord(TKLADConnection *connection = nullptr) : TKLObject(connection)
    {
        BindRecord(fields, &fields_unmodified);
    }
    // Delegating first binds the record; only then does AttachKey have a field to store the key
    // in. The object has no connection.
    TKLObjectTestrecord(const QString &uuid, TKLObjectList *parent = nullptr) : TKLObjectTestrecord()
    {
        AttachKey(uuid, parent);
    }
    static std::unique_ptr<TKLObjectTestrecord> CreateFromJSON(const QString &json)
    {
        auto o = std::make_unique<TKLObjectTestrecord>();
        o->InitFromJSON(json);
        return o;
    }
    QString ReadObjectname() const override { return QStringLiteral("testrecord"); }
    QString ReadDBTablename() const override { return QStringLiteral("testrecords"); }
    void Clear() override
    {
        // The base reset must come first, or it would wipe the default again.
        TKLObject::Clear();
        fields.factor = 1.0;   // an entity default
    }

    TKLTestrecordData fields;
    TKLTestrecordData fields_unmodified;
};

class TKLObjectTestrecordDB : public TKLObjectTestrecord {
public:
    using TKLObjectTestrecord::TKLObjectTestrecord;

    // Gives "select testrecord_nr,name,active from testrecords where storniert is null", so
    // cancelled rows stay out of lists. ObjectSQL carries no such filter.
    static QString ListSQL()
    {
        return QStringLiteral("select %1 from testrecords where storniert is null")
            .arg(RttiGetListColumns(TKLTestrecordData::FieldTable()));
    }
    static QString ObjectSQL()
    {
        return QStringLiteral("select %1 from testrecords").arg(RttiGetObjectColumns(TKLTestrecordData::FieldTable()));
    }
    int ReadFromDB(const QString &AUuid) override { return ReadRecordFromDB(AUuid, ObjectSQL()); }
    int WriteToDB(bool UpdateLastChange = true) override
    {
        // Checked before any stamping, so a refused write leaves the record as it was.
        if (!KLIsGuidKeyText(UUID()))
            return KLObjResultInvalidKey;
        StampLastChange(UpdateLastChange);
        // Zero means not set yet: the creation date is filled on the first write and kept on later
        // ones.
        if (fields.datecreated.days() == 0.0)
            fields.datecreated = Now();
        return WriteRecordToDB(ObjectSQL());
    }
    QString AddToDB() override
    {
        // Has to run before WriteToDB, which refuses an object without a valid key. An empty
        // return value tells the caller that the write failed.
        EnsureNewRowKey();
        return WriteToDB(true) == KLObjResultOk ? UUID() : QString();
    }
    static bool DeleteFromDB(const QString &AUUid, TKLADConnection *adc)
    {
        return SoftDeleteByKey(AUUid, QStringLiteral("testrecords"), QStringLiteral("testrecord_nr"), adc);
    }
    int GetList(TKLObjectList *list, const QString &sqlfilter) override
    {
        // The list is filled with objects of the data class, not of this class.
        return KLFillObjectList<TKLObjectTestrecord>(list, ListSQL(), QStringLiteral("name"), sqlfilter, adc);
    }
};

} // namespace kl::test
