#pragma once
// What the signed-in user is measuring, read from the database into one record
// for the time panel and the other desktop views: the running entry, its
// project and task, the pause, and the user's booked minutes of the day, week
// and month. Read either in the calling thread or as a thread-pool task on a
// connection of its own whose result the main thread takes over. Both reads
// make the running entry they found the program's current one.

#include "conversions.h"
#include "kl_datetime.h"
#include "klincludes.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace kl {

class TKLADConnection;

struct TKLUserStatusData {
    QString user_nr;   // not filled by the reads
    QString activeproject_nr;
    QString activetimes_nr;
    QString activetodo_nr;
    QString activeparentproject_nr;
    QString activeclient_nr;
    QString activepricegroup_nr;
    QString activepricetable_id_nr;
    QString activeprojectname;
    QString activetodosubject;
    int activetodonumber = 0;
    int activeprojecticon = 0;
    int activeprojectaccountmode = 0;
    bool ActiveProjectNoIdlePause = false;
    int ActiveProjectProgress = 0;
    bool activeprojectIsMainproject = false;
    bool ActiveProjectIsInterrupt = false;
    bool ActiveProjectBlinking = false;
    QString activepricegroupname;
    QString activepricetablename;
    int activeprojecttodosopen = 0;
    int activeprojectdocuments = 0;
    int activetodonotes = 0;
    TDateTime activetimestampstart;
    TDateTime activetimestampend;   // the moment of the read
    int activetimestamptotal = 0;   // running minutes less every pause
    int activetimestamppause = 0;   // minutes of the finished pauses
    TDateTime activetimestamppausesince;   // 0 when not paused
    QString activetimestampcomment;
    bool IsIdlePause = false;   // kept by the time panel; a read leaves it alone
    TDateTime StandyByPauseSince;
    int UserMinutesNeededToday = 0, UserMinutesNeededWeek = 0, UserMinutesNeededMonth = 0;
    int ProjectMinutesNeededDay = 0, ProjectMinutesNeededTotal = 0, MainProjectMinutesNeededtotal = 0,
        TodoMinutesNeededTotal = 0;
    int MinutesEstimatedProject = 0, MinutesEstimatedMainProject = 0, MinutesEstimatedTodo = 0;
    int MinutesNeededProject = 0, MinutesNeededMainProject = 0;
    int MinutesEstimateRemainingProject = 0, MinutesEstimateRemainingMainProject = 0;
    long double TotalMoneyActiveTodo = 0, TotalMoneyActiveProject = 0, TotalMoneyActiveMainProject = 0;
    int ActiveClientCurrency_Lcid = 0;
    TKLGetPriceFromMode activeprojectGetPriceFrom = gpmProject;
    TDateTime _lastread;
};

// The periods of the minute sums.
enum TKLMinutesPeriod { klmpAll = 0, klmpToday = 1, klmpWeek = 2, klmpMonth = 3, klmpYear = 4 };

// The user's booked minutes in the period (any other value: today), narrowed
// to the client, project, main project and task that are set: closed, live
// entries on projects whose account mode is not none. 0 when nothing counts or
// a key is neither empty nor GUID text (then nothing is read). No connection:
// the main connection.
int GetUserMinutesNeeded(TKLADConnection *adc, const QString &userNr, int period, const QString &clientNr = QString(),
                         const QString &mainProjectNr = QString(), const QString &projectNr = QString(),
                         const QString &todoNr = QString());

// The record the views show (main thread only).
TKLUserStatusData &ActiveUserStatus();
// The time panel's light mode: the status reads skip the counts and the long
// sums. Off at start.
bool KLStatusLightMode();
void KLSetStatusLightMode(bool on);

// Reads the user's status (empty: the signed-in user) into the record on the
// main connection, with the extended values unless light mode is on, and makes
// its keys the program's running entry. False, with the record cleared, for a
// user key that is the empty key or no GUID text.
bool ReadActiveUserStatus(TKLUserStatusData &status, const QString &userNr, bool sumUserMinutesToday,
                          bool sumProjectMinutesDay);

// The read itself on the given connection (none: the main connection); it
// leaves the program's keys alone. `extended` adds the counts and long sums;
// `withTotals` the projects' own totals and remaining estimates.
bool ReadUserStatusOn(TKLADConnection *adc, TKLUserStatusData &status, const QString &userNr, bool extended,
                      bool withTotals, bool sumUserMinutesToday, bool sumProjectMinutesDay);

// Starts the read as a thread-pool task on a connection of its own and returns
// at once. The task starts from a copy of ActiveUserStatus and takes the
// extended switch from light mode (the flag is not used). Its result reaches
// the main thread by a queued call, which stores it in `target` and in the
// program's keys and then calls `done` (may be empty); a result whose read
// began before the latest start, stop or pause of this program is dropped.
// `target` must outlive the task (ActiveUserStatus does).
void KLBLActiveUserStatusReadThread(TKLUserStatusData *target, bool extendedinfo, const QString &user_nr,
                                    bool SumUserMinutesNeededToday, bool SumProjectMinutesNeededDay,
                                    std::function<void(bool taken)> done = {});

// What the time entry is worth to the client for that many minutes (the
// caller's value is not changed): the entry's project, main project and price
// table with its price group at this moment, and the signed-in user's rates.
// 0 when the project books nothing, the entry is missing or the key is no GUID
// text (then nothing is read). No connection: the main connection.
Currency GetTimestampExternalPrice(TKLADConnection *adc, int minutes, const QString &timesNr);

// Called by the running-entry procedures after every start, stop and pause:
// thread reads begun before it are out of date.
void KLNoteRunningEntryChange();
// Waits until the thread reads have finished (program end, tests).
void KLWaitForStatusReads();

} // namespace kl
