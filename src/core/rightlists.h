#pragma once
// The two fixed right lists the rights check consults when a program module is
// off: the work-time rights and the rights kept without project time. The
// rights catalogue owns both lists and installs them here through
// KLSetRightListProvider; until it has, every right is outside both lists.

#include "kl_hook.h"
#include <QString>

#include <functional>

namespace kl {

// Membership tests of the two lists; both compare keys without regard to case.
struct TKLRightListProvider {
    // The right belongs to the work-time module.
    std::function<bool(const QString &rightNr)> isWorktimeRight;
    // The right stays available when the project-time module is off.
    std::function<bool(const QString &rightNr)> isRightAvailableWorktimesOnly;
};

// Installs the lists (empty members: no list); returns the previous provider.
// The rights catalogue calls this once at start-up.
TKLRightListProvider KLSetRightListProvider(TKLRightListProvider provider);
// The slot behind it.
THookSlot<TKLRightListProvider> &KLRightListProviderHook();

// True when the right is in the work-time list; false without a provider.
bool IsWorktimeRight(const QString &rightNr);
// True when the right is in the list kept without project time; false without a provider.
bool IsRightAvailableWorktimesOnly(const QString &rightNr);

// Installs a provider for its lifetime and puts the previous one back (tests).
class ScopedRightListProvider {
public:
    explicit ScopedRightListProvider(TKLRightListProvider provider)
        : m_previous(KLSetRightListProvider(std::move(provider)))
    {
    }
    ~ScopedRightListProvider() { KLSetRightListProvider(std::move(m_previous)); }
    ScopedRightListProvider(const ScopedRightListProvider &) = delete;
    ScopedRightListProvider &operator=(const ScopedRightListProvider &) = delete;

private:
    TKLRightListProvider m_previous;
};

} // namespace kl
