/*
 * Opens help pages by topic or by numeric context, using one process-wide help system guarded by a
 * mutex. Topics go to the desktop when an online address is set, otherwise to the viewer in the
 * slot or a logging default. Contexts always use the help file, even if an online address exists.
 */
#include "klhelp.h"

#include "kl_desktop.h"
#include "kl_hook.h"
#include "kl_notifier.h"

#include <QDebug>

#include <mutex>

namespace kl {

namespace {

std::mutex g_helpMutex;
std::shared_ptr<TKLHelpSystem> g_help;

} // namespace

KL_DEFINE_SLOT(KLHelpViewerHook)

KL_DEFINE_SLOT(KLHelpContextViewerHook)

namespace {

int defaultHelpViewer(const QString &helpFile, const QString &windowDefinition, int mode, const QString &topic)
{
    qInfo().noquote() << QStringLiteral("Hilfethema (ohne Hilfeanzeige nicht geöffnet): %1 [%2, %3, %4]")
                             .arg(topic, helpFile, windowDefinition, QString::number(mode));
    return 0;
}

} // namespace

THelpContextViewer SetHelpContextViewer(THelpContextViewer viewer)
{
    return KLHelpContextViewerHook().set(std::move(viewer));
}

int ShowHelpContext(int context)
{
    // The local shared pointer keeps the help system alive while the viewer runs, even if another
    // thread replaces it.
    const std::shared_ptr<TKLHelpSystem> help = KLHelpSystem();
    if (!help) {
        ShowMessage(QString::fromUtf16(KLHelpNotInitializedText));
        return -1;
    }
    if (const THelpContextViewer viewer = KLHelpContextViewerHook().get())
        return viewer(help->HelpFile, context);
    qInfo().noquote() << QStringLiteral("Hilfekontext (ohne Hilfeanzeige nicht geöffnet): %1 [%2]")
                             .arg(QString::number(context), help->HelpFile);
    return 0;
}

std::shared_ptr<TKLHelpSystem> KLHelpSystem()
{
    std::lock_guard lock(g_helpMutex);
    return g_help;
}

std::shared_ptr<TKLHelpSystem> KLSetHelpSystem(std::shared_ptr<TKLHelpSystem> help)
{
    std::lock_guard lock(g_helpMutex);
    std::shared_ptr<TKLHelpSystem> previous = std::move(g_help);
    // Exchange happens under one lock, so no reader sees the moved-from state. The old object
    // leaves through the return value, and its destruction, if due, falls after the unlock.
    g_help = std::move(help);
    return previous;
}

THelpViewer SetHelpViewer(THelpViewer viewer)
{
    return KLHelpViewerHook().set(std::move(viewer));
}

// The caller must keep the object behind the raw pointer alive until the message at the end is
// closed.
int ShowHelpTopic(const TKLHelpSystem *help, const QString &topic)
{
    if (!help) {
        ShowMessage(QString::fromUtf16(KLHelpNotInitializedText));
        return -1;
    }
    // Base and topic are joined as they are, so the base must bring its own separator: "help/"
    // plus "a.htm" gives "help/a.htm".
    const QString link = help->URLBase.isEmpty() ? topic : help->URLBase + topic;
    const std::shared_ptr<DesktopHost> desktop = CurrentDesktopHost();
    int result = 0;
    if (!help->URLBase.isEmpty()) {
        desktop->openUrl(link);
    } else {
        const THelpViewer viewer = KLHelpViewerHook().get();
        result = viewer ? viewer(help->HelpFile, help->WindowDefinition, help->Mode, topic)
                        : defaultHelpViewer(help->HelpFile, help->WindowDefinition, help->Mode, topic);
    }
    // Checked after the topic was opened; this branch adds the link and message but leaves the
    // result unchanged.
    if (desktop->isCtrlDown()) {
        desktop->setClipboardText(link);
        desktop->bringToFront();
        // Both values go into one arg call, so a percent sequence inside the file name or link is
        // not taken for a placeholder.
        ShowMessage(QStringLiteral("Hilfethema:") + QString(85, u' ')
                    + QStringLiteral("\r\n\r\nCHM-Datei: %1\r\n\r\nTopic: %2\r\n\r\n(Link wurde in die Zwischenablage kopiert)")
                          .arg(help->HelpFile, link));
    }
    return result;
}

int ShowHelpTopic(const QString &topic)
{
    const std::shared_ptr<TKLHelpSystem> help = KLHelpSystem();
    // A null pointer is passed on deliberately: the overload answers it with the developer note
    // and -1.
    return ShowHelpTopic(help.get(), topic);
}

} // namespace kl
