#pragma once
// The printed activity history ("Tätigkeitshistorie") without widgets: the
// report options it starts from (the period's display by the date filter,
// client and project numbers, a new page per day), the header texts of the
// list's master, and the print rows read from the list's own statement -
// always one group per day, each entry with its time (a bullet without one),
// its project, its text as plain text and, for a list of all users without a
// user filter, its user.

#include "historylistnodes.h"
#include "historylistquery.h"
#include "historylisttypes.h"

#include "reportoptions.h"

#include <QString>

#include <vector>

namespace kl {

inline constexpr char KLHistoryReportName[] = "History";
inline constexpr char16_t KLHistoryReportTitle[] = u"Tätigkeitshistorie";

// The period's display for the date filter: a day its weekday, a week its
// calendar week, a month its month and year, a year the year, else standard.
TKLFRDateRangeDisplayMode KLHistoryDateRangeDisplayMode(TqvKLTreeFilterDate filterDate);
// Title, template, header and font size open to change, the period's display
// by the filter, and the parameters "Kundennummern anzeigen" (clients module
// on), "Projektnummern anzeigen" (both on) and "Neue Seite pro Gruppe
// anfangen" (off; offered while the list is grouped).
TKLReportOptions KLHistoryReportOptions(const QString &printTemplate, TqvKLTreeFilterDate filterDate,
                                        bool clientsModule, bool grouped);
bool KLHistoryPrintClientNumbers(const TKLReportOptions &options);
bool KLHistoryPrintProjectNumbers(const TKLReportOptions &options);
bool KLHistoryPrintNewPagePerDay(const TKLReportOptions &options);

// Whether each entry prints its user: a list of all users without a user filter.
bool KLHistoryPrintShowsUsers(const TKLHistoryListFilter &filter);

// The header texts of the list's master: with a master project its caption,
// main project, client and number; else with a master client its name; the
// user filter's names. Keys that are no GUID read nothing.
struct TKLHistoryReportHeader {
    QString client_nr;
    QString clientText;        // with its number when asked
    QString clientName;        // the plain name
    QString projectText;
    QString mainProjectName;
    QString projectNumber;
    QString userText;
};
TKLHistoryReportHeader KLHistoryReportHeaderOf(const TKLHistoryListFilter &filter, bool clientNumbers);

// What the print rows need besides the rows.
struct TKLHistoryPrintContext {
    QString clientName;        // left out of the project texts
    QString mainProjectName;   // left out of the project texts
    bool showTime = false;     // HistoryShowTime
    bool showUsers = false;
    bool clientNumbers = true;
    bool projectNumbers = true;
    QString timeFormat = QStringLiteral("hh:nn");
};

struct TKLHistoryPrintRow {
    QString history_nr;
    TDateTime itemdate = 0;
    int day = 0;               // the group: the running number of its day
    QString dayCaption;        // the long date
    QString time;              // the time, or "•"
    QString project;
    QString text;              // plain text
    QString user;              // "(name)" or empty
};
// The rows of the list's statement in its order; entries without text are
// left out as the list leaves them out.
std::vector<TKLHistoryPrintRow> KLHistoryPrintRows(const std::vector<TKLHistoryListRow> &rows,
                                                   const TKLHistoryPrintContext &context);

} // namespace kl
