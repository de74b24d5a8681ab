// The project analysis from rows made here, without a database: what time
// rows and project-item rows add to their items (each project's flat rate
// and each task's estimate once per item, the estimate valued as billable
// time), the group and footer sums with mixed currencies, the cell texts,
// colours and the progress bar, the rights, the sort order and the bound
// search text of the statements.

#include "analyticsprofit.h"
#include "analyticstree.h"
#include "analyticstreecells.h"
#include "analyticstreequery.h"

#include "currencies.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test::analyticstree {
namespace {

using Opt = TqvKLTreeReportingAnalysisOptionExt;

// Currencies are told apart by locale number, as in the currency_lcid of a row.
constexpr int kEuro = 1031;
constexpr int kFranc = 2055;

// Counts in ten-thousandths: 0.5 becomes 5000 and -100 becomes -1000000. Rounding, not truncating,
// keeps inexact doubles from ending one unit short.
Currency money(double amount) { return Currency(std::llround(amount * 10000)); }

const QString kClientA = QStringLiteral("{A1000000-0000-4000-8000-000000000001}");
const QString kClientB = QStringLiteral("{A1000000-0000-4000-8000-000000000002}");
// Projects and tasks are numbered alike but differ in the first block, so project(1) and task(1)
// are different keys.
QString project(int n) { return QStringLiteral("{A2000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
QString task(int n) { return QStringLiteral("{A3000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// A time row of the project: minutes at the project's rate per hour, the
// user's cost per hour, the project's flat rate and estimate.
TKLAnalyticsRow timeRow(int p, int minutes, double ratePerHour, double costPerHour, double flatrate = 0,
                        int estimate = 0, const QString &client = kClientA, int currency = kEuro)
{
    TKLAnalyticsRow r;
    r.isTime = true;
    // The project is its own parent and thus a main project; a test that wants a sub-project
    // overwrites parent_project_nr afterwards.
    r.project_nr = r.parent_project_nr = project(p);
    r.projectname = QStringLiteral("Projekt %1").arg(p);
    r.client_nr = client;
    // The name follows from the key, and any client other than kClientA is called Beta AG.
    r.clientname = client == kClientA ? QStringLiteral("Alpha GmbH") : QStringLiteral("Beta AG");
    r.currency_lcid = currency;
    r.minutes = minutes;
    r.minutesEstimated = estimate;
    // Billed outside and inside, with a normal entry state, so both values count. The tests on
    // billing change one of these two at a time.
    r.rates.AccountMode = klamInternalAndExternal;
    r.rates.TimestampState = kltssAccountNormal;
    // The price comes from the project, so the P fields below set the external value: 60 minutes
    // per unit makes ratePerHour a price per hour.
    r.rates.GetPriceFromP = gpmProject;
    r.rates.BillingUnitP = 60;
    r.rates.PricePerBillingUnitP = money(ratePerHour);
    r.rates.FlatratePriceP = money(flatrate);
    r.rates.BillingUnitUser = 60;
    r.rates.PricePerBillingUnitInternalUser = money(costPerHour);
    r.daterange_from = r.daterange_till = EncodeDate(2024, 3, 5);
    return r;
}

// Built on timeRow() with no minutes and no rates, so the row brings no time value, cost, flat
// rate or estimate. It belongs to kClientA. What it adds is quantity times the difference of the
// prices: 2 at 150.00 and 100.00 give 100.00.
TKLAnalyticsRow itemRow(int p, double quantity, double sales, double purchase, int currency = kEuro,
                        bool accountable = true)
{
    TKLAnalyticsRow r = timeRow(p, 0, 0, 0);
    r.isTime = false;
    r.minutes = 0;
    r.currency_lcid = currency;
    r.accountable = accountable;
    r.quantity = quantity;
    r.priceAccountable = money(sales);
    r.pricePayable = money(purchase);
    return r;
}

// Feeds rows straight into the merging code and keeps the result in store for the tests to look
// at. view and env steer how rows are summed, while ctx steers how a finished record is shown; a
// test may change ctx after add() without summing again.
class AnalyticsRows : public ::testing::Test {
protected:
    AnalyticsRows()
    {
        view.GroupBy = klgbrpaNone;
        view.SumUpMode = klrpasuProject;
        view.OptionsExt = {};
        view.OptionsExt.include(Opt::kloerpShowFooter);
        env.priceRight = true;
        env.defaultCurrency = kEuro;
        // These hide texts and nothing more. env.priceRight above works earlier, while rows are
        // added, and keeps time amounts out of the sums.
        ctx.pricesVisible = true;
        ctx.estimatesVisible = true;
        ctx.defaultCurrency = kEuro;
    }
    // The rows added, the footer appended and the sums computed.
    TKLAnalyticsTotals add(const std::vector<TKLAnalyticsRow> &rows)
    {
        // Each call begins a new merge but writes to the same store. Clear the store before a
        // second call, or it will hold two footers and the old items.
        TKLAnalyticsRows merge(view, env, store);
        for (const TKLAnalyticsRow &r : rows)
            merge.AddItem(r);
        // The footer goes in after the rows and before the sums are computed, as it gets its
        // figures from that computation. A null parent puts it at the top level.
        store.AddChild(nullptr, KLAnalyticsFooterRec());
        return KLAnalyticsRecalcGroupSum(store, kEuro);
    }
    const TReportItemAnalyticsRec *item(int p) const
    {
        // An item whose parent is project p matches as well, and the first one in the order of the
        // store is returned. With project 4 placed under project 1, item(1) can therefore meet
        // either.
        for (const TReportItemAnalyticsRec *r : store.RecsOf(ntrpaReportItem))
            if (r->project_nr == project(p) || r->parent_project_nr == project(p))
                return r;
        return nullptr;
    }
    // Needs an earlier add(): front() of an empty list is undefined.
    const TReportItemAnalyticsRec *footer() const { return store.RecsOf(ntrpaFooter).front(); }
    QString text(const TReportItemAnalyticsRec *r, int column) const { return KLAnalyticsCellText(*r, column, ctx); }

    TKLReportingAnalyticsState view;
    TKLAnalyticsEnv env;
    TKLAnalyticsCellContext ctx;
    TKLAnalyticsNodeStore store;
};

TEST_F(AnalyticsRows, ProfitAndPercentageByFlatRateTimeAndProjectItems)
{
    struct Case {
        const char *name;
        std::vector<TKLAnalyticsRow> rows;
        double profit;
        QString percentage;
        bool column4Grey;
        bool maroon;
    };
    // The percentage is taken of the flat rate or, without one, of the time value; the margin of
    // project items raises the profit but not this base. So 800 - 300 + 100 = 600 of 800 is 75%,
    // not 66%. In the third case 200 of 300 is 66.67 and loses its fraction. In the last one 500 -
    // 600 = -100 of 500 is -20%.
    const std::vector<Case> cases{
        // 600 min at 80.00/h = 800.00, cost 30.00/h = 300.00
        {"flat rate replaces the time value", {timeRow(1, 600, 80, 30, 1000)}, 700, QStringLiteral("70%"), true, false},
        {"project items add their margin", {timeRow(1, 600, 80, 30), itemRow(1, 2, 150, 100)}, 600,
         QStringLiteral("75%"), false, false},
        {"percentage truncated", {timeRow(1, 300, 60, 20)}, 200, QStringLiteral("66%"), false, false},
        {"loss", {timeRow(1, 600, 40, 60, 500)}, -100, QStringLiteral("-20%"), true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use project 1, so rows left from the case before would be summed into the same
        // item.
        store.Clear();
        add(c.rows);
        const TReportItemAnalyticsRec *r = item(1);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->TotalPriceProfit.value, money(c.profit));
        EXPECT_EQ(text(r, 1), c.percentage);
        const TKLTextLook timeLook = KLAnalyticsCellLook(*r, 4, ctx, false).text;
        // Column 4 is grey where a flat rate replaces the time value shown there. hasColor is
        // asked first, so a look without a colour counts as not grey.
        EXPECT_EQ(timeLook.hasColor && timeLook.color == reportingcolors::Gray, c.column4Grey);
        // A loss colours both the percentage and the profit.
        for (int column : {1, 2}) {
            const TKLTextLook look = KLAnalyticsCellLook(*r, column, ctx, false).text;
            EXPECT_EQ(look.hasColor && look.color == reportingcolors::Maroon, c.maroon) << column;
        }
    }
}

TEST_F(AnalyticsRows, GroupRevenueBaseIsTheSumOfItsItems)
{
    view.GroupBy = klgbrpaClient;
    // Project 1 earns 1000 - 300 = 700 and project 2 earns 800 - 300 + 100 = 600, so the group has
    // 1300 on a base of 1000 + 800. That is 72.2, cut to 72%. The plain time values, 1600, would
    // have given 81%.
    add({timeRow(1, 600, 80, 30, 1000), timeRow(2, 600, 80, 30), itemRow(2, 2, 150, 100)});
    const auto groups = store.RecsOf(ntrpaClient);
    ASSERT_EQ(groups.size(), 1u);
    const TReportItemAnalyticsRec *g = groups.front();
    EXPECT_EQ(g->TotalPriceProfit.value, money(1300));
    EXPECT_EQ(KLAnalyticsRevenueBase(*g), money(1800));
    EXPECT_EQ(text(g, 1), QStringLiteral("72%"));
    // Counts the items, not the three rows: the time row and the item row of project 2 share one
    // item.
    EXPECT_EQ(g->totalcount, 2);
    EXPECT_EQ(KLAnalyticsStaticText(*g, 0, ctx), QStringLiteral("/ 2"));
    EXPECT_EQ(KLAnalyticsStaticText(*g, 2, ctx), QStringLiteral("\u2211"));
    EXPECT_EQ(text(footer(), 0), QStringLiteral("Gesamt:"));
}

TEST_F(AnalyticsRows, ProgressTextAndBar)
{
    struct Case {
        int needed, estimated;
        QString text;
        bool bar;
        int width;  // of an inner width of 50
        quint32 color;
    };
    // The text may pass 100%, but the bar stops at the full inner width: 130% still draws 50 of
    // 50, while 80% draws 40. Without an estimate there is nothing to divide by, so the text is a
    // single blank and no bar is shown.
    const std::vector<Case> cases{
        {780, 600, QStringLiteral("130%"), true, 50, 0x0000FF},
        {480, 600, QStringLiteral("80%"), true, 40, 0x64C7FC},
        {300, 600, QStringLiteral("50%"), true, 25, 0x41CE9D},
        {300, 0, QStringLiteral(" "), false, 0, 0},
    };
    for (const Case &c : cases) {
        // Joins both numbers into one readable trace: 780 of 600 shows as 780600.
        SCOPED_TRACE(c.needed * 1000 + c.estimated);
        store.Clear();
        add({timeRow(1, c.needed, 80, 30, 0, c.estimated)});
        TReportItemAnalyticsRec r = *item(1);
        EXPECT_EQ(text(&r, 10), c.text);
        const TKLAnalyticsProgressBar bar = KLAnalyticsProgressBarOf(r, ctx);
        EXPECT_EQ(bar.show, c.bar);
        if (c.bar) {
            EXPECT_EQ(KLAnalyticsProgressBarWidth(50, bar.progress), c.width);
            EXPECT_EQ(bar.baseColor, c.color);
            // The bar runs between two colours, so they must differ.
            EXPECT_NE(bar.topColor, bar.baseColor);
        }
    }
}

TEST_F(AnalyticsRows, WithTaskEstimatesTheItemTextKeepsTheProjectEstimate)
{
    view.OptionsExt.include(Opt::kloerpOptionUseEstimateOfTask);
    // The cell functions read the options from ctx, not from view, so the copy must follow the
    // change above or the task estimate would be ignored in the texts.
    ctx.options = view.OptionsExt;
    view.GroupBy = klgbrpaClient;
    // The two estimates are chosen to give different answers: 300 minutes are 50% of the project's
    // 600 but 150% of the task's 200.
    TKLAnalyticsRow r = timeRow(1, 300, 80, 30, 0, 600);
    r.hasTask = true;
    r.todo_nr = task(1);
    r.minutesEstimatedTask = 200;
    add({r});
    TReportItemAnalyticsRec i = *item(1);
    // the item's text from the project (50 %), its bar from the task (150 %)
    EXPECT_EQ(text(&i, 10), QStringLiteral("50%"));
    const TKLAnalyticsProgressBar bar = KLAnalyticsProgressBarOf(i, ctx);
    EXPECT_EQ(bar.progress, 150);
    EXPECT_EQ(bar.baseColor, 0x0000FFu);
    // the group's text from the task estimate, the estimate column too
    const TReportItemAnalyticsRec *g = store.RecsOf(ntrpaClient).front();
    EXPECT_EQ(text(g, 10), QStringLiteral("150%"));
    // The group shows the task's 200 minutes here, not the project's 600.
    EXPECT_EQ(text(g, 9), KLReportingMinutesText(200, false, 2));
}

TEST_F(AnalyticsRows, BackgroundsPicturesAndHints)
{
    view.GroupBy = klgbrpaClient;
    TKLAnalyticsRow r = timeRow(1, 60, 80, 30);
    r.client_color = 0x00FF00;
    r.icon = 12;
    add({r});
    TReportItemAnalyticsRec i = *item(1);
    const TReportItemAnalyticsRec *g = store.RecsOf(ntrpaClient).front();
    // Set after add() on purpose: colours and chart are read from ctx when a cell is drawn and
    // leave the sums alone.
    ctx.options.include(Opt::kloerpShowColorsGroupBy);
    ctx.chartAttached = true;
    ctx.chartMode = klcmShowTimes;
    struct Case {
        const TReportItemAnalyticsRec *rec;
        int column;
        std::vector<TKLReportingBlend> blends;
    };
    // The client's colour lies behind the first cell of the group but not behind that of its item.
    // With a chart of times, columns 1 and 2 and the chart's column 8 get a tint, and column 4
    // stays plain.
    const std::vector<Case> cases{
        {g, 0, {{0x00FF00, 145}}},
        {&i, 0, {}},
        {&i, 1, {{reportingcolors::MinutesColumn, 20}}},
        {&i, 2, {{reportingcolors::MinutesColumn, 20}}},
        {&i, 8, {{reportingcolors::ChartColumn, 20}}},
        {&i, 4, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLAnalyticsCellBlends(*c.rec, c.column, ctx), c.blends) << c.column;
    // The client's icon 12 comes out as picture 29 in both lists, so the list is what tells group
    // and item apart.
    EXPECT_EQ(KLAnalyticsCellImage(*g, 0, ctx), (TKLReportingImage{TKLReportingImageList::Gui, 29}));
    // an item grouped by client takes the client's picture number, from the project-tree list
    EXPECT_EQ(KLAnalyticsCellImage(i, 0, ctx), (TKLReportingImage{TKLReportingImageList::ProjectTree, 29}));
    // With another node picture index the item no longer gets the client's picture.
    i.nodeimageindex = 7;
    EXPECT_EQ(KLAnalyticsCellImage(i, 0, ctx), TKLReportingImage{});
    EXPECT_EQ(KLAnalyticsCellImage(i, 1, ctx), TKLReportingImage{});
    i.nodecomment = QStringLiteral("Abnahme offen");
    // The comment follows the project name after an empty line.
    EXPECT_EQ(KLAnalyticsCellHint(i, 0), QStringLiteral("Projekt 1\r\n\r\nAbnahme offen"));
    EXPECT_TRUE(KLAnalyticsCellHint(i, 5).startsWith(QStringLiteral("Wenn Berechnung nach Preisliste")));
    // Text of 2000 characters goes in, and the hint is cut to exactly 1000.
    EXPECT_EQ(KLAnalyticsCellHint(i, 0, QString(2000, u'x')).size(), 1000);
}

TEST_F(AnalyticsRows, EntryStateBillingModeAndCurrenciesOfTheSums)
{
    view.GroupBy = klgbrpaClient;
    // Each row is one hour at 80.00 with a cost of 30.00, so what is missing from a sum shows
    // which rule left it out.
    TKLAnalyticsRow dontAccount = timeRow(1, 60, 80, 30);
    dontAccount.rates.TimestampState = kltssDontAccount;
    TKLAnalyticsRow internalOnly = timeRow(2, 60, 80, 30);
    internalOnly.rates.AccountMode = klamInternalOnly;
    // an archived entry of an internal-only project keeps its frozen external value in its item
    TKLAnalyticsRow archived = timeRow(5, 60, 80, 30);
    // Billing mode alone would give this entry no external value. The archive number makes its
    // frozen 50.00 and 20.00 count instead of the computed 80.00 and 30.00.
    archived.rates.AccountMode = klamInternalOnly;
    archived.bookingarchive_nr = QStringLiteral("{A5000000-0000-4000-8000-000000000001}");
    archived.ba_totalprice_extern = money(50);
    archived.ba_totalprice_intern = money(20);
    archived.ba_currency_lcid_extern = kEuro;
    // Client A's rows come first, and front() below relies on its group being the first one made.
    add({dontAccount, internalOnly, archived, timeRow(3, 60, 80, 30, 0, 0, kClientB, kFranc)});
    EXPECT_EQ(item(5)->TotalPriceExtern.value, money(50));
    EXPECT_EQ(item(5)->GetPriceFrom, gpmBookingArchive);
    // the group above adds the costs, but no external value of the items not billed
    const TReportItemAnalyticsRec *clientA = store.RecsOf(ntrpaClient).front();
    EXPECT_EQ(clientA->TotalPriceExtern.value, 0);
    EXPECT_EQ(clientA->TotalPriceIntern.value, money(30 + 30 + 20));
    EXPECT_EQ(item(1)->TotalPriceExtern.value, 0);
    EXPECT_EQ(item(1)->TotalPriceIntern.value, money(30));
    EXPECT_EQ(item(2)->TotalPriceExtern.value, 0);
    EXPECT_EQ(item(2)->TotalPriceIntern.value, money(30));
    EXPECT_FALSE(item(2)->accountable);
    // An item in one currency keeps its own amount, 80.00 in francs; the trouble starts with sums
    // over several items.
    EXPECT_EQ(item(3)->TotalPriceExtern.value, money(80));
    // the footer sums euro and franc items: marked mixed, its external total the mark
    EXPECT_FALSE(footer()->issamecurrency);
    EXPECT_EQ(footer()->TotalPriceExtern.value, KLAnalyticsMixedCurrencyTotal);
    EXPECT_EQ(KLAnalyticsCellText(*footer(), 4, ctx), QStringLiteral("Untersch.Währungen"));

    // both clients under one main-project group: the group is marked mixed
    store.Clear();
    view.GroupBy = klgbrpaMainProject;
    TKLAnalyticsRow franc = timeRow(4, 60, 80, 30, 0, 0, kClientB, kFranc);
    // The parent decides the main-project group, so the franc project joins the euro project 1 in
    // one group.
    franc.parent_project_nr = project(1);
    const TKLAnalyticsTotals totals = add({timeRow(1, 60, 80, 30), franc});
    const auto groups = store.RecsOf(ntrpaProject);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_FALSE(groups.front()->issamecurrency);
    // The returned totals carry zero for mixed currencies, while the footer record carries the
    // mark. The costs still add up, 30.00 from each row.
    EXPECT_EQ(totals.TotalPriceExtern, 0);
    EXPECT_EQ(totals.TotalPriceIntern, money(60));
    // its profit of euro and francs is no one amount: neither profit nor percentage is shown
    for (const int column : {1, 2}) {
        EXPECT_EQ(KLAnalyticsCellText(*groups.front(), column, ctx), QStringLiteral("Untersch.Währungen")) << column;
        EXPECT_NE(KLAnalyticsCellText(*item(1), column, ctx), QStringLiteral("Untersch.Währungen")) << column;
    }
    EXPECT_EQ(KLAnalyticsCellText(*footer(), 2, ctx), QStringLiteral("Untersch.Währungen"));
}

TEST_F(AnalyticsRows, MixedProjectItemCurrenciesAndMissingRights)
{
    // Both items belong to project 1 but differ in currency, so the mix arises inside a single
    // item, not just in a group above it.
    add({timeRow(1, 600, 80, 30, 0, 600), itemRow(1, 1, 150, 100), itemRow(1, 1, 150, 100, kFranc)});
    const TReportItemAnalyticsRec *r = item(1);
    EXPECT_FALSE(r->issamecurrency_projectitems);
    EXPECT_EQ(r->TotalPriceProjectItems.value, 0);
    // Profit and percentage include the margin of the project items, so they can't be given either
    // once column 6 is mixed.
    for (int column : {1, 2, 6}) {
        EXPECT_EQ(text(r, column), QStringLiteral("Untersch.Währungen")) << column;
        const TKLTextLook look = KLAnalyticsCellLook(*r, column, ctx, false).text;
        EXPECT_TRUE(look.smaller && look.hasColor && look.color == reportingcolors::Gray) << column;
    }

    store.Clear();
    add({timeRow(1, 600, 80, 30, 100, 600)});
    // Fetched again, as the record seen before went with the cleared store.
    r = item(1);
    ctx.pricesVisible = false;
    // Without prices the money columns turn into a single blank, while the estimated minutes in
    // column 9 stay readable.
    for (int column = 2; column <= 7; ++column)
        EXPECT_EQ(text(r, column), QStringLiteral(" ")) << column;
    EXPECT_NE(text(r, 9), QStringLiteral(" "));
    ctx.pricesVisible = true;
    ctx.estimatesVisible = false;
    // The right to estimates hides both the estimated value and the estimated minutes, but not the
    // time value in column 4.
    for (int column : {5, 9})
        EXPECT_EQ(text(r, column), QStringLiteral(" ")) << column;
    EXPECT_NE(text(r, 4), QStringLiteral(" "));
}

TEST_F(AnalyticsRows, WithoutThePriceRightRowsAddNoMoney)
{
    // Must be set before add(), as the right is applied while rows are merged. With it the item
    // would hold 800.00 external, 300.00 internal and 400.00 estimated; the minutes and the flat
    // rate are kept without it.
    env.priceRight = false;
    add({timeRow(1, 600, 80, 30, 1000, 300), itemRow(1, 2, 150, 100)});
    const TReportItemAnalyticsRec *r = item(1);
    EXPECT_EQ(r->TotalMinutesNeeded, 600);
    EXPECT_EQ(r->TotalMinutesEstimated, 300);
    EXPECT_EQ(r->FlatratePrice.value, money(1000));
    EXPECT_EQ(r->TotalPriceExtern.value, 0);
    EXPECT_EQ(r->TotalPriceIntern.value, 0);
    EXPECT_EQ(r->TotalPriceEstimated.value, 0);
    // project items are summed whatever the right
    EXPECT_EQ(r->TotalPriceProjectItems.value, money(100));
}

TEST_F(AnalyticsRows, EachProjectAndTaskCountsOncePerItem)
{
    // Summing up by client puts both projects into one item, so their flat rates and estimates
    // have to be added there, each project once.
    view.SumUpMode = klrpasuClient;
    view.OptionsExt.include(Opt::kloerpOptionUseEstimateOfTask);
    // Takes the row by value, so the changed copy is returned and rows can be built in place.
    auto withTask = [](TKLAnalyticsRow r, int t, int estimate) {
        r.hasTask = true;
        r.todo_nr = task(t);
        r.minutesEstimatedTask = estimate;
        return r;
    };
    // project 1, project 2, then project 1's items and another run of task 1
    add({withTask(timeRow(1, 60, 80, 30, 1000, 600), 1, 120), withTask(timeRow(1, 60, 80, 30, 1000, 600), 2, 60),
         withTask(timeRow(2, 60, 80, 30, 500, 300), 3, 30), itemRow(1, 1, 20, 10),
         withTask(timeRow(1, 60, 80, 30, 1000, 600), 1, 120)});
    // Adding per row would give flat rates of 3500.00 instead of 1000.00 + 500.00, and 330 task
    // minutes instead of 120 + 60 + 30 = 210. Comparing with the row before is not enough for
    // tasks, as task 1 returns after tasks 2 and 3. Minutes needed do count per row: four times
    // 60.
    const auto items = store.RecsOf(ntrpaReportItem);
    ASSERT_EQ(items.size(), 1u);
    const TReportItemAnalyticsRec *r = items.front();
    EXPECT_EQ(r->FlatratePrice.value, money(1500));
    EXPECT_EQ(r->TotalMinutesEstimated, 900);
    EXPECT_EQ(r->TotalMinutesEstimatedTask, 210);
    EXPECT_EQ(r->TotalMinutesNeeded, 240);
}

TEST_F(AnalyticsRows, TheEstimateIsValuedAsBillableTime)
{
    TKLAnalyticsRow last = timeRow(1, 60, 80, 30, 0, 600);
    // The row not to be billed comes last, so an estimate valued by the state of the latest entry
    // would end at zero.
    last.rates.TimestampState = kltssDontAccount;
    add({timeRow(1, 60, 80, 30, 0, 600), last});
    // 600 minutes at 80.00 per hour, though the last entry is not to be billed
    EXPECT_EQ(item(1)->TotalPriceEstimated.value, money(800));
    EXPECT_EQ(text(item(1), 5), FormatCurrencyLCID(kEuro, 2, true, money(800)));
}

TEST_F(AnalyticsRows, AZeroRevenueBaseLeavesThePercentageBlank)
{
    // A rate of zero gives no revenue but a cost of 30.00. The percentage has nothing to divide
    // by: the number stays 0 and the text is empty, not the single blank used for hidden amounts.
    add({timeRow(1, 60, 0, 30)});
    EXPECT_EQ(text(item(1), 1), QString());
    EXPECT_EQ(item(1)->TotalPriceProfitPercentage, 0);
    EXPECT_EQ(item(1)->TotalPriceProfit.value, money(-30));
}

TEST_F(AnalyticsRows, TheFooterSortsLastAndColumnOneByProfitRelativeToCost)
{
    // cost 1000 / profit 300 (30 per hundred) before cost 100 / profit 50 (50 per hundred)
    TReportItemAnalyticsRec big;
    // TotalPriceProfitPercentage is left unset in both records, so the order in column 1 has to
    // come from profit and cost. Column 2 compares the amounts, 300 against 50, and turns the
    // order round.
    big.TotalPriceIntern.value = money(1000);
    big.TotalPriceProfit.value = money(300);
    TReportItemAnalyticsRec small;
    small.TotalPriceIntern.value = money(100);
    small.TotalPriceProfit.value = money(50);
    const TReportItemAnalyticsRec foot = KLAnalyticsFooterRec();
    EXPECT_LT(KLAnalyticsCompare(big, small, 1, false, false), 0);
    EXPECT_GT(KLAnalyticsCompare(big, small, 2, false, false), 0);
    for (bool descending : {false, true}) {
        // the caller turns the result round for a descending sort
        const int sign = descending ? -1 : 1;
        // Since the caller negates the result when descending, the comparison must return the
        // opposite sign for the footer then, so that it ends up last both ways. The footer is
        // tried as first and as second argument.
        EXPECT_GT(sign * KLAnalyticsCompare(foot, big, 1, false, descending), 0) << descending;
        EXPECT_LT(sign * KLAnalyticsCompare(small, foot, 8, false, descending), 0) << descending;
    }
}

TEST(AnalyticsStatements, TypedTextAndKeysAreBound)
{
    TKLReportingAnalyticsState view;
    // The quotes would end a string literal if the text were pasted into the statement, so a
    // mistake in building it becomes visible below.
    view.FilterText = QStringLiteral("O'Neil' or 1=1 --");
    view.FilterSearchField = klsfprClientname;
    view.FilterProjectname = QStringLiteral("Bau'*");
    // A list of one real key and one token that is no key: the key is bound and the other token
    // must not reach the statement.
    view.MasterClient_Nr = QStringLiteral("{A1000000-0000-4000-8000-000000000001};x' or 'a'='a");
    view.FilterUser_Nr = QStringLiteral("{A4000000-0000-4000-8000-000000000001};' or 1=1");
    // Here no token is a key, so nothing of the text may appear in the statement.
    view.FilterProjectType_Nr = QStringLiteral("nokey");
    TKLReportingAnalyticsSession session;
    session.databaseType = kldbtSQLite;
    session.userNr = QStringLiteral("{A4000000-0000-4000-8000-000000000001}");
    // The entry statement and the project item statement are built from the same view, and both
    // must treat the filters alike.
    for (const TKLReportingStatement &s : {KLBuildReportingAnalyticsSQL(view, session),
                                           KLBuildReportingAnalyticsProjectItemsSQL(view, session)}) {
        EXPECT_FALSE(s.sql.contains(QStringLiteral("O'Neil")));
        EXPECT_FALSE(s.sql.contains(QStringLiteral("Bau'")));
        EXPECT_FALSE(s.sql.contains(QStringLiteral("'a'='a")));
        // Even a proper key is passed as a parameter and not written into the text.
        EXPECT_FALSE(s.sql.contains(QStringLiteral("A1000000")));
        EXPECT_FALSE(s.sql.contains(QStringLiteral("nokey")));
        EXPECT_TRUE(s.sql.contains(QStringLiteral("p.storniert is null")));
        bool clientBound = false;
        // Shows that the key is missing from the text because it was bound, not because the client
        // filter was dropped.
        for (const auto &p : s.params)
            clientBound = clientBound || p.second.toString() == QStringLiteral("{A1000000-0000-4000-8000-000000000001}");
        EXPECT_TRUE(clientBound);
    }
}

} // namespace
} // namespace kl::test::analyticstree
