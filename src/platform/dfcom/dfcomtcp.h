#pragma once
// The terminal library over TCP: each channel is one TCP connection to a
// terminal, speaking the protocol of dfcomprotocol.h. Plain POSIX sockets, no
// event loop, so any thread may call; each channel has its own lock, so calls
// on different channels run side by side and calls on one channel one after
// the other.
//
// A connection that times out, breaks, or answers something unreadable is
// closed by the library (the byte stream can no longer be trusted); the
// channel then reports -1 from DFCGetComPort until it is opened again.

#include "dfcom.h"

#include <QList>

#include <map>
#include <memory>
#include <mutex>

namespace kl {

class TDFComTcpLibrary : public TDFComLibrary {
public:
    TDFComTcpLibrary();
    ~TDFComTcpLibrary() override;
    TDFComTcpLibrary(const TDFComTcpLibrary &) = delete;
    TDFComTcpLibrary &operator=(const TDFComTcpLibrary &) = delete;

    int DFCComOpenIV(int channel, int address, int mode, const QString &host, int port, int timeoutMs) override;
    std::vector<int> DFCComOpenIVMany(const std::vector<TDFComOpenRequest> &requests) override;
    int DFCComClose(int channel) override;
    int DFCGetComPort(int channel) override;
    int DFCGetLastError(int channel) override;

    int DFCStartActiveConnection(const QString &host, int port, int deviceId, int timeoutMs, int aliveTimeout,
                                 int maxConnections, int infoFlags, int reserved, int &error) override;
    int DFCStopActiveConnection(int &error) override;

    int DFCGetSeriennummer(int channel, int address, int &error, int &serial) override;
    int DFCGetVersionFirmware(int channel, int address, QByteArray &buffer, int bufferSize, int &error) override;
    int DFCGetGlobVar(int channel, int address, const QByteArray &name, int nameKind, QByteArray &buffer,
                      int bufferSize, int &error) override;
    int DFCSetCallBack(int channel, std::function<int()> procedure) override;

    int DFCLoadDatensatzbeschreibung(int channel, int address, int &error) override;
    int DFCComCollectData(int channel, int address, int &error) override;
    int DFCReadRecord(int channel, int address, QByteArray &record, int &length, int &error) override;
    int DFCDatBDatensatz(int channel, int recordType, QByteArray &name, int &fieldCount) override;
    int DFCDatBFeld(int channel, int recordType, int fieldIndex, QByteArray &name, int &fieldType,
                    int &fieldLength) override;
    int DFCQuitRecord(int channel, int address, int &error) override;

    int DFCClrListenBuffer(int channel) override;
    int DFCMakeListe(int channel, int listNumber, int recordCount, int byteLength, const QByteArray &data,
                     int listMemory) override;
    int DFCLoadListen(int channel, int address, int &error) override;
    int DFCUpload(int channel, int address, const QString &filePath, int &error) override;
    int DFCSetupLaden(int channel, int address, const QString &filePath, int &error) override;
    int DFCComClearData(int channel, int address) override;
    int DFCReset(int channel, int address, int mode, int &error) override;
    int DFCComSetTime(int channel, int address, int clockSource) override;
    int DFCComSendMessage(int channel, int address, int duration, int action, int beepType, const QByteArray &text,
                          int textLength) override;
    int DFCGetErrorText(int channel, int errorCode, int language, QByteArray &buffer, int bufferSize) override;
    int DFCVersionLibrary(QByteArray &buffer, int bufferSize) override;

    // Terminals that called in on an active connection and said hello, and
    // are still connected.
    int ActiveConnectionCount() const;
    // Their serial numbers, in the order they called in.
    QList<int> ActiveConnectionSerials() const;

    struct TChannel;
    struct TActive;

private:
    std::shared_ptr<TChannel> channel(int number, bool create);

    mutable std::mutex m_tableLock;
    std::map<int, std::shared_ptr<TChannel>> m_channels;
    std::unique_ptr<TActive> m_active;
};

// The text of an error code in German (dfclGerman) or English (dfclEnglish),
// as Windows-1252 bytes.
QByteArray DFComErrorText(int errorCode, int language);

} // namespace kl
