// The department list without widgets: the three SELECTs with their bound
// values, the group captions, the cell texts, the delete question, the
// comparison of rows and the command rules; the member list's SELECT and cells.
#include "wtdepartmentrules.h"

#include "klcurrentuser.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// These keys must be well-formed GUIDs in braces: the builders drop or refuse a key of any other
// shape, so a shortened value here would change which branch a test takes.
const QString kNord = QStringLiteral("{0A100000-0000-4000-8000-000000000001}");
const QString kSued = QStringLiteral("{0A100000-0000-4000-8000-000000000002}");
const QString kDept = QStringLiteral("{0A200000-0000-4000-8000-000000000001}");
// The GUID that stands for "no site": as a master it adds no condition, and as a site key it gives
// the caption "Ohne Standort".
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Keeps the order of binding, so comparing the result with a list checks the order and the absence
// of extra parameters along with the names.
QStringList paramNames(const TWTDepartmentSQL &sql)
{
    QStringList names;
    for (const auto &p : sql.params)
        names << p.first;
    return names;
}

// A name that isn't bound gives an invalid QVariant, which turns into an empty string or an
// invalid date, so a missing parameter fails the caller's comparison instead of stopping the test.
QVariant param(const TWTDepartmentSQL &sql, const QString &name)
{
    for (const auto &p : sql.params)
        if (p.first == name)
            return p.second;
    return {};
}

} // namespace

TEST(WTDepartmentSQL, ThePlainListJoinsTheSiteAndLeavesOutThePlaceholder)
{
    const TWTDepartmentSQL sql = WTDepartmentListSQL({});
    ASSERT_TRUE(sql.valid);
    // Compared character by character, the double space before "where" and the space before the
    // comma included; any change of spacing in the builder has to be repeated here.
    EXPECT_TRUE(sql.sql.startsWith(QStringLiteral(
        "select dp.department_nr, dp.companysite_nr, dp.comment, dp.departmentname, dp.supervisor_nr, "
        "dp.supervisor2_nr, dp.active, cs.sitename ,dp.date_opened,dp.date_closed from departments dp, "
        "companysites cs  where dp.storniert is null and dp.companysite_nr = cs.companysite_nr and "
        "dp.department_nr <> :emptyguid")))
        << sql.sql.toStdString();
    // The first space after "asc" belongs to the text of WTDepartmentSortOrder, the second is
    // added by the list statement.
    EXPECT_TRUE(sql.sql.endsWith(QStringLiteral(" order by cs.sitename,dp.departmentname asc  ")))
        << sql.sql.toStdString();
    // The text names :emptyguid, yet params doesn't carry it, so params can't be taken as the full
    // set of placeholders in the statement.
    EXPECT_TRUE(sql.params.isEmpty());
}

TEST(WTDepartmentSQL, SortOrderFollowsGroupingAndColumn)
{
    // The direction belongs to the chosen column alone: site grouping with a descending date gives
    // "cs.sitename,dp.date_opened desc ", which leaves the groups ascending. A column without an
    // order of its own, such as the comment, falls back to the department name. The trailing space
    // is part of the expected text and is missing where the group part stands alone.
    const struct {
        TqvWTTreeDepartmentsGroupBy group;
        int column;
        Qt::SortOrder order;
        const char *expected;
    } cases[] = {
        {wtgbdpCompanysite, wtdpcDepartmentname, Qt::AscendingOrder, "cs.sitename,dp.departmentname asc "},
        {wtgbdpNone, wtdpcDepartmentname, Qt::DescendingOrder, "dp.departmentname desc "},
        {wtgbdpNone, wtdpcDate, Qt::AscendingOrder, "dp.date_opened asc "},
        {wtgbdpCompanysite, wtdpcDate, Qt::DescendingOrder, "cs.sitename,dp.date_opened desc "},
        {wtgbdpNone, wtdpcCompanysite, Qt::AscendingOrder, "cs.sitename asc "},
        // the site column under site grouping: the group part alone
        {wtgbdpCompanysite, wtdpcCompanysite, Qt::DescendingOrder, "cs.sitename"},
        {wtgbdpNone, wtdpcComment, Qt::AscendingOrder, "dp.departmentname asc "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTDepartmentSortOrder(c.group, c.column, c.order), QString::fromUtf8(c.expected))
            << c.group << " " << c.column;
}

TEST(WTDepartmentSQL, EveryFilterValueIsBoundAndTypedTextStaysText)
{
    TWTDepartmentFilter f;
    f.masterCompanysite_nr = kNord;
    // A quote, a percent sign and an underscore in one name: the first must pass unchanged, the
    // other two must lose their meaning as LIKE wildcards.
    f.departmentname = QStringLiteral("O'Neil 50%_");
    f.companysitename = QStringLiteral("nord");
    // The middle entry is no GUID and is skipped without using up a number, so the two sites
    // become dpsite0 and dpsite1 with no gap.
    f.companysiteKeys = kNord + QStringLiteral(";x' or '1'='1;") + kSued;
    const TWTDepartmentSQL sql = WTDepartmentListSQL(f, kDept);
    ASSERT_TRUE(sql.valid);
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("dp.companysite_nr = :dpmaster")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("{ucase(dp.departmentname)} like {ucase(:dpname)} escape '!'")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("{ucase(cs.sitename)} like {ucase(:dpsitename)} escape '!'")));
    // The outer parentheses hold the OR terms together; without them the OR would loosen the
    // conditions joined to it by AND.
    EXPECT_TRUE(sql.sql.contains(
        QStringLiteral("( (dp.companysite_nr = :dpsite0)  OR  (dp.companysite_nr = :dpsite1) )")))
        << sql.sql.toStdString();
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("dp.department_nr = :dpkey")));
    for (const QString &typed : {QStringLiteral("O'Neil"), QStringLiteral("1'='1"), kNord, kDept})
        EXPECT_FALSE(sql.sql.contains(typed)) << typed.toStdString();
    // The order follows the order in which the conditions are built, so moving a condition in the
    // builder changes this list too.
    EXPECT_EQ(paramNames(sql), (QStringList{QStringLiteral("dpmaster"), QStringLiteral("dpname"),
                                            QStringLiteral("dpsitename"), QStringLiteral("dpsite0"),
                                            QStringLiteral("dpsite1"), QStringLiteral("dpkey")}));
    // "O'Neil 50%_" becomes "O'Neil 50!%!_" through the escape character named in the statement,
    // and is then wrapped in % to match anywhere in the name.
    EXPECT_EQ(param(sql, QStringLiteral("dpname")).toString(), QStringLiteral("%O'Neil 50!%!_%"));
    EXPECT_EQ(param(sql, QStringLiteral("dpsite1")).toString(), kSued);
}

TEST(WTDepartmentSQL, MastersAndSiteListsThatNameNoSiteAddNoCondition)
{
    // An unusable master or site list widens the result to all departments, unlike an unusable
    // department key, which makes the statement invalid. In the last row each of the three entries
    // fails, "{0A100000}" because it has braces but is too short.
    const struct {
        const char *master, *sitekeys;
    } cases[] = {
        {"", ""},
        {"{11111111-1111-1111-1111-111111111111}", ""},   // the empty GUID lists all
        {"kein Schlüssel", "x;' or 1=1 --;{0A100000}"},
    };
    for (const auto &c : cases) {
        TWTDepartmentFilter f;
        f.masterCompanysite_nr = QString::fromUtf8(c.master);
        f.companysiteKeys = QString::fromUtf8(c.sitekeys);
        const TWTDepartmentSQL sql = WTDepartmentListSQL(f);
        ASSERT_TRUE(sql.valid);
        EXPECT_TRUE(sql.params.isEmpty()) << c.master << " / " << c.sitekeys;
        // Looks at the text as well as at params, since a placeholder left in the text without a
        // bound value would break the query.
        EXPECT_FALSE(sql.sql.contains(QStringLiteral(":dpmaster")));
        EXPECT_FALSE(sql.sql.contains(QStringLiteral(":dpsite")));
    }
}

TEST(WTDepartmentSQL, AKeyThatIsNoGuidBuildsNoQuery)
{
    const TDateTime day = EncodeDate(2026, 3, 10);
    // A bad key must not be dropped silently: the statement would then cover all departments
    // instead of one. Callers have to check valid before they run the text.
    for (const QString &bad : {QStringLiteral("x' or '1'='1"), QStringLiteral("{0A1B2C3D}")}) {
        EXPECT_FALSE(WTDepartmentListSQL({}, bad).valid);
        EXPECT_FALSE(WTDepartmentUserCountSQL({}, day, bad).valid);
        EXPECT_FALSE(WTDepartmentMembersSQL({}, day, bad).valid);
        EXPECT_FALSE(WTDepartmentMembersListSQL(bad).valid);
    }
    // The member list needs a department, so an empty key is refused here, while for the other
    // builders an empty key just means no restriction.
    EXPECT_FALSE(WTDepartmentMembersListSQL(QString()).valid);
}

TEST(WTDepartmentSQL, CountsAndMembersOfAllDepartmentsInOneQueryEachValidOnTheDay)
{
    const TDateTime day = EncodeDate(2026, 3, 10);
    TWTDepartmentFilter f;
    f.masterCompanysite_nr = kNord;
    const TWTDepartmentSQL counts = WTDepartmentUserCountSQL(f, day);
    const TWTDepartmentSQL members = WTDepartmentMembersSQL(f, day);
    // Both statements have to select by the same day and the same filter, otherwise the count
    // shown for a department would not fit the members listed under it.
    for (const TWTDepartmentSQL *sql : {&counts, &members}) {
        ASSERT_TRUE(sql->valid);
        // Both ends are inclusive and a null end means still employed: with 10 March 2026 as the
        // day, an employment that starts or ends at midnight of that date counts.
        EXPECT_TRUE(sql->sql.contains(QStringLiteral(
            "em.date_start <= :dpvalidfrom and (em.date_end is null or em.date_end >= :dpvalidtill)")))
            << sql->sql.toStdString();
        EXPECT_TRUE(sql->sql.contains(QStringLiteral("em.storniert is null")));
        EXPECT_TRUE(sql->sql.contains(QStringLiteral("dp.companysite_nr = :dpmaster")));
        EXPECT_FALSE(sql->sql.contains(QStringLiteral("dp.department_nr = :dpkey")));
        EXPECT_EQ(param(*sql, QStringLiteral("dpvalidfrom")).toDateTime(), day.toQDateTime());
        EXPECT_EQ(param(*sql, QStringLiteral("dpvalidtill")).toDateTime(), day.toQDateTime());
    }
    // Grouping gives no row for a department without a matching employment, so the reader of the
    // result has to take a missing key as 0.
    EXPECT_TRUE(counts.sql.endsWith(QStringLiteral(" group by em.department_nr"))) << counts.sql.toStdString();
    EXPECT_TRUE(members.sql.contains(QStringLiteral("u.active <> 0")));
    EXPECT_TRUE(members.sql.contains(QStringLiteral("u.storniert is null")));
    // The department comes first in the order, so the rows of one department arrive in one run,
    // sorted by name within it.
    EXPECT_TRUE(members.sql.contains(QStringLiteral("order by em.department_nr, u.lastname, u.firstname")));
    // one department's re-read narrows both to its key
    EXPECT_EQ(param(WTDepartmentMembersSQL(f, day, kDept), QStringLiteral("dpkey")).toString(), kDept);
}

TEST(WTDepartmentTexts, GroupAndSiteCaptions)
{
    EXPECT_EQ(WTDepartmentGroupText(QString()), QStringLiteral("Ohne Standort"));
    EXPECT_EQ(WTDepartmentGroupText(QStringLiteral("Nord")), QStringLiteral("Nord"));
    EXPECT_EQ(WTDepartmentSiteCaption(QStringLiteral("Nord"), kNord), QStringLiteral("Nord"));
    EXPECT_EQ(WTDepartmentSiteCaption(QString(), kNone), QStringLiteral("Ohne Standort"));
    // The key decides before the name: without a site key the name "x" is ignored.
    EXPECT_EQ(WTDepartmentSiteCaption(QStringLiteral("x"), QString()), QStringLiteral("Ohne Standort"));
    EXPECT_EQ(WTDepartmentGroupByText(wtgbdpCompanysite), QStringLiteral("Standort"));
    EXPECT_EQ(WTDepartmentGroupByText(wtgbdpNone), QString());
    // Zero gives no text at all rather than "(0)".
    EXPECT_EQ(WTDepartmentChildCountText(0), QString());
    EXPECT_EQ(WTDepartmentChildCountText(3), QStringLiteral("(3)"));
}

TEST(WTDepartmentTexts, SupervisorNamesAreJoinedBySemicolon)
{
    // The separator appears only when both names are present, so one supervisor alone never gets a
    // leading or trailing semicolon.
    const struct {
        const char *first, *second, *expected;
    } cases[] = {{"", "", ""}, {"Anna Berg", "", "Anna Berg"}, {"", "Lena Vogt", "Lena Vogt"},
                 {"Jonas Keller", "Lena Vogt", "Jonas Keller; Lena Vogt"}};
    for (const auto &c : cases)
        EXPECT_EQ(WTDepartmentSupervisorText(QString::fromUtf8(c.first), QString::fromUtf8(c.second)),
                  QString::fromUtf8(c.expected));
}

TEST(WTDepartmentTexts, CellsOfADepartmentRow)
{
    TDepartmentRec r;
    r.departmentname = QStringLiteral("Lager");
    r.supervisorname = QStringLiteral("Jonas Keller; Lena Vogt");
    r.active = true;
    r.date_opened = EncodeDate(2020, 1, 1);
    r.comment = QStringLiteral("Versand");
    r.sitename = QStringLiteral("Nord");
    r.usercount = 2;
    // The date cell ends in a space because it is put together from an opening and a closing part,
    // of which only the first is set here.
    EXPECT_EQ(WTDepartmentCells(r), (QStringList{QStringLiteral("Lager"), QStringLiteral("Jonas Keller; Lena Vogt"),
                                                 QStringLiteral("Ja"), QStringLiteral("01.01.2020 "),
                                                 QStringLiteral("Versand"), QStringLiteral("Nord"),
                                                 QStringLiteral("2")}));
    TDepartmentRec empty;
    empty.departmentname = QStringLiteral("Verwaltung");
    empty.date_closed = EncodeDate(2026, 3, 9);
    // Missing values show as a single space, not as an empty string, and a user count of 0 is
    // blank too. With only a closing date the cell begins with " - ".
    EXPECT_EQ(WTDepartmentCells(empty),
              (QStringList{QStringLiteral("Verwaltung"), QStringLiteral(" "), QStringLiteral("Nein"),
                           QStringLiteral(" - 09.03.2026 "), QStringLiteral(" "), QStringLiteral(" "),
                           QStringLiteral(" ")}));
}

TEST(WTDepartmentTexts, DeleteQuestionForOneAndForSeveral)
{
    EXPECT_EQ(WTDepartmentDeleteQuestion(1, QStringLiteral("Lager")),
              QStringLiteral("Wollen Sie die Abteilung\r\n\r\n\"Lager\"\r\n\r\nwirklich löschen?"));
    // A name of 90 characters is cut to 80, which keeps the message box within bounds.
    EXPECT_EQ(WTDepartmentDeleteQuestion(1, QString(90, u'A')),
              QStringLiteral("Wollen Sie die Abteilung\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(QString(80, u'A')));
    // For several departments the name passed in is ignored and the number takes its place.
    EXPECT_EQ(WTDepartmentDeleteQuestion(3, QStringLiteral("Lager")),
              QStringLiteral("Wollen Sie die 3 Abteilungen wirklich löschen?"));
    EXPECT_EQ(kWTDepartmentDeleteCaption, QStringLiteral("Abteilung löschen"));
}

TEST(WTDepartmentTexts, RowsCompareByTheSortColumnOnly)
{
    TDepartmentRec a, b;
    // The capitals are mixed on purpose: by character code "einkauf" would sort after "Lager" and
    // "Süd" before "nord", so the expected signs hold only for a case-blind comparison.
    a.departmentname = QStringLiteral("einkauf");
    b.departmentname = QStringLiteral("Lager");
    a.sitename = QStringLiteral("Süd");
    b.sitename = QStringLiteral("nord");
    a.date_opened = EncodeDate(2020, 1, 2) + 0.75;
    b.date_opened = EncodeDate(2020, 1, 1);
    a.usercount = 1;
    b.usercount = 3;
    EXPECT_LT(WTDepartmentCompare(a, b, wtdpcDepartmentname), 0);
    EXPECT_GT(WTDepartmentCompare(a, b, wtdpcCompanysite), 0);
    // The two dates lie 1.75 days apart; the time of day is cut off before subtracting, which
    // leaves 1.
    EXPECT_EQ(WTDepartmentCompare(a, b, wtdpcDate), 1);   // whole days
    // The result is the difference, 1 - 3 = -2, so callers may rely on the sign but not on -1, 0
    // or 1.
    EXPECT_EQ(WTDepartmentCompare(a, b, wtdpcUsercount), -2);
    // Comment and supervisor are unset in both records. The result stays 0 although the names
    // differ, so there is no tie-break by name.
    EXPECT_EQ(WTDepartmentCompare(a, b, wtdpcComment), 0);
    EXPECT_EQ(WTDepartmentCompare(a, b, wtdpcSupervisor), 0);
}

namespace {

// The starting point for the command tests. Export right, site view right and open nodes stay
// unset, so a case that needs one of them has to set it.
TWTDepartmentCommandState fullRights()
{
    TWTDepartmentCommandState s;
    s.rightView = s.rightCreate = s.rightEdit = s.rightDelete = true;
    s.hasKey = true;
    s.masterOrWithoutMaster = true;
    s.sqlRead = true;
    s.nodeCount = 3;
    s.hasNodes = true;
    s.rootsHaveChildren = true;
    s.showGroupBy = true;
    return s;
}

} // namespace

TEST(WTDepartmentCommands, EnabledStatesOfTheCommandTable)
{
    // Changes a copy of the full rights, so each row states just its own deviation and no row
    // affects another.
    const auto with = [](auto change) {
        TWTDepartmentCommandState s = fullRights();
        change(s);
        return s;
    };
    const struct {
        const char *name;
        TWTDepartmentCommandState s;
        int command;
        bool enabled;
    } cases[] = {
        {"new with all rights", fullRights(), pmcdpNew, true},
        {"new without master", with([](auto &s) { s.masterOrWithoutMaster = false; }), pmcdpNew, false},
        {"new read-only", with([](auto &s) { s.readOnly = true; }), pmcdpNew, false},
        {"new disabled by option", with([](auto &s) { s.disabledNew = true; }), pmcdpNew, false},
        {"new on a disabled tree", with([](auto &s) { s.treeEnabled = false; }), pmcdpNew, false},
        {"edit with the create right only", with([](auto &s) { s.rightEdit = false; }), pmcdpEdit, true},
        {"edit without key", with([](auto &s) { s.hasKey = false; }), pmcdpEdit, false},
        {"edit of a site row with the site view right",
         with([](auto &s) { s.hasKey = false, s.focusedSiteRow = true, s.rightSiteView = true; }), pmcdpEdit, true},
        {"edit of a site row without it", with([](auto &s) { s.hasKey = false, s.focusedSiteRow = true; }), pmcdpEdit,
         false},
        {"delete", fullRights(), pmcdpDelete, true},
        {"delete without right", with([](auto &s) { s.rightDelete = false; }), pmcdpDelete, false},
        {"delete without key", with([](auto &s) { s.hasKey = false; }), pmcdpDelete, false},
        {"print before a read", with([](auto &s) { s.sqlRead = false; }), pmcdpPrint, false},
        {"print of an empty list", with([](auto &s) { s.hasNodes = false; }), pmcdpPrint, false},
        {"print without view right", with([](auto &s) { s.rightView = false; }), pmcdpPrint, false},
        {"export with its right", with([](auto &s) { s.rightExport = true; }), pmcdpExportToExcel, true},
        {"export without", fullRights(), pmcdpExportToExcel, false},
        {"expand", fullRights(), pmcdpExpandAll, true},
        {"expand a flat list", with([](auto &s) { s.rootsHaveChildren = false; }), pmcdpExpandAll, false},
        {"collapse with nothing open", fullRights(), pmcdpCollapseAll, false},
        {"collapse", with([](auto &s) { s.someExpanded = true; }), pmcdpCollapseAll, true},
        {"refresh", TWTDepartmentCommandState{}, pmcdpRefresh, true},
        {"show members", TWTDepartmentCommandState{}, pmcdpOptionsShowUsers, true},
        {"group by site", TWTDepartmentCommandState{}, pmcdpGroupByCompanysite, true},
        {"add user has no action", fullRights(), pmcdpAddUser, false},
    };
    // Refresh, show members and group by site are checked with a default state, which shows that
    // they need neither rights nor a key nor a finished read.
    for (const auto &c : cases)
        EXPECT_EQ(WTDepartmentCheckEnabled(c.s, c.command), c.enabled) << c.name;
}

TEST(WTDepartmentCommands, VisibleStatesAndTheOfferedCommands)
{
    // The same state is changed step by step, so later checks build on earlier settings; moving a
    // line can change what the following ones test.
    TWTDepartmentCommandState s = fullRights();
    EXPECT_TRUE(WTDepartmentCheckVisible(s, pmcdpNew));
    EXPECT_FALSE(WTDepartmentCheckVisible(s, pmcdpRefresh));
    s.showButtonRefresh = true;
    EXPECT_TRUE(WTDepartmentCheckVisible(s, pmcdpRefresh));
    EXPECT_FALSE(WTDepartmentCheckVisible(s, pmcdpExportToExcel));
    s.rightExport = s.useExcel = true;
    EXPECT_TRUE(WTDepartmentCheckVisible(s, pmcdpExportToExcel));
    s.hiddenButtons = {pmcdpDelete};
    EXPECT_FALSE(WTDepartmentCheckVisible(s, pmcdpDelete));
    s.readOnly = true;
    EXPECT_FALSE(WTDepartmentCheckVisible(s, pmcdpNew));
    EXPECT_FALSE(WTDepartmentCheckVisible(s, pmcdpEdit));
    EXPECT_TRUE(WTDepartmentCheckVisible(s, pmcdpPrint));
    s.showGroupBy = false;
    EXPECT_FALSE(WTDepartmentCheckVisible(s, pmcdpGroupByOpenPopupmenu));

    // The offered commands don't follow the momentary state: collapse is included although nothing
    // is open, and refresh although its button is not switched on. Export is left out because its
    // right is missing.
    EXPECT_EQ(WTDepartmentAvailableCommands(fullRights()),
              (std::set<int>{pmcdpNew, pmcdpEdit, pmcdpDelete, pmcdpPrint, pmcdpRefresh, pmcdpExpandAll,
                             pmcdpCollapseAll, pmcdpOptionsOpenPopupMenu, pmcdpGroupByOpenPopupmenu}));
    TWTDepartmentCommandState viewer;
    viewer.rightView = true;
    viewer.readOnly = true;
    EXPECT_EQ(WTDepartmentAvailableCommands(viewer), (std::set<int>{pmcdpPrint, pmcdpRefresh, pmcdpOptionsOpenPopupMenu}));
}

TEST(WTDepartmentMembersList, SelectsLiveUsersOfTheDepartmentWithoutTheAdministrator)
{
    const TWTDepartmentSQL sql = WTDepartmentMembersListSQL(kDept);
    ASSERT_TRUE(sql.valid);
    // The subselect lists a user once even with several employments in the department, where a
    // join would repeat the row. It has no date condition, so ended employments count as well.
    EXPECT_TRUE(sql.sql.contains(QStringLiteral(
        "u.user_nr in (select user_nr from employments where storniert is null and department_nr = :dmdepartment)")))
        << sql.sql.toStdString();
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("u.user_nr <> :dmadmin")));
    EXPECT_EQ(param(sql, QStringLiteral("dmadmin")).toString(), QString::fromUtf16(KLAdminUserNr));
    EXPECT_EQ(param(sql, QStringLiteral("dmdepartment")).toString(), kDept);
    EXPECT_FALSE(sql.sql.contains(kDept));
}

TEST(WTDepartmentMembersList, CellsOfAMember)
{
    TUserRec r;
    r.admin = true;
    r.Active = true;
    r.persnr = 104;
    r.username = QStringLiteral("MH");
    r.firstname = QStringLiteral("Max");
    r.lastname = QStringLiteral("Huber");
    EXPECT_EQ(WTDepartmentMemberCells(r), (QStringList{QStringLiteral("X"), QStringLiteral("Ja"), QStringLiteral("104"),
                                                       QStringLiteral("MH"), QStringLiteral("Max"),
                                                       QStringLiteral("Huber")}));
    // A personnel number of 0 shows as blank, and so does a missing admin mark, while the active
    // cell always carries a word.
    EXPECT_EQ(WTDepartmentMemberCells(TUserRec{}),
              (QStringList{QStringLiteral(" "), QStringLiteral("Nein"), QStringLiteral(" "), QStringLiteral(" "),
                           QStringLiteral(" "), QStringLiteral(" ")}));
}

} // namespace kl::test
