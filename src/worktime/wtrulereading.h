#pragma once
// Small readers shared by the work-time rule lists: one column of the current
// row by name, converted the way the lists store it. A missing column raises
// (the table does not have the layout the lists are written for).

#include "enumset.h"
#include "klfuncs_log.h"
#include "kladquery.h"

#include <QString>

namespace kl::detail {

inline QString WTColumnText(TKLADQuery &q, const QString &name)
{
    return q.FieldByName(name).AsString();
}

// NULL reads as 0.
inline int WTColumnInt(TKLADQuery &q, const QString &name)
{
    return q.FieldByName(name).AsInteger();
}

// NULL reads as 0.
inline double WTColumnFloat(TKLADQuery &q, const QString &name)
{
    return q.FieldByName(name).AsFloat();
}

// Flags are stored as integers; only 1 is set.
inline bool WTColumnIsOne(TKLADQuery &q, const QString &name)
{
    return q.FieldByName(name).AsInteger() == 1;
}

// NULL reads as 0.
inline TDateTime WTColumnDateTime(TKLADQuery &q, const QString &name)
{
    return KLDBFieldAsDateTime(&q.FieldByName(name));
}

// A mode column. A value the program does not know acts as the first mode
// (the mode's checks then match none of the other cases), and the log names
// the row, so the stored value can be corrected.
template <typename E>
E WTColumnEnum(TKLADQuery &q, const QString &name, const QString &table, const QString &key)
{
    const int value = q.FieldByName(name).AsInteger();
    if (EnumInRange<E>(value))
        return E(value);
    WriteLog(QStringLiteral("%1 %2: unbekannter Wert %3 in %4, gelesen als 0").arg(table, key).arg(value).arg(name));
    return E(0);
}

} // namespace kl::detail
