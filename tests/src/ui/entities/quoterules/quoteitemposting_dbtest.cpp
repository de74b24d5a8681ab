// Posting the quote items on every test server: positions in display order,
// amounts in cents, cancelled rows for deleted items, the VAT rate 0 while
// VAT is not shown, texts stored as typed, and the writes joining the
// caller's transaction (a refused write or a rolled-back caller leaves
// nothing of the posting behind).

#include "quoteitem_testdb.h"

#include "kl_refusingtrigger.h"
#include "kltransaction.h"
#include "quoteitemcommands.h"
#include "quoteitemposting.h"

namespace kl::test {
namespace {

// Builds a quote item model in memory, posts it to the test server's database and compares the
// rows that arrive there with the model. threeItems() gives the tests a common five-row list,
// post() writes a model and commits, and stored() and count() read the rows back over the same
// connection. The model and the database are separate states: a change to one reaches the other
// only through a posting or a read. One test therefore updates rows by SQL to check the re-read,
// and another leaves out the commit or provokes a failure to check the rollback.
class QuoteItemPostingDb : public QuoteItemDbTest {
protected:
    // Three items, a heading before them and a subtotal after them.
    TKLQuoteItemModel threeItems()
    {
        // The list grows to five rows in display order: heading (item 4), Montage (1), Anfahrt
        // (2), the item without text (3), subtotal (5). The tests address them by index, so
        // Items()[1] is Montage.
        TKLQuoteItemModel m = model();
        AddEmptyNodeItem(m, -1, qiItem(1), QStringLiteral("Montage"), 19, 3, CurrencyFromDouble(10), 0);
        m.Items()[0].discountprice = CurrencyFromDouble(1);
        m.Items()[0].discountpercentage = 10;
        AddEmptyNodeItem(m, 0, qiItem(2), QStringLiteral("Anfahrt"), 7, 1, CurrencyFromDouble(12.3456), 0);
        AddEmptyNodeItem(m, 1, qiItem(3), QString(), 19, 1, CurrencyFromDouble(5), 0);
        AddElementNodeItem(m, 0, kliiElementTitle, qiItem(4), QStringLiteral("Leistungen"));
        AddElementNodeItem(m, 3, kliiElementSubTotal, qiItem(5), QString());
        m.RecalcGroupSum(true);
        return m;
    }

    void post(const TKLQuoteItemModel &m)
    {
        // The posting does not commit by itself; without the commit below, the end of this scope
        // would roll its writes back.
        TKLTransaction txn(*main);
        PostQuoteItems(*main, m);
        txn.commit();
    }

    // "orderpos text price total vat vatrate discountprice" of the live rows.
    QStringList stored()
    {
        // Cancelled rows are left out, and the last value of each line is the itemtype: 0 for an
        // item, 2 for the heading, 4 for the subtotal. The args are filled in one after the other,
        // so the item texts read here must contain no place marker such as %3.
        QStringList rows;
        auto q = KLDBOpenSQLParams(QStringLiteral("select orderpos, itemtext, price, total, vat, vatpercentage, "
                                                  "discountprice, itemtype from quoteitems where quote_nr = :q "
                                                  "and storniert is null order by orderpos"),
                                   {{QStringLiteral("q"), kQiQuote}}, false, main);
        for (; !q->Eof(); q->Next()) {
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                        .arg(q->Fields(0).AsInteger())
                        .arg(q->Fields(1).IsNull() ? QStringLiteral("<null>") : q->Fields(1).AsString())
                        .arg(FormatFixed(MoneyToValue(q->Fields(2).AsCurrency()), 4))
                        .arg(FormatFixed(MoneyToValue(q->Fields(3).AsCurrency()), 4))
                        .arg(FormatFixed(MoneyToValue(q->Fields(4).AsCurrency()), 4))
                        .arg(FormatFixed(q->Fields(5).AsFloat(), 2))
                        .arg(FormatFixed(MoneyToValue(q->Fields(6).AsCurrency()), 4))
                        .arg(q->Fields(7).AsInteger());
        }
        return rows;
    }

    int count(const QString &condition)
    {
        // The condition is joined to the statement as it stands, so callers pass SQL written in
        // the test and no free text.
        auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from quoteitems where quote_nr = :q and ") + condition,
                                   {{QStringLiteral("q"), kQiQuote}}, false, main);
        return q->Fields(0).AsInteger();
    }
};

TEST_F(QuoteItemPostingDb, ItemsAreStoredInDisplayOrderWithAmountsInCents)
{
    TKLQuoteItemModel m = threeItems();
    post(m);
    // Montage: (10 - 1) × 3 = 27, less 10 % = 24.30, and 19 % of that is 4.617, stored as 4.62.
    // Anfahrt is rounded from 12.3456 to 12.35 before its VAT. The subtotal adds the rounded rows:
    // 24.30 + 12.35 + 5.00 = 41.65 and 4.62 + 0.86 + 0.95 = 6.43.
    EXPECT_EQ(stored(), (QStringList{
                            QStringLiteral("1 Leistungen 0,0000 0,0000 0,0000 0,00 0,0000 2"),
                            QStringLiteral("2 Montage 10,0000 24,3000 4,6200 19,00 1,0000 0"),
                            QStringLiteral("3 Anfahrt 12,3500 12,3500 0,8600 7,00 0,0000 0"),
                            QStringLiteral("4 <null> 5,0000 5,0000 0,9500 19,00 0,0000 0"),
                            QStringLiteral("5 Summe Leistungen 0,0000 41,6500 6,4300 0,00 0,0000 4"),
                        }));
    // posting again updates the same rows
    m.Items()[1].quantity = 4;
    // The quantity was set directly on the item, so the totals must be worked out again before
    // posting: 9 × 4 = 36, less 10 % = 32.40.
    m.RecalcGroupSum(false);
    post(m);
    EXPECT_EQ(count(QStringLiteral("storniert is null")), 5);
    EXPECT_EQ(stored()[1], QStringLiteral("2 Montage 10,0000 32,4000 6,1600 19,00 1,0000 0"));
}

TEST_F(QuoteItemPostingDb, DeletedItemsAreCancelledAndTheRestRenumbered)
{
    TKLQuoteItemModel m = threeItems();
    post(m);
    m.PostingCommitted();
    ASSERT_GE(DeleteSelectedQuoteItems(m, {qiItem(1)}, false), 0);
    post(m);
    EXPECT_EQ(count(QStringLiteral("storniert is not null")), 1);
    // The first count shows that a single row was cancelled, this one that it is the deleted item.
    EXPECT_EQ(count(QStringLiteral("storniert is not null and quoteitem_nr = '") + qiItem(1) + u'\''), 1);
    QStringList positions;
    for (const QString &row : stored())
        positions << row.section(u' ', 0, 1);
    // Just the first two words of each row are compared, hence "4 Summe" for "Summe Leistungen".
    // The positions close up to 1 to 4 although the row at position 2 is gone.
    EXPECT_EQ(positions, (QStringList{QStringLiteral("1 Leistungen"), QStringLiteral("2 Anfahrt"),
                                      QStringLiteral("3 <null>"), QStringLiteral("4 Summe")}));
    m.PostingCommitted();
    EXPECT_FALSE(m.IsModified());
    EXPECT_EQ(m.Items().size(), 4);
}

TEST_F(QuoteItemPostingDb, WithoutVATEveryRowIsStoredAtTheRateZero)
{
    TKLQuoteItemModel m = threeItems();
    m.SetShowVAT(false);
    EXPECT_EQ(m.TotalVAT(), 0);
    post(m);
    EXPECT_EQ(count(QStringLiteral("vatpercentage <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("vat <> 0")), 0);
    // Without this count the two zero counts above would also hold if nothing had been posted.
    EXPECT_EQ(count(QStringLiteral("storniert is null")), 5);
}

TEST_F(QuoteItemPostingDb, TextsAreStoredAsTyped)
{
    TKLQuoteItemModel m = model();
    // The place marker takes 10000 umlauts, which are 20000 bytes in UTF-8, so length, quotes,
    // braces and the percent sign are tested in one text.
    const QString odd = QStringLiteral("Zoll \"Spezial\" {%1} 100 % 'x'").arg(QString(10000, u'ä'));
    AddEmptyNodeItem(m, -1, qiItem(1), odd, 19, 1, 0, 0);
    m.Items()[0].comment = QStringLiteral("Kommentar mit ' und \\");
    m.Items()[0].itemposnumber = QStringLiteral("1.a");
    const bool storable = QuoteItemsTextsStorable(m, *main);
    EXPECT_TRUE(storable);
    post(m);
    auto q = KLDBOpenSQLParams(QStringLiteral("select itemtext, comment, itemposnumber from quoteitems "
                                              "where quoteitem_nr = :k"),
                               {{QStringLiteral("k"), qiItem(1)}}, false, main);
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Fields(0).AsString(), odd);
    EXPECT_EQ(q->Fields(1).AsString(), QStringLiteral("Kommentar mit ' und \\"));
    EXPECT_EQ(q->Fields(2).AsString(), QStringLiteral("1.a"));
    // text beyond the BMP: refused on MariaDB before anything is written
    m.Items()[0].itemtext = QString::fromUcs4(U"Rakete \U0001F680");
    EXPECT_EQ(QuoteItemsTextsStorable(m, *main), server() != TestServer::MariaDB);
    // Emptied so that the size below counts just the message of the next call.
    notifier->messages.clear();
    EXPECT_EQ(QuoteItemsTextsStorableOrTell(m, *main), server() != TestServer::MariaDB);
    EXPECT_EQ(notifier->messages.size(), server() == TestServer::MariaDB ? 1 : 0);
    if (!notifier->messages.isEmpty())
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Der Text enthält Zeichen, die die Datenbank nicht speichern kann."));
}

TEST_F(QuoteItemPostingDb, OneItemIsReadAgainRefilledAddedOrRemoved)
{
    // This local hides the fixture's stored() within the test.
    TKLQuoteItemModel stored = threeItems();
    post(stored);
    TKLQuoteItemModel m = model();
    m.SetItems(KLReadQuoteItems(*main, kQiQuote, kQiClient, QString(), 19));
    ASSERT_EQ(m.Items().size(), 5);
    exec(QStringLiteral("update quoteitems set itemtext = 'Montage neu', quantity = 5 where quoteitem_nr = ?"),
         {qiItem(1)});
    EXPECT_TRUE(KLRereadQuoteItem(m, *main, qiItem(1)));
    EXPECT_EQ(m.Items()[1].itemtext, QStringLiteral("Montage neu"));
    // The SQL update left the stored total at 24.30, so this value shows that the re-read
    // calculates the total anew.
    EXPECT_EQ(m.Items()[1].total, CurrencyFromDouble(40.5));   // (10 - 1) × 5 less 10 %
    exec(QStringLiteral("update quoteitems set storniert = :now where quoteitem_nr = ?"), {qiItem(2)});
    // The cancelled row is no longer found, so the item also leaves the model: five items become
    // four.
    EXPECT_FALSE(KLRereadQuoteItem(m, *main, qiItem(2)));
    EXPECT_EQ(m.Items().size(), 4);
    // Takes the heading out of the model while its row stays stored; the re-read has to add it
    // again.
    m.Items().removeAt(0);
    EXPECT_TRUE(KLRereadQuoteItem(m, *main, qiItem(4)));
    EXPECT_EQ(m.Items().size(), 4);
    // The key must be compared as a plain value. Read as SQL, its condition would hold for every
    // row.
    EXPECT_FALSE(KLRereadQuoteItem(m, *main, QStringLiteral("x' or '1'='1")));
    EXPECT_EQ(m.Items().size(), 4);
}

TEST_F(QuoteItemPostingDb, ThePostingJoinsTheCallersTransaction)
{
    post(threeItems());
    const QStringList before = stored();
    TKLQuoteItemModel m = threeItems();
    m.Items()[1].itemtext = QStringLiteral("Geändert");
    AddEmptyNodeItem(m, -1, qiItem(6), QStringLiteral("Fehler"), 19, 1, 0, 0);
    m.SetModified(true);
    // a caller that does not commit: nothing of the posting stays
    {
        TKLTransaction txn(*main);
        const TKLQuoteItemsPostResult result = PostQuoteItems(*main, m);
        // Five known items and the added one; the writes did happen before the scope's end undoes
        // them.
        EXPECT_EQ(result.written, 6);
    }
    EXPECT_EQ(stored(), before);
    // a refused write of the last item: the caller's transaction rolls all back
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_quoteitem"), QStringLiteral("quoteitems"),
                                   QStringLiteral("insert"), QStringLiteral("new.itemtext = 'Fehler'")};
    ASSERT_EQ(SetRefusingTrigger(db(), server(), trigger, true), QString());
    main->Close();
    ASSERT_NO_THROW(main->Open());
    bool failed = false;
    try {
        TKLTransaction txn(*main);
        PostQuoteItems(*main, m);
        txn.commit();
    } catch (const std::exception &) {
        failed = true;
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(stored(), before);
    // PostQuoteItems leaves the modified flag alone, even when it returns normally as in the first
    // block. Clearing it is left to PostingCommitted, so the changes can be posted again after a
    // rollback.
    EXPECT_TRUE(m.IsModified());
    // The checks just above use EXPECT, so a failed one still reaches this removal of the trigger.
    ASSERT_EQ(SetRefusingTrigger(db(), server(), trigger, false), QString());
}

} // namespace
} // namespace kl::test
