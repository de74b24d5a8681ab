/*
 * Puts together the SQL, bound values and captions of three charts without running the chart
 * statements. Each builder starts from a complete statement in a TKLListSqlBuild, adds its key and
 * date conditions there, and then copies text and values into the result, so conditions have to be
 * added before that copy. The two charts of hours also pass the text through the rights filter as
 * the last step on the SQL. Nothing is kept between calls; the connection matters for the server
 * type, which shapes the hour and name expressions, and for the names in the titles.
 */
#include "chartfillerstatements.h"

#include "guidkeys.h"
#include "kladconnection.h"
#include "listsqlbuild.h"
#include "objectnames.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "timetexts.h"

namespace kl {

namespace {

// Falls back in two steps: to the main connection when none is passed, then to the stored main
// database type when there is no main connection either. A statement can therefore be built
// without a connection.
int chartFillDatabaseType(const TKLADConnection *adc)
{
    if (!adc)
        adc = KLDBMainConnection();
    return adc ? adc->GetDatabasetype() : KLDBMainDatabasetype.load();
}

// A key the caller set: not empty and not the none key.
bool chartFillKeyGiven(const QString &key)
{
    // Trimmed first, so that a key of blanks alone counts as not given.
    return !IsGUIDEmpty(key.trimmed());
}

// The project and its sub-projects; a key that is no GUID selects nothing.
void chartFillProjectAndSubprojects(TKLListSqlBuild &b, const QString &projectNr)
{
    // The same key is bound under two names, one for each place in the condition. An empty result
    // means there was no usable key; the condition that is never true then keeps the statement
    // valid but without rows, where leaving it out would sum up all projects.
    const QString first = b.bindKey(QStringLiteral("cf_project1"), projectNr);
    if (first.isEmpty()) {
        b.where(QStringLiteral("(1 = 0)"));
        return;
    }
    const QString second = b.bindKey(QStringLiteral("cf_project2"), projectNr);
    // Reaches one level down: the project itself and those that name it directly as their parent.
    b.where(QStringLiteral("p.parent_project_nr = %1 or p.project_nr = %2 ").arg(first, second));
}

// Whole days: from the start of the first day, before the start of the day
// after the last one; 0 leaves that side open.
void chartFillDateLimits(TKLListSqlBuild &b, const QString &column, TDateTime from, TDateTime till)
{
    // The time of day is cut off: a start of 5 March 14:30 reads from 5 March 00:00.
    if (double(from) != 0)
        b.where(QStringLiteral("%1 >= %2").arg(column, b.bind(QStringLiteral("cf_from"), DateOf(from).toQDateTime())));
    // An end of 7 March becomes "before 8 March 00:00", so an entry at 23:59 on the 7th still
    // counts. Comparing with <= against the bare date would lose that whole day.
    if (double(till) != 0)
        b.where(QStringLiteral("%1 < %2").arg(
            column, b.bind(QStringLiteral("cf_till"), TDateTime(double(DateOf(till)) + 1).toQDateTime())));
}

QString chartFillProjectTitle(const QString &projectNr, TKLADConnection *adc)
{
    return QStringLiteral("Projekt: ") + KLGetProjectname(projectNr.trimmed(), true, true, adc);
}

// The summed minutes as hours, rounded to two places by the server.
QString chartFillHoursColumn(int databaseType)
{
    // The minutes are converted before the division because some servers divide whole numbers
    // without a fraction: 100 minutes would give 1 instead of 1.67. The column keeps the name
    // MinutesNeeded although it holds hours, and fieldnameValue relies on that name.
    return QStringLiteral("{ROUND((sum({CONVERT(t.MinutesNeeded,%1)}) / 60),2)} as MinutesNeeded")
        .arg(KLChartMinutesNumberType(databaseType));
}

} // namespace

QString KLChartMinutesNumberType(int databaseType)
{
    return databaseType == kldbtMSAccess ? QStringLiteral("FLOAT") : QStringLiteral("DECIMAL");
}

TKLChartFillStatement KLBuildChartProjectProgress(const QString &projectNr, TDateTime dateFrom, TDateTime dateTill,
                                                  TKLADConnection *adc)
{
    // The text below already ends in its order by when the conditions are added, so they have to
    // go in through the builder; appending them to the end would break the statement.
    TKLListSqlBuild b;
    // Cancelled progress rows (of a deleted project or of an employee deleted
    // with his data) count as gone.
    b.sql = QStringLiteral("select progress,itemdate,state from projectprogress where storniert is null "
                           "order by itemdate");
    const bool withProject = chartFillKeyGiven(projectNr);
    if (withProject)
        b.oneKey(QStringLiteral("project_nr = %1 "), projectNr, QStringLiteral("cf_project"));
    chartFillDateLimits(b, QStringLiteral("itemdate"), dateFrom, dateTill);

    TKLChartFillStatement s;
    s.sql = b.sql;
    s.params = b.params;
    s.title = withProject ? chartFillProjectTitle(projectNr, adc) : QStringLiteral("Fortschrittsverlauf in %");
    s.fieldnameValue = QStringLiteral("progress");
    s.fieldnameXAxis = QStringLiteral("itemdate");
    s.chartType = TKLChartFillType::Area;
    return s;
}

TKLChartFillStatement KLBuildChartHoursByMonth(const QString &clientNr, const QString &projectNr,
                                               const QString &userNr, TDateTime dateFrom, TDateTime dateTill,
                                               TqvKLVisibilityMode visibility, TKLADConnection *adc)
{
    // CONCAT takes two parts here, hence the nesting: month and slash first, then the year. The
    // same text stands in the select list and in the grouping and has to stay identical, since
    // servers demand that a selected expression without a sum is grouped.
    const QString monthName =
        QStringLiteral("{CONCAT({CONCAT({CONVERT({MONTH(t.itemdate)}, CHAR)}, {s/})}, {fn CONVERT({YEAR(t.itemdate)}, CHAR)})}");
    // Grouped and sorted by the numbers of year and month, not by the label: as text "10/2024"
    // would come before "2/2024".
    TKLListSqlBuild b;
    // Account mode 0 (not billed) never counts.
    b.sql = QStringLiteral("SELECT ") + chartFillHoursColumn(chartFillDatabaseType(adc)) + QStringLiteral(", ")
            + QStringLiteral(" {CONVERT(") + monthName + QStringLiteral(",CHAR)} as monthname")
            + QStringLiteral(" FROM times t, projects p, projects pp, users u "
                             " WHERE  "
                             " p.accountmode > 0 and "
                             " t.storniert is null and p.storniert is null and pp.storniert is null AND "
                             " t.project_nr = p.project_nr and p.parent_project_nr = pp.project_nr and "
                             "t.user_nr = u.user_nr "
                             " Group By {YEAR(t.itemdate)},{MONTH(t.itemdate)}, ")
            + monthName + QStringLiteral(" Order By {YEAR(t.itemdate)},{MONTH(t.itemdate)}");

    // These two flags choose both the condition and the title further down, so the title names
    // what the rows were narrowed to. A client key counts only without a project key.
    const bool withProject = chartFillKeyGiven(projectNr);
    const bool withClient = !withProject && chartFillKeyGiven(clientNr);
    if (withProject)
        chartFillProjectAndSubprojects(b, projectNr);
    else if (withClient)
        b.oneKey(QStringLiteral("p.client_nr = %1 "), clientNr, QStringLiteral("cf_client"));
    if (chartFillKeyGiven(userNr))
        b.oneKey(QStringLiteral("t.User_Nr = %1 "), userNr, QStringLiteral("cf_user"));
    chartFillDateLimits(b, QStringLiteral("t.FromTime"), dateFrom, dateTill);
    // Works on the finished text and refers to the aliases u and p, so both must stay in the from
    // list. It has to run after the conditions are in and before the text is copied into the
    // result.
    b.sql = AddRightsFilterToSQL(b.sql, visibility, QStringLiteral("u"), QStringLiteral("p"), QString(), false);

    TKLChartFillStatement s;
    s.sql = b.sql;
    s.params = b.params;
    if (withProject)
        s.title = chartFillProjectTitle(projectNr, adc);
    else if (withClient)
        s.title = QStringLiteral("Kunde: ") + KLGetClientname(clientNr.trimmed(), true, adc);
    else
        s.title = QStringLiteral("Zeitverbrauch pro Monat");
    // Both names must match the aliases in the select list above.
    s.fieldnameValue = QStringLiteral("MinutesNeeded");
    s.fieldnameXAxis = QStringLiteral("monthname");
    s.chartType = TKLChartFillType::Histogram;
    return s;
}

TKLChartFillStatement KLBuildChartHoursByUser(const QString &projectNr, TqvKLTreeFilterDate filterDate,
                                              TDateTime dateFrom, TDateTime dateTill,
                                              TqvKLVisibilityMode visibility, TKLADConnection *adc)
{
    // Fetched once, because the hours column and the name expression have to be written for the
    // same server.
    const int databaseType = chartFillDatabaseType(adc);
    // Built twice: once for the select list, once for the grouping.
    const auto name = [databaseType] {
        // One source for both places keeps the two texts identical, as the grouping requires.
        return KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"),
                                 QStringLiteral("u.title"), QStringLiteral("u.nickname"), false, databaseType);
    };
    // Grouping by the user key as well as the name keeps two employees with the same name apart.
    TKLListSqlBuild b;
    b.sql = QStringLiteral("SELECT ") + chartFillHoursColumn(databaseType) + QStringLiteral(", t.User_nr, ") + name()
            + QStringLiteral(" as username "
                             " FROM times t, users u, projects p, projects pp "
                             " WHERE t.user_nr = u.user_nr "
                             " AND p.accountmode > 0 and p.storniert is null "
                             " AND t.project_nr = p.project_nr and p.parent_project_nr = pp.project_nr and "
                             "t.storniert is null and u.storniert is null "
                             " Group By t.User_Nr, u.Firstname, u.Lastname ,u.title , ")
            + name() + QStringLiteral(" Order By t.User_Nr");
    // Always narrowed to the project: without one the chart stays empty.
    chartFillProjectAndSubprojects(b, projectNr);
    chartFillDateLimits(b, QStringLiteral("t.FromTime"), dateFrom, dateTill);
    b.sql = AddRightsFilterToSQL(b.sql, visibility, QStringLiteral("u"), QStringLiteral("p"), QString(), false);

    TKLChartFillStatement s;
    s.sql = b.sql;
    s.params = b.params;
    // The date filter only supplies the caption. The rows are limited by dateFrom and dateTill
    // alone, so the caller has to pass limits that fit the filter.
    s.title = QStringLiteral("Zeitverbrauch pro Mitarbeiter - ") + KLGetFilterDateText(filterDate, dateFrom, dateTill);
    s.fieldnameValue = QStringLiteral("MinutesNeeded");
    s.fieldnameXAxis = QStringLiteral("username");
    s.chartType = TKLChartFillType::Pie;
    return s;
}

} // namespace kl
