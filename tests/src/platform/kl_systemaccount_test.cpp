// The service account: the commands that make what is missing of it, run in
// order through the runner and stopped by the first failure, and files given
// to an account with the mode asked for.

#include "kl_systemaccount.h"
#include "kl_testsupport.h"
#include "platform_testsupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kl;
using kl::test::S;

namespace {

// Account and group share one name; the third field ends up behind --home-dir and the fourth
// behind --comment.
const TKLSystemAccount kAccount{S("vantrel"), S("vantrel"), S("/var/lib/vantrel"), S("Vantrel card-reader service")};

TEST(SystemAccount, CommandsMakeOnlyWhatIsMissingGroupFirst)
{
    const QStringList groupadd{S("groupadd"), S("--system"), S("vantrel")};
    // --gid names the group, which is why groupadd has to come first when both are missing. The
    // home directory is recorded but not created, and the account name is the last argument.
    const QStringList useradd{S("useradd"),          S("--system"), S("--gid"),   S("vantrel"),
                              S("--no-create-home"), S("--home-dir"), S("/var/lib/vantrel"), S("--shell"),
                              S("/usr/sbin/nologin"), S("--comment"), S("Vantrel card-reader service"),
                              S("vantrel")};
    const struct {
        bool groupExists, userExists;
        QList<QStringList> commands;
    } cases[] = {
        {false, false, {groupadd, useradd}},
        {true, false, {useradd}},
        {false, true, {groupadd}},
        {true, true, {}},
    };
    for (const auto &c : cases) {
        // Prints the two flags as digits: "01" is the case with the group missing and the user
        // present.
        SCOPED_TRACE(std::to_string(c.groupExists) + std::to_string(c.userExists));
        EXPECT_EQ(KLSystemAccountCommands(kAccount, c.groupExists, c.userExists), c.commands);
    }
}

// An account whose parts the system has (root) or lacks (a name nobody uses).
TEST(SystemAccount, EnsureRunsTheMissingCommandsAndStopsAtAFailure)
{
    // The process id makes a clash with a real account unlikely; the assertions below stop the
    // test if there is one after all.
    const QString missing = S("klnoacct%1").arg(::getpid());
    ASSERT_FALSE(KLSystemUserExists(missing));
    ASSERT_FALSE(KLSystemGroupExists(missing));
    ASSERT_TRUE(KLSystemUserExists(S("root")));
    ASSERT_TRUE(KLSystemGroupExists(S("root")));

    QList<QStringList> run;
    // Only records the command and reports success, so the system is not changed. The account is
    // therefore still missing when the failing runner gets its turn.
    const auto recorder = [&run](const QStringList &command, QString *) {
        run << command;
        return true;
    };
    QStringList ran;
    QString error;
    // Both parts exist, so the runner is not called and the list of commands run stays empty.
    EXPECT_TRUE(KLEnsureSystemAccount({S("root"), S("root"), QString(), QString()}, recorder, &ran, &error));
    EXPECT_TRUE(run.isEmpty());
    EXPECT_TRUE(ran.isEmpty());

    const TKLSystemAccount fresh{missing, missing, QString(), QString()};
    EXPECT_TRUE(KLEnsureSystemAccount(fresh, recorder, &ran, &error));
    ASSERT_EQ(run.size(), 2);
    EXPECT_EQ(run[0], (QStringList{S("groupadd"), S("--system"), missing}));
    EXPECT_EQ(run[1].first(), S("useradd"));
    EXPECT_EQ(run[1].last(), missing);
    // The runner receives each command as a list of arguments; the caller gets it back as one line
    // joined with blanks.
    EXPECT_EQ(ran, (QStringList{run[0].join(u' '), run[1].join(u' ')}));

    run.clear();
    ran.clear();
    // Writes through the pointer without a check, so the runner must be given a valid string. Its
    // text has to arrive unchanged in the caller's error.
    const auto failing = [&run](const QStringList &command, QString *why) {
        run << command;
        *why = S("groupadd failed (exit code 10)");
        return false;
    };
    EXPECT_FALSE(KLEnsureSystemAccount(fresh, failing, &ran, &error));
    EXPECT_EQ(error, S("groupadd failed (exit code 10)"));
    EXPECT_EQ(run.size(), 1);   // no user without its group
    // The failed command was tried but is not listed: ran names only commands that succeeded.
    EXPECT_TRUE(ran.isEmpty());
}

TEST(SystemAccount, AFileIsGivenToTheAccountWithTheModeAsked)
{
    QTemporaryDir dir;
    const QString file = dir.path() + S("/klcardreader.ini");
    test::writeFile(file, "[General]\n");
    // Starts from 0644 so that the 0600 found later is a real change.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    // Root may give it away; anyone may give it to himself.
    const passwd *user = ::getpwuid(::geteuid() == 0 ? 65534 : ::geteuid());
    ASSERT_NE(user, nullptr);
    // The user's primary group, because without root a file can only be given to a group its owner
    // belongs to.
    const group *grp = ::getgrgid(user->pw_gid);
    ASSERT_NE(grp, nullptr);
    QString error;
    ASSERT_TRUE(KLGiveFileTo(file, QString::fromLocal8Bit(user->pw_name), QString::fromLocal8Bit(grp->gr_name), 0600,
                             &error))
        << error.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions along with the set-id and sticky
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_uid, user->pw_uid);
    EXPECT_EQ(st.st_gid, user->pw_gid);

    // The file exists and the group is valid, so only the unknown user can cause this failure.
    EXPECT_FALSE(KLGiveFileTo(file, S("klnoacct%1").arg(::getpid()), QString::fromLocal8Bit(grp->gr_name), 0600, &error));
    EXPECT_TRUE(error.startsWith(S("no user"))) << error.toStdString();
    EXPECT_FALSE(KLGiveFileTo(dir.path() + S("/missing.ini"), QString::fromLocal8Bit(user->pw_name),
                              QString::fromLocal8Bit(grp->gr_name), 0600, &error));
}

} // namespace
