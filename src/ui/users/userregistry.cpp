#include "userregistry.h"

#include "usereditentry.h"
#include "userpicker.h"
#include "workgroupedit.h"

namespace kl {

void KLRegisterUserDialogs()
{
    KLRegisterUserPicker();
    KLRegisterUserEdit();
    KLInstallWorkgroupEdit();
}

} // namespace kl
