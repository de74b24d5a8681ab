/*
 * Prints a quote, or the order confirmation made from the same quote, and builds the shipped
 * templates of both. The print functions pack their arguments into a TCall; prepareQuoteDocument
 * then chooses and loads the layout, sets its variables and prepares the engine, and
 * KLDocumentOutput delivers the result. PrepareQuoteReport ends after the preparation and hands
 * the prepared document to its caller. The order of the preparation matters: variables need a
 * loaded report, and changes to the layout must be finished before KLDocumentPrepare. The shipped
 * templates rely on the same names the preparation uses, such as sqlQuote, Quote_nr and the quote_
 * variables.
 */
#include "kl_quoteprint.h"

#include "kl_documentoutput.h"
#include "kl_quoteprintrules.h"
#include "kl_quotereport.h"
#include "kl_reportdesigndocument.h"

#include "contacttexts.h"
#include "guidkeys.h"
#include "currencies.h"
#include "kl_clock.h"
#include "kl_invoiceprintrules.h"
#include "kl_listreport.h"
#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttools.h"
#include "kl_templatefolder.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "lookups.h"
#include "quotecommands.h"
#include "quoteitemmodel.h"
#include "reportoptions.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QWidget>

namespace kl {

using namespace report;

namespace {

// The quote's own values that the print reads.
struct TQuoteRow {
    // Stays false for an empty key, a query that did not open and a key without a row; the other
    // fields then keep their defaults.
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
    // The key is bound as a parameter, not spliced into the SQL text.
    auto q = KLDBOpenSQLParams(QStringLiteral("select templatename, contact_nr, discountpercentage, quotenumber "
                                              "from quotes where quote_nr = :k"),
                               {{QStringLiteral("k"), key}});
    if (!q || q->IsEmpty())
        return row;
    row.found = true;
    // The null state is kept apart from the text, so a template name stored as an empty text still
    // goes to KLDocumentTemplateName as one that is set.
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
    // An empty key passes without a log entry, since a run without a quote is allowed. Any other
    // text that fails the GUID test becomes empty too, so the run goes on as one without a quote
    // instead of failing.
    const QString k = key.trimmed();
    if (k.isEmpty() || KLIsGuidKeyText(k))
        return k;
    // The log names the calling function but not the rejected text.
    WriteLog(QStringLiteral("%1: kein gültiger Schlüssel").arg(QLatin1String(what)));
    return QString();
}

// The three public functions fill this by position in a brace list. Keep the field order: five
// flags of type bool stand side by side, and a swapped pair would compile and, for example, store
// instead of send.
struct TCall {
    QWidget *owner;
    QString key;
    bool preview, pdfExport, email, store, design;
    QString templatepath;
    QStringList parameters;
    QString templatename;
};

// The quote's sums as the quote dialog reckons them, as texts of its currency.
void setQuoteSums(TKLReport &report, const QString &key, int currencyLcid)
{
    TQuoteSums sums;
    // Without a connection or a GUID key the sums stay as constructed, and the variables below are
    // set all the same.
    if (TKLADConnection *adc = KLDBConnectionOrMain(nullptr); adc && KLIsGuidKeyText(key))
        sums = KLQuoteStoredSums(*adc, key);
    // Without a quote the money variables become empty texts, not formatted zero amounts.
    const bool document = !key.isEmpty();
    const auto money = [&](Currency amount) {
        return document ? FormatCurrencyLCID(currencyLcid, 2, true, amount) : QString();
    };
    report.SetVariable(QStringLiteral("quote_sum"), money(sums.footerTotal));
    // the discount as it is taken off (a surcharge adds)
    report.SetVariable(QStringLiteral("quote_discount"), money(-sums.TotalDiscountPrice));
    report.SetVariable(QStringLiteral("quote_sumwithdiscount"), money(sums.TotalPriceWithDiscount));
    report.SetVariable(QStringLiteral("quote_vat"), money(sums.TotalVAT));
    report.SetVariable(QStringLiteral("quote_grosstotal"), money(sums.grossTotal));
    // An expression, unlike the formatted amounts, because the script of the shipped template
    // tests it as a truth value in IIF and Visible.
    report.SetVariable(QStringLiteral("quote_hasdiscount"),
                       sums.hasDiscountRows ? QStringLiteral("true") : QStringLiteral("false"),
                       TKLVariableKind::Expression);
}

std::unique_ptr<TKLPreparedDocument> prepareQuoteDocument(TKLQuoteDocument document, const TCall &c,
                                                          bool askOptions)
{
    const bool confirmation = document == TKLQuoteDocument::OrderConfirmation;
    // May be null; the uses below check for that and pass an empty text instead.
    const TSysConfiguration *sys = KLSysConfiguration();
    const TQuoteRow row = readQuote(c.key);
    // Not the same as a non-empty key: a GUID text can still be the none key. Then the currency is
    // looked up, but client, project and e-mail data are left out and nothing is stored.
    const bool keySet = IsGUIDSet(c.key);
    // the quote's own template is the quote's: the order confirmation has
    // its setting
    QString name = confirmation
                       ? KLDocumentTemplateName(c.templatename, false, QString(),
                                                sys ? sys->OrderConfirmation_Template : QString())
                       : KLDocumentTemplateName(c.templatename, row.found && row.templateSet, row.templatename,
                                                sys ? sys->quote_template : QString());

    if (confirmation) {
        // PrepareQuoteReport passes false and so gets no options dialog. Otherwise the dialog
        // starts with the name found so far and may replace it; cancelling it ends the preparation
        // with null.
        if (askOptions) {
            TKLReportOptions options;
            options.templatename = name;
            options.dialogtype = dtOrderConfirmation;
            KLApplyReportDialogType(options);
            if (!ShowReportOptions(c.owner, QString::fromUtf16(KLOrderConfirmationOptionsName), options))
                return nullptr;
            name = options.templatename.trimmed();
        }
        // there is no built-in layout: an empty or simple choice takes the
        // shipped order confirmation
        if (name.isEmpty() || KLIsSimpleTemplateName(name))
            name = QString::fromUtf16(KLOrderConfirmationShippedTemplate);
    }

    // Looked up once, for the recipient values here and for the output texts at the end.
    const QString clientNr = keySet ? KLQuoteGetClient_Nr(c.key) : QString();
    const int currencyLcid = c.key.isEmpty() ? 0 : KLGetQuoteCurrencyLcid(c.key);
    const TKLDocumentReportValues values = KLDocumentValues(c.key, currencyLcid, row.contactNr, clientNr);
    // Checked before a layout is loaded or built, so a refusal costs no further work.
    if (!KLDocumentCheckRecipient(c.owner, values,
                                  confirmation ? QStringLiteral("Die Auftragsbestätigung") : QStringLiteral("Das Angebot"),
                                  c.design))
        return nullptr;
    // Begins after the options dialog and the recipient check, so that these do not run under the
    // wait cursor, and lasts until the function returns.
    WaitCursorScope busy;

    // Document and engine sit together on the heap, so they keep their addresses when ownership
    // passes to the caller.
    auto prepared = std::make_unique<TKLPreparedDocument>();
    TKLReportDesignDocument &doc = prepared->document;
    TKLReportEngine &engine = prepared->engine;
    // The last argument passes on that only the quote has a built-in layout to fall back on.
    const TKLDocumentTemplateChoice choice = KLDocumentChooseTemplate(name, c.templatepath, !confirmation);
    switch (choice.kind) {
    // The quote shares its message with the invoice, the order confirmation has a text of its own.
    // Either way the user has been told before null goes back.
    case TKLDocumentTemplateChoice::NotFound:
        if (confirmation)
            ShowMessageOwner(c.owner, KLOrderConfirmationTemplateNotFoundText(choice.file),
                             QString::fromUtf16(KLOrderConfirmationTemplateNotFoundCaption), TMsgDlgType::mtError);
        else
            ShowMessageOwner(c.owner, KLInvoiceTemplateNotFoundText(choice.file),
                             QString::fromUtf16(KLInvoiceTemplateNotFoundCaption), TMsgDlgType::mtError);
        return nullptr;
    case TKLDocumentTemplateChoice::BuiltIn:
        LoadReportEngineLanguage();
        BuildQuoteReport(engine);
        // Needs the items data set to exist, so it follows BuildQuoteReport. The shipped template
        // writes its range fields into its own SQL instead.
        KLQuoteAddItemRangeFields(doc.Report(), QStringLiteral("sqlQuoteItems"));
        break;
    case TKLDocumentTemplateChoice::File:
        if (!KLDocumentLoadTemplate(c.owner, doc, choice.file, c.design))
            return nullptr;
        break;
    }
    TKLReport &report = doc.Report();
    // Set after loading, so it holds for a template file too, whatever the file itself says.
    report.printIfEmpty = true;
    // Both queries take the quote's key through the parameter Quote_nr; its type has to be fixed
    // before KLDocumentPrepare.
    ReportSetGuidParamType(report, QStringLiteral("sqlQuote"), QStringLiteral("Quote_nr"));
    ReportSetGuidParamType(report, QStringLiteral("sqlQuoteItems"), QStringLiteral("Quote_nr"));

    KLDocumentSetReportVariables(report, c.parameters, QStringLiteral("Quote_nr"), values);
    // Must follow the loading: the shipped template brings these variables along with empty
    // values, which are replaced here.
    setQuoteSums(report, c.key, currencyLcid);
    KLDocumentApplyQuantityRules(report, QStringLiteral("sqlQuoteitems"));
    if (confirmation) {
        KLOrderConfirmationApplyTexts(report, sys ? sys->OrderConfirmation_Title : QString(),
                                      sys ? sys->OrderConfirmation_TextBefore : QString(),
                                      sys ? sys->OrderConfirmation_TextAfter : QString(), Now().toQDateTime().date());
        // The percentage comes from the quote's row, so there is nothing to label without a set
        // key.
        if (keySet)
            KLDocumentApplySurchargeLabels(report, QStringLiteral("sqlQuote"), row.discountPercentage);
    }
    // The designer gets the whole template. If the columns were removed there as well, they would
    // be missing from the layout being edited.
    if (!c.design)
        KLDocumentRemoveHiddenColumns(report, KLQuoteOptionalColumns(document));
    // Changes to variables, texts or columns belong above this call, as the report is prepared
    // with the state it has now.
    if (!KLDocumentPrepare(c.owner, engine, c.design))
        return nullptr;

    prepared->texts = KLQuoteOutputTexts(document, row.quoteNumber, keySet);
    // Without a set key the texts carry no client, project, contact or e-mail addresses.
    if (keySet) {
        prepared->texts.clientNr = clientNr;
        prepared->texts.projectNr = KLQuoteGetProject_Nr(c.key);
        prepared->texts.contactNr = row.contactNr;
        prepared->texts.emails = GetContactEmails(row.contactNr);
    }
    // Only a document that belongs to a quote may be stored. printQuoteDocument combines this with
    // the caller's own wish, so both must be true.
    prepared->storeFlag = keySet;
    return prepared;
}

bool printQuoteDocument(TKLQuoteDocument document, const TCall &c)
{
    const std::unique_ptr<TKLPreparedDocument> prepared = prepareQuoteDocument(document, c, true);
    // Null covers a cancelled options dialog, a failed recipient check, a template that is missing
    // or does not load and a failed preparation; the caller sees the same false for all of them.
    if (!prepared)
        return false;
    return KLDocumentOutput(c.owner, prepared->engine, prepared->document, prepared->texts,
                            KLDocumentOutputOf(c.design, c.preview, c.email, c.pdfExport),
                            c.store && prepared->storeFlag);
}

// The quote and the order confirmation share their layout: the letterhead,
// the quote's dates, the title, the items (ordinary items numbered with
// their quantity, unit price, discount and amount; headings and subtotals as
// such) and the sums down to the gross total.
void buildShippedQuoteLetter(TKLReport &report, TKLQuoteDocument document)
{
    const bool confirmation = document == TKLQuoteDocument::OrderConfirmation;
    report.Clear();
    // Declared with empty values so that the expressions of the template find them.
    // prepareQuoteDocument puts the real amounts into the quote_ variables before a print.
    for (const char *v : {"Quote_nr", "ContactAddress", "salutation", "addressline", "addressblock", "companyname",
                          "companybank", "quote_sum", "quote_discount", "quote_sumwithdiscount", "quote_vat",
                          "quote_grosstotal"})
        report.SetVariable(QLatin1String(v), QString());
    report.SetVariable(QStringLiteral("currency_lcid"), QStringLiteral("0"), TKLVariableKind::Expression);
    report.SetVariable(QStringLiteral("quote_hasdiscount"), QStringLiteral("false"), TKLVariableKind::Expression);
    const QString i = QStringLiteral("sqlQuoteItems");
    const QString q = QStringLiteral("sqlQuote");
    // the template decides its quantity and price: two decimals, the unit
    // and the currency
    report.SetVariable(QStringLiteral("hidequantity"),
                       QStringLiteral("IIF(<%1.\"catalogitem_nr\"> = '{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}', true, "
                                      "false)")
                           .arg(i),
                       TKLVariableKind::Expression);
    // Where hidequantity is true, the quantity comes from the minutes needed: 90 minutes are
    // divided by 60 and print as 1.5 with two decimals and the unit, or as '-' when
    // daterange_hidehours is 1. Other items print their stored quantity and unit.
    report.SetVariable(QStringLiteral("quantity"),
                       QStringLiteral("IIF(<hidequantity>, IIF(<%1.\"daterange_hidehours\"> = 1, '-', "
                                      "FormatFloat('#,##0.00', <%1.\"daterange_minutesneeded\"> / 60) + ' ' + "
                                      "<%1.\"itemunit\">), FormatFloat('#,##0.00', <%1.\"quantity\">) + ' ' + "
                                      "<%1.\"itemunit\">)")
                           .arg(i),
                       TKLVariableKind::Expression);
    // Items with hidequantity show '-' for the unit price, but their amount still prints, because
    // that column reads the total field directly.
    report.SetVariable(QStringLiteral("price"),
                       QStringLiteral("IIF(<hidequantity>, '-', KLFormatCurrency(<%1.\"price\">, <currency_lcid>))")
                           .arg(i),
                       TKLVariableKind::Expression);

    TKLDataSetDef quote;
    quote.name = q;
    quote.kind = TKLDataSetKind::Query;
    // The left join keeps the quote's row when no client matches; an inner join would leave the
    // letter without its data.
    quote.sql = QStringLiteral("select q.*, c.clientid from quotes q left join clients c on c.client_nr = q.client_nr "
                               "where q.quote_nr = :Quote_nr");
    // Links the query parameter, the key of the entry, to the report variable of the same name.
    quote.parameters.insert(QStringLiteral("Quote_nr"), QStringLiteral("Quote_nr"));
    report.dataSets.append(quote);
    // Copied after the parameter was added, so the items query keeps its kind and its binding to
    // Quote_nr; only name and SQL change.
    TKLDataSetDef items = quote;
    // The query below leaves rows with storniert set out of both the list and the count, so the
    // numbers have no gaps: ordinary items at orderpos 1 and 3 with a heading at 2 get the
    // positions 1 and 2.
    items.name = i;
    // only ordinary items carry a position: their running number among them
    items.sql = QStringLiteral("select i.*, %1, u.shortcut as itemunit, (select count(*) from quoteitems p where "
                               "p.quote_nr = i.quote_nr and p.storniert is null and p.itemtype = 0 and p.orderpos <= "
                               "i.orderpos) as itemposition from quoteitems i left join itemunits u on u.itemunit_nr = "
                               "i.itemunit_nr where i.quote_nr = :Quote_nr and i.storniert is null order by i.orderpos")
                    .arg(QString::fromUtf16(KLQuoteItemRangeFields));
    report.dataSets.append(items);

    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    page->SetPaper(KLPaperA4);
    // A4 is 210 mm wide, so these margins leave 170 mm. The memos below count on that: full lines
    // are 17 cm wide and the last column ends at 17.
    page->leftMarginMm = page->rightMarginMm = 20;
    page->topMarginMm = page->bottomMarginMm = 15;
    page->tag = 10;
    TKLBand *master = page->addBand(TKLBandType::MasterData, QStringLiteral("mdQuote"));
    master->dataSetName = quote.name;
    // Just holds the column headings, which start at 8.6 cm and are 0.55 cm high, ending at 9.15.
    // Longer texts make the band grow through stretch.
    master->height = 9.2 * KLReportCm;
    master->stretch = true;
    KLShippedLetterHead(*master);
    const struct {
        const char *name, *label, *value;
    } facts[] = {
        {"memDate", "Datum", "[sqlQuote.\"quotedate\"]"},
        {"memQuoteNumber", "Angebot Nr.", "[sqlQuote.\"quotenumber\"]"},
        {"memClientId", "Kundennr.", "[sqlQuote.\"clientid\"]"},
    };
    double top = 4.0;
    for (const auto &f : facts) {
        // The numbers after the text are top, left, width and height in centimetres, then the font
        // size. The three facts start at 4.0, 4.45 and 4.9 and end at 5.35, above the title at
        // 5.6.
        KLShippedTemplateMemo(*master, QStringLiteral("%1Label").arg(QLatin1String(f.name)),
                              QString::fromUtf8(f.label) + u':', top, 11, 2.6, 0.45, 9);
        TKLMemo *value = KLShippedTemplateMemo(*master, QLatin1String(f.name), QString::fromUtf8(f.value), top, 13.6,
                                               3.4, 0.45, 9, TKLHAlign::Right);
        value->wordWrap = false;
        top += 0.45;
    }
    TKLMemo *title = KLShippedTemplateMemo(
        *master, QStringLiteral("lbreporttitle"),
        confirmation ? QStringLiteral("Auftragsbestätigung") : QStringLiteral("Angebot [sqlQuote.\"quotenumber\"]"),
        5.6, 0, 17, 0.8, 16);
    title->font.bold = true;
    // The title of the confirmation has no number, so its subject names the quote and its date.
    // The quote's name follows after a colon only when there is one, so no stray colon remains.
    TKLMemo *subject = KLShippedTemplateMemo(
        *master, QStringLiteral("memSubject"),
        confirmation ? QStringLiteral("zu Angebot [sqlQuote.\"quotenumber\"] vom [DateToStr(<sqlQuote.\"quotedate\">)]"
                                      "[IIF(<sqlQuote.\"quotename\"> <> '', ': ' + <sqlQuote.\"quotename\">, '')]")
                     : QStringLiteral("[sqlQuote.\"quotename\"]"),
        6.4, 0, 17);
    subject->font.bold = true;
    KLShippedTemplateMemo(*master, QStringLiteral("memSalutation"), QStringLiteral("[salutation]"), 7.2, 0, 17);
    // The quote's own opening text wins, and the standard sentence fills in when it is empty. The
    // confirmation has its fixed sentence.
    TKLMemo *before = KLShippedTemplateMemo(
        *master, QStringLiteral("memCommentBefore"),
        confirmation ? QStringLiteral("vielen Dank für Ihren Auftrag. Wir bestätigen Ihnen die folgenden Leistungen:")
                     : QStringLiteral("[IIF(<sqlQuote.\"quotecommentbefore\"> <> '', <sqlQuote.\"quotecommentbefore\">, "
                                      "'gerne unterbreiten wir Ihnen das folgende Angebot:')]"),
        7.8, 0, 17, 0.5);
    before->stretch = TKLStretchMode::ActualHeight;
    // One table for the headings and the cells, so both share left edge and width and stay
    // aligned. The columns join without gaps: 0, 1, 8, 10.2, 12.6 and 14.1, with the last one
    // ending at 14.1 + 2.9 = 17. A change to one width means moving the columns after it.
    const struct {
        const char *column, *heading, *cell;
        double left, width;
        TKLHAlign align;
    } columns[] = {
        {"ItemPos", "Pos.", "[IIF(<sqlQuoteItems.\"itemposnumber\"> <> '', <sqlQuoteItems.\"itemposnumber\">, "
                            "<sqlQuoteItems.\"itemposition\">)]",
         0, 1.0, TKLHAlign::Left},
        {"Itemtext", "Beschreibung", "[sqlQuoteItems.\"itemtext\"]", 1.0, 7.0, TKLHAlign::Left},
        {"Quantity", "Menge", "[quantity]", 8.0, 2.2, TKLHAlign::Right},
        {"Price", "Einzelpreis", "[price]", 10.2, 2.4, TKLHAlign::Right},
        {"Discount", "Rabatt",
         "[IIF(<sqlQuoteItems.\"discountpercentage\"> <> 0, FormatFloat('0.##', "
         "<sqlQuoteItems.\"discountpercentage\">) + ' %', '')]",
         12.6, 1.5, TKLHAlign::Right},
        {"PriceSum", "Betrag", "[KLFormatCurrency(<sqlQuoteItems.\"total\">, <currency_lcid>)]", 14.1, 2.9,
         TKLHAlign::Right},
    };
    for (const auto &col : columns) {
        TKLMemo *h = KLShippedTemplateMemo(*master, QStringLiteral("mem%1Col").arg(QLatin1String(col.column)),
                                           QString::fromUtf8(col.heading), 8.6, col.left, col.width, 0.55, 9,
                                           col.align);
        h->font.bold = true;
        h->frame.lines = kflBottom;
        // The opening text above can grow; the headings then move down instead of being printed
        // over.
        h->shift = TKLShiftMode::WhenOverlapped;
    }
    TKLBand *detail = page->addBand(TKLBandType::DetailData, QStringLiteral("ddQuoteItems"));
    detail->dataSetName = items.name;
    // Ties the items to the quote's band. The rows themselves are limited by the Quote_nr
    // parameter of their own query, not by a field of the master.
    detail->masterBandName = master->name;
    detail->height = 0.55 * KLReportCm;
    detail->stretch = true;
    // Names a procedure of the script set at the end; the two spellings must match. It runs before
    // each item row and sets its properties for both outcomes, so no row keeps the look of the one
    // before it.
    detail->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ddQuoteItemsOnBeforePrint"));
    for (const auto &col : columns) {
        // These names, such as memItemPos and memPriceSum, are what the script refers to. Renaming
        // a column in the table means changing the script as well.
        TKLMemo *cell = KLShippedTemplateMemo(*detail, QStringLiteral("mem%1").arg(QLatin1String(col.column)),
                                              QString::fromUtf8(col.cell), 0.05, col.left, col.width, 0.5, 9,
                                              col.align);
        // Only the description may wrap and grow, and the band stretches with it. Numbers and
        // amounts stay on one line.
        if (QByteArray(col.column) == "Itemtext")
            cell->stretch = TKLStretchMode::ActualHeight;
        else
            cell->wordWrap = false;
    }

    // a longer quote numbers its pages
    report.doublePass = true;
    TKLBand *footer = page->addBand(TKLBandType::PageFooter, QStringLiteral("pfPage"));
    footer->height = 0.6 * KLReportCm;
    // The total number of pages is known only after a complete pass, which is why doublePass is
    // set. The memo ends at 11 + 6 = 17 cm, flush with the amounts.
    KLShippedTemplateMemo(*footer, QStringLiteral("memPageNumber"), QStringLiteral("[Page#] / [TotalPages#]"), 0.1, 11,
                          6, 0.45, 8, TKLHAlign::Right);

    TKLBand *totals = page->addBand(TKLBandType::ReportSummary, QStringLiteral("rsTotals"));
    // Room for the five sums and the closing texts: the last text starts at 5.45 cm and ends at
    // 5.95 as long as nothing has grown.
    totals->height = 6.5 * KLReportCm;
    totals->stretch = true;
    totals->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("rsTotalsOnBeforePrint"));
    // Keep this order: the script picks the tops of rows 1 to 4 by their index, and it names the
    // labels and values of the last four rows.
    const struct {
        const char *label, *labelText, *value, *valueText;
    } rows[] = {
        {"memTotalNetLabel", "Summe netto", "memTotalNet", "[quote_sum]"},
        {"memTotalDiscountLabel", "Rabatt [<sqlQuote.\"discountpercentage\">]%", "memTotalDiscount",
         "[quote_discount]"},
        {"memTotalWithoutDiscountLabel", "Nettobetrag rabattiert", "memTotalWithoutDiscount",
         "[quote_sumwithdiscount]"},
        {"memTotalVATLabel", "MwSt.", "memTotalVAT", "[quote_vat]"},
        {"memTotalLabel", "Gesamtbetrag", "memTotal", "[quote_grosstotal]"},
    };
    const double rowHeight = 0.55;
    top = 0.3;
    QStringList tops;
    for (const auto &r : rows) {
        // The gross total is recognised by its memo name, so renaming that memo would lose the
        // bold type and the lines.
        const bool gross = QByteArray(r.value) == "memTotal";
        TKLMemo *label = KLShippedTemplateMemo(*totals, QLatin1String(r.label), QString::fromUtf8(r.labelText), top,
                                               9.0, 5.1, rowHeight, 9);
        TKLMemo *value = KLShippedTemplateMemo(*totals, QLatin1String(r.value), QString::fromUtf8(r.valueText), top,
                                               14.1, 2.9, rowHeight, 9, TKLHAlign::Right);
        for (TKLMemo *m : {label, value}) {
            m->wordWrap = false;
            if (gross) {
                m->font.bold = true;
                m->font.size = 10;
                m->frame.lines = kflTop | kflBottom;
            }
        }
        // Kept for the script, in report units rather than centimetres. QString::number writes a
        // decimal point whatever the locale, as a number within a script needs.
        tops << QString::number(top * KLReportCm, 'f', 2);
        top += rowHeight;
    }
    // The order confirmation keeps memcomment but leaves it empty, so the quote's closing comment
    // does not print there. The line for the delivery terms is empty when the quote has none.
    const struct {
        const char *name, *text;
    } after[] = {
        {"memcomment", confirmation ? "" : "[sqlQuote.\"quotecomment\"]"},
        {"memDeliveryterms",
         "[IIF(<sqlQuote.\"deliveryterms\"> <> '', 'Lieferfrist: ' + <sqlQuote.\"deliveryterms\">, '')]"},
        {"memGreeting", "Mit freundlichen Grüßen"},
        {"memSignature", "[companyname]"},
    };
    top += 0.5;
    for (const auto &a : after) {
        TKLMemo *m = KLShippedTemplateMemo(*totals, QLatin1String(a.name), QString::fromUtf8(a.text), top, 0, 17, 0.5);
        m->stretch = TKLStretchMode::ActualHeight;
        // A long comment grows downwards and pushes the texts below it along. The signature
        // follows the greeting at 0.5 cm, the other steps are 0.7 cm.
        m->shift = TKLShiftMode::WhenOverlapped;
        top += QByteArray(a.name) == "memGreeting" ? 0.5 : 0.7;
    }

    // headings and subtotals are no positions; a subtotal shows its amount
    // under a line, a page break item starts a new page; without a discount
    // the VAT and the gross total move up to the net sum
    const QString kind = QStringLiteral("<sqlQuoteItems.\"itemtype\">");
    // %1 is the item type, %2 to %5 are the tops of rows 1 to 4, all replaced in a single arg
    // call. With a discount, VAT and gross total stand at 1.95 and 2.5 cm. Without one the two
    // discount rows are hidden, and the pair moves up to 0.85 and 1.4 cm, where those rows would
    // have been. An item of type 4 hides position, quantity, price and discount but shows its
    // amount.
    report.script =
        QStringLiteral("procedure ddQuoteItemsOnBeforePrint\n"
                       "  memItemPos.Visible := %1 = 0\n"
                       "  memQuantity.Visible := %1 = 0\n"
                       "  memPrice.Visible := %1 = 0\n"
                       "  memDiscount.Visible := %1 = 0\n"
                       "  memPriceSum.Visible := (%1 = 0) or (%1 = 4)\n"
                       "  memItemtext.Font.Style := IIF((%1 = 2) or (%1 = 4), 1, 0)\n"
                       "  memPriceSum.Font.Style := IIF(%1 = 4, 1, 0)\n"
                       "  memItemtext.Frame.Lines := IIF((%1 = 1) or (%1 = 4), 2, 0)\n"
                       "  memPriceSum.Frame.Lines := IIF(%1 = 4, 2, 0)\n"
                       "  ddQuoteItems.StartNewPage := %1 = 5\n"
                       "end\n"
                       "procedure rsTotalsOnBeforePrint\n"
                       "  memTotalDiscountLabel.Visible := <quote_hasdiscount>\n"
                       "  memTotalDiscount.Visible := <quote_hasdiscount>\n"
                       "  memTotalWithoutDiscountLabel.Visible := <quote_hasdiscount>\n"
                       "  memTotalWithoutDiscount.Visible := <quote_hasdiscount>\n"
                       "  memTotalVATLabel.Top := IIF(<quote_hasdiscount>, %4, %2)\n"
                       "  memTotalVAT.Top := IIF(<quote_hasdiscount>, %4, %2)\n"
                       "  memTotalLabel.Top := IIF(<quote_hasdiscount>, %5, %3)\n"
                       "  memTotal.Top := IIF(<quote_hasdiscount>, %5, %3)\n"
                       "end\n")
            .arg(kind, tops[1], tops[2], tops[3], tops[4]);
}

} // namespace

bool PrintQuoteReport(QWidget *owner, const QString &quote_nr, bool preview, bool pdfExport,
                      const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                      const QString &templatename, bool saveToDMS, bool design)
{
    // The list follows the fields of TCall, not the parameters of this function: e-mail, storing
    // and design come before the template path. A null parameters pointer counts as an empty list.
    return printQuoteDocument(TKLQuoteDocument::Quote,
                              {owner, usableKey(quote_nr, "PrintQuoteReport"), preview, pdfExport, sendByEmail,
                               saveToDMS, design, templatepath, parameters ? *parameters : QStringList(),
                               templatename});
}

bool PrintOrderConfirmationReport(QWidget *owner, const QString &quote_nr, bool preview, bool pdfExport,
                                  const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                                  const QString &templatename, bool saveToDMS, bool design)
{
    // Same order as in PrintQuoteReport; only the document kind and the name for the log differ.
    return printQuoteDocument(TKLQuoteDocument::OrderConfirmation,
                              {owner, usableKey(quote_nr, "PrintOrderConfirmationReport"), preview, pdfExport,
                               sendByEmail, saveToDMS, design, templatepath,
                               parameters ? *parameters : QStringList(), templatename});
}

std::unique_ptr<TKLPreparedDocument> PrepareQuoteReport(QWidget *owner, TKLQuoteDocument document,
                                                        const QString &quote_nr, const QStringList &parameters,
                                                        const QString &templatename)
{
    // All five flags are off: nothing is sent, shown or stored, and hidden columns are removed as
    // for a print. Messages such as a missing template can still appear. The caller owns the
    // result and must expect null.
    return prepareQuoteDocument(document,
                                {owner, usableKey(quote_nr, "PrepareQuoteReport"), false, false, false, false, false,
                                 QString(), parameters, templatename},
                                false);
}

// The builder clears the report first, so whatever it held before is gone.
void KLBuildShippedQuoteTemplate(TKLReport &report) { buildShippedQuoteLetter(report, TKLQuoteDocument::Quote); }

void KLBuildShippedOrderConfirmationTemplate(TKLReport &report)
{
    buildShippedQuoteLetter(report, TKLQuoteDocument::OrderConfirmation);
}

void KLInstallQuotePrint()
{
    KLPrintQuoteReportHook().set([](QWidget *owner, const TKLQuotePrintRequest &r) {
        // An empty choice of columns means the default ones, so the request cannot ask for no
        // columns this way. The list is local, which is enough because PrintQuoteReport copies it
        // into its TCall.
        const QStringList columns = r.printColumns.isEmpty() ? KLQuoteDefaultPrintColumns() : r.printColumns;
        // Storing is on except in design mode, where the layout is being edited and no finished
        // quote results.
        return PrintQuoteReport(owner, r.quote_nr, r.preview, r.pdf, QString(), &columns, r.email, r.templatename,
                                !r.design, r.design);
    });
    KLPrintOrderConfirmationReportHook().set([](QWidget *owner, const QString &quote_nr, const QString &templatename) {
        const QStringList columns = KLQuoteDefaultPrintColumns();
        // This hook has no output choice: preview, PDF, e-mail and design are off and storing is
        // on. The options dialog still comes first, as in any print of the order confirmation.
        return PrintOrderConfirmationReport(owner, quote_nr, false, false, QString(), &columns, false, templatename,
                                            true, false);
    });
}

} // namespace kl
