// Contact and address texts without a server: composing from values, and the
// key routines that answer without a query.

#include "contacttexts.h"

#include "funcsdb_testtext.h"
#include "kl_testsupport.h"
#include "kladconnection.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl {
namespace {

using kl::test::str;
using kl::test::u8;

// Checks the text routines that need no database: an address and a phone line are composed from
// plain values given in tables of cases. The last test passes null queries and unusable keys while
// no main connection exists, and expects empty texts, or 255 for the type, with no error box. The
// keys there are malformed or refused on purpose, since a valid one would go on to a query.
TEST(ContacttextsTest, AddressFromValues)
{
    struct Case {
        // The fields follow the argument order of the call below. The state is passed after the
        // country, yet it is printed before it: "10001 New York, NY, USA".
        const char *textual, *address1, *address2, *zip, *city, *country, *state, *separator;
        bool quotes;
        const char *expected;
    };
    // A filled textual block wins over the single fields, and its line breaks are replaced by the
    // separator. With quotes on, a slash is added before each double quote even if one is already
    // there, so /"1" turns into //"1/".
    const Case cases[] = {
        {"", "Hauptstr. 1", "", "12345", "Berlin", "Deutschland", "", "\r\n", false,
         "Hauptstr. 1\r\n12345 Berlin\r\nDeutschland"},
        // Without zip the city gets a line of its own, with a blank in front.
        {"", "Hauptstr. 1", "", "", "Berlin", "", "", "; ", false, "Hauptstr. 1;  Berlin"},
        {"", "", "", "", "Berlin", "", "", "; ", false, " Berlin"},
        {"", "1 Main St", "Suite 2", "10001", "New York", "USA", "NY", ", ", false,
         "1 Main St, Suite 2, 10001 New York, NY, USA"},
        {"", "", "", "12345", "", "", "", ", ", false, "12345"},
        {"Muster GmbH\r\nPostfach 1", "Hauptstr. 1", "", "12345", "Berlin", "", "", "; ", false,
         "Muster GmbH; Postfach 1"},
        {"", "Haus \"See\"", "", "", "", "", "", "\r\n", true, "Haus /\"See/\""},
        {"Zeile /\"1\"", "", "", "", "", "", "", "\r\n", true, "Zeile //\"1/\""},
        {"", "", "", "", "", "", "", "\r\n", true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(KLBuildAddressText(u8(c.textual), u8(c.address1), u8(c.address2), u8(c.zip), u8(c.city),
                                         u8(c.country), u8(c.state), u8(c.separator), c.quotes)),
                  c.expected)
            << c.expected;
    // Leaves out the last two arguments to pin their defaults: CR LF between the parts and no
    // escaping asked for.
    EXPECT_EQ(str(KLBuildAddressText(QString(), QStringLiteral("Hauptstr. 1"), QString(), QStringLiteral("12345"),
                                     QStringLiteral("Berlin"), QString(), QString())),
              "Hauptstr. 1\r\n12345 Berlin")
        << "CR LF by default";
}

TEST(ContacttextsTest, PhonesAndSlashes)
{
    struct Case {
        const char *phone1, *phone2, *mobile, *expected;
    };
    // A mobile number of blanks counts as missing, but a real one is not trimmed: " 0170 1"
    // becomes "(M)  0170 1" with two blanks.
    const Case cases[] = {
        {"030 1", "030 2", "0170 1", "030 1 / 030 2 / (M) 0170 1"},
        {"", "", "0170 1", "(M) 0170 1"},
        {"", "030 2", "", "030 2"},
        {"030 1", "", "   ", "030 1"},
        {"", "", " 0170 1", "(M)  0170 1"},
        {"", "", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(FormatPhoneNumbers(u8(c.phone1), u8(c.phone2), u8(c.mobile))), c.expected) << c.expected;
    // The slash appears only between two filled parts, so a missing side leaves no stray
    // separator.
    EXPECT_EQ(str(JoinWithSlash(QStringLiteral("a"), QStringLiteral("b"))), "a / b");
    EXPECT_EQ(str(JoinWithSlash(QString(), QStringLiteral("b"))), "b");
    EXPECT_EQ(str(JoinWithSlash(QStringLiteral("a"), QString())), "a");
}

TEST(ContacttextsTest, WithoutQueryOrValidKeyTheTextIsEmpty)
{
    // The test only means something without a connection, so it stops if another test left one
    // open.
    ASSERT_EQ(KLDBMainConnection(), nullptr);
    // Records error boxes instead of showing them. The recorder is held here as well, so its
    // messages can be read at the end.
    auto notifier = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scoped(notifier);

    // A null query is a permitted argument for these three routines and counts as having no data.
    EXPECT_EQ(GetEmailsText(nullptr, false), QString());
    EXPECT_EQ(GetPhonesText(nullptr), QString());
    EXPECT_EQ(GetContactAddressText(nullptr, QStringLiteral("\r\n"), true, true), QString());

    const QString bad[] = {QString(), QStringLiteral("{11111111-1111-1111-1111-111111111111}"),
                           QStringLiteral("' or 1=1 --"), QStringLiteral("{A1B2C3D4-0000-0000-0000-00000000000G}")};
    for (const QString &key : bad) {
        EXPECT_EQ(GetContactEmails(key), QString()) << str(key);
        EXPECT_EQ(GetContactPhones(key), QString()) << str(key);
        EXPECT_EQ(GetContactAddress(key, QStringLiteral("\r\n"), false, true), QString()) << str(key);
        // The type is a number, so its answer for an unusable key is 255 instead of an empty text.
        EXPECT_EQ(GetContactType(key), 255) << str(key);
        EXPECT_EQ(GetClientVatId(key), QString()) << str(key);
        EXPECT_EQ(GetClientLeitwegId(key), QString()) << str(key);
        EXPECT_EQ(GetContactVatId(key), QString()) << str(key);
        EXPECT_EQ(GetContactSalutationText(key), QString()) << str(key);
        EXPECT_EQ(GetContactInfoText(key), QString()) << str(key);
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace
} // namespace kl
