#pragma once
// The telephony logger ("CTI-Logger"): a tool window that shows the events
// of the line as text while it exists, restarts the line and looks a number
// up among the contacts. One logger a program; it stays until the end.

#include "kl_baseforms.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QTimer;
class QToolBar;

namespace kl {

class TfrmDebugCTViewer : public TfrmKLBase {
    Q_OBJECT
public:
    explicit TfrmDebugCTViewer(QWidget *owner);
    ~TfrmDebugCTViewer() override;

    QToolBar *ToolBar = nullptr;
    QAction *actClear = nullptr;        // "Clear"
    QAction *actSave = nullptr;         // "Save"
    QAction *actRestart = nullptr;      // "Restart"
    QAction *actCheckPhone = nullptr;   // "Check &phone number" (Ctrl+F)
    QPlainTextEdit *Memo = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *lbStatus = nullptr;
    QTimer *Timer = nullptr;

    // Appends one line of the event log.
    void AddLine(const QString &line);
    void ClearClick();
    // Asks for the file and writes the lines (the file readable by its owner only).
    void SaveClick();
    void RestartClick();
    // Asks for a number; a contact found opens in the contact dialog.
    void CheckPhoneClick();
    // The caption and the status line from the line.
    void TimerTick();

    // The logger; nullptr before the first ShowCTILogger.
    static TfrmDebugCTViewer *Instance();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_lastNumber;
};

// Creates the logger once and shows it (not modal).
void ShowCTILogger(QWidget *owner);
// Frees the logger (program end, tests).
void FreeCTILogger();

} // namespace kl
