#pragma once
// The reconnect dialog ("Datenbankverbindung unterbrochen"): when a
// connection breaks it keeps trying to reopen it, optionally checking first
// whether the server's machine answers, and reports every step in its status
// box. The user may retry at once, minimise the program or end it.

#include "kl_hook.h"
#include "dbping.h"

#include <QDialog>
#include <QString>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace kl {

class TKLADConnection;
class TqvWizardheader;

class TfrmKLDBReconnect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKLDBReconnect(QWidget *owner = nullptr);

    // Opened by the lost-connection handler: the first attempt follows after the short delay.
    bool areconnect = false;
    // Host name or address to check before each attempt; empty: no check.
    QString aServerIP;
    // The connection to reopen (not owned).
    TKLADConnection *aADConnection = nullptr;

    TqvWizardheader *header = nullptr;
    QPlainTextEdit *memo = nullptr;
    QWidget *paButtons = nullptr;
    QPushButton *btnConnect = nullptr;
    QPushButton *btnMinimize = nullptr;
    QPushButton *btnTerminate = nullptr;
    QTimer *TimerButtonClick = nullptr;

    // One attempt to reopen the connection.
    void btnConnectClick();
    // A status line: the time of day, ": " and the text.
    static QString StatusLine(const QString &text);

public:
    void reject() override;   // Escape and closing the window end the program

protected:
    void showEvent(QShowEvent *event) override;

private:
    void TimerButtonClickTimer();
    void btnMinimizeClick();
    void btnTerminateClick();
    void announceRetry();
    void wait(int milliseconds);
    TKLReconnectTimings m_timings;
    bool m_closingOk = false;
};

// Shows the dialog for `adc` (none: the main connection) and returns true when
// the connection was reopened. Returns false at once, showing nothing, while
// another reconnect dialog is open or the connection's reconnect switch is
// off. Empty header title or text keep the dialog's own.
bool ShowDBReconnect(const QString &statusText, const QString &headerTitle, const QString &headerText,
                     bool areconnect, QWidget *owner, const QString &serverIP, TKLADConnection *adc = nullptr);

// Whether a reconnect dialog is open now.
bool KLDBReconnectDialogShown();

// What "Beenden" does to end the program (default: the application quits
// once its main loop runs again). Returns the previous action.
using TKLTerminateProgram = std::function<void()>;
TKLTerminateProgram KLSetReconnectTerminateAction(TKLTerminateProgram action);
// The slot behind it (tests stand in for the end of the program).
TTestHookSlot<TKLTerminateProgram> &KLReconnectTerminateActionHook();

// The handler the database layer calls after a statement lost its connection:
// the dialog for that connection with the driver's message.
bool KLDBReconnectDialogHandler(TKLADConnection &connection, const QString &message);

} // namespace kl
