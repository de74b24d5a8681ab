#include "patchprimitives.h"

#include "dbexec.h"
#include "dbparams.h"
#include "dbserveradmin.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "kl_notifier.h"
#include "sqldialect.h"
#include "sqlmacros.h"

#include <mutex>

namespace kl {

namespace {

const QString kNoneGuid = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

std::mutex &intTypeMutex()
{
    static std::mutex m;
    return m;
}

QString &intTypeName()
{
    static QString name;
    return name;
}

// The int class of a server type, used until the column types were set once.
QString defaultIntTypeName(int type)
{
    switch (type) {
    case kldbtMySQL:
        return QStringLiteral("INT(10)");
    case kldbtOracle:
        return QStringLiteral("NUMBER(19)");
    case kldbtPostgreSQL:
        return QStringLiteral("INT");
    default:
        return QStringLiteral("INTEGER");
    }
}

int typeOf(TKLADConnection *adc)
{
    return KLDBGetDatabasetype(KLDBConnectionOrMain(adc));
}

// "{id t}", or t itself where the primitive writes it plainly (SQLite).
QString tableText(const QString &table, int type, bool plainOnSQLite)
{
    if (plainOnSQLite && type == kldbtSQLite)
        return table;
    return QStringLiteral("{id %1}").arg(table);
}

// The column through KLDBQuoteIdentifier, or plainly on SQLite where asked.
QString columnText(const QString &column, int type, bool plainOnSQLite)
{
    if (plainOnSQLite && type == kldbtSQLite)
        return column;
    return KLDBQuoteIdentifierForType(column, type);
}

bool opens(TKLADConnection *adc, const QString &sql)
{
    try {
        auto query = KLDBOpenSQLAdc(KLDBConnectionOrMain(adc), sql, false);
        return query != nullptr;
    } catch (...) {
        return false;
    }
}

// Firebird 3 knows no explicit NULL constraint (a syntax error there); a column
// without NOT NULL takes nulls anyway, so the word is left out on Firebird.
QString nullClause(bool notNull, int type)
{
    if (notNull)
        return QStringLiteral(" NOT NULL");
    return type == kldbtFirebird ? QString() : QStringLiteral(" NULL");
}

QString defaultClause(const QString &defaultValue)
{
    return defaultValue.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + defaultValue;
}

// The index name "<stem>Index", shortened where the server takes no name that long.
QString indexName(const QString &stem, int type)
{
    return KLDBSqlDialect(type).objectName(stem + QStringLiteral("Index"));
}

// Firebird writes "DROP name" without the word COLUMN (a syntax error there).
QString dropColumn(int type)
{
    return type == kldbtFirebird ? QStringLiteral("DROP") : QStringLiteral("DROP COLUMN");
}

void appendSQLiteNote(QStringList *log, const QString &head, const QString &table, const QString &column)
{
    if (log)
        log->append(head + QStringLiteral(" is not supported in SQLite.\r\r")
                    + QStringLiteral("Tablename: %1\rFieldname: %2\r").arg(table, column));
}

void showErrorBox(const QString &caption, const QString &text)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtError;
    n.icon = QStringLiteral("icoError");
    Notify(n);
}

} // namespace

void PatchDBSetIntTypeName(const QString &name)
{
    std::lock_guard lock(intTypeMutex());
    intTypeName() = name;
}

bool PatchDBTableExists(TKLADConnection *adc, const QString &table)
{
    const int type = typeOf(adc);
    const QString t = table.toLower();
    return opens(adc, QStringLiteral("select * from %1 where 1 = 0").arg(tableText(t, type, true)));
}

bool PatchDBFieldExists(TKLADConnection *adc, const QString &table, const QString &column)
{
    const int type = typeOf(adc);
    const QString t = table.toLower();
    const QString c = column.toLower();
    return opens(adc, QStringLiteral("select %1 from %2 where 1 = 0")
                          .arg(columnText(c, type, true), tableText(t, type, true)));
}

bool PatchDBAddField(TKLADConnection *adc, const QString &table, const QString &column, const QString &type,
                     const QString &defaultValue, bool notNull, bool createIndex, QStringList *log, bool showError)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    const int dbType = KLDBGetDatabasetype(connection);
    const QString t = table.toLower();
    const QString c = column.toLower();
    const QString T = tableText(t, dbType, true);
    const QString C = columnText(c, dbType, true);
    QString d = defaultValue;
    if (d == kNoneGuid)
        d = QLatin1Char('\'') + kNoneGuid + QLatin1Char('\'');

    if (opens(connection, QStringLiteral("select %1 from %2 where 1 = 0").arg(C, T)))
        return true;

    bool result = false;
    try {
        if (dbType == kldbtMSSQL && t == QLatin1String("system"))
            KLDBExecSQLAdc(connection, QStringLiteral("ALTER TABLE %1 REBUILD").arg(T), false, nullptr);
        const QString add = QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(T, C, type.toLower()) + nullClause(notNull, dbType)
                            + defaultClause(d);
        if (!KLDBExecSQLAdc(connection, add, false, log))
            return false;
        result = true;
        if (createIndex)
            result = KLDBExecSQLAdc(connection, QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(indexName(t + c, dbType), T, C),
                                    true, log);
        if (!d.isEmpty())
            KLDBExecSQLAdc(connection, QStringLiteral("UPDATE %1 SET %2 = %3").arg(T, C, d), true, log);
    } catch (const std::exception &) {
        if (showError)
            showErrorBox(QStringLiteral("Datenbankfehler"),
                         QStringLiteral("Fehler bei Datenbankpatch für Tabelle \"%1\" Feld \"%2\"").arg(t, c));
        return false;
    }
    return result;
}

bool PatchDBChangeFieldType(TKLADConnection *adc, const QString &table, const QString &column,
                            const QString &newType, const QString &defaultValue, bool notNull, QStringList *log)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    const int dbType = KLDBGetDatabasetype(connection);
    const QString t = table.toLower();
    const QString c = column.toLower();
    if (dbType == kldbtSQLite) {
        appendSQLiteNote(log, QStringLiteral("PatchDBChangeFieldType: Operation"), t, c);
        return true;
    }
    const QString C = KLDBQuoteIdentifierForType(c, dbType);
    const QString Ctemp = KLDBQuoteIdentifierForType(c + QLatin1Char('_'), dbType);
    const QString dropTemp = QStringLiteral("ALTER TABLE {id %1} %2 %3").arg(t, dropColumn(dbType), Ctemp);

    KLDBExecSQLAdc(connection, dropTemp, false, nullptr);
    bool copied = KLDBExecSQLAdc(connection, QStringLiteral("ALTER TABLE {id %1} ADD %2 %3").arg(t, Ctemp, newType) + nullClause(false, dbType),
                                 false, nullptr);
    if (copied)
        copied = KLDBExecSQLAdc(connection, QStringLiteral("UPDATE {id %1} SET %2 = %3").arg(t, Ctemp, C), false, log);
    bool result = false;
    if (copied && PatchDBDropField(connection, t, c, log)) {
        const QString add = QStringLiteral("ALTER TABLE {id %1} ADD %2 %3").arg(t, C, newType) + nullClause(notNull, dbType)
                            + defaultClause(defaultValue);
        if (KLDBExecSQLAdc(connection, add, true, log))
            result = KLDBExecSQLAdc(connection, QStringLiteral("UPDATE {id %1} SET %2 = %3").arg(t, C, Ctemp), false, log);
    }
    if (result) {
        KLDBExecSQLAdc(connection, dropTemp, false, nullptr);
        QString intName;
        {
            std::lock_guard lock(intTypeMutex());
            intName = intTypeName();
        }
        if (intName.isEmpty())
            intName = defaultIntTypeName(dbType);
        if (newType == intName)
            result = KLDBExecSQLAdc(connection,
                                    QStringLiteral("UPDATE {id %1} SET %2 = 1 where %2 = -1").arg(t, C), false, log);
    }
    return result;
}

bool PatchDBRenameField(TKLADConnection *adc, const QString &table, const QString &oldColumn,
                        const QString &newColumn, const QString &type, const QString &defaultValue, bool notNull,
                        QStringList *log)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    const int dbType = KLDBGetDatabasetype(connection);
    const QString t = table.toLower();
    const QString o = oldColumn.toLower();
    const QString w = newColumn.toLower();
    switch (dbType) {
    case kldbtMSSQL:
        return KLDBExecSQLAdc(connection, QStringLiteral("sp_rename '%1.%2','%3' ").arg(t, o, w), false, nullptr);
    case kldbtSQLite:
        appendSQLiteNote(log, QStringLiteral("PatchDBRenameField: Operation"), t, o);
        return true;
    case kldbtMSAccess:
    case kldbtMySQL:
    case kldbtFirebird:
    case kldbtPostgreSQL: {
        const QString W = KLDBQuoteIdentifierForType(w, dbType);
        const QString O = KLDBQuoteIdentifierForType(o, dbType);
        const QString add = QStringLiteral("ALTER TABLE {id %1} ADD %2 %3").arg(t, W, type) + nullClause(notNull, dbType)
                            + defaultClause(defaultValue);
        if (!KLDBExecSQLAdc(connection, add, false, log))
            return false;
        if (!KLDBExecSQLAdc(connection, QStringLiteral("UPDATE {id %1} SET %2 = %3").arg(t, W, O), false, log))
            return false;
        return PatchDBDropField(connection, t, o, log);
    }
    default:
        return false;
    }
}

bool PatchDBDropField(TKLADConnection *adc, const QString &table, const QString &column, QStringList *log)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    const int dbType = KLDBGetDatabasetype(connection);
    const QString t = table.toLower();
    const QString c = column.toLower();
    if (dbType == kldbtSQLite) {
        appendSQLiteNote(log, QStringLiteral("Patch Database: DROPCOLUMN-Operation"), t, c);
        return true;
    }
    if (dbType == kldbtMSSQL) {
        // Default constraints block the drop on MS SQL Server: remove them first.
        try {
            auto query = KLDBOpenSQLAdc(
                connection,
                QStringLiteral("SELECT name FROM sysobjects so JOIN sysconstraints sc ON so.id = sc.constid "
                               "WHERE object_name(so.parent_obj) = '%1' AND so.xtype = 'D' AND sc.colid = "
                               "(SELECT colid FROM syscolumns WHERE id = object_id('dbo.%1') AND name = '%2')")
                    .arg(t, c),
                false);
            QStringList names;
            while (query && !query->Eof()) {
                names << query->FieldByName(QStringLiteral("name")).AsString();
                query->Next();
            }
            query.reset();
            for (const QString &name : names)
                KLDBExecSQLAdc(connection, QStringLiteral("alter table {id %1} drop constraint \"%2\"").arg(t, name),
                               false, log);
        } catch (const std::exception &) {
            // the drop below reports what still stands in its way
        }
    }
    // The column is written in one identifier escape so it comes out quoted once
    // on every server type (KLDBQuoteIdentifier's escape would nest here).
    return KLDBExecSQLAdc(connection, QStringLiteral("ALTER TABLE {id %1} %2 {id %3}").arg(t, dropColumn(dbType), c), false, log);
}

bool PatchDBAddForeignKey(TKLADConnection *adc, const QString &table, const QString &referencedTable,
                          const QString &column, QStringList *log)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    const int dbType = KLDBGetDatabasetype(connection);
    if (dbType == kldbtMSAccess || dbType == kldbtSQLite)
        return true;
    return KLDBExecSQLAdc(connection,
                          QStringLiteral("ALTER TABLE {id %1} ADD FOREIGN KEY ({id %2}) REFERENCES {id %3}({id %2})")
                              .arg(table, column, referencedTable),
                          false, log);
}

bool PatchDBAddPrimaryKey(TKLADConnection *adc, const QString &table, const QString &column, QStringList *log)
{
    try {
        TKLADConnection *connection = KLDBConnectionOrMain(adc);
        if (!connection)
            return false;
        const int dbType = KLDBGetDatabasetype(connection);
        QString sql;
        switch (dbType) {
        case kldbtSQLite:
            return false;
        case kldbtMSSQL:
            sql = QStringLiteral("ALTER TABLE {id %1} ADD CONSTRAINT pk_%1 PRIMARY KEY ({id %2})").arg(table, column);
            break;
        case kldbtMySQL:
        case kldbtFirebird:
        case kldbtPostgreSQL:
            sql = QStringLiteral("ALTER TABLE {id %1} ADD PRIMARY KEY ({id %2})").arg(table, column);
            break;
        default: {
            QString bare = column;
            bare.remove(QLatin1Char(','));
            sql = QStringLiteral("CREATE UNIQUE INDEX %1%2Index ON {id %1} ({id %3}) WITH PRIMARY")
                      .arg(table, bare + QStringLiteral("_PK"), column);
            break;
        }
        }
        return KLDBExecSQLAdc(connection, sql, false, log);
    } catch (...) {
        return false;
    }
}

bool PatchDBCreateIndex(TKLADConnection *adc, const QString &table, const QString &columns, QStringList *log)
{
    QString bare = columns;
    bare.remove(QLatin1Char(','));
    return KLDBExecSQLAdc(KLDBConnectionOrMain(adc),
                          QStringLiteral("CREATE INDEX %1 ON {id %2} (%3)")
                              .arg(indexName(table + bare, typeOf(adc)), table, columns),
                          false, log);
}

bool PatchDBDropTable(TKLADConnection *adc, const QString &table, bool showError)
{
    return KLDBExecSQL(QStringLiteral("DROP TABLE {id %1}").arg(table), showError, nullptr, KLDBConnectionOrMain(adc));
}

bool PatchDBCheckSystemRowLength(TKLADConnection *adc, bool showMessage)
{
    if (KLPortableMode || KLU3Mode)
        return false;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (KLDBGetDatabasetype(connection) != kldbtMSSQL)
        return false;
    const QString drop = QStringLiteral("alter table {id system} drop column _tempcol");
    KLDBExecSQLAdc(connection, drop, false, nullptr);
    bool result = false;
    try {
        KLDBExecSQLDirect(QStringLiteral("alter table {id system} add _tempcol int"), connection);
    } catch (const EDBEngineError &e) {
        result = e.message().contains(QLatin1String("8060"));
    }
    KLDBExecSQLAdc(connection, drop, false, nullptr);
    if (result && showMessage)
        showErrorBox(QStringLiteral("Problem in Datenbankstruktur erkannt"),
                     QStringLiteral("Die Tabelle \"SYSTEM\" hat eine Zeilenlänge von mehr als 8060 Zeichen.\r\r"
                                    "Bitte kontaktieren Sie unseren Support unter ")
                         + KLDBSupportContact() + QLatin1Char('.'));
    return result;
}

} // namespace kl
