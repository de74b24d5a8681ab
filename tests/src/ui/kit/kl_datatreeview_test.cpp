/*
 * Drives the tree widget through its public calls and through simulated clicks and keys, then
 * compares node states, texts, order and painted pixels with expected values. Nodes come either
 * from AddDatatreenode, which returns a data item tied to its tree node, or from a plain text
 * list, which makes nodes without data items. Index based calls count nodes in tree order, a
 * parent before its children, whatever the order of adding. The tests that click or look at pixels
 * show the widget and process events first, since row rectangles are read from the finished
 * layout.
 */
#include "kl_datatreeview.h"

#include "kl_widgettest.h"
#include "fileutil.h"

#include <QFile>
#include "kl_inputevents.h"
#include "kl_pixelprobe.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {
// Collects the texts of column 0 in tree order, so one comparison checks both which nodes exist
// and how they are sorted. Levels are not visible in the result.
QStringList texts(const TqvTreeview &tree)
{
    QStringList t;
    for (int i = 0; i < tree.NodeCount(); ++i)
        t << tree.NodeAt(i)->text(0);
    return t;
}
} // namespace

// With TristateToggle a click on the box cycles unticked, ticked, grey, unticked.
TEST(TqvTreeview, TristateToggleCyclesByClick)
{
    TqvTreeview tree;
    tree.TristateToggle = true;
    tree.resize(240, 120);
    TTreenodeDataItem *node = tree.AddDatatreenode(nullptr, QStringLiteral("Lesen"), false, kltcsUnchecked, -1, 0,
                                                   QStringLiteral("K"));
    tree.show();
    QApplication::processEvents();
    int toggles = 0;
    QObject::connect(&tree, &TqvTreeview::OnToggle, [&] { ++toggles; });
    // The rectangle is in viewport coordinates, the same system the clicks below use.
    const QRect row = tree.visualItemRect(node->Node);
    // The check box sits at the row's left; find a point on it by trying along the row.
    QPoint onBox;
    // Clicks beside the box change nothing, so the loop goes on until the state differs. The first
    // hit stores a point, which stops the loop, so the box is toggled exactly once here.
    for (int x = row.left(); x < row.left() + 40 && onBox.isNull(); ++x) {
        const int before = node->StateIndex();
        test::mouseClick(tree.viewport(), QPoint(x, row.center().y()));
        if (node->StateIndex() != before)
            onBox = QPoint(x, row.center().y());
    }
    ASSERT_FALSE(onBox.isNull());
    EXPECT_EQ(node->StateIndex(), kltcsChecked);
    test::mouseClick(tree.viewport(), onBox);
    EXPECT_EQ(node->StateIndex(), kltcsGrayed);
    test::mouseClick(tree.viewport(), onBox);
    EXPECT_EQ(node->StateIndex(), kltcsUnchecked);
    // Space acts on the current node, which the clicks before have set, and goes on in the same
    // cycle from unticked to ticked.
    test::keyClick(tree.viewport(), Qt::Key_Space);
    EXPECT_EQ(node->StateIndex(), kltcsChecked);
    // One toggle from the search loop, two from the clicks on the box and one from Space make 4.
    EXPECT_EQ(toggles, 4);
    // A click on the text toggles nothing.
    test::mouseClick(tree.viewport(), QPoint(row.right() - 5, row.center().y()));
    EXPECT_EQ(node->StateIndex(), kltcsChecked);
    EXPECT_EQ(toggles, 4);
}

// A ticked parent unticks its descendants with boxes; nodes without a box keep none.
TEST(TqvTreeview, ToggleParentUnticksDescendants)
{
    TqvTreeview tree;
    TTreenodeDataItem *root = tree.AddDatatreenode(nullptr, QStringLiteral("Alle"), false, kltcsChecked, -1, 0, QString());
    TTreenodeDataItem *a = tree.AddDatatreenode(root->Node, QStringLiteral("A"), false, kltcsChecked, -1, 0, QString());
    TTreenodeDataItem *plain = tree.AddDatatreenode(root->Node, QStringLiteral("Ohne"), false, kltcsNone, -1, 0, QString());
    TTreenodeDataItem *deep = tree.AddDatatreenode(a->Node, QStringLiteral("A1"), false, kltcsGrayed, -1, 0, QString());
    // TristateToggle is not set here, so the ticked root goes straight to unticked instead of
    // grey, and that state is forced on the nodes below.
    tree.ToggleNode(root->Node);
    EXPECT_EQ(root->StateIndex(), kltcsUnchecked);
    EXPECT_EQ(a->StateIndex(), kltcsUnchecked);
    EXPECT_EQ(deep->StateIndex(), kltcsUnchecked);
    EXPECT_EQ(plain->StateIndex(), kltcsNone);
    // Qt draws a check box only where the item has check state data, so a node without a box must
    // hold none at all, not an unticked value.
    EXPECT_FALSE(plain->Node->data(0, Qt::CheckStateRole).isValid());
    EXPECT_EQ(a->Node->checkState(0), Qt::Unchecked);

    tree.CheckAll();
    // Four nodes exist, but the one without a box is neither ticked nor counted.
    EXPECT_EQ(tree.CheckCount(), 3);
    EXPECT_EQ(plain->StateIndex(), kltcsNone);
    tree.UncheckAll();
    EXPECT_EQ(tree.CheckCount(), 0);
    // Index 2 is A1 although it was added last.
    tree.SetChecked(2, kltcsChecked);
    EXPECT_EQ(tree.GetChecked(2), kltcsChecked);
    EXPECT_EQ(deep->StateIndex(), kltcsChecked);   // tree order: Alle, A, A1, Ohne
}

// Finding and selecting by key: the later node in tree order wins; an unknown key clears.
TEST(TqvTreeview, FindAndSelectByKey)
{
    TqvTreeview tree;
    TTreenodeDataItem *first = tree.AddDatatreenode(nullptr, QStringLiteral("Eins"), false, 0, -1, 1, QStringLiteral("K"));
    first->guid1 = QStringLiteral("X");
    TTreenodeDataItem *second = tree.AddDatatreenode(first->Node, QStringLiteral("Zwei"), false, 0, -1, 1, QStringLiteral("K"));
    // The true puts this node in front of the existing top level nodes, which is why its index is
    // 0 although two nodes were there before.
    TTreenodeDataItem *top = tree.AddDatatreenode(nullptr, QStringLiteral("Null"), true, 0, 4, 2, QStringLiteral("L"));
    EXPECT_EQ(tree.IndexOfDatatreenode(top), 0);
    EXPECT_EQ(top->Imageindex(), 4);
    EXPECT_EQ(tree.FindDatatreenode(QStringLiteral("K")), second);
    // Both nodes carry the key K; the second argument is matched against guid1 and so picks the
    // earlier one.
    EXPECT_EQ(tree.FindDatatreenode(QStringLiteral("K"), QStringLiteral("X")), first);
    EXPECT_EQ(tree.FindDatatreenode(QString()), nullptr);
    EXPECT_FALSE(tree.IsExpanded());
    tree.SetSelectedGuid(QStringLiteral("K"));
    EXPECT_EQ(tree.SelectedDatatreenode(), second);
    EXPECT_EQ(tree.SelectedGuid(), QStringLiteral("K"));
    tree.SetSelectedGuid(QStringLiteral("fehlt"));
    EXPECT_EQ(tree.SelectedDatatreenode(), nullptr);
    EXPECT_TRUE(tree.IsExpanded());   // selecting the child opened its parent
    tree.DeleteDatatreenode(first);
    // Deleting a node takes its children along: of three nodes, Eins and its child Zwei go and one
    // stays.
    EXPECT_EQ(tree.NodeCount(), 1);
    EXPECT_EQ(tree.FindDatatreenode(QStringLiteral("K")), nullptr);
}

// GetItemList then SetItemList rebuilds the texts and levels (without items).
TEST(TqvTreeview, ItemListRoundTrip)
{
    TqvTreeview tree;
    TTreenodeDataItem *a = tree.AddDatatreenode(nullptr, QStringLiteral("Kunden"), false, 0, -1, 0, QStringLiteral("A"));
    TTreenodeDataItem *b = tree.AddDatatreenode(a->Node, QStringLiteral("Müller"), false, 0, -1, 0, QString());
    tree.AddDatatreenode(b->Node, QStringLiteral("Projekt 1"), false, 0, -1, 0, QString());
    tree.AddDatatreenode(nullptr, QStringLiteral("Lieferanten"), false, 0, -1, 0, QString());
    const QStringList list = tree.GetItemList();
    // The level is written as leading blanks: none for Kunden, one for its child, two for the
    // grandchild.
    EXPECT_EQ(list, (QStringList{"Kunden", " Müller", "  Projekt 1", "Lieferanten"}));
    tree.SetItemList(list);
    EXPECT_EQ(tree.GetItemList(), list);
    // Node 0 exists, but was built from text alone, so callers of GetDatatreenode must expect null
    // for a valid index.
    EXPECT_EQ(tree.GetDatatreenode(0), nullptr);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("baum.txt"));
    tree.SaveToFile(file);
    TqvTreeview other;
    other.LoadFromFile(file);
    // The ü in Müller also shows that saving and loading use the same encoding.
    EXPECT_EQ(other.GetItemList(), list);
    EXPECT_THROW(other.LoadFromFile(dir.filePath(QStringLiteral("fehlt.txt"))), EFOpenError);
}

// A first line two levels deep raises "Invalid TreeNode Level"; a Ctrl-Z line ends the list.
TEST(TqvTreeview, SetItemListErrorsAndEnd)
{
    TqvTreeview tree;
    tree.SetSortType(stText);
    try {
        tree.SetItemList({QStringLiteral("  Zu tief")});
        ADD_FAILURE() << "no error";
    } catch (const ETreeNodeLevelError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid TreeNode Level"));
    }
    EXPECT_EQ(tree.NodeCount(), 0);
    EXPECT_EQ(tree.SortType(), stText);   // sorting comes back after the error
    // B is on level 1 and C on level 3, a jump of two. The nodes read before the error stay in the
    // tree.
    EXPECT_THROW(tree.SetItemList({QStringLiteral("A"), QStringLiteral(" B"), QStringLiteral("   C")}), ETreeNodeLevelError);
    EXPECT_EQ(texts(tree), (QStringList{"A", "B"}));
    // The A and B of the failed call are gone afterwards, so each call replaces the old content.
    tree.SetItemList({QStringLiteral("A"), QString(QChar(26)), QStringLiteral("B")});
    EXPECT_EQ(texts(tree), QStringList{"A"});
}

// Text sort orders every level; a compare procedure can reverse it.
TEST(TqvTreeview, SortsEveryLevel)
{
    TqvTreeview tree;
    tree.SetItemList({QStringLiteral("b"), QStringLiteral(" z"), QStringLiteral(" y"), QStringLiteral("a")});
    tree.SetSortType(stText);
    // Sorting keeps children below their parent: y and z follow b and are ordered only among
    // themselves.
    EXPECT_EQ(texts(tree), (QStringList{"a", "b", "y", "z"}));
    // Swapping the operands turns the ascending order into a descending one on both levels.
    tree.CustomSort([](QTreeWidgetItem *x, QTreeWidgetItem *y, qintptr) { return y->text(0).compare(x->text(0)); });
    EXPECT_EQ(texts(tree), (QStringList{"b", "z", "y", "a"}));
}

// Colours, inactive items and a picture for a person to look at.
TEST(TqvTreeview, PaintsItems)
{
    TqvTreeview tree;
    tree.resize(260, 160);
    TTreenodeDataItem *root = tree.AddDatatreenode(nullptr, QStringLiteral("Rechte"), false, kltcsGrayed, -1, 0, QString());
    tree.AddDatatreenode(root->Node, QStringLiteral("Lesen"), false, kltcsChecked, -1, 0, QString());
    TTreenodeDataItem *red = tree.AddDatatreenode(root->Node, QStringLiteral("Schreiben"), false, kltcsUnchecked, -1, 0, QString());
    // Red sits in the lowest byte of the colour value, the reverse of the usual RRGGBB notation.
    red->SetColor(0x0000FF);
    tree.AddDatatreenode(root->Node, QStringLiteral("Löschen"), false, kltcsUnchecked, -1, 0, QString())->SetAktiv(false);
    // A node below a collapsed parent has no visible rectangle, so the pixel check needs the root
    // open.
    root->Node->setExpanded(true);
    tree.show();
    QApplication::processEvents();
    // Grabbing the viewport rather than the whole widget keeps the image in the coordinates of
    // visualItemRect, without the offset of the frame.
    const QImage image = tree.viewport()->grab().toImage();
    const QRect r = tree.visualItemRect(red->Node);
    EXPECT_TRUE(test::hasRedPixel(image, r));
    test::saveScreenshot(tree, QStringLiteral("datatreeview"));
}
