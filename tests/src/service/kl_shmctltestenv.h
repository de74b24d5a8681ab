#pragma once
// kl-shmctl run as the monitoring tools run it (also as another user), for the
// tests of the blocks it reads and writes.

#include "kl_shmctl_path.h"
#include "kl_toolrun.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

#include <sys/types.h>

namespace kl::test {

struct ShmctlResult {
    int exitCode = -1;
    QString out;
    QString err;
    QString notRun;   // why it could not be run as the user asked
};

// Runs kl-shmctl; with a user id, as that user and group (the caller must be root).
inline ShmctlResult runShmctl(const QStringList &args, std::optional<uid_t> asUser = std::nullopt,
                              gid_t asGroup = 0)
{
    std::optional<RunAs> as;
    if (asUser)
        as = RunAs{*asUser, asGroup};
    const ToolRun run = runTool(KL_SHMCTL_PATH, args, QByteArray(), 30000, as);
    if (!run.finished && run.notRun.isEmpty())
        ADD_FAILURE() << "kl-shmctl did not finish";
    return {run.code, run.out, run.err, run.notRun};
}

} // namespace kl::test
