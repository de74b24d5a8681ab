// The report variables every document gets: the sender line above the window
// address from the company's own line or its settings, the sample sender and
// recipient only for a template shown without a document, and the refusal of
// a document without a recipient.

#include "kl_documentoutput.h"

#include "kl_testsupport.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

using report::TKLReport;

// KLDocumentSenderLine has to append this text directly to the sample line: the expected value is
// sample + kHint, compared character for character, so the four leading blanks count too.
const QString kHint =
    QStringLiteral("    <- Diese Adresszeile können Sie in der Konfiguration in den Systemeinstellungen ändern ->");

TEST(DocumentSenderLine, TheCompanysOwnLineElseItsSettingsAndTheSampleOnlyWithoutADocument)
{
    // The sample is fetched from the program, not spelled out here, because a setting equal to it
    // counts as no line of its own. In the table it gives way to the company just as the empty
    // setting does.
    const QString sample = KLDefaultTemplateAddressline();
    const QString company = QStringLiteral("Vantrel GmbH · Hafenstraße 3 · 20457 Hamburg");
    // The order of choice shows in the rows: a setting that differs from the sample wins over the
    // company, then comes the company's line, and with neither a document gets an empty line. The
    // document flag changes the result in the last pair only: with no company, true gives nothing
    // and false gives the sample with the hint.
    const struct {
        const char *what;
        QString setting, company;
        bool document;
        QString line;
    } cases[] = {
        {"own line", QStringLiteral("Eigene Zeile · Weg 1"), company, true, QStringLiteral("Eigene Zeile · Weg 1")},
        {"own line, no document", QStringLiteral("Eigene Zeile · Weg 1"), company, false,
         QStringLiteral("Eigene Zeile · Weg 1")},
        {"sample, company set", sample, company, true, company},
        {"sample, company set, no document", sample, company, false, company},
        {"empty, company set", QString(), company, true, company},
        {"sample, no company", sample, QString(), true, QString()},
        {"sample, no company, no document", sample, QString(), false, sample + kHint},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLDocumentSenderLine(c.setting, c.company, c.document), c.line) << c.what;
}

TEST(DocumentReportVariables, ADocumentTakesItsRecipientAndTheCompanysSenderNeverTheSample)
{
    ScopedKLConfig config;
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    // These four fields are what the sender line is built from: zip and city are joined by a
    // blank, the other parts by " · ", giving "Vantrel GmbH · Hafenstraße 3 · 20457 Hamburg" in
    // the checks below.
    sys->company_name = QStringLiteral("Vantrel GmbH");
    sys->company_address1 = QStringLiteral("Hafenstraße 3");
    sys->company_zip = QStringLiteral("20457");
    sys->company_city = QStringLiteral("Hamburg");
    // An empty key marks the template without a document. Only that row expects the sample address
    // and the sample name in the salutation; a document that lacks a salutation gets the neutral
    // one instead.
    const struct {
        const char *what;
        QString key, address, salutation;
        QString contactAddress, salutationShown;
    } cases[] = {
        {"document", QStringLiteral("{6D1C2B47-2E4F-4B1B-9F0E-2A3C4D5E6F70}"),
         QStringLiteral("Muster GmbH\r\nRathausplatz 1\r\n86150 Augsburg"), QStringLiteral("Guten Tag Herr Muster"),
         QStringLiteral("Muster GmbH\r\nRathausplatz 1\r\n86150 Augsburg"), QStringLiteral("Guten Tag Herr Muster")},
        {"document without salutation", QStringLiteral("{6D1C2B47-2E4F-4B1B-9F0E-2A3C4D5E6F70}"),
         QStringLiteral("Muster GmbH\r\nRathausplatz 1\r\n86150 Augsburg"), QString(),
         QStringLiteral("Muster GmbH\r\nRathausplatz 1\r\n86150 Augsburg"),
         QStringLiteral("Sehr geehrte Damen und Herren,")},
        {"a template without a document", QString(), QString(), QString(), KLDocumentSampleAddress(),
         QStringLiteral("Sehr geehrter Herr Mustermann,")},
    };
    for (const auto &c : cases) {
        // A new report for each row keeps variables set by the previous row from satisfying the
        // lookups below.
        TKLReport report;
        TKLDocumentReportValues values;
        values.key = c.key;
        values.contactAddress = c.address;
        values.salutation = c.salutation;
        // The address line is the sample in all three rows, so the company's line expected at the
        // end proves that the sample gives way to the configured company, with and without a
        // document.
        values.addressLine = KLDefaultTemplateAddressline();
        KLDocumentSetReportVariables(report, {}, QString(), values);
        EXPECT_EQ(report.FindVariable(QStringLiteral("ContactAddress"))->value, c.contactAddress) << c.what;
        EXPECT_EQ(report.FindVariable(QStringLiteral("salutation"))->value, c.salutationShown) << c.what;
        EXPECT_EQ(report.FindVariable(QStringLiteral("addressline"))->value,
                  QStringLiteral("Vantrel GmbH · Hafenstraße 3 · 20457 Hamburg"))
            << c.what;
    }
}

TEST(DocumentRecipient, ADocumentWithoutRecipientIsRefusedWithWhatLacksAnAddress)
{
    // The test keeps its own pointer to the notifier, since it reads and clears the recorded
    // messages after handing it to the scope.
    const auto notifier = std::make_shared<test::RecordingNotifier>();
    const ScopedNotifier scoped(notifier);
    TKLDocumentReportValues values;
    values.key = QStringLiteral("{6D1C2B47-2E4F-4B1B-9F0E-2A3C4D5E6F70}");
    values.recipientMissing = QStringLiteral("Beim Kontakt „Frau Nina Ohne“ fehlt Straße und Ort.");
    // A refusal needs a key, a blank address and no design mode together. Blanks and a line break
    // count as no address, and designing or an empty key lets the empty address pass.
    const struct {
        const char *what;
        QString key, address;
        bool design, printed;
    } cases[] = {
        {"no address", values.key, QString(), false, false},
        {"blank address", values.key, QStringLiteral("  \r\n"), false, false},
        {"an address", values.key, QStringLiteral("Muster GmbH\r\nRathausplatz 1\r\n86150 Augsburg"), false, true},
        {"designing", values.key, QString(), true, true},
        {"no document", QString(), QString(), false, true},
    };
    for (const auto &c : cases) {
        // One notifier serves all rows; without clearing, the second refusal would find two
        // messages and fail the size check.
        notifier->messages.clear();
        TKLDocumentReportValues v = values;
        v.key = c.key;
        v.contactAddress = c.address;
        EXPECT_EQ(KLDocumentCheckRecipient(nullptr, v, QStringLiteral("Die Zahlungserinnerung"), c.design), c.printed)
            << c.what;
        if (c.printed) {
            EXPECT_TRUE(notifier->messages.isEmpty()) << c.what;
            continue;
        }
        // The size is asserted, not expected, because the next checks index the first message.
        ASSERT_EQ(notifier->messages.size(), 1) << c.what;
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Anschrift fehlt"));
        // The text has three paragraphs: the document's name passed in with the refusal, then
        // recipientMissing unchanged, then the request to enter an address.
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Die Zahlungserinnerung kann nicht ausgegeben werden: Die Anschrift des Empfängers "
                                 "fehlt.\r\n\r\nBeim Kontakt „Frau Nina Ohne“ fehlt Straße und Ort.\r\n\r\nBitte tragen "
                                 "Sie beim Kontakt oder beim Kunden eine Anschrift mit Straße und Ort ein."));
        EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    }
}

} // namespace
} // namespace kl
