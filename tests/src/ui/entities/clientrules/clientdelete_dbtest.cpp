// Deleting clients from the client list on every test server: the questions
// in their order and wording, each client in its own transaction with its
// follow-up reminders, a declined project question that keeps only that
// client, a refused client that keeps all of its rows while the others go,
// the result true only when every selected client went, the questions that
// end it all, and the main contact and main workgroup set for the selected
// clients.

#include "clientdelete.h"

#include "clienttreetypes.h"
#include "dbexec.h"
#include "kl_qstringprint.h"
#include "kl_refusingtrigger.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klitemchanged.h"
#include "kl_sysutils.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Runs the client deletion against a real database and compares both what the user was asked and
// what the rows look like afterwards. The fixture builds the rows, signs the user in and collects
// item announcements in a list; a test then queues answers in the notifier, calls the deletion and
// checks outcome, messages and a short text of each client's rows. Answers are used up in the
// order of the questions, so a queue must match the clients that ask. Rights, configuration and
// the announcement handler are global and are set anew before each test.
QString key(int n) { return QStringLiteral("{94A00000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

const QString kUser = key(1);
const QString kAlpha = key(11);    // no projects
const QString kBeta = key(12);     // two live projects and a cancelled one
const QString kGamma = key(13);    // no projects
const QString kDelta = key(14);    // not selected
const QString kContact = key(21);  // Beta's
const QString kWorkgroup = key(31);

// Four clients with a follow-up reminder each (Beta also a cancelled one),
// Beta with two live projects; Dora may delete; 10.06.2026 12:00.
class ClientDeleteDb : public PinnedFixtureDbTest {
protected:
    // The pinned clock makes the last change of a deleted client predictable: it must read
    // 10.06.2026, which cannot be confused with the 05.01.2026 the clients are inserted with.
    ClientDeleteDb() : PinnedFixtureDbTest(QStringLiteral("ClientDeleteDb"), localAt(2026, 6, 10, 12, 0)) {}

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, accessmode, "
                            "securitylevel) values (?, 'DORA', 'Dora', 'Dietz', 1, 0, 0, 2)"),
             {kUser});
        const struct {
            QString key;
            const char *name;
        } clients[] = {{kAlpha, "Alpha Bau"}, {kBeta, "Beta Logistik"}, {kGamma, "Gamma Handel"}, {kDelta, "Delta"}};
        // Reminder keys are counted up from here, 101 to 104, clear of the client keys and of the
        // cancelled reminder's 120.
        int n = 100;
        for (const auto &c : clients) {
            exec(QStringLiteral("insert into clients (client_nr, clientname, active, lastchange) values (?, ?, 1, ?)"),
                 {c.key, QString::fromUtf8(c.name), localAt(2026, 1, 5, 9)});
            exec(QStringLiteral("insert into reminders (reminder_nr, tablename, object_nr, user_nr, date_due, state) "
                                "values (?, 'clients', ?, ?, ?, 0)"),
                 {key(++n), c.key, kUser, localAt(2026, 6, 20)});
        }
        // Already cancelled before the test, so it must not count: Beta has one live reminder like
        // the others, and untouched() can use a fixed 1 for it.
        exec(QStringLiteral("insert into reminders (reminder_nr, tablename, object_nr, user_nr, storniert) values (?, "
                            "'clients', ?, ?, ?)"),
             {key(120), kBeta, kUser, localAt(2026, 2, 1)});
        for (int p = 0; p < 2; ++p)
            exec(QStringLiteral("insert into projects (project_nr, client_nr, projectname) values (?, ?, ?)"),
                 {key(200 + p), kBeta, QStringLiteral("Umzug %1").arg(p + 1)});
        // The cancelled project must stay out of the project question, which names 2 projects and
        // not 3.
        exec(QStringLiteral("insert into projects (project_nr, client_nr, projectname, storniert) values (?, ?, 'Alt', ?)"),
             {key(202), kBeta, localAt(2026, 2, 1)});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, salutation, active) values "
                            "(?, ?, 'Brandt', 'Berta', 3, 1)"),
             {kContact, kBeta});
        exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, icon, isdefault) values (?, 'Vertrieb', "
                            "0, 0)"),
             {kWorkgroup});
        // The inserts above are not checked one by one; a failure recorded by any of them makes
        // the build fail here.
        return !HasFailure();
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base class ends only the base method, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kUser, 2);
        KLGrantRightsForTest({clienttreerights::Delete, clienttreerights::Edit});
        // When this is on, a number is asked for as well and the deletion depends on it; only the
        // table of declined questions turns it on.
        KLSysConfiguration()->ProjectsDeleteAskForCode = false;
        // Each announcement is noted as "type/state/key", the form deleted() builds. The handler
        // writes to a member of this fixture, so TearDown has to remove it before the object goes.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &, const QString &k,
                                  TKLItemChangedState &state) {
            told << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(k.toUpper());
        });
        // Starts the list empty, so that messages[0] is the first question of the test itself.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLSetOnItemChanged({});
        PinnedFixtureDbTest::TearDown();
    }

    int count(const QString &sql, const QString &k)
    {
        auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), k}}, true);
        // A count query yields a row even when nothing matches, so -1 marks a query without any
        // row and cannot pass for a count of 0.
        return q->Eof() ? -1 : q->Fields(0).AsInteger();
    }
    // "client live / live projects / live reminders / last change" of a client.
    QString state(const QString &client)
    {
        // The client's row must still be there to read its date. Deleting keeps the row and fills
        // storniert, which is why the counts below look at that column.
        auto q = KLDBOpenSQLParams(QStringLiteral("select lastchange from clients where client_nr = :k"),
                                   {{QStringLiteral("k"), client}}, true);
        return QStringLiteral("%1/%2/%3/%4")
            .arg(count(QStringLiteral("select count(*) from clients where client_nr = :k and storniert is null"), client))
            .arg(count(QStringLiteral("select count(*) from projects where client_nr = :k and storniert is null"),
                       client))
            .arg(count(QStringLiteral("select count(*) from reminders where object_nr = :k and storniert is null"),
                       client))
            .arg(FormatDateTime(QStringLiteral("dd.mm.yyyy"), q->Fields(0).AsDateTime()));
    }
    // For Beta, untouched(2) gives "1/2/1/05.01.2026": client live, two live projects, one live
    // reminder, old date. Any write to these shows as a difference in one text.
    static QString untouched(int projects) { return QStringLiteral("1/%1/1/05.01.2026").arg(projects); }
    static QString cancelled() { return QStringLiteral("0/0/0/10.06.2026"); }

    static QList<TKLClientDeleteRow> three()
    {
        return {{kAlpha, QStringLiteral("Alpha Bau")},
                {kBeta, QStringLiteral("Beta Logistik")},
                {kGamma, QStringLiteral("Gamma Handel")}};
    }
    static QString deleted(const QString &k) { return QStringLiteral("%1/%2/%3").arg(int(klitClient)).arg(int(klicsDelete)).arg(k); }

    QStringList told;
};

TEST_F(ClientDeleteDb, DecliningTheProjectQuestionKeepsThatClientAndCancelsTheOthersWithTheirReminders)
{
    // The first answer is for the delete question, the second for Beta's projects. Alpha and Gamma
    // have no projects and ask nothing, so two answers serve three clients.
    notifier->answers = {mrYes, mrNo};
    // the loading indication after the delete question, around the project question and the writes
    QStringList loading;
    // Each switch of the indication records how many questions had been asked and how many of the
    // three selected clients were live at that moment; Delta is left out of the count. This pins
    // the order of questions and writes, not just their result.
    const TKLClientDeleteOutcome outcome = KLClientDeleteSelected(nullptr, three(), true, [&](bool on) {
        loading << QStringLiteral("%1 after %2 questions, %3 live")
                       .arg(on ? QStringLiteral("on") : QStringLiteral("off"))
                       .arg(notifier->messages.size())
                       .arg(count(QStringLiteral("select count(*) from clients where storniert is null and "
                                                 "client_nr <> :k"),
                                  kDelta));
    });
    // On comes after the delete question with nothing written yet. Off comes when both questions
    // are answered and Alpha and Gamma are gone, which leaves Beta as the 1.
    EXPECT_EQ(loading, (QStringList{QStringLiteral("on after 1 questions, 3 live"),
                                    QStringLiteral("off after 2 questions, 1 live")}));

    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 3 Kunden wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Kunde löschen"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoDelete"));
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Es sind derzeit 2 Projekt mit dem Kunden verknüpft. Diese Projekte werden ebenfalls "
                             "gelöscht.\r\n\r\nSind Sie wirklich sicher das Sie den Kunden \"Beta Logistik\" und seine "
                             "Projekte endgültig löschen wollen?"));
    EXPECT_EQ(notifier->messages[1].dontAskAgainKey, QStringLiteral("{BDA39F64-E414-4F01-8D25-8D17B2A1F5F8}"));

    EXPECT_TRUE(outcome.confirmed);
    // Both lists keep the order of the selection, and declining for Beta does not stop the run:
    // Gamma comes after it and is still deleted.
    EXPECT_EQ(outcome.cancelled, (QStringList{kAlpha, kGamma}));
    EXPECT_EQ(outcome.skipped, (QStringList{kBeta}));
    EXPECT_TRUE(outcome.failed.isEmpty());
    EXPECT_EQ(outcome.lastHandled, kGamma);
    EXPECT_FALSE(outcome.ok(3)) << "Beta was kept";

    EXPECT_EQ(state(kAlpha), cancelled());
    EXPECT_EQ(state(kBeta), untouched(2));
    EXPECT_EQ(state(kGamma), cancelled());
    EXPECT_EQ(state(kDelta), untouched(0));
    EXPECT_EQ(count(QStringLiteral("select count(*) from clients where client_nr = :k and storniertvon_nr is not null"),
                    kAlpha),
              1);
    // the announcement after the rows went, without sender
    KLClientAnnounceDeleted(outcome.cancelled);
    // The whole list is compared, so the deletion itself must have announced nothing. Each deleted
    // client gets one entry, followed by a single status entry with an empty key.
    EXPECT_EQ(told, (QStringList{deleted(kAlpha), deleted(kGamma),
                                 QStringLiteral("%1/%2/").arg(int(klitStatus)).arg(int(klicsRereadItem))}));
}

TEST_F(ClientDeleteDb, ARefusedClientKeepsEveryRowTheOthersGoAndTheResultIsFalse)
{
    // Deleting a client is an update of its row, so the trigger refuses updates, and its condition
    // limits that to Gamma.
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_gamma"), QStringLiteral("clients"),
                                   QStringLiteral("update"), QStringLiteral("new.client_nr = '%1'").arg(kGamma)};
    const QString error = SetRefusingTrigger(db(), server(), trigger, true);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    main->Close();
    ASSERT_NO_THROW(main->Open());

    // Yes to the deletion and yes to Beta's projects, so that the refusal by the database is the
    // only reason for a client to stay.
    notifier->answers = {mrYes, mrYes};
    const TKLClientDeleteOutcome outcome = KLClientDeleteSelected(nullptr, three(), true);
    EXPECT_EQ(outcome.cancelled, (QStringList{kAlpha, kBeta}));
    EXPECT_EQ(outcome.failed, (QStringList{kGamma}));
    EXPECT_FALSE(outcome.ok(3));
    EXPECT_EQ(state(kAlpha), cancelled());
    EXPECT_EQ(state(kBeta), cancelled());
    // The live reminder and the old date count as much as the client itself: a refused update must
    // not leave the reminder cancelled on its own.
    EXPECT_EQ(state(kGamma), untouched(0)) << "nothing of the refused client changed";
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Datenbankfehler"));
    EXPECT_TRUE(notifier->messages.last().text.contains(QStringLiteral("refused")))
        << notifier->messages.last().text.toStdString();

    // without the refusal every selected client goes: true
    ASSERT_TRUE(SetRefusingTrigger(db(), server(), trigger, false).isEmpty());
    main->Close();
    ASSERT_NO_THROW(main->Open());
    // One answer is enough, as Gamma has no projects. The earlier messages are still in the list,
    // so the check below reads the last one. A single client is asked for by name, several by
    // their number.
    notifier->answers = {mrYes};
    const TKLClientDeleteOutcome single = KLClientDeleteSelected(nullptr, {{kGamma, QStringLiteral("Gamma Handel")}}, true);
    EXPECT_EQ(notifier->messages.last().text,
              QStringLiteral("Wollen Sie den Kunden\r\n\r\n\"Gamma Handel\"\r\n\r\nwirklich löschen?"));
    EXPECT_TRUE(single.ok(1));
    EXPECT_EQ(state(kGamma), cancelled());
}

TEST_F(ClientDeleteDb, AQuestionDeclinedARightMissingOrAKeyThatIsNoClientChangesNothing)
{
    const struct {
        const char *what;
        QList<int> answers;
        bool deleteRight;
        bool askForCode;
        QList<TKLClientDeleteRow> rows;
        int questions;
    } cases[] = {
        {"the delete question declined", {mrNo}, true, false, three(), 1},
        {"without the right to delete", {mrYes}, false, false, three(), 0},
        {"the delete code cancelled", {mrYes}, true, true, three(), 1},
        {"no client keys", {mrYes},
         true, false,
         {{QString(), QStringLiteral("leer")},
          {QString::fromUtf16(KLClientAllClientsKey), QStringLiteral("< Alle Kunden >")},
          {QStringLiteral("' or 1=1 --"), QStringLiteral("x")}},
         0},
    };
    for (const auto &c : cases) {
        notifier->messages.clear();
        // Assigned anew for each case, so an answer that an earlier case did not use up cannot
        // reach the next one.
        notifier->answers = c.answers;
        if (c.deleteRight)
            KLGrantRightsForTest({clienttreerights::Delete});
        else
            KLGrantRightsForTest({clienttreerights::Edit});
        // The code prompt is recorded in numberQueries and not among the messages, so the
        // cancelled code still counts as 1 question.
        KLSysConfiguration()->ProjectsDeleteAskForCode = c.askForCode;
        const TKLClientDeleteOutcome outcome = KLClientDeleteSelected(nullptr, c.rows, true);
        EXPECT_FALSE(outcome.confirmed) << c.what;
        EXPECT_TRUE(outcome.cancelled.isEmpty()) << c.what;
        EXPECT_EQ(notifier->messages.size(), c.questions) << c.what;
        EXPECT_EQ(notifier->numberQueries.isEmpty(), !c.askForCode) << c.what;
        notifier->numberQueries.clear();
        for (const QString &client : {kAlpha, kGamma})
            EXPECT_EQ(state(client), untouched(0)) << c.what;
        EXPECT_EQ(state(kBeta), untouched(2)) << c.what;
    }
    KLSysConfiguration()->ProjectsDeleteAskForCode = false;
    // With the right granted again, a refusal below can only come from the key.
    KLGrantRightsForTest({clienttreerights::Delete});
    for (const QString &bad : {QString(), QStringLiteral("' or 1=1 --"), QString::fromUtf16(KLClientNoneKey)}) {
        EXPECT_FALSE(KLClientDeleteInDB(bad)) << bad.toStdString();
        EXPECT_EQ(KLClientLiveProjectCount(bad), 0) << bad.toStdString();
    }
    // A real key gives 2, so the zeros above are a result of the keys and not of a count that
    // finds nothing.
    EXPECT_EQ(KLClientLiveProjectCount(kBeta), 2);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(ClientDeleteDb, TheMainContactAndWorkgroupGoToTheSelectedClientsWithTheRightToEdit)
{
    // The text that is no key is left out without holding up the other two. The contact belongs to
    // Beta, yet Alpha takes it as well.
    EXPECT_EQ(KLClientSetMainContact({kAlpha, kBeta, QStringLiteral("x' or '1")}, kContact),
              (QStringList{kAlpha, kBeta}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from clients where maincontact_nr = :k"), kContact), 2);
    // Made from the first letter of the first name and the surname: Berta Brandt becomes "B.
    // Brandt".
    EXPECT_EQ(KLClientContactShortName(kContact), QStringLiteral("B. Brandt"));
    EXPECT_EQ(KLClientSetMainWorkgroup({kGamma}, kWorkgroup), (QStringList{kGamma}));
    // The main workgroup is stored in created_workgroup_nr, so that is the column to count.
    EXPECT_EQ(count(QStringLiteral("select count(*) from clients where created_workgroup_nr = :k"), kWorkgroup), 1);
    EXPECT_EQ(KLClientWorkgroupName(kWorkgroup), QStringLiteral("Vertrieb"));
    // a value that is no key, or no right to edit: nothing stored
    EXPECT_TRUE(KLClientSetMainContact({kDelta}, QStringLiteral("'; drop table clients --")).isEmpty());
    // Takes the place of the rights granted in SetUp, so the right to edit is gone. The contact
    // call before it still had that right and failed on its value alone.
    KLGrantRightsForTest({clienttreerights::Delete});
    EXPECT_TRUE(KLClientSetMainWorkgroup({kDelta}, kWorkgroup).isEmpty());
    // Still the 1 from Gamma: Delta was not added.
    EXPECT_EQ(count(QStringLiteral("select count(*) from clients where created_workgroup_nr = :k"), kWorkgroup), 1);
    EXPECT_TRUE(KLClientContactShortName(QStringLiteral("{x}")).isEmpty());
}

} // namespace
} // namespace kl::test
