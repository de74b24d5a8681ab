#pragma once
// The pages of the client dialog and what the dialog hands a page's list
// before every read. Shared by the dialog, its rules and the lists of the
// other subsystems that fill its pages (they register themselves, see
// kl_clientpagetrees.h), so it lives below all of them.

#include "dateranges.h"
#include "hostedlistbinding.h"

namespace kl {

// The pages of the page control, in their order (the index of the stored
// "ActivePageIndex" and of kl-viewhost --page).
enum TKLClientDialogPage : int {
    klcpContacts = 0, klcpNotes, klcpProjects, klcpTodos, klcpTimes, klcpHistory, klcpDocuments,
    klcpProjectItems, klcpInvoices, klcpQuotes, klcpCTI, klcpGeneral, klcpAdditional, klcpOverview,
    klcpContingents, klcpPageCount
};

// The masters and filters of a page's list, from the client and the page's
// search group.
using TKLClientPageBinding = TKLHostedListBinding;

// The period and state a page's list chose through its own filter commands,
// which the page's fields follow.
struct TKLClientPageListFilter {
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
    TDateTime DateFrom = 0;
    TDateTime DateTill = 0;
    int StatusFilter = -1; // -1: the list has no state filter
};

} // namespace kl
