// The quote item model without a database: what the cells and summary rows
// show, which cells may be edited, and the commands that only rearrange the
// rows (duplicate, move, delete, merge) with their questions and enabling.

#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "quoteitemcells.h"
#include "quoteitemcommands.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The fixture replaces what the model would otherwise take from its surroundings: a recording
// notifier answers the questions from a prepared list, a fixed clock supplies the date, and env()
// stands in for the session's settings. Tests set notifier->answers before a command that asks and
// read notifier->messages afterwards.
class QuoteItemModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scopedNotifier = std::make_unique<ScopedNotifier>(notifier);
    }

    static TKLQuoteItemsEnv env(bool prices = true)
    {
        // mayEdit is not set here, so the tests of enabled commands depend on its default; the
        // viewer case switches it off itself.
        TKLQuoteItemsEnv e;
        e.pricesVisible = prices;
        e.defaultVAT = 19;
        e.roundMode = klivrmRoundItems;
        return e;
    }

    // "Montage" 3 × 10,00, "Anfahrt" 1 × 20,00 and an item without text 2 × 5,00.
    static TKLQuoteItemModel threeItems(bool prices = true)
    {
        // The totals are 30,00 + 20,00 + 10,00 = 60,00, the base of the sums expected below. Each
        // call passes the index of the item added before it (-1 for none), which keeps the items
        // in the order written.
        TKLQuoteItemModel m(env(prices));
        m.MasterQuote_Nr = QStringLiteral("{92000000-0000-4000-8000-000000000201}");
        AddEmptyNodeItem(m, -1, key(1), QStringLiteral("Montage"), 19, 3, CurrencyFromDouble(10), 0);
        AddEmptyNodeItem(m, 0, key(2), QStringLiteral("Anfahrt"), 19, 1, CurrencyFromDouble(20), 0);
        AddEmptyNodeItem(m, 1, key(3), QString(), 19, 2, CurrencyFromDouble(5), 0);
        return m;
    }
    // The number is padded with zeros to twelve digits, so key(2) ends in 000000000002 and has the
    // form of a real key.
    static QString key(int n) { return QStringLiteral("{92000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
    static QStringList texts(const TKLQuoteItemModel &m)
    {
        // One entry per item as position and text, for example "2:Anfahrt". A leading "-" marks a
        // deleted item and is not a sign: "-9999:Anfahrt" is a deleted item at position 9999.
        QStringList t;
        for (const TQuoteItemValues &v : m.Items())
            t << QStringLiteral("%1%2:%3").arg(v.deleted ? QStringLiteral("-") : QString()).arg(v.orderpos_intern).arg(v.itemtext);
        return t;
    }
    // Joins the cell's own text and the static text beside it, so "100,00|€" checks both at once
    // and "1|" means that there is no static text.
    static QString cell(const TKLQuoteItemModel &m, TKLQuoteRowRef row, int column)
    {
        return QuoteItemCellText(m, row, column) + u'|' + QuoteItemStaticText(m, row, column);
    }

    // Declared before scopedNotifier, so it is destroyed after it; the tests keep this pointer to
    // reach the recorded messages.
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::unique_ptr<ScopedNotifier> scopedNotifier;
    // Fixed at noon on one day, so a test run around midnight cannot see Today() change between
    // adding an item and checking its date.
    ScopedClock clock{std::make_shared<FixedClock>(QDateTime(QDate(2026, 6, 10), QTime(12, 0), QTimeZone("Europe/Berlin")))};
};

TEST_F(QuoteItemModelTest, NewItemsGoAfterTheFocusedItemOrAtTheEnd)
{
    TKLQuoteItemModel m = threeItems();
    EXPECT_EQ(texts(m), (QStringList{QStringLiteral("1:Montage"), QStringLiteral("2:Anfahrt"), QStringLiteral("3:")}));
    // A heading goes before the focused item and a text element after it. With index 1 focused,
    // "Reise" lands in front of "Anfahrt"; with index 0 focused, "Hinweis" lands behind "Montage".
    // The result is Montage, Hinweis, Reise, Anfahrt and the item without text.
    AddElementNodeItem(m, 1, kliiElementTitle, key(4), QStringLiteral("Reise"));
    AddElementNodeItem(m, 0, kliiElementText, key(5), QStringLiteral("Hinweis"));
    EXPECT_EQ(texts(m), (QStringList{QStringLiteral("1:Montage"), QStringLiteral("2:Hinweis"), QStringLiteral("3:Reise"),
                                     QStringLiteral("4:Anfahrt"), QStringLiteral("5:")}));
    EXPECT_EQ(m.Items()[0].itemdate, Today());
    // The displayed number counts normal items only: "Anfahrt" is the fourth entry, but the
    // heading and the text before it take no number, so it shows 2.
    EXPECT_EQ(m.Items()[3].orderpos_display, 2);
    EXPECT_TRUE(m.Items()[1].multiline);
}

TEST_F(QuoteItemModelTest, DuplicatingPutsTheCopyLastBeforeTheSummaryRows)
{
    TKLQuoteItemModel m = threeItems();
    m.Items()[0].comment = QStringLiteral("vor Ort");
    EXPECT_EQ(QuoteItemDuplicateName(m.Items()[0]), QStringLiteral("Montage - Kopie"));
    // The copy of index 0 goes to the end, index 3, and not next to its original.
    const int copy = DuplicateQuoteItem(m, 0, QStringLiteral("Montage - Kopie"));
    EXPECT_EQ(copy, 3);
    EXPECT_EQ(texts(m), (QStringList{QStringLiteral("1:Montage"), QStringLiteral("2:Anfahrt"), QStringLiteral("3:"),
                                     QStringLiteral("4:Montage - Kopie")}));
    EXPECT_EQ(m.Items()[3].comment, QStringLiteral("vor Ort"));
    // The copy needs a key of its own, because selection, deleting and moving find items by key.
    EXPECT_NE(m.Items()[3].quoteitem_nr, key(1));
    // The copy repeats 3 × 10,00, so the sum rises from 60,00 to 90,00.
    EXPECT_EQ(m.TotalPrice(), CurrencyFromDouble(90));
    EXPECT_TRUE(m.IsModified());
    // the summary rows still end the list
    EXPECT_EQ(m.SummaryRows(), (std::vector<TKLQuoteSummaryRow>{TKLQuoteSummaryRow::Footer, TKLQuoteSummaryRow::VAT,
                                                                 TKLQuoteSummaryRow::FooterTotal}));
}

TEST_F(QuoteItemModelTest, TheDeleteQuestionNamesTheItemOrItsNumber)
{
    const TKLQuoteItemModel m = threeItems();
    // The third item has no text, so the question falls back on its number.
    EXPECT_EQ(QuoteItemsDeleteQuestion(m, {key(3)}),
              QStringLiteral("Wollen Sie den Angebotsposten\r\n\r\n\"Posten 3\"\r\n\r\nwirklich löschen?"));
    EXPECT_EQ(QuoteItemsDeleteQuestion(m, {key(1)}),
              QStringLiteral("Wollen Sie den Angebotsposten\r\n\r\n\"Montage\"\r\n\r\nwirklich löschen?"));
    EXPECT_EQ(QuoteItemsDeleteQuestion(m, {key(1), key(2)}),
              QStringLiteral("Wollen Sie die 2 Angebotsposten wirklich löschen?"));
    // With nothing selected there is no question, and the text is empty.
    EXPECT_EQ(QuoteItemsDeleteQuestion(m, {}), QString());
}

TEST_F(QuoteItemModelTest, DeletingAsksThenMarksTheItemsUntilPosting)
{
    struct Case {
        int answer;
        QStringList rows;
        int focus;
    };
    // After a yes the deleted item stays in Items() but moves behind the others with position
    // 9999, and the item without text closes the gap as number 2. The returned focus 1 is the
    // index that item now has. After a no the rows stay as they were and -1 is returned.
    const QList<Case> cases{
        {mrNo, {QStringLiteral("1:Montage"), QStringLiteral("2:Anfahrt"), QStringLiteral("3:")}, -1},
        {mrYes, {QStringLiteral("1:Montage"), QStringLiteral("2:"), QStringLiteral("-9999:Anfahrt")}, 1},
    };
    for (const Case &c : cases) {
        TKLQuoteItemModel m = threeItems();
        m.SetModified(false);
        notifier->messages.clear();
        // The answer must be in place before the call, since the question is asked and answered
        // inside it.
        notifier->answers = {c.answer};
        EXPECT_EQ(DeleteSelectedQuoteItems(m, {key(2)}, true), c.focus);
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Angebotsposten löschen"));
        EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{6EF841FB-569C-48E9-9798-CB9C47B3B663}"));
        EXPECT_EQ(texts(m), c.rows);
        EXPECT_EQ(m.IsModified(), c.answer == mrYes);
        // Count() leaves out deleted items, although Items() still holds three entries.
        EXPECT_EQ(m.Count(), c.answer == mrYes ? 2 : 3);
    }
}

TEST_F(QuoteItemModelTest, MovingShiftsTheSelectedItemsPastTheirNeighbours)
{
    struct Case {
        bool up;
        QStringList keys;
        QStringList rows;
    };
    // Selected items move as a block and keep their order: moving 2 and 3 up carries both past
    // "Montage". An item already at the top stays where it is.
    const QList<Case> cases{
        {true, {key(3)}, {QStringLiteral("1:Montage"), QStringLiteral("2:"), QStringLiteral("3:Anfahrt")}},
        {true, {key(1)}, {QStringLiteral("1:Montage"), QStringLiteral("2:Anfahrt"), QStringLiteral("3:")}},
        {true, {key(2), key(3)}, {QStringLiteral("1:Anfahrt"), QStringLiteral("2:"), QStringLiteral("3:Montage")}},
        {false, {key(1)}, {QStringLiteral("1:Anfahrt"), QStringLiteral("2:Montage"), QStringLiteral("3:")}},
        {false, {key(1), key(2)}, {QStringLiteral("1:"), QStringLiteral("2:Montage"), QStringLiteral("3:Anfahrt")}},
    };
    for (const Case &c : cases) {
        TKLQuoteItemModel m = threeItems();
        c.up ? MoveSelectedQuoteItemsUp(m, c.keys) : MoveSelectedQuoteItemsDown(m, c.keys);
        EXPECT_EQ(texts(m), c.rows);
    }
}

TEST_F(QuoteItemModelTest, CommandsFollowTheRightsTheOptionsAndTheFocus)
{
    const TKLQuoteItemModel m = threeItems();
    TKLQuoteItemsCommandState s;
    // The focus is on the first item and only that one is selected. So moving up is disabled while
    // moving down is allowed, and merging is disabled because it needs more than one item.
    s.focusedIndex = 0;
    s.selectedKeys = {key(1)};
    EXPECT_TRUE(QuoteItemsCheckEnabled(m, pmcqiNew, s));
    EXPECT_TRUE(QuoteItemsCheckEnabled(m, pmcqiNewFromCatalog, s));
    EXPECT_TRUE(QuoteItemsCheckEnabled(m, pmcqiDuplicate, s));
    EXPECT_FALSE(QuoteItemsCheckEnabled(m, pmcqiMerge, s));
    EXPECT_FALSE(QuoteItemsCheckEnabled(m, pmcqiOrderPosUp, s));
    EXPECT_TRUE(QuoteItemsCheckEnabled(m, pmcqiOrderPosDown, s));
    // disabledNew turns off both ways of adding shown here, the empty item and the one from the
    // catalog.
    TKLQuoteItemsCommandState noNew = s;
    noNew.disabledNew = true;
    EXPECT_FALSE(QuoteItemsCheckEnabled(m, pmcqiNew, noNew));
    EXPECT_FALSE(QuoteItemsCheckEnabled(m, pmcqiNewFromCatalog, noNew));
    TKLQuoteItemsCommandState readOnly = s;
    readOnly.readOnly = true;
    for (int command : {pmcqiNew, pmcqiDelete, pmcqiDuplicate, pmcqiOrderPosDown})
        EXPECT_FALSE(QuoteItemsCheckEnabled(m, command, readOnly)) << command;
    TKLQuoteItemModel viewer = threeItems();
    // Here the right to edit is missing, while the state passed in stays the one that allowed the
    // commands above.
    TKLQuoteItemsEnv e = env();
    e.mayEdit = false;
    viewer.SetEnv(e);
    EXPECT_FALSE(QuoteItemsCheckEnabled(viewer, pmcqiDelete, s));
}

TEST_F(QuoteItemModelTest, CellsShowAmountsInCentsAndBlanksWithoutThePriceRight)
{
    TKLQuoteItemModel m = threeItems();
    // With the percent unit the quantity is a share of the price: 50 % of 200,00 gives 100,00, and
    // the quantity cell adds the sign itself, as "50,00%".
    m.Items()[0].itemunit_nr = QString::fromUtf16(KLQuoteItemUnitPercent);
    m.Items()[0].quantity = 50;
    m.Items()[0].price = CurrencyFromDouble(200);
    // Half a cent checks the rounding of the display: 20,125 is shown as 20,13.
    m.Items()[1].price = CurrencyFromDouble(20.125);
    // The fields were written directly, past the cell editing that refreshes the totals, so the
    // sums have to be recomputed before the total cell is read.
    m.RecalcGroupSum(false);
    const TKLQuoteRowRef first{TKLQuoteRowKind::Item, 0};
    const TKLQuoteRowRef second{TKLQuoteRowKind::Item, 1};
    EXPECT_EQ(cell(m, first, qicPos), QStringLiteral("1|"));
    EXPECT_EQ(cell(m, first, qicQuantity), QStringLiteral("50,00%|"));
    EXPECT_EQ(cell(m, first, qicTotal), QStringLiteral("100,00|€"));
    EXPECT_EQ(cell(m, first, qicVATPercent), QStringLiteral("19,00|%"));
    EXPECT_EQ(cell(m, second, qicPrice), QStringLiteral("20,13|€"));
    EXPECT_EQ(cell(m, second, qicCatalogNumber), QStringLiteral(" |"));
    EXPECT_EQ(cell(m, TKLQuoteRowRef{TKLQuoteRowKind::Item, 2}, qicItemtext), QStringLiteral(" |"));
    // With VAT switched off the cell shows a dash, and the percent sign beside it must go as well.
    m.SetShowVAT(false);
    EXPECT_EQ(cell(m, first, qicVATPercent), QStringLiteral("-|"));

    // Without the price right the price cell is blank and locked and the summary rows disappear,
    // but the quantity can still be edited.
    TKLQuoteItemModel hidden = threeItems(false);
    EXPECT_EQ(cell(hidden, first, qicPrice), QStringLiteral(" |"));
    EXPECT_TRUE(hidden.SummaryRows().empty());
    EXPECT_EQ(hidden.TotalPrice(), CurrencyFromDouble(60));   // computed all the same
    EXPECT_FALSE(QuoteItemCanEdit(hidden, first, qicPrice, false));
    EXPECT_TRUE(QuoteItemCanEdit(hidden, first, qicQuantity, false));
}

TEST_F(QuoteItemModelTest, SummaryRowsNameTheDiscountOrSurcharge)
{
    struct Case {
        double discount;
        QStringList captions;
        QStringList totals;
    };
    // VAT is taken on the sum after the discount: 60,00 less 10 % is 54,00, 19 % of that is 10,26,
    // together 64,26. A negative percentage is a surcharge and changes the captions: 5 % on 60,00
    // gives 63,00, plus 11,97 VAT is 74,97. At 0 the two discount rows are left out.
    const QList<Case> cases{
        {0, {QStringLiteral("Summe:"), QStringLiteral("MwSt."), QStringLiteral("Gesamt:")},
         {QStringLiteral("60,00"), QStringLiteral("+11,40"), QStringLiteral("71,40")}},
        {10, {QStringLiteral("Summe:"), QStringLiteral("Rabatt% (10%):"), QStringLiteral("Rabattierte Summe"),
              QStringLiteral("MwSt."), QStringLiteral("Gesamt:")},
         {QStringLiteral("60,00"), QStringLiteral("-6,00"), QStringLiteral("54,00"), QStringLiteral("+10,26"),
          QStringLiteral("64,26")}},
        {-5, {QStringLiteral("Summe:"), QStringLiteral("Zuschlag% (5%):"), QStringLiteral("Summe mit Zuschlag"),
              QStringLiteral("MwSt."), QStringLiteral("Gesamt:")},
         {QStringLiteral("60,00"), QStringLiteral("--3,00"), QStringLiteral("63,00"), QStringLiteral("+11,97"),
          QStringLiteral("74,97")}},
    };
    for (const Case &c : cases) {
        TKLQuoteItemModel m = threeItems();
        m.SetDiscountPercentage(c.discount);
        QStringList captions, totals;
        for (TKLQuoteSummaryRow row : m.SummaryRows()) {
            // A summary row belongs to no item, hence the index -1. Its caption stands in the
            // price column and its amount in the total column.
            captions << QuoteItemCellText(m, TKLQuoteRowRef{TKLQuoteRowKind::Summary, -1, row}, qicPrice);
            totals << QuoteItemCellText(m, TKLQuoteRowRef{TKLQuoteRowKind::Summary, -1, row}, qicTotal);
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(totals, c.totals);
    }
}

TEST_F(QuoteItemModelTest, MergingAsksAndKeepsTheMergedItemsStruckOut)
{
    TKLQuoteItemModel m = threeItems();
    // "Anfahrt" gets the price of "Montage", so 3 + 1 units at 10,00 make one item of 40,00. With
    // the 10,00 of the third item the sum is 50,00, the same before and after merging.
    m.Items()[1].price = CurrencyFromDouble(10);
    notifier->answers = {mrYes};
    EXPECT_TRUE(MergeSelectedQuoteItems(m, {key(1), key(2)}));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Angebotsposten zusammenfassen"));
    EXPECT_EQ(m.Items()[0].quantity, 4);
    EXPECT_TRUE(m.Items()[1].deleted);
    EXPECT_EQ(m.TotalPrice(), CurrencyFromDouble(50));
    // another unit: the warning, nothing changes
    TKLQuoteItemModel other = threeItems();
    // Only the unit of the second item is changed, which is enough to refuse the merge.
    other.Items()[1].itemunit_nr = QString::fromUtf16(KLQuoteItemUnitHours);
    // Emptied so that the single message counted below is the warning of this second attempt.
    notifier->messages.clear();
    EXPECT_FALSE(MergeSelectedQuoteItems(other, {key(1), key(2)}));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Sie können nur Angebotsposten mit der selben Einheit zusammenfassen."));
    EXPECT_FALSE(other.Items()[1].deleted);
}

// The grouping commands set the order of the next reading and mark the items
// modified (their stored positions follow the new order); the statement's
// ORDER BY follows the grouping.
TEST_F(QuoteItemModelTest, GroupingCommandsSetTheOrderOfTheNextReading)
{
    struct Case {
        int command;
        TqvKLTreeQuoteItemsGroupBy group;
        bool byCategory;
        const char *order;
    };
    // The rows build on each other, so their order matters. The category flag set in the third row
    // stays on through the project and none groupings until the last row clears it, and switching
    // it on leaves the grouping by month in place. Grouping by project adds no column of its own
    // to the ORDER BY.
    const Case cases[] = {
        {pmcqiGroupByQuote, klgbqiQuote, false, "qi.quote_nr, qi.orderpos asc"},
        {pmcqiGroupByMonth, klgbqiMonth, false, "{fn YEAR(qi.itemdate)}, {fn MONTH(qi.itemdate)}, qi.orderpos asc"},
        {pmcqiGroupByCategoryOn, klgbqiMonth, true,
         "{fn YEAR(qi.itemdate)}, {fn MONTH(qi.itemdate)}, ic.itemcategoryname, qi.orderpos asc"},
        {pmcqiGroupByProject, klgbqiProject, true, "ic.itemcategoryname, qi.orderpos asc"},
        {pmcqiGroupByNone, klgbqiNone, true, "ic.itemcategoryname, qi.orderpos asc"},
        {pmcqiGroupByCategoryOff, klgbqiNone, false, "qi.orderpos asc"},
    };
    // Created once outside the loop, because the cases check how each command changes the state
    // left by the one before.
    TKLQuoteItemModel m = threeItems();
    m.SetModified(false);
    for (const Case &c : cases) {
        // Reset in each round, otherwise the flag set by an earlier command would hide one that
        // fails to set it.
        m.SetModified(false);
        EXPECT_TRUE(QuoteItemsRunGroupingCommand(m, c.command)) << c.command;
        EXPECT_EQ(m.GroupBy, c.group) << c.command;
        EXPECT_EQ(m.GroupByCategory, c.byCategory) << c.command;
        EXPECT_TRUE(m.IsModified()) << c.command;
        EXPECT_EQ(KLQuoteItemsSQLSortOrder(m), QString::fromUtf8(c.order)) << c.command;
    }
    // the rows themselves wait for the reading
    EXPECT_EQ(texts(m), (QStringList{QStringLiteral("1:Montage"), QStringLiteral("2:Anfahrt"), QStringLiteral("3:")}));
    m.SetModified(false);
    // Commands that this function does not handle return false and leave the model unmodified;
    // grouping by user is among them.
    for (int other : {int(pmcqiFilterDateThisWeek), int(pmcqiMerge), int(pmcqiGroupByUser)})
        EXPECT_FALSE(QuoteItemsRunGroupingCommand(m, other)) << other;
    EXPECT_FALSE(m.IsModified());
    // the sort column and direction of the header join the group part
    m.GroupByCategory = true;
    // The model still has no grouping from the last case, so only the category part comes first.
    // The chosen column takes the place of qi.orderpos, and the descending direction applies to
    // the category part too.
    m.SortColumn = qicCategory;
    m.SortDescending = true;
    EXPECT_EQ(KLQuoteItemsSQLSortOrder(m), QStringLiteral("ic.itemcategoryname desc, ic.itemcategoryname desc"));
    // Passing a key limits the reading to one item. The values follow the order of the
    // placeholders, the quote first and the item second.
    const TKLQuoteItemsSQL sql = KLQuoteItemsBuildSQL(m, key(2));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("qi.quoteitem_nr = :item"))) << sql.sql.toStdString();
    EXPECT_EQ(sql.values.value(0).second.toString(), m.MasterQuote_Nr);
    EXPECT_EQ(sql.values.value(1).second.toString(), key(2));
}

// The number cells of a normal item open their editor at its value; other
// cells and rows have none.
TEST_F(QuoteItemModelTest, NumberEditorsStartAtTheItemsValue)
{
    TKLQuoteItemModel m = threeItems();
    m.Items()[1].discountprice = CurrencyFromDouble(1.5);
    m.Items()[1].discountpercentage = 10;
    // The subtotal becomes the entry at index 3, which the cases use as an element that has no
    // price editor.
    AddElementNodeItem(m, 2, kliiElementSubTotal, key(4), QStringLiteral("Zwischensumme"));
    const TKLQuoteRowRef anfahrt{TKLQuoteRowKind::Item, 1};
    struct Case {
        TKLQuoteRowRef row;
        int column;
        // Without a value the cell has no number editor; this differs from 0, which would be a
        // value to start from.
        std::optional<double> value;
    };
    // The comment row carries the index of "Anfahrt" and still has no editor, so the kind of row
    // decides as well as the column.
    const Case cases[] = {
        {anfahrt, qicQuantity, 1.0},
        {anfahrt, qicPrice, 20.0},
        {anfahrt, qicDiscountPrice, 1.5},
        {anfahrt, qicDiscountPercent, 10.0},
        {anfahrt, qicVATPercent, 19.0},
        {anfahrt, qicItemtext, std::nullopt},
        {anfahrt, qicTotal, std::nullopt},
        {{TKLQuoteRowKind::Comment, 1}, qicQuantity, std::nullopt},
        {{TKLQuoteRowKind::Item, 3}, qicPrice, std::nullopt},
        {{TKLQuoteRowKind::Summary, -1, TKLQuoteSummaryRow::Footer}, qicPrice, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuoteItemNumberEditorValue(m, c.row, c.column), c.value) << int(c.row.kind) << "/" << c.column;
}

// A drop moves the dragged items before the item dropped on, or after it.
TEST_F(QuoteItemModelTest, ADropMovesTheDraggedItemsBeforeOrAfterTheTarget)
{
    struct Case {
        // The numbers go through key(), so 7 stands for an item that is not in the list.
        QList<int> dragged;
        int target;
        bool after;
        bool moves;
        QStringList texts;
    };
    // Dragged items keep the order they have in the list, not the order in which they were picked:
    // 3 and 1 dropped after 2 come out as "Montage" and then the item without text. A drop on the
    // dragged item itself or on an unknown target moves nothing.
    const Case cases[] = {
        {{3}, 1, false, true, {"1:", "2:Montage", "3:Anfahrt"}},
        {{1}, 3, true, true, {"1:Anfahrt", "2:", "3:Montage"}},
        {{3, 1}, 2, true, true, {"1:Anfahrt", "2:Montage", "3:"}},
        {{2}, 2, false, false, {"1:Montage", "2:Anfahrt", "3:"}},
        {{2}, 7, false, false, {"1:Montage", "2:Anfahrt", "3:"}},
    };
    for (const Case &c : cases) {
        TKLQuoteItemModel m = threeItems();
        m.SetModified(false);
        QStringList keys;
        for (int n : c.dragged)
            keys << key(n);
        EXPECT_EQ(MoveQuoteItemsTo(m, keys, key(c.target), c.after), c.moves) << c.target;
        EXPECT_EQ(texts(m), c.texts) << c.target;
        // A drop without effect must not mark the quote as modified.
        EXPECT_EQ(m.IsModified(), c.moves) << c.target;
    }
}

} // namespace
} // namespace kl::test
