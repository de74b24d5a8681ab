// The sign-in rule of kl-viewhost: no password only on an SQLite file or a
// server at a loopback address; anywhere else the password is asked first and
// a cancelled question never reaches the server.
#include "viewhost_session.h"
#include "viewhost_signin.h"
#include "viewhost_testdb.h"

#include "dbexec.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "kl_testsupport.h"
#include "kl_toolparams.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::viewhost;

namespace {

TEST(ViewhostSignInRule, LoopbackHosts)
{
    const struct {
        const char *host;
        bool loopback;
    } cases[] = {
        {"localhost", true},          {"LocalHost", true},          {"127.0.0.1", true},
        {"127.8.9.10", true},         {"::1", true},                {"[::1]", true},
        {" 127.0.0.1 ", true},        {"192.0.2.1", false},         {"10.0.0.1", false},
        {"0.0.0.0", false},           {"db.example.org", false},    {"localhost.example.org", false},
        {"127.0.0.1.nip.io", false},  {"", false},                  {"::ffff:192.0.2.1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsLoopbackHost(QString::fromLatin1(c.host)), c.loopback) << c.host;
}

// Applies the host rule to complete connection parameters of each database type. A loopback host
// is not enough by itself: the type and, for Firebird, the database path also decide.
TEST(ViewhostSignInRule, LocalConnections)
{
    QString file = QStringLiteral("/tmp/x.sqlite");
    QString access = QStringLiteral("/tmp/x.mdb");
    const struct {
        const char *what;
        QString params;
        bool local;
    } cases[] = {
        {"SQLite file", KLDBParamsSQLite(file, QString(), QString(), QString(), QString(), false), true},
        {"PostgreSQL localhost", KLDBParamsPostgreSQL(QStringLiteral("localhost"), QStringLiteral("db"), QStringLiteral("u"), QStringLiteral("p"), 5432, QString(), QString(), true), true},
        {"PostgreSQL elsewhere", KLDBParamsPostgreSQL(QStringLiteral("192.0.2.1"), QStringLiteral("db"), QStringLiteral("u"), QStringLiteral("p"), 5432, QString(), QString(), true), false},
        {"PostgreSQL no server", KLDBParamsPostgreSQL(QString(), QStringLiteral("db"), QStringLiteral("u"), QStringLiteral("p"), 5432, QString(), QString(), true), false},
        {"MariaDB loopback", KLDBParamsMySQL(QStringLiteral("127.0.0.1"), QStringLiteral("db"), QStringLiteral("u"), QStringLiteral("p"), 3307, true, false, true, QString(), QString(), QString(), false, false), true},
        {"MariaDB by name", KLDBParamsMySQL(QStringLiteral("db.example.org"), QStringLiteral("db"), QStringLiteral("u"), QStringLiteral("p"), 3306, true, false, true, QString(), QString(), QString(), false, false), false},
        {"Firebird loopback path", KLDBParamsFirebird(QStringLiteral("127.0.0.1"), QStringLiteral("/var/db/x.fdb"), QStringLiteral("u"), QStringLiteral("p"), true, 3050, QString(), QString(), false, false), true},
        {"Firebird drive letter", KLDBParamsFirebird(QStringLiteral("localhost"), QStringLiteral("C:\\db\\x.fdb"), QStringLiteral("u"), QStringLiteral("p"), true, 3050, QString(), QString(), false, false), true},
        {"Firebird host in path", KLDBParamsFirebird(QStringLiteral("127.0.0.1"), QStringLiteral("db.example.org:/var/db/x.fdb"), QStringLiteral("u"), QStringLiteral("p"), true, 3050, QString(), QString(), false, false), false},
        {"Firebird embedded", KLDBParamsFirebird(QString(), QStringLiteral("/var/db/x.fdb"), QStringLiteral("u"), QStringLiteral("p"), true, 3050, QString(), QString(), true, false), false},
        {"MS SQL localhost", KLDBParamsMSSQL(QStringLiteral("localhost"), QStringLiteral("db"), QStringLiteral("u"), QStringLiteral("p"), true, false, false, 1, QString(), false, QString(), QString()), false},
        {"MS Access file", KLDBParamsMSAccess(access, QString(), QString(), QString(), QString()), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsLocalConnection(c.params), c.local) << c.what;
}

// Adds a database file to the session of the base class. The base opens the database layer in
// SetUp and closes the main connection in TearDown, which runs before the members are destroyed,
// so the connection is closed before the temporary folder goes.
class ViewhostSignIn : public test::ViewhostSessionTest<> {
protected:
    // Opens the test database (no question asked).
    void openDatabase()
    {
        // A failed ASSERT leaves this helper but not the test that called it; the test then goes
        // on and fails at its own checks.
        ASSERT_EQ(db.create(), QString());
        QString message;
        // The empty login name stands for the built-in administrator, and an SQLite file needs no
        // password.
        ASSERT_EQ(OpenAndSignIn(main, tools::ToolConnectionParams(db.file(), QString(), -1, QStringLiteral("test")),
                                QString(), &message),
                  SignInResult::SignedIn)
            << message.toStdString();
        // The connection stays open while the user is taken back, so that each test starts with
        // nobody signed in and can call SignInUser on its own.
        KLClearCurrentUser();
    }

    test::ViewhostDatabase db;
};

// The password is asked (as a password entry) before anything is connected;
// cancelling it refuses the sign-in, and the server is never reached.
TEST_F(ViewhostSignIn, NonLoopbackServerIsRefusedWithoutPassword)
{
    const QString params = KLDBParamsPostgreSQL(QStringLiteral("192.0.2.1"), QStringLiteral("vantrel"), QStringLiteral("u"),
                                                QStringLiteral("p"), 5432, QString(), QString(), true);
    // The first round has no answer ready, which the notifier reports as a cancelled question; the
    // second answers with an empty password. Both must end the same way.
    for (const QStringList &entries : {QStringList(), QStringList{QString()}}) {
        // The notifier lives for the whole test, so the list is emptied to let the count of one
        // below stand for this round.
        notifier->textQueries.clear();
        notifier->textEntries = entries;   // none: cancelled; an empty entry: no password
        QString message;
        EXPECT_EQ(OpenAndSignIn(main, params, QString(), &message), SignInResult::Cancelled);
        // This has to be an ASSERT because the next lines read the first element of the list.
        ASSERT_EQ(notifier->textQueries.size(), 1);
        EXPECT_TRUE(notifier->textQueries[0].password);
        EXPECT_EQ(notifier->textQueries[0].label, QStringLiteral("Passwort von KLADMIN:"));
        EXPECT_TRUE(message.contains(QStringLiteral("Loopback"))) << message.toStdString();
        // Together with the Cancelled result this shows that the refusal came before the
        // connection was opened.
        EXPECT_FALSE(main->Connected());
        EXPECT_EQ(KLCurrentUserNr(), QString());
    }
}

// On the SQLite file nobody is asked: the built-in administrator by default,
// another user by his login name in any case.
TEST_F(ViewhostSignIn, SQLiteSignsInWithoutQuestion)
{
    openDatabase();
    // The empty login name selects the administrator. The last case expects an empty user number
    // and display name, which is what the current user gives when nobody is signed in.
    const struct {
        const char *login;
        SignInResult result;
        const char16_t *userNr;
        bool admin;
        const char16_t *displayName;   // what headers and lists show of the signed-in user
    } cases[] = {
        {"", SignInResult::SignedIn, KLAdminUserNr, true, KLAdminDisplayName},
        {"abel", SignInResult::SignedIn, u"{5A5A0000-0000-4000-8000-000000000001}", false, u"Anna Abel"},
        {"CZERNY", SignInResult::SignedIn, u"{5A5A0000-0000-4000-8000-000000000003}", false, u"Clara Czerny"},
        {"niemand", SignInResult::UnknownUser, u"", false, u""},
    };
    for (const auto &c : cases) {
        // Keeps a case from passing on the user of the case before it, above all the last one,
        // which expects nobody.
        KLClearCurrentUser();
        QString message;
        // std::nullopt says that no password was asked, so none is compared; a text, even a wrong
        // one, is checked against the stored hash, as PasswordMustMatch shows.
        EXPECT_EQ(SignInUser(main, QString::fromLatin1(c.login), std::nullopt, &message), c.result) << c.login;
        EXPECT_EQ(KLCurrentUserNr(), QString::fromUtf16(c.userNr)) << c.login;
        EXPECT_EQ(KLCurrentUserIsAdmin(), c.admin) << c.login;
        EXPECT_EQ(KLCurrentUserDisplayName(), QString::fromUtf16(c.displayName)) << c.login;
        if (c.result == SignInResult::UnknownUser) {
            EXPECT_EQ(message, QStringLiteral("Kein Mitarbeiter mit der Anmeldung \"niemand\"."));
        }
    }
    // The count covers openDatabase() as well, since the list is not emptied in this test.
    EXPECT_TRUE(notifier->textQueries.isEmpty());
}

// A password, when one was asked, must match the stored hash.
TEST_F(ViewhostSignIn, PasswordMustMatch)
{
    openDatabase();
    QString message;
    // The empty login name means the administrator here too, which is why the message names
    // KLADMIN.
    EXPECT_EQ(SignInUser(main, QString(), QStringLiteral("falsch"), &message), SignInResult::WrongPassword);
    EXPECT_EQ(message, QStringLiteral("Das Passwort von \"KLADMIN\" ist falsch."));
    // openDatabase() left nobody signed in, so an empty number shows that the failed attempt did
    // not install the user.
    EXPECT_EQ(KLCurrentUserNr(), QString());
    EXPECT_EQ(SignInUser(main, QStringLiteral("kladmin"), QStringLiteral("kovelup"), &message), SignInResult::SignedIn);
    EXPECT_EQ(KLCurrentUserNr(), QString::fromUtf16(KLAdminUserNr));
    // The login was typed in lower case, but the current user carries the name as it is stored.
    EXPECT_EQ(KLCurrentUserLoginName(), QStringLiteral("KLADMIN"));
}

} // namespace

// The signed-in user's default activity comes with his row.
TEST_F(ViewhostSignIn, TheDefaultActivityComesFromTheUsersRow)
{
    openDatabase();
    const QString activity = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000A1}");
    int rows = 0;
    // The value is bound to the question mark, and rows receives the number of changed rows.
    KLDBExecSQLCore(QStringLiteral("update users set activity_nr = ? where upper(shortcut) = 'ABEL'"), rows, main,
                    {activity});
    // Makes sure that the update met exactly one employee; otherwise the first case below would
    // fail without showing why.
    ASSERT_EQ(rows, 1);
    // The second user has no activity, which also shows that the value of the first one does not
    // stay behind after the change of user.
    for (const auto &[login, expected] :
         {std::pair{QStringLiteral("abel"), activity}, {QStringLiteral("czerny"), QString()}}) {
        KLClearCurrentUser();
        QString message;
        ASSERT_EQ(SignInUser(main, login, std::nullopt, &message), SignInResult::SignedIn) << login.toStdString();
        const QString nr = KLCurrentUser().defaultActivityNr;
        // An unset key is turned into an empty text first, so the comparison does not depend on
        // how the row delivers a missing activity.
        EXPECT_EQ(IsGUIDSet(nr) ? nr : QString(), expected) << login.toStdString();
    }
}
