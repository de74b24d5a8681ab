#include "viewhost_colorpalette.h"

#include "kl_colorpicker.h"
#include "kl_datalistview.h"
#include "kl_datatreeview.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::viewhost;

// The colour view: the dialogs' button, a palette opened on black with the
// custom area unfolded, and a palette with the system colours.
TEST(ViewhostColorPalette, ButtonAndBothPalettes)
{
    TViewhostView view = CreateColorPaletteView(TViewhostContext{});
    ASSERT_TRUE(view.window);
    const auto *button = view.window->findChild<TqvColorPickerButton *>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->DefaultText(), QStringLiteral("Ohne Farbe"));
    EXPECT_EQ(button->CustomText(), QStringLiteral("Weitere Farben"));
    QList<TColorPopup *> palettes;
    for (TColorPopup *p : view.window->findChildren<TColorPopup *>())
        if (p != button->ColorPopup())
            palettes << p;
    ASSERT_EQ(palettes.size(), 2);
    EXPECT_EQ(palettes[0]->SelectedIndex(), kPaletteCustomCell);
    EXPECT_EQ(palettes[0]->size(), palettes[0]->Layout().unfoldedWindow());
    EXPECT_TRUE(palettes[1]->ShowSysColors());
    EXPECT_EQ(palettes[1]->SelectedIndex(), kPaletteStandardColors + 15);   // button face
}

// The list view sorts by name descending in natural order; the tree has its check boxes.
TEST(ViewhostDataLists, ListSortedAndTreeChecked)
{
    TViewhostView view = CreateDataListsView(TViewhostContext{});
    ASSERT_TRUE(view.window);
    const auto *list = view.window->findChild<TqvListView *>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->GetDataitem(0)->Caption(), QStringLiteral("Projekt 10"));
    EXPECT_EQ(list->GetDataitem(1)->Caption(), QStringLiteral("Projekt 9"));
    EXPECT_EQ(list->CheckCount(), 2);
    const auto *tree = view.window->findChild<TqvTreeview *>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->CheckCount(), 2);
    EXPECT_EQ(tree->GetChecked(0), kltcsGrayed);
}
