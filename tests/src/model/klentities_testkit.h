#pragma once
// Fixture of the entity tests on every test server: the tables the tests need
// as a new database of the newest level has them (built from the DDL the
// schema code issues for that server type, without the rest of the database),
// the clock pinned, a signed-in user S, connections of their own reaching the
// test database, and small readers of stored values.

#include "dbfactory.h"
#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "modelpatchhooks.h"
#include "schemamodel_testkit.h"
#include "sqldialect.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <map>
#include <memory>

namespace kl::test {

// A GUID key of the number.
inline QString testKey(int n)
{
    return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
}

inline const QString kNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// The signed-in user of every test.
inline const QString kUserS = testKey(900);

class EntityDbTest : public MainDbTest {
protected:
    void SetUp() override
    {
        if (!m_levelTables.isEmpty())
            startFromTemplate(levelTablesKey());
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!m_levelTables.isEmpty()) {
            ASSERT_TRUE(buildThroughTemplate(levelTablesKey(), [this] {
                createLevelTables(m_levelTables);
                return !HasFailure();
            }));
        }
        clock = std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 10), QTime(12, 0), QTimeZone::systemTimeZone()));
        scopedClock = std::make_unique<ScopedClock>(clock);
        KLSetCurrentUser({kUserS, QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), false, 0, QString(), QString()});
        // Lists and direct inserts open connections of their own.
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));
    }
    void TearDown() override
    {
        KLDBSetConnectionParamsText(QString());
        scopedClock.reset();
        MainDbTest::TearDown();
    }

    // Called by a fixture's constructor: tables that every test of the
    // fixture needs, as a new database of the newest level has them. SetUp
    // makes them before any row is written, through one template per set of
    // tables, so that a test starts from a copy instead of issuing their DDL
    // again (dear on Firebird and PostgreSQL).
    void needLevelTables(const QStringList &names)
    {
        for (const QString &name : names)
            if (!m_levelTables.contains(name))
                m_levelTables << name;
    }

    // Creates the tables as a new database of the newest level has them.
    void createLevelTables(const QStringList &names)
    {
        const TSchemaModel &catalogue = levelCatalogue(serverType());
        const TKLSqlDialect &dialect = KLDBSqlDialect(serverType());
        for (const QString &name : names) {
            const TModelTable *table = catalogue.table(name);
            ASSERT_NE(table, nullptr) << name.toStdString();
            QStringList columns;
            for (const TModelColumn &c : table->columns) {
                QString column = dialect.quoteIdentifier(c.name) + u' ' + c.type;
                if (!c.defaultText.isEmpty())
                    column += QStringLiteral(" default ") + c.defaultText;
                columns << column;
            }
            if (!table->primaryKey.isEmpty())
                columns << QStringLiteral("PRIMARY KEY (%1)").arg(table->primaryKey.join(u','));
            exec(QStringLiteral("create table %1 (%2)").arg(name, columns.join(QStringLiteral(", "))));
        }
    }

    // The first value of the first row on the main connection; "<no row>" when none.
    QVariant value(const QString &sql, const TKLBoundValues &values = {})
    {
        const kl::test::StatementLogSection section("fixture");
        auto q = KLDBOpenSQLParams(sql, values, false, main);
        return q->IsEmpty() ? QVariant(QStringLiteral("<no row>")) : q->Fields(0).Value();
    }
    QString text(const QString &sql, const TKLBoundValues &values = {})
    {
        const QVariant v = value(sql, values);
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    int count(const QString &sql, const TKLBoundValues &values = {}) { return value(sql, values).toInt(); }
    // The date-time column of the first row.
    QDateTime dateTime(const QString &sql, const TKLBoundValues &values = {})
    {
        const kl::test::StatementLogSection section("fixture");
        auto q = KLDBOpenSQLParams(sql, values, false, main);
        return q->IsEmpty() || q->Fields(0).IsNull() ? QDateTime() : q->Fields(0).AsDateTime().toQDateTime();
    }

    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> scopedClock;

private:
    QString levelTablesKey() const { return QStringLiteral("level tables: ") + m_levelTables.join(u','); }

    QStringList m_levelTables;

    // The catalogue of a new database of the server type, built once per process.
    static const TSchemaModel &levelCatalogue(int type)
    {
        static std::map<int, TSchemaModel> catalogues;
        auto it = catalogues.find(type);
        if (it == catalogues.end()) {
            KLInstallModelPatchHooks();
            QStringList ddl;
            QString failure;
            it = catalogues.emplace(type, KLTestBuildNewDatabaseCatalogue(type, &ddl, &failure)).first;
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        }
        return it->second;
    }
};

} // namespace kl::test
