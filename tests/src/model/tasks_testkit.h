#pragma once
// Fixture of the task procedures on every test server: the tables of tasks
// and of what hangs on them (notes, reminders, documents and their links,
// history, task groups) as a new database of the newest level has them, the
// pinned clock (10.03.2025 12:00), the signed-in user S, the users U1 (Uwe
// Uhrig) and U2 (Vera Vogt), the project A (Altbau), rows written directly,
// the broadcasts and desktop alerts heard, and readers of task columns.

#include "kl_desktop.h"
#include "klitemchanged.h"
#include "klmessaging.h"
#include "timeentries_testkit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {

class TasksDbTest : public TimeEntriesDbTest {
protected:
    // Without the users and project A: fixtures that write their own.
    explicit TasksDbTest(bool withRows = true) : m_withRows(withRows)
    {
        needLevelTables({QStringLiteral("notes"), QStringLiteral("reminders"), QStringLiteral("documents"),
                         QStringLiteral("documentprojects"), QStringLiteral("documentlinks"),
                         QStringLiteral("documentfolders"), QStringLiteral("history"),
                         QStringLiteral("todogroups")});
    }

    void SetUp() override
    {
        TimeEntriesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        if (m_withRows) {
            addUser(kUserS, QStringLiteral("Susi"), QStringLiteral("Sorglos"));
            addUser(U1, QStringLiteral("Uwe"), QStringLiteral("Uhrig"));
            addUser(U2, QStringLiteral("Vera"), QStringLiteral("Vogt"));
            addProject(A, QStringLiteral("Altbau"), 0);
        }
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &data,
                                  const QString &guid, TKLItemChangedState &state) {
            broadcasts << told(type, state, guid) + (data.isEmpty() ? QString() : u'/' + data);
        });
        savedAlert = KLShowDesktopAlertHook().set([this](const TKLDesktopAlert &alert) {
            alerts << QStringLiteral("%1 (%2 ms)").arg(alert.message).arg(alert.hideAfterMs);
        });
    }
    void TearDown() override
    {
        KLShowDesktopAlertHook().set(savedAlert);
        KLClearOnItemChanged();
        KLSetInternalMessagingActive(false);
        TimeEntriesDbTest::TearDown();
    }

    static QString told(TKLItemType type, TKLItemChangedState state, const QString &key)
    {
        return QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key);
    }

    // ---- rows

    // A task of U1 on A unless said otherwise.
    struct TaskRow {
        QString project = testKey(1);
        QString user = testKey(5);
        QString creator = kUserS;
        QString subject = QStringLiteral("Aufgabe");
        int number = 0;
        int minutes = 0;
        int notes = 0;
        int attachments = 0;
        int state = 0;
        bool isTemplate = false;
        QString group = kNoneKey;
        bool cancelled = false;
    };
    void addTaskRow(const QString &key, const TaskRow &t)
    {
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, user_nr, creator_nr, text, todonumber, priority, "
                            "minutesneeded, notecount, attachmentcount, taskstate, istemplate, todogroup_nr, "
                            "todocategory_nr, incharge_nr, date_created, lastchange, storniert) values "
                            "(?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?, :utcnow, %1)")
                 .arg(t.cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {key, t.project, t.user, t.creator, t.subject, t.number, t.minutes, t.notes, t.attachments, t.state,
              t.isTemplate ? 1 : 0, t.group, kNoneKey, kNoneKey, EncodeDateTime(2025, 1, 2, 8, 0, 0).toQDateTime()});
    }
    void addNote(const QString &key, const QString &task)
    {
        exec(QStringLiteral("insert into notes (note_nr, client_nr, project_nr, todo_nr, subject, creator_nr, "
                            "lastchange) values (?, ?, ?, ?, 'Notiz', ?, :utcnow)"),
             {key, kNoneKey, kNoneKey, task, kUserS});
    }
    // An open reminder of the object for the user, due on the date with the lead time in days.
    void addReminder(const QString &key, const QString &object, const QString &user, TDateTime due = 0,
                     int leadDays = 0)
    {
        exec(QStringLiteral("insert into reminders (reminder_nr, tablename, object_nr, user_nr, date_due, "
                            "date_remind_again, leadtime, objecttext, creator_nr, lastchange) values "
                            "(?, 'todo', ?, ?, ?, ?, ?, 'Aufgabe', ?, :utcnow)"),
             {key, object, user, dateValue(due), dateValue(due == 0 ? due : TDateTime(due.days() - leadDays)),
              dateValue(TDateTime(double(leadDays))), kUserS});
    }
    // A database document with its live project link to the task.
    void addDocument(const QString &key, const QString &link, const QString &task, const QString &project)
    {
        exec(QStringLiteral("insert into documents (document_nr, documentnumber, title, filename, type, state, "
                            "documentfolder_nr, creator_nr, lastchange) values (?, 1, 'Plan', 'plan.txt', 0, 1, ?, ?, "
                            ":utcnow)"),
             {key, kNoneKey, kUserS});
        exec(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, client_nr, "
                            "parent_project_nr, project_nr, todo_nr, creator_nr, lastchange) values "
                            "(?, ?, ?, ?, ?, ?, ?, :utcnow)"),
             {link, key, kClient, project, project, task, kUserS});
    }
    static QVariant dateValue(TDateTime value)
    {
        return value == 0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(value.toQDateTime());
    }

    // A file below the temporary folder; its path.
    QString sourceFile(const QString &relative, const QByteArray &data = QByteArrayLiteral("Inhalt"))
    {
        const QString name = files.path() + u'/' + relative;
        writeFile(name, data);
        return name;
    }

    // ---- reading back

    QString taskText(const QString &key, const QString &column)
    {
        return text(QStringLiteral("select %1 from todo where todo_nr = :k").arg(column), {{"k", key}});
    }
    int taskNumber(const QString &key, const QString &column) { return taskText(key, column).toInt(); }
    QDateTime taskTime(const QString &key, const QString &column)
    {
        return dateTime(QStringLiteral("select %1 from todo where todo_nr = :k").arg(column), {{"k", key}});
    }
    bool isCancelled(const QString &table, const QString &keyColumn, const QString &key)
    {
        return text(QStringLiteral("select storniert from %1 where %2 = :k").arg(table, keyColumn), {{"k", key}})
               != QStringLiteral("<null>");
    }
    int rowCount(const QString &table) { return count(QStringLiteral("select count(*) from %1").arg(table)); }
    // "subject:text" of the task's notes, sorted, joined by "|".
    QString noteSubjects(const QString &task)
    {
        QStringList subjects;
        auto q = KLDBOpenSQLParams(QStringLiteral("select subject, text from notes where todo_nr = :k"),
                                   {{"k", task}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            subjects << q->Fields(0).AsString() + u':' + q->Fields(1).AsString();
        subjects.sort();
        return subjects.join(u'|');
    }
    // The internal messages as "command>recipient" joined by blanks, ordered by command and recipient.
    std::string messages()
    {
        QStringList result;
        auto q = KLDBOpenSQLParams(QStringLiteral("select command, user_nr from messaging order by command, user_nr"),
                                   {}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            result << QStringLiteral("%1>%2").arg(q->Fields(0).AsInteger()).arg(q->Fields(1).AsString());
        return result.join(u' ').toStdString();
    }

    // 10.03.2025 00:00 and 12:00 local, the pinned clock's day and moment.
    const TDateTime today = EncodeDateTime(2025, 3, 10, 0, 0, 0);
    const TDateTime now = EncodeDateTime(2025, 3, 10, 12, 0, 0);

    const QString A = testKey(1), U1 = testKey(5), U2 = testKey(6);
    QStringList broadcasts;
    QStringList alerts;
    QTemporaryDir files;

private:
    const bool m_withRows;
    TKLShowDesktopAlertHook savedAlert;
};

} // namespace kl::test
