/*
 * Moves plain record structs between memory and database rows, JSON and HTTP parameters by walking
 * their field tables. TKLObject passes its table and record to the Rtti functions; for the
 * database these open a query, match fields to columns by name and convert the values in readField
 * or writeField. A write by key edits the row found or appends one, while a key marked as new in
 * FNewRowKey goes straight to an insert. TKLObjectList owns its objects, and an object's parent
 * pointer has to be kept in step with the list.
 */
#include "klobject.h"

#include "datefunc.h"
#include "dbfactory.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klrecordcodec.h"
#include "scrambler.h"
#include "sqldialect.h"
#include "textformat.h"

#include <QMetaType>
#include <QRegularExpression>

#include <algorithm>

namespace kl {

namespace {

const QString kLastReadName = QStringLiteral("_lastread");
const QString kLastWriteName = QStringLiteral("_lastwrite");
const QString kKeyParam = QStringLiteral("kl_objkey");

// The message carries the kind's ordinal, not its name. readField and writeField end here for a
// kind they have no case for, rather than skip a column silently.
[[noreturn]] void throwUnsupported(TKLFieldKind kind)
{
    throw Exception(QStringLiteral("RttiSetValue: Type not supported: %1").arg(int(kind)));
}

// Tells writeDateTime whether the column holds plain day counts. Boolean, text and date types
// answer false and so take the date path, where zero turns into NULL.
bool isNumericColumnType(int type)
{
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Table and column names can't be bound as parameters, so they are tested here before use. note_nr
// passes; an empty name, a leading digit, a dot as in a.b or a quote fails.
bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// A date-time value into a column: zero clears a date column to NULL; a
// numeric column takes the day-based float.
void writeDateTime(TKLField *f, double days, bool numericColumn)
{
    // Tested before the zero check, so an unset date is stored here as 0.0 and not as NULL.
    if (numericColumn) {
        f->SetAsFloat(days);
        return;
    }
    if (days == 0.0)
        f->Clear();
    else
        f->SetAsDateTime(TDateTime(days));
}

// One dataset column into one record field, by the field's kind.
void readField(TKLField *f, const TKLFieldDesc &d, void *record)
{
    switch (d.kind) {
    case TKLFieldKind::Integer:
        d.set(record, QVariant(f->AsInteger()));
        break;
    case TKLFieldKind::Int64:
        d.set(record, QVariant(f->AsLargeInt()));
        break;
    case TKLFieldKind::String:
        d.set(record, QVariant(f->AsString()));
        break;
    case TKLFieldKind::Boolean:
        d.set(record, QVariant(f->AsBoolean()));
        break;
    case TKLFieldKind::Enum:
        // An enum may sit in a boolean column; false then reads as ordinal 0 and true as ordinal
        // 1.
        d.set(record, QVariant(f->DataType() == QMetaType::Bool ? int(f->AsBoolean()) : f->AsInteger()));
        break;
    case TKLFieldKind::DateTime:
        d.set(record, QVariant(KLDBFieldAsDateTime(f).days()));
        break;
    case TKLFieldKind::Float:
        // A double may be backed by a date column; it then receives the same day count a DateTime
        // field would.
        d.set(record, QVariant(f->IsDateTimeField() ? KLDBFieldAsDateTime(f).days() : f->AsFloat()));
        break;
    case TKLFieldKind::Currency:
        // The carrier is the amount times 10,000, so 12.50 arrives as 125000.
        d.set(record, QVariant(qint64(f->AsCurrency())));
        break;
    case TKLFieldKind::Unsigned:
        // Fetched as 64 bits first, because values above 2147483647 don't fit a signed int:
        // 3000000000 keeps its value.
        d.set(record, QVariant(uint(quint32(f->AsLargeInt()))));
        break;
    case TKLFieldKind::Byte:
        // Only the low eight bits are kept: 255 stays 255, while 256 becomes 0.
        d.set(record, QVariant(int(quint8(f->AsInteger()))));
        break;
    case TKLFieldKind::Single:
        d.set(record, QVariant(f->AsFloat()));
        break;
    case TKLFieldKind::Set:
        d.set(record, QVariant(qulonglong(f->AsLargeInt())));
        break;
    case TKLFieldKind::Blob: {
        // This call comes before the value is fetched, since the bytes are needed raw for the
        // Code64 text. NULL becomes an empty text, the counterpart of writeField clearing the
        // column for one.
        KLDBSetBlobBinary(f);
        const QVariant v = f->Value();
        d.set(record, QVariant(v.isNull() ? QString() : BytesToCode64(v.toByteArray())));
        break;
    }
    default:
        throwUnsupported(d.kind);
    }
}

// One record field into one dataset column, by the field's kind.
void writeField(TKLField *f, const TKLFieldDesc &d, const void *record)
{
    const QVariant v = d.get(record);
    switch (d.kind) {
    case TKLFieldKind::Integer:
        f->SetAsInteger(v.toInt());
        break;
    case TKLFieldKind::Int64:
        f->SetValue(QVariant(v.toLongLong()));
        break;
    case TKLFieldKind::String:
        KLDBSetFieldString(f, v.toString());
        break;
    case TKLFieldKind::Boolean:
        if (f->DataType() == QMetaType::Bool)
            f->SetValue(QVariant(v.toBool()));
        else
            f->SetAsInteger(v.toBool() ? 1 : 0);
        break;
    case TKLFieldKind::Enum:
        // In a boolean column each nonzero ordinal is stored as true, so ordinal 2 reads back as
        // 1.
        if (f->DataType() == QMetaType::Bool)
            f->SetValue(QVariant(v.toInt() != 0));
        else
            f->SetAsInteger(v.toInt());
        break;
    case TKLFieldKind::DateTime:
        writeDateTime(f, v.toDouble(), isNumericColumnType(f->DataType()));
        break;
    case TKLFieldKind::Float:
        if (f->IsDateTimeField())
            writeDateTime(f, v.toDouble(), false);
        else
            f->SetAsFloat(v.toDouble());
        break;
    case TKLFieldKind::Currency:
        // In a date column the amount counts as days: a carrier of 15000 stands for 1.5 and is
        // written as 1.5 days, and 0 clears the column.
        if (f->IsDateTimeField())
            writeDateTime(f, CurrencyToDouble(v.toLongLong()), false);
        else
            f->SetAsCurrency(v.toLongLong());
        break;
    case TKLFieldKind::Unsigned:
        // Widened to a signed 64-bit value so that numbers above 2147483647 stay positive.
        f->SetValue(QVariant(qint64(v.toUInt())));
        break;
    case TKLFieldKind::Byte:
        f->SetAsInteger(v.toInt());
        break;
    case TKLFieldKind::Single:
        f->SetAsFloat(v.toDouble());
        break;
    case TKLFieldKind::Set:
        // The bits travel as a signed number, so a set that uses the top bit is stored negative;
        // the cast to unsigned in readField brings the same bits back.
        f->SetValue(QVariant(qint64(v.toULongLong())));
        break;
    case TKLFieldKind::Blob: {
        const QString text = v.toString();
        KLDBSetBlobBinary(f);
        if (text.isEmpty())
            f->Clear();
        else
            f->SetValue(QVariant(Code64ToBytes(text)));
        break;
    }
    default:
        throwUnsupported(d.kind);
    }
}

// Compares the field's own name, not its column, and ignores case. The result points into the
// table and must not outlive it.
const TKLFieldDesc *findFieldByName(const TKLFieldTable &table, const QString &name)
{
    for (const TKLFieldDesc &d : table) {
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

// The first field flagged as key wins and later flags are ignored; a table without a key gives
// nullptr.
const TKLFieldDesc *keyField(const TKLFieldTable &table)
{
    for (const TKLFieldDesc &d : table) {
        if (d.attr.present && d.attr.primaryKey)
            return &d;
    }
    return nullptr;
}

} // namespace

// ---- TKLObjectList

TKLObjectList::~TKLObjectList()
{
    Clear();
}

// On success the list owns the object and will delete it. A duplicate key throws before anything
// is stored, so the caller still owns the object then. The parent pointer isn't set here;
// AttachKey and KLObjectAddToList do that once this call has returned.
void TKLObjectList::Add(const QString &key, TKLObject *object)
{
    if (m_index.contains(key))
        throw Exception(QStringLiteral("Duplikate nicht zulässig"));
    m_items.emplace_back(key, object);
    m_index.insert(key, int(m_items.size()) - 1);
}

TKLObject *TKLObjectList::Find(const QString &key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? nullptr : m_items[size_t(*it)].second;
}

// Hands the object over to the caller. Erasing shifts the later items, so the index is rebuilt:
// with A, B and C listed, taking out A moves C from position 2 to 1. The iterator is dead after
// reindex, which clears the map, so the object is fetched before. The parent pointer is cleared
// only if it names this list.
std::unique_ptr<TKLObject> TKLObjectList::Extract(const QString &key)
{
    const auto it = m_index.constFind(key);
    if (it == m_index.cend())
        return nullptr;
    TKLObject *object = m_items[size_t(*it)].second;
    m_items.erase(m_items.begin() + *it);
    reindex();
    if (object && object->ParentList() == this)
        object->SetParentList(nullptr);
    return std::unique_ptr<TKLObject>(object);
}

// The returned owner is dropped at once, which deletes the object; an unknown key does nothing.
void TKLObjectList::Remove(const QString &key)
{
    Extract(key);
}

void TKLObjectList::Clear()
{
    std::vector<std::pair<QString, TKLObject *>> items;
    // The items are moved out before the first delete, so a destructor that looks at the list
    // finds it empty. Clearing the parent pointer spares the object's destructor its own search.
    items.swap(m_items);
    m_index.clear();
    for (auto &item : items) {
        if (item.second && item.second->ParentList() == this)
            item.second->SetParentList(nullptr);
        delete item.second;
    }
}

QStringList TKLObjectList::Keys() const
{
    QStringList keys;
    for (const auto &item : m_items)
        keys << item.first;
    return keys;
}

void TKLObjectList::reindex()
{
    m_index.clear();
    for (int i = 0; i < int(m_items.size()); ++i)
        m_index.insert(m_items[size_t(i)].first, i);
}

// ---- TKLObject

TKLObject::TKLObject() = default;

TKLObject::TKLObject(TKLADConnection *connection) : adc(connection) {}

TKLObject::~TKLObject()
{
    // An object freed by its owner while still listed must not stay behind in the list.
    if (FParentList) {
        TKLObjectList *list = FParentList;
        // Cleared before the search, so Extract finds no parent to reset on an object that is
        // already being destroyed.
        FParentList = nullptr;
        for (int i = 0; i < list->Count(); ++i) {
            if (list->At(i) == this) {
                // The search goes by pointer because the record's key may have changed since it
                // was listed. Without release() the returned owner would delete this object a
                // second time.
                list->Extract(list->KeyAt(i)).release();
                break;
            }
        }
    }
}

// An object without a field table has an empty key, and WriteUUID does nothing for it.
QString TKLObject::ReadUUID() const
{
    return FDataTypeInfo ? RttiGetPrimaryKeyValue(*FDataTypeInfo, FDataFields) : QString();
}

QString TKLObject::ReadPrimaryKey() const
{
    return FDataTypeInfo ? RttiGetPrimaryKeyName(*FDataTypeInfo) : QString();
}

void TKLObject::WriteUUID(const QString &value)
{
    if (FDataTypeInfo)
        RttiSetPrimaryKeyValue(value, *FDataTypeInfo, FDataFields);
}

// The base has no table to name, so a type whose new rows are inserted directly has to supply one.
QString TKLObject::ReadDBTablename() const
{
    throw Exception(QStringLiteral("Abstract Error"));
}

// Ownership passes to the caller, so ignoring the result deletes this very object. It finds itself
// by pointer, which works even if its key has changed since it was listed. If the list doesn't
// hold it, the stale parent pointer is just cleared.
std::unique_ptr<TKLObject> TKLObject::Remove()
{
    if (!FParentList)
        return nullptr;
    TKLObjectList *list = FParentList;
    for (int i = 0; i < list->Count(); ++i) {
        if (list->At(i) == this)
            return list->Extract(list->KeyAt(i));
    }
    FParentList = nullptr;
    return nullptr;
}

void TKLObject::Clear()
{
    ResetRecord();
    UnmodifiedData.clear();
}

QString TKLObject::ToJSONString() const
{
    return FDataTypeInfo ? RttiFieldsToJSON(*FDataTypeInfo, FDataFields) : QStringLiteral("{}");
}

int TKLObject::FromJSONString(const QString &sJSON)
{
    if (!FDataTypeInfo)
        return KLObjResultNothingDone;
    return RttiFieldsFromJSON(sJSON, *FDataTypeInfo, FDataFields);
}

// A change is any difference between the current JSON and the kept text, so UnmodifiedData has to
// come from ToJSONString as well, or formatting alone would count.
bool TKLObject::HasChanged() const
{
    return ToJSONString() != UnmodifiedData;
}

// Writes nothing and returns no key: the base does no database work here, nor in the other
// defaults that return just false or 0.
QString TKLObject::AddToDB()
{
    return QString();
}

bool TKLObject::DeleteFromDBDirect(const QString &)
{
    return false;
}

int TKLObject::ReadFromDB(const QString &)
{
    return 0;
}

int TKLObject::WriteToDB(bool)
{
    return 0;
}

int TKLObject::ReadFromDataset(TKLADQuery *ds, TDateTime lastchange, bool CheckLastChange)
{
    if (!FDataTypeInfo)
        return KLObjResultNothingDone;
    // With the check on, a row is read only if its lastchange is later than the caller's. For a
    // caller at 45000.5, a row at 45000.5 or before is left alone and one at 45000.6 is read. A
    // row whose time is zero, or a dataset without the column, is read anyway.
    if (CheckLastChange && ds && !ds->IsEmpty()) {
        if (TKLField *f = ds->FindField(QStringLiteral("lastchange"))) {
            const double stored = KLDBFieldAsDateTime(f).days();
            if (stored != 0.0 && !(stored > lastchange.days()))
                return KLObjResultNothingDone;
        }
    }
    return RttiReadFieldsFromDataset(ds, *FDataTypeInfo, FDataFields);
}

int TKLObject::WriteToDataset(TKLADQuery *ds, TDateTime lastchange, bool CheckLastChange)
{
    if (!FDataTypeInfo)
        return KLObjResultNothingDone;
    // The reverse test for writing: the stored row must be older than the caller's time. Equal
    // times stop the write, so 45000.5 over 45000.5 does nothing. An empty dataset or a missing
    // column counts as 0, older than any positive time, and a caller's time of zero turns the
    // check off.
    if (CheckLastChange && ds && lastchange.days() != 0.0) {
        double stored = 0.0;
        if (!ds->IsEmpty()) {
            if (TKLField *f = ds->FindField(QStringLiteral("lastchange")))
                stored = KLDBFieldAsDateTime(f).days();
        }
        if (!(stored < lastchange.days()))
            return KLObjResultNothingDone;
    }
    return RttiWriteFieldsToDataset(ds, *FDataTypeInfo, FDataFields);
}

int TKLObject::GetList(TKLObjectList *, const QString &)
{
    return 0;
}

bool TKLObject::DeleteFromDB(const QString &, TKLADConnection *)
{
    return false;
}

// Shows the first difference, counted from 1: kept abc against current abd gives 3. When one text
// is the start of the other, the position is one past the shorter, so abc against abcd gives 4.
// The excerpt is up to 20 characters of the kept text from that position on.
QString TKLObject::HasChangedOnWhatPos() const
{
    if (!HasChanged())
        return QString();
    const QString current = ToJSONString();
    const int common = int(std::min(UnmodifiedData.size(), current.size()));
    int pos = 0;
    for (int i = 0; i < common; ++i) {
        if (UnmodifiedData.at(i) != current.at(i)) {
            pos = i + 1;
            break;
        }
    }
    if (pos == 0 && UnmodifiedData.size() != current.size())
        pos = common + 1;
    if (pos > 0)
        ShowMessage(QStringLiteral("Unterschied bei %1. ... %2 ...").arg(pos).arg(UnmodifiedData.mid(pos - 1, 20)));
    return QString();
}

bool TKLObject::ToHTTPParameters(const TKLFieldTable &ATypeInfo, const void *fields, QStringList &slHTTPParams)
{
    RttiFieldsToHTTPParams(ATypeInfo, fields, slHTTPParams);
    return true;
}

bool TKLObject::ToHTTPParameters(QStringList &slHTTPParams) const
{
    // Having no table means having no parameters, which counts as success here, whereas
    // FromHTTPParameters answers false in that case.
    if (!FDataTypeInfo)
        return true;
    return ToHTTPParameters(*FDataTypeInfo, FDataFields, slHTTPParams);
}

QStringList TKLObject::ToHTTPParameters() const
{
    QStringList params;
    ToHTTPParameters(params);
    return params;
}

bool TKLObject::FromHTTPParameters(const TKLFieldTable &ATypeInfo, void *fields, const QStringList &slHTTPParams)
{
    return RttiFieldsFromHTTPParams(ATypeInfo, fields, slHTTPParams);
}

bool TKLObject::FromHTTPParameters(const QStringList &slHTTPParams)
{
    if (!FDataTypeInfo)
        return false;
    return FromHTTPParameters(*FDataTypeInfo, FDataFields, slHTTPParams);
}

QString TKLObject::UUIDCompressed() const
{
    return StripGuidBraces(ReadUUID(), true);
}

TDateTime TKLObject::ReadLastChange() const
{
    return FDataTypeInfo ? RttiGetLastChange(*FDataTypeInfo, FDataFields) : TDateTime(0);
}

// The key is read back from the record for the list, so both hold it in the same form. Add throws
// on a duplicate before FParentList is set, so a new object that was refused has no list to search
// in its destructor.
void TKLObject::AttachKey(const QString &uuid, TKLObjectList *parent)
{
    WriteUUID(uuid);
    if (parent) {
        parent->Add(ReadUUID(), this);
        FParentList = parent;
    }
}

void TKLObject::InitFromJSON(const QString &sJSON)
{
    FromJSONString(sJSON);
    // The record's own JSON is kept, not the input, so spacing or member order in the input
    // doesn't show up as a change.
    UnmodifiedData = ToJSONString();
}

void TKLObject::KeepUnmodified()
{
    if (FKeepUnmodified)
        FKeepUnmodified();
}

void TKLObject::ResetRecord()
{
    // The new-row mark goes along with the contents, as the key it spoke for is gone too.
    FNewRowKey.clear();
    if (FResetRecord)
        FResetRecord();
}

// The record is reset before the key is even tested, so an invalid key or a missing row doesn't
// leave the values of an earlier read behind. The key reaches the statement as a bound value, and
// the unmodified copy is renewed only after a successful read.
int TKLObject::ReadRecordFromDB(const QString &AUuid, const QString &objectSql)
{
    ResetRecord();
    if (!FDataTypeInfo || !KLIsGuidKeyText(AUuid))
        return KLObjResultInvalidKey;
    const TKLFieldDesc *key = keyField(*FDataTypeInfo);
    if (!key)
        return KLObjResultInvalidKey;
    const QString sql = KLDBAddWhereCondition(objectSql, KLObjectKeyCondition(key->columnName()));
    const int result = RttiReadFieldsFromDatabase(sql, *FDataTypeInfo, FDataFields, adc, KLObjectKeyValues(AUuid));
    if (result == KLObjResultOk)
        KeepUnmodified();
    return result;
}

// Has to run before the record is written. It stamps when asked to, or when lastchange is still
// zero; otherwise the time already there stays. The user is set only together with the time, so
// the two always come from the same stamp.
void TKLObject::StampLastChange(bool UpdateLastChange)
{
    if (!FDataTypeInfo)
        return;
    const TKLFieldDesc *lc = findFieldByName(*FDataTypeInfo, QStringLiteral("lastchange"));
    if (!lc || !(UpdateLastChange || lc->get(FDataFields).toDouble() == 0.0))
        return;
    lc->set(FDataFields, QVariant(NowUtc().days()));
    if (const TKLFieldDesc *by = findFieldByName(*FDataTypeInfo, QStringLiteral("lastchangeby_nr")))
        by->set(FDataFields, QVariant(KLLastChangeUser()));
}

// When the current user's number isn't a set GUID, the change is booked to the GUID made from id
// 1.
QString KLLastChangeUser()
{
    const QString user = KLCurrentUserNr();
    return IsGUIDSet(user) ? user : IdToGuidString(1);
}

// A key marked by NewKey has no row yet, so the search is skipped and the record inserted at once.
// Any other key is searched for, and RttiWriteFieldsToDataset then edits the row found or appends
// one.
int TKLObject::WriteRecordRow(const QString &objectSql, const QString &tableName)
{
    const QString uuid = ReadUUID();
    if (!FDataTypeInfo || !KLIsGuidKeyText(uuid))
        return KLObjResultInvalidKey;
    if (keyOfNoRow()) {
        // Once written, the key has its row; should the insert fail, it is
        // looked for like any other key next time.
        FNewRowKey.clear();
        return RttiInsertFieldsToDatabase(tableName, *FDataTypeInfo, FDataFields, adc);
    }
    const TKLFieldDesc *key = keyField(*FDataTypeInfo);
    const QString sql = KLDBAddWhereCondition(objectSql, KLObjectKeyCondition(key->columnName()));
    return RttiWriteFieldsToDatabase(sql, *FDataTypeInfo, FDataFields, adc, KLObjectKeyValues(uuid));
}

int TKLObject::WriteRecordToDB(const QString &objectSql)
{
    // The table is asked for only where the row is inserted directly.
    const int result = WriteRecordRow(objectSql, keyOfNoRow() ? ReadDBTablename() : QString());
    // Only a written record becomes the new unmodified state; after a failure the previous one
    // stands.
    if (result == KLObjResultOk)
        KeepUnmodified();
    return result;
}

// Marks the key as one without a row, which lets the next write insert without a search. The mark
// is read back from the record, so it has the form the record holds.
void TKLObject::NewKey()
{
    WriteUUID(NewGuidString());
    FNewRowKey = ReadUUID();
}

// The new key isn't marked here, so the next write still looks for a row before it appends;
// EnsureNewRowKey saves that search. Both keep a key that is already set.
void TKLObject::EnsureKey()
{
    if (!IsGUIDSet(ReadUUID()))
        WriteUUID(NewGuidString());
}

void TKLObject::EnsureNewRowKey()
{
    if (!IsGUIDSet(ReadUUID()))
        NewKey();
}

// ---- procedures

namespace detail {

namespace {

// A query on adc, or on a connection of our own for this call that the query
// owns and closes with itself; `open` opens it, and a failure shows the
// "Datenbankfehler" box and raises.
template <typename Open>
std::unique_ptr<TKLADQuery> objectQuery(TKLADConnection *adc, Open open)
{
    auto query = std::make_unique<TKLADQuery>(adc);
    if (!adc)
        query->SetOwnedConnection(KLDBCreateConnection(true));
    query->MacroExpand = false;
    try {
        open(*query);
    } catch (const std::exception &e) {
        // The query goes first and takes a connection of its own with it, so neither stays open
        // while the error box is up. The bare throw then passes on the original exception.
        query.reset();
        KLDBShowDatabaseError(e);
        throw;
    }
    return query;
}

} // namespace

std::unique_ptr<TKLADQuery> KLObjectOpenQuery(const QString &sql, TKLADConnection *adc, const TKLBoundValues &values)
{
    return objectQuery(adc, [&](TKLADQuery &query) {
        // The values are set on the query before the statement is opened, so the SQL text itself
        // carries only parameter names.
        for (const auto &v : values)
            query.SetParam(v.first, v.second);
        KLDBOpenQuery(&query, sql, 0, 0);
    });
}

std::unique_ptr<TKLADQuery> KLObjectAppendQuery(const QString &tableName, TKLADConnection *adc)
{
    return objectQuery(adc, [&](TKLADQuery &query) { query.OpenForAppend(tableName); });
}

// The order matters if Add throws on a duplicate key: until release() the unique_ptr still owns
// the object and deletes it, and the parent pointer hasn't been set yet.
void KLObjectAddToList(TKLObjectList *list, std::unique_ptr<TKLObject> object)
{
    const QString key = object->ReadUUID();
    list->Add(key, object.get());
    object->SetParentList(list);
    object.release();
}

} // namespace detail

// The result points into the given descriptor and must not outlive it.
const TKLFieldAttr *GetDBFieldAttribute(const TKLFieldDesc &field)
{
    return field.attr.present ? &field.attr : nullptr;
}

// These two fields live only in the record. The column lists and the plain dataset reads and
// writes leave them out, so a table needs no such columns.
bool IsLocalTimestampField(const QString &fieldName)
{
    return fieldName.compare(kLastReadName, Qt::CaseInsensitive) == 0
           || fieldName.compare(kLastWriteName, Qt::CaseInsensitive) == 0;
}

// Gives the field's name. Where a Column attribute renames it, SQL needs columnName() instead, as
// in ReadRecordFromDB.
QString RttiGetPrimaryKeyName(const TKLFieldTable &table)
{
    const TKLFieldDesc *key = keyField(table);
    return key ? key->name : QString();
}

QString RttiGetPrimaryKeyValue(const TKLFieldTable &table, const void *record)
{
    const TKLFieldDesc *key = keyField(table);
    return key && record ? key->get(record).toString() : QString();
}

void RttiSetPrimaryKeyValue(const QString &value, const TKLFieldTable &table, void *record)
{
    const TKLFieldDesc *key = keyField(table);
    if (key && record)
        key->set(record, QVariant(value));
}

TDateTime RttiGetLastChange(const TKLFieldTable &table, const void *record)
{
    const TKLFieldDesc *lc = findFieldByName(table, QStringLiteral("lastchange"));
    return lc && record ? TDateTime(lc->get(record).toDouble()) : TDateTime(0);
}

// Only fields marked InList are taken. A table with break_nr and user_nr marked gives
// break_nr,user_nr; with none marked the result is *, so a select built from it stays valid.
QString RttiGetListColumns(const TKLFieldTable &table)
{
    QStringList cols;
    for (const TKLFieldDesc &d : table) {
        if (!IsLocalTimestampField(d.name) && d.attr.present && d.attr.inList && !d.attr.readOnly)
            cols << d.columnName();
    }
    return cols.isEmpty() ? QStringLiteral("*") : cols.join(QLatin1Char(','));
}

// Takes each writable field, listed or not, under its column name: a field datecreated with the
// column date_created appears as date_created.
QString RttiGetObjectColumns(const TKLFieldTable &table)
{
    QStringList cols;
    for (const TKLFieldDesc &d : table) {
        if (!IsLocalTimestampField(d.name) && !(d.attr.present && d.attr.readOnly))
            cols << d.columnName();
    }
    return cols.isEmpty() ? QStringLiteral("*") : cols.join(QLatin1Char(','));
}

// The names come from a query opened for append and are turned to lower case, so callers must
// compare in lower case. No connection, or a name that isn't a plain identifier, gives an empty
// list, and RttiGetObjectColumnsOf then falls back to *.
QStringList RttiTableColumns(const QString &tableName, TKLADConnection *adc)
{
    TKLADConnection *conn = KLDBConnectionOrMain(adc);
    if (!conn || !isPlainIdentifier(tableName))
        return {};
    const std::unique_ptr<TKLADQuery> q = detail::KLObjectAppendQuery(tableName, conn);
    QStringList columns;
    for (const QString &name : q->FieldNames())
        columns << name.toLower();
    return columns;
}

void RttiClearColumnCache(TKLADConnection *adc)
{
    if (TKLADConnection *conn = KLDBConnectionOrMain(adc))
        conn->ForgetTableColumns();
}

QString RttiGetObjectColumnsOf(const TKLFieldTable &table, const QString &tableName, TKLADConnection *adc)
{
    const QStringList present = RttiTableColumns(tableName, adc);
    // The server may keep a long column name under a shorter one.
    const TKLADConnection *conn = KLDBConnectionOrMain(adc);
    const TKLSqlDialect &dialect = KLDBSqlDialect(conn ? conn->GetDatabasetype() : kldbtUnknown);
    QStringList cols;
    for (const TKLFieldDesc &d : table) {
        if (IsLocalTimestampField(d.name) || (d.attr.present && d.attr.readOnly))
            continue;
        // The table is checked under the name the dialect gives the column, but the list keeps the
        // field's own column name.
        if (present.contains(dialect.columnName(d.columnName()).toLower()))
            cols << d.columnName();
    }
    return cols.isEmpty() ? QStringLiteral("*") : cols.join(QLatin1Char(','));
}

int RttiReadFieldsFromDataset(TKLADQuery *ds, const TKLFieldTable &table, void *record)
{
    if (!ds)
        return KLObjResultNothingDone;
    if (!ds->Active() || ds->IsEmpty())
        return KLObjResultNoRow;
    for (const TKLFieldDesc &d : table) {
        // _lastread gets the time of this read and _lastwrite is left as it was; neither is looked
        // up as a column.
        if (IsLocalTimestampField(d.name)) {
            if (d.name.compare(kLastReadName, Qt::CaseInsensitive) == 0)
                d.set(record, QVariant(Now().days()));
            continue;
        }
        // A column missing from the result leaves its field unchanged, so a reused record should
        // be reset beforehand. Read-only fields are filled here too, although they aren't written
        // back.
        if (TKLField *f = ds->FindField(d.columnName()))
            readField(f, d, record);
    }
    return KLObjResultOk;
}

namespace {

// Counts filled fields across all levels. A nested record reads from the same row by plain column
// names, so a name used on both levels takes the same column and counts twice. Arrays, nodes and
// forms have no single column and are passed over.
int fillRecordFromRow(TKLADQuery *ds, const TKLFieldTable &table, void *record)
{
    int filled = 0;
    for (const TKLFieldDesc &d : table) {
        switch (d.kind) {
        case TKLFieldKind::Record:
            filled += fillRecordFromRow(ds, d.elementTable(), d.element(record, 0));
            break;
        case TKLFieldKind::RecordArray:
        case TKLFieldKind::TextArray:
        case TKLFieldKind::Node:
        case TKLFieldKind::Form:
            break;
        default:
            if (TKLField *f = ds->FindField(d.columnName())) {
                readField(f, d, record);
                ++filled;
            }
        }
    }
    return filled;
}

} // namespace

// Reads the row the cursor stands on and doesn't move it, so a loop has to call Next itself. A
// result of 0 means no row or no matching column.
int KLFillRecordFromRow(TKLADQuery *ds, const TKLFieldTable &table, void *record)
{
    if (!ds || !record || !ds->Active() || ds->IsEmpty() || ds->Eof())
        return 0;
    return fillRecordFromRow(ds, table, record);
}

int RttiWriteFieldsToDataset(TKLADQuery *ds, const TKLFieldTable &table, const void *record)
{
    if (!ds)
        return KLObjResultNothingDone;
    // A dataset already in edit or insert mode is used as it is. Otherwise an empty one gets a new
    // row and a filled one has its current row changed, so the query must select just the row that
    // is meant.
    if (ds->State() != TKLDataSetState::dsEdit && ds->State() != TKLDataSetState::dsInsert) {
        if (ds->IsEmpty())
            ds->Append();
        else
            ds->Edit();
    }
    for (const TKLFieldDesc &d : table) {
        if (IsLocalTimestampField(d.name) || (d.attr.present && d.attr.readOnly))
            continue;
        if (TKLField *f = ds->FindField(d.columnName()))
            writeField(f, d, record);
    }
    // A single Post covers all fields; if a conversion throws before it, this call posts nothing.
    ds->Post();
    return KLObjResultOk;
}

int RttiReadListFieldsFromDataset(TKLADQuery *ds, const TKLFieldTable &table, void *record)
{
    if (!ds)
        return KLObjResultNothingDone;
    if (!ds->Active() || ds->IsEmpty())
        return KLObjResultNoRow;
    // The columns are resolved anew on each call; for many rows, one TKLListFieldReader saves that
    // work.
    return TKLListFieldReader(ds, table).Read(ds, record);
}

// Looks up each list column once and keeps its index, so Read needs no search by name per row. It
// stores pointers into the table, which therefore has to outlive the reader.
TKLListFieldReader::TKLListFieldReader(TKLADQuery *ds, const TKLFieldTable &table)
{
    if (!ds)
        return;
    for (const TKLFieldDesc &d : table) {
        if (IsLocalTimestampField(d.name) || !d.attr.present || !d.attr.inList || d.attr.readOnly)
            continue;
        if (TKLField *f = ds->FindField(d.columnName()))
            m_columns.emplace_back(&d, f->Index());
    }
}

// The dataset must have the column order of the one given to the constructor, since only indexes
// were kept. If no list column was found, the record stays untouched and the result is
// KLObjResultNothingDone.
int TKLListFieldReader::Read(TKLADQuery *ds, void *record) const
{
    for (const auto &[field, column] : m_columns)
        readField(&ds->Fields(column), *field, record);
    return m_columns.empty() ? KLObjResultNothingDone : KLObjResultOk;
}

int RttiReadFieldsFromDatabase(const QString &sql, const TKLFieldTable &table, void *record, TKLADConnection *adc,
                               const TKLBoundValues &values)
{
    std::unique_ptr<TKLADQuery> q = detail::KLObjectOpenQuery(sql, adc, values);
    if (!q || !q->Active() || q->IsEmpty())
        return KLObjResultNoRow;
    q->First();
    return RttiReadFieldsFromDataset(q.get(), table, record);
}

// An empty result isn't an error here: it leads to an append, so the condition decides between
// insert and update. An inactive query raises instead of returning a code.
int RttiWriteFieldsToDatabase(const QString &sql, const TKLFieldTable &table, const void *record,
                              TKLADConnection *adc, const TKLBoundValues &values)
{
    std::unique_ptr<TKLADQuery> q = detail::KLObjectOpenQuery(sql, adc, values);
    if (!q->Active())
        throw Exception(QStringLiteral("Keine Datenbankverbindung"));
    q->First();
    return RttiWriteFieldsToDataset(q.get(), table, record);
}

int RttiInsertFieldsToDatabase(const QString &tableName, const TKLFieldTable &table, const void *record,
                               TKLADConnection *adc)
{
    std::unique_ptr<TKLADQuery> q = detail::KLObjectAppendQuery(tableName, adc);
    return RttiWriteFieldsToDataset(q.get(), table, record);
}

bool SoftDeleteByKey(const QString &key, const QString &tableName, const QString &keyColumn, TKLADConnection *adc)
{
    // Keys reach the statement only after the GUID test, and only as a bound value.
    if (!KLIsGuidKeyText(key) || !isPlainIdentifier(tableName) || !isPlainIdentifier(keyColumn))
        return false;
    // Rows already marked are filtered out, so a second call for the same key finds none, returns
    // false and leaves the first storniert time as it was.
    const QString sql = QStringLiteral("select * from %1 where %2 and storniert is null")
                            .arg(tableName, KLObjectKeyCondition(keyColumn));
    std::unique_ptr<TKLADQuery> q = detail::KLObjectOpenQuery(sql, adc, KLObjectKeyValues(key));
    if (!q->Active() || q->IsEmpty())
        return false;
    for (q->First(); !q->Eof(); q->Next()) {
        q->Edit();
        // storniert takes Now(), while LastChange takes NowUtc() as in StampLastChange, so the two
        // columns aren't directly comparable. LastChange is set only if the table has it.
        q->FieldByName(QStringLiteral("storniert")).SetAsDateTime(Now());
        if (TKLField *lc = q->FindField(QStringLiteral("LastChange")))
            lc->SetAsDateTime(NowUtc());
        q->Post();
    }
    return true;
}

// For note_nr this gives note_nr = :kl_objkey. The query also needs the values from
// KLObjectKeyValues, which uses the same parameter name.
QString KLObjectKeyCondition(const QString &keyColumn)
{
    return keyColumn + QStringLiteral(" = :") + kKeyParam;
}

TKLBoundValues KLObjectKeyValues(const QString &key)
{
    return {{kKeyParam, QVariant(key)}};
}

} // namespace kl
