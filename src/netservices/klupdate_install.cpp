// The updater's installation: signature check and unpacking of the update
// archives, replacement of the program files and the run of DoUpdate.
#include "klupdate.h"

#include "fileutil.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_fileio.h"
#include "kl_notifier.h"
#include "klprogressport.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "dbexec.h"
#include "dbpatchlevel.h"
#include "klmessaging.h"
#include "patchdriver.h"
#include "sqlmacros.h"
#include "sysinfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kl {

// ---- signatures

namespace {

// Lets unique_ptr release the OpenSSL key on each return path; the other small deleters here do
// the same for their handles.
struct PKeyFree {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};

// Accepts the Base64 text of either the 32 raw key bytes or a DER-encoded public key structure,
// told apart by the decoded length alone. Returns null for text that does not decode or for a key
// of another type, and KLVerifyFileSignature treats null as a failed check.
std::unique_ptr<EVP_PKEY, PKeyFree> ed25519PublicKey(const QString &text)
{
    // Surrounding white space is trimmed first because this decoding mode fails on a foreign
    // character instead of skipping it.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return nullptr;
    const QByteArray &key = *decoded;
    EVP_PKEY *pkey = nullptr;
    if (key.size() == 32) {
        pkey = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                           reinterpret_cast<const unsigned char *>(key.constData()), 32);
    } else {
        const auto *p = reinterpret_cast<const unsigned char *>(key.constData());
        pkey = d2i_PUBKEY(nullptr, &p, long(key.size()));
    }
    // Ownership is taken before the type check, so a key of the wrong type is freed by reset().
    std::unique_ptr<EVP_PKEY, PKeyFree> owned(pkey);
    // The DER form can carry other key types, such as RSA; only Ed25519 gets through.
    if (owned && EVP_PKEY_id(owned.get()) != EVP_PKEY_ED25519)
        owned.reset();
    return owned;
}

} // namespace

// Checks a detached Ed25519 signature over the whole content of the file. The result is false for
// each kind of failure, be it a bad key, an unreadable file or a wrong signature, so the caller
// cannot tell them apart.
bool KLVerifyFileSignature(const QString &fileName, const QByteArray &signature, const QString &publicKey)
{
    // An Ed25519 signature is 64 raw bytes. unpackArchive reads up to 65 bytes of the signature
    // file so that one that is too long arrives here with size 65 and is refused, not cut to fit.
    if (signature.size() != 64)
        return false;
    const auto key = ed25519PublicKey(publicKey);
    if (!key)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    QByteArray empty;
    // A file of zero bytes cannot be mapped, so it gets a non-null pointer to an empty array; a
    // null pointer after this line therefore means that mapping failed.
    const uchar *data = size > 0 ? file.map(0, size) : reinterpret_cast<const uchar *>(empty.constData());
    if (data == nullptr)
        return false;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    // Ed25519 takes no separate digest, hence the null digest argument, and OpenSSL verifies it in
    // one call over the complete data. That is why the file is mapped as a whole and not fed in
    // blocks. Only a result of 1 means valid; 0 and negative values are failures.
    const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1
                    && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                        size_t(signature.size()), data, size_t(size))
                           == 1;
    return ok;
}

// ---- archives

namespace {

// zip_discard closes the archive without writing anything back, which suits an archive that is
// only read.
struct ZipClose {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileClose {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// Why an entry may not be unpacked; empty when it may.
QString refusedEntry(zip_t *zip, zip_uint64_t index, const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Eintrag ohne Namen");
    // Catches "/x", "\x" and drive forms such as "C:x", where the second character is a colon.
    if (name.startsWith(u'/') || name.startsWith(u'\\') || (name.size() >= 2 && name.at(1) == u':'))
        return QStringLiteral("absoluter Pfad \"%1\"").arg(name);
    // Backslashes count as separators here too, so "a\..\b" becomes "a", "..", "b" and is refused,
    // while "a..b" stays one harmless part and passes.
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/');
    if (parts.contains(QStringLiteral("..")))
        return QStringLiteral("Pfad mit \"..\": \"%1\"").arg(name);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // The attributes hold a Unix mode only if the entry was made on a Unix system; for other
    // systems the type check does not apply.
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
        // The mode sits in the upper 16 bits: a regular file with rwxr-xr-x has 0100755 there, and
        // masking with S_IFMT leaves 0100000, which is S_IFREG.
        const mode_t mode = mode_t(attributes >> 16);
        const mode_t type = mode & S_IFMT;
        if (type == S_IFLNK)
            return QStringLiteral("Verknüpfung \"%1\"").arg(name);
        // Type 0 means the archive names no file type, and such an entry is accepted.
        if (type != 0 && type != S_IFREG && type != S_IFDIR)
            return QStringLiteral("keine Datei: \"%1\"").arg(name);
    }
    return QString();
}

// Unix permissions of an entry: what it names, at most rwxr-xr-x, at least
// readable and writable by the owner; 0644 without them.
mode_t entryMode(zip_t *zip, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // For example 0777 becomes 0755 and 0444 becomes 0644; set-user-ID and similar bits fall away
    // through the mask. The process umask may still take bits off when the file is created.
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX
        && (attributes >> 16) != 0)
        return (mode_t(attributes >> 16) & 0755) | 0600;
    return 0644;
}

// Unpacks one entry to target, replacing a file already there. On failure errorText holds the
// reason and no partly written file is left under that name.
bool writeEntry(zip_t *zip, zip_uint64_t index, const QString &target, QString &errorText)
{
    std::unique_ptr<zip_file_t, ZipFileClose> in(zip_fopen_index(zip, index, 0));
    if (!in) {
        errorText = QString::fromUtf8(zip_strerror(zip));
        return false;
    }
    const QByteArray path = QFile::encodeName(target);
    ::unlink(path.constData());   // never write through a link planted there
    // O_EXCL makes the call fail if something appears under the name again after the unlink, and
    // the mode takes effect because the file is always a new one.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, entryMode(zip, index));
    if (fd < 0) {
        errorText = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            errorText = QString::fromUtf8(zip_file_strerror(in.get()));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // errno is read straight after the failed write, before close() or unlink() can change it.
        if (!WriteAllToFd(fd, buffer, size_t(n))) {
            errorText = QString::fromLocal8Bit(std::strerror(errno));
            ok = false;
            break;
        }
    }
    // A write error may show up only at close, so its result counts as well; an error found
    // earlier keeps its text.
    if (::close(fd) != 0 && ok) {
        errorText = QString::fromLocal8Bit(std::strerror(errno));
        ok = false;
    }
    if (!ok) {
        ::unlink(path.constData());
        return false;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The entry's time is carried over because steps() compares the modification times of the new
    // and the installed program. A failure to set it does not fail the unpacking.
    if (zip_stat_index(zip, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_MTIME)) {
        const struct timespec times[2] = {{stat.mtime, 0}, {stat.mtime, 0}};
        ::utimensat(AT_FDCWD, path.constData(), times, 0);
    }
    return true;
}

} // namespace

// Works in two passes: first each name is checked, then the entries are written. One refused entry
// thus stops the whole archive before anything is created in folder. If writing fails later, the
// entries written before it stay in place.
bool KLExtractUpdateArchive(const QString &archive, const QString &folder, QString &errorText)
{
    errorText.clear();
    int error = 0;
    // ZIP_CHECKCONS adds libzip's stricter consistency checks when opening.
    std::unique_ptr<zip_t, ZipClose> zip(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS,
                                                  &error));
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        errorText = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    QStringList names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // An entry whose name cannot be read becomes an empty name, which refusedEntry turns down.
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        const QString refused = refusedEntry(zip.get(), zip_uint64_t(i), name);
        if (!refused.isEmpty()) {
            errorText = refused;
            return false;
        }
        // Names are kept with forward slashes so that the second pass recognises folders and
        // parent paths in both spellings. The list index equals the entry index in the archive.
        names << QString(name).replace(u'\\', u'/');
    }
    const QDir base(folder);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString &name = names.at(i);
        const QString target = base.filePath(name);
        // A trailing slash marks a folder entry, which has no content to write.
        if (name.endsWith(u'/')) {
            if (!base.mkpath(name)) {
                errorText = QStringLiteral("Verzeichnis \"%1\" nicht angelegt").arg(target);
                return false;
            }
            continue;
        }
        // An archive may hold "a/b.txt" without an entry for "a/", so the parent is created here.
        // For a plain "b.txt" the path is ".", the folder itself.
        if (!base.mkpath(QFileInfo(name).path())) {
            errorText = QStringLiteral("Verzeichnis \"%1\" nicht angelegt").arg(QFileInfo(target).path());
            return false;
        }
        if (!writeEntry(zip.get(), zip_uint64_t(i), target, errorText))
            return false;
    }
    return true;
}

// ---- replacing the program files

namespace {

// Gives "klprog" the name "klprog_" in the same folder, so that moving it there is a plain rename.
QString setAside(const QString &file) { return file + u'_'; }

// These two errors mean that the file is in use and the attempt may succeed later; other errors
// end the replacement.
bool isBusy(int error) { return error == EBUSY || error == ETXTBSY; }

} // namespace

// Moves all installed files out of the way before copying the first new one, so a file that stays
// in use is noticed while the old set can still be put back completely. progress may be empty, but
// wait is called without a test and must be set.
TKLReplaceReport KLReplaceProgramFiles(const QStringList &newFiles, const QString &destPath,
                                       const TKLReplaceProgress &progress, const TKLUpdateWaitHook &wait)
{
    TKLReplaceReport report;
    const QDir dest(destPath);
    // True while the old file exists only under its "_" name. The restoring loop at the end relies
    // on this flag alone.
    QList<bool> asideDone(newFiles.size(), false);
    QList<bool> replaced(newFiles.size(), false);
    // Only the file name of the new file counts; all files land directly in destPath, whatever
    // folder they come from.
    auto installed = [&](qsizetype i) { return dest.filePath(QFileInfo(newFiles.at(i)).fileName()); };
    // Without a progress function the answer is always to go on. The index passed on starts at 1,
    // so three files are reported as 1 to 3 of 3.
    auto ask = [&](int stage, qsizetype i, const QString &detail) {
        return !progress || progress(stage, int(i) + 1, int(newFiles.size()), detail);
    };
    auto fail = [&](TKLReplaceOutcome outcome, qsizetype i, const QString &text) {
        report.outcome = outcome;
        report.file = i >= 0 ? newFiles.at(i) : QString();
        report.errorText = text;
    };

    // Every installed file is set aside under its name with "_" first.
    for (qsizetype i = 0; i < newFiles.size() && report.outcome == TKLReplaceOutcome::Replaced; ++i) {
        const QString target = installed(i);
        const QByteArray from = QFile::encodeName(target);
        const QByteArray to = QFile::encodeName(setAside(target));
        // exists() follows links and is false for a dangling one, hence the extra link test. If
        // nothing is installed under the name, the loop body is skipped and asideDone stays false,
        // so there is nothing to restore later.
        while (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            if (!ask(13, i, target)) {
                fail(TKLReplaceOutcome::Aborted, i, QString());
                break;
            }
            // Removes a "_" file left by an earlier run. If that one is busy or has just vanished,
            // the rename is tried all the same and its result decides.
            if ((QFileInfo::exists(setAside(target)) || QFileInfo(setAside(target)).isSymLink())
                && ::unlink(to.constData()) != 0 && errno != ENOENT && !isBusy(errno)) {
                fail(TKLReplaceOutcome::Failed, i, QString::fromLocal8Bit(std::strerror(errno)));
                break;
            }
            if (::rename(from.constData(), to.constData()) == 0) {
                asideDone[i] = true;
                break;
            }
            const int error = errno;
            if (!isBusy(error)) {   // no permission (or worse): waiting would not help
                fail(TKLReplaceOutcome::Failed, i, QString::fromLocal8Bit(std::strerror(error)));
                break;
            }
            // There is no limit on the number of tries; the loop ends when the file is free, when
            // another error comes up or when progress returns false.
            wait(500);   // in use: try again
        }
    }

    // Then the new files are copied in, each keeping its time stamps.
    for (qsizetype i = 0; i < newFiles.size() && report.outcome == TKLReplaceOutcome::Replaced; ++i) {
        if (!ask(14, i, newFiles.at(i))) {
            fail(TKLReplaceOutcome::Aborted, i, QString());
            break;
        }
        wait(100);
        TFileError error;
        CopyFileWithProgress(newFiles.at(i), installed(i), false, {}, error);
        if (error.Error != 0) {
            fail(TKLReplaceOutcome::Failed, i, error.ErrorMessage.isEmpty() ? FileErrorText(error) : error.ErrorMessage);
            break;
        }
        replaced[i] = true;
        if (asideDone[i])
            QFile::remove(setAside(installed(i)));
        // Cleared once the new file is in place, so that the restoring loop cannot move the old
        // program over it, even if removing the "_" file failed.
        asideDone[i] = false;
    }

    // A run that ended early gives the files not replaced yet their names back.
    if (report.outcome != TKLReplaceOutcome::Replaced) {
        // If copying the second of three files fails, the first keeps its new version while the
        // second and third get the old ones back. The rename also overwrites an incomplete copy of
        // the second.
        for (qsizetype i = 0; i < newFiles.size(); ++i) {
            if (!asideDone[i])
                continue;
            const QString target = installed(i);
            ::rename(QFile::encodeName(setAside(target)).constData(), QFile::encodeName(target).constData());
        }
    }
    return report;
}

// ---- DoUpdate

bool TKLUpdater::DoProgress(const QString &task, const QString &sub)
{
    // A null string keeps the text shown so far, while an empty one replaces it. Callers use this
    // to change only one of the two lines.
    if (!task.isNull())
        upi.sTask = task;
    if (!sub.isNull())
        upi.sTaskSub = sub;
    if (OnProgress)
        OnProgress(this, upi);
    // The flag is read after OnProgress has run, so an abort set during that call is already
    // reported by this one.
    return !upi.aborted;
}

// The steps between the start and the end of DoUpdate; false ends the run.
class TKLUpdater::Run {
public:
    explicit Run(TKLUpdater &u) : u(u) {}

    bool steps();

private:
    bool stage(const QString &task, const QString &sub = QString())
    {
        // Each stage moves the overall step on by one and starts the step's own counter afresh.
        ++u.upi.step;
        u.upi.taskstep = u.upi.taskstepmax = 0;
        // A missing subtext becomes a single space, because DoProgress would keep the previous
        // stage's text on null.
        return u.DoProgress(task, sub.isNull() ? QString(u' ') : sub);
    }
    // Always returns false, so a step can record the error, show it and end the run in one return
    // statement.
    bool setError(TKLUpdateError code, const QString &text, const QString &caption)
    {
        u.LastError = code;
        ShowErrorBox(text, caption);
        return false;
    }
    // A placeholder cannot stand for a column name, so it is put into the statement text; pass
    // only fixed names here, never outside input. The value and the row number go in as
    // parameters.
    void writeRow(const QString &column, const QVariant &value)
    {
        KLDBExecSQLParamsAdc(u.adc, QStringLiteral("update updatelog set %1 = ? where updatelog_nr = ?").arg(column),
                             {value, u.updatelog_nr});
    }
    bool client() const { return (u.UpdateActions & kKLUpdateClientFiles) != 0; }
    bool server() const { return (u.UpdateActions & kKLUpdateServerFiles) != 0; }
    bool downloadArchive(bool forClient);
    bool unpackArchive(bool forClient);
    bool waitForLogout();

    TKLUpdater &u;
    // Full paths in SourcePath of the files to install, added by unpackArchive for each side,
    // checked for existence by steps() and then handed to KLReplaceProgramFiles.
    QStringList newFiles;
};

// Puts the archive and its signature into SourcePath, where unpackArchive looks for them under the
// same names. Only the archive's download can fail the step.
bool TKLUpdater::Run::downloadArchive(bool forClient)
{
    const QString side = forClient ? QStringLiteral("Client") : QStringLiteral("Server");
    const QString url = forClient ? u.updateinfo.downloadlinkclient : u.updateinfo.downloadlinkserver;
    const QString archive = QDir(u.SourcePath)
                                .filePath(forClient ? QStringLiteral("klupdateclient.zip")
                                                    : QStringLiteral("klupdateserver.zip"));
    if (forClient)
        stage(QStringLiteral("Lade aktuelle Programmversion aus dem Internet"), u.SourcePath);
    ForceFolders(u.SourcePath);
    if (u.DownloadProgress) {
        u.DownloadProgress->setCaption(QStringLiteral("Lade Update-Dateien für %1 ...").arg(side));
        u.DownloadProgress->setStatus(url);
    }
    const bool cancelled = u.DownloadProgress && u.DownloadProgress->cancelled();
    // The checks run from left to right: a cancelled run downloads nothing, and a file below 5120
    // bytes counts as a failed download, so 5119 is too small.
    const bool loaded = !cancelled && KLUpdateDownloadFile(url, archive) && FileSizeOf(archive) >= 5120;
    if (!loaded) {
        QFile::remove(archive);
        return setError(ueDownloadError, QStringLiteral("Fehler beim Download der %1-Updatedateien von %2.").arg(side, url),
                        QStringLiteral("Fehler beim Download"));
    }
    // The signature travels beside the archive; without it nothing is unpacked.
    const QString signature = archive + QStringLiteral(".sig");
    // A failed download is not reported here. Removing the file makes unpackArchive read an empty
    // signature, which ends the run with ueSourceFileNotSigned.
    if (!KLUpdateDownloadFile(url + QStringLiteral(".sig"), signature))
        QFile::remove(signature);
    u.wait(500);
    return true;
}

// Verifies the archive before opening it as a zip, clears old program files from SourcePath and
// unpacks. Archive and signature are deleted whether or not the check and the unpacking succeed.
bool TKLUpdater::Run::unpackArchive(bool forClient)
{
    const QString side = forClient ? QStringLiteral("Client") : QStringLiteral("Server");
    const QString archive = QDir(u.SourcePath)
                                .filePath(forClient ? QStringLiteral("klupdateclient.zip")
                                                    : QStringLiteral("klupdateserver.zip"));
    const QString signatureFile = archive + QStringLiteral(".sig");
    if (!QFileInfo::exists(archive))
        return setError(ueUnpackError, QStringLiteral("%1-Updatearchiv \"%2\" nicht gefunden.").arg(side, archive),
                        QStringLiteral("Kein Updatearchiv gefunden"));
    QFile sigFile(signatureFile);
    const QByteArray signature = sigFile.open(QIODevice::ReadOnly) ? sigFile.read(65) : QByteArray();
    if (!KLVerifyFileSignature(archive, signature, KLUpdatePublicKey())) {
        QFile::remove(archive);
        QFile::remove(signatureFile);
        return setError(ueSourceFileNotSigned,
                        QStringLiteral("Das %1-Updatearchiv \"%2\" trägt keine gültige Signatur.").arg(side, archive),
                        QStringLiteral("Quelldatei nicht signiert"));
    }
    stage(forClient ? QStringLiteral("Entpacke Client-Dateien nach") : QStringLiteral("Entpacke Server-Dateien nach"),
          u.SourcePath);
    const QString program = forClient ? u.applicationfilename : KLUpdateAdminToolFileName();
    const QDir source(u.SourcePath);
    // Old copies go first, so that what is found afterwards came from this archive. Both names are
    // added to newFiles even if the archive lacks them; steps() then reports the missing one.
    for (const QString &name : QStringList{program, program + QStringLiteral(".en")}) {
        const QString path = source.filePath(name);
        // isDir() follows links, so a link to a folder is sorted out here and removed as a link.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir().rmdir(path);   // only when empty
        else
            QFile::remove(path);
        newFiles << path;
    }
    QString failure;
    const bool ok = KLExtractUpdateArchive(archive, u.SourcePath, failure);
    QFile::remove(archive);
    QFile::remove(signatureFile);
    if (!ok) {
        QString text = QStringLiteral("Fehler beim Entpacken der %1-Updatedateien von \"%2\" nach \"%3\".")
                           .arg(side, archive, u.SourcePath);
        if (!failure.isEmpty())
            text += QStringLiteral("\r\n\r\nError: ") + failure;
        return setError(ueUnpackError, text, QStringLiteral("Fehler beim Entpacken"));
    }
    return true;
}

// True means that the update may go on, either because nobody is logged in or because the user
// chose to skip the wait; false ends the run.
bool TKLUpdater::Run::waitForLogout()
{
    static const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    struct LoggedIn {
        QString nr, firstname, lastname;
    };
    auto loggedIn = [this] {
        QList<LoggedIn> users;
        auto q = KLDBOpenSQLParams(QStringLiteral("select user_nr, firstname, lastname from users where isloggedin = 1 "
                                                  "and storniert is null and active = 1 and user_nr <> :p_none"),
                                   {{QStringLiteral("p_none"), kNone}}, false, u.adc);
        for (q->First(); !q->Eof(); q->Next())
            users.append({q->FieldByName(QStringLiteral("user_nr")).AsString(),
                          q->FieldByName(QStringLiteral("firstname")).AsString(),
                          q->FieldByName(QStringLiteral("lastname")).AsString()});
        return users;
    };
    QList<LoggedIn> users = loggedIn();
    if (users.isEmpty())
        return true;
    stage(QStringLiteral("Benachrichtige %1 Clients").arg(users.size()));
    for (const LoggedIn &user : users)
        KLMSGSendMessage(1, user.nr, QString(), QString(), TDateTime(), QStringLiteral("users"), u.adc);
    if (!u.DoProgress())
        return false;
    stage(QStringLiteral("Warte auf Logout der Clients"));
    // DoUpdate has set the wait cursor; it is taken off while waiting for people and put back by
    // the destructor on each way out, which keeps DoUpdate's own push and pop in balance.
    PopWaitCursor();
    struct CursorBack {
        ~CursorBack() { PushWaitCursor(); }
    } cursorBack;
    while (!users.isEmpty()) {
        QStringList names;
        for (qsizetype i = 0; i < users.size(); ++i)
            names << QStringLiteral("%1. %2 %3").arg(i + 1).arg(users.at(i).firstname, users.at(i).lastname);
        u.DoProgress(QString(), names.join(QStringLiteral(" ; ")));
        u.wait(500);
        if (u.upi.aborted) {
            const int answer = KLUpdateQuestion(
                QStringLiteral("Benutzerabmeldung unterbrechen"),
                QStringLiteral("Wollen Sie fortfahren ohne auf das Ausloggen aller Benutzer zu warten?"),
                {QStringLiteral("Abmeldung überspringen"), QStringLiteral("Weiter warten"), QStringLiteral("Update abbrechen")},
                1);
            // Answers count the buttons from 0: 0 skips the wait, 1 goes on waiting, 2 ends the
            // update. With 2 the abort flag stays set, so DoUpdate reports ueAborted.
            if (answer == 2)
                return false;
            u.upi.abortcanceled = true;
            u.DoProgress();
            if (answer == 0)
                return true;
        }
        // The list is read anew in each round, so people who log in during the wait are waited for
        // as well.
        users = loggedIn();
    }
    return true;
}

bool TKLUpdater::Run::steps()
{
    const QString adminTool = KLUpdateAdminToolFileName();
    // 5: the running programs of the suite are closed.
    stage(QStringLiteral("Laufende Programme beenden"), adminTool);
    u.DoProgress(QString(), u.applicationfilename);
    // The hook is optional; without one no program is closed here.
    if (const TKLUpdateCloseProgramsHook close = KLUpdateCloseProgramsHook().get())
        close(u.applicationfilename, adminTool);
    u.wait(500);

    // 6: the installed program file.
    stage(QStringLiteral("Prüfe Zielverzeichnis"), u.DestPath);
    const QString installed = QDir(u.DestPath).filePath(u.applicationfilename);
    // The client program must be installed even if only the server files or the database are
    // updated.
    if (!QFileInfo(installed).isFile())
        return setError(ueDestFileNotFound,
                        QStringLiteral("Die Programmdatei\r\r %1\r\rkonnte nicht im Zielverzeichnis\r\r  %2\r\rgefunden werden.")
                            .arg(u.applicationfilename, u.DestPath),
                        QStringLiteral("Zieldatei nicht gefunden"));
    // Has to be logged before the replacement, since the old version number can no longer be read
    // from this path afterwards.
    writeRow(QStringLiteral("oldappversion"), FileVersionNumbers(installed, false, false));
    u.wait(500);

    // 7 to 9: download and unpack the archives.
    if (client()) {
        // Without InternetUpdate the archives must already lie in SourcePath; unpackArchive
        // demands the signature in that case too.
        if (u.InternetUpdate && !downloadArchive(true))
            return false;
        if (!unpackArchive(true))
            return false;
    }
    if (server()) {
        if (u.InternetUpdate && !downloadArchive(false))
            return false;
        if (!unpackArchive(false))
            return false;
    }

    // 10: every new file is there.
    if (client() || server()) {
        for (const QString &file : std::as_const(newFiles)) {
            if (!QFileInfo(file).exists())
                return setError(ueSourceFileNotFound,
                                QStringLiteral("Die Programmdatei\r\r %1\r\rkonnte nicht im Quellverzeichnis\r\r  %2\r\rgefunden werden.")
                                    .arg(QFileInfo(file).fileName(), u.SourcePath),
                                QStringLiteral("Quelldatei nicht gefunden"));
        }
        u.wait(500);
    }

    // 11: the archive holds a newer program.
    stage(QStringLiteral("Prüfe Programmversion"));
    if (client() || server()) {
        // If both sides are updated, only the client program is compared.
        const bool forClient = client();
        const QString name = forClient ? u.applicationfilename : adminTool;
        const QString fresh = QDir(u.SourcePath).filePath(name);
        const QString old = QDir(u.DestPath).filePath(name);
        const QString freshVersion = FileVersionNumbers(fresh, false, false);
        const QString oldVersion = FileVersionNumbers(old, false, false);
        // The same version number still passes if the modification times differ, even by one
        // second. Whole seconds are compared because writeEntry stores no fractions.
        const bool newer = IsNewerVersion(freshVersion, oldVersion, true, true)
                           || QFileInfo(fresh).lastModified().toSecsSinceEpoch()
                                  != QFileInfo(old).lastModified().toSecsSinceEpoch();
        if (!newer)
            return setError(forClient ? ueNoNewerClientVersionFound : ueNoNewerServerVersionFound,
                            QStringLiteral("Es konnte keine neuere Programmversion von %1 im Quellverzeichnis\r\r  %2\r\r"
                                           "gefunden werden.\r\rVorhanden:\t V%3\rGefunden:\t V%4")
                                .arg(name, u.SourcePath, oldVersion, freshVersion),
                            QStringLiteral("Keine neuere Version gefunden"));
        u.wait(500);
    }

    // 12: the logged-in users are asked to leave.
    if (!u.IsLocalInstall && !waitForLogout())
        return false;

    // 13 to 15: the program files are replaced.
    if (client() || server()) {
        stage(QStringLiteral("Prüfe auf gesperrte Programmdateien"));
        bool copying = false;
        const TKLReplaceReport report = KLReplaceProgramFiles(
            newFiles, u.DestPath,
            [this, &copying](int step, int index, int count, const QString &detail) {
                // Stage 14 is reported once per file, so the flag makes sure that the overall step
                // moves on only at the first one.
                if (step == 14 && !copying) {
                    copying = true;
                    stage(QStringLiteral("Spiele neue Programmdateien ein"));
                }
                u.upi.taskstepmax = count;
                u.upi.taskstep = index;
                return u.DoProgress(QString(), detail);
            },
            [this](int ms) { u.wait(ms); });
        u.upi.taskstep = u.upi.taskstepmax;
        u.upi.sTaskSub.clear();
        // Logged before the outcome is looked at, so the row shows the version really installed
        // after a failed or aborted replacement too.
        if (QFileInfo::exists(installed))
            writeRow(QStringLiteral("newappversion"), FileVersionNumbers(installed, false, false));
        if (report.outcome == TKLReplaceOutcome::Aborted)
            return false;
        if (report.outcome == TKLReplaceOutcome::Failed) {
            u.LastError = ueFileCopyError;
            ShowErrorBox(QStringLiteral("Fehler beim Kopieren der Datei \"%1\" nach \"%2\".\r\r%3")
                          .arg(report.file, u.DestPath, report.errorText),
                      QStringLiteral("Fehler"));
            return false;
        }
    }

    // 16: the database.
    if (u.UpdateActions & kKLUpdateDatabase) {
        stage(QStringLiteral("Spiele neuen Datenbank-Patchlevel ein (PL %1)").arg(u.updateinfo.newpl));
        u.wait(1000);
        TKLPatchOptions options = KLPatchUnattended;
        // The follow-up patches run only on a database whose patch levels went in. A failure does
        // not return here: the level reached is still logged and the row closed, and the false
        // result comes from LastError at the end.
        if (KLDBApplyPatchLevels(u.adc, options))
            doQuickBetaDBPatches(u.adc);
        else
            u.LastError = ueDBUpdateError;
        writeRow(QStringLiteral("newpatchlevel"), u.patchLevel());
    }

    // 17
    writeRow(QStringLiteral("active"), 0);
    return u.LastError == ueNone;
}

// Runs the whole update around Run::steps() and returns true only if all steps passed without
// error or abort. It needs a database and a row in updatelog, which it creates if the caller has
// set no number.
bool TKLUpdater::DoUpdate(void *parentform)
{
    Q_UNUSED(parentform);
    if (fisrunning)
        return false;
    LastError = ueNone;
    if (updatelog_nr.isEmpty() && usesDatabase() && patchLevel() >= 82) {
        const QString key = NewGuidString();
        KLDBExecSQLParamsAdc(adc,
                             QStringLiteral("insert into updatelog (updatelog_nr, internetupdate, command, nologin, "
                                            "active, date_created, username, sourcepath, destpath) "
                                            "values (?, 1, 7, 1, 1, ?, ?, ?, ?)"),
                             {key, KLDBNowValue(), GetWindowsUserName(), SourcePath, DestPath});
        // Set only after the insert went through, so the number always belongs to an existing row.
        updatelog_nr = key;
    }
    if (updatelog_nr.isEmpty() || !usesDatabase()) {
        LastError = uePatchlevelHasToBeAtLeastPl82;
        return false;
    }

    PushWaitCursor();
    fisrunning = true;
    upi = TKLUpdateProgressInfo();
    upi.abortallowed = true;
    // Counts the stages of a full run: ten, plus one for the download. Runs without logged-in
    // users or with fewer actions open fewer stages.
    upi.stepmax = 10 + (InternetUpdate ? 1 : 0);
    DoProgress();
    bool result = false;
    Run run(*this);
    try {
        KLDBExecSQLParamsAdc(adc,
                             QStringLiteral("update updatelog set isrunning = 1, oldpatchlevel = ? where updatelog_nr = ?"),
                             {patchLevel(), updatelog_nr});
        result = run.steps();
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Fehler"));
        result = false;
    }
    // Has its own try block so that the row is marked as no longer running even after steps()
    // threw an exception.
    try {
        KLDBExecSQLParamsAdc(adc, QStringLiteral("update updatelog set isrunning = 0 where updatelog_nr = ?"),
                             {updatelog_nr});
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Fehler"));
        result = false;
    }
    // The number is good for one run; the next call creates a new row unless it is given another
    // number.
    updatelog_nr.clear();
    // An abort takes precedence over an error recorded earlier in the run.
    if (upi.aborted)
        LastError = ueAborted;
    // Brings the display to its end, whatever number of stages was opened.
    upi.step = upi.stepmax;
    DoProgress();
    fisrunning = false;
    PopWaitCursor();
    return result && LastError == ueNone;
}

} // namespace kl
