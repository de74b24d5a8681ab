// Machine, user, folder, version, process and proxy queries on Linux.
#include "sysinfo.h"

#include "inivalues.h"
#include "internet.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kl_version.h"
#include "textformat.h"
#include "tokens.h"
#include "versionnote.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace kl {

namespace {

// Answers questions about the user, machine, folders, versions, registry section, proxy and
// processes from environment variables, POSIX calls, Qt paths and /proc. ProgramFilePath is the
// hub: program name, INI path, version texts and registry paths derive from it, so an override set
// with SetProgramFilePath redirects them together. Version texts pass through GetFileVersionParts,
// proxy queries through ReadInternetProxyText and then the list parser. The shared state is the
// override, under this mutex, and the fallback table in GetTempDir, under its own. Failures are
// reported differently: some functions raise, others return an empty text or false.
QMutex g_programMutex;
// Read and written only while g_programMutex is held. Empty means that no override is set and the
// real program file counts.
QString g_programOverride;

QString envText(const char *name)
{
    // getenv points into the process environment, so the text is copied into a QString at once. An
    // unset and an empty variable both end up as empty text.
    const char *v = std::getenv(name);
    return v ? QString::fromLocal8Bit(v) : QString();
}

QString withoutTrailingSlash(QString path)
{
    // The size test keeps the root folder: "/tmp//" becomes "/tmp", but "/" stays "/" instead of
    // turning into an empty path.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Reads a symbolic link such as /proc/<pid>/exe; empty when it cannot be read.
QString readLink(const QByteArray &link)
{
    std::vector<char> buf(PATH_MAX + 1);
    // readlink writes no terminating zero, so the returned length n, not a terminator, decides how
    // many bytes are converted below.
    const ssize_t n = ::readlink(link.constData(), buf.data(), buf.size() - 1);
    if (n <= 0)
        return QString();
    QString path = QString::fromLocal8Bit(buf.data(), n);
    // The kernel marks a replaced program file; the name is still the one started.
    static const QString deleted = QStringLiteral(" (deleted)");
    // Without this cut, a program whose file was replaced while running would yield a wrong name,
    // and with it a wrong INI path and registry section.
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return path;
}

// Folder `path` must be a real folder of the effective user with no rights for others.
bool isPrivateFolder(const QByteArray &path, bool repairMode)
{
    struct stat st {};
    // lstat, not stat: a symbolic link is then judged as the link itself and fails the folder test
    // below, wherever it points.
    if (::lstat(path.constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // The mask 077 covers all group and other bits. A folder with mode 0755 leaves 055 here, so it
    // is narrowed to 0700 or refused.
    if ((st.st_mode & 077) != 0) {
        // Our own folder with wider rights: narrow them, then look again.
        if (!repairMode || ::chmod(path.constData(), 0700) != 0)
            return false;
        // The second look runs with repairMode off, so the recursion ends after one step. It tests
        // the rights again instead of relying on the result of chmod.
        return isPrivateFolder(path, false);
    }
    return true;
}

int versionPart(const QString &text, int n)
{
    return GetTokenInt(text, n, QStringLiteral("."));
}

struct VersionParts {
    int major, minor, release, build;
};

VersionParts splitVersion(const QString &text)
{
    return {versionPart(text, 1), versionPart(text, 2), versionPart(text, 3), versionPart(text, 4)};
}

QString flagWords(int flags)
{
    QStringList words;
    if (flags & fvfDebug)
        words << QStringLiteral("Debug");
    if (flags & fvfPrerelease)
        words << QStringLiteral("Prerelease");
    return words.join(QStringLiteral(", "));
}

QString flagSuffix(int flags, bool withFlags)
{
    // Bits other than the two known flags are ignored, so they never produce empty brackets. Both
    // flags together give " [Debug, Prerelease]", with the leading blank that separates it from
    // the version.
    if (!withFlags || (flags & (fvfDebug | fvfPrerelease)) == 0)
        return QString();
    return QStringLiteral(" [") + flagWords(flags) + QLatin1Char(']');
}

// "host:port" of a proxy variable ("http://user:pw@host:port/path" and the like).
QString proxyHostPort(QString value)
{
    value = Trim(value);
    const qsizetype schemeEnd = value.indexOf(QStringLiteral("://"));
    if (schemeEnd >= 0)
        value = value.mid(schemeEnd + 3);
    const qsizetype slash = value.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        value.truncate(slash);
    // The last '@' is taken, so that one inside the password does not leave part of the password
    // in front of the host.
    const qsizetype at = value.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        value = value.mid(at + 1);   // credentials never go into the list text
    return value;
}

QString proxyVariable(const char *lower, const char *upper)
{
    QString v = envText(lower);
    // A variable holding only blanks counts as unset, so the upper-case spelling still gets its
    // turn.
    if (Trim(v).isEmpty())
        v = envText(upper);
    return Trim(v);
}

} // namespace

// --- user, machine and folders

QString GetWindowsUserName()
{
    const uid_t uid = ::geteuid();
    // sysconf gives -1 when the system names no limit; the fixed start size then applies. It is
    // only a first guess, because the loop below enlarges the buffer.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0)
        size = 16384;
    std::vector<char> buf(static_cast<size_t>(size));
    struct passwd pwd {};
    struct passwd *result = nullptr;
    int rc = 0;
    // ERANGE means that the buffer was too small for the entry. It doubles until it holds at least
    // 1 MiB; from 16384 bytes that takes six steps. Any other result ends the loop.
    while ((rc = ::getpwuid_r(uid, &pwd, buf.data(), buf.size(), &result)) == ERANGE
           && buf.size() < (1u << 20))
        buf.resize(buf.size() * 2);
    // getpwuid_r returns 0 with a null result when the user id has no entry. There is no error
    // code in that case, so ENOENT supplies the message text.
    if (rc != 0 || result == nullptr || result->pw_name == nullptr || *result->pw_name == '\0')
        throw Exception(QStringLiteral("Cannot read the user name of user id %1: %2")
                            .arg(uid)
                            .arg(QString::fromLocal8Bit(std::strerror(rc != 0 ? rc : ENOENT))));
    // pw_name points into buf, so the name must be converted before buf goes out of scope.
    return QString::fromLocal8Bit(result->pw_name).left(511);
}

QString GetComputer()
{
    // The zeroed buffer and the length reduced by one guarantee a terminating zero, even if
    // gethostname cuts a long name without adding one.
    char buf[256] = {};
    if (::gethostname(buf, sizeof(buf) - 1) != 0 || buf[0] == '\0') {
        ShowMessage(QStringLiteral("Error in function \"GetComputer\": Can not get Local Name !"));
        return QString();
    }
    QString name = QString::fromLocal8Bit(buf);
    // A full name such as "pc7.example.org" is reduced to "pc7".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name.left(255);
}

QString GetJoinedDomainName()
{
    return Trim(envText("KL_DOMAIN_NAME"));
}

QString GetTempDir()
{
    static QMutex mutex;
    // Guarded by the mutex above. The key is the base folder, so a changed TMPDIR gets a fallback
    // of its own instead of one below the earlier base.
    static QHash<QString, QString> fallbacks;   // per base folder, made once per process

    QString base = envText("TMPDIR");
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QStringLiteral("/tmp");
    base = withoutTrailingSlash(base);
    const QString folder = base + QStringLiteral("/vantrel-") + QString::number(::geteuid());
    const QByteArray native = QFile::encodeName(folder);

    // The lock spans check and creation, so two threads cannot both find no fallback and create
    // two folders.
    QMutexLocker lock(&mutex);
    // errno is meaningful only directly after the failed mkdir, so no other call may come between
    // them. An existing folder is acceptable only if isPrivateFolder confirms owner, type and
    // rights.
    if (::mkdir(native.constData(), 0700) == 0 || errno == EEXIST) {
        if (isPrivateFolder(native, true))
            return folder + QLatin1Char('/');
    }
    // The usual name is taken by someone else (or unusable): use a fresh private
    // folder of our own for the rest of the process.
    const QString known = fallbacks.value(base);
    // A remembered fallback is tested again before use, because it may have been deleted or
    // changed meanwhile. Repair is off here; if the test fails, a new folder replaces the entry.
    if (!known.isEmpty() && isPrivateFolder(QFile::encodeName(known), false))
        return known + QLatin1Char('/');
    // mkdtemp replaces the six X characters in place and creates the folder with mode 0700, so
    // templ holds the real name afterwards.
    QByteArray templ = native + "-XXXXXX";
    if (::mkdtemp(templ.data()) == nullptr)
        return QString();
    const QString made = QFile::decodeName(templ);
    fallbacks.insert(base, made);
    return made + QLatin1Char('/');
}

QString GetMyDocumentsDir()
{
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString GetDesktopDir()
{
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString GetAppDataDir()
{
    return withoutTrailingSlash(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString GetLocalAppDataDir()
{
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString GetAppDocumentsDir()
{
    const QString docs = GetMyDocumentsDir();
    // Without a documents folder the result is just the program name, a relative path, and nothing
    // is created.
    const QString folder = (docs.isEmpty() ? QString() : docs + QLatin1Char('/')) + ProgramName();
    if (!docs.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

QString GetProgramFilesDir()
{
    const QString configured = Trim(envText("KL_PROGRAM_FILES_DIR"));
    return configured.isEmpty() ? QStringLiteral("/opt") : withoutTrailingSlash(configured);
}

QString ProgramFilePath()
{
    {
        // The inner block releases the mutex before Qt or /proc is asked. QMutex is not recursive,
        // so code holding this lock must not call ProgramFilePath.
        QMutexLocker lock(&g_programMutex);
        if (!g_programOverride.isEmpty())
            return g_programOverride;
    }
    // applicationFilePath needs an existing application object. Code running before it is created,
    // or without one, falls through to the /proc link.
    if (QCoreApplication::instance() != nullptr) {
        const QString path = QCoreApplication::applicationFilePath();
        if (!path.isEmpty())
            return path;
    }
    // The executable does not change while the process runs: read the link once.
    static const QString running = readLink(QByteArrayLiteral("/proc/self/exe"));
    return running;
}

void SetProgramFilePath(const QString &path)
{
    QMutexLocker lock(&g_programMutex);
    g_programOverride = path;
}

QString ProgramName()
{
    // completeBaseName cuts only at the last dot: "planner.v2.bin" gives "planner.v2".
    return QFileInfo(ProgramFilePath()).completeBaseName();
}

QString ProgramIniPath(bool createFolder)
{
    const QFileInfo program(ProgramFilePath());
    const QString name = program.completeBaseName();
    const QString iniName = name + QStringLiteral(".ini");

    // Beside the program: the lower-case name on Windows; here any spelling,
    // the lower-case one first.
    const QString folder = program.absolutePath();
    const QDir dir(folder);
    QString found;
    const QString wanted = iniName.toLower();
    // The lower-case name is tried directly, so the folder is listed only when that file is
    // missing. For a program "Planner" the first candidate is "planner.ini".
    if (QFileInfo(dir.filePath(wanted)).isFile()) {
        found = dir.filePath(wanted);
    } else {
        // Sorting by name makes the choice repeatable when several spellings lie side by side.
        // Hidden is included because a program name, and so its INI name, may start with a dot.
        const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &entry : entries) {
            if (entry.compare(iniName, Qt::CaseInsensitive) == 0) {
                found = dir.filePath(entry);
                break;
            }
        }
    }
    // An INI file in a read-only folder is passed over, since settings could not be written back
    // there. The path below the local data folder is then returned whether or not a file exists
    // there.
    if (!found.isEmpty() && !IsDirectoryReadOnly(folder))
        return found;

    const QString local = GetLocalAppDataDir();
    const QString iniFolder = local + QLatin1Char('/') + name;
    if (createFolder)
        QDir().mkpath(iniFolder);   // errors ignored: the caller sees them on writing
    return iniFolder + QLatin1Char('/') + iniName;
}

// --- Windows version

bool IsVistaOrLater() { return true; }
bool IsWindows7() { return false; }
bool IsWindows11() { return false; }
bool IsXPOrLater() { return IsWindowsXP() || IsVistaOrLater(); }
bool IsWindowsXP() { return false; }
bool IsWindows2000() { return false; }
bool IsWindows2003() { return false; }
bool IsWindowsNT4() { return false; }
bool IsWindowsNT3() { return false; }
// Two digits are reserved for the minor number, so 10.0 gives 1000 and 6.1 would give 601.
int WindowsVersionNumber() { return 10 * 100 + 0; }

// --- program version

bool GetFileVersionParts(const QString &fileName, int &major, int &minor, int &release, int &build,
                         int &flags)
{
    // All outputs are cleared before the first exit. FileVersionText and AppBuildText rely on
    // this: they ignore the result and use the zeros.
    major = minor = release = build = flags = 0;
    if (fileName.isEmpty())
        return false;
    // Canonical paths resolve symbolic links, so a link to the running program is recognised as
    // the program itself. The path is empty for a file that does not exist.
    const QString file = QFileInfo(fileName).canonicalFilePath();
    if (file.isEmpty())
        return false;
    const QString program = QFileInfo(ProgramFilePath()).canonicalFilePath();
    if (file != program) {
        // Another file: the version note its build embedded, read without running it.
        TKLVersionNote note;
        // The note is read into a local object and copied only on success, so a failed read leaves
        // the zeros set above.
        if (!ReadVersionNote(file, note))
            return false;
        major = note.major;
        minor = note.minor;
        release = note.release;
        build = note.build;
        flags = note.flags;
        return true;
    }
    major = KL_VERSION_MAJOR;
    minor = KL_VERSION_MINOR;
    release = KL_VERSION_RELEASE;
    build = KL_VERSION_BUILD;
    flags = KL_VERSION_FLAGS;
    return true;
}

QString FormatVersionParts(int major, int minor, int release, int build, int flags, bool buildWord,
                           bool withFlags)
{
    QString text;
    if (build != 0) {
        text = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(release)
               + (buildWord ? QStringLiteral(" Build ") : QStringLiteral("."))
               + ZeroPadInt(build, 3);
    } else if (release != 0) {
        text = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(release);
    } else {
        text = QStringLiteral("%1.%2").arg(major).arg(minor);
    }
    return text + flagSuffix(flags, withFlags);
}

QString FileVersionText(const QString &fileName, bool buildWord, bool withFlags)
{
    const QString file = fileName.isEmpty() ? ProgramFilePath() : fileName;
    if (file.isEmpty() || !QFileInfo(file).exists())
        return QString();
    int major, minor, release, build, flags;
    // An existing file without a version therefore gives "0.0", while FileVersionNumbers returns
    // an empty text for it.
    GetFileVersionParts(file, major, minor, release, build, flags);   // zeros without version
    return FormatVersionParts(major, minor, release, build, flags, buildWord, withFlags);
}

QString AppVersionText(bool buildWord, bool withoutPrefix, bool withFlags)
{
    // The empty name makes FileVersionText use the running program.
    const QString text = FileVersionText(QString(), buildWord, withFlags);
    return withoutPrefix ? text : QStringLiteral("Version ") + text;
}

QString AppBuildText()
{
    int major, minor, release, build, flags;
    GetFileVersionParts(ProgramFilePath(), major, minor, release, build, flags);
    return ZeroPadInt(build, 3);
}

QString FileVersionNumbers(const QString &fileName, bool shortForm, bool withFlags)
{
    const QString file = fileName.isEmpty() ? ProgramFilePath() : fileName;
    int major, minor, release, build, flags;
    if (!GetFileVersionParts(file, major, minor, release, build, flags))
        return QString();
    const QString text = shortForm ? QStringLiteral("%1.%2").arg(major).arg(minor)
                                   : QStringLiteral("%1.%2.%3.%4")
                                         .arg(major)
                                         .arg(minor)
                                         .arg(release)
                                         .arg(build);
    return text + flagSuffix(flags, withFlags);
}

bool IsNewerVersion(const QString &a, const QString &b, bool compareRelease, bool compareBuild)
{
    const VersionParts x = splitVersion(a);
    const VersionParts y = splitVersion(b);
    // Parts are compared as numbers from left to right, so "10.0" is newer than "9.5" although it
    // sorts earlier as text.
    if (x.major != y.major)
        return x.major > y.major;
    if (x.minor > y.minor)
        return true;
    // When the release does not count, equal minors end here as not newer, and compareBuild has no
    // effect.
    if (!compareRelease || x.minor < y.minor)
        return false;
    if (x.release > y.release)
        return true;
    if (!compareBuild || x.release < y.release)
        return false;
    // Reached only with equal major, minor and release. The comparison is strict, so identical
    // versions are not newer.
    return x.build > y.build;
}

bool IsSameOrNewerVersion(const QString &a, const QString &b, bool compareRelease,
                          bool compareBuild)
{
    const VersionParts x = splitVersion(a);
    const VersionParts y = splitVersion(b);
    if (x.major != y.major)
        return x.major > y.major;
    if (x.minor != y.minor)
        return x.minor > y.minor;
    // Major and minor are equal here. With the remaining parts ignored the versions count as the
    // same, which is a yes in this function and a no in IsNewerVersion.
    if (!compareRelease)
        return true;
    if (x.release != y.release)
        return x.release > y.release;
    if (!compareBuild)
        return true;
    return x.build >= y.build;
}

// --- program registry section

namespace {
QString appRegPath(const QString &section, const QString &name)
{
    // Reading and writing share this path, so both always address the same entry. Program
    // "Planner", section "Window" and name "Left" give "Software\Planner\Window\Left".
    return QStringLiteral("Software\\") + ProgramName() + QLatin1Char('\\') + section
           + QLatin1Char('\\') + name;
}
} // namespace

TVariant ReadAppRegValue(const QString &section, const QString &name, const TVariant &defaultValue)
{
    return ReadRegValue(HKEY_CURRENT_USER, appRegPath(section, name), defaultValue);
}

bool WriteAppRegValue(const QString &section, const QString &name, const TVariant &value)
{
    return WriteRegValue(HKEY_CURRENT_USER, appRegPath(section, name), value);
}

// --- proxy

QString ProxySchemeName(int scheme)
{
    switch (scheme) {
    case psHttp: return QStringLiteral("http");
    case psHttps: return QStringLiteral("https");
    case psFtp: return QStringLiteral("ftp");
    case psGopher: return QStringLiteral("gopher");
    case psSocks: return QStringLiteral("socks");
    default: return QString();
    }
}

QString ReadInternetProxyText()
{
    QString http = proxyVariable("http_proxy", "HTTP_PROXY");
    QString https = proxyVariable("https_proxy", "HTTPS_PROXY");
    QString ftp = proxyVariable("ftp_proxy", "FTP_PROXY");
    const QString all = proxyVariable("all_proxy", "ALL_PROXY");
    QString socks;
    if (!all.isEmpty()) {
        // The scheme must be checked before proxyHostPort removes it. A SOCKS address is kept
        // apart; any other one only fills the schemes that have no variable of their own.
        if (all.startsWith(QStringLiteral("socks"), Qt::CaseInsensitive)) {
            socks = all;
        } else {
            if (http.isEmpty()) http = all;
            if (https.isEmpty()) https = all;
            if (ftp.isEmpty()) ftp = all;
        }
    }
    http = proxyHostPort(http);
    https = proxyHostPort(https);
    ftp = proxyHostPort(ftp);
    socks = proxyHostPort(socks);

    // One proxy for everything is written as a bare "host:port".
    if (!http.isEmpty() && http == https && (ftp.isEmpty() || ftp == http) && socks.isEmpty())
        return http;
    QStringList entries;
    if (!http.isEmpty()) entries << QStringLiteral("http=") + http;
    if (!https.isEmpty()) entries << QStringLiteral("https=") + https;
    if (!ftp.isEmpty()) entries << QStringLiteral("ftp=") + ftp;
    if (!socks.isEmpty()) entries << QStringLiteral("socks=") + socks;
    return entries.join(QLatin1Char(';'));
}

bool GetProxyForSchemeFromText(const QString &proxyText, int scheme, QString &host, quint16 &port)
{
    host.clear();
    port = 0;
    // The scheme keys are lower case, so the whole text is lowered before the search. The host is
    // therefore returned in lower case too.
    QString text = proxyText.toLower();
    if (text.isEmpty())
        return false;
    bool result = false;
    const QString key = ProxySchemeName(scheme) + QLatin1Char('=');
    // Including '=' in the key keeps "http" from matching inside "https=". In
    // "http=a:80;https=b:443" the key "https=" is found at 10, and the text from 16 on is "b:443".
    const qsizetype at = text.indexOf(key);
    if (at >= 0) {
        text = text.mid(at + key.size());
        qsizetype end = text.indexOf(QLatin1Char(';'));
        if (end < 0)
            end = text.indexOf(QLatin1Char(' '));
        if (end >= 0)
            text.truncate(end);
        result = true;
    }
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        host = text.left(colon);
        int value = 0;
        // A port outside 16 bits counts as no number.
        if (TryStrToInt(text.mid(colon + 1), value) && value >= 0 && value <= 65535)
            port = static_cast<quint16>(value);
        result = true;
    }
    return result;
}

bool GetProxyForScheme(int scheme, QString &host, quint16 &port)
{
    return GetProxyForSchemeFromText(ReadInternetProxyText(), scheme, host, port);
}

// --- processes, shutdown, telephony

QString ProcessImageName(qint64 pid, bool fullPath)
{
    if (pid <= 0)
        return QString();
    // The kernel refuses this link for processes the caller may not inspect, and kernel threads
    // have no program file; both give an empty text.
    const QString path = readLink("/proc/" + QByteArray::number(pid) + "/exe");
    if (path.isEmpty() || fullPath)
        return path;
    return QFileInfo(path).fileName();
}

QString ProcessImagePath(qint64 pid)
{
    const QString path = pid > 0 ? readLink("/proc/" + QByteArray::number(pid) + "/exe") : QString();
    if (path.isEmpty())
        throw Exception(QStringLiteral("Cannot read the program file of process %1").arg(pid));
    return path;
}

bool GetProcessList(QList<TProcessEntry> &list, bool fullPath)
{
    list.clear();
    DIR *proc = ::opendir("/proc");
    if (proc == nullptr)
        return false;
    while (const dirent *entry = ::readdir(proc)) {
        bool isNumber = false;
        const qint64 pid = QByteArray(entry->d_name).toLongLong(&isNumber);
        // /proc also holds entries such as "self" and "meminfo"; only names that are positive
        // numbers are processes.
        if (!isNumber || pid <= 0)
            continue;
        QString name = ProcessImageName(pid, fullPath);
        if (name.isEmpty()) {
            // Kernel threads and processes of other users: the short command name.
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            // A process may end between readdir and these reads. Then both sources fail, the name
            // stays empty and the entry is left out. Trim removes the line break that ends the
            // comm text.
            if (comm.open(QIODevice::ReadOnly))
                name = Trim(QString::fromLocal8Bit(comm.readAll()));
        }
        if (!name.isEmpty())
            list.append({name, pid});
    }
    ::closedir(proc);
    return true;
}

QString ProcessPathOfWindow(quintptr)
{
    return QString();
}

bool SetProcessPrivilege(const QString &, bool)
{
    return false;
}

bool ShutdownWindows(unsigned)
{
    return false;
}

long TapiMakeCall(const QString &, const QString &, const QString &, const QString &)
{
    return kTapiErrNoRequestRecipient;
}

} // namespace kl
