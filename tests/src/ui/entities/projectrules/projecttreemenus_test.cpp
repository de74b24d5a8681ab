// The menus of the project tree as data: the column menus, the general menu
// by kind of node, and the drop-down menus, without a window.

#include "enumcaptions.h"
#include "kl_qstringprint.h"
#include "projecttreemenus.h"

#include <gtest/gtest.h>

namespace kl::test::projecttreemenus {
namespace {

namespace r = projecttreerights;

// Each test fills a menu context with a focused node, rights and module switches, asks for one
// menu and checks its items by caption, command, data and state. context() starts from a generous
// state with the rights of allRights(), and focus() puts a node of the wanted kind into it; the
// test then changes what it is about. A menu is a value built from the context at the time of the
// call, so it has to be asked for again after a change. The reports at the end are checked the
// same way, first the group by the node's kind and then the keys by the selection.
const QString kMenuUser = QStringLiteral("{7A000000-0000-4000-8000-0000000000A1}");
const QString kMenuProject = QStringLiteral("{7D000000-0000-4000-8000-000000000011}");
const QString kMenuMain = QStringLiteral("{7D000000-0000-4000-8000-000000000012}");
const QString kMenuClient = QStringLiteral("{7C000000-0000-4000-8000-000000000011}");

// Rights are held as upper-case strings, so a test that takes one away must convert the key in the
// same way, or nothing is removed. The list leaves out rights such as ProgressChange and Archive;
// a test about those has to add them.
TKLProjectTreeRights allRights()
{
    TKLProjectTreeRights rights;
    for (const char16_t *key : {r::ProjectNew, r::ProjectEdit, r::ProjectView, r::ProjectDelete, r::ClientEdit,
                                r::ClientView, r::ClientDelete, r::InvoiceNew, r::QuoteNew, r::StateChange,
                                r::PrintList, r::ProjectStart})
        rights.held.insert(QString::fromUtf16(key).toUpper());
    return rights;
}

// The node record and its facts, one of the kind.
void focus(TKLProjectTreeMenuContext &c, TProjectNodeType type)
{
    TProjectRec rec;
    rec.Nodetype = type;
    rec.client_nr = kMenuClient;
    rec.clientname = QStringLiteral("Bau & Co");
    rec.clientactive = true;
    // A client node keeps its project fields unset. A main project is its own parent, with
    // kMenuProject in both keys, while the other kinds hang below kMenuMain.
    if (type != ntClient) {
        rec.project_nr = kMenuProject;
        rec.parent_project_nr = type == ntMainProject ? kMenuProject : kMenuMain;
        rec.projectname = QStringLiteral("Rohbau");
        rec.priority = klpriHigh;
        rec.incharge_nr = kMenuUser;
    }
    c.node = rec;
    // The facts are derived from the finished record, so this has to come after its fields are
    // set. Changing c.node later changes the record but not these facts.
    c.look.tree.focused = KLProjectsNodeFactsOf(rec);
    c.look.tree.selectedCount = 1;
    // A client row is selected without being a project: it counts 1 among the rows and 0 among the
    // projects.
    c.look.tree.selectedProjectCount = type == ntClient ? 0 : 1;
}

// The tree has been read and both modules are on. A node other than a client is in the current
// user's charge, since both keys are kMenuUser.
TKLProjectTreeMenuContext context(TProjectNodeType type = ntSubProject)
{
    TKLProjectTreeMenuContext c;
    c.look.currentUser_nr = kMenuUser;
    c.look.rights = allRights();
    c.look.tree.hasBeenRead = true;
    c.look.tree.nodeCount = 4;
    c.look.moduleClients = true;
    c.look.moduleInvoice = true;
    c.hasToolbar = true;
    focus(c, type);
    return c;
}

// The captions of the visible items (separators left out).
QStringList visibleCaptions(const TKLProjectTreeMenu &menu)
{
    QStringList captions;
    for (const TKLProjectTreeMenuItem &i : menu)
        if (i.visible && !i.isSeparator())
            captions << i.caption;
    return captions;
}

TEST(ProjectTreePopupMenu, ThePriorityColumnListsTheSixPrioritiesTheCurrentOneChecked)
{
    for (const int selected : {1, 2}) {
        SCOPED_TRACE(selected);
        TKLProjectTreeMenuContext c = context();
        c.look.tree.selectedCount = selected;
        c.popupColumn = vtcPriority;
        const TKLProjectTreeMenu m = KLProjectTreePopupMenu(c);
        // The loop below indexes the menu, so a wrong size has to end the test here.
        ASSERT_EQ(m.size(), 6u);
        for (int p = 0; p < 6; ++p) {
            SCOPED_TRACE(p);
            const TKLProjectTreeMenuItem &i = m[size_t(p)];
            EXPECT_EQ(i.command, int(pmcprSetPriority));
            // An item's data is the priority as decimal text, and its position equals that number:
            // item 0 carries "0" and item 5 carries "5". The focused record has klpriHigh, so that
            // item alone is checked.
            EXPECT_EQ(i.data, QString::number(p));
            EXPECT_EQ(i.checked, p == klpriHigh);
            // the current priority can be chosen again only for a selection of two or more
            EXPECT_EQ(i.enabled, p != klpriHigh || selected == 2);
        }
    }
}

TEST(ProjectTreePopupMenu, ColumnMenusNeedTheRightToEdit)
{
    TKLProjectTreeMenuContext c = context();
    c.popupColumn = vtcActions;
    EXPECT_TRUE(KLProjectTreePopupMenu(c).empty()) << "the start/stop column of an editable project shows no menu";
    // without the right to edit the general menu applies
    c.look.rights.held.remove(QString::fromUtf16(r::ProjectEdit).toUpper());
    c.popupColumn = vtcPriority;
    const TKLProjectTreeMenu m = KLProjectTreePopupMenu(c);
    EXPECT_FALSE(m.empty());
    // A priority caption serves as the sign of the column menu. Not finding it shows that another
    // menu was built, although the column is still vtcPriority.
    EXPECT_EQ(KLFindProjectTreeMenuItem(m, KLGetPrioritytext(0)), nullptr);
    EXPECT_TRUE(KLProjectTreeMenuOffers(m, QStringLiteral("&Öffnen")));
}

TEST(ProjectTreePopupMenu, WithoutANodeOnlyNewProjectWhenAllowed)
{
    TKLProjectTreeMenuContext c = context();
    // The record, its facts and the two counts all describe the focused node. They are emptied
    // together, as otherwise the context would claim a selection without a node.
    c.node.reset();
    c.look.tree.focused = TKLProjectsNodeFacts();
    c.look.tree.selectedCount = c.look.tree.selectedProjectCount = 0;
    // The column stays set, to show that its own menu does not come up without a node.
    c.popupColumn = vtcPriority;
    EXPECT_EQ(visibleCaptions(KLProjectTreePopupMenu(c)), QStringList{QStringLiteral("Neues Projekt\t\t\tStrg+N")});
    // Read-only hides the one item instead of leaving it out, so no caption is visible while the
    // size is still 1. Code that has to know whether there is anything to show must look at
    // visible, not at empty().
    c.look.tree.readOnly = true;
    const TKLProjectTreeMenu untidied = KLProjectTreePopupMenu(c);
    EXPECT_TRUE(visibleCaptions(untidied).isEmpty());
    EXPECT_EQ(untidied.size(), 1u) << "the menu ends untidied: the hidden item stays";
}

TEST(ProjectTreePopupMenu, AClientNodeOffersClientDeleteAndInvoiceButNoProjectDelete)
{
    TKLProjectTreeMenuContext c = context(ntClient);
    const TKLProjectTreeMenu m = KLProjectTreePopupMenu(c);
    EXPECT_TRUE(KLProjectTreeMenuOffers(m, QStringLiteral("Kunde löschen")));
    EXPECT_TRUE(KLProjectTreeMenuOffers(m, QStringLiteral("Rechnung schreiben")));
    EXPECT_FALSE(KLProjectTreeMenuOffers(m, QStringLiteral("Projekt löschen")));
    EXPECT_FALSE(KLProjectTreeMenuOffers(m, QStringLiteral("Projekt abrechnen")));
    // a project node the other way round
    const TKLProjectTreeMenu p = KLProjectTreePopupMenu(context(ntSubProject));
    EXPECT_TRUE(KLProjectTreeMenuOffers(p, QStringLiteral("Projekt löschen")));
    EXPECT_TRUE(KLProjectTreeMenuOffers(p, QStringLiteral("Projekt abrechnen")));
    EXPECT_FALSE(KLProjectTreeMenuOffers(p, QStringLiteral("Kunde löschen")));
    // the tidied menu has no separator at either end nor two in a row
    for (const TKLProjectTreeMenu *menu : {&m, &p}) {
        // front() and back() must not be called on an empty menu, so this check ends the test
        // first.
        ASSERT_FALSE(menu->empty());
        EXPECT_FALSE(menu->front().isSeparator());
        EXPECT_FALSE(menu->back().isSeparator());
        // Starting at 1 and looking back covers each neighbouring pair once.
        for (size_t i = 1; i < menu->size(); ++i)
            EXPECT_FALSE((*menu)[i - 1].isSeparator() && (*menu)[i].isSeparator());
    }
}

TEST(ProjectTreePopupMenu, ChangeOrderStaysDisabled)
{
    TKLProjectTreeMenuContext c = context(ntProject);
    c.popupColumn = vtcSubprojectOrder;
    const TKLProjectTreeMenu m = KLProjectTreePopupMenu(c);
    // The item is present but disabled, so it is looked up and its state read. The lookup gives
    // nullptr when no item has the caption, hence the check before the pointer is used.
    const TKLProjectTreeMenuItem *order = KLFindProjectTreeMenuItem(m, QStringLiteral("Reihenfolge ändern"));
    ASSERT_NE(order, nullptr);
    EXPECT_FALSE(order->enabled);
    const TKLProjectTreeMenuItem *alpha = KLFindProjectTreeMenuItem(m, QStringLiteral("Alphabetisch Sortieren"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_TRUE(alpha->enabled);
    // on a main project only the alphabetical order, enabled by the sub-projects' orders
    TKLProjectTreeMenuContext mc = context(ntMainProject);
    mc.popupColumn = vtcSubprojectOrder;
    // focus() has already derived the facts from the record, so the range set here reaches the
    // menu only through the node itself.
    mc.node->SubProjectOrder_min = 2;
    mc.node->SubProjectOrder_max = 5;
    const TKLProjectTreeMenu mm = KLProjectTreePopupMenu(mc);
    EXPECT_EQ(KLFindProjectTreeMenuItem(mm, QStringLiteral("Reihenfolge ändern")), nullptr);
    ASSERT_NE(KLFindProjectTreeMenuItem(mm, QStringLiteral("Alphabetisch Sortieren")), nullptr);
    EXPECT_TRUE(KLFindProjectTreeMenuItem(mm, QStringLiteral("Alphabetisch Sortieren"))->enabled);
}

TEST(ProjectTreeDropdownMenu, GroupByListsSecurityLevelAndPriceTableOnlyWhereTheyApply)
{
    // Two switches make four combinations. The security level follows the multi-user state alone
    // and the price table its own switch alone: a single user with price tables still gets
    // "Preisliste" but no "Sicherheitsstufe".
    struct Case {
        const char *name;
        bool singleUser, pricetables;
        bool security, pricetable;
    } cases[] = {
        {"multi-user with price tables", false, true, true, true},
        {"multi-user", false, false, true, false},
        {"single-user with price tables", true, true, false, true},
        {"single-user", true, false, false, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TKLProjectTreeMenuContext c = context();
        c.look.singleUser = k.singleUser;
        c.look.pricetablesActive = k.pricetables;
        const TKLProjectTreeMenu m = KLProjectTreeDropdownMenu(pmcprGroupByOpenPopupmenu, c);
        EXPECT_EQ(KLProjectTreeMenuOffers(m, QStringLiteral("Sicherheitsstufe")), k.security);
        EXPECT_EQ(KLProjectTreeMenuOffers(m, QStringLiteral("Preisliste")), k.pricetable);
        // The person in charge has no column in the table because the expectation is just the
        // opposite of singleUser.
        EXPECT_EQ(KLProjectTreeMenuOffers(m, QStringLiteral("Verantwortlicher")), !k.singleUser);
    }
}

TEST(ProjectTreeDropdownMenu, GroupByChecksTheCurrentGroupingAndListsActiveUserFields)
{
    TKLProjectTreeMenuContext c = context();
    // User fields are numbered from one: 2 means the second entry of the list below, "Bauherr",
    // whose item is checked and carries the data "2".
    c.look.tree.filter.GroupBy = KLProjectsGroupByUserdef(2);
    // The flag beside each name tells whether the field is active, so "Alt" must not be listed. It
    // stands last, and the numbers of the other two do not depend on it.
    c.userfields = {{QStringLiteral("Bauort"), true}, {QStringLiteral("Bauherr"), true}, {QStringLiteral("Alt"), false}};
    const TKLProjectTreeMenu m = KLProjectTreeDropdownMenu(pmcprGroupByOpenPopupmenu, c);
    const TKLProjectTreeMenuItem *field = KLFindProjectTreeMenuItem(m, QStringLiteral("Bauherr"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->checked);
    EXPECT_EQ(field->data, QStringLiteral("2"));
    EXPECT_FALSE(KLFindProjectTreeMenuItem(m, QStringLiteral("Keine"))->checked);
    EXPECT_FALSE(KLProjectTreeMenuOffers(m, QStringLiteral("Alt")));
    // a toolbar without captions puts the header on top
    c.toolbarShowsCaptions = false;
    const TKLProjectTreeMenu headed = KLProjectTreeDropdownMenu(pmcprGroupByOpenPopupmenu, c);
    // The header and at least one grouping make two items; the header itself is disabled, so it
    // cannot be chosen.
    ASSERT_GE(headed.size(), 2u);
    EXPECT_EQ(headed.front().kind, TKLProjectTreeMenuItemKind::Title);
    EXPECT_EQ(headed.front().caption, QStringLiteral("Gruppierung"));
    EXPECT_FALSE(headed.front().enabled);
    // A command number without a drop-down menu gives an empty menu, not a default one.
    EXPECT_TRUE(KLProjectTreeDropdownMenu(200, c).empty());
}

TEST(ProjectTreeQuickAccessMenu, EmptyNumbersReadLeerAndUnregisteredKeysAreMarked)
{
    TKLProjectTreeMenuContext c = context();
    c.look.useProjectAssignments = true;
    c.look.hotKeyModifier = 3;
    // The stored number is one above the digit on the key. Number 4 therefore belongs to digit 3,
    // which is why the project is expected at m[3] with the data "4".
    c.node->quickaccessshortcut = 4;
    c.quickAccess = [] { return std::vector<TKLProjectTreeQuickAccessRow>{{4, QStringLiteral("Bau & Co - Rohbau")}}; };
    THotkeyRegistry hotkeys;
    // The grab is replaced by one that reports success, so registering works without a real
    // keyboard. It is set before Register() is called, which needs it.
    hotkeys.SetGrab([](int, int) { return true; });
    // Digit 3 is the only key registered, so the items for 1 and 2 carry the mark and the item for
    // 3 does not.
    hotkeys.Register(3, THotkeyRegistry::KeypadDigitKey(3));
    // The context holds a plain pointer and does not own the registry, which has to live until the
    // menu is built.
    c.hotkeys = &hotkeys;
    const TKLProjectTreeMenu m = KLProjectTreeQuickAccessMenu(c);
    // One item for no number and nine numbered ones make ten.
    ASSERT_EQ(m.size(), 10u);
    EXPECT_EQ(m[0].caption, QStringLiteral("< kein >"));
    EXPECT_FALSE(m[0].checked);
    EXPECT_EQ(m[1].caption, QStringLiteral("Strg+Alt+&1: \t< leer >[nicht verfügbar]"));
    EXPECT_EQ(m[2].caption, QStringLiteral("Strg+Alt+&2: \t< leer >[nicht verfügbar]"));
    // In a menu caption a single ampersand marks the shortcut letter. The one in the client's name
    // is doubled so that it shows as text, while the one before the digit stays a mark.
    EXPECT_EQ(m[3].caption, QStringLiteral("Strg+Alt+&3: \tBau && Co - Rohbau")) << "its keypad key is registered";
    EXPECT_TRUE(m[3].checked);
    EXPECT_EQ(m[3].data, QStringLiteral("4"));
    // the process's own table on this platform grants no key
    c.hotkeys = nullptr;
    for (const TKLProjectTreeMenuItem &i : KLProjectTreeQuickAccessMenu(c)) {
        // The item for no number needs no key and so never carries the mark.
        if (i.caption != QStringLiteral("< kein >")) {
            EXPECT_TRUE(i.caption.endsWith(QStringLiteral("[nicht verfügbar]"))) << i.caption.toStdString();
        }
    }
    // without project assignments there is no quick access
    c.look.useProjectAssignments = false;
    EXPECT_TRUE(KLProjectTreeQuickAccessMenu(c).empty());
}

TEST(ProjectTreeDropdownMenu, TheStatusFilterChecksItsStatesAndAllWhenEmpty)
{
    TKLProjectTreeMenuContext c = context();
    c.activeStates = {0, 1, 2, 3, 4, 5, 6, 104};
    c.customStates = true;
    TKLProjectTreeMenu m = KLProjectTreeStatusFilterMenu(c);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.front().data, QStringLiteral("10"));
    EXPECT_TRUE(m.front().checked) << "an empty set shows all";
    EXPECT_EQ(m.back().data, QStringLiteral("11"));
    // A single state in the set is enough to uncheck the first item and to check the item of that
    // state.
    c.look.tree.filter.FilterStatus.include(quint8(104));
    m = KLProjectTreeStatusFilterMenu(c);
    EXPECT_FALSE(m.front().checked);
    // The item is found by its data, the state's number as text, so the test does not depend on
    // how a custom state is captioned.
    const auto custom = std::find_if(m.begin(), m.end(), [](const auto &i) { return i.data == QStringLiteral("104"); });
    ASSERT_NE(custom, m.end());
    EXPECT_TRUE(custom->checked);
    EXPECT_EQ(custom->command, int(pmcprFilterProjectstate));
}

} // namespace
} // namespace kl::test::projecttreemenus

namespace kl {
namespace {

// "Reports" lists the group of the focused node's kind and prints for the
// selection, the masters standing in for what is not selected.
TEST(ProjectTreeReports, TheGroupFollowsTheNodeAndTheKeysTheSelection)
{
    // The empty optional is a tree without a focused node, which falls back to the projects'
    // group. Only a client and a user have groups of their own here.
    const struct {
        std::optional<TProjectNodeType> node;
        const char *group;
    } groups[] = {{ntClient, "Kunden"}, {ntUser, "Mitarbeiter"}, {ntProject, "Projekte"},
                  {ntSubProject, "Projekte"}, {ntMasterGroup, "Projekte"}, {std::nullopt, "Projekte"}};
    for (const auto &g : groups) {
        TKLProjectTreeMenuContext c;
        if (g.node) {
            c.node.emplace();
            c.node->Nodetype = *g.node;
        }
        EXPECT_EQ(KLProjectTreeReportGroup(c), QString::fromLatin1(g.group)) << g.group;
    }
    const QString user = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
    const QString client = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");
    const QString masterClient = QStringLiteral("{7C000000-0000-4000-8000-000000000002}");
    const QString project = QStringLiteral("{7D000000-0000-4000-8000-000000000003}");
    const QString master = QStringLiteral("{7D000000-0000-4000-8000-000000000004}");
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    const QString zero = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    const struct {
        const char *why;
        QString selectedUser, selectedClient, selectedProject;
        // The function takes a master key for the client and for the project but none for the
        // user, so a missing user needs a result of its own.
        TKLProjectTreeReportKeys keys;
    } cases[] = {
        {"all selected", user, client, project, {user, client, project}},
        {"nothing selected: the masters and the zero key", QString(), none, QString(), {zero, masterClient, master}},
        {"a client row: its client, the master main project", none, client, none, {zero, client, master}},
    };
    // The master comes before the selected key, both for the client and for the project. The
    // arguments are all strings, so a swapped pair would compile and show up only in this
    // comparison.
    for (const auto &k : cases)
        EXPECT_EQ(KLProjectTreeReportKeys(k.selectedUser, masterClient, k.selectedClient, master, k.selectedProject),
                  k.keys)
            << k.why;
}

} // namespace
} // namespace kl
