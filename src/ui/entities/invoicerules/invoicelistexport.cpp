/*
 * Turns the invoice list into exported files and into the texts of the printed report. For an
 * export, KLInvoiceExportToFile checks the rights and hands the shared document export two
 * callbacks that build the SQL statement and the Excel columns. For printing, the rows from
 * KLInvoicePrintRows and the columns from KLInvoicePrintColumns go into KLInvoicePrintModelOf,
 * which renders cells, opens groups and adds up sums in one pass. KLInvoiceDocumentPrintModel then
 * maps that result onto the general report model. Nothing is remembered between calls, and
 * grouping depends on the rows arriving in group order.
 */
#include "invoicelistexport.h"

#include "currencies.h"
#include "guidkeys.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"
#include "invoicecommands.h"
#include "kl_exportoptions.h"
#include "kl_funcsexport.h"
#include "kl_notifier.h"
#include "kl_xmltable.h"
#include "klcurrentuser.h"
#include "lookups.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace kl {

namespace {

bool expHas(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

} // namespace

// Describes the invoice table to the shared statement builder, which combines it with the list's
// own statement and bound values. The columns in the fragments are written with the alias set
// here, so a new alias has to be changed in each fragment too.
TKLInvoiceExportStatement KLInvoiceExportStatement(const QString &listSql, const TKLBoundValues &listParams,
                                                   const TKLInvoiceExportSettings &settings)
{
    TKLDocumentExportTable source;
    source.table = QStringLiteral("invoices");
    source.alias = QStringLiteral("iv");
    source.key = QStringLiteral("invoice_nr");
    source.fields = QStringLiteral("iv.INVOICEDATE,iv.INVOICENUMBER, iv.INVOICENAME, iv.DATE_CREATED, iv.DATE_DUE, "
                                 "iv.date_printed, iv.date_reminder, iv.date_payed,");
    // Net and VAT stand apart from the other fields because they are exported only when prices are
    // visible. Each fragment brings its own trailing comma, so the column list stays valid when
    // this one is left out.
    source.priceFields = QStringLiteral("iv.total, iv.vat, ");
    source.afterPrices = QStringLiteral("iv.hasvat, iv.paymentterms, ");
    // The key comes last so that invoices sharing a date and a number still have a fixed order.
    source.orderBy = QStringLiteral("iv.invoicedate, iv.invoicenumber, iv.invoice_nr");
    return KLDocumentExportStatement(source, listSql, listParams, settings);
}

// The sheet's columns follow the order of the calls: client, invoice, amounts, contact. Each field
// names a column of the export statement, so a column added here has to be selected in
// KLInvoiceExportStatement as well.
void KLInvoiceExcelOptions(TKLExportOptions &options, const QString &treeGuid, const QString &sql,
                           const TKLInvoiceExportSettings &settings)
{
    KLDocumentExcelOptionsHead(options, QStringLiteral("Rechnungen"), kleoInvoices, treeGuid, sql);
    // Upper-cases the field name, so date_printed and DATE_DUE reach the options in one spelling.
    // AddColumn takes the sum flag before width and type, unlike this helper, where it comes last
    // and defaults to false.
    const auto col = [&options](const QString &field, const QString &caption, TKLEXFieldtype type, int width,
                                bool sum = false) { options.AddColumn(field.toUpper(), caption, true, sum, width, type); };
    KLDocumentExcelClientColumns(options, settings);
    col(QStringLiteral("INVOICENUMBER"), QStringLiteral("Rech.Nr."), klftString, 8);
    col(QStringLiteral("INVOICENAME"), QStringLiteral("Betreff"), klftString, 20);
    col(QStringLiteral("INVOICEDATE"), QStringLiteral("Rechnungsdat."), klftDate, 10);
    col(QStringLiteral("DATE_CREATED"), QStringLiteral("Erstellungsdatum"), klftDate, 10);
    col(QStringLiteral("DATE_DUE"), QStringLiteral("Fällig"), klftDate, 10);
    col(QStringLiteral("date_printed"), QStringLiteral("Gedruckt"), klftDate, 10);
    col(QStringLiteral("date_reminder"), QStringLiteral("Erinnerung"), klftDate, 10);
    col(QStringLiteral("date_payed"), QStringLiteral("Bezahlt am"), klftDate, 10);
    col(QStringLiteral("PAYMENTTERMS"), QStringLiteral("Zahlungsbedingungen"), klftString, 10, true);
    // Has to follow the same setting as the statement: with prices hidden it selects neither vat
    // nor total, and these columns would name fields that are not there.
    if (settings.pricesVisible) {
        col(QStringLiteral("VAT"), QStringLiteral("Mwst."), klftCurrency, 10, true);
        col(QStringLiteral("TOTAL"), QStringLiteral("Betrag (netto)"), klftCurrency, 10, true);
    }
    KLDocumentExcelContactColumns(options);
}

// Supplies only what is particular to invoices and leaves the rest to the shared export. The
// rights are tested before anything else, so a user lacking either one gets false with fileName
// untouched and no statement built.
bool KLInvoiceExportToFile(void *owner, TKLExportmode mode, const QString &listSql, const TKLBoundValues &listParams,
                           QString &fileName, const QString &treeGuid,
                           const TKLInvoiceExportOptionsOpener &optionsOpener)
{
    if (!expHas(invoicetreerights::View) || !expHas(invoicetreerights::Export))
        return false;
    TKLDocumentListExport kind;
    kind.name = QStringLiteral("invoices");
    kind.emptyText = KLInvoiceExportEmptyText;
    kind.emptyCaption = KLInvoiceExportCaption;
    // Both callbacks capture the parameters by reference, so kind must not be kept beyond this
    // call.
    kind.statement = [&](const TKLDocumentExportSettings &settings) {
        return KLInvoiceExportStatement(listSql, listParams, settings);
    };
    // treeGuid reaches the Excel options only through this capture, as the shared export is not
    // given it.
    kind.excelOptions = [&](TKLExportOptions &options, const QString &sql, const TKLDocumentExportSettings &settings) {
        KLInvoiceExcelOptions(options, treeGuid, sql, settings);
    };
    return KLDocumentListExportToFile(owner, mode, listSql, listParams, fileName, kind, optionsOpener);
}

// ---- the list report

TKLReportOptions KLInvoiceReportOptions(const QString &printTemplate)
{
    TKLReportOptions o;
    o.templatename = printTemplate;
    o.reporttitle = QStringLiteral("Rechnungen");
    o.showheader = true;
    o.orientation = poLandscape;
    o.canchangefontsize = true;
    return o;
}

QString KLInvoiceReportStatusText(TqvKLTreeInvoiceFilterState filterInvoiceState)
{
    switch (filterInvoiceState) {
    case klisUnpayed: return QStringLiteral("Unbezahlt");
    case klisDue: return QStringLiteral("Fällig");
    case klisPayed: return QStringLiteral("Bezahlt");
    case klisUnprinted: return QStringLiteral("Noch nicht gedruckt / verschickt");
    case klisPrinted: return QStringLiteral("Gedruckt / Verschickt");
    case klisCanceled: return QStringLiteral("Stornierte");
    case klisInvoiceReminder: return QStringLiteral("Angemahnte");
    default: return QString();
    }
}

// Only invoice nodes count towards the selection: one invoice selected together with two group
// nodes counts as one, so the whole list is printed. The result keeps the order of the vector it
// is taken from, so a selection has to be passed in display order for the groups to come out
// whole.
std::vector<TInvoiceRec> KLInvoicePrintRows(const std::vector<TInvoiceRec> &nodesInDisplayOrder,
                                            const std::vector<TInvoiceRec> &selectedInvoices)
{
    std::vector<TInvoiceRec> rows;
    const auto isInvoice = [](const TInvoiceRec &r) { return r.Nodetype == ntivInvoice; };
    // Both operands are const vectors of the same type, so this binds to one of them without
    // copying the records.
    const std::vector<TInvoiceRec> &from =
        std::count_if(selectedInvoices.begin(), selectedInvoices.end(), isInvoice) > 1 ? selectedInvoices
                                                                                       : nodesInDisplayOrder;
    for (const TInvoiceRec &r : from)
        if (isInvoice(r))
            rows.push_back(r);
    return rows;
}

// ---- what the report prints

namespace {

// How one list column is printed. An empty name makes KLInvoicePrintColumns derive one from the
// header index.
struct TPrintColumnDef {
    TqvKLTreeInvoicesColumn member;
    double widthCm;
    bool right;
    const char *name;
};

// The printed columns with their widths and data object names; the others
// are never printed.
const TPrintColumnDef *printDef(TqvKLTreeInvoicesColumn member)
{
    // Static because callers get a pointer into the table. A column added here also needs a case
    // in KLInvoicePrintCell, otherwise its cells stay empty.
    static const TPrintColumnDef defs[] = {
        {klicInvoicedate, 2.9, false, ""},
        {klicInvoicenumber, 2.8, false, ""},
        {klicClientname, 5.0, false, ""},
        {klicInvoicename, 8.0, false, ""},
        {klicPrintDate, 2.8, false, ""},
        {klicDueDate, 2.5, false, "memDueDate"},
        {klicDatePayed, 2.5, false, ""},
        {klicDateCreated, 2.4, false, ""},
        {klicPaymentReceived, 3.0, true, "memPaymentReceived"},
        {klicPaymentPrepaid, 3.0, true, "memPaymentPrepaid"},
        {klicInvoicetype, 3.0, false, "memInvoicetypename"},
        {klicInvoiceoutputtype, 3.0, false, "memInvoiceoutputtypename"},
        {klicDiscount, 2.0, true, "memDiscount"},
        {klicSkontoPercentage, 2.0, true, "memSkontoPercentage"},
        {klicSkontoDays, 2.0, true, "memSkontoDays"},
        {klicVAT, 3.0, true, "memPriceVat"},
        {klicTotal, 3.0, true, "memPriceTotal"},
        {klicTotalVAT, 3.0, true, "memPriceTotalVAT"},
        {klicUserDefined1, 3.0, false, ""}, {klicUserDefined2, 3.0, false, ""}, {klicUserDefined3, 3.0, false, ""},
        {klicUserDefined4, 3.0, false, ""}, {klicUserDefined5, 3.0, false, ""}, {klicUserDefined6, 3.0, false, ""},
        {klicUserDefined7, 3.0, false, ""}, {klicUserDefined8, 3.0, false, ""}, {klicUserDefined9, 3.0, false, ""},
        {klicComment, 3.0, false, ""},
    };
    for (const TPrintColumnDef &d : defs)
        if (d.member == member)
            return &d;
    return nullptr;
}

QString printDate(TDateTime value) { return KLDocumentPrintDate(value); }
QString printMonth(TDateTime value) { return KLDocumentPrintMonth(value); }
QString printRate(double value) { return KLDocumentPrintRate(value); }

// Formats in the currency of the invoice itself, so rows of one report can show different
// currencies.
QString printMoney(const TInvoiceRec &rec, TKLCurrency amount)
{
    return FormatCurrencyLCID(rec.currency_lcid, 2, true, amount.value);
}

// Picks user field n, pulling a number outside 1 to 9 to the nearest end: 0 reads userdef1 and 12
// reads userdef9 instead of running past the array. The result refers into rec and is valid only
// as long as rec is.
const QString &printUserdef(const TInvoiceRec &rec, int n)
{
    const QString *fields[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5,
                               &rec.userdef6, &rec.userdef7, &rec.userdef8, &rec.userdef9};
    return *fields[qBound(1, n, 9) - 1];
}

} // namespace

// Keeps the order of treeColumns. A column drops out when it is hidden, when its index belongs to
// no member or when printDef has no entry for it.
QList<TKLInvoicePrintColumn> KLInvoicePrintColumns(const QList<TKLInvoiceTreeColumn> &treeColumns)
{
    QList<TKLInvoicePrintColumn> out;
    bool filled = false;
    for (const TKLInvoiceTreeColumn &t : treeColumns) {
        TqvKLTreeInvoicesColumn member{};
        // member holds a usable value only after KLInvoiceColumnOfIndex has returned true, so
        // nothing may read it before this test.
        if (!t.visible || !KLInvoiceColumnOfIndex(t.column, member))
            continue;
        const TPrintColumnDef *d = printDef(member);
        if (!d)
            continue;
        TKLInvoicePrintColumn c;
        c.column = t.column;
        c.member = member;
        c.caption = member == klicDateCreated ? QStringLiteral("Erstellt") : t.caption;
        c.widthCm = d->widthCm;
        c.rightAligned = d->right;
        c.name = QString::fromLatin1(d->name);
        // Header column 24 without a name of its own becomes memCol24; the index keeps the
        // generated names apart.
        if (c.name.isEmpty())
            c.name = QStringLiteral("memCol%1").arg(t.column);
        // At most one column fills. With the order number, invoice name, client, the invoice name
        // fills and the client name keeps its 5.0 cm.
        if (!filled && (member == klicClientname || member == klicInvoicename)) {
            c.fills = true;
            filled = true;
        }
        out << c;
    }
    return out;
}

// Dates, amounts and rates go through the small helpers above, so cells of one kind look alike in
// every column. A column without a case gives an empty text.
QString KLInvoicePrintCell(const TInvoiceRec &rec, TqvKLTreeInvoicesColumn column)
{
    switch (column) {
    case klicInvoicedate: return printDate(rec.invoicedate);
    case klicInvoicenumber: return rec.invoicenumber;
    case klicClientname: return rec.clientname;
    case klicInvoicename: return rec.invoicename;
    case klicPrintDate: return printDate(rec.date_printed);
    case klicDueDate: return printDate(rec.date_due);
    case klicDatePayed: return printDate(rec.date_payed);
    case klicDateCreated: return printDate(rec.date_created);
    case klicPaymentReceived: return printMoney(rec, rec.payment_received);
    case klicPaymentPrepaid: return printMoney(rec, rec.payment_prepaid);
    case klicInvoicetype: return rec.invoicetypename;
    case klicInvoiceoutputtype: return rec.invoiceoutputtypename;
    case klicDiscount: return printRate(rec.discountpercentage);
    case klicSkontoPercentage: return printRate(rec.skontopercentage);
    case klicSkontoDays: return rec.skontodays == 0 ? QString() : QString::number(rec.skontodays);
    case klicVAT: return printMoney(rec, rec.vat);
    case klicTotal: return printMoney(rec, rec.total);
    // Gross is worked out from the two stored amounts: 100.00 net and 19.00 VAT print as 119.00.
    case klicTotalVAT: return printMoney(rec, TKLCurrency{rec.total.value + rec.vat.value});
    case klicComment: return rec.comment;
    default: break;
    }
    // Relies on the nine user-field members being consecutive: klicUserDefined3 lies 2 after
    // klicUserDefined1 and so reads field 3.
    if (column >= klicUserDefined1 && column <= klicUserDefined9)
        return printUserdef(rec, int(column) - int(klicUserDefined1) + 1);
    return QString();
}

// KLInvoicePrintModelOf puts neighbouring rows with equal keys into one group. The client key is
// upper-cased so that keys differing only in letter case match.
QString KLInvoicePrintGroupKey(const TInvoiceRec &rec, TqvKLTreeInvoiceGroupBy groupBy)
{
    // 15 June 2026 becomes 202606, so June of another year is a different group. Qt reads MM as
    // the month and mm as minutes. An unset date (0) gives an empty key, which undated rows share.
    const auto month = [](TDateTime d) { return double(d) == 0 ? QString() : d.toQDate().toString(u"yyyyMM"); };
    switch (groupBy) {
    case klgbivNone: return QString();
    case klgbivClient: return rec.client_nr.toUpper();
    case klgbivMonthInvoice: return month(rec.invoicedate);
    case klgbivMonthDue: return month(rec.date_due);
    case klgbivMonthPaid: return month(rec.date_payed);
    // Trimmed, so "Nord" and " Nord " fall into one group and blank values count as empty.
    default: return printUserdef(rec, KLInvoiceGroupByUserfield(groupBy)).trimmed();
    }
}

// Has to tell apart the same cases as KLInvoicePrintGroupKey, because a group shows only the
// caption of its first row.
QString KLInvoicePrintGroupCaption(const TInvoiceRec &rec, TqvKLTreeInvoiceGroupBy groupBy)
{
    switch (groupBy) {
    case klgbivNone: return QString();
    case klgbivClient: return rec.clientname;
    case klgbivMonthInvoice: return double(rec.invoicedate) == 0 ? QString() : printMonth(rec.invoicedate);
    case klgbivMonthDue:
        return double(rec.date_due) == 0 ? QStringLiteral("< ohne Fälligkeit >")
                                         : QStringLiteral("Fällig ") + printMonth(rec.date_due);
    case klgbivMonthPaid:
        return double(rec.date_payed) == 0 ? QStringLiteral("< Noch nicht bezahlt >")
                                           : QStringLiteral("Bezahlt ") + printMonth(rec.date_payed);
    default: {
        const QString value = printUserdef(rec, KLInvoiceGroupByUserfield(groupBy)).trimmed();
        return value.isEmpty() ? QStringLiteral("< ohne Inhalt >") : value;
    }
    }
}

void TKLInvoicePrintSums::add(const TInvoiceRec &rec)
{
    // The base class is named because this add hides the inherited one with three arguments.
    TKLDocumentPrintSums::add(rec.total.value, rec.vat.value, rec.currency_lcid);
}

namespace {

// Ties a list column to the sum kept for it. Both the sum texts and the column descriptions of the
// report model use it, so they agree on which columns have sums.
TKLDocumentPrintSum sumOf(TqvKLTreeInvoicesColumn column)
{
    switch (column) {
    case klicTotal: return TKLDocumentPrintSum::Total;
    case klicVAT: return TKLDocumentPrintSum::Vat;
    case klicTotalVAT: return TKLDocumentPrintSum::TotalVat;
    default: return TKLDocumentPrintSum::None;
    }
}

} // namespace

QString TKLInvoicePrintSums::text(TqvKLTreeInvoicesColumn column) const
{
    return TKLDocumentPrintSums::text(sumOf(column));
}

// A group lasts only while the key stays the same: the keys 202606, 202606, 202607, 202606 give
// three groups and groupOfRow 0, 0, 1, 2. Rows not sorted by the group key therefore repeat a
// group. Without rows there are no groups, and the summary stays empty.
TKLInvoicePrintModel KLInvoicePrintModelOf(std::vector<TInvoiceRec> rows, const QList<TKLInvoicePrintColumn> &columns,
                                           TqvKLTreeInvoiceGroupBy groupBy)
{
    TKLInvoicePrintModel m;
    m.columns = columns;
    // rows is moved from here, so everything below has to read m.rows.
    m.rows = std::move(rows);
    m.grouped = groupBy != klgbivNone;
    for (const TKLInvoicePrintColumn &c : columns) {
        m.sumTotal = m.sumTotal || c.member == klicTotal;
        m.sumVat = m.sumVat || c.member == klicVAT;
        m.sumTotalVat = m.sumTotalVat || c.member == klicTotalVAT;
    }
    QString lastKey;
    for (size_t i = 0; i < m.rows.size(); ++i) {
        const TInvoiceRec &r = m.rows[i];
        QStringList cells;
        for (const TKLInvoicePrintColumn &c : columns)
            cells << KLInvoicePrintCell(r, c.member);
        m.cells.push_back(cells);
        const QString key = KLInvoicePrintGroupKey(r, groupBy);
        // The first row has to open a group even when its key is empty, as it is without grouping
        // or for an undated invoice; comparing with the empty lastKey alone would leave groups
        // empty and back() invalid.
        if (m.groups.empty() || key != lastKey) {
            m.groups.push_back({KLInvoicePrintGroupCaption(r, groupBy), {}});
            lastKey = key;
        }
        // Runs after the group has been opened, so the row counts in its own group and once in the
        // summary.
        m.groups.back().sums.add(r);
        m.groupOfRow.push_back(int(m.groups.size()) - 1);
        m.summary.add(r);
    }
    return m;
}

TKLDocumentPrintModel KLInvoiceDocumentPrintModel(const TKLInvoicePrintModel &model)
{
    TKLDocumentPrintModel m;
    // The values are matched by position; the flag after fills marks the invoice name and client
    // name columns.
    for (const TKLInvoicePrintColumn &c : model.columns)
        m.columns.append({c.caption, c.widthCm, c.rightAligned, c.fills,
                          c.member == klicInvoicename || c.member == klicClientname, c.name, sumOf(c.member)});
    m.cells = model.cells;
    // Comments, cells and groupOfRow run in parallel, one entry per row in the same order.
    for (const TInvoiceRec &r : model.rows)
        m.comments.push_back(r.comment);
    m.grouped = model.grouped;
    // Only the base part of the sums is copied. TKLInvoicePrintSums adds no data of its own, so
    // nothing is lost.
    for (const TKLInvoicePrintGroup &g : model.groups)
        m.groups.push_back({g.caption, g.sums});
    m.groupOfRow = model.groupOfRow;
    m.summary = model.summary;
    return m;
}

} // namespace kl
