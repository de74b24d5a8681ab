// The vacation-request dialog without widgets: the days a request needs, the
// shortage line of a vacation request and not of time compensation, what
// blocks the save, what the approval buttons set (nothing before the first
// save) and which workflow step a changed state stands for.

#include "wtvacationrequestrules.h"

#include "kl_sysutils.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

using C = TWTVacationRequestCommand;

const QString kUser = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}");
const QString kSupervisor = QStringLiteral("{BBBBBBBB-0000-4000-8000-000000000002}");
const QString kUrlaub = QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}");
const QString kZeitausgleich = QStringLiteral("{955E8454-3739-45C6-BF75-4190D72727DE}");

// A new request of three working days in March 2026 in a day account with two days left.
TWTVacationRequestEditEntry threeDays(const QString &type)
{
    // 16 to 18 March 2026 is a Monday to a Wednesday. changed is set because an unchanged entry
    // cannot be saved.
    TWTVacationRequestEditEntry e;
    e.user_nr = kUser;
    e.absencetype_nr = type;
    e.date_begin = EncodeDate(2026, 3, 16);
    e.date_end = EncodeDate(2026, 3, 18);
    e.supervisor_nr = kSupervisor;
    e.isNew = true;
    e.changed = true;
    return e;
}

TWTVacationRequestEditFacts twoDaysLeft(bool vacationType)
{
    // workdays is given and not counted from the dates, so it has to match the entry: 3 needed
    // against 2 left is one day short. currentYear matches the year of the begin, otherwise the
    // shortage is not judged.
    TWTVacationRequestEditFacts f;
    f.vacationType = vacationType;
    f.accounttype = 1;
    f.currentYear = 2026;
    f.workdays = 3;
    f.vacationLeft = 2;
    f.formatVacation = [](double v) -> QString { return FormatFixed(v, 1) + QStringLiteral(" Tage"); };
    return f;
}

TWTVacationRequestEditRights writer()
{
    TWTVacationRequestEditRights r;
    r.edit = true;
    return r;
}

} // namespace

// The working days are supplied, 4 for this range, and a half first day takes off 0.5, giving 3.5.
// On a half-day holiday the supplied 3.5 already lacks that half; a second deduction would give 3.
// A missing begin or a reversed range gives 0, not a negative number.
TEST(WTVacationRequestRules, TheDaysAreTheWorkingDaysLessAHalfForAHalfFirstDay)
{
    const TDateTime mon = EncodeDate(2026, 5, 18), fri = EncodeDate(2026, 5, 22);
    const struct {
        const char *what;
        TDateTime begin, end;
        double workdays;
        bool halfday, halfdayHoliday;
        double days;
    } cases[] = {
        {"whole days", mon, fri, 4, false, false, 4},
        {"half first day", mon, fri, 4, true, false, 3.5},
        {"begin on a half-day holiday", mon, fri, 3.5, true, true, 3.5},
        {"no begin", 0, fri, 4, false, false, 0},
        {"end before begin", fri, mon, 4, false, false, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(WTVacationRequestDaysNeeded(c.begin, c.end, c.workdays, c.halfday, c.halfdayHoliday), c.days)
            << c.what;
}

TEST(WTVacationRequestRules, NotEnoughVacationBlocksAVacationRequestButNotTimeCompensation)
{
    const TWTVacationRequestEditState vacation =
        WTVacationRequestEditStateOf(threeDays(kUrlaub), twoDaysLeft(true), writer());
    EXPECT_EQ(vacation.daysText, QStringLiteral("3,0 Tage"));
    EXPECT_EQ(vacation.message, QStringLiteral("Sie haben nicht mehr genug freien Urlaub übrig um 3,0 Tage zu "
                                               "nehmen.\r\nVorhandener Urlaub: 2,0 Tage."));
    EXPECT_FALSE(vacation.okEnabled);
    EXPECT_TRUE(vacation.remainingVisible);
    // Remaining is what is left less what is needed, 2 - 3 = -1. It may go below zero and is shown
    // that way.
    EXPECT_EQ(vacation.remainingText, QStringLiteral("-1,0 Tage"));

    // The same three days against the same two left: for a type that is no vacation neither the
    // message nor the remaining line appears, and the save stays open.
    const TWTVacationRequestEditState compensation =
        WTVacationRequestEditStateOf(threeDays(kZeitausgleich), twoDaysLeft(false), writer());
    EXPECT_EQ(compensation.message, QString());
    EXPECT_TRUE(compensation.okEnabled);
    EXPECT_FALSE(compensation.remainingVisible);

    // the days an approved request holds already come back to it
    TWTVacationRequestEditFacts own = twoDaysLeft(true);
    // 2 left plus 1 held by the request itself makes 3, just enough for the 3 needed. An exact fit
    // raises no message.
    own.ownVacationDays = 1;
    EXPECT_EQ(WTVacationRequestEditStateOf(threeDays(kUrlaub), own, writer()).message, QString());
    // a request of another year is not judged
    TWTVacationRequestEditFacts nextYear = twoDaysLeft(true);
    // The begin lies in 2026, so with 2025 as the current year the 2 days left are not held
    // against it.
    nextYear.currentYear = 2025;
    EXPECT_EQ(WTVacationRequestEditStateOf(threeDays(kUrlaub), nextYear, writer()).message, QString());
}

TEST(WTVacationRequestRules, ARequestWithoutBothDatesOrWithoutSupervisorCannotBeSaved)
{
    // 30 days left keep the shortage out of this test. The assertion below first proves that the
    // unchanged entry can be saved, so a refusal comes from the one change a case makes.
    const TWTVacationRequestEditFacts enough = [] {
        TWTVacationRequestEditFacts f = twoDaysLeft(true);
        f.vacationLeft = 30;
        return f;
    }();
    ASSERT_TRUE(WTVacationRequestEditStateOf(threeDays(kUrlaub), enough, writer()).okEnabled);
    const struct {
        const char *what;
        void (*change)(TWTVacationRequestEditEntry &);
    } cases[] = {
        {"no begin", [](TWTVacationRequestEditEntry &e) { e.date_begin = 0; }},
        {"no end", [](TWTVacationRequestEditEntry &e) { e.date_end = 0; }},
        {"end before begin", [](TWTVacationRequestEditEntry &e) { e.date_end = EncodeDate(2026, 3, 1); }},
        {"no supervisor", [](TWTVacationRequestEditEntry &e) { e.supervisor_nr.clear(); }},
        {"no type", [](TWTVacationRequestEditEntry &e) { e.absencetype_nr.clear(); }},
        {"no employee", [](TWTVacationRequestEditEntry &e) { e.user_nr.clear(); }},
        {"unchanged", [](TWTVacationRequestEditEntry &e) { e.changed = false; }},
    };
    for (const auto &c : cases) {
        TWTVacationRequestEditEntry e = threeDays(kUrlaub);
        c.change(e);
        EXPECT_FALSE(WTVacationRequestEditStateOf(e, enough, writer()).okEnabled) << c.what;
    }
    // The text is both the message and the block: a filled employmentText stops the save although
    // 30 days are left.
    TWTVacationRequestEditFacts noEmployment = enough;
    noEmployment.employmentText = QStringLiteral("Der Mitarbeiter hat keine gültige Beschäftigung für den 16.03.2026.");
    const TWTVacationRequestEditState s = WTVacationRequestEditStateOf(threeDays(kUrlaub), noEmployment, writer());
    EXPECT_EQ(s.message, noEmployment.employmentText);
    EXPECT_FALSE(s.okEnabled);
    // without the edit right only a request not stored yet, with the create right
    TWTVacationRequestEditRights creator;
    creator.create = true;
    EXPECT_TRUE(WTVacationRequestEditStateOf(threeDays(kUrlaub), enough, creator).okEnabled);
    TWTVacationRequestEditEntry stored = threeDays(kUrlaub);
    // isNew is still true in this copy; setting stored is what makes the create right
    // insufficient.
    stored.stored = true;
    EXPECT_FALSE(WTVacationRequestEditStateOf(stored, enough, creator).okEnabled);
}

TEST(WTVacationRequestRules, ADecidedRequestKeepsItsDetailsAndShowsWhoDecided)
{
    TWTVacationRequestEditEntry e = threeDays(kUrlaub);
    e.stored = true;
    // Of these five states just wtasRequested leaves details and supervisors open to change, even
    // with the edit right. The approver is shown for requested, approved and feedback, the
    // rejecter for rejected, and neither for checked.
    const struct {
        int state;
        bool approvedBy, rejectedBy;
    } cases[] = {{wtasRequested, true, false}, {wtasApproved, true, false}, {wtasRejected, false, true},
                 {wtasFeedbackRequired, true, false}, {wtasChecked, false, false}};
    for (const auto &c : cases) {
        e.state = c.state;
        const TWTVacationRequestEditState s = WTVacationRequestEditStateOf(e, twoDaysLeft(false), writer());
        EXPECT_EQ(s.detailEnabled, c.state == wtasRequested) << c.state;
        EXPECT_EQ(s.supervisorsEnabled, c.state == wtasRequested) << c.state;
        EXPECT_EQ(s.approvedByVisible, c.approvedBy) << c.state;
        EXPECT_EQ(s.rejectedByVisible, c.rejectedBy) << c.state;
    }
}

TEST(WTVacationRequestRules, TheButtonsSetTheRecordAndNothingBeforeTheFirstSave)
{
    const TDateTime today = EncodeDate(2026, 3, 10) + 0.4;
    TWTVacationRequestData r;
    // A default record has no lastchange and so counts as not saved. Each of the five buttons must
    // return false and leave the state alone, even with a user and a date passed.
    for (C button : {C::Approve, C::Check, C::Reject, C::Feedback, C::Retract}) {
        TWTVacationRequestData fresh;
        EXPECT_FALSE(WTVacationRequestApplyButton(fresh, button, kSupervisor, today));
        EXPECT_EQ(fresh.approvementstate, wtasRequested);
    }
    // lastchange makes r count as saved. The old rejection comment and date are leftovers that
    // Approve has to clear, or the request would look approved and rejected at once.
    r.lastchange = EncodeDate(2026, 3, 9);
    r.rejectedcomment = QStringLiteral("alt");
    r.date_rejected = EncodeDate(2026, 3, 1);
    ASSERT_TRUE(WTVacationRequestApplyButton(r, C::Approve, kSupervisor, today));
    EXPECT_EQ(r.approvementstate, wtasApproved);
    EXPECT_EQ(r.approvedby_nr, kSupervisor);
    EXPECT_EQ(DayNumberOf(r.date_approved), DayNumberOf(EncodeDate(2026, 3, 10)));
    // This compares the raw value and not just the day: today is 09:36 because of its 0.4, and the
    // two are equal only if that time was cut off.
    EXPECT_EQ(r.date_approved.days(), EncodeDate(2026, 3, 10).days());
    EXPECT_EQ(r.rejectedcomment, QString());
    EXPECT_EQ(r.date_rejected.days(), 0);
    // The same record runs on through the buttons, so their order matters: Retract needs the
    // approval set above to have something to clear.
    ASSERT_TRUE(WTVacationRequestApplyButton(r, C::Retract, kSupervisor, today));
    EXPECT_EQ(r.approvementstate, wtasRequested);
    EXPECT_EQ(r.approvedby_nr, QString());
    EXPECT_EQ(r.date_approved.days(), 0);
    ASSERT_TRUE(WTVacationRequestApplyButton(r, C::Reject, kSupervisor, today, QStringLiteral("Messe")));
    EXPECT_EQ(r.approvementstate, wtasRejected);
    EXPECT_EQ(r.rejectedby_nr, kSupervisor);
    EXPECT_EQ(r.rejectedcomment, QStringLiteral("Messe"));
    ASSERT_TRUE(WTVacationRequestApplyButton(r, C::Check, kSupervisor, today));
    EXPECT_EQ(r.approvementstate, wtasChecked);
    EXPECT_EQ(r.checkedby_nr, kSupervisor);
    // A feedback question is kept in rejectedcomment, the same field that holds the reason of a
    // rejection.
    ASSERT_TRUE(WTVacationRequestApplyButton(r, C::Feedback, kSupervisor, today, QStringLiteral("Wer vertritt?")));
    EXPECT_EQ(r.approvementstate, wtasFeedbackRequired);
    EXPECT_EQ(r.rejectedcomment, QStringLiteral("Wer vertritt?"));
}

TEST(WTVacationRequestRules, AChangedStateStandsForTheStepThatLeadsThere)
{
    // Approved back to requested is Retract, while rejected to approved is simply Approve. No
    // change at all and a change to wtasCanceled are no workflow step; in those rows the step
    // column is a filler that is not compared.
    const struct {
        int loaded, chosen;
        bool steps;
        C step;
    } cases[] = {
        {wtasRequested, wtasApproved, true, C::Approve},   {wtasRequested, wtasRejected, true, C::Reject},
        {wtasRequested, wtasFeedbackRequired, true, C::Feedback}, {wtasRequested, wtasChecked, true, C::Check},
        {wtasApproved, wtasRequested, true, C::Retract},   {wtasApproved, wtasRejected, true, C::Reject},
        {wtasRejected, wtasApproved, true, C::Approve},    {wtasApproved, wtasApproved, false, C::Delete},
        {wtasRequested, wtasCanceled, false, C::Delete},
    };
    for (const auto &c : cases) {
        // Delete is not the expected step in any row that does lead to one, so a step left
        // unassigned fails the comparison.
        C step = C::Delete;
        EXPECT_EQ(WTVacationRequestStepOf(c.loaded, c.chosen, step), c.steps) << c.loaded << "->" << c.chosen;
        if (c.steps) {
            EXPECT_EQ(step, c.step) << c.loaded << "->" << c.chosen;
        }
    }
}
