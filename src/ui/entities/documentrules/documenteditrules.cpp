// The document dialog's rules and its save.

#include "documenteditrules.h"

#include "documentcontent.h"
#include "documentstore.h"
#include "enumcaptions.h"
#include "fileutil.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "kluserparams.h"
#include "modelsql.h"
#include "numberseries.h"
#include "rights.h"
#include "scrambler.h"
#include "sysconfiguration.h"
#include "sysinfo.h"
#include "textformat.h"
#include "tokens.h"

#include <QDir>
#include <QFileInfo>

namespace kl {

namespace {

bool has(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }

// The form test runs first, so IsGUIDSet is asked only about text that has the form of a key.
// Empty or malformed text counts as not set.
bool keySet(const QString &key) { return KLIsGuidKeyText(key) && IsGUIDSet(key); }

// Turns empty, malformed and unset keys into the one none key, so the record and the completed
// links hold a single spelling of "no link".
QString orNone(const QString &key) { return keySet(key) ? key : KLNoneKeyText(); }

// The section under which KLDocumentEditInitNew reads the user's last choices (type, time panel,
// project global).
QString section() { return QString::fromUtf16(kDocumentEditForm); }

// The extension with its dot, lower case; empty for none.
QString dottedSuffix(const QString &fileName)
{
    // QFileInfo takes what follows the last dot: "Scan.PDF" gives ".pdf" and "a.tar.gz" gives
    // ".gz". Lower case matters, because KLDocumentEditControls compares with ".exe", ".bat" and
    // ".vbs" directly.
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix.toLower();
}

// Which list refuses the file: 0 none, 1 the administrator's, 2 the invoices'.
int refusingList(const QString &fileName, const QString &tableName, const TSysConfiguration &config)
{
    // The masks are matched against the bare name; the folder part plays no role.
    const QString name = QFileInfo(fileName).fileName().toLower();
    // An empty include list admits every name; a filled one refuses whatever it does not match.
    if (!config.DMSIncludeFiles.trimmed().isEmpty() && !MatchesAnyWildcard(name, config.DMSIncludeFiles))
        return 1;
    // Tested after the include list, so a name that matches both lists is refused.
    if (!config.DMSExcludefiles.trimmed().isEmpty() && MatchesAnyWildcard(name, config.DMSExcludefiles))
        return 1;
    // Reached once the administrator's lists have let the file pass, so their refusal (1) takes
    // precedence over that of the invoices (2).
    if (tableName.compare(u"invoices", Qt::CaseInsensitive) == 0
        && !MatchesAnyWildcard(name, QString::fromUtf16(kInvoiceAttachmentMasks)))
        return 2;
    return 0;
}

QString sizeText(qint64 size, const TSysConfiguration &config)
{
    return QStringLiteral("Der Administrator hat nur nur Dateien mit einer maximalen Größe von %1 zugelassen. Diese "
                          "Datei hat jedoch eine Größe von %2.")
        .arg(FormatByteSize(config.DMSMaxSize), FormatByteSize(size));
}

bool tooLarge(const QString &fileName, TKLDocumentType type, const TSysConfiguration &config, qint64 &size)
{
    // Callers read size after a true result; it stays 0 when the limit does not apply.
    size = 0;
    // The limit covers content kept in the database row. Links and store files are exempt, folders
    // have no size of their own, and a DMSMaxSize of 0 or less means no limit.
    if (!KLDocumentTypeInRow(type) || config.DMSMaxSize <= 0 || !QFileInfo(fileName).isFile())
        return false;
    size = FileSizeOf(fileName);
    // A file of exactly DMSMaxSize bytes still passes.
    return size > config.DMSMaxSize;
}

TKLDocumentEditRefusal refusal(const QString &text, const QString &caption, TKLDocumentEditRefusal::Focus focus,
                               bool error = false)
{
    TKLDocumentEditRefusal r;
    r.text = text;
    r.caption = caption;
    r.focus = focus;
    r.error = error;
    return r;
}

void inform(const QString &text, const QString &caption)
{
    ShowMessageOwner(nullptr, text, caption, TMsgDlgType::mtInformation);
}

// Copies the file into its store for a new store document; the target in
// `target`, `created` when no file was there before. False after a message.
bool copyIntoStore(const TKLDocumentEditSaveInput &in, TKLDocumentType type, QString &target, bool &created)
{
    // The caller deletes the target after a failed save when this flag is set, so it may become
    // true only for a file that this call brought into being.
    created = false;
    QString root;
    if (!CheckDocumentStoreFolder(type, root))
        return false;
    const QString name = QFileInfo(in.sourceFile).fileName();
    // The hierarchic store derives the folder from the three link keys; the flat one puts all
    // files directly under the root. The name is appended without a separator, so the folder has
    // to end with a slash in both cases.
    const QString folder = type == dtLinkServerHierarchic
                               ? BuildDocumentFolderPath(root, in.client_nr, in.project_nr, in.todo_nr)
                               : StripTrailingSlashes(root) + u'/';
    target = folder + name;
    // The chosen file already lies at its place in the store. Copying would write it onto itself,
    // and with created still false a failed save leaves the user's own file alone.
    if (QDir::cleanPath(QFileInfo(in.sourceFile).absoluteFilePath()) == QDir::cleanPath(target))
        return true;
    if (QFileInfo::exists(target)) {
        // After a yes the file is overwritten, but created stays false: a file that was there
        // before is not removed when the save fails later. A no ends the save.
        if (!AskWarningYesNo(QStringLiteral("Es existiert bereits eine Datei mit diesem Namen am Zielort.\r\n\r\n"
                                            "\"%1\"\r\n\r\nWollen Sie die Datei am Zielort überschreiben?")
                                 .arg(target),
                             QString(), QString(), nullptr))
            return false;
    } else {
        created = true;
    }
    // Creates missing parent folders as well, which the hierarchic store needs for the first
    // document of a client, project or task.
    QDir().mkpath(folder);
    TFileError error;
    CopyFileWithProgress(in.sourceFile, target, false, {}, error);
    if (error.Error != 0) {
        // A broken copy may have left a partial file. It is removed if nothing stood there before.
        if (created)
            QFile::remove(target);
        created = false;
        inform(error.ErrorMessage.isEmpty() ? FileErrorText(error) : error.ErrorMessage,
               QStringLiteral("Fehler beim Kopieren auf Serverpfad"));
        return false;
    }
    return true;
}

} // namespace

QString KLDocumentInvoiceFileFilter()
{
    // Captions and masks alternate, separated by "|", and the masks of one entry by ";". The last
    // entry offers every file, so the filter is a convenience; the refusal itself comes from
    // refusingList.
    return QStringLiteral(
        "Kompatible-Dateien (*.pdf,*.txt,*.csv,*.png,*.jpg,*.xls,*.xlsx,*.doc,*.docx)|*.pdf;*.txt;*.csv;*.png;*.jpg;"
        "*.xls;*.xlsx;*.doc;*.docx|PDF (*.pdf)|*.pdf|Textdateien (*.txt)|*.txt|CSV (*.csv)|*.csv|PNG (*.png)|*.png|"
        "JPG (*.jpg)|*.jpg|Excel (*.xls,*.xlsx)|*.xls;*.xlsx|Word (*.doc,*.docx)|*.doc;*.docx|Alle Dateien (*.*)|*.*");
}

TKLDocumentEditFacts KLDocumentEditFacts()
{
    // Without a loaded configuration both module flags become false, which hides clients and tasks
    // instead of failing.
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLDocumentEditFacts f;
    f.canCreate = has(documentrights::Create);
    f.canEdit = has(documentrights::Edit);
    f.canCreateFolder = has(documentrights::FolderCreate);
    f.canDeleteFolder = has(documentrights::FolderDelete);
    f.canViewClients = has(documentrights::ClientsView);
    f.clientsModule = sys && sys->ModuleActiveClients;
    // Tasks need the module and the right together, while for clients the two are reported as
    // separate facts.
    f.tasksVisible = sys && sys->ModuleActiveTodo && has(documentrights::TasksView);
    f.singleUser = KLIsSingleUser();
    return f;
}

QVariantList KLDocumentEditPresetList(const TKLDocumentEditPresets &p)
{
    // The positions are a contract with KLDocumentEditPresetsOf, which reads them by index: 0
    // type, 1 fixedType, 2 parameter, 3 folder, 4 title, 5 allowFileLink. Change both functions
    // together.
    return {int(p.type), p.fixedType, p.parameter, p.folder_nr, p.title, p.allowFileLink};
}

TKLDocumentEditPresets KLDocumentEditPresetsOf(const QVariantList &list)
{
    TKLDocumentEditPresets p;
    bool ok = false;
    const int type = list.value(0).toInt(&ok);
    // The number is checked before the cast, so a missing, non-numeric or out-of-range entry keeps
    // the default type. The test relies on dtDatabase and dtLinkServerHierarchic being the ends of
    // the accepted range.
    if (ok && type >= dtDatabase && type <= dtLinkServerHierarchic)
        p.type = TKLDocumentType(type);
    // A missing entry would read as false and overwrite the default, hence the size test here and
    // for allowFileLink below.
    if (list.size() > 1)
        p.fixedType = list.at(1).toBool();
    p.parameter = list.value(2).toString();
    // Text that is not a key leaves the default folder in place.
    if (KLIsGuidKeyText(list.value(3).toString()))
        p.folder_nr = list.value(3).toString();
    p.title = list.value(4).toString();
    if (list.size() > 5)
        p.allowFileLink = list.at(5).toBool();
    return p;
}

void KLDocumentEditCompleteLinks(QString &client_nr, QString &project_nr, QString &todo_nr, TKLADConnection *adc)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    // The project has to be found before the client, because the client is read through the
    // project. With a task alone, the first query gives its project and the second that project's
    // client. Keys already set are kept, even if they disagree with the task.
    if (!keySet(project_nr) && keySet(todo_nr) && connection)
        project_nr = KLModelFirstValue(connection, QStringLiteral("select project_nr from todo where todo_nr = :tnr"),
                                       {{QStringLiteral("tnr"), todo_nr}});
    if (!keySet(client_nr) && keySet(project_nr) && connection)
        client_nr = KLModelFirstValue(connection,
                                      QStringLiteral("select client_nr from projects where project_nr = :pnr"),
                                      {{QStringLiteral("pnr"), project_nr}});
    // Also covers a lookup that found nothing, so callers get the none key rather than empty text.
    client_nr = orNone(client_nr);
    project_nr = orNone(project_nr);
    todo_nr = orNone(todo_nr);
}

QStringList KLDocumentFolderPickerSQL()
{
    // The statement comes in its four clauses: select, from, where, order. Folders with storniert
    // set are left out.
    return {QStringLiteral("select foldername,documentfolder_nr, 0 as icon"), QStringLiteral("from documentfolders "),
            QStringLiteral("where storniert is null "), QStringLiteral("order by foldername")};
}

// Reads the two kinds of link independently: to client, project and task, and to a row of another
// table. Each takes the first row returned, and a kind without a row leaves its flag and keys at
// their defaults.
TKLDocumentStoredLinks KLDocumentStoredLinks(const QString &document_nr, TKLADConnection *adc)
{
    TKLDocumentStoredLinks r;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    auto links = KLDBOpenSQLParams(
        QStringLiteral("select * from documentprojects where document_nr = :dnr and storniert is null"),
        {{QStringLiteral("dnr"), document_nr}}, false, connection);
    if (!links->IsEmpty()) {
        r.linked = true;
        r.client_nr = links->FieldByName(QStringLiteral("client_nr")).AsString();
        r.project_nr = links->FieldByName(QStringLiteral("project_nr")).AsString();
        r.todo_nr = links->FieldByName(QStringLiteral("todo_nr")).AsString();
    }
    auto table = KLDBOpenSQLParams(QStringLiteral("select tablename, object_nr from documentlinks where "
                                                  "document_nr = :dnr and storniert is null"),
                                   {{QStringLiteral("dnr"), document_nr}}, false, connection);
    if (!table->IsEmpty()) {
        r.tableLinked = true;
        r.tableName = table->FieldByName(QStringLiteral("tablename")).AsString();
        r.objectNr = table->FieldByName(QStringLiteral("object_nr")).AsString();
    }
    return r;
}

TKLDocumentProjectLink KLDocumentProjectLinkOf(const QString &documentproject_nr, TKLADConnection *adc)
{
    TKLDocumentProjectLink r;
    // Unlike KLDocumentStoredLinks this does not filter on storniert, so a cancelled link is found
    // by its key too.
    auto q = KLDBOpenSQLParams(QStringLiteral("select * from documentprojects where documentproject_nr = :lnr"),
                               {{QStringLiteral("lnr"), documentproject_nr}}, false, KLDBConnectionOrMain(adc));
    if (!q->IsEmpty()) {
        r.found = true;
        r.document_nr = q->FieldByName(QStringLiteral("document_nr")).AsString();
        r.client_nr = q->FieldByName(QStringLiteral("client_nr")).AsString();
        r.project_nr = q->FieldByName(QStringLiteral("project_nr")).AsString();
        r.todo_nr = q->FieldByName(QStringLiteral("todo_nr")).AsString();
    }
    return r;
}

void KLDocumentEditInitNew(TKLDocumentData &r, const QString &document_nr, const QString &fileName,
                           const TKLDocumentEditPresets &presets, bool folderMode, TKLADConnection *adc)
{
    // Starts from an empty record, so nothing of a document held in it before survives.
    r = TKLDocumentData();
    r.document_nr = document_nr;
    r.filename = fileName;
    r.title = presets.title.isEmpty() ? QFileInfo(fileName).fileName() : presets.title;
    r.datecreated = Now();
    int type = presets.type;
    // The user's last type applies when the caller does not insist on its own. The preset is the
    // fallback both for no stored value and for a stored number outside the range.
    if (!presets.fixedType) {
        type = KLReadUserParam(section(), QStringLiteral("documenttype"), TVariant(int(presets.type))).toInt();
        if (type < dtDatabase || type > dtLinkServerHierarchic)
            type = presets.type;
    }
    // Folders can be taken up as links and in no other way (KLDocumentEditCheckNew refuses the
    // rest), so this overrides even a fixed type.
    if (folderMode && type != dtLink)
        type = dtLink;
    r.documenttype = type;
    r.securitylevel = 0;
    r.documentfolder_nr = orNone(presets.folder_nr);
    r.parameter = presets.parameter;
    // The number is fetched here, when the record is set up; KLDocumentEditSave does not fetch
    // one.
    r.documentnumber = KLGetNextDocumentnumber(KLDBConnectionOrMain(adc));
    r.ShowInTimepanel = KLReadUserParam(section(), QStringLiteral("ShowInTimepanel"), TVariant(true)).toBool();
    r.projectglobal = KLReadUserParam(section(), QStringLiteral("ProjectGlobal"), TVariant(false)).toBool();
    r.creator_nr = KLCurrentUserNr();
}

bool KLDocumentInTempFolder(const QString &fileName)
{
    const QString temp = StripTrailingSlashes(GetTempDir());
    // With an empty temporary folder the prefix below would be "/" alone and match every absolute
    // Unix path.
    if (temp.isEmpty() || fileName.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    // The slash keeps neighbours out: with "/tmp", "/tmp/a.eml" matches but "/tmpfiles/a.eml" does
    // not. The temporary folder itself does not count as being inside.
    return path.startsWith(temp + u'/', Qt::CaseInsensitive);
}

std::vector<TKLDocumentType> KLDocumentEditTypes(const QString &fileName)
{
    // A link to a temporary file would point to nothing once that file is deleted, so dtLink is
    // not offered; neither is dtDatabase.
    if (KLDocumentInTempFolder(fileName))
        return {dtDatabaseReadOnly, dtLinkServer, dtLinkServerHierarchic};
    return {dtDatabase, dtDatabaseReadOnly, dtLink, dtLinkServer, dtLinkServerHierarchic};
}

int KLDocumentTypeBit(TKLDocumentType type)
{
    // These are the bits of DMSTypes and do not follow the order of the types: a mask of 5 (1 + 4)
    // allows dtDatabase and dtLink. A value outside the enumeration gives 0, which
    // KLDocumentEditCheckNew treats as not allowed.
    switch (type) {
    case dtDatabase: return 1;
    case dtDatabaseReadOnly: return 2;
    case dtLink: return 4;
    case dtLinkServer: return 8;
    case dtLinkServerHierarchic: return 64;
    case dtDatabaseTemplate: return 16;
    case dtText: return 32;
    }
    return 0;
}

bool KLDocumentTypeInRow(TKLDocumentType type)
{
    // The types that KLDocumentEditWarnings and KLDocumentEditCheckNew measure against DMSMaxSize,
    // by way of tooLarge.
    return type == dtDatabase || type == dtDatabaseReadOnly || type == dtDatabaseTemplate || type == dtText;
}

QString KLDocumentEditTargetPath(TKLDocumentType type, const QString &fileName, const QString &client_nr,
                                 const QString &project_nr, const QString &todo_nr, const TSysConfiguration &config)
{
    const QString name = QFileInfo(fileName).fileName();
    // Computes the path without touching the disk; copyIntoStore does the real work at save time.
    // Empty means that no store path is configured or that the type has no target.
    if (type == dtLinkServerHierarchic) {
        const QString folder = BuildDocumentFolderPath(config.DMSServerPathHierarchie, client_nr, project_nr, todo_nr);
        return folder.isEmpty() ? QString() : folder + name;
    }
    if (type == dtLinkServer) {
        const QString root = StripTrailingSlashes(config.DMSServerPath);
        return root.isEmpty() ? QString() : root + u'/' + name;
    }
    return QString();
}

TKLDocumentEditWarnings KLDocumentEditWarnings(const QString &fileName, TKLDocumentType type,
                                               const QString &tableName, const TSysConfiguration &config)
{
    TKLDocumentEditWarnings w;
    // No file chosen yet, or one that is gone, gives no warning here; a missing file is refused in
    // KLDocumentEditCheckNew.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return w;
    const int list = refusingList(fileName, tableName, config);
    if (list == 2)
        w.extension = QStringLiteral("Dateien mit der Endung \"%1\" sind als Rechnungsanhang nicht zugelassen.")
                          .arg(dottedSuffix(fileName));
    else if (list == 1)
        w.extension =
            QStringLiteral("Dateien mit der Endung \"%1\" sind vom Administrator in der Konfiguration nicht zugelassen.")
                .arg(dottedSuffix(fileName));
    // Independent of the extension check, so both warnings can appear together.
    qint64 size = 0;
    if (tooLarge(fileName, type, config, size))
        w.size = sizeText(size, config);
    return w;
}

TKLDocumentEditState KLDocumentEditControls(const TKLDocumentEditInput &in)
{
    TKLDocumentEditState s;
    const bool anyLink = keySet(in.client_nr) || keySet(in.project_nr) || keySet(in.todo_nr);
    const bool tableLink = !in.tableName.isEmpty();
    s.modifiedMark = in.changed && in.facts.canEdit;
    s.newFolderEnabled = in.facts.canCreateFolder;
    s.deleteFolderEnabled = in.facts.canDeleteFolder && keySet(in.folder_nr);
    const QString suffix = dottedSuffix(in.fileName);
    s.parameterVisible = suffix == u".exe" || suffix == u".bat" || suffix == u".vbs";
    // A stored document without any link hides the link panels, and so does a link to another
    // table. A new document shows them as soon as one panel is available.
    s.linksVisible = !tableLink && (in.clientPanel || in.projectPanel || in.taskPanel) && (in.isNew || anyLink);
    s.optionsVisible = !tableLink;
    s.isFolder = !in.fileName.isEmpty() && suffix.isEmpty();
    s.targetVisible = in.type == dtLinkServer || in.type == dtLinkServerHierarchic;
    s.linkMissing = !anyLink;
    s.projectGlobalEnabled = keySet(in.project_nr);
    // A file in the temporary folder cannot be exchanged for another, nor can the file of a stored
    // document.
    s.fileEnabled = in.isNew && !KLDocumentInTempFolder(in.fileName);
    // For the folder the form of the key is enough, whereas the links are tested with keySet. A
    // warning blocks saving altogether.
    bool enabled = !in.title.trimmed().isEmpty() && KLIsGuidKeyText(in.folder_nr) && !in.warning;
    if (enabled) {
        // A table link needs its object. Otherwise a link is demanded only while the panels are
        // visible: a stored document with no link has them hidden and can still be saved after a
        // change, which a new one with visible panels cannot.
        if (tableLink)
            enabled = !in.objectNr.isEmpty() && in.changed;
        else
            enabled = in.changed && (anyLink || !s.linksVisible);
    }
    s.saveEnabled = enabled;
    s.cancelCaption = in.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

TKLDocumentEditRefusal KLDocumentEditCheckNew(TKLDocumentType type, const QString &fileName, bool allowFileLink,
                                              const QString &tableName, const TSysConfiguration &config)
{
    using Focus = TKLDocumentEditRefusal::Focus;
    // The checks run in a fixed order and the first refusal is returned, with the control to
    // focus. Tests of the configuration come before those of the file itself.
    const QString check = QStringLiteral("Eingabeprüfung");
    const QString caption = KLGetDocumenttypetext(type);
    if ((config.DMSTypes & KLDocumentTypeBit(type)) == 0)
        return refusal(QStringLiteral("Der Dateityp \"%1\" wurde vom Administrator in der Konfiguration nicht "
                                      "zugelassen")
                           .arg(caption),
                       check, Focus::Type);
    if (type == dtLink && !allowFileLink)
        return refusal(QStringLiteral("Der Dateityp \"%1\" ist in diesem Fall nicht zulässig.").arg(caption), check,
                       Focus::Type);
    if (refusingList(fileName, tableName, config) != 0)
        return refusal(QStringLiteral("Dateien mit der Endung \"%1\" sind vom Administrator in der Konfiguration "
                                      "nicht zugelassen.\r\n\r\nErlaubte Endungen sind: %2\r\nVerbotene Endungen "
                                      "sind: %3")
                           .arg(dottedSuffix(fileName), config.DMSIncludeFiles, config.DMSExcludefiles),
                       QStringLiteral("Unzulässige Dateiendung"), Focus::File, true);
    qint64 size = 0;
    if (tooLarge(fileName, type, config, size))
        return refusal(sizeText(size, config), QStringLiteral("Unzulässige Dateigröße"), Focus::File, true);
    // The type can be set without going through KLDocumentEditTypes, for example from presets, so
    // links to temporary files are refused here as well.
    if (type == dtLink && KLDocumentInTempFolder(fileName))
        return refusal(QStringLiteral("Der Typ \"Verknüpfung\" ist bei Import von E-Mails nicht verfügbar."), check,
                       Focus::Type);
    const QFileInfo info(fileName);
    if (info.isDir() && type != dtLink)
        return refusal(QStringLiteral("Ordner können nur über den Typ \"Verknüpfung\" hinzugefügt werden."), check,
                       Focus::Type);
    // A missing file gets this far because it is neither a file for the size check nor a directory
    // for the check above.
    if (!info.exists())
        return refusal(QStringLiteral("Datei \"%1\" nicht gefunden.").arg(fileName),
                       QStringLiteral("Datei nicht gefunden"), Focus::File, true);
    // Folders are not tested for readability; only their path is stored.
    if (info.isFile() && !info.isReadable())
        return refusal(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(fileName),
                       QStringLiteral("Datei nicht lesbar"), Focus::File, true);
    return {};
}

TKLDocumentEditRefusal KLDocumentEditCheckLinks(const QString &client_nr, const QString &project_nr,
                                                const QString &todo_nr, const QString &tableName,
                                                const QString &objectNr)
{
    // One set link is enough. A table name counts only together with a set object key.
    if (keySet(client_nr) || keySet(project_nr) || keySet(todo_nr) || (!tableName.isEmpty() && keySet(objectNr)))
        return {};
    return refusal(QStringLiteral("Sie müssen entweder einen Kunden, Projekt oder Aufgabe wählen an das Sie das "
                                  "Dokument anhängen wollen."),
                   QStringLiteral("Programmhinweis"), TKLDocumentEditRefusal::Focus::Links);
}

bool KLDocumentEditSave(TKLObjectDocumentDB &document, const TKLDocumentEditSaveInput &in, TKLADConnection *adc)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    TKLDocumentData &r = document.fields;
    // Tested before any file or row is touched. This failure returns false without a message,
    // unlike the later ones.
    if (!connection || !KLIsGuidKeyText(r.document_nr)
        || !KLModelKeysUsable({in.client_nr, in.project_nr, in.todo_nr, r.documentfolder_nr})
        || (!in.tableName.isEmpty() && !KLIsGuidKeyText(in.objectNr)))
        return false;
    const TKLDocumentType type = TKLDocumentType(r.documenttype);
    // Stays empty unless this save created the file; the cleanup after a failed transaction
    // depends on that.
    QString copied;   // a file this save put into a store
    // File name, content, date and size are taken over for a new document only; saving a stored
    // one leaves them as they are in the record.
    if (in.isNew) {
        const QFileInfo source(in.sourceFile);
        if (!source.exists()) {
            ShowDocumentFileNotFound(in.sourceFile);
            return false;
        }
        if (type == dtDatabase || type == dtDatabaseReadOnly) {
            // Content in the row goes with the bare file name, while the store and link types
            // below keep a full path.
            r.filename = source.fileName();
            // Reading the file can throw. The exception ends here as a message, before the
            // database is involved.
            try {
                r.filecontent = BytesToCode64(KLDocumentContentOfFile(in.sourceFile));
            } catch (const std::exception &e) {
                ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Datei nicht gefunden"));
                return false;
            }
        } else if (type == dtLinkServer || type == dtLinkServerHierarchic) {
            QString target;
            bool created = false;
            // The copy has to come before the transaction, because the row stores its path. The
            // file system takes no part in a rollback, hence the note in copied.
            if (!copyIntoStore(in, type, target, created))
                return false;
            if (created)
                copied = target;
            r.filename = target;
        } else {
            r.filename = QDir::cleanPath(source.absoluteFilePath());
        }
        // Date and size are those of the source, not of the copy in the store. A folder gets size
        // 0.
        r.filedate = FileDateTime(in.sourceFile);
        r.filesize = source.isFile() ? int(FileSizeOf(in.sourceFile)) : 0;
        if (r.creator_nr.isEmpty())
            r.creator_nr = KLCurrentUserNr();
    }
    // A rollback restores the rows but not the record in memory, so both change marks are
    // remembered here and put back on failure.
    const TDateTime lastchange = r.lastchange;
    const QString lastchangeby = r.lastchangeby_nr;
    // Row and links are stored together or not at all. The document is written first because the
    // links refer to its key; an empty result of LinkDocument counts as failure and undoes the row
    // as well.
    const bool stored = KLDBRunInTransaction(*connection, [&] {
        if (document.WriteToDB() != KLObjResultOk)
            return false;
        return !in.linksChanged
               || !LinkDocument(r.document_nr, in.client_nr, in.project_nr, in.todo_nr, in.tableName, in.objectNr,
                                connection)
                       .isEmpty();
    });
    if (!stored) {
        // still the document it was before: a new one stays new
        r.lastchange = lastchange;
        r.lastchangeby_nr = lastchangeby;
        // Takes back the copy in the store, which would otherwise lie there without a document.
        if (!copied.isEmpty())
            QFile::remove(copied);
        ShowErrorBox(QStringLiteral("Das Dokument konnte nicht gespeichert werden."),
                     QStringLiteral("Fehler beim Speichern"));
        return false;
    }
    // Taken after the commit, so the snapshot matches what is stored. The notification follows
    // last: lists that read again in response find the committed row.
    document.TakeSnapshot();
    KLItemChanged(klitDocument, in.isNew ? klicsNew : klicsUpdateAndKeepSelection, r.document_nr);
    return true;
}

} // namespace kl
