#pragma once
// The proposal of a new payment reminder of an invoice: the next level after
// the live reminders, with the fee, the due date and the template the system
// settings give for that level; and the figures of a reminder, which its
// dialog shows and its letter prints.

#include "conversions.h"

#include <QDate>
#include <QString>

#include <vector>

namespace kl {

class TSysConfiguration;

// One reminder already written for the invoice.
struct TInvoiceReminderEntry {
    int reminderlevel = 0;  // 0 "Zahlungserinnerung" .. 3 "Letzte Mahnung"
    bool cancelled = false; // `storniert` set: does not count
};

struct TInvoiceReminderProposal {
    int reminderlevel = 0;
    QString levelcaption;
    Currency reminderfee = 0;
    QDate date_sent; // today
    QDate date_due;  // today + the days of the level
    QString templatename;
};

constexpr int InvoiceReminderLastLevel = 3;

// "Zahlungserinnerung", "1.Mahnung", "2.Mahnung", "Letzte Mahnung"; empty
// outside 0..3.
QString InvoiceReminderLevelCaption(int level);
// The fee and the days of a level (0..3) from the system settings (levels 1..4
// there); a level outside 0..3 is taken as the nearest one.
Currency InvoiceReminderLevelFee(const TSysConfiguration &config, int level);
int InvoiceReminderLevelDays(const TSysConfiguration &config, int level);

// The next level: the highest live level + 1, 0 without live reminders, at
// most the last level (so after "Letzte Mahnung" it is proposed again).
int NextInvoiceReminderLevel(const std::vector<TInvoiceReminderEntry> &reminders);

// The proposal for a new reminder written today.
TInvoiceReminderProposal ProposeInvoiceReminder(const std::vector<TInvoiceReminderEntry> &reminders,
                                                const TSysConfiguration &config, const QDate &today);
// The same for a reminder written today by the process clock.
TInvoiceReminderProposal ProposeInvoiceReminder(const std::vector<TInvoiceReminderEntry> &reminders,
                                                const TSysConfiguration &config);

// The figures of a reminder, in cents: the dialog shows the first three, the
// letter all five.
struct TInvoiceReminderFigures {
    Currency invoiceTotal = 0;    // "Rechnungsbetrag": total plus VAT
    Currency paymentReceived = 0; // "Bezahlt"
    Currency paymentLeft = 0;     // "Offener Betrag" of the dialog: what is left of the invoice
    Currency reminderfee = 0;     // "Mahngebühr"
    Currency amountDue = 0;       // what the letter asks for: what is left plus the fee
};
// From the invoice's stored total, VAT and payments received and the
// reminder's fee, as the invoice list reckons the invoice's gross total and
// remaining amount. ERangeError when an amount leaves the money range.
TInvoiceReminderFigures InvoiceReminderFiguresOf(Currency total, Currency vat, Currency paymentReceived,
                                                 Currency reminderfee);

} // namespace kl
