// The hooks the commands of the project items list hand their work to.

#include "projectitemcommands.h"

namespace kl {

KL_DEFINE_SLOT(KLProjectItemsPrintHook)
KL_DEFINE_SLOT(KLProjectItemsMergeHook)
KL_DEFINE_SLOT(KLProjectItemsExportHook)
KL_DEFINE_SLOT(KLProjectItemsMarkAccountedHook)
KL_DEFINE_SLOT(KLProjectItemEditHook)
KL_DEFINE_SLOT(KLProjectItemsCatalogSelectHook)
KL_DEFINE_SLOT(KLProjectItemsProjectPickerHook)
KL_DEFINE_SLOT(KLProjectItemsInvoiceHook)
KL_DEFINE_SLOT(KLProjectItemsOpenClientHook)
KL_DEFINE_SLOT(KLProjectItemsOpenProjectHook)
KL_DEFINE_SLOT(KLProjectItemsOpenUserHook)
KL_DEFINE_SLOT(KLProjectItemsReminderHook)
KL_DEFINE_SLOT(KLProjectItemsTimestampsListHook)


} // namespace kl
