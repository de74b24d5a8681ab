// The common text log. One mutex covers the indentation and the file append,
// so a line and the indentation it was written with always belong together,
// whichever threads log at the same time.
#include "klfuncs_log.h"

#include "fileutil.h"
#include "kl_clock.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"
#include "sysinfo.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace kl {

constinit std::atomic<bool> DebugLogEnabled{false};

namespace {

// Everything here is constant-initialised: the log works before any start-up code ran.
struct LogState {
    std::mutex mutex;
    int indent = 0;
    QString file;           // resolved log file; empty: resolve on the next line
    QString userOverride;
    QString fileOverride;   // the file a program chose for its log; empty: the settings' place
    QString cachedUser;     // the login name, read once
};

constinit LogState g_log;

QString userNameLocked()
{
    if (!g_log.userOverride.isEmpty())
        return g_log.userOverride;
    if (g_log.cachedUser.isEmpty())
        g_log.cachedUser = GetWindowsUserName();   // raises when it cannot be read
    return g_log.cachedUser;
}

// The file a program chose, else the program's log file as the settings
// place it (with its own fallback to the local application-data folder);
// this is the one place with a write test.
QString resolveLogFile()
{
    if (!g_log.fileOverride.isEmpty())
        return g_log.fileOverride;
    try {
        return LogFileName(0, QString());
    } catch (...) {
        return QString();
    }
}

// Same file name in the local application-data folder.
QString fallbackLogFile(const QString &failedFile)
{
    const QString folder = GetLocalAppDataDir();
    if (folder.isEmpty())
        return QString();
    QString name = QFileInfo(failedFile).fileName();
    if (name.isEmpty())
        name = ProgramName() + QStringLiteral(".log");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Writes the line to the resolved file; after a failure the file is resolved
// again, then the local application-data folder is tried. Never raises.
void writeLineLocked(const QString &line)
{
    if (g_log.file.isEmpty())
        g_log.file = resolveLogFile();
    // Keeps the line among the recent lines and sends it to DebugOut, even when
    // the write fails; retries below therefore write the file only.
    if (AppendLogLineToFile(g_log.file, line) == 0)
        return;
    const QString failed = g_log.file;
    g_log.file.clear();
    QString candidate = resolveLogFile();
    if (candidate == failed || AppendTextLineToFile(candidate, line) != 0) {
        candidate = fallbackLogFile(failed);
        if (candidate == failed || AppendTextLineToFile(candidate, line) != 0)
            return;   // lost for the file; the next line starts the search again
    }
    g_log.file = candidate;
}

} // namespace

void WriteLog(const QString &text, int kind)
{
    // The clock is read under the lock, so the lines of the file are in time order.
    std::lock_guard lock(g_log.mutex);
    const QString user = userNameLocked();   // may raise: then nothing has changed
    const TDateTime now = Now();
    if (kind == kllkClose)
        g_log.indent = g_log.indent > KLLogIndentStep ? g_log.indent - KLLogIndentStep : 0;

    const TFormatSettings &fs = FormatSettings();
    QString line;
    line.reserve(24 + user.size() + g_log.indent + text.size());
    line += FormatDateTime(fs.ShortDateFormat, now, fs);
    line += QLatin1Char(' ');
    line += FormatDateTime(QStringLiteral("hh:nn:ss"), now, fs);
    line += QLatin1Char(' ');
    line += user;
    line += QStringLiteral(": ");
    if (g_log.indent > 0)
        line += QString(g_log.indent, QLatin1Char(' '));
    line += text;

    writeLineLocked(line);

    if (kind == kllkOpen)
        g_log.indent += KLLogIndentStep;
}

int LogIndent()
{
    std::lock_guard lock(g_log.mutex);
    return g_log.indent;
}

QString CurrentLogFileName()
{
    std::lock_guard lock(g_log.mutex);
    if (g_log.file.isEmpty())
        g_log.file = resolveLogFile();
    return g_log.file;
}

void SetLogFileOverride(const QString &fileName)
{
    std::lock_guard lock(g_log.mutex);
    g_log.fileOverride = fileName;
    g_log.file.clear();
}

QString LogFileOverride()
{
    std::lock_guard lock(g_log.mutex);
    return g_log.fileOverride;
}

void SetLogUserNameOverride(const QString &userName)
{
    std::lock_guard lock(g_log.mutex);
    g_log.userOverride = userName;
}

QString LogUserNameOverride()
{
    std::lock_guard lock(g_log.mutex);
    return g_log.userOverride;
}

void ResetCommonLog()
{
    std::lock_guard lock(g_log.mutex);
    g_log.indent = 0;
    g_log.file.clear();
}

} // namespace kl
