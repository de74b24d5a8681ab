#pragma once
// The additional modules of one employee: which of the module boxes of the
// employee dialog are shown, enabled and checked, the switches for external
// reporting, telephony and Outlook that write the employee's flag at once
// (outside the dialog's save), and the lines that describe the employee's
// sync client.

#include "kl_datetime.h"
#include "kl_hook.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// The modules and rights the module boxes depend on.
struct TUserModuleEnv {
    bool projecttime = false;   // project-time module
    bool reporting = false;     // external reporting module
    bool cti = false;           // telephony module
    bool outlook = false;       // Outlook module
    bool sync = false;          // data synchronisation module
    bool rightEditUser = false; // "Mitarbeiter bearbeiten"
    bool rightSyncNew = false;  // "Synchronisationskonto anlegen"
    bool rightSyncEdit = false; // "Synchronisationskonto bearbeiten"

    // The modules of the system settings and the rights of the session.
    static TUserModuleEnv Current();
};

// The employee's module flags as the user row holds them.
struct TUserModuleFlags {
    bool hascti = false;
    bool hasoutlook = false;
    bool hasreporting = false;
    bool hasActiveSyncClient = false;   // a live active row in syncclients
};

struct TUserModuleBoxState {
    bool visible = false;
    bool enabled = false;
    bool checked = false;
};

struct TUserModuleBoxes {
    TUserModuleBoxState cti;
    TUserModuleBoxState outlook;
    TUserModuleBoxState reporting;
    TUserModuleBoxState sync;   // the sync group follows the box's visibility
    // One of the four boxes is shown.
    bool anyVisible() const { return cti.visible || outlook.visible || reporting.visible || sync.visible; }
};

// Telephony and Outlook need the project-time module besides their own;
// reporting and sync only their own. The three flag boxes are enabled with
// "Mitarbeiter bearbeiten", the sync box with either sync-account right. A box
// is checked only when it is shown, enabled and the flag is set.
TUserModuleBoxes UserModuleBoxStates(const TUserModuleEnv &env, const TUserModuleFlags &flags);

// The three modules a switch writes into the user row.
enum class TUserModule { Reporting, Telephony, Outlook };

// The column of users the module's switch writes.
QString UserModuleColumn(TUserModule module);

// What a switch shows afterwards.
struct TUserModuleMessage {
    QString text;
    QString caption;
    QString icon;
    QString dontShowKey;
};

// The message of a successful switch for the display name.
TUserModuleMessage UserModuleSwitchMessage(TUserModule module, bool on, const QString &displayName);

// The employee a switch acts on.
struct TUserModuleTarget {
    QString user_nr;
    QString firstname;
    QString lastname;
    QString title;
    QString nickname;
    int persnr = 0;
};

// Starts the telephony line of the logged-in user; the desktop fills it.
THookSlot<std::function<void()>> &KLStartCTILine();

// Hooks a switch calls for the logged-in user.
struct TUserModuleHooks {
    // Starts the telephony line of the logged-in user (empty: the line is not started).
    std::function<void()> startCTILine;
};

// Switches the module of the employee on or off at once: checks "Mitarbeiter
// bearbeiten" (without it nothing is written and false is returned), writes the
// flag with lastchange = now (UTC) bound to the key, and shows the message of
// the switch through the notifier. A failed update shows the database error and
// gives false (no message). For the logged-in user the session's module flags
// follow, and switching telephony on starts the telephony line.
bool UserSwitchModule(void *owner, const TUserModuleTarget &user, TUserModule module, bool on,
                      const TUserModuleHooks &hooks = {});

// The session flags of the logged-in user read again from the database:
// telephony, Outlook and whether he has an active sync client.
void UserModuleRefreshSessionFlags();

// ---- the sync memo

// The user's first live active sync client and its latest finished run.
struct TUserSyncInfo {
    bool found = false;
    QString syncclient_nr;
    QString serverdatabase_nr;
    QString clientdatabase_nr;
    QString user_nr;
    QString activationcode;   // empty when the column is missing or empty
    TDateTime lastRunStart;   // 0: never synchronised
};

// Reads the sync client of the user (bound key); found is false for an
// unusable key, without a client and after a database error.
TUserSyncInfo UserReadSyncInfo(const QString &user_nr);

// The lines of the sync memo (none without a client). The activation code is a
// secret of the account: its line is left out unless mayReadCode (the right
// "Synchronisationskonto bearbeiten").
QStringList UserSyncInfoLines(const TUserSyncInfo &info, bool mayReadCode);

} // namespace kl
