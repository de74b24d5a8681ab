// Opening, editing, exporting and moving stored documents.

#include "documentopen.h"

#include "cmdline.h"
#include "desktopapps.h"
#include "documentcontent.h"
#include "documentstore.h"
#include "fileutil.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "internet.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klfuncs_startup.h"
#include "modelsql.h"
#include "qvinternetmail.h"
#include "scrambler.h"
#include "sysconfiguration.h"
#include "sysinfo.h"
#include "textformat.h"
#include "usernames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

namespace kl {

namespace {

// The first button of the program chooser answers this, the next one more.
constexpr int kFirstChoice = 100;

const QString kInflateError = QStringLiteral("Fehler beim Dekomprimieren der Datei");

bool documentKeyUsable(const QString &key) { return KLKeyUsable(key, u"Dokumente", TKLKeyUse::MustBeSet); }

bool isContentType(int type) { return type == dtDatabase || type == dtDatabaseReadOnly; }

bool isStoreLink(int type) { return type == dtLink || type == dtLinkServer || type == dtLinkServerHierarchic; }

// The row of a document as these procedures use it.
struct TStoredDocument {
    int type = 0;
    int state = 0;
    QString fileName;
    QString parameter;
    QString holder;          // CheckedOutBy_Nr; empty for NULL
    TDateTime fileDate;
    QByteArray content;
};

std::unique_ptr<TKLADQuery> openDocumentRow(const QString &documentNr)
{
    return KLDBOpenSQLParams(QStringLiteral("select * from documents where Document_Nr = :dnr "),
                             {{QStringLiteral("dnr"), documentNr}});
}

// Reads the document; false without a row.
bool readDocument(const QString &documentNr, TStoredDocument &doc)
{
    auto q = openDocumentRow(documentNr);
    if (q->IsEmpty())
        return false;
    doc.type = KLFieldInt(*q, QStringLiteral("type"));
    doc.state = KLFieldInt(*q, QStringLiteral("state"));
    doc.fileName = KLFieldText(*q, QStringLiteral("filename"));
    doc.parameter = KLFieldText(*q, QStringLiteral("parameter"));
    doc.holder = KLFieldText(*q, QStringLiteral("checkedoutby_nr"));
    doc.fileDate = KLDBFieldAsDateTime(q->FindField(QStringLiteral("filedate")));
    if (TKLField *content = q->FindField(QStringLiteral("filecontent"))) {
        KLDBSetBlobBinary(content);
        doc.content = content->Value().toByteArray();
    }
    return true;
}

// The last part of a stored file name, whichever separator it was written
// with; a name of dots only (or none) becomes "Dokument".
QString storedBaseName(const QString &fileName)
{
    const qsizetype cut = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const QString name = fileName.mid(cut + 1);
    if (name.isEmpty() || name.count(u'.') == name.size())
        return QStringLiteral("Dokument");
    return name;
}

// Two file dates count as the same at a resolution of milliseconds.
bool sameMoment(TDateTime a, TDateTime b)
{
    return qRound64(a.days() * MSecsPerDay) == qRound64(b.days() * MSecsPerDay);
}

// Stamps the change of the document and, for content documents, stores the
// file as its content with its size (and, when fileDate is not 0, that date).
bool storeFileContent(const QString &documentNr, const QString &path, TDateTime fileDate)
{
    try {
        auto q = openDocumentRow(documentNr);
        if (q->IsEmpty())
            return false;
        q->Edit();
        q->FieldByName(QStringLiteral("lastchange")).SetAsDateTime(NowUtc());
        if (TKLField *by = q->FindField(QStringLiteral("lastchangeby_nr")))
            by->SetValue(KLModelCreatorNr());
        if (isContentType(KLFieldInt(*q, QStringLiteral("type")))) {
            TKLField &content = q->FieldByName(QStringLiteral("filecontent"));
            KLDBSetBlobBinary(&content);
            content.SetValue(KLDocumentContentOfFile(path));
            q->FieldByName(QStringLiteral("filesize")).SetAsInteger(int(FileSizeOf(path)));
            if (fileDate != 0)
                q->FieldByName(QStringLiteral("filedate")).SetAsDateTime(fileDate);
        }
        q->Post();
        return true;
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Datei speichern"));
        return false;
    }
}

bool askRunProgram(const QString &path, const QString &parameters)
{
    const QString call = parameters.isEmpty() ? path : path + u' ' + parameters;
    return AskWarningYesNo(
        QStringLiteral("Wollen Sie wirklich die ausführbare Datei\r\n\r\n\"%1\"\r\n\r\naufrufen?").arg(call),
        QStringLiteral("Programm aufrufen"), QString(), nullptr);
}

void showOpenError(const QString &path, int code)
{
    ShowErrorBox(u'"' + path + QStringLiteral("\"\r\r") + ShellErrorText(code));
}

// The user picks one of the programs registered for the file's type; false
// when there is none or the choice is cancelled.
bool openWithChosenProgram(const QString &path)
{
    const QList<TDesktopApplication> programs = ApplicationsForMimeType(FileMimeType(path));
    if (programs.isEmpty()) {
        showOpenError(path, kShellNoAssociation);
        return false;
    }
    TNotification chooser;
    chooser.caption = QStringLiteral("Öffnen mit");
    chooser.text = QStringLiteral("Mit welchem Programm soll die Datei\r\n\"%1\"\r\ngeöffnet werden?").arg(path);
    chooser.type = TMsgDlgType::mtConfirmation;
    chooser.buttons.clear();
    for (int i = 0; i < programs.size(); ++i) {
        chooser.buttons << kFirstChoice + i;
        chooser.buttonCaptions << programs[i].name;
    }
    chooser.buttons << mrCancel;
    chooser.defaultResult = mrCancel;
    const int choice = Notify(chooser) - kFirstChoice;
    if (choice < 0 || choice >= programs.size())
        return false;
    if (!LaunchDesktopApplication(programs[choice], path)) {
        showOpenError(path, 2);
        return false;
    }
    return true;
}

// Opens the file with the desktop's program; a program file the user may run
// is started itself with the parameters as its arguments.
bool openFile(const QString &path, const QString &parameters, bool openWith)
{
    const QFileInfo info(path);
    if (!NetDirectoryExists(info.absolutePath(), kDocumentFolderProbeMs)) {
        ShowErrorBox(QStringLiteral("Datei\r\r%1\r\rnicht gefunden.").arg(path));
        return false;
    }
    if (openWith)
        return openWithChosenProgram(info.absoluteFilePath());
    int code = 0;
    if (info.isFile() && info.isExecutable() && info.suffix().compare(u"desktop", Qt::CaseInsensitive) != 0)
        code = StartProgram(info.absoluteFilePath(), QProcess::splitCommand(parameters), info.absolutePath())
                   ? kShellOpenDone
                   : 2;
    else
        code = ShellOpenFile(info.absoluteFilePath());
    if (code > 32)
        return true;
    showOpenError(path, code);
    return false;
}

// The edit of a content document at `path` (its temporary copy).
bool editDocument(const QString &documentNr, TStoredDocument &doc, const QString &path, TDateTime &fileDate,
                  bool checkOutWithoutAsking, bool checkInAfterwards)
{
    if (doc.state != dsCheckedOut && doc.holder.isEmpty()) {
        if (!checkOutWithoutAsking
            && !AskYesNo(nullptr,
                         QStringLiteral("Sie müssen die Datei erst auschecken bevor Sie sie bearbeiten können."
                                        "\r\n\r\nWollen Sie die Datei nun auschecken?"),
                         QStringLiteral("Datei gesperrt"), QString()))
            return false;
        const bool taken = CheckOutDocument(documentNr);
        if (!readDocument(documentNr, doc) || (!taken && doc.holder.isEmpty()))
            return false;
    }
    if (doc.holder.isEmpty() || doc.holder != KLCurrentUserNr()) {
        ShowErrorBox(QStringLiteral("Diese Datei wurde bereits von Mitarbeiter \"%1\" ausgecheckt und kann derzeit "
                                    "nicht bearbeitet werden.")
                         .arg(KLGetUsername(doc.holder)),
                     QStringLiteral("Datei gesperrt"));
        return false;
    }
    TDesktopApplication editor;
    if (!QFileInfo(path).isFile() || !EditorApplicationForFile(path, editor))
        return false;
    const QStringList command = DesktopExecArguments(editor, QFileInfo(path).absoluteFilePath());
    if (command.isEmpty() || RunProgramAndWait(command, kDocumentEditWaitMs) == -1)
        return false;

    const TDateTime edited = FileDateTime(path);
    const bool changed = !sameMoment(edited, doc.fileDate);
    fileDate = doc.fileDate;
    if (changed && storeFileContent(documentNr, path, edited)) {
        TStoredDocument stored;
        if (readDocument(documentNr, stored))
            fileDate = stored.fileDate;
    }
    if (!checkInAfterwards)
        return true;
    return CheckInDocument(documentNr) ? changed : true;
}

} // namespace

bool OpenDocument(const QString &documentNr, bool edit, bool openWith)
{
    TDateTime fileDate;
    return OpenDocumentEx(documentNr, edit, fileDate, openWith, false, false);
}

bool OpenDocumentEx(const QString &documentNr, bool edit, TDateTime &fileDate, bool openWith,
                    bool checkOutWithoutAsking, bool checkInAfterwards)
{
    if (!documentKeyUsable(documentNr))
        return false;
    KLModelWaitCursor wait;
    TStoredDocument doc;
    if (!readDocument(documentNr, doc))
        return false;

    QString path;
    QString copy;   // the temporary copy of a content document
    bool keepCopy = false;
    const auto removeCopy = qScopeGuard([&] {
        if (!copy.isEmpty() && !keepCopy)
            QFile::remove(copy);
    });
    if (!isContentType(doc.type)) {
        path = doc.fileName;
        const TSysConfiguration *config = KLSysConfiguration();
        if (doc.type == dtLinkServer && !QFileInfo::exists(path) && config
            && !StripTrailingSlashes(config->DMSServerPath).isEmpty()) {
            const QString moved =
                StripTrailingSlashes(config->DMSServerPath) + u'/' + storedBaseName(doc.fileName);
            if (QFileInfo::exists(moved)) {
                if (AskYesNo(nullptr,
                             QStringLiteral("Die Datei\r\n\"%1\"\r\nwurde umgezogen nach\r\n\"%2\"\r\nsoll der Pfad in "
                                            "der Datenbank angepasst werden?")
                                 .arg(doc.fileName, moved),
                             QStringLiteral("Geänderter Serverpfad"), QString()))
                    KLModelExec(nullptr,
                                QStringLiteral("update documents set FILENAME = ?, lastchange = :utcnow where "
                                               "document_nr = ?"),
                                {moved, documentNr});
                path = moved;
            }
        }
    } else {
        const QString suffix = QFileInfo(storedBaseName(doc.fileName)).suffix();
        try {
            copy = MakeTempFileName(suffix.isEmpty() ? QString() : u'.' + suffix, true);
            if (!KLInflateDocumentContent(doc.content, copy)) {
                copy.clear();
                ShowErrorBox(kInflateError, QStringLiteral("Datei öffnen"));
                return false;
            }
        } catch (const std::exception &e) {
            ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Datei öffnen"));
            return false;
        }
        SetFileDateTime(copy, doc.fileDate);
        path = copy;
    }

    const QString parameters = doc.parameter.trimmed();
    if (IsExecutableFile(path) && !askRunProgram(path, parameters))
        return false;

    if (!edit || doc.type != dtDatabase) {
        if (!copy.isEmpty())
            SetFileReadOnly(copy, true);
        keepCopy = openFile(path, parameters, openWith);
        return keepCopy;
    }
    return editDocument(documentNr, doc, path, fileDate, checkOutWithoutAsking, checkInAfterwards);
}

QString SaveDocumentToFile(const QString &documentNr, const QString &target, bool ask, void *owner)
{
    if (!documentKeyUsable(documentNr))
        return QString();
    KLModelWaitCursor wait;
    TStoredDocument doc;
    if (!readDocument(documentNr, doc))
        return QString();
    QString destination = target;
    if (ask) {
        TFileQuery query;
        query.kind = TFileQueryKind::SaveFile;
        query.caption = QStringLiteral("Datei speichern");
        query.filter = QStringLiteral("Alle Dateien (*.*)|*.*");
        query.owner = owner;
        QString chosen = KLU3Mode ? StripTrailingSlashes(KLU3DeviceDocumentPath) + u'/' + doc.fileName : doc.fileName;
        if (!AskFileName(query, chosen))
            return QString();
        destination = chosen;
    }
    if (destination.isEmpty()) {
        const QString temp = GetTempDir();
        if (temp.isEmpty())
            return QString();
        destination = temp + storedBaseName(doc.fileName);
    }

    if (isContentType(doc.type) || doc.type == dtDatabaseTemplate) {
        try {
            if (!KLInflateDocumentContent(doc.content, destination)) {
                ShowErrorBox(kInflateError, QStringLiteral("Datei speichern"));
                return QString();
            }
        } catch (const std::exception &e) {
            ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Datei speichern"));
            return QString();
        }
        SetFileDateTime(destination, doc.fileDate);
        return destination;
    }
    if (destination == doc.fileName)
        return doc.fileName;
    TFileError error;
    CopyFileWithProgress(doc.fileName, destination, false, {}, error);
    return error.Error == 0 && QFileInfo::exists(destination) ? destination : QString();
}

bool SendDocumentsByEmail(void *owner, const QString &documentNrs)
{
    QStringList files;
    for (const QString &piece : documentNrs.split(u';', Qt::SkipEmptyParts)) {
        const QString saved = SaveDocumentToFile(piece.trimmed(), QString(), false, owner);
        if (!saved.isEmpty() && QFileInfo(saved).isFile())
            files << saved;
    }
    if (files.isEmpty())
        return false;
    return QVMapiSendEmailList(nullptr, files, QString(), QString(),
                               QStringLiteral("Datei: ") + QFileInfo(files.first()).fileName(), QString(), false);
}

bool MoveDocumentToFolder(void *owner, const QString &documentNr, const QString &folder, TKLDocumentType newType)
{
    if (!documentKeyUsable(documentNr))
        return false;
    TKLObjectDocumentDB document(KLDBConnectionOrMain(nullptr));
    if (document.ReadFromDB(documentNr) != KLObjResultOk)
        return false;
    TKLDocumentData &r = document.fields;
    const QString folderPath = StripTrailingSlashes(folder);
    if (folderPath.isEmpty())
        return false;
    const QString target = folderPath + u'/' + storedBaseName(r.filename);
    ForceFolders(folderPath);
    if (!DirectoryExistsTrimmed(folderPath))
        return false;
    const int oldType = r.documenttype;
    const QString oldFile = r.filename;
    // A link whose file lies at the target already only changes its row.
    const bool inPlace = isStoreLink(oldType) && QDir::cleanPath(oldFile) == QDir::cleanPath(target);
    if (!inPlace && QFileInfo::exists(target)
        && !AskWarningYesNo(QStringLiteral("Es existiert bereits eine Datei mit diesem Namen am Zielort.\r\n\r\n\"%1\""
                                           "\r\n\r\nWollen Sie die Datei am Zielort überschreiben?")
                                .arg(target),
                            QString(), QString(), owner))
        return false;
    const QString saved = inPlace ? oldFile : SaveDocumentToFile(documentNr, target, false, owner);
    if (saved.isEmpty() || !QFileInfo::exists(target))
        return false;
    r.documenttype = newType;
    r.filecontent.clear();
    r.filename = target;
    if (document.WriteToDB(true) != KLObjResultOk)
        return false;
    // The old file goes to the trash only once the row names the new one.
    if (isStoreLink(oldType) && !inPlace)
        DeleteToRecycleBin(oldFile);
    return true;
}

bool MoveDocumentToCentralStore(void *owner, const QString &documentNr)
{
    QString folder;
    if (!documentKeyUsable(documentNr) || !CheckDocumentStoreFolder(dtLinkServer, folder))
        return false;
    return MoveDocumentToFolder(owner, documentNr, folder, dtLinkServer);
}

bool MoveDocumentToProjectStructure(void *owner, const QString &documentNr)
{
    const QString linkNr = GetDocumentProjectNr(documentNr);
    if (linkNr.isEmpty())
        return false;
    TKLObjectDocumentProjectDB link(KLDBConnectionOrMain(nullptr));
    if (link.ReadFromDB(linkNr) != KLObjResultOk)
        return false;
    QString root;
    if (!CheckDocumentStoreFolder(dtLinkServerHierarchic, root))
        return false;
    const QString folder =
        BuildDocumentFolderPath(root, link.fields.client_nr, link.fields.project_nr, link.fields.todo_nr);
    return MoveDocumentToFolder(owner, documentNr, folder, dtLinkServerHierarchic);
}

QString GetDocumentProjectNr(const QString &documentNr)
{
    if (!documentKeyUsable(documentNr))
        return QString();
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select documentproject_nr from documentprojects where document_nr = :dnr "
                                            "and storniert is null"),
                             {{QStringLiteral("dnr"), documentNr}});
}

bool RepairSyncedDocument(void *owner, const QString &documentNr)
{
    TStoredDocument doc;
    if (!documentKeyUsable(documentNr) || !readDocument(documentNr, doc))
        return false;
    const QString saved = SaveDocumentToFile(documentNr, QString(), false, owner);
    if (saved.isEmpty())
        return false;
    // The saved copy goes in every case, but never the linked file itself.
    const auto removeSaved = qScopeGuard([&] {
        if (saved != doc.fileName)
            QFile::remove(saved);
    });
    QFile file(saved);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    if (!bytes.startsWith("--"))
        return false;
    const qsizetype blank = bytes.indexOf("\r\n\r\n", 2);
    if (blank < 0)
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray rest = bytes.mid(blank + 4);
    const bool written = file.write(rest) == rest.size();
    file.close();
    return written && ReplaceDocumentContent(owner, documentNr, saved);
}

bool ReplaceDocumentContent(void * /*owner*/, const QString &documentNr, const QString &filePath)
{
    if (!documentKeyUsable(documentNr))
        return false;
    if (!QFileInfo(filePath).isFile()) {
        ShowDocumentFileNotFound(filePath);
        return false;
    }
    return storeFileContent(documentNr, filePath, 0);
}

} // namespace kl
