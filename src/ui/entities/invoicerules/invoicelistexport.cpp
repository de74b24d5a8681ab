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

bool expKey(const QString &key) { return KLIsGuidKeyText(key) && IsGUIDSet(key); }

std::unique_ptr<TKLADQuery> expOpen(const QString &sql, const TKLBoundValues &params)
{
    try {
        return KLDBOpenSQLParams(sql, params, true);
    } catch (const std::exception &) {
        return nullptr;   // the SQL layer has shown its box
    }
}

QString expFirstValue(const QString &sql, const QString &key)
{
    std::unique_ptr<TKLADQuery> q = expOpen(sql, {{QStringLiteral("p_key"), key}});
    return q && !q->Eof() ? q->Fields(0).AsString() : QString();
}

} // namespace

TKLInvoiceExportSettings KLInvoiceExportSettingsFromSession()
{
    TKLInvoiceExportSettings s;
    const TSysConfiguration *sys = KLSysConfiguration();
    s.clientsModule = !sys || sys->ModuleActiveClients;
    s.pricesVisible = expHas(invoicetreerights::PricesVisible);
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    return s;
}

TKLInvoiceExportStatement KLInvoiceExportStatement(const QString &listSql, const TKLBoundValues &listParams,
                                                   const TKLInvoiceExportSettings &settings)
{
    QString sql = QStringLiteral("select ");
    if (settings.clientsModule)
        sql += QStringLiteral("c.clientid as clientnumber, c.clientname,c.client_nr, ");
    sql += QStringLiteral(
        "p.projectname,p.parent_project_nr, pp.projectname as mainprojectname, "
        "pp.projectnumber as mainprojectnumber,p.projectnumber, "
        "iv.INVOICEDATE,iv.INVOICENUMBER, iv.INVOICENAME, iv.DATE_CREATED, iv.DATE_DUE, iv.date_printed, "
        "iv.date_reminder, iv.date_payed,");
    if (settings.pricesVisible)
        sql += QStringLiteral("iv.total, iv.vat, ");
    sql += QStringLiteral(
        "iv.hasvat, iv.paymentterms, "
        "iv.USERDEFINED1, iv.USERDEFINED2,iv.USERDEFINED3,iv.USERDEFINED4,iv.USERDEFINED5,iv.USERDEFINED6,"
        "iv.USERDEFINED7,iv.USERDEFINED8,iv.USERDEFINED9,iv.USERDEFINED10, "
        "ct.DESCRIPTION , ct.NAME , ct.FIRSTNAME , ct.PHONE1 , ct.FAX , ct.MOBILE , ct.EMAIL1, ct.phone2, ct.email2, "
        "ct.ADDRESS1 , ct.ADDRESS2 , ct.ZIP , ct.CITY , ct.COUNTRY  "
        // an invoice without a project keeps its row, with empty project columns
        " from invoices iv inner join clients c on iv.client_nr = c.client_nr "
        " inner join contacts ct on ct.contact_nr = iv.contact_nr "
        " left outer join projects p on p.project_nr = iv.project_nr "
        " left outer join projects pp on pp.project_nr = p.parent_project_nr "
        " where c.storniert is null and iv.storniert is null ");
    TKLInvoiceExportStatement st;
    if (!settings.builtInUser) {
        sql += QStringLiteral(" and (c.securitylevel <= :ivx_level or c.securitylevel is null) ");
        st.params.append({QStringLiteral("ivx_level"), settings.securityLevel});
    }
    // The list statement is a derived table (its ORDER BY allowed there on
    // every server): the export holds what the list read, each invoice once.
    sql += QStringLiteral(" and iv.invoice_nr in (select kl_listed.invoice_nr from (") + listSql.trimmed()
           + QStringLiteral(") kl_listed) order by iv.invoicedate, iv.invoicenumber, iv.invoice_nr");
    st.sql = sql;
    st.params += listParams;
    return st;
}

void KLInvoiceExcelOptions(TKLExportOptions &options, const QString &treeGuid, const QString &sql,
                           const TKLInvoiceExportSettings &settings)
{
    options.sqlselect = sql;
    options.exporttitle = QStringLiteral("Rechnungen");
    options.exportfilename = QStringLiteral("Rechnungen");
    options.exportobject = kleoInvoices;
    options.exporttype = kletExcel;
    options.showheader = true;
    options.SettingsGUID = treeGuid;
    const auto col = [&options](const QString &field, const QString &caption, TKLEXFieldtype type, int width,
                                bool sum = false, bool visible = true) {
        options.AddColumn(field.toUpper(), caption, visible, sum, width, type);
    };
    if (settings.clientsModule) {
        col(QStringLiteral("CLIENTNUMBER"), QStringLiteral("Kundennummer"), klftString, 10, false, false);
        col(QStringLiteral("CLIENTNAME"), QStringLiteral("Kunde"), klftString, 20);
    }
    col(QStringLiteral("CLIENTNAMEADDRESS"), QStringLiteral("Kundenname Adresse"), klftString, 20);
    col(QStringLiteral("INVOICENUMBER"), QStringLiteral("Rech.Nr."), klftString, 8);
    col(QStringLiteral("INVOICENAME"), QStringLiteral("Betreff"), klftString, 20);
    col(QStringLiteral("INVOICEDATE"), QStringLiteral("Rechnungsdat."), klftDate, 10);
    col(QStringLiteral("DATE_CREATED"), QStringLiteral("Erstellungsdatum"), klftDate, 10);
    col(QStringLiteral("DATE_DUE"), QStringLiteral("Fällig"), klftDate, 10);
    col(QStringLiteral("date_printed"), QStringLiteral("Gedruckt"), klftDate, 10);
    col(QStringLiteral("date_reminder"), QStringLiteral("Erinnerung"), klftDate, 10);
    col(QStringLiteral("date_payed"), QStringLiteral("Bezahlt am"), klftDate, 10);
    col(QStringLiteral("PAYMENTTERMS"), QStringLiteral("Zahlungsbedingungen"), klftString, 10, true);
    if (settings.pricesVisible) {
        col(QStringLiteral("VAT"), QStringLiteral("Mwst."), klftCurrency, 10, true);
        col(QStringLiteral("TOTAL"), QStringLiteral("Betrag (netto)"), klftCurrency, 10, true);
    }
    col(QStringLiteral("FIRSTNAME"), QStringLiteral("Vorname"), klftString, 10);
    col(QStringLiteral("NAME"), QStringLiteral("Nachname"), klftString, 10);
    col(QStringLiteral("ADDRESS1"), QStringLiteral("Adresse 1"), klftString, 10);
    col(QStringLiteral("ADDRESS2"), QStringLiteral("Adresse 2"), klftString, 10);
    col(QStringLiteral("ZIP"), QStringLiteral("PLZ"), klftString, 5);
    col(QStringLiteral("CITY"), QStringLiteral("Stadt"), klftString, 10);
    col(QStringLiteral("STATE"), QStringLiteral("Bundesland"), klftString, 10);
    col(QStringLiteral("COUNTRY"), QStringLiteral("Land"), klftString, 10);
    col(QStringLiteral("PHONE1"), QStringLiteral("Telefon1"), klftString, 5);
    col(QStringLiteral("PHONE2"), QStringLiteral("Telefon2"), klftString, 5);
    col(QStringLiteral("FAX"), QStringLiteral("Fax"), klftString, 10);
    col(QStringLiteral("MOBILE"), QStringLiteral("Mobil"), klftString, 10);
    col(QStringLiteral("EMAIL1"), QStringLiteral("E-Mail1"), klftString, 10);
    col(QStringLiteral("EMAIL2"), QStringLiteral("E-Mail2"), klftString, 10);
    col(QStringLiteral("MAINPROJECTNAME"), QStringLiteral("Hauptprojekt"), klftString, 20);
    col(QStringLiteral("PROJECTNAME"), QStringLiteral("Projekt"), klftString, 20);
    col(QStringLiteral("MAINPROJECTNUMBER"), QStringLiteral("Hauptprojektnummer"), klftString, 20, false, false);
    col(QStringLiteral("PROJECTNUMBER"), QStringLiteral("Projektnummer"), klftString, 20, false, false);
    for (int n = 1; n <= 10; ++n)
        col(QStringLiteral("USERDEFINED%1").arg(n), QStringLiteral("Benutzerdefiniert%1").arg(n), klftString, 20, false,
            false);
}

bool KLInvoiceExportToFile(void *owner, TKLExportmode mode, const QString &listSql, const TKLBoundValues &listParams,
                           QString &fileName, const QString &treeGuid,
                           const TKLInvoiceExportOptionsOpener &optionsOpener)
{
    if (listSql.trimmed().isEmpty() || !expHas(invoicetreerights::View) || !expHas(invoicetreerights::Export))
        return false;
    if (mode != exCSV && mode != exXML && mode != exExcel)
        return false;
    {
        std::unique_ptr<TKLADQuery> listed = expOpen(listSql, listParams);
        if (!listed)
            return false;
        if (listed->Eof()) {
            ShowMessageOwner(owner, KLInvoiceExportEmptyText, KLInvoiceExportCaption, TMsgDlgType::mtInformation,
                             QStringLiteral("icoInfo"));
            return false;
        }
    }
    const TKLInvoiceExportSettings settings = KLInvoiceExportSettingsFromSession();
    const TKLInvoiceExportStatement st = KLInvoiceExportStatement(listSql, listParams, settings);
    if (mode == exCSV)
        return ExportSQLWithOptions(owner, QStringLiteral("invoices"), st.sql, fileName, QStringLiteral(","), true,
                                    false, false, st.params);
    if (mode == exXML)
        return KLXMLExportTableToFile(owner, QStringLiteral("invoices"), st.sql, fileName, false, {}, QString(), true,
                                      false, false, st.params);
    TKLExportOptions options;
    KLInvoiceExcelOptions(options, treeGuid, st.sql, settings);
    if (!optionsOpener || !optionsOpener(options))
        return false;
    std::unique_ptr<TKLADQuery> rows = expOpen(st.sql, st.params);
    if (!rows)
        return false;
    return ExportDatasetWithOptions(owner, QStringLiteral("invoices"), options, fileName, false, rows.get());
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

TKLInvoicePrintHeader KLInvoicePrintHeaderOf(const QString &masterClient_Nr, const QString &masterProject_Nr,
                                             const QString &masterParentProject_Nr, const QString &dateRangeFileText)
{
    TKLInvoicePrintHeader h;
    const QString parent = masterParentProject_Nr.trimmed();
    const QString project = expKey(parent) ? parent : masterProject_Nr.trimmed();
    const QString client = masterClient_Nr.trimmed();
    if (expKey(project)) {
        h.project = expFirstValue(QStringLiteral("select projectname from projects where project_nr = :p_key"), project);
        h.client = expFirstValue(QStringLiteral("select clientname from clients c,projects p where p.project_nr = "
                                                ":p_key and c.client_nr = p.client_nr"),
                                 project);
    } else if (expKey(client)) {
        h.client = expFirstValue(QStringLiteral("select clientname from clients c where c.client_nr = :p_key"), client);
    }
    for (const QString &part : {h.client, h.project, dateRangeFileText})
        if (!part.isEmpty())
            h.fileName += part + u'_';
    while (h.fileName.endsWith(u'_'))
        h.fileName.chop(1);
    return h;
}

std::vector<TInvoiceRec> KLInvoicePrintRows(const std::vector<TInvoiceRec> &nodesInDisplayOrder,
                                            const std::vector<TInvoiceRec> &selectedInvoices)
{
    std::vector<TInvoiceRec> rows;
    const auto isInvoice = [](const TInvoiceRec &r) { return r.Nodetype == ntivInvoice; };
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

QString printDate(TDateTime value)
{
    return double(value) == 0 ? QString() : DateToStr(value);
}

QString printMonth(TDateTime value)
{
    const QDate d = value.toQDate();
    return FormatSettings().longMonthName(d.month()) + u' ' + QString::number(d.year());
}

QString printRate(double value)
{
    return value == 0 ? QString() : QString::number(value, 'g') + u'%';
}

QString printMoney(const TInvoiceRec &rec, TKLCurrency amount)
{
    return FormatCurrencyLCID(rec.currency_lcid, 2, true, amount.value);
}

const QString &printUserdef(const TInvoiceRec &rec, int n)
{
    const QString *fields[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5,
                               &rec.userdef6, &rec.userdef7, &rec.userdef8, &rec.userdef9};
    return *fields[qBound(1, n, 9) - 1];
}

} // namespace

QList<TKLInvoicePrintColumn> KLInvoicePrintColumns(const QList<TKLInvoiceTreeColumn> &treeColumns)
{
    QList<TKLInvoicePrintColumn> out;
    bool filled = false;
    for (const TKLInvoiceTreeColumn &t : treeColumns) {
        TqvKLTreeInvoicesColumn member{};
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
        if (c.name.isEmpty())
            c.name = QStringLiteral("memCol%1").arg(t.column);
        if (!filled && (member == klicClientname || member == klicInvoicename)) {
            c.fills = true;
            filled = true;
        }
        out << c;
    }
    return out;
}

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
    case klicTotalVAT: return printMoney(rec, TKLCurrency{rec.total.value + rec.vat.value});
    case klicComment: return rec.comment;
    default: break;
    }
    if (column >= klicUserDefined1 && column <= klicUserDefined9)
        return printUserdef(rec, int(column) - int(klicUserDefined1) + 1);
    return QString();
}

QString KLInvoicePrintGroupKey(const TInvoiceRec &rec, TqvKLTreeInvoiceGroupBy groupBy)
{
    const auto month = [](TDateTime d) { return double(d) == 0 ? QString() : d.toQDate().toString(u"yyyyMM"); };
    switch (groupBy) {
    case klgbivNone: return QString();
    case klgbivClient: return rec.client_nr.toUpper();
    case klgbivMonthInvoice: return month(rec.invoicedate);
    case klgbivMonthDue: return month(rec.date_due);
    case klgbivMonthPaid: return month(rec.date_payed);
    default: return printUserdef(rec, KLInvoiceGroupByUserfield(groupBy)).trimmed();
    }
}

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
    total += rec.total.value;
    vat += rec.vat.value;
    if (rec.currency_lcid > 0) {
        if (currency_lcid > 0 && !IsSameCurrency(currency_lcid, rec.currency_lcid))
            sameCurrency = false;
        currency_lcid = rec.currency_lcid;
    }
}

QString TKLInvoicePrintSums::text(TqvKLTreeInvoicesColumn column) const
{
    if (!sameCurrency)
        return QString();
    switch (column) {
    case klicTotal: return FormatCurrencyLCID(currency_lcid, 2, true, total);
    case klicVAT: return FormatCurrencyLCID(currency_lcid, 2, true, vat);
    case klicTotalVAT: return FormatCurrencyLCID(currency_lcid, 2, true, total + vat);
    default: return QString();
    }
}

TKLInvoicePrintModel KLInvoicePrintModelOf(std::vector<TInvoiceRec> rows, const QList<TKLInvoicePrintColumn> &columns,
                                           TqvKLTreeInvoiceGroupBy groupBy)
{
    TKLInvoicePrintModel m;
    m.columns = columns;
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
        if (m.groups.empty() || key != lastKey) {
            m.groups.push_back({KLInvoicePrintGroupCaption(r, groupBy), {}});
            lastKey = key;
        }
        m.groups.back().sums.add(r);
        m.groupOfRow.push_back(int(m.groups.size()) - 1);
        m.summary.add(r);
    }
    return m;
}

} // namespace kl
