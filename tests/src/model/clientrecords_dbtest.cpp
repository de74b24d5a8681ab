// Clients from vCard files, client categories, cancelling a client with its
// projects' rows, text phrases and document folders, on every test server.
#include "clientrecords.h"

#include "klentities_testkit.h"
#include "kl_testsupport.h"
#include "kluserparams.h"
#include "sysinfo.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace kl;
using namespace kl::test;

namespace {

// The keys differ by number, so a row of one kind cannot match a key of another by chance. Tests
// make further keys inline from 40, 50 and 51, and the cascade fixture counts from 101 upwards; a
// new constant has to stay clear of these.
const QString kClient = testKey(1), kOtherClient = testKey(2);
const QString kLiveProject = testKey(10), kCancelledProject = testKey(11), kOtherProject = testKey(12);
const QString kCategoryA = testKey(20), kCategoryB = testKey(21);
const QString kFolder = testKey(30);
// Stamp for rows that were cancelled before the tested call runs. It lies far from the time of the
// call, so a row still carrying it was not stamped again.
const QDateTime kEarlier(QDate(2024, 1, 2), QTime(8, 0));

class ClientRecordsDbTest : public EntityDbTest {
protected:
    ClientRecordsDbTest()
    {
        // The constructor runs before SetUp, so the list is complete when EntityDbTest::SetUp
        // starts. A test that reads, fills or drops a further table has to name it here.
        needLevelTables({QStringLiteral("clients"), QStringLiteral("contacts"), QStringLiteral("clientcategory"),
                         QStringLiteral("clientclientcategory"), QStringLiteral("textphrases"),
                         QStringLiteral("documentfolders"), QStringLiteral("documents"),
                         QStringLiteral("projects"), QStringLiteral("userprojects"), QStringLiteral("times"),
                         QStringLiteral("projectitems"), QStringLiteral("invoices"), QStringLiteral("quotes"),
                         QStringLiteral("todo"), QStringLiteral("ctilog"), QStringLiteral("history")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends just that function, not this one.
        // Without the check the set-up would run on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // QTemporaryDir reports a failed creation through isValid alone. A fatal failure at this
        // point keeps GoogleTest from running the test body, which would write its cards to a bad
        // path.
        ASSERT_TRUE(dir.isValid());
    }
    QString writeCard(const QString &name, const QByteArray &data)
    {
        // The name may contain a subfolder, but QFile does not create it; it has to exist before
        // the call. The file is closed and flushed when the local QFile is destroyed on return, so
        // an import called with the returned path reads the full content. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }
    // Counts cancelled rows too unless the condition excludes them. Table and condition become
    // part of the SQL text, while values are passed separately under their placeholder names.
    int rows(const QString &table, const QString &condition = QStringLiteral("1 = 1"), const TKLBoundValues &v = {})
    {
        return count(QStringLiteral("select count(*) from %1 where %2").arg(table, condition), v);
    }
    // Fits conditions with the single placeholder :v. A condition with two placeholders builds its
    // own list.
    static TKLBoundValues bound(const QString &value) { return {{QStringLiteral("v"), value}}; }

    // GoogleTest makes a new fixture object for each test, so each starts with an empty folder and
    // file names may repeat between tests. The folder is deleted with the object.
    QTemporaryDir dir;
};

// ---- client import

TEST_F(ClientRecordsDbTest, AnOrganisationOnlyCardMakesAClientWithoutContactAndAReImportUpdatesIt)
{
    // The UID connects the two imports. It is stored in clientreference, and the second card with
    // acme-1 changes the existing row although its ORG is different. The card has no name,
    // address, phone or mail, so there is nothing to make a contact from.
    const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:ACME\r\nUID:acme-1\r\nEND:VCARD\r\n";
    ASSERT_TRUE(KLImportClientFromVCard(writeCard(QStringLiteral("acme.vcf"), card)));
    EXPECT_EQ(rows(QStringLiteral("clients")), 1);
    // One count covers the columns together: a single wrong value turns the 1 into 0. The clientid
    // is 1 because the table was empty; Beta below gets 2.
    EXPECT_EQ(rows(QStringLiteral("clients"),
                   QStringLiteral("clientname = 'ACME' and clientreference = 'acme-1' and clientid = 1 and active = 1 "
                                  "and relationstate = 1 and creator_nr = :v and date_created is not null and "
                                  "lastchange is not null and storniert is null"),
                   bound(kUserS)),
              1);
    EXPECT_EQ(rows(QStringLiteral("contacts")), 0);

    ASSERT_TRUE(KLImportClientFromVCard(writeCard(
        QStringLiteral("acme2.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:ACME GmbH\r\nUID:acme-1\r\nEND:VCARD\r\n")));
    EXPECT_EQ(rows(QStringLiteral("clients")), 1);
    // The new name arrives in the row that is already there, as the count of 1 above shows.
    EXPECT_EQ(text(QStringLiteral("select clientname from clients")), QStringLiteral("ACME GmbH"));
    // A card with another id is another client with the next number.
    ASSERT_TRUE(KLImportClientFromVCard(writeCard(QStringLiteral("b.vcf"), "BEGIN:VCARD\r\nVERSION:2.1\r\nORG:Beta\r\nEND:VCARD\r\n")));
    EXPECT_EQ(text(QStringLiteral("select clientid from clients where clientname = 'Beta'")), QStringLiteral("2"));
    // A card without UID leaves the reference NULL. The helper reports NULL as a text of its own,
    // so it cannot be taken for an empty reference.
    EXPECT_EQ(text(QStringLiteral("select clientreference from clients where clientname = 'Beta'")),
              QStringLiteral("<null>"));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ClientRecordsDbTest, WithoutOrganisationTheClientIsNamedBySurnameAndFirstName)
{
    const struct {
        const char *name;
        // The whole property line rather than just the value of N, so that a case can put another
        // property in its place. The last case does this with FN, which does not serve as a client
        // name.
        QByteArray n;
        QString client;   // empty: nothing imported
    } cases[] = {
        {"surname and first name", "N:Muster;Max;;;", QStringLiteral("Muster, Max")},
        {"surname only", "N:Muster;;;;", QStringLiteral("Muster")},
        {"no name at all", "FN:Niemand", QString()},
    };
    int n = 0;
    for (const auto &c : cases) {
        // Removes the row of the previous case, so that the count below belongs to this case
        // alone.
        exec(QStringLiteral("delete from clients"));
        const QString path = writeCard(QStringLiteral("c%1.vcf").arg(++n),
                                       "BEGIN:VCARD\r\nVERSION:3.0\r\n" + c.n + "\r\nEND:VCARD\r\n");
        // The result is true for the card without a name as well. It was read without error and
        // merely held nothing to import, unlike a broken card, which gives false.
        EXPECT_TRUE(KLImportClientFromVCard(path)) << c.name;
        EXPECT_EQ(rows(QStringLiteral("clients")), c.client.isEmpty() ? 0 : 1) << c.name;
        // With nothing imported there is no row to read a name from.
        if (!c.client.isEmpty()) {
            EXPECT_EQ(text(QStringLiteral("select clientname from clients")), c.client) << c.name;
        }
    }
}

TEST_F(ClientRecordsDbTest, AReImportCancelsTheImportedContactAddsTheNewOneAndKeepsHandMadeOnes)
{
    // ADR has seven parts separated by semicolons: post box and extension, both empty, then
    // street, city, an empty region, postal code and country. So "Hauptstr. 1" is expected in
    // address1, "Berlin" in city, "10115" in zip and "Deutschland" in country.
    const QByteArray first = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Max Muster\r\nN:Muster;Max;;;\r\nORG:ACME\r\n"
                             "ADR:;;Hauptstr. 1;Berlin;;10115;Deutschland\r\nEMAIL:max@acme.de\r\n"
                             "TEL:030 1234\r\nBDAY:1980-05-17\r\nUID:acme-1\r\nEND:VCARD\r\n";
    ASSERT_TRUE(KLImportClientFromVCard(writeCard(QStringLiteral("1.vcf"), first)));
    // The import makes up the client's key itself, so the test has to read it back before it can
    // look for the client's contacts.
    const QString clientNr = text(QStringLiteral("select client_nr from clients"));
    EXPECT_EQ(rows(QStringLiteral("contacts"),
                   QStringLiteral("client_nr = :v and imported = 1 and name = 'Max Muster' and description = "
                                  "'Anschrift' and contacttype = 0 and phone1 = '030 1234' and email1 = "
                                  "'max@acme.de' and address1 = 'Hauptstr. 1' and city = 'Berlin' and country = "
                                  "'Deutschland' and zip = '10115' and active = 1 and salutation = 0"),
                   bound(clientNr)),
              1);
    // Compares the date alone; the time of day in the column is left open.
    EXPECT_EQ(dateTime(QStringLiteral("select birthday from contacts")).date(), QDate(1980, 5, 17));

    // The 0 in imported marks this contact as made by hand. That flag decides which contacts a
    // later import of the same client cancels.
    exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, imported, active) values (?, ?, 'Hand', 0, 1)"),
         {testKey(40), clientNr});
    // QByteArray copies on write, so the replacement leaves first unchanged. The two cards differ
    // in the mail address alone, which then tells the old imported contact from the new one.
    QByteArray second = first;
    second.replace("max@acme.de", "neu@acme.de");
    ASSERT_TRUE(KLImportClientFromVCard(writeCard(QStringLiteral("2.vcf"), second)));
    EXPECT_EQ(rows(QStringLiteral("clients")), 1);
    // The first imported contact stays as a cancelled row (an invoice may name it).
    EXPECT_EQ(rows(QStringLiteral("contacts")), 3);
    // The count of 3 is made up of the old imported contact, the new one and "Hand". Exactly the
    // new one must be both imported and live.
    EXPECT_EQ(text(QStringLiteral("select email1 from contacts where imported = 1 and storniert is null")),
              QStringLiteral("neu@acme.de"));
    EXPECT_EQ(text(QStringLiteral("select email1 from contacts where imported = 1 and storniert is not null")),
              QStringLiteral("max@acme.de"));
    // Looks the hand-made contact up by its key, since its name or flags alone would not prove
    // that it is the same row.
    EXPECT_EQ(rows(QStringLiteral("contacts"), QStringLiteral("contact_nr = :v and storniert is null"),
                   bound(testKey(40))),
              1);
}

TEST_F(ClientRecordsDbTest, AnUnreadableCardShowsTheImportErrorAndWritesNothing)
{
    // END:VCARD is missing, but ORG is complete. The empty client table below therefore shows that
    // a card is not stored piecemeal up to the point where it breaks off.
    const QString broken = writeCard(QStringLiteral("kaputt.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:ACME\r\n");
    EXPECT_FALSE(KLImportClientFromVCard(broken));
    // ASSERT rather than EXPECT, because the lines below index the first message and would read
    // past the end of an empty list.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("vCard-Import"));
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    // The text is put together from a fixed start, the path exactly as it was passed, a blank line
    // and the reason given by the card reader.
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Fehler beim Einlesen der Datei: ") + broken
                                              + QStringLiteral("\r\n\r\nDie vCard ist unvollständig (END:VCARD fehlt)."));
    EXPECT_EQ(rows(QStringLiteral("clients")), 0);
    EXPECT_EQ(rows(QStringLiteral("contacts")), 0);

    // A missing file: false without a message.
    EXPECT_FALSE(KLImportClientFromVCard(dir.filePath(QStringLiteral("fehlt.vcf"))));
    // Still the one message from the broken card.
    EXPECT_EQ(notifier->messages.size(), 1);

    // The list import counts only the imported files.
    const QString good = writeCard(QStringLiteral("gut.vcf"), "BEGIN:VCARD\r\nVERSION:4.0\r\nORG:Gut\r\nEND:VCARD\r\n");
    // The broken file stands first, so a result of 1 shows that the run goes on to the next file
    // after a failure instead of ending there.
    EXPECT_EQ(KLImportVCardFileList({broken, good}), 1);
    EXPECT_EQ(rows(QStringLiteral("clients")), 1);
}

TEST_F(ClientRecordsDbTest, AFailedContactWriteLeavesTheClientAsItWas)
{
    // The mail address gives the import a contact to write. With ORG and UID alone it would need
    // no row in contacts, and the dropped table would not make it fail.
    const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:ACME\r\nEMAIL:a@acme.de\r\nUID:acme-1\r\nEND:VCARD\r\n";
    ASSERT_TRUE(KLImportClientFromVCard(writeCard(QStringLiteral("1.vcf"), card)));
    // Dropped after the first import has succeeded, so that the second one finds the client but
    // cannot write its contact.
    exec(QStringLiteral("drop table contacts"));
    QByteArray renamed = card;
    // The UID stays the same, so the second import is aimed at the existing client. Reading "ACME"
    // afterwards proves that the new name did not remain without its contact.
    renamed.replace("ORG:ACME", "ORG:Neu");
    EXPECT_FALSE(KLImportClientFromVCard(writeCard(QStringLiteral("2.vcf"), renamed)));
    EXPECT_EQ(text(QStringLiteral("select clientname from clients")), QStringLiteral("ACME"));
    // One failed import gives one message, with the caption of a database error rather than that
    // of the vCard import.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(ClientRecordsDbTest, TheListImportShowsEachFileRemembersItsFolderAndStopsAfterCancel)
{
    // Declared before params, which receives its address. Locals are destroyed in reverse order,
    // so the store outlives the object that points to it.
    TqvMemIniFile store;
    ScopedKLUserParams params(&store);
    const QString a = writeCard(QStringLiteral("a.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:A\r\nEND:VCARD\r\n");
    // The second card lies in a subfolder so that its folder differs from that of the first. Only
    // then can the start folder show which file was remembered. QFile would not create the
    // subfolder, so this comes before writeCard.
    QDir(dir.path()).mkdir(QStringLiteral("b"));
    const QString b = writeCard(QStringLiteral("b/b.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:B\r\nEND:VCARD\r\n");
    const QString c = writeCard(QStringLiteral("c.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:C\r\nEND:VCARD\r\n");
    // With nothing remembered in the fresh store, the start folder is the desktop.
    EXPECT_EQ(KLVCardStartFolder(), GetDesktopDir());

    QStringList shown;
    int checks = 0;
    // The first callback is told the zero-based index and the path of a file, the second is asked
    // whether to stop. After a.vcf checks becomes 1, the answer is false and the folder is
    // remembered. After b/b.vcf it becomes 2, the answer is true and the run ends, so c.vcf is not
    // even shown.
    const TKLImportProgress progress{[&](int index, const QString &file) { shown << QString::number(index) + u' ' + file; },
                                     [&] { return ++checks == 2; }};
    // Cancelled after the second file: it is imported, its folder not remembered, the third not read.
    EXPECT_EQ(KLImportVCardFileList({a, b, c}, progress), 2);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0 ") + a, QStringLiteral("1 ") + b}));
    EXPECT_EQ(rows(QStringLiteral("clients")), 2);
    // This is the folder of a.vcf. Had the second file been remembered too, the path would end in
    // the subfolder b.
    EXPECT_EQ(KLVCardStartFolder(), dir.path());
}

// ---- client categories

TEST_F(ClientRecordsDbTest, UncheckingThenCheckingACategoryReusesTheLinkRow)
{
    // Inserted ahead of "A-Kunde" although it sorts behind it, so the order checked below is that
    // of the names and not that of the inserts.
    exec(QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname) values (?, 'Zulieferer')"),
         {kCategoryA});
    exec(QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname) values (?, 'A-Kunde')"),
         {kCategoryB});
    // With false the list holds the categories with their check marks; with true it holds just
    // those assigned to the client. Both forms are needed to tell "not assigned" from "not there".
    QList<TKLClientCategoryItem> items = KLClientCategoryItems(kClient, false);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].name, QStringLiteral("A-Kunde"));
    // Keys in the list are in upper case, so a comparison with a key from elsewhere has to bring
    // both to the same case.
    EXPECT_EQ(items[0].key, kCategoryB.toUpper());
    EXPECT_FALSE(items[0].checked);
    EXPECT_TRUE(KLClientCategoryItems(kClient, true).isEmpty());

    // Index 1 is "Zulieferer", since the list is sorted by name.
    items[1].checked = true;
    ASSERT_TRUE(KLSaveClientCategories(items, kClient));
    // Kept to prove further down that the same row comes back to life, not a new one with the same
    // content.
    const QString link = text(QStringLiteral("select clientclientcategory_nr from clientclientcategory"));
    EXPECT_EQ(KLClientCategoryItems(kClient, true).size(), 1);

    items[1].checked = false;
    ASSERT_TRUE(KLSaveClientCategories(items, kClient));
    // Unchecking stamps the link as cancelled and leaves the row in the table.
    EXPECT_EQ(rows(QStringLiteral("clientclientcategory"), QStringLiteral("storniert is not null")), 1);
    EXPECT_TRUE(KLClientCategoryItems(kClient, true).isEmpty());

    items[1].checked = true;
    ASSERT_TRUE(KLSaveClientCategories(items, kClient));
    // Counts without a condition on storniert, so a second link row beside a cancelled one would
    // show up as 2.
    EXPECT_EQ(rows(QStringLiteral("clientclientcategory")), 1);
    EXPECT_EQ(rows(QStringLiteral("clientclientcategory"),
                   QStringLiteral("clientclientcategory_nr = :v and storniert is null and client_nr = :c"),
                   {{QStringLiteral("v"), link}, {QStringLiteral("c"), kClient}}),
              1);
    // Another client's marks are its own.
    EXPECT_TRUE(KLClientCategoryItems(kOtherClient, true).isEmpty());
}

TEST_F(ClientRecordsDbTest, AnEmptyOrInvalidClientKeyStoresNoCategory)
{
    // The item is checked, so a valid client key would lead to a link row. With an unchecked item
    // the count of 0 below would prove nothing.
    const QList<TKLClientCategoryItem> items{{kCategoryA.toUpper(), QStringLiteral("A"), true}};
    // Three texts that name no client: an empty one, kNoneKey and one that is not in the form of a
    // key at all. Each must give false.
    for (const QString &key : {QString(), kNoneKey, QStringLiteral("x' or '1'='1")})
        EXPECT_FALSE(KLSaveClientCategories(items, key)) << key.toStdString();
    EXPECT_EQ(rows(QStringLiteral("clientclientcategory")), 0);
}

TEST_F(ClientRecordsDbTest, DeletingACategoryAsksFirstAndCancelsItWithItsLinks)
{
    exec(QStringLiteral("insert into clientcategory (clientcategory_nr, categoryname) values (?, 'Zulieferer')"),
         {kCategoryA});
    // The item carries an empty name, because saving goes by the key. The name in the question
    // below must therefore come from the clientcategory table.
    ASSERT_TRUE(KLSaveClientCategories({{kCategoryA.toUpper(), QString(), true}}, kClient));
    ASSERT_TRUE(KLSaveClientCategories({{kCategoryA.toUpper(), QString(), true}}, kOtherClient));

    // The notifier takes its replies from this list, one for each question. The true passed in the
    // next line asks for the question; with mrNo the call gives false and the category stays live.
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLDeleteClientCategory(kCategoryA, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Kundenkategorie löschen"));
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die Kundenkategorie \"Zulieferer\" wirklich löschen?"));
    EXPECT_EQ(rows(QStringLiteral("clientcategory"), QStringLiteral("storniert is null")), 1);

    // With false there is no question, so the message count stays at 1 and no reply has to be
    // prepared.
    EXPECT_TRUE(KLDeleteClientCategory(kCategoryA, false));
    EXPECT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(rows(QStringLiteral("clientcategory"), QStringLiteral("storniert is not null")), 1);
    // The two links belong to different clients: cancelling a category reaches beyond a single
    // client.
    EXPECT_EQ(rows(QStringLiteral("clientclientcategory"), QStringLiteral("storniert is not null")), 2);
}

// ---- cancelling a client

class CancelClientCascadeDbTest : public ClientRecordsDbTest {
protected:
    void SetUp() override
    {
        ClientRecordsDbTest::SetUp();
        // The return inside the parent's SetUp does not end this one, so each level has to repeat
        // the check before it writes rows.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const QString &client : {kClient, kOtherClient})
            exec(QStringLiteral("insert into clients (client_nr, clientname) values (?, 'Kunde')"), {client});
        exec(QStringLiteral("insert into projects (project_nr, client_nr) values (?, ?)"), {kLiveProject, kClient});
        exec(QStringLiteral("insert into projects (project_nr, client_nr) values (?, ?)"), {kOtherProject, kOtherClient});
        // This project belongs to the client to be cancelled but already has a stamp. It shows how
        // the cascade treats rows that were cancelled before.
        exec(QStringLiteral("insert into projects (project_nr, client_nr, storniert) values (?, ?, ?)"),
             {kCancelledProject, kClient, kEarlier});
        // Raised before each use. Each project takes four keys, one for its assignment and three
        // in the inner loop, so the three projects use 101 to 112.
        int n = 100;
        for (const QString &project : {kLiveProject, kCancelledProject, kOtherProject}) {
            exec(QStringLiteral("insert into userprojects (userproject_nr, project_nr) values (?, ?)"),
                 {testKey(++n), project});
            // The table name also forms the key column, as in times and times_nr. In userprojects
            // the key column is userproject_nr, which does not fit this pattern, so that insert
            // stands apart.
            for (const char *table : {"times", "history", "todo"})
                exec(QStringLiteral("insert into %1 (%1_nr, project_nr) values (?, ?)").arg(QLatin1String(table)),
                     {testKey(++n), project});
        }
    }
    // Counts across both clients. After SetUp it gives 2 for clients, 2 for projects and 3 for
    // each of the tables filled in the loop.
    int live(const QString &table) { return rows(table, QStringLiteral("storniert is null")); }
};

TEST_F(CancelClientCascadeDbTest, CancelsTheClientAndWhatHangsOnItsProjects)
{
    ASSERT_TRUE(CancelClientCascade(kClient));
    // The client row must carry both the stamp and the key of the user who cancelled it.
    EXPECT_EQ(rows(QStringLiteral("clients"), QStringLiteral("client_nr = :v and storniert is not null and "
                                                             "storniertvon_nr = :u"),
                   {{QStringLiteral("v"), kClient}, {QStringLiteral("u"), kUserS}}),
              1);
    EXPECT_EQ(live(QStringLiteral("clients")), 1);
    // Two projects were live. The one of kClient is gone, and kOtherProject is left.
    EXPECT_EQ(live(QStringLiteral("projects")), 1);
    // The earlier cancellation keeps its stamp; its assignments are stamped again.
    EXPECT_EQ(dateTime(QStringLiteral("select storniert from projects where project_nr = :v"), bound(kCancelledProject)),
              kEarlier);
    // Falls from 3 to 1, so the assignment of the project cancelled earlier is included. The
    // cascade skips that project itself but not the rows that hang on it.
    EXPECT_EQ(live(QStringLiteral("userprojects")), 1);
    for (const char *table : {"times", "history", "todo"}) {
        EXPECT_EQ(live(QLatin1String(table)), 1) << table;
        // The count of 1 alone does not say which row survived; this ties it to the other client's
        // project.
        EXPECT_EQ(rows(QLatin1String(table), QStringLiteral("project_nr = :v and storniert is null"), bound(kOtherProject)),
                  1)
            << table;
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(CancelClientCascadeDbTest, AFailedHistoryUpdateChangesNothingAndGivesFalse)
{
    // Makes one step of the cascade fail while the tables for its other steps are still there.
    exec(QStringLiteral("drop table history"));
    EXPECT_FALSE(CancelClientCascade(kClient));
    // These are the figures from SetUp: 2 clients, 2 live projects and 3 rows in each remaining
    // table. A lower number would mean that part of the cascade had stayed.
    EXPECT_EQ(live(QStringLiteral("clients")), 2);
    EXPECT_EQ(live(QStringLiteral("projects")), 2);
    EXPECT_EQ(live(QStringLiteral("userprojects")), 3);
    EXPECT_EQ(live(QStringLiteral("times")), 3);
    EXPECT_EQ(live(QStringLiteral("todo")), 3);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(CancelClientCascadeDbTest, AnEmptyOrInvalidKeyChangesNothing)
{
    // The last text contains a quote and a condition that is true for each row. The unchanged
    // counts show that it does not end up as part of a statement's condition.
    for (const QString &key : {QString(), kNoneKey, QStringLiteral("' or 1=1 --")})
        EXPECT_FALSE(CancelClientCascade(key)) << key.toStdString();
    EXPECT_EQ(live(QStringLiteral("clients")), 2);
    EXPECT_EQ(live(QStringLiteral("projects")), 2);
}

// ---- text phrases

TEST_F(ClientRecordsDbTest, APhraseIsStoredTrimmedOncePerGroup)
{
    // The arguments are text, group and the mark for a global phrase. The result is the key of the
    // new row; an empty result means that nothing was stored.
    const QString key = KLAddTextphrase(QStringLiteral("  Gruß \r\n"), 2, true);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("textphrases"),
                   QStringLiteral("textphrase_nr = :v and groupid = 2 and isglobal = 1 and active = 1 and creator_nr = "
                                  ":u and date_created is not null"),
                   {{QStringLiteral("v"), key}, {QStringLiteral("u"), kUserS}}),
              1);
    EXPECT_EQ(text(QStringLiteral("select textphrase from textphrases")), QStringLiteral("Gruß"));

    // The trailing line break is cut off before the comparison, so this counts as the phrase
    // already in group 2.
    EXPECT_EQ(KLAddTextphrase(QStringLiteral("Gruß\r\n"), 2, true), QString());
    // The same text is accepted in group 3, because duplicates are looked for within a group.
    EXPECT_FALSE(KLAddTextphrase(QStringLiteral("Gruß"), 3, false).isEmpty());
    // Exactly this text: another case is another phrase on every server.
    EXPECT_FALSE(KLAddTextphrase(QStringLiteral("gruß"), 2, true).isEmpty());
    // Nothing is left after trimming, and an empty phrase is not stored.
    EXPECT_EQ(KLAddTextphrase(QStringLiteral(" \r\n\r\n "), 3, false), QString());
    // Quotes are stored as typed.
    EXPECT_FALSE(KLAddTextphrase(QStringLiteral("O'Neil sagt \"Hallo\""), 3, false).isEmpty());
    // The search for duplicates has to cope with the quotes as well, or this would add a second
    // row.
    EXPECT_EQ(KLAddTextphrase(QStringLiteral("O'Neil sagt \"Hallo\""), 3, false), QString());
    // "Gruß" in groups 2 and 3, "gruß" in group 2 and the line with quotes in group 3.
    EXPECT_EQ(rows(QStringLiteral("textphrases")), 4);
}

// ---- document folders

TEST_F(ClientRecordsDbTest, AFolderIsAddedAndRenamedByTheNameTyped)
{
    // A preset text instead of an empty one, so that a cancelled dialog that changed the key would
    // be noticed.
    QString key = QStringLiteral("unverändert");
    EXPECT_FALSE(KLAddDocumentFolder(nullptr, key));   // cancelled
    EXPECT_EQ(key, QStringLiteral("unverändert"));
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries[0].caption, QStringLiteral("Neues Verzeichnis anlegen"));
    // The name offered in the input field before anything is typed.
    EXPECT_EQ(notifier->startTexts[0], QStringLiteral("Neue Ablagekategorie"));
    EXPECT_EQ(rows(QStringLiteral("documentfolders")), 0);

    // Used up in order, one entry for each dialog: the first names the new folder, the second
    // renames it.
    notifier->textEntries = {QStringLiteral("Verträge"), QStringLiteral("Alte Verträge")};
    // On success key is overwritten with the key of the new folder, which the following steps use.
    ASSERT_TRUE(KLAddDocumentFolder(nullptr, key));
    EXPECT_EQ(text(QStringLiteral("select foldername from documentfolders where documentfolder_nr = :v"), bound(key)),
              QStringLiteral("Verträge"));
    // Goes in as the current name and comes back as the name typed, so a caller can show it
    // without reading the table again.
    QString name = QStringLiteral("Verträge");
    ASSERT_TRUE(KLRenameDocumentFolder(nullptr, key, name));
    EXPECT_EQ(name, QStringLiteral("Alte Verträge"));
    // The notifier keeps the earlier queries: index 0 is the cancelled dialog, 1 the new folder
    // and 2 the renaming.
    EXPECT_EQ(notifier->textQueries[2].caption, QStringLiteral("Verzeichnis umbenennen"));
    EXPECT_EQ(text(QStringLiteral("select foldername from documentfolders")), QStringLiteral("Alte Verträge"));
}

TEST_F(ClientRecordsDbTest, DeletingAFolderAsksAndMovesItsDocumentsToTheGeneralFolder)
{
    const struct {
        const char *name;
        bool liveDocument;
        // One reply for each question expected, so the length of the list matches questions.
        QList<int> answers;
        int questions;
        bool result;
    } cases[] = {
        {"only cancelled documents: one question", false, {mrYes}, 1, true},
        {"a live document: a second question", true, {mrYes, mrYes}, 2, true},
        {"no to the second question", true, {mrYes, mrNo}, 2, false},
        {"no to the first question", true, {mrNo}, 1, false},
    };
    for (const auto &c : cases) {
        // Real deletes, because each case inserts the same folder and document keys again.
        exec(QStringLiteral("delete from documentfolders"));
        exec(QStringLiteral("delete from documents"));
        notifier->messages.clear();
        exec(QStringLiteral("insert into documentfolders (documentfolder_nr, foldername) values (?, 'Verträge')"),
             {kFolder});
        // Each case has this cancelled document. It causes no second question but moves along with
        // the folder's other documents.
        exec(QStringLiteral("insert into documents (document_nr, documentfolder_nr, storniert) values (?, ?, ?)"),
             {testKey(50), kFolder, kEarlier});
        if (c.liveDocument)
            exec(QStringLiteral("insert into documents (document_nr, documentfolder_nr) values (?, ?)"),
                 {testKey(51), kFolder});
        notifier->answers = c.answers;
        EXPECT_EQ(KLDeleteDocumentFolder(nullptr, kFolder), c.result) << c.name;
        // Has to stop the test on a mismatch, since messages[1] is read when two questions are
        // expected.
        ASSERT_EQ(notifier->messages.size(), c.questions) << c.name;
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Ablagekategorie löschen")) << c.name;
        EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoDelete")) << c.name;
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Wollen Sie die Ablagekategorie\r\n\r\n\"Verträge\"\r\n\r\nwirklich löschen?"))
            << c.name;
        if (c.questions == 2) {
            EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Dokumente verschieben")) << c.name;
            // The folder holds two documents in this case, yet the text says 1: the cancelled one
            // is not counted.
            EXPECT_EQ(notifier->messages[1].text,
                      QStringLiteral("Die Ablagekategorie \"Verträge\" enthält 1 Dokumente. Diese werden in die "
                                     "Kategorie \"Allgemein\" verschoben.\r\n\r\nWollen Sie trotzdem fortfahren?"))
                << c.name;
        }
        // Moved documents carry kNoneKey as their folder. That makes 2 with the live document, 1
        // with the cancelled one alone and 0 after a refusal, where they stay in the folder.
        EXPECT_EQ(rows(QStringLiteral("documents"), QStringLiteral("documentfolder_nr = :v"), bound(kNoneKey)),
                  c.result ? (c.liveDocument ? 2 : 1) : 0)
            << c.name;
        // The folder row is stamped, not removed, and after either refusal it stays live.
        EXPECT_EQ(rows(QStringLiteral("documentfolders"), QStringLiteral("storniert is not null")), c.result ? 1 : 0)
            << c.name;
    }
}

} // namespace
