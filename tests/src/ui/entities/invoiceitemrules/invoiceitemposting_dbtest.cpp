// Posting the lines of an invoice on every test server: a new line posted
// twice is one row; stored and new lines posted together each keep their own
// values; the marking question is asked once for all lines to be
// tied, before anything is written, and the answer decides the entries'
// state; a period ends with its last day; a line without client or project
// stops the posting before any write; a project item's line leaves its
// entries with the item; a cancelled line releases its entries; merged
// billing periods hand their entries on to the target; a refused write rolls
// everything back; an open-time preview left in the list is asked about
// before anything is written and never written itself.

#include "invoiceitemsources_testdb.h"

#include "invoiceitemadd.h"
#include "invoiceitemopentimes.h"
#include "invoiceitemposting.h"
#include "kl_notifier.h"
#include "kl_refusingtrigger.h"
#include "kladconnection.h"
#include "modelsql.h"

#include <deque>

namespace kl::test::invoiceitempostingdb {
namespace {

// Runs the posting of invoice lines against a real database and checks the stored lines, the time
// entries and the questions put to the user. Most tests fill the fixture's records with addLine
// and addPeriod, let post() hand them to PostInvoiceItemLines and then read the result back
// through main with rows() and timeLines(). The last two tests go through the list model and
// PostInvoiceItems instead. Answers have to be set in the notifier before the call that asks. An
// entry reads as key of its line, slash, state; "-/0" is an entry with no line in state 0.
const QString kLineA = QStringLiteral("{9E000000-0000-4000-8000-000000000001}");
const QString kLineB = QStringLiteral("{9E000000-0000-4000-8000-000000000002}");
const QString kLineC = QStringLiteral("{9E000000-0000-4000-8000-000000000003}");
const QString kLineD = QStringLiteral("{9E000000-0000-4000-8000-000000000004}");

class InvoiceItemPostingDb : public InvoiceItemSourcesDbTest {
protected:
    // A deque, because posting() collects pointers to these records and tests keep references from
    // addLine while adding more lines. Appending to a deque leaves references to its elements
    // valid; a vector could move them. clear() does end them, so a reference must not be kept
    // across it.
    std::deque<TInvoiceItemRec> lines;

    // Gives a complete plain line that can be posted without any question. Money is held in
    // ten-thousandths: 1000000 here is read back from the price column as 100.0. A caller that
    // changes quantity afterwards leaves total as it is.
    TInvoiceItemRec &addLine(const QString &key, const QString &text)
    {
        TInvoiceItemRec &rec = lines.emplace_back();
        rec.invoiceitem_nr = key;
        rec.invoice_nr = kIsInvoice;
        rec.invoiceitemname = text;
        rec.itemtype = kliiElementInvoiceitem;
        rec.itemdate = TDateTime::fromQDateTime(localAt(2026, 6, 10));
        rec.quantity = 1;
        rec.pricesingle.value = 1000000;
        rec.total.value = 1000000;
        rec.vatpercentage = 19;
        // Taken after the append, so positions count from 1 in the order of adding: the fourth
        // line gets 4. After lines.clear() the count starts again at 1.
        rec.orderpos_intern = int(lines.size());
        return rec;
    }
    // A period of the main project (its sub-project's entries count).
    TInvoiceItemRec &addPeriod(const QString &key, int fromDay, int tillMonth, int tillDay)
    {
        // Turns a plain line into a billing period by setting the catalog item, client, project
        // and range. The start is in May 2026; the end has its own month, so a range can run past
        // May. addPeriod(key, 16, 5, 31) covers 16 May up to and including 31 May.
        TInvoiceItemRec &rec = addLine(key, QStringLiteral("Abrechnungszeitraum"));
        rec.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriodKey);
        rec.client_nr = kIsClientA;
        rec.daterange_project_nr = kIsMain;
        rec.daterange_from = TDateTime::fromQDateTime(localAt(2026, 5, fromDay));
        rec.daterange_till = TDateTime::fromQDateTime(localAt(2026, tillMonth, tillDay));
        rec.daterange_minutesneeded = 60;
        return rec;
    }
    // Built anew for each post, so it picks up lines added or changed since the last one. It holds
    // pointers into lines rather than copies; that is how a test sees what posting sets on a
    // record, such as daterange_saved.
    TKLInvoiceItemsPosting posting()
    {
        TKLInvoiceItemsPosting p;
        p.invoice_nr = kIsInvoice;
        p.user_nr = kIsAnna;
        for (TInvoiceItemRec &rec : lines)
            p.lines << &rec;
        return p;
    }
    TKLInvoiceItemsPostResult post()
    {
        TKLInvoiceItemsPosting p = posting();
        return PostInvoiceItemLines(*main, p);
    }
    // extra is appended as it stands behind the where condition, so it has to begin with "and".
    // Without it a cancelled line is counted too, since cancelling keeps the row and fills
    // storniert.
    int rows(const QString &key, const QString &extra = QString())
    {
        return int(KLModelFirstNumber(main,
                                      QStringLiteral("select count(*) from invoiceitems where invoiceitem_nr = :k ")
                                          + extra,
                                      {{QStringLiteral("k"), key}}, -1));
    }
    // Lists entries 1 to upTo in order, so one comparison shows both which entries were tied and
    // which were left alone.
    QStringList timeLines(int upTo = 7)
    {
        QStringList out;
        for (int t = 1; t <= upTo; ++t)
            out << timeLine(t);
        return out;
    }
};

TEST_F(InvoiceItemPostingDb, ANewLinePostedTwiceIsOneRowUpdated)
{
    TInvoiceItemRec &line = addLine(kLineA, QStringLiteral("Montage"));
    ASSERT_TRUE(post().ok);
    // Changes the same record under the same key. The second post therefore has to find the stored
    // row and update it: written is 1 again and the count stays at 1.
    line.invoiceitemname = QStringLiteral("Montage und Abbau");
    line.quantity = 2;
    const TKLInvoiceItemsPostResult second = post();
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.written, 1);
    EXPECT_EQ(rows(kLineA), 1);
    const auto q = KLDBOpenSQLParams(QStringLiteral("select itemtext, quantity, price, itemunit_nr, projectitem_nr "
                                                    "from invoiceitems where invoiceitem_nr = :k"),
                                     {{QStringLiteral("k"), kLineA}}, false, main);
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Montage und Abbau"));
    EXPECT_DOUBLE_EQ(q->Fields(1).AsFloat(), 2.0);
    EXPECT_DOUBLE_EQ(q->Fields(2).AsFloat(), 100.0);
    // The line set neither a unit nor a project item. These two checks fix what posting stores in
    // that case: kIsNone for the unit and KLInvoiceItemZeroKey for the project item.
    EXPECT_EQ(q->Fields(3).AsString().toUpper(), kIsNone);
    EXPECT_EQ(q->Fields(4).AsString(), QString::fromUtf16(KLInvoiceItemZeroKey));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(InvoiceItemPostingDb, StoredAndNewLinesPostedTogetherEachKeepTheirOwnValues)
{
    addLine(kLineA, QStringLiteral("Montage"));
    addLine(kLineB, QStringLiteral("Abbau"));
    ASSERT_TRUE(post().ok);
    // A is changed, B is left as it was, and C and D are new, so the second post mixes updates
    // with inserts. written counts all four, the unchanged B included.
    lines[0].invoiceitemname = QStringLiteral("Montage geändert");
    lines[0].quantity = 3;
    addLine(kLineC, QStringLiteral("Anfahrt")).quantity = 2;
    addLine(kLineD, QStringLiteral("Material")).quantity = 5;
    const TKLInvoiceItemsPostResult second = post();
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.written, 4);
    // Each line differs from the others in text and position, so a value carried over from one row
    // to the next shows up when the rows are read back by key.
    struct Case {
        QString key;
        QString text;
        double quantity;
        int orderpos;
    };
    const Case cases[] = {
        {kLineA, QStringLiteral("Montage geändert"), 3.0, 1},
        {kLineB, QStringLiteral("Abbau"), 1.0, 2},
        {kLineC, QStringLiteral("Anfahrt"), 2.0, 3},
        {kLineD, QStringLiteral("Material"), 5.0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(rows(c.key), 1);
        const auto q = KLDBOpenSQLParams(QStringLiteral("select itemtext, quantity, orderpos, invoice_nr, creator_nr "
                                                        "from invoiceitems where invoiceitem_nr = :k"),
                                         {{QStringLiteral("k"), c.key}}, false, main);
        ASSERT_FALSE(q->Eof());
        EXPECT_EQ(q->Fields(0).AsString(), c.text);
        EXPECT_DOUBLE_EQ(q->Fields(1).AsFloat(), c.quantity);
        EXPECT_EQ(q->Fields(2).AsInteger(), c.orderpos);
        EXPECT_EQ(q->Fields(3).AsString().toUpper(), kIsInvoice.toUpper());
        EXPECT_EQ(q->Fields(4).AsString().toUpper(), kIsAnna.toUpper());
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// The answer decides only the state: with mrNo the entries are still tied to their lines but stay
// in state 0, with mrYes they are tied and get state 2.
TEST_F(InvoiceItemPostingDb, TwoPeriodsAskOnceBeforeAnyWriteAndTheAnswerSetsTheState)
{
    struct Case {
        int answer;
        QString state;
    };
    for (const Case &c : {Case{mrNo, QStringLiteral("0")}, Case{mrYes, QStringLiteral("2")}}) {
        // Both rounds use the same keys, so the second needs the entries free and the lines gone,
        // or it would find what the first one left. Entry 4 needs no reset because neither period
        // reaches it.
        exec(QStringLiteral("update times set invoiceitem_nr = null, state = 0 where times_nr in (?, ?, ?)"),
             {isTime(1), isTime(2), isTime(3)});
        exec(QStringLiteral("delete from invoiceitems where invoiceitem_nr in (?, ?)"), {kLineA, kLineB});
        lines.clear();
        notifier->messages.clear();
        addPeriod(kLineA, 1, 5, 15);
        addPeriod(kLineB, 16, 5, 31);
        // Both values start out as ones the checks below reject. If the question were not asked
        // and the callback did not run, the test would fail instead of passing on untouched
        // defaults.
        bool inTransactionAtQuestion = true;
        int rowsAtQuestion = -1;
        // Runs while the question is open, the one moment at which it can be seen that no
        // transaction has begun and no line is stored yet. It captures locals by reference, so it
        // is taken off again right after the post.
        notifier->onNotify = [&](const TNotification &) {
            inTransactionAtQuestion = main->InTransaction();
            rowsAtQuestion = rows(kLineA, QStringLiteral("and storniert is null"));
        };
        notifier->answers = {c.answer};
        const TKLInvoiceItemsPostResult result = post();
        notifier->onNotify = nullptr;
        ASSERT_TRUE(result.ok) << (notifier->messages.isEmpty() ? std::string()
                                                                : notifier->messages.last().text.toStdString());
        ASSERT_EQ(notifier->messages.size(), 1);
        // One question covers both periods: entries 1 and 2 fall into 1 to 15 May and entry 3 into
        // 16 to 31 May, which makes 3.
        EXPECT_EQ(notifier->messages[0].text, KLDateRangeMarkQuestion(3));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel abrechnen"));
        EXPECT_FALSE(inTransactionAtQuestion);
        EXPECT_EQ(rowsAtQuestion, 0);
        // the period ending 31.05. takes 31.05. 23:59 and leaves 01.06. 09:00
        const QString a = kLineA.toUpper() + u'/' + c.state;
        const QString b = kLineB.toUpper() + u'/' + c.state;
        EXPECT_EQ(timeLines(4), (QStringList{a, a, b, QStringLiteral("-/0")}));
        EXPECT_TRUE(lines[0].daterange_saved);
        EXPECT_TRUE(lines[1].daterange_saved);
    }
}

TEST_F(InvoiceItemPostingDb, ALineWithoutClientOrProjectStopsBeforeAnyWrite)
{
    addLine(kLineA, QStringLiteral("Montage"));
    // The plain line has no client or project either, yet such a line posts without complaint in
    // the tests above. It is the billing period that needs them to find its entries. The plain
    // line comes first in the list, so its missing row shows that nothing before the refused line
    // is kept.
    TInvoiceItemRec &period = addPeriod(kLineB, 1, 5, 31);
    period.client_nr.clear();
    period.daterange_project_nr.clear();
    const TKLInvoiceItemsPostResult result = post();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.refused);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, KLInvoicePostingNoLinkMessage());
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel als abgerechnet markieren"));
    EXPECT_EQ(rows(kLineA), 0);
    EXPECT_EQ(rows(kLineB), 0);
    EXPECT_FALSE(period.daterange_saved);
}

// The line bills the project item, and the item's entries stay with the
// item alone: an entry never holds both links.
TEST_F(InvoiceItemPostingDb, AProjectItemLineLeavesItsEntriesWithTheItem)
{
    // Entries 1 and 2 go to the project item beforehand, entry 3 does not. Entry 3 must stay open
    // as well: a line that bills a project item does not collect free entries of the project.
    exec(QStringLiteral("update times set projectitem_nr = ? where times_nr in (?, ?)"),
         {kZeitraum, isTime(1), isTime(2)});
    TInvoiceItemRec &line = addLine(kLineA, QStringLiteral("Zeitraum"));
    line.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriodKey);
    line.projectitem_nr = kZeitraum;
    line.daterange_minutesneeded = 90;
    line.daterange_project_nr = kIsMain;
    line.client_nr = kIsClientA;
    ASSERT_TRUE(post().ok);
    EXPECT_EQ(timeLines(3), (QStringList{QStringLiteral("-/0"), QStringLiteral("-/0"), QStringLiteral("-/0")}));
    EXPECT_EQ(KLModelFirstNumber(main, QStringLiteral("select count(*) from times where projectitem_nr = :p"),
                                 {{QStringLiteral("p"), kZeitraum}}, -1),
              2);
    EXPECT_EQ(KLModelFirstNumber(main, QStringLiteral("select count(*) from invoiceitems where invoiceitem_nr = :k "
                                                      "and projectitem_nr = :p"),
                                 {{QStringLiteral("k"), kLineA}, {QStringLiteral("p"), kZeitraum}}, -1),
              1);
    // With no entries to tie to the line there is nothing to mark, so the marking question is not
    // asked and no answer is set above.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(InvoiceItemPostingDb, ACancelledBillingLineReleasesItsEntries)
{
    addPeriod(kLineA, 1, 5, 31);
    notifier->answers = {mrYes};
    ASSERT_TRUE(post().ok);
    // Makes sure the entry really was tied and in state 2; otherwise the "-/0" expected after the
    // cancellation would prove nothing.
    ASSERT_EQ(timeLine(1), kLineA.toUpper() + QStringLiteral("/2"));
    lines[0].nodedeleted = true;
    const TKLInvoiceItemsPostResult result = post();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.cancelled, 1);
    // Cancelling keeps the row and sets storniert. The entries lose both the link and the state,
    // so they can be billed again.
    EXPECT_EQ(rows(kLineA, QStringLiteral("and storniert is not null")), 1);
    EXPECT_EQ(timeLines(3), (QStringList{QStringLiteral("-/0"), QStringLiteral("-/0"), QStringLiteral("-/0")}));
}

// In the stored case entry 3 already belongs to B and has to move to A. In the other case B has no
// row and entry 3 is still free, but it must end up with A all the same.
TEST_F(InvoiceItemPostingDb, AMergedAwayPeriodHandsItsEntriesOnToTheTarget)
{
    struct Case {
        const char *what;
        bool postedBeforeMerge;
    };
    for (const Case &c : {Case{"stored", true}, Case{"never stored", false}}) {
        exec(QStringLiteral("update times set invoiceitem_nr = null, state = 0 where times_nr in (?, ?, ?)"),
             {isTime(1), isTime(2), isTime(3)});
        exec(QStringLiteral("delete from invoiceitems where invoiceitem_nr in (?, ?)"), {kLineA, kLineB});
        lines.clear();
        addPeriod(kLineA, 1, 5, 15);
        addPeriod(kLineB, 16, 5, 31);
        if (c.postedBeforeMerge) {
            notifier->answers = {mrYes};
            ASSERT_TRUE(post().ok) << c.what;
        }
        lines[1].nodedeleted = true;
        TKLInvoiceItemsPosting p = posting();
        // Maps the merged-away line, by its upper-case key, to its target. A's own range still
        // ends on 15 May, so entry 3 of 31 May can reach A only through this mapping.
        p.mergedInto.insert(kLineB.toUpper(), kLineA);
        notifier->answers = {mrYes};
        ASSERT_TRUE(PostInvoiceItemLines(*main, p).ok) << c.what;
        const QString a = kLineA.toUpper() + QStringLiteral("/2");
        EXPECT_EQ(timeLines(4), (QStringList{a, a, a, QStringLiteral("-/0")})) << c.what;
    }
}

TEST_F(InvoiceItemPostingDb, ARefusedWriteRollsEverythingBack)
{
    // Refuses just the update that sets an entry to state 2. That is why the answer below is
    // mrYes: with mrNo the entries would keep state 0 and the trigger would not fire.
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_times_billed"), QStringLiteral("times"),
                                   QStringLiteral("update"), QStringLiteral("new.state = 2")};
    const QString error = SetRefusingTrigger(db(), server(), trigger, true);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Reopened so that the posting runs on a connection that was opened after the trigger was
    // created.
    main->Close();
    ASSERT_NO_THROW(main->Open());

    addLine(kLineA, QStringLiteral("Montage"));
    addPeriod(kLineB, 1, 5, 31);
    notifier->answers = {mrYes};
    const TKLInvoiceItemsPostResult result = post();
    EXPECT_FALSE(result.ok);
    // The failed posting has to end its own transaction; left open, it would keep the connection
    // busy for whatever runs next. The plain line, which the trigger does not touch, has to go as
    // well.
    EXPECT_FALSE(main->InTransaction());
    EXPECT_EQ(rows(kLineA), 0);
    EXPECT_EQ(rows(kLineB), 0);
    // The record in memory must not claim more than the database holds: a flag left true would
    // present the period as saved although its row was rolled back.
    EXPECT_FALSE(lines[1].daterange_saved);
    EXPECT_EQ(timeLine(1), QStringLiteral("-/0"));
}

// The list itself: two saved periods of 60 minutes at 100,00 and 50,00 per
// hour merged and posted; read again, the target bills 150,00 at 75,00 per
// hour with every entry; its deleted partner is cancelled.
TEST_F(InvoiceItemPostingDb, MergedPeriodsOfTheListReadBackAsOne)
{
    TKLInvoiceItemListModel model;
    model.MasterInvoice_Nr = kIsInvoice;
    model.MasterClient_Nr = kIsClientA;
    // In ten-thousandths, 100.00 and 50.00 per hour. After the merge 60 + 60 gives 120 minutes,
    // the amounts add up to 1500000, and 1500000 over two hours gives the 750000 per hour expected
    // at the end.
    const Currency prices[] = {1000000, 500000};
    const int fromDays[] = {1, 16};
    const int tillDays[] = {15, 31};
    for (int i = 0; i < 2; ++i) {
        const int at = AddEmptyNodeItem(model, TKLInvoiceItemWhere(), i == 0 ? kLineA : kLineB,
                                        QStringLiteral("Zeitraum %1").arg(i + 1), QString(), 19, 1, prices[i],
                                        TDateTime::fromQDateTime(localAt(2026, 6, 10)));
        TInvoiceItemRec &r = model.Lines()[size_t(at)].rec;
        r.catalogitem_nr = QString::fromUtf16(KLInvoiceItemBillingPeriodItem);
        r.itemunit_nr = QString::fromUtf16(KLInvoiceItemUnitHours);
        r.daterange_project_nr = kIsMain;
        r.daterange_from = TDateTime::fromQDateTime(localAt(2026, 5, fromDays[i]));
        r.daterange_till = TDateTime::fromQDateTime(localAt(2026, 5, tillDays[i]));
        r.daterange_minutesneeded = 60;
        r.daterange_priceperhour.value = prices[i];
    }
    model.RecalcGroupSum(true);
    notifier->answers = {mrYes};
    ASSERT_TRUE(PostInvoiceItems(model, *main).ok);
    EXPECT_FALSE(model.IsModified());
    // Reading back replaces the posted records with stored ones, so the merge below works on
    // periods that are known to be saved, as daterange_saved confirms.
    ASSERT_TRUE(KLReadInvoiceItems(model, *main));
    ASSERT_NE(model.FindByNr(kLineB), nullptr);
    ASSERT_TRUE(model.FindByNr(kLineB)->daterange_saved);

    notifier->answers = {mrYes};
    ASSERT_TRUE(MergeSelected(model, {kLineA, kLineB}));
    const TKLInvoiceItemsPostResult result = PostInvoiceItems(model, *main);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.cancelled, 1);
    const QString a = kLineA.toUpper() + QStringLiteral("/2");
    EXPECT_EQ(timeLines(4), (QStringList{a, a, a, QStringLiteral("-/0")}));

    ASSERT_TRUE(KLReadInvoiceItems(model, *main));
    // The cancelled partner still has its row, but reading the list leaves it out. Its absence
    // here is therefore no sign that the row was deleted.
    EXPECT_EQ(model.FindByNr(kLineB), nullptr);
    const TInvoiceItemRec *target = model.FindByNr(kLineA);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->daterange_minutesneeded, 120);
    EXPECT_EQ(target->daterange_priceperhour.value, 750000);
    EXPECT_EQ(target->total.value, 1500000);
}

// The open-time source of the list: the prepared rows.
class FixtureOpenTimes : public TKLOpenTimesSource {
public:
    std::vector<TKLOpenTimeRow> rows;
    bool Read(const TKLOpenTimesQuery &, std::vector<TKLOpenTimeRow> &out) override
    {
        // Replaces whatever out held and ignores the query, so the model's filters have no
        // influence on the preview in this test.
        out = rows;
        return true;
    }
};

TEST_F(InvoiceItemPostingDb, APreviewLeftIsAskedAboutFirstAndNeverWrittenItself)
{
    struct Case {
        const char *what;
        bool skip;
        QList<int> answers;   // take-over question, then the marking question
        int questions;
        int takenRows;        // rows of the taken-over line
        QString times;        // the state of entries 1-3: "line" tied to it, "-" open
        bool previewLeft;     // the preview is still in the list
    };
    // Cancelling the take-over drops the preview but does not stop the posting: the plain line is
    // still written. Taking the single sums turns the preview row into a real line, which then
    // brings up the marking question; mrNo leaves its entries tied in state 0. Skipping asks
    // nothing and leaves the preview in the list.
    const Case cases[] = {
        {"cancelled", false, {101}, 1, 0, "-", false},
        {"single sums taken", false, {100, mrNo}, 2, 1, "line", false},
        {"question skipped", true, {}, 0, 0, "-", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("update times set invoiceitem_nr = null, state = 0 where times_nr in (?, ?, ?)"),
             {isTime(1), isTime(2), isTime(3)});
        // Deletes by text because the key of the taken-over line is created during the run and is
        // not known here.
        exec(QStringLiteral("delete from invoiceitems where itemtext in ('Montage', 'Haupt')"), {});
        TKLInvoiceItemListModel model;
        model.MasterInvoice_Nr = kIsInvoice;
        model.MasterClient_Nr = kIsClientA;
        model.SetOptionsExt(TqvKLTreeInvoiceItemsOptionsExt{kloeiiShowVAT, kloeiiShowOpenTimestamps});
        AddEmptyNodeItem(model, TKLInvoiceItemWhere(), kLineA, QStringLiteral("Montage"), QString(), 19, 1, 1000000,
                         TDateTime::fromQDateTime(localAt(2026, 6, 10)));
        FixtureOpenTimes source;
        TKLOpenTimeRow r;
        r.reportitemname = QStringLiteral("Haupt");
        r.project_nr = kIsMain;
        r.TotalMinutesNeeded = 91;
        r.TotalPriceExtern = 910000;
        r.daterange_min = TDateTime::fromQDateTime(localAt(2026, 5, 1));
        r.daterange_max = TDateTime::fromQDateTime(localAt(2026, 5, 31));
        source.rows = {r};
        ASSERT_TRUE(KLInvoiceItemsReadOpenTimes(model, source, TKLOpenTimesEnv()));
        notifier->messages.clear();
        notifier->answers = c.answers;
        // Keeps the value of the first question only. The marking question follows in the second
        // case and must not overwrite it; -1 means that no question has come yet.
        int rowsAtFirstQuestion = -1;
        notifier->onNotify = [&](const TNotification &) {
            if (rowsAtFirstQuestion < 0)
                rowsAtFirstQuestion = rows(kLineA);
        };
        const TKLInvoiceItemsPostResult result = PostInvoiceItems(model, *main, QString(), c.skip);
        notifier->onNotify = nullptr;
        ASSERT_TRUE(result.ok);
        ASSERT_EQ(notifier->messages.size(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Offene Zeiten übernehmen"));
            EXPECT_EQ(notifier->messages[0].text, KLInvoiceOpenTimesPostingMessage()
                                                      + QStringLiteral("\r\rWas wollen Sie tun?"));
            EXPECT_EQ(rowsAtFirstQuestion, 0);
        }
        EXPECT_EQ(model.FindByNodeType(ntiiTimestampGrandTotal).valid(), c.previewLeft);
        EXPECT_EQ(rows(kLineA), 1);
        EXPECT_EQ(KLModelFirstNumber(main, QStringLiteral("select count(*) from invoiceitems where itemtext = :t"),
                                     {{QStringLiteral("t"), QStringLiteral("Haupt")}}, -1),
                  c.takenRows);
        // The heading row of the preview must not reach the table in any of the cases, not even
        // when the preview stays in the list.
        EXPECT_EQ(KLModelFirstNumber(main, QStringLiteral("select count(*) from invoiceitems where itemtext = :t"),
                                     {{QStringLiteral("t"), QStringLiteral("Noch nicht abgerechnete Zeiten")}}, -1),
                  0);
        const TInvoiceItemRec *taken = model.FindByItemname(QStringLiteral("Haupt"), kliiElementInvoiceitem);
        EXPECT_EQ(taken != nullptr, c.takenRows > 0);
        // The key of the taken-over line is read from the model. If that line is missing, the
        // expectation falls back to "-/0" rather than using a null pointer.
        const QString tied = c.times == QStringLiteral("line") && taken ? taken->invoiceitem_nr.toUpper() + u"/0"
                                                                        : QStringLiteral("-/0");
        EXPECT_EQ(timeLines(3), (QStringList{tied, tied, tied}));
    }
}

} // namespace
} // namespace kl::test::invoiceitempostingdb
