// The chart controls on the offscreen platform: the pie as the lists fill it
// (fold, sort, style, colours in its slices), the SQL-fed chart's series and
// colours, the tool-button column, the commands, the image saved as PNG and
// read back, the print and the copy in its own window.

#include "chartcontrols.h"

#include "chartlayout.h"
#include "kl_iconlists.h"
#include "kl_popupmenu.h"

#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QImageReader>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>

using namespace kl;

namespace {

// Runs the pie and the SQL-fed chart without a database, with values handed over directly, and
// checks the Qt series, scene items, buttons and files that result. The pies are filled in one
// order: BeginUpdate, clearing, value format, values, fold, sort, style, colours, EndUpdate. Cases
// that measure the layout show the chart at a fixed size and let pending events run before they
// look at it. Expected colours mostly come from the palette function itself, so those checks are
// about which entry a position takes, not about its shade.
QColor paletteQColor(int index)
{
    const TColor c = KLChartPaletteColor(index);
    // TColor keeps red in the lowest byte and blue in the third, the reverse of QRgb, so the
    // channels are taken out one by one: 0xFF9B82 becomes QColor(130, 155, 255).
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Gives each test a temporary directory of its own, which is deleted with the fixture, and the
// common way to fill a pie.
class ChartControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateIconModules(KLCurrentGuiMode());
        // A fatal failure here keeps the test body from running, so no test writes its files to a
        // path that does not exist.
        ASSERT_TRUE(dir.isValid());
    }

    // The pie as the time-entry list fills it, with twelve values of 20 to 31
    // hours: 9 slices and "Weitere", which the last sort puts first.
    void fill(TqvKLChart3D &chart, TqvKLChartOptions options)
    {
        chart.BeginUpdate();
        chart.SetTitle(QString());
        chart.ClearSeries();
        chart.SetSeriesCaption(QStringLiteral("Zeit benötigt"));
        chart.SetValueFormat(QStringLiteral("%0.2fh"));
        for (int v : {25, 20, 31, 22, 29, 24, 21, 27, 30, 23, 28, 26})
            chart.AddChartValue(v, QStringLiteral("Projekt %1").arg(v), 0);
        // The fold leaves ten slices: 20, 21 and 22 merge into one of 63, and the nine values from
        // 23 to 31 stay as they are.
        chart.StripChartValues(2, 10);
        // Sorting has to follow the fold, because the merged slice finds its place by its sum: 63
        // stands before 31.
        chart.SortChartValues(20);
        chart.SetStyle(options);
        // Colours are expected by final position, so they are given out after folding and sorting;
        // earlier, they would belong to an order that no longer holds.
        chart.SetColors();
        chart.EndUpdate();
        chart.Displaystatus();
    }

    QTemporaryDir dir;
};

TEST_F(ChartControls, PieHoldsTheFoldedSortedAndColouredValuesAsSlices)
{
    TqvKLChart3D chart;
    chart.resize(600, 400);
    fill(chart, {klctShowLegend, klctShow3D});
    QPieSeries *series = chart.GetMySeries();
    ASSERT_NE(series, nullptr);
    const QList<QPieSlice *> slices = series->slices();
    ASSERT_EQ(slices.size(), 10);
    // the legend names the slices, so they show value and share
    EXPECT_EQ(slices[0]->label(), QStringLiteral("63,00h (20,6 %)"));
    // The twelve values add up to 306, so the merged 63 is 20.59 percent, shown as 20,6, and the
    // 31 of the next slice is 10.13 percent, shown as 10,1.
    EXPECT_DOUBLE_EQ(slices[0]->value(), 20 + 21 + 22);
    EXPECT_TRUE(slices[0]->isExploded());
    EXPECT_FALSE(slices[1]->isExploded());
    EXPECT_EQ(slices[1]->label(), QStringLiteral("31,00h (10,1 %)"));
    // Behind the merged slice the values fall from 31 at index 1 to 23 at index 9.
    EXPECT_DOUBLE_EQ(slices[9]->value(), 23);
    // A plain brush has no gradient and returns null here, so this loop relies on the 3D style
    // passed to fill.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(slices[i]->brush().gradient()->stops().size(), 2) << i;   // shaded ("3D")
    EXPECT_DOUBLE_EQ(series->pieSize(), 0.6);
    EXPECT_TRUE(chart.chart()->legend()->isVisible());
    const QList<QLegendMarker *> markers = chart.chart()->legend()->markers(series);
    ASSERT_EQ(markers.size(), 10);
    // Markers carry the bare caption while the slices carry the figures, so the two texts of one
    // slice differ on purpose.
    EXPECT_EQ(markers[0]->label(), QStringLiteral("Weitere"));
    EXPECT_EQ(markers[1]->label(), QStringLiteral("Projekt 31"));
}

TEST_F(ChartControls, FlatPieTakesThePaletteColoursAndHalfTheSize)
{
    TqvKLChart3D chart;
    fill(chart, {});
    QPieSeries *series = chart.GetMySeries();
    ASSERT_NE(series, nullptr);
    // Without the 3D style the brush is plain and its colour can be compared directly. Entry i
    // belongs to position i of the sorted pie, so the merged slice takes entry 0.
    for (int i = 0; i < series->count(); ++i)
        EXPECT_EQ(series->slices()[i]->brush().color(), paletteQColor(i)) << i;
    EXPECT_DOUBLE_EQ(series->pieSize(), 0.5);
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
    // without legend the slices name themselves
    EXPECT_EQ(series->slices()[0]->label(), QStringLiteral("Weitere: 63,00h (20,6 %)"));
}

TEST_F(ChartControls, SavedImageIsAPngOfTheChartWithItsLargestSlice)
{
    TqvKLChart3D chart;
    chart.resize(500, 320);
    chart.show();
    fill(chart, {});
    // a ".jpg" name is written as PNG all the same
    const QString file = dir.filePath(QStringLiteral("kuchen.jpg"));
    QString error;
    ASSERT_TRUE(chart.SaveChartImage(file, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The signature is checked in the raw bytes first, independently of any image reader.
    EXPECT_TRUE(f.read(8).startsWith("\x89PNG"));
    f.close();
    QImageReader reader(file);
    // By default the reader tries the format of the file's suffix first; this makes it go by the
    // content alone, which matters as the name ends in ".jpg".
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    // The widget is measured in logical pixels and the image in device pixels: at a ratio of 2, a
    // chart of 500 by 320 gives an image of 1000 by 640.
    EXPECT_EQ(image.size(), chart.size() * chart.devicePixelRatio());
    // "Weitere" (a fifth of the pie) shows in the first palette colour, the
    // smallest slice (23 of 306) in the tenth
    int first = 0, tenth = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The alpha byte is masked off on both sides, so only red, green and blue decide.
            // Blended pixels at the edges match neither colour and are not counted.
            const QRgb px = image.pixel(x, y) & 0xFFFFFF;
            first += px == (paletteQColor(0).rgb() & 0xFFFFFF);
            tenth += px == (paletteQColor(9).rgb() & 0xFFFFFF);
        }
    EXPECT_GT(tenth, 300);
    // By value the slices stand at 63 to 23, about 2.7 to 1. Asking for a factor of 2 leaves room
    // for the labels and the blended edges.
    EXPECT_GT(first, 2 * tenth);
}

TEST_F(ChartControls, PrintWritesOnePageOfTheChart)
{
    TqvKLChart3D chart;
    chart.resize(400, 300);
    fill(chart, {klctShowLegend});
    QPrinter printer(QPrinter::HighResolution);
    // PDF output writes to a file and needs no printer on the test machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = dir.filePath(QStringLiteral("kuchen.pdf"));
    printer.setOutputFileName(file);
    ASSERT_TRUE(chart.PrintChart(printer));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after "Page" is part of each pattern, because the page tree's "/Type /Pages"
    // would otherwise be counted as a page as well.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    EXPECT_GT(pdf.size(), 5000);
}

TEST_F(ChartControls, ButtonsFormTheColumnAndANarrowChartShowsItsLegendBelow)
{
    TqvKLChart3D chart;
    chart.resize(500, 300);
    chart.show();
    fill(chart, {klctShowLegend});
    QToolButton *close = chart.Button(klctbClose);
    QToolButton *zoom = chart.Button(klctbZoom);
    ASSERT_NE(close, nullptr);
    ASSERT_NE(zoom, nullptr);
    // A button 22 pixels wide that starts at 500 - 23 = 477 ends one pixel short of the right
    // edge, and it also keeps one pixel from the top.
    EXPECT_EQ(close->geometry(), QRect(500 - 23, 1, 22, 22));
    // The column has no gaps: the first button starts at 1 and is 22 high, so the second starts at
    // 23.
    EXPECT_EQ(zoom->geometry().top(), 23);
    EXPECT_EQ(zoom->toolTip(), QStringLiteral("In eigenem Fenster anzeigen"));
    EXPECT_TRUE(zoom->isEnabled());
    TqvklChartButtons withoutClose = KLChartAllButtons;
    withoutClose.exclude(klctbClose);
    chart.SetShowButtons(withoutClose);
    EXPECT_FALSE(close->isVisible());
    // A button taken out of the set gives up its place, so zoom moves up from 23 to 1 instead of
    // leaving a hole.
    EXPECT_EQ(zoom->geometry().top(), 1);
    EXPECT_TRUE(chart.chart()->legend()->isVisible());
    // narrow: the legend below the pie, where it has the width
    chart.resize(399, 300);
    // Work that the resize has queued must run before the legend is looked at, as the layout may
    // not be settled yet.
    QApplication::processEvents();
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
    EXPECT_FALSE(chart.BottomLegendItems().empty());
    chart.resize(600, 300);
    QApplication::processEvents();
    EXPECT_TRUE(chart.chart()->legend()->isVisible());
    // The two legends exclude each other: once Qt's own is back, the items below the pie must be
    // gone, or the captions would appear twice.
    EXPECT_TRUE(chart.BottomLegendItems().empty());
    // The column follows the right edge when the width changes: 600 - 23 = 577.
    EXPECT_EQ(zoom->geometry().left(), 600 - 23);
}

// A pie of amounts: each slice in its own currency, in German figures; amounts
// of other currencies and sums over several are no slices of the euro pie,
// and its title names them.
TEST_F(ChartControls, ThePieShowsAmountsInTheirOwnCurrencyAndNamesTheOnesItLeavesOut)
{
    // Fills the given chart and returns its slice labels in slice order. It is called twice on the
    // same chart, so the second filling also shows that ClearSeries leaves nothing of the first
    // behind.
    const auto filled = [](TqvKLChart3D &chart, const std::vector<std::tuple<const char *, double, int>> &values) {
        chart.BeginUpdate();
        chart.SetTitle(QString());
        chart.ClearSeries();
        chart.SetSeriesCaption(QStringLiteral("Preis"));
        chart.SetValueFormat(QStringLiteral("%0.2m"));
        for (const auto &[caption, value, currency] : values)
            chart.AddChartValue(value, QString::fromUtf8(caption), 0, currency);
        chart.StripChartValues(2, 10);
        chart.SortChartValues(20);
        chart.SetStyle({klctShowLegend});
        chart.SetColors();
        chart.EndUpdate();
        QStringList labels;
        for (const QPieSlice *slice : chart.GetMySeries()->slices())
            labels << slice->label();
        return labels;
    };
    TqvKLChart3D chart;
    chart.resize(500, 400);
    chart.show();
    // Pounds alone make a complete pie: 380 and 120 of 500 are 76 and 24 percent. As nothing is
    // left out, the title stays empty.
    EXPECT_EQ(filled(chart, {{"London Ltd.", 380, 2057}, {"York plc", 120, 2057}}),
              (QStringList{QString::fromUtf8("380,00 £ (76,0 %)"), QString::fromUtf8("120,00 £ (24,0 %)")}));
    EXPECT_TRUE(chart.chart()->title().isEmpty());
    // Shares refer to the euro sum only: 3400 + 686.25 = 4086.25, of which 3400 is 83.2 percent
    // and 686.25 is 16.8. The pounds and the mixed sum must not enter that total.
    EXPECT_EQ(filled(chart, {{"Bauer", 3400, 1031}, {"London Ltd.", 380, 2057}, {"Müller", 3105, KLChartMixedCurrencies},
                             {"Café", 686.25, 1031}}),
              (QStringList{QString::fromUtf8("3.400,00 € (83,2 %)"), QString::fromUtf8("686,25 € (16,8 %)")}));
    // The filling sets an empty title, so whatever stands here was written by the chart itself.
    const QString title = chart.chart()->title();
    for (const char *part : {"Nur Beträge in €", "London Ltd.", "£", "Müller", "Untersch.Währungen"})
        EXPECT_TRUE(title.contains(QString::fromUtf8(part))) << part << " " << title.toStdString();
}

// The value axis of the bars and areas reads in German figures.
TEST_F(ChartControls, DatabaseChartAxisLabelsInGermanFigures)
{
    // The axis runs on to the first full step at or above the highest value: 33.25 in steps of 5
    // ends at 35, and 2.4 in steps of 0.5 ends at 2.5. If the step needs a decimal, all labels
    // carry one, hence "0,0" and "1,0".
    const struct {
        TKLDBChartType type;
        double top;
        QStringList labels;
    } cases[] = {
        {TKLDBChartType::Bar, 33.25, {"0", "5", "10", "15", "20", "25", "30", "35"}},
        {TKLDBChartType::Area, 2.4, {"0,0", "0,5", "1,0", "1,5", "2,0", "2,5"}},
    };
    for (const auto &c : cases) {
        TqvKLDBChart chart;
        chart.SetChartType(c.type);
        chart.SetPoints({{c.top / 2, QStringLiteral("2/2026"), 0, 0}, {c.top, QStringLiteral("3/2026"), 0, 0}});
        const QList<QAbstractAxis *> axes = chart.chart()->axes(Qt::Vertical);
        ASSERT_EQ(axes.size(), 1);
        // The axis has to be a category axis, as there the label texts are the chart's own and can
        // carry a decimal comma.
        auto *axis = qobject_cast<QCategoryAxis *>(axes.front());
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->categoriesLabels(), c.labels) << c.top;
    }
}

TEST_F(ChartControls, MenuHoldsTheCommandsInOrder)
{
    TqvKLChart3D chart;
    ASSERT_NE(chart.PopupMenu(), nullptr);
    QStringList captions;
    // Separators are listed as "-", so the comparison covers the grouping of the commands as well
    // as their order.
    for (const QAction *a : chart.PopupMenu()->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{"In eigenem Fenster anzeigen", "-", "Drucken", "-", "Speichern unter ...",
                                     "Kopieren in die Zwischenablage", "-", QStringLiteral("Schließen")}));
}

TEST_F(ChartControls, CloseHidesAndCopyPutsTheImageOnTheClipboardBothTellingTheOwner)
{
    TqvKLChart3D chart;
    chart.resize(300, 200);
    chart.show();
    fill(chart, {});
    QList<QObject *> senders;
    // Each sender is recorded, so the list shows how often the owner was told as well as by which
    // chart.
    chart.OnAfterCommandExecute = [&](QObject *sender) { senders << sender; };
    // With the clipboard emptied first, an image found afterwards can only come from this copy
    // command.
    QGuiApplication::clipboard()->clear();
    chart.ChartPopupmenuAction(klccCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), chart.size() * chart.devicePixelRatio());
    chart.ChartPopupmenuAction(klccClose);
    // Closing may only hide the chart: it lives on the stack here, and an owner can show it again.
    EXPECT_TRUE(chart.isHidden());
    EXPECT_EQ(senders, (QList<QObject *>{&chart, &chart}));
}

TEST_F(ChartControls, OwnWindowShowsACopyWithoutZoomAndClose)
{
    QWidget owner;
    owner.resize(1000, 700);
    TqvKLChart3D chart(&owner);
    fill(chart, {klctShowLegend});
    chart.SetTitle(QStringLiteral("Zeit je Projekt"));
    // The caption comes with markup, but a window title is plain text, so "<b>Auswertung</b>" has
    // to arrive as "Auswertung".
    const std::unique_ptr<QDialog> window = chart.CreateChartWindow(&owner, QStringLiteral("<b>Auswertung</b>"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Auswertung"));
    EXPECT_EQ(window->size(), QSize(800, 600));
    EXPECT_EQ(window->minimumSize(), QSize(300, 300));
    // A child counts as visible only when its window is shown, so without this the check of the
    // print button below would fail.
    window->show();
    // The window holds a chart object of its own with its own series. Its ten slices show that the
    // folded state was taken over.
    auto *copy = window->findChild<TqvKLChart3D *>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetMySeries(), nullptr);
    EXPECT_EQ(copy->GetMySeries()->count(), 10);
    EXPECT_FALSE(copy->Button(klctbZoom)->isVisible());
    EXPECT_FALSE(copy->Button(klctbClose)->isVisible());
    EXPECT_TRUE(copy->Button(klctbPrint)->isVisible());
    // With zoom and close gone, print is the first button of the column and stands at its top.
    EXPECT_EQ(copy->Button(klctbPrint)->geometry().top(), 1);
    // Without a caption the window falls back to the chart's own title.
    const std::unique_ptr<QDialog> untitled = chart.CreateChartWindow(&owner, QString());
    EXPECT_EQ(untitled->windowTitle(), QStringLiteral("Zeit je Projekt"));
}

// ---- the SQL-fed chart

TKLChartItems points(int count)
{
    // Values start at 10 and rise by one: three points are 10, 11 and 12, captioned "1/2024" to
    // "3/2024". Beyond twelve the captions are no real months, which does not matter as they serve
    // only as labels.
    TKLChartItems result;
    for (int i = 0; i < count; ++i)
        result.push_back({double(10 + i), QStringLiteral("%1/2024").arg(i + 1), 0, 0});
    return result;
}

TEST_F(ChartControls, DatabaseChartBarsTakeThePaletteEntryOfTheirPosition)
{
    TqvKLDBChart chart;
    chart.SetTitle(QStringLiteral("Zeitverbrauch pro Monat"));
    chart.SetChartType(TKLDBChartType::Bar);
    // With 33 points the last one stands at position 32, where the palette begins again with entry
    // 0.
    chart.SetPoints(points(33));
    auto *bars = qobject_cast<QStackedBarSeries *>(chart.GetMySeries());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 33);
    EXPECT_EQ(bars->barSets()[16]->color(), paletteQColor(16));
    EXPECT_EQ(bars->barSets()[32]->color(), paletteQColor(0));
    // Position 16 must differ from position 0, which rules out a palette that repeats after 16
    // colours.
    EXPECT_NE(bars->barSets()[16]->color(), bars->barSets()[0]->color());
    // Each point has a bar set of its own, since that is how a bar gets its own colour. The set
    // holds the value at its own position, 10 + 16 = 26 at 16, and zero at the neighbouring one,
    // so stacking adds nothing to another bar's height.
    EXPECT_DOUBLE_EQ(bars->barSets()[16]->at(16), 26);
    EXPECT_DOUBLE_EQ(bars->barSets()[16]->at(15), 0);
    EXPECT_EQ(chart.chart()->title(), QStringLiteral("Zeitverbrauch pro Monat"));
}

TEST_F(ChartControls, DatabaseChartPieAndAreaHoldThePoints)
{
    TqvKLDBChart chart;
    chart.SetChartType(TKLDBChartType::Pie);
    chart.SetPoints(points(17));
    auto *pie = qobject_cast<QPieSeries *>(chart.GetMySeries());
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 17);
    EXPECT_EQ(pie->slices()[16]->brush().color(), paletteQColor(16));
    // This one colour is written out in figures, so a change to the palette itself is noticed too
    // and not only a wrong entry.
    EXPECT_EQ(pie->slices()[0]->brush().color(), QColor(130, 155, 255));
    // A change of type must rebuild the series from the points already held; they are not handed
    // over again.
    chart.SetChartType(TKLDBChartType::Area);
    ASSERT_NE(chart.GetMySeries(), nullptr);
    EXPECT_EQ(chart.GetMySeries()->type(), QAbstractSeries::SeriesTypeArea);
    // The fold works on the points themselves and not only on the drawing, so Points() shrinks
    // from 17 to 9.
    chart.StripChartValues(2);
    EXPECT_EQ(chart.Points().size(), 9u);
}

TEST_F(ChartControls, DatabaseChartWithoutSqlOrSeriesDoesNotOpen)
{
    TqvKLDBChart chart;
    chart.SetChartType(TKLDBChartType::Bar);
    chart.Open();
    EXPECT_FALSE(chart.Active());
    chart.SetSQL({QStringLiteral("select 1 as v, 'a' as x")});
    // Now there is a statement but no kind of series to show it in, so the chart must stay closed
    // for the other reason.
    chart.SetChartType(TKLDBChartType::None);
    chart.Open();
    EXPECT_FALSE(chart.Active());
    // Neither refusal counts as an error, unlike a query that fails and leaves its cause here.
    EXPECT_EQ(chart.LastError(), QString());
    // without series its buttons cannot even close it
    chart.resize(500, 300);
    chart.show();
    chart.Displaystatus();
    EXPECT_FALSE(chart.Button(klctbClose)->isEnabled());
    EXPECT_FALSE(chart.Button(klctbPrint)->isEnabled());
}

// The pie of the time-entry demo: the hours of five projects of a client
// with a long name, the largest slice moved out as the list does.
void fillDemo(TqvKLChart3D &chart)
{
    chart.BeginUpdate();
    chart.SetTitle(QString());
    chart.ClearSeries();
    chart.SetSeriesCaption(QStringLiteral("Zeit benötigt"));
    chart.SetValueFormat(QStringLiteral("%0.2fh"));
    const struct {
        double hours;
        const char *caption;
    } values[] = {{24.25, "Müller & Söhne Büroumzug"}, {7.0, "Müller & Söhne Webshop"},
                  {3.5, "Müller & Söhne Wartung"}, {2.25, "London Ltd. Support"}, {0.5, "Interne Besprechung"}};
    for (const auto &v : values)
        chart.AddChartValue(v.hours, QString::fromUtf8(v.caption), 0);
    // The 0.5 hours are about 1.3 percent of 37.5 and become "Weitere" although they are a single
    // value, so there are still five slices.
    chart.StripChartValues(2, 10);
    // Here the merged slice ends up last, as 0.5 is the smallest value, whereas in the pie of
    // twelve values it comes first.
    chart.SortChartValues(20);
    chart.SetStyle({klctShowLegend});
    chart.SetColors();
    chart.EndUpdate();
    chart.Displaystatus();
}

TEST_F(ChartControls, ATallPieShowsEveryLegendCaptionWholeBelowIt)
{
    TqvKLChart3D chart;
    chart.resize(460, 640);
    chart.show();
    fillDemo(chart);
    QApplication::processEvents();
    EXPECT_FALSE(chart.chart()->legend()->isVisible());
    QStringList texts;
    std::vector<QRectF> places;
    // The legend items may include more than texts, so the cast picks out the captions and passes
    // over the rest.
    for (QGraphicsItem *item : chart.BottomLegendItems())
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item)) {
            texts << text->text();
            // Scene coordinates make the captions comparable with each other, whatever item they
            // hang on.
            places.push_back(text->sceneBoundingRect());
        }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Müller & Söhne Büroumzug"), QStringLiteral("Müller & Söhne Webshop"),
                                  QStringLiteral("Müller & Söhne Wartung"), QStringLiteral("London Ltd. Support"),
                                  QStringLiteral("Weitere")}));
    const QRectF area = chart.chart()->rect();
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_TRUE(area.contains(places[i])) << i;
        // A caption must lie inside the chart and wholly below the plot area, so it can cover
        // neither the pie nor its labels.
        EXPECT_GT(places[i].top(), chart.chart()->plotArea().bottom()) << i;
        for (size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(places[i].intersects(places[j])) << i << " " << j;
    }
    // a wide pie keeps Qt's legend beside it
    chart.resize(700, 400);
    QApplication::processEvents();
    EXPECT_TRUE(chart.BottomLegendItems().empty());
    EXPECT_TRUE(chart.chart()->legend()->isVisible());
}

TEST_F(ChartControls, TheLabelsOfTheSmallSlicesOfThePieDoNotTouch)
{
    TqvKLChart3D chart;
    chart.resize(460, 640);
    chart.show();
    fillDemo(chart);
    QApplication::processEvents();
    QPieSeries *series = chart.GetMySeries();
    ASSERT_NE(series, nullptr);
    // where Qt puts each label, from the slices as they stand
    const QRectF plot = chart.chart()->plotArea();
    // Qt's pieSize is a share of the smaller side of the plot: with a side of 400 and a size of
    // 0.5 the radius is 100.
    const double radius = std::min(plot.width(), plot.height()) / 2 * series->pieSize();
    std::vector<QRectF> rects;
    for (const QPieSlice *slice : series->slices()) {
        if (!slice->isLabelVisible())
            continue;
        const QFontMetricsF fm(slice->labelFont());
        // The explode distance counts only for a slice that is really moved out, because its label
        // moves along with it; for the others it has to be 0.
        const TKLPieLabel label{slice->value(), slice->isExploded() ? slice->explodeDistanceFactor() : 0.0,
                                QSizeF(fm.horizontalAdvance(slice->label()), fm.height())};
        rects.push_back(KLPieLabelRect(plot.center(), radius, slice->startAngle(), slice->angleSpan(), label,
                                       slice->labelArmLengthFactor()));
    }
    // All five labels must be present, so that hiding one cannot pass as a way to keep them apart.
    EXPECT_EQ(rects.size(), 5u);
    for (size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(plot.contains(rects[i])) << i;
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].intersects(rects[j])) << i << " " << j;
    }
}

// Qt shortens a slice's label that reaches past the plot area ("...");
// in the pane beside a list (as the project items show it) every label of
// the pie shows whole.
TEST_F(ChartControls, InThePaneBesideAListNoLabelOfThePieIsShortened)
{
    // The sizes differ in width and in proportion, as the room beside the pie depends on both.
    for (const QSize size : {QSize(360, 690), QSize(330, 500), QSize(460, 640)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        TqvKLChart3D chart;
        chart.resize(size);
        chart.show();
        chart.BeginUpdate();
        chart.ClearSeries();
        chart.SetSeriesCaption(QStringLiteral("Preis"));
        chart.SetValueFormat(QStringLiteral("%0.2m"));
        chart.AddChartValue(670, QStringLiteral("Umzug"), 0);
        chart.AddChartValue(610, QStringLiteral("Planung"), 0);
        chart.AddChartValue(385, QStringLiteral("Büroumzug Köln"), 0);
        chart.StripChartValues(2, 10);
        chart.SortChartValues(20);
        chart.SetStyle({klctShowLegend, klctShow3D});
        chart.SetColors();
        chart.EndUpdate();
        chart.Displaystatus();
        QApplication::processEvents();
        QPieSeries *series = chart.GetMySeries();
        ASSERT_NE(series, nullptr);
        // A slice keeps its full label even when Qt draws it shortened, so the wanted texts come
        // from the series and the drawn ones from the scene.
        QStringList wanted;
        for (const QPieSlice *slice : series->slices())
            if (slice->isLabelVisible())
                wanted << slice->label();
        // Were every label hidden, the loop at the end would have nothing to compare and would
        // pass without checking anything.
        ASSERT_FALSE(wanted.isEmpty());
        QStringList shown;
        for (QGraphicsItem *item : chart.scene()->items())
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                shown << text->toPlainText();
        for (const QString &label : wanted)
            EXPECT_TRUE(shown.contains(label)) << label.toStdString() << " shown as " << shown.join(QStringLiteral(" | ")).toStdString();
    }
}

// The visible texts of the chart's scene.
QStringList shownTexts(const TqvKLChartBase &chart)
{
    // The scene's text items hold what is really drawn, after any shortening by Qt; hidden items
    // are left out, as nobody sees their text.
    QStringList shown;
    for (QGraphicsItem *item : chart.scene()->items())
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
            shown << text->toPlainText();
    return shown;
}

// Qt replaces a value label with "..." where the steps stand closer than a
// line of text; the axis takes fewer steps instead, every label whole, and a
// label wider than a quarter of the chart ends in "…".
TEST_F(ChartControls, TheValueAxisShowsEveryLabelWholeOrEndingInAnEllipsis)
{
    const struct {
        const char *why;
        QSize size;
        double top;
        bool elided;
    } cases[] = {
        {"a pane beside a list", QSize(430, 240), 143, false},
        {"low", QSize(430, 150), 143, false},
        {"tall", QSize(430, 600), 143, false},
        {"large values in a narrow chart", QSize(200, 300), 4.5e12, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TqvKLDBChart chart;
        chart.resize(c.size);
        chart.show();
        chart.SetChartType(TKLDBChartType::Bar);
        TKLChartItems points;
        // The heights repeat every four months: for a top of 143 they are 71.5, 107.25, 143 and
        // 35.75, so the highest value first occurs in month 3.
        for (int month = 1; month <= 12; ++month)
            points.push_back({c.top * (month % 4 + 1) / 4, QStringLiteral("%1/2024").arg(month), 0, 0});
        chart.SetPoints(points);
        // the steps follow the laid-out plot
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // On an empty list value(0) gives null, so a missing axis ends in the assertion below
        // instead of an access out of range.
        auto *axis = qobject_cast<QCategoryAxis *>(chart.chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(axis, nullptr);
        const QStringList labels = axis->categoriesLabels();
        // Two labels are the least that make a step; with one, the division below would be by
        // zero.
        ASSERT_GE(labels.size(), 2);
        const QStringList shown = shownTexts(chart);
        const QFontMetricsF metrics(axis->labelsFont());
        // Labels stand at both ends of the axis, so there is one step fewer than labels: 8 labels
        // over 210 pixels are 30 pixels apart.
        const double step = chart.chart()->plotArea().height() / (labels.size() - 1);
        EXPECT_GE(step, metrics.height()) << "labels overlap";
        for (const QString &label : labels) {
            EXPECT_FALSE(label.contains(QStringLiteral("..."))) << label.toStdString();
            EXPECT_TRUE(shown.contains(label)) << label.toStdString() << " shown as "
                                               << shown.join(QStringLiteral(" | ")).toStdString();
            // One pixel is allowed for rounding: a chart 200 wide gives a label 50 pixels, and up
            // to 51 pass.
            EXPECT_LE(metrics.horizontalAdvance(label), chart.chart()->size().width() / 4 + 1) << label.toStdString();
        }
        for (const QString &text : shown)
            EXPECT_NE(text, QStringLiteral("...")) << shown.join(QStringLiteral(" | ")).toStdString();
        // the top label reaches the highest bar; elided ones keep their beginning
        EXPECT_EQ(labels.back().endsWith(QChar(0x2026)), c.elided) << labels.back().toStdString();
        // The axis ends on a full step above 4.5e12, so the elided top label must still begin with
        // a 5. In the other cases the lowest label is a plain zero.
        if (c.elided)
            EXPECT_TRUE(labels.back().startsWith(u'5')) << labels.back().toStdString();
        else
            EXPECT_EQ(labels.front(), QStringLiteral("0"));
    }
}

} // namespace
