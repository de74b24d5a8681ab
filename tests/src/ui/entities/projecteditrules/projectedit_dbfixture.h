#pragma once
// The database of the project dialog's tests on Thu 14.03.2024 10:00:
//
// - Anna (signed in, main workgroup "Bau", anna@example.com), Bernd
//   (bernd@example.com) and Clara (no address).
// - Workgroups "Bau" and "Planung"; Anna and Bernd are members of "Bau".
// - Client "Müller GmbH" (unit 60, price 80,00, contact "Maier"); client
//   "Schmidt KG" (unit 0, price 45,00); project type "Bauprojekt".
// - Main project "Umbau" (no. 100) of Müller: team project, internal only (1),
//   comment modes 2 (times) and 1 (history), progress mode 1, contact Maier,
//   type Bauprojekt, persons in charge Bernd and Clara, main workgroup "Bau",
//   own rate 80,00 per 60 minutes with rounding 1 from 5; no time account;
//   users Anna, Bernd and Clara; workgroup "Bau".
//   Its sub-projects: "Rohbau" (no. 101, billed, estimate 600, booked 135:
//   60 + 30 minutes in February, 45 in March; a cancelled January entry),
//   "Innenausbau" (no. 102, billed, estimate 300, no entries) and "Intern"
//   (no. 103, account mode 0, estimate 120, booked 90: 60 in February and 30
//   in March).
// - Main project "Wartung" (no. 200) of Müller: single user, state 0, time
//   account, no entries, no workgroup, user Anna only.
// - Tasks of "Rohbau": estimates 120 and 60, one without estimate, a template
//   of 500 and a cancelled task of 1000.
//
// The fake notifier records every message; the user settings live in an
// in-memory store of the test; rights are granted per test.

#include "dbexec.h"
#include "dbfactory.h"
#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "guidtext.h"
#include "kl_testrights.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

inline QString projectEditKey(int group, int n)
{
    return QStringLiteral("{7E%1%2-0000-4000-8000-000000000000}")
        .arg(group, 2, 10, QLatin1Char('0'))
        .arg(n, 4, 10, QLatin1Char('0'));
}

inline const QString kPeAnna = projectEditKey(1, 1);
inline const QString kPeBernd = projectEditKey(1, 2);
inline const QString kPeClara = projectEditKey(1, 3);
inline const QString kPeWgBau = projectEditKey(2, 1);
inline const QString kPeWgPlanung = projectEditKey(2, 2);
inline const QString kPeMueller = projectEditKey(3, 1);
inline const QString kPeSchmidt = projectEditKey(3, 2);
inline const QString kPeContact = projectEditKey(3, 11);
inline const QString kPeType = projectEditKey(3, 21);
inline const QString kPeUmbau = projectEditKey(4, 1);
inline const QString kPeRohbau = projectEditKey(4, 2);
inline const QString kPeInnen = projectEditKey(4, 3);
inline const QString kPeIntern = projectEditKey(4, 4);
inline const QString kPeWartung = projectEditKey(4, 5);
inline QString projectEditEntry(int n) { return projectEditKey(5, n); }
inline QString projectEditTask(int n) { return projectEditKey(6, n); }

class ProjectEditDbTest : public PinnedFixtureDbTest {
protected:
    ProjectEditDbTest() : PinnedFixtureDbTest(QStringLiteral("ProjectEditDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TKLCurrentUser anna;
        anna.userNr = kPeAnna;
        anna.securityLevel = 2;
        anna.mainWorkgroupNr = kPeWgBau;
        KLSetCurrentUser(anna);
        // Other connections (a second user's booking, the model's own) reach the test database.
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));
        // The system settings are the fresh object of this test (KLConfigInitialize per test).
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        userParams = std::make_unique<ScopedKLUserParams>(&userSettings);
        notifier->messages.clear();
    }

    void TearDown() override
    {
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
        const QString users = QStringLiteral(
            "insert into users (user_nr, shortcut, firstname, lastname, email, persnr, active, loginmode, "
            "accessmode, securitylevel, billingunit, priceperbillingunitinternal, mainworkgroup_nr) "
            "values (?, ?, ?, ?, ?, ?, 1, 0, 0, 2, 60, 60, ?)");
        exec(users, {kPeAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers"),
                     QStringLiteral("anna@example.com"), 21, kPeWgBau});
        exec(users, {kPeBernd, QStringLiteral("BERND"), QStringLiteral("Bernd"), QStringLiteral("Bauer"),
                     QStringLiteral(" bernd@example.com "), 22, kPeWgBau});
        exec(users, {kPeClara, QStringLiteral("CLARA"), QStringLiteral("Clara"), QStringLiteral("Conrad"),
                     QString(), 23, kPeWgPlanung});
        exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, isdefault) values (?, 'Bau', 0)"),
             {kPeWgBau});
        exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, isdefault) values (?, 'Planung', 0)"),
             {kPeWgPlanung});
        const QString members = QStringLiteral(
            "insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (?, ?, ?)");
        exec(members, {projectEditKey(2, 11), kPeWgBau, kPeAnna});
        exec(members, {projectEditKey(2, 12), kPeWgBau, kPeBernd});

        const QString clients = QStringLiteral(
            "insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, billingunit, "
            "priceperbillingunit) values (?, ?, ?, 1031, 0, ?, ?)");
        exec(clients, {kPeMueller, QStringLiteral("Müller GmbH"), 1, 60, 80.0});
        exec(clients, {kPeSchmidt, QStringLiteral("Schmidt KG"), 2, 0, 45.0});
        exec(QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, imported, active) "
                            "values (?, ?, 'Maier', 'Max', 0, 1)"),
             {kPeContact, kPeMueller});
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Bauprojekt', 14)"),
             {kPeType});

        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, projectnumber, state, "
            "accountmode, timeaccount, teamproject, minutesestimated, minutesneeded, billingunit, "
            "priceperbillingunit, getpricefrom, fulltimestampmode, fulltimestampthreshold, subprojectorder, "
            "user_nr, secondincharge_nr, created_workgroup_nr, maincontact_nr, projecttype_nr, addtimestampmode, "
            "addhistorymode, progressmode, securitylevel, lastchange) "
            "values (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 60, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, :utcnow)");
        const QString none = kNoneGuid.toString();
        exec(projects, {kPeUmbau, kPeUmbau, kPeMueller, QStringLiteral("Umbau"), QStringLiteral("100"), 1, 0, 1,
                        0, 0, 80.0, 1, 5, 0, kPeBernd, kPeClara, kPeWgBau, kPeContact, kPeType, 2, 1, 1});
        exec(projects, {kPeRohbau, kPeUmbau, kPeMueller, QStringLiteral("Rohbau"), QStringLiteral("101"), 2, 1, 1,
                        600, 135, 0.0, 0, 1, 1, kPeBernd, none, kPeWgBau, kPeContact, kPeType, 2, 1, 1});
        exec(projects, {kPeInnen, kPeUmbau, kPeMueller, QStringLiteral("Innenausbau"), QStringLiteral("102"), 2, 1,
                        1, 300, 0, 0.0, 0, 1, 2, kPeBernd, none, kPeWgBau, kPeContact, kPeType, 2, 1, 1});
        exec(projects, {kPeIntern, kPeUmbau, kPeMueller, QStringLiteral("Intern"), QStringLiteral("103"), 0, 1, 1,
                        120, 90, 0.0, 0, 1, 3, kPeBernd, none, kPeWgBau, kPeContact, kPeType, 2, 1, 1});
        exec(projects, {kPeWartung, kPeWartung, kPeMueller, QStringLiteral("Wartung"), QStringLiteral("200"), 2, 1,
                        0, 0, 0, 80.0, 0, 1, 0, kPeAnna, none, kPeWgBau, none, none, 0, 0, 0});

        const QString assignments = QStringLiteral(
            "insert into userprojects (userproject_nr, user_nr, project_nr, menuitem, minutesneeded, progress) "
            "values (?, ?, ?, 1, 0, 0)");
        exec(assignments, {projectEditKey(7, 1), kPeAnna, kPeUmbau});
        exec(assignments, {projectEditKey(7, 2), kPeBernd, kPeUmbau});
        exec(assignments, {projectEditKey(7, 3), kPeClara, kPeUmbau});
        exec(assignments, {projectEditKey(7, 4), kPeAnna, kPeWartung});
        const QString workgroupProjects = QStringLiteral(
            "insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (?, ?, ?)");
        exec(workgroupProjects, {projectEditKey(8, 1), kPeWgBau, kPeUmbau});
        exec(workgroupProjects, {projectEditKey(8, 2), kPeWgBau, kPeRohbau});

        addEntry(1, kPeAnna, kPeRohbau, localAt(2024, 2, 12, 9, 0), 60);
        addEntry(2, kPeBernd, kPeRohbau, localAt(2024, 2, 20, 14, 0), 30);
        addEntry(3, kPeAnna, kPeRohbau, localAt(2024, 3, 5, 10, 0), 45);
        addEntry(4, kPeAnna, kPeIntern, localAt(2024, 2, 15, 8, 0), 60);
        addEntry(5, kPeBernd, kPeIntern, localAt(2024, 3, 11, 8, 0), 30);
        addEntry(6, kPeAnna, kPeRohbau, localAt(2024, 1, 10, 8, 0), 240);
        exec(QStringLiteral("update times set storniert = ? where times_nr = ?"),
             {localAt(2024, 1, 11), projectEditEntry(6)});

        const QString tasks = QStringLiteral(
            "insert into todo (todo_nr, project_nr, text, todonumber, minutesestimated, istemplate, lastchange) "
            "values (?, ?, ?, ?, ?, ?, :utcnow)");
        exec(tasks, {projectEditTask(1), kPeRohbau, QStringLiteral("Fundament"), 1, 120, 0});
        exec(tasks, {projectEditTask(2), kPeRohbau, QStringLiteral("Wände"), 2, 60, 0});
        exec(tasks, {projectEditTask(3), kPeRohbau, QStringLiteral("Dach"), 3, 0, 0});
        exec(tasks, {projectEditTask(4), kPeRohbau, QStringLiteral("Vorlage"), 4, 500, 1});
        exec(tasks, {projectEditTask(5), kPeRohbau, QStringLiteral("Storniert"), 5, 1000, 0});
        exec(QStringLiteral("update todo set storniert = ? where todo_nr = ?"),
             {localAt(2024, 3, 1), projectEditTask(5)});
        return !HasFailure();
    }

    // A finished live entry of the user on the project from `from`, of `minutes`.
    void addEntry(int n, const QString &user, const QString &project, const QDateTime &from, int minutes)
    {
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, :utcnow)"),
             {projectEditEntry(n), user, project, QDateTime(from.date(), QTime(0, 0), from.timeZone()), from,
              from.addSecs(minutes * 60), minutes});
    }

    // The signed-in user holds exactly these rights.
    static void grant(std::initializer_list<const char16_t *> rights) { KLGrantRightsForTest(rights); }

    // The stored project (an empty record when it cannot be read).
    static TKLProjectData storedProject(const QString &key)
    {
        TKLObjectProjectDB project(KLDBMainConnection());
        EXPECT_EQ(project.ReadFromDB(key), 0) << key.toStdString();
        return project.fields;
    }

    // One value of the first row of a statement with named values, as text
    // ("<none>" without row, "<null>" for no value).
    QString firstValue(const QString &sql, const TKLBoundValues &values = {})
    {
        auto q = KLDBOpenSQLParams(sql, values, false, main);
        if (!q || q->IsEmpty())
            return QStringLiteral("<none>");
        q->First();
        return q->Fields(0).IsNull() ? QStringLiteral("<null>") : q->Fields(0).AsString();
    }
    int count(const QString &sql, const TKLBoundValues &values = {}) { return firstValue(sql, values).toInt(); }
    // A column of the project's stored row, as text.
    QString projectValue(const QString &key, const QString &column)
    {
        return firstValue(QStringLiteral("select %1 from projects where project_nr = :k").arg(column),
                          {{QStringLiteral("k"), key}});
    }

    // Every row of the table as text, to show that a call wrote nothing there.
    QString tableText(const QString &table, const QString &order)
    {
        QStringList rows;
        auto q = KLDBOpenSQLParams(QStringLiteral("select * from %1 order by %2").arg(table, order), {}, false, main);
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList cells;
            for (int i = 0; i < q->FieldCount(); ++i)
                cells << (q->Fields(i).IsNull() ? QStringLiteral("<null>") : q->Fields(i).AsString());
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    }
    // The tables a project's save writes, as text.
    QString savedTables()
    {
        return tableText(QStringLiteral("projects"), QStringLiteral("project_nr")) + u'\n' +
               tableText(QStringLiteral("userprojects"), QStringLiteral("userproject_nr")) + u'\n' +
               tableText(QStringLiteral("workgroupprojects"), QStringLiteral("workgroupproject_nr")) + u'\n' +
               tableText(QStringLiteral("projectprogress"), QStringLiteral("projectprogress_nr"));
    }

    // Another user's booking: the project's minutes raised on a connection of its own.
    void bookElsewhere(const QString &project, int minutes)
    {
        std::unique_ptr<TKLADConnection> other = KLDBCreateConnection(false);
        ASSERT_NE(other, nullptr);
        KLDBExecSQLParamsAdc(other.get(),
                             QStringLiteral("update projects set minutesneeded = minutesneeded + ? where project_nr = ?"),
                             {minutes, project});
        other->Close();
    }

    TSysConfiguration *sys = nullptr;
    TqvMemIniFile userSettings;
    std::unique_ptr<ScopedKLUserParams> userParams;
};

} // namespace kl::test
