#pragma once
// A page on loopback for the public-address lookup, spoken over TLS (OpenSSL)
// with a certificate for 127.0.0.1 that the openssl tool makes for it; while
// a page lives the lookup trusts that certificate instead of the system's.
// The page takes one connection: it answers the first request with the given
// bytes, or holds it unanswered until the page is destroyed. It counts the
// connections made to it, so a test can show that nothing was asked.

#include "cardreader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace kl::test {

// A certificate and key of 127.0.0.1 in a folder of their own; `error` says
// why there are none.
struct HttpsTestCertificate {
    QTemporaryDir dir;
    QString certFile = dir.filePath(QStringLiteral("page.crt"));
    QString keyFile = dir.filePath(QStringLiteral("page.key"));
    QString error;

    HttpsTestCertificate()
    {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), keyFile,
                       QStringLiteral("-out"), certFile});
        if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit
            || openssl.exitCode() != 0)
            error = QStringLiteral("openssl req failed: ") + QString::fromLocal8Bit(openssl.readAll());
    }
};

// An HTTP answer with its length, so the client needs no end of the
// connection to know where the body ends.
inline QByteArray httpAnswer(const QByteArray &status, const QByteArray &body)
{
    return "HTTP/1.0 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\n\r\n" + body;
}

class HttpsPage {
public:
    explicit HttpsPage(std::optional<QByteArray> answer) : m_answer(std::move(answer))
    {
        const HttpsTestCertificate &certificate = m_certificate;
        EXPECT_TRUE(certificate.error.isEmpty()) << certificate.error.toStdString();
        KLCardreaderSetExternalIPCAFileForTests(certificate.certFile);
        // A client that goes early must not end the test program.
        ::signal(SIGPIPE, SIG_IGN);
        m_context = SSL_CTX_new(TLS_server_method());
        const bool loaded =
            m_context
            && SSL_CTX_use_certificate_file(m_context, QFile::encodeName(certificate.certFile).constData(),
                                            SSL_FILETYPE_PEM) == 1
            && SSL_CTX_use_PrivateKey_file(m_context, QFile::encodeName(certificate.keyFile).constData(),
                                           SSL_FILETYPE_PEM) == 1;
        EXPECT_TRUE(loaded) << "the page's certificate";
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool listening = m_listener >= 0
                               && ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
                               && ::listen(m_listener, 4) == 0
                               && ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) == 0;
        EXPECT_TRUE(listening) << "the page's socket";
        m_port = ntohs(address.sin_port);
        if (loaded && listening)
            m_thread = std::thread([this] { serve(); });
    }
    ~HttpsPage()
    {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        // Ends an accept that is still waiting.
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
        SSL_CTX_free(m_context);
        KLCardreaderSetExternalIPCAFileForTests(QString());
    }
    HttpsPage(const HttpsPage &) = delete;
    HttpsPage &operator=(const HttpsPage &) = delete;

    // Waits until a request has arrived; false when none came within the bound.
    bool waitAsked(int timeoutMs)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_asked; });
    }
    // Connections made to the page so far (0 or 1).
    int connections() const { return m_connections.load(); }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/ip").arg(m_port); }
    // The same page under a plain http address.
    QString httpUrl() const { return QStringLiteral("http://127.0.0.1:%1/ip").arg(m_port); }

private:
    // One connection: the handshake, the request, the answer (or none until
    // released), the end of the session.
    void serve()
    {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        ++m_connections;
        const timeval limit{30, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        SSL *ssl = SSL_new(m_context);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            QByteArray request;
            char chunk[4096];
            while (!request.contains("\r\n\r\n")) {
                const int n = SSL_read(ssl, chunk, int(sizeof chunk));
                if (n <= 0)
                    break;
                request.append(chunk, n);
            }
            {
                std::lock_guard lock(m_mutex);
                m_asked = request.contains("\r\n\r\n");
            }
            m_changed.notify_all();
            if (m_answer) {
                SSL_write(ssl, m_answer->constData(), int(m_answer->size()));
                SSL_shutdown(ssl);
                // Until the client has read it all and goes.
                while (SSL_read(ssl, chunk, int(sizeof chunk)) > 0) {
                }
            } else {
                std::unique_lock lock(m_mutex);
                m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_released; });
            }
        }
        SSL_free(ssl);
        ::close(fd);
    }

    std::optional<QByteArray> m_answer;
    HttpsTestCertificate m_certificate;
    SSL_CTX *m_context = nullptr;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_asked = false;
    bool m_released = false;
    std::atomic<int> m_connections{0};
};

} // namespace kl::test
