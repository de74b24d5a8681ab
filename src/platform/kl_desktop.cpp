/*
 * Keeps one desktop host for the process behind a mutex and passes alerts to a replaceable hook.
 * Callers get a shared pointer copied under the lock, so a host replaced meanwhile lives until its
 * last user lets go.
 */
#include "kl_desktop.h"

#include <QDebug>

#include <mutex>

namespace kl {

namespace {
std::mutex desktopMutex;

std::shared_ptr<DesktopHost> &desktopSlot()
{
    static std::shared_ptr<DesktopHost> host = std::make_shared<HeadlessDesktopHost>();
    return host;
}
} // namespace

bool HeadlessDesktopHost::openUrl(const QString &url)
{
    m_lastUrl = url;
    qInfo().noquote() << QStringLiteral("Adresse (ohne Desktop nicht geöffnet): ") + url;
    return false;
}

std::shared_ptr<DesktopHost> CurrentDesktopHost()
{
    std::lock_guard lock(desktopMutex);
    return desktopSlot();
}

std::shared_ptr<DesktopHost> SetDesktopHost(std::shared_ptr<DesktopHost> host)
{
    if (!host)
        host = std::make_shared<HeadlessDesktopHost>();
    std::lock_guard lock(desktopMutex);
    // The slot is empty only between these two lines, which the lock hides from
    // CurrentDesktopHost.
    std::shared_ptr<DesktopHost> previous = std::move(desktopSlot());
    desktopSlot() = std::move(host);
    return previous;
}

KL_DEFINE_SLOT(KLShowDesktopAlertHook)

void ShowDesktopAlert(const TKLDesktopAlert &alert)
{
    // get() returns a copy, so the hook runs outside the slot's mutex and may replace itself.
    if (const TKLShowDesktopAlertHook hook = KLShowDesktopAlertHook().get())
        hook(alert);
    else
        qInfo().noquote() << QStringLiteral("Hinweis: ") + alert.message;
}

void ShowDesktopAlertSimple(const QString &message, int hideAfterMs, int imageIndex)
{
    TKLDesktopAlert alert;
    alert.message = message;
    alert.hideAfterMs = hideAfterMs;
    alert.imageIndex = imageIndex;
    ShowDesktopAlert(alert);
}

} // namespace kl
