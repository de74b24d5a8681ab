#pragma once
// The chart controls the lists and edit dialogs place beside their data: a pie
// the owner fills value by value (TqvKLChart3D) and a chart fed by an SQL
// query (TqvKLDBChart, area, bars or pie). Both carry the same tool-button
// column and popup menu (own window, print, save as PNG, copy, close).

#include "chartrules.h"
#include "kladquery.h"

#include <QChartView>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QCategoryAxis;
class QAbstractSeries;
class QDialog;
class QGraphicsItem;
class QPieSeries;
class QPrinter;
class QToolButton;

namespace kl {

class TqvKLPopupMenu;

// What both controls share: the buttons, the menu and the five commands.
class TqvKLChartBase : public QChartView {
    Q_OBJECT
public:
    explicit TqvKLChartBase(QWidget *parent = nullptr);
    ~TqvKLChartBase() override;

    TqvklChartButtons ShowButtons() const { return fShowButtons; }
    void SetShowButtons(TqvklChartButtons buttons);
    // Called with the chart after every executed command.
    std::function<void(QObject *sender)> OnAfterCommandExecute;

    // Creates the tool buttons and the popup menu from the shared icon list;
    // without the list nothing happens.
    void Initialize();
    bool IsInitialized() const { return m_initialized; }
    // Lays out and enables the tool buttons; hides the legend of a narrow chart.
    void Displaystatus();
    // Runs command 1 to 5 (save, print, copy, own window, close), then
    // OnAfterCommandExecute.
    void ChartPopupmenuAction(int cmd);
    // Shows a copy of the chart in a modal window of its own.
    void ChartOpenInWindow(QWidget *parentform, const QString &caption);
    // The window ChartOpenInWindow shows, not shown yet: a copy of the chart
    // without the zoom and close buttons.
    std::unique_ptr<QDialog> CreateChartWindow(QWidget *parentform, const QString &caption) const;

    // The chart as drawn at its current size.
    QImage ChartImage();
    // Saves the chart image as PNG (quality 100) whatever the file's extension;
    // false with the cause.
    bool SaveChartImage(const QString &fileName, QString *error = nullptr);
    // One print job on the printer, already set up.
    virtual bool PrintChart(QPrinter &printer);

    QToolButton *Button(TqvklChartButton button) const { return m_buttons[size_t(button)]; }
    TqvKLPopupMenu *PopupMenu() const { return m_menu; }

    // Whether the chart shows its legend: beside a wide chart, below a tall
    // one with every caption in full (in as many rows as they need), none
    // beside a narrow one.
    bool LegendWanted() const { return m_legendWanted; }
    void SetLegendWanted(bool wanted);
    // The entries of the legend below a tall chart (empty when it is beside).
    const std::vector<QGraphicsItem *> &BottomLegendItems() const { return m_bottomLegend; }

protected:
    virtual TKLChartKind Kind() const = 0;
    virtual bool HasSeries() const = 0;
    virtual int ItemCount() const = 0;
    // The title the image file is named after and the own window shows.
    virtual QString ChartTitle() const = 0;
    // A new chart of the same class holding the same values.
    virtual std::unique_ptr<TqvKLChartBase> CloneChart() const = 0;

    void resizeEvent(QResizeEvent *event) override;
    // The pie whose labels are laid out, and the size asked for it (none: no pie).
    virtual QPieSeries *LabelledPie() const { return nullptr; }
    virtual double WantedPieSize() const { return 0.5; }
    // Places the legend and the labels of the pie for the current size.
    void LayoutTexts();

private:
    void saveImageCommand();
    void printCommand();
    void layoutBottomLegend(bool shown);
    void layoutPieLabels();

    TqvklChartButtons fShowButtons = KLChartAllButtons;
    bool m_legendWanted = true;
    bool m_layingOut = false;
    std::vector<QGraphicsItem *> m_bottomLegend;
    bool m_initialized = false;
    std::array<QToolButton *, 5> m_buttons{};
    TqvKLPopupMenu *m_menu = nullptr;
};

// The pie: the owner clears it, adds its values, folds, sorts, styles and
// colours them between BeginUpdate and EndUpdate.
class TqvKLChart3D : public TqvKLChartBase {
    Q_OBJECT
public:
    explicit TqvKLChart3D(QWidget *parent = nullptr);

    int MaxItemTextLength() const { return m_values.MaxItemTextLength; }
    void SetMaxItemTextLength(int length) { m_values.MaxItemTextLength = length; }

    // Changes between the two calls show at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    QString Title() const { return m_title; }
    void SetTitle(const QString &title);
    // Series 0, added when the chart has none, with its values cleared.
    QPieSeries *ClearSeries();
    // Series 0; nullptr before it was added.
    QPieSeries *GetMySeries() const { return m_series; }
    // The name of the values ("Zeit benötigt") and their format ("%0.2fh").
    void SetSeriesCaption(const QString &caption);
    QString SeriesCaption() const { return m_seriesCaption; }
    void SetValueFormat(const QString &format);
    QString ValueFormat() const { return m_valueFormat; }

    // Appends a value to series 0 (added when missing), in the currency of an amount; its index.
    int AddChartValue(double value, const QString &text, TColor color, int currency = KLChartNoCurrency);
    // The values as they are (already folded elsewhere), with their currency note.
    void SetChartValues(const TKLChartValues &values);
    void SortChartValues(int extractFirst);
    void StripChartValues(double percentage, int maxItems);
    void SetStyle(TqvKLChartOptions options);
    void SetColors();
    const TKLChartValues &Values() const { return m_values; }

protected:
    TKLChartKind Kind() const override { return TKLChartKind::Pie; }
    bool HasSeries() const override { return m_series != nullptr; }
    int ItemCount() const override;
    QString ChartTitle() const override { return m_title; }
    std::unique_ptr<TqvKLChartBase> CloneChart() const override;
    QPieSeries *LabelledPie() const override { return m_series; }
    double WantedPieSize() const override { return m_style.pieSize; }

private:
    void changed();
    void showValues();

    TKLChartValues m_values;
    QPieSeries *m_series = nullptr;
    QString m_title;
    QString m_seriesCaption;
    QString m_valueFormat;
    TKLChartStyle m_style;
    int m_updates = 0;
};

// The chart types of an SQL-fed chart.
enum class TKLDBChartType { None, Area, Bar, Pie };

// The SQL-fed chart: its owner sets the SQL, the title, the value and x-axis
// columns and the chart type, then opens it.
class TqvKLDBChart : public TqvKLChartBase {
    Q_OBJECT
public:
    explicit TqvKLDBChart(QWidget *parent = nullptr);

    QStringList SQL() const { return FSQL; }
    void SetSQL(const QStringList &sql) { FSQL = sql; }
    // Values bound to the ":name" parameters of the SQL.
    TKLBoundValues Params() const { return m_params; }
    void SetParams(const TKLBoundValues &params) { m_params = params; }
    QString FieldnameValue() const { return FFieldnameValue; }
    void SetFieldnameValue(const QString &name) { FFieldnameValue = name; }
    QString FieldnameXAxis() const { return FFieldnameXAxis; }
    void SetFieldnameXAxis(const QString &name) { FFieldnameXAxis = name; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString &title);
    // Series 0 of the type (the old one goes); None removes it.
    void SetChartType(TKLDBChartType type);
    TKLDBChartType ChartType() const { return m_type; }

    bool Active() const { return FActive; }
    // True opens the chart; false only clears the flag.
    void SetActive(bool value);
    // Runs the SQL and shows its rows; nothing without SQL or series. A query
    // that fails leaves the chart inactive and empty with its cause in LastError.
    void Open();
    QString LastError() const { return m_lastError; }

    // Shows the points as Open does with the rows read, coloured by position.
    void SetPoints(const TKLChartItems &points);
    const TKLChartItems &Points() const { return m_points; }
    void StripChartValues(double percentage);
    void SetColors();
    // Series 0; nullptr without a chart type.
    QAbstractSeries *GetMySeries() const { return m_series; }

    bool PrintChart(QPrinter &printer) override;

protected:
    TKLChartKind Kind() const override { return TKLChartKind::Database; }
    bool HasSeries() const override { return m_series != nullptr; }
    int ItemCount() const override { return m_series ? int(m_points.size()) : 0; }
    QString ChartTitle() const override { return FTitle; }
    std::unique_ptr<TqvKLChartBase> CloneChart() const override;
    QPieSeries *LabelledPie() const override;
    double WantedPieSize() const override { return TKLChartStyle().pieSize; }

private:
    void showPoints();
    // The value axis's steps for the height the plot has now: as many as
    // stand apart one above the other, each label whole or, wider than its
    // room, ending in "…".
    void fillValueAxis();

    QStringList FSQL;
    TKLBoundValues m_params;
    QString FFieldnameValue;
    QString FFieldnameXAxis;
    QString FTitle;
    bool FActive = false;
    QString m_lastError;
    TKLDBChartType m_type = TKLDBChartType::None;
    QAbstractSeries *m_series = nullptr;
    TKLChartItems m_points;
    QCategoryAxis *m_valueAxis = nullptr;
    double m_top = 0;
    // the axis's steps and room as last filled (0: not yet)
    int m_intervals = 0;
    int m_labelRoom = 0;
};

} // namespace kl
