// The workplace list's statement on every test server: the live workplaces
// without the placeholder row for each filter (the master site, site keys,
// parts of the names, one key) and grouping; and a workplace cancelled by the
// signed-in user.
#include "wtworkplace_dbfixture.h"

#include "wtworkplacerules.h"

#include <algorithm>

namespace kl::test {

namespace {

class WTWorkplaceRulesDb : public WTWorkplaceDb {
protected:
    // The keys the list's statement reads, in order.
    QStringList workplacesOf(const TWTWorkplaceListSQL &sql)
    {
        return keysRead(sql.sql, sql.params, QStringLiteral("workplace_nr"));
    }
    static QStringList sorted(QStringList keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

TEST_F(WTWorkplaceRulesDb, TheListReadsTheLiveWorkplacesOfEachFilterAndGrouping)
{
    const QStringList all{kWpBuero, kWpHome, kWpMontage, kWpPacken, kWpLack, kWpRest};
    const struct {
        const char *what;
        QString master, sites, workplace, department, site, key;
        TqvWTTreeWorkplacesGroupBy groupby;
        QStringList keys;
    } cases[] = {
        {"every one, by site", {}, {}, {}, {}, {}, {}, wtgbwpCompanysite, all},
        {"every one, by department", {}, {}, {}, {}, {}, {}, wtgbwpDepartment, all},
        {"every one", {}, {}, {}, {}, {}, {}, wtgbwpNone, all},
        {"the master site", kWpSued, {}, {}, {}, {}, {}, wtgbwpNone, {kWpLack, kWpRest}},
        {"one site key", {}, kWpNord, {}, {}, {}, {}, wtgbwpNone, {kWpMontage, kWpPacken}},
        {"one site key, by department", {}, kWpNord, {}, {}, {}, {}, wtgbwpDepartment, {kWpMontage, kWpPacken}},
        {"two site keys", {}, kWpNord + u';' + kWpSued, {}, {}, {}, {}, wtgbwpNone,
         {kWpMontage, kWpPacken, kWpLack, kWpRest}},
        {"one key of a site", {}, kWpNord, {}, {}, {}, kWpPacken, wtgbwpDepartment, {kWpPacken}},
        {"a key of another site", {}, kWpNord, {}, {}, {}, kWpLack, wtgbwpDepartment, {}},
        {"name part", {}, {}, QStringLiteral("MONT"), {}, {}, {}, wtgbwpNone, {kWpMontage}},
        {"department part", {}, {}, {}, QStringLiteral("arch"), {}, {}, wtgbwpNone, {kWpPacken}},
        {"site part", {}, {}, {}, {}, QStringLiteral("üd"), {}, wtgbwpNone, {kWpLack, kWpRest}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TWTWorkplaceFilter f;
        f.masterCompanysite_nr = c.master;
        f.companysite_nrs = c.sites;
        f.workplacename = c.workplace;
        f.departmentname = c.department;
        f.companysitename = c.site;
        f.groupby = c.groupby;
        const TWTWorkplaceListSQL sql = WTWorkplaceListBuildSQL(f, c.key);
        ASSERT_TRUE(sql.valid);
        EXPECT_EQ(sorted(workplacesOf(sql)), sorted(c.keys));
    }
    // by name when not grouped
    TWTWorkplaceFilter byName;
    byName.companysite_nrs = kWpNord + u';' + kWpSued;
    EXPECT_EQ(workplacesOf(WTWorkplaceListBuildSQL(byName)), (QStringList{kWpLack, kWpMontage, kWpPacken, kWpRest}));
    EXPECT_FALSE(WTWorkplaceListBuildSQL(TWTWorkplaceFilter{}, QStringLiteral("x' or '1'='1")).valid);
}

TEST_F(WTWorkplaceRulesDb, AWorkplaceIsCancelledByTheSignedInUserAndLeavesTheList)
{
    ASSERT_TRUE(WTCancelRow(QStringLiteral("workplaces"), QStringLiteral("workplace_nr"), kWpMontage));
    EXPECT_NE(stored(QStringLiteral("storniert"), kWpMontage), QString());
    EXPECT_EQ(stored(QStringLiteral("storniertvon_nr"), kWpMontage), kE);
    TWTWorkplaceFilter f;
    f.companysite_nrs = kWpNord;
    EXPECT_EQ(workplacesOf(WTWorkplaceListBuildSQL(f)), QStringList{kWpPacken});
}

} // namespace
} // namespace kl::test
