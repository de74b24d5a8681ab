#pragma once
// The schedule of the check-reader thread: named tasks, each with the time it
// is next due, run in the order they were added. A pass runs every task whose
// due time is not after the time of the pass and computes its next due time.
// The time comes from the caller (the thread passes the injectable clock's
// Now()), so the schedule is driven step by step in tests.
//
// Two kinds of task:
//  - daily: first due on the day after the start at its time of day, then
//    due time + 1 day (a task that fell behind by days runs once per pass
//    until its due time lies in the future again);
//  - interval: first due start + a delay, then the end of its run (the clock
//    read after it returned) + its interval, so runs never pile up.

#include "kl_datetime.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

namespace kl {

class TKLCardreaderSchedule {
public:
    using TTask = std::function<void()>;
    // Receives a task's exception: the task name and the message. The pass
    // goes on with the next task; the failed one gets its next due time as usual.
    using TExceptionHandler = std::function<void(const QString &task, const QString &message)>;

    // A daily task at the time of day (a fraction of a day, 0 = midnight).
    void AddDailyTask(const QString &name, TDateTime timeOfDay, TTask run = {});
    // An interval task: first due `firstDelayMs` after the start; then
    // `intervalMs()` (read after each run) after the end of the run.
    void AddIntervalTask(const QString &name, qint64 firstDelayMs, std::function<qint64()> intervalMs,
                         TTask run = {});
    // Replaces the work of a task; false when there is no task of that name.
    bool SetTaskHandler(const QString &name, TTask run);
    // Changes an interval task's first delay; it counts from the next Start.
    // False when there is no interval task of that name.
    bool SetFirstDelay(const QString &name, qint64 firstDelayMs);
    void SetExceptionHandler(TExceptionHandler handler);

    // Computes every first due time from the start time.
    void Start(TDateTime now);
    bool Started() const;
    // Runs, in order, each task due at `now`; returns the names of the tasks run.
    QStringList RunDuePass(TDateTime now);

    // The next due time of the named task (0 when unknown or not started).
    TDateTime DueTime(const QString &name) const;
    QStringList TaskNames() const;

private:
    struct Task {
        QString name;
        bool daily = false;
        TDateTime timeOfDay = 0;
        qint64 firstDelayMs = 0;
        std::function<qint64()> intervalMs;
        TTask run;
        TDateTime due = 0;
    };
    void add(Task task);

    mutable std::mutex m_mutex;   // handlers may be installed while the thread runs
    std::vector<Task> m_tasks;
    TExceptionHandler m_onException;
    bool m_started = false;
};

} // namespace kl
