#pragma once
// The view "punchclock" of kl-viewhost: the signed-in user's state of the day
// from the punch clock (presence, hours, break, overtime, vacation,
// workplace) with the buttons Kommt, Geht and Pause, each offered only when
// it can book something.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreatePunchClockView(const TViewhostContext &context);

} // namespace kl::viewhost
