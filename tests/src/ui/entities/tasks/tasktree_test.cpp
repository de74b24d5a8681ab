// The task tree without a database: its class name and the task picker's
// factory, the six views a new user is given (once), the settings read back
// into the list (the bit sets of the state and priority filters), the
// start/stop column a user without "Aufgaben starten" never sees, the column
// chooser, the user-field captions, the template list and what a shown or
// hidden column makes the list do.

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kl_treesettings.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "tasktree.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

const QString kTodoUser = QStringLiteral("{7D000000-0000-4000-8000-0000000000A1}");

// Every right of the columns, several users.
TKLTodosEnv everyColumnRight()
{
    // Tests take single rights away from the returned copy, which keeps each case down to the one
    // right it is about.
    TKLTodosEnv env;
    env.startTasks = env.viewEstimates = env.durationsVisible = true;
    return env;
}

TKLTodoToolbarInput everyButtonRight()
{
    TKLTodoToolbarInput in;
    in.createTasks = in.editTasks = in.deleteTasks = in.viewTasks = in.startTasks = true;
    return in;
}

// Counts the reads the tree is asked for.
class TCountingTodoTree : public TqvKLTreeTodo {
public:
    // The base Read is not called, so no rows are loaded and no database is needed. Tests that
    // need nodes use TqvKLTreeTodo with a RowsReader instead.
    bool Read(const QString &Guid_Nr = QString()) override
    {
        ++reads;
        lastKey = Guid_Nr;
        return true;
    }
    int reads = 0;
    QString lastKey;
};

// Runs each test as a fixed user against settings kept in memory. What a test writes to the store
// before calling tree() is what the new tree reads in, and what a tree saves can be looked up
// afterwards through stored() and savedNames().
class TodoTree : public ::testing::Test {
protected:
    // A tree over the env, initialised (its settings read).
    std::unique_ptr<TCountingTodoTree> tree(const TKLTodosEnv &env, bool templates = false,
                                            const TqvKLTreeTodoOptionsExt &options = {kloeMultiLine})
    {
        auto t = std::make_unique<TCountingTodoTree>();
        // The environment is captured by value because the parameter is only a reference, while
        // the tree may ask again after this function has returned. The captions reader captures
        // the fixture instead, so a test can change captions later and the tree sees the new list.
        t->EnvProvider = [env] { return env; };
        t->ToolbarInputProvider = [] { return everyButtonRight(); };
        t->UserfieldCaptionsReader = [this] { return captions; };
        t->SetOptionsExt(options);
        if (templates)
            t->SetTemplateMode();
        // a visibility of its own: the default one is asked of the database
        t->SetVisibilitymode(klvmAll);
        // Everything above must be set first, since Initialize reads the stored settings and
        // adjusts the columns to the rights and the template mode.
        t->Initialize(0);
        return t;
    }
    // The main view is stored under this section itself, a saved view under the same name with its
    // slot added, such as "_2" for the second.
    QString section() const { return QStringLiteral("TreeOptions_") + TqvKLTreeTodo().TreeGUID(); }
    QStringList savedNames() const
    {
        QStringList names;
        for (const TKLSavedView &v : KLSavedViews(TqvKLTreeTodo().TreeGUID()))
            names << v.name;
        return names;
    }
    int stored(int slot, const char *key) const
    {
        // The default of -1 keeps a missing key apart from a stored 0.
        return KLReadUserParam(section() + u'_' + QString::number(slot), QLatin1String(key), -1).toInt();
    }
    TAddPopupItemType chooser(TqvKLTreeTodo &t, int column)
    {
        // The tree answers through the reference. Starting from apNormal, a column it leaves alone
        // counts as offered.
        TAddPopupItemType item = apNormal;
        t.pmAddHeaderPopupItem(nullptr, column, item);
        return item;
    }

    ScopedCurrentUser user{kTodoUser};
    // The order of the members matters: scoped holds a pointer to store, so store is declared
    // first and destroyed after it.
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    QStringList captions;
};

TEST_F(TodoTree, ItsClassNameIsTheOneTheDropTableKnowsAndThePickerShowsIt)
{
    TqvKLTreeTodo t;
    EXPECT_EQ(t.ClassName(), QStringLiteral("TqvKLTreeTodo"));
    EXPECT_EQ(t.Objectname(), QStringLiteral("Aufgaben"));
    ScopedKLPickerTreeFactories keep;
    KLRegisterTodoPickerTree();
    ASSERT_TRUE(bool(KLPickerTreeFactories().Todo));
    QWidget parent;
    // The factory returns the interface, and the widget behind it is reached through Tree(). As a
    // child of parent the tree is deleted by Qt together with it, so the test doesn't delete it.
    TKLTodoTreeIntf *picked = KLPickerTreeFactories().Todo(&parent);
    ASSERT_NE(dynamic_cast<TqvKLTreeTodo *>(picked), nullptr);
    EXPECT_EQ(picked->Tree()->parentWidget(), &parent);
    EXPECT_EQ(picked->Tree()->ClassName(), QStringLiteral("TqvKLTreeTodo"));
}

TEST_F(TodoTree, ThePickersInputsReachTheListsFilterAtTheNextRead)
{
    TqvKLTreeTodo t;
    t.EnvProvider = [] { return everyColumnRight(); };
    t.ToolbarInputProvider = [] { return everyButtonRight(); };
    t.SetVisibilitymode(klvmAll);
    TKLTodoTreeIntf &picker = t;
    picker.SetFilterState(kltsfAll);
    picker.SetFilterText(QStringLiteral("O'Brien"));
    picker.FilterTaskPool = kltpfMixed;
    picker.FilterCategory_Nr = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45}");
    // State and text go through setters and are in the view at once. The pool and the category are
    // plain fields, so the tree can only pick them up in DoBeforeRead.
    EXPECT_EQ(t.View.FilterState, klfstdAll);
    EXPECT_EQ(t.View.FilterText, QStringLiteral("O'Brien"));
    t.DoBeforeRead();
    EXPECT_EQ(t.View.FilterTaskPool, klftpMixed);
    EXPECT_EQ(t.View.FilterCategory_Nr, picker.FilterCategory_Nr);
    // the list's own change stays until the picker changes its input again
    t.View.FilterTaskPool = klftpOff;
    // The picker's field still says mixed, but it hasn't changed since the last read. Taking it
    // over again would undo what the user chose in the list itself.
    t.DoBeforeRead();
    EXPECT_EQ(t.View.FilterTaskPool, klftpOff);
    picker.SetFilterState(kltsfOpen);
    EXPECT_EQ(t.View.FilterState, klfstdOpen);
}

TEST_F(TodoTree, WhatThePickerSetsBeforeTheFirstReadIsNotOverwrittenByTheStoredSettings)
{
    // Each stored value contradicts what the picker sets below, so a late read of the settings
    // would show in all three checks at the end.
    KLWriteUserParam(section(), QStringLiteral("ShowPreviewHint"), 1);
    KLWriteUserParam(section(), QStringLiteral("FilterText"), QStringLiteral("alt"));
    KLWriteUserParam(section(), QStringLiteral("FilterState"), int(klfstdDone));
    TCountingTodoTree t;
    t.EnvProvider = [] { return everyColumnRight(); };
    t.ToolbarInputProvider = [] { return everyButtonRight(); };
    t.SetVisibilitymode(klvmAll);
    TKLTodoTreeIntf &picker = t;
    // This first setter initialises the tree, so the stored values are read before the picker's
    // value is applied. The setters that follow then write over "alt" and the done filter.
    picker.SetShowPreviewHint(false);
    EXPECT_TRUE(t.IsInitialized());
    picker.SetFilterState(kltsfOpen);
    picker.SetFilterText(QStringLiteral("neu"));
    // the first read initialises no more
    t.Initialize(0);
    EXPECT_FALSE(t.View.ShowPreviewHint);
    EXPECT_EQ(t.View.FilterText, QStringLiteral("neu"));
    EXPECT_EQ(t.View.FilterState, klfstdOpen);
}

TEST_F(TodoTree, TheFirstReadOfANewUsersSettingsSavesSixViewsAndLaterReadsNone)
{
    // The store is empty here, which is what makes the user a new one. The views land in slots 1
    // to 6 in the order of the names below.
    auto t = tree(everyColumnRight());
    const QStringList names{QStringLiteral("Ungelesene"),
                            QStringLiteral("Noch zu erledigen [Geschätzt/Benötigt]"),
                            QStringLiteral("Angefangene [Geschätzt/Benötigt]"),
                            QStringLiteral("Bereits erledigt diese Woche [Geschätzt/Benötigt]"),
                            QStringLiteral("Erledigte Aufgaben für diese Woche gegenprüfen [Mitarbeiter]"),
                            QStringLiteral("Wichtige Aufgaben [Priorität]")};
    EXPECT_EQ(savedNames(), names);
    EXPECT_EQ(stored(1, "FilterState"), int(klfstdUnread));
    EXPECT_EQ(stored(1, "SortColumn"), 11);
    EXPECT_EQ(stored(4, "FilterState"), int(klfstdDoneThisWeek));
    EXPECT_EQ(stored(4, "SortColumn"), 2);
    EXPECT_EQ(stored(4, "SortDirection"), 1);
    EXPECT_EQ(stored(5, "GroupBy"), int(klgbtdUser));
    // 7 sets the bits 0 to 2, the three most urgent priorities. Slot 2 holds 0, so a priority
    // filter isn't carried into the other view checked.
    EXPECT_EQ(stored(6, "FilterPriority"), 7);
    EXPECT_EQ(stored(2, "FilterPriority"), 0);
    // the "Angefangene" view shows the state comment, "Noch zu erledigen" does not
    EXPECT_EQ(KLReadUserParam(section() + QStringLiteral("_3"), QStringLiteral("Col9"), QString()).toString().left(2),
              QStringLiteral("1;"));
    EXPECT_EQ(KLReadUserParam(section() + QStringLiteral("_2"), QStringLiteral("Col9"), QString()).toString().left(2),
              QStringLiteral("0;"));
    // the main view's settings were read over the last view's values
    EXPECT_EQ(t->View.FilterState, klfstdOpen);
    // The sixth view filters by priority. An empty set here shows that nothing of it is left in
    // the list once the presets are written.
    EXPECT_TRUE(t->View.FilterPriority.empty());

    // Slot 2 is names[1]. The second tree finds five views and must not add the deleted one again,
    // so the presets are given once and not whenever one is missing.
    ASSERT_TRUE(t->DeleteViewConfig(2));
    auto again = tree(everyColumnRight());
    EXPECT_EQ(savedNames().size(), 5);
    EXPECT_FALSE(savedNames().contains(names[1]));
}

TEST_F(TodoTree, StoredFilterBitsRestoreTheirStatesAndPriorities)
{
    // States 0 to 11 use the bit of their own number, and the user-defined ones from 100 follow
    // from bit 12. So 0x2000 is bit 13 and state 101, 0x1F000 is bits 12 to 16 and states 100 to
    // 104, and 0x41 is states 0 and 6. For priorities 0x20 is bit 5, the lowest, while the bits in
    // 0xC0 belong to no priority and are dropped.
    const struct {
        int status, priority;
        QList<int> states;
        TKLPriorities priorities;
    } cases[] = {
        {0x2000, 7, {101}, {klpriASAP, klpriHighest, klpriHigh}},
        {0x1F000, 0xC0, {100, 101, 102, 103, 104}, {}},
        {0x41, 0x20, {0, 6}, {klpriLowest}},
    };
    for (const auto &c : cases) {
        KLWriteUserParam(section(), QStringLiteral("FilterStatus"), c.status);
        KLWriteUserParam(section(), QStringLiteral("FilterPriority"), c.priority);
        KLWriteUserParam(section(), QStringLiteral("GroupBy"), int(klgbtdPriority));
        KLWriteUserParam(section(), QStringLiteral("FilterTaskpool"), int(klftpOnly));
        KLWriteUserParam(section(), QStringLiteral("FilterRecordLimit"), 100);
        // The settings are read only while a tree initialises, so each case needs a new one.
        auto t = tree(everyColumnRight());
        QList<int> states;
        for (quint8 s : t->View.FilterStatus.members())
            states << int(s);
        EXPECT_EQ(states, c.states) << c.status;
        EXPECT_TRUE(t->View.FilterPriority == c.priorities) << c.priority;
        EXPECT_EQ(t->GroupBy(), klgbtdPriority);
        EXPECT_EQ(t->View.FilterTaskPool, klftpOnly);
        EXPECT_EQ(t->LimitRecordCount, 100);
    }
}

TEST_F(TodoTree, WhatTheListWritesItReadsBack)
{
    {
        // The inner block destroys the writing tree before the second one is built, so the values
        // can only come through the store.
        auto t = tree(everyColumnRight());
        t->View.FilterStatus = {};
        t->View.FilterStatus.include(3);
        t->View.FilterStatus.include(102);
        t->SetGroupByCategory(true);
        t->View.FilterCategory_Nr = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45}");
        ASSERT_TRUE(t->WriteUserparams(QString(), 0));
    }
    // State 3 is bit 3 (0x8) and state 102 is bit 14 (0x4000), together 0x4008. This pins the
    // stored form itself, which a plain round trip would not.
    EXPECT_EQ(KLReadUserParam(section(), QStringLiteral("FilterStatus"), 0).toInt(), 0x4008);
    auto t = tree(everyColumnRight());
    EXPECT_TRUE(t->GroupByCategory());
    EXPECT_TRUE(t->View.FilterStatus.contains(102));
    EXPECT_EQ(t->View.FilterCategory_Nr, QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45}"));
}

TEST_F(TodoTree, WithoutTheStartRightThereIsNoStartStopColumnAtCreationAfterReadingNorInTheChooser)
{
    // The column has to stay away on each path that could show it: the defaults of a new tree, the
    // main view's stored settings, the column chooser and the loading of a saved view.
    TKLTodosEnv env = everyColumnRight();
    env.startTasks = false;
    {
        TqvKLTreeTodo fresh;
        fresh.EnvProvider = [env] { return env; };
        // This tree is never initialised; the columns available are set directly from the
        // environment.
        fresh.SetColumnsAvailable(KLTodoDefaultColumnsAvailable(env));
        EXPECT_FALSE(fresh.ColumnVisible(todocol::vtcActions));
    }
    // a saved view (and the presets) have it shown
    KLWriteUserParam(section(), QStringLiteral("Col30"), QStringLiteral("1;24"));
    auto t = tree(env);
    EXPECT_FALSE(t->ColumnVisible(todocol::vtcActions));
    EXPECT_FALSE(t->ColumnsAvailable().contains(kltcActions));
    EXPECT_EQ(chooser(*t, todocol::vtcActions), apHidden);
    // Building the tree has saved the six presets, so each slot can be loaded. Loading applies the
    // view's stored columns, after which the right must be enforced again.
    for (int slot = 1; slot <= 6; ++slot) {
        ASSERT_TRUE(t->LoadViewConfig(slot));
        EXPECT_FALSE(t->ColumnVisible(todocol::vtcActions)) << slot;
    }

    // with the right it is shown, at display position 12
    auto allowed = tree(everyColumnRight());
    EXPECT_TRUE(allowed->ColumnVisible(todocol::vtcActions));
    // The column's index stays 30; only its place on the screen differs, so the two must not be
    // mixed up.
    EXPECT_EQ(allowed->ColumnPosition(todocol::vtcActions), KLTodoActionsShownAt);
    EXPECT_EQ(chooser(*allowed, todocol::vtcActions), apNormal);
}

TEST_F(TodoTree, TheRemainingTimeNeedsBothRightsAndTheSubjectIsAlwaysShown)
{
    // All three time columns are stored as shown and the subject as hidden, so each difference
    // below comes from the rights or from the rule that the subject stays.
    for (int c : {13, 14, 15})
        KLWriteUserParam(section(), QStringLiteral("Col%1").arg(c), QStringLiteral("1;60"));
    KLWriteUserParam(section(), QStringLiteral("Col12"), QStringLiteral("0;200"));
    TKLTodosEnv env = everyColumnRight();
    env.durationsVisible = false;
    auto t = tree(env);
    EXPECT_TRUE(t->ColumnVisible(todocol::vtcSubject));
    EXPECT_TRUE(t->ColumnVisible(todocol::vtcMinutesEstimated));
    EXPECT_FALSE(t->ColumnVisible(todocol::vtcMinutesNeeded));
    EXPECT_FALSE(t->ColumnVisible(todocol::vtcMinutesLeft));
    // Missing rights take a column out of the chooser altogether. The subject is still listed
    // there but disabled, so it can't be switched off.
    EXPECT_EQ(chooser(*t, todocol::vtcMinutesLeft), apHidden);
    EXPECT_EQ(chooser(*t, todocol::vtcSubject), apDisabled);
    env = everyColumnRight();
    // The opposite case: without estimates the needed minutes stay, but the remaining time goes
    // again because it is worked out from both values.
    env.viewEstimates = false;
    auto u = tree(env);
    EXPECT_FALSE(u->ColumnVisible(todocol::vtcMinutesEstimated));
    EXPECT_TRUE(u->ColumnVisible(todocol::vtcMinutesNeeded));
    EXPECT_FALSE(u->ColumnVisible(todocol::vtcMinutesLeft));
}

TEST_F(TodoTree, ASingleUserInstallationNeitherShowsNorOffersWorkerAndCreator)
{
    // Both columns are stored as shown, so it is the single-user flag that hides them and not a
    // default.
    KLWriteUserParam(section(), QStringLiteral("Col6"), QStringLiteral("1;100"));
    KLWriteUserParam(section(), QStringLiteral("Col7"), QStringLiteral("1;100"));
    TKLTodosEnv env = everyColumnRight();
    env.singleUser = true;
    auto t = tree(env);
    for (int c : {int(todocol::vtcUser), int(todocol::vtcCreator)}) {
        EXPECT_FALSE(t->ColumnVisible(c)) << c;
        EXPECT_EQ(chooser(*t, c), apHidden) << c;
    }
}

TEST_F(TodoTree, TheHeaderHasItsThirtyOneColumns)
{
    auto t = tree(everyColumnRight());
    // An assertion, since the captions below are read by index up to 30 and mean nothing with
    // another count.
    ASSERT_EQ(t->ColumnCount(), 31);
    EXPECT_EQ(t->ColumnCaption(0), QStringLiteral("Kategorie"));
    EXPECT_EQ(t->ColumnCaption(12), QStringLiteral("Betreff"));
    EXPECT_EQ(t->ColumnCaption(15), QStringLiteral("Verbleibend"));
    EXPECT_EQ(t->ColumnCaption(30), QStringLiteral("Start/Stopp"));
    EXPECT_EQ(t->Model()->column(11)->imageIndex, 105);
    EXPECT_TRUE(t->ColumnOptions(12) & coAllowFocus);
    // The package column exists in the header of the normal list but isn't offered there; the
    // template list is the one that offers it.
    EXPECT_EQ(chooser(*t, todocol::vtcTodoGroup), apHidden);
}

TEST_F(TodoTree, TheUserFieldCaptionsAreReadAgainAndRetitleTheirColumns)
{
    auto t = tree(everyColumnRight());
    EXPECT_EQ(t->ColumnCaption(todocol::vtcUserdefined1), QStringLiteral("Benutzerdefiniert 1"));
    // Three cases in one list: a name replaces the default caption, an empty entry keeps it, and a
    // leading underscore is left out of the header. slUserdef still holds the entries as they were
    // read, underscore included.
    captions = {QStringLiteral("Kostenstelle"), QString(), QStringLiteral("_Ablage")};
    t->RefreshUserfieldCaptions();
    EXPECT_EQ(t->slUserdef, captions);
    EXPECT_EQ(t->ColumnCaption(todocol::vtcUserdefined1), QStringLiteral("Kostenstelle"));
    EXPECT_EQ(t->ColumnCaption(todocol::vtcUserdefined2), QStringLiteral("Benutzerdefiniert 2"));
    EXPECT_EQ(t->ColumnCaption(todocol::vtcUserdefined3), QStringLiteral("Ablage"));
    // the chooser reads them again when it offers the subject column
    captions = {QStringLiteral("Kunde intern")};
    // RefreshUserfieldCaptions isn't called this time. Asking for the subject column alone must
    // fetch the new captions.
    EXPECT_EQ(chooser(*t, todocol::vtcSubject), apDisabled);
    EXPECT_EQ(t->ColumnCaption(todocol::vtcUserdefined1), QStringLiteral("Kunde intern"));
}

TEST_F(TodoTree, TheBroadcastOfRenamedTaskFieldsRetitlesTheColumnsOfAShownList)
{
    auto t = tree(everyColumnRight());
    t->resize(600, 300);
    // The tree is made visible first because the broadcast is tested for a list on the screen.
    t->show();
    captions = {QStringLiteral("Kostenstelle")};
    // as the user-field editor sends it after a rename (no key)
    TKLItemChangedState state = klicsUpdateColumnHeaderUserdefs;
    t->ItemChanged(klitTodo, state, QString(), QString(), nullptr);
    EXPECT_EQ(t->ColumnCaption(todocol::vtcUserdefined1), QStringLiteral("Kostenstelle"));
    // another list's fields leave the captions alone
    captions = {QStringLiteral("Projektfeld")};
    state = klicsUpdateColumnHeaderUserdefs;
    // The captions were changed before this call, so a tree that reacted to the wrong item type
    // would take over "Projektfeld" and fail the check below.
    t->ItemChanged(klitProject, state, QString(), QString(), nullptr);
    EXPECT_EQ(t->ColumnCaption(todocol::vtcUserdefined1), QStringLiteral("Kostenstelle"));
}

TEST_F(TodoTree, TheTemplateListGroupsByPackageOffersItsColumnsAndHasNoPreview)
{
    // Template mode is set before Initialize, which then has to settle on its own grouping,
    // columns and buttons.
    auto t = tree(everyColumnRight(), true);
    EXPECT_FALSE(t->nt());
    EXPECT_TRUE(t->HasOptionExt(kloeShowTemplatesOnly));
    EXPECT_EQ(t->GroupBy(), klgbtdTodoGroup);
    EXPECT_TRUE(t->GroupByCategory());
    EXPECT_FALSE(t->View.ShowPreviewHint);
    EXPECT_EQ(t->Objectname(), QStringLiteral("Aufgabenvorlagen"));
    // A TreeGUID of its own keeps the template list's settings and saved views apart from the task
    // list's. The six presets are not written for it either.
    EXPECT_NE(t->TreeGUID(), TqvKLTreeTodo().TreeGUID());
    EXPECT_TRUE(KLSavedViews(t->TreeGUID()).isEmpty());
    EXPECT_TRUE(t->ColumnVisible(todocol::vtcTodoGroup));
    EXPECT_EQ(chooser(*t, todocol::vtcTodoGroup), apNormal);
    EXPECT_EQ(chooser(*t, todocol::vtcDateDue), apHidden);
    // Making a task from a template is not offered inside the list of templates, although the
    // environment grants each of the usual task rights.
    EXPECT_FALSE(t->AvailableToolbarCommands().contains(pmctNewFromtemplate));
    EXPECT_TRUE(t->AvailableToolbarCommands().contains(pmctAddTodoGroup));
    // the task list shows its preview by default
    auto tasks = tree(everyColumnRight());
    EXPECT_TRUE(tasks->View.ShowPreviewHint);
}

TEST_F(TodoTree, InitializeOffersItsButtonsAndSeedsTheirVisibility)
{
    auto t = tree(everyColumnRight());
    const TqvKLTreeTodoPopupmenuCommands c = t->AvailableToolbarCommands();
    EXPECT_TRUE(c.contains(pmctNew));
    EXPECT_TRUE(c.contains(pmctStartTodo));
    EXPECT_FALSE(c.contains(pmctShowChartOpenPopupmenu));   // no chart
    // An offered button need not be visible: editing is permitted by everyButtonRight, yet its
    // button starts hidden while the one for a new task starts shown.
    EXPECT_TRUE(t->VisibleButtons.at(int(pmctNew)));
    EXPECT_FALSE(t->VisibleButtons.at(int(pmctEdit)));
}

TEST_F(TodoTree, AShownOrHiddenColumnReadsAgainOnlyForTheText)
{
    auto t = tree(everyColumnRight());
    // Setting the tree up may already have counted reads, so the counter starts again here.
    t->reads = 0;
    // Showing the text needs data the rows may not hold yet, hence one read. The two columns
    // hidden afterwards leave the count at 1.
    t->HeaderColumnChange(nullptr, todocol::vtcText, true);
    EXPECT_EQ(t->reads, 1);
    t->HeaderColumnChange(nullptr, todocol::vtcMinutesNeeded, false);
    t->HeaderColumnChange(nullptr, todocol::vtcActions, false);
    EXPECT_EQ(t->reads, 1);
}

TEST_F(TodoTree, HidingBothMinutesColumnsTakesTheSumRowAwayAndShowingOneBringsItBack)
{
    // The counting tree won't do here because its Read loads nothing. The real Read runs instead,
    // with the session and the rows supplied by the providers below.
    TqvKLTreeTodo t;
    t.EnvProvider = [] { return everyColumnRight(); };
    t.ToolbarInputProvider = [] { return everyButtonRight(); };
    t.UserfieldCaptionsReader = [] { return QStringList(); };
    t.SessionProvider = [] {
        TKLTodoSession s;
        s.userNr = kTodoUser;
        s.builtInUser = true;
        return s;
    };
    // A single task with 30 minutes needed and 45 estimated, so each total equals that task's own
    // value.
    t.RowsReader = [](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
        TKLTodoRow r;
        r.todo_nr = QStringLiteral("{AB000000-0000-4000-8000-000000000001}");
        r.user_nr = kTodoUser;
        r.project_nr = r.myparent_project_nr = QStringLiteral("{AB000000-0000-4000-8000-0000000000F1}");
        r.todocategory_nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
        r.minutesneeded = 30;
        r.minutesestimated = 45;
        rows.push_back(r);
        return true;
    };
    t.SetVisibilitymode(klvmAll);
    t.SetDisplayDataWithoutMaster(true);
    t.Initialize(0);
    // Shown explicitly so that the test doesn't depend on the column's default; the loop below
    // hides both minutes columns one after the other.
    t.SetColumnVisible(todocol::vtcMinutesNeeded, true);
    ASSERT_TRUE(t.Read());
    ASSERT_NE(t.FindTodoNodeByType(nttdFooter), nullptr);
    EXPECT_EQ(t.TotalMinutesEstimated(), 45);
    for (int c : {int(todocol::vtcMinutesNeeded), int(todocol::vtcMinutesEstimated)}) {
        // Setting the visibility changes the header, and HeaderColumnChange tells the list about
        // it. The sum row is decided in the second call, so the visibility must already be set by
        // then.
        t.SetColumnVisible(c, false);
        t.HeaderColumnChange(nullptr, c, false);
    }
    EXPECT_EQ(t.FindTodoNodeByType(nttdFooter), nullptr);
    t.SetColumnVisible(todocol::vtcMinutesNeeded, true);
    t.HeaderColumnChange(nullptr, todocol::vtcMinutesNeeded, true);
    // One of the two columns is enough to bring the row back, and its total is again the 30
    // minutes of the single task.
    EXPECT_NE(t.FindTodoNodeByType(nttdFooter), nullptr);
    EXPECT_EQ(t.TotalMinutesNeeded(), 30);
}

TEST_F(TodoTree, TheArchiveListIsReadOnly)
{
    TqvKLTreeTodo t;
    EXPECT_FALSE(t.GetReadOnly());
    // The option takes effect at once, without Initialize or a read, because GetReadOnly is asked
    // on a tree that has had neither.
    t.SetOptionsExt({kloeShowArchivedProjectsOnly});
    EXPECT_TRUE(t.GetReadOnly());
}

} // namespace
} // namespace kl::test
