// File, log-file and shell routines on Linux.
#include "fileutil.h"

#include "kl_hook.h"
#include "kl_fileio.h"

#include "internet.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "sysinfo.h"
#include "textformat.h"
#include "tokens.h"
#include "waiting.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <deque>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

// Carries out copying, file queries, program starts and logging directly on POSIX calls and Qt.
// Starts go either through launch, which hands the program over and returns, or through
// RunProgramAndWait, which spawns it and watches for its end. A log line travels from
// AppendLogLine through LogFileName to AppendLogLineToFile, which writes and remembers it under
// g_logMutex and passes it to DebugOut after the lock is released. Copying, the free-space query,
// launching and debug output first ask a hook slot for a replacement function. Failures mostly
// come back as codes or in a TFileError record rather than as exceptions.
extern char **environ;

// The threshold is warnings, so the debug lines of DebugOut stay silent until the logging rules
// enable this category.
Q_LOGGING_CATEGORY(lcDebugOut, "kl.debugout", QtWarningMsg)

namespace kl {

// Each slot holds a replaceable function, read with get() and exchanged with set(); while it is
// empty, the built-in behaviour applies.
KL_DEFINE_SLOT(KLDebugOutSinkHook)

KL_DEFINE_SLOT(KLShellLauncherHook)

KL_DEFINE_SLOT(KLFreeSpaceHook)

KL_DEFINE_SLOT(KLCopyWaitHook)

namespace {

// Also the measure for the end of the source: the copy loop stops at the first block shorter than
// this.
constexpr qint64 kCopyBlock = 16385;        // bytes per copy step
constexpr int kOpenRetryMs = 1000;          // pause between attempts to open a locked source
constexpr int kOpenRetryLimitMs = 10000;    // give up after this much waiting
// RunAndWait cuts a command line to this many characters before splitting it into words.
constexpr int kCommandLineLimit = 512;


QMutex g_logMutex;                  // guards the recent lines and the file appends
std::deque<QString> g_recentLines;  // bounded: the last kRecentLogLineCount lines

// The bytes of a path as the POSIX calls expect them. Used inline, the temporary lives until the
// end of the call; where the bytes are needed longer, the QByteArray must be kept in a variable,
// as CopyFileWithProgress does.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// Without trailing blanks, '/' and '\'; the root folder stays "/".
QString trimmedFolder(const QString &path)
{
    const QString stripped = StripTrailingSlashes(path);
    // A path of slashes alone is stripped to nothing; its leading '/' tells it apart from an empty
    // path.
    if (stripped.isEmpty() && path.startsWith(QLatin1Char('/')))
        return QStringLiteral("/");
    return stripped;
}

QString systemErrorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// -1 stands for unknown, and CopyFileWithProgress then copies without the space test.
qint64 defaultFreeSpace(const QString &folder)
{
    struct statvfs info {};
    if (::statvfs(native(folder).constData(), &info) != 0)
        return -1;
    // f_bavail leaves out the blocks reserved for the superuser and counts in units of f_frsize:
    // 1000 blocks of 4096 bytes are 4096000 bytes.
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

bool defaultLauncher(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

// The mount point holding the path (the Linux form of a drive root), with a trailing '/'.
QString driveOf(const QString &path)
{
    QString folder = QFileInfo(path).absolutePath();
    struct stat below {};
    if (::stat(native(folder).constData(), &below) != 0)
        return QStringLiteral("/");
    // Climbs as long as the parent lies on the same device. With a volume mounted at /media/stick,
    // the path /media/stick/a/b.txt stops at /media/stick, because /media has another device
    // number.
    while (folder != QLatin1String("/")) {
        const QString parent = QFileInfo(folder).absolutePath();
        struct stat above {};
        if (::stat(native(parent).constData(), &above) != 0 || above.st_dev != below.st_dev)
            break;
        folder = parent;
    }
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

qint64 readSome(int fd, char *buffer, qint64 size)
{
    // Fills the block unless the file ends, so a short block means the end.
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, static_cast<size_t>(size - done));
        // A signal that interrupts the read is no error; the same piece is requested again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

// Kind 1 gives a log file per day, 2 per month, 3 per year, any other kind a single file. The
// leading blank separates the part from the program name in LogFileName.
QString periodPart(int periodKind)
{
    const QDate today = CurrentLocalDateTime().date();
    switch (periodKind) {
    case 1: return QLatin1Char(' ') + today.toString(QStringLiteral("yyyy-MM-dd"));
    case 2: return QLatin1Char(' ') + today.toString(QStringLiteral("yyyy-MM"));
    case 3: return QLatin1Char(' ') + today.toString(QStringLiteral("yyyy"));
    default: return QString();
    }
}

void showError(const QString &text)
{
    TNotification message;
    message.text = text;
    message.type = TMsgDlgType::mtError;
    Notify(message);
}

bool isWebOrMailTarget(const QString &text)
{
    return text.contains(QLatin1String("https:"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("http:"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

bool launch(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    // Exceptions from an installed launcher count as a failed start, so callers have just true and
    // false to deal with.
    TShellLauncher launcher = KLShellLauncherHook().get();
    try {
        return launcher ? launcher(program, arguments, workingFolder)
                        : defaultLauncher(program, arguments, workingFolder);
    } catch (...) {
        return false;
    }
}

} // namespace

// --- copy

TWaitHook SetCopyWaitHook(TWaitHook hook)
{
    return KLCopyWaitHook().set(std::move(hook));
}

TFreeSpaceHook SetFreeSpaceHook(TFreeSpaceHook hook)
{
    return KLFreeSpaceHook().set(std::move(hook));
}

QString FileErrorText(const TFileError &error)
{
    // Codes about the source (2, 3, 100 and 102) insert its path, those about the target insert
    // Dest, and 18 returns the text already in the record. Unlisted codes, 0 among them, give an
    // empty text.
    switch (error.Error) {
    case 1: return QStringLiteral("Backup von Benutzer abgebrochen.");
    case 2: return QStringLiteral("Datei\r\r%1\r\rnicht gefunden.").arg(error.Source);
    case 3: return QStringLiteral("Pfad \"%1\" nicht gefunden.").arg(error.Source);
    case 5: return QStringLiteral("Datei\r\r%1\r\rZugriff verweigert.").arg(error.Dest);
    case 6: return QStringLiteral("Prüffehler \"%1\".").arg(error.Dest);
    // The drive root of the destination stands where Windows shows "C:\".
    case 15: return QStringLiteral("Ungültiges Laufwerk \"%1\"").arg(driveOf(error.Dest));
    case 16:
        return QStringLiteral("Verzeichnis \"%1\" kann nicht gelöscht werden.")
            .arg(QFileInfo(error.Dest).path());
    case 17: return QStringLiteral("Datei \"%1\" kann nicht umbenannt werden.").arg(error.Dest);
    case 18: return error.ErrorMessage;
    case 20:
        return QStringLiteral("Nicht genug freier Speicher auf Laufwerk \"%1\" um Datei \"%2\" zu kopieren.")
            .arg(driveOf(error.Dest), error.Dest);
    case 100: return QStringLiteral("Datei\r\r%1\r\rLesefehler.").arg(error.Source);
    case 101: return QStringLiteral("Datei\r\r%1\r\rSchreibfehler.").arg(error.Dest);
    case 102: return QStringLiteral("Datei\r\r%1\r\rkann nicht geöffnet werden.").arg(error.Source);
    case 103: return QStringLiteral("Schreibfehler beim aufteilen auf mehrere Datenträger.");
    default: return QString();
    }
}

// Reports through `error`, where 0 means success. Exceptions leave the method in two cases: for a
// path that is too long, before any file is touched, and when a hook or `progress` throws, after
// the partial destination has been removed. The order is fixed: lock the source, check the
// destination, test the space, copy, then set times and permissions.
void CopyFileWithProgress(const QString &source, const QString &dest, bool denyWriters,
                          const TCopyProgressEvent &progress, TFileError &error)
{
    // Made absolute first, so that the length test and the error texts refer to the full path.
    const QString destFull = QDir::cleanPath(QFileInfo(dest).absoluteFilePath());
    error.Error = 0;
    error.ErrorMessage.clear();
    error.Source = source;
    error.Dest = destFull;

    for (const QString &name : {source, destFull}) {
        if (name.size() > kMaxPathLength)
            throw EInvalidArgument(QStringLiteral("   FEHLER: Dateipfad ist länger als %1 Zeichen (\"%2\")")
                                       .arg(kMaxPathLength)
                                       .arg(name));
    }

    // Fills in the standard text only where none is set, so the system's message for a write error
    // survives.
    auto finish = [&error]() {
        if (error.Error != 0 && error.ErrorMessage.isEmpty())
            error.ErrorMessage = FileErrorText(error);
    };

    const QByteArray sourcePath = native(source);
    struct stat sourceInfo {};
    // stat follows links, so a link to a file is copied as the file it points to.
    if (source.isEmpty() || ::stat(sourcePath.constData(), &sourceInfo) != 0 || S_ISDIR(sourceInfo.st_mode)) {
        error.Error = 2;
        finish();
        return;
    }
    // Only plain files: a pipe or device could block or never end.
    if (!S_ISREG(sourceInfo.st_mode)) {
        error.Error = 102;
        finish();
        return;
    }
    const qint64 sourceSize = FileSizeOf(source);

    // Open the source; a file another process holds exclusively (an exclusive
    // flock) is retried once a second for ten seconds.
    int in = -1;
    const TWaitHook waitHook = KLCopyWaitHook().get();
    for (int waited = 0;;) {
        in = ::open(sourcePath.constData(), O_RDONLY | O_CLOEXEC);
        if (in >= 0) {
            // LOCK_NB makes a held lock fail at once; the waiting is left to the loop, which has a
            // limit. A failed open is retried in the same way.
            if (::flock(in, LOCK_SH | LOCK_NB) == 0)
                break;
            ::close(in);
            in = -1;
        }
        // Tested after the attempt, so a last try follows the last pause: eleven attempts with ten
        // pauses of one second.
        if (waited >= kOpenRetryLimitMs)
            break;
        if (waitHook)
            waitHook(kOpenRetryMs);
        else
            WaitWithMessages(kOpenRetryMs);
        waited += kOpenRetryMs;
    }
    if (in < 0) {
        error.Error = 102;
        finish();
        return;
    }
    // Without deny-writers the lock was only a test: others may write meanwhile.
    if (!denyWriters)
        ::flock(in, LOCK_UN);
    // Asked again on the open descriptor, because the file behind the name may have changed during
    // the wait. The identity test, the times and the permissions below use this answer.
    if (::fstat(in, &sourceInfo) != 0) {
        ::close(in);
        error.Error = 102;
        finish();
        return;
    }

    const QByteArray destPath = native(destFull);
    QDir().mkpath(QFileInfo(destFull).absolutePath());
    struct stat destInfo {};
    // An existing destination is given the owner's write bit, since a read-only file could not be
    // opened for writing. Its final permissions follow after the copy.
    if (::stat(destPath.constData(), &destInfo) == 0) {
        // Copying a file onto itself would truncate the source.
        if (destInfo.st_dev == sourceInfo.st_dev && destInfo.st_ino == sourceInfo.st_ino) {
            ::close(in);
            error.Error = 5;
            finish();
            return;
        }
        ::chmod(destPath.constData(), (sourceInfo.st_mode & 07777) | S_IWUSR);
    }
    // 0600 keeps a newly created file closed to other users while it is being filled; it receives
    // the source's permissions at the end.
    const int out = ::open(destPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        error.Error = 5;
        finish();
        return;
    }

    // Serves the exception path. The normal end closes `out` itself because it needs the result of
    // that close.
    auto closeAndClean = [&](bool removeDest) {
        ::close(out);
        if (removeDest)
            ::unlink(destPath.constData());
        ::close(in);
    };

    try {
        const TFreeSpaceHook freeSpaceHook = KLFreeSpaceHook().get();
        const QString destFolder = QFileInfo(destFull).absolutePath();
        const qint64 freeSpace = freeSpaceHook ? freeSpaceHook(destFolder) : defaultFreeSpace(destFolder);
        // A negative value means that the space is unknown, and the copy is tried anyway. The
        // destination is already truncated at this point, so the space of an overwritten file can
        // count as free.
        if (freeSpace >= 0 && freeSpace < sourceSize) {
            error.Error = 20;
        } else {
            std::vector<char> block(static_cast<size_t>(kCopyBlock));
            qint64 total = 0;
            for (;;) {
                const qint64 got = readSome(in, block.data(), kCopyBlock);
                if (got < 0) {
                    error.Error = 100;
                    break;
                }
                total += got;
                if (got > 0 && !WriteAllToFd(out, block.data(), got)) {
                    // errno is saved at once, before building the text can change it.
                    const int code = errno;
                    error.Error = 101;
                    error.ErrorMessage = QStringLiteral("[%1] %2").arg(code).arg(systemErrorText(code));
                    break;
                }
                // The callback receives the bytes of this step, not the running total: a source of
                // 40000 bytes reports 16385, 16385 and 7230. A size that is a multiple of the
                // block ends with an extra call of 0, and an empty file gives a single call of 0.
                // Returning false cancels the copy.
                if (progress && !progress(source, destFull, got, sourceSize)) {
                    error.Error = 1;
                    break;
                }
                if (got < kCopyBlock)
                    break;
            }
            // A source that ended before its size was cut while being read.
            if (error.Error == 0 && total < sourceSize)
                error.Error = 100;
        }
    } catch (...) {
        closeAndClean(true);
        throw;
    }

    // Times first (closing does not change them), then the source's permissions.
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    ::futimens(out, times);
    // Closing can reveal a write error that the system had held back, so it is checked like a
    // write. An earlier error keeps its code.
    if (::close(out) != 0 && error.Error == 0) {
        const int code = errno;
        error.Error = 101;
        error.ErrorMessage = QStringLiteral("[%1] %2").arg(code).arg(systemErrorText(code));
    }
    // After a cancel or a failure the destination is incomplete and is removed; otherwise it takes
    // over the source's permissions, which may make it read-only.
    if (error.Error == 1 || error.Error == 20 || error.Error == 100 || error.Error == 101)
        ::unlink(destPath.constData());
    else
        ::chmod(destPath.constData(), sourceInfo.st_mode & 07777);
    ::close(in);
    finish();
}

// --- file queries

qint64 FileSizeOf(const QString &fileName)
{
    if (fileName.isEmpty())
        return -1;
    QFileInfo info(QFileInfo(fileName).absoluteFilePath());
    const QString name = info.fileName();
    // Only the last part of the path is treated as a pattern; wildcards in the folder part are
    // taken literally.
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
        // A pattern: the first matching entry, as a directory search would give.
        const QFileInfoList entries = QDir(info.absolutePath())
                                          .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                             | QDir::NoDotAndDotDot,
                                                         QDir::Name);
        bool found = false;
        for (const QFileInfo &entry : entries) {
            if (MatchWildcard(entry.fileName(), name)) {
                info = entry;
                found = true;
                break;
            }
        }
        if (!found)
            return -1;
    }
    struct stat st {};
    if (::stat(native(info.absoluteFilePath()).constData(), &st) != 0)
        return -1;
    // A folder counts as 0, so that -1 remains the sign for a missing entry.
    return S_ISDIR(st.st_mode) ? 0 : static_cast<qint64>(st.st_size);
}

TDateTime FileDateTime(const QString &fileName)
{
    try {
        struct stat st {};
        if (fileName.isEmpty() || ::stat(native(fileName).constData(), &st) != 0)
            return 0.0;
        // Seconds and nanoseconds are joined into milliseconds: 5 s and 250000000 ns give 5250.
        // Anything finer is dropped.
        const qint64 msecs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(msecs).toLocalTime();
        if (!local.isValid())
            return 0.0;
        return TDateTime::fromQDateTime(local);
    } catch (const std::exception &) {
        showError(QStringLiteral("Exception in FileDateTime(\"%1\")").arg(fileName));
        return 0.0;
    }
}

bool SetFileDateTime(const QString &fileName, TDateTime value)
{
    const QDateTime local = value.toQDateTime();
    if (fileName.isEmpty() || !local.isValid())
        return false;
    const qint64 msecs = local.toMSecsSinceEpoch();
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; just the modification time is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(msecs / 1000);
    times[1].tv_nsec = static_cast<long>((msecs % 1000) * 1000000);
    // Moments before 1970 give a negative remainder, but tv_nsec must lie between 0 and 999999999.
    // For -1500 ms, -1 s and -500000000 ns become -2 s and 500000000 ns.
    if (times[1].tv_nsec < 0) {
        times[1].tv_sec -= 1;
        times[1].tv_nsec += 1000000000;
    }
    return ::utimensat(AT_FDCWD, native(fileName).constData(), times, 0) == 0;
}

// Derives the attribute bits from mode and name, or gives -1 when the entry does not exist.
qint64 FileAttributesOf(const QString &name)
{
    if (name.isEmpty())
        return -1;
    const QByteArray path = native(name);
    struct stat linkInfo {};
    if (::lstat(path.constData(), &linkInfo) != 0)
        return -1;
    quint32 attributes = 0;
    struct stat st = linkInfo;
    // The link gets its own bit while the other bits describe its target, so a link to a folder
    // carries both faSymLink and faDirectory.
    if (S_ISLNK(linkInfo.st_mode)) {
        attributes |= faSymLink;
        if (::stat(path.constData(), &st) != 0)
            st = linkInfo;   // a dangling link: only the link itself
    }
    if (S_ISDIR(st.st_mode))
        attributes |= faDirectory;
    else if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        attributes |= faSysFile;
    // Judged by the owner's write bit alone, not by whether the current user may write.
    // SetFileAttributesOf changes the same bit.
    if ((st.st_mode & S_IWUSR) == 0)
        attributes |= faReadOnly;
    // Trimmed first, because a path ending in '/' would give an empty file name and a hidden
    // folder would go unnoticed.
    const QString base = QFileInfo(trimmedFolder(name)).fileName();
    if (base.startsWith(QLatin1Char('.')) && base != QLatin1String(".") && base != QLatin1String(".."))
        attributes |= faHidden;
    return attributes;
}

// Of the given bits only faReadOnly has an effect. Setting it takes the write permission from
// everybody, clearing it returns it to the owner alone: 0664 becomes 0444 and then 0644.
bool SetFileAttributesOf(const QString &name, quint32 attributes)
{
    struct stat st {};
    const QByteArray path = native(name);
    if (name.isEmpty() || ::stat(path.constData(), &st) != 0)
        return false;
    mode_t mode = st.st_mode & 07777;
    if (attributes & faReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return ::chmod(path.constData(), mode) == 0;
}

bool HasAttributes(const QString &name, quint32 attributes)
{
    const qint64 found = FileAttributesOf(name);
    // The sign must be tested before the cast, since -1 as an unsigned number has every bit set
    // and would pass for any request. An `attributes` of 0 asks for mere existence.
    return found >= 0 && (static_cast<quint32>(found) & attributes) == attributes;
}

bool FolderExists(const QString &path)
{
    // A path with a colon in second place, such as "C:\", is used untrimmed.
    const QString name = path.size() >= 2 && path[1] == QLatin1Char(':') ? path : trimmedFolder(path);
    if (name.isEmpty())
        return false;
    return QFileInfo(name).isDir();
}

bool DirectoryExistsTrimmed(const QString &path)
{
    return HasAttributes(trimmedFolder(path), faDirectory);
}

bool ForceFolders(const QString &folder)
{
    if (Trim(folder).isEmpty())
        return false;
    QDir().mkpath(folder);
    // The folder's presence decides, not the result of mkpath, so a folder that already existed
    // counts as success.
    return QFileInfo(folder).isDir();
}

QString CombinePath(const QString &relativePath, const QString &folder)
{
    if (relativePath.isEmpty() && folder.isEmpty())
        return QString();
    QString combined;
    // An absolute first argument wins and `folder` is ignored. Otherwise the two are joined and
    // cleaned: "../c" with "/a/b" gives "/a/c", and "../../c" with "/a" ends as "/c".
    if (relativePath.startsWith(QLatin1Char('/')))
        combined = QDir::cleanPath(relativePath);
    else if (folder.isEmpty())
        combined = QDir::cleanPath(relativePath);
    else
        combined = QDir::cleanPath(folder + QLatin1Char('/') + relativePath);
    // Above the root is the root, as the shell's path rule has it.
    while (combined.startsWith(QLatin1String("/.."))
           && (combined.size() == 3 || combined.at(3) == QLatin1Char('/')))
        combined = combined.size() == 3 ? QStringLiteral("/") : combined.mid(3);
    // A result that is too long gives an empty text, just as two empty arguments do.
    if (combined.size() > kMaxPathLength)
        return QString();
    return combined;
}

QString FindFolderName(const QString &name, const QString &parentFolder)
{
    // Only a single name is looked up, so a path with '/' finds nothing.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return QString();
    const QDir parent(parentFolder.isEmpty() ? QStringLiteral(".") : parentFolder);
    // An exact match goes first, so "Data" is not answered with "data" when both exist. The
    // listing is consulted as well because on a file system that ignores case, exists also accepts
    // another spelling.
    if (QFileInfo::exists(parent.filePath(name)) && parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                         | QDir::NoDotAndDotDot)
                                                           .contains(name))
        return name;
    const QStringList entries =
        parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // Entries are sorted by name, which settles the choice among several spellings. Files match as
    // well as folders.
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

bool DeleteToRecycleBin(const QString &path)
{
    const QString name = trimmedFolder(path);
    // Trimming reduces "//" to "/", so this test also catches other spellings of the root folder.
    if (name.isEmpty() || name == QLatin1String("/") || !QFileInfo::exists(name))
        return false;
    return QFile::moveToTrash(name);
}

quint32 VolumeSerialOf(const QString &path)
{
    if (Trim(path).isEmpty())
        return 0;
    // The path itself need not exist: its nearest existing folder decides.
    QString probe = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct stat st {};
    while (::stat(native(probe).constData(), &st) != 0) {
        // The parent of "/" is "/" again, which ends the climb when not even the root can be read.
        const QString parent = QFileInfo(probe).absolutePath();
        if (parent == probe)
            return 0;
        probe = parent;
    }
    struct statvfs info {};
    quint64 id = 0;
    if (::statvfs(native(probe).constData(), &info) == 0)
        id = static_cast<quint64>(info.f_fsid);
    // Some file systems report no id of their own; the device number takes its place.
    if (id == 0)
        id = static_cast<quint64>(st.st_dev);
    // Folds both halves into 32 bits, so that the upper one also has an influence:
    // 0x0000000100000002 gives 3.
    return static_cast<quint32>(id ^ (id >> 32));
}

// Linux has no short 8.3 names that would need expanding, so the path is returned as given.
QString LongPathName(const QString &path)
{
    return path;
}

QString ModuleFileName()
{
    return ProgramFilePath();
}

// --- shell and processes

TShellLauncher SetShellLauncher(TShellLauncher launcher)
{
    return KLShellLauncherHook().set(std::move(launcher));
}

// Accepts web and mail targets, existing files and existing folders; anything else is reported to
// the user and not started.
bool ShellOpenTarget(const QString &target)
{
    try {
        const bool known = isWebOrMailTarget(target) || (!target.isEmpty() && QFileInfo(target).isFile())
                           || DirectoryExistsTrimmed(target);
        if (!known) {
            showError(QStringLiteral("Datei nicht gefunden \"%1\"").arg(target));
            return false;
        }
        return launch(QStringLiteral("xdg-open"), {target}, QString());
    } catch (...) {
        return false;
    }
}

// Unlike ShellOpenTarget it also reports a failed start to the user. True means that xdg-open was
// started, not that the page was opened.
bool ShellOpenUrl(const QString &url)
{
    try {
        if (!isWebOrMailTarget(url)) {
            showError(QStringLiteral("Kein gültiges URL-Format \"%1\"").arg(url));
            return false;
        }
        if (!launch(QStringLiteral("xdg-open"), {url}, QString())) {
            showError(QStringLiteral("Fehler beim Öffnen von \"%1\"").arg(url));
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

int RunAsAdmin(const QString &program, const QString &parameters, const QString &workingFolder, int showMode)
{
    Q_UNUSED(showMode);
    if (Trim(program).isEmpty())
        return 2;
    // Checked beforehand, because pkexec itself would start successfully and a missing program
    // would show up only after this method had returned.
    const bool found = QFileInfo(program).isFile() || !QStandardPaths::findExecutable(program).isEmpty();
    if (!found)
        return 2;
    QStringList arguments{program};
    // splitCommand respects double quotes: -a "b c" gives the two arguments -a and b c.
    arguments += QProcess::splitCommand(parameters);
    // The results follow the shell's convention, in which values above 32 mean success: 42 for
    // started, 5 when pkexec could not be launched.
    return launch(QStringLiteral("pkexec"), arguments, workingFolder) ? 42 : 5;
}

int RunAndWait(const QString &commandLine, int showMode, qint64 waitMs)
{
    Q_UNUSED(showMode);
    return RunProgramAndWait(QProcess::splitCommand(commandLine.left(kCommandLineLimit)), waitMs);
}

// Returns the exit code, 128 plus the signal number for a killed program, -1 when it could not be
// started or its state is unknown, and kStillActive when the time ran out. A negative waitMs waits
// without limit, 0 looks once and returns.
int RunProgramAndWait(const QStringList &words, qint64 waitMs)
{
    if (words.isEmpty() || words.first().isEmpty())
        return -1;
    // A program that is not there cannot be started (known before spawning).
    const QString program = words.first();
    // A name with '/' is tested as a path, any other is searched for in PATH. Folders usually have
    // execute bits too, so they must be excluded separately.
    const bool startable = program.contains(QLatin1Char('/'))
                               ? ::access(native(program).constData(), X_OK) == 0 && !QFileInfo(program).isDir()
                               : !QStandardPaths::findExecutable(program).isEmpty();
    if (!startable)
        return -1;
    std::vector<QByteArray> storage;
    storage.reserve(static_cast<size_t>(words.size()));
    for (const QString &word : words)
        storage.push_back(word.toLocal8Bit());
    // The pointers refer to the bytes in `storage`, which is therefore completed first and must
    // outlive the spawn. The closing null pointer marks the end of the list.
    std::vector<char *> argv;
    for (QByteArray &word : storage)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The child gets its own (empty) console: it shares neither our terminal
    // nor our output pipes, and inherits no other descriptor.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number directly instead of setting errno.
    if (rc != 0)
        return -1;

    auto exitCodeOf = [](int status) {
        if (WIFEXITED(status))
            return WEXITSTATUS(status);
        // The usual shell form: a program ended by signal 9 gives 137.
        if (WIFSIGNALED(status))
            return 128 + WTERMSIG(status);
        return -1;
    };
    int status = 0;
    if (waitMs < 0) {
        pid_t done;
        do {
            done = ::waitpid(pid, &status, 0);
        } while (done < 0 && errno == EINTR);
        return done == pid ? exitCodeOf(status) : -1;
    }
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return exitCodeOf(status);
        if (done < 0 && errno != EINTR)
            return -1;
        // Tested after the query, so a program that ends at the last moment still delivers its
        // exit code.
        if (deadline.hasExpired())
            break;
        // Sleeps for the time left, but between 1 and 10 ms: the upper bound notices the end soon,
        // the lower one prevents a loop without pause.
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 1, 10)));
    }
    // Still running: it goes on by itself; a detached waiter collects it when it ends.
    std::thread([pid]() {
        // Without this waitpid the finished child would remain as a zombie while this program
        // runs. The pid is captured by value because the method returns before the thread is done.
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return kStillActive;
}

QString ShellErrorText(int code)
{
    // Among the codes are the 2 and 5 of RunAsAdmin; a number without a text of its own is shown
    // in the default message.
    switch (code) {
    case 0: return QStringLiteral("Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig");
    case 2: return QStringLiteral("Datei wurde nicht gefunden.");
    case 3: return QStringLiteral("Verzeichnis wurde nicht gefunden.");
    case 5:
        return QStringLiteral("Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff "
                              "auf eine gesperrte Datei im Netz.");
    case 6: return QStringLiteral("Bibliothek forderte separate Datensegmente für jede Task an.");
    case 8: return QStringLiteral("Zuwenig Speicher, um die Anwendung zu starten.");
    case 10: return QStringLiteral("Falsche Windows-Version.");
    case 11:
        return QStringLiteral("Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der "
                              "EXE-Datei.");
    case 12: return QStringLiteral("Anwendung für ein anderes Betriebssystem.");
    case 13: return QStringLiteral("Anwendung für MS-DOS 4.0.");
    case 14: return QStringLiteral("Typ der ausführbaren Datei unbekannt.");
    case 15: return QStringLiteral("Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.");
    case 16:
        return QStringLiteral("Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten "
                              "die nicht als nur lesbar gekennzeichnet waren, zu laden.");
    case 19:
        return QStringLiteral("Versuch, eine komprimierte ausführbare Datei zu laden.\rDie Datei muss dekomprimiert "
                              "werden, bevor sie geladen werden kann.");
    case 20:
        return QStringLiteral("Ungültige dynamische Linkbibliothek (DLL).\rEine der DLLs, die benötigt wurde, um "
                              "die Anwendung auszuführen, war beschädigt.");
    default: return QStringLiteral("Ein Unbekannter Fehler ist aufgetreten. (%1)").arg(code);
    }
}

// --- log file

QString LogFileName(int periodKind, const QString &subFolder)
{
    const QString baseName = ProgramName() + periodPart(periodKind) + QStringLiteral(".log");
    const QString programFolder = QFileInfo(ProgramFilePath()).absolutePath() + QLatin1Char('/');
    QString folder;
    try {
        // The configured folder is used, with the program's own folder as the default for a
        // missing, blank or unreadable setting.
        folder = ReadAppRegValue(QStringLiteral("Configuration"), QStringLiteral("Logfilepath"),
                                 TVariant(programFolder))
                     .toString();
    } catch (const std::exception &) {
        folder = programFolder;   // a value of another type: the default
    }
    if (Trim(folder).isEmpty())
        folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!subFolder.isEmpty())
        folder += trimmedFolder(subFolder) + QLatin1Char('/');
    folder = trimmedFolder(folder);
    QDir().mkpath(folder);
    // Tested after mkpath, so that a newly created folder is judged as well. The fallback is the
    // local application data folder itself, without subFolder; if that is empty too, the first
    // choice stays.
    if (IsDirectoryReadOnly(folder)) {
        const QString fallback = trimmedFolder(GetLocalAppDataDir());
        if (!fallback.isEmpty()) {
            folder = fallback;
            QDir().mkpath(folder);
        }
    }
    return (folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')) + baseName;
}

// Returns 0 or an errno value and leaves the locking to the caller.
int AppendTextLineToFile(const QString &fileName, const QString &line)
{
    if (fileName.isEmpty())
        return ENOENT;
    // With O_APPEND each write goes to the current end of the file, so lines from several
    // processes do not overwrite one another.
    const int fd = ::open(native(fileName).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kLogFileMode);
    if (fd < 0)
        return errno;
    int result = 0;
    // The line break is joined on beforehand, so that text and line end are handed over together.
    const QByteArray bytes = line.toUtf8() + '\n';
    if (!WriteAllToFd(fd, bytes.constData(), bytes.size()))
        result = errno != 0 ? errno : EIO;
    if (::close(fd) != 0 && result == 0)
        result = errno != 0 ? errno : EIO;
    return result;
}

int AppendLogLineToFile(const QString &fileName, const QString &line)
{
    int result = 0;
    {
        // One lock covers both the write and the list, so the lines keep the same order in each.
        // The block ends before DebugOut, so a sink can call RecentLogLines without waiting for a
        // lock its own thread holds.
        QMutexLocker lock(&g_logMutex);
        result = AppendTextLineToFile(fileName, line);
        // Remembered even when the write failed, so the recent lines also show what never reached
        // the file.
        g_recentLines.push_back(line);
        while (g_recentLines.size() > static_cast<size_t>(kRecentLogLineCount))
            g_recentLines.pop_front();
    }
    try {
        // The outcome of the file write is what counts; an exception from a sink does not change
        // it.
        DebugOut(line);
    } catch (...) {
    }
    return result;
}

int AppendLogLine(const QString &line, int periodKind, const QString &subFolder)
{
    QString fileName;
    try {
        fileName = LogFileName(periodKind, subFolder);
    } catch (...) {
        // With an empty name the append returns ENOENT, but the line still reaches the recent
        // lines and the debug output.
        fileName.clear();
    }
    return AppendLogLineToFile(fileName, line);
}

QStringList RecentLogLines()
{
    QMutexLocker lock(&g_logMutex);
    // A copy made under the lock, which the caller can go through while other threads keep
    // logging.
    return QStringList(g_recentLines.begin(), g_recentLines.end());
}

void ClearRecentLogLines()
{
    QMutexLocker lock(&g_logMutex);
    g_recentLines.clear();
}

TDebugOutSink SetDebugOutSink(TDebugOutSink sink)
{
    return KLDebugOutSinkHook().set(std::move(sink));
}

void DebugOut(const QString &text)
{
    const TDebugOutSink sink = KLDebugOutSinkHook().get();
    // Nobody listens: no cost beyond this test (every log line passes here).
    if (!sink && !lcDebugOut().isDebugEnabled())
        return;
    const QString line = ProgramName() + QStringLiteral(": ") + text;
    // An installed sink replaces the logging category; a line does not go to both.
    if (sink)
        sink(line);
    else
        qCDebug(lcDebugOut).noquote() << line;
}

} // namespace kl
