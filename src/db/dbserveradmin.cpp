#include "dbserveradmin.h"

#include "cmdline.h"
#include "dbexec.h"
#include "dbparams.h"
#include "guidtext.h"
#include "kl_hook.h"
#include "kl_notifier.h"
#include "kl_registry.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "sqldialect.h"
#include "sysinfo.h"
#include "waitcursorscope.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QUuid>

#include <array>

namespace kl {

KL_DEFINE_SLOT(KLDBMSSQLEnumeratorHook)

namespace {


QMutex g_supportMutex;
QString g_supportContact = QStringLiteral("support@vantrel.de");

QString messageOf(const std::exception &e)
{
    if (const auto *k = dynamic_cast<const Exception *>(&e))
        return k->message();
    return QString::fromLocal8Bit(e.what());
}

// The error box with the default title.
void showErrorMessage(const QString &text)
{
    TNotification n;
    n.text = text;
    n.type = TMsgDlgType::mtError;
    Notify(n);
}

// A connection of its own for one look at a server: none of the after-connect
// work of the program's connections (rights test, version reading).
std::unique_ptr<TKLADConnection> plainConnection(const QStringList &lines)
{
    auto adc = std::make_unique<TKLADConnection>();
    adc->SetParams(KLDBParamText(lines));
    adc->AfterConnect = [](TKLADConnection &) {};
    adc->SetCheckCreateRightsAfterConnect(false);
    return adc;
}

// Connects; on failure shows the message in the error box and answers false.
bool connectOrShow(TKLADConnection &adc)
{
    try {
        adc.DoConnect();
        return true;
    } catch (const std::exception &e) {
        showErrorMessage(messageOf(e));
        return false;
    }
}

// Connects, reads the catalog names and fills the box with those not skipped.
void fillFromCatalogs(QStringList &box, const QStringList &params, const QStringList &skipped)
{
    WaitCursorScope wait;
    box.clear();
    std::unique_ptr<TKLADConnection> adc = plainConnection(params);
    if (!connectOrShow(*adc))
        return;
    try {
        const QStringList names = KLDBGetCatalogNames(*adc);
        for (const QString &name : names) {
            if (name.isEmpty())
                continue;
            bool skip = false;
            for (const QString &s : skipped)
                skip = skip || name.compare(s, Qt::CaseInsensitive) == 0;
            if (!skip)
                box << name;
        }
    } catch (const std::exception &) {
        // A list that cannot be read stays as far as it got.
    }
    adc->Close();
}

// The number at the start of a version part ("21a" -> 21); 0 when there is none.
int leadingNumber(const QString &part)
{
    qint64 value = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 999999999)
            break;
    }
    return int(value);
}

std::array<int, 4> versionNumbers(const QString &text)
{
    std::array<int, 4> numbers{0, 0, 0, 0};
    const QStringList parts = text.split(u'.');
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        numbers[size_t(i)] = leadingNumber(parts.at(i).trimmed());
    return numbers;
}

// v1 is at least v2: major numbers decide when they differ, else the minor ones;
// the third (and fourth) only when asked for and the ones before are equal.
// An empty text counts as 0.0.0.0.
bool compareVersionAtLeast(const QString &v1, const QString &v2, bool third, bool fourth)
{
    const auto a = versionNumbers(v1);
    const auto b = versionNumbers(v2);
    if (a[0] != b[0])
        return a[0] > b[0];
    if (a[1] != b[1] || !third)
        return a[1] >= b[1];
    if (a[2] != b[2] || !fourth)
        return a[2] >= b[2];
    return a[3] >= b[3];
}

QString beforeFirstDash(const QString &text)
{
    const qsizetype dash = text.indexOf(u'-');
    return dash < 0 ? text : text.left(dash);
}

} // namespace

// ---- drivers and MS SQL Server instances

bool KLDBIsDriverAvailable(int databaseType)
{
    if (databaseType < kldbtMSAccess || databaseType > kldbtPostgreSQL)
        return false;
    const QString expected = KLDBSqlDialect(databaseType).qtDriverName();
    if (expected.isEmpty())
        return false;
    const QStringList drivers = QSqlDatabase::drivers();
    for (const QString &driver : drivers) {
        if (driver != expected)
            continue;
        // Creating the driver loads its plugin and client library; a driver that
        // cannot be created is skipped.
        const QString probe = QStringLiteral("kl_driverprobe_") + QUuid::createUuid().toString(QUuid::Id128);
        bool valid = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(driver, probe);
            valid = db.isValid();
        }
        QSqlDatabase::removeDatabase(probe);
        if (valid)
            return true;
    }
    return false;
}

bool KLDBIsLocalDB2014Installed()
{
    try {
        TRegistry reg(HKEY_LOCAL_MACHINE);
        if (!reg.OpenKeyReadOnly(
                QStringLiteral("SOFTWARE\\Microsoft\\Microsoft SQL Server Local DB\\Installed Versions\\12.0")))
            return false;
        if (reg.GetDataType(QStringLiteral("ParentInstance")) != TRegDataType::rdString
            && reg.GetDataType(QStringLiteral("ParentInstance")) != TRegDataType::rdExpandString)
            return false;
        return reg.ReadString(QStringLiteral("ParentInstance")) == QLatin1String("MSSQL12E.LOCALDB");
    } catch (const std::exception &) {
        return false;
    }
}

TKLMSSQLEnumerator KLDBSetMSSQLEnumerator(TKLMSSQLEnumerator enumerator)
{
    return KLDBMSSQLEnumeratorHook().set(std::move(enumerator));
}

bool KLDBMSSQLEnumeratorAvailable()
{
    return bool(KLDBMSSQLEnumeratorHook().get());
}

bool KLDBListMSSQLServers(QStringList &list)
{
    // 1. The network enumerator; any failure ends this step silently.
    bool available = false;
    try {
        if (const TKLMSSQLEnumerator enumerator = KLDBMSSQLEnumeratorHook().get()) {
            if (const std::optional<QStringList> sources = enumerator()) {
                available = true;
                if (KLDBIsLocalDB2014Installed())
                    list << QStringLiteral("(LOCALDB)\\MSSQLLOCALDB");
                for (const QString &name : *sources) {
                    if (!name.isEmpty())
                        list << name;
                }
            }
        }
    } catch (const std::exception &) {
    }

    // 2. The instances registered as installed on this computer.
    try {
        TRegistry reg(HKEY_LOCAL_MACHINE);
        if (reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Microsoft\\Microsoft SQL Server"))
            && reg.GetDataType(QStringLiteral("InstalledInstances")) == TRegDataType::rdMultiString) {
            const QStringList instances = reg.ReadMultiString(QStringLiteral("InstalledInstances"));
            const QString computer = GetComputer();
            for (const QString &instance : instances) {
                const QString name = instance.compare(QLatin1String("MSSQLSERVER"), Qt::CaseInsensitive) == 0
                                         ? computer
                                         : computer + u'\\' + instance;
                if (!list.contains(name))
                    list << name;
            }
        }
    } catch (const std::exception &) {
    }
    return available;
}

// ---- databases of a server

QStringList KLDBGetCatalogNames(TKLADConnection &connection)
{
    QString sql;
    switch (connection.GetDatabasetype()) {
    case kldbtMSSQL:
        sql = QStringLiteral("select name from sys.databases order by name");
        break;
    case kldbtMySQL:
        sql = QStringLiteral("show databases");
        break;
    case kldbtPostgreSQL:
        sql = QStringLiteral("select datname from pg_database order by datname");
        break;
    case kldbtSQLite:
        sql = QStringLiteral("PRAGMA database_list");
        break;
    default:
        return {};   // MS Access, Firebird, Oracle: a database is a file or the server itself
    }
    std::unique_ptr<TKLADQuery> query = KLDBOpenSQLAdc(&connection, sql, false);
    const int column = connection.GetDatabasetype() == kldbtSQLite && query->FindField(QStringLiteral("name"))
                           ? query->FindField(QStringLiteral("name"))->Index()
                           : 0;
    QStringList names;
    for (query->First(); !query->Eof(); query->Next())
        names << query->Fields(column).AsString();
    return names;
}

void KLDBFillMSSQLDatabaseList(QStringList &box, const QString &server, bool windowsLogin, const QString &user,
                               const QString &password)
{
    QStringList params{QStringLiteral("DriverID=MSSQL"), QStringLiteral("Server=%1").arg(server),
                       QStringLiteral("MetaDefCatalog=%1").arg(QStringLiteral("master")),
                       QStringLiteral("MetaDefSchema=dbo")};
    if (windowsLogin)
        params << QStringLiteral("OSAuthent=%1").arg(QStringLiteral("Yes"));
    else
        params << QStringLiteral("User_name=%1").arg(user) << QStringLiteral("Password=%1").arg(password);
    fillFromCatalogs(box, params, {QStringLiteral("model"), QStringLiteral("tempdb"), QStringLiteral("msdb")});
}

void KLDBFillMySQLDatabaseList(QStringList &box, const QString &server, const QString &user,
                               const QString &password, int port)
{
    const QStringList params{QStringLiteral("DriverID=MySQL"), QStringLiteral("Server=%1").arg(server),
                             QStringLiteral("User_name=%1").arg(user), QStringLiteral("Password=%1").arg(password),
                             QStringLiteral("Port=%1").arg(port)};
    fillFromCatalogs(box, params, {QStringLiteral("information_schema")});
}

void KLDBFillPostgreSQLDatabaseList(QStringList &box, const QString &server, const QString &user,
                                    const QString &password, int port)
{
    WaitCursorScope wait;
    box.clear();
    // The maintenance database "postgres" is named so that the connect does not
    // depend on a database named after the user.
    std::unique_ptr<TKLADConnection> adc = plainConnection(
        {QStringLiteral("DriverID=PG"), QStringLiteral("Server=%1").arg(server),
         QStringLiteral("User_name=%1").arg(user), QStringLiteral("Password=%1").arg(password),
         QStringLiteral("Port=%1").arg(port), QStringLiteral("Database=postgres")});
    if (!connectOrShow(*adc))
        return;
    try {
        std::unique_ptr<TKLADQuery> query = KLDBOpenSQLAdc(
            adc.get(),
            QStringLiteral("SELECT datname FROM pg_database WHERE datistemplate = false and datname <> 'postgres'"),
            true);
        for (query->First(); !query->Eof(); query->Next())
            box << query->FieldByName(QStringLiteral("datname")).AsString();
    } catch (const std::exception &) {
        // The query's own error box has told the user.
    }
    adc->Close();
}

bool KLDBDatabaseExists(const QString &databaseName, TKLADConnection *connection)
{
    WaitCursorScope wait;
    try {
        if (!connection || !connection->Connected())
            return false;
        QStringList names;
        try {
            names = KLDBGetCatalogNames(*connection);
        } catch (const std::exception &) {
            return false;
        }
        for (const QString &name : names) {
            if (name.compare(databaseName, Qt::CaseInsensitive) == 0)
                return true;
        }
    } catch (const std::exception &e) {
        showErrorMessage(messageOf(e));
    }
    return false;
}

bool KLDBIsValidDatabaseName(const QString &databaseName, bool showMessage)
{
    bool valid = !databaseName.isEmpty();
    for (const QChar c : databaseName) {
        if (c == u'/' || c == u'\\' || c == u'.' || c == u' ' || c == u'"' || c == u'\'') {
            valid = false;
            break;
        }
    }
    if (!valid && showMessage) {
        TNotification n;
        n.text = QStringLiteral("Der Name der Datenbank darf nicht die folgenden Zeichen enthalten.\r\r"
                                "\"/\", \"\\\", \".\" sowie einfache und doppelte Anführungszeichen");
        n.type = TMsgDlgType::mtInformation;
        Notify(n);
    }
    return valid;
}

// ---- MySQL and MariaDB

QString KLDBCleanMySQLVersionText(const QString &serverText, bool full)
{
    QString text = serverText;
    text.replace(QStringLiteral("\n\t"), QStringLiteral(";"));
    text.remove(u'\n');
    return full ? text : beforeFirstDash(text);
}

QString KLDBGetMySQLVersion(TKLADConnection &connection, bool full)
{
    const QString raw = KLDBOpenSQLFieldValueNE(QStringLiteral("select version()"), QStringLiteral("version()"),
                                                TVariant(QString()), &connection)
                            .toString();
    return KLDBCleanMySQLVersionText(raw, full);
}

bool KLDBMySQLVersionAtLeast(const QString &version, TKLADConnection *connection)
{
    TKLADConnection *adc = KLDBConnectionOrMain(connection);
    const QString server = adc ? beforeFirstDash(adc->FMySQLVersion) : QString();
    return compareVersionAtLeast(server, version, true, false);
}

int KLDBMySQLPasswordLifetime(TKLADConnection &connection)
{
    try {
        return KLDBOpenSQLFieldValueNE(QStringLiteral("select @@global.default_password_lifetime as lifetime"),
                                       QStringLiteral("lifetime"), TVariant(-1), &connection)
            .toInt();
    } catch (const std::exception &) {
        return -1;
    }
}

void KLDBCheckMySQLPasswordLifetime(void * /*owner*/, TKLADConnection *connection)
{
    TKLADConnection *adc = KLDBConnectionOrMain(connection);
    if (!adc || adc->GetDatabasetype() != kldbtMySQL || KLDBMySQLPasswordLifetime(*adc) <= 0)
        return;
    const QString title = QStringLiteral("MySQL-Server Passworteinstellung");
    TNotification ask;
    ask.caption = title;
    ask.text = QStringLiteral("Die Einstellung zum Ablauf der Passwörter ist aktiv. Dies kann zukünftig zu "
                              "Problemen beim Verbinden zur Datenbank führen.\r\n\r\n"
                              "Wollen Sie diese Einstellung deaktivieren?");
    ask.type = TMsgDlgType::mtWarning;
    ask.buttons = {mrYes, mrNo};
    ask.defaultResult = mrNo;   // without a user the server's setting stays
    if (Notify(ask) != mrYes)
        return;
    if (KLDBExecSQLShowError(QStringLiteral("SET GLOBAL default_password_lifetime = 0"), adc)) {
        TNotification done;
        done.caption = title;
        done.text = QStringLiteral("Die Einstellung zum Ablauf der Passwörter wurde auf dem MySQL-Server deaktiviert");
        done.type = TMsgDlgType::mtInformation;
        Notify(done);
    }
}

QString KLDBGetMySQLSqlMode(TKLADConnection &connection)
{
    if (connection.GetDatabasetype() != kldbtMySQL)
        return QString();
    try {
        return KLDBOpenSQLFieldValueNE(QStringLiteral("select @@sql_mode as sql_mode"), QStringLiteral("sql_mode"),
                                       TVariant(QString()), &connection)
            .toString();
    } catch (const std::exception &) {
        return QString();
    }
}

bool KLDBMySQLOnlyFullGroupBy(TKLADConnection &connection)
{
    return KLDBGetMySQLSqlMode(connection).contains(QLatin1String("ONLY_FULL_GROUP_BY"), Qt::CaseSensitive);
}

// ---- checks of the main connection

QString KLDBSupportContact()
{
    QMutexLocker lock(&g_supportMutex);
    return g_supportContact;
}

void KLDBSetSupportContact(const QString &contact)
{
    QMutexLocker lock(&g_supportMutex);
    g_supportContact = contact;
}

bool KLDBCheckPrimaryKeys()
{
    TKLADConnection *main = KLDBMainConnection();
    if (!main)
        return true;
    const QStringList missing = main->CheckMissingIndexes();
    if (missing.isEmpty())
        return true;
    QStringList upper;
    for (const QString &table : missing)
        upper << table.toUpper();
    TNotification n;
    n.caption = QStringLiteral("Problem mit der Datenbankstruktur");
    n.text = QStringLiteral("Die folgenden Tabellen haben keinen Primärschlüssel:") + QStringLiteral("\r\n\r\n")
             + upper.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")
             + QStringLiteral("Dies kann z.B. durch einen Rechnerabsturz entstehen.") + QStringLiteral("\r\n\r\n")
             + QStringLiteral("Bitte spielen Sie eine Datensicherung ein oder kontaktieren unseren Support unter")
             + u' ' + KLDBSupportContact();
    n.type = TMsgDlgType::mtError;
    Notify(n);
    return false;
}

bool KLDBCompressSettings()
{
    if (KLDBMainDatabasetype.load() == kldbtPostgreSQL)
        return false;
    if (!KLReadProgramIni(QStringLiteral("General"), QStringLiteral("CompressSettings"), TVariant(true)).toBool())
        return false;
    return GetSwitchValue(QStringLiteral("CompressSettings")).toLower() != QLatin1String("false");
}

} // namespace kl
