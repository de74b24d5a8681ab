// The commands of the task tree without a window: the view-setting commands
// as changes of the settings, the data texts, and the dispatcher's steps over
// a host that records what the tree is asked to do.

#include "kl_qstringprint.h"
#include "taskcommands.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace kl::test::taskcommands {
namespace {

namespace tr = tasktreerights;

const QString kCmdUser = QStringLiteral("{7A000000-0000-4000-8000-0000000000C1}");
const QString kCmdTask = QStringLiteral("{7E000000-0000-4000-8000-0000000000C1}");
const QString kCmdTask2 = QStringLiteral("{7E000000-0000-4000-8000-0000000000C2}");
const QString kCmdProject = QStringLiteral("{7D000000-0000-4000-8000-0000000000C1}");
const QString kCmdClient = QStringLiteral("{7C000000-0000-4000-8000-0000000000C1}");
const QString kCatA = QStringLiteral("{7B000000-0000-4000-8000-0000000000C1}");
const QString kCatB = QStringLiteral("{7B000000-0000-4000-8000-0000000000C2}");

// ---- the view-setting commands

TKLTaskTreeViewEffect viewCommand(TKLTodoFilter &f, TqvKLTreeTodoPopupmenuCommand command, const QString &data = {})
{
    // Mode and options are locals that are gone after the call, so this helper fits only commands
    // whose outcome is read from the filter or the returned effect. The chart test calls
    // KLTaskTreeViewCommand itself to keep both between calls.
    TKLChartMode mode = klcmShowTimes;
    TqvKLChartOptions options{klctShowLegend, klctShow3D};
    return KLTaskTreeViewCommand(f, mode, options, command, data);
}

// From Mixed the toggle gives Off, then Only, then Off again. It leads back into Mixed from
// neither of the other two, so Mixed has its own command, run last here.
TEST(TaskTreeViewCommand, TheTaskPoolToggleGoesOffFromMixedAndOnlyFromOff)
{
    TKLTodoFilter f;
    f.FilterTaskPool = klftpMixed;
    EXPECT_TRUE(viewCommand(f, pmctFilterTaskPoolToggle).reread);
    EXPECT_EQ(f.FilterTaskPool, klftpOff);
    viewCommand(f, pmctFilterTaskPoolToggle);
    EXPECT_EQ(f.FilterTaskPool, klftpOnly);
    viewCommand(f, pmctFilterTaskPoolToggle);
    EXPECT_EQ(f.FilterTaskPool, klftpOff);
    viewCommand(f, pmctFilterTaskPoolMixed);
    EXPECT_EQ(f.FilterTaskPool, klftpMixed);
}

TEST(TaskTreeViewCommand, APriorityGivenTwiceLeavesTheFilterAsItWas)
{
    TKLTodoFilter f;
    // The data text is the priority's number. The set starts with klpriHigh alone, gains priority
    // 3 on the first "3" and loses it on the second, so the other member must survive both steps.
    f.FilterPriority = TKLPriorities{klpriHigh};
    const TKLPriorities before = f.FilterPriority;
    viewCommand(f, pmctFilterPriority, QStringLiteral("3"));
    EXPECT_TRUE(f.FilterPriority.contains(TKLPriority(3)));
    viewCommand(f, pmctFilterPriority, QStringLiteral("3"));
    EXPECT_EQ(f.FilterPriority, before);
    // a number out of range or no number changes nothing; empty clears
    viewCommand(f, pmctFilterPriority, QStringLiteral("9"));
    viewCommand(f, pmctFilterPriority, QStringLiteral("x"));
    EXPECT_EQ(f.FilterPriority, before);
    viewCommand(f, pmctFilterPriority, QString());
    EXPECT_TRUE(f.FilterPriority.empty());
}

TEST(TaskTreeViewCommand, TheStateFilterClearsOn30AndTogglesAState)
{
    TKLTodoFilter f;
    for (quint8 s : {0, 2, 6, 101})
        f.FilterStatus.include(s);
    viewCommand(f, pmctFilterTaskstate, QStringLiteral("30"));
    EXPECT_TRUE(f.FilterStatus.empty());
    f.FilterStatus.include(6);
    viewCommand(f, pmctFilterTaskstate, QStringLiteral("6"));
    EXPECT_TRUE(f.FilterStatus.empty());
    viewCommand(f, pmctFilterTaskstate, QStringLiteral("104"));
    EXPECT_TRUE(f.FilterStatus.contains(104));
    // Data 200 is taken as no state. The comparison with {104} is the strict one: the refused
    // number added nothing and left the state set before.
    viewCommand(f, pmctFilterTaskstate, QStringLiteral("200"));
    EXPECT_FALSE(f.FilterStatus.contains(111));
    EXPECT_EQ(f.FilterStatus, TFilterTaskStates{104});
}

// The filter is one text of keys joined by semicolons. A key not in it is appended; a key in it is
// cut out, but its separator stays: "A;B" without A becomes ";B", not "B". Whoever splits the text
// must therefore cope with an empty part. The key is found whatever its letter case, here given in
// lower case, and an empty key clears the whole text.
TEST(TaskTreeViewCommand, TheCategoryFilterAddsAndTakesOutKeysKeepingTheSeparators)
{
    EXPECT_EQ(KLTaskTreeToggleCategoryFilter(QString(), kCatA), kCatA);
    EXPECT_EQ(KLTaskTreeToggleCategoryFilter(kCatA, kCatB), kCatA + u';' + kCatB);
    EXPECT_EQ(KLTaskTreeToggleCategoryFilter(kCatA + u';' + kCatB, kCatA.toLower()), u';' + kCatB);
    EXPECT_EQ(KLTaskTreeToggleCategoryFilter(kCatA + u';' + kCatB, QString()), QString());
}

TEST(TaskTreeViewCommand, FilterStatesGroupingsAndOptions)
{
    struct Case {
        TqvKLTreeTodoPopupmenuCommand command;
        QString data;
        std::function<bool(const TKLTodoFilter &)> holds;
    };
    // The data text matters to two kinds of command here: the user-defined grouping takes "1" as
    // klgbtdUserdef1, while "6" falls back to no grouping, and the record limit takes "100" as its
    // count. The others get empty data.
    const std::vector<Case> cases = {
        {pmctFilterDoneYesterday, {}, [](const auto &f) { return f.FilterState == klfstdDoneYesterday; }},
        {pmctFilterReady, {}, [](const auto &f) { return f.FilterState == klfstdReady; }},
        {pmctFilterProblem, {}, [](const auto &f) { return f.FilterState == klfstdProblem; }},
        {pmctGroupByDateStart, {}, [](const auto &f) { return f.GroupBy == klgbtdDateStart; }},
        {pmctGroupByIncharge, {}, [](const auto &f) { return f.GroupBy == klgbtdIncharge; }},
        {pmctGroupByUserDef, QStringLiteral("1"), [](const auto &f) { return f.GroupBy == klgbtdUserdef1; }},
        {pmctGroupByUserDef, QStringLiteral("6"), [](const auto &f) { return f.GroupBy == klgbtdNone; }},
        {pmctGroupByCategoryOn, {}, [](const auto &f) { return f.GroupByCategory; }},
        {pmctMultilineOff, {}, [](const auto &f) { return !f.has(kloeMultiLine); }},
        {pmctFilterSetRecordLimit, QStringLiteral("100"), [](const auto &f) { return f.LimitRecordCount == 100; }},
        {pmctFilterInchargeToggle, {}, [](const auto &f) { return f.FilterShowIncharge; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.command));
        TKLTodoFilter f;
        const TKLTaskTreeViewEffect e = viewCommand(f, c.command, c.data);
        EXPECT_TRUE(e.handled);
        EXPECT_TRUE(c.holds(f));
    }
}

TEST(TaskTreeViewCommand, TheFilterGroupingAndPreviewCommandsWriteTheSettings)
{
    // Goes through every command number, so a command that writes without need fails like one that
    // forgets to. The ranges are positions in the enum: 46 (pmctFilterDone) lies inside the first,
    // while 80 (pmctGroupByOpenPopupmenu), which opens a menu, lies right before the second. A
    // command put in between others shifts the numbers behind it, and the ranges must be moved
    // along.
    for (int c = 0; c < EnumCount<TqvKLTreeTodoPopupmenuCommand>; ++c) {
        const bool writes = (c >= 41 && c <= 68) || (c >= 81 && c <= 96) || (c >= 135 && c <= 137);
        EXPECT_EQ(KLTaskTreeCommandWritesSettings(TqvKLTreeTodoPopupmenuCommand(c)), writes) << c;
    }
}

TEST(TaskTreeViewCommand, ChartAndPreviewCommandsChangeNothingToRead)
{
    TKLTodoFilter f;
    TKLChartMode mode = klcmShowTimes;
    TqvKLChartOptions options{klctShowLegend, klctShow3D};
    // The legend starts switched on, so the toggle takes it out. The effect asks for a new chart
    // calculation and a status update but for no reading.
    TKLTaskTreeViewEffect e = KLTaskTreeViewCommand(f, mode, options, pmctShowChartLegendToogle, {});
    EXPECT_FALSE(options.contains(klctShowLegend));
    EXPECT_TRUE(e.calcChart && e.displayStatus && !e.reread);
    KLTaskTreeViewCommand(f, mode, options, pmctShowChartOff, {});
    EXPECT_EQ(mode, klcmNone);
    // The same filter goes through both switches: the first turns the preview on, the second
    // starts from that state and turns it off.
    e = KLTaskTreeViewCommand(f, mode, options, pmctPreviewSwitch, {});
    EXPECT_TRUE(e.setPreview && e.previewOn && f.ShowPreviewHint);
    e = KLTaskTreeViewCommand(f, mode, options, pmctPreviewSwitch, {});
    EXPECT_FALSE(e.previewOn);
    EXPECT_FALSE(KLTaskTreeViewCommand(f, mode, options, pmctSetPriority, QStringLiteral("1")).handled);
}

TEST(TaskTreeDataTexts, NoNumberGivesZero)
{
    // A text that is no number must end as 0 and not as an error; blanks around a number are
    // ignored. Dates travel as day numbers with the time as a fraction, so "46091.5" is the middle
    // of day 46091.
    EXPECT_EQ(KLTaskTreeDataInt(QStringLiteral("x")), 0);
    EXPECT_EQ(KLTaskTreeDataInt(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(KLTaskTreeDataDate(QStringLiteral("abc")).days(), 0.0);
    EXPECT_EQ(KLTaskTreeDataDate(QStringLiteral("46091.5")).days(), 46091.5);
    EXPECT_EQ(KLTaskTreeMailSubject(QStringLiteral("P-7"), QStringLiteral("Dach")), QStringLiteral("[P-7] Dach"));
}

// ---- the dispatcher

class RecordingTaskHost : public TKLTaskTreeCommandHost {
public:
    // State() hands out look.filter by reference and Look() copies the whole of look. A filter
    // changed by a command is therefore seen by the next Look(), but not in a copy taken earlier.
    TKLTaskTreeLook look;
    TKLChartMode chartMode = klcmNone;
    TqvKLChartOptions chartOptions;
    // One line per call in the order of the calls, with the command as its enum number. Tests
    // compare the whole list where order or absence matters and search it with contains where one
    // step is enough.
    QStringList calls;
    QStringList selected{kCmdTask};
    bool cancel = false;
    bool setterResult = true;

    TKLTodoFilter &State() override { return look.filter; }
    TKLChartMode &ChartMode() override { return chartMode; }
    TqvKLChartOptions &ChartOptions() override { return chartOptions; }
    TKLTaskTreeLook Look() const override { return look; }
    QStringList SelectedTodoKeys() const override { return selected; }
    bool BeforeCommand(TqvKLTreeTodoPopupmenuCommand command, QString &) override
    {
        // Logged before the answer is given, so a cancelled command still leaves its "before" line
        // and can be told from one that was refused earlier.
        calls << QStringLiteral("before %1").arg(int(command));
        return !cancel;
    }
    void AfterCommand(TqvKLTreeTodoPopupmenuCommand command, const QString &key) override
    {
        calls << QStringLiteral("after %1 %2").arg(int(command)).arg(key);
    }
    void WriteViewSettings() override { calls << QStringLiteral("write"); }
    void Read(const QString &key) override { calls << QStringLiteral("read ") + key; }
    void Repaint() override { calls << QStringLiteral("repaint"); }
    void DisplayStatus() override { calls << QStringLiteral("status"); }
    void TodoStarted(const QString &key) override { calls << QStringLiteral("started ") + key; }
    void TodoStopped(const QString &key) override { calls << QStringLiteral("stopped ") + key; }
    void OpenToolbarMenu(TqvKLTreeTodoPopupmenuCommand command, bool filter) override
    {
        calls << QStringLiteral("menu %1 %2").arg(int(command)).arg(filter ? u"filter" : u"main");
    }
    bool SetForSelected(TqvKLTreeTodoPopupmenuCommand command, const QString &value) override
    {
        calls << QStringLiteral("set %1 %2").arg(int(command)).arg(value);
        return setterResult;
    }
    bool ActionNew(QString &key) override
    {
        // The key is handed back through the parameter. It differs from the focused task's key, so
        // the log shows which of the two the dispatcher passes on.
        key = kCmdTask2;
        calls << QStringLiteral("new");
        return true;
    }
    bool ActionEdit(const QString &key) override
    {
        calls << QStringLiteral("edit ") + key;
        return true;
    }
    bool ActionDelete(const QString &key) override
    {
        calls << QStringLiteral("delete ") + key;
        return true;
    }
    bool ActionPrint(const QString &key, const QString &) override
    {
        calls << QStringLiteral("print ") + key;
        return true;
    }
};

TKLProjectTreeRights cmdRights()
{
    TKLProjectTreeRights rights;
    for (const char16_t *key : {tr::Create, tr::Edit, tr::View, tr::Delete, tr::Start, tr::Export})
        rights.held.insert(QString::fromUtf16(key).toUpper());
    return rights;
}

// Builds the state from which the commands are tried: a list that has been read, with one selected
// and focused task that is not done and has the signed-in user as worker and creator. Tests change
// single fields to switch a command off or on. It is returned by value, so no test sees another's
// log.
RecordingTaskHost cmdHost()
{
    RecordingTaskHost h;
    h.look.currentUser_nr = kCmdUser;
    h.look.rights = cmdRights();
    h.look.hasBeenRead = true;
    h.look.nodeCount = 2;
    h.look.selectedCount = 1;
    h.look.selectedTaskCount = 1;
    h.look.today = TDateTime(46091.0);
    // Half a day after today, so a value made from now can be told from one made from the date:
    // marking as read must pass 46091.5, not 46091.
    h.look.now = TDateTime(46091.5);
    TTodoRec rec;
    rec.Nodetype = nttdTodo;
    rec.todo_nr = kCmdTask;
    rec.user_nr = kCmdUser;
    rec.creator_nr = kCmdUser;
    rec.project_nr = kCmdProject;
    rec.client_nr = kCmdClient;
    rec.subject = QStringLiteral("Dach & Fach?");
    rec.TaskState = 2;
    h.look.focused = rec;
    return h;
}

TEST(TaskTreeDispatcher, AFilterCommandWritesTheSettingsReadsWithTheKeyAndReports)
{
    RecordingTaskHost h = cmdHost();
    ASSERT_TRUE(KLExecuteTaskTreeCommand(h, pmctFilterDone, QString(), QString(), {}));
    EXPECT_EQ(h.look.filter.FilterState, klfstdDone);
    // The key argument was empty, and the steps still carry the host's own task. Comparing the
    // whole list shows that the settings are written before the reading and that no repaint or
    // status call comes in between.
    EXPECT_EQ(h.calls, (QStringList{QStringLiteral("before 46"), QStringLiteral("write"),
                                    QStringLiteral("read ") + kCmdTask, QStringLiteral("after 46 ") + kCmdTask}));
}

TEST(TaskTreeDispatcher, ACancelledBeforeEventRunsNothingWritesNothingAndReportsNothing)
{
    RecordingTaskHost h = cmdHost();
    h.cancel = true;
    EXPECT_FALSE(KLExecuteTaskTreeCommand(h, pmctFilterDone, QString(), QString(), {}));
    EXPECT_EQ(h.look.filter.FilterState, klfstdOpen);
    EXPECT_EQ(h.calls, QStringList{QStringLiteral("before 46")});
}

TEST(TaskTreeDispatcher, ADisabledCommandOrAKeyThatIsNoKeyDoesNotRun)
{
    RecordingTaskHost h = cmdHost();
    // A done date disables starting the task. The empty log below shows that both refusals come
    // before BeforeCommand, so the host is not asked about a command that cannot run.
    h.look.focused->donedate = TDateTime(46090.0);
    EXPECT_FALSE(KLExecuteTaskTreeCommand(h, pmctStartTodo, QString(), QString(), {}));
    EXPECT_FALSE(KLExecuteTaskTreeCommand(h, pmctEdit, QStringLiteral("x' or 1=1"), QString(), {}));
    EXPECT_TRUE(h.calls.isEmpty());
}

TEST(TaskTreeDispatcher, SettersGoToTheSelectionAndRepaintOrReadAgain)
{
    RecordingTaskHost h = cmdHost();
    ASSERT_TRUE(KLExecuteTaskTreeCommand(h, pmctSetPriority, QString(), QStringLiteral("1"), {}));
    EXPECT_TRUE(h.calls.contains(QStringLiteral("set 13 1")));
    EXPECT_TRUE(h.calls.contains(QStringLiteral("repaint")));
    // The log is emptied between the commands because contains would otherwise find an entry of
    // the command before.
    h.calls.clear();
    ASSERT_TRUE(KLExecuteTaskTreeCommand(h, pmctSetCategory, QString(), kCatA, {}));
    EXPECT_TRUE(h.calls.contains(QStringLiteral("read ") + kCmdTask));
    h.calls.clear();
    ASSERT_TRUE(KLExecuteTaskTreeCommand(h, pmctStatusDone, QString(), QStringLiteral("6"), {}));
    EXPECT_TRUE(h.calls.contains(QStringLiteral("set 111 6")));
    h.calls.clear();
    ASSERT_TRUE(KLExecuteTaskTreeCommand(h, pmctMarkAsRead, QString(), QString(), {}));
    EXPECT_TRUE(h.calls.contains(QStringLiteral("set 8 46091.5")));
}

TEST(TaskTreeDispatcher, ADateCommandAsksTheDateAndACancelledDialogChangesNothing)
{
    RecordingTaskHost h = cmdHost();
    TKLTaskTreeCommandServices s;
    QString asked;
    bool answer = false;
    s.AskDate = [&](void *, const QString &caption, const QString &label, TDateTime &date) {
        // The date comes in as the proposal and goes out as the answer. The proposal is recorded
        // first, and the new date is written even when the answer is false, so the first half
        // shows that the date of a cancelled dialog is dropped.
        asked = caption + u'/' + label + u'/' + QString::number(date.days());
        date = TDateTime(46100.0);
        return answer;
    };
    EXPECT_FALSE(KLExecuteTaskTreeCommand(h, pmctSetDateDue, QString(), QStringLiteral("46095"), s));
    EXPECT_EQ(asked, QStringLiteral("Fällig am/Datum/46095"));
    EXPECT_FALSE(h.calls.join(u' ').contains(QStringLiteral("set")));
    answer = true;
    // A text that is no date gives 0 as the proposal, hence "/0"; the command still runs and sets
    // the date from the dialog.
    EXPECT_TRUE(KLExecuteTaskTreeCommand(h, pmctSetDateDue, QString(), QStringLiteral("no date"), s));
    EXPECT_TRUE(asked.endsWith(QStringLiteral("/0")));
    EXPECT_TRUE(h.calls.contains(QStringLiteral("set 26 46100")));
}

TEST(TaskTreeDispatcher, TheEmailGoesToTheProjectsContactWithEncodedAddressAndSubject)
{
    RecordingTaskHost h = cmdHost();
    TKLTaskTreeCommandServices s;
    QString contactAsked;
    QString opened;
    s.ProjectContact = [&](const QString &project) {
        contactAsked = project;
        return QStringLiteral("{7F000000-0000-4000-8000-0000000000C1}");
    };
    // Unencoded, the ? would end the address and make cc=x a header of its own, and the & in the
    // task's subject would begin a second query item.
    s.ContactEmails = [](const QString &) { return QStringList{QStringLiteral("a&b@example.org?cc=x")}; };
    s.Projectnumber = [](const QString &) { return QStringLiteral("P-9"); };
    s.OpenUrl = [&](const QString &url) {
        opened = url;
        return true;
    };
    ASSERT_TRUE(KLExecuteTaskTreeCommand(h, pmctSendEmail, QString(), QString(), s));
    EXPECT_EQ(contactAsked, kCmdProject);
    const QUrl url(opened, QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("a&b@example.org?cc=x"));
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    // Exactly one item means that neither the address nor the subject has spilled into a further
    // one. The subject joins the project number and the focused task's subject.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().second, QStringLiteral("[P-9] Dach & Fach?"));
}

TEST(TaskTreeDispatcher, AStartWithACancelledCommentEndsAtOnceAndAStopReportsTheRunningTask)
{
    RecordingTaskHost h = cmdHost();
    TKLTaskTreeCommandServices s;
    int starts = 0;
    // The comment is asked before the entry is started, so a false answer must leave StartEntry
    // uncalled and starts at 0; the after event stays away too.
    s.AskMemo = [](void *, const QString &, const QString &, const QString &, QString &) { return false; };
    s.StartEntry = [&](void *, const QString &, const QString &, const QString &, bool) {
        ++starts;
        return true;
    };
    s.StopEntry = [](void *) { return true; };
    EXPECT_FALSE(KLExecuteTaskTreeCommand(h, pmctStartTodoWithComment, QString(), QStringLiteral("-1"), s));
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(h.calls.join(u' ').contains(QStringLiteral("after")));
    h.calls.clear();
    ASSERT_TRUE(KLExecuteTaskTreeCommand(h, pmctStartTodo, QString(), QStringLiteral("-1"), s));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(h.calls.contains(QStringLiteral("started ") + kCmdTask));
    // stopping is only enabled on the running task
    h.calls.clear();
    EXPECT_FALSE(KLExecuteTaskTreeCommand(h, pmctStopTodo, QString(), QString(), s));
    // The host begins without a running task, so the same command is refused first and accepted as
    // soon as runningTodo_nr names the focused task.
    h.look.runningTodo_nr = kCmdTask;
    ASSERT_TRUE(KLExecuteTaskTreeCommand(h, pmctStopTodo, QString(), QString(), s));
    EXPECT_TRUE(h.calls.contains(QStringLiteral("stopped ") + kCmdTask));
}

TEST(TaskTreeDispatcher, ANewTaskIsReadWithItsKeyAndMenuCommandsOpenTheirButtons)
{
    RecordingTaskHost h = cmdHost();
    ASSERT_TRUE(KLExecuteTaskTreeCommand(h, pmctNew, QString(), QString(), {}));
    EXPECT_TRUE(h.calls.contains(QStringLiteral("after 2 ") + kCmdTask2));
    h.calls.clear();
    KLExecuteTaskTreeCommand(h, pmctGroupByOpenPopupmenu, QString(), QString(), {});
    // The last word is the flag that picks the toolbar: the grouping menu opens on the filter bar,
    // the menu for new tasks (command 0) on the main one.
    EXPECT_TRUE(h.calls.contains(QStringLiteral("menu 80 filter")));
    h.calls.clear();
    KLExecuteTaskTreeCommand(h, pmctNewOpenPopupmenu, QString(), QString(), {});
    EXPECT_TRUE(h.calls.contains(QStringLiteral("menu 0 main")));
}

TEST(TaskTreeDispatcher, TheExtensionsCommandsOnlyRunTheCommonSteps)
{
    for (TqvKLTreeTodoPopupmenuCommand command : {pmctNewFromtemplate, pmctTimeAdd, pmctReminderAdd, pmctEditProject,
                                                   pmctNewTemplate}) {
        SCOPED_TRACE(int(command));
        // Built anew in each round, so the list compared below holds one command's calls. Equality
        // shows that nothing is called between the two events.
        RecordingTaskHost h = cmdHost();
        h.look.rights.held.insert(QString::fromUtf16(tr::Reminder).toUpper());
        h.look.rights.held.insert(QString::fromUtf16(tr::ProjectView).toUpper());
        KLExecuteTaskTreeCommand(h, command, QString(), QString(), {});
        EXPECT_EQ(h.calls, (QStringList{QStringLiteral("before %1").arg(int(command)),
                                        QStringLiteral("after %1 %2").arg(int(command)).arg(kCmdTask)}));
    }
}

TEST(TaskTreeDispatcher, ANewPackageAsksTheNameAndTellsWhenNothingIsCopiedIntoIt)
{
    RecordingTaskHost h = cmdHost();
    h.look.filter.nt = false;
    h.look.selectedCount = 0;
    TKLTaskTreeCommandServices s;
    QString named;
    QStringList told;
    // The dialog opens with the caption as the proposed name, and text carries the typed name
    // back. The checks inside run only if the dialog is asked; the later check of named makes sure
    // that it was.
    s.AskText = [](void *, const QString &caption, const QString &prompt, QString &text) {
        EXPECT_EQ(caption, QStringLiteral("Neues Aufgabenpaket"));
        EXPECT_EQ(prompt, QStringLiteral("Paketname:"));
        EXPECT_EQ(text, QStringLiteral("Neues Aufgabenpaket"));
        text = QStringLiteral("O'Brien");
        return true;
    };
    s.NewPackage = [&](const QString &name) {
        named = name;
        return kCatA;
    };
    s.Tell = [&](void *, const QString &text, const QString &, const QString &) { told << text; };
    ASSERT_TRUE(KLExecuteTaskTreeCommand(h, pmctAddTodoGroup, QString(), QString(), s));
    EXPECT_EQ(named, QStringLiteral("O'Brien"));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("Bitte beachten Sie")));
    // The list is read again with kCmdTask, not with the key kCatA that NewPackage gave back.
    EXPECT_TRUE(h.calls.contains(QStringLiteral("read ") + kCmdTask));
}

} // namespace
} // namespace kl::test::taskcommands
