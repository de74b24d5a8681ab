#include "kl_qvbutton.h"

#include "kl_dropdowndriver.h"
#include "kl_widgettest.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <tuple>

using namespace kl;

namespace {
QList<QIcon> images(int count)
{
    QList<QIcon> list;
    for (int i = 0; i < count; ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(QColor::fromHsv(i * 30, 200, 200));
        list << QIcon(pixmap);
    }
    return list;
}
} // namespace

// The six fields of a drop-down line, with their defaults.
TEST(DropDownLine, FieldsAndDefaults)
{
    const TqvDropDownLine full = ParseDropDownLine(QStringLiteral("Drucken;p1;1;99;0;1"), 10);
    EXPECT_EQ(full.caption, QStringLiteral("Drucken"));
    EXPECT_EQ(full.hint, QStringLiteral("p1"));
    EXPECT_TRUE(full.enabled);
    EXPECT_EQ(full.imageIndex, 10);
    EXPECT_FALSE(full.checked);
    EXPECT_TRUE(full.isDefault);

    const TqvDropDownLine off = ParseDropDownLine(QStringLiteral("Aus;x;0;3;1"), 10);
    EXPECT_FALSE(off.enabled);
    EXPECT_TRUE(off.checked);
    EXPECT_EQ(off.imageIndex, 3);
    EXPECT_FALSE(off.isDefault);

    const TqvDropDownLine bare = ParseDropDownLine(QStringLiteral("Nur Text"), 10);
    EXPECT_EQ(bare.caption, QStringLiteral("Nur Text"));
    EXPECT_TRUE(bare.hint.isEmpty());
    EXPECT_TRUE(bare.enabled);
    EXPECT_EQ(bare.imageIndex, -1);
}

// A line "-" becomes a separator without a text, which the style would draw
// beside the line.
TEST(DropDownButton, ALineOfAHyphenIsAPlainSeparator)
{
    TqvButton button;
    button.SetButtonMode(bmDropdown);
    button.SetDropDownItems({QStringLiteral("Drucken"), QStringLiteral("-"), QStringLiteral("Vorschau")});
    button.FillInternalMenu();
    const QList<QAction *> actions = button.InternalMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_FALSE(actions[0]->isSeparator());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[1]->text().isEmpty());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Vorschau"));
}

// The internal menu: one item per line, Tag = line number from 1, the default
// marked, a click reports tag, hint and caption.
TEST(DropDownButton, LinesBecomeItemsAndClickReports)
{
    TqvButton button;
    button.SetButtonMode(bmDropdown);
    button.SetDropdownImagelist(images(10));
    button.SetDropDownItems({QStringLiteral("Drucken;p1;1;99;0;1"), QStringLiteral("Vorschau;p2;0;2;1;0")});
    std::vector<std::tuple<int, QString, QString>> clicks;
    button.OnPopupClick = [&](int tag, const QString &data, const QString &caption) {
        clicks.emplace_back(tag, data, caption);
    };
    int popups = 0;
    button.OnPopup = [&](QObject *sender) {
        ++popups;
        EXPECT_EQ(sender, button.InternalMenu());
    };
    button.FillInternalMenu();
    EXPECT_EQ(popups, 1);
    const QList<QAction *> actions = button.InternalMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    auto *print = qobject_cast<TqvMenuItem *>(actions[0]);
    auto *preview = qobject_cast<TqvMenuItem *>(actions[1]);
    ASSERT_TRUE(print && preview);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(print->ImageIndex, 10);
    EXPECT_TRUE(print->icon().isNull());
    EXPECT_FALSE(print->isChecked());
    EXPECT_EQ(button.InternalMenu()->defaultAction(), print);
    EXPECT_FALSE(preview->isEnabled());
    EXPECT_TRUE(preview->isChecked());
    EXPECT_FALSE(preview->icon().isNull());
    print->trigger();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_tuple(1, QStringLiteral("p1"), QStringLiteral("Drucken")));
}

// A print button without lines offers the three standard print lines; a given
// empty menu gets three named items.
TEST(DropDownButton, PrintButtonStandardEntries)
{
    TqvButton button;
    button.setObjectName(QStringLiteral("btnprint"));
    button.SetButtonType(bstPrint);
    button.SetButtonMode(bmDropdown);
    button.FillInternalMenu();
    QStringList captions;
    for (QAction *a : button.InternalMenu()->actions())
        captions << a->text();
    EXPECT_EQ(captions, StandardPrintLines());

    QMenu menu;
    button.SetDropDownMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions()[1]->objectName(), QStringLiteral("btnprintPreview"));
    EXPECT_EQ(menu.actions()[2]->text(), QStringLiteral("Standardlisten auf Drucker"));
}

// Only-arrow mode: a press left of the arrow area clicks, on it opens the menu.
TEST(DropDownButton, ArrowClickOnly)
{
    EXPECT_TRUE(DropDownPressOpensMenu(5, 90, false));
    EXPECT_FALSE(DropDownPressOpensMenu(76, 90, true));
    EXPECT_TRUE(DropDownPressOpensMenu(77, 90, true));

    const TDropDownPress left = PressArrowOnlyDropDown(10);
    EXPECT_EQ(left.clicks, 1);
    EXPECT_FALSE(left.menuOpened);
    const TDropDownPress arrow = PressArrowOnlyDropDown(85);
    EXPECT_EQ(arrow.clicks, 0);
    EXPECT_TRUE(arrow.menuOpened);
}

// Types bring caption and size.
TEST(ButtonTypes, CaptionAndSize)
{
    const struct {
        TqvButtonType type;
        const char *caption;
        QSize size;
    } cases[] = {{bstOk, "&OK", {85, 26}},
                 {bstCancel, "Abbruch", {85, 26}},
                 {bstSaveAndClose, "Sp&eichern und Schließen", {152, 26}},
                 {bstDoubleLeft, "", {22, 22}},
                 {btnRefresh, "Aktualisieren", {85, 26}}};
    for (const auto &c : cases) {
        TqvButton button;
        button.SetButtonType(c.type);
        EXPECT_EQ(button.text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(button.size(), c.size);
    }
    EXPECT_STREQ(ButtonTypeInfo(bstFind).resource, "CSBTNSEARCH");
}

// Arrow metrics scale above 96 DPI and stay odd; face places follow the layout formulas.
TEST(DropDownButton, ArrowMetricsAndFacePlaces)
{
    const TqvDropDownArrow at96 = DropDownArrowMetrics(96);
    EXPECT_EQ(at96.width, 7);
    EXPECT_EQ(at96.area, 13);
    const TqvDropDownArrow at144 = DropDownArrowMetrics(144);
    EXPECT_EQ(at144.width, 11);   // 10, made odd
    EXPECT_EQ(at144.height, 6);
    EXPECT_EQ(at144.area, 19);
    // glyph left: gx = (W - tw - s) / 2 - a / 2, cx = (W - tw - s) / 2 + gw + s - a / 2
    const TqvButtonFacePlaces left =
        DropDownFacePlaces(2, 2, 73, 24, 13, QSize(40, 14), QSize(16, 16), 4, blGlyphLeft);
    EXPECT_EQ(left.glyph, QPoint(14 - 6, 4));
    EXPECT_EQ(left.caption, QPoint(14 + 16 + 4 - 6, 7));
    const TqvButtonFacePlaces text = DropDownFacePlaces(2, 2, 73, 24, 13, QSize(40, 14), QSize(), 4, blGlyphLeft);
    EXPECT_EQ(text.caption, QPoint(2 + 16, 7));

    TqvButton button;
    button.SetButtonMode(bmDropdown);
    button.setText(QStringLiteral("&Ausgabe"));
    button.show();
    kl::test::saveScreenshot(button, QStringLiteral("kit_dropdown_button"));
}

// Every button type but none brings its glyph; a row of them for a person to look at.
TEST(ButtonTypes, GlyphsAndScreenshot)
{
    QWidget row;
    row.resize(20 * 90, 30);
    int x = 0;
    for (int t = bstOk; t <= btnRefresh; ++t) {
        auto *button = new TqvButton(&row);
        button->SetButtonType(TqvButtonType(t));
        button->move(x, 2);
        x += button->width() + 2;
        EXPECT_FALSE(button->icon().isNull()) << ButtonTypeInfo(TqvButtonType(t)).resource;
    }
    TqvButton none;
    none.SetButtonType(bstNone);
    EXPECT_TRUE(none.icon().isNull());
    row.show();
    kl::test::saveScreenshot(row, QStringLiteral("kit_button_types"));
}

// A help button is enabled after placing only with a help context (its own
// or its form's) or a click handler.
TEST(ButtonTypes, HelpButtonNeedsSomethingToShow)
{
    for (int variant = 0; variant < 4; ++variant) {
        QWidget form;
        auto *button = new TqvButton(&form);
        button->SetButtonType(bstHelp);
        if (variant == 1)
            button->HelpContext = 120;
        if (variant == 2)
            form.setProperty("HelpContext", 7);
        if (variant == 3)
            QObject::connect(button, &QPushButton::clicked, [] {});
        form.show();
        EXPECT_EQ(button->isEnabled(), variant != 0) << variant;
    }
}

// OnDrawButton follows every drawing in both modes.
TEST(DropDownButton, DrawEventAfterPainting)
{
    for (const TqvButtonMode mode : {bmButton, bmDropdown}) {
        TqvButton button;
        button.SetButtonMode(mode);
        int drawn = 0;
        QRect seen;
        button.OnDrawButton = [&](TqvCustomButton *control, const QRect &rect, bool) {
            EXPECT_EQ(control, &button);
            seen = rect;
            ++drawn;
        };
        button.grab();
        EXPECT_GE(drawn, 1);
        EXPECT_EQ(seen, button.rect());
    }
}
