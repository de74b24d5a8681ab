#pragma once
// Runs part of a test as an ordinary user, also when the tests run as root (as
// CI does): a forked child that, under root, drops to user and group 65534
// ("nobody") without supplementary groups; an ordinary user's child stays
// that user. Checks in the child report through its exit code. What the child
// opens must lie where that user reaches it: folders the test makes for it
// below the temporary folder, never the build or source tree (a clone may lie
// below a folder others cannot enter). A program another user runs goes
// through runTool (kl_toolrun.h), which starts a copy made for that user.

#include <functional>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kl::test {

constexpr unsigned kUnprivilegedId = 65534;

// The user and group ids the child runs with.
inline uid_t UnprivilegedUid() { return ::geteuid() == 0 ? uid_t(kUnprivilegedId) : ::geteuid(); }
inline gid_t UnprivilegedGid() { return ::geteuid() == 0 ? gid_t(kUnprivilegedId) : ::getegid(); }

// The child's exit code: what `body` returned (0 for success, 1..120 to name
// the check that failed), 121 when the user could not be taken on, 122 when
// `body` raised; -1 when the child did not end normally.
inline int RunUnprivileged(const std::function<int()> &body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0))
            ::_exit(121);
        int code = 122;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace kl::test
