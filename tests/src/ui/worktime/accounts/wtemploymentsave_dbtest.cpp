// Saving an employment on each server: a new open one closes E's other open
// employments on yes and gets its accounts, a missing week model or calendar
// (or the right) writes nothing, a retroactive week-model change offers a
// copy that is written together with the closing, changes without
// retroactive effect ask nothing, and the stamp booking's list sees an end
// date at once; a copy that cannot close, is cancelled or fails halfway
// writes nothing.

#include "wtemployment_dbfixture.h"

#include "wtemploymentlistrules.h"

#include "kl_faultpoint.h"
#include "wtovertimeaccounts.h"
#include "wtvacationaccounts.h"

#include <gtest/gtest.h>

namespace kl::test {

using WTEmploymentSaveDb = WTEmploymentsDb;

namespace {

// Answers the copy's start with the day; counts the questions.
struct CopyStart {
    // A day of 0 plays the user who cancels the question for the start; any other day is handed
    // back as the chosen start.
    explicit CopyStart(TDateTime answer) : day(answer) {}
    TDateTime day;
    int asked = 0;
    TDateTime proposed;
    // The returned function keeps a pointer to this object, so the CopyStart must live at least as
    // long as the save input that holds the function. Its parameter works both ways: it brings the
    // proposed start in and takes the chosen one out.
    std::function<bool(TDateTime &)> fn()
    {
        return [this](TDateTime &start) {
            ++asked;
            // Recorded before the answer is given, because the assignment below overwrites the
            // proposal.
            proposed = start;
            if (DayNumberOf(day) == 0)
                return false;
            start = day;
            return true;
        };
    }
};

} // namespace

TEST_F(WTEmploymentSaveDb, ANewOpenEmploymentEndsTheTwoOpenOnesOnYesAndGetsItsAccounts)
{
    // Together with the open employment the fixture already provides, this makes the two that the
    // question has to count.
    const QString second = addOpenEmployment(day(2, 1));
    auto e = fresh(day(4, 1));
    TWTEmploymentSaveInput in;
    in.newMode = true;
    in.openingOvertimeHours = 4.5;
    in.vacationAccounttype = 1;
    notifier->answers = {mrYes};
    ASSERT_EQ(WTSaveEmployment(*e, in).result, TWTEmploymentSaveResult::Written);
    // An assertion that ends the test is needed here, since the following lines read the first
    // message and would go past the end of an empty list.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Es gibt noch 2 offene Beschäftigungen für diesen Mitarbeiter.\r\n\r\nWollen Sie diese "
                             "abschließen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zurückliegende Beschäftigungen abschließen"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, kWTEmploymentCloseOpenDontAskKey);
    // The new employment starts on 1 April, so the others end on 31 March: the periods neither
    // overlap nor leave a gap.
    for (const QString &key : {kEmploymentE, second})
        EXPECT_EQ(endOf(key), day(3, 31)) << key.toStdString();
    // An end of 0 means open. The closing must leave out the employment just saved, which is
    // itself open and belongs to the same user.
    EXPECT_EQ(endOf(e->fields.employment_nr), TDateTime(0));
    EXPECT_FLOAT_EQ(GetOvertimeAccountHours(kE), 4.5f);
    EXPECT_FALSE(GetVacationAccountNr(kE, day(4, 1)).isEmpty());
    EXPECT_FALSE(e->HasChanged());
    // the booking's list holds the new period already
    ASSERT_NE(gEmployments->FindEmploymentByUserNr(kE, day(4, 15)), nullptr);
    // The test does not reload the list itself, so the save has to refresh it. Keys are compared
    // in upper case because the letter case of a GUID carries no meaning.
    EXPECT_EQ(gEmployments->FindEmploymentByUserNr(kE, day(4, 15))->employment_nr.toUpper(),
              e->fields.employment_nr.toUpper());

    // no: the others stay open
    auto again = fresh(day(5, 1));
    notifier->messages.clear();
    notifier->answers = {mrNo};
    // By now only the employment from 1 April is open, so the question comes once more. Declining
    // it does not stop the save; it only skips the closing.
    ASSERT_EQ(WTSaveEmployment(*again, in).result, TWTEmploymentSaveResult::Written);
    EXPECT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(endOf(e->fields.employment_nr), TDateTime(0));
}

TEST_F(WTEmploymentSaveDb, AMissingWeekModelCalendarOrRightSaysWhyAndWritesNothing)
{
    // Each row leaves exactly one requirement unmet. The alternating row sets the even model but
    // not the odd one, so the single week model that is still filled in must not be accepted in
    // its place.
    const struct {
        const char *what;
        void (*change)(TWTEmploymentData &);
        TWTEmploymentSaveResult result;
        const char *message;
    } cases[] = {
        {"no week model", [](TWTEmploymentData &e) { e.workmodelweek_nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}"); },
         TWTEmploymentSaveResult::MissingWeekModel, "Bitte geben Sie ein Arbeitszeitmodell an."},
        {"alternating with one model", [](TWTEmploymentData &e) { e.shiftmode = 1; e.evenworkmodelweek_nr = kWeek40; },
         TWTEmploymentSaveResult::MissingWeekModel, "Bitte geben Sie ein Arbeitszeitmodell an."},
        {"no calendar", [](TWTEmploymentData &e) { e.holidaycalendar_nr.clear(); },
         TWTEmploymentSaveResult::MissingCalendar, "Bitte geben Sie einen Feiertagskalender an."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        notifier->messages.clear();
        auto e = fresh(day(4, 1));
        c.change(e->fields);
        TWTEmploymentSaveInput in;
        in.newMode = true;
        EXPECT_EQ(WTSaveEmployment(*e, in).result, c.result);
        // Exactly one message also shows the order of the steps: the fixture's open employment
        // would lead to the question about closing, but the input check ends the save before that.
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Eingabeprüfung"));
        EXPECT_EQ(employmentsOfE(), QStringList{kEmploymentE});
    }
    // a user without the edit right changes nothing
    signIn(kApprover, false);
    // Only the create right is granted. The default save input means an existing employment, for
    // which this right is not enough.
    KLLoadUserRights({{QString::fromUtf16(kWTRightCreateEmployment), 1}});
    auto stored = load(kEmploymentE);
    stored->fields.positionname = QStringLiteral("Leiterin");
    EXPECT_EQ(WTSaveEmployment(*stored, {}).result, TWTEmploymentSaveResult::NoRight);
    // Read from the database and not from the object, which still holds the new position.
    EXPECT_EQ(column(kEmploymentE, QStringLiteral("positionname")), QString());
}

TEST_F(WTEmploymentSaveDb, ARetroactiveWeekModelChangeCopiesAndClosesTogetherOnYes)
{
    // These three days with recorded times become the 3 in the question; without them there would
    // be nothing for the change to affect.
    for (int d : {5, 6, 7})
        addDayTotal(day(1, d));
    auto e = load(kEmploymentE);
    e->fields.workmodelweek_nr = kWeek30;
    // The position has no retroactive effect by itself, but it has to travel with the week model
    // into the copy and must not be written to the old employment.
    e->fields.positionname = QStringLiteral("Teamleiterin");
    CopyStart start(day(4, 1));
    TWTEmploymentSaveInput in;
    in.askCopyStart = start.fn();
    notifier->answers = {mrYes};
    const TWTEmploymentSaveOutcome out = WTSaveEmployment(*e, in);
    ASSERT_EQ(out.result, TWTEmploymentSaveResult::Copied);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, WTEmploymentCopyRetroQuestion(QStringLiteral("das Arbeitszeitmodell"), 3));
    EXPECT_TRUE(notifier->messages[0].text.startsWith(
        QStringLiteral("Sie haben das Arbeitszeitmodell der Beschäftigung geändert aber an bereits 3 Tagen Zeiten")));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Beschäftigung kopieren"));
    EXPECT_EQ(start.asked, 1);
    // The save proposes 11 March, yet the user's 1 April decides: the old employment ends on 31
    // March and the copy begins the day after.
    EXPECT_EQ(DateOf(start.proposed), day(3, 11));
    // the old one ends the day before, unchanged; the copy starts open-ended with the stored values
    EXPECT_EQ(endOf(kEmploymentE), day(3, 31));
    // Neither row in the database has the new model at this point. The old one must keep it out so
    // that its recorded times stay valid, and the copy is first written with the stored values.
    EXPECT_EQ(column(kEmploymentE, QStringLiteral("workmodelweek_nr")).toUpper(), kWeek40);
    EXPECT_EQ(employmentsOfE().size(), 2);
    EXPECT_EQ(column(out.copy_nr, QStringLiteral("workmodelweek_nr")).toUpper(), kWeek40);
    EXPECT_EQ(endOf(out.copy_nr), TDateTime(0));
    // the object holds the copy with the changes, still to be saved
    EXPECT_EQ(e->fields.employment_nr.toUpper(), out.copy_nr.toUpper());
    EXPECT_EQ(DateOf(e->fields.date_start), day(4, 1));
    EXPECT_EQ(e->fields.workmodelweek_nr, kWeek30);
    // The caller goes on with the same object, which now stands for the copy. It has to report
    // changes, because the new model and position would be lost if the dialog closed without a
    // second save.
    EXPECT_TRUE(e->HasChanged());

    // the next save of the copy asks nothing and writes the changes
    notifier->messages.clear();
    // The pending week-model change would otherwise look like a fresh one on a stored employment;
    // this flag stops the save from offering a copy of the copy.
    in.justCopied = true;
    ASSERT_EQ(WTSaveEmployment(*e, in).result, TWTEmploymentSaveResult::Written);
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(column(out.copy_nr, QStringLiteral("workmodelweek_nr")).toUpper(), kWeek30);
    EXPECT_EQ(column(out.copy_nr, QStringLiteral("positionname")), QStringLiteral("Teamleiterin"));
    ASSERT_NE(gEmployments->FindEmploymentByUserNr(kE, day(4, 2)), nullptr);
    EXPECT_EQ(gEmployments->FindEmploymentByUserNr(kE, day(4, 2))->workmodelweek_nr.toUpper(), kWeek30);

    // no: saved as is on the stored employment
    auto other = load(out.copy_nr);
    other->fields.holidaycalendar_nr = QStringLiteral("{0F9B8A7C-1D2E-4F30-8A4B-5C6D7E8F9012}");
    // One day inside the copy's period. The three January days lie before its start on 1 April, so
    // the question must count 1 and not 4.
    addDayTotal(day(4, 2));
    notifier->messages.clear();
    notifier->answers = {mrNo};
    // No function for the start is supplied: after a no it is not needed, and the number of
    // employments stays at two.
    ASSERT_EQ(WTSaveEmployment(*other, TWTEmploymentSaveInput{}).result, TWTEmploymentSaveResult::Written);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.startsWith(QStringLiteral("Sie haben den Feiertagskalender der "
                                                                     "Beschäftigung geändert aber an bereits 1 Tagen")));
    EXPECT_EQ(employmentsOfE().size(), 2);
}

TEST_F(WTEmploymentSaveDb, ChangesWithoutRetroactiveEffectAskNothingAndTheBookingSeesTheEnd)
{
    // Days with recorded times are present on purpose, so the silence of the save comes from the
    // kind of change and not from a lack of affected days.
    for (int d : {5, 6, 7})
        addDayTotal(day(1, d));
    ASSERT_NE(gEmployments->FindEmploymentByUserNr(kE, day(7, 15)), nullptr);
    const struct {
        const char *what;
        void (*change)(TWTEmploymentData &);
    } cases[] = {
        {"only the position", [](TWTEmploymentData &e) { e.positionname = QStringLiteral("Leiterin"); }},
        {"the end", [](TWTEmploymentData &e) { e.date_end = EncodeDate(2026, 6, 30); }},
    };
    // The rows build on each other: the second loads what the first has saved, and both changes
    // are checked after the loop. The messages are not cleared in between, so a question from
    // either row would be noticed.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto e = load(kEmploymentE);
        c.change(e->fields);
        ASSERT_EQ(WTSaveEmployment(*e, {}).result, TWTEmploymentSaveResult::Written);
        EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(column(kEmploymentE, QStringLiteral("positionname")), QStringLiteral("Leiterin"));
    EXPECT_EQ(endOf(kEmploymentE), day(6, 30));
    EXPECT_EQ(gEmployments->FindEmploymentByUserNr(kE, day(7, 15)), nullptr);
    // The end date is the last day that belongs to the employment: 30 June is still found, while
    // 15 July, found before the save, is not.
    EXPECT_NE(gEmployments->FindEmploymentByUserNr(kE, day(6, 30)), nullptr);
    EXPECT_EQ(employmentsOfE(), QStringList{kEmploymentE});
}

TEST_F(WTEmploymentSaveDb, ACopyThatCannotCloseIsCancelledOrFailsHalfwayWritesNothing)
{
    for (int d : {5, 6, 7})
        addDayTotal(day(1, d));
    exec(QStringLiteral("update employments set date_end = ? where employment_nr = ?"),
         {wtLocal(2026, 12, 31), kEmploymentE});
    // The end was written by a direct statement that bypasses the list in memory, so the list has
    // to be loaded again before the save relies on it.
    ASSERT_TRUE(ReloadEmployments(main));
    // ruling: an employment with an end cannot be closed, so no copy is made
    CopyStart start(day(4, 1));
    TWTEmploymentSaveInput in;
    in.askCopyStart = start.fn();
    auto e = load(kEmploymentE);
    e->fields.workmodelweek_nr = kWeek30;
    notifier->answers = {mrYes};
    EXPECT_EQ(WTSaveEmployment(*e, in).result, TWTEmploymentSaveResult::CopyRefused);
    // The question comes first and the refusal follows the yes. The start is never asked for, so
    // the user is not made to pick a date for a copy that cannot be made.
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].text, WTEmploymentCopyRefusedText(day(12, 31)));
    EXPECT_EQ(start.asked, 0);
    EXPECT_EQ(employmentsOfE(), QStringList{kEmploymentE});
    EXPECT_EQ(column(kEmploymentE, QStringLiteral("workmodelweek_nr")).toUpper(), kWeek40);

    // an open one whose copy start is not given
    exec(QStringLiteral("update employments set date_end = null where employment_nr = ?"), {kEmploymentE});
    // Loaded again because the object used above still holds the end of 31 December.
    e = load(kEmploymentE);
    e->fields.workmodelweek_nr = kWeek30;
    // A day of 0 makes the callback return false, which the save must report as Cancelled and not
    // as a failure; the yes given before is not enough to write anything.
    CopyStart none(TDateTime(0));
    in.askCopyStart = none.fn();
    notifier->answers = {mrYes};
    EXPECT_EQ(WTSaveEmployment(*e, in).result, TWTEmploymentSaveResult::Cancelled);
    EXPECT_EQ(employmentsOfE(), QStringList{kEmploymentE});

    // a failure between the copy and the closing takes the copy back
    const TKLFaultHandler previous = KLSetFaultHandler([](const char *point) {
        // The comparison goes through string_view because comparing two char pointers would
        // compare addresses and not the text. Other fault points pass through untouched.
        if (std::string_view(point) == "employment-copy-written")
            throw std::runtime_error("crash");
    });
    in.askCopyStart = start.fn();
    notifier->answers = {mrYes};
    // The object still carries the week-model change after the cancelled attempt, so the same
    // question leads here again. The exception must come back as a result and not escape to the
    // caller.
    EXPECT_EQ(WTSaveEmployment(*e, in).result, TWTEmploymentSaveResult::WriteFailed);
    // The handler is global, so it is put back before the checks; otherwise later tests in the
    // same run would fail at this point too.
    KLSetFaultHandler(previous);
    EXPECT_EQ(employmentsOfE(), QStringList{kEmploymentE});
    // The old employment is still open and no copy is left, so both writes stand or fall together.
    EXPECT_EQ(endOf(kEmploymentE), TDateTime(0));
}

} // namespace kl::test
