#include "kl_colorpicker.h"

#include "kl_inputevents.h"
#include "kl_widgettest.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The button as the client and project dialogs set it up.
struct PickerFixture {
    QWidget form;
    TqvColorPickerButton *button;
    int changes = 0;
    std::vector<TColor> selections;
    explicit PickerFixture(bool withTexts = true)
    {
        form.resize(200, 80);
        button = new TqvColorPickerButton(&form);
        button->move(10, 10);
        if (withTexts) {
            button->SetDefaultText(QStringLiteral("Ohne Farbe"));
            button->SetCustomText(QStringLiteral("Weitere Farben"));
        }
        button->SetShowSystemColors(false);
        QObject::connect(button, &TqvColorPickerButton::OnChange, [this] { ++changes; });
        QObject::connect(button->ColorPopup(), &TColorPopup::OnSelectionChanged,
                         [this](TColor c) { selections.push_back(c); });
        form.show();
        QApplication::processEvents();
    }
    TColorPopup *popup() const { return button->ColorPopup(); }
    void open()
    {
        test::mouseClick(button, QPoint(5, 5));
        QApplication::processEvents();
    }
    QPoint cellCenter(int cell) const { return popup()->Layout().cellRect(cell).center(); }
};

} // namespace

// 127 hexagons, radius 63, comb size 11; 0 opens on the grey row's black with the area unfolded.
TEST(TqvColorPickerButton, OpeningWithBlackUnfoldsTheCustomArea)
{
    PickerFixture f;
    EXPECT_EQ(f.button->SelectionColor(), 0u);
    f.open();
    ASSERT_TRUE(f.button->DroppedDown());
    TColorPopup *p = f.popup();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->ColorCombs().size(), 127u);
    EXPECT_EQ(p->Layout().radius, 63);
    EXPECT_EQ(p->Layout().combSize, 11);
    EXPECT_EQ(p->SelectedIndex(), kPaletteCustomCell);
    EXPECT_EQ(p->CustomIndex(), -17);   // the black end of the grey row
    EXPECT_EQ(p->size(), p->Layout().unfoldedWindow());
    // Just below the button, one pixel to its left.
    EXPECT_EQ(p->pos(), f.button->mapToGlobal(QPoint(-1, f.button->height())));
    test::saveScreenshot(*p, QStringLiteral("colorpalette-custom"));
    test::keyClick(p, Qt::Key_Escape);
    EXPECT_FALSE(f.button->DroppedDown());
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(f.changes, 0);
    EXPECT_EQ(f.selections, std::vector<TColor>{0});
}

// White opens on cell 31, whose hint is "White"; a click on Blue chooses it and closes.
TEST(TqvColorPickerButton, ClickOnAColourChoosesIt)
{
    PickerFixture f;
    f.button->SetSelectionColor(0xFFFFFF);
    EXPECT_EQ(f.changes, 1);
    f.open();
    TColorPopup *p = f.popup();
    EXPECT_EQ(p->SelectedIndex(), 31);
    EXPECT_EQ(p->size(), p->Layout().window);
    EXPECT_EQ(p->HintAt(f.cellCenter(31)), QStringLiteral("White"));
    test::saveScreenshot(*p, QStringLiteral("colorpalette"));
    test::mouseClick(p, f.cellCenter(5));
    EXPECT_FALSE(f.button->DroppedDown());
    EXPECT_EQ(f.button->SelectionColor(), 0xFF0000u);
    EXPECT_EQ(f.changes, 2);
    EXPECT_EQ(f.selections, std::vector<TColor>{0xFF0000});
}

// The same colour again fires no OnChange.
TEST(TqvColorPickerButton, SameColourFiresNoChange)
{
    PickerFixture f;
    f.button->SetSelectionColor(0x0000FF);
    f.button->SetSelectionColor(0x0000FF);
    EXPECT_EQ(f.changes, 1);
    f.button->SetSelectionColor(0);
    EXPECT_EQ(f.changes, 2);
}

// Clicks outside every cell select nothing and leave the palette open; a press
// outside the window closes it without a change.
TEST(TqvColorPickerButton, ClicksOutsideTheCellsSelectNothing)
{
    PickerFixture f;
    f.button->SetSelectionColor(0x008000);
    f.open();
    TColorPopup *p = f.popup();
    ASSERT_EQ(p->SelectedIndex(), 3);
    test::mouseClick(p, QPoint(1, 1));                                        // the frame
    test::mouseClick(p, QPoint(p->width() - 3, f.cellCenter(3).y()));         // right of the cells
    EXPECT_TRUE(f.button->DroppedDown());
    EXPECT_EQ(p->SelectedIndex(), 3);
    test::mouseClick(p, QPoint(p->width() + 20, p->height() + 20));          // outside the window
    EXPECT_FALSE(f.button->DroppedDown());
    EXPECT_EQ(f.button->SelectionColor(), 0x008000u);
    EXPECT_EQ(f.changes, 1);
}

// Without texts Left from cell 0 goes to 31; Enter takes the hovered cell.
TEST(TqvColorPickerButton, KeysWithoutTexts)
{
    PickerFixture f(false);
    f.button->SetSelectionColor(0x000080);   // "Dark Red", cell 0
    f.open();
    TColorPopup *p = f.popup();
    ASSERT_EQ(p->SelectedIndex(), 0);
    test::keyClick(p, Qt::Key_Left);
    EXPECT_EQ(p->HoverIndex(), 31);
    test::keyClick(p, Qt::Key_Up);
    EXPECT_EQ(p->HoverIndex(), 23);
    test::keyClick(p, Qt::Key_Return);
    EXPECT_FALSE(f.button->DroppedDown());
    EXPECT_EQ(f.button->SelectionColor(), 0xC0C0C0u);   // "Gray-25%"
}

// The default cell asks OnDefaultSelect; its handler's colour is the result.
TEST(TqvColorPickerButton, DefaultCellAsksTheHandler)
{
    PickerFixture f;
    f.button->SetSelectionColor(0x00FFFF);
    QObject::connect(f.button, &TqvColorPickerButton::OnDefaultSelect,
                     [](TqvColorPickerButton *b) { b->SetSelectionColor(0); });
    f.open();
    test::mouseClick(f.popup(), f.popup()->Layout().defaultTextRect.center());
    EXPECT_FALSE(f.button->DroppedDown());
    EXPECT_EQ(f.button->SelectionColor(), 0u);
    EXPECT_EQ(f.selections, std::vector<TColor>{0});
}

// The caption's accelerator opens the palette like a click.
TEST(TqvColorPickerButton, AcceleratorOpensThePalette)
{
    PickerFixture f;
    f.button->setText(QStringLiteral("&Farbe"));
    f.button->click();
    EXPECT_TRUE(f.button->DroppedDown());
    EXPECT_TRUE(f.popup()->isVisible());
    // Disabling closes the palette without a change; a disabled button does not open.
    f.button->setEnabled(false);
    EXPECT_FALSE(f.button->DroppedDown());
    EXPECT_FALSE(f.popup()->isVisible());
    EXPECT_EQ(f.changes, 0);
    f.button->click();
    EXPECT_FALSE(f.button->DroppedDown());
    EXPECT_EQ(f.button->State(), bsDisabled);
}

// A refusing OnDropChanging keeps the palette closed and the button up.
TEST(TqvColorPickerButton, RefusedOpeningStaysClosed)
{
    PickerFixture f;
    f.button->OnDropChanging = [](TqvColorPickerButton *, bool &allowed) { allowed = false; };
    f.open();
    EXPECT_FALSE(f.button->DroppedDown());
    EXPECT_FALSE(f.popup()->isVisible());
    EXPECT_EQ(f.button->State(), bsUp);
}

// The custom cell unfolds the area; the slider at the bottom blackens the centre,
// a press on a hexagon and its release choose that colour.
TEST(TqvColorPickerButton, CustomAreaSliderAndComb)
{
    PickerFixture f;
    f.button->SetSelectionColor(0x0000FF);
    f.open();
    TColorPopup *p = f.popup();
    test::mouseClick(p, p->Layout().customTextRect.center());
    ASSERT_EQ(p->SelectedIndex(), kPaletteCustomCell);
    EXPECT_TRUE(f.button->DroppedDown());
    EXPECT_EQ(p->size(), p->Layout().unfoldedWindow());

    const QRect slider = p->Layout().sliderRect;
    test::sendMouse(p, QEvent::MouseButtonPress, QPoint(slider.center().x(), slider.top() + 10));
    test::sendMouse(p, QEvent::MouseMove, QPoint(slider.center().x(), slider.bottom() + 30));
    EXPECT_DOUBLE_EQ(p->CenterIntensity(), 0.0);
    EXPECT_EQ(p->ColorCombs()[0].Color, 0u);
    EXPECT_EQ(p->HintAt(slider.center()), QStringLiteral("Intensity: 0%"));
    test::sendMouse(p, QEvent::MouseButtonRelease, QPoint(slider.center().x(), slider.bottom() + 30));
    EXPECT_TRUE(f.button->DroppedDown());   // a slider drag chooses nothing

    const TCombEntry &outer = p->ColorCombs()[91];
    const QPoint at = p->Layout().combCenter() + QPoint(outer.X, outer.Y);
    EXPECT_EQ(p->HintAt(at), QStringLiteral("red: 255, green: 0, blue: 255"));
    test::mouseClick(p, at);
    EXPECT_FALSE(f.button->DroppedDown());
    EXPECT_EQ(f.button->SelectionColor(), 0xFF00FFu);
}

// Colour 0 paints the indicator in the button face; a colour paints itself.
TEST(TqvColorPickerButton, IndicatorShowsFaceForNoColour)
{
    PickerFixture f;
    const QRect ind = f.button->IndicatorRect();
    const QColor face = f.button->palette().color(QPalette::Button);
    QImage image = f.button->grab().toImage();
    EXPECT_EQ(image.pixelColor(ind.center()).rgb(), face.rgb());
    f.button->SetSelectionColor(0x0000FF);
    image = f.button->grab().toImage();
    EXPECT_EQ(image.pixelColor(ind.center()), QColor(255, 0, 0));
    f.button->SetSelectionColor(KLPaletteColorNone);
    image = f.button->grab().toImage();
    EXPECT_EQ(image.pixelColor(ind.center()).rgb(), face.rgb());
    f.button->resize(60, 24);
    f.button->SetSelectionColor(0x00CCFF);
    test::saveScreenshot(*f.button, QStringLiteral("colorpickerbutton"));
}
