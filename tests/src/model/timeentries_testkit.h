/*
 * Gives each test a database with one client row in place, the configuration object and helpers to
 * write and read rows. A test writes its users, projects, tasks, assignments and entries, grants
 * rights, calls an operation, and compares stored minutes or whole-table texts. The writers store
 * the minutes they are handed and adjust no other table, so a test has to keep entries and totals
 * in step itself. Snapshots and the statement recorder use the inherited connection main, so the
 * base SetUp has to come first and the base TearDown last.
 */
#pragma once
// Fixture of the time-entry operations, the project guards and the minute
// totals on every test server: the tables as a new database of the newest
// level has them, the pinned clock, the signed-in user S, rights granted per
// test, rows written directly, and readers of the totals.

#include "guidkeys.h"
#include "kl_qstringprint.h"
#include "kl_testrights.h"
#include "klcurrentuser.h"
#include "klentities_testkit.h"
#include "klfuncs_startup.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace kl::test {

class TimeEntriesDbTest : public EntityDbTest {
protected:
    // GoogleTest runs the constructor before SetUp, so the table list is complete when the base
    // SetUp starts.
    TimeEntriesDbTest()
    {
        needLevelTables({QStringLiteral("clients"), QStringLiteral("users"), QStringLiteral("projects"),
                         QStringLiteral("todo"), QStringLiteral("times"), QStringLiteral("userprojects"),
                         QStringLiteral("messaging")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A skip or a fatal assertion in the base SetUp only leaves that function. Without this
        // check the insert below would run on a setup that did not finish.
        if (IsSkipped() || HasFatalFailure())
            return;
        // As at program start: the rights cache, the time formats.
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
        config = KLSysConfiguration();
        ASSERT_NE(config, nullptr);
        // addProject writes kClient into its rows, so this client has to exist before a test adds
        // a project.
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, 'Kunde', 0)"),
             {kClient});
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skipped or failed SetUp, so main can still be
        // null here. Clearing the observer also covers a call that threw inside sentStatements and
        // left its observer behind.
        if (main)
            main->SetStatementObserver({});
        KLSetProjecttimeAvailable(false);
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        EntityDbTest::TearDown();
    }

    // The signed-in user holds exactly these rights.
    void grant(std::initializer_list<const char16_t *> rights) { KLGrantRightsForTest(rights); }

    // ---- rows

    // A live project of the test client (parent: the project itself for a main project).
    void addProject(const QString &key, const QString &name, int minutes = 0, int state = 0, int estimate = 0,
                    const QString &inCharge = kNoneKey, const QString &second = kNoneKey, int accountmode = 2,
                    const QString &parent = QString())
    {
        // The bound values follow the column list, not the parameter list: state and accountmode
        // come before minutes here, but minutes comes first in the signature. An empty parent
        // makes the row its own parent.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "accountmode, minutesneeded, minutesestimated, user_nr, secondincharge_nr, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, :utcnow)"),
             {key, parent.isEmpty() ? key : parent, kClient, name, state, accountmode, minutes, estimate, inCharge,
              second});
    }
    void addTask(const QString &key, const QString &project, int minutes = 0, const QString &text = QString())
    {
        // The minutes are the task's stored total, taken as given; entries added later with
        // addEntry do not raise it.
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, todonumber, text, minutesneeded, lastchange) "
                            "values (?, ?, 0, ?, ?, :utcnow)"),
             {key, project, text, minutes});
    }
    void addUser(const QString &key, const QString &first, const QString &last)
    {
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, loginmode) values (?, ?, ?, 0)"),
             {key, first, last});
    }
    void assign(const QString &key, const QString &user, const QString &project, int minutes = 0)
    {
        // The key is that of the assignment row itself. userMinutes looks a row up by user and
        // project, so a test should write one row per pair.
        exec(QStringLiteral("insert into userprojects (userproject_nr, user_nr, project_nr, pricegroup_nr, "
                            "minutesneeded) values (?, ?, ?, ?, ?)"),
             {key, user, project, kNoneKey, minutes});
    }
    // A finished entry as a save leaves it (running: no end, no minutes).
    void addEntry(const QString &key, const QString &user, const QString &project, const QString &task,
                  TDateTime from, TDateTime till, int pause, int minutes, bool cancelled = false)
    {
        // The minutes are not worked out from start, end and pause, so the caller has to pass a
        // fitting number. The item date is the day of the start, also for an entry that runs past
        // midnight. An end of 0 is bound as a typed null, and cancelled puts a time into storniert
        // instead of NULL.
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, todo_nr, itemdate, fromtime, "
                            "tilltime, minutespause, minutesneeded, state, manualentry, comment, location, "
                            "pricegroup_nr, activity_nr, ctilog_nr, creator_nr, lastchange, storniert) values "
                            "(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, 'Kommentar', 'Büro', ?, ?, ?, ?, :utcnow, %1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {key, user, project, task, DateOf(from).toQDateTime(), from.toQDateTime(),
              till == 0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(till.toQDateTime()), pause, minutes,
              kNoneKey, kNoneKey, kNoneKey, kUserS});
    }

    // ---- reading back

    int minutesOf(const QString &table, const QString &keyColumn, const QString &key)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text and
        // must come from the test code itself; the key is bound.
        return count(QStringLiteral("select minutesneeded from %1 where %2 = :k").arg(table, keyColumn),
                     {{"k", key}});
    }
    int projectMinutes(const QString &p)
    {
        return minutesOf(QStringLiteral("projects"), QStringLiteral("project_nr"), p);
    }
    int taskMinutes(const QString &t) { return minutesOf(QStringLiteral("todo"), QStringLiteral("todo_nr"), t); }
    int entryMinutes(const QString &e) { return minutesOf(QStringLiteral("times"), QStringLiteral("times_nr"), e); }
    int userMinutes(const QString &user, const QString &project)
    {
        return count(QStringLiteral("select minutesneeded from userprojects where user_nr = :u and project_nr = :p"),
                     {{"u", user}, {"p", project}});
    }
    QString entryText(const QString &column, const QString &key)
    {
        return text(QStringLiteral("select %1 from times where times_nr = :k").arg(column), {{"k", key}});
    }
    QDateTime entryTime(const QString &column, const QString &key)
    {
        return dateTime(QStringLiteral("select %1 from times where times_nr = :k").arg(column), {{"k", key}});
    }
    // A whole table as text, to show that a call changed nothing.
    QString snapshot(const QString &table, const QString &columns, const QString &order)
    {
        // NULL becomes <null>, so it stays distinct from an empty text: the cells 5 and NULL give
        // "5|<null>". The order should be by a unique column, or equal tables could give different
        // texts.
        QStringList rows;
        auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from %2 order by %3").arg(columns, table, order), {},
                                   false, main);
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList cells;
            for (int i = 0; i < q->FieldCount(); ++i)
                cells << (q->Fields(i).IsNull() ? QStringLiteral("<null>") : q->Fields(i).AsString());
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    }
    // Covers the listed columns only; a change to the user, comment or location of an entry does
    // not show here.
    QString allEntries()
    {
        return snapshot(QStringLiteral("times"),
                        QStringLiteral("times_nr, project_nr, todo_nr, fromtime, tilltime, minutesneeded, storniert"),
                        QStringLiteral("times_nr"));
    }
    // The totals in userprojects are not part of this text; check them with userMinutes.
    QString allTotals()
    {
        return snapshot(QStringLiteral("projects"), QStringLiteral("project_nr, minutesneeded"),
                        QStringLiteral("project_nr")) +
               u'\n' +
               snapshot(QStringLiteral("todo"), QStringLiteral("todo_nr, minutesneeded"), QStringLiteral("todo_nr"));
    }
    // The statements the call sent on the main connection.
    QStringList sentStatements(const std::function<void()> &call)
    {
        // The observer holds a reference to this local list, so it has to be removed before the
        // function returns. It also replaces an observer set earlier.
        QStringList sent;
        main->SetStatementObserver([&sent](const QString &sql) { sent << sql; });
        call();
        main->SetStatementObserver({});
        return sent;
    }

    const QString kClient = testKey(800);
    TSysConfiguration *config = nullptr;
};

// Texts compared as std::string read as text in a failure message.
inline std::string str(const QString &text) { return text.toStdString(); }

// 2025-06-<day> hh:mm local.
inline TDateTime juneAt(int day, int hour, int minute, int second = 0)
{
    return EncodeDateTime(2025, 6, day, hour, minute, second);
}

} // namespace kl::test
