#pragma once
// The face of the day-totals list without any window: hour texts, the text
// and grey suffix of every cell by node kind, hints, tints, corner marks,
// fonts, icons, the sort comparison, the toolbar captions, the user setting of
// the grouping and the rows of the print data set. The tree
// (wttotalslist_display.cpp) only applies what these functions answer.

#include "wttotalsrecords.h"

#include "wtpairmodel.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class TKLExportRows;

// What the display functions need to know beyond the record.
struct TWTTotalsDisplayContext {
    TDateTime now;                 // the current time (today's row is special)
    bool decimal = false;          // hours in decimal, else hours:minutes
    int firstvisiblecolumn = 0;    // groups and the footer show their caption there
    bool colorizewarnings = true;  // options ColorizeWarnings and ColorizeErrors
    bool colorizeerrors = true;
    // The display name of a user key; the user cache when unset.
    std::function<QString(const QString &user_nr)> username;
};

// The display name of a user key through the context (empty for no key).
QString WTTotalsUsername(const TWTTotalsDisplayContext &ctx, const QString &user_nr);

// Hours as the list shows them: decimal with two to `digits` places and the
// decimal comma ("7,3333", "7,33"), else hours:minutes rounded to the whole
// minute ("7:20", "-0:30"); 0 gives a single blank.
QString WTTotalsFormatHours(int digits, double value, bool decimal);

// The text of a cell (a single blank at least).
QString WTTotalsCellText(const TWorktimetotalRec &rec, int column, const TWTTotalsDisplayContext &ctx);
// All 21 cell texts of a node.
QStringList WTTotalsCellTexts(const TWorktimetotalRec &rec, const TWTTotalsDisplayContext &ctx);
// The grey text after the cell text ("(N)", "/ 3", "h"); empty for none.
QString WTTotalsStaticText(const TWorktimetotalRec &rec, int column, int firstvisiblecolumn);

// The stamp pairs of the day belong into the hint of this cell.
bool WTTotalsHintWantsStamps(const TWorktimetotalRec &rec, int column);
// The stamp pairs of the record's employee and day as text, read from the
// database; empty without employee or when the read fails.
QString WTTotalsDayStampsText(const TWorktimetotalRec &rec);
// The hint of a cell: its paragraphs separated by an empty line, cut to 1000
// characters. stampstext: the day's pairs as text (empty: left out).
QString WTTotalsHint(const TWorktimetotalRec &rec, int column, const TWTTotalsDisplayContext &ctx,
                     const QString &stampstext);

// The tints blended over a cell, in painting order.
std::vector<TWTPairTint> WTTotalsCellTints(const TWorktimetotalRec &rec, int column,
                                           const TWTTotalsDisplayContext &ctx);
// The rose corner mark: a comment in column 14, absent hours in column 4.
bool WTTotalsHasCornerMark(const TWorktimetotalRec &rec, int column);
// The drop-down arrow of the absence cell of the focused day (the caller
// knows focus, read-only state and the rights to edit day totals and absences).
bool WTTotalsHasAbsenceArrow(const TWorktimetotalRec &rec, int column, bool focused, bool readonly,
                             bool mayedittotals, bool mayeditabsences);

// The font of a cell; strikeout marks ignored errors.
struct TWTTotalsFont : TWTPairFont {
    bool strikeout = false;
    bool operator==(const TWTTotalsFont &) const = default;
};
TWTTotalsFont WTTotalsCellFont(const TWorktimetotalRec &rec, int column, bool selected,
                               const TWTTotalsDisplayContext &ctx);

// The icon of a cell in the common icon list, -1 for none.
int WTTotalsIcon(const TWorktimetotalRec &rec, int column, int firstvisiblecolumn);

// The comparison of two nodes by a column: below 0, 0 or above 0; the footer
// stays last in both directions.
int WTTotalsCompare(const TWorktimetotalRec &a, const TWorktimetotalRec &b, int column, bool ascending);

// ---- captions and settings

// "Mitarbeiter", "Woche", "Monat", "Jahr", "Monatsabschluss", "Arbeitsgruppe"; empty for none.
QString WTTotalsGroupByText(TqvWTTreeWorktimeTotalsGroupBy groupby);
// "Woche", "Monat", "Jahr"; empty for all.
QString WTTotalsViewModeButtonText(TqvWTTreeWorktimeTotalsViewMode viewmode);
// "Alles", "KW 10/2026", "März 2026", "2026".
QString WTTotalsViewModeText(TqvWTTreeWorktimeTotalsViewMode viewmode, int year, int week, int month);
// The stored "GroupBy" value: above the last grouping the last (workgroup),
// below 0 none.
TqvWTTreeWorktimeTotalsGroupBy WTTotalsGroupByFromSetting(int value);
// The report expression of an hour field: "[expr]" in decimal, else through
// the report function that turns hours into hours:minutes.
QString WTTotalsHoursReportExpression(const QString &expression, bool decimal);

// ---- print data set

// Whether the list shows the day's begin and end: not for a day without
// stamps, nor a begin at midnight of an absence day or of a day that also
// ends at midnight, nor an end at midnight. The print rows leave them empty then.
bool WTTotalsShowsFromTime(const TWorktimetotalRec &rec);
bool WTTotalsShowsTillTime(const TWorktimetotalRec &rec);

// The rows of the list report: one per day record, in the given order;
// sorted by day when byitemdate (no grouping or grouping by workgroup).
// masterusername stands in for an empty username.
std::unique_ptr<TKLExportRows> WTTotalsPrintRows(const std::vector<const TWorktimetotalRec *> &days,
                                                 bool byitemdate, const QString &masterusername,
                                                 const TWTTotalsDisplayContext &ctx);
// The names of its fields, in order.
QStringList WTTotalsPrintFieldNames();

} // namespace kl
