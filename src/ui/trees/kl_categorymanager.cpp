/*
 * Creates one shared signal object on first call and returns it ever after.
 */
#include "kl_categorymanager.h"

namespace kl {

TKLCategoryManagerHost *KLCategoryManagerHost()
{
    static TKLCategoryManagerHost host;
    return &host;
}

} // namespace kl
