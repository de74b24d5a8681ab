#pragma once
// The page "Projekte" of the client dialog: the client's projects with the
// quick entry of a new one, the record-visibility bar and, below a splitter,
// the chart "Zeitaufwand pro Monat" of the client (of the focused project
// and employee when one is focused) with its period. The page's rules are
// ../projectrules/projectsclientpage.h; KLInstallClientPageProjects puts the
// pane on the client dialog's page.

#include "kl_clientpagetrees.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QSplitter;
class QToolBar;

namespace kl {

class TKLQuickProjectEntry;
class TqvKLDateRangeEdit;
class TqvKLDBChart;
class TqvKLToolbarVisibility;
class TqvKLTreeProjects;

class TKLClientProjectsPane : public QWidget {
    Q_OBJECT
public:
    explicit TKLClientProjectsPane(QWidget *parent = nullptr);
    // Keeps the chart's height for this computer.
    ~TKLClientProjectsPane() override;

    // Before the dialog reads: the client and the search text (every read
    // takes the bar's visibility and with it whether the employees show).
    void Bind(const TKLClientPageBinding &binding);
    // The chart of the client, the focused project and employee and the period.
    void FillChart();

    QToolBar *tbProjects = nullptr;
    TKLQuickProjectEntry *edQuickProjectEntry = nullptr;
    QCheckBox *chkbxQuickEntryMainproject = nullptr;
    TqvKLToolbarVisibility *tbVisibilityProjects = nullptr;
    QSplitter *spChart = nullptr;
    TqvKLTreeProjects *vtvProjects = nullptr;
    QWidget *paChart = nullptr;
    TqvKLDateRangeEdit *edChartRange = nullptr;
    TqvKLDBChart *dbctSubprojectTimesMonth = nullptr;

private:
    // The bar's visibility and whether the employees show, before each read.
    void BindVisibility();

    QString m_client_nr;
};

} // namespace kl
