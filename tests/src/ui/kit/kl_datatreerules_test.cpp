#include "kl_datatreerules.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kl;

TEST(ToggledCheckState, Table)
{
    const struct {
        int state, forced;
        bool tristate;
        int expected;
    } cases[] = {
        {kltcsUnchecked, 0, false, kltcsChecked},
        {kltcsChecked, 0, false, kltcsUnchecked},
        {kltcsGrayed, 0, false, kltcsUnchecked},
        {kltcsNone, 0, false, kltcsNone},
        {kltcsChecked, 0, true, kltcsGrayed},
        {kltcsGrayed, 0, true, kltcsUnchecked},
        {kltcsUnchecked, 0, true, kltcsChecked},
        {kltcsUnchecked, kltcsGrayed, false, kltcsGrayed},   // forced wins on a box
        {kltcsNone, kltcsChecked, false, kltcsNone},         // no box stays none
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToggledCheckState(c.state, c.forced, c.tristate), c.expected)
            << c.state << "/" << c.forced << "/" << c.tristate;
}

namespace {
// A plain tree for ToggleNode.
struct Node {
    int state = kltcsUnchecked;
    std::vector<std::unique_ptr<Node>> children;
    Node *add(int s)
    {
        children.push_back(std::make_unique<Node>());
        children.back()->state = s;
        return children.back().get();
    }
};
struct PlainTree {
    int state(Node *n) const { return n->state; }
    void setState(Node *n, int s) const { n->state = s; }
    int childCount(Node *n) const { return int(n->children.size()); }
    Node *child(Node *n, int i) const { return n->children[size_t(i)].get(); }
};
} // namespace

// With tristate toggling a node cycles unticked, ticked, grey, unticked.
TEST(ToggleNode, TristateCycles)
{
    Node n;
    const int expected[] = {kltcsChecked, kltcsGrayed, kltcsUnchecked, kltcsChecked};
    for (int e : expected) {
        ToggleNode(PlainTree{}, &n, 0, true, true);
        EXPECT_EQ(n.state, e);
    }
}

// A ticked parent unticks all descendants with boxes; nodes without one keep none;
// without ToggleChilds the children stay.
TEST(ToggleNode, CascadesToDescendants)
{
    Node root;
    root.state = kltcsChecked;
    Node *a = root.add(kltcsChecked);
    Node *none = root.add(kltcsNone);
    Node *deep = a->add(kltcsGrayed);
    Node *underNone = none->add(kltcsChecked);
    ToggleNode(PlainTree{}, &root, 0, false, true);
    EXPECT_EQ(root.state, kltcsUnchecked);
    EXPECT_EQ(a->state, kltcsUnchecked);
    EXPECT_EQ(deep->state, kltcsUnchecked);
    EXPECT_EQ(none->state, kltcsNone);
    // Below a node without a box the forced state is none: the child toggles on its own.
    EXPECT_EQ(underNone->state, kltcsUnchecked);

    ToggleNode(PlainTree{}, &root, 0, false, false);
    EXPECT_EQ(root.state, kltcsChecked);
    EXPECT_EQ(a->state, kltcsUnchecked);
    ToggleNode(PlainTree{}, static_cast<Node *>(nullptr), 0, false, true);   // nothing for no node
}

namespace {
// (parent, text) of every node the reader adds.
std::vector<std::pair<int, QString>> read(const QStringList &lines)
{
    std::vector<std::pair<int, QString>> nodes;
    ReadTreeItemList(lines, [&](int parent, const QString &text) { nodes.emplace_back(parent, text); });
    return nodes;
}
} // namespace

TEST(ReadTreeItemList, LevelsFromTabsAndBlanks)
{
    const auto nodes = read({QStringLiteral("Kunden"), QStringLiteral("\tMüller"), QStringLiteral("  Projekt A"),
                             QStringLiteral(" Schmidt"), QStringLiteral("Lieferanten"), QStringLiteral(" Meier")});
    const std::vector<std::pair<int, QString>> expected{
        {-1, QStringLiteral("Kunden")},  {0, QStringLiteral("Müller")},       {1, QStringLiteral("Projekt A")},
        {0, QStringLiteral("Schmidt")},  {-1, QStringLiteral("Lieferanten")}, {4, QStringLiteral("Meier")}};
    EXPECT_EQ(nodes, expected);
}

// A Ctrl-Z line ends the list.
TEST(ReadTreeItemList, CtrlZEndsTheList)
{
    const auto nodes = read({QStringLiteral("A"), QString(QChar(26)), QStringLiteral("B")});
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].second, QStringLiteral("A"));
}

// A jump of more than one level raises "Invalid TreeNode Level"; what came before stays.
TEST(ReadTreeItemList, LevelJumpRaises)
{
    const struct {
        QStringList lines;
        size_t addedBefore;
    } cases[] = {
        {{QStringLiteral("  A")}, 0},
        {{QStringLiteral("A"), QStringLiteral("  B")}, 1},
        {{QStringLiteral("A"), QStringLiteral(" B"), QStringLiteral("\t\t\tC")}, 2},
    };
    for (const auto &c : cases) {
        std::vector<QString> added;
        try {
            ReadTreeItemList(c.lines, [&](int, const QString &t) { added.push_back(t); });
            ADD_FAILURE() << "no error for " << c.lines.join(u'|').toStdString();
        } catch (const ETreeNodeLevelError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Invalid TreeNode Level"));
        }
        EXPECT_EQ(added.size(), c.addedBefore);
    }
}

TEST(TreeItemListLine, OneBlankPerLevel)
{
    EXPECT_EQ(TreeItemListLine(0, QStringLiteral("A")), QStringLiteral("A"));
    EXPECT_EQ(TreeItemListLine(2, QStringLiteral("B")), QStringLiteral("  B"));
}
