// The terminal manager's commands: one dispatcher for the two places commands
// come from, the shared-memory command block (every second) and the queue in
// `cardreadercommands` (every minute), and a table of one handler per command
// code. A command reports what really happened, so a queued command that
// failed is tried again later and keeps its reason.
#include "cardreader.h"
#include "cardreadertexts_p.h"

#include "commandblock.h"
#include "dbexec.h"
#include "enumset.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kladconnection.h"
#include "kladquery.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace kl {

namespace {

// Width of `cardreadercommands.errortext`.
constexpr int kCommandErrortextWidth = 80;

QString commandText(int code)
{
    const QString name = KLWSCommandName(code);
    return name.isEmpty() ? QString::number(code) : QStringLiteral("%1 (%2)").arg(code).arg(name);
}

// One due row of the queue, read before any command runs: a command may
// take minutes and use the connection itself.
struct TQueuedCommand {
    QString key;
    QVariant commandnumber;
    QString commandparameter;
    int failcounter = 0;
};

// The command byte of a row, or the reason the row cannot be executed.
bool commandOfRow(const TQueuedCommand &row, quint8 &command, QString &reason)
{
    const QVariant &value = row.commandnumber;
    bool ok = false;
    const qlonglong number = value.isNull() ? 0 : value.toString().trimmed().toLongLong(&ok);
    if (value.isNull() || !ok) {
        reason = value.isNull() ? QStringLiteral("No command number")
                                : QStringLiteral("Command number is not a number: \"%1\"").arg(value.toString());
        return false;
    }
    // A byte as in the command block; a larger value must not wrap to another command.
    if (number < 0 || number > 255) {
        reason = QStringLiteral("Command number out of range: %1").arg(number);
        return false;
    }
    // No command takes a parameter: every command acts on all configured
    // terminals, and a parameter the sender meant must not be silently ignored.
    if (!row.commandparameter.trimmed().isEmpty()) {
        reason = QStringLiteral("Command %1 takes no parameter: \"%2\"")
                     .arg(commandText(int(number) & 0x7F), row.commandparameter.trimmed());
        return false;
    }
    command = static_cast<quint8>(number);
    return true;
}

QVariant timeValue(TDateTime t)
{
    return QVariant(t.toQDateTime());
}

// ---------------------------------------------------------------- the handlers
//
// One handler per command: it does its command's effect and reports how it
// went. Counting, the error counter, the texts and the log line are the
// dispatcher's (ExecuteReaderCommand).

// What a handler reports: nothing when the command did what it was asked;
// else the operation that failed and, when the handler knows it, why.
struct TCommandOutcome {
    QString operation;   // empty: done
    QString reason;      // empty: the dispatcher says whether any terminal was active
};

const TCommandOutcome kDone;

TCommandOutcome doneUnless(bool ok, const QString &operation)
{
    return ok ? kDone : TCommandOutcome{operation, QString()};
}

using TCommandHandler = TCommandOutcome (*)(TKLCardreader &);

// Codes that ask for nothing the manager does on its own: the service itself
// opens and closes the database and starts, stops and aborts.
TCommandOutcome nothingToDo(TKLCardreader &)
{
    return kDone;
}

// Commands whose action cannot fail: resetting counters, switching the log.
template <void (TKLCardreader::*action)()>
TCommandOutcome always(TKLCardreader &m)
{
    (m.*action)();
    return kDone;
}

TCommandOutcome uploadUsers(TKLCardreader &m)
{
    return doneUnless(m.WriteListUsers(), QStringLiteral("WriteListUsers"));
}

TCommandOutcome uploadStampmodes(TKLCardreader &m)
{
    return doneUnless(m.WriteListStampmodes(), QStringLiteral("WriteListStampmodes"));
}

TCommandOutcome restartDevice(TKLCardreader &m)
{
    // The restart reports its refusals through the error counter and
    // passes over terminals without a channel: both mean not restarted.
    int unreachable = 0;
    for (const auto &[id, rc] : m.ReaderConfigs())
        if (rc->active && !rc->isconnected)
            ++unreachable;
    const int errorsBefore = m.ErrorCount();
    m.RestartDevice();
    const int refused = m.ErrorCount() - errorsBefore;
    if (unreachable == 0 && refused <= 0)
        return kDone;
    return {QStringLiteral("RestartDevice"), QStringLiteral("%1 terminal(s) not connected, %2 refused")
                                                 .arg(unreachable)
                                                 .arg(std::max(refused, 0))};
}

TCommandOutcome reconnect(TKLCardreader &m)
{
    const QString operation = QStringLiteral("ReconnectReader");
    if (!m.ReconnectReader())
        return {operation, QString()};
    // Active-mode terminals call in by themselves; every other active
    // terminal must have its channel again.
    QStringList missing;
    for (const auto &[id, rc] : m.ReaderConfigs())
        if (rc->active && !rc->activemode && rc->commtype == klctLAN && !rc->isconnected)
            missing << rc->IP;
    if (missing.isEmpty())
        return kDone;
    return {operation, QStringLiteral("not connected %1").arg(missing.join(QStringLiteral(", ")))};
}

TCommandOutcome uploadSetup(TKLCardreader &m)
{
    return doneUnless(m.UpdateSetup(), QStringLiteral("UpdateSetup"));
}

TCommandOutcome uploadFirmware(TKLCardreader &m)
{
    return doneUnless(m.UpdateFirmware(), QStringLiteral("UpdateFirmware"));
}

TCommandOutcome setClock(TKLCardreader &m)
{
    return doneUnless(m.SetCorrectTimeAll(), QStringLiteral("SetCorrectTimeAll"));
}

TCommandOutcome networkscan(TKLCardreader &m)
{
    // A scan already under way answers 0 at once without scanning.
    if (m.isNetworkscanInProgress())
        return {QStringLiteral("NetworkscanForCardreaders"), QStringLiteral("a scan is already running")};
    m.NetworkscanForCardreaders(m.NetworkscanRange(), true);
    return kDone;
}

struct TCommandEntry {
    TKLWSCommand code;
    TCommandHandler handler;
};

// Every command, in the order of its code.
constexpr TCommandEntry kCommandHandlers[] = {
    {klcrNone, nothingToDo},
    {klcrOpenDatabase, nothingToDo},
    {klcrCloseDatabase, nothingToDo},
    {klcrStart, nothingToDo},
    {klcrStop, nothingToDo},
    {klcrResetAll, always<&TKLCardreader::ResetAll>},
    {klcrResetErrors, always<&TKLCardreader::ResetErrorCount>},
    {klcrResetCommands, always<&TKLCardreader::ResetCommandCount>},
    {klcrAbort, nothingToDo},
    {klcrUploadUsers, uploadUsers},
    {klcrUploadStampmodes, uploadStampmodes},
    {klcrRestartDevice, restartDevice},
    {klcrReconnect, reconnect},
    {klcrUploadSetup, uploadSetup},
    {klcrUploadFirmware, uploadFirmware},
    {klcrSetClock, setClock},
    {klcrSwitchLogOn, always<&TKLCardreader::SwitchLogOn>},
    {klcrSwitchLogOff, always<&TKLCardreader::SwitchLogOff>},
    {klcrNetworkscan, networkscan},
};
constexpr int kCommandHandlerCount = int(std::size(kCommandHandlers));
static_assert(kCommandHandlerCount == EnumCount<TKLWSCommand>, "one handler per command");

constexpr bool handlersInCodeOrder()
{
    for (int i = 0; i < kCommandHandlerCount; ++i)
        if (int(kCommandHandlers[i].code) != i || !kCommandHandlers[i].handler)
            return false;
    return true;
}
static_assert(handlersInCodeOrder(), "the handler table is indexed by the code");

// The handler of a code; none for a code without a command.
TCommandHandler handlerOf(int code)
{
    return code >= 0 && code < kCommandHandlerCount ? kCommandHandlers[code].handler : nullptr;
}

} // namespace

bool TKLCardreader::ExecuteReaderCommand(quint8 command, QString *errortext)
{
    const int code = command & 0x7F;
    QString error;
    const TCommandHandler handler = handlerOf(code);
    if (!handler) {
        error = QStringLiteral("Unknown command code %1").arg(code);
        IncErrorCount();
    } else {
        try {
            const TCommandOutcome outcome = handler(*this);
            if (!outcome.operation.isEmpty()) {
                const QString reason = !outcome.reason.isEmpty()       ? outcome.reason
                                       : CardreaderActiveCount() == 0 ? QStringLiteral("no active terminal")
                                                                      : QString();
                error = reason.isEmpty() ? QStringLiteral("%1 failed").arg(outcome.operation)
                                         : QStringLiteral("%1 failed: %2").arg(outcome.operation, reason);
            }
        } catch (const std::exception &e) {
            // A failure inside the action is the command's result; the queue row
            // must still be marked, and the next command still run.
            error = QStringLiteral("%1: %2").arg(KLWSCommandName(code), CardreaderExceptionText(e));
            IncErrorCount();
        }
    }
    if (!error.isEmpty())
        LogAlways(QStringLiteral("ERROR (command %1): %2").arg(commandText(code), error));
    if (errortext)
        *errortext = error;
    return error.isEmpty();
}

void TKLCardreader::CheckReaderCommands()
{
    if (!Active())
        return;
    // The command byte is taken and cleared in one step, and only the
    // service's own fields are written back: a command the monitoring tool
    // posts while this one runs stays in the block for the next second.
    QByteArray block;
    MMFTakeCommand(block);   // the zero block when the block cannot be had
    const quint8 command = static_cast<quint8>(block.at(KLCommandOfsCommand));
    if (command != 0) {
        Log(QStringLiteral("Executing command from shared memory: %1").arg(command));
        ExecuteReaderCommand(command);
        TKLCommandBlockData data;
        KLDecodeCommandBlock(block, data);
        data.CommandCount += 1;
        data.DateTimeExecuted = Now();
        data.Command = 0;
        block = KLBuildCommandBlock(data);
        IncCommandCount();
    }
    MMFWriteBackCommandBlock(block);
}

void TKLCardreader::CheckReaderCommandsDatabase()
{
    TKLADConnection *connection = Connection();
    if (!connection)
        return;
    std::vector<TQueuedCommand> rows;
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select * from cardreadercommands where date_success is null and failcounter <= 5 "
                           "and (date_tobeexecuted is null or date_tobeexecuted <= :now) order by date_created desc"),
            {}, false, connection);
        for (q->First(); !q->Eof(); q->Next()) {
            TQueuedCommand row;
            row.key = q->FieldByName(QStringLiteral("cardreadercommand_nr")).AsString();
            row.commandnumber = q->FieldByName(QStringLiteral("commandnumber")).Value();
            row.commandparameter = q->FieldByName(QStringLiteral("commandparameter")).AsString();
            row.failcounter = q->FieldByName(QStringLiteral("failcounter")).AsInteger();
            rows.push_back(row);
        }
    }
    for (const TQueuedCommand &row : rows) {
        if (Abort())
            break;
        quint8 command = 0;
        QString error;
        bool ok = false;
        if (commandOfRow(row, command, error)) {
            Log(QStringLiteral("Executing command from database: %1").arg(command));
            ok = ExecuteReaderCommand(command, &error);
            IncCommandCount();
        } else {
            IncErrorCount();
            LogAlways(QStringLiteral("ERROR (command from database %1): %2").arg(row.key, error));
        }
        const TDateTime now = Now();
        if (ok) {
            KLDBExecSQLParamsAdc(connection,
                                 QStringLiteral("update cardreadercommands set date_executed = ?, date_success = ? "
                                                "where cardreadercommand_nr = ?"),
                                 {timeValue(now), timeValue(now), row.key});
        } else {
            KLDBExecSQLParamsAdc(connection,
                                 QStringLiteral("update cardreadercommands set date_executed = ?, failcounter = ?, "
                                                "errortext = ? where cardreadercommand_nr = ?"),
                                 {timeValue(now), row.failcounter + 1, error.left(kCommandErrortextWidth), row.key});
        }
    }
}

} // namespace kl
