#pragma once
// The mail peers of the network tests: an SMTP server (aiosmtpd) and IMAP and
// POP3 responders (Python's standard library), each a script under
// tests/support/peers/ that listens on 127.0.0.1 (a free port unless one is
// given), prints "ready <port>" and records what it received in its own
// folder: commands.log (one line per command, "connect" per connection,
// "tls" after a STARTTLS switch), and per mail or appended message a raw
// .eml file with a .json of its envelope. The peer ends with the object.
#include "curlsession.h"
#include "kl_testca.h"
#include "kl_testlocations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace kl::test {

// Debian's interpreter: it has python3-aiosmtpd, whatever PATH says.
inline QString PeerPython()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

inline QString PeerScript(const QString &name)
{
    return ::kl::test::testsSourcePath("/support/peers/") + name;
}

// One mail or appended message as the peer recorded it.
struct RecordedMail {
    QByteArray raw;            // the bytes of DATA or of the APPEND literal
    QString mailFrom;          // SMTP: the envelope sender
    QStringList recipients;    // SMTP: RCPT TO, in order
    QString login;             // SMTP: the accepted login name (empty: none)
    QString mechanism;         // SMTP: the SASL mechanism of that login
    bool tls = false;          // SMTP: the mail came over TLS
    QString mailbox;           // IMAP: the mailbox of the APPEND
    QString flags;             // IMAP: the flags of the APPEND, "(...)" or empty
};

class MailPeer {
public:
    MailPeer() = default;
    MailPeer(const MailPeer &) = delete;
    MailPeer &operator=(const MailPeer &) = delete;
    ~MailPeer() { stop(); }

    // Starts the script with its arguments (the record folder is added) and
    // waits for its "ready" line. False (and error()) when it did not come.
    bool start(const QString &script, const QStringList &arguments)
    {
        if (!m_folder.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return false;
        }
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::SeparateChannels);
        m_process->start(PeerPython(), QStringList{PeerScript(script)} + arguments +
                                           QStringList{QStringLiteral("--record"), recordFolder()});
        if (!m_process->waitForStarted(30000)) {
            m_error = m_process->errorString();
            return false;
        }
        QByteArray line;
        while (!line.endsWith('\n')) {
            if (!m_process->waitForReadyRead(60000)) {
                m_error = QStringLiteral("no ready line: ") + QString::fromUtf8(m_process->readAllStandardError());
                return false;
            }
            line += m_process->readAllStandardOutput();
        }
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() != 2 || words.at(0) != "ready") {
            m_error = QStringLiteral("unexpected line: ") + QString::fromUtf8(line);
            return false;
        }
        m_port = words.at(1).toInt();
        return m_port > 0;
    }

    // Closes its stdin (the peer then ends) and waits for it.
    void stop()
    {
        if (!m_process || m_process->state() == QProcess::NotRunning)
            return;
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(30000)) {
            m_process->kill();
            m_process->waitForFinished(30000);
        }
    }

    int port() const { return m_port; }
    QString error() const { return m_error; }
    QString recordFolder() const { return m_folder.filePath(QStringLiteral("record")); }
    QString stderrText() const { return m_process ? QString::fromUtf8(m_process->readAllStandardError()) : QString(); }

    // The command lines received so far, oldest first.
    QStringList commands() const
    {
        QFile file(QDir(recordFolder()).filePath(QStringLiteral("commands.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // SMTP: the mails accepted so far; IMAP: the messages appended so far.
    QList<RecordedMail> mails() const
    {
        QList<RecordedMail> result;
        const QDir dir(recordFolder());
        for (int number = 1;; ++number) {
            QString base = dir.filePath(QStringLiteral("mail-%1").arg(number));
            if (!QFile::exists(base + QStringLiteral(".eml")))
                base = dir.filePath(QStringLiteral("append-%1").arg(number));
            QFile raw(base + QStringLiteral(".eml"));
            QFile info(base + QStringLiteral(".json"));
            if (!raw.open(QIODevice::ReadOnly) || !info.open(QIODevice::ReadOnly))
                break;
            RecordedMail mail;
            mail.raw = raw.readAll();
            const QJsonObject object = QJsonDocument::fromJson(info.readAll()).object();
            mail.mailFrom = object.value(QStringLiteral("mail_from")).toString();
            for (const QJsonValue &value : object.value(QStringLiteral("rcpt_tos")).toArray())
                mail.recipients.append(value.toString());
            mail.login = object.value(QStringLiteral("login")).toString();
            mail.mechanism = object.value(QStringLiteral("mechanism")).toString();
            mail.tls = object.value(QStringLiteral("tls")).toBool();
            mail.mailbox = object.value(QStringLiteral("mailbox")).toString();
            mail.flags = object.value(QStringLiteral("flags")).toString();
            result.append(mail);
        }
        return result;
    }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    QString m_error;
};

// The options of the SMTP peer (smtp_peer.py).
struct SmtpPeerOptions {
    QString tls = QStringLiteral("none");   // "none", "starttls", "implicit"
    QString certFile, keyFile;               // for starttls and implicit
    QString auth;                            // announced mechanisms: "CRAM-MD5,LOGIN,PLAIN"
    QString login;                           // "user:password"
    QString reject;                          // e.g. "550": every RCPT refused
    int holdData = 0;                        // > 0: DATA is answered once that many mails came in
    int port = 0;                            // 0: a free one

    QStringList arguments() const
    {
        QStringList result{QStringLiteral("--tls"), tls, QStringLiteral("--port"), QString::number(port)};
        if (!certFile.isEmpty())
            result << QStringLiteral("--cert") << certFile << QStringLiteral("--key") << keyFile;
        if (!auth.isEmpty())
            result << QStringLiteral("--auth") << auth;
        if (!login.isEmpty())
            result << QStringLiteral("--login") << login;
        if (!reject.isEmpty())
            result << QStringLiteral("--reject") << reject;
        if (holdData > 0)
            result << QStringLiteral("--hold-data") << QString::number(holdData);
        return result;
    }
};

inline bool StartSmtpPeer(MailPeer &peer, const SmtpPeerOptions &options)
{
    return peer.start(QStringLiteral("smtp_peer.py"), options.arguments());
}

// IMAP (implicit TLS with the certificate; mailboxes comma-separated) and
// POP3 (implicit TLS; `messages` waiting); both accept the one login "user:password".
inline bool StartImapPeer(MailPeer &peer, const QString &certFile, const QString &keyFile, const QString &login,
                          const QString &mailboxes, int port = 0)
{
    return peer.start(QStringLiteral("imap_peer.py"),
                      {QStringLiteral("--cert"), certFile, QStringLiteral("--key"), keyFile, QStringLiteral("--login"),
                       login, QStringLiteral("--mailboxes"), mailboxes, QStringLiteral("--port"),
                       QString::number(port)});
}

// A stand-in for xdg-email in a folder of its own: it writes its arguments
// beside itself and ends with the exit code set (0 unless told).
class RecordingMailProgram {
public:
    RecordingMailProgram()
    {
        QFile out(program());
        if (out.open(QIODevice::WriteOnly)) {
            out.write("#!/bin/sh\n"
                      "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.args\"\n"
                      "[ -f \"$0.code\" ] && exit \"$(cat \"$0.code\")\"\n"
                      "exit 0\n");
            out.close();
            QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    QString program() const { return m_folder.filePath(QStringLiteral("xdg-email")); }
    void setExitCode(int code)
    {
        QFile out(program() + QStringLiteral(".code"));
        if (out.open(QIODevice::WriteOnly))
            out.write(QByteArray::number(code));
    }
    // The arguments of the last run; empty when it did not run since clear().
    QStringList arguments() const
    {
        QFile in(program() + QStringLiteral(".args"));
        if (!in.open(QIODevice::ReadOnly))
            return {};
        QStringList result;
        for (const QByteArray &piece : in.readAll().split('\0'))
            result.append(QString::fromUtf8(piece));
        result.removeLast();   // after the last NUL
        return result;
    }
    bool ran() const { return QFile::exists(program() + QStringLiteral(".args")); }
    void clear() { QFile::remove(program() + QStringLiteral(".args")); }

private:
    QTemporaryDir m_folder;
};

inline bool StartPop3Peer(MailPeer &peer, const QString &certFile, const QString &keyFile, const QString &login,
                          int messages, int port = 0)
{
    return peer.start(QStringLiteral("pop3_peer.py"),
                      {QStringLiteral("--cert"), certFile, QStringLiteral("--key"), keyFile, QStringLiteral("--login"),
                       login, QStringLiteral("--messages"), QString::number(messages), QStringLiteral("--port"),
                       QString::number(port)});
}

// The test CA (see SharedTestCA) of the TLS peers, made at the first call
// and kept to the end of the program.
inline const TestCA &MailTestCA()
{
    static QTemporaryDir *folder = new QTemporaryDir;
    static const TestCA *ca = new TestCA(SharedTestCA(folder->path()));
    return *ca;
}

// The SMTP peer's options for TLS ("starttls", "implicit") with the test CA's certificate.
inline SmtpPeerOptions TlsSmtpPeerOptions(const QString &tls)
{
    SmtpPeerOptions options;
    options.tls = tls;
    options.certFile = MailTestCA().certFile;
    options.keyFile = MailTestCA().keyFile;
    return options;
}

// Trusts the test CA in every TLS client while the object lives.
class ScopedMailTestCA {
public:
    ScopedMailTestCA() : m_saved(KLTrustedCAFile()) { KLSetTrustedCAFile(MailTestCA().caFile); }
    ~ScopedMailTestCA() { KLSetTrustedCAFile(m_saved); }
    ScopedMailTestCA(const ScopedMailTestCA &) = delete;
    ScopedMailTestCA &operator=(const ScopedMailTestCA &) = delete;

private:
    QString m_saved;
};

// A header of a recorded mail, folded lines joined; empty when missing.
inline QString RecordedHeader(const QByteArray &raw, const QByteArray &name)
{
    QByteArray headers = raw.left(raw.indexOf("\r\n\r\n"));
    headers.replace("\r\n ", " ");
    for (const QByteArray &line : headers.split('\n'))
        if (line.startsWith(QByteArray(name + ": ")))
            return QString::fromUtf8(line.mid(name.size() + 2).trimmed());
    return {};
}

// The body of the text/plain part of a recorded mail.
inline QByteArray RecordedPlainBody(const QByteArray &raw)
{
    const qsizetype at = raw.indexOf("Content-Type: text/plain");
    const qsizetype start = raw.indexOf("\r\n\r\n", at) + 4;
    const qsizetype end = raw.indexOf("\r\n--", start);
    return end < 0 ? raw.mid(start) : raw.mid(start, end - start);
}

// The decoded bytes of the base64 attachment with that file name; empty when none.
inline QByteArray RecordedAttachment(const QByteArray &raw, const QString &fileName)
{
    const QByteArray needle = QByteArray("filename=\"").append(fileName.toUtf8()).append('"');
    const qsizetype at = raw.indexOf(needle);
    if (at < 0)
        return {};
    const qsizetype start = raw.indexOf("\r\n\r\n", at) + 4;
    const qsizetype end = raw.indexOf("\r\n--", start);
    return QByteArray::fromBase64(raw.mid(start, end - start).replace("\r\n", ""));
}

// The base of tests that talk TLS to the peers: the test CA, taken at the
// first suite and trusted by every TLS client during each test.
class MailTlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MailTestCA(); }
    void SetUp() override
    {
        ASSERT_TRUE(ca().ok()) << ca().error.toStdString();
        m_trust = std::make_unique<ScopedMailTestCA>();
    }
    void TearDown() override { m_trust.reset(); }

    static const TestCA &ca() { return MailTestCA(); }
    static SmtpPeerOptions tlsPeer(const QString &tls) { return TlsSmtpPeerOptions(tls); }

private:
    std::unique_ptr<ScopedMailTestCA> m_trust;
};

} // namespace kl::test
