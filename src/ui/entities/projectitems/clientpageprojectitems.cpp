// The project item list on the client dialog's page "Leistungen".

#include "kl_clientpagetrees.h"
#include "projectitemstree.h"

namespace kl {

void KLInstallClientPageProjectItems()
{
    KLClientPageTrees().Register(
        klcpProjectItems,
        {[](QWidget *parent) -> QWidget * {
             auto *tree = new TqvKLTreeProjectItems(parent);
             // Set before the list is bound, so that it does not fill itself with items while no
             // client is given.
             tree->SetDisplayDataWithoutMaster(false);
             return tree;
         },
         [](QWidget *list, const TKLClientPageBinding &b) {
             KLBindHostedItemsFilter(static_cast<TqvKLTreeProjectItems *>(list)->Filter(), b);
         },
         {},
         [](QWidget *list, std::function<void(const TKLClientPageListFilter &)> changed) {
             auto *tree = static_cast<TqvKLTreeProjectItems *>(list);
             // One closure serves both events, as the receiver gets date range and state together.
             // It is stored in the tree whose pointer it holds, so it does not outlive that tree
             // there.
             const auto tell = [tree, changed] {
                 const TKLProjectItemsFilter &f = tree->Filter();
                 changed({f.FilterDate, f.FilterDateFrom, f.FilterDateTill, int(f.FilterStatus)});
             };
             tree->OnFilterDateChanged = tell;
             tree->OnFilterStatusChanged = tell;
             // Called once at once, so the receiver knows the starting filter without waiting for
             // a change.
             tell();
         }});
}

} // namespace kl
