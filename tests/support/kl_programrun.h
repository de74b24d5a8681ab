#pragma once
// One of the built programs run as a user runs it: its exit code and what it
// wrote to standard output and standard error.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace kl::test {

struct ProgramRun {
    int code = -1;   // -1: it crashed or did not finish
    QString out;
    QString err;
};

// Runs the program and waits for it; one that is not done within the time is
// killed and reported with code -1 and "timeout" as its error text.
inline ProgramRun runProgram(const QString &program, const QStringList &args, int timeoutMs = 60000)
{
    QProcess p;
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timeout");
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace kl::test
