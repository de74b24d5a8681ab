// The list of a project's employees without a database: its commands'
// enabling and rights, its menus, its sort order and its row colours.
#include "userprojectslistrules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kl;

namespace {

// Baseline for the rights tests: rights held, a key present, and one existing row selected out of
// three. Fields not set here keep the defaults of TUserProjectsCommandState, and the tests rely on
// those defaults not blocking anything: the plain "assign" case expects an enabled command without
// any change. A new field whose default blocks a command has to be set here too.
TUserProjectsCommandState allowed()
{
    TUserProjectsCommandState s;
    s.rightAssign = s.rightEditUser = s.rightViewUser = s.rightTodo = s.rightTimeAdd = true;
    s.hasKey = s.rowExists = s.hasSQL = true;
    s.selectedCount = 1;
    s.rowCount = 3;
    return s;
}

// One deviation from the baseline and the enabling expected after it. The text in what is printed
// on a failure, since the command itself is just a number.
struct EnableCase {
    const char *what;
    int command;
    std::function<void(TUserProjectsCommandState &)> change;
    bool enabled;
};

TEST(UserProjectsList, CommandsAreEnabledByRightsOptionsAndRows)
{
    // The table pairs a permitted case with cases that differ from the baseline in one field, so a
    // failure names the condition at fault. Expanding needs rootHasChildren, which the baseline
    // leaves unset. Collapsing stays disabled even with children, because nothing is expanded.
    // Time entry stays enabled without rightTimeAdd; that right is checked when the command runs.
    const EnableCase cases[] = {
        {"assign", pmcupNew, [](auto &) {}, true},
        {"assign without the right", pmcupNew, [](auto &s) { s.rightAssign = false; }, false},
        {"assign read-only", pmcupNew, [](auto &s) { s.readOnly = true; }, false},
        {"assign, tree disabled", pmcupNew, [](auto &s) { s.treeEnabled = false; }, false},
        {"open", pmcupEdit, [](auto &) {}, true},
        {"open without a key", pmcupEdit, [](auto &s) { s.hasKey = false; }, false},
        {"open, edit disabled", pmcupEdit, [](auto &s) { s.disabledEdit = true; }, false},
        {"withdraw", pmcupDelete, [](auto &) {}, true},
        {"withdraw a system user", pmcupDelete, [](auto &s) { s.systemUser = true; }, false},
        {"withdraw two rows", pmcupDelete, [](auto &s) { s.selectedCount = 2; }, false},
        {"withdraw a missing row", pmcupDelete, [](auto &s) { s.rowExists = false; }, false},
        {"print", pmcupPrint, [](auto &) {}, true},
        {"print an empty list", pmcupPrint, [](auto &s) { s.rowCount = 0; }, false},
        {"expand without groups", pmcupExpandAll, [](auto &) {}, false},
        {"expand groups", pmcupExpandAll, [](auto &s) { s.rootHasChildren = true; }, true},
        {"collapse nothing open", pmcupCollapseAll, [](auto &s) { s.rootHasChildren = true; }, false},
        {"time entry always", pmcupManualEntry, [](auto &s) { s.rightTimeAdd = false; }, true},
        {"group by project always", pmcupGroupByProject, [](auto &s) { s.readOnly = true; }, true},
    };
    for (const EnableCase &c : cases) {
        // A fresh baseline for each case. With one shared state the changes would add up, and a
        // later case could be disabled by an earlier one's change.
        TUserProjectsCommandState s = allowed();
        c.change(s);
        EXPECT_EQ(UserProjectsCheckEnabled(s, c.command), c.enabled) << c.what;
    }
}

// Enabling and running are separate checks. pmcupManualEntry shows the difference: it remains
// enabled without rightTimeAdd in the test above, but UserProjectsMayRun refuses it here. Setting
// the price group is listed twice because either the missing assign right or read-only is enough
// to refuse it.
TEST(UserProjectsList, CommandsCheckTheirRightWhenTheyRun)
{
    const std::pair<int, std::function<void(TUserProjectsCommandState &)>> refused[] = {
        {pmcupNew, [](auto &s) { s.rightAssign = false; }},
        {pmcupDelete, [](auto &s) { s.rightAssign = false; }},
        {pmcupSetPricegroup, [](auto &s) { s.rightAssign = false; }},
        {pmcupEdit, [](auto &s) { s.rightEditUser = false; }},
        {pmcupManualEntry, [](auto &s) { s.rightTimeAdd = false; }},
        {pmcupNewTodo, [](auto &s) { s.rightTodo = false; }},
        {pmcupSetPricegroup, [](auto &s) { s.readOnly = true; }},
    };
    for (const auto &[command, change] : refused) {
        TUserProjectsCommandState s = allowed();
        // Checked before the change as well, so that the refusal below can come only from the one
        // changed field and not from something the baseline lacks.
        EXPECT_TRUE(UserProjectsMayRun(s, command)) << command;
        change(s);
        EXPECT_FALSE(UserProjectsMayRun(s, command)) << command;
    }
}

// Turns a menu into a list of texts with "-" for a separator. Comparing such lists checks order
// and separators together with the captions, so a stray separator at an end or a doubled one fails
// too. Enabling, bold type and ticks are not covered and need checks of their own.
QStringList captions(const TKLTreeMenu &items)
{
    QStringList out;
    for (const TKLTreeMenuItem &i : items)
        out << (i.isSeparator() ? QStringLiteral("-") : i.caption);
    return out;
}

TEST(UserProjectsList, ThePopupMenuShowsWhatTheRightsAllow)
{
    TUserProjectsCommandState s = allowed();
    EXPECT_EQ(captions(UserProjectsPopupMenu(s)),
              (QStringList{QStringLiteral("Mitarbeiter öffnen"), QStringLiteral("-"),
                           QStringLiteral("Mitarbeiter zuordnen"), QStringLiteral("Mitarbeiterzuordnung löschen"),
                           QStringLiteral("-"), QStringLiteral("Nachtrag"), QStringLiteral("Neue Aufgabe")}));
    // The bold entry is the one for opening the employee. It is looked up with front(), so this
    // has to be checked while rightEditUser still puts that entry first.
    EXPECT_TRUE(UserProjectsPopupMenu(s).front().bold);
    // From here the changes add up in the same state. Without the edit right the open entry goes
    // together with the separator after it, and time entry and the new task go with theirs. Time
    // entry is thus hidden without its right, although the enabling check ignores that right. The
    // collapse and expand pair appears because rootHasChildren is now set.
    s.rightEditUser = false;
    s.rightTimeAdd = false;
    s.todoModule = false;
    s.rootHasChildren = true;
    EXPECT_EQ(captions(UserProjectsPopupMenu(s)),
              (QStringList{QStringLiteral("Mitarbeiter zuordnen"), QStringLiteral("Mitarbeiterzuordnung löschen"),
                           QStringLiteral("-"), QStringLiteral("Alles zuklappen"), QStringLiteral("Alles aufklappen")}));
    // read-only: nothing but the grouping commands
    s.readOnly = true;
    // The separator in front of the pair is gone as well, since no entry is left above it.
    EXPECT_EQ(captions(UserProjectsPopupMenu(s)),
              (QStringList{QStringLiteral("Alles zuklappen"), QStringLiteral("Alles aufklappen")}));
}

// A command that cannot run at the moment stays in the menu and is greyed, whereas a missing right
// removes it. Here two selected rows leave the delete entry present but disabled.
TEST(UserProjectsList, ThePopupMenusEntriesAreEnabledAsTheCommandsAre)
{
    TUserProjectsCommandState s = allowed();
    s.todoModule = true;
    s.rootHasChildren = true;
    s.selectedCount = 2;    // no deleting of several assignments at once
    s.anyExpanded = false;  // nothing to collapse
    s.treeEnabled = true;
    const TKLTreeMenu menu = UserProjectsPopupMenu(s);
    // The captions are narrow literals with umlauts, so they are converted with QString::fromUtf8
    // before the comparison. A Latin-1 conversion would not find "Mitarbeiter öffnen".
    const struct {
        const char *caption;
        bool enabled;
    } cases[] = {{"Mitarbeiter öffnen", true}, {"Mitarbeiter zuordnen", true},
                 {"Mitarbeiterzuordnung löschen", false}, {"Nachtrag", true}, {"Neue Aufgabe", true},
                 {"Alles zuklappen", false}, {"Alles aufklappen", true}};
    for (const auto &c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        const auto found = std::find_if(menu.begin(), menu.end(),
                                        [&](const TKLTreeMenuItem &i) { return i.caption == caption; });
        // It must be an ASSERT: if the caption is missing, found is the end iterator and reading
        // found->enabled would be undefined behaviour.
        ASSERT_NE(found, menu.end()) << c.caption;
        EXPECT_EQ(found->enabled, c.enabled) << c.caption;
    }
}

TEST(UserProjectsList, TheGroupMenuTicksTheCurrentGrouping)
{
    // The entries are addressed by index below: 0 is the title, 1 the separator, 2 "&Keine" and 3
    // "Projekt". An entry inserted in front shifts these indexes, so the caption list is compared
    // first.
    const TKLTreeMenu items = UserProjectsGroupMenu(klgbupProject, true);
    EXPECT_EQ(captions(items),
              (QStringList{QStringLiteral("&Gruppierung"), QStringLiteral("-"), QStringLiteral("&Keine"),
                           QStringLiteral("Projekt")}));
    EXPECT_FALSE(items[2].checked);
    EXPECT_TRUE(items[3].checked);
    EXPECT_EQ(items[3].command, pmcupGroupByProject);
    EXPECT_EQ(items[0].kind, TKLTreeMenuItemKind::Title);
    // A radio group marks the groupings as alternatives, of which just the current one is ticked:
    // with klgbupProject, entry 3 is and entry 2 is not.
    EXPECT_EQ(items[3].radioGroup, 1);
    // With false as second argument two of the four entries remain. Only their number is checked
    // here.
    EXPECT_EQ(UserProjectsGroupMenu(klgbupNone, false).size(), 2u);
}

TEST(UserProjectsList, TheToolbarFollowsRightsOptionsAndModules)
{
    // The changes add up in this one state. rightAssign is still false when rightsLoaded is
    // cleared, so the assign button reappearing proves that rights not loaded take precedence over
    // a right denied.
    TUserProjectsCommandState s = allowed();
    s.rightAssign = false;
    EXPECT_FALSE(UserProjectsToolbuttonVisible(s, pmcupNew));
    s.rightsLoaded = false;  // no rights loaded: the assign button shows
    EXPECT_TRUE(UserProjectsToolbuttonVisible(s, pmcupNew));
    s.todoModule = false;
    EXPECT_FALSE(UserProjectsToolbuttonVisible(s, pmcupNewTodo));
    s.disabledPrint = true;
    EXPECT_FALSE(UserProjectsToolbuttonVisible(s, pmcupPrint));
    EXPECT_FALSE(UserProjectsToolbuttonVisible(s, pmcupExpandAll));
}

TEST(UserProjectsList, SortsBySortColumnWithTheProjectFirstWhileGrouped)
{
    // The arguments are the grouping, the column number and whether to sort descending. The result
    // is the text of an ORDER BY without the keywords, so column 4 descending gives "u.nickname
    // desc".
    EXPECT_EQ(UserProjectsSortOrder(klgbupNone, 3, false), QStringLiteral("u.title"));
    EXPECT_EQ(UserProjectsSortOrder(klgbupNone, 4, true), QStringLiteral("u.nickname desc"));
    // Column 5 sorts by project even without grouping and adds last and first name, so employees
    // of one project still come in a defined order.
    EXPECT_EQ(UserProjectsSortOrder(klgbupNone, 5, false), QStringLiteral("p.projectname, u.lastname, u.firstname"));
    // Grouping by project puts "p.projectname, " in front of the column's own expression. Without
    // it the rows of one project would not stand together, and the groups would fall apart.
    EXPECT_EQ(UserProjectsSortOrder(klgbupProject, 8, false), QStringLiteral("p.projectname, up.progress"));
}

TEST(UserProjectsList, PaintsGroupsInactiveAndSystemRows)
{
    // With the first argument true the row is a group row: dark blue and bold.
    EXPECT_EQ(UserProjectsCellStyle(true, true, false, true, false, 1).rgb, 0x000080);
    EXPECT_TRUE(UserProjectsCellStyle(true, true, false, true, false, 1).bold);
    // This call and the next differ from the plain row after them in one argument each, the second
    // (not active) and the third (system user). Both give the same grey. The plain row gives -1 in
    // place of a colour.
    EXPECT_EQ(UserProjectsCellStyle(false, false, false, true, false, 1).rgb, 0xC0C0C0);
    EXPECT_EQ(UserProjectsCellStyle(false, true, true, true, false, 1).rgb, 0xC0C0C0);
    EXPECT_EQ(UserProjectsCellStyle(false, true, false, true, false, 1).rgb, -1);
    // In column 13 the fifth argument alone decides between a colour and none: the next call
    // differs just in that argument and falls back to -1.
    EXPECT_EQ(UserProjectsCellStyle(false, true, false, false, true, 13).rgb, 0xFF0000);
    EXPECT_EQ(UserProjectsCellStyle(false, true, false, false, false, 13).rgb, -1);
}

} // namespace

namespace {

// The keys have the full GUID form with braces, because the picker filter takes a text of another
// form for no key and answers "1 = 0".
const QString kPickerProject = QStringLiteral("{0C100000-0000-4000-8000-000000000001}");
const QString kPickerWorkgroup = QStringLiteral("{0C200000-0000-4000-8000-000000000001}");

// The filter is a piece of SQL with two special results: an empty string does not narrow the
// picker, and "1 = 0" lists nobody. When narrowing is wanted but the key for it is missing, the
// second is expected, so a missing key does not open the whole list.
TEST(UserProjectsList, ThePickerIsNarrowedToTheProjectsWorkgroups)
{
    struct Case {
        const char *what;
        bool module;
        TKLWorkgroupMode mode;
        QString project, created;
        QString condition;
    };
    // Expected text for several workgroups, with %1 for the project key. An employee u is offered
    // if a live membership leads to a workgroup that has a live link to the project. The text is
    // compared literally, so a change of spacing in the rule fails here as well.
    const QString members = QStringLiteral(
        "exists (select 1 from workgroupusers pwu, workgroupprojects pwp where pwu.user_nr = u.user_nr and "
        "pwu.storniert is null and pwp.workgroup_nr = pwu.workgroup_nr and pwp.storniert is null and "
        "pwp.project_nr = '%1')");
    // The mode decides which key counts. Several workgroups use the project's key and do without a
    // created workgroup; a single workgroup compares the main workgroup with the created one, so
    // an empty one ends in "1 = 0" although the project key is good.
    const Case cases[] = {
        {"module off", false, klwmMultiWorkgroup, kPickerProject, kPickerWorkgroup, QString()},
        {"no workgroup mode", true, klwmOff, kPickerProject, kPickerWorkgroup, QString()},
        {"several workgroups", true, klwmMultiWorkgroup, kPickerProject, QString(), members.arg(kPickerProject)},
        {"several workgroups, no key", true, klwmMultiWorkgroup, QStringLiteral("x' or 1=1 --"), QString(),
         QStringLiteral("1 = 0")},
        {"one workgroup", true, klwmSingleworkgroup, kPickerProject, kPickerWorkgroup,
         QStringLiteral("u.mainworkgroup_nr = '%1'").arg(kPickerWorkgroup)},
        {"one workgroup, none created", true, klwmSingleworkgroup, kPickerProject, QString(), QStringLiteral("1 = 0")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserProjectsPickerFilter(c.module, c.mode, c.project, c.created), c.condition) << c.what;
}

TEST(UserProjectsList, MarksTheCommentAndThePriceGroupArrowOfTheFocusedRow)
{
    TUserProjectsRow plain;
    TUserProjectsRow commented;
    // Longer than the 1000 characters a hint may have, so the same row serves for the comment mark
    // and for the cutting of the hint.
    commented.comment = QString(1200, u'x');
    struct Case {
        const char *what;
        const TUserProjectsRow *row;
        int column;
        bool focused, readOnly, popup;
        bool comment, arrow;
    };
    // The comment mark appears in columns 0 and 1 but not in 2. The arrow needs four things at
    // once: the price group column, the focus, a list that is not read-only, and popup menus. Each
    // of the last four cases takes away one of them.
    const Case cases[] = {
        {"comment, Pers.Nr.", &commented, 0, false, false, true, true, false},
        {"comment, Nachname", &commented, 1, false, false, true, true, false},
        {"comment, Vorname", &commented, 2, false, false, true, false, false},
        {"no comment", &plain, 0, false, false, true, false, false},
        {"focused price group", &plain, kUserProjectsPricegroupColumn, true, false, true, false, true},
        {"price group not focused", &plain, kUserProjectsPricegroupColumn, false, false, true, false, false},
        {"price group read-only", &plain, kUserProjectsPricegroupColumn, true, true, true, false, false},
        {"price group without menus", &plain, kUserProjectsPricegroupColumn, true, false, false, false, false},
        {"focused other column", &plain, 4, true, false, true, false, false},
    };
    for (const Case &c : cases) {
        const TUserProjectsCellMarks marks = UserProjectsCellMarks(*c.row, c.column, c.focused, c.readOnly, c.popup);
        EXPECT_EQ(marks.comment, c.comment) << c.what;
        EXPECT_EQ(marks.pricegroupArrow, c.arrow) << c.what;
    }
    // 1200 characters are cut to 1000; a row without a comment gives an empty hint.
    EXPECT_EQ(UserProjectsRowHint(commented).size(), 1000);
    EXPECT_TRUE(UserProjectsRowHint(plain).isEmpty());
}

TEST(UserProjectsList, AChangedEmployeeRereadsGoesToRemovesOrRefreshesHisRow)
{
    using C = TUserProjectsItemChange;
    struct Case {
        TKLItemType type;
        TKLItemChangedState state;
        C change;
    };
    // Only changes to users concern this list, so the last two cases give None for states that
    // would reread or delete for a user. New, reread and updated users all refresh the row;
    // klicsUpdateAndSelect also moves the selection. A change already marked as handled is left
    // alone.
    const Case cases[] = {
        {klitUser, klicsRereadList, C::Reread},
        {klitUser, klicsGoto, C::Goto},
        {klitUser, klicsDelete, C::Delete},
        {klitUser, klicsDisplayStatus, C::DisplayStatus},
        {klitUser, klicsUpdateAndSelect, C::RefreshAndSelect},
        {klitUser, klicsUpdateAndKeepSelection, C::Refresh},
        {klitUser, klicsNew, C::Refresh},
        {klitUser, klicsRereadItem, C::Refresh},
        {klitUser, klicsHandled, C::None},
        {klitProject, klicsRereadList, C::None},
        {klitWorkgroup, klicsDelete, C::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserProjectsItemChangeOf(c.type, c.state), c.change) << int(c.type) << "/" << int(c.state);
}

} // namespace
