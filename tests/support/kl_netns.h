#pragma once
// Runs one DISABLED_ case of the current test program again, in a child
// process inside a fresh network namespace whose only interface is the
// loopback (brought up by the child with BringLoopbackUp). As root a network
// namespace alone is made, otherwise a user namespace maps the caller to root
// first, so the child may bind the well-known ports (25, 465, 587, 993, 21).
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstring>
#include <string>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kl::test {

// Exit code of a child that could not make its namespace.
inline constexpr int kNoNamespaceExitCode = 97;

struct NamespaceRun {
    bool started = false;
    bool finished = false;
    int exitCode = -1;   // -1 when the child crashed or was killed
    QString output;      // standard output and error, merged
};

namespace netns_detail {
inline void writeProcFile(const char *path, const std::string &text) noexcept
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
}
} // namespace netns_detail

// Runs "--gtest_filter=<suite>.DISABLED_<scenario>" of this program in its own
// network namespace, with the given variables added to the environment.
inline NamespaceRun RunInOwnNetworkNamespace(const QString &suite, const QString &scenario,
                                             const QProcessEnvironment &extra = {}, int timeoutMs = 120000)
{
    NamespaceRun run;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &key : extra.keys())
        environment.insert(key, extra.value(key));
    process.setProcessEnvironment(environment);
    process.setProgram(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    process.setArguments({QStringLiteral("--gtest_also_run_disabled_tests"),
                          QStringLiteral("--gtest_filter=") + suite + QStringLiteral(".DISABLED_") + scenario});
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Prepared before the fork: the child runs nothing but system calls.
    const std::string uidMap = "0 " + std::to_string(::getuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(::getgid()) + " 1";
    process.setChildProcessModifier([uidMap, gidMap]() {
        if (::unshare(CLONE_NEWNET) == 0)
            return;
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
            ::_exit(kNoNamespaceExitCode);
        netns_detail::writeProcFile("/proc/self/setgroups", "deny");
        netns_detail::writeProcFile("/proc/self/uid_map", uidMap);
        netns_detail::writeProcFile("/proc/self/gid_map", gidMap);
    });
    process.start();
    run.started = process.waitForStarted(10000);
    if (!run.started)
        return run;
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    run.output = QString::fromLocal8Bit(process.readAll());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// A new namespace starts with its loopback down; the child calls this first.
inline bool BringLoopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = false;
    if (::ioctl(fd, SIOCGIFFLAGS, &request) == 0) {
        request.ifr_flags = short(request.ifr_flags | IFF_UP);
        up = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    ::close(fd);
    return up;
}

} // namespace kl::test

// The child ran in its namespace and its test case passed.
#define KL_EXPECT_NAMESPACE_RUN_PASSED(run)                                                                        \
    do {                                                                                                           \
        ASSERT_TRUE((run).started);                                                                                \
        ASSERT_TRUE((run).finished) << (run).output.toStdString();                                                 \
        ASSERT_NE((run).exitCode, ::kl::test::kNoNamespaceExitCode) << "no network namespace could be made";      \
        EXPECT_EQ((run).exitCode, 0) << (run).output.toStdString();                                                \
        EXPECT_TRUE((run).output.contains(QLatin1String("[  PASSED  ] 1 test")))                                   \
            << (run).output.toStdString();                                                                         \
    } while (false)
