// The billing-period item on every test server: which time entries of May
// the link takes with the check box ticked and cleared (entries on another
// live invoice item and on a project item stay with it, those of a cancelled
// one are free),
// the marking question, the link run in the caller's transaction
// (committed: linked, with the states as answered; rolled back: nothing
// linked; entries taken meanwhile: refused), the item's values, the bad
// keys, the entries the embedded list reads (those the link takes) and the
// project name of the text.

#include "invoiceitemsources_testdb.h"

#include "configuration.h"
#include "daterangeitem.h"
#include "kl_notifier.h"
#include "kl_refusingtrigger.h"
#include "kladconnection.h"
#include "kltransaction.h"
#include "dbexec.h"
#include "modelsql.h"
#include "timestampsquery.h"
#include "timestampsreader.h"
#include "timestampsviewsettings.h"

#include <functional>

namespace kl::test::daterangeitemdb {
namespace {

// The tests share one path: may() and input() describe the period and newRecord() the line, save()
// turns them into a link (condition, count and mark flag), and runInTransaction() applies that
// link to the times table. Saving alone changes no entry, so a test has to run the link before it
// can expect a new owner or state. Results are read back through timeLine(), which gives the item
// and state of one entry. The connection, the notifier with its queued answers and the entries t1
// to t7 come from the base class, and steps within a test see what earlier steps committed.
class DateRangeItemDb : public InvoiceItemSourcesDbTest {
protected:
    // From and till name the first and the last day themselves, so till is 31 May and not 1 June.
    // The main project stands both as project and as parent; a test that wants another range
    // changes single fields of its copy.
    static TKLDateRangeFilter may(bool onlyOpen)
    {
        TKLDateRangeFilter f;
        f.client_nr = kIsClientA;
        f.project_nr = kIsMain;
        f.parent_project_nr = kIsMain;
        f.from = TDateTime::fromQDateTime(localAt(2026, 5, 1));
        f.till = TDateTime::fromQDateTime(localAt(2026, 5, 31));
        f.onlyOpen = onlyOpen;
        return f;
    }
    // Minutes and amount are handed in ready summed, so the tests of the item's values do not
    // depend on which entries lie in the period.
    static TKLDateRangeSaveInput input()
    {
        TKLDateRangeSaveInput in;
        in.project_nr = kIsMain;
        in.itemtext = QStringLiteral("01.05.2026 - 31.05.2026 | Haupt");
        in.from = TDateTime::fromQDateTime(localAt(2026, 5, 1));
        in.till = TDateTime::fromQDateTime(localAt(2026, 5, 31));
        in.minutes = 150;
        // Amounts count ten-thousandths: 200 * 10000 = 2000000.
        in.netsum = 2000000;   // 200,00
        in.timesDecimalDigits = 2;
        in.defaultVat = 19;
        return in;
    }
    // The key is set before anything is stored, because the link is built around it and a save
    // with a key that is no GUID is refused.
    static TInvoiceItemRec newRecord()
    {
        TInvoiceItemRec rec;
        rec.invoiceitem_nr = kIsNewLine;
        rec.invoice_nr = kIsInvoice;
        rec.client_nr = kIsClientA;
        return rec;
    }
    // Saves the May item with the answer to the marking question.
    TKLDateRangeTimesLink save(bool onlyOpen, int answer, TInvoiceItemRec &rec)
    {
        // The answer is queued first, since the question comes up while KLSaveDateRange is
        // running.
        notifier->answers = {answer};
        TKLDateRangeTimesLink link;
        // EXPECT and not ASSERT: a failing ASSERT leaves its function with a plain return, which
        // does not compile where a value is due.
        EXPECT_TRUE(KLSaveDateRange(nullptr, rec, input(), may(onlyOpen), link));
        return link;
    }
    // The result tells whether the link ran, not whether it lasts: without commit, txn goes out of
    // scope uncommitted and its updates are undone, yet true is returned.
    bool runInTransaction(const TKLDateRangeTimesLink &link, TInvoiceItemRec &rec, bool commit)
    {
        TKLTransaction txn(*main);
        const bool ran = KLRunDateRangeTimesLink(link, rec, main);
        // A refused link is not committed even when the caller asks for it.
        if (ran && commit)
            txn.commit();
        return ran;
    }
};

// Ticked takes the open entries t1 to t3; cleared adds t7, whose item is cancelled, and the count
// rises from 3 to 4. All seven entries are compared, so one taken by mistake shows as well as one
// left out.
TEST_F(DateRangeItemDb, TheLinkTakesTheEntriesOfThePeriodAsTheCheckBoxSays)
{
    struct Case {
        const char *what;
        bool onlyOpen;
        int answer;
        int count;
        QStringList lines;   // t1 .. t7 afterwards
    };
    // An expected line is the item's key and the state, with "-" for no invoice item. Answering no
    // keeps the state: t1 goes from "-/0" to n/0, while t7 moves over with the 2 it had. Answering
    // yes sets 2.
    const QString n = kIsNewLine;
    const QString other = kIsOtherLine + QStringLiteral("/2");
    const QString cancelled = kIsCancelledLine;
    const Case cases[] = {
        {"ticked, answered no", true, mrNo, 3,
         {n + "/0", n + "/0", n + "/0", "-/0", other, "-/1", cancelled + "/2"}},
        {"ticked, answered yes", true, mrYes, 3,
         {n + "/2", n + "/2", n + "/2", "-/0", other, "-/1", cancelled + "/2"}},
        {"cleared, answered no", false, mrNo, 4,
         {n + "/0", n + "/0", n + "/0", "-/0", other, "-/1", n + "/2"}},
    };
    for (const Case &c : cases) {
        // The round before was committed, so t1 to t3 still belong to the new item; without this
        // reset the next round would not start from free entries.
        exec(QStringLiteral("update times set invoiceitem_nr = null, state = 0 where times_nr in (?, ?, ?)"),
             {isTime(1), isTime(2), isTime(3)});
        // The cleared row moves t7 to the new item, so it is put back on the cancelled one with
        // state 2 before each round, whatever the order of the rows.
        exec(QStringLiteral("update times set invoiceitem_nr = ?, state = 2 where times_nr = ?"),
             {kIsCancelledLine, isTime(7)});
        notifier->messages.clear();
        TInvoiceItemRec rec = newRecord();
        const TKLDateRangeTimesLink link = save(c.onlyOpen, c.answer, rec);
        EXPECT_EQ(link.count, c.count) << c.what;
        // ASSERT, as messages[0] is read next and an empty list has no such element.
        ASSERT_EQ(notifier->messages.size(), 1) << c.what;
        // The question names the link's own count, so the entries are counted before the user is
        // asked.
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Sollen die %1 im Rechnungsposten enthaltenen Zeitstempel als\r\n\r\n\"abgerechnet\" "
                                 "(=Grün)\r\n\r\nmarkiert werden?")
                      .arg(c.count))
            << c.what;
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel markieren")) << c.what;
        // the save itself links nothing
        EXPECT_EQ(timeLine(1), QStringLiteral("-/0")) << c.what;
        ASSERT_TRUE(runInTransaction(link, rec, true)) << c.what;
        // Running the link raises this flag; where the link fails, as in the refused case below,
        // it stays false although the save went through.
        EXPECT_TRUE(rec.daterange_saved) << c.what;
        QStringList lines;
        for (int t = 1; t <= 7; ++t)
            lines << timeLine(t);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// KLDateRangeResolveProjects reads the project keys into the filter, and the condition then names
// them instead of selecting from projects itself. Both ways have to find the same number of
// entries, or the item would bill others than it counted.
TEST_F(DateRangeItemDb, ProjectsReadBeforehandSelectTheSameEntriesAsTheStatementItself)
{
    struct Case {
        const char *what;
        QString project_nr;
        QString client_nr;
        bool anyEntry;
    };
    const Case cases[] = {
        {"main project with its sub-project", kIsMain, kIsClientA, true},
        {"sub-project alone", kIsSub, kIsClientA, true},
        {"the client's projects", QString(), kIsClientA, true},
        {"a client without projects", QString(), kIsClientB, false},
    };
    for (const Case &c : cases) {
        TKLDateRangeFilter f = may(false);
        f.project_nr = c.project_nr;
        f.client_nr = c.client_nr;
        // Counted before the keys are resolved, because resolving changes f and the condition
        // built from it.
        const int itself = KLCountDateRangeTimes(KLDateRangeTimesCondition(kIsNewLine, f), main);
        // Keeps the comparison below from passing on 0 == 0 for a row that should find entries.
        EXPECT_EQ(itself > 0, c.anyEntry) << c.what;
        KLDateRangeResolveProjects(f, main);
        // A list that is present but empty means "read, no project found"; a missing list means
        // "not read".
        ASSERT_TRUE(f.projectKeys.has_value()) << c.what;
        const TKLDateRangeTimesLink resolved = KLDateRangeTimesCondition(kIsNewLine, f);
        EXPECT_FALSE(resolved.condition.contains(QStringLiteral("from projects"))) << c.what;
        EXPECT_EQ(KLCountDateRangeTimes(resolved, main), itself) << c.what;
    }
    // a cancelled project covers nothing either way
    exec(QStringLiteral("update projects set storniert = ? where project_nr = ?"), {localAt(2026, 6, 1), kIsSub});
    TKLDateRangeFilter f = may(false);
    f.project_nr = kIsSub;
    KLDateRangeResolveProjects(f, main);
    ASSERT_TRUE(f.projectKeys.has_value());
    EXPECT_TRUE(f.projectKeys->isEmpty());
    // An empty list has to match no entry. Taken as "no limit by project" it would bring in the
    // whole period.
    EXPECT_EQ(KLCountDateRangeTimes(KLDateRangeTimesCondition(kIsNewLine, f), main), 0);
    // no key to read by: left to the statement
    f.project_nr = QStringLiteral("abc");
    // f still holds the empty list of the step before, so this also shows that resolving takes an
    // old list away when the key cannot be read by.
    KLDateRangeResolveProjects(f, main);
    EXPECT_FALSE(f.projectKeys.has_value());
}

// The run itself succeeds and returns true; only the missing commit undoes it. With the marking
// answered yes, both the item key and the state have to fall back.
TEST_F(DateRangeItemDb, ACancelledCallerLeavesNoEntryLinked)
{
    TInvoiceItemRec rec = newRecord();
    const TKLDateRangeTimesLink link = save(true, mrYes, rec);
    ASSERT_TRUE(link.markBilled);
    EXPECT_TRUE(runInTransaction(link, rec, false));
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(timeLine(t), QStringLiteral("-/0")) << t;
}

// The trigger refuses updates that set state 2, so the answer has to be yes: with no, t1 to t3
// would keep state 0 and the link would pass.
TEST_F(DateRangeItemDb, ARefusedLinkRollsBackTheCallersItemAndShowsTheError)
{
    const TRefusingTrigger trigger{QStringLiteral("kl_refuse_times_billed"), QStringLiteral("times"),
                                   QStringLiteral("update"), QStringLiteral("new.state = 2")};
    const QString error = SetRefusingTrigger(db(), server(), trigger, true);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    main->Close();
    ASSERT_NO_THROW(main->Open());

    TInvoiceItemRec rec = newRecord();
    const TKLDateRangeTimesLink link = save(true, mrYes, rec);
    // Drops the marking question, so that what is found afterwards stems from the failed link.
    notifier->messages.clear();
    bool stored = false;
    {
        // the caller stores the item and runs the link in one transaction
        TKLTransaction txn(*main);
        const bool inserted = KLDBExecSQLValues(
            QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, itemtext, quantity, price, orderpos, "
                           "lastchange) values (?, ?, ?, 1, 200, 1, :utcnow)"),
            {rec.invoiceitem_nr, rec.invoice_nr, rec.invoiceitemname}, true, nullptr, main);
        EXPECT_TRUE(inserted);
        // The exception skips both the commit and stored = true. It is caught inside the block, so
        // the error is shown first and txn is undone after it, at the closing brace.
        try {
            if (inserted && KLRunDateRangeTimesLink(link, rec, main)) {
                txn.commit();
                stored = true;
            }
        } catch (const std::exception &e) {
            KLDBShowDatabaseError(e);
        }
    }
    // Checked outside the block, as the rollback is done only once txn is gone.
    EXPECT_FALSE(stored);
    EXPECT_FALSE(rec.daterange_saved);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Datenbankfehler"));
    EXPECT_EQ(KLModelFirstNumber(main, QStringLiteral("select count(*) from invoiceitems where invoiceitem_nr = :k"),
                                 {{QStringLiteral("k"), kIsNewLine}}, -1),
              0);
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(timeLine(t), QStringLiteral("-/0")) << t;
}

// The display of times decides the catalog item alone: hh:mm gives the billing-period item,
// decimal hours none. Quantity, price and VAT have to come out the same in both rows.
TEST_F(DateRangeItemDb, TheItemTakesItsValues)
{
    struct Case {
        const char *what;
        bool timesDecimal;
        QString catalogitem;
    };
    const Case cases[] = {
        {"times as hh:mm", false, QString::fromUtf16(KLCatalogItemBillingPeriod)},
        {"times as decimal hours", true, kIsNone},
    };
    for (const Case &c : cases) {
        TInvoiceItemRec rec = newRecord();
        TKLDateRangeSaveInput in = input();
        in.timesDecimal = c.timesDecimal;
        KLDateRangeApplyToRecord(rec, in, main);
        EXPECT_EQ(rec.catalogitem_nr.toUpper(), c.catalogitem) << c.what;
        // 150 minutes and 200,00: 2.5 hours at 80,00, VAT 38,00
        EXPECT_FLOAT_EQ(rec.quantity, 2.5f) << c.what;
        // 2000000 / 2.5 = 800000; the single price is derived from the sum, not the other way
        // round.
        EXPECT_EQ(rec.pricesingle.value, 800000) << c.what;
        EXPECT_EQ(rec.total.value, 2000000) << c.what;
        // VAT is worked out on the net sum, 2000000 * 19 / 100 = 380000, and is not part of the
        // total above.
        EXPECT_EQ(rec.vat.value, 380000) << c.what;
        EXPECT_EQ(rec.itemunit_nr, QString::fromUtf16(KLItemUnitHours)) << c.what;
        EXPECT_EQ(rec.itemcategory_nr, QString::fromUtf16(KLItemCategoryTimes)) << c.what;
        EXPECT_EQ(rec.itemcategoryname, QStringLiteral("Zeiten")) << c.what;
        EXPECT_FALSE(rec.itemunitname.isEmpty()) << c.what;
        EXPECT_EQ(rec.invoiceitemname, in.itemtext) << c.what;
        EXPECT_EQ(rec.nodecomment, QStringLiteral("Abrechnungszeitraum: 01.05.2026 - 31.05.2026")) << c.what;
        EXPECT_EQ(rec.daterange_minutesneeded, 150) << c.what;
    }
    TKLDateRangeSaveInput in = input();
    // Overwrites the flag from the configuration, whatever the input held.
    KLDateRangeTakeSettings(in);
    EXPECT_EQ(in.timesDecimal, KLConfiguration()->TimesDecimal);
}

// A bad key is tried in both places, as the filter's project and as the item, and has to give an
// unset link. The later stages then refuse that link on their own instead of relying on the caller
// to check it.
TEST_F(DateRangeItemDb, KeysThatAreNoGuidsLinkNothing)
{
    const QString bad[] = {QStringLiteral("x' or '1'='1"), QStringLiteral("{nokey}"), QStringLiteral("%")};
    for (const QString &key : bad) {
        TKLDateRangeFilter f = may(false);
        f.project_nr = key;
        EXPECT_FALSE(KLDateRangeTimesCondition(kIsNewLine, f).isSet()) << key.toStdString();
        EXPECT_FALSE(KLDateRangeTimesCondition(key, may(false)).isSet()) << key.toStdString();
        TInvoiceItemRec rec = newRecord();
        rec.invoiceitem_nr = key;
        TKLDateRangeTimesLink link;
        EXPECT_FALSE(KLSaveDateRange(nullptr, rec, input(), may(false), link)) << key.toStdString();
        EXPECT_FALSE(link.isSet()) << key.toStdString();
        EXPECT_FALSE(KLRunDateRangeTimesLink(link, rec, main)) << key.toStdString();
        // -1 tells "nothing to count by" from 0, which means that no entry matched.
        EXPECT_EQ(KLCountDateRangeTimes(link, main), -1) << key.toStdString();
    }
    // The keys are checked before the question, so the user is not asked about a link that cannot
    // be made.
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(timeLine(t), QStringLiteral("-/0")) << t;
}

// The embedded list reads the entries the item sums: of the client, the
// project (a main project with its sub-projects), the period (open at the
// end when no last day is given) and, with the check box, the open ones.
TEST_F(DateRangeItemDb, TheListReadsTheEntriesOfThePeriod)
{
    struct Case {
        const char *what;
        std::function<void(TKLDateRangeFilter &)> set;
        // In reading order, which is not that of the numbers: with every state, t6 and t7 come
        // before t3.
        QList<int> times;
    };
    const Case cases[] = {
        {"May, open", [](TKLDateRangeFilter &) {}, {1, 2, 3}},
        {"from 15 May on",
         [](TKLDateRangeFilter &f) {
             f.from = TDateTime::fromQDateTime(localAt(2026, 5, 15));
             // 0 stands for no last day, so t4, which May leaves out, comes in; the later first
             // day drops t1.
             f.till = 0;
         },
         {2, 3, 4}},
        // every state but on no other live invoice item: what the link takes
        {"May, every state", [](TKLDateRangeFilter &f) { f.onlyOpen = false; }, {1, 2, 6, 7, 3}},
        {"the sub-project", [](TKLDateRangeFilter &f) { f.project_nr = kIsSub; }, {1, 2, 3}},
        // without the right to see others' entries the own ones stay
        {"another employee", [](TKLDateRangeFilter &f) { f.user_nr = kIsBernd; }, {1, 2, 3}},
        {"a client without these entries", [](TKLDateRangeFilter &f) { f.client_nr = kIsClientB; }, {}},
    };
    for (const Case &c : cases) {
        TKLDateRangeFilter range = may(true);
        range.user_nr = kIsAnna;
        c.set(range);
        // the list as made, with its settings read (none stored), then the range
        TKLTimestampsView view;
        // The order matters: defaults, then stored settings, then the range. Set earlier, the
        // range could be overwritten by a setting read after it.
        KLDateRangeInitTimesFilter(view.filter);
        KLReadTimestampsViewSettings(QString::fromUtf16(KLDateRangeTimesTreeKey), view, false);
        TKLTimestampsFilter &f = view.filter;
        KLDateRangeSetTimesFilter(f, range);
        QStringList read;
        for (const TKLTimestampRow &r : KLReadTimestamps(KLBuildTimestampsSQL(f, KLCurrentTimestampsSession())))
            read << r.times_nr.toUpper();
        QStringList expected;
        for (int t : c.times)
            expected << isTime(t);
        // Compares order and number too, so an entry read twice fails as well.
        EXPECT_EQ(read, expected) << c.what;
    }
}

// A sub-project is named with its main project in front. A valid key that belongs to no project,
// here that of a time entry, gives an empty name just like a text that is no key.
TEST_F(DateRangeItemDb, TheProjectNameOfTheProposedText)
{
    const struct {
        QString key;
        QString name;
    } cases[] = {
        {kIsMain, QStringLiteral("Haupt")},
        {kIsSub, QStringLiteral("Haupt Unter")},
        {isTime(1), QString()},
        {QStringLiteral("x' or '1'='1"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLDateRangeProjectName(c.key, main), c.name) << c.key.toStdString();
}

} // namespace
} // namespace kl::test::daterangeitemdb
