// The project items tree: reading 5,000 items of 50 projects of 10 clients,
// every item on an invoice, grouped by project and category with the footer,
// against a bare QSqlQuery loop over the same SELECT of the same SQLite file
// into a vector in the same run ("x_bare": the tree's time per read as a
// multiple of the bare loop's; the goal is at most 2). The invoice state of
// all 5,000 items is read in the same run through the invoice lines of the
// statement's items, which SQLite takes without an expression-depth error.
#include "projectitemstree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace projectitemstree_bench {

using namespace kl;

constexpr int kItems = 5000;
constexpr int kProjects = 50;
// Matches the projects: 50 projects in families of five make ten families, one for each client.
// Changing one of the counts changes how the families are spread over the clients.
constexpr int kClients = 10;
const QDateTime kNow(QDate(2024, 3, 14), QTime(10, 0));
const QString kEmpty = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
const QString kServices = QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}");
const QString kMaterial = QStringLiteral("{0F98477D-B8F8-4471-8763-BFB975AB16EC}");

// The first argument differs from table to table, so user 1, client 1 and project 1 still get
// different keys. The same number always gives the same key, which lets the fill refer to rows
// without reading them back.
QString userKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString itemKey(int n) { return bench::BenchNumberedKey(u'9', n); }
QString invoiceKey(int n) { return bench::BenchNumberedKey(u'3', n); }
QString invoiceItemKey(int n) { return bench::BenchNumberedKey(u'2', n); }

// State shared by both benchmarks: the database file, the folder that holds it, and the bare
// loop's time. The baseline writes bareSeconds and the tree's benchmark reads it, so the baseline
// has to be registered, and run, first; until then the value is 0.
struct ItemsDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    double bareSeconds = 0;
};
ItemsDb g_db;

// Fills the tables so that a row's user, client, project or invoice is there before the row that
// names it. Each step runs only while ok is true, so the first failing statement ends the fill and
// the lambda returns false.
bool fillItems(QString &failure)
{
    return bench::BenchFillSqlite(g_db.db.file, QStringLiteral("projectItemsFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                           "loginmode, accessmode, securitylevel) values (?, ?, ?, ?, 1, 0, 0, 0)"));
        for (int u = 0; ok && u < 3; ++u) {
            q.addBindValue(userKey(u));
            q.addBindValue(QStringLiteral("U%1").arg(u));
            q.addBindValue(QStringLiteral("Vorname %1").arg(u));
            q.addBindValue(QStringLiteral("Nachname %1").arg(u));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, "
                                            "currency_lcid, securitylevel) values (?, ?, ?, 1, 1031, 0)"));
        for (int c = 0; ok && c < kClients; ++c) {
            q.addBindValue(clientKey(c));
            q.addBindValue(QStringLiteral("Kunde %1").arg(c, 2, 10, QChar(u'0')));
            q.addBindValue(c + 1);
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                            "projecttype_nr, projectname, state, accountmode, timeaccount, "
                                            "subprojectorder, securitylevel) values (?, ?, ?, ?, ?, 0, 2, 1, 0, 0)"));
        for (int p = 0; ok && p < kProjects; ++p) {
            q.addBindValue(projectKey(p));
            // every fifth project is a main project, the others its sub-projects
            q.addBindValue(projectKey(p - p % 5));
            // Dividing by five gives the family, so a main project and its sub-projects share a
            // client. Project 7 is in family 1: its parent is project 5 and its client number 1.
            q.addBindValue(clientKey((p / 5) % kClients));
            q.addBindValue(kEmpty);
            q.addBindValue(QStringLiteral("Projekt %1").arg(p, 2, 10, QChar(u'0')));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into invoices (invoice_nr, invoicedate, invoicename, client_nr) "
                                            "values (?, ?, ?, ?)"));
        // One invoice per client, under the client's own number. The invoice lines below rely on
        // this to find the invoice from the project alone.
        for (int c = 0; ok && c < kClients; ++c) {
            q.addBindValue(invoiceKey(c));
            q.addBindValue(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
            q.addBindValue(QStringLiteral("R-%1").arg(c));
            q.addBindValue(clientKey(c));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral(
                       "insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, "
                       "projectitemname, accountable, quantity, price_accountable, price_payable, itemunit_nr, "
                       "itemcategory_nr, currency_lcid, creator_nr) values (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, "
                       "1031, ?)"));
        for (int i = 0; ok && i < kItems; ++i) {
            q.addBindValue(itemKey(i));
            // Items go round the projects, so each of the 50 gets 100 of them.
            q.addBindValue(projectKey(i % kProjects));
            q.addBindValue(userKey(i % 3));
            q.addBindValue(kEmpty);
            // Spreads the items over January to March; days stop at 28, so the date is valid in
            // February too.
            q.addBindValue(QDateTime(QDate(2024, 1 + i % 3, 1 + i % 28), QTime(8, 0)));
            q.addBindValue(QStringLiteral("Leistung %1").arg(i, 4, 10, QChar(u'0')));
            q.addBindValue(1 + i % 4);
            q.addBindValue(95.5);
            q.addBindValue(40.25);
            q.addBindValue(kHours);
            // The category follows the parity of i. As kProjects is even, an item and its project
            // number have the same parity (item 57 belongs to project 7), so all items of one
            // project fall into one category. An odd number of projects would mix them and change
            // the number of category groups.
            q.addBindValue(i % 2 ? kServices : kMaterial);
            q.addBindValue(userKey(i % 3));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into invoiceitems (invoiceitem_nr, itemdate, invoice_nr, "
                                            "projectitem_nr, quantity, price, orderpos) values (?, ?, ?, ?, 1, 95.5, ?)"));
        // Exactly one line for each item, which is what lets the check demand that all 5,000 are
        // invoiced.
        for (int i = 0; ok && i < kItems; ++i) {
            q.addBindValue(invoiceItemKey(i));
            q.addBindValue(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
            // Repeats the way from project to client used above, so that an item is on its own
            // client's invoice. Item 57 is in project 7, family 1, and so on invoice 1. Keep both
            // formulas alike.
            q.addBindValue(invoiceKey(((i % kProjects) / 5) % kClients));
            q.addBindValue(itemKey(i));
            q.addBindValue(i);
            ok = q.exec();
        }
        return ok;
    });
}

// Both benchmarks call this first and then ask BenchDbReady, so a failed fill ends them before
// anything is timed.
void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db.db, g_db.dir, QStringLiteral("projectitems.sqlite"),
                                  QStringLiteral("adcProjectItemsBench"), 1, kNow, fillItems);
}

// Starts from the current session and switches on the built-in user and the full right, as the
// check expects every item whoever it belongs to. The tree gets it as a function, so it is
// evaluated when the tree asks for it.
TKLProjectItemsSession session()
{
    TKLProjectItemsSession s = KLCurrentProjectItemsSession();
    s.builtInUser = true;
    s.rightAll = true;
    return s;
}

// Every item of all clients, by project and category, with the footer.
void configure(TqvKLTreeProjectItems &tree)
{
    // Both benchmarks configure their tree here, so the baseline's SELECT and the one the tree
    // reads with come from the same settings. A change to the view in only one of them would make
    // the comparison meaningless.
    tree.SessionProvider = session;
    tree.EnvProvider = [] { return TKLProjectItemsEnv(); };
    tree.SetDisplayDataWithoutMaster(true);
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.View.GroupBy = klgbpiProject;
    tree.View.GroupByCategory = true;
    tree.View.OptionsExt = {kloepiShowItemsWithNoUser};
    // The items lie in three different months, so a narrower date filter would drop some and the
    // count would no longer be 5,000.
    tree.View.FilterDate = klfdDateAll;
}

// The items read, when every one of them is marked as invoiced.
int countInvoicedItems(const TqvKLTreeProjectItems &tree)
{
    // Project, category and footer nodes are passed over. An invoiced item adds 1, any other item
    // takes off 5,000, so a single miss cannot be hidden: 4,999 good items and one bad one give -1
    // rather than a number close to the expected one.
    int n = 0;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (const TProjectItemRec *r = tree.Rec(node); r && r->Nodetype == ntpiProjectItem)
            n += r->accounted && !r->invoice_nr.isEmpty() ? 1 : -kItems;
    return n;
}

// The tree is created only to supply its statement and is never read. The SQL text and its
// parameters are taken once, before the timing, and run on a separate connection to the same file,
// so the time covers the query and the copying of its rows.
void BM_Baseline_ProjectItemsSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db.db))
        return;
    // The main connection and the signed-in user are set up before the tree, and as locals they
    // are destroyed after it, so the tree never outlives them.
    bench::BenchMainOverride main(g_db.db.params, QStringLiteral("adcProjectItemsBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("projectItemsBare"), g_db.db.file);
    TqvKLTreeProjectItems tree;
    configure(tree);
    const TKLProjectItemsStatement statement = tree.Statement();
    // Kept for the second benchmark, which divides by it.
    g_db.bareSeconds = bench::BenchTimeRuns(state, kItems, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_Baseline_ProjectItemsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProjectItemsTreeRead5000InvoicedItems(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db.db))
        return;
    bench::BenchMainOverride main(g_db.db.params, QStringLiteral("adcProjectItemsBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeProjectItems tree;
    configure(tree);
    // The first function is the read, the second counts what it left in the tree, to be compared
    // with kItems. The count belongs to the check, not to the reading.
    const double seconds = bench::BenchTimeListReads(
        state, kItems, [&] { tree.Read(); }, [&] { return countInvoicedItems(tree); }, "invoiced item");
    // Looked at once, after the runs, so it tells about the tree as the last read left it. The
    // item count alone would not notice a missing or doubled footer.
    if (tree.CountByNodeType(ntpiFooter) != 1)
        state.SkipWithError("no footer after the items");
    // A tree read of 60 ms against a bare loop of 30 ms gives 2, the upper end of the goal.
    bench::BenchSetXBare(state, seconds, g_db.bareSeconds);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ProjectItemsTreeRead5000InvoicedItems)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace projectitemstree_bench
