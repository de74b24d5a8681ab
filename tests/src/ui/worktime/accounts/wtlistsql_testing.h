#pragma once
// What the account lists' rules tests read off a statement (the values bound
// by name or prefix, the names bound) and the reader who sees everyone.

#include "uservisibility.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kl::wtlisttest {

// The value bound to the name; invalid when none is.
template <class SQL>
QVariant param(const SQL &sql, const QString &name)
{
    for (const auto &p : sql.params)
        if (p.first == name)
            return p.second;
    return {};
}

// The values bound to the names that start with the prefix (every value for
// none), in the order they are bound.
template <class SQL>
QStringList boundValues(const SQL &sql, const QString &prefix = QString())
{
    QStringList values;
    for (const auto &p : sql.params)
        if (p.first.startsWith(prefix))
            values << p.second.toString();
    return values;
}

// The names bound, in order.
template <class SQL>
QStringList paramNames(const SQL &sql)
{
    QStringList names;
    for (const auto &p : sql.params)
        names << p.first;
    return names;
}

// An administrator who sees every employee, on 10.03.2026.
inline TKLUserVisibilityInput everyone()
{
    TKLUserVisibilityInput v;
    v.mode = klvmAll;
    v.rightAll = true;
    v.today = QDate(2026, 3, 10);
    return v;
}

} // namespace kl::wtlisttest
