// File and network probes on Linux: temporary files, access tests, the file
// search, link readers, libcurl transfers, interface addresses and folder probes.
#include "internet.h"

#include "kl_hook.h"
#include "kl_fileio.h"

#include "compression.h"
#include "curlsession.h"
#include "fileutil.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "sysinfo.h"
#include "textformat.h"
#include "tokens.h"
#include "waiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryFile>
#include <QProcess>
#include <QSet>
#include <QUrl>

#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <utility>

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kl {

// These slots hold replaceable probes for NetDirectoryExists, OpenPdfFile and FindFilesRecursive.
// Each of the three falls back to a built-in test while its slot is empty.
KL_DEFINE_SLOT(KLNetDirectoryProbeHook)

KL_DEFINE_SLOT(KLPdfHandlerProbeHook)

KL_DEFINE_SLOT(KLSearchCancelProbeHook)

namespace {

// The system calls below take bytes in the file name encoding. Where constData is used directly on
// the result, the pointer is valid only until the end of that statement.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString withoutTrailingSeparators(const QString &path)
{
    // Stops at one character so that the root survives: "/home//" becomes "/home", but "/" stays
    // "/".
    QString result = path;
    while (result.size() > 1 && (result.endsWith(QLatin1Char('/')) || result.endsWith(QLatin1Char('\\'))))
        result.chop(1);
    return result;
}

// --- remembered temporary files, deleted when the program ends

struct RememberedFiles {
    // Guards files, which can be filled and emptied from different threads.
    QMutex mutex;
    QStringList files;
    ~RememberedFiles() { deleteAll(); }
    void deleteAll()
    {
        QStringList pending;
        {
            // The names are taken out under the lock and deleted after it is released, so slow
            // deletes do not hold up RememberTempFile. Two simultaneous calls cannot get the same
            // entry, and a name added meanwhile waits for the next call.
            QMutexLocker lock(&mutex);
            pending.swap(files);
        }
        for (const QString &file : std::as_const(pending))
            ::unlink(native(file).constData());
    }
};

RememberedFiles &rememberedFiles()
{
    // Created on first use and destroyed at normal program end, when the destructor deletes the
    // files still listed.
    static RememberedFiles files;
    return files;
}

// --- hooks


bool defaultPdfProbe()
{
    // Asks the desktop which program is registered for PDF files. This blocks the caller, in the
    // slowest case for about 11 seconds: 5 to start, 5 to finish and 1 after the kill.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/pdf")});
    if (!query.waitForStarted(5000))
        return false;
    if (!query.waitForFinished(5000)) {
        // The process is killed and then waited for, so that the QProcess object is not destroyed
        // while its program still runs.
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    // Exit code 0 alone is not enough: an empty answer means that no program is registered.
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

// --- file search

struct SearchState {
    // Refers to the caller's list, so matches appear there during the search and
    // FindFilesRecursive has to clear it after a cancel.
    QStringList &list;
    TSearchCancelProbe cancel;
    std::set<std::pair<dev_t, ino_t>> visited;   // folders already searched (link loops)
    // Needed because a return of 0 is ambiguous: it also stands for an empty or already visited
    // folder.
    bool cancelled = false;
};

qint64 searchFolder(const QString &folder, const QStringList &maskList, const QString &masks,
                    const QString &excludeMasks, bool recursive, TDateTime earliestDate, SearchState &state)
{
    // stat follows links, so a link to a folder is searched like the folder itself.
    struct stat folderInfo {};
    if (::stat(native(folder).constData(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
        return 0;
    // The device belongs to the pair because inode numbers are unique only within one file system.
    // A link back to a parent folder fails to insert and ends the loop here; a folder reachable by
    // two ways is counted once.
    if (!state.visited.insert({folderInfo.st_dev, folderInfo.st_ino}).second)
        return 0;

    const QDir dir(folder);
    // The root already ends in a separator; without this case its entries would start with "//".
    const QString prefix = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    qint64 total = 0;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    // Names listed so far in this folder, so a file that fits several masks is listed and counted
    // once. With "*.txt;a*" and the files a.log, a.txt and b.txt, the order is a.txt, b.txt,
    // a.log: by mask first, then by name.
    QSet<QString> taken;
    for (const QString &mask : maskList) {
        for (const QFileInfo &file : files) {
            const QString name = file.fileName();
            if (taken.contains(name) || !MatchWildcard(name, mask))
                continue;
            // An exclude mask wins over a matching search mask.
            if (!MatchesAnyWildcard(name, masks)
                || (!excludeMasks.isEmpty() && MatchesAnyWildcard(name, excludeMasks)))
                continue;
            const QString full = prefix + name;
            // A date of 0 means no limit. A file dated exactly at the limit is kept.
            if (earliestDate.days() != 0.0 && FileDateTime(full) < earliestDate)
                continue;
            taken.insert(name);
            state.list.append(full);
            // A negative size counts as 0, so it cannot reduce the total.
            total += std::max<qint64>(0, FileSizeOf(full));
            // Asked after each file listed. The partial total is dropped, and the flag makes the
            // calling levels stop as well.
            if (state.cancel && state.cancel()) {
                state.cancelled = true;
                return 0;
            }
        }
    }
    if (recursive) {
        const QStringList folders = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &sub : folders) {
            // Exclude masks cut off whole subfolders. The search masks apply to file names only,
            // so a folder need not match them to be entered.
            if (!excludeMasks.isEmpty() && MatchesAnyWildcard(sub, excludeMasks))
                continue;
            total += searchFolder(prefix + sub, maskList, masks, excludeMasks, recursive, earliestDate, state);
            if (state.cancelled)
                return 0;
        }
    }
    return total;
}

// --- libcurl transfers

void ensureCurl()
{
    KLCurlGlobalInit();
}

// Owns one transfer handle and its header list. libcurl does not copy the list, so it has to live
// until the transfer is over; copying is disabled because two owners would free the same pointers.
struct CurlHandle {
    CURL *curl = nullptr;
    curl_slist *headers = nullptr;
    CurlHandle() : curl(curl_easy_init()) {}
    ~CurlHandle()
    {
        if (headers != nullptr)
            curl_slist_free_all(headers);
        if (curl != nullptr)
            curl_easy_cleanup(curl);
    }
    CurlHandle(const CurlHandle &) = delete;
    CurlHandle &operator=(const CurlHandle &) = delete;
};

// Receives the body with the announced length (0 when unknown); returns false to abort.
using TBodySink = std::function<bool(const char *data, size_t size, qint64 contentLength)>;

// Handed to writeCallback as a plain pointer. It lives on the stack of runTransfer, which is long
// enough because the callback runs only inside curl_easy_perform.
struct TransferContext {
    CURL *curl = nullptr;
    TBodySink sink;
    bool badStatus = false;
};

qint64 contentLengthOf(CURL *curl)
{
    curl_off_t length = -1;
    // libcurl reports -1 when the server announced no length; callers get 0 for that.
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
        return 0;
    return static_cast<qint64>(length);
}

// Called by libcurl for each piece of the body. Returning a number other than the bytes received
// makes libcurl abort the transfer with an error.
size_t writeCallback(char *data, size_t size, size_t count, void *user)
{
    auto *context = static_cast<TransferContext *>(user);
    long status = 0;
    // The status is known by now, because the headers arrive before the body. Checking it here
    // keeps the text of an error page out of the sink.
    curl_easy_getinfo(context->curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        context->badStatus = true;
        return 0;   // abort: the body of a failed request is not wanted
    }
    const size_t bytes = size * count;
    try {
        // An exception must not travel through the C code of libcurl, so one thrown by the sink
        // becomes an abort.
        return context->sink(data, bytes, contentLengthOf(context->curl)) ? bytes : 0;
    } catch (...) {
        return 0;
    }
}

// Runs one GET with forced reload; true when a 2xx answer arrived completely.
bool runTransfer(const QString &url, const QByteArray &agent, const TBodySink &sink)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    // The global setup of libcurl has to be done before the first easy handle is created.
    ensureCurl();
    CurlHandle handle;
    if (handle.curl == nullptr)
        return false;
    TransferContext context;
    context.curl = handle.curl;
    context.sink = sink;
    const QByteArray urlBytes = parsed.toEncoded();
    CURL *c = handle.curl;
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // The same limit for redirects, so an answer cannot lead on to another scheme such as file.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which does not work well in a program
    // with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Limits only the connection phase. There is no limit on the total time, so a large file may
    // take as long as data keeps coming.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A transfer that stalls for a minute ends instead of hanging.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    // Asks caches on the way for a fresh copy. Each append returns the head of the list, which the
    // handle keeps for freeing.
    handle.headers = curl_slist_append(handle.headers, "Cache-Control: no-cache");
    handle.headers = curl_slist_append(handle.headers, "Pragma: no-cache");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, handle.headers);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeCallback);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &context);

    // Blocks until the transfer ends; all calls of the sink happen on this thread during this
    // line.
    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // The status is tested again because an answer without a body never reaches writeCallback: an
    // empty 404 ends with CURLE_OK and badStatus still false.
    return rc == CURLE_OK && !context.badStatus && status >= 200 && status <= 299;
}

// A new empty private file "<folder>/<prefix>XXXXXX<suffix>"; its descriptor, -1 on failure.
int makeUniqueFile(const QString &folder, const QString &prefix, const QString &suffix, QString &name)
{
    // mkostemps replaces the six X in this buffer, so the final name is read back from it. It
    // needs the suffix length in bytes to find them: 5 for ".part". The file is created for its
    // owner only, and the caller has to close the descriptor.
    QByteArray pattern = native(withoutTrailingSeparators(folder) + QLatin1Char('/') + prefix)
                         + QByteArrayLiteral("XXXXXX") + native(suffix);
    const int fd = ::mkostemps(pattern.data(), static_cast<int>(native(suffix).size()), O_CLOEXEC);
    if (fd >= 0)
        name = QFile::decodeName(pattern);
    return fd;
}

// Moves the finished download onto the target in one step. Across file systems
// it is first copied beside the target, then renamed there.
bool moveIntoPlace(const QString &temp, const QString &target)
{
    // A rename within one file system replaces the target at once, so a reader sees either the old
    // file or the complete new one.
    const QByteArray to = native(target);
    if (::rename(native(temp).constData(), to.constData()) == 0)
        return true;
    // Only a move between file systems is worth a copy; after other errors the move is given up.
    if (errno != EXDEV)
        return false;
    QString beside;
    // The copy is made in the target's own folder, so the final rename stays within one file
    // system and again replaces the target in one step.
    const int out = makeUniqueFile(QFileInfo(target).absolutePath(), QStringLiteral(".download-"),
                                   QStringLiteral(".part"), beside);
    if (out < 0)
        return false;
    const int in = ::open(native(temp).constData(), O_RDONLY | O_CLOEXEC);
    bool ok = in >= 0;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        // A read interrupted by a signal has transferred nothing and is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        ok = WriteAllToFd(out, buffer, static_cast<size_t>(n));
    }
    if (in >= 0)
        ::close(in);
    struct stat st {};
    // The copy was created for its owner only, so it takes over the permissions that were set on
    // the temporary file.
    if (ok && ::stat(native(temp).constData(), &st) == 0)
        ::fchmod(out, st.st_mode & 07777);
    // close stands first so that it runs even after a failure. It can also report a late write
    // error, which then prevents the rename.
    ok = (::close(out) == 0) && ok;
    if (ok && ::rename(native(beside).constData(), to.constData()) == 0) {
        ::unlink(native(temp).constData());
        return true;
    }
    ::unlink(native(beside).constData());
    // The temporary file is left in place after a failure; DownloadFileWithProgress deletes it.
    return false;
}

} // namespace

// --- temporary files

QString MakeTempFileNameEx(const QString &extension, const QString &namePart, bool remember)
{
    // Builds a name from a placeholder file that is really created. Example: placeholder
    // "/tmp/aB3xYz.tmp" with name part "Bericht_" and extension ".pdf" gives
    // "/tmp/Bericht_aB3xYz.pdf". The extension has to bring its own dot, and the file with the
    // returned name is not created here.
    QString folder = GetTempDir();
    if (folder.isEmpty())
        throw EFCreateError(QStringLiteral("Kein Ordner für temporäre Dateien verfügbar"));
    QString placeholder;
    const int fd = makeUniqueFile(folder, QString(), QStringLiteral(".tmp"), placeholder);
    if (fd < 0)
        throw EFCreateError(QStringLiteral("Temporäre Datei in \"%1\" kann nicht erstellt werden").arg(folder));
    ::close(fd);
    const QFileInfo info(placeholder);
    const QString result =
        info.absolutePath() + QLatin1Char('/') + namePart + info.completeBaseName() + extension;
    // Both files are noted, because the placeholder remains on disk beside the file the caller
    // makes.
    if (remember) {
        RememberTempFile(result);
        RememberTempFile(placeholder);
    }
    return result;
}

QString MakeTempFileName(const QString &extension, bool remember)
{
    return MakeTempFileNameEx(extension, QString(), remember);
}

QString MakeTempFileNameFor(const QString &extension, const QString &namePart, bool remember)
{
    return MakeTempFileNameEx(extension, namePart, remember);
}

void RememberTempFile(const QString &fileName)
{
    RememberedFiles &files = rememberedFiles();
    QMutexLocker lock(&files.mutex);
    // The file need not exist yet: deleting a name that was never used, or was noted twice, just
    // has no effect.
    if (!fileName.isEmpty())
        files.files.append(fileName);
}

QStringList RememberedTempFiles()
{
    RememberedFiles &files = rememberedFiles();
    QMutexLocker lock(&files.mutex);
    // The copy is made while the lock is held, so later changes do not touch the caller's list.
    return files.files;
}

void DeleteRememberedTempFiles()
{
    // May be called before the program ends; files remembered afterwards are collected anew.
    rememberedFiles().deleteAll();
}

// --- write and access tests

bool SetFileReadOnly(const QString &fileName, bool readOnly)
{
    // Clearing passes 0 for all attributes, not the present ones without the read-only bit.
    return SetFileAttributesOf(fileName, readOnly ? quint32(faReadOnly) : 0u);
}

bool IsDirectoryReadOnly(const QString &folder)
{
    // Finds out by really writing a small file. Whatever goes wrong, including an exception,
    // counts as read-only.
    try {
        const QString dir = withoutTrailingSeparators(folder);
        if (Trim(dir).isEmpty())
            return true;
        // A probe of its own name: programs that test the same folder at the
        // same moment must not truncate or remove each other's probe (which
        // made a writable folder look read-only to one of them).
        QTemporaryFile file((dir == QLatin1String("/") ? dir : dir + QLatin1Char('/')) +
                            QStringLiteral("checkwriteaccess-XXXXXX.txt"));
        if (!file.open())
            return true;
        // All 5 bytes must be accepted and flushed, so a folder where a file can be created but
        // not filled does not pass.
        const bool written = file.write("Test\n") == 5 && file.flush();
        const bool exists = QFileInfo(file.fileName()).isFile();
        file.close();
        file.remove();
        return !(written && exists);
    } catch (...) {
        return true;
    }
}

bool HasFileAccess(quint32 accessMask, const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    constexpr quint32 readBits = 0x0001u | 0x80000000u;            // read data, generic read
    constexpr quint32 writeBits = 0x0002u | 0x0004u | 0x40000000u; // write / append data, generic write
    constexpr quint32 executeBits = 0x0020u | 0x20000000u;         // execute, generic execute
    constexpr quint32 allBits = 0x10000000u;                       // generic all
    // Translates the mask into the three POSIX rights. 0xC0000000, generic read and write
    // together, gives R_OK and W_OK, and both must be granted.
    int mode = 0;
    if (accessMask & (readBits | allBits))
        mode |= R_OK;
    if (accessMask & (writeBits | allBits))
        mode |= W_OK;
    if (accessMask & (executeBits | allBits))
        mode |= X_OK;
    // With none of the known bits set, only existence is tested. AT_EACCESS checks the effective
    // user, the one that file operations will run as.
    return ::faccessat(AT_FDCWD, native(fileName).constData(), mode == 0 ? F_OK : mode, AT_EACCESS) == 0;
}

// --- file search

TSearchCancelProbe SetSearchCancelProbe(TSearchCancelProbe probe)
{
    return KLSearchCancelProbeHook().set(std::move(probe));
}

qint64 FindFilesRecursive(const QString &folder, const QString &masks, const QString &excludeMasks,
                          bool recursive, TDateTime earliestDate, QStringList &list)
{
    list.clear();
    if (folder.isEmpty() || masks.isEmpty())
        return 0;
    QStringList maskList;
    // Blanks around masks and empty parts are dropped: "*.txt; *.doc;" gives two masks, and ";"
    // gives none and thus an empty result.
    for (const QString &mask : masks.split(QLatin1Char(';'))) {
        const QString trimmed = Trim(mask);
        if (!trimmed.isEmpty())
            maskList.append(trimmed);
    }
    if (maskList.isEmpty())
        return 0;
    // The probe is fetched once, so replacing it during a search affects only the next one.
    TSearchCancelProbe cancel = KLSearchCancelProbeHook().get();
    if (!cancel)
        cancel = []() { return EscapePressed(); };
    SearchState state{list, cancel, {}, false};
    const QString start = withoutTrailingSeparators(folder);
    qint64 total = searchFolder(start, maskList, masks, excludeMasks, recursive, earliestDate, state);
    // A cancelled search returns nothing at all, not a partial list.
    if (state.cancelled) {
        list.clear();
        total = 0;
    }
    // The Escape that cancelled must not also cancel what comes next (bounded wait).
    for (int i = 0; i < 600 && EscapePressed(); ++i)
        WaitWithMessages(50);
    // The wait above ends after 600 rounds of 50 ms, about 30 seconds, even if the key stays down.
    return total;
}

// --- links and file details

bool ReadShellLinkInfo(const QString &linkFile, TShellLinkInfo &info)
{
    // Reset first, so no values of an earlier link remain when the function returns false.
    info = TShellLinkInfo();
    if (linkFile.isEmpty())
        return false;
    const QFileInfo file(linkFile);
    // Tested before the file name, so a symbolic link called "x.desktop" is reported as a link and
    // not opened. A link whose target is missing counts too.
    if (file.isSymLink()) {
        info.PathName = file.symLinkTarget();
        info.WorkingDirectory = QFileInfo(info.PathName).absolutePath();
        return true;
    }
    if (!file.isFile() || !linkFile.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return false;
    QFile in(linkFile);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inEntry = false;
    bool found = false;
    while (!in.atEnd()) {
        const QString line = QString::fromUtf8(in.readLine(65536)).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Only the main group counts. After a line such as "[Desktop Action New]" the flag is
            // false, and the Exec line of that action cannot replace the real one.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // Splits at the first "=", so "Exec=app --x=1" keeps "app --x=1" as its value. Lines
        // without "=" or without a key are skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inEntry || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Exec")) {
            // Splits with regard to quotes: "/opt/My App/run" in quotes, followed by --open %f,
            // gives the path /opt/My App/run and the argument --open.
            QStringList words = QProcess::splitCommand(value);
            // Field codes (%f, %U, ...) are filled by the launcher, not part of the link.
            words.removeIf([](const QString &w) { return w.size() == 2 && w.startsWith(QLatin1Char('%')); });
            if (!words.isEmpty()) {
                info.PathName = words.takeFirst();
                info.Arguments = words.join(QLatin1Char(' '));
            }
            // Only an Exec line makes the result true; without one the other fields may be filled
            // although the function returns false.
            found = true;
        } else if (key == QLatin1String("Path")) {
            info.WorkingDirectory = value;
        } else if (key == QLatin1String("Comment")) {
            info.Description = value;
        } else if (key == QLatin1String("Icon")) {
            info.IconLocation = value;
        }
    }
    return found;
}

bool ReadShellLink(const QString &linkFile, QString &targetPath, QString &workingDirectory, QString &arguments,
                   QString &description)
{
    TShellLinkInfo info;
    const bool ok = ReadShellLinkInfo(linkFile, info);
    // Copied whatever the result, so the caller's old texts are overwritten even on failure.
    targetPath = info.PathName;
    workingDirectory = info.WorkingDirectory;
    arguments = info.Arguments;
    description = info.Description;
    return ok;
}

QString GetFileDetailText(const QString &fileName, int column)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return QString();
    // Column 0, the name, is the only one answered; other columns give an empty text, as does a
    // missing file.
    return column == 0 ? info.fileName() : QString();
}

QString GetWindowFileDetail(quintptr windowHandle, int column)
{
    Q_UNUSED(windowHandle);
    Q_UNUSED(column);
    return QString();
}

QString GetWindowFileDescription(quintptr windowHandle)
{
    // Passes on the answer of GetWindowFileDetail, which is empty for every window and column.
    return GetWindowFileDetail(windowHandle, 34);
}

TPdfHandlerProbe SetPdfHandlerProbe(TPdfHandlerProbe probe)
{
    return KLPdfHandlerProbeHook().set(std::move(probe));
}

bool OpenPdfFile(const QString &fileName)
{
    // Checks for a viewer before opening, so the user gets a clear message when none is installed.
    // A probe that throws counts as no viewer.
    const TPdfHandlerProbe probe = KLPdfHandlerProbeHook().get();
    bool known = false;
    try {
        known = probe ? probe() : defaultPdfProbe();
    } catch (...) {
        known = false;
    }
    if (!known) {
        TNotification message;
        message.caption = QStringLiteral("Kein PDF-Reader installiert");
        message.text = QStringLiteral("Sie müssen erst den Acrobat Reader oder ein anderes PDF-Anzeigeprogramm "
                                      "installieren um eine PDF-Datei öffnen zu können.");
        message.type = TMsgDlgType::mtError;
        Notify(message);
        return false;
    }
    return ShellOpenTarget(fileName);
}

// --- downloads

bool DownloadFileWithProgress(const QString &url, const QString &targetName, const QString &caption,
                              const TDownloadProgressHook &progress)
{
    // Loads into a temporary file and moves it onto the target only after complete success, so a
    // failed or cancelled download leaves an existing target untouched.
    if (url.isEmpty() || targetName.isEmpty())
        return false;
    // "." and ".." are resolved in the text, as the Windows file calls do.
    const QString target = QDir::cleanPath(QFileInfo(targetName).absoluteFilePath());
    TDownloadProgress state;
    state.Caption = caption.isEmpty() ? QStringLiteral("Dateidownload") : caption;
    state.FileText = QStringLiteral("Datei wird heruntergeladen:") + QLatin1Char(' ') + QFileInfo(target).fileName();
    state.StatusText = QStringLiteral("Stelle Verbindung her ...");
    bool cancelled = false;
    // Shows the present state to the caller's hook and tells whether to go on. A hook that returns
    // false or throws cancels for good: it is not asked again from here. Without a hook the answer
    // is always to go on.
    auto report = [&]() {
        if (progress && !cancelled) {
            try {
                if (!progress(state))
                    cancelled = true;
            } catch (...) {
                cancelled = true;
            }
        }
        return !cancelled;
    };
    // Comes before the temporary file is made, so a cancel at this point leaves nothing to clean
    // up.
    if (!report())
        return false;

    QString tempFolder = GetTempDir();
    // Without a temporary folder the part file is placed beside the target.
    if (tempFolder.isEmpty())
        tempFolder = QFileInfo(target).absolutePath();
    QString temp;
    const int fd = makeUniqueFile(tempFolder, QStringLiteral("download-"), QStringLiteral(".part"), temp);
    if (fd < 0)
        return false;

    bool writeFailed = false;
    const bool transferred = runTransfer(url, ProgramName().toUtf8(), [&](const char *data, size_t size,
                                                                          qint64 contentLength) {
        // Written before it is counted, so the progress shows only bytes that were handed to the
        // file.
        if (!WriteAllToFd(fd, data, size)) {
            writeFailed = true;
            return false;
        }
        state.Position += static_cast<qint64>(size);
        // 0 when the server announced no length, so the hook must not divide by it.
        state.Maximum = contentLength;
        state.StatusText = QStringLiteral("Übertrage Daten") + QStringLiteral(" %1 / %2")
                                                                   .arg(FormatByteSize(state.Position),
                                                                        FormatByteSize(state.Maximum));
        // A cancel here travels back as false through the sink and writeCallback, which makes
        // libcurl stop.
        return report();
    });
    state.StatusText = QStringLiteral("Verbindung wird geschlossen ...");
    // A late write error may show only on closing, so this result counts towards success.
    const bool closed = ::close(fd) == 0;
    // The hook is called directly this time, even after a cancel or a failure, and its answer is
    // ignored because nothing is left to stop.
    if (progress) {
        try {
            progress(state);
        } catch (...) {
        }
    }
    bool ok = transferred && closed && !writeFailed && !cancelled;
    if (ok) {
        // Keep the permissions of the file replaced; a new file gets the usual ones.
        struct stat old {};
        // The temporary file is readable by its owner only and would keep that mode after the
        // move. A replaced file with 0640 keeps 0640; a new one gets 0644. Setting it before the
        // move means the target never appears with the wrong mode.
        const mode_t mode = ::stat(native(target).constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        ::chmod(native(temp).constData(), mode);
        ok = moveIntoPlace(temp, target);
    }
    if (!ok)
        ::unlink(native(temp).constData());
    return ok;
}

bool ReadUrlText(const QString &url, QString &text)
{
    text.clear();
    // 256 shifted by 20 bits is 268435456 bytes, or 256 MiB.
    constexpr qsizetype kMaxBody = qsizetype(256) << 20;   // a text page, not a download
    QByteArray body;
    const bool ok = runTransfer(url, QByteArrayLiteral("InetURL:/1.0"), [&body](const char *data, size_t size, qint64) {
        // Tested before appending, so the buffer never grows beyond the limit; a larger page fails
        // as a whole.
        if (body.size() + static_cast<qsizetype>(size) > kMaxBody)
            return false;
        body.append(data, static_cast<qsizetype>(size));
        return true;
    });
    if (!ok)
        return false;
    // Converted only once the whole body has arrived, so text stays empty after a failure.
    text = Cp1252ToString(body);
    return true;
}

// --- addresses and probes

QStringList LocalIPv4Addresses()
{
    // Asked of an IPv4 socket (SIOCGIFCONF), not through a netlink socket:
    // the installed service runs where only network and local sockets may be
    // made, and it shows this address in its status block.
    QStringList result;
    // The socket only serves as a handle for the interface queries; nothing is sent through it.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return result;
    std::vector<ifreq> requests(16);
    ifconf conf{};
    for (;;) {
        // ioctl overwrites this field with the length it used, so it is set anew in each round.
        conf.ifc_len = int(requests.size() * sizeof(ifreq));
        conf.ifc_req = requests.data();
        if (::ioctl(fd, SIOCGIFCONF, &conf) != 0) {
            ::close(fd);
            return result;
        }
        // A full buffer may have cut the list: ask again with more room.
        if (size_t(conf.ifc_len) < requests.size() * sizeof(ifreq))
            break;
        requests.resize(requests.size() * 2);
    }
    const size_t count = size_t(conf.ifc_len) / sizeof(ifreq);
    for (size_t i = 0; i < count; ++i) {
        if (requests[i].ifr_addr.sa_family != AF_INET)
            continue;
        // Works on a copy, because SIOCGIFFLAGS stores the flags in the same union that holds the
        // address, which is still needed below.
        ifreq flags = requests[i];
        // Interfaces that are down and the loopback interface are passed over, as are those whose
        // flags cannot be read.
        if (::ioctl(fd, SIOCGIFFLAGS, &flags) != 0 || !(flags.ifr_flags & IFF_UP) || (flags.ifr_flags & IFF_LOOPBACK))
            continue;
        sockaddr_in address{};
        std::memcpy(&address, &requests[i].ifr_addr, sizeof(address));
        const QHostAddress ip(ntohl(address.sin_addr.s_addr));
        if (ip.isLoopback())
            continue;
        const QString text = ip.toString();
        // Drops repeats but keeps the order of the system, which decides the address
        // JoinIPAddresses picks when only one is wanted.
        if (!result.contains(text))
            result.append(text);
    }
    ::close(fd);
    return result;
}

QString JoinIPAddresses(const QStringList &addresses, bool all)
{
    // first() must not be called on an empty list.
    if (addresses.isEmpty())
        return QString();
    return all ? addresses.join(QStringLiteral("\r\n")) : addresses.first();
}

bool GetLocalIPAddresses(bool all, QString &text)
{
    try {
        text = JoinIPAddresses(LocalIPv4Addresses(), all);
    } catch (...) {
        text.clear();
    }
    // False covers both a machine without a usable address and an exception on the way.
    return !text.isEmpty();
}

QString UrlEncodeText(const QString &text)
{
    // Encodes the UTF-8 bytes, so "a b&ä" becomes "a%20b%26%C3%A4". "/" and ":" are encoded too,
    // so this suits one part of an address, not a whole one.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

TDirectoryProbe SetNetDirectoryProbe(TDirectoryProbe probe)
{
    return KLNetDirectoryProbeHook().set(std::move(probe));
}

bool NetDirectoryExists(const QString &folder, int timeoutMs)
{
    // Checked before the folder, so a waiting time of 0 or less raises an error even for an empty
    // name.
    if (timeoutMs <= 0)
        throw EInvalidArgument(QStringLiteral("NetDirectoryExists: ungültige Wartezeit %1").arg(timeoutMs));
    if (folder.isEmpty())
        return false;

    // Shared with the probe thread, which may outlive this call after a time-out.
    struct Probe {
        // Guards the three fields below, which the probe thread writes and the caller reads.
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool result = false;
        std::exception_ptr error;
    };
    // Owned by this call and by the thread together; whichever ends last frees it.
    auto probe = std::make_shared<Probe>();
    TDirectoryProbe test = KLNetDirectoryProbeHook().get();
    if (!test)
        test = [](const QString &name) { return QFileInfo(name).isDir(); };

    // The test runs in its own thread because a query on an unreachable network folder can block
    // for long and cannot be broken off. Everything is captured by value, since the locals of this
    // call may be gone before the thread ends.
    std::thread([probe, test, folder]() {
        bool result = false;
        std::exception_ptr error;
        try {
            // Runs without the lock; otherwise the caller could not return at its time-out.
            result = test(folder);
        } catch (...) {
            // An exception leaving a thread function would end the program, so it is carried over
            // to the caller.
            error = std::current_exception();
        }
        {
            std::lock_guard lock(probe->mutex);
            probe->result = result;
            probe->error = error;
            probe->finished = true;
        }
        // Sent after the lock is released, so the woken caller can take it at once.
        probe->done.notify_all();
    }).detach();

    std::unique_lock lock(probe->mutex);
    // The condition is checked before waiting, so an answer that came earlier is not missed, and a
    // wake-up without an answer goes on waiting.
    if (!probe->done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&probe]() { return probe->finished; }))
        return false;   // no answer in time counts as missing
    // An error of the test appears in the caller's thread, but only when it came in time; after a
    // time-out it is dropped with the late result.
    if (probe->error)
        std::rethrow_exception(probe->error);
    return probe->result;
}

} // namespace kl
