// Adding quote items on every test server: from the sub-projects of a main
// project (hours, flat rates, the proposed title and client, without
// "Preise sichtbar"), from catalog items (the quantity as stored, a cancelled
// item adding nothing); the session's settings for new items (the signed-in
// user's billing unit and rate, an hour when the user has no unit).

#include "quoteitem_testdb.h"

#include "kl_testrights.h"
#include "quoteitemcommands.h"

namespace kl::test {
namespace {

class QuoteItemCommandsDb : public QuoteItemDbTest {};

QString itemLine(const TQuoteItemValues &v)
{
    return QStringLiteral("%1 | %2 %3 | %4 | %5 | %6")
        .arg(v.itemtext, FormatFixed(v.quantity, 2), v.itemunitname, FormatFixed(MoneyToValue(v.price), 2),
             FormatFixed(MoneyToValue(v.total), 2), v.itemcategory_nr.toUpper());
}

QStringList itemLines(const TKLQuoteItemModel &m)
{
    QStringList lines;
    for (const TQuoteItemValues &v : m.Items())
        lines << itemLine(v);
    return lines;
}

// The settings the items list takes from the session: the rights and the
// signed-in user's billing unit and rate as stored (an hour when the user
// has none).
TEST_F(QuoteItemCommandsDb, TheSessionGivesTheUsersBillingUnitAndRate)
{
    struct Case {
        int storedUnit;
        double storedRate;
        int unit;
    };
    for (const Case &c : {Case{15, 12.5, 15}, Case{0, 30.0, 60}}) {
        SCOPED_TRACE(c.storedUnit);
        exec(QStringLiteral("update users set billingunit = ?, priceperbillingunit = ? where user_nr = ?"),
             {c.storedUnit, c.storedRate, kQiAnna});
        KLGrantRightsForTest({KLRightQuoteEdit});
        const TKLQuoteItemsEnv e = KLQuoteItemsEnvFromSession(main);
        EXPECT_EQ(e.user_nr.toUpper(), kQiAnna.toUpper());
        EXPECT_TRUE(e.mayEdit);
        EXPECT_FALSE(e.pricesVisible);
        EXPECT_EQ(e.userBillingUnit, c.unit);
        EXPECT_EQ(e.userPricePerBillingUnit, CurrencyFromDouble(c.storedRate));
    }
}

const QString kTimes = QStringLiteral("{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}");
const QString kFlat = QStringLiteral("{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}");

TEST_F(QuoteItemCommandsDb, FromAMainProjectEachBillableSubProjectBecomesAnItem)
{
    struct Case {
        const char *name;
        bool prices;
        QString project;
        QStringList lines;
        QString title;
    };
    const QList<Case> cases{
        {"sub-projects with prices", true, kQiWebsite,
         {QStringLiteral("Konzept | 1,50 Std. | 80,00 | 120,00 | ") + kTimes,
          QStringLiteral("Pauschale | 1,00  | 500,00 | 500,00 | ") + kFlat,
          QStringLiteral("Umsetzung | 4,00 30 min | 40,00 | 160,00 | ") + kTimes},
         QStringLiteral("Website")},
        {"a main project alone at a flat rate", true, kQiVertrag,
         {QStringLiteral("Wartungsvertrag | 1,00  | 500,00 | 500,00 | ") + kFlat}, QStringLiteral("Wartungsvertrag")},
        {"without the price right: hours at 0, no flat rate", false, kQiWebsite,
         {QStringLiteral("Konzept | 1,50 Std. | 0,00 | 0,00 | ") + kTimes,
          QStringLiteral("Pauschale | 0,00 Std. | 0,00 | 0,00 | ") + kTimes,
          QStringLiteral("Umsetzung | 2,00 Std. | 0,00 | 0,00 | ") + kTimes},
         QStringLiteral("Website")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLQuoteItemModel m = model(c.prices);
        m.MasterClient_Nr.clear();
        const TKLQuoteFromProject added = AddQuoteItemsFromProject(m, *main, -1, c.project);
        EXPECT_EQ(itemLines(m), c.lines);
        EXPECT_EQ(added.added, c.lines.size());
        EXPECT_EQ(added.title, c.title);
        EXPECT_EQ(added.client_nr.toUpper(), kQiClient.toUpper());
        EXPECT_EQ(added.project_nr, c.project);
        EXPECT_TRUE(m.IsModified());
        // the sums are computed whatever the right
        EXPECT_EQ(m.TotalPrice(), c.prices ? CurrencyFromDouble(c.lines.size() == 3 ? 780.0 : 500.0) : 0);
    }
}

TEST_F(QuoteItemCommandsDb, AProjectCommentBecomesTheItemCommentAndItemsTakeTheDefaultRate)
{
    TKLQuoteItemModel m = model();
    AddQuoteItemsFromProject(m, *main, -1, kQiWebsite);
    ASSERT_EQ(m.Items().size(), 3);
    EXPECT_EQ(m.Items()[0].comment, QStringLiteral("Entwurf und Abstimmung"));
    EXPECT_EQ(m.Items()[0].vatpercentage, 19.0);
    EXPECT_EQ(m.Items()[1].catalogitem_nr, QStringLiteral("{E54D1902-77EE-4194-A794-3EA2795810EC}"));
    // Konzept 120,00 + Pauschale 500,00 + Umsetzung 160,00, 19 % VAT each
    EXPECT_EQ(m.TotalVAT(), CurrencyFromDouble(148.20));
}

TEST_F(QuoteItemCommandsDb, FromTheCatalogEachLiveItemIsAddedInTheOrderChosen)
{
    TKLQuoteItemModel m = model();
    const int last = AddQuoteItemsFromCatalog(m, *main, -1, {kQiMontage, kQiAlt, QStringLiteral("kein Schlüssel"),
                                                            kQiWartung});
    ASSERT_EQ(m.Items().size(), 2);
    EXPECT_EQ(last, 1);
    const TQuoteItemValues &montage = m.Items()[0];
    const TQuoteItemValues &wartung = m.Items()[1];
    EXPECT_EQ(montage.itemtext, QStringLiteral("Montage"));
    EXPECT_EQ(montage.catalogitemnumber, 6);
    EXPECT_EQ(montage.total, CurrencyFromDouble(131.0));
    EXPECT_EQ(wartung.itemtext, QStringLiteral("Wartung"));
    EXPECT_EQ(wartung.quantity, 0.5);
    EXPECT_EQ(wartung.total, CurrencyFromDouble(60.0));
    EXPECT_EQ(wartung.vatpercentage, 7.0);
    EXPECT_EQ(wartung.comment, QStringLiteral("Monatlich"));
    EXPECT_EQ(wartung.itemunitname, QStringLiteral("Stunden"));
    EXPECT_EQ(wartung.itemcategoryname, QStringLiteral("Dienstleistungen"));
    EXPECT_EQ((QList<int>{montage.orderpos_intern, wartung.orderpos_intern}), (QList<int>{1, 2}));
    EXPECT_TRUE(m.IsModified());
    // a template's "Standard" (-1) is the system's default rate, as the project items take it
    exec(QStringLiteral("update catalogitems set vatpercentage = -1 where catalogitem_nr = ?"), {kQiWartung});
    const int standard = AddQuoteItemsFromCatalog(m, *main, -1, {kQiWartung});
    ASSERT_GE(standard, 0);
    EXPECT_EQ(m.Items()[standard].vatpercentage, 19.0);
}

} // namespace
} // namespace kl::test
