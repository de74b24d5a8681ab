// Filling the SQL-filled combo box from 5,000 SQLite rows (Open, as edit
// dialogs run it through Reread) against a bare QSqlQuery loop that fills a
// plain QComboBox from the same SELECT of the same file.
#include "kl_sqlcombobox.h"

#include "dbparams.h"
#include "kl_benchapp.h"
#include "kladconnection.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace sqlcombo_bench {

constexpr int kRows = 5000;
// Used by both benchmarks. The bare loop reads by position (0 is the key, 1 the name), the combo
// box by field name, so a change to the columns affects both.
const QString kSelect = QStringLiteral("select group_nr, name from groups_ order by name");

const QString &database()
{
    // Static like the path below, so the file is filled once and outlives the first benchmark that
    // asks for it.
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("groups.db"));
        {
            // The block ends the life of the connection object and its query before
            // removeDatabase(), which otherwise warns that the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("comboFill"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("create table groups_ (group_nr varchar(38) primary key, name varchar(50))"));
            // One transaction for all rows; without it SQLite would commit each of the 5,000
            // inserts to disk by itself.
            db.transaction();
            q.prepare(QStringLiteral("insert into groups_ values (?, ?)"));
            for (int i = 1; i <= kRows; ++i) {
                // Padded to twelve digits, so 42 ends in 000000000042 and each key has the 38
                // characters of its column.
                q.addBindValue(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')));
                q.addBindValue(QStringLiteral("Gruppe %1").arg(i));
                q.exec();
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("comboFill"));
        return path;
    }();
    return file;
}

void BM_Baseline_QSqlQueryComboFill(benchmark::State &state)
{
    kl::bench::BenchApplication();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("comboBare"));
        db.setDatabaseName(database());
        db.open();
        QComboBox combo;
        for (auto _ : state) {
            // Emptying the box is part of the measured time, and without it the count below would
            // grow with each pass.
            combo.clear();
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.exec(kSelect);
            while (q.next())
                combo.addItem(q.value(1).toString(), q.value(0));
            if (combo.count() != kRows)
                state.SkipWithError("wrong row count");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("comboBare"));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Baseline_QSqlQueryComboFill)->Unit(benchmark::kMillisecond);

void BM_SQLComboOpen(benchmark::State &state)
{
    kl::bench::BenchApplication();
    kl::TKLADConnection conn;
    conn.SetName(QStringLiteral("adcComboBench"));
    conn.SetParams(kl::KLDBParamText({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + database()}));
    conn.SetCheckCreateRightsAfterConnect(false);
    // An empty handler, so that nothing further runs on connecting; the file holds no table but
    // groups_.
    conn.AfterConnect = [](kl::TKLADConnection &) {};
    conn.Open();
    // The combo box is given no connection of its own, so `conn` has to be the main one while it
    // is in use.
    kl::TKLADConnection *previous = kl::KLDBSetMainConnectionOverride(&conn);
    {
        // The block destroys the combo box while its connection is still open and still the main
        // one.
        kl::TqvKLSQLComboBox combo;
        combo.SetSQL({kSelect});
        combo.SetDisplayFieldname(QStringLiteral("name"));
        combo.SetKeyFieldname(QStringLiteral("group_nr"));
        for (auto _ : state) {
            combo.Open();
            // Also shows that a repeated Open() replaces the rows: if it appended them, the second
            // pass would count 10,000.
            if (combo.count() != kRows)
                state.SkipWithError("wrong row count");
        }
    }
    // Put back before `conn` is closed and leaves scope; otherwise the main connection would point
    // to a destroyed object.
    kl::KLDBSetMainConnectionOverride(previous);
    conn.Close();
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SQLComboOpen)->Unit(benchmark::kMillisecond);

} // namespace sqlcombo_bench
