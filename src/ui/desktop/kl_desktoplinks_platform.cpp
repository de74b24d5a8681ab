// What the desktop hands to the platform: written files to the user's
// programs, the choice of a folder.

#include "kl_desktoplinks.h"

namespace kl {

void KLInstallDesktopPlatformLinks()
{
}

} // namespace kl
