// The pages of the project dialog on a test database: the time entries of a
// main project with subprojects, nothing read before a page is shown, the
// lists made read-only by the project state, the charts page, the pages of
// later views hidden without their list, and the page change of a project
// never saved. The dialog is a small host of the test's own.

#include "../timerules/chartfillers_testdb.h"

#include "chartcontrols.h"
#include "configuration.h"
#include "kl_pickdate.h"
#include "kl_pickuser.h"
#include "kl_quickentry.h"
#include "kluserparams.h"
#include "projecteditfieldrules.h"
#include "projecteditpages.h"
#include "projectitemstree.h"
#include "projectstree.h"
#include "qvmeminifile.h"
#include "rights.h"
#include "timestampstree.h"
#include "kl_waituntil.h"
#include "kl_fakepickerdialogs.h"
#include "kl_inputevents.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kl::test {
namespace {

using Page = TKLProjectEditPage;

// What the dialog tells the pages, set by each test; it counts what the
// pages ask of it.
class TestPageHost : public TKLProjectEditPageHost {
public:
    // The defaults describe a saved main project with subprojects that belongs to a client, is
    // neither archived nor read-only, and stands in state 0. A test changes just the fields its
    // case is about.
    QString project = kCfUmbau;
    QString client = kCfMueller;
    QString name = QStringLiteral("Umbau");
    bool mainproject = true;
    bool withSubprojects = true;
    bool neverSaved = false;
    // With this false a page change asks no save question, so a case that expects the question has
    // to set it.
    bool okEnabled = false;
    bool readOnly = false;
    bool archived = false;
    bool team = true;
    bool noEvents = false;
    int state = 0;
    // the answer to the save question; Yes saves
    bool answerYes = false;
    // The counters start at zero with each host, so a test that builds a host per case can compare
    // plain numbers.
    int saveQuestions = 0;
    int nameFocused = 0;
    int timeAccountOff = 0;
    // TestDialog fills this with its placeholder pages by page number. The widgets belong to the
    // page control; the pointers here are only borrowed.
    std::map<int, QWidget *> areas;

    QString ProjectNr() const override { return project; }
    QString ClientNr() const override { return client; }
    QString MainProjectNr() const override { return mainproject ? project : QString(); }
    QString ProjectName() const override { return name; }
    bool IsMainproject() const override { return mainproject; }
    // Both flags have to be set. A project that is no main project has no subprojects here,
    // whatever withSubprojects says.
    bool IsMainProjectWithSubprojects() const override { return mainproject && withSubprojects; }
    bool IsNeverSaved() const override { return neverSaved; }
    int ProjectState() const override { return state; }
    bool IsReadOnly() const override { return readOnly; }
    bool IsArchived() const override { return archived; }
    bool IsTeamProject() const override { return team; }
    bool NoEvents() const override { return noEvents; }
    bool IsOkEnabled() const override { return okEnabled; }
    bool EnsureSaved() override
    {
        // Counted before the answer is looked at, so a No is counted as a question too.
        ++saveQuestions;
        // A Yes also ends the never-saved state, so from then on IsNeverSaved answers as for any
        // stored project and the page change can go on.
        if (answerYes)
            neverSaved = false;
        return answerYes;
    }
    void FocusProjectName() override { ++nameFocused; }
    // The host has no controls of its own to refresh; the test of the project state calls
    // RefreshControls of the pages instead.
    void RefreshControls() override {}
    void SwitchTimeAccountOff() override { ++timeAccountOff; }
    QWidget *ListArea(int page) override
    {
        // Null for a page that the pages object builds itself, since only placeholders are entered
        // in areas.
        const auto it = areas.find(page);
        return it == areas.end() ? nullptr : it->second;
    }
};

// A window with the sixteen tabs of the dialog: its own pages plain widgets.
struct TestDialog {
    // Builds the window in the order the pages need: first the pages object, then one tab per
    // page, and Attach last, when the page control is complete and the host can already answer
    // ListArea. The pages keep using the host, so every test declares it before the dialog and it
    // is destroyed after it.
    explicit TestDialog(TestPageHost &host)
    {
        window.resize(900, 600);
        auto *column = new QVBoxLayout(&window);
        pc = new QTabWidget(&window);
        column->addWidget(pc);
        pages = std::make_unique<TKLProjectEditPages>(host, &window);
        // Tabs are added in ascending page number without gaps. Tab index and page number are
        // therefore equal, and the tests can cast a Page to an index of the page control.
        for (int p = 0; p < KLProjectEditPageCount; ++p) {
            QWidget *page = pages->PageWidget(p);
            // No widget from the pages object means that the page belongs to the dialog. It gets a
            // plain widget, which is also entered as its list area.
            if (!page) {
                page = new QWidget(pc);
                host.areas[p] = page;
            }
            pc->addTab(page, KLProjectEditPageCaption(p));
        }
        pages->Attach(pc);
        // the rows are read on the main connection, where the test counts them
        pages->TimesTree()->IsThread = false;
    }
    void show()
    {
        // The window comes first: a child widget's isVisible is true only once its window is
        // shown, and several tests check it on charts.
        window.show();
        pages->AfterShow();
    }

    // Members are destroyed in reverse order, so pages goes first, while the window and the page
    // control it was attached to still exist. Moving pages up would let the window delete its
    // child widgets before it.
    QWidget window;
    QTabWidget *pc = nullptr;
    std::unique_ptr<TKLProjectEditPages> pages;
};

class ProjectEditPagesDb : public ChartFillersDbTest {
protected:
    void SetUp() override
    {
        ChartFillersDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function and comes back
        // here, so it has to be checked before the fixture is used further.
        if (IsSkipped() || HasFatalFailure())
            return;
        namespace r = projecteditrights;
        // Grants enough for the times, items and subprojects pages. A test that needs other rights
        // calls this again with its own set, which takes the place of this one.
        KLGrantRightsForTest({KLRightAllTimes, r::TimestampView, r::TimestampEdit, r::ProjectItemsView,
                              r::ProjectEdit, r::PricesVisible});
        // Drops whatever was reported while setting up, so a test sees only its own messages.
        notifier->messages.clear();
    }

    // Opens the page through the page control and waits for its read.
    void openPage(TestDialog &dialog, Page page)
    {
        // The count is taken before the switch, so a read that finishes inside setCurrentIndex is
        // noticed too. Waiting for more than before, not for a fixed number, lets a test open the
        // same page twice. The page must not be the current one already: QTabWidget then signals
        // no change and the wait fails.
        const int before = dialog.pages->ReadCount(int(page));
        dialog.pc->setCurrentIndex(int(page));
        ASSERT_TRUE(KLTestWaitUntil([&] { return dialog.pages->ReadCount(int(page)) > before; }))
            << KLProjectEditPageCaption(int(page)).toStdString();
    }

    // Declared before scoped, which holds a pointer to it, and therefore destroyed after it.
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
};

TEST_F(ProjectEditPagesDb, TheTimesOfAMainProjectWithSubprojectsAreThoseOfItsSubprojectsToo)
{
    // The first row expects the entries 1 to 3 for the main project taken together with its
    // subprojects, the second only entry 6 for a project without any. Entry 6 is wanted in one row
    // and unwanted in the other, which shows that the list follows the project.
    const struct {
        QString project;
        bool mainWithSubprojects;
        std::vector<int> listed;
        std::vector<int> notListed;
    } cases[] = {
        {kCfUmbau, true, {1, 2, 3}, {5, 6, 7}},
        {kCfBuero, false, {6}, {1, 2, 3, 5}},
    };
    for (const auto &c : cases) {
        // each case with the lists' settings of a new user
        TqvMemIniFile caseStore;
        // Takes the place of the fixture's parameters for this case. The first case moves the
        // period to February, yet the second has to start with the 1st of March again.
        ScopedKLUserParams caseParams{&caseStore};
        TestPageHost host;
        host.project = c.project;
        host.withSubprojects = c.mainWithSubprojects;
        TestDialog dialog(host);
        dialog.show();
        openPage(dialog, Page::Zeiten);
        const auto dateEdit = [&dialog](const char *name) {
            // The cast gives null both for a name not found and for an edit of another type; the
            // assertion on from and till catches either.
            return dynamic_cast<TKLPickDate *>(dialog.window.findChild<QLineEdit *>(QLatin1String(name)));
        };
        TKLPickDate *from = dateEdit("paTimesSearchFrom");
        TKLPickDate *till = dateEdit("paTimesSearchTill");
        ASSERT_TRUE(from && till);
        // the search panel shows the list's own period: this month
        EXPECT_EQ(from->Date(), day(2024, 3, 1));
        // The fixed dates hold because the fixture's current month is March 2024.
        EXPECT_EQ(till->Date(), day(2024, 3, 31));
        // Entry 1 lies before March, so for "Umbau" it is missing now and has to appear once the
        // period starts in February. For the second project it is missing both times.
        EXPECT_EQ(dialog.pages->TimesTree()->FindByNr(cfEntry(1)), nullptr);
        // an accepted date reads again: now from the 1st of February
        const int before = dialog.pages->ReadCount(int(Page::Zeiten));
        from->setDate(day(2024, 2, 1));
        // No wait is needed, because IsThread is off and the read is done when setDate returns.
        // Exactly one more also shows that one accepted date does not read twice.
        EXPECT_EQ(dialog.pages->ReadCount(int(Page::Zeiten)), before + 1);
        const TqvKLTreeTimestamps *times = dialog.pages->TimesTree();
        for (int n : c.listed)
            EXPECT_NE(times->FindByNr(cfEntry(n)), nullptr) << n;
        for (int n : c.notListed)
            EXPECT_EQ(times->FindByNr(cfEntry(n)), nullptr) << n;
        // Choosing a date by hand also turns the filter from its preset period into a user-defined
        // one.
        EXPECT_EQ(times->Filter().FilterDate, klfdDateUserdefined);
    }
}

TEST_F(ProjectEditPagesDb, OpeningReadsNoListUntilItsPageIsShown)
{
    TestPageHost host;
    QStringList sent;
    // Each statement is stored with single spaces and in lower case, so the patterns below need
    // not care how the SQL was written.
    main->SetStatementObserver([&sent](const QString &sql) { sent << sql.simplified().toLower(); });
    TestDialog dialog(host);
    dialog.show();
    auto *detailTimer = dialog.window.findChild<QTimer *>(QStringLiteral("TimerReadDetailData"));
    ASSERT_NE(detailTimer, nullptr);
    // The detail timer has to run out and the queued events have to be handled first. Checked
    // earlier, a count of zero could merely mean that the reading had not begun.
    ASSERT_TRUE(KLTestWaitUntil([&] { return !detailTimer->isActive(); }));
    QCoreApplication::processEvents();
    const auto listQueries = [&sent] {
        // The word boundary keeps out tables whose names only begin with one of these words.
        return sent.filter(QRegularExpression(QStringLiteral("from (times|projectitems|projects)\\b"))).size();
    };
    EXPECT_EQ(listQueries(), 0) << sent.join(u'\n').toStdString();
    for (int p = 0; p < KLProjectEditPageCount; ++p)
        EXPECT_EQ(dialog.pages->ReadCount(p), 0) << p;
    EXPECT_FALSE(dialog.pages->TimesTree()->IsInitialized());
    // the times page reads when it is shown, and only then
    openPage(dialog, Page::Zeiten);
    // The observer writes into sent by reference, so it is taken off before that list goes out of
    // scope.
    main->SetStatementObserver({});
    // At least one, since a single read of the page may send more than one statement.
    EXPECT_GE(sent.filter(QStringLiteral("from times")).size(), 1);
    EXPECT_EQ(dialog.pages->ReadCount(int(Page::Leistungen)), 0);
    EXPECT_EQ(dialog.pages->ReadCount(int(Page::Unterprojekte)), 0);
}

TEST_F(ProjectEditPagesDb, TheProjectStateMakesTheListsReadOnly)
{
    // The three lists are locked at different states: 3 and 4 lock the times only, 5 locks the
    // items and the subprojects as well.
    const struct {
        int state;
        bool times, items, subprojects;
    } cases[] = {
        {0, false, false, false},
        {3, true, false, false},
        {4, true, false, false},
        {5, true, true, true},
    };
    for (const auto &c : cases) {
        TestPageHost host;
        host.state = c.state;
        TestDialog dialog(host);
        dialog.show();
        EXPECT_EQ(dialog.pages->TimesTree()->ReadOnly(), c.times) << c.state;
        EXPECT_EQ(dialog.pages->ProjectItemsTree()->ReadOnly(), c.items) << c.state;
        EXPECT_EQ(dialog.pages->ProjectsTree()->ReadOnly(), c.subprojects) << c.state;
        // a state changed in the dialog takes effect with its next refresh
        host.state = 5;
        // The pages ask the host again instead of keeping the state they were built with. In the
        // rows 0, 3 and 4 the items list turns from editable to read-only here; in the row 5 it
        // was locked already.
        dialog.pages->RefreshControls();
        EXPECT_TRUE(dialog.pages->ProjectItemsTree()->ReadOnly()) << c.state;
    }
}

TEST_F(ProjectEditPagesDb, TheChartsPageFillsTheChartChosen)
{
    TestPageHost host;
    TestDialog dialog(host);
    dialog.show();
    openPage(dialog, Page::Charts);
    TqvKLDBChart *month = dialog.pages->ProjectMonthChart();
    TqvKLDBChart *progress = dialog.pages->ProjectProgressChart();
    ASSERT_TRUE(month->Active()) << month->LastError().toStdString();
    EXPECT_TRUE(month->isVisible());
    EXPECT_FALSE(progress->isVisible());
    // Only caption and value are compared, so the chart items are reduced to these pairs.
    std::vector<TCfPoint> points;
    for (const TKLChartItem &item : month->Points())
        points.push_back({item.caption, item.value});
    EXPECT_EQ(points, (std::vector<TCfPoint>{{QStringLiteral("2/2024"), 1.5}, {QStringLiteral("3/2024"), 0.75}}));
    // "Fortschrittsverlauf in %" shows the progress history instead
    dialog.pages->ChartsCombo()->setCurrentIndex(1);
    // Called directly so that its result can be checked. Setting the index in code does not emit
    // QComboBox::activated, which is kept for a choice by the user.
    ASSERT_TRUE(dialog.pages->cbChartsClick());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(month->isVisible());
    EXPECT_TRUE(progress->Active()) << progress->LastError().toStdString();
    EXPECT_EQ(progress->Points().size(), 3u);
}

TEST_F(ProjectEditPagesDb, PagesOfLaterViewsShowOnlyWithARegisteredList)
{
    const Page laterPages[] = {Page::Arbeitsgruppen, Page::Notizen,    Page::Dokumente, Page::Aufgaben,
                               Page::Historie,       Page::Rechnungen, Page::Angebote,  Page::Uebersicht};
    namespace r = projecteditrights;
    // Includes the right to see notes, and the notes module is switched on below. The notes page
    // is then hidden for want of a list and not for another reason.
    KLGrantRightsForTest({KLRightAllTimes, r::TimestampView, r::ProjectItemsView, r::NotesView, r::PricesVisible});
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    // The configuration is shared with the other tests, so the old value is kept and put back at
    // the end.
    const bool notesModule = sys->ModuleActiveNotes;
    sys->ModuleActiveNotes = true;
    {
        // The block ends the first dialog before the list is registered, so the second one is
        // built with the list already in the registry.
        TestPageHost host;
        TestDialog dialog(host);
        dialog.show();
        for (Page p : laterPages)
            EXPECT_FALSE(dialog.pc->isTabVisible(int(p))) << KLProjectEditPageCaption(int(p)).toStdString();
        EXPECT_TRUE(dialog.pc->isTabVisible(int(Page::Zeiten)));
        EXPECT_TRUE(dialog.pc->isTabVisible(int(Page::Charts)));
    }
    // a notes list registered by its view: the page shows, binds and reads it
    TKLProjectEditPageBinding bound;
    int reads = 0;
    // The three callbacks create the widget, bind it to the project and read it; the fourth is
    // left empty. The widget gets the given parent, which then owns it. Two callbacks refer to
    // locals of this test while the registry is shared, so the list must be unregistered before
    // the test ends.
    KLProjectEditPageRegistry().RegisterList(
        Page::Notizen, {[](QWidget *parent) { return new QLabel(QStringLiteral("Notizen"), parent); },
                        [&bound](QWidget *, const TKLProjectEditPageBinding &b) { bound = b; },
                        [&reads](QWidget *) { ++reads; }, {}});
    {
        TestPageHost host;
        TestDialog dialog(host);
        dialog.show();
        EXPECT_TRUE(dialog.pc->isTabVisible(int(Page::Notizen)));
        ASSERT_NE(dialog.pages->RegisteredList(int(Page::Notizen)), nullptr);
        openPage(dialog, Page::Notizen);
        // One visit gives exactly one call of the read callback. ReadCount rises for a registered
        // list as well, otherwise openPage would not have returned with success.
        EXPECT_EQ(reads, 1);
        // the notes of a main project with subprojects come through the parent
        EXPECT_EQ(bound.MasterParentProject_Nr, kCfUmbau);
    }
    KLProjectEditPageRegistry().UnregisterList(Page::Notizen);
    sys->ModuleActiveNotes = notesModule;
}

TEST_F(ProjectEditPagesDb, APageChangeOfAProjectNeverSavedAsksToSaveFirst)
{
    // The question depends on okEnabled, the request for a name on the empty name once the page
    // change has failed. In the third row the question is asked once, answered No, and the empty
    // name is then reported; in the fourth there is no question but the same report.
    const struct {
        const char *what;
        bool okEnabled;
        bool answerYes;
        QString name;
        int page;          // where the page control ends
        int questions;
        bool nameRequested;
    } cases[] = {
        {"Yes saves and opens the page", true, true, QStringLiteral("Neubau"), int(Page::Zeiten), 1, false},
        {"No keeps the general page", true, false, QStringLiteral("Neubau"), int(Page::Allgemein), 1, false},
        {"No without a name asks for one", true, false, QString(), int(Page::Allgemein), 1, true},
        {"nothing to save and no name", false, false, QString(), int(Page::Allgemein), 0, true},
    };
    for (const auto &c : cases) {
        // The notifier lives through all cases, unlike the host with its counters, so its messages
        // are cleared for each.
        notifier->messages.clear();
        TestPageHost host;
        host.neverSaved = true;
        host.okEnabled = c.okEnabled;
        host.answerYes = c.answerYes;
        host.name = c.name;
        TestDialog dialog(host);
        dialog.show();
        dialog.pc->setCurrentIndex(int(Page::Zeiten));
        // Checked without waiting: a refused change has already gone back to the general page when
        // setCurrentIndex returns.
        EXPECT_EQ(dialog.pc->currentIndex(), c.page) << c.what;
        EXPECT_EQ(host.saveQuestions, c.questions) << c.what;
        EXPECT_EQ(host.nameFocused, c.nameRequested ? 1 : 0) << c.what;
        EXPECT_EQ(notifier->texts().contains(KLProjectEditNameRequestText()), c.nameRequested) << c.what;
        // After a Yes the times are read exactly once, although a question came in between. After
        // a refusal the list must not even have been initialized.
        if (c.page == int(Page::Zeiten))
            EXPECT_TRUE(KLTestWaitUntil([&] { return dialog.pages->ReadCount(int(Page::Zeiten)) == 1; })) << c.what;
        else
            EXPECT_FALSE(dialog.pages->TimesTree()->IsInitialized()) << c.what;
    }
}

TEST_F(ProjectEditPagesDb, ASubprojectAddedByQuickEntrySwitchesTheTimeAccountOff)
{
    namespace r = projecteditrights;
    // Adds the right to create subprojects, which the fixture does not grant.
    KLGrantRightsForTest({KLRightAllTimes, r::TimestampView, r::ProjectEdit, r::ProjectNewSub});
    TestPageHost host;
    TestDialog dialog(host);
    dialog.show();
    openPage(dialog, Page::Unterprojekte);
    TqvKLTreeProjects *list = dialog.pages->ProjectsTree();
    // The list is bound to parent and client. The new subproject checked below carries the same
    // two values.
    EXPECT_EQ(list->Filter().MasterParentProject_Nr, kCfUmbau);
    EXPECT_EQ(list->Filter().MasterClient_Nr, kCfMueller);
    TKLQuickProjectEntry *quick = dialog.pages->QuickProjectEntry();
    quick->SetSearchtext(QStringLiteral("Keller"));
    quick->DoButtonClick();
    EXPECT_EQ(host.timeAccountOff, 1);
    // The quick entry leaves the new project selected in the list, which is how the test gets at
    // its number.
    const QString added = list->SelectedProject_Nr();
    ASSERT_FALSE(added.isEmpty());
    // the row read again from the database: a subproject of "Umbau" of its client
    const TProjectRec *rec = list->SelectedData();
    ASSERT_NE(rec, nullptr);
    // Numbers read from the database may come in other letter case than the constants, so they are
    // compared in upper case.
    EXPECT_EQ(rec->parent_project_nr.toUpper(), kCfUmbau);
    EXPECT_EQ(rec->client_nr.toUpper(), kCfMueller);
    // Only "Keller" was typed; the parent's name and the separator are put in front when the
    // project is stored.
    EXPECT_EQ(rec->projectname, QStringLiteral("Umbau » Keller")) << rec->projectname.toStdString();
}

TEST_F(ProjectEditPagesDb, F5AndEveryVisitReadThePageAgain)
{
    TestPageHost host;
    TestDialog dialog(host);
    dialog.show();
    openPage(dialog, Page::Zeiten);
    // F5 repeats the page's activation, which reads it once more
    auto *f5 = dialog.window.findChild<QShortcut *>();
    ASSERT_NE(f5, nullptr);
    // findChild returns whichever shortcut it finds first, so the key proves that it is the right
    // one.
    EXPECT_EQ(f5->key(), QKeySequence(Qt::Key_F5));
    // The signal is emitted by hand, which needs neither keyboard focus nor an active window.
    Q_EMIT f5->activated();
    EXPECT_TRUE(KLTestWaitUntil([&] { return dialog.pages->ReadCount(int(Page::Zeiten)) == 2; }));
    // leaving and coming back reads it again; the general page reads nothing
    dialog.pc->setCurrentIndex(int(Page::Allgemein));
    // Leaving matters, since choosing the current tab again would signal nothing. The reads add up
    // to three: first visit, F5 and return.
    QCoreApplication::processEvents();
    openPage(dialog, Page::Zeiten);
    EXPECT_EQ(dialog.pages->ReadCount(int(Page::Zeiten)), 3);
    EXPECT_EQ(dialog.pages->ReadCount(int(Page::Allgemein)), 0);
}

TEST_F(ProjectEditPagesDb, TheItemsListIsBoundToTheProjectAndTheStatusOfItsPanel)
{
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    const bool itemsModule = sys->ModuleActiveProjectItems;
    // The tab is visible only with the module active; the old value is put back at the end.
    sys->ModuleActiveProjectItems = true;
    {
        TestPageHost host;
        TestDialog dialog(host);
        dialog.show();
        ASSERT_TRUE(dialog.pc->isTabVisible(int(Page::Leistungen)));
        openPage(dialog, Page::Leistungen);
        // A reference to the list's own filter, not a copy. The check after the status change sees
        // the new value through it.
        const TKLProjectItemsFilter &f = dialog.pages->ProjectItemsTree()->Filter();
        EXPECT_EQ(f.MasterProject_Nr, kCfUmbau);
        EXPECT_EQ(f.MasterClient_Nr, kCfMueller);
        EXPECT_EQ(f.FilterStatus, klfspiAll);
        // "Offene" in the panel's status list reads the open items
        auto *status = dialog.window.findChild<QComboBox *>(QStringLiteral("paItemsSearchStatus"));
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->itemText(3), QStringLiteral("Nicht verrechenbare"));
        status->setCurrentIndex(1);
        // One read came from opening the page, the second from the changed status, finished before
        // setCurrentIndex returned.
        EXPECT_EQ(dialog.pages->ReadCount(int(Page::Leistungen)), 2);
        EXPECT_EQ(f.FilterStatus, klfspiOpen);
    }
    sys->ModuleActiveProjectItems = itemsModule;
}

TEST_F(ProjectEditPagesDb, TheStoredPageOpensOnlyWhenItIsUsable)
{
    // Zeiten appears with and without the archive flag, so the flag alone makes the difference
    // there. The number 42 lies beyond the last tab and has to be caught as well.
    const struct {
        bool archived;
        int stored;
        int opened;
    } cases[] = {
        {false, int(Page::Zeiten), int(Page::Zeiten)},
        {false, int(Page::Charts), int(Page::Charts)},
        {true, int(Page::Zeiten), int(Page::Allgemein)},   // greyed for an archived project
        {false, int(Page::Notizen), int(Page::Allgemein)}, // hidden without its list
        {false, 42, int(Page::Allgemein)},
    };
    for (const auto &c : cases) {
        TestPageHost host;
        host.archived = c.archived;
        TestDialog dialog(host);
        // asked before showing, as the dialog restores its page
        EXPECT_EQ(dialog.pages->UsablePage(c.stored), c.opened) << c.stored << ' ' << c.archived;
        dialog.show();
        // The same answer is expected before and after showing, so it must not rest on whether
        // widgets are on the screen yet.
        EXPECT_EQ(dialog.pages->UsablePage(c.stored), c.opened) << c.stored << ' ' << c.archived;
    }
}

TEST_F(ProjectEditPagesDb, WithoutTheRightToSeeOthersTheTimesAreTheUsersOwn)
{
    namespace r = projecteditrights;
    // Leaves out KLRightAllTimes, which the fixture had granted; the assertion below makes sure it
    // is really gone.
    KLGrantRightsForTest({r::TimestampView, r::TimestampEdit});
    ASSERT_FALSE(KLHasRightTimesOfOthers());
    TestPageHost host;
    TestDialog dialog(host);
    dialog.show();
    auto *picker =
        dynamic_cast<TKLPickUser *>(dialog.window.findChild<QLineEdit *>(QStringLiteral("paTimesSearchUser")));
    ASSERT_NE(picker, nullptr);
    // the picker is fixed to the signed-in user, whatever it shows
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_EQ(picker->user_nr(), kCfAnna);
    // Setting a value in code works on a disabled picker too. The filter must still name Anna, so
    // it cannot simply take over what the picker holds.
    picker->setUser_nr(kCfBernd);
    openPage(dialog, Page::Zeiten);
    EXPECT_EQ(dialog.pages->TimesTree()->Filter().FilterUser_Nr, kCfAnna);
    // Bernd's March entry of "Umbau" is not listed
    EXPECT_EQ(dialog.pages->TimesTree()->FindByNr(cfEntry(3)), nullptr);
}

// The employee filters of the times and the items open the employee picker
// on the project's people (its project filter), with F3 as with a click.
TEST_F(ProjectEditPagesDb, TheEmployeeFiltersOfTimesAndItemsPickAmongTheProjectsPeople)
{
    TestPageHost host;
    TestDialog dialog(host);
    dialog.show();
    // Records the calls of the picker dialogs, so the test can look at the arguments the employee
    // picker was opened with.
    test::FakePickerDialogs pickers;
    for (const auto &[page, name] : {std::pair{Page::Zeiten, "paTimesSearchUser"},
                                     std::pair{Page::Leistungen, "paItemsSearchUser"}}) {
        SCOPED_TRACE(name);
        openPage(dialog, page);
        auto *picker = dynamic_cast<TKLPickUser *>(dialog.window.findChild<QLineEdit *>(QLatin1String(name)));
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->isEnabled());
        // Cleared for each page, so exactly one call is expected both times.
        pickers.user.calls.clear();
        picker->setFocus();
        test::keyClick(picker, Qt::Key_F3);
        // Fatal on failure, because first() must not be called on an empty list.
        ASSERT_EQ(pickers.user.calls.size(), 1);
        EXPECT_EQ(pickers.user.calls.first().project_nr, kCfUmbau);
    }
}

TEST_F(ProjectEditPagesDb, TheSubprojectChartShowsTheHoursTheListsModeLetsTheUserSee)
{
    TConfiguration *config = KLConfiguration();
    ASSERT_NE(config, nullptr);
    const bool shown = config->ShowProjectChart;
    // The chart is wanted here, so the shared setting is switched on and put back at the end.
    config->ShowProjectChart = true;
    {
        TestPageHost host;
        TestDialog dialog(host);
        dialog.show();
        openPage(dialog, Page::Unterprojekte);
        TqvKLDBChart *chart = dialog.pages->SubprojectChart();
        ASSERT_TRUE(chart->isVisible());
        ASSERT_TRUE(chart->Active()) << chart->LastError().toStdString();
        // Anna may see only her own projects' people: her February hours of "Umbau" and "Dach"
        std::vector<TCfPoint> points;
        for (const TKLChartItem &item : chart->Points())
            points.push_back({item.caption, item.value});
        // The chart of the whole project also has "3/2024" with 0.75 in the test of the charts
        // page. Here that point must be missing.
        EXPECT_EQ(points, (std::vector<TCfPoint>{{QStringLiteral("2/2024"), 1.5}}));
    }
    config->ShowProjectChart = shown;
}

} // namespace
} // namespace kl::test
