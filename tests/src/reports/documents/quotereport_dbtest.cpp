// The built-in quote layout over quotes read on every test server: only
// ordinary items are numbered and summed, partial payments are special items,
// and without a discount the discount rows hide while the discount columns stay.
#include "kl_quotereport.h"

#include "../../model/klentities_testkit.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "klfuncs_startup.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace quotereporttest {

// Both keys are used again below: the client row, the quote row and the report variable "quote_nr"
// must carry the same values, or the report finds no quote. The item keys are built from 951
// upwards, apart from these two.
const QString kQuote = kl::test::testKey(901);
const QString kClient = kl::test::testKey(902);

// Gives a test one client and the report functions; the quote itself and its items are left to the
// test body.
class QuoteReportDb : public kl::test::EntityDbTest {
protected:
    // The table list is handed over in the constructor because googletest runs SetUp later, so the
    // base class has it when its own SetUp starts.
    QuoteReportDb()
    {
        needLevelTables({QStringLiteral("quotes"), QStringLiteral("quoteitems"), QStringLiteral("itemunits"),
                         QStringLiteral("clients"), QStringLiteral("contacts")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function. Without this check
        // the insert below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLFuncsInitialize();
        KLRegisterReportFunctions();
        exec(QStringLiteral("insert into clients (client_nr, clientname, clientid) values (?, ?, ?)"),
             {kClient, QStringLiteral("Kunde GmbH"), 4711});
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: first the function library, then the database part
        // of the base class.
        KLFuncsFinalize();
        EntityDbTest::TearDown();
    }
    // The position serves as sort order and as part of the primary key, so it must be unique
    // within a test. Quantity is 1, hence price equals total; a total of 100 gives 19 VAT.
    void addItem(int position, int kind, const QString &text, double total)
    {
        exec(QStringLiteral("insert into quoteitems (quoteitem_nr, quote_nr, orderpos, itemtype, itemtext, quantity, "
                            "price, total, vat, vatpercentage) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {kl::test::testKey(950 + position), kQuote, position, kind, text, 1, total, total, total * 0.19, 19});
    }
};

TEST_F(QuoteReportDb, PartialPaymentIsASpecialItemAndTheDiscountColumnsStay)
{
    // The totals are stored, not computed here: 300 is 100 + 200 without the 50 of the partial
    // payment, and 57 is 19 percent of 300. The discount of 0 is what makes the discount rows
    // hide.
    exec(QStringLiteral("insert into quotes (quote_nr, quotenumber, client_nr, currency_lcid, totalbeforediscount, "
                        "discountpercentage, total, vat) values (?, ?, ?, ?, ?, ?, ?, ?)"),
         {kQuote, QStringLiteral("A-2024-0003"), kClient, 1031, 300, 0, 300, 57});
    addItem(1, 0, QStringLiteral("Planung"), 100);
    // Stands between two ordinary items on purpose: a number counted over all rows would give
    // "Umsetzung" a 3 instead of the expected 2.
    addItem(2, 6, QStringLiteral("Anzahlung"), 50);
    addItem(3, 0, QStringLiteral("Umsetzung"), 200);
    TKLReport report;
    TKLReportEngine engine(report);
    BuildQuoteReport(engine);
    report.SetVariable(QStringLiteral("quote_nr"), kQuote);
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    // Fatal, because the reference below needs a first page and the later checks read that page
    // alone.
    ASSERT_EQ(engine.Prepared().pages.size(), 1);
    const TKLPreparedPage &page = engine.Prepared().pages.front();

    QMap<QString, QStringList> rows;   // item text -> objects shown in its row
    // Keyed by item text, so the texts of the items must differ within the quote.
    QMap<QString, QRectF> texts;
    QStringList shown;
    for (const TKLPreparedItem &item : page.items) {
        shown << item.objectName;
        if (item.objectName == u"memItemtext")
            texts.insert(item.text, item.rect);
    }
    // Needs the finished map of text positions, hence a second pass. Objects of the item band
    // whose top lies less than 8 units from the text's top count as its row. Blank ones are left
    // out, so a memo printed without text does not show up.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        for (const TKLPreparedItem &item : page.items)
            if (item.bandName == u"ddQuoteItems" && !item.text.isEmpty() && qAbs(item.rect.top() - it->top()) < 8)
                rows[it.key()] << item.objectName + u'=' + item.text;
    EXPECT_TRUE(shown.contains(QStringLiteral("lbReporttitle")));
    EXPECT_GE(KLReportFindText(engine.Prepared(), QStringLiteral("Angebot A-2024-0003")), 0);
    // ordinary items count 1, 2; the partial payment is neither numbered nor priced
    EXPECT_TRUE(rows.value(QStringLiteral("Planung")).contains(QStringLiteral("memItemPos=1")));
    EXPECT_TRUE(rows.value(QStringLiteral("Umsetzung")).contains(QStringLiteral("memItemPos=2")))
        << rows.value(QStringLiteral("Umsetzung")).join(u'|').toStdString();
    // Compares the whole list, so a number, quantity or price printed beside the partial payment
    // would fail here.
    EXPECT_EQ(rows.value(QStringLiteral("Anzahlung")), QStringList{QStringLiteral("memItemtext=Anzahlung")});
    // the discount columns stay, the discount rows are hidden and VAT and total move up
    EXPECT_TRUE(shown.contains(QStringLiteral("memDiscountCol")));
    EXPECT_TRUE(shown.contains(QStringLiteral("memDiscountPriceCol")));
    EXPECT_FALSE(shown.contains(QStringLiteral("memTotalDiscount")));
    EXPECT_FALSE(shown.contains(QStringLiteral("memTotalwithoutDiscountLabel")));
    QList<QRectF> net, vat;
    KLReportFindText(engine.Prepared(), QStringLiteral("Nettobetrag"), 0, &net);
    KLReportFindText(engine.Prepared(), QStringLiteral("MwSt."), 0, &vat);
    ASSERT_FALSE(net.isEmpty());
    ASSERT_FALSE(vat.isEmpty());
    // Measures top to top between the last hits of both labels. Hidden discount rows that kept
    // their space would push the VAT further down than 0.7 cm.
    EXPECT_NEAR(vat.last().top() - net.last().top(), 0.7 * KLReportPixelsPerCm, 0.5);
    // the wide indent moves the item block right
    EXPECT_NEAR(texts.value(QStringLiteral("Planung")).left(), 10 * KLReportPixelsPerMm + 3.6 * KLReportPixelsPerCm,
                1.0);
}

} // namespace quotereporttest
