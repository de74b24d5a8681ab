// The employee dialog's defaults of a new employee, its save checks, the stamp
// card with the terminal upload and the delete of a stuck running entry, on
// every test server.
#include "useredit_dbfixture.h"

#include "kl_notifier.h"

using namespace kl;
using namespace kl::test;

namespace {

// Goes from the in-memory defaults set by UserEditNewUser to the stored row written by
// UserEditSave. The built-in account does not count as an administrator here: with no other one
// present the new employee gets the flag, while ANewUserBesideALiveAdministratorIsNone shows the
// opposite outcome.
TEST_F(UserEditDb, ANewUserOfANewDatabaseGetsTheDefaultsAndIsTheFirstAdministrator)
{
    TKLObjectUserDB user(main);
    const TUserEditSession s = session();
    const QString key = testKey(100);
    UserEditNewUser(user, s, key, QString(), QString());
    const TKLUserData &r = user.fields;
    // With no numbered employee the proposal starts at 1. The tests that first add number 7 expect
    // 8, so the proposal follows the highest number in use.
    EXPECT_EQ(r.persnr, 1);
    EXPECT_EQ(r.billingunit, 60);
    EXPECT_EQ(r.hoursday, 8.0);
    EXPECT_EQ(r.hoursdayplan, 7.0);
    EXPECT_EQ(r.daysweek, 5);
    // The default record carries level 2, but the row holds 5 after the save below, so the level
    // is changed on the way to the database and both values have to be checked.
    EXPECT_EQ(r.securitylevel, 2);
    EXPECT_TRUE(r.active);
    EXPECT_TRUE(r.isadmin);
    EXPECT_EQ(r.pricegroup_nr, QStringLiteral("{09A384F6-B273-4D18-A575-C65984B09EB3}"));
    EXPECT_EQ(r.mainworkgroup_nr, kStandardWorkgroup);
    EXPECT_EQ(r.creator_nr, QString::fromUtf16(KLAdminUserNr));

    TUserSaveContext ctx = context(user, s);
    // The inputs are untidy on purpose: the lower-case login must arrive as "ANNA" in the shortcut
    // column, and "Alt " must lose its trailing blank.
    ctx.input.loginname = QStringLiteral("anna");
    ctx.input.firstname = QStringLiteral(" Anna ");
    ctx.input.lastname = QStringLiteral("Alt ");
    const TUserSaveResult saved = UserEditSave(ctx);
    ASSERT_TRUE(saved.saved) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(userValue(key, QStringLiteral("securitylevel")), QStringLiteral("5"));
    EXPECT_EQ(userValue(key, QStringLiteral("admin")), QStringLiteral("1"));
    EXPECT_EQ(userValue(key, QStringLiteral("shortcut")), QStringLiteral("ANNA"));
    EXPECT_EQ(userValue(key, QStringLiteral("lastname")), QStringLiteral("Alt"));
    EXPECT_EQ(userValue(key, QStringLiteral("persnr")), QStringLiteral("1"));
    // The default rights group and the main workgroup's membership come along.
    EXPECT_EQ(count(QStringLiteral("select count(*) from userusergroups where user_nr = :u and usergroup_nr = :g and "
                                   "storniert is null"),
                    {{QStringLiteral("u"), key}, {QStringLiteral("g"), kDefaultGroup}}),
              1);
    // Membership needs a row of its own besides mainworkgroup_nr in the user record; without it
    // the employee would name a main workgroup without belonging to it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where user_nr = :u and workgroup_nr = :g and "
                                   "storniert is null"),
                    {{QStringLiteral("u"), key}, {QStringLiteral("g"), kStandardWorkgroup}}),
              1);
    // A successful save must leave the object level with the stored row, otherwise it would still
    // report unsaved changes.
    EXPECT_FALSE(user.HasChanged());
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

// MEIER is a live employee without the administrator flag, so the new employee still becomes the
// first administrator. The flag belongs to the new record alone and must not leak into the rights
// of the person who creates it.
TEST_F(UserEditDb, ANewUserMadeByANonAdministratorIsAdministratorButTheSessionStaysWithout)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    signInWith(kEditMeier, QStringLiteral("MEIER"), {QString(kUserRightView), QString(kUserRightNew)});
    TKLObjectUserDB user(main);
    const TUserEditSession s = session();
    const QString key = testKey(101);
    // The fourth argument presets the login name, which is why only the last name has to be filled
    // in before the save.
    UserEditNewUser(user, s, key, QStringLiteral("ANNA"), QString());
    EXPECT_TRUE(user.fields.isadmin);
    // The highest number present is MEIER's 7, so the proposal is 7 + 1 = 8.
    EXPECT_EQ(user.fields.persnr, 8);
    EXPECT_FALSE(KLCurrentUserIsAdmin());

    TUserSaveContext ctx = context(user, s);
    ctx.input.lastname = QStringLiteral("Alt");
    ASSERT_TRUE(UserEditSave(ctx).saved) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(userValue(key, QStringLiteral("admin")), QStringLiteral("1"));
    // Checked a second time because the save writes an administrator row; neither the session's
    // rights nor its user may follow from that.
    EXPECT_FALSE(KLCurrentUserIsAdmin());
    EXPECT_EQ(KLCurrentUserNr(), kEditMeier);
}

TEST_F(UserEditDb, ANewUserBesideALiveAdministratorIsNone)
{
    // The last argument makes MEIER an administrator. That is what differs from the preceding
    // test's employee, so the changed isadmin result comes from this flag, while the number is
    // again 7 + 1 = 8.
    addUser(kEditMeier, QStringLiteral("MEIER"), 7, QStringLiteral("Meier"), true);
    TKLObjectUserDB user(main);
    UserEditNewUser(user, session(), testKey(102), QString(), QString());
    EXPECT_FALSE(user.fields.isadmin);
    EXPECT_FALSE(user.fields.klapienabled);
    EXPECT_EQ(user.fields.persnr, 8);
}

// Runs one table of inputs through new record, context and save. Each failing row has a single
// fault and is otherwise valid, so the message names the check that stopped it. The row that saves
// has to stay last: it stores the login ANNA, which earlier rows use too and which would then be
// reported as taken.
TEST_F(UserEditDb, EachFailedSaveCheckShowsItsMessageFocusesItsFieldAndWritesNothing)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    TUserEditSession s = session();
    s.usepassword = 1;
    // The limits are tested at their edges: "abc12" has 5 characters and misses the minimum of 6,
    // 20 characters pass, and 21 exceed the maximum.
    s.passwordMinimumLength = 6;
    const QString twenty = QStringLiteral("abcdefghij0123456789");
    const struct {
        const char *name;
        QString login;
        // A null string keeps the number proposed by UserEditNewUser; other text replaces it.
        // "007" must collide with the stored 7, so the comparison is by number, while the message
        // repeats the text as typed.
        QString persnr;
        QString lastname;
        QString password;
        // Removes the built-in account's row for this round. With the row present, the check for
        // taken names answers first; without it, the refusal of the reserved name itself becomes
        // visible.
        bool withoutBuiltIn;
        // An empty message marks the row that is expected to save.
        QString message;
        QString caption;
        TUserEditField focus;
    } cases[] = {
        {"21 characters", QStringLiteral("ANNA"), QString(), QStringLiteral("Alt"), twenty + u'x', false,
         QStringLiteral("Das Passwort darf maximal 20 Zeichen lang sein."), QStringLiteral("Eingabeprüfung"),
         TUserEditField::Password1},
        {"kladmin beside the built-in row", QStringLiteral("kladmin"), QString(), QStringLiteral("Alt"), twenty, false,
         QStringLiteral("Der Benutzername \"KLADMIN\" ist bereits vergeben."), QStringLiteral("Eingabeprüfung"),
         TUserEditField::Loginname},
        {"kladmin without the built-in row", QStringLiteral("kladmin"), QString(), QStringLiteral("Alt"), twenty, true,
         QStringLiteral("Der Anmeldename \"KLADMIN\" kann nicht vergeben werden."), QStringLiteral("Eingabeprüfung"),
         TUserEditField::Loginname},
        {"MEIER taken", QStringLiteral("MEIER"), QString(), QStringLiteral("Alt"), twenty, false,
         QStringLiteral("Der Benutzername \"MEIER\" ist bereits vergeben."), QStringLiteral("Eingabeprüfung"),
         TUserEditField::Loginname},
        {"personnel number 007", QStringLiteral("ANNA"), QStringLiteral("007"), QStringLiteral("Alt"), twenty, false,
         QStringLiteral("Personalnummer 007 ist bereits an Benutzer \"MEIER\" vergeben.\r\rBitte wählen Sie eine "
                        "andere."),
         QStringLiteral("Eingabeprüfung"), TUserEditField::Persnr},
        {"empty last name", QStringLiteral("ANNA"), QString(), QStringLiteral("  "), twenty, false,
         QStringLiteral("Bitte geben Sie einen Nachnamen ein."), QStringLiteral("Pflichteingabe"),
         TUserEditField::Lastname},
        {"too short", QStringLiteral("ANNA"), QString(), QStringLiteral("Alt"), QStringLiteral("abc12"), false,
         QStringLiteral("Das Passwort muss mindestens 6 Zeichen haben."), QStringLiteral("Eingabeprüfung"),
         TUserEditField::Password1},
        {"20 characters", QStringLiteral("ANNA"), QString(), QStringLiteral("Alt"), twenty, false, QString(), QString(),
         TUserEditField::None},
    };
    int key = 200;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The notifier collects across rounds, so it is emptied to let the count of one below
        // refer to this row only.
        notifier->messages.clear();
        if (c.withoutBuiltIn)
            exec(QStringLiteral("delete from users where user_nr = ?"), {QString::fromUtf16(KLAdminUserNr)});
        // Counted after the possible delete above, so that the comparison with the count after the
        // save measures the save alone.
        const int before = count(QStringLiteral("select count(*) from users"));
        TKLObjectUserDB user(main);
        // Each round gets its own key, from 201 upwards, so a row never meets the record of an
        // earlier round.
        const QString userNr = testKey(++key);
        UserEditNewUser(user, s, userNr, QString(), QString());
        TUserSaveContext ctx = context(user, s);
        ctx.input.loginname = c.login;
        ctx.input.lastname = c.lastname;
        if (!c.persnr.isNull())
            ctx.input.persnr = c.persnr;
        // Both password fields get the same text, so no row can fail because the two differ.
        ctx.input.password1 = c.password;
        ctx.input.password2 = c.password;
        const TUserSaveResult result = UserEditSave(ctx);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(result.saved) << notifier->texts().join(u'\n').toStdString();
            EXPECT_EQ(count(QStringLiteral("select count(*) from users")), before + 1);
            // Only the hash is stored.
            EXPECT_NE(userValue(userNr, QStringLiteral("password")), c.password);
            EXPECT_FALSE(userValue(userNr, QStringLiteral("password")).isEmpty());
        } else {
            EXPECT_FALSE(result.saved);
            EXPECT_EQ(result.failed.focus, c.focus);
            // Exactly one message means the checks stop at the first failure. It is an ASSERT
            // because the lines below index the first entry, which must exist.
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].text, c.message);
            EXPECT_EQ(notifier->messages[0].caption, c.caption);
            EXPECT_EQ(count(QStringLiteral("select count(*) from users")), before);
        }
        // Puts the built-in account back, so the following rows again run with it present.
        if (c.withoutBuiltIn)
            exec(QStringLiteral("insert into users (user_nr, shortcut, lastname, admin, active, loginmode) values (?, "
                                "'KLADMIN', 'KLADMIN', 1, 1, 0)"),
                 {QString::fromUtf16(KLAdminUserNr)});
    }
}

// The dialog shows a mask of eight asterisks in place of the password, and the length check counts
// that mask like typed text: 8 is less than 10 and fails, while a minimum of 8 is just met.
TEST_F(UserEditDb, TheOwnRecordStillShowingTheMaskFailsALongerMinimumLength)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    signInWith(kEditMeier, QStringLiteral("MEIER"), {QString(kUserRightView), QString(kUserRightEdit)});
    TUserEditSession s = session();
    s.usepassword = 1;
    s.passwordMinimumLength = 10;
    TKLObjectUserDB user(main);
    ASSERT_EQ(user.ReadFromDB(kEditMeier), KLObjResultOk);
    // The snapshot is taken straight after the read and before any input is applied, so it holds
    // the record as stored.
    user.TakeSnapshot();
    TUserSaveContext ctx = context(user, s);
    EXPECT_EQ(ctx.input.password1, QStringLiteral("********"));
    ctx.input.firstname = QStringLiteral("Moritz");
    const TUserSaveResult result = UserEditSave(ctx);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.failed.focus, TUserEditField::Password1);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Das Passwort muss mindestens 10 Zeichen haben."));
    // The first name was valid, yet it is not written: a failed password check refuses the whole
    // save, not just the password.
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("firstname")), QStringLiteral("Max"));

    // With a minimum of 8 the mask passes and the password stays as it was.
    s.passwordMinimumLength = 8;
    // The context was built with the minimum of 10, so it has to be given the changed session. Its
    // input stays as it is, with the mask and "Moritz" still in place.
    ctx.session = s;
    notifier->messages.clear();
    EXPECT_TRUE(UserEditSave(ctx).saved) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("firstname")), QStringLiteral("Moritz"));
    // userValue shows a database NULL as "<null>". The column was NULL before, so this proves that
    // the mask is not taken for a new password and hashed.
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("password")), QStringLiteral("<null>"));
}

// The right is enforced in UserEditSave and not when the record is prepared: UserEditNewUser runs
// without a message, and the one message counted below comes from the save.
TEST_F(UserEditDb, AUserWhoMayOnlyViewEmployeesCannotSaveANewOne)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7, QStringLiteral("Meier"), true);
    signInWith(kEditAnna, QStringLiteral("ANNA"), {QString(kUserRightView)});
    TKLObjectUserDB user(main);
    const TUserEditSession s = session();
    UserEditNewUser(user, s, testKey(300), QStringLiteral("NEU"), QString());
    TUserSaveContext ctx = context(user, s);
    ctx.input.lastname = QStringLiteral("Neu");
    const int before = count(QStringLiteral("select count(*) from users"));
    const TUserSaveResult result = UserEditSave(ctx);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(count(QStringLiteral("select count(*) from users")), before);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Sie haben keine Rechte um Mitarbeiter anzulegen."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtesystem"));

    // Editing an existing user needs "Mitarbeiter bearbeiten" in the same way.
    TKLObjectUserDB meier(main);
    ASSERT_EQ(meier.ReadFromDB(kEditMeier), KLObjResultOk);
    // The context is built for an existing record this time, so the save has to ask for the edit
    // right, which the signed-in user lacks as well.
    TUserSaveContext edit = context(meier, s);
    edit.input.lastname = QStringLiteral("Anders");
    EXPECT_FALSE(UserEditSave(edit).saved);
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("lastname")), QStringLiteral("Meier"));
}

// Two different outcomes of a card number: a free one is stored and queues a terminal command,
// whereas one held by another employee is dropped with a message while the other fields are still
// saved.
TEST_F(UserEditDb, AFreeStampCardQueuesOneUploadAndANumberOfAnotherIsRefusedWhileTheRestIsSaved)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    addUser(kEditAnna, QStringLiteral("ANNA"), 12, QStringLiteral("Alt"));
    // Anna holds this number through her user row alone; no stampcards row is created for it. The
    // refusal further down therefore rests on the users table.
    exec(QStringLiteral("update users set cardnumber = '0009999' where user_nr = ?"), {kEditAnna});
    exec(QStringLiteral("insert into cardreaders (cardreader_nr, readername, active) values (?, 'Eingang', 1)"),
         {testKey(60)});
    exec(QStringLiteral("insert into stampcards (stampcard_nr, cardnumber, active) values (?, '0004711', 1)"),
         {testKey(61)});
    TUserEditSession s = session();
    s.worktime = true;
    // A command without date_executed is still waiting for its terminal.
    const QString pending = QStringLiteral("select count(*) from cardreadercommands where commandnumber = 9 and "
                                           "date_executed is null");

    // The first round assigns the card, the second saves the same number again from a freshly read
    // record. The command count must be 1 after both, so repeating a save does not queue a second
    // upload.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TKLObjectUserDB user(main);
        ASSERT_EQ(user.ReadFromDB(kEditMeier), KLObjResultOk);
        user.TakeSnapshot();
        TUserSaveContext ctx = context(user, s);
        ctx.input.cardnumber = QStringLiteral("0004711");
        ASSERT_TRUE(UserEditSave(ctx).saved) << notifier->texts().join(u'\n').toStdString();
        EXPECT_EQ(userValue(kEditMeier, QStringLiteral("cardnumber")), QStringLiteral("0004711"));
        // The total and the pending count are both checked: together they show that the single
        // command is neither duplicated nor marked as executed.
        EXPECT_EQ(count(QStringLiteral("select count(*) from cardreadercommands")), 1);
        EXPECT_EQ(count(pending), 1);
    }
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();

    TKLObjectUserDB user(main);
    ASSERT_EQ(user.ReadFromDB(kEditMeier), KLObjResultOk);
    user.TakeSnapshot();
    TUserSaveContext ctx = context(user, s);
    ctx.input.cardnumber = QStringLiteral("0009999");
    ctx.input.lastname = QStringLiteral("Meier-Neu");
    // The save reports success although the card number is refused, so a caller cannot tell the
    // refusal from this result; it shows in the message.
    EXPECT_TRUE(UserEditSave(ctx).saved);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Doppelte Nummernvergabe"));
    // The refused number does not bring the old one back: 0004711 is gone and the column is empty.
    // It is an empty text and not NULL, which userValue would return as "<null>".
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("cardnumber")), QString());
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("lastname")), QStringLiteral("Meier-Neu"));
    EXPECT_EQ(userValue(kEditAnna, QStringLiteral("cardnumber")), QStringLiteral("0009999"));
    // Still the one command from the rounds above, so neither the refused number nor the cleared
    // card queues another.
    EXPECT_EQ(count(QStringLiteral("select count(*) from cardreadercommands")), 1);
}

// The permission depends on two things, the edit right and whether the record is the signed-in
// user's own; either is enough. The table covers neither, the right alone and ownership alone.
TEST_F(UserEditDb, AStuckRunningEntryIsDeletedOnlyWithTheEditRightOrOnTheOwnRecord)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    addUser(kEditAnna, QStringLiteral("ANNA"), 12, QStringLiteral("Alt"));
    // Restores the same start for every case: one open entry, one finished entry and an active
    // project. The delete comes first because the fixed keys are inserted again each time and a
    // previous case may have left rows behind.
    const auto addTimes = [this] {
        exec(QStringLiteral("delete from times"));
        exec(QStringLiteral("insert into times (times_nr, user_nr, fromtime, tilltime) values (?, ?, :now, NULL)"),
             {testKey(70), kEditMeier});
        exec(QStringLiteral("insert into times (times_nr, user_nr, fromtime, tilltime) values (?, ?, :now, :now)"),
             {testKey(71), kEditMeier});
        exec(QStringLiteral("update users set activeproject_nr = ? where user_nr = ?"), {testKey(72), kEditMeier});
    };
    // An entry counts as running while its tilltime is NULL, which tells the first inserted row
    // from the second.
    const QString running = QStringLiteral("select count(*) from times where user_nr = :u and tilltime is null");
    const TKLBoundValues meier{{QStringLiteral("u"), kEditMeier}};
    const struct {
        const char *name;
        QString signedIn;
        QStringList rights;
        bool deleted;
    } cases[] = {
        {"another user's, view right only", kEditAnna, {QString(kUserRightView)}, false},
        {"another user's, with the edit right", kEditAnna, {QString(kUserRightView), QString(kUserRightEdit)}, true},
        {"own record without the edit right", kEditMeier, {QString(kUserRightView)}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        addTimes();
        notifier->messages.clear();
        signInWith(c.signedIn, QStringLiteral("X"), c.rights);
        // Detecting the entry does not depend on rights; it is found even in the case that may not
        // delete it.
        EXPECT_TRUE(UserEditHasActiveTimestamp(kEditMeier));
        // No answer is queued in this loop, yet the permitted cases delete, so the test notifier's
        // default answer is a consent.
        EXPECT_EQ(UserEditDeleteActiveTimestamp(nullptr, kEditMeier, QStringLiteral("Max"), QStringLiteral("Meier")),
                  c.deleted);
        EXPECT_EQ(count(running, meier), c.deleted ? 0 : 1);
        // The finished entry has to survive: a delete leaves 0 running and 1 in total, a refusal
        // leaves 1 and 2.
        EXPECT_EQ(count(QStringLiteral("select count(*) from times where user_nr = :u"), meier), c.deleted ? 1 : 2);
        // The active project must be cleared together with the entry and kept when the delete is
        // refused, so the NULL test has to equal the expected outcome in both directions.
        EXPECT_EQ(userValue(kEditMeier, QStringLiteral("activeproject_nr")) == QStringLiteral("<null>"), c.deleted);
        // Either path shows one message: the question before a delete, or the refusal of the
        // rights system, which must come without a question.
        ASSERT_EQ(notifier->messages.size(), 1);
        if (c.deleted) {
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel löschen"));
            EXPECT_TRUE(notifier->messages[0].text.startsWith(
                QStringLiteral("Wollen Sie wirklich den aktuellen Zeitstempel des Mitarbeiters \"Max Meier")));
        } else {
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtesystem"));
        }
    }
    // "No" leaves the entry.
    addTimes();
    // The last case left Meier signed in on his own record, so the permission is given and the
    // "No" is the reason nothing is deleted.
    notifier->answers = {mrNo};
    EXPECT_FALSE(UserEditDeleteActiveTimestamp(nullptr, kEditMeier, QStringLiteral("Max"), QStringLiteral("Meier")));
    EXPECT_EQ(count(running, meier), 1);
}

// Covers two questions a save can ask before it writes. In both, "No" must abort the save without
// touching the database; for the unknown account a later "Yes" must let the same input through.
TEST_F(UserEditDb, ATakenAwayLoginIsAskedForAndAnUnknownNetworkAccountToo)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    TUserEditSession s = session();
    TKLObjectUserDB user(main);
    ASSERT_EQ(user.ReadFromDB(kEditMeier), KLObjResultOk);
    user.TakeSnapshot();
    TUserSaveContext ctx = context(user, s);
    // The stored mode is 0, so the change to 1 is what raises the question.
    ctx.input.loginmode = 1;
    notifier->answers = {mrNo};
    EXPECT_FALSE(UserEditSave(ctx).saved);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Ändern des Anmeldemodus"));
    // The key identifies this question for the "don't ask again" choice, so changing it would
    // detach choices already stored under it.
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{A06B45D4-A5B0-4D71-AA12-E317D00DCC7E}"));
    EXPECT_EQ(userValue(kEditMeier, QStringLiteral("loginmode")), QStringLiteral("0"));

    // A new login name the directory does not know: "No" keeps the dialog open on the name.
    notifier->messages.clear();
    TKLObjectUserDB fresh(main);
    UserEditNewUser(fresh, s, testKey(400), QStringLiteral("GEIST"), QString());
    TUserSaveContext add = context(fresh, s);
    add.input.lastname = QStringLiteral("Geist");
    // The lambda below captures this list by reference, so the list has to exist for as long as
    // the context is saved with it.
    QStringList asked;
    // Replaces the directory lookup, so the test needs no network: every name counts as unknown,
    // and the names asked for are recorded.
    add.lookupAccount = [&asked](const QString &name) {
        asked << name;
        return false;
    };
    notifier->answers = {mrNo};
    const TUserSaveResult refused = UserEditSave(add);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.failed.focus, TUserEditField::Loginname);
    // Comparing the whole list also proves that the lookup ran just once, with the login name
    // preset in UserEditNewUser.
    EXPECT_EQ(asked, QStringList{QStringLiteral("GEIST")});
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Mitarbeiter hinzufügen"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from users where user_nr = :k"), {{QStringLiteral("k"), testKey(400)}}),
              0);
    // The same context is saved again after the refusal, so a refused save must leave the record
    // in a state that can still be saved. An unknown account is a question, not a hard stop.
    notifier->answers = {mrYes};
    EXPECT_TRUE(UserEditSave(add).saved);
}

// The card combo offers the live active cards nobody else holds: the
// user's own, the free one, not another user's, an inactive or a cancelled one.
TEST_F(UserEditDb, TheFreeStampCardsAreTheLiveActiveOnesNobodyElseHolds)
{
    addUser(kEditMeier, QStringLiteral("MEIER"), 7);
    addUser(kEditAnna, QStringLiteral("ANNA"), 12, QStringLiteral("Berg"));
    // A card is held through the number in the user row; the stampcards rows below carry no owner.
    exec(QStringLiteral("update users set cardnumber = '0001' where user_nr = ?"), {kEditMeier});
    exec(QStringLiteral("update users set cardnumber = '0002' where user_nr = ?"), {kEditAnna});
    const QString card = QStringLiteral("insert into stampcards (stampcard_nr, cardnumber, active, storniert) "
                                        "values (?, ?, ?, ?)");
    // A null variant that keeps the type QDateTime, so the storniert parameter is bound as a NULL
    // of a date type and the card counts as live.
    const QVariant live = QVariant(QMetaType::fromType<QDateTime>());
    exec(card, {testKey(81), QStringLiteral("0001"), 1, live});
    exec(card, {testKey(82), QStringLiteral("0002"), 1, live});
    exec(card, {testKey(83), QStringLiteral("0003"), 1, live});
    exec(card, {testKey(84), QStringLiteral("0004"), 0, live});
    exec(card, {testKey(85), QStringLiteral("0005"), 1, QDateTime(QDate(2026, 1, 5), QTime(9, 0))});
    // Of the five cards, 0002 drops out as Anna's, 0004 as inactive and 0005 as cancelled. 0001
    // stays because Meier himself holds it.
    EXPECT_EQ(UserEditFreeStampcards(kEditMeier), (QStringList{QStringLiteral("0001"), QStringLiteral("0003")}));
    // Without a user there is no own card to keep, so 0001 now counts as held by somebody else and
    // 0003 alone remains.
    EXPECT_EQ(UserEditFreeStampcards(QString()), QStringList{QStringLiteral("0003")});
}

} // namespace
