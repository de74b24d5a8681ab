// The project analysis read on every server without a window: both
// statements into one item per project with its figures, the date filter by
// project state and booking archive, the billing mode, master clients and
// task estimates. (The fixture: analytics_testdb.h.)

#include "analytics_testdb.h"

namespace kl::test::analytics {
namespace {

using AnalyticsRead = AnalyticsDbTest;

TEST_F(AnalyticsRead, BothStatementsMakeOneItemPerProjectWithItsFigures)
{
    view.GroupBy = klgbrpaProject;
    const TKLAnalyticsReadResult result = read();
    // the cancelled project's entry is not read, the billed project of 2023 not in this month
    EXPECT_EQ(itemNames(), (QStringList{QStringLiteral("Franken"), QStringLiteral("Intern"),
                                        QStringLiteral("Pauschal"), QStringLiteral("Stunden"),
                                        QStringLiteral("Verlust")}));
    // the hours project's items come after every entry and still end in its one item and group
    int hoursGroups = 0;
    for (const TReportItemAnalyticsRec *g : store.RecsOf(ntrpaProject))
        hoursGroups += KLSameKey(g->project_nr, kHours) ? 1 : 0;
    EXPECT_EQ(hoursGroups, 1);
    const TReportItemAnalyticsRec *hours = item(kHours);
    ASSERT_TRUE(hours);
    EXPECT_EQ(hours->TotalMinutesNeeded, 300);
    EXPECT_EQ(hours->TotalPriceExtern.value, money(400));
    EXPECT_EQ(hours->TotalPriceIntern.value, money(150));
    EXPECT_EQ(hours->TotalPriceProjectItems.value, money(100));
    EXPECT_EQ(hours->TotalPriceProfit.value, money(350));
    EXPECT_EQ(hours->TotalPriceEstimated.value, money(800));
    const TReportItemAnalyticsRec *flat = item(kFlat);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->FlatratePrice.value, money(1000));
    EXPECT_EQ(flat->TotalPriceProfit.value, money(700));
    EXPECT_EQ(flat->TotalPriceProfitPercentage, 70);
    EXPECT_EQ(item(kLoss)->TotalPriceProfit.value, money(200 - 300));
    // euro and franc: the footer's external total is the mixed mark
    EXPECT_TRUE(result.totals.hasFooter);
    EXPECT_EQ(result.totals.TotalPriceExtern, 0);
    EXPECT_EQ(store.RecsOf(ntrpaFooter).front()->TotalPriceExtern.value, KLAnalyticsMixedCurrencyTotal);
    EXPECT_EQ(result.totals.TotalMinutesNeeded, 600 + 300 + 600 + 60);
    // the day range of the entries read, on every server
    EXPECT_EQ(KLReportingAnalyticsFilterDateText(view, result.totals.MinTimestamp, result.totals.MaxTimestamp),
              QStringLiteral("05.03.2024 - 09.03.2024"));
}

TEST_F(AnalyticsRead, TheDateFilterAndItsColumnByState)
{
    struct Case {
        const char *name;
        TFilterProjectStates states;
        QString archive;
        QStringList items;
        int oldMinutes;
        Currency oldItems;
    };
    const std::vector<Case> cases{
        // billed: entries by the finishing day, items by the creation day (in 2023: none)
        // (the days filter the projects, not the entries)
        {"billed", {klpsBilled}, QString(), {QStringLiteral("Alt")}, 60 + 120, 0},
        // a booking archive is read whole, whatever the days
        {"archive", {}, kArchive, {QStringLiteral("Alt")}, 120, money(40)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view.FilterStatus = c.states;
        view.FilterBookingArchive_Nr = c.archive;
        read();
        EXPECT_EQ(itemNames(), c.items);
        const TReportItemAnalyticsRec *old = item(kOld);
        ASSERT_TRUE(old);
        EXPECT_EQ(old->TotalMinutesNeeded, c.oldMinutes);
        EXPECT_EQ(old->TotalPriceProjectItems.value, c.oldItems);
    }
    view.FilterBookingArchive_Nr.clear();
    view.FilterStatus = {klpsBilled};
    view.OptionsExt.include(Opt::kloerpShowFilterDate);
    EXPECT_TRUE(KLReportingAnalyticsFilterDateText(view, 0, 0).startsWith(QStringLiteral("Erfassungsende: ")));
}

TEST_F(AnalyticsRead, BillingModeMastersAndTasks)
{
    struct Case {
        const char *name;
        std::function<void(TKLReportingAnalyticsState &)> set;
        QStringList items;
    };
    const std::vector<Case> cases{
        {"billed by nobody: project items only", [](auto &v) { v.FilterAccountMode = klfamNone; },
         {QStringLiteral("Intern")}},
        {"two master clients", [](auto &v) { v.MasterClient_Nr = kEuroClient + u';' + kFrancClient; },
         {QStringLiteral("Euro GmbH » Intern"), QStringLiteral("Euro GmbH » Pauschal"),
          QStringLiteral("Euro GmbH » Stunden"), QStringLiteral("Euro GmbH » Verlust"),
          QStringLiteral("Franken AG » Franken")}},
        {"one master client and a token that is no key",
         [](auto &v) { v.MasterClient_Nr = kFrancClient + QStringLiteral(";' or 1=1 --"); },
         {QStringLiteral("Franken")}},
        // entries without a task are not read; the items still are
        {"task estimates", [](auto &v) { v.OptionsExt.include(Opt::kloerpOptionUseEstimateOfTask); },
         {QStringLiteral("Intern"), QStringLiteral("Pauschal"), QStringLiteral("Stunden")}},
        // every day: the old project's items come in too, its entries without a task still do not
        {"task estimates on every day",
         [](auto &v) {
             v.OptionsExt.include(Opt::kloerpOptionUseEstimateOfTask);
             KLReportingSetFilterDate(v, klfdDateAll, EncodeDate(2024, 3, 14));
         },
         {QStringLiteral("Alt"), QStringLiteral("Intern"), QStringLiteral("Pauschal"), QStringLiteral("Stunden")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLReportingAnalyticsState saved = view;
        c.set(view);
        read();
        EXPECT_EQ(itemNames(), c.items);
        if (view.UseEstimateOfTasks()) {
            EXPECT_EQ(item(kFlat)->TotalMinutesEstimatedTask, 300);
            EXPECT_EQ(item(kHours)->TotalMinutesNeeded, 0);
            if (const TReportItemAnalyticsRec *old = item(kOld))
                EXPECT_EQ(old->TotalMinutesNeeded, 0);
        }
        if (view.FilterAccountMode == klfamNone)
            EXPECT_EQ(item(kInternal)->TotalMinutesNeeded, 0);
        view = saved;
    }
}

} // namespace
} // namespace kl::test::analytics
