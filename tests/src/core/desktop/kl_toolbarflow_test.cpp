/*
 * Checks the wrapping of a toolbar on two levels. The table test feeds bare item widths to
 * KLToolbarFlow and compares the places, written out as text, with the expected ones, so no widget
 * is needed there. The ToolbarWrap tests then build a real window through ToolbarWindow, give it a
 * width with showAt and ask where its buttons ended up. Those questions are only meaningful after
 * showAt, because before it the window is neither shown nor laid out.
 */
#include "kl_toolbarflow.h"
#include "kl_toolbuttons.h"

#include "kl_widgettest.h"

#include <QApplication>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <set>

using namespace kl;

namespace {

// A window with a toolbar of eight captioned buttons and a separator, above a filler.
struct ToolbarWindow {
    QWidget window;
    // Takes the window as its parent, so window has to be declared first; the window also deletes
    // the toolbar.
    QToolBar *toolbar = new QToolBar(&window);
    std::vector<TToolbuttonExtended *> buttons;

    ToolbarWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(toolbar);
        // The stretch takes the spare height, so the toolbar's height reflects the rows it needs
        // and not the 300 pixels of the window.
        layout->addStretch(1);
        int tag = 0;
        for (const char *caption : {"Neuer Mitarbeiter", "Bearbeiten", "Löschen", "-", "Drucken", "Export",
                                    "Deaktivieren", "Aktualisieren", "Administrator"}) {
            // The tag is counted up for the separator as well, so the captions get the tags 0 to 8
            // and "-" gets 3.
            TToolbuttonExtended *button =
                KLAddToolbutton(toolbar, QString::fromUtf8(caption), tag++, -1, QString(), true, {});
            // Separators stay out of the list: they may be hidden at a wrap, which clippedButton
            // would report as an error.
            if (button->Style() != tbsSeparator) {
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                buttons.push_back(button);
            }
        }
    }

    void showAt(int width)
    {
        window.resize(width, 300);
        window.show();
        // The second pass picks up layout work that may be queued while the first one runs.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The distinct tops of the buttons in the toolbar.
    std::set<int> rowTops() const
    {
        // The set drops equal tops, so its size is the number of rows as long as the buttons of
        // one row share the same top.
        std::set<int> tops;
        for (const TToolbuttonExtended *b : buttons)
            tops.insert(b->mapTo(toolbar, QPoint(0, 0)).y());
        return tops;
    }

    // A button the user cannot see or reach: hidden, or outside the toolbar.
    const TToolbuttonExtended *clippedButton() const
    {
        for (const TToolbuttonExtended *b : buttons) {
            // Mapped to toolbar coordinates to compare with rect(). The whole button has to lie
            // inside, so one that is cut off at an edge counts as clipped too.
            const QRect inToolbar(b->mapTo(toolbar, QPoint(0, 0)), b->size());
            if (!b->isVisible() || !toolbar->rect().contains(inToolbar))
                return b;
        }
        return nullptr;
    }
};

// Writes each place as "row:left", a "-" if it is not shown, and a closing space: row 1, left 0,
// not shown gives "1:0- ".
std::string placesText(const std::vector<TKLFlowPlace> &places)
{
    std::string text;
    for (const TKLFlowPlace &p : places)
        text += std::to_string(p.row) + ":" + std::to_string(p.left) + (p.shown ? "" : "-") + " ";
    return text;
}

} // namespace

// A new row starts only where the next button would reach beyond the width;
// no row begins or ends with a separator ("-" marks one that is not shown); the
// items after a stretch stand at the right end of their row and take a new row
// together.
TEST(ToolbarFlow, ButtonsTakeANewRowOnlyWhereTheyDoNotFit)
{
    constexpr bool sep = true;
    constexpr bool stretch = true;
    // An item is its width, then the separator and stretch flags. For "a spacing in the rest" the
    // items after the stretch need 60 + 8 + 60 = 128, so they start at 300 - 128 = 172. The
    // stretch has a gap on both sides: 50 + 6 + 0 + 6 + 60 = 122 just fits, while at 121 the last
    // button moves to row 1 and starts at 121 - 60 = 61.
    const struct {
        const char *name;
        std::vector<TKLFlowItem> items;
        int available, spacing;
        std::string places;
        int rows;
    } cases[] = {
        {"all in one row", {{50}, {4, sep}, {60}}, 200, 0, "0:0 0:50 0:54 ", 1},
        {"exactly the width", {{100}, {100}}, 202, 2, "0:0 0:102 ", 1},
        {"one beyond the width", {{100}, {100}, {100}}, 250, 2, "0:0 0:102 1:0 ", 2},
        {"a separator before the wrap", {{100}, {4, sep}, {100}}, 150, 0, "0:0 0:100- 1:0 ", 2},
        {"a separator that does not fit", {{148}, {4, sep}, {100}}, 150, 0, "0:0 1:0- 1:0 ", 2},
        {"a leading separator", {{4, sep}, {50}}, 200, 0, "0:0- 0:0 ", 1},
        {"a button wider than the width", {{300}, {50}, {60}}, 200, 0, "0:0 1:0 1:50 ", 2},
        {"no width: one button a row", {{30}, {40}}, 0, 0, "0:0 1:0 ", 2},
        {"none", {}, 100, 0, "", 0},
        {"a stretch pushes the rest to the right end", {{50}, {0, false, stretch}, {60}}, 200, 0, "0:0 0:50 0:140 ", 1},
        {"the rest takes a new row together", {{100}, {0, false, stretch}, {60}, {60}}, 200, 0, "0:0 1:0 1:80 1:140 ", 2},
        {"a stretch between two gaps", {{50}, {0, false, stretch}, {60}}, 122, 6, "0:0 0:56 0:62 ", 1},
        {"a stretch between two gaps, one short", {{50}, {0, false, stretch}, {60}}, 121, 6, "0:0 1:0 1:61 ", 2},
        {"a rest wider than the width", {{100}, {0, false, stretch}, {150}, {150}}, 200, 0, "0:0 1:0 1:50 2:0 ", 3},
        {"a stretch with nothing after it", {{200}, {0, false, stretch}}, 200, 0, "0:0 0:200 ", 1},
        {"a spacing in the rest", {{50}, {0, false, stretch}, {60}, {8, sep}, {60}}, 300, 0, "0:0 0:50 0:172 0:232 0:240 ", 1},
    };
    for (const auto &c : cases) {
        const std::vector<TKLFlowPlace> places = KLToolbarFlow(c.items, c.available, c.spacing);
        EXPECT_EQ(placesText(places), c.places) << c.name;
        EXPECT_EQ(KLToolbarFlowRows(places), c.rows) << c.name;
    }
}

TEST(ToolbarWrap, AWideWindowShowsAllButtonsInOneRow)
{
    ToolbarWindow w;
    w.showAt(1280);
    EXPECT_EQ(w.clippedButton(), nullptr);
    EXPECT_EQ(w.rowTops().size(), 1u);
    test::saveScreenshot(w.window, QStringLiteral("toolbar_wrap_1280"));
}

TEST(ToolbarWrap, ANarrowWindowWrapsTheButtonsOntoMoreRowsAndClipsNone)
{
    ToolbarWindow w;
    w.showAt(260);
    const TToolbuttonExtended *clipped = w.clippedButton();
    EXPECT_EQ(clipped, nullptr) << (clipped ? clipped->text().toStdString() : std::string());
    EXPECT_GE(w.rowTops().size(), 3u);
    // clippedButton measures against the toolbar, which could itself be wider than the window;
    // this compares the right edges with the window's width.
    for (const TToolbuttonExtended *b : w.buttons)
        EXPECT_LE(b->mapTo(&w.window, QPoint(b->width(), 0)).x(), 260) << b->text().toStdString();
    test::saveScreenshot(w.window, QStringLiteral("toolbar_wrap_260"));

    // wider again: back to one row, the toolbar one button high
    w.showAt(1280);
    EXPECT_EQ(w.rowTops().size(), 1u);
    EXPECT_EQ(w.clippedButton(), nullptr);
    // Less than two button heights means that the toolbar has given back the height of the extra
    // rows.
    EXPECT_LT(w.toolbar->height(), 2 * w.buttons.front()->height());
}
