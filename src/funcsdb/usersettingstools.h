#pragma once
// Commands on a user's stored settings text (the per-user INI text kept in
// usersettings type 0, or in users.settings for old databases): reset, reset
// only the window or don't-show-again sections, read the text for the
// clipboard, paste it into another user and copy one user's settings to
// several users. Headless: questions and warnings go through the notifier.

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// The right "Mitarbeiter bearbeiten" needed to copy settings.
inline constexpr char16_t kRightEditUsers[] = u"{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}";

// Asks, then empties the user's stored settings text; for the current user
// the settings object reads its settings again. True when done.
bool KLResetUserSettings(void *owner, const QString &userNr, bool userTable);
// Only for the current user: asks, then clears every section whose lower-cased
// name contains "frm" and stores the settings; the store result.
bool KLResetUserWindowSettings(void *owner, const QString &userNr);
// Only for the current user: asks, then clears "DontShowGUIDS" and
// "DontShowButtons" and stores the settings; the store result.
bool KLResetDontShowSettings(void *owner, const QString &userNr);
// The user's settings text, decompressed; for the current user the text of
// the in-memory store; empty for an empty or invalid key.
QString KLGetUserSettingsText(const QString &userNr, bool userTable);
// Writes the text as the user's stored settings unless it is the current
// user, a logged-in user, or no settings text (each refused with a warning).
// True when written.
bool KLPasteUserSettings(void *owner, const QString &userNr, const QString &text, bool ask, bool userTable);

// The multiple user picker: the users to offer (all but `excluded`), title and
// prompt; fills `chosen` with the keys joined by ";". True on OK.
using TKLPickUsersHook = std::function<bool(const QStringList &excluded, const QString &caption,
                                            const QString &prompt, QString &chosen)>;
// Installs the picker and returns the previous one (the desktop installs its
// dialog; without one the copy offers nobody and answers false).
TKLPickUsersHook KLSetPickUsersHook(TKLPickUsersHook hook);
// The picker in force (user-interface thread).
TKLPickUsersHook &KLPickUsersHook();
// Copies the source user's settings to the users the operator chooses; true
// when at least one was written.
bool KLCopyUserSettings(void *owner, const QString &sourceUserNr);

// The default place and size of a main window class on a work area (S the
// small-screen flag); `current` holds its present size. An invalid rectangle
// for a class without a default.
struct TKLMainWindowLayoutInput {
    QString className;
    QRect workArea;          // the screen's work area
    QRect primaryMonitor;    // the primary monitor
    QSize current;           // the form's present size
    bool smallScreen = false;
    QRect projectManager;    // the open project manager (invalid: none)
    QRect taskList;          // the visible task-list window (invalid: none)
};
QRect KLMainWindowDefaultGeometry(const TKLMainWindowLayoutInput &in);

// Puts the open main windows to their default places and sizes through the
// desktop's layout routine (installed by the desktop; headless: nothing).
void KLResetMainWindowsLayout();
// Installs the layout routine and returns the previous one.
std::function<void()> KLSetMainWindowsLayoutReset(std::function<void()> reset);
// The reset in force (user-interface thread).
std::function<void()> &KLMainWindowsLayoutResetHook();

} // namespace kl
