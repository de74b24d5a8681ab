// The transaction object on every server type: commit keeps the rows, every
// way out without commit takes them back, a nested one joins the outer
// transaction and spoils it when it ends without commit, and a transaction
// that cannot begin says why.

#include "dbexec.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace kl;
using namespace kl::test;

namespace {

class TransactionDb : public SuiteDbTest {
protected:
    void SetUp() override
    {
        SuiteDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLDBExecSQLParamsAdc(adc.get(), QStringLiteral("create table txn (k int not null primary key, s varchar(10))"),
                             {});
    }

    const QString insertSql = QStringLiteral("insert into txn (k, s) values (?, 'x')");
    void insert(int key) { KLDBExecSQLParamsAdc(adc.get(), insertSql, {key}); }

    // The rows as a connection of its own sees them: only committed ones.
    int committedRows()
    {
        TKLADConnection other;
        other.SetParams(adc->Params());
        other.SetCheckCreateRightsAfterConnect(false);
        other.Open();
        return KLDBOpenSQLValue(QStringLiteral("select count(*) from txn"), TVariant(-1), false, &other).toInt();
    }

    TestHome home;   // the log of a failed rollback stays in here
};

} // namespace

TEST_F(TransactionDb, CommitKeepsTheRowsAndEndsTheTransaction)
{
    {
        TKLTransaction txn(*adc);
        EXPECT_TRUE(txn.active());
        EXPECT_FALSE(txn.joined());
        EXPECT_TRUE(adc->InTransaction());
        insert(1);
        insert(2);
        txn.commit();
        EXPECT_FALSE(txn.active());
        EXPECT_FALSE(adc->InTransaction());
        // Ended: a second commit is a mistake, said so.
        EXPECT_THROW(txn.commit(), Exception);
    }
    EXPECT_EQ(committedRows(), 2);
}

// Every way out of the scope without commit rolls back, the connection stays
// usable, and the rows written before the transaction stay.
TEST_F(TransactionDb, LeavingWithoutCommitRollsBack)
{
    struct Case {
        const char *name;
        std::function<void(TKLTransaction &)> leave;
    };
    const Case cases[] = {
        {"scope left", [](TKLTransaction &) {}},
        {"explicit rollback", [](TKLTransaction &txn) { txn.rollback(); }},
        {"exception", [](TKLTransaction &) { throw std::runtime_error("stop"); }},
        // A failed statement (its error swallowed) ends the transaction on
        // PostgreSQL, not on the others: the rollback must work either way.
        {"failed statement",
         [this](TKLTransaction &) { EXPECT_FALSE(KLDBExecSQLValues(insertSql, {100}, false, nullptr, adc.get())); }},
    };
    insert(100);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TKLTransaction txn(*adc);
            insert(1);
            insert(2);
            c.leave(txn);
        } catch (const std::exception &) {
        }
        EXPECT_FALSE(adc->InTransaction());
        EXPECT_EQ(committedRows(), 1);
        EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select count(*) from txn"), TVariant(-1), false, adc.get()).toInt(), 1);
    }
}

// A nested transaction joins the outer one: committed, its rows go with the
// outer commit; left without commit, the outer commit takes everything back
// and raises, even when the part's failure was swallowed on the way.
TEST_F(TransactionDb, NestedTransactionJoinsAndSpoilsTheOuterOneWhenLeft)
{
    {
        TKLTransaction outer(*adc);
        insert(1);
        {
            TKLTransaction inner(*adc);
            EXPECT_TRUE(inner.joined());
            insert(2);
            inner.commit();
            EXPECT_TRUE(adc->InTransaction());   // the inner commit commits nothing
        }
        EXPECT_EQ(committedRows(), 0);
        outer.commit();
    }
    EXPECT_EQ(committedRows(), 2);

    for (const bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "outer begun by hand" : "outer object");
        std::optional<TKLTransaction> outer;
        if (byHand)
            adc->StartTransaction();
        else
            outer.emplace(*adc);
        insert(3);
        try {
            TKLTransaction inner(*adc);
            insert(4);
            throw std::runtime_error("part failed");
        } catch (const std::exception &) {
            // swallowed: the outer commit must still refuse
        }
        EXPECT_TRUE(adc->InTransaction());
        EXPECT_TRUE(adc->RollbackOnly());
        try {
            if (byHand)
                adc->Commit();
            else
                outer->commit();
            ADD_FAILURE() << "the spoilt transaction was committed";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Die Transaktion wurde zurückgenommen, weil ein Teil von ihr fehlschlug."));
        }
        EXPECT_FALSE(adc->InTransaction());
        EXPECT_FALSE(adc->RollbackOnly());
        EXPECT_EQ(committedRows(), 2);
    }

    // The next transaction starts clean.
    TKLTransaction next(*adc);
    insert(5);
    next.commit();
    EXPECT_EQ(committedRows(), 3);
}

// A closed connection is connected by the begin; one that cannot be connected
// raises the connect error and holds no transaction.
TEST_F(TransactionDb, BeginConnectsAClosedConnectionOrSaysWhyNot)
{
    adc->Close();
    {
        TKLTransaction txn(*adc);
        EXPECT_TRUE(txn.active());
        insert(1);
        txn.commit();
    }
    EXPECT_EQ(committedRows(), 1);

    struct Case {
        const char *name;
        std::function<void(TKLADConnection &)> configure;
        QString message;   // the start of the error text; empty: the server's own
    };
    const QString missing = server() == TestServer::SQLite || server() == TestServer::Firebird
                                ? home.root() + QStringLiteral("/missing/kl.db")
                                : QStringLiteral("klmissing");
    const Case cases[] = {
        {"no parameters", [](TKLADConnection &) {},
         QStringLiteral("Unbekannter Datenbanktyp (DriverID \"\"): keine Verbindung möglich.")},
        {"missing database",
         [&](TKLADConnection &c) {
             c.SetParams(adc->Params());
             c.SetParamValue(QStringLiteral("Database"), missing);
             c.SetParamValue(QStringLiteral("OpenMode"), QStringLiteral("ReadWrite"));
         },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLADConnection closed;
        closed.SetCheckCreateRightsAfterConnect(false);
        c.configure(closed);
        try {
            TKLTransaction txn(closed);
            ADD_FAILURE() << "began on a connection that cannot connect";
        } catch (const EDBConnectError &e) {
            const QString &text = e.message();
            EXPECT_FALSE(text.trimmed().isEmpty());
            if (!c.message.isEmpty()) {
                EXPECT_EQ(text, c.message);
            }
        }
        EXPECT_FALSE(closed.Connected());
        EXPECT_FALSE(closed.InTransaction());
    }
}

// The runner commits what a successful work wrote and takes back what a work
// that says no, raises or met a failed statement wrote, answering whether it
// committed.
TEST_F(TransactionDb, TheRunnerCommitsOnlyWorkThatSucceeds)
{
    const struct {
        const char *name;
        std::function<bool()> work;
        bool result;
        int rows;
    } cases[] = {
        {"success", [&] { insert(1); insert(2); return true; }, true, 2},
        {"refusal", [&] { insert(3); return false; }, false, 2},
        {"exception", [&]() -> bool { insert(4); throw std::runtime_error("kaputt"); }, false, 2},
        {"failed statement", [&] { insert(5); insert(5); return true; }, false, 2},
        // A part that passes over its failed statement does not save the rest.
        {"failed statement passed over",
         [&] {
             insert(6);
             KLDBExecSQLValues(insertSql, {6}, false, nullptr, adc.get());
             insert(7);
             return true;
         },
         false, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KLDBRunInTransaction(*adc, c.work), c.result);
        EXPECT_FALSE(adc->InTransaction());
        EXPECT_EQ(committedRows(), c.rows);
    }
}
