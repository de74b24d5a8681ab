#include "quotetemplatepickerrules.h"

namespace kl {

TqvKLTreeQuotesColumns KLQuoteTemplatePickerColumns() { return {}; }
TKLQuoteTemplatePickerHeader KLQuoteTemplatePickerHeader(const QString &title, const QString &text)
{
    return {title, text};
}
void KLApplyQuoteTemplatePickerFilters(TKLQuotesFilter &, const QString &) {}
QString KLQuoteTemplatePickerCountText(int) { return {}; }
bool KLQuoteTemplatePickerChoiceMade(const TQuoteRec *) { return false; }

} // namespace kl
