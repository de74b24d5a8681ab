/*
 * Fills a table of data hooks with small forwarders to the model's procedures and hands it to
 * KLSetPatchDataHooks, which lets patch levels run this work through the table alone.
 */
#include "modelpatchhooks.h"

#include "contactcti.h"
#include "patchhooks.h"
#include "projecttotals.h"
#include "workgroupprojects.h"

namespace kl {

void KLInstallModelPatchHooks()
{
    TKLPatchDataHooks hooks;
    // The lambdas capture nothing, so they stay valid after this function returns.
    hooks.assignProjectToWorkgroup = [](const QString &projectNr, const QString &workgroupNr, TKLADConnection *adc) {
        return AssignProjectToWorkgroup(projectNr, workgroupNr, false, false, adc);
    };
    hooks.recalcAllProjectTotals = [](TKLADConnection *adc) {
        RecalcAllProjectTotals(nullptr, QString(), QString(), adc, nullptr, 0, false, false);
    };
    hooks.fillContactCtiPhones = [](TKLADConnection *adc) { return FillContactCtiPhones(adc); };
    KLSetPatchDataHooks(std::move(hooks));
}

} // namespace kl
