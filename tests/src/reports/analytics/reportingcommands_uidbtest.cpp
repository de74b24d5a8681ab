// The reporting trees' toolbars, menus and commands as widgets on a new
// database: the buttons a user's rights and the modules give, the chart
// menu's money entry, the commands' effects stored per user with the events
// around them, a host taking a command over, and the dialogs the open
// commands reach (the employee dialog itself, the others through their hooks).
// (The rules themselves: ../analyticsrules/reportingmenus_test.cpp.)

#include "reportingcommands.h"
#include "reportingtree.h"
#include "reportingview.h"

#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_exportoptions.h"
#include "kl_widgettest.h"
#include "kl_sysutils.h"
#include "kl_modalinput.h"
#include "kl_pickdate.h"
#include "kl_testfullschema.h"
#include "kl_toolbuttons.h"
#include "klcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "tasksfrom.h"
#include "timeadddialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QMenu>
#include <QToolBar>

#include <optional>

#include <gtest/gtest.h>

namespace kl::test::reportingmenus {
namespace {

namespace r = reportingrights;

// Keys of the signed-in user and of the row that focusRow() adds. SetUp() inserts a users record
// for kUser, because the employee dialog is opened for real; client, project, task and item are
// mere keys that the commands hand on to hooks.
const QString kAdmin = QStringLiteral("{9A100000-0000-4000-8000-000000000001}");
const QString kUser = QStringLiteral("{9A100000-0000-4000-8000-000000000002}");
const QString kClient = QStringLiteral("{9C100000-0000-4000-8000-000000000001}");
const QString kProject = QStringLiteral("{9D100000-0000-4000-8000-000000000001}");
const QString kTodo = QStringLiteral("{9E100000-0000-4000-8000-000000000001}");
const QString kItem = QStringLiteral("{9F100000-0000-4000-8000-000000000001}");

// The look with the rights and modules these tests deal with switched on. A test takes one thing
// away from it, so a missing button or entry can be put down to that one thing.
TKLReportingLook allOf()
{
    TKLReportingLook l;
    for (const char16_t *right :
         {r::PricesVisible, r::ProjectView, r::TimestampsView, r::ReportPrint, r::ReportExport, r::DataExport,
          r::InvoiceNew, r::BookingArchiveView, r::TimestampAdd, r::ClientsView, r::TodosView, r::UsersView})
        l.rights.insert(QString::fromUtf16(right));
    l.moduleClients = l.moduleInvoice = l.moduleBookingArchive = l.moduleTodo = true;
    l.useExcel = true;
    return l;
}

// Gives each test a full schema, a signed-in administrator, a settings store and a tree with two
// toolbars. The tree asks for its look through LookProvider, which returns the member look; a
// right removed there counts for the next command at once, while the tests of the buttons call
// make() to build the bars anew.
class ReportingCommands : public FullSchemaDbTest {
protected:
    // The dates expected below follow from this day: "this month" starts on 1 March 2024, "last
    // month" is February, and today reads 14.03.2024.
    ReportingCommands() : clock(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(10, 0)))) {}

    void SetUp() override
    {
        startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        FullSchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp() leaves just that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildFullSchema());
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, shortcut, active) values "
                            "(?, 'Erika', 'Muster', 'EM', 1)"),
             {kUser});
        // User and module flag are set by free functions and would outlast the test; TearDown()
        // puts both back.
        TKLCurrentUser u;
        u.userNr = kAdmin;
        u.isAdmin = true;
        KLSetCurrentUser(u);
        KLSetProjecttimeAvailable(true);
        // a settings store that holds settings, as after a sign-in
        scopedStore.emplace(&store);
        store.WriteUserParam(QStringLiteral("Andere"), QStringLiteral("Wert"), TVariant(1));
        look = allOf();
        make();
    }
    void TearDown() override
    {
        // The hooks outlive the fixture, and the lambdas set in them refer to locals of a test
        // body. They are emptied so that a later test can't call into a dead frame.
        KLReportingOpenProjectHook().set({});
        KLReportingOpenClientHook().set({});
        KLShowTodoEditByNrHook().set({});
        KLReportingNewInvoiceHook().set({});
        // The tree goes first, because it was given plain pointers to both toolbars. The settings
        // store is taken out after it, so the tree still has its store while it is destroyed.
        tree.reset();
        filter.reset();
        toolbar.reset();
        KLSetCurrentUser(TKLCurrentUser());
        KLSetProjecttimeAvailable(false);
        scopedStore.reset();
        FullSchemaDbTest::TearDown();
    }
    void make()
    {
        // A second call replaces the toolbars, so the old tree that points to them has to go
        // before they do. Key, toolbars and look provider are set ahead of Initialize(), which
        // fills the bars with the buttons the look allows.
        tree.reset();
        toolbar = std::make_unique<QToolBar>();
        filter = std::make_unique<QToolBar>();
        tree = std::make_unique<TqvKLTreeReporting>();
        tree->SetTreeGUID(QString::fromUtf16(KLReportingTreeGUID));
        tree->SetToolbar(toolbar.get());
        tree->SetToolbarFilter(filter.get());
        tree->LookProvider = [this] { return look; };
        tree->resize(900, 400);
        tree->Initialize(0);
    }
    QString stored(const char *key) const
    {
        // The default is an empty string, so a result of "" tells a key that was not written from
        // a stored "0".
        return KLReadUserParam(tree->UserparamsSection(0), QString::fromLatin1(key), TVariant::fromUnicodeString(QString()))
            .toString();
    }
    // A row of the tree with the keys, focused.
    void focusRow(TReportItemNodeType type)
    {
        TReportItemRec rec;
        rec.Nodetype = type;
        // The keys are filled whatever the row's type is. A test can so tell that a command or
        // menu went by the type and not by which keys happen to be set.
        rec.reportItem_nr = kItem;
        rec.client_nr = kClient;
        rec.project_nr = kProject;
        rec.user_nr = kUser;
        rec.todo_nr = kTodo;
        PVirtualNode node = tree->AddItem(rec);
        // ASSERT_TRUE leaves this helper alone; the calling test runs on, with the failure
        // recorded.
        ASSERT_TRUE(node);
        tree->SetFocusedNode(node);
        tree->SetSelected(node, true);
    }
    // Captions come back raw, with "&" and any shortcut after a tab, so callers compare them with
    // the hot-key sign in place; entry() strips both.
    QStringList menuTexts(QMenu *menu) const
    {
        QStringList texts;
        for (QAction *a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                texts << a->text();
        return texts;
    }
    // The entry of the menu with the caption (the hot-key "&" left out).
    static QAction *entry(QMenu *menu, const QString &caption)
    {
        // The part after a tab is the shortcut text and is cut off too: "&Edit\tF2" would be found
        // as "Edit". Hidden entries are passed over, so null also means "there but not offered".
        for (QAction *a : menu->actions())
            if (a->isVisible() && QString(a->text()).remove(u'&').section(u'\t', 0, 0) == caption)
                return a;
        return nullptr;
    }
    // The drop-down menu of the filter toolbar's button, filled as when it opens.
    QMenu *dropDown(int tag)
    {
        TToolbuttonExtended *button = GetToolbuttonByTag(filter.get(), tag);
        // A function with a return value can't use ASSERT_, so the failure is recorded here and
        // null returned; callers assert on the menu themselves.
        EXPECT_TRUE(button && button->menu()) << tag;
        if (!button || !button->menu())
            return nullptr;
        // In spite of its name the call leaves the menu filled with its current entries; callers
        // look them up right after it.
        tree->ClearMenu(button->menu());
        return button->menu();
    }
    void run(TqvKLTreeReportingPopupmenuCommand command, const QString &data = QString())
    {
        QString result;
        tree->ExecutePopupmenuCommand(command, QString(), result, data);
    }

    // Members are destroyed in reverse order: the tree before the toolbars it points to, and the
    // scoped settings before the store they were installed from.
    ScopedClock clock;
    TqvMemIniFile store;
    std::optional<ScopedKLUserParams> scopedStore;
    TKLReportingLook look;
    std::unique_ptr<QToolBar> toolbar, filter;
    std::unique_ptr<TqvKLTreeReporting> tree;
};

TEST_F(ReportingCommands, ButtonsFollowTheRightsAndModules)
{
    // Each case changes a fresh allOf(). The archive button needs both its right and its module,
    // the export button both its right and UseExcel, so either one missing is tried alone.
    const struct {
        const char *what;
        std::function<void(TKLReportingLook &)> set;
        bool archive;
        bool exportShown;
    } cases[] = {
        {"everything", [](TKLReportingLook &) {}, true, true},
        {"without the booking-archive right", [](TKLReportingLook &l) { l.rights.remove(QString::fromUtf16(r::BookingArchiveView)); },
         false, true},
        {"without the booking-archive module", [](TKLReportingLook &l) { l.moduleBookingArchive = false; }, false, true},
        {"without Daten exportieren", [](TKLReportingLook &l) { l.rights.remove(QString::fromUtf16(r::DataExport)); }, true,
         false},
        {"without UseExcel", [](TKLReportingLook &l) { l.useExcel = false; }, true, false},
    };
    for (const auto &c : cases) {
        look = allOf();
        c.set(look);
        make();
        // Two different checks: the archive button must not exist at all, whereas the export
        // button is asked for its visibility.
        EXPECT_EQ(GetToolbuttonByTag(filter.get(), pmcrpFilterBookingArchiveOpenPopupMenu) != nullptr, c.archive) << c.what;
        EXPECT_EQ(IsToolbuttonVisible(toolbar.get(), pmcrpExportToExcel), c.exportShown) << c.what;
        // The status button is expected in each case; without it a toolbar that stayed empty would
        // pass the cases that expect a button to be missing.
        EXPECT_TRUE(IsToolbuttonVisible(filter.get(), pmcrpFilterStatusOpenPopupmenu)) << c.what;
    }
    // the buttons' captions lose their hot keys; the print button is a drop-down
    TToolbuttonExtended *print = GetToolbuttonByTag(toolbar.get(), pmcrpPrint);
    ASSERT_TRUE(print);
    EXPECT_EQ(print->text(), QStringLiteral("Drucken"));
}

TEST_F(ReportingCommands, TheChartMenuOffersMoneyOnlyWithPricesVisible)
{
    for (const bool prices : {true, false}) {
        look = allOf();
        if (!prices)
            look.rights.remove(QString::fromUtf16(r::PricesVisible));
        make();
        TToolbuttonExtended *chart = GetToolbuttonByTag(toolbar.get(), pmcrpShowChartOpenPopupMenu);
        ASSERT_TRUE(chart && chart->menu());
        tree->ClearMenu(chart->menu());
        const QStringList texts = menuTexts(chart->menu());
        // The time entry has to be there in both rounds. It shows that the menu was filled, so a
        // missing price entry comes from the missing right.
        EXPECT_TRUE(texts.contains(QStringLiteral("Diagramm für Zeit"))) << texts.join(u'|').toStdString();
        EXPECT_EQ(texts.contains(QStringLiteral("Diagramm für Preis")), prices) << texts.join(u'|').toStdString();
    }
}

TEST_F(ReportingCommands, CommandsChangeTheTreeStoreItAndReportIt)
{
    QList<int> after;
    QObject::connect(tree.get(), &TqvKLCustomTree::OnAfterExecuteCommand, [&](int command, const QString &) {
        after << command;
    });
    // what happens around a date command, in order
    QStringList steps;
    // Each step notes the date filter that is in the store at that moment, not the one in the
    // tree, which makes the order of event, storing and reading visible.
    tree->OnFilterDateChanged = [&] { steps << QStringLiteral("date ") + stored("FilterDate"); };
    QObject::connect(tree.get(), &TqvKLCustomTree::OnBeforeRead, [&] { steps << QStringLiteral("read ") + stored("FilterDate"); });

    // the commands without an effect of their own still store and report
    for (TqvKLTreeReportingPopupmenuCommand c :
         {pmcrpInvoice, pmcrpRoundModeMoney, pmcrpGroupByProjecttype, pmcrpGroupByDate, pmcrpSumUpTimestamp})
        run(c, QStringLiteral("1"));
    // The numbers are the values of the five commands in the order they were run, so renumbering
    // the enum fails here too.
    EXPECT_EQ(after, (QList<int>{5, 15, 29, 30, 55}));
    // (a store with other settings only gives the key defaults: no grouping, sum-up by project)
    EXPECT_EQ(stored("GroupBy"), QStringLiteral("0"));
    EXPECT_EQ(stored("SumUpMode"), QStringLiteral("2"));
    // Two of the commands just run were group-by commands; they were reported and stored, but left
    // the grouping as it was.
    EXPECT_EQ(tree->View.GroupBy, klgbrpNone);

    // a date entry: the event and the stored date with its range
    steps.clear();
    // The loop above has already stored the settings once, the date filter as 0. So "date 0" is
    // the old value, still in the store when the event comes, and "read 5" the new one, stored
    // before the tree reads.
    run(pmcrpFilterDateThisMonth);
    // the event before the settings are stored and the tree reads again
    EXPECT_EQ(steps, (QStringList{QStringLiteral("date 0"), QStringLiteral("read 5")}));
    EXPECT_EQ(tree->View.FilterDate, klfdDateThisMonth);
    EXPECT_EQ(stored("FilterDate"), QStringLiteral("5"));
    EXPECT_EQ(tree->View.FilterDateFrom.toQDateTime().date(), QDate(2024, 3, 1));

    // the state menu: "Archiviert" into {0, 1} leaves {11}, stored as bit 6
    tree->View.FilterStatus = TFilterProjectStates{quint8(0), quint8(1)};
    run(pmcrpFilterProjectstate, QStringLiteral("11"));
    EXPECT_EQ(tree->View.FilterStatus, TFilterProjectStates{quint8(11)});
    // The stored number is a bit mask with its own positions: 64 is bit 6, while a shift by the
    // state number 11 would give 2048. Code that reads the setting has to map the bits back to
    // states.
    EXPECT_EQ(stored("FilterStatus"), QStringLiteral("64"));
    // Choosing 10 while {11} is set empties the filter; it does not add a state to it.
    run(pmcrpFilterProjectstate, QStringLiteral("10"));
    EXPECT_TRUE(tree->View.FilterStatus.empty());

    // a project type B on and off beside A
    tree->View.FilterProjectType_Nr = QStringLiteral("A");
    // The command toggles one key in a list parted by semicolons: "A" becomes "A;B", and taking B
    // out again leaves "A;" with the separator at its end. Readers of the list have to cope with
    // that empty last part.
    run(pmcrpFilterProjecttype, QStringLiteral("B"));
    EXPECT_EQ(stored("FilterProjecttype_Nr"), QStringLiteral("A;B"));
    run(pmcrpFilterProjecttype, QStringLiteral("B"));
    EXPECT_EQ(tree->View.FilterProjectType_Nr, QStringLiteral("A;"));

    // grouping by a user field, the options and the rounding button
    run(pmcrpGroupByUserdef, QStringLiteral("10"));
    // The data string carries the number of the user field, "10" giving klgbrpUserdef10.
    EXPECT_EQ(tree->View.GroupBy, klgbrpUserdef10);
    run(pmcrpOptionsDisplayTimesDecimalToggle);
    // Compared with a newly made state and not with a fixed value, so the check holds whichever
    // way the option is set by default.
    EXPECT_EQ(tree->View.has(kloerpDisplayTimesDecimal), !TKLReportingState().has(kloerpDisplayTimesDecimal));
    run(pmcrpRoundModeToggle);
    EXPECT_EQ(tree->View.RoundMode, rtsmTimestamp);
    // The button's checked state has to follow the rounding mode, which the command changed
    // without a click on the button.
    TToolbuttonExtended *round = GetToolbuttonByTag(toolbar.get(), pmcrpRoundModeToggle);
    ASSERT_TRUE(round);
    EXPECT_TRUE(round->isChecked());
    EXPECT_EQ(stored("RoundMode"), QStringLiteral("1"));
}

TEST_F(ReportingCommands, AHostThatTakesTheCommandOverStopsIt)
{
    int after = 0;
    QObject::connect(tree.get(), &TqvKLCustomTree::OnAfterExecuteCommand, [&](int, const QString &) { ++after; });
    QList<int> asked;
    // Setting handled tells the tree that the host has dealt with the command. The tree then skips
    // its own work: no change of the view, nothing stored and no event afterwards.
    tree->OnBeforeExecuteCommand = [&](QObject *, int command, QString &, bool &handled) {
        asked << command;
        handled = true;
    };
    // Filled beforehand, to show that the result is emptied even when the host takes the command.
    QString result = QStringLiteral("vorher");
    tree->ExecutePopupmenuCommand(pmcrpGroupByClient, QString(), result);
    EXPECT_EQ(asked, QList<int>{pmcrpGroupByClient});
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(tree->View.GroupBy, klgbrpNone);
    // Nothing has been written for this key since SetUp(), so an empty answer proves that the
    // settings were not stored; a stored "no grouping" would read "0".
    EXPECT_TRUE(stored("GroupBy").isEmpty());
    EXPECT_EQ(after, 0);
}

TEST_F(ReportingCommands, OpenCommandsReachTheirDialogs)
{
    focusRow(ntrpReportItem);
    // the employee dialog itself, for the row's employee
    QString shown;
    // Set up before the command runs, because a modal dialog holds run() until it is closed. The
    // handler notes the class and rejects the dialog, which lets the command return.
    whenModal([&](QWidget *dialog) {
        shown = QString::fromLatin1(dialog->metaObject()->className());
        qobject_cast<QDialog *>(dialog)->reject();
    });
    run(pmcrpOpenUser);
    EXPECT_EQ(shown, QStringLiteral("kl::TFrmUserEdit"));

    // the project dialog's hook empty: nothing opens, the settings are stored all the same
    int after = 0;
    QObject::connect(tree.get(), &TqvKLCustomTree::OnAfterExecuteCommand, [&](int, const QString &) { ++after; });
    // Counted before and after, so a window of whatever kind would show up.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    run(pmcrpOpenProject);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    // filled, it gets the row's project; the task dialog the row's task
    QStringList opened;
    // From here on the three hooks stand in for the dialogs and write into one list, which checks
    // the order of the calls along with the keys they get.
    KLReportingOpenProjectHook().set([&](QWidget *, const QString &key) {
        opened << QStringLiteral("project ") + key;
        return true;
    });
    KLShowTodoEditByNrHook().set([&](void *, const QString &key, int) {
        opened << QStringLiteral("task ") + key;
        return true;
    });
    KLReportingOpenClientHook().set([&](QWidget *, const QString &key) {
        opened << QStringLiteral("client ") + key;
        return true;
    });
    run(pmcrpOpenProject);
    run(pmcrpOpenTodo);
    // Edit of a client row opens the client
    tree->Clear();
    focusRow(ntrpClient);
    // Edit picks its command by the type of the focused row: the client row carries project and
    // task keys as well, yet the client is opened.
    EXPECT_TRUE(tree->ExecuteActionEdit(QString()));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("project ") + kProject, QStringLiteral("task ") + kTodo,
                                   QStringLiteral("client ") + kClient}));
    // without the right the client stays shut
    look.rights.remove(QString::fromUtf16(r::ClientsView));
    opened.clear();
    // The client hook is still filled, so the empty list is due to the missing right and not to a
    // missing dialog.
    run(pmcrpOpenClient);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ReportingCommands, ANewEntryTakesTheMastersTheUserFilterAndToday)
{
    std::vector<TKLTimeAddPreset> asked;
    // Stands in for the dialog for a new entry. Returning true reports a saved entry, after which
    // the tree reads again.
    KLReportingTimeAddHook().set([&](QWidget *, const TKLTimeAddPreset &preset) {
        asked.push_back(preset);
        return true;
    });
    int reads = 0;
    QObject::connect(tree.get(), &TqvKLCustomTree::OnBeforeRead, [&] { ++reads; });
    tree->View.MasterClient_Nr = kClient;
    tree->View.MasterProject_Nr = kProject;
    // With several users in the filter, the first one is offered for the entry: from
    // "kUser;kAdmin" the preset takes kUser.
    tree->View.FilterUser_Nr = kUser + u';' + kAdmin;
    run(pmcrpNewTimestamp);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].client_nr, kClient);
    EXPECT_EQ(asked[0].project_nr, kProject);
    EXPECT_EQ(asked[0].user_nr, kUser);
    EXPECT_EQ(asked[0].itemDate.toQDateTime().date(), QDate(2024, 3, 14));
    // the action's own event and the read after the saved entry
    EXPECT_EQ(reads, 2);
    // without the right nothing opens
    look.rights.remove(QString::fromUtf16(r::TimestampAdd));
    // The count stays at 1: the right is checked before the hook is reached.
    run(pmcrpNewTimestamp);
    EXPECT_EQ(asked.size(), 1u);
    KLReportingTimeAddHook().set({});
}

TEST_F(ReportingCommands, ThePopupMenuOffersWhatTheRowOpens)
{
    focusRow(ntrpUser);
    QMenu *menu = tree->PopupMenu();
    ASSERT_TRUE(menu);
    tree->PopupmenuPopup(menu);
    const QStringList texts = menuTexts(menu);
    EXPECT_TRUE(texts.contains(QStringLiteral("Mitarbeiter öffnen"))) << texts.join(u'|').toStdString();
    // The row has a client key too, but its type is employee, and the entries offered go by the
    // type.
    EXPECT_FALSE(texts.contains(QStringLiteral("Kunde öffnen"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.filter(QStringLiteral("Liste &drucken")).size() == 1) << texts.join(u'|').toStdString();
}

TEST_F(ReportingCommands, TheProjectTreeHasItsOwnButtonsAndCommands)
{
    // Declared before the tree, so both bars are still there when the tree is destroyed at the end
    // of the test.
    QToolBar main, bar;
    TqvKLTreeReportingAnalytics projects;
    projects.SetTreeGUID(QString::fromUtf16(KLReportingAnalyticsTreeGUID));
    projects.SetToolbar(&main);
    projects.SetToolbarFilter(&bar);
    projects.LookProvider = [this] { return look; };
    projects.Initialize(0);
    // The rounding button belongs to the tree of time entries; the project tree is built by its
    // own rules although it shares the look.
    EXPECT_FALSE(GetToolbuttonByTag(&main, pmcrpRoundModeToggle));
    TToolbuttonExtended *date = GetToolbuttonByTag(&bar, pmcrpaFilterDateOpenPopupmenu);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->text(), QStringLiteral("Projekt erstellt"));
    ASSERT_TRUE(date->menu());
    projects.ClearMenu(date->menu());
    EXPECT_TRUE(menuTexts(date->menu()).contains(QStringLiteral("Dieses Quartal")));
    // the estimate from the tasks, stored with the settings
    QString result;
    projects.ExecutePopupmenuCommand(pmcrpaOptionsSetUseEstimateOfTask, QString(), result, QStringLiteral("1"));
    EXPECT_TRUE(projects.UseEstimateOfTasks());
    // Read from the section of this tree, so its settings are checked apart from those of the tree
    // of time entries.
    EXPECT_EQ(KLReadUserParam(projects.UserparamsSection(0), QStringLiteral("UseEstimateOfTask"),
                              TVariant::fromUnicodeString(QString()))
                  .toString(),
              QStringLiteral("1"));
    projects.ExecutePopupmenuCommand(pmcrpaGroupByUserdef, QString(), result, QStringLiteral("2"));
    EXPECT_EQ(projects.View.GroupBy, klgbrpaUserdef2);
    EXPECT_FALSE(projects.ExecuteActionDelete(QString()));
}

TEST_F(ReportingCommands, FreieEingabeAsksThePeriodAndTakesItOnlyOnOk)
{
    // no period entered yet
    tree->SetFilterDate(klfdDateAll);
    // A zero date stands for a period that was not entered. It is set after SetFilterDate(), so
    // that whatever range that call leaves is overwritten.
    tree->View.FilterDateFrom = tree->View.FilterDateTill = 0;
    int dateEvents = 0, reads = 0;
    tree->OnFilterDateChanged = [&] { ++dateEvents; };
    QObject::connect(tree.get(), &TqvKLCustomTree::OnBeforeRead, [&] { ++reads; });
    QMenu *menu = dropDown(pmcrpFilterDateOpenPopupmenu);
    ASSERT_TRUE(menu);
    QAction *free = entry(menu, QStringLiteral("Freie Eingabe"));
    ASSERT_TRUE(free);

    // the dialog shows today for a period never entered; the period typed is taken
    QString shownFrom;
    // Reads what the dialog shows before typing over it, then confirms with OK; trigger() below
    // returns once the dialog is closed.
    whenModal([&](QWidget *d) {
        shownFrom = child<TKLPickDate>(d, "edDate1")->text();
        child<TKLPickDate>(d, "edDate1")->setText(QStringLiteral("01.02.2024"));
        child<TKLPickDate>(d, "edDate2")->setText(QStringLiteral("15.02.2024"));
        click(d, "btnOk");
    });
    free->trigger();
    EXPECT_EQ(shownFrom, QStringLiteral("14.03.2024"));
    EXPECT_EQ(tree->View.FilterDate, klfdDateUserdefined);
    EXPECT_EQ(DateToStr(tree->View.FilterDateFrom), QStringLiteral("01.02.2024"));
    EXPECT_EQ(DateToStr(tree->View.FilterDateTill), QStringLiteral("15.02.2024"));
    EXPECT_EQ(stored("FilterDate"), QString::number(int(klfdDateUserdefined)));
    // One confirmed period gives one date event and one read, though two dates have changed.
    EXPECT_EQ(dateEvents, 1);
    EXPECT_EQ(reads, 1);

    // asked again, the stored period is shown; cancelled, nothing changes
    tree->SetFilterDate(klfdDateLastMonth);
    // The range is set by hand to end on 15 February, while last month as such ends on 29 February
    // 2024. The text shown by the dialog thus tells whether it took the stored dates or worked
    // them out from the filter.
    tree->View.FilterDateFrom = TDateTime::fromQDateTime(QDateTime(QDate(2024, 2, 1), QTime()));
    tree->View.FilterDateTill = TDateTime::fromQDateTime(QDateTime(QDate(2024, 2, 15), QTime()));
    QString shownTill;
    whenModal([&](QWidget *d) {
        shownTill = child<TKLPickDate>(d, "edDate2")->text();
        click(d, "btnCancel");
    });
    // The menu is filled again here, so the entry is looked up afresh and the action found earlier
    // is not used a second time.
    entry(dropDown(pmcrpFilterDateOpenPopupmenu), QStringLiteral("Freie Eingabe"))->trigger();
    EXPECT_EQ(shownTill, QStringLiteral("15.02.2024"));
    EXPECT_EQ(tree->View.FilterDate, klfdDateLastMonth);
    // Both counts are still those of the first dialog: neither Cancel nor the direct
    // SetFilterDate() call raises the event or makes the tree read.
    EXPECT_EQ(dateEvents, 1);
    EXPECT_EQ(reads, 1);
}

TEST_F(ReportingCommands, TheInvoiceEntriesHandTheRowsClientAndProjectToTheInvoiceDialog)
{
    QStringList asked;
    KLReportingNewInvoiceHook().set([&](QWidget *, const QString &client_nr, const QString &project_nr) {
        // Client and project are joined by "|", so that an empty project shows: a client row gives
        // the client's key followed by a bare "|".
        asked << client_nr + u'|' + project_nr;
        return true;
    });
    const struct {
        TReportItemNodeType row;
        const char *entry;
        QString expected;
    } cases[] = {
        {ntrpClient, "Rechnung schreiben", kClient + u'|'},
        {ntrpProject, "Projekt abrechnen", kClient + u'|' + kProject},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        // Leaves one row in the tree, so the popup menu is made for the row of this case.
        tree->Clear();
        focusRow(c.row);
        QMenu *menu = tree->PopupMenu();
        ASSERT_TRUE(menu);
        tree->PopupmenuPopup(menu);
        QAction *invoice = entry(menu, QString::fromUtf8(c.entry));
        ASSERT_TRUE(invoice) << menuTexts(menu).join(u'|').toStdString();
        ASSERT_TRUE(invoice->isEnabled());
        asked.clear();
        invoice->trigger();
        EXPECT_EQ(asked, QStringList{c.expected});
    }
    // a read-only tree and a user without "Rechnung anlegen" offer no invoice
    for (const bool readOnly : {true, false}) {
        // The project row of the last case is still focused. The first round locks the tree with
        // the right in place, the second unlocks it and removes the right, so each reason is tried
        // alone.
        tree->SetReadOnly(readOnly);
        if (!readOnly)
            look.rights.remove(QString::fromUtf16(r::InvoiceNew));
        tree->PopupmenuPopup(tree->PopupMenu());
        EXPECT_FALSE(entry(tree->PopupMenu(), QStringLiteral("Projekt abrechnen"))) << readOnly;
    }
}

TEST_F(ReportingCommands, TheExportButtonWritesTheRowsAndOpensTheFile)
{
    // This host keeps the address it was asked to open instead of starting a program, and the test
    // reads the file's path back from it.
    auto host = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scopedHost(host);
    QTemporaryDir dir;
    int asked = 0;
    // Takes the place of the options dialog: it points the export at the temporary folder, and
    // returning true lets the export go on.
    tree->ExportOptionsOpener = [&](TKLExportOptions &o) {
        ++asked;
        o.exportpath = dir.path() + u'/';
        return true;
    };
    TToolbuttonExtended *button = GetToolbuttonByTag(toolbar.get(), pmcrpExportToExcel);
    ASSERT_TRUE(button);
    // The enabled state is brought up to date by DisplayStatus(), so it is called again after the
    // row has been added.
    tree->DisplayStatus();
    EXPECT_FALSE(button->isEnabled()) << "nothing to export";
    focusRow(ntrpReportItem);
    tree->DisplayStatus();
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(asked, 1);
    const QString opened = QUrl(host->lastOpenedUrl()).toLocalFile();
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_TRUE(QFileInfo(opened).isFile()) << opened.toStdString();
    EXPECT_EQ(QFileInfo(opened).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(opened).suffix(), QStringLiteral("xlsx"));
}

TEST_F(ReportingCommands, ThePanesFilterLineFollowsTheCommands)
{
    std::unique_ptr<QWidget> pane(KLCreateReportingPane(nullptr));
    TqvKLTreeReporting *shown = KLReportingTreeOf(pane.get());
    QLabel *line = KLReportingFilterLineOf(pane.get());
    ASSERT_TRUE(shown && line);
    EXPECT_EQ(shown->TreeGUID(), QString::fromUtf16(KLReportingTreeGUID));
    // The pane brings its own tree and toolbars, not those of the fixture, so the look has to be
    // handed over before Initialize() here as well.
    shown->LookProvider = [this] { return look; };
    shown->Initialize(0);
    EXPECT_EQ(line->text(), QStringLiteral("Filter: [Alles]"));
    QString result;
    shown->ExecutePopupmenuCommand(pmcrpFilterDateLastMonth, QString(), result);
    // The month's name comes from the fixed clock in March. No read is asked for by the test; the
    // command alone has to bring the line up to date.
    EXPECT_EQ(line->text(), QStringLiteral("Filter: [Letzter Monat: Februar]"));
    // both toolbars hold the tree's buttons
    EXPECT_TRUE(GetToolbuttonByTag(shown->Toolbar(), pmcrpOptionsOpenPopupmenu));
    EXPECT_TRUE(GetToolbuttonByTag(shown->ToolbarFilter(), pmcrpSumUpOpenPopupmenu));
}

// Every drop-down of both panes opens by a click on its arrow, and "Ansicht"
// by each way a person opens it, showing its entries once each time.
TEST_F(ReportingCommands, EveryDropDownOfBothPanesOpensByMouseAndKey)
{
    // Owns the pane's widget; the tree pointer is a plain one into it, of the base type, so that
    // both kinds of tree fit in one list.
    struct Pane {
        const char *name;
        std::unique_ptr<QWidget> widget;
        TqvKLCustomTree *tree;
    };
    std::vector<Pane> panes;
    // A generic lambda, because the look provider is set on the concrete type of each tree before
    // the pointer is stored as the base type.
    const auto add = [&](const char *name, QWidget *widget, auto *tree) {
        // Takes the widget over first, so it is freed even when the assertion below ends the
        // lambda early.
        std::unique_ptr<QWidget> owned(widget);
        ASSERT_TRUE(tree) << name;
        tree->LookProvider = [this] { return look; };
        tree->Initialize(0);
        panes.push_back({name, std::move(owned), tree});
    };
    QWidget *times = KLCreateReportingPane(nullptr);
    add("Summierungen", times, KLReportingTreeOf(times));
    QWidget *projects = KLCreateReportingAnalyticsPane(nullptr);
    add("Gewinn/Verlust", projects, KLReportingAnalyticsTreeOf(projects));
    // An assertion that fails in the lambda doesn't end the test, so the count makes sure that
    // both panes were added.
    ASSERT_EQ(panes.size(), 2u);
    for (Pane &pane : panes) {
        pane.widget->resize(1400, 600);
        pane.widget->show();
        // Lets the pane be shown and laid out, since the mouse clicks that follow need buttons
        // with a real place and size.
        QCoreApplication::processEvents();
        TToolbuttonExtended *views = GetToolbuttonByTag(pane.tree->Toolbar(), kKLTreeViewsButtonTag);
        ASSERT_TRUE(views) << pane.name;
        EXPECT_EQ(views->text(), QStringLiteral("Ansicht"));
        expectViewsMenuOpensEveryWay(views, pane.name);
        withOpenedMenu([&] { openDropDown(views, DropDownInput::ArrowClick); }, [&](QMenu *menu) {
            saveScreenshot(*menu, QStringLiteral("reporting-views-menu-%1").arg(panes.front().tree == pane.tree ? 1 : 2));
        });
        expectEveryDropDownOpens({pane.tree->Toolbar(), pane.tree->ToolbarFilter()}, pane.name, 8);
    }
}

} // namespace
} // namespace kl::test::reportingmenus
