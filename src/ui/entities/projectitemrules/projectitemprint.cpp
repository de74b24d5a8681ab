// The printed list of project items without the report engine.

#include "projectitemprint.h"

#include "businessterms.h"
#include "currencies.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "objectnames.h"
#include "pricetables.h"
#include "usernames.h"

#include <QHash>

namespace kl {

namespace {

// Both keys are turned into QStrings once at start-up, so the per-row comparisons with KLSameKey
// need no conversion. One is matched against a row's catalogitem_nr and the other against its
// itemunit_nr.
const QString kBillingPeriod = QString::fromUtf16(KLCatalogItemBillingPeriod);
const QString kPercent = QString::fromUtf16(KLItemUnitPercent);

// Reads one field of the first row found. The key is bound under the name "nr", so each statement
// passed in must use :nr, and `field` must be the column name or alias that the select returns. A
// malformed key, a query that does not open and an empty result all give an empty text, so callers
// cannot tell them apart.
QString lookupText(const QString &sql, const QString &field, const QString &key)
{
    // A text that is not a key ends here without a database round trip.
    if (!KLIsGuidKeyText(key))
        return QString();
    const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("nr"), key}}, false);
    if (!q)
        return QString();
    q->First();
    return q->Eof() ? QString() : q->FieldByName(field).AsString();
}

// The fixed print properties of one tree column. Caption, visibility and order come from the tree
// instead. A column without an entry in the table below is not printed, so a new tree column needs
// an entry here as well as a case in KLProjectItemsPrintCellText.
struct TPrintColumnDef {
    TqvKLTreeProjectItemsHeaderColumn column;
    double widthCm;
    bool right;
    bool mayFill;
    const char16_t *name;
};

// In the order the report tests them.
const TPrintColumnDef kColumnDefs[] = {
    {vtcpiItemdate, 2.4, false, false, u"memItemdate"},
    {vtcpiDateAccounted, 2.4, false, false, u"memDateAccounted"},
    {vtcpiCatalogItemNumber, 2.0, false, false, u"memCatalogitemnumber"},
    {vtcpiVatPercentage, 2.0, false, false, u"memVatpercentage"},
    {vtcpiItemCategory, 4.0, false, false, u"memCategory"},
    {vtcpiProjectItemname, 12.0, false, true, u"memProjectitemname"},
    {vtcpiLocation, 4.0, false, true, u"memLocation"},
    {vtcpiComment, 3.0, false, true, u"memComment"},
    {vtcpiProjectname, 4.0, false, true, u"memProjectname"},
    {vtcpiUsername, 4.0, false, false, u"memUsername"},
    {vtcpiQuantity, 2.5, true, false, u"memQuantity"},
    {vtcpiPricePayable, 3.0, true, false, u"memPricePayable"},
    {vtcpiPriceAccountable, 3.0, true, false, u"memPriceAccountable"},
    {vtcpiTotalPayable, 3.0, true, false, u"memPriceTotalPayable"},
    {vtcpiTotalAccountable, 3.0, true, false, u"memPriceTotalAccountable"},
    {vtcpiTotal, 3.0, true, false, u"memPriceTotal"},
    {vtcpiUserdefined1, 3.0, false, false, u"memUserdefined1"},
    {vtcpiUserdefined2, 3.0, false, false, u"memUserdefined2"},
    {vtcpiUserdefined3, 3.0, false, false, u"memUserdefined3"},
    {vtcpiUserdefined4, 3.0, false, false, u"memUserdefined4"},
    {vtcpiUserdefined5, 3.0, false, false, u"memUserdefined5"},
};

// Linear search of the table; null means that the report does not know the column.
const TPrintColumnDef *columnDef(TqvKLTreeProjectItemsHeaderColumn column)
{
    for (const TPrintColumnDef &d : kColumnDefs)
        if (d.column == column)
            return &d;
    return nullptr;
}

// Drops a column whose value is already given elsewhere: the category in its band, the project in
// the group caption, the employee in the group caption or through the employee filter. The three
// special cases do not look into the table, so the caller still has to test columnDef for null.
bool columnPrints(TqvKLTreeProjectItemsHeaderColumn column, const TKLProjectItemsPrintLayout &layout)
{
    switch (column) {
    case vtcpiItemCategory: return !layout.groupByCategory;
    case vtcpiProjectname: return layout.groupBy != klgbpiProject;
    case vtcpiUsername: return layout.groupBy != klgbpiUser && layout.filterUser_Nr.isEmpty();
    default: return columnDef(column) != nullptr;
    }
}

// The client part of a project caption: left out when it is the header's client.
QString clientPart(const TKLProjectItemDatasetRow &row, const TKLProjectItemsReportHeader &header)
{
    // The comparison uses clientPlain because header.client may carry the client number, and then
    // it would not match the bare name in the row.
    return !header.clientPlain.isEmpty() && row.clientname == header.clientPlain ? QString() : row.clientname;
}

// Builds the project text for both the cells and the group captions. Parts that the header already
// shows are passed as empty texts, and switched-off numbers as 0 or an empty text.
QString projectCaption(const TKLProjectItemDatasetRow &row, const TKLProjectItemsPrintLayout &layout,
                       const TKLProjectItemsReportHeader &header, bool withClient,
                       const std::function<QString(const QString &)> &projectName)
{
    const bool numbers = layout.choice.projectNumbers;
    // The looked-up name has precedence; without a callback, or when it returns nothing, the name
    // stored in the row is used.
    const QString name = projectName ? projectName(row.project_nr) : QString();
    // The main project is compared by name. The test for an empty header name makes clear that a
    // print without a master project leaves no main project name out.
    const QString mainName = row.mainprojectname == header.mainProject && !header.mainProject.isEmpty()
                                 ? QString()
                                 : row.mainprojectname;
    return KLBuildProjectname(withClient ? clientPart(row, header) : QString(), mainName,
                              name.isEmpty() ? row.projectname : name, numbers ? row.projectnumber : QString(),
                              layout.choice.clientNumbers ? row.clientid : 0,
                              numbers ? row.mainprojectnumber : QString());
}

QString quantityText(double quantity)
{
    // up to four decimals, no trailing zeros
    QString text = FormatFloat(QStringLiteral("0.####"), quantity);
    return text;
}

} // namespace

// ---- options

TKLReportOptions KLProjectItemsReportOptions(const TKLProjectItemsPrintSetup &setup)
{
    TKLReportOptions o;
    // Initialize comes first so that the settings made below are the ones that stand.
    o.Initialize();
    o.templatename = setup.printTemplate;
    o.reporttitle = KLTranslateBusinessTerms(QStringLiteral("Projektleistungen"));
    o.showheader = true;
    o.orientation = poLandscape;
    o.canchangefontsize = true;
    // An empty caption marks a switch as not offered. The value is set all the same, so every one
    // of the four positions holds a Boolean when the choice is read back.
    o.arrOptionalParameter[klpipoClientNumbers] =
        setup.clientModule ? QStringLiteral("Kundennummern anzeigen") : QString();
    o.arrOptionalParameterValue[klpipoClientNumbers] = TVariant(true);
    o.arrOptionalParameter[klpipoProjectNumbers] = QStringLiteral("Projektnummern anzeigen");
    o.arrOptionalParameterValue[klpipoProjectNumbers] = TVariant(true);
    o.arrOptionalParameter[klpipoNewPagePerGroup] =
        setup.groupBy == klgbpiNone ? QString() : QStringLiteral("Neue Seite pro Gruppe anfangen");
    o.arrOptionalParameterValue[klpipoNewPagePerGroup] = TVariant(false);
    o.arrOptionalParameter[klpipoPrintColors] = QStringLiteral("Kunden-/Projektfarben drucken");
    o.arrOptionalParameterValue[klpipoPrintColors] = TVariant(true);
    return o;
}

TKLProjectItemsPrintChoice KLProjectItemsPrintChoiceOf(const TKLReportOptions &options)
{
    // Reads a switch by its position, so the klpipo values must be the same ones that
    // KLProjectItemsReportOptions used to fill the arrays.
    const auto checked = [&options](int i) { return KLReportOptionalParameterChecked(options.arrOptionalParameterValue[size_t(i)]); };
    TKLProjectItemsPrintChoice c;
    c.clientNumbers = checked(klpipoClientNumbers);
    c.projectNumbers = checked(klpipoProjectNumbers);
    // The page break counts only when the switch was offered. Without a grouping its caption is
    // empty and the result is false, whatever value is stored.
    c.newPagePerGroup = !options.arrOptionalParameter[klpipoNewPagePerGroup].isEmpty() && checked(klpipoNewPagePerGroup);
    c.printColors = checked(klpipoPrintColors);
    return c;
}

// ---- header and file name

TKLProjectItemsPrintLookups KLProjectItemsPrintLookupsDb()
{
    // Each lookup reads anew when it is called and keeps no result. KLProjectItemsPrintModelOf
    // therefore caches the project names while it goes through the rows.
    TKLProjectItemsPrintLookups l;
    l.clientName = [](const QString &nr, bool withNumber) {
        return KLIsGuidKeyText(nr) ? KLGetClientname(nr, withNumber) : QString();
    };
    l.projectCaption = [](const QString &nr) {
        return KLIsGuidKeyText(nr) ? KLGetProjectname(nr, false, false) : QString();
    };
    l.projectName = [](const QString &nr) {
        return lookupText(QStringLiteral("select projectname from projects where project_nr = :nr"),
                          QStringLiteral("projectname"), nr);
    };
    // The table is joined with itself to reach the parent. A project without a parent yields no
    // row and so an empty name. The alias mainprojectname is needed because the field is read by
    // that name.
    l.mainProjectName = [](const QString &nr) {
        return lookupText(QStringLiteral("select pp.projectname as mainprojectname from projects p, projects pp "
                                         "where p.project_nr = :nr and (p.parent_project_nr = pp.project_nr)"),
                          QStringLiteral("mainprojectname"), nr);
    };
    // The join with clients means that a project without an existing client gives an empty key,
    // and the header then shows no client.
    l.clientOfProject = [](const QString &nr) {
        return lookupText(QStringLiteral("select c.client_nr from clients c, projects p where p.project_nr = :nr "
                                         "and c.client_nr = p.client_nr"),
                          QStringLiteral("client_nr"), nr);
    };
    l.projectNumber = [](const QString &nr) {
        return lookupText(QStringLiteral("select p.projectnumber from projects p where p.project_nr = :nr"),
                          QStringLiteral("projectnumber"), nr);
    };
    l.userName = [](const QString &nrs) { return KLGetUsername(nrs); };
    l.bookingArchiveText = [](const QString &nr) {
        return KLIsGuidKeyText(nr) ? KLGetBookingarchiveText(nr) : QString();
    };
    return l;
}

// Collects the header texts from the filter. The result depends on the number switches, so the
// choice must be read from the options first. The rows' captions are later shortened against these
// texts.
TKLProjectItemsReportHeader KLProjectItemsReportHeaderOf(const TKLProjectItemsFilter &filter,
                                                         const TKLProjectItemsPrintChoice &choice,
                                                         const TKLProjectItemsPrintLookups &lookups)
{
    TKLProjectItemsReportHeader h;
    // A lookup that was not set counts as an empty text, so a caller may supply just some of them.
    // clientName takes a second argument and is tested separately below.
    const auto call = [](const auto &f, const QString &key) { return f ? f(key) : QString(); };
    // A master project that is not ignored decides everything: the client is then the project's
    // own and MasterClient_Nr is not looked at. Otherwise the master client is used, unless it is
    // ignored too.
    if (filter.MasterProject_Nr.isEmpty() || filter.IgnoreMaster.contains(klimProject)) {
        if (!filter.MasterClient_Nr.isEmpty() && !filter.IgnoreMaster.contains(klimClient))
            h.client_nr = filter.MasterClient_Nr;
    } else {
        h.project = call(lookups.projectCaption, filter.MasterProject_Nr);
        h.mainProject = call(lookups.mainProjectName, filter.MasterProject_Nr);
        h.client_nr = call(lookups.clientOfProject, filter.MasterProject_Nr);
        h.projectNumber = call(lookups.projectNumber, filter.MasterProject_Nr);
    }
    // The name is fetched twice: once as it is shown, with the number if chosen, and once plain
    // for the comparison with the client names of the rows.
    if (!h.client_nr.isEmpty() && lookups.clientName) {
        h.client = lookups.clientName(h.client_nr, choice.clientNumbers);
        h.clientPlain = lookups.clientName(h.client_nr, false);
    }
    if (!filter.FilterUser_Nr.isEmpty() && !filter.IgnoreMaster.contains(klimUser))
        h.employee = call(lookups.userName, filter.FilterUser_Nr);
    if (!filter.FilterBookingArchive_Nr.isEmpty()) {
        h.bookingArchive = call(lookups.bookingArchiveText, filter.FilterBookingArchive_Nr);
        // With a booking archive as filter the date range is dropped, which also keeps it out of
        // the proposed file name.
        h.withDateRange = false;
    }
    return h;
}

// For example client "Muster", no project, employee "Meier" and the range "01.02. - 03.02." give
// "Muster_Meier_0102-0302". Without the range the "_" left at the end is cut off and
// "Muster_Meier" remains. When all parts are empty the name is empty, and the caller has to cope
// with that.
QString KLProjectItemsReportFileName(const TKLProjectItemsReportHeader &header, const QString &dateRangeFileText)
{
    QString name;
    for (const QString &part : {header.client, header.project, header.employee})
        if (!part.isEmpty())
            name += part + u'_';
    if (header.withDateRange) {
        QString range = dateRangeFileText;
        // The characters are taken out of the range text only; the other parts go in as the header
        // holds them.
        for (const QChar c : {u'.', u' ', u'*', u'?', u'&'})
            range.remove(c);
        name += range;
    }
    while (name.endsWith(u'_'))
        name.chop(1);
    return name;
}

// ---- columns

QList<TKLProjectItemsReportColumn> KLProjectItemsReportColumns(const QList<TKLProjectItemsTreeColumn> &treeColumns,
                                                               const TKLProjectItemsPrintLayout &layout)
{
    // Goes through the tree's columns in the given order and joins each one with its fixed print
    // properties. The order of the result is also the order of the texts in every row of the
    // model's cells.
    QList<TKLProjectItemsReportColumn> columns;
    for (const TKLProjectItemsTreeColumn &tc : treeColumns) {
        if (!tc.visible || !columnPrints(tc.column, layout))
            continue;
        // columnPrints accepts three columns without looking at the table, so the pointer is
        // tested before it is used.
        const TPrintColumnDef *d = columnDef(tc.column);
        if (!d)
            continue;
        TKLProjectItemsReportColumn c;
        c.column = tc.column;
        c.caption = tc.caption;
        c.widthCm = d->widthCm;
        c.rightAligned = d->right;
        c.mayFill = d->mayFill;
        c.name = QString::fromUtf16(d->name);
        columns << c;
    }
    return columns;
}

// Unit prices do not count here, as only the three total columns have something to sum up in a
// footer.
bool KLProjectItemsReportHasTotals(const QList<TKLProjectItemsReportColumn> &columns)
{
    for (const TKLProjectItemsReportColumn &c : columns)
        if (c.column == vtcpiTotalPayable || c.column == vtcpiTotalAccountable || c.column == vtcpiTotal)
            return true;
    return false;
}

// ---- rows, groups and sums

TKLProjectItemPrintTotals KLProjectItemPrintTotalsOf(const TKLProjectItemDatasetRow &row)
{
    // A quantity in percent is scaled by 0.01: 19 percent of a price of 200 gives the factor 0.19
    // and a total of 38.
    const long double percent = KLSameKey(row.itemunit_nr, kPercent) ? 0.01L : 1.0L;
    const long double factor = row.quantity * percent;
    TKLProjectItemPrintTotals t;
    t.payable = KLCurrencyTimes(row.price_payable, factor);
    // A row that is not accountable has no sales, so its profit is the negative purchase total.
    // Quantity 2, purchase 30 and sale 50 give 60, 100 and 40 when accountable, else 60, 0 and
    // -60.
    t.accountable = row.ACCOUNTABLE ? KLCurrencyTimes(row.price_accountable, factor) : 0;
    t.profit = t.accountable - t.payable;
    return t;
}

// Adds one row to the running sums. Amounts are added without conversion even when currencies
// differ; sameCurrency then tells that the sum is a mixture, and it stays false once it is
// cleared.
void TKLProjectItemsPrintSums::add(const TKLProjectItemDatasetRow &row)
{
    const TKLProjectItemPrintTotals t = KLProjectItemPrintTotalsOf(row);
    totals.payable += t.payable;
    totals.accountable += t.accountable;
    totals.profit += t.profit;
    // Comparing with the last known currency is enough to notice any change. Rows without a
    // currency are passed over: 1031, 0, 1031 stays the same currency, while 1031, 0, 1033 clears
    // the flag at the third row.
    if (currency_lcid > 0 && row.currency_lcid > 0 && row.currency_lcid != currency_lcid)
        sameCurrency = false;
    // A row without a currency does not overwrite a known one; just the first row sets the value
    // unconditionally. The row counter must therefore be raised after this test.
    if (row.currency_lcid > 0 || rows == 0)
        currency_lcid = row.currency_lcid;
    ++rows;
}

// The key is compared with that of the row before, so rows of one group must stand next to each
// other in the data set. If they do not, the same group starts again with its own caption and
// sums.
QString KLProjectItemsPrintGroupKey(const TKLProjectItemDatasetRow &row, TqvKLTreeProjectItemsGroupBy groupBy)
{
    switch (groupBy) {
    case klgbpiNone: return QString();
    case klgbpiProject: return row.project_nr;
    case klgbpiUser: return row.username;
    // The year is part of the key, so March 2023 ("202303") and March 2024 ("202403") are separate
    // groups.
    case klgbpiMonth: return FormatDateTime(QStringLiteral("yyyymm"), row.itemdate);
    case klgbpiClient: return row.client_nr;
    case klgbpiCurrency: return QString::number(row.currency_lcid);
    default: break;
    }
    // User fields are numbered from 1 and the array from 0. The range test keeps a grouping that
    // is no user field from reading outside the array; it gives an empty key.
    const int field = KLProjectItemsGroupByUserfield(groupBy);
    return field >= 1 && field <= 5 ? row.userdefined[size_t(field - 1)] : QString();
}

// Called with the first row of a group, whose values stand for the whole group. Missing values get
// a text in angle brackets, so that a group header is not blank.
QString KLProjectItemsPrintGroupCaption(const TKLProjectItemDatasetRow &row, const TKLProjectItemsPrintLayout &layout,
                                        const TKLProjectItemsReportHeader &header,
                                        const std::function<QString(const QString &)> &projectName)
{
    switch (layout.groupBy) {
    case klgbpiNone: return QString();
    case klgbpiProject: return projectCaption(row, layout, header, true, projectName);
    case klgbpiUser:
        // Tested before the anonymous names, so a group without an employee keeps its own caption
        // even when names are hidden.
        if (IsGUIDEmpty(row.user_nr))
            return QStringLiteral("< ohne Mitarbeiter >");
        return layout.anonymousNames ? KLGetAnonymousUsername(QStringLiteral("Mitarbeiter"), -1) : row.username;
    case klgbpiMonth: return FormatDateTime(QStringLiteral("mmmm yyyy"), row.itemdate);
    case klgbpiClient:
        if (IsGUIDEmpty(row.client_nr))
            return QStringLiteral("< ohne Kunde >");
        return KLBuildClientname(row.clientname, layout.choice.clientNumbers ? row.clientid : 0);
    case klgbpiCurrency:
        return row.currency_lcid <= 0 ? QStringLiteral("< Ohne Währung >") : GetCurrencySymbol(row.currency_lcid);
    default: break;
    }
    // For the user fields the key is the caption as well.
    const QString value = KLProjectItemsPrintGroupKey(row, layout.groupBy);
    return value.isEmpty() ? QStringLiteral("< ohne Inhalt >") : value;
}

// The key decides, not the name, whether the row counts as having no category.
QString KLProjectItemsPrintCategoryCaption(const TKLProjectItemDatasetRow &row)
{
    return IsGUIDEmpty(row.itemcategory_nr) ? QStringLiteral("< ohne Kategorie >") : row.itemcategoryname;
}

// Cells and sums share this function, so a footer has the same number format as the rows above it.
QString KLProjectItemsPrintMoney(Currency amount, int currency_lcid)
{
    return FormatCurrencyLCID(currency_lcid, 2, true, amount);
}

// Gives the finished text, with an empty text for missing dates, numbers and names and for columns
// it does not know. Totals come from KLProjectItemPrintTotalsOf, the same function that feeds the
// sums, so cells and footers rest on the same amounts.
QString KLProjectItemsPrintCellText(const TKLProjectItemDatasetRow &row, TqvKLTreeProjectItemsHeaderColumn column,
                                    const TKLProjectItemsPrintLayout &layout,
                                    const TKLProjectItemsReportHeader &header,
                                    const std::function<QString(const QString &)> &projectName)
{
    // A date of 0 means not set and must not be printed as a calendar day.
    const auto date = [](TDateTime d) { return d == 0 ? QString() : DateToStr(d); };
    // For a billing period the two unit prices stay blank, while the totals are printed as for any
    // other row.
    const bool billingPeriod = KLSameKey(row.catalogitem_nr, kBillingPeriod);
    switch (column) {
    case vtcpiItemdate: return date(row.itemdate);
    case vtcpiDateAccounted: return date(row.DATE_ACCOUNTED);
    case vtcpiCatalogItemNumber: return row.catalogitemnumber > 0 ? QString::number(row.catalogitemnumber) : QString();
    case vtcpiVatPercentage: return FormatFloat(QStringLiteral("0.00"), row.vatpercentage) + u'%';
    case vtcpiItemCategory: return IsGUIDEmpty(row.itemcategory_nr) ? QString() : row.itemcategoryname;
    case vtcpiProjectItemname: return row.projectitemname;
    case vtcpiLocation: return row.location;
    case vtcpiComment: return row.comment;
    case vtcpiProjectname:
        // Grouped by client, the group caption already names the client, so it is left out of the
        // cell.
        return projectCaption(row, layout, header, layout.groupBy != klgbpiClient, projectName);
    case vtcpiUsername:
        // Comes before the test for an empty key, so with anonymous names every row shows the
        // replacement, including rows without an employee.
        if (layout.anonymousNames)
            return KLGetAnonymousUsername(QStringLiteral("Mitarbeiter"), -1);
        return IsGUIDEmpty(row.user_nr) ? QString() : row.username;
    case vtcpiQuantity: {
        const QString q = quantityText(row.quantity);
        return row.itemunitname.isEmpty() ? q : q + u' ' + row.itemunitname;
    }
    case vtcpiPricePayable:
        return billingPeriod ? QString() : KLProjectItemsPrintMoney(row.price_payable, row.currency_lcid);
    case vtcpiPriceAccountable:
        return billingPeriod ? QString() : KLProjectItemsPrintMoney(row.price_accountable, row.currency_lcid);
    case vtcpiTotalPayable:
        return KLProjectItemsPrintMoney(KLProjectItemPrintTotalsOf(row).payable, row.currency_lcid);
    case vtcpiTotalAccountable:
        return KLProjectItemsPrintMoney(KLProjectItemPrintTotalsOf(row).accountable, row.currency_lcid);
    case vtcpiTotal: return KLProjectItemsPrintMoney(KLProjectItemPrintTotalsOf(row).profit, row.currency_lcid);
    case vtcpiUserdefined1:
    case vtcpiUserdefined2:
    case vtcpiUserdefined3:
    case vtcpiUserdefined4:
    // Relies on the five user-defined columns being consecutive in the enum: vtcpiUserdefined3
    // gives index 2. Inserting another value between them would shift the fields.
    case vtcpiUserdefined5: return row.userdefined[size_t(int(column) - int(vtcpiUserdefined1))];
    default: return QString();
    }
}

// Builds the model in one pass over the rows, keeping their order. The columns should come from
// KLProjectItemsReportColumns with the same layout; otherwise a column may repeat what its group
// caption says. Without rows there are no groups or categories, and the total keeps its initial
// values.
TKLProjectItemsPrintModel KLProjectItemsPrintModelOf(std::vector<TKLProjectItemDatasetRow> rows,
                                                     const QList<TKLProjectItemsReportColumn> &columns,
                                                     const TKLProjectItemsPrintLayout &layout,
                                                     const TKLProjectItemsReportHeader &header,
                                                     const std::function<QString(const QString &)> &projectName)
{
    TKLProjectItemsPrintModel m;
    m.columns = columns;
    // The rows are moved into the model before the loop and the vector is not changed afterwards,
    // so the reference taken for each row stays valid.
    m.rows = std::move(rows);
    m.grouped = layout.groupBy != klgbpiNone;
    m.categories = layout.groupByCategory;
    m.hasTotals = KLProjectItemsReportHasTotals(columns);
    // Colours are limited to these two groupings because the model has just a client and a project
    // colour to offer for a group.
    m.groupColors = layout.choice.printColors && (layout.groupBy == klgbpiClient || layout.groupBy == klgbpiProject);

    // the project names once per project
    QHash<QString, QString> names;
    // Wraps the caller's lookup so that each project is asked for once, however many rows it has.
    // Empty answers are kept too, and a missing callback gives an empty name, which makes
    // projectCaption use the row's own.
    const auto nameOf = [&](const QString &project_nr) {
        auto it = names.find(project_nr);
        if (it == names.end())
            it = names.insert(project_nr, projectName ? projectName(project_nr) : QString());
        return *it;
    };

    const size_t n = m.rows.size();
    m.cells.reserve(n);
    m.groupOfRow.reserve(n);
    m.categoryOfRow.reserve(n);
    QString groupKey, categoryKey;
    for (size_t i = 0; i < n; ++i) {
        const TKLProjectItemDatasetRow &row = m.rows[i];
        QStringList cells;
        cells.reserve(columns.size());
        for (const TKLProjectItemsReportColumn &c : columns)
            cells << KLProjectItemsPrintCellText(row, c.column, layout, header, nameOf);
        m.cells.push_back(std::move(cells));

        // a group starts where its key changes; a category also where its group starts
        const QString key = KLProjectItemsPrintGroupKey(row, layout.groupBy);
        // The first row opens a group in any case, even without grouping or with an empty key.
        // That gives an ungrouped report its single group 0 and guarantees that groups.back()
        // exists below.
        const bool newGroup = m.groups.empty() || (m.grouped && key != groupKey);
        if (newGroup) {
            TKLProjectItemsPrintGroup g;
            g.caption = KLProjectItemsPrintGroupCaption(row, layout, header, nameOf);
            g.firstRow = int(i);
            // The project colour is stored for every grouping except by client; groupColors says
            // whether it is meant to be used.
            g.color = layout.groupBy == klgbpiClient ? row.client_color : row.project_color;
            m.groups.push_back(g);
            groupKey = key;
        }
        // A category that goes on across a group border starts again, so its sums stay within one
        // group. Rows P1/A, P1/A, P1/B, P2/B give the categories A, B, B with the indexes 0, 0, 1,
        // 2 and the groups 0, 0, 0, 1.
        const bool newCategory = newGroup || row.itemcategoryname != categoryKey;
        if (m.categories && newCategory) {
            TKLProjectItemsPrintGroup c;
            c.caption = KLProjectItemsPrintCategoryCaption(row);
            c.firstRow = int(i);
            c.color = row.itemcategorycolor;
            m.categoryGroups.push_back(c);
            categoryKey = row.itemcategoryname;
        }
        // The indexes are taken after a new group or category was appended, so the last entry is
        // the one this row belongs to.
        m.groupOfRow.push_back(int(m.groups.size()) - 1);
        m.categoryOfRow.push_back(m.categories ? int(m.categoryGroups.size()) - 1 : 0);
        // Each row is added on its own to its group, its category and the total, so every level
        // also finds out for itself whether its currencies differ.
        m.groups.back().sums.add(row);
        if (m.categories)
            m.categoryGroups.back().sums.add(row);
        m.total.add(row);
    }
    return m;
}

} // namespace kl
