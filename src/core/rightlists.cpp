#include "rightlists.h"

#include "kl_hook.h"

namespace kl {

KL_DEFINE_SLOT(KLRightListProviderHook)

namespace {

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
    return KLRightListProviderHook().set(std::move(provider));
}

bool IsWorktimeRight(const QString &rightNr)
{
    return ask(KLRightListProviderHook().get().isWorktimeRight, rightNr);
}

bool IsRightAvailableWorktimesOnly(const QString &rightNr)
{
    return ask(KLRightListProviderHook().get().isRightAvailableWorktimesOnly, rightNr);
}

} // namespace kl
