// The keys and the double click of the project list: Space and Ctrl+Enter
// start or stop the focused project while starting is enabled, the Ctrl
// shortcuts name their commands (four of them only when enabled), and a
// double click edits the row or, on the project manager, starts its project.

#include "kl_qstringprint.h"
#include "projecttreekeys.h"

#include <QSet>

#include <gtest/gtest.h>

namespace kl::test::projecttreekeys {
namespace {

using Command = std::optional<TqvKLTreeProjectsPopupmenuCommand>;

// Checks which command KLProjectsKeyCommand gives for a key and what KLProjectsDoubleClickAction
// gives for a row. The key cases come from a table: each one is turned into facts about the
// focused row, the tree and the enabled commands, and the command returned is compared. The
// double-click test changes one row step by step, so its checks depend on their order. An empty
// command means that the key or click has none here.
struct KeyCase {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool running;
    bool readOnly;
    QSet<int> enabled;
    Command command;
};

// Stop, manual entry and the two moves are left out on purpose of the set's use: they are expected
// without being enabled themselves. Space on the running project gives pmcprStopProject because
// starting is enabled.
const QSet<int> kAll{pmcprStartProject, pmcprProjectDuplicate, pmcprNewTodo, pmcprPrint, pmcprReminderAdd};

class ProjectTreeKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ProjectTreeKeys, TheKeyNamesItsCommandAsTheRulesAllow)
{
    const KeyCase &c = GetParam();
    TKLProjectsKeyFacts facts;
    // Set for each case of the table; the row that is missing has a test of its own below.
    facts.hasFocusedNode = true;
    facts.readOnly = c.readOnly;
    facts.focusedIsRunning = c.running;
    // Refers to the test's parameter, which lives longer than these facts.
    facts.enabled = [&c](TqvKLTreeProjectsPopupmenuCommand command) { return c.enabled.contains(int(command)); };
    EXPECT_EQ(KLProjectsKeyCommand(c.key, c.modifiers, facts), c.command);
}

const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers none = Qt::NoModifier;

// Several cases differ from another in one value: Ctrl+D loses its command when nothing is
// enabled, Ctrl+U in a read-only tree, and Ctrl+Shift+U shows that an additional modifier is not
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectTreeKeys,
    ::testing::Values(
        KeyCase{"SpaceStarts", Qt::Key_Space, none, false, false, kAll, pmcprStartProject},
        KeyCase{"SpaceStopsTheRunningProject", Qt::Key_Space, none, true, false, kAll, pmcprStopProject},
        KeyCase{"CtrlEnterStarts", Qt::Key_Return, ctrl, false, false, kAll, pmcprStartProject},
        KeyCase{"SpaceWithoutStarting", Qt::Key_Space, none, false, false, {}, std::nullopt},
        KeyCase{"PlainEnterIsTheBases", Qt::Key_Return, none, false, false, kAll, std::nullopt},
        KeyCase{"CtrlT", Qt::Key_T, ctrl, false, false, {}, pmcprManualEntry},
        KeyCase{"CtrlD", Qt::Key_D, ctrl, false, false, kAll, pmcprProjectDuplicate},
        KeyCase{"CtrlDDisabled", Qt::Key_D, ctrl, false, false, {}, std::nullopt},
        KeyCase{"CtrlG", Qt::Key_G, ctrl, false, false, kAll, pmcprNewTodo},
        KeyCase{"CtrlP", Qt::Key_P, ctrl, false, false, kAll, pmcprPrint},
        KeyCase{"CtrlRDisabled", Qt::Key_R, ctrl, false, false, {}, std::nullopt},
        KeyCase{"CtrlU", Qt::Key_U, ctrl, false, false, {}, pmcprMoveDown},
        KeyCase{"CtrlO", Qt::Key_O, ctrl, false, false, {}, pmcprMoveUp},
        KeyCase{"CtrlUReadOnly", Qt::Key_U, ctrl, false, true, kAll, std::nullopt},
        KeyCase{"PlainU", Qt::Key_U, none, false, false, kAll, std::nullopt},
        KeyCase{"CtrlShiftU", Qt::Key_U, ctrl | Qt::ShiftModifier, false, false, kAll, std::nullopt}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST(ProjectTreeKeys, WithoutAFocusedRowSpaceStartsNothing)
{
    TKLProjectsKeyFacts facts;
    // Each command counts as enabled, so the empty answer can only come from the missing focused
    // row, which is the default of the facts.
    facts.enabled = [](TqvKLTreeProjectsPopupmenuCommand) { return true; };
    EXPECT_EQ(KLProjectsKeyCommand(Qt::Key_Space, Qt::NoModifier, facts), std::nullopt);
}

TEST(ProjectTreeDoubleClick, EachRowEditsItsOwnAndTheProjectManagerStartsOrStopsTheProject)
{
    const QString key = QStringLiteral("{78000000-0000-4000-8000-000000000011}");
    TProjectRec r;
    r.Nodetype = ntUser;
    // The arguments after the row are the column, whether this is the project manager and whether
    // the project is running.
    EXPECT_EQ(KLProjectsDoubleClickAction(r, 1, true, false).command, pmcprEditUser);
    r.Nodetype = ntClient;
    EXPECT_EQ(KLProjectsDoubleClickAction(r, 1, true, false).command, pmcprEditClient);
    r.Nodetype = ntSubProject;
    r.project_nr = key;
    // Column 0 edits even on the project manager; starting needs another column, here 1.
    EXPECT_EQ(KLProjectsDoubleClickAction(r, 0, true, false).command, pmcprEdit);
    EXPECT_EQ(KLProjectsDoubleClickAction(r, 1, false, false).command, pmcprEdit) << "not on the project manager";
    const TKLProjectsDoubleClick start = KLProjectsDoubleClickAction(r, 1, true, false);
    // Starting goes out as a broadcast with the project's key, and the command stays empty so that
    // the click does not edit as well.
    EXPECT_EQ(start.command, std::nullopt);
    EXPECT_EQ(start.broadcast, klitStartProject);
    EXPECT_EQ(start.key, key);
    EXPECT_EQ(KLProjectsDoubleClickAction(r, 1, true, true).broadcast, klitStopProject);
    // The row still has its project key, so the type alone must keep the footer from doing
    // anything.
    r.Nodetype = ntProjectTotal;
    const TKLProjectsDoubleClick footer = KLProjectsDoubleClickAction(r, 1, true, false);
    EXPECT_FALSE(footer.command || footer.broadcast);
}

} // namespace
} // namespace kl::test::projecttreekeys
