/*
 * Prepares the text of an SQL input for a server, sorts it into query or other statement, and runs
 * it with the outcome reported as one value. A run passes the text through the cleaning step
 * first, so that classification, execution and the text handed back see the same statement.
 * Classification looks at upper-cased text outside quotes, and the enabling of the controls rests
 * on the same test. The remaining functions are lookups without shared state: catalogue queries by
 * server type, menu entries and the elapsed-time text.
 */
#include "sqlconsole.h"

#include "dbexec.h"
#include "dbparams.h"
#include "kl_exceptions.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "readonlytransaction.h"
#include "sqlbuilders.h"

#include <QElapsedTimer>

namespace kl {

namespace {

bool startsWithAt(const QString &text, qsizetype at, QStringView what)
{
    return QStringView(text).mid(at).startsWith(what, Qt::CaseInsensitive);
}

// Statements copied out of program source bring the source's quoting along:
// a braced key between doubled quotes and the line-break constant between two
// string parts. Only these leftovers are repaired; every real quoted part of
// the statement is copied as it is.
QString repairSourceQuoting(const QString &sql, bool backslashEscapes)
{
    QString result;
    result.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        // Has to come before the general quote handling below, which would copy this
        // five-character literal like any other. The comparison ignores case, so '#$d' is dropped
        // as well.
        if (startsWithAt(sql, i, u"'#$D'")) {
            i += 5;
            continue;
        }
        // Also tested ahead of the quote handling, because the two quotes could pass for an empty
        // literal. For ''{ABC}'' at i = 0 the closing mark is found at 6, the five characters
        // {ABC} are copied between single quotes, and i moves on to 9.
        if (startsWithAt(sql, i, u"''{")) {
            // The key's literal runs to the "}''" that closes it in the source.
            const qsizetype close = sql.indexOf(QStringLiteral("}''"), i + 3);
            // A quote inside the key means that the closing mark belongs to some later literal, so
            // the text is then left to the ordinary quote handling. The same happens when no
            // closing mark follows.
            if (close >= 0 && !sql.mid(i + 3, close - i - 3).contains(u'\'')) {
                result += u'\'';
                result += QStringView(sql).mid(i + 2, close - i - 1);
                result += u'\'';
                i = close + 3;
                continue;
            }
        }
        if (KLDBIsOpeningQuote(sql.at(i))) {
            // The run is copied whole, so a pattern inside a longer literal stays untouched. The
            // loop advances only if KLDBQuotedEnd returns a position past i.
            const qsizetype end = KLDBQuotedEnd(sql, i, backslashEscapes);
            result += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        result += sql.at(i++);
    }
    return result;
}

QString upperUnquoted(const QString &sql, bool backslashEscapes)
{
    return KLDBUnquotedText(sql, backslashEscapes).toUpper();
}

} // namespace

QString KLDBSQLConsoleCleanText(const QString &sql, bool backslashEscapes)
{
    // Each pattern begins with a blank that its replacement lacks, so a clause already moved to a
    // new line is not matched again by a later pass. The replacement also writes the keyword in
    // upper case: " from " becomes the break followed by "FROM ".
    static const char16_t *const breaks[][2] = {
        {u" (SELECT ", u"\r\n\r\n(SELECT "}, {u" WHERE ", u"\r\n\r\nWHERE "},
        {u" GROUP BY ", u"\r\n\r\nGROUP BY "}, {u" FROM ", u"\r\n\r\nFROM "},
        {u" ORDER BY ", u"\r\n\r\nORDER BY "},
    };
    // The repair must run first: doubled source quotes would shift the borders between quoted and
    // unquoted runs, on which the break insertion depends.
    const QString repaired = repairSourceQuoting(sql, backslashEscapes);
    const QString broken = KLDBMapUnquoted(
        repaired,
        [](const QString &run) {
            QString result = run;
            for (const auto &pair : breaks)
                result.replace(QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]), Qt::CaseInsensitive);
            return result;
        },
        backslashEscapes);
    return KLDBFormatSQL(broken, false, backslashEscapes);
}

bool KLDBSQLConsoleHoldsSelect(const QString &sql, bool backslashEscapes)
{
    return upperUnquoted(sql, backslashEscapes).contains(QStringLiteral("SELECT"));
}

bool KLDBSQLConsoleIsQuery(const QString &sql, bool backslashEscapes)
{
    const QString upper = upperUnquoted(sql, backslashEscapes);
    // DELETE is tested first because such a statement may embed a sub-select, as in DELETE FROM a
    // WHERE id IN (SELECT ...), and would then be taken for a query. An INSERT INTO a SELECT ...
    // still counts as a query here; in read-only mode KLDBSQLConsoleRun recognises it after
    // opening by its missing result fields.
    if (upper.trimmed().startsWith(QStringLiteral("DELETE")))
        return false;
    return upper.contains(QStringLiteral("SELECT")) || upper.contains(QStringLiteral("SHOW"));
}

TKLSQLConsoleControls KLSQLConsoleControls(const TKLSQLConsoleState &state)
{
    TKLSQLConsoleControls controls;
    const bool holdsSelect = KLDBSQLConsoleHoldsSelect(state.text);
    // Read-only mode needs a SELECT in the text, writable mode merely some non-blank text. With
    // "update t set a = 1" execute is thus true in a writable console and false in a read-only
    // one.
    controls.execute = !state.text.trimmed().isEmpty() && (!state.readOnly || holdsSelect);
    controls.exportXml = holdsSelect;
    controls.importXml = !state.readOnly && state.mayImport;
    const bool writable = !state.readOnly;
    controls.add = writable && state.queryOpen;
    controls.remove = writable && state.queryOpen && state.queryHasRows;
    controls.post = writable && state.queryOpen && state.editing;
    controls.cancel = controls.post;
    return controls;
}

QString KLDBSQLConsoleTableNamesSQL(int databaseType)
{
    switch (databaseType) {
    case kldbtMSAccess:
        return QStringLiteral("SELECT Name FROM MSysObjects WHERE (Left([Name],1)<>\"~\") AND (Left([Name],4) <> "
                              "\"MSys\") AND ([Type] In (1, 4, 6)) ORDER BY Name");
    case kldbtMSSQL:
        return QStringLiteral("SELECT * FROM sys.Tables");
    case kldbtMySQL:
        return QStringLiteral("SHOW TABLES");
    case kldbtSQLite:
        return QStringLiteral("SELECT * FROM sqlite_master where type='table' ");
    case kldbtPostgreSQL:
        // PostgreSQL knows no SHOW TABLES.
        return QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                              "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name");
    case kldbtFirebird:
        return QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) AS TABLE_NAME FROM RDB$RELATIONS WHERE "
                              "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1");
    case kldbtOracle:
        return QStringLiteral("SELECT table_name FROM user_tables ORDER BY table_name");
    default:
        return QString();
    }
}

QString KLDBSQLConsoleTableInfoSQL(int databaseType)
{
    switch (databaseType) {
    case kldbtMSSQL:
        // The allocation counts are pages of 8 KB: 100 pages give 800 KB, and 800 / 1024.00 rounds
        // to 0.78 MB. The divisor is written as a decimal because an integer one would cut the
        // fraction off before ROUND sees it.
        return QStringLiteral(
            "SELECT t.NAME AS TableName, s.Name AS SchemaName, p.rows AS RowCounts, SUM(a.total_pages) * 8 AS "
            "TotalSpaceKB, CAST(ROUND(((SUM(a.total_pages) * 8) / 1024.00), 2) AS NUMERIC(36, 2)) AS TotalSpaceMB, "
            "SUM(a.used_pages) * 8 AS UsedSpaceKB, CAST(ROUND(((SUM(a.used_pages) * 8) / 1024.00), 2) AS "
            "NUMERIC(36, 2)) AS UsedSpaceMB, (SUM(a.total_pages) - SUM(a.used_pages)) * 8 AS UnusedSpaceKB, "
            "CAST(ROUND(((SUM(a.total_pages) - SUM(a.used_pages)) * 8) / 1024.00, 2) AS NUMERIC(36, 2)) AS "
            "UnusedSpaceMB FROM sys.tables t INNER JOIN sys.indexes i ON t.OBJECT_ID = i.object_id INNER JOIN "
            "sys.partitions p ON i.object_id = p.OBJECT_ID AND i.index_id = p.index_id INNER JOIN "
            "sys.allocation_units a ON p.partition_id = a.container_id LEFT OUTER JOIN sys.schemas s ON "
            "t.schema_id = s.schema_id            WHERE t.NAME NOT LIKE 'dt%' AND t.is_ms_shipped = 0 AND "
            "i.OBJECT_ID > 255 GROUP BY t.Name, s.Name, p.Rows ORDER BY t.Name ");
    // The size functions return bytes, hence the division by 1024 for the KB columns, and
    // n_live_tup is an estimate from the statistics rather than an exact count.
    case kldbtPostgreSQL:
        // Rows and space per table, as the MS SQL Server query lists them.
        return QStringLiteral(
            "SELECT relname AS TableName, schemaname AS SchemaName, n_live_tup AS RowCounts, "
            "pg_total_relation_size(relid) / 1024 AS TotalSpaceKB, pg_relation_size(relid) / 1024 AS UsedSpaceKB "
            "FROM pg_stat_user_tables ORDER BY relname");
    default:
        return KLDBSQLConsoleTableNamesSQL(databaseType);
    }
}

QList<TKLSQLConsoleStandardQuery> KLDBSQLConsoleStandardQueries()
{
    return {
        {QStringLiteral("USERS"), QStringLiteral("Select * from users")},
        {QStringLiteral("CLIENTS"), QStringLiteral("Select * from clients")},
        {QStringLiteral("PROJECTS"), QStringLiteral("Select * from projects")},
        {QStringLiteral("TIMES"), QStringLiteral("Select * from times")},
        {QStringLiteral("HISTORY"), QStringLiteral("Select * from history")},
        {QStringLiteral("MSSQL: DATABASE/USER/HOST"),
         QStringLiteral("SELECT (@@servername + '\\' + DB_NAME()+' ['+user_name()+']') AS ServerAndDatabasename, "
                        "(HOST_NAME()+':'+ SUSER_NAME()) AS HostPCAndLoggedInUser")},
    };
}

QList<TKLSQLConsoleStandardQuery> KLDBSQLConsoleMacroInserts()
{
    return {
        {QStringLiteral("Heute"), QStringLiteral(":date")},
        {QStringLiteral("Gestern"), QStringLiteral(":yesterday")},
        {QStringLiteral("Diese Woche"), QStringLiteral(":thisweek")},
        {QStringLiteral("Dieser Monat"), QStringLiteral(":thismonth")},
        {QStringLiteral("Dieses Jahr"), QStringLiteral(":thisyear")},
        {QStringLiteral("Letzte Woche"), QStringLiteral(":lastweek")},
        {QStringLiteral("Letzten Monat"), QStringLiteral(":lastmonth")},
        {QStringLiteral("Letztes Jahr"), QStringLiteral(":lastyear")},
        {QStringLiteral("Angemeldeter Mitarbeiter"), QStringLiteral(":kluser_nr")},
        {QStringLiteral("Leere GUID (EmptyGuid)"), QStringLiteral(":emptyguid")},
    };
}

QString KLDBSQLConsoleElapsedText(qint64 milliseconds)
{
    const qint64 ms = qMax<qint64>(0, milliseconds);
    // Minutes are not carried into hours. 125007 ms gives 2 whole minutes, 125 % 60 = 5 seconds
    // and 7 ms, hence "(2:05.007)"; 3723045 ms gives "(62:03.045)".
    return QStringLiteral("(%1:%2.%3)")
        .arg(ms / 60000)
        .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

TKLSQLConsoleRun KLDBSQLConsoleRun(TKLADQuery &query, const QString &text, bool readOnly)
{
    TKLSQLConsoleRun run;
    if (!query.Connection())
        query.SetConnection(KLDBMainConnection());
    const bool backslashes = KLDBQueryDatabasetype(&query) == kldbtMySQL;
    run.text = KLDBSQLConsoleCleanText(text, backslashes);
    // Closing up front also covers the paths that open nothing: after a refusal or an executed
    // statement no earlier result set stays on the query.
    query.Close();
    QElapsedTimer timer;
    timer.start();
    try {
        if (KLDBSQLConsoleIsQuery(run.text, backslashes)) {
            const auto open = [&] {
                KLDBOpenQuery(&query, run.text);
                // Only a result set is a read; anything else was a write.
                if (readOnly && query.Active() && query.FieldCount() == 0) {
                    query.Close();
                    // Throwing here leaves the read-only run by way of the handler below, which
                    // reports the attempt as Failed with this message instead of as an opened
                    // query.
                    throw Exception(QString::fromUtf16(KLSQLConsoleOnlySelect));
                }
            };
            // Without a connection the read-only branch does not call open at all, so the query
            // stays inactive and the check below reports it; run.kind then still has its default,
            // Failed.
            if (!readOnly)
                open();
            else if (query.Connection())
                KLDBRunReadOnly(*query.Connection(), open);
            if (!query.Active()) {
                run.message = QStringLiteral("Keine Datenbankverbindung");
                return run;
            }
            run.kind = TKLSQLConsoleRun::Opened;
            run.rows = query.RecordCount();
            run.elapsedMs = timer.elapsed();
            run.caption = QStringLiteral("&Ergebnismenge (%1) %2").arg(run.rows).arg(KLDBSQLConsoleElapsedText(run.elapsedMs));
            return run;
        }
        if (readOnly) {
            run.kind = TKLSQLConsoleRun::Refused;
            run.message = QString::fromUtf16(KLSQLConsoleOnlySelect);
            return run;
        }
        int rows = 0;
        KLDBExecSQLRows(run.text, rows, true, nullptr, query.Connection());
        run.kind = TKLSQLConsoleRun::Executed;
        run.rows = rows;
        run.elapsedMs = timer.elapsed();
        run.caption = QStringLiteral("Betroffene Datensätze: %1 %2").arg(rows).arg(KLDBSQLConsoleElapsedText(run.elapsedMs));
    } catch (const Exception &e) {
        // Exception carries a QString message, while the second handler decodes the bytes of
        // what() from the local 8-bit encoding. Both close the query so that a half-finished open
        // leaves nothing active.
        query.Close();
        run.kind = TKLSQLConsoleRun::Failed;
        run.message = e.message();
    } catch (const std::exception &e) {
        query.Close();
        run.kind = TKLSQLConsoleRun::Failed;
        run.message = QString::fromLocal8Bit(e.what());
    }
    return run;
}

} // namespace kl
