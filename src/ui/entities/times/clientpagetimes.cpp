// The time-entry list on the client dialog's page "Zeiten".

#include "kl_clientpagetrees.h"
#include "timestampstree.h"

namespace kl {

void KLInstallClientPageTimes()
{
    KLClientPageTrees().Register(
        klcpTimes,
        {[](QWidget *parent) -> QWidget * {
             auto *tree = new TqvKLTreeTimestamps(parent);
             tree->SetDisplayDataWithoutMaster(false);
             return tree;
         },
         [](QWidget *list, const TKLClientPageBinding &b) {
             KLBindHostedTimesFilter(static_cast<TqvKLTreeTimestamps *>(list)->Filter(), b);
         },
         {}});
}

} // namespace kl
