#pragma once
// FTP upload on libcurl: files go up in binary mode, passive or active, through
// the configured proxy; a failed upload is retried after a delay, an upload
// broken off part-way resumes from the size the server reports (or starts
// over when it reports none). Lists of files share one connection; files can
// be deleted on the server and a connection tested. Waits read the injectable
// clock; progress goes to an IKLProgress, messages to the notifier.
//
// The transfer options of QVFtpUploadFile are the "FTP" section of the
// per-user registry (Software\<program>\FTP); the FTP settings dialog writes
// the same values through WriteFtpSettings, so both read one store.

#include "kl_hook.h"
#include "klprogressport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

struct curl_slist;

namespace kl {

class TKLCurl;

enum TFtpStatus : int {
    ftpNone = 0,
    ftpConnected = 1,
    ftpDisconnected = 2,
    ftpError = 3,
    ftpSuccess = 4,
    ftpAbort = 5,
    ftpUploading = 6,
    ftpDownloading = 7,
};

// Firewall types of the settings; they are kept and handed on, the connection
// itself only uses the proxy host, port, user and password.
enum TFtpFirewallType : int { ftpFwOff = 0, ftpFwOpen = 1, ftpFwSite = 2, ftpFwUser = 3 };

// The don't-show-again key of the question after the last retry.
inline constexpr char16_t kFtpRetryQuestionKey[] = u"{0EF44C34-F787-4A67-BB25-56EA6BE534A2}";

// The wait of one step (1000 ms) of the retry delay; the default processes
// events for that long (WaitWithMessages). Tests move a fixed clock instead.
using TFtpWaitHook = std::function<void(int milliseconds)>;
// Installs the hook and returns the previous one; empty restores the default.
TFtpWaitHook SetFtpWaitHook(TFtpWaitHook hook);
// The slot behind it (tests stand in here).
TTestHookSlot<TFtpWaitHook> &KLFtpWaitHook();

// The server folder as the uploads use it: without trailing blanks, '/' and
// '\', every '\' turned into '/', repeated '/' made one, one trailing '/'
// ("upload\" -> "upload/", "" -> "/").
QString NormalizeFtpFolder(const QString &folder);

class TQVFtp {
public:
    // With a progress window, its lines and bar are used; without, the
    // object works with the null one (and owns nothing).
    explicit TQVFtp(IKLProgress *aProgress = nullptr);
    ~TQVFtp();
    TQVFtp(const TQVFtp &) = delete;
    TQVFtp &operator=(const TQVFtp &) = delete;

    bool ProgressCreated = false;   // no window was given
    qint64 BytesAlreadySent = 0;    // bytes of the current file that reached the server
    qint64 BytesTotal = 0;          // size of the running transfer
    IKLProgress *Progress = nullptr;
    QDateTime TransferStart;        // start of the current attempt (UTC, from the clock)
    TFtpStatus FtpStatus = ftpNone;
    QString Address;
    QString Username;
    QString Password;
    int Port = 21;
    int TimeOut = 15;               // seconds
    int Retries = 3;                // automatic retries before the user is asked
    int RetryDelay = 1;             // minutes between retries
    int Error = 0;                  // kept for callers; not set here
    QString ErrorMessage;           // the last failure's text, empty after success
    bool SilentMode = false;        // never ask: after the last retry the upload fails
    bool Passive = false;
    QString Proxy;
    int ProxyPort = 0;
    int FWType = ftpFwOff;
    QString FWUserId;
    QString FWPassword;
    bool FWAuthenticate = false;

    // The progress window's Cancel was pressed.
    bool Cancel() const;

    // Uploads one file to "/" + FtpHostDir + the file's folder below
    // StripSource (empty: no sub-folder). True when the whole file is on the server.
    bool Send(const QString &FileName, const QString &FtpHostDir, const QString &StripSource, bool DoConnect,
              bool DoDisconnect);
    // Uploads the files in order over one connection; sent entries get "+" in
    // front, the first failed one "-" and the run stops (result false). When
    // all were sent, the files named in DeleteFilesList (if given) are deleted
    // in the same server folder.
    bool SendFiles(QStringList &sl, const QString &FtpHostDir, const QString &StripSource,
                   const QStringList *DeleteFilesList = nullptr);
    // Deletes the files named in the list (by their file name) in the server
    // folder; the number deleted.
    int DeleteFiles(const QStringList &sl, const QString &FtpHostDir);
    // Connects (logs in) and disconnects once; true when that worked.
    bool CheckConnection();

private:
    bool refuseBadInput(const QStringList &names);
    void fail(const QString &text);
    void setupConnection();
    void prepareCommand(const QByteArray &url, curl_slist *quote);
    bool perform();
    bool connect();
    void dropConnection();
    void disconnect();
    qint64 remoteSize(const QString &path);
    bool storeFile(const QString &fileName, const QString &path, qint64 offset);
    int doWork(qint64 sent);
    bool waitRetryDelay(int attempt);
    QByteArray urlFor(const QString &path, bool absolute) const;

    std::unique_ptr<TKLCurl> m_curl;
    bool m_connected = false;
    bool m_uploading = false;
    qint64 m_fileOffset = 0;
};

// The values of the "FTP" settings section.
struct TQVFtpSettings {
    QString Host;
    QString HostDir;
    QString Username;
    QString Password;
    int Port = 21;
    int Timeout = 30;       // seconds
    int Retries = 3;
    int RetryDelay = 1;     // minutes
    QString Proxy;
    int ProxyPort = 0;
    bool Passive = false;
    int FWType = ftpFwOff;
    QString FWUserID;
    QString FWPassword;
    bool FWAuthenticate = false;
};

// Reads section "FTP" of the per-user registry; missing values take the
// defaults above. Passwords are stored scrambled (the hexadecimal text of the
// byte scrambler with the installation's key) and come back in clear.
TQVFtpSettings ReadFtpSettings();
// Writes every value of section "FTP" (passwords scrambled); false when the
// registry refused a value.
bool WriteFtpSettings(const TQVFtpSettings &settings);

// Uploads one file with the transfer options of ReadFtpSettings (host, user
// and password as given), connecting and disconnecting, no source root.
bool QVFtpUploadFile(const QString &fileName, const QString &ftpHostDir, const QString &host,
                     const QString &username, const QString &password, IKLProgress *progress = nullptr);
// Tests a connection with the given values; `unused` is ignored (callers pass 0).
bool QVFtpCheckConnection(const QString &host, const QString &username, const QString &password, int port,
                          int timeOut, int retries, int retryDelay, const QString &proxy, int proxyPort, int unused,
                          int fwType, const QString &fwUser, const QString &fwPassword, bool fwAuthenticate,
                          bool passive, IKLProgress *progress = nullptr);

} // namespace kl
