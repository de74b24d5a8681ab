// Quick schema additions of developer builds (none).
#include "patchdriver.h"

namespace kl {

void doQuickBetaDBPatches(TKLADConnection *) {}

} // namespace kl
