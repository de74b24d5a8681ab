#pragma once
// The one source of "now". Every current date, time and UTC time stamp of the
// suite is read through the process-wide clock, so tests can pin time.

#include "kl_datetime.h"

#include <QDateTime>
#include <memory>

namespace kl {

class Clock {
public:
    virtual ~Clock() = default;
    // The current moment as a UTC instant.
    virtual QDateTime nowUtc() const = 0;
};

// The machine's real-time clock.
class SystemClock : public Clock {
public:
    QDateTime nowUtc() const override;
};

// A clock that stands still until moved; for tests and simulations.
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime &moment);
    QDateTime nowUtc() const override { return m_now; }
    void set(const QDateTime &moment);
    void advanceMSecs(qint64 msecs) { m_now = m_now.addMSecs(msecs); }

private:
    QDateTime m_now;
};

std::shared_ptr<Clock> CurrentClock();
void SetClock(std::shared_ptr<Clock> clock);   // nullptr restores the system clock

// Installs a clock for the lifetime of the object.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<Clock> clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

private:
    std::shared_ptr<Clock> m_saved;
};

// Local date and time (the process's time zone), as day-based values.
TDateTime Now();
TDateTime Today();
QDateTime CurrentLocalDateTime();
QDateTime CurrentUtcDateTime();

} // namespace kl
