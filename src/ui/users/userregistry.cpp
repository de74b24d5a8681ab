#include "userregistry.h"

#include "usereditentry.h"
#include "userpicker.h"
#include "workgrouptree.h"
#include "workgroupedit.h"

namespace kl {

void KLRegisterUserDialogs()
{
    KLRegisterUserPicker();
    KLRegisterUserEdit();
    KLRegisterWorkgroupPickerTree();
    KLInstallWorkgroupEdit();
}

} // namespace kl
