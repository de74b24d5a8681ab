/*
 * Fills a database with a small, fixed set of groups, rights and members before each test, and
 * offers helpers to add rows, count them and compare whole tables. The setup runs on top of the
 * base fixture's and stops when that one skipped or failed. Tests that need a restricted session
 * switch to E, whose rights come from a separate group that is rebuilt on each call. The counters
 * separate live rows from cancelled ones, which stay in the tables with a storniert date.
 */
#pragma once
// The rights-group tests' database: the default data with "Alle Rechte", two
// employees, "Vertrieb" (the default group) with three live rights, one
// cancelled right and both employees as members, and "Technik" without
// members or rights. KLADMIN is signed in as administrator; the clock stands
// at Tue 10.03.2026 07:05.

#include "../../worktime/wtentry_testdb.h"

#include "usergrouprules.h"
#include "userrights.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "modelsql.h"
#include "rights.h"

namespace kl::test {

inline const QString kAnna = QStringLiteral("{0B100000-0000-4000-8000-000000000001}");
inline const QString kMeier = QStringLiteral("{0B100000-0000-4000-8000-000000000002}");
inline const QString kVertrieb = QStringLiteral("{0B200000-0000-4000-8000-000000000001}");
inline const QString kTechnik = QStringLiteral("{0B200000-0000-4000-8000-000000000002}");
// Not part of the initial data: signInEWith creates this group on its first call, which adds one
// to the group count from then on.
inline const QString kRightGroupOfE = QStringLiteral("{0B200000-0000-4000-8000-0000000000EE}");
inline const QString kVertriebRights[] = {
    QStringLiteral("{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}"), // "Mitarbeiter anzeigen"
    QStringLiteral("{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}"), // "Mitarbeiter bearbeiten"
    QStringLiteral("{5C12D380-E4BA-4354-8DB3-C527E5FD8308}"), // "Daten exportieren"
};
// Deliberately not in kVertriebRights: Vertrieb then has four right rows, of which liveRights
// counts three.
inline const QString kCancelledRight = QStringLiteral("{084168FD-9BE3-4138-B8CF-E8C984B9F658}"); // "Preise sichtbar"

class UsergroupDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts would run against a database that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clock is fixed before the rows are written, so results that depend on the time are
        // the same on every run.
        setNow(wtLocal(2026, 3, 10, 7, 5));
        // The default data may already mark a default group; clearing the flag everywhere makes
        // Vertrieb the only one.
        exec(QStringLiteral("update usergroups set isdefault = 0"));
        const QString user = QStringLiteral(
            "insert into users (user_nr, firstname, lastname, persnr, active, loginmode) values (?, ?, ?, ?, 1, 0)");
        exec(user, {kAnna, QStringLiteral("Anna"), QStringLiteral("Adler"), 12});
        exec(user, {kMeier, QStringLiteral("Max"), QStringLiteral("Meier"), 7});
        const QString group = QStringLiteral(
            "insert into usergroups (usergroup_nr, groupname, description, isdefault) values (?, ?, ?, ?)");
        exec(group, {kVertrieb, QStringLiteral("Vertrieb"), QStringLiteral("Außendienst und Innendienst"), 1});
        exec(group, {kTechnik, QStringLiteral("Technik"), QString(), 0});
        for (const QString &right : kVertriebRights)
            addRight(kVertrieb, right);
        // Written out because addRight has no storniert column and can only create live rows.
        exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr, storniert) "
                            "values (?, ?, ?, ?)"),
             {NewGuidString(), kVertrieb, kCancelledRight, wtLocal(2026, 2, 1)});
        addMember(kVertrieb, kAnna);
        addMember(kVertrieb, kMeier);
        // Tests count messages from zero, so nothing reported during the setup may remain.
        notifier->messages.clear();
    }

    void addRight(const QString &group, const QString &right)
    {
        exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values (?, ?, ?)"),
             {NewGuidString(), group, right});
    }

    // The group comes first, as in addRight, although the statement lists the user first; both are
    // strings, so swapped arguments would compile.
    void addMember(const QString &group, const QString &user)
    {
        exec(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr) values (?, ?, ?)"),
             {NewGuidString(), user, group});
    }

    // E signed in without administrator rights, holding exactly these rights
    // (called again, E holds the new ones instead).
    void signInEWith(const QStringList &rights)
    {
        signIn(kE, false);
        // Only the first call has to create the group and E's membership. Later calls empty it,
        // and they delete the rows instead of cancelling them, so no old right remains in the
        // group.
        if (groupLive(kRightGroupOfE)) {
            exec(QStringLiteral("delete from usergrouprights where usergroup_nr = ?"), {kRightGroupOfE});
        } else {
            exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, ?)"),
                 {kRightGroupOfE, QStringLiteral("Rechte von E")});
            addMember(kRightGroupOfE, kE);
        }
        for (const QString &right : rights)
            addRight(kRightGroupOfE, right);
        // The rights are read from the database again, so this has to follow the inserts. A
        // failing ASSERT leaves only this helper; the calling test goes on unless it checks for a
        // fatal failure.
        ASSERT_TRUE(KLReadUserRights(kE));
        for (const QString &right : rights)
            ASSERT_TRUE(KLHasRight(right)) << right.toStdString();
    }

    int liveRights(const QString &group)
    {
        return count(QStringLiteral("select count(*) from usergrouprights where usergroup_nr = '%1' and storniert "
                                    "is null")
                         .arg(group));
    }
    int liveMembers(const QString &group)
    {
        return count(QStringLiteral("select count(*) from userusergroups where usergroup_nr = '%1' and storniert "
                                    "is null")
                         .arg(group));
    }
    // Includes cancelled rows, so comparing it with the live counters tells a cancelled row from a
    // deleted one.
    int allRows(const QString &table)
    {
        return count(QStringLiteral("select count(*) from %1").arg(table));
    }
    bool groupLive(const QString &group)
    {
        return count(QStringLiteral("select count(*) from usergroups where usergroup_nr = '%1' and storniert is null")
                         .arg(group)) == 1;
    }
    QStringList texts() const { return notifier->texts(); }

    // Every row of the groups, their rights and their members, as a change
    // would leave them: a write that changed nothing leaves the same list.
    QStringList groupTables()
    {
        // Reduces the cancel date to 0 or 1, so the lists do not depend on how a server returns
        // dates. A cancelled row whose date merely changes therefore looks the same.
        const QString cancelled = QStringLiteral("case when storniert is null then 0 else 1 end");
        QStringList rows;
        // Each statement sorts by its key column, so two lists can be compared position by
        // position; the %1 in each takes the expression above.
        for (const QString &sql :
             {QStringLiteral("select usergroup_nr, groupname, description, isdefault, %1 from usergroups order by 1"),
              QStringLiteral("select usergroupright_nr, usergroup_nr, right_nr, %1 from usergrouprights order by 1"),
              QStringLiteral("select userusergroup_nr, user_nr, usergroup_nr, %1 from userusergroups order by 1")}) {
            const auto q = KLDBOpenSQLParams(sql.arg(cancelled), {}, false, main);
            for (q->First(); !q->Eof(); q->Next()) {
                QStringList fields;
                for (int i = 0; i < q->FieldCount(); ++i)
                    fields << q->Fields(i).AsString();
                rows << fields.join(u'|');
            }
        }
        return rows;
    }
};

} // namespace kl::test
