#pragma once
// The program's own process: command-line switches and "vantrel://" calls,
// environment, administrator and developer tests, program files, session
// state, the ring-sound timer and safe process starts.

#include "kl_datetime.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace kl {

// --- command line

// The command-line parameters without the program itself: those set with
// SetCommandLineArguments, else QCoreApplication::arguments(), else /proc/self/cmdline.
QStringList CommandLineArguments();
// Makes the switch routines read `args` (parameters without the program).
void SetCommandLineArguments(const QStringList &args);
// Returns to the real command line.
void ResetCommandLineArguments();

// Sets the parameters for a scope and restores the previous source afterwards.
class ScopedCommandLineArguments {
public:
    explicit ScopedCommandLineArguments(const QStringList &args);
    ~ScopedCommandLineArguments();
    ScopedCommandLineArguments(const ScopedCommandLineArguments &) = delete;
    ScopedCommandLineArguments &operator=(const ScopedCommandLineArguments &) = delete;

private:
    std::optional<QStringList> m_saved;
};

// Value of the switch ("-name=v", "/name:v"; "TRUE" for a bare "-name"); empty
// when the first parameter starting with the name does not carry it.
QString GetSwitchValue(const QString &name);
// GetSwitchValue is not empty.
bool HasSwitch(const QString &name);
// The text contains "vantrel://".
bool IsProtocolUrl(const QString &text);
// A command line or protocol URL reduced to its parameters as blank-separated words.
QString NormalizeProtocolCommandLine(const QString &text);
// Value of the named parameter in a given command line or protocol URL ("TRUE"
// for a parameter without value); true when the value is not empty.
bool GetParamFromText(const QString &name, const QString &commandLine, QString &value);
// GetParamFromText gives a non-empty value.
bool HasParamInText(const QString &name, const QString &commandLine);
// Value of the environment variable, empty when unset.
QString GetEnvironmentText(const QString &name);

// --- administrator

// The process runs with the effective user id 0.
bool IsUserInAdminGroup();
// "S-1-5-32-544", the administrators group.
QString GetAdministratorsSid();
// 2: effective root; 1: a member of an administrators group (sudo, wheel, admin)
// without root rights; 0: neither.
int GetAdminTokenState();
// The state for given facts (what GetAdminTokenState decides on).
int AdminTokenStateOf(bool effectiveRoot, bool memberOfAdminGroup);
// Error codes of GetAccountSid.
constexpr int kErrorNoneMapped = 1332;            // no such account
constexpr int kErrorServerUnavailable = 1722;     // another machine was named
// Looks an account (user, else group) up on this machine: 0 and its SID text
// ("S-1-22-1-<uid>", "S-1-22-2-<gid>"), or an error code and an empty SID.
int GetAccountSid(const QString &systemName, const QString &accountName, QString &sid);

// --- program files and system

// The running code sits in a shared library (".so").
bool IsRunningInDll();
// The program file (empty: our own) is a 32-bit program (PE machine x86, or ELF
// class 32); any failure gives false.
bool IsExe32Bit(const QString &fileName);
// Not IsExe32Bit.
bool IsExe64Bit(const QString &fileName);
// COM does not exist here: always false.
bool IsProgIdRegistered(const QString &progId);
// Installed Excel level: always 0 (no Excel).
int ExcelVersionLevel();
// Native name of the system language (LC_ALL, LC_MESSAGES, LANG), e.g. "Deutsch (Deutschland)".
QString GetSystemLanguageName();
// The program runs in a remote (SSH) session.
bool IsRemoteSession();
// Locks the graphical session (loginctl); without one shows "Funktion nicht
// gefunden !" and gives false.
bool LockWorkstation();
// Dials through the telephony service; false: there is none here.
bool DialNumber(const QString &phoneNumber);

// --- developer mode

// Developer mode is an explicit setting of the installation, off unless the
// hosting program switches it on (program INI "General"/"DeveloperMode"); it is
// never derived from the user, computer or domain name.
bool DeveloperMode();
void SetDeveloperMode(bool on);
// Diagnostic messages and tools are offered: the developer-mode setting. The
// argument asks for a test of the Windows domain, which has no meaning here: it
// is kept for callers and has no effect.
bool IsDeveloperMachine(bool checkDomain);
// The same setting, asked by the user-only test.
bool IsDeveloperUser();
// A debugger is attached to the process (the tracer named in /proc/self/status).
bool DebuggerAttached();

// --- program time

// The moment the general routines were loaded.
TDateTime ProgramStartTime();
// Now is later than the start plus the seconds; EConvertError for seconds outside 0..59.
bool ProgramRunsLongerThan(int seconds);

// --- processes

// Starts the program with an argument list (never through a shell); false when
// it could not be started.
bool StartProgram(const QString &program, const QStringList &arguments,
                  const QString &workingFolder = QString());

// --- ring sound

// How sounds are played; the desktop installs real players. Without hooks the
// timer still ticks and the sound is skipped.
struct TSoundHooks {
    std::function<bool(const QString &soundName)> play;   // asynchronously
    std::function<void()> stopAll;
};
// Installs the players; empty hooks make the ticks silent.
void SetSoundHooks(const TSoundHooks &hooks);

// A periodic timer that rings a sound while a call is offered. Ticks run on a
// worker thread: OnTimer handlers must not touch user-interface objects.
class TKLSoundTimer {
public:
    TKLSoundTimer();
    ~TKLSoundTimer();
    TKLSoundTimer(const TKLSoundTimer &) = delete;
    TKLSoundTimer &operator=(const TKLSoundTimer &) = delete;

    // Remembers the sound and ticks every intervalMs, the first tick at once;
    // a running timer is stopped first. False when no timer could be made.
    bool StartTimer(const QString &soundName, int intervalMs);
    // Ends the ticks (waiting for one in progress) and stops the sound.
    void StopTimer();
    // Between a successful start and the stop.
    bool IsRunning() const;

    std::function<void(TKLSoundTimer *sender)> OnTimer;
    QString SoundName;

private:
    struct State;
    static void run(std::shared_ptr<State> state, TKLSoundTimer *timer, int intervalMs);

    std::thread m_thread;
    std::shared_ptr<State> m_state;   // shared with the tick thread, so a stop from a tick is safe
};

} // namespace kl
