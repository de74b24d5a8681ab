/*
 * Checks the legend of a toolbar from the bottom up: first the size calculation and the text of
 * one button, then the list of items taken from a real toolbar, and finally the popup that
 * combines them. The calculation and text tests need no widgets, while the popup test builds a
 * shown window with two toolbars, because position and icons come from there. Item count and icon
 * height drive the popup size, so the numbers in the layout table also explain the height expected
 * of the popup. The last test uses the legend widget by itself, with no toolbar set.
 */
#include "kl_toolbarlegend.h"

#include "kl_iconlists.h"
#include "kl_qstringprint.h"
#include "kl_toolbuttons.h"
#include "kl_widgettest.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kl;

TEST(ToolbarLegend, LayoutBySizeAndCount)
{
    // The total is the row height times one row more than there are buttons: 28 * 31 = 868. The
    // columns are the total divided by the height, rounded up: 868 / 300 gives 3. The cases with
    // 11 and 12 buttons mark a step, where a total of 480 still fits the height 300 and 520 moves
    // to 400.
    const struct {
        const char *name;
        int imageHeight;
        int count;
        int row, total, height, columns;
    } cases[] = {
        {"16 px, 30 buttons", 16, 30, 28, 868, 300, 3},
        {"24 px, 30 buttons", 24, 30, 40, 1240, 400, 4},
        {"24 px, 10 buttons", 24, 10, 40, 440, 300, 2},
        {"24 px, 11 buttons", 24, 11, 40, 480, 300, 2},
        {"24 px, 12 buttons", 24, 12, 40, 520, 400, 2},
        {"16 px, 3 buttons", 16, 3, 28, 112, 120, 1},
    };
    for (const auto &c : cases) {
        const TKLLegendLayout layout = KLLegendLayout(200, c.count, c.imageHeight, 1920);
        EXPECT_EQ(layout.rowHeight, c.row) << c.name;
        EXPECT_EQ(layout.total, c.total) << c.name;
        EXPECT_EQ(layout.height, c.height) << c.name;
        EXPECT_EQ(layout.columns, c.columns) << c.name;
        EXPECT_EQ(layout.width, 250 * c.columns) << c.name;   // a narrow item still takes 250
    }
    // A wide item is cut to 450 per column, so four columns take 1800. That fits a work area of
    // 1920 but not one of 1000.
    EXPECT_EQ(KLLegendLayout(600, 30, 24, 1920).width, 4 * 450);
    EXPECT_EQ(KLLegendLayout(600, 30, 24, 1000).width, 990);   // at most the work area less 10
}

TEST(ToolbarLegend, ButtonText)
{
    EXPECT_EQ(KLLegendButtonText(QStringLiteral("Speichern"), QStringLiteral("Sp"), QStringLiteral("Ctrl+S")),
              QStringLiteral("Speichern (Ctrl+S)"));
    // The hint already ends with the shortcut, which must not be appended a second time.
    EXPECT_EQ(KLLegendButtonText(QStringLiteral("Speichern (Ctrl+S)"), QString(), QStringLiteral("Ctrl+S")),
              QStringLiteral("Speichern (Ctrl+S)"));
    // Without a hint the caption is used, and without a shortcut no empty brackets appear.
    EXPECT_EQ(KLLegendButtonText(QString(), QStringLiteral("Neu"), QString()), QStringLiteral("Neu"));
}

TEST(ToolbarLegend, ListedButtons)
{
    QToolBar toolbar;
    KLAddToolbutton(&toolbar, QStringLiteral("Neu"), 1, 0, QStringLiteral("Neuen Datensatz anlegen"), true, {});
    KLAddToolbarSeparator(&toolbar, QString(), true);
    // With an empty hint the legend falls back to the caption and drops the ampersand that marks
    // the access key.
    KLAddToolbutton(&toolbar, QStringLiteral("&Löschen"), 2, 1, QString(), true, {});
    KLAddToolbutton(&toolbar, QStringLiteral("Versteckt"), 3, 2, QStringLiteral("x"), false, {});
    KLAddToolbarSeparator(&toolbar, QString(), true);
    KLAddToolbutton(&toolbar, QStringLiteral("Drucken"), 4, 3, QStringLiteral("Drucken"), true, {});
    const std::vector<TKLLegendItem> items = KLLegendItems(&toolbar);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, QStringLiteral("Neuen Datensatz anlegen"));
    EXPECT_TRUE(items[0].separatorFollows);
    EXPECT_EQ(items[1].text, QStringLiteral("Löschen"));
    EXPECT_FALSE(items[1].separatorFollows);   // the hidden button follows it
    EXPECT_EQ(items[2].text, QStringLiteral("Drucken"));
    EXPECT_TRUE(items[2].lastOfToolbar);
    // The buttons were given image numbers but no icons, and that does not count as having images.
    EXPECT_FALSE(KLToolbarHasImages(&toolbar));
    EXPECT_EQ(ShowToolbarLegend(&toolbar, nullptr, nullptr, -1, -1, 0), nullptr);   // no images: nothing
    EXPECT_EQ(ShowToolbarLegend(nullptr, nullptr, nullptr, -1, -1, 0), nullptr);
}

TEST(ToolbarLegend, PopupBelowTheToolbarClosesOnAKey)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *toolbar = new QToolBar(&window);
    auto *filter = new QToolBar(&window);
    layout->addWidget(toolbar);
    layout->addWidget(filter);
    toolbar->setIconSize(QSize(16, 16));
    TKLImageList *icons = GetGuiIconList(false);
    ASSERT_NE(icons, nullptr);
    const char *hints[] = {"Neuen Datensatz anlegen", "Datensatz bearbeiten", "Datensatz löschen", "Drucken",
                           "Liste nach Excel exportieren", "Aktualisieren"};
    int image = 0;
    for (const char *hint : hints) {
        TToolbuttonExtended *button =
            KLAddToolbutton(toolbar, QString::fromUtf8(hint), 100 + image, image, QString::fromUtf8(hint), true, {});
        // The number is raised here, after the button was added with the old value, so the
        // separator below follows the third button.
        button->setIcon(icons->icon(image++));
        if (image == 3)
            KLAddToolbarSeparator(toolbar, QString(), true);
    }
    TToolbuttonExtended *find = KLAddToolbutton(filter, QStringLiteral("Suchen"), 300, 10, QStringLiteral("Filter"), true, {});
    find->setIcon(icons->icon(10));
    window.resize(600, 200);
    window.show();

    // With -1 for both coordinates the popup is placed by the toolbar, 4 pixels below its left
    // edge.
    QWidget *popup = ShowToolbarLegend(toolbar, filter, nullptr, -1, -1, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->windowTitle(), QStringLiteral(" Funktionsübersicht"));
    auto *legend = popup->findChild<TqvToolbarLegende *>();
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->Caption(), QStringLiteral("Funktionsübersicht"));
    EXPECT_TRUE(legend->CloseOnClick());
    // 7 items of 16 px: row 28, total 224, one column
    EXPECT_EQ(popup->height(), 232);
    EXPECT_EQ(legend->Columns(), 1);
    EXPECT_EQ(popup->pos(), toolbar->mapToGlobal(QPoint(0, toolbar->height() + 4)));
    test::saveScreenshot(*legend, QStringLiteral("toolbar_legend"));

    // The popup may be hidden or deleted by the key. The guarded pointer turns null on deletion,
    // so the final check can accept both.
    QPointer<QWidget> guard = popup;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(popup, &key);
    QApplication::processEvents();
    // Outside a running event loop processEvents does not carry out deleteLater, so the deferred
    // deletions are delivered explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!guard || !guard->isVisible());
}

TEST(ToolbarLegend, WithoutToolbarShowsTheHint)
{
    TqvToolbarLegende legend;
    legend.resize(300, 80);
    int clicks = 0;
    legend.OnClick = [&](QObject *) { ++clicks; };
    legend.Click();
    EXPECT_EQ(clicks, 1);
    // Grabbing renders the widget, so the paint code runs here without a toolbar.
    const QImage picture = legend.grab().toImage();
    EXPECT_FALSE(picture.isNull());
}
