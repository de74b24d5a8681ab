#pragma once
// The rules of the quote-template picker that need no widget: the settings
// key, object name and columns of its list, the header it shows, the filters
// its list reads with, the count line and when "&Ok" may close it.

#include "quotelisttypes.h"

#include "treerecords_clients.h"

#include <QString>
class QWidget;

namespace kl {

// The template list of the picker: its settings key and object name.
inline constexpr char16_t KLQuoteTemplatePickerTreeGuid[] = u"{AE865FD2-8FA6-4AA1-A783-272666D83114}";
inline constexpr char16_t KLQuoteTemplatePickerObjectName[] = u"Angebotsvorlagen";
inline constexpr char16_t KLQuoteTemplatePickerHelpPage[] = u"selector_quotetemplate.htm";

// What the opener is given and gives back.
struct TKLQuoteTemplatePickerArgs {
    QWidget *owner = nullptr;
    QString quote_nr;      // in: preset (selected when listed); out: the choice after OK
    QString headerText;    // empty: the default text
    QString title;         // empty: the default title
    QString searchText;
};

// Subject, amounts, state and creation date.
TqvKLTreeQuotesColumns KLQuoteTemplatePickerColumns();

// The header: the opener's title and text, the defaults where none is given.
struct TKLQuoteTemplatePickerHeader {
    QString title;
    QString text;
    bool operator==(const TKLQuoteTemplatePickerHeader &) const = default;
};
TKLQuoteTemplatePickerHeader KLQuoteTemplatePickerHeader(const QString &title, const QString &text);

// The filters of the list before each read: templates only, every state,
// the search text as a part of the number when it is a number, else as the
// text filter.
void KLApplyQuoteTemplatePickerFilters(TKLQuotesFilter &view, const QString &searchText);

// "Gefundene Vorlagen: %d".
QString KLQuoteTemplatePickerCountText(int count);

// "&Ok" may close the picker: the focused node is a quote node with a key.
bool KLQuoteTemplatePickerChoiceMade(const TQuoteRec *focused);

} // namespace kl
