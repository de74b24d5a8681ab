#pragma once
// Queries about the machine, the user and the program: user, computer and
// domain names, standard folders, the program INI, version texts, the program's
// own registry section, processes and the Internet proxy of the system.

#include "kl_variant.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace kl {

// --- user, machine and folders

// Login name of the effective user; raises kl::Exception when it cannot be read.
QString GetWindowsUserName();
// Host name up to the first '.'; on failure shows "Error in function
// "GetComputer": Can not get Local Name !" and gives an empty text.
QString GetComputer();
// Domain of the machine: the variable KL_DOMAIN_NAME when set, else empty
// (there is no joined Windows domain on this platform).
QString GetJoinedDomainName();

// The user's private folder for temporary files ($TMPDIR or /tmp, plus
// "vantrel-<uid>", mode 0700), with a trailing '/'; empty when it cannot be made safe.
QString GetTempDir();
// Documents folder (XDG documents), without trailing separator; empty when unknown.
QString GetMyDocumentsDir();
// Desktop folder, without trailing separator; empty when unknown.
QString GetDesktopDir();
// Roaming application data = XDG config home, without trailing separator.
QString GetAppDataDir();
// Local application data = XDG data home, without trailing separator.
QString GetLocalAppDataDir();
// Documents folder plus the program name; created when missing.
QString GetAppDocumentsDir();
// Folder of installed programs: the variable KL_PROGRAM_FILES_DIR when set, else "/opt".
QString GetProgramFilesDir();

// The running program file (the application's file, else /proc/self/exe), or
// the file set with SetProgramFilePath.
QString ProgramFilePath();
// Makes ProgramFilePath answer `path` (tests, tools); empty restores the real file.
void SetProgramFilePath(const QString &path);

// Answers a made-up program file for a scope (tests, tools hosting the code).
class ScopedProgramFilePath {
public:
    explicit ScopedProgramFilePath(const QString &path) { SetProgramFilePath(path); }
    ~ScopedProgramFilePath() { SetProgramFilePath(QString()); }
    ScopedProgramFilePath(const ScopedProgramFilePath &) = delete;
    ScopedProgramFilePath &operator=(const ScopedProgramFilePath &) = delete;
};
// The program file's name without folder and extension.
QString ProgramName();

// Path of the program's own INI file: an existing "<program>.ini" (any case)
// beside the program in a writable folder, else <local data>/<program>/<program>.ini;
// with createFolder the latter's folder is created (errors ignored).
QString ProgramIniPath(bool createFolder);

// --- Windows version (answers of a current desktop system: 10.0)

// True: the system counts as Vista or later.
bool IsVistaOrLater();
// False: never Windows 7.
bool IsWindows7();
// False: never Windows 11 (no such registry key here).
bool IsWindows11();
// True: XP or later.
bool IsXPOrLater();
// False.
bool IsWindowsXP();
// False.
bool IsWindows2000();
// False.
bool IsWindows2003();
// False.
bool IsWindowsNT4();
// False.
bool IsWindowsNT3();
// Major x 100 + minor: 1000 (version 10.0).
int WindowsVersionNumber();

// --- program version

enum TFileVersionFlag : int { fvfDebug = 1, fvfPrerelease = 2 };

// The version parts of the running program (from the build's version header)
// or of another program file of the suite (its version note, read without
// running it); false and all zero for a file without a version.
bool GetFileVersionParts(const QString &fileName, int &major, int &minor, int &release, int &build,
                         int &flags);
// Formats given version parts as FileVersionText does ("10.4.2 Build 015 [Debug]").
QString FormatVersionParts(int major, int minor, int release, int build, int flags, bool buildWord,
                           bool withFlags);
// Version text of the file (empty name: the program); empty when the file does not exist.
QString FileVersionText(const QString &fileName, bool buildWord, bool withFlags);
// Version text of the program, "Version " in front unless withoutPrefix.
QString AppVersionText(bool buildWord, bool withoutPrefix, bool withFlags);
// The program's build number, three digits ("015").
QString AppBuildText();
// "major.minor" (short) or "major.minor.release.build", plus the flag words when
// asked; empty when the file has no version.
QString FileVersionNumbers(const QString &fileName, bool shortForm, bool withFlags);
// True when dotted version a is newer than b.
bool IsNewerVersion(const QString &a, const QString &b, bool compareRelease, bool compareBuild);
// True when dotted version a is the same as or newer than b.
bool IsSameOrNewerVersion(const QString &a, const QString &b, bool compareRelease,
                          bool compareBuild);

// --- program registry section (HKEY_CURRENT_USER "Software\<program>\<section>")

// The value typed like the default; the default when the key or value is missing.
TVariant ReadAppRegValue(const QString &section, const QString &name, const TVariant &defaultValue);
// Writes the value typed by its kind, creating the key; false when that is not possible.
bool WriteAppRegValue(const QString &section, const QString &name, const TVariant &value);

// --- proxy

enum TProxyScheme : int { psHttp = 0, psHttps = 1, psFtp = 2, psGopher = 3, psSocks = 4 };

// "http", "https", "ftp", "gopher", "socks"; empty for other numbers.
QString ProxySchemeName(int scheme);
// The system proxy as a list text ("http=h:p;https=h:p" or one "h:p"), built
// from http_proxy, https_proxy, ftp_proxy and all_proxy (either case); empty when none.
QString ReadInternetProxyText();
// Host and port of the system proxy for the scheme; true when one is named.
bool GetProxyForScheme(int scheme, QString &host, quint16 &port);
// GetProxyForScheme on a given proxy list text.
bool GetProxyForSchemeFromText(const QString &proxyText, int scheme, QString &host, quint16 &port);

// --- processes, shutdown, telephony

struct TProcessEntry {
    QString name;     // program name, or full path when asked
    qint64 pid = 0;   // the list item's object
};

// Lists the running processes (from /proc); true when they could be listed.
bool GetProcessList(QList<TProcessEntry> &list, bool fullPath);
// Program file name (or full path) of the process; empty when it cannot be read.
QString ProcessImageName(qint64 pid, bool fullPath);
// Full path of the process's program file; raises kl::Exception when it cannot be read.
QString ProcessImagePath(qint64 pid);
// Program owning the window: always empty, there are no windows headless.
QString ProcessPathOfWindow(quintptr windowHandle);
// Process privileges do not exist here: always false.
bool SetProcessPrivilege(const QString &privilegeName, bool enable);
// Ending the logon is not supported: always false, the machine is never shut down.
bool ShutdownWindows(unsigned exitFlags);

// Result of TapiMakeCall when no telephony service is present (TAPIERR_NOREQUESTRECIPIENT).
constexpr long kTapiErrNoRequestRecipient = -2;
// Dialling through a telephony service: none here, gives kTapiErrNoRequestRecipient.
long TapiMakeCall(const QString &destAddress, const QString &appName, const QString &calledParty,
                  const QString &comment);

} // namespace kl
