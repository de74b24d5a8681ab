// The keys, the drops and the answers to the item-changed broadcast of the
// project items list as tables, without a window.

#include "kl_qstringprint.h"
#include "projectitemkeys.h"

#include <gtest/gtest.h>

namespace kl::test::projectitemkeys {
namespace {

// Stands in for the callback that says whether a command may run and answers yes whatever it is
// asked, for a check where only key, modifiers and read-only state matter.
const auto allEnabled = [](TqvKLTreeProjectItemsPopupmenuCommand) { return true; };

// A key becomes a command only when Ctrl is held, the list is writable and the callback agrees;
// failing one of these gives nullopt, so the key passes on. Ctrl+X shows that a key without a
// command of its own gives nullopt too, even when all three conditions hold.
TEST(ProjectItemsKeys, CtrlShortcutsRunTheirCommandOnlyOnAWritableListWhileEnabled)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool readOnly;
        bool enabled;
        std::optional<TqvKLTreeProjectItemsPopupmenuCommand> expected;
    };
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto ctrlShift = Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    const std::vector<Case> cases{
        {Qt::Key_D, ctrl, false, true, pmcpiDuplicate},
        {Qt::Key_P, ctrl, false, true, pmcpiPrint},
        {Qt::Key_R, ctrlShift, false, true, pmcpiReminderAdd},   // other modifiers are not looked at
        {Qt::Key_D, ctrl, true, true, std::nullopt},             // read-only: the key passes on
        {Qt::Key_P, ctrl, true, true, std::nullopt},
        {Qt::Key_R, ctrl, true, true, std::nullopt},
        {Qt::Key_D, ctrl, false, false, std::nullopt},           // the rule says no
        {Qt::Key_D, Qt::NoModifier, false, true, std::nullopt},
        {Qt::Key_X, ctrl, false, true, std::nullopt},
    };
    for (const Case &c : cases) {
        // The callback gives the row's answer for whichever command it is asked about. Capturing
        // the row by reference is enough, because the lambda lives no longer than this pass of the
        // loop.
        const auto enabled = [&c](TqvKLTreeProjectItemsPopupmenuCommand) { return c.enabled; };
        EXPECT_EQ(KLProjectItemsKeyCommand(c.key, c.modifiers, c.readOnly, enabled), c.expected) << c.key;
    }
    EXPECT_EQ(KLProjectItemsKeyCommand(Qt::Key_D, ctrl, false, allEnabled), pmcpiDuplicate);
}

// Fills the user, project and category keys whatever the kind is. As the three keys differ, a test
// that compares the returned key also proves that it was taken from the field belonging to the
// row's kind.
TProjectItemRec ofKind(TKLProjectItemNodeType kind)
{
    TProjectItemRec r;
    r.Nodetype = kind;
    r.user_nr = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
    r.project_nr = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
    r.itemcategory_nr = QStringLiteral("{7A000000-0000-4000-8000-00000000000A}");
    return r;
}

// The braces of a drop target are filled in the order: comes from an items list, lies on a row
// rather than between rows, the record of that row, Ctrl held. With month grouping the user row is
// refused without Ctrl and accepted with it; once categories group as well, the same drop is
// accepted without Ctrl.
TEST(ProjectItemsKeys, ADropIsTakenOnGroupRowsOfAGroupedListElseOnlyWithCtrl)
{
    const TProjectItemRec user = ofKind(ntpiUser);
    const TProjectItemRec item = ofKind(ntpiProjectItem);
    struct Case {
        // Holds a pointer to one of the records declared above, so these have to stay alive as
        // long as the table.
        TKLProjectItemsDropTarget drop;
        TqvKLTreeProjectItemsGroupBy groupBy;
        bool byCategory;
        bool expected;
    };
    const std::vector<Case> cases{
        {{true, true, &user, false}, klgbpiUser, false, true},
        {{true, true, &item, false}, klgbpiUser, false, false},
        {{true, true, &item, true}, klgbpiProject, false, false},   // on an item row of a grouped list: never
        {{true, true, nullptr, true}, klgbpiProject, false, false},
        {{true, true, &user, false}, klgbpiMonth, false, false},     // month grouping: only with Ctrl
        {{true, true, &user, true}, klgbpiMonth, false, true},
        {{true, true, &user, false}, klgbpiMonth, true, true},       // categories group too
        {{true, false, nullptr, true}, klgbpiUser, false, true},     // between rows with Ctrl
        {{false, true, &user, true}, klgbpiUser, false, false},      // not from an items list
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLProjectItemsDropAccepted(c.drop, c.groupBy, c.byCategory), c.expected)
            << int(c.groupBy) << " " << c.drop.ctrl;
}

// Checks what a drop does, apart from whether it is accepted. The kind of the row picks both the
// action and the key that goes with it. A month row stands for no user, project or category, so a
// plain drop there does nothing and Ctrl turns it into a duplicate. Without a record the action is
// None even with Ctrl.
TEST(ProjectItemsKeys, ADropMovesTheSelectionToTheRowOrDuplicatesItWithCtrl)
{
    const TProjectItemRec user = ofKind(ntpiUser);
    const TProjectItemRec project = ofKind(ntpiProject);
    const TProjectItemRec category = ofKind(ntpiCategory);
    const TProjectItemRec month = ofKind(ntpiMasterGroup);
    using A = TKLProjectItemsDropAction;
    EXPECT_EQ(KLProjectItemsDropOf({true, true, &user, false}).action, A::MoveToUser);
    EXPECT_EQ(KLProjectItemsDropOf({true, true, &user, false}).key, user.user_nr);
    EXPECT_EQ(KLProjectItemsDropOf({true, true, &project, false}).action, A::MoveToProject);
    EXPECT_EQ(KLProjectItemsDropOf({true, true, &project, false}).key, project.project_nr);
    EXPECT_EQ(KLProjectItemsDropOf({true, true, &category, false}).action, A::MoveToItemCategory);
    EXPECT_EQ(KLProjectItemsDropOf({true, true, &category, false}).key, category.itemcategory_nr);
    EXPECT_EQ(KLProjectItemsDropOf({true, true, &month, false}).action, A::None);
    EXPECT_EQ(KLProjectItemsDropOf({true, true, &month, true}).action, A::Duplicate);
    EXPECT_EQ(KLProjectItemsDropOf({true, false, nullptr, true}).action, A::None);
}

// Maps a pair of item type and state to one action and two selection flags. Three states share
// AddEntry and differ only in the flags: a new item clears the selection, an update that keeps the
// selection touches neither flag, and an update that selects sets both.
TEST(ProjectItemsKeys, TheBroadcastReachesTheListOnlyForProjectItemsAndDeletedProjects)
{
    using A = TKLProjectItemsChangeAction;
    struct Case {
        TKLItemType type;
        TKLItemChangedState state;
        A action;
        bool clearSelection;
        bool selectItem;
    };
    const std::vector<Case> cases{
        {klitProject, klicsDelete, A::DeleteProjectNodes, false, false},
        {klitProject, klicsRereadItem, A::None, false, false},
        {klitProjectItem, klicsRereadList, A::Read, false, false},
        {klitProjectItem, klicsGoto, A::Goto, false, false},
        {klitProjectItem, klicsDelete, A::DeleteNode, false, false},
        {klitProjectItem, klicsDisplayStatus, A::DisplayStatus, false, false},
        {klitProjectItem, klicsUpdateColumnHeaderUserdefs, A::ReloadUserfieldCaptions, false, false},
        {klitProjectItem, klicsNew, A::AddEntry, true, false},
        {klitProjectItem, klicsUpdateAndKeepSelection, A::AddEntry, false, false},
        {klitProjectItem, klicsUpdateAndSelect, A::AddEntry, true, true},
        {klitProjectItem, klicsHandled, A::None, false, false},
        {klitTimestamp, klicsRereadList, A::None, false, false},
    };
    for (const Case &c : cases) {
        const TKLProjectItemsChange r = KLProjectItemsChangeReaction(c.type, c.state);
        // The enums are written as integers so that a failure names the row of the table by its
        // type and state.
        EXPECT_EQ(r.action, c.action) << int(c.type) << " " << int(c.state);
        EXPECT_EQ(r.clearSelection, c.clearSelection) << int(c.state);
        EXPECT_EQ(r.selectItem, c.selectItem) << int(c.state);
    }
}

} // namespace
} // namespace kl::test::projectitemkeys
