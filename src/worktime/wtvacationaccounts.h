#pragma once
// Vacation accounts: one account per employee and calendar year, kept in days
// or hours. Opening a year carries the previous year's balance over and takes
// the entitlement from the employment; the recalculation derives taken and
// left from the recorded absence days and the day totals' vacation hours; the
// balance text is what the terminal display and the punch clock show.
// Every call reads the database; nothing is cached.

#include "kl_datetime.h"

#include <QString>

namespace kl {

// Built-in absence types that count as vacation days taken.
inline constexpr char16_t kWTAbsencetypeVacationFullday[] = u"{3BA9E55A-04F6-41FC-9304-6EFBD6362904}";
inline constexpr char16_t kWTAbsencetypeVacationHalfday[] = u"{811B6F7B-0F61-46D5-BD37-0757B074158D}";

// Accounts exist from this year on; earlier years are refused.
inline constexpr int kWTFirstVacationYear = 2020;

// Hours per vacation day when the employment names no week model.
inline constexpr double kWTDefaultVacationdayHours = 8.0;

// ---- balance reads (user key empty or the empty key: 0 / false / empty)

// "12,5 Tage" / "0,0 Stunden": the balance with one decimal in the pinned
// number format and the unit of the account type; without account the row
// reads as an hours account with 0. `withEntitlement` adds the entitlement.
QString GetVacationLeftText(const QString &user_nr, int year, bool withEntitlement);
// Hours or days left by the account type; other types 0.
double GetVacationLeft(const QString &user_nr, int year, bool withEntitlement);
double GetVacationDaysLeft(const QString &user_nr, int year, bool withEntitlement);
double GetVacationHoursLeft(const QString &user_nr, int year, bool withEntitlement);
double GetVacationDaysEntitlement(const QString &user_nr, int year);
double GetVacationHoursEntitlement(const QString &user_nr, int year);
bool HasEnoughVacationDays(const QString &user_nr, int year, bool withEntitlement, double days);
bool HasEnoughVacationHours(const QString &user_nr, int year, bool withEntitlement, double hours);
// The account type (0 hours, 1 days); 1 without account and for an empty user.
int GetVacationAccountType(const QString &user_nr, int year);
// Key of the live account of the date's year; empty when none.
QString GetVacationAccountNr(const QString &user_nr, TDateTime date);
// A live account exists for the year (never before kWTFirstVacationYear).
bool HasVacationAccount(const QString &user_nr, int year);
// A live account of the year is closed.
bool HasClosedVacationAccount(const QString &user_nr, int year);
// The value with one decimal, a blank and "Stunden" (type 0, also without
// account) or "Tage" (type 1); another type gives an empty text.
QString FormatVacationValue(const QString &user_nr, int year, double value);

// ---- entitlement of the first year

// entitlement / 12 × (13 − month of start), to a whole number, halves to even;
// 0 when the start is 0.
double GetFirstYearVacationDays(double entitlement, TDateTime employmentStart);

// ---- recalculation

// Full vacation days plus half the half-day vacation days in the year.
double GetVacationDaysTaken(const QString &user_nr, int year);
// Sum of the positive vacation hours of the day totals in the year.
double GetVacationHoursTaken(const QString &user_nr, int year);
// Writes taken and left of the live account; true when the update ran.
bool RecalcVacationAccount(const QString &vacationaccount_nr);
// The account of the year (looked up at 1 January) recalculated; false without account.
bool RecalcVacationAccountOfYear(const QString &user_nr, int year);

// ---- opening and closing

// What the opening of a year takes from the employment valid at 1 January.
struct TWTVacationEmploymentValues {
    double vacationdaysentitlement = 0.0;
    TDateTime date_start = 0.0;
    bool hasWeekmodel = false;
    double vacationdayHours = kWTDefaultVacationdayHours;
};

// Opens (or rewrites) the account of `year` from the previous year's account
// and the employment. `employment` none: the user has no employment for the
// year. D, L and C are the days entitlement, days left and carry-over given by
// the caller; D and L both 0 take the values from the previous account and the
// employment. Returns the account key, empty on refusal or failure.
QString CreateVacationAccountFor(const QString &user_nr, int year, int accounttype, double daysentitlement,
                                 double daysleft, double dayscarriedover,
                                 const TWTVacationEmploymentValues *employment);

// CreateVacationAccountFor with the user's employment valid at 1 January of
// the year from gEmployments; for a first year (no account the year before)
// the first employment that overlaps the year, so that a mid-year starter gets
// the pro-rated days. Empty when gEmployments does not exist.
QString CreateVacationAccount(const QString &user_nr, int year, int accounttype, double daysentitlement,
                              double daysleft, double dayscarriedover);

// Sets date_closed of the live, still open account; true when the statement ran.
bool CloseVacationAccount(const QString &vacationaccount_nr);

// The do-not-ask-again key of the year-change question.
inline constexpr char16_t kWTVacationYearChangeDontAskKey[] = u"{030FF88F-D948-45AE-826B-088C79295AD2}";

// The year change to `year` (close year - 1, open or refresh `year`): when the
// account of `year` is closed already, the information "Es exisitiert bereits
// ein Urlaubskonto ..." and nothing else; otherwise CreateVacationAccount, all
// of its writes (the previous year's recalculation, the new account, the
// closing of the previous one) in one transaction, and after it the new
// balance ("Urlaub für ...", caption "Urlaubsabschluss <year - 1>") or the
// error "Fehler beim Erstellen ..." as a message of `owner`. Asks nothing.
// D, L and C as for CreateVacationAccountFor (0: from the employment on
// 1 January). Returns the account key, empty when none was made.
QString CloseVacationYear(void *owner, const QString &user_nr, int year, int accounttype, double daysentitlement,
                          double daysleft, double dayscarriedover);
// CloseVacationYear after the question "Urlaubskonto für Jahr ... abschließen
// und für Jahr ... eröffnen?" (silenced under kWTVacationYearChangeDontAskKey),
// answered before anything is written; without a user to answer (headless)
// the answer is no. The closed-year information comes before the question.
QString AskCloseVacationYear(void *owner, const QString &user_nr, int year, int accounttype, double daysentitlement,
                             double daysleft, double dayscarriedover);

} // namespace kl
