#include "klrunningentry.h"

namespace kl {

TKLRunningEntry &KLRunningEntry()
{
    static TKLRunningEntry values;
    return values;
}

void KLClearRunningEntry()
{
    KLRunningEntry() = TKLRunningEntry();
}

} // namespace kl
