// The network scan: probes every address of a /24 range on the terminals'
// port, greets each terminal that answers, and records the ones not yet
// configured in `cardreaders` and, when asked, as a new Reader section of
// "klcardreader.ini".
#include "cardreaderscan.h"

#include "cardreader.h"
#include "cardreadertexts_p.h"
#include "dfcom.h"
#include "dfcomsocket.h"
#include "guidtext.h"
#include "internet.h"
#include "kl_codepage.h"
#include "kl_inifile.h"
#include "tokens.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kl {

namespace {

constexpr int kScanChannel = 10;
constexpr int kScanDeviceAddress = 254;
constexpr int kScanPort = 8000;
constexpr int kScanOpenTimeoutMs = 500;
constexpr int kProbeTimeoutMs = 500;
constexpr int kFirstHost = 0;
constexpr int kLastHost = 255;
constexpr int kMaxReaderSections = 100;   // the settings reader stops there

// The pause after a scan; a change wakes a scan that is waiting.
std::mutex gPauseMutex;
std::condition_variable gPauseChanged;
int gCompletionPauseMs = 2000;

// The hour-glass for the length of a scan, also when it ends by an exception.
class WaitCursorScope {
public:
    WaitCursorScope() { PushWaitCursor(); }
    ~WaitCursorScope() { release(); }
    WaitCursorScope(const WaitCursorScope &) = delete;
    WaitCursorScope &operator=(const WaitCursorScope &) = delete;
    void release()
    {
        if (m_pushed) {
            m_pushed = false;
            PopWaitCursor();
        }
    }

private:
    bool m_pushed = true;
};

// The INI file with all changes kept in memory until UpdateFile, so that a
// new section reaches the disk in one replacement of the file and never half
// written.
class TIniFileBatch : public TIniFile {
public:
    using TIniFile::TIniFile;

protected:
    void changed() override {}
};

} // namespace

// ---------------------------------------------------------------- helpers

bool IsTCPPortOpen(const QString &host, int port)
{
    if (host.trimmed().isEmpty() || port <= 0 || port > 65535)
        return false;
    int error = 0;
    int fd = dfcom::net::ConnectWithTimeout(host.trimmed(), port, kProbeTimeoutMs, &error);
    if (fd < 0)
        return false;
    dfcom::net::CloseFd(fd);
    return true;
}

QString KLNetworkscanRange(const QString &iprange)
{
    QString text = iprange.trimmed();
    if (text.isEmpty())
        GetLocalIPAddresses(false, text);
    if (text.size() > 15 || CountTokens(text, u'.') > 3) {
        const QString separator = QStringLiteral(".");
        text = GetToken(text, 1, separator) + separator + GetToken(text, 2, separator) + separator +
               GetToken(text, 3, separator);
    }
    return text;
}

bool KLNetworkscanRangeValid(const QString &range)
{
    const QStringList parts = range.split(u'.');
    if (parts.size() != 3)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (const QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

void KLNetworkscanSetCompletionPause(int milliseconds)
{
    {
        std::lock_guard lock(gPauseMutex);
        gCompletionPauseMs = std::max(0, milliseconds);
    }
    gPauseChanged.notify_all();
}

int KLNetworkscanCompletionPause()
{
    std::lock_guard lock(gPauseMutex);
    return gCompletionPauseMs;
}

// ---------------------------------------------------------------- the manager

bool TKLCardreader::IsReaderKnown(const QString &ip, int serial) const
{
    const QString address = ip.trimmed();
    std::lock_guard lock(FMutex);
    for (const auto &[id, rc] : FReaderConfigs) {
        if (rc->IP.trimmed() == address && rc->Serialnumber >= 1)
            return true;
        if (serial >= 1 && rc->Serialnumber == serial)
            return true;
    }
    return false;
}

int TKLCardreader::GetMaxReaderID() const
{
    std::lock_guard lock(FMutex);
    int maxId = 0;
    for (const auto &[id, rc] : FReaderConfigs)
        maxId = std::max(maxId, rc->id);
    return maxId;
}

QString TKLCardreader::AddCardreaderToIni(const QString &ip, int port, int serialnumber,
                                          const QString &firmwareversion)
{
    const QString address = ip.trimmed();
    if (address.isEmpty())
        return QString();

    const QString fileName = ResolveFileNameNoCase(inifilename());
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    TIniFileBatch ini(fileName);

    // The settings reader takes Reader1, Reader2, ... up to the first section
    // without an id: the new section goes to that place, and its id is above
    // every id there (the file may have changed since it was last read).
    int maxId = GetMaxReaderID();
    int place = 0;
    for (int k = 1; k <= kMaxReaderSections; ++k) {
        const int id = ini.ReadInteger(QStringLiteral("Reader%1").arg(k), QStringLiteral("ID"), 0);
        if (id <= 0) {
            place = k;
            break;
        }
        maxId = std::max(maxId, id);
    }
    if (place == 0)
        throw EIniFileException(QStringLiteral("No free Reader section in %1: %2 terminals are configured")
                                    .arg(fileName)
                                    .arg(kMaxReaderSections));
    const int n = maxId + 1;
    // Normally the place is n itself; it differs only when the ids in the file
    // do not follow the section numbers.
    const QString section = QStringLiteral("Reader%1").arg(place);
    // A section at that place without an id is never read; keys left in it
    // must not mix with the new terminal's.
    if (ini.SectionExists(section))
        ini.EraseSection(section);
    ini.WriteInteger(section, QStringLiteral("ID"), n);
    ini.WriteBool(section, QStringLiteral("Active"), true);
    ini.WriteString(section, QStringLiteral("IP"), address);
    ini.WriteInteger(section, QStringLiteral("Port"), port);
    ini.WriteInteger(section, QStringLiteral("Serialnumber"), serialnumber);
    ini.WriteString(section, QStringLiteral("Readername"), QStringLiteral("Kartenleser %1").arg(n));
    ini.WriteString(section, QStringLiteral("Firmwareversion"), firmwareversion);
    ini.WriteInteger(section, QStringLiteral("Pollinginterval"), 3);
    ini.WriteInteger(section, QStringLiteral("Timeout"), 3000);
    ini.UpdateFile();

    ReadReaderConfigs();
    return QString();
}

int TKLCardreader::NetworkscanForCardreaders(const QString &iprange, bool WriteToIni)
{
    if (fisNetworkscanInProgress.exchange(true))
        return 0;

    const QString range = KLNetworkscanRange(iprange);
    if (range.isEmpty() && iprange.trimmed().isEmpty()) {
        // This host has no IPv4 address besides the loopback, and no range is set.
        LogAlways(QStringLiteral("NETWORKSCAN: no local network to scan (no IPv4 address besides the loopback; "
                                 "[General] NetworkscanRange names a range to scan)"));
        fisNetworkscanInProgress = false;
        return 0;
    }
    if (!KLNetworkscanRangeValid(range)) {
        IncErrorCount();
        LogAlways(QStringLiteral("NETWORKSCAN: ERROR - Invalid IP-Range \"%1\"").arg(iprange));
        fisNetworkscanInProgress = false;
        return 0;
    }

    TDFComLibrary &dfc = DFCom();
    WaitCursorScope cursor;
    int count = 0;
    try {
        DisconnectReader();
        Log(QStringLiteral("NETWORKSCAN: Scanning IP-Range %1.%2 - %3.%4 Port: %5 for datafox-cardreaders")
                .arg(range)
                .arg(kFirstHost)
                .arg(range)
                .arg(kLastHost)
                .arg(kScanPort));
        SetProgress(QStringLiteral("Networkscan in progress ..."), 0, kFirstHost, kLastHost);
        SetAbort(false);

        bool ended = false;
        for (int host = kFirstHost; host <= kLastHost && !ended && !Abort(); ++host) {
            const QString address = QStringLiteral("%1.%2").arg(range).arg(host);
            Log(QStringLiteral("  Scanning %1:%2").arg(address).arg(kScanPort));
            SetProgress(QStringLiteral("Networkscan in progress. Scanning %1:%2 ").arg(address).arg(kScanPort) +
                            QStringLiteral("..."),
                        host);
            if (!IsTCPPortOpen(address, kScanPort))
                continue;
            dfc.DFCComClose(kScanChannel);
            if (dfc.DFCComOpenIV(kScanChannel, kScanDeviceAddress, 3, address, kScanPort, kScanOpenTimeoutMs) != 1)
                continue;
            try {
                // What one terminal does not tell is unknown: never another
                // terminal's serial number read earlier in this scan.
                int serial = 0;
                QString firmware;
                int error = 0;
                int value = 0;
                if (dfc.DFCGetSeriennummer(kScanChannel, kScanDeviceAddress, error, value) > 0)
                    serial = value;
                QByteArray buffer;
                if (dfc.DFCGetVersionFirmware(kScanChannel, kScanDeviceAddress, buffer, 33, error) > 0)
                    firmware = CardreaderBufferText(buffer);

                SendMessageToDisplay(kScanChannel, kScanDeviceAddress,
                                     QStringLiteral("Geräte-IP %1:%2").arg(address).arg(kScanPort), 1, 1);

                if (serial > 0) {
                    // The progress text and the log line of a terminal found, known or new.
                    const auto reportFound = [&](const QString &progress, const QString &line) {
                        const auto filled = [&](const QString &text) {
                            return text.arg(address).arg(kScanPort).arg(serial).arg(firmware);
                        };
                        SetProgress(filled(progress), host);
                        Log(filled(line));
                    };
                    if (IsReaderKnown(address, serial)) {
                        reportFound(QStringLiteral("Networkscan in progress. Existing cardreader found %1:%2. "
                                                   "Serialnumber: %3. Firmware: %4"),
                                    QStringLiteral("  CARDREADER FOUND %1:%2. Serialnumber: %3. Firmware: %4"));
                    } else {
                        // The row carries the terminal's id in the INI when it
                        // was written there, else the scan's own channel.
                        int id = kScanChannel;
                        bool written = false;
                        if (WriteToIni) {
                            try {
                                AddCardreaderToIni(address, kScanPort, serial, firmware);
                                written = true;
                                std::lock_guard lock(FMutex);
                                for (const auto &[readerId, rc] : FReaderConfigs)
                                    if (rc->IP == address && rc->Serialnumber == serial)
                                        id = readerId;
                            } catch (const std::exception &e) {
                                IncErrorCount();
                                LogAlways(QStringLiteral("ERROR (AddCardreaderToIni): %1").arg(CardreaderExceptionText(e)));
                            }
                        }
                        AddCardreaderToDatabase(id, address, kScanPort, serial, firmware);
                        reportFound(QStringLiteral("Networkscan in progress. New cardreader found %1:%2. "
                                                   "Serialnumber: %3. Firmware: %4"),
                                    QStringLiteral("  NEW CARDREADER FOUND %1:%2. Serialnumber: %3. Firmware: %4"));
                        ++count;
                        // The reconnection after the scan opens the new
                        // terminal's channel; a later scan finds the next one.
                        ended = written;
                    }
                }
            } catch (const std::exception &e) {
                IncErrorCount();
                LogAlways(QStringLiteral("NETWORKSCAN: ERROR %1:%2 - %3")
                              .arg(address)
                              .arg(kScanPort)
                              .arg(CardreaderExceptionText(e)));
            }
            dfc.DFCComClose(kScanChannel);
        }
    } catch (const std::exception &e) {
        IncErrorCount();
        LogAlways(QStringLiteral("NETWORKSCAN: ERROR - %1").arg(CardreaderExceptionText(e)));
    }
    dfc.DFCComClose(kScanChannel);

    Log(QStringLiteral("NETWORKSCAN: Completed - Found new %1 devices").arg(count));
    SetProgress(QStringLiteral("Networkscan completed - Found new %1 devices").arg(count), kLastHost, kFirstHost,
                kLastHost);
    // The completion text stays on show for a moment; stopping the service
    // does not wait for it.
    {
        const auto start = std::chrono::steady_clock::now();
        std::unique_lock lock(gPauseMutex);
        while (!Abort()) {
            const auto end = start + std::chrono::milliseconds(gCompletionPauseMs);
            const auto now = std::chrono::steady_clock::now();
            if (now >= end)
                break;
            gPauseChanged.wait_until(lock, std::min(end, now + std::chrono::milliseconds(50)));
        }
    }
    SetProgress(QString(), 0);
    fisNetworkscanInProgress = false;
    cursor.release();
    if (!Abort())
        ReconnectReader();
    return count;
}

} // namespace kl
