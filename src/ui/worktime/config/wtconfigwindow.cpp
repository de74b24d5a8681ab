/*
 * Builds and runs the modal window in which work-time master data and system settings are edited.
 * The constructor creates all tabs and covers them with a loading panel; the first show starts a
 * timer whose handler restores the view, fills the settings page and reads the lists of the
 * starting tab. Later tab changes read their lists through the same method. The settings page
 * travels as one value record between controls and configuration, and its watched controls share
 * one state update. Saving goes through a helper, and closing stores the view settings.
 */
#include "wtconfigwindow.h"

#include "kl_clock.h"
#include "kl_formplacement.h"
#include "kl_formstyle.h"
#include "kl_label.h"
#include "kl_panels.h"
#include "kl_pickuser.h"
#include "kladconnection.h"
#include "klhelp.h"
#include "kluserparams.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "wtabsences.h"
#include "wtabsencetypelist.h"
#include "wtcompanysitelist.h"
#include "wtdaymodellist.h"
#include "wtdepartmentlist.h"
#include "wtholidaycalendarlist.h"
#include "wtrights.h"
#include "wtrulelist.h"
#include "wtstampcardlist.h"
#include "wtweekmodellist.h"
#include "wtworkplacelist.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace kl {

namespace {

// The options every hosted list has.
const QList<TqvKLTreeOption> kCommonListOptions = {
    klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig, klopCreateToolbar,
    klopUseContextPopupmenu,   klopAlternatingColors, klopAutoSizeSingleColumn,     klopCanBlinkIcon};

// What differs between the hosted lists; hostList adds the common options itself. GUID, name and
// options are given for each list, the last member only where a list is to be initialised while
// loading.
struct TListSetup {
    const char16_t *treeGuid;
    QString objectname;
    QList<TqvKLTreeOption> options;
    bool initializeOnLoad = false;   // else on the first read
};

// Places the list in a group-box panel with its own toolbar above it and
// gives it its settings. The list belongs to the page afterwards. No list of
// the window has a master: each shows all its rows and offers "Neu" without
// one, also those that a dialog embeds elsewhere under a master.
QWidget *hostList(QWidget *parent, TqvKLCustomTree *tree, const TListSetup &setup)
{
    auto *panel = new TqvGroupboxPanel(parent);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    auto *toolbar = new QToolBar(panel);
    // The toolbar's name is derived from the tree's, so the caller has to name the tree before
    // hosting it: vtvHolidays gets tbvtvHolidays.
    toolbar->setObjectName(QStringLiteral("tb") + tree->objectName());
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(toolbar);
    // Reparenting hands the ownership to the panel. The trees are created without a parent, so
    // until this point no other object would free them.
    tree->setParent(panel);
    layout->addWidget(tree, 1);
    tree->SetToolbar(toolbar);
    tree->SetTreeGUID(QString::fromUtf16(setup.treeGuid));
    tree->SetObjectname(setup.objectname);
    TqvKLTreeOptions options;
    for (TqvKLTreeOption o : kCommonListOptions)
        options.include(o);
    for (TqvKLTreeOption o : setup.options)
        options.include(o);
    tree->SetOptions(options);
    tree->SetDisplayDataWithoutMaster(true);
    tree->SetInitializeOnLoad(setup.initializeOnLoad);
    // Called after all the settings above have been made; a setting added later belongs before it.
    tree->Loaded();
    return panel;
}

TqvKLLabelMessage *hintLabel(QWidget *parent, const QString &text)
{
    auto *label = new TqvKLLabelMessage(parent);
    label->SetMessageType(kllbmtHintSmall);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QVBoxLayout *pageLayout(QWidget *page)
{
    // Constructing the layout on the page installs it, and a widget holds only one layout, so this
    // is called once for each page.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    return layout;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &caption)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QFrame *panel(QWidget *parent, const char *name)
{
    auto *p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setFrameShape(QFrame::NoFrame);
    return p;
}

// "nur [7 Tage] rückwirkend" of a range group.
QFrame *daysPanel(QWidget *parent, const char *name, QSpinBox *&spin, const char *spinName)
{
    QFrame *p = panel(parent, name);
    auto *row = new QHBoxLayout(p);
    row->setContentsMargins(20, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("nur"), p));
    // The spin box goes back through the reference, so the caller's member is set as a side effect
    // of building the panel. Zero days is a permitted value.
    spin = new QSpinBox(p);
    spin->setObjectName(QLatin1String(spinName));
    spin->setRange(0, kWTRangeDaysMax);
    spin->setSuffix(QStringLiteral(" Tage"));
    row->addWidget(spin);
    row->addWidget(new QLabel(QStringLiteral("rückwirkend"), p));
    row->addStretch(1);
    return p;
}

// A user picker under its label, as one panel.
QFrame *pickerPanel(QWidget *parent, const char *name, const QString &caption, const QString &hint,
                    TKLPickUser *&picker, const char *pickerName)
{
    QFrame *p = panel(parent, name);
    p->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *col = new QVBoxLayout(p);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto *label = new QLabel(caption, p);
    label->setToolTip(hint);
    col->addWidget(label);
    // The picker goes back to the caller through the reference parameter, while the returned panel
    // is what the caller places in a layout and enables or disables as a unit.
    picker = new TKLPickUser(p);
    picker->setObjectName(QLatin1String(pickerName));
    picker->setEmptyUserText(QString());
    picker->setShowSYSTEMOnEmptyUser(false);
    label->setBuddy(picker);
    col->addWidget(picker);
    return p;
}

int currentYear()
{
    // The clock supplies UTC, and the year is taken after the conversion to local time. On a
    // computer set to German winter time, 31 December 23:30 UTC is already 00:30 on 1 January, so
    // the new year is returned.
    return CurrentClock()->nowUtc().toLocalTime().date().year();
}

} // namespace

// Controls are built first, then styled and placed, and only then is the tab handler connected.
// Restoring the view, filling the settings page and reading the page lists are left to Startup, so
// the window can appear before that work.
TfrmWTConfig::TfrmWTConfig(QWidget *owner) : TfrmKLBase(owner, QStringLiteral("frmWTConfig"))
{
    setWindowTitle(kWTConfigCaption);
    resize(1000, 700);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    pcSystem = new QTabWidget(this);
    pcSystem->setObjectName(QStringLiteral("pcSystem"));
    layout->addWidget(pcSystem, 1);
    buildListPages();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("&Speichern"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    for (QPushButton *b : {btnOk, btnCancel, btnHelp}) {
        // Without automatic default buttons, Enter in a field of the settings page does not press
        // "Speichern" and close the window.
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    btnHelp->setVisible(KLHelpSystem() != nullptr);

    // the loading panel lies over everything until the startup has run
    paLoading = new QFrame(this);
    paLoading->setObjectName(QStringLiteral("paLoading"));
    paLoading->setAutoFillBackground(true);
    auto *loading = new QHBoxLayout(paLoading);
    loading->addStretch(1);
    pcLoading = new TQVProgressCircle(paLoading);
    loading->addWidget(pcLoading);
    loading->addWidget(new QLabel(QStringLiteral("Lade ..."), paLoading));
    loading->addStretch(1);
    // The panel is in no layout, so its geometry has to be set by hand here and again on each
    // resize; raise then puts it above the tabs and buttons.
    placeLoadingPanel();
    paLoading->raise();
    paLoading->show();
    pcLoading->SetActive(true);

    ApplyFormStyle(this);
    PlaceFormOnOwner(static_cast<QWidget *>(this));
    pcSystem->setTabVisible(wtcpStampcards, WTHasRight(kWTRightViewStampcard));
    // Selected before the handler is connected on the next line, so this change does not reach
    // pcSystemActiveChange.
    pcSystem->setCurrentIndex(wtcpWorkmodels);
    connect(pcSystem, &QTabWidget::currentChanged, this, [this](int index) { pcSystemActiveChange(index); });

    // a host waiting for the finished window (a picture of it) waits until the startup ran
    setProperty("klBusy", true);
    StartupTimer.setSingleShot(true);
    StartupTimer.setInterval(100);
    connect(&StartupTimer, &QTimer::timeout, this, [this] { Startup(); });
    // the form sees F1 before its controls
    qApp->installEventFilter(this);
}

TfrmWTConfig::~TfrmWTConfig()
{
    // From here on no application event reaches eventFilter, while the controls of the window are
    // still to be destroyed by the base classes.
    qApp->removeEventFilter(this);
}

// The pages are added in the order of their constants, because tab index and page constant are
// used interchangeably: in setCurrentIndex, in setTabVisible and in the switch of ReadPageLists.
// Inserting a page in the middle shifts the later tabs, so constant, page info and call order have
// to change together.
void TfrmWTConfig::buildListPages()
{
    const auto addPage = [this](int index) {
        auto *page = new QWidget(pcSystem);
        page->setObjectName(QStringLiteral("tsPage%1").arg(index));
        pcSystem->addTab(page, WTConfigPageInfo(index).caption);
        return page;
    };
    const QList<TqvKLTreeOption> printDisabled = {klopActionDisabledPrint, klopCheckboxSupport,
                                                  klopCreatePresetConfigs};

    // 0: week models above the collapsible day models
    {
        QWidget *page = addPage(wtcpWorkmodels);
        QVBoxLayout *l = pageLayout(page);
        spDaymodels = new QSplitter(Qt::Vertical, page);
        spDaymodels->setObjectName(QStringLiteral("spDaymodels"));
        // Neither half can be dragged down to nothing. Hiding the day models is left to the
        // button, so its checked state remains the one record of whether they are collapsed.
        spDaymodels->setChildrenCollapsible(false);
        vtvWorkmodels = new TqvWTTreeWorkmodelWeeks;
        vtvWorkmodels->setObjectName(QStringLiteral("vtvWorkmodels"));
        vtvWorkmodels->OptionsExt = wtoewmwShowDaymodels;
        // The trailing true makes both lists of this page initialise while loading; the other
        // pages leave it false and wait for their first read.
        spDaymodels->addWidget(hostList(spDaymodels, vtvWorkmodels,
                                        {u"{906F616B-789E-4FFE-A862-4FB14FF76C9C}",
                                         QStringLiteral("Arbeitszeitmodelle"), printDisabled, true}));
        paDaymodels = panel(spDaymodels, "paDaymodels");
        auto *dl = new QVBoxLayout(paDaymodels);
        dl->setContentsMargins(0, 0, 0, 0);
        dl->setSpacing(0);
        btnDaymodelsCollapse = new QToolButton(paDaymodels);
        btnDaymodelsCollapse->setObjectName(QStringLiteral("btnDaymodelsCollapse"));
        btnDaymodelsCollapse->setText(QStringLiteral("Tagesmodelle"));
        btnDaymodelsCollapse->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        btnDaymodelsCollapse->setCheckable(true);
        btnDaymodelsCollapse->setArrowType(Qt::DownArrow);
        btnDaymodelsCollapse->setAutoRaise(true);
        // The button must remain item 0 and the hosted list item 1 of this layout:
        // SetDaymodelsCollapsed fetches the list panel as itemAt(1).
        dl->addWidget(btnDaymodelsCollapse);
        vtvWorkmodelsDay = new TqvWTTreeWorkmodelDays;
        vtvWorkmodelsDay->setObjectName(QStringLiteral("vtvWorkmodelsDay"));
        dl->addWidget(hostList(paDaymodels, vtvWorkmodelsDay,
                               {u"{E5B9BD98-65F5-46F0-A26D-6C0BA32F5BEB}", QStringLiteral("Tagesmodelle"),
                                printDisabled, true}),
                      1);
        spDaymodels->addWidget(paDaymodels);
        spDaymodels->setSizes({400, 260});
        l->addWidget(spDaymodels, 1);
        connect(btnDaymodelsCollapse, &QToolButton::toggled, this, [this](bool on) { SetDaymodelsCollapsed(on); });
        // week models show their day models: an edited day model changes them
        connect(vtvWorkmodelsDay, &TqvKLCustomTree::OnAfterExecuteCommand, this, [this](int command, const QString &) {
            // Only the edit command triggers the reload; noevents, which done sets, stops it once
            // the window is closing.
            if (command == pmcwmdEdit && !noevents)
                vtvWorkmodels->Read();
        });
        // Restores the selection of the last session. Startup puts week key and weekday into the
        // two pending members, and the next read uses them: the weekday row if it is found, else
        // the row of the week, else no change of focus. The key is cleared even when nothing was
        // found, so later reads leave the user's selection alone.
        connect(vtvWorkmodels, &TqvKLCustomTree::OnAfterRead, this, [this] {
            if (m_pendingWeek.isEmpty())
                return;
            if (PVirtualNode node = vtvWorkmodels->FindByWorkmodelWeekNrAndWeekDay(m_pendingWeek, m_pendingWeekDay))
                vtvWorkmodels->SetFocusedNode(node);
            else if (PVirtualNode week = vtvWorkmodels->FindNode(m_pendingWeek))
                vtvWorkmodels->SetFocusedNode(week);
            m_pendingWeek.clear();
        });
    }

    // 1: the holiday calendars under their year warning
    {
        QWidget *page = addPage(wtcpHolidays);
        QVBoxLayout *l = pageLayout(page);
        lbMessageHolidays = new TqvKLLabelMessage(page);
        lbMessageHolidays->setObjectName(QStringLiteral("lbMessageHolidays"));
        lbMessageHolidays->SetMessageType(kllbmtWarningSmall);
        lbMessageHolidays->hide();
        l->addWidget(lbMessageHolidays);
        vtvHolidays = new TqvWTTreeHolidayCalendars;
        vtvHolidays->setObjectName(QStringLiteral("vtvHolidays"));
        vtvHolidays->OptionsExt = {wtoehdcShowHolidays};
        l->addWidget(hostList(page, vtvHolidays,
                              {u"{99EEDF44-EDE9-4923-8959-E5521A398A4F}", QStringLiteral("Feiertage"),
                               {klopCheckboxSupport, klopCreatePresetConfigs, klopShowProgressCircle}}),
                     1);
        connect(vtvHolidays, &TqvKLCustomTree::OnAfterRead, this, [this] { vtvHolidaysAfterRead(); });
    }

    // 2, 3: the rules, each with its hint
    {
        QWidget *page = addPage(wtcpBreaktimerules);
        QVBoxLayout *l = pageLayout(page);
        vtvBreaktimerules = new TqvWTTreeBreaktimeRules;
        vtvBreaktimerules->setObjectName(QStringLiteral("vtvBreaktimerules"));
        const QList<TqvKLTreeOption> ruleOptions = {klopActionDisabledPrint, klopActionDisabledExport,
                                                    klopCreatePresetConfigs, klopAllowEmptySelection};
        l->addWidget(hostList(page, vtvBreaktimerules,
                              {u"{50C759AC-9D9D-4686-9C74-227072B5A6F2}", QStringLiteral("Regelungen"), ruleOptions}),
                     1);
        l->addWidget(hintLabel(page, QStringLiteral("Über die gesetzliche Pausenregelung wird sichergestellt das "
                                                    "jeder Mitarbeiter je nach Dauer der täglichen Arbeitszeit "
                                                    "genügend Pausenzeiten erhält.")));

        QWidget *page3 = addPage(wtcpOvertimerules);
        QVBoxLayout *l3 = pageLayout(page3);
        vtvOvertimerules = new TqvWTTreeOvertimeRules;
        vtvOvertimerules->setObjectName(QStringLiteral("vtvOvertimerules"));
        l3->addWidget(hostList(page3, vtvOvertimerules,
                               {u"{913EC023-AC64-4475-B8FA-68EF761EE9B6}", QStringLiteral("Regelungen"), ruleOptions}),
                      1);
        l3->addWidget(hintLabel(page3, QStringLiteral("Die Überstundenregelungen sorgen dafür das vertraglich "
                                                      "geregelte Vorschriften automatisch eingehalten werden.")));
    }

    // 4: absence types
    {
        QWidget *page = addPage(wtcpAbsencetypes);
        vtvAbsencetypes = new TqvWTTreeAbsencetypes;
        vtvAbsencetypes->setObjectName(QStringLiteral("vtvAbsencetypes"));
        vtvAbsencetypes->ShowGroupBy = true;
        pageLayout(page)->addWidget(hostList(page, vtvAbsencetypes,
                                             {u"{25537918-2776-4894-993F-78EDC90876F1}",
                                              QStringLiteral("Abwesenheitsarten"),
                                              {klopActionDisabledPrint, klopCreatePresetConfigs}}));
    }

    // 5, 6, 7: the organisation
    {
        const QList<TqvKLTreeOption> orgOptions = {klopActionDisabledPrint, klopActionDisabledExport,
                                                   klopCreatePresetConfigs};
        QWidget *page = addPage(wtcpCompanysites);
        vtvCompanysites = new TqvWTTreeCompanysites;
        vtvCompanysites->setObjectName(QStringLiteral("vtvCompanysites"));
        vtvCompanysites->SetColumnsAvailable({wtcscSitename, wtcscHolidayCalendar, wtcscComment});
        pageLayout(page)->addWidget(hostList(
            page, vtvCompanysites, {u"{146CE6F5-FBD7-4300-B3BC-AEB65430D6B1}", QStringLiteral("Standorte"), orgOptions}));

        QWidget *page6 = addPage(wtcpDepartments);
        vtvDepartments = new TqvWTTreeDepartments;
        vtvDepartments->setObjectName(QStringLiteral("vtvDepartments"));
        pageLayout(page6)->addWidget(hostList(page6, vtvDepartments,
                                              {u"{79A0E736-51ED-48BC-B867-E5707D2FFEBC}",
                                               QStringLiteral("Abteilungen"), orgOptions}));

        QWidget *page7 = addPage(wtcpWorkplaces);
        QVBoxLayout *l7 = pageLayout(page7);
        vtvWorkplaces = new TqvWTTreeWorkplaces;
        vtvWorkplaces->setObjectName(QStringLiteral("vtvWorkplaces"));
        vtvWorkplaces->SetColumnsAvailable({wtwpcWorkplacename, wtwpcCompanysitename, wtwpcDepartmentname,
                                            wtwpcActive, wtwpcComment});
        l7->addWidget(hostList(page7, vtvWorkplaces,
                               {u"{49529687-AF69-4A15-A31E-A39605AE8196}", QStringLiteral("Arbeitsplätze"),
                                {klopActionDisabledPrint, klopActionDisabledExport}}),
                      1);
        l7->addWidget(hintLabel(page7, QStringLiteral("Die Arbeitsplätze geben Ihnen einen Überblick wo die "
                                                      "Mitarbeiter Ihre Arbeitszeit verbracht haben. ")));
    }

    // 8: stamp cards
    {
        // Whether this tab can be seen is decided by rights in the constructor and again in
        // Startup. The list itself is built in either case, so code that uses the member needs no
        // test of the right.
        QWidget *page = addPage(wtcpStampcards);
        vtvStampcards = new TqvWTTreeStampcards;
        vtvStampcards->setObjectName(QStringLiteral("vtvStampcards"));
        vtvStampcards->SetColumnsAvailable({klscCardId, klscCardnumber, klscCardname, klscActive, klscComment});
        pageLayout(page)->addWidget(hostList(page, vtvStampcards,
                                             {u"{597FCCDC-4B3B-468C-8399-3E1F68DE1B52}",
                                              QStringLiteral("Stempelkarten"),
                                              {klopActionDisabledPrint, klopActionDisabledExport,
                                               klopCreatePresetConfigs}}));
    }

    // 9: the work-time system settings
    buildSystemPage(addPage(wtcpSystem));
}

// Lays out the settings groups in a grid inside a scroll area. This step only creates and connects
// controls; their values arrive later through SetPageValues, and their enabled state comes from
// UpdateControlStates.
void TfrmWTConfig::buildSystemPage(QWidget *page)
{
    auto *scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    pageLayout(page)->addWidget(scroll);
    fpSystem = panel(scroll, "fpSystem");
    scroll->setWidget(fpSystem);
    auto *grid = new QGridLayout(fpSystem);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);

    // Takes no argument, so the same function serves toggled(bool) and valueChanged(int); Qt drops
    // surplus signal arguments. Signals raised before Startup sets Initialized have no effect,
    // because UpdateControlStates then returns at once.
    const auto changed = [this] { UpdateControlStates(); };
    const auto watchRadio = [this, changed](QRadioButton *r) { connect(r, &QRadioButton::toggled, this, changed); };
    const auto watchCheck = [this, changed](QCheckBox *c) { connect(c, &QCheckBox::toggled, this, changed); };

    // "Nachträge erlauben", "Ändern von Zeiten erlauben"
    const auto rangeGroup = [&](const QString &caption, const char *name, QRadioButton *&restrict,
                                QRadioButton *&free, const char *restrictName, const char *freeName,
                                QFrame *&days, const char *daysName, QSpinBox *&spin, const char *spinName) {
        auto *box = new QGroupBox(caption, fpSystem);
        box->setObjectName(QLatin1String(name));
        auto *col = new QVBoxLayout(box);
        free = radio(box, freeName, QStringLiteral("Keine Einschränkung"));
        restrict = radio(box, restrictName, QStringLiteral("Einschränken"));
        col->addWidget(free);
        col->addWidget(restrict);
        days = daysPanel(box, daysName, spin, spinName);
        col->addWidget(days);
        auto *group = new QButtonGroup(box);
        group->addButton(free);
        group->addButton(restrict);
        // Watching one of the two is enough: the button group is exclusive, so changing the choice
        // toggles the restricting button in either direction.
        watchRadio(restrict);
        connect(spin, &QSpinBox::valueChanged, this, changed);
        return box;
    };
    grid->addWidget(rangeGroup(QStringLiteral("Nachträge erlauben"), "gbManualEntry", rbManualEntryRestrict,
                               rbManualEntryFree, "rbManualEntryRestrict", "rbManualEntryFree", paManualEntryDays,
                               "paManualEntryDays", seManualEntryDays, "seManualEntryDays"),
                    0, 0);
    grid->addWidget(rangeGroup(QStringLiteral("Ändern von Zeiten erlauben"), "gbEditTimes", rbEditTimesRestrict,
                               rbEditTimesFree, "rbEditTimesRestrict", "rbEditTimesFree", paEditTimesDays,
                               "paEditTimesDays", seEditTimesDays, "seEditTimesDays"),
                    1, 0);

    // month closing
    {
        auto *box = new QGroupBox(QStringLiteral("Monatsabschluss (Überstunden, Urlaub)"), fpSystem);
        box->setObjectName(QStringLiteral("gbMonthClosing"));
        auto *col = new QVBoxLayout(box);
        auto *row = new QHBoxLayout;
        rbMonthClosingOff = radio(box, "rbMonthClosingOff", QStringLiteral("Aus"));
        rbMonthClosingManual = radio(box, "rbMonthClosingManual", QStringLiteral("Manuell"));
        rbMonthClosingAuto = radio(box, "rbMonthClosingAuto", QStringLiteral("Automatisch"));
        auto *group = new QButtonGroup(box);
        // All three are watched, because a change from "Manuell" to "Automatisch" leaves "Aus"
        // untouched. Such a change toggles two buttons, so the update runs twice, and the last run
        // sees the final choice.
        for (QRadioButton *r : {rbMonthClosingOff, rbMonthClosingManual, rbMonthClosingAuto}) {
            group->addButton(r);
            row->addWidget(r);
            watchRadio(r);
        }
        row->addStretch(1);
        btnMonthClosingHelp = new QToolButton(box);
        btnMonthClosingHelp->setObjectName(QStringLiteral("btnMonthClosingHelp"));
        btnMonthClosingHelp->setText(QStringLiteral("?"));
        btnMonthClosingHelp->setToolTip(QStringLiteral("Hilfe zum Monatsabschluss"));
        connect(btnMonthClosingHelp, &QToolButton::clicked, this,
                [] { ShowHelpTopic(KLHelpSystem().get(), QStringLiteral("wtsettings.htm")); });
        row->addWidget(btnMonthClosingHelp);
        col->addLayout(row);
        // The nesting of the panels carries a dependency: disabling this one also disables the
        // approval options inside it, since Qt disables children together with their parent.
        paMonthClosingOptions = panel(box, "paMonthClosingOptions");
        auto *options = new QVBoxLayout(paMonthClosingOptions);
        options->setContentsMargins(0, 0, 0, 0);
        chkbxAccountOnlyWhenNoErrors = check(paMonthClosingOptions, "chkbxAccountOnlyWhenNoErrors",
                                             QStringLiteral("Nur fehlerfreie Monate können abgeschlossen werden"));
        chkbxUserCanAccountOwnTimes = check(paMonthClosingOptions, "chkbxUserCanAccountOwnTimes",
                                            QStringLiteral("Mitarbeiter darf seine Zeiten selber abschließen"));
        chkbxUseApprovementWorkflow = check(paMonthClosingOptions, "chkbxUseApprovementWorkflow",
                                            QStringLiteral("Genehmigungsprozess verwenden"));
        for (QCheckBox *c : {chkbxAccountOnlyWhenNoErrors, chkbxUserCanAccountOwnTimes, chkbxUseApprovementWorkflow}) {
            options->addWidget(c);
            watchCheck(c);
        }
        paApprovementOptions = panel(paMonthClosingOptions, "paApprovementOptions");
        auto *inner = new QVBoxLayout(paApprovementOptions);
        inner->setContentsMargins(20, 0, 0, 0);
        chkbxUserHasToConfirmTimes = check(paApprovementOptions, "chkbxUserHasToConfirmTimes",
                                           QStringLiteral("Mitarbeiter muss seine Zeiten bestätigen"));
        chkbxSupervisorHasToApproveTimes = check(paApprovementOptions, "chkbxSupervisorHasToApproveTimes",
                                                 QStringLiteral("Vorgesetzter muss Mitarbeiterzeiten genehmigen"));
        for (QCheckBox *c : {chkbxUserHasToConfirmTimes, chkbxSupervisorHasToApproveTimes}) {
            inner->addWidget(c);
            watchCheck(c);
        }
        options->addWidget(paApprovementOptions);
        col->addWidget(paMonthClosingOptions);
        grid->addWidget(box, 2, 0);
    }

    // vacation requests
    {
        auto *box = new QGroupBox(QStringLiteral("Urlaubsantrag - Genehmigungsprozess"), fpSystem);
        box->setObjectName(QStringLiteral("gbVacationRequest"));
        auto *col = new QVBoxLayout(box);
        rbVacationRequestOff = radio(box, "rbVacationRequestOff", QStringLiteral("Aus"));
        rbVacationRequestOn = radio(box, "rbVacationRequestOn", QStringLiteral("An"));
        auto *group = new QButtonGroup(box);
        for (QRadioButton *r : {rbVacationRequestOff, rbVacationRequestOn}) {
            group->addButton(r);
            col->addWidget(r);
            watchRadio(r);
        }
        chkbxNotifySendEmail = check(box, "chkbxNotifySendEmail", QStringLiteral("E-Mail-Benachrichtigung versenden"));
        chkbxNotifyDepartment = check(box, "chkbxNotifyDepartment",
                                      QStringLiteral("Abteilungsvorgesetzten benachrichtigen (Beantragt, Genehmigt)"));
        chkbxNotifyWorkgroup = check(box, "chkbxNotifyWorkgroup",
                                     QStringLiteral("Arbeitsgruppenleiter benachrichtigen (Beantragt, Genehmigt)"));
        // These three are only placed, not watched, so toggling them does not run the state
        // update. A control state that is to depend on one of them needs a watchCheck here.
        for (QCheckBox *c : {chkbxNotifySendEmail, chkbxNotifyDepartment, chkbxNotifyWorkgroup})
            col->addWidget(c);
        paVacationRequestNotify = pickerPanel(
            box, "paVacationRequestNotify", QStringLiteral("Benachrichtigung bei Genehmigung an:"),
            QStringLiteral("Hiermit kann eine weitere Stelle benachrichtigt werden. z.B. Der Personalverantwortliche"),
            edVacationRequestNotify, "edVacationRequestNotify");
        col->addWidget(paVacationRequestNotify);
        chkbxFinalApproval = check(box, "chkbxFinalApproval", QStringLiteral("Abschließende Genehmigung"));
        watchCheck(chkbxFinalApproval);
        col->addWidget(chkbxFinalApproval);
        paFinalApprover = pickerPanel(box, "paFinalApprover", QStringLiteral("Abschließende Genehmigung durch:"),
                                      QStringLiteral("Der Chef kann hier die finale Bestätigung erteilen"),
                                      edFinalApprover, "edFinalApprover");
        col->addWidget(paFinalApprover);
        col->addStretch(1);
        chkbxFinalApproval->setVisible(true);
        paFinalApprover->setVisible(true);
        // Spans rows 0 to 2 of the second column, beside the two range groups and the month
        // closing; the unit of the vacation accounts follows in row 3.
        grid->addWidget(box, 0, 1, 3, 1);
    }

    // the unit of the vacation accounts
    {
        auto *box = new QGroupBox(QStringLiteral("Urlaubskonto führen in"), fpSystem);
        box->setObjectName(QStringLiteral("rgVacationAccounttype"));
        auto *col = new QVBoxLayout(box);
        rbVacationAccountHours = radio(box, "rbVacationAccountHours", QStringLiteral("Stunden"));
        rbVacationAccountDays = radio(box, "rbVacationAccountDays", QStringLiteral("Tagen"));
        auto *group = new QButtonGroup(box);
        for (QRadioButton *r : {rbVacationAccountHours, rbVacationAccountDays}) {
            group->addButton(r);
            col->addWidget(r);
        }
        grid->addWidget(box, 3, 1);
    }
    // The empty row 4 and column 2 absorb spare space, so the groups stay together at the top
    // left.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
}

void TfrmWTConfig::placeLoadingPanel()
{
    if (paLoading)
        paLoading->setGeometry(rect());
}

void TfrmWTConfig::showEvent(QShowEvent *event)
{
    // A window can receive this event more than once, for example when it is restored after being
    // minimised; m_started keeps later shows from starting the timer again.
    TfrmKLBase::showEvent(event);
    CenterFormOnOwner(this);
    // the window paints before the slow work starts
    if (!m_started)
        StartupTimer.start();
}

void TfrmWTConfig::resizeEvent(QResizeEvent *event)
{
    TfrmKLBase::resizeEvent(event);
    placeLoadingPanel();
    UpdateControlStates();
}

// Does its work once. The order matters: size and view settings, tab visibility, the settings
// page, the starting tab, and only then HasLoaded and the read of that tab's lists. Until
// HasLoaded is set, tab changes read nothing, and until Initialized is set, control changes update
// nothing.
void TfrmWTConfig::Startup()
{
    StartupTimer.stop();
    if (m_started)
        return;
    // Set before the work begins, because events processed further down could otherwise start it a
    // second time.
    m_started = true;
    // A guard declared outside the try block: its destructor runs at the end of the function, also
    // after an exception was caught below, so the loading panel is removed and klBusy reset in
    // both cases.
    const struct AtEnd {
        TfrmWTConfig *f;
        ~AtEnd()
        {
            f->UpdateControlStates();
            f->IsLoading = false;
            QApplication::processEvents();
            f->paLoading->hide();
            f->pcLoading->SetActive(false);
            f->setProperty("klBusy", false);
        }
    } atEnd{this};
    try {
        const QString section = kWTConfigSettingsSection;
        // Stays an invalid rectangle when no screen is found, and then the stored size is used
        // without a limit.
        QRect area;
        if (const QScreen *screen = this->screen())
            area = screen->availableGeometry();
        int w = KLReadUserParam(section, QStringLiteral("FormWidth"), width()).toInt();
        int h = KLReadUserParam(section, QStringLiteral("FormHeight"), height()).toInt();
        if (area.isValid()) {
            // A width of 1600 stored on a larger monitor becomes 1366 on a screen with 1366
            // available pixels. Only an upper bound is applied here.
            w = std::min(w, area.width());
            h = std::min(h, area.height());
        }
        resize(w, h);
        SetDaymodelsCollapsed(KLReadUserParam(section, QStringLiteral("paDaymodels.Collaps"), false).toBool());
        // Both pending members must be set before the read of the week models at the end, whose
        // after-read handler uses them. An empty key means that no row is to be selected.
        m_pendingWeek = KLReadUserParam(section, QStringLiteral("vtvWorkmodels.SelectedWorkmodelweek_Nr"), QString())
                            .toString();
        m_pendingWeekDay = KLReadUserParam(section, QStringLiteral("vtvWorkmodels.SelectedWeekDay"), -1).toInt();

        // The page rules receive the rights test as a function and return the tabs by page number;
        // the loop below indexes them directly and so relies on at least kWTConfigPageCount
        // entries.
        const std::vector<TKLPageTab> tabs = WTConfigPageTabs([](const QString &right) { return KLHasRight(right); });
        for (int page = 0; page < kWTConfigPageCount; ++page)
            pcSystem->setTabVisible(page, tabs[size_t(page)].visible);
        // no list is read while the tabs settle
        {
            // Hiding tabs above can make the tab widget move to another page by itself. Here the
            // work models are preferred, then the holidays; if both are hidden, the widget's own
            // choice stands.
            const QSignalBlocker block(pcSystem);
            if (pcSystem->isTabVisible(wtcpWorkmodels))
                pcSystem->setCurrentIndex(wtcpWorkmodels);
            else if (pcSystem->isTabVisible(wtcpHolidays))
                pcSystem->setCurrentIndex(wtcpHolidays);
        }

        if (TSysConfiguration *cfg = KLSysConfiguration()) {
            try {
                cfg->ReadConfig(true);
            } catch (const std::exception &) {
                // reported by the database layer; the page shows what memory holds
            }
            // Filled while Initialized is still false, so the toggles caused by setting the
            // controls do not each run the state update.
            SetPageValues(WTSystemSettingsFromConfig(*cfg));
        }
        Initialized = true;
        UpdateControlStates();

        const int stored = KLReadUserParam(section, kWTConfigActivePageKey, 0).toInt();
        // Takes the page the opener asked for, the page stored by the last session and the tabs
        // with their visibility; a negative result leaves the tab chosen above.
        const int page = WTConfigStartPage(activepageindex, stored, tabs);
        {
            const QSignalBlocker block(pcSystem);
            if (page >= 0)
                pcSystem->setCurrentIndex(page);
        }
        // Handles waiting events while HasLoaded is still false. A tab change among them therefore
        // reads nothing itself, and the direct call below reads whatever page is current
        // afterwards.
        QApplication::processEvents();
        HasLoaded = true;
        ReadPageLists(pcSystem->currentIndex());
    } catch (const std::exception &) {
        // the error was reported where it occurred; the window stays usable
    }
}

// Reads the lists of one page and notes the page in m_pagesRead. There is no test whether the page
// was read before, so coming back to a tab reads it again and appends it again. The settings page
// has no list and leaves through the default branch without an entry.
void TfrmWTConfig::ReadPageLists(int page)
{
    const auto read = [](TqvKLCustomTree *tree) {
        if (tree)
            tree->Read();
    };
    switch (page) {
    case wtcpWorkmodels:
        read(vtvWorkmodels);
        read(vtvWorkmodelsDay);
        break;
    case wtcpHolidays:
        read(vtvHolidays);
        break;
    case wtcpBreaktimerules:
        read(vtvBreaktimerules);
        break;
    case wtcpOvertimerules:
        read(vtvOvertimerules);
        break;
    case wtcpAbsencetypes:
        read(vtvAbsencetypes);
        break;
    case wtcpCompanysites:
        read(vtvCompanysites);
        break;
    case wtcpDepartments:
        read(vtvDepartments);
        break;
    case wtcpWorkplaces:
        read(vtvWorkplaces);
        break;
    case wtcpStampcards:
        read(vtvStampcards);
        break;
    default:
        return;
    }
    m_pagesRead.append(page);
}

void TfrmWTConfig::pcSystemActiveChange(int index)
{
    // Two phases are excluded: before HasLoaded the startup itself decides what is read, and after
    // done has set noevents the window is closing.
    if (!HasLoaded || noevents)
        return;
    ReadPageLists(index);
    UpdateControlStates();
}

void TfrmWTConfig::vtvHolidaysAfterRead()
{
    // The year is 0 when there is no list. An empty result both clears and hides the label, so the
    // warning disappears again after a read for a year that needs none.
    const QString text = WTHolidayYearWarning(vtvHolidays ? vtvHolidays->FilterYear() : 0, currentYear());
    lbMessageHolidays->setText(text);
    lbMessageHolidays->setVisible(!text.isEmpty());
}

// Collects the record from the controls without regard to their enabled state, so the options of a
// switched-off section keep their ticks. SetPageValues is the counterpart: a new setting has to be
// added to both, or it is lost between showing and saving.
TWTSystemSettingsPage TfrmWTConfig::PageValues() const
{
    TWTSystemSettingsPage p;
    p.manualEntryRangeActive = rbManualEntryRestrict->isChecked();
    p.manualEntryRangeDays = seManualEntryDays->value();
    p.editTimesRangeActive = rbEditTimesRestrict->isChecked();
    p.editTimesRangeDays = seEditTimesDays->value();
    // Two flags carry three choices: "Aus" is the case in which both are false.
    p.monthClosingManual = rbMonthClosingManual->isChecked();
    p.monthClosingAuto = rbMonthClosingAuto->isChecked();
    p.accountOnlyWhenNoErrors = chkbxAccountOnlyWhenNoErrors->isChecked();
    p.userCanAccountOwnTimes = chkbxUserCanAccountOwnTimes->isChecked();
    p.useApprovementWorkflow = chkbxUseApprovementWorkflow->isChecked();
    p.userHasToConfirmTimes = chkbxUserHasToConfirmTimes->isChecked();
    p.supervisorHasToApproveTimes = chkbxSupervisorHasToApproveTimes->isChecked();
    // 1 stands for days and 0 for hours; SetPageValues shows any value but 1 as hours.
    p.vacationAccounttype = rbVacationAccountDays->isChecked() ? 1 : 0;
    p.vacationRequestActive = rbVacationRequestOn->isChecked();
    p.vacationRequestNotify_nr = edVacationRequestNotify->user_nr();
    p.vacationRequestNotifySendEmail = chkbxNotifySendEmail->isChecked();
    p.vacationRequestNotifyWorkgroupInChargeOf = chkbxNotifyWorkgroup->isChecked();
    p.vacationRequestNotifyDepartmentInChargeOf = chkbxNotifyDepartment->isChecked();
    p.finalApproval = chkbxFinalApproval->isChecked();
    p.vacationRequestFinalApprover_nr = edFinalApprover->user_nr();
    return p;
}

// Each radio choice is made by checking one button, and the exclusive group clears the others;
// unchecking a button would not select its partner. If both month-closing flags are set, manual
// wins.
void TfrmWTConfig::SetPageValues(const TWTSystemSettingsPage &p)
{
    (p.manualEntryRangeActive ? rbManualEntryRestrict : rbManualEntryFree)->setChecked(true);
    seManualEntryDays->setValue(p.manualEntryRangeDays);
    (p.editTimesRangeActive ? rbEditTimesRestrict : rbEditTimesFree)->setChecked(true);
    seEditTimesDays->setValue(p.editTimesRangeDays);
    (p.monthClosingManual ? rbMonthClosingManual : p.monthClosingAuto ? rbMonthClosingAuto : rbMonthClosingOff)
        ->setChecked(true);
    chkbxAccountOnlyWhenNoErrors->setChecked(p.accountOnlyWhenNoErrors);
    chkbxUserCanAccountOwnTimes->setChecked(p.userCanAccountOwnTimes);
    chkbxUseApprovementWorkflow->setChecked(p.useApprovementWorkflow);
    chkbxUserHasToConfirmTimes->setChecked(p.userHasToConfirmTimes);
    chkbxSupervisorHasToApproveTimes->setChecked(p.supervisorHasToApproveTimes);
    (p.vacationAccounttype == 1 ? rbVacationAccountDays : rbVacationAccountHours)->setChecked(true);
    (p.vacationRequestActive ? rbVacationRequestOn : rbVacationRequestOff)->setChecked(true);
    edVacationRequestNotify->setUser_nr(p.vacationRequestNotify_nr);
    chkbxNotifySendEmail->setChecked(p.vacationRequestNotifySendEmail);
    chkbxNotifyWorkgroup->setChecked(p.vacationRequestNotifyWorkgroupInChargeOf);
    chkbxNotifyDepartment->setChecked(p.vacationRequestNotifyDepartmentInChargeOf);
    chkbxFinalApproval->setChecked(p.finalApproval);
    edFinalApprover->setUser_nr(p.vacationRequestFinalApprover_nr);
}

// Turns the values of the page and the edit right into enabled states. Everything is computed anew
// from the current controls on each call, so callers need not say what changed.
void TfrmWTConfig::UpdateControlStates()
{
    if (!Initialized || IsLoading)
        return;
    const bool right = WTHasRight(KLRightEditWorktimeSysConfiguration);
    const TWTSystemControlStates s = WTSystemControlStates(PageValues(), right);
    fpSystem->setEnabled(s.pageEnabled);
    paManualEntryDays->setEnabled(s.manualEntryDaysEnabled);
    paEditTimesDays->setEnabled(s.editTimesDaysEnabled);
    paMonthClosingOptions->setEnabled(s.monthOptionsEnabled);
    paApprovementOptions->setEnabled(s.approvalOptionsEnabled);
    paVacationRequestNotify->setEnabled(s.notifyEnabled);
    paFinalApprover->setEnabled(s.finalApproverEnabled);
    // handle(1) lies between the two parts; handle(0) exists in Qt but is never shown. With the
    // day models collapsed there is nothing to drag, so the handle is hidden as well.
    if (spDaymodels && spDaymodels->count() > 1)
        spDaymodels->handle(1)->setVisible(!DaymodelsCollapsed());
}

bool TfrmWTConfig::DaymodelsCollapsed() const
{
    return btnDaymodelsCollapse->isChecked();
}

void TfrmWTConfig::SetDaymodelsCollapsed(bool collapsed)
{
    {
        // The method is called by the button's own toggled signal and by Startup with the stored
        // value; the blocker keeps setChecked from calling back into it.
        const QSignalBlocker block(btnDaymodelsCollapse);
        btnDaymodelsCollapse->setChecked(collapsed);
    }
    btnDaymodelsCollapse->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
    // Item 1 is the hosted list with its toolbar. The button, item 0, stays visible so that the
    // user can open the part again.
    if (QWidget *lists = paDaymodels->layout()->itemAt(1)->widget())
        lists->setVisible(!collapsed);
    UpdateControlStates();
}

// Writes the keys that Startup reads, so a renamed key must change in both places. The weekday is
// stored beside the week key because a day inside a week model can be the selected row.
void TfrmWTConfig::WriteViewSettings()
{
    const QString section = kWTConfigSettingsSection;
    KLWriteUserParam(section, QStringLiteral("FormWidth"), width());
    KLWriteUserParam(section, QStringLiteral("FormHeight"), height());
    KLWriteUserParam(section, QStringLiteral("vtvWorkmodels.SelectedWorkmodelweek_Nr"),
                     vtvWorkmodels->SelectedWorkmodelweek_Nr());
    KLWriteUserParam(section, QStringLiteral("vtvWorkmodels.SelectedWeekDay"), vtvWorkmodels->SelectedWeekDay());
    KLWriteUserParam(section, QStringLiteral("paDaymodels.Collaps"), DaymodelsCollapsed());
    KLWriteUserParam(section, kWTConfigActivePageKey, pcSystem->currentIndex());
}

// The input is collected before anything is written. Without a configuration object the method
// returns and the window stays open, as it does when the save helper gives false; only a
// successful save reaches accept.
void TfrmWTConfig::btnOkClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TWTConfigSaveInput input;
    input.page = PageValues();
    // Besides its values the save gets the visibility and enabled state of the settings page, so
    // it can tell a page the user could edit from one that was hidden or locked.
    input.tabShown = pcSystem->isTabVisible(wtcpSystem);
    input.pageEnabled = fpSystem->isEnabled();
    input.holidaysChanged = vtvHolidays && vtvHolidays->HasChanged();
    WriteViewSettings();
    TSysConfiguration *cfg = KLSysConfiguration();
    QApplication::restoreOverrideCursor();
    if (!cfg)
        return;
    if (!WTSaveConfigWindow(this, input, *cfg)) {
        // the page shows what is stored again
        SetPageValues(WTSystemSettingsFromConfig(*cfg));
        UpdateControlStates();
        return;
    }
    accept();
}

void TfrmWTConfig::btnCancelClick()
{
    reject();
}

QString TfrmWTConfig::ActiveHelpTopic() const
{
    return WTConfigPageInfo(pcSystem->currentIndex()).helpTopic;
}

void TfrmWTConfig::btnHelpClick()
{
    ShowHelpTopic(KLHelpSystem().get(), ActiveHelpTopic());
}

bool TfrmWTConfig::AbsencetypesModified() const
{
    return vtvAbsencetypes && vtvAbsencetypes->IsModified();
}

bool TfrmWTConfig::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        // The filter sits on the application and sees key presses for all its windows. A key press
        // first reaches the QWindow behind the form, which is no QWidget, so the cast gives null
        // and the event passes on; it is handled when it arrives at the focused control. Dialogs
        // opened above this one have a window() of their own and keep their F1.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && isVisible()) {
            btnHelpClick();
            // Returning true consumes the key, so neither the control nor its parents act on it a
            // second time.
            return true;
        }
    }
    return TfrmKLBase::eventFilter(watched, event);
}

void TfrmWTConfig::closeEvent(QCloseEvent *event)
{
    TfrmKLBase::closeEvent(event);
}

void TfrmWTConfig::done(int result)
{
    // every close (buttons, the window's close button, Escape) stores the view settings once
    if (!m_viewSettingsWritten) {
        m_viewSettingsWritten = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        WriteViewSettings();
        QApplication::restoreOverrideCursor();
    }
    // From here on tab changes and the day-model handler do nothing, so closing the window starts
    // no further reads through them.
    noevents = true;
    TfrmKLBase::done(result);
}

// ---- opening

KL_DEFINE_SLOT(WTConfigWindowRunner, [](TfrmWTConfig &form) { return form.exec(); })

namespace {

// The one window of the process, from creation until its opener frees it.
QPointer<TfrmWTConfig> &theWindow()
{
    // QPointer turns null by itself when the window is destroyed, for instance together with its
    // owner, so no dangling pointer is left here.
    static QPointer<TfrmWTConfig> window;
    return window;
}

} // namespace

bool ShowWTConfig(QWidget *owner, int page)
{
    // False is returned without the right, after cancelling and after an exception alike, so a
    // caller learns only whether the dialog was accepted.
    if (!WTHasRight(kWTRightEditConfiguration))
        return false;
    if (!owner)
        owner = QApplication::activeWindow();
    QPointer<TfrmWTConfig> &window = theWindow();
    if (!window) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
        window = new TfrmWTConfig(owner);
        // Set after construction but still in time: Startup reads it when the timer fires, and the
        // timer is started only by showing the window.
        window->activepageindex = page;
        QApplication::restoreOverrideCursor();
    }
    int result = QDialog::Rejected;
    try {
        // Runs the window through the runner defined above, which calls exec and hands back the
        // dialog result; the call returns when the dialog is closed.
        result = WTConfigWindowRunner().get()(*window);
    } catch (const std::exception &) {
        result = QDialog::Rejected;
    }
    // what the absence-type list changed counts after saving and cancelling alike
    if (window && window->AbsencetypesModified())
        ReloadAbsencetypeCache();
    // The window is kept until here because AbsencetypesModified still asks its list. If the
    // window was destroyed while it ran, data() is null and delete does nothing.
    delete window.data();
    window = nullptr;
    return result == QDialog::Accepted;
}

} // namespace kl
