// The month-end closing of an employee on each server: the overtime booked
// with the monthly compensation and cap, the request accounted and the days
// closed, the undo through the booking's cancellation, the rollback of a
// closing that fails half way, the confirm-approve-close workflow, the rights
// of each step and the refusals of bad input.

#include "wtmonth_fixture.h"

#include "wtdaytotals.h"
#include "wtmanualentry.h"
#include "wtmonthrequests.h"
#include "wtovertimeaccounts.h"
#include "wtworkflowrights.h"
#include "wtworktimetotals.h"

#include "kl_notifier.h"

using namespace kl;
using namespace kl::test;

namespace {

// The rights are converted once to QString, the form in which signIn takes its list.
const QString kClose = QString::fromUtf16(kWTRightMonthCloseTimes);
const QString kApprove = QString::fromUtf16(kWTRightMonthApproveTimes);
const QString kConfirm = QString::fromUtf16(kWTRightMonthConfirmOwnTimes);
const QString kReopen = QString::fromUtf16(kWTRightMonthReopen);
// The cap comment for the three February days: 18 hours of overtime less the 3 compensated hours
// are 15, and the cap at 12 cuts off another 3.
const QString kCapComment = QStringLiteral("Die tatsächlichen Überstunden von 15,00 wurden bei 12,00 um 3,00 gekappt.");

class WTMonthClosingDb : public WTMonthDb {
protected:
    void SetUp() override
    {
        // The base SetUp can fail or skip without leaving this function, so its outcome is asked
        // for before rows are written.
        WTMonthDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Compensates 3 hours a month and caps at 12. With the 18 hours of the February days the
        // closing books min(18 - 3, 12) = 12 hours, so both parts of the rule take effect.
        setStandardRule(3, 12, 1);
        days = addFebruaryDays();
    }

    // The checks of a closed February: one booking of 12 hours over the month
    // with the cap comment, the accounted request naming it, the days linked
    // and closed, the balance 12. A request the closing made holds the 12
    // hours; one made by a confirmation keeps the 18 hours of the days.
    void expectFebruaryClosed(double requestOvertime = 12.0)
    {
        // Bookings are counted first: exactly one must exist, which also shows that a closing was
        // not booked twice. A failed assertion ends this helper, not the test that called it.
        const QList<WTBookingRow> booked = bookings();
        ASSERT_EQ(booked.size(), 1);
        EXPECT_DOUBLE_EQ(booked[0].hours, 12.0);
        EXPECT_EQ(booked[0].begin, EncodeDate(2026, 2, 1));
        EXPECT_EQ(booked[0].end, EncodeDate(2026, 2, 28));
        EXPECT_EQ(booked[0].comment, kCapComment);
        const WTRequestRow r = request(kWTEmployeeE, 2026, 2);
        ASSERT_TRUE(r.found);
        EXPECT_EQ(r.state, int(wtwtasAccounted));
        EXPECT_TRUE(r.accounted);
        // The booking holds 12 hours in either case; the request differs by its origin. That is
        // why the caller passes 18 after a confirmation.
        EXPECT_DOUBLE_EQ(r.overtimehours, requestOvertime);
        EXPECT_DOUBLE_EQ(r.targethours, 24.0);
        // Request and booking have to name each other's closing: the undo can start from the
        // booking's key as well as from the request's.
        EXPECT_EQ(r.overtime_nr, booked[0].key);
        EXPECT_EQ(linksOf(days), QStringList(3, r.key));
        // Asks through the code under test, while the links above are read straight from the
        // table.
        for (int d : {2, 3, 4})
            EXPECT_TRUE(IsWorktimetotalDayClosed(kWTEmployeeE, EncodeDate(2026, 2, d))) << d;
        EXPECT_FLOAT_EQ(GetOvertimeAccountHours(kWTEmployeeE, wtotOvertime), 12.0f);
    }

    // Nothing of a closing is stored: no live booking or request, the days free, the balance 0.
    void expectFebruaryOpen()
    {
        // Cancelled rows may remain after an undo; these readers see live ones. A test that
        // expects no row whatever has to count the tables itself.
        EXPECT_TRUE(bookings().isEmpty());
        EXPECT_FALSE(request(kWTEmployeeE, 2026, 2).found);
        EXPECT_EQ(linksOf(days), QStringList(3, kWTEmptyGuid));
        EXPECT_FALSE(IsWorktimetotalDayClosed(kWTEmployeeE, EncodeDate(2026, 2, 3)));
        EXPECT_FLOAT_EQ(GetOvertimeAccountHours(kWTEmployeeE, wtotOvertime), 0.0f);
    }

    // Keys of the totals of 2, 3 and 4 February, in this order. Totals that a test adds later are
    // not in the list and so are not checked by the helpers above.
    QStringList days;
};

// Runs the cycle of close, refuse, undo and close again. The last closing must give the same
// result as the first, so the undo may leave nothing behind that blocks or changes it.
TEST_F(WTMonthClosingDb, ClosingBooksTheCappedOvertimeAndCancellingTheBookingReopensTheMonth)
{
    // Answers are queued ahead for the questions to come; here the closing asks one.
    notifier->answers = {mrYes};
    ASSERT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &question = notifier->messages[0];
    EXPECT_EQ(question.caption, QStringLiteral("Monatsabschluss durchführen - Februar 2026"));
    EXPECT_TRUE(question.text.startsWith(QStringLiteral("Monatsabschluss für \"Erika Muster\" für Februar 2026 berechnen?\r\n\r\n")))
        << question.text.toStdString();
    // The sums of the three days: 8 + 8 + 8 = 24 target, 14 + 15.5 + 12.5 = 42 actual, 18 over.
    // The question shows the overtime before compensation and cap, so it names 18 hours although
    // 12 are booked.
    EXPECT_TRUE(question.text.contains(
        QStringLiteral("Soll: 24:00 Stunden\r\nIst: 42:00 Stunden\r\n+/-: 18:00 Stunden\r\n\r\n")));
    EXPECT_TRUE(question.text.endsWith(QStringLiteral(
        "Wollen Sie die 3 Tage jetzt abschließen und die 18:00 Stunden dem Überstundenkonto gutschreiben?")));
    expectFebruaryClosed();

    // Again: nothing is left to close.
    notifier->messages.clear();
    // With all three days linked no open total is found, so the refusal speaks of missing times.
    // The next test adds an open total to the closed month and gets a different message.
    EXPECT_FALSE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Es konnten keine noch nicht abgeschlossenen Zeiten für den Monat Februar 2026 gefunden werden."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Zeiten vorhanden"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{B807AAB1-9BA5-42B8-9540-13B8424A4822}"));
    EXPECT_EQ(bookings().size(), 1);

    // Cancelling the booking undoes the closing.
    const WTRequestRow closed = request(kWTEmployeeE, 2026, 2);
    // The request is read before this call because afterwards it is no longer live and can be
    // found by its key alone.
    ASSERT_TRUE(CancelOvertime(bookings()[0].key));
    EXPECT_TRUE(requestByKey(closed.key).cancelled);
    expectFebruaryOpen();
    // A booking cancelled once is not cancelled again.
    EXPECT_FALSE(CancelOvertime(closed.overtime_nr));

    // The month can be closed again.
    notifier->answers = {mrYes};
    EXPECT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    expectFebruaryClosed();
}

// A closed month is closed as a whole, not just on the days that had a total. The test tries to
// add a period, to close again and to run the other workflow steps, and expects the stored closing
// to stay as it was.
TEST_F(WTMonthClosingDb, AClosedMonthTakesNoNewDayAndIsClosedOnlyOnce)
{
    notifier->answers = {mrYes};
    ASSERT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    const WTRequestRow closed = request(kWTEmployeeE, 2026, 2);

    // Thursday 5 February had no day total when the month was closed: it is closed all the same.
    notifier->messages.clear();
    // 5 February has no total and hence no link of its own; the answer can come only from the
    // month's request.
    EXPECT_TRUE(IsWorktimetotalDayClosed(kWTEmployeeE, EncodeDate(2026, 2, 5)));
    EXPECT_FALSE(InsertWorktimePeriod(kWTEmployeeE, QString(), wtsmWorktime, EncodeDate(2026, 2, 5),
                                      EncodeTime(8, 0, 0), EncodeTime(16, 15, 0), 0, 0, wtsdPC, QString()));
    const TKLBoundValues e{{QStringLiteral("k"), kWTEmployeeE}};
    // Neither a stamp nor a total may be left behind by the refused entry: no stamps at all, and
    // still the three totals of SetUp.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where user_nr = :k"), e), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimetotals where user_nr = :k"), e), 3);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Der Tag \"05.02.2026\" wurde für Mitarbeiter \"Erika Muster\" bereits abgeschlossen."));

    // A day total in the closed month that names no request (as the closing
    // let one in before) is not credited by a second closing, which says so.
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 2, 6), 8, 8.25, 0.25);
    notifier->messages.clear();
    notifier->answers = {mrYes};
    // The single message is the refusal, so the queued "yes" is not asked for: the check comes
    // before the question.
    EXPECT_FALSE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Der Monat Februar 2026 wurde für Mitarbeiter \"Erika Muster\" bereits abgeschlossen."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Monat bereits abgeschlossen"));
    expectFebruaryClosed();
    EXPECT_EQ(request(kWTEmployeeE, 2026, 2).overtime_nr, closed.overtime_nr);
    // Starts as true so that the false expected below must have been written by the call. An
    // already closed month fails the call without counting as aborted.
    bool aborted = true;
    EXPECT_FALSE(gWorktimeTotals->MonthtotalRequestAccountTimes(nullptr, kWTEmployeeE, 2026, 2, aborted, false));
    EXPECT_FALSE(aborted);
    EXPECT_EQ(bookings().size(), 1);

    // No other step of the workflow changes the closed month's request either.
    const struct {
        const char *name;
        std::function<bool()> step;
    } steps[] = {
        {"confirm", [] { return gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2,
                                                                                    false); }},
        {"approve", [] { return gWorktimeTotals->MonthtotalRequestApproveTimesBySupervisor(nullptr, kWTEmployeeE,
                                                                                          2026, 2, false); }},
        {"reject", [] { return gWorktimeTotals->MonthtotalRequestReject(kWTEmployeeE, 2026, 2, QStringLiteral("x")); }},
    };
    // Each step has to end with one message and leave state and rejection columns alone. The
    // comment "x" given to the rejection would show up if the refusal came after the write.
    for (const auto &c : steps) {
        SCOPED_TRACE(c.name);
        notifier->messages.clear();
        EXPECT_FALSE(c.step());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Monat bereits abgeschlossen"));
        const WTRequestRow r = request(kWTEmployeeE, 2026, 2);
        EXPECT_EQ(r.state, int(wtwtasAccounted));
        EXPECT_FALSE(r.rejected);
        EXPECT_TRUE(r.rejectioncomment.isEmpty());
    }

    // Cancelling the closing's booking reopens the month.
    ASSERT_TRUE(CancelOvertime(closed.overtime_nr));
    EXPECT_TRUE(requestByKey(closed.key).cancelled);
    EXPECT_FALSE(request(kWTEmployeeE, 2026, 2).found);
    EXPECT_FALSE(IsWorktimetotalDayClosed(kWTEmployeeE, EncodeDate(2026, 2, 5)));
    EXPECT_TRUE(bookings().isEmpty());
    EXPECT_FLOAT_EQ(GetOvertimeAccountHours(kWTEmployeeE, wtotOvertime), 0.0f);
}

// Closing writes a booking, a request and the links, and these have to stand or fall together. The
// trigger makes the linking fail after the earlier writes.
TEST_F(WTMonthClosingDb, AClosingThatFailsHalfWayIsRolledBackWhole)
{
    // The last step of the closing, linking the days, is refused by the server.
    refuseDayLinks(true);
    // No answer is queued, as in the successful closing at the end of this test, so the false here
    // is due to the trigger.
    EXPECT_FALSE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    expectFebruaryOpen();
    // These counts include cancelled rows. A closing that merely cancelled its booking and request
    // after the failure would pass expectFebruaryOpen and fail here; the rows must never have been
    // committed.
    EXPECT_EQ(count(QStringLiteral("select count(*) from overtimes")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from monthtotalrequests where user_nr = :k"),
                    {{QStringLiteral("k"), kWTEmployeeE}}),
              0);

    // Without the refusal the month is closed once.
    refuseDayLinks(false);
    EXPECT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    expectFebruaryClosed();
}

// Confirming also links the days, so the same trigger stops it. The new request has to vanish with
// the failed links; otherwise the month would look confirmed with no day belonging to it.
TEST_F(WTMonthClosingDb, AConfirmationThatFailsHalfWayLeavesNoRequest)
{
    refuseDayLinks(true);
    EXPECT_FALSE(gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, false));
    EXPECT_FALSE(request(kWTEmployeeE, 2026, 2).found);
    // The administrator of SetUp may confirm too, so approving the unconfirmed month has to create
    // the request and link the days, and fails at the same point.
    EXPECT_FALSE(gWorktimeTotals->MonthtotalRequestApproveTimesBySupervisor(nullptr, kWTEmployeeE, 2026, 2, false));
    EXPECT_FALSE(request(kWTEmployeeE, 2026, 2).found);
    refuseDayLinks(false);
}

// Undoing sets the links back to the empty key, which the trigger refuses as well. Booking,
// request and links must all survive, or the balance and the closed days would no longer agree.
TEST_F(WTMonthClosingDb, UndoingAClosingThatFailsHalfWayKeepsTheMonthClosed)
{
    ASSERT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    refuseDayLinks(true);
    // value(0) gives a row with an empty key when there is no booking, where an index would run
    // past the end of the list.
    EXPECT_FALSE(CancelOvertime(bookings().value(0).key));
    refuseDayLinks(false);
    expectFebruaryClosed();
}

// Walks one request through confirmed, approved and accounted with separate people for the steps,
// under a configuration that demands both earlier steps.
TEST_F(WTMonthClosingDb, ConfirmApproveAndCloseUnderTheWorkflow)
{
    TSysConfiguration *sys = KLSysConfiguration();
    sys->WTUseApprovementWorkflow = true;
    sys->WTUserHasToConfirmTimes = true;
    sys->WTSupervisorHasToApproveTimes = true;
    sys->WTMonthEndClosingMode = wtmecmManual;

    // The supervisor cannot close a month nobody confirmed and approved.
    signIn(kWTSupervisor, false, {kApprove, kClose});
    EXPECT_FALSE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    EXPECT_TRUE(bookings().isEmpty());
    EXPECT_FALSE(request(kWTEmployeeE, 2026, 2).found);

    // E confirms.
    signIn(kWTEmployeeE, false, {kConfirm});
    notifier->messages.clear();
    notifier->answers = {mrYes};
    // The last argument asks for the question; the calls with false in this class go without it.
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeiten bestätigen - Februar 2026"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Hiermit bestätigen Sie die Gültigkeit und Vollständigkeit der von Ihnen erfassten "
                             "Zeiten.\r\nBestätigte Zeiten können nicht mehr geändert werden.\r\n\r\n"
                             "Soll: 24:00 Stunden\r\nIst: 42:00 Stunden\r\n+/-: 18:00 Stunden\r\n\r\n"
                             "Wollen Sie die 3 Tage für \"Erika Muster\" bestätigen?"));
    WTRequestRow r = request(kWTEmployeeE, 2026, 2);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.state, int(wtwtasConfirmed));
    EXPECT_TRUE(r.confirmed);
    // The days are linked at the confirmation already, before any booking exists.
    EXPECT_EQ(linksOf(days), QStringList(3, r.key));

    // The supervisor approves and closes.
    signIn(kWTSupervisor, false, {kApprove, kClose});
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestApproveTimesBySupervisor(nullptr, kWTEmployeeE, 2026, 2, false));
    r = request(kWTEmployeeE, 2026, 2);
    EXPECT_EQ(r.state, int(wtwtasApproved));
    EXPECT_TRUE(r.approved);
    // The closing has its own question, apart from those of the confirmation and the approval.
    notifier->answers = {mrYes};
    ASSERT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    // The request was made by the confirmation and keeps the 18 hours of the days, while the
    // booking holds the 12 hours left by compensation and cap.
    expectFebruaryClosed(18.0);
    // One request runs through the whole workflow. A second one made by the closing would leave
    // the confirmation on a row of its own.
    EXPECT_EQ(request(kWTEmployeeE, 2026, 2).key, r.key);
}

// Approval needs a confirmation first. Whether the approver may supply it himself depends on the
// confirm right, so the same call is made with and without it.
TEST_F(WTMonthClosingDb, ApprovingAMonthNobodyConfirmedConfirmsItForAUserWhoMay)
{
    // Without the confirm right: the information, nothing written.
    signIn(kWTSupervisor, false, {kApprove});
    EXPECT_FALSE(gWorktimeTotals->MonthtotalRequestApproveTimesBySupervisor(nullptr, kWTEmployeeE, 2026, 2, false));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeiten noch nicht bestätigt"));
    EXPECT_FALSE(request(kWTEmployeeE, 2026, 2).found);

    // With it: confirmed and approved in one go.
    signIn(kWTSupervisor, false, {kApprove, kConfirm});
    // The earlier attempt wrote no request, so this one starts from nothing and must also link the
    // days, as a confirmation does.
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestApproveTimesBySupervisor(nullptr, kWTEmployeeE, 2026, 2, false));
    const WTRequestRow r = request(kWTEmployeeE, 2026, 2);
    EXPECT_EQ(r.state, int(wtwtasApproved));
    EXPECT_TRUE(r.confirmed);
    EXPECT_TRUE(r.approved);
    EXPECT_EQ(linksOf(days), QStringList(3, r.key));
}

// A table of refusals, each with rights close to the needed ones, so that a step that checks the
// wrong right would let the call through.
TEST_F(WTMonthClosingDb, EachStepChecksItsRightAndNobodyApprovesHisOwnMonth)
{
    struct Case {
        const char *name;
        QString user;
        bool admin;
        QStringList rights;
        std::function<bool()> step;
        QString refusal;   // empty: allowed
    };
    const QString missing = QStringLiteral("Ihnen fehlt das Recht \"%1\".");
    const auto close = [] { return CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2); };
    const auto confirm = [] {
        return gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, false);
    };
    const auto approve = [] {
        return gWorktimeTotals->MonthtotalRequestApproveTimesBySupervisor(nullptr, kWTEmployeeE, 2026, 2, false);
    };
    // Rejecting is covered by the approval right, so both steps name the same missing right below.
    const auto reject = [] { return gWorktimeTotals->MonthtotalRequestReject(kWTEmployeeE, 2026, 2, QString()); };
    const Case cases[] = {
        {"close without the right", kWTSupervisor, false, {kApprove, kConfirm, kReopen}, close,
         missing.arg(QStringLiteral("Monatsabschluss: Arbeitszeiten abschließen"))},
        {"confirm without the right", kWTEmployeeE, false, {kApprove, kClose}, confirm,
         missing.arg(QStringLiteral("Monatsabschluss: Eigene Arbeitszeiten bestätigen"))},
        {"approve without the right", kWTSupervisor, false, {kConfirm, kClose}, approve,
         missing.arg(QStringLiteral("Monatsabschluss: Arbeitszeiten genehmigen"))},
        {"reject without the right", kWTSupervisor, false, {kConfirm, kClose}, reject,
         missing.arg(QStringLiteral("Monatsabschluss: Arbeitszeiten genehmigen"))},
        {"approve the own month", kWTEmployeeE, false, {kApprove, kConfirm, kClose}, approve,
         QStringLiteral("Sie können Ihre eigenen Arbeitszeiten nicht selbst genehmigen.")},
        {"nobody signed in", QString(), false, {}, close,
         missing.arg(QStringLiteral("Monatsabschluss: Arbeitszeiten abschließen"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Signing in happens outside the counted call; its statements would otherwise be added to
        // the zero expected below.
        signIn(c.user, c.admin, c.rights);
        notifier->messages.clear();
        // The checks must work from the rights in memory. A count above 0 would mean that data was
        // read or written before the refusal.
        const int sent = statementsOf([&] { EXPECT_FALSE(c.step()); });
        EXPECT_EQ(sent, 0) << "refused before any statement";
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, c.refusal);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Fehlende Berechtigung"));
    }
    // Looked at once after the loop: a request or booking left by any of the cases would still be
    // there.
    EXPECT_FALSE(request(kWTEmployeeE, 2026, 2).found);
    EXPECT_TRUE(bookings().isEmpty());

    // An administrator approves even his own month.
    signIn(kWTEmployeeE, true);
    EXPECT_TRUE(approve());
    EXPECT_EQ(request(kWTEmployeeE, 2026, 2).state, int(wtwtasApproved));
}

// An accounted month is undone only by undoing its closing, which cancels its
// booking: no revoke, confirmation, approval or rejection reopens it, whoever
// asks, and the confirm right does not reach another employee's month.
TEST_F(WTMonthClosingDb, OnlyUndoingTheClosingReopensAnAccountedMonth)
{
    // Closed by the administrator of SetUp without a confirmation, so the request holds 12 hours
    // and the default of expectFebruaryClosed fits below.
    ASSERT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    const QString key = request(kWTEmployeeE, 2026, 2).key;
    const QString accounted =
        QStringLiteral("Der Monat Februar 2026 wurde für Mitarbeiter \"Erika Muster\" bereits abgeschlossen.");
    const QString closed = QStringLiteral("Monat bereits abgeschlossen");
    // The two revokes take the request's key, while the other steps take user and month; both ways
    // have to notice the closed month.
    const auto revokeConfirmation = [&] { return gWorktimeTotals->MonthtotalRequestRevokeConfirmation(key); };
    const auto revokeApproval = [&] { return gWorktimeTotals->MonthtotalRequestRevokeApproval(key); };
    const auto confirm = [] {
        return gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, false);
    };
    const auto approve = [] {
        return gWorktimeTotals->MonthtotalRequestApproveTimesBySupervisor(nullptr, kWTEmployeeE, 2026, 2, false);
    };
    const auto reject = [] { return gWorktimeTotals->MonthtotalRequestReject(kWTEmployeeE, 2026, 2, QString()); };
    const QString admin = QStringLiteral("{7A000000-0000-4000-8000-0000000000A1}");
    const struct {
        const char *name;
        QString user;
        bool admin;
        QStringList rights;
        std::function<bool()> step;
        QString refusal;
        QString caption;
    } cases[] = {
        {"another employee's confirmation by the confirm right", kWTSupervisor, false, {kConfirm}, revokeConfirmation,
         QStringLiteral("Sie können nur die Bestätigung Ihrer eigenen Arbeitszeiten zurückziehen."),
         QStringLiteral("Fehlende Berechtigung")},
        {"her own confirmation", kWTEmployeeE, false, {kConfirm}, revokeConfirmation, accounted, closed},
        {"the approval by the approval right", kWTSupervisor, false, {kApprove}, revokeApproval, accounted, closed},
        {"the confirmation by an administrator", admin, true, {}, revokeConfirmation, accounted, closed},
        {"the approval by an administrator", admin, true, {}, revokeApproval, accounted, closed},
        {"confirming again", admin, true, {}, confirm, accounted, closed},
        {"approving again", admin, true, {}, approve, accounted, closed},
        {"rejecting", admin, true, {}, reject, accounted, closed},
    };
    // The first row shows the order of the checks: a foreign confirmation is refused for its owner
    // before the closed month is mentioned. In the other rows the user may do the step, so the
    // month's state is what stops it, for administrators too.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.user, c.admin, c.rights);
        notifier->messages.clear();
        EXPECT_FALSE(c.step());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, c.refusal);
        EXPECT_EQ(notifier->messages[0].caption, c.caption);
        // Still closed with its booking.
        expectFebruaryClosed();
    }

    // Undoing the closing reopens it and takes the booking back.
    signIn(kWTSupervisor, false, {kReopen});
    // The way back goes through the closing itself and needs the reopen right, which none of the
    // cases above was given.
    ASSERT_TRUE(gWorktimeTotals->MonthEndClosingDelete(key));
    expectFebruaryOpen();
}

// On a month that is not closed each step asks whose month it is: the
// confirm right is for one's own times, a decision on a month and taking it
// back are never one's own, and a confirmation is taken back only after the
// approval.
TEST_F(WTMonthClosingDb, EachStepOnARequestAsksWhoseMonthItIs)
{
    // Brings the month to "approved" with the proper person for each step. The cases below start
    // from this state, and since all are refused, it serves them all.
    signIn(kWTEmployeeE, false, {kConfirm});
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, false));
    signIn(kWTSupervisor, false, {kApprove});
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestApproveTimesBySupervisor(nullptr, kWTEmployeeE, 2026, 2, false));
    const QString key = request(kWTEmployeeE, 2026, 2).key;
    // There is no administrator column: the cases run as normal users, for whom ownership counts.
    const struct {
        const char *name;
        QString user;
        QStringList rights;
        std::function<bool()> step;
        QString refusal;
    } cases[] = {
        {"confirming another employee's times", kWTSupervisor, {kConfirm},
         [] { return gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, false); },
         QStringLiteral("Sie können nur Ihre eigenen Arbeitszeiten bestätigen.")},
        {"taking back another employee's confirmation", kWTSupervisor, {kConfirm, kApprove},
         [&] { return gWorktimeTotals->MonthtotalRequestRevokeConfirmation(key); },
         QStringLiteral("Sie können nur die Bestätigung Ihrer eigenen Arbeitszeiten zurückziehen.")},
        {"taking back the approval of her own times", kWTEmployeeE, {kConfirm, kApprove},
         [&] { return gWorktimeTotals->MonthtotalRequestRevokeApproval(key); },
         QStringLiteral("Sie können die Genehmigung Ihrer eigenen Arbeitszeiten nicht selbst zurückziehen.")},
        {"rejecting her own times", kWTEmployeeE, {kConfirm, kApprove},
         [] { return gWorktimeTotals->MonthtotalRequestReject(kWTEmployeeE, 2026, 2, QString()); },
         QStringLiteral("Sie können Ihre eigenen Arbeitszeiten nicht selbst ablehnen.")},
        {"taking back her confirmation of approved times", kWTEmployeeE, {kConfirm},
         [&] { return gWorktimeTotals->MonthtotalRequestRevokeConfirmation(key); },
         QStringLiteral("Die Zeiten für Mitarbeiter \"Erika Muster\" für Februar 2026 sind bereits genehmigt. "
                        "Ziehen Sie zuerst die Genehmigung zurück.")},
    };
    // Where ownership is the reason, the user holds the right for the step, so a missing right
    // cannot be the cause. In the last case right and owner both fit, and the order of the steps
    // decides: approval has to be taken back first.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.user, false, c.rights);
        notifier->messages.clear();
        EXPECT_FALSE(c.step());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, c.refusal);
        // State and dates are checked together, because a revoke that cleared a date and kept the
        // state would otherwise go unnoticed.
        const WTRequestRow r = request(kWTEmployeeE, 2026, 2);
        EXPECT_EQ(r.state, int(wtwtasApproved));
        EXPECT_TRUE(r.confirmed);
        EXPECT_TRUE(r.approved);
        EXPECT_FALSE(r.rejected);
    }
}

// Cancelling a closing's booking reopens the month, so deleting bookings must not become a way
// around the reopen right.
TEST_F(WTMonthClosingDb, ReopeningAClosedMonthNeedsItsRight)
{
    ASSERT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    const WTRequestRow closed = request(kWTEmployeeE, 2026, 2);
    // "Überstundeneintrag löschen" alone does not reopen a month.
    signIn(kWTSupervisor, false, {QStringLiteral("{FC9ADBDF-83D1-4D1F-AAD7-90EE8E464C34}"), kClose});
    notifier->messages.clear();
    // Both entry points are tried, by booking key and by request key, and each has to refuse with
    // a message of its own.
    EXPECT_FALSE(CancelOvertime(closed.overtime_nr));
    EXPECT_FALSE(DeleteMonthEndClosing(closed.key));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Ihnen fehlt das Recht \"Monatsabschluss: Monatsabschluss zurückziehen\"."));
    expectFebruaryClosed();

    // The reopen right suffices: the booking is cancelled along with the request although the
    // right to delete bookings is no longer held.
    signIn(kWTSupervisor, false, {kReopen});
    ASSERT_TRUE(DeleteMonthEndClosing(closed.key));
    EXPECT_TRUE(requestByKey(closed.key).cancelled);
    expectFebruaryOpen();
}

// A month can still gain hours until it ends, so neither confirmation nor closing may fix it
// earlier, even though its day totals exist.
TEST_F(WTMonthClosingDb, AMonthThatHasNotEndedIsNeitherConfirmedNorClosed)
{
    // Moves the clock from 2 March back into February. The schema and the three totals stay as
    // SetUp made them.
    clock->set(wtLocal(2026, 2, 20, 12));
    const int sent = statementsOf([] {
        EXPECT_FALSE(gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, true));
        // Starts as false so that the call has to set it. A month that has not ended aborts,
        // unlike a month already closed, which leaves the flag false.
        bool aborted = false;
        EXPECT_FALSE(gWorktimeTotals->MonthtotalRequestAccountTimes(nullptr, kWTEmployeeE, 2026, 2, aborted, true));
        EXPECT_TRUE(aborted);
    });
    // The clock alone decides, so the refusal needs no statement.
    EXPECT_EQ(sent, 0);
    ASSERT_EQ(notifier->messages.size(), 2);
    for (const TNotification &m : notifier->messages) {
        EXPECT_EQ(m.text, QStringLiteral("Das Monatsende des abzuschließenden Monats Februar 2026 ist noch nicht erreicht."));
        EXPECT_EQ(m.caption, QStringLiteral("Monatsende noch nicht erreicht"));
    }
    EXPECT_FALSE(request(kWTEmployeeE, 2026, 2).found);
}

// With the rule that errors block a closing, the first user is stopped and the second, who may
// ignore errors, gets a choice. The same faulty day serves both runs.
TEST_F(WTMonthClosingDb, ErrorsInTheDaysStopTheClosingOrAreIgnoredByWhoMay)
{
    // The tag makes 3 February the one faulty day; its hours stay as they are, so the sums and the
    // later booking do not change.
    exec(QStringLiteral("update worktimetotals set warningtags = '15' where worktimetotal_nr = ?"), {days[1]});
    KLSysConfiguration()->WTAccountOnlyWhenNoErrors = true;
    signIn(kWTSupervisor, false, {kClose});
    notifier->answers = {mrYes};
    EXPECT_FALSE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    // The first message is the closing question, answered with yes; the second reports the errors.
    // They are looked for after the question.
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Es sind noch 1 Fehler in den abzuschließenden Tagessummen enthalten. Bitte beheben Sie "
                             "diese vor dem Abschließen.\r\n\r\nZeitraum: Februar 2026"));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Fehler in den Tagessummen"));
    expectFebruaryOpen();

    // With "Fehler in Tagessummen ignorieren" the task dialog offers to ignore them.
    signIn(kWTSupervisor, false, {kClose, QString::fromUtf16(kWTRightIgnoreDaytotalErrors)});
    notifier->messages.clear();
    // The second answer, 100, picks the first of the custom buttons, which marks the errors as
    // ignored and goes on.
    notifier->answers = {mrYes, 100};
    ASSERT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    ASSERT_EQ(notifier->messages.size(), 3);
    EXPECT_EQ(notifier->messages[1].buttonCaptions,
              QStringList({QStringLiteral("Alle Fehler automatisch auf Ignorieren setzen"),
                           QStringLiteral("Fehler von Hand beheben/ignorieren"), QStringLiteral("&Abbrechen")}));
    EXPECT_EQ(notifier->messages[2].text, QStringLiteral("Es wurden 1 fehlerhafte Tagessummen ignoriert."));
    // Ignoring is recorded on the day total itself and must touch the one faulty day, not the
    // other two.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimetotals where date_ignore_errors is not null")), 1);
    expectFebruaryClosed();
}

// The counterpart to the test before: the rule that errors block a closing is not switched on
// here, so errors lead to a second question. The test answers it with no, and nothing may be
// stored.
TEST_F(WTMonthClosingDb, WithoutTheErrorRuleTheUserIsAskedAboutErrors)
{
    exec(QStringLiteral("update worktimetotals set warningtags = '16' where worktimetotal_nr = ?"), {days[0]});
    // One answer for each question: yes to the closing, no to going on despite the error.
    notifier->answers = {mrYes, mrNo};
    EXPECT_FALSE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Es sind noch 1 Fehler in den abzuschließenden Tagessummen enthalten.\r\n\r\nZeitraum: "
                             "Februar 2026\r\n\r\nWollen Sie den Abschluss trotzdem durchführen?"));
    expectFebruaryOpen();
}

// Keys arrive as text, so each entry point has to check their form before it builds a statement.
// The result is the same as for a key that finds nothing: false, or an empty key.
TEST_F(WTMonthClosingDb, KeysThatAreNoGuidsReachNoStatement)
{
    // Contains quotes and a condition of its own, which would change the meaning of a statement if
    // it were put into the text.
    const QString bad = QStringLiteral("x' or '1'='1");
    const int sent = statementsOf([&] {
        EXPECT_FALSE(CloseMonthsForUser(nullptr, bad, 2026, 2));
        EXPECT_FALSE(CancelOvertime(bad));
        EXPECT_FALSE(DeleteMonthEndClosing(bad));
        EXPECT_FALSE(SetMonthtotalRequestState(bad, wtwtasApproved));
        EXPECT_FALSE(HasUnaccountedMonthTotals(bad, 2026, 2));
        EXPECT_EQ(gWorktimeTotals->MonthtotalRequestGet_Nr(bad, 2026, 2), QString());
        EXPECT_EQ(gWorktimeTotals->MonthtotalRequestCreate(bad, 2026, 2, 1, 1, 1, 1, 1, 1, 1), QString());
        EXPECT_FALSE(gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, bad, 2026, 2, false));
        EXPECT_FALSE(gWorktimeTotals->MonthtotalRequestRevokeApproval(bad));
        EXPECT_FALSE(gWorktimeTotals->ReadFromDatabase(bad, 2026, 2));
    });
    // Counted over all the calls together, so a single statement from any of them fails the test.
    EXPECT_EQ(sent, 0);
}

// Follows a request through rejection, a new confirmation, approval and both revokes, and checks
// which columns each step clears and which it leaves.
TEST_F(WTMonthClosingDb, ARejectionStoresItsCommentVerbatimAndApprovalClearsIt)
{
    // E confirms her times, the supervisor decides on them.
    const auto asEmployee = [this] { signIn(kWTEmployeeE, false, {kConfirm}); };
    const auto asSupervisor = [this] { signIn(kWTSupervisor, false, {kApprove}); };
    asEmployee();
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, false));
    // Quotes, a semicolon, dashes and an umlaut: the text has to come back unchanged, which would
    // fail if it were pasted into a statement or stored in a wrong encoding.
    const QString comment = QStringLiteral("Fehlt: 'Montag'; -- bitte prüfen");
    asSupervisor();
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestReject(kWTEmployeeE, 2026, 2, comment));
    WTRequestRow r = request(kWTEmployeeE, 2026, 2);
    EXPECT_EQ(r.state, int(wtwtasRejected));
    EXPECT_TRUE(r.rejected);
    EXPECT_EQ(r.rejectioncomment, comment);
    // Confirming again keeps the rejection columns; approving clears them.
    asEmployee();
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(nullptr, kWTEmployeeE, 2026, 2, false));
    r = request(kWTEmployeeE, 2026, 2);
    EXPECT_EQ(r.state, int(wtwtasConfirmed));
    // The state is confirmed again while the rejection date is still set. Code that asks whether a
    // month is rejected has to look at the state, not at this date.
    EXPECT_TRUE(r.rejected);
    asSupervisor();
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestApproveTimesBySupervisor(nullptr, kWTEmployeeE, 2026, 2, false));
    r = request(kWTEmployeeE, 2026, 2);
    EXPECT_EQ(r.state, int(wtwtasApproved));
    EXPECT_FALSE(r.rejected);
    // Revoking goes back one state each; the days stay linked.
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestRevokeApproval(r.key));
    EXPECT_EQ(request(kWTEmployeeE, 2026, 2).state, int(wtwtasConfirmed));
    asEmployee();
    ASSERT_TRUE(gWorktimeTotals->MonthtotalRequestRevokeConfirmation(r.key));
    r = request(kWTEmployeeE, 2026, 2);
    // The request stays live with an open state and no confirmation date. Revoking does not cancel
    // it, which is why the days may keep their links.
    EXPECT_EQ(r.state, int(wtwtasUnknown));
    EXPECT_FALSE(r.confirmed);
    EXPECT_EQ(linksOf(days), QStringList(3, r.key));
}

// Without overtime there is nothing to credit, yet a booking is still needed: the accounted
// request names it and the undo starts from it.
TEST_F(WTMonthClosingDb, AMonthWithoutOvertimeBooksZeroAndStillLinksItsDays)
{
    // Has no condition because the three February days are the only totals here. Actual and target
    // hours are then both 24.
    exec(QStringLiteral("update worktimetotals set actualhours = 8, overtimehours = 0"));
    ASSERT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    ASSERT_EQ(notifier->messages.size(), 1);
    // The question ends without the sentence about crediting hours, since the difference is 0.
    EXPECT_TRUE(notifier->messages[0].text.endsWith(QStringLiteral("Wollen Sie die 3 Tage jetzt abschließen?")));
    const QList<WTBookingRow> booked = bookings();
    ASSERT_EQ(booked.size(), 1);
    // The 3 compensated hours do not push the booking below zero: 0 less 3 gives 0, not -3. As
    // nothing was capped, the comment stays empty.
    EXPECT_DOUBLE_EQ(booked[0].hours, 0.0);
    EXPECT_EQ(booked[0].comment, QString());
    const WTRequestRow r = request(kWTEmployeeE, 2026, 2);
    EXPECT_EQ(r.state, int(wtwtasAccounted));
    EXPECT_EQ(linksOf(days), QStringList(3, r.key));
}

// Month 0 stands for the whole year. Such a run asks nothing and goes through the months that have
// ended.
TEST_F(WTMonthClosingDb, AWholeYearIsClosedWithoutQuestionsAndTheCurrentMonthIsSkipped)
{
    // One total before February and one on the clock's own day, 2 March, whose month has not ended
    // yet.
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 1, 5), 8, 10, 2);
    addDayTotal(kWTEmployeeE, EncodeDate(2026, 3, 2), 8, 10, 2);
    EXPECT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 0));
    // The current month is passed over silently, whereas asking for it directly gives a message.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(request(kWTEmployeeE, 2026, 1).state, int(wtwtasAccounted));
    EXPECT_EQ(request(kWTEmployeeE, 2026, 2).state, int(wtwtasAccounted));
    // March has a total, so a missing request shows that the month was skipped and not that it was
    // empty.
    EXPECT_FALSE(request(kWTEmployeeE, 2026, 3).found);
    // January: 2 hours less the 3 compensated hours: 0; February: 12.
    EXPECT_FLOAT_EQ(GetOvertimeAccountHours(kWTEmployeeE, wtotOvertime), 12.0f);
}

} // namespace

namespace {

// Goes through the dialog for choosing a month instead of naming one, and has to end in the same
// closing.
TEST_F(WTMonthClosingDb, TheChoiceDialogClosesTheChosenMonth)
{
    // 2 March 2026: "Aktuell" is February; a single month is asked about first.
    notifier->answers = {100, mrYes};
    // The first answer picks the dialog's choice, the second confirms the closing question that
    // follows. The flags offer the current month and all months.
    ASSERT_TRUE(ShowCloseMonthDialog(nullptr, kWTEmployeeE, wtcmcCurrent | wtcmcAll));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Monatsabschluss durchführen - Februar 2026"));
    expectFebruaryClosed();
}

} // namespace

namespace {

// The closing links the employee's live stamps of its days (whatever day
// total they name; no booking names one), not those of a day without total,
// of another employee or cancelled ones; undoing the closing releases them.
TEST_F(WTMonthClosingDb, TheClosingLinksTheLiveStampsOfItsDaysAndUndoingReleasesThem)
{
    // Writes a stamp directly, without the booking code, so that the total it names and its
    // cancellation can be set freely. Missing values are passed as typed nulls, and the stamp's
    // own key serves as its pair key.
    const auto stamp = [this](const QString &user, int day, int hour, bool cancelled, const QString &total) {
        const QString key = NewGuidString();
        exec(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
                            "worktimestamp_pair_nr, worktimetotal_nr, storniert) values (?, ?, ?, 0, 0, ?, ?, ?)"),
             {key, user, EncodeDateTime(2026, 2, day, hour, 0, 0).toQDateTime(), key,
              total.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(total),
              cancelled ? QVariant(EncodeDateTime(2026, 2, 20, 9, 0, 0).toQDateTime())
                        : QVariant(QMetaType::fromType<QDateTime>())});
        return key;
    };
    // Three stamps that have to be linked: one without a total, one naming the total of its day,
    // and one at 23:00, outside the 08:00 to 17:00 span of the total. The day decides, not the
    // span or the reference.
    const QString asBooked = stamp(kWTEmployeeE, 3, 8, false, QString());
    const QString named = stamp(kWTEmployeeE, 3, 16, false, days[1]);
    const QString lastOfDay = stamp(kWTEmployeeE, 4, 23, false, QString());
    // Three that must stay free, each for one reason: 10 February has no total, the next is
    // cancelled, and the last belongs to another employee on a day that E has closed.
    const QString noTotal = stamp(kWTEmployeeE, 10, 8, false, QString());
    const QString cancelled = stamp(kWTEmployeeE, 3, 12, true, QString());
    const QString other = stamp(kWTEmployeeB, 3, 8, false, QString());
    const auto linkOf = [this](const QString &key) {
        return text(QStringLiteral("select monthtotalrequest_nr from worktimestamps where worktimestamp_nr = :k"),
                    {{QStringLiteral("k"), key}});
    };
    notifier->answers = {mrYes};
    ASSERT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    const WTRequestRow closed = request(kWTEmployeeE, 2026, 2);
    ASSERT_TRUE(closed.found);
    for (const QString &linked : {asBooked, named, lastOfDay})
        EXPECT_EQ(linkOf(linked), closed.key);
    // A free stamp holds the empty key rather than null, as the day totals do.
    for (const QString &free : {noTotal, cancelled, other})
        EXPECT_EQ(linkOf(free), kWTEmptyGuid);
    // The undo starts from the booking and still has to reach the stamps, which are linked to the
    // request and not to the booking.
    ASSERT_TRUE(CancelOvertime(closed.overtime_nr));
    for (const QString &released : {asBooked, named, lastOfDay})
        EXPECT_EQ(linkOf(released), kWTEmptyGuid);
}

// Deleting a month's request undoes it as a reopened closing: the request
// cancelled, its days freed, a closed month's booking cancelled and the
// balance recalculated; a month without request and a key that is no GUID
// delete nothing, and without the reopen right nothing is deleted.
TEST_F(WTMonthClosingDb, DeletingAMonthsRequestUndoesItAsAReopenedClosing)
{
    // An object of its own, apart from the global one that other tests use. The closing below is
    // made through CloseMonthsForUser, so the deletion has to find the request in the database.
    TWTWorktimeTotals totals;
    EXPECT_FALSE(totals.MonthtotalRequestDelete(kWTEmployeeE, 2026, 2)) << "no request yet";
    EXPECT_FALSE(totals.MonthtotalRequestDelete(QStringLiteral("x' or '1'='1"), 2026, 2));
    notifier->answers = {mrYes};
    ASSERT_TRUE(CloseMonthsForUser(nullptr, kWTEmployeeE, 2026, 2));
    expectFebruaryClosed();
    const WTRequestRow closed = request(kWTEmployeeE, 2026, 2);

    // The right to close does not include undoing. The request and the booking are both checked,
    // since either could be cancelled without the other.
    signIn(kWTSupervisor, false, {kClose});
    EXPECT_FALSE(totals.MonthtotalRequestDelete(kWTEmployeeE, 2026, 2)) << "without the reopen right";
    EXPECT_FALSE(requestByKey(closed.key).cancelled);
    EXPECT_EQ(bookings().size(), 1);

    signIn(kWTSupervisor, false, {kReopen});
    // March has no request. The February closing must survive this call, which the successful
    // deletion after it shows.
    EXPECT_FALSE(totals.MonthtotalRequestDelete(kWTEmployeeE, 2026, 3)) << "another month";
    ASSERT_TRUE(totals.MonthtotalRequestDelete(kWTEmployeeE, 2026, 2));
    EXPECT_TRUE(requestByKey(closed.key).cancelled);
    expectFebruaryOpen();
    // The request is now cancelled and no longer counts as the month's request, so a second
    // deletion finds nothing to undo.
    EXPECT_FALSE(totals.MonthtotalRequestDelete(kWTEmployeeE, 2026, 2)) << "deleted once";
}

} // namespace
