#include "quotelistnodes.h"

#include "kladquery.h"

namespace kl {

TKLQuoteNodeContext KLCurrentQuoteNodeContext() { return {}; }

TKLCurrency KLQuoteDiscountAmount(const TKLCurrency &, const std::optional<TKLCurrency> &, double) { return {}; }

struct TKLQuoteRowReader::Columns {};

TKLQuoteRowReader::TKLQuoteRowReader(TKLADQuery &query, TKLQuoteNodeContext context)
    : m_query(query), m_context(std::move(context)), m_columns(new Columns)
{
}

TKLQuoteRowReader::~TKLQuoteRowReader() = default;

void TKLQuoteRowReader::read(TKLQuoteRow &row) const { row = TKLQuoteRow{}; }

QString KLQuoteRowGroupKey(const TKLQuoteRow &, TqvKLTreeQuoteGroupBy) { return {}; }
std::optional<TQuoteRec> KLQuoteGroupRec(const TKLQuoteRow &, TqvKLTreeQuoteGroupBy, const TKLQuoteNodeContext &)
{
    return std::nullopt;
}
TQuoteRec KLQuoteTemplateSectionRec(const TKLQuoteRow &) { return {}; }
TQuoteRec KLQuoteFooterRec() { return {}; }

TKLQuoteNodeBuilder::TKLQuoteNodeBuilder(const TKLQuotesFilter &filter, TKLQuoteNodeContext context, int firstId)
    : m_filter(filter), m_context(std::move(context)), m_nextId(firstId)
{
}
std::vector<TKLQuoteNodeStep> TKLQuoteNodeBuilder::add(const TKLQuoteRow &) { return {}; }
std::vector<TKLQuoteNodeStep> TKLQuoteNodeBuilder::addSingle(const TKLQuoteRow &, const TExisting &) { return {}; }

std::vector<TKLQuoteNodeStep> KLQuoteListSteps(TKLADQuery &, const TKLQuotesFilter &, const TKLQuoteNodeContext &,
                                               const std::function<bool(int)> &)
{
    return {};
}
bool KLQuoteListHasFooter(int, const TKLQuotesFilter &) { return false; }
void KLQuoteRecalcGroupSums(const std::vector<TKLQuoteSumEntry> &) {}
void KLQuoteRecalcStepSums(std::vector<TKLQuoteNodeStep> &) {}
QString KLQuoteObjectText(const TQuoteRec &) { return {}; }
QString KLQuoteExpansionKey(const TQuoteRec &) { return {}; }
bool KLQuoteExpandsFor(const TQuoteRec &, const QStringList &) { return false; }

} // namespace kl
