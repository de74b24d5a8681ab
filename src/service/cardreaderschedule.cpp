#include "cardreaderschedule.h"
#include "cardreadertexts_p.h"

#include "kl_clock.h"

#include <algorithm>
#include <exception>

namespace kl {

namespace {

// Due times are kept in the canonical form (whole day plus the millisecond of
// the day as a fraction), so they compare equal to the clock's own values.
TDateTime canonical(qint64 day, qint64 msecOfDay)
{
    return CombineDateTime(double(day), double(msecOfDay) / double(MSecsPerDay));
}

// The day after `now` at the time of day.
TDateTime nextDayAt(TDateTime now, TDateTime timeOfDay)
{
    return canonical(DayNumberOf(now) + 1, MSecOfDay(timeOfDay));
}

TDateTime nextDay(TDateTime value)
{
    return canonical(DayNumberOf(value) + 1, MSecOfDay(value));
}

TDateTime addMSecs(TDateTime value, qint64 msecs)
{
    const qint64 total = DayNumberOf(value) * MSecsPerDay + MSecOfDay(value) + msecs;
    return canonical(total / MSecsPerDay, total % MSecsPerDay);
}

} // namespace

void TKLCardreaderSchedule::add(Task task)
{
    std::lock_guard lock(m_mutex);
    for (Task &t : m_tasks) {
        if (t.name.compare(task.name, Qt::CaseInsensitive) == 0) {
            t = std::move(task);
            return;
        }
    }
    m_tasks.push_back(std::move(task));
}

void TKLCardreaderSchedule::AddDailyTask(const QString &name, TDateTime timeOfDay, TTask run)
{
    Task t;
    t.name = name;
    t.daily = true;
    t.timeOfDay = timeOfDay;
    t.run = std::move(run);
    add(std::move(t));
}

void TKLCardreaderSchedule::AddIntervalTask(const QString &name, qint64 firstDelayMs,
                                            std::function<qint64()> intervalMs, TTask run)
{
    Task t;
    t.name = name;
    t.firstDelayMs = firstDelayMs;
    t.intervalMs = std::move(intervalMs);
    t.run = std::move(run);
    add(std::move(t));
}

bool TKLCardreaderSchedule::SetTaskHandler(const QString &name, TTask run)
{
    std::lock_guard lock(m_mutex);
    for (Task &t : m_tasks) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) {
            t.run = std::move(run);
            return true;
        }
    }
    return false;
}

bool TKLCardreaderSchedule::SetFirstDelay(const QString &name, qint64 firstDelayMs)
{
    std::lock_guard lock(m_mutex);
    for (Task &t : m_tasks) {
        if (!t.daily && t.name.compare(name, Qt::CaseInsensitive) == 0) {
            t.firstDelayMs = firstDelayMs;
            return true;
        }
    }
    return false;
}

void TKLCardreaderSchedule::SetExceptionHandler(TExceptionHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_onException = std::move(handler);
}

void TKLCardreaderSchedule::Start(TDateTime now)
{
    std::lock_guard lock(m_mutex);
    for (Task &t : m_tasks)
        t.due = t.daily ? nextDayAt(now, t.timeOfDay) : addMSecs(now, t.firstDelayMs);
    m_started = true;
}

bool TKLCardreaderSchedule::Started() const
{
    std::lock_guard lock(m_mutex);
    return m_started;
}

QStringList TKLCardreaderSchedule::RunDuePass(TDateTime now)
{
    QStringList ran;
    size_t count = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_started)
            return ran;
        count = m_tasks.size();
    }
    for (size_t i = 0; i < count; ++i) {
        TTask run;
        QString name;
        TExceptionHandler onException;
        std::function<qint64()> intervalMs;
        {
            std::lock_guard lock(m_mutex);
            if (i >= m_tasks.size() || m_tasks[i].due > now)
                continue;
            run = m_tasks[i].run;
            name = m_tasks[i].name;
            onException = m_onException;
            intervalMs = m_tasks[i].intervalMs;
        }
        // The run's length is measured on the clock, so the end of a run is
        // `now` plus the time it took (a test's fixed clock moves it on purpose).
        const QDateTime before = CurrentUtcDateTime();
        if (run) {
            try {
                run();
            } catch (const std::exception &e) {
                if (onException)
                    onException(name, CardreaderExceptionText(e));
            } catch (...) {
                if (onException)
                    onException(name, QStringLiteral("unknown exception"));
            }
        }
        const qint64 elapsed = std::max<qint64>(0, before.msecsTo(CurrentUtcDateTime()));
        const qint64 interval = intervalMs ? intervalMs() : 1000;
        ran << name;
        std::lock_guard lock(m_mutex);
        if (i >= m_tasks.size())
            continue;
        Task &t = m_tasks[i];
        if (t.daily)
            t.due = nextDay(t.due);
        else
            t.due = addMSecs(addMSecs(now, elapsed), interval);
    }
    return ran;
}

TDateTime TKLCardreaderSchedule::DueTime(const QString &name) const
{
    std::lock_guard lock(m_mutex);
    if (!m_started)
        return 0;
    for (const Task &t : m_tasks)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t.due;
    return 0;
}

QStringList TKLCardreaderSchedule::TaskNames() const
{
    std::lock_guard lock(m_mutex);
    QStringList names;
    for (const Task &t : m_tasks)
        names << t.name;
    return names;
}

} // namespace kl
