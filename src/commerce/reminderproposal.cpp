/*
 * Builds the proposal for an invoice's next reminder and works out the amounts a reminder states.
 * NextInvoiceReminderLevel picks the level from the reminders already written, and the caption,
 * fee and days then follow from that one number. The figures are a separate calculation on stored
 * amounts and do not depend on the proposal.
 */
#include "reminderproposal.h"

#include "commercemoney.h"
#include "invoiceamounts.h"
#include "kl_clock.h"
#include "sysconfiguration.h"

#include <algorithm>

namespace kl {

namespace {

int ClampReminderLevel(int level) { return std::clamp(level, 0, InvoiceReminderLastLevel); }

} // namespace

QString InvoiceReminderLevelCaption(int level)
{
    switch (level) {
    case 0: return QStringLiteral("Zahlungserinnerung");
    case 1: return QStringLiteral("1.Mahnung");
    case 2: return QStringLiteral("2.Mahnung");
    case 3: return QStringLiteral("Letzte Mahnung");
    default: return {};
    }
}

Currency InvoiceReminderLevelFee(const TSysConfiguration &config, int level)
{
    // Levels count from 0 here and from 1 in the settings, so level 0 reads the level1 field.
    // After the clamp only level 3 reaches the default branch.
    switch (ClampReminderLevel(level)) {
    case 0: return config.invoicereminder_fee_level1;
    case 1: return config.invoicereminder_fee_level2;
    case 2: return config.invoicereminder_fee_level3;
    default: return config.invoicereminder_fee_level4;
    }
}

int InvoiceReminderLevelDays(const TSysConfiguration &config, int level)
{
    switch (ClampReminderLevel(level)) {
    case 0: return config.invoicereminder_days_level1;
    case 1: return config.invoicereminder_days_level2;
    case 2: return config.invoicereminder_days_level3;
    default: return config.invoicereminder_days_level4;
    }
}

int NextInvoiceReminderLevel(const std::vector<TInvoiceReminderEntry> &reminders)
{
    // Starting at -1 makes the first reminder level 0. Live levels 0 and 1 with a cancelled 2 give
    // 2; a live 3 gives 4, which the clamp brings back to 3.
    int highest = -1;
    for (const TInvoiceReminderEntry &r : reminders)
        if (!r.cancelled)
            highest = std::max(highest, r.reminderlevel);
    return ClampReminderLevel(highest + 1);
}

TInvoiceReminderProposal ProposeInvoiceReminder(const std::vector<TInvoiceReminderEntry> &reminders,
                                                const TSysConfiguration &config, const QDate &today)
{
    TInvoiceReminderProposal p;
    // Must come first, since the caption, fee and due date below are looked up by this level.
    p.reminderlevel = NextInvoiceReminderLevel(reminders);
    p.levelcaption = InvoiceReminderLevelCaption(p.reminderlevel);
    p.reminderfee = InvoiceReminderLevelFee(config, p.reminderlevel);
    p.date_sent = today;
    p.date_due = today.addDays(InvoiceReminderLevelDays(config, p.reminderlevel));
    p.templatename = config.invoicereminder_template;
    return p;
}

TInvoiceReminderProposal ProposeInvoiceReminder(const std::vector<TInvoiceReminderEntry> &reminders,
                                                const TSysConfiguration &config)
{
    return ProposeInvoiceReminder(reminders, config, CurrentLocalDateTime().date());
}

TInvoiceReminderFigures InvoiceReminderFiguresOf(Currency total, Currency vat, Currency paymentReceived,
                                                 Currency reminderfee)
{
    TInvoiceFigures invoice;
    invoice.total = total;
    invoice.vat = vat;
    invoice.payment_received = paymentReceived;
    const TInvoiceAmounts amounts = CalcInvoiceAmounts(invoice);
    TInvoiceReminderFigures f;
    f.invoiceTotal = amounts.grandtotal;
    // Payment and fee are rounded to cents before they are used, so the printed figures add up.
    // Example: total 100, VAT 19, 50 paid and a fee of 5 give 119 invoiced, 69 left and 74 due. An
    // overpayment makes paymentLeft negative and lowers amountDue.
    f.paymentReceived = RoundCurrency(2, paymentReceived);
    f.paymentLeft = MoneySub(f.invoiceTotal, f.paymentReceived);
    f.reminderfee = RoundCurrency(2, reminderfee);
    f.amountDue = MoneyAdd(f.paymentLeft, f.reminderfee);
    return f;
}

} // namespace kl
