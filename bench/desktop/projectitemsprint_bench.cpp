// The printed list of 5,000 project items of 20 projects in 4 categories,
// grouped by project and category with the money columns: the item data set
// and the print model (texts, groups and sums) taken from the nodes, then the
// report built on the engine and prepared. The counters give each share in
// milliseconds and the whole per item.
#include "kl_benchapp.h"
#include "kl_reportengine.h"
#include "projectitemdataset.h"
#include "projectitemnodestore.h"
#include "projectitemprint.h"
#include "projectitemsreport.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace kl;

constexpr int kProjects = 20;
constexpr int kCategories = 4;
constexpr int kItemsPerCategory = 63;   // 20 x 4 x 63 = 5,040 items

// The kind fills the first block as eight hex digits, n the last as twelve decimal ones:
// benchKey(3, 1) is {00000003-0000-4000-8000-000000000001}. A kind of its own for items, projects,
// units, clients, categories and users keeps equal numbers from giving equal keys.
QString benchKey(int kind, int n)
{
    return QStringLiteral("{%1-0000-4000-8000-%2}").arg(kind, 8, 16, QLatin1Char('0')).arg(n, 12, 10, QLatin1Char('0'));
}

// Builds three levels: project, category, item. A parent is added before its children, because add
// returns the node they are hung on. Group nodes carry only their type and text; the items repeat
// the project and category data in their own fields.
void buildList(TKLProjectItemNodeTree &tree)
{
    const QString units[] = {QString::fromUtf16(KLItemUnitHours), QString::fromUtf16(KLItemUnitPercent), benchKey(3, 1)};
    // Counts on across all projects and categories, from 0 to 5,039, so each item key is unique.
    // The values taken from n by remainder therefore vary independently of where a category
    // starts.
    int n = 0;
    for (int p = 0; p < kProjects; ++p) {
        TProjectItemRec project;
        project.Nodetype = ntpiProject;
        project.groupbytext = QStringLiteral("Projekt %1").arg(p);
        PVirtualNode projectNode = tree.add(nullptr, project);
        for (int k = 0; k < kCategories; ++k) {
            TProjectItemRec category;
            category.Nodetype = ntpiCategory;
            category.groupbytext = QStringLiteral("Kategorie %1").arg(k);
            PVirtualNode categoryNode = tree.add(projectNode, category);
            for (int i = 0; i < kItemsPerCategory; ++i, ++n) {
                TProjectItemRec item;
                item.Nodetype = ntpiProjectItem;
                item.ProjectItem_Nr = benchKey(1, n);
                item.projectitemname = QStringLiteral("Leistung Nummer %1 für den Kunden").arg(n);
                item.project_nr = benchKey(2, p);
                item.projectname = QStringLiteral("Projekt %1").arg(p);
                item.mainprojectname = item.projectname;
                item.clientname = QStringLiteral("Kunde");
                item.client_nr = benchKey(4, 1);
                item.itemcategory_nr = benchKey(5, k);
                item.itemcategoryname = QStringLiteral("Kategorie %1").arg(k);
                item.categorycolor = 0x3080F0;
                item.itemdate = TDateTime(45352 + n % 30);
                // Quarter steps from 0.25 to 1.75 (n = 6 gives 7 x 0.25). A float holds these
                // exactly, so the quantities themselves bring no rounding into the sums.
                item.quantity = float(1 + n % 7) * 0.25f;
                item.itemunit_nr = units[n % 3];
                item.itemunitname = QStringLiteral("Std.");
                item.PricePayable.value = 12345 + n % 100;
                item.PriceAccountable.value = 23457 + n % 100;
                item.currency_lcid = 1031;
                // Items 0, 5, 10 and so on are not accountable, so every category of 63 items
                // mixes both kinds.
                item.accountable = n % 5 != 0;
                item.user_nr = benchKey(6, n % 3);
                item.username = QStringLiteral("Mitarbeiter %1").arg(n % 3);
                tree.add(categoryNode, item);
            }
        }
    }
}

QList<TKLProjectItemsTreeColumn> benchColumns()
{
    return {{vtcpiProjectItemname, QStringLiteral("Leistung")},   {vtcpiItemdate, QStringLiteral("Erbracht")},
            {vtcpiUsername, QStringLiteral("Mitarbeiter")},       {vtcpiPricePayable, QStringLiteral("Einkaufspreis")},
            {vtcpiPriceAccountable, QStringLiteral("Verkaufspreis")}, {vtcpiQuantity, QStringLiteral("Menge")},
            {vtcpiTotalPayable, QStringLiteral("Gesamt(EK)")},    {vtcpiTotalAccountable, QStringLiteral("Gesamt(VK)")},
            {vtcpiTotal, QStringLiteral("Gewinn")}};
}

// The tree is built once, outside the timing. Each run then goes through rows, print model, report
// and prepared pages afresh, with nothing kept from the run before.
void BM_ProjectItemsPrintPrepare(benchmark::State &state)
{
    bench::BenchApplication();
    TKLProjectItemNodeTree tree;
    buildList(tree);
    TKLProjectItemsDatasetSource source;
    source.root = tree.root();
    // The grouping is set twice, here for the rows and below in the layout for columns and model.
    // Change both together, or the rows and the model would be grouped by different rules.
    source.groupBy = klgbpiProject;
    source.groupByCategory = true;
    TKLProjectItemsPrintLayout layout;
    layout.groupBy = klgbpiProject;
    layout.groupByCategory = true;
    // Answers every project key with an empty name, so that the model needs no database.
    const auto projectName = [](const QString &) { return QString(); };
    double modelMs = 0, buildMs = 0, prepareMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TKLProjectItemsReportInput input;
        input.options.Initialize();
        input.options.reporttitle = QStringLiteral("Projektleistungen");
        input.options.orientation = poLandscape;
        // The rows come from the nodes, the columns are fitted to the layout, and the model is
        // made from both. The input then shares ownership of the finished, constant model.
        input.model = std::make_shared<const TKLProjectItemsPrintModel>(KLProjectItemsPrintModelOf(
            KLProjectItemsDatasetRows(source), KLProjectItemsReportColumns(benchColumns(), layout), layout, {},
            projectName));
        modelMs += timer.nsecsElapsed() / 1e6;
        timer.restart();
        // Declared before the engine, which is constructed on it, so it is also destroyed after
        // it. Creating both counts towards the build share.
        report::TKLReport report;
        report::TKLReportEngine engine(report);
        QString error;
        // A failure leaves the function at once, so no counters are written from a partial run.
        if (!KLBuildProjectItemsReport(engine, input, &error)) {
            state.SkipWithError("the report cannot be built");
            return;
        }
        buildMs += timer.nsecsElapsed() / 1e6;
        timer.restart();
        if (!engine.Prepare(&error)) {
            state.SkipWithError("the report cannot be prepared");
            return;
        }
        prepareMs += timer.nsecsElapsed() / 1e6;
        // Keeps the compiler from treating the prepared result as unused.
        benchmark::DoNotOptimize(engine.Prepared());
    }
    const double runs = double(state.iterations());
    state.counters["model_ms"] = modelMs / runs;
    state.counters["build_ms"] = buildMs / runs;
    state.counters["prepare_ms"] = prepareMs / runs;
    // The sums cover all runs and are in milliseconds, hence the factor 1000 and the division by
    // runs. With 1,512 ms in three runs, one run takes 504 ms, and 5,040 items give 100
    // microseconds each.
    state.counters["per_item_us"] = (modelMs + buildMs + prepareMs) * 1000.0 / runs / (kProjects * kCategories * kItemsPerCategory);
}
BENCHMARK(BM_ProjectItemsPrintPrepare)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
