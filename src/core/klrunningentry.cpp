/*
 * Keeps one process-wide running entry, reset by assigning a default-constructed value, and
 * forwards requests to stop the active timestamp to an installed hook, returning false without
 * one.
 */
#include "klrunningentry.h"

#include <QDebug>

namespace kl {

TKLRunningEntry &KLRunningEntry()
{
    static TKLRunningEntry values;
    return values;
}

void KLClearRunningEntry()
{
    KLRunningEntry() = TKLRunningEntry();
}

KL_DEFINE_SLOT(KLStopActiveTimestampHook)

bool StopActiveTimestamp(void *owner)
{
    if (const TKLStopActiveTimestamp stop = KLStopActiveTimestampHook().get())
        return stop(owner);
    qInfo().noquote() << QStringLiteral("Laufender Zeitstempel nicht beendet: keine Beendigung eingerichtet");
    return false;
}

} // namespace kl
