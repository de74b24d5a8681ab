// Files and mails dropped onto a task list become tasks.

#include "taskdrop.h"

#include "guidkeys.h"
#include "kl_notifier.h"
#include "rights.h"
#include "taskenabling.h"
#include "taskops.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace kl {

namespace {

// The part of a mail file the header fields are read from.
constexpr qint64 kMailHeadBytes = 64 * 1024;

QString dropCaption(bool files)
{
    return files ? QStringLiteral("Dokument hinzufügen") : QStringLiteral("E-Mail hinzufügen");
}

// The importance of the mail's header: Importance (high, normal, low) or,
// without it, X-Priority (1 and 2 high, 4 and 5 low).
QString importanceOf(const QByteArray &head)
{
    const QString importance = KLMailHeader(head, QByteArrayLiteral("importance")).toLower();
    if (importance == u"high")
        return QStringLiteral("2");
    if (importance == u"low")
        return QStringLiteral("0");
    if (importance.isEmpty()) {
        const QString priority = KLMailHeader(head, QByteArrayLiteral("x-priority"));
        const QChar first = priority.isEmpty() ? QChar() : priority.at(0);
        if (first == u'1' || first == u'2')
            return QStringLiteral("2");
        if (first == u'4' || first == u'5')
            return QStringLiteral("0");
    }
    return QStringLiteral("1");
}

QString dateText(const QString &rfcDate)
{
    const QDateTime when = QDateTime::fromString(rfcDate, Qt::RFC2822Date);
    return when.isValid() ? when.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString();
}

struct QueuedDialog {
    QString todo_nr;
    void *owner = nullptr;
    QPointer<QObject> asker;
    bool bound = false; // asked by a list: left when that list is gone
};

std::deque<QueuedDialog> &dialogQueue()
{
    static std::deque<QueuedDialog> queue;
    return queue;
}
bool g_dialogOpen = false;
bool g_dialogScheduled = false;

void runNextDialog();

void scheduleNextDialog(int delayMs)
{
    if (g_dialogScheduled || g_dialogOpen || dialogQueue().empty())
        return;
    g_dialogScheduled = true;
    QTimer::singleShot(delayMs, [] {
        g_dialogScheduled = false;
        runNextDialog();
    });
}

void runNextDialog()
{
    while (!dialogQueue().empty()) {
        const QueuedDialog next = dialogQueue().front();
        dialogQueue().pop_front();
        if (next.bound && !next.asker)
            continue;
        g_dialogOpen = true;
        // a task just made counts as never saved: its cancel deletes it again
        if (!ShowTodoEditByNr(next.owner, next.todo_nr, KLShowTodoEditTreatAsUnsaved))
            DeleteTask(next.owner, next.todo_nr, true, false);
        g_dialogOpen = false;
        break;
    }
    scheduleNextDialog(0);
}

} // namespace

TKLTaskDropProjectQuestion KLTaskDropProjectQuestion(bool files, const QString &client_nr)
{
    TKLTaskDropProjectQuestion q;
    q.title = dropCaption(files);
    q.text = files ? QStringLiteral("Bitte wählen Sie ein Projekt dem Sie das Dokument als Aufgabe hinzufügen möchten.")
                   : QStringLiteral("Bitte wählen Sie ein Projekt dem Sie die E-Mail als Aufgabe hinzufügen möchten.");
    q.client_nr = client_nr;
    return q;
}

void KLTaskDropPresets(TKLTaskDropTarget &target, const QString &masterClient, const QString &masterProject,
                       bool hasRow, const QString &rowClient, const QString &rowProject)
{
    target.client_nr = hasRow ? rowClient : masterClient;
    target.project_nr = hasRow ? rowProject : masterProject;
}

TKLEmailDragDrop KLTaskDropMailOf(const QString &emlFile)
{
    TKLEmailDragDrop mail;
    mail.filenameMSG = emlFile;
    QFile file(emlFile);
    if (!file.open(QIODevice::ReadOnly))
        return mail;
    const QByteArray head = file.read(kMailHeadBytes);
    mail.subject = KLMailSubject(head);
    mail.DateReceived = dateText(KLMailHeader(head, QByteArrayLiteral("date")));
    mail.CreationDate = mail.DateReceived;
    mail.SenderEmailAddress = KLMailHeader(head, QByteArrayLiteral("from"));
    mail.Receipient = KLMailHeader(head, QByteArrayLiteral("to"));
    mail.Importance = importanceOf(head);
    return mail;
}

TKLTaskDropResult KLAddDroppedTasks(const TKLDocumentDrop &drop, TKLTaskDropTarget target)
{
    TKLTaskDropResult result;
    const bool files = drop.kind == TKLDocumentDropKind::Files;
    if (target.readOnly || !KLHasRight(QString::fromUtf16(tasktreerights::Create))) {
        result.refused = true;
        KLRemoveDropTemporaries(drop);
        return result;
    }
    if (!drop.refused.isEmpty())
        ShowMessageOwner(target.owner, drop.refused.join(u'\n'), dropCaption(files), TMsgDlgType::mtWarning);
    if (drop.kind == TKLDocumentDropKind::Nothing || (drop.files.empty() && drop.mails.empty())) {
        KLRemoveDropTemporaries(drop);
        return result;
    }
    if (target.project_nr.isEmpty() || IsGUIDEmpty(target.project_nr)) {
        TKLTaskDropProjectQuestion question = KLTaskDropProjectQuestion(files, target.client_nr);
        if (!target.askProject || !target.askProject(question) || !IsGUIDSet(question.project_nr)) {
            result.refused = true;
            KLRemoveDropTemporaries(drop);
            return result;
        }
        target.project_nr = question.project_nr;
        if (!question.client_nr.isEmpty())
            target.client_nr = question.client_nr;
    }
    if (files) {
        for (const TKLDroppedFile &file : drop.files) {
            const QString key =
                CreateTaskFromFile(target.owner, file.path, target.project_nr, KLTaskFileCentralStore, false,
                                   QString::fromUtf16(KLDocumentFolderDocuments));
            if (key.isEmpty())
                continue;
            result.created << key;
            result.dialogs << key;
        }
    } else {
        for (const TKLDroppedMail &dropped : drop.mails) {
            TKLEmailDragDrop mail = KLTaskDropMailOf(dropped.file);
            if (mail.subject.isEmpty())
                mail.subject = dropped.subject;
            const QString key = CreateTaskFromEmail(target.owner, mail, target.client_nr, target.project_nr,
                                                    KLTaskFileKeepInPlace, false);
            if (!key.isEmpty())
                result.created << key;
        }
        if (target.mailDialog && drop.mails.size() == 1)
            result.dialogs = result.created;
    }
    KLRemoveDropTemporaries(drop);
    if (!result.dialogs.isEmpty())
        KLQueueTaskDialogs(result.dialogs, target.owner, target.asker, files ? 10 : 100);
    return result;
}

void KLQueueTaskDialogs(const QStringList &todoKeys, void *owner, QObject *asker, int delayMs)
{
    for (const QString &key : todoKeys)
        dialogQueue().push_back({key, owner, QPointer<QObject>(asker), asker != nullptr});
    scheduleNextDialog(delayMs);
}

bool KLTaskDialogsPending()
{
    return g_dialogOpen || g_dialogScheduled || !dialogQueue().empty();
}

} // namespace kl
