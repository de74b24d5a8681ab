#pragma once
// Small helpers shared by the tests: a notifier that records instead of
// showing, and whole-file reads and writes.

#include "kl_notifier.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {

// Keeps every notification and answers with its default button, or with the
// next scripted answer while there is one. Number queries are recorded and
// answered from the scripted numbers (none left: cancel).
class RecordingNotifier : public kl::Notifier {
public:
    int notify(const kl::TNotification &message) override
    {
        if (onNotify)
            onNotify(message);
        messages.append(message);
        return answers.isEmpty() ? message.defaultResult : answers.takeFirst();
    }
    bool askNumber(const kl::TNumberQuery &query, int &value) override
    {
        numberQueries.append(query);
        startValues.append(value);
        if (numbers.isEmpty())
            return false;
        value = numbers.takeFirst();
        return true;
    }
    bool askKey(const kl::TKeyQuery &query, QString &key) override
    {
        keyQueries.append(query);
        startKeys.append(key);
        if (keys.isEmpty())
            return false;
        key = keys.takeFirst();
        return true;
    }
    bool askDateTime(const kl::TDateTimeQuery &query, kl::TDateTime &value) override
    {
        dateTimeQueries.append(query);
        startDateTimes.append(value);
        if (dateTimes.isEmpty())
            return false;
        value = dateTimes.takeFirst();
        return true;
    }
    bool askText(const kl::TTextQuery &query, QString &value) override
    {
        textQueries.append(query);
        startTexts.append(value);
        if (textEntries.isEmpty())
            return false;
        value = textEntries.takeFirst();
        return true;
    }
    bool askCurrency(const kl::TCurrencyQuery &query, qint64 &amount) override
    {
        currencyQueries.append(query);
        startAmounts.append(amount);
        if (amounts.isEmpty())
            return false;
        amount = amounts.takeFirst();
        return true;
    }
    bool askTaskState(const kl::TTaskStateQuery &query, int &state, QString &comment, kl::TDateTime &date) override
    {
        taskStateQueries.append(query);
        startTaskStates.append(state);
        if (taskStates.isEmpty())
            return false;
        const TaskStateEntry entry = taskStates.takeFirst();
        state = entry.state;
        comment = entry.comment;
        date = entry.date;
        return true;
    }
    bool askFileName(const kl::TFileQuery &query, QString &path) override
    {
        fileQueries.append(query);
        startPaths.append(path);
        if (fileNames.isEmpty())
            return false;
        path = fileNames.takeFirst();
        return true;
    }
    QStringList texts() const
    {
        QStringList result;
        for (const kl::TNotification &m : messages)
            result << m.text;
        return result;
    }
    QList<kl::TNotification> messages;
    // Called with each message as it is given (to look at the state then).
    std::function<void(const kl::TNotification &)> onNotify;
    QList<int> answers;                     // scripted buttons, used first to last
    QList<kl::TNumberQuery> numberQueries;
    QList<int> startValues;                 // the value each number query started with
    QList<int> numbers;                     // scripted entries, used first to last
    QList<kl::TKeyQuery> keyQueries;
    QStringList startKeys;                  // the key each key query started with
    QStringList keys;                       // scripted picks, used first to last; none left: cancel
    QList<kl::TDateTimeQuery> dateTimeQueries;
    QList<kl::TDateTime> startDateTimes;    // the proposal each date-time query started with
    QList<kl::TDateTime> dateTimes;         // scripted entries, used first to last; none left: cancel
    QList<kl::TTextQuery> textQueries;
    QStringList startTexts;                 // the proposal each text query started with
    QStringList textEntries;                // scripted entries, used first to last; none left: cancel
    QList<kl::TCurrencyQuery> currencyQueries;
    QList<qint64> startAmounts;             // the proposal each amount query started with
    QList<qint64> amounts;                  // scripted entries (ten-thousandths), first to last; none left: cancel
    struct TaskStateEntry {
        int state = 6;
        QString comment;
        kl::TDateTime date = 0;
    };
    QList<kl::TTaskStateQuery> taskStateQueries;
    QList<int> startTaskStates;             // the state each task-state query started with
    QList<TaskStateEntry> taskStates;       // scripted entries, used first to last; none left: cancel
    QList<kl::TFileQuery> fileQueries;
    QStringList startPaths;                 // the start path of each file query
    QStringList fileNames;                  // scripted choices, used first to last; none left: cancel
};

// Writes the bytes to the file, creating its folder; a failure fails the test.
inline void writeFile(const QString &name, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        ADD_FAILURE() << "cannot write " << name.toStdString();
}

// The whole content of the file; empty when it cannot be read.
inline QByteArray readFile(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace kl::test
