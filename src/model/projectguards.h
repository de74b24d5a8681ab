#pragma once
// The small tests in front of a booking, a new task or a new billing item on a
// project: whether the project's state still allows it, and whether its time
// estimate is or would be exceeded. Each reads one value of the project row,
// decides and, when asked, tells the user why (owner: the calling form, none
// in headless code). Keys that are not GUID text reach no statement.

#include <QString>

namespace kl {

// Holding it lets the user book times on projects in any state.
inline constexpr char16_t KLRightBookOnClosedProjects[] = u"{8CAB763A-5496-4AD5-AAFA-71188D9AD6FF}";
// The state answered for a project key that is not set (or not GUID text).
inline constexpr int KLProjectStateNoProject = 200;

// The project's state (0 when the row or its value is missing); 200 for a key
// that is not set or not GUID text.
int GetProjectState(const QString &projectNr);
// Times may be booked in states 0, 1 and 100 to 109 (the state taken as a
// byte), in every state with the override right. A refusal with showMessage
// restores the wait cursor and shows "Nachtrag nicht möglich".
bool CanBookTimeOnProject(void *owner, const QString &projectNr, bool showMessage);
// The same rule for a state that is known already.
bool CanBookTimeInProjectState(void *owner, int state, bool showMessage);
// Refuses closed (3) and billed (5) projects; an empty key is accepted.
bool CanAddTaskToProject(void *owner, const QString &projectNr, bool showMessage);
// Refuses billed (5) projects; an empty key is accepted.
bool CanAddItemToProject(void *owner, const QString &projectNr, bool showMessage);

// Before booking (with ProjectsWarnOnEstimation only): false when the project's
// minutes plus `minutes` would pass its estimate (0 or less: none).
bool CheckProjectEstimate(void *owner, const QString &projectNr, int minutes, bool showMessage);
// After booking (with ProjectsWarnOnEstimation only): false when the minutes
// before these `minutes` had reached the estimate already; both persons in
// charge then get internal message 21 about the project.
bool CheckProjectEstimation(void *owner, const QString &projectNr, int minutes, bool showMessage);
// Whatever the setting: true when the booked minutes pass (countEqual: reach)
// the estimate.
bool IsProjectEstimateExceeded(void *owner, const QString &projectNr, bool showMessage, bool countEqual);
// The estimate less the booked minutes; 0 for an unset key or a missing row.
int ProjectEstimateMinutesLeft(const QString &projectNr);

} // namespace kl
