// Lines from catalog items and project items on every test server: the
// values each takes from its row in the keys' order, keys without a row or
// that are no key left out, and a billing-period project item whose price is
// the whole period's amount (its entries stay untied until the line is posted).

#include "invoiceitemsources_testdb.h"

#include "invoiceitemadd.h"

namespace kl::test::invoiceitemadddb {
namespace {

const QString kCatalog = QStringLiteral("{9F300000-0000-4000-8000-000000000001}");

class InvoiceItemAddDb : public InvoiceItemSourcesDbTest {
protected:
    TKLInvoiceItemListModel model;

    QStringList texts() const
    {
        QStringList out;
        for (const TKLInvoiceItemLine &line : model.Lines()) {
            if (line.rec.Nodetype == ntiiInvoiceItem)
                out << line.rec.invoiceitemname;
        }
        return out;
    }
};

TEST_F(InvoiceItemAddDb, CatalogItemsGiveOneLineEachInTheirOrder)
{
    exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, comment, vatpercentage, "
                        "itemunit_nr, itemcategory_nr, accountable, active, price_payable, price_accountable, quantity, "
                        "lastchange) values (?, 'Wartung', 4711, 'jährlich', 7, ?, ?, 1, 1, 10, 80, 2, :utcnow)"),
         {kCatalog, QString::fromUtf16(KLItemUnitHours), kIsServices});
    QString last;
    ASSERT_TRUE(AddInvoiceItemsFromCatalog(model, *main, TKLInvoiceItemWhere(),
                                           kCatalog + QStringLiteral(";{9F300000-0000-4000-8000-0000000000FF};x';")
                                               + kCatalog,
                                           last));
    EXPECT_EQ(texts(), (QStringList{"Wartung", "Wartung"}));
    const TKLInvoiceItemLine &line = model.Lines()[0];
    EXPECT_EQ(line.rec.catalogitemnumber, 4711);
    EXPECT_FLOAT_EQ(line.rec.vatpercentage, 7.0f);
    EXPECT_FLOAT_EQ(line.rec.quantity, 2.0f);
    EXPECT_EQ(line.rec.pricesingle.value, 800000);
    EXPECT_EQ(line.rec.itemunit_nr.toUpper(), QString::fromUtf16(KLItemUnitHours));
    EXPECT_EQ(line.rec.itemcategory_nr.toUpper(), kIsServices);
    ASSERT_EQ(line.children.size(), 1u);
    EXPECT_EQ(line.children[0].rec.nodecomment, QStringLiteral("jährlich"));
    EXPECT_EQ(last, model.Lines()[1].rec.invoiceitem_nr);
    EXPECT_TRUE(model.IsModified());

    // a template's "Standard" (-1) is the system's default rate, as the project items take it
    exec(QStringLiteral("update catalogitems set vatpercentage = -1 where catalogitem_nr = ?"), {kCatalog});
    ASSERT_TRUE(AddInvoiceItemsFromCatalog(model, *main, TKLInvoiceItemWhere(), kCatalog, last));
    const auto standard = std::find_if(model.Lines().begin(), model.Lines().end(),
                                       [&](const TKLInvoiceItemLine &l) { return l.rec.invoiceitem_nr == last; });
    ASSERT_NE(standard, model.Lines().end());
    EXPECT_FLOAT_EQ(standard->rec.vatpercentage, 19.0f);

    model.SetModified(false);
    EXPECT_FALSE(AddInvoiceItemsFromCatalog(model, *main, TKLInvoiceItemWhere(),
                                            QStringLiteral("{9F300000-0000-4000-8000-0000000000FF}"), last));
    EXPECT_FALSE(model.IsModified());
}

TEST_F(InvoiceItemAddDb, ProjectItemsAndABillingPeriodItemsAmount)
{
    // the items' own rates: 7 %, and "Standard" (-1) for the system's default rate
    exec(QStringLiteral("update projectitems set vatpercentage = 7 where projectitem_nr = ?"), {kBeratung});
    exec(QStringLiteral("update projectitems set vatpercentage = -1 where projectitem_nr = ?"), {kZeitraum});
    QString last;
    ASSERT_TRUE(AddInvoiceItemsFromProjectItems(model, *main, TKLInvoiceItemWhere(),
                                                kBeratung + u';' + kZeitraum, last));
    EXPECT_EQ(texts(), (QStringList{"Beratung", "Zeitraum"}));
    const TInvoiceItemRec &plain = model.Lines()[0].rec;
    EXPECT_FLOAT_EQ(plain.quantity, 2.0f);
    EXPECT_EQ(plain.pricesingle.value, 1000000);
    EXPECT_EQ(plain.projectitem_nr.toUpper(), kBeratung);
    EXPECT_EQ(plain.daterange_project_nr.toUpper(), kIsMain);
    EXPECT_EQ(plain.itemdate, TDateTime::fromQDateTime(localAt(2026, 5, 2, 9, 0)));
    EXPECT_FLOAT_EQ(plain.vatpercentage, 7.0f) << "the item's own rate";

    const TInvoiceItemRec &period = model.Lines()[1].rec;
    EXPECT_EQ(period.daterange_minutesneeded, 90);
    EXPECT_EQ(period.pricesingle.value, 1333300);   // 200,00 for 1,5 hours
    EXPECT_EQ(period.daterange_from, TDateTime::fromQDateTime(localAt(2026, 5, 1)));
    EXPECT_FLOAT_EQ(period.vatpercentage, 19.0f) << "\"Standard\": the default rate";
    EXPECT_FALSE(period.daterange_saved);
    // nothing is tied before posting
    EXPECT_EQ(KLModelFirstNumber(main, QStringLiteral("select count(*) from times where invoiceitem_nr = :k"),
                                 {{QStringLiteral("k"), period.invoiceitem_nr}}, -1),
              0);
    EXPECT_TRUE(model.IsModified());
}

} // namespace
} // namespace kl::test::invoiceitemadddb
