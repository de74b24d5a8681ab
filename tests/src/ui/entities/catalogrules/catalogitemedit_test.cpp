// The catalog item dialog's rules without a database: the numbers typed into
// the VAT and quantity fields, the VAT range checked on leaving the field,
// the sums with the unit "Prozent", and the state of the controls.

#include "catalogitemedit.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The unit whose quantity is counted in hundredths; the sums below are tested with it, with the
// hours and with no unit.
const QString kCatRulesPercent = QStringLiteral("{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}");
const QString kCatRulesHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");

TEST(CatalogItemEditRules, ATypedNumberIsTakenAndAnythingElseKeepsTheOldValue)
{
    struct Case {
        QString text;
        double expected;
    };
    // Input is read the German way, with the comma as decimal sign and the dot between thousands:
    // "1.234,25" is 1234.25. Blanks around the number are accepted, but a trailing sign as in
    // "7,5%" rejects the whole text. "1e999" is too large for a double and counts as no number.
    const QList<Case> cases = {
        {QStringLiteral("19"), 19.0},
        {QStringLiteral(" 7,5 "), 7.5},
        {QStringLiteral("1.234,25"), 1234.25},
        {QStringLiteral("-2"), -2.0},
        {QStringLiteral("abc"), 16.0},
        {QStringLiteral(""), 16.0},
        {QStringLiteral("7,5%"), 16.0},
        {QStringLiteral("1e999"), 16.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The old value 16.0 is no result of a valid text in the table, so a fallback cannot be
        // mistaken for a parsed number.
        EXPECT_EQ(KLCatalogItemNumberOfText(c.text, 16.0), c.expected);
    }
}

TEST(CatalogItemEditRules, TheVatMustLieInZeroToHundredWhenTheFieldIsLeft)
{
    struct Case {
        double typed;
        double value;
        bool refused;
    };
    // Both limits belong to the range: 100 is taken, 100.01 is not. A refused entry yields the old
    // value 7 instead of being clamped, so 101 gives 7 and not 100.
    const QList<Case> cases = {
        {0, 0, false}, {19, 19, false}, {100, 100, false}, {101, 7, true}, {100.01, 7, true}, {-1, 7, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const TKLCatalogItemVatCheck check = KLCatalogItemCheckVat(c.typed, 7);
        EXPECT_EQ(check.value, c.value);
        EXPECT_EQ(check.refused, c.refused);
    }
}

TEST(CatalogItemEditRules, TheSumsCountTheQuantityOfThePercentUnitInHundredths)
{
    struct Case {
        QString unit;
        double quantity;
        double payable;
        double accountable;
        double sumPayable;
        double sumAccountable;
    };
    // With the percent unit 10 of 50.00 is 50.00 * 10 / 100 = 5.00; with hours 3 * 12.5 = 37.5. An
    // empty unit counts the quantity in full. In the last row 0.5 * 0.0001 = 0.00005 goes down to
    // the even 0.0000, while 0.5 * 0.0003 = 0.00015 goes up to the even 0.0002.
    const QList<Case> cases = {
        {kCatRulesPercent, 50, 0, 200.00, 0, 100.00},
        {kCatRulesPercent, 10, 50.00, 0, 5.00, 0},
        {kCatRulesHours, 3, 12.5, 80.0, 37.5, 240.0},
        {kCatRulesHours, 0.3333, 1.00, 3.00, 0.3333, 0.9999},
        {QString(), 0.5, 0.0001, 0.0003, 0.0000, 0.0002},   // halves to even at four decimals
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        TKLCatalogItemEditValues v;
        v.itemunit_nr = c.unit;
        v.quantity = c.quantity;
        v.pricePayable = CurrencyFromDouble(c.payable);
        v.priceAccountable = CurrencyFromDouble(c.accountable);
        const TKLCatalogItemEditSums sums = KLCatalogItemEditSumsOf(v);
        // Both sides are currency values with four decimals, so they can be compared exactly,
        // without a tolerance.
        EXPECT_EQ(sums.sumPayable, CurrencyFromDouble(c.sumPayable));
        EXPECT_EQ(sums.sumAccountable, CurrencyFromDouble(c.sumAccountable));
    }
}

TEST(CatalogItemEditRules, TheControlsFollowTheValuesRightsAndChanges)
{
    TKLCatalogItemEditFacts editor;
    editor.canCreate = editor.canEdit = editor.pricesVisible = true;
    TKLCatalogItemEditFacts createOnly = editor;
    createOnly.canEdit = false;
    // The baseline of the cases: complete, so that it can be saved and no field is missing. Each
    // case changes only what it is about, so a different result comes from that change.
    TKLCatalogItemEditValues good;
    good.itemname = QStringLiteral("Wartung");
    good.quantity = 1;
    good.priceAccountable = CurrencyFromDouble(10);
    good.accountable = true;

    // change alters a fresh copy of the baseline input, and check looks at the state computed from
    // it. A check names only the controls its case is about.
    struct Case {
        const char *what;
        std::function<void(TKLCatalogItemEditInput &)> change;
        std::function<void(const TKLCatalogItemEditState &)> check;
    };
    const QList<Case> cases = {
        {"unchanged: nothing to save, \"Schließen\"", [](TKLCatalogItemEditInput &i) { i.changed = false; },
         [](const TKLCatalogItemEditState &s) {
             // The values are complete here too, so it is the missing change alone that turns
             // saving off.
             EXPECT_FALSE(s.saveEnabled);
             EXPECT_FALSE(s.modifiedMark);
             EXPECT_EQ(s.cancelCaption, QStringLiteral("Schließen"));
         }},
        {"changed: saving, \"Abbruch\" and the mark", [](TKLCatalogItemEditInput &) {},
         [](const TKLCatalogItemEditState &s) {
             EXPECT_TRUE(s.saveEnabled);
             EXPECT_TRUE(s.modifiedMark);
             EXPECT_EQ(s.cancelCaption, QStringLiteral("Abbruch"));
             EXPECT_TRUE(s.editable);
             EXPECT_TRUE(s.saveAndNewVisible);
             EXPECT_FALSE(s.highlightName);
             EXPECT_FALSE(s.highlightQuantity);
             EXPECT_FALSE(s.highlightAccountable);
         }},
        {"a blank name passes the button check", [](TKLCatalogItemEditInput &i) { i.values.itemname = QStringLiteral("  "); },
         [](const TKLCatalogItemEditState &s) { EXPECT_TRUE(s.saveEnabled); }},
        {"an empty name", [](TKLCatalogItemEditInput &i) { i.values.itemname.clear(); },
         [](const TKLCatalogItemEditState &s) {
             // Only a name of length zero blocks the button. The blanks of the case before pass
             // here and are refused later, by the write.
             EXPECT_FALSE(s.saveEnabled);
             EXPECT_TRUE(s.highlightName);
         }},
        {"quantity 0", [](TKLCatalogItemEditInput &i) { i.values.quantity = 0; },
         [](const TKLCatalogItemEditState &s) {
             EXPECT_FALSE(s.saveEnabled);
             EXPECT_TRUE(s.highlightQuantity);
         }},
        {"a negative quantity", [](TKLCatalogItemEditInput &i) { i.values.quantity = -1; },
         [](const TKLCatalogItemEditState &s) {
             // Saving needs a quantity above 0, but the highlight stands for a missing value,
             // meaning exactly 0. A quantity of -1 therefore blocks the save without marking the
             // field.
             EXPECT_FALSE(s.saveEnabled);
             EXPECT_FALSE(s.highlightQuantity);
         }},
        {"not accountable: the sale price is off and not missing",
         [](TKLCatalogItemEditInput &i) {
             // The price is set to 0 as well, since that is what would mark the field on an
             // accountable item. The case shows that the mark depends on both values.
             i.values.accountable = false;
             i.values.priceAccountable = 0;
         },
         [](const TKLCatalogItemEditState &s) {
             EXPECT_FALSE(s.salesEnabled);
             EXPECT_FALSE(s.highlightAccountable);
         }},
        {"accountable with sale price 0", [](TKLCatalogItemEditInput &i) { i.values.priceAccountable = 0; },
         [](const TKLCatalogItemEditState &s) {
             EXPECT_TRUE(s.salesEnabled);
             EXPECT_TRUE(s.highlightAccountable);
         }},
        {"the purchase price follows the sum before",
         [](TKLCatalogItemEditInput &i) {
             // Quantity 1 at 5 gives the sum 5, while the sum before was 0. The previous sum has
             // to be set here because the loop starts every case with 1.
             i.values.pricePayable = CurrencyFromDouble(5);
             i.previousSumPayable = 0;
         },
         [](const TKLCatalogItemEditState &s) {
             EXPECT_TRUE(s.highlightPayable);
             EXPECT_EQ(s.sums.sumPayable, CurrencyFromDouble(5));
         }},
        {"only the create right: everything off, save and new shown",
         [&](TKLCatalogItemEditInput &i) { i.facts = createOnly; },
         [](const TKLCatalogItemEditState &s) {
             // The facts say that creating is allowed and editing is not. The fields follow the
             // edit right, and the save-and-new button follows the create right, as the next case
             // shows from the other side.
             EXPECT_FALSE(s.editable);
             EXPECT_TRUE(s.saveAndNewVisible);
         }},
        {"without the create right no save and new",
         [&](TKLCatalogItemEditInput &i) { i.facts.canCreate = false; },
         [](const TKLCatalogItemEditState &s) { EXPECT_FALSE(s.saveAndNewVisible); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so no change carries over to the next. The change must run
        // before the controls are computed, as it works on the input and not on the state.
        TKLCatalogItemEditInput input;
        input.values = good;
        input.facts = editor;
        input.changed = true;
        input.previousSumPayable = CurrencyFromDouble(1);
        c.change(input);
        c.check(KLCatalogItemEditControls(input));
    }
}

TEST(CatalogItemEditRules, TheDialogOpensWithACatalogRightAndThePricesVisible)
{
    struct Case {
        bool create, edit, prices, opens;
    };
    // Prices must be visible and at least one of the two rights present. Both rights without
    // prices do not open the dialog, and neither do visible prices without a right.
    const QList<Case> cases = {
        {true, false, true, true}, {false, true, true, true},   {true, true, false, false},
        {false, false, true, false}, {true, true, true, true},
    };
    for (const Case &c : cases) {
        TKLCatalogItemEditFacts f;
        f.canCreate = c.create;
        f.canEdit = c.edit;
        f.pricesVisible = c.prices;
        // The flags are added to the message because no trace names the failing row.
        EXPECT_EQ(KLCatalogItemEditMayOpen(f), c.opens) << c.create << c.edit << c.prices;
    }
}

TEST(CatalogItemEditRules, TheValuesGoIntoTheItemTrimmedAndBack)
{
    TKLCatalogitemData item;
    TKLCatalogItemEditValues v;
    // 2 blanks and 250 letters make 252 characters. The cut to 200 keeps the blanks and 198
    // letters, and trimming then leaves 198. Trimming first would leave 200, so the expected
    // length fixes the order of the two steps.
    v.itemname = QStringLiteral("  ") + QString(250, u'x');
    // Blanks and breaks at the end are removed, while the break between the two lines stays.
    v.comment = QStringLiteral("Zeile 1\nZeile 2 \n\r\n  ");
    // A negative number is stored as 0.
    v.itemnumber = -3;
    v.currency_lcid = 2057;
    // The array counts from 0 and the item's fields from 1, so index 4 belongs to userdefined5.
    // The last check reads it back through the opposite conversion, so a shift in only one
    // direction would be noticed.
    v.userdefined[4] = QStringLiteral("fünf");
    KLCatalogItemApplyValues(item, v);
    EXPECT_EQ(item.itemname, QString(198, u'x'));   // at most 200 characters, then trimmed
    EXPECT_EQ(item.comment, QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(item.itemnumber, 0);
    EXPECT_EQ(item.currency_lcid, 2057);
    EXPECT_EQ(item.userdefined5, QStringLiteral("fünf"));
    EXPECT_EQ(KLCatalogItemEditValuesOf(item).userdefined[4], QStringLiteral("fünf"));
}

} // namespace
} // namespace kl::test
