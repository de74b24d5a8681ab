// The year change of a vacation account on each server (AskCloseVacationYear,
// CloseVacationYear): the question comes before anything is written, yes
// opens the next year from the employment with the rest carried over and
// closes the old year, a closed next year is only reported, and a failure
// before the commit leaves both years as they were.

#include "wtvacationyear_dbfixture.h"

#include "kl_faultstop.h"
#include "klitemchanged.h"
#include "wtemploymentcheck.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

QString accountOf2026()
{
    return GetVacationAccountNr(kE, EncodeDate(2026, 6, 1));
}

// A vacation-account list that notes what it hears of vacation accounts and
// whether a transaction was open then.
class AccountListEar : public TKLItemChangedReceiver, public TWTItemChangedTree {
public:
    TKLTreeClass treeClass() const override { return TKLTreeClass::OtherTree; }
    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::Vacationaccounts; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &, const QString &guid_nr, const QString &,
                     const TKLItemChangedReceiver *) override
    {
        if (itemtype != klitVacationaccount)
            return;
        keys << guid_nr;
        inTransaction = inTransaction || KLDBMainConnection()->InTransaction();
    }
    QStringList keys;
    bool inTransaction = false;
};

} // namespace

using WTVacationYearChangeDb = WTVacationYearDb;

TEST_F(WTVacationYearChangeDb, YesOpensTheNextYearFromTheEmploymentWithTheRestCarriedOver)
{
    notifier->answers = {mrYes};
    const QString key = AskCloseVacationYear(nullptr, kE, 2026, 1, 0, 0, 0);

    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(accountOf2026(), key);
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Urlaubskonto Jahreswechsel"));
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Urlaubskonto für Jahr 2025 abschließen und für Jahr 2026 eröffnen?"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{030FF88F-D948-45AE-826B-088C79295AD2}"));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Urlaubsabschluss 2025"));
    EXPECT_EQ(notifier->messages[1].text, QStringLiteral("Urlaub für 2026: 35,0 Tage"));
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysentitlement")), 30.0);
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("dayslastyear")), 5.0);
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysleft")), 35.0);
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("daysleft")), 5.0);
    EXPECT_TRUE(closed(kAccountE2025));
    EXPECT_FALSE(closed(key));
}

TEST_F(WTVacationYearChangeDb, NoWritesNothingAndAClosedNextYearIsOnlyReported)
{
    // no: nothing written, not even the old year's recalculation
    notifier->answers = {mrNo};
    EXPECT_TRUE(AskCloseVacationYear(nullptr, kE, 2026, 1, 0, 0, 0).isEmpty());
    EXPECT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(liveAccounts(), 1);
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("daysleft")), 10.0);
    EXPECT_FALSE(closed(kAccountE2025));

    // a closed 2026: the information, no question, nothing written
    const QString account2026 = QStringLiteral("{E3000000-0000-4000-8000-000000012026}");
    addAccount(account2026, 2026, 30, 0, 30);
    closeAccount(account2026);
    notifier->messages.clear();
    notifier->answers = {mrYes};
    for (const bool ask : {true, false}) {
        const QString key = ask ? AskCloseVacationYear(nullptr, kE, 2026, 1, 0, 0, 0)
                                : CloseVacationYear(nullptr, kE, 2026, 1, 0, 0, 0);
        EXPECT_TRUE(key.isEmpty());
    }
    ASSERT_EQ(notifier->messages.size(), 2);
    for (const TNotification &m : notifier->messages) {
        EXPECT_EQ(m.type, TMsgDlgType::mtInformation);
        EXPECT_EQ(m.caption, QStringLiteral("Urlaubsjahresabschluss"));
        EXPECT_EQ(m.text, QStringLiteral("Es exisitiert bereits ein Urlaubskonto 2026 für Mitarbeiter \"Erika Muster\"."));
    }
    EXPECT_FALSE(closed(kAccountE2025));
    EXPECT_DOUBLE_EQ(column(account2026, QStringLiteral("daysleft")), 30.0);
}

TEST_F(WTVacationYearChangeDb, AFailureBeforeTheCommitLeavesBothYearsAsTheyWere)
{
    auto registry = std::make_shared<TKLItemChangedRegistry>();
    ScopedKLItemChangedHost host(registry);
    auto ear = std::make_shared<AccountListEar>();
    registry->addForm()->addComponent(ear);
    {
        TKLFaultStop stop("vacation-year-written");
        EXPECT_TRUE(CloseVacationYear(nullptr, kE, 2026, 1, 0, 0, 0).isEmpty());
        EXPECT_TRUE(stop.reached());
    }
    EXPECT_TRUE(accountOf2026().isEmpty());
    EXPECT_EQ(liveAccounts(), 1);
    EXPECT_FALSE(closed(kAccountE2025));
    EXPECT_DOUBLE_EQ(column(kAccountE2025, QStringLiteral("daysleft")), 10.0);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.back().caption, QStringLiteral("Urlaubsjahresabschluss"));
    EXPECT_EQ(notifier->messages.back().text,
              QStringLiteral("Fehler beim Erstellen des Urlaubskontos 2026 für Mitarbeiter \"Erika Muster\"."));

    // and the same change without the fault goes through
    const QString key = CloseVacationYear(nullptr, kE, 2026, 1, 0, 0, 0);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysleft")), 35.0);
    EXPECT_TRUE(closed(kAccountE2025));
    // the lists heard of the committed account only, once the transaction had ended
    EXPECT_EQ(ear->keys, QStringList{key});
    EXPECT_FALSE(ear->inTransaction);
}

} // namespace kl::test
