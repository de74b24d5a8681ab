// The item sources of an invoice without a database: the ticked keys in
// their order, the count label, the order of the columns, the periods of the
// menu, the proposed text of a billing period, the state of its controls,
// and the two slots of the invoice items list.

#include "daterangeitem.h"
#include "invoiceitemsources.h"
#include "projectitemsselect.h"
#include "projectitemtypes.h"

#include <gtest/gtest.h>

namespace kl::test::invoiceitemsources {
namespace {

// Yields a day without a time part. The column test adds 0.9 and 0.1 to it to get two different
// moments of the same day.
TDateTime day(int y, int m, int d)
{
    return TDateTime::fromQDate(QDate(y, m, d));
}

TEST(ProjectItemsSelection, KeepsTheKeysInTheOrderTheyWereTicked)
{
    // Keys match regardless of case: "{b}" repeats "{B}" and adds nothing, "{a}" removes "{A}",
    // and "{D}" was not ticked, so unticking it changes nothing. The last tick puts "{A}" behind
    // "{C}", because a removed key loses its old place.
    TKLProjectItemsSelection s;
    // Without a ticked key the label states the number found, here 5. Once keys are ticked it
    // states their number instead, 3 at the end of this test although 1 was passed as found.
    EXPECT_EQ(KLProjectItemsSelectCountText(5, s.count()), QStringLiteral("Gefundene Leistungsposten: 5"));
    s.tick(QStringLiteral("{B}"));
    s.tick(QStringLiteral("{A}"));
    s.tick(QStringLiteral("{b}"));
    s.tick(QStringLiteral("{C}"));
    s.untick(QStringLiteral("{a}"));
    s.untick(QStringLiteral("{D}"));
    s.tick(QStringLiteral("{A}"));
    EXPECT_EQ(s.joined(), QStringLiteral("{B};{C};{A}"));
    EXPECT_EQ(KLProjectItemsSelectCountText(1, s.count()), QStringLiteral("Gewählte Leistungsposten: 3"));
}

TEST(ProjectItemsSelection, OrdersEachColumnByItsRule)
{
    // Date, quantity and accountable price differ by less than a whole unit (2.4 and 2.0, 100.9999
    // and 100.00) and must tie, while 0.0001 in the payable price already decides. "äpfel" has to
    // come before "Birnen", which an order by character code would reverse. The total column ties
    // too, although quantity times price differs.
    TProjectItemRec a;
    TProjectItemRec b;
    a.itemdate = TDateTime(double(day(2026, 5, 2)) + 0.9);
    b.itemdate = TDateTime(double(day(2026, 5, 2)) + 0.1);
    a.nodetext = QStringLiteral("äpfel");
    b.nodetext = QStringLiteral("Birnen");
    a.quantity = 2.4f;
    b.quantity = 2.0f;
    a.PriceAccountable.value = 1009999;
    b.PriceAccountable.value = 1000000;
    a.PricePayable.value = 1;
    b.PricePayable.value = 2;
    struct Case {
        int column;
        int sign;
    };
    const Case cases[] = {{klpisDate, 0},          {klpisName, -1},         {klpisQuantity, 0},
                          {klpisPricePayable, -1}, {klpisPriceAccountable, 0}, {klpisTotal, 0}};
    for (const Case &c : cases) {
        const int r = KLProjectItemsSelectCompare(a, b, c.column);
        // Reduces the result to its sign, so the comparison may return a number of a different
        // size without breaking the test.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.column;
    }
    // 2.4 against 0.5 is more than one apart and must be ordered, which proves that the tie above
    // does not come from ignoring the column.
    b.quantity = 0.5f;
    EXPECT_GT(KLProjectItemsSelectCompare(a, b, klpisQuantity), 0);
}

TEST(DateRangeItem, PeriodsOfTheMenu)
{
    const TDateTime today = day(2026, 6, 10);   // a Wednesday
    struct Case {
        TKLDateRangePeriod period;
        const char *caption;
        TDateTime from, till;
    };
    // Weeks run from Monday to Sunday: for Wednesday the 10th the current one is 8 to 14 June and
    // the last one 1 to 7 June.
    const Case cases[] = {
        {kldrpAll, "Alles", 0, 0},
        {kldrpToday, "Heute", today, today},
        {kldrpThisWeek, "Aktuelle Woche", day(2026, 6, 8), day(2026, 6, 14)},
        {kldrpThisMonth, "Aktueller Monat", day(2026, 6, 1), day(2026, 6, 30)},
        {kldrpYesterday, "Gestern", day(2026, 6, 9), day(2026, 6, 9)},
        {kldrpLastWeek, "Letzte Woche", day(2026, 6, 1), day(2026, 6, 7)},
        {kldrpLastMonth, "Letzter Monat", day(2026, 5, 1), day(2026, 5, 31)},
    };
    for (const Case &c : cases) {
        // Both start at 1 so that "Alles" passes only if the function really writes 0 into them.
        TDateTime from = 1;
        TDateTime till = 1;
        KLDateRangePeriodDays(c.period, today, from, till);
        EXPECT_EQ(KLDateRangePeriodCaption(c.period), QString::fromUtf8(c.caption));
        // Compares whole days, so a time of day in either limit would not matter here.
        EXPECT_EQ(double(DateOf(from)), double(c.from)) << c.caption;
        EXPECT_EQ(double(DateOf(till)), double(c.till)) << c.caption;
    }
}

TEST(DateRangeItem, ProposesTheText)
{
    struct Case {
        const char *what;
        TKLDateRangeTextInput in;
        QString text;
    };
    // The parts are joined as employee, dates, project, task, and empty ones leave no separator
    // behind. Equal dates shrink to one, and the second pair of dates steps in where the first
    // pair is 0.
    const Case cases[] = {
        {"a period of a project", {day(2026, 5, 1), day(2026, 5, 31), QStringLiteral("Haupt"), 0, 0, {}, {}},
         QStringLiteral("01.05.2026 - 31.05.2026 | Haupt")},
        {"one day", {day(2026, 5, 1), day(2026, 5, 1), QStringLiteral("Haupt"), 0, 0, {}, {}},
         QStringLiteral("01.05.2026 | Haupt")},
        {"only an end", {0, day(2026, 5, 31), QStringLiteral("Haupt"), 0, 0, {}, {}},
         QStringLiteral("31.05.2026 | Haupt")},
        {"neither project nor date", {0, 0, {}, day(2026, 5, 1), day(2026, 5, 22), {}, {}},
         QStringLiteral("01.05.2026 - 22.05.2026")},
        {"nothing at all", {}, QStringLiteral("Abrechnungszeitraum")},
        {"task and employee",
         {day(2026, 5, 1), day(2026, 5, 31), QStringLiteral("Haupt"), 0, 0, QStringLiteral("Aufbau"),
          QStringLiteral("Albers, Anna")},
         QStringLiteral("Albers, Anna | 01.05.2026 - 31.05.2026 | Haupt | Aufbau")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDateRangeProposeText(c.in), c.text) << c.what;
}

TEST(DateRangeItem, SaveNeedsASumOrMinutes)
{
    struct Case {
        QString text;
        Currency sum;
        int minutes;
        bool textMandatory, sumMandatory, save;
    };
    // Amounts count ten-thousandths, so 1500000 is 150.00. A mandatory mark does not block saving:
    // the second row lacks text and sum but has 90 minutes. A blank text counts as empty, and a
    // negative sum does not count as a sum.
    const Case cases[] = {
        {QStringLiteral("Mai"), 1500000, 90, false, false, true},
        {QString(), 0, 90, true, true, true},
        {QStringLiteral(" "), 0, 0, true, true, false},
        {QStringLiteral("Mai"), -100, 0, false, true, false},
    };
    for (const Case &c : cases) {
        const TKLDateRangeStatus s = KLDateRangeStatusOf(c.text, c.sum, c.minutes, 1000000, 1031);
        EXPECT_EQ(s.textMandatory, c.textMandatory) << c.minutes;
        EXPECT_EQ(s.sumMandatory, c.sumMandatory) << c.minutes;
        EXPECT_EQ(s.saveEnabled, c.save) << c.minutes;
    }
    EXPECT_TRUE(KLDateRangeStatusOf(QStringLiteral("Mai"), 1500000, 90, 1000000, 1031)
                    .rateText.contains(QStringLiteral(" Std. * 100,00")));
}

TEST(InvoiceItemSources, EmptySlotsOpenNothing)
{
    // Setting a slot returns the opener it held. Both are kept here and put back at the end,
    // because the slots outlive this test.
    const TKLProjectItemsSelectOpener select = KLProjectItemsSelectHook().set({});
    const TKLDateRangeEditOpener range = KLDateRangeEditHook().set({});
    QString keys = QStringLiteral("unchanged");
    EXPECT_FALSE(KLOpenProjectItemsSelect(nullptr, QString(), QString(), 0, 0, QString(), keys, QString()));
    EXPECT_EQ(keys, QStringLiteral("unchanged"));
    TInvoiceItemRec rec;
    std::vector<TKLDateRangeSavedItem> saved;
    EXPECT_FALSE(KLOpenDateRangeEdit(nullptr, rec, saved));
    int calls = 0;
    // The lambda holds a reference to the local counter, so it must leave the slot before the test
    // returns.
    KLDateRangeEditHook().set([&](void *, TInvoiceItemRec &r, std::vector<TKLDateRangeSavedItem> &) {
        ++calls;
        r.invoiceitemname = QStringLiteral("gesetzt");
        return true;
    });
    EXPECT_TRUE(KLOpenDateRangeEdit(nullptr, rec, saved));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rec.invoiceitemname, QStringLiteral("gesetzt"));
    // The checks above are EXPECTs, which do not end the test, so the old openers return even
    // after a failed one.
    KLProjectItemsSelectHook().set(select);
    KLDateRangeEditHook().set(range);
}

} // namespace
} // namespace kl::test::invoiceitemsources
