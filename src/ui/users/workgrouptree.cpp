// The workgroup tree: reading, drawing, commands and drops.

#include "workgrouptree.h"

namespace kl {

THookSlot<TKLWorkgroupEditHook> &KLWorkgroupEditHook()
{
    static THookSlot<TKLWorkgroupEditHook> slot;
    return slot;
}

} // namespace kl
