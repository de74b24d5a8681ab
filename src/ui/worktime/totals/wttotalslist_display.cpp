// PLACEHOLDER (owner: totalslist) — header, cell texts, hints, colours, fonts,
// icons, sorting, user parameters, print data set. Replace this file entirely.
#include "wttotalslist.h"

#include "kl_exportdataset.h"

namespace kl {

struct TWTTotalsDisplayContext {};

void TqvWTTreeWorktimeTotals::CreateHeader() {}
void TqvWTTreeWorktimeTotals::DisplayStatus() { DisplayStatusToolbar(); }
bool TqvWTTreeWorktimeTotals::ReadUserparams(int configid) { return TqvKLCustomTree::ReadUserparams(configid); }
bool TqvWTTreeWorktimeTotals::WriteUserparams(const QString &settingsname, int configid)
{
    return TqvKLCustomTree::WriteUserparams(settingsname, configid);
}
QString TqvWTTreeWorktimeTotals::GroupByText() const { return QString(); }
QString TqvWTTreeWorktimeTotals::ViewModeText() const { return QString(); }
QString TqvWTTreeWorktimeTotals::ViewModeButtonText() const { return QString(); }
QString TqvWTTreeWorktimeTotals::FormatHours(int, double) const { return QString(); }
std::unique_ptr<TKLExportRows> TqvWTTreeWorktimeTotals::CreatePrintDataSet() const { return nullptr; }
void TqvWTTreeWorktimeTotals::HoursReportExpression(const QString &, int, QString &result) const { result.clear(); }
void TqvWTTreeWorktimeTotals::InstallTotalsDelegate() {}
TWTTotalsDisplayContext TqvWTTreeWorktimeTotals::DisplayContext() const { return {}; }
void TqvWTTreeWorktimeTotals::ApplyNodeTexts(PVirtualNode) {}
void TqvWTTreeWorktimeTotals::ApplyNodeTexts(PVirtualNode, const TWTTotalsDisplayContext &) {}
void TqvWTTreeWorktimeTotals::SortTotals() {}
void TqvWTTreeWorktimeTotals::mouseDoubleClickEvent(QMouseEvent *event) { TqvKLCustomTree::mouseDoubleClickEvent(event); }
void TqvWTTreeWorktimeTotals::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
}

} // namespace kl
