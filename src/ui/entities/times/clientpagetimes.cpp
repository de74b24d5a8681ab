// The time-entry list on the client dialog's page "Zeiten".

#include "kl_clientpagetrees.h"
#include "timestampstreeext.h"
#include "timestampstree.h"

namespace kl {

void KLInstallClientPageTimes()
{
    KLClientPageTrees().Register(
        klcpTimes,
        {[](QWidget *parent) -> QWidget * {
             auto *tree = new TqvKLTreeTimestampsExt(parent);
             tree->SetDisplayDataWithoutMaster(false);
             return tree;
         },
         [](QWidget *list, const TKLClientPageBinding &b) {
             KLBindHostedTimesFilter(static_cast<TqvKLTreeTimestamps *>(list)->Filter(), b);
         },
         {},
         [](QWidget *list, std::function<void(const TKLClientPageListFilter &)> changed) {
             auto *tree = static_cast<TqvKLTreeTimestamps *>(list);
             const auto tell = [tree, changed] {
                 const TKLTimestampsFilter &f = tree->Filter();
                 changed({f.FilterDate, f.FilterDateFrom, f.FilterDateTill, -1});
             };
             tree->OnFilterDateChanged = tell;
             tell();
         }});
}

} // namespace kl
