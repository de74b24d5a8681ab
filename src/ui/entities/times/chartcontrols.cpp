/*
 * Draws pie, bar and area charts with Qt Charts and gives them buttons, a context menu, image
 * export, printing and a window of their own. TqvKLChartBase holds the commands and the layout;
 * TqvKLChart3D shows a pie of values handed over in code, TqvKLDBChart the rows of a query or a
 * given list of points. New data goes through showValues or showPoints, which refill the series
 * and end in Displaystatus; that places buttons, legend and pie labels, as it does after a resize.
 * The subclass constructors must call Initialize, since Displaystatus does nothing before it.
 */
#include "chartcontrols.h"

#include "chartlayout.h"

#include "kl_controlstate.h"
#include "kl_formplacement.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_pagepreviewview.h"
#include "kl_popupmenu.h"
#include "kl_sysutils.h"
#include "kl_treemenus.h"
#include "klformpositions.h"
#include "waitcursorscope.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QClipboard>
#include <QDialog>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadialGradient>
#include <QScreen>
#include <QStackedBarSeries>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace kl {

namespace {

// The lowest byte of a TColor is red and the third is blue: 0x00FF8000 gives red 0, green 128 and
// blue 255. Bits above the third byte are dropped.
QColor chartQColor(TColor color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The brush of a slice: flat, or shaded from a lighter centre for the "3D" look.
QBrush sliceBrush(TColor color, bool shaded)
{
    const QColor c = chartQColor(color);
    if (!shaded)
        return QBrush(c);
    // In ObjectMode the coordinates are fractions of the painted shape's bounding box: the centre
    // is its middle, and the radius of 0.75 reaches just past the corners, which lie about 0.71
    // away.
    QRadialGradient gradient(QPointF(0.5, 0.5), 0.75);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, c.lighter(135));
    gradient.setColorAt(1, c.darker(115));
    return QBrush(gradient);
}

void setTitleFont(QChart *chart, bool bold)
{
    QFont font = chart->titleFont();
    font.setPointSize(10);
    font.setBold(bold);
    chart->setTitleFont(font);
}

// Fills the pie with the values: texts with value and share, legend entries
// with the captions only.
void fillPie(QChart *chart, QPieSeries *series, const TKLChartItems &items, const QString &valueFormat,
             const TKLChartStyle &style)
{
    // clear deletes the old slices, so pointers to them must not be kept over a refill; append
    // below hands the new ones to the series.
    series->clear();
    // Taken over the whole list before the loop, because each label needs it for its share.
    const double total = KLChartTotal(items);
    QFont labelFont = chart->font();
    labelFont.setPointSize(7);
    for (const TKLChartItem &item : items) {
        auto *slice = new QPieSlice(
            KLChartSliceLabel(item.caption, item.value, total, valueFormat, !style.legendVisible, item.currency),
            item.value);
        slice->setBrush(sliceBrush(item.color, style.shaded));
        slice->setPen(QPen(Qt::white, 1));
        slice->setLabelFont(labelFont);
        slice->setLabelVisible(true);
        slice->setLabelArmLengthFactor(0.1);
        // extraction is a percentage of the pie's radius: 20 pulls the slice out by a factor of
        // 0.2, 0 leaves it in place.
        slice->setExploded(item.extraction > 0);
        slice->setExplodeDistanceFactor(item.extraction / 100.0);
        series->append(slice);
    }
    // A starting size only; once the chart is visible, layoutPieLabels sets the size again from
    // its own layout.
    series->setPieSize(style.pieSize);
    // Markers come with the slices, so they are fetched after the slices are appended; left alone,
    // each would repeat its slice's long label.
    const QList<QLegendMarker *> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && i < qsizetype(items.size()); ++i)
        markers[i]->setLabel(items[size_t(i)].caption);
}

} // namespace

// ---------------------------------------------------------------- the base

TqvKLChartBase::TqvKLChartBase(QWidget *parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::StyledPanel);
    chart()->legend()->setAlignment(Qt::AlignRight);
    chart()->setBackgroundRoundness(0);
    // the labels find their places again whenever the plot area moves
    connect(chart(), &QChart::plotAreaChanged, this, [this] { layoutPieLabels(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The menu is built later, by Initialize, so it may still be missing when a request
        // arrives.
        if (m_menu)
            m_menu->popup(mapToGlobal(pos));
    });
}

TqvKLChartBase::~TqvKLChartBase() = default;

void TqvKLChartBase::SetShowButtons(TqvklChartButtons buttons)
{
    // Before Initialize this only stores the set; the Displaystatus at the end of Initialize
    // applies it.
    fShowButtons = buttons;
    Displaystatus();
}

// Builds the buttons and the menu once. Without an icon list it leaves m_initialized false, so a
// later call can still do the work. The subclass constructors call it, not the base constructor,
// because Displaystatus needs answers such as ItemCount from the subclass, which a base
// constructor cannot reach yet.
void TqvKLChartBase::Initialize()
{
    TKLImageList *icons = GetGuiIconList(false);
    if (!icons || m_initialized)
        return;
    for (int cmd : KLChartButtonCommands()) {
        const TKLChartCommandInfo *info = KLChartCommand(cmd);
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("btnChart%1").arg(cmd));
        button->setAutoRaise(true);
        button->setFixedSize(KLChartButtonSize, KLChartButtonSize);
        button->setIcon(icons->icon(info->buttonIcon));
        button->setToolTip(info->caption);
        button->setProperty("Tag", cmd);
        connect(button, &QToolButton::clicked, this, [this, cmd] { ChartPopupmenuAction(cmd); });
        // Kept under the button's own number, not in the order of creation, because Displaystatus
        // looks it up by state.button.
        m_buttons[size_t(info->button)] = button;
    }
    if (!m_menu) {
        m_menu = new TqvKLPopupMenu(this);
        m_menu->Style = msStandard;
        m_menu->SetImages(icons);
        for (int cmd : KLChartMenuCommands()) {
            // A 0 in the command list stands for a separator.
            if (cmd == 0) {
                AddMenuSeparator(m_menu, nullptr);
                continue;
            }
            const TKLChartCommandInfo *info = KLChartCommand(cmd);
            AddPopupMenuItem(m_menu, nullptr, info->caption, [this, cmd](QObject *) { ChartPopupmenuAction(cmd); },
                             cmd, info->menuIcon, true, true, false, 0, false);
        }
    }
    m_initialized = true;
    Displaystatus();
}

// Brings everything laid over or around the plot up to date. The order matters: the legend and the
// bottom rows change the room left for the plot, so the pie labels are placed last.
void TqvKLChartBase::Displaystatus()
{
    if (!m_initialized)
        return;
    TKLChartButtonInput input;
    input.kind = Kind();
    // The viewport lies inside the frame, so the frame is added on both sides: 398 pixels with a
    // frame of 1 make 400.
    input.clientWidth = viewport()->width() + 2 * frameWidth();
    // isHidden rather than isVisible, so that a chart inside a window not yet shown still counts
    // as visible.
    input.chartVisible = !isHidden();
    input.shown = fShowButtons;
    input.hasSeries = HasSeries();
    input.itemCount = ItemCount();
    for (const TKLChartButtonState &state : KLChartButtonLayout(input)) {
        QToolButton *button = m_buttons[size_t(state.button)];
        button->setGeometry(state.geometry);
        button->setEnabled(state.enabled);
        button->setVisible(state.visible);
        button->raise();
    }
    // a narrow chart has its legend below the pie
    const Qt::Alignment alignment = KLChartLegendAlignment(input.clientWidth, height());
    chart()->legend()->setAlignment(alignment);
    const bool shown = m_legendWanted;
    // Qt's legend below the chart cuts every caption to one row; there the
    // chart draws its own entries, in full
    chart()->legend()->setVisible(shown && alignment != Qt::AlignBottom);
    layoutBottomLegend(shown && alignment == Qt::AlignBottom);
    layoutPieLabels();
}

void TqvKLChartBase::SetLegendWanted(bool wanted)
{
    m_legendWanted = wanted;
    // Set directly as well, since Displaystatus returns early before Initialize. Afterwards
    // Displaystatus hides Qt's legend again if the entries belong below the chart.
    chart()->legend()->setVisible(wanted);
    Displaystatus();
}

void TqvKLChartBase::LayoutTexts()
{
    Displaystatus();
}

// Draws the legend entries as graphics items of the chart, a square and a text for each marker.
// The old items are deleted and drawn anew on each call, and the bottom margin reserves the space
// for the rows. Qt's own legend is hidden by then, but its markers still supply captions and
// brushes.
void TqvKLChartBase::layoutBottomLegend(bool shown)
{
    for (QGraphicsItem *item : m_bottomLegend)
        delete item;
    m_bottomLegend.clear();
    QChart *c = chart();
    QMargins margins = c->margins();
    const QList<QLegendMarker *> markers = c->legend()->markers();
    if (!shown || markers.isEmpty()) {
        // Without rows the bottom margin goes back to the size of the top one. setMargins is
        // called only on a difference, since it makes the chart lay itself out again.
        if (margins.bottom() != margins.top()) {
            margins.setBottom(margins.top());
            c->setMargins(margins);
        }
        return;
    }
    const QFont font = c->legend()->font();
    const QFontMetricsF fm(font);
    // With a font 15 high the square is 9 wide; a caption 60 wide then asks for 9 + 6 + 60 + 14 =
    // 89.
    const double box = std::round(fm.height() * 0.6);
    const double gap = 6;
    const double spacing = 14;
    std::vector<double> widths;
    for (const QLegendMarker *m : markers)
        widths.push_back(box + gap + fm.horizontalAdvance(m->label()) + spacing);
    const QRectF area = c->rect();
    const double rowWidth = std::max(50.0, area.width() - 2.0 * margins.left());
    const TKLLegendLayout layout = KLLayoutLegendRows(widths, rowWidth, std::ceil(fm.height() + 4));
    // the rows are centred when they fit on one
    const double used = layout.rows == 1 ? std::min(rowWidth, std::accumulate(widths.begin(), widths.end(), 0.0)) : rowWidth;
    // Half a top margin stays free under the rows. With a top margin of 20 and rows 38 high, they
    // start 48 above the lower edge, and the bottom margin of 20 + 38 = 58 set at the end leaves
    // another 10 between them and the plot.
    const QPointF origin(area.left() + margins.left() + (rowWidth - used) / 2,
                         area.bottom() - margins.top() / 2.0 - layout.height);
    for (qsizetype i = 0; i < markers.size() && size_t(i) < layout.entries.size(); ++i) {
        const QRectF e = layout.entries[size_t(i)].translated(origin);
        auto *square = new QGraphicsRectItem(QRectF(e.left(), e.center().y() - box / 2, box, box), c);
        square->setBrush(markers[i]->brush());
        square->setPen(Qt::NoPen);
        auto *text = new QGraphicsSimpleTextItem(c);
        text->setFont(font);
        text->setBrush(c->legend()->labelColor());
        // Half the spacing stays free on the right: an entry 89 wide leaves 89 - 9 - 6 - 7 = 67,
        // enough for a caption of 60. In a narrower entry the caption is cut with an ellipsis.
        const double room = e.width() - box - gap - spacing / 2;
        text->setText(fm.elidedText(markers[i]->label(), Qt::ElideRight, room));
        text->setPos(e.left() + box + gap, e.center().y() - fm.height() / 2);
        text->setZValue(square->zValue());
        m_bottomLegend.push_back(square);
        m_bottomLegend.push_back(text);
    }
    const int bottom = margins.top() + int(std::ceil(layout.height));
    if (margins.bottom() != bottom) {
        margins.setBottom(bottom);
        c->setMargins(margins);
    }
}

// Hands the value, offset and text size of each slice to KLLayoutPieLabels and applies what comes
// back: the pie size, the arm lengths and which labels show. Runs from Displaystatus and whenever
// the plot area moves.
void TqvKLChartBase::layoutPieLabels()
{
    // laid out on the screen only: a chart not shown has no plot area yet
    QPieSeries *pie = LabelledPie();
    if (!pie || m_layingOut || pie->slices().isEmpty() || !isVisible())
        return;
    // The changes below can move the plot area and so call this method again; the flag ends such a
    // call at once. A return added further down would have to clear it first.
    m_layingOut = true;
    QChart *c = chart();
    const QRectF plot = c->plotArea();
    // Qt cuts a label at the edge of the plot area, so the labels stay within
    // it, and off the tool buttons
    const QRectF bounds = plot;
    std::vector<QRectF> obstacles;
    // Only buttons on show count, each widened by 4 pixels at the sides and 2 above and below.
    for (const QToolButton *b : m_buttons)
        if (b && b->isVisibleTo(this))
            obstacles.push_back(QRectF(mapToScene(b->geometry().topLeft()), QSizeF(b->size())).adjusted(-4, -2, 4, 2));
    std::vector<TKLPieLabel> labels;
    for (const QPieSlice *slice : pie->slices()) {
        // Measured in the slice's own font, with 3 pixels to spare in width and height.
        const QFontMetricsF fm(slice->labelFont());
        labels.push_back({slice->value(), slice->isExploded() ? slice->explodeDistanceFactor() : 0.0,
                          QSizeF(fm.horizontalAdvance(slice->label()) + 3, fm.height() + 3)});
    }
    const TKLPieLabelLayout layout = KLLayoutPieLabels(labels, plot, bounds, WantedPieSize(), obstacles);
    pie->setPieSize(layout.pieSize);
    const QList<QPieSlice *> slices = pie->slices();
    for (qsizetype i = 0; i < slices.size() && size_t(i) < layout.visible.size(); ++i) {
        slices[i]->setLabelArmLengthFactor(layout.armFactor[size_t(i)]);
        slices[i]->setLabelVisible(layout.visible[size_t(i)]);
    }
    m_layingOut = false;
}

void TqvKLChartBase::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so that Displaystatus works with the view already resized.
    QChartView::resizeEvent(event);
    Displaystatus();
}

QImage TqvKLChartBase::ChartImage()
{
    // Takes the widget as it is laid out at present, so a saved or copied image shows the chart in
    // its current size.
    return grab().toImage();
}

bool TqvKLChartBase::SaveChartImage(const QString &fileName, QString *error)
{
    // The format is fixed, so the file is a PNG whatever its extension says.
    QImageWriter writer(fileName, "png");
    writer.setQuality(100);
    if (writer.write(ChartImage()))
        return true;
    if (error)
        *error = writer.errorString();
    return false;
}

bool TqvKLChartBase::PrintChart(QPrinter &printer)
{
    const QImage image = ChartImage();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The page width is given in pixels at the printer's resolution, the unit the painter draws
    // in. Ending the painter finishes the page, so its result decides the method's.
    painter.drawImage(KLChartPrintRect(image.size(), printer.pageLayout().paintRectPixels(printer.resolution()).width()),
                      image);
    return painter.end();
}

void TqvKLChartBase::saveImageCommand()
{
    // Goes into the dialog as a suggestion made from the title and is afterwards used as the
    // chosen file; a cancelled dialog writes nothing.
    QString fileName = KLChartImageFileName(ChartTitle());
    if (SelectFileDialog(KLChartImageDialogTitle(), KLChartImageFilter(), fileName, true, window())) {
        QString error;
        if (!SaveChartImage(fileName, &error))
            ShowErrorBox(error, KLChartCommand(klccSaveImage)->caption);
    }
}

void TqvKLChartBase::printCommand()
{
    QPrinter printer(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        // No printer installed: the print goes to a PDF file.
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (!KLAskPdfPrinterFile(printer))
            return;
    } else {
        QPrintDialog dialog(&printer, window());
        dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // Reached with the printer set up either way; leaving the file question or the dialog ends the
    // command before anything is printed.
    PrintChart(printer);
}

// Tool buttons and menu entries both end here. OnAfterCommandExecute runs after the switch in each
// case, even if the user cancelled the command's dialog or the number is not known here.
void TqvKLChartBase::ChartPopupmenuAction(int cmd)
{
    switch (cmd) {
    case klccSaveImage:
        saveImageCommand();
        break;
    case klccPrint:
        printCommand();
        break;
    case klccCopy:
        QGuiApplication::clipboard()->setImage(ChartImage());
        break;
    case klccOpenInWindow:
        ChartOpenInWindow(window(), QString());
        break;
    case klccClose:
        hide();
        break;
    default:
        break;
    }
    if (OnAfterCommandExecute)
        OnAfterCommandExecute(this);
}

// Builds the window around a copy of the chart without showing it; the caller owns the dialog.
// Without a parent form the window is not positioned here.
std::unique_ptr<QDialog> TqvKLChartBase::CreateChartWindow(QWidget *parentform, const QString &caption) const
{
    auto dialog = std::make_unique<QDialog>(parentform, Qt::Window | Qt::WindowSystemMenuHint
                                                            | Qt::WindowMaximizeButtonHint
                                                            | Qt::WindowCloseButtonHint);
    dialog->setObjectName(QStringLiteral("frmChartWindow"));
    dialog->resize(KLChartWindowSize);
    dialog->setMinimumSize(300, 300);
    if (parentform) {
        const QWidget *active = QApplication::activeWindow() ? QApplication::activeWindow() : parentform;
        const QRect work = parentform->screen() ? parentform->screen()->availableGeometry() : QRect();
        dialog->move(KLChartWindowPosition(active->pos(), parentform->size(), work.size()));
    }
    const QString title = KLChartWindowCaption(caption, ChartTitle());
    dialog->setWindowTitle(title);
    std::unique_ptr<TqvKLChartBase> copy = CloneChart();
    // The copy offers the same buttons as this chart, less zoom and close.
    TqvklChartButtons buttons = fShowButtons;
    buttons.exclude(klctbZoom);
    buttons.exclude(klctbClose);
    copy->SetShowButtons(buttons);
    auto *layout = new QVBoxLayout(dialog.get());
    layout->setContentsMargins(2, 2, 2, 2);
    // Adding the widget to the dialog's layout makes it a child of the dialog, which then deletes
    // it; hence the release.
    layout->addWidget(copy.release());
    return dialog;
}

void TqvKLChartBase::ChartOpenInWindow(QWidget *parentform, const QString &caption)
{
    std::unique_ptr<QDialog> dialog = CreateChartWindow(parentform, caption);
    // exec returns when the window is closed, so the placement is restored before it and stored
    // after it. The dialog and its copy of the chart are destroyed at the end of the method.
    TKLWidgetForm form(dialog.get());
    KLRestoreFormPosition(&form, QString(), true, false);
    dialog->exec();
    StoreFormPlacement(&form);
}

// ---------------------------------------------------------------- the pie

TqvKLChart3D::TqvKLChart3D(QWidget *parent) : TqvKLChartBase(parent)
{
    setTitleFont(chart(), false);
    Initialize();
}

int TqvKLChart3D::ItemCount() const
{
    return m_series ? int(m_values.Items().size()) : 0;
}

void TqvKLChart3D::BeginUpdate()
{
    ++m_updates;
}

void TqvKLChart3D::EndUpdate()
{
    // Pairs may be nested: after two BeginUpdate calls the first EndUpdate only counts down and
    // the second redraws. A surplus EndUpdate is ignored, so the counter does not fall below 0.
    if (m_updates > 0 && --m_updates == 0)
        showValues();
}

// Methods that alter the values or their look come through here, so between BeginUpdate and
// EndUpdate the pie is not refilled for each of them.
void TqvKLChart3D::changed()
{
    if (m_updates == 0)
        showValues();
}

void TqvKLChart3D::SetTitle(const QString &title)
{
    m_title = title;
    chart()->setTitle(title);
}

// Creates the series on the first call and reuses it, emptied, on later ones. The chart owns the
// returned series.
QPieSeries *TqvKLChart3D::ClearSeries()
{
    if (!m_series) {
        m_series = new QPieSeries(chart());
        chart()->addSeries(m_series);
    }
    m_values.Clear();
    changed();
    return m_series;
}

void TqvKLChart3D::SetSeriesCaption(const QString &caption)
{
    // Kept even while there is no series; showValues gives it to the series later.
    m_seriesCaption = caption;
    if (m_series)
        m_series->setName(caption);
}

void TqvKLChart3D::SetValueFormat(const QString &format)
{
    m_valueFormat = format;
    changed();
}

int TqvKLChart3D::AddChartValue(double value, const QString &text, TColor color, int currency)
{
    // The first value creates the series. Outside an update each value refills the whole pie, so a
    // longer list belongs between BeginUpdate and EndUpdate.
    if (!m_series)
        ClearSeries();
    const int index = m_values.AddChartValue(value, text, color, currency);
    changed();
    return index;
}

void TqvKLChart3D::SetChartValues(const TKLChartValues &values)
{
    if (!m_series)
        ClearSeries();
    // Assigned after ClearSeries, which would empty it.
    m_values = values;
    changed();
}

void TqvKLChart3D::SortChartValues(int extractFirst)
{
    m_values.SortChartValues(extractFirst);
    changed();
}

void TqvKLChart3D::StripChartValues(double percentage, int maxItems)
{
    if (!m_series)
        return;
    m_values.StripChartValues(percentage, maxItems);
    changed();
}

void TqvKLChart3D::SetStyle(TqvKLChartOptions options)
{
    // Needs a series: options given before ClearSeries or the first value are not kept.
    if (!m_series)
        return;
    m_style = KLChartStyleFor(options, m_title);
    SetLegendWanted(m_style.legendVisible);
    chart()->setTitle(m_style.titleVisible ? m_title : QString());
    // The slices have to be built again, not just recoloured, because fillPie also forms their
    // labels by whether the legend is visible.
    changed();
}

void TqvKLChart3D::SetColors()
{
    m_values.SetColors();
    changed();
}

// Refills the pie from m_values and sets the title. Displaystatus comes last, because the new
// labels need places and the buttons depend on the item count.
void TqvKLChart3D::showValues()
{
    if (m_series) {
        m_series->setName(m_seriesCaption);
        fillPie(chart(), m_series, m_values.Items(), m_valueFormat, m_style);
    }
    // the title says which amounts of other currencies the pie leaves out
    const QString note = m_values.CurrencyNote();
    if (note.isEmpty()) {
        chart()->setTitle(m_title);
    } else {
        // the lines of the note one below the other, smaller than a title
        QStringList lines = note.split(u'\n');
        // With a note the title becomes rich text, so the note's lines and m_title are escaped;
        // otherwise a less-than sign in them could be read as the start of a tag.
        for (QString &line : lines)
            line = line.toHtmlEscaped();
        QString text = QStringLiteral("<span style=\"font-size:8pt\">%1</span>").arg(lines.join(QStringLiteral("<br>")));
        if (!m_title.isEmpty())
            text.prepend(m_title.toHtmlEscaped() + QStringLiteral("<br>"));
        chart()->setTitle(text);
    }
    Displaystatus();
}

std::unique_ptr<TqvKLChartBase> TqvKLChart3D::CloneChart() const
{
    auto copy = std::make_unique<TqvKLChart3D>();
    // Holds back the drawing until EndUpdate, so the copy is filled once, with everything in
    // place.
    copy->BeginUpdate();
    copy->SetMaxItemTextLength(MaxItemTextLength());
    copy->SetTitle(m_title);
    if (m_series) {
        // Before the values, since it empties them. A chart without a series gives a copy without
        // one.
        copy->ClearSeries();
        copy->m_values = m_values;
    }
    copy->m_seriesCaption = m_seriesCaption;
    copy->m_valueFormat = m_valueFormat;
    copy->m_style = m_style;
    copy->m_style.titleVisible = !m_title.isEmpty();
    copy->SetLegendWanted(LegendWanted());
    copy->EndUpdate();
    return copy;
}

// ---------------------------------------------------------------- the SQL-fed chart

TqvKLDBChart::TqvKLDBChart(QWidget *parent) : TqvKLChartBase(parent)
{
    setTitleFont(chart(), true);
    Initialize();
    // The steps follow the plot's height; queued, since the axis changes the
    // layout that reports the change.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { fillValueAxis(); }, Qt::QueuedConnection);
}

void TqvKLDBChart::SetTitle(const QString &title)
{
    FTitle = title;
    chart()->setTitle(title);
}

void TqvKLDBChart::SetChartType(TKLDBChartType type)
{
    m_type = type;
    // Redraws the points already held; the query is not run again.
    showPoints();
}

void TqvKLDBChart::SetActive(bool value)
{
    // Switching off only clears the flag; the points stay on show.
    FActive = value;
    if (value)
        Open();
}

// Runs the query and turns each row into a point. Nothing happens without SQL text or while the
// type is None, so both have to be set first. A std::exception from the query does not reach the
// caller: its text goes to m_lastError, FActive becomes false and the chart is emptied.
void TqvKLDBChart::Open()
{
    const QString sql = FSQL.join(u'\n').trimmed();
    if (sql.isEmpty() || m_type == TKLDBChartType::None)
        return;
    {
        const WaitCursorScope wait;
        // Collected apart from m_points, so that a query failing half way does not leave some of
        // its rows on show.
        TKLChartItems points;
        try {
            std::unique_ptr<TKLADQuery> query = KLDBOpenSQLParams(sql, m_params, false);
            for (; !query->Eof(); query->Next()) {
                // Dates label the axis in the regional form on every server
                // (SQLite hands them over as ISO texts).
                const TKLField &x = query->FieldByName(FFieldnameXAxis);
                const QString caption = x.IsDateTimeField() && !x.IsNull() ? DateTimeToStr(x.AsDateTime())
                                                                           : x.AsString();
                points.push_back({query->FieldByName(FFieldnameValue).AsFloat(), caption, 0, 0});
            }
            m_lastError.clear();
            FActive = true;
        } catch (const std::exception &e) {
            m_lastError = QString::fromUtf8(e.what());
            FActive = false;
            points.clear();
        }
        m_points = std::move(points);
        KLSetChartColors(m_points);
        showPoints();
    }
    Displaystatus();
}

// The way in without a query; from here on the points are treated like those from Open.
void TqvKLDBChart::SetPoints(const TKLChartItems &points)
{
    m_points = points;
    KLSetChartColors(m_points);
    showPoints();
}

void TqvKLDBChart::StripChartValues(double percentage)
{
    if (!m_series)
        return;
    // Works on m_points itself, so the points as they were come back only through Open or
    // SetPoints.
    KLStripDBChartPoints(m_points, percentage);
    showPoints();
}

void TqvKLDBChart::SetColors()
{
    if (!m_series)
        return;
    KLSetChartColors(m_points);
    showPoints();
}

// Rebuilds the series and axes from m_points, whatever was drawn before, so a change of type needs
// no special handling.
void TqvKLDBChart::showPoints()
{
    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes())
        c->removeAxis(axis);
    // removeAllSeries has deleted the series, and SetLegendWanted below reaches LabelledPie
    // through Displaystatus, so the pointer must be cleared first. With m_valueAxis null, a
    // fillValueAxis call still queued returns at once.
    m_series = nullptr;
    m_valueAxis = nullptr;
    SetLegendWanted(m_type == TKLDBChartType::Pie);
    switch (m_type) {
    case TKLDBChartType::None:
        break;
    case TKLDBChartType::Pie: {
        auto *pie = new QPieSeries(c);
        m_series = pie;
        c->addSeries(pie);
        TKLChartStyle style;
        style.legendVisible = true;
        fillPie(c, pie, m_points, QString(), style);
        break;
    }
    case TKLDBChartType::Area:
    case TKLDBChartType::Bar: {
        auto *x = new QBarCategoryAxis(c);
        // the values' labels in German figures
        auto *y = new QCategoryAxis(c);
        y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Starts at 0, so the top is never negative, even if all the values are.
        double top = 0;
        for (const TKLChartItem &p : m_points) {
            x->append(p.caption);
            top = std::max(top, p.value);
        }
        if (m_type == TKLDBChartType::Bar) {
            // one set per point, so that each bar takes its own palette colour
            auto *bars = new QStackedBarSeries(c);
            // Points 5, 8 and 2 give the sets (5, 0, 0), (0, 8, 0) and (0, 0, 2). Stacked, the
            // zeros add no height and each bar keeps the full bar width; side by side, the sets
            // would have to share it.
            for (size_t i = 0; i < m_points.size(); ++i) {
                auto *set = new QBarSet(m_points[i].caption);
                for (size_t j = 0; j < m_points.size(); ++j)
                    set->append(i == j ? m_points[i].value : 0.0);
                set->setColor(chartQColor(m_points[i].color));
                set->setBorderColor(chartQColor(m_points[i].color).darker(120));
                bars->append(set);
            }
            bars->setBarWidth(0.7);
            m_series = bars;
        } else {
            auto *upper = new QLineSeries(c);
            // Point i lies at x = i, the place of category i on the axis.
            for (size_t i = 0; i < m_points.size(); ++i)
                upper->append(double(i), m_points[i].value);
            auto *area = new QAreaSeries(upper);
            const QColor colour = chartQColor(KLChartPaletteColor(0));
            area->setColor(colour);
            area->setBorderColor(colour.darker(130));
            area->setPointsVisible(true);
            m_series = area;
        }
        // The series and both axes must belong to the chart before attachAxis can join them.
        c->addSeries(m_series);
        QFont axisFont = x->labelsFont();
        axisFont.setPointSize(7);
        x->setLabelsFont(axisFont);
        x->setLabelsAngle(-45);
        x->setTruncateLabels(false);
        c->addAxis(x, Qt::AlignBottom);
        c->addAxis(y, Qt::AlignLeft);
        m_series->attachAxis(x);
        m_series->attachAxis(y);
        // Qt would put "..." for a label with too little room; the steps
        // and the labels are made to fit instead.
        y->setTruncateLabels(false);
        y->setGridLineVisible(true);
        m_valueAxis = y;
        m_top = top;
        // Forgets the step count of the former axis, so that fillValueAxis does not take the new,
        // still empty one for filled.
        m_intervals = 0;
        fillValueAxis();
        break;
    }
    }
    Displaystatus();
}

// Chooses the number of steps from the plot's height and the font, then replaces all labels.
// Called directly for a new axis and queued after each move of the plot area.
void TqvKLDBChart::fillValueAxis()
{
    QCategoryAxis *y = m_valueAxis;
    if (!y)
        return;
    const QFont font = y->labelsFont();
    const QFontMetricsF metrics(font);
    // Before the chart is shown its sizes are none of its own yet.
    const bool laidOut = isVisible() && chart()->plotArea().height() > 0;
    const int intervals = KLChartAxisIntervalsFor(laidOut ? chart()->plotArea().height() : 0, metrics.height());
    // the labels take at most a quarter of the chart's width
    const int room = laidOut ? std::max(1, int(chart()->size().width() / 4)) : std::numeric_limits<int>::max();
    // New labels can move the plot area, which queues this method again; returning when neither
    // number has changed ends that round.
    if (intervals == m_intervals && room == m_labelRoom)
        return;
    m_intervals = intervals;
    m_labelRoom = room;
    for (const QString &label : y->categoriesLabels())
        y->remove(label);
    const std::vector<TKLChartAxisTick> ticks = KLChartAxisTicks(m_top, intervals);
    // Starts a sliver below zero, so that a tick at 0 still ends above the start: with a highest
    // tick of 100 the start is -0.0001. The ticks must not be empty, since the last one is read
    // here.
    y->setStartValue(-ticks.back().value * 1e-6);
    for (const TKLChartAxisTick &tick : ticks) {
        QString text = metrics.horizontalAdvance(tick.text) <= room
                           ? tick.text
                           : metrics.elidedText(tick.text, Qt::ElideRight, room);
        // Eliding can leave nothing when the room is very small; the step then still gets a text.
        if (text.isEmpty())
            text = QString(QChar(0x2026));
        // the axis keeps one step per label text
        while (y->categoriesLabels().contains(text))
            text += QChar(0x200B);
        y->append(text, tick.value);
    }
    // The visible range begins at 0, which leaves out the sliver below it.
    y->setRange(0, ticks.back().value);
}

bool TqvKLDBChart::PrintChart(QPrinter &printer)
{
    // the panes fill the page
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Paints the scene itself instead of a grabbed image, so lines and texts are drawn at the
    // printer's resolution, and the tool buttons, which are widgets and not part of the scene,
    // stay off the page.
    render(&painter, QRectF(0, 0, page.width(), page.height()));
    return painter.end();
}

// Null for bars and areas, which makes layoutPieLabels return at once.
QPieSeries *TqvKLDBChart::LabelledPie() const
{
    return m_type == TKLDBChartType::Pie ? qobject_cast<QPieSeries *>(m_series) : nullptr;
}

std::unique_ptr<TqvKLChartBase> TqvKLDBChart::CloneChart() const
{
    auto copy = std::make_unique<TqvKLDBChart>();
    copy->FSQL = FSQL;
    copy->m_params = m_params;
    copy->FFieldnameValue = FFieldnameValue;
    copy->FFieldnameXAxis = FFieldnameXAxis;
    copy->FActive = FActive;
    copy->SetTitle(FTitle);
    // Set directly, not through SetChartType, so the copy is drawn once, by showPoints below. It
    // takes over the points with their colours and does not run the query.
    copy->m_type = m_type;
    copy->m_points = m_points;
    copy->showPoints();
    return copy;
}

} // namespace kl
