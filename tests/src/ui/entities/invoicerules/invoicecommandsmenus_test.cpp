// The invoice list's menus as data: the context menu offers the exports of
// the invoice's output type and names the number of invoices to print, the
// grouping menu offers "Vorlage" only while all entries are listed, and the
// radio groups check the current filter.

#include "invoicecommandsmenus.h"

#include "kl_datetime.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

namespace ir = invoicetreerights;

// Builds the state the menu functions read: one focused, selected invoice of the given output
// type, seen by a user with nine rights. A test copies it and changes the one field it is about,
// so the result can be traced to that field.
TKLInvoiceMenuContext menuContext(TKLInvoiceOutputType output)
{
    TKLInvoiceMenuContext c;
    for (const char16_t *r : {ir::Create, ir::Delete, ir::Edit, ir::View, ir::Print, ir::Pdf, ir::PricesVisible,
                              ir::Export, ir::Reminder})
        c.look.rights.insert(QString::fromUtf16(r));
    c.look.filter.MasterClient_Nr = QStringLiteral("{91B00000-0000-4000-8000-000000000002}");
    // The count picks the print caption: 1 gives "Rechnung drucken", 3 gives "3 Rechnungen
    // drucken".
    c.look.selectedInvoiceCount = 1;
    c.look.today = QDate(2026, 6, 10);
    TInvoiceRec r;
    r.Nodetype = ntivInvoice;
    r.invoice_nr = QStringLiteral("{91B00000-0000-4000-8000-000000000010}");
    r.invoiceoutputtype = output;
    // The record goes into the look after its fields are set; a later change to r would not reach
    // the context.
    c.look.focused = r;
    return c;
}

TEST(InvoiceCommandsMenus, TheContextMenuOffersTheExportsOfTheOutputType)
{
    // Expected items per output type: a plain print invoice offers PDF and printing, XRechnung the
    // XML file alone, and ZUGFeRD its own export and printing but no plain PDF.
    const struct {
        TKLInvoiceOutputType output;
        bool xml, pdf, zugferd, print;
    } cases[] = {
        {kliotPrint, false, true, false, true},
        {kliotXRechnung, true, false, false, false},
        {kliotZugferd, false, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.output));
        const TKLTreeMenu m = KLInvoicePopupMenu(menuContext(c.output));
        EXPECT_EQ(KLMenuOffers(m, QStringLiteral("XML-Export")), c.xml);
        EXPECT_EQ(KLMenuOffers(m, QStringLiteral("PDF-Export")), c.pdf);
        EXPECT_EQ(KLMenuOffers(m, QStringLiteral("ZUGFeRD-Export")), c.zugferd);
        EXPECT_EQ(KLMenuOffers(m, QStringLiteral("Rechnung drucken")), c.print);
        // These three don't depend on the output type. The record has neither a payment nor a
        // cancellation date, so it can be paid and cancelled, and there is nothing to restore.
        EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Als Bezahlt markieren")));
        EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Stornieren")));
        EXPECT_FALSE(KLMenuOffers(m, QStringLiteral("Stornierung aufheben")));
    }
    TKLInvoiceMenuContext three = menuContext(kliotPrint);
    // Just the count changes, while one record stays focused: the caption follows the selection
    // count.
    three.look.selectedInvoiceCount = 3;
    EXPECT_TRUE(KLMenuOffers(KLInvoicePopupMenu(three), QStringLiteral("3 Rechnungen drucken")));
    // read-only: nothing that writes
    TKLInvoiceMenuContext ro = menuContext(kliotPrint);
    ro.look.readOnly = true;
    const TKLTreeMenu m = KLInvoicePopupMenu(ro);
    for (const char *caption : {"Stornieren", "Interne Notiz ändern", "Vorlage erstellen"})
        EXPECT_FALSE(KLMenuOffers(m, QString::fromUtf8(caption))) << caption;
}

// The export menu names the file it writes: the workbook is an .xlsx file.
TEST(InvoiceCommandsMenus, TheExportMenuNamesTheWorkbookItWrites)
{
    TKLInvoiceMenuContext c = menuContext(kliotPrint);
    c.look.useExcel = true;
    const TKLTreeMenu m = KLInvoiceExportMenu(c);
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Excel (.xlsx)")));
    EXPECT_FALSE(KLMenuOffers(m, QStringLiteral("Excel (.xls)")));
    // The same context with one flag flipped, so the item can vanish for no other reason.
    c.look.useExcel = false;
    EXPECT_FALSE(KLMenuOffers(KLInvoiceExportMenu(c), QStringLiteral("Excel (.xlsx)")));
}

TEST(InvoiceCommandsMenus, TheGroupingMenuOffersTheTemplateItemOnlyForAllEntries)
{
    for (const TqvKLTreeFilterTemplate t : {klftAllEntries, klftNoTemplates, klftOnlytemplates}) {
        SCOPED_TRACE(int(t));
        TKLInvoiceMenuContext c = menuContext(kliotPrint);
        c.look.filter.FilterTemplate = t;
        c.look.filter.GroupBy = klgbivMonthDue;
        // The captions have positions: "Kostenstelle" comes first and carries the data "1" below,
        // so the numbering starts at 1 and not at 0.
        c.userfieldCaptions = {QStringLiteral("Kostenstelle"), QString()};
        const TKLTreeMenu m = KLInvoiceGroupByMenu(c);
        const TKLTreeMenuItem *tmpl = KLFindMenuItem(m, QStringLiteral("Vorlage"));
        // Checks both directions in one step: the item must exist for klftAllEntries and be absent
        // for the other two filters.
        ASSERT_EQ(tmpl != nullptr, t == klftAllEntries);
        if (tmpl) {
            // While all entries are listed the item is a fixed tick: checked, but not to be
            // switched off by hand.
            EXPECT_TRUE(tmpl->checked);
            EXPECT_FALSE(tmpl->enabled);
        }
        const TKLTreeMenuItem *due = KLFindMenuItem(m, QStringLiteral("Monat fällig"));
        ASSERT_NE(due, nullptr);
        // The grouping by due month stays checked under all three template filters, so the two
        // settings don't influence one another.
        EXPECT_TRUE(due->checked);
        const TKLTreeMenuItem *field = KLFindMenuItem(m, QStringLiteral("Kostenstelle"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->data, u"1");
        EXPECT_FALSE(field->checked);
    }
    TKLInvoiceMenuContext c = menuContext(kliotPrint);
    c.look.filter.FilterInvoiceState = klisDue;
    const TKLTreeMenuItem *due = KLFindMenuItem(KLInvoiceStatusMenu(c), QStringLiteral("Fällige"));
    ASSERT_NE(due, nullptr);
    EXPECT_TRUE(due->checked);
    EXPECT_EQ(due->command, int(pmciFilterStatusDue));
}

} // namespace
} // namespace kl
