#include "kl_x11foreground.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace kl {

namespace {

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The raw value of a property; empty when absent or of another type.
QByteArray property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    if (name == XCB_ATOM_NONE || type == XCB_ATOM_NONE)
        return {};
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 4096), nullptr);
    QByteArray value;
    if (reply && reply->type == type)
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply) * (reply->format / 8));
    std::free(reply);
    return value;
}

quint32 cardinal(const QByteArray &value, bool *ok)
{
    *ok = value.size() >= 4;
    return *ok ? *reinterpret_cast<const quint32 *>(value.constData()) : 0;
}

} // namespace

struct TKLX11ForegroundWindowProvider::Private {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t activeWindow = XCB_ATOM_NONE, wmPid = XCB_ATOM_NONE, wmName = XCB_ATOM_NONE, utf8 = XCB_ATOM_NONE;
};

TKLX11ForegroundWindowProvider::TKLX11ForegroundWindowProvider(const QByteArray &display) : d(new Private)
{
    int screenNumber = 0;
    d->connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    if (xcb_connection_has_error(d->connection)) {
        xcb_disconnect(d->connection);
        d->connection = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(d->connection));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    d->root = it.data ? it.data->root : 0;
    d->activeWindow = internAtom(d->connection, "_NET_ACTIVE_WINDOW");
    d->wmPid = internAtom(d->connection, "_NET_WM_PID");
    d->wmName = internAtom(d->connection, "_NET_WM_NAME");
    d->utf8 = internAtom(d->connection, "UTF8_STRING");
}

TKLX11ForegroundWindowProvider::~TKLX11ForegroundWindowProvider()
{
    if (d->connection)
        xcb_disconnect(d->connection);
}

bool TKLX11ForegroundWindowProvider::Valid() const { return d->connection && d->root; }

TKLWindowHandle TKLX11ForegroundWindowProvider::foregroundWindow()
{
    if (!Valid())
        return 0;
    bool ok = false;
    const quint32 window = cardinal(property(d->connection, d->root, d->activeWindow, XCB_ATOM_WINDOW), &ok);
    return ok ? TKLWindowHandle(window) : 0;
}

bool TKLX11ForegroundWindowProvider::processProperties(TKLWindowHandle window, TKLProcessProperties &properties)
{
    properties = {};
    if (!Valid() || window == 0 || window > 0xFFFFFFFFu)
        return false;
    bool ok = false;
    const quint32 pid = cardinal(property(d->connection, xcb_window_t(window), d->wmPid, XCB_ATOM_CARDINAL), &ok);
    if (!ok || pid == 0)
        return false;
    // The program's path; a process of another user (or one that ended) keeps it to itself.
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (exe.isEmpty())
        return false;
    properties.processName = exe;
    properties.windowTitle =
        QString::fromUtf8(property(d->connection, xcb_window_t(window), d->wmName, d->utf8));
    return true;
}

std::shared_ptr<TKLForegroundWindowProvider> KLCreateForegroundWindowProvider()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return nullptr;
    auto provider = std::make_shared<TKLX11ForegroundWindowProvider>();
    return provider->Valid() ? provider : nullptr;
}

} // namespace kl
