// The quote list on the client dialog's page "Angebote": the client's quotes,
// read-only, read again by the page (not by F5 in the list).

#include "kl_clientpagetrees.h"
#include "quotelisttree.h"

namespace kl {

void KLInstallClientPageQuotes()
{
    KLClientPageTrees().Register(klcpQuotes, {[](QWidget *parent) -> QWidget * {
                                                  auto *tree = new TqvKLTreeQuotes(parent);
                                                  tree->SetReadOnly(true);
                                                  tree->SetDisplayDataWithoutMaster(false);
                                                  tree->SetOption(klopDisableRefreshWithF5, true);
                                                  return tree;
                                              },
                                              [](QWidget *list, const TKLClientPageBinding &binding) {
                                                  static_cast<TqvKLTreeQuotes *>(list)->SetMasterClient_Nr(
                                                      binding.MasterClient_Nr);
                                              },
                                              {},
                                              {}});
}

} // namespace kl
