#pragma once
// Helpers the platform tests share: UTF-8 literals as QString, and the
// process's umask set for a scope.

#include <QString>

#include <sys/stat.h>

namespace kl::test {

inline QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// Sets the process's umask for a scope.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

private:
    mode_t m_old;
};

} // namespace kl::test
