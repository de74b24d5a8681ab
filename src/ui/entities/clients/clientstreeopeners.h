#pragma once
// The dialogs of other parts of the desktop that commands of the client list
// open for the focused client: the note dialog, the invoice dialog (new, from
// open project items, from a billing period), the invoice and quote template
// copies, the quote dialog. Those parts sit above the client list, so each
// fills its slot when the program starts; a command whose slot is empty does
// nothing and says so in the log once.

#include "kl_hook.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

// A new note of the client (the note dialog with the client preset); true when it was saved.
using TKLClientNoteOpener = std::function<bool(QWidget *owner, const QString &client_nr)>;
THookSlot<TKLClientNoteOpener> &KLClientNoteOpenerHook();

// A new invoice of the client: invoice_nr receives the new key; the flags
// start it from a billing period or from the open project items. True when a
// modal dialog was confirmed.
using TKLClientInvoiceOpener = std::function<bool(QWidget *owner, QString &invoice_nr, const QString &client_nr,
                                                  bool fromDateRange, bool fromProjectItems)>;
THookSlot<TKLClientInvoiceOpener> &KLClientInvoiceOpenerHook();

// A new quote of the client: quote_nr receives the new key. True when a modal dialog was confirmed.
using TKLClientQuoteOpener = std::function<bool(QWidget *owner, QString &quote_nr, const QString &client_nr)>;
THookSlot<TKLClientQuoteOpener> &KLClientQuoteOpenerHook();

// A template picked and copied as a new invoice or quote of the client, then
// opened in its dialog; true when the list should read again (after OK).
using TKLClientFromTemplateOpener = std::function<bool(QWidget *owner, const QString &client_nr)>;
THookSlot<TKLClientFromTemplateOpener> &KLClientInvoiceFromTemplateHook();
THookSlot<TKLClientFromTemplateOpener> &KLClientQuoteFromTemplateHook();

} // namespace kl
