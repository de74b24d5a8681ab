#pragma once
// What the general routines ask of the desktop: the keyboard state, the
// clipboard, opening an address in the user's browser and bringing the program
// to the front. Headless processes have no desktop: the default host answers
// "no key held", keeps clipboard text in memory and logs the addresses it was
// asked to open. The desktop installs a host that talks to the window system.

#include "kl_hook.h"

#include <QString>

#include <functional>
#include <memory>

namespace kl {

class DesktopHost {
public:
    virtual ~DesktopHost() = default;
    // Ctrl is held and Shift is not.
    virtual bool isCtrlOnlyDown() const = 0;
    // Ctrl is held (with or without other modifiers).
    virtual bool isCtrlDown() const = 0;
    // Shift is held.
    virtual bool isShiftDown() const = 0;
    // Escape is held.
    virtual bool isEscapeDown() const = 0;
    virtual void setClipboardText(const QString &text) = 0;
    virtual QString clipboardText() const = 0;
    // Opens the address with the desktop's handler; true when it was handed over.
    virtual bool openUrl(const QString &url) = 0;
    // Brings the program's main window to the front.
    virtual void bringToFront() = 0;
};

// No keyboard, an in-memory clipboard, addresses logged (and remembered) only.
class HeadlessDesktopHost : public DesktopHost {
public:
    bool isCtrlOnlyDown() const override { return false; }
    bool isCtrlDown() const override { return false; }
    bool isShiftDown() const override { return false; }
    bool isEscapeDown() const override { return false; }
    void setClipboardText(const QString &text) override { m_clipboard = text; }
    QString clipboardText() const override { return m_clipboard; }
    // Logs the address and answers false: there is nothing to open it with.
    bool openUrl(const QString &url) override;
    void bringToFront() override {}
    // The address of the last openUrl call.
    QString lastOpenedUrl() const { return m_lastUrl; }

private:
    QString m_clipboard;
    QString m_lastUrl;
};

// The host in force; the pointer keeps it alive while the caller uses it.
std::shared_ptr<DesktopHost> CurrentDesktopHost();
// Installs the host; nullptr restores a fresh headless host. Returns the previous one.
std::shared_ptr<DesktopHost> SetDesktopHost(std::shared_ptr<DesktopHost> host);

// Installs a host for the lifetime of the object (tests).
class ScopedDesktopHost {
public:
    explicit ScopedDesktopHost(std::shared_ptr<DesktopHost> host) : m_saved(SetDesktopHost(std::move(host))) {}
    ~ScopedDesktopHost() { SetDesktopHost(m_saved); }
    ScopedDesktopHost(const ScopedDesktopHost &) = delete;
    ScopedDesktopHost &operator=(const ScopedDesktopHost &) = delete;

private:
    std::shared_ptr<DesktopHost> m_saved;
};

// A desktop alert: a small window at the edge of the screen that closes by
// itself after a while (shown by the desktop side; headless: logged only).
struct TKLDesktopAlert {
    QString message;
    int hideAfterMs = 0;          // 0: stays until closed
    int imageIndex = -1;          // picture of the suite's icon list; -1 none
    bool withButtons = false;
    std::function<void(int tag)> onClick;   // tag 0: the alert itself, else the button's tag
    QString objectType;
    QString key;
    QString data;
};
using TKLShowDesktopAlertHook = std::function<void(const TKLDesktopAlert &alert)>;
// The desktop installs the window; tests watch through it.
THookSlot<TKLShowDesktopAlertHook> &KLShowDesktopAlertHook();
// Shows the alert through the hook; without one the message goes to the log.
void ShowDesktopAlert(const TKLDesktopAlert &alert);
// An alert that closes after hideAfterMs, without buttons, data or click handler.
void ShowDesktopAlertSimple(const QString &message, int hideAfterMs, int imageIndex = -1);

} // namespace kl
