#pragma once
// What a small running-entry panel shows besides its buttons: the projects a
// user can start (live, with a time account), the texts of the status record,
// and the user's latest time entry as one line. Main thread, main connection.

#include "userstatus.h"

#include <QList>
#include <QString>

namespace kl {

struct TKLStartableProject {
    QString project_nr;
    QString projectname;
};

// Live projects with a time account that are not archived, by name.
QList<TKLStartableProject> KLReadStartableProjects();

// The status record in words: empty texts where nothing runs.
struct TKLRunningEntryTexts {
    QString project;       // display name of the running project; "Kein Projekt gestartet" when none
    QString task;          // "#<number> <subject>" of the running task; empty without one
    QString since;         // start of the entry, "dd.mm.yyyy hh:mm"
    QString running;       // running minutes less pause, "h:mm"
    QString pause;         // minutes of the finished pauses, "h:mm"
    QString pausedSince;   // "seit hh:mm" while paused
    QString today, week, month;   // the user's booked minutes, "h:mm"
};
TKLRunningEntryTexts KLRunningEntryTexts(const TKLUserStatusData &status);

// The user's latest time entry by start (empty user: the signed-in one) as
// "<project>: dd.mm.yyyy hh:mm - hh:mm, <minutes> Min., Pause <minutes> Min."
// ("läuft" for an open end, " (storniert)" for a cancelled row); empty when
// there is none or the key is no GUID text.
QString KLLatestTimeEntryText(const QString &userNr);

} // namespace kl
