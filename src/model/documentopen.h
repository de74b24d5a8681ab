#pragma once
// Work on stored documents: opening one with the desktop's program (or a
// program the user chooses), editing its stored content under a check-out,
// exporting it to a file or handing it to the mail program, moving it into
// the central or the project-structure store, and repairing content that
// arrived wrapped in a MIME part. Main connection.
//
// Programs and scripts are started only after the user agreed (see
// IsExecutableFile); every program gets an argument list, never a shell
// line. Temporary copies go to the private temporary folder.

#include "kl_datetime.h"
#include "klincludes.h"

#include <QString>

namespace kl {

// How long an edit waits for the editor before it compares the file.
constexpr int kDocumentEditWaitMs = 65535;

// OpenDocumentEx with the questions asked and no check-in afterwards.
bool OpenDocument(const QString &documentNr, bool edit, bool openWith);
// Opens the document: links (types 2 to 6) at their path (a central-store
// link whose file moved into the store folder there, storing the new path
// when the user agrees), content (types 0 and 1) as a temporary copy with the
// stored date. Programs and scripts ask first (no: false). To open (edit false,
// or a type other than 0) the desktop's program shows it, or with openWith a
// program the user picks; the content's copy is left read-only for it. To
// edit (type 0) the document must be checked out to the signed-in user
// (without checkOutWithoutAsking after a question); the editor of the file's
// type (else that of text files) runs and is waited for, and a file whose date
// changed replaces the stored content (FILEDATE the file's date, LastChange
// now). fileDate receives the stored FILEDATE. Result: opened; for an edit
// with checkInAfterwards whether the content changed (true when the check-in
// fails), else true.
bool OpenDocumentEx(const QString &documentNr, bool edit, TDateTime &fileDate, bool openWith,
                    bool checkOutWithoutAsking, bool checkInAfterwards);

// Writes the document to the target (empty: the private temporary folder and
// the base name of the stored file name; with ask the user chooses, starting
// there): content inflated (types 0, 1 and 5) with the stored date, a linked
// file copied. The path written, empty when nothing was written (damaged
// content shows "Fehler beim Dekomprimieren der Datei" and leaves no file).
QString SaveDocumentToFile(const QString &documentNr, const QString &target, bool ask, void *owner);
// Saves each document of the ";" list into the temporary folder and hands the
// files to the mail program (subject "Datei: " and the first file's name).
// False when no file could be saved, else the mail program's answer.
bool SendDocumentsByEmail(void *owner, const QString &documentNrs);

// Writes the document into the folder (created when missing) and turns it into
// a link of the new type to that file, its content emptied; the file an older
// link (types 2 to 4) pointed to goes to the trash. Asks before another file
// at the target is overwritten. True when the row was rewritten.
bool MoveDocumentToFolder(void *owner, const QString &documentNr, const QString &folder,
                          TKLDocumentType newType);
// MoveDocumentToFolder into the central store (DMSServerPath) as type 3.
bool MoveDocumentToCentralStore(void *owner, const QString &documentNr);
// MoveDocumentToFolder into the project-structure folder of the document's
// project link as type 4.
bool MoveDocumentToProjectStructure(void *owner, const QString &documentNr);
// The live project link of the document; empty when none.
QString GetDocumentProjectNr(const QString &documentNr);

// Content that starts with "--" (a MIME part) loses everything up to the first
// empty line; true when the content was replaced.
bool RepairSyncedDocument(void *owner, const QString &documentNr);
// Stores the file as the document's content (types 0 and 1) and stamps the
// change; true when stored. A missing file shows its message.
bool ReplaceDocumentContent(void *owner, const QString &documentNr, const QString &filePath);

} // namespace kl
