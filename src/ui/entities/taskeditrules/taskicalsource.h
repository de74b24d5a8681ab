#pragma once
// Where the task import reads its tasks: a task source lists task records with
// typed values (dates as day-based values, 0 when unset; numbers as numbers,
// never locale text) and keeps the key of the task row each one was imported
// into, so that a second import updates the row. The program's source is an
// iCalendar file (its VTODO entries, read through libical); tests may bring
// their own.

#include "kl_datetime.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kl {

// One task of a source. The numbers follow the calendar programs' task items:
// Status 0 not started, 1 in progress, 2 complete, 3 waiting, 4 deferred;
// Importance 0 low, 1 normal, 2 high.
struct TKLTask {
    QString todo_nr;          // the key of the task row; empty until one is given
    QString subject;
    TDateTime StartDate;      // 0: not set
    TDateTime DueDate;
    TDateTime DateCompleted;
    TDateTime CreationTime;
    QString body;
    int TotalWork = 0;        // minutes
    int ActualWork = 0;       // minutes
    int Status = 0;
    int PercentComplete = 0;
    int Importance = 1;
    int sourceIndex = -1;     // the task's place in its source (for the keys written back)
};

class TKLTaskSource {
public:
    virtual ~TKLTaskSource() = default;
    // What the messages call the source (the file name).
    virtual QString Name() const = 0;
    // Whether the source can be read at all; false with the reason.
    virtual bool Available(QString &why) const = 0;
    // Every task of the source in its order (sourceIndex set). False with a
    // message for the user when the source cannot be read; then no task.
    virtual bool ReadTasks(QList<TKLTask> &tasks, QString &error) = 0;
    // Stores the keys of these tasks (read by the last ReadTasks and given a
    // key since) in one go: all of them or none. False with the message.
    virtual bool WriteKeys(const QList<TKLTask> &tasks, QString &error) = 0;
};

// ---- the value tables of the calendar properties

// PRIORITY 1 to 4: high (2); 5, 0 or absent: normal (1); 6 to 9: low (0).
int KLTaskIcalImportance(int icalPriority, bool present);
// STATUS IN-PROCESS 1, COMPLETED 2, NEEDS-ACTION (and anything else) 0; a set
// X-KL-STATUS (the numbers above, or WAITING / DEFERRED) wins over it.
int KLTaskIcalStatus(const QString &status, const QString &klStatus);

// The VTODO entries of an iCalendar file. A key is kept in the entry's
// property X-KL-TODO-NR; new keys are inserted into the file in one atomic
// rewrite that keeps the file's owner, group and mode, and only when the file
// is still what was read.
class TKLIcalTaskSource : public TKLTaskSource {
public:
    explicit TKLIcalTaskSource(const QString &fileName) : m_fileName(fileName) {}

    QString Name() const override { return m_fileName; }
    bool Available(QString &why) const override;
    // A malformed file gives "Die Datei <name> ist fehlerhaft (Zeile <n>): ..."
    // with the number of the line at fault; a file of more than 32 MB is
    // refused unread.
    bool ReadTasks(QList<TKLTask> &tasks, QString &error) override;
    bool WriteKeys(const QList<TKLTask> &tasks, QString &error) override;

private:
    QString m_fileName;
    QByteArray m_bytes;                // the file as last read
    QList<int> m_todoEndLines;         // per entry, the 0-based line of its END:VTODO
};

} // namespace kl
