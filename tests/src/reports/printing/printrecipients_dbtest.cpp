// The addresses of the users chosen as recipients of the print dialog's
// e-mail, on every test server.
#include "kl_printrules.h"

#include "kl_testmaindb.h"
#include "printdbkeys.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::printDbKey;

namespace {

// Fills a users table with addresses that differ in just what the collecting has to handle:
// blanks, upper case, null and blank text.
class PrintRecipients : public kl::test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("users"), {QStringLiteral("user_nr varchar(38)"), QStringLiteral("shortcut varchar(20)"),
                                              QStringLiteral("email varchar(200)")});
        const struct {
            int n;
            const char *shortcut;
            QVariant email;
        } users[] = {
            {1, "A", QStringLiteral("a@x.de")},
            {2, "B", QStringLiteral(" b@x.de ")},
            {3, "C", QStringLiteral("A@X.DE")},
            {4, "D", QVariant()},
            {5, "E", QStringLiteral("  ")},
        };
        for (const auto &u : users)
            exec(QStringLiteral("insert into users (user_nr, shortcut, email) values (?, ?, ?)"),
                 {printDbKey(u.n), QString::fromLatin1(u.shortcut), u.email});
    }
};

} // namespace

TEST_F(PrintRecipients, EachAddressOnceAndAMessageForEachUserWithoutOne)
{
    const struct {
        QString keys;
        QString addresses;
        QStringList missing;
    } cases[] = {
        {printDbKey(1) + u';' + printDbKey(2) + u';' + printDbKey(3) + u';' + printDbKey(4),
         QStringLiteral("a@x.de ; b@x.de"),
         {QStringLiteral("Mitarbeiter \"D\" hat keine E-Mailadresse")}},
        // Blanks around the keys, a key twice, a blank address.
        {u' ' + printDbKey(2) + QStringLiteral(" ; ") + printDbKey(2) + u';' + printDbKey(5), QStringLiteral("b@x.de"),
         {QStringLiteral("Mitarbeiter \"E\" hat keine E-Mailadresse")}},
        // A text that is no key and a key without a row name nobody.
        {QStringLiteral("' or 1=1 --;") + printDbKey(9), QString(), {}},
        {QString(), QString(), {}},
    };
    for (const auto &c : cases) {
        // A new list each round keeps messages of an earlier case out of the comparison.
        QStringList missing;
        EXPECT_EQ(KLCollectUserEmails(c.keys, &missing), c.addresses) << c.keys.toStdString();
        EXPECT_EQ(missing, c.missing) << c.keys.toStdString();
    }
    // The second argument may be left out; user 4 is then passed over without a trace.
    EXPECT_EQ(KLCollectUserEmails(printDbKey(1) + u';' + printDbKey(4)), QStringLiteral("a@x.de"))
        << "no list: no messages kept";
}
