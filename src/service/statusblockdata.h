#pragma once
// The card-reader manager's part of the service's status block.

#include "statusblock.h"

namespace kl {

class TKLCardreader;

// What the manager contributes, read once each through its getters; the
// program's own fields (title, version, path, process id) are left for the
// service. DateTimeAssembled and DateTimeCounters are now.
TKLStatusBlockData KLStatusBlockDataFrom(const TKLCardreader &manager);

} // namespace kl
