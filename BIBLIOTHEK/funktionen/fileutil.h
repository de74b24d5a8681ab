#pragma once
// File operations the suite uses instead of the plain run-time calls: a checked
// copy with progress, file queries, shell opening, program starts and the program's log file.

#include "kl_hook.h"
#include "kl_datetime.h"
#include "kl_exceptions.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// A file that cannot be opened for reading.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be created or written.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// Longest file name the copy accepts (the limit of the Windows suite, kept for
// the callers' messages).
constexpr int kMaxPathLength = 260;

// --- copy and file queries

// Outcome of CopyFileWithProgress.
struct TFileError {
    QString Source;          // source name as passed
    QString Dest;            // destination, expanded to a full path
    qint32 Error = 0;        // 0 success, else a code known to FileErrorText
    QString ErrorMessage;    // German message
    bool ErrorHandled = false;   // for the caller; the copy leaves it alone
    QString User;            // for the caller; the copy leaves it alone
};

// Called after every block: source, destination, bytes just read, source size.
// Returning false cancels the copy.
using TCopyProgressEvent =
    std::function<bool(const QString &source, const QString &dest, qint64 bytesRead, qint64 sourceSize)>;

// Copies source to dest (replacing it) keeping times and permissions; the outcome
// goes to `error`. Raises kl::EInvalidArgument only for names longer than kMaxPathLength.
// A failed, cancelled or short copy never leaves a destination behind.
void CopyFileWithProgress(const QString &source, const QString &dest, bool denyWriters,
                          const TCopyProgressEvent &progress, TFileError &error);
// The German text for error.Error (code 18: error.ErrorMessage itself).
QString FileErrorText(const TFileError &error);

// Waits between the attempts to open a locked source (default: WaitWithMessages).
// Returns the previous hook; empty restores the default.
using TWaitHook = std::function<void(int milliseconds)>;
TWaitHook SetCopyWaitHook(TWaitHook hook);
// The slot behind it (tests stand in here).
TTestHookSlot<TWaitHook> &KLCopyWaitHook();
// Answers the free bytes available to the user in a folder (default: the file system's
// answer). Returns the previous hook; empty restores the default.
using TFreeSpaceHook = std::function<qint64(const QString &folder)>;
TFreeSpaceHook SetFreeSpaceHook(TFreeSpaceHook hook);
// The slot behind it (tests stand in here).
TTestHookSlot<TFreeSpaceHook> &KLFreeSpaceHook();

// Size in bytes of the file; -1 when it does not exist.
qint64 FileSizeOf(const QString &fileName);
// Last-write time as local date-time; 0 when missing or unreadable.
TDateTime FileDateTime(const QString &fileName);
// Sets the last-write time; true on success.
bool SetFileDateTime(const QString &fileName, TDateTime value);

// Attribute bits, numbered as on Windows. Here: read-only = the owner may not
// write; hidden = the name starts with '.'; directory; symbolic link (reparse point).
enum TFileAttribute : quint32 {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faDirectory = 0x10,
    faArchive = 0x20,
    faSymLink = 0x400,
};
// The attribute bits of a file or folder; -1 when it does not exist.
qint64 FileAttributesOf(const QString &name);
// Gives the file the attribute bits (only read-only can be set here); true on success.
bool SetFileAttributesOf(const QString &name, quint32 attributes);
// True when the file or folder exists and has all the given bits.
bool HasAttributes(const QString &name, quint32 attributes);
// True when the path names a folder; trailing blanks, '/' and '\' are ignored
// unless the second character is ':'.
bool FolderExists(const QString &path);
// HasAttributes(path without trailing blanks and separators, faDirectory).
bool DirectoryExistsTrimmed(const QString &path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool ForceFolders(const QString &folder);
// folder + '/' + relative with "." and ".." resolved (an absolute relative path
// stands alone); empty when the result would exceed kMaxPathLength.
QString CombinePath(const QString &relativePath, const QString &folder);
// The entry of that name (case ignored) in the parent folder, spelled as on disk; empty when none.
QString FindFolderName(const QString &name, const QString &parentFolder);
// Moves a file or folder to the user's trash (freedesktop trash); true on success.
bool DeleteToRecycleBin(const QString &path);
// Identifier of the file system holding the path; 0 when it cannot be read.
quint32 VolumeSerialOf(const QString &path);
// Long form of a path: there are no short names here, so the path itself.
QString LongPathName(const QString &path);
// Full path of the program file.
QString ModuleFileName();

// --- shell and processes

// Starts a program detached with an argument list (never a shell string); true
// when it started. The default runs QProcess::startDetached; tests install a recorder.
using TShellLauncher =
    std::function<bool(const QString &program, const QStringList &arguments, const QString &workingFolder)>;
// Installs the launcher; returns the previous one; empty restores the default.
TShellLauncher SetShellLauncher(TShellLauncher launcher);
// The slot behind it (tests stand in here).
TTestHookSlot<TShellLauncher> &KLShellLauncherHook();

// Opens a web address, mail link, existing file or existing folder with its program
// (xdg-open); else shows "Datei nicht gefunden "%s"" and gives false. Never raises.
bool ShellOpenTarget(const QString &target);
// Opens an http(s) or mailto address with its program; shows a message and gives false otherwise.
bool ShellOpenUrl(const QString &url);
// Starts the program elevated (pkexec); a result above 32 means started, 2 not found, 5 refused.
int RunAsAdmin(const QString &program, const QString &parameters, const QString &workingFolder,
               int showMode);
// Exit code of a process that was still running when the wait ended.
constexpr int kStillActive = 259;
// Starts the command line (first 512 characters, split into words at blanks with
// double quotes grouping, never run by a shell; standard input and output are
// /dev/null, its own console) and waits up to waitMs (negative: no limit); its
// exit code, kStillActive when it still runs, -1 when it cannot be started.
int RunAndWait(const QString &commandLine, int showMode, qint64 waitMs);
// RunAndWait with the program and its arguments as a list (the first entry is
// the program, found on PATH unless it names a path); no length limit, no
// splitting, never a shell.
int RunProgramAndWait(const QStringList &arguments, qint64 waitMs);
// German text for a program-start error code.
QString ShellErrorText(int code);

// --- log file

// Full name of the program's log file for the period kind (0 none, 1 day, 2 month,
// 3 year) and subfolder, in the folder of the program setting "Configuration" /
// "Logfilepath" (default: the program's folder; the local application-data
// folder when that cannot be written); creates the folder.
QString LogFileName(int periodKind, const QString &subFolder);
// Appends the line to the log file of LogFileName(periodKind, subFolder), keeps it
// among the recent lines and sends it to DebugOut; 0 or the errno of a failed write. Never raises.
int AppendLogLine(const QString &line, int periodKind = 0, const QString &subFolder = QString());
// As AppendLogLine, to a log file already resolved by the caller (no folder test per line).
int AppendLogLineToFile(const QString &fileName, const QString &line);
// Log lines name people and card numbers: a new log file is readable by its
// owner and group only.
constexpr unsigned kLogFileMode = 0640;
// Appends the line and a line break to the file, creating it with kLogFileMode;
// 0 or the errno of the failure (ENOENT for an empty name). Nothing else: no
// recent lines, no DebugOut. Never raises.
int AppendTextLineToFile(const QString &fileName, const QString &line);
// How many recent log lines are kept in memory.
constexpr int kRecentLogLineCount = 1000;
// The last log lines (at most kRecentLogLineCount), oldest first.
QStringList RecentLogLines();
// Forgets the recent log lines.
void ClearRecentLogLines();
// Sends "<program>: text" to the debug output (the logging category "kl.debugout",
// silent unless enabled), or to the sink installed with SetDebugOutSink.
void DebugOut(const QString &text);
// Installs a receiver of DebugOut lines (the full line); returns the previous one;
// empty restores the default.
using TDebugOutSink = std::function<void(const QString &line)>;
TDebugOutSink SetDebugOutSink(TDebugOutSink sink);
// The slot behind it (tests stand in here).
TTestHookSlot<TDebugOutSink> &KLDebugOutSinkHook();

} // namespace kl
