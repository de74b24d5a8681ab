#include "userpicker.h"

namespace kl {

void KLRegisterUserPicker() {}

} // namespace kl
