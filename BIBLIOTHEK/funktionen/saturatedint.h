#pragma once
// Narrowing of 64-bit minute and day counts to int that stops at the limits of
// int instead of wrapping around.

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace kl {

inline int saturatedInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace kl
