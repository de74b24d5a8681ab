#pragma once
// What the quote list's commands write and ask, without widgets: deleting
// quotes with their items and reminders, the state changes (in processing,
// offered, accepted, declined, finished) with their date input and the
// order-confirmation question, printing the selected quotes and the order
// confirmation through the quote print, the print settings of a quote.
//
// Every command checks its right when it runs and every key passes the GUID
// test before it reaches a statement; values are bound. Questions and date
// inputs go through the notifier before a transaction opens; database
// errors are shown after it has ended.

#include "kl_datetime.h"
#include "kl_hook.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kl {

class TKLADConnection;

// The remembered answer of the order-confirmation question after accepting.
inline constexpr char16_t kKLAskQuoteOrderConfirmation[] = u"{309B62E0-6D05-4C23-9F31-6AE1270FE37D}";

// ---- the quote's own print (the quote dialog and the list use it)

// The quote's print (printer, preview, e-mail, PDF, or the template in the
// designer); false on failure. Empty until the quote print is there.
struct TKLQuotePrintRequest {
    QString quote_nr;
    bool preview = false;
    bool pdf = false;
    bool email = false;
    bool design = false;
    QStringList printColumns;
    QString templatename;
};
using TKLQuotePrintReport = std::function<bool(QWidget *owner, const TKLQuotePrintRequest &request)>;
THookSlot<TKLQuotePrintReport> &KLPrintQuoteReportHook();

// The order confirmation of a quote with the template of the system
// setting OrderConfirmation_Template; false on failure. Empty until the
// order-confirmation print is there.
using TKLOrderConfirmationPrint =
    std::function<bool(QWidget *owner, const QString &quote_nr, const QString &templatename)>;
THookSlot<TKLOrderConfirmationPrint> &KLPrintOrderConfirmationReportHook();

// ---- deleting

struct TKLQuoteQuestion {
    QString text;
    QString caption;
};
// The question before deleting the selected quotes: for one its number,
// " - " and its name (the template wording and title for a template), for
// several the count.
TKLQuoteQuestion KLQuoteDeleteQuestion(const QList<TQuoteRec> &selected);

// Cancels the quote, its live items and its live reminders in one
// transaction (the quote's canceller is the signed-in user). Any failure
// rolls all of it back and shows the database error. Needs "Angebot
// löschen". True when it was committed.
bool KLQuoteDeleteInDB(const QString &quote_nr, TKLADConnection *adc = nullptr);

// Deletes the selected quote records (other kinds are skipped) in selection
// order, each on its own, after the question (with ask) was answered yes;
// every deleted one is announced (klitQuote, klicsDelete). The keys deleted.
QStringList KLQuoteDeleteSelected(void *owner, const QList<TQuoteRec> &selected, bool ask);

// ---- states

enum class TKLQuoteStateChange : quint8 { Processing, Sent, Accepted, Declined, Finished };

// Sets the quote's state: in processing (4) and offered (0) make it
// editable and clear both decision dates; accepted (1) and declined (2)
// ask for their date first (preset today; cancel changes nothing) and make
// it read-only, clearing the other date; finished (3) makes it read-only.
// After accepting, the question "Wollen Sie eine Auftragsbestätigung
// drucken?" (yes prints it). Needs "Angebot bearbeiten". True when the
// state was written.
bool KLQuoteChangeState(QWidget *owner, const QString &quote_nr, TKLQuoteStateChange change);

// ---- printing

// The print settings of a quote: its printcolumns (one per line) when set,
// else the ten default columns.
QStringList KLQuotePrintColumns(const TQuoteRec &rec);
QStringList KLQuoteDefaultPrintColumns();

// The preview of one quote with its template. Needs "Preise sichtbar" and
// "Angebote anzeigen" or "Angebote drucken".
bool KLQuotePreview(QWidget *owner, const TQuoteRec &rec);

// Prints the selected quote records with their templates, asking first
// ("Wollen Sie wirklich die %d Angebote drucken?") when there is more than
// one. True when every one was printed. Rights as for the preview.
bool KLQuotePrintSelected(QWidget *owner, const QList<TQuoteRec> &selected);

// The order confirmation of the quote. True when printed.
bool KLQuotePrintOrderConfirmation(QWidget *owner, const QString &quote_nr);

} // namespace kl
