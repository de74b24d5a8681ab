#pragma once
// Employments: from when to when a user is employed, under which week work
// model and holiday calendar, where and under whom. Every work-time rule starts
// from the employment of a user at a date, so all live employments are kept in
// one process-wide list, gEmployments, linked at reading to the week models,
// calendars, sites and departments they name. The procedures at the end read
// and change employment rows directly for the employment views.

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
class TWTCompanysite;
class TWTDepartment;

// One live row of table employments.
class TWTEmployment {
public:
    QString employment_nr;
    QString user_nr;
    QString comment;
    TDateTime date_start;   // 0: open
    TDateTime date_end;     // 0: open
    TWTEmploymenttype employmenttype = wtemtFulltime;
    float vacationdaysentitlement = 0;
    QString positionname;
    QString department_nr;
    QString companysite_nr;
    QString supervisor_nr;
    QString supervisor2_nr;
    QString workmodelweek_nr;
    QString holidaycalendar_nr;
    TDateTime date_shortwork_start;
    TDateTime date_shortwork_end;
    QString shortworkmodelweek_nr;
    // Resolved at reading, not owned; nothing when the key finds no active item.
    TWTHolidayCalendar *holidaycalendar = nullptr;
    TWTWorkmodelweek *workmodelweek = nullptr;
    TWTWorkmodelweek *shortworkmodelweek = nullptr;
    TWTDepartment *department = nullptr;
    TWTCompanysite *companysite = nullptr;
    TWTWorkmodelShiftmode shiftmode = wtwmsmStandard;
    QString evenworkmodelweek_nr;
    QString oddworkmodelweek_nr;
    TWTEmploymentSupervisormode supervisormode = wtemsmEmployment;

    // Whether the employment covers the day of the date: with both ends the
    // whole days from start to end (end day included); with neither end
    // always; with only a start from the start on; with only an end never.
    bool IsValidAt(TDateTime itemdate) const;
};

class TWTEmployments {
public:
    TWTEmployments() = default;
    TWTEmployments(const TWTEmployments &) = delete;
    TWTEmployments &operator=(const TWTEmployments &) = delete;

    // Replaces the list with the live employments by user and start, on the
    // connection (none: the main connection), each linked to its week models,
    // calendar, site and department. The week models are read first when
    // none are loaded. Reading errors propagate.
    bool ReadFromDatabase(TKLADConnection *adc = nullptr);

    // The first employment with the key; the list is read first when empty.
    TWTEmployment *FindEmploymentByNr(const QString &employment_nr);
    // The user's first employment (earliest start) valid at the date; the
    // list is read first when empty.
    TWTEmployment *FindEmploymentByUserNr(const QString &user_nr, TDateTime itemdate);
    bool HasEmployment(const QString &user_nr, TDateTime itemdate);
    // Empty when the date is 0 or the user has a valid employment; else the
    // text that names the day without employment.
    QString HasEmploymentGetText(const QString &user_nr, TDateTime itemdate);
    // The standard week model of the valid employment.
    TWTWorkmodelweek *FindWorkmodelWeekByUserNr(const QString &user_nr, TDateTime itemdate);
    // The calendar of the valid employment when that names no company site.
    TWTHolidayCalendar *FindHolidaycalendarByUserNr(const QString &user_nr, TDateTime itemdate);
    bool IsWorkday(const QString &user_nr, TDateTime itemdate);
    bool IsHolidayHalfday(const QString &user_nr, TDateTime itemdate);
    bool IsHolidayFullday(const QString &user_nr, TDateTime itemdate);
    // Target hours of the day by the week model's day model; 0 without one or
    // when the model counts hours by month.
    double HoursDay(const QString &user_nr, TDateTime itemdate);
    // Working days from the first to the last date (both included) under the
    // employment and week model valid at the first date; half-day holidays
    // count one half, full holidays nothing.
    float GetNumberOfWorkDaysInRange(const QString &user_nr, TDateTime datefrom, TDateTime datetill);

    void Clear()
    {
        employments.clear();
        ++m_generation;
    }
    int Count() const { return int(employments.size()); }

    // Owning, by user and start date.
    std::vector<std::unique_ptr<TWTEmployment>> employments;

private:
    // The employments of each user (key case-folded) in list order, for
    // FindEmploymentByUserNr: a booking asks it several times. Built again
    // when the list was read or cleared since, or holds other employments
    // than when it was built.
    QHash<QString, std::vector<TWTEmployment *>> m_byUser;
    std::vector<const TWTEmployment *> m_indexed;
    quint64 m_generation = 0;
    quint64 m_indexedGeneration = ~quint64(0);
    const std::vector<TWTEmployment *> &employmentsOf(const QString &user_nr);
};

// The process-wide list; none outside WTEmploymentsCreate / WTEmploymentsFree.
extern TWTEmployments *gEmployments;

// Creates gEmployments (empty; a second call does nothing).
void WTEmploymentsCreate();
// Frees gEmployments and sets it to none.
void WTEmploymentsFree();

// ---- employment rows in the database

// Key of the user's employment valid at the date (first row); empty for an
// empty user key or when none is valid.
QString GetValidEmploymentNr(const QString &user_nr, TDateTime itemdate);
// supervisor_nr of the employment valid at the date; empty unless the user key is GUID text.
QString GetSupervisorNrOfUser(const QString &user_nr, TDateTime itemdate);
// holidaycalendar_nr of the employment valid at the date; empty unless the user key is GUID text.
QString GetHolidaycalendarNrOfUser(const QString &user_nr, TDateTime itemdate);
// Live employments of the user without end date, leaving out one key (empty:
// none); 0 for an empty user key. The start date does not enter the count.
int CountOpenEmployments(const QString &user_nr, const QString &exceptemployment_nr, TDateTime datestart);
// Gives the user's live employments without end date (but one) the end date.
bool CloseOpenEmployments(const QString &user_nr, const QString &exceptemployment_nr, TDateTime dateend);
// Sets the end date of an employment that has none; false for an empty key,
// a row that cannot be read or one already closed.
bool CloseEmployment(const QString &employment_nr, TDateTime dateend);
// Cancels the employment. The user's active employment is cancelled only
// after a yes; when it was the user's last live employment, a question for
// each kind of live account (overtime, vacation) decides whether those are
// cancelled too. True when the employment (and the accounts asked for) were
// cancelled.
bool DeleteEmployment(const QString &employment_nr);
// Writes a copy of the employment for the user with the new dates: new key,
// creation, change and cancellation reset. Empty for an empty key, a source
// that cannot be read, a failed write, and for an open copy from the
// beginning of an open employment of the same user.
QString CopyEmployment(const QString &employment_nr, const QString &user_nr, TDateTime datestart,
                       TDateTime dateend);
// "Vollzeit", "Teilzeit"; empty for other values.
QString GetEmploymenttypeName(int employmenttype);

} // namespace kl
