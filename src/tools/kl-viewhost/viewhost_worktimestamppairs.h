#pragma once
// The view "worktimestamp-pairs" of kl-viewhost: the stamp pairs of the
// employee of --key (else the signed-in user) of the last 30 days, by day.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateWorktimestampPairsView(const TViewhostContext &context);

} // namespace kl::viewhost
