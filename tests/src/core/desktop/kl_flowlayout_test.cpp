// The flowing bar: one row while the width suffices, further rows where it
// ends; a stretch puts the items after it at the right end of their row.
#include "kl_flowlayout.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace kl;

namespace {

struct Bar {
    QWidget window;
    TKLFlowLayout *flow = new TKLFlowLayout(&window, 6, 4);
    std::vector<QPushButton *> buttons;

    // Five buttons of 100 pixels, a stretch, two more at the right end.
    Bar()
    {
        flow->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 7; ++i) {
            auto *b = new QPushButton(QStringLiteral("B%1").arg(i), &window);
            b->setFixedSize(100, 24);
            if (i == 5)
                flow->addStretch();
            flow->addWidget(b);
            buttons.push_back(b);
        }
    }
    void at(int width) { flow->setGeometry(QRect(0, 0, width, flow->heightForWidth(width))); }
};

} // namespace

TEST(FlowLayout, OneRowWhileTheWidthSufficesMoreWhereItEnds)
{
    const struct {
        int width;
        int height;              // of the whole bar
        std::vector<int> rows;   // the row of each button
    } cases[] = {
        {1000, 24, {0, 0, 0, 0, 0, 0, 0}},
        {742, 24, {0, 0, 0, 0, 0, 0, 0}},    // 7 x 100 + 7 gaps of 6 (the stretch counts as an item)
        {600, 52, {0, 0, 0, 0, 0, 1, 1}},
        {700, 52, {0, 0, 0, 0, 0, 1, 1}},    // B5 would fit beside B4, B5 and B6 do not
        {741, 52, {0, 0, 0, 0, 0, 1, 1}},    // one pixel short of the whole row
        {250, 24 * 4 + 3 * 4, {0, 0, 1, 1, 2, 3, 3}},
        {90, 24 * 7 + 6 * 4, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        Bar bar;
        EXPECT_EQ(bar.flow->heightForWidth(c.width), c.height);
        bar.at(c.width);
        for (size_t i = 0; i < bar.buttons.size(); ++i)
            EXPECT_EQ(bar.buttons[i]->y(), c.rows[i] * 28) << i;
    }
}

// The items after the stretch stand at the right end, in a row of their own
// when they do not fit beside the others.
TEST(FlowLayout, AStretchPutsTheRestAtTheRightEnd)
{
    for (const int width : {1000, 600}) {
        SCOPED_TRACE(width);
        Bar bar;
        bar.at(width);
        EXPECT_EQ(bar.buttons[0]->x(), 0);
        EXPECT_EQ(bar.buttons[4]->x(), 4 * 106);
        EXPECT_EQ(bar.buttons[6]->geometry().right(), width - 1);
        EXPECT_EQ(bar.buttons[5]->geometry().right(), width - 1 - 106);
        EXPECT_EQ(bar.buttons[5]->y(), bar.buttons[6]->y());
    }
}

TEST(FlowLayout, NeedsTheWidestItemAndHintsAtOneRow)
{
    Bar bar;
    EXPECT_EQ(bar.flow->minimumSize(), QSize(100, 24));
    EXPECT_EQ(bar.flow->sizeHint(), QSize(7 * 100 + 7 * 6, 24));
    EXPECT_TRUE(bar.flow->hasHeightForWidth());
}
