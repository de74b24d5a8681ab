// The project dialog's pages opened on a project with 100,000 time entries
// against the same pages on a project without any, in the same run (SQLite):
// the pages built, the tabs set and the general page's delayed read run; no
// list reads before its page is shown, so the time stays the same ("x_bare":
// the large project's time as a multiple of the empty one's; the goal is 1).
// For contrast, the times page of the large project shown and its 100,000
// entries read.
#include "projecteditpages.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "timestampstree.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <map>
#include <memory>

// A namespace of its own (the unity build compiles the benchmarks in batches).
namespace projecteditpages_bench {

using namespace kl;

constexpr int kEntries = 100000;
const QDateTime kNow(QDate(2025, 6, 15), QTime(18, 0));
const QString kClient = QStringLiteral("{5E000000-0000-4000-8000-000000000001}");
const QString kUser = bench::BenchNumberedKey(u'5', 900);
const QString kLarge = bench::BenchNumberedKey(u'6', 900);
const QString kEmpty = bench::BenchNumberedKey(u'6', 901);

QString entryKey(int n) { return bench::BenchNumberedKey(u'9', n); }

bench::BenchFileDb g_db;
std::unique_ptr<QTemporaryDir> g_dir;
double g_emptySeconds = 0;

// The large project's entries: 45 minutes each in June 2025, the month the
// times page shows at first.
bool fillPagesTimes(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("pagesFill"), failure, [](QSqlQuery &q) {
        bool ok = q.exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, active, "
                                        "loginmode, accessmode, securitylevel) "
                                        "values ('%1', 'U', 'Vorname', 'Nachname', 1, 1, 0, 0, 0)")
                             .arg(kUser));
        ok = ok && q.exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, currency_lcid, "
                                         "securitylevel) values ('%1', 'Kunde', 1, 1, 1031, 0)")
                              .arg(kClient));
        ok = ok && q.prepare(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                            "projectname, state, accountmode, billingunit, priceperbillingunit, "
                                            "getpricefrom, securitylevel) values (?, ?, ?, ?, 0, 2, 15, 25, 0, 0)"));
        for (const auto &[key, name] : {std::pair{kLarge, QStringLiteral("Groß")}, {kEmpty, QStringLiteral("Leer")}}) {
            q.addBindValue(key);
            q.addBindValue(key);
            q.addBindValue(kClient);
            q.addBindValue(name);
            ok = ok && q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, "
                                            "tilltime, minutesneeded, minutespause, state, manualentry) "
                                            "values (?, ?, ?, ?, ?, ?, 45, 0, 0, 0)"));
        for (int n = 0; ok && n < kEntries; ++n) {
            const QDateTime from(QDate(2025, 6, 1 + n % 28), QTime(6, 0).addSecs((n / 28) % 600 * 60));
            q.addBindValue(entryKey(n));
            q.addBindValue(kUser);
            q.addBindValue(kLarge);
            q.addBindValue(QDateTime(from.date(), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            q.addBindValue(from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            q.addBindValue(from.addSecs(2700).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            ok = q.exec();
        }
        return ok;
    });
}

void setUpPagesDb()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("pagestimes.sqlite"), QStringLiteral("adcPagesBench"), 1,
                                  kNow, [](QString &failure) { return fillPagesTimes(failure); });
}

// The dialog as the pages see it: a saved main project without subprojects.
class BenchPageHost : public TKLProjectEditPageHost {
public:
    explicit BenchPageHost(QString project) : m_project(std::move(project)) {}
    QString ProjectNr() const override { return m_project; }
    QString ClientNr() const override { return kClient; }
    QString MainProjectNr() const override { return m_project; }
    QString ProjectName() const override { return QStringLiteral("Projekt"); }
    bool IsMainproject() const override { return true; }
    bool IsMainProjectWithSubprojects() const override { return false; }
    bool IsNeverSaved() const override { return false; }
    int ProjectState() const override { return 0; }
    bool IsReadOnly() const override { return false; }
    bool IsArchived() const override { return false; }
    bool IsTeamProject() const override { return true; }
    bool NoEvents() const override { return false; }
    bool IsOkEnabled() const override { return false; }
    bool EnsureSaved() override { return true; }
    void FocusProjectName() override {}
    void RefreshControls() override {}
    void SwitchTimeAccountOff() override {}
    QWidget *ListArea(int page) override
    {
        const auto it = areas.find(page);
        return it == areas.end() ? nullptr : it->second;
    }
    std::map<int, QWidget *> areas;

private:
    QString m_project;
};

// The window with the sixteen tabs, the pages built and shown on the
// general page, until its delayed read has run; then, when asked, the times
// page shown until it has read. The number of pages read.
int openPages(const QString &project, bool showTimes)
{
    BenchPageHost host(project);
    QWidget window;
    window.resize(1000, 650);
    auto *column = new QVBoxLayout(&window);
    auto *pc = new QTabWidget(&window);
    column->addWidget(pc);
    TKLProjectEditPages pages(host, &window);
    for (int p = 0; p < KLProjectEditPageCount; ++p) {
        QWidget *page = pages.PageWidget(p);
        if (!page) {
            page = new QWidget(pc);
            host.areas[p] = page;
        }
        pc->addTab(page, KLProjectEditPageCaption(p));
    }
    pages.Attach(pc);
    window.show();
    pages.AfterShow();
    auto *detail = window.findChild<QTimer *>(QStringLiteral("TimerReadDetailData"));
    QElapsedTimer clock;
    clock.start();
    while (detail && detail->isActive() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    if (showTimes) {
        pages.TimesTree()->IsThread = false;
        pc->setCurrentIndex(int(TKLProjectEditPage::Zeiten));
        while (pages.ReadCount(int(TKLProjectEditPage::Zeiten)) == 0 && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    int read = 0;
    for (int p = 0; p < KLProjectEditPageCount; ++p)
        read += pages.ReadCount(p);
    return read;
}

void BM_Baseline_OpenPagesOfAProjectWithoutEntries(benchmark::State &state)
{
    setUpPagesDb();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcPagesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    g_emptySeconds = bench::BenchTimeListReads(state, 0, [] { openPages(kEmpty, false); },
                                               [] { return 0; }, "page read");
}
BENCHMARK(BM_Baseline_OpenPagesOfAProjectWithoutEntries)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenPagesOfAProjectWith100000Entries(benchmark::State &state)
{
    setUpPagesDb();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcPagesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    int read = 0;
    const double seconds = bench::BenchTimeListReads(state, 0, [&] { read = openPages(kLarge, false); },
                                                     [&] { return read; }, "page read");
    bench::BenchSetXBare(state, seconds, g_emptySeconds);
}
BENCHMARK(BM_OpenPagesOfAProjectWith100000Entries)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TimesPageOfAProjectWith100000Entries(benchmark::State &state)
{
    setUpPagesDb();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcPagesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    int read = 0;
    const double seconds = bench::BenchTimeListReads(state, 1, [&] { read = openPages(kLarge, true); },
                                                     [&] { return read; }, "page read");
    bench::BenchSetXBare(state, seconds, g_emptySeconds);
}
BENCHMARK(BM_TimesPageOfAProjectWith100000Entries)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace projecteditpages_bench
