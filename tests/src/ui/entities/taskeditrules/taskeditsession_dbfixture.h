#pragma once
// The database of the task dialog's data and save tests on Tue 10.03.2026 10:00:
//
// - Anna (signed in), Bert Brandt and Clara Conrad.
// - The client "Bau & Co" with the projects "Alpha" (active), "Beta"
//   (closed, 3), "Gamma" (billed, 5) and "Delta" (cancelled, 2). Anna is
//   assigned to Alpha; Bert and Clara are not.
// - The categories "Büro" (live) and "Alt" (cancelled).
// - Tasks numbered 1 to 7 and a template numbered 9:
//   #1 "Angebot"  Anna (created by Anna), Alpha, never read, start
//                 11.03.2026 08:00, due 12.03.2026 16:00, 30 minutes needed;
//   #2 "Rechnung" Anna, Alpha, read 09.03.2026 12:00;
//   #3 "Für Bert" Bert, created by Bert, Alpha;
//   #4 "Erledigt" Anna, Alpha, state 6, done 09.03.2026 15:00;
//   #5 "Im Abschluss" Anna, Beta;
//   #6, #7 Anna, Alpha;
//   the template "Vorlage" (number 9, no project).
//
// The fake notifier records every message and answers as the test queues;
// the user settings live in an in-memory store; rights are granted per test;
// the broadcasts are recorded.

#include "dbfactory.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

inline QString taskEditSessionKey(int group, int n)
{
    return QStringLiteral("{8C%1%2-0000-4000-8000-000000000000}")
        .arg(group, 2, 10, QLatin1Char('0'))
        .arg(n, 4, 10, QLatin1Char('0'));
}

inline const QString kTeAnna = taskEditSessionKey(1, 1);
inline const QString kTeBert = taskEditSessionKey(1, 2);
inline const QString kTeClara = taskEditSessionKey(1, 3);
inline const QString kTeClient = taskEditSessionKey(2, 1);
inline const QString kTeAlpha = taskEditSessionKey(3, 1);
inline const QString kTeBeta = taskEditSessionKey(3, 2);
inline const QString kTeGamma = taskEditSessionKey(3, 3);
inline const QString kTeDelta = taskEditSessionKey(3, 4);
inline const QString kTeBuero = taskEditSessionKey(4, 1);
inline const QString kTeAlt = taskEditSessionKey(4, 2);
inline QString teTask(int number) { return taskEditSessionKey(5, number); }
inline const QString kTeTemplate = taskEditSessionKey(5, 99);
inline const QString kTeNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

struct TTeBroadcast {
    TKLItemType type;
    TKLItemChangedState state;
    QString key;
};

class TaskEditSessionDbTest : public PinnedFixtureDbTest {
protected:
    TaskEditSessionDbTest()
        : PinnedFixtureDbTest(QStringLiteral("TaskEditSessionDbTest"), localAt(2026, 3, 10, 10, 0))
    {
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kTeAnna, 2);
        // The model's own connections (the note of a reassigned task) reach the test database.
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        // Assignments are asked about only where a test wants them.
        sys->UseProjectAssignments = false;
        singleUserBefore = KLIsSingleUser();
        KLSetSingleUser(false);
        userParams = std::make_unique<ScopedKLUserParams>(&userSettings);
        notifier->messages.clear();
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &, const QString &key,
                                  TKLItemChangedState &state) { broadcasts.append({type, state, key.toUpper()}); });
    }

    void TearDown() override
    {
        KLClearOnItemChanged();
        KLSetSingleUser(singleUserBefore);
        userParams.reset();
        KLLoadUserRights({});
        KLSetProjecttimeAvailable(false);
        KLDBSetConnectionParamsText(QString());
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                             "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 2)");
        exec(users, {kTeAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers")});
        exec(users, {kTeBert, QStringLiteral("BERT"), QStringLiteral("Bert"), QStringLiteral("Brandt")});
        exec(users, {kTeClara, QStringLiteral("CLARA"), QStringLiteral("Clara"), QStringLiteral("Conrad")});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, "
                            "active) values (?, 'Bau & Co', 1, 1031, 0, 1)"),
             {kTeClient});
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, priority, "
            "minutesneeded, minutesestimated, subprojectorder, accountmode, timeaccount, securitylevel, lastchange) "
            "values (?, ?, ?, ?, ?, 3, 0, 0, 0, 2, 1, 0, :utcnow)");
        exec(projects, {kTeAlpha, kTeAlpha, kTeClient, QStringLiteral("Alpha"), 0});
        exec(projects, {kTeBeta, kTeBeta, kTeClient, QStringLiteral("Beta"), 3});
        exec(projects, {kTeGamma, kTeGamma, kTeClient, QStringLiteral("Gamma"), 5});
        exec(projects, {kTeDelta, kTeDelta, kTeClient, QStringLiteral("Delta"), 2});
        exec(QStringLiteral("insert into userprojects (userproject_nr, user_nr, project_nr, menuitem, minutesneeded, "
                            "progress) values (?, ?, ?, 1, 0, 0)"),
             {taskEditSessionKey(6, 1), kTeAnna, kTeAlpha});
        exec(QStringLiteral("insert into todocategory (todocategory_nr, categoryname) values (?, ?)"),
             {kTeBuero, QStringLiteral("Büro")});
        exec(QStringLiteral("insert into todocategory (todocategory_nr, categoryname, storniert) values (?, ?, ?)"),
             {kTeAlt, QStringLiteral("Alt"), localAt(2026, 3, 1, 9, 0)});

        addTask(1, QStringLiteral("Angebot"), kTeAnna, kTeAnna, kTeAlpha);
        addTask(2, QStringLiteral("Rechnung"), kTeAnna, kTeAnna, kTeAlpha);
        addTask(3, QStringLiteral("Für Bert"), kTeBert, kTeBert, kTeAlpha);
        addTask(4, QStringLiteral("Erledigt"), kTeAnna, kTeAnna, kTeAlpha);
        addTask(5, QStringLiteral("Im Abschluss"), kTeAnna, kTeAnna, kTeBeta);
        addTask(6, QStringLiteral("Sechs"), kTeAnna, kTeAnna, kTeAlpha);
        addTask(7, QStringLiteral("Sieben"), kTeAnna, kTeAnna, kTeAlpha);
        exec(QStringLiteral("update todo set ToBeDoneFrom = ?, ToBeDoneTill = ?, minutesneeded = 30 where todo_nr = ?"),
             {localAt(2026, 3, 11, 8, 0), localAt(2026, 3, 12, 16, 0), teTask(1)});
        exec(QStringLiteral("update todo set ReadDate = ? where todo_nr = ?"), {localAt(2026, 3, 9, 12, 0), teTask(2)});
        exec(QStringLiteral("update todo set taskstate = 6, DoneDate = ?, progress = 100 where todo_nr = ?"),
             {localAt(2026, 3, 9, 15, 0), teTask(4)});
        exec(QStringLiteral("insert into todo (todo_nr, todonumber, text, user_nr, creator_nr, project_nr, "
                            "todocategory_nr, todogroup_nr, priority, taskstate, istemplate, minutesneeded, "
                            "minutesestimated, date_created, lastchange) values (?, 9, 'Vorlage', ?, ?, ?, ?, ?, 3, 0, "
                            "1, 0, 60, ?, :utcnow)"),
             {kTeTemplate, kTeAnna, kTeAnna, kTeNone, kTeNone, kTeNone, localAt(2026, 3, 2, 9, 0)});
        return !HasFailure();
    }

    void addTask(int number, const QString &subject, const QString &user, const QString &creator,
                 const QString &project)
    {
        exec(QStringLiteral("insert into todo (todo_nr, todonumber, text, user_nr, creator_nr, incharge_nr, "
                            "project_nr, todocategory_nr, todogroup_nr, priority, taskstate, istemplate, "
                            "minutesneeded, minutesestimated, notecount, attachmentcount, textformat, date_created, "
                            "lastchange) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 3, 0, 0, 0, 0, 0, 0, 0, ?, :utcnow)"),
             {teTask(number), number, subject, user, creator, kTeNone, project, kTeNone, kTeNone,
              localAt(2026, 3, number, 9, 0)});
    }

    // The signed-in user holds exactly these rights.
    static void grant(std::initializer_list<const char16_t *> rights) { KLGrantRightsForTest(rights); }

    // One value of the first row, as text ("<none>" without row, "<null>" for no value).
    QString firstValue(const QString &sql, const TKLBoundValues &values = {})
    {
        auto q = KLDBOpenSQLParams(sql, values, false, main);
        if (!q || q->IsEmpty())
            return QStringLiteral("<none>");
        q->First();
        return q->Fields(0).IsNull() ? QStringLiteral("<null>") : q->Fields(0).AsString();
    }
    int count(const QString &sql, const TKLBoundValues &values = {}) { return firstValue(sql, values).toInt(); }
    // A column of the task's stored row, as text.
    QString taskValue(const QString &key, const QString &column)
    {
        return firstValue(QStringLiteral("select %1 from todo where todo_nr = :k").arg(column),
                          {{QStringLiteral("k"), key}});
    }
    // A date column of the task's stored row (0 for none).
    TDateTime taskDate(const QString &key, const QString &column)
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from todo where todo_nr = :k").arg(column),
                                   {{QStringLiteral("k"), key}}, false, main);
        if (!q || q->IsEmpty())
            return TDateTime(0);
        q->First();
        return q->Fields(0).IsNull() ? TDateTime(0) : q->Fields(0).AsDateTime();
    }
    static TDateTime at(int y, int mo, int d, int h, int mi) { return TDateTime::fromQDateTime(localAt(y, mo, d, h, mi)); }

    // Every row of the tables a task's save writes, as text, to show that a call wrote nothing.
    QString savedTables()
    {
        QStringList rows;
        for (const char *table : {"todo", "userprojects", "notes", "textphrases", "messaging"}) {
            auto q = KLDBOpenSQLParams(QStringLiteral("select * from %1").arg(QLatin1String(table)), {}, false, main);
            QStringList lines;
            for (q->First(); !q->Eof(); q->Next()) {
                QStringList cells;
                for (int i = 0; i < q->FieldCount(); ++i)
                    cells << (q->Fields(i).IsNull() ? QStringLiteral("<null>") : q->Fields(i).AsString());
                lines << cells.join(u'|');
            }
            lines.sort();
            rows << QLatin1String(table) + u':' + lines.join(u'\n');
        }
        return rows.join(u'\n');
    }

    TSysConfiguration *sys = nullptr;
    TqvMemIniFile userSettings;
    std::unique_ptr<ScopedKLUserParams> userParams;
    QList<TTeBroadcast> broadcasts;
    bool singleUserBefore = false;
};

} // namespace kl::test
