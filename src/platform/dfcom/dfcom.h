#pragma once
// The terminal library: every call the card-reader service makes to a
// time-clock terminal. One method per library function, with the library's
// integer results and error codes; texts to and from a terminal are
// Windows-1252 bytes (QByteArray), converted by the caller.
//
// Channel: an integer the caller chooses (the terminal's id); address: the
// device address (always 254). Out-arguments are references; an error comes
// back as a positive code in `error` (0 = none).
//
// The process uses one library object (DFCom()); the default one speaks the
// terminal protocol over TCP (TDFComTcpLibrary, dfcomtcp.h). Any thread may
// call it; calls on one channel are serialised by the library.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

// Error codes the library reports (positive; 0 = no error).
enum TDFComError : int {
    dfceNone = 0,
    dfceNotOpen = 1,        // the channel is not open
    dfceTimeout = 2,        // the terminal did not answer in time
    dfceConnect = 3,        // no connection to the terminal
    dfceConnectionLost = 4, // the terminal closed the connection
    dfceProtocol = 5,       // the answer could not be read
    dfceNoLayout = 6,       // the terminal has no record layout
    dfceRefused = 7,        // the terminal refused the request
    dfceFile = 8,           // a file to send cannot be read
    dfceArgument = 9,       // an argument is out of range
    dfceBusy = 10,          // the channel is in use or restarting
};

// The language of an error text (DFCGetErrorText).
enum TDFComLanguage : int {
    dfclGerman = 0,
    dfclEnglish = 1,
};

// The settings of the wait for terminals that call in (DFCStartActiveConnection),
// as the card-reader service passes them: the terminals' device id, the
// keep-alive time-out, the most connections at once and the info flags (none).
inline constexpr int kDFComActiveDeviceId = 31;
inline constexpr int kDFComActiveAliveTimeout = 15;
inline constexpr int kDFComActiveMaxConnections = 50;
inline constexpr int kDFComActiveInfoFlags = 0;
// An argument kept for later use: always 0.
inline constexpr int kDFComReserved = 0;

// DFCGetGlobVar: the variable is named by its name (not by its number).
inline constexpr int kDFComGlobVarByName = 2;
// DFCMakeListe: the terminal's default list memory.
inline constexpr int kDFComDefaultListMemory = 0;
// DFCReset: restart the terminal.
inline constexpr int kDFComResetRestart = 1;
// DFCComSetTime: set the terminal's clock to this machine's local time now.
inline constexpr int kDFComClockLocalNow = 0;
// DFCComSendMessage: show the text, with no action for the employee.
inline constexpr int kDFComMessageNoAction = 0;

// One channel to open for DFCComOpenIVMany.
struct TDFComOpenRequest {
    int channel = 0;
    int address = 254;
    int mode = 3;
    QString host;
    int port = 8000;
    int timeoutMs = 3000;
};

class TDFComLibrary {
public:
    virtual ~TDFComLibrary() = default;

    // 1 = channel open, 0 = not (DFCGetLastError tells why: dfceConnect when
    // nothing listens, dfceTimeout when the terminal does not answer the
    // greeting in time, dfceArgument for a mode other than 3, an address
    // outside 0..255, a port outside 1..65535 or a time-out of 0 or less).
    // Opening an open channel closes it first.
    virtual int DFCComOpenIV(int channel, int address, int mode, const QString &host, int port, int timeoutMs) = 0;
    // Opens several channels at once: the connection attempts overlap, so the
    // whole call takes about one time-out however many terminals do not
    // answer. One result per request, in order, as DFCComOpenIV gives it
    // (a channel named twice ends up with the later request's connection).
    virtual std::vector<int> DFCComOpenIVMany(const std::vector<TDFComOpenRequest> &requests) = 0;
    virtual int DFCComClose(int channel) = 0;
    // The channel's TCP port; -1 = channel not open (also once the terminal
    // has closed the connection, or a call on it broke or timed out).
    virtual int DFCGetComPort(int channel) = 0;
    // The error code of the last call on the channel that went to the
    // terminal (or tried to), including a failed open; 0 when it succeeded or
    // before any. DFCGetComPort sets dfceConnectionLost when it finds the
    // connection gone. The caller asks for its text with DFCGetErrorText.
    virtual int DFCGetLastError(int channel) = 0;

    // 1 = waiting for the terminal to call in: the library listens on
    // host:port (on every address, taking calls from host only, when host is
    // not an address of this machine). Several may wait at once; stopping
    // ends all of them and drops the terminals that called in. deviceId,
    // aliveTimeout, maxConnections and infoFlags tune the wait (see
    // kDFComActiveDeviceId ...); this library takes every call from host and
    // keeps no keep-alive, so it accepts them and does not use them. reserved: 0.
    virtual int DFCStartActiveConnection(const QString &host, int port, int deviceId, int timeoutMs, int aliveTimeout,
                                         int maxConnections, int infoFlags, int reserved, int &error) = 0;
    virtual int DFCStopActiveConnection(int &error) = 0;

    // > 0 = serial set.
    virtual int DFCGetSeriennummer(int channel, int address, int &error, int &serial) = 0;
    // 1 = text in buffer (at most bufferSize - 1 bytes).
    virtual int DFCGetVersionFirmware(int channel, int address, QByteArray &buffer, int bufferSize, int &error) = 0;
    // 1 = value in buffer (at most bufferSize - 1 bytes). nameKind: how name
    // names the variable (kDFComGlobVarByName); sent to the terminal with it.
    virtual int DFCGetGlobVar(int channel, int address, const QByteArray &name, int nameKind, QByteArray &buffer,
                              int bufferSize, int &error) = 0;
    // The procedure (no arguments, returns 1) is called while the library
    // waits for the terminal's answer on this channel (about every 50 ms);
    // none removes it. It must not call the library on the same channel.
    virtual int DFCSetCallBack(int channel, std::function<int()> procedure) = 0;

    // 1 = layout loaded, 0 = no record layout (error dfceNoLayout) or failure.
    virtual int DFCLoadDatensatzbeschreibung(int channel, int address, int &error) = 0;
    // Number of stored records.
    virtual int DFCComCollectData(int channel, int address, int &error) = 0;
    // -1 error, 0 none, else the record's length; byte 0 of the record is its
    // type. `length` is the caller's buffer size on entry (above 0) and the
    // record's length on return; `record` receives the record followed by
    // zeros up to the buffer size. A record longer than the buffer gives -1
    // with dfceArgument, its first bytes (the buffer's size) in `record` and
    // its whole length in `length`; it counts as read, so DFCQuitRecord
    // acknowledges it. Reading goes on past a record that is not
    // acknowledged; DFCComCollectData starts again at the first stored one.
    virtual int DFCReadRecord(int channel, int address, QByteArray &record, int &length, int &error) = 0;
    // > 0 = layout of the record type known: its name and field count.
    virtual int DFCDatBDatensatz(int channel, int recordType, QByteArray &name, int &fieldCount) = 0;
    // > 0 = field (index from 0) described: name, type and length.
    virtual int DFCDatBFeld(int channel, int recordType, int fieldIndex, QByteArray &name, int &fieldType,
                            int &fieldLength) = 0;
    // Acknowledges the record last read; the terminal then drops it.
    // 1 = acknowledged and more unread records are stored, 2 = acknowledged and
    // it was the last one, 0 = failure (nothing read to acknowledge: dfceRefused).
    virtual int DFCQuitRecord(int channel, int address, int &error) = 0;

    // The terminal's list buffer: lists are built into it and then loaded
    // together. These two calls report errors through DFCGetLastError.
    // 1 = list buffer emptied.
    virtual int DFCClrListenBuffer(int channel) = 0;
    // 1 = list built in the list buffer from the first byteLength bytes of
    // data (byteLength above data's size: dfceArgument). A list number built
    // twice keeps the later one. listMemory: kDFComDefaultListMemory (the only
    // one this library knows; not used).
    virtual int DFCMakeListe(int channel, int listNumber, int recordCount, int byteLength, const QByteArray &data,
                             int listMemory) = 0;
    // > 0 = lists loaded into the terminal: each list of the buffer replaces
    // the terminal's list of the same number; the buffer is emptied.
    virtual int DFCLoadListen(int channel, int address, int &error) = 0;
    // >= 1 = file sent (under its file name); a file that cannot be read or
    // is larger than 64 MiB gives dfceFile.
    virtual int DFCUpload(int channel, int address, const QString &filePath, int &error) = 0;
    // >= 1 = setup loaded.
    virtual int DFCSetupLaden(int channel, int address, const QString &filePath, int &error) = 0;
    // 1 = stored records deleted.
    virtual int DFCComClearData(int channel, int address) = 0;
    // non-zero = restarting (mode kDFComResetRestart, sent to the terminal);
    // the terminal drops the connection, so the channel is closed.
    virtual int DFCReset(int channel, int address, int mode, int &error) = 0;
    // > 0 = clock set (to the local time now, read from the process clock
    // kl::Now); clockSource: kDFComClockLocalNow, the only one there is.
    virtual int DFCComSetTime(int channel, int address, int clockSource) = 0;
    // Shows text for duration × 250 ms with the beep type; action: what the
    // employee may do meanwhile (kDFComMessageNoAction), sent to the terminal.
    virtual int DFCComSendMessage(int channel, int address, int duration, int action, int beepType,
                                  const QByteArray &text, int textLength) = 0;
    // The error code's text (at most bufferSize - 1 bytes) in the language
    // (TDFComLanguage). Result: the text's length.
    virtual int DFCGetErrorText(int channel, int errorCode, int language, QByteArray &buffer, int bufferSize) = 0;
    // > 0 = version text in buffer.
    virtual int DFCVersionLibrary(QByteArray &buffer, int bufferSize) = 0;
};

// The process's library object (created on first use: the TCP library).
TDFComLibrary &DFCom();
// Replaces it (tests, other transports); returns the previous one.
std::shared_ptr<TDFComLibrary> DFComSetLibrary(std::shared_ptr<TDFComLibrary> library);

} // namespace kl
