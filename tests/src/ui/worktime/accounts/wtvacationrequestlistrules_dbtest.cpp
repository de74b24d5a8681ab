// The vacation-request list's statement on every test server: the live
// requests of active employees by name or by begin in either direction, under
// site and under site and department grouping (requests whose department has
// no row included), of a master employee (a token that is no key skipped) and
// one request by its key.
#include "wtvacationrequest_dbfixture.h"

#include "wtvacationrequestlistrules.h"

namespace kl::test {

namespace {

using WTVacationRequestListRulesDb = WTVacationRequestDb;

TEST_F(WTVacationRequestListRulesDb, TheListReadsTheLiveRequestsByEachOrderGroupingMasterAndKey)
{
    const QString department = addCologneSalesDepartment();
    const QString inDepartment = addRequest(kE, wtDay(4, 13), wtDay(4, 14), false, kWTUrlaub, 2, department);
    const QString none = addRequest(kWTRequestC, wtDay(4, 20), wtDay(4, 21));
    const QString missing = addRequest(kE, wtDay(6, 1), wtDay(6, 2), false, kWTUrlaub, 2, NewGuidString());
    TKLUserVisibilityInput everyone;
    everyone.mode = klvmAll;
    everyone.rightAll = true;
    const auto read = [&](const TWTVacationRequestListFilter &filter, const QString &key = QString()) {
        const TWTVacationRequestListSQL sql = WTVacationRequestListSQL(filter, everyone, key);
        EXPECT_TRUE(sql.runs);
        QStringList keys = keysRead(sql.sql, sql.params, QStringLiteral("vacationrequest_nr"));
        return keys;
    };
    const auto sorted = [](QStringList keys) {
        keys.sort();
        return keys;
    };
    const QStringList all = sorted({inDepartment.toUpper(), none.toUpper(), missing.toUpper()});

    TWTVacationRequestListFilter byName;
    byName.sortOrder = Qt::AscendingOrder;
    EXPECT_EQ(sorted(read(byName)), all);
    for (const TqvWTTreeVacationRequestsGroupBy groupBy : {wtgbvrCompanysite, wtgbvrDepartment}) {
        TWTVacationRequestListFilter grouped = byName;
        grouped.groupBy = groupBy;
        EXPECT_EQ(sorted(read(grouped)), all) << int(groupBy);
    }
    TWTVacationRequestListFilter byBegin = byName;
    byBegin.sortColumn = wvrhDate;
    EXPECT_EQ(read(byBegin), (QStringList{inDepartment.toUpper(), none.toUpper(), missing.toUpper()}));
    byBegin.sortOrder = Qt::DescendingOrder;
    EXPECT_EQ(read(byBegin), (QStringList{missing.toUpper(), none.toUpper(), inDepartment.toUpper()}));

    TWTVacationRequestListFilter ofE = byName;
    ofE.masterUser_nr = kE + QStringLiteral(";x' or '1'='1");
    EXPECT_EQ(sorted(read(ofE)), sorted({inDepartment.toUpper(), missing.toUpper()}));
    EXPECT_EQ(read(ofE, missing), QStringList{missing.toUpper()});
    EXPECT_EQ(read(ofE, none), QStringList()) << "another employee's request";
}

} // namespace
} // namespace kl::test
