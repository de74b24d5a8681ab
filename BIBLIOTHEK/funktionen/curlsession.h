#pragma once
// The common ground of every libcurl transfer of the suite: one global
// initialisation, an owned easy handle with its header list and error buffer,
// the TLS rules (certificate and host name checked, TLS 1.2 or newer, the
// trusted roots of the system or of one CA file) and German error texts.
// Credentials go through curl's options only, never into a URL or a log.

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

namespace kl {

// curl_global_init, once per process (thread-safe).
void KLCurlGlobalInit();

// The trusted root certificates of all TLS connections: empty (the default)
// means the system's; a PEM file replaces them (the tests use their own CA).
void KLSetTrustedCAFile(const QString &pemFile);
QString KLTrustedCAFile();

// One easy handle with its header list; both are freed with the object.
class TKLCurl {
public:
    TKLCurl();
    ~TKLCurl();
    TKLCurl(const TKLCurl &) = delete;
    TKLCurl &operator=(const TKLCurl &) = delete;

    // False when curl could not make a handle.
    bool valid() const { return m_curl != nullptr; }
    CURL *get() const { return m_curl; }
    operator CURL *() const { return m_curl; }

    // Adds a request header (HTTP) or a command (as curl's header list allows).
    void appendHeader(const QByteArray &line);
    // Sets the collected header list as CURLOPT_HTTPHEADER.
    void applyHeaders();
    // Checks of certificate and host name on, at least TLS 1.2, the trusted
    // roots as KLTrustedCAFile says, no signals, connect time-out.
    void setSecureDefaults(long connectTimeoutMs = 30000);
    // User name and password as curl options (never part of the URL).
    void setLogin(const QString &user, const QString &password);

    // Runs the transfer; the text of a failure is errorText().
    CURLcode perform();
    // The last failure's text: curl's detailed message when there is one,
    // else curl's text of the code; empty after success.
    QString errorText() const { return m_errorText; }
    // The protocol's last response code (HTTP status, SMTP/FTP reply).
    long responseCode() const;

private:
    CURL *m_curl = nullptr;
    curl_slist *m_headers = nullptr;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray m_caFile;
    QByteArray m_user;
    QByteArray m_password;
    QString m_errorText;
};

} // namespace kl
