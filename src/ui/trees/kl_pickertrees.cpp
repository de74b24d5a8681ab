#include "kl_pickertrees.h"

namespace kl {

TKLPickerTreeFactories &KLPickerTreeFactories()
{
    static TKLPickerTreeFactories factories;
    return factories;
}

} // namespace kl
