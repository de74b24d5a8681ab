// PLACEHOLDER (owner: totalslist) — rows, reading, grouping, sums, finders,
// counters, selection, expansion, deleting, broadcasts. Replace this file entirely.
#include "wttotalslist.h"

#include <QSqlQuery>

namespace kl {

TqvWTTreeWorktimeTotals::TqvWTTreeWorktimeTotals(QWidget *parent) : TqvKLCustomTree(parent) {}
TqvWTTreeWorktimeTotals::~TqvWTTreeWorktimeTotals() = default;

void TqvWTTreeWorktimeTotals::LoadedTotals() {}
void TqvWTTreeWorktimeTotals::Initialize(int settingsid) { TqvKLCustomTree::Initialize(settingsid); }
bool TqvWTTreeWorktimeTotals::Read(const QString &) { return false; }
void TqvWTTreeWorktimeTotals::BuildSQL(const QString &, QString &result, QVariantMap &params) const
{
    result.clear();
    params.clear();
}
void TqvWTTreeWorktimeTotals::GetSQLSortOrder(QString &result) const { result.clear(); }
PVirtualNode TqvWTTreeWorktimeTotals::AddItem(const QSqlQuery &, QString &, PVirtualNode &, bool) { return nullptr; }
PVirtualNode TqvWTTreeWorktimeTotals::AddWorktimestampEntry(const QString &, bool, bool, bool) { return nullptr; }
void TqvWTTreeWorktimeTotals::RecalcGroupSum() {}
TWorktimetotalRec *TqvWTTreeWorktimeTotals::FindByNr(const QString &) const { return nullptr; }
TWorktimetotalRec *TqvWTTreeWorktimeTotals::FindByDate(TDateTime) const { return nullptr; }
TWorktimetotalRec *TqvWTTreeWorktimeTotals::FindByUserAndDate(const QString &, TDateTime) const { return nullptr; }
PVirtualNode TqvWTTreeWorktimeTotals::FindByNodeType(TWTWorktimetotalNodeType) const { return nullptr; }
int TqvWTTreeWorktimeTotals::CountByNodeType(TWTWorktimetotalNodeType) const { return 0; }
TWorktimetotalRec *TqvWTTreeWorktimeTotals::FindLast() const { return nullptr; }
TWorktimetotalRec *TqvWTTreeWorktimeTotals::FindLatest() const { return nullptr; }
bool TqvWTTreeWorktimeTotals::GotoToday(bool) { return false; }
bool TqvWTTreeWorktimeTotals::IsToday() const { return false; }
bool TqvWTTreeWorktimeTotals::DeleteNodeByNr(const QString &) { return false; }
bool TqvWTTreeWorktimeTotals::DeleteByNrInDB(const QString &) { return false; }
bool TqvWTTreeWorktimeTotals::DeleteByNr(const QString &, bool) { return false; }
bool TqvWTTreeWorktimeTotals::DeleteSelected(bool) { return false; }
int TqvWTTreeWorktimeTotals::SelectedWorktimestampCount() const { return 0; }
void TqvWTTreeWorktimeTotals::SaveExpansionState(QStringList &) {}
void TqvWTTreeWorktimeTotals::RestoreExpansionState(const QStringList &) {}
bool TqvWTTreeWorktimeTotals::HasFilter() { return false; }
int TqvWTTreeWorktimeTotals::ErrorCount() const { return 0; }
int TqvWTTreeWorktimeTotals::WarningCount() const { return 0; }
int TqvWTTreeWorktimeTotals::CountEmptyDays() const { return 0; }
void TqvWTTreeWorktimeTotals::ItemChanged(TKLItemType, TKLItemChangedState &, const QString &, const QString &,
                                          const TKLItemChangedReceiver *)
{
}
TqvKLCustomTree *TqvWTTreeWorktimeTotals::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeWorktimeTotals(parentcontrol);
}
QString TqvWTTreeWorktimeTotals::SelectedUser_Nr() const { return QString(); }
TWorktimetotalRec *TqvWTTreeWorktimeTotals::Rec(const TVirtualNode *) { return nullptr; }
void TqvWTTreeWorktimeTotals::SetFilterDate(TqvKLTreeFilterDate value) { FFilterDate = value; }
void TqvWTTreeWorktimeTotals::SetFilterYear(int value) { FFilterYear = value; }
void TqvWTTreeWorktimeTotals::SetFilterWeek(int value) { FFilterWeek = value; }
void TqvWTTreeWorktimeTotals::SetFilterMonth(int value) { FFilterMonth = value; }
void TqvWTTreeWorktimeTotals::SetFilterYearAndMonth(int Year, int Month)
{
    FFilterYear = Year;
    FFilterMonth = Month;
}
void TqvWTTreeWorktimeTotals::SetFilterYearAndWeek(int Year, int Week)
{
    FFilterYear = Year;
    FFilterWeek = Week;
}
void TqvWTTreeWorktimeTotals::SetMasterUser_Nr(const QString &value) { FMasterUser_Nr = value; }
void TqvWTTreeWorktimeTotals::SetMasterWorkgroup_Nr(const QString &value) { FMasterWorkgroup_Nr = value; }
TqvWTTreeWorktimeTotalsGroupBy TqvWTTreeWorktimeTotals::GroupBy() const { return FGroupBy; }
void TqvWTTreeWorktimeTotals::SetColumnsAvailable(const TqvWTTreeWorktimeTotalsColumns &value)
{
    FColumnsAvailable = value;
}
TWorktimetotalRec *TqvWTTreeWorktimeTotals::SelectedData() const { return nullptr; }
QString TqvWTTreeWorktimeTotals::SelectedWorktimetotal_nr() const { return QString(); }
void TqvWTTreeWorktimeTotals::SetSelectedWorktimetotal_nr(const QString &) {}
QString TqvWTTreeWorktimeTotals::SelectedObjecttext() const { return QString(); }
QString TqvWTTreeWorktimeTotals::SelectedListWorktimetotal_nr() const { return QString(); }
void TqvWTTreeWorktimeTotals::AddFooterNode() {}
PVirtualNode TqvWTTreeWorktimeTotals::FindGroupNode(const QString &) const { return nullptr; }
PVirtualNode TqvWTTreeWorktimeTotals::FindTotalNode(const QString &) const { return nullptr; }
void TqvWTTreeWorktimeTotals::SetAllExpanded(bool) {}
void TqvWTTreeWorktimeTotals::ApplyViewModeRange() {}

} // namespace kl
