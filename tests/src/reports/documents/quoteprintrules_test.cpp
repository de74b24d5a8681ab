// What a quote, order-confirmation or reminder print decides before any
// window: its titles, file names, sections and filing texts, the output of
// the flags, when filing is offered, the template of a name, and the order
// confirmation's own texts.

#include "kl_quoteprintrules.h"

#include "enumcaptions.h"
#include "kl_reportfile.h"
#include "kl_reporttools.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace {

// The table holds complete strings, so a change to any visible text, key or folder shows up here.
// An empty printTitle means that the print dialog uses title itself. The order confirmation has
// both: the short form goes with the file name, the longer one with the print dialog and the
// filing question.
TEST(QuotePrintNames, TitlesFileNamesSectionsAndFilingOfEachDocument)
{
    const struct {
        const char *name;
        TKLDocumentOutputTexts texts;
        const char *title, *printTitle, *file, *section, *question, *caption, *key, *folder;
    } cases[] = {
        {"quote", KLQuoteOutputTexts(TKLQuoteDocument::Quote, QStringLiteral("A-100"), true), "Angebot A-100", "",
         "Angebot_A-100.pdf", "Quote",
         "Wollen Sie das Angebot als PDF-Dokument\r\n\r\n\"Angebot A-100\"\r\n\r\nin der Dokumentenverwaltung ablegen?",
         "Angebot in Dokumentenverwaltung", "{97832A30-910E-45D4-B091-0D9E9CF37C8E}",
         "{5C34EF46-B15C-4501-960C-D321DC8E72A2}"},
        {"quote without key", KLQuoteOutputTexts(TKLQuoteDocument::Quote, QStringLiteral("A-100"), false), "", "",
         "Angebot_.pdf", "Quote",
         "Wollen Sie das Angebot als PDF-Dokument\r\n\r\n\"\"\r\n\r\nin der Dokumentenverwaltung ablegen?",
         "Angebot in Dokumentenverwaltung", "{97832A30-910E-45D4-B091-0D9E9CF37C8E}",
         "{5C34EF46-B15C-4501-960C-D321DC8E72A2}"},
        {"order confirmation", KLQuoteOutputTexts(TKLQuoteDocument::OrderConfirmation, QStringLiteral("A-100"), true),
         "Auftragsbestätigung A-100", "Auftragsbestätigung zu Angebot A-100", "Auftragsbestätigung_A-100.pdf",
         "OrderConfirmation",
         "Wollen Sie die Auftragsbestätigung als PDF-Dokument\r\n\r\n\"Auftragsbestätigung zu Angebot A-100\"\r\n\r\n"
         "in der Dokumentenverwaltung ablegen?",
         "Auftragsbestätigung in Dokumentenverwaltung", "{14A4FA26-CC59-4A0D-BE83-AE5FDD71B67B}",
         "{E10E45BD-EBD1-4322-AB74-A6393A27FFBA}"},
        {"reminder", KLReminderOutputTexts(QStringLiteral("R-0815"), true), "Zahlungserinnerung zu Rechnung R-0815", "",
         "Zahlungserinnerung_Rechnung_R-0815.pdf", "InvoiceReminder",
         "Wollen Sie die Zahlungserinnerung als PDF-Dokument\r\n\r\n\"Zahlungserinnerung zu Rechnung R-0815\"\r\n\r\n"
         "in der Dokumentenverwaltung ablegen?",
         "Zahlungserinnerung in Dokumentenverwaltung", "{97832A30-910E-45D4-B091-0D9E9CF37C8E}",
         "{11C66112-19C3-4469-A6CB-CFCB58AA4155}"},
        {"number with a point", KLQuoteOutputTexts(TKLQuoteDocument::Quote, QStringLiteral("2024.7"), true),
         "Angebot 2024.7", "", "Angebot_2024.7.pdf", "Quote",
         "Wollen Sie das Angebot als PDF-Dokument\r\n\r\n\"Angebot 2024.7\"\r\n\r\nin der Dokumentenverwaltung ablegen?",
         "Angebot in Dokumentenverwaltung", "{97832A30-910E-45D4-B091-0D9E9CF37C8E}",
         "{5C34EF46-B15C-4501-960C-D321DC8E72A2}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.texts.title, QString::fromUtf8(c.title));
        EXPECT_EQ(c.texts.printTitle, QString::fromUtf8(c.printTitle));
        EXPECT_EQ(c.texts.fileName, QString::fromUtf8(c.file));
        EXPECT_EQ(c.texts.section, QString::fromUtf8(c.section));
        // This caption is the same for all documents, so it has no column in the table.
        EXPECT_EQ(c.texts.pdfCaption, QStringLiteral("PDF-Export"));
        EXPECT_EQ(c.texts.filingQuestion, QString::fromUtf8(c.question));
        EXPECT_EQ(c.texts.filingCaption, QString::fromUtf8(c.caption));
        // Quote and reminder expect the same key and the order confirmation a different one, so a
        // remembered answer is shared only between the first two.
        EXPECT_EQ(c.texts.filingKey, QString::fromUtf8(c.key));
        EXPECT_EQ(c.texts.documentFolder, QString::fromUtf8(c.folder));
    }
    // The path is inserted as given, between quotation marks. The line breaks are bare carriage
    // returns, unlike the CR LF pairs of the filing question.
    EXPECT_EQ(KLOrderConfirmationTemplateNotFoundText(QStringLiteral("/r/KL_QUOTE.klr")),
              QStringLiteral("Angebotsvorlage\r\r\"/r/KL_QUOTE.klr\"\r\rnicht gefunden."));
}

// Several flags may be set at once, and the order designer, preview, e-mail, PDF file decides
// between them. With no flag set the print dialog is the result.
TEST(QuotePrintOutput, TheFirstFlagThatAppliesAndFilingOnlyAfterMailOrPrintDialog)
{
    using K = TKLDocumentOutputKind;
    // Each row clears one more flag from the front while the later ones stay set, so every row
    // proves which output ranks next.
    const struct {
        bool design, preview, email, pdf;
        K kind;
    } outputs[] = {
        {true, true, true, true, K::Designer}, {false, true, true, true, K::Preview},
        {false, false, true, true, K::Email},  {false, false, false, true, K::PdfFile},
        {false, false, false, false, K::PrintDialog},
    };
    for (const auto &o : outputs)
        EXPECT_EQ(KLDocumentOutputOf(o.design, o.preview, o.email, o.pdf), o.kind) << int(o.kind);
    // Filing needs four things together: an output by mail or print dialog, a true result, the
    // store flag and the module. The first two rows meet them all; each later row breaks at least
    // one. A PDF export stands with a false result, as that is what such a print returns.
    const struct {
        K kind;
        bool result, store, module, offered;
    } filing[] = {
        {K::PrintDialog, true, true, true, true}, {K::Email, true, true, true, true},
        {K::Preview, true, true, true, false},    {K::Designer, true, true, true, false},
        {K::PdfFile, false, true, true, false},   {K::PrintDialog, false, true, true, false},
        {K::PrintDialog, true, false, true, false}, {K::Email, true, true, false, false},
    };
    for (const auto &f : filing)
        EXPECT_EQ(KLDocumentOffersFiling(f.kind, f.result, f.store, f.module), f.offered)
            << int(f.kind) << f.result << f.store << f.module;
}

// The name is taken from the call, then from the document's column, then from the setting. The
// flag tells whether the column holds a value at all: true with an empty string gives an empty
// name, false with the same string moves on to the setting S.
TEST(QuotePrintTemplate, TheNameOfTheCallTheDocumentOrTheSettingAndWhereItLeads)
{
    EXPECT_EQ(KLDocumentTemplateName(QStringLiteral("Eigen"), true, QStringLiteral("Spalte"), QStringLiteral("S")),
              QStringLiteral("Eigen"));
    EXPECT_EQ(KLDocumentTemplateName(QString(), true, QStringLiteral("Spalte"), QStringLiteral("S")),
              QStringLiteral("Spalte"));
    EXPECT_EQ(KLDocumentTemplateName(QString(), true, QString(), QStringLiteral("S")), QString())
        << "an empty column is the document's own choice";
    EXPECT_EQ(KLDocumentTemplateName(QString(), false, QString(), QStringLiteral("S")), QStringLiteral("S"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The choice depends on whether the file exists, so a real one-page report is saved as Da.klr,
    // while Fehlt.klr is never written.
    TKLReport r;
    r.addPage(QStringLiteral("Page1"));
    QString error;
    ASSERT_TRUE(KLReportSaveToFile(r, dir.filePath(QStringLiteral("Da.klr")), &error)) << error.toStdString();
    const QString folder = dir.path() + u'/';
    using C = TKLDocumentTemplateChoice;
    // Empty braces stand for the default choice, the built-in layout without a file. SIMPLE and
    // Einfach lead there in any letter case, and so does an empty name, but only where a built-in
    // layout is allowed; otherwise it is not found and just the folder is reported. An unknown
    // name such as Fehlt is not found even then, so a typing error does not quietly print the
    // built-in layout.
    const struct {
        const char *name;
        bool builtIn;
        C choice;
    } cases[] = {
        {"Da", true, {C::File, folder + QStringLiteral("Da.klr")}},
        {"Da", false, {C::File, folder + QStringLiteral("Da.klr")}},
        {"SIMPLE", true, {}},
        {"Einfach", true, {}},
        {"", true, {}},
        {"", false, {C::NotFound, folder}},
        {"Fehlt", true, {C::NotFound, folder + QStringLiteral("Fehlt.klr")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.builtIn ? " built-in" : ""));
        const C got = KLDocumentChooseTemplate(QString::fromUtf8(c.name), dir.path(), c.builtIn);
        EXPECT_EQ(got.kind, c.choice.kind);
        // Both sides are cleaned because a trailing or doubled slash would make equal paths differ
        // as strings.
        EXPECT_EQ(QDir::cleanPath(got.file), QDir::cleanPath(c.choice.file));
    }
}

// The first case passes empty settings, the second passes a text for each. An empty comment leaves
// the template's wording in place, whereas an empty title is replaced by Auftragsbestätigung.
TEST(QuotePrintTexts, TheOrderConfirmationsTitleTextsAndDateOfPrinting)
{
    const struct {
        const char *title, *before, *after;
        const char *shownTitle, *shownBefore, *shownAfter;
    } cases[] = {
        {"", "", "", "Auftragsbestätigung", "Vorlage davor", "Vorlage danach"},
        {"Bestätigung", "Vielen Dank", "Gruß", "Bestätigung", "Vielen Dank", "Gruß"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        TKLReport r;
        TKLBand *band = r.addPage(QStringLiteral("Page1"))->addBand(TKLBandType::ReportTitle, QStringLiteral("T"));
        // These are the memos the function looks up by name. lbreporttitle is left without a text,
        // so the default title seen in the first case must come from the function and not from the
        // template.
        for (const char *name : {"lbreporttitle", "memCommentBefore", "memcomment", "memDate"})
            band->add<TKLMemo>()->name = QLatin1String(name);
        ReportSetMemoText(r, QStringLiteral("memCommentBefore"), QStringLiteral("Vorlage davor"));
        ReportSetMemoText(r, QStringLiteral("memcomment"), QStringLiteral("Vorlage danach"));
        // Only the bracketed field is to be replaced by the date of printing. The place in front
        // of it belongs to the template and has to survive, giving Augsburg, 14.03.2024.
        ReportSetMemoText(r, QStringLiteral("memDate"), QStringLiteral("Augsburg, [sqlQuote.\"quotedate\"]"));
        KLOrderConfirmationApplyTexts(r, QString::fromUtf8(c.title), QString::fromUtf8(c.before),
                                      QString::fromUtf8(c.after), QDate(2024, 3, 14));
        // The cast is unchecked and the result is used at once, so this works only for names that
        // were added to the band as memos above.
        const auto text = [&r](const char *name) {
            return static_cast<const TKLMemo *>(r.FindObject(QLatin1String(name)))->text;
        };
        EXPECT_EQ(text("lbreporttitle"), QString::fromUtf8(c.shownTitle));
        EXPECT_EQ(text("memCommentBefore"), QString::fromUtf8(c.shownBefore));
        EXPECT_EQ(text("memcomment"), QString::fromUtf8(c.shownAfter));
        EXPECT_EQ(text("memDate"), QStringLiteral("Augsburg, 14.03.2024"));
    }
    // The report starts without any variable, so KLReminderSetTitle has to create reporttitle
    // itself and not merely fill an existing one.
    TKLReport level;
    KLReminderSetTitle(level, 2);
    ASSERT_NE(level.FindVariable(QStringLiteral("reporttitle")), nullptr);
    EXPECT_EQ(level.FindVariable(QStringLiteral("reporttitle"))->value, KLGetReminderleveltext(2));
}

} // namespace
