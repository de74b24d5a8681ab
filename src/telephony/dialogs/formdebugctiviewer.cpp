// The telephony logger.

#include "formdebugctiviewer.h"
#include "ctidialogs.h"

#include "contactdialog.h"
#include "ctidialogrules.h"
#include "kl_notifier.h"
#include "klfuncscti.h"
#include "phonelookup.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

namespace {

// Shows the telephony events as text in a tool window of which g_logger holds the one in use. The
// constructor sets KLCTIDebugLogHook, through which the texts of CTIDebugLog arrive in AddLine,
// and the destructor empties it again. Apart from the events, a half-second timer keeps caption
// and status line up to date. ShowCTILogger makes the window on demand, and FreeCTILogger deletes
// it.
TfrmDebugCTViewer *g_logger = nullptr;

// The don't-show-again key of "not found".
const QString kNotFoundKey = QStringLiteral("{FCCA24AC-362C-4CA0-B049-7EE3B4B25F00}");

} // namespace

TfrmDebugCTViewer::TfrmDebugCTViewer(QWidget *owner) : TfrmKLBase(owner, QStringLiteral("frmDebugCTViewer"))
{
    setWindowFlag(Qt::Tool, true);
    setModal(false);
    setWindowTitle(KLCTILoggerCaption(nullptr));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actClear = ToolBar->addAction(QStringLiteral("Clear"), this, &TfrmDebugCTViewer::ClearClick);
    actSave = ToolBar->addAction(QStringLiteral("Save"), this, &TfrmDebugCTViewer::SaveClick);
    actRestart = ToolBar->addAction(QStringLiteral("Restart"), this, &TfrmDebugCTViewer::RestartClick);
    actCheckPhone = ToolBar->addAction(QStringLiteral("Check &phone number"), this, &TfrmDebugCTViewer::CheckPhoneClick);
    actCheckPhone->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    actCheckPhone->setShortcutContext(Qt::WindowShortcut);
    // The action is added to the window as well as to the tool bar, so Ctrl+F belongs to the
    // window and works even when the tool bar is not visible.
    addAction(actCheckPhone);
    layout->addWidget(ToolBar);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    Memo->setFont(mono);
    layout->addWidget(Memo, 1);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(true);
    lbStatus = new QLabel(StatusBar);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    StatusBar->addWidget(lbStatus, 1);
    layout->addWidget(StatusBar);
    Timer = new QTimer(this);
    Timer->setInterval(500);
    connect(Timer, &QTimer::timeout, this, &TfrmDebugCTViewer::TimerTick);
    Timer->start();
    resize(640, 420);
    // The first window becomes the logger. One made beside it gets no lines, and its destructor
    // leaves the hook alone because g_logger is not it.
    if (!g_logger)
        g_logger = this;
    // Captures nothing and goes through g_logger, so the hook holds no pointer to a window that
    // could be gone.
    KLCTIDebugLogHook().set([](const QString &line) {
        if (g_logger)
            g_logger->AddLine(line);
    });
    TimerTick();
}

TfrmDebugCTViewer::~TfrmDebugCTViewer()
{
    StoreGeometry(true);
    if (g_logger == this) {
        g_logger = nullptr;
        KLCTIDebugLogHook().set({});
    }
}

TfrmDebugCTViewer *TfrmDebugCTViewer::Instance()
{
    return g_logger;
}

void TfrmDebugCTViewer::AddLine(const QString &line)
{
    // appendPlainText starts a new paragraph by itself, so one trailing break is cut off;
    // otherwise an empty line would follow the entry.
    Memo->appendPlainText(line.endsWith(QLatin1Char('\n')) ? line.chopped(1) : line);
}

void TfrmDebugCTViewer::ClearClick()
{
    Memo->clear();
}

void TfrmDebugCTViewer::SaveClick()
{
    TFileQuery query;
    query.kind = TFileQueryKind::SaveFile;
    query.caption = QStringLiteral("Logfile speichern");
    query.filter = QStringLiteral("*.log(CTI-Log)|*.log");
    query.owner = this;
    QString path;
    if (!AskFileName(query, path) || path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed save
    // leaves an existing log as it was. A write error also makes commit fail, which is why write
    // itself is not checked.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        ShowErrorBox(file.errorString(), QStringLiteral("Logfile speichern"));
        return;
    }
    // Set before the text goes in, since the log holds phone numbers.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString text = Memo->toPlainText();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    file.write(text.toUtf8());
    if (!file.commit())
        ShowErrorBox(file.errorString(), QStringLiteral("Logfile speichern"));
}

void TfrmDebugCTViewer::RestartClick()
{
    KLRestartCTIShowingProgress(this);
    // Shows the new line at once instead of at the next tick.
    TimerTick();
}

void TfrmDebugCTViewer::CheckPhoneClick()
{
    QString number = m_lastNumber;
    if (!InputTextDialog(this, QStringLiteral("Kontakt suchen nach Nummer"), QStringLiteral("Telefonnummer"), number))
        return;
    // Kept even when no contact is found, so the next search starts with this number. A cancelled
    // input leaves the earlier one.
    m_lastNumber = number;
    const QString contact = FindContactByPhone(number, CTIOwnCountryCode(), CTIOwnAreaCode());
    if (!contact.isEmpty()) {
        OpenContactEdit(this, contact);
        return;
    }
    ShowMessageOwner(this,
                     QStringLiteral("Es konnte kein Kontakt mit der Telefonnummer \"%1\" gefunden werden.").arg(number),
                     QStringLiteral("Nicht gefunden"), TMsgDlgType::mtInformation, QString(), kNotFoundKey);
}

void TfrmDebugCTViewer::TimerTick()
{
    // Fetched anew at each tick, because a restart replaces the line and a kept pointer would
    // dangle.
    const TelephonyLine *line = CTILine();
    if (line) {
        setWindowTitle(KLCTILoggerCaption(line));
        lbStatus->setText(KLCTILoggerStatus(line));
    } else {
        setWindowTitle(KLCTILoggerCaption(nullptr));
        lbStatus->clear();
    }
}

void TfrmDebugCTViewer::showEvent(QShowEvent *event)
{
    RestoreGeometry(true);
    TfrmKLBase::showEvent(event);
}

void TfrmDebugCTViewer::hideEvent(QHideEvent *event)
{
    StoreGeometry(true);
    TfrmKLBase::hideEvent(event);
}

void TfrmDebugCTViewer::closeEvent(QCloseEvent *event)
{
    StoreGeometry(true);
    TfrmKLBase::closeEvent(event);
}

void ShowCTILogger(QWidget *owner)
{
    // The constructor stores the new window in g_logger, so no variable is needed here. If Qt
    // deletes it with its parent, the destructor clears g_logger and the next call makes a new
    // one.
    if (!g_logger)
        new TfrmDebugCTViewer(owner ? owner->window() : QApplication::activeWindow());
    g_logger->show();
    g_logger->raise();
    g_logger->activateWindow();
}

void FreeCTILogger()
{
    // The destructor resets g_logger, and deleting null does nothing, so a second call is
    // harmless.
    delete g_logger;
}

} // namespace kl
