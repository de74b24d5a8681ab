/*
 * Forwards each patch-step call to a callback held in one shared slot: the call copies the hooks
 * out, checks that the member it needs is set, and runs it with the arguments unchanged.
 */
#include "patchhooks.h"

#include "kl_hook.h"

#include <stdexcept>

namespace kl {

KL_DEFINE_SLOT(KLPatchDataHooksSlot)

namespace {

template <typename F>
const F &installed(const F &hook, const char *name)
{
    // Calling an empty std::function would throw std::bad_function_call, which does not name the
    // hook.
    if (!hook)
        throw std::logic_error(std::string("patch data hook not installed: ") + name);
    return hook;
}

} // namespace

TKLPatchDataHooks KLSetPatchDataHooks(TKLPatchDataHooks hooks)
{
    return KLPatchDataHooksSlot().set(std::move(hooks));
}

bool KLPatchAssignProjectToWorkgroup(const QString &projectNr, const QString &workgroupNr, TKLADConnection *adc)
{
    // The local copy keeps the function alive through the call, even if the slot is refilled
    // meanwhile.
    const TKLPatchDataHooks hooks = KLPatchDataHooksSlot().get();
    return installed(hooks.assignProjectToWorkgroup, "assignProjectToWorkgroup")(projectNr, workgroupNr, adc);
}

void KLPatchRecalcAllProjectTotals(TKLADConnection *adc)
{
    const TKLPatchDataHooks hooks = KLPatchDataHooksSlot().get();
    installed(hooks.recalcAllProjectTotals, "recalcAllProjectTotals")(adc);
}

bool KLPatchFillContactCtiPhones(TKLADConnection *adc)
{
    const TKLPatchDataHooks hooks = KLPatchDataHooksSlot().get();
    return installed(hooks.fillContactCtiPhones, "fillContactCtiPhones")(adc);
}

} // namespace kl
