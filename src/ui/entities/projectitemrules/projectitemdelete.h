#pragma once
// Cancelling project items from the list: each item is cancelled together
// with the release of its time entries in one transaction (an entry the item
// had set billed is open again, unless it is on an invoice or in a booking
// archive); items of a booking archive or on an invoice are never cancelled
// but named to the user; items of other employees only with the right
// "Leistungen anderer Mitarbeiter löschen", checked when the deletion runs.

#include "projectitemnodestore.h"

#include <QString>

#include <vector>

namespace kl {

class TKLADConnection;
class TKLItemChangedReceiver;

// The texts of the refusals.
QString KLProjectItemArchivedText();
QString KLProjectItemInvoicedText();

// Cancels the item and releases its time entries in one transaction. False
// when the key is no key, the item is cancelled already, is in a booking
// archive or on an invoice, or a statement failed (nothing is written then).
bool KLProjectItemsDeleteByNrInDB(const QString &projectitem_nr, TKLADConnection *adc = nullptr);

// What the deletion needs of the list.
class TKLProjectItemsDeleteHost {
public:
    virtual ~TKLProjectItemsDeleteHost() = default;
    virtual TKLProjectItemNodeStore &Store() = 0;
    // The selected nodes in tree order.
    virtual std::vector<PVirtualNode> SelectedNodes() = 0;
    // Clears the selection, focuses and selects the node.
    virtual void FocusAndSelect(PVirtualNode node) = 0;
    virtual void *Owner() { return nullptr; }
    virtual const TKLItemChangedReceiver *Sender() { return nullptr; }
    virtual void StartLoadingProgress() {}
    virtual void StopLoadingProgress() {}
    // One item cancelled in the database (the list may do it its own way).
    virtual bool DeleteByNrInDB(const QString &projectitem_nr) { return KLProjectItemsDeleteByNrInDB(projectitem_nr); }
};

// "Wollen Sie die Projektleistung ... wirklich löschen?" for one item, the
// question with the count for more.
QString KLProjectItemsDeleteQuestion(int count, const QString &itemname, const QString &projectcaption);
// The project of an item as the question names it: "main project » project"
// for a sub-project.
QString KLProjectItemProjectCaption(const TProjectItemRec &rec);
// The reason, a blank line and the names in quotes, one a line.
QString KLProjectItemsReasonAndNames(const QString &reason, const QStringList &names);
// The text naming the selected items that cannot be cancelled; empty when
// there are none.
QString KLProjectItemsNotDeletedText(const QStringList &archived, const QStringList &invoiced);

// Cancels the selected items after the question (with `ask`), removes their
// nodes and tells the lists; the item of the key must be in the list. The
// result of the last cancellation, false when none ran. The sums are the
// caller's to recompute.
bool KLProjectItemsDeleteByNr(TKLProjectItemsDeleteHost &host, const QString &projectitem_nr, bool ask);
// KLProjectItemsDeleteByNr with the key of the first selected item.
bool KLProjectItemsDeleteSelected(TKLProjectItemsDeleteHost &host, bool ask);

} // namespace kl
