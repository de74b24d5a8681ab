// The contact dialog's save on every test server: a contact without client
// joins the client of the typed name in any letter case (with the HINWEIS
// information) or creates that client first with the next number; a missing
// name writes nothing; a contact's write that fails leaves no new client;
// the typed texts are stored as typed.

#include "contactdialogrules.h"
#include "dbexec.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kl_testsupport.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"

#include <functional>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The tests run KLContactSave against a full schema and check the outcome in three places: the
// returned flags, the rows read back through SQL, and the broadcasts collected in `told`.
// ContactSaveDb builds three clients and one stored contact; newContact makes the clientless
// object that the typed-name tests save. Rows and `told` outlive one pass of a test's loop, so the
// loops clear them before the next case reuses the same key. The keys here are in upper case
// because keys read back are upper-cased before they are compared.
const QString kContactUser = QStringLiteral("{76000000-0000-4000-8000-0000000000D1}");
const QString kAcme = QStringLiteral("{7C000000-0000-4000-8000-0000000000A1}");
const QString kOther = QStringLiteral("{7C000000-0000-4000-8000-0000000000A2}");
const QString kGone = QStringLiteral("{7C000000-0000-4000-8000-0000000000A3}");
const QString kNewContact = QStringLiteral("{7E000000-0000-4000-8000-0000000000C1}");
const QString kStoredContact = QStringLiteral("{7E000000-0000-4000-8000-0000000000C2}");

// Clients "ACME" (number 7), "Beta" (3) and a cancelled one numbered 20, on 10.06.2026 12:00.
class ContactSaveDb : public PinnedFixtureDbTest {
protected:
    ContactSaveDb() : PinnedFixtureDbTest(QStringLiteral("ContactSaveDb"), localAt(2026, 6, 10, 12, 0)) {}

    // The clients go in before the contact that refers to one of them. The && chain stops at the
    // first insert that fails and hands false to the base fixture.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString sql = QStringLiteral(
            "insert into clients (client_nr, clientname, clientid, active, storniert) values (?, ?, ?, 1, ?)");
        // A QVariant made from a type alone is null but still knows it is a QDateTime, so
        // `storniert` gets NULL for the two live clients through the same statement that gives the
        // third one a date.
        const QVariant live(QMetaType::fromType<QDateTime>());
        // The numbers are chosen so that counting the cancelled client would show: the highest
        // live number is 7, so the next is 8, while a plain maximum over all rows would lead from
        // 20 to 21.
        return KLDBExecSQLParams(sql, {kAcme, QStringLiteral("ACME"), 7, live})
               && KLDBExecSQLParams(sql, {kOther, QStringLiteral("Beta"), 3, live})
               && KLDBExecSQLParams(sql, {kGone, QStringLiteral("Alt"), 20, QDateTime(QDate(2026, 1, 2), QTime(8, 0))})
               && KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name, phone1, contacttype, active) "
                                                   "values (?, ?, ?, ?, 4, 1)"),
                                    {kStoredContact, kAcme, QStringLiteral("Meier"), QStringLiteral("030 111")});
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or fatal failure in the base's SetUp ends only that function, so it has to be
        // asked for here; otherwise the sign-in and the callback would be set up on a fixture that
        // is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kContactUser, 2);
        // The callback captures `this` and notes each change as "type/state/KEY". It leaves
        // `state` as it came and upper-cases the key, so the expected strings can use the
        // constants directly.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            told << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key.toUpper());
        });
    }

    void TearDown() override
    {
        // The callback has to go before the fixture object does, since it would otherwise write
        // into a destroyed `told`. GoogleTest calls TearDown even after a skipped or failed SetUp,
        // so this also runs when nothing was registered.
        KLClearOnItemChanged();
        KLClearCurrentUser();
        PinnedFixtureDbTest::TearDown();
    }

    QString value(const QString &sql, const QString &key)
    {
        const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), key}}, false, main);
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }
    int count(const QString &sql)
    {
        // No Eof check is needed: a count(*) without grouping yields one row even on an empty
        // table.
        const auto q = KLDBOpenSQLParams(sql, {}, false, main);
        return q->Fields(0).AsInteger();
    }

    // A new contact of no client, as the dialog opened without client and key makes it.
    void newContact(TKLObjectContactDB &contact, const QString &phone = QString())
    {
        contact.adc = main;
        contact.Clear();
        // The empty third argument is the client key. It leaves the contact without a client, and
        // that is what makes KLContactSave turn to the typed name. The fixed contact key lets the
        // tests find the row again.
        KLContactInitNew(contact.fields, kNewContact, QString(), phone);
        contact.fields.name = QStringLiteral("Meier");
    }

    // Broadcasts in the order they arrived, so comparing the whole list checks their order as well
    // as their content.
    QStringList told;
};

// Joining must add no row to `clients`; only the contact is written, with the key of the client
// found.
TEST_F(ContactSaveDb, ANameOfAnExistingClientInOtherCaseJoinsItWithTheNotice)
{
    struct Case {
        const char *what;
        QString typed;
        QString client;
    };
    // Blanks around the name are dropped before the search: "  AcMe " is looked up as "AcMe",
    // finds "ACME", and the notice quotes "AcMe" as typed, not the stored spelling.
    const QList<Case> cases = {
        {"lower case", QStringLiteral("acme"), kAcme},
        {"mixed case and blanks", QStringLiteral("  AcMe "), kAcme},
        {"exactly", QStringLiteral("Beta"), kOther},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case inserts the same contact key, so the row of the case before has to go first.
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("delete from contacts where contact_nr = ?"), {kNewContact}));
        told.clear();
        // A new recorder per case keeps the message count below to this case; the scoped object
        // ends with the loop pass.
        auto notes = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notes);
        TKLObjectContactDB contact(main);
        newContact(contact);
        // Taken just before the save and compared afterwards, so the check does not depend on how
        // many clients the fixture holds.
        const int clientsBefore = count(QStringLiteral("select count(*) from clients"));

        const TKLContactSaveResult saved = KLContactSave(contact, c.typed);

        ASSERT_TRUE(saved.ok);
        EXPECT_TRUE(saved.joinedExisting);
        EXPECT_FALSE(saved.clientCreated);
        ASSERT_EQ(notes->messages.size(), 1);
        EXPECT_EQ(notes->messages[0].caption, QStringLiteral("HINWEIS"));
        EXPECT_EQ(notes->messages[0].text,
                  QStringLiteral("Ein Kunde mit dem Namen\r\n\r\n\"%1\"\r\n\r\nist bereits vorhanden.\r\n\r\n"
                                 "Der neue Kontakt wird für den bestehenden Kunden angelegt.")
                      .arg(c.typed.trimmed()));
        EXPECT_EQ(value(QStringLiteral("select client_nr from contacts where contact_nr = :k"), kNewContact).toUpper(),
                  c.client);
        // The test sets no type itself: 0 is the preset of KLContactInitNew, stored unchanged.
        EXPECT_EQ(value(QStringLiteral("select contacttype from contacts where contact_nr = :k"), kNewContact), QStringLiteral("0"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from clients")), clientsBefore);
        // After a good save the object counts as unchanged, so the same edits are not pending a
        // second time.
        EXPECT_FALSE(contact.HasChanged());
        // The contact is announced first and then the client it joined, both with the state that
        // keeps the selection.
        EXPECT_EQ(told, (QStringList{QStringLiteral("%1/%2/%3").arg(int(klitContact)).arg(int(klicsUpdateAndKeepSelection)).arg(kNewContact),
                                     QStringLiteral("%1/%2/%3").arg(int(klitClient)).arg(int(klicsUpdateAndKeepSelection)).arg(c.client)}));
    }
}

TEST_F(ContactSaveDb, ANewNameCreatesTheClientWithTheNextNumberThenTheContact)
{
    struct Case {
        const char *what;
        QString name;
    };
    // The first name holds characters that would be misread if it were pasted into SQL text or a
    // format string. The second matches "Alt" apart from case, but that client is cancelled, so it
    // must not be joined and a second one is created.
    const QList<Case> cases = {
        {"a name nobody has, with quotes, braces and percent", QStringLiteral("Müller & 'Söhne' {100%}")},
        {"the name of a cancelled client", QStringLiteral("alt")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("delete from contacts where contact_nr = ?"), {kNewContact}));
        // Both cases expect number 8. Without this delete the client of the first case would still
        // hold 8 and the second would get 9. The contact is deleted before the client it points
        // to.
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("delete from clients where clientid = 8"), {}));
        told.clear();
        const QString name = c.name;
        auto notes = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notes);
        TKLObjectContactDB contact(main);
        newContact(contact, QStringLiteral("+49 30 1234"));

        const TKLContactSaveResult saved = KLContactSave(contact, name);

        ASSERT_TRUE(saved.ok);
        EXPECT_TRUE(saved.clientCreated);
        // the contact's write built the dialable forms of its numbers
        EXPECT_NE(value(QStringLiteral("select cti_phone from contacts where contact_nr = :k"), kNewContact), QString());
        EXPECT_TRUE(notes->messages.isEmpty());
        // The save writes the new client's key into the contact's fields; the test has no other
        // way to know it, and the queries below depend on it.
        const QString client = contact.fields.client_nr;
        ASSERT_TRUE(KLIsGuidKeyText(client));
        // the highest live number is 7 (the cancelled 20 does not count)
        EXPECT_EQ(value(QStringLiteral("select clientid from clients where client_nr = :k"), client), QStringLiteral("8"));
        EXPECT_EQ(value(QStringLiteral("select clientname from clients where client_nr = :k"), client), name);
        // Neither the billing unit nor the creator is given by the test; the creator is the user
        // signed in by SetUp.
        EXPECT_EQ(value(QStringLiteral("select billingunit from clients where client_nr = :k"), client), QStringLiteral("60"));
        EXPECT_EQ(value(QStringLiteral("select creator_nr from clients where client_nr = :k"), client).toUpper(), kContactUser);
        EXPECT_EQ(value(QStringLiteral("select client_nr from contacts where contact_nr = :k"), kNewContact).toUpper(),
                  client.toUpper());
        EXPECT_EQ(value(QStringLiteral("select name from contacts where contact_nr = :k"), kNewContact), QStringLiteral("Meier"));
        ASSERT_EQ(told.size(), 3);
        // The new client comes first, with the reread state instead of the one that keeps the
        // selection. Of the other two broadcasts only the number is checked.
        EXPECT_EQ(told[0], QStringLiteral("%1/%2/%3").arg(int(klitClient)).arg(int(klicsRereadItem)).arg(client.toUpper()));
    }
}

// With a client already set, KLContactSave takes no part of the typed-name path: it neither joins
// nor creates, and the empty name passed here is no error.
TEST_F(ContactSaveDb, AStoredContactKeepsItsClientAndStoresTheTextsAsTyped)
{
    struct Case {
        const char *what;
        const char *column;
        std::function<void(TKLContactData &)> edit;
        QString expected;
    };
    // Quotes, braces, a percent sign and CR LF line ends must all come back from the column
    // unchanged.
    const QString address = QStringLiteral("ACME 'Nord' {100%}\r\nMeier\r\nHauptstr. 1\r\n12345 Berlin");
    const QList<Case> cases = {
        {"an e-mail address", "email1", [](TKLContactData &c) { c.email1 = QStringLiteral("meier@example.de"); },
         QStringLiteral("meier@example.de")},
        {"a postal and a free address", "textualaddress",
         [&](TKLContactData &c) {
             c.address1 = QStringLiteral("Hauptstr. 1");
             c.zip = QStringLiteral("12345");
             c.city = QStringLiteral("Berlin");
             c.textualaddress = address;
         },
         address},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        // each case edits the row as the fixture left it
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("delete from contacts where contact_nr = ?"), {kStoredContact}));
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name, phone1, contacttype, active) "
                                                     "values (?, ?, ?, ?, 4, 1)"),
                                      {kStoredContact, kAcme, QStringLiteral("Meier"), QStringLiteral("030 111")}));
        TKLObjectContactDB contact(main);
        ASSERT_EQ(contact.ReadFromDB(kStoredContact), 0);
        // The snapshot sits between reading and editing, as it marks the state that later edits
        // are measured against.
        contact.TakeSnapshot();
        c.edit(contact.fields);
        // the client name field is not asked while the contact has its client
        const TKLContactSaveResult saved = KLContactSave(contact, QString());
        ASSERT_TRUE(saved.ok);
        EXPECT_FALSE(saved.joinedExisting);
        // A column name cannot be bound as a parameter, so it is put into the text from the fixed
        // table above, while the key stays bound.
        EXPECT_EQ(value(QStringLiteral("select %1 from contacts where contact_nr = :k").arg(QLatin1String(c.column)),
                        kStoredContact),
                  c.expected);
        // The stored type 4 survives; the preset 0 belongs to new contacts.
        EXPECT_EQ(value(QStringLiteral("select contacttype from contacts where contact_nr = :k"), kStoredContact),
                  QStringLiteral("4"));
        EXPECT_EQ(value(QStringLiteral("select client_nr from contacts where contact_nr = :k"), kStoredContact).toUpper(), kAcme);
        EXPECT_EQ(told.size(), 2);
    }
}

TEST_F(ContactSaveDb, RefusedSavesWriteNothing)
{
    struct Case {
        const char *what;
        QString typed;
        QString key;
        TKLContactSaveFailure failure;
        QString caption;
    };
    // The two cases stop at different points. Blanks alone count as no name, so the save ends
    // before any write. "Gamma" is unknown, so its client is created first and has to be undone
    // when the contact's write then fails.
    const QList<Case> cases = {
        {"no client name", QStringLiteral("   "), kNewContact, TKLContactSaveFailure::NoClientName,
         QStringLiteral("Pflichteingabe")},
        // the contact's write refuses a key that is no GUID: the new client is not kept either
        {"a contact the write refuses", QStringLiteral("Gamma"), QStringLiteral("kein Schlüssel"),
         TKLContactSaveFailure::ContactWriteFailed, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto notes = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notes);
        told.clear();
        TKLObjectContactDB contact(main);
        newContact(contact);
        contact.fields.contact_nr = c.key;
        const int clientsBefore = count(QStringLiteral("select count(*) from clients"));

        const TKLContactSaveResult saved = KLContactSave(contact, c.typed);

        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.failure, c.failure);
        // An empty caption means that the case makes no statement about messages, not that none
        // may appear.
        if (!c.caption.isEmpty()) {
            ASSERT_FALSE(notes->messages.isEmpty());
            EXPECT_EQ(notes->messages[0].caption, c.caption);
        }
        EXPECT_EQ(value(QStringLiteral("select name from contacts where contact_nr = :k"), kNewContact),
                  QStringLiteral("<none>"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from clients")), clientsBefore);
        EXPECT_TRUE(contact.fields.client_nr.isEmpty());   // the input stays as typed
        EXPECT_EQ(contact.fields.name, QStringLiteral("Meier"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from clients where clientname = 'Gamma'")), 0);
        // The lists hear nothing of a refused save, not even of the client that was created for a
        // moment.
        EXPECT_TRUE(told.isEmpty());
    }
}

} // namespace
} // namespace kl::test
