// The enabling and visibility rules of the time-entry list's commands as a
// table over a context made by hand: a plain user with the usual rights, two
// or one selected entries, the running entry, the reading flag.

#include "kl_qstringprint.h"
#include "timestampsenabling.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {
namespace {

// Checks which commands of the time-entry list are enabled and which are shown, using a plain
// context struct in place of a window and database. Tests start from plainContext, change the
// facts they are about and ask KLTimestampsCheckEnabled or KLTimestampsCheckVisible for a command.
// An empty entry key in those calls means the focused entry, so the focus fields of the context
// matter as much as the rights. KLTimestampsSelectionFacts is the step that fills the selection
// and focus fields from real nodes, and its result is fed back into the enabling check.
const QString kEnablingMe = QStringLiteral("{7A000000-0000-4000-8000-00000000000A}");
const QString kEnablingOther = QStringLiteral("{7A000000-0000-4000-8000-00000000000B}");
const QString kEnablingProjectA = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kEnablingProjectB = QStringLiteral("{7D000000-0000-4000-8000-000000000002}");
const QString kEnablingEntry = QStringLiteral("{70000000-0000-4000-8000-000000000001}");

// A writable list of the user with his own finished entry focused and the
// rights a time keeper has; nothing runs.
TKLTimestampsCommandContext plainContext()
{
    // Whatever is not set here keeps the default of the struct. The table depends on that: a case
    // with an empty arrange function shows what this context allows by itself.
    TKLTimestampsCommandContext c;
    c.hasSql = true;
    c.hasRows = true;
    c.chartAssigned = true;
    c.currentUser_nr = kEnablingMe;
    c.selectedCount = 1;
    c.focused.exists = true;
    c.focused.nodetype = nttsTimestamp;
    c.focused.times_nr = kEnablingEntry;
    c.focused.user_nr = kEnablingMe;
    // The project key is what the start and stop cases compare with runningProject_nr, which stays
    // unset here, so nothing runs.
    c.focused.project_nr = kEnablingProjectA;
    c.focused.hasDate = true;
    TKLTimestampsRights &r = c.rights;
    // deleteOthers and bookClosedProjects are left out on purpose of the table: its cases show the
    // refusal without them and then switch them on.
    r.addTimestamp = r.viewTimestamp = r.editTimestamp = r.deleteTimestamp = r.changeState = true;
    r.startProject = r.startTask = true;
    return c;
}

// One line of the table: arrange changes a fresh plainContext just before the check, and name is
// printed with a failure, since the command number alone would not tell the cases apart.
struct EnablingCase {
    const char *name;
    TqvKLTreeTimestampsPopupmenuCommand command;
    std::function<void(TKLTimestampsCommandContext &)> arrange;
    bool enabled;
};

TEST(TimestampsEnabling, TheRulesDecideOverSelectionRightsAndTheRunningEntry)
{
    // Many cases come in pairs that differ in one fact, so a wrong result points at the rule for
    // that fact. A new rule is best added the same way, with the accepted and the refused side.
    const EnablingCase cases[] = {
        {"join of two finished entries", pmctsTimestampJoin, [](TKLTimestampsCommandContext &c) { c.selectedCount = 2; },
         true},
        {"join with a running entry among two selected", pmctsTimestampJoin,
         [](TKLTimestampsCommandContext &c) {
             // Two selected rows satisfy join in the case above, so the running flag is what
             // refuses it here.
             c.selectedCount = 2;
             c.anyRunningSelected = true;
         },
         false},
        {"join of a single entry", pmctsTimestampJoin, [](TKLTimestampsCommandContext &) {}, false},
        {"split of one entry", pmctsTimestampSplit, [](TKLTimestampsCommandContext &) {}, true},
        {"split with two rows selected", pmctsTimestampSplit,
         [](TKLTimestampsCommandContext &c) { c.selectedCount = 2; }, false},
        {"split without the edit right", pmctsTimestampSplit,
         [](TKLTimestampsCommandContext &c) { c.rights.editTimestamp = false; }, false},
        {"duplicate without the edit right", pmctsDuplicate,
         [](TKLTimestampsCommandContext &c) { c.rights.editTimestamp = false; }, false},
        {"duplicate of a read-only list", pmctsDuplicate, [](TKLTimestampsCommandContext &c) { c.readOnly = true; },
         false},
        {"delete of a finished own entry", pmctsDelete, [](TKLTimestampsCommandContext &) {}, true},
        {"delete of the running entry", pmctsDelete,
         [](TKLTimestampsCommandContext &c) { c.focused.running = true; }, false},
        {"delete of another user's entry without the right", pmctsDelete,
         [](TKLTimestampsCommandContext &c) { c.focused.user_nr = kEnablingOther; }, false},
        {"delete of another user's entry with the right", pmctsDelete,
         [](TKLTimestampsCommandContext &c) {
             // The foreign owner alone leads to a refusal in the previous case; with deleteOthers
             // added the same entry may be deleted.
             c.focused.user_nr = kEnablingOther;
             c.rights.deleteOthers = true;
         },
         true},
        {"start on a project that does not run", pmctsStartProject, [](TKLTimestampsCommandContext &) {}, true},
        {"start for the built-in administrator", pmctsStartProject,
         [](TKLTimestampsCommandContext &c) { c.builtInUser = true; }, false},
        {"start of the running project", pmctsStartProject,
         [](TKLTimestampsCommandContext &c) { c.runningProject_nr = kEnablingProjectA; }, false},
        {"start on a project in state 2", pmctsStartProject,
         [](TKLTimestampsCommandContext &c) { c.focused.projectState = 2; }, false},
        {"start on a project in state 2 with the right to book on closed projects", pmctsStartProject,
         [](TKLTimestampsCommandContext &c) {
             // State 2 blocks the start in the previous case, and bookClosedProjects lifts the
             // block without any change to the project.
             c.focused.projectState = 2;
             c.rights.bookClosedProjects = true;
         },
         true},
        {"stop of the running project", pmctsStopProject,
         [](TKLTimestampsCommandContext &c) { c.runningProject_nr = kEnablingProjectA; }, true},
        {"stop of another project than the running one", pmctsStopProject,
         [](TKLTimestampsCommandContext &c) { c.runningProject_nr = kEnablingProjectB; }, false},
        {"billing state with the right", pmctsSetStateIsAccounted, [](TKLTimestampsCommandContext &) {}, true},
        {"billing state without the right", pmctsSetStateIsAccounted,
         [](TKLTimestampsCommandContext &c) { c.rights.changeState = false; }, false},
        {"ending another user's running entry without the right", pmctsTimestampEnd,
         [](TKLTimestampsCommandContext &) {}, false},
        {"grouping while the tree reads", pmctsGroupByProject,
         [](TKLTimestampsCommandContext &c) { c.reading = true; }, false},
        {"refresh while the tree reads", pmctsRefresh, [](TKLTimestampsCommandContext &c) { c.reading = true; },
         false},
        {"grouping of a disabled window", pmctsGroupByProject,
         [](TKLTimestampsCommandContext &c) { c.controlChainEnabled = false; }, false},
        {"print with two rows selected", pmctsPrint, [](TKLTimestampsCommandContext &c) { c.selectedCount = 2; },
         false},
        {"edit without the dialogs of the owner", pmctsEdit,
         [](TKLTimestampsCommandContext &c) { c.extensionClass = false; }, false},
        {"edit of a cancelled entry", pmctsEdit, [](TKLTimestampsCommandContext &c) { c.focused.cancelled = true; },
         false},
        {"new with the right", pmctsNew, [](TKLTimestampsCommandContext &) {}, true},
        {"new in a list of archived projects only", pmctsNew,
         [](TKLTimestampsCommandContext &c) { c.OptionsExt.include(kltsShowArchivedProjectsOnly); }, false},
        {"collapse without an expanded row", pmctsCollapseAll, [](TKLTimestampsCommandContext &) {}, false},
        {"ticket grouping without the ticket system", pmctsGroupByTicketnumberOn,
         [](TKLTimestampsCommandContext &) {}, false},
    };
    for (const EnablingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The context is built anew inside the loop so that the changes of one case cannot reach
        // the next.
        TKLTimestampsCommandContext context = plainContext();
        c.arrange(context);
        // The empty key sends the check to context.focused, which is why the cases change the
        // focused fields and pass no entry.
        EXPECT_EQ(KLTimestampsCheckEnabled(c.command, QString(), context), c.enabled);
    }
}

TEST(TimestampsEnabling, WhileTheTreeReadsNoCommandIsEnabled)
{
    TKLTimestampsCommandContext context = plainContext();
    context.reading = true;
    // The loop casts 0 up to EnumCount - 1 back to the enum, so commands added within that count
    // are covered without touching the test. A real entry key is passed, so a missing entry cannot
    // be the reason for a refusal.
    for (int command = 0; command < EnumCount<TqvKLTreeTimestampsPopupmenuCommand>; ++command)
        EXPECT_FALSE(KLTimestampsCheckEnabled(TqvKLTreeTimestampsPopupmenuCommand(command), kEnablingEntry, context))
            << command;
}

TEST(TimestampsEnabling, AnEmptyKeyStandsForTheFocusedEntry)
{
    TKLTimestampsCommandContext context = plainContext();
    EXPECT_TRUE(KLTimestampsCheckEnabled(pmctsTimestampSplit, QString(), context));
    // a group row focused: no entry stands behind the empty key
    context.focused.nodetype = nttsProjekt;
    // focused.times_nr still holds the entry's key at this point. The node type decides, so a key
    // left in a group node is not taken for an entry.
    EXPECT_FALSE(KLTimestampsCheckEnabled(pmctsTimestampSplit, QString(), context));
    // An explicit key does not depend on the focus: the split is enabled although a group row is
    // focused.
    EXPECT_TRUE(KLTimestampsCheckEnabled(pmctsTimestampSplit, kEnablingEntry, context));
}

TEST(TimestampsEnabling, TheSelectionFactsComeFromTheSelectedRows)
{
    TTimestampRec finished;
    finished.nodetype = nttsTimestamp;
    finished.times_nr = kEnablingEntry;
    finished.user_nr = kEnablingMe;
    finished.FromTime = EncodeDateTime(2024, 3, 14, 9, 0, 0);
    finished.TillTime = EncodeDateTime(2024, 3, 14, 10, 0, 0);
    TTimestampRec running = finished;
    // A TillTime of 0 marks an entry as running; the start and all other fields are the same as in
    // the finished one.
    running.TillTime = 0;
    TTimestampRec group;
    group.nodetype = nttsProjekt;
    TKLTimestampsCommandContext context = plainContext();
    // The group node counts towards selectedCount, so one group and one entry give 2. Code that
    // needs two entries cannot rely on this number alone.
    KLTimestampsSelectionFacts(context, {&group, &finished}, &finished);
    EXPECT_EQ(context.selectedCount, 2);
    EXPECT_FALSE(context.anyRunningSelected);
    EXPECT_FALSE(context.focused.running);
    // The same context is filled a second time, and both running flags change from false to true.
    // The facts follow the latest call and need no fresh context.
    KLTimestampsSelectionFacts(context, {&finished, &running}, &running);
    EXPECT_TRUE(context.anyRunningSelected);
    EXPECT_TRUE(context.focused.running);
    // Two rows are selected, which would be enough for join, but one of them runs. Delete is
    // refused because the running entry is also the focused one.
    EXPECT_FALSE(KLTimestampsCheckEnabled(pmctsTimestampJoin, QString(), context));
    EXPECT_FALSE(KLTimestampsCheckEnabled(pmctsDelete, QString(), context));
}

TEST(TimestampsEnabling, ButtonsAreShownByRightsOptionsAndGrouping)
{
    TKLTimestampsCommandContext context = plainContext();
    EXPECT_TRUE(KLTimestampsCheckVisible(pmctsNew, QString(), context));
    context.rights.addTimestamp = false;
    EXPECT_FALSE(KLTimestampsCheckVisible(pmctsNew, QString(), context));
    // without a loaded rights cache the rights count as held
    context.rightsInForce = false;
    // addTimestamp is still false here, so the button shows because of rightsInForce alone.
    EXPECT_TRUE(KLTimestampsCheckVisible(pmctsNew, QString(), context));
    // Read-only is stronger than the missing rights cache: the button goes although the rights
    // count as held.
    context.readOnly = true;
    EXPECT_FALSE(KLTimestampsCheckVisible(pmctsNew, QString(), context));

    // Starting again from plainContext drops the read-only flag and the withdrawn right, which
    // would otherwise carry over into the checks below.
    context = plainContext();
    EXPECT_FALSE(KLTimestampsCheckVisible(pmctsCollapseAll, QString(), context));
    // Collapse needs groups to work on, so it is shown once a grouping is set. The enabling table
    // has a separate case where no row is expanded.
    context.GroupBy = klgbtsProject;
    EXPECT_TRUE(KLTimestampsCheckVisible(pmctsCollapseAll, QString(), context));
    EXPECT_FALSE(KLTimestampsCheckVisible(pmctsRefresh, QString(), context));
    context.treeOptions.include(klopShowButtonRefresh);
    EXPECT_TRUE(KLTimestampsCheckVisible(pmctsRefresh, QString(), context));
    // the date filter goes while a booking archive is chosen
    context.OptionsExt.include(kltsShowFilterDate);
    EXPECT_TRUE(KLTimestampsCheckVisible(pmctsFilterDateOpenPopupmenu, QString(), context));
    // Any key would do here, the entry's is simply at hand. kltsShowFilterDate remains included,
    // so the chosen archive overrides the option.
    context.FilterBookingArchive_Nr = kEnablingEntry;
    EXPECT_FALSE(KLTimestampsCheckVisible(pmctsFilterDateOpenPopupmenu, QString(), context));
    // the start buttons only while the start/stop column is hidden and the project does not run
    EXPECT_TRUE(KLTimestampsCheckVisible(pmctsStartProject, QString(), context));
    context.runningProject_nr = kEnablingProjectA;
    // The running project now equals focused.project_nr, which is the one change since the button
    // was visible.
    EXPECT_FALSE(KLTimestampsCheckVisible(pmctsStartProject, QString(), context));
}

} // namespace
} // namespace kl::test
