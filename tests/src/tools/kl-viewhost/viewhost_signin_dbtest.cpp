// kl-viewhost's sign-in by login name on every test server: the login name is
// found in any case, an unknown, cancelled or inactive employee is refused with
// the reason, and the signed-in employee is the current user.
#include "../../worktime/wtentry_testdb.h"

#include "klcurrentuser.h"
#include "viewhost_signin.h"

using namespace kl;
using namespace kl::test;

namespace {

using ViewhostSignInDb = WTEntryDb;

// Prepares three employees by SQL, one active, one inactive and one cancelled, then signs in with
// several spellings and compares the result, the current user and the message. Both refusals give
// UnknownUser, so the message is what tells an inactive employee from one who is not found.
TEST_F(ViewhostSignInDb, TheLoginNameFindsTheLiveActiveEmployeeInAnyCase)
{
    exec(QStringLiteral("update users set shortcut = 'EM' where user_nr = ?"), {kE});
    exec(QStringLiteral("update users set shortcut = 'BB', active = 0 where user_nr = ?"), {kApprover});
    // This employee is active and has a date in storniert, so his refusal can come from the
    // cancellation alone.
    const QString gone = QStringLiteral("{E1000000-0000-4000-8000-0000000000F1}");
    exec(QStringLiteral("insert into users (user_nr, firstname, lastname, shortcut, active, storniert) values (?, ?, ?, "
                        "'WEG', 1, ?)"),
         {gone, QStringLiteral("Willi"), QStringLiteral("Weg"), QVariant(wtLocal(2025, 12, 1))});
    const struct {
        const char *login;
        viewhost::SignInResult result;
        QString userNr;
        const char *message;
    } cases[] = {
        {"em", viewhost::SignInResult::SignedIn, kE, ""},
        {"EM", viewhost::SignInResult::SignedIn, kE, ""},
        {"bb", viewhost::SignInResult::UnknownUser, QString(), "Der Mitarbeiter \"bb\" ist nicht aktiv."},
        {"weg", viewhost::SignInResult::UnknownUser, QString(), "Kein Mitarbeiter mit der Anmeldung \"weg\"."},
        {"EM' or '1'='1", viewhost::SignInResult::UnknownUser, QString(),
         "Kein Mitarbeiter mit der Anmeldung \"EM' or '1'='1\"."},
    };
    for (const auto &c : cases) {
        // Without this a refused login could still see the employee whom the case before it signed
        // in, and the empty user number would prove nothing.
        KLClearCurrentUser();
        QString message;
        EXPECT_EQ(viewhost::SignInUser(main, QString::fromLatin1(c.login), std::nullopt, &message), c.result)
            << c.login;
        EXPECT_EQ(KLCurrentUserNr(), c.userNr) << c.login;
        if (c.result != viewhost::SignInResult::SignedIn)
            EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.login;
        else
            EXPECT_EQ(KLCurrentUserLoginName(), QStringLiteral("EM")) << c.login;
    }
}

} // namespace
