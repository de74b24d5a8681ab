// The module switches and the sync memo of the employee dialog on every test
// server: the flag written at once with its stamp and message, nothing
// without "Mitarbeiter bearbeiten", a failed update without message, the
// session flags of the logged-in user, and the memo's lines with and without
// the code and for a client that never synchronised.
#include "syncclient_dbfixture.h"

#include "usermodulerules.h"
#include "usersettingstools.h"

namespace kl::test {

namespace {

// Builds on the sync-client fixture, which brings the database, the test users and the recording
// notifier. A test switches a module for Anna, then reads the flag back from the users table and
// the message from the notifier, so the stored row and what the user sees are checked separately.
class UserModuleRulesDb : public SyncClientRulesDb {
protected:
    TUserModuleTarget anna() const
    {
        TUserModuleTarget t;
        t.user_nr = kSyncAnna;
        t.firstname = QStringLiteral("Anna");
        t.lastname = QStringLiteral("Berg");
        // The personnel number shows up in the messages as "[12]" behind the name.
        t.persnr = 12;
        return t;
    }
    int flagOf(const QString &column, const QString &user)
    {
        // A column name can't be bound as a parameter, so it is put into the statement as text and
        // has to be a fixed name from the test. The user's key is bound.
        return count(QStringLiteral("select %1 from users where user_nr = :v0").arg(column), {user});
    }
    QList<TNotification> messagesWithCaption(const QString &caption) const
    {
        // Keeps the order in which the messages came, so last() of the result is the newest one
        // with this caption.
        QList<TNotification> found;
        for (const TNotification &n : notifier->messages)
            if (n.caption == caption)
                found.append(n);
        return found;
    }
};

// The stamp is compared with a fixed moment, which works only because the test clock stands still.
TEST_F(UserModuleRulesDb, ReportingIsWrittenAtOnceWithItsMessage)
{
    KLGrantRightsForTest({kRightEditUsers});
    ASSERT_TRUE(UserSwitchModule(nullptr, anna(), TUserModule::Reporting, true));
    EXPECT_EQ(flagOf(QStringLiteral("hasreporting"), kSyncAnna), 1);
    // lastchange is the clock's now in UTC
    EXPECT_EQ(dateTime(QStringLiteral("select lastchange from users where user_nr = :u"),
                       {{QStringLiteral("u"), kSyncAnna}}),
              QDateTime(QDate(2025, 3, 10), QTime(11, 0)));
    // Stops the test here if there is no message, since first() on an empty list is not allowed.
    ASSERT_EQ(notifier->messages.size(), 1);
    // This refers into the notifier's list. The second switch appends to that list and may move
    // its contents, so the reference is read only before it.
    const TNotification &on = notifier->messages.first();
    EXPECT_EQ(on.text, QStringLiteral("Externes Reporting für Mitarbeiter \"Anna Berg [12]\" wurde aktiviert."));
    EXPECT_EQ(on.caption, QStringLiteral("Reporting"));
    EXPECT_EQ(on.icon, QStringLiteral("icoOK"));
    EXPECT_EQ(on.dontAskAgainKey, QStringLiteral("{84641D2D-E588-4928-88FE-CE5171ECACEE}"));

    ASSERT_TRUE(UserSwitchModule(nullptr, anna(), TUserModule::Reporting, false));
    EXPECT_EQ(flagOf(QStringLiteral("hasreporting"), kSyncAnna), 0);
    // The list is not cleared between the switches: the second message comes on top of the first.
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.last().text,
              QStringLiteral("Externes Reporting für Mitarbeiter \"Anna Berg [12]\" wurde deaktiviert."));
    EXPECT_EQ(notifier->messages.last().icon, QStringLiteral("icoDeactivate"));
    // the other employee is untouched
    EXPECT_EQ(flagOf(QStringLiteral("hasreporting"), kSyncMax), 0);
}

TEST_F(UserModuleRulesDb, WithoutTheEditRightNothingIsWritten)
{
    // The rights for sync clients don't count for the three module flags. Only the right to edit
    // employees, left out here, lets a switch through.
    KLGrantRightsForTest({kSyncClientRightNew, kSyncClientRightEdit});
    // Switching on is tried because the flags are expected to be 0: a write that slipped through
    // would show as 1.
    for (TUserModule module : {TUserModule::Reporting, TUserModule::Telephony, TUserModule::Outlook})
        EXPECT_FALSE(UserSwitchModule(nullptr, anna(), module, true));
    EXPECT_EQ(flagOf(QStringLiteral("hasreporting"), kSyncAnna), 0);
    EXPECT_EQ(flagOf(QStringLiteral("hascti"), kSyncAnna), 0);
    EXPECT_EQ(flagOf(QStringLiteral("hasoutlook"), kSyncAnna), 0);
    // A refusal is silent: the caller learns of it only from the returned false.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UserModuleRulesDb, TelephonyAndOutlookRefreshTheSessionOfTheLoggedInUser)
{
    // Anna is both the logged-in user and the target of the switches, which is the condition for
    // the session flags to follow.
    KLSetCurrentUser({kSyncAnna, QStringLiteral("Anna Berg"), QStringLiteral("Anna"), QStringLiteral("ABE"), false, 0,
                      QString(), QString()});
    KLGrantRightsForTest({kRightEditUsers});
    int lineStarts = 0;
    TUserModuleHooks hooks;
    // Stands in for opening the telephone line and only counts, so the test needs no telephony.
    // The counter is captured by reference and has to outlive the hooks.
    hooks.startCTILine = [&] { ++lineStarts; };
    ASSERT_TRUE(UserSwitchModule(nullptr, anna(), TUserModule::Telephony, true, hooks));
    EXPECT_EQ(flagOf(QStringLiteral("hascti"), kSyncAnna), 1);
    EXPECT_TRUE(KLCurrentUserHasCTI());
    EXPECT_TRUE(KLUserHasActiveSyncClient());   // Anna's client is active
    EXPECT_EQ(lineStarts, 1);
    ASSERT_FALSE(messagesWithCaption(QStringLiteral("Telefonie")).isEmpty());
    EXPECT_EQ(messagesWithCaption(QStringLiteral("Telefonie")).last().dontAskAgainKey,
              QStringLiteral("{8E84CA99-39EE-41CC-B20A-F18D8AE89CFB}"));
    ASSERT_TRUE(UserSwitchModule(nullptr, anna(), TUserModule::Telephony, false, hooks));
    EXPECT_FALSE(KLCurrentUserHasCTI());
    EXPECT_EQ(lineStarts, 1);   // switching off starts nothing
    // Switching telephony off has another key than switching it on, so hiding one message for good
    // leaves the other visible.
    EXPECT_EQ(messagesWithCaption(QStringLiteral("Telefonie")).last().dontAskAgainKey,
              QStringLiteral("{15BF5811-BB69-4C7C-A033-2BF56BB6A55D}"));

    ASSERT_TRUE(UserSwitchModule(nullptr, anna(), TUserModule::Outlook, true, hooks));
    EXPECT_EQ(flagOf(QStringLiteral("hasoutlook"), kSyncAnna), 1);
    EXPECT_TRUE(KLCurrentUserHasOutlook());

    // another employee's switch leaves the session alone
    TUserModuleTarget max = anna();
    // Only the key is changed, the copy keeps Anna's name. The key alone tells whose row and
    // session are meant.
    max.user_nr = kSyncMax;
    // Switched off on purpose: the session's Outlook flag is true at this point, so a switch that
    // ignored the user would turn it to false and be noticed.
    ASSERT_TRUE(UserSwitchModule(nullptr, max, TUserModule::Outlook, false, hooks));
    EXPECT_TRUE(KLCurrentUserHasOutlook());
    EXPECT_EQ(flagOf(QStringLiteral("hasoutlook"), kSyncAnna), 1);

    // read back from the row, as at log-in
    KLSetCurrentUserHasOutlook(false);
    // The session flag was just set against the row, where hasoutlook is still 1. Only a real read
    // from the table can bring it back. Telephony was switched off last, so its flag is read as
    // off.
    UserModuleRefreshSessionFlags();
    EXPECT_TRUE(KLCurrentUserHasOutlook());
    EXPECT_FALSE(KLCurrentUserHasCTI());
}

TEST_F(UserModuleRulesDb, AFailedUpdateShowsTheDatabaseErrorAndNoMessage)
{
    KLGrantRightsForTest({kRightEditUsers});
    KLSetCurrentUser({kSyncAnna, QStringLiteral("Anna Berg"), QStringLiteral("Anna"), QStringLiteral("ABE"), false, 0,
                      QString(), QString()});
    KLGrantRightsForTest({kRightEditUsers});
    // Without the table the update has to fail, although the right is granted and the target is
    // valid.
    exec(QStringLiteral("drop table users"), {});
    EXPECT_FALSE(UserSwitchModule(nullptr, anna(), TUserModule::Outlook, true));
    // The session flag must not run ahead of the database: what was not stored is not taken over
    // either.
    EXPECT_FALSE(KLCurrentUserHasOutlook());
    EXPECT_TRUE(messagesWithCaption(QStringLiteral("Outlookmodul")).isEmpty());
    // The error is the only message. A success message next to it would make this 2.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().type, TMsgDlgType::mtError);
}

TEST_F(UserModuleRulesDb, SyncMemoShowsTheCodeOnlyWithTheEditRight)
{
    const TUserSyncInfo info = UserReadSyncInfo(kSyncAnna);
    ASSERT_TRUE(info.found);
    // the newest finished run is the 12th, stored with its end before its
    // start: its earlier time counts
    const QStringList expected{
        QStringLiteral("Letzte Synchronisation: %1 UTC").arg(DateTimeToStr(TDateTime::fromQDateTime(
            QDateTime(QDate(2026, 3, 12), QTime(8, 0))))),
        QStringLiteral(" "),
        QStringLiteral("Sync-ID: ") + kSyncClientAnna.mid(1, 36),
        QStringLiteral("Activation code: 12345"),
        QStringLiteral(" "),
        QStringLiteral("SyncClient_Nr: ") + kSyncClientAnna,
        QStringLiteral("ServerDatabase_Nr: "),
        QStringLiteral("ClientDatabase_Nr: "),
        QStringLiteral("User_Nr: ") + kSyncAnna,
    };
    // keys come back in the server's case
    const auto keysAsWritten = [](QStringList lines) {
        // Writes the keys back in the spelling of the constants, also the one without braces in
        // the Sync-ID line. Only the case of the keys is evened out, the rest of each line is
        // still compared exactly.
        for (QString &line : lines)
            for (const QString &key : {kSyncClientAnna, kSyncAnna, kSyncClientAnna.mid(1, 36)})
                line.replace(key, key, Qt::CaseInsensitive);
        return lines;
    };
    EXPECT_EQ(keysAsWritten(UserSyncInfoLines(info, true)), expected);
    QStringList withoutCode = expected;
    // Index 3 is the line with the activation code. It goes as a whole, and the blank lines around
    // its block stay.
    withoutCode.removeAt(3);
    EXPECT_EQ(keysAsWritten(UserSyncInfoLines(info, false)), withoutCode);
}

TEST_F(UserModuleRulesDb, SyncMemoOfAClientThatNeverSynchronised)
{
    // Max's client is inactive: no memo
    EXPECT_FALSE(UserReadSyncInfo(kSyncMax).found);
    // A client that was not found gives no lines at all, not even the one saying that nothing was
    // synchronised yet.
    EXPECT_TRUE(UserSyncInfoLines(UserReadSyncInfo(kSyncMax), true).isEmpty());
    // active, with only an unfinished run
    exec(QStringLiteral("update syncclients set isactive = 1 where syncclient_nr = ?"), {kSyncClientMax});
    // Without an end the run doesn't count as finished, so Max has an active client but no last
    // synchronisation. The client has to be set active first, or no memo would be read.
    exec(QStringLiteral("update syncruns set timeend = null where syncclient_nr = ?"), {kSyncClientMax});
    const QStringList lines = UserSyncInfoLines(UserReadSyncInfo(kSyncMax), false);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("Letzte Synchronisation: noch nicht durchgeführt"));
    // a cancelled client counts as none
    exec(QStringLiteral("update syncclients set storniert = ? where syncclient_nr = ?"),
         {syncUtc(10, 8), kSyncClientMax});
    // isactive is still 1 from above, so it is the date in storniert alone that rules the client
    // out.
    EXPECT_FALSE(UserReadSyncInfo(kSyncMax).found);
    // an unusable key reads nothing
    EXPECT_FALSE(UserReadSyncInfo(QStringLiteral("' or 1=1 --")).found);
}

} // namespace

} // namespace kl::test
