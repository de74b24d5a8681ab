#pragma once
// The tables of a new database at patch level 82 as data (columns, indexes,
// foreign keys, creation order and progress groups), the parser of the line
// format those tables and the ones of later patch steps are written in, and the
// builder that turns one table description into its CREATE TABLE statement for
// a server type.

#include "columntypes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// The none GUID as a column default: the quoted string.
inline constexpr char16_t KLDBNoneGuidDefault[] = u"'{11111111-1111-1111-1111-111111111111}'";

// One column of a table definition.
struct TKLSchemaColumn {
    QString name;                 // exactly as created (a few keep mixed case)
    TKLColumnClass cls = TKLColumnClass::Int;
    int length = 0;               // varchar only
    bool primaryKey = false;      // the key column (first column)
    bool nullClause = false;      // " NULL" is written
    QString defaultText;          // written after " default "; empty: no default clause
    bool escaped = false;         // reserved word: written through the identifier escape
};

// A foreign key from a column to the column of the same name in another table.
struct TKLSchemaForeignKey {
    QString column;
    QString refTable;
};

// One table: its columns in order, then the indexes (one column each) and
// foreign keys added right after the CREATE TABLE, in that order.
struct TKLSchemaTable {
    QString name;
    QList<TKLSchemaColumn> columns;
    QStringList indexes;
    QList<TKLSchemaForeignKey> foreignKeys;
    bool errorBox = false;        // its CREATE TABLE shows the error box
    bool progressStepAfter = false; // a progress step follows this table

    // The column of that name (case-insensitive); null when missing.
    const TKLSchemaColumn *column(const QString &columnName) const;
};

// Parses table descriptions in the catalogue's line format: "table NAME
// [errorbox]" starts a table; then its columns "NAME CLASS[(LENGTH)] [pk]
// [null] [esc] [default=VALUE]" (CLASS one of guid, changetime, datetime, int,
// smallint, float, money, varchar, memo, blob; VALUE "none": the quoted none
// GUID; esc: a reserved word written through the identifier escape; pk: the
// first column and only that one), "index COLUMN..." (one index per column, in
// order), "fk COLUMN TABLE" (in order) and "step" where a progress step follows
// the table. A malformed line is a programming error of the data and raises
// EInvalidArgument naming the line.
QList<TKLSchemaTable> KLDBParseSchemaCatalog(const QString &text);

// The 46 tables the base schema creates, in creation order (without `system`
// and `patchlog`, which the patch-level driver creates).
const QList<TKLSchemaTable> &KLDBBaseSchemaTables();
// The table of that name (case-insensitive) among them; null when missing.
const TKLSchemaTable *KLDBFindBaseSchemaTable(const QString &name);
// Number of progress steps the table creation makes (one per group).
int KLDBBaseSchemaTableProgressSteps();

// One column definition: name (escaped per server type when marked, under the
// name the server keeps it by), blank, type name of the class from `types`,
// then " PRIMARY KEY", " NULL" (never on Firebird, which rejects it), " default x".
QString KLDBColumnDefinitionSQL(const TKLSchemaColumn &column, const TKLColumnTypes &types, int serverType);
// The CREATE TABLE statement of the table with the given type names; the
// identifier escapes stay unexpanded ("{id password}", plain on PostgreSQL).
QString KLDBCreateTableBuildSQL(const TKLSchemaTable &table, const TKLColumnTypes &types, int serverType);
// The same with the current column types (KLDBColumnTypes) for the server type.
QString KLDBCreateTableBuildSQL(const TKLSchemaTable &table, int serverType);

} // namespace kl
