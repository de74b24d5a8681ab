/*
 * Answers small questions with single SQL counts and system values, builds SQL conditions for
 * other queries, and asks for a typed code before a deletion. The user counts all end in
 * countOrZero, which turns a failed query into 0, so callers cannot tell an error from an empty
 * result. Both access conditions come from one helper that checks the alias before it enters the
 * SQL text. The code prompt uses no database, only the loaded system settings and dialogs.
 */
#include "usercounts.h"

#include "dbbuiltin.h"
#include "dbparams.h"
#include "guidtext.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klincludes.h"
#include "sysconfiguration.h"

namespace kl {

namespace {

// users.accessmode: 0 project time and work time, 1 project time only, 2 work time only.
constexpr int kAccessBoth = 0;
constexpr int kAccessProjecttime = 1;
constexpr int kAccessWorktime = 2;

// The 0 handed over as default and the 0 from the handler look the same to callers. Exceptions not
// derived from std::exception still pass through.
int countOrZero(const QString &sql, TKLADConnection *adc)
{
    try {
        return KLDBOpenSQLValue(sql, TVariant::fromInteger(0), false, adc).toInt();
    } catch (const std::exception &) {
        return 0;
    }
}

// Compares against ASCII ranges, so umlauts, blanks, quotes and dots are refused. An empty name
// passes because the loop never runs; accessmodeCondition relies on that for the form without
// prefix.
bool isPlainSqlName(const QString &name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

QString accessmodeCondition(const QString &tableAlias, int first, int second)
{
    // The condition goes into SQL texts of the callers: only plain names.
    if (!isPlainSqlName(tableAlias))
        throw EInvalidArgument(QStringLiteral("Ungültiger Tabellenalias: \"%1\"").arg(tableAlias));
    const QString prefix = tableAlias.isEmpty() ? QString() : tableAlias + QLatin1Char('.');
    // The parentheses keep the "or" together when a caller joins the condition to others with
    // "and".
    return QStringLiteral("(%1accessmode = %2 or %1accessmode = %3)")
        .arg(prefix, QString::number(first), QString::number(second));
}

} // namespace

int KLCountUsersByLoginmode(int loginmode, TKLADConnection *adc)
{
    // A user without a shortcut is left out here but counted by KLCountActiveUsersByLoginmode, so
    // the active count can be the larger of the two.
    return countOrZero(QStringLiteral("select count(*) from users where storniert is null and loginmode = %1 "
                                      "and shortcut is not null and shortcut <> '' and shortcut <> 'KLADMIN'")
                           .arg(loginmode),
                       adc);
}

int KLCountDesktopUsers(TKLADConnection *adc)
{
    return KLCountUsersByLoginmode(kllmDesktopOnly, adc);
}

int KLCountDesktopWebUsers(TKLADConnection *adc)
{
    return KLCountUsersByLoginmode(kllmUniversal, adc);
}

int KLCountActiveUsersByLoginmode(int loginmode, TKLADConnection *adc)
{
    // In SQL, null <> 'KLADMIN' is unknown rather than true; without the "is null" branch, users
    // without a shortcut would drop out.
    return countOrZero(QStringLiteral("select count(*) from users where storniert is null and active <> 0 "
                                      "and loginmode = %1 and (shortcut is null or shortcut <> 'KLADMIN')")
                           .arg(loginmode),
                       adc);
}

int KLCountActiveDesktopUsers(TKLADConnection *adc)
{
    return KLCountActiveUsersByLoginmode(kllmDesktopOnly, adc);
}

int KLCountActiveDesktopWebUsers(TKLADConnection *adc)
{
    return KLCountActiveUsersByLoginmode(kllmUniversal, adc);
}

// Mode 0 meets this condition and the project-time one, so adding up the users of both counts
// those twice.
QString KLAccessmodeCondition(const QString &tableAlias)
{
    return accessmodeCondition(tableAlias, kAccessWorktime, kAccessBoth);
}

QString KLAccessmodeConditionProjecttime(const QString &tableAlias)
{
    return accessmodeCondition(tableAlias, kAccessProjecttime, kAccessBoth);
}

int KLGetUsePassword(TKLADConnection *adc)
{
    return KLDBReadSystemValue(QStringLiteral("usepassword"), TVariant::fromInteger(0), adc).toInt();
}

int KLGetWorkgroupMode(TKLADConnection *adc)
{
    const int type = KLDBGetDatabasetype(KLDBConnectionOrMain(adc));
    // Decided before the system value is read, so a switch stored in such a database has no
    // effect.
    if (type == kldbtMSAccess || type == kldbtSQLite)
        return 0;
    return KLDBReadSystemValue(QStringLiteral("workgroupmode"), TVariant::fromInteger(0), adc).toInt();
}

bool KLConfirmDeleteByCode(void * /*owner*/, const QString &name)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    if (!sys || !sys->ProjectsDeleteAskForCode)
        return true;
    // The code is compared as a number: digits "07" become 7, the prompt shows 7, and typing 7
    // matches. This is why the accepted range starts at 0.
    const int code = StrToInt(RandomDigitString(2));
    TNumberQuery query;
    query.caption = QStringLiteral("Löschcodeabfrage");
    query.prompt = QStringLiteral("Löschcode: %1").arg(code);
    query.info = QStringLiteral("Bitte geben Sie den angezeigten Code ein, um %1 zu löschen.").arg(name);
    query.minimum = 0;
    query.maximum = 99;
    int value = 0;
    // The code is drawn once before the loop and stays the same for each retry; only a match or a
    // cancelled prompt ends the loop.
    for (;;) {
        if (!AskNumber(query, value))
            return false;
        if (value == code)
            return true;
        TNotification wrong;
        wrong.caption = QStringLiteral("Falscher Löschcodeabfrage");
        // The message repeats the code, so typing it shows attention, not permission.
        wrong.text = QStringLiteral("Das war nicht der richtige Code, bitte geben Sie den Code erneut ein.\r\r"
                                    "Der korrekte Code ist: %1.")
                         .arg(code);
        wrong.type = TMsgDlgType::mtInformation;
        wrong.icon = QStringLiteral("icoInfo");
        wrong.buttons = {mrOk};
        wrong.defaultResult = mrOk;
        Notify(wrong);
    }
}

} // namespace kl
