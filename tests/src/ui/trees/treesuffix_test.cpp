// The grey text after a cell's text: after a left-aligned text, and at the
// right edge of a right-aligned one, whose text then leaves its room.
#include "klcustomtree.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kl;

namespace {

class SuffixDelegate : public TKLTreeDelegate {
public:
    using TKLTreeDelegate::TKLTreeDelegate;
    TKLCellLook CellLook(const QModelIndex &, bool) const override
    {
        TKLCellLook look;
        look.suffix = QStringLiteral("(P)");
        return look;
    }
};

class SuffixTree : public TqvKLCustomTree {
public:
    SuffixTree() { setItemDelegate(new SuffixDelegate(this)); }
    void CreateHeader() override
    {
        TqvKLCustomTree::CreateHeader();
        AddColumn(QStringLiteral("Preis"), 140, 10, -1, true);
    }
};

// The darkest grey value of the rightmost run of inked pixel columns, and the
// blank columns before it.
struct TRightmostInk {
    int darkest = 255;
    int gapBefore = 0;
};

TRightmostInk rightmostInk(const QImage &image)
{
    const auto inked = [&image](int x, int *darkest) {
        bool any = false;
        for (int y = 0; y < image.height(); ++y) {
            const int v = qGray(image.pixel(x, y));
            if (v < 230) {
                any = true;
                if (darkest)
                    *darkest = std::min(*darkest, v);
            }
        }
        return any;
    };
    TRightmostInk r;
    int x = image.width() - 1;
    while (x >= 0 && !inked(x, nullptr))
        --x;
    // the run, allowing the blank columns between two letters
    int blank = 0;
    for (; x >= 0; --x) {
        if (inked(x, &r.darkest)) {
            blank = 0;
            continue;
        }
        if (++blank > 3)
            break;
    }
    for (; x >= 0 && !inked(x, nullptr); --x)
        ++r.gapBefore;
    return r;
}

TEST(TreeSuffix, ARightAlignedTextLeavesTheRoomOfItsGreySuffixAtTheRightEdge)
{
    SuffixTree tree;
    tree.Initialize();
    ASSERT_EQ(tree.ColumnCount(), 1);
    PVirtualNode node = tree.AddNode(nullptr, QStringLiteral("k"), 0, {QStringLiteral("1.320,00 €")});
    tree.Model()->column(0)->alignment = Qt::AlignRight | Qt::AlignVCenter;
    QImage image(140, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option = tree.ViewItemOption();
    option.rect = QRect(0, 0, 140, 20);
    option.state &= ~QStyle::State_Selected;
    {
        QPainter painter(&image);
        tree.itemDelegate()->paint(&painter, option, tree.IndexOfNode(node, 0));
    }
    const TRightmostInk ink = rightmostInk(image);
    // the rightmost ink is the grey suffix (the black text is left of it)
    EXPECT_GE(ink.darkest, 90);
    EXPECT_GE(ink.gapBefore, 4);
}

} // namespace
