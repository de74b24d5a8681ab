#pragma once
// kl-shmctl run as the monitoring tools run it, for the tests of the blocks it reads and writes.

#include "kl_shmctl_path.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace kl::test {

struct ShmctlResult {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ShmctlResult runShmctl(const QStringList &args)
{
    QProcess process;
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
