/*
 * Builds popup menus from extended actions and tidies their separators. The adding functions first
 * find the menu an item belongs in, making the parent's submenu when it is missing, and then put
 * the configured item there. Tidying comes last: the actions are reduced to captions and
 * visibility, KLMenuEntriesKept picks the indexes that stay, and KLStripDuplicateSeparators takes
 * out the rest. Visibility must therefore be final before tidying. Text comparison and window
 * naming stand apart from this and work on strings alone.
 */
#include "kl_treemenus.h"

#include "businessterms.h"
#include "kl_iconlists.h"

#include <QActionGroup>
#include <QApplication>
#include <QCollator>
#include <QMenu>
#include <QRegularExpression>

namespace kl {

int CompareTextLocale(const QString &s1, const QString &s2)
{
    // The locale is fixed, so the order does not change with the system's regional settings.
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const int result = collator.compare(s1, s2);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

QString KLMenuCaption(const QString &caption)
{
    QString text = caption;
    // Done before the translation, so the business terms are matched against text that already
    // holds "1/2".
    text.replace(QStringLiteral("½"), QStringLiteral("1/2"), Qt::CaseInsensitive);
    return KLTranslateBusinessTerms(text);
}

namespace {

// The menu an item goes into: the parent item's submenu (made when missing), else the menu.
QMenu *targetMenu(QMenu *menu, QAction *parentItem)
{
    if (!parentItem)
        return menu;
    QMenu *sub = parentItem->menu();
    if (!sub) {
        // Owned by the menu passed in, and so deleted with it, not with the parent item.
        sub = new QMenu(menu);
        parentItem->setMenu(sub);
    }
    return sub;
}

// The exclusive group of the radio items with the index in that menu.
QActionGroup *radioGroup(QMenu *menu, int groupIndex)
{
    const char *property = "klGroupIndex";
    // Submenus are children of the menu as well. A deeper search would find their groups and tie
    // radio items of two menus together when they share an index.
    for (QActionGroup *group : menu->findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly))
        if (group->property(property).toInt() == groupIndex)
            return group;
    auto *group = new QActionGroup(menu);
    group->setProperty(property, groupIndex);
    group->setExclusive(true);
    return group;
}

QMenu *menuOfItem(const QAction *item)
{
    // An action knows its menu only after it was added to it; before that the answer is nullptr.
    for (QObject *object : item->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(object))
            return menu;
    return nullptr;
}

// Without a text: a style draws a separator's text beside its line. The
// separator rules still see it as "-" (KLMenuItemCaption).
TMenuItemExtended *newSeparator(QObject *owner)
{
    auto *separator = new TMenuItemExtended(QString(), owner);
    separator->setSeparator(true);
    return separator;
}

} // namespace

TMenuItemExtended *AddPopupMenuItem(QMenu *menu, QAction *parentItem, const QString &caption, TKLNotifyEvent onClick,
                                    int tag, int imageIndex, bool enabled, bool visible, bool isDefault,
                                    int groupIndex, bool checked, const QString &string1)
{
    if (!menu)
        return nullptr;
    QMenu *target = targetMenu(menu, parentItem);
    // The owner is the menu passed in, even when the item goes into a submenu.
    // KLStripDuplicateSeparators depends on this when it decides what to delete.
    auto *item = new TMenuItemExtended(KLMenuCaption(caption), menu);
    if (groupIndex > 0) {
        item->GroupIndex = groupIndex;
        item->setCheckable(true);
        radioGroup(target, groupIndex)->addAction(item);
    }
    item->Tag = tag;
    // The item is passed as the sender, so the handler can read its tag and data (see
    // KLTreeCommandOf). As the item is also the connection's context, the connection ends with it.
    if (onClick)
        QObject::connect(item, &QAction::triggered, item, [item, onClick] { onClick(item); });
    item->setEnabled(enabled);
    item->ImageIndex = imageIndex;
    // Without an application object no picture is fetched and the item carries its ImageIndex
    // alone.
    if (imageIndex >= 0 && QApplication::instance())
        if (TKLImageList *images = GetGuiIconList(false))
            item->setIcon(images->icon(imageIndex));
    item->setVisible(visible);
    if (checked) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    // the current look marks a checked item by its check, not by bold type
    if (isDefault && !checked)
        target->setDefaultAction(item);
    if (!string1.isEmpty())
        item->String1 = string1;
    target->addAction(item);
    return item;
}

TMenuItemExtended *AddMenuSeparator(QMenu *menu, QAction *parentItem)
{
    if (!menu)
        return nullptr;
    TMenuItemExtended *separator = newSeparator(menu);
    targetMenu(menu, parentItem)->addAction(separator);
    return separator;
}

TMenuItemExtended *AddMenuSeparatorForComponent(QObject *owner, QAction *parentItem)
{
    // The cast gives null for an owner that is no menu, and AddMenuSeparator answers that with
    // nullptr.
    return AddMenuSeparator(qobject_cast<QMenu *>(owner), parentItem);
}

TMenuItemExtended *InsertSeparatorBefore(QAction *item)
{
    QMenu *menu = item && item->isVisible() ? menuOfItem(item) : nullptr;
    if (!menu)
        return nullptr;
    TMenuItemExtended *separator = newSeparator(menu);
    menu->insertAction(item, separator);
    return separator;
}

// The separator goes to the end of the item's menu, wherever the item stands in it.
TMenuItemExtended *AppendSeparatorAfter(QAction *item)
{
    QMenu *menu = item && item->isVisible() ? menuOfItem(item) : nullptr;
    if (!menu)
        return nullptr;
    TMenuItemExtended *separator = newSeparator(menu);
    menu->addAction(separator);
    return separator;
}

QString KLMenuItemCaption(const QAction *item)
{
    return item->isSeparator() ? QStringLiteral("-") : item->text();
}

// Equal neighbours are compared by caption, so doubled ordinary items are reduced too. Take "-",
// "A", "-", hidden "B", "-", "C": dropping the hidden entry leaves 0, 1, 2, 4, 5; entry 4 equals
// entry 2 and goes; the leading "-" goes last, which leaves 1, 2, 5. A "-" at the end stays.
std::vector<int> KLMenuEntriesKept(const std::vector<TKLMenuEntry> &entries)
{
    std::vector<int> kept;
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[size_t(i)].visible)
            kept.push_back(i);
    // Running backwards keeps the positions still to be visited valid after an erase and shrinks a
    // run to its first entry. With fewer than two entries the body does not run.
    for (size_t i = kept.size(); i-- > 1;)
        if (entries[size_t(kept[i])].caption == entries[size_t(kept[i - 1])].caption)
            kept.erase(kept.begin() + qsizetype(i));
    // One test is enough, because the loop above has already reduced a leading run to a single
    // "-".
    if (!kept.empty() && entries[size_t(kept.front())].caption == QLatin1String("-"))
        kept.erase(kept.begin());
    return kept;
}

void KLStripDuplicateSeparators(QMenu *menu)
{
    if (!menu)
        return;
    // A copy of the list, so its indexes keep matching those in kept while actions are removed
    // from the menu.
    const QList<QAction *> items = menu->actions();
    std::vector<TKLMenuEntry> entries;
    for (const QAction *item : items)
        entries.push_back({KLMenuItemCaption(item), item->isVisible()});
    const std::vector<int> kept = KLMenuEntriesKept(entries);
    size_t next = 0;
    for (int i = 0; i < int(items.size()); ++i) {
        // kept is in ascending order, so one cursor moving along with i finds the entries that
        // stay.
        if (next < kept.size() && kept[next] == i) {
            ++next;
            continue;
        }
        QAction *item = items[i];
        menu->removeAction(item);
        // Items that AddPopupMenuItem put into a submenu belong to the menu it was given. They are
        // only taken out here and live until that owner goes. Pointers to deleted items must not
        // be used afterwards.
        if (item->parent() == menu)
            delete item;
    }
}

// For tree "Users" with GUID "{12-AB}" the prefix is "UsersWindow12AB". With one open window
// "userswindow12ab_0" the count is 1 and the name becomes "UsersWindow12AB_1".
QString KLTreeWindowName(const QString &treeName, const QString &treeGuid, const QStringList &openWindowNames)
{
    QString guid = treeGuid;
    guid.remove(u'{').remove(u'}').remove(u'-');
    const QString prefix = treeName + QStringLiteral("Window") + guid;
    const auto open = std::count_if(openWindowNames.begin(), openWindowNames.end(), [&](const QString &name) {
        return name.startsWith(prefix, Qt::CaseInsensitive);
    });
    return prefix + u'_' + QString::number(open);
}

QString KLMenuShownCaption(QString caption)
{
    // Compiled once and shared by later calls. "Copy", three tabs and "Ctrl+C" come out with a
    // single tab between them.
    static const QRegularExpression tabs(QStringLiteral("\t+"));
    return caption.replace(tabs, QStringLiteral("\t"));
}

} // namespace kl
