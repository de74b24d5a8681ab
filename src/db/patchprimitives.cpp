#include "patchprimitives.h"

#include "dbexec.h"
#include "dbparams.h"
#include "dbserveradmin.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "klfuncs_log.h"
#include "sqlitealtertable.h"
#include "sqldialect.h"
#include "sqlmacros.h"

#include <QRegularExpression>

#include <mutex>

namespace kl {

namespace {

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

// The table's column names in the server's order, in lower case; empty when
// the table cannot be read.
QStringList columnOrder(TKLADConnection *adc, const QString &table)
{
    QStringList names;
    try {
        auto query = KLDBOpenSQLAdc(adc, QStringLiteral("select * from {id %1} where 1 = 0").arg(table), false);
        if (query)
            names = query->FieldNames();
    } catch (...) {
        return {};
    }
    for (QString &name : names)
        name = name.toLower();
    return names;
}

// The most characters a text type holds ("NVARCHAR(18)": 18); 0 for a type
// without such a limit.
int textLimitOf(const QString &type)
{
    static const QRegularExpression limit(QStringLiteral("char\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = limit.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The column that names a row of the table in a message: the first column of
// its primary key, else its first column.
QString keyColumnOf(TKLADConnection *adc, const QString &table, const QStringList &columns)
{
    try {
        const QSqlIndex key = adc->PrimaryIndex(table);
        if (!key.isEmpty())
            return key.fieldName(0).toLower();
    } catch (const std::exception &) {
        // the first column names the rows then
    }
    return columns.value(0);
}

// The text of the stop before a narrowing: the table, the column, the limit
// and the keys of the rows whose values are longer (the first twenty of them).
QString tooLongText(const QString &table, const QString &column, int limit, const QString &keyColumn,
                    const QStringList &keys, int rows)
{
    QString listed = keys.join(QStringLiteral(", "));
    if (rows > keys.size())
        listed += QStringLiteral(" und %1 weitere").arg(rows - keys.size());
    const QString which =
        rows == 1 ? QStringLiteral("Länger ist der Wert in der Zeile mit %1 %2. Bitte kürzen Sie ihn").arg(keyColumn, listed)
                  : QStringLiteral("Länger sind die Werte in den %1 Zeilen mit %2 %3. Bitte kürzen Sie sie")
                        .arg(QString::number(rows), keyColumn, listed);
    return QStringLiteral("Die Spalte \"%1\" der Tabelle \"%2\" nimmt künftig höchstens %3 Zeichen auf. ")
               .arg(column, table, QString::number(limit)) +
           which + QStringLiteral(" und führen Sie das Update erneut aus; gekürzt wurde nichts.");
}

// Before a column's values move into a text type of at most n characters:
// true when every value fits. Otherwise the rows are named in the log (as a
// failed statement, with the read that found them) and in the program log,
// and the answer is false, so nothing is cut. A column that cannot be read
// counts as fitting: the change itself then reports what is wrong.
bool valuesFit(TKLADConnection *adc, const QString &table, const QString &name, const QString &type,
               QStringList *log)
{
    const int limit = textLimitOf(type);
    if (limit <= 0)
        return true;
    const int dbType = KLDBGetDatabasetype(adc);
    const QStringList columns = columnOrder(adc, table);
    // The values are in the column, or in its copy where a type change
    // stopped after dropping it.
    QString column = name;
    if (!columns.contains(column))
        column += QLatin1Char('_');
    if (!columns.contains(column))
        return true;
    const QString key = keyColumnOf(adc, table, columns);
    const QString K = KLDBQuoteIdentifierForType(key, dbType);
    const QString sql = QStringLiteral("select %1 from {id %2} where {fn LENGTH(%3)} > %4 order by %1")
                            .arg(K, table, KLDBQuoteIdentifierForType(column, dbType))
                            .arg(limit);
    QStringList keys;
    int rows = 0;
    try {
        auto query = KLDBOpenSQLAdc(adc, sql, false);
        for (; query && !query->Eof(); query->Next()) {
            if (keys.size() < 20)
                keys << query->Fields(0).AsString();
            ++rows;
        }
    } catch (const EDBEngineError &) {
        return true;
    }
    if (rows == 0)
        return true;
    const QString text = tooLongText(table, column, limit, key, keys, rows);
    WriteLog(text);
    if (log)
        log->append(KLDBExecErrorLogLines(text, sql));
    return false;
}

// The statements of a type change of one column c through its temporary column c_.
struct TChangeTypeStatements {
    QString C;          // the column, quoted
    QString Ctemp;      // the temporary column, quoted
    QString dropTemp;   // drops the temporary column
    QString addColumn;  // adds the column with its new type, null clause and default
    QString copyBack;   // copies every value from the temporary column into the column
};

// Passes a stage of a type change to the fault points, named after the stage
// and the column ("change-field-type-dropped projects.projectname").
void changeTypeFaultPoint(const char *stage, const QString &table, const QString &column)
{
    KLFaultPoint(QStringLiteral("change-field-type-%1 %2.%3")
                     .arg(QLatin1String(stage), table, column)
                     .toUtf8()
                     .constData());
}

// A type change that stopped half-way (failed statement, lost connection,
// killed program) left the temporary column c_ behind, which may hold the
// only copy of the values: c was dropped (missing), or added again after c_
// (so it stands behind it) without the values copied back. Then c is added
// where missing and the values are copied back from c_. Where c is still the
// original column (before c_), c_ is a mere copy, unless c is empty in rows
// where c_ holds a value. c_ is dropped only once c holds every value; false
// (c_ kept) when they could not be brought back.
bool resumeChangeFieldType(TKLADConnection *adc, const QString &t, const QString &c,
                           const TChangeTypeStatements &sql, QStringList *log)
{
    const QStringList columns = columnOrder(adc, t);
    const qsizetype tempAt = columns.indexOf(c + QLatin1Char('_'));
    if (tempAt < 0)
        return true;
    const qsizetype columnAt = columns.indexOf(c);
    if (columnAt < 0 || columnAt > tempAt) {
        if (columnAt < 0 && !KLDBExecSQLAdc(adc, sql.addColumn, true, log))
            return false;
        if (!KLDBExecSQLAdc(adc, sql.copyBack, false, log))
            return false;
    } else {
        const QString emptyWhereCopied = QStringLiteral(" where %1 is null and %2 is not null").arg(sql.C, sql.Ctemp);
        int lost = 0;
        try {
            lost = KLDBOpenSQLValueAdc(adc, QStringLiteral("select count(*) as anzahl from {id %1}").arg(t) + emptyWhereCopied,
                                       TVariant(0), false)
                       .toInt();
        } catch (const std::exception &) {
            return false;
        }
        if (lost > 0 && !KLDBExecSQLAdc(adc, sql.copyBack + emptyWhereCopied, false, log))
            return false;
    }
    return KLDBExecSQLAdc(adc, sql.dropTemp, false, log);
}

// After a type change to the int class: a -1 flag becomes 1 (the answer is
// that update's success); true for any other type.
bool mendIntFlags(TKLADConnection *adc, const QString &table, const QString &quotedColumn, const QString &newType,
                  QStringList *log)
{
    QString intName;
    {
        std::lock_guard lock(intTypeMutex());
        intName = intTypeName();
    }
    if (intName.isEmpty())
        intName = defaultIntTypeName(KLDBGetDatabasetype(adc));
    if (newType != intName)
        return true;
    return KLDBExecSQLAdc(adc, QStringLiteral("UPDATE {id %1} SET %2 = 1 where %2 = -1").arg(table, quotedColumn), false,
                          log);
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
    if (!valuesFit(connection, t, c, newType, log))
        return false;
    TChangeTypeStatements sql;
    sql.C = KLDBQuoteIdentifierForType(c, dbType);
    if (dbType == kldbtSQLite) {
        // The table is rebuilt in one go: there is no half-way state to finish.
        if (!KLSQLiteChangeColumn(connection, t, c, newType + nullClause(notNull, dbType) + defaultClause(defaultValue),
                                  log))
            return false;
        return mendIntFlags(connection, t, sql.C, newType, log);
    }
    sql.Ctemp = KLDBQuoteIdentifierForType(c + QLatin1Char('_'), dbType);
    sql.dropTemp = QStringLiteral("ALTER TABLE {id %1} %2 %3").arg(t, dropColumn(dbType), sql.Ctemp);
    sql.addColumn = QStringLiteral("ALTER TABLE {id %1} ADD %2 %3").arg(t, sql.C, newType) + nullClause(notNull, dbType) +
                    defaultClause(defaultValue);
    sql.copyBack = QStringLiteral("UPDATE {id %1} SET %2 = %3").arg(t, sql.C, sql.Ctemp);

    if (!resumeChangeFieldType(connection, t, c, sql, log))
        return false;

    // Copy the values aside. Until the column is dropped it still holds them,
    // so a failure here only removes the copy again.
    if (!KLDBExecSQLAdc(connection, QStringLiteral("ALTER TABLE {id %1} ADD %2 %3").arg(t, sql.Ctemp, newType) +
                                        nullClause(false, dbType),
                        false, nullptr))
        return false;
    if (!KLDBExecSQLAdc(connection, QStringLiteral("UPDATE {id %1} SET %2 = %3").arg(t, sql.Ctemp, sql.C), false, log)) {
        KLDBExecSQLAdc(connection, sql.dropTemp, false, nullptr);
        return false;
    }
    changeTypeFaultPoint("copied", t, c);
    if (!PatchDBDropField(connection, t, c, log)) {
        KLDBExecSQLAdc(connection, sql.dropTemp, false, nullptr);
        return false;
    }
    // From here until the copy back the values live only in the temporary
    // column: a failure keeps it, and the next call brings them back.
    changeTypeFaultPoint("dropped", t, c);
    if (!KLDBExecSQLAdc(connection, sql.addColumn, true, log))
        return false;
    changeTypeFaultPoint("added", t, c);
    if (!KLDBExecSQLAdc(connection, sql.copyBack, false, log))
        return false;
    changeTypeFaultPoint("restored", t, c);
    KLDBExecSQLAdc(connection, sql.dropTemp, false, nullptr);
    return mendIntFlags(connection, t, sql.C, newType, log);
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
        if (!valuesFit(connection, t, o, type, log))
            return false;
        return KLSQLiteRenameColumn(connection, t, o, w, type + nullClause(notNull, dbType) + defaultClause(defaultValue),
                                    log);
    case kldbtMSAccess:
    case kldbtMySQL:
    case kldbtFirebird:
    case kldbtPostgreSQL: {
        if (!valuesFit(connection, t, o, type, log))
            return false;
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
    if (dbType == kldbtSQLite)
        return KLSQLiteDropColumn(connection, t, c, log);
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
    // The name from the bare column names (without commas and identifier escapes).
    QString bare = columns;
    bare.remove(QLatin1Char(','));
    bare.remove(QStringLiteral("{id "));
    bare.remove(QLatin1Char('}'));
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
