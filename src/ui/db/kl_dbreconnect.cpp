/*
 * Shows a modal dialog after a lost connection and retries until the database answers or the user
 * ends the program. Showing it starts a timer; each tick clicks the connect button, so timed and
 * manual attempts take the same path. An attempt pings the server if its address is known, then
 * reconnects; failure restarts the timer, success clears ConnectionLost and accepts the dialog.
 * The entry point ShowDBReconnect lets one dialog exist at a time through g_shown and must set the
 * connection, address and areconnect before the dialog is run.
 */
#include "kl_dbreconnect.h"

#include "dbexec.h"
#include "kl_clock.h"
#include "kl_formplacement.h"
#include "kl_formstyle.h"
#include "kl_hook.h"
#include "kl_sysutils.h"
#include "kl_wizardheader.h"
#include "kladconnection.h"
#include "kladquery.h"

#include <QApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kl {

namespace {

// True while ShowDBReconnect is running its dialog. The dialog runs event loops, so code called
// from them could ask for a second one.
bool g_shown = false;

const QString kDefaultTitle = QStringLiteral("Datenbankverbindung unterbrochen");

} // namespace

// Holds the action that btnTerminateClick runs; while it is empty, the application is told to quit
// instead.
KL_DEFINE_SLOT(KLReconnectTerminateActionHook)

TKLTerminateProgram KLSetReconnectTerminateAction(TKLTerminateProgram action)
{
    return KLReconnectTerminateActionHook().set(std::move(action));
}

bool KLDBReconnectDialogShown() { return g_shown; }

QString TfrmKLDBReconnect::StatusLine(const QString &text)
{
    return TimeToStr(Now()) + QStringLiteral(": ") + text;
}

TfrmKLDBReconnect::TfrmKLDBReconnect(QWidget *owner) : QDialog(owner), m_timings(KLReadReconnectTimings())
{
    setObjectName(QStringLiteral("frmKLDBReconnect"));
    setWindowTitle(QStringLiteral("Vantrel"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    KLSetFormBorderStyle(this, TFormBorderStyle::bsDialog);
    // The dialog must not take the focus from what the user is typing into.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(480, 340);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    header = new TqvWizardheader(this);
    header->setObjectName(QStringLiteral("dialogheader"));
    header->SetTitel(kDefaultTitle);
    header->SetText({QStringLiteral("Die Verbindung zur Datenbank wurde getrennt. Bitte stellen Sie die "
                                    "physikalische Verbindung zum Server wieder her und drücken den Verbinden-Knopf.")});
    // The header sizes itself only outside a layout.
    header->setFixedHeight(92);
    layout->addWidget(header);

    auto *group = new QGroupBox(QStringLiteral("Statusmeldung"), this);
    group->setObjectName(QStringLiteral("gbStatus"));
    auto *groupLayout = new QVBoxLayout(group);
    memo = new QPlainTextEdit(group);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    groupLayout->addWidget(memo);
    auto *groupRow = new QHBoxLayout;
    groupRow->setContentsMargins(12, 8, 12, 0);
    groupRow->addWidget(group);
    layout->addLayout(groupRow, 1);

    paButtons = new QWidget(this);
    paButtons->setObjectName(QStringLiteral("paButtons"));
    auto *buttons = new QHBoxLayout(paButtons);
    buttons->setContentsMargins(12, 4, 12, 0);
    buttons->addStretch(1);
    btnConnect = new QPushButton(QStringLiteral("&Verbinden"), paButtons);
    btnConnect->setObjectName(QStringLiteral("btnConnect"));
    btnConnect->setToolTip(QStringLiteral("Verbindung zum Datenbankserver herstellen"));
    btnConnect->setDefault(true);
    btnMinimize = new QPushButton(QStringLiteral("&Minimieren"), paButtons);
    btnMinimize->setObjectName(QStringLiteral("btnMinimize"));
    btnMinimize->setToolTip(QStringLiteral("Fenster minimieren"));
    btnTerminate = new QPushButton(QStringLiteral("Beenden"), paButtons);
    btnTerminate->setObjectName(QStringLiteral("btnTerminate"));
    btnTerminate->setToolTip(QStringLiteral("Programm beenden"));
    buttons->addWidget(btnConnect);
    buttons->addWidget(btnMinimize);
    buttons->addWidget(btnTerminate);
    layout->addWidget(paButtons);

    TimerButtonClick = new QTimer(this);
    TimerButtonClick->setObjectName(QStringLiteral("TimerButtonClick"));
    TimerButtonClick->setInterval(100);
    TimerButtonClick->setSingleShot(false);

    connect(btnConnect, &QPushButton::clicked, this, [this] { btnConnectClick(); });
    connect(btnMinimize, &QPushButton::clicked, this, [this] { btnMinimizeClick(); });
    connect(btnTerminate, &QPushButton::clicked, this, [this] { btnTerminateClick(); });
    connect(TimerButtonClick, &QTimer::timeout, this, [this] { TimerButtonClickTimer(); });
    ApplyFormStyle(this);
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. They must not restart a countdown or announce it twice, and neither must a show while
// the timer runs.
void TfrmKLDBReconnect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || TimerButtonClick->isActive())
        return;
    // The first wait depends on areconnect; TimerButtonClickTimer switches later waits to
    // reconnectDelay.
    TimerButtonClick->setInterval(areconnect ? m_timings.initialDelay : m_timings.reconnectDelay);
    TimerButtonClick->start();
    announceRetry();
}

void TfrmKLDBReconnect::announceRetry()
{
    memo->appendPlainText(QStringLiteral(" "));
    // The interval is in milliseconds and the division drops the rest: 10000 gives 10, 2500 gives
    // 2. The interval must therefore be set before this method is called.
    memo->appendPlainText(QStringLiteral("Teste Verbindung erneut in %1 Sekunden ...").arg(TimerButtonClick->interval() / 1000));
}

void TfrmKLDBReconnect::TimerButtonClickTimer()
{
    // The timer repeats, so it is stopped before the attempt; otherwise it could fire again while
    // the attempt processes events.
    TimerButtonClick->stop();
    TimerButtonClick->setInterval(m_timings.reconnectDelay);
    btnConnect->click();
}

// Waits without freezing the window: the local loop keeps repainting and timers going but holds
// back user input. A negative time counts as zero.
void TfrmKLDBReconnect::wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(qMax(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TfrmKLDBReconnect::btnConnectClick()
{
    // A click while an attempt runs (the buttons are hidden then) does nothing.
    if (!btnConnect->isEnabled() || !aADConnection)
        return;
    // A manual click can come in the middle of a countdown, which ends here. The timer runs again
    // only if this attempt fails.
    TimerButtonClick->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    btnConnect->setEnabled(false);
    btnMinimize->setEnabled(false);
    btnTerminate->setEnabled(false);
    paButtons->hide();
    try {
        memo->setPlainText(StatusLine(QStringLiteral("Verbindung wird hergestellt. Bitte warten ...")));
        if (!aServerIP.isEmpty()) {
            memo->appendPlainText(QStringLiteral(" "));
            memo->appendPlainText(StatusLine(QStringLiteral("Prüfe Serververfügbarkeit unter:") + QLatin1Char(' ') + aServerIP));
        }
        QApplication::processEvents();
        repaint();
        // Without a server address there is nothing to ping, so the server counts as reachable and
        // the database is tried directly.
        bool reachable = true;
        if (!aServerIP.isEmpty() &&
            !PingHost(aServerIP.toLocal8Bit(), m_timings.reconnectPingCount, m_timings.pingTimeout,
                      KLDBServerPort(*aADConnection))) {
            reachable = false;
            wait(1000);
            memo->setPlainText(StatusLine(QStringLiteral("Server nicht erreichbar: ") + aServerIP));
        }
        if (reachable) {
            memo->appendPlainText(StatusLine(QStringLiteral("Versuche Datenbankverbindung herzustellen ...")));
            QApplication::processEvents();
            // A std::exception thrown here skips the success steps and lands in the catch below,
            // which shows its text; m_closingOk then stays false.
            KLDBReconnectAttempt(*aADConnection);
            memo->setPlainText(StatusLine(QStringLiteral("Die Verbindung zur Datenbank wurde wieder hergestellt")));
            // Keeps the success message readable for a moment before the dialog closes.
            wait(m_timings.reconnectPingDelay);
            aADConnection->ConnectionLost = false;
            m_closingOk = true;
        }
    } catch (const std::exception &e) {
        memo->setPlainText(StatusLine(QString::fromUtf8(e.what())));
    }
    // Covers both failures, an unreachable server and an exception. The announcement is appended,
    // so the reason stays visible above it.
    if (!m_closingOk) {
        announceRetry();
        TimerButtonClick->start();
    }
    btnConnect->setEnabled(true);
    btnMinimize->setEnabled(true);
    btnTerminate->setEnabled(true);
    paButtons->show();
    QApplication::restoreOverrideCursor();
    // Accepting comes last, after buttons and cursor are restored, because the override cursor
    // applies to the whole application and would outlive the dialog.
    if (m_closingOk)
        accept();
}

// Minimizes all visible top-level windows, this dialog included. The timer is left alone, so
// attempts go on in the background.
void TfrmKLDBReconnect::btnMinimizeClick()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->showMinimized();
}

void TfrmKLDBReconnect::btnTerminateClick()
{
    TimerButtonClick->stop();
    if (TKLTerminateProgram action = KLReconnectTerminateActionHook().get())
        action();
    else
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // The base version is called on purpose: this class's reject() would click the button again
    // and end up back here.
    QDialog::reject();
}

// QDialog also sends the title bar's close button here. During an attempt the button is disabled,
// so the dialog can't be closed under the running code.
void TfrmKLDBReconnect::reject()
{
    // Escape clicks "Beenden" (only while it is usable).
    if (btnTerminate->isEnabled())
        btnTerminate->click();
}

bool ShowDBReconnect(const QString &statusText, const QString &headerTitle, const QString &headerText,
                     bool areconnect, QWidget *owner, const QString &serverIP, TKLADConnection *adc)
{
    if (!adc)
        adc = KLDBMainConnection();
    // False here means that no dialog was shown; callers get the same value when the user ended
    // the dialog without a connection.
    if (!adc || g_shown || !adc->ReconnectActive())
        return false;
    g_shown = true;
    bool result = false;
    try {
        TfrmKLDBReconnect dialog(owner);
        dialog.areconnect = areconnect;
        dialog.aServerIP = serverIP;
        dialog.aADConnection = adc;
        if (!headerTitle.isEmpty())
            dialog.header->SetTitel(headerTitle);
        if (!headerText.isEmpty())
            dialog.header->SetText({headerText});
        // Set before the dialog is shown, because showEvent appends the retry announcement below
        // this text.
        dialog.memo->setPlainText(TfrmKLDBReconnect::StatusLine(statusText));
        PlaceFormOnOwner(&dialog);
        result = dialog.exec() == QDialog::Accepted;
    } catch (...) {
        // The flag has to be cleared on this path as well, or later calls would be refused for the
        // rest of the run.
        g_shown = false;
        throw;
    }
    g_shown = false;
    return result;
}

// Empty titles keep the constructor's texts, and areconnect false makes even the first automatic
// attempt wait for reconnectDelay.
bool KLDBReconnectDialogHandler(TKLADConnection &connection, const QString &message)
{
    return ShowDBReconnect(message, QString(), QString(), false, static_cast<QWidget *>(connection.ReconnectParentForm),
                           connection.ReconnectServerIP, &connection);
}

} // namespace kl
