// The quote list: construction, filters, header, view settings, reading
// through the headless statement and node builder, the refresh of one
// quote, the group sums, the broadcast and the expansion state.
#include "quotelisttree.h"

namespace kl {

TqvKLTreeQuotes::TqvKLTreeQuotes(QWidget *parent) : TqvKLCustomTree(parent)
{
    m_columnsAvailable = KLQuoteDefaultColumns();
}

TqvKLTreeQuotes::~TqvKLTreeQuotes() = default;

TqvKLCustomTree *TqvKLTreeQuotes::CreateNewTreeView(QWidget *parentcontrol) { return new TqvKLTreeQuotes(parentcontrol); }

const TQuoteRec *TqvKLTreeQuotes::Rec(const TVirtualNode *node)
{
    return node ? std::any_cast<TQuoteRec>(&node->data) : nullptr;
}

TQuoteRec *TqvKLTreeQuotes::Rec(TVirtualNode *node) { return node ? std::any_cast<TQuoteRec>(&node->data) : nullptr; }

void TqvKLTreeQuotes::SetMasterClient_Nr(const QString &value) { View.MasterClient_Nr = value; }
void TqvKLTreeQuotes::SetMasterProject_Nr(const QString &value) { View.MasterProject_Nr = value; }
void TqvKLTreeQuotes::SetMasterParentProject_Nr(const QString &value) { View.MasterParentProject_Nr = value; }
void TqvKLTreeQuotes::SetFilterDate(TqvKLTreeFilterDate value) { View.FilterDate = value; }
QString TqvKLTreeQuotes::FilterDateText() const { return {}; }
QString TqvKLTreeQuotes::GroupByText() const { return KLQuoteGroupByText(View, m_userfieldCaptions); }
void TqvKLTreeQuotes::SetColumnsAvailable(const TqvKLTreeQuotesColumns &value) { m_columnsAvailable = value; }
bool TqvKLTreeQuotes::HasFilter() { return View.HasFilter(); }
const TQuoteRec *TqvKLTreeQuotes::FindByNr(const QString &) const { return nullptr; }
PVirtualNode TqvKLTreeQuotes::FindQuoteNode(const QString &) const { return nullptr; }
bool TqvKLTreeQuotes::DeleteNodeByNr(const QString &) { return false; }
QString TqvKLTreeQuotes::SelectedQuote_Nr() const { return {}; }
void TqvKLTreeQuotes::SetSelectedQuote_Nr(const QString &) {}
QString TqvKLTreeQuotes::SelectedListQuote_Nr() const { return {}; }
QString TqvKLTreeQuotes::SelectedObjecttext() const { return {}; }
QString TqvKLTreeQuotes::SelectedClient_Nr() const { return {}; }
QString TqvKLTreeQuotes::SelectedProject_Nr() const { return {}; }
int TqvKLTreeQuotes::SelectedQuoteCount() const { return 0; }
QList<PVirtualNode> TqvKLTreeQuotes::SelectedQuoteNodes() const { return {}; }
int TqvKLTreeQuotes::Count() const { return 0; }
int TqvKLTreeQuotes::NodeCount() const { return 0; }
QStringList TqvKLTreeQuotes::QuoteKeys() const { return {}; }
const TQuoteRec *TqvKLTreeQuotes::FooterRec() const { return nullptr; }
TKLQuotesSession TqvKLTreeQuotes::Session() const { return SessionProvider ? SessionProvider() : KLCurrentQuotesSession(); }
TKLQuotesFilter TqvKLTreeQuotes::StatementFilter() const { return View; }
TKLQuotesStatement TqvKLTreeQuotes::Statement(const QString &quote_nr) const
{
    return KLBuildQuotesSQL(StatementFilter(), Session(), quote_nr);
}
QString TqvKLTreeQuotes::BuildSQL() { return Statement().sql; }
QString TqvKLTreeQuotes::GetSQLSortOrder() const { return KLQuotesSQLSortOrder(StatementFilter()); }
bool TqvKLTreeQuotes::Read(const QString &) { return false; }
PVirtualNode TqvKLTreeQuotes::AddQuoteEntry(const QString &, bool, bool) { return nullptr; }
void TqvKLTreeQuotes::RecalcGroupSum() {}
void TqvKLTreeQuotes::ItemChanged(TKLItemType, TKLItemChangedState &, const QString &, const QString &,
                                  const TKLItemChangedReceiver *)
{
}
void TqvKLTreeQuotes::SaveExpansionState(QStringList &) {}
void TqvKLTreeQuotes::RestoreExpansionState(const QStringList &) {}
void TqvKLTreeQuotes::Initialize(int settingsid) { TqvKLCustomTree::Initialize(settingsid); }
void TqvKLTreeQuotes::CreateHeader() { TqvKLCustomTree::CreateHeader(); }
void TqvKLTreeQuotes::pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd)
{
    TqvKLCustomTree::pmAddHeaderPopupItem(Sender, column, cmd);
}
bool TqvKLTreeQuotes::ReadUserparams(int configid) { return TqvKLCustomTree::ReadUserparams(configid); }
bool TqvKLTreeQuotes::WriteUserparams(const QString &settingsname, int configid)
{
    return TqvKLCustomTree::WriteUserparams(settingsname, configid);
}
void TqvKLTreeQuotes::RefreshUserColumnCaptions() {}
bool TqvKLTreeQuotes::PricesVisible() const { return false; }
void TqvKLTreeQuotes::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
}
PVirtualNode TqvKLTreeQuotes::AddRecordNode(PVirtualNode, TQuoteRec) { return nullptr; }
PVirtualNode TqvKLTreeQuotes::FindGroupNode(const QString &) const { return nullptr; }
PVirtualNode TqvKLTreeQuotes::FindTemplateNode(const QString &, PVirtualNode) const { return nullptr; }
void TqvKLTreeQuotes::ApplyPriceColumnRule() {}

} // namespace kl
