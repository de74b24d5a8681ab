/*
 * Turns rows of the print data set into what the printed project list shows. The columns are
 * chosen first from the tree's settings; then, row by row, the cell, look, caption and sum
 * functions read the fields they need by name through TKLProjectPrintRow. The minute, progress and
 * sum functions read total fields, so the totals have to be written into the rows before any of
 * them is asked. The two functions that add groups are the ones that change the data set: both
 * write a group value into every row, and the one for price tables also reorders the rows.
 */
#include "projectlistprintcells.h"

#include "currencies.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "objectnames.h"
#include "pricetables.h"
#include "states.h"
#include "timetexts.h"
#include "usernames.h"

#include <QHash>
#include <QMetaType>

#include <algorithm>
#include <cmath>

namespace kl {

// ---- the row

namespace {
// The position is looked up again at every read, so a row object stays usable after columns are
// added. A result below 0 means the data set has no such column, which is what has() tests.
int printColumnOf(const TKLExportRows &rows, const char *field) { return rows.FindField(QString::fromLatin1(field)); }
} // namespace

bool TKLProjectPrintRow::has(const char *field) const { return printColumnOf(m_rows, field) >= 0; }
QString TKLProjectPrintRow::text(const char *field) const { return m_rows.At(m_row, printColumnOf(m_rows, field)).toString(); }
int TKLProjectPrintRow::integer(const char *field) const { return m_rows.At(m_row, printColumnOf(m_rows, field)).toInt(); }
double TKLProjectPrintRow::number(const char *field) const
{
    return m_rows.At(m_row, printColumnOf(m_rows, field)).toDouble();
}
bool TKLProjectPrintRow::flag(const char *field) const { return m_rows.At(m_row, printColumnOf(m_rows, field)).toBool(); }
TDateTime TKLProjectPrintRow::date(const char *field) const
{
    const QVariant &v = m_rows.At(m_row, printColumnOf(m_rows, field));
    // A null or invalid value becomes 0, which the cells, looks and captions here take as "no
    // date".
    if (v.isNull() || !v.isValid())
        return 0;
    // A column may hold a Qt date type or a plain number. A QDate goes through toDateTime() and so
    // becomes the start of that day.
    if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
        return TDateTime::fromQDateTime(v.toDateTime());
    // Every other type is read as a number and taken as the TDateTime value as it stands.
    return TDateTime(v.toDouble());
}

// ---- the columns

namespace {

// What the report fixes for a tree column: its width, its alignment (coded as in
// TKLProjectPrintColumn) and the name of its data text.
struct TPrintColumnDef {
    TqvKLTreeProjectsHeaderColumn column;
    double widthCm;
    int align;
    const char *name;
};

// The order of the entries has no effect, because the printed order comes from the tree. A column
// that is neither listed here nor user-defined is dropped from the print, so a new tree column
// needs an entry here and a case in KLProjectPrintCell. The user-defined columns are not listed,
// since their names are computed.
const TPrintColumnDef kPrintColumns[] = {
    {vtcProjectname, 3.0, 0, "memProjectname"},
    {vtcProjectnumber, 2.1, 1, "memProjectnumber"},
    {vtcDescription, 5.0, 0, "memDescription"},
    {vtcState, 2.5, 1, "memStatus"},
    {vtcAccountmode, 2.5, 1, "memAccountmode"},
    {vtcPriority, 2.1, 1, "memPriority"},
    {vtcInCharge, 3.0, 0, "memUsername_Incharge"},
    {vtcPricetable, 4.0, 1, "memPricetable"},
    {vtcContactname, 3.0, 0, "memContactname"},
    {vtcSecurityLevel, 2.0, 0, "memSecuritylevel"},
    {vtcEscalationstate, 2.0, 0, "memEscalationstate"},
    {vtcProjecttype, 2.5, 0, "memProjecttypename"},
    {vtcStartDate, 2.1, 0, "memStart"},
    {vtcEndDate, 2.1, 0, "memEnde"},
    {vtcDateCreated, 2.4, 0, "memDateCreated"},
    {vtcProgress_actual, 2.1, 1, "memProgressActual"},
    {vtcFlatrate, 2.1, 2, "memFlatrate"},
    {vtcProgress_target, 2.5, 1, "memProgressTarget"},
    {vtcMinutesEstimated, 2.5, 2, "memProjectMinutesEstimated"},
    {vtcMinutesNeededTotal, 2.5, 2, "memProjectMinutesNeeded"},
    {vtcMinutesNeededUser, 2.5, 2, "memProjectMinutesNeededUser"},
    {vtcPricePerBillingUnit, 2.1, 2, "memPricePerUnit"},
    {vtcBillingUnit, 2.1, 2, "memBillingUnit"},
};

// Returns null for a column the table does not list; KLProjectPrintColumns then skips that column.
const TPrintColumnDef *printDefinition(TqvKLTreeProjectsHeaderColumn column)
{
    for (const TPrintColumnDef &d : kPrintColumns)
        if (d.column == column)
            return &d;
    return nullptr;
}

bool isUserdefinedColumn(TqvKLTreeProjectsHeaderColumn column)
{
    // Relies on the ten user-defined values following one another in the enum. The column and
    // field numbers computed from vtcUserdefined1 rest on the same order.
    return column >= vtcUserdefined1 && column <= vtcUserdefined10;
}

// The column the grouping prints in its header instead.
bool printLeftOutByGrouping(TqvKLTreeProjectsHeaderColumn column, TqvKLTreeProjectsGroupBy groupBy)
{
    // Each pair ties a column to the grouping whose caption already carries its value. Progress
    // against plan has no case: its column stays and shows the exact percentage, where the caption
    // gives just the step of ten.
    switch (column) {
    case vtcState: return groupBy == klgbprStatus;
    case vtcAccountmode: return groupBy == klgbprAccountmode;
    case vtcPriority: return groupBy == klgbprPriority;
    case vtcInCharge: return groupBy == klgbprUserInCharge;
    case vtcPricetable: return groupBy == klgbprPricetable;
    case vtcSecurityLevel: return groupBy == klgbprSecuritylevel;
    case vtcEscalationstate: return groupBy == klgbprEscalationstate;
    case vtcProjecttype: return groupBy == klgbprProjecttype;
    case vtcStartDate: return groupBy == klgbprStartDate;
    case vtcEndDate: return groupBy == klgbprEndDate;
    case vtcProgress_actual: return groupBy == klgbprProgress;
    default: return false;
    }
}

QString printMinutes(int value) { return KLMinutesToTimeString(value); }

// A date of 0 or below prints as an empty text instead of the calendar's base date.
QString printShortDate(TDateTime value) { return double(value) > 0 ? DateToStr(value) : QString(); }

// Builds a name from the four name part fields of one person. The suffix selects the person, so
// the data set must hold the fields under exactly these composed names.
QString printShortName(const TKLProjectPrintRow &row, const char *suffix)
{
    auto part = [&row, suffix](const char *name) {
        // The name "lastname" with the suffix "incharge" reads the field "lastname_incharge". The
        // temporary QByteArray lives until text() has returned, so the pointer stays valid for the
        // call.
        return row.text(QByteArray(QByteArray(name) + '_' + suffix).constData());
    };
    // The seventh argument, true here and false in KLProjectPrintGroupCaption, is the sole
    // difference from the name built there.
    return KLBuildUsername(part("firstname"), part("lastname"), part("title"), part("nickname"), 0, QString(), true,
                           false);
}

QString printPercent(int value) { return QString::number(value) + u'%'; }

} // namespace

// Works in three steps: keep the visible columns, sort them by position, then give each its report
// settings or skip it. The caption starts as the tree's and is replaced for a few columns at the
// end.
QList<TKLProjectPrintColumn> KLProjectPrintColumns(const QList<TKLProjectTreeColumn> &tree,
                                                   const TKLProjectPrintCellContext &context, bool pricesVisible)
{
    QList<TKLProjectTreeColumn> shown;
    for (const TKLProjectTreeColumn &c : tree)
        if (c.visible)
            shown << c;
    // The sort is stable, so columns with the same position keep the order in which the tree list
    // gives them.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const TKLProjectTreeColumn &a, const TKLProjectTreeColumn &b) { return a.position < b.position; });
    QList<TKLProjectPrintColumn> columns;
    for (const TKLProjectTreeColumn &c : shown) {
        if (printLeftOutByGrouping(c.column, context.groupBy))
            continue;
        // Only the two price columns depend on the right to see prices; the billing unit is
        // printed either way.
        if (!pricesVisible && (c.column == vtcFlatrate || c.column == vtcPricePerBillingUnit))
            continue;
        TKLProjectPrintColumn p;
        p.column = c.column;
        p.caption = c.caption;
        if (isUserdefinedColumn(c.column)) {
            p.widthCm = 3.0;
            p.align = 2;
            // The number starts at 1: vtcUserdefined3 lies 2 above vtcUserdefined1 and gives
            // "memUserdefined3".
            p.name = QStringLiteral("memUserdefined%1").arg(int(c.column) - int(vtcUserdefined1) + 1);
        } else if (const TPrintColumnDef *d = printDefinition(c.column)) {
            p.widthCm = d->widthCm;
            p.align = d->align;
            p.name = QString::fromLatin1(d->name);
        } else {
            continue;   // the report has no such column
        }
        p.main = c.column == vtcProjectname;
        // These captions replace the tree's. The total gets the team caption and 3.0 instead of
        // 2.5 cm only with several users and project assignments in use; otherwise it keeps the
        // tree's caption.
        if (c.column == vtcDateCreated)
            p.caption = QStringLiteral("Erstellt");
        else if (c.column == vtcMinutesNeededUser)
            p.caption = QStringLiteral("Zeit benötigt");
        else if (c.column == vtcMinutesNeededTotal && !context.singleUser && context.useProjectAssignments) {
            p.caption = QStringLiteral("Zeit ben.(Team)");
            p.widthCm = 3.0;
        }
        columns << p;
    }
    return columns;
}

// ---- the values

int KLProjectPrintMinutesNeeded(const TKLProjectPrintRow &row)
{
    // The choice between main project and project fields is the same in all four minute functions.
    // It has to stay so, because the looks and the progress cell compare their results, and needed
    // and estimated minutes must come from the same level.
    return row.flag("ismainproject") ? row.integer("minutesneededtotalparentproject") : row.integer("minutesneededtotal");
}
int KLProjectPrintMinutesNeededUser(const TKLProjectPrintRow &row)
{
    return row.flag("ismainproject") ? row.integer("minutesneededusertotalparentproject")
                                     : row.integer("minutesneededusertotal");
}
int KLProjectPrintMinutesEstimated(const TKLProjectPrintRow &row)
{
    return row.flag("ismainproject") ? row.integer("minutesestimatedparentproject") : row.integer("minutesestimated");
}
int KLProjectPrintMinutesWithEstimate(const TKLProjectPrintRow &row)
{
    // These are the minutes set against the estimate in the progress cell and its look, not the
    // ones printed as needed time.
    return row.flag("ismainproject") ? row.integer("minutesneededtotalwithestimateparentproject")
                                     : row.integer("minutesneededtotalwithestimate");
}

int KLProjectPrintBillingUnit(const TKLProjectPrintRow &row, const TKLProjectPrintCellContext &context)
{
    if (row.integer("accountmode") != 2)
        return 0;
    // The source is 0 for the project's own value and 1 for the main project's. With 1 and a main
    // project whose own source is 2, the main project has no value to give, so the row drops to
    // the last line like any other source.
    const int from = row.integer("getpricefrom");
    if (from == 0)
        return row.integer("billingunit");
    if (from == 1 && row.integer("getpricefrommp") != 2)
        return row.integer("billingunitmp");
    // With several users there is no single user's rate to take, so the unit is 60 minutes.
    return context.singleUser ? context.userBillingUnit : 60;
}

// Follows the same branches as KLProjectPrintBillingUnit. Change both together, or a price from
// one source would be printed beside a unit from another.
double KLProjectPrintPricePerUnit(const TKLProjectPrintRow &row, const TKLProjectPrintCellContext &context)
{
    if (row.integer("accountmode") != 2)
        return 0;
    const int from = row.integer("getpricefrom");
    if (from == 0)
        return row.number("priceperbillingunit");
    if (from == 1 && row.integer("getpricefrommp") != 2)
        return row.number("priceperbillingunitmp");
    // A price of 0 leaves the cell empty, so in a multi-user installation rows billed by user rate
    // print no price.
    return context.singleUser ? context.userPricePerBillingUnit : 0;
}

QString KLProjectPrintProgressTarget(int withEstimate, int estimated, bool accountModeNone)
{
    // An estimate of 0 has to leave here, before the division below.
    if (estimated == 0 || accountModeNone)
        return QString();
    // The division is done in double, as whole numbers would give 0 for anything under the
    // estimate. The decimals are cut off: 100 of 150 minutes is 66.67 and prints "66%". Values
    // over the estimate pass 100, so 200 of 150 prints "133%".
    return printPercent(int(std::trunc(double(withEstimate) / double(estimated) * 100)));
}

QString KLProjectPrintCell(const TKLProjectPrintRow &row, TqvKLTreeProjectsHeaderColumn column,
                           const TKLProjectPrintCellContext &context)
{
    // The user-defined columns are handled before the switch, which has no cases for them:
    // vtcUserdefined3 reads the field "userdefined3".
    if (isUserdefinedColumn(column))
        return row.text(QByteArray("userdefined" + QByteArray::number(int(column) - int(vtcUserdefined1) + 1)).constData());
    switch (column) {
    case vtcProjectname: {
        // Ungrouped rows print the bare project name, since KLProjectPrintGroupCaption then names
        // the client. Grouped rows can mix clients and main projects, so the name is built with
        // both.
        if (!context.grouped)
            return row.text("projectname");
        const QString client = row.text("clientname");
        const QString main = row.text("mainprojectname");
        // A client or main project equal to the one in the context is passed as empty, so it is
        // not repeated in every row.
        return KLBuildProjectname(client == context.masterClientName ? QString() : client,
                                  main == context.mainProjectName ? QString() : main, row.text("projectname"),
                                  QString(), 0, QString());
    }
    case vtcProjectnumber: return row.text("projectnumber");
    case vtcDescription: return row.text("comment");
    case vtcState: return KLGetProjectstateText(quint32(row.integer("state")), true);
    case vtcAccountmode: return KLGetAccountmodetextInt(row.integer("accountmode"));
    case vtcPriority: return KLGetPrioritytext(row.integer("priority"));
    // Either person may be missing; trimmed() removes the separating space that would be left at
    // the start or end.
    case vtcInCharge: return QString(printShortName(row, "incharge") + u' ' + printShortName(row, "incharge2")).trimmed();
    case vtcPricetable: {
        QString name;
        GetPricetableNameFromKeys(row.text("client_pricetable_id_nr"), row.text("parentproject_pricetable_id_nr"),
                                  row.text("project_pricetable_id_nr"), name);
        return name;
    }
    case vtcContactname:
        return KLBuildContactnameShort(row.text("firstname_contact"), row.text("lastname_contact"),
                                       row.integer("salutation_contact"), row.text("title_contact"));
    case vtcSecurityLevel: return KLGetSecuritytext(row.integer("securitylevel"), true);
    case vtcEscalationstate: return KLGetEscalationstateText(quint8(row.integer("escalationstate")), true);
    case vtcProjecttype: return row.text("typename");
    case vtcStartDate: return printShortDate(row.date("startdate"));
    case vtcEndDate: return printShortDate(row.date("enddate"));
    case vtcDateCreated: return printShortDate(row.date("date_created"));
    // A progress of 0 prints as an empty cell, not as "0%".
    case vtcProgress_actual: return row.integer("progress") == 0 ? QString() : printPercent(row.integer("progress"));
    case vtcFlatrate: {
        const double price = row.number("flatrateprice");
        // No flat rate is stored as 0 and prints empty; the currency comes from the row, so rows
        // may differ in it.
        return price == 0 ? QString()
                          : FormatCurrencyLCID(row.integer("currency_lcid"), 2, true, CurrencyFromDouble(price));
    }
    case vtcProgress_target:
        return KLProjectPrintProgressTarget(KLProjectPrintMinutesWithEstimate(row), KLProjectPrintMinutesEstimated(row),
                                            row.integer("accountmode") == 0);
    case vtcMinutesEstimated: return printMinutes(KLProjectPrintMinutesEstimated(row));
    case vtcMinutesNeededTotal: return printMinutes(KLProjectPrintMinutesNeeded(row));
    case vtcMinutesNeededUser: return printMinutes(KLProjectPrintMinutesNeededUser(row));
    case vtcPricePerBillingUnit: {
        const double price = KLProjectPrintPricePerUnit(row, context);
        return price == 0 ? QString()
                          : FormatCurrencyLCID(row.integer("currency_lcid"), 2, true, CurrencyFromDouble(price));
    }
    // A row whose account mode is not 2 prints "0 min" here, while its price cell stays empty.
    case vtcBillingUnit: return QString::number(KLProjectPrintBillingUnit(row, context)) + QStringLiteral(" min");
    default: return QString();
    }
}

// ---- looks

qint64 KLProjectPrintStoredColor(qint64 stored)
{
    // The mask drops everything above the three colour bytes, so the result is never negative and
    // cannot be mistaken for the fill -1. The outer bytes are then swapped and the middle one
    // stays: 0x123456 becomes 0x563412.
    const quint32 v = quint32(stored) & 0xFFFFFF;
    return qint64(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

TKLProjectPrintLook KLProjectPrintCellLook(const TKLProjectPrintRow &row, TqvKLTreeProjectsHeaderColumn column,
                                           const TKLProjectPrintCellContext &context)
{
    // Starts with font 0, no fill and not bold; a case sets only what differs, and columns without
    // a case keep these values.
    TKLProjectPrintLook look;
    const int needed = KLProjectPrintMinutesNeeded(row);
    const int estimated = KLProjectPrintMinutesEstimated(row);
    const int state = row.integer("state");
    const int progress = row.integer("progress");
    switch (column) {
    case vtcProjectname:
        // A stored colour of 0 counts as no colour, so black cannot be used as a fill.
        if (context.printColors && row.integer("color") != 0)
            look.fill = KLProjectPrintStoredColor(row.integer("color"));
        // A main project is recognised by its own key being its parent key as well. It is set bold
        // only in the ungrouped list.
        look.bold = !context.grouped && row.text("project_nr") == row.text("parent_project_nr");
        break;
    case vtcMinutesNeededTotal:
    case vtcMinutesEstimated:
        // Without an estimate nothing is over plan, and reaching the estimate exactly is not over:
        // 120 of 120 minutes stays plain, 121 is filled.
        if (needed > 0 && estimated > 0 && needed > estimated)
            look.fill = KLProjectPrintOverPlan;
        // The two columns above also take the grey font for account mode 0, so a cell can be both
        // filled and grey. The user's own minutes get the grey font but no fill.
        [[fallthrough]];
    case vtcMinutesNeededUser:
        if (row.integer("accountmode") == 0)
            look.font = KLProjectPrintGrey;
        break;
    case vtcProgress_target: {
        const int withEstimate = KLProjectPrintMinutesWithEstimate(row);
        // Compares the minutes with estimate, as the percentage in this cell does, and not the
        // needed minutes used for the two columns above.
        if (withEstimate > 0 && estimated > 0 && estimated < withEstimate)
            look.fill = KLProjectPrintOverPlan;
        break;
    }
    case vtcPriority:
        // A lower number is a higher rank here: 0, 1 and 2 print red, 3 and above stay plain.
        if (row.integer("priority") < 3)
            look.font = KLProjectPrintRed;
        break;
    case vtcStartDate: {
        const TDateTime start = row.date("startdate");
        // Marks a start date that has passed while the state is still 0 or 1 and no progress is
        // entered. The comparison is strict, so a start equal to today is not marked. With today
        // left at its default of 0, no date is marked at all.
        if (double(start) > 0 && double(start) < double(context.today) && state <= 1 && progress == 0)
            look.fill = KLProjectPrintOverPlan;
        break;
    }
    case vtcEndDate: {
        const TDateTime end = row.date("enddate");
        // As for the start date, but any progress below 100 counts as not finished.
        if (double(end) > 0 && double(end) < double(context.today) && state <= 1 && progress < 100)
            look.fill = KLProjectPrintOverPlan;
        break;
    }
    case vtcProgress_actual:
        if (progress == 100)
            look.fill = KLProjectPrintDone;
        break;
    case vtcState:
        switch (state) {
        case 3: look.fill = KLProjectPrintDone; break;
        case 1: look.fill = KLProjectPrintOverPlan; break;
        case 2: look.fill = KLProjectPrintRed; break;
        case 5: look.fill = KLProjectPrintAccounted; break;
        default: break;
        }
        break;
    default: break;
    }
    return look;
}

// ---- groups

int KLProjectPrintProgressTargetGroup(const TKLProjectPrintRow &row)
{
    // Reads the project's own totals for main project rows too, unlike the progress cell, which
    // takes the main project's totals there.
    const int estimated = row.integer("minutesestimated");
    // The value -1 keeps projects without an estimate apart from those with one and no time used,
    // which fall in group 0. It also keeps the division below from meeting 0.
    if (estimated == 0)
        return -1;
    // Account mode 0 makes this factor 0, so such a project falls in group 0 whatever time it
    // used. The field timeaccount scales the time in the same way, and a 0 there has the same
    // effect.
    const double counting = row.integer("timeaccount") * (row.integer("accountmode") > 0 ? 1 : 0);
    const double used = double(row.integer("minutesneededtotalwithestimate")) * counting / estimated * 100;
    // Rounds to whole percent first and then cuts down to tens. With a factor of 1, 95 of 120
    // minutes is 79.17, rounds to 79 and gives 70; 199 of 250 is 79.6, rounds to 80 and gives 80.
    return int(std::trunc(std::round(used) / 10)) * 10;
}

void KLProjectPrintAddProgressGroups(TKLExportRows &rows)
{
    const QString name = QString::fromLatin1(KLProjectPrintProgressGroupField);
    // The column is added once; a second call finds it and overwrites its values, so the groups
    // can be computed again after the totals change.
    if (rows.FindField(name) < 0)
        rows.AddField(name, QMetaType::Int);
    const int column = rows.FindField(name);
    for (int r = 0; r < rows.RecordCount(); ++r)
        rows.SetAt(r, column, KLProjectPrintProgressTargetGroup(TKLProjectPrintRow(rows, r)));
}

void KLProjectPrintAddPricetableGroups(TKLExportRows &rows, const TKLProjectPrintPricetableLookups &lookups)
{
    // An unset lookup is replaced by one that asks the database, so the loop below can call both
    // without testing them.
    const auto effective = lookups.effective ? lookups.effective
                                             : [](const QString &client, const QString &parent, const QString &project) {
                                                   QString nr;
                                                   GetPricetableNrFromKeys(client, parent, project, nr);
                                                   return nr;
                                               };
    const auto name = lookups.name ? lookups.name : [](const QString &pricetableNr) {
        QString text;
        GetPricetableName(pricetableNr, true, text, Today());
        return text;
    };
    const QString keyField = QString::fromLatin1(KLProjectPrintPricetableGroupField);
    const QString nameField = QString::fromLatin1(KLProjectPrintPricetableNameField);
    // Both columns are added before either position is looked up, so the two positions below
    // belong to the final set of columns.
    for (const QString &field : {keyField, nameField})
        if (rows.FindField(field) < 0)
            rows.AddField(field, QMetaType::QString);
    const int cKey = rows.FindField(keyField), cName = rows.FindField(nameField);
    // the list reads the three tables only where prices are shown; else the project's own
    const bool hierarchy = rows.FindField(QStringLiteral("project_pricetable_id_nr")) >= 0;
    QHash<QString, QString> names;
    for (int r = 0; r < rows.RecordCount(); ++r) {
        const TKLProjectPrintRow row(rows, r);
        // Without the three columns, the client and main project keys are passed as empty, and the
        // project's own key alone goes into the lookup.
        const QString key = hierarchy ? effective(row.text("client_pricetable_id_nr"),
                                                  row.text("parentproject_pricetable_id_nr"),
                                                  row.text("project_pricetable_id_nr"))
                                      : effective(QString(), QString(), row.text("pricetable_id_nr"));
        const bool none = !IsGUIDSet(key);
        // Each key's name is looked up once and kept, even when it is empty, so a long list does
        // not ask for the same table again in every row.
        auto found = names.constFind(key);
        if (found == names.cend())
            found = names.insert(key, none ? QString() : name(key));
        QString caption = *found;
        // A table without a name is captioned with its key, so that its group still has a heading
        // and stays apart from the rows without a table.
        if (caption.isEmpty())
            caption = none ? QStringLiteral("< ohne Preisliste >") : key;
        // Any key that fails the GUID test is stored as empty, so all rows without a table share
        // one group value.
        rows.SetAt(r, cKey, none ? QString() : key);
        rows.SetAt(r, cName, caption);
    }
    // The key comes second so that two tables with the same name stay apart: their rows would
    // otherwise mix, and the group value would change back and forth within one caption.
    rows.SetActiveIndex(QStringList{nameField, keyField});
    // Puts the data set on the first row of the new order.
    rows.First();
}

QString KLProjectPrintClientCaption(const TKLProjectPrintRow &row, bool showClientIds)
{
    QString caption = row.text("clientname");
    // An id of 0 counts as none. For the id 12 the text " [12] " is appended, with its closing
    // space.
    if (showClientIds && row.integer("clientid") != 0)
        caption += QStringLiteral(" [%1] ").arg(row.integer("clientid"));
    return caption;
}

// Each grouping has its own source for the caption, mostly with a placeholder text where the value
// is missing. The caption is taken from the single row passed in, so all rows of a group should
// lead to the same text.
QString KLProjectPrintGroupCaption(const TKLProjectPrintRow &row, const TKLProjectPrintCellContext &c)
{
    auto fullName = [&row](const char *suffix) {
        auto part = [&row, suffix](const char *name) { return row.text(QByteArray(QByteArray(name) + '_' + suffix).constData()); };
        return KLBuildUsername(part("firstname"), part("lastname"), part("title"), part("nickname"), 0, QString(),
                               false, false);
    };
    auto longDate = [](TDateTime d) { return FormatDateTime(FormatSettings().LongDateFormat, d); };
    switch (c.groupBy) {
    case klgbprNone: return KLProjectPrintClientCaption(row, c.showClientIds);
    case klgbprProjecttype:
        return row.text("typename").isEmpty() ? QStringLiteral("< ohne Projekttyp >") : row.text("typename");
    case klgbprUserInCharge: return QStringLiteral("Verantwortlicher: ") + fullName("incharge");
    case klgbprUser: return fullName("assigned");
    case klgbprStatus: return KLGetProjectstateText(quint32(row.integer("state")), true);
    case klgbprProgress: return QStringLiteral("Fortschritt: ") + printPercent(row.integer("progress"));
    case klgbprProgress_target: {
        // The group is computed again from the row's totals and not read from the added column.
        // Both use the same function, so caption and group value agree as long as the totals are
        // unchanged since the column was filled.
        const int group = KLProjectPrintProgressTargetGroup(row);
        return group < 0 ? QStringLiteral("< keine Schätzung >") : QStringLiteral("Zeitverbrauch: ") + printPercent(group);
    }
    case klgbprStartDate: {
        const TDateTime d = row.date("startdate");
        return double(d) > 0 ? QStringLiteral("Beginnt am: ") + longDate(d) : QStringLiteral("< kein Startdatum >");
    }
    case klgbprEndDate: {
        const TDateTime d = row.date("enddate");
        return double(d) > 0 ? QStringLiteral("Endet am: ") + longDate(d) : QStringLiteral("< kein Enddatum >");
    }
    case klgbprPriority: return QStringLiteral("Priorität: ") + KLGetPrioritytext(row.integer("priority"));
    case klgbprAccountmode: return KLGetAccountmodetextInt(row.integer("accountmode"));
    case klgbprSecuritylevel:
        return QStringLiteral("Sicherheitsstufe: ") + KLGetSecuritytext(row.integer("securitylevel"), false);
    case klgbprWorkgroup: return QStringLiteral("Arbeitsgruppe: ") + KLGetWorkgroupname(row.text("created_workgroup_nr"));
    case klgbprEscalationstate:
        return QStringLiteral("Eskalationsstatus: ")
               + KLGetEscalationstateText(quint8(row.integer("escalationstate")), false);
    // Reads the column that KLProjectPrintAddPricetableGroups fills, so that function has to run
    // before captions are asked for in this grouping.
    case klgbprPricetable: return row.text(KLProjectPrintPricetableNameField);
    default: break;
    }
    // Whatever reaches this point is taken as a user-defined grouping and numbered from
    // klgbprUserdef1, so those enum values must follow one another. A new grouping of another kind
    // needs its own case above, or it would read a field with a wrong number.
    const QByteArray field = "userdefined" + QByteArray::number(int(c.groupBy) - int(klgbprUserdef1) + 1);
    const QString value = row.text(field.constData());
    return value.isEmpty() ? QStringLiteral("< ohne Inhalt >") : value;
}

QString KLProjectPrintSumCell(const TKLProjectPrintRow &row, TqvKLTreeProjectsHeaderColumn column, bool client)
{
    // The level is the ending of the total fields: "minutesestimated" with "client" reads
    // "minutesestimatedclient". The base names below must match the fields the totals were written
    // to.
    const char *level = client ? "client" : "master";
    auto value = [&row, level](const char *base) { return row.integer(QByteArray(QByteArray(base) + level).constData()); };
    switch (column) {
    case vtcProgress_target:
        // A group can hold projects of different account modes, so no mode is considered here;
        // only a summed estimate of 0 leaves the percentage empty.
        return KLProjectPrintProgressTarget(value("minutesneededtotalwithestimate"), value("minutesestimated"), false);
    case vtcMinutesEstimated: return printMinutes(value("minutesestimated"));
    case vtcMinutesNeededTotal: return printMinutes(value("minutesneededtotal"));
    case vtcMinutesNeededUser: return printMinutes(value("minutesneededusertotal"));
    default: return QString();
    }
}

} // namespace kl
