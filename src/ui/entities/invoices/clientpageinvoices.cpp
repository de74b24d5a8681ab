// The invoice list on the client dialog's page "Rechnungen".

#include "dateranges.h"
#include "invoicelisttree.h"
#include "kl_clientpagetrees.h"

#include <algorithm>

namespace kl {

void KLInstallClientPageInvoices()
{
    KLClientPageTrees().Register(
        klcpInvoices,
        {[](QWidget *parent) -> QWidget * {
             auto *tree = new TqvKLTreeInvoices(parent);
             tree->SetReadOnly(true);
             tree->SetDisplayDataWithoutMaster(false);
             return tree;
         },
         [](QWidget *list, const TKLClientPageBinding &b) {
             // the page's states "< Alle >" to "Gedruckt" are the list's first six
             TKLInvoicesFilter &f = static_cast<TqvKLTreeInvoices *>(list)->View;
             f.MasterClient_Nr = b.MasterClient_Nr;
             f.MasterProject_Nr = b.MasterProject_Nr;
             // The page's number is forced into 0 .. klisPrinted before the cast: -1 becomes 0,
             // and a number above klisPrinted becomes klisPrinted.
             f.FilterInvoiceState = TqvKLTreeInvoiceFilterState(std::clamp(b.StatusFilter, 0, int(klisPrinted)));
             f.FilterText = b.SearchText;
             f.FilterDateFrom = b.DateFrom;
             f.FilterDateTill = b.DateTill;
             // The binding brings two dates but no named range, so the range is derived from them,
             // with the present FilterDate passed in.
             f.FilterDate = GetFilterDateFromRange(f.FilterDate, true, b.DateFrom, b.DateTill);
         },
         // the client's invoices with their groups open
         [](QWidget *list) {
             auto *tree = static_cast<TqvKLTreeInvoices *>(list);
             if (tree->Read())
                 tree->FullExpand();
         },
         [](QWidget *list, std::function<void(const TKLClientPageListFilter &)> changed) {
             auto *tree = static_cast<TqvKLTreeInvoices *>(list);
             // Holds the tree's pointer and a copy of the callback, and reads View only when
             // called, so both events report the filter as it stands at that moment.
             const auto tell = [tree, changed] {
                 const TKLInvoicesFilter &f = tree->View;
                 changed({f.FilterDate, f.FilterDateFrom, f.FilterDateTill, int(f.FilterInvoiceState)});
             };
             tree->OnFilterDateChanged = tell;
             tree->OnFilterStatusChanged = tell;
             // Called once right away, so the page learns the list's present filter without
             // waiting for a first change.
             tell();
         }});
}

} // namespace kl
