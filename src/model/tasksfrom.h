#pragma once
// New tasks made from outside material: from a task template or a group of
// templates, from an e-mail dropped onto a view, and from a file. The mail or
// file becomes a document of the new task in the document store; the task
// dialog may open for the new task, and a task whose dialog is cancelled is
// cancelled again. Main connection; keys pass the GUID test before any
// statement.

#include "kl_hook.h"

#include <QString>

#include <functional>

namespace kl {

// The dropped e-mail as the mail program hands it over (all texts).
struct TKLEmailDragDrop {
    QString guid_nr;      // the key the task is to get; empty: a new one
    QString document_nr;
    QString subject;
    QString filenameRTF;
    QString filenameMSG;  // the saved message file
    int Size = 0;
    QString DateReceived; // date text; "01.01.4501" when the mail has none
    QString CreationDate;
    QString BodyFormat;
    QString HTMLbody;
    QString body;
    QString Receipient;
    QString SenderName;
    QString SenderEmailAddress;
    QString Importance;   // "0" low, "1" normal, "2" high
};

// Where the mail or file is kept as a document.
enum : int {
    KLTaskFileKeepInPlace = 0,  // a link to the file where it lies (document type 1)
    KLTaskFileCentralStore = 1, // copied into the central file store (document type 3)
    KLTaskFileProjectStore = 2, // copied into the project-structure store (document type 4)
};

// The filing category of documents made from e-mails.
inline constexpr char16_t KLDocumentFolderEmails[] = u"{3CDF9FD4-BD46-4EA6-AF8F-B51EB81A9447}";

// Copies the template (or, for the key of a task group, every live template of
// the group) with CopyTask to the project and user, under the wait cursor;
// each new task is announced. False for an empty or unusable key, else true.
bool CreateTasksFromTemplate(const QString &templateNr, const QString &projectNr, const QString &userNr);

// A task for the dropped mail under the mail's key (a new key when it has
// none or one that is no GUID text). A task of that key filed before is
// restored (uncancelled, numbered when it had no number); otherwise a new
// task of the signed-in user on the project is written, created on the day
// the mail was received (today when the mail has no date). Both take the
// subject and the priority of the importance (0: 4, 2: 2, else 3; a text
// that is no number counts as 0). The message file becomes a document of the
// task in the store the mode names, titled with the subject. With openDialog
// the task dialog opens and its cancel cancels the task again. The task's
// key (also in *todoNr), empty when no task was written.
QString CreateTaskFromEmail(void *owner, const TKLEmailDragDrop &mail, const QString &clientNr,
                            const QString &projectNr, int storageMode, bool openDialog, QString *todoNr = nullptr);

// A new task of the signed-in user (on the project when given) named after
// the file (an ".eml" file without its extension), with the file as its
// document in the store the mode names, titled with the file name and filed
// under the category; under the wait cursor. With openDialog the task dialog
// opens and its cancel cancels the task again. The task's key (also in
// *todoNr), empty when no task was written.
QString CreateTaskFromFile(void *owner, const QString &filePath, const QString &projectNr, int storageMode,
                           bool openDialog, const QString &documentfolderNr, QString *todoNr = nullptr);

// The task dialog for the task (owner: the calling form); true when the task
// was saved, false when the dialog was cancelled. The task views install it;
// without it nobody can answer: logged, cancel.
// Bit of the flags: the task counts as never saved (a task just made from a
// dropped mail or file, deleted again when the dialog is cancelled).
inline constexpr int KLShowTodoEditTreatAsUnsaved = 1;
using TKLShowTodoEditByNr = std::function<bool(void *owner, const QString &todoNr, int flags)>;
THookSlot<TKLShowTodoEditByNr> &KLShowTodoEditByNrHook();
bool ShowTodoEditByNr(void *owner, const QString &todoNr, int flags);

} // namespace kl
