#pragma once
// The desktop's programs for files, as the freedesktop specifications define
// them: the MIME type of a file, the applications registered for a type
// (desktop entries below the XDG data folders, choices in the mimeapps.list
// files of the XDG config and data folders), the argument list an entry's
// Exec line makes for a file, opening a file with the user's program
// (xdg-open), and the test whether a file is a program or a script.
// Programs are always started with argument lists, never through a shell.

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// One installed application (a desktop entry of type Application).
struct TDesktopApplication {
    QString id;         // desktop-file id, e.g. "org.example.Editor.desktop"
    QString fileName;   // full path of the entry
    QString name;       // Name[de], else Name
    QString exec;       // Exec as written in the entry
    QString icon;       // Icon
    QStringList mimeTypes;   // MimeType
};

// The MIME type of the file by name and content; "application/octet-stream"
// when nothing fits.
QString FileMimeType(const QString &path);

// Reads the desktop entry: true for an application (Type=Application) with an
// Exec line that is not hidden and whose TryExec program, when named, exists.
bool ReadDesktopApplication(const QString &desktopFile, TDesktopApplication &app);
// The installed application of the desktop-file id (the XDG data home first,
// then the system data folders); false when none.
bool FindDesktopApplication(const QString &id, TDesktopApplication &app);

// The user's default application of the MIME type (or one of its aliases):
// the first installed entry of "Default Applications" in the mimeapps.list
// files in their order of precedence, else the first entry associated with the
// type ("Added Associations", then the entries listing it in MimeType) that no
// list removes. False when there is none.
bool DefaultApplicationForMimeType(const QString &mimeType, TDesktopApplication &app);
// Every application for the type and the types it derives from (text/x-csrc:
// also text/plain): the default first, then the others by name; each once.
QList<TDesktopApplication> ApplicationsForMimeType(const QString &mimeType);
// The program to edit the file with: the default application of its type,
// else that of text/plain. False when neither exists.
bool EditorApplicationForFile(const QString &path, TDesktopApplication &app);

// The program and arguments of the entry's Exec line for the file: quoting
// and escapes undone, %f %F %u %U give the file (standing alone: one argument,
// inside a word: its text), %i "--icon" and the icon, %c the name, %k the
// entry's path, %% a percent sign; the deprecated codes are dropped, and
// quoted arguments take no file. Without a file code the file is appended.
// Empty when the line cannot be split (an open quote).
QStringList DesktopExecArguments(const TDesktopApplication &app, const QString &file);
// Starts the entry's program for the file, detached; true when it started.
bool LaunchDesktopApplication(const TDesktopApplication &app, const QString &file);

// Code of a shell opening that went through (above 32, as the shell's success).
constexpr int kShellOpenDone = 42;
// No program is associated with the file's type (the shell's code).
constexpr int kShellNoAssociation = 31;
// How long ShellOpenFile waits for an early answer of xdg-open.
constexpr int kShellOpenAnswerMs = 2000;
// Opens the file or folder with the user's program (xdg-open): kShellOpenDone
// when it went through or still runs after kShellOpenAnswerMs; 2 when the
// file is missing or xdg-open cannot be started; kShellNoAssociation when
// xdg-open reports any other failure.
int ShellOpenFile(const QString &path);

// A program or script: the name ends in .exe, .bat, .vbs, .cmd, .sh or
// .desktop (any case), the file (links followed) has an execute bit, or its
// content type is executable or a script. Folders never are.
bool IsExecutableFile(const QString &path);

} // namespace kl
