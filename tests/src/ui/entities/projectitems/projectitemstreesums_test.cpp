// The open times, sums and chart on the project items tree without a
// database: the block of a source put first in the tree's model and replaced
// by the next read, gone with the option off; the footer's totals and the
// after-sums event; the chart pane filled from the group sums.

#include "chartcontrols.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "projectitemopentimes.h"
#include "projectitemstree.h"
#include "projectitemsums.h"

#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Nodes are put by hand into the store of a real tree, then ReadOpenTimes, RecalcGroupSum or
// CalcChart runs and the tests look at the model rows, the footer record or the pie. Amounts flow
// from the items into the sums of groups and footer, and from the group sums into the chart, so a
// test that changes the store recalculates before it checks totals or slices. Raw amounts count
// ten-thousandths: 750000 is charted as 75.0.
const QString kSumsUser = QStringLiteral("{7D000000-0000-4000-8000-0000000000A1}");

// Ignores the query and hands out a copy of its rows, so repeated reads give the same answer and
// no filter of the tree can change the outcome.
class FixedOpenTimes : public TKLOpenTimesSource {
public:
    explicit FixedOpenTimes(std::vector<TKLOpenTimeRow> rows) : m_rows(std::move(rows)) {}
    bool Read(const TKLOpenTimesQuery &, std::vector<TKLOpenTimeRow> &rows) override
    {
        rows = m_rows;
        return true;
    }

private:
    std::vector<TKLOpenTimeRow> m_rows;
};

// The price follows from the minutes at 10000 a minute, so 60 minutes give 600000 and a footer sum
// can be worked out from the minutes alone.
TKLOpenTimeRow openRow(const QString &name, int minutes)
{
    TKLOpenTimeRow r;
    r.reportitemname = name;
    r.TotalMinutesNeeded = minutes;
    r.TotalPriceExtern = minutes * 10000;
    r.currency_lcid = 1031;
    r.BillingUnit = 60;
    return r;
}

// The payable price is half the sales price, which lets a test tell the two totals apart: sales of
// 400000 go with 200000 payable.
TProjectItemRec item(Currency sales, int currency)
{
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.quantity = 1;
    r.PriceAccountable.value = sales;
    r.PricePayable.value = sales / 2;
    r.currency_lcid = currency;
    r.accountable = true;
    r.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    return r;
}

// The lambdas set in the constructor capture this, so an instance has to stay where it was built
// for as long as its tree can call them.
struct SumsTree {
    // Declared before the chart and the tree because both take its address as their parent when
    // they are initialised; as their Qt parent it also deletes them.
    QWidget form;
    TqvKLChart3D *chart = new TqvKLChart3D(&form);
    TqvKLTreeProjectItems *tree = new TqvKLTreeProjectItems(&form);
    std::vector<TKLOpenTimeRow> openTimes;
    int recalculated = 0;

    SumsTree()
    {
        TKLProjectItemsEnv env;
        env.pricesVisible = true;
        // Captures a copy, since env is a local that is gone when the constructor returns.
        tree->EnvProvider = [env] { return env; };
        tree->ForeignCurrencyProvider = [](int) { return false; };
        tree->SetVisibilitymode(klvmAll);
        tree->SetChart(chart);
        tree->Initialize(0);
        // Builds a new source from the current openTimes at each call, so a test changes the next
        // read just by assigning to that member.
        tree->OpenTimesSourceProvider = [this] { return std::make_unique<FixedOpenTimes>(openTimes); };
        tree->OnOnAfterRecalcGroupSum = [this] { ++recalculated; };
    }
    // Adds a top-level node; the returned node is the parent to pass when items are added to the
    // group.
    PVirtualNode addGroup(const QString &text)
    {
        TProjectItemRec g;
        g.Nodetype = ntpiProject;
        g.groupbytext = text;
        return tree->NodeStore().add(nullptr, g);
    }
    void addFooter()
    {
        TProjectItemRec f;
        f.Nodetype = ntpiFooter;
        tree->NodeStore().add(nullptr, f);
    }
    // Takes a top-level row of the model, not a position in the store, so the numbers shift by one
    // once the open times stand in front.
    const TProjectItemRec *rowRec(int row) const
    {
        return KLProjectItemRecOf(tree->NodeOfIndex(tree->Model()->index(row, 0)));
    }
};

class ProjectItemsTreeSums : public ::testing::Test {
protected:
    // Lives in the fixture, so the user is set before a test body builds its SumsTree and stays
    // until that tree is destroyed.
    ScopedCurrentUser user{kSumsUser};
};

TEST_F(ProjectItemsTreeSums, TheOpenTimesComeFirstInTheModelAndANewReadReplacesThem)
{
    SumsTree t;
    PVirtualNode g = t.addGroup(QStringLiteral("Alpha"));
    t.tree->NodeStore().add(g, item(100000, 1031));
    t.addFooter();
    t.tree->View.OptionsExt.include(kloepiShowTimestamps);
    t.openTimes = {openRow(QStringLiteral("Alpha"), 60), openRow(QStringLiteral("Beta"), 30)};
    EXPECT_FALSE(t.tree->ReadOpenTimes()) << "the answer is always false";
    // Three top-level rows: the open times block, the group Alpha and the footer. The two open
    // rows are children of the block and don't count here.
    ASSERT_EQ(t.tree->Model()->rowCount(), 3);
    ASSERT_NE(t.rowRec(0), nullptr);
    EXPECT_EQ(t.rowRec(0)->Nodetype, ntpiTimestampGrandTotal);
    EXPECT_EQ(t.rowRec(0)->nodetext, QStringLiteral("Noch nicht verbuchte Zeiten"));
    EXPECT_EQ(t.tree->Model()->rowCount(t.tree->Model()->index(0, 0)), 2);
    EXPECT_TRUE(t.tree->Expanded(t.tree->NodeOfIndex(t.tree->Model()->index(0, 0))));
    EXPECT_EQ(t.rowRec(2)->Nodetype, ntpiFooter);
    // 60 and 30 open minutes at 10000 each make 900000 on top of the one item's 100000. The test
    // never calls RecalcGroupSum, so the read itself has to renew the sums.
    EXPECT_EQ(t.rowRec(2)->PriceAccountable.value, 100000 + 900000) << "the sums take the open times in";
    EXPECT_GE(t.recalculated, 1);

    t.openTimes = {openRow(QStringLiteral("Gamma"), 15)};
    t.tree->ReadOpenTimes();
    // Still three rows: a second block beside the old one would make four.
    ASSERT_EQ(t.tree->Model()->rowCount(), 3);
    EXPECT_EQ(t.tree->Model()->rowCount(t.tree->Model()->index(0, 0)), 1);

    t.tree->View.OptionsExt.exclude(kloepiShowTimestamps);
    t.tree->ReadOpenTimes();
    EXPECT_EQ(t.tree->Model()->rowCount(), 2);
    EXPECT_EQ(t.rowRec(0)->Nodetype, ntpiProject);
    EXPECT_EQ(t.rowRec(1)->PriceAccountable.value, 100000);
}

TEST_F(ProjectItemsTreeSums, TheTotalsAreTheFootersInOneCurrencyAndZeroInTwo)
{
    SumsTree t;
    PVirtualNode g = t.addGroup(QStringLiteral("Alpha"));
    TKLProjectItemNodeStore &store = t.tree->NodeStore();
    store.add(g, item(100000, 1031));
    store.add(g, item(300000, 1031));
    t.addFooter();
    t.tree->RecalcGroupSum();
    EXPECT_EQ(t.tree->TotalPriceAccountable().value, 400000);
    EXPECT_EQ(t.tree->TotalPricePayable().value, 200000);
    EXPECT_FALSE(t.tree->DontShowQuantityInFooter);
    // Exactly one event for one recalculation; adding nodes to the store must not fire it.
    EXPECT_EQ(t.recalculated, 1);

    // A third item with another currency_lcid in the same group. Adding it up regardless would
    // give 450000, but amounts of two currencies have no common total, so zero is expected instead
    // of a partial sum.
    store.add(g, item(50000, 2055));
    t.tree->RecalcGroupSum();
    EXPECT_EQ(t.tree->TotalPriceAccountable().value, 0);
    EXPECT_EQ(t.tree->TotalPricePayable().value, 0);
}

TEST_F(ProjectItemsTreeSums, TheChartShowsTheSalesSumsOfTheGroups)
{
    SumsTree t;
    TKLProjectItemNodeStore &store = t.tree->NodeStore();
    store.add(t.addGroup(QStringLiteral("Alpha")), item(250000, 1031));
    store.add(t.addGroup(QStringLiteral("Beta")), item(750000, 1031));
    store.add(t.addGroup(QStringLiteral("leer")), item(0, 1031));
    t.addFooter();
    t.tree->View.ChartOptions = {klctShowLegend, klctShow3D};
    t.tree->RecalcGroupSum();
    t.tree->CalcChart();
    const TKLChartItems &values = t.chart->Values().Items();
    // The group "leer" sums to zero and gets no slice. The assertion ends the test on a wrong
    // size, before values[0] and values[1] are indexed.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].caption, QStringLiteral("Beta")) << "largest first";
    EXPECT_DOUBLE_EQ(values[0].value, 75.0);
    EXPECT_EQ(values[1].caption, QStringLiteral("Alpha"));

    // nothing to show: no caption
    SumsTree empty;
    empty.addGroup(QStringLiteral("leer"));
    empty.addFooter();
    empty.tree->View.ChartOptions = {klctShowLegend, klctShow3D};
    empty.tree->RecalcGroupSum();
    empty.tree->CalcChart();
    EXPECT_TRUE(empty.chart->Values().Items().empty());
    // The series exists even without values; just its name stays empty, while the filled chart
    // calls it "Preis".
    ASSERT_NE(empty.chart->GetMySeries(), nullptr);
    EXPECT_TRUE(empty.chart->GetMySeries()->name().isEmpty());
    EXPECT_EQ(t.chart->GetMySeries()->name(), QStringLiteral("Preis"));
}

// Grouped by project with the categories below (the list's first view) the
// pie gives every project a colour of its own and names them in a legend,
// below the pie in the narrow pane beside the list; a project in pounds is no
// share of the euro pie, which names it instead.
TEST_F(ProjectItemsTreeSums, ThePieOfTheProjectsHasAColourEachALegendAndOneCurrency)
{
    SumsTree t;
    t.form.resize(1200, 700);
    // The pane is 350 wide and ends at the form's right edge (850 + 350 = 1200); this narrow shape
    // is what puts the legend below the pie.
    t.chart->setGeometry(850, 0, 350, 690);
    t.form.show();
    TKLProjectItemNodeStore &store = t.tree->NodeStore();
    store.add(t.addGroup(QStringLiteral("Büroumzug Köln")), item(6100000, 1031));
    store.add(t.addGroup(QStringLiteral("Planung")), item(3850000, 1031));
    store.add(t.addGroup(QStringLiteral("Wartung Süd")), item(2000000, 1031));
    store.add(t.addGroup(QStringLiteral("Support Hotline")), item(3800000, 2057));
    t.addFooter();
    t.tree->View.GroupByCategory = true;
    t.tree->View.GroupBy = klgbpiProject;
    t.tree->View.ChartOptions = {klctShowLegend, klctShow3D};
    t.tree->RecalcGroupSum();
    t.tree->CalcChart();
    // Lets Qt deliver the events pending after show() and the chart calculation before the scene
    // is inspected.
    QApplication::processEvents();
    QPieSeries *pie = t.chart->GetMySeries();
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 3);
    QSet<QRgb> colours;
    for (const QPieSlice *slice : pie->slices()) {
        // a shaded slice: the colour at its centre
        const QBrush brush = slice->brush();
        // The set drops duplicates, so it reaches three entries only if no two slices share a
        // colour. A gradient brush doesn't carry its shades in color(), hence the look at its
        // first stop.
        colours.insert(brush.gradient() ? brush.gradient()->stops().front().second.rgb() : brush.color().rgb());
    }
    EXPECT_EQ(colours.size(), 3) << "every slice its own colour";
    // the legend below the narrow pie names the three projects
    QStringList legend;
    // Items that are not text fail the cast and are skipped. With 3800000, "Support Hotline" would
    // rank between the second and third name if it were let in by amount alone.
    for (QGraphicsItem *item : t.chart->BottomLegendItems())
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            legend << text->text();
    EXPECT_EQ(legend, (QStringList{QStringLiteral("Büroumzug Köln"), QStringLiteral("Planung"),
                                   QStringLiteral("Wartung Süd")}));
    EXPECT_TRUE(t.chart->chart()->title().contains(QStringLiteral("Support Hotline")));
    EXPECT_TRUE(t.chart->chart()->title().contains(QString::fromUtf8("£")));
}

} // namespace
} // namespace kl::test
