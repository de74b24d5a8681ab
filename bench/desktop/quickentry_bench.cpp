// The service-template search behind the project-item quick entry's preview,
// run once per keystroke while "Support" is typed, over 50,000 catalog items
// of an SQLite file: through the quick entry's search (bound values, the
// main connection; the first row taken, the others counted) against a bare
// prepared QSqlQuery of the same SELECT on the same file reading its result
// row by row and doing the same.
#include "kl_quickentryrules.h"

#include "dbparams.h"
#include "kl_benchapp.h"
#include "kladconnection.h"

#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int kItems = 50000;
const QString kTyped = QStringLiteral("Support");
// The SELECT as the quick entry's search reaches SQLite.
const QString kBareSelect = QStringLiteral(
    "select catalogitem_nr,itemname,itemnumber from catalogitems where storniert is null and "
    "((upper(itemname) like upper(?) escape '!') or (itemnumber = ?) ) and active <> 0");

const QString &database()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("catalog.db"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("quickFill"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("create table catalogitems (catalogitem_nr varchar(38) primary key, "
                                  "itemname varchar(255), itemnumber integer, active integer, storniert datetime)"));
            db.transaction();
            q.prepare(QStringLiteral("insert into catalogitems values (?, ?, ?, ?, NULL)"));
            for (int i = 1; i <= kItems; ++i) {
                q.addBindValue(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')));
                // One item in a thousand is a support template.
                q.addBindValue(i % 1000 == 0 ? QStringLiteral("Support-Pauschale %1").arg(i)
                                             : QStringLiteral("Leistung %1").arg(i));
                q.addBindValue(i);
                q.addBindValue(i % 7 == 0 ? 0 : 1);
                q.exec();
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("quickFill"));
        return path;
    }();
    return file;
}

// The prefixes typed one key at a time: "S", "Su", ..., "Support".
QStringList keystrokes()
{
    QStringList prefixes;
    for (int n = 1; n <= kTyped.size(); ++n)
        prefixes << kTyped.left(n);
    return prefixes;
}

void BM_Baseline_QSqlQueryTemplateSearch(benchmark::State &state)
{
    kl::bench::BenchApplication();
    const QStringList typed = keystrokes();
    qint64 found = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("quickBare"));
        db.setDatabaseName(database());
        db.open();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(kBareSelect);
        for (auto _ : state) {
            for (const QString &text : typed) {
                q.bindValue(0, QString(u'%' + text + u'%'));
                q.bindValue(1, -1);
                q.exec();
                // The result read row by row; the first row as the preview
                // shows it, the others counted.
                kl::TKLQuickItemTemplates first;
                while (q.next()) {
                    const QVariantList row{q.value(0), q.value(1), q.value(2)};
                    if (first.count++ == 0) {
                        first.catalogitem_nr = row.at(0).toString();
                        first.itemname = row.at(1).toString();
                        first.itemnumber = row.at(2).toInt();
                    }
                    benchmark::DoNotOptimize(row);
                }
                found += first.count;
                benchmark::DoNotOptimize(first);
            }
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("quickBare"));
    state.SetItemsProcessed(state.iterations() * typed.size());
    state.counters["rows"] = double(found) / double(std::max<qint64>(1, state.iterations()));
}
BENCHMARK(BM_Baseline_QSqlQueryTemplateSearch)->Unit(benchmark::kMillisecond);

void BM_QuickItemTemplateSearch(benchmark::State &state)
{
    kl::bench::BenchApplication();
    const QStringList typed = keystrokes();
    kl::TKLADConnection conn;
    conn.SetName(QStringLiteral("adcQuickBench"));
    conn.SetParams(kl::KLDBParamText({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + database()}));
    conn.SetCheckCreateRightsAfterConnect(false);
    conn.AfterConnect = [](kl::TKLADConnection &) {};
    conn.Open();
    kl::TKLADConnection *previous = kl::KLDBSetMainConnectionOverride(&conn);
    qint64 found = 0;
    for (auto _ : state) {
        for (const QString &text : typed) {
            const kl::TKLQuickItemTemplates first = kl::KLQuickItemFindTemplates(text);
            found += first.count;
            benchmark::DoNotOptimize(first);
        }
    }
    kl::KLDBSetMainConnectionOverride(previous);
    conn.Close();
    state.SetItemsProcessed(state.iterations() * typed.size());
    state.counters["rows"] = double(found) / double(std::max<qint64>(1, state.iterations()));
}
BENCHMARK(BM_QuickItemTemplateSearch)->Unit(benchmark::kMillisecond);

} // namespace
