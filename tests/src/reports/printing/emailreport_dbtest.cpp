// Sending a document by e-mail without the dialog, on every test server: the
// recipient completed from the contact (or the project's or client's main
// contact), the placeholders filled, the SMTP peer receiving recipient,
// subject, text and attachment, the mail program used without SMTP, and the
// cases that send nothing.
#include "kl_emailreport.h"

#include "emailreport_testkit.h"
#include "projectstate.h"
#include "qvinternetmail.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kText = QStringLiteral("%%salutation%%,\r\nanbei der Bericht.\r\n%%username%%");
const QByteArray kPdfBytes = "%PDF-1.4\nBericht\n%%EOF\n";

TEST_F(EmailReportDbTest, TheContactsMailGoesOutWithSalutationUserAndAttachment)
{
    startPeer();
    TKLPrintOptions options;
    options.contact_nr = kContactK;
    options.emailsubject = QStringLiteral("Bericht");
    options.emailbody = kText;
    options.FileName = file(QStringLiteral("Bericht.pdf"), kPdfBytes);

    EXPECT_TRUE(ShowEmailReport(nullptr, options, false));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(options.emailrecepient, QStringLiteral("k@x.de"));
    EXPECT_EQ(options.emailsalutation, QStringLiteral("Guten Tag Herr Muster"));

    const QList<RecordedMail> mails = peer.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("k@x.de")});
    EXPECT_EQ(mails[0].mailFrom, QStringLiteral("buero@vantrel.de"));
    EXPECT_EQ(header(mails[0].raw, "Subject"), QStringLiteral("Bericht"));
    EXPECT_TRUE(header(mails[0].raw, "From").contains(QStringLiteral("Sven Sommer"))) << header(mails[0].raw, "From").toStdString() << body(mails[0].raw).toStdString();
    const QString text = body(mails[0].raw);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Guten Tag Herr Muster,\r\nanbei der Bericht.\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sven Sommer"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("%%")));
    EXPECT_EQ(attachment(mails[0].raw, QStringLiteral("Bericht.pdf")), kPdfBytes);
}

// Without a contact of its own the project's, else the client's main contact
// is the recipient; a recipient given by the caller stays.
TEST_F(EmailReportDbTest, TheRecipientComesFromTheMainContactUnlessGiven)
{
    startPeer();
    const struct {
        const char *name;
        QString projectNr, clientNr, recipient;
        QString expectedRcpt;
    } cases[] = {
        {"project", kProjectP, QString(), QString(), QStringLiteral("k@x.de")},
        {"client", QString(), kClientC, QString(), QStringLiteral("k@x.de")},
        {"given", QString(), kClientC, QStringLiteral("chef@x.de"), QStringLiteral("chef@x.de")},
    };
    int sent = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TKLPrintOptions options;
        options.project_nr = c.projectNr;
        options.client_nr = c.clientNr;
        options.emailrecepient = c.recipient;
        options.emailsubject = QStringLiteral("Bericht");
        options.emailbody = kText;
        EXPECT_TRUE(ShowEmailReport(nullptr, options, false));
        EXPECT_EQ(options.contact_nr, kContactK);
        const QList<RecordedMail> mails = peer.mails();
        ASSERT_EQ(mails.size(), ++sent);
        EXPECT_EQ(mails.last().recipients, QStringList{c.expectedRcpt});
        EXPECT_TRUE(body(mails.last().raw).startsWith(QStringLiteral("Guten Tag Herr Muster,")));
    }
}

// A contact without address asks; "no" (or a contact edit that ends without
// one) sends nothing. Without any recipient the sender says so.
TEST_F(EmailReportDbTest, NoAddressSendsNothing)
{
    startPeer();
    const QString question = QStringLiteral("Der Kontakt\r\n\r\n\"Frau Nina Ohne\"\r\n\r\nhat keine E-Mail-Adresse.\r\n\r\n"
                                            "Wollen Sie jetzt eine hinzufügen?");
    const struct {
        const char *name;
        QString contactNr, clientNr;
        int answer;
        QString message;
    } cases[] = {
        {"answered no", kContactN, QString(), mrNo, question},
        {"answered yes, no contact editor", kContactN, QString(), mrYes, question},
        {"nobody", QString(), kClientWithoutContact, mrYes,
         QStringLiteral("Sie haben keinen E-Mailempfänger angegeben.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        notifier->messages.clear();
        notifier->answers = {c.answer};
        TKLPrintOptions options;
        options.contact_nr = c.contactNr;
        options.client_nr = c.clientNr;
        options.emailsubject = QStringLiteral("Bericht");
        options.emailbody = kText;
        EXPECT_FALSE(ShowEmailReport(nullptr, options, false));
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text.toStdString(), c.message.toStdString());
    }
    EXPECT_TRUE(peer.mails().isEmpty());
}

// "yes" opens the contact's editor; an address added there is used.
TEST_F(EmailReportDbTest, AnAddressAddedInTheContactEditorIsUsed)
{
    startPeer();
    const TKLContactEditHook saved = KLShowContactEditHook().set([this](QWidget *, QString &contactNr) {
        exec(QStringLiteral("update contacts set email2 = ? where contact_nr = ?"),
             {QStringLiteral("nina@x.de"), contactNr});
        return true;
    });
    notifier->answers = {mrYes};
    TKLPrintOptions options;
    options.contact_nr = kContactN;
    options.emailsubject = QStringLiteral("Bericht");
    EXPECT_TRUE(ShowEmailReport(nullptr, options, false));
    KLShowContactEditHook().set(saved);
    const QList<RecordedMail> mails = peer.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("nina@x.de")});
}

// Without "UseSMTP" the desktop's mail program gets the filled mail.
TEST_F(EmailReportDbTest, WithoutSmtpTheMailProgramGetsTheMail)
{
    RecordingMailProgram mailProgram;
    const QString savedProgram = KLSetMailProgram(mailProgram.program());
    useSmtp(false);
    TKLPrintOptions options;
    options.contact_nr = kContactK;
    options.emailsubject = QStringLiteral("Bericht");
    options.emailbody = kText;
    options.FileName = file(QStringLiteral("Bericht.pdf"), kPdfBytes);
    EXPECT_TRUE(ShowEmailReport(nullptr, options, false));
    KLSetMailProgram(savedProgram);
    const QStringList args = mailProgram.arguments();
    ASSERT_FALSE(args.isEmpty());
    EXPECT_EQ(args.last(), QStringLiteral("k@x.de"));
    EXPECT_TRUE(args.contains(QStringLiteral("Bericht")));
    EXPECT_TRUE(args.contains(options.FileName));
    const qsizetype bodyAt = args.indexOf(QStringLiteral("--body"));
    ASSERT_GE(bodyAt, 0);
    EXPECT_TRUE(args.at(bodyAt + 1).startsWith(QStringLiteral("Guten Tag Herr Muster,\r\nanbei der Bericht.\r\n"
                                                              "Sven Sommer")))
        << args.at(bodyAt + 1).toStdString();
}

// The model's openers (state notices, client mails) reach the e-mail report
// once it is installed.
TEST_F(EmailReportDbTest, TheModelsOpenersReachTheInstalledEmailReport)
{
    startPeer();
    const TKLEmailReport saved = KLEmailReportHook().get();
    KLInstallEmailReport();
    EXPECT_TRUE(ShowClientEmailReport(nullptr, QString(), QStringLiteral("Neubau"), QString(),
                                      QStringLiteral("%%salutation%%, der Stand"), QString(), false, kClientC));
    KLEmailReportHook().set(saved);
    const QList<RecordedMail> mails = peer.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("k@x.de")});
    EXPECT_EQ(header(mails[0].raw, "Subject"), QStringLiteral("Vantrel: Neubau"));
    EXPECT_TRUE(body(mails[0].raw).startsWith(QStringLiteral("Guten Tag Herr Muster, der Stand")));
}

} // namespace
