// Patch level 98: the indexes of a new database in every database. The levels
// after 82 make their indexes in new and upgraded databases alike; those of
// the base schema and the patch log's own are made only when a database is
// created, and the upgrade steps from older levels made them under other
// names or not at all, so an upgraded database read its history, notes, tasks
// or document links without them. This level makes each of them that the
// database lacks, by table and columns, under the name a new database gives
// it; an index on the same columns under another name stays as it is and no
// second one is made. It also adds the index of the employees' card numbers,
// which every booking of a terminal reads (whether another employee holds the
// card), to new and upgraded databases.

#include "patchsteps.h"

#include "dbexec.h"
#include "patchprimitives.h"
#include "patchstepkit.h"
#include "sqlmacros.h"

#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace kl {

namespace {

// One index a database should have: its table, its columns ("a,b", written as
// the CREATE INDEX takes them) and the name a new database gives it, made by
// `create` under that name.
struct TWantedIndex {
    QString table;
    QString columns;
    QString name;
    std::function<bool(TKLADConnection *, QStringList *)> create;
};

// The name PatchDBCreateIndex gives (before a server shortens it).
QString indexNameOf(const QString &table, const QString &columns)
{
    QString bare = columns;
    bare.remove(u',');
    bare.remove(QStringLiteral("{id "));
    bare.remove(u'}');
    bare.remove(u'"');
    bare.remove(u'`');
    return table + bare + QStringLiteral("Index");
}

TWantedIndex plainIndex(const QString &table, const QString &columns)
{
    return {table, columns, indexNameOf(table, columns), [table, columns](TKLADConnection *adc, QStringList *log) {
                return PatchDBCreateIndex(adc, table, columns, log);
            }};
}

std::vector<TWantedIndex> wantedIndexes(int serverType)
{
    std::vector<TWantedIndex> wanted;
    // The base schema's, written as a new database writes them (a reserved
    // word through the identifier escape).
    for (const TKLSchemaTable &table : KLDBBaseSchemaTables())
        for (const QString &column : table.indexes) {
            const TKLSchemaColumn *c = table.column(column);
            wanted.push_back(
                plainIndex(table.name, c && c->escaped ? KLDBQuoteIdentifierForType(column, serverType) : column));
        }
    wanted.push_back({QStringLiteral("patchlog"), QStringLiteral("date_created"), QStringLiteral("PatchlogIndex"),
                      [](TKLADConnection *adc, QStringList *log) {
                          return KLDBExecSQLAdc(adc, KLDBCreateIndexPatchlogSQL(), false, log);
                      }});
    wanted.push_back(plainIndex(QStringLiteral("users"), QStringLiteral("cardnumber")));
    return wanted;
}

} // namespace

bool KLDBPatchlevel98(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    detail::TKLLevelFrame frame;
    frame.level = 98;
    frame.announced = 1;
    frame.ignoreErrors = ignoreErrors;
    return detail::runLevel(frame, connection, progress, errors,
                            [&](TKLADConnection *adc, int serverType, TKLPatchStepFlag &flag) {
        // What the database has. Without a catalogue to read (MS Access) the
        // database keeps the indexes it has and gets only the new one.
        std::optional<std::set<QString>> present;
        flag.run(TKLPatchMode::Counted, [&] {
            try {
                present = detail::indexedColumnLists(adc);
                return true;
            } catch (const std::exception &e) {
                if (errors)
                    errors->append(QStringLiteral("Die Indizes der Datenbank sind nicht lesbar: %1")
                                       .arg(QString::fromUtf8(e.what())));
                return false;
            }
        });
        if (flag.CanContinue()) {
            for (const TWantedIndex &index : wantedIndexes(serverType)) {
                const bool there = present ? present->count(detail::indexedColumnsEntry(index.table, index.columns)) > 0
                                           : index.table != u"users" || detail::indexExists(adc, index.name);
                if (!there)
                    flag.run(TKLPatchMode::Counted, [&] { return index.create(adc, errors); });
            }
        }
        PatchlevelProgressStep();
        KLDBWritePatchlog(adc, frame.level, flag.value(), errors);
    });
}

} // namespace kl
