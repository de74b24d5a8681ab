/*
 * Prepares and prints the payment reminder of one reminder key. PrepareInvoiceReminderReport reads
 * the reminder with its invoice, settles the template, checks the recipient, loads the template,
 * sets the variables and prepares the engine; PrintInvoiceReminderReport hands the result to the
 * output. Variables have to be set after the loading and before the preparing.
 * KLBuildShippedReminderTemplate builds a letter that uses the same variable and data set names,
 * so a renamed one has to change in both places. KLInstallReminderPrint connects the print to its
 * hook.
 */
#include "kl_reminderprint.h"

#include "kl_documentoutput.h"
#include "kl_quoteprintrules.h"
#include "kl_reportdesigndocument.h"

#include "contacttexts.h"
#include "currencies.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "invoicereminderedit.h"
#include "kl_invoiceprintrules.h"
#include "kl_listreport.h"
#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reporttools.h"
#include "kl_templatefolder.h"
#include "kl_clock.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "lookups.h"
#include "reminderproposal.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QWidget>

namespace kl {

using namespace report;

namespace {

// The reminder and the invoice fields the letter needs, read once. The defaults stand for "no
// row": found tells that apart from a row of zeros, and templateSet tells a NULL template name
// from an empty one.
struct TReminderRow {
    bool found = false;
    bool templateSet = false;
    QString templatename;
    QString invoiceNr;
    int level = 0;
    QString contactNr;
    QString invoiceNumber;
    Currency total = 0, vat = 0, paymentReceived = 0, reminderfee = 0;
    TDateTime dateDue, dateSent;
};

// An empty key, a query that does not open and a key without a row all give the same default row,
// so callers test found.
TReminderRow readReminder(const QString &key)
{
    TReminderRow row;
    if (key.isEmpty())
        return row;
    // The left join keeps a reminder whose invoice does not exist; its invoice columns are then
    // NULL.
    auto q = KLDBOpenSQLParams(QStringLiteral("select r.templatename, r.invoice_nr, r.reminderlevel, r.reminderfee, "
                                              "r.date_due, r.date_sent, i.contact_nr, i.invoicenumber, i.total, "
                                              "i.vat, i.payment_received from invoicereminders r left join invoices "
                                              "i on i.invoice_nr = r.invoice_nr where r.invoicereminder_nr = :k"),
                               {{QStringLiteral("k"), key}});
    if (!q || q->IsEmpty())
        return row;
    const auto field = [&q](const char *name) -> TKLField & { return q->FieldByName(QLatin1String(name)); };
    row.found = true;
    row.templateSet = !field("templatename").IsNull();
    row.templatename = field("templatename").AsString();
    row.invoiceNr = field("invoice_nr").AsString();
    row.level = field("reminderlevel").AsInteger();
    row.contactNr = field("contact_nr").AsString();
    row.invoiceNumber = field("invoicenumber").AsString();
    row.total = field("total").AsCurrency();
    row.vat = field("vat").AsCurrency();
    row.paymentReceived = field("payment_received").AsCurrency();
    row.reminderfee = field("reminderfee").AsCurrency();
    row.dateDue = field("date_due").AsDateTime();
    row.dateSent = field("date_sent").AsDateTime();
    return row;
}

// A date of zero or below counts as not set and gives an empty text.
QString dayText(TDateTime day) { return double(day) > 0 ? DateToStr(day) : QString(); }

// The variables of the letter's own figures: the reminder dialog's, with the
// fee and what is open with it, as the invoice's currency writes them.
void setReminderFigures(TKLReport &report, const TReminderRow &row, int currencyLcid, bool reminder)
{
    // The sums come from the shared reckoning and are not worked out here, so the letter and the
    // dialog cannot drift apart.
    const TInvoiceReminderFigures f =
        InvoiceReminderFiguresOf(row.total, row.vat, row.paymentReceived, row.reminderfee);
    // Without a reminder each amount is an empty text, not a formatted zero. The variables are set
    // all the same, so the template's expressions find them.
    const auto money = [&](Currency amount) {
        return reminder ? FormatCurrencyLCID(currencyLcid, 2, true, amount) : QString();
    };
    report.SetVariable(QStringLiteral("reminder_invoicetotal"), money(f.invoiceTotal));
    report.SetVariable(QStringLiteral("reminder_paymentreceived"), money(f.paymentReceived));
    report.SetVariable(QStringLiteral("reminder_paymentleft"), money(f.paymentLeft));
    report.SetVariable(QStringLiteral("reminder_fee"), money(f.reminderfee));
    report.SetVariable(QStringLiteral("reminder_amountdue"), money(f.amountDue));
    report.SetVariable(QStringLiteral("reminder_date_due"), reminder ? dayText(row.dateDue) : QString());
    // A reminder with no sent date carries today's date; one that was sent keeps its own date when
    // it is printed again.
    report.SetVariable(QStringLiteral("reminder_date"),
                       reminder ? dayText(double(row.dateSent) > 0 ? row.dateSent : Today()) : QString());
}

} // namespace

// Gives null when the template is missing, the recipient check fails, the template does not load
// or the report does not prepare; otherwise the caller owns the result. A missing reminder row
// alone does not end it: the letter goes on with empty figures.
std::unique_ptr<TKLPreparedDocument> PrepareInvoiceReminderReport(QWidget *owner, const QString &invoicereminder_nr,
                                                                  const QString &templatepath,
                                                                  const QStringList &parameters,
                                                                  const QString &templatename, bool design)
{
    QString key = invoicereminder_nr.trimmed();
    // A key that is no GUID goes on as an empty one, so it never reaches the query; the log entry
    // does not repeat it.
    if (!key.isEmpty() && !KLIsGuidKeyText(key)) {
        WriteLog(QStringLiteral("PrintInvoiceReminderReport: kein gültiger Schlüssel"));
        key.clear();
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    const TReminderRow row = readReminder(key);
    // The shipped template steps in both when there is no configuration and when the setting is
    // blank.
    const QString setting = sys && !sys->invoicereminder_template.trimmed().isEmpty()
                                ? sys->invoicereminder_template
                                : QString::fromUtf16(KLReminderShippedTemplate);
    QString name = KLDocumentTemplateName(templatename, row.found && row.templateSet, row.templatename, setting);
    // A simple or empty name falls back to the reminder's own template and then to the shipped
    // one, not to the setting. For example "einfach" from the caller with "KL_X" in the row gives
    // "KL_X", and a blank column with no name from the caller gives "KL_REMINDER".
    if (KLIsSimpleTemplateName(name) || name.isEmpty())
        name = row.templatename.trimmed().isEmpty() ? QString::fromUtf16(KLReminderShippedTemplate)
                                                    : row.templatename.trimmed();
    // reminders have no built-in layout; a missing template is the dialog's to report
    const TKLDocumentTemplateChoice choice = KLDocumentChooseTemplate(name, templatepath, false);
    // With builtIn false the choice can only be File or NotFound, so this test catches just the
    // missing template.
    if (choice.kind != TKLDocumentTemplateChoice::File)
        return nullptr;
    // Lives until the function returns, so it covers the loading and preparing on every way out.
    WaitCursorScope busy;

    // The invoice key may be empty when the row or the invoice link is missing. It then counts as
    // no invoice: the currency is 0, and client, project and e-mail addresses stay empty.
    const QString invoiceNr = KLIsGuidKeyText(row.invoiceNr) ? row.invoiceNr : QString();
    const int currencyLcid = invoiceNr.isEmpty() ? 0 : KLGetInvoiceCurrencyLcid(invoiceNr);
    const bool invoiceSet = IsGUIDSet(invoiceNr);
    const QString clientNr = invoiceSet ? KLInvoiceGetClient_Nr(invoiceNr) : QString();
    const TKLDocumentReportValues values = KLDocumentValues(invoiceNr, currencyLcid, row.contactNr, clientNr);
    // Checked before the template is loaded, so a refused recipient costs no further work.
    if (!KLDocumentCheckRecipient(owner, values, QStringLiteral("Die Zahlungserinnerung"), design))
        return nullptr;

    auto prepared = std::make_unique<TKLPreparedDocument>();
    if (!KLDocumentLoadTemplate(owner, prepared->document, choice.file, design))
        return nullptr;
    TKLReport &report = prepared->document.Report();
    // Set after the loading, so it holds whatever the template file says.
    report.printIfEmpty = true;
    // Both data sets are asked with the reminder's key; in the shipped template sqlInvoice reaches
    // its invoice through the reminder.
    ReportSetGuidParamType(report, QStringLiteral("sqlInvoice"), QStringLiteral("invoicereminder_nr"));
    ReportSetGuidParamType(report, QStringLiteral("sqlInvoiceReminder"), QStringLiteral("invoicereminder_nr"));

    // The general variables and the caller's parameters go in first, so the keys, title and
    // figures set below win over a parameter of the same name.
    KLDocumentSetReportVariables(report, parameters, QString(), values);
    // An empty key is replaced by the GUID text of 0, so the query parameter still gets a GUID and
    // not an empty string.
    report.SetVariable(QStringLiteral("invoicereminder_nr"), key.isEmpty() ? IdToGuidString(0) : key);
    report.SetVariable(QStringLiteral("invoice_nr"), invoiceNr.isEmpty() ? IdToGuidString(0) : invoiceNr);
    // The test is on the key, not on row.found: a key without a row gets the text of level 0,
    // while no key leaves the title alone.
    if (!key.isEmpty())
        KLReminderSetTitle(report, row.level);
    setReminderFigures(report, row, currencyLcid, row.found);
    // The preparing evaluates the report, so a variable set after this point would not show in the
    // letter.
    if (!KLDocumentPrepare(owner, prepared->engine, design))
        return nullptr;

    prepared->texts = KLReminderOutputTexts(row.invoiceNumber, invoiceSet);
    if (invoiceSet) {
        prepared->texts.clientNr = clientNr;
        prepared->texts.projectNr = KLInvoiceGetProject_Nr(invoiceNr);
        prepared->texts.contactNr = row.contactNr;
        prepared->texts.emails = GetContactEmails(row.contactNr);
    }
    // Without an invoice there is nothing to file the PDF under, and PrintInvoiceReminderReport
    // uses this flag to hold back the filing.
    prepared->storeFlag = invoiceSet;
    return prepared;
}

bool PrintInvoiceReminderReport(QWidget *owner, const QString &invoicereminder_nr, bool preview, bool pdfExport,
                                const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                                const QString &templatename, bool saveToDMS, bool design)
{
    // A null parameter list counts as an empty one. The prepared document is held until the
    // function returns, because the output works with its engine and its report.
    const std::unique_ptr<TKLPreparedDocument> prepared = PrepareInvoiceReminderReport(
        owner, invoicereminder_nr, templatepath, parameters ? *parameters : QStringList(), templatename, design);
    if (!prepared)
        return false;
    // Filing needs both the caller's wish and an invoice; saveToDMS alone is not enough.
    return KLDocumentOutput(owner, prepared->engine, prepared->document, prepared->texts,
                            KLDocumentOutputOf(design, preview, sendByEmail, pdfExport),
                            saveToDMS && prepared->storeFlag);
}

// Replaces whatever the report held by a letter of one master band on sqlInvoice. All positions
// are in cm from the top of the band, and the lower part is placed by a running position.
void KLBuildShippedReminderTemplate(TKLReport &report)
{
    report.Clear();
    // Declares each name the letter uses with an empty value; the real values come when a reminder
    // is prepared.
    for (const char *v : {"invoicereminder_nr", "invoice_nr", "reporttitle", "ContactAddress", "salutation",
                          "addressline", "addressblock", "reminder_invoicetotal", "reminder_paymentreceived",
                          "reminder_paymentleft", "reminder_fee", "reminder_amountdue", "reminder_date_due",
                          "reminder_date", "companyname", "companybank"})
        report.SetVariable(QLatin1String(v), QString());
    // An expression, unlike the texts above, so that it yields the number 0 and not the text "0".
    report.SetVariable(QStringLiteral("currency_lcid"), QStringLiteral("0"), TKLVariableKind::Expression);
    TKLDataSetDef invoice;
    invoice.name = QStringLiteral("sqlInvoice");
    invoice.kind = TKLDataSetKind::Query;
    // The alias keeps the reminder's comment apart from the columns that i.* brings along.
    invoice.sql = QStringLiteral("select i.*, r.comment as reminder_comment from invoices i join invoicereminders r "
                                 "on r.invoice_nr = i.invoice_nr where r.invoicereminder_nr = :invoicereminder_nr");
    invoice.parameters.insert(QStringLiteral("invoicereminder_nr"), QStringLiteral("invoicereminder_nr"));
    report.dataSets.append(invoice);
    // Copied after the parameter was added, so it takes over the kind and the parameter; only name
    // and query differ.
    TKLDataSetDef reminder = invoice;
    reminder.name = QStringLiteral("sqlInvoiceReminder");
    reminder.sql = QStringLiteral("select r.* from invoicereminders r where r.invoicereminder_nr = :invoicereminder_nr");
    report.dataSets.append(reminder);

    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    page->SetPaper(KLPaperA4);
    // A4 is 210 mm wide, so two margins of 20 mm leave 170 mm: the 17 cm of the full-width memos
    // and the right edge of the address block (11 + 6).
    page->leftMarginMm = page->rightMarginMm = 20;
    page->topMarginMm = page->bottomMarginMm = 15;
    TKLBand *master = page->addBand(TKLBandType::MasterData, QStringLiteral("mdInvoice"));
    master->dataSetName = invoice.name;
    // The memos below end at 17.1 cm as designed, so 20 cm leave some room before the band has to
    // grow for longer texts.
    master->height = 20 * KLReportCm;
    master->stretch = true;
    const QString d = QStringLiteral("sqlInvoice");
    KLShippedLetterHead(*master);
    KLShippedTemplateMemo(*master, QStringLiteral("memDate"), QStringLiteral("Datum: [reminder_date]"), 4.0, 11, 6, 0.5,
                          10, TKLHAlign::Right);
    TKLMemo *title = KLShippedTemplateMemo(*master, QStringLiteral("memReportTitle"), QStringLiteral("[reporttitle]"),
                                           4.6, 0, 17, 0.8, 16);
    title->font.bold = true;
    TKLMemo *subject = KLShippedTemplateMemo(
        *master, QStringLiteral("memSubject"),
        QStringLiteral("zu Rechnung [%1.\"invoicenumber\"] vom [DateToStr(<%1.\"invoicedate\">)]").arg(d), 5.4, 0, 17);
    subject->font.bold = true;
    KLShippedTemplateMemo(*master, QStringLiteral("memSalutation"), QStringLiteral("[salutation]"), 6.4, 0, 17);
    TKLMemo *intro = KLShippedTemplateMemo(
        *master, QStringLiteral("memIntro"),
        QStringLiteral("sicher haben Sie übersehen, dass die folgende Rechnung noch nicht vollständig bezahlt ist."),
        7.1, 0, 17, 0.5);
    intro->stretch = TKLStretchMode::ActualHeight;
    // The name makes two memos, for example memReminderFeeLabel and memReminderFee. "Fällig seit"
    // shows the invoice's own due date; the reminder's new date appears only in the request to pay
    // further down.
    const struct {
        const char *name, *label, *value;
    } rows[] = {
        {"InvoiceNumber", "Rechnungsnummer", "[%1.\"invoicenumber\"]"},
        {"InvoiceDate", "Rechnungsdatum", "[DateToStr(<%1.\"invoicedate\">)]"},
        {"InvoiceDue", "Fällig seit", "[DateToStr(<%1.\"date_due\">)]"},
        {"InvoiceTotal", "Rechnungsbetrag", "[reminder_invoicetotal]"},
        {"PaymentReceived", "Bezahlt", "[reminder_paymentreceived]"},
        {"PaymentLeft", "Restbetrag der Rechnung", "[reminder_paymentleft]"},
        {"ReminderFee", "Mahngebühr", "[reminder_fee]"},
        {"OpenAmount", "Offener Betrag", "[reminder_amountdue]"},
    };
    double top = 8.0;
    for (const auto &r : rows) {
        // The sum row is recognised by its name, so renaming it would lose the bold type, the line
        // above it and the wider step. QByteArray compares the characters, where two plain char
        // pointers would compare addresses.
        const bool total = QByteArray(r.name) == "OpenAmount";
        TKLMemo *label = KLShippedTemplateMemo(*master, QStringLiteral("mem%1Label").arg(QLatin1String(r.name)),
                                               QString::fromUtf8(r.label), top, 0, 6.5);
        // Uses replace() because some values have no "%1", and arg() would print a warning for
        // those.
        TKLMemo *value = KLShippedTemplateMemo(*master, QStringLiteral("mem%1").arg(QLatin1String(r.name)),
                                               QString::fromUtf8(r.value).replace(QStringLiteral("%1"), d), top,
                                               6.5, 4, 0.5, 10,
                                               TKLHAlign::Right);
        for (TKLMemo *m : {label, value}) {
            // Lets the rows move down when the introduction grows into them; without word wrap
            // each row stays one line high, so label and value remain level.
            m->shift = TKLShiftMode::WhenOverlapped;
            m->wordWrap = false;
            if (total) {
                m->font.bold = true;
                m->frame.lines = kflTop;
            }
        }
        // Seven rows of 0.5 cm and the sum row of 0.6 cm lead from 8.0 to 12.1 cm, where the
        // closing texts begin.
        top += total ? 0.6 : 0.5;
    }
    // The gap is the free space above a text, in cm, added before the text is placed.
    const struct {
        const char *name, *text;
        double gap;
    } closing[] = {
        {"memPayUntil",
         "Bitte überweisen Sie den offenen Betrag von [reminder_amountdue] bis zum [reminder_date_due] unter Angabe der "
         "Rechnungsnummer [%1.\"invoicenumber\"].",
         0.5},
        {"memBank", "[IIF(<companybank> <> '', 'Unsere Bankverbindung: ' + <companybank>, '')]", 0.1},
        {"memComment", "[%1.\"reminder_comment\"]", 0.3},
        {"memSettled",
         "Sollten Sie die Zahlung inzwischen veranlasst haben, betrachten Sie dieses Schreiben bitte als gegenstandslos.",
         0.3},
        {"memGreeting", "Mit freundlichen Grüßen", 0.5},
        {"memSignature", "[companyname]", 0.3},
    };
    // Each text takes its gap and then 0.5 cm: memPayUntil stands at 12.6, memBank at 13.2 and
    // memSignature at 16.6 cm. These are the positions before stretching; a text that grows pushes
    // the following ones down through their shift mode.
    for (const auto &c : closing) {
        top += c.gap;
        QString text = QString::fromUtf8(c.text);
        text.replace(QStringLiteral("%1"), d);
        TKLMemo *m = KLShippedTemplateMemo(*master, QLatin1String(c.name), text, top, 0, 17);
        m->stretch = TKLStretchMode::ActualHeight;
        m->shift = TKLShiftMode::WhenOverlapped;
        top += 0.5;
    }
}

void KLInstallReminderPrint()
{
    // The owner arrives as a void pointer and has to have been a QWidget pointer, since
    // static_cast checks nothing here. The request has no parameter list to pass on, hence the
    // null. The flags are plain bools, so an exchanged pair would still compile.
    KLPrintInvoiceReminderReportHook().set([](void *owner, const TKLInvoiceReminderPrintRequest &r) {
        return PrintInvoiceReminderReport(static_cast<QWidget *>(owner), r.invoicereminder_nr, r.preview, r.pdfExport,
                                          r.reportFolder, nullptr, r.email, r.templatename, r.offerDocumentStore,
                                          r.design);
    });
}

} // namespace kl
