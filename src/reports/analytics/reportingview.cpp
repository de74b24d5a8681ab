// The tabs "Summierungen" and "Gewinn/Verlust": toolbars, filter line, tree and chart.
#include "reportingview.h"

#include "reportingtree.h"

#include "chartcontrols.h"
#include "kl_treetoolbars.h"

#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

namespace {

// The tab of one of the trees: toolbars, filter line, tree and chart.
template <typename Tree>
QWidget *createPane(QWidget *parent, const char16_t *treeGuid, const QString &name)
{
    auto *pane = new QWidget(parent);
    pane->setObjectName(name);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *main = new QToolBar(pane);
    main->setObjectName(QStringLiteral("tbMain"));
    auto *filter = new QToolBar(pane);
    filter->setObjectName(QStringLiteral("tbFilter"));
    // the buttons with their captions beside the pictures, unless the user's
    // settings say otherwise
    for (QToolBar *bar : {main, filter}) {
        KLSetToolbarListStyle(bar, true);
        KLSetToolbarShowCaptions(bar, true);
    }
    auto *line = new QLabel(pane);
    line->setObjectName(QStringLiteral("lblFilter"));
    line->setContentsMargins(6, 3, 6, 3);
    line->setTextFormat(Qt::PlainText);
    auto *tree = new Tree(pane);
    tree->SetTreeGUID(QString::fromUtf16(treeGuid));
    tree->SetToolbar(main);
    tree->SetToolbarFilter(filter);
    layout->addWidget(main);
    layout->addWidget(filter);
    layout->addWidget(line);
    // the chart beside the tree; the tree shows it unless the chart is off
    auto *split = new QSplitter(Qt::Horizontal, pane);
    split->setObjectName(QStringLiteral("splChart"));
    tree->setParent(split);
    split->addWidget(tree);
    auto *chart = new TqvKLChart3D(split);
    chart->setObjectName(QStringLiteral("ReportingChart"));
    chart->Initialize();
    split->addWidget(chart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // about two thirds for the tree, the rest for the chart (the splitter
    // scales them to its width)
    split->setSizes({650, 350});
    tree->SetChart(chart);
    layout->addWidget(split, 1);
    // the line follows the filters: after each command and each read
    const auto follow = [tree, line] {
        const QString text = tree->GetFilterTextSimple();
        line->setText(text.isEmpty() ? QStringLiteral("Kein Filter") : QStringLiteral("Filter: ") + text);
    };
    QObject::connect(tree, &TqvKLCustomTree::OnAfterExecuteCommand, line, follow);
    QObject::connect(tree, &TqvKLCustomTree::OnAfterRead, line, follow);
    QObject::connect(tree, &TqvKLCustomTree::OnAfterReadUserparams, line, follow);
    return pane;
}

} // namespace

QWidget *KLCreateReportingPane(QWidget *parent)
{
    return createPane<TqvKLTreeReporting>(parent, KLReportingTreeGUID, QStringLiteral("ReportingPane"));
}

QWidget *KLCreateReportingAnalyticsPane(QWidget *parent)
{
    return createPane<TqvKLTreeReportingAnalytics>(parent, KLReportingAnalyticsTreeGUID,
                                                   QStringLiteral("ReportingAnalyticsPane"));
}

TqvKLTreeReportingAnalytics *KLReportingAnalyticsTreeOf(QWidget *pane)
{
    return pane ? pane->findChild<TqvKLTreeReportingAnalytics *>() : nullptr;
}

TqvKLChart3D *KLReportingChartOf(QWidget *pane)
{
    return pane ? pane->findChild<TqvKLChart3D *>(QStringLiteral("ReportingChart")) : nullptr;
}

TqvKLTreeReporting *KLReportingTreeOf(QWidget *pane)
{
    return pane ? pane->findChild<TqvKLTreeReporting *>() : nullptr;
}

QLabel *KLReportingFilterLineOf(QWidget *pane)
{
    return pane ? pane->findChild<QLabel *>(QStringLiteral("lblFilter")) : nullptr;
}

} // namespace kl
