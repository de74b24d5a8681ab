#include "kl_treechecks.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

using namespace kl;

namespace kl {
void PrintTo(TKLCheckState state, std::ostream *os)
{
    *os << int(state);
}
} // namespace kl

namespace {

// A node of a small test tree.
struct Node {
    TKLCheckState state = csUncheckedNormal;
    std::vector<Node> children;
};

const std::vector<Node> &childrenOf(const Node &n)
{
    return n.children;
}
TKLCheckState stateOf(const Node &n)
{
    return n.state;
}

Node parentOf(std::initializer_list<TKLCheckState> states)
{
    Node parent;
    for (TKLCheckState s : states)
        parent.children.push_back(Node{s, {}});
    return parent;
}

TKLCheckState derived(const Node &parent, bool recurse = false)
{
    return KLCheckChildCheckMarks(KLCollectCheckCounts(parent, recurse, childrenOf, stateOf));
}

} // namespace

TEST(TreeChecks, ParentStateFromItsChildren)
{
    struct Case {
        const char *name;
        Node parent;
        TKLCheckState expected;
    };
    const Case cases[] = {
        {"two checked-pressed, one checked-normal", parentOf({csCheckedPressed, csCheckedPressed, csCheckedNormal}),
         csMixedNormal},
        {"all unchecked", parentOf({csUncheckedNormal, csUncheckedNormal}), csUncheckedNormal},
        {"some checked", parentOf({csCheckedNormal, csUncheckedNormal}), csMixedNormal},
        {"all checked", parentOf({csCheckedNormal, csCheckedNormal}), csCheckedNormal},
        {"all checked-pressed", parentOf({csCheckedPressed, csCheckedPressed}), csCheckedPressed},
        {"all unchecked-pressed", parentOf({csUncheckedPressed}), csUncheckedPressed},
        {"a mixed child", parentOf({csCheckedNormal, csMixedNormal}), csMixedNormal},
        {"no children", Node{}, csUncheckedNormal},
    };
    for (const Case &c : cases)
        EXPECT_EQ(derived(c.parent), c.expected) << c.name;
}

TEST(TreeChecks, CountsByKindAndDepth)
{
    Node grandchild = parentOf({csCheckedPressed, csMixedPressed, csCheckedNormal});
    grandchild.state = csCheckedPressed;
    Node root = parentOf({csCheckedNormal, csMixedNormal, csUncheckedPressed});
    root.children.push_back(grandchild);

    auto count = [&](TKLCheckCount kind, bool recurse) {
        return KLCountCheckStates(kind, root, recurse, childrenOf, stateOf);
    };
    EXPECT_EQ(count(TKLCheckCount::CheckedDisabled, false), 1);
    EXPECT_EQ(count(TKLCheckCount::CheckedDisabled, true), 3);
    EXPECT_EQ(count(TKLCheckCount::Checked, false), 2);
    EXPECT_EQ(count(TKLCheckCount::Checked, true), 3);
    EXPECT_EQ(count(TKLCheckCount::Mixed, true), 1);
    EXPECT_EQ(count(TKLCheckCount::UnCheckedDisabled, true), 1);
    EXPECT_EQ(count(TKLCheckCount::UnChecked, true), 0);
}

TEST(TreeChecks, CheckstateDerivationLooksForCheckedAndUnchecked)
{
    const Node some = parentOf({csCheckedNormal, csUncheckedNormal});
    EXPECT_EQ(KLCheckChildCheckMarksForCheckstate(KLCollectCheckCounts(some, true, childrenOf, stateOf)),
              csMixedNormal);
    // Unlike the plain derivation, a checked and a mixed child without
    // unchecked ones count as checked.
    const Node full = parentOf({csCheckedNormal, csMixedNormal});
    EXPECT_EQ(KLCheckChildCheckMarksForCheckstate(KLCollectCheckCounts(full, true, childrenOf, stateOf)),
              csCheckedNormal);
    EXPECT_EQ(derived(full, true), csMixedNormal);
}

TEST(TreeChecks, PollingIntervalFollowsCheckItemsOnlyWithTheBlinkOption)
{
    int calls = 0;
    auto running = [&] {
        ++calls;
        return true;
    };
    auto idle = [&] {
        ++calls;
        return false;
    };
    EXPECT_EQ(KLCheckItemsPollStep(true, true, true, running), std::optional<int>(500));
    EXPECT_EQ(KLCheckItemsPollStep(true, true, true, idle), std::optional<int>(1000));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(KLCheckItemsPollStep(true, true, false, running), std::nullopt);
    EXPECT_EQ(KLCheckItemsPollStep(true, false, true, running), std::nullopt);
    EXPECT_EQ(KLCheckItemsPollStep(false, true, true, running), std::nullopt);
    EXPECT_EQ(calls, 2);
}

TEST(TreeChecks, CheckboxGeometry)
{
    // A 20-pixel row: the box is 14 high (the shrunk 16 capped), centred at 3.
    const TKLCheckboxGeometry row = KLCheckboxGeometry(QRect(10, 0, 100, 20));
    EXPECT_EQ(row.box, QRect(12, 3, 14, 14));
    EXPECT_EQ(row.rest.left(), 12 + 14 + 2);
    EXPECT_EQ(row.rest.top(), 0);
    EXPECT_EQ(row.rest.right(), QRect(10, 0, 100, 20).right());
    // A low row: the box takes the shrunk height.
    const TKLCheckboxGeometry low = KLCheckboxGeometry(QRect(0, 0, 50, 12));
    EXPECT_EQ(low.box, QRect(2, 2, 8, 8));
}

TEST(TreeChecks, CheckboxDrawing)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        KLDrawCheckbox(painter, QRect(0, 0, 40, 20), 0x0000FF /* red */, false);
    }
    // Inside: the plain colour; the outline darker; outside untouched.
    EXPECT_EQ(QColor(image.pixel(8, 10)), QColor(255, 0, 0));
    const QColor outline(image.pixel(2, 10));
    EXPECT_LT(outline.lightness(), QColor(255, 0, 0).lightness());
    EXPECT_EQ(QColor(image.pixel(30, 10)), QColor(Qt::black));
}
