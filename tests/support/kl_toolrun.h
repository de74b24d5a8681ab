#pragma once
// Runs a built program of this project for its tests: arguments, optional
// standard input, exit code and both outputs.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kl::test {

struct ToolRun {
    int code = -1;           // -1 when the program crashed or did not finish
    bool finished = false;   // false: killed after the time-out
    QString out;
    QString err;
};

inline ToolRun runTool(const QString &program, const QStringList &args, const QByteArray &input = QByteArray(),
                       int timeoutMs = 120000)
{
    QProcess p;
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
