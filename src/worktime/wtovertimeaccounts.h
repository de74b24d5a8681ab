#pragma once
// Overtime accounts: one live account per employee and account type, whose
// balance is the sum of its bookings. The terminal's time-account display and
// the punch clock read the balance; the month closing books onto the
// wtotOvertime account. Every call reads the database; nothing is cached.

#include "kl_datetime.h"
#include "wtincludes.h"

#include <QString>

namespace kl {

// Balance of the user's live account of the type; 0 without account or user.
float GetOvertimeAccountHours(const QString &user_nr, TWTOvertimeAccounttype accounttype = wtotOvertime);

// Inserts an account when the user has no live one of the type and gives its
// key back in `overtimeaccount_nr`; with one already there the argument is left
// as it was. An empty user gives empty text. True when an account was inserted.
bool CreateOvertimeAccount(const QString &user_nr, TWTOvertimeAccounttype accounttype, QString &overtimeaccount_nr);

// Key of the user's live account of the type; empty text when none. True when found.
bool GetOvertimeAccountNr(const QString &user_nr, TWTOvertimeAccounttype accounttype, QString &overtimeaccount_nr);

// The user has a live account of the type whose key differs from the given one.
bool OtherOvertimeAccountExists(const QString &user_nr, TWTOvertimeAccounttype accounttype,
                                const QString &overtimeaccount_nr);

// Writes the sum of the live bookings as the balance; true when written.
bool RecalculateOvertimeAccount(const QString &overtimeaccount_nr);

// Books the hours for the period onto the account and raises its balance by
// them. 0 hours book nothing unless `force`. Returns the booking's key (also in
// `overtime_nr`), empty text when nothing was booked.
QString BookOvertime(const QString &overtimeaccount_nr, const QString &comment, bool force, QString &overtime_nr,
                     double hours, TDateTime date_begin, TDateTime date_end);

// Overtime hours of the user's live day totals before today that belong to a
// month request not yet accounted / confirmed / approved (but confirmed).
// Year and month both above 0 restrict the sum to that month; month 0: all.
float GetUnaccountedOvertimeHours(const QString &user_nr, int year, int month);
float GetUnconfirmedOvertimeHours(const QString &user_nr, int year, int month);
float GetUnapprovedOvertimeHours(const QString &user_nr, int year, int month);

} // namespace kl
