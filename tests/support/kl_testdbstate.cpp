// The state a kept test database is compared by (see kl_testdbstate.h).
#include "kl_testdbstate.h"

#include <QMutex>
#include <QMutexLocker>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDateTime>
#include <QTime>
#include <QVariant>

#include <memory>

namespace kl::test {

namespace {

// Statements of many SELECTs joined by UNION ALL stay below what a server
// takes in one statement (Firebird counts each table of a statement).
constexpr int kTablesPerStatement = 50;

// A quote character inside the name is doubled, so the result is one identifier whatever the name
// holds: with `"` as the quote, a"b becomes "a""b". The work is done on a copy because replace()
// changes the string it is called on.
QString quoted(const QString &name, QChar quote)
{
    QString copy = name;
    return quote + copy.replace(quote, QString(2, quote)) + quote;
}

// Returns false in every case, so a caller can report and leave in one step with `return
// failed(...)`. The text comes from the query's last error, so call it before the query is run
// again.
bool failed(const QSqlQuery &q, const QString &what, QString *error)
{
    *error = QStringLiteral("%1: %2").arg(what, q.lastError().text());
    return false;
}

// The statements a kept database is checked with after every test, prepared
// once per connection: planning the long statements costs the servers more
// than running them. By connection name; the test's thread only.
QHash<QString, QHash<QString, std::shared_ptr<QSqlQuery>>> &preparedStatements()
{
    // There is no lock around this map, which is why it belongs to one thread. An entry stays
    // until forgetTestDbStatements removes its connection name.
    static QHash<QString, QHash<QString, std::shared_ptr<QSqlQuery>>> all;
    return all;
}

// `sql` prepared on `db`: kept for the next run on PostgreSQL, new each time
// elsewhere (Firebird's driver holds a prepared statement to the
// transaction it was prepared in, whose snapshot a later run would read).
// Null, with the reason, when it cannot be prepared.
std::shared_ptr<QSqlQuery> prepared(QSqlDatabase &db, const QString &sql, QString *error)
{
    const bool keep = db.driverName() == QLatin1String("QPSQL");
    // This creates an empty entry for the connection even when nothing will be kept in it. The
    // reference stays good here because nothing else is added to the outer hash before the
    // function returns.
    auto &kept = preparedStatements()[db.connectionName()];
    if (keep) {
        const auto found = kept.constFind(sql);
        // The caller gets the same query object as in the run before, with that run's bound values
        // still in it; column() therefore binds its values anew before it executes.
        if (found != kept.constEnd())
            return *found;
    }
    auto q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(true);
    // Only the first 200 characters of the statement go into the message, since the joined
    // statements can be very long.
    if (!q->prepare(sql)) {
        failed(*q, sql.left(200), error);
        return nullptr;
    }
    // Reached only after a successful prepare, so a statement that failed is tried again at the
    // next call.
    if (keep)
        kept.insert(sql, q);
    return q;
}

// Runs `sql` and appends the first column of each row to *out.
bool column(QSqlDatabase &db, const QString &sql, const QVariantList &values, QStringList *out, QString *error)
{
    // Rows are added behind what *out already holds, and a failure to prepare or execute leaves it
    // as it was. A NULL arrives as an empty string, so statements that must tell the two apart use
    // coalesce or IFNULL themselves.
    const std::shared_ptr<QSqlQuery> q = prepared(db, sql, error);
    if (!q)
        return false;
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, values.at(i));
    if (!q->exec())
        return failed(*q, sql.left(200), error);
    while (q->next())
        *out << q->value(0).toString();
    // Releases the result but not the prepared statement; a kept query would otherwise hold its
    // rows until its next run.
    q->finish();
    return true;
}

// The statements that read `count` and `mark` of each of `tables`, a part of
// the tables each: SELECT index, COUNT(*)[, mark] FROM table UNION ALL ...
QStringList rowStatements(TestServer server, const QStringList &tables)
{
    // The mark is the newest writing transaction found among a table's rows, so an update shows
    // although the count stays the same. xmin goes through text because PostgreSQL has no direct
    // cast from xid to bigint, and coalesce gives an empty table 0. MariaDB has no such column:
    // its statements return two columns, and readTestDbRows gets the marks another way.
    QString mark;
    if (server == TestServer::PostgreSQL)
        mark = QStringLiteral(", coalesce(max(xmin::text::bigint), 0)");
    else if (server == TestServer::Firebird)
        mark = QStringLiteral(", coalesce(max(rdb$record_version), 0)");
    QStringList statements;
    QStringList parts;
    for (int i = 0; i < tables.size(); ++i) {
        // UNION ALL promises no row order, so each row carries the table's index in the whole
        // list, not in its statement. Mark and table name are filled in by one arg() call, so a %
        // sign in a table name is not taken for a placeholder.
        parts << QStringLiteral("select %1, count(*)%2 from %3").arg(i).arg(mark, tables.at(i));
        // Closes a statement when it is full or the tables end: 120 tables are cut after the
        // indexes 49, 99 and 119 into statements of 50, 50 and 20. An empty list gives no
        // statement.
        if (parts.size() == kTablesPerStatement || i + 1 == tables.size()) {
            statements << parts.join(QStringLiteral(" union all "));
            parts.clear();
        }
    }
    return statements;
}

// PostgreSQL: the catalogues of one database a test login may read, except
// the planner's statistics (ANALYZE writes them, the schema stays).
QStringList pgCatalogues(QSqlDatabase &db, QString *error)
{
    // The list is read once per program and then used for every database, which assumes the same
    // server and login throughout. The lock is held during the query, so a second thread waits for
    // the result. An empty list is not remembered, so a failed read is repeated at the next call.
    static QMutex mutex;
    static QStringList known;
    QMutexLocker locker(&mutex);
    if (!known.isEmpty())
        return known;
    QStringList names;
    // Catalogues shared by the whole server are left out because other databases change them too;
    // pgSchema reads the parts that concern this database separately.
    if (!column(db,
                QStringLiteral("select c.relname from pg_catalog.pg_class c where c.relnamespace = "
                               "'pg_catalog'::regnamespace and c.relkind = 'r' and not c.relisshared and c.relname "
                               "not in ('pg_statistic', 'pg_statistic_ext_data') and "
                               "has_table_privilege(c.oid, 'SELECT') order by 1"),
                {}, &names, error))
        return {};
    known = names;
    return known;
}

// The signature is one text of "name count newest-xmin" entries, one per catalogue, plus an entry
// for the sequences and one for the database's own settings. Two readings are equal when none of
// these moved in between.
bool pgSchema(QSqlDatabase &db, QString *signature, QString *error)
{
    const QStringList catalogues = pgCatalogues(db, error);
    // When the query failed, column() has already set the reason, and it must not be overwritten.
    // This relies on *error being empty when the function is called.
    if (catalogues.isEmpty()) {
        if (error->isEmpty())
            *error = QStringLiteral("no readable catalogue");
        return false;
    }
    // A row a statement writes into a catalogue carries its transaction as
    // xmin, newer than every row before; a row removed lowers the count.
    // The large catalogues are read from the first object a database makes
    // on (by their indexes): the server's own objects are never changed by a test.
    static const QHash<QString, QString> ownObjects{
        {QStringLiteral("pg_attribute"), QStringLiteral("attrelid")}, {QStringLiteral("pg_description"), QStringLiteral("objoid")},
        {QStringLiteral("pg_proc"), QStringLiteral("oid")},           {QStringLiteral("pg_type"), QStringLiteral("oid")},
        {QStringLiteral("pg_operator"), QStringLiteral("oid")},       {QStringLiteral("pg_amop"), QStringLiteral("oid")},
        {QStringLiteral("pg_amproc"), QStringLiteral("oid")},         {QStringLiteral("pg_collation"), QStringLiteral("oid")},
    };
    QStringList parts;
    for (const QString &name : catalogues) {
        // A catalogue that is not in the map gives an empty key and is counted whole. For example,
        // pg_proc is read with "where oid >= 16384", while pg_class gets no condition.
        const QString key = ownObjects.value(name);
        parts << QStringLiteral("select '%1 ' || count(*) || ' ' || coalesce(max(xmin::text::bigint), 0) from "
                                "pg_catalog.%1%2")
                     .arg(name, key.isEmpty() ? QString() : QStringLiteral(" where %1 >= 16384").arg(key));
    }
    // Drawing a number from a sequence changes no catalogue row, so the sequences are compared by
    // their values. A sequence with no last value is written as '-', which keeps it apart from one
    // that stands at a number.
    parts << QStringLiteral(
        "select 'sequences ' || coalesce(string_agg(schemaname || '.' || sequencename || '=' || "
        "coalesce(last_value::text, '-'), ';' order by schemaname, sequencename), '') from pg_catalog.pg_sequences");
    // Each copy of a database gets its own rows of these shared catalogues,
    // so they count by what they say.
    parts << QStringLiteral(
        "select 'database ' || coalesce(d.datacl::text, '') || ' ' || coalesce((select string_agg(classid || '.' || "
        "objid || '.' || objsubid || '.' || refclassid || '.' || refobjid || '.' || deptype::text, ';' order by classid, "
        "objid, objsubid, refclassid, refobjid, deptype) from pg_catalog.pg_shdepend where dbid = d.oid), '') || ' ' "
        "|| coalesce((select string_agg(setrole || '=' || setconfig::text, ';' order by setrole) from "
        "pg_catalog.pg_db_role_setting where setdatabase = d.oid), '') from pg_catalog.pg_database d where "
        "d.datname = current_database()");
    // All parts run as one statement and so see one state of the database. The sort by v makes the
    // text independent of the order in which the server delivers the parts.
    QStringList values;
    if (!column(db, QStringLiteral("select string_agg(v, ',' order by v) from (%1) s(v)")
                        .arg(parts.join(QStringLiteral(" union all "))),
                {}, &values, error))
        return false;
    *signature = values.value(0);
    return true;
}

// Works like pgSchema, with the record version in place of xmin, but takes several statements
// because of Firebird's limit on tables in one.
bool fbSchema(QSqlDatabase &db, QString *signature, QString *error)
{
    // The system tables except the page inventory (it grows with the rows).
    QStringList system;
    // Relation type 0 means ordinary stored tables. The monitoring tables are system relations as
    // well, but their rows describe the current sessions and would differ from one reading to the
    // next. Names are trimmed because the system tables can pad them with blanks.
    if (!column(db,
                QStringLiteral("select trim(rdb$relation_name) from rdb$relations where rdb$system_flag = 1 and "
                               "coalesce(rdb$relation_type, 0) = 0 and rdb$relation_name <> 'RDB$PAGES' order by 1"),
                {}, &system, error))
        return false;
    QStringList generators;
    if (!column(db,
                QStringLiteral("select trim(rdb$generator_name) from rdb$generators where "
                               "coalesce(rdb$system_flag, 0) <> 1 order by 1"),
                {}, &generators, error))
        return false;
    QStringList parts;
    for (const QString &name : system)
        parts << QStringLiteral("select '%1 ' || count(*) || ' ' || coalesce(max(rdb$record_version), 0) from %1")
                     .arg(name);
    // A generator's value is not a row of a system table, so a changed value would go unnoticed
    // above. gen_id with a step of 0 reads the value without moving it.
    for (const QString &name : generators)
        parts << QStringLiteral("select '%1=' || gen_id(%2, 0) from rdb$database")
                     .arg(name, quoted(name, u'"'));
    QStringList values;
    // mid() stops at the end of the list, so 60 parts give one statement of 50 and one of 10.
    for (qsizetype i = 0; i < parts.size(); i += kTablesPerStatement)
        if (!column(db, parts.mid(i, kTablesPerStatement).join(QStringLiteral(" union all ")), {}, &values, error))
            return false;
    // The values come from several statements without a promised order; sorting makes equal states
    // give equal texts.
    values.sort();
    *signature = values.join(u',');
    return true;
}

// The schema is described by text from information_schema, since there is no transaction mark to
// compare by. The table part contains auto_increment, so a moved counter changes the signature
// too.
bool mariaDbSchema(QSqlDatabase &db, const QString &database, QString *signature, QString *error)
{
    {
        // GROUP_CONCAT cuts its result at this length with no more than a warning, and a change
        // behind the cut would then be missed. The setting holds for this session, so it is made
        // on the connection that runs the query below.
        QSqlQuery set(db);
        if (!set.exec(QStringLiteral("SET SESSION group_concat_max_len = 67108864")))
            return failed(set, QStringLiteral("group_concat_max_len"), error);
    }
    // Every part returns a single value and has exactly one placeholder, for the database name;
    // the loop below binds one value per part and relies on that. CONCAT_WS skips NULL arguments,
    // so nullable columns are given as '~', otherwise the fields after them would move up. The
    // ORDER BY inside each GROUP_CONCAT fixes the order of the text.
    const QStringList parts{
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', table_name, table_type, IFNULL(engine, '~'), "
                       "IFNULL(auto_increment, '~'), IFNULL(table_collation, '~'), create_options, table_comment) "
                       "ORDER BY table_name SEPARATOR ';') FROM information_schema.tables WHERE table_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', table_name, column_name, ordinal_position, column_type, "
                       "is_nullable, IFNULL(column_default, '~'), extra, IFNULL(collation_name, '~'), column_comment) "
                       "ORDER BY table_name, ordinal_position SEPARATOR ';') FROM information_schema.columns "
                       "WHERE table_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', table_name, index_name, seq_in_index, column_name, "
                       "non_unique, IFNULL(sub_part, '~'), index_type) ORDER BY table_name, index_name, seq_in_index "
                       "SEPARATOR ';') FROM information_schema.statistics WHERE table_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', constraint_name, table_name, referenced_table_name, "
                       "update_rule, delete_rule) ORDER BY constraint_name, table_name SEPARATOR ';') "
                       "FROM information_schema.referential_constraints WHERE constraint_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', constraint_name, table_name, column_name, "
                       "ordinal_position, IFNULL(referenced_table_name, '~'), IFNULL(referenced_column_name, '~')) "
                       "ORDER BY constraint_name, table_name, ordinal_position SEPARATOR ';') "
                       "FROM information_schema.key_column_usage WHERE table_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', constraint_name, table_name, check_clause) "
                       "ORDER BY constraint_name, table_name SEPARATOR ';') FROM information_schema.check_constraints "
                       "WHERE constraint_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', grantee, privilege_type, is_grantable) "
                       "ORDER BY grantee, privilege_type SEPARATOR ';') FROM information_schema.schema_privileges "
                       "WHERE table_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', grantee, table_name, privilege_type, is_grantable) "
                       "ORDER BY grantee, table_name, privilege_type SEPARATOR ';') "
                       "FROM information_schema.table_privileges WHERE table_schema = ?"),
        QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', grantee, table_name, column_name, privilege_type) "
                       "ORDER BY grantee, table_name, column_name, privilege_type SEPARATOR ';') "
                       "FROM information_schema.column_privileges WHERE table_schema = ?"),
        QStringLiteral("SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = ?"),
        QStringLiteral("SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = ?"),
        QStringLiteral("SELECT COUNT(*) FROM information_schema.events WHERE event_schema = ?"),
    };
    QStringList wrapped;
    QVariantList values;
    for (const QString &part : parts) {
        // GROUP_CONCAT over no rows is NULL, which the outer CONCAT_WS would skip. As an empty
        // string the part keeps its place: with nothing in the middle one, three parts give "a||c"
        // and not "a|c".
        wrapped << QStringLiteral("IFNULL((%1), '')").arg(part);
        values << database;
    }
    QStringList result;
    // The hash is made on the server, so a short text comes back instead of the description of the
    // whole schema.
    if (!column(db, QStringLiteral("SELECT MD5(CONCAT_WS('|', %1))").arg(wrapped.join(QStringLiteral(", "))), values,
                &result, error))
        return false;
    *signature = result.value(0);
    return !signature->isEmpty();
}

// A value as text that tells apart what the driver tells apart.
QString fieldText(const QVariant &v)
{
    // A null has no type name in front, so it differs from every value, including an empty string,
    // which becomes "QString=".
    if (v.isNull())
        return QStringLiteral("\x01");
    QString text;
    switch (v.typeId()) {
    // Bytes need not be valid text, and decoding them could make different values look alike; hex
    // keeps them distinct.
    case QMetaType::QByteArray: text = QString::fromLatin1(v.toByteArray().toHex()); break;
    case QMetaType::QDateTime: text = v.toDateTime().toString(Qt::ISODateWithMs); break;
    case QMetaType::QTime: text = v.toTime().toString(Qt::ISODateWithMs); break;
    default: text = v.toString(); break;
    }
    // The type name separates values that print the same: the number 1 gives "int=1", the text 1
    // gives "QString=1".
    return QString::fromLatin1(v.metaType().name()) + u'=' + text;
}

} // namespace

// The names are appended to *tables already quoted, and the other functions paste them into their
// SQL as they are. Their position in the list is the index that readTestDbRows works with, so the
// list must not be reordered between the calls.
bool readTestDbTables(QSqlDatabase &db, TestServer server, const QString &database, QStringList *tables,
                      QString *error)
{
    QStringList names;
    switch (server) {
    case TestServer::PostgreSQL:
        // Names are qualified with their schema because the query covers all schemas of the
        // database. The backslashes make the underscores in the patterns literal, as a bare _ in
        // LIKE matches any character.
        return column(db,
                      QStringLiteral("select quote_ident(n.nspname) || '.' || quote_ident(c.relname) from "
                                     "pg_catalog.pg_class c join pg_catalog.pg_namespace n on n.oid = c.relnamespace "
                                     "where c.relkind in ('r', 'p') and n.nspname not in ('pg_catalog', "
                                     "'information_schema') and n.nspname not like 'pg\\_toast%' and n.nspname not "
                                     "like 'pg\\_temp\\_%' order by 1"),
                      {}, tables, error);
    case TestServer::Firebird:
        // Leaves out views, by their view_blr, and external and temporary tables, by their
        // relation type.
        if (!column(db,
                    QStringLiteral("select trim(rdb$relation_name) from rdb$relations where "
                                   "coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null and "
                                   "coalesce(rdb$relation_type, 0) = 0 order by 1"),
                    {}, &names, error))
            return false;
        for (const QString &name : names)
            *tables << quoted(name, u'"');
        return true;
    case TestServer::MariaDB:
        // These names carry no database, so the connection's current database must be `database`.
        // restoreTestDbTable needs them this way: it puts the template database in front of the
        // same name.
        if (!column(db,
                    QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ? AND "
                                   "table_type = 'BASE TABLE' ORDER BY table_name"),
                    {database}, &names, error))
            return false;
        for (const QString &name : names)
            *tables << quoted(name, u'`');
        return true;
    case TestServer::SQLite:
        break;
    }
    *error = QStringLiteral("no kept databases on this server");
    return false;
}

// `marked` holds indexes into `tables` and matters on MariaDB alone; tables not listed there keep
// the default mark. *rows is assigned only at the end, so a failure leaves the caller's list
// untouched.
bool readTestDbRows(QSqlDatabase &db, TestServer server, const QStringList &tables, const QList<int> &marked,
                    QList<TestDbTableState> *rows, QString *error)
{
    QList<TestDbTableState> states(tables.size());
    QList<bool> seen(tables.size(), false);
    for (const QString &sql : rowStatements(server, tables)) {
        const std::shared_ptr<QSqlQuery> q = prepared(db, sql, error);
        if (!q)
            return false;
        if (!q->exec())
            return failed(*q, QStringLiteral("row counts"), error);
        while (q->next()) {
            const int i = q->value(0).toInt();
            if (i < 0 || i >= states.size())
                continue;
            seen[i] = true;
            states[i].rows = q->value(1).toLongLong();
            // On MariaDB the statement has no third column to read.
            if (server != TestServer::MariaDB)
                states[i].mark = q->value(2).toString();
        }
        q->finish();
    }
    // Reading ends at the first next() that returns false, whether the rows ran out or a fetch
    // failed. A table without a result shows up here instead of passing as one with the default
    // count.
    if (seen.contains(false)) {
        *error = QStringLiteral("a table was not counted");
        return false;
    }
    // A checksum generally means reading all rows of a table, so it is taken just for the tables
    // the caller asks for.
    if (server == TestServer::MariaDB && !marked.isEmpty()) {
        QStringList names;
        for (int i : marked)
            names << tables.at(i);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("CHECKSUM TABLE ") + names.join(QStringLiteral(", "))))
            return failed(q, QStringLiteral("CHECKSUM TABLE"), error);
        // Results arrive in the order the tables were named, so n leads back to the index: with
        // `marked` as {4, 9}, the first row sets states[4] and the second states[9].
        int n = 0;
        while (q.next()) {
            // The server reports a table it cannot read as a row with a NULL checksum, not as a
            // failed statement. The check of n keeps marked.at(n) within the list.
            if (n >= marked.size() || q.value(1).isNull()) {
                *error = QStringLiteral("CHECKSUM TABLE gave no checksum of %1").arg(q.value(0).toString());
                return false;
            }
            states[marked.at(n++)].mark = q.value(1).toString();
        }
        if (n != marked.size()) {
            *error = QStringLiteral("CHECKSUM TABLE gave %1 of %2 checksums").arg(n).arg(marked.size());
            return false;
        }
    }
    *rows = states;
    return true;
}

// PostgreSQL and Firebird describe the database the connection is in and do not use `database`;
// MariaDB selects by that name. The texts have a different form on each server, so compare only
// readings from the same kind.
bool readTestDbSchema(QSqlDatabase &db, TestServer server, const QString &database, QString *signature,
                      QString *error)
{
    switch (server) {
    case TestServer::PostgreSQL: return pgSchema(db, signature, error);
    case TestServer::Firebird: return fbSchema(db, signature, error);
    case TestServer::MariaDB: return mariaDbSchema(db, database, signature, error);
    case TestServer::SQLite: break;
    }
    *error = QStringLiteral("no kept databases on this server");
    return false;
}

// Call this before the connection is removed: a kept query still refers to it, and Qt then reports
// the connection as in use. A later connection of the same name would also be handed statements
// prepared on the old one. An unknown name does nothing.
void forgetTestDbStatements(const QString &connectionName)
{
    preparedStatements().remove(connectionName);
}

// Unlike the marks of readTestDbRows on PostgreSQL and Firebird, the result depends on the values
// and not on who wrote them when, so a table whose rows were rewritten unchanged compares equal.
// PostgreSQL gives "count:md5", with "0:" for an empty table, MariaDB a checksum, and Firebird the
// full text of the rows.
bool readTestDbContent(QSqlDatabase &db, TestServer server, const QString &table, QString *content, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (server == TestServer::PostgreSQL) {
        // The text of a row is what the server reads back into the same row.
        if (!q.exec(QStringLiteral("select count(*) || ':' || coalesce(md5(string_agg(t::text, E'\\n' order by "
                                   "t::text)), '') from %1 t")
                        .arg(table)) ||
            !q.next())
            return failed(q, table, error);
        *content = q.value(0).toString();
        return true;
    }
    if (server == TestServer::MariaDB) {
        // The order of the conditions matters: the checksum can be read only once next() stands on
        // the row. Column 0 is the table's name, column 1 the checksum.
        if (!q.exec(QStringLiteral("CHECKSUM TABLE ") + table) || !q.next() || q.value(1).isNull())
            return failed(q, table, error);
        *content = q.value(1).toString();
        return true;
    }
    TestDbTableRows rows;
    if (!readTestDbTableRows(db, server, table, &rows, error))
        return false;
    // The separator keeps field borders visible, so "ab", "c" differs from "a", "bc". Sorting the
    // rows takes out the order of reading, while duplicate rows remain and count.
    QStringList texts;
    for (const QVariantList &row : rows.values) {
        QStringList fields;
        for (const QVariant &v : row)
            fields << fieldText(v);
        texts << fields.join(u'\x1f');
    }
    texts.sort();
    *content = rows.columns.join(u',') + u'\n' + texts.join(u'\n');
    return true;
}

// Fetches the rows in the form restoreTestDbTable takes back: JSON on PostgreSQL, quoted column
// names and values on Firebird, and nothing on MariaDB.
bool readTestDbTableRows(QSqlDatabase &db, TestServer server, const QString &table, TestDbTableRows *rows,
                         QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (server == TestServer::PostgreSQL) {
        // json_agg over no rows is NULL; the empty array in its place is valid input for the
        // restore and inserts nothing.
        if (!q.exec(QStringLiteral("select coalesce(json_agg(t)::text, '[]') from %1 t").arg(table)) || !q.next())
            return failed(q, table, error);
        rows->json = q.value(0).toString();
        return true;
    }
    if (server == TestServer::MariaDB)
        return true;   // a copy's rows come from its template database
    // Numbers as the server writes them, not as doubles.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(QStringLiteral("select * from ") + table))
        return failed(q, table, error);
    const QSqlRecord record = q.record();
    // Only the columns are reset, while rows are added to `values`, so pass in an empty object as
    // readTestDbContent does.
    rows->columns.clear();
    for (int i = 0; i < record.count(); ++i)
        rows->columns << quoted(record.fieldName(i), u'"');
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        rows->values << row;
    }
    return true;
}

// Empties and refills the table in one transaction, so a failure leaves the old rows. Triggers and
// foreign keys are not turned off here and can act on both steps. `rows` must come from
// readTestDbTableRows for the same table and server; `templateDatabase` is used by MariaDB alone.
// On PostgreSQL and Firebird the new rows carry this transaction's mark, so marks read earlier no
// longer match.
bool restoreTestDbTable(QSqlDatabase &db, TestServer server, const QString &table, const TestDbTableRows &rows,
                        const QString &templateDatabase, QString *error)
{
    if (!db.transaction()) {
        *error = db.lastError().text();
        return false;
    }
    // The error text is taken first, before finish() and the rollback can replace it. Like
    // failed(), it returns false for use in a return statement.
    const auto undo = [&](QSqlQuery &q) {
        failed(q, table, error);
        q.finish();
        db.rollback();
        return false;
    };
    {
        // The block ends the query's life before the commit, so no statement is still open on the
        // transaction then.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("delete from ") + table))
            return undo(q);
        if (server == TestServer::PostgreSQL) {
            // The null of the table's row type tells the server which columns and types to expect;
            // JSON keys are matched to columns by name.
            q.prepare(QStringLiteral("insert into %1 select * from json_populate_recordset(null::%1, ?::json)").arg(table));
            q.addBindValue(rows.json);
            if (!q.exec())
                return undo(q);
        } else if (server == TestServer::MariaDB) {
            // The rows go from database to database within the server, so the login must be able
            // to read the template database.
            if (!q.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2.%1").arg(table, quoted(templateDatabase, u'`'))))
                return undo(q);
        } else if (!rows.values.isEmpty()) {
            // One placeholder per column, so three columns give "?, ?, ?". With no rows to put
            // back, the delete alone is the restore.
            QStringList marks;
            for (qsizetype i = 0; i < rows.columns.size(); ++i)
                marks << QStringLiteral("?");
            if (!q.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(table, rows.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
                return undo(q);
            // The statement is prepared once and run per row. Values are bound by position, which
            // fits because each row was read in the order of `columns`.
            for (const QVariantList &row : rows.values) {
                for (int i = 0; i < row.size(); ++i)
                    q.bindValue(i, row.at(i));
                if (!q.exec())
                    return undo(q);
            }
        }
    }
    // A commit can fail although each statement succeeded, for example on a constraint that is
    // checked only then. The rollback below takes the connection out of the transaction.
    if (db.commit())
        return true;
    *error = db.lastError().text();
    db.rollback();
    return false;
}

// Counts the sessions in the database besides the one that asks, so 0 means that `db` is alone
// there. The count holds for the moment of the query; nothing stops a new session right after it.
bool otherTestDbSessions(QSqlDatabase &db, TestServer server, const QString &database, int *sessions,
                         QString *error)
{
    QString sql;
    QVariantList values;
    switch (server) {
    case TestServer::PostgreSQL:
        sql = QStringLiteral("select count(*) from pg_catalog.pg_stat_activity where datname = current_database() "
                             "and pid <> pg_backend_pid()");
        break;
    case TestServer::Firebird:
        // The system flag leaves out the server's own background attachments. Firebird keeps its
        // monitoring data unchanged within a transaction, so a repeated count needs a new one.
        sql = QStringLiteral("select count(*) from mon$attachments where mon$attachment_id <> current_connection "
                             "and coalesce(mon$system_flag, 0) = 0");
        break;
    case TestServer::MariaDB:
        sql = QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE db = ? AND id <> CONNECTION_ID()");
        values << database;
        break;
    case TestServer::SQLite:
        *error = QStringLiteral("no kept databases on this server");
        return false;
    }
    QStringList result;
    if (!column(db, sql, values, &result, error))
        return false;
    *sessions = result.value(0).toInt();
    // COUNT gives one row even when it finds nothing, so an empty result means that the count was
    // not read.
    return !result.isEmpty();
}

} // namespace kl::test
