// The project list on the client dialog's page "Projekte": the list's
// toolbar with the quick entry ("Schnellerfassung", "Als Hauptprojekt
// anlegen"), the visibility bar, the list and below it, behind a splitter,
// the chart "Zeitaufwand pro Monat" with its period.

#include "clientpageprojects.h"

#include "chartcontrols.h"
#include "chartfillers.h"
#include "configuration.h"
#include "kl_clientpagetrees.h"
#include "kl_daterangeedit.h"
#include "kl_pickdate.h"
#include "kl_quickentry.h"
#include "kl_toolbarvisibility.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "projectsclientpage.h"
#include "projectstree.h"
#include "sysinfo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

namespace {

constexpr char16_t kClientProjectsVisibilityGuid[] = u"{6C0E8D1B-3F57-4C2A-9A61-2D4B7E90A1C3}";
constexpr char16_t kClientProjectsChartRangeGuid[] = u"{B2A94F6E-5D13-47C8-8E0B-91F3C6D2A457}";

// Either pointer may be null; the matching argument is then false and the rule still gives an
// answer. Under MySQL's ONLY_FULL_GROUP_BY the server rejects a grouped query that selects columns
// which the grouping does not determine.
bool chartShownOnThisServer()
{
    const TConfiguration *config = KLConfiguration();
    const TKLADConnection *main = KLDBMainConnection();
    return KLClientProjectsChartShown(config && config->ShowProjectChart,
                                      main && main->MySQLSqlModeONLY_FULL_GROUP_BY);
}

} // namespace

// Builds the widgets first, then settles whether the chart shows, and sets the handlers last, so
// nothing done while building reaches them. The widgets belong to their Qt parents and need no
// delete.
TKLClientProjectsPane::TKLClientProjectsPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClientProjectsPane"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    tbProjects = new QToolBar(bar);
    tbProjects->setObjectName(QStringLiteral("tbProjects"));
    row->addWidget(tbProjects, 1);
    row->addWidget(new QLabel(QStringLiteral("Schnellerfassung"), bar));
    edQuickProjectEntry = new TKLQuickProjectEntry(bar);
    edQuickProjectEntry->setObjectName(QStringLiteral("edQuickProjectEntry"));
    edQuickProjectEntry->setMinimumWidth(180);
    row->addWidget(edQuickProjectEntry, 1);
    chkbxQuickEntryMainproject = new QCheckBox(QStringLiteral("Als Hauptprojekt anlegen"), bar);
    chkbxQuickEntryMainproject->setObjectName(QStringLiteral("chkbxQuickEntryMainproject"));
    // Set before toggled is connected further down, so restoring the kept state does not write it
    // back.
    chkbxQuickEntryMainproject->setChecked(KLClientQuickEntryMainproject());
    row->addWidget(chkbxQuickEntryMainproject);
    column->addWidget(bar);

    tbVisibilityProjects = new TqvKLToolbarVisibility(this);
    tbVisibilityProjects->setObjectName(QStringLiteral("tbVisibilityProjects"));
    tbVisibilityProjects->SetSettingsGUID(QString::fromUtf16(kClientProjectsVisibilityGuid));
    tbVisibilityProjects->SetObjectType(klotProject);
    column->addWidget(tbVisibilityProjects);

    spChart = new QSplitter(Qt::Vertical, this);
    spChart->setObjectName(QStringLiteral("spProjectChart"));
    vtvProjects = new TqvKLTreeProjects(spChart);
    vtvProjects->setObjectName(QStringLiteral("vtvProjects"));
    vtvProjects->SetToolbar(tbProjects);
    vtvProjects->SetToolbarQuickEntry(edQuickProjectEntry);
    vtvProjects->SetDisplayDataWithoutMaster(false);
    // the client's projects stay the client's: the list changes no master client
    vtvProjects->CanEditMasterClient = false;
    paChart = new QWidget(spChart);
    paChart->setObjectName(QStringLiteral("paProjectChart"));
    auto *chartColumn = new QVBoxLayout(paChart);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    edChartRange = new TqvKLDateRangeEdit(paChart);
    edChartRange->setObjectName(QStringLiteral("edProjectChartRange"));
    edChartRange->SetGUID(QString::fromUtf16(kClientProjectsChartRangeGuid));
    edChartRange->SetDateLabel(QStringLiteral("Datum"));
    chartColumn->addWidget(edChartRange);
    dbctSubprojectTimesMonth = new TqvKLDBChart(paChart);
    dbctSubprojectTimesMonth->setObjectName(QStringLiteral("dbctSubprojectTimesMonth"));
    dbctSubprojectTimesMonth->SetTitle(QStringLiteral("Zeitaufwand pro Monat"));
    dbctSubprojectTimesMonth->setMinimumHeight(20);
    chartColumn->addWidget(dbctSubprojectTimesMonth, 1);
    // The order fixes the indexes: the list is 0, the chart 1. The stretch factors, setSizes and
    // the destructor's sizes().at(1) rely on it. With stretch 1 and 0, extra height goes to the
    // list.
    spChart->addWidget(vtvProjects);
    spChart->addWidget(paChart);
    spChart->setStretchFactor(0, 1);
    spChart->setStretchFactor(1, 0);
    column->addWidget(spChart, 1);

    // the chart where the user wants it and the server can group it
    const bool shown = chartShownOnThisServer();
    // The set is copied, changed in one member and set back, so the list's other options survive.
    TqvKLTreeProjectsOptionsExt options = vtvProjects->OptionsExt();
    if (shown)
        options.exclude(klpoForceHideChart);
    else
        options.include(klpoForceHideChart);
    vtvProjects->SetOptionsExt(options);
    // FillChart() and the destructor test this state with isVisibleTo(this): while the chart is
    // hidden, nothing is calculated and no height is kept.
    paChart->setVisible(shown);
    // the height the user gave the chart on this computer, else a third of the page
    const int height = KLClientProjectChartHeight(GetComputer());
    // The list's height comes first. A kept height of 150 gives 450 and 150; 550 gives 100 and
    // 550, as the list's share never drops below 100; 0 gives 400 and 200. QSplitter fits the
    // numbers to the real height, so they act as proportions.
    if (shown)
        spChart->setSizes({height > 0 ? qMax(100, 600 - height) : 400, height > 0 ? height : 200});

    // every read, also the list's own and the bar's, takes the bar's visibility
    connect(vtvProjects, &TqvKLCustomTree::OnBeforeRead, this, [this] { BindVisibility(); });
    // A read, another selection and another period each change what the chart is computed from, so
    // each of them refills it.
    connect(vtvProjects, &TqvKLCustomTree::OnAfterRead, this, [this] { FillChart(); });
    connect(vtvProjects, &TqvKLCustomTree::OnSelectionChanged, this, [this] { FillChart(); });
    edChartRange->OnDateChanged = [this](QObject *) { FillChart(); };
    // closed through its own command: the list shows no chart from now on
    dbctSubprojectTimesMonth->OnAfterCommandExecute = [this](QObject *) {
        // Runs after the chart's commands, and goes on only if one has hidden the chart.
        // isHidden() stays false for a chart that is merely off screen with its page, which
        // isVisible() could not tell apart.
        if (!dbctSubprojectTimesMonth->isHidden())
            return;
        vtvProjects->Filter().ChartMode = klcmNone;
        paChart->hide();
    };
    // The click only starts a read; BindVisibility() then fetches the new mode before the rows are
    // read, and FillChart() follows after them.
    tbVisibilityProjects->OnButtonClick = [this](QObject *) { vtvProjects->Read(vtvProjects->SelectedProject_Nr()); };
    connect(chkbxQuickEntryMainproject, &QCheckBox::toggled, this, [](bool on) { KLKeepClientQuickEntryMainproject(on); });
    // Collects the state of the page, lets KLClientQuickProject decide where the new project
    // belongs, and writes the answer into the entry before it adds the project.
    edQuickProjectEntry->OnBeforeAdd = [this](QObject *) {
        TKLClientQuickProjectInput in;
        in.client_nr = m_client_nr;
        in.currentUser_nr = KLCurrentUserNr();
        in.asMainProject = chkbxQuickEntryMainproject->isChecked();
        in.selected = vtvProjects->SelectedData();
        // Grouping by assigned user and grouping by person in charge both count as grouped by
        // user.
        in.groupedByUser = vtvProjects->GroupBy() == klgbprUser || vtvProjects->GroupBy() == klgbprUserInCharge;
        const TKLClientQuickProject p = KLClientQuickProject(in);
        edQuickProjectEntry->Parent_Project_Nr = p.parent_project_nr;
        edQuickProjectEntry->User_Nr = p.user_nr;
        edQuickProjectEntry->Client_Nr = p.client_nr;
        // The team flag is overwritten only if the rule took it from the selected row; otherwise
        // the entry keeps its own value.
        if (p.teamprojectOfRow)
            edQuickProjectEntry->Teamproject = p.teamproject;
    };
    edQuickProjectEntry->OnAfterAdd = [this](QObject *, const QString &project_nr, bool) {
        // Without a node for the new project there is nothing to expand.
        if (PVirtualNode node = vtvProjects->AddProjectEntry(project_nr, true, true, true))
            vtvProjects->FullExpand(node);
    };
}

TKLClientProjectsPane::~TKLClientProjectsPane()
{
    // isVisibleTo() asks whether the chart would show if the pane did, so the height is also kept
    // when the page is already off screen. The child widgets still exist here, because QWidget's
    // destructor deletes them only after this body. The size check guards at(1).
    if (paChart->isVisibleTo(this) && spChart->sizes().size() == 2)
        KLKeepClientProjectChartHeight(GetComputer(), spChart->sizes().at(1));
}

void TKLClientProjectsPane::Bind(const TKLClientPageBinding &binding)
{
    // The client is kept twice: here for the chart and the quick entry, and in the list as its
    // master.
    m_client_nr = binding.MasterClient_Nr;
    vtvProjects->SetMasterClient_Nr(binding.MasterClient_Nr);
    TKLProjectsFilter &f = vtvProjects->Filter();
    // Set on each bind, so the search text is matched against the project name whatever field was
    // chosen before.
    f.FilterSearchField = klsfprProjectname;
    f.FilterText = binding.SearchText;
}

void TKLClientProjectsPane::BindVisibility()
{
    // Called from OnBeforeRead, so the mode and the option are in place before the rows are
    // fetched. Starting a read from here would enter this handler again.
    const TqvKLVisibilityMode mode = tbVisibilityProjects->VisibilityMode();
    vtvProjects->SetVisibilitymode(mode);
    TqvKLTreeProjectsOptionsExt options = vtvProjects->OptionsExt();
    // Decided anew for each read and in both directions, so a klpoShowUsers set elsewhere lasts
    // only until the next read.
    if (KLClientProjectsShowUsers(mode, KLCurrentProjectsSession()))
        options.include(klpoShowUsers);
    else
        options.exclude(klpoShowUsers);
    vtvProjects->SetOptionsExt(options);
}

void TKLClientProjectsPane::FillChart()
{
    // Until Bind() has given a client there is nothing to compute, and the chart stays as it is.
    if (!paChart->isVisibleTo(this) || m_client_nr.isEmpty())
        return;
    CalcChartHoursByMonth(dbctSubprojectTimesMonth, m_client_nr, vtvProjects->SelectedProject_Nr(),
                          vtvProjects->SelectedUser_Nr(), edChartRange->DateFrom(), edChartRange->DateTill(),
                          tbVisibilityProjects->VisibilityMode());
}

void KLInstallClientPageProjects()
{
    // The registry handles the pane as a plain QWidget, so the second callback casts it back
    // before binding; qobject_cast gives null for any other widget, which is then left alone.
    KLClientPageTrees().Register(
        klcpProjects,
        {[](QWidget *parent) -> QWidget * { return new TKLClientProjectsPane(parent); },
         [](QWidget *list, const TKLClientPageBinding &b) {
             if (auto *pane = qobject_cast<TKLClientProjectsPane *>(list))
                 pane->Bind(b);
         },
         {}});
}

} // namespace kl
