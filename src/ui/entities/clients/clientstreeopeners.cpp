#include "clientstreeopeners.h"

namespace kl {

THookSlot<TKLClientNoteOpener> &KLClientNoteOpenerHook()
{
    static THookSlot<TKLClientNoteOpener> slot;
    return slot;
}

THookSlot<TKLClientInvoiceOpener> &KLClientInvoiceOpenerHook()
{
    static THookSlot<TKLClientInvoiceOpener> slot;
    return slot;
}

THookSlot<TKLClientQuoteOpener> &KLClientQuoteOpenerHook()
{
    static THookSlot<TKLClientQuoteOpener> slot;
    return slot;
}

THookSlot<TKLClientFromTemplateOpener> &KLClientInvoiceFromTemplateHook()
{
    static THookSlot<TKLClientFromTemplateOpener> slot;
    return slot;
}

THookSlot<TKLClientFromTemplateOpener> &KLClientQuoteFromTemplateHook()
{
    static THookSlot<TKLClientFromTemplateOpener> slot;
    return slot;
}

} // namespace kl
