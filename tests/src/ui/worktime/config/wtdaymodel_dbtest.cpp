// The day work models' statements on every test server: the list's live
// models by filter state, the week models naming a model, the save of each
// kind of change as the dialog leaves its object (unchanged, the target
// hours, the shortcut; a name another live model has refused) and a
// cancelled model that the week models keep naming.
#include "wtdaymodel_dbfixture.h"

#include "wtdaymodelrules.h"
#include "wtobjects.h"

namespace kl::test {

namespace {

using WTDayModelRulesDb = WTDayModelDb;

TEST_F(WTDayModelRulesDb, TheListReadsTheLiveModelsOfEachStateAndCountsTheWeekModelsNamingOne)
{
    const QString old = addDay(QStringLiteral("Alt"), 5, 0);
    const auto read = [this](TqvWTTreeWorkmodelDaysFilterState state) {
        const TWTDayListQuery q = WTDayListSQL(QString(), QString(), state);
        return keysRead(q.sql, q.params, QStringLiteral("workmodelday_nr"));
    };
    const QStringList all = read(klfswmdAll);
    EXPECT_TRUE(all.contains(kDay8.toUpper()));
    EXPECT_TRUE(all.contains(old.toUpper()));
    EXPECT_FALSE(all.contains(QString::fromUtf16(kWTEmptyKey).toUpper()));
    const QStringList active = read(klfswmdActive);
    EXPECT_TRUE(active.contains(kDay8.toUpper()));
    EXPECT_FALSE(active.contains(old.toUpper()));
    EXPECT_EQ(read(klfswmdInactive), QStringList{old.toUpper()});

    // "8 Stunden" is named by the live week models; a cancelled one does not count
    const int before = CountWeekModelsOfDayModel(kDay8);
    EXPECT_GE(before, 1);
    exec(QStringLiteral("insert into workmodelweeks (workmodelweek_nr, weekmodelname, weekmodelshortcut, active, "
                        "workmodelday1_nr, storniert) values (?, ?, ?, 1, ?, ?)"),
         {NewGuidString(), QStringLiteral("Alt"), QStringLiteral("alt"), kDay8, wtLocal(2026, 1, 5)});
    EXPECT_EQ(CountWeekModelsOfDayModel(kDay8), before);
    EXPECT_EQ(CountWeekModelsOfDayModel(old), 0);
    EXPECT_EQ(CountWeekModelsOfDayModel(QStringLiteral("x' or '1'='1")), 0);
}

TEST_F(WTDayModelRulesDb, EachKindOfChangeIsSavedAsTheDialogLeavesTheModel)
{
    ScopedWTStampsUi scoped(port.ui());
    TWTObjectWorkmodelDayDB day(main);
    ASSERT_EQ(day.ReadFromDB(kDay8), 0);
    day.TakeSnapshot();
    // unchanged: written without a question, the creator given
    ASSERT_TRUE(SaveWTDayModel(nullptr, day));
    EXPECT_TRUE(port.shown.isEmpty());
    // the target hours alone
    day.fields.hoursday = 7;
    port.answer = true;
    ASSERT_TRUE(SaveWTDayModel(nullptr, day)) << port.shown.join(u'\n').toStdString();
    EXPECT_EQ(dayValue(kDay8, "hoursday"), 7);
    // the shortcut
    day.fields.daymodelshortcut = QStringLiteral("ACHT");
    ASSERT_TRUE(SaveWTDayModel(nullptr, day));
    EXPECT_EQ(count(QStringLiteral("select count(*) from workmodeldays where workmodelday_nr = '%1' and "
                                   "daymodelshortcut = 'ACHT'")
                        .arg(kDay8)),
              1);
    // the name of another live model is refused and nothing is written
    port.shown.clear();
    day.fields.daymodelname = QStringLiteral("4 Stunden");
    day.fields.hoursday = 4;
    EXPECT_FALSE(SaveWTDayModel(nullptr, day));
    ASSERT_EQ(port.shown.size(), 1);
    EXPECT_TRUE(port.shown[0].contains(QStringLiteral("\"4 Stunden\""))) << port.shown[0].toStdString();
    EXPECT_EQ(dayValue(kDay8, "hoursday"), 7);
}

TEST_F(WTDayModelRulesDb, ACancelledModelIsGoneFromTheListAndTheWeekModelsKeepItsKey)
{
    const int named = count(
        QStringLiteral("select count(*) from workmodelweeks where workmodelday1_nr = '%1'").arg(kDay8));
    ASSERT_TRUE(WTCancelWorkmodelDay(kDay8));
    EXPECT_TRUE(cancelled(kDay8));
    EXPECT_EQ(count(QStringLiteral("select count(*) from workmodeldays where workmodelday_nr = '%1' and "
                                   "storniertvon_nr = '%2'")
                        .arg(kDay8, kE)),
              1);
    const TWTDayListQuery q = WTDayListSQL(QString(), QString(), klfswmdAll);
    EXPECT_FALSE(keysRead(q.sql, q.params, QStringLiteral("workmodelday_nr")).contains(kDay8.toUpper()));
    EXPECT_EQ(count(QStringLiteral("select count(*) from workmodelweeks where workmodelday1_nr = '%1'").arg(kDay8)),
              named);
    EXPECT_FALSE(WTCancelWorkmodelDay(QStringLiteral("x' or '1'='1")));
}

} // namespace
} // namespace kl::test
