// FTP upload on libcurl.
#include "qvinternetftp.h"

#include "conversions.h"
#include "curlsession.h"
#include "kl_clock.h"
#include "kl_hook.h"
#include "kl_notifier.h"
#include "kl_variant.h"
#include "scrambler.h"
#include "sysinfo.h"
#include "textformat.h"
#include "waiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace kl {

KL_DEFINE_SLOT(KLFtpWaitHook)

namespace {

const QString kCaption = QStringLiteral("FTP-Übertragung ...");
const QString kSection = QStringLiteral("FTP");


void waitStep(int milliseconds)
{
    if (const TFtpWaitHook hook = KLFtpWaitHook().get())
        hook(milliseconds);
    else
        WaitWithMessages(milliseconds);
}

// A line break in a name would end the FTP command it is sent in.
bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

// A host name or address: no path, no user part, no blanks or control characters.
bool isValidHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    for (const QChar c : host) {
        if (c == u'/' || c == u'@' || c == u'\\' || c == u'?' || c == u'#' || c.isSpace() || c.unicode() < 32)
            return false;
    }
    return true;
}

// A path cut to the length for a progress line, with '/' as separator.
QString shortPath(const QString &path, int maxLength)
{
    return ShortenPathText(path, maxLength).replace(u'\\', u'/');
}

// "hh:mm:ss" of a number of seconds.
QString clockText(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The file's folder below the source root ("2024/" for R/2024/a.pdf under R);
// a folder outside the root stays whole, without a drive letter.
QString relativeFolder(const QString &fileName, const QString &stripSource)
{
    if (stripSource.isEmpty())
        return QString();
    QString folder = QFileInfo(fileName).path().replace(u'\\', u'/') + QLatin1Char('/');
    QString root = QString(stripSource).replace(u'\\', u'/');
    while (root.endsWith(u'/'))
        root.chop(1);
    root += QLatin1Char('/');
    if (folder.startsWith(root, Qt::CaseInsensitive))
        folder = folder.mid(root.size());
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    folder.remove(drive);
    return folder;
}

QString readScrambled(const QString &name)
{
    // The byte scrambler with the installation's key, stored as hexadecimal text.
    return UnscrambleBytes(HexToText(ReadAppRegValue(kSection, name, TVariant(QString())).toString()),
                           kScrambleKeyDefault);
}

} // namespace

TFtpWaitHook SetFtpWaitHook(TFtpWaitHook hook)
{
    return KLFtpWaitHook().set(std::move(hook));
}

QString NormalizeFtpFolder(const QString &folder)
{
    QString result = StripTrailingSlashes(folder);
    result.replace(u'\\', u'/');
    static const QRegularExpression repeated(QStringLiteral("/{2,}"));
    result.replace(repeated, QStringLiteral("/"));
    while (result.endsWith(u'/'))
        result.chop(1);
    return result + QLatin1Char('/');
}

// ---- TQVFtp

TQVFtp::TQVFtp(IKLProgress *aProgress)
    : ProgressCreated(aProgress == nullptr), Progress(aProgress != nullptr ? aProgress : &KLNullProgress())
{
}

TQVFtp::~TQVFtp() = default;

bool TQVFtp::Cancel() const
{
    return Progress->cancelled();
}

void TQVFtp::fail(const QString &text)
{
    ErrorMessage = text;
    FtpStatus = ftpError;
}

bool TQVFtp::refuseBadInput(const QStringList &names)
{
    if (!isValidHost(Address)) {
        fail(QStringLiteral("Ungültige Adresse des FTP-Servers: \"%1\"").arg(Address));
    } else if (Port < 1 || Port > 65535) {
        fail(QStringLiteral("Ungültiger Port des FTP-Servers: %1").arg(Port));
    } else {
        const QStringList checked = QStringList{Username, Password, Proxy, FWUserId, FWPassword} + names;
        for (const QString &name : checked) {
            if (hasLineBreak(name)) {
                fail(QStringLiteral("Ein Name für den FTP-Server enthält einen Zeilenumbruch."));
                break;
            }
        }
    }
    if (FtpStatus != ftpError)
        return false;
    ShowErrorBox(ErrorMessage, kCaption);
    return true;
}

QByteArray TQVFtp::urlFor(const QString &path, bool absolute) const
{
    QByteArray host = QUrl::toAce(Address);
    if (host.isEmpty())
        host = Address.toUtf8();
    QByteArray url = "ftp://" + (host.contains(':') ? "[" + host + "]" : host);
    url += ':' + QByteArray::number(Port) + '/';
    if (absolute)
        url += "%2F";
    QString rest = path;
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    QList<QByteArray> parts;
    for (const QString &segment : rest.split(u'/'))
        parts << QUrl::toPercentEncoding(segment);
    return url + parts.join('/');
}

void TQVFtp::setupConnection()
{
    FtpStatus = ftpNone;
    Progress->setCaption(kCaption);
    if (!m_curl)
        m_curl = std::make_unique<TKLCurl>();
    CURL *curl = m_curl->get();
    const long seconds = std::max(TimeOut, 1);
    m_curl->setSecureDefaults(seconds * 1000);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    m_curl->setLogin(Username, Password);
    // Binary transfers; folders that are missing are made.
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    // The read time-out: an answer, or data moving, within TimeOut seconds.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, seconds * 1000);
    // Passive: the client opens the data connection; active: the server does.
    curl_easy_setopt(curl, CURLOPT_FTPPORT, Passive ? nullptr : "-");
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    // The proxy of the settings only (none: no proxy from the environment).
    curl_easy_setopt(curl, CURLOPT_PROXY, Proxy.toUtf8().constData());
    if (!Proxy.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(ProxyPort));
        curl_easy_setopt(curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, FWUserId.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, FWPassword.toUtf8().constData());
    }
    // Nothing is downloaded; what a command request reports is not wanted.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION,
                     +[](char *, size_t size, size_t count, void *) -> size_t { return size * count; });
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION,
                     +[](void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) -> int {
                         auto *ftp = static_cast<TQVFtp *>(self);
                         return ftp->m_uploading ? ftp->doWork(qint64(sent)) : (ftp->Cancel() ? 1 : 0);
                     });
}

bool TQVFtp::perform()
{
    const CURLcode rc = m_curl->perform();
    if (rc == CURLE_OK)
        return true;
    if (rc == CURLE_ABORTED_BY_CALLBACK || Cancel()) {
        FtpStatus = ftpAbort;
        ErrorMessage = QStringLiteral("Abbruch durch den Benutzer");
    } else {
        fail(m_curl->errorText());
    }
    // A connection after a failure is not used again.
    m_curl.reset();
    m_connected = false;
    return false;
}

// A request without transfer: its commands run, nothing is stored or read.
void TQVFtp::prepareCommand(const QByteArray &url, curl_slist *quote)
{
    CURL *curl = m_curl->get();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(curl, CURLOPT_APPEND, 0L);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
    m_uploading = false;
}

bool TQVFtp::connect()
{
    Progress->setStatus(QStringLiteral("Verbinde mit FTP-Server ..."));
    prepareCommand(urlFor(QString(), false), nullptr);
    if (!perform())
        return false;
    m_connected = true;
    FtpStatus = ftpConnected;
    return true;
}

void TQVFtp::dropConnection()
{
    m_curl.reset();
    m_connected = false;
}

void TQVFtp::disconnect()
{
    Progress->setStatus(QStringLiteral("Trenne Verbindung mit FTP-Server"));
    dropConnection();
    FtpStatus = ftpDisconnected;
}

qint64 TQVFtp::remoteSize(const QString &path)
{
    prepareCommand(urlFor(path, true), nullptr);
    if (m_curl->perform() != CURLE_OK)
        return -1;
    curl_off_t size = -1;
    curl_easy_getinfo(m_curl->get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return qint64(size);
}

bool TQVFtp::storeFile(const QString &fileName, const QString &path, qint64 offset)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || (offset > 0 && !file.seek(offset))) {
        fail(QStringLiteral("Datei \"%1\" kann nicht gelesen werden: %2").arg(fileName, file.errorString()));
        return false;
    }
    CURL *curl = m_curl->get();
    curl_easy_setopt(curl, CURLOPT_URL, urlFor(path, true).constData());
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_APPEND, offset > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size() - offset));
    curl_easy_setopt(curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, +[](char *buffer, size_t size, size_t count, void *source) -> size_t {
        const qint64 read = static_cast<QFile *>(source)->read(buffer, qint64(size * count));
        return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
    });
    m_fileOffset = offset;
    BytesTotal = file.size() - offset;
    m_uploading = true;
    const bool ok = perform();
    m_uploading = false;
    if (m_curl)
        curl_easy_setopt(m_curl->get(), CURLOPT_READDATA, nullptr);
    if (ok)
        BytesAlreadySent = file.size();
    return ok;
}

int TQVFtp::doWork(qint64 sent)
{
    const qint64 total = m_fileOffset + sent;
    if (total != BytesAlreadySent) {
        BytesAlreadySent = total;
        const qint64 elapsedMs = TransferStart.msecsTo(CurrentUtcDateTime());
        const qint64 remainingBytes = std::max<qint64>(BytesTotal - sent, 0);
        const double remainingMs = sent > 0 ? double(elapsedMs) / double(sent) * double(remainingBytes) : 0.0;
        const qint64 fileSize = m_fileOffset + BytesTotal;
        Progress->setStatus(QStringLiteral("Übertragen %1 von %2 - Dauer %3")
                                .arg(FormatByteSize(total), FormatByteSize(fileSize),
                                     DurationToShortText(TDateTime(remainingMs / 86400000.0))));
        Progress->setRange(total, fileSize);
    }
    return Cancel() ? 1 : 0;
}

bool TQVFtp::waitRetryDelay(int attempt)
{
    const QDateTime end = CurrentUtcDateTime().addSecs(qint64(RetryDelay) * 60);
    while (true) {
        const qint64 remainingMs = CurrentUtcDateTime().msecsTo(end);
        if (remainingMs <= 0)
            return true;
        if (Cancel())
            return false;
        Progress->setCaption(kCaption + QStringLiteral(" Wiederholung %1/%2 in %3")
                                            .arg(attempt)
                                            .arg(Retries)
                                            .arg(clockText((remainingMs + 999) / 1000)));
        waitStep(1000);
    }
}

bool TQVFtp::Send(const QString &FileName, const QString &FtpHostDir, const QString &StripSource, bool DoConnect,
                  bool DoDisconnect)
{
    ErrorMessage.clear();
    const QFileInfo info(FileName);
    if (!info.isFile()) {
        fail(QStringLiteral("Datei \"%1\" nicht gefunden").arg(FileName));
        ShowErrorBox(ErrorMessage, kCaption);
        return false;
    }
    const QString folder =
        NormalizeFtpFolder(QLatin1Char('/') + NormalizeFtpFolder(FtpHostDir) + relativeFolder(FileName, StripSource));
    const QString path = folder + info.fileName();
    if (refuseBadInput({path}))
        return false;

    const qint64 size = info.size();
    Progress->setStatus(shortPath(FileName, 55));
    Progress->setRange(0, size);
    BytesAlreadySent = 0;
    bool success = false;
    int attempt = 1;
    while (true) {
        setupConnection();
        TransferStart = CurrentUtcDateTime();
        if (Cancel()) {
            FtpStatus = ftpAbort;
            break;
        }
        bool ok = true;
        if (!m_connected && DoConnect) {
            ok = connect();
            if (Cancel()) {
                FtpStatus = ftpAbort;
                break;
            }
        }
        if (ok) {
            // After part of the file went up, the server's size of it says
            // where to go on; without one the whole file is sent again.
            qint64 offset = 0;
            if (BytesAlreadySent > 0) {
                const qint64 remote = remoteSize(path);
                offset = remote > 0 && remote <= size ? remote : 0;
            }
            ok = storeFile(FileName, path, offset);
        }
        success = ok && FtpStatus != ftpError && FtpStatus != ftpAbort;
        if (success) {
            ErrorMessage.clear();
            if (DoDisconnect)
                disconnect();
            break;
        }
        if (FtpStatus == ftpAbort || Cancel()) {
            FtpStatus = ftpAbort;
            break;
        }
        if (ErrorMessage.isEmpty())
            ErrorMessage = QStringLiteral("unbekannter Fehler");
        Progress->setStatus(QStringLiteral("Fehler: ") + ErrorMessage);
        if (attempt > Retries) {
            if (SilentMode)
                break;
            TNotification question;
            question.caption = QStringLiteral("Übertragungsfehler");
            question.text = QStringLiteral("FTP-Fehler: %1\r\rWiederholen?").arg(ErrorMessage);
            question.type = TMsgDlgType::mtConfirmation;
            question.buttons = {mrYes, mrNo};
            question.defaultResult = mrNo;
            if (Notify(question) != mrYes)
                break;
            attempt = 1;
            continue;
        }
        if (!waitRetryDelay(attempt)) {
            FtpStatus = ftpAbort;
            break;
        }
        ++attempt;
    }
    if (!success)
        dropConnection();
    return success;
}

bool TQVFtp::SendFiles(QStringList &sl, const QString &FtpHostDir, const QString &StripSource,
                       const QStringList *DeleteFilesList)
{
    const int count = int(sl.size());
    Progress->setRange(0, count);
    bool all = true;
    for (int i = 0; i < count; ++i) {
        Progress->setRange(i + 1, count);
        Progress->setStatus(QStringLiteral("Übertrage Datei %1/%2").arg(i + 1).arg(count));
        if (!Send(sl[i], FtpHostDir, StripSource, i == 0, i == count - 1)) {
            if (!sl[i].startsWith(u'-'))
                sl[i].prepend(u'-');
            all = false;
            break;
        }
        if (!sl[i].startsWith(u'+'))
            sl[i].prepend(u'+');
        WaitWithMessages(0);
    }
    if (!all)
        dropConnection();
    else if (DeleteFilesList != nullptr)
        DeleteFiles(*DeleteFilesList, FtpHostDir);
    return all;
}

int TQVFtp::DeleteFiles(const QStringList &sl, const QString &FtpHostDir)
{
    const QString folder = NormalizeFtpFolder(FtpHostDir);
    QStringList names;
    for (const QString &entry : sl)
        names << folder + QFileInfo(entry).fileName();
    if (refuseBadInput(names))
        return 0;
    Progress->setRange(0, sl.size());
    Progress->setStatus(QStringLiteral("Deleting files"));
    int deleted = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        setupConnection();
        Progress->setCaption(QStringLiteral("FTP FILE DELETE"));
        if (Cancel())
            break;
        if (!m_connected && !connect()) {
            if (Cancel())
                break;
            continue;
        }
        Progress->setRange(i + 1, sl.size());
        Progress->setStatus(shortPath(names.at(i), 60));
        // DELE as a command after the login; the name cannot hold a line break.
        curl_slist *quote = curl_slist_append(nullptr, ("DELE " + names.at(i)).toUtf8().constData());
        prepareCommand(urlFor(QString(), false), quote);
        const bool ok = perform();
        if (m_curl)
            curl_easy_setopt(m_curl->get(), CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(quote);
        if (ok)
            ++deleted;
        if (Cancel())
            break;
    }
    disconnect();
    return deleted;
}

bool TQVFtp::CheckConnection()
{
    ErrorMessage.clear();
    Progress->setStatus(QStringLiteral("Prüfe Verbindung ..."));
    Progress->setRange(0, 0);
    if (refuseBadInput({}))
        return false;
    setupConnection();
    const bool ok = m_connected || connect();
    if (ok) {
        disconnect();
    } else if (!Cancel()) {
        if (ErrorMessage.isEmpty())
            ErrorMessage = QStringLiteral("unbekannter Fehler");
        Progress->setStatus(QStringLiteral("Fehler: ") + ErrorMessage);
    }
    return ok;
}

// ---- settings

TQVFtpSettings ReadFtpSettings()
{
    TQVFtpSettings s;
    const auto text = [](const char *name) { return ReadAppRegValue(kSection, QLatin1String(name), TVariant(QString())).toString(); };
    const auto number = [](const char *name, int def) { return ReadAppRegValue(kSection, QLatin1String(name), TVariant(def)).toInt(); };
    const auto flag = [](const char *name) { return ReadAppRegValue(kSection, QLatin1String(name), TVariant(false)).toBool(); };
    s.Host = text("Host");
    s.HostDir = text("HostDir");
    s.Username = text("Username");
    s.Password = readScrambled(QStringLiteral("Password"));
    s.Port = number("Port", s.Port);
    s.Timeout = number("Timeout", s.Timeout);
    s.Retries = number("Retries", s.Retries);
    s.RetryDelay = number("RetryDelay", s.RetryDelay);
    s.Proxy = text("Proxy");
    s.ProxyPort = number("ProxyPort", s.ProxyPort);
    s.Passive = flag("Passive");
    s.FWType = number("FWType", s.FWType);
    s.FWUserID = text("FWUserID");
    s.FWPassword = readScrambled(QStringLiteral("FWPassword"));
    s.FWAuthenticate = flag("FWAuthenticate");
    return s;
}

bool WriteFtpSettings(const TQVFtpSettings &s)
{
    const auto scrambled = [](const QString &password) {
        return TVariant(TextToHex(ScrambleBytes(password, kScrambleKeyDefault)));
    };
    const std::pair<const char *, TVariant> values[] = {
        {"Host", TVariant(s.Host)},
        {"HostDir", TVariant(s.HostDir)},
        {"Username", TVariant(s.Username)},
        {"Password", scrambled(s.Password)},
        {"Port", TVariant(s.Port)},
        {"Timeout", TVariant(s.Timeout)},
        {"Retries", TVariant(s.Retries)},
        {"RetryDelay", TVariant(s.RetryDelay)},
        {"Proxy", TVariant(s.Proxy)},
        {"ProxyPort", TVariant(s.ProxyPort)},
        {"Passive", TVariant(s.Passive)},
        {"FWType", TVariant(s.FWType)},
        {"FWUserID", TVariant(s.FWUserID)},
        {"FWPassword", scrambled(s.FWPassword)},
        {"FWAuthenticate", TVariant(s.FWAuthenticate)},
    };
    bool ok = true;
    for (const auto &[name, value] : values)
        ok = WriteAppRegValue(kSection, QLatin1String(name), value) && ok;
    return ok;
}

bool QVFtpUploadFile(const QString &fileName, const QString &ftpHostDir, const QString &host,
                     const QString &username, const QString &password, IKLProgress *progress)
{
    const TQVFtpSettings s = ReadFtpSettings();
    TQVFtp ftp(progress);
    ftp.Address = host;
    ftp.Username = username;
    ftp.Password = password;
    ftp.Port = s.Port;
    ftp.TimeOut = s.Timeout;
    ftp.Retries = s.Retries;
    ftp.RetryDelay = s.RetryDelay;
    ftp.Proxy = s.Proxy;
    ftp.ProxyPort = s.ProxyPort;
    ftp.Passive = s.Passive;
    ftp.FWType = s.FWType;
    ftp.FWUserId = s.FWUserID;
    ftp.FWPassword = s.FWPassword;
    ftp.FWAuthenticate = s.FWAuthenticate;
    return ftp.Send(fileName, ftpHostDir, QString(), true, true);
}

bool QVFtpCheckConnection(const QString &host, const QString &username, const QString &password, int port,
                          int timeOut, int retries, int retryDelay, const QString &proxy, int proxyPort, int unused,
                          int fwType, const QString &fwUser, const QString &fwPassword, bool fwAuthenticate,
                          bool passive, IKLProgress *progress)
{
    Q_UNUSED(unused);
    TQVFtp ftp(progress);
    ftp.Address = host;
    ftp.Username = username;
    ftp.Password = password;
    ftp.Port = port;
    ftp.TimeOut = timeOut;
    ftp.Retries = retries;
    ftp.RetryDelay = retryDelay;
    ftp.Proxy = proxy;
    ftp.ProxyPort = proxyPort;
    ftp.FWType = fwType;
    ftp.FWUserId = fwUser;
    ftp.FWPassword = fwPassword;
    ftp.FWAuthenticate = fwAuthenticate;
    ftp.Passive = passive;
    return ftp.CheckConnection();
}

} // namespace kl
