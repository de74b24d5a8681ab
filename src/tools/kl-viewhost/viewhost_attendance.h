#pragma once
// The overviews of recorded times as the employee dialog's "Reports" page
// shows them, with their own view, year and month choice.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The come/go overview of the signed-in user (--key: another employee) for
// the month of --month (else the clock's month); prints with --print-pdf.
TViewhostView CreateAttendanceOverviewView(const TViewhostContext &context);

} // namespace kl::viewhost
