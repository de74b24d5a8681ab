// kl-shmctl: shows the card-reader service's status block as text, posts a
// command into its command block and shows the command block.

#include "commandblock.h"
#include "kl_formatsettings.h"
#include "kl_sharedmem.h"
#include "serviceinstance.h"
#include "statusblock.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>

using namespace kl;

namespace {

const char *const usageText =
    "Usage:\n"
    "  kl-shmctl status [-name SERVICE]\n"
    "      Prints the service's status block, one \"key: value\" line per field;\n"
    "      exit code 1 when the service is not running, or runs (holds the lock of\n"
    "      its name) but has not written its block yet. Warns when a block belongs\n"
    "      to another user than the service's (the service refuses such a block).\n"
    "  kl-shmctl command CODE [-name SERVICE]\n"
    "      Posts a command into the service's command block (the service makes the\n"
    "      block; its owner, group and mode are never changed here).\n"
    "      CODE is 0..255 (decimal or 0x hex; the high bit is allowed and ignored by\n"
    "      the service) or a command name such as klcrSetClock.\n"
    "  kl-shmctl command-status [-name SERVICE]\n"
    "      Prints the service's command block.\n"
    "SERVICE is the service name (default KLCardreaderService); also -name=SERVICE.\n"
    "Exit codes: 0 done, 1 service not running, no block or the block could not be\n"
    "used, 2 wrong arguments.\n";

int usage(const QString &problem = QString())
{
    QTextStream err(stderr);
    if (!problem.isEmpty())
        err << "kl-shmctl: " << problem << "\n";
    err << usageText;
    return 2;
}

// "-name X", "--name X", "/name X", "-name=X", "-name:X".
bool takeName(QStringList &args, QString &serviceName, QString &problem)
{
    for (int i = 0; i < args.size(); ++i) {
        QString arg = args.at(i);
        if (arg.startsWith(QStringLiteral("--")))
            arg.remove(0, 1);
        if (!(arg.startsWith(u'-') || arg.startsWith(u'/')))
            continue;
        const QString body = arg.mid(1);
        if (body.compare(QStringLiteral("name"), Qt::CaseInsensitive) == 0) {
            if (i + 1 >= args.size()) {
                problem = QStringLiteral("-name needs a service name");
                return false;
            }
            serviceName = args.at(i + 1);
            args.remove(i, 2);
            return true;
        }
        if (body.startsWith(QStringLiteral("name="), Qt::CaseInsensitive)
            || body.startsWith(QStringLiteral("name:"), Qt::CaseInsensitive)) {
            serviceName = body.mid(5);
            args.remove(i, 1);
            return true;
        }
    }
    return true;
}

int parseCommand(const QString &text)
{
    bool ok = false;
    int value = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                           : text.toInt(&ok, 10);
    if (ok)
        return value >= 0 && value <= 255 ? value : -1;
    return KLWSCommandFromName(text);
}

TKLSharedMemoryOptions toolOptions()
{
    TKLSharedMemoryOptions options;
    // The blocks are the service's: the tool reads them and writes the command
    // byte under the group's rights, and changes nothing else of them.
    options.requireOwnUser = false;
    options.log = [](const QString &line) { QTextStream(stderr) << "kl-shmctl: " << line << "\n"; };
    return options;
}

// Whether the process is there (also when it belongs to another user).
bool processAlive(qint32 pid)
{
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// The user a process runs under; false when it cannot be seen.
bool processUser(qint32 pid, quint32 &uid)
{
    struct stat st{};
    if (pid <= 0 || ::stat(QByteArray("/proc/" + QByteArray::number(pid)).constData(), &st) != 0)
        return false;
    uid = st.st_uid;
    return true;
}

// A warning for each block of the service that another user owns: the
// service refuses such a block, so its monitors see stale data or their
// commands are never taken.
void warnAboutForeignBlocks(const QString &serviceName, quint32 serviceUid)
{
    const struct {
        const char *what;
        const char16_t *base;
    } blocks[] = {{"status block", KLStatusBlockBaseName}, {"command block", KLCommandBlockBaseName}};
    for (const auto &b : blocks) {
        const QString name = KLSharedMemoryName(QString::fromUtf16(b.base), serviceName);
        quint32 uid = 0, gid = 0, mode = 0;
        if (!TKLSharedMemory::ownerAndMode(name, uid, gid, mode) || uid == serviceUid)
            continue;
        QTextStream(stderr) << "kl-shmctl: warning: the " << b.what << " " << name << " belongs to user "
                            << TKLSharedMemory::userNameOf(uid) << " (uid " << uid << "), not to the service's user "
                            << TKLSharedMemory::userNameOf(serviceUid) << " (uid " << serviceUid
                            << "): the service refuses it until it is removed\n";
    }
}

int showStatus(const QString &serviceName)
{
    const QString name = KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), serviceName);
    QByteArray block;
    QString error;
    TKLStatusBlockData data;
    if (!KLReadStatusBlock(name, block, &error) || !KLDecodeStatusBlock(block, data)) {
        // A copy that holds the name's lock runs all the same (it is still starting).
        if (const qint64 holder = KLServiceInstanceHolder(serviceName))
            QTextStream(stderr) << "kl-shmctl: the service " << serviceName << " is running (process " << holder
                                << ") but has not written its status block " << name << " yet\n";
        else
            QTextStream(stderr) << "kl-shmctl: the service " << serviceName << " is not running (no status block "
                                << name << ": " << error << ")\n";
        return 1;
    }
    QTextStream out(stdout);
    for (const QString &line : KLStatusBlockText(data))
        out << line << "\n";
    out.flush();
    if (!processAlive(data.ProcessId)) {
        if (const qint64 holder = KLServiceInstanceHolder(serviceName))
            QTextStream(stderr) << "kl-shmctl: the service " << serviceName << " is running (process " << holder
                                << ") but has not written its status block " << name << " yet (the process "
                                << data.ProcessId << " that wrote it has ended)\n";
        else
            QTextStream(stderr) << "kl-shmctl: the service " << serviceName << " is not running (the process "
                                << data.ProcessId << " that wrote " << name << " has ended)\n";
        return 1;
    }
    if (quint32 uid = 0; processUser(data.ProcessId, uid))
        warnAboutForeignBlocks(serviceName, uid);
    return 0;
}

int postCommand(const QString &serviceName, int code)
{
    TKLCommandBlock block(KLSharedMemoryName(QString::fromUtf16(KLCommandBlockBaseName), serviceName), toolOptions());
    if (!block.PostCommand(static_cast<quint8>(code))) {
        QTextStream(stderr) << "kl-shmctl: command not posted (the service makes its block when it runs): "
                            << block.errorText() << "\n";
        return 1;
    }
    QString shown = QString::number(code);
    if (const QString member = KLWSCommandName(code & 0x7F); !member.isEmpty() && code != 0)
        shown += QStringLiteral(" (") + member + u')';
    QTextStream(stdout) << "Command " << shown << " posted to " << block.name() << "\n";
    return 0;
}

int showCommandBlock(const QString &serviceName)
{
    TKLCommandBlock block(KLSharedMemoryName(QString::fromUtf16(KLCommandBlockBaseName), serviceName), toolOptions());
    QByteArray bytes;
    TKLCommandBlockData data;
    if (!block.MMFReadCommandBlock(bytes) || !KLDecodeCommandBlock(bytes, data)) {
        QTextStream(stderr) << "kl-shmctl: no command block " << block.name() << " (" << block.errorText() << ")\n";
        return 1;
    }
    QTextStream out(stdout);
    for (const QString &line : KLCommandBlockText(data))
        out << line << "\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    SetFormatSettings(TFormatSettings::German());
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (args.size() == 1 && (args.first() == u"-h" || args.first() == u"--help" || args.first() == u"help")) {
        QTextStream(stdout) << usageText;
        return 0;
    }
    QString serviceName = QString::fromUtf16(KLDefaultServiceName);
    QString problem;
    if (!takeName(args, serviceName, problem))
        return usage(problem);
    if (serviceName.isEmpty())
        return usage(QStringLiteral("empty service name"));
    if (args.isEmpty())
        return usage();

    const QString verb = args.takeFirst();
    if (verb == u"status" && args.isEmpty())
        return showStatus(serviceName);
    if (verb == u"command-status" && args.isEmpty())
        return showCommandBlock(serviceName);
    if (verb == u"command" && args.size() == 1) {
        const int code = parseCommand(args.first());
        if (code < 0)
            return usage(QStringLiteral("not a command: ") + args.first());
        return postCommand(serviceName, code);
    }
    return usage(QStringLiteral("wrong arguments"));
}
