#pragma once
// What the commands of the project items list do, without widgets: the
// dispatcher (KLExecuteProjectItemsCommand, projectitemcommands.h) and the
// actions new, edit, delete, print and new from catalog over the host that
// stands for the tree, the duplicate of an item and the items written from
// catalog items. Each action asks its rights again when it runs, so a key or
// a stale menu never runs what the user may not do.

#include "projectitemcommands.h"

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

// The caption and the label of the name asked before an item is duplicated.
inline constexpr char16_t KLProjectItemsDuplicateCaption[] = u"Duplizieren";
inline constexpr char16_t KLProjectItemsDuplicateLabel[] = u"Neuer Name";
// The message key under which the chart's hint can be silenced.
inline constexpr char16_t KLProjectItemsChartHintKey[] = u"{F696292B-0B28-4F46-9F0D-A96B5C635772}";

// ---- the actions (the tree's ExecuteAction... overrides come here)

// A new item in the dialog for the master project (else the focused node's)
// and the filtered employee (else the focused node's, else the current
// user); on a save the list reads again with the new key.
bool KLProjectItemsActionNew(TKLProjectItemsCommandHost &host, QString &guid_nr);
// The item (empty key: the selected one) in the dialog; on a save the list reads again.
bool KLProjectItemsActionEdit(TKLProjectItemsCommandHost &host, const QString &guid_nr);
// Deletes the selected items after a question (or what OnActionDeleteClicked decides).
bool KLProjectItemsActionDelete(TKLProjectItemsCommandHost &host, const QString &guid_nr);
// The printed list with preview (or what OnActionPrintClicked decides).
bool KLProjectItemsActionPrint(TKLProjectItemsCommandHost &host, const QString &guid_nr, const QString &data);
// Items from catalog items picked for the master project (else the focused
// node's, else one picked): one item per catalog item, written together.
bool KLProjectItemsActionNewFromCatalog(TKLProjectItemsCommandHost &host, QString &guid_nr);

// ---- the writes behind them

// Writes one item per catalog item key of the list (keys joined by ";",
// quoted or not) to the project for the employee (empty: the empty key),
// dated today, created by the current user, taking from the catalog item its
// category, name, comment, billing, quantity, prices, unit, VAT, currency and
// user fields. All items are written in one transaction, or none. The new
// keys (empty when nothing was written).
QStringList KLProjectItemsAddFromCatalog(const QString &project_nr, const QString &user_nr,
                                         const QString &catalogitem_nrs, TKLADConnection *adc = nullptr);

// The keys of a ";"-separated list with the double quote as quote character.
QStringList KLProjectItemsCatalogKeys(const QString &list);

} // namespace kl
