// Form positions on a faked screen: section names per computer and monitor
// count, restoring size, position and state with their defaults and limits,
// saving, centring over forms and keeping forms on screen.
#include "klformpositions.h"

#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

#include <climits>

using namespace kl;

namespace {

// A form held in plain members, with no window behind it: the setters store what they are given
// without limiting it, so the tests see exactly what the position code wrote. The public members
// let a test set owner, visibility and state directly; the owner is merely pointed to and must
// outlive its use.
class FakeForm : public TKLForm {
public:
    FakeForm(const QString &name, TFormBorderStyle style, QRect geometry, const QString &className = QStringLiteral("TfrmTest"))
        : m_name(name), m_className(className), m_style(style), m_left(geometry.left()), m_top(geometry.top()),
          m_width(geometry.width()), m_height(geometry.height()) {}
    // Extreme coordinates, kept apart from QRect, whose arithmetic would overflow.
    FakeForm(const QString &name, int left, int top, int width, int height)
        : m_name(name), m_className(QStringLiteral("TfrmTest")), m_style(TFormBorderStyle::bsSizeable), m_left(left),
          m_top(top), m_width(width), m_height(height) {}

    QString name() const override { return m_name; }
    QString className() const override { return m_className; }
    TKLForm *ownerForm() const override { return owner; }
    TFormBorderStyle borderStyle() const override { return m_style; }
    bool isVisible() const override { return visible; }
    int left() const override { return m_left; }
    int top() const override { return m_top; }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    TWindowState windowState() const override { return state; }
    void setLeft(int v) override { m_left = v; }
    void setTop(int v) override { m_top = v; }
    void setWidth(int v) override { m_width = v; }
    void setHeight(int v) override { m_height = v; }
    void setWindowState(TWindowState s) override { state = s; }

    // QRect derives its right and bottom edges by adding, so this is meant for ordinary
    // coordinates. Tests with values near the limits of int read left, top, width and height one
    // by one instead.
    QRect geometry() const { return QRect(m_left, m_top, m_width, m_height); }

    TKLForm *owner = nullptr;
    bool visible = true;
    TWindowState state = TWindowState::wsNormal;

private:
    QString m_name;
    QString m_className;
    TFormBorderStyle m_style;
    int m_left, m_top, m_width, m_height;
};

std::string str(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
}

// The work area is 40 pixels shorter than the monitor, which lets results tell the two apart: a
// form 400 high is centred at 340 on the whole monitor and at 320 in the work area. The second
// monitor adjoins on the right, covering x from 1920 to 3199, and is less tall.
const TKLMonitor kPrimary{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)};
const TKLMonitor kSecond{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 984)};

// A fresh store, a logged-in user, a faked one-monitor screen named "PC1" and
// the on-screen setting off; everything restored afterwards.
class FormPositions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global user and setting are read before they are changed, so TearDown can put them
        // back. A user has to be logged in because positions are not saved without one.
        m_savedUser = KLCurrentUser();
        m_savedKeep = KLKeepFormsOnScreen();
        TKLCurrentUser u;
        u.userNr = QStringLiteral("{0B6C2A55-1111-4A4A-9C9C-0123456789AB}");
        KLSetCurrentUser(u);
        KLSetKeepFormsOnScreen(false);
        screen->setComputerName(QStringLiteral("PC1"));
    }
    void TearDown() override
    {
        // An empty number means that nobody was logged in before the test; that state is restored
        // by clearing, not by setting an empty user.
        if (m_savedUser.userNr.isEmpty())
            KLClearCurrentUser();
        else
            KLSetCurrentUser(m_savedUser);
        KLSetKeepFormsOnScreen(m_savedKeep);
    }
    void twoMonitors() { screen->setMonitors({kPrimary, kSecond}); }
    // INT_MIN serves as the answer for a value that is absent, a number no test stores as a
    // position, size or state.
    int stored(const QString &section, const QString &key) { return store.ReadInteger(section, key, INT_MIN); }

    // The order of these members matters. The store comes before the scoped parameters that point
    // to it, and the screen before the object that installs it; as members are destroyed in
    // reverse, the globals are put back before the things they refer to disappear.
    TqvMemIniFile store;
    ScopedKLUserParams params{&store};
    std::shared_ptr<TKLMonitorScreen> screen = std::make_shared<TKLMonitorScreen>();
    ScopedKLScreen scopedScreen{screen};

private:
    TKLCurrentUser m_savedUser;
    bool m_savedKeep = false;
};

// Half of a - b, cut toward zero: 2 - 5 = -3 gives -1, not -2. The last two cases need a wider
// type for the difference: INT_MAX - INT_MIN is 4294967295, whose half is INT_MAX again, although
// the difference itself does not fit an int.
TEST(FormPositionHelpers, HalfDifferenceTruncatesTowardZero)
{
    struct Case {
        int a, b, expected;
    } cases[] = {{10, 4, 3}, {5, 2, 1}, {2, 5, -1}, {0, 7, -3}, {-7, 0, -3}, {1920, 1920, 0},
                 {INT_MAX, INT_MIN, INT_MAX}, {INT_MIN, INT_MAX, -INT_MAX}};
    for (const Case &c : cases)
        EXPECT_EQ(HalfDifference(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(FormPositionHelpers, HeadlessScreenHasOneMonitorAndNoActiveForm)
{
    // Passing null selects the built-in screen without a display. It must answer for any form, so
    // one placed at 5000, 5000, far outside, is still assigned to the single monitor.
    ScopedKLScreen fresh(nullptr);
    const std::shared_ptr<TKLScreen> s = KLCurrentScreen();
    EXPECT_EQ(s->monitorCount(), 1);
    EXPECT_EQ(s->workArea(), QRect(0, 0, 1920, 1040));
    EXPECT_EQ(s->activeForm(), nullptr);
    FakeForm f(QStringLiteral("F"), TFormBorderStyle::bsSizeable, QRect(5000, 5000, 10, 10));
    EXPECT_EQ(s->monitorOf(f).bounds, QRect(0, 0, 1920, 1080));
}

TEST_F(FormPositions, NearestMonitorByOverlapThenDistance)
{
    twoMonitors();
    // The larger share decides: a form 400 wide at x = 1800 has 120 columns on the first monitor
    // and 280 on the second, while at 1700 it is 220 against 180. Without overlap the nearest
    // monitor wins, as with the form at y = 1500, which is 420 below the first monitor and 476
    // below the second.
    struct Case {
        QRect form;
        QRect expectedBounds;
    } cases[] = {
        {QRect(100, 100, 400, 300), kPrimary.bounds},
        {QRect(1800, 100, 400, 300), kSecond.bounds},        // more on the second
        {QRect(1700, 100, 400, 300), kPrimary.bounds},       // more on the first
        {QRect(9000, 500, 400, 300), kSecond.bounds},        // off to the right
        {QRect(-9000, 500, 400, 300), kPrimary.bounds},      // off to the left
        {QRect(2500, 1100, 400, 300), kSecond.bounds},       // below, closer to the second
        {QRect(1900, 1500, 400, 300), kPrimary.bounds},      // below both, closer to the taller first
    };
    for (const Case &c : cases) {
        FakeForm f(QStringLiteral("F"), TFormBorderStyle::bsSizeable, c.form);
        EXPECT_EQ(screen->monitorOf(f).bounds, c.expectedBounds) << str(c.form);
    }
    // Position plus size goes beyond int here, and the form after it has negative sizes. The
    // search must neither overflow nor come back without a monitor: the far right ends at the
    // second, the far left at the first.
    const FakeForm extreme(QStringLiteral("F"), INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX);
    EXPECT_EQ(screen->monitorOf(extreme).bounds, kSecond.bounds);
    const FakeForm negative(QStringLiteral("F"), INT_MIN, INT_MIN, -5, -5);
    EXPECT_EQ(screen->monitorOf(negative).bounds, kPrimary.bounds);
}

// The section name is put together from the form's name, the computer's name and, with more than
// one monitor, an underscore and the count. The last flag allows falling back to the entry without
// a count for as long as the counted section holds no "left".
TEST_F(FormPositions, SectionNameFlags)
{
    FakeForm f(QStringLiteral("frmMain"), TFormBorderStyle::bsSizeable, QRect(0, 0, 100, 100));
    EXPECT_EQ(KLGetFormSectionName(nullptr, true, true, true), QString());
    EXPECT_EQ(KLGetFormSectionName(&f, false, false, false), QStringLiteral("frmMain"));
    EXPECT_EQ(KLGetFormSectionName(&f, true, false, false), QStringLiteral("frmMainPC1"));
    EXPECT_EQ(KLGetFormSectionName(&f, true, true, true), QStringLiteral("frmMainPC1"));   // one monitor
    twoMonitors();
    EXPECT_EQ(KLGetFormSectionName(&f, true, true, false), QStringLiteral("frmMainPC1_2"));
    EXPECT_EQ(KLGetFormSectionName(&f, false, true, false), QStringLiteral("frmMain_2"));
    EXPECT_EQ(KLGetFormSectionName(&f, true, true, true), QStringLiteral("frmMainPC1"));
    // The fallback names the computer even without the computer flag.
    EXPECT_EQ(KLGetFormSectionName(&f, false, true, true), QStringLiteral("frmMainPC1"));
    // A stored "left" is what turns a section into a usable one; from then on the same call
    // returns the name with the count.
    store.WriteInteger(QStringLiteral("frmMainPC1_2"), QStringLiteral("left"), 50);
    EXPECT_EQ(KLGetFormSectionName(&f, true, true, true), QStringLiteral("frmMainPC1_2"));
}

// Restoring and saving must pick the same section. At first the two-monitor section holds just a
// width, so 11 and 800 come from the shared entry and the changed width goes back there. Once it
// has a left position of its own, both directions switch to it and the shared entry stays as it
// was.
TEST_F(FormPositions, TwoMonitorsShareTheOneMonitorEntryUntilTheirOwnHoldsLeft)
{
    twoMonitors();
    const QString single = QStringLiteral("frmMainPC1");
    const QString dual = QStringLiteral("frmMainPC1_2");
    store.WriteInteger(single, QStringLiteral("left"), 11);
    store.WriteInteger(single, QStringLiteral("width"), 800);
    store.WriteInteger(dual, QStringLiteral("width"), 900);   // no "Left": not used
    FakeForm f(QStringLiteral("frmMain"), TFormBorderStyle::bsSizeable, QRect(0, 0, 100, 100));
    KLRestoreFormPositionAll(&f, false);
    EXPECT_EQ(f.left(), 11);
    EXPECT_EQ(f.width(), 800);
    f.setWidth(700);
    KLSaveFormPositionAll(&f);
    EXPECT_EQ(stored(single, QStringLiteral("width")), 700);
    EXPECT_EQ(stored(dual, QStringLiteral("width")), 900);

    // Written with a capital letter on purpose: the code looks for "left", so keys have to be
    // found regardless of case.
    store.WriteInteger(dual, QStringLiteral("Left"), 2500);
    KLRestoreFormPositionAll(&f, false);
    EXPECT_EQ(f.left(), 2500);
    EXPECT_EQ(f.width(), 900);
    f.setLeft(2100);
    KLSaveFormPositionAll(&f);
    EXPECT_EQ(stored(dual, QStringLiteral("left")), 2100);
    EXPECT_EQ(stored(single, QStringLiteral("left")), 11);
}

// With the setting off, the size is cut from 3000 x 2000 to the work area of 1920 x 1040, but a
// left of -5000 is taken as it is. With the setting on, left becomes 0, and top drops from 30 to 0
// because 30 + 1040 would reach below the work area.
TEST_F(FormPositions, StoredSizeIsCutToTheWorkAreaAndStoredLeftIsNotLimited)
{
    const QString sec = QStringLiteral("frmBigPC1");
    store.WriteInteger(sec, QStringLiteral("width"), 3000);
    store.WriteInteger(sec, QStringLiteral("height"), 2000);
    store.WriteInteger(sec, QStringLiteral("left"), -5000);
    store.WriteInteger(sec, QStringLiteral("top"), 30);
    FakeForm f(QStringLiteral("frmBig"), TFormBorderStyle::bsSizeToolWin, QRect(0, 0, 100, 100));
    KLRestoreFormPositionAll(&f, false);
    EXPECT_EQ(f.geometry(), QRect(-5000, 30, 1920, 1040)) << str(f.geometry());

    // The on-screen setting pulls it back.
    KLSetKeepFormsOnScreen(true);
    store.WriteInteger(sec, QStringLiteral("width"), 600);
    KLRestoreFormPositionAll(&f, false);
    EXPECT_EQ(f.geometry(), QRect(0, 0, 600, 1040)) << str(f.geometry());
}

// A dialog border cannot be resized, so the stored 999 x 888 is ignored while position and state
// are applied; the state 1 stands for minimized. Saving is skipped altogether for such a form,
// which leaves the stored left at 120 although the form now stands at 1.
TEST_F(FormPositions, FixedBorderKeepsItsSizeButRestoresPositionAndState)
{
    const QString sec = QStringLiteral("dlgFixedPC1");
    store.WriteInteger(sec, QStringLiteral("width"), 999);
    store.WriteInteger(sec, QStringLiteral("height"), 888);
    store.WriteInteger(sec, QStringLiteral("left"), 120);
    store.WriteInteger(sec, QStringLiteral("top"), 130);
    store.WriteInteger(sec, QStringLiteral("WindowState"), 1);
    FakeForm f(QStringLiteral("dlgFixed"), TFormBorderStyle::bsDialog, QRect(0, 0, 400, 300));
    KLRestoreFormPositionAll(&f, false);
    EXPECT_EQ(f.geometry(), QRect(120, 130, 400, 300)) << str(f.geometry());
    EXPECT_EQ(f.state, TWindowState::wsMinimized);

    // Only sizeable forms are saved.
    f.setLeft(1);
    KLSaveFormPositionAll(&f);
    EXPECT_EQ(stored(sec, QStringLiteral("left")), 120);
}

TEST_F(FormPositions, MaximizedFormSavesOnlyItsStateAndRestoresWithTheLastNormalSize)
{
    FakeForm f(QStringLiteral("frmMax"), TFormBorderStyle::bsSizeable, QRect(10, 20, 640, 480));
    KLSaveFormPositionAll(&f);
    const QString sec = QStringLiteral("frmMaxPC1");
    EXPECT_EQ(stored(sec, QStringLiteral("width")), 640);
    EXPECT_EQ(stored(sec, QStringLiteral("left")), 10);
    EXPECT_EQ(stored(sec, QStringLiteral("WindowState")), 0);

    // A maximized form fills the work area, and storing those bounds would lose the size to return
    // to. Saving now writes just the state, 2, and keeps the earlier numbers, so the new form
    // below gets its normal size first and is maximized as well.
    f.state = TWindowState::wsMaximized;
    f.setBounds(0, 0, 1920, 1040);
    KLSaveFormPositionAll(&f);
    EXPECT_EQ(stored(sec, QStringLiteral("width")), 640);
    EXPECT_EQ(stored(sec, QStringLiteral("height")), 480);
    EXPECT_EQ(stored(sec, QStringLiteral("left")), 10);
    EXPECT_EQ(stored(sec, QStringLiteral("top")), 20);
    EXPECT_EQ(stored(sec, QStringLiteral("WindowState")), 2);

    FakeForm g(QStringLiteral("frmMax"), TFormBorderStyle::bsSizeable, QRect(0, 0, 100, 100));
    KLRestoreFormPositionAll(&g, false);
    EXPECT_EQ(g.geometry(), QRect(10, 20, 640, 480)) << str(g.geometry());
    EXPECT_EQ(g.state, TWindowState::wsMaximized);
}

TEST_F(FormPositions, SavingFollowsTheFlagsAndTheLogIn)
{
    FakeForm f(QStringLiteral("frmSave"), TFormBorderStyle::bsSizeable, QRect(10, 20, 640, 480));
    // With the position flag off, size and state are written to the given section, but no left or
    // top key is created.
    KLSaveFormPosition(&f, QStringLiteral("Own"), false);
    EXPECT_EQ(stored(QStringLiteral("Own"), QStringLiteral("width")), 640);
    EXPECT_FALSE(store.ValueExists(QStringLiteral("Own"), QStringLiteral("left")));
    EXPECT_FALSE(store.ValueExists(QStringLiteral("Own"), QStringLiteral("top")));
    EXPECT_EQ(stored(QStringLiteral("Own"), QStringLiteral("WindowState")), 0);
    // A null form is skipped without an error, for saving here and for restoring in the next test.
    KLSaveFormPosition(nullptr, QString(), true);

    // With nobody logged in the save must not leave even an empty section behind, which is why the
    // section and not a single key is looked up.
    KLClearCurrentUser();
    KLSaveFormPositionAll(&f);
    EXPECT_FALSE(store.SectionExists(QStringLiteral("frmSavePC1")));
}

TEST_F(FormPositions, RestoreWithoutStoreOrWithGivenSectionUsesDefaults)
{
    {
        // Null parameters mean that there is no store to read. The form is then centred in the
        // work area, (1920 - 800) / 2 = 560 and (1040 - 600) / 2 = 220, and its state goes back to
        // normal, although it was maximized before the call.
        ScopedKLUserParams none(nullptr);
        FakeForm f(QStringLiteral("frmNew"), TFormBorderStyle::bsSizeable, QRect(0, 0, 800, 600));
        f.state = TWindowState::wsMaximized;
        KLRestoreFormPositionAll(&f, false);
        EXPECT_EQ(f.geometry(), QRect(560, 220, 800, 600)) << str(f.geometry());
        EXPECT_EQ(f.state, TWindowState::wsNormal);
    }
    store.WriteInteger(QStringLiteral("Mine"), QStringLiteral("left"), 7);
    store.WriteInteger(QStringLiteral("Mine"), QStringLiteral("WindowState"), 9);   // unknown state
    FakeForm g(QStringLiteral("frmNew"), TFormBorderStyle::bsSizeable, QRect(0, 0, 800, 600));
    // The state is set to something other than normal beforehand, so the check shows that the
    // unknown stored value 9 was replaced by the default and not simply passed over.
    g.state = TWindowState::wsMinimized;
    KLRestoreFormPosition(&g, QStringLiteral("Mine"), false, true);
    EXPECT_EQ(g.left(), 7);
    EXPECT_EQ(g.state, TWindowState::wsNormal);
    // Without the position flag the position stays.
    FakeForm h(QStringLiteral("frmNew"), TFormBorderStyle::bsSizeable, QRect(33, 44, 800, 600));
    KLRestoreFormPosition(&h, QStringLiteral("Mine"), false, false);
    EXPECT_EQ(h.geometry(), QRect(33, 44, 800, 600));
    KLRestoreFormPosition(nullptr, QString(), true, true);
}

// Without a stored position the owner comes first, then the active form, then the work area.
// Certain panels, known by their class name, are not centred over: the monitor they are on is used
// instead, whole and not just its work area.
TEST_F(FormPositions, DefaultPositions)
{
    twoMonitors();
    FakeForm owner(QStringLiteral("frmOwner"), TFormBorderStyle::bsSizeable, QRect(-300, 900, 400, 200));
    FakeForm panel(QStringLiteral("frmPanel"), TFormBorderStyle::bsSizeToolWin, QRect(3000, 0, 200, 900),
                   QStringLiteral("TfrmTimePanel"));
    FakeForm clock(QStringLiteral("frmClock"), TFormBorderStyle::bsSizeToolWin, QRect(100, 100, 200, 100),
                   QStringLiteral("TfrmWTPunchClock"));
    FakeForm activeRight(QStringLiteral("frmActive"), TFormBorderStyle::bsSizeable, QRect(1700, 900, 400, 300));
    // Over the plain owner: -300 + (400 - 600) / 2 = -400. On the panel's monitor: 1920 + (1280 -
    // 600) / 2 = 2260. Over the active form 1700 - 100 = 1600 would run off, so it is limited to
    // 1920 - 600 = 1320. For the form 2000 wide the same limit gives 1920 - 2000 = -80, so a
    // negative position is the expected result there.
    struct Case {
        const char *what;
        TKLForm *owner;
        TKLForm *active;
        TFormBorderStyle style;
        QSize size;
        QPoint expected;
    } cases[] = {
        // over a plain owner, not limited
        {"owner", &owner, &activeRight, TFormBorderStyle::bsSizeable, QSize(600, 400), QPoint(-400, 800)},
        // on the monitor of a time panel / punch clock (whole monitor, not over the panel)
        {"panel", &panel, nullptr, TFormBorderStyle::bsSizeable, QSize(600, 400), QPoint(1920 + 340, 312)},
        {"clock", &clock, nullptr, TFormBorderStyle::bsSizeable, QSize(600, 400), QPoint(660, 340)},
        // over the active form, limited to the work area's width and height
        {"active", nullptr, &activeRight, TFormBorderStyle::bsSizeable, QSize(600, 400), QPoint(1320, 640)},
        {"active wide", nullptr, &activeRight, TFormBorderStyle::bsDialog, QSize(2000, 1200), QPoint(-80, -160)},
        // in the work area
        {"work area", nullptr, nullptr, TFormBorderStyle::bsSizeable, QSize(600, 400), QPoint(660, 320)},
    };
    for (const Case &c : cases) {
        screen->setActiveForm(c.active);
        FakeForm f(QStringLiteral("dlg"), c.style, QRect(QPoint(5, 5), c.size));
        f.owner = c.owner;
        KLRestoreFormPositionAll(&f, false);
        EXPECT_EQ(f.geometry().topLeft(), c.expected) << c.what << " " << str(f.geometry());
        EXPECT_EQ(f.geometry().size(), c.size) << c.what;
    }
    screen->setActiveForm(nullptr);
}

// The work area starts at y = 40, and this offset has to be added to the centred position: 40 +
// (1040 - 400) / 2 = 360. On a screen whose work area begins at 0, leaving it out would go
// unnoticed.
TEST_F(FormPositions, DefaultPositionInAWorkAreaBelowATopTaskBar)
{
    screen->setMonitors({TKLMonitor{QRect(0, 0, 1920, 1080), QRect(0, 40, 1920, 1040)}});
    FakeForm f(QStringLiteral("dlg"), TFormBorderStyle::bsSizeable, QRect(0, 0, 600, 400));
    KLRestoreFormPositionAll(&f, false);
    EXPECT_EQ(f.geometry().topLeft(), QPoint(660, 360)) << str(f.geometry());
}

// The flag takes precedence over the store: the saved left of 1500 is ignored and the form is
// centred over the active one, 100 + (1000 - 400) / 2 = 400 and 100 + (800 - 200) / 2 = 400.
TEST_F(FormPositions, CentreFlagCentresOverTheActiveForm)
{
    FakeForm active(QStringLiteral("frmActive"), TFormBorderStyle::bsSizeable, QRect(100, 100, 1000, 800));
    screen->setActiveForm(&active);
    store.WriteInteger(QStringLiteral("dlgPC1"), QStringLiteral("left"), 1500);
    FakeForm f(QStringLiteral("dlg"), TFormBorderStyle::bsSizeable, QRect(0, 0, 400, 200));
    KLRestoreFormPositionAll(&f, true);
    EXPECT_EQ(f.geometry().topLeft(), QPoint(400, 400)) << str(f.geometry());
    // The screen holds a bare pointer to a local form, so it is reset before that form goes out of
    // scope.
    screen->setActiveForm(nullptr);
}

TEST_F(FormPositions, CenterFormOnFormRules)
{
    twoMonitors();
    FakeForm f(QStringLiteral("dlg"), TFormBorderStyle::bsSizeable, QRect(7, 8, 400, 200));
    // A form cannot be centred over itself, so it must stay where it is; a null form is ignored.
    CenterFormOnForm(&f, &f);
    EXPECT_EQ(f.geometry(), QRect(7, 8, 400, 200));
    CenterFormOnForm(nullptr, &f);

    // Visible reference: centred over it, then kept on its monitor.
    FakeForm ref(QStringLiteral("ref"), TFormBorderStyle::bsSizeable, QRect(100, 100, 800, 600));
    CenterFormOnForm(&f, &ref);
    EXPECT_EQ(f.geometry().topLeft(), QPoint(300, 300));
    // Centring over the edge form gives -200 and 850. Both are brought back to 0 and 1040 - 200 =
    // 840, although the on-screen setting is off: this function keeps the form on the monitor
    // regardless of it.
    FakeForm edge(QStringLiteral("edge"), TFormBorderStyle::bsSizeable, QRect(-100, 900, 200, 100));
    CenterFormOnForm(&f, &edge);
    EXPECT_EQ(f.geometry().topLeft(), QPoint(0, 840));

    // Hidden reference: the work area of its monitor.
    FakeForm hidden(QStringLiteral("hidden"), TFormBorderStyle::bsSizeable, QRect(2000, 10, 300, 300));
    // A hidden form gives no sensible place to centre over, but its position still selects the
    // monitor. The result lies in the middle of the second work area: 1920 + (1280 - 400) / 2 and
    // (984 - 200) / 2 = 392.
    hidden.visible = false;
    CenterFormOnForm(&f, &hidden);
    EXPECT_EQ(f.geometry().topLeft(), QPoint(1920 + 440, 392));

    // No reference: the work area of the active form's monitor; without one nothing but staying visible.
    FakeForm active(QStringLiteral("active"), TFormBorderStyle::bsSizeable, QRect(10, 10, 300, 300));
    screen->setActiveForm(&active);
    CenterFormOnForm(&f, nullptr);
    EXPECT_EQ(f.geometry().topLeft(), QPoint(760, 420));
    // An active side panel wins over a visible reference.
    FakeForm panel(QStringLiteral("fav"), TFormBorderStyle::bsSizeToolWin, QRect(3000, 0, 200, 900),
                   QStringLiteral("TfrmFavoriten"));
    screen->setActiveForm(&panel);
    CenterFormOnForm(&f, &ref);
    EXPECT_EQ(f.geometry().topLeft(), QPoint(1920 + 440, 392));
    screen->setActiveForm(nullptr);
    // With neither a reference nor an active form there is nothing to centre on, so the form is
    // just pulled back to its nearest monitor: x ends at 3200 - 400 = 2800, and y, already inside,
    // stays at 50.
    f.setBounds(5000, 50, 400, 200);
    CenterFormOnForm(&f, nullptr);
    EXPECT_EQ(f.geometry().topLeft(), QPoint(1920 + 1280 - 400, 50));
}

// With the setting off the call changes nothing. With it on, the form is moved left and up until
// its right and bottom edges fit the second work area, giving 2800 and 684.
TEST_F(FormPositions, KeepFormOnScreenFollowsTheSetting)
{
    twoMonitors();
    FakeForm f(QStringLiteral("dlg"), TFormBorderStyle::bsSizeable, QRect(3100, 900, 400, 300));
    KeepFormOnScreen(&f);
    EXPECT_EQ(f.geometry().topLeft(), QPoint(3100, 900));
    KLSetKeepFormsOnScreen(true);
    KeepFormOnScreen(&f);
    EXPECT_EQ(f.geometry().topLeft(), QPoint(1920 + 1280 - 400, 984 - 300));
    // Larger than the work area: the left and top edges stay visible.
    FakeForm big(QStringLiteral("big"), TFormBorderStyle::bsSizeable, QRect(-50, -50, 3000, 2000));
    KeepFormOnScreen(&big);
    EXPECT_EQ(big.geometry().topLeft(), QPoint(0, 0));
    // Here left is the smallest int and top plus height is beyond the largest. The height cannot
    // fit either, so the rule for oversized forms applies and the top edge goes to 0.
    FakeForm far(QStringLiteral("far"), INT_MIN, INT_MAX - 5, 10, INT_MAX);
    KeepFormOnScreen(&far);
    EXPECT_EQ(far.left(), 0);
    EXPECT_EQ(far.top(), 0);
    KeepFormOnScreen(nullptr);
}

TEST_F(FormPositions, BadStoredValuesAndExtremeGeometry)
{
    // Values that are no 32-bit numbers read as the defaults.
    store.setText(QStringLiteral("[dlgPC1]\r\nleft=99999999999\r\ntop=abc\r\nwidth=\r\nWindowState=-1"));
    FakeForm f(QStringLiteral("dlg"), TFormBorderStyle::bsSizeable, QRect(0, 0, 600, 400));
    KLRestoreFormPositionAll(&f, false);
    EXPECT_EQ(f.geometry(), QRect(660, 320, 600, 400)) << str(f.geometry());
    EXPECT_EQ(f.state, TWindowState::wsNormal);

    // Sums beyond the int range stay inside it.
    KLSetKeepFormsOnScreen(true);
    FakeForm owner(QStringLiteral("owner"), INT_MAX, INT_MIN, INT_MIN, INT_MAX);
    // The width INT_MAX is cut to the work area's 1920, while the negative height is below that
    // limit and stays. The fields are read one by one because building a QRect from them would
    // overflow. Top is not checked; left has to end at 0 both after restoring and after centring
    // over the owner.
    FakeForm g(QStringLiteral("dlg2"), INT_MIN, INT_MAX, INT_MAX, INT_MIN);
    g.owner = &owner;
    KLRestoreFormPositionAll(&g, false);
    EXPECT_EQ(g.width(), 1920);
    EXPECT_EQ(g.height(), INT_MIN);
    EXPECT_EQ(g.left(), 0);
    screen->setActiveForm(&owner);
    CenterFormOnForm(&g, &owner);
    EXPECT_EQ(g.left(), 0);
    screen->setActiveForm(nullptr);
}

} // namespace
