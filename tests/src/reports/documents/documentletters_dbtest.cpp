// The shipped letters printed to PDF through their prints on every test
// server and read back with pdftotext: the quote and its order confirmation
// (each its own title, headings and subtotals without a position, the items
// with two decimals and the currency, the sums down to the gross total the
// quote dialog reckons), the payment reminder (the dialog's figures, the
// payments received, the fee and the open amount with it, the reminder's own
// due date, the contact's salutation), the recipient (the contact, else the
// client's address; without one the letter is refused with what is missing)
// and the company's sender line in one line above it.
#include "quoteprint_dbfixture.h"

#include "currencies.h"
#include "invoicereminderedit.h"
#include "kl_invoiceprint.h"
#include "kladconnection.h"
#include "quoteitemmodel.h"
#include "quoteitemposting.h"

namespace quoteprinttest {

namespace {

const QString kDemo = testKey(840);
const QString kLetterInvoice = testKey(850);
const QString kLetterReminder = testKey(851);
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kPieces = QStringLiteral("{8D949B17-80BF-4C1D-93CC-628B13D9A76F}");
const QString kFlatRate = QStringLiteral("{FD53F186-D378-43A0-B2EE-F0648A58180B}");
const QString kPercent = QString::fromUtf16(KLQuoteItemUnitPercent);

// The page's lines as pdftotext lays them out, each with its runs of blanks
// made one, empty lines left out.
QStringList lines(const QString &file)
{
    QStringList result;
    for (const QString &line : pdfPageText(file, 1).split(u'\n'))
        if (!line.simplified().isEmpty())
            result << line.simplified();
    return result;
}

QString lineWith(const QStringList &lines, const QString &text)
{
    return lines.filter(text).value(0);
}

class DocumentLettersDb : public QuotePrintDb {
protected:
    void SetUp() override
    {
        QuotePrintDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ship(KLBuildShippedQuoteTemplate, "KL_QUOTE.klr");
        ship(KLBuildShippedOrderConfirmationTemplate, "KL_ORDERCONFIRMATION.klr");
        ship(KLBuildShippedReminderTemplate, "KL_REMINDER.klr");
        sys->quote_template = QString::fromUtf16(KLQuoteShippedTemplate);
        sys->ModuleActiveClients = true;   // documents then keep their own currency
        sys->salutation = QStringLiteral("Sehr geehrte(r) %%lastname%%,");
        sys->company_name = QStringLiteral("Vantrel GmbH");
        sys->company_address1 = QStringLiteral("Hafenstraße 3");
        sys->company_zip = QStringLiteral("20457");
        sys->company_city = QStringLiteral("Hamburg");
        sys->company_iban = QStringLiteral("DE02120300000000202051");
        sys->company_bic = QStringLiteral("BYLADEM1001");
        for (const auto &[key, name, shortcut] :
             {std::tuple{kNone, "", ""}, std::tuple{kPieces, "Stück", "Stk."}, std::tuple{kHourUnit, "Stunden", "Std."},
              std::tuple{kFlatRate, "Pauschal", "PA"}, std::tuple{kPercent, "Prozent", "%"}})
            exec(QStringLiteral("insert into itemunits (itemunit_nr, itemunitname, shortcut) values (?, ?, ?)"),
                 {key, QString::fromUtf8(name), QString::fromUtf8(shortcut)});
        exec(QStringLiteral("insert into itemcategory (itemcategory_nr, itemcategoryname) values (?, '')"), {kNone});
    }

    // The quote dialog's demo quote A-012, its items reckoned and posted as
    // the dialog saves them: the heading "Hochzeitstorte", two items and their
    // subtotal, two more (one of them 10 % of 695,00), 10 % discount; the
    // quote row with the sums, the quote's own template "KL_QUOTE".
    TQuoteSums postDemoQuote()
    {
        TKLQuoteItemsEnv env;
        env.defaultVAT = 19;
        env.roundMode = sys->invoice_roundmode;
        TKLQuoteItemModel model(env);
        model.MasterQuote_Nr = kDemo;
        const auto item = [](int n, TKLInvoiceItemType type, const char *text, double quantity, double price,
                             const QString &unit) {
            TQuoteItemValues v;
            v.quoteitem_nr = testKey(860 + n);
            v.itemtype = type;
            v.itemtext = QString::fromUtf8(text);
            v.quantity = quantity;
            v.price = CurrencyFromDouble(price);
            v.itemunit_nr = unit;
            v.vatpercentage = type == kliiElementInvoiceitem ? 19 : 0;
            v.orderpos_intern = n;
            return v;
        };
        model.Items() = {item(1, kliiElementTitle, "Hochzeitstorte", 0, 0, kNone),
                         item(2, kliiElementInvoiceitem, "Hochzeitstorte, drei Etagen, Vanille und Himbeere", 1, 450,
                              kPieces),
                         item(3, kliiElementInvoiceitem, "Dekoration mit frischen Blüten", 3, 55, kHourUnit),
                         item(4, kliiElementSubTotal, "Zwischensumme Torte", 0, 0, kNone),
                         item(5, kliiElementInvoiceitem, "Lieferung und Aufbau vor Ort", 1, 80, kFlatRate),
                         item(6, kliiElementInvoiceitem, "Wochenendzuschlag", 10, 695, kPercent)};
        model.SetDiscountPercentage(10);
        model.RecalcGroupSum(true);
        PostQuoteItems(*KLDBConnectionOrMain(nullptr), model, kDemo);
        const TQuoteSums sums = model.Sums();
        exec(QStringLiteral("insert into quotes (quote_nr, quotenumber, quotename, client_nr, contact_nr, quotedate, "
                            "currency_lcid, hasvat, templatename, deliveryterms, totalbeforediscount, "
                            "discountpercentage, total, vat) values (?, 'A-012', 'Hochzeit Öztürk, 27.06.2026', ?, ?, "
                            "?, 1031, 1, 'KL_QUOTE', '4 Wochen nach Auftragseingang', ?, 10, ?, ?)"),
             {kDemo, kClientC, kContactK, Day(2026, 6, 8), CurrencyToDouble(sums.TotalPrice),
              CurrencyToDouble(sums.TotalPriceWithDiscount), CurrencyToDouble(sums.TotalVAT)});
        return sums;
    }

    // The document as PDF file (the order confirmation behind its report
    // options, accepted); false when it was not written.
    bool letterPdf(TKLQuoteDocument document, const QString &key)
    {
        QFile::remove(pdfTarget());
        notifier->fileNames = {pdfTarget()};
        // every column, as the quote list asks for them
        const QStringList columns = KLQuoteDefaultPrintColumns();
        if (document == TKLQuoteDocument::OrderConfirmation) {
            whenModal([](QWidget *dialog) {
                auto *options = qobject_cast<TfrmReportOptions *>(dialog);
                ASSERT_NE(options, nullptr);
                options->accept();
            });
            PrintOrderConfirmationReport(nullptr, key, false, true, QString(), &columns, false, QString(), false,
                                         false);
        } else {
            PrintQuoteReport(nullptr, key, false, true, QString(), &columns, false, QString(), false, false);
        }
        return QFileInfo::exists(pdfTarget());
    }
    bool invoicePdf(const QString &key)
    {
        QFile::remove(pdfTarget());
        TKLInvoicePrint print(nullptr, key);
        return print.Prepare(TKLInvoicePrintOptions()) && print.WritePdf(pdfTarget()) && QFileInfo::exists(pdfTarget());
    }
    bool reminderPdf(const QString &key)
    {
        QFile::remove(pdfTarget());
        notifier->fileNames = {pdfTarget()};
        PrintInvoiceReminderReport(nullptr, key, false, true, QString(), nullptr, false, QString(), false, false);
        return QFileInfo::exists(pdfTarget());
    }
    // Invoice R-0815 of Muster GmbH to Max Muster: total, VAT and payments as
    // given, with a "1.Mahnung" of the fee due 24.06.2026.
    void addLetterReminder(double total, double vat, double paid, double fee, int currencyLcid)
    {
        exec(QStringLiteral("delete from invoicereminders where invoicereminder_nr = ?"), {kLetterReminder});
        exec(QStringLiteral("delete from invoices where invoice_nr = ?"), {kLetterInvoice});
        exec(QStringLiteral("insert into invoices (invoice_nr, invoicenumber, client_nr, contact_nr, invoicedate, "
                            "date_due, total, vat, payment_received, currency_lcid) values (?, 'R-0815', ?, ?, ?, ?, ?, "
                            "?, ?, ?)"),
             {kLetterInvoice, kClientC, kContactK, Day(2026, 5, 6), Day(2026, 5, 20), total, vat, paid, currencyLcid});
        exec(QStringLiteral("insert into invoicereminders (invoicereminder_nr, invoice_nr, reminderlevel, reminderfee, "
                            "date_sent, date_due, currency_lcid) values (?, ?, 1, ?, ?, ?, ?)"),
             {kLetterReminder, kLetterInvoice, fee, Day(2026, 6, 10), Day(2026, 6, 24), currencyLcid});
    }
};

} // namespace

TEST_F(DocumentLettersDb, TheQuoteAndItsOrderConfirmationPrintTheirTitleItemsAndGrossTotal)
{
    const TQuoteSums sums = postDemoQuote();
    const QString gross = FormatCurrencyLCID(1031, 2, true, sums.grossTotal);
    ASSERT_EQ(gross, QStringLiteral("818,78 €")) << "the quote dialog's \"Gesamt:\"";
    const struct {
        TKLQuoteDocument document;
        const char *title, *subject, *other;
    } cases[] = {
        {TKLQuoteDocument::Quote, "Angebot A-012", "Hochzeit Öztürk, 27.06.2026", "Auftragsbestätigung"},
        // the quote's own template "KL_QUOTE" is the quote's: the order
        // confirmation prints with its own
        {TKLQuoteDocument::OrderConfirmation, "Auftragsbestätigung",
         "zu Angebot A-012 vom 08.06.2026: Hochzeit Öztürk, 27.06.2026", "Angebot A-012"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(letterPdf(c.document, kDemo)) << errorTexts().join(u'\n').toStdString();
        const QStringList page = lines(pdfTarget());
        SCOPED_TRACE(page.join(u'\n').toStdString());
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.title)));
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.subject)));
        EXPECT_FALSE(page.contains(QString::fromUtf8(c.other)));
        // the heading and the subtotal are no positions; the subtotal shows its sum
        EXPECT_TRUE(page.contains(QStringLiteral("Hochzeitstorte")));
        EXPECT_EQ(lineWith(page, QStringLiteral("Zwischensumme Torte")), QStringLiteral("Zwischensumme Torte 615,00 €"));
        // the ordinary items numbered 1 to 4 with two decimals, unit and currency
        const struct {
            const char *start, *rest;
        } items[] = {
            {"1 Hochzeitstorte, drei Etagen, Vanille und", "1,00 Stk. 450,00 € 450,00 €"},
            {"2 Dekoration mit frischen Blüten", "3,00 Std. 55,00 € 165,00 €"},
            {"3 Lieferung und Aufbau vor Ort", "1,00 PA 80,00 € 80,00 €"},
            {"4 Wochenendzuschlag", "10,00 % 695,00 € 69,50 €"},
        };
        QStringList numbered;
        for (const auto &i : items)
            numbered << QString::fromUtf8(i.start) + u' ' + QString::fromUtf8(i.rest);
        static const QRegularExpression position(QStringLiteral("^\\d{1,2} "));
        EXPECT_EQ(page.filter(position), numbered);
        // the sums as the quote dialog reckons them, down to what the client pays
        EXPECT_EQ(lineWith(page, QStringLiteral("Summe netto")), QStringLiteral("Summe netto 764,50 €"));
        EXPECT_EQ(lineWith(page, QStringLiteral("Rabatt 10%")), QStringLiteral("Rabatt 10% -76,45 €"));
        EXPECT_EQ(lineWith(page, QStringLiteral("MwSt.")), QStringLiteral("MwSt. 130,73 €"));
        EXPECT_EQ(lineWith(page, QStringLiteral("Gesamtbetrag")), QStringLiteral("Gesamtbetrag ") + gross);
    }
}

TEST_F(DocumentLettersDb, AQuoteWithoutDiscountMovesItsVATAndGrossTotalUpToTheNetSum)
{
    postDemoQuote();
    exec(QStringLiteral("update quotes set discountpercentage = 0 where quote_nr = ?"), {kDemo});
    ASSERT_TRUE(letterPdf(TKLQuoteDocument::Quote, kDemo)) << errorTexts().join(u'\n').toStdString();
    const QStringList page = lines(pdfTarget());
    const qsizetype net = page.indexOf(lineWith(page, QStringLiteral("Summe netto")));
    ASSERT_GE(net, 0) << page.join(u'\n').toStdString();
    EXPECT_EQ(page.mid(net, 3), (QStringList{QStringLiteral("Summe netto 764,50 €"), QStringLiteral("MwSt. 145,26 €"),
                                             QStringLiteral("Gesamtbetrag 909,76 €")}))
        << page.join(u'\n').toStdString();
    EXPECT_TRUE(page.filter(QRegularExpression(QStringLiteral("^Rabatt |^Nettobetrag"))).isEmpty())
        << page.join(u'\n').toStdString();
}

TEST_F(DocumentLettersDb, TheReminderLetterStatesTheDialogsFiguresAndItsOwnDueDate)
{
    const struct {
        const char *what;
        double total, vat, paid, fee;
        int lcid;
        const char *invoiceTotal, *paid_, *left, *fee_, *open;
    } cases[] = {
        {"partly paid", 1048.97, 199.30, 300, 10, 1031, "1.248,27 €", "300,00 €", "948,27 €", "10,00 €", "958,27 €"},
        {"nothing paid, no fee", 1048.97, 199.30, 0, 0, 1031, "1.248,27 €", "0,00 €", "1.248,27 €", "0,00 €",
         "1.248,27 €"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        addLetterReminder(c.total, c.vat, c.paid, c.fee, c.lcid);
        ASSERT_TRUE(reminderPdf(kLetterReminder)) << errorTexts().join(u'\n').toStdString();
        const QStringList page = lines(pdfTarget());
        SCOPED_TRACE(page.join(u'\n').toStdString());
        // the dialog's own figures of the invoice
        const TKLInvoiceReminderInvoice dialog = KLInvoiceReminderReadInvoice(kLetterInvoice);
        EXPECT_EQ(KLInvoiceReminderAmountText(dialog.paymentLeft) + QStringLiteral(" €"), QString::fromUtf8(c.left));
        EXPECT_EQ(lineWith(page, QStringLiteral("Rechnungsbetrag")),
                  QStringLiteral("Rechnungsbetrag ") + KLInvoiceReminderAmountText(dialog.invoiceTotal) + QStringLiteral(" €"));
        EXPECT_EQ(lineWith(page, QStringLiteral("Rechnungsbetrag")), QStringLiteral("Rechnungsbetrag ") + QString::fromUtf8(c.invoiceTotal));
        EXPECT_EQ(lineWith(page, QStringLiteral("Bezahlt")), QStringLiteral("Bezahlt ") + QString::fromUtf8(c.paid_));
        EXPECT_EQ(lineWith(page, QStringLiteral("Restbetrag der Rechnung")),
                  QStringLiteral("Restbetrag der Rechnung ") + QString::fromUtf8(c.left));
        EXPECT_EQ(lineWith(page, QStringLiteral("Mahngebühr")), QStringLiteral("Mahngebühr ") + QString::fromUtf8(c.fee_));
        EXPECT_EQ(lineWith(page, QStringLiteral("Offener Betrag")),
                  QStringLiteral("Offener Betrag ") + QString::fromUtf8(c.open));
        // the reminder's own due date, not the invoice's; the contact's salutation
        EXPECT_TRUE(lineWith(page, QStringLiteral("Bitte überweisen Sie"))
                        .startsWith(QStringLiteral("Bitte überweisen Sie den offenen Betrag von ")
                                    + QString::fromUtf8(c.open) + QStringLiteral(" bis zum 24.06.2026")));
        EXPECT_EQ(lineWith(page, QStringLiteral("Fällig seit")), QStringLiteral("Fällig seit 20.05.2026"));
        EXPECT_TRUE(page.contains(QStringLiteral("Guten Tag Herr Muster")));
        EXPECT_TRUE(page.contains(QStringLiteral("1.Mahnung")));
        EXPECT_TRUE(page.contains(QStringLiteral("zu Rechnung R-0815 vom 06.05.2026")));
        EXPECT_TRUE(page.contains(QStringLiteral("Unsere Bankverbindung: IBAN DE02 1203 0000 0000 2020 51 · BIC BYLADEM1001")));
    }
    // an invoice in francs states its amounts in francs
    addLetterReminder(1048.97, 0, 300, 10, 2055);
    ASSERT_TRUE(reminderPdf(kLetterReminder));
    const QString open = lineWith(lines(pdfTarget()), QStringLiteral("Offener Betrag"));
    EXPECT_EQ(open, QStringLiteral("Offener Betrag ") + FormatCurrencyLCID(2055, 2, true, CurrencyFromDouble(758.97)));
    EXPECT_TRUE(open.contains(QStringLiteral("CHF"))) << open.toStdString();
}

// The recipient is the contact with its address, else the client's address
// under the client's name and the contact's person; a letter (the invoice
// too) that has none is refused, naming who lacks it, and nothing is
// written. The sender line of the company stands in one line above the
// recipient.
TEST_F(DocumentLettersDb, LettersGoToTheirRecipientOrAreRefusedAndNeverToTheSample)
{
    postDemoQuote();
    addLetterReminder(1048.97, 199.30, 300, 10, 1031);
    const QString company = QStringLiteral("Vantrel GmbH · Hafenstraße 3 · 20457 Hamburg");
    const struct {
        const char *what;
        QString contact, client;
        QStringList recipient;   // empty: refused
        const char *salutation;
    } cases[] = {
        {"the contact's address", kContactK, kClientC,
         {QStringLiteral("Muster GmbH"), QStringLiteral("Herr Max Muster"), QStringLiteral("Rathausplatz 1"),
          QStringLiteral("86150 Augsburg")},
         "Guten Tag Herr Muster"},
        {"a contact without address: the client's", kContactN, kClientC,
         {QStringLiteral("Muster GmbH"), QStringLiteral("Frau Nina Ohne"), QStringLiteral("Rathausplatz 1"),
          QStringLiteral("86150 Augsburg")},
         "Sehr geehrte(r) Frau Ohne,"},
        {"no contact: the client's", QString(), kClientC,
         {QStringLiteral("Muster GmbH"), QStringLiteral("Rathausplatz 1"), QStringLiteral("86150 Augsburg")},
         "Sehr geehrte Damen und Herren,"},
        {"no address anywhere", kContactN, kClientWithoutContact, {}, nullptr},
    };
    const struct {
        const char *what;
        std::function<bool()> print;
        const char *refused;
        bool letter;   // a shipped letter, with salutation and greeting
    } documents[] = {
        {"reminder", [this] { return reminderPdf(kLetterReminder); }, "Die Zahlungserinnerung", true},
        {"quote", [this] { return letterPdf(TKLQuoteDocument::Quote, kDemo); }, "Das Angebot", true},
        {"order confirmation", [this] { return letterPdf(TKLQuoteDocument::OrderConfirmation, kDemo); },
         "Die Auftragsbestätigung", true},
        {"invoice", [this] { return invoicePdf(kLetterInvoice); }, "Die Rechnung", false},
    };
    // the invoice through a letterhead of its own
    report::TKLReport head;
    report::TKLBand *band =
        head.addPage(QStringLiteral("Page1"))->addBand(report::TKLBandType::ReportTitle, QStringLiteral("Kopf"));
    band->height = 4 * report::KLReportPixelsPerCm;
    KLShippedLetterHead(*band);
    for (const char *v : {"invoice_nr", "addressline", "ContactAddress", "addressblock"})
        head.SetVariable(QLatin1String(v), QString());
    QString error;
    ASSERT_TRUE(report::KLReportSaveToFile(head, folder(QStringLiteral("Briefkopf.klr")), &error)) << error.toStdString();
    sys->invoice_template = QStringLiteral("Briefkopf");
    for (const auto &d : documents)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(d.what) + ": " + c.what);
            for (const char *table : {"invoices", "quotes"})
                exec(QStringLiteral("update %1 set contact_nr = ?, client_nr = ?").arg(QLatin1String(table)),
                     {c.contact.isEmpty() ? QVariant() : QVariant(c.contact), c.client});
            notifier->messages.clear();
            notifier->fileQueries.clear();
            const bool written = d.print();
            if (c.recipient.isEmpty()) {
                EXPECT_FALSE(written);
                EXPECT_TRUE(notifier->fileQueries.isEmpty()) << "refused before anything is asked";
                ASSERT_EQ(errorTexts().size(), 1);
                const QString message = errorTexts()[0];
                EXPECT_TRUE(message.startsWith(QStringLiteral("Anschrift fehlt: ") + QString::fromUtf8(d.refused)
                                               + QStringLiteral(" kann nicht ausgegeben werden")))
                    << message.toStdString();
                EXPECT_TRUE(message.contains(QStringLiteral("„Frau Nina Ohne“"))) << message.toStdString();
                EXPECT_TRUE(message.contains(QStringLiteral("„Leer AG“"))) << message.toStdString();
                continue;
            }
            ASSERT_TRUE(written) << errorTexts().join(u'\n').toStdString();
            const QStringList page = lines(pdfTarget());
            SCOPED_TRACE(page.join(u'\n').toStdString());
            // the sender line on one line of its own, the recipient right below it
            ASSERT_FALSE(page.isEmpty());
            EXPECT_EQ(page[0], company);
            EXPECT_EQ(page.mid(1, c.recipient.size()), c.recipient);
            if (d.letter) {
                EXPECT_TRUE(page.contains(QString::fromUtf8(c.salutation)));
                EXPECT_EQ(page.mid(page.indexOf(QStringLiteral("Mit freundlichen Grüßen")), 2),
                          (QStringList{QStringLiteral("Mit freundlichen Grüßen"), QStringLiteral("Vantrel GmbH")}));
            }
            EXPECT_TRUE(page.filter(QStringLiteral("Muster")).filter(QStringLiteral("Musterfirma")).isEmpty());
            EXPECT_TRUE(page.filter(QStringLiteral("Mustermann")).isEmpty());
            EXPECT_TRUE(page.filter(QStringLiteral("Diese Adresszeile")).isEmpty());
        }
}

} // namespace quoteprinttest
