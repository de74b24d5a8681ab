// The pie of the reporting trees and the faces of their tool buttons from
// node trees and looks made here: rows or groups charted, hours or money by
// the price right, values of 0 and below left out, fifteen values folded into
// the nine largest and "Weitere", an empty chart without caption; the group,
// currency, state and date buttons' captions and pictures.

#include "reportingchart.h"
#include "reportingstatus.h"

#include "kl_qstringprint.h"
#include "klfuncs_text.h"
#include "treerecords_projects.h"
#include "virtualnode.h"

#include <gtest/gtest.h>

namespace kl::test::reportingchart {
namespace {

// Owns all nodes through its root. add() hangs a node under the given parent, or under the root
// for nullptr, and returns it so that it can serve as parent for later calls. The node's kind is
// taken from the record, so both agree on what the node is.
struct NodeTree {
    TVirtualNode root;
    TVirtualNode *add(TVirtualNode *parent, TReportItemRec rec)
    {
        auto node = std::make_unique<TVirtualNode>();
        node->kind = int(rec.Nodetype);
        node->data = std::move(rec);
        return KLAppendVirtualNode(parent ? parent : &root, std::move(node));
    }
};

// The price is given in whole currency units and stored in ten-thousandths. Minutes and price are
// independent and may be negative, which the tests for left-out values rely on.
TReportItemRec item(const QString &name, int minutes, double price = 0)
{
    TReportItemRec r;
    r.Nodetype = ntrpReportItem;
    r.reportitemname = name;
    r.TotalMinutesNeeded = minutes;
    r.TotalPriceExtern.value = qint64(price * 10000);
    return r;
}

// A client group by default; tests for another grouping change Nodetype afterwards. The totals are
// passed in and not summed from children, so callers keep them consistent themselves.
TReportItemRec groupOf(const QString &caption, int minutes, double price)
{
    TReportItemRec g = item(QString(), minutes, price);
    g.Nodetype = ntrpClient;
    g.groupbytext = caption;
    return g;
}

// Keeps the order of the slices, so comparing with a list checks the order as well as the names.
QStringList captions(const TKLReportingChart &chart)
{
    QStringList list;
    for (const TKLChartItem &i : chart.values.Items())
        list << i.caption;
    return list;
}

TEST(ReportingChart, FifteenRowsFoldIntoTheNineLargestAndWeitere)
{
    NodeTree tree;
    // Fifteen rows of 10 to 24 hours, 255 hours in total, added in ascending order so that the
    // descending result cannot come from the order of insertion.
    for (int hours = 10; hours <= 24; ++hours)
        tree.add(nullptr, item(QStringLiteral("P%1").arg(hours), hours * 60));
    // The footer repeats the sum of all rows. Were it charted, it would be the largest slice by
    // far and the count below would be 16.
    TReportItemRec footer = item(QString(), 255 * 60);
    footer.Nodetype = ntrpFooter;
    tree.add(nullptr, footer);
    TKLReportingChart chart = KLReportingChartValues({&tree.root, false, false, klcmShowTimes, true});
    EXPECT_EQ(chart.values.Items().size(), 15u);
    // Folding is a separate step that changes the chart in place; before it all fifteen values are
    // there.
    KLReportingFoldChart(chart);
    EXPECT_EQ(chart.caption, QStringLiteral("Zeit benötigt"));
    EXPECT_EQ(chart.valueFormat, QStringLiteral("%0.2fh"));
    const TKLChartItems &items = chart.values.Items();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].caption, QStringLiteral("Weitere"));
    // The six smallest rows make up this slice: 10 + 11 + 12 + 13 + 14 + 15 = 75 hours. It comes
    // first, ahead of the nine largest in descending order.
    EXPECT_DOUBLE_EQ(items[0].value, 75.0);
    EXPECT_EQ(items[0].extraction, 20);
    // Position i holds the row of 25 - i hours: P24 at 1 down to P16 at 9. The colour follows the
    // position after folding, not the row's place in the tree.
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(items[size_t(i)].caption, QStringLiteral("P%1").arg(25 - i));
        EXPECT_DOUBLE_EQ(items[size_t(i)].value, 25.0 - i);
        EXPECT_EQ(items[size_t(i)].color, KLChartPaletteColor(i));
    }
}

TEST(ReportingChart, TheSelectionFollowsTheGroupingAndThePriceRight)
{
    NodeTree tree;
    // The group's totals match its two rows: 90 + 30 minutes and 150 + 50 in money. "Credit" has
    // time but a negative price, so it is charted in hours and left out in money; "Leer" has
    // neither and appears in no case.
    TVirtualNode *a = tree.add(nullptr, groupOf(QStringLiteral("Bau & Co"), 120, 200));
    TReportItemRec extra = item(QStringLiteral("Dach"), 90, 150);
    extra.reportitemname_additional = QStringLiteral("Süd");
    tree.add(a, extra);
    tree.add(a, item(QStringLiteral("Keller"), 30, 50));
    TVirtualNode *b = tree.add(nullptr, groupOf(QStringLiteral("Credit"), 60, -40));
    tree.add(b, item(QStringLiteral("Storno"), 60, -40));
    tree.add(nullptr, groupOf(QStringLiteral("Leer"), 0, 0));
    struct Case {
        const char *name;
        bool grouped;
        TKLChartMode mode;
        bool right;
        const char *caption;
        QStringList slices;
    };
    // Ungrouped, the rows of all groups form one list in tree order. Without the price right the
    // caption changes along with the values, so nothing on the chart suggests money.
    const Case cases[] = {
        {"groups in hours", true, klcmShowTimes, true, "Zeit benötigt", {"Bau & Co", "Credit"}},
        {"groups in money, the negative one left out", true, klcmShowMoney, true, "Preis", {"Bau & Co"}},
        {"money without the price right charts hours", true, klcmShowMoney, false, "Zeit benötigt",
         {"Bau & Co", "Credit"}},
        {"rows with their additional name", false, klcmShowTimes, true, "Zeit benötigt",
         {"Dach Süd", "Keller", "Storno"}},
    };
    for (const Case &c : cases) {
        const TKLReportingChart chart = KLReportingChartValues({&tree.root, c.grouped, false, c.mode, c.right});
        EXPECT_EQ(chart.caption, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(captions(chart), c.slices) << c.name;
    }
    // The value is in currency units again, not in the ten-thousandths of the record.
    const TKLReportingChart money = KLReportingChartValues({&tree.root, true, false, klcmShowMoney, true});
    EXPECT_EQ(money.valueFormat, QStringLiteral("%0.2m"));
    EXPECT_DOUBLE_EQ(money.values.Items().at(0).value, 200.0);

    // Grouping is off here, yet the third field being true charts the project type node "Wartung"
    // in place of its row "X".
    NodeTree types;
    TReportItemRec type = groupOf(QStringLiteral("Wartung"), 45, 0);
    type.Nodetype = ntrpProjecttype;
    types.add(types.add(nullptr, type), item(QStringLiteral("X"), 45));
    EXPECT_EQ(captions(KLReportingChartValues({&types.root, false, true, klcmShowTimes, true})),
              QStringList{QStringLiteral("Wartung")});
}

// Money by client: each slice in its client's currency; the pie of euro
// amounts leaves the pounds and the client summed over two currencies out
// and names them, instead of comparing them with the euros as one sum.
TEST(ReportingChart, MoneySlicesKeepTheirCurrencyAndOnlyOneCurrencyIsCompared)
{
    // All groups get the same 60 minutes, so only price and currency tell them apart. A sum over
    // two currencies is passed as currency -1 with same set to false.
    const auto client = [](const char *caption, double price, int currency, bool same) {
        TReportItemRec g = groupOf(QString::fromUtf8(caption), 60, price);
        g.currency_lcid = currency;
        g.issamecurrency = same;
        return g;
    };
    NodeTree mixed;
    mixed.add(nullptr, client("Bauer Logistik AG", 3400, 1031, true));
    mixed.add(nullptr, client("London Ltd.", 380, 2057, true));
    mixed.add(nullptr, client("Müller & Söhne GmbH", 3105, -1, false));
    mixed.add(nullptr, client("Café Sonnenschein", 686.25, 1031, true));
    TKLReportingChart chart = KLReportingChartValues({&mixed.root, true, false, klcmShowMoney, true});
    KLReportingFoldChart(chart);
    // Müller's 3105 is the second largest figure, so it is the mixed currency and not the size
    // that keeps it out; London's pounds go the same way.
    EXPECT_EQ(captions(chart), (QStringList{QStringLiteral("Bauer Logistik AG"), QStringLiteral("Café Sonnenschein")}));
    // The note lists the left-out clients under their currency, with those of mixed currency under
    // a heading of their own.
    EXPECT_EQ(chart.values.CurrencyNote(),
              QString::fromUtf8("Nur Beträge in €, nicht verglichen:\n£:\nLondon Ltd.\nUntersch.Währungen:\n"
                                "Müller & Söhne GmbH"));

    // Euros have no special standing: where all slices are in pounds, the pounds are compared and
    // nothing is left to note.
    NodeTree pounds;
    pounds.add(nullptr, client("London Ltd.", 380, 2057, true));
    TKLReportingChart british = KLReportingChartValues({&pounds.root, true, false, klcmShowMoney, true});
    KLReportingFoldChart(british);
    ASSERT_EQ(british.values.Items().size(), 1u);
    const TKLChartItem &slice = british.values.Items().front();
    // The slice is passed as its own total, hence 380 / 380 = 100,0 %.
    EXPECT_EQ(KLChartSliceLabel(slice.caption, slice.value, slice.value, british.valueFormat, false, slice.currency),
              QString::fromUtf8("380,00 £ (100,0 %)"));
    EXPECT_TRUE(british.values.CurrencyNote().isEmpty());
}

TEST(ReportingChart, NoValueAboveZeroLeavesAnEmptyChartWithoutCaption)
{
    // In each mode one row is exactly 0 and the other below it: 0 and -30 minutes, -5 and 0 in
    // money. Both borders are thus tested twice.
    NodeTree tree;
    tree.add(nullptr, item(QStringLiteral("A"), 0, -5));
    tree.add(nullptr, item(QStringLiteral("B"), -30, 0));
    for (TKLChartMode mode : {klcmShowTimes, klcmShowMoney}) {
        TKLReportingChart chart = KLReportingChartValues({&tree.root, false, false, mode, true});
        KLReportingFoldChart(chart);
        EXPECT_TRUE(chart.values.Items().empty()) << int(mode);
        EXPECT_TRUE(chart.caption.isEmpty()) << int(mode);
    }
    // A missing root counts as an empty tree, and folding an empty chart is allowed.
    TKLReportingChart none = KLReportingChartValues({nullptr, false, false, klcmShowTimes, true});
    KLReportingFoldChart(none);
    EXPECT_TRUE(none.values.Items().empty());
}

TEST(ReportingStatus, TheButtonFacesFollowTheGroupingAndTheFilters)
{
    using A = TKLReportingAction;
    // Each case describes one button after a single change to the menu state made by set; the
    // expected image is always given, the caption only where the button gets a new one.
    struct Case {
        const char *name;
        TKLReportingTree tree;
        std::function<void(TKLReportingMenuLook &)> set;
        A button;
        const char *caption;   // nullptr: unchanged
        int image;
    };
    // The date button in the projects tree depends on the state filter too: with the single state
    // 3 it reads "Erfassungsende", without a state filter "Projekt erstellt". The state button
    // likewise tells one chosen state from two by its picture.
    const Case cases[] = {
        {"grouped by client", TKLReportingTree::Times, [](auto &l) { l.groupBy = klgbrpClient; }, A::GroupByDropDown,
         "G:Kunde", 106},
        {"not grouped", TKLReportingTree::Times, [](auto &l) { l.groupBy = klgbrpNone; }, A::GroupByDropDown,
         "Gruppierung", 65},
        {"projects grouped by main project", TKLReportingTree::Projects,
         [](auto &l) { l.groupBy = klgbrpaMainProject; }, A::GroupByDropDown, "G:Hauptprojekt", 106},
        {"a currency filter", TKLReportingTree::Times, [](auto &l) { l.filterCurrency = 2055; }, A::CurrencyDropDown,
         "Währung (CHF)", KLGetCurrencyImageIndex(true)},
        {"no currency filter", TKLReportingTree::Times, [](auto &) {}, A::CurrencyDropDown, "Währung",
         KLGetCurrencyImageIndex(false)},
        {"no state filter", TKLReportingTree::Times, [](auto &) {}, A::StateDropDown, nullptr, 35},
        {"active projects only", TKLReportingTree::Times, [](auto &l) { l.filterStatus = {0}; }, A::StateDropDown,
         nullptr, 110},
        {"two states", TKLReportingTree::Times, [](auto &l) { l.filterStatus = {0, 3}; }, A::StateDropDown, nullptr,
         124},
        {"this month", TKLReportingTree::Times, [](auto &l) { l.filterDate = klfdDateThisMonth; }, A::DateDropDown,
         nullptr, 109},
        {"last month", TKLReportingTree::Times, [](auto &l) { l.filterDate = klfdDateLastMonth; }, A::DateDropDown,
         nullptr, 123},
        {"no date filter", TKLReportingTree::Times, [](auto &l) { l.filterDate = klfdDateAll; }, A::DateDropDown,
         nullptr, 16},
        {"finished projects by their end", TKLReportingTree::Projects, [](auto &l) { l.filterStatus = {3}; },
         A::DateDropDown, "Erfassungsende", 16},
        {"projects by their creation", TKLReportingTree::Projects, [](auto &) {}, A::DateDropDown,
         "Projekt erstellt", 16},
        {"a project type", TKLReportingTree::Times,
         [](auto &l) { l.filterProjectType_Nr = QStringLiteral("{6B000000-0000-4000-8000-000000000001}"); },
         A::ProjecttypeDropDown, nullptr, 121},
        {"an archive", TKLReportingTree::Times, [](auto &l) { l.filterBookingArchive = klfbaOnlyWhenArchived; },
         A::BookingArchiveDropDown, nullptr, 268},
    };
    for (const Case &c : cases) {
        TKLReportingMenuLook look;
        look.tree = c.tree;
        // Set before c.set() runs, so that the date cases can overwrite it and the others start
        // without a date filter.
        look.filterDate = klfdDateAll;
        c.set(look);
        const std::vector<TKLReportingButtonFace> faces = KLReportingButtonFaces(look);
        // The command number depends on the tree as well as on the button, so the same button is
        // looked up under the tree of its case.
        const TKLReportingButtonFace *face = KLReportingFaceOf(faces, KLReportingCommandNumber(c.tree, c.button));
        // Fatal, since face is dereferenced below; the remaining cases are not run after it.
        ASSERT_NE(face, nullptr) << c.name;
        // The fallback text turns a missing caption into a readable mismatch instead of an access
        // to an empty optional; -1 does the same for the image.
        if (c.caption)
            EXPECT_EQ(face->caption.value_or(QStringLiteral("<unchanged>")), QString::fromUtf8(c.caption)) << c.name;
        else
            EXPECT_FALSE(face->caption.has_value()) << c.name;
        EXPECT_EQ(face->image.value_or(-1), c.image) << c.name;
    }
}

} // namespace
} // namespace kl::test::reportingchart
