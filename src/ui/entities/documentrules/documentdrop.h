#pragma once
// Files, folders, links and mails dropped onto a list of documents (the
// document tree, later the task and project lists), without widgets:
//
// - decoding the dropped data: "text/uri-list" names files and folders; a
//   symbolic link or a ".desktop" entry stands for its target and gives its
//   arguments as the document's call parameter; ".eml" files are mails; a
//   "message/rfc822" payload is one mail, written to a temporary ".eml" file
//   "email_" + the first 40 characters of its subject made safe for a file
//   name. The first dropped line decides between files and mails. A path
//   that cannot be read is left out with the reason.
// - storing what was dropped: mails into the category "E-Mails" as the
//   system's import mode says, with or without the document dialog (user
//   setting DMSOpenDialogOnDropOfEmail); files as links through the dialog.
//   A single item that needs the dialog is taken up 100 ms after the drop,
//   once the drag source has let go (the pending request; a newer drop
//   replaces it). Temporary files are deleted in every case.

#include "documenteditrules.h"
#include "klincludes.h"
#include "sysconfiguration.h"
#include "treerecords_projects.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class QMimeData;
class QObject;

namespace kl {

// The mime type of one mail in its internet form.
inline constexpr char KLMimeMessage[] = "message/rfc822";

enum class TKLDocumentDropKind : quint8 { Nothing, Files, Mails };

struct TKLDroppedFile {
    QString path;       // the file or folder to store (a link's target)
    QString parameter;  // the link's arguments
    QString linkFile;   // the dropped link itself; empty for a plain file
    bool isFolder = false;
};

struct TKLDroppedMail {
    QString file;            // the ".eml" file
    QString subject;         // its Subject header, decoded
    bool temporary = false;  // written by the decoder: deleted when stored
};

struct TKLDocumentDrop {
    TKLDocumentDropKind kind = TKLDocumentDropKind::Nothing;
    std::vector<TKLDroppedFile> files;
    std::vector<TKLDroppedMail> mails;
    QStringList refused;  // one reason per dropped path left out
};

// Whether the data holds anything the decoder takes (a drag may enter).
bool KLDocumentDropOffered(const QMimeData *data);
// Decodes the data (see above); mails of a "message/rfc822" payload are
// written to the private temporary folder now.
TKLDocumentDrop KLDecodeDocumentDrop(const QMimeData &data);
// Deletes the temporary mail files of the drop.
void KLRemoveDropTemporaries(const TKLDocumentDrop &drop);

// The decoded value of the header (name without the colon, any case) of a
// mail in internet form: headers up to the first empty line, folded lines
// joined, encoded words decoded. Empty when there is none.
QString KLMailHeader(const QByteArray &message, const QByteArray &name);
// The decoded Subject of a mail in internet form (headers up to the first
// empty line; folded lines joined; encoded words in UTF-8, Latin-1 and the
// other known character sets). Empty when there is none.
QString KLMailSubject(const QByteArray &message);
// The Subject of the ".eml" file (its first 64 KiB).
QString KLMailFileSubject(const QString &path);
// The name part of a dropped mail's temporary file: "email_" + the first 40
// characters of the subject with control characters, path separators, dots
// and the other characters not allowed in file names replaced by "_", then "_".
QString KLMailFileNamePart(const QString &subject);

// Where the dropped documents go, and how.
struct TKLDocumentDropTarget {
    QString client_nr, project_nr, todo_nr;
    QString tablename, object_nr;  // the list's owning object (files only)
    QString documentfolder_nr;     // the category of the node dropped on (files only)
    void *owner = nullptr;         // the dialog's owner
    QObject *asker = nullptr;      // the list that asked (the pending request's)
    bool mailDialog = false;       // DMSOpenDialogOnDropOfEmail
    TKLDMSImportEmailsMode mailMode = kliemDatabase;
};

// The storage type of dropped mails by the system's import mode.
TKLDocumentType KLDroppedMailType(TKLDMSImportEmailsMode mode);

struct TKLDocumentDropResult {
    QStringList storedKeys;  // stored without the dialog, in order (the list reads again)
    bool dialogSaved = false;  // a dialog run directly saved at least one
    bool deferred = false;     // the pending request was started
};

// Stores the drop into the target. Reasons of refused paths are shown first
// (caption "Dokument hinzufügen"). A single item that needs the dialog becomes
// the pending request; onDeferredSaved gets its new key once the dialog saved.
TKLDocumentDropResult KLAddDroppedDocuments(const TKLDocumentDrop &drop, const TKLDocumentDropTarget &target,
                                            std::function<void(const QString &document_nr)> onDeferredSaved);

// The pending request: runs NewDocumentFromFileDialog on it 100 ms from now,
// out of the drop's callback. A request still waiting is replaced (its file
// deleted when it was to be deleted). asker: the list that asked; when it is
// gone by then, onSaved is not called.
void KLStartDeferredDocumentAdd(const TAddDocumentRec &request, QObject *asker,
                                std::function<void(const QString &document_nr)> onSaved);
// Whether a request waits for its step.
bool KLDeferredDocumentAddPending();

} // namespace kl
