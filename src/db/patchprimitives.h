#pragma once
// Schema patch primitives: existence tests and the column, key, index and table
// changes the patch steps make, written once for every server type.

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

// Type texts are the column class values as the server names them (for example
// "INTEGER", "NVARCHAR(80)"). The log list (may be absent) receives the error
// lines of failed statements. SQLite, whose ALTER TABLE changes no type and
// drops no column, gets those changes through a rebuild of the table
// (sqlitealtertable.h). Before a column's values move into a text type of at
// most n characters, the type change and the rename look for longer values:
// they name the table, the column, the limit and the rows' keys in the log
// (and the program log) and answer false, so nothing is cut.

// True when "select * from <table> where 1 = 0" opens (no box, any failure: false).
bool PatchDBTableExists(TKLADConnection *adc, const QString &table);
// True when "select <column> from <table> where 1 = 0" opens (no box, any failure: false).
bool PatchDBFieldExists(TKLADConnection *adc, const QString &table, const QString &column);
// Adds the column unless it exists (then true at once, nothing run); fills the
// default into existing rows and creates the index when asked. True when the
// column exists afterwards (and, with the index flag, the index was created).
bool PatchDBAddField(TKLADConnection *adc, const QString &table, const QString &column, const QString &type,
                     const QString &defaultValue = QString(), bool notNull = false, bool createIndex = false,
                     QStringList *log = nullptr, bool showError = false);
// Rebuilds the column with the new type through a temporary column "<column>_"
// (SQLite: the table, in one go); true when the values reached the rebuilt
// column. A rebuild that stopped half-way is finished first: while the temporary column
// may hold the only copy of the values it is never dropped; the column is added
// where missing and the values are copied back (false, the copy kept, when
// that fails).
bool PatchDBChangeFieldType(TKLADConnection *adc, const QString &table, const QString &column,
                            const QString &newType, const QString &defaultValue = QString(), bool notNull = false,
                            QStringList *log = nullptr);
// Renames the column (MS SQL: sp_rename; SQLite: RENAME COLUMN, the type,
// null clause and default made as given; others: add, copy, drop); true when
// the column carries the new name. Oracle and unknown: false.
bool PatchDBRenameField(TKLADConnection *adc, const QString &table, const QString &oldColumn,
                        const QString &newColumn, const QString &type, const QString &defaultValue = QString(),
                        bool notNull = false, QStringList *log = nullptr);
// Drops the column (on MS SQL with its default constraints first, on SQLite
// by a rebuild of the table); true when the drop succeeded.
bool PatchDBDropField(TKLADConnection *adc, const QString &table, const QString &column, QStringList *log = nullptr);
// Adds a foreign key on the column to the same-named column of the referenced
// table; true when added, and always on MS Access and SQLite (nothing run).
bool PatchDBAddForeignKey(TKLADConnection *adc, const QString &table, const QString &referencedTable,
                          const QString &column, QStringList *log = nullptr);
// Adds the primary key (adc none: the main connection); false on SQLite and on
// any failure.
bool PatchDBAddPrimaryKey(TKLADConnection *adc, const QString &table, const QString &column,
                          QStringList *log = nullptr);
// Creates the index <table><columns without commas>Index over the column list
// (a reserved word in it written "{id word}"; the name takes the bare word);
// true when created.
bool PatchDBCreateIndex(TKLADConnection *adc, const QString &table, const QString &columns,
                        QStringList *log = nullptr);
// "DROP TABLE {id table}" with the error box as asked; true when dropped.
bool PatchDBDropTable(TKLADConnection *adc, const QString &table, bool showError = false);
// MS SQL Server only (false elsewhere and in portable or U3 mode, nothing run):
// true when the system table has reached the 8060-byte row limit; shows the
// "Problem in Datenbankstruktur erkannt" box (naming KLDBSupportContact) when asked.
bool PatchDBCheckSystemRowLength(TKLADConnection *adc, bool showMessage = false);

// Tells the primitives the current value of the int column class (the column
// types call it whenever they are set), so a type change to int can mend -1 flags.
void PatchDBSetIntTypeName(const QString &name);

} // namespace kl
