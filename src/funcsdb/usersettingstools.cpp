#include "usersettingstools.h"
#include "kl_hook.h"

#include "configuration.h"
#include "datefunc.h"
#include "dbexec.h"
#include "dbserveradmin.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klformpositions.h"
#include "qvmeminifile.h"
#include "rights.h"
#include "usernames.h"

#include <algorithm>

namespace kl {

KL_DEFINE_SLOT(KLPickUsersHook)
KL_DEFINE_SLOT(KLMainWindowsLayoutResetHook)

namespace {

const QString kSettingsResetCaption = QStringLiteral("Mitarbeitereinstellungen rücksetzen");
const QString kOverwriteCaption = QStringLiteral("Benutzereinstellungen überschreiben");
const QString kContinue = QStringLiteral("\r\n\r\nWollen Sie fortfahren?");

void warn(void *owner, const QString &text, const QString &caption)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtWarning, QStringLiteral("icoWarning"));
}

// PostgreSQL keeps settings as plain text; the others follow the switch.
bool compressSettings()
{
    TKLADConnection *conn = KLDBMainConnection();
    return KLDBCompressSettings() && !(conn && conn->GetDatabasetype() == kldbtPostgreSQL);
}

QString settingsSelect(bool userTable)
{
    return userTable ? QStringLiteral("select settings from users where user_nr = :user_nr")
                     : QStringLiteral("select settings from usersettings where user_nr = :user_nr and type = 0");
}

bool isCurrentUser(const QString &userNr)
{
    return !userNr.isEmpty() && userNr.compare(KLCurrentUserNr(), Qt::CaseInsensitive) == 0;
}

// Only for the current user: asks, clears the sections the filter picks in
// the in-memory store and stores it; the store result.
bool resetOwnSections(void *owner, const QString &userNr, const QString &question,
                      const std::function<bool(const QString &)> &pick, bool withLayout)
{
    if (!isCurrentUser(userNr) || !AskYesNo(owner, question + kContinue, kSettingsResetCaption, QString()))
        return false;
    TConfiguration *config = KLConfiguration();
    if (!config)
        return false;
    TqvMemIniFile &ini = config->userparamsini();
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString &section : sections) {
        if (pick(section))
            ini.EraseSection(section);
    }
    const bool stored = config->WriteUserParamsToDB(KLCurrentUserNr());
    if (withLayout)
        KLResetMainWindowsLayout();
    return stored;
}

} // namespace

bool KLResetUserSettings(void *owner, const QString &userNr, bool userTable)
{
    if (!AskYesNo(owner,
                  QStringLiteral("Hiermit können Sie die benutzerspezifischen Einstellungen dieses Mitarbeiters wie "
                                 "z.B. Fenstergrößen, Fensterpositionen uvm. auf die Werkseinstellungen "
                                 "zurücksetzen.") + kContinue,
                  kSettingsResetCaption, QString()))
        return false;
    if (!KLIsGuidKeyText(userNr))
        return false;
    try {
        KLDBExecSQLParams(userTable ? QStringLiteral("update users set settings = NULL, lastchange = ? where user_nr = ?")
                                    : QStringLiteral("update usersettings set settings = NULL, lastchange = ? "
                                                     "where user_nr = ? and type = 0"),
                          {NowUtc().toQDateTime(), userNr});
    } catch (const std::exception &) {
        return false;
    }
    if (isCurrentUser(userNr)) {
        if (TConfiguration *config = KLConfiguration())
            config->ReadConfig(userNr);
        KLResetMainWindowsLayout();
    }
    return true;
}

bool KLResetUserWindowSettings(void *owner, const QString &userNr)
{
    return resetOwnSections(owner, userNr,
                            QStringLiteral("Hiermit können Sie die Fenstereinstellungen (Größe, Position, usw.) des "
                                           "Mitarbeiters zurücksetzen."),
                            [](const QString &s) { return s.toLower().contains(QStringLiteral("frm")); }, true);
}

bool KLResetDontShowSettings(void *owner, const QString &userNr)
{
    return resetOwnSections(owner, userNr,
                            QStringLiteral("Hiermit können Sie die \"Dialog nicht mehr anzeigen\" Einstellungen des "
                                           "Mitarbeiters zurücksetzen."),
                            [](const QString &s) {
                                return s == QStringLiteral("DontShowGUIDS") || s == QStringLiteral("DontShowButtons");
                            },
                            false);
}

QString KLGetUserSettingsText(const QString &userNr, bool userTable)
{
    if (!KLIsGuidKeyText(userNr))
        return QString();
    if (isCurrentUser(userNr)) {
        TConfiguration *config = KLConfiguration();
        return config ? config->userparamsini().text() : QString();
    }
    std::unique_ptr<TKLADQuery> q =
        KLDBOpenSQLParams(settingsSelect(userTable), {{QStringLiteral("user_nr"), userNr}}, true);
    if (q->IsEmpty())
        return QString();
    return KLDecodeUserSettings(q->FieldByName(QStringLiteral("settings")).AsString(), compressSettings());
}

bool KLPasteUserSettings(void *owner, const QString &userNr, const QString &text, bool ask, bool userTable)
{
    if (userNr.isEmpty())
        return false;
    if (isCurrentUser(userNr)) {
        warn(owner, QStringLiteral("Sie können die eigenen Benutzereinstellungen nicht überschreiben."),
             kOverwriteCaption);
        return false;
    }
    // Only keys reach SQL; anything else is no user.
    if (!KLIsGuidKeyText(userNr))
        return false;
    const TKLBoundValues key{{QStringLiteral("user_nr"), userNr}};
    {
        std::unique_ptr<TKLADQuery> q =
            KLDBOpenSQLParams(QStringLiteral("select isloggedin from users where user_nr = :user_nr"), key, true);
        if (!q->IsEmpty() && q->FieldByName(QStringLiteral("isloggedin")).AsInteger() == 1) {
            warn(owner,
                 QStringLiteral("Der Benutzer '%1' darf nicht im Vantrel eingeloggt sein wenn die Einstellungen "
                                "überschrieben werden sollen.")
                     .arg(KLGetUsername(userNr)),
                 kOverwriteCaption);
            return false;
        }
    }
    // The section test is case-sensitive, as the store writes these headers.
    if (text.isEmpty() || (!text.contains(QStringLiteral("[General]")) && !text.contains(QStringLiteral("[Config]")))) {
        warn(owner, QStringLiteral("Die Zwischenablage enthält keine gültigen Benutzereinstellungen."),
             kOverwriteCaption);
        return false;
    }
    if (ask && !AskYesNo(owner,
                         QStringLiteral("Wollen Sie wirklich die Benutzereinstellungen des Benutzers\r\r\"%1\"\r\rmit "
                                        "dem Inhalt der Zwischenablage überschreiben?")
                             .arg(KLGetUsername(userNr)),
                         kOverwriteCaption, QString()))
        return false;
    const QString stored = KLEncodeUserSettings(text, compressSettings());
    try {
        if (userTable) {
            return KLDBExecSQLParams(QStringLiteral("update users set settings = ?, lastchange = ? where user_nr = ?"),
                                     {stored, NowUtc().toQDateTime(), userNr});
        }
        std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select usersetting_nr from usersettings where user_nr = :user_nr and type = 0"), key, true);
        if (q->IsEmpty()) {
            q.reset();
            KLDBExecSQLParams(QStringLiteral("insert into usersettings (usersetting_nr, user_nr, type) values (?, ?, 0)"),
                              {NewGuidString(), userNr});
        }
        return KLDBExecSQLParams(
            QStringLiteral("update usersettings set settings = ?, lastchange = ? where user_nr = ? and type = 0"),
            {stored, NowUtc().toQDateTime(), userNr});
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Datenbankfehler"));
        return false;
    }
}

TKLPickUsersHook KLSetPickUsersHook(TKLPickUsersHook hook)
{
    TKLPickUsersHook previous = std::move(KLPickUsersHook());
    KLPickUsersHook() = std::move(hook);
    return previous;
}

bool KLCopyUserSettings(void *owner, const QString &sourceUserNr)
{
    if (!KLHasRight(QString::fromUtf16(kRightEditUsers)) || sourceUserNr.isEmpty())
        return false;
    const TKLPickUsersHook &pick = KLPickUsersHook();
    QString chosen;
    if (!pick || !pick({sourceUserNr, KLCurrentUserNr()}, QStringLiteral("Benutzereinstellungen kopieren"),
                       QStringLiteral("Bitte wählen Sie ein oder mehrere Mitarbeiter zu denen die Einstellungen "
                                      "kopiert werden sollen."),
                       chosen))
        return false;
    const QStringList users = chosen.split(u';', Qt::SkipEmptyParts);
    const QString text = KLGetUserSettingsText(sourceUserNr, false);
    if (text.isEmpty() || users.isEmpty())
        return false;
    if (!AskYesNo(owner,
                  QStringLiteral("Wollen Sie wirklich die Einstellungen von %1 Mitarbeitern mit denen des "
                                 "Mitarbeiters \"%2\" überschreiben?")
                      .arg(users.size())
                      .arg(KLGetUsername(sourceUserNr)),
                  kOverwriteCaption, QString()))
        return false;
    int written = 0;
    for (const QString &user : users) {
        if (!KLPasteUserSettings(owner, user.trimmed(), text, false, false))
            break;
        ++written;
    }
    TNotification info;
    info.owner = owner;
    info.caption = QStringLiteral("Benutzereinstellungen kopieren");
    info.text = QStringLiteral("Die Einstellungen wurden zu %1 Mitarbeitern kopiert.").arg(written);
    info.type = TMsgDlgType::mtInformation;
    info.dontAskAgainKey = QStringLiteral("{D74103B9-723D-41A6-A128-D1C5B79F3EC7}");
    Notify(info);
    return written > 0;
}

void KLResetMainWindowsLayout()
{
    if (KLMainWindowsLayoutResetHook())
        KLMainWindowsLayoutResetHook()();
}

std::function<void()> KLSetMainWindowsLayoutReset(std::function<void()> reset)
{
    std::function<void()> previous = std::move(KLMainWindowsLayoutResetHook());
    KLMainWindowsLayoutResetHook() = std::move(reset);
    return previous;
}

QRect KLMainWindowDefaultGeometry(const TKLMainWindowLayoutInput &in)
{
    const int w = in.workArea.width();
    const int h = in.workArea.height();
    const int managerHeight = std::min(h - 30, in.smallScreen ? 500 : 750);
    const int rightEdge = in.primaryMonitor.left() + in.primaryMonitor.width() - in.current.width();
    const auto centred = [&](int width, int height) {
        return QRect(HalfDifference(w, width), HalfDifference(h, height), width, height);
    };
    const QString &c = in.className;
    if (c == QStringLiteral("TfrmTimepanel"))
        return QRect(QPoint(HalfDifference(w, in.current.width()), 0), in.current);
    if (c == QStringLiteral("TfrmToDoList") || c == QStringLiteral("TfrmWTPunchClock"))
        return QRect(QPoint(rightEdge, in.primaryMonitor.top()), in.current);
    if (c == QStringLiteral("TfrmFavorites")) {
        int top = in.primaryMonitor.top();
        if (in.taskList.isValid())
            top += in.taskList.top() + in.taskList.height();
        return QRect(QPoint(rightEdge, top), in.current);
    }
    static const QStringList wide{QStringLiteral("TfrmProjectmanager"), QStringLiteral("TfrmClientmanager"),
                                  QStringLiteral("TfrmToDoManager")};
    static const QStringList narrow{QStringLiteral("TfrmCTImanager"),        QStringLiteral("TfrmInvoicemanager"),
                                    QStringLiteral("TfrmDocumentManager"),   QStringLiteral("TfrmProjectItemManager"),
                                    QStringLiteral("TfrmStartCenter"),       QStringLiteral("TfrmWTCenter")};
    if (wide.contains(c))
        return centred(std::min(w - 30, 1340), managerHeight);
    if (narrow.contains(c))
        return centred(std::min(w - 30, 1024), managerHeight);
    if (c == QStringLiteral("TfrmReporting")) {
        const int height = in.smallScreen ? 500 : 800;
        if (in.projectManager.isValid())
            return QRect(in.projectManager.left() + 20, in.projectManager.top() + 20, 1024, height);
        return centred(1024, height);
    }
    return QRect();
}

} // namespace kl
