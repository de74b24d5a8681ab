// What the project items list tells about itself, without a window: the
// caption of its grouping, its own filters, read-only, the item count and
// selected keys, and the rows expanded again after a read.

#include "kl_qstringprint.h"
#include "projectitemselection.h"
#include "projectitemsnodes.h"
#include "projectitemsums.h"

#include <gtest/gtest.h>

namespace kl::test::projectitemselection {
namespace {

// Pads n to twelve decimal digits, so project(1) ends in 000000000001 and has the full length of a
// key. The leading digits differ from those of item(), so a project and an item with the same n
// never share a key.
QString project(int n) { return QStringLiteral("{78000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
QString item(int n) { return QStringLiteral("{79000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

TEST(ProjectItemsSelection, TheCaptionOfTheGrouping)
{
    // The position in this list picks the user field: klgbpiUserdef1 takes the first caption,
    // klgbpiUserdef2 the second. The leading underscore of "_Auftrag" must not show, so the
    // expected text is "Kategorie/Auftrag".
    const QStringList captions{QStringLiteral("Kostenstelle"), QStringLiteral("_Auftrag")};
    struct Case {
        TqvKLTreeProjectItemsGroupBy groupBy;
        bool byCategory;
        QString expected;
    };
    // "Kategorie" comes first and the slash only appears when a grouping follows it. With
    // klgbpiNone the category stands alone, and without either the caption is empty.
    const std::vector<Case> cases{
        {klgbpiNone, false, QString()},
        {klgbpiNone, true, QStringLiteral("Kategorie")},
        {klgbpiClient, true, QStringLiteral("Kategorie/Kunde")},
        {klgbpiProject, false, QStringLiteral("Projekt")},
        {klgbpiUser, false, QStringLiteral("Mitarbeiter")},
        {klgbpiMonth, false, QStringLiteral("Monat")},
        {klgbpiCurrency, false, QStringLiteral("Währung")},
        {klgbpiUserdef1, false, QStringLiteral("Kostenstelle")},
        {klgbpiUserdef2, true, QStringLiteral("Kategorie/Auftrag")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLProjectItemsGroupByText(c.groupBy, c.byCategory, captions), c.expected) << int(c.groupBy);
}

TEST(ProjectItemsSelection, OnlyTheListsOwnFiltersCountAndArchivedProjectsMakeItReadOnly)
{
    // The four settings below pile up on one filter and still leave it without a filter of the
    // list's own.
    TKLProjectItemsFilter f;
    EXPECT_FALSE(KLProjectItemsHasFilter(f));
    f.FilterUser_Nr = item(1);
    f.FilterCurrency = 1031;
    f.FilterBookingArchive_Nr = item(2);
    f.FilterProjectGUIDS = {project(1)};
    EXPECT_FALSE(KLProjectItemsHasFilter(f));
    const std::vector<std::function<void(TKLProjectItemsFilter &)>> filters{
        [](TKLProjectItemsFilter &x) { x.FilterText = QStringLiteral("Mon"); },
        [](TKLProjectItemsFilter &x) { x.FilterItemCategory_Nr = QStringLiteral("{7A000000-0000-4000-8000-00000000000A}"); },
        [](TKLProjectItemsFilter &x) { x.FilterStatus = klfspiOpen; },
        [](TKLProjectItemsFilter &x) { x.FilterDate = klfdDateThisMonth; },
    };
    // A new filter for each setter, so every one has to count by itself. On a shared filter the
    // first setter would hide a later one that is ignored.
    for (const auto &set : filters) {
        TKLProjectItemsFilter g;
        set(g);
        EXPECT_TRUE(KLProjectItemsHasFilter(g));
    }
    // Either the flag or the option is enough to make the list read-only.
    EXPECT_FALSE(KLProjectItemsReadOnly(false, {}));
    EXPECT_TRUE(KLProjectItemsReadOnly(true, {}));
    EXPECT_TRUE(KLProjectItemsReadOnly(false, {kloepiShowArchivedProjectsOnly}));
}

// A project P with a category and two items, and a user group with one item.
struct Fixture {
    TKLProjectItemNodeTree tree;
    // These point to nodes held by the tree above and are valid only as long as it lives.
    PVirtualNode p, category, item1, item2, user, item3;
    // The order of the add calls matters: the expansion test expects the nodes back in tree order,
    // parents before their children.
    Fixture()
    {
        TProjectItemRec rec;
        rec.Nodetype = ntpiProject;
        rec.project_nr = project(1);
        rec.groupby = project(1);
        p = tree.add(nullptr, rec);
        TProjectItemRec cat;
        cat.Nodetype = ntpiCategory;
        cat.project_nr = project(1);
        cat.groupbycategory = QStringLiteral("Material");
        category = tree.add(p, cat);
        // One record serves all three items, with its keys changed between the calls. The key
        // tests rely on a row already added keeping the values it was added with.
        TProjectItemRec i;
        i.Nodetype = ntpiProjectItem;
        i.ProjectItem_Nr = item(1);
        i.project_nr = project(1);
        item1 = tree.add(category, i);
        i.ProjectItem_Nr = item(2);
        item2 = tree.add(p, i);
        TProjectItemRec u;
        u.Nodetype = ntpiUser;
        u.groupby = QStringLiteral("Anna Albers");
        user = tree.add(nullptr, u);
        i.ProjectItem_Nr = item(3);
        // Without a project this item can't be reached through a project key, so its own key has
        // to be saved when it has the focus.
        i.project_nr = QString();
        item3 = tree.add(user, i);
    }
};

TEST(ProjectItemsSelection, CountsAndKeysOfTheItemRows)
{
    Fixture f;
    EXPECT_EQ(KLProjectItemsCount(f.tree.root()), 3);
    // The selection mixes group rows with items. Selecting P doesn't bring in the items below it:
    // item 2 is not selected itself and so is missing from the keys.
    const std::vector<PVirtualNode> selected{f.p, f.item1, f.user, f.item3};
    EXPECT_EQ(KLProjectItemsKeyList(selected), item(1) + QStringLiteral(";") + item(3));
    EXPECT_EQ(KLProjectItemsItemCount(selected), 2);
}

TEST(ProjectItemsSelection, TheExpandedRowsAndTheFocusedItemAreSavedAndExpandedAgain)
{
    Fixture f;
    QStringList sl{QStringLiteral("kept")};   // the list is not cleared
    // Takes the place of the view's expanded state. P is reported as collapsed, so its key must
    // not turn up in the list.
    const auto expanded = [&f](const TVirtualNode *n) { return n == f.user; };
    KLProjectItemsSaveExpansion(f.tree.root(), expanded, item(3), sl);
    // the user group by its group key, the focused item by its own key (it has no project)
    EXPECT_EQ(sl, (QStringList{QStringLiteral("kept"), QStringLiteral("Anna Albers"), item(3)}));

    // a project key expands the project's rows; keys compare in any case
    const std::vector<PVirtualNode> again =
        KLProjectItemsNodesToExpand(f.tree.root(), {project(1).toLower(), QStringLiteral("Anna Albers")});
    // Item 3 stays out: its project is empty and its own key was not passed. The user group comes
    // in through its name alone.
    EXPECT_EQ(again, (std::vector<PVirtualNode>{f.p, f.category, f.item1, f.item2, f.user}));
    EXPECT_TRUE(KLProjectItemsNodesToExpand(f.tree.root(), {}).empty());
}

} // namespace
} // namespace kl::test::projectitemselection
