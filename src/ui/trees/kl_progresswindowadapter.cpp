/*
 * Shows a progress window at once and hands it to batches and exports behind the TKLProgressWindow
 * interface, closing it when the returned object is destroyed.
 */
#include "kl_progresswindowadapter.h"

#include "kl_funcsexport.h"

#include <QCoreApplication>
#include <QWidget>

namespace kl {

namespace {

// Listed first among the bases so that the window exists before the adapter base binds its
// reference to it, and outlives that base; a member would be constructed too late.
struct TProgressHolder {
    std::unique_ptr<TQVKLProgress> progress;
};

// The adapter that owns its window (the export keeps only the interface).
class TOwningProgressWindow : private TProgressHolder, public TKLProgressWindowAdapter {
public:
    explicit TOwningProgressWindow(std::unique_ptr<TQVKLProgress> window)
        : TProgressHolder{std::move(window)}, TKLProgressWindowAdapter(*progress)
    {
    }
    ~TOwningProgressWindow() override { progress->Close(); }
};

} // namespace

std::unique_ptr<TKLProgressWindow> KLCreateProgressWindow(const QString &caption, QWidget *owner, TProgressIcon icon)
{
    return std::make_unique<TOwningProgressWindow>(CreateQVKLProgress(caption, icon, 0, 0, false, owner, true, 0));
}

void KLInstallExportProgressWindow()
{
    SetExportProgressFactory([](void *owner) -> std::unique_ptr<TKLProgressWindow> {
        return KLCreateProgressWindow(QStringLiteral("Export"), static_cast<QWidget *>(owner), piGears);
    });
}

void TKLProgressWindowAdapter::ProcessMessages()
{
    // Clicks on Cancel are delivered here while a batch keeps the thread busy; other event
    // handlers can run too.
    QCoreApplication::processEvents();
}

} // namespace kl
