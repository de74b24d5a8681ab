#pragma once
// The schema of a database as data: its tables with their columns (type as
// declared, nullability, default), primary keys, indexes and foreign keys.
//
// A model is filled in one of two ways. The catalogue: the statements the
// schema code issues while it builds a new database are applied to the model
// one by one (a recording connection whose driver lets the model answer the
// existence tests the patch steps make), so the catalogue comes from the very
// code that writes the DDL. A real database: read from the server's own
// catalogue. Both are brought to the form the server reports types in, and
// compared table by table and column by column.

#include "kl_recordingdriver.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

namespace kl {
class TKLADConnection;
}

namespace kl::test {

struct TModelColumn {
    QString name;          // lower case
    QString type;          // as declared (catalogue) or as the server reports it (database)
    bool notNull = false;  // NOT NULL declared / reported
    QString defaultText;   // as declared; empty: none (the catalogue only)
};

struct TModelIndex {
    QString name;          // lower case, as the server keeps it (shortened where it shortens)
    QString table;         // lower case
    QStringList columns;   // lower case, in order
};

struct TModelForeignKey {
    QString table, column, refTable, refColumn; // lower case
    bool operator==(const TModelForeignKey &) const = default;
};

struct TModelTable {
    QString name;          // lower case
    QList<TModelColumn> columns;
    QStringList primaryKey; // lower case, in order; empty: none
    TModelColumn *column(const QString &name);
    const TModelColumn *column(const QString &name) const;
};

class TSchemaModel {
public:
    // Applies one statement as the server of that type receives it. DDL
    // changes the model; a DDL statement a server would refuse (table or
    // column missing or already there) changes nothing and gives false with
    // the reason. Statements that are not DDL change nothing (true).
    bool apply(const QString &sql, QString *error = nullptr);
    // Whether the statement is DDL (create, alter, drop, rename).
    static bool isDdl(const QString &sql);

    TModelTable *table(const QString &name);
    const TModelTable *table(const QString &name) const;
    const TModelIndex *index(const QString &name) const;

    // The model as text: tables in name order, each with its key, columns,
    // indexes and foreign keys.
    QString text() const;

    QList<TModelTable> tables;
    QList<TModelIndex> indexes;
    QList<TModelForeignKey> foreignKeys;
    // Per table, its CREATE TABLE text as SQLite keeps it in sqlite_master
    // (the text received, each added column appended, a new table name written
    // in), for SQLite's rebuilds of a table (the catalogue only).
    QHash<QString, QString> createSql;
    // DDL the model does not understand (a new statement form): never silently passed.
    QStringList unparsed;
    // The statements refused (as "statement: reason"), as a server would refuse them.
    QStringList refused;
    // The level stored in `system` (its row once inserted), for the driver's level tests.
    bool systemRow = false;
    int patchlevel = 0;
};

// A connection of the server type whose driver records every statement and
// lets the model answer: DDL is applied to it, the existence tests of tables,
// columns and indexes and the stored level are answered from it.
class TModelConnection {
public:
    explicit TModelConnection(int serverType);
    ~TModelConnection();
    TKLADConnection *connection() { return m_conn.get(); }
    // The DDL statements received, in order.
    QStringList ddl() const;
    TSchemaModel model;
    std::shared_ptr<TRecordingLog> log = std::make_shared<TRecordingLog>();

private:
    std::unique_ptr<TKLADConnection> m_conn;
};

// The catalogue of a new database of the server type at the newest level:
// the patch driver's run for a new database on a model connection. `ddl`
// receives the DDL in order; `failure` what went wrong (empty on success).
TSchemaModel KLTestBuildNewDatabaseCatalogue(int serverType, QStringList *ddl, QString *failure);

// The schema of the real database on that connection (types as the server
// reports them, normalised as TypeAsReported does).
TSchemaModel KLTestReadDatabaseSchema(const QSqlDatabase &db, int serverType, QString *failure);

// A declared type in the form the server of that type reports it (PostgreSQL
// "varchar(38)" -> "character varying(38)", ...), and a reported one tidied the
// same way (case, spaces, MariaDB's int display width).
QString KLTestTypeAsReported(const QString &declared, int serverType);

// The differences between the catalogue and the database, one line each,
// naming the table (and column or index) and both values; empty: equal.
// Compared: tables, columns, types, nullability (a key column counts as not
// null where the server makes it so), primary keys, indexes (those the server
// makes itself for keys are left out) and foreign keys.
QStringList KLTestCompareSchemas(const TSchemaModel &catalogue, const TSchemaModel &database, int serverType);

// Statements as a golden DDL file holds them: each followed by ";" and a blank line.
QString KLTestDdlText(const QStringList &statements);

// A text compared with its golden file; KL_UPDATE_GOLDEN=1 rewrites the file
// instead. A difference fails the test naming the first differing line.
void KLTestExpectGolden(const QString &path, const QString &text);

} // namespace kl::test
