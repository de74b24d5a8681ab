#pragma once
// Overtime accounts: one live account per employee and account type, whose
// balance is the sum of its bookings. The terminal's time-account display and
// the punch clock read the balance; the month closing books onto the
// wtotOvertime account. Every call reads the database; nothing is cached.

#include "kl_datetime.h"
#include "wtincludes.h"

#include <QString>
#include <QStringList>

namespace kl {

// Balance of the user's live account of the type; 0 without account or user.
float GetOvertimeAccountHours(const QString &user_nr, TWTOvertimeAccounttype accounttype = wtotOvertime);

// Inserts an account when the user has no live one of the type and gives its
// key back in `overtimeaccount_nr`; with one already there the argument is left
// as it was. An empty user gives empty text. True when an account was inserted.
bool CreateOvertimeAccount(const QString &user_nr, TWTOvertimeAccounttype accounttype, QString &overtimeaccount_nr);

// Key of the user's live account of the type; empty text when none. True when found.
bool GetOvertimeAccountNr(const QString &user_nr, TWTOvertimeAccounttype accounttype, QString &overtimeaccount_nr);

// The user has a live account of the type whose key differs from the given one
// (any of them, should there be several); false for a user key that is not set.
bool OtherOvertimeAccountExists(const QString &user_nr, TWTOvertimeAccounttype accounttype,
                                const QString &overtimeaccount_nr);

// Writes the sum of the live bookings as the balance; true when written.
bool RecalculateOvertimeAccount(const QString &overtimeaccount_nr);

// Books the hours for the period onto the account and raises its balance by
// them. 0 hours book nothing unless `force`. Returns the booking's key (also in
// `overtime_nr`), empty text when nothing was booked.
QString BookOvertime(const QString &overtimeaccount_nr, const QString &comment, bool force, QString &overtime_nr,
                     double hours, TDateTime date_begin, TDateTime date_end);

// Cancels the live booking (with the signed-in user and the time) and, in the
// same transaction, undoes the month-end closing whose request names it
// (which needs the right to reopen a closed month, checked before anything is
// written) and recalculates its account. True when the booking was cancelled.
bool CancelOvertime(const QString &overtime_nr);

// Overtime hours of the user's live day totals before today that belong to a
// month request not yet accounted / confirmed / approved (but confirmed).
// Year and month both above 0 restrict the sum to that month; month 0: all.
float GetUnaccountedOvertimeHours(const QString &user_nr, int year, int month);
float GetUnconfirmedOvertimeHours(const QString &user_nr, int year, int month);
float GetUnapprovedOvertimeHours(const QString &user_nr, int year, int month);

// ---- month-end closing of one employee

// The month-end closing for the user: year 0 (or below) takes the current
// year and the five before it, oldest first, month 0 every month of a year.
// A month that began after today minus one month is skipped silently, one
// whose end is not reached with its message; a month with days in
// unaccounted requests is closed (asking first when a single month was
// given; the user's no or a failure ends that year's remaining months; a
// month accounted before is not closed again and counts as nothing closed),
// and for a single month without such days "Es konnten keine noch nicht
// abgeschlossenen Zeiten für den Monat Februar 2026 gefunden werden." is
// shown. When something was closed, the recalculation of the user's overtime
// account decides the result; otherwise false. Needs the closing right.
bool CloseMonthsForUser(void *owner, const QString &user_nr, int year, int month);

// The entries of the close-month choice, one flag each.
enum TWTCloseMonthChoice : quint8 {
    wtcmcCurrent = 1,        // "Aktuell (<previous month>)": the previous month
    wtcmcPreviousMonth = 2,  // "Vormonat (<month before>)": the month before the previous month
    wtcmcCurrentYear = 4,    // "Aktuelles Jahr (<year>)": every month of the current year
    wtcmcPreviousYear = 8,   // "Vorjahr (<year - 1>)": every month of the previous year
    wtcmcAll = 16,           // "Alles": the current year and the five before
};

// The year and month CloseMonthsForUser gets for a choice made on `today`:
// months counted back from today (day clamped), month 0 for a whole year,
// year 0 for "Alles". False for a value that is not one of the flags.
bool CloseMonthChoicePeriod(int choice, TDateTime today, int &year, int &month);
// The entries offered for the flags on `today`, in the dialog's order, each
// with its flag ("Aktuell (Januar 2026)", ...); "&Abbrechen" is not among them.
QList<QPair<int, QString>> CloseMonthChoiceEntries(int choiceflags, TDateTime today);
// The choice "Monat abschließen" with the entries of the flags and
// "&Abbrechen"; the chosen period goes to CloseMonthsForUser. False for
// cancel or when nothing was closed.
bool ShowCloseMonthDialog(void *owner, const QString &user_nr, int choiceflags);

} // namespace kl
