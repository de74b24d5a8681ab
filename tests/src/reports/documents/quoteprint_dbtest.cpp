// Printing quotes, order confirmations and payment reminders on every test
// server: the template each prints with, the report variables, the quantity
// of billing-period items, the order confirmation's report options, texts,
// surcharge and date, the PDF file proposed per section, the e-mail to the
// loopback SMTP peer, filing after the print dialog, and the reminder's title
// and template, checked with pdftotext.
#include "quoteprint_dbfixture.h"

namespace quoteprinttest {

// Each case writes the column first and then prints, so the stored row decides what the print
// sees. NULL falls through to the setting, which leads to Vorlage-Angebot, while an empty column
// already counts as a choice and gives the built-in layout, recognised by Gesamtbetrag. A name
// from the caller beats both: Simple in the column with Vorlage from the caller prints
// Vorlage-Angebot.
TEST_F(QuotePrintDb, TheQuotesTemplateColumnTheSettingOrTheBuiltInLayout)
{
    const struct {
        const char *column;    // null: NULL
        const char *caller;
        const char *shows;     // null: nothing written
    } cases[] = {
        {nullptr, "", "Vorlage-Angebot"},
        {"Simple", "", "Gesamtbetrag"},
        {"einfach", "", "Gesamtbetrag"},
        {"", "", "Gesamtbetrag"},
        {"Simple", "Vorlage", "Vorlage-Angebot"},
        {nullptr, "Fehlt", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column ? c.column : "NULL") + "/" + c.caller);
        // A default QVariant binds as NULL, whereas the QString made from "" is empty but not
        // null. The first and fourth cases therefore reach the update as different values, and
        // they expect different layouts.
        exec(QStringLiteral("update quotes set templatename = ? where quote_nr = ?"),
             {c.column ? QVariant(QString::fromUtf8(c.column)) : QVariant(), kQuote});
        // Messages from an earlier case would otherwise count in the exact comparison of the error
        // texts below.
        notifier->messages.clear();
        bool asked = false;
        // a PDF file is written but the result stays false: nothing is filed after it
        EXPECT_FALSE(quotePdf(kQuote, QString::fromUtf8(c.caller), &asked));
        // A missing template ends the print before the file question, so asked stays false and the
        // one error names the full path that was looked up. There is no PDF to read in this case,
        // hence the continue.
        if (!c.shows) {
            EXPECT_FALSE(asked);
            EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Reportdruck: Report nicht gefunden.\r\n\r\n")
                                                + folder(QStringLiteral("Fehlt.klr"))});
            continue;
        }
        EXPECT_EQ(proposed, QDir(out.path()).filePath(QStringLiteral("Angebot_A-100.pdf")))
            << errorTexts().join(u'\n').toStdString();
        const QString text = pdfText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shows))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Rathausplatz 1"))) << "the contact's address";
        // The comparison goes through QByteArray because comparing two const char pointers would
        // compare addresses, not text. Only the built-in layout is expected to print the quote's
        // title.
        if (QByteArray(c.shows) == "Gesamtbetrag")
            EXPECT_TRUE(text.contains(QStringLiteral("Angebot A-100"))) << text.toStdString();
        // Only the folder is stored, without the file name, and it is read back from the section
        // Quote. The reminder keeps its own folder under InvoiceReminder.
        EXPECT_EQ(KLReadUserParam(QStringLiteral("Quote"), QStringLiteral("PDFExportFolder"), TVariant(QString()))
                      .toString(),
                  out.filePath(QStringLiteral("Ausgabe")))
            << "the chosen folder is remembered in the quote's section";
    }
}

// The query gives every item 90 minutes, so the range's hours print as 90 / 60 = 1,50 with the
// unit. With daterange_hidehours at 1 the quantity turns into a dash, and in both cases the row
// also ends in a dash. In the declared case the quantity reads 2 and the closing dash is gone.
TEST_F(QuotePrintDb, BillingPeriodItemsShowTheRangesHoursUnlessTheTemplateDecides)
{
    // The %1 is filled per case before the template is saved, while :Quote_nr stays in the text as
    // the report's own parameter. The left join keeps an item in the result even when it has no
    // unit.
    const QString sql = QStringLiteral("select i.*, u.shortcut as itemunit, 90 as daterange_minutesneeded, %1 as "
                                       "daterange_hidehours from quoteitems i left join itemunits u on u.itemunit_nr = "
                                       "i.itemunit_nr where i.quote_nr = :Quote_nr");
    const struct {
        const char *hideHours;
        bool declares;
        QString quantity;   // in the PDF
        bool dashPrice;
    } cases[] = {
        {"0", false, QStringLiteral("1,50 ") + unit, true},
        {"1", false, QStringLiteral("-"), true},
        {"0", true, QStringLiteral("2"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.hideHours) + (c.declares ? " declared" : ""));
        // The same template name is saved again in each pass, so the print call stays the same and
        // only the query and the declaration change.
        saveTemplate(folder(QStringLiteral("Mengen.klr")), {{QStringLiteral("memKopf"), QStringLiteral("Mengen")}},
                     sql.arg(QLatin1String(c.hideHours)), c.declares);
        EXPECT_FALSE(quotePdf(kQuote, QStringLiteral("Mengen")));
        // the item's row: the first line below the heading
        const QString layout = pdfPageText(pdfTarget(), 1, true);
        // The layout text keeps column padding. Simplifying each line lets a row start directly
        // with its quantity and end directly with its last column, which the startsWith and
        // endsWith checks rely on.
        QStringList lines = layout.split(u'\n');
        for (QString &line : lines)
            line = line.simplified();
        // Blank lines between the heading and the row would make heading + 1 point at nothing
        // useful.
        lines.removeAll(QString());
        const qsizetype heading = lines.indexOf(QStringLiteral("Mengen"));
        // indexOf gives -1 when the heading is absent, and heading + 1 would then quietly pick the
        // first line of the page.
        ASSERT_GE(heading, 0) << layout.toStdString();
        // value() returns an empty string if the heading is the last line, so the check for the
        // quantity fails instead of reading past the list.
        const QString row = lines.value(heading + 1);
        EXPECT_TRUE(row.startsWith(c.quantity)) << row.toStdString();
        // Comparing for equality tests both directions: the dash has to be there in the first two
        // cases and must be absent in the declared one.
        EXPECT_EQ(row.endsWith(QStringLiteral("-")), c.dashPrice) << row.toStdString();
    }
    // the built-in layout reads the item's quantity as its range
    exec(QStringLiteral("update quoteitems set quantity = 1.5 where quote_nr = ?"), {kQuote});
    // Here no query supplies minutes; the 1.5 just written to the item gives the same 1,50 with
    // unit that 90 minutes gave above.
    EXPECT_FALSE(quotePdf(kQuote, QStringLiteral("einfach")));
    const QString text = pdfPageText(pdfTarget(), 1, true);
    EXPECT_TRUE(text.contains(QStringLiteral("1,50 ") + unit)) << text.toStdString();
}

// Both keys have to end alike: the empty GUID, a currency_lcid of 0 and the sample recipient, with
// a file name that stops after the underscore because there is no quote number to add.
TEST_F(QuotePrintDb, WithoutAKeyTheVariablesHoldTheEmptyValuesAndABadKeyReadsNothing)
{
    // The prefixes Q= and L= tie each value to its variable. A bare 0 could be found almost
    // anywhere in the page's text.
    saveTemplate(folder(QStringLiteral("Werte.klr")),
                 {{QStringLiteral("memKey"), QStringLiteral("Q=[Quote_nr]")},
                  {QStringLiteral("memLcid"), QStringLiteral("L=[currency_lcid]")},
                  {QStringLiteral("memAddress"), QStringLiteral("[ContactAddress]")}});
    // The second key is not a GUID but a piece of SQL whose condition is true for every row. If it
    // became part of a statement, a quote's data would show up in place of the empty values.
    for (const QString &key : {QString(), QStringLiteral("' or 1=1 --")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(quotePdf(key, QStringLiteral("Werte")));
        EXPECT_EQ(proposed, QDir(out.path()).filePath(QStringLiteral("Angebot_.pdf")));
        const QString text = pdfText();
        EXPECT_TRUE(text.contains(QStringLiteral("Q=") + kEmptyGuid)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("L=0"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Musterfirma GmbH"))) << "the sample recipient";
    }
}

TEST_F(QuotePrintDb, TheOrderConfirmationAsksForItsOptionsAndPrintsTheShippedTemplate)
{
    // The confirmation has no built-in layout to fall back on, so its template must be in the
    // folder before the first call; the next test shows what happens without it.
    ship(KLBuildShippedOrderConfirmationTemplate, "KL_ORDERCONFIRMATION.klr");
    // A negative discount is printed as a surcharge: -5 becomes Zuschlag 5%, and the net line is
    // labelled Nettobetrag mit Zuschlag.
    exec(QStringLiteral("update quotes set discountpercentage = -5, totalbeforediscount = 190 where quote_nr = ?"),
         {kQuote});
    // cancelled options: nothing is built or asked
    EXPECT_FALSE(confirmationPdf(false));
    // The options come before the file question, so cancelling them leaves the list of file
    // queries empty and the target file unwritten.
    EXPECT_TRUE(notifier->fileQueries.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdfTarget()));

    const struct {
        const char *title;   // the setting orderconfirmation_title
        const char *shows;
    } cases[] = {{"", "Auftragsbestätigung"}, {"Bestätigung", "Bestätigung"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        // An empty setting gives the title Auftragsbestätigung, any other text replaces it. The
        // file name does not follow the setting and stays Auftragsbestätigung_A-100.pdf in both
        // cases.
        sys->OrderConfirmation_Title = QString::fromUtf8(c.title);
        QString caption;
        EXPECT_FALSE(confirmationPdf(true, &caption));
        EXPECT_EQ(caption, QStringLiteral("Ausgabeoptionen"));
        EXPECT_EQ(proposed, QDir(out.path()).filePath(QStringLiteral("Auftragsbestätigung_A-100.pdf")));
        const QString text = pdfText();
        // The title has to open the text or a line, so the same word in the middle of a sentence
        // does not count.
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.shows)) || text.contains(u'\n' + QString::fromUtf8(c.shows)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Zuschlag 5%"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Nettobetrag mit Zuschlag")));
        // the date of printing, not the quote's, which only the reference to the quote names
        const QString dateLine = pdfPageText(pdfTarget(), 1).split(u'\n').filter(QStringLiteral("Datum:")).value(0);
        // The quote is dated 01.03.2024 and the print 14.03.2024, so a mix-up of the two dates
        // cannot pass here.
        EXPECT_TRUE(dateLine.contains(QStringLiteral("14.03.2024"))) << dateLine.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("zu Angebot A-100 vom 01.03.2024"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Rathausplatz 1")));
    }
    EXPECT_TRUE(errorTexts().isEmpty()) << errorTexts().join(u'\n').toStdString();
}

// No template is shipped in this test. The options are still accepted, and the print then stops
// with one message before any file question. After the first colon the message has the form that
// KLOrderConfirmationTemplateNotFoundText builds from the path.
TEST_F(QuotePrintDb, AnOrderConfirmationWithoutTemplateSaysSo)
{
    notifier->messages.clear();
    EXPECT_FALSE(confirmationPdf(true));
    EXPECT_TRUE(notifier->fileQueries.isEmpty());
    EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Vorlage nicht gefunden: Angebotsvorlage\r\r\"")
                                        + folder(QStringLiteral("KL_ORDERCONFIRMATION.klr"))
                                        + QStringLiteral("\"\r\rnicht gefunden.")});
}

// The first mail is cancelled and the second sent, in that order, so that the peer's list can be
// checked for being empty first and for exactly one mail afterwards. Both ways have to leave the
// temporary folder empty.
TEST_F(QuotePrintDb, TheEmailCarriesTheQuotesPdfAndTheTemporaryFileGoes)
{
    // a cancelled mail sends and files nothing
    sys->ModuleActiveDMS = true;
    // The handler is set up before the print because the modal dialog blocks the call until
    // something closes it.
    whenModal([](QWidget *dialog) {
        auto *form = qobject_cast<TFrmEmailReport *>(dialog);
        ASSERT_NE(form, nullptr);
        form->reject();
    });
    EXPECT_FALSE(PrintQuoteReport(nullptr, kQuote, false, false, QString(), nullptr, true, QString(), true, false));
    EXPECT_TRUE(notifier->messages.isEmpty()) << "no filing question";
    EXPECT_TRUE(peer.mails().isEmpty());
    EXPECT_TRUE(QDir(GetTempDir()).entryList(QDir::Files).isEmpty());
    // With the module off, no filing question can follow the mail that is really sent.
    sys->ModuleActiveDMS = false;

    int dialogs = 0;
    whenModal([&dialogs](QWidget *dialog) {
        auto *form = qobject_cast<TFrmEmailReport *>(dialog);
        ASSERT_NE(form, nullptr);
        ++dialogs;
        // Clicking the button runs whatever the form has connected to it, which calling accept()
        // directly would bypass.
        form->btnOk->click();
    });
    EXPECT_TRUE(PrintQuoteReport(nullptr, kQuote, false, false, QString(), nullptr, true, QString(), false, false));
    EXPECT_EQ(dialogs, 1);
    const QList<RecordedMail> mails = peer.mails();
    // The checks below index the first mail, so the test must stop here if none arrived.
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("k@x.de")});
    EXPECT_EQ(header(mails[0].raw, "Subject"), QStringLiteral("Angebot A-100"));
    // A PDF file begins with the characters %PDF, so this shows that the attachment holds the
    // document itself and not just its name.
    EXPECT_TRUE(RecordedAttachment(mails[0].raw, QStringLiteral("Angebot_A-100.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(QDir(GetTempDir()).entryList(QDir::Files).isEmpty()) << "the temporary PDF goes";
}

// Filing is a step after the print: answering No still returns true, because the document was
// printed, and only Yes adds a row to documents.
TEST_F(QuotePrintDb, FilingAfterTheAcceptedPrintDialogStoresTheQuoteAndTheReminderSharesTheAnswer)
{
    sys->ModuleActiveDMS = true;
    KLConfiguration()->OutputMode = omFile;
    exec(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername) values (?, 'Angebote')"),
         {QString::fromUtf16(KLQuoteDocumentFolder)});
    // The order matters, as stored documents stay in the table between passes. No comes first and
    // must find 0 rows, then Yes raises the count to 1.
    const struct {
        int answer;
        bool result;
        int documents;
    } cases[] = {{mrNo, true, 0}, {mrYes, true, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        notifier->messages.clear();
        notifier->answers = {c.answer};
        QString title, fileName;
        // The answer is part of the file name, so the second pass cannot be satisfied by the file
        // the first one left behind.
        const QString printed = out.filePath(QStringLiteral("Ausgabe/gedruckt%1").arg(c.answer));
        // It is called before the print since the dialog opens inside that call; title and
        // fileName hold values only once the print has returned.
        acceptPrintDialog(printed, &title, &fileName);
        EXPECT_EQ(PrintQuoteReport(nullptr, kQuote, false, false, QString(), nullptr, false, QString(), true, false),
                  c.result);
        EXPECT_EQ(title, QStringLiteral("Angebot A-100"));
        EXPECT_TRUE(fileName.contains(QStringLiteral("Angebot_A-100"))) << fileName.toStdString();
        EXPECT_TRUE(QFileInfo::exists(printed + QStringLiteral(".pdf")) || QFileInfo::exists(printed));
        // last() needs a non-empty list, so a missing question has to end the test here.
        ASSERT_FALSE(notifier->messages.isEmpty());
        const TNotification &question = notifier->messages.last();
        EXPECT_EQ(question.text, QStringLiteral("Wollen Sie das Angebot als PDF-Dokument\r\n\r\n\"Angebot A-100\"\r\n"
                                                "\r\nin der Dokumentenverwaltung ablegen?"));
        EXPECT_EQ(question.caption, QStringLiteral("Angebot in Dokumentenverwaltung"));
        EXPECT_EQ(question.dontAskAgainKey, QStringLiteral("{97832A30-910E-45D4-B091-0D9E9CF37C8E}"));
        EXPECT_EQ(value(QStringLiteral("select count(*) from documents where title = ?"), {QStringLiteral("Angebot A-100")})
                      .toInt(),
                  c.documents);
    }
    // Servers differ in the letter case they return for a GUID, so the value is raised to upper
    // case before it is compared with the constant.
    EXPECT_EQ(value(QStringLiteral("select documentfolder_nr from documents where title = ?"),
                    {QStringLiteral("Angebot A-100")})
                  .toUpper(),
              QString::fromUtf16(KLQuoteDocumentFolder));
    EXPECT_TRUE(QDir(GetTempDir()).entryList(QDir::Files).isEmpty()) << "the temporary PDF goes";

    // the reminder's question is remembered under the same key
    ship(KLBuildShippedReminderTemplate, "KL_REMINDER.klr");
    addReminder(1, QString());
    notifier->messages.clear();
    notifier->answers = {mrYes};
    acceptPrintDialog(out.filePath(QStringLiteral("Ausgabe/erinnerung")));
    EXPECT_TRUE(PrintInvoiceReminderReport(nullptr, kReminder, false, false, QString(), nullptr, false, QString(), true,
                                           false));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Zahlungserinnerung in Dokumentenverwaltung"));
    // The order confirmation has a key of its own, so an answer remembered for quotes and
    // reminders does not cover it.
    EXPECT_EQ(notifier->messages.last().dontAskAgainKey, QStringLiteral("{97832A30-910E-45D4-B091-0D9E9CF37C8E}"));
}

TEST_F(QuotePrintDb, TheReminderPrintsItsLevelsTitleFromItsTemplate)
{
    ship(KLBuildShippedReminderTemplate, "KL_REMINDER.klr");
    addReminder(2, QString());
    // A PDF left at the target could otherwise be read by pdfText() as if this print had written
    // it.
    QFile::remove(pdfTarget());
    notifier->fileNames = {pdfTarget()};
    EXPECT_FALSE(PrintInvoiceReminderReport(nullptr, kReminder, false, true, QString(), nullptr, false, QString(),
                                            false, false));
    ASSERT_EQ(notifier->startPaths.size(), 1);
    EXPECT_EQ(notifier->startPaths[0], QDir(out.path()).filePath(QStringLiteral("Zahlungserinnerung_Rechnung_R-0815.pdf")));
    const QString text = pdfText();
    // Looking for level 2 and also for the absence of level 1 shows that the title follows the
    // reminder's level and is not fixed text in the template.
    EXPECT_TRUE(text.contains(KLGetReminderleveltext(2))) << text.toStdString();
    EXPECT_FALSE(text.contains(KLGetReminderleveltext(1))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("R-0815")));
    EXPECT_TRUE(text.contains(QStringLiteral("124,00"))) << "the open amount with the fee: " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Rathausplatz 1")));
    EXPECT_EQ(KLReadUserParam(QStringLiteral("InvoiceReminder"), QStringLiteral("PDFExportFolder"), TVariant(QString()))
                  .toString(),
              out.filePath(QStringLiteral("Ausgabe")));

    // a template of its own that is missing: false, without a message, though KL_REMINDER is there
    exec(QStringLiteral("update invoicereminders set templatename = 'Fehlt' where invoicereminder_nr = ?"), {kReminder});
    notifier->messages.clear();
    notifier->fileQueries.clear();
    // A missing reminder template must stay silent, unlike the quote's, which reports the path.
    // Any window that opens during this call fails the test.
    failWhenModal("the reminder without its template");
    EXPECT_FALSE(PrintInvoiceReminderReport(nullptr, kReminder, true, false, QString(), nullptr, false, QString(),
                                            false, false));
    // Events still in the queue are handled first, so that something posted during the print would
    // show before the two checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(notifier->fileQueries.isEmpty());
}

} // namespace quoteprinttest

namespace quoteprinttest {

TEST_F(QuotePrintDb, TheDialogsHooksReachThePrints)
{
    ship(KLBuildShippedReminderTemplate, "KL_REMINDER.klr");
    addReminder(1, QString());
    // The hooks are shared by the whole process. The previous functions are kept so that the end
    // of the test can put them back for whatever runs next.
    const TKLQuotePrintReport savedQuote = KLPrintQuoteReportHook().get();
    const TKLOrderConfirmationPrint savedConfirmation = KLPrintOrderConfirmationReportHook().get();
    const TKLInvoiceReminderReport savedReminder = KLPrintInvoiceReminderReportHook().get();
    KLInstallQuotePrint();
    KLInstallReminderPrint();
    // Only the key and the PDF flag are set; the other members keep their defaults, which must
    // lead to the same proposed name as the direct call.
    TKLQuotePrintRequest quote;
    quote.quote_nr = kQuote;
    quote.pdf = true;
    const struct {
        const char *name;
        std::function<bool()> print;
        const char *file;
    } cases[] = {
        {"quote", [&] { return KLPrintQuoteReportHook().get()(nullptr, quote); }, "Angebot_A-100.pdf"},
        {"reminder",
         [] {
             return PrintInvoiceReminderReport(
                 nullptr, KLInvoiceReminderPrintRequestFor(kReminder, TKLInvoiceReminderOutput::PdfExport, QString()));
         },
         "Zahlungserinnerung_Rechnung_R-0815.pdf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // File, recorded paths and prepared answer are reset in each pass, so the single start
        // path expected below belongs to this print alone.
        QFile::remove(pdfTarget());
        notifier->startPaths.clear();
        notifier->fileNames = {pdfTarget()};
        EXPECT_FALSE(c.print()) << "a PDF file is no output to file";
        ASSERT_EQ(notifier->startPaths.size(), 1);
        EXPECT_EQ(QFileInfo(notifier->startPaths[0]).fileName(), QString::fromUtf8(c.file));
        EXPECT_TRUE(QFileInfo::exists(pdfTarget()));
    }
    // the quote list's order confirmation: the report options, then the print dialog
    ship(KLBuildShippedOrderConfirmationTemplate, "KL_ORDERCONFIRMATION.klr");
    KLConfiguration()->OutputMode = omFile;
    QString title;
    whenModal([&](QWidget *dialog) {
        auto *options = qobject_cast<TfrmReportOptions *>(dialog);
        ASSERT_NE(options, nullptr);
        // The print dialog opens after the options close, so its handler is set up from inside the
        // options' handler, before accept() lets the print continue.
        acceptPrintDialog(out.filePath(QStringLiteral("Ausgabe/bestaetigung")), &title);
        options->accept();
    });
    EXPECT_TRUE(KLQuotePrintOrderConfirmation(nullptr, kQuote));
    // The print dialog gets the longer title that names the quote, while the proposed PDF file is
    // built from the short form.
    EXPECT_EQ(title, QStringLiteral("Auftragsbestätigung zu Angebot A-100"));
    EXPECT_TRUE(pdfPageText(out.filePath(QStringLiteral("Ausgabe/bestaetigung.pdf")), 1, false)
                    .contains(QStringLiteral("Auftragsbestätigung")));
    KLPrintQuoteReportHook().set(savedQuote);
    KLPrintOrderConfirmationReportHook().set(savedConfirmation);
    KLPrintInvoiceReminderReportHook().set(savedReminder);
}

} // namespace quoteprinttest
