// Opening a dialog with ten phrase memos over 5,000 phrases: each memo reads
// its own shortcut list on its first expansion (F4 after a shortcut), so the
// dialog pays ten shortcut queries. Against it: one shared shortcut query of
// the same SELECT on the same file with ten lookups in the list it gives.
// The counter "per_memo" is the time of one memo's first expansion.
#include "qvKLMemo.h"

#include "dbparams.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"
#include "kladconnection.h"

#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace textphrasememo_bench {

// The fill writes this many rows and the baseline demands the same number back, so the filter of
// the select below must let every filled row through. It does, as each row gets active 1 and a
// null storniert.
constexpr int kPhrases = 5000;
constexpr int kMemos = 10;
const QString kShortcutSelect = QStringLiteral(
    "select textphrase_nr, shortcut from textphrases where storniert is null and (active <> 0 or active is null)");

// The phrase file is built on the first call and shared by both benchmarks. dir must be declared
// before file, because the initializer of file asks it for the path. The directory goes away with
// the statics at process exit.
const QString &database()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("phrases.db"));
        QString failure;
        kl::bench::BenchFillSqlite(path, QStringLiteral("memoFill"), failure, [](QSqlQuery &q) {
            if (!q.exec(QStringLiteral("create table textphrases (textphrase_nr varchar(38) primary key, shortcut "
                                       "varchar(5), textphrase text, groupid integer, isglobal integer, active "
                                       "integer, creator_nr varchar(38), storniert timestamp)")))
                return false;
            q.prepare(QStringLiteral("insert into textphrases values (?, ?, ?, 0, 1, 1, null, null)"));
            for (int i = 1; i <= kPhrases; ++i) {
                // The number is padded to 12 digits, so i = 42 ends in 000000000042 and the key
                // has exactly the 38 characters of its column.
                q.addBindValue(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')));
                // the memo's shortcut is the last row: every lookup walks the list
                q.addBindValue(i == kPhrases ? QStringLiteral("MFG") : QStringLiteral("K%1").arg(i));
                q.addBindValue(QStringLiteral("Baustein Nummer %1 mit etwas Text").arg(i));
                if (!q.exec())
                    return false;
            }
            return true;
        });
        return path;
    }();
    return file;
}

QString params()
{
    return kl::KLDBParamText({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + database()});
}

void BM_Baseline_OneSharedShortcutQuery(benchmark::State &state)
{
    kl::bench::BenchApplication();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("memoBare"));
        db.setDatabaseName(database());
        db.open();
        for (auto _ : state) {
            QSqlQuery q(db);
            // Forward-only spares Qt from caching rows that are read just once.
            q.setForwardOnly(true);
            q.exec(kShortcutSelect);
            std::vector<std::pair<QString, QString>> list;
            while (q.next())
                list.emplace_back(q.value(1).toString(), q.value(0).toString());
            int found = 0;
            // Trimming and the case-blind compare let "mfg" match the stored "MFG". The break
            // allows one hit per lookup, so found reaches 10 only if all ten succeed.
            for (int m = 0; m < kMemos; ++m)
                for (const auto &entry : list)
                    if (entry.first.trimmed().compare(QStringLiteral("mfg"), Qt::CaseInsensitive) == 0) {
                        ++found;
                        break;
                    }
            if (found != kMemos || int(list.size()) != kPhrases)
                state.SkipWithError("wrong row count");
        }
        db.close();
    }
    // Must come after the block above: Qt warns when a connection is removed while a QSqlDatabase
    // or query still uses it.
    QSqlDatabase::removeDatabase(QStringLiteral("memoBare"));
}
BENCHMARK(BM_Baseline_OneSharedShortcutQuery)->Unit(benchmark::kMillisecond);

void BM_DialogWithTenMemosFirstExpansion(benchmark::State &state)
{
    kl::bench::BenchApplication();
    kl::bench::BenchMainOverride main(params(), QStringLiteral("adcMemoBench"));
    for (auto _ : state) {
        // Keeps all ten memos alive together, as in an open dialog. They are destroyed at the end
        // of the iteration, inside the measured time.
        std::vector<std::unique_ptr<kl::TqvKLMemo>> memos;
        int expanded = 0;
        for (int m = 0; m < kMemos; ++m) {
            auto memo = std::make_unique<kl::TqvKLMemo>();
            memo->Loaded();
            memo->setPlainText(QStringLiteral("mfg"));
            // setPlainText leaves the cursor at the start, but the shortcut has to stand before it
            // when F4 arrives.
            memo->moveCursor(QTextCursor::End);
            QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
            // sendEvent delivers synchronously, so the event may live on the stack and the text
            // can be checked right after.
            QApplication::sendEvent(memo.get(), &f4);
            // An expanded memo begins with the phrase "Baustein Nummer 5000 ...", an unexpanded
            // one still with "mfg".
            expanded += memo->toPlainText().startsWith(QStringLiteral("Baustein")) ? 1 : 0;
            memos.push_back(std::move(memo));
        }
        if (expanded != kMemos)
            state.SkipWithError("a memo did not expand");
    }
    // The rate is memos per second and kInvert turns it into seconds per memo: 20 iterations in 4
    // s are 200 memos, 50 per second, so 0.02 s each.
    state.counters["per_memo"] =
        benchmark::Counter(double(state.iterations()) * kMemos, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DialogWithTenMemosFirstExpansion)->Unit(benchmark::kMillisecond);

} // namespace textphrasememo_bench
