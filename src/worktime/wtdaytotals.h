#pragma once
// Day totals: one row of worktimetotals per employee and day, computed from
// scratch from the day's stamps, the employment with its week and day model,
// break and overtime rules, holiday calendar and absence. Every change of a
// stamp or an absence ends here. The recalculation reads what the day needs,
// leaves the arithmetic to CalculateWorktimetotal (wtdaycalc.h) and writes
// its result. Also the bulk recalculation, the closed-day
// test, the ignore marks and the warning flags with their captions and classes.

#include "kl_datetime.h"
#include "wtdaycalc.h"
#include "wtincludes.h"

#include <QString>

namespace kl {

struct TWTKnownDayStamps;

// Icon indexes of the warning classes.
inline constexpr int kWTIconError = 200;
inline constexpr int kWTIconWarning = 198;
inline constexpr int kWTIconInfo = 174;

// Recomputes and stores the user's total of the day of the date. Nothing
// happens for an empty user, a date of 0, a failed employment check or a
// closed day; the stored key (empty when nothing was stored) is returned and
// put into worktimetotal_nr. Messages go through the notifier.
QString RecalculateWorktimetotal(const QString &user_nr, bool showmessages, QString &worktimetotal_nr,
                                 TDateTime itemdate);
QString RecalculateWorktimetotal(const QString &user_nr, bool showmessages, TDateTime itemdate);
// The same with the day's stamps the caller read in its transaction (and
// kept current since): they are not read again, and neither is the key of
// the day's total when they hold it.
QString RecalculateWorktimetotal(const QString &user_nr, bool showmessages, QString &worktimetotal_nr,
                                 TDateTime itemdate, const TWTKnownDayStamps *known);

// What the recalculation hands the arithmetic for the user's day: the
// employment valid on the day with its week model (by shift mode), day model
// and holiday calendar from the work-time lists, the day's stamp pairs and
// absence from the database (the pairs from `known` when it holds the day),
// and today. False, with the input undefined, when
// the day has no valid employment, week model or (counting hours per day) day
// model. A failed stamp read is shown and leaves the day without pairs. The
// input points into the process-wide lists until they are read again.
bool ReadWorktimetotalInput(const QString &user_nr, TDateTime itemdate, TWTDayCalcInput &in,
                            const TWTKnownDayStamps *known = nullptr);

// The condition on the user's live day totals of the days from the day of
// `day` over `days` whole days, the user bound as ":<userParam>"; it reads
// through the employee's index on (user_nr, fromtime).
QString WTDayTotalsFilter(const QString &userParam, TDateTime day, int days);

// Writes the day's row (a new one when the day has none); the key, empty on
// failure and for a closed day (nothing is written then).
QString StoreWorktimetotal(const QString &user_nr, TWTWarningTypes flags, const QString &workmodelweek_nr,
                           TDateTime itemdate, TDateTime firstcome, TDateTime lastgo, double actualhours,
                           double targethours, double overtimehours, double breakhours, double shortworkhours,
                           double vacationhours, double sickhours, double surchargehours,
                           const QString &absencetype_nr, const QString &comment, int pairs, bool hasmanualentries,
                           QString &worktimetotal_nr);

// Every day from the from date to the till date that is not after today
// (messages off). Both 0: from the start of the employment valid today (or
// the first stamp) to today; only till 0: to today. True when the last day was stored.
bool RecalculateWorktimetotalsOfUser(const QString &user_nr, TDateTime datefrom, TDateTime datetill);
// Every uncancelled user with access mode 0 or 2, after re-reading the rule
// lists; asked first with `ask`. The result of the last user.
bool RecalculateAllWorktimetotals(bool ask, TDateTime datefrom, TDateTime datetill);

// Cancels the row and then every uncancelled stamp of its user on its day
// (each of which recalculates the day). True when the row was cancelled; the
// row of a closed day stays (with the closed-day message).
bool CancelWorktimetotal(const QString &worktimetotal_nr);
// The user's uncancelled row of the day; empty when none.
QString FindWorktimetotalNr(const QString &user_nr, QString &worktimetotal_nr, TDateTime itemdate);
// The day is closed (WTClosedDaysOfRange): its row belongs to a month request
// past state 0, or its month is accounted, with a row or without.
bool IsWorktimetotalDayClosed(const QString &user_nr, TDateTime itemdate);
bool IgnoreWorktimetotalErrors(const QString &worktimetotal_nr);
bool UnignoreWorktimetotalErrors(const QString &worktimetotal_nr);
// Uncancelled rows from the from date on, before the day after the till date (0: open end).
int CountWorktimetotals(const QString &user_nr, TDateTime datefrom, TDateTime datetill);

// ---- warning flags
QString GetWarningTypeText(int warningtype);
QString GetWorktimetotalFlagsText(TWTWarningTypes flags);
QString FlagSetToList(TWTWarningTypes flags);
TWTWarningTypes FlagListToSet(const QString &text);
bool IsErrorWarningType(int warningtype);
bool IsWarningWarningType(int warningtype);
bool IsInfoWarningType(int warningtype);
bool HasWorktimetotalErrors(TWTWarningTypes flags);
bool HasWorktimetotalWarnings(TWTWarningTypes flags);
bool HasWorktimetotalInfos(TWTWarningTypes flags);
// The icon of the type's class: error 200, warning 198, information 174;
// -1 for the types without a class (14, 24) and outside 0..24.
int GetWarningTypeImageIndex(int warningtype);
// The icon of the lowest set type whose class is not information (-1 when
// that is 14 or 24); the information icon when no type is set or all set
// types are information.
int GetWorktimetotalFlagsImageIndex(TWTWarningTypes flags);

// Puts the recalculation into the hook slots of absences and holiday calendars.
void WTInstallRecalculationHooks();

} // namespace kl
