#pragma once
// The GUID keys the funcsdb tests build their rows from.

#include <QLatin1Char>
#include <QString>

namespace kl::test {

// A GUID key with the number in its first group.
inline QString key(int n)
{
    return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
}

// A GUID key with the number in its last group.
inline QString tailKey(int n)
{
    return QStringLiteral("{00000000-0000-4000-8000-%1}").arg(n, 12, 10, QChar(u'0'));
}

// The none key: the reference of a row that refers to nothing.
inline const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

} // namespace kl::test
