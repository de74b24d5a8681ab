// The invoice dialog's output rules: the flags of each item-list command
// (e-mail and DATEV as XRechnung only while the combo shows it), the options
// record it hands to the print routine, the print date after a print or a
// preview, the QR-invoice currency check, the clipboard rule (the same text
// twice offers once; an unreadable clipboard is no change) and which
// attachments show as pictures.

#include "invoiceoutput.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

using A = TKLInvoiceItemCommandAction;

TEST(InvoiceOutput, EachItemCommandAsksForItsFlags)
{
    const struct {
        int command;
        bool comboXRechnung;
        TKLInvoiceItemCommandOutput out;
    } cases[] = {
        {16, false, {A::ShowTimes, {}}},
        {17, false, {A::ShowOpenTimes, {}}},
        {28, true, {A::Print, {}}},
        {29, true, {A::Print, {.preview = true}}},
        {30, false, {A::Print, {.SendByEmail = true}}},
        {30, true, {A::Print, {.SendByEmail = true, .XRechnung = true}}},
        {31, true, {A::Print, {.PDFExport = true}}},
        {32, false, {A::ExportXRechnung, {}}},
        {33, false, {A::Print, {.SendToDatev = true}}},
        {33, true, {A::Print, {.SendToDatev = true, .XRechnung = true}}},
        {34, false, {A::Print, {.PDFExport = true, .XRechnung = true}}},
        {28 | 0x80, false, {A::Print, {}}},   // only the low 7 bits count
        {6, true, {}},
        {35, true, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLInvoiceItemCommandOutput(c.command, c.comboXRechnung), c.out) << c.command;
}

TEST(InvoiceOutput, ThePrintRoutineGetsTheDialogsTemplateParametersAndFlags)
{
    TKLInvoiceDialogPrintState state;
    state.outputType = kliotZugferd;
    state.templatename = QStringLiteral("KL_INVOICE_2");
    state.columnParams = {QStringLiteral("memPosCol_Visible=true")};
    state.printTimestampList = true;
    state.hasDiscount = true;
    state.hasDownpaymentPrice = true;
    QStringList params = state.columnParams;
    const TKLInvoicePrintOptions o =
        KLInvoiceDialogPrintOptions(state, {.SendByEmail = true, .PDFExport = true, .SendToDatev = true}, &params);
    EXPECT_FALSE(o.preview);
    EXPECT_FALSE(o.Edit);
    EXPECT_TRUE(o.SaveToDMS);
    EXPECT_EQ(o.templatename, QStringLiteral("KL_INVOICE_2"));
    EXPECT_TRUE(o.SendByEmail);
    EXPECT_TRUE(o.SendToDATEV);
    EXPECT_EQ(o.slParameters, &params);
    EXPECT_TRUE(o.templatepath.isEmpty());
    EXPECT_TRUE(o.PDFExport);
    EXPECT_TRUE(o.IsZugferd);
    EXPECT_TRUE(o.PrintTimestampList);
    EXPECT_FALSE(o.DirectPrint);
    EXPECT_TRUE(o.HasDiscount);
    EXPECT_TRUE(o.HasDownpaymentPrice);

    state.outputType = kliotXRechnung;
    const TKLInvoicePrintOptions preview = KLInvoiceDialogPrintOptions(state, {.preview = true}, &params);
    EXPECT_TRUE(preview.preview);
    EXPECT_FALSE(preview.IsZugferd);
    EXPECT_FALSE(preview.PDFExport);
    EXPECT_FALSE(preview.SendByEmail);
}

TEST(InvoiceOutput, ThePrintDateAfterAPrintAPreviewOrAFailure)
{
    const TDateTime today = TDateTime::fromQDate(QDate(2024, 3, 14));
    const TDateTime earlier = TDateTime::fromQDate(QDate(2024, 3, 1));
    const struct {
        bool outcome, preview;
        TDateTime before;
        TKLInvoicePrintDateStep after;
    } cases[] = {
        {true, true, 0, {today, false}},          // a preview of a never-printed invoice
        {true, true, earlier, {earlier, false}},  // a preview keeps a print date
        {true, false, 0, {today, true}},
        {true, false, earlier, {today, true}},
        {false, false, earlier, {earlier, false}}, // a failed print keeps it
        {false, true, 0, {0, false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLInvoicePrintDateAfterOutput(c.outcome, c.preview, c.before, today), c.after)
            << c.outcome << c.preview << double(c.before);
}

TEST(InvoiceOutput, AQRInvoiceNeedsEuroOrFrancs)
{
    for (const char *ok : {"EUR", "EURO", "CHF", "Euro (EUR)", "Schweizer Franken (CHF)"})
        EXPECT_TRUE(KLQRInvoiceCurrencyAllowed(QString::fromUtf8(ok))) << ok;
    for (const char *no : {"USD", "US-Dollar (USD)", "", "eur"})
        EXPECT_FALSE(KLQRInvoiceCurrencyAllowed(QString::fromUtf8(no))) << no;
    EXPECT_EQ(QString::fromUtf16(KLQRInvoiceCurrencyMessage),
              QStringLiteral("QR-Rechnung nur möglich wenn Währung in EURO oder CHF!"));
}

TEST(InvoiceOutput, TheClipboardOffersANewTextWithItemsOnce)
{
    const QString items = QStringLiteral("14.03.2024\tMontage\t2\t50\tStd.");
    TKLInvoiceClipboardWatch watch;
    EXPECT_TRUE(watch.Changed(items));
    EXPECT_FALSE(watch.Changed(items));             // the same text again
    EXPECT_FALSE(watch.Changed(std::nullopt));      // unreadable: no change
    EXPECT_EQ(watch.OldClipboard(), items);
    EXPECT_FALSE(watch.Changed(QStringLiteral("Hallo Welt")));   // new, but no items
    EXPECT_EQ(watch.OldClipboard(), QStringLiteral("Hallo Welt"));
    EXPECT_TRUE(watch.Changed(items));              // back again after another text
}

TEST(InvoiceOutput, PicturesByTheirExtensionInAnyCase)
{
    for (const char *picture : {"Bild.Jpeg", "a.png", "b.JPG", "c.bmp", "d.gif", "e.tif", "f.TIFF", "g.emf",
                                "h.wmf", "/tmp/x.y/Scan.jpeg"})
        EXPECT_TRUE(KLInvoiceAttachmentIsPicture(QString::fromUtf8(picture))) << picture;
    for (const char *other : {"Vertrag.pdf", "Notiz.txt", "png", "Bild.jpeg.pdf", ""})
        EXPECT_FALSE(KLInvoiceAttachmentIsPicture(QString::fromUtf8(other))) << other;
}

} // namespace
} // namespace kl
