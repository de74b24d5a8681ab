#pragma once
// The desktop's keyboard, clipboard and wait cursor for the general routines,
// switching forms and containers with their inner controls on and off, and the
// standard file and folder dialogs with the owner-form rule.

#include "klcontrolstate.h"
#include "kl_notifier.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace kl {

// ---- hosts of the general routines

// Installs the window system's key state, clipboard and browser, and the
// application's override cursor as the wait cursor.
void KLInstallDesktopHosts();

// ---- the main form

// The program's main form (for the owner-form rule); none until set.
QWidget *KLMainForm();
void KLSetMainForm(QWidget *form);
// The owner-form rule: the given form, else the active window when visible,
// else the main form when visible, else none.
QWidget *KLDialogOwner(QWidget *given);

// ---- stay-on-top windows

// Takes the stay-on-top flag from the program's visible top-level windows (the
// main form excepted) so that a message comes in front of them. Calls nest:
// the KLRestoreTopMosts that matches the first call gives the flags back to
// the windows that still exist; a restore without a normalize does nothing.
void KLNormalizeTopMosts();
void KLRestoreTopMosts();
// Normalizes for the lifetime of the object.
class TKLTopMostsNormalized {
public:
    TKLTopMostsNormalized() { KLNormalizeTopMosts(); }
    ~TKLTopMostsNormalized() { KLRestoreTopMosts(); }
    TKLTopMostsNormalized(const TKLTopMostsNormalized &) = delete;
    TKLTopMostsNormalized &operator=(const TKLTopMostsNormalized &) = delete;
};

// ---- control state

// How enabling treats a widget: containers that stay as they are and pass the
// state inward, containers switched with their inside, and plain controls.
// The widget property "klContainerKind" (0, 1, 2) overrides the rule by class:
// group boxes, scroll areas, stacked pages and plain QWidget/QFrame panels pass
// through; tab widgets are switched; everything else is a control.
enum class TKLContainerKind { PassThrough = 0, Switched = 1, Control = 2 };
TKLContainerKind KLContainerKindOf(const QWidget *widget);

// A form (window): its inner controls are switched while the window itself
// keeps its own state; any other control: its enabled state, then its inside.
void SetFormEnabled(QWidget *control, bool enable);
// Sets the enabled state of the inner controls, labels included (the labels
// flag is kept for callers; labels are switched as controls either way).
void SetChildControlsEnabled(QWidget *container, bool enable, bool labels);
// The control and every parent up the chain are enabled (visible); false for none.
bool IsControlChainEnabled(const QWidget *control);
bool IsControlChainVisible(const QWidget *control);
// Shows or hides the control and enables or disables it, as a dialog's rules
// decided (klcontrolstate.h); nothing for none.
void KLApplyCtl(QWidget *control, const TKLCtl &state);

// ---- file and folder dialogs

// "Text (*.txt)|*.txt|Alle (*.*)|*.*" as the dialog's name filters; an empty
// filter offers every file.
QStringList KLDialogNameFilters(const QString &filter);
// Where a file dialog starts: an existing folder opens with no preset name;
// otherwise the folder part opens with the whole name preset.
struct TKLDialogStart {
    QString folder;
    QString fileName;
};
TKLDialogStart KLDialogStartFor(const QString &fileName, bool isFolder);

// The save (save flag) or open dialog; true on confirmation with the choice in fileName.
bool SelectFileDialog(const QString &title, const QString &filter, QString &fileName, bool save,
                      QWidget *owner = nullptr);
// The open dialog with multiple selection; files[0] is the preset name; on
// confirmation files holds the choice.
bool SelectFiles(const QString &title, const QString &filter, const QString &initialFolder, QStringList &files,
                 QWidget *owner = nullptr);
// The open dialog for pictures.
bool SelectPictureFile(QWidget *owner, const QString &title, const QString &filter, QString &fileName,
                       const QString &defaultExtension, const QString &initialFolder);
// The folder browser; the chosen folder, empty when cancelled.
QString BrowseForFolder(const QString &title, const QString &initialFolder, QWidget *owner = nullptr);
// BrowseForFolder starting at the folder; true and the new folder when one was chosen.
bool SelectFolder(const QString &title, QString &folder, QWidget *owner = nullptr);

// What the desktop notifier calls for askFileName.
bool DesktopAskFileName(const TFileQuery &query, QString &path);

} // namespace kl
