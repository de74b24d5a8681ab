// The terminal manager's threads: the check-reader thread with its schedule
// (which also carries the daily restart) and the one-time lookup of the
// public address.
#include "cardreader.h"
#include "cardreaderthreads_p.h"

#include "kl_clock.h"
#include "kl_inifile.h"
#include "wtholidaycalendars.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

namespace kl {

namespace {

// Counted from the end of a pass, not its start: a pass that takes 3 seconds is followed by a full
// second of waiting, so passes never overlap or pile up.
constexpr int kPassIntervalMs = 1000;
constexpr long kLookupTimeoutMs = 15000;
constexpr size_t kLookupMaxBody = 64 * 1024;   // a what-is-my-IP page is a few bytes

// libcurl takes a return value other than the offered byte count as a write error. The size is
// tested before appending, so the body stays within the limit: with 60000 bytes held, a chunk of
// 6000 would make 66000, above 65536, and is refused whole.
size_t collectBody(char *data, size_t size, size_t count, void *target)
{
    auto *body = static_cast<QByteArray *>(target);
    const size_t n = size * count;
    if (size_t(body->size()) + n > kLookupMaxBody)
        return 0;   // ends the transfer
    body->append(data, qsizetype(n));
    return n;
}

// Guards gCAFile, which the setter writes and a lookup may read on another thread; readers take a
// copy under the lock.
std::mutex gCAFileMutex;
QString gCAFile;   // empty: the system's certificates

QString lookupCAFile()
{
    std::lock_guard lock(gCAFileMutex);
    return gCAFile;
}

// The body of a 2xx answer of an https address (redirects stay on https);
// false on any failure or when `cancelled` answers true (checked at least
// every 100 ms).
bool fetchUrlText(const QString &url, QByteArray &body, const std::function<bool()> &cancelled)
{
    body.clear();
    if (!KLExternalIPUrlAllowed(url))
        return false;
    const QUrl parsed(url);
    static std::once_flag once;
    // The global initialisation must run once per process, however many lookups start at the same
    // time.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL *easy = curl_easy_init();
    if (!easy)
        return false;
    // The multi interface drives this single transfer because curl_easy_perform would block to the
    // end and leave no point at which to ask for cancellation.
    CURLM *multi = curl_multi_init();
    if (!multi) {
        curl_easy_cleanup(easy);
        return false;
    }
    const QByteArray address = parsed.toEncoded();
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    const QByteArray caFile = QFile::encodeName(lookupCAFile());
    if (!caFile.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.constData());
        // Without this a built-in certificate directory could still be consulted beside the given
        // file.
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for timeouts, which would be unsafe in a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Limits the whole transfer, redirects included, not each connection.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, kLookupTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "klcardreaderservice");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_multi_add_handle(multi, easy);

    bool ok = false;
    int running = 1;
    while (running > 0) {
        if (cancelled && cancelled())
            break;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            break;
        if (running == 0) {
            int left = 0;
            while (CURLMsg *msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                    long status = 0;
                    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                    // An HTTP error page still ends with CURLE_OK, so a 404 is turned away by the
                    // status test alone.
                    ok = msg->data.result == CURLE_OK && status >= 200 && status <= 299;
                }
            }
            break;
        }
        // Returns early when the socket has something to do; the 100 ms limit keeps the
        // cancellation test above regular on a silent connection.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // The easy handle has to leave the multi handle before either is cleaned up.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    return ok;
}

} // namespace

// Strict parsing refuses malformed text that QUrl would otherwise repair. The scheme may be in any
// case, and a URL without a host is refused even when its scheme is right.
bool KLExternalIPUrlAllowed(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme().compare(u"https", Qt::CaseInsensitive) == 0
           && !parsed.host().isEmpty();
}

QString KLExternalIPFromAnswer(const QByteArray &answer)
{
    // Runs of digits and dots; the first that is exactly an IPv4 address counts.
    static const QRegularExpression run(QStringLiteral("[0-9.]+"));
    const QString text = QString::fromLatin1(answer);
    for (auto it = run.globalMatch(text); it.hasNext();) {
        QString candidate = it.next().captured(0);
        // A sentence may end right behind the address.
        while (candidate.endsWith(u'.'))
            candidate.chop(1);
        while (candidate.startsWith(u'.'))
            candidate.remove(0, 1);
        const QStringList parts = candidate.split(u'.');
        if (parts.size() != 4)
            continue;
        const bool valid = std::all_of(parts.begin(), parts.end(), [](const QString &part) {
            bool ok = false;
            const int value = part.toInt(&ok);
            // The length limit and the ban on leading zeros accept only the plain decimal form: 0
            // and 255 pass, while 256, 01 and an empty part fail. A sign cannot occur, since the
            // pattern matches digits and dots only.
            return ok && part.size() <= 3 && value <= 255 && !(part.size() > 1 && part.startsWith(u'0'));
        });
        if (valid)
            return candidate;
    }
    return QString();
}

void KLCardreaderSetExternalIPCAFileForTests(const QString &file)
{
    std::lock_guard lock(gCAFileMutex);
    gCAFile = file;
}

// ---------------------------------------------------------------- task names

QString KLCardreaderTaskName(TKLCardreaderTask task)
{
    // These names are the keys under which tasks are registered and later found by SetTaskHandler,
    // so each must stay unique. They also appear in the error log.
    switch (task) {
    case TKLCardreaderTask::SetClocks: return QStringLiteral("SetCorrectTimeAll");
    case TKLCardreaderTask::RestartDevices: return QStringLiteral("RestartDevice");
    case TKLCardreaderTask::CheckReader: return QStringLiteral("CheckReader");
    case TKLCardreaderTask::CheckReaderCommands: return QStringLiteral("CheckReaderCommands");
    case TKLCardreaderTask::CheckReaderCommandsDatabase: return QStringLiteral("CheckReaderCommandsDatabase");
    case TKLCardreaderTask::WriteListUsers: return QStringLiteral("WriteListUsers");
    case TKLCardreaderTask::EnsureHolidays: return QStringLiteral("EnsureHolidays");
    }
    return QString();
}

// ---------------------------------------------------------------- check-reader thread

TKLCardreader::CheckReaderThread::CheckReaderThread(TKLCardreader *cardreader) : m_cardreader(cardreader)
{
    setObjectName(QStringLiteral("TKLCheckReaderThread"));
}

TKLCardreader::CheckReaderThread::~CheckReaderThread()
{
    stop();
}

// The flag is set under the mutex so the thread cannot miss it between testing its condition and
// going to sleep. The join comes after the lock is released, because run() needs the mutex to
// finish. Calling it again is harmless.
void TKLCardreader::CheckReaderThread::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    wait();
}

// Queues the work and blocks until it has run; an exception comes back through error. False means
// the thread takes no more jobs and the work has not run, so the caller must do it. Calling this
// on the thread itself would wait forever.
bool TKLCardreader::CheckReaderThread::runAndWait(const std::function<void()> &work, std::exception_ptr &error)
{
    std::unique_lock lock(m_mutex);
    if (!m_accepting)
        return false;
    auto job = std::make_shared<Job>();
    job->work = work;
    m_jobs.push_back(job);
    m_wake.notify_all();
    m_jobDone.wait(lock, [&] { return job->done; });
    error = job->error;
    return true;
}

// Expects the lock held and returns with it held, but releases it around each job so other threads
// can queue more meanwhile; those are picked up by the same loop.
void TKLCardreader::CheckReaderThread::runJobs(std::unique_lock<std::mutex> &lock)
{
    while (!m_jobs.empty()) {
        std::shared_ptr<Job> job = m_jobs.front();
        m_jobs.pop_front();
        lock.unlock();
        try {
            job->work();
        } catch (...) {
            // An exception must not leave the thread function; it is kept for the waiting caller,
            // where RunOnTerminalThread throws it again.
            job->error = std::current_exception();
        }
        lock.lock();
        job->done = true;
        // Several callers may wait on this one condition, each for its own job, so all are woken
        // and check their own flag.
        m_jobDone.notify_all();
    }
}

void TKLCardreader::CheckReaderThread::run()
{
    m_cardreader->FSchedule.Start(Now());
    using Steady = std::chrono::steady_clock;
    // Pass timing uses the steady clock so that setting the system time neither stalls nor bunches
    // the passes; the schedule itself still gets wall-clock time.
    Steady::time_point nextPass = Steady::now();
    std::unique_lock lock(m_mutex);
    for (;;) {
        runJobs(lock);
        if (m_stopping)
            break;
        if (Steady::now() >= nextPass) {
            lock.unlock();
            const bool goOn = m_cardreader->CheckReaderPass(Now());
            lock.lock();
            if (!goOn)
                break;
            nextPass = Steady::now() + std::chrono::milliseconds(kPassIntervalMs);
            continue;   // jobs may have come in meanwhile
        }
        m_wake.wait_until(lock, nextPass, [this] { return m_stopping || !m_jobs.empty(); });
    }
    // Jobs posted from now on run on their caller's thread.
    m_accepting = false;
    // Jobs queued before the closing are still run, for instance those that arrived during a last
    // pass that returned false; otherwise their callers would wait forever.
    runJobs(lock);
}

bool TKLCardreader::HasCheckReaderThread() const
{
    return CheckReaderThreadObj != nullptr;
}

// Runs the job directly when there is no thread, when already on it (queueing would deadlock), or
// when it has stopped accepting. In each case the caller sees completion and exceptions as with a
// direct call.
void TKLCardreader::RunOnTerminalThread(const std::function<void()> &job)
{
    CheckReaderThread *thread = CheckReaderThreadObj.get();
    if (thread && QThread::currentThread() != thread) {
        std::exception_ptr error;
        if (thread->runAndWait(job, error)) {
            if (error)
                std::rethrow_exception(error);
            return;
        }
    }
    job();
}

// The result tells run() whether to go on: false ends the thread for good, while being switched
// off only skips the pass.
bool TKLCardreader::CheckReaderPass(TDateTime now)
{
    if (!Active())
        return true;   // switched off: nothing runs, the due times stay
    if (Abort())
        return false;
    FSchedule.RunDuePass(now);
    return true;
}

// ---------------------------------------------------------------- schedule

void TKLCardreader::registerScheduledTasks()
{
    using T = TKLCardreaderTask;
    FSchedule.AddDailyTask(KLCardreaderTaskName(T::SetClocks), 0, [this] { SetCorrectTimeAll(); });
    // The daily restart runs here, between the clocks and the poll, instead of
    // on a thread of its own that would race the channel traffic.
    FSchedule.AddDailyTask(KLCardreaderTaskName(T::RestartDevices), 0, [this] {
        if (RestartCardreaderOnceADay())
            RestartDevice();
    });
    // The interval is a function, so it is read from the current setting: a PollingInterval() of 3
    // gives 3000 ms. No work is passed here; SetTaskHandler attaches it by task name.
    FSchedule.AddIntervalTask(KLCardreaderTaskName(T::CheckReader), qint64(kKLDefaultFirstPollDelay) * 1000,
                              [this] { return qint64(PollingInterval()) * 1000; });
    FSchedule.AddIntervalTask(KLCardreaderTaskName(T::CheckReaderCommands), 1'000, [] { return qint64(1'000); },
                              [this] { CheckReaderCommands(); });
    // First due after 15 seconds, then every 60.
    FSchedule.AddIntervalTask(KLCardreaderTaskName(T::CheckReaderCommandsDatabase), 15'000,
                              [] { return qint64(60'000); }, [this] { CheckReaderCommandsDatabase(); });
    FSchedule.AddDailyTask(KLCardreaderTaskName(T::WriteListUsers), EncodeTime(3, 0, 0), [this] { WriteListUsers(); });
    // The holidays of the year, and in December of the coming one, for every calendar in use.
    FSchedule.AddDailyTask(KLCardreaderTaskName(T::EnsureHolidays), EncodeTime(0, 30, 0),
                           [] { EnsureHolidaysOfCalendarsInUse(Now()); });
    // A failing task is logged and counted; the schedule goes on.
    FSchedule.SetExceptionHandler([this](const QString &task, const QString &message) {
        IncErrorCount();
        LogAlways(QStringLiteral("ERROR (%1): %2").arg(task, message));
    });
}

void TKLCardreader::SetTaskHandler(TKLCardreaderTask task, std::function<void()> handler)
{
    FSchedule.SetTaskHandler(KLCardreaderTaskName(task), std::move(handler));
}

void TKLCardreader::SetupRestartDeviceThread()
{
    const TIniFile ini(ResolveFileNameNoCase(Finifilename));
    // The file is read before FMutex is taken, so other users of the mutex do not wait for the
    // disk. A missing key means no daily restart.
    const bool on = ini.ReadBool(QStringLiteral("general"), QStringLiteral("autorestartcardreader"), false);
    std::lock_guard lock(FMutex);
    FRestartCardreaderOnceADay = on;
}

// ---------------------------------------------------------------- public address

void TKLCardreader::ExternalIPThread::run()
{
    // The manager may have been switched off between the start of the thread and this point.
    if (m_cardreader->Active())
        m_cardreader->GetExternalIP();
}

// Keeps at most one lookup: a running one is left alone, a finished one is joined and freed before
// the next starts.
void TKLCardreader::GetExternalIPThread()
{
    if (ExternalIPUrl().isEmpty())
        return;   // not asked for: no thread, no request
    std::lock_guard lock(FIPThreadMutex);
    if (GetExternalIPThreadObj) {
        if (GetExternalIPThreadObj->isRunning())
            return;
        GetExternalIPThreadObj->wait();
        GetExternalIPThreadObj.reset();
    }
    // Cleared only once no earlier lookup is running, so a cancelled one cannot be revived.
    FStopIPLookup = false;
    GetExternalIPThreadObj = std::make_unique<ExternalIPThread>(this);
    GetExternalIPThreadObj->start();
}

// The lookup notices the flag at its next poll, normally within about 100 ms. Do not call this
// with FMutex held: the lookup takes that mutex to store its result, and the join would never
// return.
void TKLCardreader::stopExternalIPThread()
{
    std::lock_guard lock(FIPThreadMutex);
    FStopIPLookup = true;
    if (GetExternalIPThreadObj) {
        GetExternalIPThreadObj->wait();
        GetExternalIPThreadObj.reset();
    }
}

// Unlike stopExternalIPThread, this does not cancel: it lets the lookup end by itself, and its
// transfer is bounded by the 15-second timeout.
void TKLCardreader::WaitForExternalIPLookup()
{
    std::lock_guard lock(FIPThreadMutex);
    if (GetExternalIPThreadObj)
        GetExternalIPThreadObj->wait();
}

void TKLCardreader::GetExternalIP()
{
    {
        // Cleared first so that a refused or failed lookup leaves no outdated address; the lock is
        // dropped before the network is used.
        std::lock_guard lock(FMutex);
        FExternalIP.clear();
    }
    // The host's address goes to an outside server only when the operator
    // asked for it, and only encrypted.
    const QString url = ExternalIPUrl();
    if (url.isEmpty())
        return;
    if (!KLExternalIPUrlAllowed(url)) {
        LogAlways(QStringLiteral("ExternalIPUrl \"%1\" refused: only an https address is asked; the public address "
                                 "is not looked up")
                      .arg(url));
        return;
    }
    QByteArray body;
    const bool answered = fetchUrlText(url, body, [this] { return FStopIPLookup.load() || fabort.load(); });
    if (!answered)
        return;   // no network or no answer: the address stays empty, nothing is logged
    const QString address = KLExternalIPFromAnswer(body);
    std::lock_guard lock(FMutex);
    if (!address.isEmpty())
        FExternalIP = address;
    // Set for an answer without a usable address too, but not when the request failed.
    FLastExternalIPCheckDate = Today();
}

} // namespace kl
