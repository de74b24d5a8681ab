#pragma once
// The task import without widgets: the list's filters (text, state and
// creation date), reading the list from a task source with new keys given
// and written back, and the import of the ticked tasks into table `todo`
// (a second import of a task updates its row).
//
// An existing row is only ever written when its key is a GUID key, it is a
// task (not a template), the user may edit it ("Aufgaben bearbeiten", and for
// another user's task "Aufgaben anderer Mitarbeiter bearbeiten") and its
// project does not lock its tasks; a new row needs "Aufgaben anlegen". Other
// rows are refused, counted and named in the result. Each row is written in
// a transaction of its own, so a cancel or a database error keeps the rows
// written before.

#include "dateranges.h"
#include "kl_datetime.h"
#include "taskicalsource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// ---- the list's filters

// The state filter's items: "< Alle >", "Erledigt", "Offen", "Fällig".
enum TKLTaskImportState : quint8 { kltisAll, kltisDone, kltisOpen, kltisDue };
QStringList KLTaskImportStateCaptions();

struct TKLTaskImportFilter {
    QString text;                                   // the search text; empty: every subject
    int state = kltisAll;                           // TKLTaskImportState
    TqvKLTreeFilterDate range = klfdDateThisMonth;  // the creation-date range
    TDateTime from = 0;                             // the pickers' days, for klfdDateUserdefined
    TDateTime till = 0;
};

// The days of the creation-date range counted from today; for the free range
// the pickers' days; "< Alles >" gives 0 for both.
void KLTaskImportRangeDays(const TKLTaskImportFilter &filter, TDateTime today, TDateTime &from, TDateTime &till);
// The bounds the creation time must lie between: after `after` (the from day
// at 0:00) and before `before` (the day after the till day at 0:00), each 0
// when not set. The range 01.03. to 31.03. covers creation times after
// 01.03. 0:00 and before 01.04. 0:00.
void KLTaskImportCreationBounds(const TKLTaskImportFilter &filter, TDateTime today, TDateTime &after,
                                TDateTime &before);
// Whether the task stays in the list: its subject matches "*text*" (case
// ignored), the state filter ("Erledigt": a completion date; "Offen": none;
// "Fällig": none and a due date today or before; a task without due date is
// never due), and its creation time lies within the bounds (a task without
// creation time stays only while no bound is set).
bool KLTaskImportKeeps(const TKLTask &task, const TKLTaskImportFilter &filter, TDateTime today);

// ---- reading the list

struct TKLTaskImportList {
    QList<TKLTask> rows;   // the kept tasks, newest creation first (those without creation time last)
    bool read = false;     // false: the source could not be read (readError says why), no rows
    QString readError;
    int newKeys = 0;       // kept tasks that were given a key by this read
    QString keyError;      // the rewrite of the keys failed: why (the rows keep their keys and stay importable)
};
// Reads the source, keeps the tasks the filter keeps, gives each kept task
// without a key a new GUID key and stores those keys in the source in one go.
TKLTaskImportList KLReadTaskImportList(TKLTaskSource &source, const TKLTaskImportFilter &filter, TDateTime today);

// ---- the column values of an import

// The task state of a source status: 1 in progress gives 2 "In Bearbeitung",
// 2 complete 6 "Erledigt", 3 waiting 4 "Warte auf Rückmeldung", 4 deferred 3
// "Zurückgestellt", anything else 0 "Nicht begonnen".
int KLTaskImportTaskState(int status);
// The priority of a source importance: 0 low gives 4 "Niedrig", 2 high 2
// "Hoch", anything else 3 "Normal".
int KLTaskImportPriority(int importance);

// ---- the import

// Why a row was not written.
enum class TKLTaskImportRefusal : quint8 {
    BadKey,          // the key is no GUID key
    Template,        // the key names a task template
    NotAllowed,      // another user's task without the right, or without "Aufgaben bearbeiten"
    ProjectLocked,   // the task's project is cancelled, closed or billed
    CreateNotAllowed // a new row without "Aufgaben anlegen"
};
QString KLTaskImportRefusalText(TKLTaskImportRefusal why);

struct TKLTaskImportRefused {
    QString subject;
    QString todo_nr;
    TKLTaskImportRefusal why = TKLTaskImportRefusal::BadKey;
};

struct TKLTaskImportResult {
    bool ran = false;            // false: nothing was imported (the question answered no, a refused project)
    int added = 0;               // "Neu"
    int changed = 0;             // "Geändert"
    QList<TKLTaskImportRefused> refused;
    bool cancelled = false;      // stopped by the progress window after a row
    QString error;               // a database error ended the import after the rows before it
};

// Called before each row (index from 0, the total); false stops before it.
using TKLTaskImportProgress = std::function<bool(int index, int total, const TKLTask &task)>;

// Imports the tasks in their order into the project (empty: the none key;
// a real project must accept new tasks, CanAddTaskToProject with its
// message). Every row in its own transaction on the main connection. No
// question, no message but the project's; no change broadcast.
TKLTaskImportResult KLImportTasks(void *owner, const QList<TKLTask> &tasks, const QString &projectNr,
                                  const TKLTaskImportProgress &progress = {});

// "Die Datensätze wurden importiert.\r\rNeu: %d\rGeändert: %d", and when rows
// were refused "\r\rNicht importiert: %d" with a line per row naming its
// subject and why.
QString KLTaskImportResultText(const TKLTaskImportResult &result);

// The whole run of the import button: asks "Wollen Sie wirklich %d
// Datensätze in die Datenbank importieren?" (no: nothing happens), imports
// (KLImportTasks), shows a database error as such and then the result text.
TKLTaskImportResult KLRunTaskImport(void *owner, const QList<TKLTask> &tasks, const QString &projectNr,
                                    const TKLTaskImportProgress &progress = {});

} // namespace kl
