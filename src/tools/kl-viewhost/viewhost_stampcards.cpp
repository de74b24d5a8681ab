// The view "stampcards" of kl-viewhost.
#include "viewhost_stampcards.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "wtstampcardlist.h"

namespace kl::viewhost {

TViewhostView CreateStampcardsView(const TViewhostContext &context)
{
    // the work-time module (its rights), before the list asks them
    LoadWorktimeLists();
    return WorktimeListView(std::make_unique<TqvWTTreeStampcards>(), context);
}

} // namespace kl::viewhost
