// The X11 foreground-window provider on a private X server: the test plays
// the window manager, setting the root window's _NET_ACTIVE_WINDOW and the
// window's _NET_WM_PID and _NET_WM_NAME; the program is read from the exe link.
#include "kl_x11foreground.h"

#include "kl_xserver.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <cstring>
#include <unistd.h>

using namespace kl;

namespace {

// A client of the private server that makes windows and sets their hints.
class WindowManagerPlay {
public:
    WindowManagerPlay()
    {
        c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c))
            return;
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    }
    ~WindowManagerPlay() { xcb_disconnect(c); }
    bool ok() const { return screen != nullptr; }

    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    xcb_window_t window()
    {
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        return w;
    }
    void setCardinal(xcb_window_t w, const char *name, xcb_atom_t type, quint32 value)
    {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(name), type, 32, 1, &value);
        xcb_aux_sync();
    }
    void setUtf8(xcb_window_t w, const char *name, const QByteArray &value)
    {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(name), atom("UTF8_STRING"), 8, uint32_t(value.size()),
                            value.constData());
        xcb_aux_sync();
    }
    void activate(xcb_window_t w) { setCardinal(screen->root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, w); }

    xcb_connection_t *c = nullptr;
    xcb_screen_t *screen = nullptr;

private:
    // Round trip: what was sent has reached the server before the provider asks.
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }
};

// A private X server, the test's window-manager client and the provider.
class X11ForegroundWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(x.error(), QString());
        wm = std::make_unique<WindowManagerPlay>();
        ASSERT_TRUE(wm->ok());
        provider = std::make_unique<TKLX11ForegroundWindowProvider>();
        ASSERT_TRUE(provider->Valid());
    }
    // The root window's properties are the test's: a server of its own.
    test::PrivateXServer x{test::PrivateXServer::Own};
    std::unique_ptr<WindowManagerPlay> wm;
    std::unique_ptr<TKLX11ForegroundWindowProvider> provider;
};

TEST_F(X11ForegroundWindow, NamesTheActiveWindowAndTheProgramOwningIt)
{
    EXPECT_EQ(provider->foregroundWindow(), 0u);   // no window manager has said anything yet

    const xcb_window_t editor = wm->window();
    wm->setCardinal(editor, "_NET_WM_PID", XCB_ATOM_CARDINAL, quint32(getpid()));
    wm->setUtf8(editor, "_NET_WM_NAME", QByteArrayLiteral("Größe 'A4'.txt"));
    wm->activate(editor);
    ASSERT_EQ(provider->foregroundWindow(), TKLWindowHandle(editor));
    TKLProcessProperties p;
    ASSERT_TRUE(provider->processProperties(editor, p));
    EXPECT_EQ(p.processName, QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    EXPECT_EQ(p.applicationName, QString());   // no file description: the log takes the process name
    EXPECT_EQ(p.windowTitle, QStringLiteral("Größe 'A4'.txt"));
}

TEST_F(X11ForegroundWindow, AWindowWithoutAReadableProgramNamesNone)
{
    const xcb_window_t noPid = wm->window();
    const xcb_window_t gone = wm->window();
    wm->setCardinal(gone, "_NET_WM_PID", XCB_ATOM_CARDINAL, 0x3FFFFFFFu);   // above any pid
    for (const xcb_window_t w : {noPid, gone}) {
        wm->activate(w);
        EXPECT_EQ(provider->foregroundWindow(), TKLWindowHandle(w));
        TKLProcessProperties p;
        EXPECT_FALSE(provider->processProperties(w, p)) << w;
        EXPECT_TRUE(p.processName.isEmpty());
    }
    TKLProcessProperties p;
    EXPECT_FALSE(provider->processProperties(0, p));
}

TEST(X11ForegroundWindowOffscreen, HasNoProvider)
{
    // The widget tests run offscreen: nothing to ask, nothing logged.
    EXPECT_EQ(KLCreateForegroundWindowProvider(), nullptr);
}

} // namespace
