// The pages of the employee dialog below the master data: workgroups, rights
// groups with the rights they grant, time entries and reports (from their
// slots), the additional modules, the sync clients, the project assignments
// and the work-time lists of a month and of the accounts. Which page shows,
// what the lists are bound to and what the page change asks are the headless
// rules of userpagerules.h; this file builds the pages and applies them.
#include "useredit.h"

#include "projectassignfilter.h"
#include "projectsassigntree.h"
#include "syncclienttree.h"
#include "usergrouptree.h"
#include "workgrouptree.h"
#include "wtabsenceplan.h"
#include "wtemploymentlist.h"
#include "wtovertimeaccountlist.h"
#include "wtpairlist.h"
#include "wttotalslist.h"
#include "wtvacationaccountlist.h"
#include "wtvacationrequestlist.h"

#include "kl_clock.h"
#include "kl_formstyle.h"
#include "kl_notifier.h"
#include "kl_pickercombos.h"
#include "kl_searchpicker.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "rights.h"
#include "usernames.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace kl {

// Other code fills these two slots with factories for the time list and the report view. The
// dialog asks them once while building; with an empty slot the page stays without content and
// updatePages hides its tab.
KL_DEFINE_SLOT(KLUserTimesListHook)

KL_DEFINE_SLOT(KLUserReportsHook)

namespace {

// The tree keys under which the hosted lists keep their settings.
const QString kUserPagesWorkgroupsGuid = QStringLiteral("{C523735E-EC54-4CD3-918E-1F6342E29341}");
const QString kUserPagesUsergroupsGuid = QStringLiteral("{3F50878E-6AF3-4C05-A444-F8F84BF5E41F}");
const QString kUserPagesSyncClientsGuid = QStringLiteral("{0648E629-4CF3-4FBE-975F-BD67E977B2F5}");
const QString kUserPagesProjectsGuid = QStringLiteral("{DF74F47A-9CD3-45FE-A7D4-07FC7988F7B5}");
const QString kUserPagesWorktimeTotalsGuid = QStringLiteral("{B3733351-F08B-4B9D-8618-7456EFECB78C}");
const QString kUserPagesWorktimestampsGuid = QStringLiteral("{23C57578-2893-44E3-AD0A-49AAC11CF774}");
const QString kUserPagesEmploymentsGuid = QStringLiteral("{1CE802F5-2A42-439D-B440-6590FE0A2F04}");
const QString kUserPagesOvertimeGuid = QStringLiteral("{3DC7F55D-DE0A-4B6F-9D4F-6ADFF1611CCB}");
const QString kUserPagesVacationGuid = QStringLiteral("{E751E174-ED06-4EA2-AE37-DEF5E07832FC}");
const QString kUserPagesAbsencesGuid = QStringLiteral("{AEBD1E83-4F6C-4890-A731-7D829B0E5769}");
const QString kUserPagesVacationrequestsGuid = QStringLiteral("{C2630236-EF53-4D3C-9585-ADDB6A74BAF0}");

// addTab appends, so the order of the calls fixes the tab index. updatePages and the stored page
// settings use that index as the page's identity; a sheet inserted in between shifts all later
// ones.
QWidget *userPagesSheet(QTabWidget *control, const char *name, const QString &caption)
{
    auto *sheet = new QWidget(control);
    sheet->setObjectName(QLatin1String(name));
    control->addTab(sheet, caption);
    return sheet;
}

QToolBar *userPagesToolbar(QWidget *parent, const char *name)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(name));
    return bar;
}

// The common setup of the hosted lists. The toolbar may be null, as for the project and absence
// lists, which then get none. The last argument says whether the list may show data while no
// master is set.
void userPagesSetupTree(TqvKLCustomTree *tree, const char *name, const QString &guid, const QString &objectname,
                        const TqvKLTreeOptions &options, QToolBar *toolbar, bool withoutMaster)
{
    tree->setObjectName(QLatin1String(name));
    tree->SetTreeGUID(guid);
    tree->SetObjectname(objectname);
    tree->SetOptions(options);
    tree->SetDisplayDataWithoutMaster(withoutMaster);
    if (toolbar)
        tree->SetToolbar(toolbar);
}

// The tabs must not be movable: their indexes serve as page numbers throughout, and a dragged tab
// would make a number point to another page.
TKLPageControl *userPagesControl(QWidget *parent, const char *name)
{
    auto *control = new TKLPageControl(parent);
    control->setObjectName(QLatin1String(name));
    control->setMovable(false);
    ApplyPageControlStyle(control);
    return control;
}

// Counts the rights groups that are checked, for rightsGroupCheck. Nodes of other types and nodes
// without a record are passed over, and the pressed form of the check mark counts as checked too.
int userPagesCheckedGroups(TqvKLTreeUsergroups *tree)
{
    int n = 0;
    for (PVirtualNode node = tree->GetFirst(); node; node = tree->GetNext(node)) {
        const PUsergroupRec rec = TqvKLTreeUsergroups::Rec(node);
        if (rec && rec->nodetype == ntugUsergroup
            && (node->checkState == csCheckedNormal || node->checkState == csCheckedPressed))
            ++n;
    }
    return n;
}

} // namespace

// ---- building

void TFrmUserEdit::buildPages()
{
    // The rights are read once, here. updatePages, ReadPage and RecalcReports work with this copy,
    // so a right granted or taken while the dialog is open has no effect on it until the pages are
    // built again.
    m_pagesEnv = TUserPagesEnv::Current();
    // The master data page exists before this method runs and keeps index 0; the eight pages built
    // below take 1 to 8 in the order of the calls. That order has to match the page constants and
    // the array hasContent in updatePages.
    tsUser = pcUser->widget(0);
    buildWorkgroupsPage();
    buildUsergroupsPage();
    buildTimesPage();
    buildReportsPage();
    tsModules = userPagesSheet(pcUser, "tsModules", UserPageCaption(upModules));
    auto *modules = new QVBoxLayout(tsModules);
    modules->addWidget(buildModulesPage(), 1);
    buildSyncPage();
    buildProjectsPage();
    buildWorktimePage();
    // Done before the signals are connected, so building and choosing the first tab ask nothing
    // and read nothing.
    pcUser->setCurrentIndex(0);

    // Both controls share one handler, which tells them apart by the pointer. Qt sends
    // currentChanged after the tab has changed, so a refused change has to be turned back there.
    connect(pcUser, &QTabWidget::currentChanged, this, [this](int index) { pageChanging(pcUser, index); });
    connect(pcWorktime, &QTabWidget::currentChanged, this, [this](int index) { pageChanging(pcWorktime, index); });
    // Changing between day totals and stamps asks no question and moves no remembered index; it
    // only reads again the work-time page in front.
    connect(pcWorktimestamps, &QTabWidget::currentChanged, this, [this](int) {
        if (!NoEvents && !m_switchingPage)
            ReadWorktimePage(pcWorktime->currentWidget());
    });
}

void TFrmUserEdit::buildWorkgroupsPage()
{
    tsWorkgroups = userPagesSheet(pcUser, "tsWorkgroups", UserPageCaption(upWorkgroups));
    auto *layout = new QVBoxLayout(tsWorkgroups);
    tbWorkgroups = userPagesToolbar(tsWorkgroups, "tbWorkgroups");
    layout->addWidget(tbWorkgroups);
    vtvWorkgroups = new TqvKLTreeWorkgroups(tsWorkgroups);
    userPagesSetupTree(vtvWorkgroups, "vtvWorkgroups", kUserPagesWorkgroupsGuid, QStringLiteral("Arbeitsgruppen"),
                       {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopUseContextPopupmenu,
                        klopActionDisabledPrint, klopCheckboxSupport, klopAlternatingColors},
                       tbWorkgroups, false);
    layout->addWidget(vtvWorkgroups, 1);
    chkbxAssignWorkgroupProjectsToUser =
        new QCheckBox(QStringLiteral("Projekte der Arbeitsgruppe dem Mitarbeiter automatisch zuordnen/entnehmen"),
                      tsWorkgroups);
    chkbxAssignWorkgroupProjectsToUser->setObjectName(QStringLiteral("chkbxAssignWorkgroupProjectsToUser"));
    chkbxAssignWorkgroupProjectsToUser->setToolTip(QStringLiteral(
        "Sollen die Projekte der Arbeitsgruppe gleich dem Mitarbeiter zugeordnet bzw. entnommen werden?"));
    chkbxNotifyUsersWorkgroup = new QCheckBox(QStringLiteral("Mitarbeiter &benachrichtigen"), tsWorkgroups);
    chkbxNotifyUsersWorkgroup->setObjectName(QStringLiteral("chkbxNotifyUsersWorkgroup"));
    chkbxNotifyUsersWorkgroup->setToolTip(QStringLiteral("Mitarbeiter über neue Projektzuweisung informieren?"));
    layout->addWidget(chkbxAssignWorkgroupProjectsToUser);
    layout->addWidget(chkbxNotifyUsersWorkgroup);
    // Whether the notify box shows and is enabled depends on this box, so the visibility rules run
    // again at each toggle.
    connect(chkbxAssignWorkgroupProjectsToUser, &QCheckBox::toggled, this, [this] { updatePages(); });
    // The binding hangs on the list's own event before reading. A refresh started inside the list
    // therefore uses the current employee and boxes just as a read started by the dialog does.
    connect(vtvWorkgroups, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplWorkgroups); });
    // command 14 made a workgroup the main one: the picker of the first page follows
    connect(vtvWorkgroups, &TqvKLCustomTree::OnAfterExecuteCommand, this, [this](int command, const QString &key) {
        // The command's key is tested for the form of a GUID before it goes to the picker, so an
        // empty or other key leaves the chosen workgroup alone.
        if (command == pmcwgSetMainWorkgroupUser && KLIsGuidKeyText(key))
            cbMainWorkgroup->SetWorkgroup_Nr(key);
    });
}

void TFrmUserEdit::buildUsergroupsPage()
{
    tsUsergroups = userPagesSheet(pcUser, "tsUsergroups", UserPageCaption(upUsergroups));
    auto *layout = new QVBoxLayout(tsUsergroups);
    lbMessageUserIsAdmin = new QLabel(QStringLiteral("Dieser Mitarbeiter hat bereits Administratorrechte, daher "
                                                     "werden die Rechtegruppen ignoriert."),
                                      tsUsergroups);
    lbMessageUserIsAdmin->setObjectName(QStringLiteral("lbMessageUserIsAdmin"));
    lbMessageUserIsAdmin->setWordWrap(true);
    // the warning look of the message labels
    lbMessageUserIsAdmin->setStyleSheet(
        QStringLiteral("background-color: #FFF2CC; border: 1px solid #E0B000; padding: 4px;"));
    // The label stands above the splitter and is shown or hidden by updatePages, since the admin
    // box on the first page can change at any time.
    layout->addWidget(lbMessageUserIsAdmin);
    auto *splitter = new QSplitter(Qt::Horizontal, tsUsergroups);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    tbUsergroups = userPagesToolbar(left, "tbUsergroups");
    leftLayout->addWidget(tbUsergroups);
    vtvUsergroups = new TqvKLTreeUsergroups(left);
    userPagesSetupTree(vtvUsergroups, "vtvUsergroups", kUserPagesUsergroupsGuid, QStringLiteral("Rechtegruppen"),
                       {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopUseContextPopupmenu,
                        klopActionDisabledPrint, klopCheckboxSupport, klopAlternatingColors},
                       tbUsergroups, true);
    // Limits the columns that this list offers, whatever else the tree class knows.
    vtvUsergroups->SetColumnsAvailable({klcugName, klugType, klcugDescription, klcugMobile, klcugWeb});
    leftLayout->addWidget(vtvUsergroups, 1);
    auto *gbRights = new QGroupBox(QStringLiteral("Zugewiesene Rechte"), splitter);
    auto *rightsLayout = new QVBoxLayout(gbRights);
    memAssignedRights = new QPlainTextEdit(gbRights);
    memAssignedRights->setObjectName(QStringLiteral("memAssignedRights"));
    memAssignedRights->setReadOnly(true);
    rightsLayout->addWidget(memAssignedRights);
    // Both widgets are already children of the splitter; adding them again fixes the order, list
    // on the left and rights on the right. The stretch factors below index that order and share
    // extra width 3 to 2.
    splitter->addWidget(left);
    splitter->addWidget(gbRights);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    connect(vtvUsergroups, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplUsergroups); });
    // The memo follows the list at two moments: after a read, when another employee may be shown,
    // and after a check mark has changed, when the granted rights may differ.
    connect(vtvUsergroups, &TqvKLCustomTree::OnAfterRead, this, [this] { readAssignedRights(); });
    connect(vtvUsergroups, &TqvKLCustomTree::OnAfterChecked, this, [this] { readAssignedRights(); });
}

void TFrmUserEdit::buildTimesPage()
{
    tsTimes = userPagesSheet(pcUser, "tsTimes", UserPageCaption(upTimes));
    // Without a factory the sheet stays empty and vtvTimes null, which is what updatePages tests
    // to hide the tab. The sheet itself must be added all the same, or the indexes of the later
    // pages would move up by one.
    const TKLUserTimesListFactory factory = KLUserTimesListHook().get();
    if (!factory)
        return;
    auto *layout = new QVBoxLayout(tsTimes);
    const TKLUserTimesList list = factory(tsTimes);
    vtvTimes = list.widget;
    // The list arrives as a widget and a read function; readList calls the function with the
    // employee's number, as there is no tree here to bind.
    readTimes = list.read;
    if (vtvTimes)
        layout->addWidget(vtvTimes, 1);
}

// Builds the row of report filters into the given layout and hands back the widgets, without
// connecting anything. The caller decides what a change does; the dialog connects them in
// buildReportsPage. All widgets belong to the given parent or to the month panel.
TKLUserReportChoices KLAddUserReportChoices(QWidget *parent, QBoxLayout *into)
{
    TKLUserReportChoices c;
    auto *row = new QHBoxLayout;
    c.view = new QComboBox(parent);
    c.view->setObjectName(QStringLiteral("cbReports"));
    c.view->addItems(UserReportViews());
    auto *lbReports = new QLabel(QStringLiteral("&Ansicht:"), parent);
    lbReports->setBuddy(c.view);
    c.year = new QSpinBox(parent);
    c.year->setObjectName(QStringLiteral("edReportFilterYear"));
    c.year->setRange(2000, 2099);
    c.year->setValue(Now().toQDate().year());
    // Without keyboard tracking the value changes only when the entry is finished. Typing 2025
    // over 2024 thus starts one report, not one for each valid step on the way.
    c.year->setKeyboardTracking(false);
    auto *lbYear = new QLabel(QStringLiteral("&Jahr"), parent);
    lbYear->setBuddy(c.year);
    // Month label and month combo sit in a panel of their own, so that both can be hidden with one
    // call for the views that take no month.
    c.monthPanel = new QWidget(parent);
    auto *month = new QHBoxLayout(c.monthPanel);
    month->setContentsMargins(0, 0, 0, 0);
    c.month = new QComboBox(c.monthPanel);
    c.month->setObjectName(QStringLiteral("cbReportFilterMonth"));
    // The entry for the whole year takes index 0, so the index of each month equals its number:
    // March is 3. The preselection below and the request in RecalcReports rely on this.
    c.month->addItem(QStringLiteral("< Ganzes Jahr >"));
    // The month names come from a fixed German locale, in line with the German captions, and not
    // from the settings of the machine.
    const QLocale german(QLocale::German, QLocale::Germany);
    for (int m = 1; m <= 12; ++m)
        c.month->addItem(german.standaloneMonthName(m));
    c.month->setCurrentIndex(Now().toQDate().month());
    auto *lbMonth = new QLabel(QStringLiteral("&Monat"), c.monthPanel);
    lbMonth->setBuddy(c.month);
    month->addWidget(lbMonth);
    month->addWidget(c.month);
    row->addWidget(lbReports);
    row->addWidget(c.view);
    row->addWidget(lbYear);
    row->addWidget(c.year);
    row->addWidget(c.monthPanel);
    row->addStretch(1);
    into->addLayout(row);
    return c;
}

void TFrmUserEdit::buildReportsPage()
{
    tsReports = userPagesSheet(pcUser, "tsReports", UserPageCaption(upReports));
    const TKLUserReportsFactory factory = KLUserReportsHook().get();
    // As on the times page, an empty slot leaves the sheet without widgets. cbReports, the filter
    // fields and buildReport then stay unset, which is why updatePages and RecalcReports test
    // before they use them.
    if (!factory)
        return;
    auto *layout = new QVBoxLayout(tsReports);
    const TKLUserReportChoices choices = KLAddUserReportChoices(tsReports, layout);
    cbReports = choices.view;
    edReportFilterYear = choices.year;
    cbReportFilterMonth = choices.month;
    paReportFilterMonth = choices.monthPanel;
    const TKLUserReportsView view = factory(tsReports);
    paReports = view.widget;
    buildReport = view.build;
    if (paReports)
        layout->addWidget(paReports, 1);
    // currentIndexChanged also fires for changes made by code. The connections come after the
    // filters have their first values, so building the page starts no report.
    for (QComboBox *combo : {cbReports, cbReportFilterMonth})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { RecalcReports(); });
    connect(edReportFilterYear, &QSpinBox::valueChanged, this, [this] { RecalcReports(); });
}

void TFrmUserEdit::buildSyncPage()
{
    // This list and its toolbar are always built; whether the employee has a tab for them is
    // decided later by updatePages.
    tsSync = userPagesSheet(pcUser, "tsSync", UserPageCaption(upSync));
    auto *layout = new QVBoxLayout(tsSync);
    auto *toolbar = userPagesToolbar(tsSync, "tbSyncClients");
    layout->addWidget(toolbar);
    vtvSyncClients = new TqvKLTreeSyncClients(tsSync);
    userPagesSetupTree(vtvSyncClients, "vtvSyncClients", kUserPagesSyncClientsGuid, QStringLiteral("SyncClients"),
                       {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreateToolbar, klopUseContextPopupmenu,
                        klopCheckboxSupport, klopAlternatingColors, klopShowButtonRefresh, klopShowFilterVisibility},
                       toolbar, true);
    vtvSyncClients->OptionsExt = {kloescShowSyncRuns};
    layout->addWidget(vtvSyncClients, 1);
    connect(vtvSyncClients, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplSyncClients); });
}

void TFrmUserEdit::buildProjectsPage()
{
    tsProjects = userPagesSheet(pcUser, "tsProjects", UserPageCaption(upProjects));
    auto *layout = new QVBoxLayout(tsProjects);
    // The filter panel needs the tree in its constructor but must stand above it. This empty
    // layout keeps the place, and the panel is put into it once the tree exists.
    layProjectsFilter = new QVBoxLayout;
    layProjectsFilter->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(layProjectsFilter);
    vtvUserProjects = new TqvKLTreeProjectsAssign(tsProjects);
    userPagesSetupTree(vtvUserProjects, "vtvUserProjects", kUserPagesProjectsGuid, QStringLiteral("Projekte"),
                       {klopCreateHeaderPopupmenu, klopActionDisabledNew, klopActionDisabledDelete,
                        klopActionDisabledPrint, klopCheckboxSupport},
                       nullptr, true);
    // The mode is set here for the time before the first read and set again by bindList before
    // each read.
    vtvUserProjects->AssignMode = klamUser;
    vtvUserProjects->View.Displaymode = kldmprAssignProjects;
    // Starts off; bindList replaces it with the state of the notify box whenever the list is read.
    vtvUserProjects->NotifyUsers = false;
    vtvUserProjects->WorkgroupAssignProjectToAllUsers = false;
    paProjectsFilter = new TKLProjectAssignFilterPanel(vtvUserProjects, klpaphEmployee, tsProjects);
    paProjectsFilter->setObjectName(QStringLiteral("paProjectsFilter"));
    layProjectsFilter->addWidget(paProjectsFilter);
    layout->addWidget(vtvUserProjects, 1);
    auto *bottom = new QHBoxLayout;
    lbProjectCount = new QLabel(tsProjects);
    lbProjectCount->setObjectName(QStringLiteral("lbProjectCount"));
    vtvUserProjects->LabelProjectcount = lbProjectCount;
    chkbxNotifyUsers = new QCheckBox(QStringLiteral("Mitarbeiter &benachrichtigen"), tsProjects);
    chkbxNotifyUsers->setObjectName(QStringLiteral("chkbxNotifyUsers"));
    chkbxNotifyUsers->setToolTip(QStringLiteral("Mitarbeiter über neue Projektzuweisung informieren?"));
    bottom->addWidget(lbProjectCount, 1);
    bottom->addWidget(chkbxNotifyUsers);
    layout->addLayout(bottom);
    connect(vtvUserProjects, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplProjects); });
}

void TFrmUserEdit::buildWorktimePage()
{
    tsWorktime = userPagesSheet(pcUser, "tsWorktime", UserPageCaption(upWorktime));
    auto *layout = new QVBoxLayout(tsWorktime);
    // Tabs are nested three deep: this control sits on the work-time page and holds five pages,
    // and the first of them holds another control with the day totals and the stamps. Month and
    // year above that inner control filter both of its lists.
    pcWorktime = userPagesControl(tsWorktime, "pcWorktime");
    layout->addWidget(pcWorktime, 1);

    // "Arbeitszeiten": the month filter over day totals and stamps
    tsWorktimes = userPagesSheet(pcWorktime, "tsWorktimes", UserWorktimePageCaption(uwpWorktimes));
    auto *worktimes = new QVBoxLayout(tsWorktimes);
    auto *month = new QHBoxLayout;
    cbMonthWorktimeTotals = new QComboBox(tsWorktimes);
    cbMonthWorktimeTotals->setObjectName(QStringLiteral("cbMonthWorktimeTotals"));
    const QLocale german(QLocale::German, QLocale::Germany);
    // This combo has no entry for the whole year, unlike the one on the reports page, so its index
    // is the month number less one: March is 2. setWorktimeMonth and the binding rules have to
    // count accordingly.
    for (int m = 1; m <= 12; ++m)
        cbMonthWorktimeTotals->addItem(german.standaloneMonthName(m));
    edYearWorktimeTotals = new QSpinBox(tsWorktimes);
    edYearWorktimeTotals->setObjectName(QStringLiteral("edYearWorktimeTotals"));
    edYearWorktimeTotals->setRange(kUserWorktimeYearMin, kUserWorktimeYearMax);
    btnCurrentMonthWorktimeTotals = new QPushButton(QStringLiteral("Aktueller Monat"), tsWorktimes);
    btnMonthPrevWorktimeTotals = new QPushButton(QStringLiteral("Vorheriger Monat"), tsWorktimes);
    btnMonthNextWorktimeTotals = new QPushButton(QStringLiteral("Nächster Monat"), tsWorktimes);
    btnCurrentMonthWorktimeTotals->setObjectName(QStringLiteral("btnCurrentMonthWorktimeTotals"));
    btnMonthPrevWorktimeTotals->setObjectName(QStringLiteral("btnMonthPrevWorktimeTotals"));
    btnMonthNextWorktimeTotals->setObjectName(QStringLiteral("btnMonthNextWorktimeTotals"));
    auto *lbMonth = new QLabel(QStringLiteral("Monat"), tsWorktimes);
    lbMonth->setBuddy(cbMonthWorktimeTotals);
    auto *lbYear = new QLabel(QStringLiteral("Jahr"), tsWorktimes);
    lbYear->setBuddy(edYearWorktimeTotals);
    month->addWidget(lbMonth);
    month->addWidget(cbMonthWorktimeTotals);
    month->addWidget(lbYear);
    month->addWidget(edYearWorktimeTotals);
    month->addWidget(btnCurrentMonthWorktimeTotals);
    month->addWidget(btnMonthPrevWorktimeTotals);
    month->addWidget(btnMonthNextWorktimeTotals);
    month->addStretch(1);
    worktimes->addLayout(month);
    pcWorktimestamps = userPagesControl(tsWorktimes, "pcWorktimestamps");
    // The inner tabs hang at the bottom, which sets them apart from the two rows of tabs above.
    pcWorktimestamps->setTabPosition(QTabWidget::South);
    worktimes->addWidget(pcWorktimestamps, 1);

    tsWorktimeTotals = userPagesSheet(pcWorktimestamps, "tsWorktimeTotals", UserStampsPageCaption(uspWorktimeTotals));
    auto *totals = new QVBoxLayout(tsWorktimeTotals);
    auto *totalsBar = new QHBoxLayout;
    tbWorktimeTotals = userPagesToolbar(tsWorktimeTotals, "tbWorktimeTotals");
    // The search field stands beside the toolbar and does not filter by itself: its text is taken
    // up by bindList at the next read.
    edFindTextWorktimeTotals = new TKLSearchEdit(tsWorktimeTotals);
    edFindTextWorktimeTotals->setObjectName(QStringLiteral("edFindTextWorktimeTotals"));
    edFindTextWorktimeTotals->SetEmptyText(QStringLiteral("Suche"));
    totalsBar->addWidget(tbWorktimeTotals, 1);
    totalsBar->addWidget(edFindTextWorktimeTotals);
    totals->addLayout(totalsBar);
    vtvWorktimeTotals = new TqvWTTreeWorktimeTotals(tsWorktimeTotals);
    userPagesSetupTree(vtvWorktimeTotals, "vtvWorktimeTotals", kUserPagesWorktimeTotalsGuid,
                       QStringLiteral("Tagessummen"),
                       {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig,
                        klopCreateToolbar, klopUseContextPopupmenu, klopCheckboxSupport, klopCreatePresetConfigs,
                        klopAlternatingColors, klopAutoSizeSingleColumn, klopCanBlinkIcon, klopShowButtonRefresh},
                       tbWorktimeTotals, false);
    // The list shows one month; which one is set by bindList from the month and year fields.
    vtvWorktimeTotals->SetViewMode(wtvmMonth);
    vtvWorktimeTotals->SetColumnsAvailable(
        {wtwttWeekday, wtwttDate, wtwttFromTime, wtwttTillTime, wtwttBreakhours, wtwttTotalHours, wtwttTargetHours,
         wtwttOvertimeHours, wtwttShortworkHours, wtwttVacationHours, wtwttSickHours, wtwttAbsenceType,
         wtwttComment, wtwttWarningTags, wtwttApprovalstate});
    totals->addWidget(vtvWorktimeTotals, 1);

    tsWorktimestamps = userPagesSheet(pcWorktimestamps, "tsWorktimestamps", UserStampsPageCaption(uspWorktimestamps));
    auto *stamps = new QVBoxLayout(tsWorktimestamps);
    auto *stampsBar = new QHBoxLayout;
    tbWorktimestamps = userPagesToolbar(tsWorktimestamps, "tbWorktimestamps");
    edFilterTextWorktimestamps = new TKLSearchEdit(tsWorktimestamps);
    edFilterTextWorktimestamps->setObjectName(QStringLiteral("edFilterTextWorktimestamps"));
    edFilterTextWorktimestamps->SetEmptyText(QStringLiteral("Suche"));
    stampsBar->addWidget(tbWorktimestamps, 1);
    stampsBar->addWidget(edFilterTextWorktimestamps);
    stamps->addLayout(stampsBar);
    vtvWorktimestamps = new TqvWTTreeWorktimestampPairs(tsWorktimestamps);
    userPagesSetupTree(vtvWorktimestamps, "vtvWorktimestamps", kUserPagesWorktimestampsGuid,
                       QStringLiteral("Arbeitszeitstempel"),
                       {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreateToolbar, klopUseContextPopupmenu,
                        klopAlternatingColors, klopAutoSizeSingleColumn, klopCanBlinkIcon, klopAllowEmptySelection,
                        klopShowButtonRefresh},
                       tbWorktimestamps, false);
    vtvWorktimestamps->SetColumnsAvailable({wtwtspDate, wtwtspFromTime, wtwtspTillTime, wtwtspDuration,
                                            wtwtspStampMode, wtwtspManualEntry, wtwtspComment, wtwtspWorkplace});
    stamps->addWidget(vtvWorktimestamps, 1);

    // the account pages, each a toolbar over its list
    const auto accountPage = [this](int page, const char *sheetName, const char *barName, QToolBar *&bar) {
        QWidget *sheet = userPagesSheet(pcWorktime, sheetName, UserWorktimePageCaption(page));
        auto *column = new QVBoxLayout(sheet);
        // bar is a reference to the member of the dialog, so the toolbar made here is stored there
        // before the caller passes that member on to userPagesSetupTree.
        bar = userPagesToolbar(sheet, barName);
        column->addWidget(bar);
        return sheet;
    };
    // The account pages are added in the order of their page constants, after the page of the
    // working times. updatePages shows and hides them by index, so the calls must keep this order.
    tsEmployments = accountPage(uwpEmployments, "tsEmployments", "tbEmployments", tbEmployments);
    vtvEmployments = new TqvWTTreeEmployments(tsEmployments);
    userPagesSetupTree(vtvEmployments, "vtvEmployments", kUserPagesEmploymentsGuid, QStringLiteral("Beschäftigungen"),
                       {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopUseContextPopupmenu,
                        klopActionDisabledPrint, klopAlternatingColors},
                       tbEmployments, false);
    // The list goes into the column that accountPage made, below the toolbar.
    tsEmployments->layout()->addWidget(vtvEmployments);

    tsOvertimes = accountPage(uwpOvertimes, "tsOvertimes", "tbOvertimes", tbOvertimes);
    vtvOvertimeAccounts = new TqvWTTreeOvertimeaccounts(tsOvertimes);
    userPagesSetupTree(vtvOvertimeAccounts, "vtvOvertimeAccounts", kUserPagesOvertimeGuid,
                       QStringLiteral("Überstundenkonten"),
                       {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig,
                        klopCreateToolbar, klopUseContextPopupmenu, klopActionDisabledNew, klopActionDisabledDelete,
                        klopActionDisabledPrint, klopActionDisabledExport, klopCreatePresetConfigs,
                        klopAlternatingColors, klopAutoSizeSingleColumn, klopCanBlinkIcon, klopAllowEmptySelection},
                       tbOvertimes, false);
    tsOvertimes->layout()->addWidget(vtvOvertimeAccounts);

    tsVacation = accountPage(uwpVacation, "tsVacation", "tbVacation", tbVacation);
    // Accounts above, absences below: the account selected in the upper list decides which year
    // the lower one shows, see bindList.
    auto *vacationSplit = new QSplitter(Qt::Vertical, tsVacation);
    vtvVacationAccounts = new TqvWTTreeVacationaccounts(vacationSplit);
    userPagesSetupTree(vtvVacationAccounts, "vtvVacationAccounts", kUserPagesVacationGuid,
                       QStringLiteral("Urlaubskonten"),
                       {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig,
                        klopCreateToolbar, klopUseContextPopupmenu, klopActionDisabledNew, klopActionDisabledPrint,
                        klopCreatePresetConfigs, klopAlternatingColors, klopAutoSizeSingleColumn, klopCanBlinkIcon,
                        klopAllowEmptySelection},
                       tbVacation, false);
    // the employee's own accounts: every column but the name, the newest year first
    vtvVacationAccounts->ColumnsAvailable = kWTVacationAccountDefaultColumns & ~(1u << wtvacUsername);
    // The direction is set while the list is still empty, so the first read already comes in this
    // order.
    vtvVacationAccounts->SetSortDirection(Qt::DescendingOrder);
    gbAbsences = new QGroupBox(QStringLiteral("Genommene Urlaubstage"), vacationSplit);
    gbAbsences->setObjectName(QStringLiteral("gbAbsences"));
    auto *absences = new QVBoxLayout(gbAbsences);
    vtvAbsences = new TqvWTTreeAbsencesTeam(gbAbsences);
    userPagesSetupTree(vtvAbsences, "vtvAbsences", kUserPagesAbsencesGuid, QStringLiteral("Abwesenheiten"),
                       {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig,
                        klopCreateToolbar, klopUseContextPopupmenu, klopCheckboxSupport, klopCreatePresetConfigs,
                        klopAlternatingColors, klopAutoSizeSingleColumn, klopCanBlinkIcon, klopCanNotToggleColumns},
                       nullptr, true);
    vtvAbsences->SetViewMode(wtabtvmYear);
    // A changed copy is handed back, so the options the list had from the start stay in force
    // beside the two added here.
    TqvWTTreeAbsencesTeamOptionsExt absenceOptions = vtvAbsences->OptionsExt();
    absenceOptions.include(wtoeabtShowWeekends);
    absenceOptions.include(wtoeabtShowButtonToday);
    vtvAbsences->SetOptionsExt(absenceOptions);
    absences->addWidget(vtvAbsences);
    vacationSplit->addWidget(vtvVacationAccounts);
    vacationSplit->addWidget(gbAbsences);
    tsVacation->layout()->addWidget(vacationSplit);

    tsVacationRequests = accountPage(uwpVacationRequests, "tsVacationRequests", "tbVacationrequests",
                                     tbVacationrequests);
    vtvVacationrequests = new TqvWTTreeVacationRequests(tsVacationRequests);
    userPagesSetupTree(vtvVacationrequests, "vtvVacationrequests", kUserPagesVacationrequestsGuid,
                       QStringLiteral("Urlaubsanträge"),
                       {klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig,
                        klopCreateToolbar, klopUseContextPopupmenu, klopCreatePresetConfigs, klopAlternatingColors,
                        klopAutoSizeSingleColumn, klopCanBlinkIcon, klopShowButtonRefresh},
                       tbVacationrequests, false);
    // Starts from the default set and takes one column away; a column added to the defaults later
    // shows up here without a change.
    TqvWTTreeVacationRequestsColumns requestColumns = WTVacationRequestDefaultColumns();
    requestColumns.exclude(wtvrcApprover);
    vtvVacationrequests->SetColumnsAvailable(requestColumns);
    vtvVacationrequests->SetSortDirection(Qt::DescendingOrder);
    tsVacationRequests->layout()->addWidget(vtvVacationrequests);

    // The fields get the current month before their signals are connected. Otherwise the spin box
    // would start at the lowest year of its range.
    const TUserMonth now = UserPagesCurrentMonth(Now().toQDate());
    setWorktimeMonth(now.year, now.month);

    // Each list gets its binding just before it reads, the same pattern as on the other pages.
    // None of these connections starts a read.
    connect(vtvWorktimeTotals, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplWorktimeTotals); });
    connect(vtvWorktimestamps, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplWorktimestamps); });
    connect(vtvEmployments, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplEmployments); });
    connect(vtvOvertimeAccounts, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplOvertimeaccounts); });
    connect(vtvVacationAccounts, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplVacationaccounts); });
    connect(vtvAbsences, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplAbsences); });
    connect(vtvVacationrequests, &TqvKLCustomTree::OnBeforeRead, this, [this] { bindList(uplVacationrequests); });
    // Another selected account means another year of absences. The test for an initialised list
    // keeps a selection made while the accounts are first read from reading absences into a list
    // that is not yet set up.
    connect(vtvVacationAccounts, &TqvKLCustomTree::OnSelectionChanged, this, [this] {
        if (!NoEvents && vtvAbsences->IsInitialized())
            readList(uplAbsences);
    });
    connect(btnCurrentMonthWorktimeTotals, &QPushButton::clicked, this,
            &TFrmUserEdit::btnCurrentMonthWorktimeTotalsClick);
    connect(btnMonthPrevWorktimeTotals, &QPushButton::clicked, this, &TFrmUserEdit::btnMonthPrevWorktimeTotalsClick);
    connect(btnMonthNextWorktimeTotals, &QPushButton::clicked, this, &TFrmUserEdit::btnMonthNextWorktimeTotalsClick);
    // activated comes only from the user, while valueChanged of the year also comes from setValue.
    // That is why setWorktimeMonth has to raise NoEvents when it fills the two fields.
    connect(cbMonthWorktimeTotals, &QComboBox::activated, this, [this] { worktimeMonthChanged(); });
    // the spin buttons, Enter and leaving the field read; typing alone does not
    edYearWorktimeTotals->setKeyboardTracking(false);
    connect(edYearWorktimeTotals, &QSpinBox::valueChanged, this, [this] { worktimeMonthChanged(); });
    // The button of each search field reads its own list only; the other list keeps its rows.
    edFindTextWorktimeTotals->setOnButtonClick([this](TMFCustomButtonEdit *) { readList(uplWorktimeTotals); });
    edFilterTextWorktimestamps->setOnButtonClick([this](TMFCustomButtonEdit *) { readList(uplWorktimestamps); });
}

// ---- visibility

void TFrmUserEdit::updatePages()
{
    // The method can be called while the pages are not built yet. The work-time page comes last in
    // buildPages, so its control tells whether the others exist.
    if (!pcWorktime)
        return;
    TUserPagesState state;
    state.isOwnRecord = KLIsCurrentUser(objUser->fields.user_nr);
    // lastchange tells a stored employee from a new one: a date above day 0 means that the row has
    // been written.
    state.isSaved = objUser->fields.lastchange.days() > 0;
    state.accessmode = comboValue(cbAccessmode);
    state.loginmode = comboValue(cbLoginmode);
    state.adminChecked = chkbxAdmin->isChecked();
    state.assignWorkgroupProjectsChecked = chkbxAssignWorkgroupProjectsToUser->isChecked();
    // The tab for the modules depends on the boxes, so displayModules has to run before this
    // method for the answer to be current.
    state.anyModuleBoxVisible = anyModuleBoxVisible();
    m_pages = UserPagesVisibility(m_pagesEnv, state);

    // the pages whose lists come from slots stay hidden while the slot is empty
    const std::array<bool, kUserPageCount> hasContent{true, true, true, vtvTimes != nullptr, paReports != nullptr,
                                                      true, true, true, true};
    // Showing and hiding tabs can move the current one, and Qt reports that like a click. The flag
    // makes pageChanging ignore it. The old value is restored instead of false, so a call from
    // within another switch does not end that switch early.
    const bool switching = m_switchingPage;
    m_switchingPage = true;
    // A tab shows only if the rules allow the page and there is something on it; the rights alone
    // cannot bring up an empty page.
    for (int p = 0; p < kUserPageCount; ++p)
        pcUser->setTabVisible(p, m_pages.pages[size_t(p)] && hasContent[size_t(p)]);
    // The workgroups page can be visible and still locked: its tab is then greyed and cannot be
    // opened.
    pcUser->setTabEnabled(upWorkgroups, m_pages.workgroupsPageEnabled);
    for (int p = 0; p < kUserWorktimePageCount; ++p)
        pcWorktime->setTabVisible(p, m_pages.worktimePages[size_t(p)]);
    pcWorktimestamps->setTabVisible(uspWorktimeTotals, m_pages.worktimeTotals);
    pcWorktimestamps->setTabVisible(uspWorktimestamps, m_pages.worktimestamps);
    // a page whose tab went away gives way to the first one
    std::array<bool, kUserPageCount> shown{};
    // Read back from the control, so the choice of the active page works with the tabs as they
    // really stand, content included, and not with the rules alone.
    for (int p = 0; p < kUserPageCount; ++p)
        shown[size_t(p)] = pcUser->isTabVisible(p);
    TUserPagesVisibility usable = m_pages;
    usable.pages = shown;
    const int active = UserPagesActivePage(usable, m_pcPage);
    // Two tests, because Qt may already have moved to a neighbour when the current tab was hidden.
    // m_pcPage then still holds the old page while currentIndex differs, and both have to end up
    // on the same one.
    if (active != m_pcPage || pcUser->currentIndex() != active) {
        pcUser->setCurrentIndex(active);
        m_pcPage = active;
    }
    // If the current work-time tab went away, the first visible one takes its place. If none is
    // visible the loop finds nothing and the index stays.
    if (!pcWorktime->isTabVisible(pcWorktime->currentIndex()))
        for (int p = 0; p < kUserWorktimePageCount; ++p)
            if (pcWorktime->isTabVisible(p)) {
                pcWorktime->setCurrentIndex(p);
                break;
            }
    // pageChanging was silenced above, so the remembered index is brought in line by hand; it is
    // the page a refused change returns to.
    m_worktimePage = pcWorktime->currentIndex();
    m_switchingPage = switching;

    lbMessageUserIsAdmin->setVisible(m_pages.adminMessage);
    chkbxAssignWorkgroupProjectsToUser->setVisible(m_pages.assignWorkgroupProjectsVisible);
    chkbxNotifyUsersWorkgroup->setVisible(m_pages.notifyWorkgroupVisible);
    chkbxNotifyUsersWorkgroup->setEnabled(m_pages.notifyWorkgroupEnabled);
    // The panel is null while the reports slot is empty. It is set in the same step as cbReports,
    // so one test covers both.
    if (paReportFilterMonth)
        paReportFilterMonth->setVisible(UserReportMonthVisible(cbReports->currentIndex()));
    // without "Mitarbeiter bearbeiten" the employee's lists are shown, not changed
    const bool readOnly = !m_session.rightEdit && !m_session.currentUserNr.isEmpty();
    for (TqvKLCustomTree *tree : std::initializer_list<TqvKLCustomTree *>{vtvWorkgroups, vtvUsergroups,
                                                                          vtvUserProjects, vtvSyncClients})
        tree->SetReadOnly(readOnly);
    vtvWorktimeTotals->SetReadOnly(readOnly);
}

// ---- changing the page

void TFrmUserEdit::pageChanging(QTabWidget *control, int index)
{
    // Changes made by the dialog itself, while it hides tabs, restores pages or returns from a
    // refused change, pass without question or read.
    if (m_switchingPage)
        return;
    // Outer and work-time control each have their own remembered index. The reference picks the
    // right one, so the return and the update below work for both.
    int &previous = control == pcUser ? m_pcPage : m_worktimePage;
    if (!pcActiveChangeQuery(control, index)) {
        // The tab has already changed when the query runs, so a refusal means going back. The flag
        // keeps that step from being taken for another change, which would ask again.
        m_switchingPage = true;
        control->setCurrentIndex(previous);
        m_switchingPage = false;
        return;
    }
    // Set before the reads: updatePages compares the current tab with this index and would go back
    // to the old page if it ran while the old value stood.
    previous = index;
    if (control == pcUser)
        pcActiveChange(index);
    else
        pcWorktimeActiveChange(index);
}

// Decides whether the page may be entered and, if so, initialises its lists. The question is put
// only while the dialog is visible and NoEvents is off; during loading each change is accepted
// unasked.
bool TFrmUserEdit::pcActiveChangeQuery(QTabWidget *control, int index)
{
    bool accept = true;
    if (isVisible() && !NoEvents) {
        TUserPageChangeInput in;
        in.loginname = edLoginname->text();
        in.loginmode = comboValue(cbLoginmode);
        in.isNew = objUser->fields.lastchange.days() == 0;
        // Going back to the master data is marked for the rule, for that is the page where the
        // fields it asks about are filled in. A change inside the work-time control does not count
        // as such.
        in.targetIsUserPage = control == pcUser && index == upUser;
        accept = UserPageChangeQuery(
            this, in,
            [this] {
                // The query can save the employee through this callback. The controls are updated
                // whether or not the save succeeded, and only then does the query learn the
                // result.
                const bool saved = SaveUser();
                UpdateControls();
                return saved;
            },
            [this] { edLoginname->setFocus(); });
    }
    // Initialising waits for the answer, so a refused page sets up nothing. It also comes before
    // pcActiveChange, which reads into these lists.
    if (accept)
        InitializePage(control->widget(index));
    return accept;
}

// Reads the page just entered. The controls are updated twice, once for the new page in front and
// once more for what its lists brought. With NoEvents set nothing is read, and showPagesAfterLoad
// calls this again when the form stands.
void TFrmUserEdit::pcActiveChange(int index)
{
    if (NoEvents)
        return;
    UpdateControls();
    ReadPage(pcUser->widget(index));
    UpdateControls();
}

// The counterpart for the inner work-time tabs, with the same order of update, read and update.
void TFrmUserEdit::pcWorktimeActiveChange(int index)
{
    if (NoEvents)
        return;
    UpdateControls();
    ReadWorktimePage(pcWorktime->widget(index));
    UpdateControls();
}

namespace {

// Turns a widget into the kind of page the rules know, so that they need no widgets themselves.
// Outer pages, work-time pages and the two stamp pages share one table; a new page needs an entry
// here or it is taken for the master data.
TUserSheet userPagesSheetOf(const TFrmUserEdit &form, const QWidget *sheet)
{
    const std::array<std::pair<const QWidget *, TUserSheet>, 16> sheets{{
        {form.tsUser, TUserSheet::User}, {form.tsWorkgroups, TUserSheet::Workgroups},
        {form.tsUsergroups, TUserSheet::Usergroups}, {form.tsTimes, TUserSheet::Times},
        {form.tsReports, TUserSheet::Reports}, {form.tsModules, TUserSheet::Modules}, {form.tsSync, TUserSheet::Sync},
        {form.tsProjects, TUserSheet::Projects}, {form.tsWorktime, TUserSheet::Worktime},
        {form.tsWorktimes, TUserSheet::Worktimes}, {form.tsEmployments, TUserSheet::Employments},
        {form.tsOvertimes, TUserSheet::Overtimes}, {form.tsVacation, TUserSheet::Vacation},
        {form.tsVacationRequests, TUserSheet::VacationRequests}, {form.tsWorktimeTotals, TUserSheet::WorktimeTotals},
        {form.tsWorktimestamps, TUserSheet::Worktimestamps},
    }};
    // The null test keeps a page that was not built from matching a null sheet; such a sheet ends
    // in the default below.
    for (const auto &[widget, kind] : sheets)
        if (widget && widget == sheet)
            return kind;
    return TUserSheet::User;
}

} // namespace

// Sets up the lists of a page the first time it is entered, so a page that is never opened costs
// nothing. It can be called again freely, since lists already initialised are skipped.
void TFrmUserEdit::InitializePage(QWidget *sheet)
{
    TUserSheet kind = userPagesSheetOf(*this, sheet);
    // entering the work-time page enters its active page
    if (kind == TUserSheet::Worktime)
        kind = UserSheetOfWorktimePage(pcWorktime->currentIndex());
    // Indexed by the list constants, so the entries must stand in their order: index 3 is the list
    // of the sync clients. The null entry keeps the place of the one list that has no tree here,
    // as it comes from a slot.
    const std::array<TqvKLCustomTree *, 12> trees{vtvWorkgroups, vtvUsergroups, nullptr, vtvSyncClients,
                                                  vtvUserProjects, vtvEmployments, vtvWorktimeTotals,
                                                  vtvWorktimestamps, vtvOvertimeAccounts, vtvVacationAccounts,
                                                  vtvAbsences, vtvVacationrequests};
    // The stored filter is read once, before the project list is set up. On later visits the panel
    // keeps what the user has set since.
    if (kind == TUserSheet::Projects && !m_projectsFilterRead) {
        paProjectsFilter->ReadSettings(QStringLiteral("FrmUserEdit"));
        m_projectsFilterRead = true;
    }
    for (TUserPageList list : UserPagesListsToInitialize(kind))
        if (TqvKLCustomTree *tree = trees[size_t(list)]; tree && !tree->IsInitialized())
            tree->Initialize();
}

// Asks the rules what this page needs and carries it out: a refusal message, a report, and the
// lists in the order given. The index of the work-time page goes along because the outer page
// alone does not say which lists are in front.
void TFrmUserEdit::ReadPage(QWidget *sheet)
{
    // Times may be read by someone with the right to see those of others, and by each employee for
    // the own record.
    const bool mayReadTimes = m_pagesEnv.othersTimes || KLIsCurrentUser(objUser->fields.user_nr);
    const TUserPageRead read = UserPagesRead(userPagesSheetOf(*this, sheet), pcWorktime->currentIndex(), mayReadTimes);
    if (read.timesRefused)
        ShowMessageOwner(this, UserPagesTimesRefusedText(), QStringLiteral("Rechtesystem"),
                         TMsgDlgType::mtInformation, QStringLiteral("icoShield"));
    if (read.recalcReports)
        RecalcReports();
    // The loop runs after a refusal as well; which lists may still be read then is up to the
    // rules, not to this method.
    for (TUserPageList list : read.lists)
        readList(list);
}

// The inner sheets are in the same table as the outer ones, so the general method handles them
// too.
void TFrmUserEdit::ReadWorktimePage(QWidget *sheet)
{
    ReadPage(sheet);
}

// ---- the lists

void TFrmUserEdit::bindList(int list)
{
    // Hands the employee and the filters to one list just before it reads. The lists call this
    // through OnBeforeRead; rightsGroupCheck calls it directly. It starts no read itself, which
    // would come back here.
    const QString key = objUser->fields.user_nr;
    switch (TUserPageList(list)) {
    case uplWorkgroups: {
        // isVisibleTo asks whether a box would show if the dialog did. isVisible would be false
        // while another page is in front, and a checked box would then be passed on as hidden.
        const TUserWorkgroupsBinding b = UserPagesWorkgroupsBinding(
            key, chkbxAssignWorkgroupProjectsToUser->isVisibleTo(this), chkbxAssignWorkgroupProjectsToUser->isChecked(),
            chkbxNotifyUsersWorkgroup->isVisibleTo(this), chkbxNotifyUsersWorkgroup->isChecked());
        vtvWorkgroups->MasterUser_Nr = b.masterUser_nr;
        vtvWorkgroups->AssignWorkgroupProjectsToNewUsers = b.assignWorkgroupProjectsToNewUsers;
        vtvWorkgroups->NotifyUsers = b.notifyUsers;
        break;
    }
    case uplUsergroups: vtvUsergroups->MasterUser_Nr = key; break;
    case uplSyncClients: vtvSyncClients->MasterUser_Nr = key; break;
    case uplProjects:
        // the panel's filters (its rules ignore the assignment filter while a text is searched)
        paProjectsFilter->ApplyToList();
        vtvUserProjects->FilterUser_Nr = key;
        vtvUserProjects->AssignMode = klamUser;
        vtvUserProjects->NotifyUsers = chkbxNotifyUsers->isChecked();
        break;
    case uplWorktimeTotals: {
        // The month goes in as the index of the combo, counted from 0 for January; the filter
        // below takes the year and month that the rule returns, not the raw fields.
        const TUserWorktimeTotalsBinding b = UserPagesWorktimeTotalsBinding(
            key, edFindTextWorktimeTotals->text(), edYearWorktimeTotals->value(), cbMonthWorktimeTotals->currentIndex());
        vtvWorktimeTotals->SetMasterUser_Nr(b.masterUser_nr);
        vtvWorktimeTotals->SetFilterDate(klfdDateUserdefined);
        vtvWorktimeTotals->FilterText = b.filterText;
        vtvWorktimeTotals->SetFilterYearAndMonth(b.year, b.month);
        break;
    }
    case uplWorktimestamps: {
        // The stamps share the month and year fields with the day totals but have their own search
        // text. Here the rule returns a first and a last date, as this list filters by a range and
        // not by a month.
        const TUserWorktimestampsBinding b = UserPagesWorktimestampsBinding(
            key, edFilterTextWorktimestamps->text(), edYearWorktimeTotals->value(),
            cbMonthWorktimeTotals->currentIndex());
        vtvWorktimestamps->MasterUser_Nr = b.masterUser_nr;
        vtvWorktimestamps->FilterText = b.filterText;
        // Grouping by day is set before each read, so the list comes back to it however it was
        // grouped before.
        vtvWorktimestamps->SetGroupBy(wtgbwtspDay);
        vtvWorktimestamps->SetFilterDate(klfdDateUserdefined);
        vtvWorktimestamps->FilterDateFrom = b.from;
        vtvWorktimestamps->FilterDateTill = b.till;
        break;
    }
    case uplEmployments: vtvEmployments->SetMasterUser_nr(key); break;
    case uplOvertimeaccounts: vtvOvertimeAccounts->SetMasterUser_nr(key); break;
    case uplVacationaccounts: vtvVacationAccounts->SetMasterUser_nr(key); break;
    case uplVacationrequests: vtvVacationrequests->SetMasterUser_nr(key); break;
    case uplAbsences: {
        // Without a selected account the pointer is null and year 0 goes to the rule, together
        // with today's date, so that it has something to go by for the year.
        const PVacationaccountRec account = vtvVacationAccounts->SelectedData();
        const TUserAbsencesBinding b =
            UserPagesAbsencesBinding(key, account ? account->year : 0, Now().toQDate());
        vtvAbsences->SetMasterUser_Nr(b.masterUser_nr);
        vtvAbsences->SetFilterYear(b.filterYear);
        vtvAbsences->SetFilterAbsencetype_Nr(b.filterAbsencetype_nr);
        // The title comes from the same rule as the filter year, so the two cannot drift apart.
        gbAbsences->setTitle(b.caption);
        break;
    }
    // Nothing to bind: the read function from the slot gets the employee's number with the call in
    // readList.
    case uplTimes: break;
    }
}

// Starts the read of one list. The binding is not repeated here, since each tree calls bindList
// through its own event before it reads.
void TFrmUserEdit::readList(int list)
{
    switch (TUserPageList(list)) {
    case uplWorkgroups: vtvWorkgroups->Read(); break;
    case uplUsergroups: vtvUsergroups->Read(); break;
    case uplSyncClients: vtvSyncClients->Read(); break;
    case uplProjects: vtvUserProjects->Read(); break;
    case uplWorktimeTotals: vtvWorktimeTotals->Read(); break;
    case uplWorktimestamps: vtvWorktimestamps->Read(); break;
    case uplEmployments: vtvEmployments->Read(); break;
    case uplOvertimeaccounts: vtvOvertimeAccounts->Read(); break;
    case uplVacationaccounts: vtvVacationAccounts->Read(); break;
    case uplVacationrequests: vtvVacationrequests->Read(); break;
    case uplTimes:
        // The function is empty when the slot was, and the call is then skipped.
        if (readTimes)
            readTimes(objUser->fields.user_nr);
        break;
    case uplAbsences: {
        vtvAbsences->Read();
        // the group shows only when the year holds vacation days
        bool any = false;
        // The row of the employee is searched for a first day that carries an absence, from 1 to
        // 366 so that a leap year is covered to its end. Without a row, or with no such day, the
        // group is hidden.
        if (const PAbsenceTeamRec row = vtvAbsences->FindByNr(objUser->fields.user_nr))
            for (int day = 1; day <= 366 && !any; ++day)
                any = !row->Absences[day].absenceday_nr.isEmpty();
        gbAbsences->setVisible(any);
        break;
    }
    }
}

void TFrmUserEdit::readAssignedRights()
{
    // The text is worked out from the employee's number and not from the check marks in the tree,
    // so it depends on what has been stored for the employee by then.
    memAssignedRights->setPlainText(KLGetRightsText(objUser->fields.user_nr));
}

// ---- the month of "Arbeitszeiten"

void TFrmUserEdit::setWorktimeMonth(int year, int month)
{
    // Sets both fields under NoEvents, so that setting the year does not start a read while the
    // month is still the old one. Callers that want the new month shown call worktimeMonthChanged
    // afterwards, which makes one read for both fields.
    const bool noEvents = NoEvents;
    NoEvents = true;
    edYearWorktimeTotals->setValue(year);
    // Months count from 1 and the combo from 0: March, month 3, is index 2.
    cbMonthWorktimeTotals->setCurrentIndex(month - 1);
    NoEvents = noEvents;
}

void TFrmUserEdit::worktimeMonthChanged()
{
    if (NoEvents)
        return;
    // Reads through the outer page; ReadPage finds the work-time page in front and with it the
    // list that has to follow the month.
    ReadPage(pcUser->currentWidget());
}

// The three month buttons work alike: work out the target month, set the fields silently, then
// read once.
void TFrmUserEdit::btnCurrentMonthWorktimeTotalsClick()
{
    const TUserMonth m = UserPagesCurrentMonth(Now().toQDate());
    setWorktimeMonth(m.year, m.month);
    worktimeMonthChanged();
}

void TFrmUserEdit::btnMonthPrevWorktimeTotalsClick()
{
    // The step starts from the fields and not from today. The index is turned into a month number
    // first, and the change of year in January is left to the rule.
    const TUserMonth m = UserPagesPreviousMonth(
        {edYearWorktimeTotals->value(), UserPagesMonthOfIndex(cbMonthWorktimeTotals->currentIndex())});
    setWorktimeMonth(m.year, m.month);
    worktimeMonthChanged();
}

void TFrmUserEdit::btnMonthNextWorktimeTotalsClick()
{
    // As for the previous month, with the change of year falling in December.
    const TUserMonth m = UserPagesNextMonth(
        {edYearWorktimeTotals->value(), UserPagesMonthOfIndex(cbMonthWorktimeTotals->currentIndex())});
    setWorktimeMonth(m.year, m.month);
    worktimeMonthChanged();
}

// ---- the reports page

void TFrmUserEdit::RecalcReports()
{
    // The disabled year field doubles as the mark of a running build. If the build lets events
    // through and a filter changes meanwhile, the call ends here instead of starting a second
    // report inside the first.
    if (NoEvents || !buildReport || !edReportFilterYear->isEnabled())
        return;
    // Done before the test of the rights, so the month field fits the chosen view even when no
    // report is built.
    paReportFilterMonth->setVisible(UserReportMonthVisible(cbReports->currentIndex()));
    // The same condition as in ReadPage. It is needed again because a changed filter leads here
    // directly, without passing through the read of the page.
    if (!m_pagesEnv.othersTimes && !KLIsCurrentUser(objUser->fields.user_nr)) {
        ShowMessageOwner(this, UserPagesTimesRefusedText(), QStringLiteral("Rechtesystem"),
                         TMsgDlgType::mtInformation, QStringLiteral("icoShield"));
        return;
    }
    TKLUserReportRequest request;
    request.view = cbReports->currentIndex();
    request.user_nr = objUser->fields.user_nr;
    request.year = edReportFilterYear->value();
    // Only view 1 takes a month. There the index is the month number, 3 for March and 0 for the
    // whole year; each other view sends 0, whatever the hidden combo still holds.
    request.month = request.view == 1 ? cbReportFilterMonth->currentIndex() : 0;
    request.monthText = cbReportFilterMonth->currentText();
    // the year is fixed while the report is built, whatever the build does
    edReportFilterYear->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Cursor and year field have to be restored on both ways out. Override cursors form a stack in
    // Qt, so each set needs exactly one restore; after an exception this happens here and the
    // error goes on to the caller.
    try {
        buildReport(request);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        edReportFilterYear->setEnabled(true);
        throw;
    }
    QApplication::restoreOverrideCursor();
    edReportFilterYear->setEnabled(true);
}

// ---- the rights-group step of the save

TUserEditCheck TFrmUserEdit::rightsGroupCheck()
{
    // With the rights page missing or its tab hidden there is nothing the user could fill in, so
    // the save goes on without the check.
    if (!vtvUsergroups || !pcUser->isTabVisible(upUsergroups))
        return {};
    // The user may save without ever having opened the page. The list is then not set up and holds
    // no nodes, so it is initialised and read before the groups are counted.
    if (!vtvUsergroups->IsInitialized())
        vtvUsergroups->Initialize();
    bindList(uplUsergroups);
    vtvUsergroups->Read();
    // One checked group is enough.
    if (userPagesCheckedGroups(vtvUsergroups) > 0)
        return {};
    // Brings up the rights page without the page query, which could itself offer a save in the
    // middle of this one. As pageChanging stays silent, m_pcPage is set by hand; otherwise a later
    // refused change would return to the wrong page.
    m_switchingPage = true;
    pcUser->setCurrentIndex(upUsergroups);
    m_pcPage = upUsergroups;
    m_switchingPage = false;
    vtvUsergroups->setFocus();
    TUserEditCheck check;
    // The answer only describes the problem: text, caption, icon and the field to go to. Showing
    // it and stopping the save is the caller's part.
    check.ok = false;
    check.message = UserPagesNoRightsGroupText();
    check.caption = QStringLiteral("Pflichteingabe");
    check.icon = QStringLiteral("icoInfo");
    check.focus = TUserEditField::RightsGroups;
    return check;
}

// ---- after the form stands

namespace {

const QString kUserPagesSection = QStringLiteral("FrmUserEdit");

// A page never stored reads as 0, the first tab, so a user without settings starts there.
int userPagesStoredPage(const char *key)
{
    return KLReadUserParam(kUserPagesSection, QLatin1String(key), TVariant::fromInteger(0)).toInt();
}

} // namespace

// The pages in use are kept per user for a saved employee (a new one starts
// on the first page).
void TFrmUserEdit::writePageSettings()
{
    // Nothing is stored for a new employee, nor when the pages were not built.
    if (!pcWorktime || objUser->fields.lastchange.days() <= 0)
        return;
    // The outer page is taken from m_pcPage, the last one accepted. All three values are plain tab
    // indexes, so another order of the pages changes what older stored values point to.
    KLWriteUserParam(kUserPagesSection, QStringLiteral("pcUserActivePage"), TVariant::fromInteger(m_pcPage));
    KLWriteUserParam(kUserPagesSection, QStringLiteral("pcWorktimeActivePage"),
                     TVariant::fromInteger(pcWorktime->currentIndex()));
    KLWriteUserParam(kUserPagesSection, QStringLiteral("pcWorktimestampsActivePage"),
                     TVariant::fromInteger(pcWorktimestamps->currentIndex()));
}

// Chooses the first page once the employee is loaded, and reads it. The tabs must have been shown
// or hidden by updatePages before, since a hidden one is not chosen.
void TFrmUserEdit::showPagesAfterLoad()
{
    const bool saved = objUser->fields.lastchange.days() > 0;
    int requested = m_requestedPage;
    // A requested page counts for one showing only; -1 means that none is requested.
    m_requestedPage = -1;
    if (saved) {
        // the inner pages as last used, where their tabs show (no reads yet)
        m_switchingPage = true;
        const int worktime = userPagesStoredPage("pcWorktimeActivePage");
        // The stored index may come from an employee with other pages, so it must lie within the
        // range and its tab must show. If not, the tab in front stays.
        if (worktime >= 0 && worktime < pcWorktime->count() && pcWorktime->isTabVisible(worktime))
            pcWorktime->setCurrentIndex(worktime);
        // Kept in step by hand, as the change above was silent; a refused change would otherwise
        // return to a page that was not in front.
        m_worktimePage = pcWorktime->currentIndex();
        const int stamps = userPagesStoredPage("pcWorktimestampsActivePage");
        if (stamps >= 0 && stamps < pcWorktimestamps->count() && pcWorktimestamps->isTabVisible(stamps))
            pcWorktimestamps->setCurrentIndex(stamps);
        m_switchingPage = false;
        // A page asked for by the caller goes before the one used last.
        if (requested < 0)
            requested = userPagesStoredPage("pcUserActivePage");
    }
    // Page 0 is left to the call at the end: Qt sends no signal when the tab in front is set
    // again, so its read would never start from here.
    if (saved && requested > 0 && requested < pcUser->count() && pcUser->isTabVisible(requested)) {
        // the query and the reads of the page run as for a click on its tab
        pcUser->setCurrentIndex(requested);
        return;
    }
    // Reached for a new employee and where no other page was chosen. The page in front is read
    // directly, without the query that a change of tab would bring.
    pcActiveChange(pcUser->currentIndex());
}

} // namespace kl
