/*
 * Feeds the visibility rules with made-up users and compares which records a tree or toolbar would
 * show. A rule takes the rights set for an object type and the env of a FakeUser, which answers
 * questions about rights, duties and modes; together they decide the start mode, the available
 * buttons and the fallback when a wished mode is not to be had. Other cases cover text that ends
 * up in SQL: the sort order and the project key filter, with its limit from the ini. An empty
 * entry among the rights can mean that none is needed, but a user does not count as holding it.
 */
#include "kl_treevisibility.h"

#include "fakevisibilityuser.h"

#include "dbparams.h"
#include "kl_testenv.h"
#include "klfuncs_startup.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

using kl::test::FakeUser;

namespace {

const TKLVisibilityRights kTreeRights = KLDefaultTreeVisibilityRights();
const QString kLeaderRight = QStringLiteral("{3C702241-D40E-49C0-808C-06E535AC7110}");
const QString kProjectLeadRight = QStringLiteral("{B7D5D86C-64EE-495B-B3C9-06225AC2C998}");

// An empty All right means that no right is needed to see everything, so even a user without
// rights starts with klvmAll.
TKLVisibilityRights withoutAll()
{
    TKLVisibilityRights r = kTreeRights;
    r.all.clear();
    return r;
}

// Sets the users right and leaves the one for workgroup projects empty, so leading a workgroup
// takes exactly one named right. Leading a project needs one too, which the plain tree rights do
// not ask for.
TKLVisibilityRights withLeaderRights()
{
    TKLVisibilityRights r = kTreeRights;
    r.inChargeOfWorkgroupUsers = kLeaderRight;
    r.inChargeOfProject = kProjectLeadRight;
    return r;
}

} // namespace

TEST(TreeVisibility, DefaultModeTakesTheFirstRuleThatHolds)
{
    struct Case {
        const char *name;
        TKLVisibilityRights rights;
        FakeUser user;
        TqvKLVisibilityMode expected;
    };
    FakeUser single;
    single.singleUser = true;
    FakeUser nobody;
    FakeUser holdsAll;
    holdsAll.rights = {kTreeRights.all};
    FakeUser wgLeader;
    wgLeader.leadsWorkgroup = true;
    wgLeader.workgroupMode = true;
    wgLeader.rights = {kTreeRights.workgroup};
    FakeUser leaderWithoutMode = wgLeader;
    leaderWithoutMode.workgroupMode = false;
    FakeUser wgMember;
    wgMember.workgroupMode = true;
    wgMember.rights = {kTreeRights.workgroup, QString()};
    FakeUser leaderWithRight = wgLeader;
    leaderWithRight.rights = {kLeaderRight, QString()};
    FakeUser projectLead;
    projectLead.leadsProject = true;
    FakeUser supervisor;
    supervisor.supervises = true;
    // The leader-projects right is empty here, the users right set and not held.
    FakeUser emptyGranted = wgLeader;
    // The user holds only the empty string. The unset projects right is also empty, but the two
    // must not match: the leader rule fails, the workgroup right is not held either, and the
    // result is klvmOwn.
    emptyGranted.rights = {QString()};

    // wgLeader leads a workgroup and also holds the Workgroup right. With no leader right set the
    // lead wins and gives klvmInChargeOfWorkgroup; with one set but not held, the Workgroup right
    // decides and gives klvmWorkgroup. Without workgroup mode neither applies, and as this user
    // leads no project and supervises nobody, klvmOwn is left.
    const Case cases[] = {
        {"single-user", kTreeRights, single, klvmAll},
        {"empty All right", withoutAll(), nobody, klvmAll},
        {"empty Workgroup right", TKLVisibilityRights{kTreeRights.all, {}, {}, {}, {}, {}}, nobody, klvmAll},
        {"holds All", kTreeRights, holdsAll, klvmAll},
        {"leads a workgroup in workgroup mode", kTreeRights, wgLeader, klvmInChargeOfWorkgroup},
        {"leads a workgroup, no workgroup mode", kTreeRights, leaderWithoutMode, klvmOwn},
        {"leader right set, not held", withLeaderRights(), wgLeader, klvmWorkgroup},
        {"leader right held", withLeaderRights(), leaderWithRight, klvmInChargeOfWorkgroup},
        {"workgroup right in workgroup mode", kTreeRights, wgMember, klvmWorkgroup},
        {"leads a project, no right needed", kTreeRights, projectLead, klvmInChargeOfProject},
        {"leads a project, right not held", withLeaderRights(), projectLead, klvmOwn},
        {"supervises, no right needed", kTreeRights, supervisor, klvmInChargeOfEmployee},
        {"no rights, no lead", kTreeRights, nobody, klvmOwn},
        {"an empty right is never held", withLeaderRights(), emptyGranted, klvmOwn},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDefaultVisibilityMode(c.rights, c.user.env()), c.expected) << c.name;
}

TEST(TreeVisibility, DefaultModeAsksTheDatabaseQuestionsOnlyWhenNeeded)
{
    FakeUser single;
    single.singleUser = true;
    // The asked list holds the questions put to the user. In single-user mode the first answer
    // settles the matter, so no right and no duty is looked up.
    EXPECT_EQ(KLDefaultVisibilityMode(kTreeRights, single.env()), klvmAll);
    EXPECT_EQ(single.asked, QStringList{QStringLiteral("singleUser")});

    FakeUser holdsAll;
    holdsAll.rights = {kTreeRights.all};
    EXPECT_EQ(KLDefaultVisibilityMode(kTreeRights, holdsAll.env()), klvmAll);
    EXPECT_FALSE(holdsAll.asked.contains(QStringLiteral("leadsWorkgroup")));
    EXPECT_FALSE(holdsAll.asked.contains(QStringLiteral("leadsProject")));
}

TEST(TreeVisibility, WritingTheModeFallsBackToAllQuietly)
{
    struct Case {
        TqvKLVisibilityMode current, requested;
        bool workgroupMode, singleUser;
        TqvKLVisibilityMode mode;
        bool changed;
    };
    // In these rows changed is true only if the wish is granted and differs from the current mode.
    // In the first, klvmOwn turns into klvmAll because workgroup mode is off, yet changed stays
    // false, so a caller must take the mode from the result and not infer it from the flag.
    const Case cases[] = {
        {klvmOwn, klvmWorkgroup, false, false, klvmAll, false},
        {klvmAll, klvmWorkgroup, false, false, klvmAll, false},
        {klvmOwn, klvmWorkgroup, true, false, klvmWorkgroup, true},
        {klvmOwn, klvmInChargeOfProject, false, true, klvmAll, false},
        {klvmOwn, klvmAll, false, false, klvmAll, true},
        {klvmAll, klvmAll, false, false, klvmAll, false},
    };
    for (const Case &c : cases) {
        FakeUser user;
        user.workgroupMode = c.workgroupMode;
        user.singleUser = c.singleUser;
        const TKLVisibilityModeWrite w = KLWriteVisibilityMode(c.current, c.requested, user.env());
        EXPECT_EQ(w.mode, c.mode) << int(c.current) << "->" << int(c.requested);
        EXPECT_EQ(w.changed, c.changed) << int(c.current) << "->" << int(c.requested);
    }
}

TEST(TreeVisibility, FilterButtonNeedsTheOptionAndARightOrTheAdministrator)
{
    FakeUser holder;
    holder.rights = {kLeaderRight};
    FakeUser admin;
    admin.admin = true;
    FakeUser nobody;
    // Holds only the empty string while kTreeRights has empty leader rights; the two do not count
    // as a match, so the button stays hidden.
    nobody.rights = {QString()};
    FakeUser single = holder;
    single.singleUser = true;

    EXPECT_TRUE(KLIsVisibilityFilterButtonVisible(withLeaderRights(), true, holder.env()));
    EXPECT_FALSE(KLIsVisibilityFilterButtonVisible(withLeaderRights(), false, holder.env()));
    EXPECT_TRUE(KLIsVisibilityFilterButtonVisible(kTreeRights, true, admin.env()));
    EXPECT_FALSE(KLIsVisibilityFilterButtonVisible(kTreeRights, true, nobody.env()));
    EXPECT_FALSE(KLIsVisibilityFilterButtonVisible(withLeaderRights(), true, single.env()));
}

TEST(TreeVisibility, JoinSortOrder)
{
    struct Case {
        const char *base, *sortColumn;
        Qt::SortOrder direction;
        const char *expected;
    };
    // Nothing is listed twice. In row one the sort column already includes u.lastname and is used
    // alone with desc; in row three the base already includes p.projectname and stays as it is,
    // without a direction. In row four the two are joined by a comma with no space, and a blank
    // follows the direction.
    const Case cases[] = {
        {"u.lastname", "u.lastname, u.firstname", Qt::DescendingOrder, "u.lastname, u.firstname desc "},
        {"", "p.projectname", Qt::DescendingOrder, "p.projectname desc "},
        {"c.clientname, p.projectname", "p.projectname", Qt::AscendingOrder, "c.clientname, p.projectname"},
        {"c.clientname", "p.projectname", Qt::AscendingOrder, "c.clientname,p.projectname asc "},
        {"c.clientname", "", Qt::AscendingOrder, "c.clientname"},
        {"", "", Qt::AscendingOrder, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLJoinSortOrder(QString::fromUtf8(c.base), QString::fromUtf8(c.sortColumn), c.direction),
                  QString::fromUtf8(c.expected))
            << c.base << " / " << c.sortColumn;
}

namespace {

QStringList projectKeys(int n)
{
    QStringList keys;
    // The number is padded to eight decimal digits, so 1 gives
    // {00000001-0000-4000-8000-000000000000}. The keys are distinct and have the form of a GUID,
    // which the filter demands.
    for (int i = 1; i <= n; ++i)
        keys.append(QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 10, QLatin1Char('0')));
    return keys;
}

} // namespace

TEST(TreeVisibility, ProjectFilterByServerAndLimit)
{
    const QString sql = QStringLiteral("select p.project_nr from projects p order by p.projectname");
    struct Case {
        const char *name;
        int keys, databaseType, limit;
        bool apply, expected;
    };
    // A limit of 0 means that none is set; 150 keys are then too many for PostgreSQL and Oracle
    // but not for MySQL. A limit of 500 lets 150 through on PostgreSQL and stops 501. SQLite takes
    // 899 and refuses 950; MS Access takes 199 and refuses 200.
    const Case cases[] = {
        {"150 on PostgreSQL, no limit", 150, kldbtPostgreSQL, 0, true, false},
        {"150 on Oracle, no limit", 150, kldbtOracle, 0, true, false},
        {"150 on PostgreSQL, limit 500", 150, kldbtPostgreSQL, 500, true, true},
        {"501 on PostgreSQL, limit 500", 501, kldbtPostgreSQL, 500, true, false},
        {"950 on SQLite, no limit", 950, kldbtSQLite, 0, true, false},
        {"899 on SQLite, no limit", 899, kldbtSQLite, 0, true, true},
        {"199 on MS Access", 199, kldbtMSAccess, 0, true, true},
        {"200 on MS Access", 200, kldbtMSAccess, 0, true, false},
        {"150 on MySQL", 150, kldbtMySQL, 0, true, true},
        {"not applied", 150, kldbtMySQL, 0, false, false},
        {"no keys", 0, kldbtSQLite, 500, true, false},
    };
    for (const Case &c : cases) {
        QString text = sql;
        EXPECT_EQ(KLAddProjectFilterToSQL(text, projectKeys(c.keys), c.apply, c.databaseType, c.limit), c.expected)
            << c.name;
        if (!c.expected)
            EXPECT_EQ(text, sql) << c.name;
        else
            EXPECT_EQ(text.count(QStringLiteral(" (p.project_nr = '{")), c.keys) << c.name;
    }
}

TEST(TreeVisibility, ProjectFilterConditionGoesIntoTheWhereClause)
{
    QString sql = QStringLiteral("select p.project_nr from projects p order by p.projectname");
    const QStringList keys = projectKeys(2);
    // The statement has no where clause, so one is made and put in front of order by; after it,
    // the SQL would be invalid. Two keys are joined by one OR, and 150 keys by 149.
    ASSERT_TRUE(KLAddProjectFilterToSQL(sql, keys, true, kldbtSQLite, 0));
    EXPECT_EQ(sql, QStringLiteral("select p.project_nr from projects p WHERE (( (p.project_nr = '") + keys[0]
                       + QStringLiteral("')  OR  (p.project_nr = '") + keys[1]
                       + QStringLiteral("') )) order by p.projectname"));

    QString many = QStringLiteral("select p.project_nr from projects p");
    ASSERT_TRUE(KLAddProjectFilterToSQL(many, projectKeys(150), true, kldbtPostgreSQL, 500));
    EXPECT_EQ(many.count(QStringLiteral(" OR ")), 149);
}

TEST(TreeVisibility, ProjectFilterRefusesAKeyThatIsNoGuid)
{
    const QString sql = QStringLiteral("select p.project_nr from projects p");
    // Keys are written into the statement as quoted literals, so a quote inside one would end the
    // literal early and change the condition. The bad key sits between good ones: a single one is
    // enough to refuse the whole filter and leave the text untouched.
    for (const QString &bad : {QStringLiteral("{1') or (1=1"), QStringLiteral("x"), QString()}) {
        QStringList keys = projectKeys(3);
        keys.insert(1, bad);
        QString text = sql;
        EXPECT_FALSE(KLAddProjectFilterToSQL(text, keys, true, kldbtSQLite, 0)) << bad.toStdString();
        EXPECT_EQ(text, sql) << bad.toStdString();
    }
}

TEST(TreeVisibility, ProjectFilterLimitComesFromTheProgramIni)
{
    test::TestHome home;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::ScopedEnv configPath("KLDBCONFIGPATH", dir.path());
    // Reset after each change to the environment or the file, so that the next read looks the ini
    // up again; without that it could still use the earlier state.
    KLResetProgramIniFilename();
    EXPECT_EQ(KLMaxFilterProjects(), 0);

    QFile ini(dir.filePath(QStringLiteral("Vantrel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\r\nmaxfilterprojects=500\r\n");
    ini.close();
    KLResetProgramIniFilename();
    EXPECT_EQ(KLMaxFilterProjects(), 500);

    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[General]\r\nmaxfilterprojects=viele\r\n");
    ini.close();
    KLResetProgramIniFilename();
    EXPECT_EQ(KLMaxFilterProjects(), 0);
    // The next test must not go on with a file name inside dir, which QTemporaryDir deletes at the
    // end of this one.
    KLResetProgramIniFilename();
}

// ---- the toolbar's rules

TEST(TreeVisibility, ToolbarCaptionsAndHintsByObjectType)
{
    FakeUser user;
    const TKLVisibilityEnv env = user.env();
    EXPECT_EQ(KLVisibilityButtonCaption(klotTimes, kltbAll), QStringLiteral("Alle Zeiten"));
    EXPECT_EQ(KLVisibilityButtonHint(klotTimes, kltbAll, env), QStringLiteral("Zeigt alle Datensätze des Unternehmens an"));
    EXPECT_EQ(KLVisibilityButtonCaption(klotClients, kltbAll), QStringLiteral("Alle Kunden"));
    EXPECT_EQ(KLVisibilityButtonCaption(klotUser, kltbOwn), QStringLiteral("Eigenen Mitarbeiter anzeigen"));
    EXPECT_EQ(KLVisibilityButtonCaption(klotAbsences, kltbInChargeOfWorkgroup), QStringLiteral("Arbeitsgruppenleiter"));
    EXPECT_EQ(KLVisibilityButtonCaption(klotTodo, kltbInChargeOfProject), QStringLiteral("Projektleiter"));
    EXPECT_EQ(KLVisibilityButtonCaption(klotWorkTimes, kltbInChargeOfProject), QString());

    EXPECT_EQ(KLVisibilityButtonHint(klotClients, kltbInChargeOfProject, env),
              QStringLiteral("Zeigt alle Kunden für die Sie projektverantwortlich sind."));
    EXPECT_EQ(KLVisibilityButtonHint(klotAbsences, kltbInChargeOfEmployee, env),
              QStringLiteral("Zeigt alle Abwesenheiten für die Sie Vorgesetzter sind."));
    EXPECT_EQ(KLVisibilityButtonHint(klotProject, kltbInChargeOfEmployee, env), QString());
    EXPECT_EQ(KLVisibilityButtonHint(klotEmployments, kltbOwn, env),
              QStringLiteral("Zeigt alle eigenen Beschäftigungen an."));
    EXPECT_EQ(KLVisibilityButtonHint(klotTimes, kltbOwn, env),
              QStringLiteral("Zeigt die Zeiten der eigenen zugeordneten Projekte an"));
    EXPECT_EQ(KLVisibilityButtonHint(klotCustom, kltbOwn, env), QString());
    // The group names come from the env. For a leader a second part follows after a blank line,
    // naming only the groups this user leads, so Vertrieb is missing there.
    EXPECT_EQ(KLVisibilityButtonHint(klotTodo, kltbWorkgroup, env),
              QStringLiteral("Aufgaben folgender Arbeitsgruppen anzeigen: \nVertrieb, Technik"));
    user.leadsWorkgroup = true;
    EXPECT_EQ(KLVisibilityButtonHint(klotTodo, kltbWorkgroup, user.env()),
              QStringLiteral("Aufgaben folgender Arbeitsgruppen anzeigen: \nVertrieb, Technik\n\n"
                             "Zeigt Aufgaben aus Arbeitsgruppen an für die Sie verantwortlich sind: \nTechnik"));
}

TEST(TreeVisibility, ToolbarRightsByObjectType)
{
    const TKLVisibilityRights times = KLVisibilityRightsOf(klotTimes);
    EXPECT_EQ(times.all, QStringLiteral("{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}"));
    EXPECT_EQ(times.inChargeOfEmployee, QString());
    const TKLVisibilityRights user = KLVisibilityRightsOf(klotUser);
    EXPECT_EQ(user.inChargeOfEmployee, QStringLiteral("{B9735C0F-372D-41DA-B224-2D7441985E65}"));
    EXPECT_EQ(user.inChargeOfWorkgroupProjects, QString());
    EXPECT_EQ(KLVisibilityRightsOf(klotCustom), KLVisibilityRightsOf(klotProject));
    EXPECT_EQ(KLVisibilityRightsOf(klotVacationRequests).inChargeOfProject, QString());
}

TEST(TreeVisibility, ToolbarButtonsAvailable)
{
    const TqvKLShowVisibilityButtons offered = KLDefaultVisibilityButtons(true);
    const TKLVisibilityRights rights = KLVisibilityRightsOf(klotTimes);

    FakeUser single;
    single.singleUser = true;
    single.rights = {rights.all, rights.workgroup};
    // Six flags, indexed by the button constants: Own, Workgroup, All, then leading a project,
    // leading a workgroup and supervising. In single-user mode none is set, although this user
    // holds two rights.
    const TKLVisibilityButtonFlags none{};
    EXPECT_EQ(KLAvailableVisibilityButtons(offered, rights, single.env()), none);

    // The Workgroup right, no duties, workgroup mode on: Own and Workgroup.
    FakeUser member;
    member.workgroupMode = true;
    member.rights = {rights.workgroup};
    const TKLVisibilityButtonFlags ownAndWorkgroup{true, true, false, false, false, false};
    EXPECT_EQ(KLAvailableVisibilityButtons(offered, rights, member.env()), ownAndWorkgroup);
    EXPECT_TRUE(KLVisibilityToolbarVisible(ownAndWorkgroup));

    // Holding All, no workgroup mode: Own and All; without Own offered only All.
    FakeUser boss;
    boss.rights = {rights.all};
    const TKLVisibilityButtonFlags ownAndAll{true, false, true, false, false, false};
    EXPECT_EQ(KLAvailableVisibilityButtons(offered, rights, boss.env()), ownAndAll);
    // Own is taken out of the offer here. The holder is left with the All button alone, and a
    // toolbar with nothing else on it is not shown.
    const TqvKLShowVisibilityButtons noOwn = KLOfferedVisibilityButtons({kltbOwn, kltbAll}, klotProject, false);
    EXPECT_EQ(noOwn, (TqvKLShowVisibilityButtons{kltbAll}));
    const TKLVisibilityButtonFlags onlyAll{false, false, true, false, false, false};
    EXPECT_EQ(KLAvailableVisibilityButtons(noOwn, rights, boss.env()), onlyAll);
    EXPECT_FALSE(KLVisibilityToolbarVisible(onlyAll));

    // A leader needs one of the leader rights once one is set.
    FakeUser leader;
    // The rights for klotTimes include a leader right, so the duty alone does not bring up the
    // button. Holding the one for workgroup projects is enough; no second right is needed.
    leader.workgroupMode = true;
    leader.leadsWorkgroup = true;
    EXPECT_FALSE(KLAvailableVisibilityButtons(offered, rights, leader.env())[kltbInChargeOfWorkgroup]);
    leader.rights = {rights.inChargeOfWorkgroupProjects};
    EXPECT_TRUE(KLAvailableVisibilityButtons(offered, rights, leader.env())[kltbInChargeOfWorkgroup]);
}

TEST(TreeVisibility, ToolbarVisibleBeforeItsButtonsExist)
{
    const TKLVisibilityRights rights = KLVisibilityRightsOf(klotProject);
    // The answer comes from offer, rights and user alone. A user without rights could use only Own
    // and sees no toolbar; the holder of All has Own and All to choose from and sees it.
    const TqvKLShowVisibilityButtons offered{kltbOwn, kltbWorkgroup, kltbAll};
    FakeUser single;
    single.singleUser = true;
    single.rights = {rights.all};
    EXPECT_FALSE(KLVisibilityToolbarVisibleWithoutButtons(offered, rights, single.env()));
    FakeUser nobody;
    EXPECT_FALSE(KLVisibilityToolbarVisibleWithoutButtons(offered, rights, nobody.env()));
    FakeUser boss;
    boss.rights = {rights.all};
    EXPECT_TRUE(KLVisibilityToolbarVisibleWithoutButtons(offered, rights, boss.env()));
    // Exactly Workgroup and All: only in workgroup mode with the Workgroup right.
    const TqvKLShowVisibilityButtons wgAll{kltbWorkgroup, kltbAll};
    EXPECT_FALSE(KLVisibilityToolbarVisibleWithoutButtons(wgAll, rights, boss.env()));
    boss.workgroupMode = true;
    boss.rights.insert(rights.workgroup);
    EXPECT_TRUE(KLVisibilityToolbarVisibleWithoutButtons(wgAll, rights, boss.env()));
}

TEST(TreeVisibility, ToolbarEffectiveModeAndClicks)
{
    const TKLVisibilityButtonFlags ownWorkgroupAll{true, true, true, false, false, false};
    // A mode whose button is available stays. Leading a project has no button here and falls back
    // to klvmOwn.
    EXPECT_EQ(KLEffectiveVisibilityMode(klvmWorkgroup, ownWorkgroupAll, false, false), klvmWorkgroup);
    EXPECT_EQ(KLEffectiveVisibilityMode(klvmInChargeOfProject, ownWorkgroupAll, false, false), klvmOwn);
    EXPECT_EQ(KLEffectiveVisibilityMode(klvmWorkgroup, ownWorkgroupAll, true, false), klvmAll);
    EXPECT_EQ(KLEffectiveVisibilityMode(klvmOwn, TKLVisibilityButtonFlags{}, false, true), klvmAll);
    const TKLVisibilityButtonFlags onlyProject{false, false, false, true, false, false};
    EXPECT_EQ(KLEffectiveVisibilityMode(klvmInChargeOfProject, onlyProject, true, false), klvmInChargeOfProject);

    EXPECT_EQ(KLVisibilityPressedButton(klvmAll, ownWorkgroupAll), int(kltbAll));
    // A mode without a button presses Own; if Own is missing too, -1 says that no button is
    // pressed.
    EXPECT_EQ(KLVisibilityPressedButton(klvmInChargeOfEmployee, ownWorkgroupAll), int(kltbOwn));
    EXPECT_EQ(KLVisibilityPressedButton(klvmInChargeOfEmployee, onlyProject), -1);

    // All gives way when another button is down with it: Workgroup and All give klvmWorkgroup, All
    // and supervising give klvmInChargeOfEmployee. With none down the mode is klvmOwn.
    EXPECT_EQ(KLVisibilityModeFromPressed({false, true, true, false, false, false}), klvmWorkgroup);
    EXPECT_EQ(KLVisibilityModeFromPressed({false, false, true, false, false, true}), klvmInChargeOfEmployee);
    EXPECT_EQ(KLVisibilityModeFromPressed(TKLVisibilityButtonFlags{}), klvmOwn);
}

TEST(TreeVisibility, ToolbarStoredModeDefaultsAndFallBacks)
{
    const TqvKLShowVisibilityButtons all3{kltbOwn, kltbWorkgroup, kltbAll};
    // The object type matters when Own is offered: users start with klvmAll, times with klvmOwn.
    // Without Own, the project button goes before All, and All is taken when it stands alone.
    EXPECT_EQ(KLVisibilityStoredDefault(klotUser, all3), klvmAll);
    EXPECT_EQ(KLVisibilityStoredDefault(klotTimes, all3), klvmOwn);
    EXPECT_EQ(KLVisibilityStoredDefault(klotTimes, {kltbAll, kltbInChargeOfProject}), klvmInChargeOfProject);
    EXPECT_EQ(KLVisibilityStoredDefault(klotTimes, {kltbAll}), klvmAll);

    EXPECT_EQ(KLVisibilityModeWithoutSettings(all3, true), klvmOwn);
    EXPECT_EQ(KLVisibilityModeWithoutSettings(all3, false), klvmAll);

    // The order differs from the stored default: when Own is read but not offered, All goes first,
    // and Workgroup is taken when All is missing too.
    EXPECT_EQ(KLVisibilityModeAfterRead(klvmOwn, klotProject, {kltbWorkgroup, kltbAll}), klvmAll);
    EXPECT_EQ(KLVisibilityModeAfterRead(klvmOwn, klotProject, {kltbWorkgroup}), klvmWorkgroup);
    EXPECT_EQ(KLVisibilityModeAfterRead(klvmWorkgroup, klotProject, all3), klvmWorkgroup);
    // A value that names no button reads as the default.
    EXPECT_EQ(KLVisibilityModeAfterRead(42, klotTimes, all3), klvmOwn);
    // The value read is a bare number, so it can lie outside the modes at either end; it then
    // falls back to the default of its object type, klvmAll for users and klvmOwn for times.
    EXPECT_EQ(KLVisibilityModeAfterRead(-1, klotUser, all3), klvmAll);
}

TEST(TreeVisibility, TreeStartsWithTheProjectRightsForAllAndWorkgroupOnly)
{
    EXPECT_EQ(kTreeRights.all, QStringLiteral("{A7668ECE-1613-4022-9A9C-0018AC108697}"));
    EXPECT_EQ(kTreeRights.workgroup, QStringLiteral("{725BEECE-DEFB-46E0-B765-1A60898389C9}"));
    // The rights for duties are empty, so a lead or supervisor needs no right on the tree. The
    // default mode cases with kTreeRights rely on this.
    EXPECT_TRUE(kTreeRights.inChargeOfProject.isEmpty() && kTreeRights.inChargeOfEmployee.isEmpty()
                && kTreeRights.inChargeOfWorkgroupUsers.isEmpty() && kTreeRights.inChargeOfWorkgroupProjects.isEmpty());
}
