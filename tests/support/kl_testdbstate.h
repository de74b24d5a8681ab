#pragma once
// What a kept test database is compared by before the next test gets it: per
// table its row count and a mark that any change of its rows changes, and a
// signature of everything else a test can change (tables, columns, indexes,
// keys, sequences, rights). Read cheaply on the server, so that a database
// can be checked after every test instead of being copied anew.

#include "kl_testdb.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kl::test {

struct TestDbTableState {
    qint64 rows = 0;
    // PostgreSQL: the newest xmin among the rows; Firebird: the newest
    // RDB$RECORD_VERSION; MariaDB: CHECKSUM TABLE (for tables read with a
    // mark only). Every insert and update writes a row version that is newer
    // than all before it (or changes the checksum), and a delete lowers the count.
    QString mark;
    bool operator==(const TestDbTableState &other) const = default;
};

struct TestDbState {
    QStringList tables;               // the user tables, quoted for the server
    QList<TestDbTableState> rows;     // in the order of `tables`
    QString schema;                   // the signature of all but the rows
};

// The user tables of the database `db` is connected to (`database`: its name
// on the server), each quoted as a statement names it.
bool readTestDbTables(QSqlDatabase &db, TestServer server, const QString &database, QStringList *tables,
                      QString *error);

// The rows' state of `tables`; on MariaDB the tables in `marked` (indexes
// into `tables`) get their checksum, the others their count only.
bool readTestDbRows(QSqlDatabase &db, TestServer server, const QStringList &tables, const QList<int> &marked,
                    QList<TestDbTableState> *rows, QString *error);

// The signature of the schema and of what else a test may change besides rows.
bool readTestDbSchema(QSqlDatabase &db, TestServer server, const QString &database, QString *signature,
                      QString *error);

// The rows of a table the template filled, as a copy gets them back:
// PostgreSQL as JSON, Firebird as the driver reads them (numbers as
// written), MariaDB from the template database itself (nothing to read).
struct TestDbTableRows {
    QString json;
    QStringList columns;   // quoted
    QList<QVariantList> values;
};
bool readTestDbTableRows(QSqlDatabase &db, TestServer server, const QString &table, TestDbTableRows *rows,
                         QString *error);

// What a table holds, compared between a copy and its template: on
// PostgreSQL a hash of the rows' texts, on MariaDB CHECKSUM TABLE, on
// Firebird the rows as the driver reads them.
bool readTestDbContent(QSqlDatabase &db, TestServer server, const QString &table, QString *content, QString *error);

// Empties `table` and writes the template's `rows` into it, in one transaction.
bool restoreTestDbTable(QSqlDatabase &db, TestServer server, const QString &table, const TestDbTableRows &rows,
                        const QString &templateDatabase, QString *error);

// Drops the statements prepared on the connection (before it closes).
void forgetTestDbStatements(const QString &connectionName);

// The number of other sessions connected to the database besides `db`'s own.
bool otherTestDbSessions(QSqlDatabase &db, TestServer server, const QString &database, int *sessions,
                         QString *error);

} // namespace kl::test
