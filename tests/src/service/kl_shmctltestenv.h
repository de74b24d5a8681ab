#pragma once
// kl-shmctl run as the monitoring tools run it, for the tests of the blocks it reads and writes.

#include "kl_shmctl_path.h"
#include "kl_toolrun.h"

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
    const ToolRun run = runTool(QStringLiteral(KL_SHMCTL_PATH), args, QByteArray(), 30000);
    if (!run.finished)
        ADD_FAILURE() << "kl-shmctl did not finish";
    return {run.code, run.out, run.err};
}

} // namespace kl::test
