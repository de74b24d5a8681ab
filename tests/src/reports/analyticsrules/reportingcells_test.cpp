// The cells of the time-entry evaluation from node records made here: the
// share of the tree's minutes, minutes as decimal hours or "h:mm", billing
// units and prices with their ranges and colours, flat rates, mixed
// currencies in rows, groups and the footer, the sum sign, backgrounds,
// pictures, hints, and the sort order that keeps the footer last.

#include "reportingcells.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test::reportingcells {
namespace {

// Currencies are identified by Windows locale ids: 1031 is German (Germany), 2055 German
// (Switzerland).
constexpr int kEuro = 1031;
constexpr int kFranc = 2055;

// Amounts are held in ten-thousandths, so 92.5 becomes 925000; the cast cuts off anything beyond
// the fourth decimal.
TKLCurrency money(double amount) { return TKLCurrency{qint64(amount * 10000)}; }

// A plain billable row at 90 € per 60 minutes. The rate equals its own minimum and maximum, so no
// range shows until a test moves one of them apart. The totals stay unset, as they are not worked
// out from the minutes.
TReportItemRec row(int minutes)
{
    TReportItemRec r;
    r.Nodetype = ntrpReportItem;
    r.reportitemname = QStringLiteral("Website");
    r.TotalMinutesNeeded = minutes;
    r.currency_lcid = kEuro;
    r.issamecurrency = true;
    r.accountmode = klamInternalAndExternal;
    r.GetPriceFrom = gpmProject;
    r.BillingUnit = r.BillingUnitMin = r.BillingUnitMax = 60;
    r.PricePerBillingUnit = r.PricePerBillingUnitMin = r.PricePerBillingUnitMax = money(90);
    return r;
}

// Starts from row(0) and therefore keeps its rate, billing unit and euro currency. The caption
// moves from reportitemname to groupbytext, and totalcount is the number behind the "/ 3" suffix.
TReportItemRec group(TReportItemNodeType type)
{
    TReportItemRec g = row(0);
    g.Nodetype = type;
    g.reportitemname.clear();
    g.groupbytext = QStringLiteral("Bau & Co");
    g.totalcount = 3;
    return g;
}

// The tree total of 360 minutes makes a 90-minute row exactly a quarter. Tests that need display
// options add them to their own copy.
TKLReportingCellContext context()
{
    TKLReportingCellContext ctx;
    ctx.pricesVisible = true;
    ctx.treeTotalMinutes = 360;
    ctx.defaultCurrency = kEuro;
    return ctx;
}

TEST(ReportingCells, ShareAndMinutesFollowTheFooterAndTheDecimalOption)
{
    struct Case {
        const char *name;
        int minutes;
        int total;
        bool decimal;
        int column;
        const char *text;
    };
    // Column 4 is the share, column 1 the minutes. An empty cell reads as a single space, not as
    // an empty string, whereas KLReportingStaticText gives an empty string when there is no
    // suffix. Decimal hours drop their decimals when whole: 90 / 60 gives "1,50" but 120 / 60
    // gives "2".
    const Case cases[] = {
        {"a quarter of the tree", 90, 360, false, 4, "25,00%"},
        {"no footer: no share", 90, 0, false, 4, " "},
        {"decimal hours", 90, 360, true, 1, "1,50"},
        {"whole decimal hours", 120, 360, true, 1, "2"},
        {"hours and minutes", 90, 360, false, 1, "1:30"},
        {"whole hours and minutes", 120, 360, false, 1, "2:00"},
        {"no minutes", 0, 360, false, 1, " "},
    };
    for (const Case &c : cases) {
        TKLReportingCellContext ctx = context();
        ctx.treeTotalMinutes = c.total;
        if (c.decimal)
            ctx.options.include(kloerpDisplayTimesDecimal);
        // Starts at -1, a value no share can have, so that a call which leaves it unwritten fails
        // the check, even in the case where 0 is expected.
        float share = -1;
        EXPECT_EQ(KLReportingCellText(row(c.minutes), c.column, ctx, &share), QString::fromUtf8(c.text)) << c.name;
        if (c.column == 4) {
            EXPECT_FLOAT_EQ(share, c.total ? 25.0f : 0.0f) << c.name;
        }
    }
    EXPECT_EQ(KLReportingPercentage(90, 0), 0.0f) << "a tree total of 0 gives 0";
}

TEST(ReportingCells, RowTextsAndColoursOfUnitsPricesFlatRatesAndBillingModes)
{
    const TKLReportingCellContext ctx = context();
    // The colour counts only together with hasColor, so both are checked.
    const auto maroon = [](const TKLReportingCellLook &l) {
        return l.text.hasColor && l.text.color == reportingcolors::Maroon;
    };

    // Once minimum and maximum differ, the cell shows the two ends and turns maroon; BillingUnit
    // itself does not decide this.
    TReportItemRec units = row(60);
    units.BillingUnit = 15;
    units.BillingUnitMin = 15;
    units.BillingUnitMax = 30;
    EXPECT_EQ(KLReportingCellText(units, 6, ctx), QStringLiteral("15..30min"));
    EXPECT_TRUE(maroon(KLReportingCellLook(units, 6, ctx, false)));
    EXPECT_EQ(KLReportingCellText(row(60), 6, ctx), QStringLiteral("60min"));
    EXPECT_FALSE(maroon(KLReportingCellLook(row(60), 6, ctx, false)));
    // The suffix tells where the rate comes from, here gpmProject; the hint of the same column
    // spells it out as "Projekt".
    EXPECT_EQ(KLReportingStaticText(row(60), 6, ctx), QStringLiteral("(P)"));

    // The rate of 90 lies between the two ends and does not appear: the range is built from
    // minimum and maximum alone. Whole amounts lose their ",00" in this column, while the totals
    // in columns 2 and 3 keep it.
    TReportItemRec prices = row(60);
    prices.PricePerBillingUnitMin = money(80);
    prices.PricePerBillingUnitMax = money(95);
    EXPECT_EQ(KLReportingCellText(prices, 7, ctx), QStringLiteral("80 €..95 €"));
    EXPECT_TRUE(maroon(KLReportingCellLook(prices, 7, ctx, false)));
    TReportItemRec cents = row(60);
    cents.PricePerBillingUnit = cents.PricePerBillingUnitMin = cents.PricePerBillingUnitMax = money(92.5);
    EXPECT_EQ(KLReportingCellText(cents, 7, ctx), QStringLiteral("92,50 €"));

    // The internal total of 500 is above the external 300, which marks the external cell as a
    // loss. The same figures in francs stay unmarked.
    TReportItemRec loss = row(60);
    loss.TotalPriceIntern = money(500);
    loss.TotalPriceExtern = money(300);
    EXPECT_TRUE(maroon(KLReportingCellLook(loss, 3, ctx, false)));
    EXPECT_EQ(KLReportingCellText(loss, 3, ctx), QStringLiteral("300,00 €"));
    EXPECT_EQ(KLReportingCellText(loss, 2, ctx), QStringLiteral("500,00 €"));
    TReportItemRec francLoss = loss;
    francLoss.currency_lcid = kFranc;
    EXPECT_FALSE(maroon(KLReportingCellLook(francLoss, 3, ctx, false))) << "only in the default currency";

    // With this option the name cell gains the rate as a suffix. It is written with two decimals,
    // "90,00 €", where column 7 would show "90 €".
    TKLReportingCellContext separate = ctx;
    separate.options.include(kloerpSeperateItemsPerBillingUnit);
    TReportItemRec flat = row(90);
    flat.HasFlatrate = true;
    EXPECT_EQ(KLReportingCellText(flat, 6, separate), QStringLiteral("(Pauschale)"));
    EXPECT_EQ(KLReportingCellText(flat, 7, separate), QStringLiteral("(Pauschale)"));
    EXPECT_EQ(KLReportingCellText(flat, 3, separate), QStringLiteral(" ")) << "no external total";
    EXPECT_EQ(KLReportingStaticText(flat, 0, separate), QStringLiteral("(Pauschale)"));
    EXPECT_EQ(KLReportingStaticText(row(60), 0, separate), QStringLiteral("(90,00 €/60min)"));
    // Without the right to see prices the amount becomes "?", but the billing unit stays readable.
    TKLReportingCellContext noRight = separate;
    noRight.pricesVisible = false;
    EXPECT_EQ(KLReportingStaticText(row(60), 0, noRight), QStringLiteral("(? €/60min)"));
    // The loss row has totals and a rate above zero, so these blanks come from the missing right
    // and not from a zero amount.
    for (int column : {2, 3, 7})
        EXPECT_EQ(KLReportingCellText(loss, column, noRight), QStringLiteral(" ")) << column;

    // The row still carries 60 minutes and 90 €; the accounting mode alone empties both cells and
    // the suffix, and column 8 names the mode.
    TReportItemRec none = row(60);
    none.accountmode = klamNone;
    EXPECT_EQ(KLReportingCellText(none, 6, ctx), QStringLiteral(" "));
    EXPECT_EQ(KLReportingCellText(none, 7, ctx), QStringLiteral(" "));
    EXPECT_EQ(KLReportingStaticText(none, 6, ctx), QString());
    EXPECT_EQ(KLReportingCellText(none, 8, ctx), QStringLiteral("Nicht verrechnen"));

    // The strike-out is on the suffix, the part that holds the rate, so the option that shows this
    // suffix is on here.
    TReportItemRec dont = row(60);
    dont.timestampstate = kltssDontAccount;
    EXPECT_TRUE(KLReportingCellLook(dont, 0, separate, false).suffix.strikeOut);
}

TEST(ReportingCells, MixedCurrenciesGroupsAndTheFooter)
{
    const TKLReportingCellContext ctx = context();
    // Two currencies are expressed by two fields at once: lcid -1 and issamecurrency false. The
    // text replaces the 150 in column 3, since a sum over different currencies has no meaning.
    TReportItemRec mixed = row(60);
    mixed.currency_lcid = -1;
    mixed.issamecurrency = false;
    mixed.TotalPriceExtern = money(150);
    for (int column : {3, 5, 7}) {
        EXPECT_EQ(KLReportingCellText(mixed, column, ctx), QStringLiteral("Untersch.Währungen")) << column;
        const TKLReportingCellLook look = KLReportingCellLook(mixed, column, ctx, false);
        EXPECT_TRUE(look.text.hasColor && look.text.color == reportingcolors::Gray) << column;
        EXPECT_TRUE(look.text.smaller) << column;
    }

    TReportItemRec same = group(ntrpClient);
    same.TotalMinutesNeeded = 90;
    same.TotalPriceIntern = money(60);
    same.TotalPriceExtern = money(120);
    EXPECT_EQ(KLReportingCellText(same, 0, ctx), QStringLiteral("Bau & Co"));
    EXPECT_EQ(KLReportingStaticText(same, 0, ctx), QStringLiteral("/ 3"));
    EXPECT_EQ(KLReportingCellText(same, 3, ctx), QStringLiteral("120,00 €"));
    EXPECT_EQ(KLReportingStaticText(same, 2, ctx), QStringLiteral("∑"));
    EXPECT_EQ(KLReportingStaticText(same, 3, ctx), QStringLiteral("∑"));
    EXPECT_EQ(KLReportingCellLook(same, 3, ctx, false).suffixLarger, 1);
    const TKLReportingCellLook caption = KLReportingCellLook(same, 0, ctx, false);
    EXPECT_TRUE(caption.text.bold && caption.text.color == reportingcolors::Navy);
    EXPECT_EQ(KLReportingCellLook(same, 1, ctx, false).text.color, reportingcolors::Gray);
    // The group inherited a rate and a billing unit from row(), yet these columns stay blank
    // because they describe a single row.
    for (int column : {5, 6, 7, 8})
        EXPECT_EQ(KLReportingCellText(same, column, ctx), QStringLiteral(" ")) << column;

    // Only the currency changes against the group above; the amounts of 60 and 120 remain, so the
    // vanished sum sign is due to the currency alone.
    TReportItemRec mixedGroup = same;
    mixedGroup.issamecurrency = false;
    mixedGroup.currency_lcid = -1;
    EXPECT_EQ(KLReportingCellText(mixedGroup, 3, ctx), QStringLiteral("Untersch.Währungen"));
    EXPECT_EQ(KLReportingStaticText(mixedGroup, 3, ctx), QString()) << "no sum sign over two currencies";
    EXPECT_EQ(KLReportingStaticText(mixedGroup, 2, ctx), QString());

    // The copy still has "Bau & Co" in groupbytext, so "Gesamt:" shows that a footer takes its
    // caption from nodetext. Column 2 is blank because its total is zero, while column 3 still
    // holds 120 and reports the mixed currencies.
    TReportItemRec footer = mixedGroup;
    footer.Nodetype = ntrpFooter;
    footer.nodetext = QStringLiteral("Gesamt:");
    footer.TotalPriceIntern = {};
    EXPECT_EQ(KLReportingCellText(footer, 0, ctx), QStringLiteral("Gesamt:"));
    EXPECT_EQ(KLReportingCellText(footer, 3, ctx), QStringLiteral("Untersch.Währungen"));
    EXPECT_EQ(KLReportingCellText(footer, 2, ctx), QStringLiteral(" ")) << "a zero internal total";
    const TKLReportingCellLook sum = KLReportingCellLook(footer, 1, ctx, false);
    EXPECT_TRUE(sum.text.bold && sum.text.underline);
    // When column 5 is the first visible one, the caption moves there, so the footer keeps its
    // label when column 0 is not in front.
    TKLReportingCellContext lastFirst = ctx;
    lastFirst.firstVisibleColumn = 5;
    EXPECT_EQ(KLReportingCellText(footer, 5, lastFirst), QStringLiteral("Gesamt:"));
}

// An entry billed in another currency reads in the same German figures as
// every euro amount beside it, with its own symbol.
TEST(ReportingCells, AForeignCurrencyInGermanFigures)
{
    TKLReportingCellContext separate = context();
    separate.options.include(kloerpSeperateItemsPerBillingUnit);
    struct Case {
        int lcid;
        double total;
        double rate;
        double rateMax;
        const char *externalTotal;   // column 3
        const char *rateCell;        // column 7, whole amounts without ",00"
        const char *caption;         // the name's suffix
    };
    // The totals are taken as stored and not computed from time and rate: 240 minutes at 62,50
    // would be 250, not 1.234,50. In the pound case the rate is also the minimum, so column 7
    // shows 45 to 90 while the name's suffix names only the 45.
    const Case cases[] = {
        {kFranc, 240, 60, 60, "240,00 CHF", "60 CHF", "(60,00 CHF/60min)"},
        {kFranc, 1234.5, 62.5, 62.5, "1.234,50 CHF", "62,50 CHF", "(62,50 CHF/60min)"},
        {2057, 180, 45, 90, "180,00 £", "45 £..90 £", "(45,00 £/60min)"},
        {1033, 99.99, 12.25, 12.25, "99,99 $", "12,25 $", "(12,25 $/60min)"},
    };
    for (const Case &c : cases) {
        TReportItemRec r = row(240);
        r.currency_lcid = c.lcid;
        r.TotalPriceExtern = money(c.total);
        r.PricePerBillingUnit = r.PricePerBillingUnitMin = money(c.rate);
        r.PricePerBillingUnitMax = money(c.rateMax);
        EXPECT_EQ(KLReportingCellText(r, 3, separate), QString::fromUtf8(c.externalTotal)) << c.lcid;
        EXPECT_EQ(KLReportingCellText(r, 7, separate), QString::fromUtf8(c.rateCell)) << c.lcid;
        EXPECT_EQ(KLReportingStaticText(r, 0, separate), QString::fromUtf8(c.caption)) << c.lcid;
    }
}

TEST(ReportingCells, BackgroundsPicturesAndHints)
{
    // This context is changed on the way down (sumUpMode is set further below), so the order of
    // the checks matters.
    TKLReportingCellContext ctx = context();
    ctx.options.include(kloerpShowColorsGroupBy);
    ctx.options.include(kloerpShowColorsSumBy);
    ctx.chartAttached = true;
    ctx.chartMode = klcmShowMoney;
    TReportItemRec client = group(ntrpClient);
    client.nodecolor = 0x00FF00;
    EXPECT_EQ(KLReportingCellBlends(client, 0, ctx), (std::vector<TKLReportingBlend>{{0x00FF00, 145}}));
    // A node without a colour gives an empty list, not an entry with the None colour.
    client.nodecolor = reportingcolors::None;
    EXPECT_TRUE(KLReportingCellBlends(client, 0, ctx).empty());
    TReportItemRec r = row(60);
    r.project_color = 0x0000FF;
    r.activity_nr = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");
    r.activitycolor = 0x123456;
    // The order of the entries is part of the result. Column 0 has the project's colour first and
    // then the activity's; the other columns leave out the project's and end with their own column
    // tint. Column 3 gets the chart tint here, with a chart attached that shows money.
    EXPECT_EQ(KLReportingCellBlends(r, 0, ctx),
              (std::vector<TKLReportingBlend>{{0x0000FF, 145}, {0x123456, 145}}));
    EXPECT_EQ(KLReportingCellBlends(r, 1, ctx),
              (std::vector<TKLReportingBlend>{{0x123456, 145}, {reportingcolors::MinutesColumn, 20}}));
    EXPECT_EQ(KLReportingCellBlends(r, 3, ctx),
              (std::vector<TKLReportingBlend>{{0x123456, 145}, {reportingcolors::ChartColumn, 20}}));

    // The index alone does not settle the picture: 16 is found in the project tree list, while 5
    // gives no picture until the tree is summed by user, and then comes from the Gui list. Columns
    // other than the first get none.
    TReportItemRec withImage = row(60);
    withImage.nodeimageindex = 16;
    EXPECT_EQ(KLReportingCellImage(withImage, 0, ctx), (TKLReportingImage{TKLReportingImageList::ProjectTree, 16}));
    EXPECT_EQ(KLReportingCellImage(withImage, 1, ctx), TKLReportingImage{});
    withImage.nodeimageindex = 5;
    EXPECT_EQ(KLReportingCellImage(withImage, 0, ctx), TKLReportingImage{});
    ctx.sumUpMode = klsurpUser;
    EXPECT_EQ(KLReportingCellImage(withImage, 0, ctx), (TKLReportingImage{TKLReportingImageList::Gui, 5}));
    // Still summed by user here, yet a project group takes its picture from the project tree list.
    EXPECT_EQ(KLReportingCellImage(group(ntrpProject), 0, ctx).list, TKLReportingImageList::ProjectTree);

    TReportItemRec hinted = row(60);
    hinted.inchargename = QStringLiteral("Anna Albers");
    EXPECT_EQ(KLReportingCellHint(hinted, 0), QStringLiteral("Website\r\n\r\nVerantwortlicher: Anna Albers"));
    EXPECT_EQ(KLReportingCellHint(hinted, 6), QStringLiteral("Abrechnungssatz aus: Projekt"));
    EXPECT_EQ(KLReportingCellHint(group(ntrpClient), 0), QStringLiteral("Bau & Co"));
    // The limit of 1000 characters applies to the finished hint, including the line with the
    // person in charge: 1200 characters of name alone already exceed it.
    hinted.reportitemname = QString(1200, u'x');
    EXPECT_EQ(KLReportingCellHint(hinted, 0).size(), 1000);
}

TEST(ReportingCells, SortingKeepsTheFooterLastAndComparesWholeUnits)
{
    std::vector<TReportItemRec> rows;
    for (double amount : {30.0, 10.0, 20.0}) {
        TReportItemRec r = row(60);
        r.TotalPriceExtern = money(amount);
        rows.push_back(r);
    }
    TReportItemRec footer = row(0);
    footer.Nodetype = ntrpFooter;
    footer.TotalPriceExtern = money(60);
    // The footer starts in second place, so it has to be moved. Its 60 is the largest amount and
    // would come first in descending order if it were ranked like a row.
    rows.insert(rows.begin() + 1, footer);
    for (bool descending : {false, true}) {
        std::vector<TReportItemRec> sorted = rows;
        std::stable_sort(sorted.begin(), sorted.end(), [descending](const TReportItemRec &a, const TReportItemRec &b) {
            // The caller turns the sign round for descending order, and the compare function is
            // told so. For the footer it has to return the opposite sign in that case: with a row
            // as a and the footer as b, r must be above 0, so that -r is below 0 and the row still
            // goes first.
            const int r = KLReportingCompare(a, b, 3, klsurpProject, descending);
            return (descending ? -r : r) < 0;
        });
        EXPECT_EQ(sorted.back().Nodetype, ntrpFooter) << descending;
        EXPECT_EQ(sorted.front().TotalPriceExtern.value, money(descending ? 30 : 10).value) << descending;
    }
    // Amounts are compared by whole units with the decimals cut off: both count as 10. Rounding
    // would make them 10 and 11 and so unequal.
    TReportItemRec a = row(60), b = row(60);
    a.TotalPriceExtern = money(10.40);
    b.TotalPriceExtern = money(10.90);
    EXPECT_EQ(KLReportingCompare(a, b, 3, klsurpProject, false), 0);
    // The whole part counts days and the fraction is the time of day, 04:48 and 21:36 here. In a
    // daily sum just the day counts, so both are equal, while 45367.1 is a later day.
    a.itemdate = TDateTime(45365.2);
    b.itemdate = TDateTime(45365.9);
    EXPECT_EQ(KLReportingCompare(a, b, 0, klsurpDailySum, false), 0) << "one day";
    b.itemdate = TDateTime(45367.1);
    EXPECT_LT(KLReportingCompare(a, b, 0, klsurpDailySum, false), 0);
    // By character code "ä" would come after "B"; the names are compared as a German reader sorts
    // them.
    a.reportitemname = QStringLiteral("äpfel");
    b.reportitemname = QStringLiteral("Birnen");
    EXPECT_LT(KLReportingCompare(a, b, 0, klsurpProject, false), 0);
}

} // namespace
} // namespace kl::test::reportingcells
