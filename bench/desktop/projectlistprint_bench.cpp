// The printed project list of 10,000 projects with 3 assigned users each
// (30,000 rows, users shown): the totals, the report and its preparation,
// then the PDF, against the same lines drawn by QPainter on QPdfWriter
// without layout (the goal: at most 3 times as long); and the totals' two
// passes alone (the first, which sums, counted by itself) against one loop
// over the rows that sums their minutes.
#include "kl_benchapp.h"
#include "kl_reportbench.h"

#include "projectlistprint.h"
#include "projectlistprintreport.h"

#include <QDateTime>
#include <QMetaType>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kl;

// These counts fix the size of the whole run. With one main project and its 9 subprojects per
// group, 50 x 20 groups give 10,000 projects, and 3 users each make 30,000 rows; changing one
// count changes both the report's length and the floor it is compared with.
constexpr int kClients = 50;
constexpr int kMainProjects = 20;     // per client
constexpr int kSubprojects = 9;       // per main project: 50 x 20 x 10 = 10,000 projects
constexpr int kUsers = 3;             // per project

// The kind fills the first group as 8 hexadecimal digits and n the last as 12 decimal digits, both
// padded with zeros: benchKey(3, 17) gives {00000003-0000-4000-8000-000000000017}. The callers use
// kind 1 for users, 2 for clients and 3 for projects, so equal numbers of different kinds never
// give the same key.
QString benchKey(int kind, int n)
{
    return QStringLiteral("{%1-0000-4000-8000-%2}").arg(kind, 8, 16, QLatin1Char('0')).arg(n, 12, 10, QLatin1Char('0'));
}

// The rows as the list's statement gives them with users shown.
TKLExportRows benchRows()
{
    TKLExportRows rows;
    // The order matters: each row's values are given by position, so a field added or moved here
    // needs its value at the same place in the row below.
    const QList<QPair<const char *, int>> fields{
        {"project_nr", QMetaType::QString},     {"parent_project_nr", QMetaType::QString},
        {"client_nr", QMetaType::QString},      {"clientname", QMetaType::QString},
        {"clientid", QMetaType::Int},           {"projectname", QMetaType::QString},
        {"mainprojectname", QMetaType::QString}, {"projectnumber", QMetaType::QString},
        {"state", QMetaType::Int},              {"priority", QMetaType::Int},
        {"accountmode", QMetaType::Int},        {"timeaccount", QMetaType::Int},
        {"minutesneeded", QMetaType::Int},      {"minutesneededuser", QMetaType::Int},
        {"minutesestimated", QMetaType::Int},   {"startdate", QMetaType::QDateTime},
        {"enddate", QMetaType::QDateTime},      {"assigneduser_nr", QMetaType::QString},
        {"getpricefrom", QMetaType::Int},       {"billingunit", QMetaType::Int},
        {"priceperbillingunit", QMetaType::Double}, {"currency_lcid", QMetaType::Int},
        {"firstname_assigned", QMetaType::QString}, {"lastname_assigned", QMetaType::QString}};
    for (const auto &f : fields)
        rows.AddField(QString::fromLatin1(f.first), f.second);
    // The print's own fields have to come after the list's fields, because the padding loop below
    // fills everything from the end of the given values up to FieldCount().
    KLProjectPrintAddFields(rows);
    const QDateTime start(QDate(2024, 3, 1), QTime(0, 0));
    int project = 0;
    for (int c = 0; c < kClients; ++c)
        for (int m = 0; m < kMainProjects; ++m) {
            // The number of the group's first project serves as the parent of the whole group.
            // Projects 10 to 19 all have parent 10, and project 10 is therefore its own parent.
            const int main = project;
            // The bound is inclusive: s = 0 is the main project and 1 to 9 are its subprojects.
            // The project number advances once per project, not per user row, and runs on across
            // groups and clients, so it stays unique from 0 to 9,999.
            for (int s = 0; s <= kSubprojects; ++s, ++project)
                for (int u = 0; u < kUsers; ++u) {
                    // Values built from the project number repeat on its three rows; only those
                    // built from u differ. Project 21 has state 1, priority 2, account mode 0, no
                    // estimate and a start on 22 March, while its users carry 10, 20 and 30
                    // minutes beside the same 90 on each row.
                    QVariantList values{benchKey(3, project), benchKey(3, main), benchKey(2, c),
                                 QStringLiteral("Kunde %1").arg(c), c + 1000,
                                 s == 0 ? QStringLiteral("Hauptprojekt %1").arg(main)
                                        : QStringLiteral("Teilprojekt %1").arg(project),
                                 QStringLiteral("Hauptprojekt %1").arg(main), QStringLiteral("P-%1").arg(project),
                                 project % 4, 1 + project % 5, project % 7 == 0 ? 0 : 2, 1, 90, 10 * (u + 1),
                                 project % 3 == 0 ? 0 : 120, start.addDays(project % 40),
                                 start.addDays(30 + project % 60), benchKey(1, u), project % 3, 15, 80.0, 1031,
                                 QStringLiteral("Vorname%1").arg(u), QStringLiteral("Nachname%1").arg(u)};
                    // the print's own fields as the read gives them: 0 and false
                    for (int i = int(values.size()); i < rows.FieldCount(); ++i)
                        values << (rows.FieldDataType(i) == QMetaType::Bool ? QVariant(false) : QVariant(0));
                    rows.AddRow(values);
                }
        }
    return rows;
}

QList<TKLProjectTreeColumn> benchColumns()
{
    return {{vtcProjectname, QStringLiteral("Projekt"), true, 0},
            {vtcProjectnumber, QStringLiteral("Projektnr."), true, 1},
            {vtcState, QStringLiteral("Status"), true, 2},
            {vtcPriority, QStringLiteral("Priorität"), true, 3},
            {vtcStartDate, QStringLiteral("Beginn"), true, 4},
            {vtcEndDate, QStringLiteral("Ende"), true, 5},
            {vtcMinutesEstimated, QStringLiteral("Geschätzt"), true, 6},
            {vtcMinutesNeededTotal, QStringLiteral("Zeit ben."), true, 7},
            {vtcMinutesNeededUser, QStringLiteral("Zeit benötigt"), true, 8},
            {vtcProgress_target, QStringLiteral("Plan"), true, 9},
            {vtcBillingUnit, QStringLiteral("Takt"), true, 10}};
}

void BM_ProjectListPrintToPdf(benchmark::State &state)
{
    bench::BenchApplication();
    const TKLExportRows source = benchRows();
    QTemporaryDir dir;
    // Both objects live outside the lambda because it returns a pointer to what the engine
    // prepared, which must still exist after the lambda has ended. The engine is declared last, so
    // it is also destroyed before the report it was built on.
    std::unique_ptr<report::TKLReport> report;
    std::unique_ptr<report::TKLReportEngine> engine;
    bench::BenchReportPdfAgainstFloor(
        state, true,
        [&](QString &failure) -> const report::TKLPreparedReport * {
            // The old engine goes first: it was constructed on the report that the next line
            // replaces. On the first call there is none and the reset does nothing.
            engine.reset();
            report = std::make_unique<report::TKLReport>();
            engine = std::make_unique<report::TKLReportEngine>(*report);
            TKLProjectListReportInput in;
            in.options = KLProjectPrintReportOptions(QString(), false, true, true);
            in.listShowsUsers = true;
            // This is the key of user 0, who has one 10-minute row in each project, so the current
            // user's share is never empty.
            in.currentUser_nr = benchKey(1, 0);
            in.cells.useProjectAssignments = true;
            // A fixed day keeps the result independent of the date of the run. The projects start
            // between 1 March and 9 April and end from 31 March on, so on this day some have
            // begun, others have not, and none is over.
            in.cells.today = TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 14), QTime(0, 0)));
            in.columns = KLProjectPrintColumns(benchColumns(), in.cells, true);
            // Each call works on a copy of its own, since the totals are written into the rows and
            // the source has to stay as it was.
            in.rows = std::make_shared<TKLExportRows>(source);
            KLProjectPrintComputeTotals(*in.rows, {QString(), true, in.currentUser_nr});
            // The report is prepared only if building it succeeded. Either step can leave its
            // reason in failure, and the null pointer tells the caller that there is nothing to
            // print.
            if (!KLBuildProjectListReport(*engine, in, &failure) || !engine->Prepare(&failure))
                return nullptr;
            return &engine->Prepared();
        },
        dir.path());
}
BENCHMARK(BM_ProjectListPrintToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The results to read are the counters, taken with a separate clock; the benchmark's own time also
// covers the copying of the rows and the comparison loop.
void BM_ProjectListTotals(benchmark::State &state)
{
    const TKLExportRows source = benchRows();
    double totalsMs = 0, firstMs = 0, loopMs = 0;
    for (auto _ : state) {
        // a copy of its own, as the print reads its rows fresh (untimed: no
        // row shared with the source when the totals write into it)
        TKLExportRows rows = source;
        const int first = rows.FindField(QStringLiteral("project_nr"));
        // Writing each key back unchanged alters no value, but it makes any separation from the
        // source happen here, before the clock starts.
        for (int r = 0; r < rows.RecordCount(); ++r)
            rows.SetAt(r, first, rows.At(r, first));
        auto start = std::chrono::steady_clock::now();
        const TProjectTotals totals = KLProjectPrintTotals(rows, {QString(), true, benchKey(1, 0)});
        // The clock is not restarted after this reading, so the total below includes the first
        // pass: 12 ms here and 20 ms there would mean 8 ms for the second pass.
        firstMs += bench::BenchMsSince(start);
        KLProjectPrintApplyTotals(rows, totals, QString());
        totalsMs += bench::BenchMsSince(start);
        // the floor: one loop over the rows summing their minutes by reading each field by name
        start = std::chrono::steady_clock::now();
        qint64 sum = 0;
        const int needed = rows.FindField(QStringLiteral("minutesneededuser"));
        const int project = rows.FindField(QStringLiteral("project_nr"));
        // Each row adds its minutes and the length of its key, so one integer and one string are
        // read per row. With keys of 38 characters, the row of user 0 adds 10 + 38 = 48.
        for (rows.First(); !rows.Eof(); rows.Next())
            sum += rows.AsInteger(needed) + rows.AsString(project).size();
        // Without this the unused sum would allow the compiler to drop the loop that is being
        // timed.
        benchmark::DoNotOptimize(sum);
        loopMs += bench::BenchMsSince(start);
    }
    const double runs = double(state.iterations());
    state.counters["totals_ms"] = totalsMs / runs;
    state.counters["first_pass_ms"] = firstMs / runs;
    state.counters["loop_ms"] = loopMs / runs;
    // Both sums cover the same iterations, so their quotient equals that of the averages; a loop
    // time of zero gives 0 instead of a division by zero.
    state.counters["ratio"] = loopMs > 0 ? totalsMs / loopMs : 0;
    state.counters["rows"] = double(source.RecordCount());
}
BENCHMARK(BM_ProjectListTotals)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
