// The command rules of the stamp-pair list as a table: which commands are
// offered, visible and enabled for rights, options, read-only, focus and the
// date filter; the retro-stamp day and the delete question.
#include "wtpaircommands.h"

#include "kl_sysutils.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {

namespace {

// The first user key stands for the signed-in employee and the second for a colleague; the third
// is the key of the focused pair. The colleague enters a case through the master user list, the
// focused pair or both.
const QString kCmdE = QStringLiteral("{E1000000-0000-4000-8000-000000000001}");
const QString kCmdOther = QStringLiteral("{E1000000-0000-4000-8000-000000000002}");
const QString kPair = QStringLiteral("{E5000000-0000-4000-8000-000000000001}");

// The month defaults to March, so day(9) is Monday 09.03.2026. The result has no time part: a time
// is made by adding a fraction of a day, as in day(9).days() + 0.5 for 12:00.
TDateTime day(int d, int m = 3) { return EncodeDate(2026, m, d); }

// E signed in with the create, edit, delete and view rights, her own list,
// Tuesday 10.03.2026, no focus, no filter.
TWTPairCommandState baseState()
{
    // Fields not set here keep the defaults of the struct, so a changed default there moves the
    // starting point of the whole table.
    TWTPairCommandState s;
    s.rightCreate = s.rightEdit = s.rightDelete = s.rightView = true;
    s.currentUser_nr = kCmdE;
    // One key equal to the signed-in user makes it her own list. A list of two is the two keys
    // joined by a semicolon.
    s.masterUser_nr = kCmdE;
    // The day is a field of the state and not read from the clock, so the cases around today give
    // the same result on whatever day they run.
    s.today = day(10);
    s.optionsExt = {wtoewtspShowDateFilter};
    return s;
}

// Puts the focus on one pair. A till of 0 stands for an open pair, a full date and time for a
// closed one. It leaves filter, rights and master user alone, so a setup can combine it with those
// in either order.
void focusPair(TWTPairCommandState &s, const QString &user, TDateTime d, TDateTime till)
{
    s.hasFocus = true;
    s.focusedKind = ntwtspWorktimestamp;
    s.focusedPair_nr = kPair;
    s.focusedUser_nr = user;
    s.focusedDay = d;
    s.focusedTill = till;
    // A setup that wants another number of selected pairs has to set it after this call, or it is
    // overwritten with 1.
    s.selectedPairs = 1;
    // The counts change together with the focus, so the two print cases differ in the number of
    // pairs as well as in the focused one.
    s.pairNodes = 3;
    s.totalNodes = 5;
}

// Picks the function that a row puts to the test. The answers may differ for the same state: with
// the view right alone, edit may execute although its button is not visible.
enum class Ask { Enabled, Visible, Offered, Execute };

// One row is a change to the base state, a command, a question and the expected answer. The
// command is a plain int so that a number outside the command set, such as 38, can be asked too.
struct Case {
    const char *name;
    std::function<void(TWTPairCommandState &)> setup;
    int command;
    Ask ask;
    bool expected;
};

} // namespace

// The rows are independent of each other. A mismatch is reported with the name of its row and the
// loop goes on, so one run shows each rule that broke.
TEST(WTPairCommands, StatesFollowRightsOptionsFocusAndFilter)
{
    // Equal bounds make a one-day filter. It names a single day, and a new break is then enabled
    // without focus; the month filter and no filter leave it disabled.
    const auto oneDay = [](TWTPairCommandState &s) { s.filterDateFrom = s.filterDateTill = day(9); };
    // The range spans several days and includes the 10th, the today of the base state.
    const auto month = [](TWTPairCommandState &s) {
        s.filterDateFrom = day(1);
        s.filterDateTill = day(31);
    };
    // The create, edit and delete rights of the base state stay on, so the hidden commands can be
    // hidden by the read-only flag alone. The export, refresh and grouping switches are turned on
    // because the commands expected to stay visible depend on more than that flag.
    const auto readOnly = [](TWTPairCommandState &s) {
        s.readOnly = true;
        s.rightExport = s.useExcel = s.showButtonRefresh = true;
        // This replaces the whole option set, so the date filter has to be named again. Setups
        // that add one option use include instead.
        s.optionsExt = {wtoewtspShowDateFilter, wtoewtspShowGroupBy};
        s.rootNodesHaveChildren = true;
    };
    // Both the list and the focus involve the colleague, and the right to delete others' pairs
    // stays unset. The same state is asked for the button and for the dispatcher, since both have
    // to refuse.
    const auto othersPair = [](TWTPairCommandState &s) {
        s.masterUser_nr = kCmdE + u';' + kCmdOther;
        focusPair(s, kCmdOther, day(9), day(9).days() + 0.5);
    };
    // Neighbouring rows mostly differ in one condition, which shows what decides. Closing, for
    // example, is visible for an open pair of the 2nd, but not with a till of 12:00 on that day,
    // nor for an open pair of the 10th, which is today.
    const Case cases[] = {
        {"break, no focus, one-day filter", oneDay, pmcwtspNewBreak, Ask::Enabled, true},
        {"break, no focus, month filter", month, pmcwtspNewBreak, Ask::Enabled, false},
        {"break, no focus, no filter", [](TWTPairCommandState &) {}, pmcwtspNewBreak, Ask::Enabled, false},
        {"break, focus, month filter",
         [&](TWTPairCommandState &s) {
             // The focused pair makes the difference: the same month filter without focus leaves
             // the break disabled.
             month(s);
             focusPair(s, kCmdE, day(9), day(9).days() + 0.5);
         },
         pmcwtspNewBreak, Ask::Enabled, true},
        {"break hidden with fixed breaks", [](TWTPairCommandState &s) { s.userHasFixedBreaks = true; },
         pmcwtspNewBreak, Ask::Visible, false},
        {"new, own list", [](TWTPairCommandState &) {}, pmcwtspNew, Ask::Enabled, true},
        {"new, list of two without enter-others right, no focus",
         [](TWTPairCommandState &s) { s.masterUser_nr = kCmdE + u';' + kCmdOther; }, pmcwtspNew, Ask::Enabled, false},
        {"new, list of two with enter-others right",
         [](TWTPairCommandState &s) {
             // Without this right the same list of two gives false as long as nothing is focused.
             s.masterUser_nr = kCmdE + u';' + kCmdOther;
             s.rightEnterOthers = true;
         },
         pmcwtspNew, Ask::Enabled, true},
        {"new, list of two, own pair focused",
         [](TWTPairCommandState &s) {
             // The focused pair belongs to the signed-in user, which enables a new pair although
             // the list holds two employees and the enter-others right is missing.
             s.masterUser_nr = kCmdE + u';' + kCmdOther;
             focusPair(s, kCmdE, day(9), day(9).days() + 0.5);
         },
         pmcwtspNew, Ask::Enabled, true},
        {"read-only hides new", readOnly, pmcwtspNew, Ask::Visible, false},
        {"read-only hides break", readOnly, pmcwtspNewBreak, Ask::Visible, false},
        {"read-only hides edit", readOnly, pmcwtspEdit, Ask::Visible, false},
        {"read-only hides delete", readOnly, pmcwtspDelete, Ask::Visible, false},
        {"read-only shows print", readOnly, pmcwtspPrint, Ask::Visible, true},
        {"read-only shows refresh", readOnly, pmcwtspRefresh, Ask::Visible, true},
        {"read-only shows export", readOnly, pmcwtspExportToExcel, Ask::Visible, true},
        {"read-only shows grouping", readOnly, pmcwtspGroupByOpenPopupmenu, Ask::Visible, true},
        {"read-only shows date filter", readOnly, pmcwtspFilterDateOpenPopupmenu, Ask::Visible, true},
        {"read-only offers no new", readOnly, pmcwtspNew, Ask::Offered, false},
        {"read-only offers print", readOnly, pmcwtspPrint, Ask::Offered, true},
        {"today visible with a multi-day filter",
         [&](TWTPairCommandState &s) {
             month(s);
             s.optionsExt.include(wtoewtspShowButtonToday);
         },
         pmcwtspGotoToday, Ask::Visible, true},
        {"today hidden with a one-day filter",
         [&](TWTPairCommandState &s) {
             // The filter day is the 9th and not today, and the button is hidden all the same:
             // what counts is that the filter covers one day.
             oneDay(s);
             s.optionsExt.include(wtoewtspShowButtonToday);
         },
         pmcwtspGotoToday, Ask::Visible, false},
        {"today hidden with filter all",
         [](TWTPairCommandState &s) { s.optionsExt.include(wtoewtspShowButtonToday); }, pmcwtspGotoToday,
         Ask::Visible, false},
        {"today disabled on a pair of today",
         [](TWTPairCommandState &s) { focusPair(s, kCmdE, day(10), 0); }, pmcwtspGotoToday, Ask::Enabled, false},
        {"delete another's pair without the right", othersPair, pmcwtspDelete, Ask::Enabled, false},
        {"delete another's pair, dispatcher", othersPair, pmcwtspDelete, Ask::Execute, false},
        {"delete another's pair with the right",
         [&](TWTPairCommandState &s) {
             othersPair(s);
             s.rightDeleteOthers = true;
         },
         pmcwtspDelete, Ask::Enabled, true},
        {"delete own pair in a list of two",
         [](TWTPairCommandState &s) {
             // A colleague in the list does not matter for deleting; the owner of the focused pair
             // does, so rightDeleteOthers is not needed here.
             s.masterUser_nr = kCmdE + u';' + kCmdOther;
             focusPair(s, kCmdE, day(9), day(9).days() + 0.5);
         },
         pmcwtspDelete, Ask::Enabled, true},
        {"delete without a pair key", [](TWTPairCommandState &) {}, pmcwtspDelete, Ask::Enabled, false},
        {"edit needs exactly one selected pair",
         [](TWTPairCommandState &s) {
             // focusPair selects one pair, so the 2 must come after it.
             focusPair(s, kCmdE, day(9), day(9).days() + 0.5);
             s.selectedPairs = 2;
         },
         pmcwtspEdit, Ask::Enabled, false},
        {"edit with view right alone runs, button hidden",
         [](TWTPairCommandState &s) {
             // The view right remains from the base state and is enough to execute. The next row
             // shows that the button still goes away.
             focusPair(s, kCmdE, day(9), day(9).days() + 0.5);
             s.rightEdit = false;
         },
         pmcwtspEdit, Ask::Execute, true},
        {"edit button hidden without edit right", [](TWTPairCommandState &s) { s.rightEdit = false; }, pmcwtspEdit,
         Ask::Visible, false},
        {"close visible on an open pair of an earlier day",
         [](TWTPairCommandState &s) { focusPair(s, kCmdE, day(2), 0); }, pmcwtspFinalizeTimestamp, Ask::Visible, true},
        {"close hidden on an open pair of today",
         [](TWTPairCommandState &s) { focusPair(s, kCmdE, day(10), 0); }, pmcwtspFinalizeTimestamp, Ask::Visible,
         false},
        {"close hidden on a closed pair",
         [](TWTPairCommandState &s) { focusPair(s, kCmdE, day(2), day(2).days() + 0.5); }, pmcwtspFinalizeTimestamp,
         Ask::Visible, false},
        {"close does not run without create right",
         [](TWTPairCommandState &s) {
             // The pair meets the conditions for a visible close command, so the missing create
             // right is what stops the execution.
             focusPair(s, kCmdE, day(2), 0);
             s.rightCreate = false;
         },
         pmcwtspFinalizeTimestamp, Ask::Execute, false},
        {"print needs a pair", [](TWTPairCommandState &) {}, pmcwtspPrint, Ask::Enabled, false},
        {"print with a pair", [](TWTPairCommandState &s) { focusPair(s, kCmdE, day(9), 0); }, pmcwtspPrint,
         Ask::Enabled, true},
        {"disabled tree enables nothing",
         [](TWTPairCommandState &s) { s.treeEnabled = false; }, pmcwtspRefresh, Ask::Enabled, false},
        {"hidden in the toolbar configuration",
         [](TWTPairCommandState &s) { s.hiddenButtons.insert(pmcwtspNew); }, pmcwtspNew, Ask::Visible, false},
        {"open employee needs its right", [](TWTPairCommandState &s) { focusPair(s, kCmdE, day(9), 0); },
         pmcwtspOpenUser, Ask::Execute, false},
        {"command beyond the set does nothing", [](TWTPairCommandState &) {}, 38, Ask::Execute, false},
    };
    for (const Case &c : cases) {
        // A fresh state for each row keeps one setup from leaking into the next.
        TWTPairCommandState s = baseState();
        c.setup(s);
        bool got = false;
        switch (c.ask) {
        case Ask::Enabled: got = WTPairCheckEnabled(s, c.command); break;
        case Ask::Visible: got = WTPairCheckVisible(s, c.command); break;
        case Ask::Offered:
            // The set holds values of the command enum, hence the cast from the int of the row.
            got = WTPairCommandSet(s).contains(TqvWTTreeWorktimestampPairsPopupmenuCommand(c.command));
            break;
        case Ask::Execute: got = WTPairMayExecute(s, c.command); break;
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// The current time is passed in as an argument, so the retro-stamp day can be checked without
// touching the clock.
TEST(WTPairCommands, RetroStampDayAndDeleteQuestion)
{
    // 10/24 of a day added to midnight gives 10:00 on 10.03.
    const TDateTime now = day(10).days() + 10.0 / 24;
    EXPECT_EQ(WTRetroStampDay(0, false, 0, now), day(10)) << "filter all, no focus: today";
    // Without focus the first day of the filter wins over today.
    EXPECT_EQ(WTRetroStampDay(day(2), false, 0, now), day(2));
    // A focused node wins over the filter: filter from the 2nd, node of the 5th, result the 5th at
    // midnight.
    EXPECT_EQ(WTRetroStampDay(day(2), true, day(5), now), day(5));
    // The expected value is now with its 10:00, not day(10). Every other result of this function
    // here is a bare day.
    EXPECT_EQ(WTRetroStampDay(day(2), true, day(10), now), now) << "a node of today: now";

    // tilltime stays unset, which makes the pair open; the question then prints "Jetzt" in place
    // of an end time.
    TWTPairRef open;
    open.itemdate = day(6);
    open.fromtime = day(6).days() + 8.0 / 24;
    open.username = QStringLiteral("Muster, Erika");
    EXPECT_EQ(WTDeletePairsQuestion({open}),
              QStringLiteral("Wollen Sie den Arbeitszeitstempel\r\n\r\n\"06.03.2026 08:00 - Jetzt\"\r\n\r\ndes "
                             "Mitarbeiters\r\n\r\n\"Muster, Erika\"\r\n\r\nwirklich löschen?"));
    // The copy differs in the end time alone: 12.5/24 of a day is 12:30.
    TWTPairRef closed = open;
    closed.tilltime = day(6).days() + 12.5 / 24;
    EXPECT_TRUE(WTDeletePairsQuestion({closed}).contains(QStringLiteral("\"06.03.2026 08:00 - 12:30\"")));
    // With more than one pair the question gives just the number. It is the length of the list, so
    // the pair passed twice counts twice.
    EXPECT_EQ(WTDeletePairsQuestion({open, closed, open}),
              QStringLiteral("Wollen Sie die 3 Arbeitszeitstempel wirklich löschen?"));
    EXPECT_EQ(WTBreakCaption(day(9)), QStringLiteral("Pause nachtragen (Mo. 09.03.2026)"));
    EXPECT_EQ(WTFirstMasterUser(kCmdE + u';' + kCmdOther), kCmdE);
}

} // namespace kl::test
