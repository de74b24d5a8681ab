/*
 * Builds what the quote list exports and prints: an export statement around the list's own query,
 * the Excel columns, and a print model of rows, columns and groups. The export checks two rights
 * and then hands two callbacks to the shared document-list export, which passes them the settings
 * in force. Printing takes another path and runs no query here: records already in display order
 * become cell texts. Column descriptions and cells are built by separate functions and matched by
 * position alone, so both must pick the same tree columns through the same table.
 */
#include "quoteexport.h"

#include "currencies.h"
#include "enumcaptions.h"
#include "kl_exportoptions.h"
#include "rights.h"

namespace kl {

namespace qr = quotetreerights;

TKLDocumentExportStatement KLQuoteExportStatement(const QString &listSql, const TKLBoundValues &listParams,
                                                  const TKLDocumentExportSettings &settings)
{
    // The fragments are pieces of one select list: each ends with a comma and a blank so that the
    // next can follow directly.
    TKLDocumentExportTable source;
    source.table = QStringLiteral("quotes");
    source.alias = QStringLiteral("q");
    source.key = QStringLiteral("quote_nr");
    // the contact's state is "state": the quote's has its own name
    source.fields = QStringLiteral("q.QUOTEDATE,q.QUOTENUMBER, q.QUOTENAME, q.DATE_CREATED, q.state as quotestate, "
                                 "q.DATE_ACCEPTED, q.date_DECLINED, q.date_printed, ");
    // The amounts have a fragment of their own, so they can be left out without breaking the
    // select list around them.
    source.priceFields = QStringLiteral("q.total, q.vat, ");
    source.afterPrices = QStringLiteral("q.discountpercentage, q.hasvat, q.deliveryterms, ");
    // The key comes last so that quotes with the same date and number keep a fixed order, and the
    // rows of one quote stay together when it has several.
    source.orderBy = QStringLiteral("q.quotedate, q.quotenumber, q.quote_nr");
    return KLDocumentExportStatement(source, listSql, listParams, settings);
}

// The order of the calls is the order of the columns: the client's first, then the quote's, the
// contact's last.
void KLQuoteExcelOptions(TKLExportOptions &options, const QString &treeGuid, const QString &sql,
                         const TKLDocumentExportSettings &settings)
{
    KLDocumentExcelOptionsHead(options, QStringLiteral("Angebote"), kleoQuotes, treeGuid, sql);
    // Field names are registered in upper case, so "date_printed" becomes "DATE_PRINTED" whatever
    // spelling the calls below use. A column is not summed unless the call asks for it.
    const auto col = [&options](const QString &field, const QString &caption, TKLEXFieldtype type, int width,
                                bool sum = false) { options.AddColumn(field.toUpper(), caption, true, sum, width, type); };
    KLDocumentExcelClientColumns(options, settings);
    col(QStringLiteral("QUOTENUMBER"), QStringLiteral("Angeb.Nr."), klftString, 8);
    col(QStringLiteral("QUOTENAME"), QStringLiteral("Betreff"), klftString, 20);
    col(QStringLiteral("QUOTEDATE"), QStringLiteral("Angebotsdat."), klftDate, 10);
    col(QStringLiteral("DATE_CREATED"), QStringLiteral("Erstellungsdatum"), klftDate, 10);
    col(QStringLiteral("date_printed"), QStringLiteral("Gedruckt"), klftDate, 10);
    col(QStringLiteral("DATE_ACCEPTED"), QStringLiteral("Angenommen am"), klftDate, 10);
    col(QStringLiteral("date_DECLINED"), QStringLiteral("Abgelehnt am"), klftDate, 10);
    col(QStringLiteral("deliveryterms"), QStringLiteral("Zahlungsbedingungen"), klftString, 10);
    col(QStringLiteral("discountpercentage"), QStringLiteral("Rabatt"), klftPercentage, 7);
    // Only the two amounts are summed; adding up discount rates would mean nothing. Without the
    // right to see prices neither column is registered.
    if (settings.pricesVisible) {
        col(QStringLiteral("vat"), QStringLiteral("Mwst."), klftCurrency, 10, true);
        col(QStringLiteral("TOTAL"), QStringLiteral("Betrag (netto)"), klftCurrency, 10, true);
    }
    KLDocumentExcelContactColumns(options);
}

bool KLQuoteExportToFile(void *owner, TKLExportmode mode, const QString &listSql, const TKLBoundValues &listParams,
                         QString &fileName, const QString &treeGuid,
                         const TKLDocumentExportOptionsOpener &optionsOpener)
{
    // Both rights are needed. The test comes before anything else, so a refused call runs no query
    // and leaves fileName as it was.
    if (!KLHasRight(QString::fromUtf16(qr::View)) || !KLHasRight(QString::fromUtf16(qr::Export)))
        return false;
    TKLDocumentListExport kind;
    kind.name = QStringLiteral("quotes");
    kind.emptyText = KLQuoteExportEmptyText;
    kind.emptyCaption = KLQuoteExportCaption;
    // Both callbacks capture the parameters by reference, so they may run only while the call at
    // the end of this function is active and must not be kept beyond it.
    kind.statement = [&](const TKLDocumentExportSettings &settings) {
        return KLQuoteExportStatement(listSql, listParams, settings);
    };
    // `sql` is the statement the shared export passes in, not listSql; the options have to carry
    // the one with the joined columns.
    kind.excelOptions = [&](TKLExportOptions &options, const QString &sql, const TKLDocumentExportSettings &settings) {
        KLQuoteExcelOptions(options, treeGuid, sql, settings);
    };
    return KLDocumentListExportToFile(owner, mode, listSql, listParams, fileName, kind, optionsOpener);
}

// ---- the list report

TKLReportOptions KLQuoteReportOptions(const QString &printTemplate)
{
    TKLReportOptions o;
    o.templatename = printTemplate;
    o.reporttitle = QStringLiteral("Angebote");
    o.showheader = true;
    o.orientation = poLandscape;
    o.canchangefontsize = true;
    return o;
}

// States without a line of their own give an empty text.
QString KLQuoteReportStatusText(TqvKLTreeQuoteFilterState filterQuoteState)
{
    switch (filterQuoteState) {
    case klqfsAccepted: return QStringLiteral("Angenommen");
    case klqfsDeclined: return QStringLiteral("Abgelehnt");
    case klqfsFinished: return QStringLiteral("Abgeschlossene");
    case klqfsUnprinted: return QStringLiteral("Noch nicht gedruckt / verschickt");
    case klqfsPrinted: return QStringLiteral("Gedruckt / Verschickt");
    case klqfsSent: return QStringLiteral("Offene");
    default: return QString();
    }
}

namespace {

// Print layout of one tree column. An empty `name` means that the column gets a generated one;
// `sum` tells which amount it totals, if any.
struct TPrintColumnDef {
    int column;
    double widthCm;
    bool right;
    const char *name;
    TKLDocumentPrintSum sum;
};

// Returns null for a column that cannot be printed, which is how callers filter. The entries are
// static, so the pointer stays valid after the call.
const TPrintColumnDef *printDef(int column)
{
    using S = TKLDocumentPrintSum;
    static const TPrintColumnDef defs[] = {
        {quotecol::Quotedate, 3.0, false, "", S::None},
        {quotecol::Quotenumber, 3.0, false, "", S::None},
        {quotecol::Clientname, 5.0, false, "", S::None},
        {quotecol::Quotename, 6.0, false, "", S::None},
        {quotecol::PrintDate, 2.8, false, "", S::None},
        {quotecol::DateAccepted, 2.9, false, "", S::None},
        {quotecol::DateCreated, 2.4, false, "", S::None},
        {quotecol::Discount, 1.7, true, "memDiscount", S::None},
        {quotecol::State, 3.0, false, "memState", S::None},
        {quotecol::VAT, 3.0, true, "memPriceVat", S::Vat},
        {quotecol::Total, 3.0, true, "memPriceTotal", S::Total},
        {quotecol::TotalVAT, 3.0, true, "memPriceTotalVAT", S::TotalVat},
    };
    for (const TPrintColumnDef &d : defs)
        if (d.column == column)
            return &d;
    // All ten user fields share one entry, whose `column` is that of the first. Callers must
    // therefore go on using their own column number, not the one in the entry. The range test
    // needs the ten column numbers to be consecutive.
    if (column >= quotecol::UserDefined1 && column <= quotecol::UserDefined10) {
        static const TPrintColumnDef userfield{quotecol::UserDefined1, 3.0, false, "", S::None};
        return &userfield;
    }
    return nullptr;
}

// The currency comes from the record, not from the list, so quotes in different currencies can
// stand in one report.
QString printMoney(const TQuoteRec &rec, Currency amount) { return FormatCurrencyLCID(rec.currency_lcid, 2, true, amount); }

// `n` counts from 1 and is clamped: 0 gives the first field, 12 the tenth. The result refers into
// `rec` and lives no longer than it.
const QString &printUserdef(const TQuoteRec &rec, int n)
{
    const QString *fields[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5,
                               &rec.userdef6, &rec.userdef7, &rec.userdef8, &rec.userdef9, &rec.userdef10};
    return *fields[qBound(1, n, 10) - 1];
}

} // namespace

// Uses the same test as KLQuotePrintColumns. If only one of them changed, the cells would slide
// under the wrong captions.
QList<int> KLQuotePrintColumnIndexes(const QList<TKLQuoteTreeColumn> &treeColumns)
{
    QList<int> out;
    for (const TKLQuoteTreeColumn &t : treeColumns)
        if (t.visible && printDef(t.column))
            out << t.column;
    return out;
}

QList<TKLDocumentPrintColumn> KLQuotePrintColumns(const QList<TKLQuoteTreeColumn> &treeColumns)
{
    QList<TKLDocumentPrintColumn> out;
    bool filled = false;
    for (const TKLQuoteTreeColumn &t : treeColumns) {
        const TPrintColumnDef *d = t.visible ? printDef(t.column) : nullptr;
        if (!d)
            continue;
        TKLDocumentPrintColumn c;
        c.caption = t.caption;
        c.widthCm = d->widthCm;
        c.rightAligned = d->right;
        c.name = QString::fromLatin1(d->name);
        // The column number makes the generated name unique: column 4 would be "memCol4".
        if (c.name.isEmpty())
            c.name = QStringLiteral("memCol%1").arg(t.column);
        c.sum = d->sum;
        c.nameColumn = t.column == quotecol::Clientname || t.column == quotecol::Quotename;
        // With subject before client, both visible, the subject fills the row and the client keeps
        // its fixed width. If neither is visible, no column fills.
        if (!filled && c.nameColumn) {
            c.fills = true;
            filled = true;
        }
        out << c;
    }
    return out;
}

QString KLQuotePrintCell(const TQuoteRec &rec, int column)
{
    switch (column) {
    case quotecol::Quotedate: return KLDocumentPrintDate(rec.quotedate);
    case quotecol::Quotenumber: return rec.quotenumber;
    case quotecol::Clientname: return rec.clientname;
    case quotecol::Quotename: return rec.quotename;
    case quotecol::PrintDate: return KLDocumentPrintDate(rec.date_printed);
    case quotecol::DateAccepted: return KLDocumentPrintDate(rec.date_accepted);
    case quotecol::DateCreated: return KLDocumentPrintDate(rec.date_created);
    case quotecol::Discount: return KLDocumentPrintRate(rec.discountpercentage);
    case quotecol::State: return KLGetQuoteStatetext(rec.state);
    case quotecol::VAT: return printMoney(rec, rec.vat.value);
    case quotecol::Total: return printMoney(rec, rec.total.value);
    // The gross amount is not read from a field but added up from net total and VAT.
    case quotecol::TotalVAT: return printMoney(rec, rec.total.value + rec.vat.value);
    default: break;
    }
    // Turns the column into the 1-based field number: the third user column gives 2 + 1 = 3.
    if (column >= quotecol::UserDefined1 && column <= quotecol::UserDefined10)
        return printUserdef(rec, column - quotecol::UserDefined1 + 1);
    return QString();
}

// The key decides which rows belong together, the caption is only shown. A quote dated in June
// 2026 has the month key "202606"; one without a date has an empty key.
QString KLQuotePrintGroupKey(const TQuoteRec &rec, TqvKLTreeQuoteGroupBy groupBy)
{
    switch (groupBy) {
    case klgbqNone: return QString();
    case klgbqClient: return rec.client_nr.toUpper();
    // the year too: June of two years are two groups
    case klgbqMonthQuote: return double(rec.quotedate) == 0 ? QString() : rec.quotedate.toQDate().toString(u"yyyyMM");
    case klgbqState: return QString::number(rec.state);
    // Trimmed, so that "A" and "A " fall into one group.
    default: return printUserdef(rec, KLQuoteGroupByUserfield(groupBy)).trimmed();
    }
}

QString KLQuotePrintGroupCaption(const TQuoteRec &rec, TqvKLTreeQuoteGroupBy groupBy)
{
    switch (groupBy) {
    case klgbqNone: return QString();
    case klgbqClient: return rec.clientname;
    case klgbqMonthQuote: return double(rec.quotedate) == 0 ? QString() : KLDocumentPrintMonth(rec.quotedate);
    case klgbqState: return KLGetQuoteStatetext(rec.state);
    default: {
        const QString value = printUserdef(rec, KLQuoteGroupByUserfield(groupBy)).trimmed();
        // Quotes with an empty user field form a group too, and the placeholder gives it a visible
        // heading.
        return value.isEmpty() ? QStringLiteral("< ohne Inhalt >") : value;
    }
    }
}

TKLDocumentPrintModel KLQuotePrintModelOf(const std::vector<TQuoteRec> &nodesInDisplayOrder,
                                          const QList<TKLQuoteTreeColumn> &treeColumns, TqvKLTreeQuoteGroupBy groupBy)
{
    const QList<int> indexes = KLQuotePrintColumnIndexes(treeColumns);
    std::vector<TKLDocumentPrintRow> rows;
    for (const TQuoteRec &r : nodesInDisplayOrder) {
        if (r.Nodetype != ntqQuote)
            continue;
        TKLDocumentPrintRow row;
        // Cells are appended in the order of `indexes`, which is what ties them to their columns.
        for (int column : indexes)
            row.cells << KLQuotePrintCell(r, column);
        row.comment = r.nodecomment;
        row.groupKey = KLQuotePrintGroupKey(r, groupBy);
        row.groupCaption = KLQuotePrintGroupCaption(r, groupBy);
        // The amounts travel as numbers beside the formatted cells, with their currency, so that
        // sums need not be read back from text.
        row.total = r.total.value;
        row.vat = r.vat.value;
        row.currency_lcid = r.currency_lcid;
        rows.push_back(row);
    }
    return KLDocumentPrintModelOf(rows, KLQuotePrintColumns(treeColumns), groupBy != klgbqNone);
}

} // namespace kl
