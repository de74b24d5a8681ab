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

// Keys are GUID texts, whose letters may come back in either case. The
// lists look a key up among many that share their beginning, so the texts
// are compared from the end; only a pair that holds other than ASCII
// characters goes through the full case folding.
inline bool WTSameKey(const QString &a, const QString &b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return a.compare(b, Qt::CaseInsensitive) == 0;
    const char16_t *x = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *y = reinterpret_cast<const char16_t *>(b.constData());
    for (qsizetype i = n - 1; i >= 0; --i) {
        char16_t c = x[i];
        char16_t d = y[i];
        if (c == d)
            continue;
        if (c >= 128 || d >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + 32);
        if (d >= u'A' && d <= u'Z')
            d = char16_t(d + 32);
        if (c != d)
            return false;
    }
    return true;
}

} // namespace kl::detail
