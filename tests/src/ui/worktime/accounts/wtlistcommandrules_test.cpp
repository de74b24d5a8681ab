// The standard-command rules the account lists share: each switch that
// takes a command away, one at a time, against a state that allows all; and
// the tree commands.
#include "wtlistcommandrules.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl {

namespace {

// Sets just the four rights and the read flag. The read-only flag and the disabled switches keep
// their defaults, so the "all allowed" row also checks that a default state blocks nothing.
TWTMasterCommandState allowed()
{
    TWTMasterCommandState s;
    s.rightView = s.rightCreate = s.rightEdit = s.rightDelete = true;
    s.sqlRead = true;
    return s;
}

// One row of the table: a change made to an all-allowed state, then the answers expected for new,
// edit, delete and print, first enabled, then visible.
struct TCase {
    const char *what;
    std::function<void(TWTMasterCommandState &)> change;
    // the rules given (row, master, right to open a row) = true
    bool newEnabled, editEnabled, deleteEnabled, printEnabled;
    bool newVisible, editVisible, deleteVisible, printVisible;
};

} // namespace

TEST(WTListCommandRules, EachSwitchTakesAwayOnlyTheCommandsItGoverns)
{
    // Enabled and visible agree in every row but "not read", where print is greyed yet still
    // shown. "No create right" leaves edit enabled because the loop passes the right to open a row
    // as true.
    const TCase cases[] = {
        {"all allowed", [](TWTMasterCommandState &) {}, true, true, true, true, true, true, true, true},
        {"read only", [](TWTMasterCommandState &s) { s.readOnly = true; }, false, false, false, true, false, false,
         false, true},
        {"no create right", [](TWTMasterCommandState &s) { s.rightCreate = false; }, false, true, true, true, false,
         true, true, true},
        {"no delete right", [](TWTMasterCommandState &s) { s.rightDelete = false; }, true, true, false, true, true,
         true, false, true},
        {"no view right", [](TWTMasterCommandState &s) { s.rightView = false; }, true, true, true, false, true, true,
         true, false},
        {"not read", [](TWTMasterCommandState &s) { s.sqlRead = false; }, true, true, true, false, true, true, true,
         true},
        {"new switched off", [](TWTMasterCommandState &s) { s.disabledNew = true; }, false, true, true, true, false,
         true, true, true},
        {"edit switched off", [](TWTMasterCommandState &s) { s.disabledEdit = true; }, true, false, true, true, true,
         false, true, true},
        {"delete switched off", [](TWTMasterCommandState &s) { s.disabledDelete = true; }, true, true, false, true,
         true, true, false, true},
        {"print switched off", [](TWTMasterCommandState &s) { s.disabledPrint = true; }, true, true, true, true, true,
         true, true, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each row; a shared state would carry one row's switch into the next.
        TWTMasterCommandState s = allowed();
        c.change(s);
        EXPECT_EQ(WTListNewEnabled(s, true), c.newEnabled);
        EXPECT_EQ(WTListEditEnabled(s, true, true), c.editEnabled);
        EXPECT_EQ(WTListDeleteEnabled(s, true), c.deleteEnabled);
        EXPECT_EQ(WTListPrintEnabled(s, true), c.printEnabled);
        EXPECT_EQ(WTListNewVisible(s), c.newVisible);
        EXPECT_EQ(WTListEditVisible(s, true), c.editVisible);
        EXPECT_EQ(WTListDeleteVisible(s), c.deleteVisible);
        EXPECT_EQ(WTListPrintVisible(s), c.printVisible);
    }
}

TEST(WTListCommandRules, WhatTheListPassesInDecidesAsWell)
{
    // Nothing in the state blocks a command, so each false below comes from the argument alone.
    const TWTMasterCommandState s = allowed();
    EXPECT_FALSE(WTListNewEnabled(s, false)) << "no master and no display without one";
    EXPECT_FALSE(WTListEditEnabled(s, false, true)) << "no row";
    EXPECT_FALSE(WTListDeleteEnabled(s, false)) << "no row";
    EXPECT_FALSE(WTListPrintEnabled(s, false)) << "no rows";
    EXPECT_FALSE(WTListEditVisible(s, false)) << "the button needs the right that opens a row";
}

TEST(WTListCommandRules, EditIsEnabledByTheCreateRightWithoutTheRightThatOpensARow)
{
    // Either right is enough to enable edit: the create right in the state, or the right to open a
    // row passed as the last argument. Visibility is stricter, as the test above gets false for
    // the same state without the second right.
    TWTMasterCommandState s = allowed();
    EXPECT_TRUE(WTListEditEnabled(s, true, false));
    // With the create right gone the last argument decides alone: false disables edit, true
    // enables it.
    s.rightCreate = false;
    EXPECT_FALSE(WTListEditEnabled(s, true, false));
    EXPECT_TRUE(WTListEditEnabled(s, true, true));
}

TEST(WTListCommandRules, ExpandAndCollapseNeedRootsWithChildrenAndSomethingToExpandOrCollapse)
{
    // Expand needs nodes and roots with children, whatever is already expanded. Collapse needs
    // roots with children and something expanded, but not hasNodes: false, true, true gives no
    // expand, yet collapse.
    const struct {
        bool hasNodes, rootsHaveChildren, someExpanded;
        bool expand, collapse;
    } cases[] = {
        {false, false, false, false, false}, {true, false, false, false, false}, {true, true, false, true, false},
        {true, true, true, true, true},      {false, true, true, false, true},   {true, false, true, false, false},
    };
    for (const auto &c : cases) {
        // The message writes each bool as a word, so the third row is traced as truetruefalse.
        SCOPED_TRACE(testing::Message() << c.hasNodes << c.rootsHaveChildren << c.someExpanded);
        TWTListCommandState s;
        s.hasNodes = c.hasNodes;
        s.rootsHaveChildren = c.rootsHaveChildren;
        s.someExpanded = c.someExpanded;
        EXPECT_EQ(WTListExpandAllEnabled(s), c.expand);
        EXPECT_EQ(WTListCollapseAllEnabled(s), c.collapse);
    }
}

} // namespace kl
