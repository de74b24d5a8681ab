// The dialogs "call" and "telephony-logger" of kl-viewhost.
#include "viewhost_telephony.h"

#include "configuration.h"
#include "kl_clock.h"
#include "ctidialogs.h"
#include "formctimakecall.h"
#include "kl_notifier.h"
#include "klfuncscti.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

namespace kl::viewhost {

namespace {

const QString kNoLine = QStringLiteral("Keine Telefonleitung: --telephony-script FILE spielt eine.");

// The line's first connected call.
const TelephonyCall *connectedCall(const TelephonyLine &line)
{
    for (const TelephonyCall &call : line.calls())
        if (call.state == tcsConnected)
            return line.findCall(call.id);
    return nullptr;
}

// Lets the line play its script until a call is connected, a call dialog has
// been shown or nothing is left to play (with the clock standing at --now,
// only what is due at once).
void playUntilConnected(ScriptedLine &line, int dialogsBefore)
{
    const auto done = [&] {
        return connectedCall(line) || TfrmCTIDialogBox::Opened() != dialogsBefore || line.pendingEvents() == 0
               || !line.isOpen();
    };
    line.pump();
    if (done())
        return;
    QEventLoop loop;
    QTimer check;
    check.setInterval(20);
    QDateTime last = CurrentLocalDateTime();
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        line.pump();
        const QDateTime now = CurrentLocalDateTime();
        if (done() || now == last)
            loop.quit();
        last = now;
    });
    check.start();
    loop.exec();
}

} // namespace

QWidget *OpenCallDialog(const TViewhostContext &, QWidget *owner)
{
    auto *line = qobject_cast<ScriptedLine *>(CTILine());
    if (!line) {
        ShowMessageOwner(owner, kNoLine, KLCTICaption, TMsgDlgType::mtInformation);
        return nullptr;
    }
    // The picture is of the call dialog: no desktop alert beside it.
    if (TConfiguration *config = KLConfiguration())
        config->CTI_Incoming_ShowInfo = config->CTI_Outgoing_ShowInfo = false;
    const int before = TfrmCTIDialogBox::Opened();
    playUntilConnected(*line, before);
    if (TfrmCTIDialogBox::Opened() != before)
        return nullptr;   // the connect action showed it
    const TelephonyCall *call = connectedCall(*line);
    if (!call) {
        ShowMessageOwner(owner, QStringLiteral("Das Skript bringt keinen verbundenen Anruf."), KLCTICaption,
                         TMsgDlgType::mtInformation);
        return nullptr;
    }
    QString contact, client;
    ShowCTIDialogBoxFor(owner, line, *call, contact, client);
    return nullptr;
}

QWidget *OpenMakeCallDialog(const TViewhostContext &context, QWidget *owner)
{
    // the client of --key, its contacts and numbers; nothing is dialled
    ShowCTIMakeCallDialog(owner, context.key, QString(), false, QString());
    return nullptr;
}

QWidget *OpenTelephonyLogger(const TViewhostContext &, QWidget *owner)
{
    // The logger shows the line's events; the calls are not acted on (no alert, no call dialog).
    if (TConfiguration *config = KLConfiguration())
        config->CTI_Incoming_Active = config->CTI_Outgoing_Active = false;
    ShowCTILogger(owner);
    TfrmDebugCTViewer *logger = TfrmDebugCTViewer::Instance();
    if (auto *line = qobject_cast<ScriptedLine *>(CTILine())) {
        line->pump();
        logger->TimerTick();
    }
    return logger;
}

} // namespace kl::viewhost
