#pragma once
// The GUID keys the print tests' rows carry: the number in the first group.

#include <QString>

namespace kl::test {

inline QString printDbKey(int n)
{
    return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
}

} // namespace kl::test
