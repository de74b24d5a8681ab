#pragma once
// What the work-time lists (stamp pairs, day totals) print alike, without the
// window: the header texts of the report (the master employees' names and
// the filter period), the proposed output file name, the employee texts of
// group captions and columns, and the one print flow both lists run: report
// options, the list's own layout on its print data set, business terms, the
// print and output dialog.

#include "kl_datetime.h"
#include "kl_listreport.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QString>

#include <functional>
#include <memory>

namespace kl {

class TKLExportRows;

namespace report {
class TKLReportEngine;
}

// The caption of the optional parameter that starts each group on a new page.
inline constexpr char16_t WTNewPagePerGroupCaption[] = u"Neue Seite pro Gruppe anfangen";

// The display names of the employees of a ";" list of keys (invalid keys
// skipped), joined by ","; empty without a valid key.
QString WTReportEmployeeNames(const QString &masterUser_Nr);
// The filter period in the standard mode ("01.03.2026 - 31.03.2026", "ab …",
// "bis …"); empty when neither end is set.
QString WTReportDateRangeText(TDateTime from, TDateTime till);
// The proposed file name: the employee names (cleaned for file names)
// followed by "_" when there are any, then the period in its file-name form;
// trailing blanks and "_" removed. Empty without names and period.
QString WTReportFileName(const QString &employeeNames, TDateTime from, TDateTime till);

// The group band of a grouping: its condition and caption expression (both
// empty: not grouped; "1=1" with no caption: one group for all rows).
struct TWTReportGroup {
    QString condition;
    QString caption;
};
// The groupings both lists have.
enum class TWTReportGrouping { None, User, Day, Week, Month, Year, All };
// Group by employee: the employee's name, "< ohne Mitarbeiter >" for the
// empty key, an anonymous name when employees are anonymised. By day: the
// long date; week: "KW" with week and year of its Monday; month: month name
// and year; year; all rows in one group without caption.
TWTReportGroup WTReportGroup(TWTReportGrouping grouping, bool anonymize);
QString WTReportUserGroupCondition();
QString WTReportUserGroupCaption(bool anonymize);
// The employee column: the name (empty for the empty key) or an anonymous name.
QString WTReportUsernameExpression(bool anonymize);

// What a list hands to the print flow besides its rows.
struct TWTListPrintSetup {
    QString reportname;                          // "Worktimestamps", "Worktimetotals"
    QString title;                               // before business terms
    TKLPrinterOrientation orientation = poPortrait;
    bool grouped = false;                        // offers "Neue Seite pro Gruppe anfangen"
    QString masterUser_Nr;                       // ";" list of the master employees
    TDateTime filterFrom = 0;                    // 0: open
    TDateTime filterTill = 0;
};

// What the user chose and the header texts: what a list's layout is built from.
struct TWTListPrintChoice {
    TKLReportOptions options;
    bool newPagePerGroup = false;
    QString employees;   // header: the master employees' names
    QString daterange;   // header: the filter period
    QString filename;    // the proposed output file name
};

// The report options a list offers before the dialog (template, translated
// title, header on, orientation, font size changeable, the new-page switch
// when grouped).
TKLReportOptions WTListReportOptions(const TWTListPrintSetup &setup);
// The list report's common part: the chosen options and header texts, the
// rows as "sqlquery", "Summe:"/"Gesamt:", the band heights of the work-time
// reports, a line over each group footer, the new page per group.
TKLTreeListReport WTListReportBase(const TWTListPrintChoice &choice, std::shared_ptr<const TKLExportRows> rows);

// The list's layout: builds the report into the engine (and registers its
// own procedures); false with *error.
using TWTListReportLayout =
    std::function<bool(report::TKLReportEngine &engine, const TWTListPrintChoice &choice, QString *error)>;

// The print flow of a work-time list:
// 1. no rows: false, nothing else;
// 2. the options of WTListReportOptions through `askOptions` (cancelled: false);
// 3. header texts and file name from the master employees and the period;
// 4. the layout under the wait cursor, then business terms in all texts
//    (a failing layout: its error shown, false);
// 5. the print and output dialog through `runDialog` with the chosen title
//    and the file name; its result.
bool WTRunListPrint(const TWTListPrintSetup &setup, const std::shared_ptr<const TKLExportRows> &rows,
                    const std::function<bool(TKLReportOptions &options)> &askOptions,
                    const TWTListReportLayout &layout,
                    const std::function<bool(report::TKLReportEngine &engine, const TKLPrintOptions &options)>
                        &runDialog);

} // namespace kl
