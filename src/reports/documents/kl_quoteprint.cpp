#include "kl_quoteprint.h"

#include "kl_documentoutput.h"
#include "kl_quoteprintrules.h"
#include "kl_quotereport.h"
#include "kl_reportdesigndocument.h"

#include "contacttexts.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_invoiceprintrules.h"
#include "kl_listreport.h"
#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttools.h"
#include "kl_templatefolder.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "lookups.h"
#include "quotecommands.h"
#include "reportoptions.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QWidget>

namespace kl {

using namespace report;

namespace {

// The quote's own values that the print reads.
struct TQuoteRow {
    bool found = false;
    bool templateSet = false;   // templatename is not NULL
    QString templatename;
    QString contactNr;
    double discountPercentage = 0;
    QString quoteNumber;
};

TQuoteRow readQuote(const QString &key)
{
    TQuoteRow row;
    if (key.isEmpty())
        return row;
    auto q = KLDBOpenSQLParams(QStringLiteral("select templatename, contact_nr, discountpercentage, quotenumber "
                                              "from quotes where quote_nr = :k"),
                               {{QStringLiteral("k"), key}});
    if (!q || q->IsEmpty())
        return row;
    row.found = true;
    row.templateSet = !q->FieldByName(QStringLiteral("templatename")).IsNull();
    row.templatename = q->FieldByName(QStringLiteral("templatename")).AsString();
    row.contactNr = q->FieldByName(QStringLiteral("contact_nr")).AsString();
    row.discountPercentage = q->FieldByName(QStringLiteral("discountpercentage")).AsFloat();
    row.quoteNumber = q->FieldByName(QStringLiteral("quotenumber")).AsString();
    return row;
}

// The key of a call: a text that is no GUID counts as none.
QString usableKey(const QString &key, const char *what)
{
    const QString k = key.trimmed();
    if (k.isEmpty() || KLIsGuidKeyText(k))
        return k;
    WriteLog(QStringLiteral("%1: kein gültiger Schlüssel").arg(QLatin1String(what)));
    return QString();
}

struct TCall {
    QWidget *owner;
    QString key;
    bool preview, pdfExport, email, store, design;
    QString templatepath;
    QStringList parameters;
    QString templatename;
};

bool printQuoteDocument(TKLQuoteDocument document, const TCall &c)
{
    const bool confirmation = document == TKLQuoteDocument::OrderConfirmation;
    const TSysConfiguration *sys = KLSysConfiguration();
    const TQuoteRow row = readQuote(c.key);
    const bool keySet = IsGUIDSet(c.key);
    QString name = KLDocumentTemplateName(
        c.templatename, row.found && row.templateSet, row.templatename,
        sys ? (confirmation ? sys->OrderConfirmation_Template : sys->quote_template) : QString());

    if (confirmation) {
        TKLReportOptions options;
        options.templatename = name;
        options.dialogtype = dtOrderConfirmation;
        KLApplyReportDialogType(options);
        if (!ShowReportOptions(c.owner, QString::fromUtf16(KLOrderConfirmationOptionsName), options))
            return false;
        name = options.templatename.trimmed();
        // there is no built-in layout: an empty or simple choice takes the
        // quote's own template, else the shipped one
        if (name.isEmpty() || KLIsSimpleTemplateName(name))
            name = row.templatename.trimmed().isEmpty() ? QString::fromUtf16(KLOrderConfirmationShippedTemplate)
                                                        : row.templatename.trimmed();
    }
    WaitCursorScope busy;

    TKLReportDesignDocument doc;
    TKLReportEngine engine(doc.Report());
    const TKLDocumentTemplateChoice choice = KLDocumentChooseTemplate(name, c.templatepath, !confirmation);
    switch (choice.kind) {
    case TKLDocumentTemplateChoice::NotFound:
        if (confirmation)
            ShowMessageOwner(c.owner, KLOrderConfirmationTemplateNotFoundText(choice.file),
                             QString::fromUtf16(KLOrderConfirmationTemplateNotFoundCaption), TMsgDlgType::mtError);
        else
            ShowMessageOwner(c.owner, KLInvoiceTemplateNotFoundText(choice.file),
                             QString::fromUtf16(KLInvoiceTemplateNotFoundCaption), TMsgDlgType::mtError);
        return false;
    case TKLDocumentTemplateChoice::BuiltIn:
        LoadReportEngineLanguage();
        BuildQuoteReport(engine);
        KLQuoteAddItemRangeFields(doc.Report(), QStringLiteral("sqlQuoteItems"));
        break;
    case TKLDocumentTemplateChoice::File:
        if (!KLDocumentLoadTemplate(c.owner, doc, choice.file, c.design))
            return false;
        break;
    }
    TKLReport &report = doc.Report();
    report.printIfEmpty = true;
    ReportSetGuidParamType(report, QStringLiteral("sqlQuote"), QStringLiteral("Quote_nr"));
    ReportSetGuidParamType(report, QStringLiteral("sqlQuoteItems"), QStringLiteral("Quote_nr"));

    const TKLDocumentReportValues values =
        KLDocumentValues(c.key, c.key.isEmpty() ? 0 : KLGetQuoteCurrencyLcid(c.key), row.contactNr);
    KLDocumentSetReportVariables(report, c.parameters, QStringLiteral("Quote_nr"), values);
    KLDocumentApplyQuantityRules(report, QStringLiteral("sqlQuoteitems"));
    if (confirmation) {
        KLOrderConfirmationApplyTexts(report, sys ? sys->OrderConfirmation_Title : QString(),
                                      sys ? sys->OrderConfirmation_TextBefore : QString(),
                                      sys ? sys->OrderConfirmation_TextAfter : QString(), Now().toQDateTime().date());
        if (keySet)
            KLDocumentApplySurchargeLabels(report, QStringLiteral("sqlQuote"), row.discountPercentage);
    }
    if (!c.design)
        KLDocumentRemoveHiddenColumns(report, KLQuoteOptionalColumns(document));
    if (!KLDocumentPrepare(c.owner, engine, c.design))
        return false;

    TKLDocumentOutputTexts texts = KLQuoteOutputTexts(document, row.quoteNumber, keySet);
    if (keySet) {
        texts.clientNr = KLQuoteGetClient_Nr(c.key);
        texts.projectNr = KLQuoteGetProject_Nr(c.key);
        texts.contactNr = row.contactNr;
        texts.emails = GetContactEmails(row.contactNr);
    }
    return KLDocumentOutput(c.owner, engine, doc, texts, KLDocumentOutputOf(c.design, c.preview, c.email, c.pdfExport),
                            c.store && keySet);
}


} // namespace

bool PrintQuoteReport(QWidget *owner, const QString &quote_nr, bool preview, bool pdfExport,
                      const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                      const QString &templatename, bool saveToDMS, bool design)
{
    return printQuoteDocument(TKLQuoteDocument::Quote,
                              {owner, usableKey(quote_nr, "PrintQuoteReport"), preview, pdfExport, sendByEmail,
                               saveToDMS, design, templatepath, parameters ? *parameters : QStringList(),
                               templatename});
}

bool PrintOrderConfirmationReport(QWidget *owner, const QString &quote_nr, bool preview, bool pdfExport,
                                  const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                                  const QString &templatename, bool saveToDMS, bool design)
{
    return printQuoteDocument(TKLQuoteDocument::OrderConfirmation,
                              {owner, usableKey(quote_nr, "PrintOrderConfirmationReport"), preview, pdfExport,
                               sendByEmail, saveToDMS, design, templatepath,
                               parameters ? *parameters : QStringList(), templatename});
}

void KLBuildShippedOrderConfirmationTemplate(TKLReport &report)
{
    report.Clear();
    for (const char *v : {"Quote_nr", "ContactAddress", "addressline", "addressblock"})
        report.SetVariable(QLatin1String(v), QString());
    report.SetVariable(QStringLiteral("currency_lcid"), QStringLiteral("0"), TKLVariableKind::Expression);
    TKLDataSetDef quote;
    quote.name = QStringLiteral("sqlQuote");
    quote.kind = TKLDataSetKind::Query;
    quote.sql = QStringLiteral("select q.* from quotes q where q.quote_nr = :Quote_nr");
    quote.parameters.insert(QStringLiteral("Quote_nr"), QStringLiteral("Quote_nr"));
    report.dataSets.append(quote);
    TKLDataSetDef items = quote;
    items.name = QStringLiteral("sqlQuoteItems");
    items.sql = QStringLiteral("select i.*, %1, u.shortcut as itemunit from quoteitems i left join itemunits u on "
                               "u.itemunit_nr = i.itemunit_nr where i.quote_nr = :Quote_nr and i.storniert is null "
                               "order by i.orderpos")
                    .arg(QString::fromUtf16(KLQuoteItemRangeFields));
    report.dataSets.append(items);

    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    page->SetPaper(KLPaperA4);
    page->leftMarginMm = page->rightMarginMm = 20;
    page->topMarginMm = page->bottomMarginMm = 15;
    page->tag = 10;
    TKLBand *master = page->addBand(TKLBandType::MasterData, QStringLiteral("mdQuote"));
    master->dataSetName = quote.name;
    master->height = 8.1 * KLReportCm;
    master->stretch = true;
    KLShippedTemplateMemo(*master, QStringLiteral("memAddressline"), QStringLiteral("[addressline]"), 0.5, 0, 10, 0.4, 7);
    TKLMemo *address = KLShippedTemplateMemo(*master, QStringLiteral("memContactAddress"), QStringLiteral("[ContactAddress]"), 1.0, 0,
                               8.5, 2.6);
    address->stretch = TKLStretchMode::ActualHeight;
    KLShippedTemplateMemo(*master, QStringLiteral("memAddressblock"), QStringLiteral("[addressblock]"), 0.5, 11, 6, 2.6, 8);
    TKLMemo *title = KLShippedTemplateMemo(*master, QStringLiteral("lbreporttitle"), QStringLiteral("Auftragsbestätigung"), 4.5, 0,
                             11, 0.8, 16);
    title->font.bold = true;
    KLShippedTemplateMemo(*master, QStringLiteral("memQuoteNumber"), QStringLiteral("zu Angebot [sqlQuote.\"quotenumber\"]"), 5.4,
            0, 11);
    KLShippedTemplateMemo(*master, QStringLiteral("memDate"), QStringLiteral("Datum: [sqlQuote.\"quotedate\"]"), 4.6, 11, 6, 0.5,
            10, TKLHAlign::Right);
    TKLMemo *before = KLShippedTemplateMemo(*master, QStringLiteral("memCommentBefore"), QString(), 6.3, 0, 17, 0.5);
    before->stretch = TKLStretchMode::ActualHeight;
    const struct {
        const char *column, *heading;
        double left, width;
        TKLHAlign align;
    } columns[] = {
        {"ItemPos", "Pos.", 0, 1.0, TKLHAlign::Left},
        {"Itemtext", "Bezeichnung", 1.1, 7.8, TKLHAlign::Left},
        {"Quantity", "Menge", 9.0, 2.4, TKLHAlign::Right},
        {"Price", "Preis", 11.5, 2.6, TKLHAlign::Right},
        {"PriceSum", "Betrag", 14.2, 2.8, TKLHAlign::Right},
    };
    for (const auto &col : columns) {
        TKLMemo *h = KLShippedTemplateMemo(*master, QStringLiteral("mem%1Col").arg(QLatin1String(col.column)),
                             QString::fromUtf8(col.heading), 7.4, col.left, col.width, 0.5, 9, col.align);
        h->font.bold = true;
    }
    TKLBand *detail = page->addBand(TKLBandType::DetailData, QStringLiteral("ddQuoteItems"));
    detail->dataSetName = items.name;
    detail->masterBandName = master->name;
    detail->height = 0.6 * KLReportCm;
    detail->stretch = true;
    const QString i = QStringLiteral("sqlQuoteItems");
    const QString cells[] = {QStringLiteral("[%1.\"orderpos\"]").arg(i), QStringLiteral("[%1.\"itemtext\"]").arg(i),
                             QStringLiteral("[%1.\"quantity\"] [%1.\"itemunit\"]").arg(i),
                             QStringLiteral("[%1.\"price\"]").arg(i), QStringLiteral("[<%1.\"total\">]").arg(i)};
    for (int k = 0; k < 5; ++k) {
        TKLMemo *cell = KLShippedTemplateMemo(*detail, QStringLiteral("mem%1").arg(QLatin1String(columns[k].column)), cells[k], 0,
                                columns[k].left, columns[k].width, 0.5, 9, columns[k].align);
        if (k == 1)
            cell->stretch = TKLStretchMode::ActualHeight;
        if (k == 4)
            cell->displayFormat = {TKLDisplayFormatKind::Numeric, QStringLiteral("%2.2n")};
    }
    TKLBand *totals = page->addBand(TKLBandType::ReportSummary, QStringLiteral("rsTotals"));
    totals->height = 4 * KLReportCm;
    totals->stretch = true;
    const QString q = QStringLiteral("sqlQuote");
    const struct {
        const char *label, *labelText, *value, *valueText;
    } rows[] = {
        {"memTotalWithoutDiscountLabel", "Nettobetrag", "memTotalWithoutDiscount", "[<%1.\"totalbeforediscount\">]"},
        {"memTotalDiscountLabel", "Rabatt [<%1.\"discountpercentage\">]%", "memTotalDiscount",
         "[<%1.\"total\"> - <%1.\"totalbeforediscount\">]"},
        {"memTotalLabel", "Gesamtbetrag netto", "memTotal", "[<%1.\"total\">]"},
        {"memVATLabel", "MwSt.", "memVAT", "[<%1.\"vat\">]"},
    };
    double top = 0.3;
    for (const auto &r : rows) {
        KLShippedTemplateMemo(*totals, QLatin1String(r.label), QString::fromUtf8(r.labelText).replace(QStringLiteral("%1"), q), top, 9.0, 5.0, 0.5, 9);
        TKLMemo *v = KLShippedTemplateMemo(*totals, QLatin1String(r.value), QString::fromUtf8(r.valueText).replace(QStringLiteral("%1"), q), top, 14.2, 2.8,
                             0.5, 9, TKLHAlign::Right);
        v->displayFormat = {TKLDisplayFormatKind::Numeric, QStringLiteral("%2.2n")};
        top += 0.55;
    }
    TKLMemo *after = KLShippedTemplateMemo(*totals, QStringLiteral("memcomment"), QString(), top + 0.5, 0, 17, 0.5);
    after->stretch = TKLStretchMode::ActualHeight;
}

void KLInstallQuotePrint()
{
    KLPrintQuoteReportHook().set([](QWidget *owner, const TKLQuotePrintRequest &r) {
        const QStringList columns = r.printColumns.isEmpty() ? KLQuoteDefaultPrintColumns() : r.printColumns;
        return PrintQuoteReport(owner, r.quote_nr, r.preview, r.pdf, QString(), &columns, r.email, r.templatename,
                                !r.design, r.design);
    });
    KLPrintOrderConfirmationReportHook().set([](QWidget *owner, const QString &quote_nr, const QString &templatename) {
        const QStringList columns = KLQuoteDefaultPrintColumns();
        return PrintOrderConfirmationReport(owner, quote_nr, false, false, QString(), &columns, false, templatename,
                                            true, false);
    });
}

} // namespace kl
