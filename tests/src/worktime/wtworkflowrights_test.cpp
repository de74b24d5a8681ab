// Who may take the steps of the month and vacation-request workflows: the
// right each step needs (named as the catalogue names it), the own-record rule
// with its administrator exception, and the refusal through the notifier.

#include "wtworkflowrights.h"

#include "wt_signin.h"

#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "rightscatalog.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl {
namespace {

// The letter E in the key matters: toLower() turns 5E into 5e in the first test, which is what
// puts the comparison without regard to case to work.
const QString kEmployee = QStringLiteral("{5E000000-0000-4000-8000-000000000001}");
const QString kSupervisor = QStringLiteral("{5E000000-0000-4000-8000-000000000002}");

using A = TWTWorkflowAction;

// Main connection object (never connected), settings and a signed-in user per test.
class WTWorkflowRightsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database core comes up after the general start-up, and the configuration after both;
        // TearDown takes them down in the reverse order.
        KLFuncsInitialize();
        KLFuncsDBCoreInitialize();
        m_config = std::make_unique<ScopedKLConfig>();
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown, so what
        // was started above is shut down.
        ASSERT_NE(KLDBMainConnection(), nullptr);
    }
    void TearDown() override
    {
        // The signed-in user lives outside the fixture object, so it has to be cleared here or it
        // could reach the next test.
        KLClearCurrentUser();
        // Reset by hand because members are destroyed only after TearDown; left to its destructor,
        // the configuration would outlive both Finalize calls below.
        m_config.reset();
        KLFuncsDBCoreFinalize();
        KLFuncsFinalize();
    }

    static void signIn(const QString &userNr, bool admin, const QStringList &rights)
    {
        test::WTTestSignIn(userNr, admin, rights);
    }

    // This member and the next are constructed before SetUp and destroyed after TearDown, so they
    // are in place during the whole start-up and shutdown.
    test::TestHome m_home;
    test::ScopedEnv m_dbConfig{"KLDBCONFIGPATH", std::nullopt};
    std::unique_ptr<ScopedKLConfig> m_config;
};

TEST_F(WTWorkflowRightsTest, EachStepNeedsItsCatalogueRight)
{
    // Whose records the step is for: anybody's, others' only, one's own only.
    enum Records { Any, Others, Own };
    // The value drives two checks: Others expects WTWorkflowRefusesOwnRecord, Own expects
    // WTWorkflowOnlyOwnRecord, and Any expects neither.
    struct Case {
        A action;
        const char16_t *right;
        const char *name;
        Records records;
        // Rows without a second right leave this null; it becomes an empty QString below, which is
        // also what WTWorkflowAlternativeRightNr has to return for them.
        const char16_t *alternative = nullptr;
    };
    // Keys and names are written out instead of using the kWTRight constants, so a step that
    // starts answering with another key or name fails here. Several steps share one right, and the
    // alternative in the feedback and reset rows is the right of VacationCheck.
    const Case cases[] = {
        {A::MonthConfirm, u"{C864C8DE-D038-4E53-B562-FB77D573A2C6}", "Monatsabschluss: Eigene Arbeitszeiten bestätigen", Own},
        {A::MonthRevokeConfirmation, u"{C864C8DE-D038-4E53-B562-FB77D573A2C6}", "Monatsabschluss: Eigene Arbeitszeiten bestätigen", Own},
        {A::MonthApprove, u"{1AB323B6-950C-4F4D-AEAC-B78DDB240E27}", "Monatsabschluss: Arbeitszeiten genehmigen", Others},
        {A::MonthRevokeApproval, u"{1AB323B6-950C-4F4D-AEAC-B78DDB240E27}", "Monatsabschluss: Arbeitszeiten genehmigen", Others},
        {A::MonthReject, u"{1AB323B6-950C-4F4D-AEAC-B78DDB240E27}", "Monatsabschluss: Arbeitszeiten genehmigen", Others},
        {A::MonthClose, u"{B1A37FA5-1AB3-4882-9E70-423DF20EDB8F}", "Monatsabschluss: Arbeitszeiten abschließen", Any},
        {A::MonthReopen, u"{2A27428D-9793-4880-B090-5A9306162939}", "Monatsabschluss: Monatsabschluss zurückziehen", Any},
        {A::VacationApprove, u"{2734D9AF-110A-4C66-AD78-88E2BBD1838E}", "Urlaubsantrag genehmigen", Others},
        {A::VacationReject, u"{2734D9AF-110A-4C66-AD78-88E2BBD1838E}", "Urlaubsantrag genehmigen", Others},
        {A::VacationFeedback, u"{2734D9AF-110A-4C66-AD78-88E2BBD1838E}", "Urlaubsantrag genehmigen", Others,
         u"{59477359-6CB3-4E3D-B9E7-70A7F7D74014}"},
        {A::VacationReset, u"{2734D9AF-110A-4C66-AD78-88E2BBD1838E}", "Urlaubsantrag genehmigen", Others,
         u"{59477359-6CB3-4E3D-B9E7-70A7F7D74014}"},
        {A::VacationCheck, u"{59477359-6CB3-4E3D-B9E7-70A7F7D74014}", "Urlaubsantrag prüfen", Others},
        {A::VacationCancel, u"{C2E790EF-E8AC-45C7-B683-EEEFCA73B05D}", "Urlaubsantrag löschen", Any},
    };
    // This relies on the enumerators counting up from 0 with VacationCancel last: its value 12
    // plus 1 matches the 13 rows. A new step belongs before VacationCancel, so that the build
    // stops until it has a row.
    static_assert(std::size(cases) == std::size_t(A::VacationCancel) + 1, "every step has its case");
    for (const Case &c : cases) {
        const QString right = QString::fromUtf16(c.right);
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(WTWorkflowRightNr(c.action), right);
        // A missing catalogue entry ends the whole test here, while the EXPECT checks let the
        // remaining steps run on.
        ASSERT_NE(KLFindRightDef(right), nullptr) << "the key is in the catalogue";
        EXPECT_EQ(WTWorkflowRightName(c.action), name);
        EXPECT_EQ(WTWorkflowRefusesOwnRecord(c.action), c.records == Others);
        EXPECT_EQ(WTWorkflowOnlyOwnRecord(c.action), c.records == Own);
        const QString alternative = c.alternative ? QString::fromUtf16(c.alternative) : QString();
        EXPECT_EQ(WTWorkflowAlternativeRightNr(c.action), alternative);

        // Without the right: refused, the text names the right, on any record.
        for (const QString &user : {kSupervisor, kEmployee}) {
            signIn(user, false, {});
            // The same text is expected for both users, so the missing right is reported ahead of
            // the own-record rule. The employee trying MonthApprove on her own record, for
            // example, reads about the right and not about the record.
            EXPECT_EQ(WTWorkflowRefusalText(c.action, kEmployee), QStringLiteral("Ihnen fehlt das Recht \"%1\".").arg(name));
        }
        // Other rights of the workflows do not stand in for it.
        QStringList others;
        // Rows are left out by key, not by action, because steps share rights: for MonthApprove
        // the rows of MonthRevokeApproval and MonthReject drop out too. For VacationApprove, which
        // has no alternative, the right of VacationCheck stays in the list and must not be enough.
        for (const Case &o : cases)
            if (QString::fromUtf16(o.right) != right && QString::fromUtf16(o.right) != alternative)
                others << QString::fromUtf16(o.right);
        for (const QString &user : {kSupervisor, kEmployee}) {
            signIn(user, false, others);
            EXPECT_FALSE(WTWorkflowRefusalText(c.action, kEmployee).isEmpty());
        }
        // The alternative serves as well.
        if (!alternative.isEmpty()) {
            // The supervisor signs in because the steps with an alternative are all for others'
            // records; the employee would be refused by the own-record rule.
            signIn(kSupervisor, false, {alternative});
            EXPECT_EQ(WTWorkflowRefusalText(c.action, kEmployee), QString());
        }
        // With it: on another employee's record unless the step is for one's
        // own only; a record of nobody (an empty key) is not one's own.
        signIn(kSupervisor, false, {right});
        // An empty text means allowed. With the right, the supervisor passes MonthClose (Any) and
        // MonthApprove (Others) but not MonthConfirm (Own).
        EXPECT_EQ(WTWorkflowRefusalText(c.action, kEmployee).isEmpty(), c.records != Own);
        EXPECT_EQ(WTWorkflowRefusalText(c.action, QString()).isEmpty(), c.records != Own);
        // On the own record unless the step is for others' only; the key
        // compares without regard to case.
        signIn(kEmployee, false, {right});
        // If case counted, the employee would look like somebody else: MonthConfirm would be
        // refused and MonthApprove let through, the opposite of what is expected.
        EXPECT_EQ(WTWorkflowRefusalText(c.action, kEmployee.toLower()).isEmpty(), c.records != Others);
        // An administrator (who holds every right) is never refused.
        for (const QString &user : {kSupervisor, kEmployee}) {
            // The rights list is empty, so only the administrator flag can let the step through,
            // also where the record rule refuses other users.
            signIn(user, true, {});
            EXPECT_EQ(WTWorkflowRefusalText(c.action, kEmployee), QString());
        }
    }
}

TEST_F(WTWorkflowRightsTest, OwnRecordTextsSayWhatIsRefused)
{
    // Both rights are held, so the text about a missing right cannot come up and the own-record
    // text is what remains. Approving and rejecting a request share a right but have different
    // texts, so the wording follows the action.
    signIn(kEmployee, false,
           {QString::fromUtf16(kWTRightMonthApproveTimes), QString::fromUtf16(kWTRightVacationRequestApprove)});
    EXPECT_EQ(WTWorkflowRefusalText(A::MonthApprove, kEmployee),
              QStringLiteral("Sie können Ihre eigenen Arbeitszeiten nicht selbst genehmigen."));
    EXPECT_EQ(WTWorkflowRefusalText(A::VacationApprove, kEmployee),
              QStringLiteral("Sie können Ihren eigenen Urlaubsantrag nicht selbst genehmigen."));
    EXPECT_EQ(WTWorkflowRefusalText(A::VacationReject, kEmployee),
              QStringLiteral("Sie können Ihren eigenen Urlaubsantrag nicht selbst ablehnen."));
}

TEST_F(WTWorkflowRightsTest, RecordTextsSayWhoseRecordTheStepIsFor)
{
    // Each row pairs a user who holds the right with a record the step is not for: the supervisor
    // for the steps on one's own record, the employee for those on others'. With the three texts
    // of the test above, every step that has a record rule is covered.
    const struct {
        A action;
        const char16_t *right;
        QString user;   // signed in; the record is the employee's
        const char *text;
    } cases[] = {
        {A::MonthConfirm, kWTRightMonthConfirmOwnTimes, kSupervisor, "Sie können nur Ihre eigenen Arbeitszeiten bestätigen."},
        {A::MonthRevokeConfirmation, kWTRightMonthConfirmOwnTimes, kSupervisor,
         "Sie können nur die Bestätigung Ihrer eigenen Arbeitszeiten zurückziehen."},
        {A::MonthRevokeApproval, kWTRightMonthApproveTimes, kEmployee,
         "Sie können die Genehmigung Ihrer eigenen Arbeitszeiten nicht selbst zurückziehen."},
        {A::MonthReject, kWTRightMonthApproveTimes, kEmployee, "Sie können Ihre eigenen Arbeitszeiten nicht selbst ablehnen."},
        {A::VacationFeedback, kWTRightVacationRequestApprove, kEmployee,
         "Sie können zu Ihrem eigenen Urlaubsantrag keine Rücksprache anfordern."},
        {A::VacationReset, kWTRightVacationRequestApprove, kEmployee,
         "Sie können die Entscheidung über Ihren eigenen Urlaubsantrag nicht selbst zurücknehmen."},
        {A::VacationCheck, kWTRightVacationRequestCheck, kEmployee, "Sie können Ihren eigenen Urlaubsantrag nicht selbst prüfen."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        signIn(c.user, false, {QString::fromUtf16(c.right)});
        EXPECT_EQ(WTWorkflowRefusalText(c.action, kEmployee), QString::fromUtf8(c.text));
    }
}

TEST_F(WTWorkflowRightsTest, OnlyTheRequestsSupervisorsApproverOrAnAdministratorResetIt)
{
    for (A action : {A::MonthApprove, A::VacationApprove, A::VacationReject, A::VacationFeedback, A::VacationCheck,
                     A::VacationCancel})
        EXPECT_FALSE(WTWorkflowNeedsRelation(action));
    // The refusals below make sense only if this step asks for the relation, so the test ends here
    // otherwise.
    ASSERT_TRUE(WTWorkflowNeedsRelation(A::VacationReset));
    signIn(kSupervisor, false, {QString::fromUtf16(kWTRightVacationRequestApprove)});
    // The last argument says whether the user is related to the request. The first test leaves it
    // out and expects the reset to be allowed, so its default has to count as related.
    EXPECT_EQ(WTWorkflowRefusalText(A::VacationReset, kEmployee, true), QString());
    // The right is held and the record is another's, so the missing relation is the only ground
    // left for refusing.
    EXPECT_EQ(WTWorkflowRefusalText(A::VacationReset, kEmployee, false),
              QStringLiteral("Nur ein Prüfer oder der Genehmiger des Urlaubsantrags kann seinen Status zurücknehmen."));
    // Other steps do not ask for the relation.
    EXPECT_EQ(WTWorkflowRefusalText(A::VacationApprove, kEmployee, false), QString());
    signIn(kSupervisor, true, {});
    // The administrator exception covers the relation as well as the rights and the own-record
    // rule.
    EXPECT_EQ(WTWorkflowRefusalText(A::VacationReset, kEmployee, false), QString());
}

TEST_F(WTWorkflowRightsTest, NobodySignedInHoldsNoRight)
{
    // A headless caller (the card-reader service) has no signed-in user.
    KLClearCurrentUser();
    // Rights are loaded apart from the user, so they are emptied too; none may remain from an
    // earlier sign-in.
    KLLoadUserRights({});
    // The steps cover each kind of record rule: own only, any, and others' only.
    for (A action : {A::MonthConfirm, A::MonthClose, A::MonthReopen, A::VacationApprove})
        EXPECT_FALSE(WTWorkflowRefusalText(action, kEmployee).isEmpty());
}

TEST_F(WTWorkflowRightsTest, CheckShowsTheRefusalOrNothing)
{
    // The test keeps its own pointer to read the messages while the notifier is installed.
    auto notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    // Only the address counts: it has to reach the notifier unchanged as the message's owner.
    int owner = 0;

    signIn(kSupervisor, false, {});
    EXPECT_FALSE(WTCheckWorkflowRight(A::MonthClose, kEmployee, true, &owner));
    // Fatal, because the lines below index the first message.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Ihnen fehlt das Recht \"Monatsabschluss: Arbeitszeiten abschließen\"."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Fehlende Berechtigung"));
    EXPECT_EQ(notifier->messages[0].owner, &owner);

    // Switched off: refused in silence.
    EXPECT_FALSE(WTCheckWorkflowRight(A::MonthClose, kEmployee, false));
    // The list is never cleared in this test, so a count still at 1 means that the call added
    // nothing; the same holds for the allowed call below.
    EXPECT_EQ(notifier->messages.size(), 1);

    // Allowed: nothing is shown.
    signIn(kSupervisor, false, {QString::fromUtf16(kWTRightMonthCloseTimes)});
    EXPECT_TRUE(WTCheckWorkflowRight(A::MonthClose, kEmployee));
    EXPECT_EQ(notifier->messages.size(), 1);
}

} // namespace
} // namespace kl
