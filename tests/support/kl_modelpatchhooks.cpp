// Linked into the test programs that create or upgrade databases: they run
// with the business objects' patch hooks installed, as the programs do.
#include "modelpatchhooks.h"

namespace {

const bool installed = [] {
    kl::KLInstallModelPatchHooks();
    return true;
}();

} // namespace
