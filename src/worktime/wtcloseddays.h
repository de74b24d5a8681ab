#pragma once
// Closed days. A day of an employee is closed when its day total belongs to a
// month request that has gone past state 0 (confirmed, approved, accounted or
// rejected), or when it lies in a month whose request is accounted: a closed
// month is closed as a whole, its days without a day total included, so that
// nothing can be added to hours already credited. Every procedure that writes
// stamps, absences or day totals asks WTCheckDaysOpen before it writes and
// writes nothing of a closed day.

#include "kl_datetime.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace kl {

// The captions of a refusal: a change or an addition, and a deletion.
inline constexpr QStringView kWTClosedDayCaptionChange = u"Ändern nicht möglich";
inline constexpr QStringView kWTClosedDayCaptionDelete = u"Löschen nicht möglich";

// The user's closed days from the first date to the last (whole days, both
// included) as day numbers, in ascending order. None for a user key that is
// not set or no key (nothing is read then) and for a last date before the
// first.
std::vector<qint64> WTClosedDaysOfRange(const QString &user_nr, TDateTime datefrom, TDateTime datetill);
// The read WTClosedDaysOfRange makes: the closed spans (span_from,
// span_till) that touch the days from `from` up to before `next` (date
// literals), the user bound as ":<totalsUser>" and ":<monthUser>". A read that
// finds none of them for one day found that day open.
QString WTClosedDaySpansSql(const QString &from, const QString &next, const QString &totalsUser,
                            const QString &monthUser);

// "Der Tag "<date>" wurde für Mitarbeiter "<name>" bereits abgeschlossen."
QString WTClosedDayText(const QString &user_nr, TDateTime itemdate);

// The guard before a write: true when none of the user's days is closed (the
// times of day do not count). Otherwise the first closed day's text is shown
// under the caption (with showmessages; a log line either way) and the result
// is false: the caller writes nothing. A user key that is not set or no key
// closes nothing; the caller's own key check refuses it.
bool WTCheckDaysOpen(const QString &user_nr, const std::vector<TDateTime> &days, QStringView caption,
                     bool showmessages = true);
// The same for every day from the first date to the last.
bool WTCheckRangeOpen(const QString &user_nr, TDateTime datefrom, TDateTime datetill, QStringView caption,
                      bool showmessages = true);

} // namespace kl
