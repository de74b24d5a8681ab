// The stored dialable forms of contact numbers: the forms themselves and the
// rewrite of contacts.cti_phone, on every test server.
#include "contactcti.h"

#include "kl_registry.h"
#include "kl_testmaindb.h"
#include "kladquery.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

QString key(int n)
{
    return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
}

const QString kLocation = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Telephony\\Locations\\Location1");

// A registry in memory with the own country and area code of the location (empty: not set).
std::shared_ptr<MemoryRegistryStore> location(const QString &country, const QString &area, bool countryAsNumber = false)
{
    auto store = std::make_shared<MemoryRegistryStore>();
    if (!country.isEmpty())
        store->writeValue(HKEY_LOCAL_MACHINE, kLocation, QStringLiteral("Country"),
                          countryAsNumber ? TRegValue::fromDWord(country.toUInt()) : TRegValue::fromString(country));
    if (!area.isEmpty())
        store->writeValue(HKEY_LOCAL_MACHINE, kLocation, QStringLiteral("AreaCode"), TRegValue::fromString(area));
    return store;
}

TEST(ContactCtiForms, FormsOfOneNumber)
{
    struct Case {
        const char *phone;
        const char *country;
        const char *area;
        const char *expected;
    };
    const Case cases[] = {
        // With area code and slash: digit form, international form, without area code
        // (twice: once stripped of the area code, once of country and area code).
        {"0821 / 123-45", "49", "0821", "|082112345|+4982112345|12345|12345|"},
        // Local number: the area code is added, and the international form built from it.
        {"123 45", "49", "0821", "|12345|082112345|+4982112345|"},
        // International number of the own country: the national form, then without area code.
        {"+49 821 12345", "49", "0821", "|+4982112345|082112345|"},
        {"0049 (821) 12345", "49", "0821", "|+4982112345|082112345|"},
        // Foreign number stays as it is.
        {"+41 44 1234567", "49", "0821", "|+41441234567|"},
        // Without own codes every form equals the number: it is stored once.
        {"0821/12345", "", "", "|082112345|"},
        {"12345", "", "", "|12345|"},
        // Only the country code known.
        {"0821 12345", "49", "", "|082112345|+4982112345|"},
        // A number that is only the area code leaves an empty form: no "||" remains.
        {"0821", "49", "0821", "|0821|+49821|"},
        // Nothing dialable.
        {"", "49", "0821", ""},
        {"abc / -", "49", "0821", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BuildContactCTIPhones(QString::fromUtf8(c.phone), QString(), QString(), QString::fromUtf8(c.country),
                                        QString::fromUtf8(c.area)),
                  QString::fromUtf8(c.expected))
            << c.phone << " C=" << c.country << " A=" << c.area;
    }
    // The three numbers joined without doubled bars.
    EXPECT_EQ(BuildContactCTIPhones(QStringLiteral("12345"), QStringLiteral("+41 1"), QStringLiteral("0171 555"),
                                    QStringLiteral("49"), QStringLiteral("0821")),
              QStringLiteral("|12345|082112345|+4982112345|+411|0171555|+49171555|"));
}

TEST(ContactCtiForms, OwnCodesFromTheTelephonyLocation)
{
    {
        ScopedRegistryStore scoped(location(QStringLiteral("49"), QStringLiteral("0821"), true));
        EXPECT_EQ(GetOwnCountryCode(), QStringLiteral("49"));
        EXPECT_EQ(GetOwnAreaCode(), QStringLiteral("0821"));
        EXPECT_EQ(BuildContactCTIPhones(QStringLiteral("12345"), QString(), QString()),
                  QStringLiteral("|12345|082112345|+4982112345|"));
    }
    ScopedRegistryStore scoped(location(QString(), QString()));
    EXPECT_EQ(GetOwnCountryCode(), QString());
    EXPECT_EQ(GetOwnAreaCode(), QString());
}

TEST(ContactCtiForms, OddInputNeitherCrashesNorGrows)
{
    QString binary;
    for (int c = 0; c < 256; ++c)
        binary += QChar(c);
    binary += QChar(0xD800);
    binary += QChar(0xDC00);
    const QString inputs[] = {QString(), QString(100000, u'7'), binary, QStringLiteral("📞 0821 😀 12345"),
                              QString(1000, u'+'), QString(1000, u'|')};
    for (const QString &in : inputs) {
        const QString out = BuildContactCTIPhones(in, in, in, QStringLiteral("49"), QStringLiteral("0821"));
        EXPECT_LE(out.size(), 3 * 5 * (in.size() + 10)) << in.size();
        EXPECT_FALSE(out.contains(QStringLiteral("||")));
    }
}

class ContactctiDbTest : public test::MainDbTest {
protected:
    void createContacts(bool withCti)
    {
        QStringList cols{QStringLiteral("contact_nr varchar(38) not null primary key"), QStringLiteral("phone1 varchar(50)"),
                         QStringLiteral("phone2 varchar(50)"), QStringLiteral("mobile varchar(50)"),
                         QStringLiteral("lastchange DT"), QStringLiteral("storniert DT")};
        if (withCti)
            cols << QStringLiteral("cti_phone varchar(500)");
        createTable(QStringLiteral("contacts"), cols);
    }
    void addContact(int n, const QVariant &p1, const QVariant &p2, const QVariant &mobile, bool cancelled = false,
                    const QVariant &cti = QVariant(QMetaType::fromType<QString>()))
    {
        exec(QStringLiteral("insert into contacts (contact_nr,phone1,phone2,mobile,cti_phone,storniert) values "
                             "(?,?,?,?,?,%1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {key(n), p1, p2, mobile, cti});
    }
    QString cti(int n)
    {
        auto q = KLDBOpenSQL(QStringLiteral("select cti_phone from contacts where contact_nr = '%1'").arg(key(n)), false,
                             main);
        return q->Fields(0).IsNull() ? QStringLiteral("<null>") : q->Fields(0).AsString();
    }
    bool stamped(int n)
    {
        auto q = KLDBOpenSQL(QStringLiteral("select lastchange from contacts where contact_nr = '%1'").arg(key(n)),
                             false, main);
        return !q->Fields(0).IsNull();
    }
    ScopedRegistryStore registry{location(QStringLiteral("49"), QStringLiteral("0821"))};
};

TEST_F(ContactctiDbTest, RewritesOnlyLiveContactsWhoseFormsDiffer)
{
    createContacts(true);
    const QVariant none(QMetaType::fromType<QString>());
    addContact(1, QStringLiteral("0821 / 123-45"), none, none);
    addContact(2, none, none, QStringLiteral("0171 555"));
    addContact(3, QStringLiteral("12345"), none, none, false, QStringLiteral("|12345|082112345|+4982112345|"));
    addContact(4, none, QStringLiteral("12345"), none, true);   // cancelled
    addContact(5, none, none, none);                            // no number at all

    EXPECT_TRUE(RebuildContactCTIPhones(main));
    EXPECT_EQ(cti(1), QStringLiteral("|082112345|+4982112345|12345|12345|"));
    EXPECT_TRUE(stamped(1));
    EXPECT_EQ(cti(2), QStringLiteral("|0171555|+49171555|"));
    EXPECT_EQ(cti(3), QStringLiteral("|12345|082112345|+4982112345|"));
    EXPECT_FALSE(stamped(3));   // already right: not written
    EXPECT_EQ(cti(4), QStringLiteral("<null>"));
    EXPECT_FALSE(stamped(4));
    EXPECT_EQ(cti(5), QStringLiteral("<null>"));

    // A second run finds nothing to change.
    exec(QStringLiteral("update contacts set lastchange = NULL"));
    EXPECT_TRUE(FillContactCtiPhones());
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(stamped(n)) << n;
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ContactctiDbTest, StopsWithoutTheColumnOrTheTable)
{
    EXPECT_TRUE(RebuildContactCTIPhones(main));   // no table at all
    createContacts(false);
    exec(QStringLiteral("insert into contacts (contact_nr,phone1) values (?,?)"), {key(1), QStringLiteral("12345")});
    EXPECT_TRUE(RebuildContactCTIPhones(main));
    auto q = KLDBOpenSQL(QStringLiteral("select lastchange from contacts"), false, main);
    EXPECT_TRUE(q->Fields(0).IsNull());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace
