#pragma once
// A task list lent to a bulk run in the tests: the selection given, what the
// run asked of it recorded.

#include "taskbulk.h"

#include "kl_notifier.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace kl::test {

// A tree lent to the run: the selection given, what the run asked of it recorded.
class TaskBulkTestHost : public TKLTaskBulkHost {
public:
    std::vector<TKLTaskBulkTask> tasks;
    int extraSelectedNodes = 0;   // selected group nodes
    bool focused = true;
    std::optional<QString> answer = QStringLiteral("erledigt laut Kunde");
    int reads = 0, sums = 0, repaints = 0;
    QStringList asked, notices, updates;

    int SelectedNodeCount() const override { return int(tasks.size()) + extraSelectedNodes; }
    std::vector<TKLTaskBulkTask> SelectedTasks() const override { return tasks; }
    std::optional<TKLTaskBulkTask> FocusedTask() const override
    {
        if (!focused || tasks.empty())
            return std::nullopt;
        return tasks.front();
    }
    void UpdateNode(const QString &key, TKLTaskBulkField field, const TKLTaskBulkValue &value) override
    {
        updates << QStringLiteral("%1:%2:%3").arg(key).arg(int(field)).arg(value.text);
    }
    void ReadAll() override { ++reads; }
    void RecalcGroupSums() override { ++sums; }
    void Repaint() override { ++repaints; }
    TKLForm *OwnerForm() const override { return nullptr; }
    std::optional<QString> AskStateComment(int state, const QString &proposed) override
    {
        asked << QStringLiteral("%1:%2").arg(state).arg(proposed);
        return answer;
    }
    void ShowNotice(const TNotification &notice) override { notices << notice.text; }
};

} // namespace kl::test
