// What opening the quote dialog reads on every test server: the recipient
// of a client's quote, the client of a quote or project, and the defaults of
// a new quote from the series, the settings and the client.

#include "quotedialog_dbfixture.h"

namespace kl::test {
namespace {

class QuoteDialogOpenDb : public QuoteDialogDbTest {};

// Type 1 first, else the first by type; "with name" skips unnamed contacts.
TEST_F(QuoteDialogOpenDb, RecipientOfTheClient)
{
    struct Case {
        QString client;
        bool withName;
        QString recipient;
    };
    const QList<Case> cases = {
        {kQdKorn, false, kQdKornContact},  {kQdKorn, true, kQdKornContact},
        {kQdSued, false, kQdSuedUnnamed},  {kQdSued, true, kQdSuedContact},
        {kQdLeer, false, QString()},       {QStringLiteral("x' or 1=1 --"), false, QString()},
        {QString(), false, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.client.toStdString() + (c.withName ? " named" : ""));
        EXPECT_EQ(KLQuoteDialogRecipient(c.client, c.withName, main).toUpper(), c.recipient.toUpper());
    }
    EXPECT_EQ(KLQuoteDialogClientOf(kQdQuote5, QString(), main).toUpper(), kQdKorn.toUpper());
    EXPECT_TRUE(KLQuoteDialogClientOf(quoteDialogKey(9, 9), QString(), main).isEmpty());
}

// A new quote: the next free number, today, the template and VAT rate of
// the settings, the client's VAT obligation, payment terms and discount.
TEST_F(QuoteDialogOpenDb, NewQuoteDefaults)
{
    struct Case {
        QString client;
        bool hasvat;
        QString paymentterms;
        double discount;
    };
    const QList<Case> cases = {
        {kQdKorn, true, QStringLiteral("30 Tage netto"), 0.0},
        {kQdSued, false, QStringLiteral("sofort"), 5.0},
        {QString(), true, QString(), 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.client.toStdString());
        TKLQuoteData r;
        KLQuoteDialogInitNew(r, quoteDialogKey(9, 1), c.client, QString(), QString(), main);
        EXPECT_EQ(r.quotenumber, QStringLiteral("A-007"));
        EXPECT_EQ(r.quotedate.days(), Today().days());
        EXPECT_EQ(r.templatename, QStringLiteral("KL_QUOTE"));
        EXPECT_EQ(r.vatpercentage, 19.0);
        EXPECT_EQ(r.hasvat, c.hasvat);
        EXPECT_EQ(r.paymentterms, c.paymentterms);
        EXPECT_EQ(r.discountpercentage, c.discount);
        EXPECT_EQ(r.state, int(klqsInProgress));
        EXPECT_EQ(r.creator_nr.toUpper(), kQdAnna.toUpper());
        EXPECT_EQ(r.project_nr, kNoneGuid.toString());
    }
    EXPECT_EQ(storedCounter(), 7);
}

} // namespace
} // namespace kl::test
