// The time-tracking entities on every test server, on tables as a new
// database of the newest level has them: columns of other names, the write
// rules of the entities, new rows added directly, the cancel chains and the
// e-invoice data of an invoice.
#include "klentities.h"

#include "guidkeys.h"
#include "klentities_testkit.h"
#include "klnotes.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::testKey;

namespace {

// testKey(n) carries n in the first group of the key: testKey(2) is
// {00000002-0000-4000-8000-000000000000}. The note case below spells out these forms as expected
// text for project and client, so a changed number here must be changed there too.
const QString kClientC = testKey(1);
const QString kProjectP = testKey(2);
const QString kTaskT = testKey(3);

// Fixture for the tests below. Its helpers insert rows by plain SQL, past the write rules of the
// entities, so a test can set up states on its own terms: cancelled rows, free numbers, a reminder
// of a cancelled object.
class KLEntitiesDbTest : public test::EntityDbTest {
protected:
    KLEntitiesDbTest()
    {
        // GoogleTest constructs the fixture before it calls SetUp, so the tables are named before
        // the base class gets to work. The history table is not among them; the one test that
        // needs it creates it itself.
        needLevelTables({QStringLiteral("clients"), QStringLiteral("contacts"), QStringLiteral("users"),
                         QStringLiteral("projects"), QStringLiteral("todo"), QStringLiteral("notes"),
                         QStringLiteral("reminders"), QStringLiteral("invoices"), QStringLiteral("invoiceitems"),
                         QStringLiteral("documents"), QStringLiteral("workgroups"), QStringLiteral("catalogitems"),
                         QStringLiteral("projectitems"), QStringLiteral("userprojects")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves just that function and control comes
        // back here. Setup steps added to this fixture belong after this check, or they would run
        // without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
    }

    // A live or cancelled client with the number.
    void addClient(const QString &key, int clientid, bool cancelled = false)
    {
        // A row is live while storniert is null. The %1 takes SQL text, either :now or NULL, while
        // key, name and number travel as bound values; number 7 gives the name "Kunde 7".
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, storniert) values (?, ?, ?, %1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {key, QStringLiteral("Kunde %1").arg(clientid), clientid});
    }
    // Project P of client C with task T.
    void addProjectAndTask()
    {
        // The project is its own parent. No row for client C is inserted: the tests compare just
        // its key, and one more live client would change the counts and the next free client
        // number.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname) "
                            "values (?, ?, ?, 'P')"),
             {kProjectP, kProjectP, kClientC});
        // Braces with id mark a column name that is put into the server's own form before the
        // statement runs.
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, {id text}) values (?, ?, 'T')"),
             {kTaskT, kProjectP});
    }
    void addReminderOf(const QString &reminder, const QString &object)
    {
        // The table name stays "invoices" whatever object is passed. The client chain test hands
        // in a client key and still expects the reminder to be cancelled, so there the match rests
        // on object_nr.
        exec(QStringLiteral("insert into reminders (reminder_nr, tablename, object_nr, user_nr) values (?, ?, ?, ?)"),
             {reminder, QStringLiteral("invoices"), object, test::kUserS});
    }
    int liveRows(const QString &table)
    {
        // Counts over the whole table, so rows from the helpers and from earlier steps of the same
        // test are included in the expected numbers.
        return count(QStringLiteral("select count(*) from %1 where storniert is null").arg(table));
    }
};

// ---- columns of other names, and the reminder on every server

TEST_F(KLEntitiesDbTest, FieldsTravelInTheirColumnsAndAReminderComesBackWithItsAction)
{
    // The selects in this test have no where clause, so each relies on the row written here being
    // the one its table yields. The login name is stored in the column shortcut.
    TKLObjectUserDB user(main);
    user.fields.user_nr = testKey(10);
    user.fields.loginname = QStringLiteral("MMEIER");
    ASSERT_EQ(user.WriteToDB(), 0);
    EXPECT_EQ(text(QStringLiteral("select shortcut from users")), QStringLiteral("MMEIER"));

    TKLObjectDocumentDB document(main);
    document.fields.document_nr = testKey(11);
    document.fields.title = QStringLiteral("Vertrag");
    document.fields.documenttype = 3;
    ASSERT_EQ(document.WriteToDB(), 0);
    // Here count reads one whole number from the statement, not a number of rows: the 3 is the
    // stored document type.
    EXPECT_EQ(count(QStringLiteral("select {id type} from documents")), 3);

    TKLObjectProjectDB project(main);
    project.fields.project_nr = kProjectP;
    project.fields.hastimeaccount = false;
    ASSERT_EQ(project.WriteToDB(), 0);
    EXPECT_EQ(count(QStringLiteral("select timeaccount from projects")), 0);
    // The entity wrote 0; the row is set to 1 past it, so the true expected below differs from
    // what was written and shows the column being read.
    exec(QStringLiteral("update projects set timeaccount = 1"));

    // These three are built without a connection argument, yet must find the rows written through
    // main.
    TKLObjectUserDB userBack;
    TKLObjectDocumentDB documentBack;
    TKLObjectProjectDB projectBack;
    // ReadFromDB answers 0 when the row was read; a key without a row gives 1, as the e-invoice
    // test shows.
    ASSERT_EQ(userBack.ReadFromDB(testKey(10)), 0);
    ASSERT_EQ(documentBack.ReadFromDB(testKey(11)), 0);
    ASSERT_EQ(projectBack.ReadFromDB(kProjectP), 0);
    EXPECT_EQ(userBack.fields.loginname, QStringLiteral("MMEIER"));
    EXPECT_EQ(documentBack.fields.documenttype, 3);
    EXPECT_TRUE(projectBack.fields.hastimeaccount);

    // The reminder's column Action is named as each server needs it.
    TKLObjectReminderDB reminder(main);
    reminder.fields.reminder_nr = testKey(12);
    reminder.fields.tablename = QStringLiteral("todo");
    reminder.fields.object_nr = kTaskT;
    // The marked column name appears in the entity's SQL on PostgreSQL and on no other server
    // type, so this expectation changes sides with the server under test.
    EXPECT_EQ(reminder.GetObjectSQL().contains(QStringLiteral(",{id Action},")),
              serverType() == kldbtPostgreSQL);
    ASSERT_EQ(reminder.WriteToDB(), 0);
    // Action was never set above, so the 1 is what the entity supplies by itself; the same goes
    // for priority 3 below.
    EXPECT_EQ(count(QStringLiteral("select {id Action} from reminders")), 1);
    TKLObjectReminderDB back(main);
    ASSERT_EQ(back.ReadFromDB(testKey(12)), 0);
    EXPECT_EQ(back.fields.Action, 1);
    EXPECT_EQ(back.fields.priority, 3);
    TKLObjectList list;
    // GetList returns the number of entries and takes an extra condition as its second argument;
    // an empty string adds none.
    ASSERT_EQ(back.GetList(&list, QString()), 1);
    // The list hands out base pointers. The cast is valid because a reminder entity filled the
    // list.
    EXPECT_EQ(static_cast<TKLObjectReminder *>(list.At(0))->fields.Action, 1);
    EXPECT_EQ(static_cast<TKLObjectReminder *>(list.At(0))->fields.object_nr, kTaskT);
}

// ---- the write rules

struct StoredValue {
    const char *sql;     // one value; ":k" is the key of the case
    // Compared as text: a number as its digits, a switch as 0 or 1, an SQL null as "<null>".
    const char *expected;
};

// One row of the table test: write performs the action and returns its code, then each stored
// statement is checked against the database. A refused write is shown by code 4 plus a count of 0.
struct WriteCase {
    const char *name;
    QString key;
    std::function<int()> write;  // the result code (AddToDB: 0 when it gave the key)
    int expected;
    std::vector<StoredValue> stored;
};

// The cases run in order on one database and their rows stay. A case that adds a client before the
// first one, or counts a whole table, can therefore change another case's result.
TEST_F(KLEntitiesDbTest, WriteRulesFillRefuseAndEmptyWhatTheEntityAsks)
{
    addClient(testKey(101), 1);
    addClient(testKey(102), 2);
    addClient(testKey(107), 7);
    // The live numbers are 1, 2 and 7, so the next client gets 8. The cancelled 12 does not count,
    // and the gap from 3 to 6 is not filled.
    addClient(testKey(112), 12, true);
    addProjectAndTask();
    const std::vector<WriteCase> cases = {
        {"new client: next number of the live clients, switches on", testKey(20),
         [] {
             TKLObjectClientDB client;
             client.fields.client_nr = testKey(20);
             client.fields.clientname = QStringLiteral("Neu GmbH");
             // The three switches are set to false on purpose: AddToDB must store 1 for each,
             // whatever the caller left in the fields.
             client.fields.active = false;
             client.fields.cti_incoming_active = false;
             client.fields.cti_outgoing_active = false;
             // AddToDB returns the key of the new row, not a code, so the comparison turns it into
             // 0 or -1 to fit the table.
             return client.AddToDB() == testKey(20) ? 0 : -1;
         },
         0,
         {{"select clientid from clients where client_nr = :k", "8"},
          {"select active from clients where client_nr = :k", "1"},
          {"select cti_incoming_active from clients where client_nr = :k", "1"},
          {"select cti_outgoing_active from clients where client_nr = :k", "1"},
          {"select clientname from clients where client_nr = :k", "Neu GmbH"}}},
        {"note of a task only: the task's project and client", testKey(21),
         [this] {
             TKLObjectNoteDB note(main);
             note.fields.note_nr = testKey(21);
             // Just the task is given. Task T leads to project P, and P leads to client C, which
             // gives the two keys expected below.
             note.fields.todo_nr = kTaskT;
             return note.WriteToDB();
         },
         0,
         {{"select project_nr from notes where note_nr = :k", "{00000002-0000-4000-8000-000000000000}"},
          {"select client_nr from notes where note_nr = :k", "{00000001-0000-4000-8000-000000000000}"},
          {"select notecategory_nr from notes where note_nr = :k", "{11111111-1111-1111-1111-111111111111}"}}},
        {"user without login: no login name, price group none", testKey(22),
         [this] {
             TKLObjectUserDB user(main);
             user.fields.user_nr = testKey(22);
             user.fields.loginmode = 1;
             // A login name is given although loginmode 1 stands for a user without login; the
             // write must drop it and store null.
             user.fields.loginname = QStringLiteral("MMEIER");
             return user.WriteToDB();
         },
         0,
         {{"select shortcut from users where user_nr = :k", "<null>"},
          {"select pricegroup_nr from users where user_nr = :k", "{11111111-1111-1111-1111-111111111111}"}}},
        {"invoice template: no number, dates or payment; project none", testKey(23),
         [this] {
             TKLObjectInvoiceDB invoice(main);
             invoice.fields.invoice_nr = testKey(23);
             invoice.fields.client_nr = kClientC;
             invoice.fields.istemplate = true;
             // Number, dates and payment are filled so that the nulls and the 0 below prove the
             // write clears them. Amounts are held in ten-thousandths: 500000 is 50.
             invoice.fields.invoicenumber = QStringLiteral("RE-2025-0042");
             invoice.fields.invoicedate = EncodeDate(2025, 3, 3);
             invoice.fields.date_due = EncodeDate(2025, 3, 17);
             invoice.fields.payment_received.value = 500000;
             invoice.fields.project_nr = kKLZeroGuid.toString();
             invoice.objErechnung.fields.buyer_reference_BT10 = QStringLiteral("991-12345-67");
             return invoice.WriteToDB();
         },
         0,
         {{"select invoicenumber from invoices where invoice_nr = :k", "<null>"},
          {"select invoicedate from invoices where invoice_nr = :k", "<null>"},
          {"select date_due from invoices where invoice_nr = :k", "<null>"},
          {"select count(*) from invoices where payment_received = 0 and invoice_nr = :k", "1"},
          {"select project_nr from invoices where invoice_nr = :k", "{11111111-1111-1111-1111-111111111111}"}}},
        {"new user: inserted as no administrator and active, login name in shortcut", testKey(27),
         [] {
             TKLObjectUserDB user;
             user.fields.user_nr = testKey(27);
             user.fields.loginname = QStringLiteral("MM");
             // Both flags are set against the rule: AddToDB must store 0 for the administrator and
             // 1 for active, while shortcut and last name are kept as given.
             user.fields.isadmin = true;
             user.fields.active = false;
             user.fields.lastname = QStringLiteral("Meier");
             return user.AddToDB() == testKey(27) ? 0 : -1;
         },
         0,
         {{"select {id admin} from users where user_nr = :k", "0"},
          {"select active from users where user_nr = :k", "1"},
          {"select shortcut from users where user_nr = :k", "MM"},
          {"select lastname from users where user_nr = :k", "Meier"}}},
        {"new contact: stamped by the signed-in user, phone forms built", testKey(28),
         [this] {
             TKLObjectContactDB contact(main);
             contact.fields.contact_nr = testKey(28);
             contact.fields.client_nr = kClientC;
             // This is the sole phone number set, so the digits found in cti_phone must come from
             // it. The pattern leaves the form of the prefix open.
             contact.fields.phone1 = QStringLiteral("0711 123456");
             return contact.AddToDB() == testKey(28) ? 0 : -1;
         },
         0,
         {{"select lastchangeby_nr from contacts where contact_nr = :k", "{00000900-0000-4000-8000-000000000000}"},
          {"select count(*) from contacts where cti_phone like '%123456%' and contact_nr = :k", "1"}}},
        {"contact of a client key that is no key", testKey(24),
         [this] {
             TKLObjectContactDB contact(main);
             contact.fields.contact_nr = testKey(24);
             contact.fields.client_nr = QStringLiteral("abc");
             contact.fields.name = QStringLiteral("Meier");
             return contact.WriteToDB();
         },
         4,
         {{"select count(*) from contacts where contact_nr = :k", "0"}}},
        {"workgroup without a name", testKey(25),
         [this] {
             TKLObjectWorkgroupDB workgroup(main);
             workgroup.fields.workgroup_nr = testKey(25);
             // Blanks alone count as no name, so the write is refused with code 4 and the table
             // stays empty.
             workgroup.fields.groupname = QStringLiteral("  ");
             return workgroup.WriteToDB();
         },
         4,
         {{"select count(*) from workgroups", "0"}}},
        {"note without client, project and task", testKey(26),
         [this] {
             TKLObjectNoteDB note(main);
             note.fields.note_nr = testKey(26);
             note.fields.subject = QStringLiteral("Ohne Bezug");
             return note.WriteToDB();
         },
         4,
         {{"select count(*) from notes where note_nr = :k", "0"}}},
    };
    // The checks are EXPECT, not ASSERT, so a failing case does not keep the later ones from
    // running; the trace names the case in the message.
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.write(), c.expected);
        for (const StoredValue &v : c.stored)
            EXPECT_EQ(text(QString::fromUtf8(v.sql), {{QStringLiteral("k"), c.key}}), QString::fromUtf8(v.expected))
                << v.sql;
    }
    // Read back, the template's e-invoice data is there again.
    TKLObjectInvoiceDB invoice(main);
    // The template lost its number and dates on writing, but the buyer reference must survive the
    // round trip through the database.
    ASSERT_EQ(invoice.ReadFromDB(testKey(23)), 0);
    EXPECT_EQ(invoice.objErechnung.fields.buyer_reference_BT10, QStringLiteral("991-12345-67"));
    EXPECT_EQ(invoice.fields.payment_received.value, 0);
}

// New clients number on from the live clients; documents from all documents.
TEST_F(KLEntitiesDbTest, NewNumbersFollowTheHighestLiveClientAndTheHighestDocument)
{
    TKLObjectClientDB first(main);
    first.fields.clientname = QStringLiteral("Erster");
    ASSERT_EQ(first.WriteToDB(), 6);   // no key yet: WriteToDB does not invent one
    // The same object is used again after the refused write. AddToDB makes the key itself, and
    // with no client in the table numbering starts at 1.
    const QString firstKey = first.AddToDB();
    ASSERT_TRUE(KLIsGuidKeyText(firstKey));
    EXPECT_EQ(count(QStringLiteral("select clientid from clients")), 1);

    for (int n = 2; n <= 5; ++n)
        addClient(testKey(200 + n), n);
    // Live numbers now run from 1 to 5, so the next is 6; if the cancelled 9 counted, it would be
    // 10.
    addClient(testKey(209), 9, true);
    TKLObjectClientDB written(main);
    written.fields.client_nr = testKey(30);
    written.fields.clientname = QStringLiteral("Sechster");
    // With a key set, WriteToDB inserts a missing row and numbers it as AddToDB does. The new
    // number also lands in the object's own field.
    ASSERT_EQ(written.WriteToDB(), 0);
    EXPECT_EQ(written.fields.clientid, 6);
    EXPECT_EQ(text(QStringLiteral("select maincontact_nr from clients where client_nr = :k"),
                   {{QStringLiteral("k"), testKey(30)}}),
              kNoneKey);

    // The cancelled document holds the highest number, 41, so the next is 42. Counting live
    // documents alone would give 18.
    exec(QStringLiteral("insert into documents (document_nr, title, documentnumber, storniert) values (?, 'Alt', 41, :now)"),
         {testKey(40)});
    exec(QStringLiteral("insert into documents (document_nr, title, documentnumber) values (?, 'Neu', 17)"),
         {testKey(41)});
    TKLObjectDocumentDB document(main);
    document.fields.title = QStringLiteral("Angebot");
    ASSERT_FALSE(document.AddToDB().isEmpty());
    EXPECT_EQ(document.fields.documentnumber, 42);
    EXPECT_EQ(document.fields.documentfolder_nr, kNoneKey);

    // The client's own cancel leaves everything else alone.
    TKLObjectClientDB direct(main);
    EXPECT_TRUE(direct.DeleteFromDBDirect(testKey(30)));
    EXPECT_FALSE(direct.DeleteFromDBDirect(testKey(30)));
    // Clients 1 to 5 remain live; 6 was just cancelled and 9 was cancelled from the start. The
    // second call above returned false because it found no live row.
    EXPECT_EQ(liveRows(QStringLiteral("clients")), 5);
}

// ---- reads and lists

TEST_F(KLEntitiesDbTest, ReadsAdjustTheRecordAndListsHoldTheLiveRowsInTheirOrder)
{
    createLevelTables({QStringLiteral("history")});
    addProjectAndTask();
    // A stored threshold of 0 is raised to 1 when read; the row itself is set by SQL so that no
    // write rule can interfere.
    exec(QStringLiteral("update projects set fulltimestampthreshold = 0"));
    TKLObjectProjectDB project(main);
    ASSERT_EQ(project.ReadFromDB(kProjectP), 0);
    EXPECT_EQ(project.fields.fulltimestampthreshold, 1);

    TKLObjectHistoryDB history(main);
    history.fields.history_nr = testKey(90);
    history.fields.project_nr = kProjectP;
    history.fields.user_nr = test::kUserS;
    // The seconds are cut, not rounded: 10:15:42 is stored as 10:15, where rounding would give
    // 10:16.
    history.fields.itemdate = EncodeDateTime(2025, 3, 10, 10, 15, 42);
    ASSERT_EQ(history.WriteToDB(), 0);
    EXPECT_EQ(dateTime(QStringLiteral("select itemdate from history")), QDateTime(QDate(2025, 3, 10), QTime(10, 15)));
    // Seconds put in past the entity are dropped on reading as well, so 11:05:30 comes back as
    // 11:05:00.
    exec(QStringLiteral("update history set itemdate = ?"), {QDateTime(QDate(2025, 3, 10), QTime(11, 5, 30))});
    ASSERT_EQ(history.ReadFromDB(testKey(90)), 0);
    EXPECT_EQ(history.fields.itemdate, EncodeDateTime(2025, 3, 10, 11, 5, 0));

    addClient(testKey(91), 3);
    addClient(testKey(92), 1);
    addClient(testKey(93), 2, true);
    exec(QStringLiteral("update clients set clientname = 'Zander' where client_nr = ?"), {testKey(91)});
    exec(QStringLiteral("update clients set clientname = 'Adler' where client_nr = ?"), {testKey(92)});
    TKLObjectClientDB clients;
    TKLObjectList list;
    ASSERT_EQ(clients.GetList(&list, QString()), 2);
    // Name and client number both put key 92 first, while key order and order of insertion would
    // put 91 first. The cancelled client 93 is absent.
    EXPECT_EQ(list.Keys(), (QStringList{testKey(92), testKey(91)}));
    EXPECT_EQ(static_cast<TKLObjectClient *>(list.At(1))->fields.clientid, 3);
    // Only the list fields are read.
    EXPECT_TRUE(static_cast<TKLObjectClient *>(list.At(1))->fields.iban.isEmpty());
    ASSERT_EQ(clients.GetList(&list, QStringLiteral("clientid > 2")), 1);
    // The list held 92 and 91 before. Key 91 at position 0 shows that GetList replaces the old
    // entries and does not append.
    EXPECT_EQ(list.KeyAt(0), testKey(91));
    // An entity without list order lists nothing.
    EXPECT_EQ(TKLObjectInvoiceitemDB().GetList(&list, QString()), 0);
}

// NewNote gets empty client and project keys and must find both through the task. On refusal it
// returns an empty key and leaves no row, so the count at the end stays 1.
TEST_F(KLEntitiesDbTest, ANewNoteOfATaskBelongsToItsProjectAndClient)
{
    addProjectAndTask();
    const QString note = NewNote(QString(), QString(), kTaskT, QStringLiteral("Rückruf"), QStringLiteral("Bitte melden"),
                                 false);
    ASSERT_TRUE(KLIsGuidKeyText(note));
    const TKLBoundValues k{{QStringLiteral("k"), note}};
    EXPECT_EQ(text(QStringLiteral("select client_nr from notes where note_nr = :k"), k), kClientC);
    EXPECT_EQ(text(QStringLiteral("select project_nr from notes where note_nr = :k"), k), kProjectP);
    EXPECT_EQ(text(QStringLiteral("select subject from notes where note_nr = :k"), k), QStringLiteral("Rückruf"));
    EXPECT_EQ(text(QStringLiteral("select {id Text} from notes where note_nr = :k"), k), QStringLiteral("Bitte melden"));
    EXPECT_EQ(text(QStringLiteral("select creator_nr from notes where note_nr = :k"), k), test::kUserS);
    // The task counts its notes.
    EXPECT_EQ(count(QStringLiteral("select notecount from todo where todo_nr = :k"), {{QStringLiteral("k"), kTaskT}}), 1);
    EXPECT_TRUE(NewNote(QString(), QString(), QString(), QStringLiteral("Ohne Bezug"), QString(), false).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from notes")), 1);
}

// ---- cancel chains

TEST_F(KLEntitiesDbTest, AnInvoiceIsCancelledWithItsItemsAndItsReminders)
{
    const QString withItems = testKey(50);
    const QString withoutItems = testKey(51);
    for (const QString &invoice : {withItems, withoutItems})
        exec(QStringLiteral("insert into invoices (invoice_nr, client_nr) values (?, ?)"), {invoice, kClientC});
    exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr) values (?, ?)"), {testKey(52), withItems});
    exec(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr) values (?, ?)"), {testKey(53), withItems});
    addReminderOf(testKey(54), withItems);
    addReminderOf(testKey(55), withoutItems);

    // True means that each step of the chain found rows: the invoice, its two items and its
    // reminder.
    EXPECT_TRUE(TKLObjectInvoiceDB::DeleteFromDB(withItems, main));
    EXPECT_EQ(liveRows(QStringLiteral("invoiceitems")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from reminders where storniert is null and object_nr = :k"),
                    {{QStringLiteral("k"), withItems}}),
              0);

    // Without items the chain still reaches the reminders; the answer says a step found nothing.
    EXPECT_FALSE(TKLObjectInvoiceDB::DeleteFromDB(withoutItems, main));
    EXPECT_EQ(liveRows(QStringLiteral("invoices")), 0);
    EXPECT_EQ(liveRows(QStringLiteral("reminders")), 0);

    const QString before = text(QStringLiteral("select lastchange from reminders where reminder_nr = :k"),
                                {{QStringLiteral("k"), testKey(55)}});
    // Moving the clock by a minute makes a second cancel visible: had the reminder been stamped
    // again, lastchange would differ from the value kept before.
    clock->advanceMSecs(60'000);
    EXPECT_FALSE(TKLObjectInvoiceDB::DeleteFromDB(withoutItems, main));
    EXPECT_EQ(text(QStringLiteral("select lastchange from reminders where reminder_nr = :k"),
                   {{QStringLiteral("k"), testKey(55)}}),
              before);
}

// Unlike the invoice chain, which goes on past missing items, this chain ends when its first step
// finds no live client, and the reminders are left untouched.
TEST_F(KLEntitiesDbTest, TwoStepChainsStopWhenTheRowIsNotLive)
{
    addClient(testKey(60), 1);
    addReminderOf(testKey(61), testKey(60));
    EXPECT_TRUE(TKLObjectClientDB::DeleteFromDB(testKey(60), main));
    EXPECT_EQ(liveRows(QStringLiteral("reminders")), 0);
    // A live reminder of a client that is already cancelled stays live.
    addReminderOf(testKey(62), testKey(60));
    EXPECT_FALSE(TKLObjectClientDB::DeleteFromDB(testKey(60), main));
    EXPECT_EQ(liveRows(QStringLiteral("reminders")), 1);
}

// ---- e-invoice data

TEST_F(KLEntitiesDbTest, AdditionalFieldsThatAreNoJsonReadAsEmptyEInvoiceDataAndAreStoredAsJson)
{
    exec(QStringLiteral("insert into invoices (invoice_nr, client_nr, additionalfields) values (?, ?, ?)"),
         {testKey(70), kClientC, QStringLiteral("Leitweg 991-12345-67 (alt)")});
    TKLObjectInvoiceDB invoice(main);
    // The preset value shows that a read whose column holds no JSON clears the old e-invoice data
    // and still answers 0.
    invoice.objErechnung.fields.buyer_reference_BT10 = QStringLiteral("vorher");
    ASSERT_EQ(invoice.ReadFromDB(testKey(70)), 0);
    EXPECT_TRUE(invoice.objErechnung.fields.buyer_reference_BT10.isEmpty());
    invoice.objErechnung.fields.seller_id_BT32 = QStringLiteral("S-1");
    ASSERT_EQ(invoice.WriteToDB(), 0);

    const QString stored = text(QStringLiteral("select additionalfields from invoices"));
    // The plain text is gone after the write: the column now holds a JSON object, which the next
    // read can take apart.
    EXPECT_TRUE(stored.startsWith(u'{')) << stored.toStdString();
    TKLObjectInvoiceDB back(main);
    ASSERT_EQ(back.ReadFromDB(testKey(70)), 0);
    EXPECT_EQ(back.objErechnung.fields.seller_id_BT32, QStringLiteral("S-1"));
    // Reading a key without row leaves empty e-invoice data too.
    EXPECT_EQ(back.ReadFromDB(testKey(71)), 1);
    // The object still held S-1 from the read before, so the empty field proves a reset and not
    // just a fresh object.
    EXPECT_TRUE(back.objErechnung.fields.seller_id_BT32.isEmpty());
}

// ---- a project item from the catalog

TEST_F(KLEntitiesDbTest, AProjectItemTakesTheCatalogItemAndTheFlatRateOfItsProject)
{
    addProjectAndTask();
    exec(QStringLiteral("update projects set flatrateprice = 1250.5"));
    // The catalog's accountable price of 99 differs from the project's flat rate of 1250.5, so the
    // check below can tell which of the two was taken.
    exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, {id comment}, quantity, price_payable, "
                        "price_accountable, accountable, itemunit_nr) values (?, 'Pauschale', 'lt. Vertrag', 2, 10, "
                        "99, 1, ?)"),
         {kKLFlatRateCatalogitemNr.toString(), testKey(80)});
    TKLObjectProjectItemDB item(main);
    EXPECT_EQ(item.GetFromCatalogItem(QString()), 0);
    // The project has to be set before the catalog item is taken, because the flat rate is looked
    // up through it. The call with an empty key above took nothing and returned 0.
    item.fields.project_nr = kProjectP;
    EXPECT_EQ(item.GetFromCatalogItem(kKLFlatRateCatalogitemNr.toString()), 1);
    EXPECT_EQ(item.fields.projectitemname, QStringLiteral("Pauschale"));
    EXPECT_EQ(item.fields.comment, QStringLiteral("lt. Vertrag"));
    EXPECT_DOUBLE_EQ(item.fields.quantity, 2.0);
    EXPECT_EQ(item.fields.price_payable.value, 100000);
    // In ten-thousandths, 1250.5 becomes 12505000: the flat rate replaces the catalog's 99. The
    // payable price keeps the catalog's 10, held as 100000.
    EXPECT_EQ(item.fields.price_accountable.value, 12505000);
    EXPECT_TRUE(item.fields.accountable);
    EXPECT_EQ(item.fields.itemunit_nr, testKey(80));
    EXPECT_EQ(item.fields.catalogitem_nr, kKLFlatRateCatalogitemNr.toString());
    ASSERT_FALSE(item.AddToDB().isEmpty());
    // No user was set on the item, so the stored row carries the none key and not a null.
    EXPECT_EQ(text(QStringLiteral("select user_nr from projectitems")), kNoneKey);
}

} // namespace
