// Start-up values, the program INI and the process-wide caches.
#include "klfuncs_startup.h"
#include "kl_hook.h"

#include "cmdline.h"
#include "inivalues.h"
#include "internet.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"
#include "sysinfo.h"
#include "tokens.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kl {

// All constant-initialised: nothing runs before KLFuncsInitialize.
constinit bool KLPortableMode = false;
constinit QString KLPortableDataPath;
constinit bool KLU3Mode = false;
constinit QString KLU3AppDataPath;
constinit QString KLU3DeviceExecPath;
constinit QString KLU3DeviceDocumentPath;
constinit bool KLNoSetRedraw = false;
constinit QString KLProgramTitle;
constinit QString KLTimeFormat;
constinit bool KLSmallScreen = false;
constinit QString KLNoDateText;
constinit bool KLOutlookAvailable = false;
constinit bool KLIsAdminTool = false;
constinit QString KLManualURL;

namespace {

constinit std::mutex g_stateMutex;          // guards the three values below
constinit bool g_initialized = false;
constinit std::unique_ptr<TKLCaches> g_caches;
constinit QString g_programIniFilename;   // empty until the first INI access

// Timeout of the folder tests of the portable layout (a share may not answer).
constexpr int kPortableFolderTimeoutMs = 2000;

// Calls a hook; an unset hook or one that raises gives the fallback.
template <typename R, typename F>
R callHook(const std::function<F> &hook, R fallback)
{
    if (!hook)
        return fallback;
    try {
        return hook();
    } catch (...) {
        return fallback;
    }
}

// Stops at one character so that the root "/" is not cut to an empty path, which would mean the
// working folder.
QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

QString iniIn(const QString &folder)
{
    return withoutTrailingSlashes(folder) + QLatin1Char('/') + QString::fromUtf16(KLProgramIniName);
}

// The INI in the folder when it exists, spelled as on disk ("vantrel.ini" copied
// from Windows counts); empty otherwise.
QString existingIni(const QString &candidate)
{
    const QFileInfo info(candidate);
    if (info.isFile())
        return candidate;
    const QDir dir = info.dir();
    if (!dir.exists())
        return QString();
    // The name filter ignores case by default in Qt, and the loop then compares the whole name. If
    // several spellings exist, the first one listed is taken.
    const QStringList hits = dir.entryList(QStringList{info.fileName()},
                                           QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &hit : hits) {
        if (hit.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(hit);
    }
    return QString();
}

// The user's home folder: $HOME, else the account's home directory.
QString homeFolder()
{
    const QString env = GetEnvironmentText(QStringLiteral("HOME"));
    if (!env.trimmed().isEmpty())
        return env;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fixed size. The strings in pwd
    // point into this buffer, so pw_dir has to be converted before the function returns.
    std::vector<char> buf(size > 0 ? size_t(size) : size_t(16384));
    struct passwd pwd {};
    struct passwd *result = nullptr;
    if (::getpwuid_r(::geteuid(), &pwd, buf.data(), buf.size(), &result) == 0 && result != nullptr
        && result->pw_dir != nullptr)
        return QString::fromLocal8Bit(result->pw_dir);
    return QString();
}

QString programFolder()
{
    const QString file = ProgramFilePath();
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

bool folderExists(const QString &path)
{
    try {
        return NetDirectoryExists(path, kPortableFolderTimeoutMs);
    } catch (...) {
        return false;   // the start-up reports nothing: a failed test is a missing folder
    }
}

// Windows notation of the regional settings' time format, for the 12-hour test.
QString defaultLocaleTimeFormatOf()
{
    // Turns "h:nn AM/PM" into "h:nn tt", the marker KLUses24HourClock looks for.
    static const QRegularExpression designator(QStringLiteral("am/pm|a/p|ampm"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString format = FormatSettings().LongTimeFormat;
    format.replace(designator, QStringLiteral("tt"));
    return format;
}

} // namespace

QString KLDefaultLocaleTimeFormat() { return defaultLocaleTimeFormatOf(); }

// ---- caches and hooks

TKLCaches *KLCachesIfExist()
{
    std::lock_guard lock(g_stateMutex);
    return g_caches.get();
}

// The lock covers only the pointer. The reference is used after the lock is released and dangles
// once KLFuncsFinalize has run, so do not keep it beyond that.
TKLCaches &KLCaches()
{
    std::lock_guard lock(g_stateMutex);
    if (!g_caches)
        throw Exception(QStringLiteral("The process-wide caches do not exist (KLFuncsInitialize not called)."));
    return *g_caches;
}

KL_DEFINE_SLOT(KLStartupHooks)

// ---- start and end

void KLFuncsInitialize()
{
    {
        std::lock_guard lock(g_stateMutex);
        if (g_initialized)
            return;
        // Set before the values are filled in, so a repeated call returns at once and
        // KLFuncsInitialized already answers true while the rest of the start-up runs.
        g_initialized = true;
        g_caches = std::make_unique<TKLCaches>();
    }
    // The hooks run after the lock is released: one that calls KLCaches() would otherwise block on
    // the same non-recursive mutex.
    const TKLStartupHooks &hooks = KLStartupHooks();
    g_caches->Pricetables = callHook(hooks.createPricetables, std::shared_ptr<TKLPricetables>());

    KLU3AppDataPath = GetEnvironmentText(QStringLiteral("U3_APP_DATA_PATH"));
    KLU3DeviceExecPath = GetEnvironmentText(QStringLiteral("U3_DEVICE_EXEC_PATH"));
    KLU3DeviceDocumentPath = GetEnvironmentText(QStringLiteral("U3_DEVICE_DOCUMENT_PATH"));
    KLU3Mode = !GetEnvironmentText(QStringLiteral("U3_DEVICE_SERIAL")).isEmpty();

    // The switch alone turns portable mode on but gives no data folder. KLPortableDataPath may
    // therefore be empty in portable mode, and the INI search allows for that.
    KLPortableMode = HasSwitch(QStringLiteral("pa"));
    KLNoSetRedraw = HasSwitch(QStringLiteral("nsr"));

    // A program folder named App beside Data, or one holding App and Data, runs portable.
    KLPortableDataPath.clear();
    const QString folder = programFolder();
    if (!folder.isEmpty()) {
        const QString e = withoutTrailingSlashes(folder) + QLatin1Char('/');
        // For a program in /media/stick/App, both ../App and ../Data exist and the data path
        // becomes /media/stick/Data. This layout is tried first and wins over App and Data lying
        // inside the program folder.
        if (folderExists(e + QStringLiteral("../App")) && folderExists(e + QStringLiteral("../Data"))) {
            KLPortableDataPath = QDir::cleanPath(e + QStringLiteral("../Data"));
            KLPortableMode = true;
        } else if (folderExists(e + QStringLiteral("App")) && folderExists(e + QStringLiteral("Data"))) {
            KLPortableDataPath = QDir::cleanPath(e + QStringLiteral("Data"));
            KLPortableMode = true;
        }
    }

    KLOutlookAvailable = callHook(hooks.outlookAvailable, false);
    const int workAreaHeight = callHook(hooks.workAreaHeight, 0);
    // A height of 0 means no screen or no answer from the hook, and must not count as small.
    KLSmallScreen = workAreaHeight > 0 && workAreaHeight <= 600;
    // Formatting a real date and swapping the year keeps the user's short date format: 01.01.2000
    // becomes 01.01.4501.
    KLNoDateText = ReplaceAllNoCase(DateToStr(EncodeDate(2000, 1, 1)), QStringLiteral("2000"),
                                    QStringLiteral("4501"));
    KLInitTimeFormats();
    KLProgramTitle = QString::fromUtf16(KLProgramBaseName);
    if (KLU3Mode)
        KLProgramTitle += QStringLiteral(" U3");
    if (KLPortableMode)
        KLProgramTitle += QStringLiteral(" Portable");
    // Called after the modes and the title are set, so the hook can read them.
    KLManualURL = callHook(hooks.buildManualURL, QString());
    KLIsAdminTool = ProgramName().toLower() == QString::fromUtf16(KLAdminToolProgramName);
}

void KLFuncsFinalize()
{
    // Takes the caches over under the lock and frees them after it is released. Code run by their
    // destruction can then still ask KLCachesIfExist, which answers null instead of blocking.
    std::unique_ptr<TKLCaches> caches;
    {
        std::lock_guard lock(g_stateMutex);
        if (!g_initialized)
            return;
        g_initialized = false;
        caches = std::move(g_caches);
        g_programIniFilename.clear();
    }
    KLIsAdminTool = false;
    KLManualURL.clear();
    KLProgramTitle.clear();
    KLTimeFormat.clear();
    KLNoDateText.clear();
    KLSmallScreen = false;
    KLOutlookAvailable = false;
    KLPortableDataPath.clear();
    KLPortableMode = false;
    KLNoSetRedraw = false;
    KLU3Mode = false;
    KLU3AppDataPath.clear();
    KLU3DeviceExecPath.clear();
    KLU3DeviceDocumentPath.clear();
    // Drops only this reference; tables shared with another holder live on. The other caches still
    // exist at this moment, but KLCaches() already raises.
    if (caches)
        caches->Pricetables.reset();   // the price tables go before the other caches
}

bool KLFuncsInitialized()
{
    std::lock_guard lock(g_stateMutex);
    return g_initialized;
}

// ---- program INI

QStringList KLProgramIniCandidates()
{
    QStringList folders;
    // May add an empty path when only the switch "pa" is set; the loop below drops it.
    if (KLPortableMode)
        folders << KLPortableDataPath;
    folders << programFolder() << GetEnvironmentText(QStringLiteral("KLDBCONFIGPATH")) << homeFolder();
    const QString local = GetLocalAppDataDir();
    // The program name is appended only to a known folder. Otherwise "/Vantrel" would pass the
    // test for empty folders and place the INI below the root.
    folders << (local.isEmpty() ? QString() : local + QLatin1Char('/') + QString::fromUtf16(KLProgramBaseName));
    const QString roaming = GetAppDataDir();
    folders << (roaming.isEmpty() ? QString()
                                  : roaming + QLatin1Char('/') + QString::fromUtf16(KLProgramBaseName));

    // An empty folder is left out: it would name a file in the working folder.
    QStringList candidates;
    for (const QString &f : std::as_const(folders)) {
        if (!f.trimmed().isEmpty())
            candidates << iniIn(f);
    }
    return candidates;
}

QString KLGetProgramIniFilename()
{
    // Taken without looking at the disk, so a missing INI in the portable data folder never leads
    // to one elsewhere on the host.
    if (KLPortableMode && !KLPortableDataPath.trimmed().isEmpty())
        return iniIn(KLPortableDataPath);
    const QStringList candidates = KLProgramIniCandidates();
    for (const QString &candidate : candidates) {
        const QString found = existingIni(candidate);
        if (!found.isEmpty())
            return found;
    }
    // No INI exists yet, so this names the place where KLWriteProgramIni will create it: normally
    // the configuration folder, or the last known folder before it.
    return candidates.isEmpty() ? QString() : candidates.last();
}

// Searches the disk without holding the lock, so slow folders do not hold up other users of the
// mutex. Two threads may search at once; the second check keeps the first stored name, and both
// return that one. An empty result is not kept and is searched again next time. Call this only
// once portable mode is settled, since KLFuncsInitialize does not clear a name found earlier.
QString KLProgramIniFilename()
{
    {
        std::lock_guard lock(g_stateMutex);
        if (!g_programIniFilename.isEmpty())
            return g_programIniFilename;
    }
    const QString found = KLGetProgramIniFilename();
    std::lock_guard lock(g_stateMutex);
    if (g_programIniFilename.isEmpty())
        g_programIniFilename = found;
    return g_programIniFilename;
}

void KLResetProgramIniFilename()
{
    std::lock_guard lock(g_stateMutex);
    g_programIniFilename.clear();
}

TVariant KLReadProgramIni(const QString &section, const QString &key, const TVariant &defaultValue)
{
    const QString file = KLProgramIniFilename();
    if (file.isEmpty())
        return defaultValue;
    return ReadIniValue(file, section, key, defaultValue);
}

void KLWriteProgramIni(const QString &section, const QString &key, const TVariant &value)
{
    const QString file = KLProgramIniFilename();
    if (file.isEmpty())
        return;
    // The fallback candidate's folder may not exist yet; mkpath creates all missing levels and
    // accepts an existing folder.
    QDir().mkpath(QFileInfo(file).absolutePath());
    WriteIniValue(file, section, key, value);
}

// ---- version and clock

QString KLGetProgramVersionText(bool buildWord, bool buildFlags)
{
    return FileVersionText(QString(), buildWord, buildFlags);
}

// The order matters: the default locale format is read from LongTimeFormat, so the clock test on
// the last line already sees the short format stored here. With "h:nn AM/PM" it finds "tt" and
// KLTimeFormat becomes "hh:nn AM/PM", provided the AM text is not empty.
void KLInitTimeFormats()
{
    TFormatSettings fs = FormatSettings();
    fs.LongTimeFormat = fs.ShortTimeFormat;
    SetFormatSettings(fs);
    KLTimeFormat = KLUses24HourClock() ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn AM/PM");
}

// Decides in one of two ways. With language mode 1 it looks at the current time as formatted and
// at the AM text; otherwise it looks for "tt" in the locale's time format. The answer is worked
// out anew on each call, so it follows later changes to the format settings or hooks.
bool KLUses24HourClock()
{
    const TKLStartupHooks &hooks = KLStartupHooks();
    const TFormatSettings &fs = FormatSettings();
    if (callHook(hooks.languageMode, 0) == 1) {
        const QString now = TimeToStr(Now(), fs);
        // All three tests must hold. The last one makes an AM text of "AM" or "am" count as a
        // 12-hour clock even if the formatted time shows no designator.
        return !now.contains(QLatin1String("AM")) && !now.contains(QLatin1String("PM"))
            && fs.TimeAMString.toUpper() != QLatin1String("AM");
    }
    const QString localeFormat = hooks.localeTimeFormat ? callHook(hooks.localeTimeFormat, QString())
                                                        : KLDefaultLocaleTimeFormat();
    // Without an AM text there is nothing to tell the halves of the day apart, so the clock counts
    // as 24-hour even if the format contains "tt".
    return !localeFormat.contains(QLatin1String("tt")) || fs.TimeAMString.isEmpty();
}

bool KLUses12HourClock() { return !KLUses24HourClock(); }

} // namespace kl
