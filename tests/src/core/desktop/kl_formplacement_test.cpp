// Placement on faked screens: resolution arithmetic, centring on work areas and
// over owners, the "Forms" store, and the widgets seen as forms.
#include "kl_formplacement.h"

#include "kl_registry.h"

#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Stands in for a window behind the TKLForm interface, so the placement routines read and write
// plain values with no real widget or window manager involved. The owner, the visibility and the
// state are public because tests change them between two calls on the same object.
class FakeForm : public TKLForm {
public:
    // The border style defaults to a dialog's, so a test that wants sizes stored must pass
    // bsSizeable itself.
    FakeForm(const QString &className, QRect geometry, TFormBorderStyle style = TFormBorderStyle::bsDialog)
        : m_className(className), m_style(style), m_geometry(geometry) {}
    QString name() const override { return m_className.mid(1); }
    QString className() const override { return m_className; }
    // The owner is a borrowed pointer: the form it names has to outlive its use here.
    TKLForm *ownerForm() const override { return owner; }
    TFormBorderStyle borderStyle() const override { return m_style; }
    bool isVisible() const override { return visible; }
    int left() const override { return m_geometry.left(); }
    int top() const override { return m_geometry.top(); }
    int width() const override { return m_geometry.width(); }
    int height() const override { return m_geometry.height(); }
    TWindowState windowState() const override { return state; }
    // Moves the rectangle and keeps its size. QRect::setLeft would hold the right edge instead and
    // change the width, so moving a form would also resize it.
    void setLeft(int v) override { m_geometry.moveLeft(v); }
    void setTop(int v) override { m_geometry.moveTop(v); }
    void setWidth(int v) override { m_geometry.setWidth(v); }
    void setHeight(int v) override { m_geometry.setHeight(v); }
    void setWindowState(TWindowState s) override { state = s; }

    TKLForm *owner = nullptr;
    bool visible = true;
    TWindowState state = TWindowState::wsNormal;

private:
    QString m_className;
    TFormBorderStyle m_style;
    QRect m_geometry;
};

// The work area is 40 pixels shorter than the monitor at the bottom, so a vertical result shows
// which of the two rectangles was used: 300 high centres at 370 in the work area, at 390 on the
// whole monitor.
const TKLMonitor kLeft{QRect(-1920, 0, 1920, 1080), QRect(-1920, 0, 1920, 1040)};
const TKLMonitor kPrimary{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};

std::shared_ptr<TKLMonitorScreen> twoMonitors()
{
    // The primary monitor comes first in the list although the other one lies to its left.
    return std::make_shared<TKLMonitorScreen>(QList<TKLMonitor>{kPrimary, kLeft});
}

} // namespace

TEST(DpiArithmetic, ScaleAndUnscaleByTheMonitorResolution)
{
    // 120 leaves the value alone unless the flag is set (100 becomes 125), while 144 scales either
    // way. -7 at 144 is -10.5 and becomes -11, so halves round away from zero for negative values
    // too.
    const struct {
        int value, dpi;
        bool alsoAbove96;
        int scaled;
    } cases[] = {{100, 96, false, 100}, {100, 96, true, 100},  {100, 120, false, 100},
                 {100, 120, true, 125}, {100, 144, false, 150}, {100, 144, true, 150},
                 {-7, 144, false, -11}, {32, 144, false, 48}};
    for (const auto &c : cases)
        EXPECT_EQ(ScaleValueByDpi(c.value, c.dpi, c.alsoAbove96), c.scaled) << c.value << " at " << c.dpi;
    // Unscaling has no such flag: 125 at 120 goes back to 100, though scaling without the flag
    // would have left 100 as it was.
    EXPECT_EQ(UnscaleValueByDpi(150, 144), 100);
    EXPECT_EQ(UnscaleValueByDpi(150, 96), 150);
    EXPECT_EQ(UnscaleValueByDpi(125, 120), 100);
    // A resolution below 96 shrinks the value here: 100 * 72 / 96 = 75.
    EXPECT_EQ(ScaleValueByOtherDpi(100, 72), 75);
    EXPECT_EQ(ScaleValueByOtherDpi(100, 96), 100);
}

TEST(DpiArithmetic, MulDivRoundsHalvesAwayFromZero)
{
    // 525 * 144 / 96 is 787.5 and gives 788; 350 * 96 / 144 is 233.3 and gives 233. The sign of
    // the quotient decides the direction, wherever the minus stands, and a zero denominator gives
    // -1 instead of a division fault.
    const struct {
        int value, numerator, denominator, result;
    } cases[] = {{525, 144, 96, 788}, {350, 96, 144, 233}, {7, 1, 2, 4},   {-7, 1, 2, -4},
                 {7, 1, -2, -4},      {-7, -1, 2, 4},      {5, 3, 4, 4},   {3, 1, 4, 1},
                 {1, 1, 0, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(MulDiv(c.value, c.numerator, c.denominator), c.result)
            << c.value << " * " << c.numerator << " / " << c.denominator;
}

// The widget routines read the resolution of the form's monitor from the screen in force.
TEST(DpiArithmetic, WidgetsTakeTheResolutionOfTheirMonitor)
{
    // The two monitors get different resolutions, so a widget assigned to the wrong one shows up
    // in the numbers.
    TKLMonitor hiDpi = kPrimary;
    hiDpi.dpi = 144;
    TKLMonitor midDpi = kLeft;
    midDpi.dpi = 120;
    ScopedKLScreen scoped(std::make_shared<TKLMonitorScreen>(QList<TKLMonitor>{hiDpi, midDpi}));
    QWidget onPrimary;
    onPrimary.setGeometry(100, 100, 300, 200);
    QWidget onLeft;
    // x = -1000 lies on the left monitor with its 120 dpi; neither widget has to be shown for its
    // monitor to be found.
    onLeft.setGeometry(-1000, 100, 300, 200);
    EXPECT_EQ(GetFormDpi(&onPrimary), 144);
    EXPECT_EQ(ScaleByDpi(100, &onPrimary), 150);
    EXPECT_EQ(UnscaleByDpi(150, &onPrimary), 100);
    EXPECT_EQ(ScaleByDpi(100, &onLeft), 100);
    EXPECT_EQ(ScaleByDpi(100, &onLeft, true), 125);
    EXPECT_FALSE(IsFormAt96Dpi(&onLeft));
    // Without a widget the answer is false, not an assumed 96.
    EXPECT_FALSE(IsFormAt96Dpi(nullptr));
}

// The window system's screen reports 96: Qt's pixels are already scaled.
TEST(DpiArithmetic, QtScreenReports96)
{
    TKLQtScreen screen;
    // An empty list would let the loop below pass without checking a thing.
    ASSERT_GE(screen.monitorList().size(), 1);
    for (const TKLMonitor &m : screen.monitorList())
        EXPECT_EQ(m.dpi, 96);
    QWidget w;
    w.resize(50, 50);
    ScopedKLScreen scoped(std::make_shared<TKLQtScreen>());
    // At 96 even the flag for resolutions above it changes nothing.
    EXPECT_EQ(ScaleByDpi(100, &w, true), 100);
}

TEST(Placement, CenterInWorkAreaOfAMonitorAtNegativeCoordinates)
{
    ScopedKLScreen scoped(twoMonitors());
    FakeForm reference(QStringLiteral("TfrmMain"), QRect(-1500, 100, 600, 400));
    // Odd sizes make the rounding visible. Across: 1920 - 401 = 1519, half is 759, and -1920 + 759
    // = -1161. Halving the negative sum -1920 + 0 - 401 instead would truncate to -1160. Down:
    // (1040 - 301) / 2 = 369.
    FakeForm form(QStringLiteral("TfrmDialog"), QRect(0, 0, 401, 301));
    CenterInWorkAreaOf(&form, &reference);
    EXPECT_EQ(form.left(), -1161);
    EXPECT_EQ(form.top(), 369);
    CenterInWorkAreaOf(&form, nullptr);   // nothing without a reference
    EXPECT_EQ(form.left(), -1161);
}

TEST(Placement, CenterFormOnAVisibleReference)
{
    ScopedKLScreen scoped(std::make_shared<TKLMonitorScreen>());
    FakeForm reference(QStringLiteral("TfrmMain"), QRect(100, 100, 300, 200));
    // The form is larger than its reference, so the offset is negative: 100 + (300 - 400) / 2 = 50
    // across and 100 + (200 - 300) / 2 = 50 down.
    FakeForm form(QStringLiteral("TfrmDialog"), QRect(900, 900, 400, 300));
    CenterFormOnForm(&form, &reference);
    EXPECT_EQ(QPoint(form.left(), form.top()), QPoint(50, 50));
}

// Dialogs of side panels go to the panel's monitor; the mouse monitor keeps them visible.
TEST(Placement, PlaceFormOnOwnerByOwnerKind)
{
    auto screen = twoMonitors();
    ScopedKLScreen scoped(screen);
    FakeForm panel(QStringLiteral("TfrmTimePanel"), QRect(-200, 0, 200, 1040));
    FakeForm main(QStringLiteral("TfrmMain"), QRect(100, 100, 800, 600));
    FakeForm dialog(QStringLiteral("TfrmDialog"), QRect(0, 0, 400, 300));

    // An ordinary owner is centred upon: 100 + (800 - 400) / 2 = 300 and 100 + (600 - 300) / 2 =
    // 250.
    dialog.owner = &main;
    screen->setCursorPos(QPoint(500, 500));
    PlaceFormOnOwner(&dialog);
    EXPECT_EQ(QPoint(dialog.left(), dialog.top()), QPoint(300, 250));

    // A side panel only picks the monitor, and the dialog is centred in that work area: -1920 +
    // (1920 - 400) / 2 = -1160. Centring on the panel itself would give -200 + (200 - 400) / 2 =
    // -300.
    dialog.owner = &panel;
    screen->setCursorPos(QPoint(-100, 500));
    PlaceFormOnOwner(&dialog);
    EXPECT_EQ(QPoint(dialog.left(), dialog.top()), QPoint(-1160, 370));

    // No visible owner: the screen centre, then onto the monitor of the mouse.
    main.visible = false;
    // The mouse is still at (-100, 500) from the step before. The primary centre is (760, 370);
    // moving it onto the left monitor stops at that monitor's right edge, 0 - 400 = -400, and
    // leaves the height alone.
    dialog.owner = &main;
    PlaceFormOnOwner(&dialog);
    EXPECT_EQ(QPoint(dialog.left(), dialog.top()), QPoint(-400, 370));
}

// The "Forms" store: left, top, sizes of sizeable forms unless maximized, state.
TEST(Placement, StoreAndRestoreFormPlacement)
{
    // An in-memory store takes the place of the user's registry, so the test starts empty and
    // reads back only what it wrote.
    ScopedRegistryStore store(std::make_shared<MemoryRegistryStore>());
    ScopedKLScreen scoped(std::make_shared<TKLMonitorScreen>());
    const QString key = KLFormsRegistryKey();
    ASSERT_TRUE(key.endsWith(QStringLiteral("\\Forms")));
    auto read = [&](const QString &name) { return CurrentRegistryStore()->readValue(HKEY_CURRENT_USER, key, name); };

    FakeForm form(QStringLiteral("TfrmList"), QRect(40, 50, 640, 480), TFormBorderStyle::bsSizeable);
    StoreFormPlacement(&form);
    EXPECT_EQ(read(QStringLiteral("TfrmList_width"))->dword, 640u);

    // The width of 1000 is that of the maximized window and must not reach the store, otherwise
    // the form would later be restored to it. The new left edge is written all the same.
    form.setWidth(1000);
    form.setLeft(70);
    form.state = TWindowState::wsMaximized;
    StoreFormPlacement(&form);
    EXPECT_EQ(read(QStringLiteral("TfrmList_left"))->dword, 70u);
    EXPECT_EQ(read(QStringLiteral("TfrmList_top"))->dword, 50u);
    EXPECT_EQ(read(QStringLiteral("TfrmListWindowState"))->dword, 2u);
    EXPECT_EQ(read(QStringLiteral("TfrmList_width"))->dword, 640u);   // the size is kept from before

    // A second form finds the values through its class name, which starts each value's name. It
    // gets the last stored position, the size from before maximizing and the state.
    FakeForm again(QStringLiteral("TfrmList"), QRect(0, 0, 200, 100), TFormBorderStyle::bsSizeable);
    RestoreFormPlacement(&again, true);
    EXPECT_EQ(QRect(again.left(), again.top(), again.width(), again.height()), QRect(70, 50, 640, 480));
    EXPECT_EQ(again.state, TWindowState::wsMaximized);

    // A dialog border stores no size; the main form no state.
    FakeForm fixed(QStringLiteral("TfrmFixed"), QRect(10, 20, 300, 200));
    StoreFormPlacement(&fixed, true);
    EXPECT_TRUE(read(QStringLiteral("TfrmFixed_left")).has_value());
    EXPECT_FALSE(read(QStringLiteral("TfrmFixed_width")).has_value());
    EXPECT_FALSE(read(QStringLiteral("TfrmFixedWindowState")).has_value());
}

// Real widgets: the owner is the parent's window; the class name can be set.
TEST(Placement, WidgetsAsForms)
{
    ScopedKLScreen scoped(std::make_shared<TKLMonitorScreen>());
    QWidget owner;
    owner.setGeometry(100, 100, 300, 200);
    KLSetFormClassName(&owner, QStringLiteral("TfrmMain"));
    // The owner is shown first, so its frame geometry is that of a visible window when the dialog
    // is centred on it.
    owner.show();
    QDialog dialog(&owner);
    dialog.resize(200, 100);
    TKLWidgetForm form(&dialog);
    ASSERT_NE(form.ownerForm(), nullptr);
    EXPECT_EQ(form.ownerForm()->className(), QStringLiteral("TfrmMain"));
    CenterFormOnOwner(&dialog);
    // Measured with the owner's frame, so the expected position holds whatever decoration the
    // platform adds.
    const QRect outer = owner.frameGeometry();
    EXPECT_EQ(dialog.pos(), QPoint(outer.x() + (outer.width() - 200) / 2, outer.y() + (outer.height() - 100) / 2));
    EXPECT_EQ(form.width(), 200);
    EXPECT_EQ(FindOwnerForm(nullptr), nullptr);
    EXPECT_FALSE(IsSidePanelForm(&owner));
    // The name alone decides what counts as a side panel; here it is in capitals, while the panel
    // further up is written in mixed case.
    KLSetFormClassName(&owner, QStringLiteral("TFRMTODOLIST"));
    EXPECT_TRUE(IsSidePanelForm(&owner));
}

// A dialog that does not place itself is kept on its monitor's work area when it
// shows; one that places itself is left where it put itself.
TEST(Placement, DialogsThatDoNotPlaceThemselvesOpenFullyOnTheScreen)
{
    ScopedKLScreen scoped(std::make_shared<TKLMonitorScreen>(
        QList<TKLMonitor>{{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 1000), 96}}));
    // The filter acts when a dialog is shown, so it has to be installed before the first show()
    // below.
    KLInstallDialogPlacementFilter();
    // Off the bottom right: 1200 + 560 passes 1600, so left becomes 1600 - 560 = 1040, and top
    // becomes 1000 - 700 = 300. A dialog too large for the work area is cut to its size, as moving
    // alone could not make it fit.
    const struct {
        const char *name;
        QRect before;   // outer geometry
        bool placesItself;
        QRect expected;
    } cases[] = {
        {"above and left of the screen", QRect(-170, -110, 980, 700), false, QRect(0, 0, 980, 700)},
        {"off the bottom right", QRect(1200, 800, 560, 700), false, QRect(1040, 300, 560, 700)},
        {"larger than the screen", QRect(100, 50, 1700, 1100), false, QRect(0, 0, 1600, 1000)},
        {"on the screen", QRect(300, 200, 400, 300), false, QRect(300, 200, 400, 300)},
        {"placing itself", QRect(-170, -110, 980, 700), true, QRect(-170, -110, 980, 700)},
    };
    for (const auto &c : cases) {
        QDialog dialog;
        dialog.winId();   // the frame exists: the outer geometry can be set
        // The mark must be set before show(), because that is when the filter decides whether to
        // touch the dialog.
        if (c.placesItself)
            dialog.setProperty("klPlacesItself", true);
        TKLWidgetForm form(&dialog);
        form.setWidth(c.before.width());
        form.setHeight(c.before.height());
        dialog.move(c.before.topLeft());
        dialog.show();
        EXPECT_EQ(dialog.frameGeometry(), c.expected) << c.name;
    }
}
