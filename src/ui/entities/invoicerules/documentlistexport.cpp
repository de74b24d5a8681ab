/*
 * Hands out what a document list shows, as an export file and as the data of a printed report. For
 * the export, KLDocumentListExportToFile tests the list statement for rows, reads the session's
 * settings, gets the export statement and the Excel options through the callbacks of
 * TKLDocumentListExport, and passes the result to the writer of the chosen format.
 * KLDocumentExportStatement and the Excel column functions are the parts such callbacks can be put
 * together from. For the report, the header is read from the database by key, while groups, sums
 * and cell texts are computed from rows the caller has already prepared.
 */
#include "documentlistexport.h"

#include "guidkeys.h"
#include "kl_exportoptions.h"
#include "kl_formatsettings.h"
#include "kl_funcsexport.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kl_xmltable.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <memory>

namespace kl {

namespace {

// "Preise sichtbar"
constexpr char16_t kPricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";

// The form is tested first, so IsGUIDSet is asked only about text that looks like a GUID.
bool docKey(const QString &key) { return KLIsGuidKeyText(key) && IsGUIDSet(key); }

std::unique_ptr<TKLADQuery> docOpen(const QString &sql, const TKLBoundValues &params)
{
    try {
        return KLDBOpenSQLParams(sql, params, true);
    } catch (const std::exception &) {
        return nullptr;   // the SQL layer has shown its box
    }
}

// A failed read and a missing row both give an empty text, so a report header loses a name but is
// still built.
QString docFirstValue(const QString &sql, const QString &key)
{
    std::unique_ptr<TKLADQuery> q = docOpen(sql, {{QStringLiteral("p_key"), key}});
    return q && !q->Eof() ? q->Fields(0).AsString() : QString();
}

// The field name is put in upper case, and the order of the calls is the order in which the
// columns are added.
void docColumn(TKLExportOptions &options, const QString &field, const QString &caption, TKLEXFieldtype type,
               int width, bool visible = true)
{
    options.AddColumn(field.toUpper(), caption, visible, false, width, type);
}

} // namespace

TKLDocumentExportSettings KLDocumentExportSettingsFromSession()
{
    TKLDocumentExportSettings s;
    const TSysConfiguration *sys = KLSysConfiguration();
    // An installation without a loaded configuration counts as having the clients module.
    s.clientsModule = !sys || sys->ModuleActiveClients;
    s.pricesVisible = KLHasRight(QString::fromUtf16(kPricesVisible));
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    return s;
}

TKLDocumentExportStatement KLDocumentExportStatement(const TKLDocumentExportTable &source, const QString &listSql,
                                                     const TKLBoundValues &listParams,
                                                     const TKLDocumentExportSettings &settings)
{
    const QString &a = source.alias;
    QString sql = QStringLiteral("select ");
    // Without the module only the client's columns go; the join to clients stays, because the
    // conditions on storniert and securitylevel below need it.
    if (settings.clientsModule)
        sql += QStringLiteral("c.clientid as clientnumber, c.clientname,c.client_nr, ");
    sql += QStringLiteral("p.projectname,p.parent_project_nr, pp.projectname as mainprojectname, "
                          "pp.projectnumber as mainprojectnumber,p.projectnumber, ")
           + source.fields;
    // Without the right the amounts are missing from the statement itself, not merely hidden, so
    // no export format can contain them.
    if (settings.pricesVisible)
        sql += source.priceFields;
    sql += source.afterPrices;
    sql += QStringLiteral(
        "%1.USERDEFINED1, %1.USERDEFINED2,%1.USERDEFINED3,%1.USERDEFINED4,%1.USERDEFINED5,%1.USERDEFINED6,"
        "%1.USERDEFINED7,%1.USERDEFINED8,%1.USERDEFINED9,%1.USERDEFINED10, "
        "ct.DESCRIPTION , ct.NAME , ct.FIRSTNAME , ct.PHONE1 , ct.FAX , ct.MOBILE , ct.EMAIL1, ct.phone2, ct.email2, "
        "ct.ADDRESS1 , ct.ADDRESS2 , ct.ZIP , ct.CITY , ct.state as contactstate, ct.COUNTRY  "
        // a document without a project or a recipient contact keeps its row,
        // with empty project or contact columns
        " from %2 %1 inner join clients c on %1.client_nr = c.client_nr "
        " left outer join contacts ct on ct.contact_nr = %1.contact_nr "
        " left outer join projects p on p.project_nr = %1.project_nr "
        " left outer join projects pp on pp.project_nr = p.parent_project_nr "
        " where c.storniert is null and %1.storniert is null ")
               .arg(a, source.table);
    TKLDocumentExportStatement st;
    // A client without a level is visible to everyone: a user of level 3 gets documents of clients
    // with level 3 or lower and of those with none.
    if (!settings.builtInUser) {
        sql += QStringLiteral(" and (c.securitylevel <= :docx_level or c.securitylevel is null) ");
        st.params.append({QStringLiteral("docx_level"), settings.securityLevel});
    }
    // The list statement is a derived table (its ORDER BY allowed there on
    // every server): the export holds what the list read, each document once.
    sql += QStringLiteral(" and %1.%2 in (select kl_listed.%2 from (").arg(a, source.key) + listSql.trimmed()
           + QStringLiteral(") kl_listed) order by ") + source.orderBy;
    st.sql = sql;
    // The list's values join the level in one set because its text is embedded in this statement.
    // A list statement must therefore not bind a value named docx_level itself.
    st.params += listParams;
    return st;
}

void KLDocumentExcelOptionsHead(TKLExportOptions &options, const QString &title, int exportObject,
                                const QString &treeGuid, const QString &sql)
{
    options.sqlselect = sql;
    options.exporttitle = title;
    // The title doubles as the suggested file name, so it should hold only characters a file name
    // may have.
    options.exportfilename = title;
    options.exportobject = TKLEXExportObject(exportObject);
    options.exporttype = kletExcel;
    options.showheader = true;
    options.SettingsGUID = treeGuid;
}

void KLDocumentExcelClientColumns(TKLExportOptions &options, const TKLDocumentExportSettings &settings)
{
    if (settings.clientsModule) {
        docColumn(options, QStringLiteral("CLIENTNUMBER"), QStringLiteral("Kundennummer"), klftString, 10, false);
        docColumn(options, QStringLiteral("CLIENTNAME"), QStringLiteral("Kunde"), klftString, 20);
    }
    // Added with or without the clients module. KLDocumentExportStatement does not select this
    // column among the client's, so the document's own fields have to supply it.
    docColumn(options, QStringLiteral("CLIENTNAMEADDRESS"), QStringLiteral("Kundenname Adresse"), klftString, 20);
}

void KLDocumentExcelContactColumns(TKLExportOptions &options)
{
    const auto col = [&options](const char *field, const char *caption, int width, bool visible = true) {
        docColumn(options, QString::fromLatin1(field), QString::fromUtf8(caption), klftString, width, visible);
    };
    // The field names must match the column names of the export statement; the contact's state is
    // found under its alias contactstate, not as STATE.
    col("FIRSTNAME", "Vorname", 10);
    col("NAME", "Nachname", 10);
    col("ADDRESS1", "Adresse 1", 10);
    col("ADDRESS2", "Adresse 2", 10);
    col("ZIP", "PLZ", 5);
    col("CITY", "Stadt", 10);
    col("CONTACTSTATE", "Bundesland", 10);
    col("COUNTRY", "Land", 10);
    col("PHONE1", "Telefon1", 5);
    col("PHONE2", "Telefon2", 5);
    col("FAX", "Fax", 10);
    col("MOBILE", "Mobil", 10);
    col("EMAIL1", "E-Mail1", 10);
    col("EMAIL2", "E-Mail2", 10);
    col("MAINPROJECTNAME", "Hauptprojekt", 20);
    col("PROJECTNAME", "Projekt", 20);
    col("MAINPROJECTNUMBER", "Hauptprojektnummer", 20, false);
    col("PROJECTNUMBER", "Projektnummer", 20, false);
    for (int n = 1; n <= 10; ++n)
        docColumn(options, QStringLiteral("USERDEFINED%1").arg(n), QStringLiteral("Benutzerdefiniert%1").arg(n),
                  klftString, 20, false);
}

// The list statement is used here only to find out whether there are rows; the file is written
// from what kind.statement returns. Both must come from the same state of the list, or the notice
// for an empty list and the exported content can disagree.
bool KLDocumentListExportToFile(void *owner, TKLExportmode mode, const QString &listSql,
                                const TKLBoundValues &listParams, QString &fileName, const TKLDocumentListExport &kind,
                                const TKLDocumentExportOptionsOpener &optionsOpener)
{
    if (listSql.trimmed().isEmpty() || !kind.statement)
        return false;
    // Other modes end here, before a query runs or a dialog opens.
    if (mode != exCSV && mode != exXML && mode != exExcel)
        return false;
    {
        // The block closes this query before the export statement is opened. A failed read ends
        // the export without the notice, since an error is not an empty list.
        std::unique_ptr<TKLADQuery> listed = docOpen(listSql, listParams);
        if (!listed)
            return false;
        if (listed->Eof()) {
            ShowMessageOwner(owner, kind.emptyText, kind.emptyCaption, TMsgDlgType::mtInformation,
                             QStringLiteral("icoInfo"));
            return false;
        }
    }
    const TKLDocumentExportSettings settings = KLDocumentExportSettingsFromSession();
    const TKLDocumentExportStatement st = kind.statement(settings);
    if (mode == exCSV)
        return ExportSQLWithOptions(owner, kind.name, st.sql, fileName, QStringLiteral(","), true, false, false,
                                    st.params);
    if (mode == exXML)
        return KLXMLExportTableToFile(owner, kind.name, st.sql, fileName, false, {}, QString(), true, false, false,
                                      st.params);
    TKLExportOptions options;
    if (kind.excelOptions)
        kind.excelOptions(options, st.sql, settings);
    // A missing opener counts as a cancelled dialog, so Excel export does nothing without one.
    if (!optionsOpener || !optionsOpener(options))
        return false;
    // The options callback receives the statement's text but not its bound values, so the rows are
    // opened here with st.params. The query stays owned by `rows` and has to live until the export
    // returns.
    std::unique_ptr<TKLADQuery> rows = docOpen(st.sql, st.params);
    if (!rows)
        return false;
    return ExportDatasetWithOptions(owner, kind.name, options, fileName, false, rows.get());
}

// ---- the list report

TKLDocumentPrintHeader KLDocumentPrintHeaderOf(const QString &masterClient_Nr, const QString &masterProject_Nr,
                                               const QString &masterParentProject_Nr,
                                               const QString &dateRangeFileText)
{
    TKLDocumentPrintHeader h;
    const QString parent = masterParentProject_Nr.trimmed();
    // A parent key that is no usable GUID falls back to the project key instead of leaving the
    // header empty.
    const QString project = docKey(parent) ? parent : masterProject_Nr.trimmed();
    const QString client = masterClient_Nr.trimmed();
    if (docKey(project)) {
        h.project = docFirstValue(QStringLiteral("select projectname from projects where project_nr = :p_key"), project);
        // The client is read through the project, so a master client key passed along with a valid
        // project has no influence on the header.
        h.client = docFirstValue(QStringLiteral("select clientname from clients c,projects p where p.project_nr = "
                                                ":p_key and c.client_nr = p.client_nr"),
                                 project);
    } else if (docKey(client)) {
        h.client = docFirstValue(QStringLiteral("select clientname from clients c where c.client_nr = :p_key"), client);
    }
    // Empty parts add no separator: client "Muster", project "Neubau" and no date range give
    // "Muster_Neubau_", then "Muster_Neubau".
    for (const QString &part : {h.client, h.project, dateRangeFileText})
        if (!part.isEmpty())
            h.fileName += part + u'_';
    // The loop also removes underscores that belong to the end of the last part; with three empty
    // parts the name stays empty.
    while (h.fileName.endsWith(u'_'))
        h.fileName.chop(1);
    return h;
}

void TKLDocumentPrintSums::add(Currency rowTotal, Currency rowVat, int rowCurrency_lcid)
{
    total += rowTotal;
    vat += rowVat;
    // A row without a currency adds its amounts but leaves the check alone. The others are
    // compared with the last currency seen, through IsSameCurrency because two different lcids can
    // share a currency. Once cleared, sameCurrency is not set again.
    if (rowCurrency_lcid > 0) {
        if (currency_lcid > 0 && !IsSameCurrency(currency_lcid, rowCurrency_lcid))
            sameCurrency = false;
        // The last currency seen also decides how text() formats the sums.
        currency_lcid = rowCurrency_lcid;
    }
}

QString TKLDocumentPrintSums::text(TKLDocumentPrintSum kind) const
{
    // Amounts in different currencies have been added up by now, so the sum means nothing and is
    // printed as an empty text.
    if (!sameCurrency)
        return QString();
    switch (kind) {
    case TKLDocumentPrintSum::Total: return FormatCurrencyLCID(currency_lcid, 2, true, total);
    case TKLDocumentPrintSum::Vat: return FormatCurrencyLCID(currency_lcid, 2, true, vat);
    case TKLDocumentPrintSum::TotalVat: return FormatCurrencyLCID(currency_lcid, 2, true, total + vat);
    case TKLDocumentPrintSum::None: break;
    }
    return QString();
}

bool TKLDocumentPrintModel::has(TKLDocumentPrintSum kind) const
{
    for (const TKLDocumentPrintColumn &c : columns)
        if (c.sum == kind)
            return true;
    return false;
}

// None is left out of the question, since plain columns carry it and would make a report without
// amounts look summed.
bool TKLDocumentPrintModel::hasSums() const
{
    return has(TKLDocumentPrintSum::Total) || has(TKLDocumentPrintSum::Vat) || has(TKLDocumentPrintSum::TotalVat);
}

// Makes one pass over the rows and compares each key only with the one before, so rows must arrive
// ordered by group: keys A, A, B, A give three groups and groupOfRow 0, 0, 1, 2. No rows give no
// groups, even when not grouped.
TKLDocumentPrintModel KLDocumentPrintModelOf(const std::vector<TKLDocumentPrintRow> &rows,
                                             const QList<TKLDocumentPrintColumn> &columns, bool grouped)
{
    TKLDocumentPrintModel m;
    m.columns = columns;
    m.grouped = grouped;
    QString lastKey;
    for (const TKLDocumentPrintRow &r : rows) {
        m.cells.push_back(r.cells);
        m.comments.push_back(r.comment);
        const QString key = grouped ? r.groupKey : QString();
        // The test for empty is needed because lastKey starts out empty: a first row with an empty
        // key would otherwise open no group, and back() below would run on an empty vector. It
        // also opens the single group of an ungrouped report.
        if (m.groups.empty() || key != lastKey) {
            m.groups.push_back({grouped ? r.groupCaption : QString(), {}});
            lastKey = key;
        }
        // Group and report keep separate currency checks, so a group in one currency still prints
        // its sums when the report as a whole mixes currencies and prints none.
        m.groups.back().sums.add(r.total, r.vat, r.currency_lcid);
        m.groupOfRow.push_back(int(m.groups.size()) - 1);
        m.summary.add(r.total, r.vat, r.currency_lcid);
    }
    return m;
}

// Gives a truly empty text for 0, unlike KLListDateText with its one space.
QString KLDocumentPrintDate(TDateTime value)
{
    return double(value) == 0 ? QString() : DateToStr(value);
}

// Has no empty case for 0, unlike the date text, so the value has to be a set date.
QString KLDocumentPrintMonth(TDateTime value)
{
    const QDate d = value.toQDate();
    return FormatSettings().longMonthName(d.month()) + u' ' + QString::number(d.year());
}

QString KLDocumentPrintRate(double value)
{
    // Prints up to six significant digits without trailing zeros: 19.0 gives "19%" and 8.25 gives
    // "8.25%".
    return value == 0 ? QString() : QString::number(value, 'g') + u'%';
}

} // namespace kl
