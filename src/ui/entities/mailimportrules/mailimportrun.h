#pragma once
// The mail import without widgets: the checked mails of a folder become tasks
// (the mail attached as a document filed under "E-Mails") or documents of a
// client, project or task. Each imported mail leaves a row in the ledger
// `mailimports` (its Message-ID, without one a SHA-256 of the raw message);
// a mail found there is updated instead (the task reopened under its key and
// number, the document's links renewed) and counts as changed.
//
// - The project check comes first: a task import into a project that takes
//   no new tasks (closed or billed) shows "Neue Aufgabe nicht möglich" and
//   imports nothing; in the automatic project mode such a project's mails are
//   skipped.
// - A document without client, project and task is skipped and counted
//   nowhere.
// - Mails that cannot be read, that are larger than KLMailImportMaxBytes or
//   whose target cannot be written are skipped and named in the result; a
//   store folder that does not answer or cannot be written is named once and
//   nothing is imported.
// - The stored file is "<subject>_email.eml" (the subject made safe for a file
//   name and cut to 40 characters; an unused name in the store folder).
// - Each mail's rows and file go in one transaction: a failure leaves neither
//   rows nor a file of it behind.

#include "klincludes.h"
#include "mailsource.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// Where the mail file goes: the values are the import form's radios.
enum class TKLMailImportTarget : int {
    Database = 0,          // "Datenbank": the content in the document row
    ServerLink = 1,        // "Dateiverknüpfung auf Server": into DMSServerPath
    ProjectHierarchy = 2,  // "Projektstruktur auf Server": the project-structure folder
};

// Mails above this size are not imported (they are listed).
inline constexpr qint64 KLMailImportMaxBytes = 32LL * 1024 * 1024;

// What the ledger's targetkind column keeps.
inline constexpr int KLMailImportTargetDocument = 0;
inline constexpr int KLMailImportTargetTask = 1;

struct TKLMailImportOptions {
    TKLOutlookImportType importType = klolitTodo;
    TKLOutlookAssignMode assignMode = klolamProject;
    TKLMailImportTarget target = TKLMailImportTarget::Database;
    QString project_nr;  // the chosen project (project mode; the other modes of a task import keep it)
    QString todo_nr;     // the chosen task (document import, project mode)
    QString sourceName;  // written to the ledger
    QString folder;
};

struct TKLMailImportResult {
    int created = 0;
    int changed = 0;
    bool refused = false;   // the chosen project takes no new tasks: nothing imported
    bool stopped = false;   // the progress asked to stop
    QStringList targets;    // the task or document of each imported mail, in order
    QStringList problems;   // one line per mail skipped with a reason
};

// The ledger key of a mail: its Message-ID (a SHA-256 of it when longer than
// the column), else "sha256:" and the hash of the raw message.
QString KLMailImportKey(const TKLMailInfo &mail, const QByteArray &raw);

// The file name the mail is stored under: the subject without characters a
// file name may not hold (separators, NUL and other control characters,
// points), cut to 40 characters, then "_email.eml"; "E-Mail" without subject.
QString KLMailImportFileName(const QString &subject);

// The priority of a task made from a mail: low 4, high 2, else 3 ("Normal").
int KLMailImportPriority(int importance);

// The state of a server target for the import form: enabled when its folder
// answers within 2 seconds and can be written; otherwise the label text
// "ungültiger Serverpfad für zentrale Ablage: <path>".
struct TKLMailImportTargetState {
    bool enabled = false;
    QString message;
};
TKLMailImportTargetState KLMailImportTargetStateOf(const QString &folder);

// The project of the number (not cancelled); empty when none.
QString KLMailImportProjectOfNumber(const QString &number);
// The client of the first active, not cancelled contact with the address as
// its first or second e-mail address; empty when none.
QString KLMailImportClientOfAddress(const QString &address);

// "Die Nachrichten wurden importiert.\r\rNeu: %d\rGeändert: %d".
QString KLMailImportDoneText(int created, int changed);

// Imports the mails of the folder (see above). progress is called before each
// mail with its running number from 1 and the count; false stops after the
// mails before it. Runs on the main connection.
TKLMailImportResult KLImportMails(TKLMailSource &source, const QList<TKLMailInfo> &mails,
                                  const TKLMailImportOptions &options,
                                  const std::function<bool(int number, int count, const TKLMailInfo &mail)> &progress = {});

} // namespace kl
