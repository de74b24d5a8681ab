// The view settings of the task list: the stored forms of the state and
// priority filters, what is written reads back, missing or unreadable keys
// read as their defaults, the six views a new user is given, the template
// list's settings and the commands offered as toolbar buttons.

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "tasksviewsettings.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Takes the view settings through the shapes they are held in: integer bit masks, keys of an
// in-memory ini store, and the filter object of a list with its chart values. The codec tests fix
// the masks in both directions, and the fixture tests then rely on the same masks when they look
// at single stored keys. Fixture tests write and read under one section name, so a read sees what
// the same test wrote before it and nothing else. The preset, template mode and toolbar tests call
// free functions on local values and need no store.
const QString kTodoSection = QStringLiteral("TreeOptions_{5B1C0E7A-3D42-4F6B-9A81-2C7E4D9F0A13}");

// Builds a state set from plain numbers, so that a test can name states outside the usual ranges,
// such as 20, 99 or 105, as easily as valid ones.
TFilterTaskStates todoStates(std::initializer_list<quint8> members)
{
    TFilterTaskStates s;
    for (quint8 m : members)
        s.include(m);
    return s;
}

// Turns a set into a list of int for comparison with the tables. Lists compare position by
// position, so the expected numbers must stand in the order members() yields, which is ascending
// in these tables.
QList<int> todoMembersOf(const TFilterTaskStates &s)
{
    QList<int> list;
    for (quint8 m : s.members())
        list << int(m);
    return list;
}

// States 0 to 11 sit at the bit of their own number, while 100 to 104 follow directly at bits 12
// to 16, so a state from 100 on is found at bit state minus 88. For example 0x2000 is bit 13 and
// reads as 101, and 0x1840 is bits 6, 11 and 12 and reads as 6, 11 and 100.
TEST(TodoFilterStatusCodec, StoredBitsReadAsTheirStates)
{
    // The row 0xFFF covers the whole lower range and 0x1F000 the whole upper one. Bit 17, set in
    // 0x20000, is the first one past the range and must not turn into state 105.
    const struct {
        qint64 stored;
        QList<int> read;
    } cases[] = {
        {0x2000, {101}},
        {0x1F000, {100, 101, 102, 103, 104}},
        {0, {}},
        {0xFFF, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {0x41, {0, 6}},
        {0x20000, {}},           // above the user-defined states: ignored
        {0x1840, {6, 11, 100}},
    };
    // The stored value is streamed into the message because the loop runs many rows through one
    // assertion and a failure would not otherwise tell which row it was.
    for (const auto &c : cases)
        EXPECT_EQ(todoMembersOf(KLDecodeTodoFilterStatus(c.stored)), c.read) << c.stored;
}

// The reverse direction loses information on purpose of the format: a set holding only
// kltskFilterAll and an empty set both become 0, and 0 reads back as the empty set. States between
// 11 and 100 or above 104 are dropped without an error, so only 0 to 11 and 100 to 104 survive a
// round trip.
TEST(TodoFilterStatusCodec, StatesAreStoredAsTheirBitsAndAllHasNone)
{
    const struct {
        TFilterTaskStates states;
        quint32 stored;
    } cases[] = {
        {todoStates({101}), 0x2000},
        {todoStates({100, 101, 102, 103, 104}), 0x1F000},
        {todoStates({6, 11, 100}), 0x1840},
        {todoStates({kltskFilterAll}), 0},
        {todoStates({20, 99, 105}), 0},  // no bits of their own
        {todoStates({}), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLEncodeTodoFilterStatus(c.states), c.stored) << todoMembersOf(c.states).size();
}

// Six priorities use bits 0 to 5, which makes the full set 0x3F. 0xC0 has just bits 6 and 7 and
// yields nothing, while 0x1E0 has bits 5 to 8, of which only bit 5, klpriLowest, counts.
TEST(TodoFilterPriorityCodec, BitNStandsForPriorityNAndHigherBitsAreIgnored)
{
    EXPECT_TRUE(KLDecodeTodoFilterPriority(7) == (TKLPriorities{klpriASAP, klpriHighest, klpriHigh}));
    EXPECT_TRUE(KLDecodeTodoFilterPriority(0xC0).empty());
    EXPECT_TRUE(KLDecodeTodoFilterPriority(0x1E0) == TKLPriorities{klpriLowest});
    EXPECT_EQ(KLEncodeTodoFilterPriority({klpriASAP, klpriHighest, klpriHigh}), 7u);
    EXPECT_EQ(KLEncodeTodoFilterPriority(TKLPriorities::all()), 0x3Fu);
    EXPECT_EQ(KLEncodeTodoFilterPriority({}), 0u);
}

// Gives each test its own empty parameter store and a fixed current user. The declaration order
// matters: scoped holds a pointer to store, so store must be built before it, and as members are
// destroyed in reverse order it also outlives it.
class TodoViewSettings : public ::testing::Test {
protected:
    ScopedCurrentUser user{QStringLiteral("{7A000000-0000-4000-8000-00000000001B}")};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
};

// Where the next test pins a default, the value written here differs from it, as with the record
// limit of 100 against 0 or the preview switched off against on. A key that was skipped on writing
// or reading would therefore come back as its default and fail.
TEST_F(TodoViewSettings, WhatIsWrittenReadsBack)
{
    TKLTodoViewSettings w;
    w.ChartMode = klcmShowTimes;
    // Only one of the two options that make up the default is set, so the comparison below also
    // shows that klctShowLegend stays off after reading.
    w.ChartOptions = {klctShow3D};
    w.FilterRecordLimit = 100;
    w.GroupBy = klgbtdUserdef2;
    // The apostrophe, the braces and the space check that the text passes through the store
    // unchanged. The category value below does the same for a semicolon.
    w.FilterText = QStringLiteral("O'Brien {s x}");
    w.FilterShowAllProjects = true;
    w.FilterShowIncharge = true;
    w.FilterState = klfstdDoneYesterday;
    w.FilterCategory_Nr = QStringLiteral("x;{2326E200-89A4-4046-BDBB-B2043CA04E45}");
    w.GroupByCategory = true;
    w.FilterTaskPool = klftpMixed;
    w.ShowPreviewHint = false;
    w.FilterPriority = {klpriHigh, klpriLowest};
    w.FilterStatus = todoStates({2, 11, 104});
    KLWriteTodoViewSettings(kTodoSection, w);
    // Looks at the raw keys, since a round trip alone would also pass if writer and reader agreed
    // on a different format. States 2, 11 and 104 give 0x4 + 0x800 + 0x10000 = 0x10804.
    EXPECT_EQ(KLReadUserParam(kTodoSection, QStringLiteral("FilterStatus"), 0).toInt(), 0x10804);
    // klpriHigh is bit 2 and klpriLowest bit 5, so 0x04 + 0x20 = 0x24.
    EXPECT_EQ(KLReadUserParam(kTodoSection, QStringLiteral("FilterPriority"), 0).toInt(), 0x24);
    EXPECT_EQ(KLReadUserParam(kTodoSection, QStringLiteral("FilterTaskpool"), 0).toInt(), 2);

    const TKLTodoViewSettings r = KLReadTodoViewSettings(kTodoSection, false);
    EXPECT_EQ(r.ChartMode, klcmShowTimes);
    EXPECT_TRUE(r.ChartOptions == TqvKLChartOptions{klctShow3D});
    EXPECT_EQ(r.FilterRecordLimit, 100);
    EXPECT_EQ(r.GroupBy, klgbtdUserdef2);
    EXPECT_EQ(r.FilterText, w.FilterText);
    EXPECT_TRUE(r.FilterShowAllProjects);
    EXPECT_TRUE(r.FilterShowIncharge);
    EXPECT_EQ(r.FilterState, klfstdDoneYesterday);
    EXPECT_EQ(r.FilterCategory_Nr, w.FilterCategory_Nr);
    EXPECT_TRUE(r.GroupByCategory);
    EXPECT_EQ(r.FilterTaskPool, klftpMixed);
    EXPECT_FALSE(r.ShowPreviewHint);
    EXPECT_TRUE(r.FilterPriority == (TKLPriorities{klpriHigh, klpriLowest}));
    EXPECT_EQ(todoMembersOf(r.FilterStatus), (QList<int>{2, 11, 104}));
}

// Nothing has been written yet, so each value comes from the defaults inside the reader. The
// second argument picks between two sets of them: for the template list the preview is off, and
// grouping is by klgbtdTodoGroup and by category.
TEST_F(TodoViewSettings, MissingKeysReadAsTheirDefaultsAndThePreviewIsOffInTheTemplateList)
{
    const TKLTodoViewSettings tasks = KLReadTodoViewSettings(kTodoSection, false);
    EXPECT_EQ(tasks.ChartMode, klcmNone);
    EXPECT_TRUE(tasks.ChartOptions == (TqvKLChartOptions{klctShowLegend, klctShow3D}));
    EXPECT_EQ(tasks.FilterRecordLimit, 0);
    EXPECT_EQ(tasks.GroupBy, klgbtdNone);
    EXPECT_EQ(tasks.FilterState, klfstdOpen);
    EXPECT_EQ(tasks.FilterTaskPool, klftpOff);
    EXPECT_TRUE(tasks.ShowPreviewHint);
    EXPECT_TRUE(tasks.FilterPriority.empty());
    EXPECT_TRUE(tasks.FilterStatus.empty());
    const TKLTodoViewSettings templates = KLReadTodoViewSettings(kTodoSection, true);
    EXPECT_FALSE(templates.ShowPreviewHint);
    EXPECT_EQ(templates.GroupBy, klgbtdTodoGroup);
    EXPECT_TRUE(templates.GroupByCategory);
    // a stored value wins
    KLWriteUserParam(kTodoSection, QStringLiteral("GroupBy"), int(klgbtdNone));
    // klgbtdNone is the default of the other list, so this shows that the reader tells a stored
    // "none" from a missing key instead of putting klgbtdTodoGroup in its place.
    EXPECT_EQ(KLReadTodoViewSettings(kTodoSection, true).GroupBy, klgbtdNone);
}

// Two kinds of bad value are covered: text where a number is expected, and numbers outside the
// enum, both above it (21, 25) and below it (-1). Each falls back by itself to the default of its
// key, and for the state filter that is klfstdOpen rather than the absence of a filter.
TEST_F(TodoViewSettings, UnreadableOrOutOfRangeKeysReadAsTheirDefaults)
{
    KLWriteUserParam(kTodoSection, QStringLiteral("ChartMode"), QStringLiteral("Torte"));
    KLWriteUserParam(kTodoSection, QStringLiteral("GroupBy"), 21);
    KLWriteUserParam(kTodoSection, QStringLiteral("FilterState"), 25);
    KLWriteUserParam(kTodoSection, QStringLiteral("FilterTaskpool"), -1);
    KLWriteUserParam(kTodoSection, QStringLiteral("FilterStatus"), QStringLiteral("alle"));
    const TKLTodoViewSettings r = KLReadTodoViewSettings(kTodoSection, false);
    EXPECT_EQ(r.ChartMode, klcmNone);
    EXPECT_EQ(r.GroupBy, klgbtdNone);
    EXPECT_EQ(r.FilterState, klfstdOpen);
    EXPECT_EQ(r.FilterTaskPool, klftpOff);
    EXPECT_TRUE(r.FilterStatus.empty());
}

// Chart mode, chart options and record limit are not taken from the filter but passed beside it,
// which is why both functions carry them as extra arguments.
TEST(TodoViewSettingsOfAList, TheListsValuesGoIntoTheSettingsAndBack)
{
    TKLTodoFilter f;
    f.GroupBy = klgbtdPriority;
    f.FilterState = klfstdAll;
    f.FilterStatus = todoStates({3});
    f.FilterTaskPool = klftpOnly;
    const TKLTodoViewSettings s = KLTodoViewSettingsOf(f, klcmShowTimes, {klctShowLegend}, 50);
    // The targets start out different from the expected results, with no chart, no options and a
    // limit of 0, so the assertions hold only if the call fills them in.
    TKLTodoFilter back;
    TKLChartMode mode = klcmNone;
    TqvKLChartOptions options;
    int limit = 0;
    KLApplyTodoViewSettings(s, back, mode, options, limit);
    EXPECT_EQ(back.GroupBy, klgbtdPriority);
    EXPECT_EQ(back.FilterState, klfstdAll);
    EXPECT_EQ(todoMembersOf(back.FilterStatus), QList<int>{3});
    EXPECT_EQ(back.FilterTaskPool, klftpOnly);
    EXPECT_EQ(mode, klcmShowTimes);
    EXPECT_TRUE(options == TqvKLChartOptions{klctShowLegend});
    EXPECT_EQ(limit, 50);
    // The limit arrives twice, in the separate argument and in the filter itself. It was never set
    // on f, so this 50 can only stem from the argument given to KLTodoViewSettingsOf.
    EXPECT_EQ(back.LimitRecordCount, 50);
}

TEST(TodoPresetViews, SixNamedViewsWithTheirFiltersAndSortColumns)
{
    const QList<TKLTodoPresetView> views = KLTodoPresetViews(false);
    // Stops the test on a wrong count, because the loop and the checks after it index the list
    // directly up to 5.
    ASSERT_EQ(views.size(), 6);
    const QStringList names{QStringLiteral("Ungelesene"),
                            QStringLiteral("Noch zu erledigen [Geschätzt/Benötigt]"),
                            QStringLiteral("Angefangene [Geschätzt/Benötigt]"),
                            QStringLiteral("Bereits erledigt diese Woche [Geschätzt/Benötigt]"),
                            QStringLiteral("Erledigte Aufgaben für diese Woche gegenprüfen [Mitarbeiter]"),
                            QStringLiteral("Wichtige Aufgaben [Priorität]")};
    const TqvKLTreeTodoFilterState states[] = {klfstdUnread,       klfstdOpen,         klfstdStarted,
                                               klfstdDoneThisWeek, klfstdDoneThisWeek, klfstdOpen};
    // Views 3 and 4 are the exceptions in this loop: both show what was done this week, sorted
    // descending by column 2, where the others sort ascending by column 11. View 4 differs from
    // view 3 by its grouping by user.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(views[i].name, names[i]);
        EXPECT_EQ(views[i].filterState, states[i]) << i;
        EXPECT_EQ(views[i].autoSizeColumn, 12) << i;
        EXPECT_EQ(views[i].sortDescending, i == 3 || i == 4) << i;
        EXPECT_EQ(views[i].sortColumn, i == 3 || i == 4 ? 2 : 11) << i;
        EXPECT_EQ(views[i].groupBy, i == 4 ? klgbtdUser : klgbtdNone) << i;
        EXPECT_TRUE(views[i].columns.contains(kltcActions)) << i;
    }
    // Views 1 and 5 share the filter state klfstdOpen, and the priority filter is what sets view 5
    // apart.
    EXPECT_TRUE(views[5].priority == (TKLPriorities{klpriASAP, klpriHighest, klpriHigh}));
    EXPECT_TRUE(views[0].priority.empty());
    EXPECT_TRUE(views[0].columns == (TqvKLTreeTodoColumns{kltcDueDate, kltcDate, kltcCreator, kltcTaskstate,
                                                          kltcPriority, kltcSubject, kltcMinutesEstimated,
                                                          kltcActions}));
    EXPECT_TRUE(views[2].columns.contains(kltcTaskstateComment));
    EXPECT_FALSE(views[1].columns.contains(kltcTaskstateComment));
    EXPECT_TRUE(views[4].columns == views[3].columns);
    EXPECT_TRUE(views[5].columns == views[0].columns);
}

// The argument is the single-user flag. Views 0 and 5 have equal columns, so the creator must
// vanish from both, and the due date is checked to show that the other columns are not dropped
// with it.
TEST(TodoPresetViews, ASingleUserInstallationLeavesTheCreatorOut)
{
    const QList<TKLTodoPresetView> views = KLTodoPresetViews(true);
    EXPECT_FALSE(views[0].columns.contains(kltcCreator));
    EXPECT_FALSE(views[5].columns.contains(kltcCreator));
    EXPECT_TRUE(views[0].columns.contains(kltcDueDate));
}

// Both conditions must hold: a count of saved views of 0 and klopCreatePresetConfigs among the
// options. One saved view is enough to hold the presets back.
TEST(TodoPresetViews, OnlyWithoutSavedViewsAndWhenTheTreeAsksForThem)
{
    EXPECT_TRUE(KLTodoPresetViewsWanted(0, {klopCreatePresetConfigs}));
    EXPECT_FALSE(KLTodoPresetViewsWanted(1, {klopCreatePresetConfigs}));
    EXPECT_FALSE(KLTodoPresetViewsWanted(0, {}));
}

TEST(TodoTemplateMode, OnlyTemplatesByPackageWithCategoriesAndNoPreview)
{
    TKLTodoFilter f;
    // Switched on first, so that the false at the end proves that the call turned it off.
    f.ShowPreviewHint = true;
    KLApplyTodoTemplateMode(f);
    EXPECT_FALSE(f.nt);
    EXPECT_TRUE(f.templateList());
    EXPECT_TRUE(f.has(kloeShowTemplatesOnly));
    EXPECT_TRUE(f.has(kloeMultiLine));
    EXPECT_EQ(f.GroupBy, klgbtdTodoGroup);
    EXPECT_TRUE(f.GroupByCategory);
    EXPECT_FALSE(f.ShowPreviewHint);
}

// Every right, several users, a chart, Excel on.
TKLTodoToolbarInput everyTodoRight()
{
    // Flags left out here, such as readOnly, singleUser, templateList and userHasOutlook, keep the
    // defaults of the struct. The cases further down switch them on one at a time.
    TKLTodoToolbarInput in;
    in.createTasks = in.editTasks = in.deleteTasks = in.viewTasks = in.startTasks = true;
    in.viewTimestamps = in.exportData = in.useExcel = in.chartAttached = true;
    return in;
}

TEST(TodoToolbarCommands, EveryRightOffersTheTaskListsButtons)
{
    const TqvKLTreeTodoPopupmenuCommands c = KLTodoAvailableToolbarCommands(everyTodoRight());
    for (TqvKLTreeTodoPopupmenuCommand m :
         {pmctRefresh, pmctFilterRecordLimitOpenPopupMenu, pmctCollapseAll, pmctExpandAll, pmctGroupByOpenPopupmenu,
          pmctExportToExcel, pmctFilterCategoryOpenPopupMenu, pmctFilterPriorityOpenPopupMenu,
          pmctFilterTaskstateOpenPopupMenu, pmctNewOpenPopupmenu, pmctNew, pmctNewFromtemplate, pmctEdit,
          pmctDelete, pmctFilterTaskPoolToggle, pmctPrint, pmctPrintTodo, pmctStartTodo, pmctStopTodo,
          pmctStartTodoRetroactively, pmctStartTodoWithComment, pmctMarkActiveTodoAsDone, pmctFilterOpenPopupmenu,
          pmctShowChartOpenPopupmenu, pmctPreviewSwitch})
        EXPECT_TRUE(c.contains(m)) << int(m);
    // These three stay away even with every right, because they depend on the kind of list or on
    // Outlook and not on a permission.
    for (TqvKLTreeTodoPopupmenuCommand m : {pmctAddTodoGroup, pmctSendTasksToOutlook, pmctImportTasksFromOutlook})
        EXPECT_FALSE(c.contains(m)) << int(m);
}

// Each row changes a single fact of the full input and names the commands that must then be
// missing or present. Several reasons can remove the same button: the export command 103 goes
// without the right, without Excel and with the action disabled.
TEST(TodoToolbarCommands, RightsOptionsAndTheListNarrowTheButtons)
{
    const struct {
        const char *what;
        // A plain function pointer is enough, since the lambdas in the rows capture nothing.
        void (*change)(TKLTodoToolbarInput &);
        QList<int> gone;
        // Asserts presence after the change only. A command listed here may have been offered
        // before, so a row can also use it to say that a button survives.
        QList<int> added;
    } cases[] = {
        {"read-only", [](TKLTodoToolbarInput &i) { i.readOnly = true; }, {0, 1, 2, 3, 4}, {}},
        {"no create right", [](TKLTodoToolbarInput &i) { i.createTasks = false; }, {0, 1, 2}, {}},
        {"new disabled", [](TKLTodoToolbarInput &i) { i.treeOptions.include(klopActionDisabledNew); }, {0, 1, 2}, {}},
        {"no delete right", [](TKLTodoToolbarInput &i) { i.deleteTasks = false; }, {4}, {}},
        {"single user", [](TKLTodoToolbarInput &i) { i.singleUser = true; }, {21}, {}},
        {"no view right", [](TKLTodoToolbarInput &i) { i.viewTasks = false; }, {5, 12}, {}},
        {"no start right", [](TKLTodoToolbarInput &i) { i.startTasks = false; }, {126, 128, 129, 130}, {9}},
        {"starting off", [](TKLTodoToolbarInput &i) { i.options.include(kloeDisableTodoStart); }, {9, 126, 130}, {}},
        {"no chart", [](TKLTodoToolbarInput &i) { i.chartAttached = false; }, {39}, {}},
        {"no export right", [](TKLTodoToolbarInput &i) { i.exportData = false; }, {103}, {}},
        {"Excel off", [](TKLTodoToolbarInput &i) { i.useExcel = false; }, {103}, {}},
        {"export disabled", [](TKLTodoToolbarInput &i) { i.treeOptions.include(klopActionDisabledExport); }, {103}, {}},
        {"templates", [](TKLTodoToolbarInput &i) { i.templateList = true; }, {1, 5, 12, 9, 126, 40}, {102, 0, 2}},
        {"outlook", [](TKLTodoToolbarInput &i) { i.userHasOutlook = true; }, {}, {71, 72, 73}},
    };
    for (const auto &c : cases) {
        // A fresh input for each row keeps the changes from adding up across the table.
        TKLTodoToolbarInput in = everyTodoRight();
        c.change(in);
        const TqvKLTreeTodoPopupmenuCommands got = KLTodoAvailableToolbarCommands(in);
        for (int g : c.gone)
            EXPECT_FALSE(got.contains(TqvKLTreeTodoPopupmenuCommand(g))) << c.what << " " << g;
        for (int a : c.added)
            EXPECT_TRUE(got.contains(TqvKLTreeTodoPopupmenuCommand(a))) << c.what << " " << a;
        // The preview button is tied to none of these facts and must outlast each change, the
        // template list and read-only mode included.
        EXPECT_TRUE(got.contains(pmctPreviewSwitch)) << c.what;
    }
}

// Seeding only fills in commands the map does not know yet. The entry for pmctNew is already there
// as false and stays false, although a new button of its kind would start visible.
TEST(TodoToolbarCommands, NewButtonsAreShownExceptEditOutlookAndExcelAndTheUsersChoiceStays)
{
    std::map<int, bool> visible{{int(pmctNew), false}};
    KLSeedTodoVisibleButtons(visible, {pmctNew, pmctEdit, pmctRefresh, pmctExportToExcel, pmctImportEmailsFromOutlook});
    EXPECT_FALSE(visible.at(int(pmctNew)));
    EXPECT_FALSE(visible.at(int(pmctEdit)));
    EXPECT_TRUE(visible.at(int(pmctRefresh)));
    EXPECT_FALSE(visible.at(int(pmctExportToExcel)));
    EXPECT_FALSE(visible.at(int(pmctImportEmailsFromOutlook)));
    // One entry from before plus four seeded ones; pmctNew is not entered a second time.
    EXPECT_EQ(visible.size(), 5u);
}

} // namespace
} // namespace kl::test
