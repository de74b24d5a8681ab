#include "kl_controlresources.h"

#include <QtGlobal>

static void initControlResources() { Q_INIT_RESOURCE(kl_controls); }

namespace kl {

void KLInitControlResources()
{
    static const bool done = (initControlResources(), true);
    Q_UNUSED(done);
}

} // namespace kl
