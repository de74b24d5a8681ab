// The task list's dataset and export: the tree hands its node records, its
// selection, grouping and sort column to the headless rules (taskexport.h).

#include "tasktree.h"

#include "taskexport.h"

#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"

namespace kl {

std::unique_ptr<TKLExportRows> TqvKLTreeTodo::CreateTodoDataset() const
{
    TKLTodoDatasetSource source;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (const TTodoRec *rec = KLTodoRec(n))
            source.treeOrder.push_back(rec);
    for (PVirtualNode n : SelectedNodes())
        if (const TTodoRec *rec = KLTodoRec(n))
            source.selected.push_back(rec);
    source.groupBy = View.GroupBy;
    source.groupByCategory = View.GroupByCategory;
    source.sortColumn = SortColumn();
    source.sortDescending = SortDirection() == Qt::DescendingOrder;
    return KLCreateTodoDataset(source);
}

bool TqvKLTreeTodo::ExportToFile(TKLExportmode mode, QString &fileName, bool exportKeys)
{
    const bool listRead = !SQL_data.trimmed().isEmpty() && FindTodoNodeByType(nttdTodo) != nullptr;
    std::unique_ptr<TKLExportRows> rows = CreateTodoDataset();
    const TKLTodoExportOptionsOpener opener = ExportOptionsOpener
                                                  ? TKLTodoExportOptionsOpener(ExportOptionsOpener)
                                                  : TKLTodoExportOptionsOpener([this](TKLExportOptions &options) {
                                                        return ShowExportOptions(window(), options, options.SettingsGUID);
                                                    });
    return KLTodoExportToFile(window(), mode, listRead, *rows, fileName, exportKeys, TreeGUID(), KLCurrentTodoExportEnv(),
                              opener);
}

} // namespace kl
