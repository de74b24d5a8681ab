#include "syncactivation.h"

#include "dbbuiltin.h"
#include "dbfactory.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "inivalues.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "modelsql.h"
#include "rights.h"
#include "smallservices.h"
#include "sysconfiguration.h"
#include "usercounts.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

#include <exception>

namespace kl {

namespace {

const QString kSyncCaption = QStringLiteral("Synchronisation");
const QString kSection = QStringLiteral("Settings");

// The key as the sync client shows it: "{...}" without the braces.
QString withoutBraces(const QString &key)
{
    return key.startsWith(u'{') && key.endsWith(u'}') ? key.mid(1, key.size() - 2) : key;
}

struct SyncUser {
    QString userNr, login, firstname, lastname, password, email, reportsTo;
    int persnr = 0, loginmode = 0, securitylevel = 0;
    bool admin = false;
    QString name() const { return QString(firstname + u' ' + lastname).trimmed(); }
};

bool readUser(const QString &userNr, SyncUser &user)
{
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select user_nr, shortcut, firstname, lastname, password, email, "
                                                  "sendemailreportsto, persnr, loginmode, securitylevel, admin "
                                                  "from users where user_nr = :usr"),
                                   {{QStringLiteral("usr"), userNr}});
        if (!q || q->IsEmpty())
            return false;
        user.userNr = q->Fields(0).AsString();
        user.login = q->Fields(1).AsString();
        user.firstname = q->Fields(2).AsString();
        user.lastname = q->Fields(3).AsString();
        user.password = q->Fields(4).AsString();
        user.email = q->Fields(5).AsString();
        user.reportsTo = q->Fields(6).AsString();
        user.persnr = q->Fields(7).AsInteger();
        user.loginmode = q->Fields(8).AsInteger();
        user.securitylevel = q->Fields(9).AsInteger();
        user.admin = q->Fields(10).AsInteger() != 0;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void showMessage(void *owner, const QString &text, const QString &caption, TMsgDlgType type, const QString &icon)
{
    ShowMessageOwner(owner, text, caption, type, icon);
}

// The user's sync client row active with a new code: the existing row keeps
// its key, else a new one is appended. The row's key, empty on failure.
QString storeSyncClient(const QString &userNr, const QString &serverDatabaseNr, const QString &code)
{
    const QString found = KLModelFirstValue(
        nullptr, QStringLiteral("select syncclient_nr from syncclients where user_nr = :usr order by date_created"),
        {{QStringLiteral("usr"), userNr}});
    const QVariant utcNow = CurrentUtcDateTime();
    if (!found.isEmpty() && KLIsGuidKeyText(found)) {
        if (!KLModelExec(nullptr,
                         QStringLiteral("update syncclients set isactive = 1, activationcode = ?, storniert = NULL, "
                                        "lastchange = ? where syncclient_nr = ?"),
                         {code, utcNow, found}))
            return QString();
        return found;
    }
    const QString key = NewGuidString();
    if (!KLModelExec(nullptr,
                     QStringLiteral("insert into syncclients (syncclient_nr, serverdatabase_nr, clientdatabase_nr, "
                                    "user_nr, date_created, isactive, activationcode, lastchange) "
                                    "values (?, ?, ?, ?, ?, 1, ?, ?)"),
                     {key, serverDatabaseNr, NewGuidString(), userNr, CurrentLocalDateTime(), code, utcNow}))
        return QString();
    return key;
}

// Writes the activation file into the folder: first into a temporary file of
// the same folder (owner-only access), renamed over an old file at the end.
bool writeActivationFile(const QString &path, const SyncUser &user, const QString &syncNr)
{
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.KLSyncActivate_XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open())
        return false;
    temp.close();
    const QString file = temp.fileName();
    auto put = [&](const QString &key, const TVariant &value) { WriteIniValue(file, kSection, key, value); };
    QString serverDb, clientDb;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select serverdatabase_nr, clientdatabase_nr from syncclients "
                                                  "where syncclient_nr = :snr"),
                                   {{QStringLiteral("snr"), syncNr}});
        if (!q || q->IsEmpty())
            return false;
        serverDb = q->Fields(0).AsString();
        clientDb = q->Fields(1).AsString();
    } catch (const std::exception &) {
        return false;
    }
    put(QStringLiteral("Login"), user.login);
    put(QStringLiteral("Firstname"), user.firstname);
    put(QStringLiteral("Lastname"), user.lastname);
    put(QStringLiteral("password"), user.password);
    put(QStringLiteral("Persnr"), user.persnr);
    put(QStringLiteral("Loginmode"), user.loginmode);
    put(QStringLiteral("Securitylevel"), user.securitylevel);
    put(QStringLiteral("Email"), user.email);
    put(QStringLiteral("Sendemailreportsto"), user.reportsTo);
    if (user.admin)
        put(QStringLiteral("Admin"), 1);
    put(QStringLiteral("LastChange"), TDateTime::fromQDateTime(CurrentUtcDateTime()));
    put(QStringLiteral("ServerDatabase_nr"), serverDb);
    put(QStringLiteral("ClientDatabase_nr"), clientDb);
    put(QStringLiteral("system_nr"), KLDBReadSystemValue(QStringLiteral("system_nr"), TVariant(QString())).toString());
    put(QStringLiteral("UsePassword"), KLGetUsePassword());
    put(QStringLiteral("user_nr"), user.userNr);
    put(QStringLiteral("SyncClient_nr"), withoutBraces(syncNr));
    put(QStringLiteral("Date"), int(Today().days()));
    const TSysConfiguration *system = KLSysConfiguration();
    if (system && !system->WebserverUrl.isEmpty()) {
        put(QStringLiteral("WebserverUrl"), system->WebserverUrl);
        put(QStringLiteral("WebserverPort"), system->WebserverPort);
        put(QStringLiteral("WebserverUsername"), system->WebserverUsername);
        put(QStringLiteral("WebserverPassword"), ScrambleSettingText(system->WebserverPassword));
        put(QStringLiteral("WebserverLoginActive"), system->WebserverLoginActive);
        put(QStringLiteral("WebserverCompress"), system->WebserverCompress);
        put(QStringLiteral("WebserverUseSSL"), system->WebserverUseSSL);
        put(QStringLiteral("WebserverEncoding"), int(system->WebserverEncoding));
        put(QStringLiteral("WebserverProxyserver"), system->ProxyServer);
        put(QStringLiteral("WebserverProxyPort"), system->ProxyPort);
        put(QStringLiteral("WebserverProxyUsername"), system->ProxyUsername);
        put(QStringLiteral("WebserverProxyPassword"), ScrambleSettingText(system->ProxyPassword));
        put(QStringLiteral("WebserverProxyActive"), system->ProxyActive);
        put(QStringLiteral("SyncMode"), 2);
    } else {
        put(QStringLiteral("SyncMode"), 1);
        const TKLADConnection *central = KLDBMainConnection();
        put(QStringLiteral("Connection"), ScrambleSettingText(central ? central->Params() : QString()));
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(path);
    if (!QFile::rename(file, path))
        return false;
    temp.setAutoRemove(false);
    return true;
}

} // namespace

void RandomDigits(int count, QString &text, int lowestDigit)
{
    QRandomGenerator *random = QRandomGenerator::system();
    const int lowest = std::clamp(lowestDigit, 0, 9);
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + random->bounded(lowest, 10));
}

QString SyncActivationFileName(const QString &loginName)
{
    return QStringLiteral("KLSyncActivate_%1.kla").arg(loginName.toUpper());
}

bool SetSyncClientActive(void *owner, const QString &userNr, bool activate)
{
    QString key = userNr;
    if (key.isEmpty()
        && !ShowUserPicker(owner, key,
                           QStringLiteral("user_nr in (select user_nr from syncclients where storniert is null and "
                                          "isactive <> 1)"),
                           QStringLiteral("Mitarbeiter auswählen"),
                           QStringLiteral("Bitte wählen Sie den Mitarbeiter für den Sie die Synchronisation "
                                          "erstellen wollen.")))
        return false;
    if (!IsGUIDSet(key) || !KLIsGuidKeyText(key))
        return false;
    SyncUser user;
    if (!readUser(key, user))
        return false;

    if (!activate) {
        if (KLModelExec(nullptr,
                        QStringLiteral("update syncclients set isactive = 0 where user_nr = ? and storniert is null "
                                       "and isactive <> 0"),
                        {key}))
            showMessage(owner,
                        QStringLiteral("Die Datensynchronisation für Mitarbeiter \"%1\" wurde deaktiviert")
                            .arg(user.name()),
                        kSyncCaption, TMsgDlgType::mtInformation, QStringLiteral("icoDeactivate"));
        return false;
    }

    const QString serverDb = KLDBReadSystemValue(QStringLiteral("database_nr"), TVariant(QString())).toString();
    if (!IsGUIDSet(serverDb)) {
        showMessage(owner,
                    QStringLiteral("Fehler bei Einrichten der Synchronisation für Benutzer \"%1\"").arg(user.name()),
                    kSyncCaption, TMsgDlgType::mtError, QString());
        return false;
    }

    bool android = user.loginmode == 2;
    if (user.loginmode == 0 || user.loginmode == 4) {
        TNotification kind;
        kind.owner = owner;
        kind.caption = kSyncCaption;
        kind.text = QStringLiteral("Welches System wollen Sie anbinden?");
        kind.type = TMsgDlgType::mtConfirmation;
        kind.icon = QStringLiteral("icoSync");
        kind.buttons = {100, 101, 102};
        kind.buttonCaptions = {QStringLiteral("PC/Notebook (Windows)"), QStringLiteral("Mobilgerät (Android)"),
                               QStringLiteral("Abbruch")};
        kind.defaultResult = 102;
        const int chosen = Notify(kind);
        if (chosen != 100 && chosen != 101)
            return false;
        android = chosen == 101;
    }

    if (android
            ? !KLHasAnyRight({QString::fromUtf16(kRightSyncDatabase), QString::fromUtf16(kRightSyncAndroid)})
            : !KLHasAnyRight({QString::fromUtf16(kRightSyncDatabase), QString::fromUtf16(kRightSyncPC)})) {
        showMessage(owner,
                    android ? QStringLiteral("Sie haben keine Rechte um über ein Smartphone (Android) zu "
                                             "synchronisieren.")
                            : QStringLiteral("Sie haben keine Rechte um über einen Windows-PC zu synchronisieren."),
                    QStringLiteral("Rechtesystem"), TMsgDlgType::mtError, QStringLiteral("icoShield"));
        return false;
    }

    if (!android
        && !AskYesNoQuestion(
            owner,
            QStringLiteral("Das Programm erzeugt nun eine Aktivierungsdatei für die Datensynchronisation mit einem "
                           "Rechner des Mitarbeiters \r\r\"%1\".\r\rDiese Datei kopieren Sie bitte auf den "
                           "anzubindenden Rechner in das Installationsverzeichnis oder das Verzeichnis \"Eigene "
                           "Dateien\" um sie zu aktivieren.\r\n\r\nDie Aktivierungsdatei ist 14 Tage gültig.\r\n\r\n"
                           "Wollen Sie fortfahren?")
                .arg(user.name()),
            kSyncCaption, TMsgDlgType::mtConfirmation, QString(), mrYes))
        return false;

    QString code;
    RandomDigits(5, code);
    const QString syncNr = storeSyncClient(key, serverDb, code);
    if (syncNr.isEmpty())
        return false;

    QString filePath;
    if (!android) {
        const QString remembered =
            KLReadUserParam(QStringLiteral("Synchronisation"), QStringLiteral("ActivationPath"),
                            TVariant(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)))
                .toString();
        TFileQuery pick;
        pick.kind = TFileQueryKind::Folder;
        pick.caption = QStringLiteral("Zielverzeichnis für Aktivierungsdatei");
        pick.owner = owner;
        QString folder = remembered;
        if (!AskFileName(pick, folder) || folder.isEmpty())
            return false;
        KLWriteUserParam(QStringLiteral("Synchronisation"), QStringLiteral("ActivationPath"), TVariant(folder));
        filePath = QDir(folder).filePath(SyncActivationFileName(user.login));
        if (!writeActivationFile(filePath, user, syncNr)) {
            showMessage(owner,
                        QStringLiteral("Fehler bei Einrichten der Synchronisation für Benutzer \"%1\"")
                            .arg(user.name()),
                        kSyncCaption, TMsgDlgType::mtError, QString());
            return false;
        }
    }

    const QString syncId = withoutBraces(syncNr);
    const QString done = QStringLiteral("Die Datensynchronisation für Mitarbeiter \"%1\" wurde aktiviert.").arg(user.name());
    showMessage(owner,
                android ? QString(done + QStringLiteral("\r\n\r\nSync-ID: %1\r\n\r\nAktivierungscode: %2\r\n")
                                                 .arg(syncId, code))
                        : QString(done + QStringLiteral("\r\n\r\n") + QStringLiteral("Aktivierungsdateiname:")
                              + QStringLiteral("\r\n\r\n") + QStringLiteral("\"%1\"").arg(filePath)),
                kSyncCaption, TMsgDlgType::mtInformation, QStringLiteral("icoOK"));

    const QString mailQuestion =
        android ? QStringLiteral("Wollen Sie den Aktivierungsschlüssel (Sync-ID,Aktivierungscode) nun per E-Mail an "
                                 "den Mitarbeiter \"%1\" verschicken?")
                : QStringLiteral("Wollen Sie die Aktivierungsdatei nun per E-Mail an den Mitarbeiter \"%1\" "
                                 "verschicken?");
    if (AskYesNoQuestion(owner, mailQuestion.arg(user.name()), kSyncCaption, TMsgDlgType::mtConfirmation,
                         QStringLiteral("icoEmail"), mrNo, QStringLiteral("{7D528432-724F-45DF-B3D8-546AA212874B}"))) {
        const TSysConfiguration *system = KLSysConfiguration();
        const QString me = KLCurrentUserDisplayName();
        const QString body =
            android ? QStringLiteral("Anbei der Aktivierungsschlüssel (Sync-ID,Aktivierungscode) für die Aktivierung "
                                     "der Mobilversion des Vantrel.\r\n\r\nSync-ID: %1\r\nAktivierungscode: %2\r\n\r\n"
                                     "Syncserveradresse: %3\r\nSyncserverport: %4\r\n\r\nMit freundlichen Grüßen,\r\n%5")
                          .arg(syncId, code, system ? system->WebserverUrl : QString())
                          .arg(system ? system->WebserverPort : 0)
                          .arg(me)
                    : QStringLiteral("Kopieren Sie diese Aktivierungsdatei bitte auf Ihren Rechner in das "
                                     "Installationsverzeichnis des Vantrel oder das Verzeichnis \"Eigene Dateien\"."
                                     "\r\n\r\nDie Aktivierungsdatei ist 14 Tage gültig.\r\n\r\nMit freundlichen "
                                     "Grüßen,\r\n%1")
                          .arg(me);
        KLSendEmailViaClient(nullptr, filePath, user.email, QString(),
                             QStringLiteral("Vantrel Aktivierungsdatei für Synchronisation"), body, false);
    }
    return true;
}

} // namespace kl
