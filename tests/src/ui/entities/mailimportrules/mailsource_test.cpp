// The mail sources: folder trees, listings by flag, read state and received
// day, newest first, the raw messages, refused paths; the same mails over the
// files (Maildir, mbox, ".eml" folder) and over IMAP on dovecot.
#include "mailimap.h"
#include "mailsource.h"

#include "curlsession.h"
#include "kl_dovecotpeer.h"
#include "kl_mailpeers.h"
#include "mailfixture.h"
#include "mailftpsettings.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

using namespace kl;
using namespace kl::test;

namespace {

// Sets only what a source on disk needs, kind and location; the account fields keep their
// defaults. The caller owns the result.
std::unique_ptr<TKLMailSource> fileSource(TKLMailSourceKind kind, const QString &location)
{
    TKLMailSourceSettings settings;
    settings.kind = kind;
    settings.location = location;
    return KLMakeMailSource(settings);
}

QStringList subjects(const QList<TKLMailInfo> &mails)
{
    QStringList out;
    for (const TKLMailInfo &m : mails)
        out << m.subject;
    return out;
}

// One question to a source and the subjects it must answer with; the same rows serve the file
// sources and IMAP.
struct FilterRow {
    const char *name;
    TKLMailFilter filter;
    QStringList expected;  // newest first
};

// The rows rest on the states of the four inbox mails: wartung is seen and unflagged, termin
// unseen and unflagged, gruesse seen and flagged, angebot unseen and flagged. A filter's values
// stand in the order flagged, unseen, first day, last day, and the last day itself still counts.
// Keep "all" as the first row, since the test of TLS on another port takes its expected subjects
// from there.
QList<FilterRow> filterRows()
{
    const QString wartung = QStringLiteral("#2031: Wartung"), termin = QStringLiteral("Termin morgen"),
                  gruesse = QStringLiteral("Grüße"), angebot = QStringLiteral("Angebot");
    return {
        {"all", {}, {wartung, termin, gruesse, angebot}},
        {"flagged", {true, {}, {}, {}}, {gruesse, angebot}},
        {"not flagged", {false, {}, {}, {}}, {wartung, termin}},
        {"unseen", {{}, true, {}, {}}, {termin, angebot}},
        {"seen and flagged", {true, false, {}, {}}, {gruesse}},
        {"12. to 13.", {{}, {}, QDate(2024, 3, 12), QDate(2024, 3, 13)}, {termin, gruesse}},
        {"from 14.", {{}, {}, QDate(2024, 3, 14), {}}, {wartung}},
    };
}

// Flattens the tree depth first, each parent before its children, with two spaces per level. A
// folder at depth 2 becomes "    Archiv=Projekte/Kunden/Archiv", so one list comparison checks
// names, paths, nesting and order.
QStringList pathsOf(const QList<TKLMailFolder> &folders, int depth = 0)
{
    QStringList out;
    for (const TKLMailFolder &f : folders) {
        out << QString(depth * 2, u' ') + f.name + u'=' + f.path;
        out << pathsOf(f.children, depth + 1);
    }
    return out;
}


QByteArray FixtureMailRaw(const FixtureMail &mail) { return mail.raw; }

// Checks a listing of the inbox against the fixture, row by row, and every
// listed mail's raw message.
void expectInbox(TKLMailSource &source, const QString &inbox, bool statesKept,
                 const std::function<QByteArray(const FixtureMail &)> &expectedRaw = &FixtureMailRaw)
{
    // The fixture has to be in newest-first order as well, because listing and fixture are
    // compared index by index below.
    const QList<FixtureMail> fixture = FixtureInbox();
    for (const FilterRow &row : filterRows()) {
        SCOPED_TRACE(row.name);
        // Both are optionals, so this asks whether a state is given, not whether it is true: the
        // row "not flagged" with its false counts as a state row too.
        const bool aboutState = row.filter.flagged || row.filter.unseen;
        if (aboutState && !statesKept)
            continue;
        QList<TKLMailInfo> mails;
        QString error;
        // A failing ASSERT leaves only this helper, not the test that called it; the macro also
        // requires the helper to return void.
        ASSERT_TRUE(source.list(inbox, row.filter, mails, error)) << error.toStdString();
        EXPECT_EQ(subjects(mails), row.expected);
    }
    QList<TKLMailInfo> all;
    QString error;
    ASSERT_TRUE(source.list(inbox, {}, all, error)) << error.toStdString();
    ASSERT_EQ(all.size(), fixture.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].subject.toStdString());
        EXPECT_EQ(all[i].received, fixture[i].received);
        QByteArray raw;
        // The id comes from the listing and is the only handle used for the message. Fetching by
        // it and comparing with the fixture shows that ids and mails are not mixed up.
        ASSERT_TRUE(source.raw(inbox, all[i].id, raw, error)) << error.toStdString();
        EXPECT_EQ(raw, expectedRaw(fixture[i]));
        // The size is measured against what the source itself hands out, which for an mbox need
        // not be the fixture's original bytes.
        EXPECT_EQ(all[i].size, raw.size());
    }
    EXPECT_EQ(all[0].senderName, QStringLiteral("Anna Berg"));
    EXPECT_EQ(all[0].senderAddress, QStringLiteral("anna@berg.example"));
    EXPECT_EQ(all[0].messageId, QStringLiteral("wartung@berg.example"));
    EXPECT_EQ(all[0].importance, 2);
    EXPECT_EQ(all[1].importance, 1);
    EXPECT_EQ(all[2].importance, 0);
    // A mail may come without a message id, so code that uses the listing cannot rely on it as a
    // key; the source's own id is there for that.
    EXPECT_TRUE(all[2].messageId.isEmpty());
    // Where the address stands in the name field, the list still has something to show as the
    // sender.
    EXPECT_EQ(all[3].senderName, QStringLiteral("anna@berg.example"));
}

} // namespace

TEST(MailSource, FilesListByFlagStateAndDayNewestFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString maildir = dir.filePath(QStringLiteral("Maildir")), mbox = dir.filePath(QStringLiteral("inbox.mbox")),
                  eml = dir.filePath(QStringLiteral("eml"));
    ASSERT_TRUE(WriteFixtureMaildir(maildir));
    ASSERT_TRUE(WriteFixtureMbox(mbox));
    ASSERT_TRUE(WriteFixtureEmlFolder(eml));
    // Listing and reading raw messages must leave the Maildir as it was, so its state is recorded
    // before any source opens it.
    const QStringList before = MaildirState(maildir);
    struct Row {
        TKLMailSourceKind kind;
        QString location;
        bool statesKept;  // the source keeps read and flag states
        std::function<QByteArray(const FixtureMail &)> raw;
    };
    // Only the mbox row has its own function for the expected bytes; the Maildir and the ".eml"
    // files must give back each message unchanged. The false in the last row makes expectInbox
    // skip the filters on flag and read state.
    for (const Row &row : {Row{TKLMailSourceKind::Maildir, maildir, true, &FixtureMailRaw},
                           Row{TKLMailSourceKind::Mbox, mbox, true, &FixtureMboxRaw},
                           Row{TKLMailSourceKind::EmlFolder, eml, false, &FixtureMailRaw}}) {
        SCOPED_TRACE(row.location.toStdString());
        auto source = fileSource(row.kind, row.location);
        ASSERT_TRUE(source);
        expectInbox(*source, QString(), row.statesKept, row.raw);
    }
    // ".eml" files keep no state: read, not flagged
    QList<TKLMailInfo> unseen;
    QString error;
    // The temporary source lives until the end of the whole expression, so it can be used without
    // a variable. No state filter was checked for this kind above, hence this question for unseen
    // mails, which must succeed with an empty list rather than fail.
    ASSERT_TRUE(fileSource(TKLMailSourceKind::EmlFolder, eml)->list({}, {{}, true, {}, {}}, unseen, error));
    EXPECT_TRUE(unseen.isEmpty());
    EXPECT_EQ(MaildirState(maildir), before);
}

TEST(MailSource, FolderTreesToAnyDepth)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString maildir = dir.filePath(QStringLiteral("Maildir")), eml = dir.filePath(QStringLiteral("eml"));
    ASSERT_TRUE(WriteFixtureMaildir(maildir));
    ASSERT_TRUE(WriteFixtureEmlFolder(eml));
    struct Row {
        TKLMailSourceKind kind;
        QString location;
        QStringList tree;
        QString archive;
    };
    // The two kinds differ at the root: a Maildir shows INBOX beside its other top folders, while
    // an ".eml" folder is itself the root, under its own name, with the others below it. The
    // root's path is empty in both, and deeper paths are joined with "/" whatever the layout on
    // disk is.
    const QList<Row> rows = {
        {TKLMailSourceKind::Maildir, maildir,
         {"INBOX=", "Projekte=Projekte", "  Kunden=Projekte/Kunden", "    Archiv=Projekte/Kunden/Archiv"},
         QStringLiteral("Projekte/Kunden/Archiv")},
        {TKLMailSourceKind::EmlFolder, eml, {"eml=", "  Projekte=Projekte", "    Archiv=Projekte/Archiv"},
         QStringLiteral("Projekte/Archiv")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.location.toStdString());
        auto source = fileSource(row.kind, row.location);
        QList<TKLMailFolder> folders;
        QString error;
        ASSERT_TRUE(source->folders(folders, error)) << error.toStdString();
        EXPECT_EQ(pathsOf(folders), row.tree);
        QList<TKLMailInfo> mails;
        // The path is used just as the tree reports it, which proves that a folder's path can be
        // handed back to list without any change.
        ASSERT_TRUE(source->list(row.archive, {}, mails, error)) << error.toStdString();
        EXPECT_EQ(subjects(mails), QStringList{QStringLiteral("Alt")});
    }
}

TEST(MailSource, RefusesPathsOutsideTheSourceAndGoneMails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString maildir = dir.filePath(QStringLiteral("Maildir")), eml = dir.filePath(QStringLiteral("eml"));
    ASSERT_TRUE(WriteFixtureMaildir(maildir));
    ASSERT_TRUE(WriteFixtureEmlFolder(eml));
    // This file really exists beside the source's folder. Without the path checks "../secret.eml"
    // could be read, so the error must come from the refusal and not from a file that is missing.
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("secret.eml")), "Subject: geheim\r\n\r\nx", {}));
    struct Row {
        TKLMailSourceKind kind;
        QString location, folder, id, errorPart;
    };
    // Two sorts of error are told apart. A path with ".." is invalid, even "Projekte/..", which
    // would only lead back to the root. A well-formed name that finds nothing is reported as not
    // there. In the mbox row the file itself can be opened, but it holds no mail with the id "7";
    // in the last row the location exists but is no Maildir.
    const QList<Row> rows = {
        {TKLMailSourceKind::EmlFolder, eml, QStringLiteral(".."), QStringLiteral("secret.eml"), QStringLiteral("Ungültiger Ordner")},
        {TKLMailSourceKind::EmlFolder, eml, QStringLiteral("Projekte/../.."), QStringLiteral("secret.eml"), QStringLiteral("Ungültiger Ordner")},
        {TKLMailSourceKind::EmlFolder, eml, QString(), QStringLiteral("../secret.eml"), QStringLiteral("Ungültige Nachricht")},
        {TKLMailSourceKind::Maildir, maildir, QStringLiteral("Projekte/.."), QStringLiteral("x"), QStringLiteral("Ungültiger Ordner")},
        {TKLMailSourceKind::Maildir, maildir, QStringLiteral("Fehlt"), QStringLiteral("x"), QStringLiteral("nicht vorhanden")},
        {TKLMailSourceKind::Maildir, maildir, QString(), QStringLiteral("1999.M0.kl"), QStringLiteral("nicht mehr vorhanden")},
        {TKLMailSourceKind::Mbox, dir.filePath(QStringLiteral("secret.eml")), QString(), QStringLiteral("7"), QStringLiteral("nicht mehr vorhanden")},
        {TKLMailSourceKind::Maildir, eml, QString(), QStringLiteral("x"), QStringLiteral("nicht vorhanden")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QString(row.folder + u'|' + row.id).toStdString());
        QByteArray raw;
        QString error;
        // The message is asked for directly, with no folders or list call before it, so raw has to
        // check folder and id by itself.
        EXPECT_FALSE(fileSource(row.kind, row.location)->raw(row.folder, row.id, raw, error));
        EXPECT_TRUE(error.contains(row.errorPart)) << error.toStdString();
        // A refused call leaves the output empty, so a caller that overlooks the result gets no
        // part of a message.
        EXPECT_TRUE(raw.isEmpty());
    }
}

TEST(MailSource, ImapSearchTextsAndMailboxNames)
{
    // IMAP's SEARCH needs at least one criterion, so an empty filter becomes ALL and not an empty
    // text.
    EXPECT_EQ(KLImapSearchCriteria({}), QByteArray("ALL"));
    // BEFORE leaves out the day it names, so the last day 14 March is sent as 15 March. The date
    // has English month names whatever the locale, and a day below ten has no leading zero.
    EXPECT_EQ(KLImapSearchCriteria({true, true, QDate(2024, 3, 1), QDate(2024, 3, 14)}),
              QByteArray("FLAGGED UNSEEN SINCE 1-Mar-2024 BEFORE 15-Mar-2024"));
    EXPECT_EQ(KLImapSearchCriteria({false, false, {}, {}}), QByteArray("UNFLAGGED SEEN"));
    // Mailbox names are in IMAP's modified UTF-7: "&APw-" is base64 for the code unit 0x00FC, "ü",
    // and "&-" stands for a plain "&".
    EXPECT_EQ(KLImapDecodeMailboxName("Entw&APw-rfe &- Alt"), QStringLiteral("Entwürfe & Alt"));
    EXPECT_EQ(KLImapQuoted(QStringLiteral("a\"b\\c")), QByteArray("\"a\\\"b\\\\c\""));
    // A quoted string cannot hold a line break: the server would take what follows as a command of
    // its own. The name is refused with an empty result, which callers must treat as an error; a
    // valid empty name would still give the two quotes.
    EXPECT_TRUE(KLImapQuoted(QStringLiteral("a\r\nk1 DELETE INBOX")).isEmpty());
}

namespace {

// Gives each test a dovecot of its own on a fresh Maildir, with the server's CA trusted. As
// googletest builds a new fixture object per test, the server's log holds only what this test did.
class ImapSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_maildir = m_dir.filePath(QStringLiteral("Maildir"));
        ASSERT_TRUE(WriteFixtureMaildir(m_maildir));
        // The quote in the password makes each login depend on correct quoting or encoding. No
        // port is passed; account takes the one in use from the server.
        ASSERT_TRUE(m_dovecot.start(m_maildir, QStringLiteral("anna"), QStringLiteral("Gehe1m!\"x"))) << m_dovecot.error().toStdString();
        // Tests below switch the trusted CA file, so the value from before is kept here and put
        // back in TearDown, also after a failed test.
        m_savedCa = KLTrustedCAFile();
        KLSetTrustedCAFile(m_dovecot.ca().caFile);
    }
    void TearDown() override { KLSetTrustedCAFile(m_savedCa); }

    // Settings carry the password in scrambled form, so it is converted here and the tests can
    // write it plainly. Tests that need another server change only the port of the result.
    TKLMailSourceSettings account(const QString &password) const
    {
        return {TKLMailSourceKind::Imap, QStringLiteral("Büro"), {}, QStringLiteral("127.0.0.1"), m_dovecot.port(),
                QStringLiteral("anna"), KLScramblePassword(password)};
    }

    // Declared before the server and therefore destroyed after it, so the mails stay on disk as
    // long as the server object exists.
    QTemporaryDir m_dir;
    QString m_maildir;
    DovecotPeer m_dovecot;
    QString m_savedCa;
};

} // namespace

TEST_F(ImapSourceTest, ListsLikeTheMaildirAndNoMailGainsSeen)
{
    const QStringList before = MaildirState(m_maildir);
    {
        // Lives only in this block, so its session is over before the second source asks for the
        // unseen mails again.
        TKLImapSource source(account(QStringLiteral("Gehe1m!\"x")));
        QList<TKLMailFolder> folders;
        QString error;
        ASSERT_TRUE(source.folders(folders, error)) << error.toStdString() << m_dovecot.log().toStdString();
        // Over IMAP the paths use the server's separator, here ".", and the inbox has the path
        // "INBOX"; the names and the nesting are those of the Maildir source.
        EXPECT_EQ(pathsOf(folders), (QStringList{"INBOX=INBOX", "Projekte=Projekte", "  Kunden=Projekte.Kunden",
                                                 "    Archiv=Projekte.Kunden.Archiv"}));
        expectInbox(source, QStringLiteral("INBOX"), true);
        QList<TKLMailInfo> archived;
        ASSERT_TRUE(source.list(QStringLiteral("Projekte.Kunden.Archiv"), {}, archived, error)) << error.toStdString();
        EXPECT_EQ(subjects(archived), QStringList{QStringLiteral("Alt")});
    }
    // read again in a new session: the unseen ones are still unseen
    TKLImapSource again(account(QStringLiteral("Gehe1m!\"x")));
    // Asking the server anew matters: had reading the raw messages set "\Seen", "Termin morgen"
    // and "Angebot" would be missing here.
    QList<TKLMailInfo> unseen;
    QString error;
    ASSERT_TRUE(again.list(QStringLiteral("INBOX"), {{}, true, {}, {}}, unseen, error)) << error.toStdString();
    EXPECT_EQ(subjects(unseen), (QStringList{QStringLiteral("Termin morgen"), QStringLiteral("Angebot")}));
    EXPECT_EQ(MaildirState(m_maildir), before);
    // Only the start of the password is searched for, up to its special characters, so an escaped
    // or quoted form in the log would be found as well.
    EXPECT_FALSE(m_dovecot.log().contains(QStringLiteral("Gehe1m")));
}

TEST_F(ImapSourceTest, NoLoginWithoutTrustOrEncryptionAndARefusedLoginSaysSo)
{
    MailPeer plain;  // an IMAP server without STARTTLS
    ASSERT_TRUE(plain.start(QStringLiteral("imap_peer.py"),
                            {QStringLiteral("--tls"), QStringLiteral("none"), QStringLiteral("--login"),
                             QStringLiteral("anna:secret")}))
        << plain.error().toStdString();
    // A second CA that has signed nothing dovecot uses. The lambda is called at once, which lets
    // the folder be made first and the result still be const.
    const TestCA foreign = [&] {
        const QString folder = m_dir.filePath(QStringLiteral("foreign"));
        QDir().mkpath(folder);
        return MakeTestCA(folder);
    }();
    ASSERT_TRUE(foreign.ok()) << foreign.error.toStdString();
    struct Row {
        const char *name;
        QString password;
        int port;            // 0: dovecot's
        QString caFile;      // empty: the tests' CA
        QString errorPart;
    };
    // Each row breaks one thing only. In the last two the password is right for its server, so
    // those failures can come from the certificate or the missing encryption, not from a refused
    // login.
    const QList<Row> rows = {
        {"wrong password", QStringLiteral("falsch"), 0, {}, QStringLiteral("Anmeldung am IMAP-Server 127.0.0.1 als \"anna\" fehlgeschlagen")},
        {"certificate of another CA", QStringLiteral("Gehe1m!\"x"), 0, foreign.caFile, QStringLiteral("Keine sichere Verbindung")},
        {"no STARTTLS", QStringLiteral("secret"), plain.port(), {}, QStringLiteral("keine verschlüsselte Verbindung (STARTTLS)")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Set again in each row because the setting outlasts the loop pass; otherwise the foreign
        // CA of the second row would still be in force in the third.
        KLSetTrustedCAFile(row.caFile.isEmpty() ? m_dovecot.ca().caFile : row.caFile);
        TKLMailSourceSettings settings = account(row.password);
        if (row.port)
            settings.port = row.port;
        TKLImapSource source(settings);
        QList<TKLMailInfo> mails;
        QString error;
        EXPECT_FALSE(source.list(QStringLiteral("INBOX"), {}, mails, error));
        EXPECT_TRUE(error.contains(row.errorPart)) << error.toStdString();
        // The message is meant for the user's screen and may name server and account, but not the
        // password that was tried.
        EXPECT_FALSE(error.contains(row.password));
        EXPECT_TRUE(mails.isEmpty());
    }
    // Nothing that starts a login may have reached the server without encryption; an error shown
    // after the password was sent would be too late.
    for (const QString &command : plain.commands())
        EXPECT_FALSE(command.startsWith(QStringLiteral("LOGIN"))) << command.toStdString();
    // Holds for all rows together: neither the wrong password nor the foreign CA led to a login on
    // dovecot.
    EXPECT_FALSE(m_dovecot.log().contains(QStringLiteral("Login: user=<anna>")));
}

// The login: AUTHENTICATE PLAIN where the server offers it (with the initial
// response where it takes one), LOGIN where it does not, none where LOGIN is
// disabled; a password with a quote, umlauts and a space either way, and
// never in the record of the last command. The peer speaks TLS from the start
// on a port other than 993, which the client tries first there.
TEST_F(ImapSourceTest, LogsInWithAuthenticatePlainWhereOfferedAndLoginElse)
{
    const QString password = QStringLiteral("Grü\"ße €1");
    // A precondition for the rows below: if scrambling lost the umlauts or the euro sign, the
    // logins would fail for a reason that has nothing to do with IMAP.
    ASSERT_EQ(KLUnscramblePassword(KLScramblePassword(password)), password);
    struct Row {
        const char *name;
        QStringList options;
        QString typed;             // the password given
        QStringList expected;      // what the peer recorded of the login
        QString errorPart;         // empty: the login succeeds
    };
    // With an initial response the credentials travel in the AUTHENTICATE line itself, without it
    // they follow once the server asks, which the peer records as "initial" or "continued". The
    // row with the wrong password expects no LOGIN line, so a refusal must not lead to a second
    // try by the other way. The last row expects no login line at all: the client has to give up
    // before it sends credentials.
    const QList<Row> rows = {
        {"AUTH=PLAIN with initial response", {QStringLiteral("--auth-plain"), QStringLiteral("--sasl-ir")}, password,
         {QStringLiteral("AUTHENTICATE PLAIN"), QStringLiteral("initial anna")}, {}},
        {"AUTH=PLAIN without initial response", {QStringLiteral("--auth-plain")}, password,
         {QStringLiteral("AUTHENTICATE PLAIN"), QStringLiteral("continued anna")}, {}},
        {"LOGIN only", {}, password, {QStringLiteral("LOGIN \"anna\"")}, {}},
        {"AUTH=PLAIN, wrong password", {QStringLiteral("--auth-plain"), QStringLiteral("--sasl-ir")},
         QStringLiteral("falsch"), {QStringLiteral("AUTHENTICATE PLAIN"), QStringLiteral("initial anna")},
         QStringLiteral("Anmeldung am IMAP-Server 127.0.0.1 als \"anna\" fehlgeschlagen")},
        {"LOGINDISABLED without AUTH=PLAIN", {QStringLiteral("--login-disabled")}, password, {},
         QStringLiteral("bietet keine Anmeldung an, die das Programm kennt")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MailPeer peer;
        // The peer shows the certificate of the fixture's dovecot, so the CA file trusted since
        // SetUp holds for it too and no row has to change it.
        ASSERT_TRUE(peer.start(QStringLiteral("imap_peer.py"),
                               QStringList{QStringLiteral("--cert"), m_dovecot.ca().certFile, QStringLiteral("--key"),
                                           m_dovecot.ca().keyFile, QStringLiteral("--login"),
                                           QStringLiteral("anna:") + password} +
                                   row.options))
            << peer.error().toStdString();
        TKLMailSourceSettings settings = account(row.typed);
        settings.port = peer.port();
        TKLImapSource source(settings);
        QList<TKLMailFolder> folders;
        QString error;
        // Kept in a variable because a failure is the expected result in some rows, and the error
        // text is needed either way.
        const bool listed = source.folders(folders, error);
        EXPECT_EQ(listed, row.errorPart.isEmpty()) << error.toStdString();
        if (row.errorPart.isEmpty())
            EXPECT_EQ(pathsOf(folders), QStringList{QStringLiteral("INBOX=INBOX")});
        else
            EXPECT_TRUE(error.contains(row.errorPart)) << error.toStdString();
        EXPECT_FALSE(error.contains(row.typed));
        // Checked after failed logins too, as the last command could then be the login itself.
        EXPECT_FALSE(QString::fromUtf8(source.lastCommand()).contains(row.typed));
        QStringList login;
        // Keeps the login lines and drops the rest, such as the folder listing. Comparing the
        // whole list then checks the order and that no further attempt was made.
        for (const QString &line : peer.commands())
            if (line.startsWith(QStringLiteral("LOGIN")) || line.startsWith(QStringLiteral("AUTHENTICATE")) ||
                line.startsWith(QStringLiteral("initial ")) || line.startsWith(QStringLiteral("continued ")))
                login << line;
        EXPECT_EQ(login, row.expected);
        // The peer expects TLS from the first byte, so a client that began in plain text would
        // leave this entry, even if a later attempt succeeded.
        EXPECT_FALSE(peer.commands().contains(QStringLiteral("tls-failed")));
    }
}

// Dovecot with TLS from the first byte on a port other than 993: the client
// tries TLS first there and lists the mails.
TEST_F(ImapSourceTest, TlsFromTheStartOnAnotherPort)
{
    const QString maildir = m_dir.filePath(QStringLiteral("Maildir2"));
    ASSERT_TRUE(WriteFixtureMaildir(maildir));
    quint16 port = 0;
    {
        // Port 0 lets the system choose a free port. The block ends the probe's life, which closes
        // the port before dovecot is to listen on it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    ASSERT_NE(port, 993);
    DovecotPeer implicit;
    ASSERT_TRUE(implicit.start(maildir, QStringLiteral("anna"), QStringLiteral("Gehe1m!\"x"), port))
        << implicit.error().toStdString();
    // This second server has its own CA, so the one trusted since SetUp would not do for it;
    // TearDown restores the earlier value.
    KLSetTrustedCAFile(implicit.ca().caFile);
    TKLMailSourceSettings settings = account(QStringLiteral("Gehe1m!\"x"));
    settings.port = port;
    TKLImapSource source(settings);
    QList<TKLMailInfo> mails;
    QString error;
    ASSERT_TRUE(source.list(QStringLiteral("INBOX"), {}, mails, error)) << error.toStdString() << implicit.log().toStdString();
    EXPECT_EQ(subjects(mails), filterRows().first().expected);
    const QList<FixtureMail> fixture = FixtureInbox();
    // Must stop the test when it fails, since the loop below uses one index for both lists.
    ASSERT_EQ(mails.size(), fixture.size());
    for (qsizetype i = 0; i < mails.size(); ++i)
        EXPECT_EQ(mails[i].received, fixture[i].received) << mails[i].subject.toStdString();
}

// Broken mails, a 50 MB message and subjects with "/", NUL or "..": listed
// with what their headers say (control characters dropped), read whole, on
// the files and over IMAP (where dovecot hands a NUL out as the byte 0x80).
TEST_F(ImapSourceTest, BrokenAndHugeMailsAreListedAndReadWhole)
{
    // This folder is a Maildir of its own for the file source. The same mails also go into
    // ".Seltsam" inside dovecot's Maildir, where the leading dot marks a subfolder that IMAP shows
    // as "Seltsam".
    const QString inbox = m_dir.filePath(QStringLiteral("odd"));
    QByteArray huge = FixtureMessage(QStringLiteral("a@b.example"), QStringLiteral("Groß"), FixtureTime(10, 8), {}, {});
    huge += QByteArray(50 * 1024 * 1024, 'x');
    // The hours fall from 12 to 8, so the mails already stand in newest-first order and index i
    // means the same mail in this list and in each listing.
    const QList<FixtureMail> odd = {
        {QStringLiteral("1.M1.kl"), FixtureTime(10, 12), true, false,
         "Subject: Pfad /etc/passwd und ../..\r\nFrom: x@y.example\r\n\r\nText\r\n"},
        {QStringLiteral("1.M2.kl"), FixtureTime(10, 11), true, false,
         QByteArray("Subject: Null\0Byte\r\nContent-Type: multipart/mixed; boundary=\"fehlt\r\n\r\n--kaputt", 80)},
        {QStringLiteral("1.M3.kl"), FixtureTime(10, 10), true, false, QByteArray("\x01\x02 kein Kopf, nur Bytes")},
        {QStringLiteral("1.M4.kl"), FixtureTime(10, 8), true, false, huge},
    };
    const QString served = m_maildir + QStringLiteral("/.Seltsam");
    ASSERT_TRUE(WriteMaildirFolder(inbox, odd));
    ASSERT_TRUE(WriteMaildirFolder(served, odd));
    ASSERT_TRUE(DovecotPeer::HandOver(served));
    auto maildir = fileSource(TKLMailSourceKind::Maildir, inbox);
    TKLImapSource imap(account(QStringLiteral("Gehe1m!\"x")));
    struct Row {
        TKLMailSource *source;
        QString folder;
        char nul;  // what a NUL of the file arrives as
    };
    for (const Row &row : {Row{maildir.get(), QString(), '\0'}, Row{&imap, QStringLiteral("Seltsam"), '\x80'}}) {
        SCOPED_TRACE(row.folder.toStdString());
        QList<TKLMailInfo> mails;
        QString error;
        ASSERT_TRUE(row.source->list(row.folder, {}, mails, error)) << error.toStdString() << m_dovecot.log().toStdString();
        // A subject is shown as text and not treated as a path, so slashes and ".." stay as they
        // are. The NUL is dropped, which gives "NullByte", and the mail without any header is
        // listed with an empty subject instead of being left out.
        EXPECT_EQ(subjects(mails), (QStringList{QStringLiteral("Pfad /etc/passwd und ../.."), QStringLiteral("NullByte"),
                                                QString(), QStringLiteral("Groß")}));
        ASSERT_EQ(mails.size(), odd.size());
        for (qsizetype i = 0; i < odd.size(); ++i) {
            QByteArray raw;
            ASSERT_TRUE(row.source->raw(row.folder, mails[i].id, raw, error)) << error.toStdString();
            EXPECT_EQ(raw.size(), odd[i].raw.size());
            // The expected bytes are a copy, because replace changes the array in place. For the
            // file source NUL is replaced by itself, so nothing changes. EXPECT_TRUE on the
            // comparison keeps a failure from printing two arrays of 50 MB, which EXPECT_EQ would
            // do.
            EXPECT_TRUE(raw == QByteArray(odd[i].raw).replace('\0', row.nul));
            // One byte replaces one byte, so the length is that of the file over IMAP too.
            EXPECT_EQ(mails[i].size, odd[i].raw.size());
        }
    }
}
