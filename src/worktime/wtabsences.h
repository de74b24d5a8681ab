#pragma once
// Absences: a user's day marked as vacation, illness, holiday, time
// compensation, training and so on. Days live in absencedays (optionally
// grouped into absenceblocks) and every change of a day is logged in
// absencedayslog. The absence types are cached process-wide; the questions
// about a type answer from that cache without reading.

#include "kl_datetime.h"
#include "kl_hook.h"
#include "treerecords_worktime.h"
#include "wtincludes.h"

#include <QString>

#include <functional>
#include <map>

namespace kl {

// The absence rights ("Abwesenheit ...").
inline constexpr const char16_t *kWTRightCreateAbsence = u"{B2EE22C2-5DB5-41BF-8F84-1066584AE6D2}";
inline constexpr const char16_t *kWTRightEditAbsence = u"{4A292C09-4298-45E4-BBB2-906D06E08F94}";
inline constexpr const char16_t *kWTRightDeleteAbsence = u"{F6CC347F-53B1-480B-B838-38F4CF29C482}";
inline constexpr const char16_t *kWTRightViewAbsence = u"{0829749C-6F49-42D7-A422-3DF3235BD528}";
// "Abwesenheit für anderen Mitarbeiter eintragen"
inline constexpr const char16_t *kWTRightAbsenceForOthers = u"{427728C5-463E-42D3-B748-F30243705EEF}";
// "Krankmeldung für anderen Mitarbeiter eintragen"
inline constexpr const char16_t *kWTRightSickNoteForOthers = u"{C510E786-BF6F-452A-BC8B-6507C414A2AE}";


class TKLADConnection;
struct TWTKnownDayStamps;

// The built-in absence types, known by key (compared exactly).
inline constexpr QStringView kWTAbsencetypeVacation = u"{3BA9E55A-04F6-41FC-9304-6EFBD6362904}";
inline constexpr QStringView kWTAbsencetypeVacationHalf = u"{811B6F7B-0F61-46D5-BD37-0757B074158D}";
inline constexpr QStringView kWTAbsencetypeHoliday = u"{66E368F4-416A-4996-86DA-DBF5831E71AB}";
inline constexpr QStringView kWTAbsencetypeHolidayHalf = u"{4B0A2B1A-C8D6-400B-940B-C419263D641D}";
inline constexpr QStringView kWTAbsencetypeDayAtDisposal = u"{523808B2-78C4-4231-84C7-90BCB97CE460}";
inline constexpr QStringView kWTAbsencetypeTimeCompensation = u"{955E8454-3739-45C6-BF75-4190D72727DE}";
inline constexpr QStringView kWTAbsencetypeTimeCompensationHalf = u"{9E81543D-99E0-4294-B405-86635B0A40CE}";
inline constexpr QStringView kWTAbsencetypeShortwork = u"{2DB225FD-085E-4839-9209-EC6F66BFAEDE}";
inline constexpr QStringView kWTAbsencetypeShortworkHalf = u"{A6626150-876C-4C11-A0E4-CE743861738C}";

// The colour value that stands for "no colour".
inline constexpr quint32 kWTNoColor = 0x1FFFFFFF;

using TWTAbsencetypeCache = std::map<QString, TWTAbsencetypeRec>;

// The process-wide absence-type cache; none outside Create/Free.
extern TWTAbsencetypeCache *gAbsencetypeCache;
void WTAbsencetypeCacheCreate();
void WTAbsencetypeCacheFree();

// What absence days set off elsewhere: the day total, the vacation account,
// the holidays of the year. Each unset entry logs that it did not run (the
// day itself is still written); the vacation entries then skip the balance
// check with a log line.
struct TWTAbsenceHooks {
    // Recalculates the user's day total of the date; the total's key.
    std::function<QString(const QString &user_nr, TDateTime itemdate, bool showmessages)> recalculateWorktimetotal;
    // The same from the day's stamps a booking holds (unset: the one above
    // runs, which reads them).
    std::function<QString(const QString &user_nr, TDateTime itemdate, bool showmessages,
                          const TWTKnownDayStamps &stamps)>
        recalculateWorktimetotalFromStamps;
    // Recalculates the user's vacation account of the year.
    std::function<bool(const QString &user_nr, int year)> recalcVacationAccountOfYear;
    // Makes sure the holiday calendar of the user's employment at the date
    // has holidays in that year (and the next).
    std::function<void(const QString &user_nr, TDateTime itemdate)> ensureHolidaysOfYear;
    // 0 hours account, 1 days account (also without an account).
    std::function<int(const QString &user_nr, int year)> vacationAccountType;
    // Whether the days (or hours) are left, entitlement not counted.
    std::function<bool(const QString &user_nr, int year, double days)> hasEnoughVacationDays;
    std::function<bool(const QString &user_nr, int year, double hours)> hasEnoughVacationHours;
    // Vacation left (days or hours by the account type), entitlement not counted.
    std::function<double(const QString &user_nr, int year)> vacationLeft;
    // Hours of the day model of the user's employment at the date (0 without one).
    std::function<double(const QString &user_nr, TDateTime itemdate)> hoursPerDay;
    // Whether the date is a whole holiday of the user's calendar, on which
    // vacation takes nothing (unset: no day is).
    std::function<bool(const QString &user_nr, TDateTime itemdate)> isHolidayFullday;
};
THookSlot<TWTAbsenceHooks> &WTAbsenceHooks();

// Sets (or with an empty type clears) the user's absence on the day; the day's
// key, empty when nothing was written (a closed day: with its message).
QString SetAbsenceDay(const QString &user_nr, const QString &absencetype_nr, const QString &absenceblock_nr,
                      TDateTime itemdate);
// Cancels the live day (one transaction with its day total, its log row of
// change mode 2 and, for a vacation type, the recalculated vacation account of
// the day's year); false for an empty key, a key that is no GUID, a day that
// is not live or a closed day (with its message).
bool DeleteAbsenceDay(const QString &absenceday_nr);
bool RecalcDayTotalOfAbsenceDay(const QString &absenceday_nr);
// changemode 1 set/changed/cleared, 2 cancelled. The log key, empty when not written.
QString WriteAbsenceDayLog(const QString &absenceday_nr, int changemode);
// Inserts the block's row (a new key when none is given); the key, empty when
// nothing was written (a day of the range closed: with its message).
QString AddAbsenceBlock(const QString &user_nr, const QString &absencetype_nr, const QString &absenceblock_nr,
                        bool halfday_begin, TDateTime date_from, TDateTime date_till);
// Deletes the block's row and its days (as DeleteAbsenceDaysOfBlock) in one
// transaction; nothing when a live day of the block lies on a closed day.
bool DeleteAbsenceBlock(const QString &absenceblock_nr);
// Deletes every day of the block and, in the same transaction, recalculates
// the day total of every day that held a live one and the vacation account of
// each employee and year those days fell in. Nothing is deleted (false, with
// the closed-day message) when a live day of the block lies on a closed day.
bool DeleteAbsenceDaysOfBlock(const QString &absenceblock_nr);
QString GetAbsenceTypeAt(const QString &user_nr, TDateTime itemdate);
// The condition on the user's live absence rows of the day that
// GetAbsenceTypeAt reads, the user bound as ":<userParam>". Raises
// EConvertError for a day outside the calendar.
QString WTAbsenceDayFilter(const QString &userParam, TDateTime itemdate);
// The vacation days the block's live days of the user take in the year, as
// the vacation account counts them: a full vacation day 1, a half one 0.5,
// none on a full holiday; 0 for keys that are no GUID.
double GetAbsenceBlockVacationDays(const QString &absenceblock_nr, const QString &user_nr, int year);
bool IsFullDayVacationAt(const QString &user_nr, TDateTime itemdate);

// Refills the cache from the live absence types on the connection (none: the
// main connection); false without cache.
bool ReloadAbsencetypeCache(TKLADConnection *adc = nullptr);

QString GetAbsenceTypeName(const QString &absencetype_nr, bool noplaceholder = false);
QString GetAbsenceTypeShortcut(const QString &absencetype_nr);
quint32 GetAbsenceTypeColor(const QString &absencetype_nr);
TWTAbsencetypeCategory GetAbsenceTypeCategory(const QString &absencetype_nr);
bool IsHalfdayAbsenceType(const QString &absencetype_nr);
bool AbsenceTypeIsHalfday(const QString &absencetype_nr);
// False (record untouched) when the cache is missing or the key empty; else
// the cached record, or a zeroed one when not cached or inactive with onlyactive.
bool GetAbsenceTypeRec(const QString &absencetype_nr, bool onlyactive, TWTAbsencetypeRec &rec);

bool IsVacationAbsenceType(const QString &absencetype_nr);
bool IsSickAbsenceType(const QString &absencetype_nr);
bool IsSpecialVacationAbsenceType(const QString &absencetype_nr);
bool IsEducationAbsenceType(const QString &absencetype_nr);
bool IsHolidayAbsenceType(const QString &absencetype_nr);
bool IsAnyHolidayAbsenceType(const QString &absencetype_nr);
bool IsDayAtDisposalAbsenceType(const QString &absencetype_nr);
bool IsTimeCompensationAbsenceType(const QString &absencetype_nr);
bool IsShortTimeWorkAbsenceType(const QString &absencetype_nr);
bool IsFullDayVacationAbsenceType(const QString &absencetype_nr);
bool IsProtectedAbsenceType(const QString &absencetype_nr);

QString GetAbsenceCategoryName(int category);
TWTAbsencetypeCategory GetAbsenceCategoryByName(const QString &name);

} // namespace kl
