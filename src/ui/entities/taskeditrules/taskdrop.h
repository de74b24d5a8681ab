#pragma once
// Files and mails dropped onto a task list become tasks, without widgets.
// The dropped data is read by the document drop's decoder (documentdrop.h):
// the first dropped line decides between files and mails; ".eml" files and
// "message/rfc822" data are mails.
//
// - The target project and client are the list's masters, or those of the
//   row dropped on (also when that row, a group, has none). Without a project
//   the project is asked for first; no answer, no task.
// - Mails: one task each with the mail's content in the database, filed
//   under "E-Mails"; the task's priority follows the mail's importance
//   (normal 3, high 2, low 4). The task dialog opens only for a single mail
//   and only with the user setting TodoOpenDialogOnDropOfEmails.
// - Files: one task each with the file copied into the central file store,
//   filed under "Dokumente"; the task dialog opens for every new task.
// - The dialogs open one after another, in drop order, once the drop has
//   returned (the dialog queue). A task whose dialog is cancelled is deleted
//   again.
// - Nothing is created without the right "Aufgaben anlegen" or on a list
//   that is read-only. Paths that cannot be read are named in one message.

#include "documentdrop.h"
#include "tasksfrom.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace kl {

// The filing category of files dropped as tasks.
inline constexpr char16_t KLDocumentFolderDocuments[] = u"{2A292E51-E674-4B7E-A4D3-E4182C3EA574}";

// The project question before a drop without project.
struct TKLTaskDropProjectQuestion {
    QString title;      // "Dokument hinzufügen" or "E-Mail hinzufügen"
    QString text;
    QString client_nr;  // the preset
    QString project_nr; // out: the project chosen
    QString user_nr;
};
// The question's caption and text for files or mails.
TKLTaskDropProjectQuestion KLTaskDropProjectQuestion(bool files, const QString &client_nr);

struct TKLTaskDropTarget {
    QString client_nr, project_nr; // the presets (see KLTaskDropPresets)
    void *owner = nullptr;          // the dialogs' owner
    QObject *asker = nullptr;       // the list; queued dialogs are dropped when it is gone
    bool readOnly = false;          // the list is read-only
    bool mailDialog = false;        // TodoOpenDialogOnDropOfEmails
    // Asks for the project; true with question.project_nr set. Unset: no answer.
    std::function<bool(TKLTaskDropProjectQuestion &question)> askProject;
};

// The presets of a drop: the list's masters, replaced by the row's client and
// project when the drop is on a row (hasRow).
void KLTaskDropPresets(TKLTaskDropTarget &target, const QString &masterClient, const QString &masterProject,
                       bool hasRow, const QString &rowClient, const QString &rowProject);

struct TKLTaskDropResult {
    QStringList created;  // the new tasks, in drop order (the list reads again selecting the last)
    QStringList dialogs;  // the tasks whose dialog was queued
    bool refused = false; // no right, read-only, or no project chosen
};

// The mail fields a task takes from the ".eml" file: subject, received date
// ("dd.MM.yyyy hh:mm"), creation date, sender, recipient and the importance
// ("0" low, "1" normal, "2" high, from Importance, else X-Priority).
TKLEmailDragDrop KLTaskDropMailOf(const QString &emlFile);

// Creates the tasks for the decoded drop (see above) and queues their dialogs.
TKLTaskDropResult KLAddDroppedTasks(const TKLDocumentDrop &drop, TKLTaskDropTarget target);

// The dialog queue: the task dialog for each key, one after another, each
// from the event loop after the caller has returned; a cancelled dialog
// deletes its task again. When asker is gone, its waiting keys are left.
void KLQueueTaskDialogs(const QStringList &todoKeys, void *owner, QObject *asker, int delayMs);
// Whether a dialog waits in the queue or is open.
bool KLTaskDialogsPending();

} // namespace kl
