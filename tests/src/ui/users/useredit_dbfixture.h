/*
 * Gives tests of the employee dialog a common starting point and lets them run its save rules
 * without the dialog. SetUp() fills the tables, starts the caches, fixes the clock and signs in
 * the administrator, in an order that matters because the sign-in writes to those caches. A test
 * may then switch the user, add rows, and pass a loaded user object with session() to context() to
 * get the input for a save; userValue() reads the stored result back. The signed-in user and the
 * rights are global state, so each sign-in replaces the one before.
 */
#pragma once
// The employee dialog's database: the user tables of a new database, the
// built-in KLADMIN as the only live user, the clock at Tue 10.03.2026 07:05,
// and small helpers to add users, sign in and save through the dialog's rules.

#include "../../model/klentities_testkit.h"

#include "usereditrules.h"
#include "userrights.h"

#include "guidtext.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "rights.h"

#include <gtest/gtest.h>

namespace kl::test {

// Keys only: SetUp() creates no rows for them, so a test has to call addUser() first.
inline const QString kEditMeier = testKey(7);
inline const QString kEditAnna = testKey(12);

class UserEditDb : public EntityDbTest {
protected:
    UserEditDb()
    {
        // gtest constructs the fixture before calling SetUp(), so the list of tables is complete
        // when EntityDbTest::SetUp() starts.
        needLevelTables({QStringLiteral("users"), QStringLiteral("workgroups"), QStringLiteral("workgroupusers"),
                         QStringLiteral("usergroups"), QStringLiteral("userusergroups"),
                         QStringLiteral("syncclients"), QStringLiteral("stampcards"),
                         QStringLiteral("stampcardusers"), QStringLiteral("cardreaders"),
                         QStringLiteral("cardreadercommands"), QStringLiteral("times"),
                         QStringLiteral("userphotos"), QStringLiteral("userprojects"), QStringLiteral("system"),
                         QStringLiteral("activities")});
        // the lists of the dialog's pages
        needLevelTables({QStringLiteral("userfields"), QStringLiteral("worktimestamps"),
                         QStringLiteral("worktimetotals"), QStringLiteral("employments"), QStringLiteral("absencedays"),
                         QStringLiteral("absencetypes"), QStringLiteral("rights"), QStringLiteral("usergrouprights"),
                         QStringLiteral("monthtotalrequests"), QStringLiteral("departments"), QStringLiteral("contacts"), QStringLiteral("vacationrequests"), QStringLiteral("clients"), QStringLiteral("projects"), QStringLiteral("projecttypes")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A fatal failure or skip in the base only leaves the base method. funcsUp then stays
        // false, and TearDown(), which gtest still runs, does not finalize what was never
        // initialized.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The caches hold the signed-in user's rights.
        KLFuncsInitialize();
        funcsUp = true;
        // Ends the old scope first. Assigning directly would build the new ScopedClock before
        // destroying the old one, so the two scopes would end out of order.
        scopedClock.reset();
        clock = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(7, 5), QTimeZone::systemTimeZone()));
        scopedClock = std::make_unique<ScopedClock>(clock);
        exec(QStringLiteral("insert into system (system_nr, patchlevel, usepassword) values (?, 94, 0)"), {testKey(49)});
        // Uses the same key as signInAdmin(), so the signed-in user has a matching row.
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, admin, active, loginmode, "
                            "persnr) values (?, 'KLADMIN', '', 'KLADMIN', 1, 1, 0, 0)"),
             {QString::fromUtf16(KLAdminUserNr)});
        exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, isdefault) values (?, 'Standard', 1)"),
             {kStandardWorkgroup});
        exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname, isdefault) values (?, 'Mitarbeiter', 1)"),
             {kDefaultGroup});
        signInAdmin();
    }

    void TearDown() override
    {
        // Runs before the base teardown, in reverse order of SetUp().
        if (funcsUp)
            KLFuncsFinalize();
        EntityDbTest::TearDown();
    }

    void signInAdmin()
    {
        KLSetCurrentUser({QString::fromUtf16(KLAdminUserNr), QStringLiteral("KLADMIN"), QString(),
                          QStringLiteral("KLADMIN"), true, 5, QString(), QString()});
        KLSetProjecttimeAvailable(true);
        // Drops rights left by an earlier signInWith().
        KLClearUserRights();
    }

    // A user without administrator rights holding exactly the rights.
    void signInWith(const QString &user_nr, const QString &login, const QStringList &rights)
    {
        KLSetCurrentUser({user_nr, login, QString(), login, false, 2, QString(), QString()});
        KLSetProjecttimeAvailable(true);
        // Rights not listed are simply absent, and a duplicate has no effect. No users row is
        // written here.
        QHash<QString, int> loaded;
        for (const QString &r : rights)
            loaded[r] = 1;
        KLLoadUserRights(loaded);
    }

    void addUser(const QString &key, const QString &login, int persnr, const QString &lastname = QStringLiteral("Meier"),
                 bool admin = false)
    {
        // lastchange is filled so that context() takes the loaded employee for an existing one.
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, admin, active, "
                            "loginmode, pricegroup_nr, lastchange) values (?, ?, 'Max', ?, ?, ?, 1, 0, ?, :utcnow)"),
             {key, login, lastname, persnr, admin ? 1 : 0, kNoneKey});
    }

    // Session values of a plain installation: no modules but project time,
    // usepassword off, no password rules.
    static TUserEditSession session()
    {
        // Other values still come from the current session.
        TUserEditSession s = TUserEditSession::Current();
        s.usepassword = 0;
        s.passwordComplexity = 0;
        s.passwordMinimumLength = 0;
        return s;
    }

    // A save context over the user object as the dialog holds it after loading or NewUser.
    TUserSaveContext context(TKLObjectUserDB &user, const TUserEditSession &s)
    {
        // The context keeps a pointer to user, which therefore has to outlive it.
        TUserSaveContext ctx;
        ctx.user = &user;
        ctx.session = s;
        // A zero lastchange marks a record that was never saved.
        const bool isNew = user.fields.lastchange.days() == 0;
        ctx.input = UserEditInputFromRecord(user.fields, isNew);
        // For a new employee nothing counts as loaded, even if the object already has a preset
        // workgroup.
        ctx.loadedMainworkgroup = isNew ? QString() : user.fields.mainworkgroup_nr;
        ctx.loadedCardnumber = isNew ? QString() : user.fields.cardnumber;
        return ctx;
    }

    QString userValue(const QString &key, const QString &column)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the key is
        // bound.
        return text(QStringLiteral("select %1 from users where user_nr = :k").arg(column), {{QStringLiteral("k"), key}});
    }

    const QString kStandardWorkgroup = QStringLiteral("{6854596C-2562-4AA2-8963-009806F8CA5E}");
    const QString kDefaultGroup = testKey(50);
    bool funcsUp = false;
};

} // namespace kl::test
