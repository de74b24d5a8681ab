/*
 * Prepares an SQL-fed chart for one of three project evaluations and opens it: each Calc function
 * builds a statement from its keys and dates, and KLOpenChartStatement copies that statement into
 * the chart and runs it.
 */
#include "chartfillers.h"

namespace kl {

namespace {

TKLDBChartType chartFillerDBChartType(TKLChartFillType type)
{
    switch (type) {
    case TKLChartFillType::Area: return TKLDBChartType::Area;
    case TKLChartFillType::Histogram: return TKLDBChartType::Bar;
    case TKLChartFillType::Pie: return TKLDBChartType::Pie;
    }
    // A type without a case above ends here; None leaves the chart without a series, so Open has
    // nothing to fill.
    return TKLDBChartType::None;
}

} // namespace

void KLOpenChartStatement(TqvKLDBChart *chart, const TKLChartFillStatement &statement)
{
    if (!chart)
        return;
    // The flag is cleared first and Open runs last, because it works on the SQL, parameters,
    // columns and series set in between. A chart used before thus keeps none of its earlier
    // statement.
    chart->SetActive(false);
    chart->SetSQL(QStringList{statement.sql});
    chart->SetParams(statement.params);
    chart->SetTitle(statement.title);
    chart->SetFieldnameValue(statement.fieldnameValue);
    chart->SetFieldnameXAxis(statement.fieldnameXAxis);
    chart->SetChartType(chartFillerDBChartType(statement.chartType));
    chart->Open();
}

void CalcChartProjectProgress(TqvKLDBChart *chart, const QString &projectNr, TDateTime dateFrom, TDateTime dateTill)
{
    // A null chart is caught here already, so no statement is built for it.
    if (chart)
        KLOpenChartStatement(chart, KLBuildChartProjectProgress(projectNr, dateFrom, dateTill));
}

void CalcChartHoursByMonth(TqvKLDBChart *chart, const QString &clientNr, const QString &projectNr,
                           const QString &userNr, TDateTime dateFrom, TDateTime dateTill,
                           TqvKLVisibilityMode visibility)
{
    if (chart)
        KLOpenChartStatement(chart,
                             KLBuildChartHoursByMonth(clientNr, projectNr, userNr, dateFrom, dateTill, visibility));
}

void CalcChartHoursByUser(TqvKLDBChart *chart, const QString &clientNr, const QString &mainprojectNr,
                          const QString &projectNr, TqvKLTreeFilterDate filterDate, TDateTime dateFrom,
                          TDateTime dateTill, TqvKLVisibilityMode visibility)
{
    Q_UNUSED(clientNr);
    Q_UNUSED(mainprojectNr);
    if (chart)
        KLOpenChartStatement(chart,
                             KLBuildChartHoursByUser(projectNr, filterDate, dateFrom, dateTill, visibility));
}

} // namespace kl
