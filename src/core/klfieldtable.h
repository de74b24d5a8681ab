#pragma once
// The field table of a record type: every field of a plain record struct in
// declaration order with its name, value kind and column attribute, and a
// typed accessor that reads and writes the field of a record instance. The
// generic persistence code (column lists, reading and writing rows, JSON and
// HTTP parameters) walks this table; it knows nothing of any particular record.
//
// A record declares its table with the KL_FIELD_TABLE macro:
//
//   struct TWTBreakData {
//       QString break_nr;
//       QString user_nr;
//       TDateTime lastchange;
//       TDateTime datecreated;
//       bool active = false;
//       KL_FIELD_TABLE(TWTBreakData,
//           KL_FIELD(break_nr, KLAttr().InList().Key()),
//           KL_FIELD(user_nr, KLAttr().InList()),
//           KL_FIELD(lastchange),
//           KL_FIELD(datecreated, KLAttr().Column("date_created")),
//           KL_FIELD(active))
//   };
//
// Value kinds follow the member's C++ type: int -> Integer, a signed 64-bit
// integer -> Int64, QString -> String, bool -> Boolean, an enum -> Enum (its
// ordinal), TDateTime -> DateTime, TKLCurrency -> Currency (amount × 10,000),
// double -> Float. A QString field named "filecontent", "datainfoext", "photo"
// or "thumbnail" is a Blob (the bytes kept as Code64 text).
//
// The tree-node records add: quint32 -> Unsigned, quint8 (a one-byte code) ->
// Byte, float -> Single, a TEnumSet -> Set (its bit mask), std::array of
// QString -> TextArray, a record with a field table -> Record (embedded),
// TKLIndexedArray of such records -> RecordArray, PVirtualNode -> Node and
// QWidget * -> Form (references that are never owned). Records with many fields
// declare their table in the struct (KL_FIELD_TABLE_DECL) and define it once in
// a source file (KL_FIELD_TABLE_DEFINE), so the table is compiled only there.

#include "kl_datetime.h"
#include "treenodetypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <concepts>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <vector>

class QWidget;

namespace kl {

// A currency amount: signed 64-bit, the amount times 10,000.
struct TKLCurrency {
    qint64 value = 0;
    friend bool operator==(TKLCurrency a, TKLCurrency b) { return a.value == b.value; }
};

enum class TKLFieldKind {
    Integer, Int64, String, Boolean, Enum, DateTime, Currency, Float, Blob,
    Unsigned, Byte, Single, Set, TextArray, Record, RecordArray, Node, Form
};

// A fixed array of N elements addressed from the index First on (the days of a
// year from 1). An index outside First..First+N-1 raises std::out_of_range.
template <typename T, int N, int First = 0>
struct TKLIndexedArray {
    static_assert(N > 0, "an indexed array holds at least one element");
    static constexpr int Count = N;
    static constexpr int FirstIndex = First;
    static constexpr int LastIndex = First + N - 1;
    using value_type = T;

    std::array<T, N> items{};

    T &operator[](int index) { return items[slot(index)]; }
    const T &operator[](int index) const { return items[slot(index)]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    static size_t slot(int index)
    {
        if (index < First || index > LastIndex)
            throw std::out_of_range("index outside the array's range");
        return size_t(index - First);
    }
};

struct TKLFieldDesc;
using TKLFieldTable = std::vector<TKLFieldDesc>;

// The column attribute of a field. Without one (present == false) the field
// is not in the list, not the key, writable, and maps to the column of its
// own name.
struct TKLFieldAttr {
    bool present = false;
    QString column;          // empty: the field's own name
    bool inList = false;
    bool primaryKey = false;
    bool readOnly = false;

    TKLFieldAttr &Column(const char *name) { present = true; column = QString::fromLatin1(name); return *this; }
    TKLFieldAttr &InList() { present = true; inList = true; return *this; }
    TKLFieldAttr &Key() { present = true; primaryKey = true; return *this; }
    TKLFieldAttr &ReadOnly() { present = true; readOnly = true; return *this; }
};
inline TKLFieldAttr KLAttr() { TKLFieldAttr a; a.present = true; return a; }

// One field. get/set exchange the value as a QVariant of the kind's carrier
// type: int (Integer, Enum, Byte), qint64 (Int64, Currency), uint (Unsigned),
// qulonglong (Set: the bit mask), QString (String, Blob), bool (Boolean), double
// (DateTime: days; Float, Single), QStringList (TextArray), void * (Node,
// Form). Record and RecordArray fields carry no value of their own: get gives
// an invalid QVariant, set does nothing, and `element` reaches the embedded
// record.
struct TKLFieldDesc {
    QString name;
    TKLFieldKind kind = TKLFieldKind::String;
    TKLFieldAttr attr;
    std::function<QVariant(const void *record)> get;
    std::function<void(void *record, const QVariant &value)> set;
    // The member's C++ type (the enumeration itself for Enum, the set type for Set).
    const std::type_info *type = nullptr;
    // TextArray, RecordArray: the number of elements and the index of the first.
    int count = 0;
    int firstIndex = 0;
    // Record, RecordArray: the field table of the embedded record, and the
    // embedded record of a record at an index (ignored for Record).
    const TKLFieldTable &(*elementTable)() = nullptr;
    std::function<void *(void *record, int index)> element;

    // The column of the field: the attribute's name when it has one, else the field's.
    QString columnName() const { return attr.present && !attr.column.isEmpty() ? attr.column : name; }
};

namespace detail {

inline bool isBlobFieldName(const QString &name)
{
    return name.compare(QLatin1String("filecontent"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("datainfoext"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("photo"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("thumbnail"), Qt::CaseInsensitive) == 0;
}

template <typename T>
concept HasFieldTable = requires { { T::FieldTable() } -> std::same_as<const TKLFieldTable &>; };

template <typename T>
concept IsEnumSet = requires(const T s) {
    typename T::value_type;
    { s.toUInt64() } -> std::same_as<quint64>;
    { T::fromUInt64(quint64(0)) } -> std::same_as<T>;
};

template <typename T>
struct IndexedRecordArray : std::false_type {};
template <typename T, int N, int First>
struct IndexedRecordArray<TKLIndexedArray<T, N, First>> : std::bool_constant<HasFieldTable<T>> {};

template <typename T>
struct TextArrayOf : std::false_type {};
template <size_t N>
struct TextArrayOf<std::array<QString, N>> : std::true_type {};

template <typename T>
QVariant pointerValue(T pointer)
{
    return QVariant::fromValue(static_cast<void *>(pointer));
}

template <typename Rec, typename T>
TKLFieldDesc makeField(const char *name, T Rec::*member, TKLFieldAttr attr = {})
{
    TKLFieldDesc d;
    d.name = QString::fromLatin1(name);
    d.attr = std::move(attr);
    d.type = &typeid(T);
    if constexpr (std::is_same_v<T, QString>) {
        d.kind = isBlobFieldName(d.name) ? TKLFieldKind::Blob : TKLFieldKind::String;
        d.get = [member](const void *r) { return QVariant(static_cast<const Rec *>(r)->*member); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = v.toString(); };
    } else if constexpr (std::is_same_v<T, bool>) {
        d.kind = TKLFieldKind::Boolean;
        d.get = [member](const void *r) { return QVariant(static_cast<const Rec *>(r)->*member); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = v.toBool(); };
    } else if constexpr (std::is_same_v<T, int>) {
        d.kind = TKLFieldKind::Integer;
        d.get = [member](const void *r) { return QVariant(static_cast<const Rec *>(r)->*member); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = v.toInt(); };
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8) {
        d.kind = TKLFieldKind::Int64;
        d.get = [member](const void *r) { return QVariant(qint64(static_cast<const Rec *>(r)->*member)); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = T(v.toLongLong()); };
    } else if constexpr (std::is_same_v<T, quint32>) {
        d.kind = TKLFieldKind::Unsigned;
        d.get = [member](const void *r) { return QVariant(uint(static_cast<const Rec *>(r)->*member)); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = quint32(v.toUInt()); };
    } else if constexpr (std::is_same_v<T, quint8>) {
        d.kind = TKLFieldKind::Byte;
        d.get = [member](const void *r) { return QVariant(int(static_cast<const Rec *>(r)->*member)); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = quint8(v.toInt()); };
    } else if constexpr (std::is_same_v<T, float>) {
        d.kind = TKLFieldKind::Single;
        d.get = [member](const void *r) { return QVariant(double(static_cast<const Rec *>(r)->*member)); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = float(v.toDouble()); };
    } else if constexpr (IsEnumSet<T>) {
        d.kind = TKLFieldKind::Set;
        d.get = [member](const void *r) { return QVariant(qulonglong((static_cast<const Rec *>(r)->*member).toUInt64())); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = T::fromUInt64(v.toULongLong()); };
    } else if constexpr (TextArrayOf<T>::value) {
        d.kind = TKLFieldKind::TextArray;
        d.count = int(std::tuple_size_v<T>);
        d.get = [member](const void *r) {
            const T &texts = static_cast<const Rec *>(r)->*member;
            return QVariant(QStringList(texts.begin(), texts.end()));
        };
        d.set = [member](void *r, const QVariant &v) {
            const QStringList list = v.toStringList();
            T &texts = static_cast<Rec *>(r)->*member;
            for (size_t i = 0; i < texts.size(); ++i)
                texts[i] = int(i) < list.size() ? list.at(int(i)) : QString();
        };
    } else if constexpr (HasFieldTable<T>) {
        d.kind = TKLFieldKind::Record;
        d.elementTable = &T::FieldTable;
        d.get = [](const void *) { return QVariant(); };
        d.set = [](void *, const QVariant &) {};
        d.element = [member](void *r, int) -> void * { return &(static_cast<Rec *>(r)->*member); };
    } else if constexpr (IndexedRecordArray<T>::value) {
        d.kind = TKLFieldKind::RecordArray;
        d.count = T::Count;
        d.firstIndex = T::FirstIndex;
        d.elementTable = &T::value_type::FieldTable;
        d.get = [](const void *) { return QVariant(); };
        d.set = [](void *, const QVariant &) {};
        d.element = [member](void *r, int index) -> void * { return &(static_cast<Rec *>(r)->*member)[index]; };
    } else if constexpr (std::is_same_v<T, PVirtualNode> || std::is_same_v<T, QWidget *>) {
        d.kind = std::is_same_v<T, PVirtualNode> ? TKLFieldKind::Node : TKLFieldKind::Form;
        d.get = [member](const void *r) { return pointerValue(static_cast<const Rec *>(r)->*member); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = static_cast<T>(v.value<void *>()); };
    } else if constexpr (std::is_same_v<T, double>) {
        d.kind = TKLFieldKind::Float;
        d.get = [member](const void *r) { return QVariant(static_cast<const Rec *>(r)->*member); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = v.toDouble(); };
    } else if constexpr (std::is_same_v<T, TDateTime>) {
        d.kind = TKLFieldKind::DateTime;
        d.get = [member](const void *r) { return QVariant((static_cast<const Rec *>(r)->*member).days()); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = TDateTime(v.toDouble()); };
    } else if constexpr (std::is_same_v<T, TKLCurrency>) {
        d.kind = TKLFieldKind::Currency;
        d.get = [member](const void *r) { return QVariant((static_cast<const Rec *>(r)->*member).value); };
        d.set = [member](void *r, const QVariant &v) { (static_cast<Rec *>(r)->*member).value = v.toLongLong(); };
    } else if constexpr (std::is_enum_v<T>) {
        d.kind = TKLFieldKind::Enum;
        d.get = [member](const void *r) { return QVariant(int(static_cast<const Rec *>(r)->*member)); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = static_cast<T>(v.toInt()); };
    } else {
        static_assert(sizeof(T) == 0, "field type has no value kind");
    }
    return d;
}

} // namespace detail

} // namespace kl

// One entry of a field table: the member, optionally its attribute.
#define KL_FIELD(member, ...) ::kl::detail::makeField(#member, &KLRecordSelf::member __VA_OPT__(, ) __VA_ARGS__)

// Declares `static const TKLFieldTable &FieldTable()` inside the record struct.
#define KL_FIELD_TABLE(Record, ...)                                                                                  \
    static const ::kl::TKLFieldTable &FieldTable()                                                                  \
    {                                                                                                               \
        using KLRecordSelf = Record;                                                                                \
        static const ::kl::TKLFieldTable table{__VA_ARGS__};                                                        \
        return table;                                                                                               \
    }

// Declares the table inside the struct; KL_FIELD_TABLE_DEFINE defines it in one source file.
#define KL_FIELD_TABLE_DECL static const ::kl::TKLFieldTable &FieldTable();

#define KL_FIELD_TABLE_DEFINE(Record, ...)                                                                           \
    const ::kl::TKLFieldTable &Record::FieldTable()                                                                 \
    {                                                                                                               \
        using KLRecordSelf = Record;                                                                                \
        static const ::kl::TKLFieldTable table{__VA_ARGS__};                                                        \
        return table;                                                                                               \
    }
