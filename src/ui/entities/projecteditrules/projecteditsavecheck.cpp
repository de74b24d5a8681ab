#include "projecteditsavecheck.h"

namespace kl {

TKLProjectSaveCheckResult KLProjectSaveCheck(const TKLProjectSaveCheckInput &in)
{
    Q_UNUSED(in);
    return {};
}

} // namespace kl
