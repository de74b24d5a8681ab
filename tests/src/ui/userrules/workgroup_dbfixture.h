/*
 * Fills a fresh database with a small fixed set of users, workgroups and linked records, and gives
 * the tests helpers to sign in, query and compare. The rows are written by build() under constant
 * keys, so a test can name any of them; SetUp() then signs in the administrator and empties the
 * message list. The signed-in user, the availability flags and the loaded rights are state of the
 * whole program, and a later sign-in replaces the user. A test for rights calls signInClerkWith()
 * first and then the rule. To prove that a refused action wrote nothing, it compares
 * workgroupTables() from before and after.
 */
#pragma once
// The workgroup tests' database on Tue 10.03.2026 08:00: the built-in
// "Standard" workgroup, "Vertrieb" (W) with the member Anna Berg (a live
// membership marked main, and her main workgroup), a former member Otto Alt
// (membership ended), a project, a client and a project type that belong to
// W, and "Technik" (T) with Anna as a second member. The administrator is
// signed in.

#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"

#include "workgrouprules.h"

#include "guidkeys.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "modelsql.h"
#include "rights.h"

#include <gtest/gtest.h>

namespace kl::test {

// The digit after "5A" differs by kind of record: 1 for users, 2 for workgroups, 3 for memberships
// and so on, which makes a key in a failure message easy to place. Being inline, the constants may
// be defined in a header that several test files include.
inline const QString kWgAnna = QStringLiteral("{5A100000-0000-4000-8000-000000000001}");
inline const QString kWgOtto = QStringLiteral("{5A100000-0000-4000-8000-000000000002}");
inline const QString kWgClerk = QStringLiteral("{5A100000-0000-4000-8000-000000000003}");
inline const QString kWgVertrieb = QStringLiteral("{5A200000-0000-4000-8000-000000000001}");
inline const QString kWgTechnik = QStringLiteral("{5A200000-0000-4000-8000-000000000002}");
inline const QString kWgAnnaInVertrieb = QStringLiteral("{5A300000-0000-4000-8000-000000000001}");
inline const QString kWgOttoInVertrieb = QStringLiteral("{5A300000-0000-4000-8000-000000000002}");
inline const QString kWgAnnaInTechnik = QStringLiteral("{5A300000-0000-4000-8000-000000000003}");
inline const QString kWgProject = QStringLiteral("{5A400000-0000-4000-8000-000000000001}");
inline const QString kWgClient = QStringLiteral("{5A500000-0000-4000-8000-000000000001}");
inline const QString kWgProjecttype = QStringLiteral("{5A600000-0000-4000-8000-000000000001}");
inline const QString kWgClerkGroup = QStringLiteral("{5A700000-0000-4000-8000-000000000001}");

class WorkgroupDb : public PinnedFixtureDbTest {
protected:
    WorkgroupDb() : PinnedFixtureDbTest(QStringLiteral("WorkgroupDb"), localAt(2026, 3, 10, 8, 0)) {}

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so it has
        // to be asked for here. Going on would sign in without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAdmin();
        // Messages from the set-up are dropped, so a test can count its own from zero.
        notifier->messages.clear();
    }

    // The single inserts are not checked one by one; a failure recorded by any of them makes the
    // final HasFailure() true, and build() then reports false.
    bool build() override
    {
        if (!buildFullSchema())
            return false;
        // The last placeholder is the main workgroup. Only Anna gets a real one, matching her
        // membership marked as main below; Otto and Carla get kWorkgroupNoneNr. The two places
        // have to agree, since both are part of the state the tests start from.
        const QString user = QStringLiteral("insert into users (user_nr, firstname, lastname, active, loginmode, "
                                            "mainworkgroup_nr) values (?, ?, ?, 1, 0, ?)");
        exec(user, {kWgAnna, QStringLiteral("Anna"), QStringLiteral("Berg"), kWgVertrieb});
        exec(user, {kWgOtto, QStringLiteral("Otto"), QStringLiteral("Alt"), kWorkgroupNoneNr});
        exec(user, {kWgClerk, QStringLiteral("Carla"), QStringLiteral("Clerk"), kWorkgroupNoneNr});
        const QString group = QStringLiteral("insert into workgroups (workgroup_nr, groupname, isdefault, description) "
                                             "values (?, ?, 0, ?)");
        exec(group, {kWgVertrieb, QStringLiteral("Vertrieb"), QStringLiteral("Außendienst")});
        exec(group, {kWgTechnik, QStringLiteral("Technik"), QString()});
        // The last two values are the main mark and the time of cancelling. An empty QVariant is
        // stored as null and means a live membership. Otto's ended on 1 February 2026, before the
        // pinned date of 10 March, so he is a former member at the time of the tests.
        const QString member = QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, "
                                              "ismainworkgroup, storniert) values (?, ?, ?, ?, ?)");
        exec(member, {kWgAnnaInVertrieb, kWgVertrieb, kWgAnna, 1, QVariant()});
        exec(member, {kWgOttoInVertrieb, kWgVertrieb, kWgOtto, 0, localAt(2026, 2, 1)});
        exec(member, {kWgAnnaInTechnik, kWgTechnik, kWgAnna, 0, QVariant()});
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, active, "
                            "created_workgroup_nr) values (?, 'Kunde W', 1, 1031, 0, 1, ?)"),
             {kWgClient, kWgVertrieb});
        // The project is entered as its own parent, so it stands at the top and not below another
        // project.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                            "priority, accountmode, timeaccount, securitylevel, created_workgroup_nr, lastchange) "
                            "values (?, ?, ?, 'Projekt W', 0, 1, 2, 1, 0, ?, :utcnow)"),
             {kWgProject, kWgProject, kWgClient, kWgVertrieb});
        // The link rows get new keys on every build because no test constant refers to them. Find
        // them by project and workgroup.
        exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr, project_nr, workgroup_nr) values "
                            "(?, ?, ?)"),
             {NewGuidString(), kWgProject, kWgVertrieb});
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon) values (?, 'Bau', 0)"),
             {kWgProjecttype});
        exec(QStringLiteral("insert into workgroupprojecttypes (workgroupprojecttype_nr, workgroup_nr, "
                            "projecttype_nr) values (?, ?, ?)"),
             {NewGuidString(), kWgVertrieb, kWgProjecttype});
        return !HasFailure();
    }

    // Sets the administrator flag without reading any rights from the database. The two flags
    // switch on project time and work time, which the sign-in of the clerk does as well, so both
    // sign-ins differ only in user and rights.
    static void signInAdmin()
    {
        TKLCurrentUser u;
        u.userNr = QString::fromUtf16(KLAdminUserNr);
        u.isAdmin = true;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
    }

    // The clerk signed in without administrator rights, holding exactly
    // these rights.
    void signInClerkWith(const QStringList &rights)
    {
        TKLCurrentUser u;
        u.userNr = kWgClerk;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
        // Takes away the rights of an earlier call. Without this a second call in the same test
        // would add to them, and the clerk would hold more than the given list.
        exec(QStringLiteral("delete from usergrouprights where usergroup_nr = ?"), {kWgClerkGroup});
        // The group and the clerk's membership in it are created on the first call only; a second
        // insert would use the same group key again.
        if (count(QStringLiteral("select count(*) from usergroups where usergroup_nr = '%1'").arg(kWgClerkGroup)) == 0) {
            exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, 'Sachbearbeitung')"),
                 {kWgClerkGroup});
            exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
                 {NewGuidString(), kWgClerk, kWgClerkGroup});
        }
        for (const QString &right : rights)
            exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values "
                                "(?, ?, ?)"),
                 {NewGuidString(), kWgClerkGroup, right});
        // Read after the inserts, so that the rights in memory are the ones just written. ASSERT
        // works here because the function returns void; the caller still goes on after a failure.
        ASSERT_TRUE(KLReadUserRights(kWgClerk));
    }

    // Returns the first field of the first row, or -1 if there is no row. That keeps "nothing
    // found" apart from a stored 0.
    int count(const QString &sql)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQL(sql, false, main);
        q->First();
        return q->Eof() ? -1 : q->Fields(0).AsInteger();
    }
    // The statement has to use the parameter name :k. An empty string also stands for "no row", so
    // a test that must tell an empty field from a missing row needs count() as well.
    QString value(const QString &sql, const QString &key)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), key}}, false, main);
        q->First();
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }
    QStringList captions() const
    {
        QStringList out;
        for (const TNotification &m : notifier->messages)
            out << m.caption;
        return out;
    }

    // Every row the workgroup services touch, as a change would leave them:
    // a write that changed nothing leaves the same list.
    QStringList workgroupTables()
    {
        const StatementLogSection section("fixture");
        // Reduces the time of cancelling to 0 or 1. The snapshot shows whether a row was cancelled
        // but not when, so a change that moves just the time goes unnoticed.
        const QString cancelled = QStringLiteral("case when storniert is null then 0 else 1 end");
        QStringList rows;
        // Each statement has %1 for the cancelled mark and sorts by its first column, the key.
        // Without the sorting a server could return the same rows in another order, and an
        // unchanged table would look changed.
        for (const QString &sql :
             {QStringLiteral("select workgroup_nr, groupname, isdefault, description, %1 from workgroups order by 1"),
              QStringLiteral("select workgroupuser_nr, workgroup_nr, user_nr, ismainworkgroup, %1 from workgroupusers "
                             "order by 1"),
              QStringLiteral("select workgroupproject_nr, workgroup_nr, project_nr, %1 from workgroupprojects order by 1"),
              QStringLiteral("select workgroupprojecttype_nr, workgroup_nr, %1 from workgroupprojecttypes order by 1"),
              QStringLiteral("select user_nr, mainworkgroup_nr, %1 from users order by 1"),
              QStringLiteral("select project_nr, created_workgroup_nr, %1 from projects order by 1"),
              QStringLiteral("select client_nr, created_workgroup_nr, %1 from clients order by 1")}) {
            const auto q = KLDBOpenSQLParams(sql.arg(cancelled), {}, false, main);
            for (q->First(); !q->Eof(); q->Next()) {
                QStringList fields;
                for (int i = 0; i < q->FieldCount(); ++i)
                    fields << q->Fields(i).AsString();
                // One text per row, for instance Anna's membership in Technik as its three keys
                // followed by "|0|0": not main, not cancelled. The table is not named; the fixed
                // order of the statements keeps rows of different tables apart.
                rows << fields.join(u'|');
            }
        }
        return rows;
    }
};

} // namespace kl::test
