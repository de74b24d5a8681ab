#include "users.h"

#include "guidkeys.h"

#include "cmdline.h"
#include "dbbuiltin.h"
#include "dbexec.h"
#include "guidtext.h"
#include "kl_desktop.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klincludes.h"
#include "klpassword.h"
#include "usernames.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace kl {

namespace {

QMutex g_resetPasswordMutex;
QString g_userResetPassword = QStringLiteral("lumbrick");

const QString kResetCaption = QStringLiteral("Passwort rücksetzen");
// The name of the bound key in the statements below.
const QString kKeyParam = QStringLiteral("keyvalue");

void inform(const QString &caption, const QString &icon, const QString &text)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtInformation;
    n.icon = icon;
    n.buttons = {mrOk};
    n.defaultResult = mrOk;
    Notify(n);
}

// The text (":keyvalue" marks the key) opened on the main connection with the
// key bound; none without a main connection. A failure raises, after the
// "Datenbankfehler" box when showError is set.
std::unique_ptr<TKLADQuery> openWithKey(const QString &sql, const QString &key, bool showError)
{
    if (!KLDBMainConnection())
        return nullptr;
    return KLDBOpenSQLParams(sql, {{kKeyParam, key}}, showError);
}

// The named field of the first row (missing: the first column); none when there
// is no row or the value is NULL.
const TKLField *firstRowField(TKLADQuery *query, const QString &fieldName)
{
    if (!query || query->IsEmpty() || query->FieldCount() == 0)
        return nullptr;
    TKLField *field = query->FindField(fieldName);
    if (!field)
        field = &query->Fields(0);
    return field->IsNull() ? nullptr : field;
}

// The supervisor tests build their text with :kluser_nr, which the database
// layer writes as a literal: a current key that is not a plain GUID text
// never reaches the server.
bool currentUserKeyUsable()
{
    const QString key = KLCurrentUserNr();
    return key.isEmpty() || KLIsGuidKeyText(key);
}

bool countAboveZero(const QString &sql)
{
    return currentUserKeyUsable() && KLDBOpenSqlCheckCount(sql, false);
}

} // namespace

QString KLUserResetPassword()
{
    QMutexLocker lock(&g_resetPasswordMutex);
    return g_userResetPassword;
}

void KLSetUserResetPassword(const QString &password)
{
    QMutexLocker lock(&g_resetPasswordMutex);
    g_userResetPassword = password;
}

bool KLIsWorkgroupInCharge()
{
    return countAboveZero(QStringLiteral(
        "select count(*) from workgroups where storniert is null and (incharge_nr = :kluser_nr OR "
        "(secondincharge_nr = :kluser_nr AND secondinchargeactive = 1 AND   "
        "((date_secondinchargeactive_FROM <= :date OR date_secondinchargeactive_FROM IS null) AND    "
        "(date_secondinchargeactive_till >= :date OR date_secondinchargeactive_till IS null))))"));
}

bool KLIsProjectInCharge()
{
    return countAboveZero(QStringLiteral("select count(*) from projects where (user_nr = :kluser_nr or "
                                         "secondincharge_nr = :kluser_nr) and storniert is null"));
}

bool KLIsSupervisor()
{
    return countAboveZero(QStringLiteral("select count(*) from employments where (supervisor_nr = :kluser_nr or "
                                         "supervisor2_nr = :kluser_nr) and storniert is null"))
           || countAboveZero(QStringLiteral("select count(*) from departments where (supervisor_nr = :kluser_nr or "
                                            "supervisor2_nr = :kluser_nr) and storniert is null"));
}

bool KLIsVacationrequestSupervisor()
{
    return countAboveZero(QStringLiteral("select count(*) from vacationrequests where (supervisor_nr = :kluser_nr "
                                         "or supervisor2_nr = :kluser_nr) and storniert is null"));
}

bool KLCheckSecuritylevel(void * /*owner*/, int kind, const QString &key, bool showMessage)
{
    if (KLCurrentUserIsAdmin())
        return true;
    struct Kind {
        const char16_t *table;
        const char16_t *column;
        const char16_t *noun;
    };
    static constexpr Kind kinds[] = {
        {u"clients", u"client_nr", u"den Kunden"},
        {u"projects", u"project_nr", u"das Projekt"},
        {u"todo", u"todo_nr", u"die Aufgabe"},
        {u"notes", u"clientnote_nr", u"die Notiz"},
        {u"documents", u"document_nr", u"Das Dokument"},
    };
    const bool known = kind >= klslkClient && kind <= klslkDocument;
    if (key.isEmpty())
        return true;
    // Fail closed: an unknown kind, a key that is no GUID text, a missing
    // connection or a failed read deny; only a missing row or NULL is level 0.
    bool allowed = false;
    if (known && KLIsGuidKeyText(key)) {
        const Kind &k = kinds[kind];
        try {
            std::unique_ptr<TKLADQuery> query = openWithKey(
                QStringLiteral("select securitylevel from %1 where %2 = :%3 ")
                    .arg(QString::fromUtf16(k.table), QString::fromUtf16(k.column), kKeyParam),
                key, false);
            if (query) {
                const TKLField *field = firstRowField(query.get(), QStringLiteral("securitylevel"));
                const int level = field ? field->AsInteger() : 0;
                allowed = KLCurrentUserSecuritylevel() >= level;
            }
        } catch (const std::exception &) {
            allowed = false;
        }
    }
    if (!allowed && showMessage) {
        const QString noun = known ? QString::fromUtf16(kinds[kind].noun) : QString();
        inform(QStringLiteral("Rechtesystem"), QStringLiteral("icoShield"),
               QStringLiteral("Sie haben nicht die notwendige Sicherheitsstufe um %1 zu öffnen.").arg(noun));
    }
    return allowed;
}

QString KLGetUserEmail(const QString &userNr)
{
    if (!KLIsGuidKeyText(userNr))
        return QString();
    std::unique_ptr<TKLADQuery> query =
        openWithKey(QStringLiteral("select email from users where user_nr = :%1 ").arg(kKeyParam), userNr, true);
    const TKLField *field = firstRowField(query.get(), QStringLiteral("email"));
    return field ? field->AsString() : QString();
}

int KLGetUserLoginmode(const QString &userNr)
{
    if (!KLIsGuidKeyText(userNr))
        return 0;
    std::unique_ptr<TKLADQuery> query =
        openWithKey(QStringLiteral("select loginmode from users where user_nr = :%1 ").arg(kKeyParam), userNr, true);
    const TKLField *field = firstRowField(query.get(), QStringLiteral("loginmode"));
    return field ? field->AsInteger() : 0;
}

bool KLIsUserWithoutLogin(const QString &userNr)
{
    return KLGetUserLoginmode(userNr) == kllmNoLogin;
}

bool KLResetUserPassword(void * /*owner*/, const QString &userNr)
{
    if (userNr.isEmpty())
        return false;
    if (!KLCurrentUserIsAdmin()) {
        inform(kResetCaption, QStringLiteral("icoHint"),
               QStringLiteral("Ein Passwort kann nur vom Systemadministrator \"KLADMIN\" zurückgesetzt werden."));
        return false;
    }
    if (KLIsAdminUser(userNr)) {
        inform(kResetCaption, QStringLiteral("icoHint"),
               QStringLiteral("Das Passwort des Systemadministrators \"KLADMIN\" kann mit dieser Funktion nicht "
                              "zurückgesetzt werden."));
        return false;
    }
    if (!KLIsGuidKeyText(userNr))
        return false;

    const QString name = KLGetUsername(userNr, false, false, true);
    TNotification question;
    question.caption = kResetCaption;
    question.text =
        QStringLiteral("Wollen Sie wirklich das Passwort des Mitarbeiters\r\n\r\n\"%1\"\r\n\r\nzurücksetzen?").arg(name);
    question.type = TMsgDlgType::mtConfirmation;
    question.icon = QStringLiteral("icoShield");
    question.buttons = {mrYes, mrNo};
    question.defaultResult = mrNo;
    if (Notify(question) != mrYes)
        return false;

    const QString resetValue = KLUserResetPassword();
    std::unique_ptr<TKLADQuery> query =
        openWithKey(QStringLiteral("select * from users where user_nr = :%1").arg(kKeyParam), userNr, true);
    if (!query)
        return false;   // no database: nothing was reset, so nothing is reported
    if (!query->IsEmpty()) {
        query->UpdateTableName = QStringLiteral("users");
        query->First();
        query->Edit();
        const QString rowKey = query->FieldByName(QStringLiteral("user_nr")).AsString();
        query->FieldByName(QStringLiteral("password")).SetAsString(HashUserPassword(resetValue, rowKey));
        query->FieldByName(QStringLiteral("changepwonlogin")).SetAsInteger(1);
        query->Post();
        KLClearRestApiLoginErrors(userNr);
    }
    inform(kResetCaption, QStringLiteral("icoOK"),
           QStringLiteral("Das Passwort des Mitarbeiters\r\n\r\n\"%1\"\r\n\r\nwurde auf\r\n\r\n\"%2\"\r\n\r\ngesetzt "
                          "und muss bei der nächsten Anmeldung geändert werden.")
               .arg(name, resetValue));
    return true;
}

bool KLCreateAdminPasswordResetCommand(void * /*owner*/)
{
    if (!DeveloperMode()) {
        inform(kResetCaption, QStringLiteral("icoHint"),
               QStringLiteral("Ein RESET-Befehl kann nur von einem Vantrel-Supportmitarbeiter erzeugt werden."));
        return false;
    }
    const QString adminKey = QString::fromUtf16(KLAdminUserNr);
    const QString resetValue = KLDBInitialAdminPassword();
    // The command exists to be handed to the support console: it goes to the
    // clipboard and into the message, nowhere else.
    const QString command =
        QStringLiteral("UPDATE users SET password = '%1', lastchange = :utcnow WHERE user_nr = '%2'")
            .arg(HashUserPassword(resetValue, adminKey), adminKey);
    CurrentDesktopHost()->setClipboardText(command);
    inform(QStringLiteral("KLADMIN Passwort Reset"), QStringLiteral("icoShield"),
           QStringLiteral("Bitte führen Sie folgenden SQL-Befehl in der SQL-Konsole des KLAdmin-Programmes "
                          "aus.\r\n\r\n")
               + command + QStringLiteral("\r\n\r\n")
               + QStringLiteral("Der Befehl wurde in die Zwischenablage kopiert.\r\n\r\nDas Passwort lautet "
                                "dann \"%1\".")
                     .arg(resetValue));
    return false;
}

bool KLClearRestApiLoginErrors(const QString &userNr)
{
    if (!KLIsGuidKeyText(userNr))
        return false;
    return KLDBExecSQLValues(QStringLiteral("delete from restapilog where user_nr = ? and errorcode >= 6"),
                             QVariantList{userNr}, true);
}

} // namespace kl
