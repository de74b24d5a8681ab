#pragma once
// Marking the selected project items as accounted or as not accounted: one
// question first, then each item written on its own and told to the lists.
// Only an item the user may change (the own one or with "Leistungen anderer
// Mitarbeiter ändern", never one in a booking archive) is written; the others
// are named in one information at the end.

#include "virtualnode.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

class TKLADConnection;

// Sets the accounting date of the live item to now (mark) or clears it; an
// item in a booking archive is not touched, nor another employee's without
// "Leistungen anderer Mitarbeiter ändern". True when the row was written.
bool KLProjectItemsSetAccountedInDB(const QString &projectitem_nr, bool mark, TKLADConnection *adc = nullptr);

// What the marking needs of the list.
class TKLProjectItemsAccountedHost {
public:
    virtual ~TKLProjectItemsAccountedHost() = default;
    // The selected nodes in tree order.
    virtual std::vector<PVirtualNode> SelectedNodes() = 0;
    virtual void RecalcGroupSum() = 0;
    virtual void *Owner() { return nullptr; }
    virtual bool SetAccountedInDB(const QString &projectitem_nr, bool mark)
    {
        return KLProjectItemsSetAccountedInDB(projectitem_nr, mark);
    }
};

// The question for one item (its name and project) or for `count` items.
QString KLProjectItemsAccountedQuestion(bool mark, int count, const QString &itemname,
                                        const QString &projectcaption);
// The refusal for the others' items without the right.
QString KLProjectItemsOthersNotChangedText();
// The information naming the items left as they were; empty when there are none.
QString KLProjectItemsNotMarkedText(const QStringList &othersItems, const QStringList &archived);

// Marks (mark) or unmarks the selected items whose state differs, asking
// first with `ask`; false without a selected item, without "Projektleistung
// bearbeiten" or when the user says no, else the result of the last write.
bool KLProjectItemsSetAccounted(TKLProjectItemsAccountedHost &host, bool mark, bool ask);

} // namespace kl
