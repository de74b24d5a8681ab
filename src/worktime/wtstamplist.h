#pragma once
// The stamps of one employee over a span of whole days, in memory: the come
// and go stamps of table worktimestamps, the come/go pairs formed from them,
// the worked and break minutes, the first and last time of the day, presence
// and break questions for time ranges, and the pairs as a short text. The day
// total, the booking and the manual entry read stamps through this list.
//
// Also here: the stamp change log (worktimestampslog) and turning breaks that
// exist only in memory into real stamps.

#include "kl_datetime.h"
#include "kl_hook.h"
#include "wtincludes.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

class TKLADConnection;

// One stamp.
class TWTWorktimestamp {
public:
    QString worktimestamp_nr;
    QString user_nr;
    TDateTime stamptime;
    TWTStampType stamptype = wtstIn;
    TWTStampMode stampmode = wtsmWorktime;
    TWTStampDevice stampdevice = wtsdPC;   // reading leaves it at wtsdPC
    bool ismanualentry = false;
    QString workplace_nr;
    QString comment;
    TDateTime date_created;
    TDateTime lastchange;
    QString creator_nr;
    QString lastchangeby_nr;
    QString worktimestamp_pair_nr;
    QString changed_worktime_nr;
    QString original_worktime_nr;
    bool hasnoemployment = false;
    bool isvirtual = false;   // exists only in memory
    // A go stored at 23:59:59 (the end of the first day of a period across
    // midnight): the stamp time is read to the minute, 23:59, but its pair's
    // minutes count to 24:00.
    bool endsday = false;
};

// One come/go pair; tilltime 0 means the pair is still open.
class TWTWorktimestampPair {
public:
    QString worktimestamp_pair_nr;
    QString worktimestamp_comes_nr;
    QString worktimestamp_leaves_nr;
    QString user_nr;
    TDateTime itemdate;
    TDateTime fromtime;
    TDateTime tilltime;
    qint32 minutes = 0;
    TWTStampMode stampmode = wtsmWorktime;
    TWTStampDevice stampdevice = wtsdPC;
    bool hasmanualentries = false;
    QString workplace_nr;
    QString comment;
    bool hasnoemployment = false;
    bool isvirtual_from = false;
    bool isvirtual_till = false;
    bool iscurrenttimestamp = false;   // today's running pair
    QString virtualtimestamp_pair_nr;
    bool tillendsday = false;          // the go ends the day: minutes count to 24:00
};

// What the list needs to know of an employee's employment and work model on a
// day. The employment and work-model lists are wired in through the hooks
// below; without them no employment is known.
struct TWTStampListDayModel {
    TWTBreakMode breakmode = wtbmOff;
    double flexibreakhours = 0;
    // Fixed breaks 1..3 of the day model (times of day; 0 = not set).
    TDateTime fixedbreak_from[3];
    TDateTime fixedbreak_till[3];
};

struct TWTStampListHooks {
    // Whether the user has an employment valid at the time.
    std::function<bool(const QString &user_nr, TDateTime at)> hasEmploymentAt;
    // Whether the week model valid today for the user uses fixed breaks.
    std::function<bool(const QString &user_nr)> userHasFixedBreaks;
    // The break settings of the user's employment on the day: nothing when no
    // employment, week model or day model applies.
    std::function<std::optional<TWTStampListDayModel>(const QString &user_nr, TDateTime itemdate)> dayModelAt;
    // Writes a break as real stamps (the manual entry's break insertion):
    // user, device, ignore virtual stamps, day, from, till.
    std::function<bool(const QString &user_nr, TWTStampDevice device, bool ignorevirtual, TDateTime itemdate,
                       TDateTime fromtime, TDateTime tilltime)>
        insertBreakTimestamps;
};

// The hooks in force. Unset entries act as: an employment always exists (so
// stamps are not flagged for lack of one), no fixed breaks, no day model, and
// break insertion only logs that it is not available.
THookSlot<TWTStampListHooks> &WTStampListHooks();

class TWTWorktimestamps {
public:
    TWTWorktimestamps();
    explicit TWTWorktimestamps(const QString &auser_nr);
    virtual ~TWTWorktimestamps();
    TWTWorktimestamps(const TWTWorktimestamps &) = delete;
    TWTWorktimestamps &operator=(const TWTWorktimestamps &) = delete;

    // Sets user and span; keeps the stamps and pairs already held.
    virtual void Initialize(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end);
    void Clear();

    // Reads the uncancelled stamps of the user from the first to the last day
    // (whole days) on the connection (none: the main connection), then sorts
    // and pairs them. An empty user is the signed-in user. False while another
    // read of this list runs or when the user key is not a key. Database
    // failures propagate. NotAccountedOnly has no effect.
    bool ReadFromDatabase(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end,
                          bool NotAccountedOnly, bool IgnoreFixedBreaks, TKLADConnection *adc = nullptr);
    bool ReadFromDatabase(const QString &auser_nr, int ayear, bool NotAccountedOnly,
                          TKLADConnection *adc = nullptr);
    bool ReadFromDatabase(const QString &auser_nr, int ayear, int amonth, bool NotAccountedOnly,
                          TKLADConnection *adc = nullptr);
    bool RereadFromDatabase(TKLADConnection *adc = nullptr);
    // What ReadFromDatabase does, from stamps the caller has read already
    // (uncancelled ones of the user; those outside the days are left out):
    // they are ordered as the read orders them, then sorted and paired.
    void AssignStamps(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end,
                      std::vector<std::unique_ptr<TWTWorktimestamp>> stamps);

    TWTWorktimestamp *FindByNr(const QString &worktimestamp_nr) const;
    TWTWorktimestamp *FindByDateTime(TDateTime stamptime) const;
    TWTWorktimestamp *FindByDateTime(TDateTime stamptime, TWTStampType stamptype) const;
    TWTWorktimestampPair *FindPairByPairNr(const QString &worktimestamp_pair_nr) const;

    // Sorts by time (go before come at equal times) and pairs again.
    void Sort();
    // Rebuilds pairs and sums; the number of pairs, -1 without stamps (the
    // sums then keep the values of the previous run).
    int GeneratePairsFromTimestamps(bool terminatecurrenttimestamp);
    TWTWorktimestampPair *AddPair(TWTWorktimestamp *wts1, TWTWorktimestamp *wts2);
    QString GeneratePairsText(bool addheader) const;
    int KeepOnlyNotFinalizedTimestamps();

    bool IsTimstampInTimeRange(TDateTime stamptime, TDateTime fromtime, TDateTime tilltime, bool inclusive) const;
    bool IsTimstampInTimeRangePairs(TDateTime stamptime, const QString &ignoreworktimestamp_nr,
                                    bool inclusive) const;
    bool IsUserPresentAtTimerange(TDateTime fromtime, TDateTime tilltime, bool Completely, bool inclusive) const;
    bool CheckBreakExists(TDateTime breaktimefrom, TDateTime breaktimetill, const QString &ignoreworktimestamp_nr,
                          bool ignorevirtual) const;
    bool BreakExists(TDateTime itemdate, TDateTime cometime, TDateTime leavetime) const;
    int CheckMissingFlexibreakMinutesForDay(TDateTime itemdate) const;

    TWTWorktimestamp *AddWorktimestamp(TDateTime stamptime, TWTStampType stamptype, TWTStampMode StampMode,
                                       bool IsVirtual);
    bool AddTimestampFull(TDateTime cometime, TDateTime leavetime, bool IsVirtual);
    void AddBreak(TDateTime itemdate, TDateTime cometime, TDateTime leavetime);
    void AddFixedBreaksForDay(TDateTime itemdate);
    // Reading never cuts fixed breaks into the stamps; kept for the callers.
    void AddFixedBreaks() {}
    void WriteVirtualBreaksToDatabase(const QString &auser_nr);

    // The last stamp not later than now; none when there is none.
    TWTWorktimestamp *CurrentTimestamp() const;
    TDateTime CurrentTimestampTime() const;
    QString CurrentWorkTimestampWorkplace_Nr() const;
    TWTWorktimestamp *FirstTimestamp() const;
    TWTWorktimestamp *LastTimestamp() const;

    qint32 TotalMinutes() const { return FTotalMinutes; }
    qint32 TotalBreakMinutes() const { return ftotalbreakminutes; }
    TDateTime DayStartTime() const { return FDayStartTime; }
    TDateTime DayEndTime() const { return FDayEndTime; }
    bool IsReading() const { return FIsReading; }

    std::vector<std::unique_ptr<TWTWorktimestamp>> Worktimestamps;
    std::vector<std::unique_ptr<TWTWorktimestampPair>> WorktimestampPairs;
    QString user_nr;
    TDateTime date_start;
    TDateTime date_end;

protected:
    TDateTime FDayStartTime;
    TDateTime FDayEndTime;
    qint32 FTotalMinutes = 0;
    qint32 ftotalbreakminutes = 0;
    bool FIsReading = false;
};

// Logs a change of the stamp (0 created, 1 changed, 2 cancelled) in
// worktimestampslog. The new log key; empty when the key is empty or not a
// key, the stamp cannot be read or the insert fails.
QString WriteWorktimestampLog(const QString &worktimestamp_nr, quint8 changemode);
bool WriteWorktimestampLog(const QString &worktimestamp_nr, quint8 changemode, QString &worktimestampslog_nr);

// The values of a stamp its log line repeats. stamptime must be the value as
// the database holds it (a time in whole seconds is held alike on every server).
struct TWTStampLogValues {
    QString worktimestamp_nr;
    QString user_nr;
    TDateTime stamptime;
    int stamptype = 0;
    int stampmode = 0;
    bool ismanualentry = false;
};
// As above for a stamp whose values the caller has just written, without
// reading the stamp back.
bool WriteWorktimestampLog(const TWTStampLogValues &stamp, quint8 changemode, QString &worktimestampslog_nr);

// Writes the in-memory breaks of the user (every user when empty) over the
// span as real stamps. True when any user's stamps were read.
bool WriteVirtualBreaksForUsers(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end);

} // namespace kl
