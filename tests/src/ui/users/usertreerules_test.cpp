// The employee list's statement, order, group keys, texts and compare, without a database.

#include "usertreerules.h"
#include "uservisibility.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Both are well-formed GUIDs, since the builders drop tokens of another shape. They differ in
// their first digit, so a mix-up is easy to see in a failure.
const QString kA = QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}");
const QString kB = QStringLiteral("{BBBBBBBB-0000-4000-8000-000000000002}");

TUserTreeSession session()
{
    TUserTreeSession s;
    // A fixed day keeps the statements independent of the clock.
    s.today = QDate(2026, 3, 10);
    s.visibility.mode = klvmAll;
    s.visibility.rightAll = true;
    return s;
}

// Names come in the order of binding, which the export test compares as a whole list.
QStringList paramNames(const TUserTreeSQL &sql)
{
    QStringList names;
    for (const auto &p : sql.params)
        names << p.first;
    return names;
}

// A name that is not bound gives an invalid QVariant. Its toString() is empty, so a comparison
// with an expected text fails instead of crashing.
QVariant param(const TUserTreeSQL &sql, const QString &name)
{
    for (const auto &p : sql.params)
        if (p.first == name)
            return p.second;
    return {};
}

} // namespace

TEST(UserTreeRules, TheFilterTextIsBoundAndSearchedInFirstLastAndNickname)
{
    TUserTreeFilter f;
    // The quote shows that the text is bound and not pasted in; the percent sign shows that a
    // wildcard typed by the user is taken literally.
    f.text = QStringLiteral("o'Ma%");
    const TUserTreeSQL sql = UsersBuildSQL(f, session());
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("o'Ma"))) << sql.sql.toStdString();
    EXPECT_TRUE(sql.sql.contains(QStringLiteral(":utext1")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("u.nickname")));
    // The pattern is "%" + "o'Ma" + "!%" + "%": the outer signs search anywhere in the field, and
    // "!" escapes the one that was typed.
    EXPECT_EQ(param(sql, QStringLiteral("utext2")).toString(), QStringLiteral("%o'Ma!%%"));
}

// Every filter is set at once, and the parameter names tell which ones reached the statement. The
// personnel number puts the text, letter, workgroup and user group filters aside, while the master
// department and the checked keys still narrow the result.
TEST(UserTreeRules, APersonnelNumberOverridesTextStateLetterAndGroupFiltersButNotMastersOrKeys)
{
    TUserTreeFilter f;
    f.persnr = 12;
    f.text = QStringLiteral("x");
    f.alphabet = 3;
    f.workgroup_nr = kA;
    f.usergroup_nr = kB;
    f.masterDepartment_nr = kB;
    f.optionsExt.include(kloeuUseFilterGUIDS);
    f.filterGUIDS = {kA};
    const TUserTreeSQL sql = UsersBuildSQL(f, session());
    const QStringList names = paramNames(sql);
    EXPECT_TRUE(names.contains(QStringLiteral("upersnr")));
    for (const char *skipped : {"utext1", "ualpha", "uwg", "uug"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(skipped))) << skipped;
    EXPECT_TRUE(names.contains(QStringLiteral("umdep")));
    EXPECT_TRUE(names.contains(QStringLiteral("ukey0")));
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("KLADMIN"))) << "the KLADMIN condition is step 3";
}

TEST(UserTreeRules, CheckedKeysSkipTokensThatAreNoGuidAndAnEmptyListMatchesNothing)
{
    TUserTreeFilter f;
    f.optionsExt.include(kloeuUseFilterGUIDS);
    // never says that the statement must hold the condition (1 = 0). It is needed when no valid
    // key is left, because leaving out the condition would list everybody. In the third case the
    // "x" is skipped and kA and kB are bound in their given order.
    const struct {
        QStringList tokens;
        QStringList bound;
        bool never;
    } cases[] = {
        {{}, {}, true},
        {{QStringLiteral("x"), QStringLiteral("1=1) or (1=1")}, {}, true},
        {{kA, QStringLiteral("x"), kB}, {kA, kB}, false},
    };
    for (const auto &c : cases) {
        f.filterGUIDS = c.tokens;
        const TUserTreeSQL sql = UsersBuildSQL(f, session());
        QStringList bound;
        // The key parameters are numbered, so they are collected by their common prefix.
        for (const auto &p : sql.params)
            if (p.first.startsWith(QStringLiteral("ukey")))
                bound << p.second.toString();
        EXPECT_EQ(bound, c.bound);
        EXPECT_EQ(sql.sql.contains(QStringLiteral("(1 = 0)")), c.never) << sql.sql.toStdString();
        // The text of a rejected token must not turn up anywhere in the statement, not only be
        // absent from the parameters.
        EXPECT_FALSE(sql.sql.contains(QStringLiteral("1=1) or"))) << sql.sql.toStdString();
    }
}

TEST(UserTreeRules, TheHostsConditionHoldsInEveryVisibilityMode)
{
    TUserTreeFilter f;
    f.filterSQL = QStringLiteral("u.active = 1");
    for (TqvKLVisibilityMode mode : {klvmAll, klvmOwn, klvmWorkgroup}) {
        TUserTreeSession s = session();
        s.visibility.mode = mode;
        // The parentheses are part of what is checked: they keep an "or" inside the host's text
        // from loosening the conditions joined to it.
        EXPECT_TRUE(UsersBuildSQL(f, s).sql.contains(QStringLiteral("(u.active = 1)"))) << int(mode);
    }
}

TEST(UserTreeRules, OnlyVisibleOrGroupingColumnsAreSelected)
{
    TUserTreeFilter f;
    f.columns = TqvKLTreeUsersColumns{klcoluPersnr};
    f.groupBy = klgbuAlphabet;
    const QString sql = UsersBuildSQL(f, session()).sql;
    // Only the part before " from " is looked at, since a column can also stand in the conditions
    // or the order without being selected.
    const QString select = sql.left(sql.indexOf(QStringLiteral(" from ")));
    EXPECT_TRUE(select.contains(QStringLiteral("u.persnr")));
    EXPECT_TRUE(select.contains(QStringLiteral("u.lastname"))) << "grouped alphabetically";
    EXPECT_FALSE(select.contains(QStringLiteral("u.firstname")));
    EXPECT_FALSE(select.contains(QStringLiteral("u.email")));
    // This one is read although neither the visible columns nor the grouping ask for it.
    EXPECT_TRUE(select.contains(QStringLiteral("u.applicationversion")));
}

TEST(UserTreeRules, TheGroupingChoosesTablesAndOrder)
{
    // Grouping by workgroup reads the membership table in multi-workgroup mode, but only the main
    // workgroup of the employee in single mode. The group's key follows its name in the order, so
    // two groups of the same name do not mix their rows. Without a grouping no table is joined,
    // which the "where" right after "users u" shows.
    const struct {
        TqvKLTreeUsersGroupBy g;
        TKLWorkgroupMode mode;
        const char *from;
        const char *order;
    } cases[] = {
        {klgbuWorkgroup, klwmMultiWorkgroup, "workgroupusers wgu", "wg.groupname, wg.workgroup_nr, u.lastname"},
        {klgbuWorkgroup, klwmSingleworkgroup, "wg.workgroup_nr = u.mainworkgroup_nr", "wg.groupname, wg.workgroup_nr"},
        {klgbuUsergroup, klwmOff, "userusergroups uug", "ug.groupname, ug.usergroup_nr"},
        {klgbuDepartment, klwmOff, "employments em", "cs.sitename, dep.departmentname"},
        {klgbuNone, klwmOff, "from users u where", "u.lastname"},
    };
    for (const auto &c : cases) {
        TUserTreeFilter f;
        f.groupBy = c.g;
        TUserTreeSession s = session();
        s.visibility.workgroupMode = c.mode;
        const QString sql = UsersBuildSQL(f, s).sql;
        EXPECT_TRUE(sql.contains(QString::fromLatin1(c.from))) << sql.toStdString();
        // The search starts at the last "order by", so that a column named earlier in the
        // statement cannot satisfy the check.
        EXPECT_TRUE(sql.mid(sql.lastIndexOf(QStringLiteral("order by"))).contains(QString::fromLatin1(c.order)))
            << sql.toStdString();
    }
}

TEST(UserTreeRules, TheSortOrderJoinsTheGroupWithTheSortColumn)
{
    // The group's columns come first and the sort column orders within the group: klgbuLoginmode
    // with the last name gives "u.loginmode,u.lastname,u.firstname". The price group has no order
    // of its own here and falls back to last and first name.
    const struct {
        TqvKLTreeUsersGroupBy g;
        int column;
        const char *expected;
    } cases[] = {
        {klgbuNone, uhcPersnr, "u.persnr"},
        {klgbuCompanysite, uhcEmail, "cs.sitename"},
        {klgbuLoginmode, uhcLastname, "u.loginmode,u.lastname,u.firstname"},
        {klgbuNone, uhcPricegroup, "u.lastname,u.firstname"},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(UsersSQLSortOrder(c.g, c.column, Qt::AscendingOrder).contains(QString::fromLatin1(c.expected)))
            << UsersSQLSortOrder(c.g, c.column, Qt::AscendingOrder).toStdString();
}

TEST(UserTreeRules, AKeyThatIsNoGuidReadsNoEmployee)
{
    // The third argument restricts the statement to one employee. A text that is no GUID must lead
    // to a condition that is never true, not to a statement without the restriction.
    const TUserTreeSQL sql = UsersBuildSQL(TUserTreeFilter(), session(), QStringLiteral("' or 1=1 --"));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("(1 = 0)")));
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("or 1=1")));
}

TEST(UserTreeRules, GroupKeysAndCaptionsFollowTheGrouping)
{
    TUserRow row;
    // One row carries the fields of several groupings, so the same data can be asked for each of
    // them in turn.
    row.values = {{QStringLiteral("lastname"), QStringLiteral("müller")},
                  {QStringLiteral("groupname"), QString()},
                  {QStringLiteral("workgroup_nr"), QStringLiteral("{11111111-1111-1111-1111-111111111111}")},
                  {QStringLiteral("sitename"), QStringLiteral("Köln")},
                  {QStringLiteral("departmentname"), QStringLiteral("Einkauf")},
                  {QStringLiteral("department_nr"), kA},
                  {QStringLiteral("companysite_nr"), kB}};
    const TUserTreeSession s = session();
    // The group is the first letter in upper case: "müller" falls under "M".
    EXPECT_EQ(UsersGroupKey(klgbuAlphabet, row, s).caption, QStringLiteral("M"));
    const TUserGroupKey wg = UsersGroupKey(klgbuWorkgroup, row, s);
    EXPECT_EQ(wg.nodetype, ntuWorkgroup);
    // The row's group name is empty, so the group still needs a caption that can be read.
    EXPECT_EQ(wg.caption, QStringLiteral("< ohne Arbeitsgruppe >"));
    EXPECT_EQ(UsersGroupKey(klgbuCompanysite, row, s).caption, QStringLiteral("Köln"));
    // Departments of the same name can exist at several sites, so the caption puts the site before
    // the department.
    EXPECT_EQ(UsersGroupKey(klgbuDepartment, row, s).caption, QString::fromUtf8("Köln » Einkauf"));
    // Only the key is emptied; the name "Einkauf" stays in the row. The caption below shows that
    // the key decides whether there is a department.
    row.values[QStringLiteral("department_nr")] = QString();
    EXPECT_EQ(UsersGroupKey(klgbuDepartment, row, s).caption, QStringLiteral("< ohne Abteilung >"));
}

TEST(UserTreeRules, CellTextsShowBlanksBuiltInDashesAndHours)
{
    TUserRec r;
    r.nodetype = ntuUser;
    r.Active = true;
    r.HoursPerDay = 8;
    const TUserTreeSession s = session();
    // No personnel number is set in the record, and the cell shows a blank instead of a 0.
    EXPECT_EQ(UsersCellText(r, uhcPersnr, false, s), QStringLiteral(" "));
    EXPECT_EQ(UsersCellText(r, uhcActive, false, s), QStringLiteral("J"));
    // The record is the same as in the line above; the flag alone turns "J" into "-".
    EXPECT_EQ(UsersCellText(r, uhcActive, true, s), QStringLiteral("-"));
    // Hours have two decimals and a comma, so 8 becomes "8,00".
    EXPECT_EQ(UsersCellText(r, uhcHoursPerDay, false, s), QStringLiteral("8,00"));
    EXPECT_EQ(UsersCellText(r, uhcMainWorkgroup, false, s), QStringLiteral("< ohne >"));
}

TEST(UserTreeRules, LoggedInTitleAndNicknameSortByPersonnelNumber)
{
    TUserRec a, b;
    a.persnr = 2;
    b.persnr = 9;
    // The titles run against the numbers: "Z" belongs to 2 and "A" to 9. A comparison by title
    // would give a positive result, so a negative one proves that the personnel number was used.
    a.title = QStringLiteral("Z");
    b.title = QStringLiteral("A");
    for (int c : {int(uhcPersnr), int(uhcIsLoggedIn), int(uhcTitle), int(uhcNickname)})
        EXPECT_LT(UsersCompare(a, b, c), 0) << c;
    // Both last names are empty here, so the first record must not come out as the smaller one.
    EXPECT_GT(UsersCompare(a, b, uhcLastname) , -1);
}

TEST(UserTreeRules, CellLooksMarkGroupsInactiveAndMissingWorkgroups)
{
    TUserRec group;
    group.nodetype = ntuMastergroup;
    // A group row has its own navy look, whatever flags apply to employees.
    EXPECT_EQ(UsersCellLook(group, 0, false, false, false, false), (TUserCellLook{true, QColor(0, 0, 128)}));
    TUserRec u;
    u.nodetype = ntuUser;
    u.Active = false;
    EXPECT_EQ(UsersCellLook(u, 1, false, false, false, false).color, QColor(0xC0, 0xC0, 0xC0));
    // The same inactive employee gets a darker grey once the fourth argument is set.
    EXPECT_EQ(UsersCellLook(u, 1, false, true, false, false).color, QColor(0x80, 0x80, 0x80));
    // The employee must be active again, or the grey of an inactive one could cover the colour of
    // the missing workgroup.
    u.Active = true;
    EXPECT_EQ(UsersCellLook(u, uhcMainWorkgroup, false, false, false, true).color, QColor(255, 0, 0));
    // Without the last flag the colour is invalid, which means that the cell has no colour of its
    // own.
    EXPECT_FALSE(UsersCellLook(u, uhcMainWorkgroup, false, false, false, false).color.isValid());
}

TEST(UserTreeRules, TheExportStatementHoldsOnlyTheBoundListedKeys)
{
    const TUserTreeSQL sql = UsersExportSQL({kA, QStringLiteral("x'"), kB});
    // The numbering counts accepted keys, not tokens: "x'" is skipped and kB becomes xk1, leaving
    // no gap in the names.
    EXPECT_EQ(paramNames(sql), (QStringList{QStringLiteral("xk0"), QStringLiteral("xk1")}));
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("x'")));
    // An empty list must export nobody. Without the false condition it would export every
    // employee.
    EXPECT_TRUE(UsersExportSQL({}).sql.contains(QStringLiteral("(1 = 0)")));
}

// ---- the visibility condition of the employee lists

TEST(UserVisibility, TheConditionFollowsModeRightsAndWorkgroupMode)
{
    // A leading "!" in contains means that the text must be absent. The mode and the right work
    // together: klvmOwn limits to the own user even with the right to see all, and klvmAll without
    // that right falls back to the own user as well.
    const struct {
        const char *name;
        TqvKLVisibilityMode mode;
        bool all, workgroup, leader, supervisor;
        bool wgActive;
        TKLWorkgroupMode wgMode;
        const char *contains;   // empty: no condition
    } cases[] = {
        {"no workgroups, all right", klvmAll, true, false, false, false, false, klwmOff, ""},
        {"no workgroups, own mode", klvmOwn, true, false, false, false, false, klwmOff, "u.user_nr = :kluser_nr"},
        {"no workgroups, no right", klvmAll, false, false, false, false, false, klwmOff, "u.user_nr = :kluser_nr"},
        {"workgroups, all with right", klvmAll, true, false, false, false, true, klwmMultiWorkgroup, ""},
        {"workgroups, all without right", klvmAll, false, false, false, false, true, klwmMultiWorkgroup,
         "u.user_nr = :kluser_nr"},
        // the workgroup condition itself is the workgroup filters' (their own tests); not the own-user one
        {"workgroups, workgroup mode", klvmWorkgroup, false, true, false, false, true, klwmMultiWorkgroup,
         "!u.user_nr = :kluser_nr"},
        {"supervisor", klvmInChargeOfEmployee, false, false, false, true, true, klwmMultiWorkgroup,
         "vem.supervisor_nr = :kluser_nr"},
    };
    for (const auto &c : cases) {
        // A fresh input for each case, so a right from the case before cannot remain set.
        TKLUserVisibilityInput in;
        in.mode = c.mode;
        in.rightAll = c.all;
        in.rightWorkgroup = c.workgroup;
        in.rightWorkgroupLeaderUsers = c.leader;
        in.rightSupervisor = c.supervisor;
        in.workgroupModeActive = c.wgActive;
        in.workgroupMode = c.wgMode;
        in.today = QDate(2026, 3, 10);
        const TKLSQLCondition cond = KLUserVisibilityCondition(in);
        const QString expected = QString::fromLatin1(c.contains);
        // The "!" is tested first and cut off with mid(1); otherwise it would be searched for as
        // part of the condition.
        if (expected.startsWith(u'!'))
            EXPECT_FALSE(cond.condition.contains(expected.mid(1))) << c.name << ": " << cond.condition.toStdString();
        else if (expected.isEmpty())
            EXPECT_TRUE(cond.condition.isEmpty()) << c.name << ": " << cond.condition.toStdString();
        else
            EXPECT_TRUE(cond.condition.contains(QString::fromLatin1(c.contains)))
                << c.name << ": " << cond.condition.toStdString();
    }
}

TEST(UserVisibility, TheSupervisorSeesHisVacationRequestsOnlyWhenAsked)
{
    TKLUserVisibilityInput in;
    in.mode = klvmInChargeOfEmployee;
    in.rightSupervisor = true;
    in.today = QDate(2026, 3, 10);
    // The first call leaves the flag at its default, which shows that the requests are an addition
    // and not part of the supervisor condition itself.
    EXPECT_FALSE(KLUserVisibilityCondition(in).condition.contains(QStringLiteral("vacationrequests")));
    in.withVacationrequestSupervisor = true;
    const TKLSQLCondition c = KLUserVisibilityCondition(in);
    EXPECT_TRUE(c.condition.contains(QStringLiteral("vacationrequests")));
    // Stops here on another number of parameters, because the next line reads by index.
    ASSERT_EQ(c.params.size(), 2);
    // The day bound is the one handed in, not the current date.
    EXPECT_EQ(c.params[0].second.toDateTime().date(), QDate(2026, 3, 10));
}
