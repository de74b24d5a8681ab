#pragma once
// The base of every persistent business object. An object binds one plain
// record (a struct with KL_FIELD_TABLE) and does everything generic through
// the record's field table: column lists, reading and writing dataset rows,
// JSON and HTTP parameter forms, the key and change stamp, and cancelling rows
// (rows are never deleted: "storniert" gets the cancel time).
//
// An entity is a data class (TKLObjectClient, TWTObjectBreak, ...) that owns
// its record `fields` and the copy `fields_unmodified`, binds them in its
// constructor with BindRecord, and a persistence class (...DB) derived from it
// that reads and writes the row with the protected helpers below.
//
// Result codes of the Integer operations: 0 done, 1 no row, 4 a value the
// entity needs is missing, 5 nothing done, 6 the key is not GUID text.

#include "kl_datetime.h"
#include "kladquery.h"
#include "klfieldtable.h"
#include "sqlbuilders.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLADConnection;
class TKLObject;

// Result codes of the persistence operations.
enum : int {
    KLObjResultOk = 0,
    KLObjResultNoRow = 1,
    KLObjResultMissingValue = 4,
    KLObjResultNothingDone = 5,
    KLObjResultInvalidKey = 6,
};

// The dictionary of key to object that list reads fill. It owns its objects
// and keeps them in the order they were added (the ORDER BY of the list read).
class TKLObjectList {
public:
    TKLObjectList() = default;
    ~TKLObjectList();
    TKLObjectList(const TKLObjectList &) = delete;
    TKLObjectList &operator=(const TKLObjectList &) = delete;

    // Takes the object under the key; a key already present raises
    // kl::Exception "Duplikate nicht zulässig" and the object stays the caller's.
    void Add(const QString &key, TKLObject *object);
    // The object under the key (none when missing).
    TKLObject *Find(const QString &key) const;
    bool ContainsKey(const QString &key) const { return m_index.contains(key); }
    // Takes the entry out without freeing it; the caller owns the object (none when missing).
    std::unique_ptr<TKLObject> Extract(const QString &key);
    // Takes the entry out and frees the object.
    void Remove(const QString &key);
    // Frees every object.
    void Clear();
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    // The objects in the order they were added.
    TKLObject *At(int index) const { return m_items[size_t(index)].second; }
    QString KeyAt(int index) const { return m_items[size_t(index)].first; }
    QStringList Keys() const;

    // Range-for over the objects.
    class const_iterator {
    public:
        using Inner = std::vector<std::pair<QString, TKLObject *>>::const_iterator;
        explicit const_iterator(Inner it) : m_it(it) {}
        TKLObject *operator*() const { return m_it->second; }
        const_iterator &operator++() { ++m_it; return *this; }
        bool operator!=(const const_iterator &o) const { return m_it != o.m_it; }
        bool operator==(const const_iterator &o) const { return m_it == o.m_it; }

    private:
        Inner m_it;
    };
    const_iterator begin() const { return const_iterator(m_items.cbegin()); }
    const_iterator end() const { return const_iterator(m_items.cend()); }

private:
    std::vector<std::pair<QString, TKLObject *>> m_items;
    QHash<QString, int> m_index;   // key -> position in m_items
    void reindex();
};

class TKLObject {
public:
    // Plain object: no connection, no record until the entity binds one.
    TKLObject();
    // Keeps the connection in adc (not owned).
    explicit TKLObject(TKLADConnection *connection);
    virtual ~TKLObject();
    TKLObject(const TKLObject &) = delete;
    TKLObject &operator=(const TKLObject &) = delete;

    // ---- the virtual operations
    // Value of the key field as text; empty when the record has none.
    virtual QString ReadUUID() const;
    // Name of the key field; empty when none.
    virtual QString ReadPrimaryKey() const;
    // Stores the value into the key field.
    virtual void WriteUUID(const QString &value);
    // The entity's lower-case name ("client", "project", ...).
    virtual QString ReadObjectname() const = 0;
    // The entity's table; the base raises kl::Exception "Abstract Error".
    virtual QString ReadDBTablename() const;
    // When in a parent list: takes the entry out of it and hands the object
    // to the caller (empty when the object was in no list).
    virtual std::unique_ptr<TKLObject> Remove();
    // Resets every field of the bound record to its empty value and empties
    // UnmodifiedData; entities then set their defaults.
    virtual void Clear();
    // The record as JSON text.
    virtual QString ToJSONString() const;
    // Fills the record from JSON text: 0, or 5 when the text is not JSON.
    virtual int FromJSONString(const QString &sJSON);
    // ToJSONString differs from UnmodifiedData.
    virtual bool HasChanged() const;
    // Base: an empty key.
    virtual QString AddToDB();
    // Base: false.
    virtual bool DeleteFromDBDirect(const QString &AUUid);
    // Base: 0.
    virtual int ReadFromDB(const QString &AUuid);
    // Base: 0.
    virtual int WriteToDB(bool UpdateLastChange = true);
    // With CheckLastChange: 5 when the dataset's "lastchange" is set and not
    // later than `lastchange`; else the row is read into the record.
    virtual int ReadFromDataset(TKLADQuery *ds, TDateTime lastchange, bool CheckLastChange);
    // With CheckLastChange: 5 when `lastchange` is set and the dataset's
    // "lastchange" is not earlier; else the record is written into the row.
    virtual int WriteToDataset(TKLADQuery *ds, TDateTime lastchange, bool CheckLastChange);
    // Base: 0.
    virtual int GetList(TKLObjectList *list, const QString &sqlfilter);

    // Cancelling a row is an operation of the class, not of an object: every
    // persistence class declares its own static DeleteFromDB(key, adc). The
    // base cancels nothing.
    static bool DeleteFromDB(const QString &AUUid, TKLADConnection *adc);

    // ---- non-virtual operations
    // When changed: a notice naming the first differing position of
    // UnmodifiedData against the current JSON. Always returns an empty text.
    QString HasChangedOnWhatPos() const;
    // Takes the JSON snapshot HasChanged compares with.
    void TakeSnapshot() { UnmodifiedData = ToJSONString(); }

    // HTTP parameters ("name=value" entries): always true.
    static bool ToHTTPParameters(const TKLFieldTable &ATypeInfo, const void *fields, QStringList &slHTTPParams);
    bool ToHTTPParameters(QStringList &slHTTPParams) const;
    QStringList ToHTTPParameters() const;
    // True when at least one field was set.
    static bool FromHTTPParameters(const TKLFieldTable &ATypeInfo, void *fields, const QStringList &slHTTPParams);
    bool FromHTTPParameters(const QStringList &slHTTPParams);

    // ---- properties
    QString UUID() const { return ReadUUID(); }
    void SetUUID(const QString &value) { WriteUUID(value); }
    QString PrimaryKey() const { return ReadPrimaryKey(); }
    QString Objectname() const { return ReadObjectname(); }
    QString DBTablename() const { return ReadDBTablename(); }
    // The key without braces and hyphens.
    QString UUIDCompressed() const;
    // The record's field "lastchange" (case ignored); 0 when there is none.
    TDateTime LastChange() const { return ReadLastChange(); }
    TDateTime ReadLastChange() const;
    TKLObjectList *ParentList() const { return FParentList; }
    void SetParentList(TKLObjectList *list) { FParentList = list; }

    // The bound record (none before BindRecord).
    const TKLFieldTable *DataTypeInfo() const { return FDataTypeInfo; }
    void *DataFields() { return FDataFields; }
    const void *DataFields() const { return FDataFields; }

    // JSON snapshot of the record against which HasChanged compares.
    QString UnmodifiedData;
    // Connection for the object's database calls (not owned); with none the
    // reads and writes open a connection of their own for the call.
    TKLADConnection *adc = nullptr;

protected:
    // Binds the record (and, optionally, the copy kept as last read or
    // written) and runs Clear. Called by the entity's constructor.
    template <typename Rec>
    void BindRecord(Rec &fields, Rec *unmodified = nullptr)
    {
        FDataTypeInfo = &Rec::FieldTable();
        FDataFields = &fields;
        FResetRecord = [&fields] { fields = Rec{}; };
        if (unmodified)
            FKeepUnmodified = [&fields, unmodified] { *unmodified = fields; };
        else
            FKeepUnmodified = nullptr;
        Clear();
    }
    // The Create(uuid, parent) step after binding: WriteUUID, then, with a
    // parent list, the object adds itself to it under ReadUUID (the list then
    // owns it; a duplicate key raises and nothing is added).
    void AttachKey(const QString &uuid, TKLObjectList *parent = nullptr);
    // The CreateFromJSON step after binding: FromJSONString, then the snapshot.
    void InitFromJSON(const QString &sJSON);
    // Copies fields to fields_unmodified (nothing when no copy is bound).
    void KeepUnmodified();
    // Resets the bound record to its empty value only (no defaults).
    void ResetRecord();

    // ---- the persistence-class pattern
    // ReadFromDB: resets the record, 6 for a key that is not GUID text, else
    // reads the row of objectSql narrowed to "<key field> = key" (the key is
    // bound) on adc; on 0 keeps the unmodified copy. Cancelled rows are read too.
    int ReadRecordFromDB(const QString &AUuid, const QString &objectSql);
    // The shared change stamp: with UpdateLastChange or a zero `lastchange`,
    // `lastchange` := UTC now and, where the record has it, `lastchangeby_nr`
    // := the signed-in user (the none key when nobody is signed in).
    void StampLastChange(bool UpdateLastChange);
    // The row write of WriteToDB on adc: 6 for a key that is not GUID text;
    // else the row of a key NewKey made (and not written yet) is inserted
    // into tableName without looking for it first (RttiInsertFieldsToDatabase),
    // and the row of any other key, objectSql narrowed to the key, is
    // inserted or updated (RttiWriteFieldsToDatabase); 0. Both write the same
    // values the same way.
    int WriteRecordRow(const QString &objectSql, const QString &tableName);
    // WriteToDB's last step: WriteRecordRow into ReadDBTablename(); on 0
    // keeps the unmodified copy.
    int WriteRecordToDB(const QString &objectSql);
    // A new GUID as the key. No row can hold a key made just now: until the
    // next WriteRecordRow (or a reset of the record) it counts as the key of
    // no row, and that write inserts the row directly.
    void NewKey();
    // AddToDB's first step: an empty key gets a new GUID.
    void EnsureKey();
    // EnsureKey of an AddToDB whose row is written by WriteRecordRow: a key
    // made here is made by NewKey.
    void EnsureNewRowKey();

private:
    const TKLFieldTable *FDataTypeInfo = nullptr;
    void *FDataFields = nullptr;
    std::function<void()> FResetRecord;
    std::function<void()> FKeepUnmodified;
    TKLObjectList *FParentList = nullptr;
    // The key NewKey made, while no row of it has been written.
    QString FNewRowKey;
    bool keyOfNoRow() const { return !FNewRowKey.isEmpty() && FNewRowKey == ReadUUID(); }
};

// GetList of a persistence class: clears the list, orders listSql by
// orderColumns, adds sqlfilter as a bracketed condition when not empty, opens
// it on a connection of its own (or adc when given) and creates one TData per
// row (TData needs the constructor TData(const QString &uuid, TKLObjectList
// *parent)), filled with RttiReadListFieldsFromDataset and added to the list
// under its key. Returns the number of entries; 0 without list.
template <typename TData>
int KLFillObjectList(TKLObjectList *list, const QString &listSql, const QString &orderColumns,
                     const QString &sqlfilter, TKLADConnection *adc = nullptr);

// ---- the shared procedures

// The field's attribute; none when the field has none.
const TKLFieldAttr *GetDBFieldAttribute(const TKLFieldDesc &field);
// True for `_lastread` and `_lastwrite` (case ignored).
bool IsLocalTimestampField(const QString &fieldName);
// The user a change stamp names (`lastchangeby_nr`): the signed-in user, or
// the key of id 1 when nobody is signed in.
QString KLLastChangeUser();
// Name of the first field with the key attribute; empty when none.
QString RttiGetPrimaryKeyName(const TKLFieldTable &table);
QString RttiGetPrimaryKeyValue(const TKLFieldTable &table, const void *record);
void RttiSetPrimaryKeyValue(const QString &value, const TKLFieldTable &table, void *record);
// The field named `lastchange` (case ignored); 0 when none.
TDateTime RttiGetLastChange(const TKLFieldTable &table, const void *record);
// Columns of the in-list, not read-only fields joined with ","; "*" when none.
QString RttiGetListColumns(const TKLFieldTable &table);
// Columns of the not read-only fields joined with ","; "*" when none.
QString RttiGetObjectColumns(const TKLFieldTable &table);
// RttiGetObjectColumns without the columns the table lacks on that
// connection (none: the main connection); the column set is read once per
// connection and table. "*" when nothing is left.
QString RttiGetObjectColumnsOf(const TKLFieldTable &table, const QString &tableName, TKLADConnection *adc = nullptr);
// The column names of a table on the connection (lower case), read once and
// kept by the connection (TKLADQuery::OpenForAppend) until a command that may
// change a table runs on it or it closes. Empty for a name that is no plain
// identifier or without connection.
QStringList RttiTableColumns(const QString &tableName, TKLADConnection *adc = nullptr);
// Forgets the column sets the connection (none: the main connection) keeps,
// after a schema change made elsewhere.
void RttiClearColumnCache(TKLADConnection *adc = nullptr);

// 5 without dataset, 1 without row (record untouched), else the current row
// is read (`_lastread` := local now) and 0.
int RttiReadFieldsFromDataset(TKLADQuery *ds, const TKLFieldTable &table, void *record);
// Fills a record from the current row of the dataset by column name (case
// ignored): every field whose column the row has takes the column's value by
// the field's kind; an embedded record is filled from the same row by its own
// field names; node and form references and the lists of texts or records
// keep their values, and so does every field the row has no column for.
// Returns the number of fields set; 0 without dataset or current row.
int KLFillRecordFromRow(TKLADQuery *ds, const TKLFieldTable &table, void *record);
template <typename Rec>
int KLFillRecordFromRow(TKLADQuery *ds, Rec &record)
{
    return KLFillRecordFromRow(ds, Rec::FieldTable(), &record);
}
// 5 without dataset; appends a row when it has none, else edits the current
// one; writes every writable field whose column exists; posts; 0.
int RttiWriteFieldsToDataset(TKLADQuery *ds, const TKLFieldTable &table, const void *record);
// Only the in-list, not read-only fields: 0 when one such column was found, else 5.
int RttiReadListFieldsFromDataset(TKLADQuery *ds, const TKLFieldTable &table, void *record);

// RttiReadListFieldsFromDataset for many rows of one dataset: the in-list
// fields are matched to the dataset's columns once, then each row is read by
// column position.
class TKLListFieldReader {
public:
    TKLListFieldReader(TKLADQuery *ds, const TKLFieldTable &table);
    // The current row into the record: 0 when one such column was found, else 5.
    int Read(TKLADQuery *ds, void *record) const;

private:
    std::vector<std::pair<const TKLFieldDesc *, int>> m_columns;   // field, column position
};
// Opens the SQL (values bound to its ":name" parameters) on adc or a
// connection of its own; 1 without row, else the first row is read and 0.
int RttiReadFieldsFromDatabase(const QString &sql, const TKLFieldTable &table, void *record,
                               TKLADConnection *adc = nullptr, const TKLBoundValues &values = {});
// Opens the SQL the same way, appends a row when none, else edits the first;
// writes and posts (a failed post raises); 0.
int RttiWriteFieldsToDatabase(const QString &sql, const TKLFieldTable &table, const void *record,
                              TKLADConnection *adc = nullptr, const TKLBoundValues &values = {});
// Inserts the record as a new row of the table on adc (none: a connection
// of its own) without looking for the row first: every writable field whose
// column the table has, the values converted exactly as
// RttiWriteFieldsToDatabase converts them for a row it appends (the same
// dataset code on the same columns, see TKLADQuery::OpenForAppend). A failed
// insert raises (among others for a key that has a row already); else 0.
int RttiInsertFieldsToDatabase(const QString &tableName, const TKLFieldTable &table, const void *record,
                               TKLADConnection *adc = nullptr);
// Cancels every live row of the key: "storniert" := local now, "LastChange" :=
// UTC now. False, with no statement, when the key is not GUID text (or a name
// is no plain identifier); else true when at least one row was cancelled.
bool SoftDeleteByKey(const QString &key, const QString &tableName, const QString &keyColumn,
                     TKLADConnection *adc = nullptr);

// The condition "<column> = :kl_objkey" and its bound value, for a key that
// has passed the GUID test.
QString KLObjectKeyCondition(const QString &keyColumn);
TKLBoundValues KLObjectKeyValues(const QString &key);

// ---- template definitions

namespace detail {
// Opens the SQL with the values on adc, or on a new connection the query owns.
std::unique_ptr<TKLADQuery> KLObjectOpenQuery(const QString &sql, TKLADConnection *adc, const TKLBoundValues &values);
// A query opened for appending to the table (TKLADQuery::OpenForAppend) on
// adc, or on a new connection the query owns.
std::unique_ptr<TKLADQuery> KLObjectAppendQuery(const QString &tableName, TKLADConnection *adc);
// Adds the object to the list under its key and sets its parent list.
void KLObjectAddToList(TKLObjectList *list, std::unique_ptr<TKLObject> object);
} // namespace detail

template <typename TData>
int KLFillObjectList(TKLObjectList *list, const QString &listSql, const QString &orderColumns,
                     const QString &sqlfilter, TKLADConnection *adc)
{
    if (!list)
        return 0;
    list->Clear();
    QString sql = KLDBSetOrderBy(listSql, orderColumns);
    if (!sqlfilter.trimmed().isEmpty())
        sql = KLDBAddWhereCondition(sql, sqlfilter);
    std::unique_ptr<TKLADQuery> q = detail::KLObjectOpenQuery(sql, adc, {});
    std::unique_ptr<TKLListFieldReader> reader;
    for (q->First(); !q->Eof(); q->Next()) {
        auto obj = std::make_unique<TData>(QString(), nullptr);
        if (!reader)
            reader = std::make_unique<TKLListFieldReader>(q.get(), *obj->DataTypeInfo());
        reader->Read(q.get(), obj->DataFields());
        detail::KLObjectAddToList(list, std::move(obj));
    }
    return list->Count();
}

} // namespace kl
