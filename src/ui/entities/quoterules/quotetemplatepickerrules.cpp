/*
 * Turns the picker's inputs into plain values without touching a widget: header texts, columns,
 * filter settings and the answer whether a focused row counts as a choice. The functions share no
 * state and need no order of calls.
 */
#include "quotetemplatepickerrules.h"

#include "guidtext.h"

namespace kl {

TqvKLTreeQuotesColumns KLQuoteTemplatePickerColumns()
{
    return {klqcQuotename, klqcTotal, klqcDiscount, klqcVAT, klqcTotalVAT, klqcState, klqcDateCreated};
}

TKLQuoteTemplatePickerHeader KLQuoteTemplatePickerHeader(const QString &title, const QString &text)
{
    return {title.isEmpty() ? QStringLiteral("Angebotsvorlage wählen") : title,
            text.isEmpty() ? QStringLiteral("Bitte wählen Sie eine Angebotsvorlage aus der Sie ein neues Angebot "
                                            "erstellen wollen.")
                           : text};
}

void KLApplyQuoteTemplatePickerFilters(TKLQuotesFilter &view, const QString &searchText)
{
    // Both text filters are emptied first because only one is set below: " 4711 " becomes the
    // number filter "4711", while "Dach 12" goes untrimmed into FilterText.
    view.FilterQuotenumber.clear();
    view.FilterText.clear();
    if (IsNumericText(searchText.trimmed()))
        view.FilterQuotenumber = searchText.trimmed();
    else
        view.FilterText = searchText;
    view.FilterQuoteState = klqfsAll;
    view.FilterTemplate = klftOnlytemplates;
}

QString KLQuoteTemplatePickerCountText(int count) { return QStringLiteral("Gefundene Vorlagen: %1").arg(count); }

bool KLQuoteTemplatePickerChoiceMade(const TQuoteRec *focused)
{
    return focused && focused->Nodetype == ntqQuote && !focused->quote_nr.isEmpty();
}

} // namespace kl
