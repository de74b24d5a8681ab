// The contact list on the client dialog's page "Kontakte".

#include "contactdetailstree.h"
#include "kl_clientpagetrees.h"

namespace kl {

void KLInstallClientPageContacts()
{
    KLClientPageTrees().Register(
        klcpContacts,
        {[](QWidget *parent) -> QWidget * { return new TqvKLTreeContactDetails(parent); },
         [](QWidget *list, const TKLClientPageBinding &b) {
             auto *tree = static_cast<TqvKLTreeContactDetails *>(list);
             tree->SetMasterClient_Nr(b.MasterClient_Nr);
             tree->SetFilterText(b.SearchText);
         },
         {}});
}

} // namespace kl
