// The project list on the client dialog's page "Projekte".

#include "kl_clientpagetrees.h"
#include "projectstree.h"

namespace kl {

void KLInstallClientPageProjects()
{
    KLClientPageTrees().Register(
        klcpProjects,
        {[](QWidget *parent) -> QWidget * { return new TqvKLTreeProjects(parent); },
         [](QWidget *list, const TKLClientPageBinding &b) {
             auto *tree = static_cast<TqvKLTreeProjects *>(list);
             tree->SetMasterClient_Nr(b.MasterClient_Nr);
             tree->Filter().FilterSearchField = klsfprProjectname;
             tree->Filter().FilterText = b.SearchText;
         },
         {}});
}

} // namespace kl
