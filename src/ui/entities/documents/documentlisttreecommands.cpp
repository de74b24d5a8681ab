// The commands of the document tree: the toolbar and its status, the popup
// and drop-down menus, the dispatcher, the actions, deleting, moving, the
// in-place title, the keys and the drops of files, links and mails.
//
// This first form only keeps the frame's behaviour: the toolbar shows the
// frame's buttons, no command runs, nothing is enabled but the print and the
// refresh, drops are refused.
#include "documentlisttree.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kl {

void TqvKLTreeDocuments::Initialize(int settingsid)
{
    // The option goes in before the frame's own Initialize, so that a virtual call coming back
    // from there into this class already finds multi-line rows asked for.
    View.OptionsExt.include(kloedMultiLine);
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeDocuments::DisplayToolbarStatus() {}

bool TqvKLTreeDocuments::CheckEnabled(TqvKLTreeDocumentsPopupmenuCommand command, const QString &) const
{
    // The key is ignored: the answer is for the list as a whole, not for one document. Printing
    // needs both a statement and something in the tree, so a list that was read but gave a
    // TotalCount() of 0 has it disabled.
    switch (command) {
    case pmcdRefresh: return true;
    case pmcdPrint: return !SQL_data.isEmpty() && TotalCount() > 0;
    default: return false;
    }
}

bool TqvKLTreeDocuments::CheckVisible(TqvKLTreeDocumentsPopupmenuCommand command, const QString &) const
{
    // The enum's number is handed to the frame as the button's number, so renumbering the commands
    // changes which button is asked about.
    return IsButtonAllowed(int(command));
}

void TqvKLTreeDocuments::CreateToolbar() { TqvKLCustomTree::CreateToolbar(); }

void TqvKLTreeDocuments::PopupmenuPopup(QObject *Sender) { TqvKLCustomTree::PopupmenuPopup(Sender); }

void TqvKLTreeDocuments::PopupmenuClick(QObject *Sender) { TqvKLCustomTree::PopupmenuClick(Sender); }

void TqvKLTreeDocuments::ToolbuttonClick(QObject *Sender) { TqvKLCustomTree::ToolbuttonClick(Sender); }

void TqvKLTreeDocuments::ClearMenu(QMenu *menu) { TqvKLCustomTree::ClearMenu(menu); }

void TqvKLTreeDocuments::ExecutePopupmenuCommand(TqvKLTreeDocumentsPopupmenuCommand command, const QString &guid_nr,
                                                 QString &out_nr)
{
    // Set for every command, also for one that then does nothing, and used below in place of
    // guid_nr. With an empty guid_nr and document "A" focused, out_nr becomes "A" and a refresh
    // calls Read("A"); with no document focused it stays empty.
    out_nr = guid_nr.isEmpty() ? SelectedDocument_Nr() : guid_nr;
    if (command == pmcdRefresh)
        Read(out_nr);
    else if (command == pmcdPrint)
        Print(out_nr, true);
}

bool TqvKLTreeDocuments::ExecuteActionNew(QString &) { return false; }

bool TqvKLTreeDocuments::ExecuteActionEdit(const QString &) { return false; }

bool TqvKLTreeDocuments::ExecuteActionDelete(const QString &) { return false; }

bool TqvKLTreeDocuments::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    // Asked before the host's handler, so OnActionPrintClicked is not called for a list that has
    // nothing to print.
    if (!CheckEnabled(pmcdPrint))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedDocument_Nr() : guid_nr;
    bool result = false;
    // A host's handler replaces the print of this class. The result starts as false, so a handler
    // that leaves it alone reports that nothing was printed.
    if (OnActionPrintClicked) {
        OnActionPrintClicked(this, key, result);
        return result;
    }
    return Print(key, true);
}

bool TqvKLTreeDocuments::DeleteByNr(const QString &, bool) { return false; }

bool TqvKLTreeDocuments::DeleteByNrInDB(const QString &) { return false; }

bool TqvKLTreeDocuments::DeleteSelected(bool) { return false; }

bool TqvKLTreeDocuments::NewFolder() { return false; }

bool TqvKLTreeDocuments::ScanImageToDB() { return false; }

bool TqvKLTreeDocuments::NewFromClipboard() { return false; }

bool TqvKLTreeDocuments::NewTextfile() { return false; }

bool TqvKLTreeDocuments::MoveSelectedNodesToAnotherClientOrProject(const QString &, const QString &) { return false; }

void TqvKLTreeDocuments::InitializeOLEDragAndDrop() {}

void TqvKLTreeDocuments::keyReleaseEvent(QKeyEvent *event) { TqvKLCustomTree::keyReleaseEvent(event); }

void TqvKLTreeDocuments::mouseDoubleClickEvent(QMouseEvent *event) { TqvKLCustomTree::mouseDoubleClickEvent(event); }

// An ignored enter event tells Qt that this widget does not take the drag, which leaves it to a
// parent widget that accepts drops.
void TqvKLTreeDocuments::dragEnterEvent(QDragEnterEvent *event) { event->ignore(); }

void TqvKLTreeDocuments::dragMoveEvent(QDragMoveEvent *event) { event->ignore(); }

void TqvKLTreeDocuments::dropEvent(QDropEvent *event) { event->ignore(); }

} // namespace kl
