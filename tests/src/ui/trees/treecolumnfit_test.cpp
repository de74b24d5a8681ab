// The first widths of a tree's columns: grown to the header and the widest
// shown cell in the look it is drawn with (bold rows, group captions with
// their counts), within the column's limits; a caption running over the
// empty cells to its right, asking its column only for what they leave;
// widths the user gave kept; headers cut on the right; texts on the
// selection colour kept readable; in a list narrower than its columns, the
// columns narrowed to their texts first, then the one that gives way, cut
// short with its text whole in the tool tip, and their widths back with the
// room.
#include "kl_treecolumnfit.h"
#include "klcustomtree.h"

#include "kl_treecellshown.h"
#include "kl_colors.h"
#include "kl_waituntil.h"
#include "kl_widgettest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QPalette>
#include <QToolTip>

#include <gtest/gtest.h>

#include <vector>

using namespace kl;
using kl::test::KLCellTextShownWhole;

namespace {

// ---- the decisions on plain numbers

struct RowCase {
    const char *why;
    std::vector<TKLRowCell> cells;
    std::vector<int> widths;
};

TEST(TreeColumnFit, ACaptionRunsOverTheEmptyCellsToItsRightUpToTheFirstThatShowsSomething)
{
    const RowCase cases[] = {
        {"no caption: every cell its own width", {{50, false, false}, {40, true, false}, {30, false, false}}, {50, 40, 30}},
        {"a caption over two empty cells", {{50, false, true}, {40, true, false}, {30, true, false}, {20, false, false}},
         {120, 0, 0, 20}},
        {"a caption followed by a cell that shows something", {{50, false, true}, {40, false, false}}, {50, 40}},
        {"an empty caption cell reaches over nothing", {{50, true, true}, {40, true, false}}, {50, 40}},
        {"two captions, each over its own empty cells",
         {{50, false, true}, {40, true, false}, {30, false, true}, {20, true, false}}, {90, 0, 50, 0}},
        {"a caption in the last column", {{50, false, false}, {40, false, true}}, {50, 40}},
    };
    for (const RowCase &c : cases)
        EXPECT_EQ(KLRowCellWidths(c.cells), c.widths) << c.why;
}

// The captions of sums stand right-aligned beside their amounts: they run
// over the empty cells to their left, never over cells a caption took.
TEST(TreeColumnFit, ARightAlignedCaptionRunsOverTheEmptyCellsToItsLeft)
{
    const RowCase cases[] = {
        {"\"Summe:\" over two empty cells", {{50, true}, {40, true}, {30, false, false, true}, {60, false}},
         {0, 0, 120, 60}},
        {"up to the first cell that shows something", {{50, false}, {40, true}, {30, false, false, true}},
         {50, 0, 70}},
        {"not over the cells a caption to the left took",
         {{50, false, true}, {40, true}, {30, true}, {20, false, false, true}}, {120, 0, 0, 20}},
        {"an empty caption cell reaches over nothing", {{50, true}, {40, true, false, true}}, {50, 40}},
        {"in the first column", {{50, false, false, true}, {40, true}}, {50, 40}},
    };
    for (const RowCase &c : cases)
        EXPECT_EQ(KLRowCellWidths(c.cells), c.widths) << c.why;
}

struct NeedCase {
    const char *why;
    int need, room;
    bool spans;
    int asked;
};

TEST(TreeColumnFit, ACaptionAsksItsColumnOnlyForWhatItsRoomLeaves)
{
    const NeedCase cases[] = {
        {"a cell asks for all it needs", 120, 80, false, 120},
        {"a caption over 80 pixels of empty cells asks for the rest", 120, 80, true, 40},
        {"a caption that fits its room asks for nothing", 60, 80, true, 0},
        {"a caption without room asks for all", 120, 0, true, 120},
    };
    for (const NeedCase &c : cases)
        EXPECT_EQ(KLColumnNeedOfCell(c.need, c.room, c.spans), c.asked) << c.why;
}

struct WidthCase {
    const char *why;
    int width, minWidth, maxWidth, header, widest;
    int fitted;
};

TEST(TreeColumnFit, AColumnGrowsToItsHeaderAndWidestCellWithinItsLimits)
{
    const WidthCase cases[] = {
        {"the widest cell", 60, 10, 400, 50, 130, 130},
        {"the header", 60, 10, 400, 90, 70, 90},
        {"never narrower than it is", 200, 10, 400, 50, 130, 200},
        {"no wider than its maximum", 60, 10, 100, 50, 130, 100},
        {"no narrower than its minimum", 5, 30, 400, 0, 0, 30},
        {"a maximum below the minimum counts as the minimum", 60, 80, 40, 50, 130, 80},
    };
    for (const WidthCase &c : cases)
        EXPECT_EQ(KLFittedColumnWidth(c.width, c.minWidth, c.maxWidth, c.header, c.widest), c.fitted) << c.why;
}

TEST(TreeColumnFit, ColumnsThatGiveWayNarrowInProportionDownToTheirLeastWhileTheRoomIsShort)
{
    const struct {
        const char *why;
        std::vector<TKLRoomColumn> columns;
        int room;
        std::vector<int> widths;
    } cases[] = {
        {"room enough: every width kept", {{100, 50, true}, {80, 40, false}}, 180, {100, 80}},
        {"more room than needed: nothing grows", {{100, 50, true}, {80, 40, false}}, 400, {100, 80}},
        {"the one that gives way takes the whole lack", {{100, 50, true}, {80, 40, false}}, 150, {70, 80}},
        {"never below its least: the others keep theirs", {{100, 50, true}, {80, 40, false}}, 100, {50, 80}},
        {"no column gives way: all kept", {{100, 50, false}, {80, 40, false}}, 100, {100, 80}},
        {"two share the lack by what each has above its least",
         {{200, 100, true}, {60, 30, false}, {150, 100, true}}, 350, {160, 60, 130}},
        {"the pixels of rounding go to the first",
         {{101, 100, true}, {101, 100, true}, {101, 100, true}}, 301, {100, 100, 101}},
        {"one already at its least gives nothing", {{100, 100, true}, {90, 60, true}}, 170, {100, 70}},
        {"a least above its width: the width stays", {{80, 120, true}, {50, 10, false}}, 100, {80, 50}},
        {"no room at all: every one that gives way at its least", {{100, 50, true}, {80, 40, false}}, 0, {50, 80}},
        // with what the texts need known: first the room beyond it, from every column
        {"beyond their texts first: nothing cut", {{240, 100, true, 180}, {140, 60, false, 80}}, 300, {200, 100}},
        {"beyond their texts, then only the one that gives way",
         {{240, 100, true, 180}, {140, 60, false, 80}}, 200, {120, 80}},
        {"a need below the least: the least is the floor", {{100, 60, false, 20}, {100, 50, true, 0}}, 150, {60, 90}},
        {"no column gives way: none narrows, not even to its texts",
         {{240, 100, false, 180}, {140, 60, false, 80}}, 300, {240, 140}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLColumnWidthsInRoom(c.columns, c.room), c.widths) << c.why;
}

TEST(TreeColumnFit, OnTheSelectionColourATextKeepsItsColourOnlyWhereItStaysReadable)
{
    const QColor blue(0x30, 0x8C, 0xC6), white(Qt::white);
    const struct {
        const char *why;
        QColor text, shown;
    } cases[] = {
        {"grey sums turn white", QColor(128, 128, 128), white},
        {"red turns white", QColor(255, 0, 0), white},
        {"silver turns white", QColor(192, 192, 192), white},
        {"black stays", QColor(Qt::black), QColor(Qt::black)},
        {"navy stays: white would stand out even less", QColor(0, 0, 128), QColor(0, 0, 128)},
        {"no colour of its own: the selected-text colour", QColor(), white},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLReadableOnSelection(c.text, blue, white), c.shown) << c.why;
}

// ---- a tree that fits its columns

enum : int { kData = 0, kGroup = 1, kBold = 2 };

// Groups: bold navy captions with their number of rows after them, running
// over empty cells; bold rows (such as today's); plain rows.
class LookDelegate : public TKLTreeDelegate {
public:
    explicit LookDelegate(TqvKLCustomTree *tree) : TKLTreeDelegate(tree), m_tree(tree) {}
    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        Q_UNUSED(selected);
        TKLCellLook look;
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        if (node->kind == kGroup) {
            look.bold = true;
            look.color = QColor(0, 0, 128);
            look.spans = true;
            if (index.column() == 0)
                look.suffix = QStringLiteral("(%1)").arg(node->childCount());
        } else if (node->kind == kBold) {
            look.bold = true;
        }
        if (node->kind != kGroup && index.column() == 1)
            look.color = QColor(128, 128, 128);
        return look;
    }
    // Bold rows have a hint of their own in the first column, none in the
    // others' place: an empty one (the tip is hidden) in the second.
    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        if (m_tree->NodeOfIndex(index)->kind != kBold || index.column() > 1)
            return std::nullopt;
        return index.column() == 0 ? QStringLiteral("Heute gestempelt") : QString();
    }

private:
    TqvKLCustomTree *m_tree;
};

class FitTree : public TqvKLCustomTree {
public:
    FitTree()
    {
        setItemDelegate(new LookDelegate(this));
        setRootIsDecorated(true);
    }
    void CreateHeader() override
    {
        TqvKLCustomTree::CreateHeader();
        AddColumn(QStringLiteral("Name"), 40, 10, 600, true);
        AddColumn(QStringLiteral("Summe"), 40, 10, -1, true, Qt::AlignRight | Qt::AlignVCenter);
        AddColumn(QStringLiteral("Kommentar"), 40, 10, 90, true);
        AddColumn(QStringLiteral("Vorhanden für Web"), 40, 10, -1, true, Qt::AlignHCenter | Qt::AlignVCenter);
    }
};

class TreeFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.Initialize();
        group = tree.AddNode(nullptr, QStringLiteral("g"), kGroup,
                             {QStringLiteral("02/2026: Max Beispiel / Bestätigt"), QStringLiteral(" "), QString(),
                              QString()});
        plain = tree.AddNode(group, QStringLiteral("p"), kData,
                             {QStringLiteral("Karl Neumann"), QStringLiteral("8:00"), QStringLiteral("kurz"), QString()});
        bold = tree.AddNode(group, QStringLiteral("b"), kBold,
                            {QStringLiteral("Fr. 19.12.2026"), QStringLiteral("123:51"),
                             QStringLiteral("eine Bemerkung, die länger ist als die Spalte erlaubt"), QString()});
        tree.SetExpanded(group, true);
    }

    FitTree tree;
    PVirtualNode group = nullptr, plain = nullptr, bold = nullptr;
};

TEST_F(TreeFit, EveryCellShowsItsTextWholeInTheLookItIsDrawnWithWithinTheColumnsLimits)
{
    // at the narrow starting widths the bold date and the sum are cut
    ASSERT_FALSE(KLCellTextShownWhole(tree, bold, 0));
    tree.FitColumnWidths();
    QString why;
    for (PVirtualNode node : {plain, bold})
        for (int column : {0, 1})
            EXPECT_TRUE(KLCellTextShownWhole(tree, node, column, &why)) << why.toStdString();
    // the comment column stops at its maximum
    EXPECT_EQ(tree.ColumnWidth(2), 90);
    EXPECT_FALSE(KLCellTextShownWhole(tree, bold, 2));
    EXPECT_TRUE(KLCellTextShownWhole(tree, plain, 2, &why)) << why.toStdString();
    // the date is measured bold: in the plain font it would need less
    QFont plainFont = tree.ViewItemOption().font;
    QFont boldFont = plainFont;
    boldFont.setBold(true);
    ASSERT_GT(QFontMetrics(boldFont).horizontalAdvance(QStringLiteral("Fr. 19.12.2026")),
              QFontMetrics(plainFont).horizontalAdvance(QStringLiteral("Fr. 19.12.2026")));
}

TEST_F(TreeFit, EveryHeaderFitsItsCaptionAndANarrowOneIsCutOnTheRight)
{
    tree.FitColumnWidths();
    for (int column = 0; column < tree.ColumnCount(); ++column)
        EXPECT_EQ(tree.Header()->ShownCaption(column, tree.ColumnWidth(column)), tree.ColumnCaption(column))
            << column;
    // a centred caption in a narrow section keeps its start
    const QString shown = tree.Header()->ShownCaption(3, 60);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Vor"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
}

TEST_F(TreeFit, AGroupCaptionRunsOverTheEmptyCellsBesideItAndAsksItsColumnOnlyForTheRest)
{
    tree.FitColumnWidths();
    const int name = tree.ColumnWidth(0), sum = tree.ColumnWidth(1), comment = tree.ColumnWidth(2);
    const int web = tree.ColumnWidth(3);
    // the caption with its count is shown whole over the empty sum, comment and web cells
    QString why;
    EXPECT_TRUE(KLCellTextShownWhole(tree, group, 0, &why)) << why.toStdString();
    EXPECT_EQ(tree.CellDrawWidth(tree.IndexOfNode(group, 0)), name + sum + comment + web);
    for (int column : {1, 2, 3})
        EXPECT_EQ(tree.CellDrawWidth(tree.IndexOfNode(group, column)), 0) << column;
    // the name column itself is not widened to the caption
    tree.SetColumnVisible(1, false);
    tree.SetColumnVisible(2, false);
    tree.SetColumnVisible(3, false);
    EXPECT_FALSE(KLCellTextShownWhole(tree, group, 0)) << "alone in its column the caption needs more";
    // a row whose cells all show something keeps its widths
    EXPECT_EQ(tree.CellDrawWidth(tree.IndexOfNode(plain, 0)), name);
}

TEST_F(TreeFit, AWidthTheUserGaveStaysAndOneTheTreeSetsIsAtLeastWhatTheTextsNeed)
{
    tree.FitColumnWidths();
    const int fitted = tree.ColumnWidth(0);
    // the tree's own code sets a smaller width: the texts keep what they need
    tree.SetColumnWidth(0, 30);
    EXPECT_EQ(tree.ColumnWidth(0), fitted);
    // the user narrows the column: it stays so, through a new fitting too
    tree.Header()->resizeSection(0, 50);
    Q_EMIT tree.Header()->columnsResizedByUser({0});
    tree.FitColumnWidths();
    EXPECT_EQ(tree.ColumnWidth(0), 50);
    tree.SetColumnWidth(0, 45);
    EXPECT_EQ(tree.ColumnWidth(0), 45);
}

TEST_F(TreeFit, RowsAddedOrExpandedLaterGrowTheColumnsOnTheirOwn)
{
    tree.FitColumnWidths();
    const int before = tree.ColumnWidth(0);
    PVirtualNode later = tree.AddNode(nullptr, QStringLiteral("l"), kGroup,
                                      {QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("y"), QStringLiteral("z")});
    tree.AddNode(later, QStringLiteral("c"), kBold,
                 {QStringLiteral("Ein Mitarbeiter mit einem wirklich langen Namen"), QString(), QString(), QString()});
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.ColumnWidth(0), before) << "the collapsed row is not shown";
    tree.SetExpanded(later, true);
    QCoreApplication::processEvents();
    EXPECT_GT(tree.ColumnWidth(0), before);
}

TEST_F(TreeFit, TheSelectedGroupRowDrawsItsTextsReadableOnTheSelectionColour)
{
    QPalette palette = tree.palette();
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    tree.setPalette(palette);
    auto *delegate = qobject_cast<TKLTreeDelegate *>(tree.itemDelegate());
    ASSERT_TRUE(delegate);
    const QStyleOptionViewItem base = tree.ViewItemOption();
    // the grey sum of a row turns white on the selection; the navy caption
    // takes whichever stands out more
    const QStyleOptionViewItem sum = delegate->LookOption(base, delegate->CellLook(tree.IndexOfNode(plain, 1), true));
    EXPECT_EQ(sum.palette.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    EXPECT_EQ(sum.palette.color(QPalette::Active, QPalette::Text), QColor(128, 128, 128));
    const QStyleOptionViewItem caption =
        delegate->LookOption(base, delegate->CellLook(tree.IndexOfNode(group, 0), true));
    const QColor shown = caption.palette.color(QPalette::Active, QPalette::HighlightedText);
    const QColor blue(0x30, 0x8C, 0xC6);
    EXPECT_GE(KLContrastRatio(shown, blue),
              std::max(KLContrastRatio(QColor(0, 0, 128), blue), KLContrastRatio(QColor(Qt::white), blue)))
        << shown.name().toStdString();
}

TEST_F(TreeFit, TheDelegateShowsTheHintItsTreeGivesAndLeavesOtherCellsToQt)
{
    tree.resize(600, 200);
    tree.show();
    auto *delegate = qobject_cast<TKLTreeDelegate *>(tree.itemDelegate());
    ASSERT_TRUE(delegate);
    const auto hover = [&](PVirtualNode node, int column) {
        const QModelIndex index = tree.IndexOfNode(node, column);
        const QPoint at = tree.visualRect(index).center();
        QHelpEvent event(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
        return delegate->helpEvent(&event, &tree, tree.ViewItemOption(), index);
    };
    EXPECT_TRUE(hover(bold, 0));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Heute gestempelt"));
    // an empty hint hides the tip (Qt hides it after a short delay) and is
    // handled all the same
    EXPECT_TRUE(hover(bold, 1));
    const QDeadlineTimer deadline(10000);
    while (QToolTip::isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(QToolTip::isVisible());
    // no hint of the tree's own: Qt's handling of the model's (absent) tool tip
    EXPECT_FALSE(hover(plain, 0));
}

// ---- a tree narrower than its columns

// A wide name column, a comment that gives way, a sum.
class GiveWayTree : public FitTree {
public:
    void CreateHeader() override
    {
        TqvKLCustomTree::CreateHeader();
        AddColumn(QStringLiteral("Name"), 260, 10, 600, true);
        AddColumn(QStringLiteral("Kommentar"), 40, 60, 600, true, Qt::AlignLeft | Qt::AlignVCenter,
                  KLDefaultColumnOptions | coGivesWay);
        AddColumn(QStringLiteral("Summe"), 40, 10, -1, true, Qt::AlignRight | Qt::AlignVCenter);
    }
};

class TreeGiveWay : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.Initialize();
        tree.setRootIsDecorated(false);
        longer = tree.AddNode(nullptr, QStringLiteral("l"), kData,
                              {QStringLiteral("Karl Neumann"), QStringLiteral("eine Bemerkung, die länger ist als die anderen"),
                               QStringLiteral("123:51")});
        tree.AddNode(nullptr, QStringLiteral("s"), kData,
                     {QStringLiteral("Anna Berg"), QStringLiteral("kurz"), QStringLiteral("8:00")});
        tree.show();
        tree.FitColumnWidths();
        for (int column = 0; column < 3; ++column)
            wide.push_back(tree.ColumnWidthWithRoom(column));   // its first viewport is small
    }
    // The tree with a viewport `width` pixels wide.
    void viewportWidth(int width)
    {
        tree.resize(width + tree.width() - tree.viewport()->width(), 300);
        ASSERT_TRUE(kl::test::KLTestWaitUntil([&] { return tree.viewport()->width() == width; }));
    }
    int sum() const { return wide[0] + wide[1] + wide[2]; }
    std::vector<int> widths() const { return {tree.ColumnWidth(0), tree.ColumnWidth(1), tree.ColumnWidth(2)}; }
    bool cut(int column) const { return tree.CellCutShort(tree.IndexOfNode(longer, column)); }

    GiveWayTree tree;
    PVirtualNode longer = nullptr;
    std::vector<int> wide;
};

TEST_F(TreeGiveWay, ColumnsNarrowToTheirTextsThenTheOneThatGivesWayAndTakeTheirWidthsBack)
{
    const int nameNeed = QFontMetrics(tree.ViewItemOption().font).horizontalAdvance(QStringLiteral("Karl Neumann"));
    ASSERT_GT(wide[0], nameNeed + 40) << "the name column starts wider than its texts";
    viewportWidth(sum() + 20);
    EXPECT_EQ(widths(), wide) << "room enough";
    // a little short: the name's room beyond its text goes, nothing is cut
    viewportWidth(sum() - 30);
    EXPECT_EQ(widths(), (std::vector<int>{wide[0] - 30, wide[1], wide[2]}));
    EXPECT_LE(tree.header()->length(), tree.viewport()->width());
    for (int column = 0; column < 3; ++column)
        EXPECT_FALSE(cut(column)) << column;
    // shorter still: the comment gives way, cut short, whole in its tool tip;
    // the name keeps what its text needs and the sum stays whole
    viewportWidth(sum() - (wide[0] - nameNeed) - 20);
    EXPECT_EQ(tree.header()->length(), tree.viewport()->width());
    EXPECT_LT(tree.ColumnWidth(1), wide[1]);
    EXPECT_EQ(tree.ColumnWidth(2), wide[2]);
    EXPECT_FALSE(cut(0));
    EXPECT_FALSE(cut(2));
    EXPECT_TRUE(cut(1));
    auto *delegate = qobject_cast<TKLTreeDelegate *>(tree.itemDelegate());
    ASSERT_TRUE(delegate);
    const QModelIndex comment = tree.IndexOfNode(longer, 1);
    const QPoint at = tree.visualRect(comment).center();
    QHelpEvent event(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
    EXPECT_TRUE(delegate->helpEvent(&event, &tree, tree.ViewItemOption(), comment));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("eine Bemerkung, die länger ist als die anderen"));
    // never below its least: the list scrolls instead
    viewportWidth(100);
    EXPECT_EQ(tree.ColumnWidth(1), 60);
    EXPECT_EQ(tree.ColumnWidth(2), wide[2]);
    // the room needed and the widths stored are those with room enough
    EXPECT_GE(tree.ShowAllSize(0).width(), sum());
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(tree.ColumnWidthWithRoom(column), wide[size_t(column)]) << column;
    // with the room back, every column its width again
    viewportWidth(sum() + 50);
    EXPECT_EQ(widths(), wide);
}

TEST_F(TreeGiveWay, AWidthTheUserDraggedDoesNotGiveWay)
{
    viewportWidth(sum() + 20);
    tree.Header()->resizeSection(1, wide[1] + 10);
    Q_EMIT tree.Header()->columnsResizedByUser({1});
    viewportWidth(200);
    EXPECT_EQ(tree.ColumnWidth(1), wide[1] + 10);
}

} // namespace
