#pragma once
// kl-shmctl run as the monitoring tools run it (also as another user), for the
// tests of the blocks it reads and writes.

#include "kl_shmctl_path.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

namespace kl::test {

struct ShmctlResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs kl-shmctl; with a user id, as that user and group (the caller must be root).
inline ShmctlResult runShmctl(const QStringList &args, std::optional<uid_t> asUser = std::nullopt,
                              gid_t asGroup = 0)
{
    QProcess process;
    if (asUser) {
        const uid_t uid = *asUser;
        process.setChildProcessModifier([uid, asGroup]() {
            if (::setgroups(0, nullptr) != 0 || ::setgid(asGroup) != 0 || ::setuid(uid) != 0)
                ::_exit(126);
        });
    }
    process.start(QStringLiteral(KL_SHMCTL_PATH), args);
    ShmctlResult result;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "kl-shmctl did not finish";
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace kl::test
