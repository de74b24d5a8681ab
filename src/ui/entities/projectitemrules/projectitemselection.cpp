/*
 * Answers questions about the list from its filter, its options and the records in its node tree,
 * and carries the expanded rows over a new read. For that, KLProjectItemsSaveExpansion collects
 * keys before the tree is rebuilt, and KLProjectItemsNodesToExpand looks them up in the new tree.
 * Nodes without a record are skipped throughout.
 */
#include "projectitemselection.h"

#include "projectitemsnodes.h"
#include "projectitemsums.h"

#include "guidkeys.h"
#include "userfieldcaptions.h"

#include <QSet>

namespace kl {

namespace {

// GUID keys match in either case, so they are brought to upper case; other group keys, such as
// names, stay case-sensitive: "Anna" and "ANNA" remain two groups.
QString norm(const QString &key)
{
    return KLIsGuidKeyText(key) ? key.toUpper() : key;
}

} // namespace

QString KLProjectItemsGroupByText(TqvKLTreeProjectItemsGroupBy groupBy, bool groupByCategory,
                                  const QStringList &userfieldCaptions)
{
    QString text;
    switch (groupBy) {
    case klgbpiNone: break;
    case klgbpiProject: text = QStringLiteral("Projekt"); break;
    case klgbpiUser: text = QStringLiteral("Mitarbeiter"); break;
    case klgbpiMonth: text = QStringLiteral("Monat"); break;
    case klgbpiClient: text = QStringLiteral("Kunde"); break;
    case klgbpiCurrency: text = QStringLiteral("Währung"); break;
    default: {
        bool visible = true;
        // The helper fills text; its visible flag is not used, so a field whose column is hidden
        // still names the grouping.
        KLGetUserfieldCaptionEx(userfieldCaptions, KLProjectItemsGroupByUserfield(groupBy), text, visible);
        break;
    }
    }
    if (!groupByCategory)
        return text;
    // Grouping by month with categories gives "Kategorie/Monat", categories alone "Kategorie".
    return text.isEmpty() ? QStringLiteral("Kategorie") : QStringLiteral("Kategorie/") + text;
}

bool KLProjectItemsHasFilter(const TKLProjectItemsFilter &filter)
{
    // The text is not trimmed, so a search text of blanks counts as a filter.
    return !filter.FilterText.isEmpty() || !filter.FilterItemCategory_Nr.isEmpty()
           || filter.FilterStatus != klfspiAll || filter.FilterDate != klfdDateAll;
}

bool KLProjectItemsReadOnly(bool baseReadOnly, const TqvKLTreeProjectItemsOptionsExt &options)
{
    return baseReadOnly || options.contains(kloepiShowArchivedProjectsOnly);
}

int KLProjectItemsCount(const TVirtualNode *root)
{
    int count = 0;
    // Tells item rows by their key, while the two functions on node lists below go by Nodetype.
    for (const TVirtualNode *n = KLNextVirtualNode(root, root); n; n = KLNextVirtualNode(root, n))
        if (const TProjectItemRec *rec = KLProjectItemRecOf(n); rec && !rec->ProjectItem_Nr.isEmpty())
            ++count;
    return count;
}

QString KLProjectItemsKeyList(const std::vector<PVirtualNode> &nodes)
{
    QStringList keys;
    for (const TVirtualNode *n : nodes)
        if (const TProjectItemRec *rec = KLProjectItemRecOf(n); rec && rec->Nodetype == ntpiProjectItem)
            keys.append(rec->ProjectItem_Nr);
    return keys.join(QLatin1Char(';'));
}

int KLProjectItemsItemCount(const std::vector<PVirtualNode> &nodes)
{
    int count = 0;
    for (const TVirtualNode *n : nodes)
        if (const TProjectItemRec *rec = KLProjectItemRecOf(n); rec && rec->Nodetype == ntpiProjectItem)
            ++count;
    return count;
}

QString KLProjectItemsExpansionKey(const TProjectItemRec &rec)
{
    // Item records carry their project's key too, so an item in project P7 yields P7, not its own
    // key. KLProjectItemsNodeKey asks in the other order because it has to name the row itself.
    if (!rec.project_nr.isEmpty())
        return rec.project_nr;
    if (!rec.ProjectItem_Nr.isEmpty())
        return rec.ProjectItem_Nr;
    return rec.groupby;
}

void KLProjectItemsSaveExpansion(const TVirtualNode *root, const std::function<bool(const TVirtualNode *)> &expanded,
                                 const QString &selectedProjectItem_Nr, QStringList &sl)
{
    if (!root)
        return;
    for (const TVirtualNode *n = KLNextVirtualNode(root, root); n; n = KLNextVirtualNode(root, n)) {
        const TProjectItemRec *rec = KLProjectItemRecOf(n);
        if (!rec)
            continue;
        const QString key = KLProjectItemsExpansionKey(*rec);
        const bool focusedItem = !rec->ProjectItem_Nr.isEmpty() && KLSameKey(rec->ProjectItem_Nr, selectedProjectItem_Nr);
        // The list is appended to, not cleared, and may hold a key several times, for example from
        // a project and its category. An empty `expanded` leaves just the focused item.
        if (!key.isEmpty() && ((expanded && expanded(n)) || focusedItem))
            sl.append(key);
    }
}

std::vector<PVirtualNode> KLProjectItemsNodesToExpand(const TVirtualNode *root, const QStringList &keys)
{
    std::vector<PVirtualNode> nodes;
    if (!root || keys.isEmpty())
        return nodes;
    QSet<QString> set;
    for (const QString &k : keys)
        set.insert(norm(k));
    const auto listed = [&set](const QString &key) { return !key.isEmpty() && set.contains(norm(key)); };
    for (PVirtualNode n = KLNextVirtualNode(root, root); n; n = KLNextVirtualNode(root, n)) {
        const TProjectItemRec *rec = KLProjectItemRecOf(n);
        if (!rec)
            continue;
        // One listed key is enough, so a project key returns the project row as well as the
        // categories and items that carry it. Tree order puts parents before their children.
        if (listed(rec->project_nr) || listed(rec->ProjectItem_Nr) || listed(rec->groupby))
            nodes.push_back(n);
    }
    return nodes;
}

} // namespace kl
