#pragma once
// The menu building every list view uses for its popup menus: items with a
// command number and data, separators, and the tidying of separators after
// items were hidden; the names of the windows a tree opens itself in.

#include "kl_toolbuttons.h"

#include <QString>
#include <QStringList>

#include <vector>

class QMenu;

namespace kl {

// Case-insensitive comparison by the German regional settings: < 0, 0 or > 0.
int CompareTextLocale(const QString &s1, const QString &s2);

// The caption a menu item shows: every "½" becomes "1/2", then the business
// terms are translated.
QString KLMenuCaption(const QString &caption);

// A new item owned by the menu, under the parent item (its submenu, made when
// missing), else at the top level; nullptr without a menu. A group index above 0
// makes it a radio item of that group; the image is the picture of the GUI icon
// list; default (bold) only when not checked; string1 goes to String1.
TMenuItemExtended *AddPopupMenuItem(QMenu *menu, QAction *parentItem, const QString &caption, TKLNotifyEvent onClick,
                                    int tag, int imageIndex, bool enabled, bool visible, bool isDefault,
                                    int groupIndex, bool checked, const QString &string1 = QString());
// A separator item (no text; "-" for the separator rules) under the parent item
// or at the top level; nullptr without a menu.
TMenuItemExtended *AddMenuSeparator(QMenu *menu, QAction *parentItem);
// AddMenuSeparator into the menu that the owner is (nullptr when it is none).
TMenuItemExtended *AddMenuSeparatorForComponent(QObject *owner, QAction *parentItem);
// A separator inserted before the item / appended at the end, at the top level
// of the item's menu; nullptr for a missing or hidden item.
TMenuItemExtended *InsertSeparatorBefore(QAction *item);
TMenuItemExtended *AppendSeparatorAfter(QAction *item);

// The caption of an item as the separator rules compare it ("-" for a separator).
QString KLMenuItemCaption(const QAction *item);

struct TKLMenuEntry {
    QString caption;
    bool visible = true;
};
// The entries that stay when separators are tidied: hidden entries go; then,
// from the last entry down to the second, one whose caption equals the caption
// of the entry before it; finally a leading "-". Indexes in order.
std::vector<int> KLMenuEntriesKept(const std::vector<TKLMenuEntry> &entries);
// Applies KLMenuEntriesKept to the top level of the menu (items the menu owns are freed).
void KLStripDuplicateSeparators(QMenu *menu);
// The caption of an item as a Qt menu shows it: the tabs that line up the key
// text of a menu item become the one tab before the key, which the menu shows
// right-aligned.
QString KLMenuShownCaption(QString caption);

// The name of a window a tree opens itself in: tree name + "Window" + the GUID
// without braces and dashes + "_" + the number of open windows whose name
// starts (ignoring case) with the part before "_".
QString KLTreeWindowName(const QString &treeName, const QString &treeGuid, const QStringList &openWindowNames);

} // namespace kl
