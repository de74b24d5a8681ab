/*
 * Makes a missing system group and user by running the system's tools, and hands files to an
 * account by name. KLEnsureSystemAccount looks up what exists, lets KLSystemAccountCommands turn
 * the gaps into a command list and feeds it to the caller's runner; KLRunSystemCommand has the
 * signature of such a runner and starts real programs. KLGiveFileTo stands apart from that path
 * but resolves names through the same lookups, so the account has to exist before it is called.
 * Nothing is remembered between calls.
 */
#include "kl_systemaccount.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kl {

namespace {

QString accountSystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool accountUserId(const QString &name, uid_t &uid)
{
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd *found = nullptr;
    const QByteArray native = name.toLocal8Bit();
    // An unknown name can come back as 0 with a null result, hence both tests. The entry's strings
    // live in the local buffer, so only the number leaves this function.
    if (getpwnam_r(native.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    uid = found->pw_uid;
    return true;
}

bool accountGroupId(const QString &name, gid_t &gid)
{
    std::vector<char> buffer(4096);
    group entry{};
    group *found = nullptr;
    const QByteArray native = name.toLocal8Bit();
    if (getgrnam_r(native.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    gid = found->gr_gid;
    return true;
}

} // namespace

bool KLRunSystemCommand(const QStringList &command, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (command.isEmpty())
        return fail(QStringLiteral("no command"));
    // The sbin folders come first because the PATH of an ordinary session may lack them.
    QString program = QStandardPaths::findExecutable(command.first(), {QStringLiteral("/usr/sbin"),
                                                                       QStringLiteral("/sbin")});
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(command.first());
    if (program.isEmpty())
        return fail(QStringLiteral("%1 not found").arg(command.first()));
    QProcess process;
    // Merged, so that readAll() below also returns what the tool wrote to stderr, where the reason
    // for a failure usually stands.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, command.mid(1));
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000))
        return fail(QStringLiteral("%1 did not run: %2").arg(command.first(), process.errorString()));
    // The exit code means nothing after a crash, so the exit status is tested too.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(QStringLiteral("%1 failed (exit code %2): %3")
                        .arg(command.first())
                        .arg(process.exitCode())
                        .arg(QString::fromLocal8Bit(process.readAll()).trimmed()));
    return true;
}

bool KLSystemUserExists(const QString &name)
{
    uid_t uid = 0;
    return accountUserId(name, uid);
}

bool KLSystemGroupExists(const QString &name)
{
    gid_t gid = 0;
    return accountGroupId(name, gid);
}

QList<QStringList> KLSystemAccountCommands(const TKLSystemAccount &account, bool groupExists, bool userExists)
{
    QList<QStringList> commands;
    // The group has to come first: useradd --gid refuses a group that does not exist. With the
    // group present and the user missing, the list holds the useradd command alone.
    if (!groupExists)
        commands << QStringList{QStringLiteral("groupadd"), QStringLiteral("--system"), account.group};
    if (!userExists) {
        QStringList useradd{QStringLiteral("useradd"), QStringLiteral("--system"), QStringLiteral("--gid"),
                            account.group, QStringLiteral("--no-create-home")};
        if (!account.home.isEmpty())
            useradd << QStringLiteral("--home-dir") << account.home;
        useradd << QStringLiteral("--shell") << QStringLiteral("/usr/sbin/nologin");
        if (!account.comment.isEmpty())
            useradd << QStringLiteral("--comment") << account.comment;
        useradd << account.user;
        commands << useradd;
    }
    return commands;
}

bool KLEnsureSystemAccount(const TKLSystemAccount &account, const TKLCommandRunner &run, QStringList *ran,
                           QString *error)
{
    const QList<QStringList> commands =
        KLSystemAccountCommands(account, KLSystemGroupExists(account.group), KLSystemUserExists(account.user));
    for (const QStringList &command : commands) {
        // Stops at the first failure. A group made before that stays, and a later call then finds
        // it and asks for the user only.
        if (!run(command, error))
            return false;
        if (ran)
            *ran << command.join(u' ');
    }
    return true;
}

bool KLGiveFileTo(const QString &path, const QString &user, const QString &group, quint32 mode, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    uid_t uid = 0;
    gid_t gid = 0;
    if (!accountUserId(user, uid))
        return fail(QStringLiteral("no user %1").arg(user));
    if (!accountGroupId(group, gid))
        return fail(QStringLiteral("no group %1").arg(group));
    // O_NOFOLLOW makes the open fail on a symbolic link, and working on the descriptor keeps both
    // changes on the same file even if the path is replaced meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return fail(accountSystemError(errno));
    // The owner first: a change of owner may clear set-id bits.
    bool ok = ::fchown(fd, uid, gid) == 0 && ::fchmod(fd, mode_t(mode & 07777)) == 0;
    // Saved before close(), which may overwrite errno. If fchmod was the call that failed, the new
    // owner stays in place.
    const int savedErrno = errno;
    ::close(fd);
    return ok ? true : fail(accountSystemError(savedErrno));
}

} // namespace kl
