// The team absence plan's statements on every test server (clock
// 10.03.2026): the absence days of one or two employees in the plan's period
// for a reader who sees everyone's or only her own, the open vacation
// requests of both, and a request's approver.
#include "wtabsence_dbfixture.h"

#include "guidkeys.h"
#include "wtabsencelistrules.h"
#include "wtabsenceplanrules.h"
#include "wtvacationrequests.h"

namespace kl::test {

namespace {

using WTAbsencePlanRulesDb = WTAbsencesDb;

TEST_F(WTAbsencePlanRulesDb, ThePlanReadsTheDaysOfItsEmployeesInItsPeriodForWhomTheReaderMaySee)
{
    const QString vacation = QString::fromUtf16(kWTAbsencetypeVacationFullday);
    const QString mine = NewGuidString(), approvers = NewGuidString(), before = NewGuidString();
    const QString day = QStringLiteral("insert into absencedays (absenceday_nr, user_nr, absencetype_nr, itemdate, "
                                       "hours) values (?, ?, ?, ?, 8)");
    // The three rows differ in one condition each: E within March, the approver within March and E
    // in February, so a wrong key in a result shows which condition failed.
    exec(day, {mine, kE, vacation, wtLocal(2026, 3, 12)});
    exec(day, {approvers, kApprover, vacation, wtLocal(2026, 3, 13)});
    exec(day, {before, kE, vacation, wtLocal(2026, 2, 27)});
    const auto read = [this](const QString &master, bool seesAll) {
        // as the plan asks: by employee and day, March 2026
        TWTAbsenceListFilter f;
        f.masterUser_nr = master;
        f.dateFrom = wtDay(3, 1);
        f.dateTill = wtDay(3, 31);
        f.groupBy = klgbalUser;
        f.sortColumn = walhDate;
        f.sortOrder = Qt::AscendingOrder;
        // The mode stays klvmAll in each read and only rightAll changes, so a narrower result
        // comes from the missing right and not from the mode.
        TKLUserVisibilityInput v;
        v.mode = klvmAll;
        v.rightAll = seesAll;
        const TWTAbsenceListSQL sql = WTAbsenceListSQL(f, v);
        EXPECT_TRUE(sql.runs);
        return keysRead(sql.sql, sql.params, QStringLiteral("absenceday_nr"));
    };
    const QString both = kE + QStringLiteral(";") + kApprover;
    EXPECT_EQ(read(kE, true), QStringList{mine.toUpper()}) << "February's day is outside the period";
    EXPECT_EQ(read(both, false), QStringList{mine.toUpper()}) << "her own only";
    EXPECT_EQ(read(kE, false), QStringList{mine.toUpper()});
    // One day of E and one of the approver; only the count is compared, so the order of the rows
    // is left open here.
    EXPECT_EQ(read(both, true).size(), 2);
}

TEST_F(WTAbsencePlanRulesDb, TheOpenRequestsOfBothEmployeesAndARequestsApproverAreRead)
{
    const QString request = QStringLiteral("{E4000000-0000-4000-8000-000000000001}");
    addRequest(request, wtDay(3, 16), wtDay(3, 17), false);
    TWTVacationRequests requests;
    ASSERT_TRUE(requests.ReadFromDatabase(kE + QStringLiteral(";") + kApprover, wtDay(3, 1),
                                          wtDay(3, 31), main));
    // This has to stop the test before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(requests.vacationrequests.size(), 1u);
    EXPECT_TRUE(KLSameKey(requests.vacationrequests.front()->vacationrequest_nr, request));
    // The same object is read a second time and must end up empty although the first read left an
    // entry in it, so a read replaces the list. The key given twice is the request's approver, not
    // the employee it belongs to.
    ASSERT_TRUE(requests.ReadFromDatabase(kApprover + QStringLiteral(";") + kApprover, wtDay(3, 1),
                                          wtDay(3, 31), main));
    EXPECT_TRUE(requests.vacationrequests.empty());

    EXPECT_TRUE(KLSameKey(WTAbsencePlanRequestApprover(request), kApprover));
    EXPECT_EQ(WTAbsencePlanRequestApprover(NewGuidString()), QString());
    // A text that is no key gives the same empty string as a key without a request, so a caller
    // can't tell the two cases apart by the result.
    EXPECT_EQ(WTAbsencePlanRequestApprover(QStringLiteral("x' or '1'='1")), QString());
}

} // namespace
} // namespace kl::test
