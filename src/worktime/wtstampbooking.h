#pragma once
// Writing and cancelling single work-time stamps, and the two questions every
// booking asks first: the employee's attendance state and whether the same
// stamp was booked a moment ago. Every stamp of the system is written through
// CreateWorktimestamp (terminal, punch clock, manual entry), so the come/go
// pairing lives here and nowhere else.
//
// Also the captions of the work-time enumerations and the time and duration
// texts of messages, logs and views.

#include "kl_datetime.h"
#include "wtincludes.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace kl {

class TKLADConnection;
class TWTWorktimestamp;
struct TWTKnownDayStamps;

// Writes one stamp. An empty user is the signed-in user; an empty workplace
// the empty key; a stamp time of 0 is now. Nothing is written (empty result,
// with a log line) when the employment check does not answer 1, when the
// stamp's day is closed (with showmessages the closed-day message), when the
// user is no key, when the stamp time is a bare time without a date, or when a
// go follows its open come within the same minute (the come is cancelled then).
// Without a given pair key a go closes the newest come of its own day. With
// `recalculate` the day total of the stamp's day is recalculated; its messages
// go through the notifier. The pairing, the row, the day total and the log row
// are written in one transaction on the main connection (joining the one it is
// in), and the listeners (`notify`) hear of the stamp once it is committed.
// With `known` (the stamps of the stamp's day, read in the transaction the
// booking joins) the pairing and the day total take the day's stamps from
// there, and the stamp written is added to them.
QString CreateWorktimestamp(const QString &user_nr, TWTStampType stamptype, const QString &workplace_nr,
                            TDateTime stamptime, TWTStampMode stampmode, TWTStampDevice stampdevice,
                            const QString &comment, bool notify, bool ismanualentry, bool showmessages,
                            bool recalculate, const QString &pair_nr = QString(), TWTKnownDayStamps *known = nullptr);

// The user and time of the stamp, cancelled or not (with `liveonly` an
// uncancelled one only); false when there is none. The key has passed the
// key check.
bool ReadWorktimestampOwner(const QString &worktimestamp_nr, bool liveonly, QString &user_nr, TDateTime &stamptime);

// Cancels the stamp and recalculates its day. False for an unset or bad key,
// an unknown or already cancelled stamp, and a stamp of a closed day (with a
// message).
bool CancelWorktimestamp(const QString &worktimestamp_nr, bool notify);

// The attendance state from the newest uncancelled stamp between the start of
// the reference time's day and the reference time (0: now). Stamps of earlier
// days never count; a business errand gives wtpsUnknown.
quint8 GetLastTimestampState(const QString &user_nr, TDateTime reftime = 0);

// Whether an uncancelled stamp of the user (empty: the signed-in user) with
// the same type lies in the minute of the stamp time (0: now).
bool FindDuplicateTimestamp(const QString &user_nr, TWTStampType stamptype, TDateTime stamptime = 0);

// One stamp as the booking checks see it; cancelled stamps included.
struct TWTDayStamp {
    QString worktimestamp_nr;
    QString worktimestamp_pair_nr;
    TDateTime stamptime;
    int stamptype = -1;
    int stampmode = 0;
    int stampdevice = 0;
    bool cancelled = false;
    // What the day total's pairing takes from a stamp besides.
    bool ismanualentry = false;
    QString workplace_nr;
    QString comment;
    TDateTime date_created;
    TDateTime lastchange;
    QString creator_nr;
    QString lastchangeby_nr;
};
using TWTDayStamps = std::vector<TWTDayStamp>;

// The stamps of an employee's whole days as one read in the booking's
// transaction found them, handed on through the booking so that nothing of
// the days is read again: CreateWorktimestamp pairs from them and adds what
// it writes, the day total is computed from them.
struct TWTKnownDayStamps {
    QString user_nr;
    TDateTime firstDay;   // the start of the first day read
    int days = 0;
    TWTDayStamps stamps;

    // The days of them that a closed-day test of the same transaction found
    // open (day numbers): the later writes of the booking do not ask again.
    std::vector<qint64> openDays;

    // Whether they hold the user's whole day of the time.
    bool Covers(const QString &user, TDateTime day) const;
    // Whether they hold the day and it was found open.
    bool FoundOpen(const QString &user, TDateTime day) const;
    // Notes the day as found open (a day they do not hold is not noted).
    void NoteOpen(const QString &user, TDateTime day);

    // The absence type of days that a read of the same transaction found
    // (day number, key; empty: no absence), so the day total does not ask again.
    std::vector<std::pair<qint64, QString>> absences;
    // The absence type noted for the day; none when it was not noted.
    const QString *NotedAbsence(const QString &user, TDateTime day) const;
    // Notes the absence type of the day (a day they do not hold is not noted).
    void NoteAbsence(const QString &user, TDateTime day, const QString &absencetype_nr);

    // The key of the first live day total (by its time) of each day they
    // hold (day number, key; empty: the day has none), when ReadKnownDayStamps
    // read them with the stamps: the day total's write does not look it up.
    // Whoever writes a day's total in the same transaction notes it here, or
    // forgets them all.
    std::vector<std::pair<qint64, QString>> totals;
    bool totalsKnown = false;
    // The key noted for the day (empty: no total); none when it is not known.
    const QString *KnownTotal(const QString &user, TDateTime day) const;
    // Notes the day's total (a day they do not hold, or totals not read, are not noted).
    void NoteTotal(const QString &user, TDateTime day, const QString &worktimetotal_nr);
    void ForgetTotals();
};

// Every stamp of the user, cancelled ones too, from the start of the day of
// `day` over `days` whole days, oldest first, in one read: what a booking
// needs to know about the day without asking the server again. False (and
// nothing read) when the user is no key or the day lies outside the calendar;
// a failed read raises. None: the main connection.
bool ReadDayStamps(const QString &user_nr, TDateTime day, int days, TWTDayStamps &stamps,
                   TKLADConnection *adc = nullptr);
// ReadDayStamps into `known` (user and days set as read), and in the same
// read the key of each of those days' first live total.
bool ReadKnownDayStamps(const QString &user_nr, TDateTime day, int days, TWTKnownDayStamps &known,
                        TKLADConnection *adc = nullptr);
// The uncancelled ones of the known stamps as the stamp list holds them (for
// TWTWorktimestamps::AssignStamps).
std::vector<std::unique_ptr<TWTWorktimestamp>> WorktimestampsOf(const TWTKnownDayStamps &known);
// GetLastTimestampState over the stamps of the reference time's day.
quint8 LastTimestampStateOf(const TWTDayStamps &stamps, TDateTime reftime);
// FindDuplicateTimestamp over the stamps of the stamp time's day.
bool HasDuplicateTimestamp(const TWTDayStamps &stamps, TWTStampType stamptype, TDateTime stamptime);

// The reminder for a work day that was not stamped out (the punch clock asks
// it before a come stamp): the signed-in user's come stamps of the last
// `days` days (below 1: one) that have no go are offered from the newest to
// the oldest, those of today only with `includetoday`. For each the user is
// asked whether to enter the missing go now and, on yes, for its time (the
// proposal: the end of the last project time entry of that day, else the
// start of the day); a time not after the come is refused and asked again,
// cancel goes on with the next one. A go stamp is written as a manual entry
// of the signed-in user. Questions go through the interaction in force (owner:
// the calling form, none in headless code). True when a go stamp was written;
// false at once while a call is already running.
bool CheckForgottenStampOut(void *owner, int days, bool includetoday);

// ---- texts

QString FormatTimeOfDay(bool withseconds, bool withmilliseconds, TDateTime value);
QString FormatDateTimeText(bool withseconds, bool withmilliseconds, TDateTime value);
QString FormatDurationHours(bool decimal, bool fixedtwo, bool blankzero, int digits, double hours);
// Hours by the user's duration display settings: decimal or "h:mm".
QString FormatDuration(double hours);

// Captions; a value outside the list gives empty text.
QString GetStamptypeText(int value);
QString GetStampmodeText(int value);
QString GetStampdeviceText(int value);
QString GetPresenceStateText(int value, bool showunknown);
QString GetCuthoursModeText(int value);
QString GetNotifyhoursModeText(int value);
QString GetApprovalstateText(int value);
QString GetOvertimeAccounttypeText(int value);
QString GetVacationaccountTypeText(int value);

} // namespace kl
