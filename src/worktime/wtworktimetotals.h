#pragma once
// The stored day totals of one or several employees over a span of days, read
// together with the state of the month request each day belongs to. Reading
// classifies every day by its absence type and derives the hours credited for
// vacation, sickness and other absences; the period totals sum a date range,
// a month (with the monthly compensation and cap of the overtime rule) or a
// year. The month-request workflow works on the days read last: confirming,
// approving, rejecting and closing a month, and undoing a closing. The
// day-totals view, the punch clock and the month closing read through one
// process-wide object, gWorktimeTotals.

#include "enumset.h"
#include "kl_datetime.h"
#include "wtincludes.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace kl {

class TKLADConnection;
class TWTWorkmodelweek;
class TWTHolidayCalendar;
class TWTEmployment;
class TWTOvertimeRule;

// One condition on the day's month request added to a read.
enum TWTWorktimetotalReadFilter : quint8 {
    wtwtrfNotConfirmed, wtwtrfNotApproved, wtwtrfNotAccounted, wtwtrfNotRejected,
    wtwtrfIsConfirmed, wtwtrfIsApproved, wtwtrfIsAccounted, wtwtrfIsRejected
};
KL_DECLARE_ENUM_COUNT(TWTWorktimetotalReadFilter, wtwtrfIsRejected)
using TWTWorktimetotalReadFilters = TEnumSet<TWTWorktimetotalReadFilter>;

// One day total as read, with its day kind and credited hours.
class TWTWorktimeTotal {
public:
    QString worktimetotal_nr;
    QString user_nr;
    TDateTime itemdate;   // fromtime cut to the day
    TDateTime fromtime;
    TDateTime tilltime;
    double actualhours = 0;
    double targethours = 0;
    double overtimehours = 0;
    double breakhours = 0;
    double shortworkhours = 0;
    int timestampcount = 0;
    QString absencetype_nr;
    QString workmodelweek_nr;
    QString comment;
    QString warningtags;
    QString warningstext;
    TWTWarningTypes warnings;
    TDateTime date_ignore_errors;   // 0: errors not ignored
    QString ignoredby_nr;
    bool hasmanualentries = false;
    bool hasnoemployment = false;
    double vacationhours = 0;
    double sickhours = 0;
    double specialvacationhours = 0;
    double otherabsenceshours = 0;
    double compensatedhours = 0;
    double actualtotalhours = 0;
    double surchargehours = 0;
    double parentalleavehours = 0;
    double motherprotectionhours = 0;
    bool IsWorkday = false;
    bool IsVacation = false;
    bool IsVacationHalfday = false;
    bool IsSpecialVacation = false;
    bool IsSickday = false;
    bool IsSickdayNoDoc = false;
    bool IsShortworkday = false;
    bool IsHoliday = false;
    bool IsHolidayHalfday = false;
    bool IsOtherabsence = false;
    bool IsCompensated = false;
    bool IsCompensatedHalfday = false;
    bool IsParentalleave = false;
    bool IsMotherProtection = false;
    QString monthtotalrequest_nr;
    QString overtime_nr;
    int mtr_year = 0;    // not filled by reading
    int mtr_month = 0;   // not filled by reading
    TDateTime mtr_date_confirmedbyuser;
    QString mtr_confirmedbyuser_nr;
    TDateTime mtr_date_approvedbysupervisor;
    QString mtr_approvedbysupervisor_nr;
    TDateTime mtr_date_accounted;
    QString mtr_accountedby_nr;
    TDateTime mtr_date_rejected;
    QString mtr_rejectedby_nr;
    TWTWorkmodelweek *workmodelweek = nullptr;        // not filled by reading
    TWTHolidayCalendar *holidaycalendar = nullptr;    // not filled by reading
};

// The sums of a date range (a month when year and month are set).
class TWTMonthTotal {
public:
    QString user_nr;
    TDateTime date_start;
    TDateTime date_end;
    int year = 0;
    int month = 0;
    double actualhours = 0;
    double targethours = 0;
    double overtimehours = 0;
    double overtimehoursbeforecut = 0;   // before the monthly compensation and cap
    double shortworkhours = 0;
    double sickhours = 0;
    double vacationhours = 0;
    double specialvacationhours = 0;
    double otherabsenceshours = 0;
    double holydayhours = 0;             // not filled
    double actualtotalhours = 0;
    double compensatedhours = 0;
    double overtimehoursadded = 0;       // set to 0
    double surchargehours = 0;
    double parentalleavehours = 0;
    double motherprotectionhours = 0;
};

class TWTWorktimeTotals {
public:
    TWTWorktimeTotals() = default;
    explicit TWTWorktimeTotals(const QString &auser_nr) : user_nr(auser_nr) {}
    TWTWorktimeTotals(const TWTWorktimeTotals &) = delete;
    TWTWorktimeTotals &operator=(const TWTWorktimeTotals &) = delete;

    // ---- reading (replaces the day list and the sums)

    // The live day totals of the employees (one key or several joined by ";";
    // parts that are no GUID key are left out; empty: every employee) from the
    // start day up to and including the end day, by employee and time, with
    // the request conditions of the filter. False, with the list kept, for a
    // start or end set before 1 January 2000; false with the list empty and
    // nothing read for a key list none of whose parts is a key. Database
    // errors raise after the error box. adc none: the main connection.
    bool ReadFromDatabase(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end,
                          TWTWorktimetotalReadFilters readfilter = {}, TKLADConnection *adc = nullptr);
    // 1 January to 31 December of the year.
    bool ReadFromDatabase(const QString &auser_nr, int ayear, TWTWorktimetotalReadFilters readfilter = {},
                          TKLADConnection *adc = nullptr);
    // The first to the last day of the month.
    bool ReadFromDatabase(const QString &auser_nr, int ayear, int amonth, TWTWorktimetotalReadFilters readfilter = {},
                          TKLADConnection *adc = nullptr);

    // The first total of the list of the user and day; none for day 0.
    TWTWorktimeTotal *FindByDate(const QString &auser_nr, TDateTime itemdate);
    // The total with the key; none for an empty key.
    TWTWorktimeTotal *FindByNr(const QString &aworktimetotal_nr);
    // Totals whose warnings hold an error not ignored; totals with a warning.
    int ErrorCount() const;
    int WarningCount() const;
    // Marks the errors of every total ErrorCount counts as ignored; how many succeeded.
    int IgnoreAllErrors();

    // ---- period totals (on the list read last; nothing is read)

    // Sums the days of the range of each key of auser_nr (";" list) into the
    // month total, whose hours start from 0. Days without employment or with a
    // week model the lists do not know are left out. True.
    bool CalculateDateRangeTotal(TWTMonthTotal &monthtotal, const QString &auser_nr, TDateTime adate_start,
                                 TDateTime adate_end);
    // The month's range total with the monthly compensation and the monthly
    // cap of the overtime rule of the employment valid on the first (else the
    // last) day of the month.
    bool CalculateMonthTotal(TWTMonthTotal &monthtotal, const QString &auser_nr, int ayear, int amonth);
    // MonthTotals := the twelve month totals of the year; true when any month succeeded.
    bool CalculateYearTotal(const QString &auser_nr, int ayear);
    // Not built: false, nothing changes.
    bool YearEndClosingCalculate(const QString &auser_nr, int ayear);

    // ---- the month-request workflow (wtmonthclosing.cpp); parentform owns the dialogs

    // The key of the live request of the employee and month; empty when none.
    QString MonthtotalRequestGet_Nr(const QString &auser_nr, int ayear, int amonth);
    // A new request in state 0 with the hours; empty when the employee is not
    // set, the month has a live request or the insert failed.
    QString MonthtotalRequestCreate(const QString &auser_nr, int ayear, int amonth, double actualhours,
                                    double targethours, double overtimehours, double breakhours,
                                    double shortworkhours, double vacationhours, double sickhours);
    // The employee confirms the month (asked first with `ask`): request in
    // state 1, the month's days linked to it. Needs the confirm right.
    bool MonthtotalRequestConfirmTimesByUser(void *parentform, const QString &auser_nr, int ayear, int amonth,
                                             bool ask);
    // A supervisor approves the month (asked first with `ask`), confirming it
    // first when it has no request and he holds the confirm right: state 2,
    // the days linked. Needs the approval right; nobody approves his own month
    // unless administrator.
    bool MonthtotalRequestApproveTimesBySupervisor(void *parentform, const QString &auser_nr, int ayear, int amonth,
                                                   bool ask);
    // State 4 with the comment. Needs the approval right.
    bool MonthtotalRequestReject(const QString &auser_nr, int ayear, int amonth, const QString &rejectioncomment);
    // Back to state 0 (confirm right) or 1 (approval right); the days stay linked.
    bool MonthtotalRequestRevokeConfirmation(const QString &monthtotalrequest_nr);
    bool MonthtotalRequestRevokeApproval(const QString &monthtotalrequest_nr);
    // The month-end closing of the employee and month (asked first with
    // `ask`): the month total, its overtime booked onto the overtime account,
    // the request accounted (state 3) with the booking, the days linked. One
    // transaction: a failure rolls all back and gives false with aborted set.
    // aborted stays true when nothing was attempted (refused, not ended, no
    // day, answered no, errors in the days). A month whose request is
    // accounted already is closed once only: "Der Monat Februar 2026 wurde
    // für Mitarbeiter "<name>" bereits abgeschlossen." (titled "Monat bereits
    // abgeschlossen"), false with aborted false, nothing written. Needs the
    // closing right.
    bool MonthtotalRequestAccountTimes(void *parentform, const QString &auser_nr, int ayear, int amonth,
                                       bool &aborted, bool ask);
    bool MonthtotalRequestAccountTimes(void *parentform, const QString &auser_nr, int ayear, int amonth, bool ask);
    // Whether the days read last may be closed: no errors, or the user lets
    // them pass (asked, or ignored through the task dialog).
    bool MonthTotalRequestCheckIfNoErrors(int ayear, int amonth);
    // Undoes a closing: the request cancelled, its days and stamps freed, its
    // booking cancelled and the account recalculated, in one transaction.
    // Needs the reopen right.
    bool MonthEndClosingDelete(const QString &monthtotalrequest_nr);
    // Deletes the employee's request of the month as MonthEndClosingDelete
    // undoes a closing (the reopen right); false when the month has none.
    bool MonthtotalRequestDelete(const QString &auser_nr, int ayear, int amonth);

    // ---- the list

    TDateTime Mindate() const { return FMindate; }
    TDateTime Maxdate() const { return FMaxdate; }
    double targethours() const { return ftargethours; }
    double actualhours() const { return factualhours; }
    double overtimehours() const { return fovertimehours; }
    double shortworkhours() const { return fshortworkhours; }
    double vacationhours() const { return fvacationhours; }
    double sickhours() const { return fsickhours; }
    double breakhours() const { return fbreakhours; }
    double surchargehours() const { return fsurchargehours; }

    std::vector<std::unique_ptr<TWTWorktimeTotal>> Worktimetotals;
    std::vector<std::unique_ptr<TWTMonthTotal>> MonthTotals;
    QString user_nr;
    TDateTime date_start;
    TDateTime date_end;

private:
    void clearList();
    // The day totals of the list by user (upper case) and day number, first
    // one kept; built on the first look-up after a read.
    void buildDayIndex();

    TDateTime FMindate;
    TDateTime FMaxdate;
    double fovertimehours = 0;
    double factualhours = 0;
    double ftargethours = 0;
    double fvacationhours = 0;
    double fsickhours = 0;
    double fshortworkhours = 0;
    double fbreakhours = 0;
    double fsurchargehours = 0;
    QHash<QPair<QString, qint64>, TWTWorktimeTotal *> m_dayIndex;
    bool m_dayIndexBuilt = false;
};

// The employment of the user valid on the first day of the month, else on
// its last day (gEmployments); none without one.
TWTEmployment *WTMonthEmployment(const QString &user_nr, int year, int month);
// The month's overtime after the overtime rule's monthly compensation
// (compensatedhoursmonth, not below 0) and monthly cap (cuthours with
// cuthoursmode monthly). A cap fills capComment with "Die tatsächlichen
// Überstunden von 15,00 wurden bei 12,00 um 3,00 gekappt.".
double WTMonthlyOvertime(const TWTOvertimeRule &rule, double hours, QString *capComment = nullptr);

// The overtime of the user's days up to yesterday whose request is not
// accounted; 0 when no day was read.
double ReadNotAccountedOvertimeHours(const QString &user_nr);
// MonthEndClosingDelete on an object of its own (the cancellation of an overtime booking).
bool DeleteMonthEndClosing(const QString &monthtotalrequest_nr);

// The process-wide object; none outside WTWorktimeTotalsCreate / WTWorktimeTotalsFree.
extern TWTWorktimeTotals *gWorktimeTotals;
// Creates gWorktimeTotals (a second call does nothing).
void WTWorktimeTotalsCreate();
// Frees gWorktimeTotals and sets it to none.
void WTWorktimeTotalsFree();

} // namespace kl
