// Internal messages written by the saves: the row, NULLs for empty values, no
// message to oneself, on every test server.
#include "internalmessages.h"

#include "dbfactory.h"
#include "projecttables_testfixture.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class InternalmessagesDbTest : public ProjectTablesDbTest {
protected:
    void TearDown() override
    {
        KLDBSetConnectionParamsText(QString());
        ProjectTablesDbTest::TearDown();
    }
};

TEST_F(InternalmessagesDbTest, OneRowWithTheGivenValuesAndNullsForEmptyOnes)
{
    struct Case {
        const char *name;
        QString recipient;
        TDateTime validTill;
        QString parameter;
        QString object;
    };
    const Case cases[] = {
        {"all values", key(10), EncodeDateTime(2025, 3, 17, 12, 0, 0), QStringLiteral("Projekt «Umbau»"), key(1)},
        {"empty values", key(11), 0, QString(), QString()},
        {"no recipient", QString(), -1, QString(), key(2)},
    };
    for (const Case &c : cases) {
        QString out = QStringLiteral("stale");
        const QString messageNr = SendInternalMessage(main, 17, c.recipient, &out, c.validTill, c.parameter, c.object);
        ASSERT_TRUE(KLIsGuidKeyText(messageNr)) << c.name;
        EXPECT_EQ(out, messageNr) << c.name;
        auto q = KLDBOpenSQLParams(QStringLiteral("select messagetype,command,date_created,notificationobject_nr,"
                                                  "{id parameter},user_nr,date_valid_till,creator_nr from messaging "
                                                  "where messaging_nr = :v0"),
                                   {{QStringLiteral("v0"), messageNr}}, false, main);
        ASSERT_EQ(q->RecordCount(), 1) << c.name;
        auto textOrNull = [&](int i) { return q->Fields(i).IsNull() ? QStringLiteral("<null>") : q->Fields(i).AsString(); };
        EXPECT_EQ(q->Fields(0).AsInteger(), 0) << c.name;
        EXPECT_EQ(q->Fields(1).AsInteger(), 17) << c.name;
        EXPECT_EQ(q->Fields(2).AsDateTime().toQDateTime(), QDateTime(QDate(2025, 3, 10), QTime(0, 0))) << c.name;
        EXPECT_EQ(textOrNull(3), c.object.isEmpty() ? QStringLiteral("<null>") : c.object) << c.name;
        EXPECT_EQ(textOrNull(4), c.parameter.isEmpty() ? QStringLiteral("<null>") : c.parameter) << c.name;
        EXPECT_EQ(textOrNull(5), c.recipient.isEmpty() ? QStringLiteral("<null>") : c.recipient) << c.name;
        if (c.validTill.days() > 0)
            EXPECT_EQ(q->Fields(6).AsDateTime().toQDateTime(), c.validTill.toQDateTime()) << c.name;
        else
            EXPECT_TRUE(q->Fields(6).IsNull()) << c.name;
        EXPECT_TRUE(q->Fields(7).IsNull()) << c.name;
    }
    EXPECT_EQ(rows(QStringLiteral("messaging")), 3);
}

TEST_F(InternalmessagesDbTest, NoMessageToTheSignedInUserAndNoStatementForKeysThatAreNoKeys)
{
    struct Case {
        const char *name;
        QString recipient;
        QString object;
    };
    const Case cases[] = {
        {"to oneself", kSignedIn, key(1)},
        {"recipient no key", QStringLiteral("Max"), key(1)},
        {"object no key", key(10), QStringLiteral("{1}' or ''='")},
    };
    for (const Case &c : cases) {
        QString out = QStringLiteral("stale");
        EXPECT_EQ(statementsOf([&] { EXPECT_TRUE(SendInternalMessage(main, 7, c.recipient, &out, 0, QString(), c.object).isEmpty()); }),
                  0)
            << c.name;
        EXPECT_TRUE(out.isEmpty()) << c.name;
    }
    // Nobody signed in: an empty recipient is nobody's message.
    KLClearCurrentUser();
    EXPECT_TRUE(SendInternalMessage(main, 7, QString()).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("messaging")), 0);
}

TEST_F(InternalmessagesDbTest, WithoutAConnectionAConnectionOfItsOwnWritesTheMessage)
{
    KLDBSetConnectionParamsText(main->Params());
    int onMain = statementsOf([&] { EXPECT_FALSE(SendInternalMessage(nullptr, 16, key(10)).isEmpty()); });
    EXPECT_EQ(onMain, 0);
    EXPECT_EQ(number(QStringLiteral("select command from messaging where user_nr = :v0"), {key(10)}), 16);
}

} // namespace
