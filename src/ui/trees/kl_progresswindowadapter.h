#pragma once
// The batches' progress window (TKLProgressWindow) served by a real progress
// window, so a batch run from a view shows its caption, lines, bar and
// details there and stops on the window's Cancel.

#include "kl_progress.h"
#include "projecttotals.h"

#include <memory>

namespace kl {

class TKLProgressWindowAdapter : public TKLProgressWindow {
public:
    // The progress must outlive the adapter.
    explicit TKLProgressWindowAdapter(TKLProgressController &progress) : m_progress(progress) {}

    void SetCaption(const QString &caption) override { m_progress.SetCaption(caption); }
    void SetMax(int max) override { m_progress.SetMax(max); }
    void SetText(const QString &text) override { m_progress.SetText(text); }
    void SetText2(const QString &text) override { m_progress.SetText2(text); }
    void SetPosition(int position) override { m_progress.SetPosition(position); }
    // A report line, not a finished step: no check mark.
    void AddDetail(const QString &line) override { m_progress.AddDetail(line, false); }
    bool Canceled() const override { return m_progress.Canceled(); }
    bool Paused() const override { return m_progress.IsPausing(); }
    void ProcessMessages() override;

private:
    TKLProgressController &m_progress;
};

// A progress window of the kit over the owner form, shown at once, behind the
// batches' interface; it owns the window and closes it when it goes.
std::unique_ptr<TKLProgressWindow> KLCreateProgressWindow(const QString &caption, QWidget *owner,
                                                          TProgressIcon icon = piNone);

// The export's progress windows (SetExportProgressFactory): a progress window
// over the export's owner form, shown at once, closed when the export is done.
// Desktop programs call it at start.
void KLInstallExportProgressWindow();

} // namespace kl
