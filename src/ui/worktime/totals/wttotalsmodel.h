#pragma once
// The rules of the day-totals list without any window: the SELECT with its
// bound values over a snapshot of the list's filters, the periods of the view
// modes (ISO weeks and week-years), the group a day belongs to, the derived
// values and the icon of a day, the status filter and the sums over the node
// tree. The tree (wttotalslist*.cpp) only applies what these functions answer.

#include "wttotalsrecords.h"

#include "dateranges.h"
#include "klincludes.h"

#include <QString>
#include <QVariant>

#include <utility>

namespace kl {

struct TVirtualNode;

// ---- periods

// The number of ISO weeks of the year (52 or 53).
int WTTotalsIsoWeeksInYear(int year);
// The ISO week and week-year of a day.
void WTTotalsIsoWeekOf(TDateTime day, int &week, int &weekyear);
// Monday of ISO week `week` of week-year `year` (the week is kept in 1..weeks of the year).
TDateTime WTTotalsIsoWeekStart(int year, int week);

// A period of the list: the year with its week and month.
struct TWTTotalsPeriod {
    int year = 0;
    int week = 1;
    int month = 1;
    bool operator==(const TWTTotalsPeriod &) const = default;
};
// The period `step` periods of the view mode away (negative: back); weeks
// run over ISO week-years, months over years; the view "all" stays.
TWTTotalsPeriod WTTotalsPeriodStep(TqvWTTreeWorktimeTotalsViewMode viewmode, const TWTTotalsPeriod &period, int step);

// The first and last day the view shows: the date filter's range for "all",
// else the week, month or year of the period; both cut to whole days.
void WTTotalsViewRange(TqvWTTreeWorktimeTotalsViewMode viewmode, const TWTTotalsPeriod &period,
                       TDateTime filterfrom, TDateTime filtertill, TDateTime &from, TDateTime &till);

// ---- grouping

// The grouping in force: by employee for several master employees (unless
// grouped by request); none for one master employee grouped by employee.
TqvWTTreeWorktimeTotalsGroupBy WTTotalsEffectiveGroupBy(TqvWTTreeWorktimeTotalsGroupBy stored,
                                                        const QString &masteruser_nr);
TqvWTTreeWorktimeTotalsGroupBy WTTotalsEffectiveGroupBy(TqvWTTreeWorktimeTotalsGroupBy stored, qsizetype mastercount);
// The columns the rows are ordered by, before "wtt.fromtime". Weeks, months
// and years are grouped in the program (ISO week-years), so the date alone
// orders them on every server.
QString WTTotalsSortColumns(TqvWTTreeWorktimeTotalsGroupBy groupby);

inline const QString kWTTotalsNoUser = QStringLiteral("< ohne Mitarbeiter >");

struct TWTTotalsGroup {
    bool none = true;   // no group: the day is a root node
    QString key;
    QString caption;
    TWTWorktimetotalNodeType kind = ntwttMasterGroup;
};
// The group of a filled day record (fromtime, username, user_nr and the
// request columns) under the grouping.
TWTTotalsGroup WTTotalsGroupOf(TqvWTTreeWorktimeTotalsGroupBy groupby, const TWorktimetotalRec &day);
// The record of a new group node for the day.
TWorktimetotalRec WTTotalsGroupRec(const TWTTotalsGroup &group, const TWorktimetotalRec &day);
// The totals row ("Gesamt:").
TWorktimetotalRec WTTotalsFooterRec();

// ---- one day

// What the day's derived values need beyond the stored row.
struct TWTTotalsDayContext {
    TDateTime today;
    bool hasemployment = false;
    // The week model of the employment fixes Saturday (index 5) or Sunday (6)
    // as work day; without model both false and `hasweekmodel` false.
    bool hasweekmodel = false;
    bool fixedsaturday = false;
    bool fixedsunday = false;
    QString holidayname;
    int absencecategory = -1;   // TWTAbsencetypeCategory of the day's absence, -1 for none
};
// Presence, absence between stamps, weekend, flags (today never "not stamped
// out"), holiday and the comment lines of a filled day record.
void WTTotalsDerive(TWorktimetotalRec &day, const TWTTotalsDayContext &ctx);
// The icon of a day: absence categories, holiday, else the flag icon.
int WTTotalsDayIcon(const TWorktimetotalRec &day, int absencecategory);
// The status filter hides the day.
bool WTTotalsHiddenByStatus(TqvWTTreeWorktimeTotalsFilterStatus status, TWTWarningTypes flags);

// ---- sums and counters

// The record held by a node of the list (nullptr for none).
TWorktimetotalRec *WTTotalsRecOfNode(const TVirtualNode *node);
// Group and footer sums over every node below root (hidden ones too); a
// day of today adds no overtime.
void WTTotalsRecalcSums(TVirtualNode *root, TDateTime today);
// The day counts as an error day (errors not ignored; "not stamped out" only before today).
bool WTTotalsIsErrorDay(const TWorktimetotalRec &day, TDateTime today);
bool WTTotalsIsWarningDay(const TWorktimetotalRec &day);

// ---- SQL

// What the SELECT depends on: the list's filters and the signed-in user's
// situation (rights, workgroup mode), taken once so that the text can be
// built and tested without a window.
struct TWTTotalsFilter {
    TDateTime from;   // the view's range (0: open)
    TDateTime till;
    QString filtertext;
    TqvWTTreeWorktimeTotalsOptionsExt options;
    TqvWTTreeWorktimeTotalsGroupBy groupby = wtgbwttNone;   // effective
    QString masteruser_nr;
    QString masterworkgroup_nr;
    TqvKLVisibilityMode visibility = klvmOwn;
    QString currentuser;
    TDateTime today;
    bool workgroupmode = false;        // workgroups are in use
    bool multiworkgroup = false;       // the multi-workgroup mode
    bool singleuser = false;
    bool rightall = false;
    bool rightworkgroup = false;
    bool rightworkgroupusers = false;
    bool rightemployee = false;
    bool rightothers = false;          // any right to see other users' day totals
    // The workgroup conditions (alias "u"); filled by the caller from the
    // workgroup helpers, empty when the mode does not need them.
    QString workgroupshared;           // the row user shares a workgroup with the current user
    QString workgroupinchargeusers;    // the row user is in the current user's workgroups
    QString workgroupmembers;          // the row user belongs to masterworkgroup_nr
};

struct TWTTotalsSQL {
    QString text;
    QList<QPair<QString, QVariant>> values;   // bound to the ":name" parameters
};
// The SELECT of the list (one row when guid_nr is given; a key that is no
// GUID matches nothing). `personname` is the display-name expression of the
// server over u.firstname, u.lastname, u.title and u.nickname.
TWTTotalsSQL WTTotalsBuildSQL(const TWTTotalsFilter &filter, const QString &guid_nr, const QString &personname);

} // namespace kl
