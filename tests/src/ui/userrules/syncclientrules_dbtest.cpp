// The sync clients on every test server: the list with its texts, the
// code only with the edit right, the visibility, the ten newest runs, the
// run and client deletes in their transactions and the rights of the
// commands when they run.
#include "syncclient_dbfixture.h"

namespace kl::test {

namespace {

// Tests the sync-client rules from reading to writing on the shared fixture. The reading tests
// build a filter from the current user and rights, fetch clients or runs and compare the cell
// texts. The command tests queue answers, call one command and then look at three things: its
// return value, the messages shown and the rows left in the tables. Since the filter is built from
// the rights of the moment, rights and user have to be set before it is made.
TEST_F(SyncClientRulesDb, ListsClientsWithNeverAndTheirEmployees)
{
    const TSyncClientFilter filter = SyncClientFilterForCurrentUser(klvmAll);
    bool ok = false;
    EXPECT_EQ(SyncClientReadClients(filter, &ok).size(), 2);
    const TSyncClientRec anna = clientRec(kSyncClientAnna, filter);
    EXPECT_EQ(SyncClientCellText(anna, sccolLastSync, true), QStringLiteral("< Noch nie >"));
    EXPECT_EQ(SyncClientCellText(anna, sccolActive, true), QStringLiteral("Ja"));
    EXPECT_EQ(SyncClientCellText(anna, sccolLastname, true), QStringLiteral("Berg"));
    EXPECT_EQ(SyncClientCellText(anna, sccolEmail, true), QStringLiteral("anna@example.org"));
    // The last argument says whether the code may be shown; the next test passes the filter's own
    // value instead.
    EXPECT_EQ(SyncClientCellText(anna, sccolActivationCode, true), QStringLiteral("12345"));
    const TSyncClientRec max = clientRec(kSyncClientMax, filter);
    EXPECT_EQ(SyncClientCellText(max, sccolActive, true), QStringLiteral("Nein"));
    // 16:00 UTC is 17:00 in Berlin in March
    EXPECT_TRUE(SyncClientCellText(max, sccolLastSync, true).startsWith(QStringLiteral("09.03.2026 17:00")))
        << SyncClientCellText(max, sccolLastSync, true).toStdString();

    // master employee and name filter
    TSyncClientFilter master = filter;
    // Restricts the list by employee key, not by client key.
    master.masterUser_nr = kSyncMax;
    EXPECT_EQ(SyncClientReadClients(master).size(), 1);
    TSyncClientFilter named = filter;
    // A lower-case part of a name is enough: "ber" finds Berg and leaves out Meier.
    named.filterUsername = QStringLiteral("ber");
    const QList<TSyncClientRec> byName = SyncClientReadClients(named);
    ASSERT_EQ(byName.size(), 1);
    EXPECT_EQ(byName.first().lastname, QStringLiteral("Berg"));
}

TEST_F(SyncClientRulesDb, CodeIsReadOnlyWithTheEditRight)
{
    // Replaces the fixture's full set, so the edit right is gone while both clients stay visible.
    KLGrantRightsForTest({kSyncClientRightView, kSyncClientRightVisibleAll});
    const TSyncClientFilter filter = SyncClientFilterForCurrentUser(klvmAll);
    EXPECT_FALSE(filter.mayReadCode);
    // The column is left out of the statement itself, so the code is not even read, rather than
    // just hidden in the cell.
    EXPECT_FALSE(SyncClientListSQL(filter).sql.contains(QStringLiteral("activationcode")));
    const TSyncClientRec anna = clientRec(kSyncClientAnna, filter);
    EXPECT_TRUE(anna.activationcode.isEmpty());
    EXPECT_TRUE(SyncClientCellText(anna, sccolActivationCode, filter.mayReadCode).isEmpty());
}

TEST_F(SyncClientRulesDb, WithoutTheCompanyRightOnlyOwnClientsAreListed)
{
    // The filter asks for all clients, but without the visibility right it falls back to the
    // user's own, and S has none.
    KLGrantRightsForTest({kSyncClientRightView});
    EXPECT_TRUE(SyncClientReadClients(SyncClientFilterForCurrentUser(klvmAll)).isEmpty());
    // With Anna signed in, the same request and the same single right now give exactly her client.
    KLSetCurrentUser({kSyncAnna, QStringLiteral("Anna Berg"), QStringLiteral("Anna"), QStringLiteral("ABE"), false, 0,
                      QString(), QString()});
    KLGrantRightsForTest({kSyncClientRightView});
    const QList<TSyncClientRec> own = SyncClientReadClients(SyncClientFilterForCurrentUser(klvmAll));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().SyncClient_nr.toUpper(), kSyncClientAnna.toUpper());
}

TEST_F(SyncClientRulesDb, TenNewestRunsWithTheirTimesInOrder)
{
    // The client's record is the input for the runs, and each run returned carries its client and
    // user keys on.
    const TSyncClientRec anna = clientRec(kSyncClientAnna, SyncClientFilterForCurrentUser(klvmAll));
    const QList<TSyncClientRec> runs = SyncClientReadRuns(anna, klscfsAll);
    ASSERT_EQ(runs.size(), 10);
    for (int i = 0; i < runs.size(); ++i) {
        // Newest first: index 0 is the 12th and index 9 the 3rd, so the 1st and 2nd are cut off.
        EXPECT_EQ(runs.at(i).SyncRun_Nr.toUpper(), syncAnnaRun(12 - i).toUpper()) << i;
        EXPECT_EQ(runs.at(i).SyncClient_nr, anna.SyncClient_nr);
        EXPECT_EQ(runs.at(i).user_nr, anna.user_nr);
    }
    // the 12th was stored with its end before its start: shown swapped
    EXPECT_EQ(runs.at(0).syncrun_TimeStart.toQDateTime().time(), QTime(8, 0));
    EXPECT_EQ(runs.at(0).syncrun_TimeEnd.toQDateTime().time(), QTime(8, 30));
    // 08:00 UTC is 09:00 in Berlin on this day, before summer time begins.
    EXPECT_TRUE(SyncRunText(runs.at(0)).startsWith(QStringLiteral("am 12.03.2026 09:00")))
        << SyncRunText(runs.at(0)).toStdString();
    // The half hour is counted from the swapped times; taken as stored, the end would lie before
    // the start.
    EXPECT_TRUE(SyncRunText(runs.at(0)).endsWith(QStringLiteral("(Dauer: %1)").arg(KLMinutesToDurationText(30, true, true))))
        << SyncRunText(runs.at(0)).toStdString();
    // the 11th has no end: it keeps its start and is shown as still running
    EXPECT_GT(runs.at(1).syncrun_TimeStart.days(), 0);
    // A day value of 0 stands for a missing time.
    EXPECT_EQ(runs.at(1).syncrun_TimeEnd.days(), 0);
    EXPECT_TRUE(SyncRunText(runs.at(1)).endsWith(QStringLiteral("(Dauer: Nicht abgeschlossen)")));
    EXPECT_TRUE(SyncRunStaticText(runs.at(1)).contains(QStringLiteral(" | Synchronisation läuft noch")));

    // the run filter applies before the ten are taken
    const QList<TSyncClientRec> errors = SyncClientReadRuns(anna, klscfsErrorsOnly);
    ASSERT_EQ(errors.size(), 3); // the 4th, 8th and 12th
    for (const TSyncClientRec &r : errors)
        EXPECT_GT(r.syncrun_errors, 0);
    EXPECT_EQ(SyncClientReadRuns(anna, klscfsErrorsAndWarningsOnly).size(), 6); // 3, 4, 6, 8, 9, 12
    // Days 1, 2, 5, 7, 10 and 11. The first two lie outside the ten newest runs, so cutting before
    // filtering would give only 4.
    EXPECT_EQ(SyncClientReadRuns(anna, klscfsOkOnly).size(), 6);
}

TEST_F(SyncClientRulesDb, RemovingAllRunsTakesTheirLogsAndNoOtherClients)
{
    // The one queued No serves the first call. Nothing is queued for the second, whose question
    // then counts as agreed.
    notifier->answers = {mrNo};
    EXPECT_FALSE(SyncClientRemoveAllRuns(nullptr, kSyncClientAnna, QStringLiteral("Anna Berg")));
    EXPECT_EQ(runsOf(kSyncClientAnna), 12);

    EXPECT_TRUE(SyncClientRemoveAllRuns(nullptr, kSyncClientAnna, QStringLiteral("Anna Berg")));
    EXPECT_EQ(runsOf(kSyncClientAnna), 0);
    // Only Max's log row is left. Counting the whole table also finds rows whose run has gone,
    // which logsOf would miss.
    EXPECT_EQ(allLogs(), 1);
    EXPECT_EQ(runsOf(kSyncClientMax), 1);
    EXPECT_EQ(logsOf(kSyncClientMax), 1);
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.last().text,
              QStringLiteral("Wollen Sie wirklich alle vorhandenen Synchronisationsläufe für \"Anna Berg\" löschen?"));
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Synchronisation"));
}

TEST_F(SyncClientRulesDb, RemovingOneRunTakesItsLog)
{
    // One of Anna's 12 runs goes with its log row, so the whole table falls from 13 to 12 log
    // rows.
    EXPECT_TRUE(SyncClientRemoveRun(nullptr, syncAnnaRun(5), QStringLiteral("Anna Berg")));
    EXPECT_EQ(runsOf(kSyncClientAnna), 11);
    EXPECT_EQ(logsOf(kSyncClientAnna), 11);
    EXPECT_EQ(allLogs(), 12);
}

TEST_F(SyncClientRulesDb, DeleteAsksThenWritesInOneTransaction)
{
    int askedInTransaction = 0;
    // Counts questions that appear while a transaction is open. The total has to stay 0, so that
    // no locks are held while the user thinks.
    notifier->onNotify = [&](const TNotification &) { askedInTransaction += main->InTransaction() ? 1 : 0; };
    notifier->answers = {mrNo};
    EXPECT_FALSE(SyncClientDelete(nullptr, kSyncClientAnna, QStringLiteral("Anna Berg"), true));
    EXPECT_EQ(count(QStringLiteral("select count(*) from syncclients where storniert is null")), 2);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Synchronisationskonfiguration löschen"));

    {
        // Makes the delete fail at the named point, after its work has begun. The block ends the
        // stop before the later delete, which has to run through.
        TKLFaultStop stop("syncclient-cancelled");
        EXPECT_FALSE(SyncClientDelete(nullptr, kSyncClientAnna, QStringLiteral("Anna Berg"), true));
        EXPECT_TRUE(stop.reached());
    }
    // After the failure no transaction may stay open, and the client and all twelve runs have to
    // be there as before.
    EXPECT_FALSE(main->InTransaction());
    EXPECT_EQ(count(QStringLiteral("select count(*) from syncclients where storniert is null")), 2);
    EXPECT_EQ(runsOf(kSyncClientAnna), 12);

    EXPECT_TRUE(SyncClientDelete(nullptr, kSyncClientAnna, QStringLiteral("Anna Berg"), true));
    // The client row is only marked as cancelled, while its runs and their log rows are really
    // removed.
    EXPECT_EQ(count(QStringLiteral("select count(*) from syncclients where storniert is null")), 1);
    EXPECT_EQ(runsOf(kSyncClientAnna), 0);
    EXPECT_EQ(allLogs(), 1);
    EXPECT_EQ(askedInTransaction, 0);
    // The handler refers to a local variable of this test, so it is taken off before that variable
    // goes out of scope; the notifier lives on into TearDown.
    notifier->onNotify = {};
}

TEST_F(SyncClientRulesDb, NewActivationCodeIsFiveDigitsOneToNine)
{
    QString code;
    EXPECT_TRUE(SyncClientGenerateCode(nullptr, kSyncClientMax, QStringLiteral("Max Meier"), code));
    // The code handed back to the caller has to be the one that was stored.
    EXPECT_EQ(codeOf(kSyncClientMax), code);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9]{5}$")).match(code).hasMatch()) << code.toStdString();
    // The question comes first, the notice with the new code second.
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("Der neue Aktivierungscode für \"Max Meier\" ist '%1'.").arg(code));
    // The notice contains the code, so it has to carry the secret mark.
    EXPECT_TRUE(notifier->messages.last().secret);

    EXPECT_TRUE(SyncClientRemoveCode(nullptr, kSyncClientMax, QStringLiteral("Max Meier")));
    EXPECT_TRUE(codeOf(kSyncClientMax).isEmpty());
}

TEST_F(SyncClientRulesDb, CommandsCheckTheirRightWhenTheyRun)
{
    // view only: neither question nor write
    KLGrantRightsForTest({kSyncClientRightView, kSyncClientRightVisibleAll});
    QString code;
    // Each command is called directly, as if its button had been enabled, and has to refuse by
    // itself. The empty message list below shows that the right is checked before the question.
    EXPECT_FALSE(SyncClientGenerateCode(nullptr, kSyncClientMax, QStringLiteral("Max Meier"), code));
    EXPECT_FALSE(SyncClientRemoveCode(nullptr, kSyncClientMax, QStringLiteral("Max Meier")));
    EXPECT_FALSE(SyncClientSetActive(nullptr, kSyncClientMax, QStringLiteral("Max Meier"), true));
    EXPECT_FALSE(SyncClientRemoveAllRuns(nullptr, kSyncClientAnna, QStringLiteral("Anna Berg")));
    EXPECT_FALSE(SyncClientRemoveRun(nullptr, syncAnnaRun(1), QStringLiteral("Anna Berg")));
    EXPECT_FALSE(SyncClientDelete(nullptr, kSyncClientAnna, QStringLiteral("Anna Berg"), false));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(codeOf(kSyncClientMax), QStringLiteral("54321"));
    EXPECT_EQ(runsOf(kSyncClientAnna), 12);

    // the rights, but not the company-wide visibility: another's client is not touched
    KLGrantRightsForTest({kSyncClientRightDelete, kSyncClientRightEdit});
    // The client belongs to Anna and S is signed in, so the delete right alone is not enough.
    EXPECT_FALSE(SyncClientRemoveAllRuns(nullptr, kSyncClientAnna, QStringLiteral("Anna Berg")));
    EXPECT_EQ(runsOf(kSyncClientAnna), 12);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(SyncClientRulesDb, ActivateAndDeactivateWriteOnlyAChange)
{
    EXPECT_TRUE(SyncClientSetActive(nullptr, kSyncClientMax, QStringLiteral("Max Meier"), true));
    EXPECT_EQ(count(QStringLiteral("select isactive from syncclients where syncclient_nr = :v0"), {kSyncClientMax}), 1);
    // A real change gives two messages, the question and then the notice.
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.last().text,
              QStringLiteral("Die Datensynchronisation für Mitarbeiter \"Max Meier\" wurde aktiviert."));
    notifier->messages.clear();
    // active already: asked, nothing changed, no notice
    EXPECT_FALSE(SyncClientSetActive(nullptr, kSyncClientMax, QStringLiteral("Max Meier"), true));
    EXPECT_EQ(notifier->messages.size(), 1);
    // From active to inactive is a change again, so the call reports true and the stored value
    // returns to 0.
    EXPECT_TRUE(SyncClientSetActive(nullptr, kSyncClientMax, QStringLiteral("Max Meier"), false));
    EXPECT_EQ(count(QStringLiteral("select isactive from syncclients where syncclient_nr = :v0"), {kSyncClientMax}), 0);
}

TEST_F(SyncClientRulesDb, LogStatementIsBoundAndNeedsARunKey)
{
    // Each run has exactly one log row in the fixture, so the bound statement has to return one
    // row.
    const TSyncClientSQL log = SyncClientLogSQL(syncAnnaRun(3));
    ASSERT_FALSE(log.sql.isEmpty());
    const auto q = KLDBOpenSQLParams(log.sql, log.params, false, main);
    int rows = 0;
    for (q->First(); !q->Eof(); q->Next())
        ++rows;
    EXPECT_EQ(rows, 1);
    // For text that is no key the statement stays empty, so there is nothing to run.
    EXPECT_TRUE(SyncClientLogSQL(QStringLiteral("x' or '1'='1")).sql.isEmpty());
}

} // namespace

} // namespace kl::test
