// The notes tree: reading 10,000 notes of one client and all 100,000 notes
// grouped by day and category against a bare QSqlQuery loop over the same
// SELECT of the same SQLite file into a vector in the same run ("x_bare": the
// tree's time per read as a multiple of the bare loop's; the goal is at most
// 2 plus a constant).
#include "notelisttree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <map>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace notelisttree_bench {

using namespace kl;

// The total across all clients. It doubles as the benchmark argument that makes configure() leave
// out the client filter.
constexpr int kNotes = 100000;
constexpr int kFirstClientNotes = 10000;
constexpr int kClients = 10;
constexpr int kUsers = 10;
constexpr int kCategories = 5;
constexpr int kDays = 200;
// Fixed rather than read from the clock, so that the notes get the same dates in every run.
const QDateTime kNow(QDate(2024, 3, 14), QTime(12, 0));

// Each table numbers its keys under a prefix of its own, so note 3 and client 3 do not share a
// key.
QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString userKey(int n) { return bench::BenchNumberedKey(u'2', n); }
QString categoryKey(int n) { return bench::BenchNumberedKey(u'7', n); }
QString noteKey(int n) { return bench::BenchNumberedKey(u'9', n); }

struct NotesDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    // Seconds of the bare loop, keyed by the number of notes read. The baseline benchmark writes
    // an entry and the tree benchmark of the same size reads it; without a baseline run the lookup
    // yields 0.
    std::map<int, double> bareSeconds;
};
NotesDb g_notes;

// The first client holds the first 10,000 notes, the others share the rest;
// every fifth note has no category.
bool fillNotes(QString &failure)
{
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    return bench::BenchFillSqlite(g_notes.db.file, QStringLiteral("notesFill"), failure, [&](QSqlQuery &q) {
        using bench::BenchInsertEach;
        // The steps are chained with &&, so the first failing insert skips the rest and makes the
        // fill fail.
        return bench::BenchInsertUsersAndClientProjects(q, kUsers, kClients, userKey, clientKey, projectKey)
               && BenchInsertEach(q,
                                  QStringLiteral("insert into notecategory (notecategory_nr, categoryname, color, "
                                                 "active) values (?, ?, 255, 1)"),
                                  kCategories,
                                  [](QSqlQuery &q, int c) {
                                      q.addBindValue(categoryKey(c));
                                      q.addBindValue(QStringLiteral("Kategorie %1").arg(c));
                                  })
               && BenchInsertEach(q,
                                  QStringLiteral("insert into notes (note_nr, client_nr, project_nr, todo_nr, "
                                                 "notecategory_nr, creator_nr, subject, text, contactname, "
                                                 "date_created) values (?, ?, ?, "
                                                 "'{11111111-1111-1111-1111-111111111111}', ?, ?, ?, ?, 'Herr Meier', ?)"),
                                  kNotes, [&](QSqlQuery &q, int n) {
                                      // Client 0 takes every n below 10,000, the others take turns
                                      // by n % 9: note 12347 has remainder 8 and goes to client 9.
                                      // The project carries the same number as the client.
                                      const int client = n < kFirstClientNotes ? 0 : 1 + n % (kClients - 1);
                                      q.addBindValue(noteKey(n));
                                      q.addBindValue(clientKey(client));
                                      q.addBindValue(projectKey(client));
                                      // Remainder 0 means no category, so notes use only category
                                      // numbers 1 to 4; note 12347 gets category 2.
                                      q.addBindValue(n % 5 == 0 ? none : categoryKey(n % kCategories));
                                      q.addBindValue(userKey(n % kUsers));
                                      q.addBindValue(QStringLiteral("Notiz %1").arg(n));
                                      q.addBindValue(QStringLiteral("Text der Notiz %1").arg(n));
                                      // Steps of 13 minutes back from kNow, starting again after
                                      // 20,000 notes. The oldest lies 19,999 * 13 minutes back,
                                      // about 180 days, and the first client's notes reach back
                                      // about 90 days.
                                      q.addBindValue(kNow.addSecs(-60LL * 13 * (n % (kDays * 100))));
                                  });
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_notes.db, g_notes.dir, QStringLiteral("notes.sqlite"),
                                  QStringLiteral("adcNotesBench"), 1, kNow, fillNotes);
}

TKLNoteListSession session()
{
    TKLNoteListSession s = KLCurrentNoteListSession();
    s.visibleAll = true;
    return s;
}

// The first client's notes, or all of them.
void configure(TqvKLTreeNotes &tree, int notes)
{
    // Both benchmarks configure their tree here, which keeps the bare loop and the tree on the
    // same SELECT.
    tree.SessionProvider = session;
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.SetDisplayDataWithoutMaster(true);
    // Only the exact value kFirstClientNotes selects client 0. Any other count leaves the master
    // key empty, and the notes of all clients are read because display without a master is
    // switched on.
    tree.SetMasterClient_Nr(notes == kFirstClientNotes ? clientKey(0) : QString());
    tree.SetGroupBy(klgbnDate);
    tree.SetGroupByCategory(true);
    tree.View.FilterDate = klfdDateAll;
}

void BM_Baseline_NotesSelectQSqlQuery(benchmark::State &state)
{
    const int notes = int(state.range(0));
    setUp();
    if (!bench::BenchDbReady(state, g_notes.db))
        return;
    bench::BenchMainOverride main(g_notes.db.params, QStringLiteral("adcNotesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("notesBare"), g_notes.db.file);
    TqvKLTreeNotes tree;
    configure(tree, notes);
    // The tree is never read here; it only supplies the SQL and its parameters, so it must be
    // configured before this call.
    const TKLNoteListStatement statement = tree.Statement();
    g_notes.bareSeconds[notes] = bench::BenchTimeRuns(state, notes, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * notes);
}
BENCHMARK(BM_Baseline_NotesSelectQSqlQuery)->Arg(kFirstClientNotes)->Arg(kNotes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NoteListReadByDayAndCategory(benchmark::State &state)
{
    const int notes = int(state.range(0));
    setUp();
    if (!bench::BenchDbReady(state, g_notes.db))
        return;
    bench::BenchMainOverride main(g_notes.db.params, QStringLiteral("adcNotesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    // Declared after the connection override and the sign-in, so the tree is destroyed while both
    // still stand.
    TqvKLTreeNotes tree;
    configure(tree, notes);
    const double seconds = bench::BenchTimeListReads(
        state, notes, [&] { tree.Read(); }, [&] { return tree.Count(); }, "note node");
    bench::BenchSetXBare(state, seconds, g_notes.bareSeconds[notes]);
    state.SetItemsProcessed(state.iterations() * notes);
}
// Registered after the baseline and with the same arguments, because the ratio needs the bare time
// for each size to be stored already.
BENCHMARK(BM_NoteListReadByDayAndCategory)->Arg(kFirstClientNotes)->Arg(kNotes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace notelisttree_bench
