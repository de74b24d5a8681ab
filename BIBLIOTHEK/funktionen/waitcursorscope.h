#pragma once
// The nesting wait cursor held for the length of a scope, so that a lookup or a
// file operation that throws still takes its level of the hour-glass away.

#include "guidtext.h"

namespace kl {

class WaitCursorScope {
public:
    WaitCursorScope() { PushWaitCursor(); }
    ~WaitCursorScope() { PopWaitCursor(); }
    WaitCursorScope(const WaitCursorScope &) = delete;
    WaitCursorScope &operator=(const WaitCursorScope &) = delete;
};

} // namespace kl
