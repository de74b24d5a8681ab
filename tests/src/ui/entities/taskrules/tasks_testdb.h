/*
 * Fills a database with a small fixed set of users, projects and tasks and runs the task list's
 * statement against it. SetUp lets the base class do its part, then signs Anna in and empties the
 * notifier. A test takes a session from anna() and a filter from everyTask(), changes what it is
 * about, and passes both to keysOf(), which builds and runs the SQL. The result is compared with a
 * sorted list of the key constants. The fixture's clock, the session's now and the dates of the
 * rows all come from localAt, so they have to be changed together.
 */
#pragma once
// A new database on Tue 10.03.2026 10:00 with Anna (security level 2, signed
// in) and Bert, the client "Bau & Co" with the main project "Alpha" and its
// sub-project "Alpha Teil", and these tasks (categories of the default rows):
//   #42 "Angebot schreiben"      Anna, due 31.03.2026 23:00, "Eingang"
//   #7  "Bestellung 42 prüfen"   Anna, due 01.04.2026 00:00, "Idee"
//   #8  "O'Brien anrufen"        Anna, no due date, "Eingang"
//   #9  "Zaun streichen"         Anna, done 09.03.2026 15:00
//   #10 "Dach prüfen"            Anna, done 10.03.2026 08:00
//   #11 "Aus dem Pool"           the task pool (none key), in "Alpha Teil"
//   #12 "Für Bert"               Bert
// For the task list's statement on every server.

#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "tasksnodes.h"
#include "tasksquery.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test {

// The keys are written in upper case because keysOf() raises what it reads to upper case and the
// tests compare plain strings.
inline const QString kTdAnna = QStringLiteral("{86000000-0000-4000-8000-00000000000A}");
inline const QString kTdBert = QStringLiteral("{86000000-0000-4000-8000-00000000000B}");
inline const QString kTdClient = QStringLiteral("{87000000-0000-4000-8000-000000000001}");
inline const QString kTdType = QStringLiteral("{89000000-0000-4000-8000-0000000000A1}");
inline const QString kTdAlpha = QStringLiteral("{88000000-0000-4000-8000-000000000001}");
inline const QString kTdAlphaTeil = QStringLiteral("{88000000-0000-4000-8000-000000000002}");
// Stands in a row where no user or no category is set, so those columns hold a real key and not
// null.
inline const QString kTdNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline const QString kTdEingang = QStringLiteral("{52084A3F-EB70-4F76-B80C-F6EA584A15C3}");
inline const QString kTdIdee = QStringLiteral("{CF8787E0-1A06-4859-B730-87C26A9B938F}");
// Pads the number with zeros to the 12 digits of the last group: 42 ends in 000000000042. The
// number in the key is the task number passed to addTask, which makes a key in a failed comparison
// easy to trace.
inline QString tdTask(int n) { return QStringLiteral("{8A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
inline const QString kTdAngebot = tdTask(42);
inline const QString kTdBestellung = tdTask(7);
inline const QString kTdOBrien = tdTask(8);
inline const QString kTdZaun = tdTask(9);
inline const QString kTdDach = tdTask(10);
inline const QString kTdPool = tdTask(11);
inline const QString kTdFuerBert = tdTask(12);

class TaskListDbTest : public PinnedFixtureDbTest {
protected:
    // The pinned time must equal the now that anna() puts into the session.
    TaskListDbTest() : PinnedFixtureDbTest(QStringLiteral("TaskListDbTest"), localAt(2026, 3, 10, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base class only ends its own SetUp, so it has to be
        // asked for here before anything uses the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kTdAnna, 2);
        // Leaves a test with only the messages it causes itself.
        notifier->messages.clear();
    }

    // Adds the rows in the order of their references: users, client and project type, then
    // projects, then tasks. The closing HasFailure also counts failures that did not stop the run,
    // so a half-filled database is not reported as built.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                             "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(users, {kTdAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers")});
        exec(users, {kTdBert, QStringLiteral("BERT"), QStringLiteral("Bert"), QStringLiteral("Brandt")});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active) values (?, 'Bau & Co', 1, 1031, 0, 1)"),
             {kTdClient});
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Bau', 7)"), {kTdType});
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, priority, "
            "projecttype_nr, minutesneeded, minutesestimated, subprojectorder, accountmode, timeaccount, "
            "securitylevel, lastchange) values (?, ?, ?, ?, 0, 3, ?, 0, 0, ?, 2, 1, 0, :utcnow)");
        // A main project names itself as its parent. The sub-project names Alpha there and has the
        // order number 1.
        exec(projects, {kTdAlpha, kTdAlpha, kTdClient, QStringLiteral("Alpha"), kTdType, 0});
        exec(projects, {kTdAlphaTeil, kTdAlpha, kTdClient, QStringLiteral("Alpha Teil"), kTdType, 1});
        addTask(kTdAngebot, 42, QStringLiteral("Angebot schreiben"), kTdAnna, kTdAlpha, kTdEingang, 1);
        addTask(kTdBestellung, 7, QStringLiteral("Bestellung 42 prüfen"), kTdAnna, kTdAlpha, kTdIdee, 2);
        addTask(kTdOBrien, 8, QStringLiteral("O'Brien anrufen"), kTdAnna, kTdAlpha, kTdEingang, 3);
        addTask(kTdZaun, 9, QStringLiteral("Zaun streichen"), kTdAnna, kTdAlpha, kTdNone, 4);
        addTask(kTdDach, 10, QStringLiteral("Dach prüfen"), kTdAnna, kTdAlpha, kTdNone, 5);
        addTask(kTdPool, 11, QStringLiteral("Aus dem Pool"), kTdNone, kTdAlphaTeil, kTdNone, 6);
        addTask(kTdFuerBert, 12, QStringLiteral("Für Bert"), kTdBert, kTdAlpha, kTdIdee, 7);
        // The two due times are one hour apart on either side of the month's end, which shows an
        // error at a date limit at once.
        const QString due = QStringLiteral("update todo set ToBeDoneTill = ? where todo_nr = ?");
        exec(due, {localAt(2026, 3, 31, 23, 0), kTdAngebot});
        exec(due, {localAt(2026, 4, 1, 0, 0), kTdBestellung});
        // Only donedate is set and taskstate stays 0, so the date alone marks these tasks as done:
        // one on the day before the pinned time, one two hours before it.
        const QString done = QStringLiteral("update todo set donedate = ? where todo_nr = ?");
        exec(done, {localAt(2026, 3, 9, 15, 0), kTdZaun});
        exec(done, {localAt(2026, 3, 10, 8, 0), kTdDach});
        return !HasFailure();
    }

    // Anna is the creator of every task, also of Bert's and the one in the pool. The minutes
    // follow from the number, so each task has its own sums: #42 has 420 needed and 840 estimated.
    // The day is a day of March 2026, and the seven tasks use 1 to 7.
    void addTask(const QString &nr, int number, const QString &subject, const QString &user, const QString &project,
                 const QString &category, int day)
    {
        exec(QStringLiteral("insert into todo (todo_nr, todonumber, text, user_nr, creator_nr, project_nr, "
                            "todocategory_nr, priority, taskstate, istemplate, minutesneeded, minutesestimated, "
                            "date_created, lastchange) values (?, ?, ?, ?, ?, ?, ?, 3, 0, 0, ?, ?, ?, :utcnow)"),
             {nr, number, subject, user, kTdAnna, project, category, number * 10, number * 20,
              localAt(2026, 3, day, 9, 0)});
    }

    // Anna's session: every task of the others and the pool may be seen.
    TKLTodoSession anna()
    {
        // Fields not set below come from the signed-in session, so SetUp must have run. The ones
        // set here do not depend on the installation, and a test can change one in its copy.
        TKLTodoSession s = KLCurrentTodoSession();
        s.userNr = kTdAnna;
        s.builtInUser = false;
        s.securityLevel = 2;
        s.singleUser = false;
        s.workgroupModeActive = false;
        s.taskPool = true;
        s.tasksOfOthers = true;
        s.now = TDateTime::fromQDateTime(localAt(2026, 3, 10, 10, 0));
        return s;
    }

    // A filter of every state, all users.
    static TKLTodoFilter everyTask()
    {
        // The other fields keep their defaults, so a test narrows the list by setting just the one
        // it checks.
        TKLTodoFilter f;
        f.FilterState = klfstdAll;
        f.Visibilitymode = klvmAll;
        return f;
    }

    // The keys the statement reads, sorted.
    QStringList keysOf(const TKLTodoFilter &filter, const TKLTodoSession &session, const QString &todo_nr = QString())
    {
        const TKLTodoStatement st = KLBuildTodoSQL(filter, session, todo_nr);
        const auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        QStringList keys;
        // A row that a join returns twice stays twice in the list, so the comparison finds it.
        // Upper case evens out how a server writes its keys.
        for (q->First(); !q->Eof(); q->Next())
            keys << q->FieldByName(QStringLiteral("todo_nr")).AsString().toUpper();
        // The order of the statement is lost here; these keys tell which tasks are read and not
        // how they are sorted.
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Sorts its own copy by the same rule as keysOf(), so expected keys can be listed in any
    // order.
    static QStringList sorted(QStringList keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

} // namespace kl::test
