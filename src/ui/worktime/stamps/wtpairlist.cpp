// PLACEHOLDER (skeleton): replaced by the list's reading and grouping.
#include "wtpairlist.h"

#include "wtstamplist.h"

namespace kl {

TqvWTTreeWorktimestampPairs::TqvWTTreeWorktimestampPairs(QWidget *parent)
    : TqvKLCustomTree(parent), FWorktimestamps(std::make_unique<TWTWorktimestamps>())
{
}
TqvWTTreeWorktimestampPairs::~TqvWTTreeWorktimestampPairs() = default;
void TqvWTTreeWorktimestampPairs::LoadedPairs() {}
void TqvWTTreeWorktimestampPairs::Initialize(int settingsid) { TqvKLCustomTree::Initialize(settingsid); }
bool TqvWTTreeWorktimestampPairs::ReadUserparams(int configid) { return TqvKLCustomTree::ReadUserparams(configid); }
bool TqvWTTreeWorktimestampPairs::WriteUserparams(const QString &settingsname, int configid)
{
    return TqvKLCustomTree::WriteUserparams(settingsname, configid);
}
bool TqvWTTreeWorktimestampPairs::Read(const QString &) { return false; }
PVirtualNode TqvWTTreeWorktimestampPairs::AddItem(const TWTWorktimestampPair *, QString &, bool, PVirtualNode &)
{
    return nullptr;
}
PVirtualNode TqvWTTreeWorktimestampPairs::AddWorktimestampEntry(const QString &, bool, bool, bool) { return nullptr; }
void TqvWTTreeWorktimestampPairs::RecalcGroupSum() {}
QString TqvWTTreeWorktimestampPairs::GroupByText() const { return QString(); }
void TqvWTTreeWorktimestampPairs::ClearPairs() { Clear(); }
TWorktimestampPairRec *TqvWTTreeWorktimestampPairs::FindByNr(const QString &) const { return nullptr; }
TWorktimestampPairRec *TqvWTTreeWorktimestampPairs::FindByDate(TDateTime) const { return nullptr; }
PVirtualNode TqvWTTreeWorktimestampPairs::FindByNodeType(TWTWorktimestampPairNodeType) const { return nullptr; }
int TqvWTTreeWorktimestampPairs::CountByNodeType(TWTWorktimestampPairNodeType) const { return 0; }
bool TqvWTTreeWorktimestampPairs::DeleteNodeByNr(const QString &) { return false; }
int TqvWTTreeWorktimestampPairs::SelectedWorktimestampCount() const { return 0; }
void TqvWTTreeWorktimestampPairs::SaveExpansionState(QStringList &) {}
void TqvWTTreeWorktimestampPairs::RestoreExpansionState(const QStringList &) {}
bool TqvWTTreeWorktimestampPairs::HasFilter() { return false; }
void TqvWTTreeWorktimestampPairs::ItemChanged(TKLItemType, TKLItemChangedState &, const QString &, const QString &,
                                              const TKLItemChangedReceiver *)
{
}
TqvKLCustomTree *TqvWTTreeWorktimestampPairs::CreateNewTreeView(QWidget *parentcontrol)
{
    return new TqvWTTreeWorktimestampPairs(parentcontrol);
}
QString TqvWTTreeWorktimestampPairs::SelectedUser_Nr() const { return QString(); }
TWorktimestampPairRec *TqvWTTreeWorktimestampPairs::Rec(const TVirtualNode *) { return nullptr; }
void TqvWTTreeWorktimestampPairs::SetFilterDate(TqvKLTreeFilterDate value) { FFilterDate = value; }
QString TqvWTTreeWorktimestampPairs::FilterDateText() const { return QString(); }
void TqvWTTreeWorktimestampPairs::SetMasterWorkgroup_Nr(const QString &value) { FMasterWorkgroup_Nr = value; }
QString TqvWTTreeWorktimestampPairs::SelectedListWorktimestamp_Pair_Nr() const { return QString(); }
QString TqvWTTreeWorktimestampPairs::SelectedWorktimestamp_Pair_Nr() const { return QString(); }
void TqvWTTreeWorktimestampPairs::SetSelectedWorktimestamp_Pair_Nr(const QString &) {}
TWorktimestampPairRec *TqvWTTreeWorktimestampPairs::SelectedData() const { return nullptr; }
QString TqvWTTreeWorktimestampPairs::SelectedObjecttext() const { return QString(); }
TqvWTTreeWorktimestampPairsGroupBy TqvWTTreeWorktimestampPairs::GroupBy() const { return FGroupBy; }
void TqvWTTreeWorktimestampPairs::SetColumnsAvailable(const TqvWTTreeWorktimestampPairsColumns &value)
{
    FColumnsAvailable = value;
}

} // namespace kl
