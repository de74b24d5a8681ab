// The mail import on every test server, from the Maildir of the import's
// fixture: tasks and documents, the second import that updates, the ledger,
// the project check, the assignment modes and mails that cannot be imported.

#include "mailimportrun.h"

#include "curlsession.h"
#include "kl_dovecotpeer.h"
#include "mailftpsettings.h"
#include "mailimap.h"

#include "mailfixture.h"
#include "tasksfrom.h"

#include "../../../model/tasks_testkit.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Adds to the task database what the import looks up: a project number for each of two projects,
// one of them closed, and a contact whose address leads to the client.
class MailImportDbTest : public TasksDbTest {
protected:
    MailImportDbTest() { needLevelTables({u"mailimports"_s, u"contacts"_s}); }
    void SetUp() override
    {
        TasksDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(u"insert into documentfolders (documentfolder_nr, foldername) values (?, 'E-Mails')"_s,
             {QString::fromUtf16(KLDocumentFolderEmails)});
        // The number that the subject "#2031: Wartung" refers to; the automatic project mode finds
        // A by it.
        exec(u"update projects set projectnumber = '2031' where project_nr = ?"_s, {A});
        addProject(closed, u"Fertig"_s, 0, 3);
        exec(u"update projects set projectnumber = '4711' where project_nr = ?"_s, {closed});
        // Links the address of two of the fixture's mails to kClient, for the mode that assigns by
        // sender.
        exec(u"insert into contacts (contact_nr, client_nr, name, email1, active) values (?, ?, 'Berg', "
             "'anna@berg.example', 1)"_s,
             {testKey(70), kClient});
        maildir = files.path() + u"/Maildir"_s;
        ASSERT_TRUE(WriteFixtureMaildir(maildir));
        source = KLMakeMailSource({TKLMailSourceKind::Maildir, u"Büro"_s, maildir, {}, 993, {}, {}});
        QString error;
        // The empty folder name means the inbox. The list comes newest first, an order some tests
        // rely on when they index the results.
        ASSERT_TRUE(source->list(QString(), {}, inbox, error)) << str(error);
        ASSERT_EQ(inbox.size(), 4);
    }

    // The listed mail of the subject.
    QList<TKLMailInfo> mailsOf(std::initializer_list<QString> subjects) const
    {
        QList<TKLMailInfo> out;
        // The result follows the order of the subjects asked for, not that of the inbox. An
        // unknown subject adds nothing, so a caller that takes first() must name a listed one.
        for (const QString &subject : subjects)
            for (const TKLMailInfo &mail : inbox)
                if (mail.subject == subject)
                    out << mail;
        return out;
    }
    TKLMailImportOptions asTasks(const QString &project = QString()) const
    {
        TKLMailImportOptions o;
        o.importType = klolitTodo;
        // An empty project stands for A, so the automatic modes start from these options too and
        // then change assignMode.
        o.project_nr = project.isEmpty() ? A : project;
        o.sourceName = u"Büro"_s;
        return o;
    }
    // type|title|folder|client|project|task of the live documents, by title.
    QStringList documents()
    {
        QStringList rows;
        // The join gives one row for each live link, so a document linked twice would show up
        // twice, and one without a link not at all.
        auto q = KLDBOpenSQLParams(u"select d.type, d.title, d.documentfolder_nr, l.client_nr, l.project_nr, l.todo_nr, "
                                   "d.filename from documents d, documentprojects l where l.document_nr = "
                                   "d.document_nr and d.storniert is null and l.storniert is null order by d.title"_s,
                                   {}, false, main);
        // Turns keys into fixed words so that rows can be compared as text: A and the client by
        // name, any other set key as "T", an unset one as nothing. A document linked to a wrong
        // project would thus read "T" in the project's place.
        const auto name = [&](const QString &key) {
            if (key == A)
                return u"A"_s;
            if (key == kClient)
                return u"Kunde"_s;
            return IsGUIDSet(key) ? u"T"_s : QString();
        };
        for (q->First(); !q->Eof(); q->Next())
            rows << u"%1|%2|%3|%4|%5|%6"_s.arg(q->Fields(0).AsString(), q->Fields(1).AsString(),
                                               q->Fields(2).AsString() == QString::fromUtf16(KLDocumentFolderEmails)
                                                   ? u"E-Mails"_s
                                                   : q->Fields(2).AsString(),
                                               name(q->Fields(3).AsString()), name(q->Fields(4).AsString()),
                                               name(q->Fields(5).AsString()));
        return rows;
    }
    static QStringList filesIn(const QString &root)
    {
        QStringList out;
        // Paths are relative to root; the + 1 drops the slash after it.
        for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            out << it.next().mid(root.size() + 1);
        out.sort();
        return out;
    }

    const QString closed = testKey(30);
    QString maildir;
    std::unique_ptr<TKLMailSource> source;
    QList<TKLMailInfo> inbox;
};

TEST_F(MailImportDbTest, AMailImportedTwiceAsTaskIsNewThenChangedWithOneTaskAndOneLedgerRow)
{
    const QList<TKLMailInfo> mail = mailsOf({u"#2031: Wartung"_s});
    TKLMailImportResult r = KLImportMails(*source, mail, asTasks());
    EXPECT_EQ(KLMailImportDoneText(r.created, r.changed), u"Die Nachrichten wurden importiert.\r\rNeu: 1\rGeändert: 0"_s);
    ASSERT_EQ(r.targets.size(), 1);
    const QString task = r.targets.first();
    EXPECT_EQ(taskNumber(task, u"priority"_s), 2) << "high importance";
    EXPECT_EQ(taskText(task, u"text"_s), u"#2031: Wartung"_s);
    EXPECT_EQ(taskText(task, u"project_nr"_s), A);
    const int number = taskNumber(task, u"todonumber"_s);
    EXPECT_GT(number, 0);
    // The task also gets the mail itself as a document, filed under the e-mail folder and linked
    // to client, project and task.
    EXPECT_EQ(documents(), QStringList{u"1|#2031: Wartung|E-Mails|Kunde|A|T"_s});
    EXPECT_EQ(taskNumber(task, u"attachmentcount"_s), 1);
    // The ledger key is the Message-ID without its angle brackets, and targetkind is 1 for a task;
    // the documents' test below expects 0.
    EXPECT_EQ(count(u"select count(*) from mailimports where mailkey = 'wartung@berg.example' and targetkind = 1 and "
                    "mailsource = 'Büro'"_s),
              1);

    // Cancelled meanwhile and imported again: the same task, live again.
    exec(u"update todo set storniert = :now where todo_nr = ?"_s, {task});
    // The ledger row leads back to the cancelled task, which is revived under its old key and
    // number instead of a second one being created.
    r = KLImportMails(*source, mail, asTasks());
    EXPECT_EQ(KLMailImportDoneText(r.created, r.changed), u"Die Nachrichten wurden importiert.\r\rNeu: 0\rGeändert: 1"_s);
    EXPECT_EQ(r.targets, QStringList{task});
    EXPECT_EQ(taskText(task, u"storniert"_s), u"<null>"_s);
    EXPECT_EQ(taskNumber(task, u"todonumber"_s), number);
    EXPECT_EQ(count(u"select count(*) from todo"_s), 1);
    EXPECT_EQ(documents().size(), 1);
    EXPECT_EQ(count(u"select count(*) from mailimports"_s), 1);
}

TEST_F(MailImportDbTest, ImportanceGivesThePriorityAndAMailWithoutIdIsKeptByItsHash)
{
    const TKLMailImportResult r = KLImportMails(*source, inbox, asTasks());
    EXPECT_EQ(r.created, 4);
    ASSERT_EQ(r.targets.size(), 4);
    struct Case {
        QString subject;
        int priority;
    };
    // In the order of the inbox. "Importance: high" gives 2, "X-Priority: 5" gives 4, and both
    // "X-Priority: 3 (Normal)" and a mail without such a header give 3.
    const Case cases[] = {{u"#2031: Wartung"_s, 2}, {u"Termin morgen"_s, 3}, {u"Grüße"_s, 4}, {u"Angebot"_s, 3}};
    for (qsizetype i = 0; i < 4; ++i) {
        SCOPED_TRACE(str(cases[i].subject));
        EXPECT_EQ(taskText(r.targets[i], u"text"_s), cases[i].subject);
        EXPECT_EQ(taskNumber(r.targets[i], u"priority"_s), cases[i].priority);
    }
    // The mail without Message-ID is found again by the hash of its bytes.
    QByteArray raw;
    QString error;
    const TKLMailInfo greeting = mailsOf({u"Grüße"_s}).first();
    ASSERT_TRUE(source->raw(QString(), greeting.id, raw, error));
    const QString key = KLMailImportKey(greeting, raw);
    EXPECT_TRUE(key.startsWith(u"sha256:"_s)) << str(key);
    // The prefix "sha256:" has 7 characters, and the 32 bytes of the hash take 64 hex digits.
    EXPECT_EQ(key.size(), 7 + 64);
    EXPECT_EQ(count(u"select count(*) from mailimports where mailkey = :k"_s, {{"k", key}}), 1);
    const TKLMailImportResult again = KLImportMails(*source, mailsOf({u"Grüße"_s}), asTasks());
    EXPECT_EQ(again.changed, 1);
    // Target 2 belongs to "Grüße", the third mail of the inbox, so the hash has led back to the
    // same task.
    EXPECT_EQ(again.targets, QStringList{r.targets[2]});
}

TEST_F(MailImportDbTest, AClosedProjectImportsNothingAndTheAutomaticModeSkipsItsMails)
{
    // With a closed project chosen by hand the whole import is refused before the first mail,
    // which leaves neither tasks nor ledger rows.
    TKLMailImportResult r = KLImportMails(*source, inbox, asTasks(closed));
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.created + r.changed, 0);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, u"Neue Aufgabe nicht möglich"_s) << str(notifier->texts().join(u'\n'));
    EXPECT_EQ(count(u"select count(*) from todo"_s), 0);
    EXPECT_EQ(count(u"select count(*) from mailimports"_s), 0);

    // Automatic project mode: "#2031" finds A; a mail of the closed project "#4711" is skipped.
    exec(u"update projects set projectnumber = '4711' where project_nr = ?"_s, {A});
    // The two projects have now swapped numbers, so "#2031" in the subject leads to the closed
    // one.
    exec(u"update projects set projectnumber = '2031' where project_nr = ?"_s, {closed});
    TKLMailImportOptions automatic = asTasks(QString());
    automatic.assignMode = klolamAutomaticProject;
    r = KLImportMails(*source, mailsOf({u"#2031: Wartung"_s}), automatic);
    // In the automatic mode a closed project concerns single mails, so the run is not refused; the
    // mail is skipped and named in problems.
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.created, 0);
    ASSERT_EQ(r.problems.size(), 1);
    EXPECT_TRUE(r.problems.first().contains(u"#2031: Wartung"_s)) << str(r.problems.first());
    // The numbers are swapped back, and the same mail now finds A. It counts as created, not
    // changed, because skipping it left no ledger row.
    exec(u"update projects set projectnumber = '4711' where project_nr = ?"_s, {closed});
    exec(u"update projects set projectnumber = '2031' where project_nr = ?"_s, {A});
    r = KLImportMails(*source, mailsOf({u"#2031: Wartung"_s}), automatic);
    ASSERT_EQ(r.created, 1);
    EXPECT_EQ(taskText(r.targets.first(), u"project_nr"_s), A);
}

TEST_F(MailImportDbTest, DocumentsGoToTheProjectStructureOrTheSendersClientAndAMailWithNoTargetIsSkipped)
{
    const QString tree = files.path() + u"/struktur"_s;
    // The folder has to exist before the import, as a target whose path is missing is disabled.
    QDir().mkpath(tree);
    config->DMSServerPathHierarchie = tree;
    TKLMailImportOptions o;
    o.importType = klolitDocument;
    o.assignMode = klolamProject;
    o.project_nr = A;
    o.target = TKLMailImportTarget::ProjectHierarchy;
    TKLMailImportResult r = KLImportMails(*source, mailsOf({u"#2031: Wartung"_s}), o);
    EXPECT_EQ(r.created, 1);
    EXPECT_EQ(documents(), QStringList{u"4|#2031: Wartung|E-Mails|Kunde|A|"_s});
    // The copy lies below a folder for the client and one for the project. The colon of the
    // subject is replaced by "_" in the file name.
    EXPECT_EQ(filesIn(tree), QStringList{u"Kunde/Altbau/#2031_ Wartung_email.eml"_s});
    r = KLImportMails(*source, mailsOf({u"#2031: Wartung"_s}), o);
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(documents().size(), 1);
    EXPECT_EQ(filesIn(tree).size(), 1) << "the links renewed, no second file";

    // By the sender's address: Anna's mail goes to her client, the stranger's nowhere.
    o.assignMode = klolamAutomaticClient;
    // The options still carry project A, but in the client mode the documents are linked to the
    // client alone, as the empty project in the rows below shows.
    o.target = TKLMailImportTarget::Database;
    r = KLImportMails(*source, mailsOf({u"Angebot"_s, u"Termin morgen"_s}), o);
    EXPECT_EQ(r.created, 1);
    EXPECT_EQ(r.changed, 0);
    // A sender without a client is no problem: the mail is counted neither as created nor as
    // changed and is not reported.
    EXPECT_TRUE(r.problems.isEmpty()) << str(r.problems.join(u'\n'));
    EXPECT_EQ(documents(), (QStringList{u"4|#2031: Wartung|E-Mails|Kunde|A|"_s, u"1|Angebot|E-Mails|Kunde||"_s}));
    // One row each for "#2031: Wartung" and "Angebot"; the second import of the former added none,
    // and the skipped mail has none.
    EXPECT_EQ(count(u"select count(*) from mailimports where targetkind = 0"_s), 2);

    // A server target that is not there: the target is disabled and named.
    const TKLMailImportTargetState gone = KLMailImportTargetStateOf(files.path() + u"/fehlt"_s);
    EXPECT_FALSE(gone.enabled);
    EXPECT_EQ(gone.message, u"ungültiger Serverpfad für zentrale Ablage: %1/fehlt"_s.arg(files.path()));
    EXPECT_TRUE(KLMailImportTargetStateOf(tree).enabled);
}

// Broken mails, a 50 MB message and subjects with "/", NUL or "..": safe file
// names, the big one skipped and named, and a store that fails leaves no row
// and no file of its mail.
TEST_F(MailImportDbTest, OddMailsGetSafeNamesTheHugeOneIsNamedAndAFailedStoreLeavesNothing)
{
    // An ordinary message with 50 MiB of text after it, so that its size is the only odd thing
    // about it.
    QByteArray huge = FixtureMessage(u"a@b.example"_s, u"Groß"_s, FixtureTime(10, 8), {}, u"gross@b.example"_s);
    huge += QByteArray(50 * 1024 * 1024, 'x');
    const QString odd = files.path() + u"/odd"_s;
    // A subject that looks like a path, a subject with a NUL above a multipart body whose boundary
    // is never closed, bytes without any header, and the huge mail. All four must be listed, and
    // the first three imported.
    ASSERT_TRUE(WriteMaildirFolder(odd, {
        {u"1.M1.kl"_s, FixtureTime(10, 12), true, false, "Subject: Pfad /etc/passwd und ../..\r\nFrom: x@y.example\r\n\r\nText\r\n"},
        {u"1.M2.kl"_s, FixtureTime(10, 11), true, false,
         QByteArray("Subject: Null\0Byte\r\nContent-Type: multipart/mixed; boundary=\"fehlt\r\n\r\n--kaputt", 80)},
        {u"1.M3.kl"_s, FixtureTime(10, 10), true, false, QByteArray("\x01\x02 kein Kopf, nur Bytes")},
        {u"1.M4.kl"_s, FixtureTime(10, 9), true, false, huge},
    }));
    auto oddSource = KLMakeMailSource({TKLMailSourceKind::Maildir, u"Seltsam"_s, odd, {}, 993, {}, {}});
    QList<TKLMailInfo> mails;
    QString error;
    ASSERT_TRUE(oddSource->list(QString(), {}, mails, error));
    ASSERT_EQ(mails.size(), 4);

    const QString central = files.path() + u"/zentral"_s;
    QDir().mkpath(central);
    config->DMSServerPath = central;
    TKLMailImportOptions o = asTasks();
    o.target = TKLMailImportTarget::ServerLink;
    const TKLMailImportResult r = KLImportMails(*oddSource, mails, o);
    EXPECT_EQ(r.created, 3);
    ASSERT_EQ(r.problems.size(), 1);
    EXPECT_TRUE(r.problems.first().contains(u"\"Groß\""_s)) << str(r.problems.first());
    // Slashes become "_" and the trailing "../.." is dropped, the NUL disappears, and the mail
    // without a subject is called "E-Mail". The list is sorted, so it does not follow the order of
    // the mails.
    EXPECT_EQ(filesIn(central), (QStringList{u"E-Mail_email.eml"_s, u"NullByte_email.eml"_s,
                                             u"Pfad _etc_passwd und_email.eml"_s}));
    EXPECT_EQ(count(u"select count(*) from todo where text = 'Groß'"_s), 0);
    EXPECT_EQ(count(u"select count(*) from mailimports"_s), 3);
    // None of the copies in the central store may be readable for other users of the system.
    for (const QString &name : filesIn(central))
        EXPECT_EQ(QFile::permissions(central + u'/' + name) & QFileDevice::ReadOther, 0) << str(name);

    // The central store is gone: named once, no task, no ledger row, no file.
    config->DMSServerPath = files.path() + u"/weg"_s;
    notifier->messages.clear();
    TKLMailImportResult failed = KLImportMails(*source, mailsOf({u"Angebot"_s}), o);
    EXPECT_EQ(failed.created + failed.changed, 0);
    EXPECT_EQ(failed.problems, QStringList{u"ungültiger Serverpfad für zentrale Ablage: %1/weg"_s.arg(files.path())});
    EXPECT_TRUE(notifier->messages.isEmpty()) << str(notifier->texts().join(u'\n'));
    // A store that takes no copy (a file where the client's folder should
    // be): the mail's task is rolled back with its ledger row.
    const QString tree = files.path() + u"/struktur"_s;
    QDir().mkpath(tree);
    // A plain file with the name of the client's folder: the structure's root exists, so the
    // target passes its check, and the failure comes only when the copy is stored.
    ASSERT_TRUE(WriteFile(tree + u"/Kunde"_s, "kein Ordner", {}));
    config->DMSServerPathHierarchie = tree;
    o.target = TKLMailImportTarget::ProjectHierarchy;
    failed = KLImportMails(*source, mailsOf({u"Angebot"_s}), o);
    EXPECT_EQ(filesIn(tree), QStringList{u"Kunde"_s});
    EXPECT_EQ(failed.created + failed.changed, 0);
    EXPECT_EQ(failed.problems.size(), 1);
    EXPECT_EQ(count(u"select count(*) from todo where text = 'Angebot'"_s), 0);
    // Still the three rows of the odd mails; neither failed import of "Angebot" has added one.
    EXPECT_EQ(count(u"select count(*) from mailimports"_s), 3);
}

// The same inbox served by dovecot: a refused login imports nothing and says
// why; with the right password the mails become tasks and none gains "\Seen".
TEST_F(MailImportDbTest, OverImapARefusedLoginImportsNothingAndReadingSetsNoSeen)
{
    DovecotPeer dovecot;
    ASSERT_TRUE(dovecot.start(maildir, u"anna"_s, u"Gehe1m"_s)) << str(dovecot.error());
    const QString savedCa = KLTrustedCAFile();
    KLSetTrustedCAFile(dovecot.ca().caFile);
    // Taken before the first access, so that it can be compared with the state after all four
    // mails have been read.
    const QStringList before = MaildirState(maildir);
    const auto account = [&](const QString &password) {
        return TKLMailSourceSettings{TKLMailSourceKind::Imap, u"Büro"_s, {}, u"127.0.0.1"_s, dovecot.port(), u"anna"_s,
                                     KLScramblePassword(password)};
    };
    TKLImapSource refused(account(u"falsch"_s));
    TKLMailImportOptions o = asTasks();
    o.folder = u"INBOX"_s;
    // A refused account cannot list its own mails, so the Maildir's list is reused with ids in the
    // form of IMAP UIDs, 1 to 4. The login fails before any of them is fetched.
    QList<TKLMailInfo> byUid = inbox;  // as the server lists them
    for (qsizetype i = 0; i < byUid.size(); ++i)
        byUid[i].id = QString::number(i + 1);
    TKLMailImportResult r = KLImportMails(refused, byUid, o);
    EXPECT_EQ(r.created + r.changed, 0);
    // Each mail is reported with the reason, although the log at the end must show just one
    // attempt to log in.
    ASSERT_EQ(r.problems.size(), inbox.size());
    EXPECT_TRUE(r.problems.first().contains(u"Anmeldung am IMAP-Server 127.0.0.1 als \"anna\" fehlgeschlagen"_s))
        << str(r.problems.first());
    EXPECT_FALSE(r.problems.join(u' ').contains(u"falsch"_s)) << "the password is never named";
    EXPECT_EQ(count(u"select count(*) from todo"_s), 0);
    EXPECT_EQ(count(u"select count(*) from mailimports"_s), 0);

    // Hides the fixture's Maildir source of the same name, so from here on the mails come from the
    // server.
    TKLImapSource source(account(u"Gehe1m"_s));
    QList<TKLMailInfo> served;
    QString error;
    ASSERT_TRUE(source.list(u"INBOX"_s, {}, served, error)) << str(error);
    r = KLImportMails(source, served, o);
    EXPECT_EQ(r.created, 4) << str(r.problems.join(u'\n'));
    EXPECT_EQ(count(u"select count(*) from mailimports where mailfolder = 'INBOX'"_s), 4);
    // Two of the mails are unseen. Fetching one in a way that marks it would add an "S" to its
    // file name, and a mail in "new" would move to "cur", so equal lists rule out both.
    EXPECT_EQ(MaildirState(maildir), before) << "no mail gained \\Seen";
    // Dovecot logs a refused login when its connection has closed.
    EXPECT_TRUE(KLTestWaitUntil([&] { return dovecot.log().contains(u"auth failed"_s); }, 30000)) << str(dovecot.log());
    // Counted only after the wait above, since the entry may arrive late and the count would then
    // be 0. A login tried again for each mail would give 4.
    EXPECT_EQ(dovecot.log().count(u"auth failed"_s), 1) << "one refused login, not one per mail:\n" << str(dovecot.log());
    KLSetTrustedCAFile(savedCa);
}

} // namespace
} // namespace kl::test
