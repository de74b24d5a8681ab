#pragma once
// The foreground window on an X11 desktop, as the window manager announces it
// through the EWMH hints: the root window's _NET_ACTIVE_WINDOW, the window's
// _NET_WM_PID and _NET_WM_NAME; the program is the process's exe link. Linux
// programs carry no file description, so the application name stays empty and
// the log uses the process name. On Wayland or offscreen no provider exists.

#include "klapplogger.h"

#include <QByteArray>

#include <memory>

namespace kl {

class TKLX11ForegroundWindowProvider : public TKLForegroundWindowProvider {
public:
    // Connects to the display (empty: $DISPLAY); Valid() tells whether it worked.
    explicit TKLX11ForegroundWindowProvider(const QByteArray &display = QByteArray());
    ~TKLX11ForegroundWindowProvider() override;

    bool Valid() const;
    TKLWindowHandle foregroundWindow() override;
    bool processProperties(TKLWindowHandle window, TKLProcessProperties &properties) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The provider of the running desktop: the X11 one when the application runs
// on X11 and the display answers; nullptr on Wayland, offscreen or without one.
std::shared_ptr<TKLForegroundWindowProvider> KLCreateForegroundWindowProvider();

} // namespace kl
