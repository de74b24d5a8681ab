// The texts of the workgroup and rights conditions without a server: which
// condition each builder gives in each workgroup mode, for administrators and
// with the leader rights, how the time lists are narrowed, and that no key that
// is not a GUID key text reaches a text.

#include "rightsfilters.h"

#include "kl_exceptions.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include <memory>

using namespace kl;

namespace {

// Keys used all through the tests. kMe is signed in by SetUp and kMainWg is that user's main
// workgroup; kOther and kWg only ever arrive as arguments, so finding them in a text proves that
// the argument was used. kNone stands for "no workgroup chosen" in the project type and main
// workgroup tests.
const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
const QString kOther = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
const QString kMainWg = QStringLiteral("{11A2B3C4-D5E6-4F70-8192-A3B4C5D6E7F8}");
const QString kWg = QStringLiteral("{22B3C4D5-E6F7-4081-92A3-B4C5D6E7F809}");
const QString kZero = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// Ends a quoted value and its bracket, adds a condition that is true for every row and comments
// out the rest. Pasted unchecked into one of the quoted keys it would open the whole condition.
const QString kHostile = QStringLiteral("x') or 1=1 --");

// Has an order by but no where, so a condition has to be inserted in the middle rather than
// appended. The alias t matters: the own condition is always written on t.user_nr, while
// AddRightsFilterToSQL receives only the aliases for users and projects.
const QString kBaseSql = QStringLiteral("select t.time_nr from times t order by t.time_nr");

// The workgroups led by a user, as the leader conditions quote them.
QString led(const QString &user)
{
    // The single arg() call fills both %1 markers. The deputy counts only while
    // secondinchargeactive is 1 and :date lies in the range, where a null bound is open; :date
    // stays in the text as a parameter. The odd spacing and mixed case are deliberate, because the
    // tests compare whole texts character by character.
    return QStringLiteral("( SELECT DISTINCT workgroup_nr FROM workgroups WHERE storniert IS null AND  (  incharge_nr = '%1' OR   (secondincharge_nr = '%1' AND secondinchargeactive = 1 AND    (    (date_secondinchargeactive_FROM <= :date OR date_secondinchargeactive_FROM IS null) AND     (date_secondinchargeactive_till >= :date OR date_secondinchargeactive_till IS null)   )  ) ) )  ")
        .arg(user);
}

// Narrows in addition to the led workgroups and does not replace them: for a workgroup the user
// does not lead, both conditions together match nothing. The blanks at both ends produce the
// double blanks of the expected text.
QString wgPart(const QString &wg)
{
    return wg.isEmpty() ? QString() : QStringLiteral(" workgroup_nr = '%1' AND ").arg(wg);
}

// userprojects rows of members of the led workgroups, for a column.
QString members(const QString &alias, const QString &column, const QString &wg = QString())
{
    // Goes from the led workgroups to their members and from there to the members' userprojects
    // rows. The column is both compared and selected, so "u" with user_nr gives the members
    // themselves, while "t" with project_nr gives the projects those members are assigned to. The
    // leader is fixed to kMe.
    return alias + u'.' + column + QStringLiteral(" in (SELECT DISTINCT ") + column
           + QStringLiteral(" FROM userprojects WHERE project_nr <> :emptyguid AND storniert IS null AND user_nr in "
                            "(SELECT DISTINCT user_nr FROM workgroupusers WHERE storniert IS null AND ")
           + wgPart(wg) + QStringLiteral(" workgroup_nr in ") + led(kMe) + QStringLiteral("))");
}

// userprojects rows of projects of the led workgroups, for a column.
QString projects(const QString &alias, const QString &column, const QString &wg = QString())
{
    // The mirror image of members(): from the led workgroups to their projects and then to the
    // userprojects rows of those projects. With user_nr as the column it gives the people assigned
    // to such projects, even if they belong to none of the led workgroups.
    return alias + u'.' + column + QStringLiteral(" in (SELECT DISTINCT ") + column
           + QStringLiteral(" FROM userprojects WHERE user_nr <> :emptyguid AND storniert IS null AND project_nr in "
                            "(SELECT DISTINCT project_nr FROM workgroupprojects WHERE storniert IS null AND ")
           + wgPart(wg) + QStringLiteral(" workgroup_nr in ") + led(kMe) + QStringLiteral("))");
}

QString usersExistsMulti(const QString &alias, const QString &user, const QString &wg = QString())
{
    // True for a row whose user shares at least one workgroup with the given user. The outer
    // select finds the row's memberships, the inner one checks that the given user is in the same
    // workgroup. A chosen workgroup is tested in the inner select but refers to the outer wgu row.
    return QStringLiteral("exists (select user_nr from workgroupusers wgu  where wgu.storniert is null and ") + alias
           + QStringLiteral(".user_nr = wgu.user_nr and exists (select workgroup_nr from workgroupusers where "
                            "workgroup_nr = wgu.workgroup_nr and storniert is null and workgroupusers.user_nr = '")
           + user + QStringLiteral("' ") + (wg.isEmpty() ? QString() : QStringLiteral(" and wgu.workgroup_nr = '%1'").arg(wg))
           + QStringLiteral("))");
}

// Single-workgroup counterpart of usersExistsMulti(): it compares the main workgroup stored with
// the user instead of looking up memberships, and also demands an active user. kMainWg is built
// in, so this only fits a user signed in through signIn().
QString mainWorkgroupExists(const QString &alias, const QString &wg = QString())
{
    // The bare user_nr belongs to the inner users table, as SQL resolves an unqualified column in
    // the innermost select first; the alias points to the outer row.
    return QStringLiteral("exists (select user_nr from users  where storniert is null and active = 1 and ") + alias
           + QStringLiteral(".user_nr = user_nr and mainworkgroup_nr = '") + kMainWg + QStringLiteral("' ")
           + (wg.isEmpty() ? QString() : QStringLiteral(" and mainworkgroup_nr = '%1'").arg(wg)) + u')';
}

// A project is visible when it is assigned to a workgroup in which the user is a member. Both link
// rows must be undeleted, and a chosen workgroup limits which membership may provide the link.
QString projectsOfUser(const QString &alias, const QString &user, const QString &wg = QString())
{
    return QStringLiteral("exists(select project_nr from workgroupprojects wgp, workgroupusers wgu where ") + alias
           + QStringLiteral(".project_nr = project_nr and wgp.workgroup_nr = wgu.workgroup_nr and  wgu.storniert is "
                            "null and wgp.storniert is null and  wgu.user_nr = '")
           + user + QStringLiteral("' ") + (wg.isEmpty() ? QString() : QStringLiteral(" and wgu.workgroup_nr = '%1'").arg(wg))
           + u')';
}

QString own(const QString &user = kMe)
{
    return QStringLiteral("t.user_nr = '%1'").arg(user);
}

// The base SQL with the conditions added in order, as the list would add them.
QString withConditions(const QStringList &conditions)
{
    // Uses the same KLDBAddWhereCondition as the list code, so the tests check which conditions
    // are added and in which order, but not how that helper joins them. An empty list returns the
    // base SQL unchanged, which is how "no restriction" is expected.
    QString sql = kBaseSql;
    for (const QString &c : conditions)
        sql = KLDBAddWhereCondition(sql, c);
    return sql;
}

// The builders read global state: the current user, the rights, the configuration and the
// single-user flag. Each test therefore starts from the same point, with kMe signed in, no rights
// and multi-workgroup mode, and changes only what it is about.
class RightsFiltersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two initialisations come before the configuration and the sign-in, and TearDown
        // undoes them in reverse order.
        KLFuncsInitialize();
        KLFuncsDBCoreInitialize();
        m_config = std::make_unique<ScopedKLConfig>();
        // A failed ASSERT here makes GoogleTest skip the test body but still run TearDown. The
        // configuration pointer has to be checked before setMode() dereferences it.
        ASSERT_NE(KLDBMainConnection(), nullptr);
        ASSERT_NE(KLSysConfiguration(), nullptr);
        signIn(kMe);
        setMode(klwmMultiWorkgroup);
    }
    void TearDown() override
    {
        KLClearCurrentUser();
        // The flag is global and one test switches it on. Left set, it would turn the conditions
        // of every later test in the same process into " 1=1 ".
        KLSetSingleUser(false);
        // Has to go before the finalize calls; as a plain member it would live until the fixture
        // is destroyed, which is after TearDown.
        m_config.reset();
        KLFuncsDBCoreFinalize();
        KLFuncsFinalize();
    }

    // Replaces the user completely. Rights not passed are gone afterwards, so signing in again in
    // the middle of a test also drops what was granted before. The main workgroup is kMainWg for
    // every user.
    static void signIn(const QString &userNr, const QStringList &rights = {})
    {
        KLClearCurrentUser();
        TKLCurrentUser u;
        u.userNr = userNr;
        u.mainWorkgroupNr = kMainWg;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
        grant(rights);
    }
    // Sets the full list of rights instead of adding to it. The table tests depend on this: a row
    // holding one right must not see the right of the row before. Calling it with an empty list
    // takes all rights away.
    static void grant(const QStringList &rights)
    {
        QHash<QString, int> cache;
        for (const QString &r : rights)
            cache.insert(r, 1);
        KLLoadUserRights(cache);
    }
    // Workgroups are in use only with the module active and a mode other than klwmOff. The default
    // leaves the module on, so a test that names just a mode varies one thing at a time.
    static void setMode(TKLWorkgroupMode mode, bool module = true)
    {
        KLSysConfiguration()->ModuleActiveWorkgroups = module;
        KLSysConfiguration()->WorkgroupMode = mode;
    }

    std::unique_ptr<ScopedKLConfig> m_config;
};

const QString kAllTimes = QString::fromUtf16(KLRightAllTimes);
const QString kWgTimes = QString::fromUtf16(KLRightWorkgroupTimes);
const QString kPlTimes = QString::fromUtf16(KLRightProjectLeaderTimes);
const QString kLeTimes = QString::fromUtf16(KLRightLeaderEmployeeTimes);
const QString kLpTimes = QString::fromUtf16(KLRightLeaderProjectTimes);

// Three independent switches can take workgroups out of use, and each is tried while the other two
// would still allow them.
TEST_F(RightsFiltersTest, EveryConditionIsNoRestrictionWhileWorkgroupsAreNotInUse)
{
    // A neutral condition rather than an empty text, so it can be joined with AND without a
    // special case. The blanks belong to it.
    const QString none = QStringLiteral(" 1=1 ");
    auto expectAllOpen = [&](const char *why) {
        EXPECT_EQ(GetWorkgroupFilterUserProjects(QStringLiteral("u"), QStringLiteral("p")), none) << why;
        EXPECT_EQ(GetWorkgroupFilterLeaderByRights(QStringLiteral("t"), QStringLiteral("user_nr")), none) << why;
        EXPECT_EQ(GetWorkgroupFilterLeaderUsers(QStringLiteral("u")), none) << why;
        EXPECT_EQ(GetWorkgroupFilterLeaderClients(QStringLiteral("c")), none) << why;
        EXPECT_EQ(GetWorkgroupFilterMainWorkgroupUsers(QStringLiteral("u")), none) << why;
        EXPECT_EQ(GetWorkgroupFilterUsersExists(QStringLiteral("u")), none) << why;
        EXPECT_EQ(GetWorkgroupFilterWorkgroupUsers(QStringLiteral("u"), kWg), none) << why;
        EXPECT_EQ(GetWorkgroupFilterProjects(QStringLiteral("p")), none) << why;
        EXPECT_EQ(GetWorkgroupFilterClients(QStringLiteral("c")), none) << why;
        // This one returns a list and not a condition, so its answer for "not in use" is an empty
        // text.
        EXPECT_EQ(GetWorkgroupUserList(kWg, false), QString()) << why;
    };
    // The mode stays at multi-workgroup, so only the missing module can explain the result.
    setMode(klwmMultiWorkgroup, false);
    expectAllOpen("module off");
    setMode(klwmOff);
    expectAllOpen("mode off");
    // Brings mode and module back first; otherwise the single-user flag would not be what opens
    // the conditions.
    setMode(klwmMultiWorkgroup);
    KLSetSingleUser(true);
    expectAllOpen("single user");
}

TEST_F(RightsFiltersTest, SubSelectsOfLedAndProjectWorkgroups)
{
    EXPECT_EQ(GetWorkgroupsInChargeSQL(), led(kMe));
    // Here a user passed in is honoured, unlike in GetWorkgroupFilterUserProjects, where the led
    // workgroups stay those of the signed-in user.
    EXPECT_EQ(GetWorkgroupsInChargeSQL(kOther), led(kOther));
    // Follows the leader stored in the project (p.user_nr), while the next builder follows the
    // assignments in userprojects (up.user_nr). Apart from that table the two texts are alike.
    EXPECT_EQ(GetWorkgroupsOfLedProjectsSQL(kOther),
              QStringLiteral("(select distinct wg.workgroup_nr from workgroups wg,workgroupprojects wgp,projects p "
                             "where wg.workgroup_nr = wgp.workgroup_nr and p.project_nr = wgp.project_nr and "
                             "wg.storniert is null and wgp.storniert is null and p.storniert is null and p.user_nr = '")
                  + kOther + QStringLiteral("')"));
    EXPECT_EQ(GetWorkgroupsOfAssignedProjectsSQL(),
              QStringLiteral("(select distinct wg.workgroup_nr from workgroups wg,workgroupprojects wgp,userprojects "
                             "up where wg.workgroup_nr = wgp.workgroup_nr and up.project_nr = wgp.project_nr and "
                             "wg.storniert is null and wgp.storniert is null and up.storniert is null and up.user_nr = '")
                  + kMe + QStringLiteral("')"));
}

TEST_F(RightsFiltersTest, LeaderConditionsInMultiWorkgroupMode)
{
    // The user argument is accepted, but the led workgroups are the current user's.
    EXPECT_EQ(GetWorkgroupFilterUserProjects(QStringLiteral("u"), QStringLiteral("p"), kOther, kWg),
              QStringLiteral("((%1) or (%2))")
                  .arg(members(QStringLiteral("u"), QStringLiteral("user_nr"), kWg),
                       projects(QStringLiteral("p"), QStringLiteral("project_nr"), kWg)));
    // An empty alias drops its half, and the brackets and the "or" around the pair go with it.
    EXPECT_EQ(GetWorkgroupFilterUserProjects(QStringLiteral("u"), QString()),
              members(QStringLiteral("u"), QStringLiteral("user_nr")));
    EXPECT_EQ(GetWorkgroupFilterUserProjects(QString(), QStringLiteral("p")),
              projects(QStringLiteral("p"), QStringLiteral("project_nr")));
    // With neither alias the result is empty and not " 1=1 ", so a caller cannot paste it behind
    // an AND unchecked.
    EXPECT_EQ(GetWorkgroupFilterUserProjects(QString(), QString()), QString());

    // Both halves work on the same alias and column: members of the led workgroups, or people
    // assigned to projects of those workgroups.
    EXPECT_EQ(GetWorkgroupFilterLeaderUsers(QStringLiteral("u")),
              QStringLiteral("((%1) or (%2))")
                  .arg(members(QStringLiteral("u"), QStringLiteral("user_nr")),
                       projects(QStringLiteral("u"), QStringLiteral("user_nr"))));

    // A client is reached through the projects table, because userprojects has no client of its
    // own in this text. The two halves are again members and projects, and one arg() call fills
    // the led workgroups into both.
    const QString clients =
        QStringLiteral("((c.client_nr in (SELECT DISTINCT p.client_nr FROM userprojects up,projects p WHERE "
                       "up.project_nr = p.project_nr and up.project_nr <> :emptyguid AND up.storniert IS null AND "
                       "up.user_nr in (SELECT DISTINCT user_nr FROM workgroupusers WHERE storniert IS null AND  "
                       "workgroup_nr in %1))) or (c.client_nr in (SELECT DISTINCT p.client_nr FROM userprojects "
                       "up,projects p WHERE up.project_nr = p.project_nr and up.user_nr <> :emptyguid AND "
                       "up.storniert IS null AND up.project_nr in (SELECT DISTINCT project_nr FROM workgroupprojects "
                       "WHERE storniert IS null AND  workgroup_nr in %1))))")
            .arg(led(kMe));
    EXPECT_EQ(GetWorkgroupFilterLeaderClients(QStringLiteral("c")), clients);

    // A given workgroup takes the place of the link to the user's main workgroup; compare the call
    // without one in MembershipConditionsPerMode, which has u.mainworkgroup_nr = wgu.workgroup_nr
    // at this spot. The limit to led workgroups stays in both.
    EXPECT_EQ(GetWorkgroupFilterMainWorkgroupUsers(QStringLiteral("u"), QString(), kWg),
              QStringLiteral("u.user_nr in (SELECT DISTINCT wgu.user_nr FROM workgroupusers wgu WHERE wgu.storniert "
                             "IS null AND  wgu.workgroup_nr = '%1' AND  wgu.workgroup_nr in %2)")
                  .arg(kWg, led(kMe)));
}

// Each right brings its own half: the employee right the members, the project right the projects.
// Using project_nr as the column shows that both halves can select projects.
TEST_F(RightsFiltersTest, LeaderByRightsTakesTheHalvesOfTheRightsHeld)
{
    const QString leaderEmployeeProjects = QString::fromUtf16(KLRightLeaderEmployeeProjects);
    const QString leaderProjectEmployees = QString::fromUtf16(KLRightLeaderProjectEmployees);
    const QString m = members(QStringLiteral("t"), QStringLiteral("project_nr"));
    const QString p = projects(QStringLiteral("t"), QStringLiteral("project_nr"));
    // The first row expects an empty text: without either right the builder gives no condition at
    // all, which differs from the " 1=1 " it gives when workgroups are not in use.
    const struct {
        QStringList rights;
        QString expected;
    } cases[] = {
        {{}, QString()},
        {{leaderEmployeeProjects}, m},
        {{leaderProjectEmployees}, p},
        {{leaderEmployeeProjects, leaderProjectEmployees}, QStringLiteral("((%1) or (%2))").arg(m, p)},
    };
    for (const auto &c : cases) {
        grant(c.rights);
        EXPECT_EQ(GetWorkgroupFilterLeaderByRights(QStringLiteral("t"), QStringLiteral("project_nr")), c.expected)
            << c.rights.join(u',').toStdString();
    }
    // Both rights are still held from the last row, so the missing alias alone causes the open
    // condition.
    EXPECT_EQ(GetWorkgroupFilterLeaderByRights(QString(), QStringLiteral("project_nr")), QStringLiteral(" 1=1 "));
}

TEST_F(RightsFiltersTest, MembershipConditionsPerMode)
{
    const QString u = QStringLiteral("u");
    EXPECT_EQ(GetWorkgroupFilterUsersExists(u), usersExistsMulti(u, kMe));
    EXPECT_EQ(GetWorkgroupFilterUsersExists(u, kOther, kWg), usersExistsMulti(u, kOther, kWg));
    // No user appears in this text: it asks for membership in the given workgroup, whoever is
    // signed in.
    EXPECT_EQ(GetWorkgroupFilterWorkgroupUsers(u, kWg),
              QStringLiteral("exists (select user_nr from workgroupusers wgu  where wgu.storniert is null and u.user_nr "
                             "= wgu.user_nr and exists (select workgroup_nr from workgroupusers where workgroup_nr = "
                             "wgu.workgroup_nr and storniert is null  and wgu.workgroup_nr = '%1'))")
                  .arg(kWg));
    // Without a workgroup the condition is still not open. The user must have at least one
    // undeleted membership somewhere.
    EXPECT_EQ(GetWorkgroupFilterWorkgroupUsers(u, QString()),
              QStringLiteral("exists (select user_nr from workgroupusers wgu  where wgu.storniert is null and u.user_nr "
                             "= wgu.user_nr and exists (select workgroup_nr from workgroupusers where workgroup_nr = "
                             "wgu.workgroup_nr and storniert is null ))"));
    EXPECT_EQ(GetWorkgroupFilterWorkgroupUsers(u, kZero), QStringLiteral(" 1=1 "));
    EXPECT_EQ(GetWorkgroupFilterProjects(QStringLiteral("p"), QString(), kWg), projectsOfUser(QStringLiteral("p"), kMe, kWg));

    setMode(klwmSingleworkgroup);
    EXPECT_EQ(GetWorkgroupFilterUsersExists(u), mainWorkgroupExists(u));
    // The column would have to equal kMainWg and kWg at once, so asking for a foreign workgroup
    // finds nobody in this mode.
    EXPECT_EQ(GetWorkgroupFilterWorkgroupUsers(u, kWg), mainWorkgroupExists(u, kWg));
    // The project condition is the same in both modes; only the user conditions change from
    // memberships to the main workgroup.
    EXPECT_EQ(GetWorkgroupFilterProjects(QStringLiteral("p")), projectsOfUser(QStringLiteral("p"), kMe));
    EXPECT_EQ(GetWorkgroupFilterMainWorkgroupUsers(u),
              QStringLiteral("u.user_nr in (SELECT DISTINCT wgu.user_nr FROM workgroupusers wgu WHERE wgu.storniert "
                             "IS null AND u.mainworkgroup_nr = wgu.workgroup_nr AND wgu.workgroup_nr in %1)")
                  .arg(led(kMe)));
    // Leader conditions exist only in multi-workgroup mode.
    EXPECT_EQ(GetWorkgroupFilterUserProjects(u, QStringLiteral("p")), QStringLiteral(" 1=1 "));
    EXPECT_EQ(GetWorkgroupFilterLeaderUsers(u), QStringLiteral(" 1=1 "));
}

TEST_F(RightsFiltersTest, ClientConditionPerMode)
{
    // Leaves its first bracket open on purpose; the part appended for each mode closes it. This
    // half is the same in both modes and finds clients with a project in one of the user's
    // workgroups.
    const QString projectPart =
        QStringLiteral("(exists  (select wgp.project_nr from workgroupprojects wgp, workgroupusers wgu, projects myp "
                       "where c.client_nr = myp.client_nr and  myp.project_nr = wgp.project_nr and  wgp.workgroup_nr = "
                       "wgu.workgroup_nr and  wgu.storniert is null and wgp.storniert is null and  wgu.user_nr = '%1' )")
            .arg(kMe);
    // The second half also admits a client that has no project yet, as long as it was created in
    // one of the user's workgroups. In single-workgroup mode only the main workgroup counts for
    // this.
    EXPECT_EQ(GetWorkgroupFilterClients(QStringLiteral("c")),
              projectPart
                  + QStringLiteral(" or  (exists (select wgu.user_nr from workgroupusers wgu where wgu.storniert is "
                                   "null and wgu.user_nr = '%1' and wgu.workgroup_nr = c.created_workgroup_nr)) )")
                        .arg(kMe));
    setMode(klwmSingleworkgroup);
    EXPECT_EQ(GetWorkgroupFilterClients(QStringLiteral("c")),
              projectPart + QStringLiteral(" or  (c.created_workgroup_nr = '%1') )").arg(kMainWg));
}

// Most builders open up for an administrator, but two do not, and a caller must not assume that
// they do. The mode is still multi-workgroup, so " 1=1 " can only come from the exemption.
TEST_F(RightsFiltersTest, AdministratorsAreOnlyRestrictedByTheConditionsWithoutAnExemption)
{
    signIn(QString::fromUtf16(KLAdminUserNr));
    const QString none = QStringLiteral(" 1=1 ");
    EXPECT_EQ(GetWorkgroupFilterUserProjects(QStringLiteral("u"), QStringLiteral("p")), none);
    EXPECT_EQ(GetWorkgroupFilterLeaderByRights(QStringLiteral("t"), QStringLiteral("user_nr")), none);
    EXPECT_EQ(GetWorkgroupFilterLeaderClients(QStringLiteral("c")), none);
    EXPECT_EQ(GetWorkgroupFilterUsersExists(QStringLiteral("u")), none);
    EXPECT_EQ(GetWorkgroupFilterProjects(QStringLiteral("p")), none);
    EXPECT_EQ(GetWorkgroupFilterClients(QStringLiteral("c")), none);
    EXPECT_NE(GetWorkgroupFilterLeaderUsers(QStringLiteral("u")), none);
    EXPECT_NE(GetWorkgroupFilterMainWorkgroupUsers(QStringLiteral("u")), none);
    // The administrator's own key is in the text, so the led workgroups are looked up as for an
    // ordinary user.
    EXPECT_TRUE(GetWorkgroupFilterLeaderUsers(QStringLiteral("u")).contains(QString::fromUtf16(KLAdminUserNr)));
}

// The rights that widen the result are passed in by the caller, so the same builder can serve
// lists with other rights. Leader parts are joined with OR: they add rows to the base condition
// and never remove any.
TEST_F(RightsFiltersTest, UsersAndProjectsWidenedByTheLeaderRightsHeld)
{
    // Both must hold: the row's user shares a workgroup with the signed-in user, and the project
    // belongs to one of that user's workgroups.
    const QString base = QStringLiteral("(%1) AND (%2)")
                             .arg(usersExistsMulti(QStringLiteral("u"), kMe), projectsOfUser(QStringLiteral("p"), kMe));
    EXPECT_EQ(GetWorkgroupFilterUsersProjects(QStringLiteral("u"), QStringLiteral("p"), kMe, QString(), kLeTimes, kLpTimes),
              QStringLiteral("(%1)").arg(base));
    grant({kLeTimes});
    EXPECT_EQ(GetWorkgroupFilterUsersProjects(QStringLiteral("u"), QStringLiteral("p"), kMe, QString(), kLeTimes, kLpTimes),
              QStringLiteral("(%1) OR (%2)").arg(base, members(QStringLiteral("u"), QStringLiteral("user_nr"))));
    // With both rights the widening part is the bracketed pair that GetWorkgroupFilterUserProjects
    // gives; with one right it is that half alone.
    grant({kLeTimes, kLpTimes});
    EXPECT_EQ(GetWorkgroupFilterUsersProjects(QStringLiteral("u"), QStringLiteral("p"), kMe, QString(), kLeTimes, kLpTimes),
              QStringLiteral("(%1) OR (%2)")
                  .arg(base, QStringLiteral("((%1) or (%2))")
                                 .arg(members(QStringLiteral("u"), QStringLiteral("user_nr")),
                                      projects(QStringLiteral("p"), QStringLiteral("project_nr")))));
}

TEST_F(RightsFiltersTest, ProjectTypeListPerWorkgroupOnlyWhenTypesAreKeptPerWorkgroup)
{
    const QString plain = QStringLiteral("SELECT projecttype_nr,icon,typename FROM projecttypes where storniert is null "
                                         "and active <> 0 ORDER by typename");
    const QString perWorkgroup =
        QStringLiteral("SELECT pt.*, wg.groupname, wg.workgroup_nr, ptw.workgroupprojecttype_nr  FROM projecttypes pt, "
                       "workgroupprojecttypes ptw, workgroups wg  WHERE pt.storniert is null and ptw.storniert is null "
                       "and pt.projecttype_nr <> :emptyguid and pt.projecttype_nr <> "
                       "'{2326E200-89A4-4046-BDBB-B2043CA04E45}' and  pt.projecttype_nr = ptw.projecttype_nr and  "
                       "wg.workgroup_nr = ptw.workgroup_nr  and pt.active <> 0  and ptw.workgroup_nr = '%1'  ORDER by "
                       "pt.typename")
            .arg(kWg);
    // The workgroup list needs three things together: types kept per workgroup, workgroups in use
    // and a real workgroup key. The rest of the test removes one at a time and expects the plain
    // list.
    KLSysConfiguration()->ProjecttypeMode = klptmWorkgroup;
    EXPECT_EQ(GetProjecttypesSQL(kWg), perWorkgroup);
    for (const QString &wg : {kZero, kNone, QString()})
        EXPECT_EQ(GetProjecttypesSQL(wg), plain) << wg.toStdString();
    KLSysConfiguration()->ProjecttypeMode = klptmGlobal;
    EXPECT_EQ(GetProjecttypesSQL(kWg), plain);
    // Switched back so that the workgroup mode is the only reason for the plain list in the last
    // check.
    KLSysConfiguration()->ProjecttypeMode = klptmWorkgroup;
    setMode(klwmOff);
    EXPECT_EQ(GetProjecttypesSQL(kWg), plain);
}

// Runs 6 sets of rights in 4 workgroup settings, each with and without the ignore flag, 48 cases
// in all. Neither a right nor the flag may widen the own view.
TEST_F(RightsFiltersTest, OwnModeAlwaysAddsTheOwnCondition)
{
    const QStringList rightSets[] = {{}, {kAllTimes}, {kWgTimes}, {kPlTimes}, {kLeTimes, kLpTimes},
                                     {kAllTimes, kWgTimes, kPlTimes, kLeTimes, kLpTimes}};
    const struct {
        TKLWorkgroupMode mode;
        bool module;
    } modes[] = {{klwmOff, true}, {klwmMultiWorkgroup, false}, {klwmMultiWorkgroup, true}, {klwmSingleworkgroup, true}};
    for (const auto &m : modes) {
        setMode(m.mode, m.module);
        for (const QStringList &rights : rightSets) {
            grant(rights);
            for (bool ignore : {false, true}) {
                EXPECT_EQ(AddRightsFilterToSQL(kBaseSql, klvmOwn, QStringLiteral("u"), QStringLiteral("p"), QString(), ignore),
                          withConditions({own()}))
                    << int(m.mode) << m.module << " " << rights.join(u',').toStdString() << ignore;
            }
        }
    }
}

TEST_F(RightsFiltersTest, TimeListConditions)
{
    const QString u = QStringLiteral("u");
    const QString p = QStringLiteral("p");
    // The user stays a :kluser_nr parameter here, unlike in the own condition, where the key is
    // written into the text. The alias pp is fixed in the builder. The SQL is only compared and
    // not run, so the base SQL does not need to contain these aliases.
    const QString leader = QStringLiteral("p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or p.secondincharge_nr = "
                                          ":kluser_nr or pp.secondincharge_nr = :kluser_nr");
    const QString createdInWg = QStringLiteral("p.created_workgroup_nr = '%1'").arg(kWg);
    const QString base = QStringLiteral("(%1) AND (%2)").arg(usersExistsMulti(u, kMe), projectsOfUser(p, kMe));
    const QString baseWg = QStringLiteral("(%1) AND (%2)").arg(usersExistsMulti(u, kMe, kWg), projectsOfUser(p, kMe, kWg));
    // One row is one call. Conditions are listed in the order they are added: with kWg and the
    // workgroup right, first the user and project condition narrowed to kWg, then
    // created_workgroup_nr. An empty list means the SQL comes back unchanged. A view whose right
    // is missing falls back to the own entries, so klvmAll with only kWgTimes gives own() in
    // multi-workgroup mode.
    const struct {
        TKLWorkgroupMode wgMode;
        bool module;
        TqvKLVisibilityMode mode;
        QStringList rights;
        QString workgroup;
        bool ignore;
        QStringList conditions;
    } cases[] = {
        // Workgroups not in use: the own entries unless a time right is held.
        {klwmOff, true, klvmAll, {}, {}, false, {own()}},
        {klwmOff, true, klvmAll, {kAllTimes}, {}, false, {}},
        {klwmOff, true, klvmWorkgroup, {kLpTimes}, {}, false, {}},
        {klwmOff, true, klvmInChargeOfProject, {kPlTimes}, {}, false, {leader}},
        {klwmOff, true, klvmInChargeOfProject, {}, {}, false, {own()}},
        {klwmOff, true, klvmAll, {kAllTimes}, kWg, false, {createdInWg}},
        // Multi-workgroup mode.
        {klwmMultiWorkgroup, true, klvmWorkgroup, {kWgTimes}, {}, false, {QStringLiteral("(%1)").arg(base)}},
        {klwmMultiWorkgroup, true, klvmWorkgroup, {kWgTimes}, kWg, false,
         {QStringLiteral("(%1)").arg(baseWg), createdInWg}},
        {klwmMultiWorkgroup, true, klvmWorkgroup, {kWgTimes, kLeTimes}, {}, false,
         {QStringLiteral("(%1) OR (%2)").arg(base, members(u, QStringLiteral("user_nr")))}},
        {klwmMultiWorkgroup, true, klvmWorkgroup, {}, {}, false, {own()}},
        {klwmMultiWorkgroup, true, klvmWorkgroup, {kWgTimes}, {}, true, {}},   // one invoice's entries
        {klwmMultiWorkgroup, true, klvmInChargeOfWorkgroup, {kLpTimes}, {}, false,
         {projects(p, QStringLiteral("project_nr"))}},
        {klwmMultiWorkgroup, true, klvmInChargeOfWorkgroup, {kLeTimes, kLpTimes}, {}, false,
         {QStringLiteral("((%1) or (%2))").arg(members(u, QStringLiteral("user_nr")), projects(p, QStringLiteral("project_nr")))}},
        {klwmMultiWorkgroup, true, klvmInChargeOfWorkgroup, {kWgTimes}, {}, false, {own()}},
        {klwmMultiWorkgroup, true, klvmInChargeOfProject, {kPlTimes}, {}, false, {leader}},
        {klwmMultiWorkgroup, true, klvmInChargeOfEmployee, {kAllTimes, kWgTimes, kPlTimes}, {}, false, {own()}},
        {klwmMultiWorkgroup, true, klvmAll, {kAllTimes}, {}, false, {}},
        {klwmMultiWorkgroup, true, klvmAll, {kWgTimes}, {}, false, {own()}},
        // Single-workgroup mode: projects created in the main workgroup.
        {klwmSingleworkgroup, true, klvmWorkgroup, {kWgTimes}, {}, false,
         {QStringLiteral("p.created_workgroup_nr = '%1'").arg(kMainWg)}},
        {klwmSingleworkgroup, true, klvmInChargeOfWorkgroup, {kLeTimes, kLpTimes}, {}, false, {own()}},
    };
    // Mode and rights are set anew for each row, so the rows do not depend on their order.
    for (const auto &c : cases) {
        setMode(c.wgMode, c.module);
        grant(c.rights);
        // All rows fail at this one line, so the message has to name the row.
        EXPECT_EQ(AddRightsFilterToSQL(kBaseSql, c.mode, u, p, c.workgroup, c.ignore), withConditions(c.conditions))
            << "workgroup mode " << int(c.wgMode) << ", visibility " << int(c.mode) << ", rights "
            << c.rights.join(u',').toStdString() << ", workgroup " << c.workgroup.toStdString() << ", ignore " << c.ignore;
    }
}

TEST_F(RightsFiltersTest, SingleWorkgroupModeWithoutMainWorkgroupAddsNothingForTheWorkgroupView)
{
    setMode(klwmSingleworkgroup);
    // A copy of the signed-in user with just the main workgroup changed; the key stays kMe, so the
    // result cannot come from a different user.
    TKLCurrentUser u = KLCurrentUser();
    u.mainWorkgroupNr = kNone;
    KLSetCurrentUser(u);
    KLSetProjecttimeAvailable(true);
    grant({kWgTimes});
    EXPECT_EQ(AddRightsFilterToSQL(kBaseSql, klvmWorkgroup, QStringLiteral("u"), QStringLiteral("p"), QString(), false),
              kBaseSql);
}

TEST_F(RightsFiltersTest, KeysThatAreNoGuidKeysReachNoTextAndMatchNothing)
{
    // A broken workgroup argument or user key narrows the condition to nothing.
    const QString wgCond = GetWorkgroupFilterWorkgroupUsers(QStringLiteral("u"), kHostile);
    EXPECT_FALSE(wgCond.contains(kHostile));
    // In SQL a comparison with NULL is true for no row, so a broken key finds nothing. Leaving the
    // condition out would show everything instead.
    EXPECT_TRUE(wgCond.contains(QStringLiteral("wgu.workgroup_nr = NULL")));
    const QString userCond = GetWorkgroupFilterUsersExists(QStringLiteral("u"), kHostile);
    EXPECT_FALSE(userCond.contains(kHostile));
    EXPECT_TRUE(userCond.contains(QStringLiteral("workgroupusers.user_nr = NULL")));
    EXPECT_FALSE(GetWorkgroupsInChargeSQL(kHostile).contains(kHostile));
    EXPECT_FALSE(GetWorkgroupFilterUserProjects(QStringLiteral("u"), QString(), QString(), kHostile).contains(kHostile));
    EXPECT_FALSE(GetProjecttypesSQL(kHostile).contains(kHostile));
    EXPECT_EQ(GetWorkgroupUserList(kHostile, false), QString());

    // This right removes the own condition in the klvmAll view, which leaves the workgroup
    // condition as the only one in the text.
    grant({kAllTimes});
    const QString filtered =
        AddRightsFilterToSQL(kBaseSql, klvmAll, QStringLiteral("u"), QStringLiteral("p"), kHostile, false);
    EXPECT_FALSE(filtered.contains(kHostile));
    EXPECT_EQ(filtered, withConditions({QStringLiteral("p.created_workgroup_nr = NULL")}));

    // A signed-in key that is no GUID key: the own condition matches nobody.
    signIn(QStringLiteral("admin' --"), {kPlTimes});
    EXPECT_EQ(AddRightsFilterToSQL(kBaseSql, klvmOwn, QStringLiteral("u"), QStringLiteral("p"), QString(), false),
              withConditions({QStringLiteral("t.user_nr = NULL")}));
    // The :kluser_nr parameters are replaced as well: all four comparisons become NULL, so the
    // leader view finds nothing despite the right held.
    EXPECT_EQ(AddRightsFilterToSQL(kBaseSql, klvmInChargeOfProject, QStringLiteral("u"), QStringLiteral("p"), QString(), false),
              withConditions({QStringLiteral("p.user_nr = NULL or pp.user_nr = NULL or p.secondincharge_nr = NULL or "
                                             "pp.secondincharge_nr = NULL")}));
}

// Names cannot be quoted as values or bound as parameters, so a bad one raises an exception,
// whereas a bad key becomes NULL.
TEST_F(RightsFiltersTest, AliasesAndColumnsMustBePlainNames)
{
    const QString bad = QStringLiteral("u; drop table users");
    EXPECT_THROW(GetWorkgroupFilterUsersExists(bad), EInvalidArgument);
    EXPECT_THROW(GetWorkgroupFilterLeaderByRights(QStringLiteral("t"), QStringLiteral("user_nr)")), EInvalidArgument);
    // The own condition uses neither alias, yet both are checked. A dot is refused too, so a
    // qualified name cannot be passed as an alias.
    EXPECT_THROW(AddRightsFilterToSQL(kBaseSql, klvmOwn, QStringLiteral("u"), QStringLiteral("p.x"), QString(), false),
                 EInvalidArgument);
    // Checked even when workgroups are not in use.
    setMode(klwmOff);
    EXPECT_THROW(GetWorkgroupFilterClients(QStringLiteral("c c")), EInvalidArgument);
    // Letters, an underscore and a digit are accepted in the same mode, which shows that the
    // exception above came from the blank.
    EXPECT_NO_THROW(GetWorkgroupFilterClients(QStringLiteral("clients_2")));
}

// Goes through neither, module only, both and right only; just the combination of both switches
// price tables on.
TEST_F(RightsFiltersTest, PriceTablesNeedTheModuleAndTheRight)
{
    EXPECT_FALSE(IsPricetablesActive());
    KLSysConfiguration()->ModuleActivePricetables = true;
    EXPECT_FALSE(IsPricetablesActive());
    grant({QString::fromUtf16(KLRightViewPricetables)});
    EXPECT_TRUE(IsPricetablesActive());
    KLSysConfiguration()->ModuleActivePricetables = false;
    EXPECT_FALSE(IsPricetablesActive());
}

} // namespace
