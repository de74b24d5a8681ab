#pragma once
// What the document list's drag-and-drop steps do, callable without a drag:
// moving the dragged document onto a node of the list, and taking up files,
// links and mails dropped from elsewhere; the look the command rules are
// decided on; the desktop's file manager showing or describing a file.

#include "documentcommands.h"

class QMimeData;

namespace kl {

class TqvKLTreeDocuments;

// The look of the list now (rights, state, masters, the focused record).
TKLDocumentLook KLDocumentsLookOf(const TqvKLTreeDocuments &tree);

// The focused (dragged) document onto the node: a category sets its
// category, a client, project or task its link; a document linked to a
// project cannot go to another client, one linked to a task not to another
// project (the message says why). Needs "Dokumente bearbeiten" on a writable
// list. True when the document was moved.
bool KLDocumentsMoveToNode(TqvKLTreeDocuments &tree, const TDocumentRec &target);

// Files, links and mails dropped from elsewhere onto the node (nullptr: empty
// space). Needs "Dokumente bearbeiten" on a writable list; without a master
// table the node (else the masters) gives client, project and task, and the
// client is asked for ("Kunde für Dokument wählen") when all three are
// empty. True when something was stored or the dialog is under way.
bool KLDocumentsDropData(TqvKLTreeDocuments &tree, const QMimeData &data, const TDocumentRec *target);

// The desktop's file manager (org.freedesktop.FileManager1 over D-Bus):
// shows the file in its folder, or its properties. False when no file
// manager answers.
bool KLShowFileInFolder(const QString &path);
bool KLShowFileProperties(const QString &path);

} // namespace kl
