#include "klcustomtree.h"

#include "guidkeys.h"
#include "kl_widgettest.h"
#include "klcurrentuser.h"
#include "klhelp.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "kl_businesstermstest.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBar>


#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace kl;

namespace {

TEST(CustomTreeBase, StartsWithTheDefaultOptionsAndTheViewSettingsButton)
{
    TqvKLCustomTree tree;
    EXPECT_EQ(tree.Options().toUInt64(), 491551u);
    EXPECT_EQ(tree.Options(), KLDefaultTreeOptions());
    ASSERT_EQ(tree.VisibleButtons.size(), 1u);
    EXPECT_TRUE(tree.VisibleButtons.at(200));
    EXPECT_EQ(tree.Visibilitymode(), klvmNotInitialized);
    EXPECT_FALSE(tree.IsInitialized());
    EXPECT_FALSE(tree.IsReading);
    EXPECT_EQ(tree.VisibilityCheckRightAll, QStringLiteral("{A7668ECE-1613-4022-9A9C-0018AC108697}"));
    EXPECT_EQ(tree.VisibilityCheckRightWorkgroup, QStringLiteral("{725BEECE-DEFB-46E0-B765-1A60898389C9}"));
    EXPECT_TRUE(tree.VisibilityCheckRightInChargeOfProject.isEmpty());
    EXPECT_EQ(tree.treeClass(), TKLTreeClass::OtherTree);
}

TEST(CustomTreeBase, ASingleBlankTreeGuidStoresANewGuid)
{
    TqvKLCustomTree tree;
    tree.SetTreeGUID(QStringLiteral(" "));
    EXPECT_TRUE(KLIsGuidKeyText(tree.TreeGUID())) << tree.TreeGUID().toStdString();
    const QString first = tree.TreeGUID();
    tree.SetTreeGUID(QStringLiteral(" "));
    EXPECT_NE(tree.TreeGUID(), first);
    for (const QString &kept : {QStringLiteral("G"), QStringLiteral("  "), QString()}) {
        tree.SetTreeGUID(kept);
        EXPECT_EQ(tree.TreeGUID(), kept);
    }
}

} // namespace

namespace {

// A tree with two columns that counts its status refreshes and check changes.
class TwoColumnTree : public TqvKLCustomTree {
public:
    explicit TwoColumnTree(bool withColumns = true) : m_withColumns(withColumns)
    {
        QObject::connect(this, &TqvKLCustomTree::OnDisplaystatus, [this] { ++statusRefreshes; });
    }
    void CreateHeader() override
    {
        TqvKLCustomTree::CreateHeader();
        if (!m_withColumns)
            return;
        AddColumn(QStringLiteral("Name"), 120, 10, -1, true, Qt::AlignRight | Qt::AlignVCenter);
        AddColumn(QStringLiteral("Kunde"), 100, 10, -1, true);
    }
    void DoChecked(PVirtualNode node) override
    {
        checked.push_back(node);
        TqvKLCustomTree::DoChecked(node);
    }
    // The mode as it is, past the writer's rules.
    void forceVisibilitymode(TqvKLVisibilityMode mode) { FVisibilitymode = mode; }
    int statusRefreshes = 0;
    std::vector<PVirtualNode> checked;

private:
    bool m_withColumns;
};

// A two-column tree whose CreateToolbar adds buttons after the base's (the base frees the old ones).
class ToolbarTree : public TwoColumnTree {
public:
    explicit ToolbarTree(std::function<void(TqvKLCustomTree &)> addButtons) : m_addButtons(std::move(addButtons)) {}
    void CreateToolbar() override
    {
        TwoColumnTree::CreateToolbar();
        m_addButtons(*this);
    }

private:
    std::function<void(TqvKLCustomTree &)> m_addButtons;
};

TEST(CustomTreeBase, DisplayStatusWorksOnlyOnAnInitialisedTreeWithColumns)
{
    TwoColumnTree tree;
    tree.DisplayStatus();
    EXPECT_EQ(tree.statusRefreshes, 0) << "before Initialize";
    EXPECT_TRUE(tree.EmptyListMessage().isEmpty());
    tree.SetOption(klopHotSupport, true);
    EXPECT_EQ(tree.statusRefreshes, 0) << "an option changed before Initialize";

    tree.Initialize(0);
    EXPECT_TRUE(tree.IsInitialized());
    EXPECT_EQ(tree.statusRefreshes, 1);
    EXPECT_EQ(tree.EmptyListMessage(), QStringLiteral("< Keine Daten >"));
    tree.Initialize(0);
    EXPECT_EQ(tree.statusRefreshes, 1) << "Initialize(0) on an initialised tree does nothing";

    TwoColumnTree bare(false);
    bare.Initialize(0);
    EXPECT_TRUE(bare.IsInitialized());
    bare.DisplayStatus();
    EXPECT_EQ(bare.statusRefreshes, 0) << "a tree without columns";
}

TEST(CustomTreeBase, ChangedOptionsAndReadOnlyRefreshTheStatus)
{
    TwoColumnTree tree;
    tree.Initialize(0);
    const int base = tree.statusRefreshes;
    tree.SetOptions(tree.Options());
    EXPECT_EQ(tree.statusRefreshes, base) << "unchanged";
    tree.SetOption(klopCheckboxSupport, true);
    EXPECT_EQ(tree.statusRefreshes, base + 1);
    EXPECT_TRUE(tree.HasOption(klopCheckboxSupport));
    tree.SetReadOnly(true);
    EXPECT_TRUE(tree.ReadOnly());
    EXPECT_EQ(tree.statusRefreshes, base + 2);
    tree.SetReadOnly(true);
    EXPECT_EQ(tree.statusRefreshes, base + 2) << "unchanged";
}

TEST(CustomTreeBase, TheStatusRefreshSetsMainColumnAutoSizeAlignmentAndHints)
{
    TwoColumnTree tree;
    tree.SetOption(klopCheckboxSupport, true);
    tree.Initialize(0);
    EXPECT_EQ(tree.MainColumn(), 0);
    EXPECT_EQ(tree.AutoSizeIndex(), -1) << "two visible columns";
    EXPECT_EQ(tree.Model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Name"));
    EXPECT_TRUE(tree.Model()->columns()[0].alignment & Qt::AlignLeft) << "the first visible column is left-aligned";
    EXPECT_TRUE(tree.Model()->columns()[0].checkBox);
    EXPECT_FALSE(tree.Model()->columns()[1].checkBox);

    // column 1 moved in front: it becomes the main column
    tree.SetColumnPosition(1, 0);
    tree.DisplayStatus();
    EXPECT_EQ(tree.MainColumn(), 1);
    EXPECT_TRUE(tree.Model()->columns()[1].checkBox);
    EXPECT_FALSE(tree.Model()->columns()[0].checkBox);

    // a single visible column fills the width
    tree.SetColumnVisible(0, false);
    tree.DisplayStatus();
    EXPECT_EQ(tree.AutoSizeIndex(), 1);
    EXPECT_EQ(tree.Header()->sectionResizeMode(1), QHeaderView::Stretch);
    tree.SetOption(klopAutoSizeSingleColumn, false);
    tree.SetColumnVisible(0, true);
    tree.DisplayStatus();
    EXPECT_EQ(tree.AutoSizeIndex(), 1) << "without the option the auto-size column is left as it is";
}

TEST(CustomTreeBase, TheVisibilityButtonShowsTheMode)
{
    QWidget form;
    QToolBar toolbar(&form);
    // the toolbar's buttons come from CreateToolbar, as an entity tree builds them
    ToolbarTree tree([](TqvKLCustomTree &t) {
        t.btnVisibility = KLAddToolbutton(t.Toolbar(), QStringLiteral("Sichtbarkeit"), 300, 233, QString(), true, nullptr);
    });
    tree.SetToolbar(&toolbar);
    tree.Initialize(0);
    TToolbuttonExtended *mode = tree.btnVisibility;
    ASSERT_NE(mode, nullptr);

    const std::pair<TqvKLVisibilityMode, QString> cases[] = {
        {klvmInChargeOfWorkgroup, QStringLiteral("Arbeitsgruppenleiter")},
        {klvmInChargeOfEmployee, QStringLiteral("Vorgesetzter")},
        {klvmInChargeOfProject, QStringLiteral("Projektleiter")},
        {klvmWorkgroup, QStringLiteral("Arbeitsgruppen")},
        {klvmAll, QStringLiteral("Alle anzeigen")},
        {klvmOwn, QStringLiteral("Nur Eigene")},
    };
    for (const auto &[m, caption] : cases) {
        tree.forceVisibilitymode(m);
        tree.DisplayStatus();
        EXPECT_EQ(mode->text(), caption);
        EXPECT_EQ(mode->toolTip(), QStringLiteral("Sichtbarkeit der Datensätze: ") + caption);
        EXPECT_EQ(mode->ImageIndex, m == klvmAll ? 232 : 233) << caption.toStdString();
    }
}

TEST(CustomTreeBase, ButtonsAreAllowedByTheMapOfVisibleButtons)
{
    TqvKLCustomTree tree;
    const std::tuple<std::map<int, bool>, int, bool> cases[] = {
        {{{200, true}}, 200, true},   {{{200, true}}, 201, false}, {{{200, true}}, -1, true},
        {{{201, false}}, 201, false}, {{}, 201, true},             {{}, 0, true},
    };
    for (const auto &[map, tag, allowed] : cases) {
        tree.VisibleButtons = map;
        EXPECT_EQ(tree.IsButtonAllowed(tag), allowed) << "tag " << tag;
    }
}

TEST(CustomTreeBase, InitializeOffersTheHelpButtonOnlyWithAHelpSystem)
{
    const auto saved = KLSetHelpSystem(nullptr);
    {
        TwoColumnTree tree;
        tree.SetOption(klopShowButtonHelp, true);
        tree.Initialize(0);
        EXPECT_FALSE(tree.HasOption(klopShowButtonHelp));
        EXPECT_EQ(tree.VisibleButtons.count(304), 0u);
    }
    KLSetHelpSystem(std::make_shared<TKLHelpSystem>());
    {
        TwoColumnTree tree;
        tree.SetOption(klopShowButtonHelp, true);
        tree.Initialize(0);
        EXPECT_TRUE(tree.HasOption(klopShowButtonHelp));
        EXPECT_TRUE(tree.VisibleButtons.at(304));
        EXPECT_NE(tree.Visibilitymode(), klvmNotInitialized) << "Initialize decides the visibility mode";
    }
    KLSetHelpSystem(saved);
}

// A, with a1 and a2; B with b1; C.
struct SmallTree {
    TwoColumnTree tree;
    PVirtualNode a, a1, a2, b, b1, c;
    SmallTree()
    {
        tree.Initialize(0);
        a = tree.AddNode(nullptr, QStringLiteral("A"), 1, {QStringLiteral("A")});
        a1 = tree.AddNode(a, QStringLiteral("a1"), 2, {QStringLiteral("a1")});
        a2 = tree.AddNode(a, QStringLiteral("a2"), 2, {QStringLiteral("a2")});
        b = tree.AddNode(nullptr, QStringLiteral("B"), 1, {QStringLiteral("B")});
        b1 = tree.AddNode(b, QStringLiteral("b1"), 2, {QStringLiteral("b1")});
        c = tree.AddNode(nullptr, QStringLiteral("C"), 1, {QStringLiteral("C")});
    }
};

TEST(CustomTreeBase, NodesAreWalkedInTreeOrder)
{
    SmallTree t;
    TqvKLCustomTree &tree = t.tree;
    std::vector<PVirtualNode> forward;
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        forward.push_back(n);
    EXPECT_EQ(forward, (std::vector<PVirtualNode>{t.a, t.a1, t.a2, t.b, t.b1, t.c}));
    std::vector<PVirtualNode> backward;
    for (PVirtualNode n = tree.GetLast(); n; n = tree.GetPrevious(n))
        backward.push_back(n);
    EXPECT_EQ(backward, (std::vector<PVirtualNode>{t.c, t.b1, t.b, t.a2, t.a1, t.a}));
    EXPECT_EQ(tree.NodeParent(t.a1), t.a);
    EXPECT_EQ(tree.NodeParent(t.a), nullptr);
    EXPECT_EQ(tree.NodeLevel(t.b1), 1);
    EXPECT_EQ(tree.GetNextSibling(t.a1), t.a2);
    EXPECT_EQ(tree.GetNextSibling(t.a2), nullptr);
    EXPECT_EQ(tree.GetPreviousSibling(t.b), t.a);
    EXPECT_EQ(tree.GetFirstChild(nullptr), t.a);
    EXPECT_EQ(tree.GetLastChild(t.a), t.a2);
    EXPECT_EQ(tree.ChildCount(nullptr), 3);
    EXPECT_EQ(tree.TotalCount(), 6);
    EXPECT_EQ(tree.FindNode(QStringLiteral("b1")), t.b1);
    EXPECT_EQ(tree.FindNode(QStringLiteral("a1"), t.a1), nullptr) << "the search starts after the start node";
    EXPECT_EQ(TqvKLCustomTree::NodeKind(t.a2), 2);
    EXPECT_EQ(tree.IndexOfNode(t.b1).data(TKLTreeModel::KeyRole).toString(), QStringLiteral("b1"));
    EXPECT_EQ(tree.NodeOfIndex(tree.IndexOfNode(t.a2, 1)), t.a2);

    tree.DeleteNode(t.a);
    EXPECT_EQ(tree.TotalCount(), 3);
    EXPECT_EQ(tree.GetFirst(), t.b);
    tree.DeleteNode(nullptr);
    EXPECT_EQ(tree.TotalCount(), 3);
    tree.Clear();
    EXPECT_EQ(tree.TotalCount(), 0);
    EXPECT_EQ(tree.GetFirst(), nullptr);
    EXPECT_EQ(tree.GetLast(), nullptr);
}

TEST(CustomTreeBase, AMovedNodeTakesItsChildrenToTheEndOfItsNewParent)
{
    SmallTree t;
    TqvKLCustomTree &tree = t.tree;
    tree.MoveNode(t.a, t.b);
    EXPECT_EQ(tree.NodeParent(t.a), t.b);
    EXPECT_EQ(tree.GetLastChild(t.b), t.a);
    EXPECT_EQ(tree.GetFirstChild(t.a), t.a1);
    EXPECT_EQ(tree.GetFirst(), t.b);
    EXPECT_EQ(tree.TotalCount(), 6);
    EXPECT_EQ(tree.Model()->rowCount(tree.IndexOfNode(t.b)), 2);
    EXPECT_EQ(tree.NodeOfIndex(tree.Model()->index(1, 0, tree.IndexOfNode(t.b))), t.a);
    // never below itself
    tree.MoveNode(t.b, t.a1);
    EXPECT_EQ(tree.NodeParent(t.b), nullptr);
    // back to the top level, as the last root node
    tree.MoveNode(t.a, nullptr);
    EXPECT_EQ(tree.GetLastChild(nullptr), t.a);
    EXPECT_EQ(tree.ChildCount(t.b), 1);
}

TEST(CustomTreeBase, AnInsertedNodeTakesItsRowAndTheModelShowsItThere)
{
    SmallTree t;
    TqvKLCustomTree &tree = t.tree;
    std::vector<int> insertedRows;
    QObject::connect(tree.Model(), &QAbstractItemModel::rowsInserted,
                     [&insertedRows](const QModelIndex &, int first, int) { insertedRows.push_back(first); });
    PVirtualNode first = tree.InsertNodeTextsOnDemand(nullptr, 0, QStringLiteral("F"), 3);
    EXPECT_EQ(insertedRows, std::vector<int>{0});
    EXPECT_EQ(tree.GetFirst(), first);
    EXPECT_EQ(tree.GetNextSibling(first), t.a);
    EXPECT_EQ(tree.NodeOfIndex(tree.Model()->index(1, 0)), t.a);
    EXPECT_EQ(tree.NodeOfIndex(tree.Model()->index(3, 0)), t.c);
    EXPECT_EQ(TqvKLCustomTree::NodeKind(first), 3);
    PVirtualNode middle = tree.InsertNodeTextsOnDemand(t.a, 1, QStringLiteral("m"));
    EXPECT_EQ(tree.GetNextSibling(t.a1), middle);
    EXPECT_EQ(tree.GetNextSibling(middle), t.a2);
    // out of range: appended
    PVirtualNode last = tree.InsertNodeTextsOnDemand(nullptr, 99, QStringLiteral("L"));
    EXPECT_EQ(tree.GetLastChild(nullptr), last);
    EXPECT_EQ(tree.TotalCount(), 9);
}

TEST(CustomTreeBase, ExpansionIsCountedOverAllNodes)
{
    SmallTree t;
    TqvKLCustomTree &tree = t.tree;
    EXPECT_TRUE(tree.RootNodesHaveChildren());
    EXPECT_FALSE(tree.AreNodesExpanded());
    EXPECT_FALSE(tree.AreAllNodesExpanded());
    EXPECT_EQ(tree.TotalExpandedCount(), 6);
    tree.SetExpanded(t.a, true);
    EXPECT_TRUE(tree.isExpanded(tree.IndexOfNode(t.a))) << "the view follows";
    EXPECT_TRUE(tree.AreNodesExpanded());
    EXPECT_FALSE(tree.AreAllNodesExpanded());
    EXPECT_EQ(tree.TotalExpandedCount(), 8);
    tree.SetExpanded(t.b, true);
    EXPECT_TRUE(tree.AreAllNodesExpanded());
    EXPECT_EQ(tree.TotalExpandedCount(), 9);
    tree.collapse(tree.IndexOfNode(t.b));
    EXPECT_FALSE(tree.Expanded(t.b)) << "the node follows the view";

    TwoColumnTree flat;
    flat.Initialize(0);
    EXPECT_FALSE(flat.AreAllNodesExpanded()) << "empty";
    flat.AddNode(nullptr, QStringLiteral("x"));
    EXPECT_FALSE(flat.RootNodesHaveChildren());
}

TEST(CustomTreeBase, FullCollapseEmptiesTheStoredExpansionAndFullExpandOpensAll)
{
    TqvMemIniFile params;
    ScopedKLUserParams store(&params);
    TKLCurrentUser user;
    user.userNr = QString::fromUtf16(KLAdminUserNr);
    KLSetCurrentUser(user);
    SmallTree t;
    t.tree.SetTreeGUID(QStringLiteral("G"));
    KLWriteUserParam(QStringLiteral("TreeOptions_G"), QStringLiteral("ExpandState"), TVariant(QStringLiteral("7B417D")));

    t.tree.FullExpand(nullptr);
    EXPECT_TRUE(t.tree.AreAllNodesExpanded());
    t.tree.FullCollapse(nullptr);
    EXPECT_FALSE(t.tree.AreNodesExpanded());
    EXPECT_EQ(KLReadUserParam(QStringLiteral("TreeOptions_G"), QStringLiteral("ExpandState"), TVariant(QStringLiteral("?")))
                  .toString(),
              QString());
    t.tree.FullExpand(t.b);
    EXPECT_TRUE(t.tree.Expanded(t.b));
    EXPECT_FALSE(t.tree.Expanded(t.a));
    KLClearCurrentUser();
}

TEST(CustomTreeBase, AChangedCheckStateRunsTheCheckHandling)
{
    SmallTree t;
    t.tree.SetCheckType(t.a1, ctCheckBox);
    t.tree.SetCheckState(t.a1, csCheckedNormal);
    t.tree.SetCheckState(t.a1, csCheckedNormal);
    t.tree.SetCheckState(t.a2, csMixedPressed);
    EXPECT_EQ(t.tree.checked, (std::vector<PVirtualNode>{t.a1, t.a2}));
    EXPECT_EQ(t.tree.CheckState(t.a1), csCheckedNormal);
    EXPECT_EQ(t.tree.CheckType(t.a1), ctCheckBox);
    EXPECT_EQ(t.tree.IndexOfNode(t.a2).data(TKLTreeModel::CheckStateRole).toInt(), int(csMixedPressed));
    t.tree.SetCheckState(nullptr, csCheckedNormal);
    EXPECT_EQ(t.tree.checked.size(), 2u);
}

TEST(CustomTreeBase, TheInputMessageIsAnnounced)
{
    TqvKLCustomTree tree;
    int announced = 0;
    QObject::connect(&tree, &TqvKLCustomTree::OnInputMessageChanged, [&] { ++announced; });
    tree.SetInputMessage(QStringLiteral("Bitte Projekt wählen"));
    EXPECT_EQ(tree.InputMessage(), QStringLiteral("Bitte Projekt wählen"));
    EXPECT_EQ(announced, 1);
}

TEST(CustomTreeBase, TheHeaderGradientRunsFromTheHeaderColourToNinetyPercent)
{
    const QList<TColor> colors = TKLVTHeader::GradientColors();
    ASSERT_EQ(colors.size(), 2);
    EXPECT_EQ(colors[0], KLTreeHeaderColor());
    EXPECT_EQ(colors[0], 0xFFF1F1u);
    EXPECT_EQ(colors[1], ScaleColorBrightnessClamped(0xFFF1F1u, 0.9));
    EXPECT_EQ(KLTreeAlternatingColor(), 0xFFF7F7u);
}

// A tree of one of the entity classes that hears the broadcast.
class ProjectsTree : public TqvKLCustomTree {
public:
    TKLTreeClass treeClass() const override { return cls; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr, const QString &,
                     const TKLItemChangedReceiver *) override
    {
        heard.push_back({itemtype, itemstate, guid_nr});
    }
    TKLTreeClass cls = TKLTreeClass::Projects;
    std::vector<std::tuple<TKLItemType, TKLItemChangedState, QString>> heard;
};

TEST(CustomTreeBase, TheItemChangedBroadcastReachesOpenTreesOfEntityClasses)
{
    auto registry = std::make_shared<TKLItemChangedRegistry>();
    ScopedKLItemChangedHost host(registry);
    auto form = registry->addForm();
    ProjectsTree projects;
    ProjectsTree other;
    other.cls = TKLTreeClass::OtherTree;
    TqvKLCustomTree plain;
    auto keep = [](TKLItemChangedReceiver *r) { return std::shared_ptr<TKLItemChangedReceiver>(r, [](auto *) {}); };
    form->addComponent(keep(&projects));
    form->addComponent(keep(&other));
    form->addComponent(keep(&plain));

    const QString key = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    KLItemChanged(klitProject, klicsRereadItem, key);
    ASSERT_EQ(projects.heard.size(), 1u);
    EXPECT_EQ(projects.heard[0], std::make_tuple(klitProject, klicsRereadItem, key));
    EXPECT_TRUE(other.heard.empty()) << "a tree that is no entity tree hears nothing";

    KLItemChanged(klitProject, klicsRereadItem, key, QString(), &projects);
    EXPECT_EQ(projects.heard.size(), 1u) << "not the sender";
}

} // namespace

namespace {

TEST(CustomTreeBase, TheModelSortsEveryLevelAndKeepsTheFocus)
{
    SmallTree t;
    TqvKLCustomTree &tree = t.tree;
    tree.SetFocusedNode(t.a2);
    tree.Model()->sortNodes(0, Qt::DescendingOrder);
    std::vector<PVirtualNode> order;
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        order.push_back(n);
    EXPECT_EQ(order, (std::vector<PVirtualNode>{t.c, t.b, t.b1, t.a, t.a2, t.a1}));
    EXPECT_EQ(tree.FocusedNode(), t.a2);
    EXPECT_EQ(tree.IndexOfNode(t.a).row(), 2);
    EXPECT_EQ(tree.GetPreviousSibling(t.a1), t.a2);
}

// German order: numbers by value, case ignored, umlauts after their letter;
// rows that compare equal keep their order.
TEST(CustomTreeBase, TheModelSortsTextsInGermanOrder)
{
    TwoColumnTree tree;
    tree.Initialize(0);
    for (const char *text : {"Zebra", "Posten 10", "meier", "posten 2", "Äpfel", "Meier", "apfel"})
        tree.AddNode(nullptr, QString::fromUtf8(text), 0, {QString::fromUtf8(text)});
    const auto texts = [&tree] {
        QStringList result;
        for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
            result << tree.NodeText(n, 0);
        return result;
    };
    tree.Model()->sortNodes(0, Qt::AscendingOrder);
    EXPECT_EQ(texts(), QString::fromUtf8("apfel|Äpfel|meier|Meier|posten 2|Posten 10|Zebra").split(u'|'));
    tree.Model()->sortNodes(0, Qt::DescendingOrder);
    EXPECT_EQ(texts(), QString::fromUtf8("Zebra|Posten 10|posten 2|meier|Meier|Äpfel|apfel").split(u'|'));
}

// A tree's own comparison replaces the texts: here the rows by the length of
// their key, and a row "Summe" last in either direction.
TEST(CustomTreeBase, TheModelSortsByTheTreesOwnComparisonWhenItGivesOne)
{
    TwoColumnTree tree;
    tree.Initialize(0);
    for (const char *text : {"ccc", "Summe", "a", "bb", "dd"})
        tree.AddNode(nullptr, QString::fromUtf8(text), 0, {QString::fromUtf8(text)});
    tree.Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int, Qt::SortOrder order) {
        const bool sumA = a->key == QStringLiteral("Summe");
        const bool sumB = b->key == QStringLiteral("Summe");
        if (sumA != sumB)
            return (sumA ? 1 : -1) * (order == Qt::AscendingOrder ? 1 : -1);
        return int(a->key.size()) - int(b->key.size());
    };
    const auto keys = [&tree] {
        QStringList result;
        for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
            result << n->key;
        return result;
    };
    tree.Model()->sortNodes(0, Qt::AscendingOrder);
    EXPECT_EQ(keys(), QStringLiteral("a|bb|dd|ccc|Summe").split(u'|'));
    tree.Model()->sortNodes(0, Qt::DescendingOrder);
    EXPECT_EQ(keys(), QStringLiteral("ccc|bb|dd|a|Summe").split(u'|'));
}

// The tree shown with one checkable row and a counted edit action.
class ShownTree : public TwoColumnTree {
public:
    bool ExecuteActionEdit(const QString &guid_nr) override
    {
        edits.push_back(guid_nr);
        return true;
    }
    std::vector<QString> edits;
};

void sendMouse(QWidget *target, QEvent::Type type, const QPoint &pos)
{
    QMouseEvent event(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST(CustomTreeBase, AClickOnTheCheckBoxTogglesTheNodeAndADoubleClickEdits)
{
    ShownTree tree;
    tree.SetOption(klopCheckboxSupport, true);
    tree.resize(300, 200);
    tree.Initialize(0);
    PVirtualNode node = tree.AddNode(nullptr, QStringLiteral("{K}"), 0, {QStringLiteral("Eins"), QStringLiteral("x")});
    tree.SetCheckType(node, ctCheckBox);
    tree.show();
    QApplication::processEvents();

    const QRect cell = tree.visualRect(tree.IndexOfNode(node, tree.MainColumn()));
    const QPoint box = TKLTreeDelegate::CheckboxRect(cell).center();
    sendMouse(tree.viewport(), QEvent::MouseButtonPress, box);
    sendMouse(tree.viewport(), QEvent::MouseButtonRelease, box);
    EXPECT_EQ(tree.CheckState(node), csCheckedNormal);
    sendMouse(tree.viewport(), QEvent::MouseButtonPress, box);
    sendMouse(tree.viewport(), QEvent::MouseButtonRelease, box);
    EXPECT_EQ(tree.CheckState(node), csUncheckedNormal);
    EXPECT_EQ(tree.checked.size(), 2u);

    const QPoint text = tree.visualRect(tree.IndexOfNode(node, 1)).center();
    sendMouse(tree.viewport(), QEvent::MouseButtonPress, text);
    sendMouse(tree.viewport(), QEvent::MouseButtonRelease, text);
    sendMouse(tree.viewport(), QEvent::MouseButtonDblClick, text);
    ASSERT_EQ(tree.edits.size(), 1u);
    EXPECT_TRUE(tree.edits[0].isEmpty()) << "the edit runs on the focused node with an empty key";
    sendMouse(tree.viewport(), QEvent::MouseButtonDblClick, QPoint(150, 190));
    EXPECT_EQ(tree.edits.size(), 1u) << "not on empty space";
}

} // namespace

namespace {

// System settings with the client term translated ("Kunde" -> "Mandant").
class CustomTreeTranslate : public test::ClientTermTest {};

TEST_F(CustomTreeTranslate, ObjectNameColumnsAndToolbarButtonsTakeTheBusinessTerms)
{
    QWidget form;
    QToolBar toolbar(&form);
    ToolbarTree tree([](TqvKLCustomTree &t) {
        KLAddToolbutton(t.Toolbar(), QStringLiteral("Kunde"), 10, 1, QStringLiteral("Neuer Kunde"), true, nullptr);
    });
    tree.SetToolbar(&toolbar);
    tree.SetObjectname(QStringLiteral("Kunden"));
    tree.Initialize(0);
    TToolbuttonExtended *button = GetToolbuttonByTag(&toolbar, 10);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(tree.Objectname(), QStringLiteral("Mandanten"));
    EXPECT_EQ(tree.ColumnCaption(1), QStringLiteral("Mandant"));
    EXPECT_EQ(tree.ColumnCaption(0), QStringLiteral("Name"));
    EXPECT_EQ(button->text(), QStringLiteral("Mandant"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Neuer Mandant"));
    EXPECT_EQ(tree.EmptyListMessage(), QStringLiteral("< Keine Mandanten >"));
}

} // namespace

namespace {

// Records the sort indicator each header click finds.
class ClickTree : public TwoColumnTree {
public:
    void HeaderClick(int column) override
    {
        clicks.push_back({column, SortColumn(), SortDirection()});
        if (resort)
            SetSortColumn(column);
    }
    struct Click {
        int column;
        int sortColumn;
        Qt::SortOrder direction;
        bool operator==(const Click &) const = default;
    };
    std::vector<Click> clicks;
    bool resort = false;
};

TEST(CustomTreeBase, AHeaderClickLeavesTheSortingToTheTree)
{
    ClickTree tree;
    tree.resize(300, 200);
    tree.Initialize(0);
    tree.show();
    QApplication::processEvents();
    tree.SetSortColumn(0);
    tree.SetSortDirection(Qt::DescendingOrder);

    QHeaderView *header = tree.Header();
    const QPoint second(header->sectionViewportPosition(1) + 10, header->height() / 2);
    sendMouse(header->viewport(), QEvent::MouseButtonPress, second);
    sendMouse(header->viewport(), QEvent::MouseButtonRelease, second);
    ASSERT_EQ(tree.clicks.size(), 1u);
    EXPECT_EQ(tree.clicks[0], (ClickTree::Click{1, 0, Qt::DescendingOrder}));
    EXPECT_EQ(tree.SortColumn(), 0) << "the header does not sort by itself";
    EXPECT_EQ(tree.SortDirection(), Qt::DescendingOrder);
    EXPECT_TRUE(header->isSortIndicatorShown());

    tree.resort = true;
    sendMouse(header->viewport(), QEvent::MouseButtonPress, second);
    sendMouse(header->viewport(), QEvent::MouseButtonRelease, second);
    EXPECT_EQ(tree.SortColumn(), 1) << "what the tree sets in the click stays";
}

} // namespace

namespace {

TEST(CustomTreeBase, AScreenshotOfATreeWithLevelsAndASortMark)
{
    SmallTree t;
    t.tree.resize(320, 200);
    t.tree.SetSortColumn(0);
    t.tree.SetSortDirection(Qt::AscendingOrder);
    t.tree.FullExpand(nullptr);
    t.tree.SetFocusedNode(t.b1);
    t.tree.SetSelected(t.b1, true);
    t.tree.show();
    QApplication::processEvents();
    test::saveScreenshot(t.tree, QStringLiteral("customtree_levels"));
    EXPECT_TRUE(t.tree.AreAllNodesExpanded());
}

} // namespace

namespace {

TEST(CustomTreeBase, LoadedInitialisesOnlyWhenAskedAndReInitializeRunsAgain)
{
    TwoColumnTree tree;
    tree.SetInitializeOnLoad(false);
    tree.Loaded();
    EXPECT_FALSE(tree.IsInitialized());
    EXPECT_GE(tree.HeaderHeight, 21);
    EXPECT_GE(tree.DefaultNodeHeight(), 21);

    TwoColumnTree loaded;
    loaded.Loaded();
    EXPECT_TRUE(loaded.IsInitialized());
    EXPECT_EQ(loaded.ColumnCount(), 2);
    const int refreshes = loaded.statusRefreshes;
    loaded.ReInitialize(0);
    EXPECT_EQ(loaded.statusRefreshes, refreshes + 1);
    EXPECT_EQ(loaded.ColumnCount(), 2) << "the header is built anew, not added to";
}

TEST(CustomTreeBase, RemovedToolbarsAndFieldsAreForgotten)
{
    TqvKLCustomTree tree;
    auto *toolbar = new QToolBar;
    auto *filter = new QToolBar;
    auto *search = new TKLSearchEdit;
    tree.SetToolbar(toolbar);
    tree.SetToolbarFilter(filter);
    tree.SetSearchField(search);
    delete toolbar;
    delete search;
    EXPECT_EQ(tree.Toolbar(), nullptr);
    EXPECT_EQ(tree.SearchField(), nullptr);
    EXPECT_EQ(tree.ToolbarFilter(), filter);
    delete filter;
    EXPECT_EQ(tree.ToolbarFilter(), nullptr);
    tree.Initialize(0);
    tree.DisplayStatus();
}

} // namespace
