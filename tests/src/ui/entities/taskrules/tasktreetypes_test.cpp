// The numbers the task list's types stand for: the status command of each
// task state and back, and the header position of each offered column.

#include "tasktreetypes.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The table is read in both directions, so two listed states sharing one command would fail here.
// States 0 to 11 run without a gap and the user-defined ones start at 100, which makes
// pmctStatusUserDef3 state 102.
TEST(TodoStatusCommands, EachStateHasItsCommandAndBack)
{
    const struct {
        int state;
        TqvKLTreeTodoPopupmenuCommand command;
    } cases[] = {
        {0, pmctStatusNotStarted},  {1, pmctStatusChecking}, {2, pmctStatusInProgress}, {3, pmctStatusPaused},
        {4, pmctStatusWaiting},     {5, pmctStatusDeclined}, {6, pmctStatusDone},       {7, pmctStatusTesting},
        {8, pmctStatusTestFailed},  {9, pmctStatusTestOk},   {10, pmctStatusProblem},   {11, pmctStatusReady},
        {100, pmctStatusUserDef1},  {102, pmctStatusUserDef3}, {104, pmctStatusUserDef5},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TaskstateToStatusCommand(c.state), c.command) << c.state;
        EXPECT_EQ(StatusCommandToTaskstate(c.command), c.state) << c.state;
    }
}

TEST(TodoStatusCommands, OtherStatesGiveNotStartedAndOtherCommandsStateZero)
{
    // The values lie in the gap between 11 and 100, just past the last user-defined state 104, and
    // below zero. An unknown state therefore falls back to a valid command.
    for (int state : {12, 20, 30, 99, 105, -1})
        EXPECT_EQ(TaskstateToStatusCommand(state), pmctStatusNotStarted) << state;
    // Zero is also the state of pmctStatusNotStarted, so a caller can't tell from the result alone
    // whether it passed a status command.
    for (TqvKLTreeTodoPopupmenuCommand c : {pmctNew, pmctSetTaskstate, pmctFilterCategoryOpenPopupMenu, pmctNewTemplate})
        EXPECT_EQ(StatusCommandToTaskstate(c), 0) << int(c);
}

TEST(TodoCommands, TheNumbersTheMenusAndButtonsCarry)
{
    // The numbers are pinned as plain integers because a member inserted in the middle of the enum
    // shifts those after it. The count of 141 also catches one appended at the end.
    EXPECT_EQ(int(pmctFilterTaskPoolToggle), 21);
    EXPECT_EQ(int(pmctFilterPriority), 62);
    EXPECT_EQ(int(pmctFilterTaskstate), 67);
    EXPECT_EQ(int(pmctExportToExcel), 103);
    EXPECT_EQ(int(pmctStartTodo), 126);
    EXPECT_EQ(int(pmctStopTodo), 130);
    EXPECT_EQ(EnumCount<TqvKLTreeTodoPopupmenuCommand>, 141);
}

TEST(TodoHeaderColumns, FiveColumnsStandAtAnotherPositionThanTheirBit)
{
    const struct {
        TqvKLTreeTodoColumn member;
        int position;
    } cases[] = {
        {kltcCategory, 0},     {kltcSubject, 12},       {kltcMinutesNeeded, 14}, {kltcText, 16},
        {kltcProjectname, 17}, {kltcTodoGroup, 18},     {kltcLastChange, 19},    {kltcMinutesLeft, 15},
        {kltcNoteCount, 20},   {kltcUserDefined1, 22},  {kltcInCharge, 28},      {kltcActions, 30},
    };
    // Both directions are checked with the same pair, for example kltcMinutesLeft to position 15
    // and 15 back to kltcMinutesLeft.
    for (const auto &c : cases) {
        EXPECT_EQ(int(KLTodoHeaderColumnOf(c.member)), c.position) << int(c.member);
        EXPECT_EQ(KLTodoColumnOfHeader(TqvKLTreeTodoHeaderColumn(c.position)), c.member) << c.position;
    }
    // every position has exactly one member
    TqvKLTreeTodoColumns seen;
    // The pairs above are only samples. Walking each position shows the mapping is one-to-one: a
    // member met twice fails inside the loop, and one never met makes the final comparison with
    // the full set fail.
    for (int p = 0; p < KLTodoHeaderColumnCount; ++p) {
        const TqvKLTreeTodoColumn member = KLTodoColumnOfHeader(TqvKLTreeTodoHeaderColumn(p));
        EXPECT_FALSE(seen.contains(member)) << p;
        seen.include(member);
    }
    EXPECT_TRUE(seen == TqvKLTreeTodoColumns::all());
}

TEST(TodoFilter, ANewListShowsOpenTasksWithTheSearchInEveryField)
{
    const TKLTodoFilter f;
    EXPECT_EQ(f.FilterState, klfstdOpen);
    EXPECT_TRUE(f.Searchfields == TqvKLTreeTodoSearchfields::all());
    EXPECT_TRUE(f.FilterIgnore == (TqvKLTreeTodoFindTextIgnoreFilters{kligfCategory, kligfPriority}));
    EXPECT_TRUE(f.OptionsExt == TqvKLTreeTodoOptionsExt{kloeMultiLine});
    EXPECT_TRUE(f.nt);
    EXPECT_FALSE(f.filterTaskPoolOnly());
}

} // namespace
} // namespace kl::test
