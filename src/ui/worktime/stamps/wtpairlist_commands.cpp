// PLACEHOLDER (skeleton): replaced by the list's commands.
#include "wtpairlist.h"

namespace kl {

bool TqvWTTreeWorktimestampPairs::CheckEnabled(int, const QString &) const { return false; }
bool TqvWTTreeWorktimestampPairs::CheckVisible(int, const QString &) const { return false; }
void TqvWTTreeWorktimestampPairs::CreateToolbar() { TqvKLCustomTree::CreateToolbar(); }
void TqvWTTreeWorktimestampPairs::PopupmenuPopup(QObject *Sender) { TqvKLCustomTree::PopupmenuPopup(Sender); }
void TqvWTTreeWorktimestampPairs::ClearMenu(QMenu *menu) { TqvKLCustomTree::ClearMenu(menu); }
void TqvWTTreeWorktimestampPairs::PopupmenuClick(QObject *) {}
void TqvWTTreeWorktimestampPairs::ToolbuttonClick(QObject *) {}
void TqvWTTreeWorktimestampPairs::pmAddHeaderPopupItem(QObject *, int, TAddPopupItemType &) {}
void TqvWTTreeWorktimestampPairs::ExecutePopupmenuCommand(int, const QString &, QString &, const QString &) {}
bool TqvWTTreeWorktimestampPairs::ExecuteActionNew(QString &) { return false; }
bool TqvWTTreeWorktimestampPairs::ExecuteActionEdit(const QString &) { return false; }
bool TqvWTTreeWorktimestampPairs::ExecuteActionDelete(const QString &) { return false; }
bool TqvWTTreeWorktimestampPairs::ExecuteActionPrint(const QString &, const QString &) { return false; }
bool TqvWTTreeWorktimestampPairs::Print(const QString &, bool) { return false; }
bool TqvWTTreeWorktimestampPairs::DeleteByNr(const QString &, bool) { return false; }
bool TqvWTTreeWorktimestampPairs::DeleteSelected(bool) { return false; }
bool TqvWTTreeWorktimestampPairs::DeleteByNrInDB(const QString &) { return false; }
bool TqvWTTreeWorktimestampPairs::ExportToFile(QString &, const QStringList &) { return false; }
void TqvWTTreeWorktimestampPairs::SetWorkplaceForSelected(const QString &) {}
void TqvWTTreeWorktimestampPairs::keyReleaseEvent(QKeyEvent *event) { TqvKLCustomTree::keyReleaseEvent(event); }
void TqvWTTreeWorktimestampPairs::mouseDoubleClickEvent(QMouseEvent *event)
{
    TqvKLCustomTree::mouseDoubleClickEvent(event);
}

} // namespace kl
