// The document tree: reading 10,000 documents of one client and all 100,000
// documents grouped by client and category against a bare QSqlQuery loop over
// the same SELECT of the same SQLite file into a vector in the same run
// ("x_bare": the tree's time per read as a multiple of the bare loop's; the
// goal is at most 2 plus a constant). And 1,000 linked files on two shares
// read with their file facts against a directory test that answers at once,
// after 50 ms, or not within the time limit ("probes": the tests asked per
// read; the goal is one per share, not one per file).
#include "documentlisttree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace documentlisttree_bench {

using namespace kl;

constexpr int kDocuments = 100000;
constexpr int kFirstClientDocuments = 10000;
constexpr int kLinks = 1000;
constexpr int kClients = 10;
constexpr int kUsers = 10;
constexpr int kFolders = 5;
const QDateTime kNow(QDate(2024, 3, 14), QTime(12, 0));
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString userKey(int n) { return bench::BenchNumberedKey(u'2', n); }
QString folderKey(int n) { return bench::BenchNumberedKey(u'7', n); }
QString documentKey(int n) { return bench::BenchNumberedKey(u'9', n); }
QString linkKey(int n) { return bench::BenchNumberedKey(u'8', n); }

struct DocumentsDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    std::map<int, double> bareSeconds;
};
DocumentsDb g_documents;

// The first client holds the first 10,000 documents, the others share the
// rest; every fifth document lies in the general category. The last client
// holds the 1,000 links, half on each of two shares.
bool fillDocuments(QString &failure)
{
    return bench::BenchFillSqlite(g_documents.db.file, QStringLiteral("documentsFill"), failure, [&](QSqlQuery &q) {
        using bench::BenchInsertEach;
        return bench::BenchInsertUsersAndClientProjects(q, kUsers, kClients + 1, userKey, clientKey, projectKey)
               && BenchInsertEach(q,
                                  QStringLiteral("insert into documentfolders (documentfolder_nr, foldername) values "
                                                 "(?, ?)"),
                                  kFolders,
                                  [](QSqlQuery &q, int f) {
                                      q.addBindValue(folderKey(f));
                                      q.addBindValue(QStringLiteral("Ablage %1").arg(f));
                                  })
               && BenchInsertEach(q,
                                  QStringLiteral("insert into documents (document_nr, originaldocument_nr, title, "
                                                 "filename, filesize, filedate, state, type, documentfolder_nr, "
                                                 "documentnumber, securitylevel, creator_nr, date_created, lastchange) "
                                                 "values (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?)"),
                                  kDocuments + kLinks,
                                  [&](QSqlQuery &q, int n) {
                                      const bool link = n >= kDocuments;
                                      q.addBindValue(documentKey(n));
                                      q.addBindValue(documentKey(n));
                                      q.addBindValue(QStringLiteral("Dokument %1").arg(n));
                                      q.addBindValue(link ? QStringLiteral("//server%1/ablage/datei%2.pdf")
                                                                .arg(n % 2)
                                                                .arg(n)
                                                          : QStringLiteral("datei%1.pdf").arg(n));
                                      q.addBindValue(1000 + n);
                                      q.addBindValue(kNow.addSecs(-60LL * 17 * (n % 20000)));
                                      q.addBindValue(link ? int(dtLink) : int(dtDatabase));
                                      q.addBindValue(n % 5 == 0 ? kNone : folderKey(n % kFolders));
                                      q.addBindValue(n + 1);
                                      q.addBindValue(userKey(n % kUsers));
                                      q.addBindValue(kNow.addSecs(-60LL * 13 * (n % 20000)));
                                      q.addBindValue(kNow);
                                  })
               && BenchInsertEach(q,
                                  QStringLiteral("insert into documentprojects (documentproject_nr, document_nr, "
                                                 "client_nr, project_nr, parent_project_nr, todo_nr, creator_nr) "
                                                 "values (?, ?, ?, ?, ?, ?, ?)"),
                                  kDocuments + kLinks, [&](QSqlQuery &q, int n) {
                                      const int client = n >= kDocuments          ? kClients
                                                         : n < kFirstClientDocuments ? 0
                                                                                    : 1 + n % (kClients - 1);
                                      q.addBindValue(linkKey(n));
                                      q.addBindValue(documentKey(n));
                                      q.addBindValue(clientKey(client));
                                      q.addBindValue(projectKey(client));
                                      q.addBindValue(kNone);
                                      q.addBindValue(kNone);
                                      q.addBindValue(userKey(n % kUsers));
                                  });
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_documents.db, g_documents.dir, QStringLiteral("documents.sqlite"),
                                  QStringLiteral("adcDocumentsBench"), 1, kNow, fillDocuments);
}

TKLDocumentListSession session()
{
    TKLDocumentListSession s = KLCurrentDocumentListSession();
    s.visibleAll = true;
    return s;
}

// The first client's documents, all of them, or the links' client.
void configure(TqvKLTreeDocuments &tree, const QString &client)
{
    tree.SessionProvider = session;
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.SetDisplayDataWithoutMaster(true);
    tree.SetMasterClient_Nr(client);
    tree.SetGroupBy(klgbdClient);
    tree.SetGroupByFolder(true);
    tree.SetOptionsExt({});
    tree.View.FilterDate = klfdDateAll;
}

QString clientOf(int documents) { return documents == kFirstClientDocuments ? clientKey(0) : QString(); }

void BM_Baseline_DocumentsSelectQSqlQuery(benchmark::State &state)
{
    const int documents = int(state.range(0));
    setUp();
    if (!bench::BenchDbReady(state, g_documents.db))
        return;
    bench::BenchMainOverride main(g_documents.db.params, QStringLiteral("adcDocumentsBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("documentsBare"), g_documents.db.file);
    TqvKLTreeDocuments tree;
    configure(tree, clientOf(documents));
    // the links' client stays out of the whole list's count
    if (documents == kDocuments)
        tree.SetFilterFiletype(kldsDatabase);
    const TKLDocumentListStatement statement = tree.Statement();
    g_documents.bareSeconds[documents] = bench::BenchTimeRuns(state, documents, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * documents);
}
BENCHMARK(BM_Baseline_DocumentsSelectQSqlQuery)
    ->Arg(kFirstClientDocuments)
    ->Arg(kDocuments)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_DocumentListReadByClientAndCategory(benchmark::State &state)
{
    const int documents = int(state.range(0));
    setUp();
    if (!bench::BenchDbReady(state, g_documents.db))
        return;
    bench::BenchMainOverride main(g_documents.db.params, QStringLiteral("adcDocumentsBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeDocuments tree;
    configure(tree, clientOf(documents));
    if (documents == kDocuments)
        tree.SetFilterFiletype(kldsDatabase);
    const double seconds = bench::BenchTimeListReads(
        state, documents, [&] { tree.Read(); }, [&] { return tree.Count(); }, "document node");
    bench::BenchSetXBare(state, seconds, g_documents.bareSeconds[documents]);
    state.SetItemsProcessed(state.iterations() * documents);
}
BENCHMARK(BM_DocumentListReadByClientAndCategory)
    ->Arg(kFirstClientDocuments)
    ->Arg(kDocuments)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The 1,000 links with their file facts; the directory test answers after
// range(0) milliseconds, or (-1) not within the 2 s limit.
void BM_DocumentListReadLinks(benchmark::State &state)
{
    const int delayMs = int(state.range(0));
    setUp();
    if (!bench::BenchDbReady(state, g_documents.db))
        return;
    bench::BenchMainOverride main(g_documents.db.params, QStringLiteral("adcDocumentsBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeDocuments tree;
    configure(tree, clientKey(kClients));
    tree.SetOptionsExt({kloedFollowServerFileLinks});
    std::atomic<int> probes{0};
    tree.DirectoryTest = [&](const QString &, int timeoutMs) -> std::optional<bool> {
        ++probes;
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs < 0 ? timeoutMs : delayMs));
        if (delayMs < 0)
            return std::nullopt;
        return false;
    };
    bench::BenchTimeListReads(state, kLinks, [&] { tree.Read(); }, [&] { return tree.Count(); }, "link node");
    if (state.iterations() > 0)
        state.counters["probes"] = double(probes) / double(state.iterations());
}
BENCHMARK(BM_DocumentListReadLinks)->Arg(0)->Arg(50)->Arg(-1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace documentlisttree_bench
