#pragma once
// The client tree's selections and output on the desktop: the name input of
// a save, the selection submenus, the distribution list on the clipboard, the
// export with its file prompt and options dialog, and opening what was
// written with the shell. Each takes the owner widget and the ticked (or
// selected) client keys; the export takes the tree's current statement. The
// rules themselves are headless (clientselections.h, clientoutput.h).

#include "clientoutput.h"
#include "clientselections.h"

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QUrl;
class QWidget;

namespace kl {

// "Kundenauswahl speichern ...": asks for the name ("Auswahl speichern",
// "Bezeichnung", proposal name) and saves the ticked keys under it. name
// receives the saved name; the result is the stored row's key (empty when
// cancelled or nothing was saved; a refusal is told to the user).
QString KLClientSelectionSaveAsk(QWidget *owner, const QStringList &checkedKeys, QString &name);

// Refills the submenu with the entries of the saved selections; a picked
// entry calls onPick with its action and the selection's key. The menu is
// enabled only when it lists saved selections; the result is their number.
using TKLClientSelectionPick = std::function<void(TKLClientSelectionMenuAction action, const QString &key)>;
int KLFillClientSelectionMenu(QMenu *menu, TKLClientSelectionMenuKind kind, const QString &loadedKey,
                              const TKLClientSelectionPick &onPick);

// "E-Mail-Verteiler erstellen": the distribution list of the ticked clients
// onto the clipboard and the note about it; without ticked clients only the
// hint to tick some. True when the clipboard was filled.
bool KLClientEmailDistributionToClipboard(QWidget *owner, const QStringList &checkedKeys);

// Opens the target with the desktop's handler when KLShellTargetAllowed lets
// it through; a written file that is missing shows "Datei nicht gefunden".
// What opens it serves tests; empty: QDesktopServices::openUrl.
using TKLShellOpener = std::function<bool(const QUrl &url)>;
bool KLOpenWithShell(QWidget *owner, const QString &target, const QString &writtenFile,
                     const TKLShellOpener &opener = {});

// "Kundenexport": the export of the listed clients (the tree's statement)
// and, when a file was written, that file opened with the shell. True when a
// file was written. The options and shell openers serve tests; empty: the
// export options dialog and the desktop's handler.
bool KLClientExportAndOpen(QWidget *owner, TKLExportmode mode, const QString &listSql,
                           const TKLClientBoundValues &listParams, const QString &treeGuid,
                           const TKLClientExportOptionsOpener &optionsOpener = {},
                           const TKLShellOpener &shellOpener = {});

} // namespace kl
