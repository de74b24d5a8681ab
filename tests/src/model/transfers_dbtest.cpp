// The ticket-system post of a task against a loopback web server, and the
// activation of an employee's data synchronisation (Android code, PC file).

#include "cmdline.h"
#include "inivalues.h"
#include "kl_pythonpeer.h"
#include "kladconnection.h"
#include "kluserparams.h"
#include "rights.h"
#include "syncactivation.h"
#include "sysconfiguration.h"
#include "taskstates.h"
#include "usernames.h"
#include "tasks_testkit.h"
#include "tickettransfer.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::PythonPeer;
using kl::test::testKey;

namespace {

// Returns one list per request the peer has logged, with the fields as "name=value" in the order
// they were sent. The peer's log is read from its start each time, so earlier requests are
// included again.
QList<QStringList> postedFields(PythonPeer &peer)
{
    QList<QStringList> forms;
    for (const QString &line : peer.LinesStartingWith(QStringLiteral("form"))) {
        QStringList names;
        // Five characters are cut off: the word "form" and the separator after it. The rest is
        // JSON; if it does not parse, the object is empty and the request shows up as an empty
        // list.
        const QJsonObject form = QJsonDocument::fromJson(line.mid(5).toUtf8()).object();
        // The fields come as an array of name and value pairs and not as an object, which is what
        // keeps their order and any repeated name.
        for (const QJsonValue &pair : form[QStringLiteral("fields")].toArray())
            names << pair.toArray()[0].toString() + u'=' + pair.toArray()[1].toString();
        forms << names;
    }
    return forms;
}

class TicketTransferDbTest : public test::TasksDbTest {
protected:
    void SetUp() override
    {
        TasksDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TaskRow t;
        t.subject = QStringLiteral("Drucker streikt");
        t.number = 17;
        t.state = 2;
        addTaskRow(T, t);
        // The comment ends in line breaks and blanks on purpose: the post is expected to carry
        // only "Toner leer".
        exec(QStringLiteral("update todo set comment = ?, priority = 3, progress = 40 where todo_nr = ?"),
             {QStringLiteral("Toner leer\r\n\r\n  "), T});
        // The transfer is refused while developer mode is off. The mode outlives a single test, so
        // TearDown switches it off again.
        SetDeveloperMode(true);
    }
    void TearDown() override
    {
        SetDeveloperMode(false);
        TasksDbTest::TearDown();
    }
    // The address is a parameter of the logged-in user, and the transfer looks it up there itself;
    // it is not passed as an argument.
    static void setUrl(const QString &url)
    {
        KLWriteUserParam(QStringLiteral("TicketSystem"), QStringLiteral("Url"), TVariant(url));
    }
    const QString T = testKey(17);
};

TEST_F(TicketTransferDbTest, PostsTheTaskFieldsInOrderAndJudgesTheAnswer)
{
    const QString error = QStringLiteral("Fehler beim Senden der Aufgabe an das Ticketsystem.");
    struct Case {
        const char *answer;
        bool sent;
        bool errorShown;
    };
    // A line break before "OK" is tolerated, but a blank after it makes the answer an error. Only
    // the answer decides here, since the request itself arrives in all four cases.
    const Case cases[] = {{"OK", true, false}, {"\nOK", true, false}, {"Fehler 42", false, true}, {"OK ", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // The answer is fixed when the peer starts, so each case needs its own peer and thereby
        // its own port and address.
        PythonPeer peer;
        ASSERT_TRUE(peer.Start(QStringLiteral("http_peer.py"), {QStringLiteral("--answer"), QString::fromUtf8(c.answer)}))
            << peer.Error().toStdString();
        const QString url = QStringLiteral("http://127.0.0.1:%1/ticket").arg(peer.Port());
        setUrl(url);
        notifier->messages.clear();
        EXPECT_EQ(SendTaskToTicketsystem(nullptr, T, false), c.sent);
        const QList<QStringList> forms = postedFields(peer);
        // Exactly one request is expected even when the answer is an error, so the transfer does
        // not try again by itself.
        ASSERT_EQ(forms.size(), 1);
        QStringList names;
        for (const QString &field : forms[0])
            names << field.section(u'=', 0, 0);
        const QStringList expectedNames{QStringLiteral("todo_nr"), QStringLiteral("todonumber"),
                                        QStringLiteral("datecreated"), QStringLiteral("subject"),
                                        QStringLiteral("text"), QStringLiteral("taskstate"),
                                        QStringLiteral("priority"), QStringLiteral("progress"),
                                        QStringLiteral("username"), QStringLiteral("ip")};
        EXPECT_EQ(names, expectedNames) << "no datedone for an open task, no domain on this host";
        EXPECT_EQ(forms[0].mid(0, 2), (QStringList{QStringLiteral("todo_nr=") + T, QStringLiteral("todonumber=17")}));
        EXPECT_EQ(forms[0].mid(3, 5),
                  (QStringList{QStringLiteral("subject=Drucker streikt"), QStringLiteral("text=Toner leer"),
                               QStringLiteral("taskstate=2"), QStringLiteral("priority=3"),
                               QStringLiteral("progress=40")}));
        EXPECT_EQ(forms[0][2], QStringLiteral("datecreated=02.01.2025 08:00:00"));
        EXPECT_EQ(forms[0][8], QStringLiteral("username=") + KLGetUsername(test::kUserS));
        // "username=" alone has nine characters. The line above would also hold if both names were
        // empty; this one rules that out.
        EXPECT_GT(forms[0][8].size(), 9);
        // Text that is no address gives a QHostAddress without a known protocol, so this checks
        // both that the field can be read and that it is IPv4.
        EXPECT_TRUE(QHostAddress(forms[0][9].section(u'=', 1)).protocol() == QAbstractSocket::IPv4Protocol);
        if (c.errorShown) {
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Ticketsystem"));
            // The message shows the address and then the server's answer unchanged, including the
            // trailing blank of "OK ".
            EXPECT_EQ(notifier->messages[0].text,
                      error + QStringLiteral("\r\n") + url + QStringLiteral("\r\n") + QString::fromUtf8(c.answer));
        } else {
            EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        }
    }
}

TEST_F(TicketTransferDbTest, RefusesWithoutDeveloperModeUrlServerOrKey)
{
    PythonPeer peer;
    ASSERT_TRUE(peer.Start(QStringLiteral("http_peer.py"), {})) << peer.Error().toStdString();
    const QString live = QStringLiteral("http://127.0.0.1:%1/ticket").arg(peer.Port());
    // A port that was free a moment ago: nobody listens there.
    QString closed;
    {
        PythonPeer gone;
        ASSERT_TRUE(gone.Start(QStringLiteral("http_peer.py"), {})) << gone.Error().toStdString();
        closed = QStringLiteral("http://127.0.0.1:%1/ticket").arg(gone.Port());
    }
    // An empty message means that the refusal has to be silent.
    struct Case {
        const char *name;
        bool developer;
        QString url;
        QString key;
        QString message;
    };
    const QString error = QStringLiteral("Fehler beim Senden der Aufgabe an das Ticketsystem.\r\n");
    // Each case breaks one condition and leaves the others valid. For the unreachable server the
    // message has the usual form, but nothing follows the last line break because no answer came.
    const Case cases[] = {
        {"developer mode off", false, live, T, QString()},
        {"empty url", true, QString(), T,
         QStringLiteral("Sie haben noch keine URL für das externe Ticketsystem angegeben.")},
        {"unreachable server", true, closed, T, error + closed + QStringLiteral("\r\n")},
        {"no key", true, live, QStringLiteral("17' or '1'='1"), QString()},
        {"unknown task", true, live, testKey(99), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetDeveloperMode(c.developer);
        setUrl(c.url);
        notifier->messages.clear();
        EXPECT_FALSE(SendTaskToTicketsystem(nullptr, c.key, false));
        // The live peer serves all cases and its log is never cleared, so a single stray request
        // would also fail every case after it.
        EXPECT_TRUE(postedFields(peer).isEmpty()) << "no request reached the live server";
        if (c.message.isEmpty()) {
            EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages[0].text, c.message);
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Ticketsystem"));
        }
    }
}

TEST_F(TicketTransferDbTest, AskedTransferSendsOnlyAfterYes)
{
    PythonPeer peer;
    ASSERT_TRUE(peer.Start(QStringLiteral("http_peer.py"), {})) << peer.Error().toStdString();
    setUrl(QStringLiteral("http://127.0.0.1:%1/ticket").arg(peer.Port()));
    // No has to come before Yes: the log of the peer grows over both rounds, so the expected
    // counts are 0 and then 1.
    for (const int answer : {int(mrNo), int(mrYes)}) {
        notifier->messages.clear();
        notifier->answers = {answer};
        // With the last argument true the question comes first, and No gives the same false as a
        // failed transfer, though without an error message.
        EXPECT_EQ(SendTaskToTicketsystem(nullptr, T, true), answer == mrYes);
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Wollen Sie wirklich die Aufgabe\r\n\r\n\"Drucker streikt\"\r\n\r\nan das "
                                 "Ticketsystem senden?"));
        EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{2055B593-B6AD-42BE-BDAE-A7AE4230CB21}"));
        EXPECT_EQ(postedFields(peer).size(), answer == mrYes ? 1 : 0);
    }
    EXPECT_FALSE(ExportTasksToOutlook(nullptr, T, false));
}

// ---- synchronisation

class SyncActivationDbTest : public test::TimeEntriesDbTest {
protected:
    // The extra table has to be requested in the constructor, because the base SetUp, which runs
    // after it, is what prepares the tables.
    SyncActivationDbTest()
    {
        needLevelTables({QStringLiteral("syncclients")});
    }
    void SetUp() override
    {
        TimeEntriesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("{id system}"),
                    {QStringLiteral("system_nr varchar(38) not null primary key"), QStringLiteral("patchlevel integer"),
                     QStringLiteral("database_nr varchar(38)"), QStringLiteral("usepassword integer")});
        // The database key in this row is what an activation copies into serverdatabase_nr of the
        // client, and without it the activation is refused.
        exec(QStringLiteral("insert into {id system} values (?, 94, ?, 1)"), {kSystemRow, kDatabase});
        // The login mode decides which way an activation takes: 2 leads to the Android code, 1 to
        // the PC file, and 0 to a question about the system. This user starts with 2.
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, shortcut, password, loginmode, persnr) "
                            "values (?, 'Udo', 'Ulm', 'udo', 'geheim#', 2, 12)"),
             {U});
        ASSERT_TRUE(folder.isValid());
    }
    // There is no where clause, so the mode changes for all users in the table, not only for U.
    void setLoginmode(int mode) { exec(QStringLiteral("update users set loginmode = ?"), {mode}); }
    // A column name cannot be bound as a parameter, so it is put into the statement text, while
    // the user key is bound. Only fixed names from the tests may be passed here.
    QString syncValue(const QString &column)
    {
        return text(QStringLiteral("select %1 from syncclients where user_nr = :u").arg(column), {{"u", U}});
    }
    const QString U = testKey(40);
    const QString kSystemRow = testKey(41);
    const QString kDatabase = testKey(42);
    QTemporaryDir folder;
};

TEST_F(SyncActivationDbTest, AndroidUserGetsCodeAndKeepsTheKeyOnReactivation)
{
    grant({kRightSyncAndroid});
    // The first group captures the ID without its braces, the second the five digits of the code.
    // The anchors at both ends make sure that the message contains nothing else.
    const QRegularExpression done(
        QStringLiteral("^Die Datensynchronisation für Mitarbeiter \"Udo Ulm\" wurde aktiviert\\.\r\n\r\nSync-ID: "
                       "([0-9A-F-]{36})\r\n\r\nAktivierungscode: ([0-9]{5})\r\n$"));
    QString firstKey, firstCode;
    // The first round creates the client row, the second activates the same user again. It must
    // reuse the row, so the count stays 1 and the ID is the one from the first round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        notifier->messages.clear();
        ASSERT_TRUE(SetSyncClientActive(nullptr, U, true)) << notifier->texts().join(u'\n').toStdString();
        ASSERT_EQ(notifier->messages.size(), 2) << "success and the mail question; no kind question";
        const QRegularExpressionMatch m = done.match(notifier->messages[0].text);
        ASSERT_TRUE(m.hasMatch()) << notifier->messages[0].text.toStdString();
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Synchronisation"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from syncclients")), 1);
        // The table stores the key in braces and the message shows it without them, so they are
        // added again before comparing.
        EXPECT_EQ(u'{' + m.captured(1) + u'}', syncValue(QStringLiteral("syncclient_nr")));
        EXPECT_EQ(m.captured(2), syncValue(QStringLiteral("activationcode")));
        EXPECT_EQ(syncValue(QStringLiteral("isactive")), QStringLiteral("1"));
        EXPECT_EQ(syncValue(QStringLiteral("serverdatabase_nr")), kDatabase);
        if (round == 0) {
            firstKey = m.captured(1);
            firstCode = m.captured(2);
        } else {
            EXPECT_EQ(m.captured(1), firstKey);
        }
    }
    // Deactivation clears the flag and is no completed activation.
    EXPECT_FALSE(SetSyncClientActive(nullptr, U, false));
    EXPECT_EQ(syncValue(QStringLiteral("isactive")), QStringLiteral("0"));
}

TEST_F(SyncActivationDbTest, CodesComeFromTheSystemSource)
{
    QSet<QString> codes;
    for (int i = 0; i < 50; ++i) {
        // The text starts as "x" to show that RandomDigits appends to what is there. The pattern
        // then wants the x followed by exactly five digits, leading zeros included.
        QString code = QStringLiteral("x");
        RandomDigits(5, code);
        ASSERT_TRUE(QRegularExpression(QStringLiteral("^x[0-9]{5}$")).match(code).hasMatch()) << code.toStdString();
        codes << code;
    }
    // Fifty draws form 50 * 49 / 2 = 1225 pairs, each equal with a chance of 1 in 100,000, so
    // about 0.012 repeats are expected. The bound still lets four draws repeat, which keeps the
    // test from failing by chance.
    EXPECT_GT(codes.size(), 45) << "fifty draws of 100,000 codes hardly repeat";
}

TEST_F(SyncActivationDbTest, WindowsPathWritesAPrivateFileWithTheScrambledConnection)
{
    // Mode 1 selects the PC file without asking for the system first.
    setLoginmode(1);
    grant({kRightSyncPC});
    ASSERT_NE(main, nullptr);
    // The folder choice is answered in advance from this list; the file name inside the folder is
    // made by the activation itself.
    notifier->fileNames = {folder.path()};
    ASSERT_TRUE(SetSyncClientActive(nullptr, U, true)) << notifier->texts().join(u'\n').toStdString();
    // The name contains the user's shortcut in capitals: "udo" becomes "UDO".
    const QString file = folder.filePath(QStringLiteral("KLSyncActivate_UDO.kla"));
    const QFileInfo info(file);
    ASSERT_TRUE(info.exists());
    // The file holds the user's password and the connection, so neither the group nor others may
    // read or write it. The mask drops the owner's bits, which are not judged here.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                    | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // Hidden files are listed too, so a leftover whose name begins with a dot would be counted as
    // well.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
    auto ini = [&](const char *key) {
        // A key missing from the file gives an empty text, so an EXPECT for an empty value holds
        // both for a missing key and for one without content.
        return ReadIniValue(file, QStringLiteral("Settings"), QString::fromLatin1(key), TVariant(QString())).toString();
    };
    EXPECT_EQ(ini("SyncMode"), QStringLiteral("1"));
    EXPECT_EQ(ini("Login"), QStringLiteral("udo"));
    EXPECT_EQ(ini("password"), QStringLiteral("geheim#"));
    EXPECT_EQ(ini("Persnr"), QStringLiteral("12"));
    EXPECT_EQ(ini("ServerDatabase_nr"), kDatabase);
    EXPECT_EQ(ini("system_nr"), kSystemRow);
    // The table has the key in braces, 38 characters in all; mid(1, 36) takes what lies between
    // them, which is the form the file uses.
    EXPECT_EQ(ini("SyncClient_nr"), syncValue(QStringLiteral("syncclient_nr")).mid(1, 36));
    EXPECT_TRUE(ini("WebserverUrl").isEmpty());
    const QString connection = ini("Connection");
    // The scrambling has to be reversible: unscrambled, the entry must give exactly the parameters
    // of the open connection, as the other side has nothing else to connect with.
    EXPECT_EQ(UnscrambleSettingText(connection), main->Params());
    const QString password = main->ParamValue(QStringLiteral("Password"));
    if (!password.isEmpty()) {
        EXPECT_FALSE(QFile(file).open(QIODevice::ReadOnly) && QString::fromUtf8(QFile(file).readAll()).contains(password));
    }
    // On this path another message comes before the success text, so the text is found at index 1
    // and not at 0 as with the Android code.
    ASSERT_GE(notifier->messages.size(), 3);
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Die Datensynchronisation für Mitarbeiter \"Udo Ulm\" wurde aktiviert.\r\n\r\n"
                             "Aktivierungsdateiname:\r\n\r\n\"%1\"")
                  .arg(file));
}

TEST_F(SyncActivationDbTest, RefusalsWriteNothing)
{
    struct Case {
        const char *name;
        QString key;
        int loginmode;
        bool withRight;
        bool withDatabase;
        QList<int> answers;
        QString message;
    };
    // Each case spoils one thing only: the database key, the right, the answer about the system,
    // the form of the key or the user. The last two are refused without any message.
    const Case cases[] = {
        {"no database key", U, 2, true, false, {}, QStringLiteral("Fehler bei Einrichten der Synchronisation für Benutzer \"Udo Ulm\"")},
        {"no android right", U, 2, false, true, {},
         QStringLiteral("Sie haben keine Rechte um über ein Smartphone (Android) zu synchronisieren.")},
        {"kind cancelled", U, 0, true, true, {102}, QStringLiteral("Welches System wollen Sie anbinden?")},
        {"no key", QStringLiteral("x' or '1'='1"), 2, true, true, {}, QString()},
        {"unknown user", testKey(77), 2, true, true, {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setLoginmode(c.loginmode);
        exec(QStringLiteral("update {id system} set database_nr = ?"), {c.withDatabase ? kDatabase : QString()});
        if (c.withRight)
            grant({kRightSyncAndroid, kRightSyncDatabase});
        else
            grant({kRightSyncPC});
        notifier->messages.clear();
        notifier->answers = c.answers;
        EXPECT_FALSE(SetSyncClientActive(nullptr, c.key, true));
        // The rows are not cleared between the cases, so this also proves that no earlier case has
        // left one behind.
        EXPECT_EQ(count(QStringLiteral("select count(*) from syncclients")), 0);
        if (c.message.isEmpty())
            EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
        else
            EXPECT_EQ(notifier->texts(), QStringList{c.message});
    }
}

} // namespace

namespace {

// The PC file names the sync server when the system has one, else the
// scrambled connection; cancelling the folder leaves the client active.
TEST_F(SyncActivationDbTest, WindowsFileFollowsTheSyncServerSettingAndTheFolderChoice)
{
    setLoginmode(1);
    // The test above used the right for the PC; this one shows that the database right is enough
    // for the same file.
    grant({kRightSyncDatabase});
    TSysConfiguration *system = KLSysConfiguration();
    ASSERT_NE(system, nullptr);
    // The configuration object is shared by the whole process, so the old values are kept and put
    // back at the end. The loop uses only EXPECT, because a failing ASSERT would return before
    // that.
    const QString savedUrl = system->WebserverUrl, savedPassword = system->WebserverPassword;
    struct Case {
        const char *name;
        QString url;
        bool pickFolder;
        bool result;
        QString syncMode;
    };
    // With a server address the file gets mode 2 and the address. The second case has no folder to
    // offer, which counts as cancelling the choice.
    const Case cases[] = {
        {"sync server", QStringLiteral("sync.example.org"), true, true, QStringLiteral("2")},
        {"folder cancelled", QString(), false, false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        system->WebserverUrl = c.url;
        system->WebserverPassword = QStringLiteral("webgeheim");
        notifier->messages.clear();
        notifier->fileNames = c.pickFolder ? QStringList{folder.path()} : QStringList{};
        // In the cancelled case the call returns false although the client is active: the row is
        // written before the folder is asked for and is not taken back.
        EXPECT_EQ(SetSyncClientActive(nullptr, U, true), c.result);
        EXPECT_EQ(syncValue(QStringLiteral("isactive")), QStringLiteral("1")) << "the row stays active";
        const QString file = folder.filePath(QStringLiteral("KLSyncActivate_UDO.kla"));
        EXPECT_EQ(QFileInfo::exists(file), c.pickFolder);
        if (!c.pickFolder)
            continue;
        auto ini = [&](const char *key) {
            return ReadIniValue(file, QStringLiteral("Settings"), QString::fromLatin1(key), TVariant(QString()))
                .toString();
        };
        EXPECT_EQ(ini("SyncMode"), c.syncMode);
        EXPECT_EQ(ini("WebserverUrl"), c.url);
        // The web password is stored scrambled. It must read back correctly, and the raw entry,
        // checked next, must differ from the plain text.
        EXPECT_EQ(UnscrambleSettingText(ini("WebserverPassword")), QStringLiteral("webgeheim"));
        EXPECT_NE(ini("WebserverPassword"), QStringLiteral("webgeheim"));
        // The file names either the sync server or the database connection; with a server given,
        // the connection stays out of it.
        EXPECT_TRUE(ini("Connection").isEmpty());
        // The file has to go before the next case, which expects that none exists under the same
        // name.
        QFile::remove(file);
    }
    system->WebserverUrl = savedUrl;
    system->WebserverPassword = savedPassword;
}

} // namespace
