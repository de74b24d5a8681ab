// The dispatcher of the time-entry list over a host made by hand, the
// view-setting commands and the arithmetic of joining entries, without a
// database.

#include "guidtext.h"
#include "kl_desktop.h"
#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "timestampscommandsrun.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {
namespace {

// Keys are written as braced GUID text because the code under test checks for that form; the
// preset test near the end shows that other text is dropped. The two users differ in their last
// digit and so do the two projects, so a mix-up shows up as a plain string difference.
const QString kCmdMe = QStringLiteral("{7A000000-0000-4000-8000-00000000000A}");
const QString kCmdOther = QStringLiteral("{7A000000-0000-4000-8000-00000000000B}");
// The hex letter D in this key matters: toLower() turns it into a different string, which gives
// the case that removes a project type "whatever its case" something to prove. A key of digits
// alone would pass even with a case-sensitive comparison.
const QString kCmdProject = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kCmdProjectB = QStringLiteral("{7D000000-0000-4000-8000-000000000002}");

// Pads n with zeros to the twelve digits of the last GUID group, so cmdKey(9) ends in
// 000000000009. Equal numbers give equal keys, which lets a test name an entry by its number
// instead of holding on to the record.
QString cmdKey(int n)
{
    return QStringLiteral("{70000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Builds a finished entry of kCmdMe on kCmdProject in March 2024, on the 14th unless a day is
// given. Tests take this joinable entry and change one field, so a different result can be traced
// to that field.
TTimestampRec cmdEntry(int n, int fromH, int fromM, int tillH, int tillM, int pause = 0, int day = 14)
{
    TTimestampRec r;
    r.nodetype = nttsTimestamp;
    r.times_nr = cmdKey(n);
    r.user_nr = kCmdMe;
    r.project_nr = kCmdProject;
    r.FromTime = EncodeDateTime(2024, 3, day, fromH, fromM, 0);
    // Hour 24 is accepted as the end of a day and stored as hour 0 of the next one: cmdEntry(1,
    // 23, 0, 24, 0) ends on 15 March at 00:00. The next day must exist in March, so this form does
    // not work for day 31.
    r.TillTime = tillH == 24 ? EncodeDateTime(2024, 3, day + 1, 0, tillM, 0)
                             : EncodeDateTime(2024, 3, day, tillH, tillM, 0);
    r.MinutesPause = pause;
    // Has to follow the times and the pause, since it is computed from them. From 9:00 to 10:00
    // with a pause of 10 this gives 50 minutes, which the join test adds to the 30 of the second
    // entry to reach 80. A test that changes TillTime afterwards keeps the old figure.
    r.MinutesNeeded = GetDurationMinutes(pause, r.FromTime, r.TillTime);
    return r;
}

// An actor who may edit entries, comments and states but has not been given mayChangeOthers. The
// refusal for another user's entry depends on that flag staying at its default.
TKLTimestampsActor cmdMe()
{
    TKLTimestampsActor a;
    a.user_nr = kCmdMe;
    a.mayEdit = a.mayEditComment = a.mayChangeState = true;
    return a;
}

// ---- join arithmetic

TEST(TimestampsJoinPlan, GapsArePausesAndMinutesApart)
{
    struct Case {
        const char *name;
        std::vector<TTimestampRec> entries;
        // Net minutes, pause and gap are kept apart. For 9:00 to 10:00 and 10:30 to 11:00 the plan
        // holds 60 + 30 = 90 minutes and a gap of 30; the gap is in neither the minutes nor the
        // pause, so the caller can still decide whether to keep it.
        int minutes, pause, gap;
        bool hasGaps;
    } cases[] = {
        {"an hour and half an hour with half an hour between", {cmdEntry(1, 9, 0, 10, 0), cmdEntry(2, 10, 30, 11, 0)}, 90, 0,
         30, true},
        {"the first with ten minutes of pause", {cmdEntry(1, 9, 0, 10, 0, 10), cmdEntry(2, 10, 30, 11, 0)}, 80, 10, 30,
         true},
        {"two entries end to end", {cmdEntry(1, 9, 0, 10, 0), cmdEntry(2, 10, 0, 11, 0)}, 120, 0, 0, false},
        {"end to end in the other order", {cmdEntry(2, 10, 0, 11, 0), cmdEntry(1, 9, 0, 10, 0)}, 120, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLTimestampJoinPlan plan = KLPlanTimestampJoin(c.entries, cmdMe());
        // A refused plan ends the whole test here, because its figures would say nothing; the
        // refusal text is printed as the reason.
        ASSERT_TRUE(plan.ok) << plan.refusal.toStdString();
        EXPECT_EQ(plan.minutes, c.minutes);
        EXPECT_EQ(plan.pause, c.pause);
        EXPECT_EQ(plan.gap, c.gap);
        EXPECT_EQ(plan.hasGaps, c.hasGaps);
        // The four cases all span 9:00 to 11:00, including the one that lists the later entry
        // first, so the plan has to take the earliest start and the latest end and not the first
        // and last element.
        EXPECT_EQ(plan.start.days(), EncodeDateTime(2024, 3, 14, 9, 0, 0).days());
        EXPECT_EQ(plan.end.days(), EncodeDateTime(2024, 3, 14, 11, 0, 0).days());
    }
    EXPECT_EQ(KLTimestampJoinKeepGapsCaption(30),
              QStringLiteral("Lücken übernehmen und Gesamtdauer um 30 Min. verlängern"));
}

TEST(TimestampsJoinPlan, EntriesThatDoNotBelongTogetherAreRefused)
{
    // Each of these partners would join cleanly with entry 1 from 9:00 to 10:00, as the end-to-end
    // case above shows. Just one field is changed in each, so the refusal can come from nothing
    // else.
    TTimestampRec other = cmdEntry(2, 10, 0, 11, 0);
    other.user_nr = kCmdOther;
    TTimestampRec billed = cmdEntry(2, 10, 0, 11, 0);
    // Entry 1 keeps its default state; the rule compares the states of the entries, so a differing
    // value is enough to trigger it.
    billed.timestampstate = TKLTimeStampState(1);
    TTimestampRec elsewhere = cmdEntry(2, 10, 0, 11, 0);
    elsewhere.project_nr = kCmdProjectB;
    TTimestampRec running = cmdEntry(2, 10, 0, 11, 0);
    // An end time of 0 marks an entry as still running. MinutesNeeded keeps the 60 minutes
    // computed earlier, so the refusal has to be drawn from the end time and not from a missing
    // duration.
    running.TillTime = 0;
    struct Case {
        const char *name;
        std::vector<TTimestampRec> entries;
        TKLTimestampsActor actor;
        QString refusal;
    } cases[] = {
        {"another user's entry without the right", {cmdEntry(1, 9, 0, 10, 0), other}, cmdMe(),
         QStringLiteral("Sie können nur eigene Zeitstempel zusammenfassen.")},
        {"two users' entries with the right",
         {cmdEntry(1, 9, 0, 10, 0), other},
         [] {
             // The right to change others lifts the first refusal but not the rule behind it:
             // entries of two employees still cannot become one, and the text changes from "only
             // your own" to "only of a single employee".
             TKLTimestampsActor a = cmdMe();
             a.mayChangeOthers = true;
             return a;
         }(),
         QStringLiteral("Sie können nur Zeitstempel eines einzelnen Mitarbeiters zusammenfassen.")},
        {"another billing state", {cmdEntry(1, 9, 0, 10, 0), billed}, cmdMe(),
         QStringLiteral("Sie können nur Zeitstempel mit gleichem Abrechnungsstatus zusammenfassen.")},
        {"another project", {cmdEntry(1, 9, 0, 10, 0), elsewhere}, cmdMe(),
         QStringLiteral("Sie können nur Zeitstempel desselben Projekts zusammenfassen.")},
        {"the running entry", {cmdEntry(1, 9, 0, 10, 0), running}, cmdMe(),
         QStringLiteral("Der laufende Zeitstempel kann nicht zusammengefasst werden.")},
        {"adjacent across midnight", {cmdEntry(1, 23, 0, 24, 0), cmdEntry(2, 0, 0, 1, 0, 0, 15)}, cmdMe(),
         QStringLiteral("Sie können nur Zeitstempel des gleichen Tages zusammenfassen.")},
    };
    // In the midnight case the first entry ends at 00:00 on the 15th, exactly where the second
    // starts. There is no gap between them, so the refusal has to come from comparing days, not
    // from a distance in time.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLTimestampJoinPlan plan = KLPlanTimestampJoin(c.entries, c.actor);
        EXPECT_FALSE(plan.ok);
        // The full text is compared because ok alone would not show which rule refused; a pair
        // turned down for the wrong reason would otherwise pass.
        EXPECT_EQ(plan.refusal, c.refusal);
    }
}

TEST(TimestampsJoinPlan, CommentsAreJoinedOnceEach)
{
    // Three adjoining entries, two with the same comment. The repeated "Anruf" is taken once, the
    // order of first appearance is kept, and the parts are separated by CR LF, giving
    // "Anruf\r\nAngebot".
    std::vector<TTimestampRec> entries = {cmdEntry(1, 9, 0, 10, 0), cmdEntry(2, 10, 0, 11, 0), cmdEntry(3, 11, 0, 12, 0)};
    entries[0].nodecomment = QStringLiteral("Anruf");
    entries[1].nodecomment = QStringLiteral("Anruf");
    entries[2].nodecomment = QStringLiteral("Angebot");
    EXPECT_EQ(KLPlanTimestampJoin(entries, cmdMe()).comment, QStringLiteral("Anruf\r\nAngebot"));
}

// ---- view-setting commands

TEST(TimestampsViewCommands, GroupingFilterAndOptionCommandsChangeTheViewAndAskForARead)
{
    // A row names a command with its data, a check on the view afterwards, and whether the rows
    // must be read again. Commands that change which rows are fetched or how they are grouped ask
    // for a read; the chart and marking commands here do not.
    struct Case {
        const char *name;
        TqvKLTreeTimestampsPopupmenuCommand command;
        QString data;
        std::function<bool(const TKLTimestampsView &)> check;
        bool reread;
    } cases[] = {
        {"grouping by month", pmctsGroupByMonth, {},
         [](const TKLTimestampsView &v) { return v.filter.GroupBy == klgbtsMonth; }, true},
        {"grouping by work process", pmctsGroupByWorkprocess, {},
         [](const TKLTimestampsView &v) { return v.filter.GroupBy == klgbtsWorkprocess; }, true},
        {"user grouping on turns the ticket grouping off", pmctsGroupByUserOn, {},
         [](const TKLTimestampsView &v) { return v.filter.GroupByUser && !v.filter.GroupByTicketnumber; }, true},
        {"ticket grouping on turns the user grouping off", pmctsGroupByTicketnumberOn, {},
         [](const TKLTimestampsView &v) { return !v.filter.GroupByUser && v.filter.GroupByTicketnumber; }, true},
        {"billed only", pmctsFilterAccounted, {},
         [](const TKLTimestampsView &v) { return v.filter.FilterStatus == klfstsAccounted; }, true},
        {"last year", pmctsFilterDateLastYear, {},
         [](const TKLTimestampsView &v) { return v.filter.FilterDate == klfdDateLastYear; }, true},
        {"a user-defined period read by the owner", pmctsFilterDateUserdefined, {},
         [](const TKLTimestampsView &v) { return v.filter.FilterDate == klfdDateUserdefined; }, false},
        {"an account mode that is no number", pmctsFilterAccountmode, QStringLiteral("x"),
         [](const TKLTimestampsView &v) { return v.filter.FilterAccountMode == klfamAll; }, true},
        {"account mode 2", pmctsFilterAccountmode, QStringLiteral("2"),
         [](const TKLTimestampsView &v) { return v.filter.FilterAccountMode == klfamInternalOnly; }, true},
        {"a record limit that is no number", pmctsFilterSetRecordLimit, QStringLiteral("viele"),
         [](const TKLTimestampsView &v) { return v.filter.LimitRecordCount == 0; }, true},
        {"all records", pmctsFilterSetRecordLimit, QStringLiteral("-1"),
         [](const TKLTimestampsView &v) { return v.filter.LimitRecordCount == -1; }, true},
        {"a booking archive by key", pmctsFilterBookingArchive, kCmdProject,
         [](const TKLTimestampsView &v) {
             // The data of this command has two forms. A GUID selects one archive: the mode goes
             // to klfbaAll and the key is stored.
             return v.filter.FilterBookingArchive == klfbaAll && v.filter.FilterBookingArchive_Nr == kCmdProject;
         },
         true},
        {"archived entries only", pmctsFilterBookingArchive, QStringLiteral("1"),
         [](const TKLTimestampsView &v) {
             // A number selects a mode instead, and the key must be empty then, or a previously
             // chosen archive would go on narrowing the list.
             return v.filter.FilterBookingArchive == klfbaOnlyWhenArchived && v.filter.FilterBookingArchive_Nr.isEmpty();
         },
         true},
        {"a project type added", pmctsFilterProjecttype, kCmdProjectB,
         [](const TKLTimestampsView &v) { return v.filter.FilterProjecttype_Nr == kCmdProject + u';' + kCmdProjectB; },
         true},
        {"a project type removed whatever its case", pmctsFilterProjecttype, kCmdProject.toLower(),
         [](const TKLTimestampsView &v) { return v.filter.FilterProjecttype_Nr.isEmpty(); }, true},
        {"the round mode toggled", pmctsRoundModeToggle, {},
         [](const TKLTimestampsView &v) { return v.filter.RoundMode == rtsmTimestamp; }, true},
        {"decimal times toggled", pmctsOptionsDisplayTimesDecimalToggle, {},
         [](const TKLTimestampsView &v) { return v.filter.has(kltsOptionDisplayTimesDecimal); }, true},
        {"date only", pmctsShowDateOnlyOn, {},
         [](const TKLTimestampsView &v) { return v.filter.has(kltsShowDateOnly); }, true},
        {"full entries marked", pmctsMarkFullEntryOn, {}, [](const TKLTimestampsView &v) { return v.MarkFullEntry; },
         false},
        {"the money pie", pmctsShowChartMoney, {},
         [](const TKLTimestampsView &v) { return v.ChartMode == klcmShowMoney; }, false},
        {"the legend toggled", pmctsShowChartLegendToogle, {},
         [](const TKLTimestampsView &v) { return !v.ChartOptions.contains(klctShowLegend); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view for each case, because the toggles are checked against the defaults: the
        // legend case expects the legend to be gone after one toggle, which holds only if it was
        // on before.
        TKLTimestampsView view;
        // The project type command adds a key that is absent and removes one that is present, so
        // its cases start with kCmdProject in the list. Adding kCmdProjectB gives both keys joined
        // by a semicolon; sending kCmdProject again, in lower case, leaves the list empty.
        view.filter.FilterProjecttype_Nr = c.command == pmctsFilterProjecttype ? kCmdProject : QString();
        // The view is changed in place, while the returned effect tells the caller what is left to
        // do: whether the command was known here, whether to read again and whether to ask for a
        // grouping.
        const TKLTimestampsViewEffect e = KLTimestampsViewCommand(view, c.command, c.data);
        EXPECT_TRUE(e.handled);
        EXPECT_TRUE(c.check(view));
        EXPECT_EQ(e.reread, c.reread);
    }
    TKLTimestampsView view;
    // Joining works on entries and not on the view, so it is reported as not handled, which leaves
    // the command to the caller.
    EXPECT_FALSE(KLTimestampsViewCommand(view, pmctsTimestampJoin, QString()).handled);
    // a pie without any grouping tells the user to choose one
    view.filter.GroupByUser = false;
    EXPECT_TRUE(KLTimestampsViewCommand(view, pmctsShowChartTime, QString()).askForGrouping);
    // One grouping is enough to give the pie its slices. User grouping stays off here, so the
    // request disappears because of GroupBy alone.
    view.filter.GroupBy = klgbtsProject;
    EXPECT_FALSE(KLTimestampsViewCommand(view, pmctsShowChartTime, QString()).askForGrouping);
}

// ---- the dispatcher

// A list of two own entries that records what the dispatcher asked of it.
class FakeHost : public TKLTimestampsCommandHost {
public:
    // Sets up the state in which most commands are enabled: a database, rows, the signed-in user
    // as owner, and the rights to view and edit. The right to start projects is not granted, so
    // tests that start one add it themselves.
    FakeHost()
    {
        // Must be filled before the pointers below are taken. The vector is not resized
        // afterwards, since that would move the records and invalidate pointers to them.
        entries = {cmdEntry(1, 9, 0, 10, 0), cmdEntry(2, 10, 0, 11, 0)};
        context.hasSql = context.hasRows = true;
        context.currentUser_nr = kCmdMe;
        context.rights.editTimestamp = context.rights.viewTimestamp = true;
        std::vector<const TTimestampRec *> rows;
        for (const TTimestampRec &e : entries)
            rows.push_back(&e);
        // Derives the selection facts of the context with the first entry as both selected and
        // focused row, in line with what SelectedEntries() and FocusedRow() return. This happens
        // once; a test that replaces entries later would have to call it again.
        KLTimestampsSelectionFacts(context, {rows.front()}, rows.front());
    }
    TKLTimestampsView &View() override { return view; }
    // Returned by value from the member, so a flag a test changes between two commands takes
    // effect with the next one.
    TKLTimestampsCommandContext CommandContext() const override { return context; }
    QString SelectedTimes_Nr() const override { return entries.front().times_nr; }
    // Dropped on purpose for the assertions: SelectedTimes_Nr() goes on naming entry 1, so when
    // the split test sees entry 9 in reads, the dispatcher must have passed that key itself.
    void SetSelectedTimes_Nr(const QString &) override {}
    std::vector<TTimestampRec> SelectedEntries() const override { return {entries.front()}; }
    const TTimestampRec *FocusedRow() const override { return &entries.front(); }
    bool BeforeCommand(TqvKLTreeTimestampsPopupmenuCommand, QString &) override { return !cancelBefore; }
    void AfterCommand(TqvKLTreeTimestampsPopupmenuCommand, const QString &) override { ++afterEvents; }
    void WriteViewSettings() override { ++settingsWritten; }
    void Read(const QString &times_nr) override { reads << times_nr; }
    void ReadEntry(const QString &times_nr) override { entryReads << times_nr; }
    bool AskDateRange(TDateTime &from, TDateTime &till) override
    {
        // The proposed dates are recorded before the answer is decided, so a test can check them
        // for a cancelled dialog too.
        asked << from << till;
        // A range whose start is day 0, the default, stands for Cancel. Both references are then
        // left untouched, as with a real dialog that was dismissed.
        if (!range.first.days())
            return false;
        from = range.first;
        till = range.second;
        return true;
    }
    void FilterDateChanged() override { ++filterDateChanges; }
    // The comma operator counts the call first and then yields false, so the action reports that
    // nothing was done; the three overrides below work the same way.
    bool ActionNew(QString &) override { return ++actions, false; }
    bool ActionEdit(const QString &) override { return ++actions, false; }
    bool ActionDelete(const QString &) override { return ++actions, false; }
    bool ActionPrint(const QString &, const QString &) override { return ++actions, false; }

    std::vector<TTimestampRec> entries;
    TKLTimestampsView view;
    TKLTimestampsCommandContext context;
    bool cancelBefore = false;
    int afterEvents = 0;
    int settingsWritten = 0;
    int actions = 0;
    int filterDateChanges = 0;
    // Left at its default it makes AskDateRange() cancel; a test sets it to have the dialog
    // confirmed.
    std::pair<TDateTime, TDateTime> range;
    QList<TDateTime> asked;
    QStringList reads;
    QStringList entryReads;
};

TEST(TimestampsDispatcher, AGroupingIsWrittenAndReadWithTheSelectedEntryKept)
{
    FakeHost host;
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsGroupByProject, QString(), QString()));
    EXPECT_EQ(host.view.filter.GroupBy, klgbtsProject);
    EXPECT_EQ(host.settingsWritten, 1);
    // The key of the selected entry is handed to Read() so that the selection can be restored
    // after the rows are regrouped. Comparing the whole list also proves that there was one read
    // and not two.
    EXPECT_EQ(host.reads, QStringList{cmdKey(1)});
    EXPECT_EQ(host.afterEvents, 1);
}

TEST(TimestampsDispatcher, ACommandWithoutEffectStillWritesTheSettingsWithoutARead)
{
    FakeHost host;
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsOptionsShowRowTotalToggle, QString(), QString()));
    // Writing the settings and reading the rows are separate steps: showing the row total changes
    // what is displayed but not which rows are needed, so the first happens without the second.
    EXPECT_EQ(host.settingsWritten, 1);
    EXPECT_TRUE(host.reads.isEmpty());
}

TEST(TimestampsDispatcher, ADisabledCommandRunsNothing)
{
    // a user without "Zeitstempel bearbeiten" presses Ctrl+S and Ctrl+D
    FakeHost host;
    // Just the edit right is taken away; database, rows, selection and the view right stay, so
    // nothing else can disable the two commands.
    host.context.rights.editTimestamp = false;
    TKLTimestampsCommandServices services;
    int splits = 0;
    // Counts the call and reports success, leaving newKey unset. The count is what shows whether
    // the dispatcher got as far as the service.
    services.SplitTimestamp = [&](void *, const QString &, QString &) { return ++splits, true; };
    // The raw pointer is kept for reading the recorded calls, while the shared_ptr in the next
    // line owns the object. It must not be deleted here and is valid only as long as that owner
    // lives.
    RecordingNotifier *notifier = new RecordingNotifier;
    ScopedNotifier scoped{std::shared_ptr<Notifier>(notifier)};
    for (TqvKLTreeTimestampsPopupmenuCommand command : {pmctsTimestampSplit, pmctsDuplicate}) {
        SCOPED_TRACE(int(command));
        // Shortcuts can reach the dispatcher without passing a greyed-out menu item, so the check
        // for an enabled command has to be made here as well and before any service is called.
        EXPECT_FALSE(KLExecuteTimestampsCommand(host, command, QString(), QString(), services));
    }
    EXPECT_EQ(splits, 0);
    // The refusal is silent: no message and no question about a date or time, and below that no
    // settings written and no event after the command.
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(notifier->dateTimeQueries.isEmpty());
    EXPECT_EQ(host.settingsWritten, 0);
    EXPECT_EQ(host.afterEvents, 0);
    // with the right the split runs
    host.context.rights.editTimestamp = true;
    // The same host and services now run the split, which proves that the missing right stopped it
    // before and not the setup of the test.
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsTimestampSplit, QString(), QString(), services));
    EXPECT_EQ(splits, 1);
}

TEST(TimestampsDispatcher, NothingRunsWhileTheTreeReadsOrWhenTheOwnerCancels)
{
    FakeHost host;
    host.context.reading = true;
    EXPECT_FALSE(KLExecuteTimestampsCommand(host, pmctsRefresh, QString(), QString()));
    // Reset so that the second refusal can come only from the owner's veto in BeforeCommand().
    // Refresh is used because it would show up in reads if either guard let it through.
    host.context.reading = false;
    host.cancelBefore = true;
    EXPECT_FALSE(KLExecuteTimestampsCommand(host, pmctsRefresh, QString(), QString()));
    EXPECT_EQ(host.settingsWritten, 0);
    EXPECT_TRUE(host.reads.isEmpty());
}

TEST(TimestampsDispatcher, TheDateRangeDialogSetsAUserDefinedPeriodAndReadsEvenWhenCancelled)
{
    FakeHost host;
    // The dates already in the filter have to appear as the proposal of the dialog, which the
    // check on asked confirms.
    host.view.filter.FilterDateFrom = EncodeDate(2024, 3, 1);
    host.view.filter.FilterDateTill = EncodeDate(2024, 3, 31);
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsFilterDateUserdefinedDialog, QString(), QString()));
    EXPECT_EQ(host.asked, (QList<TDateTime>{EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31)}));
    // The host's range is still empty, so this run was cancelled. The period stays at its default,
    // this month, yet the command counts as executed and reads once.
    EXPECT_EQ(host.view.filter.FilterDate, klfdDateThisMonth);
    EXPECT_EQ(host.reads.size(), 1);
    // From here on the dialog is confirmed. The second run switches the period to user-defined and
    // takes over the new dates, 1 to 10 February.
    host.range = {EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 10)};
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsFilterDateUserdefinedDialog, QString(), QString()));
    EXPECT_EQ(host.view.filter.FilterDate, klfdDateUserdefined);
    EXPECT_EQ(host.view.filter.FilterDateTill.days(), EncodeDate(2024, 2, 10).days());
    EXPECT_EQ(host.reads.size(), 2);
    // The owner is told about the filter date in both runs, the cancelled one included, just as
    // both cause a read.
    EXPECT_EQ(host.filterDateChanges, 2);
}

TEST(TimestampsDispatcher, ASplitSelectsAndReadsTheNewPart)
{
    FakeHost host;
    TKLTimestampsCommandServices services;
    QString asked;
    // The service returns the key of the new part through newKey. The dispatcher passes in the
    // selected entry, 1, and afterwards reads with the returned key, 9, so the new part ends up
    // selected.
    services.SplitTimestamp = [&](void *, const QString &times_nr, QString &newKey) {
        asked = times_nr;
        newKey = cmdKey(9);
        return true;
    };
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsTimestampSplit, QString(), QString(), services));
    EXPECT_EQ(asked, cmdKey(1));
    EXPECT_EQ(host.reads, QStringList{cmdKey(9)});
}

TEST(TimestampsDispatcher, StartingWithACommentStopsAtACancelledInput)
{
    FakeHost host;
    // Starting a project has its own right, which the host does not grant by default; without it
    // the command would be disabled and the input would not open.
    host.context.rights.startProject = true;
    TKLTimestampsCommandServices services;
    QStringList started;
    // Each start appends three strings: project, comment and the kind of start. An empty list
    // therefore means no start, and comparing the whole list rules out an additional one.
    services.StartTimestamp = [&](void *, const TKLTimestampsStartTarget &t, const QString &comment, bool retro) {
        started << t.project_nr << comment << (retro ? QStringLiteral("retro") : QStringLiteral("now"));
        return true;
    };
    RecordingNotifier *notifier = new RecordingNotifier;
    ScopedNotifier scoped{std::shared_ptr<Notifier>(notifier)};
    // cancelled: no start, no settings, no after event
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsStartProjectWithComment, QString(), QString(), services));
    // With no text queued the notifier answers the input as cancelled. One recorded query shows
    // that the command did get to the input and stopped there; the assertion also protects front()
    // from an empty list.
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries.front().caption, QStringLiteral("Projekt mit Kommentar starten"));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(host.settingsWritten, 0);
    EXPECT_EQ(host.afterEvents, 0);
    // Queues the answer to the next input, which turns the same command from cancelled into
    // confirmed.
    notifier->textEntries << QStringLiteral("Besprechung");
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsStartProjectWithComment, QString(), QString(), services));
    EXPECT_EQ(started, (QStringList{kCmdProject, QStringLiteral("Besprechung"), QStringLiteral("now")}));
    started.clear();
    // A retroactive start passes an empty comment and sets the retro flag, while the project again
    // comes from the selected entry. The list is cleared first because it accumulates.
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsStartProjectRetroactively, QString(), QString(), services));
    EXPECT_EQ(started, (QStringList{kCmdProject, QString(), QStringLiteral("retro")}));
    // Two starts went through and wrote the settings once each; the cancelled one added nothing.
    EXPECT_EQ(host.settingsWritten, 2);
}

TEST(TimestampsDispatcher, ThroughTheProjectManagerAStartIsBroadcast)
{
    FakeHost host;
    host.context.rights.startProject = true;
    // This option reroutes the start: instead of calling the StartTimestamp service, the
    // dispatcher sends the project key out through ItemChanged. The services below therefore need
    // no StartTimestamp.
    host.view.filter.OptionsExt.include(kltsStartStopViaProjectmanager);
    TKLTimestampsCommandServices services;
    QStringList broadcasts;
    services.ItemChanged = [&](int kind, int state, const QString &k) {
        broadcasts << QStringLiteral("%1/%2/%3").arg(kind).arg(state).arg(k);
    };
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsStartProject, QString(), QString(), services));
    EXPECT_EQ(broadcasts, QStringList{QStringLiteral("20/0/") + kCmdProject});
}

TEST(TimestampsDispatcher, ATypedLocationGoesToTheSelectedEntriesAndToTheRecentList)
{
    // Declared before the scope object that points to it, so it is destroyed after it. The recent
    // locations are written here instead of to real user settings.
    TqvMemIniFile store;
    ScopedKLUserParams params{&store};
    FakeHost host;
    TKLTimestampsCommandServices services;
    QStringList set;
    QString preset;
    services.AskLocation = [&](void *, QString &location) {
        // The incoming value has to be saved before it is overwritten: the reference carries the
        // preset in and the typed location out.
        preset = location;
        location = QStringLiteral("Lager Nord");
        return true;
    };
    services.SetLocationOfSelected = [&](TKLTimestampsCommandHost &, const QString &location) {
        set << location;
        return true;
    };
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsSetLocation, QString(), QStringLiteral("Lager"), services));
    EXPECT_EQ(preset, QStringLiteral("Lager"));
    // The direct command takes its location from the data and skips the question. Both locations
    // reach the entries.
    EXPECT_TRUE(KLExecuteTimestampsCommand(host, pmctsSetLocationDirect, QString(), QStringLiteral("Büro"), services));
    EXPECT_EQ(set, (QStringList{QStringLiteral("Lager Nord"), QStringLiteral("Büro")}));
    QStringList recent;
    // Only what was typed into the dialog enters the recent list: "Lager Nord" is there, "Büro"
    // from the direct command is not.
    store.ReadSectionValuesListUserParam(QStringLiteral("MRULocations"), recent, true, 100);
    EXPECT_EQ(recent, QStringList{QStringLiteral("Lager Nord")});
    EXPECT_TRUE(host.reads.isEmpty());
}

// ---- the map

TEST(TimestampsMap, TheLocationGoesEncodedIntoTheQueryKeyQ)
{
    // The location is percent-encoded as UTF-8, so ß becomes %C3%9F. Encoding & as %26, = as %3D
    // and + as %2B matters most, since unencoded they would split the value, or the plus could be
    // read as a space. A blank address yields an empty URL.
    struct Case {
        const char *address;
        const char *location;
        const char *url;
    } cases[] = {
        {"https://www.openstreetmap.org/search", "Hauptstraße 5, Berlin & Co",
         "https://www.openstreetmap.org/search?q=Hauptstra%C3%9Fe%205%2C%20Berlin%20%26%20Co"},
        // a q the address brings is replaced, its other keys stay
        {"https://maps.example.org/?hl=de&q=alt", "a=b+c", "https://maps.example.org/?hl=de&q=a%3Db%2Bc"},
        {"  ", "Berlin", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(KLTimestampsMapUrl(QString::fromUtf8(c.address), QString::fromUtf8(c.location)),
                  QString::fromUtf8(c.url));
    }
}

TEST(TimestampsMap, ShowingTheMapOpensTheAddressOrSaysThatNoneIsSet)
{
    TqvMemIniFile store;
    ScopedKLUserParams params{&store};
    // Shared with the scope object so that the test can still ask for the last opened address
    // after the host has been installed.
    auto desktop = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scopedDesktop(desktop);
    RecordingNotifier *notifier = new RecordingNotifier;
    ScopedNotifier scoped{std::shared_ptr<Notifier>(notifier)};
    // No address is stored yet, so the OpenStreetMap search is used as the default; ö is encoded
    // as %C3%B6.
    KLShowTimestampLocationOnMap(nullptr, QStringLiteral("Köln"));
    EXPECT_EQ(desktop->lastOpenedUrl(), QStringLiteral("https://www.openstreetmap.org/search?q=K%C3%B6ln"));
    EXPECT_TRUE(notifier->messages.isEmpty());
    // A stored blank address is not the same as a missing one: it switches the default off, and
    // the call then shows a message and returns false.
    store.WriteUserParam(QStringLiteral("Zeitstempel"), QStringLiteral("MapSearchAddress"), QString());
    EXPECT_FALSE(KLShowTimestampLocationOnMap(nullptr, QStringLiteral("Bonn")));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.front().caption, QStringLiteral("Ort auf Karte anzeigen"));
    // Still the address for Köln, which shows that nothing was opened for Bonn.
    EXPECT_EQ(desktop->lastOpenedUrl(), QStringLiteral("https://www.openstreetmap.org/search?q=K%C3%B6ln"));
}

TEST(TimestampsNewEntry, TheAfterTheFactEntryStartsWithTheMasterElseTheFocusedRow)
{
    const QString client = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");
    const QString clientB = QStringLiteral("{7C000000-0000-4000-8000-000000000002}");
    const QString todo = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
    // The row's employee, project and client all differ from the signed-in user and from the
    // master keys, so each expected value reveals which source it was taken from.
    TTimestampRec focused = cmdEntry(1, 8, 0, 9, 0);
    focused.user_nr = kCmdOther;
    focused.project_nr = kCmdProjectB;
    focused.client_nr = clientB;
    struct Case {
        const char *name;
        std::function<void(TKLTimestampsFilter &)> filter;
        bool withRow;
        TKLTimestampsNewEntryPreset expected;   // client, project, task, employee
    };
    // Sources are chosen field by field. The employee filter is a list separated by semicolons:
    // one key, even with a trailing semicolon, wins over the row, while two keys name nobody in
    // particular and the row's employee is used. Without a row the signed-in user remains.
    const std::vector<Case> cases{
        {"nothing: the signed-in user alone", [](TKLTimestampsFilter &) {}, false, {{}, {}, {}, kCmdMe}},
        {"the focused row's project, client and employee", [](TKLTimestampsFilter &) {}, true,
         {clientB, kCmdProjectB, {}, kCmdOther}},
        {"the master project and client before the row",
         [&](TKLTimestampsFilter &f) {
             // The master sets project and client here, but the employee still comes from the
             // focused row, because a master key replaces its own field and not the whole row.
             f.MasterProject_Nr = kCmdProject;
             f.MasterClient_Nr = client;
         },
         true, {client, kCmdProject, {}, kCmdOther}},
        {"the master task", [&](TKLTimestampsFilter &f) { f.MasterTodo_Nr = todo; }, false, {{}, {}, todo, kCmdMe}},
        {"the one employee of the filter", [](TKLTimestampsFilter &f) { f.FilterUser_Nr = kCmdMe + u';'; }, true,
         {clientB, kCmdProjectB, {}, kCmdMe}},
        {"several employees name none: the row's",
         [](TKLTimestampsFilter &f) { f.FilterUser_Nr = kCmdMe + u';' + kCmdOther; }, true,
         {clientB, kCmdProjectB, {}, kCmdOther}},
        {"keys that are no GUID text are left out",
         [](TKLTimestampsFilter &f) {
             // Text that is not a GUID and the none key are both treated as not set. With no row
             // to fall back on, the project stays empty and the employee becomes the signed-in
             // user.
             f.MasterProject_Nr = QStringLiteral("x' or '1'='1");
             f.FilterUser_Nr = kNoneGuid.toString();   // the none key
         },
         false, {{}, {}, {}, kCmdMe}},
    };
    for (const Case &c : cases) {
        TKLTimestampsFilter f;
        c.filter(f);
        const TKLTimestampsNewEntryPreset p = KLTimestampsNewEntryPresetOf(c.withRow ? &focused : nullptr, f, kCmdMe);
        EXPECT_EQ(p.client_nr, c.expected.client_nr) << c.name;
        EXPECT_EQ(p.project_nr, c.expected.project_nr) << c.name;
        EXPECT_EQ(p.todo_nr, c.expected.todo_nr) << c.name;
        EXPECT_EQ(p.user_nr, c.expected.user_nr) << c.name;
    }
}

TEST(TimestampsNewEntry, AfterAnEditTheEntryAndTheRowsTouchingItAreReadAgain)
{
    const TTimestampRec before = cmdEntry(1, 8, 0, 9, 0);
    const TTimestampRec edited = cmdEntry(2, 9, 0, 10, 0);
    const TTimestampRec after = cmdEntry(3, 10, 0, 11, 0);
    // Starts at 11:30 and touches neither end of the edited entry, so it must not be read again.
    const TTimestampRec gap = cmdEntry(4, 11, 30, 12, 0);
    // Ends at 9:00, exactly where the edited entry starts, but belongs to another employee.
    // Matching by time alone would wrongly include it.
    TTimestampRec othersBefore = cmdEntry(5, 8, 0, 9, 0);
    othersBefore.user_nr = kCmdOther;
    TTimestampRec group;
    group.nodetype = nttsDate;
    // The group row is given a matching end time on purpose, so that only its node type can keep
    // it out of the result.
    group.TillTime = edited.FromTime;
    const std::vector<const TTimestampRec *> rows{&group, &before, &edited, &after, &gap, &othersBefore};
    // The edited entry comes first and its neighbours follow in row order: entry 1 ends at 9:00
    // where it starts, entry 3 starts at 10:00 where it ends.
    EXPECT_EQ(KLTimestampsEditRereadKeys(edited, rows), (QStringList{cmdKey(2), cmdKey(1), cmdKey(3)}));
    // a running entry has no end: only what ended at its start
    TTimestampRec running = cmdEntry(6, 11, 0, 11, 0);
    // Entry 3 ends at 11:00, where the running one starts, and is the single neighbour. The
    // running entry is not among the rows, yet its own key still leads the list.
    running.TillTime = 0;
    EXPECT_EQ(KLTimestampsEditRereadKeys(running, rows), (QStringList{cmdKey(6), cmdKey(3)}));
}

} // namespace
} // namespace kl::test
