#pragma once
// What the project items list tells about itself: the caption of its
// grouping, whether one of its own filters is set, whether it is read-only,
// how many item rows it holds, the keys of the selected items, and the keys
// of the rows to expand again after a read.

#include "projectitemtypes.h"
#include "virtualnode.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kl {

// "Projekt", "Mitarbeiter", "Monat", "Kunde", "Währung" or the caption of
// the grouped user field; with categories "Kategorie", then "/" and that.
QString KLProjectItemsGroupByText(TqvKLTreeProjectItemsGroupBy groupBy, bool groupByCategory,
                                  const QStringList &userfieldCaptions);
// A search text, a category, a billing state or a period is set (the
// employee, booking archive, currency and project filters do not count).
bool KLProjectItemsHasFilter(const TKLProjectItemsFilter &filter);
// The base flag is set or only archived projects are listed.
bool KLProjectItemsReadOnly(bool baseReadOnly, const TqvKLTreeProjectItemsOptionsExt &options);

// The rows whose record carries a project item key.
int KLProjectItemsCount(const TVirtualNode *root);
// The item keys of the nodes (in the order given) joined by ";".
QString KLProjectItemsKeyList(const std::vector<PVirtualNode> &nodes);
// How many of the nodes are item rows.
int KLProjectItemsItemCount(const std::vector<PVirtualNode> &nodes);

// The key a row is expanded again by: its project's, else its item's, else its group's.
QString KLProjectItemsExpansionKey(const TProjectItemRec &rec);
// Appends, in tree order, the keys of the expanded rows and of the focused
// item (its key equals `selectedProjectItem_Nr`).
void KLProjectItemsSaveExpansion(const TVirtualNode *root, const std::function<bool(const TVirtualNode *)> &expanded,
                                 const QString &selectedProjectItem_Nr, QStringList &sl);
// The rows whose project key, else item key, else group key is listed.
std::vector<PVirtualNode> KLProjectItemsNodesToExpand(const TVirtualNode *root, const QStringList &keys);

} // namespace kl
