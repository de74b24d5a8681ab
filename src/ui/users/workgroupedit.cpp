#include "workgroupedit.h"

namespace kl {

THookSlot<TKLWorkgroupProjectsListFactory> &KLWorkgroupProjectsListHook()
{
    static THookSlot<TKLWorkgroupProjectsListFactory> slot;
    return slot;
}

} // namespace kl
