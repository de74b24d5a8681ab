#pragma once
// Writing the items of the list into table quoteitems: every item row in
// display order is updated or inserted with its position, amounts in cents
// and keys; an item marked deleted is cancelled. The writes join the caller's
// open TKLTransaction (the quote dialog's save writes the number, the quote
// and its items in one), so a failure anywhere rolls everything back; with no
// transaction open the posting runs in one of its own.

#include "quoteitemmodel.h"

#include <QString>

namespace kl {

class TKLADConnection;

struct TKLQuoteItemsPostResult {
    int written = 0;          // rows updated or inserted
    int cancelled = 0;        // rows cancelled (the list is re-read afterwards)
};

// Posts the items of the model for the quote (empty: the model's master
// quote). Rows are found by key; the VAT rate is the item's while VAT is
// shown, else 0; empty texts are stored as NULL, empty keys as "none". The
// model is left as it was: after the commit the caller calls
// PostingCommitted (a rolled-back save keeps the rows and the mark). Raises
// the database's error.
TKLQuoteItemsPostResult PostQuoteItems(TKLADConnection &adc, const TKLQuoteItemModel &model,
                                       const QString &quote_nr = QString());

// Whether the server can hold every text of the items (MariaDB keeps no
// character beyond the BMP).
bool QuoteItemsTextsStorable(const TKLQuoteItemModel &model, TKLADConnection &adc);
// The same, telling the user "Der Text enthält Zeichen, die die Datenbank
// nicht speichern kann." when a text cannot be held (before anything is written).
bool QuoteItemsTextsStorableOrTell(const TKLQuoteItemModel &model, TKLADConnection &adc);

// Cancels one stored item directly (not yet cancelled rows only).
bool DeleteQuoteItemInDB(TKLADConnection &adc, const QString &quoteitem_nr);

} // namespace kl
