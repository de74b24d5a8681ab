// The hooks the commands of the project items list hand their work to.

#include "projectitemcommands.h"

namespace kl {

#define KL_PROJECTITEMS_HOOK(Type, Name)                                                                             \
    THookSlot<Type> &Name()                                                                                          \
    {                                                                                                                \
        static THookSlot<Type> slot;                                                                                 \
        return slot;                                                                                                 \
    }

KL_PROJECTITEMS_HOOK(TKLProjectItemsPrintHook, KLProjectItemsPrintHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsMergeHook, KLProjectItemsMergeHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsExportHook, KLProjectItemsExportHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsMarkAccountedHook, KLProjectItemsMarkAccountedHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemEditHook, KLProjectItemEditHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsCatalogSelectHook, KLProjectItemsCatalogSelectHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsProjectPickerHook, KLProjectItemsProjectPickerHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsInvoiceHook, KLProjectItemsInvoiceHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsOpenDialogHook, KLProjectItemsOpenClientHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsOpenDialogHook, KLProjectItemsOpenProjectHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsOpenDialogHook, KLProjectItemsOpenUserHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsReminderHook, KLProjectItemsReminderHook)
KL_PROJECTITEMS_HOOK(TKLProjectItemsTimestampsListHook, KLProjectItemsTimestampsListHook)

#undef KL_PROJECTITEMS_HOOK

} // namespace kl
