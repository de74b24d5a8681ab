/*
 * Gives the tests of the employee list a database with known employees and workgroups, a fixed
 * clock and a signed-in administrator. The base class sets the database up and asks build() for
 * the content; SetUp() then signs KLADMIN in and publishes the connection parameters, and
 * TearDown() takes these back before the database goes. The helpers write straight into the tables
 * with bound values, so a test can add further rows or sign in someone else. The signed-in user
 * and the connection text are process-wide, so code under test sees a change at once.
 */
#pragma once
// The employee list's database: a new database on Tue 10.03.2026 07:05 with
// the built-in KLADMIN, Anna Albers (persnr 12), MEIER (Max Meier, persnr 7)
// and Rita Roth (persnr 3), the workgroups "Entwicklung" (Anna, Meier) and
// "Vertrieb" (Meier, Roth); KLADMIN signed in.

#include "dbexec.h"
#include "dbfactory.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "modelpatchhooks.h"
#include "patchdriver.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test {

// The last digits of an employee's key repeat the personnel number, which makes a key in a failure
// message easy to place.
inline const QString kUtAnna = QStringLiteral("{A1000000-0000-4000-8000-000000000012}");
inline const QString kUtMeier = QStringLiteral("{A1000000-0000-4000-8000-000000000007}");
inline const QString kUtRoth = QStringLiteral("{A1000000-0000-4000-8000-000000000003}");
inline const QString kUtWgDev = QStringLiteral("{B1000000-0000-4000-8000-000000000001}");
inline const QString kUtWgSales = QStringLiteral("{B1000000-0000-4000-8000-000000000002}");

class UserTreeDb : public PinnedFixtureDbTest {
protected:
    UserTreeDb() : PinnedFixtureDbTest(QStringLiteral("UserTreeDb"), localAt(2026, 3, 10, 7, 5)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // After a skip or a fatal failure in the base class there is no database to sign in to or
        // to take parameters from.
        if (IsSkipped() || HasFatalFailure())
            return;
        signIn(QString::fromUtf16(KLAdminUserNr), true);
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));
        // Drops whatever was reported during the set-up, so a test finds only the messages it
        // caused itself.
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLDBSetConnectionParamsText(QString());
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // The employees come before the workgroups, because addWorkgroup() also updates the rows
        // of its members, and an update of a missing row would change nothing.
        addUser(kUtAnna, QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("Albers"), 12);
        addUser(kUtMeier, QStringLiteral("MEIER"), QStringLiteral("Max"), QStringLiteral("Meier"), 7);
        addUser(kUtRoth, QStringLiteral("ROTH"), QStringLiteral("Rita"), QStringLiteral("Roth"), 3);
        addWorkgroup(kUtWgDev, QStringLiteral("Entwicklung"), {kUtAnna, kUtMeier});
        addWorkgroup(kUtWgSales, QStringLiteral("Vertrieb"), {kUtMeier, kUtRoth});
        // The inserts return nothing here; a failure they report is picked up through
        // HasFailure().
        return !HasFailure();
    }

    void addUser(const QString &key, const QString &login, const QString &first, const QString &last, int persnr,
                 int active = 1)
    {
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, active, loginmode, "
                            "accessmode, securitylevel) values (?, ?, ?, ?, ?, ?, 0, 0, 2)"),
             {key, login, first, last, persnr, active});
    }

    void addWorkgroup(const QString &key, const QString &name, const QStringList &members)
    {
        exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname) values (?, ?)"), {key, name});
        for (const QString &m : members) {
            exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (?, ?, ?)"),
                 {NewGuidString(), key, m});
            // Every call overwrites the main workgroup, so the last one wins: Meier is a member of
            // both, and Vertrieb, added second, is his main workgroup.
            exec(QStringLiteral("update users set mainworkgroup_nr = ? where user_nr = ?"), {key, m});
        }
    }

    // Starts from a fresh TKLCurrentUser, so nothing of the user signed in before is carried over.
    // Without admin the login name stays empty. Project times are made available in either case.
    void signIn(const QString &user_nr, bool admin)
    {
        TKLCurrentUser u;
        u.userNr = user_nr;
        u.isAdmin = admin;
        u.loginName = admin ? QStringLiteral("KLADMIN") : QString();
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
    }

    // The projects of the assignment check: "Portal" of Entwicklung, "Messe" of
    // Vertrieb and "Umzug" of Entwicklung, which Anna leads as the second in
    // charge without an assignment; Anna (Entwicklung) is assigned to Portal and
    // to Messe (the assignment `outside` of her workgroups).
    struct AssignmentCheckRows {
        // The keys a test needs to recognise its findings: the project Anna leads without an
        // assignment, and the assignment that lies outside her workgroups.
        QString led = QStringLiteral("{C1000000-0000-4000-8000-000000000003}");
        QString outside = QStringLiteral("{C2000000-0000-4000-8000-000000000002}");
    };
    AssignmentCheckRows addAssignmentCheckRows()
    {
        const AssignmentCheckRows rows;
        const QString inDev = QStringLiteral("{C1000000-0000-4000-8000-000000000001}");
        const QString inSales = QStringLiteral("{C1000000-0000-4000-8000-000000000002}");
        const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
        const QString project = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, projectname, user_nr, secondincharge_nr) values "
            "(?, ?, ?, ?, ?)");
        // Each project is its own parent and so a main project. The key `none` matches none of the
        // employees added here and stands in the columns where nobody is in charge.
        exec(project, {inDev, inDev, QStringLiteral("Portal"), none, none});
        exec(project, {inSales, inSales, QStringLiteral("Messe"), none, none});
        // Anna is entered as second in charge, and no assignment to this project follows below;
        // that gap is the first case.
        exec(project, {rows.led, rows.led, QStringLiteral("Umzug"), none, kUtAnna});
        const QString workgroupProject =
            QStringLiteral("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values (?, ?, ?)");
        exec(workgroupProject, {NewGuidString(), kUtWgDev, inDev});
        exec(workgroupProject, {NewGuidString(), kUtWgSales, inSales});
        exec(workgroupProject, {NewGuidString(), kUtWgDev, rows.led});
        const QString assignment =
            QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr) values (?, ?, ?)");
        exec(assignment, {QStringLiteral("{C2000000-0000-4000-8000-000000000001}"), inDev, kUtAnna});
        // Messe belongs to Vertrieb alone and Anna to Entwicklung alone, which makes this the
        // second case. Her assignment to Portal above is the counterpart with nothing to find.
        exec(assignment, {rows.outside, inSales, kUtAnna});
        return rows;
    }

    // Gives the first column of the first row as a number, so it serves a count(*) as well as a
    // single value. No row also gives 0, which cannot be told apart from a stored 0.
    int count(const QString &sql, const QVariantList &values = {})
    {
        // Lives until the method returns, so the query below runs entirely within this section of
        // the log.
        const kl::test::StatementLogSection section("fixture");
        TKLBoundValues bound;
        // The values are bound by position under the names p0, p1 and so on, and must be in the
        // order of the placeholders in the statement.
        for (int i = 0; i < values.size(); ++i)
            bound.append({QStringLiteral("p%1").arg(i), values[i]});
        const auto q = KLDBOpenSQLParams(sql, bound, false, main);
        q->First();
        return q->Eof() ? 0 : q->Fields(0).AsInteger();
    }

};

} // namespace kl::test
