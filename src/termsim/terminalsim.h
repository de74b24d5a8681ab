#pragma once
// The terminal simulator: plays any number of time-clock terminals on
// loopback (or any local) addresses and ports, speaking the terminal protocol
// (dfcomprotocol.h) as the real terminals would, and keeps everything the
// service did to them for tests and people to read back.
//
// Each terminal has a serial number, a firmware text, the global variable
// "COM.ACTIVE" ("1" in active mode, else "0"), a record layout, stored records
// kept until they are acknowledged, a list buffer and loaded lists, uploaded
// files and setup files, a clock, a restart (it refuses connections for
// resetDowntimeMs, then listens again), and the texts shown on its display.
//
// Record layout ("Datensatzbeschreibung"): one record type, 1, named
// "Buchung"; the record is byte 0 = the type, then the fields in this order,
// each exactly its length long:
//
//   field        type  length  content
//   df_name        3     16    terminal name, text (default "Terminal <serial>")
//   df_serial      1     10    terminal serial number, number as text
//   cardnumber     3     20    card number, text
//   user_nr        3     38    employee key (a GUID with braces), text
//   username       3     40    employee name, text
//   stamptime      2      7    century, year, month, day, hour, minute, second
//   stamptype      1      1    0 in, 1 out
//   stampmode      1      1    0 work time, 1 pause, 2 business errand
//   command        1      1    0 stamp, 1 account information
//
// Field types: 1 a number as text, 2 the seven date-time bytes, 3 text.
// Texts are Windows-1252, cut to the field's length and padded with NUL bytes.
// An injected record gives each field as text by name; a field left out takes
// its default: df_name and df_serial from the terminal, stamptime the current
// time (kl::Now()), stamptype, stampmode and command "0", the others empty.
// stamptime is written "yyyy-MM-dd hh:mm:ss" (or "yyyy-MM-ddThh:mm[:ss]");
// its numbers go into the seven bytes as given, unchecked, so a record with
// month 13 can be played; an empty or unreadable value gives seven zero bytes.
// The extra field "#type" sets the record's type byte (default 1), to play a
// record of a type the layout does not describe; "#size" pads the record
// with zero bytes to that many bytes in all (a record longer than any buffer
// the service reads into).
//
// Reading: DFCComCollectData reports the stored records and starts reading at
// the first; each DFCReadRecord gives the next one; DFCQuitRecord removes the
// one last read (it moves to the acknowledged records) and answers 1 while
// unread records follow, 2 after the last. A record read but not acknowledged
// stays stored and comes again after the next DFCComCollectData.
//
// Flooding (setFlood): the terminal never runs out of records. Once its
// stored records are all handed out, every DFCReadRecord makes up one more
// from the flood's record (stored like an injected one until it is
// acknowledged), DFCComCollectData reports kSimFloodBacklog records more than
// it stores, and every DFCQuitRecord answers that more follow.

#include "dfcomprotocol.h"
#include "kl_datetime.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace kl::termsim {

struct TSimRecord {
    QMap<QString, QString> fields;   // by layout field name
};

struct TSimDisplayMessage {
    QString text;
    int beepType = 0;
    int duration = 0;   // in 250 ms units
    TDateTime shownAt;
};

struct TSimTerminalConfig {
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;                                    // 0 = pick a free port
    int serial = 1001;
    QString firmware = QStringLiteral("V04.03.10");
    bool activeMode = false;                         // "COM.ACTIVE" answers "1"
    bool withLayout = true;                          // the default record layout
    int resetDowntimeMs = 2000;                      // refuses connections this long after a reset
    QString name;                                    // df_name of records; empty: "Terminal <serial>"
};

// Faults apply to the next `count` requests of the terminal (count 0 or less:
// to every request until TSimFault::None clears them):
// - ErrorCode: the request fails with errorCode (dfceRefused when 0).
// - Timeout: the request is never answered.
// - DropConnection: the terminal closes the connection on receiving it.
// - Garbage: the answer is unreadable; errorCode picks how: 0 a length above
//   any cap, 1 a frame with a wrong opcode, 2 an answer too short for its
//   values, 3 half an answer and then the connection closed.
// - MissingLayout: the next `count` layout requests find no layout.
enum class TSimFault { None, ErrorCode, Timeout, DropConnection, Garbage, MissingLayout };

// Restarted: the terminal listens again after a reset's downtime.
enum class TSimEvent {
    Connected,
    Disconnected,
    DisplayMessage,
    ClockSet,
    Reset,
    RecordAcknowledged,
    ListsLoaded,
    FileUploaded,
    SetupLoaded,
    AnyRequest,
    Restarted,
    DataCollected,   // a DFCComCollectData: one per poll of the terminal
};
constexpr int SimEventCount = static_cast<int>(TSimEvent::DataCollected) + 1;

// What a flooding terminal sends: `record` again and again; with `newCards`
// each record has a card number of its own, `record`'s card number (or "F"
// when it has none) followed by a running number from 1.
struct TSimFlood {
    TSimRecord record;
    bool newCards = false;
};
// How many records more than it stores a flooding terminal reports.
inline constexpr int kSimFloodBacklog = 100000;

// A list as the terminal holds it.
struct TSimList {
    int number = 0;
    int recordCount = 0;
    QByteArray data;
};

class TTerminalSimulator {   // runs on its own thread; every method thread-safe
public:
    TTerminalSimulator();
    ~TTerminalSimulator();
    TTerminalSimulator(const TTerminalSimulator &) = delete;
    TTerminalSimulator &operator=(const TTerminalSimulator &) = delete;

    // Index from 0; listening when it returns. -1 when the address cannot be
    // listened on (the reason in *error).
    int addTerminal(const TSimTerminalConfig &config, QString *error = nullptr);
    int terminalCount() const;
    TSimTerminalConfig config(int terminal) const;
    int port(int terminal) const;
    void kill(int terminal);                 // stops listening, drops connections
    void revive(int terminal);               // listens again on the same port
    void setSilent(int terminal, bool silent); // accepts connections, never answers (a time-out)
    bool isKilled(int terminal) const;
    bool isSilent(int terminal) const;
    bool isRestarting(int terminal) const;
    void injectRecord(int terminal, const TSimRecord &record);
    // Starts flooding with these records, or stops it (none). The records it
    // made up so far stay until they are acknowledged.
    void setFlood(int terminal, const std::optional<TSimFlood> &flood);
    bool isFlooding(int terminal) const;
    int floodRecordsMade(int terminal) const;
    void injectFault(int terminal, TSimFault fault, int errorCode = 0, int count = 1);
    // The terminal calls in (active mode): connects to host:port, greets, and
    // then serves requests on that connection. True when the greeting was answered.
    bool callIn(int terminal, const QString &host, int port, int timeoutMs);

    QList<TSimRecord> pendingRecords(int terminal) const;
    QList<TSimRecord> acknowledgedRecords(int terminal) const;
    QList<TSimDisplayMessage> displayMessages(int terminal) const;
    int clockSets(int terminal) const;
    QList<TDateTime> clockTimes(int terminal) const;   // the time of each clock set
    int resets(int terminal) const;
    QList<int> globVarKinds(int terminal) const;       // the kind of each variable asked for
    int connectionCount(int terminal) const;           // connections accepted or called in
    QList<QByteArray> lists(int terminal) const;       // bytes of each loaded list, by list number
    QList<TSimList> loadedLists(int terminal) const;
    QList<TSimList> listBuffer(int terminal) const;
    QMap<QString, QByteArray> files(int terminal) const; // uploaded/setup files by name
    QMap<QString, QByteArray> setupFiles(int terminal) const; // the setup files alone
    int eventCount(int terminal, TSimEvent event) const;
    bool waitFor(int terminal, TSimEvent event, int atLeast, int timeoutMs) const; // until eventCount >= atLeast

    struct TImpl;

private:
    std::unique_ptr<TImpl> d;
};

// The layout every terminal with a layout reports.
QList<kl::dfcom::TLayoutRecord> SimDefaultLayout();
// The record's bytes under the default layout (defaults as above, taken from
// config); `effective` receives the field values as stored.
QByteArray SimEncodeRecord(const TSimRecord &record, const TSimTerminalConfig &config, TSimRecord *effective = nullptr);

// Names for the control channel: "connected", "display-message", ...; "error",
// "timeout", "drop", "garbage", "missing-layout", "none".
QString SimEventName(TSimEvent event);
std::optional<TSimEvent> SimEventFromName(const QString &name);
QString SimFaultName(TSimFault fault);
std::optional<TSimFault> SimFaultFromName(const QString &name);

} // namespace kl::termsim
