#pragma once
// A task source of the tasks a test gives, for the import's tests: it
// remembers the keys it was asked to store and can fail its read or its
// write.

#include "taskicalsource.h"

namespace kl::test {

// A source of the tasks given; remembers what it was asked to store.
class TListTaskSource : public TKLTaskSource {
public:
    QString Name() const override { return QStringLiteral("Liste"); }
    bool Available(QString &) const override { return true; }
    bool ReadTasks(QList<TKLTask> &tasks, QString &error) override
    {
        error = readError;
        if (!readError.isEmpty())
            return false;
        tasks = entries;
        for (int i = 0; i < tasks.size(); ++i)
            tasks[i].sourceIndex = i;
        return true;
    }
    bool WriteKeys(const QList<TKLTask> &tasks, QString &error) override
    {
        writes << tasks;
        error = writeError;
        return writeError.isEmpty();
    }
    QList<TKLTask> entries;
    QString readError;
    QString writeError;
    QList<QList<TKLTask>> writes;
};

} // namespace kl::test
