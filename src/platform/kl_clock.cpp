#include "kl_clock.h"

#include <mutex>

namespace kl {

QDateTime SystemClock::nowUtc() const { return QDateTime::currentDateTimeUtc(); }

FixedClock::FixedClock(const QDateTime &moment) { set(moment); }

void FixedClock::set(const QDateTime &moment) { m_now = moment.toUTC(); }

namespace {
std::mutex clockMutex;

std::shared_ptr<Clock> &clockSlot()
{
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

std::shared_ptr<Clock> currentClockPtr()
{
    std::lock_guard lock(clockMutex);
    return clockSlot();
}
} // namespace

std::shared_ptr<Clock> CurrentClock() { return currentClockPtr(); }

void SetClock(std::shared_ptr<Clock> clock)
{
    if (!clock)
        clock = std::make_shared<SystemClock>();
    std::lock_guard lock(clockMutex);
    clockSlot() = std::move(clock);
}

ScopedClock::ScopedClock(std::shared_ptr<Clock> clock) : m_saved(currentClockPtr())
{
    SetClock(std::move(clock));
}

ScopedClock::~ScopedClock() { SetClock(std::move(m_saved)); }

QDateTime CurrentUtcDateTime() { return currentClockPtr()->nowUtc(); }

QDateTime CurrentLocalDateTime() { return CurrentUtcDateTime().toLocalTime(); }

TDateTime Now() { return TDateTime::fromQDateTime(CurrentLocalDateTime()); }

TDateTime Today() { return DateOf(Now()); }

} // namespace kl
