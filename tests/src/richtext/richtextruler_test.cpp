// The ruler's rules: where the marks stand for a paragraph's indents, which
// mark a press takes, what a drag makes of the indents (within the text's
// width) and the centimetre scale.

#include "kl_richtextruler.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// A text area 400 pixels wide behind a margin of 4.
constexpr TKLRulerLayout kLayout{4, 400, 0};

TEST(RichTextRuler, TheMarksStandWhereTheIndentsPutTheText)
{
    EXPECT_EQ(KLRulerMarks({}, kLayout), (TKLRulerMarks{4, 4, 404}));
    EXPECT_EQ(KLRulerMarks({40, -20, 30}, kLayout), (TKLRulerMarks{24, 44, 374}));
    // scrolled to the right the marks move left
    EXPECT_EQ(KLRulerMarks({40, 0, 0}, {4, 400, 10}), (TKLRulerMarks{34, 34, 394}));
}

TEST(RichTextRuler, APressTakesTheMarkUnderIt)
{
    const TKLRulerMarks marks = KLRulerMarks({40, 20, 30}, kLayout);   // first 64, left 44, right 374
    const struct {
        int x, y;
        TKLRulerMark mark;
    } cases[] = {
        {64, 3, TKLRulerMark::FirstLine}, {60, 3, TKLRulerMark::FirstLine}, {70, 3, TKLRulerMark::None},
        {44, 14, TKLRulerMark::Left},     {44, 21, TKLRulerMark::Both},     {44, 3, TKLRulerMark::None},
        {376, 14, TKLRulerMark::Right},   {200, 14, TKLRulerMark::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLRulerHit(marks, c.x, c.y, 24), c.mark) << c.x << "," << c.y;
}

TEST(RichTextRuler, DraggingAMarkChangesItsIndentWithinTheText)
{
    const TKLRulerIndents start{40, 20, 30};
    const struct {
        const char *what;
        TKLRulerMark mark;
        int dx;
        TKLRulerIndents result;
    } cases[] = {
        {"the first line right", TKLRulerMark::FirstLine, 25, {40, 45, 30}},
        {"the first line left of the left indent", TKLRulerMark::FirstLine, -40, {40, -20, 30}},
        {"the first line not before the text's start", TKLRulerMark::FirstLine, -100, {40, -40, 30}},
        {"the left indent keeps the first line", TKLRulerMark::Left, 30, {70, -10, 30}},
        {"the left indent not below 0", TKLRulerMark::Left, -60, {0, 60, 30}},
        {"both together", TKLRulerMark::Both, 10, {50, 20, 30}},
        {"both stop at the text's start", TKLRulerMark::Both, -100, {0, 20, 30}},
        {"the right indent inwards", TKLRulerMark::Right, -50, {40, 20, 80}},
        {"the right indent not beyond the edge", TKLRulerMark::Right, 100, {40, 20, 0}},
        {"the right indent keeps room for text", TKLRulerMark::Right, -400, {40, 20, 320}},
        {"nothing taken", TKLRulerMark::None, 50, {40, 20, 30}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const TKLRulerIndents got = KLRulerDrag(c.mark, start, c.dx, kLayout);
        EXPECT_DOUBLE_EQ(got.left, c.result.left);
        EXPECT_DOUBLE_EQ(got.firstLine, c.result.firstLine);
        EXPECT_DOUBLE_EQ(got.right, c.result.right);
    }
}

TEST(RichTextRuler, TheScaleNumbersEveryCentimetre)
{
    // 38 pixels a centimetre over 100 pixels: 0.5, 1, 1.5, 2, 2.5 cm
    const QList<TKLRulerTick> ticks = KLRulerTicks({4, 100, 0}, 38.0);
    ASSERT_EQ(ticks.size(), 5);
    EXPECT_EQ(ticks[0], (TKLRulerTick{23, false, QString()}));
    EXPECT_EQ(ticks[1], (TKLRulerTick{42, true, QStringLiteral("1")}));
    EXPECT_EQ(ticks[3], (TKLRulerTick{80, true, QStringLiteral("2")}));
    EXPECT_TRUE(KLRulerTicks({4, 0, 0}, 38.0).isEmpty());
}

// The last centimetre right at the text's end keeps its line but not its
// number, which the right indent's mark would cover.
TEST(RichTextRuler, NoNumberUnderTheRightEndsMark)
{
    const struct {
        int textWidth;
        bool numbered;
    } cases[] = {{76, false}, {76 + KLRulerLabelRoom - 1, false}, {76 + KLRulerLabelRoom, true}};
    for (const auto &c : cases) {
        const QList<TKLRulerTick> ticks = KLRulerTicks({4, c.textWidth, 0}, 38.0);
        ASSERT_EQ(ticks.size(), 4) << c.textWidth;
        EXPECT_TRUE(ticks[3].major);
        EXPECT_EQ(ticks[3].label, c.numbered ? QStringLiteral("2") : QString()) << c.textWidth;
    }
}

} // namespace
} // namespace kl::test
