/*
 * Checks which image list the picker icons give for a GUI mode, a DPI value and the disabled flag,
 * and that the nine lists hold distinct images. The lists belong to one shared object reached
 * through frmQVKLPickerIcons(), and the tests call GetPickerIconList() before they use it. The
 * mode comes from the global configuration, which the fixture creates before each test. Afterwards
 * the fixture frees the icons and then the configuration, so a list emptied by one test does not
 * reach the next.
 */
#include "kl_pickericons.h"

#include "kl_widgettest.h"

#include <QLabel>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

using namespace kl;

namespace {

class PickerIconsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KLConfigurationCreate();
        // setMode() dereferences the configuration without a check of its own.
        ASSERT_NE(KLConfiguration(), nullptr);
    }
    void TearDown() override
    {
        FreePickerIcons();
        KLConfigurationFree();
    }
    static void setMode(TGuiMode mode) { KLConfiguration()->GUIMode = mode; }
};

// Turns an image into comparable bytes. Converting to one format first makes equal pixels give
// equal bytes, and with 4 bytes per pixel the rows carry no padding. The byte array is a deep
// copy, so it outlives the local image.
QByteArray bytesOf(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes());
}

} // namespace

TEST_F(PickerIconsTest, NineListsOfFifteenDistinctImages)
{
    ASSERT_NE(GetPickerIconList(96, false), nullptr);
    TfrmQVKLPickerIcons *m = frmQVKLPickerIcons();
    ASSERT_NE(m, nullptr);
    for (const TKLImageList *list :
         {&m->ilIcons_Modern_Disabled, &m->ilIcons, &m->ilIcons_Modern_hidpi, &m->ilIcons_Modern_Disabled_hidpi,
          &m->ilIcons_Colored_hidpi, &m->ilIcons_Colored, &m->ilIcons_Colored_Disabled,
          &m->ilIcons_Colored_Disabled_hidpi, &m->ilIcons_Modern}) {
        EXPECT_EQ(list->count(), 15) << list->name().toStdString();
        // Equal images collapse into one entry, so 15 entries mean that no two images within this
        // list are the same. Images are not compared across lists.
        QSet<QByteArray> seen;
        for (int i = 0; i < list->count(); ++i)
            seen.insert(bytesOf(list->image(i)));
        EXPECT_EQ(seen.size(), 15) << list->name().toStdString();
    }
    EXPECT_FALSE(m->ilIcons_Colored_Disabled.enabledImages());
    EXPECT_FALSE(m->ilIcons_Modern_Disabled_hidpi.enabledImages());
    EXPECT_TRUE(m->ilIcons_Colored.enabledImages());

    // A sheet of all lists for a person to look at.
    QPixmap sheet(15 * 28, 9 * 28);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int row = 0;
    for (const TKLImageList *list : {&m->ilIcons, &m->ilIcons_Modern, &m->ilIcons_Modern_Disabled,
                                     &m->ilIcons_Modern_hidpi, &m->ilIcons_Modern_Disabled_hidpi,
                                     &m->ilIcons_Colored, &m->ilIcons_Colored_Disabled, &m->ilIcons_Colored_hidpi,
                                     &m->ilIcons_Colored_Disabled_hidpi}) {
        // Cells are 28 pixels wide and high with a margin of 2, so image 3 of row 2 is drawn at x
        // = 3 * 28 + 2 = 86 and y = 2 * 28 + 2 = 58.
        for (int i = 0; i < list->count(); ++i)
            painter.drawImage(i * 28 + 2, row * 28 + 2, list->image(i));
        ++row;
    }
    // Painting has to end before the label takes the pixmap, which must not be copied while a
    // painter is active on it.
    painter.end();
    QLabel label;
    label.setPixmap(sheet);
    label.resize(sheet.size());
    test::saveScreenshot(label, QStringLiteral("pickericons"));
}

TEST_F(PickerIconsTest, ListByModeDpiAndDisabledFlag)
{
    struct Case {
        TGuiMode mode;
        int dpi;
        bool disabled;
        const char *list;
    };
    // The 120 DPI row shows that high-DPI images already serve below 144; only 96 is expected to
    // give the normal lists.
    const Case cases[] = {
        {gmModern, 96, false, "ilIcons_Modern"},
        {gmModern, 96, true, "ilIcons_Modern_Disabled"},
        {gmModern, 144, false, "ilIcons_Modern_hidpi"},
        {gmModern, 120, true, "ilIcons_Modern_Disabled_hidpi"},
        {gmColored, 96, false, "ilIcons_Colored"},
        {gmColored, 96, true, "ilIcons_Colored_Disabled"},
        {gmColored, 144, false, "ilIcons_Colored_hidpi"},
        {gmColored, 144, true, "ilIcons_Colored_Disabled_hidpi"},
        // Classic: one list, whatever the disabled flag and the DPI.
        {gmClassic, 96, false, "ilIcons"},
        {gmClassic, 96, true, "ilIcons"},
        {gmClassic, 144, true, "ilIcons"},
    };
    for (const Case &c : cases) {
        setMode(c.mode);
        const TKLImageList *list = GetPickerIconList(c.dpi, c.disabled);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->name(), QString::fromLatin1(c.list)) << c.mode << " " << c.dpi << " " << c.disabled;
    }
    // A control is at 96 DPI.
    setMode(gmModern);
    // Compared by address: without a widget the call must return the module's own Modern list, the
    // one for 96 DPI.
    EXPECT_EQ(GetPickerIconList(static_cast<const QWidget *>(nullptr), false), &frmQVKLPickerIcons()->ilIcons_Modern);
}

TEST_F(PickerIconsTest, WithoutHighDpiImagesTheNormalListServes)
{
    setMode(gmColored);
    ASSERT_NE(GetPickerIconList(96, false), nullptr);
    // Only the enabled high-DPI list is emptied, yet the disabled request at 144 DPI is expected
    // to fall back as well, to the normal disabled list and not to the enabled one.
    frmQVKLPickerIcons()->ilIcons_Colored_hidpi.clear();
    EXPECT_EQ(GetPickerIconList(144, false)->name(), QStringLiteral("ilIcons_Colored"));
    EXPECT_EQ(GetPickerIconList(144, true)->name(), QStringLiteral("ilIcons_Colored_Disabled"));
}
