// The time-entry list on the client dialog's page "Zeiten".

#include "clientpagetimes.h"

#include "chartcontrols.h"
#include "kl_clientpagetrees.h"
#include "timesclientpage.h"
#include "timestampstree.h"
#include "timestampstreeext.h"

#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace kl {

// Builds the splitter with the list above and the chart below. The sizes are left to the first
// showEvent, because the page has no final height yet.
TKLClientTimesPane::TKLClientTimesPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClientTimesPane"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    spTimes = new QSplitter(Qt::Vertical, this);
    spTimes->setObjectName(QStringLiteral("spTimesChart"));
    vtvTimes = new TqvKLTreeTimestampsExt(spTimes);
    vtvTimes->setObjectName(QStringLiteral("vtvTimes"));
    vtvTimes->SetDisplayDataWithoutMaster(false);
    ctTimes = new TqvKLChart3D(spTimes);
    ctTimes->setObjectName(QStringLiteral("ctTimes"));
    ctTimes->setMinimumHeight(60);
    spTimes->addWidget(vtvTimes);
    spTimes->addWidget(ctTimes);
    // Extra height goes to the list alone (1 against 0), so a growing page leaves the chart as
    // high as it was.
    spTimes->setStretchFactor(0, 1);
    spTimes->setStretchFactor(1, 0);
    column->addWidget(spTimes, 1);
    vtvTimes->SetChart(ctTimes);
    // the client's times by project in a 3D chart, while the user chose no grouping of his own
    connect(vtvTimes, &TqvKLCustomTree::OnAfterReadUserparams, this, [this] {
        if (!KLClientTimesGroupByProject(vtvTimes->section))
            return;
        vtvTimes->Filter().GroupBy = klgbtsProject;
        vtvTimes->View.ChartMode = klcmShowTimes;
        vtvTimes->View.ChartOptions.include(klctShow3D);
    });
}

TKLClientTimesPane::~TKLClientTimesPane()
{
    // Only a pane that was shown has sizes worth keeping. The splitter still exists here, since
    // QWidget deletes its children after this body.
    if (m_placed && spTimes->sizes().size() == 2)
        KLKeepClientTimesChartHeight(spTimes->sizes().at(1));
}

void TKLClientTimesPane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show sets the sizes; a later one must not undo where the user moved the
    // splitter.
    if (m_placed)
        return;
    m_placed = true;
    // the kept height, at most half the page; the splitter just above the chart
    const int page = qMax(height(), 200);
    // Without a kept height the chart gets a third: a page of 600 is split into 400 and 200.
    const int kept = KLClientTimesChartHeight(page);
    const int chart = kept > 0 ? kept : page / 3;
    spTimes->setSizes({page - chart, chart});
}

void KLInstallClientPageTimes()
{
    KLClientPageTrees().Register(
        klcpTimes,
        {[](QWidget *parent) -> QWidget * { return new TKLClientTimesPane(parent); },
         [](QWidget *list, const TKLClientPageBinding &b) {
             if (auto *pane = qobject_cast<TKLClientTimesPane *>(list))
                 KLBindHostedTimesFilter(pane->vtvTimes->Filter(), b);
         },
         {},
         [](QWidget *list, std::function<void(const TKLClientPageListFilter &)> changed) {
             auto *pane = qobject_cast<TKLClientTimesPane *>(list);
             if (!pane)
                 return;
             TqvKLTreeTimestamps *tree = pane->vtvTimes;
             // Holds the tree and the callback by value, since it lives on in OnFilterDateChanged
             // after this call, and reads the filter afresh each time.
             const auto tell = [tree, changed] {
                 const TKLTimestampsFilter &f = tree->Filter();
                 changed({f.FilterDate, f.FilterDateFrom, f.FilterDateTill, -1});
             };
             tree->OnFilterDateChanged = tell;
             // Told once at once, so the receiver knows the current dates before the first change.
             tell();
         }});
}

} // namespace kl
