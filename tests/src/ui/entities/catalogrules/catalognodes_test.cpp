// The catalog items list without a window or database: the VAT a row shows,
// the cells with and without "Preise sichtbar", the percent unit, the
// billing period and the SYSTEM items, the grouping by currency and
// category with its sums, the order, the command rules with the delete
// guard of the built-in items, the menus, the picker's chosen keys and the
// printed cells.

#include "kl_qstringprint.h"
#include "catalogcommands.h"
#include "catalogenabling.h"
#include "catalogmenus.h"
#include "catalognodes.h"
#include "catalogpickerkeys.h"
#include "catalogprint.h"
#include "catalogsquery.h"
#include "currencies.h"

#include <gtest/gtest.h>

namespace kl::test::catalognodes {
namespace {

// The Windows locale id that stands for the currency in these records: it is stored in
// currency_lcid and handed to FormatCurrencyLCID and GetCurrencySymbol. A currency_lcid of 0 means
// an item without a currency.
constexpr int kEuro = 1031;
// The built-in keys are taken from catalogkeys and not written out again, so the cases below keep
// testing the very keys that the rules compare against.
const QString kNone = QString::fromUtf16(catalogkeys::None);
const QString kPeriod = QString::fromUtf16(catalogkeys::BillingPeriod);
const QString kFlat = QString::fromUtf16(catalogkeys::FlatRatePrice);
const QString kDay = QString::fromUtf16(catalogkeys::DayRate);
const QString kSystem = QString::fromUtf16(catalogkeys::SystemCategory);
const QString kPercent = QString::fromUtf16(catalogkeys::PercentUnit);
// Serves as a unit other than kPercent, so a quantity in it is a plain multiplier: 2 at 40,00
// gives a total of 80,00.
const QString kHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
// A key that is none of the built-in ones, for cases where nothing but category, rights or state
// may decide.
const QString kOrdinary = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");
const QString kCatBau = QStringLiteral("{5C000000-0000-4000-8000-000000000001}");
const QString kCatBuero = QStringLiteral("{5C000000-0000-4000-8000-000000000002}");

// Expected price text for an amount in euros. Currency counts in ten-thousandths, so 65.5 becomes
// 655000; qRound64 is needed because a double product can land just below the whole number and a
// plain cast would cut it. The text comes from FormatCurrencyLCID itself, so the tests compare
// amounts without fixing how the currency is written.
QString euro(double amount)
{
    return FormatCurrencyLCID(kEuro, 2, true, Currency(qRound64(amount * 10000)));
}

// Builds an item row with known prices, quantity and unit. What is not set here keeps the record's
// defaults, and the tests below lean on them: kind Item, active ("J"), accountable, no comment and
// category colour 0. A changed default in TKLCatalogNodeRec therefore shows up as failures here.
TKLCatalogNodeRec item(const QString &key, double purchase, double sale, double quantity,
                       const QString &unit = kHours)
{
    TKLCatalogNodeRec r;
    r.catalogitem_nr = key;
    r.itemname = QStringLiteral("Montage");
    r.itemnumber = 7;
    r.itemunit_nr = unit;
    r.itemunit = QStringLiteral("Std.");
    r.itemcategory_nr = kCatBau;
    r.itemcategoryname = QStringLiteral("Bau");
    r.pricePayable = Currency(qRound64(purchase * 10000));
    r.priceAccountable = Currency(qRound64(sale * 10000));
    r.quantity = quantity;
    r.currency_lcid = kEuro;
    return r;
}

// The first member is the right to see prices. The second is the column that carries a group row's
// caption and colour box; the item rows tested with these two contexts do not depend on it.
const TKLCatalogCellContext kPrices{true, 0};
const TKLCatalogCellContext kNoPrices{false, 0};

// A stored "Standard" (below 0) shows the default rate an item made from it
// is billed at, as do the three built-in items whatever they store.
TEST(CatalogNodes, ShownVatTakesTheDefaultForThreeBuiltInItemsAndForAStoredStandard)
{
    // 0 is a real rate and stays 0,00; only a negative value stands for "Standard". The flat-rate
    // item stores 5 and still shows 19, and the lower-case key proves that the built-in keys are
    // matched without regard to case.
    const struct {
        QString key;
        double stored;
        double shown;
    } cases[] = {
        {kOrdinary, 7.0, 7.0},   {kOrdinary, -1.0, 19.0}, {kOrdinary, 0.0, 0.0},
        {kNone, -1.0, 19.0},     {kPeriod, -1.0, 19.0},  {kFlat, 5.0, 19.0},
        {kPeriod.toLower(), 0, 19.0}, {kDay, 7.0, 7.0}, {kDay, -1.0, 19.0},  // the day rate keeps its own
    };
    for (const auto &c : cases) {
        TKLCatalogNodeRec r = item(c.key, 1, 2, 1);
        // The default rate is a parameter, so the result needs no settings or database: -1 with a
        // default of 19.0 gives 19.0.
        r.vatpercentage = KLCatalogShownVat(c.key, c.stored, 19.0);
        EXPECT_EQ(r.vatpercentage, c.shown) << c.key.toStdString() << " " << c.stored;
        // The expected text is built from int(c.shown), which holds for whole rates only; a case
        // with 7.5 would wrongly expect "7,00".
        EXPECT_EQ(KLCatalogCellText(r, vtcciVat, kPrices), c.shown == 0 ? QStringLiteral("0,00")
                                                                         : QStringLiteral("%1,00").arg(int(c.shown)));
    }
}

// Purchase 40, sale 65,50 and quantity 2 give totals of 80 and 131. The profit cell is the
// difference for one unit, 65,50 - 40 = 25,50, and not the 51 between the totals; the printed
// profit is worked out differently, see PrintColumnsAndCells.
TEST(CatalogNodes, CellsOfAnItemWithAndWithoutPriceRight)
{
    const TKLCatalogNodeRec r = item(kOrdinary, 40, 65.5, 2);
    // A cell with nothing to show holds a single space, not an empty string, both for the missing
    // comment and for the five price columns when the price right is absent. Number, name,
    // category and quantity do not depend on that right.
    const struct {
        int column;
        QString withPrices;
        QString withoutPrices;
    } cases[] = {
        {vtcciItemnumber, QStringLiteral("7"), QStringLiteral("7")},
        {vtcciItemname, QStringLiteral("Montage"), QStringLiteral("Montage")},
        {vtcciActive, QStringLiteral("J"), QStringLiteral("J")},
        {vtcciCategory, QStringLiteral("Bau"), QStringLiteral("Bau")},
        {vtcciComment, QStringLiteral(" "), QStringLiteral(" ")},
        {vtcciPricePayable, euro(40), QStringLiteral(" ")},
        {vtcciPriceAccountable, euro(65.5), QStringLiteral(" ")},
        {vtcciQuantity, QStringLiteral("2,00"), QStringLiteral("2,00")},
        {vtcciTotalPayable, euro(80), QStringLiteral(" ")},
        {vtcciTotalAccountable, euro(131), QStringLiteral(" ")},
        {vtcciProfit, euro(25.5), QStringLiteral(" ")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KLCatalogCellText(r, c.column, kPrices), c.withPrices) << c.column;
        EXPECT_EQ(KLCatalogCellText(r, c.column, kNoPrices), c.withoutPrices) << c.column;
    }
    // The unit is no part of the quantity's text; it is returned separately as the cell's suffix.
    EXPECT_EQ(KLCatalogCellSuffix(r, vtcciQuantity, kPrices), QStringLiteral("Std."));
}

TEST(CatalogNodes, HeaderColumnsFollowTheChosenSetAndThePriceRight)
{
    // The options of the chosen set are not one to one with the columns: klciTotal switches on the
    // profit column, while the two total columns stay hidden in this set.
    const TqvKLTreeCatalogItemsColumns chosen{klciItemnumber, klciCatalogItemname, klciPricePayable, klciTotal,
                                              klciVatPercentage};
    const QList<TKLCatalogHeaderColumnDef> withPrices = KLCatalogHeaderColumns(chosen, true);
    const QList<TKLCatalogHeaderColumnDef> withoutPrices = KLCatalogHeaderColumns(chosen, false);
    // The loops below index both lists by column number, so a wrong size has to end the test here
    // before an element is read out of range.
    ASSERT_EQ(withPrices.size(), KLCatalogHeaderColumnCount);
    ASSERT_EQ(withoutPrices.size(), KLCatalogHeaderColumnCount);
    // Visible and mayShow are two separate answers. "Aktiv" is hidden because it was not chosen
    // but can still be switched on; "Preis (EK)" without the price right is hidden although
    // chosen, and is not offered either.
    const struct {
        int column;
        const char *caption;
        int width;
        bool right;
        bool shownWithPrices, shownWithout, offeredWithout;
    } cases[] = {
        {vtcciItemnumber, "Nr.", 80, false, true, true, true},
        {vtcciItemname, "Leistung", 250, false, true, true, true},
        {vtcciActive, "Aktiv", 50, false, false, false, true},
        {vtcciCategory, "Kategorie", 100, false, false, false, true},
        {vtcciPricePayable, "Preis (EK)", 80, true, true, false, false},
        {vtcciPriceAccountable, "Preis (VK)", 80, true, false, false, false},
        {vtcciQuantity, "Menge", 70, true, false, false, true},
        {vtcciTotalPayable, "Gesamt(EK)", 80, true, false, false, false},
        {vtcciProfit, "Gewinn", 80, true, true, false, false},
        {vtcciVat, "Mwst.%", 60, true, true, true, true},
    };
    for (const auto &c : cases) {
        // Indexing by c.column assumes that a column's definition stands at its own number; the
        // check of w.column proves it.
        const TKLCatalogHeaderColumnDef &w = withPrices[c.column];
        const TKLCatalogHeaderColumnDef &o = withoutPrices[c.column];
        EXPECT_EQ(w.column, c.column);
        EXPECT_EQ(w.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(w.width, c.width) << c.caption;
        EXPECT_EQ(bool(w.alignment & Qt::AlignRight), c.right) << c.caption;
        EXPECT_EQ(w.visible, c.shownWithPrices) << c.caption;
        EXPECT_TRUE(w.mayShow) << c.caption;
        EXPECT_EQ(o.visible, c.shownWithout) << c.caption;
        EXPECT_EQ(o.mayShow, c.offeredWithout) << c.caption;
    }
    // The alignment also carries vertical bits, so only its horizontal part is compared.
    EXPECT_EQ(withPrices[vtcciActive].alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // the default set: every column but the VAT
    const QList<TKLCatalogHeaderColumnDef> defaults = KLCatalogHeaderColumns(KLCatalogDefaultColumnsAvailable(), true);
    for (const TKLCatalogHeaderColumnDef &d : defaults)
        EXPECT_EQ(d.visible, d.column != vtcciVat) << d.caption.toStdString();
}

// Looks, colour boxes and corner marks are worked out from the record and the column alone, so
// they are tested here without painting anything.
TEST(CatalogNodes, CellLooksAndColourBoxes)
{
    // Colours are stored with red in the lowest byte and blue in the highest, the reverse of the
    // usual web notation. So 0x800000 is navy, 0x000080 is maroon, and the plain 255 used below is
    // pure red.
    constexpr quint32 navy = 0x800000, grey = 0x808080, silver = 0xC0C0C0, maroon = 0x000080;
    // Sale 40 less purchase 50 is -10, which colours the profit maroon. The record also serves as
    // the ordinary accountable item for the cases that expect no colour.
    TKLCatalogNodeRec loss = item(kOrdinary, 50, 40, 1);
    loss.categorycolor = 255;
    TKLCatalogNodeRec notAccountable = item(kOrdinary, 10, 20, 1);
    notAccountable.accountable = false;
    TKLCatalogNodeRec system = item(kPeriod, 10, 20, 1);
    system.itemcategory_nr = kSystem;
    TKLCatalogNodeRec noCategory = item(kOrdinary, 10, 20, 1);
    // Only the key says that there is no category. The colour 255 is left in on purpose, to show
    // that a leftover colour draws no box when the key is None.
    noCategory.itemcategory_nr = kNone;
    noCategory.categorycolor = 255;
    TKLCatalogNodeRec group;
    group.kind = TKLCatalogNodeKind::Category;
    group.categorycolor = 65280;
    TKLCatalogNodeRec currency;
    currency.kind = TKLCatalogNodeKind::Currency;
    // The cases point at the records above and do not copy them, so a change to a record before
    // the loop would change its cases; group gets its comment only after the loop for that reason.
    const struct {
        const char *what;
        const TKLCatalogNodeRec *rec;
        int column;
        bool selected;
        bool bold;
        bool coloured;
        quint32 color;
    } cases[] = {
        {"category group", &group, vtcciItemname, false, true, true, navy},
        {"currency group", &currency, vtcciQuantity, false, true, true, navy},
        {"unit purchase price", &loss, vtcciPricePayable, false, false, true, grey},
        {"unit sale price", &loss, vtcciPriceAccountable, false, false, true, grey},
        {"loss", &loss, vtcciProfit, false, false, true, maroon},
        {"gain", &notAccountable, vtcciProfit, false, false, false, 0},
        {"not accountable", &notAccountable, vtcciTotalAccountable, false, false, true, silver},
        {"not accountable, selected", &notAccountable, vtcciTotalAccountable, true, false, true, grey},
        {"accountable total", &loss, vtcciTotalAccountable, false, false, false, 0},
        {"SYSTEM item", &system, vtcciItemname, false, false, true, navy},
        {"plain name", &loss, vtcciItemname, false, false, false, 0},
    };
    for (const auto &c : cases) {
        const TKLTextLook look = KLCatalogCellLook(*c.rec, c.column, c.selected);
        EXPECT_EQ(look.bold, c.bold) << c.what;
        EXPECT_EQ(look.hasColor, c.coloured) << c.what;
        // The colour counts only when hasColor is set, so it is left unchecked where none is
        // expected.
        if (c.coloured)
            EXPECT_EQ(look.color, c.color) << c.what;
    }
    const TKLCatalogCellContext firstIsNumber{true, vtcciItemnumber};
    // A group draws its colour box in the first column, here the number, and an item draws it in
    // the category column. A result of 0 means no box, so a category whose stored colour is 0 gets
    // none.
    EXPECT_EQ(KLCatalogCellColorBox(group, vtcciItemnumber, firstIsNumber), 65280);
    EXPECT_EQ(KLCatalogCellColorBox(group, vtcciCategory, firstIsNumber), 0);
    EXPECT_EQ(KLCatalogCellColorBox(loss, vtcciCategory, firstIsNumber), 255);
    EXPECT_EQ(KLCatalogCellColorBox(loss, vtcciItemname, firstIsNumber), 0);
    EXPECT_EQ(KLCatalogCellColorBox(noCategory, vtcciCategory, firstIsNumber), 0);
    EXPECT_EQ(KLCatalogCellColorBox(item(kOrdinary, 1, 2, 1), vtcciCategory, firstIsNumber), 0);   // colour 0

    // the comment's corner mark: in the name cell, only while the comment column is hidden
    TKLCatalogNodeRec commented = item(kOrdinary, 1, 2, 1);
    commented.comment = QStringLiteral("vor Ort");
    EXPECT_TRUE(KLCatalogCellCornerMark(commented, vtcciItemname, false));
    // The mark stands in for the hidden comment column; once that column is visible the comment
    // can be read there and the mark goes away.
    EXPECT_FALSE(KLCatalogCellCornerMark(commented, vtcciItemname, true));
    EXPECT_FALSE(KLCatalogCellCornerMark(commented, vtcciItemnumber, false));
    EXPECT_FALSE(KLCatalogCellCornerMark(item(kOrdinary, 1, 2, 1), vtcciItemname, false));
    // The group has a comment now and the name column is asked with the comment column hidden, so
    // the only thing left to prevent the mark is that it is a group.
    group.comment = QStringLiteral("x");
    EXPECT_FALSE(KLCatalogCellCornerMark(group, vtcciItemname, false));
}

TEST(CatalogNodes, PercentUnitBillingPeriodNotAccountableAndSystemItems)
{
    // 50 % of 200,00 is 100,00; the percent sign replaces the unit
    const TKLCatalogNodeRec percent = item(kOrdinary, 200, 300, 50, kPercent);
    // With the percent unit the sign belongs to the text and the suffix is empty, although the
    // record still carries "Std." as its unit name. The total is 200 * 50 / 100 = 100.
    EXPECT_EQ(KLCatalogCellText(percent, vtcciQuantity, kPrices), QStringLiteral("50,00%"));
    EXPECT_EQ(KLCatalogCellSuffix(percent, vtcciQuantity, kPrices), QString());
    EXPECT_EQ(KLCatalogCellText(percent, vtcciTotalPayable, kPrices), euro(100));
    // A quantity shows at least two decimals and more when it has them: 2 gives "2,00", while
    // 1.23456 is not rounded.
    EXPECT_EQ(KLCatalogCellText(item(kOrdinary, 1, 1, 1.23456), vtcciQuantity, kPrices), QStringLiteral("1,23456"));

    TKLCatalogNodeRec period = item(kPeriod, 10, 20, 3);
    // An ordinary category is set explicitly, so the blank unit prices come from the billing
    // period's key and not from the SYSTEM rule further down. Its totals remain: 3 * 10 = 30.
    period.itemcategory_nr = kCatBau;
    EXPECT_EQ(KLCatalogCellText(period, vtcciPricePayable, kPrices), QStringLiteral(" "));
    EXPECT_EQ(KLCatalogCellText(period, vtcciPriceAccountable, kPrices), QStringLiteral(" "));
    EXPECT_EQ(KLCatalogCellText(period, vtcciTotalPayable, kPrices), euro(30));

    // An item that is not accountable loses its sale price and sale total, but what it costs is
    // still shown.
    TKLCatalogNodeRec notBilled = item(kOrdinary, 10, 20, 3);
    notBilled.accountable = false;
    EXPECT_EQ(KLCatalogCellText(notBilled, vtcciPriceAccountable, kPrices), QStringLiteral(" "));
    EXPECT_EQ(KLCatalogCellText(notBilled, vtcciTotalAccountable, kPrices), QStringLiteral(" "));
    EXPECT_EQ(KLCatalogCellText(notBilled, vtcciPricePayable, kPrices), euro(10));

    // In the SYSTEM category prices, quantity, totals and profit are blank, while name and VAT
    // stay readable.
    TKLCatalogNodeRec system = item(kFlat, 10, 20, 3);
    system.itemcategory_nr = kSystem;
    system.vatpercentage = 19;
    for (int column : {int(vtcciPricePayable), int(vtcciQuantity), int(vtcciTotalAccountable), int(vtcciProfit)})
        EXPECT_EQ(KLCatalogCellText(system, column, kPrices), QStringLiteral(" ")) << column;
    EXPECT_EQ(KLCatalogCellText(system, vtcciVat, kPrices), QStringLiteral("19,00"));
    EXPECT_EQ(KLCatalogCellText(system, vtcciItemname, kPrices), QStringLiteral("Montage"));
}

// The builder takes the sorted rows one by one and returns a flat list in display order, in which
// a node points to its parent by index. The test checks that shape first and the groups' sums
// afterwards.
TEST(CatalogNodes, GroupsByCurrencyAndCategoryWithTheirSums)
{
    TKLCatalogItemsFilter f;
    f.GroupBy = klgbciCurrency;
    f.GroupByCategory = true;
    TKLCatalogNodeBuilder b(f);
    TKLCatalogNodeRec a = item(QStringLiteral("{5A000000-0000-4000-8000-00000000000A}"), 10, 20, 1);
    // 0 puts the item under "< Ohne Währung >", the group that comes first.
    a.currency_lcid = 0;
    TKLCatalogNodeRec none = item(QStringLiteral("{5A000000-0000-4000-8000-00000000000B}"), 1, 2, 4);
    // An item without a category gets no category group of its own: it hangs directly below its
    // currency, as "3:B" shows.
    none.itemcategory_nr = kNone;
    none.itemcategoryname.clear();
    TKLCatalogNodeRec c1 = item(QStringLiteral("{5A000000-0000-4000-8000-00000000000C}"), 5, 6, 2);
    TKLCatalogNodeRec c2 = item(QStringLiteral("{5A000000-0000-4000-8000-00000000000D}"), 7, 8, 3);
    TKLCatalogNodeRec d = item(QStringLiteral("{5A000000-0000-4000-8000-00000000000E}"), 100, 200, 1);
    d.itemcategory_nr = kCatBuero;
    d.itemcategoryname = QStringLiteral("Büro");
    // The rows are passed in the order in which the statement sorts them, by currency and then by
    // category name with the empty name first.
    for (const TKLCatalogNodeRec &r : {a, none, c1, c2, d})
        b.add(r);
    const std::vector<TKLCatalogPlacedNode> nodes = b.finish();
    // < Ohne Währung > / Bau / a ; € / none ; € / Bau / c1 c2 ; € / Büro / d
    QStringList shape;
    // Writes a node as "parent:label", with -1 for a top-level node. A key is 38 characters long
    // with its braces, so mid(36, 1) is its last digit before the closing brace: the item ending
    // in C below node 5 becomes "5:C".
    for (const TKLCatalogPlacedNode &n : nodes)
        shape << QStringLiteral("%1:%2").arg(n.parent).arg(n.rec.kind == TKLCatalogNodeKind::Item
                                                               ? n.rec.catalogitem_nr.mid(36, 1)
                                                               : n.rec.groupbytext);
    // "Bau" appears twice, at index 1 without a currency and at index 5 in euro, because category
    // groups are made anew inside a currency group.
    EXPECT_EQ(shape, (QStringList{QStringLiteral("-1:< Ohne Währung >"), QStringLiteral("0:Bau"), QStringLiteral("1:A"),
                                  QStringLiteral("-1:") + GetCurrencySymbol(kEuro), QStringLiteral("3:B"),
                                  QStringLiteral("3:Bau"), QStringLiteral("5:C"), QStringLiteral("5:D"),
                                  QStringLiteral("3:Büro"), QStringLiteral("8:E")}));
    // the euro group counts every item below it, its category groups their own
    EXPECT_EQ(nodes[3].rec.totalcount, 4);
    // A group adds up the unit prices without multiplying them by the quantities: 1 + 5 + 7 + 100
    // = 113. The item without a currency is not part of it.
    EXPECT_EQ(nodes[3].rec.pricePayable, Currency(113 * 10000));
    EXPECT_EQ(nodes[5].rec.totalcount, 2);
    // Quantities are added as well, 2 + 3 = 5, and the sale prices below give 6 + 8 = 14.
    EXPECT_EQ(nodes[5].rec.quantity, 5.0);
    EXPECT_EQ(nodes[5].rec.priceAccountable, Currency(14 * 10000));
    // A group row shows its caption in the column named by the context and blanks the other text
    // cells. The number of items follows as the suffix "/ 2".
    const TKLCatalogCellContext firstIsName{true, vtcciItemname};
    EXPECT_EQ(KLCatalogCellText(nodes[5].rec, vtcciItemname, firstIsName), QStringLiteral("Bau"));
    EXPECT_EQ(KLCatalogCellText(nodes[5].rec, vtcciItemnumber, firstIsName), QStringLiteral(" "));
    EXPECT_EQ(KLCatalogCellSuffix(nodes[5].rec, vtcciItemname, firstIsName), QStringLiteral("/ 2"));
}

TEST(CatalogNodes, OrderCutsDifferencesBelowOneUnit)
{
    TKLCatalogNodeRec a = item(kOrdinary, 0, 10.20, 1);
    TKLCatalogNodeRec b = item(kOrdinary, 0, 10.60, 1);
    TKLCatalogNodeRec c = item(kOrdinary, 0, 11.30, 1);
    EXPECT_EQ(KLCatalogCompare(a, b, vtcciPriceAccountable), 0);
    EXPECT_LT(KLCatalogCompare(a, c, vtcciPriceAccountable), 0);
    EXPECT_GT(KLCatalogCompare(c, a, vtcciPriceAccountable), 0);
    // Compared by character codes "ä" would come after "B", so this holds only while names are
    // compared by language rules.
    a.itemname = QStringLiteral("äpfel");
    b.itemname = QStringLiteral("Birnen");
    EXPECT_LT(KLCatalogCompare(a, b, vtcciItemname), 0);
}

// The grouping columns come first and the header column follows with its direction, because the
// rows must arrive with the members of a group next to each other.
TEST(CatalogNodes, SortOrderFollowsGroupingAndHeaderColumn)
{
    // Column -1 means that no header was chosen and sorts by item number. Profit falls back to the
    // item name, and grouping by project adds no column to the order.
    const struct {
        TqvKLTreeCatalogItemsGroupBy groupBy;
        bool byCategory;
        int column;
        bool descending;
        QString order;
    } cases[] = {
        {klgbciNone, false, -1, false, QStringLiteral("ci.itemnumber asc ")},
        {klgbciNone, false, vtcciItemname, true, QStringLiteral("ci.itemname desc ")},
        {klgbciCurrency, false, vtcciPriceAccountable, false, QStringLiteral("ci.currency_lcid,ci.price_accountable asc ")},
        {klgbciCurrency, true, vtcciQuantity, false, QStringLiteral("ci.currency_lcid,ic.itemcategoryname,ci.quantity asc ")},
        {klgbciProject, false, vtcciProfit, false, QStringLiteral("ci.itemname asc ")},
    };
    for (const auto &c : cases) {
        TKLCatalogItemsFilter f;
        f.GroupBy = c.groupBy;
        f.GroupByCategory = c.byCategory;
        f.SortColumn = c.column;
        f.SortDescending = c.descending;
        // Both sides are simplified, so the amount of white space between the parts does not
        // matter.
        EXPECT_EQ(KLCatalogItemsSQLSortOrder(f).simplified(), c.order.simplified()) << c.column;
    }
    // the category column with category grouping sorts inside the grouping's column
    TKLCatalogItemsFilter f;
    // Grouping and header name the same column here; it appears once, with the header's direction,
    // and not a second time behind the grouping.
    f.GroupByCategory = true;
    f.SortColumn = vtcciCategory;
    f.SortDescending = true;
    EXPECT_EQ(KLCatalogItemsSQLSortOrder(f).simplified(), QStringLiteral("ic.itemcategoryname desc"));
}

TEST(CatalogNodes, StatementBindsTheSearchTheNumberAndOnlyKeyCategories)
{
    // The search also binds a number, -1 when the text is not a plain whole number. Surrounding
    // spaces are dropped, so " 3 " is 3, but "1e3" is not read as 1000.
    const struct {
        QString text;
        int number;
    } searches[] = {{QStringLiteral("Mont"), -1}, {QStringLiteral("12"), 12}, {QStringLiteral(" 3 "), 3},
                    {QStringLiteral("1e3"), -1}, {QStringLiteral("50%'_{x}"), -1}};
    for (const auto &s : searches) {
        TKLCatalogItemsFilter f;
        f.FilterText = s.text;
        // The entry "kein" and the empty one between the two semicolons are dropped before the
        // parameters are numbered, so the two real keys become ci_cat1 and ci_cat2. The second key
        // keeps the lower case it was given in.
        f.FilterItemCategory_Nr = QStringLiteral("kein;") + kCatBau + QStringLiteral(";;") + kCatBuero.toLower();
        const TKLCatalogStatement st = KLBuildCatalogItemsSQL(f);
        // Neither the search text nor a category key may appear in the SQL itself; they travel as
        // bound parameters only.
        EXPECT_FALSE(st.sql.contains(s.text)) << st.sql.toStdString();
        EXPECT_FALSE(st.sql.contains(kCatBau)) << st.sql.toStdString();
        QHash<QString, QVariant> values;
        for (const auto &p : st.params)
            values.insert(p.first, p.second);
        // A missing parameter would read as 0 through toInt, which differs from all the expected
        // numbers and so still fails.
        EXPECT_EQ(values.value(QStringLiteral("ci_number")).toInt(), s.number) << s.text.toStdString();
        EXPECT_EQ(values.value(QStringLiteral("ci_cat1")).toString(), kCatBau);
        EXPECT_EQ(values.value(QStringLiteral("ci_cat2")).toString(), kCatBuero.toLower());
        EXPECT_FALSE(values.contains(QStringLiteral("ci_cat3")));
        EXPECT_EQ(values.value(QStringLiteral("ci_system")).toString(), kSystem);
    }
    // When no usable key is left the category filter is dropped as a whole, and the list is not
    // narrowed. As the system records are wanted too and there is no search text, nothing remains
    // to bind.
    TKLCatalogItemsFilter onlyBroken;
    onlyBroken.FilterItemCategory_Nr = QStringLiteral("a;b");
    onlyBroken.OptionsExt.include(kloeciShowSystemRecords);
    const TKLCatalogStatement st = KLBuildCatalogItemsSQL(onlyBroken);
    EXPECT_TRUE(st.params.isEmpty());
    EXPECT_FALSE(st.sql.contains(QStringLiteral("ci.itemcategory_nr = :")));
}

// Facts under which the item commands are allowed as far as key and category permit. A test starts
// from these and takes one thing away, so a refusal can only come from that change.
TKLCatalogCommandFacts allowed(const QString &key, const QString &category)
{
    TKLCatalogCommandFacts f;
    // The five rights are set by position. The first is the create right, which the edit check
    // further down relies on when it leaves only that one on.
    f.rights = {true, true, true, true, true};
    f.focusedKey = key;
    f.focusedCategory = category;
    f.nodeFocused = true;
    f.hasSQL = true;
    f.nodeCount = 3;
    return f;
}

TEST(CatalogNodes, DeleteIsRefusedForBuiltInAndSystemItems)
{
    // Deleting is stricter than editing: the None item and the day rate may be edited and
    // duplicated in an ordinary category but not deleted. The SYSTEM category refuses all three
    // even for an ordinary key, and so does an empty key.
    const struct {
        QString key;
        QString category;
        bool deletable;
        bool editable;
    } cases[] = {
        {kNone, kCatBau, false, true},   {kPeriod, kSystem, false, false}, {kFlat, kSystem, false, false},
        {kDay, kCatBau, false, true},    {kDay.toLower(), kCatBau, false, true},
        {kOrdinary, kSystem, false, false}, {kOrdinary, kCatBau, true, true}, {QString(), kCatBau, false, false},
    };
    for (const auto &c : cases) {
        const TKLCatalogCommandFacts f = allowed(c.key, c.category);
        EXPECT_EQ(KLCatalogCheckEnabled(pmcciDelete, f), c.deletable) << c.key.toStdString();
        EXPECT_EQ(KLCatalogCheckEnabled(pmcciEdit, f), c.editable) << c.key.toStdString();
        EXPECT_EQ(KLCatalogCheckEnabled(pmcciDuplicate, f), c.editable) << c.key.toStdString();
    }
    // rights, read-only, the host's switch and a disabled tree take it away
    TKLCatalogCommandFacts f = allowed(kOrdinary, kCatBau);
    f.rights.remove = false;
    EXPECT_FALSE(KLCatalogCheckEnabled(pmcciDelete, f));
    f = allowed(kOrdinary, kCatBau);
    f.readOnly = true;
    EXPECT_FALSE(KLCatalogCheckEnabled(pmcciDelete, f));
    f = allowed(kOrdinary, kCatBau);
    f.deleteDisabled = true;
    EXPECT_FALSE(KLCatalogCheckEnabled(pmcciDelete, f));
    f = allowed(kOrdinary, kCatBau);
    // A disabled tree also turns off a command that changes no item, the currency filter.
    f.enabled = false;
    EXPECT_FALSE(KLCatalogCheckEnabled(pmcciFilterCurrency, f));
    // edit with the create right alone; print needs rows and a statement
    f = allowed(kOrdinary, kCatBau);
    f.rights = {true, false, false, false, false};
    EXPECT_TRUE(KLCatalogCheckEnabled(pmcciEdit, f));
    EXPECT_TRUE(KLCatalogCheckEnabled(pmcciPrint, f));
    f.nodeCount = 0;
    EXPECT_FALSE(KLCatalogCheckEnabled(pmcciPrint, f));
}

// Menus are built as data from the facts, so their captions and check marks can be compared
// without opening one.
TEST(CatalogNodes, PopupMenuOffersWhatTheRightsAllow)
{
    TKLCatalogMenuContext c;
    c.facts = allowed(kOrdinary, kCatBau);
    c.focusedIsItem = true;
    // The comparison covers the full list of captions, so an added, missing or reordered entry
    // fails. No filter entries appear here; with hasToolbar off, further down, "Nur Inaktive" is
    // offered in the popup menu itself.
    EXPECT_EQ(KLTreeMenuShownCaptions(KLCatalogPopupMenu(c)),
              (QStringList{QStringLiteral("&Bearbeiten"), QStringLiteral("-"), QStringLiteral("Neue Leistungsvorlage"),
                           QStringLiteral("&Löschen"), QStringLiteral("Leistungsvorlage duplizieren"),
                           QStringLiteral("Liste &drucken")}));
    // Without the rights to change anything, deleting and duplicating vanish from the menu, while
    // filtering and printing stay.
    c.facts.rights = {false, false, false, true, false};
    c.hasToolbar = false;
    const TKLTreeMenu viewer = KLCatalogPopupMenu(c);
    EXPECT_FALSE(KLMenuOffers(viewer, QStringLiteral("&Löschen")));
    EXPECT_FALSE(KLMenuOffers(viewer, QStringLiteral("Leistungsvorlage duplizieren")));
    EXPECT_TRUE(KLMenuOffers(viewer, QStringLiteral("Nur Inaktive")));
    EXPECT_TRUE(KLMenuOffers(viewer, QStringLiteral("Liste &drucken")));

    c.filter.FilterItemCategory_Nr = kCatBuero;
    c.categories = {{kCatBau, QStringLiteral("Bau"), 255}, {kCatBuero, QStringLiteral("Büro"), 0}, {kNone, QString(), 0}};
    const TKLTreeMenu categories = KLCatalogDropdownMenu(pmcciCategoryOpenPopupMenu, c);
    // Two entries stand before the three categories, so "Bau" is at index 2 and "Büro", the one in
    // the filter, at 3. The size is asserted because the indexes below depend on it.
    ASSERT_EQ(categories.size(), 5u);
    EXPECT_FALSE(categories[0].checked);
    EXPECT_FALSE(categories[2].checked);
    EXPECT_TRUE(categories[3].checked);
    EXPECT_EQ(categories[4].caption, QStringLiteral("< ohne >"));
    EXPECT_EQ(categories[4].data, kNone);
}

TEST(CatalogNodes, DroppedItemsMoveOntoACategoryOrWithCtrlDuplicate)
{
    using A = TKLCatalogDropAction;
    // Accepting a drop and acting on it are separate answers. With Ctrl over the empty space of a
    // grouped list the drop is accepted but does nothing, so a caller must look at the action too.
    const struct {
        const char *what;
        bool fromList, onNode, onCategory, ctrl, grouped;
        bool accepted;
        A action;
    } cases[] = {
        {"grouped, onto a category", true, true, true, false, true, true, A::MoveToCategory},
        {"grouped, onto a category with Ctrl", true, true, true, true, true, true, A::Duplicate},
        {"grouped, onto an item", true, true, false, false, true, false, A::None},
        {"grouped, onto an item with Ctrl", true, true, false, true, true, false, A::None},
        {"grouped, into the empty space with Ctrl", true, false, false, true, true, true, A::None},
        {"not grouped, onto an item", true, true, false, false, false, false, A::None},
        {"not grouped, onto an item with Ctrl", true, true, false, true, false, true, A::Duplicate},
        {"from elsewhere", false, true, true, true, true, false, A::None},
    };
    for (const auto &c : cases) {
        // All five members are bool and filled by position, so a changed order in the struct would
        // still compile and quietly mix up the cases.
        const TKLCatalogDropTarget t{c.fromList, c.onNode, c.onCategory, c.ctrl, c.grouped};
        EXPECT_EQ(KLCatalogDropAccepted(t), c.accepted) << c.what;
        EXPECT_EQ(KLCatalogDropActionOf(t), c.action) << c.what;
    }
}

TEST(CatalogNodes, CategoryFilterToggles)
{
    // A new key is added at the end, a key already in the list is taken out whatever its case, and
    // an empty key clears the whole filter.
    const struct {
        QString list;
        QString key;
        QString after;
    } cases[] = {
        {QString(), kCatBau, kCatBau},
        {kCatBau, kCatBuero, kCatBau + u';' + kCatBuero},
        {kCatBau + u';' + kCatBuero, kCatBau.toLower(), kCatBuero},
        {kCatBau + u';' + kCatBuero, QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLCatalogToggleCategoryFilter(c.list, c.key), c.after);
}

TEST(CatalogNodes, ChosenKeysKeepTheOrderTheyWereChosenIn)
{
    // Checking adds to or removes from the choice, while focusing replaces it. The steps build on
    // one another, so their order matters.
    TKLCatalogChosenKeys keys;
    keys.setChecked(QStringLiteral("A"), true);
    keys.setChecked(QStringLiteral("B"), true);
    keys.setChecked(QStringLiteral("a"), true);   // once only
    // "a" counts as the "A" already chosen, and the spelling that came first is kept.
    EXPECT_EQ(keys.joined(), QStringLiteral("A;B"));
    EXPECT_EQ(keys.countText(true, 9), QStringLiteral("Gewählte Leistungen: 2"));
    keys.setChecked(QStringLiteral("a"), false);
    keys.setChecked(QStringLiteral("C"), true);
    EXPECT_EQ(keys.joined(), QStringLiteral("B;C"));
    // Focusing drops B and C and leaves D alone; focusing an empty key leaves nothing chosen, and
    // the text then reports the 9 found items.
    keys.focus(QStringLiteral("D"));
    EXPECT_EQ(keys.joined(), QStringLiteral("D"));
    keys.focus(QString());
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(keys.countText(true, 9), QStringLiteral("Gefundene Leistungen: 9"));
    EXPECT_EQ(KLCatalogFirstKey(QStringLiteral(" X ;Y")), QStringLiteral("X"));
}

TEST(CatalogNodes, PrintColumnsAndCells)
{
    QList<TKLCatalogTreeColumn> tree;
    // The captions are picked by column number, so they must stand in the order of the vtcci
    // values, one for each header column.
    const char16_t *captions[] = {u"Nr.", u"Leistung", u"Aktiv", u"Kategorie", u"Kommentar", u"Preis (EK)",
                                  u"Preis (VK)", u"Menge", u"Gesamt(EK)", u"Gesamt(VK)", u"Gewinn", u"Mwst.%"};
    for (int c = 0; c < KLCatalogHeaderColumnCount; ++c)
        tree.append({c, QString::fromUtf16(captions[c]), c != vtcciActive});
    QStringList names;
    for (const TKLCatalogPrintColumn &c : KLCatalogPrintColumns(tree, false))
        names << c.caption;
    // Nine of the twelve columns remain. "Aktiv" is hidden in the tree; "Kommentar" and "Mwst.%"
    // are visible there but are still left out of the print.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Nr."), QStringLiteral("Leistung"), QStringLiteral("Kategorie"),
                                  QStringLiteral("Preis (EK)"), QStringLiteral("Preis (VK)"), QStringLiteral("Menge"),
                                  QStringLiteral("Gesamt(EK)"), QStringLiteral("Gesamt(VK)"), QStringLiteral("Gewinn")}));
    EXPECT_EQ(KLCatalogPrintColumns(tree, true).size(), 8);   // no category with category grouping

    const TKLCatalogNodeRec period = item(kPeriod, 10, 20, 3);
    // A printed blank is an empty string, unlike the single space of the tree cell.
    EXPECT_EQ(KLCatalogPrintCell(period, vtcciPricePayable, true), QString());
    EXPECT_EQ(KLCatalogPrintCell(period, vtcciQuantity, true), QString());
    EXPECT_EQ(KLCatalogPrintCell(period, vtcciTotalPayable, true), euro(30));
    const TKLCatalogNodeRec percent = item(kOrdinary, 200, 300, 50, kPercent);
    // The print joins quantity and unit name in one cell, so the percent item shows the "Std." of
    // its record here where the tree shows "50,00%".
    EXPECT_EQ(KLCatalogPrintCell(percent, vtcciQuantity, true), QStringLiteral("50,00 Std."));
    // the print's profit is the difference of the totals
    EXPECT_EQ(KLCatalogPrintCell(percent, vtcciProfit, true), euro(50));
    // The totals are 300 * 50 / 100 = 150 and 200 * 50 / 100 = 100, which gives the 50 checked
    // above, where the tree's profit per unit would be 100. Without the price right the cell is
    // empty.
    EXPECT_EQ(KLCatalogPrintCell(percent, vtcciProfit, false), QString());
}

TEST(CatalogNodes, PrintModelGroupsRowsInTheirOrder)
{
    TKLCatalogNodeRec a = item(kOrdinary, 1, 2, 1);
    TKLCatalogNodeRec b = item(kOrdinary, 1, 2, 1);
    TKLCatalogNodeRec c = item(kOrdinary, 1, 2, 1);
    // The category name stays "Bau"; only the key is changed. The caption "< ohne Kategorie >"
    // expected below therefore comes from the key and not from the name.
    c.itemcategory_nr = kNone;
    TKLCatalogNodeRec d = item(kOrdinary, 1, 2, 1);
    d.currency_lcid = 2057;
    const TKLCatalogPrintModel m = KLCatalogPrintModelOf({a, b, c, d}, {}, true, true, true);
    EXPECT_EQ(m.groupOfRow, (std::vector<int>{0, 0, 0, 1}));
    // Category numbers run on through the whole print and start anew in a new currency: the last
    // row is in "Bau" like the first two, yet it gets 2 and not 0.
    EXPECT_EQ(m.categoryOfRow, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(m.categories[1].caption, QStringLiteral("< ohne Kategorie >"));
    EXPECT_EQ(m.groups[0].caption, GetCurrencySymbol(kEuro));
}

} // namespace
} // namespace kl::test::catalognodes
