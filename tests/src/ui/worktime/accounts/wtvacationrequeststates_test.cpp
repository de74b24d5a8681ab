// The offer of a vacation request's workflow steps as a table: for the
// request's supervisor with the approve, check and delete rights, in which
// states each step can be taken; what the approval type, a missing relation,
// the own request, the administrator and the final approver change; and the
// dialog's buttons over the same facts.

#include "wtvacationrequeststates.h"

#include <gtest/gtest.h>

#include <set>

using namespace kl;

namespace {

using C = TWTVacationRequestCommand;

// The request's supervisor with the three rights, two-step approval.
TWTVacationRequestFacts supervisor(int state)
{
    // Baseline facts that the tests take and then change one or two fields of. The stored flag is
    // left at its default, and the dialog test can hold only if that default is true, because it
    // expects enabled buttons for these facts.
    TWTVacationRequestFacts f;
    f.selected = true;
    f.state = state;
    f.related = true;
    f.rightApprove = f.rightCheck = f.rightDelete = true;
    f.approvementtype = wtvratCheckApprove;
    f.finalApproverConfigured = true;
    return f;
}

// The states (0 .. 5) in which the command is enabled for the facts made by `facts`.
template <class Facts>
std::set<int> enabledStates(C c, Facts facts, bool dialog = false)
{
    std::set<int> states;
    // The loop ends at wtasChecked, the highest state these tests know. A state numbered above it
    // would not be tried until this bound moves, and the tables below would still pass.
    for (int s = 0; s <= int(wtasChecked); ++s) {
        const TWTVacationRequestFacts f = facts(s);
        // Both offers are asked with the same facts, so a difference between list and dialog comes
        // from the rules and not from the input.
        const TWTVacationRequestOffer o = dialog ? WTVacationRequestDialogOffer(f) : WTVacationRequestOffer(f);
        if (o.IsEnabled(c))
            states.insert(s);
    }
    return states;
}

const char *nameOf(C c)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a command is added. The "?" after the switch covers a value outside the enumeration.
    switch (c) {
    case C::Check: return "Check";
    case C::Approve: return "Approve";
    case C::Reject: return "Reject";
    case C::Feedback: return "Feedback";
    case C::Retract: return "Retract";
    case C::Delete: return "Delete";
    }
    return "?";
}

} // namespace

TEST(WTVacationRequestStates, TheSupervisorCanTakeEachStepInItsStates)
{
    // Check stops at state 5, wtasChecked, where Approve and Reject are still open. Retract is the
    // one step that is closed in state 0 and open in state 1.
    const struct {
        C command;
        std::set<int> states;
    } cases[] = {
        {C::Approve, {0, 3, 5}}, {C::Reject, {0, 3, 5}}, {C::Check, {0, 3}},
        {C::Feedback, {0}},      {C::Retract, {1, 2, 3}}, {C::Delete, {0, 2, 3, 4, 5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(nameOf(c.command));
        // Comparing whole sets catches both directions: a state where the step is missing and one
        // where it is enabled by mistake. The function supervisor itself serves as the maker of
        // the facts.
        EXPECT_EQ(enabledStates(c.command, supervisor), c.states);
        // shown whatever the state
        for (int s = 0; s <= int(wtasChecked); ++s)
            EXPECT_TRUE(WTVacationRequestOffer(supervisor(s)).IsVisible(c.command)) << s;
    }
}

TEST(WTVacationRequestStates, WithApprovalOnlyCheckIsNeitherShownNorEnabled)
{
    for (int s = 0; s <= int(wtasChecked); ++s) {
        TWTVacationRequestFacts f = supervisor(s);
        // A final approver stays configured here, so the approval type alone takes Check away.
        f.approvementtype = wtvratApprove;
        const TWTVacationRequestOffer o = WTVacationRequestOffer(f);
        EXPECT_FALSE(o.IsVisible(C::Check)) << s;
        EXPECT_FALSE(o.IsEnabled(C::Check)) << s;
        EXPECT_TRUE(o.IsVisible(C::Approve)) << s;
    }
}

TEST(WTVacationRequestStates, WithoutTheRelationEveryWorkflowStepIsHiddenEvenFromAnAdministrator)
{
    for (bool admin : {false, true})
        for (int s = 0; s <= int(wtasChecked); ++s) {
            TWTVacationRequestFacts f = supervisor(s);
            f.related = false;
            f.admin = admin;
            const TWTVacationRequestOffer o = WTVacationRequestOffer(f);
            for (C c : {C::Check, C::Approve, C::Reject, C::Feedback, C::Retract})
                EXPECT_FALSE(o.IsVisible(c)) << nameOf(c) << " state " << s << " admin " << admin;
            // Delete does not depend on the relation: the delete right from the baseline keeps it
            // shown.
            EXPECT_TRUE(o.IsVisible(C::Delete));
        }
    // What the administrator could take although it is not shown to him.
    const auto adminOnly = [](int s) {
        // Visible and enabled are answered separately. For an unrelated administrator Approve is
        // enabled in states 0, 3 and 5 and yet hidden in all six, so IsEnabled alone does not tell
        // whether a step is offered on screen.
        TWTVacationRequestFacts f = supervisor(s);
        f.related = false;
        f.admin = true;
        return f;
    };
    EXPECT_EQ(enabledStates(C::Approve, adminOnly), (std::set<int>{0, 3, 5}));
    EXPECT_EQ(enabledStates(C::Retract, adminOnly), (std::set<int>{1, 2, 3}));
    // The same facts without the administrator flag: now the missing relation also disables the
    // five steps, which shows that the flag alone opened them above.
    const auto nobody = [](int s) {
        TWTVacationRequestFacts f = supervisor(s);
        f.related = false;
        return f;
    };
    for (C c : {C::Check, C::Approve, C::Reject, C::Feedback, C::Retract})
        EXPECT_TRUE(enabledStates(c, nobody).empty()) << nameOf(c);
}

TEST(WTVacationRequestStates, TheRequesterAsHisOwnSupervisorCannotDecideAnAdministratorCan)
{
    for (bool admin : {false, true}) {
        // The relation stays true, so what closes Approve and Reject is the own request and not a
        // missing relation.
        const auto own = [admin](int s) {
            TWTVacationRequestFacts f = supervisor(s);
            f.ownRequest = true;
            f.admin = admin;
            return f;
        };
        // Being administrator restores the full set of states for a decision. Without it the
        // expected set is empty, even in state 0.
        const std::set<int> open = admin ? std::set<int>{0, 3, 5} : std::set<int>{};
        EXPECT_EQ(enabledStates(C::Approve, own), open) << admin;
        EXPECT_EQ(enabledStates(C::Reject, own), open) << admin;
        // asking back and checking are no decision
        EXPECT_EQ(enabledStates(C::Feedback, own), (std::set<int>{0})) << admin;
        EXPECT_EQ(enabledStates(C::Check, own), (std::set<int>{0, 3})) << admin;
    }
}

TEST(WTVacationRequestStates, TheFinalApproverDecidesButNeitherAsksBackNorRetracts)
{
    // With the relation removed, whatever is enabled here comes from being the final approver
    // together with the rights.
    const auto finalApprover = [](int s) {
        TWTVacationRequestFacts f = supervisor(s);
        f.related = false;
        f.finalApprover = true;
        return f;
    };
    EXPECT_EQ(enabledStates(C::Approve, finalApprover), (std::set<int>{0, 3, 5}));
    EXPECT_EQ(enabledStates(C::Check, finalApprover), (std::set<int>{0, 3}));
    EXPECT_TRUE(enabledStates(C::Feedback, finalApprover).empty());
    EXPECT_TRUE(enabledStates(C::Retract, finalApprover).empty());
    // State 1 is one in which a related supervisor can retract. The final approver sees the step
    // there but finds it disabled, unlike the unrelated user above, for whom it is hidden.
    EXPECT_TRUE(WTVacationRequestOffer(finalApprover(1)).IsVisible(C::Retract));
}

TEST(WTVacationRequestStates, EachStepNeedsItsRight)
{
    // Each row grants at most one right, so its sets show what that right brings alone. The check
    // right shows Reject but does not enable it, and Retract is visible yet disabled because state
    // 0 is not among its states 1, 2 and 3.
    const struct {
        const char *what;
        bool approve, check, del;
        std::set<C> visible;   // in state 0
        std::set<C> enabled;
    } cases[] = {
        {"no right", false, false, false, {}, {}},
        {"approve", true, false, false, {C::Approve, C::Reject, C::Feedback, C::Retract},
         {C::Approve, C::Reject, C::Feedback}},
        {"check", false, true, false, {C::Reject, C::Feedback, C::Retract, C::Check}, {C::Feedback, C::Check}},
        {"delete", false, false, true, {C::Delete}, {C::Delete}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TWTVacationRequestFacts f = supervisor(wtasRequested);
        f.rightApprove = c.approve;
        f.rightCheck = c.check;
        f.rightDelete = c.del;
        const TWTVacationRequestOffer o = WTVacationRequestOffer(f);
        for (C cmd : {C::Check, C::Approve, C::Reject, C::Feedback, C::Retract, C::Delete}) {
            // Comparing with count(...) > 0 tests the six commands in both directions: those in
            // the set must be offered, the others must not.
            EXPECT_EQ(o.IsVisible(cmd), c.visible.count(cmd) > 0) << nameOf(cmd);
            EXPECT_EQ(o.IsEnabled(cmd), c.enabled.count(cmd) > 0) << nameOf(cmd);
        }
    }
}

TEST(WTVacationRequestStates, NoChosenRequestOffersNothing)
{
    TWTVacationRequestFacts f = supervisor(wtasRequested);
    // Rights, relation and state would allow steps in state 0, so the empty sets result from the
    // missing selection alone.
    f.selected = false;
    const TWTVacationRequestOffer o = WTVacationRequestOffer(f);
    EXPECT_TRUE(o.visible.empty());
    EXPECT_TRUE(o.enabled.empty());
}

TEST(WTVacationRequestStates, TheDialogsButtonsShowByTheirStateAndDoNothingBeforeTheFirstSave)
{
    // Shown and enabled differ in the dialog as well. In state 4 the Approve button is shown but
    // disabled, since approving is enabled in 0, 3 and 5. In state 3 Retract is enabled but has no
    // button.
    const struct {
        C command;
        std::set<int> shown;
    } cases[] = {
        {C::Approve, {0, 3, 4, 5}}, {C::Reject, {0, 3, 4, 5}}, {C::Check, {0, 3, 4, 5}},
        {C::Feedback, {0, 4, 5}},   {C::Retract, {1, 2}},      {C::Delete, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(nameOf(c.command));
        std::set<int> shown;
        for (int s = 0; s <= int(wtasChecked); ++s)
            if (WTVacationRequestDialogOffer(supervisor(s)).IsVisible(c.command))
                shown.insert(s);
        EXPECT_EQ(shown, c.shown);
        // enabled as in the list
        std::set<int> listed = enabledStates(c.command, supervisor);
        // The dialog has no Delete button, so the states expected from the list are dropped for
        // this command.
        if (c.command == C::Delete)
            listed.clear();
        EXPECT_EQ(enabledStates(c.command, supervisor, true), listed);
        const auto unsaved = [](int s) {
            TWTVacationRequestFacts f = supervisor(s);
            // An unsaved request disables the buttons in all six states, even in state 0, where
            // the baseline could approve, reject, check and ask back.
            f.stored = false;
            return f;
        };
        EXPECT_TRUE(enabledStates(c.command, unsaved, true).empty());
    }
    // Check needs the two-step approval with a final approver.
    TWTVacationRequestFacts f = supervisor(wtasRequested);
    // The type is still the two-step one and state 0 would allow Check, so the missing final
    // approver alone removes the button.
    f.finalApproverConfigured = false;
    EXPECT_FALSE(WTVacationRequestDialogOffer(f).IsVisible(C::Check));
    EXPECT_FALSE(WTVacationRequestDialogOffer(f).IsEnabled(C::Check));
}
