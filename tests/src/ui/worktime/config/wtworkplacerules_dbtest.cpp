// The workplace list's and dialog's statements on every test server: the live
// workplaces without the placeholder row for each filter (the master site,
// site keys, parts of the names, one key) and grouping; the dialog's
// drop-downs; its saves (a name in use refused, a new name and department, a
// name alone, a new workplace); and a workplace cancelled by the signed-in
// user.
#include "wtworkplace_dbfixture.h"

#include "wtworkplacerules.h"

#include <algorithm>

namespace kl::test {

namespace {

// Holds the two helpers the tests below share. The keys are read by the inherited keysRead, so a
// list statement runs with its own bound values and its row order is kept.
class WTWorkplaceRulesDb : public WTWorkplaceDb {
protected:
    // The keys the list's statement reads, in order.
    QStringList workplacesOf(const TWTWorkplaceListSQL &sql)
    {
        return keysRead(sql.sql, sql.params, QStringLiteral("workplace_nr"));
    }
    // Takes the list by value, so the caller's list keeps its order and only the returned copy is
    // sorted.
    static QStringList sorted(QStringList keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

// Each filter is run against the server and compared with the exact set of keys it must return, so
// a missing row fails as well as a surplus one.
TEST_F(WTWorkplaceRulesDb, TheListReadsTheLiveWorkplacesOfEachFilterAndGrouping)
{
    const QStringList all{kWpBuero, kWpHome, kWpMontage, kWpPacken, kWpLack, kWpRest};
    // The strings stand in the order master, sites, workplace, department, site, key. Conditions
    // narrow together: Nord with the key kWpPacken gives that one row, Nord with kWpLack gives
    // none. "MONT" finds "Montage", so case does not matter. "arch" finds kWpPacken, whose
    // department kWpArchiv is inactive, so the list still searches departments that the dialog no
    // longer offers.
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
        // Rows without a key pass an unset string, which adds no condition and must not make the
        // statement invalid.
        const TWTWorkplaceListSQL sql = WTWorkplaceListBuildSQL(f, c.key);
        ASSERT_TRUE(sql.valid);
        // Both sides are sorted because the grouping changes the order of the rows but must not
        // change which rows come back.
        EXPECT_EQ(sorted(workplacesOf(sql)), sorted(c.keys));
    }
    // by name when not grouped
    TWTWorkplaceFilter byName;
    // With two sites and no grouping the names decide alone: the Süd workplaces kWpLack and
    // kWpRest enclose the Nord ones kWpMontage and kWpPacken instead of standing together.
    byName.companysite_nrs = kWpNord + u';' + kWpSued;
    EXPECT_EQ(workplacesOf(WTWorkplaceListBuildSQL(byName)), (QStringList{kWpLack, kWpMontage, kWpPacken, kWpRest}));
    EXPECT_FALSE(WTWorkplaceListBuildSQL(TWTWorkplaceFilter{}, QStringLiteral("x' or '1'='1")).valid);
}

TEST_F(WTWorkplaceRulesDb, TheDialogsDropDownsListTheLiveActiveSitesAndDepartments)
{
    // The keys are looked up with contains, which is case-sensitive, hence the toUpper on each
    // constant. Further sites in the database do not disturb the test.
    const QStringList sites = keysRead(kWTWorkplaceSitesSQL.toString(), {}, QStringLiteral("companysite_nr"));
    EXPECT_TRUE(sites.contains(kWpNord.toUpper()));
    EXPECT_TRUE(sites.contains(kWpSued.toUpper()));
    // The placeholder row must not come from the statement, neither here nor for the departments.
    EXPECT_FALSE(sites.contains(kWpNone.toUpper()));
    const QStringList departments =
        keysRead(kWTWorkplaceDepartmentsSQL.toString(), {}, QStringLiteral("department_nr"));
    EXPECT_TRUE(departments.contains(kWpLager.toUpper()));
    EXPECT_FALSE(departments.contains(kWpArchiv.toUpper())) << "inactive";
    EXPECT_FALSE(departments.contains(kWpGone.toUpper())) << "cancelled";
    EXPECT_FALSE(departments.contains(kWpNone.toUpper()));
}

// The saves as the dialog leaves its object: a name another live workplace
// has, a new name with "< ohne >" as the department, a name alone, and a new
// workplace; the caches know each at once.
TEST_F(WTWorkplaceRulesDb, TheSaveRefusesANameInUseAndStoresNamesDepartmentsAndNewWorkplaces)
{
    TWTObjectWorkplaceDB montage(main);
    ASSERT_EQ(montage.ReadFromDB(kWpMontage), 0);
    // Both edits keep this order: read the row, take the snapshot, then change the fields.
    montage.TakeSnapshot();
    montage.fields.workplacename = QStringLiteral("Lackierung");
    // "Lackierung" belongs to another live workplace, so the save returns false. Exactly one
    // message may appear, and the row must still hold "Montage".
    EXPECT_FALSE(SaveWTWorkplace(nullptr, montage, false));
    EXPECT_EQ(scripted.shown, QStringList{kWTWorkplaceNameExistsCaption + QStringLiteral(": ")
                                          + kWTWorkplaceNameExists.arg(QStringLiteral("Lackierung"))});
    EXPECT_EQ(stored(QStringLiteral("workplacename"), kWpMontage), QStringLiteral("Montage"));
    // The same object is saved again after the refusal. Clearing the messages first means that a
    // failure of the second save prints its own messages only.
    scripted.shown.clear();
    montage.fields.workplacename = QStringLiteral("Schleifen");
    // No department is stored as the key of the placeholder row, not as an empty column; the read
    // below expects exactly that key.
    montage.fields.department_nr = kWpNone;
    ASSERT_TRUE(SaveWTWorkplace(nullptr, montage, false)) << scripted.shown.join(u'\n').toStdString();
    EXPECT_EQ(stored(QStringLiteral("workplacename"), kWpMontage), QStringLiteral("Schleifen"));
    EXPECT_EQ(stored(QStringLiteral("department_nr"), kWpMontage), kWpNone);
    EXPECT_EQ(stored(QStringLiteral("creator_nr"), kWpMontage), kE);
    EXPECT_EQ(GetWorkplaceName(kWpMontage), QStringLiteral("Schleifen"));

    TWTObjectWorkplaceDB packen(main);
    ASSERT_EQ(packen.ReadFromDB(kWpPacken), 0);
    packen.TakeSnapshot();
    // Only the name changes. The department kWpArchiv is missing from the drop-down because it is
    // inactive, yet the save must keep it on the workplace.
    packen.fields.workplacename = QStringLiteral("Schweißen");
    ASSERT_TRUE(SaveWTWorkplace(nullptr, packen, false));
    EXPECT_EQ(stored(QStringLiteral("workplacename"), kWpPacken), QStringLiteral("Schweißen"));
    EXPECT_EQ(stored(QStringLiteral("department_nr"), kWpPacken), kWpArchiv);
    EXPECT_EQ(GetWorkplaceName(kWpPacken), QStringLiteral("Schweißen"));

    // a new one of Nord without department, as the dialog starts it
    const QString key = NewGuidString();
    // A new workplace is not read first: the object is cleared and gets its key before the save,
    // so the test can read the stored row by that key.
    TWTObjectWorkplaceDB added(main);
    added.Clear();
    added.fields.workplace_nr = key;
    added.fields.active = true;
    added.fields.companysite_nr = kWpNord;
    added.fields.department_nr = kWpNone;
    added.fields.creator_nr = kE;
    added.fields.workplacename = QStringLiteral("Bohren");
    ASSERT_TRUE(SaveWTWorkplace(nullptr, added, false));
    EXPECT_EQ(stored(QStringLiteral("workplacename"), key), QStringLiteral("Bohren"));
    EXPECT_EQ(stored(QStringLiteral("companysite_nr"), key), kWpNord);
    EXPECT_EQ(stored(QStringLiteral("department_nr"), key), kWpNone);
    EXPECT_EQ(stored(QStringLiteral("creator_nr"), key), kE);
    EXPECT_EQ(GetWorkplaceName(key), QStringLiteral("Bohren"));
}

TEST_F(WTWorkplaceRulesDb, AWorkplaceIsCancelledByTheSignedInUserAndLeavesTheList)
{
    // Cancelling marks the row and does not remove it: storniert is filled, storniertvon_nr names
    // the user, and both can still be read afterwards.
    ASSERT_TRUE(WTCancelRow(QStringLiteral("workplaces"), QStringLiteral("workplace_nr"), kWpMontage));
    EXPECT_NE(stored(QStringLiteral("storniert"), kWpMontage), QString());
    EXPECT_EQ(stored(QStringLiteral("storniertvon_nr"), kWpMontage), kE);
    TWTWorkplaceFilter f;
    f.companysite_nrs = kWpNord;
    // Nord had kWpMontage and kWpPacken; the list statement skips cancelled rows, so one is left.
    EXPECT_EQ(workplacesOf(WTWorkplaceListBuildSQL(f)), QStringList{kWpPacken});
}

} // namespace
} // namespace kl::test
