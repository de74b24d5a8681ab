// The desktop punch clock on every test server: come and go of the signed-in
// employee, the same-minute cancel, breaks, the holiday refusal, the overtime
// figures the displays show, the running time entry that follows the break
// and the go, and the reminder of a go stamp forgotten on an earlier day.

#include "wtentry_testdb.h"

#include "configuration.h"
#include "kl_desktop.h"
#include "klrunningentry.h"
#include "kl_faultpoint.h"
#include "kl_sysutils.h"
#include "klinteraction.h"
#include "rights.h"
#include "runningentry.h"
#include "sysconfiguration.h"
#include "wtpunchclock.h"
#include "wtstampbooking.h"

#include <QHash>

#include <stdexcept>

using namespace kl;
using namespace kl::test;

namespace {

// Runs the punch clock and the forgotten-go reminder against a test database, with the time set by
// hand. The fixture signs in employee E, grants the rights, pins the settings that steer the flow
// and answers the clock's displaysNotified signal with a forced re-read. A test then moves the
// time with setNow, punches, and compares the rows in worktimestamps or times with the expected
// ones, along with the recorded messages and alerts. Settings, rights, the running entry and the
// alert hook outlive a single test, so they are set up anew before each one, and TearDown puts the
// changed settings and the hook back. Changes made by plain SQL to cached tables need a cache
// reload before the clock is used.
const QString kWorkplace = QStringLiteral("{E4000000-0000-4000-8000-000000000001}");

// Holds the punch clock under test together with the alerts and notifications it caused. The
// lambdas set up here capture the fixture, so the clock and the alert hook must be gone or
// replaced before the fixture is destroyed.
class WTPunchClockDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        // A skip or a fatal assertion in the base SetUp leaves only that function, so it has to be
        // checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("insert into workplaces (workplace_nr, workplacename, companysite_nr, department_nr, "
                            "active) values (?, 'Werkhalle', ?, ?, 1)"),
             {kWorkplace, QString::fromUtf16(kWTEmptyKey), QString::fromUtf16(kWTEmptyKey)});
        // The workplace was inserted past the cache. Without the reload its name, which later
        // tests expect in WorkplaceText and in the alerts, would not be known.
        ASSERT_TRUE(ReloadWorkplaceCache(main));
        signIn(kE, false);
        // These two rights are the ones the tests build on: stamping, and starting a project. The
        // test without rights replaces the map with an empty one, so it is loaded again for each
        // test.
        QHash<QString, int> rights;
        rights.insert(QString::fromUtf16(kRightPunchClock), 1);
        rights.insert(QString::fromUtf16(KLRightProjectStart), 1);
        KLLoadUserRights(rights);
        settings = KLConfiguration();
        ASSERT_NE(settings, nullptr);
        // Filled by position, so the order here must match the fields of the struct saved:
        // balloons, mode, digits, progress, comment.
        saved = {settings->UseBalloonHint, settings->WTDurationdisplaymode, settings->WTDurationdisplayDigits,
                 settings->ProgressReminder, settings->ProjectAlwaysAskForComment};
        // The tests compare exact message counts, so settings that could bring up a prompt of
        // their own are held off.
        settings->ProgressReminder = false;
        settings->ProjectAlwaysAskForComment = false;
        savedAssignments = KLSysConfiguration()->UseProjectAssignments;
        KLSysConfiguration()->UseProjectAssignments = false;
        // The running entry is shared state; one left over from an earlier test would be taken for
        // this test's project.
        KLClearRunningEntry();
        // set returns the hook that was in place, which TearDown needs to put it back.
        savedAlert = KLShowDesktopAlertHook().set([this](const TKLDesktopAlert &alert) { alerts << alert.message; });
        clock_ = std::make_unique<TWTPunchClock>();
        // A display as the time panel is one: it re-reads with force after each stamp.
        QObject::connect(clock_.get(), &TWTPunchClock::displaysNotified, [this] {
            // Counts before re-reading, so a test sees one count per signal. The connection has no
            // receiver object and therefore lasts as long as clock_, which is why TearDown
            // destroys the clock first.
            ++notified;
            clock_->RereadTodayFromDatabase(true);
        });
        // A come stamped without a workplace falls back to this one, so the tests can pass an
        // empty string to PunchIn.
        clock_->Setworkplace_nr(kWorkplace);
    }
    // Also runs after a skipped or failed SetUp. In that case settings is still null, nothing was
    // changed and only the base class has to clean up.
    void TearDown() override
    {
        clock_.reset();
        if (settings) {
            settings->UseBalloonHint = saved.balloons;
            settings->WTDurationdisplaymode = saved.mode;
            settings->WTDurationdisplayDigits = saved.digits;
            // These three are left off for the next test; a test that needs one of them switches
            // it on itself.
            settings->WTStopProjectOnPunchOut = false;
            settings->WTPauseProjectOnPunchOutBreak = false;
            settings->ActionStartProjectOnStop.clear();
            settings->ProgressReminder = saved.progress;
            settings->ProjectAlwaysAskForComment = saved.comment;
            // A skipped server never got this far in SetUp: nothing to restore.
            KLSysConfiguration()->UseProjectAssignments = savedAssignments;
            KLClearRunningEntry();
            KLShowDesktopAlertHook().set(savedAlert);
        }
        WTEntryDb::TearDown();
    }

    // One stamp row in comparable form. The defaulted comparison checks all fields, and googletest
    // finds PrintTo by its argument type and uses it to print readable stamps when a comparison
    // fails.
    struct Stamp {
        int type, mode;
        QString time, workplace;
        bool cancelled;
        bool operator==(const Stamp &) const = default;
        friend void PrintTo(const Stamp &st, std::ostream *os)
        {
            *os << st.type << '/' << st.mode << ' ' << st.time.toStdString() << ' ' << st.workplace.toStdString()
                << (st.cancelled ? " storniert" : "");
        }
    };
    // Every stamp of E, oldest first.
    QList<Stamp> stamps()
    {
        QList<Stamp> result;
        // One punch can write two stamps with the same time. Sorting by stamptype descending then
        // puts the go (1) before the come (0), which keeps the expected lists stable. Cancelled
        // stamps are included.
        auto q = KLDBOpenSQLParams(QStringLiteral("select stamptype, stampmode, stamptime, workplace_nr, storniert "
                                                  "from worktimestamps where user_nr = :u order by stamptime, "
                                                  "stamptype desc"),
                                   {{QStringLiteral("u"), kE}}, false, main);
        // Seconds are kept in the text because some tests depend on two stamps within one minute.
        // A stamp counts as cancelled as soon as storniert is not NULL, whatever its value.
        for (q->First(); !q->Eof(); q->Next())
            result << Stamp{q->Fields(0).AsInteger(), q->Fields(1).AsInteger(),
                            q->Fields(2).AsDateTime().toQDateTime().toString(QStringLiteral("dd.MM. HH:mm:ss")),
                            q->Fields(3).AsString(), !q->Fields(4).IsNull()};
        return result;
    }
    // The year is fixed at 2026, so the tests give only month, day and time.
    TDateTime at(int mo, int d, int h, int mi, int s = 0) { return TDateTime::fromQDateTime(wtLocal(2026, mo, d, h, mi, s)); }

    // A project E may book time on, as a main project without a client.
    void addProject(const QString &key, const QString &name)
    {
        // The key is bound twice, as the project's own number and as its parent: a main project is
        // its own parent.
        exec(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, state, accountmode, "
                            "timeaccount, getpricefrom, fulltimestampmode, fulltimestampthreshold, addhistorymode, "
                            "addtimestampmode, progressmode) values (?, ?, ?, 0, 1, 1, 0, 0, 0, 0, 0, 0)"),
             {key, key, name});
    }
    // A column of a time entry as text; "<null>" for NULL.
    QString entryValue(const QString &column, const QString &timesNr)
    {
        // A column name cannot be a bound parameter, so it is put into the statement as text,
        // while the key is bound.
        auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from times where times_nr = :t").arg(column),
                                   {{QStringLiteral("t"), timesNr}}, false, main);
        q->First();
        // A missing row gets its own text, so it cannot be mistaken for a column that is NULL.
        if (q->Eof())
            return QStringLiteral("<no row>");
        if (q->Fields(0).IsNull())
            return QStringLiteral("<null>");
        // Date columns are recognised by name alone: tilltime matches by its ending, pausedsince
        // is listed. Another date column that fits neither has to be added here, or it comes back
        // in the plain text form.
        if (column.endsWith(QLatin1String("time")) || column == QLatin1String("pausedsince"))
            return q->Fields(0).AsDateTime().toQDateTime().toString(QStringLiteral("dd.MM. HH:mm"));
        return q->Fields(0).AsString();
    }
    bool startProject(const QString &project)
    {
        return StartTimestampSimple(nullptr, project, QString(), QString(), false, QString(), 0);
    }
    // A stamp of E written as the terminal would.
    void stampAt(TWTStampType type, TDateTime when, TWTStampMode mode = wtsmWorktime)
    {
        // CreateWorktimestamp returns the new key, empty on failure. The assertion leaves only
        // this helper, not the calling test. The stamp carries no workplace, so the tests expect
        // the empty key for it.
        ASSERT_FALSE(CreateWorktimestamp(kE, type, QString(), when, mode, wtsdTerminal, QString(), false, false, false,
                                         true)
                         .isEmpty());
    }

    // Null until SetUp has got past the base class and the workplace; TearDown uses that to tell
    // whether there is anything to restore. The fixture does not own the object.
    TConfiguration *settings = nullptr;
    struct {
        bool balloons;
        TWTDurationDisplayMode mode;
        int digits;
        bool progress, comment;
    } saved{};
    bool savedAssignments = false;
    TKLShowDesktopAlertHook savedAlert;
    std::unique_ptr<TWTPunchClock> clock_;
    QStringList alerts;
    int notified = 0;
};

// A go within the minute of the come cancels the come instead of adding a second stamp. What
// counts is the clock minute.
TEST_F(WTPunchClockDb, GoInTheSameMinuteCancelsTheCome)
{
    setNow(wtLocal(2026, 1, 12, 8, 0, 10));
    ASSERT_TRUE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_TRUE(clock_->IsPresent());
    EXPECT_FALSE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false)) << "present: no second come";
    // 35 seconds after the come and still 8:00.
    setNow(wtLocal(2026, 1, 12, 8, 0, 45));
    ASSERT_TRUE(clock_->PunchOut(0, wtsmWorktime));
    // The come stays in the table with its original time, marked as cancelled, and no go is
    // written.
    EXPECT_EQ(stamps(), (QList<Stamp>{{int(wtstIn), int(wtsmWorktime), QStringLiteral("12.01. 08:00:10"), kWorkplace, true}}));
    EXPECT_TRUE(clock_->IsAway());
    // The come and its cancellation each notify once; the refused second come does not.
    EXPECT_EQ(notified, 2);
    EXPECT_FALSE(clock_->PunchOut(0, wtsmWorktime)) << "away: nothing to go from";
}

TEST_F(WTPunchClockDb, BreakToggleClosesAndReopensTheWorkPeriod)
{
    setNow(wtLocal(2026, 1, 12, 8, 5));
    ASSERT_TRUE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false)) << notifier->texts().join(u'\n').toStdString();
    setNow(wtLocal(2026, 1, 12, 12, 0, 20));
    // PunchBreak is a toggle that writes two stamps at the same moment. From work it writes the go
    // of the work period and the come of the break, and from a break the reverse.
    ASSERT_TRUE(clock_->PunchBreak(0));
    EXPECT_TRUE(clock_->IsInBreak());
    setNow(wtLocal(2026, 1, 12, 12, 31));
    ASSERT_TRUE(clock_->PunchBreak(0));
    EXPECT_TRUE(clock_->IsPresent());
    const QString none = QString::fromUtf16(kWTEmptyKey);
    // Five stamps from three punches. Each go carries the empty workplace key, and at equal times
    // it comes before the come it belongs with.
    const QList<Stamp> expected{
        {int(wtstIn), int(wtsmWorktime), QStringLiteral("12.01. 08:05:00"), kWorkplace, false},
        {int(wtstOut), int(wtsmWorktime), QStringLiteral("12.01. 12:00:20"), none, false},
        // A come without its own workplace takes the punch clock's.
        {int(wtstIn), int(wtsmPause), QStringLiteral("12.01. 12:00:20"), kWorkplace, false},
        {int(wtstOut), int(wtsmPause), QStringLiteral("12.01. 12:31:00"), none, false},
        {int(wtstIn), int(wtsmWorktime), QStringLiteral("12.01. 12:31:00"), kWorkplace, false},
    };
    EXPECT_EQ(stamps(), expected);
    // The stamps lie 30 minutes 40 seconds apart, from 12:00:20 to 12:31:00. The expected 31 shows
    // that the span is not simply cut to whole minutes, which would give 30.
    EXPECT_EQ(clock_->TotalBreakMinutes(), 31);
    EXPECT_EQ(clock_->FirstPunchInText(), QStringLiteral("8:05 Uhr"));
    EXPECT_EQ(clock_->WorkplaceText(), QStringLiteral("Werkhalle"));
    // One notification per punch, although each break toggle writes two stamps.
    EXPECT_EQ(notified, 3);
}

TEST_F(WTPunchClockDb, HolidayRefusesWithAnAlertOnlyWhenAlertsAreOn)
{
    // The refusal must be the same in both runs; the setting decides only whether the employee is
    // told.
    for (const bool balloons : {false, true}) {
        SCOPED_TRACE(balloons);
        settings->UseBalloonHint = balloons;
        alerts.clear();
        setNow(wtLocal(2026, 5, 1, 8, 0));
        EXPECT_FALSE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false));
        EXPECT_TRUE(stamps().isEmpty());
        EXPECT_EQ(alerts, balloons ? QStringList{QStringLiteral("Der Freitag, 01.05.2026 ist ein Feiertag: Tag der Arbeit")}
                                   : QStringList{});
        // A refused punch changes nothing, so the displays are not notified.
        EXPECT_EQ(notified, 0);
    }
}

TEST_F(WTPunchClockDb, OvertimeAddsUnaccountedEarlierDaysAndNotifiesAboveTheRule)
{
    // Fixes the format, so that the figures can be compared as text such as 10,00.
    settings->WTDurationdisplaymode = wtddmDecimal;
    settings->WTDurationdisplayDigits = 2;
    exec(QStringLiteral("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours) "
                        "values (?, ?, %1, 8)").arg(int(wtotOvertime)),
         {QStringLiteral("{E5000000-0000-4000-8000-000000000001}"), kE});
    // The rule is reached through the work model week kWeek40. Its limit of 10 hours is chosen so
    // that the first sum lands exactly on it.
    exec(QStringLiteral("update overtimerules set notifyhours = 10, notifyhoursmode = 1 where overtimerule_nr = "
                        "(select overtimerule_nr from workmodelweeks where workmodelweek_nr = ?)"),
         {kWeek40});
    // The rule was changed by SQL, so the cached copy has to be reloaded before the clock reads
    // it.
    ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
    int day = 0;
    // Writes the overtime of one January day. The counter, padded to twelve digits, forms the last
    // group of the key and keeps the keys unique. The empty monthtotalrequest_nr is what the rows
    // have in common that are expected to be added to the account.
    auto addTotal = [&](int d, double overtime) {
        exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, overtimehours, "
                            "monthtotalrequest_nr) values (?, ?, ?, ?, ?)"),
             {QStringLiteral("{E6000000-0000-4000-8000-%1}").arg(++day, 12, 10, QLatin1Char('0')), kE,
              wtLocal(2026, 1, d), overtime, QString::fromUtf16(kWTEmptyKey)});
    };
    addTotal(13, 1.5);
    addTotal(14, 0.5);
    // Must be left out of the sum: 8 on the account plus 1.5 and 0.5 gives 10,00, whereas counting
    // today would give 13,00.
    addTotal(15, 3.0);   // today
    setNow(wtLocal(2026, 1, 15, 9, 0));
    // Today's stamps read today: the figures follow the once-a-minute rule.
    ASSERT_TRUE(clock_->RereadTodayFromDatabase(true));
    clock_->RereadOvertime(false);
    EXPECT_EQ(clock_->OvertimeHoursText(), QStringLiteral("10,00"));
    EXPECT_EQ(clock_->Notifyhoursmode(), wtnmRed);
    // The limit itself does not notify; the hours have to be above it.
    EXPECT_FALSE(clock_->IsOvertimeNotification()) << "10 is not above 10";
    // Raises the sum to 10.25. The time has not moved since the last reading, so the unforced call
    // keeps the old figure and only the forced one picks up the new row.
    addTotal(12, 0.25);
    clock_->RereadOvertime(false);
    EXPECT_EQ(clock_->OvertimeHoursText(), QStringLiteral("10,00")) << "read less than a minute ago";
    clock_->RereadOvertime(true);
    EXPECT_EQ(clock_->OvertimeHoursText(), QStringLiteral("10,25"));
    EXPECT_TRUE(clock_->IsOvertimeNotification());
}

TEST_F(WTPunchClockDb, WithoutTheRightNothingIsStamped)
{
    // An empty map takes away the rights granted in SetUp.
    KLLoadUserRights({});
    setNow(wtLocal(2026, 1, 12, 8, 0));
    EXPECT_FALSE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false));
    EXPECT_FALSE(clock_->PunchBreak(0));
    EXPECT_TRUE(stamps().isEmpty());
    EXPECT_EQ(notified, 0);
}

} // namespace

namespace {

// Going home with a running project: stopped at the go without asking when
// the setting says so, else after a yes; a project of the pause or stop
// actions, and the end of a break, leave it running.
TEST_F(WTPunchClockDb, GoStopsTheRunningProjectBySettingOrAnswer)
{
    const QString project = QStringLiteral("{E7000000-0000-4000-8000-000000000001}");
    addProject(project, QStringLiteral("Wartung"));
    // answers is the queue of replies the notifier gives, questions the number of messages
    // expected at the go, and stopped whether the project entry has ended afterwards.
    struct Case {
        const char *name;
        bool stopSetting;
        QString actionOnStop;
        TWTStampMode mode;
        QList<int> answers;
        int questions;
        bool stopped;
    };
    // The fourth case shows the exception to the setting: the running project is the one in
    // ActionStartProjectOnStop, so it keeps running without a question. The last case ends a
    // break, which does not count as going home.
    const Case cases[] = {
        {"setting on", true, QString(), wtsmWorktime, {}, 0, true},
        {"asked, yes", false, QString(), wtsmWorktime, {mrYes}, 1, true},
        {"asked, no", false, QString(), wtsmWorktime, {mrNo}, 1, false},
        {"project of the stop action", true, project, wtsmWorktime, {}, 0, false},
        {"end of a break", true, QString(), wtsmPause, {}, 0, false},
    };
    // Each case gets its own day, 12 to 16 January, so the stamps of one do not affect the next.
    int day = 12;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings->WTStopProjectOnPunchOut = c.stopSetting;
        settings->ActionStartProjectOnStop = c.actionOnStop;
        setNow(wtLocal(2026, 1, day, 8, 0));
        if (c.mode == wtsmPause)
            ASSERT_TRUE(clock_->PunchInBreak(0));
        else
            ASSERT_TRUE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false));
        ASSERT_TRUE(startProject(project));
        // The key is kept now, because the running entry is empty once the project has been
        // stopped.
        const QString entry = KLRunningEntry().ActiveTimes_nr;
        // Drops what came up during the come and the start of the project, so the count below
        // covers the go alone.
        notifier->messages.clear();
        notifier->answers = c.answers;
        setNow(wtLocal(2026, 1, day, 16, 0));
        // The go succeeds in all cases; the answer concerns the project only.
        EXPECT_TRUE(clock_->PunchOut(0, c.mode));
        EXPECT_EQ(entryValue(QStringLiteral("tilltime"), entry),
                  c.stopped ? QStringLiteral("%1.01. 16:00").arg(day) : QStringLiteral("<null>"));
        EXPECT_EQ(KLRunningEntry().ActiveTimes_nr.isEmpty(), c.stopped);
        EXPECT_EQ(notifier->messages.size(), c.questions) << notifier->texts().join(u'\n').toStdString();
        if (c.questions) {
            EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie das laufende Projekt ebenfalls anhalten?"));
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projekt anhalten"));
            EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{483D17E8-5188-4BD7-B244-76E110DE1C48}"));
        }
        if (!c.stopped) {
            // The next case needs a start without a running entry. The action is cleared first, so
            // that this stop does not depend on it.
            settings->ActionStartProjectOnStop.clear();
            ASSERT_TRUE(StopTimestampNow(nullptr, QString(), true, false, QString(), false));
        }
        ++day;
    }
}

// With "pause the project on a break" the running entry pauses when the break
// begins and resumes when it ends; an entry the user paused before the break
// stays paused through it and resumes with the return.
TEST_F(WTPunchClockDb, ABreakPausesTheRunningEntryAndTheReturnResumesIt)
{
    const QString project = QStringLiteral("{E7000000-0000-4000-8000-000000000002}");
    addProject(project, QStringLiteral("Wartung"));
    // The texts of the alerts are compared below, and the clock raises them only with this setting
    // on.
    settings->UseBalloonHint = true;
    // Lets the go at 16:00 end the entry without a question, so the next case starts with nothing
    // running.
    settings->WTStopProjectOnPunchOut = true;
    struct Case {
        const char *name;
        bool setting;
        bool pausedBefore;        // by the user at 11:50
        bool dontStartProject;    // the break begins with a come that leaves projects alone
        QString pausedInBreak;    // pausedsince during the break
        QString breakAlert;       // the punch clock's alert at 12:00
        QString pausedAfter;      // pausedsince after the return at 12:30
        int pauseMinutes;         // booked pause minutes after the return
    };
    // The pause minutes follow from the resume at 12:30: a pause since 12:00 books 30, one since
    // 11:50 books 40. An entry that was never paused has 0. So has the one still paused since
    // 11:50, because its minutes are not booked while the pause is open.
    const Case cases[] = {
        {"setting on", true, false, false, QStringLiteral("%1.01. 12:00"),
         QStringLiteral("Geht in Pause am %2 um 12:00"), QStringLiteral("<null>"), 30},
        {"setting off", false, false, false, QStringLiteral("<null>"), QStringLiteral("Geht in Pause am %2 um 12:00"),
         QStringLiteral("<null>"), 0},
        {"paused before, setting on", true, true, false, QStringLiteral("%1.01. 11:50"),
         QStringLiteral("Kommt Werkhalle am %2 um 12:00"), QStringLiteral("<null>"), 40},
        {"paused before, setting off", false, true, false, QStringLiteral("%1.01. 11:50"),
         QStringLiteral("Kommt Werkhalle am %2 um 12:00"), QStringLiteral("%1.01. 11:50"), 0},
        {"setting on, come without projects", true, false, true, QStringLiteral("<null>"),
         QStringLiteral("Geht in Pause am %2 um 12:00"), QStringLiteral("<null>"), 0},
    };
    int day = 12;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings->WTPauseProjectOnPunchOutBreak = c.setting;
        const QString dayText = FormatDateTime(QStringLiteral("ddd. dd.mm.yyyy"), at(1, day, 0, 0));
        // The null text has no place marker. Calling arg on it would only make Qt warn about a
        // missing one, so the day is filled in only where a marker exists.
        const auto onDay = [day](const QString &value) {
            return value.contains(u'%') ? value.arg(day) : value;
        };
        setNow(wtLocal(2026, 1, day, 8, 0));
        ASSERT_TRUE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false));
        ASSERT_TRUE(startProject(project));
        const QString entry = KLRunningEntry().ActiveTimes_nr;
        if (c.pausedBefore) {
            // The user's own pause starts ten minutes before the break, so the two start times can
            // be told apart.
            setNow(wtLocal(2026, 1, day, 11, 50));
            ASSERT_TRUE(PauseActiveTimestamp(nullptr, false, QString(), false, 0, false));
        }
        alerts.clear();
        setNow(wtLocal(2026, 1, day, 12, 0));
        // Enters the break through a direct come instead of the toggle, because only PunchIn takes
        // the flag that leaves projects alone.
        if (c.dontStartProject)
            ASSERT_TRUE(clock_->PunchIn(0, wtsmPause, QString(), true, true));
        else
            ASSERT_TRUE(clock_->PunchBreak(0));
        // Guards the call of first below, which must not be used on an empty list.
        ASSERT_FALSE(alerts.isEmpty());
        // The pattern contains %2 but no %1. QString::arg replaces the lowest marker present, so a
        // single argument is enough.
        EXPECT_EQ(alerts.first(), c.breakAlert.arg(dayText));
        EXPECT_EQ(entryValue(QStringLiteral("pausedsince"), entry), onDay(c.pausedInBreak));
        alerts.clear();
        setNow(wtLocal(2026, 1, day, 12, 30));
        ASSERT_TRUE(clock_->PunchBreak(0));
        ASSERT_FALSE(alerts.isEmpty());
        EXPECT_EQ(alerts.first(), QStringLiteral("Kommt aus Pause Werkhalle am %1 um 12:30").arg(dayText));
        EXPECT_EQ(entryValue(QStringLiteral("pausedsince"), entry), onDay(c.pausedAfter));
        EXPECT_EQ(entryValue(QStringLiteral("minutespause"), entry).toInt(), c.pauseMinutes);
        EXPECT_EQ(KLRunningEntry().ActiveTimes_nr, entry) << "the entry keeps running";
        // Going home stops it.
        setNow(wtLocal(2026, 1, day, 16, 0));
        ASSERT_TRUE(clock_->PunchOut(0, wtsmWorktime));
        // An entry that is still paused is ended by the go as well.
        EXPECT_EQ(entryValue(QStringLiteral("tilltime"), entry), QStringLiteral("%1.01. 16:00").arg(day));
        ++day;
    }
}

// A punch-in the next morning asks for yesterday's missing go: the proposal
// is the end of yesterday's last project entry, the go is written as a manual
// entry closing yesterday's come, and today's come follows.
TEST_F(WTPunchClockDb, APunchInAsksForTheGoForgottenTheDayBefore)
{
    const QString project = QStringLiteral("{E7000000-0000-4000-8000-000000000003}");
    addProject(project, QStringLiteral("Wartung"));
    setNow(wtLocal(2026, 1, 12, 8, 0));
    ASSERT_TRUE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false));
    // The later entry is inserted first. The reminder therefore has to find the last one by its
    // time, 16:30, and not by the order of the rows.
    for (const auto &[key, from, till] :
         {std::tuple{QStringLiteral("{E8000000-0000-4000-8000-000000000001}"), at(1, 12, 9, 0), at(1, 12, 16, 30)},
          std::tuple{QStringLiteral("{E8000000-0000-4000-8000-000000000002}"), at(1, 12, 8, 0), at(1, 12, 9, 0)}})
        exec(QStringLiteral("insert into times (times_nr, project_nr, user_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded) values (?, ?, ?, ?, ?, ?, 0)"),
             {key, project, kE, wtLocal(2026, 1, 12), from.toQDateTime(), till.toQDateTime()});
    notifier->messages.clear();
    notifier->answers = {mrYes};
    // Differs from the proposed 16:30 on purpose, so the stamps below show that the entered time
    // is written and not the proposal.
    notifier->dateTimes = {at(1, 12, 16, 45)};
    setNow(wtLocal(2026, 1, 13, 7, 55));
    // The punch itself triggers the reminder. Yesterday's go is settled first, then today's come
    // is written.
    ASSERT_TRUE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false));

    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Arbeitszeitstempel nicht abgeschlossen"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie haben vergessen am Montag 12.01.2026 die Arbeitszeitstempelung zu beenden.\r\n\r\n"
                             "Gekommen um: 08:00\r\n\r\n"
                             "Letzte Projektstempelung: Montag 12.01.2026 16:30\r\n\r\n"
                             "Wollen Sie die Stempelung jetzt nachtragen?"));
    EXPECT_EQ(notifier->messages[0].buttons, (QList<int>{mrYes, mrNo}));
    ASSERT_EQ(notifier->dateTimeQueries.size(), 1);
    EXPECT_EQ(notifier->dateTimeQueries[0].caption, QStringLiteral("Endzeit ändern"));
    EXPECT_EQ(notifier->dateTimeQueries[0].label, QStringLiteral("Datum/Zeit"));
    EXPECT_EQ(notifier->dateTimeQueries[0].prompt, QStringLiteral("Gestartet am:\r\n12.01.2026 08:00"));
    // The date query opens with the end of the last project entry.
    EXPECT_EQ(notifier->startDateTimes[0].toQDateTime(), wtLocal(2026, 1, 12, 16, 30));

    const QString none = QString::fromUtf16(kWTEmptyKey);
    EXPECT_EQ(stamps(), (QList<Stamp>{
                            {int(wtstIn), int(wtsmWorktime), QStringLiteral("12.01. 08:00:00"), kWorkplace, false},
                            {int(wtstOut), int(wtsmWorktime), QStringLiteral("12.01. 16:45:00"), none, false},
                            {int(wtstIn), int(wtsmWorktime), QStringLiteral("13.01. 07:55:00"), kWorkplace, false},
                        }));
    // The comparison of times limits the inner query to yesterday's come at 08:00. Today's come at
    // 07:55 is later than the go at 16:45 yesterday and must stay out, or the subquery would
    // return two rows.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps w where w.stamptype = 1 and "
                                   "w.ismanualentry = 1 and w.worktimestamp_pair_nr = (select c.worktimestamp_pair_nr "
                                   "from worktimestamps c where c.stamptype = 0 and c.stamptime < w.stamptime)")),
              1)
        << "the go is a manual entry paired with yesterday's come";
    EXPECT_TRUE(clock_->IsPresent());
}

// Global because the fault handler is a plain function pointer and cannot carry state of its own.
int gStampFaults = 0;
// Raises where a stamp was inserted but not yet committed, gStampFaults times.
void raiseAfterStampInsert(const char *point)
{
    // Counts down before throwing, so with a count of 1 the first write fails and the repeated one
    // goes through.
    if (gStampFaults > 0 && qstrcmp(point, "stamp-inserted") == 0) {
        --gStampFaults;
        throw std::runtime_error("Verbindung zum Server unterbrochen");
    }
}

// The answers to the reminder: no, cancel, a valid end, an end before the
// come and one in the come's own minute (both refused and asked again), and a
// failure while writing (told, asked again).
TEST_F(WTPunchClockDb, TheForgottenGoIsWrittenOnlyForAValidEnd)
{
    const QString check = QStringLiteral("Eingabeprüfung");
    const QString refusal = QStringLiteral("Sie haben keine gültige Zeit eingegeben!\r\n\r\n"
                                           "Die Uhrzeit muss nach dem 12.01.2026 08:00 liegen!");
    const QString hint = QStringLiteral("Programmhinweis");
    const QString invalid = QStringLiteral("Sie haben keine gültige Zeit eingegeben!");
    // ends is the queue of times entered. Once it is empty, the date query counts as cancelled,
    // which is how the cases with too few ends give up.
    struct Case {
        const char *name;
        QList<int> answers;
        QList<TDateTime> ends;
        int faults;
        bool written;
        QList<std::pair<QString, QString>> notes;   // caption and text after the question
    };
    // In the refusal cases mrOk answers the note, after which the time is asked for again.
    // 08:00:30 is later than the come at 08:00:00 but refused all the same, since the end has to
    // lie in a later minute. The failure case queues the same end twice, once for the failed
    // attempt and once for the repeat.
    const Case cases[] = {
        {"no", {mrNo}, {}, 0, false, {}},
        {"yes, then cancel", {mrYes}, {}, 0, false, {}},
        {"yes and an end", {mrYes}, {at(1, 12, 17, 0)}, 0, true, {}},
        {"end before the come, then a valid one", {mrYes, mrOk}, {at(1, 12, 7, 0), at(1, 12, 17, 0)}, 0, true,
         {{check, refusal}}},
        {"end in the come's minute, then cancel", {mrYes, mrOk}, {at(1, 12, 8, 0, 30)}, 0, false, {{check, refusal}}},
        {"a failure while writing, then again", {mrYes, mrOk}, {at(1, 12, 17, 0), at(1, 12, 17, 0)}, 1, true,
         {{hint, invalid}}},
    };
    // Returns the previous handler, which is put back after the loop.
    const TKLFaultHandler savedHandler = KLSetFaultHandler(&raiseAfterStampInsert);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with empty tables, so a come left open by an earlier case is not
        // offered again.
        exec(QStringLiteral("delete from worktimestampslog"));
        exec(QStringLiteral("delete from worktimestamps"));
        setNow(wtLocal(2026, 1, 12, 8, 0));
        stampAt(wtstIn, at(1, 12, 8, 0));
        // Moves to the next day, because a come of the current day is not offered when the last
        // argument of the check is false.
        setNow(wtLocal(2026, 1, 13, 10, 0));
        notifier->messages.clear();
        notifier->dateTimeQueries.clear();
        notifier->startDateTimes.clear();
        notifier->answers = c.answers;
        notifier->dateTimes = c.ends;
        gStampFaults = c.faults;
        // True only if a go was written; a no and a cancel both give false.
        EXPECT_EQ(CheckForgottenStampOut(nullptr, 3, false), c.written);
        ASSERT_EQ(notifier->messages.size(), 1 + c.notes.size());
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Arbeitszeitstempel nicht abgeschlossen"));
        EXPECT_FALSE(notifier->messages[0].text.contains(QStringLiteral("Letzte Projektstempelung")))
            << "no project entry that day";
        // The notes start at index 1, after the question itself.
        for (qsizetype i = 0; i < c.notes.size(); ++i) {
            EXPECT_EQ(notifier->messages[i + 1].caption, c.notes[i].first);
            EXPECT_EQ(notifier->messages[i + 1].text, c.notes[i].second);
        }
        // Shows that the planned failure really happened. If the fault point were not reached, the
        // count would still be 1.
        EXPECT_EQ(gStampFaults, 0);
        // After a no the time is never asked for, so there is no proposal to check. Otherwise the
        // proposal is midnight, as no project entry offers a better one.
        if (!notifier->startDateTimes.isEmpty()) {
            EXPECT_EQ(notifier->startDateTimes[0].toQDateTime(), wtLocal(2026, 1, 12)) << "the start of the day";
        }
        QList<Stamp> expected{{int(wtstIn), int(wtsmWorktime), QStringLiteral("12.01. 08:00:00"),
                               QString::fromUtf16(kWTEmptyKey), false}};
        if (c.written)
            expected << Stamp{int(wtstOut), int(wtsmWorktime), QStringLiteral("12.01. 17:00:00"),
                              QString::fromUtf16(kWTEmptyKey), false};
        // In the failure case this also shows that the insert before the exception was undone:
        // exactly one go remains.
        EXPECT_EQ(stamps(), expected);
    }
    KLSetFaultHandler(savedHandler);
}

// Which open comes are offered: those of the last days, newest first, today's
// only when asked for; a question of the reminder cannot start it again.
TEST_F(WTPunchClockDb, TheReminderOffersTheOpenComesOfTheLastDaysNewestFirst)
{
    // Four open comes, on Thursday, Friday, Monday and Tuesday. The time is moved along, so each
    // is stamped at its own moment.
    for (const TDateTime come : {at(1, 8, 8, 0), at(1, 9, 8, 0), at(1, 12, 8, 0), at(1, 13, 8, 0)}) {
        setNow(come.toQDateTime());
        stampAt(wtstIn, come);
    }
    setNow(wtLocal(2026, 1, 13, 10, 0));
    // Calls the reminder again while its question is still open. The text is recorded before the
    // inner call, so a second reminder starting inside the first would show up as extra texts.
    struct Interrupting : Interaction {
        int message(const TNotification &n) override
        {
            // Keeps the first line only, which names the day.
            texts << n.text.section(QStringLiteral("\r\n"), 0, 0);
            inner << CheckForgottenStampOut(nullptr, 3, true);
            // No go is written, so the reminder moves on to the next open come.
            return mrNo;
        }
        QStringList texts;
        QList<bool> inner;
    };
    const auto vergessen = [](const char *day) {
        return QStringLiteral("Sie haben vergessen am %1 die Arbeitszeitstempelung zu beenden.").arg(QLatin1String(day));
    };
    struct Case {
        int days;
        bool includetoday;
        QStringList offered;
    };
    // Seen from 13 January, three days reach back to the 12th but not to the 9th. Four days
    // include the 9th but not the 8th, and today comes first when asked for. Zero days does not
    // mean an empty range: yesterday's come is still offered.
    const Case cases[] = {
        {3, false, {vergessen("Montag 12.01.2026")}},
        {4, true, {vergessen("Dienstag 13.01.2026"), vergessen("Montag 12.01.2026"), vergessen("Freitag 09.01.2026")}},
        {0, false, {vergessen("Montag 12.01.2026")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << ' ' << c.includetoday);
        auto interaction = std::make_shared<Interrupting>();
        ScopedInteraction scoped(interaction);
        EXPECT_FALSE(CheckForgottenStampOut(nullptr, c.days, c.includetoday));
        EXPECT_EQ(interaction->texts, c.offered);
        // One inner call per question, each refused with false.
        EXPECT_EQ(interaction->inner, QList<bool>(c.offered.size(), false)) << "no second reminder inside the first";
    }
    // With no as the only answer, no go may have been written in any of the cases.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where stamptype = 1")), 0);
}

} // namespace
