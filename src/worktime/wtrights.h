#pragma once
// The work-time rights are kept as UTF-16 key constants (kWTRight…): whether
// the signed-in user holds one.

namespace kl {

bool WTHasRight(const char16_t *right);

} // namespace kl
