#pragma once
// The common text log: every part of the suite writes its progress lines here
// ("date time user: text"), with one process-wide block indentation.

#include <QString>

#include <atomic>

namespace kl {

// Line kinds of WriteLog; any other value writes a plain line.
enum TKLLogKind : int {
    kllkPlain = 0,   // a plain line
    kllkOpen = 1,    // opens a block: the following lines are indented one step deeper
    kllkClose = 2,   // closes a block: it and the following lines are one step less deep
};

// Blanks per indentation step.
constexpr int KLLogIndentStep = 3;

// Trace logging switch; false at process start. Nothing in the suite sets it,
// a tool or a debugging build may.
extern std::atomic<bool> DebugLogEnabled;

// Appends one line "<short date> <hh:nn:ss> <user>: <indent><text>" to the program's
// log file; the last lines are kept, bounded, by RecentLogLines() of fileutil.h.
// Kind 2 lowers the indentation first (never below 0), kind 1 raises it
// afterwards. Thread-safe: the indentation and the line are one locked step, so
// lines of several threads never mix. A failed file write is swallowed; only a
// user name that cannot be read raises (kl::Exception), and then nothing changes.
// Not to be called from a DebugOut sink (the sink runs under the log's lock).
void WriteLog(const QString &text, int kind = kllkPlain);

// WriteLog while DebugLogEnabled is true; otherwise nothing, not even the indentation changes.
inline void WriteLogIfEnabled(const QString &text, int kind = kllkPlain)
{
    if (DebugLogEnabled.load(std::memory_order_relaxed))
        WriteLog(text, kind);
}

// The current indentation in blanks (a multiple of 3, never negative).
int LogIndent();

// The log file the next line goes to (resolving it when needed); empty when no
// writable place was found.
QString CurrentLogFileName();

// Sends the log to the given file instead of the program's log file as the
// settings place it (empty: back to that); a program with a log of its own
// (the card-reader service) sets it before its first line. The file's
// folder must exist; the file is created when missing.
void SetLogFileOverride(const QString &fileName);
QString LogFileOverride();

// Makes the log write the given user name instead of the login name (empty:
// the login name again); for tests and tools that replay another account.
void SetLogUserNameOverride(const QString &userName);
// The user name set with SetLogUserNameOverride; empty when none.
QString LogUserNameOverride();

// Back to the start state: indentation 0, the log file resolved anew on the
// next line. The user-name and log-file overrides stay.
void ResetCommonLog();

// Sets the user-name override for the lifetime of the object.
class ScopedLogUserName {
public:
    explicit ScopedLogUserName(const QString &userName) : m_saved(LogUserNameOverride())
    {
        SetLogUserNameOverride(userName);
    }
    ~ScopedLogUserName() { SetLogUserNameOverride(m_saved); }
    ScopedLogUserName(const ScopedLogUserName &) = delete;
    ScopedLogUserName &operator=(const ScopedLogUserName &) = delete;

private:
    QString m_saved;
};

} // namespace kl
