// Vacation requests on each server with the default data: approving writes
// the absence days of the working days (holidays left out, the half first
// day), rejecting and cancelling take them away again with the day totals and
// the vacation accounts of every year the request touches, the rights of each
// step, and the messages, reminders and mails of the people concerned.

#include "wtvacationrequests.h"
#include "wtentry_testdb.h"

#include "guidkeys.h"
#include "klemail.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "wtvacationaccounts.h"
#include "wtworkflowrights.h"

#include <map>

using namespace kl;
using namespace kl::test;

namespace {

const QString kRequest = QStringLiteral("{E9000000-0000-4000-8000-000000000001}");
const QString kSubstitute = QStringLiteral("{E1000000-0000-4000-8000-000000000003}");
const QString kNotifyUser = QStringLiteral("{E1000000-0000-4000-8000-000000000004}");
const QString kVacation = QString::fromUtf16(kWTAbsencetypeVacationFullday);
const QString kVacationHalf = QString::fromUtf16(kWTAbsencetypeVacationHalfday);

TDateTime day(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

struct Message {
    QString user;
    int command = 0;
    QString object;
};

struct Mail {
    QString to;
    QString subject;
    QString body;
};

class WTVacationRequestsDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser(kSubstitute, QStringLiteral("Sven"), QStringLiteral("Stellvertreter"));
        addUser(kNotifyUser, QStringLiteral("Nora"), QStringLiteral("Nachricht"));
    }

    void addUser(const QString &key, const QString &first, const QString &last)
    {
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, email) values (?, ?, ?, 1, ?)"),
             {key, first, last, QString(first.toLower() + QStringLiteral("@example.org"))});
    }

    void TearDown() override
    {
        KLEmailSenderFinalize();
        WTEntryDb::TearDown();
    }

    // E's live absence days by date ("dd.MM.yyyy") with their type.
    std::map<QString, QString> absenceDays()
    {
        std::map<QString, QString> days;
        const auto q = KLDBOpenSQLParams(QStringLiteral("select itemdate, absencetype_nr from absencedays where "
                                                        "user_nr = :ukey and storniert is null"),
                                         {{QStringLiteral("ukey"), kE}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            days[q->Fields(0).AsDateTime().toQDate().toString(QStringLiteral("dd.MM.yyyy"))] = q->Fields(1).AsString();
        return days;
    }

    // The days of the request's working week (11., 12., 13. and 15.05.2026)
    // whose day total names an absence.
    QStringList totalsWithAbsence()
    {
        QStringList days;
        for (int d : {11, 12, 13, 15}) {
            const TWTTestTotal t = total(day(2026, 5, d));
            if (t.found && IsGUIDSet(t.absencetype))
                days << QStringLiteral("%1.05.2026").arg(d);
        }
        return days;
    }

    QList<Message> messages()
    {
        QList<Message> out;
        const auto q = KLDBOpenSQL(QStringLiteral("select user_nr, command, notificationobject_nr from messaging"), false,
                                   main);
        for (q->First(); !q->Eof(); q->Next())
            out.append({q->Fields(0).AsString(), q->Fields(1).AsInteger(), q->Fields(2).AsString()});
        return out;
    }

    QList<Mail> mails()
    {
        QList<Mail> out;
        const auto q = KLDBOpenSQL(QStringLiteral("select email_recepient, subject, body_text from emails"), false, main);
        for (q->First(); !q->Eof(); q->Next())
            out.append({q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsString()});
        return out;
    }

    QVariant requestColumn(const QString &column)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from vacationrequests where vacationrequest_nr = :rkey").arg(column),
            {{QStringLiteral("rkey"), kRequest}}, false, main);
        q->First();
        return q->Eof() ? QVariant() : q->Fields(0).Value();
    }

    // E's vacation account of 2026 as stored: "taken/left/lastchange".
    QString accountOf2026()
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select daystaken, daysleft, lastchange from vacationaccounts "
                                                        "where vacationaccount_nr = :akey"),
                                         {{QStringLiteral("akey"), kAccountE2026}}, false, main);
        q->First();
        return q->Eof() ? QString()
                        : QStringLiteral("%1/%2/%3")
                              .arg(q->Fields(0).AsFloat())
                              .arg(q->Fields(1).AsFloat())
                              .arg(q->Fields(2).AsString());
    }

    void withRights(const QString &user, bool admin, const QStringList &rights)
    {
        signIn(user, admin);
        QHash<QString, int> granted;
        for (const QString &r : rights)
            granted.insert(r, 1);
        KLLoadUserRights(granted);
    }
};

const QString kApproveRight = QString::fromUtf16(kWTRightVacationRequestApprove);

} // namespace

TEST_F(WTVacationRequestsDb, ApprovedRejectedApprovedAgainAndCancelled)
{
    setNow(wtLocal(2026, 4, 20, 10, 0));
    addRequest(kRequest, day(2026, 5, 11), day(2026, 5, 15), true);
    ASSERT_TRUE(ApproveVacationRequest(nullptr, kRequest, Now()));

    const std::map<QString, QString> approved{{QStringLiteral("11.05.2026"), kVacationHalf},
                                              {QStringLiteral("12.05.2026"), kVacation},
                                              {QStringLiteral("13.05.2026"), kVacation},
                                              {QStringLiteral("15.05.2026"), kVacation}};   // 14.05.: Christi Himmelfahrt
    EXPECT_EQ(absenceDays(), approved);
    EXPECT_EQ(GetVacationLeftText(kE, 2026, false), QStringLiteral("21,5 Tage"));
    EXPECT_EQ(requestColumn(QStringLiteral("approvementstate")).toInt(), 1);
    EXPECT_EQ(requestColumn(QStringLiteral("approvedby_nr")).toString(), QString::fromUtf16(KLAdminUserNr));
    EXPECT_EQ(requestColumn(QStringLiteral("date_approved")).toDateTime(), wtLocal(2026, 4, 20, 10, 0));
    const QList<Message> sent = messages();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].user, kE);
    EXPECT_EQ(sent[0].command, 26);
    EXPECT_EQ(sent[0].object, kRequest);
    EXPECT_EQ(GetVacationRequestStateCommentText(kRequest, true), QStringLiteral("Genehmigt"));

    ASSERT_TRUE(RejectVacationRequest(nullptr, kRequest, QStringLiteral("Betriebsurlaub"), Now()));
    EXPECT_TRUE(absenceDays().empty());
    EXPECT_EQ(totalsWithAbsence(), QStringList());
    EXPECT_EQ(GetVacationLeftText(kE, 2026, false), QStringLiteral("25,0 Tage"));
    EXPECT_EQ(GetVacationRequestStateCommentText(kRequest, true), QStringLiteral("Abgelehnt (Betriebsurlaub)"));
    EXPECT_EQ(GetVacationRequestStateCommentText(kRequest, false), QStringLiteral("Abgelehnt"));

    ASSERT_TRUE(ApproveVacationRequest(nullptr, kRequest, Now()));
    EXPECT_EQ(absenceDays(), approved);
    EXPECT_EQ(totalsWithAbsence().size(), 4);
    ASSERT_TRUE(CancelVacationRequest(nullptr, kRequest));
    EXPECT_TRUE(absenceDays().empty());
    EXPECT_EQ(totalsWithAbsence(), QStringList());
    EXPECT_EQ(GetVacationLeftText(kE, 2026, false), QStringLiteral("25,0 Tage"));
    EXPECT_FALSE(requestColumn(QStringLiteral("storniert")).isNull());
}

// The server refuses the last of the four absence days of an approval: the
// approval is taken back whole, from a request not decided yet as from one
// approved before (whose days it replaces), and nobody is told.
TEST_F(WTVacationRequestsDb, AnApprovalThatFailsHalfWayLeavesTheRequestAsItWas)
{
    setNow(wtLocal(2026, 4, 20, 10, 0));
    addRequest(kRequest, day(2026, 5, 11), day(2026, 5, 15), true);
    const std::map<QString, QString> approvedDays{{QStringLiteral("11.05.2026"), kVacationHalf},
                                                  {QStringLiteral("12.05.2026"), kVacation},
                                                  {QStringLiteral("13.05.2026"), kVacation},
                                                  {QStringLiteral("15.05.2026"), kVacation}};
    const TRefusingTrigger fourthDay{
        QStringLiteral("kl_refuse_fourth_day"), QStringLiteral("absencedays"), QStringLiteral("insert"),
        QStringLiteral("(select count(*) from absencedays where absenceblock_nr = new.absenceblock_nr) >= 3")};
    const struct {
        const char *before;
        int state;
        std::map<QString, QString> days;
        const char *left;
    } cases[] = {
        {"requested", 0, {}, "25,0 Tage"},
        {"approved", 1, approvedDays, "21,5 Tage"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before);
        if (c.state == 1) {
            ASSERT_TRUE(ApproveVacationRequest(nullptr, kRequest, Now()));
        }
        exec(QStringLiteral("delete from messaging"));
        const QVariant approvedAt = requestColumn(QStringLiteral("date_approved"));
        const QString account = accountOf2026();
        refuseWrites(fourthDay, true);
        notifier->messages.clear();
        setNow(wtLocal(2026, 4, 21, 11, 0));
        EXPECT_FALSE(ApproveVacationRequest(nullptr, kRequest, Now()));
        refuseWrites(fourthDay, false);

        // The server's error was shown.
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datenbankfehler"));
        EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("refused")))
            << notifier->messages[0].text.toStdString();
        // Nothing of the approval stands.
        EXPECT_EQ(requestColumn(QStringLiteral("approvementstate")).toInt(), c.state);
        EXPECT_EQ(requestColumn(QStringLiteral("date_approved")), approvedAt);
        EXPECT_EQ(absenceDays(), c.days);
        EXPECT_EQ(totalsWithAbsence().size(), c.days.size());
        EXPECT_EQ(GetVacationLeftText(kE, 2026, false), QString::fromUtf8(c.left));
        EXPECT_EQ(accountOf2026(), account);
        EXPECT_TRUE(messages().isEmpty());
        setNow(wtLocal(2026, 4, 20, 10, 0));
    }

    // Taken by the server, the approval writes its days.
    ASSERT_TRUE(ApproveVacationRequest(nullptr, kRequest, Now()));
    EXPECT_EQ(absenceDays(), approvedDays);
    EXPECT_EQ(GetVacationLeftText(kE, 2026, false), QStringLiteral("21,5 Tage"));
}

TEST_F(WTVacationRequestsDb, ARequestOverNewYearCountsInBothYearsWithoutTheNewYearHoliday)
{
    setNow(wtLocal(2026, 12, 10, 10, 0));
    addVacationAccount(QStringLiteral("{E3000000-0000-4000-8000-000000002027}"), 2027);
    addRequest(kRequest, day(2026, 12, 28), day(2027, 1, 5), false);
    ASSERT_TRUE(ApproveVacationRequest(nullptr, kRequest, Now()));
    EXPECT_EQ(GetVacationLeftText(kE, 2026, false), QStringLiteral("21,0 Tage"));
    EXPECT_EQ(GetVacationLeftText(kE, 2027, false), QStringLiteral("23,0 Tage"));
    const std::map<QString, QString> days = absenceDays();
    EXPECT_EQ(days.count(QStringLiteral("01.01.2027")), 0u);
    EXPECT_EQ(days.size(), 6u);

    ASSERT_TRUE(RejectVacationRequest(nullptr, kRequest, QString(), Now()));
    EXPECT_TRUE(absenceDays().empty());
    EXPECT_EQ(GetVacationLeftText(kE, 2026, false), QStringLiteral("25,0 Tage"));
    EXPECT_EQ(GetVacationLeftText(kE, 2027, false), QStringLiteral("25,0 Tage"));
    EXPECT_EQ(GetVacationRequestStateCommentText(kRequest, true), QStringLiteral("Abgelehnt"));
}

TEST_F(WTVacationRequestsDb, ARequestFromNewYearsDayOfAYearWithoutHolidaysLeavesTheHolidayFree)
{
    setNow(wtLocal(2026, 12, 10, 10, 0));
    addVacationAccount(QStringLiteral("{E3000000-0000-4000-8000-000000002027}"), 2027);
    ASSERT_EQ(count(QStringLiteral("select count(*) from holidays where {id year} = 2027")), 0);
    addRequest(kRequest, day(2027, 1, 1), day(2027, 1, 4), false);
    ASSERT_TRUE(ApproveVacationRequest(nullptr, kRequest, Now()));
    EXPECT_EQ(absenceDays(), (std::map<QString, QString>{{QStringLiteral("04.01.2027"), kVacation}}));
    EXPECT_EQ(GetVacationLeftText(kE, 2027, false), QStringLiteral("24,0 Tage"));
}

TEST_F(WTVacationRequestsDb, OnlyAnotherUserWithTheRightOrAnAdministratorDecides)
{
    setNow(wtLocal(2026, 4, 20, 10, 0));
    addRequest(kRequest, day(2026, 5, 11), day(2026, 5, 15), true);
    struct Case {
        const char *what;
        QString user;
        bool admin;
        QStringList rights;
        bool allowed;
        QString refusal;   // a text the refusal holds
    };
    const Case cases[] = {
        {"without the approval right", kApprover, false, {}, false, QStringLiteral("Urlaubsantrag genehmigen")},
        {"her own request", kE, false, {kApproveRight}, false, QString()},
        {"an administrator", QString::fromUtf16(KLAdminUserNr), true, {}, true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        withRights(c.user, c.admin, c.rights);
        notifier->messages.clear();
        EXPECT_EQ(ApproveVacationRequest(nullptr, kRequest, Now()), c.allowed);
        if (c.allowed) {
            EXPECT_EQ(absenceDays().size(), 4u);
            continue;
        }
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QString::fromUtf16(kWTWorkflowRefusedCaption));
        EXPECT_TRUE(notifier->messages[0].text.contains(c.refusal)) << notifier->messages[0].text.toStdString();
        EXPECT_EQ(requestColumn(QStringLiteral("approvementstate")).toInt(), 0);
        EXPECT_TRUE(absenceDays().empty());
        EXPECT_TRUE(messages().isEmpty());
    }
    // The approver with the right; rejecting, resetting and cancelling need their rights too.
    withRights(kApprover, false, {});
    EXPECT_FALSE(RejectVacationRequest(nullptr, kRequest, QStringLiteral("nein"), Now()));
    EXPECT_FALSE(ResetVacationRequest(nullptr, kRequest));
    EXPECT_FALSE(CancelVacationRequest(nullptr, kRequest));
    EXPECT_EQ(requestColumn(QStringLiteral("approvementstate")).toInt(), 1);
    EXPECT_EQ(absenceDays().size(), 4u);
    withRights(kApprover, false, {kApproveRight});
    EXPECT_TRUE(RejectVacationRequest(nullptr, kRequest, QStringLiteral("nein"), Now()));
    EXPECT_TRUE(absenceDays().empty());
    // Taking the decision back is for the people the request names: not for
    // another holder of the right, but for its approver with the check right.
    withRights(kSubstitute, false, {kApproveRight});
    notifier->messages.clear();
    EXPECT_FALSE(ResetVacationRequest(nullptr, kRequest));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("Genehmiger")));
    EXPECT_EQ(requestColumn(QStringLiteral("approvementstate")).toInt(), 2);
    withRights(kApprover, false, {QString::fromUtf16(kWTRightVacationRequestCheck)});
    EXPECT_TRUE(ResetVacationRequest(nullptr, kRequest));
    EXPECT_EQ(requestColumn(QStringLiteral("approvementstate")).toInt(), 0);
}

// Checking, asking back and taking back a decision are decisions on the
// request too: never the employee's own, even where she holds the right and
// the request names her.
TEST_F(WTVacationRequestsDb, NoDecisionOnARequestIsTheEmployeesOwn)
{
    setNow(wtLocal(2026, 4, 20, 10, 0));
    addRequest(kRequest, day(2026, 5, 11), day(2026, 5, 15), true);
    exec(QStringLiteral("update vacationrequests set supervisor_nr = ?, approvementstate = 2"), {kE});
    const QString check = QString::fromUtf16(kWTRightVacationRequestCheck);
    const struct {
        const char *what;
        QStringList rights;
        std::function<bool()> step;
        const char *refusal;
    } cases[] = {
        {"checking", {check}, [] { return MarkVacationRequestChecked(kRequest, Now()); },
         "Sie können Ihren eigenen Urlaubsantrag nicht selbst prüfen."},
        {"asking back", {kApproveRight, check},
         [] { return SetVacationRequestFeedbackRequired(nullptr, kRequest, QStringLiteral("?")); },
         "Sie können zu Ihrem eigenen Urlaubsantrag keine Rücksprache anfordern."},
        {"taking the rejection back", {kApproveRight, check}, [] { return ResetVacationRequest(nullptr, kRequest); },
         "Sie können die Entscheidung über Ihren eigenen Urlaubsantrag nicht selbst zurücknehmen."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        withRights(kE, false, c.rights);
        notifier->messages.clear();
        EXPECT_FALSE(c.step());
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(requestColumn(QStringLiteral("approvementstate")).toInt(), 2);
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(WTVacationRequestsDb, TheEmployeeTheSubstituteAndTheNotifyUserGetMessagesRemindersAndMails)
{
    TSysConfiguration *cfg = KLSysConfiguration();
    cfg->WTVacationRequestNotifySendEmail = true;
    cfg->WTVacationRequestNotify_nr = kNotifyUser;
    cfg->SMTPServerActive = true;
    cfg->ModuleActiveReminders = true;
    KLEmailSenderInitialize();
    setNow(wtLocal(2026, 4, 20, 10, 0));
    addRequest(kRequest, day(2026, 5, 11), day(2026, 5, 15), true, kSubstitute);
    ASSERT_TRUE(ApproveVacationRequest(nullptr, kRequest, Now()));

    const QString text = GetVacationRequestText(kRequest);
    EXPECT_EQ(text, QStringLiteral("Erika Muster vom 11.05.2026-15.05.2026"));
    const QString head = QStringLiteral("Dies ist eine automatische Mitteilung aus dem KLAZE-System.\r\r");
    const QString approvedBy = QStringLiteral("\rGenehmigt von: KLADMIN am 20.04.2026");
    QList<Mail> sent = mails();
    ASSERT_EQ(sent.size(), 3);
    std::map<QString, Mail> byRecipient;
    for (const Mail &m : sent)
        byRecipient[m.to] = m;
    const Mail &toE = byRecipient[QStringLiteral("erika.muster@example.org")];
    EXPECT_EQ(toE.subject, QStringLiteral("KLAZE - Urlaubsantrag genehmigt"));
    EXPECT_EQ(toE.body, head + QStringLiteral("Ihr Urlaubsantrag wurde genehmigt.\r\r") + text +
                            QStringLiteral("\rStatus: Genehmigt") + approvedBy);
    const Mail &toSubstitute = byRecipient[QStringLiteral("sven@example.org")];
    EXPECT_EQ(toSubstitute.subject, QStringLiteral("KLAZE - Urlaubsvertretung"));
    EXPECT_EQ(toSubstitute.body, head + QStringLiteral("Sie wurden als Urlaubsvertretung eingeplant.\r\r") + text +
                                     QStringLiteral("\rStatus: Genehmigt") + approvedBy);
    const Mail &toNotifyUser = byRecipient[QStringLiteral("nora@example.org")];
    EXPECT_EQ(toNotifyUser.subject, QStringLiteral("KLAZE - Ein Urlaubsantrag wurde genehmigt"));
    EXPECT_EQ(toNotifyUser.body, head + QStringLiteral("Es wurde ein Urlaubsantrag genehmigt.\r\r") + text +
                                     QStringLiteral("\rStatus: Genehmigt") + approvedBy);
    std::map<QString, int> commands;
    for (const Message &m : messages())
        commands[m.user] = m.command;
    EXPECT_EQ(commands, (std::map<QString, int>{{kE, 26}, {kSubstitute, 26}, {kNotifyUser, 26}}));
    // The notify user's reminder, due when the request was made.
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select comment, date_due from reminders where user_nr = :ukey"),
                                         {{QStringLiteral("ukey"), kNotifyUser}}, false, main);
        q->First();
        ASSERT_FALSE(q->Eof());
        EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Ein Urlaubsantrag wurde genehmigt"));
        EXPECT_EQ(q->Fields(1).AsDateTime().toQDateTime(), wtLocal(2026, 4, 1, 9, 0));
    }

    // A rejection with a reason full of quotes: stored and sent as given.
    exec(QStringLiteral("delete from emails"));
    const QString reason = QStringLiteral("Kunde 'Meyer'; -- \"dringend\"");
    ASSERT_TRUE(RejectVacationRequest(nullptr, kRequest, reason, Now()));
    EXPECT_EQ(requestColumn(QStringLiteral("rejectedcomment")).toString(), reason);
    sent = mails();
    ASSERT_EQ(sent.size(), 1);   // the substitute hears nothing in state 2
    EXPECT_EQ(sent[0].subject, QStringLiteral("KLAZE - Urlaubsantrag abgelehnt"));
    EXPECT_EQ(sent[0].body, head + QStringLiteral("Ihr Urlaubsantrag wurde abgelehnt.\r\r") + text +
                                QStringLiteral("\rStatus: Abgelehnt (") + reason + u')');

    // Without mails the messages still go out.
    cfg->WTVacationRequestNotifySendEmail = false;
    exec(QStringLiteral("delete from emails"));
    exec(QStringLiteral("delete from messaging"));
    ASSERT_TRUE(ResetVacationRequest(nullptr, kRequest));
    EXPECT_TRUE(mails().isEmpty());
    commands.clear();
    for (const Message &m : messages())
        commands[m.user] = m.command;
    EXPECT_EQ(commands, (std::map<QString, int>{{kE, 26}, {kSubstitute, 26}}));
    EXPECT_EQ(GetVacationRequestStateCommentText(kRequest, true), QStringLiteral("Beantragt"));
    EXPECT_TRUE(requestColumn(QStringLiteral("date_approved")).isNull());
}

TEST_F(WTVacationRequestsDb, CheckedRequestsGoToTheApproverAndFeedbackToTheEmployee)
{
    KLSysConfiguration()->ModuleActiveReminders = true;
    setNow(wtLocal(2026, 4, 20, 10, 0));
    addRequest(kRequest, day(2026, 6, 1), day(2026, 6, 3), false);
    exec(QStringLiteral("update vacationrequests set supervisor_nr = ?"), {kSubstitute});
    EXPECT_TRUE(NotifySupervisorsToCheckVacationRequest(kRequest));
    EXPECT_FALSE(NotifyApproverOfVacationRequest(kRequest));   // not checked yet
    ASSERT_TRUE(MarkVacationRequestChecked(kRequest, Now()));
    EXPECT_EQ(requestColumn(QStringLiteral("approvementstate")).toInt(), 5);
    std::map<QString, int> commands;
    for (const Message &m : messages())
        commands[m.user] = m.command;
    EXPECT_EQ(commands, (std::map<QString, int>{{kSubstitute, 27}, {kApprover, 27}}));
    const auto q = KLDBOpenSQLParams(QStringLiteral("select comment from reminders where user_nr = :ukey"),
                                     {{QStringLiteral("ukey"), kApprover}}, false, main);
    q->First();
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Urlaubsantrag genehmigen"));

    ASSERT_TRUE(SetVacationRequestFeedbackRequired(nullptr, kRequest, QStringLiteral("Wer vertritt?")));
    EXPECT_EQ(GetVacationRequestStateCommentText(kRequest, true),
              QStringLiteral("Rücksprache erforderlich (Wer vertritt?)"));
    EXPECT_EQ(GetVacationRequestStateImageIndex(3), 264);
    EXPECT_EQ(GetVacationRequestStateText(6), QString());
    EXPECT_EQ(GetVacationRequestStateImageIndex(6), -1);
}

TEST_F(WTVacationRequestsDb, TheListHoldsTheOpenRequestsOfTheUsersAsked)
{
    const QString other = QStringLiteral("{E9000000-0000-4000-8000-000000000002}");
    const QString open = QStringLiteral("{E9000000-0000-4000-8000-000000000003}");
    const QString approved = QStringLiteral("{E9000000-0000-4000-8000-000000000004}");
    addRequest(kRequest, day(2026, 5, 11), day(2026, 5, 15), true);
    addRequest(open, day(2026, 3, 2), 0, false);
    addRequest(other, day(2026, 5, 12), day(2026, 5, 13), false);
    addRequest(approved, day(2026, 7, 1), day(2026, 7, 3), false);
    exec(QStringLiteral("update vacationrequests set user_nr = ? where vacationrequest_nr = ?"), {kApprover, other});
    exec(QStringLiteral("update vacationrequests set user_nr = ?, approvementstate = 1 where vacationrequest_nr = ?"),
         {kSubstitute, approved});

    TWTVacationRequests list;
    ASSERT_TRUE(list.ReadFromDatabase(kE + QStringLiteral(";x' or '1'='1;") + kSubstitute, 0, 0));
    QStringList keys;
    for (const auto &r : list.vacationrequests)
        keys << r->vacationrequest_nr;
    // E's by begin; the other user's and the approved request are not held.
    EXPECT_EQ(keys, (QStringList{open, kRequest}));
    ASSERT_TRUE(list.ReadFromDatabase(kE, day(2026, 5, 1), day(2026, 5, 31)));
    ASSERT_EQ(list.vacationrequests.size(), 1u);
    EXPECT_TRUE(list.vacationrequests[0]->halfday_begin);
    EXPECT_EQ(list.vacationrequests[0]->date_end.toQDateTime(), wtLocal(2026, 5, 15));

    // The lookups read every request; the first one (by user and begin) that covers the day.
    TWTVacationRequests all;
    EXPECT_EQ(all.GetVacationrequestNrForUserAndDate(kE, day(2026, 3, 1)), QString());
    EXPECT_EQ(all.GetVacationrequestNrForUserAndDate(kE, day(2026, 5, 12)), open);   // open end: every day from its begin
    EXPECT_EQ(all.GetVacationrequestNrForUserAndDate(kApprover, day(2026, 5, 13)), other);
    EXPECT_FALSE(all.HasVacationRequest(kApprover, day(2026, 5, 14)));
    EXPECT_FALSE(all.HasVacationRequest(kSubstitute, day(2026, 7, 2)));   // approved
    ASSERT_NE(all.FindVacationRequestByNr(kRequest), nullptr);
    EXPECT_EQ(all.FindVacationRequestByNr(kRequest)->user_nr, kE);
    EXPECT_EQ(all.FindVacationRequestByNr(approved), nullptr);
}

TEST_F(WTVacationRequestsDb, KeysThatAreNoKeysReadAndWriteNothing)
{
    const QString bad = QStringLiteral("{E9000000' or '1'='1}");
    EXPECT_EQ(statementsOf([&] {
                  EXPECT_FALSE(ApproveVacationRequest(nullptr, bad, Now()));
                  EXPECT_FALSE(RejectVacationRequest(nullptr, bad, QStringLiteral("x"), Now()));
                  EXPECT_FALSE(CancelVacationRequest(nullptr, bad));
                  EXPECT_EQ(GetVacationRequestText(bad), QString());
                  EXPECT_EQ(GetVacationRequestStateCommentText(bad, true), QString());
                  EXPECT_FALSE(NotifyEmployeeOfVacationRequest(bad, true));
              }),
              0);
}
