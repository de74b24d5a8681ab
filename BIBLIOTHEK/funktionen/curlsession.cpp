// libcurl handles with the suite's TLS rules.
#include "curlsession.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <mutex>

namespace kl {

namespace {
QMutex g_caMutex;
QString g_caFile;
} // namespace

void KLCurlGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, []() { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void KLSetTrustedCAFile(const QString &pemFile)
{
    QMutexLocker lock(&g_caMutex);
    g_caFile = pemFile;
}

QString KLTrustedCAFile()
{
    QMutexLocker lock(&g_caMutex);
    return g_caFile;
}

TKLCurl::TKLCurl()
{
    KLCurlGlobalInit();
    m_curl = curl_easy_init();
    if (m_curl != nullptr)
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
}

TKLCurl::~TKLCurl()
{
    if (m_curl != nullptr)
        curl_easy_cleanup(m_curl);
    if (m_headers != nullptr)
        curl_slist_free_all(m_headers);
    // The password copies leave no trace in freed memory.
    m_password.fill('\0');
}

void TKLCurl::appendHeader(const QByteArray &line)
{
    m_headers = curl_slist_append(m_headers, line.constData());
}

void TKLCurl::applyHeaders()
{
    curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
}

void TKLCurl::setSecureDefaults(long connectTimeoutMs)
{
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    m_caFile = QFile::encodeName(KLTrustedCAFile());
    if (!m_caFile.isEmpty()) {
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_caFile.constData());
        curl_easy_setopt(m_curl, CURLOPT_CAPATH, nullptr);
    }
}

void TKLCurl::setLogin(const QString &user, const QString &password)
{
    m_user = user.toUtf8();
    m_password.fill('\0');
    m_password = password.toUtf8();
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_user.constData());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_password.constData());
}

CURLcode TKLCurl::perform()
{
    m_errorBuffer[0] = '\0';
    const CURLcode rc = curl_easy_perform(m_curl);
    if (rc == CURLE_OK)
        m_errorText.clear();
    else if (m_errorBuffer[0] != '\0')
        m_errorText = QString::fromLocal8Bit(m_errorBuffer);
    else
        m_errorText = QString::fromLocal8Bit(curl_easy_strerror(rc));
    return rc;
}

long TKLCurl::responseCode() const
{
    long code = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

} // namespace kl
