/*
 * Sets or clears the callback that guards settings writes; it looks the rights up when called, not
 * when installed.
 */
#include "sysconfiggate.h"

#include "rights.h"
#include "sysconfiguration.h"

namespace kl {

void KLInstallSysConfigRightsGate()
{
    KLSysConfigRightsGate().set([](TKLSysConfigSection section) {
        if (section == TKLSysConfigSection::Config)
            return KLHasRight(QString::fromUtf16(KLRightEditSysConfiguration));
        // Sections other than Config all end here.
        return KLHasAnyRight(QStringList{QString::fromUtf16(KLRightEditWorktimeSysConfiguration)});
    });
}

void KLRemoveSysConfigRightsGate()
{
    KLSysConfigRightsGate().set({});
}

} // namespace kl
