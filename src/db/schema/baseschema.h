#pragma once
// The base schema of a new database: creates every table of patch level 82 with
// its indexes and foreign keys, writes the none rows and the default data, and
// records level 82 in the patch log.

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;
class TKLPatchProgressSink;

// Number of progress steps the base schema announces and makes.
inline constexpr int KLDBCreateSchemaProgressSteps = 35;
// The patch level the base schema stands for.
inline constexpr int KLDBBaseSchemaLevel = 82;

// Creates the schema of level 82 on the connection (none: the main connection);
// true when every CREATE TABLE, index and foreign key succeeded. The error lines
// of failed statements go to the log list. Progress goes to the driver's open
// progress; the progress argument is not used.
bool KLDBCreateSchema(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *log);

// Writes the four cancelled none rows (users, clients, projects, todo); the
// results are not reported.
void KLDBCreateNoneRows(TKLADConnection *connection);

} // namespace kl
