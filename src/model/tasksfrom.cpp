// Tasks made from templates, e-mails and files.

#include "tasksfrom.h"

#include "datefunc.h"
#include "documentstore.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kl_notifier.h"
#include "modelsql.h"
#include "sysconfiguration.h"
#include "taskops.h"
#include "textformat.h"

#include <QDebug>
#include <QFileInfo>

namespace kl {

namespace {

// The width of the task's subject column.
constexpr int kSubjectWidth = 128;

// The priority of a mail's importance: low 4, high 2, anything else 3
// ("Normal"); a text that is no number counts as low.
int priorityOfImportance(const QString &importance)
{
    bool number = false;
    const int value = importance.trimmed().toInt(&number);
    switch (number ? value : 0) {
    case 0: return 4;
    case 2: return 2;
    default: return 3;
    }
}

// The day a mail was received: its date text read as a fixed date-time, else
// as a short date; today when it has none (the mail program's 01.01.4501
// included) or one that cannot be read.
TDateTime receivedDate(const QString &dateText)
{
    const QString text = dateText.trimmed();
    if (text.isEmpty())
        return Today();
    TDateTime value = 0;
    try {
        value = ParseFixedDateTime(text);
    } catch (const std::exception &) {
        value = 0;
    }
    // A text read as a time alone names no day.
    if (value < 1 && !TryStrToDate(text, value))
        value = 0;
    return value >= 1 && DateOf(value) != EncodeDate(4501, 1, 1) ? value : Today();
}

// The storage mode as the document type of the store.
TKLDocumentType documentTypeOfMode(int storageMode)
{
    switch (storageMode) {
    case KLTaskFileCentralStore: return dtLinkServer;
    case KLTaskFileProjectStore: return dtLinkServerHierarchic;
    default: return dtDatabaseReadOnly;
    }
}

// Stores the file as a document of the task in the store of the mode. The
// store copies the file into its folder; a file that is not where the path
// says is looked for in the store folder itself, where the mail program may
// have saved it.
void addTaskDocument(const QString &path, const QString &title, const QString &clientNr, const QString &projectNr,
                     const QString &todoNr, int storageMode, const QString &documentfolderNr)
{
    const TKLDocumentType type = documentTypeOfMode(storageMode);
    QString source = path;
    if (type != dtDatabaseReadOnly && !QFileInfo::exists(source)) {
        const TSysConfiguration *system = KLSysConfiguration();
        const QString folder = type == dtLinkServer
                                   ? (system ? StripTrailingSlashes(system->DMSServerPath) + u'/' : QString())
                                   : BuildDocumentFolderPath(QString(), clientNr, projectNr, todoNr);
        if (!folder.isEmpty())
            source = folder + QFileInfo(path).fileName();
    }
    AddDocumentFromFile(source, title, QString(), projectNr, todoNr, documentfolderNr, QString(), type);
}

// The task dialog for a new task; a cancelled dialog cancels the task again.
void editNewTask(void *owner, const QString &todoNr)
{
    if (!ShowTodoEditByNr(owner, todoNr, KLShowTodoEditTreatAsUnsaved))
        DeleteTask(owner, todoNr, false, false);
}

} // namespace

bool CreateTasksFromTemplate(const QString &templateNr, const QString &projectNr, const QString &userNr)
{
    if (!IsGUIDSet(templateNr) || !KLIsGuidKeyText(templateNr) || !KLModelKeysUsable({projectNr, userNr}))
        return false;
    const KLModelWaitCursor wait;
    const TKLBoundValues key{{QStringLiteral("tnr"), templateNr}};
    QStringList templates{templateNr};
    if (!KLModelFirstValue(nullptr, QStringLiteral("select todogroup_nr from todogroups where todogroup_nr = :tnr "),
                           key)
             .isEmpty())
        templates = KLModelFirstColumn(nullptr,
                                       QStringLiteral("select todo_nr from todo where todogroup_nr = :tnr and "
                                                      "storniert is null and istemplate = 1"),
                                       key);
    for (const QString &source : templates) {
        const QString copy = CopyTask(source, projectNr, userNr);
        if (!copy.isEmpty())
            KLItemChanged(klitTodo, klicsNew, copy);
    }
    return true;
}

QString CreateTaskFromEmail(void *owner, const TKLEmailDragDrop &mail, const QString &clientNr,
                            const QString &projectNr, int storageMode, bool openDialog, QString *todoNr)
{
    if (todoNr)
        todoNr->clear();
    if (!KLModelKeysUsable({clientNr, projectNr}))
        return QString();
    // A mail filed before carries the key of its task.
    const QString key = IsGUIDSet(mail.guid_nr) && KLIsGuidKeyText(mail.guid_nr) ? mail.guid_nr : NewGuidString();
    TKLObjectTaskDB task(KLDBMainConnection());
    if (task.ReadFromDB(key) == KLObjResultOk) {
        task.fields.canceled = 0;
        task.fields.canceledby_nr.clear();
    } else {
        task.Clear();
        TKLTaskData &r = task.fields;
        r.todo_nr = key;
        r.creator_nr = KLModelCreatorNr();
        r.user_nr = r.creator_nr;
        r.project_nr = projectNr;
        r.todocategory_nr = kNoneGuid.toString();
        r.datecreated = receivedDate(mail.DateReceived);
    }
    // The write numbers a task without a number and stamps the change.
    task.fields.subject = mail.subject.left(kSubjectWidth);
    task.fields.priority = priorityOfImportance(mail.Importance);
    if (task.WriteToDB(true) != KLObjResultOk)
        return QString();
    if (todoNr)
        *todoNr = key;

    addTaskDocument(mail.filenameMSG, mail.subject, clientNr, projectNr, key, storageMode,
                    QString::fromUtf16(KLDocumentFolderEmails));
    if (openDialog)
        editNewTask(owner, key);
    return key;
}

QString CreateTaskFromFile(void *owner, const QString &filePath, const QString &projectNr, int storageMode,
                           bool openDialog, const QString &documentfolderNr, QString *todoNr)
{
    if (todoNr)
        todoNr->clear();
    if (!KLModelKeysUsable({projectNr, documentfolderNr}))
        return QString();
    const QFileInfo file(filePath);
    if (!file.exists()) {
        // No task for a file that is not there.
        ShowDocumentFileNotFound(filePath);
        return QString();
    }
    const KLModelWaitCursor wait;
    TKLObjectTaskDB task(KLDBMainConnection());
    TKLTaskData &r = task.fields;
    r.todo_nr = NewGuidString();
    r.subject = (file.suffix().compare(QLatin1String("eml"), Qt::CaseInsensitive) == 0 ? file.completeBaseName()
                                                                                         : file.fileName())
                    .left(kSubjectWidth);
    r.user_nr = KLModelCreatorNr();
    if (!projectNr.isEmpty())
        r.project_nr = projectNr;
    if (task.WriteToDB(true) != KLObjResultOk)
        return QString();
    const QString key = r.todo_nr;
    if (todoNr)
        *todoNr = key;
    addTaskDocument(filePath, file.fileName(), QString(), projectNr, key, storageMode, documentfolderNr);
    if (openDialog)
        editNewTask(owner, key);
    return key;
}

KL_DEFINE_SLOT(KLShowTodoEditByNrHook)

bool ShowTodoEditByNr(void *owner, const QString &todoNr, int flags)
{
    if (const TKLShowTodoEditByNr show = KLShowTodoEditByNrHook().get())
        return show(owner, todoNr, flags);
    qInfo().noquote() << QStringLiteral("Aufgabendialog für %1 nicht geöffnet: kein Dialog eingerichtet, abgebrochen")
                             .arg(todoNr);
    return false;
}

} // namespace kl
