/*
 * Defines the KLPickerTreeFactories() slot that supplies the picker dialogs' trees.
 */
#include "kl_pickertrees.h"
#include "kl_hook.h"

namespace kl {

KL_DEFINE_SLOT(KLPickerTreeFactories)

} // namespace kl
