#pragma once
// The terminal manager of the card-reader service: its settings from
// "klcardreader.ini", the configured terminals, its own database connection,
// the counters and texts the status block publishes, the terminal channels
// (open, close, clock, restart, display texts) and the check-reader thread
// with its schedule.
//
// Threads: the check-reader thread owns all terminal traffic and the
// manager's database connection. Switching the manager on or off (and
// re-reading the settings) from any other thread is posted to it and waited
// for. The getters below are safe to call from any thread; the status writer
// reads them every second while the check-reader thread changes them.

#include "cardreaderschedule.h"
#include "kl_datetime.h"
#include "klcheckupdate.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace kl {

class TKLADConnection;

enum TKLCardreaderCommType { klctLAN = 0, klctUSB = 1, klctRS232 = 2 };

// One configured terminal (a "ReaderN" section).
class TKLCardReaderConfig {
public:
    TKLCardReaderConfig() = default;
    explicit TKLCardReaderConfig(int anId) : id(anId), connectionnumber(anId) {}

    int id = 0;
    QString readername;
    bool active = true;
    QString IP;
    int port = 8000;
    int activemodeport = 8000;
    bool activemode = false;
    bool IsActivemode = false;           // the terminal reported "COM.ACTIVE" = 1
    TKLCardreaderCommType commtype = klctLAN;
    int pollinginterval = 3;             // kept; the schedule uses the manager's interval
    int Timeout = 3000;                  // channel time-out, milliseconds
    int Serialnumber = 0;
    QString firmwareversion;
    int connectionnumber = 0;            // the library channel: always the id
    int deviceaddress = 254;
    bool isconnected = false;
    int recordsread = 0;
    TDateTime date_lastread = 0;
    TDateTime date_connected = 0;
    TDateTime date_restarted = 0;
};

// Folder of "klcardreader.ini": set by the service's -configdir switch; by
// default the program's folder.
void KLCardreaderSetConfigDir(const QString &dir);
QString KLCardreaderConfigDir();

// Whether this process is the service: the executable's base name is
// "klcardreaderservice". Tests may override the answer (nothing: back to the name).
bool KLCardreaderIsServiceProcess();
void KLCardreaderSetIsServiceForTests(std::optional<bool> value);

// The public-address lookup is asked for, never done by default: only an
// https address in [general] ExternalIPUrl is asked (empty or missing: no
// lookup, no request). True for such an address.
bool KLExternalIPUrlAllowed(const QString &url);
// The public IPv4 address a lookup page answered with: the first dotted
// quad in the answer that stands on its own (not part of a longer run of
// digits and dots) and whose four numbers are 0..255 without leading zeros;
// empty when the answer holds none.
QString KLExternalIPFromAnswer(const QByteArray &answer);
// The certificates the lookup trusts instead of the system's (a test's own
// authority); empty: the system's.
void KLCardreaderSetExternalIPCAFileForTests(const QString &file);

// Seconds from the start of the check-reader thread to the first poll
// ([General] FirstPollDelay).
inline constexpr int kKLDefaultFirstPollDelay = 10;

// What one poll reads of one terminal at the most ([General] MaxRecordsPerPoll)
// before it goes on to the next: a terminal that never runs out of records
// holds up no other. The rest waits on the terminal for the next poll.
inline constexpr int kKLDefaultMaxRecordsPerPoll = 100;
// How many cards without an employee one poll records as new cards per
// terminal at the most ([General] MaxNewCardsPerPoll); the others of that
// poll are counted in one log line and recorded when they come again.
inline constexpr int kKLDefaultMaxNewCardsPerPoll = 20;

// The tasks of the check-reader thread, in the order one pass runs them. The
// manager registers all of them with their work: the clocks, the daily
// restart, the poll (CheckReader), the two command sources and the employee
// list; SetTaskHandler replaces a task's work (tests).
enum class TKLCardreaderTask {
    SetClocks,                     // "SetCorrectTimeAll": next midnight, then daily
    RestartDevices,                // "RestartDevice": next midnight, then daily, when autorestartcardreader is on
    CheckReader,                   // start + 10 s, then end of the poll + PollingInterval s
    CheckReaderCommands,           // start + 1 s, then end of the run + 1 s
    CheckReaderCommandsDatabase,   // start + 15 s, then end of the run + 1 min
    WriteListUsers,                // tomorrow 03:00, then daily
    EnsureHolidays,                // "EnsureHolidays": tomorrow 00:30, then daily
};
QString KLCardreaderTaskName(TKLCardreaderTask task);

// What the recording of a card without an employee's key made of it.
enum class TKLCardRegistration { Added, Known, EmployeesCard };

// Records the card (as the column holds it) in `stampcards` unless an
// employee holds it or an uncancelled row has it already, in a transaction on
// the connection (joining the open one). The registrations of every service
// wait for each other on a lock of the system row, so two services that meet
// the same new card at the same moment record it once. Raises on a database
// error.
TKLCardRegistration KLRegisterStampcard(TKLADConnection &connection, const QString &card);

class TKLCardreader : public QObject {
public:
    using TLogEvent = std::function<void(TKLCardreader *sender, const QString &logtext)>;
    using TNotifyEvent = std::function<void(TKLCardreader *sender)>;
    using TReaderConfigs = std::map<int, std::unique_ptr<TKLCardReaderConfig>>;

    // Reads the settings (raises on a duplicate Reader id), starts the
    // check-reader thread when this process is the service, reads the
    // library's version.
    explicit TKLCardreader(QObject *owner = nullptr);
    // Sets the abort flag, stops and joins every thread, closes channels still
    // open, frees the terminals and the connection.
    ~TKLCardreader() override;
    TKLCardreader(const TKLCardreader &) = delete;
    TKLCardreader &operator=(const TKLCardreader &) = delete;

    // ---- the switch
    bool Active() const { return FActive.load(); }
    // On: connects the database (raises when that fails; nothing else then
    // happens), opens the channels, starts the public-address lookup. Off:
    // closes the channels. Runs on the check-reader thread when there is one.
    void SetActive(bool value);

    // ---- events
    void SetOnLog(TLogEvent handler);
    void SetOnAfterDBConnect(TNotifyEvent handler);
    // Receiver of the update check's result. Only with a receiver does the
    // manager start the background update check after connecting (once per
    // manager); the service sets none, so it never asks for updates.
    void SetOnShowUpdateStatus(TShowUpdateStatusEvent handler);
    // Whether this manager has started its update check.
    bool UpdateCheckStarted() const;
    // The running update check; none when it has ended or never started.
    QPointer<TCheckUpdateThread> UpdateCheckThread() const;

    // ---- settings
    // Reads "klcardreader.ini" and the terminals; reconnects an existing
    // connection with the settings read. True.
    bool ReadSettings();
    // Empties and refills the terminals from Reader1..Reader100; raises on a duplicate id.
    void ReadReaderConfigs();

    // ---- database
    // Connects the manager's own connection from the INI and makes it the
    // process's main connection; reads the patch level. True, or raises.
    bool ConnectToDB(bool nolog = false);
    void DisconnectFromDB();
    // The manager's connection (none before the first ConnectToDB); for the
    // check-reader thread's work only.
    TKLADConnection *Connection() const { return adc.get(); }

    // ---- log
    void Log(const QString &logtext, bool nolog = false, bool force = false);
    void LogAlways(const QString &logtext, bool nolog = false) { Log(logtext, nolog, true); }

    // ---- counters
    void IncCommandCount();
    void IncErrorCount();
    // Counts and logs a library error above 0: "ERROR (call): IP=<ip> - <library text>".
    void IncErrorCountOnError(int iError, const TKLCardReaderConfig *rc, const QString &sprefix);
    void IncStampcardsRead(const QString &cardnumber);
    void IncStampcardsNew(const QString &cardnumber);
    void ResetErrorCount();
    void ResetCommandCount();
    void ResetAll();
    void SwitchLogOn();
    void SwitchLogOff();
    // Identical lines of one poll are counted, not repeated: while counting
    // is on, a line the calling thread logs again (since the last flush) is
    // only counted; FlushLogRepeats writes each such line once more with its
    // count and forgets the lines seen.
    void CountLogRepeats(bool on);
    void FlushLogRepeats();
    // Progress for the status block: the message (first 255 characters) and
    // its time, the value; min and max only when above 0.
    void SetProgress(const QString &message, int value, int min = 0, int max = 0);
    void SetAbort(bool value) { fabort = value; }
    void SetNetworkscanInProgress(bool value) { fisNetworkscanInProgress = value; }

    // ---- what the status block publishes (any thread)
    int DefaultPort() const;
    int PollingInterval() const;
    int FirstPollDelay() const;
    int MaxRecordsPerPoll() const;
    int MaxNewCardsPerPoll() const;
    bool UseLogging() const;
    int PatchlevelDatabase() const;
    bool Abort() const { return fabort.load(); }
    bool isNetworkscanInProgress() const { return fisNetworkscanInProgress.load(); }
    QString Progressmessage() const;
    TDateTime DateTimeProgressmessage() const;
    int Progressvalue() const;
    int ProgressMinvalue() const;
    int ProgressMaxvalue() const;
    int CommandCount() const;
    int ErrorCount() const;
    int StampcardsReadCount() const;
    int StampcardsNewCount() const;
    QString CardnumberLastread() const;
    QString CardnumberLastNew() const;
    TDateTime DateTimeStarted() const;
    TDateTime DateTimeLastCommand() const;
    TDateTime DateTimeLastError() const;
    TDateTime DateTimeLastCardRead() const;
    TDateTime DateTimeLastCardNew() const;
    int CardreaderCount() const;
    int CardreaderActiveCount() const;
    // Each terminal's IP: connected as is, active but unconnected between "*",
    // inactive between "[" and "]", joined by ", "; "< Keine Kartenleser konfiguriert >" without any.
    QString Cardreadertext() const;
    // This host's first IPv4 address.
    QString IP() const;
    QString ExternalIP() const;
    TDateTime LastExternalIPCheckDate() const;
    // The connection parameters (unmasked; never logged or published); empty without connection.
    QString ConnectionString() const;
    // The parameters with the password hidden, line breaks as ", " (what log and status show).
    QString ConnectionShownText() const;
    QString inifilename() const;

    // ---- further settings
    bool IsService() const { return FIsService; }
    bool Pooled() const;
    QString DFCOMDLLVersion() const;
    bool RestartCardreaderOnceADay() const;
    QString DefaultWorkplace_nr() const;
    QString ExternalIPUrl() const;
    // [General] NetworkscanRange: the range the scan of command 18 covers
    // (an address or its first three parts); empty: this host's network.
    QString NetworkscanRange() const;

    // ---- terminals
    // The list itself: for the check-reader thread (the thread that changes it).
    const TReaderConfigs &ReaderConfigs() const { return FReaderConfigs; }
    TKLCardReaderConfig *ReaderConfig(int id) const;
    // A copy of every configuration, for any thread.
    QList<TKLCardReaderConfig> ReaderConfigsSnapshot() const;
    // Marks a terminal's channel open (with the time now) or closed, under the
    // manager's lock (the status text reads these flags).
    void SetReaderConnected(TKLCardReaderConfig &rc, bool connected);
    // Changes a terminal's fields under the manager's lock: every change of
    // `active`, `IP`, `isconnected` or the fields the snapshot copies from a
    // thread that others read concurrently goes through here.
    void ChangeReader(TKLCardReaderConfig &rc, const std::function<void(TKLCardReaderConfig &)> &change);

    // ---- channels, clock and restart
    // Opens the channels of all active LAN terminals; the connects overlap.
    void ConnectReader();
    bool DisconnectReader();
    bool ReconnectReader();
    bool SetCorrectTime(TKLCardReaderConfig &rc);
    bool SetCorrectTimeAll();
    void RestartDevice();
    // Key of a new `cardreaders` row; empty when the address is empty, the
    // terminal is already recorded (same address or serial) or the insert failed.
    QString AddCardreaderToDatabase(int id, const QString &ip, int port, int serialnumber,
                                    const QString &firmwareversion);
    int SendMessageToDisplay(int Connectionnumber, int DeviceAddress, const QString &sMessage, int BeepType,
                             int durationseconds);
    int SendErrorToDisplay(int Connectionnumber, int DeviceAddress, const QString &sMessage);
    // The library's text of an error code on a channel.
    static QString DFCGetErrorTextString(int channel, int errorCode);

    // ---- the booking road (cardreaderbooking.cpp)
    // One poll of all terminals in id order: reopens lost channels, reads and
    // books their records, each in a transaction of its own that commits
    // before the record is acknowledged. The records-read total of the last
    // terminal that was read to its end, else 0.
    int CheckReader();
    // One `cardreaderlog` row for the terminal of the serial number (recorded
    // first when unknown); false when it could not be written (logged, counted).
    bool AddToCardreaderLog(int id, int serialnumber, const QString &ip, int port, int logtype,
                            const QString &logmessage, int errornumber, const QString &errortext,
                            const QString &firmwareversion);
    // Records a card no employee holds in `stampcards`, with a terminal log
    // row for the configured terminal of that serial number; true when a row
    // was inserted. A card an employee holds, or one recorded already, is
    // left alone.
    bool AddCardToDatabase(const QString &cardnumber, int cardreaderserialnumber);
    // Called by the library while it waits for a terminal during the poll.
    static int DFCRecordCallback();
    // The booking road for one terminal whose channel is open (the booker of
    // the setup upload); true when its reading ended without a failure.
    bool BookTerminalRecords(TKLCardReaderConfig &rc);

    // ---- terminal lists and files (cardreaderlists.cpp)
    // Each list to every active terminal; true when every one took it (an
    // unreachable terminal or a refusal makes it false; none active: false).
    bool WriteListUsers();        // list 0: card number, name, employee key
    bool WriteListStampmodes();   // list 2: the three stamp modes
    bool WriteListTotals();       // list 1: the overtime balances
    // WriteListUsers, then WriteListStampmodes; true when both went through.
    bool WriteAllLists();
    // Logo, display layout and setup to every active connected terminal, then
    // both lists; false when a file is missing or a terminal refused.
    bool UpdateSetup();
    // The firmware to every active connected terminal; false when the file is
    // missing or a terminal refused.
    bool UpdateFirmware();
    // Books what the terminal holds before its data may be cleared (the
    // booking road for this one terminal); true when nothing is left pending.
    // Installed by the booking road; without it a terminal with stored
    // records counts as pending.
    void SetPendingRecordsBooker(std::function<bool(TKLCardReaderConfig &)> booker);
    bool BookPendingRecords(TKLCardReaderConfig &rc);

    // ---- network scan (cardreaderscan.cpp)
    // Scans hosts 0..255 of the range (empty: this host's network) on port
    // 8000; the count of the completion line; 0 at once while a scan runs.
    int NetworkscanForCardreaders(const QString &iprange, bool WriteToIni);
    bool IsReaderKnown(const QString &ip, int serial) const;
    int GetMaxReaderID() const;
    // Writes the next Reader section (atomically) and re-reads the terminals; empty text.
    QString AddCardreaderToIni(const QString &ip, int port, int serialnumber, const QString &firmwareversion);

    // ---- commands (cardreadercommands.cpp)
    // Runs the command's action (the low seven bits are the code); true when
    // it did what it was asked, false with the reason in `errortext` when
    // it failed or the code is unknown.
    bool ExecuteReaderCommand(quint8 command, QString *errortext = nullptr);
    // The command of the shared-memory block (taken and cleared in one step).
    void CheckReaderCommands();
    // The due rows of `cardreadercommands`, newest first.
    void CheckReaderCommandsDatabase();

    // ---- threads and schedule
    TKLCardreaderSchedule &Schedule() { return FSchedule; }
    // Installs the work of a scheduled task (see TKLCardreaderTask).
    void SetTaskHandler(TKLCardreaderTask task, std::function<void()> handler);
    // One pass of the check-reader loop at `now`: the due tasks, when the
    // manager is switched on and not aborted. False when the loop should end
    // (abort flag set while on).
    bool CheckReaderPass(TDateTime now);
    bool HasCheckReaderThread() const;
    // Runs the job on the check-reader thread and waits for it (directly when
    // there is no such thread or the caller is it); its exception reaches the caller.
    void RunOnTerminalThread(const std::function<void()> &job);
    // Reads [general] autorestartcardreader into RestartCardreaderOnceADay.
    void SetupRestartDeviceThread();
    // Starts the one-time public-address lookup (unless one runs, or no
    // ExternalIPUrl is set).
    void GetExternalIPThread();
    // Looks the public address up into ExternalIP (blocking; failures
    // swallowed). Nothing is asked without an ExternalIPUrl; an address that
    // is not https is refused with a log line and not asked either.
    void GetExternalIP();
    // Waits until a running public-address lookup has ended (tests, switching off).
    void WaitForExternalIPLookup();

private:
    class CheckReaderThread;
    class ExternalIPThread;

    void doSetActive(bool value);
    // The work-time lists the booking reads: created and loaded when the
    // manager is switched on, freed with the manager when it created them.
    void prepareBookingLists();
    void releaseBookingLists();
    void doReadSettings();
    void registerScheduledTasks();
    void stopExternalIPThread();
    void closeOpenChannelsQuietly();
    void restoreMainConnection();
    QString shownFormOf(const QString &params) const;

    const bool FIsService;
    bool fpooled = false;
    QString FDFCOMDLLVersion;
    TLogEvent FOnLog;
    TNotifyEvent FOnAfterDBConnect;
    TShowUpdateStatusEvent FOnShowUpdateStatus;
    bool FUpdateCheckStarted = false;
    QPointer<TCheckUpdateThread> FUpdateThread;
    void CheckUpdate();
    int FDefaultPort = 8000;
    bool FUseLogging = false;
    int FPollingInterval = 3;
    int FFirstPollDelay = kKLDefaultFirstPollDelay;
    int FMaxRecordsPerPoll = kKLDefaultMaxRecordsPerPoll;
    int FMaxNewCardsPerPoll = kKLDefaultMaxNewCardsPerPoll;
    // The lines logged since the last FlushLogRepeats while counting was on,
    // in their order, each with how often it came again; and the thread that counts.
    struct TLogRepeats {
        bool counting = false;
        std::thread::id thread;
        QHash<QString, int> again;
        QStringList order;
    } FLogRepeats;
    std::atomic<bool> FActive{false};
    int fCommandCount = 0;
    int ferrorcount = 0;
    int FStampcardsReadCount = 0;
    int FStampcardsNewCount = 0;
    QString FCardnumberLastread;
    QString FCardnumberLastNew;
    std::unique_ptr<TKLADConnection> adc;
    TKLADConnection *FPreviousMain = nullptr;   // the main connection before ours
    bool FMainReplaced = false;
    QString FConnectionShown;
    int FPatchlevelDatabase = 0;
    std::atomic<bool> fisNetworkscanInProgress{false};
    std::atomic<bool> fabort{false};
    int fProgressvalue = 0;
    int fProgressMinvalue = 0;
    int fProgressMaxvalue = 0;
    QString fProgressmessage;
    TDateTime fDateTimeProgressmessage = 0;
    TDateTime FDateTimeStarted = 0;
    TDateTime FDateTimeLastCommand = 0;
    TDateTime FDateTimeLastError = 0;
    TDateTime FDateTimeLastCardRead = 0;
    TDateTime FDateTimeLastCardNew = 0;
    QString Finifilename;
    QString FExternalIP;
    TDateTime FLastExternalIPCheckDate = 0;
    bool FRestartCardreaderOnceADay = false;
    QString FDefaultWorkplace_nr;
    QString FExternalIPUrl;
    QString FNetworkscanRange;
    TReaderConfigs FReaderConfigs;
    std::function<bool(TKLCardReaderConfig &)> FPendingRecordsBooker;
    bool FOwnsRuleLists = false;

    TKLCardreaderSchedule FSchedule;
    std::unique_ptr<CheckReaderThread> CheckReaderThreadObj;
    std::unique_ptr<ExternalIPThread> GetExternalIPThreadObj;
    std::mutex FIPThreadMutex;   // guards GetExternalIPThreadObj
    std::atomic<bool> FStopIPLookup{false};   // asks a running lookup to give up

    mutable std::mutex FMutex;   // guards every field the getters read
};

} // namespace kl
