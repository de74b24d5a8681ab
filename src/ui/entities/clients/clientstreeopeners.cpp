/*
 * Defines the slot functions declared in the header, one macro line for each hook.
 */
#include "clientstreeopeners.h"

namespace kl {

KL_DEFINE_SLOT(KLClientNoteOpenerHook)

KL_DEFINE_SLOT(KLClientInvoiceOpenerHook)

KL_DEFINE_SLOT(KLClientQuoteOpenerHook)

KL_DEFINE_SLOT(KLClientInvoiceFromTemplateHook)

KL_DEFINE_SLOT(KLClientQuoteFromTemplateHook)

} // namespace kl
