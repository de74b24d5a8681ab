// The helpers and the level frame the patch steps share.

#include "patchstepkit.h"

#include "columntypes.h"
#include "dbexec.h"
#include "dbparams.h"
#include "kl_exceptions.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "patchprimitives.h"
#include "rightscatalog.h"
#include "sqldialect.h"
#include "sqlmacros.h"

#include <exception>
#include <map>

namespace kl::detail {

// Runs a patch level from its first test to its last report and gives the level bodies the checks
// with which they pass over work already done. runLevel is the core: it settles the connection,
// leaves early when the level is not needed or the row-length probe refuses it, and calls the body
// between PatchlevelBegin and PatchlevelEnd; runStep and runIndexLevel wrap their own bodies
// around it. typeOf reads column types that are not tied to a connection, so prepareTypes has to
// run first. It sets them only while the guid type is empty, so types set earlier stay.
int prepareTypes(TKLADConnection *adc)
{
    const int serverType = KLDBGetDatabasetype(adc);
    if (KLDBColumnTypes().guid.isEmpty())
        KLDBSetColumnTypes(quint8(serverType));
    return serverType;
}

QString typeOf(TKLColumnClass cls, int length)
{
    return KLDBColumnTypes().typeName(cls, length);
}

const TKLSchemaTable &tableOf(const QList<TKLSchemaTable> &tables, const QString &name)
{
    // The result is a reference into the caller's list, so the list has to outlive it. The step
    // lists are themselves returned by reference, which meets this.
    for (const TKLSchemaTable &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    throw EInvalidArgument(QStringLiteral("Unknown patch table: %1").arg(name));
}

bool createTableIfMissing(TKLADConnection *adc, const TKLSchemaTable &table, bool showError, QStringList *log,
                          bool *created)
{
    // Cleared before anything else, so the caller reads false both for a table that was already
    // there and for a CREATE TABLE that failed.
    if (created)
        *created = false;
    // Only the name is tested. A table standing there with other columns passes as done, so a
    // level that needs a new layout must check the columns itself first.
    if (PatchDBTableExists(adc, table.name))
        return true;
    const bool ok = KLDBExecSQLAdc(adc, KLDBCreateTableBuildSQL(table, KLDBGetDatabasetype(adc)), showError, log);
    if (created)
        *created = ok;
    return ok;
}

void createIndexes(TKLADConnection *adc, const TKLSchemaTable &table, bool tableCreated, QStringList *log,
                   TKLPatchStepFlag &flag, TKLPatchMode createdMode, TKLPatchMode existingMode)
{
    for (const QString &column : table.indexes) {
        // A reserved word goes through the identifier escape, as in the table's CREATE TABLE.
        const TKLSchemaColumn *c = table.column(column);
        const QString written = c && c->escaped ? KLDBQuoteIdentifierForType(column, KLDBGetDatabasetype(adc)) : column;
        flag.run(tableCreated ? createdMode : existingMode,
                 [&] { return PatchDBCreateIndex(adc, table.name, written, tableCreated ? log : nullptr); });
    }
}

bool createIndexIfMissing(TKLADConnection *adc, const QString &table, const QString &columns, QStringList *log)
{
    // The name PatchDBCreateIndex gives: the bare column names without commas.
    QString bare = columns;
    // For table times and columns "user_nr,tilltime,storniert" the name becomes
    // "timesuser_nrtilltimestorniertIndex". It has to match what PatchDBCreateIndex builds, or the
    // test below misses an index made by an earlier run.
    bare.remove(u',');
    bare.remove(QStringLiteral("{id "));
    bare.remove(u'}');
    // Looks by name alone: an index on the same columns under another name is not noticed here.
    // The comparison by columns goes through indexedColumnLists.
    if (indexExists(adc, table + bare + QStringLiteral("Index")))
        return true;
    return PatchDBCreateIndex(adc, table, columns, log);
}

bool indexExists(TKLADConnection *adc, const QString &name)
{
    const int serverType = KLDBGetDatabasetype(adc);
    // The name as the server took it (Firebird shortens long ones).
    const QString stored = KLDBSqlDialect(serverType).objectName(name);
    // None of these queries asks for the table, so an index of this name on another table counts
    // as present too. Both sides are compared in lower case because servers fold unquoted names
    // differently.
    QString sql;
    switch (serverType) {
    case kldbtSQLite:
        sql = QStringLiteral("select count(*) from sqlite_master where type = 'index' and lower(name) = :ixname");
        break;
    case kldbtPostgreSQL:
        sql = QStringLiteral("select count(*) from pg_indexes where schemaname = current_schema() and "
                             "lower(indexname) = :ixname");
        break;
    case kldbtMySQL:
        sql = QStringLiteral("select count(*) from information_schema.statistics where table_schema = database() "
                             "and lower(index_name) = :ixname");
        break;
    case kldbtFirebird:
        // Firebird pads the names in its system tables with blanks, hence the trim before the
        // comparison.
        sql = QStringLiteral("select count(*) from rdb$indices where lower(trim(rdb$index_name)) = :ixname");
        break;
    case kldbtMSSQL:
        sql = QStringLiteral("select count(*) from sys.indexes where lower(name) = :ixname");
        break;
    case kldbtOracle:
        sql = QStringLiteral("select count(*) from user_indexes where lower(index_name) = :ixname");
        break;
    default:
        return false;
    }
    try {
        auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("ixname"), stored.toLower()}}, false, adc);
        // The MySQL view has one row per indexed column, so an index over three columns counts 3.
        // Anything above 0 therefore means present.
        return q && !q->Eof() && q->Fields(0).AsInteger() > 0;
    } catch (const std::exception &) {
        return false;
    }
}

std::optional<std::set<QString>> indexedColumnLists(TKLADConnection *adc)
{
    // Each read gives the index's table, its name and one column per row, in
    // index order.
    QString sql;
    // Each query has to sort by the column's position within the index, because the rows are
    // appended below in the order they arrive and (a,b) is a different index from (b,a).
    switch (KLDBGetDatabasetype(adc)) {
    case kldbtSQLite:
        // Indexes without SQL text are the ones SQLite makes for keys.
        sql = QStringLiteral("select m.tbl_name, m.name, i.name from sqlite_master m join pragma_index_info(m.name) i "
                             "where m.type = 'index' and m.sql is not null order by m.name, i.seqno");
        break;
    case kldbtPostgreSQL:
        // The key columns sit in one array per index; unnest with ordinality turns it into rows
        // and keeps the position as ord for the sort.
        sql = QStringLiteral("select t.relname, i.relname, a.attname from pg_index x "
                             "join pg_class i on i.oid = x.indexrelid join pg_class t on t.oid = x.indrelid "
                             "join pg_namespace n on n.oid = t.relnamespace "
                             "join lateral unnest(x.indkey) with ordinality k(attnum, ord) on true "
                             "join pg_attribute a on a.attrelid = t.oid and a.attnum = k.attnum "
                             "where n.nspname = current_schema() and not x.indisprimary order by i.relname, k.ord");
        break;
    case kldbtMySQL:
        sql = QStringLiteral("select table_name, index_name, column_name from information_schema.statistics "
                             "where table_schema = database() and index_name <> 'PRIMARY' "
                             "order by table_name, index_name, seq_in_index");
        break;
    case kldbtFirebird:
        sql = QStringLiteral("select trim(i.rdb$relation_name), trim(i.rdb$index_name), trim(s.rdb$field_name) "
                             "from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
                             "join rdb$relations r on r.rdb$relation_name = i.rdb$relation_name "
                             "where coalesce(r.rdb$system_flag, 0) = 0 and not exists (select 1 from "
                             "rdb$relation_constraints c where c.rdb$index_name = i.rdb$index_name) "
                             "order by 2, s.rdb$field_position");
        break;
    case kldbtMSSQL:
        // Type 0 is a heap, a table without a clustered index, and included columns are not part
        // of the key; both are left out.
        sql = QStringLiteral("select t.name, i.name, c.name from sys.indexes i "
                             "join sys.tables t on t.object_id = i.object_id "
                             "join sys.index_columns ic on ic.object_id = i.object_id and ic.index_id = i.index_id "
                             "join sys.columns c on c.object_id = ic.object_id and c.column_id = ic.column_id "
                             "where i.is_primary_key = 0 and i.type > 0 and ic.is_included_column = 0 "
                             "order by i.name, ic.key_ordinal");
        break;
    case kldbtOracle:
        sql = QStringLiteral("select c.table_name, c.index_name, c.column_name from user_ind_columns c "
                             "where not exists (select 1 from user_constraints k where k.index_name = c.index_name "
                             "and k.constraint_type = 'P') order by c.index_name, c.column_position");
        break;
    default:
        return std::nullopt;
    }
    // Columns by (table, index): MariaDB names an index after its table's own,
    // so one name may stand on several tables.
    std::map<std::pair<QString, QString>, QStringList> columns;
    // Two rows for the same table and index, say times with user_nr and then storniert, end as one
    // entry "times(user_nr,storniert)".
    const auto q = KLDBOpenSQLParams(sql, {}, false, adc);
    for (q->First(); !q->Eof(); q->Next())
        columns[{q->Fields(0).AsString().trimmed().toLower(), q->Fields(1).AsString().trimmed().toLower()}]
            << q->Fields(2).AsString().trimmed().toLower();
    std::set<QString> lists;
    // Indexes over the same columns give the same entry and fall together in the set, which
    // answers whether such an index exists and not how many there are.
    for (const auto &[index, names] : columns)
        lists.insert(indexedColumnsEntry(index.first, names.join(u',')));
    return lists;
}

QString indexedColumnsEntry(const QString &table, const QString &columns)
{
    // The "{id " marker goes before the blanks do; with the blank already removed it would no
    // longer be found. A table Users with the columns "{id Date}, user_nr" gives
    // "users(date,user_nr)".
    QString bare = columns;
    bare.remove(QStringLiteral("{id "));
    bare.remove(u'}');
    bare.remove(u'"');
    bare.remove(u'`');
    bare.remove(u' ');
    return QStringLiteral("%1(%2)").arg(table.trimmed().toLower(), bare.toLower());
}

void TKLFreeRunner::operator()(const char *what, const std::function<void()> &operation) const
{
    try {
        operation();
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("%1: %2: %3")
                     .arg(QLatin1String(m_source), QLatin1String(what), QString::fromUtf8(e.what())));
    }
}

bool runLevel(const TKLLevelFrame &frame, TKLADConnection *connection, TKLPatchProgressSink *progress,
              QStringList *errors, const TKLLevelOperations &operations, bool *ran)
{
    // Cleared before the two early returns below, so that a true result for a level not needed can
    // be told from a level that ran.
    if (ran)
        *ran = false;
    TKLADConnection *adc = KLDBConnectionOrMain(connection);
    if (frame.checkNeeded && !KLDBNeedsPatchlevel(adc, progress, frame.level))
        return true;
    if (frame.checkRowLength && PatchDBCheckSystemRowLength(adc, frame.rowLengthMessage))
        return false;
    const int serverType = prepareTypes(adc);
    TKLPatchStepFlag flag(frame.ignoreErrors);
    PatchlevelBegin(adc, frame.level, frame.announced, errors);
    if (ran)
        *ran = true;
    try {
        operations(adc, serverType, flag);
    } catch (...) {
        // The end is reported on this path as well, so a level that was begun does not stay open
        // when the body raises.
        PatchlevelEnd(adc, frame.level, false, errors);
        throw;
    }
    PatchlevelEnd(adc, frame.level, flag.value(), errors);
    return flag.value();
}

bool runStep(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors,
             int level, int announced, const TKLLevelOperations &operations, const TKLStepTail &tail)
{
    TKLLevelFrame frame;
    frame.level = level;
    frame.announced = announced;
    frame.ignoreErrors = ignoreErrors;
    // The lambda captures its surroundings by reference, which holds because runLevel calls it
    // before returning.
    const auto stepWithTail = [&](TKLADConnection *adc, int serverType, TKLPatchStepFlag &flag) {
        operations(adc, serverType, flag);
        if (tail.recordsText && flag.CanContinue())
            PatchlevelProgressText(QStringLiteral("Datensätze anlegen"), TKLPatchTextColour::Navy);
        // The conditional rights follow the main connection's current level,
        // which this step has not raised yet: a right of level 94 is written by
        // the first rewrite of the catalogue after the step, not by the step.
        flag.run(TKLPatchMode::Counted, [&] { return KLUpdateAllUserrights(adc); });
        PatchlevelProgressStep();
        // The tail is empty by default, and calling an empty std::function raises, so it is tested
        // first.
        if (tail.afterRights)
            tail.afterRights(adc, serverType, flag);
        // Written after the tail, so that what afterRights did to the flag is in the logged
        // result.
        KLDBWritePatchlog(adc, level, flag.value(), errors);
    };
    return runLevel(frame, connection, progress, errors, stepWithTail);
}

bool runIndexLevel(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                   bool ignoreErrors, int level, std::span<const TKLLevelIndex> indexes)
{
    TKLLevelFrame frame;
    frame.level = level;
    frame.announced = 1;
    frame.ignoreErrors = ignoreErrors;
    return runLevel(frame, connection, progress, errors, [&](TKLADConnection *adc, int, TKLPatchStepFlag &flag) {
        for (const TKLLevelIndex &index : indexes)
            flag.run(TKLPatchMode::Counted, [&] {
                return createIndexIfMissing(adc, QString::fromUtf16(index.table), QString::fromUtf16(index.columns),
                                            errors);
            });
        PatchlevelProgressStep();
        KLDBWritePatchlog(adc, frame.level, flag.value(), errors);
    });
}

} // namespace kl::detail
