#pragma once
// A new database on Thu 14.03.2024 10:00 with Anna (security level 2, signed
// in) and two clients. "Bau & Co": the main project "Alpha Bau" (state 0,
// P-1, 300 of 600 minutes, a time entry on 12.03.2024) with its sub-project
// "Alpha Co Teil" (state 2, 500 of 600), the main project "O'Neil {x}" (state
// 104, of the former none type, 700 of 600) and "Gelöscht", cancelled by Anna.
// "Zeta GmbH": "Beta" (state 5, no estimate), the archived "Archiv" and
// "Geheim" (security level 4). Anna is assigned to "Alpha Bau" and "Beta". For the project list's tests on every server.

#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "kl_clock.h"
#include "modelpatchhooks.h"
#include "patchdriver.h"
#include "projectsquery.h"
#include "states.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test {

inline const QString kPrAnna = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
inline const QString kPrBau = QStringLiteral("{77000000-0000-4000-8000-000000000001}");
inline const QString kPrZeta = QStringLiteral("{77000000-0000-4000-8000-000000000002}");
inline const QString kPrTypeA = QStringLiteral("{79000000-0000-4000-8000-0000000000A1}");
inline const QString kPrTypeB = QStringLiteral("{79000000-0000-4000-8000-0000000000B1}");
inline const QString kPrFormerNone = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45}");
inline const QString kPrEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
inline QString prProject(int n) { return QStringLiteral("{78000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
// the projects by number
inline const QString kAlphaBau = prProject(1);
inline const QString kAlphaCo = prProject(2);
inline const QString kONeil = prProject(3);
inline const QString kGeloescht = prProject(4);
inline const QString kBeta = prProject(5);
inline const QString kArchiv = prProject(6);
inline const QString kGeheim = prProject(7);
inline const QString kTreeActionsAlphaDrei = prProject(8);

class ProjectsDbTest : public PinnedFixtureDbTest {
protected:
    ProjectsDbTest() : PinnedFixtureDbTest(QStringLiteral("ProjectsDbTest"), localAt(2024, 3, 14, 10, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kPrAnna, 2);
        // the state cache, as the program loads it when it starts
        ASSERT_TRUE(KLReadProjectstates(main));
        notifier->messages.clear();
    }

    void TearDown() override
    {
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, accessmode, "
                            "securitylevel) values (?, 'ANNA', 'Anna', 'Albers', 1, 0, 0, 2)"),
             {kPrAnna});
        const QString clients = QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, "
                                               "securitylevel, active) values (?, ?, ?, 1031, 0, 1)");
        exec(clients, {kPrBau, QStringLiteral("Bau & Co"), 1});
        exec(clients, {kPrZeta, QStringLiteral("Zeta GmbH"), 2});
        const QString types = QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, ?, 0)");
        exec(types, {kPrTypeA, QStringLiteral("Bau")});
        exec(types, {kPrTypeB, QStringLiteral("Beratung")});
        addProject(kAlphaBau, kAlphaBau, kPrBau, QStringLiteral("Alpha Bau"), 0, 1, kPrTypeA, 300, 600, 0);
        addProject(kAlphaCo, kAlphaBau, kPrBau, QStringLiteral("Alpha Co Teil"), 2, 3, kPrTypeA, 500, 600, 1);
        addProject(kONeil, kONeil, kPrBau, QStringLiteral("O'Neil {x}"), 104, 0, kPrEmptyKey, 700, 600, 0);
        addProject(kGeloescht, kGeloescht, kPrBau, QStringLiteral("Gelöscht"), 0, 3, kPrTypeA, 0, 60, 0);
        addProject(kBeta, kBeta, kPrZeta, QStringLiteral("Beta"), 5, 5, kPrTypeB, 120, 0, 0);
        addProject(kArchiv, kArchiv, kPrZeta, QStringLiteral("Archiv"), 3, 3, kPrTypeB, 60, 60, 0);
        addProject(kGeheim, kGeheim, kPrZeta, QStringLiteral("Geheim"), 0, 3, kPrTypeB, 0, 60, 0);
        exec(QStringLiteral("update projects set projectnumber = 'P-1' where project_nr = ?"), {kAlphaBau});
        exec(QStringLiteral("update projects set storniert = ?, storniertvon_nr = ? where project_nr = ?"),
             {localAt(2024, 3, 1), kPrAnna, kGeloescht});
        exec(QStringLiteral("update projects set archived = ? where project_nr = ?"), {localAt(2024, 2, 1), kArchiv});
        exec(QStringLiteral("update projects set securitylevel = 4 where project_nr = ?"), {kGeheim});
        // Anna is assigned to "Alpha Bau" and "Beta"
        const QString assign = QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, shortcut, "
                                              "minutesneeded, lastchange) values (?, ?, ?, 0, 0, :utcnow)");
        exec(assign, {QStringLiteral("{7E000000-0000-4000-8000-000000000001}"), kAlphaBau, kPrAnna});
        exec(assign, {QStringLiteral("{7E000000-0000-4000-8000-000000000002}"), kBeta, kPrAnna});
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, comment, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, 60, 0, 'x', 0, 0, :utcnow)"),
             {QStringLiteral("{7C000000-0000-4000-8000-000000000001}"), kPrAnna, kAlphaBau, localAt(2024, 3, 12),
              localAt(2024, 3, 12, 9, 0), localAt(2024, 3, 12, 10, 0)});
        return !HasFailure();
    }

    void addProject(const QString &nr, const QString &parent, const QString &client, const QString &name, int state,
                    int priority, const QString &type, int needed, int estimated, int order)
    {
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "priority, projecttype_nr, minutesneeded, minutesestimated, subprojectorder, accountmode, "
                            "timeaccount, securitylevel, lastchange) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 1, 0, "
                            ":utcnow)"),
             {nr, parent, client, name, state, priority, type, needed, estimated, order});
    }

    // For the tests of a project's state: Alpha Bau's third subproject "Alpha
    // Drei" and Alpha Co Teil live (state 0); Alpha Bau's entry ends on 12.03.
    // 10:00, the subprojects' last live entries on 13.03. and 11.03., a later
    // cancelled entry of Alpha Co Teil counts for nothing.
    void addStateRows()
    {
        addProject(kTreeActionsAlphaDrei, kAlphaBau, kPrBau, QStringLiteral("Alpha Drei"), 0, 3, kPrTypeA, 0, 60, 2);
        exec(QStringLiteral("update projects set state = 0 where project_nr = ?"), {kAlphaCo});
        const QString entry = QStringLiteral(
            "insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, minutesneeded, "
            "minutespause, comment, state, manualentry, lastchange, storniert) values (?, ?, ?, ?, ?, ?, 60, 0, 'x', "
            "0, 0, :utcnow, ?)");
        const QVariant live;
        exec(entry, {QStringLiteral("{7C000000-0000-4000-8000-000000000002}"), kPrAnna, kAlphaCo, localAt(2024, 3, 13),
                     localAt(2024, 3, 13, 15, 0), localAt(2024, 3, 13, 16, 0), live});
        exec(entry, {QStringLiteral("{7C000000-0000-4000-8000-000000000003}"), kPrAnna, kAlphaCo, localAt(2024, 3, 14),
                     localAt(2024, 3, 14, 8, 0), localAt(2024, 3, 14, 9, 0), localAt(2024, 3, 14, 9, 30)});
        exec(entry, {QStringLiteral("{7C000000-0000-4000-8000-000000000004}"), kPrAnna, kTreeActionsAlphaDrei,
                     localAt(2024, 3, 11), localAt(2024, 3, 11, 8, 0), localAt(2024, 3, 11, 9, 0), live});
    }

    // Anna's session: every project of the company, no assignments.
    TKLProjectsSession anna()
    {
        TKLProjectsSession s = KLCurrentProjectsSession();
        s.userNr = kPrAnna;
        s.builtInUser = false;
        s.securityLevel = 2;
        s.allProjects = true;
        s.useProjectAssignments = false;
        return s;
    }
    TKLProjectsSession administrator()
    {
        TKLProjectsSession s = anna();
        s.userNr = QString::fromUtf16(KLAdminUserNr);
        s.builtInUser = true;
        s.securityLevel = 5;
        return s;
    }

    // The keys of the projects the statement reads, in their order.
    QStringList keysOf(const TKLProjectsFilter &filter, const TKLProjectsSession &session,
                       const QString &project_nr = QString())
    {
        const TKLProjectsStatement st = KLBuildProjectsSQL(filter, session, project_nr);
        const auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        QStringList keys;
        for (q->First(); !q->Eof(); q->Next())
            keys << q->FieldByName(QStringLiteral("project_nr")).AsString().toUpper();
        return keys;
    }

};

} // namespace kl::test
