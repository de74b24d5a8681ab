#pragma once
// The document store: documents made from files (the content compressed in
// the row, or a link to the file, optionally after copying it into the central
// file store or into the folder tree of clients, projects and tasks), their
// links to a client, project and task or to any other object, copies, moves of
// a link, check-out and check-in, the title and cancelling.
//
// Every key passes the GUID test before it reaches a statement; an unusable
// key gives false or an empty key without any statement. No connection given:
// the main connection. Paths use the native separator '/'.

#include "kl_hook.h"
#include "klincludes.h"

#include <QString>
#include <QVariantList>

#include <functional>

namespace kl {

class TKLADConnection;

// How long a store folder, or the folder of a file to open, may take to answer.
constexpr int kDocumentFolderProbeMs = 2000;

// The dialog result "save and start the next document" of the document dialog.
constexpr int kDocumentEditSaveAndNew = 4;

// The document dialog (owner, file or folder name, document key, client,
// project and task keys (in and out), the values passed on unchanged, folder
// mode, table name and key of an owning object): its modal result, 2 for
// cancel, kDocumentEditSaveAndNew for save-and-new. The desktop installs it.
using TKLShowDocumentEdit =
    std::function<int(void *owner, const QString &fileName, QString &documentNr, QString &clientNr,
                      QString &projectNr, QString &todoNr, const QVariantList &presets, bool folderMode,
                      const QString &tableName, const QString &objectNr)>;
THookSlot<TKLShowDocumentEdit> &KLShowDocumentEditHook();
// The installed document dialog; without one the request is logged and
// answered with cancel (2).
int ShowDocumentEdit(void *owner, const QString &fileName, QString &documentNr, QString &clientNr,
                     QString &projectNr, QString &todoNr, const QVariantList &presets, bool folderMode,
                     const QString &tableName, const QString &objectNr);

// The folder of the file store that the document type uses (type 3: the
// setting DMSServerPath, type 4: DMSServerPathHierarchie) in `folder`. An
// empty setting and a folder that cannot be reached within 2 seconds show
// their message and give false. Other types: true, folder empty.
bool CheckDocumentStoreFolder(TKLDocumentType type, QString &folder);

// The folder of the project-structure store for the client, project and task:
// root (empty: DMSServerPathHierarchie), then one level each for the client,
// the main project (when the project has a parent other than itself), the
// project and the task, each the entity's name without number made safe for
// a file name, at most 50 characters; a key that is not set leaves its level
// out. Ends in '/'. Empty when there is no root.
QString BuildDocumentFolderPath(const QString &root, const QString &clientNr, const QString &projectNr,
                                const QString &todoNr);

// Links the document: with a table name to that object (documentlinks; an
// existing live link is left alone and gives an empty key), else to the
// client, project and task (documentprojects: the live row of the document is
// updated, or a new one inserted), the missing project taken from the task and
// the missing client from the project; a set task counts one attachment more.
// The key of the row written, empty when nothing was written.
QString LinkDocument(const QString &documentNr, const QString &clientNr, const QString &projectNr,
                     const QString &todoNr, const QString &tableName = QString(),
                     const QString &objectNr = QString(), TKLADConnection *adc = nullptr);

// The error box "Datei "<path>" nicht gefunden." of every procedure that is
// handed a file that is not there.
void ShowDocumentFileNotFound(const QString &path);

// Stores the file (or folder) as a new document of the type and links it (see
// LinkDocument); the new key, empty when nothing was stored. A folder is
// always a link (type 2). Types 0 and 1 keep the content compressed in the
// row, the other types the full path. Types 3 and 4 copy the file into their
// store folder first (the project-structure folder of the task's project and
// client when only the task is given) unless it lies there already, asking
// before a file there is overwritten. A missing file, store folder or a failed
// copy shows its message; a row that was stored stays even when the link fails.
// Empty title: the file name; empty creator: the signed-in user.
QString AddDocumentFromFile(const QString &path, const QString &title, const QString &clientNr,
                            const QString &projectNr, const QString &todoNr, const QString &documentfolderNr,
                            const QString &creatorNr, TKLDocumentType type, const QString &tableName = QString(),
                            const QString &objectNr = QString(), TKLADConnection *adc = nullptr);

// Asks for a file (or folder, in folder mode) unless a name is given and runs
// the document dialog on it, again with a new choice while the dialog answers
// save-and-new. True when at least one document was saved (each announced as
// new). An empty filter offers every file.
bool NewDocumentFromFileDialog(const QString &fileName, QString &documentNr, QString &clientNr,
                               QString &projectNr, QString &todoNr, const QVariantList &presets, void *owner,
                               bool folderMode, const QString &tableName, const QString &objectNr,
                               const QString &filter = QString());

// Cancels the project link, its document and the document's object links, each
// only after the previous step succeeded; with ask after the question (answered
// no without a desktop). True when the last step succeeded.
bool RemoveDocumentFromProject(const QString &documentprojectNr, bool ask);

// Checks the document out to the signed-in user (state 2), only when nobody
// else holds it. True when the row was taken.
bool CheckOutDocument(const QString &documentNr);
// Checks the document in (state 1, no holder) when the signed-in user holds
// it, nobody does, or the signed-in user is an administrator. True when the
// row was changed.
bool CheckInDocument(const QString &documentNr);
// Stores the title; true when the statement ran.
bool SetDocumentTitle(const QString &documentNr, const QString &title);

// Copies the document (content included) under a new key and number, created
// now by the signed-in user and checked out to nobody, and links the copy to
// the client, project and task (see LinkDocument), both or neither. True with
// the new key in newDocumentNr; false with it empty.
bool CopyDocument(const QString &documentNr, const QString &clientNr, const QString &projectNr,
                  const QString &todoNr, QString &newDocumentNr);
// Moves the project link to the project and its client, dropping the task;
// with ask after the question (remembered under its don't-ask-again key).
// True when stored; false for an empty project.
bool MoveDocumentToProject(void *owner, const QString &documentprojectNr, const QString &projectNr, bool ask);
// Moves the project link to the client alone (no project, no task); with ask
// after the same question. True when stored; false for an empty client.
bool MoveDocumentToClient(void *owner, const QString &documentprojectNr, const QString &clientNr, bool ask);

} // namespace kl
