// The commands of the time-entry list that write, on every test server (the
// database of timestamps_testdb.h): joining a day's entries, the billing
// state, the comment and duplicating, with scripted answers and a pinned
// clock.

#include "kl_faultstop.h"
#include "kl_sysutils.h"
#include "sysconfiguration.h"
#include "timestamps_testdb.h"
#include "timestampscommandsrun.h"

namespace kl::test {
namespace {

const QString kTask = QStringLiteral("{76000000-0000-4000-8000-000000000001}");
const QString kArchive = QStringLiteral("{77000000-0000-4000-8000-000000000001}");
// Both rights are given to Anna before each test. The right to change entries of others is left
// out on purpose, and the one test that needs it loads it itself.
const QString kRightEdit = QStringLiteral("{C0065FAC-336C-4BC3-B332-0142E7CA2825}");
const QString kRightChangeState = QStringLiteral("{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}");

class TimestampsCommandsDb : public TimestampsDbTest {
protected:
    void SetUp() override
    {
        TimestampsDbTest::SetUp();
        // A skip or a fatal failure in the base class only returns from its own SetUp, so it has
        // to be asked for here. Otherwise the statements below would run without a database.
        if (IsSkipped() || HasFatalFailure())
            return;
        sys = KLSysConfiguration();
        ASSERT_NE(sys, nullptr);
        // The module switch lives in the configuration shared by the whole process, so its old
        // value is kept for TearDown.
        savedTodoModule = sys->ModuleActiveTodo;
        sys->ModuleActiveTodo = true;
        KLSetProjecttimeAvailable(true);
        KLLoadUserRights({{kRightEdit, 1}, {kRightChangeState, 1}});
        // A known total of 1000 on Alpha makes each change easy to read. The task below starts at
        // 0.
        exec(QStringLiteral("update projects set minutesneeded = 1000 where project_nr = ?"), {kAlpha});
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, todonumber, text, minutesneeded, lastchange) "
                            "values (?, ?, 1, 'Aufgabe', 0, :utcnow)"),
             {kTask, kAlpha});
    }
    // This also runs after a skipped or failed SetUp. The pointer to the configuration is still
    // null then, and there is nothing to put back.
    void TearDown() override
    {
        if (sys)
            sys->ModuleActiveTodo = savedTodoModule;
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        TimestampsDbTest::TearDown();
    }

    // An entry of Anna on Alpha's task on 14.03.2024 (or the given day).
    void addTimed(int n, int fromH, int fromM, int tillH, int tillM, int pause, const QString &comment,
                  int day = 14, const QString &user = kAnna)
    {
        const QDateTime from = localAt(2024, 3, day, fromH, fromM);
        // An end hour of 24 means midnight, which is stored as 00:00 of the next day. The day is
        // simply raised by one and not carried into the next month, so 24 does not fit the last
        // day of March.
        const QDateTime till = tillH == 24 ? localAt(2024, 3, day + 1, 0, tillM) : localAt(2024, 3, day, tillH, tillM);
        // The minutes are the span less the pause: 09:00 to 10:00 with a pause of 10 gives 50.
        const int minutes = int(from.secsTo(till) / 60) - pause;
        // Only the entry is written. The totals of project and task are not raised, so tests
        // compare them before and after a command instead of expecting the sum of the entries.
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, todo_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, comment, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, :utcnow)"),
             {entry(n), user, kAlpha, kTask, localAt(2024, 3, day), from, till, minutes, pause, comment});
    }

    // The list's records of the entries, in the order of the keys.
    std::vector<TTimestampRec> recsOf(const QList<int> &numbers)
    {
        // All dates, no grouping by user and no footer, so that entries of any day can be found by
        // their key.
        TKLTimestampsFilter f;
        f.FilterDate = klfdDateAll;
        f.GroupByUser = false;
        f.OptionsExt.exclude(kltsShowFooter);
        TKLTimestampsSession session = KLCurrentTimestampsSession();
        // The session is widened for this read only, so records of other users come back too. The
        // commands get their rights from the actor that a test hands over.
        session.seesOthersTimes = true;
        session.builtInUser = true;
        TKLTimestampsList list;
        KLFillTimestampList(list, KLReadTimestamps(KLBuildTimestampsSQL(f, session)), f, session);
        std::vector<TTimestampRec> recs;
        for (int n : numbers) {
            const int row = list.nodes.findByNr(entry(n));
            // A missing entry fails the test but does not stop it, and the result is then shorter
            // than the list of numbers. The index is used only when the entry was found.
            EXPECT_GE(row, 0) << n;
            if (row >= 0)
                recs.push_back(list.nodes[row]);
        }
        // These are copies as of this read. Changes made to the table later do not show in them.
        return recs;
    }

    std::vector<TTimestampRec> recsPlusBernd(const QList<int> &numbers)
    {
        std::vector<TTimestampRec> recs = recsOf(numbers);
        recs.push_back(berndsRec());
        return recs;
    }
    // Bernd's entry 6 as a list of someone who sees everybody's entries holds it.
    TTimestampRec berndsRec()
    {
        // Made from the record of entry 5, so entry 5 must be in the list. Only the key, the user
        // and the comment are replaced, and the other fields remain those of entry 5.
        TTimestampRec rec = recsOf({5}).front();
        rec.times_nr = entry(6);
        rec.user_nr = kBernd;
        rec.nodecomment = QStringLiteral("Bernds");
        return rec;
    }

    // The values are bound by position under the names p0, p1 and so on, so the statement has to
    // use these names. A missing row and a null field both give an empty text and cannot be told
    // apart.
    QString value(const QString &sql, const QVariantList &values)
    {
        const auto q = KLDBOpenSQLParams(sql, [&] {
            TKLBoundValues bound;
            for (int i = 0; i < values.size(); ++i)
                bound.append({QStringLiteral("p%1").arg(i), values[i]});
            return bound;
        }(), false, main);
        q->First();
        return q->Eof() || q->Fields(0).IsNull() ? QString() : q->Fields(0).AsString();
    }
    // An empty text turns into 0, so a null or a missing row reads as 0 as well.
    int number(const QString &sql, const QVariantList &values) { return value(sql, values).toInt(); }
    int projectMinutes() { return number(QStringLiteral("select minutesneeded from projects where project_nr = :p0"), {kAlpha}); }
    int taskMinutes() { return number(QStringLiteral("select minutesneeded from todo where todo_nr = :p0"), {kTask}); }
    // A set cancel time marks an entry as cancelled. An entry that does not exist also reads as
    // not cancelled.
    bool cancelled(int n)
    {
        return !value(QStringLiteral("select storniert from times where times_nr = :p0"), {entry(n)}).isEmpty();
    }
    int minutesOf(int n) { return number(QStringLiteral("select minutesneeded from times where times_nr = :p0"), {entry(n)}); }
    int pauseOf(int n) { return number(QStringLiteral("select minutespause from times where times_nr = :p0"), {entry(n)}); }
    // Compares the time of day only, not the date. The entry has to exist, because the row is read
    // without a check for the end of the data.
    QString tillOf(int n)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select tilltime from times where times_nr = :t"),
                                         {{QStringLiteral("t"), entry(n)}}, false, main);
        q->First();
        return FormatDateTime(QStringLiteral("hh:nn"), q->Fields(0).AsDateTime());
    }
    int stateOf(int n) { return number(QStringLiteral("select state from times where times_nr = :p0"), {entry(n)}); }
    QString invoiceItemOf(int n)
    {
        return value(QStringLiteral("select invoiceitem_nr from times where times_nr = :p0"), {entry(n)});
    }

    TSysConfiguration *sys = nullptr;
    bool savedTodoModule = false;
};

// ---- join

struct JoinCase {
    const char *name;
    int firstPause;
    int answer;            // the button chosen in the gap question
    int remainingMinutes;
    int remainingPause;
    const char *remainingTill;
    // The change of the project's total, not the total itself.
    int projectAdded;
};

TEST_F(TimestampsCommandsDb, JoiningTwoEntriesWithAGapKeepsOrRemovesTheGap)
{
    // Each case joins 09:00 - 10:00 with 10:30 - 11:00. Kept, the gap adds 30 minutes to 60 + 30
    // and gives 120 until 11:00. Removed, the 90 minutes remain and the end moves to 10:30. With a
    // pause of 10 the first entry has 50 minutes, so 50 + 30 + 30 gives 110.
    const JoinCase cases[] = {
        {"keeping the gap", 0, 100, 120, 0, "11:00", 30},
        {"removing the gap", 0, 101, 90, 0, "10:30", 0},
        // the pause stays a pause: 110 minutes, and the project gets the gap alone
        {"keeping the gap of an entry with a pause", 10, 100, 110, 10, "11:00", 30},
    };
    int n = 20;
    for (const JoinCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes two new keys, 22 and 23, then 24 and 25, then 26 and 27, so it does not
        // meet the cancelled entries of the one before.
        n += 2;
        addTimed(n, 9, 0, 10, 0, c.firstPause, QStringLiteral("Vorbereitung"));
        addTimed(n + 1, 10, 30, 11, 0, 0, QStringLiteral("Termin"));
        // Read after the entries were added, so the difference shows what the join alone books.
        const int before = projectMinutes();
        notifier->messages.clear();
        notifier->answers = {c.answer};
        ASSERT_TRUE(KLJoinTimestamps(nullptr, recsOf({n, n + 1}), entry(n), KLCurrentTimestampsActor()))
            << notifier->texts().join(u'\n').toStdString();
        ASSERT_EQ(notifier->messages.size(), 1);
        const TNotification &q = notifier->messages.front();
        EXPECT_EQ(q.caption, QStringLiteral("Zeitstempel zusammenfassen"));
        EXPECT_EQ(q.buttonCaptions.value(0), QStringLiteral("Lücken übernehmen und Gesamtdauer um 30 Min. verlängern"));
        EXPECT_EQ(q.buttonCaptions.value(1), QStringLiteral("Lücken entfernen und Gesamtdauer beibehalten"));
        EXPECT_EQ(minutesOf(n), c.remainingMinutes);
        EXPECT_EQ(pauseOf(n), c.remainingPause);
        EXPECT_EQ(tillOf(n), QString::fromLatin1(c.remainingTill));
        EXPECT_FALSE(cancelled(n));
        EXPECT_TRUE(cancelled(n + 1));
        // The minutes of both entries count as booked already, so the project gets the gap or
        // nothing.
        EXPECT_EQ(projectMinutes() - before, c.projectAdded);
        EXPECT_EQ(value(QStringLiteral("select comment from times where times_nr = :p0"), {entry(n)}),
                  QStringLiteral("Vorbereitung\r\nTermin"));
        // the task holds the minutes of its live entries
        EXPECT_EQ(taskMinutes(),
                  number(QStringLiteral("select sum(minutesneeded) from times where todo_nr = :p0 and storniert is "
                                        "null"),
                         {kTask}));
        // the next case starts from live entries of its own
        exec(QStringLiteral("update times set storniert = :now where times_nr = ?"), {entry(n)});
    }
}

// Without a gap there is nothing to choose, so the question is a plain yes or no. After the no the
// entries are as before, which lets the same pair be joined on the second try: 60 + 60 = 120.
TEST_F(TimestampsCommandsDb, JoiningEntriesEndToEndAsksYesOrNo)
{
    addTimed(30, 9, 0, 10, 0, 0, QString());
    addTimed(31, 10, 0, 11, 0, 0, QString());
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLJoinTimestamps(nullptr, recsOf({30, 31}), entry(30), KLCurrentTimestampsActor()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages.front().text.startsWith(QStringLiteral("Wollen Sie wirklich die 2 gewählten "
                                                                          "Zeitstempel von\r\n\r\n")));
    EXPECT_FALSE(cancelled(31));
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLJoinTimestamps(nullptr, recsOf({30, 31}), entry(30), KLCurrentTimestampsActor()));
    EXPECT_EQ(minutesOf(30), 120);
    EXPECT_TRUE(cancelled(31));
}

TEST_F(TimestampsCommandsDb, EntriesAdjacentAcrossMidnightAreNotJoined)
{
    // Ends at 00:00 on 13.03., the very moment the second entry starts. The two touch without a
    // gap and are refused all the same, before a question is asked.
    addTimed(40, 23, 0, 24, 0, 0, QString(), 12);
    addTimed(41, 0, 0, 1, 0, 0, QString(), 13);
    const int before = projectMinutes();
    EXPECT_FALSE(KLJoinTimestamps(nullptr, recsOf({40, 41}), entry(40), KLCurrentTimestampsActor()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.front().text, QStringLiteral("Sie können nur Zeitstempel des gleichen Tages zusammenfassen."));
    EXPECT_FALSE(cancelled(41));
    EXPECT_EQ(minutesOf(40), 60);
    EXPECT_EQ(projectMinutes(), before);
}

TEST_F(TimestampsCommandsDb, AFailingUpdateOfTheRemainingEntryLeavesEntriesAndTotalsAsTheyWere)
{
    addTimed(50, 9, 0, 10, 0, 0, QString());
    addTimed(51, 10, 30, 11, 0, 0, QString());
    // The task gets the 60 + 30 minutes of its two entries by hand, as addTimed does not book
    // them. A total of 90 afterwards shows that the task was not recalculated by the join that
    // failed.
    exec(QStringLiteral("update todo set minutesneeded = 90 where todo_nr = ?"), {kTask});
    const int before = projectMinutes();
    notifier->answers = {100};
    {
        // Makes the join fail at the named point while the object lives, hence the inner block.
        // The check of reached() matters, because a join refused earlier would return false as
        // well and leave everything unchanged.
        TKLFaultStop stop("timestamps.join.remaining");
        EXPECT_FALSE(KLJoinTimestamps(nullptr, recsOf({50, 51}), entry(50), KLCurrentTimestampsActor()));
        EXPECT_TRUE(stop.reached());
    }
    // The second entry must be live again together with the old totals, or its minutes would be
    // lost.
    EXPECT_FALSE(cancelled(51));
    EXPECT_EQ(minutesOf(50), 60);
    EXPECT_EQ(projectMinutes(), before);
    EXPECT_EQ(taskMinutes(), 90);
    // the user hears which entry failed
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_TRUE(notifier->messages.last().text.contains(QStringLiteral("14.03.2024 09:00")))
        << notifier->messages.last().text.toStdString();
}

TEST_F(TimestampsCommandsDb, ASelectionWithAnArchivedEntryIsNotJoined)
{
    addTimed(60, 9, 0, 10, 0, 0, QString());
    addTimed(61, 10, 30, 11, 0, 0, QString());
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kArchive, entry(61)});
    // The answer is there to keep the gap, so the join would go through if the question came. The
    // archive notice is the only message, so it does not come.
    notifier->answers = {100};
    EXPECT_FALSE(KLJoinTimestamps(nullptr, recsOf({60, 61}), entry(60), KLCurrentTimestampsActor()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.front().caption, QStringLiteral("Buchungsarchiv"));
    EXPECT_FALSE(cancelled(61));
    EXPECT_EQ(minutesOf(60), 60);
}

// ---- billing state

TEST_F(TimestampsCommandsDb, SettingToBillAnEntryOnAnInvoiceAsksWithItsNumber)
{
    // entries 1 and 2 are on RE-7; 5 is not
    std::vector<TTimestampRec> recs = recsOf({1, 2, 5});
    // The records were read before this update and still carry the old state, while the table
    // holds 2.
    exec(QStringLiteral("update times set state = 2 where times_nr in (?, ?, ?)"), {entry(1), entry(2), entry(5)});
    // yes to the state, no for entry 1, yes for entry 2
    notifier->answers = {mrYes, mrNo, mrYes};
    const TKLTimestampStateResult r = KLSetStateOfTimestamps(nullptr, recs, 0, KLCurrentTimestampsActor());
    // One question for the change as a whole and one for each entry on an invoice. Entry 5 is on
    // none and changes without a further question.
    ASSERT_EQ(notifier->messages.size(), 3);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich den Status der 3 gewählten Zeitstempel auf\r\n\r\n\"Verrechnen\"\r\n\r\nsetzen?"));
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Der Zeitstempel ist mit Rechnungsnummer \"RE-7\" verknüpft.\r\rDie Verbindung wird durch "
                             "das Ändern des Zeitstempelstatus getrennt.\r\rWollen Sie wirklich fortfahren?"));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Rechnungsverknüpfung auflösen"));
    EXPECT_EQ(r.changed, (QStringList{entry(2), entry(5)}));
    EXPECT_EQ(stateOf(1), 2);
    // A no keeps both the state and the link of entry 1. A yes, as for entry 2, changes the state
    // and removes the link in the same go.
    EXPECT_EQ(invoiceItemOf(1).toUpper(), kInvoiceItem);
    EXPECT_EQ(stateOf(2), 0);
    EXPECT_TRUE(invoiceItemOf(2).isEmpty());
    EXPECT_EQ(stateOf(5), 0);
    // ten selected or fewer: each read again on its own
    EXPECT_FALSE(r.fullReread);
    // The keys to read again are those of the whole selection, including entry 1, which was not
    // changed.
    EXPECT_EQ(r.reread, (QStringList{entry(1), entry(2), entry(5)}));
}

// A no would skip entry 1 and go on to entry 5. Cancel stops at this point, so entry 5 is not
// reached and keeps state 0 although nothing speaks against it.
TEST_F(TimestampsCommandsDb, CancelInTheInvoiceQuestionEndsTheWalk)
{
    std::vector<TTimestampRec> recs = recsOf({1, 5});
    notifier->answers = {mrYes, mrCancel};
    const TKLTimestampStateResult r = KLSetStateOfTimestamps(nullptr, recs, 1, KLCurrentTimestampsActor());
    EXPECT_TRUE(r.changed.isEmpty());
    EXPECT_EQ(stateOf(1), 0);
    EXPECT_EQ(stateOf(5), 0);
}

TEST_F(TimestampsCommandsDb, OtherUsersAndArchivedEntriesKeepTheirState)
{
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kArchive, entry(4)});
    std::vector<TTimestampRec> recs = recsOf({4, 5});
    recs.push_back(berndsRec());
    notifier->answers = {mrYes};
    const TKLTimestampStateResult r = KLSetStateOfTimestamps(nullptr, recs, 1, KLCurrentTimestampsActor());
    EXPECT_EQ(r.changed, QStringList{entry(5)});
    EXPECT_EQ(stateOf(4), 0);   // archived
    EXPECT_EQ(stateOf(5), 1);
    EXPECT_EQ(stateOf(6), 0);   // Bernd's, and Anna may not change others' entries
    // The question and the archive notice are the two messages. Bernd's entry is passed over in
    // silence.
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Buchungsarchiv"));
    // with the right Bernd's entry changes too
    KLLoadUserRights({{kRightEdit, 1}, {kRightChangeState, 1},
                      {QStringLiteral("{EC8B5999-0B3F-4977-A0D3-775F32B126EF}"), 1}});
    // The same records go through again. Entry 5 has state 1 by now and is still reported as
    // changed, and the archived entry 4 is left out again.
    notifier->answers = {mrYes};
    EXPECT_EQ(KLSetStateOfTimestamps(nullptr, recs, 1, KLCurrentTimestampsActor()).changed,
              (QStringList{entry(5), entry(6)}));
    EXPECT_EQ(stateOf(6), 1);
}

// Eleven is the first number that leads to a read of the whole list, and the list of single keys
// is then empty.
TEST_F(TimestampsCommandsDb, MoreThanTenEntriesAreReadAgainAsAWholeList)
{
    QList<int> numbers;
    for (int i = 0; i < 11; ++i) {
        // One half hour in each hour from 08:00 to 18:30, so all eleven entries lie on the same
        // day without overlapping.
        addTimed(70 + i, 8 + i, 0, 8 + i, 30, 0, QString());
        numbers << 70 + i;
    }
    notifier->answers = {mrYes};
    const TKLTimestampStateResult r = KLSetStateOfTimestamps(nullptr, recsOf(numbers), 1, KLCurrentTimestampsActor());
    EXPECT_EQ(r.changed.size(), 11);
    EXPECT_TRUE(r.fullReread);
    EXPECT_TRUE(r.reread.isEmpty());
}

TEST_F(TimestampsCommandsDb, WithoutTheRightNoStateIsAskedOrWritten)
{
    // Loading the rights replaces the set given in SetUp, so the right to change the state is
    // gone.
    KLLoadUserRights({{kRightEdit, 1}});
    const TKLTimestampStateResult r = KLSetStateOfTimestamps(nullptr, recsOf({5}), 1, KLCurrentTimestampsActor());
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_TRUE(r.changed.isEmpty());
    EXPECT_EQ(stateOf(5), 0);
}

// ---- comment and duplicate

TEST_F(TimestampsCommandsDb, ACommentGoesToOwnEntriesOutsideArchivesAfterTheQuestion)
{
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kArchive, entry(4)});
    notifier->answers = {mrYes};
    // The question counts all 3 selected entries, although the archived one and Bernd's are left
    // out afterwards. Only the keys really written are returned.
    const QStringList written = KLSetCommentOfTimestamps(nullptr, recsPlusBernd({4, 5}), QStringLiteral("Wartung"), true,
                                                         KLCurrentTimestampsActor());
    EXPECT_EQ(written, QStringList{entry(5)});
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.front().text,
              QStringLiteral("Wollen Sie wirklich die 3 ausgewählten Zeitstempelkommentare mit\r\r\"Wartung\"\r\rüberschreiben?"));
    EXPECT_EQ(value(QStringLiteral("select comment from times where times_nr = :p0"), {entry(5)}), QStringLiteral("Wartung"));
    EXPECT_EQ(value(QStringLiteral("select comment from times where times_nr = :p0"), {entry(6)}), QStringLiteral("Bernds"));
}

// The selected entries of the comment menu's tests.
class CommentHost : public TKLTimestampsCommandHost {
public:
    TKLTimestampsView &View() override { return view; }
    TKLTimestampsCommandContext CommandContext() const override { return {}; }
    QString SelectedTimes_Nr() const override { return entries.empty() ? QString() : entries.front().times_nr; }
    void SetSelectedTimes_Nr(const QString &) override {}
    std::vector<TTimestampRec> SelectedEntries() const override { return entries; }
    // Points into the vector, so it is valid only as long as the entries are not changed.
    const TTimestampRec *FocusedRow() const override { return entries.empty() ? nullptr : &entries.front(); }
    void WriteViewSettings() override {}
    void Read(const QString &) override {}
    // Keeps the keys in the order in which the command asks for them, which the test compares. The
    // other actions of the host do nothing.
    void ReadEntry(const QString &times_nr) override { reread << times_nr; }
    bool ActionNew(QString &) override { return false; }
    bool ActionEdit(const QString &) override { return false; }
    bool ActionDelete(const QString &) override { return false; }
    bool ActionPrint(const QString &, const QString &) override { return false; }
    TKLTimestampsView view;
    std::vector<TTimestampRec> entries;
    QStringList reread;
};

TEST_F(TimestampsCommandsDb, TheCommentMenuWritesAPhraseAfterTheQuestionAndAFreeTextWithout)
{
    CommentHost host;
    host.entries = recsOf({2, 5});
    TKLTimestampsCommandServices services;
    // Stands in for the dialog that picks a phrase: true means that one was chosen, and its text
    // is handed back through the parameter.
    services.PickTextphrase = [](void *, QString &text) {
        text = QStringLiteral("Aus dem Baustein");
        return true;
    };
    const auto commentOf = [this](int n) {
        return value(QStringLiteral("select comment from times where times_nr = :p0"), {entry(n)});
    };
    // a phrase of the menu, its trailing line breaks cut
    notifier->answers = {mrYes};
    // The item's text has a blank in front and a line break at the end. Neither reaches the
    // entries, which get "Wartung".
    EXPECT_EQ(KLTimestampsCommentMenuClick(host, {QStringLiteral("{72000000-0000-4000-8000-0000000000AA}"),
                                                  QStringLiteral(" Wartung\r\n"), QString()},
                                           services),
              (QStringList{entry(2), entry(5)}));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.front().caption, QStringLiteral("Zeitstempelkommentar überschreiben"));
    EXPECT_EQ(commentOf(5), QStringLiteral("Wartung"));
    EXPECT_EQ(host.reread, (QStringList{entry(2), entry(5)}));
    // "Freien Text eingeben": the input, preset with the item's text, and no question
    notifier->messages.clear();
    notifier->textEntries = {QStringLiteral("Frei geschrieben")};
    // The phrase is empty here and the third member holds the text for the input. It is offered
    // without its line break, and what the user types is written as it is.
    KLTimestampsCommentMenuClick(host, {QStringLiteral("{72000000-0000-4000-8000-0000000000AB}"), QString(),
                                        QStringLiteral("Vorlage\n")},
                                 services);
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries.front().caption, QStringLiteral("Kommentar eingeben"));
    EXPECT_EQ(notifier->startTexts.front(), QStringLiteral("Vorlage"));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(commentOf(2), QStringLiteral("Frei geschrieben"));
    // "&Suchen": the picker's phrase, after the question
    notifier->answers = {mrYes};
    // The key of this item leads to the picker, so the item needs no text of its own.
    KLTimestampsCommentMenuClick(host, {QStringLiteral("{11111111-1111-1111-1111-111111111111}"), QString(), QString()},
                                 services);
    EXPECT_EQ(commentOf(5), QStringLiteral("Aus dem Baustein"));
}

TEST_F(TimestampsCommandsDb, DuplicatingCopiesFinishedEntriesToTheDayEntered)
{
    // Inserted without an end, so the entry counts as running and cannot be duplicated.
    exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, minutesneeded, "
                        "minutespause, state, manualentry, lastchange) values (?, ?, ?, ?, ?, 0, 0, 0, 0, :utcnow)"),
         {entry(90), kAnna, kAlpha, localAt(2024, 3, 14), localAt(2024, 3, 14, 9, 30)});
    const int before = entryCount();
    notifier->dateTimes = {EncodeDate(2024, 3, 20)};
    const TKLTimestampsDuplicateResult r =
        KLDuplicateTimestamps(nullptr, recsOf({5, 90}), KLCurrentTimestampsActor());
    ASSERT_TRUE(r.ok);
    // Two entries were selected and one is refused, yet the command succeeds with the copy of the
    // other.
    ASSERT_EQ(r.newKeys.size(), 1);
    EXPECT_EQ(entryCount(), before + 1);
    EXPECT_EQ(notifier->dateTimeQueries.front().caption, QStringLiteral("2 Zeitstempel duplizieren"));
    EXPECT_EQ(notifier->startDateTimes.front().days(), EncodeDate(2024, 3, 14).days());
    // the running entry is refused by name
    bool refused = false;
    // The refusal is searched for in all messages, so the test does not depend on what else is
    // said or in which order.
    for (const TNotification &m : notifier->messages)
        refused |= m.text == QStringLiteral("Ein laufender Zeitstempel kann nicht dupliziert werden.");
    EXPECT_TRUE(refused);
    const auto q = KLDBOpenSQLParams(QStringLiteral("select fromtime, minutesneeded from times where times_nr = :t"),
                                     {{QStringLiteral("t"), r.newKeys.front()}}, false, main);
    q->First();
    // The copy takes the day entered and keeps the time of day and the 45 minutes of entry 5.
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), q->Fields(0).AsDateTime()), QStringLiteral("20.03.2024 09:00"));
    EXPECT_EQ(q->Fields(1).AsInteger(), 45);
}

TEST_F(TimestampsCommandsDb, DuplicatingADayCopiesEveryLiveEntryOfTheUserOnIt)
{
    // Anna's entries on 14.03.2024: entry 1 (08:00) and a second one; Bernd's are left alone
    addTimed(95, 11, 0, 12, 0, 0, QString());
    // The same hours on the same day, but for Bernd. If the user were not looked at, there would
    // be three copies instead of two.
    addTimed(96, 11, 0, 12, 0, 0, QString(), 14, kBernd);
    const int before = entryCount();
    notifier->dateTimes = {EncodeDate(2024, 3, 21)};
    const TKLTimestampsDuplicateResult r =
        KLDuplicateTimestampsOfDay(nullptr, EncodeDate(2024, 3, 14), KLCurrentTimestampsActor());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.newKeys.size(), 2);
    EXPECT_EQ(entryCount(), before + 2);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.front().caption, QStringLiteral("Tag duplizieren"));
    EXPECT_EQ(notifier->dateTimeQueries.front().caption, QStringLiteral("Tag duplizieren: Do, 14.03.2024"));
}

} // namespace
} // namespace kl::test
