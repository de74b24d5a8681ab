// PLACEHOLDER (owner: totalscommands) — command set, toolbar, menus, command
// states, the dispatcher and the actions. Replace this file entirely.
#include "wttotalslist.h"

#include <QMenu>

namespace kl {

struct TWTTotalsCommandState {};

bool TqvWTTreeWorktimeTotals::CheckEnabled(int, const QString &) const { return false; }
bool TqvWTTreeWorktimeTotals::CheckVisible(int, const QString &, bool) const { return false; }
void TqvWTTreeWorktimeTotals::CreateToolbar() { TqvKLCustomTree::CreateToolbar(); }
void TqvWTTreeWorktimeTotals::PopupmenuPopup(QObject *Sender) { TqvKLCustomTree::PopupmenuPopup(Sender); }
void TqvWTTreeWorktimeTotals::ClearMenu(QMenu *menu) { TqvKLCustomTree::ClearMenu(menu); }
void TqvWTTreeWorktimeTotals::PopupmenuClick(QObject *Sender) { TqvKLCustomTree::PopupmenuClick(Sender); }
void TqvWTTreeWorktimeTotals::ToolbuttonClick(QObject *Sender) { TqvKLCustomTree::ToolbuttonClick(Sender); }
void TqvWTTreeWorktimeTotals::pmAddHeaderPopupItem(QObject *, int, TAddPopupItemType &) {}
void TqvWTTreeWorktimeTotals::ExecutePopupmenuCommand(int, const QString &, QString &, const QString &) {}
bool TqvWTTreeWorktimeTotals::ExecuteActionNew(QString &) { return false; }
bool TqvWTTreeWorktimeTotals::ExecuteActionEdit(const QString &) { return false; }
bool TqvWTTreeWorktimeTotals::ExecuteActionDelete(const QString &) { return false; }
bool TqvWTTreeWorktimeTotals::ExecuteActionPrint(const QString &, const QString &) { return false; }
bool TqvWTTreeWorktimeTotals::Print(const QString &, bool) { return false; }
bool TqvWTTreeWorktimeTotals::ExportToFile(QString &, const QStringList &) { return false; }
int TqvWTTreeWorktimeTotals::CountTimesToConfirm() const { return 0; }
int TqvWTTreeWorktimeTotals::CountTimesToApprove() const { return 0; }
int TqvWTTreeWorktimeTotals::CountTimesToAccount() const { return 0; }
void TqvWTTreeWorktimeTotals::SetIgnoreErrorForAllItems(bool) {}
TWTTotalsCommandState TqvWTTreeWorktimeTotals::CommandState() const { return {}; }
void TqvWTTreeWorktimeTotals::InitializeCommands() {}
void TqvWTTreeWorktimeTotals::DisplayStatusToolbar() {}
void TqvWTTreeWorktimeTotals::FillFilterStatusMenu(QMenu *, QAction *) {}
void TqvWTTreeWorktimeTotals::FillOptionsMenu(QMenu *, QAction *) {}
void TqvWTTreeWorktimeTotals::FillFilterDateMenu(QMenu *, QAction *) {}
void TqvWTTreeWorktimeTotals::FillGroupByMenu(QMenu *, QAction *) {}
void TqvWTTreeWorktimeTotals::FillViewModeMenu(QMenu *, QAction *) {}
void TqvWTTreeWorktimeTotals::FillAbsencetypeMenu(QMenu *, QAction *) {}
QAction *TqvWTTreeWorktimeTotals::AddPopupItem(QMenu *, QAction *, const QString &, int, int, bool, bool, int, bool,
                                               const QString &)
{
    return nullptr;
}
bool TqvWTTreeWorktimeTotals::SetAbsencetypeForSelected(const QString &) { return false; }
bool TqvWTTreeWorktimeTotals::SetIgnoreErrorForSelected(bool) { return false; }
bool TqvWTTreeWorktimeTotals::FillEmptyDaysForSelected() { return false; }
void TqvWTTreeWorktimeTotals::keyReleaseEvent(QKeyEvent *event) { TqvKLCustomTree::keyReleaseEvent(event); }

} // namespace kl
