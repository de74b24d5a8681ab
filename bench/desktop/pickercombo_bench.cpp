// Re-reading a picker combo box of 5,000 activities on SQLite (Reread, as edit
// dialogs and each drop-down run it) against a bare prepared QSqlQuery of the
// same SELECT, with the same bound key, filling a plain QComboBox from the
// same file.
#include "kl_pickercombos.h"
#include "kl_pickercombosql.h"

#include "dbparams.h"
#include "kl_benchapp.h"
#include "kladconnection.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace pickercombo_bench {

// The table holds exactly this many rows, 4,999 active ones plus the inactive chosen one. Both
// benchmarks compare the box's count with it, so a statement that dropped the chosen row would
// fail the check with 4,999.
constexpr int kRows = 5000;
// The chosen activity: inactive, so the list's text keeps it by its key.
const QString kChosen = QStringLiteral("{00000000-0000-4000-8000-000000000001}");

// Pads the number to twelve decimal digits, so every key has the 38 characters of the key column.
// activityKey(1) gives exactly kChosen, which is how the chosen activity comes to be in the table.
QString activityKey(int i)
{
    return QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0'));
}

// The first call creates and fills the file, later calls return the same path, so both benchmarks
// read identical data. dir is declared before file because the lambda needs it, and it keeps the
// folder until the program ends.
const QString &database()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("activities.db"));
        {
            // The inner block destroys db and q before removeDatabase runs. Qt warns about a
            // connection still in use when a handle or query outlives it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pickerComboFill"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("create table activities (activity_nr varchar(38) primary key, activityname "
                                  "varchar(100), shortcut varchar(10), active integer, color integer, storniert "
                                  "timestamp)"));
            // One transaction for all inserts. Without it SQLite would commit each of the 5,000
            // rows on its own.
            db.transaction();
            q.prepare(QStringLiteral("insert into activities values (?, ?, ?, ?, 0, null)"));
            for (int i = 1; i <= kRows; ++i) {
                q.addBindValue(activityKey(i));
                q.addBindValue(QStringLiteral("Tätigkeit %1").arg(i));
                // Every third activity has a shortcut (3 gets "T3"), the others null, so the
                // entry's text is built for both cases.
                q.addBindValue(i % 3 == 0 ? QVariant(QStringLiteral("T%1").arg(i)) : QVariant());
                q.addBindValue(i == 1 ? 0 : 1);
                q.exec();
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("pickerComboFill"));
        return path;
    }();
    return file;
}

void BM_Baseline_PreparedQSqlQueryActivities(benchmark::State &state)
{
    kl::bench::BenchApplication();
    const kl::TKLPickerSearch list = kl::KLActivityComboSQL(kChosen);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pickerComboBare"));
        db.setDatabaseName(database());
        db.open();
        QComboBox combo;
        QSqlQuery q(db);
        // Must be set before the query is executed. Rows are read once from first to last, so the
        // driver need not keep them for going back.
        q.setForwardOnly(true);
        q.prepare(list.sql);
        for (auto _ : state) {
            combo.clear();
            q.bindValue(QStringLiteral(":chosen_nr"), kChosen);
            q.exec();
            // The positions are looked up once per run, not per row, since record() returns a
            // whole record description by value.
            const int name = q.record().indexOf(QStringLiteral("activityname"));
            const int shortcut = q.record().indexOf(QStringLiteral("shortcut"));
            const int key = q.record().indexOf(QStringLiteral("activity_nr"));
            while (q.next())
                combo.addItem(kl::KLActivityComboText(q.value(key).toString(), q.value(name).toString(),
                                                      q.value(shortcut).toString()),
                              q.value(key));
            if (combo.count() != kRows)
                state.SkipWithError("wrong row count");
        }
        // Ends the active statement before its connection is closed; q itself lives on until the
        // end of the block.
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pickerComboBare"));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Baseline_PreparedQSqlQueryActivities)->Unit(benchmark::kMillisecond);

void BM_ActivityPickerComboReread(benchmark::State &state)
{
    kl::bench::BenchApplication();
    kl::TKLADConnection conn;
    conn.SetName(QStringLiteral("adcPickerComboBench"));
    conn.SetParams(kl::KLDBParamText({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + database()}));
    conn.SetCheckCreateRightsAfterConnect(false);
    conn.AfterConnect = [](kl::TKLADConnection &) {};
    conn.Open();
    // The combo is not handed a connection, so conn becomes the main one before the combo is
    // created. The earlier override is kept to be put back.
    kl::TKLADConnection *previous = kl::KLDBSetMainConnectionOverride(&conn);
    {
        kl::TKLActivityPickerCombobox combo;
        combo.SetActivity_Nr(kChosen);
        // An untimed first read, so that each timed run refills a box that is already full.
        combo.Reread();
        for (auto _ : state) {
            combo.Reread();
            // Besides the count, the choice has to survive the refill: the box must still return
            // the chosen key.
            if (combo.count() != kRows || combo.Activity_Nr() != kChosen)
                state.SkipWithError("wrong row count");
        }
    }
    // Put back after the combo is gone and before conn is closed and destroyed, so that the
    // override does not point to a dead local.
    kl::KLDBSetMainConnectionOverride(previous);
    conn.Close();
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ActivityPickerComboReread)->Unit(benchmark::kMillisecond);

} // namespace pickercombo_bench
