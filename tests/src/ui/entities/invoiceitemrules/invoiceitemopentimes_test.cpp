// The open-time preview of the invoice item list without a database: what
// the list asks the source for, the texts and amounts of the preview lines,
// when no preview is shown, and taking the preview over as a whole sum or as
// single sums (or not at all).

#include "invoiceitemadd.h"
#include "invoiceitemopentimes.h"

#include "kl_notifier.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kl::test::invoiceitemopentimes {
namespace {

const QString kClient = QStringLiteral("{9D000000-0000-4000-8000-000000000001}");
const QString kProject = QStringLiteral("{9D000000-0000-4000-8000-000000000002}");
const QString kOtherProject = QStringLiteral("{9D000000-0000-4000-8000-000000000003}");
const QString kUser = QStringLiteral("{9D000000-0000-4000-8000-00000000000A}");
// The key of the one item that SetUp adds. Lines taken over from the preview get new keys, so this
// one tells the old item from them.
const QString kLine = QStringLiteral("{9D000000-0000-4000-8000-0000000000F1}");

// The source the list reads: returns the prepared rows and keeps the queries.
class FixtureOpenTimes : public TKLOpenTimesSource {
public:
    std::vector<TKLOpenTimeRow> rows;
    bool ok = true;
    std::vector<TKLOpenTimesQuery> queries;
    bool Read(const TKLOpenTimesQuery &query, std::vector<TKLOpenTimeRow> &out) override
    {
        // The query is recorded before the result is known, so the length of this list is the
        // number of reads, failed ones included.
        queries.push_back(query);
        // The rows are handed out even when ok is false. A failed read therefore still delivers
        // data, and the list has to go by the return value and not by whether rows arrived.
        out = rows;
        return ok;
    }
};

// Amounts are in ten-thousandths, so 800000 is 80,00. Client, user and billing unit stay at their
// defaults, and a test sets them when it needs them. Both dates are filled, so a test for a row
// without a period has to set them to 0.
TKLOpenTimeRow row(const QString &name, int minutes, Currency extern_, const QString &project = kProject)
{
    TKLOpenTimeRow r;
    r.reportitemname = name;
    r.TotalMinutesNeeded = minutes;
    r.TotalPriceExtern = extern_;
    r.project_nr = project;
    r.daterange_min = TDateTime(46143);   // 01.05.2026
    r.daterange_max = TDateTime(46173);   // 31.05.2026
    return r;
}

// A test fills source.rows, lets KLInvoiceItemsReadOpenTimes build the preview block above the
// item "Montage", and then checks the block or has NewFromOpenTimestamps turn it into item lines.
// The question asked on the way goes to the recording notifier, which answers with what the test
// prepared.
class InvoiceItemOpenTimes : public testing::Test {
protected:
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    // Members are built in the order of their declaration, so the notifier has to stand before
    // this one, which takes it over when it is constructed.
    ScopedNotifier scoped{notifier};
    TKLInvoiceItemListModel model;
    FixtureOpenTimes source;
    TKLOpenTimesEnv env;

    void SetUp() override
    {
        model.MasterClient_Nr = kClient;
        model.SetOptionsExt(TqvKLTreeInvoiceItemsOptionsExt{kloeiiShowVAT, kloeiiShowOpenTimestamps});
        // The item costs 1000000, which is 100,00, at quantity 1. It stands for the lines that
        // were there before the preview and must survive each rebuild.
        AddEmptyNodeItem(model, TKLInvoiceItemWhere(), kLine, QStringLiteral("Montage"), QString(), 19, 1, 1000000,
                         TDateTime(46183));
        env.timesCategoryColor = 0x00A0FF;
    }
    // Returns null when there is no block. The pointer leads into the model's lines, and each read
    // replaces the block, so the tests call this again after a read instead of keeping the result.
    const TKLInvoiceItemLine *grand() const
    {
        const TKLInvoiceItemPos pos = model.FindByNodeType(ntiiTimestampGrandTotal);
        return pos.valid() ? model.At(pos) : nullptr;
    }
    // The root lines: kind letter (G grand total, I item, F footer, - other) and text.
    QStringList roots() const
    {
        QStringList out;
        for (const TKLInvoiceItemLine &l : model.Lines()) {
            const TKLInvoiceItemNodeType k = l.rec.Nodetype;
            // Summary lines are skipped, so the expected lists name just the preview block and the
            // items. The block's grand total does not count as a summary kind here.
            if (KLInvoiceItemIsSummaryKind(k))
                continue;
            out << QString(k == ntiiTimestampGrandTotal ? u'G' : k == ntiiInvoiceItem ? u'I' : u'-') + u' '
                       + l.rec.invoiceitemname;
        }
        return out;
    }
};

TEST_F(InvoiceItemOpenTimes, TheSourceGetsTheMastersThePeriodAndTheSumUp)
{
    model.MasterProject_Nr = kProject;
    model.SetOpenTimesDate(klfdDateLastMonth);
    // Both sum-up settings differ from the defaults checked at the end, so a query that ignored
    // the model would be noticed.
    model.OpenTimesSumUpMode = klsurpTodo;
    model.OpenTimesSumUpByUser = false;
    source.rows = {row(QStringLiteral("Haupt"), 60, 800000)};
    ASSERT_TRUE(KLInvoiceItemsReadOpenTimes(model, source, env));
    ASSERT_EQ(source.queries.size(), 1u);
    const TKLOpenTimesQuery &q = source.queries[0];
    EXPECT_EQ(q.MasterClient_Nr, kClient);
    EXPECT_EQ(q.MasterProject_Nr, kProject);
    EXPECT_EQ(q.FilterDate, klfdDateLastMonth);
    // Last month depends on the day the test runs, so no fixed dates are expected. The period only
    // has to be set, run forwards and equal the one the model worked out.
    EXPECT_GT(q.FilterDateFrom, 0);
    EXPECT_EQ(q.FilterDateFrom, model.OpenTimesDateFrom);
    EXPECT_EQ(q.FilterDateTill, model.OpenTimesDateTill);
    EXPECT_LT(q.FilterDateFrom, q.FilterDateTill);
    EXPECT_EQ(q.SumUpMode, klsurpTodo);
    EXPECT_FALSE(q.SumUpByUser);

    // the defaults: per project and per user
    TKLInvoiceItemListModel fresh;
    EXPECT_EQ(KLInvoiceOpenTimesQuery(fresh).SumUpMode, klsurpProject);
    EXPECT_TRUE(KLInvoiceOpenTimesQuery(fresh).SumUpByUser);
}

TEST_F(InvoiceItemOpenTimes, TheLineTextNamesTheUserOnlyWhenSummedPerUser)
{
    struct Case {
        const char *what;
        QString name;
        QString user_nr;
        QString username;
        bool byUser;
        TqvKLTreeReportingSumUpMode mode;
        bool singleUser;
        QString text;
    };
    // The first row meets the conditions for naming the user, and its name is trimmed. The next
    // five rows each break one: no summing per user, lines that already are users, a single-user
    // setup, no user key, and a name of blanks only. The last row shows the text used when the row
    // has none.
    const Case cases[] = {
        {"per user", "Haupt", kUser, "  Anna Albers ", true, klsurpProject, false, "Haupt - Anna Albers"},
        {"not per user", "Haupt", kUser, "Anna Albers", false, klsurpProject, false, "Haupt"},
        {"summed by user anyway", "Anna Albers", kUser, "Anna Albers", true, klsurpUser, false, "Anna Albers"},
        {"single user", "Haupt", kUser, "Anna Albers", true, klsurpProject, true, "Haupt"},
        {"no user key", "Haupt", QString(), "Anna Albers", true, klsurpProject, false, "Haupt"},
        {"no user name", "Haupt", kUser, "  ", true, klsurpProject, false, "Haupt"},
        {"no text", QString(), QString(), QString(), true, klsurpProject, false, "Aufwand"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLOpenTimeRow r = row(c.name, 90, 1500000);
        r.user_nr = c.user_nr;
        r.username = c.username;
        source.rows = {r};
        // The settings must be in place before the read, because the line texts are made while the
        // block is built.
        model.OpenTimesSumUpByUser = c.byUser;
        model.OpenTimesSumUpMode = c.mode;
        env.singleUser = c.singleUser;
        ASSERT_TRUE(KLInvoiceItemsReadOpenTimes(model, source, env));
        ASSERT_NE(grand(), nullptr);
        ASSERT_EQ(grand()->children.size(), 1u);
        EXPECT_EQ(grand()->children[0].rec.invoiceitemname, c.text);
        // The line keeps the same text in two fields, and both have to follow the rule.
        EXPECT_EQ(grand()->children[0].rec.nodetext, c.text);
    }
    // every rebuild replaced the block: one block at the top, the item after it
    EXPECT_EQ(roots(), (QStringList{"G Noch nicht abgerechnete Zeiten", "I Montage"}));
}

TEST_F(InvoiceItemOpenTimes, TheLinesCarryHoursAmountsAndTheirPeriod)
{
    model.MasterProject_Nr = kProject;
    TKLOpenTimeRow a = row(QStringLiteral("Haupt"), 90, 1500000);
    a.todo_nr = QStringLiteral("{9D000000-0000-4000-8000-0000000000B1}");
    // The empty client here and the empty project of the second row make the lines fall back to
    // the master keys of the list.
    a.client_nr = QString();
    a.PricePerBillingUnit = 250000;
    a.BillingUnit = 15;
    a.bookingarchive_nr = QStringLiteral("{9D000000-0000-4000-8000-0000000000C1}");
    // This row has an amount of 40,00 but no minutes and no dates. It still gets its line because
    // the other row brings minutes; the next test shows that such a row alone gives no preview.
    TKLOpenTimeRow zero = row(QStringLiteral("Pauschale"), 0, 400000, QString());
    zero.daterange_min = 0;
    zero.daterange_max = 0;
    source.rows = {a, zero};
    ASSERT_TRUE(KLInvoiceItemsReadOpenTimes(model, source, env));
    ASSERT_NE(grand(), nullptr);
    // The reference points into the current block and is good only until the next read, so its
    // checks all come before the one at the end of this test.
    const TInvoiceItemRec &g = grand()->rec;
    EXPECT_EQ(g.nodeimageindex, 135);
    EXPECT_EQ(g.nodecomment, QStringLiteral("Hier sind sämtliche noch nicht abgerechnete Zeiten enthalten.\r\nUm diese "
                                            "endgültig abzurechnen müssen sie als Rechnungsposten verbucht werden."));
    EXPECT_EQ(g.client_nr, kClient);
    EXPECT_EQ(g.project_nr, kProject);
    EXPECT_EQ(g.itemcategoryname, QStringLiteral("Zeiten"));
    EXPECT_EQ(g.itemcategorycolor, env.timesCategoryColor);
    ASSERT_EQ(grand()->children.size(), 2u);

    const TInvoiceItemRec &r = grand()->children[0].rec;
    EXPECT_EQ(r.Nodetype, ntiiTimestampTotal);
    EXPECT_EQ(r.nodeimageindex, 61);
    // 90 minutes / 60 = 1.5 hours, and the unit price below is worked back from the amount:
    // 1500000 / 1.5 = 1000000. It agrees with the billing unit of the row, four times 25,00 in an
    // hour.
    EXPECT_FLOAT_EQ(r.quantity, 1.5f);
    EXPECT_EQ(r.total.value, 1500000);
    EXPECT_EQ(r.pricesingle.value, 1000000);   // 150,00 for 1,5 hours
    EXPECT_EQ(r.vat.value, 285000);            // 19 % of 150,00
    EXPECT_EQ(r.itemunitname, QStringLiteral("Stunden"));
    EXPECT_EQ(r.itemunit_nr, QString::fromUtf16(KLInvoiceItemUnitHours));
    EXPECT_EQ(r.catalogitem_nr, QString::fromUtf16(KLInvoiceItemBillingPeriodItem));
    EXPECT_EQ(r.client_nr, kClient);           // the master for a row without client
    EXPECT_EQ(r.daterange_project_nr, kProject);
    EXPECT_EQ(r.daterange_todo_nr, a.todo_nr);
    EXPECT_EQ(r.daterange_from, TDateTime(46143));
    EXPECT_EQ(r.daterange_till, TDateTime(46173));
    EXPECT_EQ(r.daterange_minutesneeded, 90);
    EXPECT_EQ(r.daterange_priceperbillingunit_extern.value, 250000);
    EXPECT_EQ(r.daterange_billingunit_extern, 15);
    EXPECT_EQ(r.bookingarchive_nr, a.bookingarchive_nr);
    EXPECT_TRUE(r.nodecomment.startsWith(QStringLiteral("Abrechnungszeitraum: "))) << r.nodecomment.toStdString();
    EXPECT_TRUE(r.nodecomment.contains(QStringLiteral("2026"))) << r.nodecomment.toStdString();

    // an amount without minutes: no hours, no unit price (never a quotient of 0)
    const TInvoiceItemRec &z = grand()->children[1].rec;
    EXPECT_EQ(z.quantity, 0.0f);
    EXPECT_EQ(z.pricesingle.value, 0);
    EXPECT_EQ(z.total.value, 400000);
    EXPECT_EQ(z.project_nr, kProject);         // the master for a row without project
    EXPECT_TRUE(z.nodecomment.isEmpty());
    // the grand total sums its lines
    EXPECT_EQ(g.total.value, 1900000);
    EXPECT_FALSE(std::isnan(g.quantity));
    EXPECT_FLOAT_EQ(g.quantity, 1.5f);

    // the list's own period wins over the rows' dates
    model.FilterDateFrom = TDateTime(46100);
    model.FilterDateTill = TDateTime(46200);
    // The same rows are read again, now with a period set on the list. The block is rebuilt, so
    // the lines are fetched anew through grand.
    ASSERT_TRUE(KLInvoiceItemsReadOpenTimes(model, source, env));
    EXPECT_EQ(grand()->children[0].rec.daterange_from, TDateTime(46100));
    EXPECT_EQ(grand()->children[0].rec.daterange_till, TDateTime(46200));
}

TEST_F(InvoiceItemOpenTimes, NoPreviewWithoutTheOptionMinutesOrASource)
{
    struct Case {
        const char *what;
        bool option;
        bool readOk;
        int minutes;
        int reads;
    };
    const Case cases[] = {
        {"option off", false, true, 60, 0},
        {"read failed", true, false, 60, 1},
        {"no minutes", true, true, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        source.rows = {row(QStringLiteral("Haupt"), 60, 800000)};
        model.SetOptionsExt(TqvKLTreeInvoiceItemsOptionsExt{kloeiiShowVAT, kloeiiShowOpenTimestamps});
        // A block is built first, so that finding none afterwards proves it was removed and not
        // merely never made.
        ASSERT_TRUE(KLInvoiceItemsReadOpenTimes(model, source, env));   // an old block to be removed
        // Forgets the preparing read, so the count below covers only the read under test. With the
        // option off it stays 0: the source is not even asked.
        source.queries.clear();
        source.ok = c.readOk;
        // In the last case the amount is still 80,00 and only the minutes are 0, so it is the
        // minutes that decide whether a preview appears.
        source.rows = {row(QStringLiteral("Haupt"), c.minutes, 800000)};
        model.SetOptionsExt(c.option ? TqvKLTreeInvoiceItemsOptionsExt{kloeiiShowOpenTimestamps}
                                     : TqvKLTreeInvoiceItemsOptionsExt{});
        EXPECT_FALSE(KLInvoiceItemsReadOpenTimes(model, source, env));
        EXPECT_EQ(int(source.queries.size()), c.reads);
        EXPECT_EQ(grand(), nullptr);
        EXPECT_EQ(roots(), QStringList{"I Montage"});
        // The next case starts with a read that has to succeed.
        source.ok = true;
    }
    // no source installed: no preview
    const TKLOpenTimesSourceFactory before = KLInvoiceOpenTimesSourceHook().set(nullptr);
    model.SetOptionsExt(TqvKLTreeInvoiceItemsOptionsExt{kloeiiShowOpenTimestamps});
    // This call gets its source from the hook, unlike the reads above, which are handed the
    // fixture's source.
    EXPECT_FALSE(readOpenTimes(model));
    EXPECT_EQ(grand(), nullptr);
    // an installed source is used
    KLInvoiceOpenTimesSourceHook().set([] {
        // The caller takes ownership of the source, so the factory makes a new one for each call
        // and fills its rows itself. It cannot hand out the fixture's member.
        auto s = std::make_unique<FixtureOpenTimes>();
        s->rows = {row(QStringLiteral("Haupt"), 60, 800000)};
        return s;
    });
    EXPECT_TRUE(readOpenTimes(model));
    EXPECT_NE(grand(), nullptr);
    KLInvoiceOpenTimesSourceHook().set(before);
}

TEST_F(InvoiceItemOpenTimes, TakingThePreviewOverAsksHowAndMakesItemLines)
{
    struct Case {
        const char *what;
        int rows;
        int answer;            // button position
        QStringList buttons;
        bool result;
        QStringList roots;
    };
    const QString whole = QStringLiteral("Gesamtsumme in Rechnung übernehmen");
    const QString single = QStringLiteral("Einzelsummen in Rechnung übernehmen");
    const QString cancel = QStringLiteral("Abbruch");
    const QString grandText = QStringLiteral("G Noch nicht abgerechnete Zeiten");
    // The whole sum is offered only when there is more than one line, so the buttons shift:
    // position 0 means single sums for one line and the whole sum for three. Taken lines end up in
    // reverse order of the source, with the last row on top.
    const Case cases[] = {
        {"one line: single sums", 1, 0, {single, cancel}, true, {"I Haupt", "I Montage"}},
        {"one line: cancel", 1, 1, {single, cancel}, false, {grandText, "I Montage"}},
        {"three lines: single sums", 3, 1, {whole, single, cancel}, true,
         {"I Projekt 3", "I Projekt 2", "I Haupt", "I Montage"}},
        {"three lines: cancel", 3, 2, {whole, single, cancel}, false, {grandText, "I Montage"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        source.rows = {row(QStringLiteral("Haupt"), 60, 800000)};
        if (c.rows == 3) {
            source.rows.push_back(row(QStringLiteral("Projekt 2"), 30, 400000, kOtherProject));
            source.rows.push_back(row(QStringLiteral("Projekt 3"), 120, 1600000, kClient));
        }
        ASSERT_TRUE(KLInvoiceItemsReadOpenTimes(model, source, env));
        // Cleared after the read, so that the flag tells only about the take-over. It has to stay
        // false when the user cancels.
        model.SetModified(false);
        model.OpenTimesHaveBeenAdded = false;
        notifier->messages.clear();
        // The prepared answer counts the custom buttons from 100, so 101 presses the second one.
        notifier->answers = {100 + c.answer};
        EXPECT_EQ(NewFromOpenTimestamps(model, QStringLiteral("Offen.")), c.result);
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Offene Zeiten übernehmen"));
        // The text passed in comes before the question. Without one the message is the question
        // alone, as the whole-sum test shows.
        EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Offen.\r\rWas wollen Sie tun?"));
        EXPECT_EQ(notifier->messages[0].buttonCaptions, c.buttons);
        EXPECT_EQ(roots(), c.roots);
        EXPECT_EQ(model.IsModified(), c.result);
        EXPECT_EQ(model.OpenTimesHaveBeenAdded, c.result);
        // After a cancel the block is still there, and the next case's read replaces it.
        if (!c.result)
            continue;
        // each taken line is an item with a new key, its period as comment line
        for (int i = 0; i < c.rows; ++i) {
            const TKLInvoiceItemLine &l = model.Lines()[size_t(i)];
            EXPECT_TRUE(KLIsGuidKeyText(l.rec.invoiceitem_nr));
            EXPECT_EQ(l.rec.catalogitem_nr, QString::fromUtf16(KLInvoiceItemNoneKey));
            EXPECT_TRUE(l.rec.nodetext.isEmpty());
            EXPECT_EQ(l.rec.nodeimageindex, -1);
            // The item is dated with the first day of its period, not with the day it was taken
            // over.
            EXPECT_EQ(l.rec.itemdate, TDateTime(46143));
            EXPECT_GT(l.rec.daterange_minutesneeded, 0);
            ASSERT_EQ(l.children.size(), 1u);
            EXPECT_EQ(l.children[0].rec.Nodetype, ntiiInvoiceItemComment);
            EXPECT_TRUE(l.children[0].rec.nodecomment.startsWith(QStringLiteral("Abrechnungszeitraum: ")));
        }
        // the item "Montage" keeps its place after them, renumbered
        EXPECT_EQ(model.Lines()[size_t(c.rows)].rec.orderpos_intern, c.rows + 1);
        // Removes the taken lines from the top until the item from SetUp is first again, so that
        // each case starts with the same list. The loop ends because that item is still in the
        // list.
        model.RemoveByNr(model.Lines()[0].rec.invoiceitem_nr);
        while (model.Lines()[0].rec.invoiceitem_nr != kLine)
            model.RemoveByNr(model.Lines()[0].rec.invoiceitem_nr);
        model.RecalcGroupSum(true);
    }
    // without a block nothing is asked
    KLInvoiceItemsRemoveOpenTimes(model);
    notifier->messages.clear();
    EXPECT_FALSE(NewFromOpenTimestamps(model));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(InvoiceItemOpenTimes, TheWholeSumBecomesOneLineOverTheWholePeriod)
{
    TKLOpenTimeRow early = row(QStringLiteral("Haupt"), 60, 800000);
    // Each row supplies one end of the joined period: this one starts earliest at 46130 and the
    // other ends latest at 46190. Taking both dates from the same row would give 46173 or 46143
    // for one of them.
    early.daterange_min = TDateTime(46130);
    TKLOpenTimeRow late = row(QStringLiteral("Projekt 2"), 30, 400000, kOtherProject);
    late.daterange_max = TDateTime(46190);
    source.rows = {early, late};
    ASSERT_TRUE(KLInvoiceItemsReadOpenTimes(model, source, env));
    // With two lines the first button is the whole sum.
    notifier->answers = {100};
    ASSERT_TRUE(NewFromOpenTimestamps(model));
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Was wollen Sie tun?"));
    ASSERT_EQ(roots().size(), 2);
    const TKLInvoiceItemLine &l = model.Lines()[0];
    EXPECT_EQ(l.rec.Nodetype, ntiiInvoiceItem);
    // A single taken line gets its period as a comment line below it. The whole sum has no such
    // child, because the period itself becomes the item text.
    EXPECT_TRUE(l.children.empty());
    EXPECT_EQ(l.rec.daterange_from, TDateTime(46130));
    EXPECT_EQ(l.rec.daterange_till, TDateTime(46190));
    // 60 + 30 = 90 minutes, which are 1.5 hours, and the amounts add up to 800000 + 400000 =
    // 1200000.
    EXPECT_EQ(l.rec.daterange_minutesneeded, 90);
    EXPECT_FLOAT_EQ(l.rec.quantity, 1.5f);
    EXPECT_EQ(l.rec.total.value, 1200000);
    EXPECT_TRUE(l.rec.invoiceitemname.startsWith(QStringLiteral("Abrechnungszeitraum: ")));
    EXPECT_EQ(l.rec.invoiceitemname, l.rec.nodecomment);
    EXPECT_TRUE(KLIsGuidKeyText(l.rec.invoiceitem_nr));
    // The sum of the list now includes the taken line next to the 100,00 of "Montage", 2200000 in
    // all.
    EXPECT_EQ(model.TotalPrice(), 1200000 + 1000000);
    EXPECT_TRUE(model.OpenTimesHaveBeenAdded);
}

} // namespace
} // namespace kl::test::invoiceitemopentimes
