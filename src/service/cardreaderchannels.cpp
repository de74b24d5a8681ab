// The terminal manager's channels: opening and closing them, the clocks,
// restarts, texts on the displays, and the record of each terminal in `cardreaders`.
#include "cardreader.h"
#include "cardreaderconsts_p.h"
#include "cardreadertexts_p.h"

#include "dbexec.h"
#include "dfcom.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_codepage.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "sqlmacros.h"

#include <vector>

namespace kl {

namespace {

// Buffers the library fills: an error text, a terminal variable.
constexpr int kErrorTextBufferSize = 1025;
constexpr int kGlobVarBufferSize = 33;

} // namespace

QString TKLCardreader::DFCGetErrorTextString(int channel, int errorCode)
{
    QByteArray buffer;
    DFCom().DFCGetErrorText(channel, errorCode, dfclGerman, buffer, kErrorTextBufferSize);
    return CardreaderBufferText(buffer);
}

void TKLCardreader::ConnectReader()
{
    TDFComLibrary &dfc = DFCom();
    LogAlways(kCardreaderLogSeparator);
    LogAlways(QStringLiteral("== CONNECTING %1 CARDREADERS                            ").arg(CardreaderActiveCount()));
    LogAlways(kCardreaderLogSeparator);

    // Active-mode terminals and channels already open first; every other
    // terminal is opened in one call so that unreachable ones wait together.
    std::vector<TDFComOpenRequest> requests;
    std::vector<TKLCardReaderConfig *> toOpen;
    for (const auto &[id, rc] : FReaderConfigs) {
        if (Abort())
            return;
        if (!rc->active || rc->commtype != klctLAN)
            continue;
        const int channel = rc->connectionnumber;
        if (rc->activemode) {
            int error = 0;
            if (dfc.DFCStartActiveConnection(rc->IP, rc->activemodeport, kDFComActiveDeviceId, rc->Timeout,
                                             kDFComActiveAliveTimeout, kDFComActiveMaxConnections,
                                             kDFComActiveInfoFlags, kDFComReserved, error) == 1)
                Log(QStringLiteral("Aktive Verbindung %1 wartet auf Port %2").arg(rc->IP).arg(rc->activemodeport));
            else
                Log(QStringLiteral("Es konnte keine Aktive Verbindung zu %1 hergestellt werden. %2")
                        .arg(rc->IP, DFCGetErrorTextString(channel, error)));
            continue;
        }
        if (dfc.DFCGetComPort(channel) != -1) {
            std::lock_guard lock(FMutex);
            rc->isconnected = true;
            continue;
        }
        TDFComOpenRequest request;
        request.channel = channel;
        request.address = kCardreaderDeviceAddress;
        request.mode = 3;
        request.host = rc->IP;
        request.port = rc->port;
        request.timeoutMs = rc->Timeout;
        requests.push_back(request);
        toOpen.push_back(rc.get());
    }
    if (requests.empty())
        return;

    const std::vector<int> results = dfc.DFCComOpenIVMany(requests);
    for (size_t i = 0; i < toOpen.size(); ++i) {
        TKLCardReaderConfig *rc = toOpen[i];
        const int channel = rc->connectionnumber;
        const int result = i < results.size() ? results[i] : 0;
        if (result != 1) {
            {
                std::lock_guard lock(FMutex);
                rc->isconnected = false;
            }
            // The error the library reported for this terminal's attempt.
            LogAlways(QStringLiteral("Es konnte keine Verbindung %1:%2 hergestellt werden. %3")
                          .arg(rc->IP)
                          .arg(rc->port)
                          .arg(DFCGetErrorTextString(channel, dfc.DFCGetLastError(channel))));
            continue;
        }
        int error = 0;
        int serial = 0;
        const bool haveSerial = dfc.DFCGetSeriennummer(channel, kCardreaderDeviceAddress, error, serial) > 0;
        QByteArray buffer;
        const bool haveFirmware = dfc.DFCGetVersionFirmware(channel, kCardreaderDeviceAddress, buffer, 33, error) > 0;
        {
            std::lock_guard lock(FMutex);   // other threads read copies of the configurations
            if (haveSerial)
                rc->Serialnumber = serial;
            if (haveFirmware)
                rc->firmwareversion = CardreaderBufferText(buffer);
        }
        LogAlways(QStringLiteral("Verbindung zu %1:%2 wurde hergestellt. Seriennummer: %3. Firmware: %4")
                      .arg(rc->IP)
                      .arg(rc->port)
                      .arg(rc->Serialnumber)
                      .arg(rc->firmwareversion));
        QByteArray value;
        if (dfc.DFCGetGlobVar(channel, kCardreaderDeviceAddress, QByteArrayLiteral("COM.ACTIVE"), kDFComGlobVarByName, value,
                              kGlobVarBufferSize, error) > 0) {
            std::lock_guard lock(FMutex);
            rc->IsActivemode = CardreaderBufferText(value) == u"1";
        }
        SetReaderConnected(*rc, true);
        SetCorrectTime(*rc);
        SendMessageToDisplay(channel, kCardreaderDeviceAddress, QStringLiteral("Verbunden %1:%2").arg(rc->IP).arg(rc->port), 0,
                             1);
        AddCardreaderToDatabase(rc->id, rc->IP, rc->port, rc->Serialnumber, rc->firmwareversion);
    }
}

bool TKLCardreader::DisconnectReader()
{
    TDFComLibrary &dfc = DFCom();
    LogAlways(kCardreaderLogSeparator);
    LogAlways(QStringLiteral("CLOSE CONNECTION FOR %1 CARDREADERS             ").arg(CardreaderActiveCount()));
    LogAlways(kCardreaderLogSeparator);
    for (const auto &[id, rc] : FReaderConfigs) {
        if (rc->commtype != klctLAN && rc->commtype != klctUSB && rc->commtype != klctRS232)
            continue;
        if (rc->activemode) {
            int error = 0;
            dfc.DFCStopActiveConnection(error);
        } else {
            dfc.DFCComClose(rc->connectionnumber);
        }
        SetReaderConnected(*rc, false);
    }
    return true;
}

bool TKLCardreader::ReconnectReader()
{
    DisconnectReader();
    ConnectReader();
    return true;
}

void TKLCardreader::closeOpenChannelsQuietly()
{
    TDFComLibrary &dfc = DFCom();
    for (const auto &[id, rc] : FReaderConfigs) {
        if (rc->activemode) {
            int error = 0;
            dfc.DFCStopActiveConnection(error);
        } else if (dfc.DFCGetComPort(rc->connectionnumber) != -1) {
            dfc.DFCComClose(rc->connectionnumber);
        }
    }
}

bool TKLCardreader::SetCorrectTime(TKLCardReaderConfig &rc)
{
    if (!rc.active || !rc.isconnected)
        return false;
    TDFComLibrary &dfc = DFCom();
    if (dfc.DFCGetComPort(rc.connectionnumber) > 0) {
        const TDateTime now = Now();
        const int result = dfc.DFCComSetTime(rc.connectionnumber, kCardreaderDeviceAddress, kDFComClockLocalNow);
        if (result > 0)
            Log(QStringLiteral("%1: ZEIT WURDE AKTUALISIERT AUF %2").arg(rc.IP, DateTimeToStr(now)));
        return result > 0;
    }
    Log(QStringLiteral("ZEIT AKTUALISEREN AUF KARTENLESER \"%1\" - ERROR: Keine Verbindung").arg(rc.readername));
    return false;
}

bool TKLCardreader::SetCorrectTimeAll()
{
    bool result = false;
    for (const auto &[id, rc] : FReaderConfigs) {
        if (Abort())
            break;
        if (rc->active)
            result = SetCorrectTime(*rc);
    }
    return result;
}

void TKLCardreader::RestartDevice()
{
    TDFComLibrary &dfc = DFCom();
    Log(QStringLiteral("============= RESTART DEVICES =============================="));
    for (const auto &[id, rc] : FReaderConfigs) {
        if (Abort())
            break;
        if (!rc->active || !rc->isconnected)
            continue;
        if (dfc.DFCGetComPort(rc->connectionnumber) < 0) {
            Log(QStringLiteral("RESTARTING DEVICE \"%1\" - ERROR: Keine Verbindung").arg(rc->readername));
            continue;
        }
        Log(QStringLiteral("RESTARTING DEVICE \"%1\"").arg(rc->IP));
        int error = 0;
        if (dfc.DFCReset(rc->connectionnumber, kCardreaderDeviceAddress, kDFComResetRestart, error) != 0) {
            std::lock_guard lock(FMutex);
            rc->isconnected = false;
            rc->date_restarted = Now();
        } else {
            IncErrorCountOnError(error, rc.get(), QStringLiteral("RESTARTING DEVICE"));
        }
    }
    Log(kCardreaderLogSeparator);
}

QString TKLCardreader::AddCardreaderToDatabase(int id, const QString &ip, int port, int serialnumber,
                                               const QString &firmwareversion)
{
    const QString address = ip.trimmed();
    if (address.isEmpty())
        return QString();
    TKLADConnection *connection = adc.get();
    if (!connection)
        return QString();
    try {
        if (id == 0) {
            id = KLDBOpenSQLValueAdc(connection,
                                     QStringLiteral("select max(id)+1 from cardreaders where storniert is null"),
                                     TVariant(1), false)
                     .toInt();
            if (id <= 0)
                id = 1;
        }
        auto existing = KLDBOpenSQLParams(
            QStringLiteral("select cardreader_nr from cardreaders where storniert is null "
                           "and (ip = :cr_ip or serial = :cr_serial)"),
            {{QStringLiteral("cr_ip"), address}, {QStringLiteral("cr_serial"), serialnumber}}, false, connection);
        if (!existing)
            return QString();
        if (!existing->Eof())
            return QString();
        existing.reset();

        const QString key = NewGuidString();
        KLDBExecSQLParamsAdc(connection,
                             QStringLiteral("insert into cardreaders (cardreader_nr, id, ip, port, serial, "
                                            "firmwareversion, active, timeout, activemode, date_created) "
                                            "values (?, ?, ?, ?, ?, ?, 1, 3000, 0, ?)"),
                             {key, id, address, port, serialnumber, firmwareversion, KLDBNowValue()});
        return key;
    } catch (const std::exception &e) {
        // A database failure must not keep the terminal from being used.
        IncErrorCount();
        LogAlways(QStringLiteral("ERROR (AddCardreaderToDatabase): %1").arg(CardreaderExceptionText(e)));
        return QString();
    }
}

int TKLCardreader::SendMessageToDisplay(int Connectionnumber, int DeviceAddress, const QString &sMessage,
                                        int BeepType, int durationseconds)
{
    Q_UNUSED(DeviceAddress);   // the terminals always answer on 254
    QString wrapped;
    WrapText(sMessage, 35, 0, false, QString(), wrapped);
    const QByteArray text = EncodeWindows1252(wrapped);
    return DFCom().DFCComSendMessage(Connectionnumber, kCardreaderDeviceAddress, durationseconds * 1000 / 250,
                                     kDFComMessageNoAction, BeepType, text, int(text.size()));
}

int TKLCardreader::SendErrorToDisplay(int Connectionnumber, int DeviceAddress, const QString &sMessage)
{
    QString wrapped;
    WrapText(sMessage, 35, 0, false, QString(), wrapped);
    return SendMessageToDisplay(Connectionnumber, DeviceAddress, wrapped, 2, 1);
}

} // namespace kl
