// Typed cells of the invoice item list that look up rows, on every test
// server: a catalog number applies its catalog item, a category and a unit
// are found by their name or short name (a quote in the text is only a
// text), and the hint of the down-payment cells tells what the earlier
// invoices of the series billed for the same text.

#include "invoiceitemlist_testdb.h"

#include "invoiceitemlistcells.h"
#include "invoiceitemlistcellsedit.h"
#include "modelsql.h"

namespace kl::test::invoiceitemlistdb {
namespace {

const QString kCatalog = QStringLiteral("{95A00000-0000-4000-8000-000000000201}");
const QString kPieces = QStringLiteral("{8D949B17-80BF-4C1D-93CC-628B13D9A76F}");

class InvoiceItemCellsDb : public InvoiceItemListDb {
protected:
    TKLInvoiceItemListModel m = model();

    void SetUp() override
    {
        InvoiceItemListDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(KLReadInvoiceItems(m, *main));
    }
    TKLInvoiceItemPos posOf(int n) const { return m.PosOfNr(line(n)); }
    TInvoiceItemRec &rec(int n) { return *m.FindByNr(line(n)); }
    QString text(const QString &sql, const QString &key)
    {
        return KLModelFirstValue(main, sql, {{QStringLiteral("k"), key}});
    }
};

TEST_F(InvoiceItemCellsDb, CatalogNumberCategoryAndUnitAreLookedUp)
{
    exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, comment, vatpercentage, "
                        "itemunit_nr, itemcategory_nr, accountable, active, price_payable, price_accountable, quantity, "
                        "lastchange) values (?, 'Wartung', 4711, 'jährlich', 7, ?, ?, 1, 1, 10, 80, 2.6, :utcnow)"),
         {kCatalog, kPieces, kServices});
    const TKLInvoiceItemPos pos = posOf(6);
    ASSERT_TRUE(KLInvoiceItemNewText(m, pos, kliiCatalogItemNumber, QStringLiteral("4711"), main).accepted);
    EXPECT_EQ(rec(6).invoiceitemname, QStringLiteral("Wartung"));
    EXPECT_EQ(rec(6).catalogitem_nr.toUpper(), kCatalog);
    EXPECT_EQ(rec(6).pricesingle.value, cents(80));
    EXPECT_FLOAT_EQ(rec(6).quantity, 2.f);
    EXPECT_EQ(rec(6).itemunitname, text(QStringLiteral("select shortcut from itemunits where itemunit_nr = :k"), kPieces));
    EXPECT_EQ(rec(6).nodecomment, QStringLiteral("jährlich"));
    ASSERT_EQ(m.At(posOf(6))->children.size(), 1u);
    EXPECT_EQ(rec(6).total.value, cents(160));

    // an unknown number is kept as the number, the line stays
    ASSERT_TRUE(KLInvoiceItemNewText(m, pos, kliiCatalogItemNumber, QStringLiteral("4712"), main).accepted);
    EXPECT_EQ(rec(6).catalogitemnumber, 4712);
    EXPECT_EQ(rec(6).invoiceitemname, QStringLiteral("Wartung"));

    const QString category =
        text(QStringLiteral("select itemcategoryname from itemcategory where itemcategory_nr = :k"), kServices);
    ASSERT_FALSE(category.isEmpty());
    rec(6).itemcategory_nr.clear();
    rec(6).itemcategoryname.clear();
    ASSERT_TRUE(KLInvoiceItemNewText(m, pos, kliiItemCategory, QStringLiteral("x' or '1'='1"), main).accepted);
    EXPECT_TRUE(rec(6).itemcategory_nr.isEmpty());
    ASSERT_TRUE(KLInvoiceItemNewText(m, pos, kliiItemCategory, category, main).accepted);
    EXPECT_EQ(rec(6).itemcategory_nr.toUpper(), kServices);
    EXPECT_EQ(rec(6).itemcategoryname, category);

    const QString shortcut = text(QStringLiteral("select shortcut from itemunits where itemunit_nr = :k"), kPieces);
    rec(6).itemunit_nr = QString::fromUtf16(KLInvoiceItemUnitHours);
    ASSERT_TRUE(KLInvoiceItemNewText(m, pos, kliiItemUnit, shortcut, main).accepted);
    EXPECT_EQ(rec(6).itemunit_nr.toUpper(), kPieces);
}

TEST_F(InvoiceItemCellsDb, DownPaymentHintSumsTheEarlierInvoicesOfTheSeries)
{
    // without a series the cells have no hint
    rec(6).invoiceitemname = QStringLiteral("Fremd");
    rec(6).pricesum.value = cents(1000);
    EXPECT_TRUE(KLInvoiceItemHint(m, posOf(6), kliiDownpaymentPrice, main).isEmpty());

    // "R-2" is the base of the series, "R-1" its second invoice
    exec(QStringLiteral("update invoices set predecessor_invoice_nr = ?, predecessor_orderpos = 1 where invoice_nr = ?"),
         {kOther, kOther});
    exec(QStringLiteral("update invoices set predecessor_invoice_nr = ?, predecessor_orderpos = 2 where invoice_nr = ?"),
         {kOther, kInvoice});
    for (const int column : {int(kliiDownpaymentPrice), int(kliiDownpaymentPercentage)}) {
        const QString hint = KLInvoiceItemHint(m, posOf(6), column, main);
        EXPECT_TRUE(hint.startsWith(QStringLiteral("Posten: Fremd\r\nBisher berechnet: 700,00"))) << hint.toStdString();
        EXPECT_TRUE(hint.contains(QStringLiteral(" von 1.000,00"))) << hint.toStdString();
    }
    // another text was not billed before; a master that is no key reads nothing
    EXPECT_TRUE(KLInvoiceItemHint(m, posOf(1), kliiDownpaymentPrice, main).isEmpty());
    m.MasterInvoice_Nr = QStringLiteral("x' or '1'='1");
    EXPECT_TRUE(KLInvoiceItemHint(m, posOf(6), kliiDownpaymentPrice, main).isEmpty());
}

} // namespace
} // namespace kl::test::invoiceitemlistdb
