#pragma once
// The key texts the work-time master-data code hands around: a right's GUID
// as the rights check takes it, and the "none" key the combo boxes and the
// weekday columns store for "no model".

#include "wtdefaultdata.h"

#include <QString>

namespace kl {

// A right's GUID constant as the text KLHasRight looks up.
inline QString WTRightKey(const char16_t *guid)
{
    return QString::fromUtf16(guid);
}

// The key that stands for "none" (kWTEmptyKey) as a text.
inline QString WTNoneKey()
{
    return QString::fromUtf16(kWTEmptyKey);
}

} // namespace kl
