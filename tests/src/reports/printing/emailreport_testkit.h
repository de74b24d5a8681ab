#pragma once
// Fixture of the e-mail report on every test server: clients, contacts,
// users and projects as a new database has them, the signed-in user S
// ("Sven Sommer"), per-user settings in memory, a STARTTLS SMTP peer on
// loopback that the "Email" settings point at, and readers of the mail the
// peer received.

#include "../../model/klentities_testkit.h"

#include "kl_mailpeers.h"
#include "kl_testca.h"
#include "kluserparams.h"
#include "mailftpsettings.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace kl::test {

inline const QString kClientC = testKey(100);
inline const QString kContactK = testKey(101);      // k@x.de, "Guten Tag Herr Muster"
inline const QString kContactN = testKey(102);      // no address
inline const QString kProjectP = testKey(110);      // main contact K
inline const QString kClientWithoutContact = testKey(120);

class EmailReportDbTest : public EntityDbTest {
protected:
    static void SetUpTestSuite()
    {
        if (s_ca == nullptr) {
            s_folder = new QTemporaryDir;   // kept to the end of the program
            s_ca = new TestCA(SharedTestCA(s_folder->path()));
        }
    }

    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(s_ca->ok()) << s_ca->error.toStdString();
        m_savedCa = KLTrustedCAFile();
        KLSetTrustedCAFile(s_ca->caFile);
        TKLCurrentUser user = KLCurrentUser();
        user.displayName = QStringLiteral("Sven Sommer");
        KLSetCurrentUser(user);
        createLevelTables({QStringLiteral("clients"), QStringLiteral("contacts"), QStringLiteral("users"),
                           QStringLiteral("projects")});
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, shortcut, loginmode) "
                            "values (?, 'Sven', 'Sommer', 'SS', 0)"),
             {kUserS});
        exec(QStringLiteral("insert into clients (client_nr, clientname, maincontact_nr) values (?, ?, ?)"),
             {kClientC, QStringLiteral("Muster GmbH"), kContactK});
        exec(QStringLiteral("insert into clients (client_nr, clientname) values (?, ?)"),
             {kClientWithoutContact, QStringLiteral("Leer AG")});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, salutation, firstname, name, "
                            "email1, salutation_individual) values (?, ?, 4, 2, 'Max', 'Muster', ?, ?)"),
             {kContactK, kClientC, QStringLiteral("k@x.de"), QStringLiteral("Guten Tag Herr Muster")});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, salutation, firstname, name) "
                            "values (?, ?, 4, 3, 'Nina', 'Ohne')"),
             {kContactN, kClientC});
        exec(QStringLiteral("insert into projects (project_nr, client_nr, projectname, maincontact_nr) "
                            "values (?, ?, 'Neubau', ?)"),
             {kProjectP, kClientC, kContactK});
        ASSERT_TRUE(m_files.isValid());
    }

    void TearDown() override
    {
        KLSetTrustedCAFile(m_savedCa);
        EntityDbTest::TearDown();
    }

    // The "Email" settings: SMTP (or the mail program) against the peer.
    void useSmtp(bool on)
    {
        TKLMailSettings mail;
        mail.UseSMTP = on;
        mail.SMTPServer = QStringLiteral("localhost");
        mail.Sender = QStringLiteral("buero@vantrel.de");
        mail.SMTPAuth = 0;
        mail.MAPIClient = mcStandard;
        KLWriteMailSettings(mail, QString::number(peer.port()));
    }

    // Starts the STARTTLS peer and points the settings at it.
    void startPeer()
    {
        SmtpPeerOptions options;
        options.tls = QStringLiteral("starttls");
        options.certFile = s_ca->certFile;
        options.keyFile = s_ca->keyFile;
        ASSERT_TRUE(StartSmtpPeer(peer, options)) << peer.error().toStdString();
        useSmtp(true);
    }

    // A file in the test's folder with the given bytes.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_files.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    static QString header(const QByteArray &raw, const QByteArray &name)
    {
        QByteArray headers = raw.left(raw.indexOf("\r\n\r\n"));
        headers.replace("\r\n ", " ");
        for (const QByteArray &line : headers.split('\n'))
            if (line.startsWith(QByteArray(name + ": ")))
                return QString::fromUtf8(line.mid(name.size() + 2).trimmed());
        return {};
    }

    // The text/plain part as text.
    static QString body(const QByteArray &raw)
    {
        const qsizetype at = raw.indexOf("Content-Type: text/plain");
        const qsizetype start = raw.indexOf("\r\n\r\n", at) + 4;
        const qsizetype end = raw.indexOf("\r\n--", start);
        return QString::fromUtf8(end < 0 ? raw.mid(start) : raw.mid(start, end - start));
    }

    // The decoded bytes of the attachment with that file name; empty when none.
    static QByteArray attachment(const QByteArray &raw, const QString &name)
    {
        const QByteArray needle = QByteArray("filename=\"") + name.toUtf8() + QByteArray("\"");
        const qsizetype at = raw.indexOf(needle);
        if (at < 0)
            return {};
        const qsizetype start = raw.indexOf("\r\n\r\n", at) + 4;
        const qsizetype end = raw.indexOf("\r\n--", start);
        return QByteArray::fromBase64(raw.mid(start, end - start).replace("\r\n", ""));
    }

    TqvMemIniFile ini;
    ScopedKLUserParams scopedParams{&ini};
    MailPeer peer;
    QTemporaryDir m_files;

private:
    inline static QTemporaryDir *s_folder = nullptr;
    inline static TestCA *s_ca = nullptr;
    QString m_savedCa;
};

} // namespace kl::test
