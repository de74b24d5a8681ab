/*
 * Passes a zero-terminated UTF-16 right key to KLHasRight as a QString.
 */
#include "wtrights.h"

#include "rights.h"

#include <QString>

namespace kl {

bool WTHasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

} // namespace kl
