#pragma once
// Turns an SQL-fed chart into one of the three project charts (progress
// history, hours per month, hours per employee) and opens it. The statements
// come from chartfillerstatements.h; whether the query succeeded shows in the
// chart's Active() (its cause in LastError()). A range without entries gives an
// empty, active chart.

#include "chartcontrols.h"
#include "chartfillerstatements.h"

namespace kl {

// Sets the chart's SQL, values, title, columns and type from the statement
// (histogram: bars), then opens it.
void KLOpenChartStatement(TqvKLDBChart *chart, const TKLChartFillStatement &statement);

// The progress history of the project (all projects without a key); area chart.
void CalcChartProjectProgress(TqvKLDBChart *chart, const QString &projectNr, TDateTime dateFrom,
                              TDateTime dateTill);
// The hours per month of the project and its sub-projects, else of the client;
// of one user when given; bars labelled "month/year" in calendar order.
void CalcChartHoursByMonth(TqvKLDBChart *chart, const QString &clientNr, const QString &projectNr,
                           const QString &userNr, TDateTime dateFrom, TDateTime dateTill,
                           TqvKLVisibilityMode visibility);
// The hours per employee of the project and its sub-projects; pie titled with
// the date filter's caption. The client and main project keys are not used
// (the callers pass them along with the other filters).
void CalcChartHoursByUser(TqvKLDBChart *chart, const QString &clientNr, const QString &mainprojectNr,
                          const QString &projectNr, TqvKLTreeFilterDate filterDate, TDateTime dateFrom,
                          TDateTime dateTill, TqvKLVisibilityMode visibility);

} // namespace kl
