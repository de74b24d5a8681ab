#pragma once
// The employee dialog without widgets: the session values it reads, the
// defaults of a new employee, the enabled, visible and read-only states of
// the master-data controls, the mapping of the controls onto the record, the
// save checks in their order with text, caption and the field to focus, the
// save with its side effects, and the delete of a stuck running time entry.
//
// Nothing here opens a widget: messages and questions go through the
// notifier, the owner form is handed on as an opaque pointer.

#include "klentities.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// The placeholder the password fields show for a saved user.
inline constexpr QLatin1StringView kUserEditPasswordMask{"********"};
// The longest password the rules accept.
inline constexpr int kUserEditPasswordMaxLength = 20;
// The key the dialog stores for "none" (no price group, no user number yet).
inline constexpr QLatin1StringView kUserEditNoneKey{"{11111111-1111-1111-1111-111111111111}"};
// The empty entry of the stamp-card combo.
QString UserEditNoCardText();

// The session and system values the dialog reads.
struct TUserEditSession {
    QString currentUserNr;
    QString currentLoginName;
    bool sessionAdmin = false;
    bool singleUser = false;
    bool portable = false;                 // either portable installation mode
    bool projecttime = false;              // project-time module
    bool worktime = false;                 // work-time module
    bool pricetables = false;              // IsPricetablesActive
    int workgroupMode = 0;                 // 0 none, 1 several, 2 single workgroup
    bool workgroupModeActive = false;      // IsWorkgroupModeActive
    bool rightView = false;                // "Mitarbeiter anzeigen"
    bool rightEdit = false;                // "Mitarbeiter bearbeiten"
    bool rightNew = false;                 // "Mitarbeiter anlegen"
    bool rightPrices = false;              // "Preise sichtbar"
    bool rightAssignWorkgroups = false;    // "Mitarbeiter zu Arbeitsgruppen zuweisen"
    bool rightViewActivities = false;
    int passwordComplexity = 0;
    int passwordMinimumLength = 0;
    int usepassword = 0;

    // The values of the signed-in session and the system settings (reads
    // usepassword from the database).
    static TUserEditSession Current();
};

// Project-time / work-time access of an access mode with the modules given.
bool UserEditHasProjecttimeAccess(const TUserEditSession &s, int accessmode);
bool UserEditHasWorktimeAccess(const TUserEditSession &s, int accessmode);

// Entries of the two mode combos, in their order, as (value, caption).
QList<QPair<int, QString>> UserEditLoginmodeEntries();
QList<QPair<int, QString>> UserEditAccessmodeEntries(const TUserEditSession &s);

// ---- a new employee

// "Vorname Nachname" of the computer's owner split at the first blank; both
// empty when the name has no blank.
void UserEditSplitOwnerName(const QString &ownerName, QString &firstname, QString &lastname);

// Fills the cleared user object with the defaults of a new employee (key,
// login name, main workgroup: the given one, else the default workgroup).
// The new employee is an administrator when the table holds at most one live
// user or no live administrator other than KLADMIN; the session's own
// administrator flag is left as it is. ownerName: the computer owner's name
// (single-user installations take first and last name from it).
void UserEditNewUser(TKLObjectUserDB &user, const TUserEditSession &s, const QString &user_nr,
                     const QString &loginname, const QString &workgroup_nr, const QString &ownerName = QString());

// ---- what the controls hold

struct TUserEditInput {
    QString loginname;          // as typed (upper-case input)
    QString firstname;
    QString lastname;
    QString persnr;             // text of the field
    QString nickname;
    QString title;
    QString email;
    QString costcenter;
    QString sendemailreportsto;
    QString cardnumber;         // combo text ("< Keine >" for none)
    QString password1;
    QString password2;
    bool passwordEnabled = true;
    bool passwordPanelVisible = true;
    bool isadmin = false;
    bool active = true;
    bool changepwonlogin = false;
    bool klapienabled = false;
    int loginmode = 0;          // combo value (-1: nothing chosen)
    int accessmode = -1;
    double hoursday = 8.0;
    double hoursdayplan = 7.0;
    double daysweek = 5;
    double billingunit = 60;
    double priceInternal = 0;
    double priceExternal = 0;
    int securitylevel = 2;
    QString mainworkgroup_nr;
    QString pricegroup_nr;
    QString activity_nr;
    bool checkNetworkUser = true;   // the context-menu check mark of the login name
    bool stampcardVisible = true;
};

// The controls as the record shows them (DisplayData's values); the password
// fields show the mask for a saved user and stay empty for a new one.
TUserEditInput UserEditInputFromRecord(const TKLUserData &r, bool isNew);

// Copies the controls into the record (trimmed names, parsed personnel
// number, "< Keine >" as no card, clamped modes, security level 5 for an
// administrator, the none key for an empty price group). The password is
// replaced by its hash only when a new one was typed twice into the visible
// panel; currentPassword then takes the typed text.
void UserEditControlsToRecord(const TUserEditInput &in, TKLUserData &r, QString &currentPassword);

// ---- control states

struct TUserEditState {
    bool isNew = false;
    bool hasKey = false;
    bool isOwnRecord = false;         // the edited user is the signed-in one
    QString shownLoginname;           // login name shown in the field
    int storedLoginmode = 0;          // loginmode of the record as read
    int loginmode = 0;                // combo value (-1 none)
    int accessmode = -1;              // edited user's access mode
    bool adminChecked = false;
    bool modified = false;            // object differs from its snapshot
    bool photoChanged = false;
    bool hasActiveTimestamp = false;
    bool cardConflict = false;        // the combo's hint names other holders
    bool loginnameEmpty = false;
    bool firstnameEmpty = false;
    bool lastnameEmpty = false;
    double hoursday = 8.0;
    double hoursdayplan = 7.0;
    bool workgroupEmpty = false;
    int otherLoginUsers = 0;          // live active users but KLADMIN with login mode 0 or 4
    bool joinedDomain = false;
};

struct TUserEditControls {
    QString caption;                  // form caption incl. the modified mark
    bool readOnly = false;            // all master-data controls disabled
    bool loginnameEnabled = false;
    bool getUsersVisible = false;
    bool passwordEnabled = false;
    bool loginPanelVisible = true;    // login name and password panel
    bool loginmodeEnabled = false;
    bool accessmodeEnabled = false;
    bool klapiVisible = false;
    bool changePwEnabled = false;
    bool adminEnabled = false;
    bool adminVisible = true;
    bool persnrVisible = true;
    bool activeVisible = true;
    bool priceInternalVisible = false;
    bool priceExternalVisible = false;
    bool billingGroupVisible = false;
    bool hoursGroupVisible = false;
    bool pricegroupVisible = false;
    bool activityVisible = false;
    bool workgroupVisible = false;
    bool workgroupReadOnly = false;
    QString workgroupLabel;
    bool securitylevelVisible = false;
    bool securitylevelEnabled = false;
    bool resetFullEnabled = false;
    bool resetPartialEnabled = false;
    bool resetEnabled = false;
    bool addUserVisible = true;
    bool costcenterVisible = true;
    bool deleteTimestampVisible = false;
    bool okEnabled = false;            // both save buttons
    QString cancelCaption;
    // Mandatory-field highlighting.
    bool warnLoginname = false;
    bool warnFirstname = false;
    bool warnLastname = false;
    bool warnStampcard = false;
    bool warnHoursday = false;
    bool warnHoursdayplan = false;
    bool warnWorkgroup = false;
};

TUserEditControls UserEditControlStates(const TUserEditSession &s, const TUserEditState &st);

// Colour of the typed password: 0 normal, 1 red (a rule is broken), 2 green
// (rules kept, the field has the focus). Normal for the mask, a hidden panel
// or the unchanged current password.
int UserEditPasswordColour(const TUserEditSession &s, const QString &password1, const QString &currentPassword,
                           bool panelVisible, bool hasFocus);

// ---- saving

enum class TUserEditField { None, Loginname, Password1, Password2, Lastname, Persnr, WorkingHoursDay, MainWorkgroup,
                            RightsGroups };

struct TUserEditCheck {
    bool ok = true;
    QString message;
    QString caption;
    QString icon;
    TUserEditField focus = TUserEditField::None;
};

struct TUserSaveContext {
    TKLObjectUserDB *user = nullptr;   // holds the record as the controls give it
    TUserEditInput input;
    TUserEditSession session;
    QString currentPassword;           // password text after the last load or save
    QString loadedMainworkgroup;       // main workgroup as loaded
    QString loadedCardnumber;          // card number as loaded
    bool photoChanged = false;
    bool hasPhoto = false;
    QImage photo;
    void *owner = nullptr;
    // Looks the login name up in the directory; true when an account exists.
    // None: the check is skipped.
    std::function<bool(const QString &loginname)> lookupAccount;
    // The rights-group check (a hosted page): an empty result lets the save go
    // on. None until that page exists.
    std::function<TUserEditCheck()> rightsGroupCheck;
};

// The save checks in their order; the first failure (its message not yet shown).
// Questions (login mode change, unknown network account) go through the notifier.
TUserEditCheck UserEditCheckSave(TUserSaveContext &ctx);

struct TUserSaveResult {
    bool saved = false;
    TUserEditCheck failed;            // the failed check, when one stopped the save
    bool hasEmployment = false;       // a new employment was made (re-read the user)
};

// The save: the right at run ("Mitarbeiter anlegen" for a new user, else
// "Mitarbeiter bearbeiten"), the checks (a failure shows its message), the
// write and every side effect. Updates ctx.photoChanged / hasPhoto as stored.
TUserSaveResult UserEditSave(TUserSaveContext &ctx);

// The numbers of the live active stamp cards that no other live user holds
// (the user's own card is one of them), by number; the none key stands for a
// user without key.
QStringList UserEditFreeStampcards(const QString &user_nr);

// Whether the user has a live running project-time entry.
bool UserEditHasActiveTimestamp(const QString &user_nr);
// Deletes the user's stuck running time entries after asking; allowed with
// "Mitarbeiter bearbeiten" or on one's own record. True when deleted.
bool UserEditDeleteActiveTimestamp(void *owner, const QString &user_nr, const QString &firstname,
                                   const QString &lastname);

// The e-mail addresses of the picked users appended to the text (" ; "
// between), without duplicates (case ignored); a user without address is
// named in an information message.
QString UserEditAppendEmails(void *owner, const QString &text, const QString &userKeys);

} // namespace kl
