#pragma once
// The HTTPS file peer (tests/support/peers/https_peer.py) for the tests: a
// test CA of its own, the peer started on a free loopback port (the test
// waits for its "ready <port>" line), TLS clients pointed at the CA, the
// served folder, per-path status codes and the requests it received.

#include "curlsession.h"
#include "kl_testca.h"
#include "kl_testlocations.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kl::test {

class HttpsFilePeer {
public:
    HttpsFilePeer()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("ca"));
        QDir(m_dir.path()).mkpath(QStringLiteral("www"));
        m_ca = SharedTestCA(m_dir.filePath(QStringLiteral("ca")));
        if (!m_ca.ok()) {
            m_error = m_ca.error;
            return;
        }
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral("python3"),
                        {::kl::test::testsSourcePath("/support/peers/https_peer.py"), QStringLiteral("--root"),
                         root(), QStringLiteral("--record"), m_dir.filePath(QStringLiteral("record")),
                         QStringLiteral("--cert"), m_ca.certFile, QStringLiteral("--key"), m_ca.keyFile});
        // Waits for the peer's line (not a fixed time); gives up only when it ends.
        while (m_process.state() != QProcess::NotRunning && !m_process.canReadLine())
            m_process.waitForReadyRead(60000);
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        if (!line.startsWith(QStringLiteral("ready "))) {
            m_error = QStringLiteral("peer did not start: ") + line + QString::fromUtf8(m_process.readAllStandardError());
            return;
        }
        m_port = line.mid(6).toInt();
        KLSetTrustedCAFile(m_ca.caFile);
    }
    ~HttpsFilePeer()
    {
        KLSetTrustedCAFile(QString());
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(30000)) {
                m_process.kill();
                m_process.waitForFinished(30000);
            }
        }
    }
    HttpsFilePeer(const HttpsFilePeer &) = delete;
    HttpsFilePeer &operator=(const HttpsFilePeer &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    QString root() const { return m_dir.filePath(QStringLiteral("www")); }
    QString url(const QString &path) const
    {
        return QStringLiteral("https://localhost:%1/%2").arg(m_port).arg(path);
    }
    // Puts a file into the served folder.
    bool put(const QString &path, const QByteArray &data) const
    {
        QFile f(QDir(root()).filePath(path));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
    }
    // Answers the path (with leading "/") with that status code from now on.
    bool setStatus(const QString &path, int code) const
    {
        QFile f(QDir(root()).filePath(QStringLiteral("status.txt")));
        return f.open(QIODevice::Append) && f.write(QStringLiteral("%1 %2\n").arg(path).arg(code).toUtf8()) > 0;
    }
    // "GET <path>[?<query>] <user agent>|<cache-control>" per request received so far.
    QStringList requests() const
    {
        QFile f(m_dir.filePath(QStringLiteral("record/requests.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
    TestCA m_ca;
    QProcess m_process;
    QString m_error;
    int m_port = 0;
};

} // namespace kl::test
