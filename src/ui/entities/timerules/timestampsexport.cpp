// The clipboard text and the export rows of the time-entry list.

#include "timestampsexport.h"

#include "timestampscells.h"

#include "currencies.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_exportoptions.h"
#include "kl_funcsexport.h"
#include "kl_sysutils.h"
#include "kl_xmltable.h"
#include "klcurrentuser.h"
#include "pricetables.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sysconfiguration.h"
#include "timetexts.h"
#include "usernames.h"

#include <QDateTime>
#include <QMetaType>

#include <algorithm>

namespace kl {

namespace {

// Turns time entries into clipboard text or into typed rows for CSV, XML and Excel.
// KLCreateTimestampsDataset picks the entries, lets exportRowValues fill one row for each and
// sorts them by the fields of exportIndexFields; KLTimestampsExportToFile then hands these rows to
// the writer of the chosen mode. The field table fixes names, types and order for all of this, and
// the Excel columns refer to its fields by name. The clipboard text takes a separate path straight
// from the nodes and does not use the rows.
const QString kRightViewTasksOfExport = QStringLiteral("{E5573A42-083E-4E4E-9ACA-2C1F97982384}");
// This key and the one above also stand in KLCurrentTimestampsRights, as pricesVisible and
// viewTasks. They have to stay the same there, or the list and its export would follow different
// rights.
const QString kRightPricesOfExport = QStringLiteral("{084168FD-9BE3-4138-B8CF-E8C984B9F658}");

// The range is tested before the node is read, so an index of -1 or past the end is simply no
// entry. Removed nodes still sit in the vector under their index and are sorted out by their flag;
// group nodes fail on the type.
bool exportIsEntryRow(const TKLTimestampNodes &nodes, int index)
{
    return index >= 0 && size_t(index) < nodes.nodes.size() && !nodes.nodes[size_t(index)].removed
           && nodes[index].nodetype == nttsTimestamp && !nodes[index].times_nr.isEmpty();
}

// The fields of the data set, in order.
struct TTimestampsExportField {
    const char16_t *name;
    QMetaType::Type type;
};
constexpr QMetaType::Type kExportStr = QMetaType::QString;
constexpr QMetaType::Type kExportInt = QMetaType::Int;
constexpr QMetaType::Type kExportDate = QMetaType::QDateTime;
constexpr QMetaType::Type kExportMoney = QMetaType::Double;
// exportRowValues returns its values by position in this order: currency_lcid is the fifth field
// and lcid the fifth value. A field added, removed or moved here needs the same change there,
// otherwise the values after it land under the wrong names.
const TTimestampsExportField kTimestampsExportFields[] = {
    {u"times_nr", kExportStr}, {u"itemdate", kExportDate}, {u"fromtime", kExportDate}, {u"tilltime", kExportDate},
    {u"currency_lcid", kExportInt}, {u"currencyname", kExportStr}, {u"client_nr", kExportStr}, {u"parent_project_nr", kExportStr},
    {u"project_nr", kExportStr}, {u"todo_nr", kExportStr}, {u"user_nr", kExportStr}, {u"invoiceitem_nr", kExportStr},
    {u"invoiceitemname", kExportStr}, {u"projectitem_nr", kExportStr}, {u"projectitemname", kExportStr}, {u"invoicenumber", kExportStr},
    {u"invoicedate", kExportDate}, {u"username", kExportStr}, {u"comment", kExportStr}, {u"location", kExportStr}, {u"manualentry", kExportInt},
    {u"timestampstate", kExportInt}, {u"clientname", kExportStr}, {u"mainprojectname", kExportStr}, {u"projectname", kExportStr},
    {u"projectnumber", kExportStr}, {u"projecttypename", kExportStr}, {u"projecttype_nr", kExportStr}, {u"mainprojectnumber", kExportStr},
    {u"clientnumber", kExportInt}, {u"todosubject", kExportStr}, {u"todonumber", kExportInt}, {u"client_color", kExportInt},
    {u"project_color", kExportInt}, {u"roundmode", kExportInt}, {u"accountmode", kExportInt}, {u"GetPriceFrom", kExportInt},
    {u"FlatratePrice", kExportMoney}, {u"BillingUnit", kExportInt}, {u"BillingUnitIntern", kExportInt},
    {u"PricePerBillingUnit", kExportMoney}, {u"PricePerBillingUnitExtern", kExportMoney}, {u"PricePerBillingUnitIntern", kExportMoney},
    {u"PriceExtern", kExportMoney}, {u"PriceIntern", kExportMoney}, {u"MinutesNeeded", kExportInt}, {u"MinutesPause", kExportInt},
    {u"Pricegroupname", kExportStr}, {u"Pricetablename", kExportStr}, {u"pricegroup_nr", kExportStr}, {u"pricetable_id_nr", kExportStr},
    {u"bookingarchive_nr", kExportStr}, {u"bookingarchivename", kExportStr}, {u"activity_nr", kExportStr}, {u"activityname", kExportStr},
    {u"activityshortcut", kExportStr}, {u"activitycolor", kExportInt}, {u"lastchange", kExportDate},
};

// An unset date becomes a null of type QDateTime, so the cell stays empty but keeps the type of
// its field. Without this a running entry would export the zero day of TDateTime as its end.
QVariant exportDateValue(TDateTime value)
{
    return value == 0 ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(value.toQDateTime());
}

// The amount is held as an integer in ten-thousandths: 123400 gives 12.34.
QVariant exportMoney(TKLCurrency value) { return double(value.value) / 10000.0; }

// The grouping's index: its name and fields.
struct TTimestampsGroupIndex {
    QString name;
    QString fields;
};

// The main grouping goes first; grouping by user or ticket number counts only when groupBy is
// klgbtsNone. The fields are a wish list, since exportIndexFields drops those that the data set
// does not have.
TTimestampsGroupIndex exportGroupIndex(const TKLTimestampsExportSource &s)
{
    switch (s.groupBy) {
    case klgbtsProject: return {QStringLiteral("idxProjectname"), QStringLiteral("clientname;mainprojectname;projectname")};
    case klgbtsParentProject: return {QStringLiteral("idxMainProjectname"), QStringLiteral("clientname;mainprojectname")};
    // Week, month and year need no field of their own, as sorting by day already keeps the entries
    // of one period together.
    case klgbtsDate:
    case klgbtsWeek:
    case klgbtsMonth:
    case klgbtsYear: return {QStringLiteral("idxItemdate"), QStringLiteral("itemdate")};
    case klgbtsComment: return {QStringLiteral("idxComment"), QStringLiteral("comment")};
    case klgbtsTodo: return {QStringLiteral("idxTodosubject"), QStringLiteral("clientname;mainprojectname;projectname;todosubject")};
    case klgbtsLocation: return {QStringLiteral("idxLocation"), QStringLiteral("location")};
    // Sorted by key because the name field of the invoice item is left empty in the rows. Entries
    // of one item come together, but the items are not in alphabetical order. The project item
    // below works the same way.
    case klgbtsInvoiceitem: return {QStringLiteral("idxInvoiceitem"), QStringLiteral("invoiceitem_nr")};
    case klgbtsProjectitem: return {QStringLiteral("idxProjectitem"), QStringLiteral("projectitem_nr")};
    case klgbtsClient: return {QStringLiteral("idxClientname"), QStringLiteral("clientname")};
    case klgbtsActivity: return {QStringLiteral("idxActivity"), QStringLiteral("Activityname")};
    case klgbtsPricegroup: return {QStringLiteral("idxPricegroup"), QStringLiteral("pricegroupname")};
    case klgbtsTimestampState: return {QStringLiteral("idxTimestampstate"), QStringLiteral("timestampstate")};
    case klgbtsProjecttype: return {QStringLiteral("idxProjecttype"), QStringLiteral("projecttypename")};
    case klgbtsWorkarea: return {QStringLiteral("idxWorkareaname"), QStringLiteral("workareaname")};
    case klgbtsWorkprocess: return {QStringLiteral("idxWorkprocessname"), QStringLiteral("workprocessname")};
    case klgbtsNone: break;
    }
    if (s.groupByUser)
        return {QStringLiteral("idxUsername"), QStringLiteral("username")};
    if (s.groupByTicketnumber)
        return {QStringLiteral("idxTicketnumber"), QStringLiteral("ticketnumber")};
    // Shares its name with the index of the date groupings but sorts by fromtime, so the name
    // alone does not tell the fields.
    return {QStringLiteral("idxItemdate"), QStringLiteral("fromtime")};
}

// An unlisted column gives an empty name, and the index then ends with the grouping fields. The
// date column sorts by fromtime, which also orders the entries within a day.
QString exportSortField(int column)
{
    switch (column) {
    case kltciDate: return QStringLiteral("fromtime");
    case kltciMinutesPause: return QStringLiteral("minutespause");
    case kltciMinutes: return QStringLiteral("minutesneeded");
    case kltciTimestampState: return QStringLiteral("timestampstate");
    case kltciUsername: return QStringLiteral("username");
    case kltciProjectname: return QStringLiteral("projectname");
    case kltciTodoSubject: return QStringLiteral("todosubject");
    case kltciLocation: return QStringLiteral("location");
    case kltciActivity: return QStringLiteral("Activityname");
    case kltciProjectnumber: return QStringLiteral("projectnumber");
    case kltciTicketnumber: return QStringLiteral("ticketnumber");
    case kltciWorkarea: return QStringLiteral("workarea_nr");
    case kltciWorkprocess: return QStringLiteral("workprocess_nr");
    default: return QString();
    }
}

// The index fields that the data set has (the ticket, work-area and
// work-process fields are not among them and are left out), descending ones
// with " DESC".
QStringList exportIndexFields(const TKLTimestampsExportSource &s)
{
    const QStringList known = KLTimestampsDatasetFields();
    // Case is ignored because the spellings differ: the sort field is minutesneeded, the table
    // says MinutesNeeded.
    const auto has = [&](const QString &f) { return known.contains(f, Qt::CaseInsensitive); };
    QStringList fields;
    // The user level comes before the main grouping. Grouped by user and project and sorted by
    // minutes downwards, the list is Username, clientname, mainprojectname, projectname,
    // minutesneeded DESC. Without a main grouping exportGroupIndex supplies the user field itself.
    if (s.groupByUser && s.groupBy != klgbtsNone)
        fields << QStringLiteral("Username");
    for (const QString &f : exportGroupIndex(s).fields.split(u';'))
        if (has(f) && !fields.contains(f, Qt::CaseInsensitive))
            fields << f;
    const QString sort = exportSortField(s.sortColumn);
    // Only the sort column can be descending; the grouping fields go in ascending whatever the
    // list shows.
    if (!sort.isEmpty() && has(sort))
        fields << (s.sortDescending ? sort + QStringLiteral(" DESC") : sort);
    return fields;
}

// Reads the nodes without a null or range test, so the caller passes only indexes that
// exportIsEntryRow accepted for the same source.
QVariantList exportRowValues(const TKLTimestampsExportSource &s, int index)
{
    const TKLTimestampNodes &nodes = *s.nodes;
    const TTimestampRec &r = nodes[index];
    QString user_nr = r.user_nr;
    QString username = r.username;
    const int parent = nodes.parentOf(index);
    // In a list grouped by user the parent node says whose entry this is. Its key is taken as it
    // stands, its name only if it has one, so a nameless parent leaves the name of the entry.
    if (s.groupByUser && parent >= 0) {
        user_nr = nodes[parent].user_nr;
        if (!nodes[parent].username.isEmpty())
            username = nodes[parent].username;
    } else if (username.isEmpty() && !s.filterUser_Nr.isEmpty()) {
        // The filter may hold several users separated by semicolons; the first one lends its name.
        // Only the name is filled in, user_nr stays that of the entry.
        username = KLGetUsername(s.filterUser_Nr.split(u';').first());
    }
    // If both names are equal the main project's name and number are exported empty, so that the
    // project does not appear twice in a row.
    const bool mainDiffers = r.mainprojectname != r.projectname;

    // a booking archive's frozen values
    const bool archive = r.GetPriceFrom == gpmBookingArchive && IsGUIDSet(r.bookingarchive_nr);
    // Three cases: outside an archive the price of the row, in an archive with a round mode still
    // the price of the row, and in an archive without rounding the archived total. The internal
    // price has no such exception and is the archived total for each archived entry.
    const TKLCurrency priceExtern = !archive ? r.PriceExtern
                                    : r.roundmode != rtsmNone ? r.PriceExtern
                                                              : r.ba_totalprice_extern;
    const TKLCurrency priceIntern = archive ? r.ba_totalprice_intern : r.PriceIntern;
    const TKLCurrency perUnitExtern = archive ? r.ba_priceperunit_extern : r.PricePerBillingUnitExtern;
    const TKLCurrency perUnitIntern = archive ? r.ba_priceperunit_intern : r.PricePerBillingUnitIntern;
    const int unit = archive ? r.ba_billingunit_extern : r.BillingUnit;
    const int unitIntern = archive ? r.ba_billingunit_intern : r.BillingUnitIntern;
    // The symbol exported as currencyname is looked up from this lcid too, so amount and currency
    // come from the same source.
    const int lcid = archive ? r.ba_currency_lcid_extern : r.currency_lcid;

    // Must match kTimestampsExportFields in number and order. The names of invoice item, project
    // item and booking archive are left empty and PricePerBillingUnit is a null number, but each
    // still holds its place. The archive key is exported only if the archived prices are used.
    return {r.times_nr, exportDateValue(r.itemdate), exportDateValue(r.FromTime), exportDateValue(r.TillTime), lcid,
            GetCurrencySymbol(lcid), r.client_nr, r.parent_project_nr, r.project_nr, r.todo_nr, user_nr,
            r.invoiceitem_nr, QString(), r.projectitem_nr, QString(), r.invoicenumber, exportDateValue(r.invoicedate),
            username, r.nodecomment, r.location, int(r.manualentry), int(r.timestampstate), r.clientname,
            mainDiffers ? r.mainprojectname : QString(), r.projectname, r.projectnumber, r.projecttypename,
            r.projecttype_nr, mainDiffers ? r.mainprojectnumber : QString(), r.clientid, r.todosubject,
            r.todonumber, int(r.client_color), int(r.project_color), int(r.roundmode), int(r.Accountmode),
            int(r.GetPriceFrom), exportMoney(r.Flatrateprice), unit, unitIntern, QVariant(QMetaType(QMetaType::Double)),
            exportMoney(perUnitExtern), exportMoney(perUnitIntern), exportMoney(priceExtern), exportMoney(priceIntern), r.MinutesNeeded,
            r.MinutesPause, r.Pricegroupname, r.Pricetablename, r.Pricegroup_nr, r.Pricetable_id_nr,
            archive ? r.bookingarchive_nr : QString(), QString(), r.Activity_nr, r.Activityname,
            r.Activityshortcut, int(r.Activitycolor), exportDateValue(r.LastChange)};
}

} // namespace

// Writes a heading, one line for each entry and a closing sum. Indexes that are not live time
// entries are skipped without notice, so count can be smaller than rows.size(), and with no entry
// at all the text is the heading and a zero sum.
QString KLTimestampsClipboardText(const TKLTimestampNodes &nodes, const std::vector<int> &rows,
                                  const TKLTimestampsColumnShown &shown, int *count)
{
    // An empty shown function means that no column is hidden.
    const auto visible = [&](int column) { return !shown || shown(column); };
    const TSysConfiguration *sys = KLSysConfiguration();
    // Internal prices are formatted in the installation's currency, external ones in that of the
    // entry. Without a system configuration the lcid is 0.
    const int systemLcid = sys ? sys->currency_lcid : 0;
    QString text = QStringLiteral("Zeiten");
    int minutes = 0;
    int written = 0;
    for (int index : rows) {
        if (!exportIsEntryRow(nodes, index))
            continue;
        const TTimestampRec &r = nodes[index];
        QString line = DateToStr(r.itemdate) + QStringLiteral(", ") + TimeToStr(r.FromTime) + u'-'
                       + TimeToStr(r.TillTime);
        const auto add = [&line](const QString &part) { line += QStringLiteral(", ") + part; };
        if (visible(kltciMinutes))
            add(KLMinutesToTimeString(r.MinutesNeeded) + u'h');
        if (visible(kltciMinutesPause))
            add(KLMinutesToTimeString(r.MinutesPause) + u'h');
        if (visible(kltciPriceIntern))
            add(FormatCurrencyLCID(systemLcid, 2, true, r.PriceIntern.value));
        if (visible(kltciPriceExtern))
            add(FormatCurrencyLCID(r.currency_lcid, 2, true, r.PriceExtern.value));
        if (visible(kltciUsername))
            add(r.username);
        if (visible(kltciProjectname))
            add(r.fullprojectname);
        if (visible(kltciTodoSubject))
            add(r.fulltodosubject);
        // The comment follows no column setting: it is added whenever there is one. A shown
        // column, in contrast, gets its separator even if its text is empty.
        if (!r.nodecomment.isEmpty())
            add(r.nodecomment);
        text += u'\n' + line;
        // Summed as whole minutes and formatted once at the end, so two entries of 50 and 25
        // minutes go in as 75. The sum runs even if the minutes column is hidden.
        minutes += r.MinutesNeeded;
        ++written;
    }
    text += u'\n' + QStringLiteral("Summe:") + QStringLiteral(" %1h").arg(KLMinutesToTimeString(minutes));
    if (count)
        *count = written;
    return text;
}

// Built from the same table as the data set, so a name found here is sure to be a field of the
// rows.
QStringList KLTimestampsDatasetFields()
{
    QStringList names;
    for (const TTimestampsExportField &f : kTimestampsExportFields)
        names << QString::fromUtf16(f.name);
    return names;
}

// The name follows the grouping alone; the user level and the sort column show only in the index
// fields.
QString KLTimestampsDatasetIndexName(const TKLTimestampsExportSource &source) { return exportGroupIndex(source).name; }

QString KLTimestampsDatasetIndexFields(const TKLTimestampsExportSource &source)
{
    return exportIndexFields(source).join(u';');
}

// The fields are added before the null test, so without nodes the caller still gets a usable set
// with its fields and no rows. The rows hold values and do not refer back to the nodes.
std::unique_ptr<TKLExportRows> KLCreateTimestampsDataset(const TKLTimestampsExportSource &source)
{
    auto set = std::make_unique<TKLExportRows>();
    for (const TTimestampsExportField &f : kTimestampsExportFields)
        set->AddField(QString::fromUtf16(f.name), int(f.type));
    if (!source.nodes)
        return set;
    const TKLTimestampNodes &nodes = *source.nodes;
    std::vector<int> picked;
    for (int index : source.selected)
        if (exportIsEntryRow(nodes, index))
            picked.push_back(index);
    // Fewer than two selected nodes means the whole list in tree order. The test counts nodes, not
    // entries: of three selected nodes with one entry among them that one is exported, while two
    // selected group nodes give an empty set.
    if (source.selected.size() < 2) {
        picked.clear();
        for (int index : nodes.treeOrder())
            if (exportIsEntryRow(nodes, index))
                picked.push_back(index);
    }
    for (int index : picked)
        set->AddRow(exportRowValues(source, index));
    // the order of the grouping and the sort column
    set->SetActiveIndex(exportIndexFields(source));
    return set;
}

// Without a system configuration the client and task columns are off. The price right does not
// depend on the configuration, whereas tasks and price lists need both the active module and the
// right.
TKLTimestampsExportRights KLCurrentTimestampsExportRights()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLTimestampsExportRights r;
    r.singleUser = KLIsSingleUser();
    r.clientsModule = sys && sys->ModuleActiveClients;
    r.tasksVisible = sys && sys->ModuleActiveTodo && KLHasRight(kRightViewTasksOfExport);
    r.pricesVisible = KLHasRight(kRightPricesOfExport);
    r.pricetablesVisible = IsPricetablesActive() && KLHasRight(QString::fromUtf16(KLRightViewPricetables));
    return r;
}

// A column the user has no right to is not added at all, whereas one added with visible false is
// still part of the options. Columns follow each other in the order of these calls.
void KLTimestampsExcelOptions(TKLExportOptions &options, const QString &treeGuid,
                              const TKLTimestampsExportRights &rights)
{
    options.exporttitle = QStringLiteral("Zeiten");
    options.exportobject = kleoTimes;
    options.exporttype = kletExcel;
    options.SettingsGUID = treeGuid;
    options.exportfilename = QStringLiteral("Zeiten");
    // Puts width, sum and visible into the order that AddColumn expects. The two flags are both
    // bool, so swapping them would go unnoticed by the compiler.
    const auto col = [&options](const char *field, const QString &caption, TKLEXFieldtype type, int width,
                                bool sum, bool visible) -> TKLExportField & {
        // Returns the new column by reference so that a caller can set CurrencyField or
        // ShowsCurrency. Each use ends within its own statement and does not rely on the reference
        // outliving the next AddColumn.
        return options.AddColumn(QString::fromLatin1(field), caption, visible, sum, width, type);
    };
    // the external amounts are in the entry's currency, the internal ones in the installation's
    const QString rowCurrency = QStringLiteral("currency_lcid");
    col("ITEMDATE", QStringLiteral("Datum"), klftDate, 20, false, true);
    col("FROMTIME", QStringLiteral("Von"), klftTime, 5, false, true);
    col("TILLTIME", QStringLiteral("Bis"), klftTime, 5, false, true);
    col("MINUTESNEEDED", QStringLiteral("Stunden"), klftHoursDecimal, 7, true, true);
    col("MINUTESPAUSE", QStringLiteral("Pause"), klftHoursDecimal, 6, true, true);
    col("MANUALENTRY", QStringLiteral("Nachtrag"), klftBoolean, 7, false, true);
    col("TIMESTAMPSTATE", QStringLiteral("Status"), klftString, 10, false, true);
    col("COMMENT", QStringLiteral("Kommentar"), klftString, 20, false, true);
    col("LOCATION", QStringLiteral("Ort"), klftString, 20, false, false);
    if (!rights.singleUser) {
        col("USERNAME", QStringLiteral("Bearbeiter"), klftString, 20, false, true);
        col("PERSNR", QStringLiteral("Personalnummer"), klftInteger, 10, false, true);
        col("USER_NR", QStringLiteral("USER_NR"), klftString, 38, false, false);
    }
    if (rights.clientsModule) {
        col("CLIENTNAME", QStringLiteral("Kunde"), klftString, 20, false, true);
        col("CLIENTNUMBER", QStringLiteral("Kundennummer"), klftString, 10, false, false);
    }
    col("MAINPROJECTNAME", QStringLiteral("Hauptprojekt"), klftString, 20, false, true);
    col("MAINPROJECTNUMBER", QStringLiteral("Hauptprojektnummer"), klftString, 20, false, false);
    col("PROJECTNAME", QStringLiteral("Projekt"), klftString, 20, false, true);
    col("PROJECTNUMBER", QStringLiteral("Projektnummer"), klftString, 5, false, false);
    if (rights.tasksVisible) {
        col("TODOSUBJECT", QStringLiteral("Aufgabe"), klftString, 20, false, true);
        col("TODONUMBER", QStringLiteral("Aufgabenummer"), klftInteger, 5, false, true);
    }
    col("ACCOUNTMODE", QStringLiteral("Abr.modus"), klftString, 10, false, false);
    // The rate is tied to the currency of each row through CurrencyField, as entries of one export
    // can differ in currency.
    if (rights.pricesVisible)
        col("PRICEPERBILLINGUNITEXTERN", QStringLiteral("Abrechnungssatz"), klftCurrency, 5, false, false).CurrencyField =
            rowCurrency;
    col("BILLINGUNIT", QStringLiteral("Einheit"), klftInteger, 5, false, false);
    if (rights.pricesVisible) {
        col("PRICEEXTERN", QStringLiteral("Preis"), klftCurrency, 6, true, true).CurrencyField = rowCurrency;
        // Has no CurrencyField, because internal amounts are in the installation's currency in
        // each row.
        col("PRICEINTERN", QStringLiteral("Intern"), klftCurrency, 6, true, true);
    }
    col("CURRENCYNAME", QStringLiteral("Währung"), klftString, 10, false, true).ShowsCurrency = true;
    col("ACTIVITYNAME", QStringLiteral("Tät."), klftString, 10, false, false);
    col("PROJECTTYPENAME", QStringLiteral("Projekttyp"), klftString, 40, false, false);
    if (rights.pricetablesVisible) {
        col("PRICETABLENAME", QStringLiteral("Preisliste"), klftString, 40, false, false);
        col("PRICEGROUPNAME", QStringLiteral("Preisgruppe"), klftString, 40, false, false);
    }
}

// The rows have to come from KLCreateTimestampsDataset or at least hold times_nr for the XML mode.
// treeGuid, rights and optionsOpener matter only for Excel, ExportGUIDS only for CSV, and Silent
// has no effect on Excel.
bool KLTimestampsExportToFile(void *owner, TKLExportmode mode, TKLExportRows &rows, QString &fileName,
                              bool ExportGUIDS, bool Silent, const QString &treeGuid,
                              const TKLTimestampsExportRights &rights,
                              const TKLTimestampsExportOptionsOpener &optionsOpener)
{
    // An empty set ends here, so no mode writes a file that has only a header.
    if (rows.RecordCount() == 0)
        return false;
    switch (mode) {
    case exCSV:
        return ExportRowsToCSV(owner, rows, QStringLiteral("times"), fileName, QStringLiteral(";"), true,
                               ExportGUIDS, Silent);
    case exXML: {
        // the stored rows of the exported entries (keys that passed the key test only)
        QStringList keys;
        // Looked up once before the loop, as the position of the field is the same for each row.
        // The loop moves the cursor of rows and leaves it at the end.
        const int column = rows.FieldIndex(QStringLiteral("times_nr"));
        for (rows.First(); !rows.Eof(); rows.Next())
            if (KLIsGuidKeyText(rows.AsString(column)))
                keys << u'\'' + rows.AsString(column) + u'\'';
        // An empty list would give "in ()", which is not valid SQL.
        if (keys.isEmpty())
            return false;
        // XML takes the stored records, not the prepared rows, so the archived prices and parent
        // user names chosen in exportRowValues do not appear in it. The keys stand in the text as
        // quoted literals, which is why they had to pass the key test. Without an "order by" the
        // sorting of rows does not carry over.
        const QString sql = QStringLiteral("select * from times where times_nr in (%1)").arg(keys.join(u','));
        return KLXMLExportTableToFile(owner, QStringLiteral("times"), sql, fileName, false, {}, QString(), !Silent,
                                      false, false);
    }
    case exExcel: {
        TKLExportOptions options;
        KLTimestampsExcelOptions(options, treeGuid, rights);
        // Without an opener the export runs with the prepared options. If the opener returns false
        // the export stops before the Excel writer is called.
        if (optionsOpener && !optionsOpener(options))
            return false;
        return ExportRowsWithOptions(owner, QStringLiteral("Zeiten"), options, fileName, false, rows);
    }
    // The clipboard has no file: its text comes from KLTimestampsClipboardText, and the mode ends
    // in false here.
    case exClipboard: break;
    }
    return false;
}

} // namespace kl
