// The project tree's toolbar, context menu and drop-down menus on every test
// server: the buttons and items are enabled as the commands' rules say for the
// signed-in user, a click reaches the dispatcher, which asks the rule again
// when the command runs, and a command the user has no right to runs nothing.

#include "kl_testmaindb.h"

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kl_toolbuttons.h"
#include "kl_widgettest.h"
#include "kluserparams.h"
#include "enumcaptions.h"
#include "projectstree.h"
#include "qvmeminifile.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kl::test::projectstreecommands {
namespace {

namespace r = projecttreerights;

const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-0000000000C1}");
const QString kClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000C1}");
const QString kProject = QStringLiteral("{7D000000-0000-4000-8000-0000000000C2}");
const QString kTypeBau = QStringLiteral("{7E000000-0000-4000-8000-0000000000C1}");
// This type has a row in projecttypes, but no project refers to it. The test of the type filter
// relies on that.
const QString kTypeUnused = QStringLiteral("{7E000000-0000-4000-8000-0000000000C2}");

// The captions of the items shown, separators as "-".
QStringList shown(const QMenu *menu)
{
    QStringList captions;
    // Hidden items are skipped because an item can be present and still not be offered.
    for (const QAction *a : menu->actions())
        if (a->isVisible())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

// Finds an item by its exact text, hidden ones included, and gives null when there is none. A
// caller that wants to know whether an item is offered must ask isVisible as well.
QAction *actionOf(const QMenu *menu, const QString &caption)
{
    for (QAction *a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// The environment of the columns: the defaults of a user without extra rights.
TKLProjectsEnv plainEnv()
{
    return TKLProjectsEnv{};
}

// The common ground of all tests here: a database with a few tables, a signed-in user, stored
// settings in memory and rights loaded by grant. Nested in it is Tree, which puts a project tree
// and its two toolbars on a form.
class ProjectsTreeCommandsDb : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or a fatal failure in the base ends only the base's SetUp, not this one. Without
        // the return, the tables would be created on a database that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("projecttypes"), {"projecttype_nr varchar(38)", "typename varchar(60)",
                                                     "active integer", "storniert DT"});
        createTable(QStringLiteral("projects"),
                    {"project_nr varchar(38)", "projecttype_nr varchar(38)", "storniert DT"});
        createTable(QStringLiteral("userfields"), {"userfield_nr varchar(38)", "tablename varchar(60)",
                                                   "fields varchar(2000)"});
        // The storniert column is left out and so stays null, which keeps the type uncancelled.
        // The ampersand in the name matters for menus, where Qt reads a single one as the mark of
        // a shortcut letter.
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, active) values (?, ?, 1)"),
             {kTypeBau, QStringLiteral("Bau & Gärten")});
        exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, active) values (?, ?, 1)"),
             {kTypeUnused, QStringLiteral("Ungenutzt")});
        // The one project of the database. It makes the first type a type in use.
        exec(QStringLiteral("insert into projects (project_nr, projecttype_nr) values (?, ?)"), {kProject, kTypeBau});
        // The notes module is switched on so that the right alone decides about the note command
        // in the cases below.
        if (TSysConfiguration *sys = KLSysConfiguration())
            sys->ModuleActiveNotes = true;
        // the rights live in the process's caches
        if (!KLFuncsInitialized())
            KLFuncsInitialize();
    }

    void TearDown() override
    {
        // The rights and the flag set by grant belong to the process, not to the test, and would
        // be seen by the next one. They are taken back before the base class tears down its part.
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        // GoogleTest calls TearDown after a skipped or failed SetUp too. In that case the
        // functions may never have been initialised, hence the question.
        if (KLFuncsInitialized())
            KLFuncsFinalize();
        MainDbTest::TearDown();
    }

    // Loads exactly the rights given and drops those held before, so grant({}) takes everything
    // away. Buttons already shown are not updated by it, which the click tests make use of.
    void grant(const std::vector<const char16_t *> &rights)
    {
        QHash<QString, int> held;
        for (const char16_t *right : rights)
            held.insert(QString::fromUtf16(right), 1);
        KLSetProjecttimeAvailable(true);
        KLLoadUserRights(held);
    }

    // A tree with its main and filter toolbar, as a form places it, with one
    // focused and selected project node.
    struct Tree {
        // The form must stay the first member. Members are initialised in the order of their
        // declaration, and the toolbars and the tree take the form as their parent; as its
        // children they are also deleted by it.
        QWidget form;
        QToolBar *main = new QToolBar(&form);
        QToolBar *filter = new QToolBar(&form);
        TqvKLTreeProjects *tree = new TqvKLTreeProjects(&form);
        QList<int> reached;   // commands past their rule, in order
        Tree()
        {
            tree->EnvProvider = plainEnv;
            tree->SetVisibilitymode(klvmAll);
            tree->SetToolbar(main);
            tree->SetToolbarFilter(filter);
            // The event comes after the rule has let a command through and before the command does
            // its work. Cancelling there records the command without its effect; tests that need
            // the effect clear the event again.
            tree->OnBeforeExecuteCommand = [this](QObject *, int command, QString &, bool &canceled) {
                reached << command;
                canceled = true; // the commands' effects are not what these tests look at
            };
            tree->Initialize(0);
        }
        // Adds one project and makes it both focused and selected, since a command's rule goes by
        // the focused node and its work by the selection.
        void focusProject()
        {
            TProjectRec rec;
            rec.Nodetype = ntProject;
            rec.project_nr = kProject;
            // The project is its own parent and therefore stands alone. The report test expects
            // this key as the parent.
            rec.parent_project_nr = kProject;
            rec.client_nr = kClient;
            rec.projectname = QStringLiteral("Bau");
            // The person in charge is the signed-in user, so the right to delete the projects of
            // others plays no part in these tests.
            rec.incharge_nr = kUser;
            // The priority menu later shows this value as the checked one.
            rec.priority = klpriHigh;
            PVirtualNode node = tree->AddNode(nullptr, kProject);
            node->data = rec;
            tree->SetFocusedNode(node);
            tree->SetSelected(node, true);
            // Brings the buttons up to date with the new focus.
            tree->DisplayStatus();
        }
        // Looks on the main toolbar first and on the filter toolbar second, so a test need not
        // know where a command has its button. The result is null when neither has it.
        TToolbuttonExtended *button(int tag) const
        {
            if (TToolbuttonExtended *b = GetToolbuttonByTag(main, tag))
                return b;
            return GetToolbuttonByTag(filter, tag);
        }
        // Asks the button's own flag. Most tests never show the form, and Qt's isVisible is false
        // for every widget of a form that is not shown. A button that does not exist counts as not
        // shown.
        bool shown(int tag) const
        {
            const TToolbuttonExtended *b = button(tag);
            return b && b->ButtonVisible();
        }
    };

    ScopedCurrentUser user{kUser};
    // Must be declared before scoped, which takes its address. Members are destroyed in reverse
    // order, so the store also outlives its user.
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
};

TEST_F(ProjectsTreeCommandsDb, TheToolbarShowsTheButtonsOfTheCommandsTheUserMayUseInTheirOrder)
{
    grant({r::ProjectNew, r::ProjectDelete, r::NoteNew, r::PrintList});
    Tree t;
    // the filter buttons with their captions on the filter toolbar
    QStringList filterCaptions;
    // Buttons whose tag lies outside the range of the commands are no commands of the tree and are
    // left out of the comparison.
    for (TToolbuttonExtended *b : KLToolbarButtons(t.filter))
        if (b->ButtonVisible() && b->Tag >= 0 && b->Tag < EnumCount<TqvKLTreeProjectsPopupmenuCommand>)
            filterCaptions << b->text();
    // Comparing the lists as a whole checks the order of the captions as well as their presence.
    EXPECT_EQ(filterCaptions, (QStringList{QStringLiteral("< Alle >"), QStringLiteral("Zeiten vorhanden"),
                                           QStringLiteral("Abr.modus"), QStringLiteral("Priorität"),
                                           QStringLiteral("Projekttyp"), QStringLiteral("Status"),
                                           QStringLiteral("Gruppierung")}));
    // New, delete, note and print each match one of the four rights granted. Collapse and expand
    // need none of these.
    for (int tag : {int(pmcprNew), int(pmcprDelete), int(pmcprNewNote), int(pmcprPrint), int(pmcprCollapseAll),
                    int(pmcprExpandAll)})
        EXPECT_TRUE(t.shown(tag)) << tag;
    // without their rights, modules or options: no button shown
    for (int tag : {int(pmcprEdit), int(pmcprExportToExcel), int(pmcprNewTodo), int(pmcprDeleteClient),
                    int(pmcprShowChartOpenPopupmenu)})
        EXPECT_FALSE(t.shown(tag)) << tag;
    // Checked for null because shown() answers false for a hidden and for a missing button alike.
    // These two commands have no button on the main toolbar at all.
    EXPECT_EQ(GetToolbuttonByTag(t.main, pmcprRefresh), nullptr);
    EXPECT_EQ(GetToolbuttonByTag(t.main, pmcprStartProject), nullptr);
    EXPECT_FALSE(t.tree->AvailableToolbarCommands().contains(pmcprShowChartOpenPopupmenu));
    ASSERT_NE(t.button(pmcprDelete), nullptr);
    EXPECT_EQ(t.button(pmcprDelete)->toolTip(), QStringLiteral("Projekt löschen"));
    // edit starts hidden for a new user, also once the right is there
    EXPECT_EQ(t.tree->VisibleButtons[pmcprNew], true);
}

// One row of the table below: the rights held, whether a project has the focus, how the view is
// grouped, and whether the button must then be enabled.
struct ButtonCase {
    // Becomes part of the test's name. GoogleTest accepts only letters, digits and underscores
    // there, and each name once.
    const char *name;
    int command;
    std::vector<const char16_t *> rights;
    bool focusProject;
    TqvKLTreeProjectsGroupBy groupBy;
    bool enabled;
};

class ProjectsTreeButtonRule : public ProjectsTreeCommandsDb, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ProjectsTreeButtonRule, TheButtonIsEnabledAsTheCommandsRuleSays)
{
    const ButtonCase &c = GetParam();
    grant(c.rights);
    Tree t;
    // The grouping is part of the rule, so it is set before the buttons are updated.
    t.tree->View.GroupBy = c.groupBy;
    if (c.focusProject)
        t.focusProject();
    // Needed for the cases without a node, where focusProject and the update inside it are
    // skipped.
    t.tree->DisplayStatus();
    TToolbuttonExtended *b = t.button(c.command);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->isEnabled(), c.enabled);
    // The second comparison ties the button to the rule itself: a button with a condition of its
    // own could match the table and still differ from what the command allows.
    EXPECT_EQ(b->isEnabled(), t.tree->CheckEnabled(TqvKLTreeProjectsPopupmenuCommand(c.command)));
}

// The cases come in pairs that differ in one thing: delete in the focused node, the note in the
// right, new in the grouping. Each pair shows that this one thing turns the button off.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectsTreeButtonRule,
    ::testing::Values(
        ButtonCase{"DeleteOnAProject", pmcprDelete, {r::ProjectDelete}, true, klgbprNone, true},
        ButtonCase{"DeleteWithoutANode", pmcprDelete, {r::ProjectDelete}, false, klgbprNone, false},
        ButtonCase{"NoteOnAProject", pmcprNewNote, {r::NoteNew}, true, klgbprNone, true},
        ButtonCase{"NoteWithoutItsRight", pmcprNewNote, {r::ProjectNew}, true, klgbprNone, false},
        ButtonCase{"NewUngrouped", pmcprNew, {r::ProjectNew}, true, klgbprNone, true},
        ButtonCase{"NewGroupedByTimeUsed", pmcprNew, {r::ProjectNew}, true, klgbprProgress_target, false}),
    [](const ::testing::TestParamInfo<ButtonCase> &info) { return std::string(info.param.name); });

TEST_F(ProjectsTreeCommandsDb, AButtonClickReachesTheDispatcherWhichAsksTheRuleAgainWhenItRuns)
{
    grant({r::NoteNew});
    Tree t;
    t.focusProject();
    TToolbuttonExtended *note = t.button(pmcprNewNote);
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->isEnabled());
    note->click();
    // One click, one entry: the rule was passed and the command came through once.
    EXPECT_EQ(t.reached, QList<int>{int(pmcprNewNote)});
    // the right is gone, the button not yet updated: the click runs nothing
    grant({});
    // Qt ignores a click on a disabled button. The button must still be enabled here, or the
    // unchanged list below would say nothing about the rule being asked again.
    ASSERT_TRUE(note->isEnabled());
    note->click();
    EXPECT_EQ(t.reached, QList<int>{int(pmcprNewNote)});
}

TEST_F(ProjectsTreeCommandsDb, AToolbarDeleteOfAUserWithoutTheRightToDeleteProjectsRunsNothing)
{
    grant({r::ProjectNew});
    Tree t;
    t.focusProject();
    TToolbuttonExtended *del = t.button(pmcprDelete);
    ASSERT_NE(del, nullptr);
    // The button exists but is hidden, so the tree keeps it and only its visibility follows the
    // right.
    EXPECT_FALSE(t.shown(pmcprDelete));
    // even a button enabled by hand, as a stale toolbar would have it
    del->setEnabled(true);
    del->click();
    // The handler is also called directly with the button, past the click signal. Both ways must
    // end at the rule.
    t.tree->ToolbuttonClick(del);
    EXPECT_TRUE(t.reached.isEmpty());
    // with the right the same click gets past the rule
    grant({r::ProjectDelete});
    // The button is still enabled by hand from above, so the right is the only thing that has
    // changed between the two clicks.
    del->click();
    EXPECT_EQ(t.reached, QList<int>{int(pmcprDelete)});
}

TEST_F(ProjectsTreeCommandsDb, TheContextMenuWithoutANodeOffersOnlyANewProjectAndItsClickRunsTheCommand)
{
    grant({r::ProjectNew, r::ProjectDelete});
    Tree t;
    // The same menu object serves every opening, and PopupmenuPopup fills it. Calling that
    // directly builds the items without a menu on the screen.
    QMenu *menu = t.tree->PopupMenu();
    ASSERT_NE(menu, nullptr);
    t.tree->PopupmenuPopup(menu);
    // the key of an item shown right-aligned after its one tab
    const QString kNew = QStringLiteral("Neues Projekt\tStrg+N");
    // The right to delete is held, but there is no node to delete, so the item is missing. The
    // comparison is exact and rules out a lone separator too.
    EXPECT_EQ(shown(menu), QStringList{kNew});
    QAction *add = actionOf(menu, kNew);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isEnabled());
    add->trigger();
    EXPECT_EQ(t.reached, QList<int>{int(pmcprNew)});
    // built anew each time it opens: without the right no item
    grant({r::ProjectDelete});
    // The menu is filled again, so the action found before may no longer be used. The item is
    // searched for by its text once more.
    t.tree->PopupmenuPopup(menu);
    EXPECT_EQ(actionOf(menu, kNew), nullptr) << shown(menu).join(u'|').toStdString();
}

// "Reports" lists the reports of the group "Projekte" whose files are in the
// report folder, and its entry prints its report for the selected client and
// project (no employee selected: the zero key) through the report printer;
// without such reports the submenu does not show.
TEST_F(ProjectsTreeCommandsDb, TheReportsSubmenuListsTheProjectsReportsAndItsEntryPrintsForTheSelection)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    createTable(QStringLiteral("reports"), {"report_nr varchar(38)", "reportname varchar(80)", "filename varchar(255)",
                                            "securitylevel integer", "storniert DT"});
    createTable(QStringLiteral("reportgroups"), {"reportgroup_nr varchar(38)", "groupname varchar(80)", "storniert DT"});
    // Links a report to a group. The submenu finds the reports of a group through this table, not
    // through the reports themselves.
    createTable(QStringLiteral("reportreportgroups"), {"reportreportgroup_nr varchar(38)", "report_nr varchar(38)",
                                                       "reportgroup_nr varchar(38)", "visible integer",
                                                       "storniert DT"});
    // Makes a key from a number, padded with zeros to twelve digits: 3 ends in 000000000003. The
    // links use 10 + n, so 13 and 14 stay apart from the keys 1 to 4 of groups and reports.
    const auto key = [](int n) { return QStringLiteral("{7F000000-0000-4000-8000-%1}").arg(n, 12, 10, QChar(u'0')); };
    exec(QStringLiteral("insert into reportgroups (reportgroup_nr, groupname) values (?, ?)"),
         {key(1), QStringLiteral("Projekte")});
    exec(QStringLiteral("insert into reportgroups (reportgroup_nr, groupname) values (?, ?)"),
         {key(2), QStringLiteral("Kunden")});
    // The first report belongs to group 1, "Projekte", the second to group 2, "Kunden". Only the
    // first may appear in the project tree. Its name carries the file extension, which the menu
    // has to cut off.
    const struct {
        int n;
        const char *name, *file;
        int group;
    } reports[] = {{3, "Stundenbericht.klr", "stunden.klr", 1}, {4, "Umsatz", "umsatz.klr", 2}};
    for (const auto &r : reports) {
        exec(QStringLiteral("insert into reports (report_nr, reportname, filename) values (?, ?, ?)"),
             {key(r.n), QString::fromLatin1(r.name), QString::fromLatin1(r.file)});
        exec(QStringLiteral("insert into reportreportgroups (reportreportgroup_nr, report_nr, reportgroup_nr, visible) "
                            "values (?, ?, ?, 1)"),
             {key(10 + r.n), key(r.n), key(r.group)});
    }
    TSysConfiguration *sys = KLSysConfiguration();
    // Must be fatal: the struct below reads the settings through this pointer as soon as it is
    // created.
    ASSERT_NE(sys, nullptr);
    // the settings and the printer come back however the test ends
    struct TRestore {
        // The pointer has to be the first member, because the defaults of the following ones read
        // the old settings through it. The object is created before anything is changed, and its
        // destructor also runs when a fatal check leaves the test early.
        TSysConfiguration *sys;
        QString reportPath = sys->ReportPath;
        bool reporting = sys->ModuleActiveReporting;
        TKLProjectReportPrinter printer = KLProjectReportPrintHook().get();
        ~TRestore()
        {
            sys->ReportPath = reportPath;
            sys->ModuleActiveReporting = reporting;
            KLProjectReportPrintHook().set(printer);
        }
    } restore{sys};
    sys->ReportPath = folder.path();
    sys->ModuleActiveReporting = true;
    struct TPrinted {
        QString file, user, client, parent, project;
        bool dialog = false;
        // The defaults differ from the values expected at the end, 1 and 0, so a value that was
        // not passed on would be noticed.
        double reference = 0, end = -1;
    };
    QList<TPrinted> printed;
    KLProjectReportPrintHook().set(
        [&printed](void *, const QString &file, bool dialog, const QString &user, const QString &client,
                   const QString &parent, const QString &project, double reference, double end, int, int) {
            // The values follow the order of the members of TPrinted, where dialog comes after the
            // keys, and not the order of the parameters.
            printed << TPrinted{file, user, client, parent, project, dialog, reference, end};
            return 0;
        });
    grant({r::ExternalReports, r::ProjectEdit});
    Tree t;
    t.focusProject();
    QMenu *menu = t.tree->PopupMenu();
    ASSERT_NE(menu, nullptr);

    // no file yet: nothing to offer
    t.tree->PopupmenuPopup(menu);
    QAction *entry = actionOf(menu, QStringLiteral("Reports"));
    // Both a missing and a hidden entry are accepted, since either way the user is offered
    // nothing.
    EXPECT_TRUE(!entry || !entry->isVisible()) << shown(menu).join(u'|').toStdString();

    // Both files are created. That the second report is still missing below is therefore due to
    // its group and not to its file.
    for (const char *file : {"stunden.klr", "umsatz.klr"}) {
        QFile f(QDir(folder.path()).filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<klreport/>");
    }
    // The folder is looked at each time the menu opens, so the new files count without a new tree.
    t.tree->PopupmenuPopup(menu);
    entry = actionOf(menu, QStringLiteral("Reports"));
    ASSERT_NE(entry, nullptr) << shown(menu).join(u'|').toStdString();
    EXPECT_TRUE(entry->isVisible());
    ASSERT_NE(entry->menu(), nullptr);
    // the project node's group only, the name without its extension
    EXPECT_EQ(shown(entry->menu()), QStringList{QStringLiteral("Stundenbericht")});
    QAction *report = actionOf(entry->menu(), QStringLiteral("Stundenbericht"));
    ASSERT_NE(report, nullptr);
    report->trigger();
    ASSERT_EQ(printed.size(), 1);
    // The printer gets the full path, put together from the report folder and the file name in the
    // table.
    EXPECT_EQ(printed[0].file, QDir(folder.path()).filePath(QStringLiteral("stunden.klr")));
    EXPECT_TRUE(printed[0].dialog);
    EXPECT_EQ(printed[0].user, QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_EQ(printed[0].client, kClient);
    // Parent and project are the same key, as the focused project is its own parent.
    EXPECT_EQ(printed[0].parent, kProject);
    EXPECT_EQ(printed[0].project, kProject);
    EXPECT_EQ(printed[0].reference, 1.0);
    EXPECT_EQ(printed[0].end, 0.0);
}

TEST_F(ProjectsTreeCommandsDb, ThePriorityColumnsMenuOffersThePrioritiesAndItsItemSetsOneOnTheSelection)
{
    grant({r::ProjectEdit});
    Tree t;
    // The event set up by Tree would cancel the command before it reaches the services, which are
    // what this test looks at.
    t.tree->OnBeforeExecuteCommand = {};
    TKLProjectTreeCommandServices services;
    QList<TKLProjectTreeCommandCall> set;
    // Stands in for the write to the database: it keeps the call and reports success, so no
    // project table with priorities is needed.
    services.SetOnSelection = [&set](TKLProjectTreeCommandHost &, const TKLProjectTreeCommandCall &call) {
        set << call;
        return true;
    };
    // The return type is written out so that the local object itself is handed back. Without it
    // the lambda would return a copy, and the tree would be left with a reference to a temporary.
    t.tree->ServicesProvider = [&services]() -> const TKLProjectTreeCommandServices & { return services; };
    t.focusProject();
    // The column decides which menu is built, so it is set before the menu is filled. Here it
    // gives the list of priorities instead of the commands.
    t.tree->PopupmenuColumn = vtcPriority;
    QMenu *menu = t.tree->PopupMenu();
    ASSERT_NE(menu, nullptr);
    t.tree->PopupmenuPopup(menu);
    ASSERT_EQ(shown(menu).size(), 6) << shown(menu).join(u'|').toStdString();
    // with one node selected its own priority is checked and cannot be chosen again
    QAction *high = actionOf(menu, KLGetPrioritytext(klpriHigh));
    ASSERT_NE(high, nullptr);
    EXPECT_TRUE(high->isChecked());
    EXPECT_FALSE(high->isEnabled());
    QAction *low = actionOf(menu, KLGetPrioritytext(klpriLowest));
    ASSERT_NE(low, nullptr);
    ASSERT_TRUE(low->isEnabled());
    low->trigger();
    ASSERT_EQ(set.size(), 1);
    EXPECT_EQ(set[0].command, pmcprSetPriority);
    EXPECT_EQ(set[0].key.toUpper(), kProject);
    // The priority travels as the number of its enum value in text form, the same form in which
    // the command takes it elsewhere.
    EXPECT_EQ(set[0].data, QString::number(int(klpriLowest)));
}

TEST_F(ProjectsTreeCommandsDb, TheTypeFilterMenuListsTheTypesInUseAndItsItemSetsTheFilter)
{
    // No right at all is granted, so choosing a filter must work without one.
    grant({});
    Tree t;
    t.tree->OnBeforeExecuteCommand = {};
    TKLToolbuttonMenu dropdown;
    // The tag tells the tree which drop-down it is to fill; no toolbar button is needed for that.
    dropdown.Tag = pmcprFilterProjecttypeOpenPopupMenu;
    // Despite its name, the call leaves the menu filled: it removes the old items and adds those
    // that fit the tag.
    t.tree->ClearMenu(&dropdown);
    QAction *bau = actionOf(&dropdown, QStringLiteral("Bau && Gärten"));
    // A single ampersand may appear doubled in a menu text so that Qt shows it as a character.
    // Either spelling is accepted here.
    if (!bau)
        bau = actionOf(&dropdown, QStringLiteral("Bau & Gärten"));
    ASSERT_NE(bau, nullptr) << shown(&dropdown).join(u'|').toStdString();
    // The type is active, but the one project in the table has another type, so it is not offered.
    EXPECT_EQ(actionOf(&dropdown, QStringLiteral("Ungenutzt")), nullptr);
    // Taken before the filter is set and compared after the second filling. A menu that was not
    // emptied first would have grown.
    const qsizetype count = dropdown.actions().size();
    bau->trigger();
    // The filter is searched for the key rather than compared with it, and upper or lower case
    // does not matter, so only the presence of the type counts.
    EXPECT_TRUE(t.tree->View.FilterProjectType_Nr.contains(kTypeBau, Qt::CaseInsensitive))
        << t.tree->View.FilterProjectType_Nr.toStdString();
    // filled anew each time, never twice
    t.tree->ClearMenu(&dropdown);
    EXPECT_EQ(dropdown.actions().size(), count);
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(ProjectsTreeCommandsDb, EveryDropDownOpensByMouseAndKey)
{
    grant({r::ProjectNew, r::ProjectDelete, r::NoteNew, r::PrintList});
    Tree t;
    // The form has to be shown for real mouse and key input. A toolbar too narrow for its buttons
    // moves the rest into an extension menu, so the form is given plenty of width.
    showStacked(&t.form, {t.main, t.filter, t.tree}, QSize(1400, 600));
    expectViewsMenuOpensEveryWay(t.button(kProjectsViewsButtonTag), "Projekte");
    expectEveryDropDownOpens({t.main, t.filter}, "Projekte", 4);
}

} // namespace
} // namespace kl::test::projectstreecommands
