#pragma once
// The signed-in user's rights as a test wants them: exactly the rights given,
// with the project-time module available.

#include "klcurrentuser.h"

#include <QHash>
#include <QString>

#include <initializer_list>

namespace kl::test {

inline void KLGrantRightsForTest(std::initializer_list<const char16_t *> rights)
{
    QHash<QString, int> cache;
    for (const char16_t *right : rights)
        cache.insert(QString::fromUtf16(right), 1);
    KLSetProjecttimeAvailable(true);
    KLLoadUserRights(cache);
}

} // namespace kl::test
