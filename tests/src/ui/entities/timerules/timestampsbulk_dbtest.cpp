// The bulk changes of the time-entry list on every test server (the database
// of timestamps_testdb.h with the open project "Beta", the closed project
// "Zu" in state 2, a task on "Alpha", totals of 1000 minutes and Anna's
// rights to edit and delete her entries): moving, copying to another user,
// deleting and setting the location of the selected entries, with the
// questions answered by the notifier.

#include "timestamps_testdb.h"

#include "timestampsbulk.h"

#include "klcurrentuser.h"
#include "projecttotals.h"
#include "timestampops.h"

namespace kl::test {
namespace {

const QString kBeta = QStringLiteral("{73000000-0000-4000-8000-000000000003}");
const QString kClosed = QStringLiteral("{73000000-0000-4000-8000-000000000004}");
const QString kTask = QStringLiteral("{76000000-0000-4000-8000-000000000001}");
const QString kArchive = QStringLiteral("{77000000-0000-4000-8000-000000000001}");
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// A progress window that remembers that it was made and with which caption.
class SeenProgress : public TKLHeadlessProgressWindow {
public:
    explicit SeenProgress(QStringList &seen) : m_seen(seen) {}
    ~SeenProgress() override { m_seen << caption_; }

private:
    QStringList &m_seen;
};

class TimestampsBulkDb : public TimestampsDbTest {
protected:
    void SetUp() override
    {
        TimestampsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, accountmode, "
            "billingunit, priceperbillingunit, getpricefrom, securitylevel, lastchange) "
            "values (?, ?, ?, ?, ?, 2, 15, 100, 0, 0, :utcnow)");
        exec(projects, {kBeta, kBeta, kKunde, QStringLiteral("Beta"), 0});
        exec(projects, {kClosed, kClosed, kKunde, QStringLiteral("Zu"), 2});
        exec(QStringLiteral("update projects set minutesneeded = 1000"));
        exec(QStringLiteral("insert into todo (todo_nr, project_nr, user_nr, text, minutesneeded, istemplate) "
                            "values (?, ?, ?, 'Konzept', 1000, 0)"),
             {kTask, kAlpha, kAnna});
        // project assignments are on: Anna and Bernd work on Alpha and Beta
        int n = 0;
        for (const QString &p : {kAlpha, kBeta})
            for (const QString &u : {kAnna, kBernd})
                exec(QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, minutesneeded) "
                                    "values (?, ?, ?, 500)"),
                     {QStringLiteral("{79000000-0000-4000-8000-00000000000%1}").arg(++n), p, u});
        grant({});
        notifier->messages.clear();
    }

    void TearDown() override
    {
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        TimestampsDbTest::TearDown();
    }

    // Anna's rights: see every entry ("Alle Zeiten des Unternehmens sehen"),
    // edit and delete her own entries, and the extra ones.
    void grant(const QStringList &extra)
    {
        QHash<QString, int> rights{{QString::fromUtf16(KLRightEditTimestamp), 1},
                                   {QString::fromUtf16(KLRightDeleteTimestamp), 1},
                                   {QStringLiteral("{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}"), 1}};
        for (const QString &r : extra)
            rights.insert(r, 1);
        KLSetProjecttimeAvailable(true);
        KLLoadUserRights(rights);
    }

    // Every live entry of every user, read as the list reads them.
    void readList()
    {
        TKLTimestampsFilter f;
        f.FilterDate = klfdDateAll;
        f.FilterUser_Nr = kAnna + u';' + kBernd;
        TKLTimestampsSession session = KLCurrentTimestampsSession();
        session.seesOthersTimes = true;
        list = TKLTimestampsList();
        KLFillTimestampList(list, KLReadTimestamps(KLBuildTimestampsSQL(f, session)), f, session);
    }

    std::unique_ptr<TKLTimestampsBulk> bulkOf(const QStringList &keys, int focusedOf = 0)
    {
        readList();
        std::vector<int> selected;
        for (const QString &k : keys) {
            const int row = list.nodes.findByNr(k);
            EXPECT_GE(row, 0) << k.toStdString();
            selected.push_back(row);
        }
        const int focused = keys.isEmpty() ? -1 : list.nodes.findByNr(keys.at(focusedOf));
        auto bulk = std::make_unique<TKLTimestampsBulk>(list.nodes, selected, focused);
        bulk->ProgressFactory = [this] { return std::make_unique<SeenProgress>(progressSeen); };
        return bulk;
    }

    // Entries 10 and on: Anna's, on Alpha, 10 minutes each in the first days of March.
    QStringList addEntries(int count)
    {
        QStringList keys;
        for (int i = 0; i < count; ++i) {
            addEntry(10 + i, kAnna, kAlpha, tsLocal(2024, 3, 1 + i % 10, 7 + i / 10, 0), 10,
                     QStringLiteral("Eintrag %1").arg(10 + i));
            keys << entry(10 + i);
        }
        return keys;
    }

    // The first column of the first row; the statement's one "?" is the key.
    QString value(QString sql, const QVariantList &params)
    {
        sql.replace(u'?', QStringLiteral(":k"));
        const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("k"), params.value(0)}}, false, main);
        return q->IsEmpty() ? QString() : q->Fields(0).AsString();
    }
    int minutesOfProject(const QString &p)
    {
        return value(QStringLiteral("select minutesneeded from projects where project_nr = ?"), {p}).toInt();
    }
    int minutesOfTask() { return value(QStringLiteral("select minutesneeded from todo where todo_nr = ?"), {kTask}).toInt(); }
    QString projectOf(const QString &e)
    {
        return value(QStringLiteral("select project_nr from times where times_nr = ?"), {e}).toUpper();
    }
    bool live(const QString &e)
    {
        return value(QStringLiteral("select count(*) from times where times_nr = ? and storniert is null"), {e})
               == QStringLiteral("1");
    }
    int entriesOf(const QString &user)
    {
        return value(QStringLiteral("select count(*) from times where user_nr = ? and storniert is null"), {user})
            .toInt();
    }
    QString joinedTexts() const { return notifier->texts().join(u'\n'); }

    TKLTimestampsList list;
    QStringList progressSeen;
};

// ---- move

TEST_F(TimestampsBulkDb, MovingToAClosedProjectIsRefusedBeforeAnyEntry)
{
    auto bulk = bulkOf({entry(5), entry(2)});
    EXPECT_FALSE(bulk->MoveSelectedNodesToAnotherProject(kClosed, QString(), prmAllUsers));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind."));
    EXPECT_EQ(projectOf(entry(5)), kAlpha);
    EXPECT_EQ(minutesOfProject(kAlpha), 1000);
    EXPECT_EQ(minutesOfProject(kClosed), 1000);
    EXPECT_TRUE(bulk->Result().changed.isEmpty());
}

TEST_F(TimestampsBulkDb, MovingA45MinuteEntryTakesItsMinutesFromAlphaToBetaAndRereadsIt)
{
    auto bulk = bulkOf({entry(5)});
    ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(kBeta, QString(), prmAllUsers));
    EXPECT_EQ(projectOf(entry(5)), kBeta);
    EXPECT_EQ(minutesOfProject(kAlpha), 1000 - 45);
    EXPECT_EQ(minutesOfProject(kBeta), 1000 + 45);
    EXPECT_EQ(value(QStringLiteral("select minutesneeded from userprojects where userproject_nr = ?"),
                    {QStringLiteral("{79000000-0000-4000-8000-000000000003}")})
                  .toInt(),
              500 + 45);
    EXPECT_FALSE(bulk->Result().fullReread);
    EXPECT_EQ(bulk->Result().rereads, QStringList{entry(5)});
    EXPECT_EQ(bulk->Result().projects, (QStringList{kAlpha, kBeta}));
    EXPECT_FALSE(bulk->Result().progressShown);
    EXPECT_TRUE(notifier->messages.isEmpty()) << joinedTexts().toStdString();

    // read again, grouped by project, the entry stands under Beta
    readList();
    const int row = list.nodes.findByNr(entry(5));
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.nodes[row].project_nr.toUpper(), kBeta);
}

TEST_F(TimestampsBulkDb, TwelveEntriesShowTheProgressWindowTenDoNot)
{
    const QStringList keys = addEntries(12);
    for (const int count : {12, 10, 11}) {
        progressSeen.clear();
        auto bulk = bulkOf(keys.mid(0, count));
        const QString target = count == 10 ? kBeta : (count == 12 ? kBeta : kAlpha);
        ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(target, QString(), prmNone));
        EXPECT_EQ(bulk->Result().progressShown, count >= 11) << count;
        EXPECT_EQ(progressSeen, count >= 11 ? QStringList{QStringLiteral("Fortschritt")} : QStringList()) << count;
        EXPECT_TRUE(bulk->Result().fullReread) << count;
    }
}

TEST_F(TimestampsBulkDb, ABilledEntryAmongTheMovedStaysOnAlphaAndIsNamed)
{
    exec(QStringLiteral("update times set state = 2 where times_nr = ?"), {entry(4)});
    auto bulk = bulkOf({entry(1), entry(5), entry(4)});
    ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(kBeta, QString(), prmAllUsers));
    EXPECT_EQ(projectOf(entry(5)), kBeta);
    EXPECT_EQ(projectOf(entry(1)), kAlpha);   // linked to an invoice item
    EXPECT_EQ(projectOf(entry(4)), kAlpha);   // billed
    EXPECT_EQ(minutesOfProject(kAlpha), 1000 - 45);
    ASSERT_EQ(notifier->messages.size(), 1) << joinedTexts().toStdString();
    const TNotification &info = notifier->messages[0];
    EXPECT_TRUE(info.text.startsWith(QStringLiteral("Bereits verrechnete Zeitstempel können nicht verschoben werden.")));
    EXPECT_TRUE(info.text.contains(QStringLiteral("Anruf bei O'Neil")));
    EXPECT_TRUE(info.text.contains(QStringLiteral("Februar")));
    EXPECT_EQ(info.caption, QStringLiteral("Zeitstempel verschieben"));
    EXPECT_EQ(info.icon, QStringLiteral("icoInfo"));
}

// The second total fails: the entry's update and the first total go back too.
class FailingSecondTotal : public TKLTimestampsBulk {
public:
    using TKLTimestampsBulk::TKLTimestampsBulk;

protected:
    bool AddMinutes(TKLADConnection *adc, const QString &p, const QString &t, const QString &u, int m) override
    {
        return ++calls < 2 && TKLTimestampsBulk::AddMinutes(adc, p, t, u, m);
    }
    int calls = 0;
};

TEST_F(TimestampsBulkDb, AFailedTotalLeavesTheEntryAndBothTotalsAndNamesTheEntry)
{
    readList();
    FailingSecondTotal bulk(list.nodes, {list.nodes.findByNr(entry(5))}, list.nodes.findByNr(entry(5)));
    ASSERT_TRUE(bulk.MoveSelectedNodesToAnotherProject(kBeta, QString(), prmAllUsers));
    EXPECT_EQ(projectOf(entry(5)), kAlpha);
    EXPECT_EQ(minutesOfProject(kAlpha), 1000);
    EXPECT_EQ(minutesOfProject(kBeta), 1000);
    EXPECT_TRUE(bulk.Result().changed.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("50% fertig"))) << joinedTexts().toStdString();
}

TEST_F(TimestampsBulkDb, AnEntryOfAnotherProjectsTaskMovesOnlyWhenTheLinkIsUndone)
{
    exec(QStringLiteral("update times set todo_nr = ? where times_nr = ?"), {kTask, entry(5)});
    struct Case {
        int answer;
        QString project;
        int task;
    };
    for (const Case &c : {Case{mrNo, kAlpha, 1000}, Case{mrYes, kBeta, 1000 - 45}}) {
        notifier->messages.clear();
        notifier->answers = {c.answer};
        auto bulk = bulkOf({entry(5)});
        ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(kBeta, QString(), prmNone));
        EXPECT_EQ(projectOf(entry(5)), c.project) << c.answer;
        EXPECT_EQ(minutesOfTask(), c.task) << c.answer;
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Aufgabenverknüpfung vorhanden"));
    }
    EXPECT_EQ(value(QStringLiteral("select todo_nr from times where times_nr = ?"), {entry(5)}).toUpper(), kNone);
}

TEST_F(TimestampsBulkDb, AnotherUsersEntryWithoutTheRightEndsTheMoveBeforeAnyEntry)
{
    auto bulk = bulkOf({entry(6), entry(5)});
    ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(kBeta, QString(), prmNone));
    EXPECT_EQ(projectOf(entry(6)), kAlpha);
    EXPECT_EQ(projectOf(entry(5)), kAlpha);
    ASSERT_EQ(notifier->messages.size(), 1) << joinedTexts().toStdString();
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtesystem"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoKeys"));
}

TEST_F(TimestampsBulkDb, AnEmptyTargetProjectLocationOrUserWritesNothing)
{
    auto bulk = bulkOf({entry(5), entry(2)});
    EXPECT_FALSE(bulk->MoveSelectedNodesToAnotherProject(QString(), QString(), prmAllUsers));
    EXPECT_FALSE(bulk->MoveSelectedNodesToAnotherProject(QStringLiteral("' or 1=1 --"), QString(), prmAllUsers));
    EXPECT_FALSE(bulk->MoveSelectedNodesToAnotherLocation(QString()));
    EXPECT_FALSE(bulk->CopySelectedNodesToAnotherUser(QString(), prmAllUsers));
    EXPECT_EQ(projectOf(entry(5)), kAlpha);
    EXPECT_EQ(entriesOf(kBernd), 1);
    EXPECT_TRUE(notifier->messages.isEmpty()) << joinedTexts().toStdString();
}

// ---- copy

TEST_F(TimestampsBulkDb, CopyingSkipsTheEntriesOfTheTargetUserAndCopiesTheRest)
{
    grant({QString::fromUtf16(KLRightEditTimestampsOfOthers)});
    auto bulk = bulkOf({entry(6), entry(5)});
    ASSERT_TRUE(bulk->CopySelectedNodesToAnotherUser(kBernd, prmAllUsers));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("2 Zeitstempel zu Mitarbeiter \"Bernd Bauer\" kopieren?"));
    ASSERT_EQ(bulk->Result().created.size(), 1);
    EXPECT_EQ(entriesOf(kBernd), 2);
    const QString copy = bulk->Result().created[0];
    EXPECT_EQ(value(QStringLiteral("select minutesneeded from times where times_nr = ?"), {copy}).toInt(), 45);
    EXPECT_EQ(value(QStringLiteral("select comment from times where times_nr = ?"), {copy}),
              QStringLiteral("50% fertig"));
    EXPECT_EQ(bulk->Result().rereads, QStringList{copy});
}

TEST_F(TimestampsBulkDb, CopyingTenRereadsTheWholeListNineRereadNineEntries)
{
    grant({QString::fromUtf16(KLRightEditTimestampsOfOthers)});
    const QStringList keys = addEntries(10);
    for (const int count : {10, 9}) {
        auto bulk = bulkOf(keys.mid(0, count));
        ASSERT_TRUE(bulk->CopySelectedNodesToAnotherUser(kBernd, prmNone));
        EXPECT_EQ(bulk->Result().created.size(), count);
        EXPECT_EQ(bulk->Result().fullReread, count == 10);
        EXPECT_EQ(bulk->Result().rereads.size(), count == 10 ? 0 : 9);
    }
}

TEST_F(TimestampsBulkDb, CopyingIsAskedAndNoWritesNothing)
{
    notifier->answers = {mrNo};
    auto bulk = bulkOf({entry(5)});
    EXPECT_FALSE(bulk->CopySelectedNodesToAnotherUser(kAnna, prmNone));
    EXPECT_EQ(entriesOf(kAnna), 5);
}

// ---- delete

TEST_F(TimestampsBulkDb, DeletingThreeAsksThePluralQuestionAndNoDeletesNothing)
{
    notifier->answers = {mrNo};
    auto bulk = bulkOf({entry(5), entry(2), entry(4)});
    EXPECT_FALSE(bulk->DeleteSelected(true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 3 Zeitstempel wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel löschen"));
    EXPECT_TRUE(live(entry(5)));
    EXPECT_TRUE(live(entry(2)));
}

TEST_F(TimestampsBulkDb, ABookingArchivedFocusedEntryDeletesNothing)
{
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kArchive, entry(2)});
    auto bulk = bulkOf({entry(2), entry(5)});
    EXPECT_FALSE(bulk->DeleteSelected(true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Zeitstempel im Buchungsarchiv können nicht gelöscht werden."));
    EXPECT_TRUE(live(entry(5)));
    EXPECT_TRUE(live(entry(2)));
}

TEST_F(TimestampsBulkDb, WithoutTheRightToDeleteOthersOnlyTheOwnEntriesGo)
{
    auto bulk = bulkOf({entry(5), entry(6)});
    EXPECT_TRUE(bulk->DeleteSelected(false));
    EXPECT_FALSE(live(entry(5)));
    EXPECT_TRUE(live(entry(6)));
    EXPECT_TRUE(notifier->messages.isEmpty()) << joinedTexts().toStdString();
    EXPECT_EQ(minutesOfProject(kAlpha), 1000 - 45);
    EXPECT_EQ(bulk->Result().changed, QStringList{entry(5)});
}

TEST_F(TimestampsBulkDb, BilledEntriesStayLiveTheOthersAreCancelledAndTheResultIsFalse)
{
    exec(QStringLiteral("update times set state = 2 where times_nr = ?"), {entry(4)});
    auto bulk = bulkOf({entry(5), entry(4), entry(1)});
    EXPECT_FALSE(bulk->DeleteSelected(false));
    EXPECT_FALSE(live(entry(5)));
    EXPECT_TRUE(live(entry(4)));
    EXPECT_TRUE(live(entry(1)));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.startsWith(
        QStringLiteral("Bereits verrechnete Zeitstempel können nicht gelöscht werden.")));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel löschen"));
}

TEST_F(TimestampsBulkDb, ARunningEntryInTheSelectionStaysAndTheResultIsFalse)
{
    exec(QStringLiteral("update times set tilltime = null, minutesneeded = 0 where times_nr = ?"), {entry(2)});
    auto bulk = bulkOf({entry(5), entry(2)});
    EXPECT_FALSE(bulk->DeleteSelected(false));
    EXPECT_FALSE(live(entry(5)));
    EXPECT_TRUE(live(entry(2)));
}

// A failing cancel early in the selection is not hidden by a later success.
class FailingFirstDelete : public TKLTimestampsBulk {
public:
    using TKLTimestampsBulk::TKLTimestampsBulk;
    bool DeleteByNrInDB(const QString &t, const QString &p, int m, const QString &u, const QString &d) override
    {
        return ++calls > 1 && TKLTimestampsBulk::DeleteByNrInDB(t, p, m, u, d);
    }
    int calls = 0;
};

TEST_F(TimestampsBulkDb, AFailedCancelMakesTheDeleteFalseEvenWhenTheLastSucceeds)
{
    readList();
    FailingFirstDelete bulk(list.nodes, {list.nodes.findByNr(entry(5)), list.nodes.findByNr(entry(4))},
                            list.nodes.findByNr(entry(5)));
    EXPECT_FALSE(bulk.DeleteSelected(false));
    EXPECT_TRUE(live(entry(5)));
    EXPECT_FALSE(live(entry(4)));
}

// ---- location

TEST_F(TimestampsBulkDb, ADropOnALocationSetsItAndAnArchivedEntryEndsTheRun)
{
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kArchive, entry(4)});
    auto bulk = bulkOf({entry(5), entry(4), entry(2)});
    ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherLocation(QStringLiteral("Büro Nord")));
    EXPECT_EQ(value(QStringLiteral("select location from times where times_nr = ?"), {entry(5)}),
              QStringLiteral("Büro Nord"));
    EXPECT_TRUE(value(QStringLiteral("select location from times where times_nr = ?"), {entry(2)}).isEmpty());
    EXPECT_TRUE(bulk->Result().fullReread);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Buchungsarchiv"));
}

TEST_F(TimestampsBulkDb, TheLocationSetterSkipsOtherUsersAndArchivedEntries)
{
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kArchive, entry(4)});
    auto bulk = bulkOf({entry(5), entry(4), entry(6)});
    EXPECT_EQ(bulk->SetLocationOfSelected(QStringLiteral("Zuhause")), 1);
    EXPECT_EQ(list.nodes[list.nodes.findByNr(entry(5))].location, QStringLiteral("Zuhause"));
    for (const QString &e : {entry(4), entry(6)})
        EXPECT_TRUE(value(QStringLiteral("select location from times where times_nr = ?"), {e}).isEmpty());
}

TEST_F(TimestampsBulkDb, TheActivitySetterStoresTheNoneKeyForNoActivity)
{
    auto bulk = bulkOf({entry(5), entry(2)});
    const QString activity = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
    EXPECT_EQ(bulk->SetActivityOfSelected(activity), 2);
    EXPECT_EQ(value(QStringLiteral("select activity_nr from times where times_nr = ?"), {entry(2)}).toUpper(),
              activity);
    EXPECT_EQ(bulk->SetActivityOfSelected(QString()), 2);
    EXPECT_EQ(value(QStringLiteral("select activity_nr from times where times_nr = ?"), {entry(2)}).toUpper(),
              kNone);
}

} // namespace
} // namespace kl::test
