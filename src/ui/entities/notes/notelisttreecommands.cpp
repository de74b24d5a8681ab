// The notes tree: toolbar, menus, the toolbar's status, commands, actions,
// deleting, moving, in-place edit, keys, the broadcast and the printed list.
#include "notelisttree.h"

#include <QKeyEvent>

namespace kl {

// Setup adds nothing of its own here; the settings id reaches the base tree unchanged.
void TqvKLTreeNotes::Initialize(int settingsid) { TqvKLCustomTree::Initialize(settingsid); }

void TqvKLTreeNotes::DisplayToolbarStatus() {}

// Both checks ignore the command and the string and answer false, so a caller that asks them finds
// no command enabled and none visible.
bool TqvKLTreeNotes::CheckEnabled(TqvKLTreeNotesPopupmenuCommand, const QString &) const { return false; }

bool TqvKLTreeNotes::CheckVisible(TqvKLTreeNotesPopupmenuCommand, const QString &) const { return false; }

void TqvKLTreeNotes::CreateToolbar() { TqvKLCustomTree::CreateToolbar(); }

void TqvKLTreeNotes::PopupmenuPopup(QObject *Sender) { TqvKLCustomTree::PopupmenuPopup(Sender); }

void TqvKLTreeNotes::PopupmenuClick(QObject *Sender) { TqvKLCustomTree::PopupmenuClick(Sender); }

void TqvKLTreeNotes::ToolbuttonClick(QObject *Sender) { TqvKLCustomTree::ToolbuttonClick(Sender); }

void TqvKLTreeNotes::ClearMenu(QMenu *menu) { TqvKLCustomTree::ClearMenu(menu); }

// The QString & argument is writable, but the empty body leaves it as the caller passed it.
void TqvKLTreeNotes::ExecutePopupmenuCommand(TqvKLTreeNotesPopupmenuCommand, const QString &, QString &,
                                             const QString &)
{
}

// The string argument is a reference, yet nothing is written to it; a caller must go by the false
// result and not by the string.
bool TqvKLTreeNotes::ExecuteActionNew(QString &) { return false; }
bool TqvKLTreeNotes::ExecuteActionEdit(const QString &) { return false; }
bool TqvKLTreeNotes::ExecuteActionDelete(const QString &) { return false; }
bool TqvKLTreeNotes::ExecuteActionPrint(const QString &, const QString &) { return false; }
bool TqvKLTreeNotes::DeleteByNr(const QString &, bool) { return false; }
// No database call is made; false tells the caller that no row was removed.
bool TqvKLTreeNotes::DeleteByNrInDB(const QString &) { return false; }
bool TqvKLTreeNotes::DeleteSelected(bool) { return false; }
bool TqvKLTreeNotes::MoveSelectedNodesToAnotherNoteCategory(const QString &) { return false; }
bool TqvKLTreeNotes::MoveSelectedNodesToAnotherProject(const QString &) { return false; }
bool TqvKLTreeNotes::SetMaincontactOfSelected(const QString &) { return false; }
bool TqvKLTreeNotes::SetCategoryOfSelected(const QString &) { return false; }
bool TqvKLTreeNotes::Print(const QString &, bool) { return false; }

// itemstate is handed on by reference, so whatever the base tree sets in it reaches the caller.
void TqvKLTreeNotes::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                 const QString &Data, const TKLItemChangedReceiver *SelfControl)
{
    TqvKLCustomTree::ItemChanged(itemtype, itemstate, guid_nr, Data, SelfControl);
}

// The event goes on unfiltered, so key handling is that of the base tree.
void TqvKLTreeNotes::keyReleaseEvent(QKeyEvent *event) { TqvKLCustomTree::keyReleaseEvent(event); }

} // namespace kl
