// Lines added to and changed in the invoice item list without a database:
// where a new line goes, pasting from the clipboard with its question and
// message, moving selected lines, deleting them, duplicating, and merging
// with its refusals and the merged values (billing periods by time).

#include "invoiceitemadd.h"
#include "invoiceitemposting.h"

#include "kl_notifier.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

namespace kl::test::invoiceitemlines {
namespace {

// Pads n with zeros to the twelve digits of the last GUID group, so key(1) ends in 000000000001.
// Equal numbers give equal keys, which lets a test name a line by its number alone.
QString key(int n)
{
    return QStringLiteral("{9F000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// The members are built in the order declared, so notifier has to stay ahead of scoped and
// recording, which both use it. Through recording a test sets the answers to questions beforehand
// and reads the messages afterwards.
class InvoiceItemLines : public testing::Test {
protected:
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped{notifier};
    RecordingNotifier &recording = *notifier;
    TKLInvoiceItemListModel model;

    // A priced line at the end of the items.
    TInvoiceItemRec &add(int n, const QString &text, double quantity = 1, Currency price = 100000)
    {
        // The call gives the index of the new line, and its record is handed out by reference. The
        // reference points into the model's vector of lines, so a caller must finish with it
        // before the next add. Prices count ten-thousandths: the default 100000 is 10,00.
        const int at = AddEmptyNodeItem(model, TKLInvoiceItemWhere(), key(n), text, QString(), 19, quantity, price,
                                        TDateTime(45365));
        return model.Lines()[size_t(at)].rec;
    }
    // The texts of the item lines in order ("~" in front of a deleted one).
    QStringList texts() const
    {
        QStringList out;
        // Looks at the top level only and skips other node types. "Summe:" is a fixed word for the
        // footer, so the expected lists also show on which side of the footer a line landed.
        for (const TKLInvoiceItemLine &line : model.Lines()) {
            if (line.rec.Nodetype == ntiiInvoiceItem)
                out << (line.rec.nodedeleted ? QStringLiteral("~") : QString()) + line.rec.invoiceitemname;
            else if (line.rec.Nodetype == ntiiFooter)
                out << QStringLiteral("Summe:");
        }
        return out;
    }
    // Index of the line in Lines(), looked up afresh on each call because inserting or moving
    // lines shifts it.
    int rootOf(int n) const { return model.PosOfNr(key(n)).root; }
};

TEST_F(InvoiceItemLines, ANewLineGoesByTheFocusedLine)
{
    add(1, QStringLiteral("A"));
    add(2, QStringLiteral("B"));
    ASSERT_EQ(texts(), (QStringList{"A", "B", "Summe:"}));
    struct Case {
        const char *what;
        TKLInvoiceItemType type;
        int focused;          // line key, 0: none
        QStringList texts;
    };
    // The first two cases reach the same list from different focused lines: the title takes the
    // place of the focused B, the subtotal goes behind the focused A. Swapping the two rules would
    // give T, A, B or A, B, T instead.
    const Case cases[] = {
        {"a title above the focused line", kliiElementTitle, 2, {"A", "T", "B", "Summe:"}},
        {"a subtotal below it", kliiElementSubTotal, 1, {"A", "T", "B", "Summe:"}},
        {"nothing focused: above Summe:", kliiElementText, 0, {"A", "B", "T", "Summe:"}},
    };
    for (const Case &c : cases) {
        // Each case works on the same two lines and is undone by the copy, so key(9) can be used
        // again and no earlier T remains in the list.
        TKLInvoiceItemListModel saved = model;
        TKLInvoiceItemWhere where;
        where.focused = c.focused ? rootOf(c.focused) : -1;
        AddElementNodeItem(model, where, c.type, key(9), QString(), QStringLiteral("T"));
        EXPECT_EQ(texts(), c.texts) << c.what;
        model = saved;
    }
}

TEST_F(InvoiceItemLines, PastingAsksWithTheCountAndTakesTheValidLines)
{
    add(1, QStringLiteral("A"));
    // The question is asked inside the call below, so its answer has to be set first.
    recording.answers = {mrYes};
    QString last;
    // The columns are date, text, quantity, price and unit, split by tabs, with one row per line.
    // The second row has an empty quantity and is passed over, which is why the question speaks of
    // 1 item and not of 2.
    ASSERT_TRUE(AddInvoiceItemsFromClipboard(model, TKLInvoiceItemWhere(),
                                             QStringLiteral("12.03.2024\tBeratung\t2,5\t80\th\r\n"
                                                            "13.03.2024\tOhne Menge\t\t80\r\n"),
                                             last));
    ASSERT_EQ(recording.messages.size(), 1);
    EXPECT_EQ(recording.messages[0].text,
              QStringLiteral("Wollen Sie 1 Rechnungsposten aus der Zwischenablage einfügen?"));
    EXPECT_EQ(recording.messages[0].caption, QStringLiteral("Einfügen aus Zwischenablage"));
    EXPECT_EQ(texts(), (QStringList{"A", "Beratung", "Summe:"}));
    const TInvoiceItemRec *pasted = model.FindByNr(last);
    ASSERT_NE(pasted, nullptr);
    EXPECT_FLOAT_EQ(pasted->quantity, 2.5f);
    // 80 in the clipboard text is 80 x 10000 = 800000 here.
    EXPECT_EQ(pasted->pricesingle.value, 800000);
    EXPECT_EQ(pasted->itemunitname, QStringLiteral("Stunden"));
    EXPECT_EQ(pasted->itemdate, TDateTime(45363));   // 12.03.2024
    // The pasted row has no column for the VAT rate, so the line takes the default of the model's
    // environment.
    EXPECT_FLOAT_EQ(pasted->vatpercentage, float(model.Env().defaultVAT));
    EXPECT_TRUE(model.IsModified());

    // Message and modified flag are reset, otherwise the results of the first paste would be
    // counted in the checks on the second.
    recording.messages.clear();
    model.SetModified(false);
    // A row of headings holds no usable item: the call gives false, shows one message and leaves
    // the list unmodified.
    EXPECT_FALSE(AddInvoiceItemsFromClipboard(model, TKLInvoiceItemWhere(), QStringLiteral("Datum\tText"), last));
    ASSERT_EQ(recording.messages.size(), 1);
    EXPECT_EQ(recording.messages[0].text, KLClipboardNoItemsMessage());
    EXPECT_FALSE(model.IsModified());
}

TEST_F(InvoiceItemLines, MovingKeepsTheEndsAndMovesABlockWhole)
{
    add(1, QStringLiteral("A"));
    add(2, QStringLiteral("B"));
    add(3, QStringLiteral("C"));
    add(4, QStringLiteral("D"));
    // Clears the flag after the setup, so that whatever is found in it below comes from the moves.
    model.SetModified(false);
    // A is already first, and D has only the footer behind it. Both moves are refused with false,
    // and a refused move must not mark the list as modified.
    EXPECT_FALSE(MoveSelectedUp(model, {key(1)}));
    EXPECT_FALSE(MoveSelectedDown(model, {key(4)}));
    EXPECT_FALSE(model.IsModified());
    EXPECT_EQ(texts(), (QStringList{"A", "B", "C", "D", "Summe:"}));

    // B and C step over A together and keep their order. Moving them down again restores the list,
    // yet it still counts as modified.
    EXPECT_TRUE(MoveSelectedUp(model, {key(2), key(3)}));
    EXPECT_EQ(texts(), (QStringList{"B", "C", "A", "D", "Summe:"}));
    EXPECT_TRUE(MoveSelectedDown(model, {key(2), key(3)}));
    EXPECT_EQ(texts(), (QStringList{"A", "B", "C", "D", "Summe:"}));
    EXPECT_TRUE(model.IsModified());
    // The internal positions follow the order of the list and start at 1, so after both moves A
    // has 1 and D has 4 again.
    EXPECT_EQ(model.FindByNr(key(1))->orderpos_intern, 1);
    EXPECT_EQ(model.FindByNr(key(4))->orderpos_intern, 4);
}

// A drop moves the dragged lines (in their order) before the line dropped
// on, or after it; a target among them or outside the items moves nothing.
TEST_F(InvoiceItemLines, ADropMovesTheDraggedLinesBeforeOrAfterTheTarget)
{
    struct Case {
        const char *what;
        QList<int> dragged;
        int target;
        bool after;
        bool moves;
        QStringList texts;
    };
    // In the third case the keys come as D, A but the lines go in as A, D: without them B, C is
    // left, and before C that makes B, A, D, C. Keys 8 and 9 belong to no line, so one case has no
    // target and another has nothing to move.
    const Case cases[] = {
        {"one line before the first", {3}, 1, false, true, {"C", "A", "B", "D", "Summe:"}},
        {"one line after the last", {1}, 4, true, true, {"B", "C", "D", "A", "Summe:"}},
        {"two lines keep their order", {4, 1}, 3, false, true, {"B", "A", "D", "C", "Summe:"}},
        {"onto itself", {2}, 2, true, false, {"A", "B", "C", "D", "Summe:"}},
        {"no such target", {2}, 9, false, false, {"A", "B", "C", "D", "Summe:"}},
        {"nothing dragged of the list", {8}, 1, false, false, {"A", "B", "C", "D", "Summe:"}},
    };
    add(1, QStringLiteral("A"));
    add(2, QStringLiteral("B"));
    add(3, QStringLiteral("C"));
    add(4, QStringLiteral("D"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLInvoiceItemListModel saved = model;
        model.SetModified(false);
        QStringList keys;
        for (int n : c.dragged)
            keys << key(n);
        EXPECT_EQ(MoveItemsTo(model, keys, key(c.target), c.after), c.moves);
        EXPECT_EQ(texts(), c.texts);
        EXPECT_EQ(model.IsModified(), c.moves);
        // After a move the four items are numbered 1 to 4 from the top. The footer is at index 4
        // and stays out of the loop.
        if (c.moves)
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(model.Lines()[i].rec.orderpos_intern, int(i) + 1);
        model = saved;
    }
}

TEST_F(InvoiceItemLines, DeletingMarksTheLinesAndDuplicatingCopiesBehind)
{
    add(1, QStringLiteral("A"));
    // A line without text, for which the delete question has to find another name: "Posten" and
    // its number, here 2.
    add(2, QString());
    add(3, QStringLiteral("C"));
    EXPECT_EQ(InvoiceItemsDeleteQuestion(model, {key(1)}),
              QStringLiteral("Wollen Sie den Rechnungsposten\r\n\r\n\"A\"\r\n\r\nwirklich löschen?"));
    EXPECT_EQ(InvoiceItemsDeleteQuestion(model, {key(2)}),
              QStringLiteral("Wollen Sie den Rechnungsposten\r\n\r\n\"Posten 2\"\r\n\r\nwirklich löschen?"));
    // With more than one line the question gives the count and no longer the texts.
    EXPECT_EQ(InvoiceItemsDeleteQuestion(model, {key(1), key(3)}),
              QStringLiteral("Wollen Sie die 2 Rechnungsposten wirklich löschen?"));
    recording.answers = {mrNo};
    // The third argument asks for the question. A No gives -1, which differs from any count of
    // deleted lines, and the list stays as it was.
    EXPECT_EQ(DeleteSelected(model, {key(1)}, true), -1);
    EXPECT_EQ(texts(), (QStringList{"A", "", "C", "Summe:"}));
    // Without the question the deletion goes through, although the only answer set was No, and 1
    // line is reported.
    EXPECT_EQ(DeleteSelected(model, {key(1)}, false), 1);
    EXPECT_EQ(texts(), (QStringList{"~A", "", "C", "Summe:"}));
    // A deleted line stays in the list with its mark and gets position 9999, behind the live
    // lines.
    EXPECT_EQ(model.FindByNr(key(1))->orderpos_intern, 9999);

    // The result is the index of the copy, directly behind its source. The source keeps its own
    // index, so rootOf(3) may be asked after the insertion.
    const int copy = DuplicateItem(model, key(3), QStringLiteral("C - Kopie"));
    ASSERT_EQ(copy, rootOf(3) + 1);
    EXPECT_EQ(texts(), (QStringList{"~A", "", "C", "C - Kopie", "Summe:"}));
    // The copy must have a key of its own, or a search by key could not tell it from the source.
    // Its price is taken over.
    EXPECT_NE(model.Lines()[size_t(copy)].rec.invoiceitem_nr, key(3));
    EXPECT_EQ(model.Lines()[size_t(copy)].rec.pricesingle.value, 100000);
}

TEST_F(InvoiceItemLines, MergingTableOfCases)
{
    struct Line {
        double quantity;
        Currency price;
        Currency discountprice;
        bool period;
    };
    struct Case {
        const char *what;
        QList<Line> lines;
        bool merged;
        double quantity;
        Currency price;
        QString message;   // the warning, or the start of the question
    };
    const QString catalog = QStringLiteral("Sie können nur Rechnungsposten die ebenfalls Abrechnungszeiträume sind "
                                           "zusammenfassen.");
    // With equal prices the quantities add up: 2 + 3 = 5 at 10,00. With different prices the
    // result is one piece at the sum of the amounts: 2 x 10,00 + 1 x 20,00 = 40,00. The discount
    // counts per piece: 2 x (10,00 - 1,00) + 1 x (20,00 - 1,00) = 37,00. A period and another line
    // are refused in either order.
    const Case cases[] = {
        {"same prices add the quantities", {{2, 100000, 0, false}, {3, 100000, 0, false}}, true, 5, 100000,
         QStringLiteral("Wollen Sie wirklich die 2 gewählten Rechnungsposten zu einem Posten mit Menge 5,00")},
        {"differing prices: one at the sum", {{1, 100000, 0, false}, {1, 200000, 0, false}}, true, 1, 300000,
         QStringLiteral("Wollen Sie wirklich die 2 gewählten Rechnungsposten zu einem Posten mit Preis 30,00")},
        {"differing prices: the sum of the amounts", {{2, 100000, 0, false}, {1, 200000, 0, false}}, true, 1,
         400000, QStringLiteral("Wollen Sie wirklich die 2 gewählten Rechnungsposten zu einem Posten mit Preis 40,00")},
        {"a discount amount is taken off", {{2, 100000, 10000, false}, {1, 200000, 10000, false}}, true, 1,
         370000, QStringLiteral("Wollen Sie wirklich die 2 gewählten Rechnungsposten zu einem Posten mit Preis 37,00")},
        {"period then catalog line", {{1, 100000, 0, true}, {1, 100000, 0, false}}, false, 0, 0, catalog},
        {"catalog line then period", {{1, 100000, 0, false}, {1, 100000, 0, true}}, false, 0, 0, catalog},
    };
    for (const Case &c : cases) {
        // A new model for each case, because the keys start again at key(1) and a merged line
        // would otherwise remain as deleted.
        model = TKLInvoiceItemListModel();
        recording.messages.clear();
        QStringList keys;
        for (int i = 0; i < c.lines.size(); ++i) {
            // The reference is used up within this pass, before the next add can move the records.
            TInvoiceItemRec &r = add(i + 1, QStringLiteral("L%1").arg(i + 1), c.lines[i].quantity, c.lines[i].price);
            r.discountprice.value = c.lines[i].discountprice;
            // The key of the catalog item is what makes a line a billing period for the merge.
            if (c.lines[i].period)
                r.catalogitem_nr = QString::fromUtf16(KLInvoiceItemBillingPeriodItem);
            keys << key(i + 1);
        }
        // The records were changed directly, so the totals are worked out again before the merge.
        // The modified flag is cleared after that, not before.
        model.RecalcGroupSum(true);
        model.SetModified(false);
        recording.answers = {mrYes};
        EXPECT_EQ(MergeSelected(model, keys), c.merged) << c.what;
        // Both outcomes show exactly one message: the question if the lines can be merged, the
        // warning if not.
        ASSERT_EQ(recording.messages.size(), 1) << c.what;
        EXPECT_TRUE(recording.messages[0].text.startsWith(c.message)) << c.what << " "
                                                                      << recording.messages[0].text.toStdString();
        EXPECT_EQ(model.IsModified(), c.merged) << c.what;
        const TInvoiceItemRec &target = *model.FindByNr(key(1));
        // After a refusal the second line must still be live. The remaining checks are about
        // merged values and do not apply.
        if (!c.merged) {
            EXPECT_FALSE(model.FindByNr(key(2))->nodedeleted) << c.what;
            continue;
        }
        EXPECT_DOUBLE_EQ(target.quantity, c.quantity) << c.what;
        EXPECT_EQ(target.pricesingle.value, c.price) << c.what;
        EXPECT_TRUE(model.FindByNr(key(2))->nodedeleted) << c.what;
        // The merged line is looked up by its key in upper case and leads to the line that took it
        // in, the first of the selection.
        EXPECT_EQ(model.MergedInto.value(key(2).toUpper()), key(1)) << c.what;
    }
}

// Two periods of 60 minutes at 100,00 and 50,00 an hour become 120 minutes for 150,00. The hourly
// price of the target is therefore 150,00 / 2 = 75,00, neither of the two old prices.
TEST_F(InvoiceItemLines, MergedPeriodsBillTheirTimeAtTheTargetsNewHourlyPrice)
{
    for (int n : {1, 2}) {
        TInvoiceItemRec &r = add(n, QStringLiteral("Zeitraum %1").arg(n));
        r.catalogitem_nr = QString::fromUtf16(KLInvoiceItemBillingPeriodItem);
        r.itemunit_nr = QString::fromUtf16(KLInvoiceItemUnitHours);
        r.daterange_minutesneeded = 60;
        r.pricesingle.value = n == 1 ? 1000000 : 500000;
        r.daterange_priceperhour = r.pricesingle;
        r.daterange_saved = true;
    }
    model.RecalcGroupSum(true);
    // Makes sure of the amounts before the merge, since the expected 150,00 is their sum.
    ASSERT_EQ(model.FindByNr(key(1))->total.value, 1000000);
    ASSERT_EQ(model.FindByNr(key(2))->total.value, 500000);
    recording.answers = {mrYes};
    ASSERT_TRUE(MergeSelected(model, {key(1), key(2)}));
    EXPECT_TRUE(recording.messages[0].text.startsWith(
        QStringLiteral("Wollen Sie wirklich die 2 gewählten Rechnungsposten zu einem Posten mit Zeit ")));
    EXPECT_TRUE(recording.messages[0].text.contains(QStringLiteral("150,00")));
    // Works out the total again from the merged values: 120 minutes at 75,00 must still give
    // 150,00, so a later recalculation does not change the bill.
    model.RecalcGroupSum(true);
    const TInvoiceItemRec &target = *model.FindByNr(key(1));
    EXPECT_EQ(target.daterange_minutesneeded, 120);
    EXPECT_EQ(target.daterange_priceperhour.value, 750000);
    EXPECT_EQ(target.total.value, 1500000);
}

} // namespace
} // namespace kl::test::invoiceitemlines
