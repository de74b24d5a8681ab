#pragma once
// The proposal of a new payment reminder of an invoice: the next level after
// the live reminders, with the fee, the due date and the template the system
// settings give for that level.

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

} // namespace kl
