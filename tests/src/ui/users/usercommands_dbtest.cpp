// The employee list commands on a database: the maintenance lock (its row
// before any notice, a lock across midnight), the import of directory users,
// remote log-out, deactivation and the bulk changes, and that every command
// run by a user without its right writes nothing (the settings and password
// commands: anyone but the system administrator).
#include "usercommands.h"
#include "usercmds_dbfixture.h"

#include "userrights.h"

#include "cmdline.h"
#include "configuration.h"
#include "guidkeys.h"
#include "kl_desktop.h"
#include "rightsfilters.h"
#include "usernames.h"
#include "usersettingstools.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// Calls the employee commands as plain functions and compares what they return with the rows they
// leave in the database. The notifier takes the place of the dialogs: a test queues answers and
// times before the call and afterwards reads the messages and time queries it recorded. The
// fixture signs in KLADMIN and sets the clock, and tests about missing rights sign in Anna
// instead. Commands sent to everyone get their targets from the list here, in which Bernd is the
// only one not logged in.
QList<TUserMessageTarget> listed()
{
    return {{QString::fromUtf16(KLAdminUserNr), true}, {kUserA, true}, {kUserB, false}, {kUserMeier, true}};
}

} // namespace

class UserCommandsDbTest : public UserCommandsDb {
protected:
    // Counts the rows of one command for all receivers together. In these tests 1 is the program
    // end, 3 the log-out and 6 the notice of a lock.
    int messages(int command)
    {
        return rows(QStringLiteral("select count(*) from messaging where command = %1").arg(command));
    }
};

TEST_F(UserCommandsDbTest, TheLockRowIsWrittenBeforeAnyNoticeAndTheNoticeReachesEveryoneButTheAdministrator)
{
    // The times are handed out in the order of the questions, start first and then end; the one
    // answer below belongs to the confirmation that follows them.
    notifier->dateTimes = {TDateTime::fromQDateTime(wtLocal(2026, 3, 10, 7, 5)),
                           TDateTime::fromQDateTime(wtLocal(2026, 3, 10, 8, 5))};
    notifier->answers = {mrYes};
    TUserUpdateLockResult result;
    // The observer is active only during this call, so the list holds the command's own statements
    // and none from the checks below.
    const QStringList sent = statementsSent([&] {
        result = UsersSetUpdateLock(nullptr, {QString::fromUtf16(KLAdminUserNr), kUserA, kUserB, kUserMeier});
    });
    // The key of the new row is used in the queries below, so there is no point in going on
    // without it.
    ASSERT_TRUE(result.done);

    // The proposals: now cut to the minute, then one hour later.
    ASSERT_EQ(notifier->dateTimeQueries.size(), 2);
    EXPECT_EQ(notifier->dateTimeQueries[0].caption, QStringLiteral("Update einspielen"));
    EXPECT_EQ(notifier->dateTimeQueries[0].label, QStringLiteral("Von"));
    EXPECT_EQ(notifier->dateTimeQueries[1].label, QStringLiteral("Bis"));
    EXPECT_EQ(notifier->startDateTimes[0].toQDateTime(), wtLocal(2026, 3, 10, 7, 5));
    EXPECT_EQ(notifier->startDateTimes[1].toQDateTime(), wtLocal(2026, 3, 10, 8, 5));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Befehl senden"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich für alle Mitarbeiter eine Programmsperre von \r\r07:05 bis "
                             "08:05\r\rverhängen?"));

    EXPECT_EQ(rows(QStringLiteral("select count(*) from updatelog")), 1);
    const TKLBoundValues key{{QStringLiteral("k"), result.updatelogNr}};
    // All conditions stand in one query on the new key, so a single wrong column brings the count
    // down to 0.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from updatelog where updatelog_nr = :k and active = 1 and "
                                  "nologin = 1 and username = 'KLADMIN' and storniert is null and date_finished is "
                                  "null"),
                   key),
              1);
    EXPECT_EQ(dateTime(QStringLiteral("select date_start from updatelog where updatelog_nr = :k"), key),
              wtLocal(2026, 3, 10, 7, 5));
    EXPECT_EQ(dateTime(QStringLiteral("select date_end from updatelog where updatelog_nr = :k"), key),
              wtLocal(2026, 3, 10, 8, 5));
    // The creation time keeps its seconds, 07:05:30, while the start of the lock is 07:05 as
    // entered.
    EXPECT_EQ(dateTime(QStringLiteral("select date_created from updatelog where updatelog_nr = :k"), key),
              wtLocal(2026, 3, 10, 7, 5, 30));

    // The notice also reaches B, who is not logged in; never the administrator.
    EXPECT_EQ(result.noticesSent, 3);
    EXPECT_EQ(messages(6), 3);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from messaging where command = 6 and user_nr = :k"),
                   {{QStringLiteral("k"), QString::fromUtf16(KLAdminUserNr)}}),
              0);
    // Both times travel in one text as hour-minute without leading zeros, so 07:05 and 08:05
    // become 7-5;8-5.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from messaging where command = 6 and {id parameter} = '7-5;8-5'")),
              3);
    // A notice is valid until the lock ends, so it expires together with the lock it announces.
    EXPECT_EQ(dateTime(QStringLiteral("select date_valid_till from messaging where user_nr = :k"),
                       {{QStringLiteral("k"), kUserB}}),
              wtLocal(2026, 3, 10, 8, 5));

    // -1 means not found yet, and the test on it keeps the position of the first match only. Later
    // notices therefore do not move firstNotice.
    qsizetype lockAt = -1, firstNotice = -1;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const QString s = sent[i].toLower();
        if (lockAt < 0 && s.contains(QStringLiteral("insert into updatelog")))
            lockAt = i;
        if (firstNotice < 0 && s.contains(QStringLiteral("insert into messaging")))
            firstNotice = i;
    }
    // Both positions must be real before they are compared: a lock insert that never happened
    // would leave -1, which is smaller than the position of any notice.
    ASSERT_GE(lockAt, 0);
    ASSERT_GE(firstNotice, 0);
    EXPECT_LT(lockAt, firstNotice);
}

TEST_F(UserCommandsDbTest, ALockAcrossMidnightEndsOnTheNextDay)
{
    // Both times carry the date of 10.03., so the end at 00:30 lies before the start at 23:30. The
    // command has to move the end to 11.03.; without that the lock would be over before it began.
    notifier->dateTimes = {TDateTime::fromQDateTime(wtLocal(2026, 3, 10, 23, 30)),
                           TDateTime::fromQDateTime(wtLocal(2026, 3, 10, 0, 30))};
    notifier->answers = {mrYes};
    const TUserUpdateLockResult result = UsersSetUpdateLock(nullptr, {kUserA});
    ASSERT_TRUE(result.done);
    const TKLBoundValues key{{QStringLiteral("k"), result.updatelogNr}};
    EXPECT_EQ(dateTime(QStringLiteral("select date_start from updatelog where updatelog_nr = :k"), key),
              wtLocal(2026, 3, 10, 23, 30));
    EXPECT_EQ(dateTime(QStringLiteral("select date_end from updatelog where updatelog_nr = :k"), key),
              wtLocal(2026, 3, 11, 0, 30));
    // The notice text carries no date, so the change of day shows only in the updatelog row. With
    // one receiver there is one notice.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from messaging where command = 6 and {id parameter} = "
                                  "'23-30;0-30'")),
              1);
}

TEST_F(UserCommandsDbTest, ALockCancelledAtAnyQuestionWritesNothing)
{
    // An empty list of times makes the notifier cancel the question. The second case supplies a
    // start only and so stops at the end, and the third gets through both times and is refused at
    // the confirmation.
    const struct {
        const char *name;
        QList<TDateTime> times;
        QList<int> answers;
    } cases[] = {
        {"start cancelled", {}, {}},
        {"end cancelled", {TDateTime::fromQDateTime(wtLocal(2026, 3, 10, 7, 5))}, {}},
        {"answered no",
         {TDateTime::fromQDateTime(wtLocal(2026, 3, 10, 7, 5)), TDateTime::fromQDateTime(wtLocal(2026, 3, 10, 8, 5))},
         {mrNo}},
    };
    // The cases share one database and the counts cover the whole table, so a row left by an
    // earlier case would also show up in the later ones.
    for (const auto &c : cases) {
        notifier->dateTimes = c.times;
        notifier->answers = c.answers;
        EXPECT_FALSE(UsersSetUpdateLock(nullptr, {kUserA}).done) << c.name;
        EXPECT_EQ(rows(QStringLiteral("select count(*) from updatelog")), 0) << c.name;
        EXPECT_EQ(messages(6), 0) << c.name;
    }
}

TEST_F(UserCommandsDbTest, ADirectoryImportCreatesNewLoginsAndReportsAndSkipsExistingOnes)
{
    const QString vertrieb = QStringLiteral("{0C200000-0000-4000-8000-000000000001}");
    // The default data may mark a group of its own. Clearing all marks first leaves "Vertrieb" as
    // the only default, so the membership check below has one possible answer.
    exec(QStringLiteral("update usergroups set isdefault = 0"));
    exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname, isdefault) values (?, 'Vertrieb', 1)"),
         {vertrieb});
    // The import is called without a workgroup, so the default one is looked up here to compare
    // with afterwards.
    const QString defaultWorkgroup = GetDefaultWorkgroupNr();

    // Each entry is the login, a bar and the full name. "meier" is written in lower case although
    // the stored login is MEIER, so the search for existing logins has to ignore case.
    const TDomainImportResult result = UsersImportDomainUsers(
        nullptr, {QStringLiteral("HMUELLER|Hans Peter Müller"), QStringLiteral("meier|Max Meier")}, QString());
    EXPECT_FALSE(result.refused);
    // The skipped login comes back as it was passed in, not in the spelling of the database.
    EXPECT_EQ(result.skipped, QStringList{QStringLiteral("meier")});
    ASSERT_EQ(result.created.size(), 1);

    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Der Mitarbeiter \"meier\" ist bereits in der Datenbank enthalten."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Mitarbeiter bereits vorhanden"));
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{5DB6CA8E-8866-44A0-B10C-FA2E4FC95148}"));

    const TKLBoundValues hm{{QStringLiteral("k"), result.created[0]}};
    EXPECT_EQ(value(QStringLiteral("select shortcut from users where user_nr = :k"), hm), QStringLiteral("HMUELLER"));
    // The name is split at its last space: "Hans Peter Müller" gives the first name "Hans Peter"
    // and the last name "Müller". A split at the first space would put "Peter" into the last name.
    EXPECT_EQ(value(QStringLiteral("select firstname from users where user_nr = :k"), hm),
              QStringLiteral("Hans Peter"));
    EXPECT_EQ(value(QStringLiteral("select lastname from users where user_nr = :k"), hm), QStringLiteral("Müller"));
    // Still one row in any spelling, so the skipped entry neither added a second Meier nor renamed
    // the first.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from users where upper(shortcut) = 'MEIER'")), 1);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from userusergroups where user_nr = :k and usergroup_nr = :g"),
                   {{QStringLiteral("k"), result.created[0]}, {QStringLiteral("g"), vertrieb}}),
              1);
    // A database need not have a default workgroup; without one there is no membership to look
    // for.
    if (IsGUIDSet(defaultWorkgroup)) {
        EXPECT_EQ(rows(QStringLiteral("select count(*) from workgroupusers where user_nr = :k and workgroup_nr = :g"),
                       {{QStringLiteral("k"), result.created[0]}, {QStringLiteral("g"), defaultWorkgroup}}),
                  1);
    }
}

TEST_F(UserCommandsDbTest, WithoutAMarkedRightsGroupTheImportUsesTheFallbackGroup)
{
    exec(QStringLiteral("update usergroups set isdefault = 0"));
    // With every mark cleared, the lookup has to return the fixed fallback key instead of nothing,
    // so that a new employee still gets a rights group.
    EXPECT_EQ(UsersDefaultUsergroupNr(), QString(kUsergroupDefaultFallback));
    const QString wg = QStringLiteral("{0C300000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname) values (?, 'Technik')"), {wg});
    // Nothing follows the bar, so this login has no name, and it is created all the same. The
    // workgroup passed here is the one the new employee joins.
    const TDomainImportResult result = UsersImportDomainUsers(nullptr, {QStringLiteral("SVC01|")}, wg);
    ASSERT_EQ(result.created.size(), 1);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from workgroupusers where user_nr = :k and workgroup_nr = :g"),
                   {{QStringLiteral("k"), result.created[0]}, {QStringLiteral("g"), wg}}),
              1);
}

TEST_F(UserCommandsDbTest, LoggingOutAllSkipsTheAdministratorAndEveryoneNotLoggedIn)
{
    notifier->answers = {mrYes};
    // Of the four targets the administrator is left out and Bernd is not logged in, so Anna and
    // Meier remain.
    EXPECT_EQ(UsersSendRemoteCommandToAll(TUserRemoteCommand::Logout, listed()), 2);
    EXPECT_EQ(messages(3), 2);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from messaging where user_nr = :a or user_nr = :b"),
                   {{QStringLiteral("a"), QString::fromUtf16(KLAdminUserNr)}, {QStringLiteral("b"), kUserB}}),
              0);
    // The confirmation and the closing report both count as messages, in that order.
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie wirklich alle Mitarbeiter automatisch ausloggen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Befehl senden"));
    EXPECT_EQ(notifier->messages[1].text, QStringLiteral("Befehl \"klmcLogout\" wurde gesendet."));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Fernsteuerung"));

    // No: nothing is sent and nothing reported.
    notifier->messages.clear();
    notifier->answers = {mrNo};
    // A refusal returns -1, which a caller can tell from 0, a run that found nobody to send to.
    EXPECT_EQ(UsersSendRemoteCommandToAll(TUserRemoteCommand::Terminate, listed()), -1);
    EXPECT_EQ(messages(1), 0);
    // The single message is the question; a report after "No" would make it two.
    EXPECT_EQ(notifier->messages.size(), 1);

    // One employee: no question, the program end and its report.
    notifier->messages.clear();
    // Bernd is not logged in, yet the command to a single employee is written. The login filter
    // applies to the command for all.
    EXPECT_TRUE(UsersSendRemoteCommandToUser(TUserRemoteCommand::Terminate, kUserB));
    EXPECT_EQ(messages(1), 1);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Befehl \"klmcTerminate\" wurde gesendet."));
}

TEST_F(UserCommandsDbTest, DeactivationAsksAndSwitchesTheEmployeeOff)
{
    notifier->answers = {mrNo};
    // "No" must leave the row as it was, so the flag is read back from the database and not only
    // taken from the return value.
    EXPECT_FALSE(UsersDeactivate(nullptr, kUserB, QStringLiteral("Bernd Baum")));
    EXPECT_EQ(value(QStringLiteral("select active from users where user_nr = :k"), {{QStringLiteral("k"), kUserB}}),
              QStringLiteral("1"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie den Mitarbeiter\r\n\r\n\"Bernd Baum\"\r\n\r\nwirklich deaktivieren?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Mitarbeiterkonto deaktivieren"));

    notifier->answers = {mrYes};
    EXPECT_TRUE(UsersDeactivate(nullptr, kUserB, QStringLiteral("Bernd Baum")));
    EXPECT_EQ(value(QStringLiteral("select active from users where user_nr = :k"), {{QStringLiteral("k"), kUserB}}),
              QStringLiteral("0"));

    // The built-in administrator is never deactivated, not even asked about.
    notifier->messages.clear();
    // The administrator's key is turned away before the question, which is why the message list
    // stays empty. A yes could therefore not switch the account off.
    EXPECT_FALSE(UsersDeactivate(nullptr, QString::fromUtf16(KLAdminUserNr), QStringLiteral("KLADMIN")));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UserCommandsDbTest, BulkChangesSetTheMainWorkgroupAndPriceGroupOfEverySelectedEmployee)
{
    const QString wg = QStringLiteral("{0C300000-0000-4000-8000-000000000002}");
    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname) values (?, 'Lager')"), {wg});
    const QString pg = QStringLiteral("{0C400000-0000-4000-8000-000000000001}");
    // The text in the middle is not a key. It is passed over and missing from the returned list,
    // while the employees before and after it are still changed.
    EXPECT_EQ(UsersSetMainWorkgroup({kUserA, QStringLiteral("kein Schlüssel"), kUserB}, wg),
              QStringList({kUserA, kUserB}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from users where mainworkgroup_nr = :g"), {{QStringLiteral("g"), wg}}),
              2);
    // The main workgroup is a column of the employee, membership a row of its own. The new
    // workgroup began without members, so both rows come from the command, which has to keep the
    // two in step.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from workgroupusers where workgroup_nr = :g and storniert is null"),
                   {{QStringLiteral("g"), wg}}),
              2);
    // The returned list names the employees that were changed, in the order they were passed in.
    EXPECT_EQ(UsersSetPricegroup({kUserA, kUserMeier}, pg), QStringList({kUserA, kUserMeier}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from users where pricegroup_nr = :g"), {{QStringLiteral("g"), pg}}),
              2);
}

TEST_F(UserCommandsDbTest, ACommandRunByAUserWithoutItsRightWritesNothing)
{
    const QString wg = QStringLiteral("{0C300000-0000-4000-8000-000000000003}");
    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname) values (?, 'Versand')"), {wg});
    const QString pg = QStringLiteral("{0C400000-0000-4000-8000-000000000002}");
    // Anna may edit employees, but is neither the system administrator nor may
    // she assign workgroups.
    signInAnna({QString(kUserRightView), QString(kUserRightEdit)});
    // Every question would be answered with yes and both times are ready, so a refusal below can
    // only come from the missing right and not from a cancelled dialog.
    notifier->answers = {mrYes, mrYes, mrYes, mrYes};
    notifier->dateTimes = {TDateTime::fromQDateTime(wtLocal(2026, 3, 10, 7, 5)),
                           TDateTime::fromQDateTime(wtLocal(2026, 3, 10, 8, 5))};

    // Each command has its own way to say no: done stays false, refused is set, the count is -1,
    // the result is false or the list of changed employees is empty.
    EXPECT_FALSE(UsersSetUpdateLock(nullptr, {kUserB}).done);
    EXPECT_TRUE(UsersImportDomainUsers(nullptr, {QStringLiteral("HMUELLER|Hans Peter Müller")}, QString()).refused);
    EXPECT_EQ(UsersSendRemoteCommandToAll(TUserRemoteCommand::Logout, listed()), -1);
    EXPECT_FALSE(UsersSendRemoteCommandToUser(TUserRemoteCommand::Terminate, kUserB));
    EXPECT_TRUE(UsersSetMainWorkgroup({kUserB}, wg).isEmpty());
    EXPECT_FALSE(UsersResetPassword(nullptr, kUserB));
    EXPECT_FALSE(UsersCopySettingsToClipboard(kUserB));

    EXPECT_EQ(rows(QStringLiteral("select count(*) from updatelog")), 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from messaging")), 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from users where upper(shortcut) = 'HMUELLER'")), 0);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from users where mainworkgroup_nr = :g"), {{QStringLiteral("g"), wg}}),
              0);
    // Neither a message nor a time query was recorded, so the right is checked before the user is
    // asked anything.
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(notifier->dateTimeQueries.isEmpty());

    // Without "Mitarbeiter bearbeiten": neither deactivation nor a price group.
    signInAnna({QString(kUserRightView)});
    // Editing was allowed in the first half, so these two commands are tried only now that the
    // edit right is gone. The yes answers from above are still in place.
    EXPECT_FALSE(UsersDeactivate(nullptr, kUserB, QStringLiteral("Bernd Baum")));
    EXPECT_TRUE(UsersSetPricegroup({kUserB}, pg).isEmpty());
    EXPECT_EQ(value(QStringLiteral("select active from users where user_nr = :k"), {{QStringLiteral("k"), kUserB}}),
              QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from users where pricegroup_nr = :g"), {{QStringLiteral("g"), pg}}),
              0);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UserCommandsDbTest, AnEmptySettingsTextIsReportedAndAFilledOneGoesToTheClipboard)
{
    // The test keeps its own pointer to the host, so it can read the clipboard after the command
    // has used it through the desktop functions.
    auto host = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scoped(host);
    // The fixture creates Bernd without any settings, which is what makes his text empty here.
    EXPECT_FALSE(UsersCopySettingsToClipboard(kUserB));
    ASSERT_EQ(notifier->messages.size(), 1);
    // The name comes from the same lookup the program offers, so the check does not depend on how
    // first and last name are put together.
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Die Benutzereinstellungen des Mitarbeiters \"%1\" sind leer.").arg(KLGetUsername(kUserB)));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
    EXPECT_TRUE(host->clipboardText().isEmpty());
}

TEST_F(UserCommandsDbTest, TheSettingsAndPasswordCommandsOfAnyoneButTheSystemAdministratorWriteNothing)
{
    auto host = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scoped(host);
    // Developer mode, the configuration and the user picker are shared beyond this test. They are
    // set up here and put back at the end so that later tests find them as before.
    SetDeveloperMode(true);
    KLConfigurationCreate();
    const QString settings = QStringLiteral("[General]\r\nLanguage=de\r\n[frmMain]\r\nLeft=10\r\n");
    // Bernd needs a settings text to begin with: resetting, copying or editing nothing could not
    // show a difference, and the check after each refusal expects the text to be there still.
    ASSERT_TRUE(KLPasteUserSettings(nullptr, kUserB, settings, false, false));
    exec(QStringLiteral("update users set IsLoggedIn = 0 where user_nr = ?"), {kUserMeier});
    int picks = 0, edits = 0;
    // The picker chooses Meier without a dialog and counts its calls. The hook it replaces is
    // returned and kept for the end of the test.
    const TKLPickUsersHook savedPicker =
        KLSetPickUsersHook([&picks](const QStringList &, const QString &, const QString &, QString &chosen) {
            ++picks;
            chosen = kUserMeier;
            return true;
        });
    // The editor appends a section, so the text it hands back differs from the stored one and
    // gives the command something to write.
    const TUserMemoInput edit = [&edits](QString &text) {
        ++edits;
        text += QStringLiteral("[Config]\r\nX=1\r\n");
        return true;
    };

    // Each command is wrapped to take the key of the signed-in user, so that one loop can run them
    // all. The two clearing commands use that key, because they work on the user's own settings;
    // the others ignore it.
    const struct {
        const char *name;
        std::function<bool(const QString &self)> run;
    } cases[] = {
        {"reset", [](const QString &) { return UsersResetSettings(nullptr, kUserB); }},
        {"paste", [](const QString &) { return UsersPasteSettingsFromClipboard(nullptr, kUserB); }},
        {"copy", [](const QString &) { return UsersCopySettings(nullptr, kUserB); }},
        {"edit", [&edit](const QString &) { return UsersEditSettings(nullptr, kUserB, edit); }},
        {"clear don't-show", [](const QString &self) { return UsersClearDontShow(nullptr, self); }},
        {"clear window settings", [](const QString &self) { return UsersClearFormSettings(nullptr, self); }},
        {"reset the KLADMIN password", [](const QString &) { return UsersResetAdminPassword(nullptr); }},
    };
    // Keeps the statements that change data. A refused command may still read, so selects must not
    // count; trimming and lower case keep the spelling of a statement from hiding a write.
    const auto writes = [](const QStringList &sent) {
        QStringList found;
        for (const QString &sql : sent) {
            const QString s = sql.trimmed().toLower();
            if (s.startsWith(QStringLiteral("insert")) || s.startsWith(QStringLiteral("update"))
                || s.startsWith(QStringLiteral("delete")))
                found << sql;
        }
        return found;
    };
    const QString clipboard = QStringLiteral("[General]\r\nLanguage=en\r\n");
    for (const auto &c : cases) {
        // Anna holds every employee right, but is not the system administrator.
        signInAnna({QString(kUserRightView), QString(kUserRightEdit), QString(kUserRightNew),
                    QString(kUserRightDelete), QString(kUserRightExport), QString(kUserRightAssignWorkgroups)});
        // The user parameters are filled again on each pass, since the administrator's run may
        // have emptied them. They hold a window section and a don't-show section, so both clearing
        // commands have something to remove.
        KLConfiguration()->userparamsini().setText(QStringLiteral("[General]\r\nA=1\r\n[frmMain]\r\nLeft=1\r\n"
                                                                  "[DontShowGUIDS]\r\n{X}=1\r\n"));
        // The clipboard gets a known text before each command, which serves as input for pasting
        // and as the mark for an unwanted change.
        host->setClipboardText(clipboard);
        notifier->messages.clear();
        notifier->answers = {mrYes, mrYes};
        picks = edits = 0;
        // Starts as true, so the false expected below must have come from the command.
        bool done = true;
        const QStringList refused = writes(statementsSent([&] { done = c.run(kUserA); }));
        EXPECT_FALSE(done) << c.name;
        EXPECT_TRUE(refused.isEmpty()) << c.name << ": " << refused.join(u'\n').toStdString();
        EXPECT_TRUE(notifier->messages.isEmpty()) << c.name;
        // Neither the picker nor the editor was opened, so the refusal comes before any input is
        // asked for.
        EXPECT_EQ(picks + edits, 0) << c.name;
        EXPECT_EQ(host->clipboardText(), clipboard) << c.name;
        // A reset that slipped through would leave Bernd's text empty.
        EXPECT_EQ(KLGetUserSettingsText(kUserB, false).isEmpty(), false) << c.name;

        // the system administrator's same command does its work
        signInAdmin();
        notifier->answers = {mrYes, mrYes};
        // The same command now runs with the administrator's own key. This second half shows that
        // the data was fit for the command and that the refusal above was not just a lack of
        // something to do.
        const QStringList written = writes(statementsSent([&] { c.run(QString::fromUtf16(KLAdminUserNr)); }));
        // A write statement or a changed clipboard counts as work done, so one check serves all
        // the commands.
        EXPECT_TRUE(!written.isEmpty() || host->clipboardText() != clipboard) << c.name;
        EXPECT_FALSE(notifier->messages.isEmpty()) << c.name;
        // The administrator's reset really empties Bernd's settings. They are put back while the
        // administrator is still signed in, because the next pass begins with Anna and again
        // expects a filled text.
        if (KLGetUserSettingsText(kUserB, false).isEmpty()) {
            ASSERT_TRUE(KLPasteUserSettings(nullptr, kUserB, settings, false, false));
        }
    }
    // The hook refers to local counters of this test, so it must be replaced before they go out of
    // scope.
    KLSetPickUsersHook(savedPicker);
    KLConfigurationFree();
    SetDeveloperMode(false);
}

} // namespace kl::test
