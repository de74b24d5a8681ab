// The terminal manager: construction, settings, database connection, the
// switch, logging and counters. Channels are in cardreaderchannels.cpp, the
// threads and the schedule in cardreaderthreads.cpp.
#include "cardreader.h"
#include "cardreaderconsts_p.h"
#include "cardreadertexts_p.h"

#include "cardreaderthreads_p.h"
#include "dbfactory.h"
#include "dbparams.h"
#include "dfcom.h"
#include "internet.h"
#include "kl_clock.h"
#include "kl_codepage.h"
#include "kl_exceptions.h"
#include "kl_inifile.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "klfuncs_text.h"
#include "sysinfo.h"
#include "textformat.h"
#include "tokens.h"
#include "datefunc.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

namespace kl {

namespace {

// One lock for both process-wide settings below. The readers leave the locked block before they
// fall back to the program's path.
std::mutex g_settingsMutex;
QString g_configDir;
// Empty means that the program's file name decides; a set value, true or false, wins over the
// name.
std::optional<bool> g_isServiceOverride;

} // namespace

// ---------------------------------------------------------------- process settings

void KLCardreaderSetConfigDir(const QString &dir)
{
    std::lock_guard lock(g_settingsMutex);
    g_configDir = dir;
}

QString KLCardreaderConfigDir()
{
    {
        std::lock_guard lock(g_settingsMutex);
        // An empty directory counts as not set, so setting an empty one brings back the program's
        // own folder.
        if (!g_configDir.isEmpty())
            return g_configDir;
    }
    return QFileInfo(ProgramFilePath()).absolutePath();
}

bool KLCardreaderIsServiceProcess()
{
    {
        std::lock_guard lock(g_settingsMutex);
        if (g_isServiceOverride)
            return *g_isServiceOverride;
    }
    // The whole file name is compared, in lower case, so "KLCardreaderService" is recognised too.
    return QFileInfo(ProgramFilePath()).fileName().toLower() == u"klcardreaderservice";
}

void KLCardreaderSetIsServiceForTests(std::optional<bool> value)
{
    std::lock_guard lock(g_settingsMutex);
    g_isServiceOverride = value;
}

// ---------------------------------------------------------------- construction

TKLCardreader::TKLCardreader(QObject *owner) : QObject(owner), FIsService(KLCardreaderIsServiceProcess())
{
    // The file name must stand before ReadSettings, which loads everything from it. The tasks are
    // registered before it as well, because it sets the first delay of the CheckReader task by
    // that task's name.
    Finifilename = QDir(KLCardreaderConfigDir()).filePath(QStringLiteral("klcardreader.ini"));
    registerScheduledTasks();
    SetTaskHandler(TKLCardreaderTask::CheckReader, [this] { CheckReader(); });
    // A terminal's data is cleared (setup upload) only after its records are booked.
    SetPendingRecordsBooker([this](TKLCardReaderConfig &rc) { return BookTerminalRecords(rc); });
    ReadSettings();
    // Only a service process gets the polling thread. Elsewhere CheckReaderThreadObj stays null,
    // and the destructor tests for that.
    if (FIsService) {
        CheckReaderThreadObj = std::make_unique<CheckReaderThread>(this);
        CheckReaderThreadObj->start();
    }
    SetupRestartDeviceThread();

    QByteArray version;
    if (DFCom().DFCVersionLibrary(version, 33) > 0) {
        // The version text ends at the first nul byte and the rest of the buffer is dropped:
        // "4.1", a nul and filler give "4.1". If there is no nul the whole buffer is taken.
        const qsizetype nul = version.indexOf('\0');
        std::lock_guard lock(FMutex);
        FDFCOMDLLVersion = DecodeWindows1252(nul >= 0 ? version.left(nul) : version);
    }
}

TKLCardreader::~TKLCardreader()
{
    // The order matters: the polling thread and the address lookup are ended before the reader
    // configs, the booking lists and the connection go away, since a thread still at work could
    // otherwise reach freed objects.
    fabort = true;
    if (CheckReaderThreadObj) {
        CheckReaderThreadObj->stop();
        CheckReaderThreadObj.reset();
    }
    stopExternalIPThread();
    // The manager should have been switched off; channels still open would
    // stay in the process-wide library and block the next manager's channels.
    if (FActive)
        closeOpenChannelsQuietly();
    {
        std::lock_guard lock(FMutex);
        FReaderConfigs.clear();
    }
    releaseBookingLists();
    // The main connection override holds a plain pointer to the object in adc. It has to be put
    // back before that object is destroyed, or the database layer would keep a dangling pointer.
    restoreMainConnection();
    std::unique_ptr<TKLADConnection> old;
    {
        std::lock_guard lock(FMutex);
        // Only the move happens under the lock; the connection is closed and destroyed after it.
        // Getters on other threads then don't wait for the database, and ConnectionString finds
        // null instead of a dying object.
        old = std::move(adc);
    }
    old.reset();
}

// ---------------------------------------------------------------- settings

bool TKLCardreader::ReadSettings()
{
    RunOnTerminalThread([this] { doReadSettings(); });
    return true;
}

// Loads the general values, then the readers, and at last reopens the database if a connection
// object exists. During construction there is none yet, so that last part runs only for a later
// ReadSettings.
void TKLCardreader::doReadSettings()
{
    const TIniFile ini(ResolveFileNameNoCase(Finifilename));
    {
        std::lock_guard lock(FMutex);
        FUseLogging = ini.ReadBool(QStringLiteral("General"), QStringLiteral("Logging"), false);
        FDefaultPort = ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Port"), 8000);
        FPollingInterval = ini.ReadInteger(QStringLiteral("General"), QStringLiteral("PollingInterval"), 3);
        // Seconds from the start to the first poll (the terminals settle first).
        FFirstPollDelay = std::clamp(
            ini.ReadInteger(QStringLiteral("General"), QStringLiteral("FirstPollDelay"), kKLDefaultFirstPollDelay), 0,
            3600);
        // The two limits have different floors. A configured 0 or -5 becomes 1 here, so a poll may
        // take at least one record, while for new cards both become 0.
        FMaxRecordsPerPoll = std::max(1, ini.ReadInteger(QStringLiteral("General"), QStringLiteral("MaxRecordsPerPoll"),
                                                         kKLDefaultMaxRecordsPerPoll));
        FMaxNewCardsPerPoll = std::max(0, ini.ReadInteger(QStringLiteral("General"), QStringLiteral("MaxNewCardsPerPoll"),
                                                          kKLDefaultMaxNewCardsPerPoll));
        FRestartCardreaderOnceADay =
            ini.ReadBool(QStringLiteral("general"), QStringLiteral("autorestartcardreader"), false);
        FDefaultWorkplace_nr = ini.ReadString(QStringLiteral("general"), QStringLiteral("workplace_nr"), QString());
        // Empty: the public address is not looked up at all.
        FExternalIPUrl =
            ini.ReadString(QStringLiteral("general"), QStringLiteral("ExternalIPUrl"), QString()).trimmed();
        FNetworkscanRange =
            ini.ReadString(QStringLiteral("General"), QStringLiteral("NetworkscanRange"), QString()).trimmed();
        // A service process never pools, whatever the INI says. The other settings of this block
        // don't depend on the kind of process.
        fpooled = FIsService ? false : ini.ReadBool(QStringLiteral("Database"), QStringLiteral("Pooled"), false);
    }
    // Stands after the locked block because FirstPollDelay() takes FMutex itself. The schedule
    // gets milliseconds: 60 seconds become 60000, and the clamp above keeps the result at 3600000
    // or less.
    FSchedule.SetFirstDelay(KLCardreaderTaskName(TKLCardreaderTask::CheckReader), qint64(FirstPollDelay()) * 1000);
    ReadReaderConfigs();

    if (adc) {
        // The shared definition and the connection are closed before the new parameters are read,
        // so that the Open below works with the new values and not with a session of the old ones.
        KLDBCloseConnectionDef(QString::fromUtf16(KLDBCardReaderConnectionDefName));
        adc->Close();
        adc->ReadSettings(Finifilename, fpooled);
        KLDBSetConnectionParamsText(adc->Params());
        {
            std::lock_guard lock(FMutex);
            FConnectionShown = shownFormOf(adc->Params());
        }
        if (fpooled) {
            KLDBAddConnectionDef(QString::fromUtf16(KLDBCardReaderConnectionDefName), adc->Params(), true);
            KLDBSetConnectionDefName(QString::fromUtf16(KLDBCardReaderConnectionDefName));
        }
        try {
            adc->Open();
        } catch (...) {
            // Open can throw although the connection stands in the end. Only an exception that
            // leaves it disconnected reaches the caller; any other is dropped.
            if (!adc->Connected())
                throw;
        }
    }
}

void TKLCardreader::ReadReaderConfigs()
{
    const TIniFile ini(ResolveFileNameNoCase(Finifilename));
    TReaderConfigs configs;
    // Sections are read from Reader1 upwards, and the first one without a positive id ends the
    // list. With Reader1, Reader2 and Reader4 in the file, Reader4 is not read, so the numbering
    // must have no gaps; Reader100 is the last one looked at.
    for (int n = 1; n <= 100; ++n) {
        const QString section = QStringLiteral("Reader%1").arg(n);
        const int id = ini.ReadInteger(section, QStringLiteral("id"), 0);
        if (id <= 0)
            break;
        auto rc = std::make_unique<TKLCardReaderConfig>(id);
        rc->Serialnumber = ini.ReadInteger(section, QStringLiteral("Serialnumber"), 0);
        rc->readername = ini.ReadString(section, QStringLiteral("readername"), QString());
        rc->active = ini.ReadBool(section, QStringLiteral("active"), true);
        rc->IP = ini.ReadString(section, QStringLiteral("IP"), QString());
        rc->port = ini.ReadInteger(section, QStringLiteral("Port"), 8000);
        rc->activemodeport = ini.ReadInteger(section, QStringLiteral("ActivemodePort"), 8000);
        rc->activemode = ini.ReadBool(section, QStringLiteral("activemode"), false);
        const int commtype = ini.ReadInteger(section, QStringLiteral("commtype"), 0);
        rc->commtype = static_cast<TKLCardreaderCommType>(commtype);
        rc->pollinginterval = ini.ReadInteger(section, QStringLiteral("pollinginterval"), 3);
        rc->Timeout = ini.ReadInteger(section, QStringLiteral("timeout"), 3000);
        // The id serves as connection number too, so the library's channel and the key in the map
        // are the same number. This is one reason why ids must be unique.
        rc->connectionnumber = id;
        rc->deviceaddress = 254;
        // Thrown before the member map is touched: a file with a duplicate id leaves the readers
        // loaded earlier in place.
        if (configs.count(id) != 0)
            throw Exception(QStringLiteral("Duplicate cardreader id %1 (section \"%2\") in %3")
                                .arg(id)
                                .arg(section, Finifilename));
        configs.emplace(id, std::move(rc));
    }
    std::lock_guard lock(FMutex);
    // The new map replaces the old one in a single step, so other threads see either the old
    // readers or the new ones. The old config objects are freed here, and pointers obtained from
    // ReaderConfig before this are then invalid.
    FReaderConfigs = std::move(configs);
}

// ---------------------------------------------------------------- database

QString TKLCardreader::shownFormOf(const QString &params) const
{
    // The password is hidden first, so what follows handles only text fit for display and the log.
    QString shown = KLHideConnectionPassword(params);
    // The pair must go before the single characters. "Server=db\r\nPort=1" becomes "Server=db,
    // Port=1"; replacing \n and \r one by one would give "Server=db, , Port=1".
    shown = ReplaceTextNoCase(shown, QStringLiteral("\r\n"), QStringLiteral(", "));
    shown.replace(u'\n', QStringLiteral(", "));
    shown.replace(u'\r', QStringLiteral(", "));
    return StripTrailingChars(shown, u',');
}

// Failure is reported by an exception, never by a false result. nolog silences only the two lines
// written before connecting; the header, the errors and the success lines don't depend on it.
bool TKLCardreader::ConnectToDB(bool nolog)
{
    LogAlways(kCardreaderLogSeparator);
    LogAlways(QStringLiteral("DFCOMDLL-Version: %1").arg(DFCOMDLLVersion()));
    LogAlways(QStringLiteral("Cardserver inifile: %1").arg(Finifilename));

    // The database layer reads its sections from our INI.
    QString params = KLDBGetConnectionParams(Finifilename, false, false, false, true, true, false, -1);
    KLDBSetConnectionParamsText(params);
    KLDBMainDatabasetype = KLDBGetDatabasetypeOfParams(params);
    QString shown = shownFormOf(params);

    if (!params.isEmpty()) {
        // The connection object is created once and reused by later calls, until DisconnectFromDB
        // or the destructor removes it. When it is new, its own parameters replace those read
        // above, for the database layer as well as for the shown text.
        if (!adc) {
            auto connection = std::make_unique<TKLADConnection>();
            connection->SetName(QStringLiteral("adcCardreader"));
            connection->ReadSettings(Finifilename, fpooled);
            {
                std::lock_guard lock(FMutex);
                // Published only after its settings are read, so that a thread calling
                // ConnectionString meets null or a filled object, not one half set up.
                adc = std::move(connection);
            }
            params = adc->Params();
            KLDBSetConnectionParamsText(params);
            shown = shownFormOf(params);
            if (fpooled) {
                KLDBAddConnectionDef(QString::fromUtf16(KLDBCardReaderConnectionDefName), params, true);
                KLDBSetConnectionDefName(QString::fromUtf16(KLDBCardReaderConnectionDefName));
            }
        }
        {
            std::lock_guard lock(FMutex);
            FConnectionShown = shown;
        }
        if (!adc->Connected()) {
            adc->Close();
            adc->SetReconnectActive(true);
            Log(kCardreaderLogSeparator, nolog);
            Log(QStringLiteral("DATABASE - CONNECTING TO:\r\n%1").arg(shown), nolog);
            try {
                adc->Open();
            } catch (const std::exception &e) {
                // The exception ends here on purpose of the flow: the test of Connected() below
                // decides about success and throws one uniform error. This line keeps the cause,
                // which that later error no longer contains.
                WriteLog(QStringLiteral("DATABASE - Exception: %1").arg(CardreaderExceptionText(e)));
            }
        }
    }

    if (!adc || !adc->Connected()) {
        // Tells a missing configuration apart from a failed connection. The second message uses
        // the shown form, so the password gets neither into the log nor into the exception text.
        if (params.isEmpty()) {
            const QString text = QStringLiteral("DATABASE CONNECTION FAILED: NO CONNECTION STRING");
            LogAlways(text);
            throw Exception(text);
        }
        LogAlways(QStringLiteral("DATABASE CONNECTION FAILED: ") + shown);
        throw Exception(QStringLiteral("CONNECTION FAILED: ") + shown);
    }

    // The stamping functions the booking road calls write through the main connection.
    if (!FMainReplaced) {
        // The previous main connection is remembered only at the first replacement. A second call
        // would remember our own connection as the previous one, and restoreMainConnection would
        // then put back an object about to be destroyed.
        FPreviousMain = KLDBSetMainConnectionOverride(adc.get());
        FMainReplaced = true;
    }
    LogAlways(kCardreaderLogSeparator);
    LogAlways(QStringLiteral("DATABASE - CONNECTED TO:\r\n") + shown);

    // A failed query doesn't fail the connect: the level is then 0, and the stored value is
    // overwritten in either case, so no level of an earlier database remains.
    int level = 0;
    try {
        level = KLDBOpenSQLValueAdc(adc.get(), QStringLiteral("select patchlevel from {id system}"), TVariant(0),
                                    false)
                    .toInt();
    } catch (const std::exception &) {
        level = 0;   // no system table: an empty or foreign database
    }
    {
        std::lock_guard lock(FMutex);
        FPatchlevelDatabase = level;
    }

    CheckUpdate();

    // The handler is copied under the lock and called after it. It may then use the manager's
    // getters, which take FMutex themselves.
    TNotifyEvent after;
    {
        std::lock_guard lock(FMutex);
        after = FOnAfterDBConnect;
    }
    if (after)
        after(this);
    return true;
}

// The flag makes a second call do nothing, so DisconnectFromDB followed by the destructor restores
// the previous connection just once.
void TKLCardreader::restoreMainConnection()
{
    if (FMainReplaced) {
        KLDBSetMainConnectionOverride(FPreviousMain);
        FPreviousMain = nullptr;
        FMainReplaced = false;
    }
}

void TKLCardreader::DisconnectFromDB()
{
    LogAlways(kCardreaderLogSeparator);
    LogAlways(QStringLiteral("DISCONNECTED FROM DATABASE"));
    KLDBCloseConnectionDef(QString::fromUtf16(KLDBCardReaderConnectionDefName));
    // The default definition name is cleared only if it is ours, compared without regard to case;
    // a name set by someone else stays.
    if (KLDBConnectionDefName().compare(QString::fromUtf16(KLDBCardReaderConnectionDefName), Qt::CaseInsensitive) == 0)
        KLDBSetConnectionDefName(QString());
    // Comes before adc is given up, for the same reason as in the destructor: the override points
    // to that object.
    restoreMainConnection();
    std::unique_ptr<TKLADConnection> old;
    {
        std::lock_guard lock(FMutex);
        old = std::move(adc);
        FConnectionShown.clear();
    }
    old.reset();
}

// ---------------------------------------------------------------- the switch

void TKLCardreader::SetActive(bool value)
{
    RunOnTerminalThread([this, value] { doSetActive(value); });
}

void TKLCardreader::doSetActive(bool value)
{
    // The database comes first. If ConnectToDB throws, FActive keeps its value and no reader is
    // connected, so there is no channel open without a place to book its records.
    if (value) {
        ConnectToDB(false);
        prepareBookingLists();
    }
    FActive = value;
    if (value) {
        {
            std::lock_guard lock(FMutex);
            FDateTimeStarted = Now();
        }
        ConnectReader();
        // Looks the address up only while none is known. Switching off clears it, so the next
        // switching on asks again.
        if (ExternalIP().isEmpty())
            GetExternalIPThread();
    } else {
        // The lookup must not write an address after the switch cleared it.
        stopExternalIPThread();
        {
            std::lock_guard lock(FMutex);
            FDateTimeStarted = 0;
            FExternalIP.clear();
        }
        DisconnectReader();
    }
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QString zoneText = LocalTimeZoneName() + u' ' + zone.abbreviation(CurrentUtcDateTime());
    Log(QStringLiteral("KLCardreader %1 (Port %2) (Timezone \"%3\")")
            .arg(value ? QStringLiteral("online") : QStringLiteral("offline"))
            .arg(DefaultPort())
            .arg(zoneText));
}

// ---------------------------------------------------------------- log

void TKLCardreader::SetOnLog(TLogEvent handler)
{
    std::lock_guard lock(FMutex);
    FOnLog = std::move(handler);
}

void TKLCardreader::SetOnAfterDBConnect(TNotifyEvent handler)
{
    std::lock_guard lock(FMutex);
    FOnAfterDBConnect = std::move(handler);
}

void TKLCardreader::SetOnShowUpdateStatus(TShowUpdateStatusEvent handler)
{
    std::lock_guard lock(FMutex);
    FOnShowUpdateStatus = std::move(handler);
}

bool TKLCardreader::UpdateCheckStarted() const
{
    std::lock_guard lock(FMutex);
    return FUpdateCheckStarted;
}

// The update check runs only when a receiver of its result is set, and once per
// manager; the thread reads the database through a connection of its own.
void TKLCardreader::CheckUpdate()
{
    TShowUpdateStatusEvent receiver;
    {
        std::lock_guard lock(FMutex);
        // Test and set happen under one lock, so of two calls at the same time only one starts a
        // thread. Without a receiver the flag stays false, and a later connect can still start the
        // check once a receiver is set.
        if (FUpdateCheckStarted || !FOnShowUpdateStatus)
            return;
        FUpdateCheckStarted = true;
        receiver = FOnShowUpdateStatus;
    }
    // Everything the thread needs is assigned before Start, because from then on it runs beside
    // this one.
    auto *thread = new TCheckUpdateThread(true);
    thread->CheckUpdateApplication = cuaCardreader;
    thread->OnShowStatus = std::move(receiver);
    thread->adc = adc.get();
    {
        std::lock_guard lock(FMutex);
        FUpdateThread = thread;
    }
    thread->Start();
}

// A QPointer becomes null by itself when the thread object is deleted, so callers must test it
// before each use.
QPointer<TCheckUpdateThread> TKLCardreader::UpdateCheckThread() const
{
    std::lock_guard lock(FMutex);
    return FUpdateThread;
}

void TKLCardreader::Log(const QString &logtext, bool nolog, bool force)
{
    TLogEvent handler;
    {
        std::lock_guard lock(FMutex);
        // nolog wins over force: a line with both is dropped. force only overrides a switched-off
        // FUseLogging and can't replace a missing handler.
        if (!FOnLog || nolog || !(force || FUseLogging))
            return;
        // Repeats are held back only for the thread that turned counting on; lines of other
        // threads pass at once. A line's first appearance is entered with 0 and delivered, later
        // ones only raise its number: four equal lines give one delivery and a count of 3.
        if (FLogRepeats.counting && FLogRepeats.thread == std::this_thread::get_id()) {
            if (const auto seen = FLogRepeats.again.find(logtext); seen != FLogRepeats.again.end()) {
                ++*seen;
                return;
            }
            FLogRepeats.again.insert(logtext, 0);
            FLogRepeats.order << logtext;
        }
        handler = FOnLog;
    }
    // Called without the lock, so a slow handler doesn't stop the other threads, and one that
    // calls a getter doesn't meet a lock held by this method.
    handler(this, logtext);
}

// Switching off keeps what was counted; only FlushLogRepeats empties it. Without a flush between
// two rounds, a line known from the first would count as a repeat in the second and not be
// delivered.
void TKLCardreader::CountLogRepeats(bool on)
{
    std::lock_guard lock(FMutex);
    FLogRepeats.counting = on;
    FLogRepeats.thread = std::this_thread::get_id();
}

void TKLCardreader::FlushLogRepeats()
{
    QStringList lines;
    TLogEvent handler;
    {
        std::lock_guard lock(FMutex);
        // The separate list keeps the order in which the lines first appeared. Lines seen once
        // have the count 0 and are skipped, since Log has already delivered them; a line seen four
        // times is reported with 3 more.
        for (const QString &line : std::as_const(FLogRepeats.order))
            if (const int again = FLogRepeats.again.value(line); again > 0)
                lines << QStringLiteral("%1 (in diesem Abruf noch %2-mal)").arg(line).arg(again);
        FLogRepeats.again.clear();
        FLogRepeats.order.clear();
        handler = FOnLog;
    }
    // FUseLogging isn't asked again: a line was counted only after it had passed the test in Log.
    if (handler)
        for (const QString &line : std::as_const(lines))
            handler(this, line);
}

// ---------------------------------------------------------------- counters

void TKLCardreader::IncCommandCount()
{
    std::lock_guard lock(FMutex);
    ++fCommandCount;
    FDateTimeLastCommand = Now();
}

void TKLCardreader::IncErrorCount()
{
    std::lock_guard lock(FMutex);
    ++ferrorcount;
    FDateTimeLastError = Now();
}

void TKLCardreader::IncErrorCountOnError(int iError, const TKLCardReaderConfig *rc, const QString &sprefix)
{
    // Only positive codes are errors; 0 and negative results are neither counted nor logged.
    if (iError <= 0)
        return;
    IncErrorCount();
    QString text;
    // Without a config the error is still counted and logged, but with an empty text, as the
    // library's error text needs the connection number.
    if (rc)
        text = QStringLiteral("IP=%1 - %2").arg(rc->IP, DFCGetErrorTextString(rc->connectionnumber, iError));
    const QString line = sprefix.isEmpty() ? QStringLiteral("ERROR: %1").arg(text)
                                           : QStringLiteral("ERROR (%1): %2").arg(sprefix, text);
    LogAlways(line);
}

void TKLCardreader::IncStampcardsRead(const QString &cardnumber)
{
    // An empty card number changes nothing, so the count, the time and the last number always
    // belong to a real reading.
    if (cardnumber.isEmpty())
        return;
    std::lock_guard lock(FMutex);
    ++FStampcardsReadCount;
    FDateTimeLastCardRead = Now();
    FCardnumberLastread = cardnumber;
}

void TKLCardreader::IncStampcardsNew(const QString &cardnumber)
{
    if (cardnumber.isEmpty())
        return;
    std::lock_guard lock(FMutex);
    ++FStampcardsNewCount;
    FDateTimeLastCardNew = Now();
    FCardnumberLastNew = cardnumber;
}

void TKLCardreader::ResetErrorCount()
{
    // Only the count is reset; the time of the last error stays, unlike in ResetAll.
    std::lock_guard lock(FMutex);
    ferrorcount = 0;
}

void TKLCardreader::ResetCommandCount()
{
    std::lock_guard lock(FMutex);
    fCommandCount = 0;
}

void TKLCardreader::ResetAll()
{
    // Clears all counters, card numbers and their times in one locked step, so nobody sees half of
    // it. The start time and the progress values are not touched.
    std::lock_guard lock(FMutex);
    ferrorcount = 0;
    fCommandCount = 0;
    FCardnumberLastread.clear();
    FCardnumberLastNew.clear();
    FStampcardsReadCount = 0;
    FStampcardsNewCount = 0;
    FDateTimeLastCommand = 0;
    FDateTimeLastError = 0;
    FDateTimeLastCardRead = 0;
    FDateTimeLastCardNew = 0;
}

void TKLCardreader::SwitchLogOn()
{
    std::lock_guard lock(FMutex);
    FUseLogging = true;
}

void TKLCardreader::SwitchLogOff()
{
    std::lock_guard lock(FMutex);
    FUseLogging = false;
}

void TKLCardreader::SetProgress(const QString &message, int value, int min, int max)
{
    std::lock_guard lock(FMutex);
    fProgressmessage = message.left(255);
    fDateTimeProgressmessage = Now();
    fProgressvalue = value;
    // A limit of 0 or less means "keep the present one". After a call with 1 and 200, later calls
    // can pass 0 for both and just move the value within 1 to 200. A limit can therefore not be
    // set back to 0 here.
    if (min > 0)
        fProgressMinvalue = min;
    if (max > 0)
        fProgressMaxvalue = max;
}

// ---------------------------------------------------------------- getters

#define KL_LOCKED_GETTER(type, name, field)                                                                            \
    type TKLCardreader::name() const                                                                                  \
    {                                                                                                                 \
        std::lock_guard lock(FMutex);                                                                                 \
        return field;                                                                                                 \
    }

// Each getter returns a copy made under FMutex, so one value is consistent in itself, but two
// calls in a row may show different states. The methods above call them only outside their own
// locked blocks.
KL_LOCKED_GETTER(int, DefaultPort, FDefaultPort)
KL_LOCKED_GETTER(int, PollingInterval, FPollingInterval)
KL_LOCKED_GETTER(int, FirstPollDelay, FFirstPollDelay)
KL_LOCKED_GETTER(int, MaxRecordsPerPoll, FMaxRecordsPerPoll)
KL_LOCKED_GETTER(int, MaxNewCardsPerPoll, FMaxNewCardsPerPoll)
KL_LOCKED_GETTER(bool, UseLogging, FUseLogging)
KL_LOCKED_GETTER(int, PatchlevelDatabase, FPatchlevelDatabase)
KL_LOCKED_GETTER(QString, Progressmessage, fProgressmessage)
KL_LOCKED_GETTER(TDateTime, DateTimeProgressmessage, fDateTimeProgressmessage)
KL_LOCKED_GETTER(int, Progressvalue, fProgressvalue)
KL_LOCKED_GETTER(int, ProgressMinvalue, fProgressMinvalue)
KL_LOCKED_GETTER(int, ProgressMaxvalue, fProgressMaxvalue)
KL_LOCKED_GETTER(int, CommandCount, fCommandCount)
KL_LOCKED_GETTER(int, ErrorCount, ferrorcount)
KL_LOCKED_GETTER(int, StampcardsReadCount, FStampcardsReadCount)
KL_LOCKED_GETTER(int, StampcardsNewCount, FStampcardsNewCount)
KL_LOCKED_GETTER(QString, CardnumberLastread, FCardnumberLastread)
KL_LOCKED_GETTER(QString, CardnumberLastNew, FCardnumberLastNew)
KL_LOCKED_GETTER(TDateTime, DateTimeStarted, FDateTimeStarted)
KL_LOCKED_GETTER(TDateTime, DateTimeLastCommand, FDateTimeLastCommand)
KL_LOCKED_GETTER(TDateTime, DateTimeLastError, FDateTimeLastError)
KL_LOCKED_GETTER(TDateTime, DateTimeLastCardRead, FDateTimeLastCardRead)
KL_LOCKED_GETTER(TDateTime, DateTimeLastCardNew, FDateTimeLastCardNew)
KL_LOCKED_GETTER(QString, ExternalIP, FExternalIP)
KL_LOCKED_GETTER(TDateTime, LastExternalIPCheckDate, FLastExternalIPCheckDate)
KL_LOCKED_GETTER(QString, ConnectionShownText, FConnectionShown)
KL_LOCKED_GETTER(bool, Pooled, fpooled)
KL_LOCKED_GETTER(QString, DFCOMDLLVersion, FDFCOMDLLVersion)
KL_LOCKED_GETTER(bool, RestartCardreaderOnceADay, FRestartCardreaderOnceADay)
KL_LOCKED_GETTER(QString, DefaultWorkplace_nr, FDefaultWorkplace_nr)
KL_LOCKED_GETTER(QString, ExternalIPUrl, FExternalIPUrl)
KL_LOCKED_GETTER(QString, NetworkscanRange, FNetworkscanRange)

#undef KL_LOCKED_GETTER

QString TKLCardreader::inifilename() const
{
    return Finifilename;   // set once in the constructor
}

int TKLCardreader::CardreaderCount() const
{
    std::lock_guard lock(FMutex);
    return int(FReaderConfigs.size());
}

int TKLCardreader::CardreaderActiveCount() const
{
    std::lock_guard lock(FMutex);
    int n = 0;
    // Counts the readers switched on in the settings, whether or not they are connected at the
    // moment.
    for (const auto &[id, rc] : FReaderConfigs)
        if (rc->active)
            ++n;
    return n;
}

QString TKLCardreader::Cardreadertext() const
{
    std::lock_guard lock(FMutex);
    if (FReaderConfigs.empty())
        return QStringLiteral("< Keine Kartenleser konfiguriert >");
    QStringList pieces;
    // The marks show the state: brackets for a reader switched off, none for a connected one,
    // stars for one that should be connected but isn't. Readers A, B and C in these states give
    // "[A], B, *C*".
    for (const auto &[id, rc] : FReaderConfigs) {
        if (!rc->active)
            pieces << u'[' + rc->IP + u']';
        else if (rc->isconnected)
            pieces << rc->IP;
        else
            pieces << u'*' + rc->IP + u'*';
    }
    return pieces.join(QStringLiteral(", "));
}

QString TKLCardreader::IP() const
{
    QString text;
    GetLocalIPAddresses(false, text);
    return text;
}

QString TKLCardreader::ConnectionString() const
{
    // The connection's parameters are guarded by the connection itself; the
    // object exists from the first connect until DisconnectFromDB or the end.
    std::lock_guard lock(FMutex);
    return adc ? adc->Params() : QString();
}

TKLCardReaderConfig *TKLCardreader::ReaderConfig(int id) const
{
    std::lock_guard lock(FMutex);
    const auto it = FReaderConfigs.find(id);
    // The lock covers only the lookup. The pointer belongs to the map and lasts until
    // ReadReaderConfigs replaces the readers or the manager ends, so it must not be kept across a
    // reading of the settings. An unknown id gives null.
    return it == FReaderConfigs.end() ? nullptr : it->second.get();
}

// Copies every config under the lock, so the caller can go through the list at leisure while
// readers change or are replaced.
QList<TKLCardReaderConfig> TKLCardreader::ReaderConfigsSnapshot() const
{
    std::lock_guard lock(FMutex);
    QList<TKLCardReaderConfig> list;
    for (const auto &[id, rc] : FReaderConfigs)
        list << *rc;
    return list;
}

void TKLCardreader::SetReaderConnected(TKLCardReaderConfig &rc, bool connected)
{
    // Flag and time change together, so a snapshot can't show a connected reader without its time.
    // A disconnected reader has the time 0.
    std::lock_guard lock(FMutex);
    rc.isconnected = connected;
    rc.date_connected = connected ? Now() : TDateTime(0);
}

void TKLCardreader::ChangeReader(TKLCardReaderConfig &rc, const std::function<void(TKLCardReaderConfig &)> &change)
{
    std::lock_guard lock(FMutex);
    // The change runs with FMutex held, so readers of the configs see all of it or nothing. It
    // should be short, because the getters on other threads wait until it returns.
    change(rc);
}

} // namespace kl
