#pragma once
// Dovecot as the IMAP peer of the mail import's tests: started by the test in
// the foreground with its own configuration (its system service is never
// used) on a free loopback port, STARTTLS with the tests' CA certificate,
// login only over TLS, one user with a password, plain Maildir storage (the
// test's folder; dovecot's index and control files go elsewhere, so the
// folder shows what a client changed). Under root the mails are read as the
// "dovecot" account (dovecot refuses uid 0), and the folder is handed to it.
// The peer ends with the object. Missing dovecot: start() fails, so does the test.
#include "kl_testca.h"
#include "kl_waituntil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <memory>

namespace kl::test {

class DovecotPeer {
public:
    DovecotPeer() = default;
    DovecotPeer(const DovecotPeer &) = delete;
    DovecotPeer &operator=(const DovecotPeer &) = delete;
    ~DovecotPeer() { stop(); }

    // Serves the Maildir `maildir` to `user` with `password`; with
    // implicitTlsPort also TLS from the first byte on that port of 127.0.0.1.
    bool start(const QString &maildir, const QString &user, const QString &password, quint16 implicitTlsPort = 0)
    {
        if (!m_folder.isValid())
            return fail(QStringLiteral("no temporary folder"));
        const QString binary = QStringLiteral("/usr/sbin/dovecot");
        if (!QFile::exists(binary))
            return fail(QStringLiteral("dovecot is not installed (package dovecot-imapd)"));
        m_ca = SharedTestCA(m_folder.path());
        if (!m_ca.ok())
            return fail(m_ca.error);
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return fail(QStringLiteral("no free port"));
        m_port = probe.serverPort();
        probe.close();

        uid_t mailUid = getuid();
        gid_t mailGid = getgid();
        QString internalUser = QString::fromLocal8Bit(getpwuid(getuid())->pw_name);
        QString loginUser = internalUser;
        if (getuid() == 0) {
            const passwd *account = getpwnam("dovecot");
            if (!account)
                return fail(QStringLiteral("no dovecot account"));
            mailUid = account->pw_uid;
            mailGid = account->pw_gid;
            internalUser = QStringLiteral("dovecot");
            loginUser = getpwnam("dovenull") ? QStringLiteral("dovenull") : QStringLiteral("dovecot");
            if (!handOver(maildir, mailUid, mailGid))
                return fail(QStringLiteral("cannot hand the Maildir to dovecot"));
        }
        const QDir dir(m_folder.path());
        for (const QString &sub : {QStringLiteral("run"), QStringLiteral("state"), QStringLiteral("index")})
            dir.mkpath(sub);
        if (getuid() == 0)
            handOver(dir.filePath(QStringLiteral("index")), mailUid, mailGid);
        QFile passwd(dir.filePath(QStringLiteral("passwd")));
        if (!passwd.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write the password file"));
        passwd.write(QStringLiteral("%1:{PLAIN}%2\n").arg(user, password).toUtf8());
        passwd.close();
        QFile config(configFile());
        if (!config.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write the configuration"));
        config.write(QStringLiteral(
                         "base_dir = %1/run\nstate_dir = %1/state\ninstance_name = kltest-%2\n"
                         "protocols = imap\nlisten = 127.0.0.1\nlog_path = %1/dovecot.log\n"
                         "default_internal_user = %3\ndefault_login_user = %4\n"
                         "ssl = required\nssl_cert = <%5\nssl_key = <%6\n"
                         "disable_plaintext_auth = yes\nauth_mechanisms = plain login\n"
                         "first_valid_uid = 1\nmail_location = maildir:%7:INDEX=%1/index:CONTROL=%1/index\n"
                         "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u %1/passwd\n}\n"
                         "userdb {\n  driver = static\n  args = uid=%8 gid=%9 home=%1/index\n}\n")
                         .arg(m_folder.path(), QString::number(m_port), internalUser, loginUser, m_ca.certFile,
                              m_ca.keyFile, maildir, QString::number(mailUid), QString::number(mailGid))
                         .toUtf8());
        config.write(QStringLiteral("service imap-login {\n  chroot =\n  inet_listener imap {\n    port = %1\n  }\n"
                                    "  inet_listener imaps {\n    port = %2\n    ssl = yes\n  }\n}\n"
                                    "service anvil {\n  chroot =\n}\n")
                         .arg(m_port)
                         .arg(implicitTlsPort)
                         .toUtf8());
        config.close();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->start(binary, {QStringLiteral("-F"), QStringLiteral("-c"), configFile()});
        if (!m_process->waitForStarted(30000))
            return fail(m_process->errorString());
        const bool listening = KLTestWaitUntil(
            [this, implicitTlsPort] {
                if (m_process->state() != QProcess::Running)
                    return true;
                for (const quint16 port : {m_port, implicitTlsPort}) {
                    QTcpSocket socket;
                    if (port && (socket.connectToHost(QHostAddress::LocalHost, port), !socket.waitForConnected(500)))
                        return false;
                }
                return true;
            },
            30000);
        if (!listening || m_process->state() != QProcess::Running)
            return fail(QStringLiteral("dovecot did not start: ") + QString::fromLocal8Bit(m_process->readAll()) + log());
        return true;
    }

    void stop()
    {
        if (!m_process)
            return;
        m_process->terminate();
        if (!m_process->waitForFinished(30000))
            m_process->kill();
        m_process->waitForFinished(30000);
        m_process.reset();
    }

    // A folder made after the start, handed to the account that reads the
    // mails (under root dovecot's; otherwise nothing to do).
    static bool HandOver(const QString &path)
    {
        if (getuid() != 0)
            return true;
        const passwd *account = getpwnam("dovecot");
        return account && handOver(path, account->pw_uid, account->pw_gid);
    }

    quint16 port() const { return m_port; }
    const TestCA &ca() const { return m_ca; }
    QString error() const { return m_error; }
    // Dovecot's log (logins, errors).
    QString log() const
    {
        QFile file(QDir(m_folder.path()).filePath(QStringLiteral("dovecot.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    bool fail(const QString &error)
    {
        m_error = error;
        return false;
    }
    QString configFile() const { return QDir(m_folder.path()).filePath(QStringLiteral("dovecot.conf")); }

    // The folder, everything in it and the folders above it up to / made
    // reachable for the account.
    static bool handOver(const QString &path, uid_t uid, gid_t gid)
    {
        bool ok = ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
        QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            ok = ::chown(QFile::encodeName(it.next()).constData(), uid, gid) == 0 && ok;
        for (QDir up(path); up.cdUp() && !up.isRoot();)
            QFile::setPermissions(up.path(), QFile::permissions(up.path()) | QFileDevice::ExeOther);
        return ok;
    }

    QTemporaryDir m_folder;
    TestCA m_ca;
    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
};

} // namespace kl::test
