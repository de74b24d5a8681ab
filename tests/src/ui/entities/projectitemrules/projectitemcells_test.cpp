// What the cells of the project items list show, without a window: the
// texts of items, groups, open times and the footer, the prices hidden
// without "Preise sichtbar", the "!" behind an accountable item without a
// price, the hints, the look of a cell and its picture.

#include "kl_qstringprint.h"
#include "currencies.h"
#include "kl_sysutils.h"
#include "projectitemcells.h"
#include "timetexts.h"

#include <gtest/gtest.h>

namespace kl::test::projectitemcells {
namespace {

// item() and group() store this as currency_lcid, and the expected amounts are formatted with it
// too, so both sides of a comparison speak of the same currency.
constexpr int kEuro = 1031;
// kPercent and kHours are unit keys and go into itemunit_nr, while kPeriod is the key of a catalog
// item and goes into catalogitem_nr.
const QString kPercent = QStringLiteral("{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}");
const QString kHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
const QString kPeriod = QStringLiteral("{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}");

// Amounts are whole ten-thousandths of the currency unit: euro(52000) is 5,20 and euro(2000000) is
// 200,00. Expected texts are formatted here rather than spelled out, so the tests do not fix the
// place of the symbol or the separators.
QString euro(Currency amount)
{
    return FormatCurrencyLCID(kEuro, 2, true, amount);
}

// Purchase and sales are prices for one unit, and the totals are left to the cell code, which
// multiplies them by the quantity. For item(52000, 80000, 2) the total columns must come to 104000
// and 160000.
TProjectItemRec item(Currency purchase, Currency sales, double quantity, bool accountable = true)
{
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.ProjectItem_Nr = QStringLiteral("{79000000-0000-4000-8000-000000000001}");
    r.projectitemname = QStringLiteral("Montage");
    r.nodetext = r.projectitemname;
    r.PricePayable.value = purchase;
    r.PriceAccountable.value = sales;
    r.quantity = float(quantity);
    r.accountable = accountable;
    r.currency_lcid = kEuro;
    r.itemunit_nr = kHours;
    r.itemunitname = QStringLiteral("Stunden");
    return r;
}

// A group row uses the same two price fields for sums that are already added up, so no quantity is
// applied to them: group(ntpiProject, 104000, 160000) carries the totals themselves. Quantity and
// accountable stay at the record's defaults.
TProjectItemRec group(TKLProjectItemNodeType kind, Currency purchaseSum, Currency salesSum, bool sameCurrency = true)
{
    TProjectItemRec r;
    r.Nodetype = kind;
    r.groupbytext = QStringLiteral("Projekt P");
    r.nodetext = QStringLiteral("Gesamt");
    r.PricePayable.value = purchaseSum;
    r.PriceAccountable.value = salesSum;
    r.IsSameCurrency = sameCurrency;
    r.currency_lcid = kEuro;
    // Comes back as the "/ 3" behind the name of a group.
    r.totalcount = 3;
    return r;
}

// The other settings keep their defaults. The footer test relies on that: its quantity is shown
// until the test sets dontShowQuantityInFooter.
TKLProjectItemsCellContext prices(bool visible = true)
{
    TKLProjectItemsCellContext c;
    c.pricesVisible = visible;
    return c;
}

// A cell has two strings, its cell text and a static text beside it, and the "!" belongs to the
// static one. Comparing with QString() accepts a null string as well as an empty one, since Qt
// treats them as equal.
TEST(ProjectItemsCells, AnAccountableItemWithoutPriceIsMarkedBehindItsPricesAndSaysSoInTheHint)
{
    // The purchase price of 5,20 is there to show that it neither earns nor prevents the mark: the
    // sales columns get the "!" because the sales price is zero, and the purchase column gets
    // none.
    const TProjectItemRec unpriced = item(52000, 0, 2);
    EXPECT_EQ(KLProjectItemsStaticText(unpriced, vtcpiPriceAccountable, prices()), QStringLiteral("!"));
    EXPECT_EQ(KLProjectItemsStaticText(unpriced, vtcpiTotalAccountable, prices()), QStringLiteral("!"));
    EXPECT_EQ(KLProjectItemsStaticText(unpriced, vtcpiPricePayable, prices()), QString());
    EXPECT_EQ(KLProjectItemsHint(unpriced),
              QStringLiteral("Leistung ist verrechenbar, hat aber einen Preis von ") + euro(0) + QStringLiteral("."));
    // a priced or a not accountable item is not marked
    EXPECT_EQ(KLProjectItemsStaticText(item(0, 10000, 1), vtcpiPriceAccountable, prices()), QString());
    // The price is zero here as well, but without accountable that is not enough for a mark.
    EXPECT_EQ(KLProjectItemsStaticText(item(0, 0, 1, false), vtcpiTotalAccountable, prices()), QString());
}

// A hint has up to two parts, the billing and the comment, with an empty line between them when
// both are present. A comment of blanks counts as none, so a priced item with "   " has no hint.
// The group reads as not accountable because group() leaves that field at its default.
TEST(ProjectItemsCells, HintsNameTheBillingAndTheCommentAndStopAtAThousandCharacters)
{
    struct Case {
        TProjectItemRec rec;
        QString comment;
        QString expected;
    };
    const QString noPrice =
        QStringLiteral("Leistung ist verrechenbar, hat aber einen Preis von ") + euro(0) + QStringLiteral(".");
    const std::vector<Case> cases{
        {item(0, 0, 1, false), QString(), QStringLiteral("Nicht verrechenbar.")},
        {item(0, 10000, 1), QString(), QString()},
        {item(0, 10000, 1), QStringLiteral("bitte prüfen"), QStringLiteral("Kommentar: bitte prüfen")},
        {item(0, 0, 1), QStringLiteral("bitte prüfen"), noPrice + QStringLiteral("\r\n\r\nKommentar: bitte prüfen")},
        {item(0, 10000, 1), QStringLiteral("   "), QString()},
        {group(ntpiProject, 0, 0), QString(), QStringLiteral("Nicht verrechenbar.")},
    };
    for (const Case &c : cases) {
        TProjectItemRec rec = c.rec;
        rec.nodecomment = c.comment;
        EXPECT_EQ(KLProjectItemsHint(rec), c.expected) << c.comment.toStdString();
    }
    TProjectItemRec longComment = item(0, 10000, 1);
    // With the eleven characters of "Kommentar: " in front, the full hint would have 2011
    // characters. The limit of 1000 holds for the whole hint, so the prefix uses up part of it.
    longComment.nodecomment = QString(2000, QLatin1Char('x'));
    EXPECT_EQ(KLProjectItemsHint(longComment).size(), 1000);
}

// A blank cell text is one space, whereas a missing static text is an empty string, and
// expectations must keep the two apart. Name and quantity do not depend on the right to see
// prices.
TEST(ProjectItemsCells, WithoutPricesVisibleTheMoneyCellsStayBlankButGroupsKeepTheirSumSign)
{
    const TProjectItemRec i = item(52000, 80000, 2);
    const TKLProjectItemsCellContext hidden = prices(false);
    for (int column : {vtcpiPricePayable, vtcpiPriceAccountable, vtcpiTotalPayable, vtcpiTotalAccountable, vtcpiTotal})
        EXPECT_EQ(KLProjectItemsCellText(i, column, hidden), QStringLiteral(" ")) << column;
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiProjectItemname, hidden), QStringLiteral("Montage"));
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiQuantity, hidden), FormatFloat(QStringLiteral("0.00##"), 2));
    // with the right, the same cells show the prices and totals
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiPricePayable, prices()), euro(52000));
    // Two units at 80000 make 160000, and two at 52000 make 104000, which leaves a profit of
    // 56000, or 5,60.
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiTotalAccountable, prices()), euro(160000));
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiTotal, prices()), euro(160000 - 104000));

    const TProjectItemRec g = group(ntpiProject, 104000, 160000);
    for (int column : {vtcpiTotalPayable, vtcpiTotalAccountable, vtcpiTotal}) {
        EXPECT_EQ(KLProjectItemsCellText(g, column, hidden), QStringLiteral(" ")) << column;
        // The sign stays although the sum beside it is blank. It does need a sum, though: the
        // group with a purchase sum of zero in the test of mixed currencies gets no sign.
        EXPECT_EQ(KLProjectItemsStaticText(g, column, hidden), KLProjectItemsSumSign()) << column;
    }
    EXPECT_EQ(KLProjectItemsCellText(g, vtcpiProjectItemname, hidden), QStringLiteral("Projekt P"));
}

// The quantity of a percent item is the percentage itself, so its total is 2000000 * 50 / 100 =
// 1000000, or 100,00. Without the division it would be a hundred times too high.
TEST(ProjectItemsCells, APercentItemCountsAHundredthInItsTotals)
{
    TProjectItemRec i = item(0, 2000000, 50);   // 50 % of 200,00
    i.itemunit_nr = kPercent;
    i.itemunitname = QStringLiteral("%");
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiTotalAccountable, prices()), euro(1000000));
    // The percent sign is part of the cell text, with no space before it. The static text, which
    // carries the unit name of other items, has to stay empty or the unit would appear twice.
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiQuantity, prices()),
              FormatFloat(QStringLiteral("0.00"), 50) + QStringLiteral("%"));
    EXPECT_EQ(KLProjectItemsStaticText(i, vtcpiQuantity, prices()), QString());   // no unit behind percent
    EXPECT_EQ(KLProjectItemsStaticText(item(0, 1, 1), vtcpiQuantity, prices()), QStringLiteral("Stunden"));
}

// The row counts as a billing period while its catalog item is kPeriod and its quantity is one,
// and the quantity cell then shows the minutes instead of the 1. The purchase price of 10000 is
// held back during that time and appears once the quantity is 2.
TEST(ProjectItemsCells, ABillingPeriodRowShowsItsMinutesAndNoPurchasePrice)
{
    TProjectItemRec i = item(10000, 900000, 1);
    i.catalogitem_nr = kPeriod;
    i.daterange_minutesneeded = 90;
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiQuantity, prices()), KLMinutesToTimeString(90));
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiPricePayable, prices()), QStringLiteral(" "));
    // the price of one hour of the period: 90,00 for 90 minutes is 60,00 an hour
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiPriceAccountable, prices()), euro(600000));
    // This is the same hourly price that the cell has just worked out as 900000 * 60 / 90 =
    // 600000. With it stored in the row, the cell turns blank.
    i.daterange_priceperhour_extern.value = 600000;
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiPriceAccountable, prices()), QStringLiteral(" "));
    // with a quantity other than one it is an ordinary item
    i.quantity = 2;
    EXPECT_FALSE(KLProjectItemsIsBillingPeriodRow(i));
    EXPECT_EQ(KLProjectItemsCellText(i, vtcpiPricePayable, prices()), euro(10000));
}

// An item that is not accountable still has its cost: 52000 * 1.5 = 78000 as the purchase total,
// no sales total, and therefore a profit of -78000. Columns whose fields are left unset, such as
// category and user, must give one space.
TEST(ProjectItemsCells, ItemCellsOfEveryColumn)
{
    TProjectItemRec i = item(52000, 80000, 1.5, false);
    i.catalogitemnumber = 4711;
    i.projectname = QStringLiteral("Kunde » Umbau");
    // Dates are counted in days from 30.12.1899, so the same number can be given to DateToStr for
    // the expected text.
    i.itemdate = 45365;   // 14.03.2024
    i.vatpercentage = 19;
    // The first user-defined field stays empty, so a mix-up of the two columns would fail both of
    // their cases.
    i.userdef2 = QStringLiteral("K-2");
    const std::vector<std::pair<int, QString>> cases{
        {vtcpiCatalogItemNumber, QStringLiteral("4711")},
        {vtcpiProjectItemType, QStringLiteral("0")},
        {vtcpiProjectname, QStringLiteral("Kunde » Umbau")},
        {vtcpiItemCategory, QStringLiteral(" ")},
        {vtcpiUsername, QStringLiteral(" ")},
        {vtcpiItemdate, DateToStr(45365)},
        {vtcpiDateAccounted, QStringLiteral(" ")},
        {vtcpiQuantity, FormatFloat(QStringLiteral("0.00"), 1.5)},
        {vtcpiTotalPayable, euro(78000)},
        {vtcpiTotalAccountable, QStringLiteral(" ")},   // not accountable
        {vtcpiTotal, euro(-78000)},
        {vtcpiVatPercentage, FormatFloat(QStringLiteral("0.00"), 19)},
        {vtcpiUserdefined1, QStringLiteral(" ")},
        {vtcpiUserdefined2, QStringLiteral("K-2")},
        {vtcpiComment, QStringLiteral(" ")},
    };
    // The column number goes into the failure message, because the cases share this one check and
    // could not be told apart otherwise.
    for (const auto &[column, text] : cases)
        EXPECT_EQ(KLProjectItemsCellText(i, column, prices()), text) << column;
}

// Amounts in different currencies cannot be added or subtracted, so the three total columns show a
// text in place of 10000, 20000 and their difference, and the sum sign goes as well. The count of
// items does not depend on a currency and stays.
TEST(ProjectItemsCells, GroupsInSeveralCurrenciesSayTheCurrenciesDifferAndShowTheirCount)
{
    const TProjectItemRec mixed = group(ntpiClient, 10000, 20000, false);
    for (int column : {vtcpiTotalPayable, vtcpiTotalAccountable, vtcpiTotal})
        EXPECT_EQ(KLProjectItemsCellText(mixed, column, prices()), QStringLiteral("Untersch.Währungen"));
    EXPECT_EQ(KLProjectItemsStaticText(mixed, vtcpiTotal, prices()), QString());
    EXPECT_EQ(KLProjectItemsStaticText(mixed, vtcpiProjectItemname, prices()), QStringLiteral("/ 3"));
    // A purchase sum of zero gives a blank cell without a sum sign, yet the profit is still worked
    // out from it: 20000 - 0 = 20000.
    const TProjectItemRec same = group(ntpiClient, 0, 20000);
    EXPECT_EQ(KLProjectItemsCellText(same, vtcpiTotalPayable, prices()), QStringLiteral(" "));
    EXPECT_EQ(KLProjectItemsStaticText(same, vtcpiTotalPayable, prices()), QString());
    EXPECT_EQ(KLProjectItemsCellText(same, vtcpiTotal, prices()), euro(20000));
    EXPECT_EQ(KLProjectItemsCellText(same, vtcpiQuantity, prices()), QStringLiteral(" "));
    EXPECT_EQ(KLProjectItemsCellText(same, vtcpiItemdate, prices()), QStringLiteral(" "));
}

// The name cell of the footer shows nodetext, "Gesamt", where a project group shows its
// groupbytext, "Projekt P". Once the flag is set, the number and its unit must disappear together,
// as they are two separate strings.
TEST(ProjectItemsCells, TheFooterLeavesOutTheQuantityOfMixedUnits)
{
    TProjectItemRec footer = group(ntpiFooter, 10000, 20000);
    footer.quantity = 7.5;
    footer.itemunitname = QStringLiteral("Stunden");
    TKLProjectItemsCellContext c = prices();
    EXPECT_EQ(KLProjectItemsCellText(footer, vtcpiQuantity, c), FormatFloat(QStringLiteral("0.0#"), 7.5));
    EXPECT_EQ(KLProjectItemsStaticText(footer, vtcpiQuantity, c), QStringLiteral("Stunden"));
    EXPECT_EQ(KLProjectItemsCellText(footer, vtcpiProjectItemname, c), QStringLiteral("Gesamt"));
    c.dontShowQuantityInFooter = true;
    EXPECT_EQ(KLProjectItemsCellText(footer, vtcpiQuantity, c), QStringLiteral(" "));
    EXPECT_EQ(KLProjectItemsStaticText(footer, vtcpiQuantity, c), QString());
}

// The text behind the name gives the price of one billing unit, 250000 for 15 minutes; the sum of
// 300000 plays no part in it. Without the right to see prices a "?" takes the place of the amount,
// while the currency symbol and the length of the unit stay. The project cell is an empty string
// here, not the usual single space.
TEST(ProjectItemsCells, OpenTimesShowTheirMinutesAndThePriceOfABillingUnit)
{
    TProjectItemRec t = group(ntpiTimestampTotal, 0, 300000);
    // group() sets no quantity, so the time shown in the quantity cell can only come from these
    // minutes.
    t.daterange_minutesneeded = 150;
    t.daterange_BillingUnit_Extern = 15;
    t.daterange_priceperbillingunit_extern.value = 250000;
    EXPECT_EQ(KLProjectItemsCellText(t, vtcpiQuantity, prices()), KLMinutesToTimeString(150));
    EXPECT_EQ(KLProjectItemsCellText(t, vtcpiTotalPayable, prices()), QStringLiteral(" "));
    EXPECT_EQ(KLProjectItemsCellText(t, vtcpiProjectname, prices()), QString());
    EXPECT_EQ(KLProjectItemsCellText(t, vtcpiProjectItemname, prices()), QStringLiteral("Gesamt"));
    EXPECT_EQ(KLProjectItemsStaticText(t, vtcpiProjectItemname, prices()),
              QStringLiteral("(") + euro(250000) + QStringLiteral("/15min)"));
    EXPECT_EQ(KLProjectItemsStaticText(t, vtcpiProjectItemname, prices(false)),
              QStringLiteral("(? ") + GetCurrencySymbol(kEuro) + QStringLiteral("/15min)"));
}

TEST(ProjectItemsCells, LookOfTheCells)
{
    // a loss in red-brown, a not accountable item's sales total in silver (grey when selected)
    const TProjectItemRec loss = item(90000, 50000, 1);
    // One unit gives 50000 - 90000 = -40000, and this negative profit brings the colour.
    EXPECT_EQ(KLProjectItemsCellLook(loss, vtcpiTotal, false).color, KLProjectItemsMaroon);
    const TProjectItemRec free = item(0, 50000, 1, false);
    EXPECT_EQ(KLProjectItemsCellLook(free, vtcpiTotalAccountable, false).color, KLProjectItemsSilver);
    EXPECT_EQ(KLProjectItemsCellLook(free, vtcpiTotalAccountable, true).color, KLProjectItemsGrey);
    // groups bold and navy, their sums grey; mixed currencies small and not bold
    const TKLProjectItemsCellLook name = KLProjectItemsCellLook(group(ntpiUser, 0, 0), vtcpiProjectItemname, false);
    EXPECT_TRUE(name.bold);
    EXPECT_EQ(name.color, KLProjectItemsNavy);
    // The sums are zero in both groups, so the difference in look follows from IsSameCurrency and
    // not from the amounts.
    const TKLProjectItemsCellLook mixed = KLProjectItemsCellLook(group(ntpiUser, 0, 0, false), vtcpiTotal, false);
    EXPECT_TRUE(mixed.smaller);
    EXPECT_FALSE(mixed.bold);
    EXPECT_EQ(mixed.color, KLProjectItemsGrey);
    // open times grey in their price columns, all navy when they come from a booking archive
    TProjectItemRec open = group(ntpiTimestampTotal, 0, 0);
    EXPECT_EQ(KLProjectItemsCellLook(open, vtcpiQuantity, false).color, KLProjectItemsGrey);
    EXPECT_FALSE(KLProjectItemsCellLook(open, vtcpiProjectItemname, false).hasColor);
    // Nothing but this key changes between the two pairs of checks, so it alone turns the grey
    // quantity navy and gives the uncoloured name a colour.
    open.bookingarchive_nr = QStringLiteral("{7B000000-0000-4000-8000-00000000000A}");
    EXPECT_EQ(KLProjectItemsCellLook(open, vtcpiQuantity, false).color, KLProjectItemsNavy);
    EXPECT_EQ(KLProjectItemsCellLook(open, vtcpiProjectItemname, false).color, KLProjectItemsNavy);
    // the footer's profit underlined
    EXPECT_TRUE(KLProjectItemsCellLook(group(ntpiFooter, 0, 0), vtcpiTotal, false).underline);
}

// The parts of a background have separate sources: the fill comes from accounted, the corner mark
// from the comment, the box from the category and the blend from the node colour of a group. Box
// and blend are optional values, so a missing colour stays distinct from a colour of 0.
TEST(ProjectItemsCells, BackgroundsAndPictures)
{
    TProjectItemRec i = item(0, 0, 1);
    i.accounted = true;
    i.nodecomment = QStringLiteral("Notiz");
    i.categorycolor = 0x3366FF;
    i.itemcategory_nr = QStringLiteral("{7A000000-0000-4000-8000-00000000000A}");
    const TKLProjectItemsCellBackground first = KLProjectItemsCellBackground(i, vtcpiProjectItemname, prices());
    EXPECT_EQ(first.fill, KLProjectItemsAccountedFill);
    EXPECT_TRUE(first.cornerMark);
    EXPECT_EQ(KLProjectItemsCellBackground(i, vtcpiItemCategory, prices()).categoryBox, 0x3366FFu);
    // categorycolor still holds 0x3366FF, so the box disappears because of this category key and
    // not for want of a colour.
    i.itemcategory_nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    EXPECT_FALSE(KLProjectItemsCellBackground(i, vtcpiItemCategory, prices()).categoryBox.has_value());
    TProjectItemRec p = group(ntpiProject, 0, 0);
    p.nodecolor = 0x00AA00;
    EXPECT_EQ(KLProjectItemsCellBackground(p, vtcpiProjectItemname, prices()).blend, 0x00AA00u);
    // The cast gives the constant the type of the field. The row then has no colour to blend,
    // rather than a very odd one.
    p.nodecolor = TKLNodeColor(KLProjectItemsNoColor);
    EXPECT_FALSE(KLProjectItemsCellBackground(p, vtcpiProjectItemname, prices()).blend.has_value());

    struct ImageCase {
        TKLProjectItemNodeType kind;
        int imageindex;
        int column;
        TKLProjectItemsImage expected;
    };
    // An empty {} expects no picture. Open times show 61 although their own index is -1. For a
    // project, 42 is looked up in the list of the project tree and 7 gives nothing, so an index
    // has a meaning only together with the kind of row. The 100 of a user appears in the name
    // column but not under the quantity.
    const std::vector<ImageCase> images{
        {ntpiProjectItem, 177, vtcpiProjectItemname, {TKLProjectItemsImageList::Gui, 177}},
        {ntpiProjectItem, -1, vtcpiProjectItemname, {}},
        {ntpiUser, 100, vtcpiProjectItemname, {TKLProjectItemsImageList::Gui, 100}},
        {ntpiUser, 100, vtcpiQuantity, {}},
        {ntpiTimestampTotal, -1, vtcpiProjectItemname, {TKLProjectItemsImageList::Gui, 61}},
        {ntpiProject, 42, vtcpiProjectItemname, {TKLProjectItemsImageList::ProjectTree, 42}},
        {ntpiProject, 7, vtcpiProjectItemname, {}},
    };
    for (const ImageCase &c : images) {
        // group() serves for the item kind as well, because the cases differ only in kind, index
        // and column.
        TProjectItemRec rec = group(c.kind, 0, 0);
        rec.nodeimageindex = c.imageindex;
        EXPECT_EQ(KLProjectItemsCellImage(rec, c.column, prices()), c.expected) << int(c.kind) << " " << c.column;
    }
}

} // namespace
} // namespace kl::test::projectitemcells
