#include "rightlists.h"

#include "kl_hook.h"

namespace kl {

namespace {

THookSlot<TKLRightListProvider> &providerSlot()
{
    static THookSlot<TKLRightListProvider> slot;
    return slot;
}

// The answer of one membership test; no test or a test that raises answers
// false, so the rights check fails closed.
bool ask(const std::function<bool(const QString &)> &test, const QString &rightNr)
{
    if (!test)
        return false;
    try {
        return test(rightNr);
    } catch (...) {
        return false;
    }
}

} // namespace

TKLRightListProvider KLSetRightListProvider(TKLRightListProvider provider)
{
    return providerSlot().set(std::move(provider));
}

bool IsWorktimeRight(const QString &rightNr)
{
    return ask(providerSlot().get().isWorktimeRight, rightNr);
}

bool IsRightAvailableWorktimesOnly(const QString &rightNr)
{
    return ask(providerSlot().get().isRightAvailableWorktimesOnly, rightNr);
}

} // namespace kl
