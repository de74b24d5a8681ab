#pragma once
// What the patch steps share (internal to the schema library): the column
// types and tables of a step, table and index creation that lets a repeated
// level find its earlier attempt, free operations, and the frame every level
// runs in.

#include "patchdriver.h"
#include "schemacatalog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <set>

#include <span>

namespace kl::detail {

// The tables the patch steps create, in creation order (their *_data.cpp files).
const QList<TKLSchemaTable> &KLPatch83To88Tables();
const QList<TKLSchemaTable> &KLDBPatchlevel89Tables();
const QList<TKLSchemaTable> &KLDBPatchlevel90Tables();
const QList<TKLSchemaTable> &KLDBPatchlevel91Tables();
const QList<TKLSchemaTable> &KLDBPatchlevel93Tables();
const QList<TKLSchemaTable> &KLDBPatchlevel94Tables();
const QList<TKLSchemaTable> &KLDBPatchlevel97Tables();

// Sets the column types for the connection's server type unless a driver run
// has set them already; returns the server type.
int prepareTypes(TKLADConnection *adc);

// The type name of a class with the current column types.
QString typeOf(TKLColumnClass cls, int length = 0);

// The table of that name (case-insensitive) in a step's list; an unknown name
// is a programming error and raises EInvalidArgument.
const TKLSchemaTable &tableOf(const QList<TKLSchemaTable> &tables, const QString &name);

// Creates the table unless it exists (a repeated level finds it from its
// earlier attempt); true when it exists afterwards, *created when this call
// made it.
bool createTableIfMissing(TKLADConnection *adc, const TKLSchemaTable &table, bool showError, QStringList *log,
                          bool *created = nullptr);

// The table's one-column indexes through PatchDBCreateIndex. After this run
// created the table they run in `createdMode` and report into `log`; on a table
// that was there already (a repeated level) they run in `existingMode` without
// the log, so only what is still missing is added and nothing is reported twice.
void createIndexes(TKLADConnection *adc, const TKLSchemaTable &table, bool tableCreated, QStringList *log,
                   TKLPatchStepFlag &flag, TKLPatchMode createdMode, TKLPatchMode existingMode);

// PatchDBCreateIndex over the column list ("a,b") unless an index of the
// name it gives exists (a repeated level finds it from its earlier attempt):
// true when the index exists afterwards.
bool createIndexIfMissing(TKLADConnection *adc, const QString &table, const QString &columns, QStringList *log);

// Whether an index of that name (case-insensitive; shortened as the server's
// dialect shortens a name over its limit) exists; false where the server's
// catalogue cannot tell, so that the CREATE INDEX reports what stands in its way.
bool indexExists(TKLADConnection *adc, const QString &name);

// The column lists of the database's own indexes, each as "table(col1,col2)"
// in lower case with the columns in index order: every index but those the
// server keeps for a primary key (and on Firebird for any constraint).
// Nullopt where the server has no catalogue to read (MS Access); a failed
// read raises.
std::optional<std::set<QString>> indexedColumnLists(TKLADConnection *adc);
// The entry of indexedColumnLists for a table and its columns ("a,b").
QString indexedColumnsEntry(const QString &table, const QString &columns);

// Runs free operations: neither their result nor a failure touches the step's
// flag; a failure that raises goes to the program log only, as
// "source: what: message".
class TKLFreeRunner {
public:
    explicit constexpr TKLFreeRunner(const char *source) : m_source(source) {}
    void operator()(const char *what, const std::function<void()> &operation) const;

private:
    const char *m_source;
};

// The operations of a level, run inside its frame with the connection, its
// server type and the level's flag.
using TKLLevelOperations = std::function<void(TKLADConnection *adc, int serverType, TKLPatchStepFlag &flag)>;

// How the frame of a level runs; the levels differ in these points only.
struct TKLLevelFrame {
    int level = 0;
    int announced = 0;               // progress steps the level announces
    bool ignoreErrors = false;       // the flag's ignore setting
    bool checkNeeded = true;         // skipped unless KLDBNeedsPatchlevel asks for it
    bool checkRowLength = true;      // refused when the MS SQL row-length probe finds `system` too long
    bool rowLengthMessage = true;    // the probe shows its message box
};

// Runs one level: the level test, the row-length probe, the column types,
// PatchlevelBegin, the operations and PatchlevelEnd (also when an operation
// raises: the level has not been done then, so it ends as failed, its own
// transaction rolled back, and the exception leaves the frame). True when the level is not
// needed, false when the probe refuses it, else the level's flag; *ran tells
// whether the operations ran.
bool runLevel(const TKLLevelFrame &frame, TKLADConnection *connection, TKLPatchProgressSink *progress,
              QStringList *errors, const TKLLevelOperations &operations, bool *ran = nullptr);

// What follows a step's own operations inside its frame.
struct TKLStepTail {
    // "Datensätze anlegen" is shown before the rights catalogue (false: the
    // operations show it themselves, earlier).
    bool recordsText = true;
    // Runs after the rights catalogue and its progress step, before the patch log.
    TKLLevelOperations afterRights;
};

// The frame of the steps from level 89 on: the level frame around the step's
// operations, then "Datensätze anlegen", the rights catalogue (counted), a
// progress step and the patch log.
bool runStep(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors, bool ignoreErrors,
             int level, int announced, const TKLLevelOperations &operations, const TKLStepTail &tail = {});

// One index of a level of indexes only: its table and its columns
// ("col1,col2").
struct TKLLevelIndex {
    const char16_t *table;
    const char16_t *columns;
};

// The frame of a level that only adds indexes: no rights, no rows, each index
// counted; one that is there already (the level ran before and stopped) is
// left as it is. Then a progress step and the patch log.
bool runIndexLevel(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                   bool ignoreErrors, int level, std::span<const TKLLevelIndex> indexes);

} // namespace kl::detail
