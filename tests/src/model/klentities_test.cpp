// The time-tracking entities without a server: their SQL texts, the defaults
// of a new object, and the keys and required values that stop a write before
// any statement (a recording connection shows what would have run).
#include "klentities.h"

#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_recordingconnection.h"
#include "kl_recordingdriver.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"
#include "recordedadc_testkit.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>

using namespace kl;

namespace {

// The braces belong to the key text: it has 38 characters with them and 36 without. The tests
// below cut and lengthen this value to get texts that are almost keys, and also use it as a good
// key, so it has to stay well formed.
const QString kKey = QStringLiteral("{6F9619FF-8B86-D011-B42D-00CF4FC964FF}");
// The key of a reference to nothing. Some fields start with it, such as incharge_nr of a project,
// while others start as an empty string, such as project_nr of a time entry, so the two are
// checked apart.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kUserS = QStringLiteral("{00000900-0000-4000-8000-000000000000}");

TEST(KLEntitiesSql, ListTextsOfTasksAndTimeEntriesAreTheStoredOnes)
{
    // The whole text is compared, so a column that is added, moved or spelled with other capitals
    // fails here. The condition on storniert keeps cancelled rows out of the list.
    EXPECT_EQ(TKLObjectTaskDB().GetListSQL(),
              QStringLiteral("select todo_nr,project_nr,user_nr,priority,text,todonumber,progress,taskstate from todo "
                             "where storniert is null"));
    EXPECT_EQ(TKLObjectTimestampDB().GetListSQL(),
              QStringLiteral("select times_nr,itemdate,FromTime,TillTime,minutesneeded,minutespause,state,manualentry,"
                             "comment,project_nr,user_nr,todo_nr from times where storniert is null"));
}

TEST(KLEntitiesSql, ObjectTextsEndAsEachEntityHasThem)
{
    // The closing blank is part of the expected text. The text for projects further down ends
    // without one, so code that appends a condition cannot count on the entity to supply the
    // separator.
    EXPECT_TRUE(TKLObjectClientDB().GetObjectSQL().endsWith(QStringLiteral(" from clients ")));
    EXPECT_TRUE(TKLObjectInvoiceDB().GetObjectSQL().endsWith(QStringLiteral(" from invoices ")));
    EXPECT_TRUE(TKLObjectProjectItemDB().GetObjectSQL().endsWith(QStringLiteral(" from projectitems ")));
    EXPECT_EQ(TKLObjectContactDB().GetObjectSQL(), QStringLiteral("select * from contacts "));
    EXPECT_TRUE(TKLObjectProjectDB().GetObjectSQL().endsWith(QStringLiteral(" from projects")));
    // Without a connection the column name stands bare between its commas. The last test of the
    // file holds the other form, which the same method gives when the object has a connection.
    EXPECT_TRUE(TKLObjectReminderDB().GetObjectSQL().contains(QStringLiteral(",Action,")));
    EXPECT_TRUE(TKLObjectUserDB().GetObjectSQL().startsWith(QStringLiteral("select user_nr,shortcut,firstname,")));
}

class KLEntitiesDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings have to exist before the next lines write through the pointer
        // KLSysConfiguration() returns. The two values set there come back as defaults of new
        // objects: 19.0 as vatpercentage of a project item and 2 as invoiceoutputtype of an
        // invoice.
        KLConfigInitialize();
        KLSysConfiguration()->invoice_default_vat = 19.0;
        KLSysConfiguration()->invoice_outputtype = TKLInvoiceOutputType(2);
        // Only the user key is filled, since creator_nr of a new client is compared with it.
        KLSetCurrentUser({kUserS, QString(), QString(), QString(), false, 0, QString(), QString()});
    }
    void TearDown() override
    {
        KLClearCurrentUser();
        KLConfigFinalize();
    }
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 10), QTime(12, 30), QTimeZone::systemTimeZone()));
    // Has to stay declared after clock: members are initialised in the order of their declaration,
    // and this one takes the finished clock. Both exist before SetUp runs, so everything in a test
    // sees 12:30 on 10 March 2025.
    ScopedClock scopedClock{clock};
};

TEST_F(KLEntitiesDefaults, NewObjectsCarryTheirDefaults)
{
    // Read once before any object is made. The exact comparison with datecreated holds only
    // because the clock stands still; with a running clock the two readings could differ.
    const TDateTime now = Now();
    const TDateTime today = Today();
    TKLObjectClient client;
    EXPECT_TRUE(client.fields.active && client.fields.hasvat && client.fields.cti_incoming_active &&
                client.fields.cti_outgoing_active);
    EXPECT_EQ(client.fields.billingunit, 60);
    EXPECT_EQ(client.fields.creator_nr, kUserS);
    EXPECT_EQ(client.fields.datecreated, now);

    TKLObjectProject project;
    EXPECT_EQ(project.fields.accountmode, 2);
    EXPECT_TRUE(project.fields.teamproject && project.fields.submenu && project.fields.hastimeaccount);
    EXPECT_EQ(project.fields.priority, 3);
    EXPECT_EQ(project.fields.fulltimestampthreshold, 1);
    EXPECT_EQ(project.fields.incharge_nr, kNone);
    EXPECT_EQ(project.fields.secondincharge_nr, kNone);
    // The flag is raised by hand first, because a false value after Clear would prove nothing if
    // it had been false all along.
    project.DontAddUsersFromMainProject = true;
    project.Clear();
    EXPECT_FALSE(project.DontAddUsersFromMainProject);

    TKLObjectUser user;
    EXPECT_EQ(user.fields.daysweek, 5);
    EXPECT_DOUBLE_EQ(user.fields.hoursday, 8.0);
    EXPECT_DOUBLE_EQ(user.fields.hoursdayplan, 7.0);
    EXPECT_EQ(user.fields.securitylevel, 2);
    EXPECT_TRUE(user.fields.active && !user.fields.isadmin);
    // The defaults have to be in the unmodified copy as well as in fields, or a new object would
    // look changed from the start.
    EXPECT_EQ(user.fields_unmodified.securitylevel, 2);

    TKLObjectTimestamp entry;
    EXPECT_TRUE(entry.fields.project_nr.isEmpty());
    EXPECT_EQ(TKLObjectTask().fields.priority, 3);
    TKLObjectContact contact;
    EXPECT_TRUE(contact.fields.active && contact.fields.CTI_Active);
    TKLObjectReminder reminder;
    EXPECT_EQ(reminder.fields.priority, 3);
    EXPECT_EQ(reminder.fields.Action, 1);
    // Unlike a client, a new reminder does not take the signed-in user as its creator, although
    // one is set; the same holds for the workgroup below.
    EXPECT_TRUE(reminder.fields.creator_nr.isEmpty());
    EXPECT_EQ(TKLObjectInvoice().fields.invoiceoutputtype, 2);
    EXPECT_EQ(TKLObjectQuote().fields.state, 4);
    TKLObjectProjectItem item;
    EXPECT_DOUBLE_EQ(item.fields.vatpercentage, 19.0);
    EXPECT_EQ(item.fields.catalogitem_nr, kNone);
    EXPECT_TRUE(item.fields.accountable);
    TKLObjectCatalogitem catalogitem;
    EXPECT_TRUE(catalogitem.fields.active && catalogitem.fields.accountable);
    EXPECT_EQ(catalogitem.fields.itemcategory_nr, kNone);
    EXPECT_EQ(TKLObjectInvoiceitem().fields.itemdate, today);
    EXPECT_EQ(TKLObjectQuoteitem().fields.itemdate, today);

    // A price table starts active, and Clear leaves it empty.
    TKLObjectPricetable pricetable;
    EXPECT_TRUE(pricetable.fields.active);
    pricetable.Clear();
    EXPECT_FALSE(pricetable.fields.active);
    EXPECT_TRUE(TKLObjectWorkgroup().fields.creator_nr.isEmpty());
    // The pinned clock shows is not used here: a new document starts with the zero date, where a
    // client starts with the current time.
    EXPECT_EQ(TKLObjectDocument().fields.datecreated, TDateTime(0));
    EXPECT_EQ(TKLObjectHistory().Objectname(), QStringLiteral("history"));
    EXPECT_EQ(TKLObjectERechnung().Objectname(), QStringLiteral("erechnung"));
}

class KLEntitiesRecorded : public test::RecordedAdcTest {};

// Every operation of one entity with a key: read, write, add and cancel.
struct KeyOps {
    const char *entity;
    // Read and write give a result code, where 6 stands for an object key that is not GUID text.
    // The add gives the new key or an empty string, and the cancel gives true or false.
    std::function<int(TKLADConnection *, const QString &)> read;
    std::function<int(TKLADConnection *, const QString &)> write;
    std::function<QString(TKLADConnection *, const QString &)> add;
    std::function<bool(TKLADConnection *, const QString &)> cancel;
};

// Turns one entity class into four calls with the same signatures, so that a single loop can run
// over classes of different types. The lambdas capture nothing and build a new object for each
// call, so no call sees what an earlier one left in the fields.
template <typename DB>
KeyOps keyOps(const char *entity)
{
    return {entity,
            [](TKLADConnection *c, const QString &k) { return DB(c).ReadFromDB(k); },
            [](TKLADConnection *c, const QString &k) {
                DB o(c);
                o.SetUUID(k);
                return o.WriteToDB(true);
            },
            [](TKLADConnection *c, const QString &k) {
                DB o(c);
                o.SetUUID(k);
                return o.AddToDB();
            },
            [](TKLADConnection *c, const QString &k) { return DB::DeleteFromDB(k, c); }};
}

TEST_F(KLEntitiesRecorded, KeysThatAreNotGuidTextRunNoStatement)
{
    const std::vector<KeyOps> entities = {
        keyOps<TKLObjectClientDB>("client"),     keyOps<TKLObjectContactDB>("contact"),
        keyOps<TKLObjectUserDB>("user"),         keyOps<TKLObjectProjectDB>("project"),
        keyOps<TKLObjectTaskDB>("task"),         keyOps<TKLObjectTimestampDB>("time entry"),
        keyOps<TKLObjectNoteDB>("note"),         keyOps<TKLObjectReminderDB>("reminder"),
        keyOps<TKLObjectInvoiceDB>("invoice"),   keyOps<TKLObjectQuoteDB>("quote"),
        keyOps<TKLObjectDocumentDB>("document"), keyOps<TKLObjectCatalogitemDB>("catalog item"),
    };
    // Four near misses: plain text, the key without its braces (36 characters from position 1), a
    // whole key with more text behind it, and a key of the right length whose last character G is
    // no hex digit. A check of length or of the beginning alone would let one of them through.
    const QStringList badKeys{QStringLiteral("abc"), kKey.mid(1, 36), kKey + QStringLiteral("' or '1'='1"),
                              QStringLiteral("{6F9619FF-8B86-D011-B42D-00CF4FC964FG}")};
    for (const KeyOps &e : entities) {
        for (const QString &key : badKeys) {
            SCOPED_TRACE(std::string(e.entity) + " " + key.toStdString());
            EXPECT_EQ(e.read(&conn, key), 6);
            // The objects carry nothing but the key. An invoice without client and project gives 4
            // when its key is good, as the next test shows, yet 6 here, so the object's own key is
            // checked before its references.
            EXPECT_EQ(e.write(&conn, key), 6);
            EXPECT_TRUE(e.add(&conn, key).isEmpty());
            EXPECT_FALSE(e.cancel(&conn, key));
        }
    }
    // Checked once after 12 entities, 4 keys and 4 operations, 192 calls in all. The message
    // prints the statements that ran, since the trace of the loops is gone by now.
    EXPECT_TRUE(log->statements().isEmpty()) << log->texts().join(u'\n').toStdString();
}

// A write that misses a reference or name the entity needs gives 4 and runs nothing.
TEST_F(KLEntitiesRecorded, MissingReferencesAndNamesStopTheWrite)
{
    struct Case {
        const char *name;
        std::function<int(TKLADConnection *)> write;
    };
    auto with = [](auto setup) {
        // The setup is captured by value because the inner lambda outlives the call of the outer
        // one. It fills the fields, then the object gets a good key, so the result cannot be the 6
        // of a bad key and has to come from the missing value.
        return [setup](TKLADConnection *c) {
            auto o = setup(c);
            o->SetUUID(kKey);
            return o->WriteToDB(true);
        };
    };
    const std::vector<Case> cases = {
        {"contact with a client that is no key", with([](TKLADConnection *c) {
             auto o = std::make_unique<TKLObjectContactDB>(c);
             // The reference is filled but is no GUID text. That gives 4, the code for references
             // and names, and not the 6 used for the object's own key.
             o->fields.client_nr = QStringLiteral("abc");
             return o;
         })},
        {"note without client, project and task", with([](TKLADConnection *c) {
             auto o = std::make_unique<TKLObjectNoteDB>(c);
             // T1 is no GUID text, so it does not count as a task and the note still belongs to
             // nothing.
             o->fields.todo_nr = QStringLiteral("T1");
             return o;
         })},
        {"reminder without object", with([](TKLADConnection *c) {
             auto o = std::make_unique<TKLObjectReminderDB>(c);
             o->fields.tablename = QStringLiteral("todo");
             return o;
         })},
        {"invoice without client and project", with([](TKLADConnection *c) { return std::make_unique<TKLObjectInvoiceDB>(c); })},
        {"quote without client and project", with([](TKLADConnection *c) { return std::make_unique<TKLObjectQuoteDB>(c); })},
        {"payment reminder without invoice", with([](TKLADConnection *c) { return std::make_unique<TKLObjectInvoiceReminderDB>(c); })},
        {"project item without project", with([](TKLADConnection *c) { return std::make_unique<TKLObjectProjectItemDB>(c); })},
        {"document with a blank title", with([](TKLADConnection *c) {
             auto o = std::make_unique<TKLObjectDocumentDB>(c);
             // A blank and a tab: a title of white space alone counts as missing, as does the
             // workgroup name of two blanks below.
             o->fields.title = QStringLiteral(" \t");
             return o;
         })},
        {"history entry without user", with([](TKLADConnection *c) {
             auto o = std::make_unique<TKLObjectHistoryDB>(c);
             o->fields.project_nr = kKey;
             return o;
         })},
        {"workgroup with a blank name", with([](TKLADConnection *c) {
             auto o = std::make_unique<TKLObjectWorkgroupDB>(c);
             o->fields.groupname = QStringLiteral("  ");
             return o;
         })},
        {"workgroup member without workgroup", with([](TKLADConnection *c) {
             auto o = std::make_unique<TKLObjectWorkgroupUserDB>(c);
             o->fields.user_nr = kKey;
             return o;
         })},
        {"price table without name", with([](TKLADConnection *c) {
             auto o = std::make_unique<TKLObjectPricetableDB>(c);
             o->fields.pricetable_id_nr = kKey;
             return o;
         })},
        {"rights group member without group", with([](TKLADConnection *c) {
             auto o = std::make_unique<TKLObjectUserUsergroupDB>(c);
             o->fields.user_nr = kKey;
             return o;
         })},
        {"invoice item without invoice", with([](TKLADConnection *c) { return std::make_unique<TKLObjectInvoiceitemDB>(c); })},
        {"quote item without quote", with([](TKLADConnection *c) { return std::make_unique<TKLObjectQuoteitemDB>(c); })},
        {"document link without project and client", with([](TKLADConnection *c) {
             auto o = std::make_unique<TKLObjectDocumentProjectDB>(c);
             // The document itself is given, so the result can only come from the missing project
             // and client.
             o->fields.document_nr = kKey;
             return o;
         })},
        {"catalog item without name", with([](TKLADConnection *c) { return std::make_unique<TKLObjectCatalogitemDB>(c); })},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.write(&conn), 4) << c.name;
    EXPECT_TRUE(log->statements().isEmpty()) << log->texts().join(u'\n').toStdString();
}

TEST_F(KLEntitiesRecorded, AReminderOnPostgreSqlNamesActionThroughTheEscape)
{
    TKLObjectReminderDB onPostgres(&conn);
    // PostgreSQL folds an unquoted name to lower case, so the name with a capital goes through the
    // {id ...} escape there. It keeps its place between the commas, so the order of the columns
    // stays the same; the object without a connection keeps the bare name.
    EXPECT_TRUE(onPostgres.GetObjectSQL().contains(QStringLiteral(",{id Action},")));
    EXPECT_FALSE(TKLObjectReminderDB().GetObjectSQL().contains(QStringLiteral("{id Action}")));
}

} // namespace
