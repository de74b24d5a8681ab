// Keeping the project list current without a window: the answer to each
// broadcast (a table), the expansion kept over a read, the blinking running
// project, the texts of the projects below a node with their cache, and the
// filter and grouping texts.

#include "kl_qstringprint.h"
#include "projectsrefresh.h"
#include "states.h"

#include <gtest/gtest.h>

namespace kl::test::projectsrefresh {
namespace {

// Checks the functions that keep a project list current by handing them plain values or a small
// TKLProjectNodeTree built in the test, so no window or database is involved. Trees are filled
// with store.add, parents first, because it needs the parent node; the nodes returned are then
// passed to the functions under test. Those either read the tree, as for keys and texts, or write
// to its records, as for the blinking mark. The texts below a node can also come from
// TKLProjectsChildTexts, which keeps them until it is cleared.
const QString kKey = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
// A well-formed key that is treated like an empty one: a client broadcast carrying it gets no
// answer.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// Pads the number with zeros to the twelve digits of the last group, so key(2) ends in
// 000000000002. key(1) is the same text as kKey.
QString key(int n) { return QStringLiteral("{78000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// Sets just the fields that make a node a project. Group key, names and contacts stay at their
// defaults, and a test fills in those it is about.
TProjectRec projectRec(int n, int state = 0)
{
    TProjectRec r;
    r.Nodetype = ntProject;
    r.project_nr = key(n);
    r.projectstate = quint8(state);
    return r;
}

TEST(ProjectsRefresh, EveryBroadcastHasItsAnswer)
{
    using A = TKLProjectsChangeAction;
    const struct {
        TKLItemType type;
        TKLItemChangedState state;
        QString key;
        A action;
        bool select, clear;
    } cases[] = {
        {klitProject, klicsRereadList, kKey, A::Reread, false, false},
        {klitProject, klicsGoto, kKey, A::GotoProject, false, false},
        {klitProject, klicsDelete, kKey, A::DeleteProject, false, false},
        {klitProject, klicsDisplayStatus, kKey, A::DisplayStatus, false, false},
        {klitProject, klicsOpenDialogEdit, kKey, A::Nothing, false, false},
        {klitProject, klicsUpdateColumnHeaderUserdefs, QString(), A::UpdateUserdefs, false, false},
        {klitProject, klicsNew, kKey, A::RefreshProject, true, true},
        {klitProject, klicsUpdateAndSelect, kKey, A::RefreshProject, true, true},
        {klitProject, klicsUpdateAndKeepSelection, kKey, A::RefreshProject, false, false},
        {klitProject, klicsRereadItem, kKey, A::RefreshProject, false, true},
        {klitProject, klicsHandled, kKey, A::Nothing, false, false},
        {klitClient, klicsGoto, kKey, A::GotoClient, false, false},
        {klitClient, klicsDelete, kKey, A::DeleteClient, false, false},
        {klitClient, klicsNew, kKey, A::RefreshClient, true, true},
        {klitClient, klicsRereadItem, kNone, A::Nothing, false, false},
        {klitClient, klicsRereadItem, QString(), A::Nothing, false, false},
        {klitTodo, klicsNew, kKey, A::Nothing, false, false},
    };
    for (const auto &c : cases) {
        const TKLProjectsChangeReaction r = KLProjectsItemChangedReaction(c.type, c.state, c.key, true, true);
        EXPECT_EQ(int(r.action), int(c.action)) << int(c.type) << " " << int(c.state);
        EXPECT_EQ(r.selectItem, c.select) << int(c.state);
        EXPECT_EQ(r.clearSelection, c.clear) << int(c.state);
    }
    // a hidden or uninitialised list does nothing
    EXPECT_EQ(int(KLProjectsItemChangedReaction(klitProject, klicsNew, kKey, true, false).action), int(A::Nothing));
    // Either flag being false is enough. The same broadcast with both true refreshes the project
    // in the table above.
    EXPECT_EQ(int(KLProjectsItemChangedReaction(klitProject, klicsNew, kKey, false, true).action), int(A::Nothing));
}

// Every test gets a fresh copy of this tree, so expansion and blinking marks set in one do not
// reach the next. The nodes belong to store, and the pointers are valid as long as it lives.
class ProjectsExpansion : public ::testing::Test {
protected:
    // group "G" > client > main project 1 > subproject 2; project 3 at the root
    ProjectsExpansion()
    {
        TProjectRec g;
        g.Nodetype = ntMasterGroup;
        g.groupby = QStringLiteral("G");
        group = store.add(nullptr, g);
        TProjectRec c;
        c.Nodetype = ntClient;
        c.client_nr = QStringLiteral("{7C000000-0000-4000-8000-00000000000A}");
        c.groupby = QStringLiteral("G");
        client = store.add(group, c);
        TProjectRec m = projectRec(1);
        m.Nodetype = ntMainProject;
        m.groupby = QStringLiteral("G");
        main = store.add(client, m);
        sub = store.add(main, projectRec(2));
        TProjectRec other = projectRec(3);
        // Project 3 carries the group key without being a group node, and project 4 below it gives
        // it something to expand. It would be caught by a search that compares group keys without
        // looking at the node type.
        other.groupby = QStringLiteral("G");
        loose = store.add(nullptr, other);
        store.add(loose, projectRec(4));
    }
    TKLProjectNodeTree store;
    PVirtualNode group, client, main, sub, loose;
};

TEST_F(ProjectsExpansion, ExpandedNodesLeaveTheirProjectClientOrGroupKey)
{
    // Client and main project carry the group key "G" as well, yet leave their own client and
    // project keys. Project 3 is not expanded and leaves nothing.
    group->expanded = client->expanded = main->expanded = true;
    EXPECT_EQ(KLProjectsExpandedKeys(store.root()),
              (QSet<QString>{QStringLiteral("G"), QStringLiteral("{7C000000-0000-4000-8000-00000000000A}"), key(1)}));
}

TEST_F(ProjectsExpansion, TheRunningProjectAndAGroupKeyOnlyOfAGroupNodeAreExpanded)
{
    // The result follows the order of the tree, so the group comes before the subproject inside
    // it, although the running project is passed separately.
    const std::vector<PVirtualNode> nodes = KLProjectsNodesToExpand(store.root(), {QStringLiteral("G")}, key(2));
    // the running subproject (its parents are expanded with it) and the group,
    // never the project that carries the same group key
    EXPECT_EQ(nodes, (std::vector<PVirtualNode>{group, sub}));
    // The group and client records were given no project key. An empty running key must not match
    // them, or they would open whenever no project is running.
    EXPECT_TRUE(KLProjectsNodesToExpand(store.root(), {}, QString()).empty());
}

TEST_F(ProjectsExpansion, TheRunningProjectsNodeBlinksAndTheWalkStopsThere)
{
    EXPECT_EQ(KLProjectsMarkBlinking(store.root(), key(2)), sub);
    EXPECT_TRUE(KLProjectRec(sub)->nodeblinking);
    EXPECT_FALSE(KLProjectRec(main)->nodeblinking);
    // With nothing running the walk finds no node but still has work to do: it takes back the mark
    // set by the call before. Without that a stopped project would go on blinking.
    EXPECT_EQ(KLProjectsMarkBlinking(store.root(), QString()), nullptr);
    EXPECT_FALSE(KLProjectRec(sub)->nodeblinking);
}

TEST(ProjectsRefresh, CheckMarksTakeTheFirstMasterUserAndReadNothingForANonKey)
{
    const QString a = QStringLiteral("{7D000000-0000-4000-8000-00000000000A}");
    const QString b = QStringLiteral("{7D000000-0000-4000-8000-00000000000B}");
    // With two keys in the list the first one wins, even though the second is also passed as the
    // user. That user counts only when the list is empty and the flag is true; with the flag false
    // the result stays empty.
    EXPECT_EQ(KLProjectsCheckMarksUser(a + u';' + b, false, b), a);
    EXPECT_EQ(KLProjectsCheckMarksUser(QString(), true, b), b);
    EXPECT_EQ(KLProjectsCheckMarksUser(QString(), false, b), QString());
    TKLBoundValues params;
    // Text that is no key gives an empty statement and leaves params untouched, so the caller can
    // tell from the empty text that there is nothing to read.
    EXPECT_TRUE(KLProjectsCheckMarksSQL(QStringLiteral("x' or 1=1 --"), params).isEmpty());
    EXPECT_TRUE(params.isEmpty());
    const QString sql = KLProjectsCheckMarksSQL(a, params);
    EXPECT_FALSE(sql.contains(a));
    ASSERT_EQ(params.size(), 1);
    EXPECT_EQ(params.front().second.toString(), a);
}

TEST(ProjectsRefresh, TheStatesBelowANodeAreCountedPerState)
{
    TKLProjectNodeTree store;
    TProjectRec c;
    c.Nodetype = ntClient;
    PVirtualNode client = store.add(nullptr, c);
    PVirtualNode main = store.add(client, projectRec(1, 0));
    store.add(main, projectRec(2, 0));
    store.add(client, projectRec(3, 3));
    // This user node has state 3 like project 3. If nodes other than projects were counted, the
    // second number would be 2 instead of 1. Project 2 lies two levels below the client, so the
    // count of 2 for state 0 shows that the whole branch is walked.
    TProjectRec user;
    user.Nodetype = ntUser;
    user.projectstate = 3;
    store.add(main, user);
    EXPECT_EQ(KLProjectsStatesTextOfChildren(client),
              QStringLiteral("Aktiv(2), ") + KLGetProjectstateText(3, true) + QStringLiteral("(1)"));
}

TEST(ProjectsRefresh, AMainProjectWhoseSubprojectsShareItsContactShowsOnlyItsOwn)
{
    TKLProjectNodeTree store;
    TProjectRec m = projectRec(1);
    m.contactname = QStringLiteral("Hr. Maier");
    m.maincontact_nr = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");
    PVirtualNode main = store.add(nullptr, m);
    TProjectRec same = projectRec(2);
    same.contactname = m.contactname;
    same.maincontact_nr = m.maincontact_nr;
    store.add(main, same);
    EXPECT_EQ(KLProjectsContactnamesTextOfChildren(main), QStringLiteral("Hr. Maier"));
    TProjectRec other = projectRec(3);
    other.contactname = QStringLiteral("Fr. Huber");
    other.maincontact_nr = QStringLiteral("{7F000000-0000-4000-8000-000000000002}");
    // The same contact is added twice and appears once in the brackets. The main project's own
    // contact stands in front of them and is not repeated for project 2.
    store.add(main, other);
    store.add(main, other);
    EXPECT_EQ(KLProjectsContactnamesTextOfChildren(main), QStringLiteral("Hr. Maier (Fr. Huber)"));
}

TEST(ProjectsRefresh, TheInChargeTextNamesTheNodesOwnAndTheOthersBelow)
{
    TKLProjectNodeTree store;
    TProjectRec m = projectRec(1);
    m.username_incharge = QStringLiteral("A. Albers");
    m.incharge_nr = QStringLiteral("{7D000000-0000-4000-8000-00000000000A}");
    m.username_secondincharge = QStringLiteral("B. Bauer");
    m.secondincharge_nr = QStringLiteral("{7D000000-0000-4000-8000-00000000000B}");
    PVirtualNode main = store.add(nullptr, m);
    // Shares its first person with the main project and brings a new second one. Just the new name
    // goes into the brackets, since the other already stands in front.
    TProjectRec sub = projectRec(2);
    sub.username_incharge = QStringLiteral("A. Albers");
    sub.incharge_nr = m.incharge_nr;
    sub.username_secondincharge = QStringLiteral("C. Clausen");
    sub.secondincharge_nr = QStringLiteral("{7D000000-0000-4000-8000-00000000000C}");
    store.add(main, sub);
    EXPECT_EQ(KLProjectsInChargeTextOfChildren(main), QStringLiteral("A. Albers, B. Bauer (C. Clausen)"));
}

TEST(ProjectsRefresh, TheTextsBelowANodeAreMadeOnceUntilTheCacheIsCleared)
{
    TKLProjectNodeTree store;
    TProjectRec c;
    c.Nodetype = ntClient;
    PVirtualNode client = store.add(nullptr, c);
    store.add(client, projectRec(1, 0));
    // The cache does not notice changes to the tree. Whoever adds, removes or changes projects has
    // to call clear(), otherwise the old text is returned.
    TKLProjectsChildTexts texts;
    EXPECT_EQ(texts.text(client, TKLProjectsChildTexts::States), QStringLiteral("Aktiv(1)"));
    // a project added without clearing: the kept text stays
    store.add(client, projectRec(2, 0));
    EXPECT_EQ(texts.text(client, TKLProjectsChildTexts::States), QStringLiteral("Aktiv(1)"));
    // Two requests for the same node and the same kind of text share one entry.
    EXPECT_EQ(texts.size(), 1);
    texts.clear();
    EXPECT_EQ(texts.text(client, TKLProjectsChildTexts::States), QStringLiteral("Aktiv(2)"));
}

TEST(ProjectsRefresh, FilterAndGroupingTexts)
{
    TKLProjectsFilter f;
    EXPECT_FALSE(KLProjectsHasFilter(f));
    f.FilterStatus.include(0);
    f.FilterStatus.include(3);
    EXPECT_TRUE(KLProjectsHasFilter(f));
    EXPECT_EQ(KLProjectsFilterTextSimple(f, {}),
              QStringLiteral("[Aktiv,") + KLGetProjectstateFilterText(3) + QStringLiteral("]"));
    f.FilterLastTimestampAfter = klftsLastWeek;
    EXPECT_EQ(KLProjectsFilterLastTimestampAfterText(f.FilterLastTimestampAfter),
              QStringLiteral("Zeiten vorhanden: Letzte Woche"));
    // The user-defined period has no text of its own here, so the result is empty and not just the
    // heading.
    EXPECT_TRUE(KLProjectsFilterLastTimestampAfterText(klftsUserdefined).isEmpty());
    const QString typeA = QStringLiteral("{79000000-0000-4000-8000-0000000000A1}");
    const QString typeB = QStringLiteral("{79000000-0000-4000-8000-0000000000B1}");
    // The names follow the order of the keys in the filter, not that of the name table: B comes
    // first, so "Beratung" precedes "Bau". The part that is no key is left out without an empty
    // place between the commas.
    EXPECT_EQ(KLProjectsFilterProjecttypeText(typeB + QStringLiteral(";kein;") + typeA,
                                              {{typeA, QStringLiteral("Bau")}, {typeB, QStringLiteral("Beratung")}}),
              QStringLiteral("Beratung,Bau"));
    // User field 1 takes the first entry of the heading list, and the ampersand is removed from
    // it. The share of time used has a fixed text and needs no headings, so an empty list is
    // enough for it.
    EXPECT_EQ(KLProjectsGroupByText(KLProjectsGroupByUserdef(1), {QStringLiteral("&Kunde")}), QStringLiteral("Kunde"));
    EXPECT_EQ(KLProjectsGroupByText(klgbprProgress_target, {}), QStringLiteral("Zeitverbr. %"));
    EXPECT_TRUE(KLProjectsGroupByText(klgbprNone, {}).isEmpty());
}

} // namespace
} // namespace kl::test::projectsrefresh
