#pragma once
// The tab "Summierungen" of the booking-archive dialog as one widget: the
// time-entry evaluation with its main toolbar, its filter toolbar and the
// filter line above the tree, which follows every command and read, and the
// chart pane beside the tree.

class QLabel;
class QWidget;

namespace kl {

class TqvKLChart3D;
class TqvKLTreeReporting;
class TqvKLTreeReportingAnalytics;

// The tab's widget; the tree carries the tab's tree GUID, its per-user
// settings are read when the tree is initialised.
QWidget *KLCreateReportingPane(QWidget *parent);
TqvKLTreeReporting *KLReportingTreeOf(QWidget *pane);
// The tab "Gewinn/Verlust" alike, with the project analysis.
QWidget *KLCreateReportingAnalyticsPane(QWidget *parent);
TqvKLTreeReportingAnalytics *KLReportingAnalyticsTreeOf(QWidget *pane);
// The chart pane beside the tree (shown unless the tree's chart is off).
TqvKLChart3D *KLReportingChartOf(QWidget *pane);
// The filter line of the pane (the tree's one-line filter description).
QLabel *KLReportingFilterLineOf(QWidget *pane);

} // namespace kl
