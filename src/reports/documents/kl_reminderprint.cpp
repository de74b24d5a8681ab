#include "kl_reminderprint.h"

#include "kl_documentoutput.h"
#include "kl_quoteprintrules.h"
#include "kl_reportdesigndocument.h"

#include "contacttexts.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "invoicereminderedit.h"
#include "kl_invoiceprintrules.h"
#include "kl_listreport.h"
#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reporttools.h"
#include "kl_templatefolder.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "lookups.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QWidget>

namespace kl {

using namespace report;

namespace {

struct TReminderRow {
    bool found = false;
    bool templateSet = false;
    QString templatename;
    QString invoiceNr;
    int level = 0;
    QString contactNr;
    QString invoiceNumber;
};

TReminderRow readReminder(const QString &key)
{
    TReminderRow row;
    if (key.isEmpty())
        return row;
    auto q = KLDBOpenSQLParams(QStringLiteral("select r.templatename, r.invoice_nr, r.reminderlevel, i.contact_nr, "
                                              "i.invoicenumber from invoicereminders r left join invoices i on "
                                              "i.invoice_nr = r.invoice_nr where r.invoicereminder_nr = :k"),
                               {{QStringLiteral("k"), key}});
    if (!q || q->IsEmpty())
        return row;
    row.found = true;
    row.templateSet = !q->FieldByName(QStringLiteral("templatename")).IsNull();
    row.templatename = q->FieldByName(QStringLiteral("templatename")).AsString();
    row.invoiceNr = q->FieldByName(QStringLiteral("invoice_nr")).AsString();
    row.level = q->FieldByName(QStringLiteral("reminderlevel")).AsInteger();
    row.contactNr = q->FieldByName(QStringLiteral("contact_nr")).AsString();
    row.invoiceNumber = q->FieldByName(QStringLiteral("invoicenumber")).AsString();
    return row;
}


} // namespace

bool PrintInvoiceReminderReport(QWidget *owner, const QString &invoicereminder_nr, bool preview, bool pdfExport,
                                const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                                const QString &templatename, bool saveToDMS, bool design)
{
    QString key = invoicereminder_nr.trimmed();
    if (!key.isEmpty() && !KLIsGuidKeyText(key)) {
        WriteLog(QStringLiteral("PrintInvoiceReminderReport: kein gültiger Schlüssel"));
        key.clear();
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    const TReminderRow row = readReminder(key);
    const QString setting = sys && !sys->invoicereminder_template.trimmed().isEmpty()
                                ? sys->invoicereminder_template
                                : QString::fromUtf16(KLReminderShippedTemplate);
    QString name = KLDocumentTemplateName(templatename, row.found && row.templateSet, row.templatename, setting);
    if (KLIsSimpleTemplateName(name) || name.isEmpty())
        name = row.templatename.trimmed().isEmpty() ? QString::fromUtf16(KLReminderShippedTemplate)
                                                    : row.templatename.trimmed();
    // reminders have no built-in layout; a missing template is the dialog's to report
    const TKLDocumentTemplateChoice choice = KLDocumentChooseTemplate(name, templatepath, false);
    if (choice.kind != TKLDocumentTemplateChoice::File)
        return false;
    WaitCursorScope busy;

    TKLReportDesignDocument doc;
    TKLReportEngine engine(doc.Report());
    if (!KLDocumentLoadTemplate(owner, doc, choice.file, design))
        return false;
    TKLReport &report = doc.Report();
    report.printIfEmpty = true;
    ReportSetGuidParamType(report, QStringLiteral("sqlInvoice"), QStringLiteral("invoicereminder_nr"));
    ReportSetGuidParamType(report, QStringLiteral("sqlInvoiceReminder"), QStringLiteral("invoicereminder_nr"));

    const QString invoiceNr = KLIsGuidKeyText(row.invoiceNr) ? row.invoiceNr : QString();
    const TKLDocumentReportValues values =
        KLDocumentValues(invoiceNr, invoiceNr.isEmpty() ? 0 : KLGetInvoiceCurrencyLcid(invoiceNr), row.contactNr);
    KLDocumentSetReportVariables(report, parameters ? *parameters : QStringList(), QString(), values);
    report.SetVariable(QStringLiteral("invoicereminder_nr"), key.isEmpty() ? IdToGuidString(0) : key);
    report.SetVariable(QStringLiteral("invoice_nr"), invoiceNr.isEmpty() ? IdToGuidString(0) : invoiceNr);
    if (!key.isEmpty())
        KLReminderSetTitle(report, row.level);
    if (!KLDocumentPrepare(owner, engine, design))
        return false;

    const bool invoiceSet = IsGUIDSet(invoiceNr);
    TKLDocumentOutputTexts texts = KLReminderOutputTexts(row.invoiceNumber, invoiceSet);
    if (invoiceSet) {
        texts.clientNr = KLInvoiceGetClient_Nr(invoiceNr);
        texts.projectNr = KLInvoiceGetProject_Nr(invoiceNr);
        texts.contactNr = row.contactNr;
        texts.emails = GetContactEmails(row.contactNr);
    }
    return KLDocumentOutput(owner, engine, doc, texts, KLDocumentOutputOf(design, preview, sendByEmail, pdfExport),
                            saveToDMS && invoiceSet);
}

void KLBuildShippedReminderTemplate(TKLReport &report)
{
    report.Clear();
    for (const char *v : {"invoicereminder_nr", "invoice_nr", "reporttitle", "ContactAddress", "addressline",
                          "addressblock"})
        report.SetVariable(QLatin1String(v), QString());
    report.SetVariable(QStringLiteral("currency_lcid"), QStringLiteral("0"), TKLVariableKind::Expression);
    TKLDataSetDef invoice;
    invoice.name = QStringLiteral("sqlInvoice");
    invoice.kind = TKLDataSetKind::Query;
    invoice.sql = QStringLiteral("select i.*, r.reminderfee, r.date_due as reminder_date_due from invoices i join "
                                 "invoicereminders r on r.invoice_nr = i.invoice_nr where r.invoicereminder_nr = "
                                 ":invoicereminder_nr");
    invoice.parameters.insert(QStringLiteral("invoicereminder_nr"), QStringLiteral("invoicereminder_nr"));
    report.dataSets.append(invoice);
    TKLDataSetDef reminder = invoice;
    reminder.name = QStringLiteral("sqlInvoiceReminder");
    reminder.sql = QStringLiteral("select r.* from invoicereminders r where r.invoicereminder_nr = :invoicereminder_nr");
    report.dataSets.append(reminder);

    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    page->SetPaper(KLPaperA4);
    page->leftMarginMm = page->rightMarginMm = 20;
    page->topMarginMm = page->bottomMarginMm = 15;
    TKLBand *master = page->addBand(TKLBandType::MasterData, QStringLiteral("mdInvoice"));
    master->dataSetName = invoice.name;
    master->height = 14 * KLReportCm;
    master->stretch = true;
    const QString d = QStringLiteral("sqlInvoice");
    KLShippedTemplateMemo(*master, QStringLiteral("memAddressline"), QStringLiteral("[addressline]"), 0.5, 0, 10, 0.4, 7);
    TKLMemo *address = KLShippedTemplateMemo(*master, QStringLiteral("memContactAddress"), QStringLiteral("[ContactAddress]"), 1.0, 0,
                               8.5, 2.6);
    address->stretch = TKLStretchMode::ActualHeight;
    KLShippedTemplateMemo(*master, QStringLiteral("memAddressblock"), QStringLiteral("[addressblock]"), 0.5, 11, 6, 2.6, 8);
    TKLMemo *title = KLShippedTemplateMemo(*master, QStringLiteral("memReportTitle"), QStringLiteral("[reporttitle]"), 4.5, 0, 17,
                             0.8, 16);
    title->font.bold = true;
    const struct {
        const char *name, *label, *value;
        bool money;
    } rows[] = {
        {"InvoiceNumber", "Rechnungsnummer", "[%1.\"invoicenumber\"]", false},
        {"InvoiceDate", "Rechnungsdatum", "[DateToStr(<%1.\"invoicedate\">)]", false},
        {"InvoiceDue", "Fällig am", "[DateToStr(<%1.\"date_due\">)]", false},
        {"InvoiceTotal", "Rechnungsbetrag", "[<%1.\"total\"> + <%1.\"vat\">]", true},
        {"ReminderFee", "Mahngebühr", "[<%1.\"reminderfee\">]", true},
        {"OpenAmount", "Offener Betrag", "[<%1.\"total\"> + <%1.\"vat\"> + <%1.\"reminderfee\">]", true},
    };
    KLShippedTemplateMemo(*master, QStringLiteral("memIntro"),
            QStringLiteral("sicher haben Sie übersehen, dass die folgende Rechnung noch offen ist. Bitte überweisen "
                           "Sie den offenen Betrag in den nächsten Tagen."),
            5.6, 0, 17, 1.0);
    double top = 7.0;
    for (const auto &r : rows) {
        KLShippedTemplateMemo(*master, QStringLiteral("mem%1Label").arg(QLatin1String(r.name)), QString::fromUtf8(r.label), top, 0, 6);
        TKLMemo *v = KLShippedTemplateMemo(*master, QStringLiteral("mem%1").arg(QLatin1String(r.name)),
                             QString::fromUtf8(r.value).arg(d), top, 6.2, 4, 0.5, 10, TKLHAlign::Right);
        if (r.money)
            v->displayFormat = {TKLDisplayFormatKind::Numeric, QStringLiteral("%2.2n")};
        if (QByteArray(r.name) == "OpenAmount")
            v->font.bold = true;
        top += 0.6;
    }
}

void KLInstallReminderPrint()
{
    KLPrintInvoiceReminderReportHook().set([](void *owner, const TKLInvoiceReminderPrintRequest &r) {
        return PrintInvoiceReminderReport(static_cast<QWidget *>(owner), r.invoicereminder_nr, r.preview, r.pdfExport,
                                          r.reportFolder, nullptr, r.email, r.templatename, r.offerDocumentStore,
                                          r.design);
    });
}

} // namespace kl
