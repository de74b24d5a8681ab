#pragma once
// The nodes of the project items list without a tree control: every row of
// the list's statement becomes an item node below its group node (project,
// employee, month, client, currency or user field) and, when the list groups
// by category too, below a category node. The rows arrive sorted by the
// grouping, and the group state is handed from row to row; a new group starts
// when a row's key differs from the row before it. One row read again after a
// change finds its node and group in the tree and is moved there.
// The nodes live in a TKLProjectItemNodeStore: the list's tree is one, a plain
// node tree another, so everything here is tested without a window.

#include "projectitemnodestore.h"
#include "projectitemsrow.h"
#include "projectitemtypes.h"
#include "treerecords_clients.h"
#include "virtualnode.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// The nodes live in a TKLProjectItemNodeStore (projectitemnodestore.h);
// their records are read with KLProjectItemRecOf (projectitemsums.h).

// The key a node of the list carries: the item's, else the project's, else
// the group's.
QString KLProjectItemsNodeKey(const TProjectItemRec &rec);
// The item node of that key in tree order (nullptr: none).
PVirtualNode KLProjectItemsFindByNr(const TVirtualNode *root, const QString &projectitem_nr);

// ---- what the nodes depend on

struct TKLProjectItemsNodeEnv {
    TqvKLTreeProjectItemsGroupBy GroupBy = klgbpiNone;
    bool GroupByCategory = false;
    bool ShowClientNumbers = false;       // kloepiShowClientNumbers
    bool ShowProjectNumbers = false;      // kloepiShowProjectNumbers
    QString MasterClient_Nr;              // set: captions leave the client out
    QString MasterProject_Nr;             // set: captions leave the main project out
    bool anonymousNames = false;          // employee names are hidden
    QStringList userfieldCaptions;        // of the items' five user fields
    // The name shown for a hidden employee; unset: the program's anonymous name.
    std::function<QString()> anonymousName;
    // The symbol of a currency locale; unset: the locale's own.
    std::function<QString(int lcid)> currencySymbol;
};

// The node environment of a list's settings and the user's facts.
TKLProjectItemsNodeEnv KLProjectItemsNodeEnvOf(const TKLProjectItemsFilter &filter, const TKLProjectItemsEnv &env);

// The group captions of rows without a value.
QString KLProjectItemsNoUserText();        // "< ohne Mitarbeiter >"
QString KLProjectItemsNoCurrencyText();    // "< Ohne Währung >"
QString KLProjectItemsNoContentText();     // "< ohne Inhalt >"
QString KLProjectItemsNoClientText();      // "< ohne Kunde >"

// Image numbers of the common icon list.
inline constexpr int KLProjectItemsIconUser = 28;
inline constexpr int KLProjectItemsIconNoUser = 100;
inline constexpr int KLProjectItemsIconNotAccountable = 177;

// The project caption of item and project nodes.
QString KLProjectItemsProjectCaption(const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env);
// The group key of a row under the grouping (the text compared from row to
// row; empty for no grouping).
QString KLProjectItemsGroupKey(const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env);

// ---- building

// The state of a read handed from one row to the next. A read starts with
// an empty state.
struct TKLProjectItemsGroupState {
    QString sGroupBy;
    PVirtualNode groupnode = nullptr;
    PVirtualNode categorynode = nullptr;
    PVirtualNode parent_rootnode = nullptr;
    QString CurrentProject_Nr;
    QString CurrentParentProject_Nr;
    QString sgroupbycategory;
};

// Builds the node of one row with its group and category nodes and returns
// the item node. With SingleItem (one row read again) the group and the
// category are looked up in the tree, an existing item node is moved into
// them and the groups it leaves empty are removed; in project grouping no
// project node is made then.
PVirtualNode KLProjectItemsAddItem(TKLProjectItemNodeStore &store, const TKLProjectItemRow &row,
                                   const TKLProjectItemsNodeEnv &env, TKLProjectItemsGroupState &state,
                                   bool SingleItem);

// The item record of a row (kind 0).
TProjectItemRec KLProjectItemsItemRec(const TKLProjectItemRow &row, const TKLProjectItemsNodeEnv &env);

// Removes the node, then its ancestors nearest first, as long as each has no child.
void KLProjectItemsDeleteEmptyParents(TKLProjectItemNodeStore &store, PVirtualNode node);

} // namespace kl
