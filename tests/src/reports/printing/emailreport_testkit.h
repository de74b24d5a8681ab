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
    EmailReportDbTest()
    {
        needLevelTables({QStringLiteral("clients"), QStringLiteral("contacts"), QStringLiteral("users"),
                         QStringLiteral("projects")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(MailTestCA().ok()) << MailTestCA().error.toStdString();
        m_trust = std::make_unique<ScopedMailTestCA>();
        TKLCurrentUser user = KLCurrentUser();
        user.displayName = QStringLiteral("Sven Sommer");
        KLSetCurrentUser(user);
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
        m_trust.reset();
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
        ASSERT_TRUE(StartSmtpPeer(peer, TlsSmtpPeerOptions(QStringLiteral("starttls")))) << peer.error().toStdString();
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

    static QString header(const QByteArray &raw, const QByteArray &name) { return RecordedHeader(raw, name); }
    static QString body(const QByteArray &raw) { return QString::fromUtf8(RecordedPlainBody(raw)); }

    TqvMemIniFile ini;
    ScopedKLUserParams scopedParams{&ini};
    MailPeer peer;
    QTemporaryDir m_files;

private:
    std::unique_ptr<ScopedMailTestCA> m_trust;
};

} // namespace kl::test
