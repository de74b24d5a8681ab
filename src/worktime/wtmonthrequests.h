#pragma once
// The month requests around the month-end closing: the state change of a
// request with the user and date columns each state writes, whether a month
// has ended, whether an employee still has days in unaccounted requests, and
// the clean-up of open requests after the approval settings changed. Every
// day total and stamp names its request in monthtotalrequest_nr, or the empty
// key while it belongs to none (the placeholder request of every database).

#include "wtincludes.h"

#include <QString>

namespace kl {

// Sets the live request's approvalstate and lastchange and, by state:
// 0 clears the confirmation, approval, accounting and rejection columns;
// 1 confirmedbyuser_nr / date_confirmedbyuser, 2 approvedbysupervisor_nr /
// date_approvedbysupervisor (and clears the rejection), 3 accountedby_nr /
// date_accounted, 4 rejectedby_nr / date_rejected := the signed-in user and
// now; other values write the state alone. False for an unset or malformed
// key (nothing runs); otherwise whether the statement ran.
bool SetMonthtotalRequestState(const QString &monthtotalrequest_nr, quint8 state);

// Whether the month has ended: from the first moment of the next month on.
// False for a year before 2000 or a month outside 1..12. Not yet ended and
// `showmessage`: the information "Das Monatsende des abzuschließenden Monats
// Februar 2026 ist noch nicht erreicht." titled "Monatsende noch nicht erreicht".
bool IsMonthEndReached(int year, int month, bool showmessage);

// Whether the user has a live day total with its start in the month (month 0:
// the whole year) that belongs to a request not yet accounted; free days
// belong to the placeholder request and count. False for a year before 2000,
// a month outside 0..12 or an unusable user key.
bool HasUnaccountedMonthTotals(const QString &user_nr, int year, int month);

// Cancels every live request that is not accounted and frees the day totals
// and stamps that named one of them, in one transaction. True when all three
// statements ran.
bool DiscardOpenMonthtotalRequests();

// Whether a live request exists that is not accounted.
bool HasOpenMonthtotalRequests();

// The month as "Februar 2026", the form of every month-request text.
QString WTMonthText(int year, int month);

} // namespace kl
