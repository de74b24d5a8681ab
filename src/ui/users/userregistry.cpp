#include "userregistry.h"

#include "usereditentry.h"
#include "userpicker.h"

namespace kl {

void KLRegisterUserDialogs()
{
    KLRegisterUserPicker();
    KLRegisterUserEdit();
}

} // namespace kl
