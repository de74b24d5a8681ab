// The vacation-account dialog on a database: when "&Jahreswechsel" shows and
// may be used, the year change from the dialog, the bonus-day addition,
// saving with its recalculation, the switch of the unit, and a new account.
#include "wtvacationaccount_dbfixture.h"

#include "wtvacationaccountedit.h"

#include "wtabsencelist.h"
#include "wtaccountsregistry.h"

#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "wtobjects.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace kl::test {

namespace {

const QString kAccount2026 = QStringLiteral("{E3000000-0000-4000-8000-000000012026}");

// An open vacation-account list as the broadcast sees it: what the account's
// days left were when it heard of the account.
class TLeftAtBroadcast : public TKLItemChangedReceiver, public TWTItemChangedTree {
public:
    explicit TLeftAtBroadcast(std::function<double(const QString &)> left) : m_left(std::move(left)) {}
    TKLTreeClass treeClass() const override { return TKLTreeClass::OtherTree; }
    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Vacationaccounts; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &, const QString &guid_nr, const QString &,
                     const TKLItemChangedReceiver *) override
    {
        if (itemtype == klitVacationaccount)
            heard << m_left(guid_nr);
    }
    QList<double> heard;

private:
    std::function<double(const QString &)> m_left;
};

} // namespace

using WTVacationAccountEditDb = WTVacationAccountsDb;

TEST_F(WTVacationAccountEditDb, TheYearChangeShowsInJanuaryAndDecemberAndWaitsForNoNextYear)
{
    const struct {
        QDateTime now;
        QString account;
        bool nextYearExists;
        bool visible;
        bool enabled;
    } cases[] = {
        {wtLocal(2026, 1, 15, 9), kAccountE2025, false, true, true},
        {wtLocal(2026, 2, 15, 9), kAccountE2025, false, false, false},
        {wtLocal(2026, 12, 10, 9), kAccount2026, false, true, true},
        {wtLocal(2026, 1, 15, 9), kAccountE2025, true, true, false},
    };
    addAccount(kAccount2026, 2026, 30, 0, 30);
    for (const auto &c : cases) {
        setNow(c.now);
        // the 2026 account lives when it is the one shown or the next year of 2025
        const bool live2026 = c.account == kAccount2026 || c.nextYearExists;
        exec(QStringLiteral("update vacationaccounts set storniert = ? where vacationaccount_nr = ?"),
             {live2026 ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(wtLocal(2026, 1, 2)), kAccount2026});
        TfrmWTVacationaccountEdit form(nullptr);
        ASSERT_TRUE(form.LoadObject(c.account));
        form.show();
        EXPECT_EQ(form.btnYearChange->isVisibleTo(&form), c.visible) << c.now.toString().toStdString();
        EXPECT_EQ(form.btnYearChange->isEnabled(), c.enabled) << c.now.toString().toStdString();
        EXPECT_EQ(form.NextYearExists(), c.nextYearExists);
    }
}

TEST_F(WTVacationAccountEditDb, TheDialogsYearChangeAsksAndThenShowsTheNextYear)
{
    TfrmWTVacationaccountEdit form(nullptr);
    ASSERT_TRUE(form.LoadObject(kAccountE2025));
    form.show();
    notifier->answers = {mrYes};
    form.ChangeYear();
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Urlaubskonto für Jahr 2025 abschließen und für Jahr 2026 eröffnen?"));
    EXPECT_EQ(form.objVacationaccount().fields.year, 2026);
    EXPECT_DOUBLE_EQ(form.edDaysLeft->value(), 35.0);
    EXPECT_DOUBLE_EQ(form.edDaysLastYear->value(), 5.0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Urlaubskonto 2026"));
    EXPECT_TRUE(closed(kAccountE2025));
    // the new year's account is not in its season: the button goes
    EXPECT_FALSE(form.btnYearChange->isVisibleTo(&form));
}

TEST_F(WTVacationAccountEditDb, BonusDaysAddAtMost99AtOnceNeverGoBelowZeroAndAreSavedWithTheRecalculation)
{
    TfrmWTVacationaccountEdit form(nullptr);
    ASSERT_TRUE(form.LoadObject(kAccountE2025));
    form.show();
    EXPECT_FALSE(form.btnOk->isEnabled());
    notifier->numbers = {3, -5, 150};
    for (int i = 0; i < 3; ++i)
        form.AddBonusDays(form.edBonusSpecial, QStringLiteral("Sonderurlaub"));
    ASSERT_EQ(notifier->numberQueries.size(), 3);
    EXPECT_EQ(notifier->numberQueries[0].caption, QStringLiteral("Sonderurlaub hinzufügen"));
    EXPECT_EQ(notifier->numberQueries[0].prompt, QStringLiteral("Tage"));
    EXPECT_EQ(notifier->numberQueries[0].maximum, 99);
    EXPECT_EQ(notifier->startValues, (QList<int>{1, 1, 1}));
    EXPECT_DOUBLE_EQ(form.edBonusSpecial->value(), 99.0);   // 3, then 0 (not -2), then at most 99 more
    // a cancelled input changes nothing
    form.AddBonusDays(form.edBonusSpecial, QStringLiteral("Sonderurlaub"));
    EXPECT_DOUBLE_EQ(form.edBonusSpecial->value(), 99.0);

    // a new entitlement: saved, recalculated from the five vacation days, shown
    // again; the open lists hear of it with the recalculated balance
    auto registry = std::make_shared<TKLItemChangedRegistry>();
    ScopedKLItemChangedHost host(registry);
    auto ear = std::make_shared<TLeftAtBroadcast>(
        [this](const QString &key) { return column(key, QStringLiteral("daysleft")); });
    registry->addForm()->addComponent(ear);
    form.edDaysEntitlement->setValue(12);
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Urlaubskonto 2025 (*)"));
    form.btnOkClick(form.btnSave);
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("bonusdaysspecial")), 99.0);
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("daysentitlement")), 12.0);
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("daystaken")), 5.0);
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("daysleft")), 7.0);
    EXPECT_DOUBLE_EQ(form.edDaysLeft->value(), 7.0);
    EXPECT_EQ(ear->heard, QList<double>{7.0});
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Schließen"));
}

TEST_F(WTVacationAccountEditDb, SwitchingToHoursSavesAtOnceAndAChangeNeedsTheEditRight)
{
    TfrmWTVacationaccountEdit form(nullptr);
    ASSERT_TRUE(form.LoadObject(kAccountE2025));
    form.show();
    EXPECT_TRUE(form.paDays->isVisibleTo(&form));
    EXPECT_FALSE(form.edYear->isEnabled());
    EXPECT_FALSE(form.edDateBegin->isEnabled());
    EXPECT_FALSE(form.edUser->isEnabled());
    EXPECT_TRUE(form.cbAccounttype->isEnabled());
    // what the disabled controls show is no change of the account
    EXPECT_FALSE(form.btnOk->isEnabled());

    form.cbAccounttype->setCurrentIndex(0);
    EXPECT_EQ(column(kAccountE2025, QStringLiteral("accounttype")), 0.0);
    EXPECT_TRUE(form.paHours->isVisibleTo(&form));
    EXPECT_FALSE(form.paDays->isVisibleTo(&form));
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_EQ(form.objVacationaccount().fields.year, 2025);

    // without the edit right (taken away while the dialog is open) nothing is written
    loadRights({kWTRightViewVacationaccount});
    form.objVacationaccount().fields.daysentitlement = 99;
    EXPECT_FALSE(form.SaveObject());
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("daysentitlement")), 10.0);
}

TEST_F(WTVacationAccountEditDb, ANewAccountTakesItsValuesAndIsWrittenWithTheHoursOfItsDays)
{
    TfrmWTVacationaccountEdit form(nullptr);
    const QString key = NewGuidString();
    form.InitNewObject(key, kE, 2027, wtvaDays, 30, 30, 0);
    form.show();
    EXPECT_TRUE(form.NewMode());
    EXPECT_TRUE(form.paDays->isVisibleTo(&form)) << "a days account shows the days row only";
    EXPECT_FALSE(form.paHours->isVisibleTo(&form));
    EXPECT_TRUE(form.edYear->isEnabled());
    EXPECT_EQ(form.edYear->value(), 2027);
    EXPECT_TRUE(form.btnOk->isEnabled());
    form.btnOkClick(form.btnSave);
    const double hours = TfrmWTVacationaccountEdit::HoursPerVacationDay(kE);
    EXPECT_GT(hours, 0.0);
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysentitlement")), 30.0);
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("hoursentitlement")), 30.0 * hours);
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysleft")), 30.0);
    EXPECT_EQ(GetVacationAccountNr(kE, EncodeDate(2027, 3, 1)), key);

    // without the create right no dialog opens
    loadRights({kWTRightViewVacationaccount});
    QString newKey;
    EXPECT_FALSE(ShowVacationaccountNew(nullptr, newKey, kE, 2028, wtvaDays, 30, 30, 0));
    EXPECT_TRUE(newKey.isEmpty());
}

TEST_F(WTVacationAccountEditDb, TheHostedListsShowTheVacationDaysOfTheAccountsYearAndOfTheYearBefore)
{
    KLRegisterWTAccountDialogs();
    TfrmWTVacationaccountEdit form(nullptr);
    ASSERT_TRUE(form.LoadObject(kAccountE2025));
    form.show();
    auto *thisYear = qobject_cast<TqvWTTreeAbsencesList *>(form.listThisYear);
    auto *lastYear = qobject_cast<TqvWTTreeAbsencesList *>(form.listLastYear);
    ASSERT_NE(thisYear, nullptr) << "the registered hook makes absence lists";
    ASSERT_NE(lastYear, nullptr);
    const auto days = [](const TqvWTTreeAbsencesList &list) {
        int n = 0;
        for (PVirtualNode node = list.GetFirst(); node; node = list.GetNext(node))
            if (const PAbsenceRec rec = TqvWTTreeAbsencesList::Rec(node); rec && rec->Nodetype == ntablAbsence)
                ++n;
        return n;
    };
    EXPECT_EQ(thisYear->MasterUser_nr(), kE);
    EXPECT_EQ(thisYear->FilterYear(), 2025);
    EXPECT_EQ(days(*thisYear), 5) << "her five \"Urlaub\" days of 2025";
    EXPECT_EQ(lastYear->FilterYear(), 2024);
    EXPECT_EQ(days(*lastYear), 0);
    EXPECT_TRUE(lastYear->ReadOnly());
    EXPECT_FALSE(thisYear->ReadOnly());
    WTVacationAbsenceListHook() = {};
    WTNewAbsenceOpener() = {};
}

} // namespace kl::test
