// The command side of the history tree: for now the plain rules of the
// actions the hosted list offers (new, edit, print), the dispatcher for them
// and the base tree's behaviour for everything else. The toolbar, the menus,
// deleting, the export, moves and drops follow here.
#include "historylisttree.h"

#include "guidkeys.h"
#include "kl_controlstate.h"
#include "rights.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kl {

// Decides when the history tree may start a new entry, edit one or print, and carries these
// commands out. A command enters through ExecutePopupmenuCommand, where a host handler may take it
// over, and goes on to the ExecuteAction method for it. That method asks CheckEnabled itself, so a
// direct call meets the same conditions as one from a menu. New and edit leave the work to a host
// handler and reread the tree when it reports success, while print falls back to the virtual
// Print.
void TqvKLTreeHistory::Initialize(int settingsid) { TqvKLCustomTree::Initialize(settingsid); }

bool TqvKLTreeHistory::CheckEnabled(TqvKLTreeHistoryPopupmenuCommand command, const QString &guid_nr) const
{
    namespace r = historyrights;
    // Checked before any right or selection, so a disabled control chain refuses every command.
    if (!IsControlChainEnabled(this))
        return false;
    // An empty guid_nr stands for the focused entry. With a day or project node focused the key
    // stays empty too, and edit is then refused.
    const QString key = guid_nr.isEmpty() ? SelectedHistory_Nr() : guid_nr;
    switch (command) {
    case pmchNew: {
        // A new entry needs something to belong to: the project of the selected node, the master
        // project or the master client. SelectedData may return null, so a list without a
        // selection still allows new entries as long as one of the masters is set.
        const THistoryRec *focused = SelectedData();
        const bool anchor = (focused && KLHistoryKeySet(focused->Project_Nr)) || KLHistoryKeySet(View.MasterProject_Nr)
                            || KLHistoryKeySet(View.MasterClient_Nr);
        return KLHasRight(QString::fromUtf16(r::Create)) && !HasOption(klopActionDisabledNew) && !GetReadOnly()
               && anchor;
    }
    case pmchEdit:
        return KLHasRight(QString::fromUtf16(r::Edit)) && !HasOption(klopActionDisabledEdit) && !key.isEmpty()
               && !GetReadOnly();
    // Printing needs a statement and at least one node, but no key, because it is not bound to a
    // single entry. A read-only list can still be printed.
    case pmchPrint: return KLHasRight(QString::fromUtf16(r::View)) && !SQL_data.isEmpty() && GetFirst();
    // A command without a case above counts as disabled and, through CheckVisible, as invisible
    // too.
    default: return false;
    }
}

// A command that is not enabled is hidden rather than shown greyed; an enabled one must also pass
// IsButtonAllowed.
bool TqvKLTreeHistory::CheckVisible(TqvKLTreeHistoryPopupmenuCommand command, const QString &guid_nr) const
{
    return CheckEnabled(command, guid_nr) && IsButtonAllowed(int(command));
}

void TqvKLTreeHistory::CreateToolbar() { TqvKLCustomTree::CreateToolbar(); }
void TqvKLTreeHistory::PopupmenuPopup(QObject *Sender) { TqvKLCustomTree::PopupmenuPopup(Sender); }
void TqvKLTreeHistory::PopupmenuClick(QObject *Sender) { TqvKLCustomTree::PopupmenuClick(Sender); }
void TqvKLTreeHistory::ToolbuttonClick(QObject *Sender) { TqvKLCustomTree::ToolbuttonClick(Sender); }
void TqvKLTreeHistory::ClearMenu(QMenu *menu) { TqvKLCustomTree::ClearMenu(menu); }
void TqvKLTreeHistory::DisplayToolbarStatus() {}

void TqvKLTreeHistory::ExecutePopupmenuCommand(TqvKLTreeHistoryPopupmenuCommand command, const QString &guid_nr,
                                               QString &result)
{
    Q_UNUSED(result);
    QString key = guid_nr.isEmpty() ? SelectedHistory_Nr() : guid_nr;
    bool handled = false;
    // Runs before the switch so that the host can replace the action. With handled set, neither
    // the built-in action nor OnAfterExecuteCommand follows.
    if (OnBeforeExecuteCommand)
        OnBeforeExecuteCommand(this, int(command), key, handled);
    if (handled)
        return;
    switch (command) {
    // ExecuteActionNew takes key by reference and empties it once the command is permitted, so the
    // signal below carries the key left by the action, not the one passed in.
    case pmchNew: ExecuteActionNew(key); break;
    case pmchEdit: ExecuteActionEdit(key); break;
    case pmchPrint: ExecuteActionPrint(key, QString()); break;
    default: break;
    }
    // Emitted whether or not the action succeeded, since the results of the ExecuteAction calls
    // are not kept.
    Q_EMIT OnAfterExecuteCommand(int(command), key);
}

bool TqvKLTreeHistory::ExecuteActionNew(QString &guid_nr)
{
    if (!CheckEnabled(pmchNew))
        return false;
    guid_nr.clear();
    bool result = false;
    if (OnActionNewClicked)
        OnActionNewClicked(this, guid_nr, result);
    // Rereads with the key the handler left in guid_nr; after a cancelled entry the tree stays as
    // it is.
    if (result)
        Read(guid_nr);
    return result;
}

bool TqvKLTreeHistory::ExecuteActionEdit(const QString &guid_nr)
{
    if (!CheckEnabled(pmchEdit, guid_nr))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedHistory_Nr() : guid_nr;
    bool result = false;
    if (OnActionEditClicked)
        OnActionEditClicked(this, key, result);
    if (result)
        Read(key);
    return result;
}

bool TqvKLTreeHistory::ExecuteActionDelete(const QString &) { return false; }

bool TqvKLTreeHistory::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    if (!CheckEnabled(pmchPrint))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedHistory_Nr() : guid_nr;
    // A host handler replaces Print completely, and its result is returned as it is.
    if (OnActionPrintClicked) {
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    // Print is virtual, so in a TqvKLTreeHistoryExt this call reaches the report and its dialogs.
    return Print(key, true);
}

bool TqvKLTreeHistory::DeleteByNr(const QString &, bool) { return false; }
bool TqvKLTreeHistory::DeleteByNrInDB(const QString &) { return false; }
bool TqvKLTreeHistory::DeleteSelected(bool ask) { return DeleteByNr(SelectedHistory_Nr(), ask); }
bool TqvKLTreeHistory::ExportList(QString &fileName)
{
    // Emptied so that a caller cannot take an earlier path for a written file.
    fileName.clear();
    return false;
}
bool TqvKLTreeHistory::MoveSelectedNodesToAnotherProject(const QString &) { return false; }
bool TqvKLTreeHistory::MoveSelectedNodesToAnotherDate(TDateTime) { return false; }
bool TqvKLTreeHistory::DropFromTree(QObject *) { return false; }
bool TqvKLTreeHistory::Print(const QString &, bool) { return false; }

void TqvKLTreeHistory::keyPressEvent(QKeyEvent *event) { TqvKLCustomTree::keyPressEvent(event); }
void TqvKLTreeHistory::mouseDoubleClickEvent(QMouseEvent *event) { TqvKLCustomTree::mouseDoubleClickEvent(event); }
void TqvKLTreeHistory::dragEnterEvent(QDragEnterEvent *event) { TqvKLCustomTree::dragEnterEvent(event); }
void TqvKLTreeHistory::dragMoveEvent(QDragMoveEvent *event) { TqvKLCustomTree::dragMoveEvent(event); }
void TqvKLTreeHistory::dropEvent(QDropEvent *event) { TqvKLCustomTree::dropEvent(event); }

} // namespace kl
