#pragma once
// AppBarDock: a widget docked to an edge of its monitor as a desktop bar
// (kl_appbar.h has the sequence and the geometry). On X11 the window becomes
// a dock window (_NET_WM_WINDOW_TYPE_DOCK) that reserves its strip of the
// screen (_NET_WM_STRUT_PARTIAL, and _NET_WM_STRUT for older window
// managers); elsewhere (Wayland, offscreen) nothing can be reserved, so the
// bar is a frameless window that stays on top of the others on the work
// area. Each step raises EKLAppBarError when the window system refuses; the
// caller catches it and goes on undocked.

#include "kl_appbar.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace kl {

// The widget as docking sees it: its window, size and monitor.
class TKLAppBarWidgetForm : public TKLAppBarForm {
public:
    explicit TKLAppBarWidgetForm(QWidget *form) : m_form(form) {}

    QWidget *widget() const { return m_form; }

    std::uintptr_t windowId() const override;
    int width() const override;
    int height() const override;
    TKLAppBarRect monitorBounds() const override;
    TKLAppBarRect workArea() const override;
    // Qt forms do not snap to edges; the state is kept for the caller.
    void setScreenSnap(bool on) override { m_snap = on; }
    bool screenSnap() const { return m_snap; }
    void showDocked() override;
    void moveTo(const TKLAppBarRect &rect) override;

private:
    QPointer<QWidget> m_form;
    bool m_snap = true;
};

// The window system's app-bar messages for the running platform: the X11
// one when the application runs on X11, else the stay-on-top window.
std::unique_ptr<TKLAppBarShell> KLCreateAppBarShell();

// The stay-on-top window: registering makes the form frameless and keeps it
// above the others, removing gives it its flags back; positions are granted
// as proposed.
class TKLWindowAppBarShell : public TKLAppBarShell {
public:
    bool newBar(TKLAppBarForm &form, const TKLAppBarData &bar) override;
    bool queryPos(TKLAppBarForm &form, const TKLAppBarData &bar, TKLAppBarRect &rect) override;
    bool setPos(TKLAppBarForm &form, const TKLAppBarData &bar, TKLAppBarRect &rect) override;
    bool removeBar(TKLAppBarForm &form, const TKLAppBarData &bar) override;
    QString lastError() const override { return m_error; }

private:
    QWidget *widgetOf(TKLAppBarForm &form);
    Qt::WindowFlags m_savedFlags;
    bool m_saved = false;
    QString m_error;
};

// One docked widget: the record, its form and the shell of the platform.
class AppBarDock {
public:
    // The shell of the platform (KLCreateAppBarShell) unless one is given.
    explicit AppBarDock(QWidget *form, std::unique_ptr<TKLAppBarShell> shell = nullptr);
    ~AppBarDock();
    AppBarDock(const AppBarDock &) = delete;
    AppBarDock &operator=(const AppBarDock &) = delete;

    // AppBarRegister, AppBarSetEdge, AppBarSetPos and AppBarRemove on the record.
    bool Register();
    void SetEdge(TKLAppBarEdge edge);
    void SetPos(bool useMonitorBounds = false);
    void Remove();

    bool Registered() const { return m_bar.window != 0; }
    const TKLAppBarData &Data() const { return m_bar; }
    TKLAppBarWidgetForm &Form() { return m_form; }

private:
    TKLAppBarWidgetForm m_form;
    std::unique_ptr<TKLAppBarShell> m_shell;
    TKLAppBarData m_bar;
};

} // namespace kl
