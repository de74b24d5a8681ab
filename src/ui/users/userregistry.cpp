#include "userregistry.h"

#include "usereditentry.h"
#include "userpicker.h"
#include "workgrouptree.h"

namespace kl {

void KLRegisterUserDialogs()
{
    KLRegisterUserPicker();
    KLRegisterUserEdit();
    KLRegisterWorkgroupPickerTree();
}

} // namespace kl
