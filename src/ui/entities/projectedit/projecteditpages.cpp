#include "projecteditpages.h"

#include "kl_clientpagetrees.h"
#include "kl_hook.h"
#include "timestampstreeext.h"

#include "chartfillers.h"
#include "configuration.h"
#include "dateranges.h"
#include "guidkeys.h"
#include "kl_daterangeedit.h"
#include "kl_desktop.h"
#include "kl_notifier.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_quickentry.h"
#include "kl_searchpicker.h"
#include "kl_toolbarvisibility.h"
#include "klcurrentuser.h"
#include "klhelp.h"
#include "lookups.h"
#include "projecteditfieldrules.h"
#include "projectitemstree.h"
#include "projectstree.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timestampstree.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

namespace {

using Page = TKLProjectEditPage;

// The lists' and controls' own settings sections.
constexpr char16_t kPagesTimesTreeGuid[] = u"{6455ADAF-BA8E-4F3E-9F14-95BA222C8B54}";
constexpr char16_t kPagesItemsTreeGuid[] = u"{F712C67E-9A92-4A46-B065-4AF55AB407DE}";
constexpr char16_t kPagesProjectsTreeGuid[] = u"{332183C1-31D7-49F0-820D-B4E9BA840D0A}";
constexpr char16_t kPagesUsersChartRangeGuid[] = u"{B8212508-7BAF-4817-B600-5E25B9CDE06D}";
constexpr char16_t kPagesSubprojectChartRangeGuid[] = u"{DCB471CF-8FC2-4734-90A2-E9558D0FE8D2}";
constexpr char16_t kPagesChartsRangeGuid[] = u"{99FC3EBB-1BCE-46E1-A68D-1B32F4667D1E}";
constexpr char16_t kPagesSubprojectVisibilityGuid[] = u"{980448E3-A591-492F-BDA6-990278FAEE50}";

// The pages this class builds (the others are the dialog's own).
bool pagesBuildsPage(int page)
{
    return page >= 0 && page < KLProjectEditPageCount && page != int(Page::Allgemein)
           && page != int(Page::Mitarbeiter) && page != int(Page::Abrechnung) && page != int(Page::Weiteres);
}

QVBoxLayout *pagesColumnOf(QWidget *w)
{
    if (auto *column = qobject_cast<QVBoxLayout *>(w->layout()))
        return column;
    if (w->layout())
        return nullptr;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(4, 4, 4, 4);
    return column;
}

QString pagesText(const char16_t *text) { return QString::fromUtf16(text); }

} // namespace

// ---- the registry ------------------------------------------------------------

void TKLProjectEditPageRegistry::RegisterList(TKLProjectEditPage page, TKLProjectEditPageList list)
{
    m_lists[int(page)] = std::move(list);
}

void TKLProjectEditPageRegistry::UnregisterList(TKLProjectEditPage page) { m_lists.erase(int(page)); }

const TKLProjectEditPageList *TKLProjectEditPageRegistry::List(TKLProjectEditPage page) const
{
    const auto it = m_lists.find(int(page));
    return it == m_lists.end() || !it->second.Create ? nullptr : &it->second;
}

void TKLProjectEditPageRegistry::RegisterOverview(TKLProjectEditOverviewBuilder builder)
{
    m_overview = std::move(builder);
}

void TKLProjectEditPageRegistry::UnregisterOverview() { m_overview.reset(); }

const TKLProjectEditOverviewBuilder *TKLProjectEditPageRegistry::Overview() const
{
    return m_overview && m_overview->Create ? &*m_overview : nullptr;
}

QStringList KLSlotEmptyParts(const TKLProjectEditPageRegistry &registry)
{
    QStringList empty;
    for (Page p : {Page::Arbeitsgruppen, Page::Mitarbeiter, Page::Abrechnung, Page::Notizen, Page::Dokumente,
                   Page::Aufgaben, Page::Historie, Page::Rechnungen, Page::Angebote, Page::Weiteres})
        if (!registry.List(p))
            empty << KLProjectEditPageCaption(int(p));
    if (!registry.Overview())
        empty << KLProjectEditPageCaption(int(Page::Uebersicht));
    return empty;
}

TKLProjectEditPageSet TKLProjectEditPageRegistry::Registered() const
{
    TKLProjectEditPageSet set;
    for (const auto &[page, list] : m_lists)
        if (list.Create)
            set.insert(TKLProjectEditPage(page));
    if (Overview())
        set.insert(TKLProjectEditPage::Uebersicht);
    return set;
}

KL_DEFINE_SLOT(KLProjectEditPageRegistry)

// ---- the pages ---------------------------------------------------------------

// A search panel above a list: search text, the date range "Von"/"Bis", the
// user picker and, for the items, the status list.
struct TKLProjectEditSearchPanel {
    QWidget *panel = nullptr;
    TKLSearchEdit *search = nullptr;
    TKLPickDate *from = nullptr;
    TKLPickDate *till = nullptr;
    QWidget *userPanel = nullptr;
    TKLPickUser *user = nullptr;
    QComboBox *status = nullptr;
};

struct TKLProjectEditPages::TPrivate {
    std::array<QWidget *, KLProjectEditPageCount> pages{};
    std::array<int, KLProjectEditPageCount> reads{};
    std::map<int, QWidget *> registeredLists;
    TKLProjectEditPageInput sessionInput;
    bool sessionRead = false;
    bool shown = false;
    int current = 0;
    int reverting = 0;
    int mirroring = 0;
    QTimer *showPageTimer = nullptr;
    QTimer *timerReadDetailData = nullptr;
    TKLProjectEditSearchPanel timesSearch;
    TKLProjectEditSearchPanel itemsSearch;
    QToolBar *tbTimes = nullptr;
    QToolBar *tbItems = nullptr;
    QToolBar *tbProjects = nullptr;
    TqvKLToolbarVisibility *subprojectVisibility = nullptr;
    TKLQuickProjectItemEntry *quickItem = nullptr;
    TqvKLDateRangeEdit *subprojectRange = nullptr;
    TqvKLDateRangeEdit *chartsRange = nullptr;
    TqvKLDateRangeEdit *usersRange = nullptr;
    QWidget *usersChartPanel = nullptr;
    QWidget *overviewView = nullptr;
};

TKLProjectEditPages::TKLProjectEditPages(TKLProjectEditPageHost &host, QWidget *parent)
    : QObject(parent), d(std::make_unique<TPrivate>()), m_host(host)
{
    for (int p = 0; p < KLProjectEditPageCount; ++p) {
        if (!pagesBuildsPage(p))
            continue;
        auto *page = new QWidget(parent);
        page->setObjectName(KLProjectEditPageObjectName(p));
        pagesColumnOf(page);
        d->pages[std::size_t(p)] = page;
    }
    // Each timer handler runs once per start (single shot, 10 ms).
    d->showPageTimer = new QTimer(this);
    d->showPageTimer->setObjectName(QStringLiteral("ShowPageTimer"));
    d->timerReadDetailData = new QTimer(this);
    d->timerReadDetailData->setObjectName(QStringLiteral("TimerReadDetailData"));
    for (QTimer *t : {d->showPageTimer, d->timerReadDetailData}) {
        t->setSingleShot(true);
        t->setInterval(10);
    }
    connect(d->timerReadDetailData, &QTimer::timeout, this, [this] { ReadActivePage(); });
    connect(d->showPageTimer, &QTimer::timeout, this, [this] {
        if (m_pc)
            pcActiveChange(m_pc->currentIndex());
    });
    buildTimesPage();
    buildItemsPage();
    buildSubprojectsPage();
    buildChartsPage();
    buildRegisteredPages();
}

TKLProjectEditPages::~TKLProjectEditPages() = default;

QWidget *TKLProjectEditPages::PageWidget(int page) const
{
    return pagesBuildsPage(page) ? d->pages[std::size_t(page)] : nullptr;
}

QWidget *TKLProjectEditPages::RegisteredList(int page) const
{
    const auto it = d->registeredLists.find(page);
    return it == d->registeredLists.end() ? nullptr : it->second;
}

int TKLProjectEditPages::ReadCount(int page) const
{
    return page >= 0 && page < KLProjectEditPageCount ? d->reads[std::size_t(page)] : 0;
}

// ---- building ----

TKLProjectEditSearchPanel TKLProjectEditPages::buildSearchPanel(QWidget *page, const QString &name, bool withUser,
                                                                 bool withStatus)
{
    TKLProjectEditSearchPanel s;
    s.panel = new QWidget(page);
    s.panel->setObjectName(name);
    auto *row = new QHBoxLayout(s.panel);
    row->setContentsMargins(0, 0, 0, 0);
    s.search = new TKLSearchEdit(s.panel);
    s.search->setObjectName(name + QStringLiteral("Search"));
    s.search->setPlaceholderText(QStringLiteral("Suchen"));
    row->addWidget(s.search, 2);
    row->addWidget(new QLabel(QStringLiteral("Von"), s.panel));
    s.from = new TKLPickDate(s.panel);
    s.from->setObjectName(name + QStringLiteral("From"));
    row->addWidget(s.from);
    row->addWidget(new QLabel(QStringLiteral("Bis"), s.panel));
    s.till = new TKLPickDate(s.panel);
    s.till->setObjectName(name + QStringLiteral("Till"));
    row->addWidget(s.till);
    if (withUser) {
        s.userPanel = new QWidget(s.panel);
        auto *userRow = new QHBoxLayout(s.userPanel);
        userRow->setContentsMargins(0, 0, 0, 0);
        userRow->addWidget(new QLabel(QStringLiteral("Mitarbeiter"), s.userPanel));
        s.user = new TKLPickUser(s.userPanel);
        s.user->setObjectName(name + QStringLiteral("User"));
        s.user->setMinimumWidth(160);
        userRow->addWidget(s.user, 1);
        row->addWidget(s.userPanel, 1);
        // the user filter is no choice in a single-user installation
        s.userPanel->setVisible(!KLIsSingleUser());
    }
    if (withStatus) {
        row->addWidget(new QLabel(QStringLiteral("Status"), s.panel));
        s.status = new QComboBox(s.panel);
        s.status->setObjectName(name + QStringLiteral("Status"));
        s.status->addItems(KLProjectEditItemStatusItems());
        row->addWidget(s.status);
    }
    // every search action reads the page again
    s.search->OnButtonClick = [this](QObject *) { ReadActivePage(); };
    const auto dateAccepted = [this](TKLPickDate *) {
        if (!d->mirroring)
            ReadActivePage();
    };
    s.from->OnChange = dateAccepted;
    s.till->OnChange = dateAccepted;
    if (s.user)
        s.user->OnSelectionChanged = [this](QObject *) {
            if (!d->mirroring)
                ReadActivePage();
        };
    if (s.status)
        connect(s.status, &QComboBox::currentIndexChanged, this, [this] {
            if (!d->mirroring)
                ReadActivePage();
        });
    return s;
}

void TKLProjectEditPages::buildTimesPage()
{
    QWidget *page = d->pages[std::size_t(Page::Zeiten)];
    QVBoxLayout *column = pagesColumnOf(page);
    d->timesSearch = buildSearchPanel(page, QStringLiteral("paTimesSearch"), true, false);
    column->addWidget(d->timesSearch.panel);
    d->tbTimes = new QToolBar(page);
    d->tbTimes->setObjectName(QStringLiteral("tbTimes"));
    column->addWidget(d->tbTimes);
    m_times = new TqvKLTreeTimestampsExt(page);
    m_times->setObjectName(QStringLiteral("vtvTimes"));
    m_times->SetTreeGUID(pagesText(kPagesTimesTreeGuid));
    m_times->SetObjectname(QStringLiteral("Zeitstempel"));
    m_times->SetToolbar(d->tbTimes);
    m_times->SetSearchField(d->timesSearch.search);
    m_times->SetDisplayDataWithoutMaster(false);
    column->addWidget(m_times, 1);
    // the user picker is a choice only for who may see others' entries
    if (d->timesSearch.user) {
        const bool others = KLHasRightTimesOfOthers();
        d->timesSearch.user->setEnabled(others);
        if (!others)
            d->timesSearch.user->setUser_nr(KLCurrentUserNr());
    }
    connect(m_times, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindTimes(); });
    m_times->OnFilterDateChanged = [this] {
        TKLTimestampsFilter &f = m_times->Filter();
        mirrorDateFilter(d->timesSearch, f.FilterDate, f.FilterDateFrom, f.FilterDateTill, false);
    };
}

void TKLProjectEditPages::buildItemsPage()
{
    QWidget *page = d->pages[std::size_t(Page::Leistungen)];
    QVBoxLayout *column = pagesColumnOf(page);
    d->itemsSearch = buildSearchPanel(page, QStringLiteral("paItemsSearch"), true, true);
    column->addWidget(d->itemsSearch.panel);
    auto *bar = new QWidget(page);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    d->tbItems = new QToolBar(bar);
    d->tbItems->setObjectName(QStringLiteral("tbProjectItems"));
    barRow->addWidget(d->tbItems, 1);
    barRow->addWidget(new QLabel(QStringLiteral("Schnellerfassung"), bar));
    d->quickItem = new TKLQuickProjectItemEntry(bar);
    d->quickItem->setObjectName(QStringLiteral("edQuickProjectItemEntry"));
    barRow->addWidget(d->quickItem, 1);
    column->addWidget(bar);
    m_items = new TqvKLTreeProjectItems(page);
    m_items->setObjectName(QStringLiteral("vtvProjectItems"));
    m_items->SetTreeGUID(pagesText(kPagesItemsTreeGuid));
    m_items->SetObjectname(QStringLiteral("Projektleistungen"));
    m_items->SetToolbar(d->tbItems);
    m_items->SetSearchField(d->itemsSearch.search);
    m_items->SetToolbarQuickEntry(d->quickItem);
    m_items->SetDisplayDataWithoutMaster(false);
    column->addWidget(m_items, 1);
    connect(m_items, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindItems(); });
    m_items->OnFilterDateChanged = [this] {
        const TKLProjectItemsFilter &f = m_items->Filter();
        mirrorDateFilter(d->itemsSearch, f.FilterDate, f.FilterDateFrom, f.FilterDateTill, false);
    };
    m_items->OnFilterStatusChanged = [this] {
        ++d->mirroring;
        d->itemsSearch.status->setCurrentIndex(int(m_items->Filter().FilterStatus));
        --d->mirroring;
    };
    d->quickItem->OnBeforeAdd = [this](QObject *) {
        d->quickItem->Project_Nr = m_host.ProjectNr();
        d->quickItem->User_Nr = KLCurrentUserNr();
    };
    d->quickItem->OnAfterAdd = [this](QObject *, const QString &key) {
        m_items->AddProjectItemEntry(key, true, true, true);
    };
}

void TKLProjectEditPages::buildSubprojectsPage()
{
    QWidget *page = d->pages[std::size_t(Page::Unterprojekte)];
    QVBoxLayout *column = pagesColumnOf(page);
    auto *bar = new QWidget(page);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    d->tbProjects = new QToolBar(bar);
    d->tbProjects->setObjectName(QStringLiteral("tbProjects"));
    barRow->addWidget(d->tbProjects, 1);
    barRow->addWidget(new QLabel(QStringLiteral("Schnellerfassung"), bar));
    m_quickProject = new TKLQuickProjectEntry(bar);
    m_quickProject->setObjectName(QStringLiteral("edQuickProjectEntry"));
    barRow->addWidget(m_quickProject, 1);
    column->addWidget(bar);
    d->subprojectVisibility = new TqvKLToolbarVisibility(page);
    d->subprojectVisibility->setObjectName(QStringLiteral("tbSubprojectVisibility"));
    d->subprojectVisibility->SetSettingsGUID(pagesText(kPagesSubprojectVisibilityGuid));
    d->subprojectVisibility->SetObjectType(klotProject);
    // without project assignments the "own" mode has nothing to show
    d->subprojectVisibility->SetShowButtons(d->subprojectVisibility->ShowButtons());
    column->addWidget(d->subprojectVisibility);
    auto *split = new QSplitter(Qt::Vertical, page);
    split->setObjectName(QStringLiteral("spSubprojectChart"));
    m_projects = new TqvKLTreeProjects(split);
    m_projects->setObjectName(QStringLiteral("vtvProjects"));
    m_projects->SetTreeGUID(pagesText(kPagesProjectsTreeGuid));
    m_projects->SetObjectname(QStringLiteral("Projekte"));
    m_projects->SetToolbar(d->tbProjects);
    m_projects->SetToolbarQuickEntry(m_quickProject);
    m_projects->SetDisplayDataWithoutMaster(false);
    // the subprojects belong to this project: the list never changes their main project
    m_projects->CanEditMasterProject = false;
    auto *chartPanel = new QWidget(split);
    chartPanel->setObjectName(QStringLiteral("paSubprojectChart"));
    auto *chartColumn = new QVBoxLayout(chartPanel);
    chartColumn->setContentsMargins(0, 0, 0, 0);
    d->subprojectRange = new TqvKLDateRangeEdit(chartPanel);
    d->subprojectRange->setObjectName(QStringLiteral("edSubprojectChartRange"));
    d->subprojectRange->SetGUID(pagesText(kPagesSubprojectChartRangeGuid));
    d->subprojectRange->SetDateLabel(QStringLiteral("Datum"));
    chartColumn->addWidget(d->subprojectRange);
    m_subprojectChart = new TqvKLDBChart(chartPanel);
    m_subprojectChart->setObjectName(QStringLiteral("dbctSubprojectTimesMonth"));
    m_subprojectChart->SetTitle(QStringLiteral("Zeitaufwand pro Monat"));
    m_subprojectChart->setMinimumHeight(120);
    chartColumn->addWidget(m_subprojectChart, 1);
    split->addWidget(m_projects);
    split->addWidget(chartPanel);
    column->addWidget(split, 1);
    const TConfiguration *config = KLConfiguration();
    const bool chartShown = config && config->ShowProjectChart;
    chartPanel->setVisible(chartShown);
    if (!chartShown) {
        TqvKLTreeProjectsOptionsExt options = m_projects->OptionsExt();
        options.include(klpoForceHideChart);
        m_projects->SetOptionsExt(options);
    }

    connect(m_projects, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindSubprojects(); });
    connect(m_projects, &TqvKLCustomTree::OnAfterRead, this, [this] { fillSubprojectChart(); });
    connect(m_projects, &TqvKLCustomTree::OnSelectionChanged, this, [this] { fillSubprojectChart(); });
    d->subprojectRange->OnDateChanged = [this](QObject *) { fillSubprojectChart(); };
    // closed through its own button: the list shows no chart from now on
    m_subprojectChart->OnAfterCommandExecute = [this, chartPanel](QObject *) {
        if (!m_subprojectChart->isHidden())
            return;
        m_projects->Filter().ChartMode = klcmNone;
        chartPanel->hide();
    };
    d->subprojectVisibility->OnButtonClick = [this](QObject *) {
        if (m_host.NoEvents())
            return;
        m_projects->Read();
        m_host.RefreshControls();
    };
    m_quickProject->OnBeforeAdd = [this](QObject *) {
        m_quickProject->Parent_Project_Nr = m_host.ProjectNr();
        m_quickProject->Client_Nr = m_host.ClientNr();
        m_quickProject->User_Nr = KLCurrentUserNr();
        m_quickProject->Teamproject = m_host.IsTeamProject();
    };
    m_quickProject->OnAfterAdd = [this](QObject *, const QString &key, bool) {
        m_projects->AddProjectEntry(key, true, true, true);
        // the main project's time account goes off once it has subprojects
        m_host.SwitchTimeAccountOff();
        m_host.RefreshControls();
        m_projects->SetSelectedProject_Nr(key);
    };
}

void TKLProjectEditPages::buildChartsPage()
{
    QWidget *page = d->pages[std::size_t(Page::Charts)];
    QVBoxLayout *column = pagesColumnOf(page);
    auto *top = new QWidget(page);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Auswahl"), top));
    m_cbCharts = new QComboBox(top);
    m_cbCharts->setObjectName(QStringLiteral("cbCharts"));
    m_cbCharts->addItems({QStringLiteral("Zeitaufwand pro Monat"), QStringLiteral("Fortschrittsverlauf in %")});
    row->addWidget(m_cbCharts);
    d->chartsRange = new TqvKLDateRangeEdit(top);
    d->chartsRange->setObjectName(QStringLiteral("edChartsRange"));
    d->chartsRange->SetGUID(pagesText(kPagesChartsRangeGuid));
    d->chartsRange->SetDateLabel(QStringLiteral("Datum"));
    row->addWidget(d->chartsRange, 1);
    column->addWidget(top);
    m_chartMonth = new TqvKLDBChart(page);
    m_chartMonth->setObjectName(QStringLiteral("dbctProjectMonth"));
    m_chartMonth->SetTitle(QStringLiteral("Zeitaufwand pro Monat"));
    m_chartProgress = new TqvKLDBChart(page);
    m_chartProgress->setObjectName(QStringLiteral("dbctProjectProgress"));
    m_chartProgress->SetTitle(QStringLiteral("Fortschrittsverlauf in %"));
    column->addWidget(m_chartMonth, 1);
    column->addWidget(m_chartProgress, 1);
    m_chartMonth->hide();
    m_chartProgress->hide();
    connect(m_cbCharts, &QComboBox::activated, this, [this] { cbChartsClick(); });
    d->chartsRange->OnDateChanged = [this](QObject *) { cbChartsClick(); };
}

void TKLProjectEditPages::buildRegisteredPages()
{
    const TKLProjectEditPageRegistry &registry = KLProjectEditPageRegistry();
    for (Page p : {Page::Arbeitsgruppen, Page::Notizen, Page::Dokumente, Page::Aufgaben, Page::Historie,
                   Page::Rechnungen, Page::Angebote}) {
        QWidget *page = d->pages[std::size_t(p)];
        if (const TKLProjectEditPageList *list = registry.List(p)) {
            QWidget *w = list->Create(page);
            pagesColumnOf(page)->addWidget(w, 1);
            d->registeredLists[int(p)] = w;
            if (p == Page::Arbeitsgruppen)
                followWorkgroupsList(w);
        }
    }
    if (const TKLProjectEditOverviewBuilder *overview = registry.Overview()) {
        QWidget *page = d->pages[std::size_t(Page::Uebersicht)];
        QVBoxLayout *column = pagesColumnOf(page);
        auto *toolbar = new QToolBar(page);
        toolbar->setObjectName(QStringLiteral("tbOverview"));
        QAction *refresh = toolbar->addAction(QStringLiteral("Aktualisieren"));
        column->addWidget(toolbar);
        d->overviewView = overview->Create(page);
        d->overviewView->setObjectName(QStringLiteral("hvOverview"));
        column->addWidget(d->overviewView, 1);
        connect(refresh, &QAction::triggered, this, [this] { BuildOverview(); });
    }
}

// The workgroups list: a workgroup made the project's main one goes into the
// dialog's field, and a tick changes what the dialog shows of the workgroups.
void TKLProjectEditPages::followWorkgroupsList(QWidget *list)
{
    auto *tree = qobject_cast<TqvKLCustomTree *>(list);
    if (!tree)
        tree = list->findChild<TqvKLCustomTree *>();
    if (!tree)
        return;
    connect(tree, &TqvKLCustomTree::OnAfterExecuteCommand, this, [this](int command, const QString &key) {
        if (command == KLProjectEditMainWorkgroupCommand && KLIsGuidKeyText(key))
            m_host.MainWorkgroupChosen(key);
    });
    connect(tree, &TqvKLCustomTree::OnAfterChecked, this, [this] {
        if (!m_host.NoEvents())
            m_host.RefreshControls();
    });
}

// The lists that live on the dialog's own pages, and the employee chart.
void TKLProjectEditPages::buildHostAreas()
{
    const TKLProjectEditPageRegistry &registry = KLProjectEditPageRegistry();
    for (Page p : {Page::Mitarbeiter, Page::Abrechnung, Page::Weiteres}) {
        QWidget *area = m_host.ListArea(int(p));
        if (!area)
            continue;
        QVBoxLayout *column = pagesColumnOf(area);
        if (!column)
            continue;
        if (const TKLProjectEditPageList *list = registry.List(p)) {
            QWidget *w = list->Create(area);
            column->addWidget(w, 1);
            d->registeredLists[int(p)] = w;
        }
        if (p == Page::Mitarbeiter) {
            d->usersChartPanel = new QWidget(area);
            d->usersChartPanel->setObjectName(QStringLiteral("paTimesUsers"));
            auto *chartColumn = new QVBoxLayout(d->usersChartPanel);
            chartColumn->setContentsMargins(0, 0, 0, 0);
            d->usersRange = new TqvKLDateRangeEdit(d->usersChartPanel);
            d->usersRange->setObjectName(QStringLiteral("edTimesUsersRange"));
            d->usersRange->SetGUID(pagesText(kPagesUsersChartRangeGuid));
            d->usersRange->SetDateLabel(QStringLiteral("Datum"));
            chartColumn->addWidget(d->usersRange);
            m_usersChart = new TqvKLDBChart(d->usersChartPanel);
            m_usersChart->setObjectName(QStringLiteral("dbctTimesUsers"));
            m_usersChart->SetTitle(QStringLiteral("Zeitaufwand nach Mitarbeiter"));
            m_usersChart->setMinimumHeight(160);
            chartColumn->addWidget(m_usersChart, 1);
            column->addWidget(d->usersChartPanel, 1);
            d->usersChartPanel->hide();
            d->usersRange->OnDateChanged = [this](QObject *) { fillUsersChart(); };
        }
    }
}

void TKLProjectEditPages::Attach(QTabWidget *pc)
{
    m_pc = pc;
    if (!pc)
        return;
    buildHostAreas();
    d->current = pc->currentIndex();
    connect(pc, &QTabWidget::currentChanged, this, [this](int index) { pcCurrentChanged(index); });
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), pc->window());
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, [this] { d->showPageTimer->start(); });
}

// ---- state of the pages ----

TKLProjectEditPageInput TKLProjectEditPages::PageInput() const
{
    if (!d->sessionRead) {
        d->sessionInput = KLCurrentProjectEditPageInput();
        d->sessionRead = true;
    }
    TKLProjectEditPageInput in = d->sessionInput;
    in.IsMainproject = m_host.IsMainproject();
    in.IsTeamProject = m_host.IsTeamProject();
    in.IsArchived = m_host.IsArchived();
    in.IsReadOnly = m_host.IsReadOnly();
    in.State = m_host.ProjectState();
    in.Registered = KLProjectEditPageRegistry().Registered();
    return in;
}

void TKLProjectEditPages::applyStates(bool atShow)
{
    if (!m_pc)
        return;
    for (int p = 0; p < KLProjectEditPageCount && p < m_pc->count(); ++p) {
        m_pc->setTabVisible(p, m_states.Visible[std::size_t(p)]);
        if (atShow)
            if (QWidget *w = m_pc->widget(p))
                w->setEnabled(m_states.Enabled[std::size_t(p)]);
    }
    m_times->SetReadOnly(m_states.readOnly(Page::Zeiten));
    m_items->SetReadOnly(m_states.readOnly(Page::Leistungen));
    m_projects->SetReadOnly(m_states.readOnly(Page::Unterprojekte));
    const TKLProjectEditPageRegistry &registry = KLProjectEditPageRegistry();
    for (const auto &[page, widget] : d->registeredLists)
        if (const TKLProjectEditPageList *list = registry.List(TKLProjectEditPage(page)); list && list->SetReadOnly)
            list->SetReadOnly(widget, m_states.ListReadOnly[std::size_t(page)]);
}

void TKLProjectEditPages::AfterShow()
{
    m_states = KLProjectEditPageStatesAtShow(PageInput());
    d->shown = true;
    // the employee filters of the times and items choose among the project's people
    for (TKLPickUser *user : {d->timesSearch.user, d->itemsSearch.user})
        if (user)
            user->setProject_nr(m_host.ProjectNr());
    applyStates(true);
    // a dialog opened on another page initialises that page's list first
    if (m_pc && m_pc->currentIndex() != int(Page::Allgemein))
        InitializePageTree(m_pc->currentIndex());
    d->timerReadDetailData->start();
}

void TKLProjectEditPages::RefreshControls()
{
    if (!d->shown)
        return;
    m_states = KLProjectEditPageStatesAtRefresh(PageInput(), m_states);
    applyStates(false);
}

int TKLProjectEditPages::UsablePage(int requested) const
{
    // before showing, the pages as showing will set them
    return KLProjectEditUsablePage(d->shown ? m_states : KLProjectEditPageStatesAtShow(PageInput()), requested);
}

QString TKLProjectEditPages::HelpTopic() const
{
    return KLProjectEditPageHelpTopic(m_pc ? m_pc->currentIndex() : 0);
}

void TKLProjectEditPages::ShowHelp() const { ShowHelpTopic(HelpTopic()); }

// ---- page change ----

bool TKLProjectEditPages::pcActiveChangeQuery(int page)
{
    Q_UNUSED(page);
    if (!m_pc || !m_pc->isVisible() || m_host.NoEvents())
        return true;
    TKLProjectEditPageChangeInput in{m_host.IsNeverSaved(), m_host.IsOkEnabled(),
                                     m_host.ProjectName().trimmed().isEmpty()};
    TKLProjectEditPageChangeStep step = KLProjectEditPageChangeStep(in);
    if (step == TKLProjectEditPageChangeStep::AskSave) {
        const bool yes = m_host.EnsureSaved();
        in.NeverSaved = m_host.IsNeverSaved();
        in.ProjectNameEmpty = m_host.ProjectName().trimmed().isEmpty();
        step = KLProjectEditPageChangeAfterQuestion(in, yes);
    }
    if (step == TKLProjectEditPageChangeStep::RequestName) {
        ShowMessageOwner(m_pc->window(), KLProjectEditNameRequestText(), QString(), TMsgDlgType::mtInformation);
        m_host.FocusProjectName();
    }
    return step == TKLProjectEditPageChangeStep::Allow;
}

void TKLProjectEditPages::pcCurrentChanged(int index)
{
    if (d->reverting)
        return;
    if (!pcActiveChangeQuery(index)) {
        // the change is refused: back to the page shown before
        ++d->reverting;
        m_pc->setCurrentIndex(d->current);
        --d->reverting;
        return;
    }
    d->current = index;
    InitializePageTree(index);
    pcActiveChange(index);
}

void TKLProjectEditPages::InitializePageTree(int page)
{
    TqvKLCustomTree *tree = nullptr;
    switch (Page(page)) {
    case Page::Zeiten:
        tree = m_times;
        break;
    case Page::Leistungen:
        tree = m_items;
        break;
    case Page::Unterprojekte:
        tree = m_projects;
        break;
    default:
        // the data tree of a list of a later view (the list itself or the
        // first tree in its pane) initialises as the dialog's own trees do
        tree = KLClientPageDataTree(RegisteredList(page));
        break;
    }
    if (tree && !tree->IsInitialized()) {
        tree->Initialize(0);
        // the search panel shows the period the list keeps
        if (tree == m_times)
            mirrorDateFilter(d->timesSearch, m_times->Filter().FilterDate, m_times->Filter().FilterDateFrom,
                             m_times->Filter().FilterDateTill, true);
        else if (tree == m_items) {
            mirrorDateFilter(d->itemsSearch, m_items->Filter().FilterDate, m_items->Filter().FilterDateFrom,
                             m_items->Filter().FilterDateTill, true);
            ++d->mirroring;
            d->itemsSearch.status->setCurrentIndex(int(m_items->Filter().FilterStatus));
            --d->mirroring;
        }
    }
    m_host.RefreshControls();
}

void TKLProjectEditPages::pcActiveChange(int page)
{
    if (m_host.NoEvents())
        return;
    m_host.RefreshControls();
    switch (Page(page)) {
    case Page::Mitarbeiter:
        fillUsersChart();
        m_host.RefreshControls();
        break;
    case Page::Zeiten:
        d->timesSearch.search->setFocus();
        break;
    case Page::Leistungen:
        d->itemsSearch.search->setFocus();
        break;
    case Page::Unterprojekte:
        m_projects->setFocus();
        break;
    default:
        break;
    }
    d->timerReadDetailData->start();
    m_host.RefreshControls();
}

void TKLProjectEditPages::pcDetailsActiveChange(bool telephonyActive)
{
    if (m_host.NoEvents())
        return;
    m_host.RefreshControls();
    if (telephonyActive && readRegistered(int(Page::Weiteres))) {
        ++d->reads[std::size_t(Page::Weiteres)];
        Q_EMIT PageRead(int(Page::Weiteres));
    }
}

// ---- reading ----

void TKLProjectEditPages::ReadActivePage()
{
    d->timerReadDetailData->stop();
    if (!m_pc)
        return;
    const int page = m_pc->currentIndex();
    if (page < 0 || page >= KLProjectEditPageCount)
        return;
    // no search while the list reads
    d->timesSearch.search->setEnabled(false);
    bool read = true;
    switch (Page(page)) {
    case Page::Allgemein:
        read = false;
        break;
    case Page::Zeiten:
        m_times->Read();
        break;
    case Page::Leistungen:
        m_items->Read();
        break;
    case Page::Unterprojekte:
        m_projects->Read();
        break;
    case Page::Charts:
        read = cbChartsClick();
        break;
    case Page::Uebersicht:
        read = BuildOverview();
        break;
    case Page::Abrechnung:
        read = !m_host.NoEvents() && readRegistered(page);
        break;
    case Page::Weiteres:
        // the call log reads while "Telefonie" is the inner page shown
        read = RegisteredList(page) && RegisteredList(page)->isVisible() && readRegistered(page);
        break;
    default:
        read = readRegistered(page);
        break;
    }
    d->timesSearch.search->setEnabled(true);
    if (read) {
        ++d->reads[std::size_t(page)];
        Q_EMIT PageRead(page);
    }
}

bool TKLProjectEditPages::readRegistered(int page)
{
    QWidget *w = RegisteredList(page);
    const TKLProjectEditPageList *list = KLProjectEditPageRegistry().List(TKLProjectEditPage(page));
    if (!w || !list)
        return false;
    if (list->Bind) {
        TKLProjectEditBindingInput in = bindingInput(nullptr);
        in.MaySeeOthers = page == int(Page::Historie)
                              ? KLHasRight(QString::fromUtf16(projecteditrights::HistoryOfOthers))
                                    || KLHasRightEntriesOfOthers()
                              : KLHasRightTimesOfOthers();
        list->Bind(w, KLProjectEditRegisteredBinding(TKLProjectEditPage(page), in));
    }
    if (list->Read)
        list->Read(w);
    return true;
}

TKLProjectEditBindingInput TKLProjectEditPages::bindingInput(const TKLProjectEditSearchPanel *panel) const
{
    TKLProjectEditBindingInput in;
    in.Project_Nr = m_host.ProjectNr();
    in.Client_Nr = m_host.ClientNr();
    in.IsMainProjectWithSubprojects = m_host.IsMainProjectWithSubprojects();
    in.CurrentUser_Nr = KLCurrentUserNr();
    if (panel) {
        in.SearchText = panel->search->Searchtext();
        in.DateFrom = panel->from->Date();
        in.DateTill = panel->till->Date();
        if (panel->user)
            in.PickedUser_Nr = panel->user->user_nr();
        if (panel->status)
            in.StatusIndex = panel->status->currentIndex();
    }
    return in;
}

void TKLProjectEditPages::bindTimes()
{
    TKLProjectEditBindingInput in = bindingInput(&d->timesSearch);
    in.MaySeeOthers = KLHasRightTimesOfOthers();
    // the entries are those of the project as stored: its stored client
    const QString storedClient = KLGetClientNrFromProject(in.Project_Nr);
    if (!storedClient.isEmpty())
        in.Client_Nr = storedClient;
    KLProjectEditBindTimesFilter(m_times->Filter(), KLProjectEditTimesBinding(in));
}

void TKLProjectEditPages::bindItems()
{
    KLProjectEditBindItemsFilter(m_items->Filter(), KLProjectEditItemsBinding(bindingInput(&d->itemsSearch)));
}

void TKLProjectEditPages::bindSubprojects()
{
    const TqvKLVisibilityMode mode = d->subprojectVisibility->VisibilityMode();
    m_projects->SetVisibilitymode(mode);
    KLProjectEditBindSubprojectsFilter(m_projects->Filter(), KLProjectEditSubprojectsBinding(bindingInput(nullptr)),
                                       KLProjectEditSubprojectsShowUsers(mode, KLProjectEditMaySeeOthersProjects()));
}

void TKLProjectEditPages::mirrorDateFilter(TKLProjectEditSearchPanel &panel, TqvKLTreeFilterDate kind,
                                           TDateTime from, TDateTime till, bool stored)
{
    ++d->mirroring;
    if (kind == klfdDateAll) {
        panel.from->setDate(0);
        panel.till->setDate(0);
    } else if (kind == klfdDateUserdefined && !stored) {
        // a period of the user's own: it is typed into "Von" next
        panel.from->setFocus();
    } else {
        if (from.days() == 0 && till.days() == 0)
            GetDateRangeFromFilterDate(kind, from, till);
        panel.from->setDate(from);
        panel.till->setDate(till);
    }
    --d->mirroring;
}

// ---- charts and overview ----

bool TKLProjectEditPages::cbChartsClick()
{
    const QString project = m_host.ProjectNr();
    if (project.isEmpty() || m_host.NoEvents())
        return false;
    m_chartMonth->hide();
    m_chartProgress->hide();
    const TDateTime from = d->chartsRange->DateFrom();
    const TDateTime till = d->chartsRange->DateTill();
    if (m_cbCharts->currentIndex() == 1) {
        CalcChartProjectProgress(m_chartProgress, project, from, till);
        m_chartProgress->show();
    } else {
        CalcChartHoursByMonth(m_chartMonth, m_host.ClientNr(), project, QString(), from, till,
                              d->chartsRange->Visibilitymode());
        m_chartMonth->show();
    }
    return true;
}

void TKLProjectEditPages::fillSubprojectChart()
{
    if (!m_subprojectChart->parentWidget()->isVisibleTo(m_projects->parentWidget()) || m_host.NoEvents())
        return;
    QString project = m_projects->SelectedProject_Nr();
    if (project.isEmpty())
        project = m_host.ProjectNr();
    CalcChartHoursByMonth(m_subprojectChart, m_host.ClientNr(), project, m_projects->SelectedUser_Nr(),
                          d->subprojectRange->DateFrom(), d->subprojectRange->DateTill(),
                          d->subprojectVisibility->VisibilityMode());
}

void TKLProjectEditPages::fillUsersChart()
{
    if (!m_usersChart || m_host.NoEvents())
        return;
    // the hours of others only for who may see them, and not with anonymous names
    const bool shown = KLHasRightTimesOfOthers() && !KLAnonymizeEmployees();
    d->usersChartPanel->setVisible(shown);
    if (!shown)
        return;
    const TDateTime from = d->usersRange->DateFrom();
    const TDateTime till = d->usersRange->DateTill();
    CalcChartHoursByUser(m_usersChart, m_host.ClientNr(), m_host.MainProjectNr(), m_host.ProjectNr(),
                         GetFilterDateFromRange(klfdDateAll, true, from, till), from, till,
                         d->usersRange->Visibilitymode());
}

bool TKLProjectEditPages::BuildOverview()
{
    const TKLProjectEditOverviewBuilder *overview = KLProjectEditPageRegistry().Overview();
    if (!overview || !d->overviewView || !overview->Build)
        return false;
    overview->Build(d->overviewView, m_host.ClientNr(), m_host.ProjectNr());
    return true;
}

} // namespace kl
