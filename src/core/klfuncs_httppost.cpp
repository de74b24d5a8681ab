// Web form post on libcurl.
#include "klfuncs_httppost.h"

#include "cmdline.h"
#include "curlsession.h"
#include "fileutil.h"
#include "internet.h"
#include "kl_notifier.h"
#include "klfuncs_log.h"
#include "sysinfo.h"
#include "tokens.h"

#include <QByteArray>
#include <QElapsedTimer>

namespace kl {

namespace {

// Connect and read time-out of the post.
constexpr long kPostTimeoutMs = 5000;
// An answer beyond this size is not read on.
constexpr qsizetype kMaxAnswerBytes = 64 * 1024 * 1024;

// Time since a byte last moved, in real time (a network time-out, not a date).
struct IdleWatch {
    QElapsedTimer sinceLastByte;
    // Starts at -1, a count no transfer reports, so the first call counts as movement even with 0
    // bytes moved.
    qint64 bytes = -1;
    // Stays set after the transfer has ended, so the post can tell an idle abort from other
    // failures.
    bool timedOut = false;

    // Takes the running total of bytes, not an increment. Any change of the total, a drop
    // included, restarts the clock. For example, a total of 300 first seen at 2 s and still
    // unchanged gives false at 6.9 s and true from 7 s on.
    bool stalled(qint64 moved)
    {
        if (moved != bytes || !sinceLastByte.isValid()) {
            bytes = moved;
            sinceLastByte.start();
            return false;
        }
        timedOut = sinceLastByte.elapsed() >= kPostTimeoutMs;
        return timedOut;
    }
};

} // namespace

// In WriteLog, kllkOpen indents the lines after START and kllkClose takes the indentation back
// before END is written, so the two trace lines align around those of the post.
void KLSendPostData(const QString &address, const QStringList &params, bool silent, QString &answer)
{
    WriteLogIfEnabled(QStringLiteral("KLSendPostData - START"), kllkOpen);
    KLSendPostDataId(address, params, silent, answer);
    WriteLogIfEnabled(QStringLiteral("KLSendPostData - END"), kllkClose);
}

void KLSendPostDataId(const QString &address, const QStringList &params, bool silent, QString &answer)
{
    // Cleared first, so the failure path can leave without touching the answer again.
    answer.clear();
    QStringList pairs;
    for (const QString &line : params) {
        QString name, value;
        SplitNameValue(line, name, value);
        // Name and value are encoded separately, so a separator inside a value cannot split the
        // form: "q=a=b&c" becomes "q=a%3Db%26c".
        pairs << UrlEncodeText(name) + QLatin1Char('=') + UrlEncodeText(value);
    }
    // Percent-encoded text is plain ASCII, so Latin-1 loses nothing here.
    const QByteArray form = pairs.join(QLatin1Char('&')).toLatin1();

    TKLCurl curl;
    IdleWatch idle;
    QByteArray body;
    QString failure;
    if (!curl.valid()) {
        failure = QStringLiteral("libcurl nicht verfügbar");
    } else {
        curl.setSecureDefaults(kPostTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_URL, address.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // The read time-out: 5 s in which no byte moves end the post.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &idle);
        // The unary plus turns the lambda into a plain function pointer, which the variadic
        // curl_easy_setopt needs. A non-zero result makes libcurl abort with
        // CURLE_ABORTED_BY_CALLBACK.
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION,
                         +[](void *data, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) -> int {
                             auto *watch = static_cast<IdleWatch *>(data);
                             return watch->stalled(qint64(received) + qint64(sent)) ? 1 : 0;
                         });
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, DebuggerAttached() ? 0L : 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        // A status of 400 or above makes perform fail, so an error page never becomes the answer.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        QString proxyHost;
        quint16 proxyPort = 0;
        if (GetProxyForScheme(psHttp, proxyHost, proxyPort) && !proxyHost.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_PROXY, proxyHost.toUtf8().constData());
            curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(proxyPort));
        }
        curl.appendHeader("Content-Type: application/x-www-form-urlencoded");
        curl.applyHeaders();
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size must be set before CURLOPT_COPYPOSTFIELDS, which copies that many bytes at
        // once.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(form.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, form.constData());
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char *data, size_t size, size_t count, void *target) -> size_t {
            auto *bytes = static_cast<QByteArray *>(target);
            // Returning less than was offered makes libcurl end with a write error, so an
            // oversized answer is dropped as a whole, not cut off.
            if (bytes->size() + qsizetype(size * count) > kMaxAnswerBytes)
                return 0;
            bytes->append(data, qsizetype(size * count));
            return size * count;
        });
        WriteLogIfEnabled(QStringLiteral("HTTP.Post(%1, aParams) - START").arg(address));
        const CURLcode rc = curl.perform();
        if (rc == CURLE_ABORTED_BY_CALLBACK && idle.timedOut)
            failure = QStringLiteral("Zeitüberschreitung: keine Antwort innerhalb von %1 ms").arg(kPostTimeoutMs);
        else if (rc != CURLE_OK)
            failure = curl.errorText();
        WriteLogIfEnabled(QStringLiteral("HTTP.Post(%1, aParams) - END").arg(address));
    }
    // An empty body also counts as success, so the caller cannot tell it from a failure by the
    // answer alone.
    if (failure.isEmpty()) {
        answer = QString::fromUtf8(body);
        return;
    }
    // The address with the values as query, for the developer's eyes only.
    const QString target = pairs.isEmpty() ? address : address + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    const QString text = QStringLiteral("Fehler bei der Http-Übertragung: ") + failure;
    DebugOut(text + QStringLiteral("\r\n") + target);
    if (DebuggerAttached() && !silent)
        ShowErrorBox(text + QStringLiteral("\r\n\r\n") + target);
}

} // namespace kl
