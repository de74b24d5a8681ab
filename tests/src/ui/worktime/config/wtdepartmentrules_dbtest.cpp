// The department list's statements on every test server: the departments,
// their member counts and members valid today for the list's filters (the
// master site, one site, a site's name, a department's name, one key, none),
// in the order of the grouping; the member list of one department; and a
// department cancelled by the signed-in user.
#include "wtdepartmentlist_dbfixture.h"

#include "wtconfigshared.h"
#include "wtdepartmentrules.h"

namespace kl::test {

namespace {

class WTDepartmentRulesDb : public WTDepartmentListDb {
protected:
    // The keys the list's statement reads, in order.
    QStringList departmentsOf(const TWTDepartmentSQL &sql)
    {
        return keysRead(sql.sql, sql.params, QStringLiteral("department_nr"));
    }
};

TEST_F(WTDepartmentRulesDb, TheListItsCountsAndItsMembersFollowTheFiltersAndTheGrouping)
{
    const TDateTime today = DateOf(Now());
    const struct {
        const char *what;
        QString master, keys, sitename, name, key;
        TqvWTTreeDepartmentsGroupBy groupBy;
        QStringList listed;
        int lager;   // the members of "Lager" valid today
    } cases[] = {
        {"the master site", kDeptListNord, {}, {}, {}, {}, wtgbdpCompanysite, {kDeptListEinkauf, kDeptListLager}, 1},
        {"one site", {}, kDeptListNord, {}, {}, {}, wtgbdpCompanysite, {kDeptListEinkauf, kDeptListLager}, 1},
        {"the site's name, case-blind", {}, {}, QStringLiteral("nor"), {}, {}, wtgbdpCompanysite,
         {kDeptListEinkauf, kDeptListLager}, 1},
        {"the department's name", {}, {}, {}, QStringLiteral("LAG"), {}, wtgbdpCompanysite, {kDeptListLager}, 1},
        {"one key", {}, {}, {}, {}, kDeptListEinkauf, wtgbdpCompanysite, {kDeptListEinkauf}, 0},
        {"all, by site: the empty site name first", {}, {}, {}, {}, {}, wtgbdpCompanysite,
         {kDeptListVerwaltung, kDeptListEinkauf, kDeptListLager}, 1},
        {"all, by name", {}, {}, {}, {}, {}, wtgbdpNone, {kDeptListEinkauf, kDeptListLager, kDeptListVerwaltung}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TWTDepartmentFilter f;
        f.masterCompanysite_nr = c.master;
        f.companysiteKeys = c.keys;
        f.companysitename = c.sitename;
        f.departmentname = c.name;
        f.groupBy = c.groupBy;
        const TWTDepartmentSQL list = WTDepartmentListSQL(f, c.key);
        ASSERT_TRUE(list.valid);
        EXPECT_EQ(departmentsOf(list), c.listed);
        const QHash<QString, int> counts = WTReadDepartmentUserCounts(WTDepartmentUserCountSQL(f, today, c.key));
        EXPECT_EQ(counts.value(kDeptListLager.toUpper()), c.lager);
        EXPECT_EQ(counts.value(kDeptListEinkauf.toUpper()), 0);
        const auto members = WTReadDepartmentMembers(WTDepartmentMembersSQL(f, today, c.key));
        const std::vector<TWTDepartmentMember> lager = members.value(kDeptListLager.toUpper());
        ASSERT_EQ(int(lager.size()), c.lager);
        if (c.lager) {
            EXPECT_TRUE(KLSameKey(lager.front().user_nr, kDeptListUserA)) << lager.front().user_nr.toStdString();
        }
    }
    EXPECT_FALSE(WTDepartmentListSQL(TWTDepartmentFilter{}, QStringLiteral("x' or '1'='1")).valid);
}

TEST_F(WTDepartmentRulesDb, TheMemberListOfADepartmentHoldsItsLiveEmploymentsWithoutTheAdministrator)
{
    employ(QString::fromUtf16(KLAdminUserNr), kDeptListLager, wtLocal(2025, 1, 1), QDateTime());
    exec(QStringLiteral("update employments set storniert = ? where user_nr = ?"), {wtLocal(2026, 3, 1), kDeptListUserC});
    const TWTDepartmentSQL sql = WTDepartmentMembersListSQL(kDeptListLager);
    ASSERT_TRUE(sql.valid);
    QStringList names;
    const auto q = KLDBOpenSQLParams(sql.sql, sql.params, false, main);
    for (q->First(); !q->Eof(); q->Next())
        names << q->FieldByName(QStringLiteral("lastname")).AsString();
    // an employment that ended stays on the list, a cancelled one does not
    EXPECT_EQ(names, (QStringList{QStringLiteral("Adler"), QStringLiteral("Baum")}));
    EXPECT_FALSE(WTDepartmentMembersListSQL(QStringLiteral("x' or '1'='1")).valid);
}

TEST_F(WTDepartmentRulesDb, ADepartmentIsCancelledByTheSignedInUserAndLeavesTheList)
{
    ASSERT_TRUE(WTCancelRow(QStringLiteral("departments"), QStringLiteral("department_nr"), kDeptListEinkauf));
    EXPECT_TRUE(KLSameKey(cancelledBy(kDeptListEinkauf), KLCurrentUserNr()));
    TWTDepartmentFilter f;
    f.groupBy = wtgbdpNone;
    EXPECT_EQ(departmentsOf(WTDepartmentListSQL(f)), (QStringList{kDeptListLager, kDeptListVerwaltung}));
}

} // namespace
} // namespace kl::test
