// The absence list's statements on each server (the days of
// wtabsencelist_dbfixture.h): the master "{A};x;{B}" reads A's and B's days
// only, grouped by employee too; without a master a reader who sees
// everyone's reads every day and one without visibility rights his own; the
// category, one type and the vacation types narrow the days; one day of a
// master is read again by its key.

#include "wtabsencelist_dbfixture.h"

#include "wtabsencelistrules.h"
#include "wtabsences.h"

#include <algorithm>

namespace kl::test {
namespace {

class WTAbsenceListRulesDb : public WTAbsenceListRowsDb {
protected:
    static TKLUserVisibilityInput seesEveryone(bool all)
    {
        TKLUserVisibilityInput v;
        v.mode = klvmAll;
        v.signedIn = true;
        v.rightAll = all;
        v.today = QDate(2026, 3, 10);
        return v;
    }
    // The days read, sorted (or in the order read).
    QStringList days(const TWTAbsenceListFilter &f, bool seesAll = true, const QString &one = QString(),
                     bool sorted = true)
    {
        const TWTAbsenceListSQL sql = WTAbsenceListSQL(f, seesEveryone(seesAll), one);
        EXPECT_TRUE(sql.runs);
        QStringList keys = keysRead(sql.sql, sql.params, QStringLiteral("absenceday_nr"));
        if (sorted)
            keys.sort();
        return keys;
    }
    static QStringList sortedKeys(QStringList keys)
    {
        for (QString &k : keys)
            k = k.toUpper();
        keys.sort();
        return keys;
    }
    static TWTAbsenceListFilter ofMaster(const QString &master)
    {
        TWTAbsenceListFilter f;
        f.masterUser_nr = master;
        return f;
    }
};

TEST_F(WTAbsenceListRulesDb, TheMasterKeysTheVisibilityAndTheGroupingDecideTheDaysRead)
{
    const QString both = kE + QStringLiteral(";x;") + kApprover;
    EXPECT_EQ(days(ofMaster(both)), sortedKeys({vacation1, vacation2, sick, approverDay}));
    EXPECT_EQ(days(ofMaster(kE)), sortedKeys({vacation1, vacation2, sick}));
    EXPECT_EQ(days(TWTAbsenceListFilter{}).size(), 5);
    EXPECT_EQ(days(TWTAbsenceListFilter{}, false), sortedKeys({vacation1, vacation2, sick}))
        << "a reader without visibility rights reads his own days";
    // grouped by employee: the approver's day, then E's by date
    TWTAbsenceListFilter grouped = ofMaster(kE + u';' + kApprover);
    grouped.groupBy = klgbalUser;
    const QStringList byEmployee = days(grouped, true, QString(), false);
    ASSERT_EQ(byEmployee.size(), 4);
    const qsizetype approverAt = byEmployee.indexOf(approverDay.toUpper());
    EXPECT_TRUE(approverAt == 0 || approverAt == 3) << "one employee's days stay together";
    const QStringList ofE = approverAt == 0 ? byEmployee.mid(1) : byEmployee.mid(0, 3);
    EXPECT_EQ(ofE, (QStringList{sick.toUpper(), vacation1.toUpper(), vacation2.toUpper()}));
}

TEST_F(WTAbsenceListRulesDb, TheCategoryATypeAndTheVacationTypesNarrowTheDays)
{
    TWTAbsenceListFilter category = ofMaster(kE);
    category.category = 2;
    EXPECT_EQ(days(category), sortedKeys({sick}));
    category.category = int(wtatcVacation);
    EXPECT_EQ(days(category), sortedKeys({vacation1, vacation2}));
    TWTAbsenceListFilter types = ofMaster(kE);
    types.absencetype_nr = WTVacationTypeFilter();
    EXPECT_EQ(days(types), sortedKeys({vacation1, vacation2}));
    types.absencetype_nr = kWTKrank;
    EXPECT_EQ(days(types), sortedKeys({sick}));
}

TEST_F(WTAbsenceListRulesDb, OneDayOfTheMasterIsReadAgainByItsKey)
{
    EXPECT_EQ(days(ofMaster(kE), true, vacation2), sortedKeys({vacation2}));
    EXPECT_TRUE(days(ofMaster(kE), true, approverDay).isEmpty()) << "not a day of the master";
}

} // namespace
} // namespace kl::test
