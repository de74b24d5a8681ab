// The dialog "user-edit" of kl-viewhost.
#include "viewhost_useredit.h"

#include "usereditentry.h"

namespace kl::viewhost {

QWidget *OpenUserEditDialog(const TViewhostContext &context, QWidget *owner)
{
    ShowUserEdit(owner, context.key);
    return nullptr;
}

} // namespace kl::viewhost
