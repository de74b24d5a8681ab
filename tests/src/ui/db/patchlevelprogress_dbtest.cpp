// The desktop's side of a patch run on every test server: the error window
// of a failed level, and the run that lacks the rights to change the schema,
// with its login that reconnects the connection being patched.

#include "patchlevelprogress_dbfixture.h"

using namespace kl;
using namespace kl::test;

// Runs KLDBApplyPatchLevels against a live test database and answers the windows it opens through
// a TModalScript, because the call does not return while such a window is open. One test sends a
// failing level through the driver and compares the error window, the outcome, the tables and the
// patch log. Another gives a database stopped at level 93 to a role that may not create tables and
// follows the run through the rights question and a new login. The last one calls that login
// directly and cancels it. Script and sink have to exist before the call, and what they collected
// is compared after it.
TEST_F(PatchRunDialogs, FailedLevelOpensItsErrorListAndIsRolledBackWhereTheServerAllows)
{
    // A level that creates a table and then fails on a statement.
    TKLPatchStep failing;
    failing.name = QStringLiteral("KLDBPatchlevel83");
    failing.level = 83;
    failing.run = [](TKLADConnection *adc, TKLPatchProgressSink *pw, QStringList *errors, bool) {
        // A level that is not needed counts as success and returns before PatchlevelBegin, so it
        // neither shows nor logs anything.
        if (!KLDBNeedsPatchlevel(adc, pw, 83))
            return true;
        // Two steps are announced, one per statement. Each is counted whether or not its statement
        // worked, so the bar reaches 2 of 2 here too.
        PatchlevelBegin(adc, 83, 2, errors);
        bool ok = KLDBExecSQLAdc(adc, QStringLiteral("create table klneu83 (a integer)"), false, errors);
        PatchlevelProgressStep();
        // The call stands left of && so that the insert is sent whatever the first statement gave.
        // With ok in front, a failed create would skip it and its error would be missing from the
        // list.
        ok = KLDBExecSQLAdc(adc, QStringLiteral("insert into nirgends83 (a) values (1)"), false, errors) && ok;
        PatchlevelProgressStep();
        // The log row with ok = false is what the count at the end of the test looks for. It is
        // written before PatchlevelEnd, which shows the collected errors in a window and waits
        // there.
        KLDBWritePatchlog(adc, 83, ok, errors);
        PatchlevelEnd(adc, 83, ok, errors);
        return ok;
    };
    // This list replaces the built-in steps, so level 83 is the whole run. TearDown brings the
    // built-in ones back with an empty list.
    KLDBSetPatchStepsForTests({failing});
    TWatchedDesktopProgress sink;
    TKLScopedPatchProgressSink scoped(&sink);
    QStringList captions, labels, texts;
    TModalScript script([&](QWidget *w) {
        captions << w->windowTitle();
        // The children are looked up by object name. If one is missing its list stays empty, and
        // value(0) below yields an empty string that fails the comparison instead of crashing.
        if (auto *l = w->findChild<QLabel *>(QStringLiteral("lbText")))
            labels << l->text();
        if (auto *m = w->findChild<QPlainTextEdit *>(QStringLiteral("Memo")))
            texts << m->toPlainText();
        // The click ends the window's own loop; without it the patch run would wait here for good.
        if (auto *ok = w->findChild<QPushButton *>(QStringLiteral("btnOk")))
            ok->click();
    });
    EXPECT_FALSE(KLDBApplyPatchLevels(main, {.askFirst = false}));

    // SQLite patches each level in a transaction of its own; the servers whose
    // DDL commits at once (and Firebird, see the driver) keep what ran.
    const bool rolledBack = server() == TestServer::SQLite;
    // Asserted rather than expected, since captions[0] is read next. A count of one also shows
    // that no second modal window came up.
    ASSERT_EQ(captions.size(), 1) << uidbText(captions.join(u'|'));
    EXPECT_EQ(captions[0], QStringLiteral("Fehler beim Durchführen von Patchlevel 83.") +
                               (rolledBack ? QStringLiteral(" Alle Änderungen werden zurückgenommen.") : QString()));
    EXPECT_EQ(labels.value(0), QStringLiteral("Fehlerprotokoll"));
    EXPECT_TRUE(texts.value(0).startsWith(QStringLiteral("FEHLER: "))) << uidbText(texts.value(0));
    EXPECT_TRUE(texts.value(0).contains(QStringLiteral("nirgends83"))) << uidbText(texts.value(0));
    // The window is gone once the run returns, so text and colour come from the copy the sink took
    // at the 3 s pause. The level is still 0, hence the wording for a creation and not for an
    // update.
    EXPECT_EQ(sink.outcome.text, QStringLiteral("Die Datenbank konnte nicht vollständig erstellt werden.\nAktueller Patchlevel = 0."));
    EXPECT_EQ(sink.outcome.colour, QColor(255, 0, 0));
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 0);
    bool tableKept = false;
    // The names are compared without regard to case because some servers report unquoted names in
    // upper case.
    for (const QString &t : main->Database().tables(QSql::Tables))
        tableKept = tableKept || t.compare(QStringLiteral("klneu83"), Qt::CaseInsensitive) == 0;
    EXPECT_EQ(tableKept, !rolledBack);
    // The failure stays on record.
    EXPECT_EQ(value(main, QStringLiteral("select count(*) from patchlog where newpatchlevel = 83 and successfull = 0")), 1);
}

TEST_F(PatchRunDialogs, MissingRightsOfferTheManualAndALoginThatReconnectsThePatchedConnection)
{
    if (server() != TestServer::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL roles";
    // The database stopped at level 93, built by its owner.
    KLDBSetPatchStepsForTests(stepsUpTo(93));
    {
        TKLRecordingPatchProgress quiet;
        TKLScopedPatchProgressSink scopedQuiet(&quiet);
        // Building up to 93 leaves 94 to 98 for the run under test. The block ends the quiet
        // sink's scope before that run registers its own.
        ASSERT_TRUE(KLDBApplyPatchLevels(main, KLPatchUnattended)) << uidbText(notifier->texts().join(u'\n'));
    }
    // Back to the built-in steps; with the list cut at 93 the later run would find nothing to do.
    KLDBSetPatchStepsForTests({});
    ASSERT_EQ(KLDBGetPatchlevel(main, 0), 93);

    // A login that may read and write the tables but not create any.
    const QString role = QStringLiteral("klnocreate%1").arg(QRandomGenerator::global()->bounded(1000000, 9999999));
    // Roles belong to the whole PostgreSQL server and not to one database, so a random seven-digit
    // number keeps parallel or aborted runs from clashing over the name.
    ASSERT_TRUE(KLDBExecSQLAdc(main, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'pw1'").arg(role), false));
    struct DropRole {
        TKLADConnection *main;
        QString role;
        // Runs on every way out of the test body, a failed ASSERT included. The order matters:
        // PostgreSQL refuses to drop a role that still holds privileges, and DROP OWNED removes
        // those granted in this database.
        ~DropRole()
        {
            KLDBExecSQLAdc(main, QStringLiteral("DROP OWNED BY %1").arg(role), false);
            KLDBExecSQLAdc(main, QStringLiteral("DROP ROLE %1").arg(role), false);
        }
    } dropRole{main, role};
    // The right to create is taken from PUBLIC, because every role inherits what PUBLIC holds. The
    // grant on all tables covers just those that exist at this moment, so it has to follow the
    // build up to 93.
    for (const QString &grant : {QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"),
                                 QStringLiteral("GRANT USAGE ON SCHEMA public TO %1"),
                                 QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1")})
        ASSERT_TRUE(KLDBExecSQLAdc(main, grant.arg(role), false)) << uidbText(grant);

    TestDbParams asRole = params();
    asRole.user = role;
    asRole.password = QStringLiteral("pw1");
    TKLADConnection patched;
    patched.SetParams(suiteConnectionParams(asRole));
    patched.SetCheckCreateRightsAfterConnect(false);
    ASSERT_NO_THROW(patched.Open());
    const QString mainParams = main->Params();

    KLInstallDesktopDatabaseDialogs();
    TKLRecordingPatchProgress run;
    TKLScopedPatchProgressSink scopedRun(&run);
    auto host = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scopedHost(host);
    const QString manualBase = KLManualURL;
    KLManualURL = QStringLiteral("https://manual.example/index.html?");
    // The task dialog: first the manual page, then the login; the login's
    // first attempt with a wrong password.
    notifier->answers = {102, 100};
    QStringList loginUsers;
    int loginWindows = 0;
    bool okWhileEmpty = true;
    TModalScript script([&](QWidget *w) {
        auto *login = qobject_cast<TfrmKLDBLogin *>(w);
        if (!login)
            return;
        // The script's m_last still points at this window while OK is clicked twice, so one dialog
        // counts once.
        ++loginWindows;
        loginUsers << login->edBenutzer->text();
        login->edBenutzer->clear();
        // The flag starts as true, so the check below also fails if the script never reached a
        // login window.
        okWhileEmpty = login->btnOk->isEnabled();
        login->edBenutzer->setText(params().user);
        login->edPassword->setText(QStringLiteral("falsch-geheim-1"));
        login->btnOk->click();
        // Refused: the dialog stays open for the right password.
        EXPECT_TRUE(login->isVisible());
        login->edPassword->setText(params().password);
        login->btnOk->click();
    });
    const bool ok = KLDBApplyPatchLevels(&patched, {.silent = true});
    KLManualURL = manualBase;

    // Guards messages[0] below; the rights question and the refused login make at least two.
    ASSERT_GE(notifier->messages.size(), 2);
    const TNotification &rights = notifier->messages[0];
    EXPECT_EQ(rights.caption, QStringLiteral("Datenbankstruktur aktualisieren"));
    EXPECT_EQ(rights.icon, QStringLiteral("icoDBPatch"));
    EXPECT_TRUE(rights.text.contains(QStringLiteral("von Patchlevel 93 auf Patchlevel 98"))) << uidbText(rights.text);
    EXPECT_TRUE(rights.text.endsWith(QStringLiteral("Sie haben jedoch nicht die notwendigen Datenbankzugangsrechte um die "
                                                    "Aktualisierung durchzuführen.\r\rBitte wenden Sie sich an Ihren "
                                                    "Administrator.")))
        << uidbText(rights.text);
    // The scripted answers fit this order counted from 100: 102 is the third button, the manual,
    // and 100 the first, the login. The question therefore has to come back after the manual was
    // opened.
    EXPECT_EQ(rights.buttonCaptions,
              QStringList({QStringLiteral("Erneuter Datenbanklogin mit höheren Rechten"), QStringLiteral("Trotzdem fortfahren"),
                           QStringLiteral("Weiterführende Informationen anzeigen"), QStringLiteral("Beenden")}));
    // The page name takes the place of "index.html?" behind the last slash of the base address.
    EXPECT_EQ(host->lastOpenedUrl(), QStringLiteral("https://manual.example/kladmin_givedbrights.htm"));

    // One login window, offered with the patched connection's user; the refusal
    // named the connection without the password.
    EXPECT_EQ(loginWindows, 1);
    EXPECT_EQ(loginUsers, QStringList{role});
    EXPECT_FALSE(okWhileEmpty);
    const QStringList texts = notifier->texts();
    const QString refusal = texts.filter(QStringLiteral("Verbindungsdaten")).value(0);
    EXPECT_FALSE(refusal.isEmpty()) << uidbText(texts.join(u'\n'));
    EXPECT_FALSE(texts.join(u'\n').contains(QStringLiteral("falsch-geheim-1")));

    // The run went on with the owner's login on the patched connection to 98;
    // the main connection was left alone.
    EXPECT_TRUE(ok) << uidbText(texts.join(u'\n'));
    EXPECT_EQ(patched.Username(), params().user);
    EXPECT_EQ(KLDBGetPatchlevel(&patched, 0), 98);
    // 94 and 98 are the first and the last level after 93, so the run covered both ends of what
    // was left.
    EXPECT_EQ(value(&patched, QStringLiteral("select count(*) from patchlog where newpatchlevel = 94 and successfull = 1")), 1);
    EXPECT_EQ(value(&patched, QStringLiteral("select count(*) from patchlog where newpatchlevel = 98 and successfull = 1")), 1);
    EXPECT_EQ(main->Params(), mainParams);
    patched.Close();
}

TEST_F(PatchRunDialogs, ACancelledLoginLeavesThePatchedConnectionAsItWas)
{
    if (server() == TestServer::SQLite)
        GTEST_SKIP() << "SQLite has no logins";
    TKLADConnection patched;
    patched.SetParams(suiteConnectionParams(params()));
    patched.SetCheckCreateRightsAfterConnect(false);
    ASSERT_NO_THROW(patched.Open());
    TModalScript script([&](QWidget *w) {
        auto *login = qobject_cast<TfrmKLDBLogin *>(w);
        if (!login)
            return;
        login->edPassword->setText(QStringLiteral("falsch-geheim-2"));
        login->btnOk->click();
        EXPECT_TRUE(login->isVisible());
        login->btnCancel->click();
    });
    // The refused attempt comes before the cancel, so the checks below prove that neither of them
    // disconnected the connection or changed its user.
    EXPECT_FALSE(KLPatchRunLogin(patched, nullptr));
    EXPECT_TRUE(patched.Connected());
    EXPECT_EQ(patched.Username(), params().user);
    EXPECT_FALSE(notifier->texts().join(u'\n').contains(QStringLiteral("falsch-geheim-2")));
    patched.Close();
}
