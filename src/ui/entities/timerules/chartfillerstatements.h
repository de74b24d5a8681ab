#pragma once
// The statements of the three SQL-fed project charts: the progress history of
// a project, the hours per month and the hours per employee. Each builder
// returns the SQL text with its bound values, the chart title, the value and
// x-axis columns and the chart type; the chart in ../times runs it. The SQL is
// written with the program's escapes ({ROUND}, {CONVERT}, {CONCAT}, {MONTH},
// {YEAR}, {fn ...}, {s ...}), which the database layer expands per server when
// the statement opens. Hours are summed minutes / 60, rounded to 2 places by
// the server. Only time entries of billed or internally costed projects count;
// cancelled entries, projects and main projects do not.
//
// Date limits are whole days: a start day d reads from d 00:00, an end day d
// reads before (d + 1) 00:00; 0 means no limit. Keys that are not GUID key
// texts select nothing (the condition still stands, with NULL bound).

#include "kl_datetime.h"
#include "kladquery.h"
#include "dateranges.h"
#include "klincludes.h"

#include <QString>

namespace kl {

class TKLADConnection;

// The kind of chart a statement is drawn as.
enum class TKLChartFillType { Area, Histogram, Pie };

struct TKLChartFillStatement {
    QString sql;
    TKLBoundValues params;
    QString title;
    QString fieldnameValue;   // the column of the values
    QString fieldnameXAxis;   // the column of the x-axis labels
    TKLChartFillType chartType = TKLChartFillType::Area;
};

// The number type the minutes are converted to before summing: "FLOAT" on
// MS Access, "DECIMAL" on every other server.
QString KLChartMinutesNumberType(int databaseType);

// The progress values of the project (all projects without a key) in date
// order, cancelled ones left out: columns progress, itemdate, state. Title "Fortschrittsverlauf in %",
// with a project key "Projekt: " and the project's caption with client and
// numbers. Area chart.
TKLChartFillStatement KLBuildChartProjectProgress(const QString &projectNr, TDateTime dateFrom, TDateTime dateTill,
                                                  TKLADConnection *adc = nullptr);

// The hours per month ("MinutesNeeded", in hours) labelled "month/year"
// ("monthname", e.g. "3/2024") in calendar order: of the project and its
// sub-projects when a project key is given (the client key is then ignored),
// else of the client's projects; of one user when a user key is given;
// narrowed to what the visibility mode lets the current user see. Title
// "Zeitverbrauch pro Monat", "Projekt: ..." or "Kunde: ..." (client with its
// number). Histogram.
TKLChartFillStatement KLBuildChartHoursByMonth(const QString &clientNr, const QString &projectNr,
                                               const QString &userNr, TDateTime dateFrom, TDateTime dateTill,
                                               TqvKLVisibilityMode visibility, TKLADConnection *adc = nullptr);

// The hours per employee ("MinutesNeeded", in hours; "username" the display
// name, also "User_nr") of the project and its sub-projects, in the order of
// the user keys; an empty project key selects nothing. Title
// "Zeitverbrauch pro Mitarbeiter - " and the caption of the date filter
// ("Alles" for klfdDateAll). Pie.
TKLChartFillStatement KLBuildChartHoursByUser(const QString &projectNr, TqvKLTreeFilterDate filterDate,
                                              TDateTime dateFrom, TDateTime dateTill,
                                              TqvKLVisibilityMode visibility, TKLADConnection *adc = nullptr);

} // namespace kl
