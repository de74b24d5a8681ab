// The import list's reading, on the Maildir of the fixture and on dovecot
// serving the same mails with TLS from the first byte on port 993: the
// filters, the automatic modes, newest first, no mail gaining "\Seen", and
// Escape, which stops the reading only from the sixth mail on.

#include "maillistfilter.h"
#include "mailimap.h"

#include "curlsession.h"
#include "kl_dovecotpeer.h"
#include "mailfixture.h"
#include "mailftpsettings.h"

#include <QDirIterator>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

QStringList subjectsOf(const QList<TKLMailInfo> &mails)
{
    QStringList out;
    for (const TKLMailInfo &m : mails)
        out << m.subject;
    return out;
}

class MailListReadTest : public ::testing::Test {
protected:
    static constexpr quint16 kImplicitTlsPort = 993;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_maildir = m_dir.filePath(u"Maildir"_s);
        ASSERT_TRUE(WriteFixtureMaildir(m_maildir));
        // Eight more mails in "Viele", one an hour on the 1st of March.
        QList<FixtureMail> many;
        // A higher number means a later hour: "Mail 0" is of 8:00 and "Mail 7" of 15:00, so newest
        // first lists them from 7 down to 0.
        for (int i = 0; i < 8; ++i) {
            const QDateTime at(QDate(2024, 3, 1), QTime(8 + i, 0), QTimeZone("Europe/Berlin"));
            many << FixtureMail{u"17092%1.M%1.kl"_s.arg(i), at, false, false,
                                FixtureMessage(u"x@y.example"_s, u"Mail %1"_s.arg(i), at, {}, u"m%1@y.example"_s.arg(i))};
        }
        ASSERT_TRUE(WriteMaildirFolder(m_maildir + u"/.Viele"_s, many));
        // Listening once shows early, and with a readable message, whether the port can be had.
        // The probe has to be closed before dovecot starts, since both want the same address and
        // port.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, kImplicitTlsPort))
            << "port 993 of 127.0.0.1 is needed for dovecot's TLS listener: " << probe.errorString().toStdString();
        probe.close();
        ASSERT_TRUE(m_dovecot.start(m_maildir, u"anna"_s, u"Gehe1m"_s, kImplicitTlsPort)) << m_dovecot.error().toStdString();
        // The trusted CA file is a setting outside the fixture; the old value is kept so that
        // TearDown can put it back for the tests that follow.
        m_savedCa = KLTrustedCAFile();
        KLSetTrustedCAFile(m_dovecot.ca().caFile);
        m_files = KLMakeMailSource({TKLMailSourceKind::Maildir, u"Ablage"_s, m_maildir, {}, 0, {}, {}});
        // Port 993: TLS from the start, no STARTTLS.
        m_imap = std::make_unique<TKLImapSource>(TKLMailSourceSettings{TKLMailSourceKind::Imap, u"Büro"_s, {}, u"127.0.0.1"_s,
                                                                      kImplicitTlsPort, u"anna"_s,
                                                                      KLScramblePassword(u"Gehe1m"_s)});
    }
    void TearDown() override { KLSetTrustedCAFile(m_savedCa); }

    // The pointer only borrows the source, which the fixture's unique_ptr owns, so a row must not
    // outlive the test.
    struct Source {
        const char *name;
        TKLMailSource *source;
        QString inbox, many;
    };
    QList<Source> sources() const
    {
        // The inbox has an empty path in the Maildir source and the name "INBOX" over IMAP, while
        // "Viele" is called the same in both.
        return {{"Maildir", m_files.get(), QString(), u"Viele"_s}, {"IMAP 993", m_imap.get(), u"INBOX"_s, u"Viele"_s}};
    }

    // Members are destroyed in reverse order: the sources go first, then dovecot, and the
    // temporary folder with the mails last.
    QTemporaryDir m_dir;
    QString m_maildir;
    DovecotPeer m_dovecot;
    QString m_savedCa;
    std::unique_ptr<TKLMailSource> m_files;
    std::unique_ptr<TKLImapSource> m_imap;
};

} // namespace

TEST_F(MailListReadTest, TheSameMailsListByFilterAndModeNewestFirstAndNoneGainsSeen)
{
    // Taken before the first reading and compared after all ten (two sources, five filters), so a
    // change made by either source shows up.
    const QStringList before = MaildirState(m_maildir);
    const auto contact = [](const QString &address) { return address == u"anna@berg.example"; };
    struct Row {
        const char *name;
        TKLMailListFilter filter;
        QStringList expected;
    };
    TKLMailListFilter flagged, unseen, automaticClient, automaticProject, text;
    flagged.flagged = 1;
    unseen.status = 2;
    automaticClient.assignMode = klolamAutomaticClient;
    automaticProject.assignMode = klolamAutomaticProject;
    // Matches "Angebot" alone: "A", "n" for "?", "g" in the other case, and "ebot" for "*".
    text.text = u"a?G*"_s;
    // Flag and read state are filters of the source, the automatic modes and the text are applied
    // to the mails it lists. "Angebot" comes from the known contact but has no project number, so
    // it is in the client row and missing from the project row.
    const QList<Row> rows = {
        {"Markiert", flagged, {u"Grüße"_s, u"Angebot"_s}},
        {"Ungelesen", unseen, {u"Termin morgen"_s, u"Angebot"_s}},
        {"automatic client", automaticClient, {u"#2031: Wartung"_s, u"Angebot"_s}},
        {"automatic project", automaticProject, {u"#2031: Wartung"_s}},
        {"text", text, {u"Angebot"_s}},
    };
    for (const Source &s : sources())
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(s.name) + " " + row.name);
            const TKLMailListRead read = KLReadMailList(*s.source, s.inbox, row.filter, contact, {});
            ASSERT_TRUE(read.ok) << read.error.toStdString() << m_dovecot.log().toStdString();
            EXPECT_EQ(subjectsOf(read.mails), row.expected);
        }
    EXPECT_EQ(KLExtractProjectNumber(u"#2031: Wartung"_s), u"2031"_s);
    EXPECT_EQ(MaildirState(m_maildir), before) << "no mail gained \\Seen";
    EXPECT_TRUE(m_dovecot.log().contains(u"TLS"_s) || m_dovecot.log().contains(u"Login: user=<anna>"_s))
        << m_dovecot.log().toStdString();
}

TEST_F(MailListReadTest, EscapeInTheFirstFiveMailsDoesNotStopTheReadingLaterItDoes)
{
    for (const Source &s : sources()) {
        SCOPED_TRACE(s.name);
        // Escape pressed while each of the first five mails is read (a press
        // is taken by the next question).
        bool pressed = true;
        QStringList progress;
        // The exchange hands out a press once and clears it, so a press that was ignored for one
        // mail cannot stop a later one.
        const auto escape = [&] { return std::exchange(pressed, false); };
        TKLMailListRead read = KLReadMailList(*s.source, s.many, {}, {}, escape, [&](int number, int count) {
            // Numbers 1 to 4 raise the flag again; from 5 on it stays down, so the question for
            // the sixth mail, the first that could stop the reading, gets a no.
            pressed = number < 5;
            progress << KLMailReadProgressText(number, count);
        });
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        EXPECT_FALSE(read.stopped);
        EXPECT_EQ(read.mails.size(), 8);
        EXPECT_EQ(read.mails.first().subject, u"Mail 7"_s);
        EXPECT_EQ(progress.first(), u"E-Mails geprüft 1/8"_s);
        EXPECT_EQ(progress.size(), 8);

        // Held on: the sixth mail ends the reading with five listed.
        int asked = 0;
        // The counter is raised before the comparison, so each answer is yes, like a key held
        // down, and the number of questions can be checked afterwards.
        read = KLReadMailList(*s.source, s.many, {}, {}, [&] { return ++asked > 0; });
        EXPECT_TRUE(read.stopped);
        // One question per mail: five answers are passed over and the sixth ends the reading
        // before its mail is added.
        EXPECT_EQ(asked, 6);
        EXPECT_EQ(subjectsOf(read.mails),
                  (QStringList{u"Mail 7"_s, u"Mail 6"_s, u"Mail 5"_s, u"Mail 4"_s, u"Mail 3"_s}));
    }
    // A single mail gives no progress text at all.
    EXPECT_EQ(KLMailReadProgressText(1, 1), QString());
}

} // namespace kl::test
