#pragma once
// What the entity classes of both object families (the work-time objects of
// wtobjects.h and the time-tracking objects of klentities.h) share: the data
// class that binds a record with its defaults, the persistence base that
// builds the list and object SQL, lists, reads by key and writes the row, and
// the cancel chain of a row with the rows that hang off it.
//
// An entity is described by a plain struct (its description) with the record
// type, names, list order and the rules that set it apart; the templates here
// and in the two families read nothing else. klentitykit::Description holds
// the defaults every description starts from.

#include "datefunc.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "klcurrentuser.h"
#include "klobject.h"

#include <QString>

#include <initializer_list>

namespace kl {

class TKLADConnection;

// ---- small rules the write rules of many entities share

// The none key as text: stands for "no reference" in stored rows.
QString KLNoneKeyText();
// The signed-in user for creator and change stamps; the none key when nobody is signed in.
QString KLStampUser();
// An empty reference becomes the none key: stored rows never hold empty keys.
void KLNoneWhenEmpty(QString &key);

// One table of a cancel chain: the rows of `table` whose `keyColumn` holds the key.
struct TKLSoftDeleteStep {
    QString table;
    QString keyColumn;
};

// Cancels (SoftDeleteByKey) the entity's own row, the first step, and then
// the rows of every further step, on adc (none: a connection of its own per
// step). Nothing more runs when the own row has no live row; once it has been
// cancelled every further step runs. True only when every step found a live
// row; what was cancelled stays cancelled either way. False without a
// statement for a key that is not GUID text.
bool KLSoftDeleteChain(const QString &key, std::initializer_list<TKLSoftDeleteStep> steps, TKLADConnection *adc);

// The column list with the columns named by reserved words of some server
// ("year") written through the identifier escape.
QString KLEscapeReservedColumns(const QString &columns);

namespace klentitykit {

// The defaults of an entity description; a description hides what it changes.
template <typename Rec>
struct Description {
    using Record = Rec;
    // Column of the list order; none: the entity has no list (GetList gives 0).
    static constexpr const char *orderColumn = nullptr;
    // The object SQL ends with a blank after the table name.
    static constexpr bool objectSqlTrailingBlank = false;
    // The object SQL selects every column ("select * from ...").
    static constexpr bool objectSqlAllColumns = false;
    // Clear sets creator_nr to the signed-in user and datecreated to now.
    static constexpr bool creatorDefaults = false;
    // Clear also copies the emptied record to fields_unmodified.
    static constexpr bool keepUnmodifiedOnClear = false;
    // Defaults of a new or cleared object, after the ones above.
    static void SetDefaults(Rec &) {}
    // Adjusts the record after ReadFromDB, whatever the read's result.
    static void AfterRead(Rec &) {}
    // The list and object SQL as the object's connection needs them.
    static QString AdjustSQL(const QString &sql, TKLADConnection *) { return sql; }
};

} // namespace klentitykit

// The data class of an entity: the record, its defaults and its name.
template <typename Entity>
class TKLEntityData : public TKLObject {
public:
    using EntityInfo = Entity;
    using Record = typename Entity::Record;

    // Plain object: no connection, the defaults of a new row.
    TKLEntityData() { BindRecord(fields, &fields_unmodified); }
    // Reads and writes go through the connection (not owned).
    explicit TKLEntityData(TKLADConnection *connection) : TKLObject(connection)
    {
        BindRecord(fields, &fields_unmodified);
    }
    // With the key; with a parent list the object adds itself to it under the
    // key and the list owns it.
    explicit TKLEntityData(const QString &uuid, TKLObjectList *parent = nullptr)
    {
        BindRecord(fields, &fields_unmodified);
        AttachKey(uuid, parent);
    }

    QString ReadObjectname() const override { return QLatin1String(Entity::objectname); }
    // Empties the record, then sets the entity's defaults.
    void Clear() override
    {
        TKLObject::Clear();
        if constexpr (Entity::creatorDefaults) {
            // The signed-in user as it is: empty where nobody is (the service).
            fields.creator_nr = KLCurrentUserNr();
            fields.datecreated = Now();
        }
        Entity::SetDefaults(fields);
        if constexpr (Entity::keepUnmodifiedOnClear)
            fields_unmodified = fields;
    }

    Record fields;
    Record fields_unmodified;
};

// The shared part of every persistence class: SQL texts, list, read by key,
// and the row write of WriteToDB.
template <typename Data>
class TKLEntityDBBase : public Data {
public:
    using Entity = typename Data::EntityInfo;
    using Record = typename Data::Record;
    using Data::Data;

    // "select <list columns> from <table> where storniert is null"
    QString GetListSQL() const
    {
        return Entity::AdjustSQL(QStringLiteral("select %1 from %2 where storniert is null")
                                     .arg(KLEscapeReservedColumns(RttiGetListColumns(Record::FieldTable())),
                                          QLatin1String(Entity::table)),
                                 this->adc);
    }
    // "select <object columns> from <table>", with the entity's trailing blank
    // or all columns.
    QString GetObjectSQL() const
    {
        const QString columns = Entity::objectSqlAllColumns
                                    ? QStringLiteral("*")
                                    : KLEscapeReservedColumns(RttiGetObjectColumns(Record::FieldTable()));
        return Entity::AdjustSQL(QStringLiteral("select %1 from %2%3")
                                     .arg(columns, QLatin1String(Entity::table),
                                          Entity::objectSqlTrailingBlank ? QStringLiteral(" ") : QString()),
                                 this->adc);
    }

    // Fills the list with data-class objects of the live rows (only the key and
    // the in-list fields read), ordered by the entity's order column, on a
    // connection of its own; the number of entries. 0 for an entity without list.
    int GetList(TKLObjectList *list, const QString &sqlfilter) override
    {
        if constexpr (Entity::orderColumn == nullptr) {
            return TKLObject::GetList(list, sqlfilter);
        } else {
            return KLFillObjectList<Data>(list, GetListSQL(), QLatin1String(Entity::orderColumn), sqlfilter,
                                          nullptr);
        }
    }
    // 0, 1 (no row: the record stays empty) or 6 (key not GUID text); a
    // cancelled row is read too. The entity's read adjustments follow in any case.
    int ReadFromDB(const QString &AUuid) override
    {
        const int result = this->ReadRecordFromDB(AUuid, GetObjectSQL());
        Entity::AfterRead(this->fields);
        if (result == KLObjResultOk)
            this->KeepUnmodified();
        return result;
    }

protected:
    // The row of the key inserted when the key has none yet, else updated (a
    // cancelled one too), from the record on adc: 6 for a key that is not GUID
    // text, else 0. The row of a key this object has just made is inserted
    // without looking for it first. fields_unmodified stays as last read.
    int WriteRow() { return this->WriteRecordRow(GetObjectSQL(), QLatin1String(Entity::table)); }
};

// Instantiates the shared templates of an entity pair and its persistence
// template (TWTObjectDB, TKLObjectDB) in the one source file that defines them.
#define KL_ENTITY_INSTANTIATE_PAIR(Name, EntityInfo, DBTemplate)                                                    \
    template class TKLEntityData<EntityInfo>;                                                                      \
    template class TKLEntityDBBase<Name>;                                                                          \
    template class DBTemplate<Name>;

} // namespace kl
