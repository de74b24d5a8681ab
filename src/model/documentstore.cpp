// The document store: documents from files, their links, copies and check-outs.

#include "documentstore.h"

#include "documentcontent.h"
#include "fileutil.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "internet.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klfuncs_startup.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "modelsql.h"
#include "numberseries.h"
#include "objectnames.h"
#include "scrambler.h"
#include "sysconfiguration.h"
#include "textformat.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace kl {

namespace {

// Longest name of one level of the project-structure store.
constexpr int kFolderLevelLength = 50;

// Both link moves ask under this one key, so a new value would affect the question of the move to
// a project and of the move to a client alike.
const QString kAskMoveDocumentKey = QStringLiteral("{4299EF71-0256-4802-854C-9CE10B7E0BB7}");

// A key that names a row: set, and GUID text (anything else is logged).
bool storeKeyUsable(const QString &key) { return KLKeyUsable(key, u"Dokumentablage", TKLKeyUse::MustBeSet); }

// Key columns receive this text where no row is meant, and the check-out conditions accept it as
// "nobody" beside null and the empty string.
QString noneKey() { return kNoneGuid.toString(); }

// The key, or the none key when it is not set or no GUID text.
QString keyOrNone(const QString &key) { return storeKeyUsable(key) ? key : noneKey(); }

TKLBoundValues keyValue(const QString &name, const QString &key) { return {{name, key}}; }

// Shown without an owner window, because the store functions that call it get none passed in.
void inform(const QString &text, const QString &caption)
{
    ShowMessageOwner(nullptr, text, caption, TMsgDlgType::mtInformation);
}

// The client, main project, project and task a document hangs off: the
// project taken from the task and the client from the project where they are
// missing; keys not set are the none key.
struct TDocumentPlace {
    // The client given by the caller wins; the project's client is taken over only when none was
    // given.
    QString clientNr;
    // Has no counterpart among the arguments of resolvePlace: it comes from the project row alone
    // and stays the none key without one.
    QString parentProjectNr;
    QString projectNr;
    QString todoNr;
};

// Works upwards from the most exact key. Given only a task, it reads the project from the task,
// then the client and the main project from that project. The order matters: the second step uses
// the project that the first one may have just found.
TDocumentPlace resolvePlace(TKLADConnection *adc, const QString &clientNr, const QString &projectNr,
                            const QString &todoNr)
{
    // Unusable keys become the none key here, so the IsGUIDSet tests below and the SQL values of
    // the callers need no further check for empty text.
    TDocumentPlace place{keyOrNone(clientNr), noneKey(), keyOrNone(projectNr), keyOrNone(todoNr)};
    // A project the caller named is kept, even if the task belongs to another one; the task is
    // asked only when the project is missing.
    if (IsGUIDSet(place.todoNr) && !IsGUIDSet(place.projectNr))
        place.projectNr = keyOrNone(KLModelFirstValue(
            adc, QStringLiteral("select project_nr from todo where todo_nr = :tdnr"), keyValue(QStringLiteral("tdnr"),
                                                                                             place.todoNr)));
    if (IsGUIDSet(place.projectNr)) {
        try {
            auto q = KLDBOpenSQLParams(
                QStringLiteral("select client_nr, parent_project_nr from projects where project_nr = :pnr"),
                keyValue(QStringLiteral("pnr"), place.projectNr), false, adc);
            // When the project has no row, the project key is still returned as given and the main
            // project stays the none key.
            if (!q->IsEmpty()) {
                place.parentProjectNr = keyOrNone(q->Fields(1).AsString());
                if (!IsGUIDSet(place.clientNr))
                    place.clientNr = keyOrNone(q->Fields(0).AsString());
            }
        } catch (const std::exception &) {
            // no project row to read: the keys stay as given
        }
    }
    return place;
}

// One level of the project-structure store: the name made safe, at most 50
// characters, and never a name of the folder itself or its parent.
QString folderLevel(const QString &name)
{
    // The cut comes after the name was made safe, so the 50 characters count the text that really
    // ends up in the path.
    QString level = SafeFileName(name, false, false).left(kFolderLevelLength);
    // A name made of dots only would be read as a path step: ".." has two dots in two characters
    // and becomes "__". "a.." has two dots in three characters and stays as it is.
    if (!level.isEmpty() && level.count(u'.') == level.size())
        level.fill(u'_');
    // The slash ends the level, so callers can simply append one level after another.
    return level + u'/';
}

// Whether the connection's documents table has the column LastChangeBy_Nr.
bool documentsHaveLastChangeBy(TKLADConnection *adc)
{
    // Opening the table for appending gives access to its field list. An error while opening
    // counts as "no column", and the update then goes without that stamp instead of failing on an
    // unknown name.
    try {
        TKLADQuery columns(adc);
        columns.OpenForAppend(QStringLiteral("documents"));
        return columns.FindField(QStringLiteral("LastChangeBy_Nr")) != nullptr;
    } catch (const std::exception &) {
        return false;
    }
}

// The signed-in user as a usable key; empty when nobody is signed in.
QString signedInUser()
{
    // Callers must treat the empty result as a refusal, since an empty holder would make a
    // checked-out document look free.
    const QString user = KLCurrentUserNr();
    return storeKeyUsable(user) ? user : QString();
}

// Runs the check-out or check-in update: `set` (the state and holder part with
// its values), the change stamps, the key and the holder condition; then reads
// whether the row is in the state `wanted` asks for (so a row another user
// holds, or no row, gives false on every server, whatever it counts as changed).
bool updateCheckState(const QString &documentNr, const QString &set, QVariantList values, const QString &condition,
                      const QVariantList &conditionValues, const QString &wanted, const TKLBoundValues &wantedValues)
{
    TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
    if (!adc)
        return false;
    // The text is joined from parts, so `set` has to end with a comma: LastChange follows it
    // directly. The placeholders are positional, and the values must be appended in the order
    // their question marks appear in the finished statement.
    QString sql = QStringLiteral("update documents set ") + set + QStringLiteral(" LastChange = :utcnow  ");
    // The stamp is written only where the column exists; its value is added in the same branch, so
    // that text and values stay in step.
    if (documentsHaveLastChangeBy(adc)) {
        sql += QStringLiteral(", LastChangeBy_Nr=? ");
        values << KLModelCreatorNr();
    }
    sql += QStringLiteral(" where document_nr = ? ") + condition;
    // For a check-out the values end up as state, user, change stamp user (if the column exists),
    // document key, user, none key. The last two fill the two question marks of kFreeOrHeldBy.
    values << documentNr;
    values += conditionValues;
    // A statement that ran is not yet a success: with another holder it matches no row and may
    // still report no error. The count that follows decides.
    if (!KLModelExec(adc, sql, values))
        return false;
    return KLModelFirstNumber(adc,
                              QStringLiteral("select count(*) from documents where document_nr = :dnr and ") + wanted,
                              TKLBoundValues{{QStringLiteral("dnr"), documentNr}} + wantedValues)
           > 0;
}

// The holder condition of a check-out: nobody holds the document, or the user.
const QString kFreeOrHeldBy = QStringLiteral(
    "and (CheckedOutBy_Nr is null or CheckedOutBy_Nr = '' or CheckedOutBy_Nr = ? or CheckedOutBy_Nr = ?)");

// The one question for both moves of a link. Callers ask it after checking their keys and before
// writing anything.
bool askMoveDocument(void *owner)
{
    return AskYesNo(owner, QStringLiteral("Wollen Sie das Dokument wirklich verschieben?"),
                    QStringLiteral("Dokument verschieben"), kAskMoveDocumentKey);
}

} // namespace

// ---- the document dialog

KL_DEFINE_SLOT(KLShowDocumentEditHook)

int ShowDocumentEdit(void *owner, const QString &fileName, QString &documentNr, QString &clientNr,
                     QString &projectNr, QString &todoNr, const QVariantList &presets, bool folderMode,
                     const QString &tableName, const QString &objectNr)
{
    // The dialog is supplied from outside through the slot. It gets the four keys by reference, so
    // what it puts there reaches the caller directly.
    if (const TKLShowDocumentEdit dialog = KLShowDocumentEditHook().get())
        return dialog(owner, fileName, documentNr, clientNr, projectNr, todoNr, presets, folderMode, tableName,
                      objectNr);
    // Without a dialog the call is logged and answered like a cancel, so callers such as
    // NewDocumentFromFileDialog take the file as not stored.
    qInfo().noquote() << QStringLiteral("Dokument hinzufügen: kein Dialog verfügbar (%1)").arg(fileName);
    return mrCancel;
}

// ---- folders

bool CheckDocumentStoreFolder(TKLDocumentType type, QString &folder)
{
    // Cleared first, so a false result never leaves an older path behind. True has two meanings:
    // with an empty folder the type needs no store, with a filled one the store was found.
    // AddDocumentFromFile tells them apart by testing the folder.
    folder.clear();
    if (type != dtLinkServer && type != dtLinkServerHierarchic)
        return true;
    const TSysConfiguration *config = KLSysConfiguration();
    const bool central = type == dtLinkServer;
    const QString setting = config ? (central ? config->DMSServerPath : config->DMSServerPathHierarchie) : QString();
    const QString store = central ? QStringLiteral("zentrale Dateiablage") : QStringLiteral("Projektstruktur-Dateiablage");
    // A setting of nothing but slashes counts as not entered. A missing configuration arrives here
    // as an empty setting and gets the same message.
    if (StripTrailingSlashes(setting).isEmpty()) {
        inform(QStringLiteral("Sie müssen erst einen Serverpfad für die %1 in der Konfiguration eingeben.").arg(store),
               QStringLiteral("Kein Serverpfad"));
        return false;
    }
    // A path that is entered but cannot be reached gets its own message, which names the path.
    if (!NetDirectoryExists(setting, kDocumentFolderProbeMs)) {
        inform(QStringLiteral("Der Serverpfad für die %1\r\n\r\n\"%2\"\r\n\r\nkonnte nicht gefunden werden.")
                   .arg(store, setting),
               QStringLiteral("Ungültiger Serverpfad"));
        return false;
    }
    // Handed out as configured, possibly with a slash at the end; callers strip or clean it before
    // they append or compare.
    folder = setting;
    return true;
}

// Builds root, client, main project, project and task as nested levels and leaves out those whose
// key is not usable. With root "S:/docs", client "Meyer", project "Umbau" and neither main project
// nor task, the path is "S:/docs/Meyer/Umbau/". It only forms the text and creates no folder.
QString BuildDocumentFolderPath(const QString &root, const QString &clientNr, const QString &projectNr,
                                const QString &todoNr)
{
    QString base = root;
    // An empty root means the configured project-structure store.
    if (base.isEmpty()) {
        if (const TSysConfiguration *config = KLSysConfiguration())
            base = config->DMSServerPathHierarchie;
    }
    base = StripTrailingSlashes(base);
    // Without a root the result is empty, not a path that starts with "/" and would point to the
    // top of the drive.
    if (base.isEmpty())
        return QString();
    QString path = base + u'/';
    if (storeKeyUsable(clientNr))
        path += folderLevel(KLGetClientname(clientNr, false));
    if (storeKeyUsable(projectNr)) {
        const QString parent = KLModelFirstValue(
            nullptr, QStringLiteral("select parent_project_nr from projects where project_nr = :pnr"),
            keyValue(QStringLiteral("pnr"), projectNr));
        // A project entered as its own main project would otherwise appear as two nested folders.
        // The case is ignored because the same GUID text can be written in upper or lower case.
        if (storeKeyUsable(parent) && parent.compare(projectNr, Qt::CaseInsensitive) != 0)
            path += folderLevel(KLGetProjectnameOnly(parent, false));
        path += folderLevel(KLGetProjectnameOnly(projectNr, false));
    }
    if (storeKeyUsable(todoNr))
        path += folderLevel(KLGetTodoText(todoNr, false));
    return path;
}

// ---- links

QString LinkDocument(const QString &documentNr, const QString &clientNr, const QString &projectNr,
                     const QString &todoNr, const QString &tableName, const QString &objectNr, TKLADConnection *adc)
{
    // There are two kinds of link. With a table name the document is tied to that object in
    // documentlinks, and the object's key is then required; without one it is tied to client,
    // project and task in documentprojects. The result is the link's key, or empty when nothing
    // was linked.
    if (!storeKeyUsable(documentNr) || !KLModelKeysUsable({clientNr, projectNr, todoNr}))
        return QString();
    if (!tableName.isEmpty() && !storeKeyUsable(objectNr))
        return QString();
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return QString();
    try {
        // An object link is a single insert, so it opens no transaction of its own and ignores the
        // client, project and task keys.
        if (!tableName.isEmpty()) {
            const QString existing = KLModelFirstValue(
                connection,
                QStringLiteral("select documentlink_nr from documentlinks where document_nr = :dnr and object_nr = "
                               ":onr and tablename = :tbl and storniert is null "),
                {{QStringLiteral("dnr"), documentNr}, {QStringLiteral("onr"), objectNr},
                 {QStringLiteral("tbl"), tableName}});
            // A second live link to the same object is refused with an empty result. Cancelled
            // links do not count, so a removed link can be made again.
            if (!existing.isEmpty())
                return QString();
            const QString linkNr = NewGuidString();
            if (!KLModelExec(connection,
                             QStringLiteral("insert into documentlinks (documentlink_nr, tablename, object_nr, "
                                            "document_nr, date_created, creator_nr, LastChange)  values(?,?,?,?, "
                                            ":now, :kluser_nr, :utcnow) "),
                             {linkNr, tableName, objectNr, documentNr}))
                return QString();
            return linkNr;
        }

        const TDocumentPlace place = resolvePlace(connection, clientNr, projectNr, todoNr);
        // Link and task counter belong together: the returns before the commit leave neither of
        // them written. AddDocumentFromFile and CopyDocument call this inside a transaction they
        // have already opened on the same connection.
        TKLTransaction txn(*connection);
        // An existing live project link is pointed to the new place and keeps its key, instead of
        // a second one being added.
        QString linkNr = KLModelFirstValue(
            connection,
            QStringLiteral("select documentproject_nr from documentprojects where document_nr = :dnr and storniert "
                           "is null "),
            keyValue(QStringLiteral("dnr"), documentNr));
        bool written = false;
        if (linkNr.isEmpty()) {
            linkNr = NewGuidString();
            written = KLModelExec(
                connection,
                QStringLiteral("insert into documentprojects (documentproject_nr,document_nr,client_nr,"
                               "parent_project_nr,project_nr,todo_nr,date_created,creator_nr, LastChange) "
                               "values(?,?,?,?,?,?,:now,:kluser_nr,:utcnow) "),
                {linkNr, documentNr, place.clientNr, place.parentProjectNr, place.projectNr, place.todoNr});
        } else {
            // All four keys are rewritten. A link that pointed to a task and is now given only a
            // project loses the task, because the missing key arrives as the none key.
            written = KLModelExec(connection,
                                  QStringLiteral("update documentprojects set client_nr=?,parent_project_nr=?,"
                                                 "project_nr=?,todo_nr=?, LastChange=:utcnow where "
                                                 "documentproject_nr = ? "),
                                  {place.clientNr, place.parentProjectNr, place.projectNr, place.todoNr, linkNr});
        }
        if (!written)
            return QString();
        // A document attached to a task raises the task's attachment count and stamps the task as
        // changed; if that fails, the link is given up too.
        if (IsGUIDSet(place.todoNr)
            && !KLModelExec(connection,
                            QStringLiteral("update todo set lastchange = :utcnow, lastchangeby_nr = "
                                           ":kluser_nr,attachmentcount = attachmentcount +1 where todo_nr = ? "),
                            {place.todoNr}))
            return QString();
        txn.commit();
        return linkNr;
    } catch (const std::exception &) {
        return QString();
    }
}

// ---- documents from files

void ShowDocumentFileNotFound(const QString &path)
{
    ShowErrorBox(QStringLiteral("Datei \"%1\" nicht gefunden.").arg(path), QStringLiteral("Datei nicht gefunden"));
}

// Runs in a fixed order: check the path and keys, copy the file into the store if the type asks
// for one, fill the row from the file at its final place, then write row and link together. An
// empty result means that no document was added.
QString AddDocumentFromFile(const QString &path, const QString &title, const QString &clientNr,
                            const QString &projectNr, const QString &todoNr, const QString &documentfolderNr,
                            const QString &creatorNr, TKLDocumentType type, const QString &tableName,
                            const QString &objectNr, TKLADConnection *adc)
{
    // The plain file test goes first; the folder test, which may have to reach a network path, is
    // made only when it fails.
    const bool isFile = !path.isEmpty() && QFileInfo(path).isFile();
    const bool isFolder = !isFile && !path.isEmpty() && NetDirectoryExists(path, kDocumentFolderProbeMs);
    if (!isFile && !isFolder) {
        ShowDocumentFileNotFound(path);
        return QString();
    }
    if (!KLModelKeysUsable({clientNr, projectNr, todoNr, documentfolderNr, creatorNr})
        || (!tableName.isEmpty() && !storeKeyUsable(objectNr)))
        return QString();
    KLModelWaitCursor wait;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return QString();
    // A folder becomes a plain link whatever type was asked for, so it is neither copied to a
    // store nor read as content.
    const TKLDocumentType docType = isFolder ? dtLink : type;
    // Link types store this path, so it must be absolute and not depend on the working folder.
    // Cleaning also drops a slash at the end: "D:/x/plans/" would otherwise give an empty file
    // name instead of "plans".
    QString source = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString fileName = QFileInfo(source).fileName();

    QString storeFolder;
    // Must succeed before anything is copied or written; the user has already seen the reason when
    // it fails.
    if (!CheckDocumentStoreFolder(docType, storeFolder))
        return QString();
    if (!storeFolder.isEmpty()) {
        QString targetFolder = storeFolder;
        if (docType == dtLinkServerHierarchic) {
            // Missing keys are filled in first, so a file added with only a task still lands below
            // that task's project and client.
            const TDocumentPlace place = resolvePlace(connection, clientNr, projectNr, todoNr);
            targetFolder = BuildDocumentFolderPath(storeFolder, place.clientNr, place.projectNr, place.todoNr);
        }
        // A file that already lies in its target folder is linked where it is; copying would mean
        // copying it onto itself. Both sides are cleaned because the built folder ends with a
        // slash and absolutePath does not.
        if (QDir::cleanPath(QFileInfo(source).absolutePath()) != QDir::cleanPath(targetFolder)) {
            const QString target = StripTrailingSlashes(targetFolder) + u'/' + fileName;
            // Answering no ends the whole call, and neither a copy nor a row is made.
            if (QFileInfo::exists(target)
                && !AskWarningYesNo(QStringLiteral("Es existiert bereits eine Datei mit diesem Namen am Zielort."
                                                   "\r\n\r\n\"%1\"\r\n\r\nWollen Sie die Datei am Zielort "
                                                   "überschreiben?")
                                        .arg(target),
                                    QString(), QString(), nullptr))
                return QString();
            TFileError error;
            CopyFileWithProgress(source, target, false, {}, error);
            // The copy routine's own message is preferred; FileErrorText steps in when it left
            // none.
            if (error.Error != 0) {
                inform(error.ErrorMessage.isEmpty() ? FileErrorText(error) : error.ErrorMessage,
                       QStringLiteral("Fehler beim Kopieren auf Serverpfad"));
                return QString();
            }
            // From here on the copy in the store is the document's file: the path, date and size
            // below are taken from it and not from the file the user chose.
            source = target;
        }
    }

    TKLObjectDocumentDB document(connection);
    TKLDocumentData &r = document.fields;
    const QString creator = creatorNr.isEmpty() ? KLModelCreatorNr() : creatorNr;
    // The creation time is local, while the change stamp in the next line is UTC; the two must not
    // be compared directly.
    r.datecreated = Now();
    r.lastchange = NowUtc();
    r.lastchangeby_nr = creator;
    r.creator_nr = creator;
    r.title = title.isEmpty() ? fileName : title;
    // The none folder is the fallback. A folder that is unknown or cancelled does not stop the
    // document, which is then stored without a folder.
    r.documentfolder_nr = noneKey();
    if (storeKeyUsable(documentfolderNr)
        && KLModelFirstNumber(connection,
                              QStringLiteral("select count(*) from documentfolders where documentfolder_nr = :fnr and "
                                             "storniert is null"),
                              keyValue(QStringLiteral("fnr"), documentfolderNr))
               > 0)
        r.documentfolder_nr = documentfolderNr;
    r.documenttype = docType;
    r.securitylevel = 0;
    r.documentnumber = KLGetNextDocumentnumber(connection);
    r.ShowInTimepanel = false;
    r.projectglobal = false;
    // Content types keep the bare file name and the bytes as Code64 text in the row; the link
    // types keep the full path and no content.
    if (docType == dtDatabase || docType == dtDatabaseReadOnly) {
        r.filename = fileName;
        try {
            // A file that can no longer be read throws here, before the transaction, so there is
            // nothing to undo.
            r.filecontent = BytesToCode64(KLDocumentContentOfFile(source));
        } catch (const std::exception &e) {
            ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Datei nicht gefunden"));
            return QString();
        }
    } else {
        r.filename = source;
    }
    r.filedate = FileDateTime(source);
    r.filesize = isFolder ? 0 : int(FileSizeOf(source));
    // The document is stored with its link or not at all.
    QString documentNr;
    if (!KLDBRunInTransaction(*connection, [&] {
            documentNr = document.AddToDB();
            return !documentNr.isEmpty()
                   && !LinkDocument(documentNr, clientNr, projectNr, todoNr, tableName, objectNr, connection).isEmpty();
        }))
        return QString();
    // Announced after the transaction has succeeded, so whoever reacts finds the row and is not
    // told of one that was rolled back.
    KLItemChanged(klitDocument, klicsNew, documentNr);
    return documentNr;
}

// Repeats file choice and dialog as long as the user picks "save and new". The keys are references
// and go back into the dialog as the last round left them, so afterwards documentNr stands for the
// last round and not for the first.
bool NewDocumentFromFileDialog(const QString &fileName, QString &documentNr, QString &clientNr,
                               QString &projectNr, QString &todoNr, const QVariantList &presets, void *owner,
                               bool folderMode, const QString &tableName, const QString &objectNr,
                               const QString &filter)
{
    TFileQuery query;
    query.kind = folderMode ? TFileQueryKind::Folder : TFileQueryKind::OpenFile;
    query.caption = folderMode ? QStringLiteral("Verzeichnis wählen") : QStringLiteral("Datei wählen");
    query.filter = filter.isEmpty() ? QStringLiteral("Alle Dateien (*.*)|*.*") : filter;
    query.owner = owner;

    // Remembers a save from any round: if the first document is saved with "save and new" and the
    // second is cancelled, the result is still true.
    bool saved = false;
    QString name = fileName;
    for (;;) {
        // A name passed in serves the first round without a question; later rounds arrive here
        // with it cleared and ask.
        if (name.isEmpty()) {
            QString chosen = KLU3Mode ? KLU3DeviceDocumentPath : QString();
            if (!AskFileName(query, chosen))
                return saved;
            name = chosen;
        }
        const int result = ShowDocumentEdit(owner, name, documentNr, clientNr, projectNr, todoNr, presets,
                                            folderMode, tableName, objectNr);
        if (result != mrCancel) {
            KLModelWaitCursor wait;
            KLItemChanged(klitDocument, klicsNew, documentNr);
            saved = true;
        }
        // A plain save and a cancel both end here; only "save and new" goes round again.
        if (result != kDocumentEditSaveAndNew)
            return saved;
        name.clear();
    }
}

// Rows are marked as cancelled, not deleted. Despite the name, the document itself is cancelled as
// well, not just its place in the project.
bool RemoveDocumentFromProject(const QString &documentprojectNr, bool ask)
{
    if (!storeKeyUsable(documentprojectNr))
        return false;
    if (ask
        && !AskYesNoQuestion(nullptr, QStringLiteral("Wollen Sie wirklich das Dokument aus dem Projekt entfernen?"),
                             QStringLiteral("Dokument entfernen"), TMsgDlgType::mtConfirmation,
                             QStringLiteral("icoDelete"), mrNo))
        return false;
    // The link row is the only source of the document's key, and without that key nothing is
    // changed.
    const QString documentNr = KLModelFirstValue(
        nullptr, QStringLiteral("select document_nr from documentprojects where documentproject_nr = :lnr"),
        keyValue(QStringLiteral("lnr"), documentprojectNr));
    if (!storeKeyUsable(documentNr))
        return false;
    // The project's link, the document and its other links go together.
    return KLModelInTransaction([&](TKLADConnection *adc) {
        // The chain stops at the first statement that fails, and the false result goes back to the
        // transaction. The "storniert is null" conditions keep the date of rows that were
        // cancelled earlier.
        return KLModelExec(adc,
                           QStringLiteral("update documentprojects set storniert = :now,LastChange = :utcnow  where "
                                          "documentproject_nr = ? and storniert is null"),
                           {documentprojectNr})
               && KLModelExec(adc,
                              QStringLiteral("update documents set storniert = :now, LastChange = :utcnow, "
                                             "storniertvon_nr = :kluser_nr where Document_nr = ? and storniert is "
                                             "null"),
                              {documentNr})
               && KLModelExec(adc,
                              QStringLiteral("update documentlinks set storniert = :now,LastChange = :utcnow  where "
                                             "document_nr = ? and storniert is null"),
                              {documentNr});
    });
}

// ---- check-out and check-in

bool CheckOutDocument(const QString &documentNr)
{
    const QString user = signedInUser();
    if (!storeKeyUsable(documentNr) || user.isEmpty())
        return false;
    // A user who already holds the document succeeds again and renews the check-out date; with
    // another holder the condition matches no row and the result is false.
    return updateCheckState(documentNr, QStringLiteral("state = ?,CheckedOutBy_Nr = ?, CheckedOutDate = :now,"),
                            {int(dsCheckedOut), user}, kFreeOrHeldBy, {user, noneKey()},
                            QStringLiteral("state = 2 and CheckedOutBy_Nr = :unr"), {{QStringLiteral("unr"), user}});
}

// Changes the state and the holder alone; file and stored content are not touched here.
bool CheckInDocument(const QString &documentNr)
{
    if (!storeKeyUsable(documentNr))
        return false;
    // Both holder columns are emptied with the state, since the later count accepts only state 1
    // with no holder.
    const QString set = QStringLiteral("state = ?, CheckedOutBy_Nr = NULL, CheckedOutDate = NULL,");
    const QString checkedIn = QStringLiteral("state = 1 and CheckedOutBy_Nr is null");
    // An administrator may check in a document held by someone else, so no holder condition is
    // added. The test comes before the user key is read, which this branch does not need for a
    // condition.
    if (KLCurrentUserIsAdmin())
        return updateCheckState(documentNr, set, {int(dsCheckedIn)}, QString(), {}, checkedIn, {});
    const QString user = signedInUser();
    if (user.isEmpty())
        return false;
    // A document nobody holds is accepted too, so checking in twice gives true both times.
    return updateCheckState(documentNr, set, {int(dsCheckedIn)}, kFreeOrHeldBy, {user, noneKey()}, checkedIn, {});
}

// The holder is not asked about, so the title can change while the document is checked out.
bool SetDocumentTitle(const QString &documentNr, const QString &title)
{
    if (!storeKeyUsable(documentNr))
        return false;
    return KLModelExec(nullptr,
                       QStringLiteral("update documents set title = ?,LastChange = :utcnow, LastChangeBy_Nr = "
                                      ":kluser_nr where document_nr = ? "),
                       {title, documentNr});
}

// ---- copies and moves of links

bool CopyDocument(const QString &documentNr, const QString &clientNr, const QString &projectNr,
                  const QString &todoNr, QString &newDocumentNr)
{
    // Stays empty on every failure and is filled only after the transaction went through.
    newDocumentNr.clear();
    if (!storeKeyUsable(documentNr) || !KLModelKeysUsable({clientNr, projectNr, todoNr}))
        return false;
    KLModelWaitCursor wait;
    TKLADConnection *connection = KLDBConnectionOrMain(nullptr);
    if (!connection)
        return false;
    TKLObjectDocumentDB document(connection);
    if (document.ReadFromDB(documentNr) != KLObjResultOk)
        return false;
    // The row read above is reused as the copy: what is not reset below carries over from the
    // source, so a copied link names the same file.
    TKLDocumentData &r = document.fields;
    r.document_nr = NewGuidString();
    r.creator_nr.clear();
    r.datecreated = 0;
    r.lastchange = 0;
    r.lastchangeby_nr.clear();
    r.canceled = 0;
    r.canceledby_nr.clear();
    // A check-out belongs to the source alone. The copy starts checked in and without a holder,
    // while other states are kept.
    if (r.state == dsCheckedOut)
        r.state = dsCheckedIn;
    r.checkedoutby_nr.clear();
    r.checkedoutdate = 0;
    // The copy is a new row and not a change to the one read, so the image of unmodified fields
    // must not describe the source.
    document.fields_unmodified = TKLDocumentData();
    if (!KLDBRunInTransaction(*connection, [&] {
            // Drawn inside the transaction, next to the insert that uses it, so the copy does not
            // share the source's number.
            r.documentnumber = KLGetNextDocumentnumber(connection);
            return document.WriteToDB(true) == KLObjResultOk
                   && !LinkDocument(r.document_nr, clientNr, projectNr, todoNr, QString(), QString(), connection)
                           .isEmpty();
        }))
        return false;
    newDocumentNr = r.document_nr;
    return true;
}

// Points an existing link to another project; the document row stays as it is. The task is cleared
// because it belonged to the old place.
bool MoveDocumentToProject(void *owner, const QString &documentprojectNr, const QString &projectNr, bool ask)
{
    if (!storeKeyUsable(documentprojectNr) || !storeKeyUsable(projectNr))
        return false;
    if (ask && !askMoveDocument(owner))
        return false;
    // The client follows the new project, so the link cannot keep the old project's client;
    // without one the none key is written.
    const QString clientNr = keyOrNone(KLModelFirstValue(
        nullptr, QStringLiteral("select client_nr from projects where project_nr = :pnr "),
        keyValue(QStringLiteral("pnr"), projectNr)));
    return KLModelExec(nullptr,
                       QStringLiteral("update documentprojects set todo_nr=?,project_nr=?,client_nr = ?, lastchange = "
                                      ":utcnow where documentproject_nr = ?"),
                       {noneKey(), projectNr, clientNr, documentprojectNr});
}

// The link then hangs directly off the client: project and task get the none key, as they belonged
// to the old place.
bool MoveDocumentToClient(void *owner, const QString &documentprojectNr, const QString &clientNr, bool ask)
{
    if (!storeKeyUsable(documentprojectNr) || !storeKeyUsable(clientNr))
        return false;
    if (ask && !askMoveDocument(owner))
        return false;
    return KLModelExec(nullptr,
                       QStringLiteral("update documentprojects set todo_nr=?,project_nr=?,client_nr=?,lastchange = "
                                      ":utcnow where documentproject_nr = ?"),
                       {noneKey(), noneKey(), clientNr, documentprojectNr});
}

} // namespace kl
