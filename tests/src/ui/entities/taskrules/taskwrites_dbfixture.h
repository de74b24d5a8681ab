/*
 * Extends the task list's database fixture so that a test can run a write and then compare what
 * reached the tables and what was announced to the rest of the program. SetUp hooks the global
 * item-changed callback and collects each call as text in broadcasts, while TearDown takes the
 * hook and the global switches back before the base fixture ends. The readers query the database
 * directly, and the writers insert rows by plain SQL under keys built from small numbers, so
 * neither goes through the code being tested.
 */
#pragma once
// The task list's fixture (tasks_testdb.h) for the tests of what the cells,
// copies and moves write: the rights granted per test, the broadcasts and
// internal messages heard, notes and documents of a task written directly,
// and readers of task columns.

#include "tasks_testdb.h"

#include "kl_testrights.h"
#include "klitemchanged.h"
#include "klmessaging.h"

namespace kl::test {

class TaskWritesDbTest : public TaskListDbTest {
protected:
    void SetUp() override
    {
        TaskListDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before going on. TearDown still runs in that case.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The callback captures this, so it must not outlive the fixture object; TearDown clears
        // it. It only listens and leaves state as it was handed in.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &data,
                                  const QString &guid, TKLItemChangedState &state) {
            // The data part is added only when there is some, so a broadcast without data equals
            // the plain result of told() and tests can build their expected entries with it.
            broadcasts << told(type, state, guid) + (data.isEmpty() ? QString() : u'/' + data);
        });
    }
    void TearDown() override
    {
        // Callback, messaging, rights and project time are global to the process, and what stays
        // set would reach the next test.
        KLClearOnItemChanged();
        KLSetInternalMessagingActive(false);
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        TaskListDbTest::TearDown();
    }

    static QString told(TKLItemType type, TKLItemChangedState state, const QString &key)
    {
        return QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key.toUpper());
    }

    // A column of the task; "<null>" for NULL, "<none>" without the row.
    QString taskColumn(const QString &todo_nr, const QString &column)
    {
        const StatementLogSection section("fixture");
        // A column name can't be a bound value, so it is put into the statement as text; the key
        // is bound. The column must come from the test itself.
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from todo where todo_nr = :k").arg(column),
                                         {{QStringLiteral("k"), todo_nr}}, false, main);
        if (q->Eof())
            return QStringLiteral("<none>");
        const QVariant v = q->Fields(0).Value();
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    TDateTime taskDate(const QString &todo_nr, const QString &column)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from todo where todo_nr = :k").arg(column),
                                         {{QStringLiteral("k"), todo_nr}}, false, main);
        // A missing row and a stored zero date both give 0 here; taskColumn tells a missing row
        // apart.
        return q->Eof() ? TDateTime(0) : q->Fields(0).AsDateTime();
    }
    int countOf(const QString &sql, const TKLBoundValues &values = {})
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, values, false, main);
        return q->Eof() ? 0 : q->Fields(0).AsInteger();
    }
    // The internal messages as "command>recipient" joined by blanks, ordered.
    QString messages()
    {
        const StatementLogSection section("fixture");
        QStringList result;
        // Ordering by command and recipient makes the joined text independent of the order in
        // which the messages were written.
        auto q = KLDBOpenSQLParams(QStringLiteral("select command, user_nr from messaging order by command, user_nr"),
                                   {}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            result << QStringLiteral("%1>%2").arg(q->Fields(0).AsInteger()).arg(q->Fields(1).AsString().toUpper());
        return result.join(u' ');
    }

    // A note on the task, created on 09.03.2026 at the hour, by Bert.
    void noteAt(const QString &todo_nr, int n, int hour, const QString &subject, bool cancelled = false)
    {
        // The cancelled column is spliced in as SQL, either NULL or the :now placeholder, while
        // the other values are bound by position and must keep the order of the column list.
        exec(QStringLiteral("insert into notes (note_nr, client_nr, project_nr, todo_nr, subject, creator_nr, "
                            "date_created, storniert, lastchange) values (?, ?, ?, ?, ?, ?, ?, %1, :utcnow)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {writesKey(n), kTdNone, kTdNone, todo_nr, subject, kTdBert, localAt(2026, 3, 9, hour, 0)});
    }
    // A document with its link to the task, both created on 09.03.2026 at the hour.
    void documentAt(const QString &todo_nr, int n, int hour, const QString &title, const QString &filename,
                    bool linkCancelled = false)
    {
        exec(QStringLiteral("insert into documents (document_nr, documentnumber, title, filename, type, state, "
                            "documentfolder_nr, creator_nr, date_created, lastchange) values "
                            "(?, 1, ?, ?, 0, 1, ?, ?, ?, :utcnow)"),
             {writesKey(n), title, filename, kTdNone, kTdAnna, localAt(2026, 3, 9, hour, 0)});
        // The link takes the key after the document's, so each call uses two numbers: n = 5 writes
        // keys 5 and 6. Only the link can be cancelled; the document itself stays valid.
        exec(QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, client_nr, "
                            "parent_project_nr, project_nr, todo_nr, creator_nr, date_created, storniert, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, %1, :utcnow)")
                 .arg(linkCancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {writesKey(n + 1), writesKey(n), kTdClient, kTdAlpha, kTdAlpha, todo_nr, kTdAnna,
              localAt(2026, 3, 9, hour, 0)});
    }
    // A project of the client in the state.
    void projectIn(const QString &project_nr, const QString &name, int state)
    {
        // The project's key is passed twice, which makes the project its own parent.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "priority, projecttype_nr, minutesneeded, minutesestimated, subprojectorder, accountmode, "
                            "timeaccount, securitylevel, lastchange) values (?, ?, ?, ?, ?, 3, ?, 0, 0, 0, 2, 1, 0, "
                            ":utcnow)"),
             {project_nr, project_nr, kTdClient, name, state, kTdType});
    }

    static QString writesKey(int n)
    {
        // The number is written in decimal and padded to twelve digits, so 12 gives a key ending
        // in 000000000012.
        return QStringLiteral("{8B000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    }

    QStringList broadcasts;
};

} // namespace kl::test
