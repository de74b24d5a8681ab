#pragma once
// The tree enumerations (bytes) as numbers in failure messages.

#include "klcustomtree.h"

#include <ostream>

namespace kl {

inline void PrintTo(TqvKLVisibilityMode mode, std::ostream *os)
{
    *os << int(mode);
}

inline void PrintTo(TCheckState state, std::ostream *os)
{
    *os << int(state);
}

} // namespace kl
