#pragma once
// The simulator's control channel: TCP on a local address, one JSON object per
// line in each direction, one answer per request. Every answer carries "ok"
// (true or false) and, when false, "error" with the reason.
//
// Requests ("cmd" and its arguments; "terminal" is the index from 0):
//   ping
//   terminals                                   -> terminals: [{terminal, host, port, serial, ...}]
//   add-terminal  definition "host:port[,key=value...]" or config {...}  -> terminal, port
//   port          terminal                      -> port
//   kill | revive terminal
//   silent        terminal, on (bool)
//   inject-record terminal, fields {name: text}
//   flood         terminal, on (bool), fields {name: text}, newCards (bool)
//   fault         terminal, kind (none|error|timeout|drop|garbage|missing-layout), code, count
//   call-in       terminal, host, port, timeoutMs -> reached (bool)
//   wait          terminal, event, count, timeoutMs -> reached (bool), count (the event's count)
//   event-count   terminal, event               -> count
//   state         terminal                      -> everything below at once
//   pending | acknowledged | messages | clock | lists | files | events   terminal -> that part
//
// Terminal definition keys: serial=N, firmware=X, active=0|1, layout=0|1,
// downtime=MS, name=X (host:port first; port 0 picks a free port).

#include "terminalsim.h"

#include <QJsonObject>
#include <QString>

#include <atomic>
#include <memory>

namespace kl::termsim {

constexpr int SimDefaultControlPort = 7990;

// One terminal setting by key: host, port, serial, firmware, active, layout,
// downtime, name.
bool SimApplyTerminalOption(TSimTerminalConfig &config, const QString &key, const QString &value, QString *error);
// "host:port[,serial=N][,firmware=X][,active=1][,layout=0][,downtime=MS][,name=X]".
bool SimParseTerminalDefinition(const QString &definition, TSimTerminalConfig &config, QString *error);
QJsonObject SimConfigToJson(const TSimTerminalConfig &config);
bool SimConfigFromJson(const QJsonObject &json, TSimTerminalConfig &config, QString *error);

// Executes one request. A wait gives up early when *cancel turns true.
QJsonObject SimControlExecute(TTerminalSimulator &sim, const QJsonObject &request,
                              const std::atomic<bool> *cancel = nullptr);

// Serves the control channel on its own threads.
class TSimControlServer {
public:
    explicit TSimControlServer(TTerminalSimulator &sim);
    ~TSimControlServer();
    TSimControlServer(const TSimControlServer &) = delete;
    TSimControlServer &operator=(const TSimControlServer &) = delete;

    // Port 0 picks a free port. False (with the reason) when it cannot listen.
    bool listen(const QString &host, int port, QString *error = nullptr);
    int port() const;
    // Stops listening and ends every client connection (also one in a wait).
    void close();

    struct TImpl;

private:
    std::unique_ptr<TImpl> d;
};

// Sends one request to a control channel and reads its answer. False (with the
// reason) when there is no channel or no answer within timeoutMs.
bool SimControlRequest(const QString &host, int port, const QJsonObject &request, QJsonObject &response,
                       int timeoutMs, QString *error = nullptr);

} // namespace kl::termsim
