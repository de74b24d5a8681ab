// The drop rules as data: the initial table, registered trees and what a
// tree's focused node gives each picker kind.
#include "kl_pickerdrop.h"

#include "klcustomtree.h"

#include <QMimeData>

#include <gtest/gtest.h>

using namespace kl;

// Each row asks for the rule of one tree class name and one picker kind. For example,
// TqvKLTreeProjects with klpdkUser must give node kind 3 and the getter kltskUser.
TEST(PickerDrop, TheInitialTableListsTheNodeKindsAndGetters)
{
    const struct {
        const char *tree;
        TKLPickerDropKind kind;
        QList<int> kinds;   // empty: no rule
        // Not compared in rows whose kinds are empty, since those end at the check for a missing
        // rule.
        TKLTreeSelectedKey getter;
    } cases[] = {
        {"TqvKLTreeProjects", klpdkClient, {4}, kltskClient},
        {"TqvKLTreeProjects", klpdkProject, {0, 2}, kltskProject},
        {"TqvKLTreeProjects", klpdkUser, {3}, kltskUser},
        {"TqvKLTreeUsers", klpdkClient, {}, kltskClient},
        {"TqvKLTreeUsers", klpdkUser, {0}, kltskUser},
        {"TqvKLTreeTodo", klpdkClient, {0, 11}, kltskClient},
        {"TqvKLTreeDocuments", klpdkUser, {1, 5}, kltskCreator},
        {"TqvKLTreeInvoices", klpdkClient, {0, 1, 3}, kltskClient},
        {"TqvKLTreeInvoices", klpdkUser, {}, kltskUser},
        {"TqvKLTreeReporting", klpdkUser, {0, 8}, kltskUser},
        {"TqvKLTreeReportingAnalytics", klpdkProject, {0, 5}, kltskProject},
        {"TqvKLTreeWorkgroups", klpdkUser, {}, kltskUser},
    };
    for (const auto &c : cases) {
        const std::optional<TKLPickerDropRule> rule = KLPickerDropRule(QString::fromLatin1(c.tree), c.kind);
        if (c.kinds.isEmpty()) {
            EXPECT_FALSE(rule.has_value()) << c.tree << " " << int(c.kind);
            continue;
        }
        // Fatal, because dereferencing an empty optional below would be undefined behaviour.
        ASSERT_TRUE(rule.has_value()) << c.tree << " " << int(c.kind);
        // Kinds and getter are compared together. This matters for TqvKLTreeDocuments, where a
        // user drop reads kltskCreator and not kltskUser.
        EXPECT_EQ(*rule, (TKLPickerDropRule{c.kinds, c.getter})) << c.tree << " " << int(c.kind);
    }
}

namespace {

// A tree whose class name has no rule until the test registers it. Its single focused node is of
// kind 5, which decides below which picker kinds accept it.
class LaterTree : public TqvKLCustomTree {
public:
    LaterTree()
    {
        AddNode(nullptr, QStringLiteral("a"), 5, {QStringLiteral("Mitarbeiterzeile")});
        SetFocusedNode(Model()->root()->children.at(0).get());
    }
    // The rules are looked up by this string, so it must match the registered name exactly.
    QString ClassName() const override { return QStringLiteral("TqvKLTreeLater"); }
    // The only key this tree supplies; the client and project keys stay empty as in the base
    // class.
    QString SelectedUser_Nr() const override { return QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000005}"); }
};

} // namespace

TEST(PickerDrop, ALaterTreeIsRegisteredWithTheUsualKinds)
{
    LaterTree tree;
    EXPECT_FALSE(KLPickerDropAccepts(tree, klpdkUser));
    KLRegisterPickerDropTree(QStringLiteral("TqvKLTreeLater"));
    // Comparing the optional directly is fine without a check first: a missing rule is simply
    // unequal and fails the expectation.
    EXPECT_EQ(KLPickerDropRule(QStringLiteral("TqvKLTreeLater"), klpdkClient), (TKLPickerDropRule{{0, 3}, kltskClient}));
    EXPECT_EQ(KLPickerDropRule(QStringLiteral("TqvKLTreeLater"), klpdkProject),
              (TKLPickerDropRule{{0, 4}, kltskProject}));
    EXPECT_TRUE(KLPickerDropAccepts(tree, klpdkUser));
    // The client rule lists kinds 0 and 3, the focused node is of kind 5, so the drop is refused
    // and the key below is empty.
    EXPECT_FALSE(KLPickerDropAccepts(tree, klpdkClient));
    EXPECT_EQ(KLPickerDropKey(tree, klpdkUser), QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000005}"));
    EXPECT_TRUE(KLPickerDropKey(tree, klpdkClient).isEmpty());
    // The registration does not end with the local tree object, so it is taken back by name, which
    // also shows that the rule is gone afterwards.
    KLUnregisterPickerDropTree(QStringLiteral("TqvKLTreeLater"));
    EXPECT_FALSE(KLPickerDropAccepts(tree, klpdkUser));
}

// These are the defaults a derived tree inherits. The class name carries the namespace, unlike the
// names in the drop table, so a tree that should match a rule overrides ClassName().
TEST(PickerDrop, TheBaseTreeGivesItsClassAndEmptyKeys)
{
    TqvKLCustomTree tree;
    EXPECT_EQ(tree.ClassName(), QStringLiteral("kl::TqvKLCustomTree"));
    EXPECT_TRUE(tree.SelectedClient_Nr().isEmpty());
    EXPECT_TRUE(tree.SelectedProject_Nr().isEmpty());
    EXPECT_TRUE(tree.SelectedUser_Nr().isEmpty());
    EXPECT_TRUE(tree.SelectedCreator_Nr().isEmpty());
}

TEST(PickerDrop, TreeRowsCanBeDraggedOnceTheViewAllowsIt)
{
    TqvKLCustomTree tree;
    tree.AddNode(nullptr, QStringLiteral("a"), 0, {QStringLiteral("Zeile")});
    const QModelIndex row = tree.Model()->index(0, 0);
    // Qt needs both sides for a drag: the item flag from the model, already set here, and
    // dragEnabled on the view, set next.
    EXPECT_TRUE(tree.Model()->flags(row).testFlag(Qt::ItemIsDragEnabled));
    tree.setDragEnabled(true);
    // The caller owns the object that mimeData() returns, hence the unique_ptr.
    std::unique_ptr<QMimeData> data(tree.Model()->mimeData({row}));
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->formats().isEmpty());
}
