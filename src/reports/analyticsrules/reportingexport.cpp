/*
 * Copies the report rows of a reporting tree into a flat data set, gives it an order and sends it
 * to Excel with a column list that depends on rights and modules. The time-entry tree and the
 * project analysis each have their own field table, row builder, order and columns, and share
 * emptySet, withDirection and exportRows. A caller first creates the data set from the tree, then
 * hands its ownership to the matching ExportToFile function. Rows are filled by position, so a
 * field table and its row builder must change together.
 */
#include "reportingexport.h"

#include "currencies.h"
#include "kl_funcsexport.h"
#include "kl_notifier.h"
#include "reportingcells.h"
#include "treerecords_projects.h"
#include "usernames.h"
#include "virtualnode.h"

#include <QDateTime>
#include <QMetaType>

namespace kl {

namespace {

constexpr int kStr = QMetaType::QString;
constexpr int kInt = QMetaType::Int;
constexpr int kDate = QMetaType::QDateTime;
// Amounts are stored as plain doubles, which is what money() returns.
constexpr int kMoney = QMetaType::Double;

// One column of a data set: its name and its QMetaType id. The place in the table is the column's
// position in every row.
struct Field {
    const char *name;
    int type;
};

// The field list in its order; the user-defined texts follow.
const Field kFields[] = {
    {"reportitem_nr", kStr}, {"reportitemname", kStr}, {"itemdate", kDate}, {"fromtime", kDate},
    {"tilltime", kDate}, {"currency_lcid", kInt}, {"currencyname", kStr}, {"client_nr", kStr},
    {"parent_project_nr", kStr}, {"project_nr", kStr}, {"todo_nr", kStr}, {"user_nr", kStr}, {"username", kStr},
    {"clientname", kStr}, {"mainprojectname", kStr}, {"projectname", kStr}, {"projecttypename", kStr},
    {"projecttype_nr", kStr}, {"projectnumber", kStr}, {"mainprojectnumber", kStr}, {"clientid", kInt},
    {"todosubject", kStr}, {"todonumber", kStr}, {"Timeaccount", kInt}, {"accountmode", kInt},
    {"GetPriceFrom", kInt}, {"BillingUnit", kInt}, {"BillingUnitMin", kInt}, {"BillingUnitMax", kInt},
    {"PricePerBillingUnit", kMoney}, {"PricePerBillingUnitMin", kMoney}, {"PricePerBillingUnitMax", kMoney},
    {"FlatratePrice", kMoney}, {"FlatratePriceMP", kMoney}, {"TotalPriceExtern", kMoney},
    {"TotalPriceIntern", kMoney}, {"TotalMinutesNeeded", kInt}, {"Percentage", QMetaType::Double},
    {"incharge_nr", kStr}, {"inchargename", kStr}, {"activityname", kStr}, {"Pricegroupname", kStr},
    {"client_color", kInt}, {"project_color", kInt}, {"created_workgroup_nr", kStr},
    {"created_workgroupname", kStr},
};

// A date of 0 means none and becomes a null QVariant that still has the type QDateTime, so the
// column keeps one type throughout.
QVariant dateValue(TDateTime value)
{
    return value == 0 ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(value.toQDateTime());
}
// Unwraps the amount to a double for the kMoney columns. The currency is not part of it and
// travels in the row's currency_lcid.
QVariant money(TKLCurrency value) { return CurrencyToDouble(value.value); }

// The fields of an order, each sorted the other way round when descending.
QStringList withDirection(QStringList fields, bool descending)
{
    // The suffix goes on every field, not just the last: clientname and projectname become
    // "clientname DESC" and "projectname DESC", so the outer levels turn round as well.
    if (descending)
        for (QString &f : fields)
            f += QStringLiteral(" DESC");
    return fields;
}

// A data set with the names, typed by the table as far as it goes (the user
// fields after it are texts).
template <size_t N>
std::unique_ptr<TKLExportRows> emptySet(const QStringList &names, const Field (&types)[N])
{
    auto set = std::make_unique<TKLExportRows>();
    // Names past the end of the table have no entry to read. With the 46 entries of kFields,
    // indexes 46 to 56 (ten user-defined texts and the location) become text columns.
    for (int i = 0; i < names.size(); ++i)
        set->AddField(names[i], size_t(i) < N ? types[i].type : kStr);
    return set;
}

QString itemName(const TReportItemRec &r)
{
    return r.reportitemname_additional.isEmpty() ? r.reportitemname
                                                 : r.reportitemname + u' ' + r.reportitemname_additional;
}

// Builds one row in exactly the order of KLReportingDatasetFields: the 46 fields of kFields, the
// user-defined texts, then the location. The user and the percentage come in as arguments because
// the caller may replace the record's user by that of the group or the filter. A field added to
// kFields needs its value at the same place here, otherwise all later values move under the wrong
// name.
QVariantList values(const TReportItemRec &r, const QString &user_nr, const QString &username, float percentage)
{
    QVariantList v{r.reportItem_nr, itemName(r), dateValue(r.itemdate), dateValue(r.fromtime),
                   dateValue(r.tilltime), r.currency_lcid, GetCurrencySymbol(r.currency_lcid), r.client_nr,
                   r.parent_project_nr, r.project_nr, r.todo_nr, user_nr, username, r.clientname,
                   r.mainprojectname, r.projectname, r.projecttypename, r.projecttype_nr, r.projectnumber,
                   r.mainprojectnumber, r.clientid, r.todosubject, QString::number(r.todonumber),
                   r.Timeaccount ? 1 : 0, int(r.accountmode), int(r.GetPriceFrom), r.BillingUnit,
                   r.BillingUnitMin, r.BillingUnitMax, money(r.PricePerBillingUnit),
                   money(r.PricePerBillingUnitMin), money(r.PricePerBillingUnitMax), money(r.FlatratePrice),
                   money(r.FlatratePriceMP), money(r.TotalPriceExtern), money(r.TotalPriceIntern),
                   r.TotalMinutesNeeded, double(percentage), r.incharge_nr, r.inchargename, r.activityname,
                   r.Pricegroupname, int(r.client_color), int(r.project_color), r.created_workgroup_nr,
                   r.created_workgroupname};
    // The names reserve ten columns for these texts. The location lands in its own column only if
    // the record holds exactly ten.
    for (const QString &text : r.userdefined)
        v << text;
    v << r.location;
    return v;
}

} // namespace

QStringList KLReportingDatasetFields()
{
    QStringList names;
    for (const Field &f : kFields)
        names << QString::fromLatin1(f.name);
    // Numbered from 1 to match the names KLReportingDatasetOrder builds for a user-defined
    // grouping.
    for (int n = 1; n <= 10; ++n)
        names << QStringLiteral("userdefined%1").arg(n);
    // the location of the row, for the order and groups of a tree grouped by location
    names << QStringLiteral("location");
    return names;
}

QStringList KLReportingDatasetOrder(TqvKLTreeReportingGroupBy groupBy, TqvKLTreeReportingSumUpMode sumUpMode,
                                    int sortColumn, bool descending)
{
    // The grouping decides first. Only when it leaves this list empty does the sorted column
    // count.
    QStringList fields;
    switch (groupBy) {
    case klgbrpClient: fields = {QStringLiteral("clientname")}; break;
    // A lower level is ordered by its parents first, so projects of the same name under different
    // clients stay apart.
    case klgbrpMainProject: fields = {QStringLiteral("clientname"), QStringLiteral("mainprojectname")}; break;
    case klgbrpProject:
        fields = {QStringLiteral("clientname"), QStringLiteral("mainprojectname"), QStringLiteral("projectname")};
        break;
    case klgbrpTodo:
        fields = {QStringLiteral("clientname"), QStringLiteral("mainprojectname"), QStringLiteral("projectname"),
                  QStringLiteral("todosubject")};
        break;
    case klgbrpUser: fields = {QStringLiteral("username")}; break;
    // The date itself is used for all three periods, which keeps their groups in chronological
    // order whatever their captions read.
    case klgbrpMonth: case klgbrpYear: case klgbrpWeek: fields = {QStringLiteral("itemdate")}; break;
    case klgbrpCurrency: fields = {QStringLiteral("currencyname")}; break;
    // keys: always ascending
    case klgbrpWorkgroup: return {QStringLiteral("created_workgroup_nr")};
    case klgbrpActivity: fields = {QStringLiteral("activityname")}; break;
    case klgbrpPricegroup: fields = {QStringLiteral("Pricegroupname")}; break;
    case klgbrpIncharge: fields = {QStringLiteral("inchargename")}; break;
    case klgbrpLocation: fields = {QStringLiteral("location")}; break;
    // These leave the list empty on purpose, so that the sort column below decides.
    case klgbrpNone: case klgbrpWorkarea: case klgbrpWorkprocess: break;
    default:
        // Turns the distance from the first user-defined grouping into a field number:
        // klgbrpUserdef1 gives 0 + 1, "userdefined1", and the value two above it "userdefined3".
        // This needs consecutive enum values. Any grouping without a case of its own also ends up
        // here, so a new one must be added above.
        fields = {QStringLiteral("userdefined%1").arg(int(groupBy) - int(klgbrpUserdef1) + 1)};
        break;
    }
    if (fields.isEmpty()) {
        switch (sortColumn) {
        case 1: fields = {QStringLiteral("TotalMinutesNeeded")}; break;
        case 2: fields = {QStringLiteral("TotalPriceIntern")}; break;
        case 3: fields = {QStringLiteral("TotalPriceExtern")}; break;
        case 4: fields = {QStringLiteral("Percentage")}; break;
        case 5: fields = {QStringLiteral("currencyname")}; break;
        default: {
            // Reached for column 0, for -1 (no sorting) and for numbers without a case. Rows
            // summed up by a period are put in date order, others in name order. The test is a
            // range, so it relies on the period modes lying between klsurpDailySum and klsurpYear
            // in the enum.
            const bool byDate = int(sumUpMode) >= int(klsurpDailySum) && int(sumUpMode) <= int(klsurpYear);
            fields = {byDate ? QStringLiteral("itemdate") : QStringLiteral("reportitemname")};
        }
        }
    }
    return withDirection(fields, descending);
}

// Walks the tree once and copies each report row, settling its user and percentage on the way.
// Without a root the result is an empty set that still has its fields and order, never null.
std::unique_ptr<TKLExportRows> KLCreateReportingDataset(const TKLReportingDatasetSource &s)
{
    std::unique_ptr<TKLExportRows> set = emptySet(KLReportingDatasetFields(), kFields);
    // When grouped by user but not summed up by user, the user is taken from the group node above
    // the row, not from the row itself.
    const bool fromUserGroup = s.groupBy == klgbrpUser && s.sumUpMode != klsurpUser;
    const QString firstUser = s.filterUser_Nr.section(u';', 0, 0).trimmed();
    QString firstUserName;
    bool firstUserLooked = false;
    // Passing the root as its own predecessor starts the walk at the node after it.
    for (TVirtualNode *n = s.root ? KLNextVirtualNode(s.root, s.root) : nullptr; n; n = KLNextVirtualNode(s.root, n)) {
        auto *rec = std::any_cast<TReportItemRec>(&n->data);
        if (!rec || rec->Nodetype != ntrpReportItem)
            continue;
        QString user_nr = rec->user_nr;
        QString username = rec->username;
        // A row directly below the root has no group, so it keeps its own user.
        if (fromUserGroup && n->parent && n->parent != s.root)
            if (const auto *group = std::any_cast<TReportItemRec>(&n->parent->data)) {
                user_nr = group->user_nr;
                username = group->username;
            }
        // A row still without a name takes that of the first filtered user. Its user_nr stays as
        // it is; only the name is filled in.
        if (username.isEmpty() && !firstUser.isEmpty()) {
            // The name is looked up at most once per data set and only if some row needs it. The
            // flag, not the text, records the lookup, so an empty answer is not asked for again.
            if (!firstUserLooked) {
                firstUserName = s.usernameOf ? s.usernameOf(firstUser) : KLGetUsername(firstUser);
                firstUserLooked = true;
            }
            username = firstUserName;
        }
        // Must come before values(), which receives the fresh percentage from the record. This
        // write is also why the walk uses non-const nodes.
        rec->percentage = KLReportingPercentage(rec->TotalMinutesNeeded, s.treeTotalMinutes);
        set->AddRow(values(*rec, user_nr, username, rec->percentage));
    }
    set->SetActiveIndex(KLReportingDatasetOrder(s.groupBy, s.sumUpMode, s.sortColumn, s.descending));
    return set;
}

void KLReportingExcelOptions(TKLExportOptions &o, const QString &treeGuid, const TKLReportingExportEnv &env)
{
    // The rows reach the export as a data set, so no query is left in the options.
    o.sqlselect.clear();
    o.SettingsGUID = treeGuid;
    o.exporttitle = QStringLiteral("Reportsummen");
    o.exportfilename = QStringLiteral("Reportsummen");
    o.exportobject = kleoReporttotals;
    o.exporttype = kletExcel;
    // The two flags are visible and sum, in that order. A column added as not visible is still
    // part of the options, whereas one skipped by a condition never gets into them.
    const auto add = [&o](const char *field, const QString &header, bool visible, bool sum, int width,
                          TKLEXFieldtype type) {
        o.AddColumn(QString::fromLatin1(field), header, visible, sum, width, type, false);
    };
    add("reportitemname", QStringLiteral("Bezeichnung"), true, false, 50, klftString);
    // Names are left out for a single user as well as when they must stay hidden.
    if (!env.singleUser && !env.anonymousNames)
        add("USERNAME", QStringLiteral("Mitarbeiter"), true, false, 15, klftString);
    if (env.clientsModule)
        add("CLIENTNAME", QStringLiteral("Kunde"), true, false, 20, klftString);
    add("MAINPROJECTNAME", QStringLiteral("Hauptprojekt"), true, false, 20, klftString);
    add("PROJECTNAME", QStringLiteral("Projekt"), true, false, 20, klftString);
    if (env.clientsModule)
        add("CLIENTNUMBER", QStringLiteral("Kundennummer"), false, false, 10, klftString);
    add("MAINPROJECTNUMBER", QStringLiteral("Hauptprojektnummer"), false, false, 20, klftString);
    add("PROJECTNUMBER", QStringLiteral("Projektnummer"), false, false, 20, klftString);
    // Needs both the module and the right to see tasks.
    if (env.todoModule && env.todosVisible)
        add("TODOSUBJECT", QStringLiteral("Aufgabe"), false, false, 20, klftString);
    add("ITEMDATE", QStringLiteral("Datum"), false, false, 10, klftDate);
    add("fromtime", QStringLiteral("Anfangszeit"), false, false, 10, klftTime);
    add("tilltime", QStringLiteral("Endzeit"), false, false, 10, klftTime);
    add("projecttypename", QStringLiteral("Projekttyp"), true, false, 20, klftString);
    add("accountmode", QStringLiteral("Abr.modus"), false, false, 5, klftString);
    add("BillingUnit", QStringLiteral("Einheit"), true, false, 6, klftInteger);
    add("BillingUnitMin", QStringLiteral("Einheit Min"), false, false, 6, klftInteger);
    add("BillingUnitMax", QStringLiteral("Einheit Max"), false, false, 6, klftInteger);
    // Flat rates, unit prices and totals depend on this one right, so a new price column belongs
    // inside this block.
    if (env.pricesVisible) {
        add("FlatratePrice", QStringLiteral("Pauschale"), false, false, 8, klftCurrency);
        add("FlatratePriceMP", QStringLiteral("Pauschale HP"), false, false, 8, klftCurrency);
        add("PricePerBillingUnit", QStringLiteral("Preis/EH"), true, false, 8, klftCurrency);
        add("PricePerBillingUnitMin", QStringLiteral("Preis/EH Min"), false, false, 8, klftCurrency);
        add("PricePerBillingUnitMax", QStringLiteral("Preis/EH Max"), false, false, 8, klftCurrency);
        add("TotalPriceIntern", QStringLiteral("Intern"), true, true, 10, klftCurrency);
        add("TotalPriceExtern", QStringLiteral("Preis"), true, true, 10, klftCurrency);
    }
    add("TotalMinutesNeeded", QStringLiteral("Zeit benötigt"), true, true, 10, klftHoursDecimal);
    add("Percentage", QStringLiteral("Prozent"), true, true, 7, klftFloat);
    add("currencyname", QStringLiteral("Währung"), true, false, 10, klftString);
}

namespace {

// Rows, mode, dialog and the export itself; the options filled by the tree's columns.
bool exportRows(void *owner, TKLExportmode mode, TKLExportRows *rows, QString &fileName,
                const std::function<void(TKLExportOptions &)> &fill, const TKLReportingExportOptionsOpener &opener)
{
    // Checked before the dialog opens, so nobody sets options for an export that cannot take
    // place. The caller gets false without a message.
    if (!rows || rows->RecordCount() == 0 || mode != exExcel)
        return false;
    TKLExportOptions options;
    // The columns have to be in place before the dialog gets the options.
    fill(options);
    // The opener receives the options by reference, so what it changes goes into the export.
    // Without an opener the export runs straight away with the defaults.
    if (opener && !opener(options))
        return false;
    try {
        // The rows are only borrowed here; the calling function's unique_ptr frees them after the
        // return.
        return ExportRowsWithOptions(owner, options.exporttitle, options, fileName, false, *rows);
    } catch (const Exception &e) {
        // An Exception ends here as a message box, and the caller sees the same false as after a
        // cancel.
        ShowErrorBox(e.message());
        return false;
    }
}

const Field kAnalyticsFields[] = {
    {"reportitem_nr", kStr}, {"reportitemname", kStr}, {"currency_lcid", kInt},
    {"currency_lcid_projectitems", kInt}, {"client_nr", kStr}, {"parent_project_nr", kStr}, {"project_nr", kStr},
    {"clientname", kStr}, {"mainprojectname", kStr}, {"projectname", kStr}, {"projecttypename", kStr},
    {"projecttype_nr", kStr}, {"projectnumber", kStr}, {"mainprojectnumber", kStr}, {"clientid", kInt},
    {"TotalMinutesNeededPercentage", QMetaType::Double}, {"TotalPriceFlatrate", kMoney},
    {"TotalPriceExtern", kMoney}, {"TotalPriceIntern", kMoney}, {"TotalPriceEstimated", kMoney},
    {"TotalPriceEstimatedTask", kMoney}, {"TotalPriceProjectItems", kMoney}, {"TotalPriceProfit", kMoney},
    {"TotalMinutesNeeded", kInt}, {"TotalMinutesEstimated", kInt}, {"TotalMinutesEstimatedTask", kInt},
    {"TotalProfitPercentage", kInt}, {"activityname", kStr}, {"Pricegroupname", kStr}, {"IsSameCurrency", kInt},
    {"IsSameCurrency_projectitems", kInt}, {"client_color", kInt}, {"project_color", kInt},
    {"created_workgroup_nr", kStr}, {"created_workgroupname", kStr},
};

// The counterpart of values() for the analysis: 35 values in the order of kAnalyticsFields, then
// the user-defined texts. Some fields are named differently from their source:
// TotalMinutesNeededPercentage is filled from Progress and TotalPriceFlatrate from FlatratePrice.
// IsSameCurrency is worked out here by comparing the row's currency with the default one, while
// the flag for the project items is taken from the record.
QVariantList analyticsValues(const TReportItemAnalyticsRec &r, int defaultCurrency)
{
    const QString name = r.reportitemname_additional.isEmpty() ? r.reportitemname
                                                               : r.reportitemname + u' ' + r.reportitemname_additional;
    QVariantList v{r.reportitem_nr, name, r.currency_lcid, r.currency_lcid_projectitems, r.client_nr,
                   r.parent_project_nr, r.project_nr, r.clientname, r.mainprojectname, r.projectname,
                   r.projecttypename, r.projecttype_nr, r.projectnumber, r.mainprojectnumber, r.clientid,
                   double(r.Progress), money(r.FlatratePrice), money(r.TotalPriceExtern), money(r.TotalPriceIntern),
                   money(r.TotalPriceEstimated), money(r.TotalPriceEstimatedTask), money(r.TotalPriceProjectItems),
                   money(r.TotalPriceProfit), r.TotalMinutesNeeded, r.TotalMinutesEstimated,
                   r.TotalMinutesEstimatedTask, r.TotalPriceProfitPercentage, r.activityname, r.Pricegroupname,
                   IsSameCurrency(r.currency_lcid, defaultCurrency) ? 1 : 0, r.issamecurrency_projectitems ? 1 : 0,
                   int(r.client_color), int(r.project_color), r.created_workgroup_nr, r.created_workgroupname};
    for (const QString &text : r.userdefined)
        v << text;
    return v;
}

} // namespace

bool KLReportingExportToFile(void *owner, TKLExportmode mode, std::unique_ptr<TKLExportRows> rows,
                             QString &fileName, const QString &treeGuid, const TKLReportingExportEnv &env,
                             const TKLReportingExportOptionsOpener &optionsOpener)
{
    // The lambda may capture by reference because exportRows calls it before returning.
    return exportRows(owner, mode, rows.get(), fileName,
                      [&](TKLExportOptions &o) { KLReportingExcelOptions(o, treeGuid, env); }, optionsOpener);
}

QStringList KLReportingAnalyticsDatasetFields()
{
    QStringList names;
    for (const Field &f : kAnalyticsFields)
        names << QString::fromLatin1(f.name);
    // The prefix p_ sets these apart from the time-entry fields; KLReportingAnalyticsDatasetOrder
    // has to build the same names.
    for (int n = 1; n <= 10; ++n)
        names << QStringLiteral("p_userdefined%1").arg(n);
    return names;
}

QStringList KLReportingAnalyticsDatasetOrder(TqvKLTreeReportingAnalysisGroupBy groupBy, int sortColumn,
                                             bool descending, bool useEstimateOfTasks)
{
    QStringList fields;
    switch (groupBy) {
    case klgbrpaClient: fields = {QStringLiteral("clientname")}; break;
    // Both groupings share the full path down to the project.
    case klgbrpaProject: case klgbrpaMainProject:
        fields = {QStringLiteral("clientname"), QStringLiteral("mainprojectname"), QStringLiteral("projectname")};
        break;
    case klgbrpaActivity: fields = {QStringLiteral("activityname")}; break;
    case klgbrpaPricegroup: fields = {QStringLiteral("Pricegroupname")}; break;
    // Returns early and so skips withDirection: this key stays ascending even when descending is
    // asked for.
    case klgbrpaWorkgroup: return {QStringLiteral("created_workgroup_nr")};
    case klgbrpaNone: case klgbrpaWorkarea: case klgbrpaWorkprocess: break;
    // Same arithmetic as in KLReportingDatasetOrder: klgbrpaUserdef1 gives "p_userdefined1".
    default: fields = {QStringLiteral("p_userdefined%1").arg(int(groupBy) - int(klgbrpaUserdef1) + 1)}; break;
    }
    if (fields.isEmpty()) {
        // Indexed by the sort column: 1 gives TotalProfitPercentage, 7 TotalPriceIntern, 10
        // TotalMinutesNeededPercentage. The empty places 5 and 9 are the estimates, whose field
        // depends on useEstimateOfTasks and is chosen below. Column 0, -1 and numbers from 11 up
        // fall through to the name; the bounds are tested before the table is read.
        static const char *const bySort[] = {nullptr, "TotalProfitPercentage", "TotalPriceProfit",
                                             "TotalPriceFlatrate", "TotalPriceExtern", nullptr,
                                             "TotalPriceProjectItems", "TotalPriceIntern", "TotalMinutesNeeded",
                                             nullptr, "TotalMinutesNeededPercentage"};
        if (sortColumn == 5)
            fields = {useEstimateOfTasks ? QStringLiteral("TotalPriceEstimatedTask") : QStringLiteral("TotalPriceEstimated")};
        else if (sortColumn == 9)
            fields = {useEstimateOfTasks ? QStringLiteral("TotalMinutesEstimatedTask")
                                         : QStringLiteral("TotalMinutesEstimated")};
        else if (sortColumn > 0 && sortColumn < int(std::size(bySort)) && bySort[sortColumn])
            fields = {QString::fromLatin1(bySort[sortColumn])};
        else
            fields = {QStringLiteral("reportitemname")};
    }
    return withDirection(fields, descending);
}

std::unique_ptr<TKLExportRows> KLCreateReportingAnalyticsDataset(const TKLReportingAnalyticsDatasetSource &s)
{
    std::unique_ptr<TKLExportRows> set = emptySet(KLReportingAnalyticsDatasetFields(), kAnalyticsFields);
    // The record is only read here, as its figures are copied unchanged. Groups and nodes with
    // another kind of data are passed over.
    for (TVirtualNode *n = s.root ? KLNextVirtualNode(s.root, s.root) : nullptr; n; n = KLNextVirtualNode(s.root, n))
        if (const auto *rec = std::any_cast<TReportItemAnalyticsRec>(&n->data); rec && rec->Nodetype == ntrpaReportItem)
            set->AddRow(analyticsValues(*rec, s.defaultCurrency));
    set->SetActiveIndex(KLReportingAnalyticsDatasetOrder(s.groupBy, s.sortColumn, s.descending, s.useEstimateOfTasks));
    return set;
}

void KLReportingAnalyticsExcelOptions(TKLExportOptions &o, const QString &treeGuid,
                                      const TKLReportingAnalyticsExportEnv &env)
{
    o.sqlselect.clear();
    o.SettingsGUID = treeGuid;
    o.exporttitle = QStringLiteral("Gewinn/Verlust");
    o.exportfilename = QStringLiteral("Gewinn-Verlust");
    o.exportobject = kleoReporttotals;
    o.exporttype = kletExcel;
    const auto add = [&o](const char *field, const QString &header, bool visible, bool sum, int width,
                          TKLEXFieldtype type) {
        o.AddColumn(QString::fromLatin1(field), header, visible, sum, width, type, false);
    };
    // Picks the estimates from the tasks or from the project. The header stays the same either
    // way, so only the field behind it changes.
    const bool tasks = env.useEstimateOfTasks;
    add("reportitemname", QStringLiteral("Bezeichnung"), true, false, 50, klftString);
    if (env.clientsModule)
        add("CLIENTNAME", QStringLiteral("Kunde"), false, false, 20, klftString);
    add("MAINPROJECTNAME", QStringLiteral("Hauptprojekt"), false, false, 20, klftString);
    add("PROJECTNAME", QStringLiteral("Projekt"), false, false, 20, klftString);
    if (env.clientsModule)
        add("CLIENTNUMBER", QStringLiteral("Kundennummer"), false, false, 10, klftString);
    add("MAINPROJECTNUMBER", QStringLiteral("Hauptprojektnummer"), false, false, 20, klftString);
    add("PROJECTNUMBER", QStringLiteral("Projektnummer"), false, false, 20, klftString);
    if (env.pricesVisible) {
        // Not summed, unlike the amounts: adding up the percentages of single rows gives no
        // meaningful total.
        add("TotalProfitPercentage", QStringLiteral("Gewinn %"), true, false, 10, klftPercentage);
        add("TotalPriceProfit", QStringLiteral("G/V"), true, true, 10, klftCurrency);
        add("TotalPriceFlatrate", QStringLiteral("Pauschale"), false, false, 8, klftCurrency);
        add("TotalPriceIntern", QStringLiteral("Mitarbeiterkosten"), true, true, 10, klftCurrency);
        add("TotalPriceExtern", QStringLiteral("Preis auf Std.Basis"), true, true, 10, klftCurrency);
        add(tasks ? "TotalPriceEstimatedTask" : "TotalPriceEstimated", QStringLiteral("Preisschätzung"), true, true,
            10, klftCurrency);
        // Lies inside the price block, so it needs the right to see prices as well.
        if (env.projectItemsVisible)
            add("TotalPriceProjectItems", QStringLiteral("Leistungen G/V"), true, true, 10, klftCurrency);
    }
    add("TotalMinutesNeeded", QStringLiteral("Zeit benötigt"), true, true, 10, klftHoursDecimal);
    // The share of time used is shown only along with the estimated time.
    if (env.estimatesVisible) {
        add(tasks ? "TotalMinutesEstimatedTask" : "TotalMinutesEstimated", QStringLiteral("Zeit geschätzt"), true,
            true, 10, klftHoursDecimal);
        add("TotalMinutesNeededPercentage", QStringLiteral("Zeitverbr.%"), true, false, 10, klftPercentage);
    }
}

bool KLReportingAnalyticsExportToFile(void *owner, TKLExportmode mode, std::unique_ptr<TKLExportRows> rows,
                                      QString &fileName, const QString &treeGuid,
                                      const TKLReportingAnalyticsExportEnv &env,
                                      const TKLReportingExportOptionsOpener &optionsOpener)
{
    return exportRows(owner, mode, rows.get(), fileName,
                      [&](TKLExportOptions &o) { KLReportingAnalyticsExcelOptions(o, treeGuid, env); },
                      optionsOpener);
}

} // namespace kl
