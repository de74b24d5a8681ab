// The task list on the client dialog's page "Aufgaben".

#include "kl_clientpagetrees.h"
#include "tasktree.h"

namespace kl {

// Call before the client dialog's page builds its list. The second function casts unchecked, so it
// must only receive widgets made by the first. The three filter fields are plain stores that count
// at the next read.
void KLInstallClientPageTodos()
{
    KLClientPageTrees().Register(
        klcpTodos,
        {[](QWidget *parent) -> QWidget * { return new TqvKLTreeTodo(parent); },
         [](QWidget *list, const TKLClientPageBinding &b) {
             auto *tree = static_cast<TqvKLTreeTodo *>(list);
             tree->SetMasterClient_Nr(b.MasterClient_Nr);
             tree->View.FilterText = b.SearchText;
             tree->View.FilterDateCreatedFrom = b.DateFrom;
             tree->View.FilterDateCreatedTill = b.DateTill;
         },
         {}});
}

} // namespace kl
