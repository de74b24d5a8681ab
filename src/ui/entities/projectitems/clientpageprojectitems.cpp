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
             tree->SetDisplayDataWithoutMaster(false);
             return tree;
         },
         [](QWidget *list, const TKLClientPageBinding &b) {
             KLBindHostedItemsFilter(static_cast<TqvKLTreeProjectItems *>(list)->Filter(), b);
         },
         {}});
}

} // namespace kl
