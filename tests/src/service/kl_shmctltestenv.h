#pragma once
// kl-shmctl run as the monitoring tools run it, for the tests of the blocks it reads and writes.

#include "kl_programrun.h"
#include "kl_shmctl_path.h"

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
    const ProgramRun run = runProgram(QStringLiteral(KL_SHMCTL_PATH), args, 30000);
    if (run.code == -1 && run.err == u"timeout")
        ADD_FAILURE() << "kl-shmctl did not finish";
    return {run.code, run.out, run.err};
}

} // namespace kl::test
