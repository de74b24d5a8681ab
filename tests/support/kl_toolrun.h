#pragma once
// Runs a built program of this project for its tests: arguments, optional
// standard input, exit code and both outputs; as another user when the caller
// is root.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace kl::test {

// The user and group a program is run as (no supplementary groups).
struct RunAs {
    uid_t uid = 0;
    gid_t gid = 0;
};

struct ToolRun {
    int code = -1;           // -1 when the program crashed or did not finish
    bool finished = false;   // false: killed after the time-out
    QString out;
    QString err;
};

inline ToolRun runTool(const QString &program, const QStringList &args, const QByteArray &input = QByteArray(),
                       int timeoutMs = 120000, std::optional<RunAs> runAs = std::nullopt)
{
    QProcess p;
    if (runAs) {
        const RunAs as = *runAs;
        p.setChildProcessModifier([as]() {
            if (::setgroups(0, nullptr) != 0 || ::setgid(as.gid) != 0 || ::setuid(as.uid) != 0)
                ::_exit(126);
        });
    }
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    ToolRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("did not finish");
        return r;
    }
    r.finished = true;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace kl::test
