#pragma once
// The two dialogs the invoice items list takes items from: the choice of
// open project items and the billing-period item. The list calls them
// through these slots; the dialogs' library fills them
// (KLInstallInvoiceItemSourceDialogs). Empty, a call does nothing (logged)
// and returns false.

#include "daterangeitem.h"
#include "kl_datetime.h"
#include "kl_hook.h"
#include "treerecords_clients.h"

#include <QString>

#include <functional>
#include <vector>

namespace kl {

// Owner, client, project, end and start of the period (0: open), search
// text, out the chosen keys joined by ";" in the order they were ticked, user.
// True on OK.
using TKLProjectItemsSelectOpener =
    std::function<bool(void *owner, const QString &client_nr, const QString &project_nr, TDateTime till,
                       TDateTime from, const QString &searchText, QString &keys, const QString &user_nr)>;
THookSlot<TKLProjectItemsSelectOpener> &KLProjectItemsSelectHook();

// Owner and the caller's record of the item (no key: a new item, whose key is
// written into the record at once). True when closed with "&Speichern"; the
// record then holds the item's last saved values. `saved` receives every item
// saved in the run ("Speichern && &Neu" included, also when the run ends
// with "Abbruch"), each with the link of its time entries, which the caller
// runs in the transaction that stores that item (KLRunDateRangeTimesLink).
using TKLDateRangeEditOpener =
    std::function<bool(void *owner, TInvoiceItemRec &rec, std::vector<TKLDateRangeSavedItem> &saved)>;
THookSlot<TKLDateRangeEditOpener> &KLDateRangeEditHook();

// Through the slots (an empty slot is logged).
bool KLOpenProjectItemsSelect(void *owner, const QString &client_nr, const QString &project_nr, TDateTime till,
                              TDateTime from, const QString &searchText, QString &keys, const QString &user_nr);
bool KLOpenDateRangeEdit(void *owner, TInvoiceItemRec &rec, std::vector<TKLDateRangeSavedItem> &saved);

} // namespace kl
