// Which commands of the invoice list are shown and enabled: the payment
// reminder only for an unpaid invoice due today or earlier, the output
// commands by the invoice's output type, paying, cancelling and restoring by
// its state, the new-invoice commands by the rights and the master, and
// nothing while the tree is disabled.

#include "invoicecommandsstate.h"

#include "kl_datetime.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

namespace ir = invoicetreerights;

// Turns a calendar day into the TDateTime the record's date fields take.
TDateTime day(int y, int m, int d) { return TDateTime::fromQDate(QDate(y, m, d)); }

// A user with every right on a list of one focused invoice, due today
// (10.06.2026), unpaid, printed by the print template.
TKLInvoiceTreeLook lookAt(const TInvoiceRec &rec)
{
    TKLInvoiceTreeLook l;
    // Starts from the full set of rights, so that a test can remove a single one and see what that
    // right alone decides.
    for (const char16_t *r : {ir::Create, ir::Delete, ir::Edit, ir::View, ir::Print, ir::Pdf, ir::PricesVisible,
                              ir::Export, ir::Templates, ir::Project, ir::Client, ir::Reminder})
        l.rights.insert(QString::fromUtf16(r));
    l.filter.MasterClient_Nr = QStringLiteral("{91B00000-0000-4000-8000-000000000002}");
    l.hasStatement = true;
    l.nodeCount = 3;
    l.invoiceCount = 1;
    // The selection must be exactly one invoice for the reminder; the "two selected" case below
    // raises this count to 2.
    l.selectedInvoiceCount = 1;
    l.selectedNodeCount = 1;
    // Today is a field of the look, not read from the clock, so the due-date cases give the same
    // result on any day.
    l.today = QDate(2026, 6, 10);
    l.focused = rec;
    return l;
}

// The invoice from which the cases start: neither paid nor cancelled, no template. Amounts carry
// four decimals, so 1'000'000 is 100.00 and the gross sum is 1'000'000 + 190'000 = 1'190'000, or
// 119.00.
TInvoiceRec invoice()
{
    TInvoiceRec r;
    r.Nodetype = ntivInvoice;
    r.invoice_nr = QStringLiteral("{91B00000-0000-4000-8000-000000000010}");
    // The same day as the look's today, which puts the unchanged invoice exactly on the limit
    // where a reminder becomes possible.
    r.date_due = day(2026, 6, 10);
    r.invoiceoutputtype = kliotPrint;
    r.total = TKLCurrency{1'000'000};   // 100,00 + 19,00 VAT
    r.vat = TKLCurrency{190'000};
    return r;
}

TEST(InvoiceCommandsState, ThePaymentReminderWaitsForTheDueDateOfAnUnpaidInvoice)
{
    // A row names its case, changes a fresh invoice and tells whether the reminder is enabled. The
    // days 9, 10 and 11 June lie around today; without a due date no reminder is possible.
    const struct {
        const char *name;
        std::function<void(TInvoiceRec &)> change;
        bool enabled;
    } cases[] = {
        {"due today", [](TInvoiceRec &) {}, true},
        {"due yesterday", [](TInvoiceRec &r) { r.date_due = day(2026, 6, 9); }, true},
        {"due tomorrow", [](TInvoiceRec &r) { r.date_due = day(2026, 6, 11); }, false},
        {"no due date", [](TInvoiceRec &r) { r.date_due = TDateTime(); }, false},
        {"paid in full", [](TInvoiceRec &r) {
             r.date_payed = day(2026, 6, 9);
             // Total plus VAT, 1'000'000 + 190'000, so nothing is left open.
             r.payment_received = TKLCurrency{1'190'000};
         }, false},
        {"paid in part", [](TInvoiceRec &r) {
             r.date_payed = day(2026, 6, 9);
             // This covers the net 100.00, and 19.00 are still owed. The payment date is set as in
             // the row before, so it must be the amount received, not the date, that ends the
             // reminder.
             r.payment_received = TKLCurrency{1'000'000};
         }, true},
        {"cancelled", [](TInvoiceRec &r) { r.date_canceled = day(2026, 6, 9); }, false},
        {"template", [](TInvoiceRec &r) { r.istemplate = true; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TInvoiceRec r = invoice();
        c.change(r);
        // Built after the change, because the look takes the record as it is at this moment.
        const TKLInvoiceTreeLook l = lookAt(r);
        EXPECT_EQ(KLInvoiceTreeCheckEnabled(pmciSendInvoiceReminder, QString(), l), c.enabled);
        // Visible in all eight cases: the invoice's state greys the reminder out but does not hide
        // it.
        EXPECT_TRUE(KLInvoiceTreeCheckVisible(pmciSendInvoiceReminder, QString(), l));
    }
    // without "Preise sichtbar", read-only, two selected or a disabled tree: never
    const struct {
        const char *name;
        std::function<void(TKLInvoiceTreeLook &)> change;
    } refusals[] = {
        {"no prices", [](TKLInvoiceTreeLook &l) { l.rights.remove(QString::fromUtf16(ir::PricesVisible)); }},
        {"read-only", [](TKLInvoiceTreeLook &l) { l.readOnly = true; }},
        {"two selected", [](TKLInvoiceTreeLook &l) { l.selectedInvoiceCount = 2; }},
        {"tree disabled", [](TKLInvoiceTreeLook &l) { l.controlChainEnabled = false; }},
    };
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.name);
        // Starts from the invoice due today, for which the first table expects an enabled
        // reminder. A refusal here therefore comes from the one thing the row changed.
        TKLInvoiceTreeLook l = lookAt(invoice());
        c.change(l);
        EXPECT_FALSE(KLInvoiceTreeCheckEnabled(pmciSendInvoiceReminder, QString(), l));
    }
}

TEST(InvoiceCommandsState, TheOutputTypeDecidesWhichExportsAndPrintingAreShown)
{
    // A GiroCode invoice behaves like a plain print invoice. XRechnung is the one type of the four
    // that can't be printed.
    const struct {
        TKLInvoiceOutputType output;
        bool xml, pdf, zugferd, print;
    } cases[] = {
        {kliotPrint, false, true, false, true},
        {kliotGiroCode, false, true, false, true},
        {kliotXRechnung, true, false, false, false},
        {kliotZugferd, false, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.output));
        TInvoiceRec r = invoice();
        r.invoiceoutputtype = c.output;
        const TKLInvoiceTreeLook l = lookAt(r);
        // The output type acts on visibility. A wrong type would show an export that doesn't fit
        // the invoice.
        EXPECT_EQ(KLInvoiceTreeCheckVisible(pmciXMLExport, QString(), l), c.xml);
        EXPECT_EQ(KLInvoiceTreeCheckVisible(pmciPDFExport, QString(), l), c.pdf);
        EXPECT_EQ(KLInvoiceTreeCheckVisible(pmciZugferdExport, QString(), l), c.zugferd);
        EXPECT_EQ(KLInvoiceTreeCheckVisible(pmciPrintInvoice, QString(), l), c.print);
        // the XML and ZUGFeRD buttons are always usable once shown
        EXPECT_TRUE(KLInvoiceTreeCheckEnabled(pmciXMLExport, QString(), l));
        // Checked for all four output types, also where the button is hidden, so being enabled
        // tells nothing about being shown.
        EXPECT_TRUE(KLInvoiceTreeCheckEnabled(pmciZugferdExport, QString(), l));
    }
}

TEST(InvoiceCommandsState, PayingCancellingAndRestoringFollowTheInvoicesState)
{
    // The four flags are the expected answers per state. In the "paid" row the payment date alone,
    // with no amount received, is enough to turn "mark paid" into "mark unpaid" and to forbid
    // cancelling. A cancelled invoice can still be marked paid, and a template offers none of the
    // four.
    const struct {
        const char *name;
        std::function<void(TInvoiceRec &)> change;
        bool markPaid, markUnpaid, cancel, uncancel;
    } cases[] = {
        {"open", [](TInvoiceRec &) {}, true, false, true, false},
        {"paid", [](TInvoiceRec &r) { r.date_payed = day(2026, 6, 1); }, false, true, false, false},
        {"cancelled", [](TInvoiceRec &r) { r.date_canceled = day(2026, 6, 1); }, true, false, false, true},
        {"template", [](TInvoiceRec &r) { r.istemplate = true; }, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TInvoiceRec r = invoice();
        c.change(r);
        const TKLInvoiceTreeLook l = lookAt(r);
        EXPECT_EQ(KLInvoiceTreeCheckEnabled(pmciMarkPayed, QString(), l), c.markPaid);
        EXPECT_EQ(KLInvoiceTreeCheckEnabled(pmciMarkNotPayed, QString(), l), c.markUnpaid);
        EXPECT_EQ(KLInvoiceTreeCheckEnabled(pmciCancelInvoice, QString(), l), c.cancel);
        // Cancelling and both payment commands are hidden whenever they are disabled, unlike the
        // reminder, which stays in sight. One flag therefore serves both checks.
        EXPECT_EQ(KLInvoiceTreeCheckVisible(pmciCancelInvoice, QString(), l), c.cancel);
        EXPECT_EQ(KLInvoiceTreeCheckEnabled(pmciUncancelInvoice, QString(), l), c.uncancel);
        EXPECT_EQ(KLInvoiceTreeCheckVisible(pmciMarkPayed, QString(), l), c.markPaid);
        EXPECT_EQ(KLInvoiceTreeCheckVisible(pmciMarkNotPayed, QString(), l), c.markUnpaid);
    }
}

TEST(InvoiceCommandsState, NewInvoicesNeedPricesTheCreateRightAndAMaster)
{
    const struct {
        const char *name;
        std::function<void(TKLInvoiceTreeLook &)> change;
        // Two flags, because a missing master greys the commands out but leaves them shown, while
        // a missing right, the switched-off option or a read-only list hides them as well.
        bool shown, enabled;
    } cases[] = {
        {"all there", [](TKLInvoiceTreeLook &) {}, true, true},
        {"no master", [](TKLInvoiceTreeLook &l) { l.filter.MasterClient_Nr.clear(); }, true, false},
        {"without master shown", [](TKLInvoiceTreeLook &l) {
             l.filter.MasterClient_Nr.clear();
             // This option lifts the need for a master: the same cleared master as in the row
             // before, but the commands are enabled again.
             l.displayDataWithoutMaster = true;
         }, true, true},
        {"no prices", [](TKLInvoiceTreeLook &l) { l.rights.remove(QString::fromUtf16(ir::PricesVisible)); }, false,
         false},
        {"no create", [](TKLInvoiceTreeLook &l) { l.rights.remove(QString::fromUtf16(ir::Create)); }, false, false},
        {"switched off", [](TKLInvoiceTreeLook &l) { l.treeOptions.include(klopActionDisabledNew); }, false, false},
        {"read-only", [](TKLInvoiceTreeLook &l) { l.readOnly = true; }, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TKLInvoiceTreeLook l = lookAt(invoice());
        c.change(l);
        // The button, its popup and the partial invoice must agree; a popup enabled by itself
        // would open on commands that can't be used.
        for (TqvKLTreeInvoicePopupmenuCommand cmd : {pmciNew, pmciNewOpenPopupmenu, pmciNewPartialInvoice}) {
            EXPECT_EQ(KLInvoiceTreeCheckVisible(cmd, QString(), l), c.shown) << int(cmd);
            EXPECT_EQ(KLInvoiceTreeCheckEnabled(cmd, QString(), l), c.enabled) << int(cmd);
        }
    }
    // a further partial invoice only from a partial one
    TInvoiceRec partial = invoice();
    // invoice() leaves the type at its default, which doesn't count as partial.
    EXPECT_FALSE(KLInvoiceTreeCheckEnabled(pmciNewFromPredecessor, QString(), lookAt(partial)));
    // The type is the one difference between the two checks, so it alone enables the follow-up
    // invoice.
    partial.invoicetype = klivtFirstPartial;
    EXPECT_TRUE(KLInvoiceTreeCheckEnabled(pmciNewFromPredecessor, QString(), lookAt(partial)));
}

TEST(InvoiceCommandsState, TheListPrintAndTheExcelExportNeedRowsAndRights)
{
    TKLInvoiceTreeLook l = lookAt(invoice());
    EXPECT_TRUE(KLInvoiceTreeCheckEnabled(pmciPrint, QString(), l));
    EXPECT_TRUE(KLInvoiceTreeCheckEnabled(pmciExportToExcel, QString(), l));
    l.rights.remove(QString::fromUtf16(ir::Export));
    EXPECT_FALSE(KLInvoiceTreeCheckEnabled(pmciExportToExcel, QString(), l));
    // Built anew so that the export right is back; otherwise the next refusal could come from the
    // right and not from the empty list.
    l = lookAt(invoice());
    // Both counts go to zero, since a list without invoices may still hold other nodes.
    l.nodeCount = 0;
    l.invoiceCount = 0;
    EXPECT_FALSE(KLInvoiceTreeCheckEnabled(pmciPrint, QString(), l));
    EXPECT_FALSE(KLInvoiceTreeCheckEnabled(pmciExportToExcel, QString(), l));

    // the default toolbar of a read-only list offers no writing command
    l = lookAt(invoice());
    l.readOnly = true;
    // The set is made from the look, not from a fixed list, so readOnly must be set before this
    // call.
    const TqvKLTreeInvoicePopupmenuCommands set = KLInvoiceTreeDefaultToolbarCommands(l);
    for (TqvKLTreeInvoicePopupmenuCommand c : {pmciDelete, pmciMarkPayed, pmciNewOpenPopupmenu, pmciChangeComment})
        EXPECT_FALSE(set.contains(c)) << int(c);
    // pmciEdit belongs to the commands that stay: in a read-only list it is not treated as a
    // writing command, while the comment, payment, delete and new commands are.
    for (TqvKLTreeInvoicePopupmenuCommand c : {pmciRefresh, pmciEdit, pmciPrint, pmciPreview, pmciGroupByOpenPopupmenu})
        EXPECT_TRUE(set.contains(c)) << int(c);
}

} // namespace
} // namespace kl
