#pragma once
// The work on existing business data that some patch levels do after changing
// the tables: the team projects of a workgroup (level 83), the project totals
// (level 83) and the contacts' dialling numbers (level 88). That work belongs
// to the business objects above this library; the model library installs it
// here (KLInstallModelPatchHooks), and every program that creates or upgrades a
// database installs it before the first patch level runs.

#include "kl_hook.h"
#include <QString>

#include <functional>

namespace kl {

class TKLADConnection;

struct TKLPatchDataHooks {
    // Links a team project with a workgroup (no messages, no user assignments).
    std::function<bool(const QString &projectNr, const QString &workgroupNr, TKLADConnection *adc)>
        assignProjectToWorkgroup;
    // Recomputes the totals of every live project.
    std::function<void(TKLADConnection *adc)> recalcAllProjectTotals;
    // Fills the dialling numbers of every contact with a phone number.
    std::function<bool(TKLADConnection *adc)> fillContactCtiPhones;
};

// Installs the hooks (empty members: none); returns the previous ones.
TKLPatchDataHooks KLSetPatchDataHooks(TKLPatchDataHooks hooks);
// The slot behind it.
THookSlot<TKLPatchDataHooks> &KLPatchDataHooksSlot();

// The calls of the patch steps. Each raises std::logic_error naming the hook
// when none is installed, so a level never skips the work silently.
bool KLPatchAssignProjectToWorkgroup(const QString &projectNr, const QString &workgroupNr, TKLADConnection *adc);
void KLPatchRecalcAllProjectTotals(TKLADConnection *adc);
bool KLPatchFillContactCtiPhones(TKLADConnection *adc);

} // namespace kl
