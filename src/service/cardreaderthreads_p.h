#pragma once
// The terminal manager's threads (internal to the manager's sources).

#include "cardreader.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace kl {

// The check-reader thread: runs jobs posted by other threads (switching the
// manager on and off, re-reading the settings) and, once a second, a pass of
// the schedule. It owns the terminal traffic and the manager's connection.
class TKLCardreader::CheckReaderThread : public QThread {
public:
    explicit CheckReaderThread(TKLCardreader *cardreader);
    ~CheckReaderThread() override;

    // Runs the job on this thread and waits for it; false when the thread no
    // longer takes jobs (the caller then runs it itself).
    bool runAndWait(const std::function<void()> &job, std::exception_ptr &error);
    // Asks the loop to end and joins the thread.
    void stop();

protected:
    void run() override;

private:
    struct Job {
        std::function<void()> work;
        std::exception_ptr error;
        bool done = false;
    };
    void runJobs(std::unique_lock<std::mutex> &lock);

    TKLCardreader *m_cardreader;
    std::mutex m_mutex;
    std::condition_variable m_wake;       // new job or stop
    std::condition_variable m_jobDone;
    std::deque<std::shared_ptr<Job>> m_jobs;
    bool m_stopping = false;
    bool m_accepting = true;
};

// The one-time lookup of the public address.
class TKLCardreader::ExternalIPThread : public QThread {
public:
    explicit ExternalIPThread(TKLCardreader *cardreader) : m_cardreader(cardreader) {}

protected:
    void run() override;

private:
    TKLCardreader *m_cardreader;
};

} // namespace kl
