// The rows of the time-entry evaluation in the tree: the headless merge puts
// its nodes into the tree's model, and the group sums come back as the tree's
// totals.
#include "reportingtree.h"

#include "kladquery.h"

namespace kl {

// The tree's nodes as the headless rows see them, and the merge of one read.
struct TqvKLTreeReporting::RowsMerge : TKLReportingNodes {
    explicit RowsMerge(TqvKLTreeReporting &t) : tree(t) {}

    TVirtualNode *AddChild(TVirtualNode *parent, TReportItemRec rec) override
    {
        return tree.AddRecordNode(parent, std::move(rec));
    }
    void MoveToLast(TVirtualNode *node, TVirtualNode *parent) override { tree.MoveNode(node, parent); }
    void Remove(TVirtualNode *node) override { tree.DeleteNode(node); }
    TVirtualNode *First() const override { return tree.GetFirst(); }
    TVirtualNode *Next(const TVirtualNode *node) const override { return tree.GetNext(node); }

    TqvKLTreeReporting &tree;
    std::unique_ptr<TKLReportingRows> rows;
    TKLReportingEntryReader reader;
};

PVirtualNode TqvKLTreeReporting::MergeEntry(TKLADQuery &query)
{
    if (!m_merge) {
        m_merge = std::make_shared<RowsMerge>(*this);
        const TKLReportingRowsEnv env = RowsEnvProvider ? RowsEnvProvider() : KLCurrentReportingRowsEnv(UserfieldCaptions());
        m_merge->rows = std::make_unique<TKLReportingRows>(View, env, *m_merge);
    }
    PVirtualNode node = m_merge->rows->AddItem(m_merge->reader.Read(query));
    if (View.SumUpMode == klsurpDailySum) {
        Totals.MinTimestamp = m_merge->rows->MinTimestamp();
        Totals.MaxTimestamp = m_merge->rows->MaxTimestamp();
    }
    return node;
}

void TqvKLTreeReporting::EndMerge()
{
    m_merge.reset();
}

void TqvKLTreeReporting::RecalcGroupSum()
{
    RowsMerge nodes(*this);
    const TKLReportingSums sums = KLReportingRecalcGroupSum(nodes);
    // the cells read the captions the merge wrote (a group's personnel number)
    // from the records; the sums changed every row's share
    viewport()->update();
    if (sums.hasFooter) {
        Totals.TotalMinutesNeeded = sums.TotalMinutesNeeded;
        Totals.TotalPriceIntern.value = sums.TotalPriceIntern;
        Totals.TotalPriceExtern.value = sums.TotalPriceExtern;
    }
    if (OnOnAfterRecalcGroupSum)
        OnOnAfterRecalcGroupSum();
}

} // namespace kl
