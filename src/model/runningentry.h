#pragma once
// The running time entry of a user: starting it (closing the entry that ran
// before), pausing and resuming it, stopping it with pause, rounding and the
// minute totals, and the queries of the running entry. Main thread, main
// connection; the keys of the signed-in user's entry are mirrored in
// KLRunningEntry(). Questions, inputs, pickers, alerts and the workstation
// lock go through the interaction in force (owner: the calling form, none in
// headless code). Keys that are not GUID text reach no statement.

#include "kl_datetime.h"

#include <QString>

namespace kl {

inline constexpr char16_t KLRightProjectStart[] = u"{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}";
inline constexpr char16_t KLRightTaskStart[] = u"{503FA8A4-3F72-4405-8B7E-94D843537C08}";
inline constexpr char16_t KLRightStartProjectsInPast[] = u"{668C9F02-7DBD-4052-A27A-417E24EFC9E5}";
inline constexpr char16_t KLRightHistoryAdd[] = u"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}";
// Don't-ask-again keys of the refusals and questions.
inline constexpr char16_t KLAskNoTimeAccount[] = u"{A1674B3A-324F-4C71-942A-18A1FF501FA0}";
inline constexpr char16_t KLAskTaskAlreadyDone[] = u"{32B008F0-ADD9-41A3-B9E2-AC25D32A2346}";
inline constexpr char16_t KLAskTaskProjectState[] = u"{D133ADC0-A2AA-4445-BA6E-565622674E98}";
inline constexpr char16_t KLAskStopStopProject[] = u"{4D85C9B3-B6E1-4DF8-8365-1168B504205E}";

// Starts a running entry of the user (empty: the signed-in user) on the
// project, or on the task's project for a task; start 0 is now without
// seconds. With askRetroactive (or Ctrl alone held, the user setting
// StartProjectsInPast and noCtrlRetroactive off) the minutes to go back are
// asked. The entry that ran before ends at the new start. True when started.
bool StartTimestamp(void *owner, const QString &projectNr, const QString &todoNr, const QString &userNr,
                    bool askRetroactive, const QString &comment, TDateTime startTime, bool noCtrlRetroactive,
                    const QString &activityNr, const QString &pricegroupNr, const QString &location,
                    const QString &workareaNr, const QString &workprocessNr);
bool StartTimestampSimple(void *owner, const QString &projectNr, const QString &todoNr, const QString &userNr,
                          bool askRetroactive, const QString &comment, TDateTime startTime);

// Stops the user's running entry at endTime (0: now; out: the end the next
// entry of a switch starts at). The row is closed only while it still runs:
// a second stop of the same entry books nothing, clears the keys and has the
// status read again. Past the project's estimate (with starts refused there)
// the time beyond it goes to another project or lapses, as the user chooses;
// with price tables the closed entry is split at the table's day factors.
// After the entry of a telephone call the project that ran before it starts
// again. True when the stop ran to its end (also with nothing to stop); false
// when refused or failed, the entry then keeps running.
bool KLBLProjectStopImpl(void *owner, TDateTime &endTime, const QString &userNr, bool noFollowUp, bool fromSwitch,
                         const QString &comment, bool keepEnd);
bool StopTimestampNow(void *owner, const QString &userNr, bool noFollowUp, bool fromSwitch, const QString &comment,
                      bool keepEnd);

// Pauses the running entry, or resumes it adding the pause minutes (both ends
// cut to the minute). With a pause project configured that project is started
// instead (and the running one again when it is the pause project): false.
// True when the row was updated.
bool PauseActiveTimestamp(void *owner, bool silent, const QString &userNr, bool askWithMenu, TDateTime pauseTime,
                          bool noStateBroadcast);

// The actions on the signed-in user's running entry. Cut: stops it at an
// entered earlier end (after its start). Split: the split dialog; the entry
// keeps running. Discard: stops it after a question and cancels the row with
// its totals. Rebook: stops it and moves it to a chosen project (no task) or
// to a chosen task of the running project. True when done.
bool CutActiveTimestamp(void *owner);
bool SplitActiveTimestamp(void *owner);
bool DiscardActiveTimestamp(void *owner);
bool RebookActiveTimestamp(void *owner);
bool RebookActiveTimestampToTask(void *owner);

// The running entry of the user: for the signed-in user the mirrored keys,
// for another one the database.
QString GetRunningProject_nr(const QString &userNr);
QString GetRunningTodo_nr(const QString &userNr);
QString GetRunningTimes_nr(const QString &userNr);
bool IsActiveTimestamp(const QString &timesNr);
bool IsActiveProject(const QString &projectNr);
bool IsActiveTask(const QString &todoNr);
// True when the project or its main project books time through tasks only;
// with showMessage the user is told.
bool IsProjectTasksOnly(void *owner, const QString &projectNr, bool showMessage);

// With the user setting QuickStartActive and a right to create projects:
// creates the quick-start project "Schnellstart <day, date time>" for the
// client (none: empty) and starts it; the follow-up of the user setting
// QuickStartAction runs when it is stopped. True when started.
bool StartQuickStartProject(void *owner, const QString &clientNr);

// The name question of a quick-start project: a non-blank answer (single
// quotes become double quotes) renames the project. True when renamed.
bool AskQuickStartProjectName(void *owner, const QString &projectNr);

// Installs the stop into the hooks the other procedures call
// (KLBLProjectStop, StopActiveTimestamp).
void KLInstallRunningEntryHooks();

} // namespace kl
