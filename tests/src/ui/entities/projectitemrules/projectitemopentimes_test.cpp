// The open-times block of the project items list from a fixed source: no
// block without minutes, else "Noch nicht verbuchte Zeiten" first with one row
// per sum, its rates (0 rather than a division by zero), texts and dates, and
// a new read replacing the block.

#include "projectitemopentimes.h"
#include "projectitemsums.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Replaces the real source of open times with rows the test can change between two reads, and
// remembers each query so that a test can see what was asked.
class FixedSource : public TKLOpenTimesSource {
public:
    bool Read(const TKLOpenTimesQuery &query, std::vector<TKLOpenTimeRow> &out) override
    {
        asked.push_back(query);
        // The rows are handed over even when the read is set to fail, so the caller has to go by
        // the return value and not by whether rows arrived.
        out = rows;
        return ok;
    }
    std::vector<TKLOpenTimeRow> rows;
    bool ok = true;
    std::vector<TKLOpenTimesQuery> asked;
};

const QString kAnna = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
const QString kProject = QStringLiteral("{78000000-0000-4000-8000-000000000001}");

// The Currency arguments are raw values in ten-thousandths: 600000 stands for 60,00. Each row gets
// the same project, currency and range of days from 4 to 12 March 2024, so the tests differ only
// in name, minutes, prices and billing unit.
TKLOpenTimeRow row(const QString &name, int minutes, Currency intern, Currency extern_, Currency perUnit, int unit)
{
    TKLOpenTimeRow r;
    r.reportitemname = name;
    r.project_nr = kProject;
    r.currency_lcid = 1031;
    r.TotalMinutesNeeded = minutes;
    r.TotalPriceIntern = intern;
    r.TotalPriceExtern = extern_;
    r.PricePerBillingUnit = perUnit;
    r.BillingUnit = unit;
    r.daterange_min = EncodeDate(2024, 3, 4);
    r.daterange_max = EncodeDate(2024, 3, 12);
    return r;
}

// Supplies what the block needs from its surroundings. The date text is built with a fixed format,
// so the expected comment does not depend on the locale of the machine.
TKLOpenTimesEnv env()
{
    TKLOpenTimesEnv e;
    e.timesCategoryColor = 5962239;
    e.rangeText = [](TDateTime from, TDateTime till) {
        return QStringLiteral("%1 - %2").arg(from.toQDate().toString(QStringLiteral("dd.MM.yyyy")),
                                             till.toQDate().toString(QStringLiteral("dd.MM.yyyy")));
    };
    return e;
}

// A row with 0 minutes does not count even if it has a price per unit, and neither does an empty
// result. Both give nullptr, and the first case also checks that nothing was added to the tree.
TEST(ProjectItemsOpenTimes, ASourceWithoutMinutesGivesNoBlock)
{
    TKLProjectItemNodeTree tree;
    FixedSource source;
    source.rows = {row(QStringLiteral("Alpha"), 0, 0, 0, 600000, 60)};
    EXPECT_EQ(KLProjectItemsReadOpenTimes(tree, {}, source, env()), nullptr);
    EXPECT_FALSE(tree.root()->hasChildren());
    source.rows.clear();
    EXPECT_EQ(KLProjectItemsReadOpenTimes(tree, {}, source, env()), nullptr);
}

// Covers the whole life of the block: built from two rows, replaced by a second read, and removed
// by a failed one.
TEST(ProjectItemsOpenTimes, TheBlockComesFirstWithOneRowPerSum)
{
    TKLProjectItemNodeTree tree;
    TProjectItemRec existing;
    existing.Nodetype = ntpiProject;
    // The project node is there before the read, so finding the block at the front proves that it
    // was inserted ahead and not appended.
    tree.add(nullptr, existing);
    FixedSource source;
    // The first row has 90 minutes at 60,00 per 60 minutes, the second 45 minutes at 15,00 per 15
    // minutes and no name. Both come to 60,00 per hour by different billing units.
    source.rows = {row(QStringLiteral("Alpha"), 90, 450000, 900000, 600000, 60),
                   row(QString(), 45, 100000, 450000, 150000, 15)};
    source.rows[1].times_nr = {QStringLiteral("{7C000000-0000-4000-8000-000000000003}")};
    source.rows[0].times_nr = {QStringLiteral("{7C000000-0000-4000-8000-000000000001}"),
                               QStringLiteral("{7C000000-0000-4000-8000-000000000002}")};
    TKLOpenTimesQuery query;
    query.MasterProject_Nr = kProject;
    // Only the start of the range is set. The end has to come from the rows.
    query.FilterDateFrom = EncodeDate(2024, 3, 1);
    PVirtualNode grand = KLProjectItemsReadOpenTimes(tree, query, source, env());
    ASSERT_NE(grand, nullptr);
    ASSERT_EQ(tree.root()->childCount(), 2);
    EXPECT_EQ(tree.root()->children.front().get(), grand);
    EXPECT_TRUE(grand->expanded);
    ASSERT_EQ(source.asked.size(), 1u);
    EXPECT_EQ(source.asked[0].MasterProject_Nr, kProject);

    const TProjectItemRec &g = *KLProjectItemRecOf(grand);
    EXPECT_EQ(g.Nodetype, ntpiTimestampGrandTotal);
    EXPECT_EQ(g.nodetext, QStringLiteral("Noch nicht verbuchte Zeiten"));
    EXPECT_EQ(g.nodeimageindex, 135);
    EXPECT_EQ(g.itemunitname, QStringLiteral("Stunden"));
    EXPECT_EQ(g.itemcategoryname, QStringLiteral("Zeiten"));
    EXPECT_EQ(g.categorycolor, 5962239);
    // The sum over both rows, 90 + 45; the price below is likewise 900000 + 450000 of the external
    // prices.
    EXPECT_EQ(g.daterange_minutesneeded, 135);
    EXPECT_EQ(g.PriceAccountable.value, 1350000);
    EXPECT_EQ(g.daterange_from, EncodeDate(2024, 3, 1)) << "the filter's start";
    EXPECT_EQ(g.daterange_till, EncodeDate(2024, 3, 12)) << "the rows' last day without an end";
    // Two time keys from the first row and one from the second, joined with semicolons.
    EXPECT_EQ(g.included_timestamps.split(u';').size(), 3);

    ASSERT_EQ(grand->childCount(), 2);
    const TProjectItemRec &a = *KLProjectItemRecOf(grand->children[0].get());
    EXPECT_EQ(a.Nodetype, ntpiTimestampTotal);
    EXPECT_EQ(a.nodetext, QStringLiteral("Alpha"));
    EXPECT_EQ(a.nodeimageindex, 61);
    // 90 / 60 is 1.5, which a float holds exactly, so a plain comparison works.
    EXPECT_EQ(a.quantity, 1.5f);
    // The internal price becomes the payable amount and the external price the accountable one.
    EXPECT_EQ(a.PricePayable.value, 450000);
    EXPECT_EQ(a.PriceAccountable.value, 900000);
    // The internal rate is worked out from the total: 450000 for 90 minutes is 300000 per hour.
    // The external rate comes from the price per billing unit instead.
    EXPECT_EQ(a.daterange_priceperhour_intern.value, 300000);
    EXPECT_EQ(a.daterange_priceperhour_extern.value, 600000);
    EXPECT_EQ(a.itemunitname, QStringLiteral("Std."));
    EXPECT_EQ(a.itemunit_nr, QString::fromUtf16(KLItemUnitHours));
    EXPECT_EQ(a.catalogitem_nr, QString::fromUtf16(KLCatalogItemBillingPeriod));
    // The text uses the start from the filter, 1 March, not the rows' first day, 4 March.
    EXPECT_EQ(a.nodecomment, QStringLiteral("Abrechnungszeitraum: 01.03.2024 - 12.03.2024"));
    const TProjectItemRec &b = *KLProjectItemRecOf(grand->children[1].get());
    // A row without a name gets this text in its place.
    EXPECT_EQ(b.nodetext, QStringLiteral("Aufwand"));
    EXPECT_EQ(b.daterange_priceperhour_extern.value, 600000) << "15,00 per 15 minutes";
    EXPECT_EQ(b.included_timestamps, QStringLiteral("{7C000000-0000-4000-8000-000000000003}"));

    // a new read replaces the block
    source.rows.pop_back();
    // The block is built again from the one remaining row. The root still has two children, the
    // block and the project, so the old block did not stay beside the new one.
    PVirtualNode again = KLProjectItemsReadOpenTimes(tree, query, source, env());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(tree.root()->childCount(), 2);
    EXPECT_EQ(again->childCount(), 1);
    // and a failed one leaves none
    source.ok = false;
    // The old block is gone after a failed read too, and only the project node is left.
    EXPECT_EQ(KLProjectItemsReadOpenTimes(tree, query, source, env()), nullptr);
    EXPECT_EQ(tree.root()->childCount(), 1);
}

TEST(ProjectItemsOpenTimes, NoMinutesOrNoBillingUnitGiveRatesOfZero)
{
    struct Case {
        int minutes;
        int billingUnit;
        Currency intern;
        Currency perUnit;
        Currency perHourIntern;
        Currency perHourExtern;
    };
    // The internal rate is the price times 60 over the minutes, the external one the unit price
    // times 60 over the unit. For the third row that is 100000 * 60 / 120 = 50000 and 300000 * 60
    // / 30 = 600000. A divisor of 0 affects only its own rate: with 0 minutes the external rate is
    // still 600000.
    const Case cases[] = {
        {0, 60, 100000, 600000, 0, 600000},    // a row of no minutes next to one with minutes
        {30, 0, 100000, 600000, 200000, 0},    // no billing unit
        {120, 30, 100000, 300000, 50000, 600000},
        {7, 60, 10000, 600000, 85714, 600000},  // 1,00 / (7/60) = 8,571428... -> 8,5714
    };
    for (const Case &c : cases) {
        FixedSource source;
        // The second row brings 10 minutes, because a block needs some minutes to exist and the
        // first case has none in its own row.
        source.rows = {row(QStringLiteral("X"), c.minutes, c.intern, 0, c.perUnit, c.billingUnit),
                       row(QStringLiteral("Y"), 10, 0, 0, 0, 60)};
        const auto block = KLProjectItemsOpenTimesBlock(source.rows, {}, env());
        ASSERT_TRUE(block.has_value());
        EXPECT_EQ(block->rows[0].daterange_priceperhour_intern.value, c.perHourIntern) << c.minutes;
        EXPECT_EQ(block->rows[0].daterange_priceperhour_extern.value, c.perHourExtern) << c.billingUnit;
    }
}

// The employee is appended with " - " only when summing by user is on, the mode is not already by
// user and more than one user exists. With an empty name the employee stands alone, without the
// dash.
TEST(ProjectItemsOpenTimes, TheEmployeeFollowsTheNameWhenSummedByEmployee)
{
    struct Case {
        bool byUser;
        TqvKLTreeReportingSumUpMode mode;
        bool singleUser;
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {true, klsurpProject, false, QStringLiteral("Alpha"), QStringLiteral("Alpha - Anna Albers")},
        {true, klsurpProject, false, QString(), QStringLiteral("Anna Albers")},
        {true, klsurpUser, false, QStringLiteral("Anna Albers"), QStringLiteral("Anna Albers")},
        {true, klsurpProject, true, QStringLiteral("Alpha"), QStringLiteral("Alpha")},
        {false, klsurpProject, false, QStringLiteral("Alpha"), QStringLiteral("Alpha")},
    };
    for (const Case &c : cases) {
        TKLOpenTimeRow r = row(c.name, 60, 0, 0, 0, 60);
        r.user_nr = kAnna;
        // The spaces around the name check that it is trimmed before it goes into the text.
        r.username = QStringLiteral(" Anna Albers ");
        TKLOpenTimesQuery query;
        query.SumUpByUser = c.byUser;
        query.SumUpMode = c.mode;
        TKLOpenTimesEnv e = env();
        e.singleUser = c.singleUser;
        const auto block = KLProjectItemsOpenTimesBlock({r}, query, e);
        ASSERT_TRUE(block.has_value());
        EXPECT_EQ(block->rows[0].nodetext, c.expected);
        EXPECT_EQ(block->rows[0].projectitemname, c.expected);
    }
}

} // namespace
} // namespace kl
