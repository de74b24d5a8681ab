// Editing quote item cells in place on every test server: typed numbers in
// the user's format, refused texts with the message and the old value kept,
// a catalog number filling the item from its catalog item (the quantity as
// stored), categories and units found by name (texts bound, never part of
// the statement).

#include "quoteitem_testdb.h"

#include "quoteitemcells.h"
#include "quoteitemcommands.h"

namespace kl::test {
namespace {

// Each test starts from the item built by oneItem(), so an expected value that still reads 2,
// 100,00 or "Beratung" means the edit left that field alone.
class QuoteItemCellsDb : public QuoteItemDbTest {
protected:
    // One free item "Beratung", 2 × 100,00 at 19 %.
    TKLQuoteItemModel oneItem()
    {
        TKLQuoteItemModel m = model();
        AddEmptyNodeItem(m, -1, qiItem(1), QStringLiteral("Beratung"), 19, 2, CurrencyFromDouble(100), 0);
        // Cleared so that IsModified() after an edit reports that edit and not the adding of the
        // item.
        m.SetModified(false);
        return m;
    }
    // The index counts in Items(), not in the rows on screen; comment rows use the index of their
    // item too.
    static TKLQuoteRowRef item0() { return TKLQuoteRowRef{TKLQuoteRowKind::Item, 0}; }
};

TEST_F(QuoteItemCellsDb, NumberCellsTakeTypedNumbersAndRefuseOtherTexts)
{
    struct Case {
        int column;
        QString typed;
        bool accepted;
        double quantity;       // afterwards
        double price;
        double total;
        QString message;
    };
    // Refused rows repeat 2, 100 and 200 because the old values must survive. The price keeps four
    // decimals while the total is rounded to cents: 2 × 12,3456 = 24,6912 gives 24,69. A discount
    // of 10 % takes 20,00 off 200,00. A trailing line break with blanks is dropped before reading,
    // but a thousands point is refused.
    const QList<Case> cases{
        {qicQuantity, QStringLiteral("abc"), false, 2, 100, 200, QStringLiteral("\"abc\" ist keine gültige Zahl.")},
        {qicQuantity, QStringLiteral("2,5"), true, 2.5, 100, 250, QString()},
        {qicQuantity, QStringLiteral("3\r\n  "), true, 3, 100, 300, QString()},
        {qicPrice, QStringLiteral("12,3456"), true, 2, 12.3456, 24.69, QString()},
        {qicPrice, QStringLiteral("1e300"), false, 2, 100, 200, QStringLiteral("\"1e300\" ist keine gültige Zahl.")},
        {qicPrice, QStringLiteral("1.234,50"), false, 2, 100, 200,
         QStringLiteral("\"1.234,50\" ist keine gültige Zahl.")},
        {qicDiscountPercent, QStringLiteral("10"), true, 2, 100, 180, QString()},
        {qicDiscountPrice, QStringLiteral("x"), false, 2, 100, 200, QStringLiteral("\"x\" ist keine gültige Zahl.")},
        {qicCatalogNumber, QStringLiteral("fünf"), false, 2, 100, 200,
         QStringLiteral("\"fünf\" ist keine gültige Zahl.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A fresh model for each case, since an accepted edit would change the starting values of
        // the next one.
        TKLQuoteItemModel m = oneItem();
        const TKLQuoteCellEdit edit = QuoteItemNewText(m, *main, item0(), c.column, c.typed);
        EXPECT_EQ(edit.accepted, c.accepted);
        EXPECT_EQ(edit.reopenEditor, !c.accepted);
        EXPECT_EQ(m.IsModified(), c.accepted);
        EXPECT_EQ(m.InputMessage, c.message);
        EXPECT_EQ(m.Items()[0].quantity, c.quantity);
        EXPECT_EQ(m.Items()[0].price, CurrencyFromDouble(c.price));
        EXPECT_EQ(m.Items()[0].total, CurrencyFromDouble(c.total));
        // With one item and no discount on the quote, the sum must equal the item's total, which
        // shows that the edit also refreshed the sums.
        EXPECT_EQ(m.TotalPrice(), CurrencyFromDouble(c.total));
    }
}

TEST_F(QuoteItemCellsDb, ACatalogNumberFillsTheItemFromItsLiveCatalogItem)
{
    struct Case {
        QString typed;
        QString text;
        int number;
        double quantity;
        double price;
        QString unit;
        QString category;
        QString comment;
    };
    // Filling from the catalog leaves the short form in itemunitname ("Std.", "Stk."), unlike
    // typing "Stk." into the unit cell, which yields "Stück". Where no catalog item is found, unit
    // and category are expected as a single blank, not as an empty string.
    const QList<Case> cases{
        // the quantity as stored: 0,5 hours stay 0,5
        {QStringLiteral("5"), QStringLiteral("Wartung"), 5, 0.5, 120, QStringLiteral("Std."),
         QStringLiteral("Dienstleistungen"), QStringLiteral("Monatlich")},
        {QStringLiteral("6"), QStringLiteral("Montage"), 6, 2, 65.5, QStringLiteral("Stk."),
         QStringLiteral("Dienstleistungen"), QString()},
        // a cancelled or unknown number only changes the number
        {QStringLiteral("7"), QStringLiteral("Beratung"), 7, 2, 100, QStringLiteral(" "), QStringLiteral(" "), QString()},
        {QStringLiteral("99"), QStringLiteral("Beratung"), 99, 2, 100, QStringLiteral(" "), QStringLiteral(" "), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TKLQuoteItemModel m = oneItem();
        const TKLQuoteCellEdit edit = QuoteItemNewText(m, *main, item0(), qicCatalogNumber, c.typed);
        EXPECT_TRUE(edit.accepted);
        const TQuoteItemValues &v = m.Items()[0];
        EXPECT_EQ(v.itemtext, c.text);
        EXPECT_EQ(v.catalogitemnumber, c.number);
        EXPECT_EQ(v.quantity, c.quantity);
        EXPECT_EQ(v.price, CurrencyFromDouble(c.price));
        EXPECT_EQ(v.itemunitname, c.unit);
        EXPECT_EQ(v.itemcategoryname, c.category);
        EXPECT_EQ(v.comment, c.comment);
        // AddQuoteItemsFromCatalog gives "Wartung" its catalog rate of 7 %; typing the number into
        // an existing item does not.
        EXPECT_EQ(v.vatpercentage, 19.0);   // the rate stays
        // Number 5 gives 0,5 × 120,00 = 60,00, so the total must be recomputed after both quantity
        // and price were replaced.
        EXPECT_EQ(v.total, MoneyTimes(CurrencyFromDouble(c.price), c.quantity));
    }
}

TEST_F(QuoteItemCellsDb, CategoriesAndUnitsAreFoundByNameOrShortForm)
{
    struct Case {
        int column;
        QString typed;
        QString key;
        QString name;
    };
    // A name that is not found is still accepted, but leaves key and name empty. The text with
    // "or" would match a category if its quotes ended the string in the statement, so an empty key
    // shows that it was compared as plain text.
    const QList<Case> cases{
        {qicCategory, QStringLiteral("Dienstleistungen"), kQiServices, QStringLiteral("Dienstleistungen")},
        {qicCategory, QStringLiteral("x' or '1'='1"), QString(), QString()},
        {qicUnit, QStringLiteral("Stk."), kQiPieces, QStringLiteral("Stück")},
        {qicUnit, QStringLiteral("Stunden"), kQiHours, QStringLiteral("Stunden")},
        {qicUnit, QStringLiteral("Kiste's"), QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        TKLQuoteItemModel m = oneItem();
        EXPECT_TRUE(QuoteItemNewText(m, *main, item0(), c.column, c.typed).accepted);
        const TQuoteItemValues &v = m.Items()[0];
        // Both sides are put in upper case because only the key's value matters, not the letter
        // case in which a server returns it.
        EXPECT_EQ((c.column == qicCategory ? v.itemcategory_nr : v.itemunit_nr).toUpper(), c.key.toUpper());
        EXPECT_EQ(c.column == qicCategory ? v.itemcategoryname : v.itemunitname, c.name);
    }
}

TEST_F(QuoteItemCellsDb, TextsOfElementsAndCommentsAreTakenAsTyped)
{
    TKLQuoteItemModel m = oneItem();
    // A heading is placed before the focused item, so it takes index 0 and "Beratung" moves to
    // index 1. The lines below rely on both positions.
    const int heading = AddElementNodeItem(m, 0, kliiElementTitle, qiItem(2), QStringLiteral("Überschrift"));
    ASSERT_EQ(heading, 0);
    // Quote marks, braces, a percent sign, a character that needs two UTF-16 units and 200 further
    // letters must all survive. The text neither begins nor ends with a blank, so trimmed() below
    // leaves it whole.
    const QString odd = QStringLiteral("Ä \"{%}\" ") + QString::fromUcs4(U"\U0001F600") + QString(200, u'x');
    // On a heading even the price column takes free text and stores it in itemtext; a normal item
    // would refuse the same input as no valid number.
    EXPECT_TRUE(QuoteItemNewText(m, *main, TKLQuoteRowRef{TKLQuoteRowKind::Item, 0}, qicPrice, odd).accepted);
    EXPECT_EQ(m.Items()[0].itemtext, odd.trimmed());
    m.Items()[1].comment = QStringLiteral("alt");
    // Blanks alone count as an empty comment. The comment row then has nothing to show, which is
    // why the edit reports changed rows.
    const TKLQuoteCellEdit cleared =
        QuoteItemNewText(m, *main, TKLQuoteRowRef{TKLQuoteRowKind::Comment, 1}, qicItemtext, QStringLiteral("  "));
    EXPECT_TRUE(cleared.rowsChanged);
    EXPECT_TRUE(m.Items()[1].comment.isEmpty());
}

} // namespace
} // namespace kl::test
