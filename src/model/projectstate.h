#pragma once
// A project's state and progress with their history rows and internal
// messages, the state of all subprojects, archiving with the subprojects, the
// project status report e-mail and the notifications of state and progress
// changes, and the estimate of a project's end from an employee's planned
// hours. Main connection; `owner` is the calling form (none in headless code).
//
// A project key that is unset or no GUID key gives false without a statement.

#include "kl_datetime.h"
#include "kl_hook.h"

#include <QString>

#include <functional>

namespace kl {

// Don't-ask-again keys of the questions.
inline constexpr char16_t KLAskUnbilledTimestamps[] = u"{17CD593E-76A0-4097-9758-D0E068F2CC69}";
inline constexpr char16_t KLAskNoTimestamps[] = u"{E0D56B50-5D86-4D86-BDE7-33CF12EF5A00}";
inline constexpr char16_t KLAskOpenTasks[] = u"{576A6D1E-7E20-4161-BEC5-AD7A2A6732A1}";
inline constexpr char16_t KLAskSubprojectsState[] = u"{8C1DA90F-4560-40DB-987D-FB3DC9281F40}";
inline constexpr char16_t KLAskEstimateWithWeekends[] = u"{62020E80-A0A2-41C4-822F-8167FBE3D8B6}";

// ---- the e-mail report dialog

// The e-mail report dialog of the printing side: owner, report file (may be
// empty), recipients, subject, body, send flag, contact key, settings section.
// True when the mail went out. The desktop installs it; tests script it.
using TKLEmailReport = std::function<bool(void *owner, const QString &reportFile, const QString &recipients,
                                          const QString &subject, const QString &body, bool send,
                                          const QString &contactNr, const QString &settingsSection)>;
THookSlot<TKLEmailReport> &KLEmailReportHook();
// Opens the installed dialog; without one (headless) the mail counts as
// cancelled: a log line, false.
bool ShowEmailReportFor(void *owner, const QString &reportFile, const QString &recipients, const QString &subject,
                        const QString &body, bool send, const QString &contactNr,
                        const QString &settingsSection = QString());
// The dialog for a client: subject "Vantrel: " and the suffix, the client's
// main contact (none for an empty client key), no settings section.
// `furtherText` has no effect.
bool ShowClientEmailReport(void *owner, const QString &reportFile, const QString &subjectSuffix,
                           const QString &recipients, const QString &body, const QString &furtherText, bool send,
                           const QString &clientNr);

// ---- state and progress

// Whether the project may take the new state: billed (5) asks while live
// entries are still to be billed; closed (3) and billed ask when the project
// has no live entry at all and, with the task module, while tasks are open.
// True when every question was answered yes (or none was asked).
bool ConfirmProjectStateChange(void *owner, const QString &projectNr, int state);

// After ConfirmProjectStateChange: writes the state when it differs, together
// with a history row (projectprogress) and, for the cancelled state 2, with
// the project's live tasks rejected and its reminders done. Then the user
// (when given) gets internal message 17 and the state-change notification
// runs. True when the state was written (for state 2 also tasks and
// reminders); false, with nothing written and nobody told, when it was the
// state already.
bool SetProjectState(void *owner, const QString &projectNr, int state, const QString &informUserNr = QString());

// Asks "Projektstatus setzen", then gives every live subproject of the main
// project the state (SetProjectState; with informInCharge its own person in
// charge is told). True when at least one subproject changed.
bool SetSubprojectsState(void *owner, const QString &mainProjectNr, int state, bool informInCharge);

// Writes the progress when it differs, with a history row; with internal
// messaging the person in charge gets message 18 and the second person in
// charge 17; then the progress notification runs. True when the row was written.
bool SetProjectProgress(void *owner, const QString &projectNr, int progress);

// Archives the project on `date` (0: un-archives it); a main project takes its
// live subprojects along. With followMain, archiving the last live, not
// archived subproject archives its main project on the same date (the main
// project's row only). mainProjectNr may be empty (then read). All rows are
// written together: true when all were written, else nothing changed.
bool ArchiveProject(const QString &projectNr, bool followMain, const QString &mainProjectNr, TDateTime date);

// ---- notifications

// The status report of the project (client, name, state, progress, dates,
// minutes, the signed-in user, the reason) put into the template (empty: the
// user's e-mail text, else "%TEXT%") at every "%TEXT%", and handed to the
// e-mail report dialog with the project's main contact. The dialog's result;
// false when the project cannot be read.
bool SendProjectStatusReport(void *owner, const QString &projectNr, const QString &reportFile,
                             const QString &recipients, const QString &textTemplate, const QString &reason,
                             bool send);
// When the project notifies on state changes: to its recipients as a status
// report with its notification text as template; without recipients but with
// a client, to the client with the text as body. The dialog's result; false
// when the project does not notify.
bool SendStateChangeNotification(void *owner, const QString &projectNr, const QString &reason);
// The same for progress changes.
bool SendProgressNotification(void *owner, const QString &projectNr, const QString &reason);

// ---- estimate

// The end of a project of `effortMinutes` starting on `startDate` for an
// employee chosen in the user picker, from his planned hours a day and working
// days a week, with or without weekends as the user answers. endDate is set
// whenever the employee has both values; true when the user takes the date.
bool EstimateProjectEnd(int effortMinutes, TDateTime &endDate, TDateTime startDate);

} // namespace kl
