#pragma once
// Fixture helpers the schema tests share: a test database on every server, the
// table `system` at a level with the patch log, tables of the base schema, a new
// database of level 82, a step run with an open recording progress, and single
// values read back through the program's SQL layer or, past it, through the
// test's own connection (which sees only what is committed).

#include "baseschema.h"
#include "columntypes.h"
#include "dbexec.h"
#include "kl_testfullschema.h"
#include "level74_testkit.h"
#include "kladquery.h"
#include "patchdriver.h"
#include "schema_testbasics.h"
#include "schemacatalog.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace kl::test {

// A patch step function.
using TKLStepFunction = bool (*)(TKLADConnection *, TKLPatchProgressSink *, QStringList *, bool);

class SchemaDbTest : public FullSchemaDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        type = quint8(serverType());
        KLDBSetColumnTypes(type);
    }
    void TearDown() override
    {
        ClosePatchlevelProgress();
        MainDbTest::TearDown();
    }

    // The table `system` (with its row at `level` unless negative), the column
    // types of this server and the patch log.
    void createSystemTable(int level = -1)
    {
        exec(KLDBCreateTableSystemBuildSQL(type, QString()));
        KLDBSetColumnTypes(type);
        if (level >= 0)
            exec(QStringLiteral("insert into {id system} (system_nr, patchlevel) values "
                                "('{AAAAAAAA-0000-0000-0000-000000000001}', %1)")
                     .arg(level));
        exec(KLDBCreateTablePatchlogSQL(type));
    }
    // A table as the base schema creates it.
    void baseTable(const QString &name)
    {
        const TKLSchemaTable *t = KLDBFindBaseSchemaTable(name);
        ASSERT_NE(t, nullptr) << str(name);
        exec(KLDBCreateTableBuildSQL(*t, type));
    }
    // The base schema on the system table, with the progress open as the
    // driver opens it for a new database.
    bool createBaseSchema(QStringList &log)
    {
        TKLScopedPatchProgressSink scoped(&sink);
        ShowPatchlevelProgress(nullptr, true);
        const bool ok = KLDBCreateSchema(main, nullptr, &log);
        ClosePatchlevelProgress();
        return ok;
    }
    // A database at level 74 (see level74_testkit.h). It depends on nothing
    // but the program, so the first test of the program builds it and the
    // others get a copy; a failure fails the test.
    void buildLevel74()
    {
        ASSERT_TRUE(buildThroughTemplate(QStringLiteral("level 74"), [this] {
            buildLevel74Database([this](const QString &sql) { exec(sql); }, type);
            return !HasFailure();
        }));
    }
    // Runs a step with the progress open, as the driver does; its error lines in `errors`.
    bool runStep(TKLStepFunction step, bool ignoreErrors = false)
    {
        TKLScopedPatchProgressSink scoped(&sink);
        ShowPatchlevelProgress(nullptr, false);
        errors.clear();
        const bool ok = step(main, nullptr, &errors, ignoreErrors);
        ClosePatchlevelProgress();
        return ok;
    }

    // The first field of the first row through the program's SQL layer (macros
    // and escapes expanded); no row or a failure fails the test.
    QVariant value(const QString &sql)
    {
        try {
            auto q = KLDBOpenSQLAdc(main, sql, false);
            if (!q || q->Eof()) {
                ADD_FAILURE() << str(sql) << ": no row";
                return {};
            }
            return q->Fields(0).Value();
        } catch (const std::exception &e) {
            ADD_FAILURE() << str(sql) << ": " << e.what();
            return {};
        }
    }
    int count(const QString &sql) { return value(sql).toInt(); }
    int level() { return count(QStringLiteral("select patchlevel from {id system}")); }

    // The same through the test's own connection, past the program's SQL layer.
    QVariant rawValue(const QString &sql)
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << str(sql) << ": " << str(q.lastError().text());
            return {};
        }
        return q.value(0);
    }
    int rawCount(const QString &sql) { return rawValue(sql).toInt(); }
    // Each table holds that many rows (read through the test's own connection).
    void expectRawRowCounts(std::initializer_list<std::pair<const char *, int>> expected)
    {
        for (const auto &[table, rows] : expected)
            EXPECT_EQ(rawCount(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), rows) << table;
    }

    quint8 type = 0;
    TKLRecordingPatchProgress sink;
    QStringList errors;
};

} // namespace kl::test
