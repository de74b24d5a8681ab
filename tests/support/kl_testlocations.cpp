/*
 * Builds paths at run time from folder macros that must expand to string literals.
 */
#include "kl_testlocations.h"

namespace kl::test {

QString testsSourcePath(const char *relative)
{
    // Adds no separator, so `relative` must start with a slash, unlike in buildPath.
    return QStringLiteral(KL_TESTS_SOURCE_DIR) + QString::fromUtf8(relative);
}

QString testsBinaryPath()
{
    return QStringLiteral(KL_TESTS_BINARY_DIR);
}

QString buildPath(const char *relative)
{
    return QStringLiteral(KL_BUILD_ROOT "/") + QString::fromUtf8(relative);
}

} // namespace kl::test
