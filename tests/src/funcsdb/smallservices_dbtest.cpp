// The small services that read the database, on every test server: the two
// counting questions and the multi-word search condition run against real
// rows, with search words that try to leave their string literal.

#include "smallservices.h"

#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <QDateTime>
#include <QSet>

#include <gtest/gtest.h>

using namespace kl;

namespace smallservices_dbtest {

// All four keys have the braced form of 38 characters, the width of user_nr varchar(38). In the
// sync test the first three own one row each, in a different state (active, inactive, cancelled),
// and the last owns none.
const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
const QString kMax = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
const QString kAnna = QStringLiteral("{9A8B7C6D-5E4F-4321-8765-0FEDCBA98765}");
const QString kNobody = QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6A}");

// Puts a current user on top of the base fixture and adds a helper that runs the built search SQL
// against the open database.
class SmallServicesDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only ends that function, not this one, so it
        // has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The current user is the owner of the one active, uncancelled row in the sync test, so
        // the call without a key has to answer yes there.
        TKLCurrentUser u;
        u.userNr = kMe;
        KLSetCurrentUser(u);
    }

    // The tests only need storniert to be filled, the day itself does not matter. A fixed value
    // keeps the runs alike.
    static QDateTime cancelled() { return QDateTime(QDate(2024, 1, 1), QTime(0, 0)); }

    // The names of the clients the search finds.
    QSet<QString> search(const QString &text)
    {
        // The statement ends in an order by, so the condition has to go in before it. Appended at
        // the end it would give SQL the server rejects.
        const QString sql = QStringLiteral("select c.clientname from clients c order by c.clientname");
        QString result;
        // In '%%s%' the first % is a wildcard and %s is the place for the word. "Bau" becomes
        // '%Bau%' for the name, found anywhere, and 'Bau%' for the reference, found only at its
        // start.
        BuildSearchCondition(nullptr, text, sql, result,
                             QStringLiteral("(c.clientname like '%%s%' or c.reference like '%s%')"));
        QSet<QString> names;
        try {
            auto q = KLDBOpenSQL(result);
            for (q->First(); !q->Eof(); q->Next())
                names.insert(q->Fields(0).AsString());
        } catch (const std::exception &e) {
            // The failure has to be recorded, because the empty set returned after an error equals
            // the expected result of the words that find nothing. Catching here also lets the
            // caller's loop go on with the next word.
            ADD_FAILURE() << text.toStdString() << ": " << e.what();
        }
        return names;
    }
};

TEST_F(SmallServicesDbTest, ActiveSyncClientsOfAUser)
{
    createTable(QStringLiteral("syncclients"), {"user_nr varchar(38)", "IsActive integer", "storniert DT"});
    const QString insert = QStringLiteral("insert into syncclients (user_nr, IsActive, storniert) values (?, ?, ?)");
    // An empty QVariant binds NULL, which stands for "not cancelled".
    exec(insert, {kMe, 1, QVariant()});
    exec(insert, {kMax, 0, QVariant()});
    exec(insert, {kAnna, 1, cancelled()});
    EXPECT_TRUE(HasActiveSyncClients());
    EXPECT_TRUE(HasActiveSyncClients(kMe));
    EXPECT_FALSE(HasActiveSyncClients(kMax)) << "inactive";
    EXPECT_FALSE(HasActiveSyncClients(kAnna)) << "cancelled";
    EXPECT_FALSE(HasActiveSyncClients(kNobody));
    // A failed query also answers no, so the empty message list shows that the three negative
    // answers came from the rows.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(SmallServicesDbTest, InvalidUserKeyRunsNoQuery)
{
    // No table: a query would fail and show the error box.
    EXPECT_FALSE(HasActiveSyncClients(QStringLiteral("x' or '1'='1")));
    EXPECT_TRUE(notifier->messages.isEmpty());
    // A valid key queries; the failure shows the box and answers no.
    EXPECT_FALSE(HasActiveSyncClients(kMax));
    // ASSERT stops the test here, since first() must not be called on an empty list.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(SmallServicesDbTest, TaskTemplates)
{
    createTable(QStringLiteral("todo"), {"todo_nr integer", "istemplate integer", "storniert DT"});
    // Each of the first two rows misses one condition: row 1 is no template, row 2 is a template
    // but cancelled. Only row 3 below meets both and turns the answer to yes.
    exec(QStringLiteral("insert into todo (todo_nr, istemplate, storniert) values (?, ?, ?)"), {1, 0, QVariant()});
    exec(QStringLiteral("insert into todo (todo_nr, istemplate, storniert) values (?, ?, ?)"), {2, 1, cancelled()});
    EXPECT_FALSE(HasTodoTemplates());
    exec(QStringLiteral("insert into todo (todo_nr, istemplate, storniert) values (?, ?, ?)"), {3, 1, QVariant()});
    EXPECT_TRUE(HasTodoTemplates());
}

TEST_F(SmallServicesDbTest, SearchWordsStayInsideTheirLiterals)
{
    createTable(QStringLiteral("clients"), {"clientname varchar(60)", "reference varchar(20)"});
    const QString insert = QStringLiteral("insert into clients (clientname, reference) values (?, ?)");
    exec(insert, {QStringLiteral("Bau Nord GmbH"), QStringLiteral("K-1")});
    exec(insert, {QStringLiteral("Bau Süd AG"), QStringLiteral("K-2")});
    exec(insert, {QStringLiteral("O'Brien Ltd"), QStringLiteral("K-3")});
    exec(insert, {QStringLiteral("Nordlicht"), QStringLiteral("N-7")});
    // ":now" looks like a named parameter and "{d" like an ODBC date escape. The row is found only
    // if both reach the server as plain text.
    exec(insert, {QStringLiteral("Termin :now {d 2024-01-01}"), QStringLiteral("K-5")});

    const struct {
        const char *search;
        QSet<QString> names;
    } cases[] = {
        {"Bau", {QStringLiteral("Bau Nord GmbH"), QStringLiteral("Bau Süd AG")}},
        {"Bau UND Nord", {QStringLiteral("Bau Nord GmbH")}},
        {"Süd ODER licht", {QStringLiteral("Bau Süd AG"), QStringLiteral("Nordlicht")}},
        {"K-3", {QStringLiteral("O'Brien Ltd")}},
        {"O'Brien", {QStringLiteral("O'Brien Ltd")}},
        {":now {d", {QStringLiteral("Termin :now {d 2024-01-01}")}},
        // Words that would end the literal find nothing and break nothing.
        {"x' or 'a'='a", {}},
        {"\\' or 1=1 or c.clientname like '", {}},
        {"x\\", {}},
    };
    // The names are compared as sets, so neither row order nor repeated names count. EXPECT lets
    // the remaining words run after a mismatch.
    for (const auto &c : cases)
        EXPECT_EQ(search(QString::fromUtf8(c.search)), c.names) << c.search;
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace smallservices_dbtest
