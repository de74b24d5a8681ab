// The task list's toolbar without widgets: the buttons of both toolbars in
// their order, which command buttons the rights, options and modules show,
// the captions, pictures and pressed buttons that follow the list's
// settings, the New button with and without templates, and the width and
// alignment of the narrow columns.

#include "kl_qstringprint.h"
#include "tasktoolbar.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::test {
namespace {

// Checks the toolbar as plain data, from the button list down to single captions, picture numbers
// and column widths, by feeding structs of facts to free functions. Buttons are looked up by tag
// in the returned vector, and the pointer handed back is valid only as long as that vector lives
// and is null when no button has the tag. The visibility rules run as a parameterised suite whose
// cases all start from one set of facts that allows nearly everything. The status tests at the end
// change one filter object step by step, so the order of their statements counts.
const TKLTodoToolbutton *buttonOf(const std::vector<TKLTodoToolbutton> &buttons, int tag)
{
    const auto it = std::find_if(buttons.begin(), buttons.end(), [tag](const TKLTodoToolbutton &b) {
        // Separators are passed over whatever tag they carry, so a lookup cannot end on one in
        // place of a button.
        return b.kind != TKLTreeButtonKind::Separator && b.tag == tag;
    });
    return it == buttons.end() ? nullptr : &*it;
}

// Flattens the list into captions in their order, with a bar in front of separators so that they
// cannot be mistaken for a button of the same text.
QStringList namesOf(const std::vector<TKLTodoToolbutton> &buttons)
{
    QStringList names;
    for (const TKLTodoToolbutton &b : buttons)
        names << (b.kind == TKLTreeButtonKind::Separator ? u'|' + b.caption : b.caption);
    return names;
}

TEST(TodoToolbuttons, TheTaskListsButtonsInTheirOrderWithoutHotKeyMarks)
{
    TKLTodoToolbarLayoutInput in;
    in.showButtonRefresh = true;
    in.chartAssigned = true;
    in.previewAssigned = true;
    const std::vector<TKLTodoToolbutton> b = KLTodoToolbuttons(in);
    // One joined string checks captions, order and the places of the separators at once. No
    // caption contains an ampersand here, whereas the caption for the New button tested further
    // down still carries its hot key mark.
    EXPECT_EQ(namesOf(b).join(u','),
              QStringLiteral("Hilfe,|sepHelp,Ansicht,|sepConfigs,Sichtbarkeit,|sepVisibility,< Alle >,"
                             "Allg. Aufgabenpool,Priorität,Kategorie,Status,Anzeigefilter,Gruppierung,|sepFilter,"
                             "Aufgaben von Outlook,Aufgaben nach Outlook,E-Mail-Import,|sepOutlook,Export,|sepExport,"
                             "Zu,Auf,|sepCollapse,Laufende Aufgabe erledigt,Stopp,Start,|sepStart,Chart,|sepChart,"
                             "Aktualisieren,|sepRefresh,Vorschau,Drucken,Bearbeiten,Löschen,Neue Aufgabe"));
    // the help button only with its option; stop and "done" start hidden
    EXPECT_FALSE(buttonOf(b, kTodoHelpButtonTag)->visible);
    EXPECT_FALSE(buttonOf(b, pmctStopTodo)->visible);
    EXPECT_FALSE(buttonOf(b, pmctMarkActiveTodoAsDone)->visible);
    // Start is visible while stop and "done" are not, which is the state before anything is known
    // about a running task. KLTodoCheckVisible later decides with the actual facts.
    EXPECT_TRUE(buttonOf(b, pmctStartTodo)->visible);
    // The remaining checks pick out single buttons for what the joined captions cannot show: the
    // pictures of the menu, the kind of button and the hint.
    EXPECT_EQ(buttonOf(b, pmctFilterCategoryOpenPopupMenu)->menuImages, TKLTodoMenuImages::Categories);
    EXPECT_EQ(buttonOf(b, pmctFilterRecordLimitOpenPopupMenu)->kind, TKLTreeButtonKind::DropDownChecks);
    EXPECT_EQ(buttonOf(b, pmctFilterOpenPopupmenu)->kind, TKLTreeButtonKind::DropDown);
    EXPECT_EQ(buttonOf(b, pmctPreviewSwitch)->kind, TKLTreeButtonKind::Check);
    EXPECT_EQ(buttonOf(b, pmctNew)->hint, QStringLiteral("Neue Aufgabe anlegen"));
    EXPECT_EQ(buttonOf(b, pmctFilterRecordLimitOpenPopupMenu)->hint, QStringLiteral("Anzahl einzulesender Aufgaben"));
}

// Three switches differ from the test above. Without the task list the view button is gone and a
// button for a new task package appears, and with starting disabled there is no start button.
TEST(TodoToolbuttons, TheTemplateListASeparateFilterToolbarAndNoStartingChangeTheSet)
{
    TKLTodoToolbarLayoutInput in;
    in.taskList = false;
    in.filterToolbarIsMain = false;
    in.disableTodoStart = true;
    const std::vector<TKLTodoToolbutton> b = KLTodoToolbuttons(in);
    const QStringList names = namesOf(b);
    EXPECT_FALSE(names.contains(QStringLiteral("Ansicht")));
    EXPECT_FALSE(names.contains(QStringLiteral("|sepFilter")));
    EXPECT_FALSE(names.contains(QStringLiteral("Start")));
    EXPECT_FALSE(names.contains(QStringLiteral("Chart")));
    EXPECT_TRUE(names.contains(QStringLiteral("Neues Aufgabenpaket")));
    EXPECT_EQ(buttonOf(b, pmctNew)->hint, QStringLiteral("Neue Aufgabenvorlage"));
    EXPECT_EQ(buttonOf(b, pmctDelete)->hint, QStringLiteral("Aufgabenvorlage löschen"));
    // When the filter toolbar is not the main one, the filter buttons are still part of the same
    // list but marked for the other side, and the separator that closed their group in the single
    // toolbar is left out.
    EXPECT_EQ(buttonOf(b, pmctGroupByOpenPopupmenu)->side, TKLTodoToolbarSide::Filter);
    // The input is otherwise unchanged, so the empty result is due to this flag alone: at design
    // time no buttons are made.
    in.designing = true;
    EXPECT_TRUE(KLTodoToolbuttons(in).empty());
}

// The starting point of the visibility cases, in which a button is shown unless a case takes
// something away.
TKLTodoVisibleFacts allowedFacts()
{
    TKLTodoVisibleFacts f;
    f.createRight = f.viewRight = f.editRight = f.deleteRight = f.exportRight = f.startRight = f.taskPoolRight = true;
    f.outlookModule = f.useExcel = f.showButtonRefresh = f.someRootHasChildren = true;
    f.chartAssigned = f.previewAssigned = true;
    // Collapse and expand need a grouped list with children, so a grouping is set here along with
    // someRootHasChildren.
    f.view.GroupBy = klgbtdUser;
    // The running task and the selected one differ, which lets start and stop be visible together.
    // One case sets the selected key to the running one in lower case and still expects start to
    // be hidden, so the two keys are compared without regard to case.
    f.runningTodo_nr = QStringLiteral("{A0000000-0000-4000-8000-000000000001}");
    f.keyTodo_nr = QStringLiteral("{A0000000-0000-4000-8000-000000000002}");
    return f;
}

// One row of the suite. The command is a plain int, the form KLTodoCheckVisible takes it in, and
// change edits the allowed facts before the check; the name also becomes part of the test's name.
struct VisibleCase {
    const char *name;
    int command;
    std::function<void(TKLTodoVisibleFacts &)> change;
    bool visible;
};

// Carries no state of its own. Each case makes its own copy of the facts in the test body, so
// cases cannot influence each other.
class TodoCheckVisible : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(TodoCheckVisible, FollowsRightsOptionsAndState)
{
    TKLTodoVisibleFacts f = allowedFacts();
    GetParam().change(f);
    EXPECT_EQ(KLTodoCheckVisible(GetParam().command, f), GetParam().visible);
}

// For the cases that expect the starting facts themselves to show a button. Without them, a button
// that is hidden for some other reason would make the matching "hidden" cases pass for nothing.
const auto kNoChange = [](TKLTodoVisibleFacts &) {};

// The Outlook rows are easy to mix up: importing tasks creates them here, so it needs the create
// right but not the Outlook module, while handing tasks over to Outlook needs the module but not
// the create right. The last row refuses a button through the buttonAllowed callback, which
// overrules even the grouping button that is otherwise shown without any rights.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodoCheckVisible,
    ::testing::Values(
        VisibleCase{"start shown", pmctStartTodo, kNoChange, true},
        VisibleCase{"start column shown hides start", pmctStartTodo,
                    [](TKLTodoVisibleFacts &f) { f.startStopColumnShown = true; }, false},
        VisibleCase{"start column shown hides stop", pmctStopTodo,
                    [](TKLTodoVisibleFacts &f) { f.startStopColumnShown = true; }, false},
        VisibleCase{"stop with a running task", pmctStopTodo, kNoChange, true},
        VisibleCase{"no stop without a running task", pmctStopTodo,
                    [](TKLTodoVisibleFacts &f) { f.runningTodo_nr.clear(); }, false},
        VisibleCase{"no start on the running task", pmctStartTodo,
                    [](TKLTodoVisibleFacts &f) { f.keyTodo_nr = f.runningTodo_nr.toLower(); }, false},
        VisibleCase{"no start without the right", pmctStartTodo,
                    [](TKLTodoVisibleFacts &f) { f.startRight = false; }, false},
        VisibleCase{"no start with starting switched off", pmctStartTodo,
                    [](TKLTodoVisibleFacts &f) { f.view.OptionsExt.include(kloeDisableTodoStart); }, false},
        VisibleCase{"no start in the template list", pmctStartTodo, [](TKLTodoVisibleFacts &f) { f.view.nt = false; },
                    false},
        VisibleCase{"running done", pmctMarkActiveTodoAsDone, kNoChange, true},
        VisibleCase{"new without right", pmctNew, [](TKLTodoVisibleFacts &f) { f.createRight = false; }, false},
        VisibleCase{"new before the rights are read", pmctNew,
                    [](TKLTodoVisibleFacts &f) {
                        // A missing right hides the New button only once the rights have been
                        // read. With the cache still empty the button stays, so both facts have to
                        // be set to reach this case.
                        f.createRight = false;
                        f.rightsCacheEmpty = true;
                    },
                    true},
        VisibleCase{"new menu needs the right even then", pmctNewOpenPopupmenu,
                    [](TKLTodoVisibleFacts &f) {
                        // The same two facts as in the case before, with the opposite result: the
                        // menu button makes no allowance for rights that are not read yet.
                        f.createRight = false;
                        f.rightsCacheEmpty = true;
                    },
                    false},
        VisibleCase{"delete read-only", pmctDelete, [](TKLTodoVisibleFacts &f) { f.readOnly = true; }, false},
        VisibleCase{"edit disabled", pmctEdit, [](TKLTodoVisibleFacts &f) { f.actionDisabledEdit = true; }, false},
        VisibleCase{"print in the template list", pmctPrint, [](TKLTodoVisibleFacts &f) { f.view.nt = false; },
                    false},
        VisibleCase{"task pool single-user", pmctFilterTaskPoolToggle,
                    [](TKLTodoVisibleFacts &f) { f.singleUser = true; }, false},
        VisibleCase{"task pool without right", pmctFilterTaskPoolToggle,
                    [](TKLTodoVisibleFacts &f) { f.taskPoolRight = false; }, false},
        VisibleCase{"collapse ungrouped", pmctCollapseAll,
                    [](TKLTodoVisibleFacts &f) { f.view.GroupBy = klgbtdNone; }, false},
        VisibleCase{"collapse by category", pmctExpandAll,
                    [](TKLTodoVisibleFacts &f) {
                        // Ungrouped alone hides the button, as an earlier row shows. Grouping by
                        // category is enough to bring it back.
                        f.view.GroupBy = klgbtdNone;
                        f.view.GroupByCategory = true;
                    },
                    true},
        VisibleCase{"collapse without children", pmctCollapseAll,
                    [](TKLTodoVisibleFacts &f) { f.someRootHasChildren = false; }, false},
        VisibleCase{"outlook import without create", pmctImportTasksFromOutlook,
                    [](TKLTodoVisibleFacts &f) { f.createRight = false; }, false},
        VisibleCase{"task import without Outlook", pmctImportTasksFromOutlook,
                    [](TKLTodoVisibleFacts &f) { f.outlookModule = false; }, true},
        VisibleCase{"mail import without Outlook", pmctImportEmailsFromOutlook,
                    [](TKLTodoVisibleFacts &f) { f.outlookModule = false; }, true},
        VisibleCase{"hand-over without Outlook", pmctSendTasksToOutlook,
                    [](TKLTodoVisibleFacts &f) { f.outlookModule = false; }, false},
        VisibleCase{"outlook send without create", pmctSendTasksToOutlook,
                    [](TKLTodoVisibleFacts &f) { f.createRight = false; }, true},
        VisibleCase{"export without Excel", pmctExportToExcel, [](TKLTodoVisibleFacts &f) { f.useExcel = false; },
                    false},
        VisibleCase{"package needs edit", pmctAddTodoGroup, [](TKLTodoVisibleFacts &f) { f.editRight = false; },
                    false},
        VisibleCase{"display filter in the template list", pmctFilterOpenPopupmenu,
                    [](TKLTodoVisibleFacts &f) { f.view.nt = false; }, false},
        VisibleCase{"grouping always", pmctGroupByOpenPopupmenu,
                    [](TKLTodoVisibleFacts &f) {
                        // Replaces all facts with a default set, so none of the rights given above
                        // remain. The read-only flag has to be set afterwards, as the assignment
                        // would wipe it out.
                        f = TKLTodoVisibleFacts{};
                        f.readOnly = true;
                    },
                    true},
        VisibleCase{"the base refuses the button", pmctGroupByOpenPopupmenu,
                    [](TKLTodoVisibleFacts &f) { f.buttonAllowed = [](int tag) { return tag != 80; }; }, false}),
    [](const ::testing::TestParamInfo<VisibleCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "delete
        // read-only" becomes delete_read_only. The names must also stay distinct after this
        // replacement.
        std::string name = info.param.name;
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                        '_');
        return name;
    });

// Uses a single filter object in three stages: nothing set, each filter set, and two special cases
// on top of that.
TEST(TodoToolbarStatus, RecordLimitGroupingAndFilterPicturesFollowTheSettings)
{
    TKLTodoFilter view;
    view.FilterState = klfstdDone;
    EXPECT_EQ(KLTodoRecordLimitCaption(0), QStringLiteral("< Alle >"));
    EXPECT_EQ(KLTodoRecordLimitCaption(100), QStringLiteral("Anzahl: 100"));
    // The name of the grouping is passed in, yet ignored as long as the list is not grouped. With
    // a grouping set the same argument gives "G:Projekt".
    EXPECT_EQ(KLTodoGroupByButtonCaption(view, QStringLiteral("Projekt")), QStringLiteral("Gruppierung"));
    // Pairs of button tag and picture number in a fixed order, which the comparison includes and
    // the index access at the end relies on.
    const QList<TKLTodoButtonImage> plain{{80, 65}, {123, 105}, {122, 99}, {40, 124}, {21, 100}, {124, 35}, {69, 315}};
    EXPECT_EQ(KLTodoFilterButtonImages(view), plain);
    view.GroupBy = klgbtdProject;
    view.LimitRecordCount = 100;
    view.FilterPriority.include(klpriHigh);
    view.FilterCategory_Nr = QStringLiteral("{A0000000-0000-4000-8000-000000000009}");
    view.FilterState = klfstdAll;
    view.FilterTaskPool = klftpMixed;
    view.FilterStatus.include(3);
    EXPECT_EQ(KLTodoGroupByButtonCaption(view, QStringLiteral("Projekt")), QStringLiteral("G:Projekt"));
    // The tags and their order are as before; the picture is different for each of the seven
    // buttons.
    const QList<TKLTodoButtonImage> set{{80, 106}, {123, 122}, {122, 121}, {40, 35}, {21, 120}, {124, 124}, {69, 323}};
    EXPECT_EQ(KLTodoFilterButtonImages(view), set);
    EXPECT_TRUE(KLTodoPressedButtons(view).taskPool);
    // open tasks or those in one's charge; a state filter holding "all"
    view.FilterState = klfstdDueToday;
    view.FilterShowIncharge = true;
    // State 3 is still in the set from above. Adding 30 makes the picture go back from 124 to 35,
    // the one for no state filter, so "all" outweighs the single states beside it.
    view.FilterStatus.include(30);
    const QList<TKLTodoButtonImage> images = KLTodoFilterButtonImages(view);
    EXPECT_EQ(images[3], (TKLTodoButtonImage{40, 110}));
    EXPECT_EQ(images[5], (TKLTodoButtonImage{124, 35}));
}

// Goes through three settings of one filter object. The caption changes together with the
// drop-down, and the hint depends on the kind of list alone.
TEST(TodoToolbarStatus, TheNewButtonIsADropDownOnlyInTheTaskListWithTemplates)
{
    TKLTodoFilter view;
    TKLTodoNewButton b = KLTodoNewButton(view);
    EXPECT_FALSE(b.dropDown);
    EXPECT_EQ(b.caption, QStringLiteral("&Neu"));
    EXPECT_EQ(b.hint, QStringLiteral("Neue Aufgabe anlegen"));
    view.OptionsExt.include(kloeUseNewFromTemplate);
    b = KLTodoNewButton(view);
    EXPECT_TRUE(b.dropDown);
    EXPECT_EQ(b.caption, QStringLiteral("&Neue Aufgabe"));
    EXPECT_EQ(b.hint, QStringLiteral("Neue Aufgabe anlegen"));
    view.nt = false;
    // The template option is still included from the step before, but it has no effect in this
    // list.
    b = KLTodoNewButton(view);
    EXPECT_FALSE(b.dropDown);
    EXPECT_EQ(b.hint, QStringLiteral("Neue Aufgabenvorlage"));
}

// Being first overrides the alignment a column would have elsewhere: the number column is
// right-aligned in second place and left-aligned in first. The last field is the fixed width, and
// an empty one leaves the column without it, as for subject and progress.
TEST(TodoToolbarStatus, NarrowColumnsAreFixedAndCentredTheFirstLeftAligned)
{
    using L = TKLTodoColumnLayout;
    namespace c = todocol;
    const std::vector<int> columns{c::vtcTaskstate, c::vtcTodoNumber, c::vtcPriority, c::vtcSubject, c::vtcProgress,
                                   c::vtcActions};
    const std::vector<L> ungrouped{{c::vtcTaskstate, Qt::AlignLeft, 44}, {c::vtcTodoNumber, Qt::AlignRight, 60},
                                   {c::vtcPriority, Qt::AlignHCenter, 24}, {c::vtcSubject, Qt::AlignLeft, {}},
                                   {c::vtcProgress, Qt::AlignHCenter, {}}, {c::vtcActions, Qt::AlignHCenter, 24}};
    EXPECT_EQ(KLTodoColumnLayouts(columns, false), ungrouped);
    // Grouping widens the first column: the state column goes from 44 to 74 and the number column
    // from 60 to 110. The actions column keeps its 24 either way.
    EXPECT_EQ(KLTodoColumnLayouts(columns, true)[0], (L{c::vtcTaskstate, Qt::AlignLeft, 74}));
    EXPECT_EQ(KLTodoColumnLayouts({c::vtcTodoNumber, c::vtcSubject}, true)[0], (L{c::vtcTodoNumber, Qt::AlignLeft, 110}));
    EXPECT_EQ(KLTodoColumnLayouts({c::vtcTodoNumber}, false)[0], (L{c::vtcTodoNumber, Qt::AlignLeft, 60}));
    EXPECT_EQ(KLTodoColumnLayouts({c::vtcActions}, true)[0], (L{c::vtcActions, Qt::AlignLeft, 24}));
    // The chart is shown for a real mode and hidden for klcmNone; the mode is the only input.
    EXPECT_TRUE(KLTodoChartVisible(klcmShowTimes));
    EXPECT_FALSE(KLTodoChartVisible(klcmNone));
}

} // namespace
} // namespace kl::test
