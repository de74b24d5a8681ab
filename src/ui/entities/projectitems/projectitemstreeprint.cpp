// The project items tree's printing: the item data set of its nodes.

#include "projectitemstree.h"

namespace kl {

TKLProjectItemsDatasetSource TqvKLTreeProjectItems::DatasetSource() const
{
    TKLProjectItemsDatasetSource source;
    const PVirtualNode first = GetFirst();
    source.root = first ? first->parent : nullptr;
    for (PVirtualNode node : SelectedNodes())
        source.selected.push_back(node);
    source.groupBy = View.GroupBy;
    source.groupByCategory = View.GroupByCategory;
    source.filterUser_Nr = View.FilterUser_Nr;
    return source;
}

std::unique_ptr<TKLExportRows> TqvKLTreeProjectItems::CreateProjectItemsDataset() const
{
    return kl::CreateProjectItemsDataset(DatasetSource());
}

} // namespace kl
