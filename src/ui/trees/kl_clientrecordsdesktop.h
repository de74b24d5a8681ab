#pragma once
// The desktop side of the shared client routines: the vCard import with its
// file chooser and progress window, and the client-category check list of the
// client dialog and the CSV import. The work itself is in clientrecords.h.

#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;

namespace kl {

// Lets the user choose vCard files (start folder: the last one used) and
// imports them under a progress window; the number of files imported, 0 when
// the choice is cancelled.
int KLImportVCardFiles(QWidget *owner);
// Imports the chosen files under the progress window "Kundenimport aus vCard",
// which may cancel after any file; the number imported.
int KLImportVCardFilesWithProgress(QWidget *owner, const QStringList &fileNames);

// Fills the check list with the live client categories by name (item data: the
// upper-cased key), checked where the client has a live link; with onlyChecked
// only the checked ones.
void KLFillClientCategoryList(QListWidget *list, const QString &clientNr, bool onlyChecked);
// Stores the check marks of the list as the client's category links; false
// for an empty key or a failed write (nothing stored then).
bool KLSaveClientCategories(QListWidget *list, const QString &clientNr);

} // namespace kl
