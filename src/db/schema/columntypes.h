#pragma once
// The ten column type classes the schema is written against, filled with the
// type names of one server type before any statement is built, and the table
// `system` that holds the patch level.

#include <QString>

namespace kl {

// The classes every table definition names its column types by.
enum class TKLColumnClass { Guid, Changetime, Datetime, Int, Smallint, Float, Money, Varchar, Memo, Blob };

// The type names of the last KLDBSetColumnTypes call (empty before the first).
struct TKLColumnTypes {
    QString guid, changetime, datetime, intType, smallint, floatType, money, varchar, memo, blob;
    // The name of a class; varchar gets "(length)" right behind it.
    QString typeName(TKLColumnClass cls, int length = 0) const;
};

// Fills the classes with the type names of the server type (255: the main
// connection's server type; codes outside 0..6: the generic column).
void KLDBSetColumnTypes(quint8 serverType);
// The current class values.
const TKLColumnTypes &KLDBColumnTypes();
// The type names of a server type without touching the process-wide values.
TKLColumnTypes KLDBColumnTypesFor(quint8 serverType);

// Logs, sets the column types of the server type and returns the statement
// that creates the table `system` (prefix before the table name).
void KLDBCreateTableSystemBuildSQL(quint8 serverType, const QString &prefix, QString &sql);
QString KLDBCreateTableSystemBuildSQL(quint8 serverType, const QString &prefix);

} // namespace kl
