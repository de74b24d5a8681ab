// The project items tree's bulk changes: the moves of its selected items
// (drop and commands), the merge and the export. The headless services of
// projectitembulk.h and projectitemexport.h do the work; the tree shows its
// loading indicator, holds back its selection events while nodes go and
// come, and reads the moved items back or the whole list.

#include "projectitemstreebulk.h"

#include "projectitemcommands.h"
#include "projectitemsdrop.h"
#include "projectitemstree.h"

#include "guidkeys.h"
#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"
#include "projectitembulk.h"
#include "projectitemexport.h"

#include <QSet>

namespace kl {

namespace {

// The item nodes among the selected nodes, in tree order.
std::vector<PVirtualNode> bulkSelectedItemNodes(const TqvKLTreeProjectItems &tree)
{
    std::vector<PVirtualNode> nodes;
    if (tree.SelectedCount() == 0)
        return nodes;
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        if (const TProjectItemRec *rec = tree.Rec(n);
            rec && rec->Nodetype == ntpiProjectItem && tree.Selected(n) && !rec->ProjectItem_Nr.isEmpty())
            nodes.push_back(n);
    return nodes;
}

} // namespace

std::vector<TProjectItemRec> TqvKLTreeProjectItems::SelectedItemRecords() const
{
    std::vector<TProjectItemRec> records;
    for (PVirtualNode node : bulkSelectedItemNodes(*this))
        records.push_back(*Rec(node));
    return records;
}

bool TqvKLTreeProjectItems::MoveSelectedNodes(const TKLProjectItemsMove &move)
{
    // a list of archived projects, or one its owner made read-only, changes nothing
    if (ReadOnly())
        return false;
    const std::vector<TProjectItemRec> items = SelectedItemRecords();
    const QString focused = SelectedProjectItem_Nr();
    StartLoadingProgress();
    const bool wasNoEvents = NoEvents;
    NoEvents = true;
    const TKLProjectItemsMoveResult moved = KLProjectItemsMoveSelected(window(), items, focused, move);
    for (const QString &key : moved.moved)
        if (const TProjectItemRec *rec = FindByNr(key))
            DeleteNodeAndFocusNext(rec->node, false);
    if (moved.fullReread) {
        Read(moved.focused);
    } else {
        // one by one, so that the rest of the list keeps its state; each moved item selected again
        for (const QString &key : moved.moved)
            AddProjectItemEntry(key, true, false, true);
    }
    RecalcGroupSum();
    NoEvents = wasNoEvents;
    if (!moved.fullReread && !focused.isEmpty())
        SetSelectedProjectItem_Nr(focused);
    viewport()->update();
    StopLoadingProgress();
    return moved.result;
}

bool TqvKLTreeProjectItems::MoveSelectedNodesToAnotherProject(const QString &project_nr, const QString &user_nr)
{
    return MoveSelectedNodes({TKLProjectItemsMoveTarget::Project, project_nr, user_nr});
}

bool TqvKLTreeProjectItems::MoveSelectedNodesToAnotherUser(const QString &user_nr)
{
    return MoveSelectedNodes({TKLProjectItemsMoveTarget::User, user_nr, QString()});
}

bool TqvKLTreeProjectItems::MoveSelectedNodesToAnotherItemCategory(const QString &itemcategory_nr)
{
    return MoveSelectedNodes({TKLProjectItemsMoveTarget::ItemCategory, itemcategory_nr, QString()});
}

bool TqvKLTreeProjectItems::MergeSelectedItems()
{
    if (ReadOnly())
        return false;
    // the lists, this one too, follow the broadcasts of the merge
    return KLProjectItemsMergeSelected(window(), SelectedItemRecords(), this);
}

bool TqvKLTreeProjectItems::ExportToFile(TKLExportmode exportmode, QString &filename, bool ExportGUIDS,
                                         const QStringList &keys)
{
    std::vector<TKLProjectItemDatasetRow> rows = KLProjectItemsDatasetRows(DatasetSource());
    if (!keys.isEmpty()) {
        QSet<QString> wanted;
        for (const QString &key : keys)
            wanted.insert(KLGuidKeyUpper(key));
        std::erase_if(rows, [&wanted](const TKLProjectItemDatasetRow &row) {
            return !wanted.contains(KLGuidKeyUpper(row.projectitem_nr));
        });
    }
    const std::unique_ptr<TKLExportRows> set = KLProjectItemsDatasetOf(rows);
    QWidget *owner = window();
    const TKLProjectItemsExportOptionsOpener opener =
        ExportOptionsOpener ? TKLProjectItemsExportOptionsOpener(ExportOptionsOpener)
                            : TKLProjectItemsExportOptionsOpener([owner](TKLExportOptions &options) {
                                  return ShowExportOptions(owner, options, options.SettingsGUID);
                              });
    return KLProjectItemsExportToFile(owner, exportmode, !SQL_data.isEmpty(), set.get(), filename, ExportGUIDS,
                                      TreeGUID(), KLProjectItemsExportEnvOf(Env()), opener);
}

void KLInstallProjectItemsBulkChanges()
{
    if (!KLProjectItemsDropHook().get())
        KLProjectItemsDropHook().set(
            [](TqvKLTreeProjectItems &tree, TKLProjectItemsDropAction action, const QString &target_nr) {
                switch (action) {
                case TKLProjectItemsDropAction::MoveToUser: return tree.MoveSelectedNodesToAnotherUser(target_nr);
                case TKLProjectItemsDropAction::MoveToProject:
                    return tree.MoveSelectedNodesToAnotherProject(target_nr, QString());
                case TKLProjectItemsDropAction::MoveToItemCategory:
                    return tree.MoveSelectedNodesToAnotherItemCategory(target_nr);
                case TKLProjectItemsDropAction::None:
                case TKLProjectItemsDropAction::Duplicate: break;
                }
                return false;
            });
    if (!KLProjectItemsMergeHook().get())
        KLProjectItemsMergeHook().set([](TKLProjectItemsCommandHost &host) {
            TqvKLTreeProjectItems *tree = host.Tree();
            return tree && tree->MergeSelectedItems();
        });
    if (!KLProjectItemsExportHook().get())
        KLProjectItemsExportHook().set(
            [](TKLProjectItemsCommandHost &host, TKLExportmode mode, QString &fileName, const QStringList &keys) {
                TqvKLTreeProjectItems *tree = host.Tree();
                return tree && tree->ExportToFile(mode, fileName, false, keys);
            });
}

} // namespace kl
