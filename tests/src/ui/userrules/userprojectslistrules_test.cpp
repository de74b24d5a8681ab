// The list of a project's employees without a database: its commands'
// enabling and rights, its menus, its sort order and its row colours.
#include "userprojectslistrules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kl;

namespace {

TUserProjectsCommandState allowed()
{
    TUserProjectsCommandState s;
    s.rightAssign = s.rightEditUser = s.rightViewUser = s.rightTodo = s.rightTimeAdd = true;
    s.hasKey = s.rowExists = s.hasSQL = true;
    s.selectedCount = 1;
    s.rowCount = 3;
    return s;
}

struct EnableCase {
    const char *what;
    int command;
    std::function<void(TUserProjectsCommandState &)> change;
    bool enabled;
};

TEST(UserProjectsList, CommandsAreEnabledByRightsOptionsAndRows)
{
    const EnableCase cases[] = {
        {"assign", pmcupNew, [](auto &) {}, true},
        {"assign without the right", pmcupNew, [](auto &s) { s.rightAssign = false; }, false},
        {"assign read-only", pmcupNew, [](auto &s) { s.readOnly = true; }, false},
        {"assign, tree disabled", pmcupNew, [](auto &s) { s.treeEnabled = false; }, false},
        {"open", pmcupEdit, [](auto &) {}, true},
        {"open without a key", pmcupEdit, [](auto &s) { s.hasKey = false; }, false},
        {"open, edit disabled", pmcupEdit, [](auto &s) { s.disabledEdit = true; }, false},
        {"withdraw", pmcupDelete, [](auto &) {}, true},
        {"withdraw a system user", pmcupDelete, [](auto &s) { s.systemUser = true; }, false},
        {"withdraw two rows", pmcupDelete, [](auto &s) { s.selectedCount = 2; }, false},
        {"withdraw a missing row", pmcupDelete, [](auto &s) { s.rowExists = false; }, false},
        {"print", pmcupPrint, [](auto &) {}, true},
        {"print an empty list", pmcupPrint, [](auto &s) { s.rowCount = 0; }, false},
        {"expand without groups", pmcupExpandAll, [](auto &) {}, false},
        {"expand groups", pmcupExpandAll, [](auto &s) { s.rootHasChildren = true; }, true},
        {"collapse nothing open", pmcupCollapseAll, [](auto &s) { s.rootHasChildren = true; }, false},
        {"time entry always", pmcupManualEntry, [](auto &s) { s.rightTimeAdd = false; }, true},
        {"group by project always", pmcupGroupByProject, [](auto &s) { s.readOnly = true; }, true},
    };
    for (const EnableCase &c : cases) {
        TUserProjectsCommandState s = allowed();
        c.change(s);
        EXPECT_EQ(UserProjectsCheckEnabled(s, c.command), c.enabled) << c.what;
    }
}

TEST(UserProjectsList, CommandsCheckTheirRightWhenTheyRun)
{
    const std::pair<int, std::function<void(TUserProjectsCommandState &)>> refused[] = {
        {pmcupNew, [](auto &s) { s.rightAssign = false; }},
        {pmcupDelete, [](auto &s) { s.rightAssign = false; }},
        {pmcupSetPricegroup, [](auto &s) { s.rightAssign = false; }},
        {pmcupEdit, [](auto &s) { s.rightEditUser = false; }},
        {pmcupManualEntry, [](auto &s) { s.rightTimeAdd = false; }},
        {pmcupNewTodo, [](auto &s) { s.rightTodo = false; }},
        {pmcupSetPricegroup, [](auto &s) { s.readOnly = true; }},
    };
    for (const auto &[command, change] : refused) {
        TUserProjectsCommandState s = allowed();
        EXPECT_TRUE(UserProjectsMayRun(s, command)) << command;
        change(s);
        EXPECT_FALSE(UserProjectsMayRun(s, command)) << command;
    }
}

QStringList captions(const TKLTreeMenu &items)
{
    QStringList out;
    for (const TKLTreeMenuItem &i : items)
        out << (i.isSeparator() ? QStringLiteral("-") : i.caption);
    return out;
}

TEST(UserProjectsList, ThePopupMenuShowsWhatTheRightsAllow)
{
    TUserProjectsCommandState s = allowed();
    EXPECT_EQ(captions(UserProjectsPopupMenu(s)),
              (QStringList{QStringLiteral("Mitarbeiter öffnen"), QStringLiteral("-"),
                           QStringLiteral("Mitarbeiter zuordnen"), QStringLiteral("Mitarbeiterzuordnung löschen"),
                           QStringLiteral("-"), QStringLiteral("Nachtrag"), QStringLiteral("Neue Aufgabe")}));
    EXPECT_TRUE(UserProjectsPopupMenu(s).front().bold);
    s.rightEditUser = false;
    s.rightTimeAdd = false;
    s.todoModule = false;
    s.rootHasChildren = true;
    EXPECT_EQ(captions(UserProjectsPopupMenu(s)),
              (QStringList{QStringLiteral("Mitarbeiter zuordnen"), QStringLiteral("Mitarbeiterzuordnung löschen"),
                           QStringLiteral("-"), QStringLiteral("Alles zuklappen"), QStringLiteral("Alles aufklappen")}));
    // read-only: nothing but the grouping commands
    s.readOnly = true;
    EXPECT_EQ(captions(UserProjectsPopupMenu(s)),
              (QStringList{QStringLiteral("Alles zuklappen"), QStringLiteral("Alles aufklappen")}));
}

TEST(UserProjectsList, ThePopupMenusEntriesAreEnabledAsTheCommandsAre)
{
    TUserProjectsCommandState s = allowed();
    s.todoModule = true;
    s.rootHasChildren = true;
    s.selectedCount = 2;    // no deleting of several assignments at once
    s.anyExpanded = false;  // nothing to collapse
    s.treeEnabled = true;
    const TKLTreeMenu menu = UserProjectsPopupMenu(s);
    const struct {
        const char *caption;
        bool enabled;
    } cases[] = {{"Mitarbeiter öffnen", true}, {"Mitarbeiter zuordnen", true},
                 {"Mitarbeiterzuordnung löschen", false}, {"Nachtrag", true}, {"Neue Aufgabe", true},
                 {"Alles zuklappen", false}, {"Alles aufklappen", true}};
    for (const auto &c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        const auto found = std::find_if(menu.begin(), menu.end(),
                                        [&](const TKLTreeMenuItem &i) { return i.caption == caption; });
        ASSERT_NE(found, menu.end()) << c.caption;
        EXPECT_EQ(found->enabled, c.enabled) << c.caption;
    }
}

TEST(UserProjectsList, TheGroupMenuTicksTheCurrentGrouping)
{
    const TKLTreeMenu items = UserProjectsGroupMenu(klgbupProject, true);
    EXPECT_EQ(captions(items),
              (QStringList{QStringLiteral("&Gruppierung"), QStringLiteral("-"), QStringLiteral("&Keine"),
                           QStringLiteral("Projekt")}));
    EXPECT_FALSE(items[2].checked);
    EXPECT_TRUE(items[3].checked);
    EXPECT_EQ(items[3].command, pmcupGroupByProject);
    EXPECT_EQ(items[0].kind, TKLTreeMenuItemKind::Title);
    EXPECT_EQ(items[3].radioGroup, 1);
    EXPECT_EQ(UserProjectsGroupMenu(klgbupNone, false).size(), 2u);
}

TEST(UserProjectsList, TheToolbarFollowsRightsOptionsAndModules)
{
    TUserProjectsCommandState s = allowed();
    s.rightAssign = false;
    EXPECT_FALSE(UserProjectsToolbuttonVisible(s, pmcupNew));
    s.rightsLoaded = false;  // no rights loaded: the assign button shows
    EXPECT_TRUE(UserProjectsToolbuttonVisible(s, pmcupNew));
    s.todoModule = false;
    EXPECT_FALSE(UserProjectsToolbuttonVisible(s, pmcupNewTodo));
    s.disabledPrint = true;
    EXPECT_FALSE(UserProjectsToolbuttonVisible(s, pmcupPrint));
    EXPECT_FALSE(UserProjectsToolbuttonVisible(s, pmcupExpandAll));
}

TEST(UserProjectsList, SortsBySortColumnWithTheProjectFirstWhileGrouped)
{
    EXPECT_EQ(UserProjectsSortOrder(klgbupNone, 3, false), QStringLiteral("u.title"));
    EXPECT_EQ(UserProjectsSortOrder(klgbupNone, 4, true), QStringLiteral("u.nickname desc"));
    EXPECT_EQ(UserProjectsSortOrder(klgbupNone, 5, false), QStringLiteral("p.projectname, u.lastname, u.firstname"));
    EXPECT_EQ(UserProjectsSortOrder(klgbupProject, 8, false), QStringLiteral("p.projectname, up.progress"));
}

TEST(UserProjectsList, PaintsGroupsInactiveAndSystemRows)
{
    EXPECT_EQ(UserProjectsCellStyle(true, true, false, true, false, 1).rgb, 0x000080);
    EXPECT_TRUE(UserProjectsCellStyle(true, true, false, true, false, 1).bold);
    EXPECT_EQ(UserProjectsCellStyle(false, false, false, true, false, 1).rgb, 0xC0C0C0);
    EXPECT_EQ(UserProjectsCellStyle(false, true, true, true, false, 1).rgb, 0xC0C0C0);
    EXPECT_EQ(UserProjectsCellStyle(false, true, false, true, false, 1).rgb, -1);
    EXPECT_EQ(UserProjectsCellStyle(false, true, false, false, true, 13).rgb, 0xFF0000);
    EXPECT_EQ(UserProjectsCellStyle(false, true, false, false, false, 13).rgb, -1);
}

} // namespace
