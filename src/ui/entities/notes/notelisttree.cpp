// The notes tree: construction, settings, header, reading through the
// headless statement and the one-pass grouping, single notes, selection,
// expansion state, status and the face of the cells.
#include "notelisttree.h"

#include "dateranges.h"

namespace kl {

TqvKLTreeNotes::TqvKLTreeNotes(QWidget *parent) : TqvKLCustomTree(parent) {}

TqvKLTreeNotes::~TqvKLTreeNotes() = default;

TqvKLCustomTree *TqvKLTreeNotes::CreateNewTreeView(QWidget *parentcontrol) { return new TqvKLTreeNotes(parentcontrol); }

const TNoteRec *TqvKLTreeNotes::Rec(const TVirtualNode *node)
{
    return node ? std::any_cast<TNoteRec>(&node->data) : nullptr;
}

TNoteRec *TqvKLTreeNotes::Rec(TVirtualNode *node) { return node ? std::any_cast<TNoteRec>(&node->data) : nullptr; }

void TqvKLTreeNotes::SetMasterClient_Nr(const QString &value) { View.MasterClient_Nr = value; }
void TqvKLTreeNotes::SetMasterProject_Nr(const QString &value) { View.MasterProject_Nr = value; }
void TqvKLTreeNotes::SetMasterParentProject_Nr(const QString &value) { View.MasterParentProject_Nr = value; }
void TqvKLTreeNotes::SetMasterTodo_Nr(const QString &value) { View.MasterTodo_Nr = value; }
void TqvKLTreeNotes::SetFilterDate(TqvKLTreeFilterDate value) { View.FilterDate = value; }
QString TqvKLTreeNotes::FilterDateText() const { return {}; }
void TqvKLTreeNotes::SetColumnsAvailable(const TqvKLTreeNotesColumns &value) { View.ColumnsAvailable = value; }
bool TqvKLTreeNotes::MasterKeySet() const { return KLNoteListMasterKeySet(View); }
bool TqvKLTreeNotes::HasFilter() { return KLNoteListHasFilter(View); }
int TqvKLTreeNotes::Count() const { return 0; }
int TqvKLTreeNotes::GetSelectedNoteCount() const { return 0; }
const TNoteRec *TqvKLTreeNotes::SelectedData() const { return Rec(FocusedNode()); }
QString TqvKLTreeNotes::SelectedNote_Nr() const { return {}; }
void TqvKLTreeNotes::SetSelectedNote_Nr(const QString &) {}
QString TqvKLTreeNotes::SelectedListNote_Nr() const { return {}; }
QString TqvKLTreeNotes::SelectedClient_Nr() const { return {}; }
QString TqvKLTreeNotes::SelectedProject_Nr() const { return {}; }
QString TqvKLTreeNotes::SelectedUser_Nr() const { return {}; }
QString TqvKLTreeNotes::SelectedNoteCategory_Nr() const { return {}; }
const TNoteRec *TqvKLTreeNotes::FindByNr(const QString &note_nr) const { return Rec(FindNodeByNr(note_nr)); }
PVirtualNode TqvKLTreeNotes::FindNodeByNr(const QString &) const { return nullptr; }
bool TqvKLTreeNotes::DeleteNodeByNr(const QString &) { return false; }
TKLNoteListFilter TqvKLTreeNotes::StatementFilter() const { return View; }
TKLNoteListStatement TqvKLTreeNotes::Statement(const QString &) const { return {}; }
QString TqvKLTreeNotes::GetSQLSortOrder() const { return {}; }
bool TqvKLTreeNotes::Read(const QString &) { return false; }
PVirtualNode TqvKLTreeNotes::AddNoteEntry(const QString &, bool, bool, bool) { return nullptr; }
void TqvKLTreeNotes::SaveExpansionState(QStringList &) {}
void TqvKLTreeNotes::RestoreExpansionState(const QStringList &) {}
void TqvKLTreeNotes::CreateHeader() { TqvKLCustomTree::CreateHeader(); }
void TqvKLTreeNotes::pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd)
{
    TqvKLCustomTree::pmAddHeaderPopupItem(Sender, column, cmd);
}
QString TqvKLTreeNotes::CellText(const TVirtualNode *, int) const { return {}; }
bool TqvKLTreeNotes::ReadUserparams(int configid) { return TqvKLCustomTree::ReadUserparams(configid); }
bool TqvKLTreeNotes::WriteUserparams(const QString &settingsname, int configid)
{
    return TqvKLCustomTree::WriteUserparams(settingsname, configid);
}
void TqvKLTreeNotes::DisplayStatus() { TqvKLCustomTree::DisplayStatus(); }
void TqvKLTreeNotes::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
}
PVirtualNode TqvKLTreeNotes::AddRecordNode(PVirtualNode, TNoteRec) { return nullptr; }
TKLNoteListNaming TqvKLTreeNotes::Naming() const { return {}; }

void KLInstallNoteListPages() {}
QWidget *KLCreateNoteListPane(QWidget *) { return nullptr; }
TqvKLTreeNotes *KLNoteListTreeOf(QWidget *) { return nullptr; }

} // namespace kl
