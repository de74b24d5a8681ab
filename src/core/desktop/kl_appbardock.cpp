#include "kl_appbardock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

namespace kl {

namespace {

TKLAppBarRect barRect(const QRect &r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect qtRect(const TKLAppBarRect &r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

QWidget *widgetOfForm(TKLAppBarForm &form)
{
    auto *f = dynamic_cast<TKLAppBarWidgetForm *>(&form);
    return f ? f->widget() : nullptr;
}

// The form's window now (a change of the window flags makes a new one).
xcb_window_t windowOf(TKLAppBarForm &form, const TKLAppBarData &bar)
{
    const QWidget *w = widgetOfForm(form);
    return w ? xcb_window_t(w->winId()) : xcb_window_t(bar.window);
}

// The dock window of an X11 desktop. Qt knows no dock type of its own, so the
// window type and the struts go to the window directly on Qt's connection.
class TKLX11AppBarShell : public TKLAppBarShell {
public:
    explicit TKLX11AppBarShell(xcb_connection_t *connection) : m_c(connection) {}

    bool newBar(TKLAppBarForm &form, const TKLAppBarData &bar) override
    {
        return setType(windowOf(form, bar), "_NET_WM_WINDOW_TYPE_DOCK");
    }
    bool queryPos(TKLAppBarForm &, const TKLAppBarData &, TKLAppBarRect &) override
    {
        // X11 has no negotiation: the work area already leaves out the struts
        // of the other bars, and the window manager places docks as told.
        return true;
    }
    bool setPos(TKLAppBarForm &form, const TKLAppBarData &bar, TKLAppBarRect &rect) override
    {
        // showing the window may have given it its normal type again
        const xcb_window_t window = windowOf(form, bar);
        if (!setType(window, "_NET_WM_WINDOW_TYPE_DOCK"))
            return false;
        const xcb_screen_t *root = rootScreen();
        if (!root) {
            m_error = QStringLiteral("Kein X11-Bildschirm gefunden.");
            return false;
        }
        // struts count device pixels from the edges of the root window
        const QWidget *w = widgetOfForm(form);
        const qreal ratio = w ? w->devicePixelRatioF() : 1.0;
        const TKLAppBarRect device{int(rect.left * ratio), int(rect.top * ratio), int(rect.right * ratio),
                                   int(rect.bottom * ratio)};
        const std::array<std::uint32_t, 12> partial =
            KLAppBarStrutPartial(device, bar.edge, root->width_in_pixels, root->height_in_pixels);
        return change(window, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, 12, partial.data()) &&
               change(window, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, 4, partial.data());
    }
    bool removeBar(TKLAppBarForm &form, const TKLAppBarData &bar) override
    {
        const xcb_window_t window = windowOf(form, bar);
        for (const char *name : {"_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT"})
            if (!checked(xcb_delete_property_checked(m_c, window, atom(name))))
                return false;
        return setType(window, "_NET_WM_WINDOW_TYPE_NORMAL");
    }
    QString lastError() const override { return m_error; }

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    }
    const xcb_screen_t *rootScreen() const
    {
        const xcb_setup_t *setup = xcb_get_setup(m_c);
        return setup ? xcb_setup_roots_iterator(setup).data : nullptr;
    }
    bool checked(xcb_void_cookie_t cookie)
    {
        if (xcb_generic_error_t *error = xcb_request_check(m_c, cookie)) {
            m_error = QStringLiteral("Der Fenstermanager hat die Anfrage abgelehnt (X11-Fehler %1).")
                          .arg(int(error->error_code));
            free(error);
            return false;
        }
        return true;
    }
    bool change(xcb_window_t window, const char *property, xcb_atom_t type, uint32_t count, const void *data)
    {
        return checked(xcb_change_property_checked(m_c, XCB_PROP_MODE_REPLACE, window, atom(property), type, 32,
                                                   count, data));
    }
    bool setType(xcb_window_t window, const char *type)
    {
        const xcb_atom_t value = atom(type);
        return change(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, 1, &value);
    }

    xcb_connection_t *m_c;
    QString m_error;
};

} // namespace

// ---- the form

std::uintptr_t TKLAppBarWidgetForm::windowId() const
{
    return m_form ? std::uintptr_t(m_form->winId()) : 0;
}

int TKLAppBarWidgetForm::width() const
{
    return m_form ? m_form->width() : 0;
}

int TKLAppBarWidgetForm::height() const
{
    return m_form ? m_form->height() : 0;
}

TKLAppBarRect TKLAppBarWidgetForm::monitorBounds() const
{
    const QScreen *screen = m_form ? m_form->screen() : QGuiApplication::primaryScreen();
    return screen ? barRect(screen->geometry()) : TKLAppBarRect{};
}

TKLAppBarRect TKLAppBarWidgetForm::workArea() const
{
    const QScreen *screen = m_form ? m_form->screen() : QGuiApplication::primaryScreen();
    return screen ? barRect(screen->availableGeometry()) : TKLAppBarRect{};
}

void TKLAppBarWidgetForm::showDocked()
{
    QCoreApplication::processEvents();
    if (!m_form)
        return;
    m_form->setAttribute(Qt::WA_ShowWithoutActivating, true);
    m_form->move(0, 0);
    m_form->show();
}

void TKLAppBarWidgetForm::moveTo(const TKLAppBarRect &rect)
{
    QCoreApplication::processEvents();
    if (!m_form)
        return;
    m_form->setGeometry(qtRect(rect));
    m_form->update();
}

// ---- the stay-on-top window

QWidget *TKLWindowAppBarShell::widgetOf(TKLAppBarForm &form)
{
    QWidget *w = widgetOfForm(form);
    if (!w)
        m_error = QStringLiteral("Das Fenster der Leiste wurde nicht gefunden.");
    return w;
}

bool TKLWindowAppBarShell::newBar(TKLAppBarForm &form, const TKLAppBarData &)
{
    QWidget *w = widgetOf(form);
    if (!w)
        return false;
    if (!m_saved) {
        m_savedFlags = w->windowFlags();
        m_saved = true;
    }
    w->setWindowFlags(m_savedFlags | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    return true;
}

bool TKLWindowAppBarShell::queryPos(TKLAppBarForm &form, const TKLAppBarData &, TKLAppBarRect &)
{
    return widgetOf(form) != nullptr;
}

bool TKLWindowAppBarShell::setPos(TKLAppBarForm &form, const TKLAppBarData &, TKLAppBarRect &)
{
    return widgetOf(form) != nullptr;
}

bool TKLWindowAppBarShell::removeBar(TKLAppBarForm &form, const TKLAppBarData &)
{
    QWidget *w = widgetOf(form);
    if (!w)
        return false;
    if (m_saved) {
        const bool visible = w->isVisible();
        w->setWindowFlags(m_savedFlags);
        m_saved = false;
        if (visible)
            w->show();
    }
    return true;
}

std::unique_ptr<TKLAppBarShell> KLCreateAppBarShell()
{
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (xcb_connection_t *c = x11->connection())
            return std::make_unique<TKLX11AppBarShell>(c);
    return std::make_unique<TKLWindowAppBarShell>();
}

// ---- AppBarDock

AppBarDock::AppBarDock(QWidget *form, std::unique_ptr<TKLAppBarShell> shell)
    : m_form(form), m_shell(shell ? std::move(shell) : KLCreateAppBarShell())
{
}

AppBarDock::~AppBarDock()
{
    // a bar left registered would keep its strip of the screen
    try {
        Remove();
    } catch (const EKLAppBarError &) {
    }
}

bool AppBarDock::Register()
{
    return AppBarRegister(&m_form, m_bar, *m_shell);
}

void AppBarDock::SetEdge(TKLAppBarEdge edge)
{
    AppBarSetEdge(&m_form, m_bar, *m_shell, edge);
}

void AppBarDock::SetPos(bool useMonitorBounds)
{
    AppBarSetPos(&m_form, m_bar, *m_shell, useMonitorBounds);
}

void AppBarDock::Remove()
{
    AppBarRemove(&m_form, m_bar, *m_shell);
}

} // namespace kl
