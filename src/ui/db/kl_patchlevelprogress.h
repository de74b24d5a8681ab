#pragma once
// The desktop's window for a patch run ("System-Update" / "Datenbank
// erstellen"): banner, title, explanation, a running spinner, the level in
// progress, the status line and the sub-progress of the current level. The
// patch-level driver reports to it through its progress sink; a failed
// level's error list opens in a text window.

#include "patchdriver.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QFrame;

namespace kl {

class TqvProgressbar;

class TfrmPatchlevelProgress : public QDialog, public TKLPatchProgressSink {
    Q_OBJECT
public:
    explicit TfrmPatchlevelProgress(QWidget *owner = nullptr);
    ~TfrmPatchlevelProgress() override;

    // TKLPatchProgressSink
    void opened(bool creating) override;
    void title(const QString &text) override;
    void level(int level) override;
    void announce(int count) override;
    void step(int position, int max) override;
    void complete() override;
    void text(const QString &text, TKLPatchTextColour colour) override;
    void errors(const QString &caption, const QString &text) override;
    bool cancelled() const override;
    void pause(int milliseconds) override;
    void closed() override;

    // Status line and sub-progress bar visible only when they have something to show.
    void Displaystatus();
    bool SpinnerRunning() const;

    // The controls, by the names the tests look for.
    QLabel *lbTitle = nullptr;
    QLabel *lbText1 = nullptr;
    QLabel *lbPatchlevelInProgress = nullptr;
    QLabel *lbProgresstext = nullptr;
    TqvProgressbar *pbProgressSub = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void btnCancelClick();
    QProgressBar *m_spinner = nullptr;
    QFrame *m_paText = nullptr;
    int m_cancelTag = 0;
};

// The colour of a status text on the window: navy (0, 0, 128), green
// (0, 128, 0), red (255, 0, 0); the window's text colour otherwise.
QColor KLPatchTextColor(TKLPatchTextColour colour);

// The fixed waits of the window (1 s after a level, 3 s after the run), in
// percent: 100 normally; tests shorten them. Returns the previous value.
int KLSetPatchlevelProgressWaitPercent(int percent);

// The desktop's progress sink: opens a TfrmPatchlevelProgress for each run
// (at most one at a time, on the run's owner) and frees it when the run ends.
class TKLDesktopPatchProgress : public TKLPatchProgressSink {
public:
    ~TKLDesktopPatchProgress() override;
    void setOwner(void *owner) override { m_owner = static_cast<QWidget *>(owner); }
    void opened(bool creating) override;
    void title(const QString &text) override;
    void level(int level) override;
    void announce(int count) override;
    void step(int position, int max) override;
    void complete() override;
    void text(const QString &text, TKLPatchTextColour colour) override;
    void errors(const QString &caption, const QString &text) override;
    bool cancelled() const override;
    void pause(int milliseconds) override;
    void closed() override;

    // The window of the run in progress; none between runs.
    TfrmPatchlevelProgress *form() const { return m_form; }

private:
    QPointer<QWidget> m_owner;
    QPointer<TfrmPatchlevelProgress> m_form;
};

// The process-wide desktop sink (installed by KLInstallDesktopDatabaseDialogs).
TKLDesktopPatchProgress &KLDesktopPatchProgress();

} // namespace kl
