#pragma once
// Helpers the platform tests share: UTF-8 literals as QString, and the
// process's umask set for a scope.

#include "kl_scopedumask.h"

#include <QString>

namespace kl::test {

inline QString S(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace kl::test
