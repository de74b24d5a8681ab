#pragma once
// Fixture for routines that work on the process-wide main connection: a fresh
// test database per test, the main connection opened to it, the system
// settings object, a recording notifier, and helpers that create small tables
// with column types that every test server understands.

#include "dbexec.h"
#include "kl_testdb.h"
#include "kl_testdbparams.h"
#include "kl_clock.h"
#include "kl_statementlogmarks.h"
#include "kl_testsupport.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "kladconnection.h"
#include "sysconfiguration.h"

#include <QVariantList>

#include <functional>
#include <memory>

namespace kl::test {

class MainDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        notifier = std::make_shared<RecordingNotifier>();
        scopedNotifier = std::make_unique<ScopedNotifier>(notifier);
        KLConfigInitialize();
        KLFuncsDBCoreInitialize();
        main = KLDBMainConnection();
        ASSERT_NE(main, nullptr);
        main->SetParams(suiteConnectionParams(params()));
        main->SetCheckCreateRightsAfterConnect(false);
        ASSERT_NO_THROW(main->Open());
    }

    void TearDown() override
    {
        if (main)
            main->Close();
        main = nullptr;
        KLFuncsDBCoreFinalize();
        KLConfigFinalize();
        KLClearCurrentUser();
        KLSetSingleUser(false);
        KLSetHideUsernames(false);
        scopedNotifier.reset();
        DbTest::TearDown();
    }

    // Brings the empty test database to what `build` makes of it through a
    // template (see buildThroughTemplate): the first test of the program and
    // `key` builds, the tests after it get a copy of the result, each its own.
    // `key` names the fixture and whatever else the result depends on (see
    // clockKey). `build` adds its failures to the test and returns false on
    // them. *copied, when given, says whether the test got a copy. False, with
    // a failure added, when the database could not be brought there.
    bool buildThroughTemplate(const QString &key, const std::function<bool()> &build, bool *copied = nullptr,
                              TemplateScope scope = TemplateScope::Program)
    {
        bool wasCopied = false;
        QString error;
        const TemplateSteps steps{build,
                                  [this] {
                                      closeDb();
                                      main->Close();
                                  },
                                  [this] {
                                      try {
                                          main->Open();
                                      } catch (const std::exception &) {
                                          return false;
                                      }
                                      return reopenDb();
                                  }};
        const bool ok = kl::test::buildThroughTemplate(database(), key, steps, &wasCopied, &error, scope);
        if (copied)
            *copied = wasCopied;
        if (!ok)
            ADD_FAILURE() << "building the test database (" << key.toStdString() << "): " << error.toStdString()
                          << "\n" << notifier->texts().join(u'\n').toStdString();
        return ok;
    }

    // Brings the database back to the template of `key` that buildThroughTemplate
    // made before, for a test that starts over from it several times. False,
    // with a failure added, when that fails.
    bool restartFromTemplate(const QString &key, TemplateScope scope = TemplateScope::Program)
    {
        closeDb();
        main->Close();
        QString error;
        const bool replaced = database().replaceWithTemplateOf(key, scope, &error);
        if (!replaced)
            ADD_FAILURE() << "starting over from the template (" << key.toStdString() << "): " << error.toStdString();
        try {
            main->Open();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "connecting again: " << e.what();
            return false;
        }
        return replaced && reopenDb();
    }

    // What rows written now depend on besides the program: the pinned moment,
    // or the day when the clock is the machine's.
    static QString clockKey()
    {
        const std::shared_ptr<Clock> clock = CurrentClock();
        if (dynamic_cast<const SystemClock *>(clock.get()))
            return QStringLiteral("day ") + CurrentUtcDateTime().date().toString(Qt::ISODate);
        return QStringLiteral("pinned ") + clock->nowUtc().toString(Qt::ISODateWithMs);
    }

    // The column type of a date-time on this server.
    QString dateTimeType() const
    {
        switch (server()) {
        case TestServer::SQLite: return QStringLiteral("DATETIME");
        case TestServer::MariaDB: return QStringLiteral("datetime");
        default: return QStringLiteral("timestamp");
        }
    }

    // A statement on the main connection; a failure fails the test.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        const StatementLogSection section("fixture");
        try {
            KLDBExecSQLParamsAdc(main, sql, values);
        } catch (const std::exception &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.what();
        }
    }

    // One statement for many rows on the main connection, prepared once
    // (KLDBExecSQLRepeatedParams): a fixture's many rows cost a round trip
    // each instead of a statement each. A failure fails the test.
    void execRepeated(const QString &sql, const QList<QVariantList> &rows)
    {
        const StatementLogSection section("fixture");
        try {
            KLDBExecSQLRepeatedParams(sql, rows, main);
        } catch (const std::exception &e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.what();
        }
    }

    // Creates a table from "name type" column texts; the type "DT" stands for
    // this server's date-time type. Reserved words can be written "{id word}".
    void createTable(const QString &table, const QStringList &columns)
    {
        QStringList cols;
        for (QString c : columns) {
            if (c.endsWith(QStringLiteral(" DT")))
                c = c.left(c.size() - 2) + dateTimeType();
            cols << c;
        }
        exec(QStringLiteral("create table %1 (%2)").arg(table, cols.join(QStringLiteral(", "))));
    }

    // The table of internal messages with the columns the senders write.
    void createMessagingTable()
    {
        createTable(QStringLiteral("messaging"),
                    {QStringLiteral("messaging_nr varchar(38) not null primary key"),
                     QStringLiteral("messagetype integer"), QStringLiteral("command integer"),
                     QStringLiteral("notificationobject_nr varchar(38)"), QStringLiteral("{id parameter} varchar(255)"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("date_valid_till DT"),
                     QStringLiteral("date_created DT"), QStringLiteral("creator_nr varchar(38)")});
    }

    // The number of statements the call sends on the main connection.
    int statementsOf(const std::function<void()> &call)
    {
        int sent = 0;
        main->SetStatementObserver([&sent](const QString &) { ++sent; });
        call();
        main->SetStatementObserver({});
        return sent;
    }

    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scopedNotifier;
    TKLADConnection *main = nullptr;
};

// MainDbTest with the database functions started (their caches and lookups).
class FuncsDbTest : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLFuncsInitialize();
    }
    void TearDown() override
    {
        KLFuncsFinalize();
        MainDbTest::TearDown();
    }
};

} // namespace kl::test
