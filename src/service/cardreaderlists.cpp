// The terminals' lists and files: the employee, balance and stamp-mode lists,
// the setup with its logo and display layout, and the firmware. Runs on the
// check-reader thread (the nightly employee list and the commands).
#include "cardreaderlists.h"
#include "cardreader.h"
#include "cardreaderconsts_p.h"
#include "cardreadertexts_p.h"

#include "dfcom.h"
#include "kl_codepage.h"
#include "kl_exceptions.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "sysinfo.h"
#include "usernames.h"
#include "wtovertimeaccounts.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace kl {

namespace {

// DFCLoadListen's address: every list of the buffer.
constexpr int kAllListsAddress = 254;


const QString kSetupFile = QStringLiteral("kl-setup.aes");
const QString kLogoFile = QStringLiteral("kl-logo.png");
const QString kDisplayFile = QStringLiteral("kl-display.dfui");
const QString kFirmwareFile = QStringLiteral("kl-firmware.dfz");

// The employees the terminals know: active, with a card, employed today or later.
const QString kListEmployeesSql = QStringLiteral(
    "select distinct * from users where active = 1 and storniert is null and (cardnumber <> '' and cardnumber is "
    "not null) and user_nr in (select user_nr from employments where storniert is null and (date_end is null or "
    "date_end >= :today))");

// ---------------------------------------------------------------- list records

// Appends the record made of the fields, or nothing when one does not fit;
// then `why` names the first field that did not.
bool appendRecord(QByteArray &data, const QList<QPair<QString, int>> &fields, const QStringList &fieldNames,
                  QString &why)
{
    QByteArray record;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const auto &[text, width] = fields.at(i);
        if (!KLAppendTerminalListField(record, text, width)) {
            why = QStringLiteral("%1 \"%2\" ist länger als %3 Zeichen").arg(fieldNames.value(i), text).arg(width);
            return false;
        }
    }
    data += record;
    return true;
}

// ---------------------------------------------------------------- list upload

// What differs between the three list uploads.
struct TListUpload {
    QString opening;        // %1: active terminals
    QString noConnection;   // %1: the terminal's name or address
    QString ok;             // %1: records, %2: the terminal's name or address
    QString error;          // %1: the terminal's name or address
    QString end;
    QString skipped;        // %1: why an entry was left out
    QString failed;         // %1: why the list could not be built
    bool byName = false;    // lines name the terminal by readername instead of IP
    bool loadErrorWithTerminal = false;
};

// The log texts of one list's upload from what its lines call the list:
// `title` in the opening line, `subject` in the lines of a terminal, an entry
// or the list, `counted` for the records sent.
TListUpload listUpload(const QString &title, const QString &subject, const QString &counted, const QString &end)
{
    const QString upload = QStringLiteral("UPLOAD ");
    const QString atTerminal = QStringLiteral(" AUF KARTENLESER \"%1\"");
    TListUpload kind;
    kind.opening = QStringLiteral("UPLOAD DER ") + title + QStringLiteral(" AUF %1 GERÄTE");
    kind.noConnection = upload + subject + atTerminal + QStringLiteral(" - ERROR: Keine Verbindung");
    kind.ok = QStringLiteral("UPLOAD VON %1 ") + counted + QStringLiteral(" AUF KARTENLESER \"%2\" - OK");
    kind.error = upload + subject + atTerminal + QStringLiteral(" - ERROR");
    kind.end = end;
    kind.skipped = upload + subject + QStringLiteral(" - EINTRAG ÜBERSPRUNGEN: %1");
    kind.failed = upload + subject + QStringLiteral(" - ERROR: %1");
    return kind;
}

// Sends the list to every active terminal; true when every one took it.
bool uploadList(TKLCardreader &m, const TListUpload &kind, const std::function<TKLTerminalList()> &build)
{
    TDFComLibrary &dfc = DFCom();
    m.Log(kCardreaderLogSeparator);
    m.Log(kind.opening.arg(m.CardreaderActiveCount()));

    TKLTerminalList list;
    try {
        list = build();
    } catch (const std::exception &e) {
        // Without the list no terminal gets one: their old lists stay.
        m.IncErrorCount();
        m.LogAlways(kind.failed.arg(CardreaderExceptionText(e)));
        m.Log(kind.end);
        m.Log(kCardreaderLogSeparator);
        return false;
    }
    for (const QString &why : std::as_const(list.skipped)) {
        m.IncErrorCount();
        m.LogAlways(kind.skipped.arg(why));
    }

    bool handled = false;
    bool allTook = true;
    for (const auto &[id, rcp] : m.ReaderConfigs()) {
        TKLCardReaderConfig &rc = *rcp;
        if (!rc.active)
            continue;
        if (m.Abort()) {
            allTook = false;
            break;
        }
        handled = true;
        const int channel = rc.connectionnumber;
        const QString terminal = kind.byName ? rc.readername : rc.IP;
        if (dfc.DFCGetComPort(channel) < 0) {
            m.Log(kind.noConnection.arg(terminal));
            allTook = false;
            continue;
        }
        bool took = false;
        dfc.DFCClrListenBuffer(channel);
        if (dfc.DFCMakeListe(channel, list.number, list.recordCount, int(list.data.size()), list.data,
                             kDFComDefaultListMemory) == 1) {
            int error = 0;
            took = dfc.DFCLoadListen(channel, kAllListsAddress, error) > 0;
            if (error > 0) {
                if (kind.loadErrorWithTerminal) {
                    m.IncErrorCountOnError(error, &rc, QStringLiteral("ERROR BEIM UPLOAD"));
                } else {
                    m.IncErrorCountOnError(error, nullptr, QStringLiteral("ERROR BEIM UPLOAD"));
                    m.Log(QStringLiteral("ERROR BEIM UPLOAD: %1")
                              .arg(TKLCardreader::DFCGetErrorTextString(channel, error)));
                }
            }
        } else {
            m.IncErrorCountOnError(dfc.DFCGetLastError(channel), &rc, QStringLiteral("DFCMakeListe"));
        }
        if (took)
            m.Log(kind.ok.arg(list.recordCount).arg(terminal));
        else
            m.Log(kind.error.arg(terminal));
        allTook = allTook && took;
    }
    m.Log(kind.end);
    m.Log(kCardreaderLogSeparator);
    return handled && allTook;
}

enum class TTerminalUpload { Sent, Failed, Stop };

// Files for every active, connected terminal between the opening line and the
// separator: a terminal without connection gets the line of `what`, every
// other one `upload`, whose Stop ends the whole run as failed. True when there
// was a terminal and every one took its files.
bool uploadToTerminals(TKLCardreader &m, const QString &opening, const QString &what,
                       const std::function<TTerminalUpload(TKLCardReaderConfig &)> &upload)
{
    TDFComLibrary &dfc = DFCom();
    m.Log(opening);
    bool ok = true;
    bool handled = false;
    for (const auto &[id, rcp] : m.ReaderConfigs()) {
        TKLCardReaderConfig &rc = *rcp;
        if (!rc.active || !rc.isconnected)
            continue;
        if (m.Abort()) {
            ok = false;
            break;
        }
        handled = true;
        if (dfc.DFCGetComPort(rc.connectionnumber) < 0) {
            m.Log(QStringLiteral("%1 EINSPIELEN AUF KARTENLESER \"%2\" - ERROR: Keine Verbindung")
                      .arg(what, rc.readername));
            ok = false;
            continue;
        }
        const TTerminalUpload result = upload(rc);
        if (result == TTerminalUpload::Stop) {
            m.Log(kCardreaderLogSeparator);
            return false;
        }
        ok = result == TTerminalUpload::Sent && ok;
    }
    m.Log(kCardreaderLogSeparator);
    return handled && ok;
}

// The employees of lists 0 and 1, in the order the database gives them.
QList<TKLTerminalListEmployee> readListEmployees(TKLCardreader &m, bool withBalance)
{
    TKLADConnection *adc = m.Connection();
    if (!adc)
        throw Exception(QStringLiteral("keine Datenbankverbindung"));
    QList<TKLTerminalListEmployee> employees;
    {
        const auto q = KLDBOpenSQL(kListEmployeesSql, false, adc);
        for (q->First(); !q->Eof(); q->Next()) {
            TKLTerminalListEmployee e;
            e.cardnumber = q->FieldByName(QStringLiteral("cardnumber")).AsString();
            if (e.cardnumber.isEmpty())
                continue;
            e.user_nr = q->FieldByName(QStringLiteral("user_nr")).AsString();
            employees << e;
        }
    }
    // The names and balances are read on the manager's connection too: it is
    // the process's main connection while the manager is on.
    for (TKLTerminalListEmployee &e : employees) {
        e.name = KLGetUsername(e.user_nr);
        if (withBalance)
            e.balance = GetOvertimeAccountHours(e.user_nr, wtotOvertime);
    }
    return employees;
}

// ---------------------------------------------------------------- files

QString programFolder()
{
    return QFileInfo(ProgramFilePath()).absolutePath();
}

// A terminal file: below "DFSetup" of the program folder, else in the
// program folder itself. `path` is the place found, or when found nowhere the
// place looked up last.
struct TTerminalFile {
    QString path;
    bool found = false;
};

TTerminalFile findTerminalFile(const QString &name)
{
    const QDir folder(programFolder());
    const QString below = folder.filePath(QStringLiteral("DFSetup/") + name);
    if (QFileInfo(below).isFile())
        return {below, true};
    const QString beside = folder.filePath(name);
    return {beside, QFileInfo(beside).isFile()};
}

// One file to one terminal through `send`, with its OK or error line; the
// error code of a failure goes to `lastError`.
bool sendTerminalFile(TKLCardreader &m, TKLCardReaderConfig &rc, const QString &what, const QString &path,
                      const std::function<int(int channel, const QString &path, int &error)> &send, int &lastError)
{
    int error = 0;
    const int channel = rc.connectionnumber;
    if (send(channel, path, error) < 1) {
        if (error <= 0)
            error = DFCom().DFCGetLastError(channel);
        lastError = error;
        m.IncErrorCount();
        m.LogAlways(QStringLiteral("%1 EINSPIELEN AUF KARTENLESER \"%2\" - ERROR: %3 - %4")
                        .arg(what, rc.IP)
                        .arg(error)
                        .arg(TKLCardreader::DFCGetErrorTextString(channel, error)));
        return false;
    }
    m.Log(QStringLiteral("%1 EINSPIELEN AUF KARTENLESER \"%2\" - OK").arg(what, rc.IP));
    return true;
}

int uploadFile(int channel, const QString &path, int &error)
{
    return DFCom().DFCUpload(channel, kCardreaderDeviceAddress, path, error);
}

int loadSetup(int channel, const QString &path, int &error)
{
    return DFCom().DFCSetupLaden(channel, kCardreaderDeviceAddress, path, error);
}

} // namespace

// ---------------------------------------------------------------- texts and list bytes

QString TerminalText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'ä': out += QStringLiteral("ae"); break;
        case u'ö': out += QStringLiteral("oe"); break;
        case u'ü': out += QStringLiteral("ue"); break;
        case u'Ä': out += QStringLiteral("Ae"); break;
        case u'Ö': out += QStringLiteral("Oe"); break;
        case u'Ü': out += QStringLiteral("Ue"); break;
        case u'ß': out += QStringLiteral("ss"); break;
        default: out += c; break;
        }
    }
    return out;
}

bool KLAppendTerminalListField(QByteArray &record, const QString &text, int width)
{
    const QByteArray bytes = EncodeWindows1252(text);
    if (width < 0 || bytes.size() > width)
        return false;
    record += bytes;
    record += QByteArray(width - bytes.size() + 1, '\0');
    return true;
}

TKLTerminalList KLBuildUserList(const QList<TKLTerminalListEmployee> &employees)
{
    static const QStringList names{QStringLiteral("Kartennummer"), QStringLiteral("Name"),
                                   QStringLiteral("Mitarbeiterschlüssel")};
    TKLTerminalList list;
    list.number = kKLListUsers;
    for (const TKLTerminalListEmployee &e : employees) {
        if (e.cardnumber.isEmpty())
            continue;
        QString why;
        if (appendRecord(list.data,
                         {{e.cardnumber, kKLListCardnumberWidth},
                          {TerminalText(e.name), kKLListUsernameWidth},
                          {e.user_nr, kKLListUserKeyWidth}},
                         names, why))
            ++list.recordCount;
        else
            list.skipped << QStringLiteral("%1 %2: %3").arg(e.user_nr, e.cardnumber, why);
    }
    return list;
}

TKLTerminalList KLBuildTotalsList(const QList<TKLTerminalListEmployee> &employees)
{
    static const QStringList names{QStringLiteral("Kartennummer"), QStringLiteral("Name"),
                                   QStringLiteral("Kartennummer"), QStringLiteral("Saldo"),
                                   QStringLiteral("Kartennummer")};
    TKLTerminalList list;
    list.number = kKLListTotals;
    for (const TKLTerminalListEmployee &e : employees) {
        if (e.cardnumber.isEmpty())
            continue;
        const QString balance = FormatFixed(e.balance, 2) + QStringLiteral(" h");
        QString why;
        if (appendRecord(list.data,
                         {{e.cardnumber, kKLListCardnumberWidth},
                          {TerminalText(e.name), kKLListTotalsNameWidth},
                          {e.cardnumber, kKLListCardnumberWidth},
                          {balance, kKLListTotalsBalanceWidth},
                          {e.cardnumber, kKLListCardnumberWidth}},
                         names, why))
            ++list.recordCount;
        else
            list.skipped << QStringLiteral("%1 %2: %3").arg(e.user_nr, e.cardnumber, why);
    }
    return list;
}

TKLTerminalList KLBuildStampmodeList()
{
    static const QStringList names{QStringLiteral("Code"), QStringLiteral("Text")};
    TKLTerminalList list;
    list.number = kKLListStampmodes;
    const QPair<QString, QString> modes[] = {{QStringLiteral("0"), QStringLiteral("Arbeitszeit")},
                                             {QStringLiteral("1"), QStringLiteral("Pause")},
                                             {QStringLiteral("2"), QStringLiteral("Dienstgang")}};
    for (const auto &[code, text] : modes) {
        QString why;
        if (appendRecord(list.data,
                         {{code, kKLListStampmodeCodeWidth}, {TerminalText(text), kKLListStampmodeTextWidth}},
                         names, why))
            ++list.recordCount;
        else
            list.skipped << why;
    }
    return list;
}

// ---------------------------------------------------------------- lists

bool TKLCardreader::WriteListUsers()
{
    TListUpload kind = listUpload(QStringLiteral("USERLISTE"), QStringLiteral("MITARBEITERLISTE"),
                                  QStringLiteral("MITARBEITERN"), QStringLiteral("UPLOAD BEENDET"));
    kind.loadErrorWithTerminal = true;
    return uploadList(*this, kind, [this] { return KLBuildUserList(readListEmployees(*this, false)); });
}

bool TKLCardreader::WriteListStampmodes()
{
    const TListUpload kind = listUpload(QStringLiteral("STAMPMODES"), QStringLiteral("STAMPMODES"),
                                        QStringLiteral("STAMPMODES"), QStringLiteral("UPLOAD STAMPMODES BEENDET"));
    return uploadList(*this, kind, [] { return KLBuildStampmodeList(); });
}

bool TKLCardreader::WriteListTotals()
{
    TListUpload kind = listUpload(QStringLiteral("SALDENLISTE"), QStringLiteral("SALDEN"), QStringLiteral("SALDEN"),
                                  QStringLiteral("UPLOAD SALDEN BEENDET"));
    kind.byName = true;
    return uploadList(*this, kind, [this] { return KLBuildTotalsList(readListEmployees(*this, true)); });
}

bool TKLCardreader::WriteAllLists()
{
    const bool users = WriteListUsers();
    const bool modes = WriteListStampmodes();
    return users && modes;
}

// ---------------------------------------------------------------- files

bool TKLCardreader::UpdateSetup()
{
    TDFComLibrary &dfc = DFCom();
    int lastError = 0;   // the last library error of this run
    return uploadToTerminals(
        *this, QStringLiteral("============ UPLOAD SETUP =================================="), QStringLiteral("SETUP"),
        [&](TKLCardReaderConfig &rc) {
            // The files first: without a setup nothing on any terminal is touched.
            const TTerminalFile setup = findTerminalFile(kSetupFile);
            if (!setup.found) {
                LogAlways(QStringLiteral("SETUP-DATEI NICHT GEFUNDEN \"%1\"").arg(setup.path));
                IncErrorCountOnError(lastError, nullptr, QStringLiteral("UPLOAD SETUP"));
                return TTerminalUpload::Stop;
            }
            const TTerminalFile logo = findTerminalFile(kLogoFile);
            const TTerminalFile display = findTerminalFile(kDisplayFile);

            // The setup clears the terminal's stored records: whatever it holds is
            // booked first, and a terminal whose records could not all be booked
            // keeps them and its old setup.
            if (!BookPendingRecords(rc)) {
                IncErrorCount();
                LogAlways(QStringLiteral("SETUP EINSPIELEN AUF KARTENLESER \"%1\" - ERROR: gespeicherte Buchungen "
                                         "nicht verbucht, Kartenleser nicht geleert")
                              .arg(rc.IP));
                return TTerminalUpload::Failed;
            }
            const int channel = rc.connectionnumber;
            if (dfc.DFCComClearData(channel, kCardreaderDeviceAddress) != 1) {
                const int error = dfc.DFCGetLastError(channel);
                lastError = error;
                IncErrorCount();
                LogAlways(QStringLiteral("SETUP EINSPIELEN AUF KARTENLESER \"%1\" - ERROR: %2 - %3")
                              .arg(rc.IP)
                              .arg(error)
                              .arg(DFCGetErrorTextString(channel, error)));
                return TTerminalUpload::Failed;
            }

            bool sent = sendTerminalFile(*this, rc, QStringLiteral("LOGO"), logo.path, uploadFile, lastError);
            sent = sendTerminalFile(*this, rc, QStringLiteral("DISPLAY"), display.path, uploadFile, lastError) && sent;
            if (sendTerminalFile(*this, rc, QStringLiteral("SETUP"), setup.path, loadSetup, lastError)) {
                const bool users = WriteListUsers();
                const bool modes = WriteListStampmodes();
                sent = users && modes && sent;
            } else {
                sent = false;
            }
            return sent ? TTerminalUpload::Sent : TTerminalUpload::Failed;
        });
}

bool TKLCardreader::UpdateFirmware()
{
    int lastError = 0;
    return uploadToTerminals(
        *this, QStringLiteral("============= UPLOAD FIRMWARE =============================="), QStringLiteral("FIRMWARE"),
        [&](TKLCardReaderConfig &rc) {
            const TTerminalFile firmware = findTerminalFile(kFirmwareFile);
            if (!firmware.found) {
                IncErrorCount();
                LogAlways(QStringLiteral("FIRMWARE-DATEI NICHT GEFUNDEN \"%1\"").arg(firmware.path));
                return TTerminalUpload::Stop;
            }
            return sendTerminalFile(*this, rc, QStringLiteral("FIRMWARE"), firmware.path, uploadFile, lastError)
                       ? TTerminalUpload::Sent
                       : TTerminalUpload::Failed;
        });
}

// ---------------------------------------------------------------- pending records

void TKLCardreader::SetPendingRecordsBooker(std::function<bool(TKLCardReaderConfig &)> booker)
{
    std::lock_guard lock(FMutex);
    FPendingRecordsBooker = std::move(booker);
}

bool TKLCardreader::BookPendingRecords(TKLCardReaderConfig &rc)
{
    TDFComLibrary &dfc = DFCom();
    const int channel = rc.connectionnumber;
    // Stored records the terminal reports; -1 when it could not be asked.
    const auto storedRecords = [&]() {
        int error = 0;
        const int stored = dfc.DFCComCollectData(channel, kCardreaderDeviceAddress, error);
        if (error > 0 || stored < 0) {
            IncErrorCountOnError(error > 0 ? error : dfc.DFCGetLastError(channel), &rc,
                                 QStringLiteral("DFCComCollectData"));
            return -1;
        }
        return stored;
    };

    const int stored = storedRecords();
    if (stored == 0)
        return true;
    if (stored < 0)
        return false;

    std::function<bool(TKLCardReaderConfig &)> booker;
    {
        std::lock_guard lock(FMutex);
        booker = FPendingRecordsBooker;
    }
    if (!booker) {
        LogAlways(QStringLiteral("KARTENLESER \"%1\": %2 GESPEICHERTE BUCHUNGEN - keine Verbuchung eingerichtet")
                      .arg(rc.IP)
                      .arg(stored));
        return false;
    }
    Log(QStringLiteral("KARTENLESER \"%1\": %2 GESPEICHERTE BUCHUNGEN WERDEN VERBUCHT").arg(rc.IP).arg(stored));
    bool booked = false;
    try {
        booked = booker(rc);
    } catch (const std::exception &e) {
        IncErrorCount();
        LogAlways(QStringLiteral("KARTENLESER \"%1\": GESPEICHERTE BUCHUNGEN - ERROR: %2").arg(rc.IP, CardreaderExceptionText(e)));
        return false;
    }
    if (!booked) {
        LogAlways(QStringLiteral("KARTENLESER \"%1\": GESPEICHERTE BUCHUNGEN NICHT VERBUCHT").arg(rc.IP));
        return false;
    }
    // Only what the terminal no longer holds is safe to clear away.
    const int left = storedRecords();
    if (left != 0) {
        if (left > 0)
            LogAlways(QStringLiteral("KARTENLESER \"%1\": %2 GESPEICHERTE BUCHUNGEN NICHT VERBUCHT")
                          .arg(rc.IP)
                          .arg(left));
        return false;
    }
    return true;
}

} // namespace kl
