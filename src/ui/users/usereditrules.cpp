/*
 * Keeps the rules of the employee dialog apart from its widgets: session values and dialog state
 * go in, control states, check results and database writes come out. A record becomes form input,
 * and on saving UserEditSave checks the right, runs UserEditCheckSave, copies the input into the
 * record, writes it and then does the follow-up work on workgroup, card, photo and groups. The
 * save context is changed along the way, so that a second save from the same dialog compares
 * against the values just stored. Login and access modes are interpreted in the display, check and
 * save code alike, so a new mode touches all three.
 */
#include "usereditrules.h"

#include "userrights.h"

#include "clientuserprocs.h"
#include "enumcaptions.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "klitemchanged.h"
#include "klpassword.h"
#include "kltransaction.h"
#include "dbexec.h"
#include "photos/userphotos.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sysconfiguration.h"
#include "usercache.h"
#include "usercounts.h"
#include "usernames.h"
#include "workgroupmode.h"
#include "workgroupprojects.h"
#include "wtemploymentcheck.h"
#include "wtentrylimits.h"

#include <cmath>

namespace kl {

namespace {

// Kept in upper case because it is compared with login names that were upper-cased first.
const QString kReservedLogin = QStringLiteral("KLADMIN");
const QString kDontAskLoginmode = QStringLiteral("{A06B45D4-A5B0-4D71-AA12-E317D00DCC7E}");
const QString kDontAskNetworkUser = QStringLiteral("{38AFF719-B1D4-4167-A06F-E56AD9D6EAA1}");

// Callers clamp the mode first, so a negative stored value counts as mode 0 and therefore as a
// login.
bool needsLogin(int loginmode) { return loginmode == 0 || loginmode == 3 || loginmode == 4; }

int clampLoginmode(int loginmode) { return loginmode < 0 ? 0 : loginmode; }

// Gives the first column of the first row. Without a row the result is an invalid QVariant, which
// callers turn into 0 or an empty string through toInt() and toString().
QVariant firstValue(const QString &sql, const TKLBoundValues &values)
{
    auto q = KLDBOpenSQLParams(sql, values, true, KLDBMainConnection());
    q->First();
    return q->Eof() ? QVariant() : q->Fields(0).Value();
}

// An empty message is allowed and means that the user has already answered a question;
// UserEditSave then stops without showing another box.
TUserEditCheck failure(const QString &message, const QString &caption, const QString &icon, TUserEditField focus)
{
    TUserEditCheck c;
    c.ok = false;
    c.message = message;
    c.caption = caption;
    c.icon = icon;
    c.focus = focus;
    return c;
}

TUserEditCheck mandatory(const QString &message, TUserEditField focus)
{
    return failure(message, QStringLiteral("Pflichteingabe"), QStringLiteral("icoInfo"), focus);
}

} // namespace

QString UserEditNoCardText()
{
    return QStringLiteral("< ") + QStringLiteral("Keine") + QStringLiteral(" >");
}

// Values are read once, so later changes to rights or configuration don't reach an existing
// session object. Without a configuration the fields taken from it keep their defaults, and the
// password setting is read only when there is a main connection.
TUserEditSession TUserEditSession::Current()
{
    TUserEditSession s;
    s.currentUserNr = KLCurrentUserNr();
    s.currentLoginName = KLCurrentUserLoginName();
    s.sessionAdmin = KLCurrentUserIsAdmin();
    s.singleUser = KLIsSingleUser();
    s.portable = KLPortableMode;
    if (const TSysConfiguration *cfg = KLSysConfiguration()) {
        s.projecttime = cfg->GetModuleActiveProjecttimes();
        s.worktime = cfg->GetModuleActiveWorktimes();
        // A switched-off workgroup module counts as mode 0, which hides the workgroup field and
        // its warning in UserEditControlStates.
        s.workgroupMode = cfg->ModuleActiveWorkgroups ? int(cfg->WorkgroupMode) : 0;
        s.passwordComplexity = int(cfg->PasswordComplexity);
        s.passwordMinimumLength = cfg->PasswordMinimumLength;
    }
    s.pricetables = IsPricetablesActive();
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.rightView = KLHasRight(kUserRightView);
    s.rightEdit = KLHasRight(kUserRightEdit);
    s.rightNew = KLHasRight(kUserRightNew);
    s.rightPrices = KLHasRight(kUserRightPrices);
    s.rightAssignWorkgroups = KLHasRight(kUserRightAssignWorkgroups);
    s.rightViewActivities = KLHasRight(kUserRightViewActivities);
    if (KLDBMainConnection())
        s.usepassword = KLGetUsePassword();
    return s;
}

// Access mode 0 grants both kinds of time recording, 1 project time alone, 2 work time alone and
// -1 neither. The module has to be active as well: with just work time active, mode 0 gives false
// here and true in UserEditHasWorktimeAccess.
bool UserEditHasProjecttimeAccess(const TUserEditSession &s, int accessmode)
{
    return s.projecttime && (accessmode == 0 || accessmode == 1);
}

bool UserEditHasWorktimeAccess(const TUserEditSession &s, int accessmode)
{
    return s.worktime && (accessmode == 0 || accessmode == 2);
}

// The order is that of the list, not of the numbers, so a position must not be used as a mode.
// Position 0 holds mode 4, for example; the mode travels in the pair.
QList<QPair<int, QString>> UserEditLoginmodeEntries()
{
    QList<QPair<int, QString>> entries;
    for (int mode : {4, 0, 3, 1, 2})
        entries.append({mode, KLGetLoginmodetext(quint8(mode))});
    return entries;
}

// The entry -1 is offered whatever modules are active, and 0 only when both are. With project time
// alone the list is -1, 1; with both modules it is -1, 0, 1, 2.
QList<QPair<int, QString>> UserEditAccessmodeEntries(const TUserEditSession &s)
{
    const bool both = s.projecttime && s.worktime;
    QList<QPair<int, QString>> entries{{-1, KLGetTimerecordingText(255)}};
    if (both)
        entries.append({0, KLGetTimerecordingText(0)});
    if (s.projecttime)
        entries.append({1, KLGetTimerecordingText(1, both)});
    if (s.worktime)
        entries.append({2, KLGetTimerecordingText(2, both)});
    return entries;
}

// Splits at the first blank, so "Anna Maria Muster" gives "Anna" and "Maria Muster". A name of one
// word leaves both parts empty rather than guessing which one it is.
void UserEditSplitOwnerName(const QString &ownerName, QString &firstname, QString &lastname)
{
    firstname.clear();
    lastname.clear();
    const QString name = ownerName.trimmed();
    const qsizetype blank = name.indexOf(u' ');
    if (blank < 0)
        return;
    firstname = name.left(blank);
    lastname = name.mid(blank + 1).trimmed();
}

// Fills the record with defaults without writing it to the database. Clear() has to run first,
// since it would wipe anything set before it.
void UserEditNewUser(TKLObjectUserDB &user, const TUserEditSession &s, const QString &user_nr,
                     const QString &loginname, const QString &workgroup_nr, const QString &ownerName)
{
    user.Clear();
    TKLUserData &r = user.fields;
    r.user_nr = user_nr;

    // The first real user must be able to hand out administrator rights: he
    // is one himself. The session keeps its own flag; it never grows here.
    bool admin = firstValue(QStringLiteral("select count(*) from users where storniert is null"), {}).toInt() <= 1;
    // With two or more users stored, the new one still becomes administrator if no other
    // administrator with a usable login exists. Example: KLADMIN and one ordinary user give a
    // first count of 2, but the second count skips KLADMIN and is 0, so admin becomes true.
    if (!admin) {
        admin = firstValue(QStringLiteral("select count(*) from users where storniert is null and admin <> 0 and "
                                          "shortcut <> :reserved and shortcut is not null and shortcut <> ''"),
                           {{QStringLiteral("reserved"), kReservedLogin}})
                    .toInt()
                == 0;
    }
    r.klapienabled = admin || s.singleUser;
    // Suggests the highest number in use plus one. With no users max() yields NULL, which toInt()
    // turns into 0, so the first number is 1. Nothing is reserved, which is why UserEditCheckSave
    // tests the number again.
    r.persnr = firstValue(QStringLiteral("select max(persnr) from users where storniert is null"), {}).toInt() + 1;
    r.loginname = loginname;
    r.datecreated = Today();
    r.priceperbillingunit = TKLCurrency{};
    r.billingunit = 60;
    r.changepwonlogin = false;
    r.isadmin = admin;
    r.active = true;
    if (!s.currentUserNr.isEmpty())
        r.creator_nr = s.currentUserNr;
    r.pricegroup_nr = QString(kDefaultPricegroup);
    if (s.singleUser)
        UserEditSplitOwnerName(ownerName, r.firstname, r.lastname);
    // A preset workgroup counts only if it is set and has the form of a key; otherwise the default
    // workgroup is looked up. If there is none, the field stays empty and UserEditCheckSave may
    // ask for it.
    if (IsGUIDSet(workgroup_nr) && KLIsGuidKeyText(workgroup_nr)) {
        r.mainworkgroup_nr = workgroup_nr;
    } else {
        r.mainworkgroup_nr = firstValue(QStringLiteral("select workgroup_nr from workgroups where storniert is null "
                                                       "and isdefault <> 0"),
                                        {})
                                 .toString();
    }
    if (s.projecttime && s.worktime)
        r.accessmode = 0;
    else if (s.projecttime)
        r.accessmode = 1;
    else if (s.worktime)
        r.accessmode = 2;
    else
        r.accessmode = -1;
    // Touches the comparison copy alone. With at least one module active the two copies now differ
    // in the access mode, because the record itself holds 0, 1 or 2.
    user.fields_unmodified.accessmode = -1;
}

// Counterpart of UserEditControlsToRecord: each placeholder put in here, such as the card text,
// the password mask or the empty price group, has to be understood there.
TUserEditInput UserEditInputFromRecord(const TKLUserData &r, bool isNew)
{
    TUserEditInput in;
    in.loginname = r.loginname;
    in.firstname = r.firstname;
    in.lastname = r.lastname;
    // Numbers below 1 mean "none" and are shown as an empty field, which is read back as 0.
    in.persnr = r.persnr < 1 ? QString() : QString::number(r.persnr);
    in.nickname = r.nickname;
    in.title = r.title;
    in.email = r.email;
    in.costcenter = r.costcenter;
    in.sendemailreportsto = r.sendemailreportsto;
    // The card field shows a readable text instead of an empty value. The way back compares with
    // the same function, so the text may change only there.
    in.cardnumber = r.cardnumber.isEmpty() ? UserEditNoCardText() : r.cardnumber;
    // The stored hash isn't put into the form. An existing record shows the mask in both fields,
    // and an untouched mask later tells the save to keep the password.
    in.password1 = isNew ? QString() : QString(kUserEditPasswordMask);
    in.password2 = in.password1;
    in.isadmin = r.isadmin;
    in.active = r.active;
    in.changepwonlogin = r.changepwonlogin;
    in.klapienabled = r.klapienabled;
    in.loginmode = clampLoginmode(r.loginmode);
    in.accessmode = r.accessmode < -1 ? -1 : r.accessmode;
    in.hoursday = r.hoursday;
    in.hoursdayplan = r.hoursdayplan;
    in.daysweek = r.daysweek;
    in.billingunit = r.billingunit;
    // Prices are held as whole ten-thousandths: a stored 125000 is shown as 12.5.
    in.priceInternal = double(r.priceperbillingunitinternal.value) / 10000.0;
    in.priceExternal = double(r.priceperbillingunit.value) / 10000.0;
    // Administrators count as level 5 whatever the record says; the same value is forced again
    // when the input is copied back.
    in.securitylevel = r.isadmin ? 5 : r.securitylevel;
    in.mainworkgroup_nr = r.mainworkgroup_nr;
    in.pricegroup_nr = r.pricegroup_nr == kUserEditNoneKey ? QString() : r.pricegroup_nr;
    in.activity_nr = r.activity_nr;
    return in;
}

// Copies without checking, so UserEditCheckSave has to pass first. currentPassword is both input
// and output: it holds the last password taken over in this dialog.
void UserEditControlsToRecord(const TUserEditInput &in, TKLUserData &r, QString &currentPassword)
{
    // The key must exist before the password is handled below, because it goes into the hash.
    if (r.user_nr.isEmpty())
        r.user_nr = NewGuidString();
    // Stored in the same trimmed, upper-case form that the uniqueness query in UserEditCheckSave
    // compares with.
    r.loginname = in.loginname.trimmed().toUpper();
    r.firstname = in.firstname.trimmed();
    r.lastname = in.lastname.trimmed();
    r.nickname = in.nickname.trimmed();
    r.email = in.email.trimmed();
    r.title = in.title;
    r.costcenter = in.costcenter;
    bool ok = false;
    // Text that isn't a number is stored as 0, the same as an empty field: "12a" gives 0, " 12 "
    // gives 12.
    const int persnr = in.persnr.trimmed().toInt(&ok);
    r.persnr = ok ? persnr : 0;
    r.cardnumber = in.cardnumber == UserEditNoCardText() ? QString() : in.cardnumber;
    r.isadmin = in.isadmin;
    r.active = in.active;
    r.changepwonlogin = in.changepwonlogin;
    r.klapienabled = in.klapienabled;
    // Fractions are cut off, not rounded: 7.9 becomes 7.
    r.billingunit = int(std::trunc(in.billingunit));
    r.daysweek = int(std::trunc(in.daysweek));
    // Rounds instead of casting, since a product of doubles can land just below the whole number
    // and would lose one ten-thousandth. 12.3456 becomes 123456.
    r.priceperbillingunitinternal = TKLCurrency{qint64(std::llround(in.priceInternal * 10000.0))};
    r.priceperbillingunit = TKLCurrency{qint64(std::llround(in.priceExternal * 10000.0))};
    r.hoursday = in.hoursday;
    r.hoursdayplan = in.hoursdayplan;
    r.securitylevel = in.securitylevel < 0 ? 0 : in.securitylevel;
    r.sendemailreportsto = in.sendemailreportsto;
    r.loginmode = clampLoginmode(in.loginmode);
    r.accessmode = in.accessmode < -1 ? -1 : in.accessmode;
    // Clear text never reaches the row: only the hash of a password typed
    // twice into the visible panel replaces the stored one.
    if (in.password1 != kUserEditPasswordMask && in.password1 == in.password2 && in.passwordPanelVisible
        && in.password1 != currentPassword) {
        // The key is part of the hash input, so the hash belongs to this user and can't be moved
        // to a record with another key.
        r.password = HashUserPassword(in.password1, r.user_nr);
        // Remembering the typed text keeps a second save with the same input from replacing the
        // hash again.
        currentPassword = in.password1;
    }
    r.mainworkgroup_nr = in.mainworkgroup_nr;
    // An empty choice is stored as the none key, which UserEditInputFromRecord turns back into an
    // empty one.
    r.pricegroup_nr = in.pricegroup_nr.isEmpty() ? kUserEditNoneKey : in.pricegroup_nr;
    r.activity_nr = in.activity_nr;
    // Has to follow the assignment from the input above, which would otherwise overwrite the fixed
    // level.
    if (r.isadmin)
        r.securitylevel = 5;
}

// Derives all states from its two arguments, without database access or changes to them, so it can
// be called again after any edit.
TUserEditControls UserEditControlStates(const TUserEditSession &s, const TUserEditState &st)
{
    TUserEditControls c;
    const bool loggedIn = !s.currentUserNr.isEmpty();
    const bool projectAccess = UserEditHasProjecttimeAccess(s, st.accessmode);
    // With nobody logged in the form stays editable, so the lack of the edit right locks it only
    // for a logged-in user.
    c.readOnly = loggedIn && !s.rightEdit;
    c.caption = s.singleUser ? QStringLiteral("Benutzer") : QStringLiteral("Mitarbeiterdaten");
    if (st.modified && s.rightEdit)
        c.caption += QStringLiteral(" (*)");

    c.passwordEnabled = !s.portable && (st.isNew || st.isOwnRecord || !loggedIn);
    const int storedMode = clampLoginmode(st.storedLoginmode);
    // For the own record the stored mode decides, not the one selected now. An administrator who
    // picks mode 1 for himself can therefore still change it back before saving.
    c.loginmodeEnabled = s.sessionAdmin && (!st.isOwnRecord || storedMode == 0 || storedMode == 3 || storedMode == 4);
    c.accessmodeEnabled = s.sessionAdmin;
    c.klapiVisible = !s.singleUser && s.sessionAdmin && s.projecttime;
    c.changePwEnabled = s.sessionAdmin;
    // Without a logged-in user the administrator box can be used only while there are no other
    // login users. Otherwise an administrator may set it for others but not for himself, so he
    // can't take away his own flag here.
    if (!loggedIn)
        c.adminEnabled = st.otherLoginUsers == 0;
    else
        c.adminEnabled = s.sessionAdmin && !st.isOwnRecord;
    const QString shown = st.shownLoginname.trimmed().toUpper();
    // The name is locked while it is the session's own or the reserved one, and also if the
    // session has no login name. Others than administrators may enter it just for a new record
    // that shows no name yet.
    c.loginnameEnabled = !s.currentLoginName.isEmpty() && shown != s.currentLoginName.toUpper()
                         && shown != kReservedLogin && (s.sessionAdmin || (st.isNew && shown.isEmpty()));
    c.getUsersVisible = st.joinedDomain && !s.singleUser && c.loginnameEnabled;
    c.adminVisible = !s.singleUser;
    c.persnrVisible = !s.singleUser;

    // Modes 1 and 2 have no login, so there is nothing to enter in the panel. Hiding it also
    // switches off the password rules and the hashing, which both ask for a visible panel.
    c.loginPanelVisible = !s.portable && st.loginmode != 1 && st.loginmode != 2;
    c.priceInternalVisible = s.rightPrices || st.adminChecked;
    c.priceExternalVisible = c.priceInternalVisible;
    c.billingGroupVisible = projectAccess;
    c.hoursGroupVisible = !s.worktime;
    c.pricegroupVisible = s.pricetables && projectAccess;
    c.activityVisible = s.rightViewActivities && projectAccess;
    c.workgroupVisible = s.workgroupMode != 0;
    c.workgroupReadOnly = !s.rightAssignWorkgroups;
    c.workgroupLabel = s.workgroupMode == 2 ? QStringLiteral("Arbeitsgruppe") : QStringLiteral("Hauptarbeits&gruppe");
    c.securitylevelVisible = s.projecttime && !s.singleUser;
    // Locked while the administrator box is checked, because saving forces level 5 then anyway.
    c.securitylevelEnabled = !st.adminChecked && (s.sessionAdmin || !st.isOwnRecord);
    c.resetFullEnabled = st.hasKey && s.sessionAdmin;
    c.resetPartialEnabled = st.hasKey && (st.isOwnRecord || s.sessionAdmin);
    c.resetEnabled = st.hasKey && (s.rightEdit || st.isOwnRecord);
    c.addUserVisible = !s.singleUser;
    c.costcenterVisible = !s.singleUser;
    c.deleteTimestampVisible = st.hasKey && st.hasActiveTimestamp;

    c.warnLoginname = st.loginnameEmpty;
    c.warnFirstname = st.firstnameEmpty;
    c.warnLastname = st.lastnameEmpty;
    c.warnStampcard = st.cardConflict;
    c.warnHoursday = st.hoursday <= 0;
    c.warnHoursdayplan = st.hoursdayplan <= 0;
    c.warnWorkgroup = st.workgroupEmpty && s.workgroupMode != 0;
    c.activeVisible = shown != kReservedLogin && !s.singleUser;
    // A photo change is tracked apart from the record's own changes. It enables saving by itself,
    // while the "(*)" in the caption and the text of the cancel button follow the record alone.
    c.okEnabled = (s.rightEdit || st.isNew) && (st.modified || st.photoChanged);
    c.cancelCaption = st.modified ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return c;
}

// Returns 0 for neutral, 1 for a password that breaks the rules and 2 for one that meets them
// while the field has the focus.
int UserEditPasswordColour(const TUserEditSession &s, const QString &password1, const QString &currentPassword,
                           bool panelVisible, bool hasFocus)
{
    // Comes before the rules so that the mask, a hidden field or an already accepted password
    // isn't judged as new input.
    if (password1 == kUserEditPasswordMask || !panelVisible || password1 == currentPassword)
        return 0;
    if (!CheckPasswordComplexity(password1, s.passwordComplexity, s.passwordMinimumLength).isEmpty())
        return 1;
    return hasFocus ? 2 : 0;
}

// Stops at the first failure, so the order of the tests decides which message appears. The typed
// values come from the input, whereas key, new state and previous login mode come from the record,
// which UserEditSave hasn't overwritten yet.
TUserEditCheck UserEditCheckSave(TUserSaveContext &ctx)
{
    const TUserEditInput &in = ctx.input;
    const TKLUserData &r = ctx.user->fields;
    // An unset last change marks a new record. UserEditSave uses the same test, and both have to
    // agree.
    const bool isNew = r.lastchange.days() == 0;
    const int L = clampLoginmode(in.loginmode);
    const QString typed = in.loginname.toUpper();
    const QString login = typed.trimmed();
    const QString key = r.user_nr;

    // A login taken away is asked for.
    if (!isNew && needsLogin(clampLoginmode(ctx.user->fields_unmodified.loginmode)) && (L == 1 || L == 2)) {
        const QString text =
            QStringLiteral("Der Benutzer \"%1\" hatte bisher ein Anmeldekonto im Vantrel.\r\rDurch die Änderung des "
                           "Anmeldemodus auf \"keine Anmeldung\" bzw. \"Nur Android\" wird es ihm nicht mehr möglich "
                           "sein das Programm zu verwenden.\r\rWollen Sie wirklich fortfahren?")
                .arg(typed);
        // Any answer that isn't yes ends the save with an empty message, so no second box follows
        // the question.
        if (!AskYesNoQuestion(ctx.owner, text, QStringLiteral("Ändern des Anmeldemodus"), TMsgDlgType::mtWarning,
                              QStringLiteral("icoWarning"), mrNo, kDontAskLoginmode))
            return failure(QString(), QString(), QString(), TUserEditField::None);
    }
    // A login needs a name.
    if (login.isEmpty() && L != 1 && L != 2)
        return mandatory(QStringLiteral("Bitte geben Sie einen Benutzernamen ein."), TUserEditField::Loginname);
    // Unique login name; the name is a bound value, never part of the text.
    if (needsLogin(L)
        && firstValue(QStringLiteral("select count(*) from users where storniert is null and shortcut = :login and "
                                     "user_nr <> :ukey"),
                      {{QStringLiteral("login"), login}, {QStringLiteral("ukey"), key}})
                   .toInt()
               > 0)
        return failure(QStringLiteral("Der Benutzername \"%1\" ist bereits vergeben.").arg(typed),
                       QStringLiteral("Eingabeprüfung"), QStringLiteral("icoUserInfo"), TUserEditField::Loginname);
    // Unique personnel number (bound as a number).
    const QString persnrText = in.persnr.trimmed();
    bool persnrOk = false;
    const int persnr = persnrText.toInt(&persnrOk);
    // Empty text, "0" and text that isn't a number skip the query. All three are stored as 0,
    // which stands for no number and may therefore occur for several users.
    if (!persnrText.isEmpty() && persnrText != QLatin1String("0") && persnrOk) {
        // Cancelled users don't block a number, and the own key is excluded so that a record
        // doesn't collide with itself. The login name of the other user is fetched for the
        // message.
        auto q = KLDBOpenSQLParams(QStringLiteral("select shortcut from users where storniert is null and persnr = "
                                                  ":pnr and user_nr <> :ukey"),
                                   {{QStringLiteral("pnr"), persnr}, {QStringLiteral("ukey"), key}}, true,
                                   KLDBMainConnection());
        q->First();
        if (!q->Eof())
            return failure(QStringLiteral("Personalnummer %1 ist bereits an Benutzer \"%2\" vergeben.\r\rBitte "
                                          "wählen Sie eine andere.")
                               .arg(in.persnr, q->Fields(0).AsString()),
                           QStringLiteral("Eingabeprüfung"), QStringLiteral("icoUserInfo"), TUserEditField::Persnr);
    }
    // Password rules, where a password is asked for at all.
    if (needsLogin(L) && (ctx.session.usepassword == 1 || L == 3) && in.passwordEnabled && in.passwordPanelVisible) {
        // Reached for login mode 3 whatever the password setting is, for modes 0 and 4 only when
        // that setting is 1. A disabled or hidden password field skips the whole block.
        const QString caption = QStringLiteral("Eingabeprüfung");
        const QString icon = QStringLiteral("icoInfo");
        const QString &pw = in.password1;
        if (pw.trimmed().isEmpty() && L == 3)
            return failure(QStringLiteral("Bei Anmeldemodus \"Web\" muss immer ein Passwort eingegeben werden."),
                           caption, icon, TUserEditField::Password1);
        // The length is taken without trimming, so blanks count. On a new record the mask is
        // refused too, since there is no stored password it could stand for.
        if (pw.size() < ctx.session.passwordMinimumLength || (pw == kUserEditPasswordMask && isNew))
            return failure(QStringLiteral("Das Passwort muss mindestens %1 Zeichen haben.")
                               .arg(ctx.session.passwordMinimumLength),
                           caption, icon, TUserEditField::Password1);
        if (ctx.session.passwordComplexity != 0) {
            const QString rules =
                CheckPasswordComplexity(pw, ctx.session.passwordComplexity, ctx.session.passwordMinimumLength);
            if (!rules.isEmpty())
                return failure(rules, caption, icon, TUserEditField::Password1);
        }
        if (pw.size() > kUserEditPasswordMaxLength)
            return failure(QStringLiteral("Das Passwort darf maximal %1 Zeichen lang sein.")
                               .arg(kUserEditPasswordMaxLength),
                           caption, icon, TUserEditField::Password1);
        // Needed because UserEditControlsToRecord silently keeps the old hash when the two fields
        // differ; without this test the save would succeed and the user would believe the password
        // had changed.
        if (pw != in.password2)
            return failure(QStringLiteral("Bitte geben Sie für Passwort und Passwort Wiederholung jeweils das gleiche "
                                          "Passwort ein."),
                           caption, icon, TUserEditField::Password2);
    }
    // Last name.
    if (in.lastname.trimmed().isEmpty())
        return mandatory(QStringLiteral("Bitte geben Sie einen Nachnamen ein."), TUserEditField::Lastname);
    // The built-in administrator's login is reserved.
    if (login == kReservedLogin && !KLIsAdminUser(key))
        return failure(QStringLiteral("Der Anmeldename \"KLADMIN\" kann nicht vergeben werden."),
                       QStringLiteral("Eingabeprüfung"), QStringLiteral("icoInfo"), TUserEditField::Loginname);
    // Hours per day.
    if (in.hoursday <= 0)
        return mandatory(QStringLiteral("Bitte geben Sie bei \"Arbeitsstunden pro Tag\" einen Wert größer als 0 ein."),
                         TUserEditField::WorkingHoursDay);
    // A new login name should match a directory account.
    if (ctx.session.usepassword == 0 && !ctx.session.portable && isNew && (L == 0 || L == 4) && in.checkNetworkUser
        && ctx.lookupAccount && !ctx.lookupAccount(login)) {
        // Gets here only for new records in mode 0 or 4 with the password setting at 0, and only
        // if the caller supplied a lookup that found no account. It is a question, not a ban: yes
        // lets the save go on.
        const QString text = QStringLiteral("Dem Benutzernamen \"%1\" ist kein Windows-Benutzerkonto auf diesem "
                                            "System bzw. Netzwerk zugeordnet.\r\rWollen Sie den Benutzer trotzdem "
                                            "unter diesem Namen eintragen?")
                                 .arg(login);
        if (!AskYesNoQuestion(ctx.owner, text, QStringLiteral("Mitarbeiter hinzufügen"), TMsgDlgType::mtConfirmation,
                              QStringLiteral("icoUserInfo"), mrYes, kDontAskNetworkUser))
            return failure(QString(), QString(), QString(), TUserEditField::Loginname);
    }
    // Rights groups (a hosted page answers once it exists).
    if (ctx.rightsGroupCheck && !in.isadmin && !isNew && L != 1) {
        // New records are left out because UserEditSave adds their default group only after the
        // record is stored. Administrators and mode 1 are exempt as well, and without a callback
        // the test is skipped.
        const TUserEditCheck groups = ctx.rightsGroupCheck();
        if (!groups.ok)
            return groups;
    }
    // Main workgroup.
    if (ctx.session.workgroupModeActive && (L == 0 || L == 4) && IsGUIDEmpty(in.mainworkgroup_nr))
        return mandatory(QStringLiteral("Sie müssen dem Mitarbeiter eine Hauptarbeitsgruppe zuordnen."),
                         TUserEditField::MainWorkgroup);
    return {};
}

namespace {

// The session's own values follow the own record at once.
void refreshSession(const TUserEditSession &s, const TKLUserData &r)
{
    // Saving somebody else's record must not touch the session, so this returns early for any
    // other key.
    if (!KLIsCurrentUser(r.user_nr))
        return;
    // Works on a copy of the current user, so the values not assigned below are kept when it is
    // set again.
    TKLCurrentUser u = KLCurrentUser();
    u.displayName = KLBuildUsername(r.firstname, r.lastname, QString(), QString(), 0, r.user_nr, false, false);
    u.firstName = r.firstname;
    u.isAdmin = r.isadmin;
    u.securityLevel = r.isadmin ? 5 : r.securitylevel;
    u.loginName = r.loginname;
    u.mainWorkgroupNr = r.mainworkgroup_nr;
    u.defaultActivityNr = r.activity_nr;
    KLSetCurrentUser(u);
    // Module and access mode both count. With both modules active, switching the own record to
    // mode 2 turns project time off for the session and leaves work time on.
    KLSetWorktimeAvailableFlag(UserEditHasWorktimeAccess(s, r.accessmode));
    KLSetProjecttimeAvailable(UserEditHasProjecttimeAccess(s, r.accessmode));
}

void cancelMemberships(const QString &user_nr)
{
    // Marks the rows as cancelled instead of deleting them. Rows cancelled earlier are left alone,
    // so their original time survives.
    KLDBExecSQLValues(QStringLiteral("update userusergroups set storniert = :now, lastchange = :utcnow where user_nr = ? "
                                     "and storniert is null"),
                      {user_nr});
}

} // namespace

// Returns the outcome and updates the context for the next save. Messages for a missing right or a
// failed check are shown here, so the caller need not repeat them.
TUserSaveResult UserEditSave(TUserSaveContext &ctx)
{
    TUserSaveResult result;
    TKLUserData &r = ctx.user->fields;
    const bool isNew = r.lastchange.days() == 0;
    // The right is asked when the save runs, not when the dialog opened.
    const QString right = isNew ? QString(kUserRightNew) : QString(kUserRightEdit);
    if (!KLHasRight(right)) {
        result.failed = failure(isNew ? QStringLiteral("Sie haben keine Rechte um Mitarbeiter anzulegen.")
                                      : QStringLiteral("Sie haben keine Rechte um Mitarbeiter zu bearbeiten."),
                                QStringLiteral("Rechtesystem"), QStringLiteral("icoShield"), TUserEditField::None);
        ShowMessageOwner(ctx.owner, result.failed.message, result.failed.caption, TMsgDlgType::mtInformation,
                         result.failed.icon);
        return result;
    }
    // Stops without a message before anything is checked or written, since the key is used in all
    // the statements that follow.
    if (!KLIsGuidKeyText(r.user_nr))
        return result;
    result.failed = UserEditCheckSave(ctx);
    // Failures with an empty message come from questions the user has answered, so only the others
    // get a box.
    if (!result.failed.ok) {
        if (!result.failed.message.isEmpty())
            ShowMessageOwner(ctx.owner, result.failed.message, result.failed.caption, TMsgDlgType::mtInformation,
                             result.failed.icon);
        return result;
    }

    // A copy, because r refers to the live record, which ReadFromDB fills anew further down.
    const QString key = r.user_nr;
    const int L = clampLoginmode(ctx.input.loginmode);
    UserEditControlsToRecord(ctx.input, r, ctx.currentPassword);
    // An unchanged record counts as saved without being written. That way a change of the photo
    // alone still passes through the follow-up steps and is reported as a success.
    const bool saved = !ctx.user->HasChanged() || ctx.user->WriteToDB(true) == KLObjResultOk;
    if (saved)
        refreshSession(ctx.session, r);

    // Runs on each successful save with the box unchecked, not only when it was just cleared.
    if (saved && !ctx.input.active)
        DeactivateUser(key);
    // Assigns only when the group differs from the one loaded, then remembers it, so saving twice
    // in the same dialog assigns once.
    if (saved && r.mainworkgroup_nr != ctx.loadedMainworkgroup && IsGUIDSet(r.mainworkgroup_nr)
        && KLIsGuidKeyText(r.mainworkgroup_nr)) {
        AssignUserToWorkgroup(key, r.mainworkgroup_nr);
        ctx.loadedMainworkgroup = r.mainworkgroup_nr;
    }
    if (ctx.input.stampcardVisible && ctx.session.worktime) {
        // Refused numbers are emptied on the user by the card registry, with its message.
        if (SetUserCardnumber(ctx.owner, key, r.cardnumber, true)) {
            // The readers need a new user list only if the number really changed; both sides are
            // compared without surrounding blanks from the record.
            if (r.cardnumber.trimmed() != ctx.loadedCardnumber)
                QueueCardreaderUserListUpload(KLDBMainConnection(), TDateTime());
            r.cardnumber = r.cardnumber.trimmed();
        } else {
            r.cardnumber.clear();
        }
        // The number can differ from the typed one after trimming or a refusal, so the comparison
        // copy and the loaded value are brought into line with the result.
        ctx.user->fields_unmodified.cardnumber = r.cardnumber;
        ctx.loadedCardnumber = r.cardnumber;
    }
    // Follows the card step so that the snapshot is taken with the final card number.
    if (saved)
        ctx.user->TakeSnapshot();

    // The flag is cleared only on success, so a photo that couldn't be stored or deleted is tried
    // again with the next save.
    if (ctx.photoChanged) {
        if (ctx.hasPhoto) {
            if (SaveUserPhoto(key, ctx.photo))
                ctx.photoChanged = false;
        } else if (DeleteUserPhoto(key)) {
            ctx.hasPhoto = false;
            ctx.photoChanged = false;
        }
    }

    // Only a new record that can do more than mode 1 gets the default group. If no default group
    // exists, the key is empty and the insert is skipped.
    if (isNew && saved && L != 1) {
        const QString group = firstValue(QStringLiteral("select usergroup_nr from usergroups where storniert is null "
                                                        "and isdefault = 1"),
                                         {})
                                  .toString();
        if (KLIsGuidKeyText(group))
            KLDBExecSQLValues(QStringLiteral("insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr, "
                                             "lastchange) values (?, ?, ?, :utcnow)"),
                              {NewGuidString(), key, group});
        // Limited to users with access to work time. The record is read again afterwards so that
        // the copy in memory matches the database before the next comparison.
        if (UserEditHasWorktimeAccess(ctx.session, r.accessmode) && EnsureEmploymentForUser(key, true)) {
            result.hasEmployment = true;
            if (ctx.user->ReadFromDB(key) == KLObjResultOk)
                ctx.user->TakeSnapshot();
        }
    } else if (isNew && (!saved || L == 1)) {
        // Covers a new record that wasn't stored or has mode 1: memberships already stored under
        // its key are cancelled so that none stay active.
        cancelMemberships(key);
    }

    // Comes after the writes above, so views that reload on this message also find the new group,
    // card and employment.
    if (saved) {
        KLItemChanged(klitUser, klicsUpdateAndKeepSelection, key);
        KLReadCachedUsers();
    }
    result.saved = saved;
    return result;
}

// Lists active cards that no other user holds; the user's own card stays in the list so that it
// can be kept. If A holds 100, B holds 200 and 300 is unused, A is offered 100 and 300.
QStringList UserEditFreeStampcards(const QString &user_nr)
{
    // A new user may have no valid key yet. The none key takes its place so that the comparison in
    // the query still has a value to work with.
    const QString key = KLIsGuidKeyText(user_nr) ? user_nr : QString(kUserEditNoneKey);
    QStringList cards;
    auto q = KLDBOpenSQLParams(QStringLiteral("select s.cardnumber from stampcards s where s.storniert is null and "
                                              "s.active = 1 and s.cardnumber is not null and s.cardnumber <> '' and "
                                              "not exists (select 1 from users u where u.storniert is null and "
                                              "u.cardnumber = s.cardnumber and u.user_nr <> :ukey) order by "
                                              "s.cardnumber"),
                               {{QStringLiteral("ukey"), key}}, true, KLDBMainConnection());
    for (q->First(); !q->Eof(); q->Next())
        cards << q->Fields(0).AsString();
    return cards;
}

// A timestamp counts as active while it has no end time and isn't cancelled. An unusable key gives
// false without a query.
bool UserEditHasActiveTimestamp(const QString &user_nr)
{
    if (!KLKeyUsable(user_nr, u"UserEditHasActiveTimestamp", TKLKeyUse::MustBeSet))
        return false;
    return firstValue(QStringLiteral("select count(*) from times where user_nr = :ukey and storniert is null and "
                                     "tilltime is null"),
                      {{QStringLiteral("ukey"), user_nr}})
               .toInt()
           > 0;
}

// Tests key, right and confirmation in that order, so nobody is asked about a deletion he isn't
// allowed to make. False means that nothing was deleted.
bool UserEditDeleteActiveTimestamp(void *owner, const QString &user_nr, const QString &firstname,
                                   const QString &lastname)
{
    if (!KLKeyUsable(user_nr, u"UserEditDeleteActiveTimestamp", TKLKeyUse::MustBeSet))
        return false;
    // A hard delete: only for those who may edit employees, or on one's own record.
    if (!KLIsCurrentUser(user_nr) && !KLHasRight(kUserRightEdit)) {
        ShowMessageOwner(owner, QStringLiteral("Sie haben keine Rechte um Mitarbeiter zu bearbeiten."),
                         QStringLiteral("Rechtesystem"), TMsgDlgType::mtInformation, QStringLiteral("icoShield"));
        return false;
    }
    const QString name = KLBuildUsername(firstname, lastname, QString(), QString(), 0, user_nr, false, false);
    if (!AskYesNoQuestion(owner,
                          QStringLiteral("Wollen Sie wirklich den aktuellen Zeitstempel des Mitarbeiters \"%1\" löschen?")
                              .arg(name),
                          QStringLiteral("Zeitstempel löschen"), TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"),
                          mrYes))
        return false;
    TKLADConnection *adc = KLDBMainConnection();
    // Both statements belong together: removing the open timestamp alone would leave the user with
    // an active project that no running time stands behind. The commit follows only after the
    // second one.
    TKLTransaction transaction(*adc);
    KLDBExecSQLParams(QStringLiteral("delete from times where user_nr = ? and storniert is null and tilltime is null"),
                      {user_nr}, adc);
    KLDBExecSQLParams(QStringLiteral("update users set activeproject_nr = NULL, lastchange = :utcnow where user_nr = ?"),
                      {user_nr}, adc);
    transaction.commit();
    return true;
}

// Appends the addresses of the users in the semicolon-separated key list to the text and returns
// the result. Blank parts, malformed keys and unknown users are skipped without a message; a user
// without an address is reported and the loop goes on.
QString UserEditAppendEmails(void *owner, const QString &text, const QString &userKeys)
{
    QString result = text;
    for (const QString &token : userKeys.split(u';', Qt::SkipEmptyParts)) {
        const QString key = token.trimmed();
        if (!KLIsGuidKeyText(key))
            continue;
        auto q = KLDBOpenSQLParams(QStringLiteral("select email, shortcut from users where user_nr = :ukey"),
                                   {{QStringLiteral("ukey"), key}}, true, KLDBMainConnection());
        q->First();
        if (q->Eof())
            continue;
        const QString email = q->Fields(0).AsString().trimmed();
        if (email.isEmpty()) {
            ShowMessageOwner(owner, QStringLiteral("Mitarbeiter \"%1\" hat keine E-Mailadresse").arg(q->Fields(1).AsString()),
                             QString(), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
            continue;
        }
        // Compares with the text built so far, so a user listed twice is added once, whatever the
        // case of the address.
        if (result.contains(email, Qt::CaseInsensitive))
            continue;
        // The separator goes in front of an address only if there is text before it: from an empty
        // text, two users give "A ; B" with nothing at either end.
        if (!result.isEmpty())
            result += QStringLiteral(" ; ");
        result += email;
    }
    return result;
}

} // namespace kl
