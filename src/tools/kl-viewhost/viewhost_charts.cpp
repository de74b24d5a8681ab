// The chart controls on one form, with sample values instead of a query.
#include "viewhost_charts.h"

#include "chartcontrols.h"
#include "chartfillers.h"
#include "kladquery.h"

#include <QGridLayout>
#include <QWidget>

namespace kl::viewhost {

namespace {

// The hours per project of a month as the time-entry list hands them to its
// pie: the small ones and the smallest of more than ten go into "Weitere".
void fillHoursByProject(TqvKLChart3D &chart, TqvKLChartOptions options)
{
    // Thirteen entries, three more than the ten passed to StripChartValues below, so that folding
    // has something to do. Both pies are filled from this same list.
    const struct {
        const char *caption;
        double hours;
    } projects[] = {
        {"Büroumzug Köln", 42.5},    {"Wartung Süd", 31},         {"Schulung Größe M", 27.25},
        {"Webshop Relaunch", 24},    {"Überstundenausgleich", 19}, {"Netzwerk Düsseldorf", 16.5},
        {"Buchhaltung 2024", 12},    {"Support Hotline", 10.75},   {"Messe Frankfurt", 9},
        {"Angebotserstellung", 7.5}, {"Dokumentation", 6},         {"Interne Besprechung", 2.5},
        {"Reisezeit", 1.25},
    };
    chart.BeginUpdate();
    chart.SetTitle(QStringLiteral("Zeit benötigt"));
    chart.ClearSeries();
    chart.SetSeriesCaption(QStringLiteral("Zeit benötigt"));
    chart.SetValueFormat(QStringLiteral("%0.2fh"));
    for (const auto &p : projects)
        chart.AddChartValue(p.hours, QString::fromUtf8(p.caption), 0);
    // The strip comes before the sort, and the colours are set last, when it is settled which
    // entries remain and in which order.
    chart.StripChartValues(2, 10);
    chart.SortChartValues(20);
    chart.SetStyle(options);
    chart.SetColors();
    chart.EndUpdate();
}

TKLChartItems hoursByMonth()
{
    const double hours[] = {112.5, 98, 131.25, 120, 87.5, 143, 76.75, 64, 118.5, 125, 139.25, 101};
    TKLChartItems points;
    // Months count from 1 and the array from 0: month 3 takes hours[2], which is 131.25, under the
    // caption "3/2024". The array must keep twelve values, or the loop reads past its end.
    for (int month = 1; month <= 12; ++month)
        points.push_back({hours[month - 1], QStringLiteral("%1/2024").arg(month), 0, 0});
    return points;
}

TKLChartItems progressByDate()
{
    const struct {
        const char *date;
        double percent;
    } steps[] = {{"04.03.2024", 5}, {"11.03.2024", 15}, {"18.03.2024", 30}, {"25.03.2024", 35},
                 {"02.04.2024", 55}, {"08.04.2024", 70}, {"15.04.2024", 90}, {"22.04.2024", 100}};
    TKLChartItems points;
    // The dates are passed as caption text only, so the points must already stand in time order
    // here; nothing in this function sorts them.
    for (const auto &s : steps)
        points.push_back({s.percent, QString::fromLatin1(s.date), 0, 0});
    return points;
}

} // namespace

TViewhostView CreateChartsView(const TViewhostContext &)
{
    auto window = std::make_unique<QWidget>();
    window->resize(1200, 760);
    auto *layout = new QGridLayout(window.get());

    // The charts are created without a parent. Adding them to the layout of the window makes them
    // its children, so the window frees them.
    auto *shaded = new TqvKLChart3D();
    shaded->setObjectName(QStringLiteral("chartShaded"));
    fillHoursByProject(*shaded, {klctShowLegend, klctShow3D});
    layout->addWidget(shaded, 0, 0);

    auto *flat = new TqvKLChart3D();
    flat->setObjectName(QStringLiteral("chartFlat"));
    // Differs from the first pie only in the missing klctShow3D; values and folding are the same.
    fillHoursByProject(*flat, {klctShowLegend});
    layout->addWidget(flat, 0, 1);

    auto *bars = new TqvKLDBChart();
    bars->setObjectName(QStringLiteral("chartBars"));
    bars->SetTitle(QStringLiteral("Zeitverbrauch pro Monat"));
    bars->SetChartType(TKLDBChartType::Bar);
    bars->SetPoints(hoursByMonth());
    layout->addWidget(bars, 1, 0);

    auto *area = new TqvKLDBChart();
    area->setObjectName(QStringLiteral("chartArea"));
    area->SetTitle(QStringLiteral("Fortschrittsverlauf in %"));
    area->SetChartType(TKLDBChartType::Area);
    area->SetPoints(progressByDate());
    layout->addWidget(area, 1, 1);
    // The charts already hold their values at this point, so no later start step is given.
    return {std::move(window), {}};
}

TViewhostView CreateProjectChartsView(const TViewhostContext &context)
{
    QString project = context.key;
    if (project.isEmpty()) {
        // A main project is stored as its own parent, which is what the comparison of the two
        // columns selects. Rows with storniert set are left out, and the ordering makes the first
        // row the first project by name.
        const auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr from projects where project_nr = "
                                                        "parent_project_nr and storniert is null order by projectname"),
                                         {}, false);
        // With no such project the key stays empty, and the three calculations below still run
        // with that empty key.
        if (!q->Eof())
            project = q->Fields(0).AsString();
    }
    auto window = std::make_unique<QWidget>();
    window->resize(1200, 760);
    auto *layout = new QGridLayout(window.get());
    auto *months = new TqvKLDBChart();
    months->setObjectName(QStringLiteral("chartHoursByMonth"));
    layout->addWidget(months, 0, 0);
    auto *users = new TqvKLDBChart();
    users->setObjectName(QStringLiteral("chartHoursByUser"));
    layout->addWidget(users, 0, 1);
    auto *progress = new TqvKLDBChart();
    progress->setObjectName(QStringLiteral("chartProgress"));
    // Row 1, column 0, one row high and two columns wide: the progress chart lies under both
    // charts of the first row.
    layout->addWidget(progress, 1, 0, 1, 2);
    // The project key is the third argument here but the fourth in the call for the users. The
    // neighbouring arguments are strings too, so a mix-up would compile and pass the key in the
    // wrong role.
    CalcChartHoursByMonth(months, QString(), project, QString(), 0, 0, klvmAll);
    CalcChartHoursByUser(users, QString(), QString(), project, klfdDateAll, 0, 0, klvmAll);
    CalcChartProjectProgress(progress, project, 0, 0);
    return {std::move(window), {}};
}

} // namespace kl::viewhost
