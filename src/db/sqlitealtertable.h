#pragma once
// The column changes SQLite's ALTER TABLE lacks (a new type, a dropped
// column), made the way SQLite documents them: a new table with the target
// definition, the rows copied into it (each value converted by the column's
// new type), the old table dropped, the new one renamed to the old name, its
// indexes and triggers made again, and the foreign keys checked; all of it or
// nothing, inside the caller's transaction when there is one.

#include <QString>
#include <QStringList>

#include <optional>

namespace kl {

class TKLADConnection;

// The CREATE TABLE text of a table turned into the text of a table `newName`
// with one column changed: given `definition` (type, null clause, default), the
// column is written with it in its place; without, it is left out. Nothing
// (and the reason in *problem) when the text has no such column, when a table
// constraint names the column to be dropped, or when no column would be left.
// `columns` receives the column names of the result, in order.
std::optional<QString> KLSQLiteRebuiltTableText(const QString &createSql, const QString &newName,
                                                const QString &column, const std::optional<QString> &definition,
                                                QStringList *columns, QString *problem);

// Gives the column the definition (type, null clause, default) by rebuilding
// the table; true when done. A failure appends its error lines to the log and
// leaves the table as it was.
bool KLSQLiteChangeColumn(TKLADConnection *adc, const QString &table, const QString &column,
                          const QString &definition, QStringList *log = nullptr);
// Drops the column by rebuilding the table (its one-column indexes go with
// it); true when done, else the table is as it was and the log holds why.
bool KLSQLiteDropColumn(TKLADConnection *adc, const QString &table, const QString &column,
                        QStringList *log = nullptr);
// Renames the column (ALTER TABLE … RENAME COLUMN, which carries the new name
// into indexes and triggers) and, where its declared type, null clause or
// default differ from `definition`, rebuilds it with that; all or nothing.
bool KLSQLiteRenameColumn(TKLADConnection *adc, const QString &table, const QString &oldColumn,
                          const QString &newColumn, const QString &definition, QStringList *log = nullptr);

} // namespace kl
