// The dialog "wtconfig" of kl-viewhost.
#include "viewhost_wtconfigwindow.h"

#include "viewhost_wtdialogs.h"

#include "wtconfigwindow.h"

namespace kl::viewhost {

QWidget *OpenWTConfigDialog(const TViewhostContext &context, QWidget *owner)
{
    // the work-time module (its rights) and the lists the pages show
    LoadWorktimeLists();
    ShowWTConfig(owner, context.page);
    return nullptr;
}

} // namespace kl::viewhost
