#pragma once
// File and network probes: temporary file names cleaned up at exit, write and
// access tests, a file search, link readers, HTTP downloads, local addresses,
// URL encoding and a folder test that cannot hang on an unreachable share.

#include "kl_hook.h"
#include "kl_datetime.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// --- temporary files

// A new file name in the private temporary folder: a unique placeholder
// "XXXXXX.tmp" is created there (and left), the result is its name with
// `extension` instead of ".tmp", with `namePart` put in front. With `remember`
// the result (and the placeholder) are deleted when the program ends.
QString MakeTempFileNameEx(const QString &extension, const QString &namePart, bool remember);
// MakeTempFileNameEx without a name part.
QString MakeTempFileName(const QString &extension, bool remember);
// MakeTempFileNameEx with a name part.
QString MakeTempFileNameFor(const QString &extension, const QString &namePart, bool remember);
// Adds the file to those deleted when the program ends.
void RememberTempFile(const QString &fileName);
// The files deleted when the program ends.
QStringList RememberedTempFiles();
// Deletes the remembered files now (errors ignored) and forgets them.
void DeleteRememberedTempFiles();

// --- write and access tests

// Sets or clears the read-only state (the write permissions); false when the
// file is missing or its mode cannot be changed (another user's file).
bool SetFileReadOnly(const QString &fileName, bool readOnly);
// True when the folder cannot be written: writes a probe file of its own name
// ("checkwriteaccess-" + six characters + ".txt") into it and deletes it again.
// A missing or empty folder counts as read-only. Never raises.
bool IsDirectoryReadOnly(const QString &folder);

// Access masks, numbered as the Windows generic file rights.
constexpr quint32 kFileGenericRead = 0x120089;
constexpr quint32 kFileGenericWrite = 0x120116;
constexpr quint32 kFileGenericExecute = 0x1200A0;
constexpr quint32 kFileAllAccess = 0x1F01FF;
// True when the effective user may read / write / execute (search, for folders)
// the file as far as the mask asks; false when it does not exist.
bool HasFileAccess(quint32 accessMask, const QString &fileName);

// --- file search

// Asked after every file; true ends the search with an empty list. The default
// asks EscapePressed() (headless: never). Returns the previous probe; empty restores the default.
using TSearchCancelProbe = std::function<bool()>;
TSearchCancelProbe SetSearchCancelProbe(TSearchCancelProbe probe);
// The slot behind it (tests stand in here).
TTestHookSlot<TSearchCancelProbe> &KLSearchCancelProbeHook();
// Fills `list` with the full names of the files in the folder that match one of
// the ';'-separated masks and none of the exclude masks (case ignored), modified
// not before `earliestDate` (0: any), searching sub-folders when `recursive`.
// Returns their total size in bytes. Each file is listed once.
qint64 FindFilesRecursive(const QString &folder, const QString &masks, const QString &excludeMasks,
                          bool recursive, TDateTime earliestDate, QStringList &list);

// --- links and file details

// The content of a link file.
struct TShellLinkInfo {
    QString PathName;
    QString Arguments;
    QString Description;
    QString WorkingDirectory;
    QString IconLocation;
    int IconIndex = 0;
};
// Reads a link: a symbolic link (its target) or a freedesktop ".desktop" entry
// (Exec split into program and arguments, Path, Comment, Icon); false when the
// file is neither. Windows ".lnk" files cannot be read here.
bool ReadShellLinkInfo(const QString &linkFile, TShellLinkInfo &info);
// ReadShellLinkInfo into separate texts.
bool ReadShellLink(const QString &linkFile, QString &targetPath, QString &workingDirectory, QString &arguments,
                   QString &description);

// Shell detail column of a file: 0 gives its name; the other Windows columns have
// no source here and give an empty text, as does a missing file.
QString GetFileDetailText(const QString &fileName, int column);
// Program details of a window: there are no windows headless, so always empty.
QString GetWindowFileDetail(quintptr windowHandle, int column);
// GetWindowFileDetail with the file description column (34).
QString GetWindowFileDescription(quintptr windowHandle);

// Answers whether a program is registered for PDF files (default: asks xdg-mime).
using TPdfHandlerProbe = std::function<bool()>;
TPdfHandlerProbe SetPdfHandlerProbe(TPdfHandlerProbe probe);
// The slot behind it (tests stand in here).
TTestHookSlot<TPdfHandlerProbe> &KLPdfHandlerProbeHook();
// Opens the PDF with its program (ShellOpenTarget); without one shows
// "Kein PDF-Reader installiert" and gives false.
bool OpenPdfFile(const QString &fileName);

// --- downloads

// What a progress window shows during a download.
struct TDownloadProgress {
    QString Caption;      // "Dateidownload" or the caller's caption
    QString FileText;     // "Datei wird heruntergeladen: <file name>"
    QString StatusText;   // "Stelle Verbindung her ...", "Übertrage Daten a / b", "Verbindung wird geschlossen ..."
    qint64 Position = 0;  // bytes received
    qint64 Maximum = 0;   // content length, 0 when unknown
};
// Called as the download goes on; returning false cancels it.
using TDownloadProgressHook = std::function<bool(const TDownloadProgress &progress)>;

// Downloads the http(s) URL (certificates checked, system proxy) into a private
// temporary file and moves it onto `target` only when the whole body of a 2xx
// answer arrived; true then. Cancel, error or other status: false, target untouched.
bool DownloadFileWithProgress(const QString &url, const QString &target, const QString &caption = QString(),
                              const TDownloadProgressHook &progress = {});
// The body of a 2xx answer of the URL as 8-bit (Windows-1252) text; false otherwise.
bool ReadUrlText(const QString &url, QString &text);

// --- addresses and probes

// IPv4 addresses of the network interfaces that are up and not loopback.
QStringList LocalIPv4Addresses();
// The first address, or all of them joined by CR LF (no trailing break).
QString JoinIPAddresses(const QStringList &addresses, bool all);
// JoinIPAddresses(LocalIPv4Addresses(), all) into `text`; false when there is none.
bool GetLocalIPAddresses(bool all, QString &text);
// The text's UTF-8 bytes with every byte outside A-Z a-z 0-9 - _ . ~ as %XX.
QString UrlEncodeText(const QString &text);

// The folder test run by NetDirectoryExists (default: the folder exists, links followed).
using TDirectoryProbe = std::function<bool(const QString &folder)>;
TDirectoryProbe SetNetDirectoryProbe(TDirectoryProbe probe);
// The slot behind it (tests stand in here).
TTestHookSlot<TDirectoryProbe> &KLNetDirectoryProbeHook();
// True when the folder exists and the answer came within timeoutMs; false after
// the time-out (the probe thread is abandoned). A probe's exception is raised
// again here. Raises EInvalidArgument for a time-out of 0 or less.
bool NetDirectoryExists(const QString &folder, int timeoutMs);

} // namespace kl
