#pragma once
// Day and week work models. A day model says how a working day looks (target
// hours, core and frame times, up to three fixed breaks); a week model gives
// each weekday its day model and adds the week's rules (hours mode, breaks,
// overtime rule with its extra-charge windows, which time checks apply). Both
// kinds are kept in process-wide lists, gWorkmodeldays and gWorkmodelweeks,
// which employments point into. The week model also prepares the time ranges
// of a day for the day totals: fixed breaks cut out, ranges split at the
// extra-charge windows and at midnight, the longest uninterrupted span.

#include "kl_datetime.h"
#include "wtincludes.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl {

class TKLADConnection;
class TWTBreaktimeRule;
class TWTOvertimeRule;
class TWTEmployment;

// Kind of a fixed break of a day model: fixed, variable.
enum TWTBreaktype : quint8 {
    wtbtFixed, wtbtVariable
};
KL_DECLARE_ENUM_COUNT(TWTBreaktype, wtbtVariable)

// One worked or paused span of a day. The flags say that the start or end was
// generated rather than stamped, and that the span is still open.
class TWTTimeRange {
public:
    TWTTimeRange() = default;
    TWTTimeRange(TDateTime afromtime, TDateTime atilltime, TWTStampMode astampmode = wtsmWorktime,
                 bool aisvirtual_from = false, bool aisvirtual_till = false, bool aiscurrenttimestamp = false,
                 bool atillendsday = false)
        : fromtime(afromtime), tilltime(atilltime), stampmode(astampmode), isvirtual_from(aisvirtual_from),
          isvirtual_till(aisvirtual_till), iscurrenttimestamp(aiscurrenttimestamp), tillendsday(atillendsday)
    {
    }

    TDateTime fromtime;
    TDateTime tilltime;
    TWTStampMode stampmode = wtsmWorktime;
    bool isvirtual_from = false;
    bool isvirtual_till = false;
    bool iscurrenttimestamp = false;
    // The range ends with a go stamped at 23:59:59, the end of its day: its
    // minutes count to 24:00 while tilltime stays 23:59.
    bool tillendsday = false;
};

// The caller builds the list; the week model's operations change it in place.
using TWTTimeRanges = std::vector<TWTTimeRange>;

// One row of table workmodeldays. Times count by their time of day; 0 is not set.
class TWTWorkmodelday {
public:
    TWTWorkmodelday() = default;

    QString workmodelday_nr;
    int weekday = 0;                     // not filled by the reader
    QString daymodelname;
    QString daymodelshortcut;
    double hoursday = 0;
    double shortworkhours = 0;           // column shortworkhoursday
    bool active = false;
    TWTDaymode daymode = wtdmFixed;
    TDateTime coretime_from;
    TDateTime coretime_till;
    TDateTime frametime_from;
    TDateTime frametime_till;
    bool presencemandatory = false;      // not filled by the reader
    TWTShiftnumber shiftnumber = wtsnNormal; // not filled by the reader
    double flexibreakhours = 0;
    TDateTime fixedbreak1_from;
    TDateTime fixedbreak1_till;
    TWTBreaktype fixedbreak1_type = wtbtFixed;
    double fixedbreak1_hours = 0;
    TDateTime fixedbreak2_from;
    TDateTime fixedbreak2_till;
    TWTBreaktype fixedbreak2_type = wtbtFixed;
    double fixedbreak2_hours = 0;
    TDateTime fixedbreak3_from;
    TDateTime fixedbreak3_till;
    TWTBreaktype fixedbreak3_type = wtbtFixed;
    double fixedbreak3_hours = 0;

    // The day model's key is a set key (the none model is no working day).
    bool IsWorkday() const;

    // A time of 0 is "not given". Core: present over the whole core time.
    bool CheckCoreTime(TDateTime fromtime, TDateTime tilltime) const;
    // Frame: work inside the frame.
    bool CheckFrameTime(TDateTime fromtime, TDateTime tilltime) const;
    // The day model has no flex window of its own: the core-time rule.
    bool CheckFlexTime(TDateTime fromtime, TDateTime tilltime) const;
    // Neither time lies in a defined fixed break (ends included).
    bool CheckBreakTime(TDateTime fromtime, TDateTime tilltime) const;
    bool CheckCoreTimeFrom(TDateTime fromtime) const { return CheckCoreTime(fromtime, 0); }
    bool CheckCoreTimeTill(TDateTime tilltime) const { return CheckCoreTime(0, tilltime); }
    bool CheckFlexTimeFrom(TDateTime fromtime) const { return CheckFlexTime(fromtime, 0); }
    bool CheckFlexTimeTill(TDateTime tilltime) const { return CheckFlexTime(0, tilltime); }
};

class TWTWorkmodeldays {
public:
    TWTWorkmodeldays() = default;
    TWTWorkmodeldays(const TWTWorkmodeldays &) = delete;
    TWTWorkmodeldays &operator=(const TWTWorkmodeldays &) = delete;

    // Replaces the list with the live active day models on the connection
    // (none: the main connection), in the order they were created. Reading
    // errors propagate; the list is then empty. True when read.
    bool ReadFromDatabase(TKLADConnection *adc = nullptr);
    // The first active day model with the key; nothing otherwise. Not read on demand.
    TWTWorkmodelday *FindDayByNr(const QString &workmodelday_nr) const;
    // Its hoursday; 0 when not found.
    double GetHoursDayByNr(const QString &workmodelday_nr) const;

    void Clear() { Workmodeldays.clear(); }
    int count() const { return int(Workmodeldays.size()); }

    // Owning; week models keep plain pointers into it until the next read.
    std::vector<std::unique_ptr<TWTWorkmodelday>> Workmodeldays;
};

// One row of table workmodelweeks. Weekday fields run Monday (1) to Sunday (7).
class TWTWorkmodelweek {
public:
    TWTWorkmodelweek() = default;

    QString workmodelweek_nr;
    QString weekmodelname;
    QString weekmodelshortcut;
    TWTHoursMode hoursmode = wthmDayTotal;
    double hoursweek = 0;
    double hoursmonth = 0;
    bool flextimeactive = false;
    bool frametimeactive = false;
    bool coretimeactive = false;
    bool shortworkactive = false;
    bool canworkonholidays = false;
    bool canworkonvacation = false;
    bool isfixedworkday[7] = {};         // isfixedworkday1..7, index 0 = Monday
    TWTBreakMode breakmode = wtbmOff;
    TWTRoundMode roundmode = wtrmOff;
    bool vacationvalueactive = false;
    double vacationvalue = 0;
    QString workmodelday_nr[7];          // workmodelday1_nr..7_nr, index 0 = Monday
    QString overtimerule_nr;
    QString breaktimerule_nr;
    bool active = false;
    QString comment;
    // Not owned; none when the key finds nothing. Resolved when the list is read.
    TWTWorkmodelday *workmodelday[7] = {};
    TWTBreaktimeRule *breaktimerule = nullptr;
    TWTOvertimeRule *overtimerule = nullptr;

    // Resolves workmodelday[] through gWorkmodeldays (none without the list).
    void AssignDaymodels();
    // weekday 1 = Monday .. 7 = Sunday; other values: none.
    TWTWorkmodelday *FindDayByDayOfWeek(int weekday) const;
    // By the date's ISO weekday.
    TWTWorkmodelday *FindDay(TDateTime itemdate) const;
    bool IsFixedWorkday(TDateTime itemdate) const;

    // Weekdays with a set key, a found day model and hoursday > 0.
    int DaysPerWeek() const;
    // vacationvalue when active and > 0, else hoursweek / DaysPerWeek (0 without days).
    double VacationdayHours() const;
    double HoursDay() const { return VacationdayHours(); }

    bool CheckCoreTimeOk(TDateTime fromtime, TDateTime tilltime) const;
    bool CheckFrameTimeOk(TDateTime fromtime, TDateTime tilltime) const;
    bool CheckFlexTimeOK(TDateTime fromtime, TDateTime tilltime) const;
    bool CheckBreakTimeOk(TDateTime fromtime, TDateTime tilltime) const;
    bool CheckCoreTimeFromOk(TDateTime fromtime) const { return CheckCoreTimeOk(fromtime, 0); }
    bool CheckFrameTimeFromOk(TDateTime fromtime) const { return CheckFrameTimeOk(fromtime, 0); }
    bool CheckCoreTimeTillOk(TDateTime tilltime) const { return CheckCoreTimeOk(0, tilltime); }
    bool CheckFrameTimeTillOk(TDateTime tilltime) const { return CheckFrameTimeOk(0, tilltime); }

    // 0 without break-time rule, else the rule's CalculateBreakHours.
    double CalculateBreakHours(double hours, double breakhours, double LongestUninterruptedRangeHours) const;
    // The longest span of work in hours, gaps up to the required break not interrupting it.
    double GetLongestUninterruptedRange(const TWTTimeRanges *timeranges, double actualhours) const;
    // With fixed breaks (breakmode 2): cuts the day model's fixed breaks out of the work ranges.
    void CutOutFixedBreaks(TWTTimeRanges &timeranges) const;
    // Splits work ranges at the overtime rule's extra-charge windows and at midnight.
    void SplitTimestampsForExtraCharge(TWTTimeRanges &timeranges) const;
    // Splits the range at index i at the time of day S (and T when set).
    static void SplitTimeRangeAt(TWTTimeRanges &timeranges, int i, TDateTime S, TDateTime T);

private:
    TWTWorkmodelday *dayForCheck(TDateTime fromtime, TDateTime tilltime) const;
    static void CutOutFixedBreak(TWTTimeRanges &timeranges, int &i, TDateTime breakfrom, TDateTime breaktill);
};

class TWTWorkmodelweeks {
public:
    TWTWorkmodelweeks() = default;
    TWTWorkmodelweeks(const TWTWorkmodelweeks &) = delete;
    TWTWorkmodelweeks &operator=(const TWTWorkmodelweeks &) = delete;

    // Reads the day models (gWorkmodeldays) and then the week models on the
    // connection (none: the main connection); the rule lists must be current.
    // Inactive week models are loaded but never found by key. Reading errors
    // propagate. The result of reading the week models.
    bool ReadFromDatabase(TKLADConnection *adc = nullptr);
    // The first active week model with the key; nothing otherwise. Not read on demand.
    TWTWorkmodelweek *FindWorkmodelWeekByNr(const QString &workmodelweek_nr) const;
    // That week model's day model for the date's weekday.
    TWTWorkmodelday *FindDay(const QString &workmodelweek_nr, TDateTime itemdate) const;
    // Violations of the user's day model at the day of fromtime: "KZ", "RZ",
    // "P", "GZ" joined by ", "; empty when all pass or without employment or day model.
    QString CheckTimeRange(const QString &user_nr, TDateTime fromtime, TDateTime tilltime) const;

    void Clear() { Workmodelweeks.clear(); }
    int count() const { return int(Workmodelweeks.size()); }

    // Owning, by model name; employments keep plain pointers into it until the next read.
    std::vector<std::unique_ptr<TWTWorkmodelweek>> Workmodelweeks;
};

// The process-wide lists; none outside WTWorkmodelsCreate / WTWorkmodelsFree.
extern TWTWorkmodelweeks *gWorkmodelweeks;
extern TWTWorkmodeldays *gWorkmodeldays;

// Creates gWorkmodelweeks and gWorkmodeldays (empty; lists that exist are kept).
void WTWorkmodelsCreate();
// Frees them (day models first) and sets them to none.
void WTWorkmodelsFree();

// The ISO-8601 week number of the date (1..53).
int WTIsoWeekNumber(TDateTime itemdate);
// The ISO weekday of the date: 1 = Monday .. 7 = Sunday.
int WTIsoDayOfWeek(TDateTime itemdate);

// Shift mode 0: workmodelweek_nr; 1: the odd model in odd ISO weeks, the even
// one in even weeks; others: none. Active models of gWorkmodelweeks only.
TWTWorkmodelweek *GetWorkmodelWeekByShiftmode(int shiftmode, TDateTime itemdate, const QString &workmodelweek_nr,
                                              const QString &evenworkmodelweek_nr,
                                              const QString &oddworkmodelweek_nr);

// The week model's name for the key; empty for an empty key; for an unknown
// key "[unbekannt]" when `placeholder`, else empty.
QString GetWorkmodelWeekName(const QString &workmodelweek_nr, bool placeholder);
// Looks the key up in gWorkmodelweeks; true when found.
bool FindWorkmodelWeek(const QString &workmodelweek_nr, TWTWorkmodelweek *&workmodelweek);
// Sets the day model of a weekday (index 0 = Monday); an empty day key becomes
// the none key. False for an empty or malformed key or a failed write.
bool SetWorkmodelWeekDay(const QString &workmodelweek_nr, const QString &workmodelday_nr, int weekdayindex);
// Live day totals recorded under the week model; 0 when none.
int CountWorktimetotalsOfWeekModel(const QString &workmodelweek_nr);
// Live day totals whose live week model uses the day model on any weekday.
int CountWorktimetotalsOfDayModel(const QString &workmodelday_nr);

// ---- by user and date (through the user's valid employment, gEmployments)

TWTWorkmodelweek *GetEmploymentWorkmodelWeek(const TWTEmployment *employment, TDateTime itemdate);
TWTWorkmodelweek *GetUserWorkmodelWeek(const QString &user_nr, TDateTime itemdate);
TWTWorkmodelday *GetUserWorkmodelDay(const QString &user_nr, TDateTime itemdate);
QString GetUserDaymodelShortcut(const QString &user_nr, TDateTime itemdate);
// 1 (month total) when the user has no week model.
TWTHoursMode GetUserHoursMode(const QString &user_nr, TDateTime itemdate);
// An empty user means the signed-in user, date 0 today.
bool UserHasFixedBreaks(const QString &user_nr, TDateTime itemdate);
bool IsUserWorkday(const QString &user_nr, TDateTime itemdate);
bool IsUserFixedDay(const QString &user_nr, TDateTime itemdate);
bool IsUserFlexibleDay(const QString &user_nr, TDateTime itemdate);
bool UserCanWorkOnHolidays(const QString &user_nr, TDateTime itemdate);
bool UserCanWorkOnVacation(const QString &user_nr, TDateTime itemdate);

} // namespace kl
