// The cells of the invoice item list without a database: the texts of item,
// billing-period and summary lines, the look of the position cell, the
// captions of VAT, discount and surcharge, the fixed place of the summary
// lines in both sort directions, hints, which cells may be edited, and what
// typed texts do (refused numbers and negatives, the down-payment pair, a
// billing period's hours typed as decimal hours or as a duration).

#include "guidkeys.h"
#include "invoiceitemadd.h"
#include "invoiceitemlistcells.h"
#include "invoiceitemlistcellsedit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kl::test::invoiceitemlistcells {
namespace {

// Whether a line bills a period is read from its catalog key alone, not from its minutes or unit.
// The typing tests use this to see if an entry turned the line into an ordinary one: it answers
// false after "2,75" with decimal times and true after "2:15" with h:mm times.
bool billsAPeriod(const TInvoiceItemRec &r)
{
    return KLSameKey(r.catalogitem_nr, QString::fromUtf16(KLInvoiceItemBillingPeriodItem));
}

// Pads n with zeros to the twelve decimal digits of the last key group, so key(77) ends in
// 000000000077. The helpers below take the same small n, so a test names a line by its number
// instead of its key.
QString key(int n)
{
    return QStringLiteral("{9D000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Each test gets a fresh fixture and so starts with an empty model. A test adds lines by number,
// changes their records directly through rec, and reads the result back through the cell
// functions. Fields written this way reach the sums only after RecalcGroupSum.
class InvoiceItemCells : public testing::Test {
protected:
    TKLInvoiceItemListModel model;

    void SetUp() override { setEnv(false); }
    // Replaces the whole environment, so a field not named here goes back to its default. SetUp
    // chooses h:mm times; a test that wants decimal hours calls this again before it adds its
    // lines.
    void setEnv(bool timesDecimal)
    {
        TKLInvoiceItemsEnv env;
        env.timesDecimal = timesDecimal;
        env.timesDecimalDigits = 2;
        model.SetEnv(env);
    }
    // The price is given in whole currency units and stored in ten-thousandths, so the default 10
    // becomes 100000. Rounding keeps a binary fraction just below the wanted step from being cut
    // down by one. The returned position is an index pair, so it goes stale once a line is
    // inserted in front of it.
    TKLInvoiceItemPos add(int n, const QString &text, double vat = 19, double quantity = 1, double price = 10)
    {
        AddEmptyNodeItem(model, TKLInvoiceItemWhere(), key(n), text, QString(), vat, quantity,
                         Currency(std::llround(price * 10000)), TDateTime(45365));
        return model.PosOfNr(key(n));
    }
    // The pointer is followed without a check, so line n must have been added before. The tests
    // call this anew for each access rather than hold the reference while lines are added.
    TInvoiceItemRec &rec(int n) { return *model.FindByNr(key(n)); }
    QString text(const TKLInvoiceItemPos &pos, int column) const { return KLInvoiceItemCellText(model, pos, column); }
    // Summary lines are found by their kind, because their index shifts with the number of items
    // in front of them.
    QString summary(TKLInvoiceItemNodeType kind, int column) const
    {
        return KLInvoiceItemCellText(model, model.FindByNodeType(kind), column);
    }
    // A billing-period line of 90 minutes at 60,00 per hour.
    TKLInvoiceItemPos billingPeriod(int n)
    {
        const TKLInvoiceItemPos pos = add(n, QStringLiteral("Zeitraum"));
        TInvoiceItemRec &r = rec(n);
        // This key makes the line a billing period; until here it is an ordinary item of quantity
        // 1.
        r.catalogitem_nr = QString::fromUtf16(KLInvoiceItemBillingPeriodItem);
        r.itemunit_nr = QString::fromUtf16(KLInvoiceItemUnitHours);
        r.itemunitname = QStringLiteral("Std.");
        r.daterange_minutesneeded = 90;
        r.daterange_priceperhour.value = 600000;
        r.pricesingle.value = 600000;
        // The fields above were written past the model, so the sums must be renewed. 90 minutes
        // are 1.5 hours, and 1.5 times 600000 gives 900000, shown as 90,00. A total of 60,00 would
        // mean that the minutes were ignored and the quantity of 1 was billed.
        model.RecalcGroupSum(true);
        return pos;
    }
};

TEST_F(InvoiceItemCells, PositionTextPercentQuantityAndHiddenHours)
{
    const TKLInvoiceItemPos a = add(1, QStringLiteral("Beratung"));
    const TKLInvoiceItemPos b = add(2, QStringLiteral("Aufschlag"), 19, 12.5);
    // Only the first line gets a position number of its own. This one has none, so its cell falls
    // back to the running number "2", and the grey look tells the two apart.
    rec(1).itemposnumber = QStringLiteral("1.a");
    rec(2).itemunit_nr = QString::fromUtf16(KLInvoiceItemUnitPercent);
    EXPECT_EQ(text(a, kliiOrderpos), QStringLiteral("1.a"));
    EXPECT_FALSE(KLInvoiceItemCellLook(model, a, kliiOrderpos).grey);
    EXPECT_EQ(text(b, kliiOrderpos), QStringLiteral("2"));
    EXPECT_TRUE(KLInvoiceItemCellLook(model, b, kliiOrderpos).grey);
    // With the percent unit the sign is part of the quantity text: 12.5 is written with two
    // decimals and a comma, and the sign follows without a space.
    EXPECT_EQ(text(b, kliiQuantity), QStringLiteral("12,50%"));

    const TKLInvoiceItemPos p = billingPeriod(3);
    rec(3).daterange_hidehours = true;
    // Hidden hours leave a single space in these three cells, not an empty text, so a check with
    // isEmpty would not recognize them. The total stays visible.
    for (int column : {kliiItemUnit, kliiQuantity, kliiPricesingle})
        EXPECT_EQ(text(p, column), QStringLiteral(" ")) << column;
    EXPECT_EQ(text(p, kliiTotal), QStringLiteral("90,00"));
    // Clearing the flag is enough to bring the price back. The flag only governs the texts, so
    // nothing is recalculated here.
    rec(3).daterange_hidehours = false;
    EXPECT_EQ(text(p, kliiPricesingle), QStringLiteral("60,00"));
    EXPECT_EQ(KLInvoiceItemStaticText(model, p, kliiQuantity), QStringLiteral("AZ"));
}

TEST_F(InvoiceItemCells, SummaryCaptionsVATRatesDiscountAndPrepayment)
{
    add(1, QStringLiteral("A"), 19);
    EXPECT_EQ(summary(ntiiTotalVAT, kliiPricesingle), QStringLiteral("MwSt. (19%):"));
    add(2, QStringLiteral("B"), 7);
    // With more than one rate the caption gives the range from the lowest to the highest, whatever
    // the order of the lines: 19 was added before 7 and still stands last.
    EXPECT_EQ(summary(ntiiTotalVAT, kliiPricesingle), QStringLiteral("MwSt. (7%-19%):"));

    struct Case {
        double discount;
        const char *caption;
        const char *sum;
    };
    // The sign of the one percentage field decides between surcharge and discount: -5 is a
    // surcharge and is written as 5%, without its minus, while 2.5 is a discount. Both cases run
    // on the same model, so the captions must also follow a change from one to the other.
    for (const Case &c : {Case{-5, "Zuschlag% (5%):", "Summe mit Zuschlag"},
                          Case{2.5, "Rabatt% (2,5%):", "Rabattierte Summe"}}) {
        model.SetDiscountPercentage(c.discount);
        EXPECT_EQ(summary(ntiiTotalDiscount, kliiPricesingle), QString::fromUtf8(c.caption));
        EXPECT_EQ(summary(ntiiTotalDiscountSum, kliiPricesingle), QString::fromUtf8(c.sum));
        EXPECT_TRUE(KLInvoiceItemCellLook(model, model.FindByNodeType(ntiiTotalDiscountSum), kliiTotal).bold);
    }
    // The prepayment is set as a positive amount, 1000000 for 100,00, and appears with a minus
    // because it lowers what is left to pay.
    model.SetInvoicePaymentPrepaid(1000000);
    EXPECT_EQ(summary(ntiiPrepaid, kliiPricesingle), QStringLiteral("Vorauszahlungen"));
    EXPECT_EQ(summary(ntiiPrepaid, kliiTotal), QStringLiteral("-100,00"));
    EXPECT_EQ(KLInvoiceItemStaticText(model, model.FindByNodeType(ntiiPrepaid), kliiTotal),
              KLInvoiceItemsCurrencySymbol(model));
}

TEST_F(InvoiceItemCells, OpenTimeLinesShowTheirBillingUnitsPrice)
{
    TKLInvoiceItemLine total;
    total.rec.Nodetype = ntiiTimestampGrandTotal;
    TKLInvoiceItemLine open;
    open.rec.Nodetype = ntiiTimestampTotal;
    open.rec.daterange_billingunit_extern = 15;
    open.rec.daterange_priceperbillingunit_extern.value = 212500;
    // push_back stores a copy, so the fields of the open-time line have to be complete before this
    // point.
    total.children.push_back(open);
    // The block is put in front of all other lines, which makes it root 0 and its only child the
    // position {0, 0} used below.
    model.Lines().insert(model.Lines().begin(), total);
    const TKLInvoiceItemPos pos{0, 0};
    EXPECT_EQ(KLInvoiceItemStaticText(model, pos, kliiItemDate), QStringLiteral("(21,25 €/15min)"));
    // Env is copied, changed and set again, which keeps the other settings. With prices hidden a
    // question mark replaces the amount 21,25, but the billing unit stays readable.
    TKLInvoiceItemsEnv env = model.Env();
    env.pricesVisible = false;
    model.SetEnv(env);
    EXPECT_EQ(KLInvoiceItemStaticText(model, pos, kliiItemDate), QStringLiteral("(? €/15min)"));
    // A billing unit of 0 minutes gives no price text at all, even though the price itself is
    // still set.
    model.Lines()[0].children[0].rec.daterange_billingunit_extern = 0;
    EXPECT_TRUE(KLInvoiceItemStaticText(model, pos, kliiItemDate).isEmpty());
}

TEST_F(InvoiceItemCells, SummaryLinesKeepTheirPlaceInBothDirections)
{
    add(1, QStringLiteral("Anfahrt"));
    add(2, QStringLiteral("zubehör"));
    add(3, QStringLiteral("Montage"));
    // Discount, Skonto and prepayment are set so that their summary lines take part in the sorting
    // too, next to footer, VAT and final total.
    model.SetDiscountPercentage(3);
    model.SetSkontoPercentage(2);
    model.SetSkontoDays(10);
    model.SetInvoicePaymentPrepaid(50000);
    // The order comes back as root indices into the model's lines, which stay where they are.
    // Items are written out by name and other lines by the number of their kind, so one list can
    // be compared for both.
    const auto shown = [&](int column, bool descending) {
        QStringList out;
        for (int root : KLInvoiceItemsShownOrder(model, column, descending)) {
            const TInvoiceItemRec &r = model.Lines()[size_t(root)].rec;
            out << (r.Nodetype == ntiiInvoiceItem ? r.invoiceitemname : QString::number(int(r.Nodetype)));
        }
        return out;
    };
    const QStringList sums{QString::number(ntiiFooter), QString::number(ntiiTotalDiscount),
                           QString::number(ntiiTotalDiscountSum), QString::number(ntiiTotalVAT),
                           QString::number(ntiiPrepaid), QString::number(ntiiFooterTotal),
                           QString::number(ntiiSkonto)};
    EXPECT_EQ(shown(kliiItemtext, true), QStringList({"zubehör", "Montage", "Anfahrt"}) + sums);
    EXPECT_EQ(shown(kliiItemtext, false), QStringList({"Anfahrt", "Montage", "zubehör"}) + sums);
    EXPECT_EQ(shown(kliiOrderpos, true), QStringList({"Montage", "zubehör", "Anfahrt"}) + sums);
    // columns without an order keep the list's
    EXPECT_EQ(shown(kliiTotal, true), QStringList({"Anfahrt", "zubehör", "Montage"}) + sums);
}

TEST_F(InvoiceItemCells, HintsAndLookOfLines)
{
    const TKLInvoiceItemPos a = add(1, QStringLiteral("Beratung"));
    SetItemComment(model, a.root, QStringLiteral("  vor Ort  "));
    // The hint puts the item text first, then an empty line, a heading and the comment. The blanks
    // around the stored comment are trimmed away.
    EXPECT_EQ(KLInvoiceItemHint(model, a, kliiItemtext), QStringLiteral("Beratung\r\n\r\nKommentar\r\nvor Ort"));
    EXPECT_TRUE(KLInvoiceItemCellLook(model, a, kliiItemtext).hintMark);
    rec(1).invoiceitemname.clear();
    // Without an item text the hint starts at the heading, with no empty line left over in front
    // of it.
    EXPECT_EQ(KLInvoiceItemHint(model, a, kliiItemtext), QStringLiteral("Kommentar\r\nvor Ort"));
    EXPECT_TRUE(KLInvoiceItemHint(model, {a.root, 0}, kliiItemtext).isEmpty());
    rec(1).invoiceitemname = QString(1500, u'x');
    // The text alone has 1500 characters and the comment would come on top, so the hint is cut to
    // 1000 in all.
    EXPECT_EQ(KLInvoiceItemHint(model, a, kliiItemtext).size(), 1000);

    struct Case {
        TKLInvoiceItemType type;
        TKLInvoiceItemCellMark mark;
    };
    int n = 10;
    for (const Case &c : {Case{kliiElementSeperator, TKLInvoiceItemCellMark::SeparatorLine},
                          Case{kliiElementPageBreak, TKLInvoiceItemCellMark::PageBreakLine},
                          Case{kliiElementTitle, TKLInvoiceItemCellMark::TitleFill},
                          Case{kliiElementSubTotal, TKLInvoiceItemCellMark::SubtotalBox}}) {
        // Counting on from 10 gives the elements the keys 11 to 14, clear of the item's key 1. The
        // call returns a root index, so the position is completed with child -1, which addresses
        // the root line itself.
        const int root = AddElementNodeItem(model, TKLInvoiceItemWhere(), c.type, key(++n), QString(), QString());
        EXPECT_EQ(KLInvoiceItemCellLook(model, {root, -1}, kliiItemtext).mark, c.mark) << int(c.type);
    }
    EXPECT_EQ(KLInvoiceItemCellLook(model, model.FindByNodeType(ntiiFooter), kliiTotal).mark,
              TKLInvoiceItemCellMark::FooterLines);
    rec(1).itemcategory_nr = key(77);
    rec(1).itemcategorycolor = 0x00FF00;
    EXPECT_EQ(KLInvoiceItemCellLook(model, a, kliiItemCategory).categoryBox, 0x00FF00);
    // The colour is still in the record, but the key for no category suppresses the box. The
    // category key has to be tested before the colour is used.
    rec(1).itemcategory_nr = QString::fromUtf16(KLInvoiceItemNoneKey);
    EXPECT_EQ(KLInvoiceItemCellLook(model, a, kliiItemCategory).categoryBox, 0);
    rec(1).pricesingle.value = -100000;
    // The total still holds the old 10,00 until this recalculation turns it into -10,00. The
    // maroon look is checked on the total cell, so it would fail without this step.
    model.RecalcGroupSum(false);
    EXPECT_TRUE(KLInvoiceItemCellLook(model, a, kliiTotal).maroon);
}

TEST_F(InvoiceItemCells, WhichCellsMayBeEdited)
{
    const TKLInvoiceItemPos a = add(1, QStringLiteral("A"));
    const TKLInvoiceItemPos p = billingPeriod(2);
    const int sep = AddElementNodeItem(model, TKLInvoiceItemWhere(), kliiElementSeperator, key(3), QString(), QString());
    const int title = AddElementNodeItem(model, TKLInvoiceItemWhere(), kliiElementTitle, key(4), QString(), QStringLiteral("T"));
    struct Case {
        const char *what;
        TKLInvoiceItemPos pos;
        int column;
        bool readOnly;
        bool editable;
    };
    // The first and fifth rows name the same cell and differ only in the read-only flag, which
    // therefore overrules the cell's own answer. A billing period refuses its unit and catalog
    // number but accepts its hours, and a title accepts even the total column because its editor
    // is a dialog for the whole element.
    const Case cases[] = {
        {"item quantity", a, kliiQuantity, false, true},
        {"item amount", a, kliiTotal, false, false},
        {"item VAT", a, kliiVAT, false, false},
        {"item VAT rate (rounding per line)", a, kliiVATPercent, false, true},
        {"read-only", a, kliiQuantity, true, false},
        {"billing period unit", p, kliiItemUnit, false, false},
        {"billing period number", p, kliiCatalogItemNumber, false, false},
        {"billing period hours", p, kliiQuantity, false, true},
        {"separator", {sep, -1}, kliiItemtext, false, false},
        {"title any column", {title, -1}, kliiTotal, false, true},
        {"summary", model.FindByNodeType(ntiiFooter), kliiItemtext, false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLInvoiceItemCanEdit(model, c.pos, c.column, c.readOnly), c.editable) << c.what;
    EXPECT_EQ(KLInvoiceItemEditorFor(model, {title, -1}, kliiQuantity).kind, TKLInvoiceItemEditorKind::ElementDialog);
    // The fixture runs with h:mm times, hence the duration editor. With decimal times the same
    // cell gets a number editor, as the billing-period test shows.
    EXPECT_EQ(KLInvoiceItemEditorFor(model, p, kliiQuantity).kind, TKLInvoiceItemEditorKind::Duration);
    EXPECT_EQ(KLInvoiceItemEditorFor(model, a, kliiItemUnit).kind, TKLInvoiceItemEditorKind::UnitCombo);
    // A line marked as deleted refuses the very cell that the table above found editable.
    rec(2).nodedeleted = true;
    EXPECT_FALSE(KLInvoiceItemCanEdit(model, p, kliiQuantity, false));
}

TEST_F(InvoiceItemCells, TypedNumbersAreCheckedAndTheOldValueKept)
{
    const TKLInvoiceItemPos a = add(1, QStringLiteral("A"), 19, 3);
    struct Case {
        int column;
        const char *typed;
        const char *message;
    };
    // The refusals cover text that is no number, a number with a stray letter at its end, values
    // below zero down to one hundredth, and a day the calendar does not have.
    const Case cases[] = {
        {kliiQuantity, "abc", "\"abc\" ist keine gültige Zahl."},
        {kliiPricesingle, "12,5x", "\"12,5x\" ist keine gültige Zahl."},
        {kliiDiscount, "-5", "Wert darf nicht unter 0 sein."},
        {kliiDiscountPrice, "-0,01", "Wert darf nicht unter 0 sein."},
        {kliiVATPercent, "-7", "Wert darf nicht unter 0 sein."},
        {kliiItemDate, "31.02.2024", "\"31.02.2024\" ist kein gültiges Datum."},
    };
    for (const Case &c : cases) {
        // Adding the line or an earlier step may have set the flag, so it is cleared for each
        // case. Only then does IsModified show that a refused text changed nothing.
        model.SetModified(false);
        // This is a copy on purpose: a reference would follow the record and compare it with
        // itself.
        const TInvoiceItemRec before = rec(1);
        const TKLInvoiceItemCellEdit done = KLInvoiceItemNewText(model, a, c.column, QString::fromUtf8(c.typed));
        EXPECT_FALSE(done.accepted) << c.typed;
        EXPECT_TRUE(done.reopenEditor) << c.typed;
        // The reason for the refusal is left in the model, while the returned value only tells
        // whether to accept and whether to open the editor again.
        EXPECT_EQ(model.InputMessage, QString::fromUtf8(c.message));
        EXPECT_FALSE(model.IsModified()) << c.typed;
        EXPECT_EQ(rec(1).quantity, before.quantity);
        EXPECT_EQ(rec(1).pricesingle.value, before.pricesingle.value);
        EXPECT_EQ(rec(1).discountpercentage, before.discountpercentage);
        EXPECT_EQ(rec(1).itemdate, before.itemdate);
    }
    // a good number clears the message and recalculates
    const TKLInvoiceItemCellEdit done = KLInvoiceItemNewText(model, a, kliiQuantity, QStringLiteral("2,5\r\n"));
    // The line break at the end of the typed text does not make the number invalid. The new
    // quantity reaches the total at once: 2.5 times 100000 gives 250000.
    EXPECT_TRUE(done.accepted);
    EXPECT_TRUE(model.InputMessage.isEmpty());
    EXPECT_TRUE(model.IsModified());
    EXPECT_FLOAT_EQ(rec(1).quantity, 2.5f);
    EXPECT_EQ(rec(1).total.value, 250000);
}

TEST_F(InvoiceItemCells, DownPaymentPairAndDiscountPair)
{
    const TKLInvoiceItemPos a = add(1, QStringLiteral("A"), 19, 1, 200);
    ASSERT_TRUE(KLInvoiceItemNewText(model, a, kliiDownpaymentPercentage, QStringLiteral("30")).accepted);
    // Typing one half of the pair resets the other, and the reset values differ. A typed
    // percentage of 30 leaves -10000 in the price, not 0, while a typed price of 50,00 sets the
    // percentage to 100. Code that reads the pair must not expect 0 for the unused half.
    EXPECT_EQ(rec(1).downpaymentprice.value, -10000);
    EXPECT_FLOAT_EQ(rec(1).downpaymentpercentage, 30.f);
    ASSERT_TRUE(KLInvoiceItemNewText(model, a, kliiDownpaymentPrice, QStringLiteral("50,00")).accepted);
    EXPECT_FLOAT_EQ(rec(1).downpaymentpercentage, 100.f);
    EXPECT_EQ(rec(1).downpaymentprice.value, 500000);

    ASSERT_TRUE(KLInvoiceItemNewText(model, a, kliiDiscount, QStringLiteral("10")).accepted);
    // The discount pair resets to 0 on both sides, unlike the down payment, so only the half typed
    // last is in effect.
    EXPECT_EQ(rec(1).discountprice.value, 0);
    ASSERT_TRUE(KLInvoiceItemNewText(model, a, kliiDiscountPrice, QStringLiteral("5")).accepted);
    EXPECT_FLOAT_EQ(rec(1).discountpercentage, 0.f);
    EXPECT_EQ(rec(1).discountprice.value, 50000);
}

TEST_F(InvoiceItemCells, BillingPeriodHoursTypedAsDecimalOrDuration)
{
    // decimal times: the line becomes an ordinary one of that quantity
    setEnv(true);
    const TKLInvoiceItemPos p = billingPeriod(1);
    EXPECT_EQ(KLInvoiceItemEditorFor(model, p, kliiQuantity).kind, TKLInvoiceItemEditorKind::Number);
    ASSERT_TRUE(KLInvoiceItemNewText(model, p, kliiQuantity, QStringLiteral("2,75")).accepted);
    // A typed decimal quantity ends the link to the period: the catalog key changes and the
    // minutes go to 0, so the line is billed by its quantity of 2.75 alone.
    EXPECT_FALSE(billsAPeriod(rec(1)));
    EXPECT_EQ(rec(1).daterange_minutesneeded, 0);
    EXPECT_FLOAT_EQ(rec(1).quantity, 2.75f);

    // decimal times, a new unit price: hours from the minutes, the hourly price too
    const TKLInvoiceItemPos q = billingPeriod(2);
    ASSERT_TRUE(KLInvoiceItemNewText(model, q, kliiPricesingle, QStringLiteral("80")).accepted);
    EXPECT_FALSE(billsAPeriod(rec(2)));
    // The price was typed, not the quantity, so the hours must be carried over from the minutes
    // before the line becomes an ordinary one: 90 / 60 = 1.5.
    EXPECT_FLOAT_EQ(rec(2).quantity, 1.5f);
    EXPECT_EQ(rec(2).pricesingle.value, 800000);

    // h:mm: the text is a duration, the line keeps billing its period
    setEnv(false);
    const TKLInvoiceItemPos r = billingPeriod(3);
    ASSERT_TRUE(KLInvoiceItemNewText(model, r, kliiQuantity, QStringLiteral("2:15")).accepted);
    EXPECT_TRUE(billsAPeriod(rec(3)));
    // "2:15" is 2 * 60 + 15 = 135 minutes.
    EXPECT_EQ(rec(3).daterange_minutesneeded, 135);
    // 75 is no valid minute part. The text is refused as a whole instead of being carried over to
    // 3:15, and the earlier 135 minutes stay.
    EXPECT_FALSE(KLInvoiceItemNewText(model, r, kliiQuantity, QStringLiteral("2:75")).accepted);
    EXPECT_EQ(rec(3).daterange_minutesneeded, 135);
}

// Pictures stand in the first visible column only: the open-time lines take
// theirs from the program's icons, item lines from the project icons above 10.
TEST_F(InvoiceItemCells, PicturesOfTheFirstColumnAndTheLinesThatTakeTheFocus)
{
    const TKLInvoiceItemPos item = add(1, QStringLiteral("Beratung"));
    TKLInvoiceItemLine total;
    total.rec.Nodetype = ntiiTimestampGrandTotal;
    total.rec.nodeimageindex = 135;
    TKLInvoiceItemLine open;
    open.rec.Nodetype = ntiiTimestampTotal;
    open.rec.nodeimageindex = 61;
    total.children.push_back(open);
    model.Lines().insert(model.Lines().begin(), total);
    const TKLInvoiceItemPos grand{0, -1};
    const TKLInvoiceItemPos line{0, 0};
    // The block inserted at the front moved the item from root 0 to root 1, so the position taken
    // when it was added now points at the block. It has to be looked up again by key.
    const TKLInvoiceItemPos shifted = model.PosOfNr(key(1));
    const TKLInvoiceItemPos footer = model.FindByNodeType(ntiiFooter);
    // The loop below follows the pointer from At for this position, so an invalid one has to end
    // the test here.
    ASSERT_TRUE(footer.valid());
    using L = TKLInvoiceItemImageList;
    struct Case {
        TKLInvoiceItemPos pos;
        int image;          // the line's picture index
        int column;
        int first;          // the first visible column
        TKLInvoiceItemCellImage want;
    };
    // The kind of line picks the picture list, and the index decides whether an item has a
    // picture: 10 gives none, 11 is the first that does. The fourth row makes the date the first
    // visible column, which shows that the picture follows that column and is not tied to the
    // position cell.
    const Case cases[] = {
        {grand, 135, kliiOrderpos, kliiOrderpos, {L::Gui, 135}},
        {line, 61, kliiOrderpos, kliiOrderpos, {L::Gui, 61}},
        {line, 61, kliiItemtext, kliiOrderpos, {}},
        {line, 61, kliiItemDate, kliiItemDate, {L::Gui, 61}},
        {shifted, 0, kliiOrderpos, kliiOrderpos, {}},
        {shifted, 10, kliiOrderpos, kliiOrderpos, {}},
        {shifted, 11, kliiOrderpos, kliiOrderpos, {L::ProjectTree, 11}},
        {shifted, 11, kliiItemtext, kliiOrderpos, {}},
        {footer, -1, kliiOrderpos, kliiOrderpos, {}},
    };
    for (const Case &c : cases) {
        // Each case writes its own index first, so the cases do not depend on their order or on
        // the indices set above.
        model.At(c.pos)->rec.nodeimageindex = c.image;
        const TKLInvoiceItemCellImage got = KLInvoiceItemCellImage(model, c.pos, c.column, c.first);
        EXPECT_EQ(got, c.want) << c.pos.root << "/" << c.pos.child << " column " << c.column << " image " << c.image;
    }
    Q_UNUSED(item);
    // the focus rests on items, their comments and the open times, never on a summary line
    EXPECT_TRUE(KLInvoiceItemCanFocus(model, shifted));
    EXPECT_TRUE(KLInvoiceItemCanFocus(model, grand));
    EXPECT_TRUE(KLInvoiceItemCanFocus(model, line));
    for (TKLInvoiceItemNodeType kind : {ntiiFooter, ntiiTotalVAT, ntiiFooterTotal})
        EXPECT_FALSE(KLInvoiceItemCanFocus(model, model.FindByNodeType(kind))) << int(kind);
}

} // namespace
} // namespace kl::test::invoiceitemlistcells
