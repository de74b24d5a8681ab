#pragma once
// The pictures of the dialog buttons and header bands live in the kit library's
// resources; a static library must register them before first use.

namespace kl {

void KLInitControlResources();

} // namespace kl
