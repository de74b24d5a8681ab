#include "dbbuiltin.h"

#include "datefunc.h"
#include "dbexec.h"
#include "fileutil.h"
#include "kl_clock.h"
#include "kl_hook.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klpassword.h"
#include "sqlmacros.h"

#include <QMutex>
#include <QMutexLocker>

namespace kl {

KL_DEFINE_SLOT(KLSplashStatusHook)

namespace {

QMutex g_adminPasswordMutex;
QString g_adminPassword = QStringLiteral("kovelup");


} // namespace

QString KLDBInitialAdminPassword()
{
    QMutexLocker lock(&g_adminPasswordMutex);
    return g_adminPassword;
}

void KLDBSetInitialAdminPassword(const QString &password)
{
    QMutexLocker lock(&g_adminPasswordMutex);
    g_adminPassword = password;
}

bool KLDBEnsureAdminUser(void * /*owner*/, TKLADConnection *connection)
{
    TKLADConnection *adc = KLDBConnectionOrMain(connection);
    if (!adc)
        return false;
    const QString adminKey = QString::fromUtf16(KLAdminUserNr);
    const QString shortcut = QString::fromUtf16(KLAdminShortcut);
    try {
        // A failing count counts as no row (the helper answers false then).
        if (KLDBOpenSqlCheckCountAdc(
                adc, QStringLiteral("select count(*) as anzahl from users where user_nr = '%1' ").arg(adminKey), false))
            return false;

        // Every other live user that carries the administrator's shortcut is
        // cancelled; when that fails, no second "KLADMIN" is added.
        if (!KLDBExecSQLAdc(adc,
                            QStringLiteral("update users set storniert = :now, lastchange = :utcnow where user_nr <> "
                                           "'%1' and shortcut = '%2' and storniert is null ")
                                .arg(adminKey, shortcut),
                            false, nullptr))
            return false;

        // "admin" is a reserved word on Firebird: written through the identifier
        // escape like "password", or the statement could never run there.
        const TKLSqlContext context = adc->SqlContext();
        const QString sql = QStringLiteral("INSERT INTO users (user_nr,active,")
                            + KLDBQuoteIdentifier(QStringLiteral("admin"), &context)
                            + QStringLiteral(",lastchange,shortcut,lastname,")
                            + KLDBQuoteIdentifier(QStringLiteral("password"), &context)
                            + QStringLiteral(") VALUES('%1',1,1,:utcnow,'%2','%3',?) ")
                                  .arg(adminKey, shortcut, QString::fromUtf16(KLAdminLastname));
        // The hash travels as a bound value, never inside the SQL text.
        const QString hash = HashUserPassword(KLDBInitialAdminPassword(), adminKey);
        return KLDBExecSQLParamsAdc(adc, sql, QVariantList{hash});
    } catch (const std::exception &) {
        // No box and no raise: the caller only learns that nothing was inserted.
        return false;
    }
}

bool KLDBEnsureNoneUser(TKLADConnection *connection)
{
    const QString noneKey = QString::fromUtf16(KLNoneUserNr);
    std::unique_ptr<TKLADQuery> query =
        KLDBOpenSQLAdc(connection, QStringLiteral("select * from users where user_nr = '%1'").arg(noneKey), true);
    if (!query->IsEmpty())
        return false;
    query->Append();
    query->FieldByName(QStringLiteral("user_nr")).SetAsString(noneKey);
    query->FieldByName(QStringLiteral("admin")).SetAsInteger(0);
    query->FieldByName(QStringLiteral("active")).SetAsInteger(0);
    query->FieldByName(QStringLiteral("storniert")).SetAsDateTime(Now());
    query->FieldByName(QStringLiteral("lastchange")).SetAsDateTime(NowUtc());
    query->Post();
    return true;
}

QString KLDBSystemValueSQL(const QString &columnName, bool newestFirst)
{
    QString sql = QStringLiteral("select {id %1} from {id system}").arg(columnName);
    if (newestFirst)
        sql += QStringLiteral(" order by patchlevel desc");
    return sql;
}

TVariant KLDBReadSystemValue(const QString &columnName, const TVariant &defaultValue, TKLADConnection *connection)
{
    try {
        return KLDBOpenSQLFieldValue(KLDBSystemValueSQL(columnName, true), columnName, defaultValue, true,
                                     connection);
    } catch (const std::exception &) {
        // The box was shown by the helper; the caller gets the default.
        return defaultValue;
    }
}

void SplashShowStatus(const QString &text)
{
    if (const TKLSplashStatusHook hook = KLSplashStatusHook().get())
        hook(text);
    DebugOut(text);
}

TKLSplashStatusHook KLSetSplashStatusHook(TKLSplashStatusHook hook)
{
    return KLSplashStatusHook().set(std::move(hook));
}

} // namespace kl
