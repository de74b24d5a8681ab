// The phone lookup among contacts and clients, on every test server.
#include "contactcti.h"
#include "kl_registry.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "phonelookup.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Pads n with zeros to eight decimal digits, so lookupKey(7) is
// "{00000007-0000-4000-8000-000000000000}", 38 characters, which just fills the varchar(38) key
// columns.
QString lookupKey(int n)
{
    return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
}
// The last digit C keeps client 1 apart from contact 1, so a lookup that returned the wrong kind
// of key would fail the comparison.
QString lookupClientKey(int n)
{
    return QStringLiteral("{%1-0000-4000-8000-00000000000C}").arg(n, 8, 10, QLatin1Char('0'));
}

// The country code stands without plus or zeros and the area code with its leading 0; the
// international form drops that 0: "+49" and "821" and the number.
const QString kC = QStringLiteral("49");
const QString kA = QStringLiteral("0821");

// Gives each test fresh clients and contacts: client 1 is live, client 2 is cancelled because its
// storniert is set. Contacts are added by the tests themselves, with the stored forms computed
// from the same codes that the lookup is given later.
class PhoneLookupDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        test::MainDbTest::SetUp();
        createTable(QStringLiteral("clients"), {QStringLiteral("client_nr varchar(38) not null primary key"),
                                                QStringLiteral("storniert DT")});
        createTable(QStringLiteral("contacts"),
                    {QStringLiteral("contact_nr varchar(38) not null primary key"), QStringLiteral("client_nr varchar(38)"),
                     QStringLiteral("phone1 varchar(50)"), QStringLiteral("phone2 varchar(50)"),
                     QStringLiteral("mobile varchar(50)"), QStringLiteral("cti_phone varchar(160)"),
                     QStringLiteral("cti_active integer"), QStringLiteral("storniert DT")});
        exec(QStringLiteral("insert into clients (client_nr) values (?)"), {lookupClientKey(1)});
        exec(QStringLiteral("insert into clients (client_nr, storniert) values (?, :now)"), {lookupClientKey(2)});
    }
    // A contact whose stored forms are built as the contact object builds them.
    void addContact(int n, const QString &p1, const QString &p2, const QString &mobile, int client = 1, int active = 1,
                    const QString &c = kC, const QString &a = kA)
    {
        // An empty text is bound as a typed null, so an unused phone column is null in the table
        // and not an empty string.
        auto text = [](const QString &s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); };
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, phone1, phone2, mobile, cti_phone, cti_active) "
                            "values (?, ?, ?, ?, ?, ?, ?)"),
             {lookupKey(n), lookupClientKey(client), text(p1), text(p2), text(mobile),
              text(BuildContactCTIPhones(p1, p2, mobile, c, a)), active});
    }
    // Reads cti_phone back as the database holds it. The contact must have been added before,
    // since the first row is read without a check.
    QString storedForms(int n)
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select cti_phone from contacts where contact_nr = :ctkey"),
                                   {{QStringLiteral("ctkey"), lookupKey(n)}}, false, main);
        return q->Fields(0).AsString();
    }
};

// Each contact fails on one condition alone: contact 2 is inactive under a live client, contact 3
// is active under the cancelled one. A missing condition in the statement would therefore show up
// by itself.
TEST_F(PhoneLookupDbTest, InactiveContactsAndCancelledClientsAreNeverFound)
{
    addContact(2, QStringLiteral("0171 555 666"), QString(), QString(), 1, 0);
    addContact(3, QString(), QString(), QStringLiteral("0171 777 888"), 2, 1);
    // The last number, 777888, is just the tail of a stored number. It would match as contained
    // text, so the conditions on contact and client have to hold for partial matches too.
    for (const QString &number : {QStringLiteral("0171555666"), QStringLiteral("+49171555666"),
                                  QStringLiteral("0171777888"), QStringLiteral("777888")})
        EXPECT_EQ(FindContactByPhone(number, kC, kA, main), QString()) << number.toStdString();
    // The same numbers on live contacts of a live client are found.
    exec(QStringLiteral("update contacts set cti_active = 1, client_nr = ?"), {lookupClientKey(1)});
    // The update has no where clause, so it revived both contacts. This one is found in cti_phone,
    // as its phone1 text holds 0171 and not +49171.
    EXPECT_EQ(FindContactByPhone(QStringLiteral("+49171555666"), kC, kA, main), lookupKey(2));
    EXPECT_EQ(FindContactByPhone(QStringLiteral("0171777888"), kC, kA, main), lookupKey(3));
    // A cancelled contact is not found either.
    exec(QStringLiteral("update contacts set storniert = :now where contact_nr = ?"), {lookupKey(3)});
    // Contact 3 is still active and its client is live, so its own storniert is all that can
    // exclude it.
    EXPECT_EQ(FindContactByPhone(QStringLiteral("0171777888"), kC, kA, main), QString());
}

TEST_F(PhoneLookupDbTest, WithoutOwnCodesEachNumberIsStoredOnce)
{
    // With empty codes all forms of a number are the number itself, and it is stored a single time
    // between the bars. With codes, equal forms are kept: see 12345 standing twice in the test
    // with the area code and slash.
    addContact(1, QStringLiteral("0821 / 123-45"), QStringLiteral("(0171) 555"), QString(), 1, 1, QString(), QString());
    EXPECT_EQ(storedForms(1), QStringLiteral("|082112345|0171555|"));
    EXPECT_EQ(FindContactByPhone(QStringLiteral("0821-12345"), QString(), QString(), main), lookupKey(1));
    // Without a country code there is no international form to find it by.
    EXPECT_EQ(FindContactByPhone(QStringLiteral("+4982112345"), QString(), QString(), main), QString());
}

TEST_F(PhoneLookupDbTest, FourDigitsCompareForEqualityWithThePhoneColumnsOnly)
{
    addContact(5, QStringLiteral("98 1234"), QString(), QString());        // contains 1234
    addContact(6, QString(), QString(), QStringLiteral("0821 1234"));      // its stored forms hold |1234|
    // Makes sure that the bait is there: without |1234| in cti_phone, the empty result below would
    // prove nothing about that column being left out.
    ASSERT_TRUE(storedForms(6).contains(QStringLiteral("|1234|")));
    EXPECT_EQ(FindContactByPhone(QStringLiteral("1234"), kC, kA, main), QString());
    addContact(7, QString(), QStringLiteral("12-34"), QString());
    EXPECT_EQ(FindContactByPhone(QStringLiteral("1234"), kC, kA, main), lookupKey(7));
    // Takes contact 7 out of the way, so that the next match can come from contact 8 and its
    // mobile column alone.
    exec(QStringLiteral("update contacts set cti_active = 0 where contact_nr = ?"), {lookupKey(7)});
    addContact(8, QString(), QString(), QStringLiteral("1 2 3 4"));
    EXPECT_EQ(FindContactByPhone(QStringLiteral("1234"), kC, kA, main), lookupKey(8));
}

TEST_F(PhoneLookupDbTest, NumberWithAreaCodeAndSlashFoundByItsInternationalForm)
{
    addContact(1, QStringLiteral("0821 / 123-45"), QString(), QString());
    ASSERT_EQ(storedForms(1), QStringLiteral("|082112345|+4982112345|12345|12345|"));
    // The stored phone1 text itself never contains the international form: found through cti_phone.
    EXPECT_EQ(FindContactByPhone(QStringLiteral("+49 821 12345"), kC, kA, main), lookupKey(1));
    // No stored form contains 0049, so the number matches through a form derived from it, not as
    // it was typed.
    EXPECT_EQ(FindContactByPhone(QStringLiteral("0049 821 12345"), kC, kA, main), lookupKey(1));
    EXPECT_EQ(FindClientByPhone(QStringLiteral("+4982112345"), kC, kA, main), lookupClientKey(1));
    // The digits behind the country code are those of contact 1. A foreign code is not stripped,
    // so the number stays whole and does not shrink to 12345, which would match.
    EXPECT_EQ(FindContactByPhone(QStringLiteral("+4182112345"), kC, kA, main), QString());
    EXPECT_EQ(FindClientByPhone(QStringLiteral("+4182112345"), kC, kA, main), QString());
}

TEST_F(PhoneLookupDbTest, OwnCodesOfThisComputerByDefault)
{
    addContact(1, QStringLiteral("0821 / 123-45"), QString(), QString());
    const QString location =
        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Telephony\\Locations\\Location1");
    // The codes come from a store in memory, so the result does not depend on the telephony
    // settings of the machine that runs the test.
    auto store = std::make_shared<MemoryRegistryStore>();
    store->writeValue(HKEY_LOCAL_MACHINE, location, QStringLiteral("Country"), TRegValue::fromString(kC));
    store->writeValue(HKEY_LOCAL_MACHINE, location, QStringLiteral("AreaCode"), TRegValue::fromString(kA));
    // Puts the filled store in place until the end of the test; the lookups below pass no codes
    // and take them from there.
    ScopedRegistryStore scoped(store);
    EXPECT_EQ(FindContactByPhone(QStringLiteral("+4982112345"), main), lookupKey(1));
    EXPECT_EQ(FindClientByPhone(QStringLiteral("+4982112345"), main), lookupClientKey(1));
}

TEST_F(PhoneLookupDbTest, BadInputNormalizesToDigitsOrReadsNothing)
{
    addContact(1, QStringLiteral("0821 / 123-45"), QString(), QString());
    addContact(2, QStringLiteral("0711 999"), QString(), QString());
    EXPECT_EQ(FindContactByPhone(QStringLiteral("x0821x99999"), kC, kA, main), QString());
    EXPECT_EQ(FindContactByPhone(QStringLiteral("0821 abc 12345"), kC, kA, main), lookupKey(1));
    EXPECT_EQ(FindContactByPhone(QStringLiteral("0821'12345%"), kC, kA, main), lookupKey(1));
    // The digits of the whole text count: this becomes 071199911, which contact 2 does not
    // contain. Without the tail, the next line gives 0711999 and finds it.
    EXPECT_EQ(FindContactByPhone(QStringLiteral("0711\"999' or '1'='1"), kC, kA, main), QString());
    EXPECT_EQ(FindContactByPhone(QStringLiteral("0711\"999'"), kC, kA, main), lookupKey(2));
    // Counts the statements run inside the block. An empty result alone would not tell a skipped
    // read from one that found no row.
    const int reads = statementsOf([&] {
        for (const QString &number : {QString(), QStringLiteral("%"), QStringLiteral("'%_'"), QStringLiteral("abc")})
            EXPECT_EQ(FindContactByPhone(number, kC, kA, main), QString()) << number.toStdString();
    });
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(PhoneLookupDbTest, ClientOfAContact)
{
    // The contact belongs to the cancelled client on purpose: reading the client of a known
    // contact does not filter by storniert, unlike the search by phone.
    addContact(1, QStringLiteral("12345"), QString(), QString(), 2);
    EXPECT_EQ(GetClientOfContact(lookupKey(1), main), lookupClientKey(2));
    EXPECT_EQ(GetClientOfContact(lookupKey(9), main), QString());
    // A text that is no key and an empty key are turned away before any statement runs, whereas
    // the unknown but well-formed key above gives an empty result.
    const int reads = statementsOf([&] {
        EXPECT_EQ(GetClientOfContact(QStringLiteral("x' or '1'='1"), main), QString());
        EXPECT_EQ(GetClientOfContact(QString(), main), QString());
    });
    EXPECT_EQ(reads, 0);
}

} // namespace
