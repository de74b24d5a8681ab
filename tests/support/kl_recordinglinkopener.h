#pragma once
// Records the link targets the program hands to the desktop instead of
// opening them, for the scope of the object.

#include "kl_richlinks.h"

#include <QStringList>

namespace kl::test {

struct RecordingLinkOpener {
    QStringList opened;
    TKLLinkOpener previous;
    RecordingLinkOpener()
    {
        previous = KLLinkOpenerHook().set([this](const QString &target) {
            opened.append(target);
            return true;
        });
    }
    ~RecordingLinkOpener() { KLLinkOpenerHook().set(previous); }
    RecordingLinkOpener(const RecordingLinkOpener &) = delete;
    RecordingLinkOpener &operator=(const RecordingLinkOpener &) = delete;
};

} // namespace kl::test
