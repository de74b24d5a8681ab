#pragma once
// A day written as the user types it ("10.03.2026"), for the date-range tests.

#include "kl_sysutils.h"

#include <QString>

namespace kl::test {

inline TDateTime day(const char *text)
{
    return StrToDate(QString::fromLatin1(text));
}

} // namespace kl::test
