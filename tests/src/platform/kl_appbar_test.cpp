// Docking a form as a desktop bar, without a window system: the rectangle a
// bar gets at each edge of a secondary monitor, the strut an X11 desktop is
// told, the order of the shell's messages, a shell that shrinks the
// proposal, a second registration that sends nothing, and a refusal that
// raises with the shell's text and leaves the record registered.

#include "kl_appbar.h"

#include "kl_cursor.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kl {

namespace {

// The work area of a monitor right of a 1920 pixel wide one, above a task bar.
const TKLAppBarRect kSecondWorkArea{1920, 0, 3840, 1040};
const TKLAppBarRect kSecondBounds{1920, 0, 3840, 1080};

// A form of 300 x 200 on the second monitor that keeps what it is told.
class TestForm : public TKLAppBarForm {
public:
    std::uintptr_t windowId() const override { return 0x4711; }
    int width() const override { return 300; }
    int height() const override { return 200; }
    TKLAppBarRect monitorBounds() const override { return kSecondBounds; }
    TKLAppBarRect workArea() const override { return kSecondWorkArea; }
    void setScreenSnap(bool on) override { snap = on; }
    void showDocked() override { ++shown; }
    void moveTo(const TKLAppBarRect &rect) override { moved = rect; }

    bool snap = true;
    int shown = 0;
    TKLAppBarRect moved;
};

// Records every message; grants what is asked unless told to shrink or refuse.
class RecordingShell : public TKLAppBarShell {
public:
    bool newBar(TKLAppBarForm &, const TKLAppBarData &bar) override
    {
        sent << QStringLiteral("new %1").arg(bar.callbackMessage);
        return !refuse;
    }
    bool queryPos(TKLAppBarForm &, const TKLAppBarData &, TKLAppBarRect &rect) override
    {
        sent << QStringLiteral("query");
        queried = rect;
        rect.right -= shrinkRight;
        return !refuse;
    }
    bool setPos(TKLAppBarForm &, const TKLAppBarData &, TKLAppBarRect &rect) override
    {
        sent << QStringLiteral("set");
        granted = rect;
        return !refuse;
    }
    bool removeBar(TKLAppBarForm &, const TKLAppBarData &) override
    {
        sent << QStringLiteral("remove");
        return !refuse;
    }
    QString lastError() const override { return refuse ? QStringLiteral("Zugriff verweigert") : QString(); }

    QStringList sent;
    TKLAppBarRect queried, granted;
    int shrinkRight = 0;
    bool refuse = false;
};

} // namespace

TEST(AppBarGeometry, EachEdgeOfASecondaryMonitorGetsTheFormsThicknessOnThatMonitor)
{
    const struct {
        TKLAppBarEdge edge;
        TKLAppBarRect proposal, bar;
    } cases[] = {
        {kabeRight, {3540, 0, 3840, 1040}, {3540, 0, 3840, 1040}},
        {kabeBottom, {1920, 840, 3840, 1040}, {1920, 840, 3840, 1040}},
        {kabeLeft, kSecondWorkArea, {1920, 0, 2220, 1040}},
        {kabeTop, kSecondWorkArea, {1920, 0, 3840, 200}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.edge));
        EXPECT_EQ(KLAppBarProposal(kSecondWorkArea, 300, 200, c.edge), c.proposal);
        EXPECT_EQ(KLAppBarRectFor(kSecondWorkArea, 300, 200, c.edge), c.bar);
    }
}

TEST(AppBarGeometry, TheStrutReservesTheBarFromTheRootWindowsEdge)
{
    // a root window spanning both monitors, 3840 x 1080
    const std::array<std::uint32_t, 12> right =
        KLAppBarStrutPartial({3540, 0, 3840, 1040}, kabeRight, 3840, 1080);
    EXPECT_EQ(right, (std::array<std::uint32_t, 12>{0, 300, 0, 0, 0, 0, 0, 1039, 0, 0, 0, 0}));
    const std::array<std::uint32_t, 12> bottom =
        KLAppBarStrutPartial({1920, 840, 3840, 1040}, kabeBottom, 3840, 1080);
    EXPECT_EQ(bottom, (std::array<std::uint32_t, 12>{0, 0, 0, 240, 0, 0, 0, 0, 0, 0, 1920, 3839}));
    const std::array<std::uint32_t, 12> left = KLAppBarStrutPartial({1920, 0, 2220, 1040}, kabeLeft, 3840, 1080);
    EXPECT_EQ(left, (std::array<std::uint32_t, 12>{2220, 0, 0, 0, 0, 1039, 0, 0, 0, 0, 0, 0}));
    const std::array<std::uint32_t, 12> top = KLAppBarStrutPartial({0, 0, 1920, 200}, kabeTop, 3840, 1080);
    EXPECT_EQ(top, (std::array<std::uint32_t, 12>{0, 0, 200, 0, 0, 0, 0, 0, 0, 1919, 0, 0}));
}

TEST(AppBarDocking, RegisterThenSetEdgeDocksTheFormAndRemoveUndocksIt)
{
    TestForm form;
    RecordingShell shell;
    TKLAppBarData bar;
    ASSERT_TRUE(AppBarRegister(&form, bar, shell));
    EXPECT_EQ(bar.window, form.windowId());
    EXPECT_EQ(bar.callbackMessage, 1025);
    EXPECT_EQ(bar.edge, kabeTop);
    EXPECT_FALSE(form.snap);
    EXPECT_EQ(form.shown, 1);

    AppBarSetEdge(&form, bar, shell, kabeRight);
    EXPECT_EQ(shell.queried, (TKLAppBarRect{3540, 0, 3840, 1040}));
    EXPECT_EQ(form.moved, (TKLAppBarRect{3540, 0, 3840, 1040}));
    EXPECT_EQ(bar.rc, form.moved);

    // against the monitor's bounds the bar reaches over the task bar
    bar.edge = kabeBottom;
    AppBarSetPos(&form, bar, shell, true);
    EXPECT_EQ(form.moved, (TKLAppBarRect{1920, 880, 3840, 1080}));

    AppBarRemove(&form, bar, shell);
    EXPECT_EQ(bar.window, 0u);
    EXPECT_TRUE(form.snap);
    EXPECT_EQ(shell.sent,
              (QStringList{"new 1025", "query", "set", "query", "set", "remove"}));
    // a second removal has nothing to remove
    AppBarRemove(&form, bar, shell);
    EXPECT_EQ(shell.sent.size(), 6);
}

TEST(AppBarDocking, AShellThatShrinksTheProposalStillGetsTheFormsWidth)
{
    TestForm form;
    RecordingShell shell;
    shell.shrinkRight = 100;   // another bar holds the right 100 pixels
    TKLAppBarData bar;
    ASSERT_TRUE(AppBarRegister(&form, bar, shell));
    AppBarSetEdge(&form, bar, shell, kabeRight);
    EXPECT_EQ(shell.granted, (TKLAppBarRect{3440, 0, 3740, 1040}));
    EXPECT_EQ(form.moved.width(), 300);
}

TEST(AppBarDocking, RegisteringTwiceOrWithoutFormIsFalseAndSendsNothing)
{
    TestForm form;
    RecordingShell shell;
    TKLAppBarData bar;
    ASSERT_TRUE(AppBarRegister(&form, bar, shell));
    shell.sent.clear();
    EXPECT_FALSE(AppBarRegister(&form, bar, shell));
    TKLAppBarData other;
    EXPECT_FALSE(AppBarRegister(nullptr, other, shell));
    AppBarSetPos(nullptr, other, shell, false);
    AppBarSetEdge(nullptr, other, shell, kabeLeft);
    AppBarRemove(nullptr, bar, shell);
    EXPECT_TRUE(shell.sent.isEmpty()) << shell.sent.join(u',').toStdString();
    EXPECT_EQ(form.shown, 1);
}

TEST(AppBarDocking, ARefusalRaisesTheShellsTextAndKeepsTheRecordRegistered)
{
    TestForm form;
    RecordingShell shell;
    shell.refuse = true;
    TKLAppBarData bar;
    try {
        AppBarRegister(&form, bar, shell);
        FAIL() << "no exception";
    } catch (const EKLAppBarError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Zugriff verweigert"));
    }
    EXPECT_EQ(bar.window, form.windowId());
    EXPECT_EQ(form.shown, 0);
    EXPECT_TRUE(form.snap);
    // the record counts as registered: a second try sends nothing
    shell.sent.clear();
    EXPECT_FALSE(AppBarRegister(&form, bar, shell));
    EXPECT_TRUE(shell.sent.isEmpty());
    // a refused position leaves the form where it was, the wait cursor gone
    EXPECT_THROW(AppBarSetEdge(&form, bar, shell, kabeRight), EKLAppBarError);
    EXPECT_EQ(form.moved, TKLAppBarRect{});
    EXPECT_EQ(CurrentCursorHost().screenCursor(), TCursor::crDefault);
}

} // namespace kl
