#pragma once
// The writes of the catalog items list: deleting items (the row gets its
// cancel stamp), moving items to another category and duplicating one. Each
// checks the user's right and the item when it runs: the built-in items and
// the items of the category "SYSTEM" are never deleted, moved or duplicated,
// whatever the list showed. Several rows are written in one transaction.

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

// The question before deleting: the item's name for one, else the count.
QString KLCatalogDeleteQuestion(const QStringList &itemnames);
inline const QString KLCatalogDeleteCaption = QStringLiteral("Leistungsvorlage löschen");

// Cancels the items (storniert = now, LastChange = now in UTC) that are not
// cancelled yet; items that may not be deleted are left. Needs the right
// "Leistungsvorlage löschen". The keys that were cancelled; empty on a
// database error (nothing written) or without the right.
QStringList KLCatalogDeleteItems(const QStringList &keys, TKLADConnection *adc = nullptr);

// Puts the items into the category (a key); the SYSTEM items stay, and so
// does any item when the target is "SYSTEM". Needs "Leistungsvorlage
// erstellen" or "Leistungsvorlage bearbeiten". The keys that moved; empty
// on a database error (nothing written).
QStringList KLCatalogMoveItemsToCategory(const QStringList &keys, const QString &itemcategory_nr,
                                         TKLADConnection *adc = nullptr);

// The name a duplicate is offered: the name + " - Kopie".
QString KLCatalogDuplicateName(const QString &itemname);
// A copy of the item under the name (needs "Leistungsvorlage erstellen"; not
// for the SYSTEM items). The new key, or empty.
QString KLCatalogDuplicateItem(const QString &catalogitem_nr, const QString &newName);

// What dropping dragged items of a catalog list does: nothing, move them into
// the category of the node dropped on, or (Ctrl held) duplicate the focused
// item. With category grouping and a drop on a node only a category node
// takes them (Ctrl then duplicates); otherwise only Ctrl makes the drop count.
enum class TKLCatalogDropAction : quint8 { None, MoveToCategory, Duplicate };
struct TKLCatalogDropTarget {
    bool fromCatalogList = false;   // the items come from a catalog items list
    bool onNode = false;
    bool onCategory = false;        // the node is a category group
    bool ctrl = false;
    bool groupByCategory = false;
};
bool KLCatalogDropAccepted(const TKLCatalogDropTarget &target);
TKLCatalogDropAction KLCatalogDropActionOf(const TKLCatalogDropTarget &target);

} // namespace kl
