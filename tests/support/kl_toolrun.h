#pragma once
// Runs a built program of this project for its tests: arguments, optional
// standard input, exit code and both outputs; as another user when the caller
// is root. That user starts a copy of the program made for it (see
// ProgramCopyForUser): the build may lie below a folder others cannot enter.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <grp.h>
#include <sys/stat.h>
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
    QString notRun;          // why the program could not be run as the user asked (then nothing ran)
};

// Whether the user (without supplementary groups) may pass through every
// folder down to `path` and into it.
inline bool UserReachesFolder(const QString &path, RunAs as)
{
    QString dir = QFileInfo(path).absoluteFilePath();
    for (;;) {
        struct stat st{};
        if (::stat(QFile::encodeName(dir).constData(), &st) != 0)
            return false;
        const mode_t bit = st.st_uid == as.uid ? S_IXUSR : st.st_gid == as.gid ? S_IXGRP : S_IXOTH;
        if (as.uid != 0 && !(st.st_mode & bit))
            return false;
        if (dir == u"/")
            return true;
        dir = QFileInfo(dir).absolutePath();
    }
}

// A copy of a built program that the user can start: in a folder of its own
// below the temporary folder (or /tmp, where the user cannot reach that), with
// the libraries the program loads from outside the system's folders beside
// it. Made once per program and user for the run of the test program.
struct ProgramCopyForUser {
    QString program;       // empty when none could be made
    QString libraryPath;   // for LD_LIBRARY_PATH; empty when it needs none
    QString folder;        // also the working folder of the run
    QString why;           // why none could be made
};

inline const ProgramCopyForUser &ProgramCopyFor(const QString &program, RunAs as)
{
    struct Entry {
        bool tried = false;
        std::unique_ptr<QTemporaryDir> dir;
        ProgramCopyForUser copy;
    };
    static std::map<std::pair<QString, uid_t>, Entry> copies;
    Entry &entry = copies[{program, as.uid}];
    ProgramCopyForUser &copy = entry.copy;
    if (entry.tried)
        return copy;
    entry.tried = true;
    QString base = QDir::tempPath();
    if (!UserReachesFolder(base, as))
        base = QStringLiteral("/tmp");
    if (!UserReachesFolder(base, as)) {
        copy.why = QStringLiteral("no temporary folder that uid %1 can enter").arg(as.uid);
        return copy;
    }
    entry.dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/kl-as-user-XXXXXX"));
    QTemporaryDir &dir = *entry.dir;
    const QString target = dir.filePath(QFileInfo(program).fileName());
    if (!dir.isValid() || !QFile::copy(program, target)) {
        copy.why = QStringLiteral("cannot copy %1 for uid %2").arg(program).arg(as.uid);
        return copy;
    }
    // The libraries it loads that a system folder does not hold.
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    if (ldd.waitForFinished(30000)) {
        static const QRegularExpression resolved(QStringLiteral("=>\\s+(/\\S+)"));
        for (const QString &line : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split(u'\n')) {
            const QString library = resolved.match(line).captured(1);
            if (library.isEmpty() || library.startsWith(QStringLiteral("/lib")) ||
                library.startsWith(QStringLiteral("/usr/")))
                continue;
            if (!QFile::copy(library, dir.filePath(QFileInfo(library).fileName()))) {
                copy.why = QStringLiteral("cannot copy %1 for uid %2").arg(library).arg(as.uid);
                return copy;
            }
            copy.libraryPath = dir.path();
        }
    }
    const auto readAndRun = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::ExeOther;
    for (const QFileInfo &file : QDir(dir.path()).entryInfoList(QDir::Files))
        QFile::setPermissions(file.filePath(), readAndRun);
    QFile::setPermissions(dir.path(), readAndRun);
    copy.program = target;
    copy.folder = dir.path();
    return copy;
}

inline ToolRun runTool(const QString &program, const QStringList &args, const QByteArray &input = QByteArray(),
                       int timeoutMs = 120000, std::optional<RunAs> runAs = std::nullopt)
{
    QProcess p;
    QString started = program;
    if (runAs) {
        const RunAs as = *runAs;
        const ProgramCopyForUser &copy = ProgramCopyFor(program, as);
        if (copy.program.isEmpty()) {
            ToolRun r;
            r.notRun = copy.why;
            return r;
        }
        started = copy.program;
        p.setWorkingDirectory(copy.folder);
        if (!copy.libraryPath.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("LD_LIBRARY_PATH"), copy.libraryPath);
            p.setProcessEnvironment(environment);
        }
        p.setChildProcessModifier([as]() {
            if (::setgroups(0, nullptr) != 0 || ::setgid(as.gid) != 0 || ::setuid(as.uid) != 0)
                ::_exit(126);
        });
    }
    p.start(started, args);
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
