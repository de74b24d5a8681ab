#pragma once
// The task list's database of tasks_testdb.h (Anna signed in, 10.03.2026
// 10:00) for the bulk changes, the deletion and the export: "Für Bert" is
// Bert's task created by Bert, rights are granted per test, the broadcasts
// are heard, and task columns are read back.

#include "tasks_testdb.h"

#include "kl_testrights.h"
#include "klitemchanged.h"
#include "taskbulk.h"

namespace kl::test {

class TaskBulkDbTest : public TaskListDbTest {
protected:
    void SetUp() override
    {
        TaskListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("update todo set creator_nr = ? where todo_nr = ?"), {kTdBert, kTdFuerBert});
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &guid, TKLItemChangedState &state) {
            broadcasts << told(type, state, guid);
        });
    }
    void TearDown() override
    {
        KLClearOnItemChanged();
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        TaskListDbTest::TearDown();
    }

    static QString told(TKLItemType type, TKLItemChangedState state, const QString &key)
    {
        return QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key.toUpper());
    }
    void grant(std::initializer_list<const char16_t *> rights) { KLGrantRightsForTest(rights); }

    // A task as the checks see it, read from its row.
    TKLTaskBulkTask task(const QString &key)
    {
        return {key, taskText(key, QStringLiteral("user_nr")), taskText(key, QStringLiteral("creator_nr")),
                taskText(key, QStringLiteral("text")), QString()};
    }
    QString taskText(const QString &key, const QString &column)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from todo where todo_nr = :k").arg(column),
                                         {{QStringLiteral("k"), key}}, false, main);
        return q->IsEmpty() ? QStringLiteral("<no row>")
               : q->Fields(0).IsNull() ? QStringLiteral("<null>")
                                       : q->Fields(0).AsString();
    }
    int taskNumber(const QString &key, const QString &column) { return taskText(key, column).toInt(); }
    QDateTime taskTime(const QString &key, const QString &column)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from todo where todo_nr = :k").arg(column),
                                         {{QStringLiteral("k"), key}}, false, main);
        return q->IsEmpty() || q->Fields(0).IsNull() ? QDateTime() : q->Fields(0).AsDateTime().toQDateTime();
    }
    bool cancelled(const QString &key) { return taskText(key, QStringLiteral("storniert")) != QStringLiteral("<null>"); }

    QStringList broadcasts;
};

} // namespace kl::test
