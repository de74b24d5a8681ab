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
// Value kinds follow the member's C++ type: int -> Integer, qint64 -> Int64,
// QString -> String, bool -> Boolean, an enum -> Enum (its ordinal), TDateTime
// -> DateTime, TKLCurrency -> Currency (amount × 10,000), double -> Float. A
// QString field named "filecontent", "datainfoext", "photo" or "thumbnail" is a
// Blob (the bytes kept as Code64 text).

#include "kl_datetime.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <vector>

namespace kl {

// A currency amount: signed 64-bit, the amount times 10,000.
struct TKLCurrency {
    qint64 value = 0;
    friend bool operator==(TKLCurrency a, TKLCurrency b) { return a.value == b.value; }
};

enum class TKLFieldKind { Integer, Int64, String, Boolean, Enum, DateTime, Currency, Float, Blob };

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
// type: int (Integer, Enum), qint64 (Int64, Currency), QString (String, Blob),
// bool (Boolean), double (DateTime: days; Float).
struct TKLFieldDesc {
    QString name;
    TKLFieldKind kind = TKLFieldKind::String;
    TKLFieldAttr attr;
    std::function<QVariant(const void *record)> get;
    std::function<void(void *record, const QVariant &value)> set;

    // The column of the field: the attribute's name when it has one, else the field's.
    QString columnName() const { return attr.present && !attr.column.isEmpty() ? attr.column : name; }
};

using TKLFieldTable = std::vector<TKLFieldDesc>;

namespace detail {

inline bool isBlobFieldName(const QString &name)
{
    return name.compare(QLatin1String("filecontent"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("datainfoext"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("photo"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("thumbnail"), Qt::CaseInsensitive) == 0;
}

template <typename Rec, typename T>
TKLFieldDesc makeField(const char *name, T Rec::*member, TKLFieldAttr attr = {})
{
    TKLFieldDesc d;
    d.name = QString::fromLatin1(name);
    d.attr = std::move(attr);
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
    } else if constexpr (std::is_same_v<T, qint64>) {
        d.kind = TKLFieldKind::Int64;
        d.get = [member](const void *r) { return QVariant(static_cast<const Rec *>(r)->*member); };
        d.set = [member](void *r, const QVariant &v) { static_cast<Rec *>(r)->*member = v.toLongLong(); };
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
