#include "kl_progresswindowadapter.h"

#include "kl_funcsexport.h"

#include <QCoreApplication>
#include <QWidget>

namespace kl {

namespace {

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

void KLInstallExportProgressWindow()
{
    SetExportProgressFactory([](void *owner) -> std::unique_ptr<TKLProgressWindow> {
        auto window = CreateQVKLProgress(QStringLiteral("Export"), piGears, 0, 0, false, static_cast<QWidget *>(owner),
                                         true, 0);
        return std::make_unique<TOwningProgressWindow>(std::move(window));
    });
}

void TKLProgressWindowAdapter::ProcessMessages()
{
    QCoreApplication::processEvents();
}

} // namespace kl
