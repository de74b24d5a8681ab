// The desktop punch clock on every test server: come and go of the signed-in
// employee, the same-minute cancel, breaks, the holiday refusal and the
// overtime figures the displays show.

#include "wtentry_testdb.h"

#include "configuration.h"
#include "kl_desktop.h"
#include "klrunningentry.h"
#include "rights.h"
#include "wtpunchclock.h"

#include <QHash>

using namespace kl;
using namespace kl::test;

namespace {

const QString kWorkplace = QStringLiteral("{E4000000-0000-4000-8000-000000000001}");

class WTPunchClockDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("insert into workplaces (workplace_nr, workplacename, companysite_nr, department_nr, "
                            "active) values (?, 'Werkhalle', ?, ?, 1)"),
             {kWorkplace, QString::fromUtf16(kWTEmptyKey), QString::fromUtf16(kWTEmptyKey)});
        ASSERT_TRUE(ReloadWorkplaceCache(main));
        signIn(kE, false);
        QHash<QString, int> rights;
        rights.insert(QString::fromUtf16(kRightPunchClock), 1);
        KLLoadUserRights(rights);
        settings = KLConfiguration();
        ASSERT_NE(settings, nullptr);
        saved = {settings->UseBalloonHint, settings->WTDurationdisplaymode, settings->WTDurationdisplayDigits};
        savedAlert = KLShowDesktopAlertHook().set([this](const TKLDesktopAlert &alert) { alerts << alert.message; });
        clock_ = std::make_unique<TWTPunchClock>();
        // A display as the time panel is one: it re-reads with force after each stamp.
        QObject::connect(clock_.get(), &TWTPunchClock::displaysNotified, [this] {
            ++notified;
            clock_->RereadTodayFromDatabase(true);
        });
        clock_->Setworkplace_nr(kWorkplace);
    }
    void TearDown() override
    {
        clock_.reset();
        if (settings) {
            settings->UseBalloonHint = saved.balloons;
            settings->WTDurationdisplaymode = saved.mode;
            settings->WTDurationdisplayDigits = saved.digits;
            settings->WTStopProjectOnPunchOut = false;
            settings->ActionStartProjectOnStop.clear();
        }
        KLClearRunningEntry();
        KLShowDesktopAlertHook().set(savedAlert);
        WTEntryDb::TearDown();
    }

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
        auto q = KLDBOpenSQLParams(QStringLiteral("select stamptype, stampmode, stamptime, workplace_nr, storniert "
                                                  "from worktimestamps where user_nr = :u order by stamptime, "
                                                  "stamptype desc"),
                                   {{QStringLiteral("u"), kE}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            result << Stamp{q->Fields(0).AsInteger(), q->Fields(1).AsInteger(),
                            q->Fields(2).AsDateTime().toQDateTime().toString(QStringLiteral("dd.MM. HH:mm:ss")),
                            q->Fields(3).AsString(), !q->Fields(4).IsNull()};
        return result;
    }
    TDateTime at(int mo, int d, int h, int mi, int s = 0) { return TDateTime::fromQDateTime(wtLocal(2026, mo, d, h, mi, s)); }

    TConfiguration *settings = nullptr;
    struct {
        bool balloons;
        TWTDurationDisplayMode mode;
        int digits;
    } saved{};
    TKLShowDesktopAlertHook savedAlert;
    std::unique_ptr<TWTPunchClock> clock_;
    QStringList alerts;
    int notified = 0;
};

TEST_F(WTPunchClockDb, GoInTheSameMinuteCancelsTheCome)
{
    setNow(wtLocal(2026, 1, 12, 8, 0, 10));
    ASSERT_TRUE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false)) << notifier->texts().join(u'\n').toStdString();
    EXPECT_TRUE(clock_->IsPresent());
    EXPECT_FALSE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false)) << "present: no second come";
    setNow(wtLocal(2026, 1, 12, 8, 0, 45));
    ASSERT_TRUE(clock_->PunchOut(0, wtsmWorktime));
    EXPECT_EQ(stamps(), (QList<Stamp>{{int(wtstIn), int(wtsmWorktime), QStringLiteral("12.01. 08:00:10"), kWorkplace, true}}));
    EXPECT_TRUE(clock_->IsAway());
    EXPECT_EQ(notified, 2);
    EXPECT_FALSE(clock_->PunchOut(0, wtsmWorktime)) << "away: nothing to go from";
}

TEST_F(WTPunchClockDb, BreakToggleClosesAndReopensTheWorkPeriod)
{
    setNow(wtLocal(2026, 1, 12, 8, 5));
    ASSERT_TRUE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false)) << notifier->texts().join(u'\n').toStdString();
    setNow(wtLocal(2026, 1, 12, 12, 0, 20));
    ASSERT_TRUE(clock_->PunchBreak(0));
    EXPECT_TRUE(clock_->IsInBreak());
    setNow(wtLocal(2026, 1, 12, 12, 31));
    ASSERT_TRUE(clock_->PunchBreak(0));
    EXPECT_TRUE(clock_->IsPresent());
    const QString none = QString::fromUtf16(kWTEmptyKey);
    const QList<Stamp> expected{
        {int(wtstIn), int(wtsmWorktime), QStringLiteral("12.01. 08:05:00"), kWorkplace, false},
        {int(wtstOut), int(wtsmWorktime), QStringLiteral("12.01. 12:00:20"), none, false},
        // A come without its own workplace takes the punch clock's.
        {int(wtstIn), int(wtsmPause), QStringLiteral("12.01. 12:00:20"), kWorkplace, false},
        {int(wtstOut), int(wtsmPause), QStringLiteral("12.01. 12:31:00"), none, false},
        {int(wtstIn), int(wtsmWorktime), QStringLiteral("12.01. 12:31:00"), kWorkplace, false},
    };
    EXPECT_EQ(stamps(), expected);
    EXPECT_EQ(clock_->TotalBreakMinutes(), 31);
    EXPECT_EQ(clock_->FirstPunchInText(), QStringLiteral("8:05 Uhr"));
    EXPECT_EQ(clock_->WorkplaceText(), QStringLiteral("Werkhalle"));
    EXPECT_EQ(notified, 3);
}

TEST_F(WTPunchClockDb, HolidayRefusesWithAnAlertOnlyWhenAlertsAreOn)
{
    for (const bool balloons : {false, true}) {
        SCOPED_TRACE(balloons);
        settings->UseBalloonHint = balloons;
        alerts.clear();
        setNow(wtLocal(2026, 5, 1, 8, 0));
        EXPECT_FALSE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false));
        EXPECT_TRUE(stamps().isEmpty());
        EXPECT_EQ(alerts, balloons ? QStringList{QStringLiteral("Der Freitag, 01.05.2026 ist ein Feiertag: Tag der Arbeit")}
                                   : QStringList{});
        EXPECT_EQ(notified, 0);
    }
}

TEST_F(WTPunchClockDb, OvertimeAddsUnaccountedEarlierDaysAndNotifiesAboveTheRule)
{
    settings->WTDurationdisplaymode = wtddmDecimal;
    settings->WTDurationdisplayDigits = 2;
    exec(QStringLiteral("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours) "
                        "values (?, ?, %1, 8)").arg(int(wtotOvertime)),
         {QStringLiteral("{E5000000-0000-4000-8000-000000000001}"), kE});
    exec(QStringLiteral("update overtimerules set notifyhours = 10, notifyhoursmode = 1 where overtimerule_nr = "
                        "(select overtimerule_nr from workmodelweeks where workmodelweek_nr = ?)"),
         {kWeek40});
    ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
    int day = 0;
    auto addTotal = [&](int d, double overtime) {
        exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, overtimehours, "
                            "monthtotalrequest_nr) values (?, ?, ?, ?, ?)"),
             {QStringLiteral("{E6000000-0000-4000-8000-%1}").arg(++day, 12, 10, QLatin1Char('0')), kE,
              wtLocal(2026, 1, d), overtime, QString::fromUtf16(kWTEmptyKey)});
    };
    addTotal(13, 1.5);
    addTotal(14, 0.5);
    addTotal(15, 3.0);   // today
    setNow(wtLocal(2026, 1, 15, 9, 0));
    // Today's stamps read today: the figures follow the once-a-minute rule.
    ASSERT_TRUE(clock_->RereadTodayFromDatabase(true));
    clock_->RereadOvertime(false);
    EXPECT_EQ(clock_->OvertimeHoursText(), QStringLiteral("10,00"));
    EXPECT_EQ(clock_->Notifyhoursmode(), wtnmRed);
    EXPECT_FALSE(clock_->IsOvertimeNotification()) << "10 is not above 10";
    addTotal(12, 0.25);
    clock_->RereadOvertime(false);
    EXPECT_EQ(clock_->OvertimeHoursText(), QStringLiteral("10,00")) << "read less than a minute ago";
    clock_->RereadOvertime(true);
    EXPECT_EQ(clock_->OvertimeHoursText(), QStringLiteral("10,25"));
    EXPECT_TRUE(clock_->IsOvertimeNotification());
}

TEST_F(WTPunchClockDb, WithoutTheRightNothingIsStamped)
{
    KLLoadUserRights({});
    setNow(wtLocal(2026, 1, 12, 8, 0));
    EXPECT_FALSE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false));
    EXPECT_FALSE(clock_->PunchBreak(0));
    EXPECT_TRUE(stamps().isEmpty());
    EXPECT_EQ(notified, 0);
}

} // namespace

namespace {

// Going home with a running project: stopped without asking when the setting
// says so, else after a yes; a project of the pause or stop actions, and a
// break, leave it running.
TEST_F(WTPunchClockDb, GoStopsTheRunningProjectBySettingOrAnswer)
{
    const QString project = QStringLiteral("{E7000000-0000-4000-8000-000000000001}");
    struct Case {
        const char *name;
        bool stopSetting;
        QString actionOnStop;
        TWTStampMode mode;
        QList<int> answers;
        int questions;
        int stops;
    };
    const Case cases[] = {
        {"setting on", true, QString(), wtsmWorktime, {}, 0, 1},
        {"asked, yes", false, QString(), wtsmWorktime, {mrYes}, 1, 1},
        {"asked, no", false, QString(), wtsmWorktime, {mrNo}, 1, 0},
        {"project of the stop action", true, project, wtsmWorktime, {}, 0, 0},
        {"end of a break", true, QString(), wtsmPause, {}, 0, 0},
    };
    int day = 12;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        settings->WTStopProjectOnPunchOut = c.stopSetting;
        settings->ActionStartProjectOnStop = c.actionOnStop;
        int stops = 0;
        const auto savedStop = KLStopActiveTimestampHook().set([&](void *) { return ++stops > 0; });
        setNow(wtLocal(2026, 1, day, 8, 0));
        if (c.mode == wtsmPause)
            ASSERT_TRUE(clock_->PunchInBreak(0));
        else
            ASSERT_TRUE(clock_->PunchIn(0, wtsmWorktime, QString(), false, false));
        KLRunningEntry().ActiveProject_nr = project;
        notifier->messages.clear();
        notifier->answers = c.answers;
        setNow(wtLocal(2026, 1, day, 16, 0));
        EXPECT_TRUE(clock_->PunchOut(0, c.mode));
        EXPECT_EQ(stops, c.stops);
        EXPECT_EQ(notifier->messages.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie das laufende Projekt ebenfalls anhalten?"));
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projekt anhalten"));
            EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{483D17E8-5188-4BD7-B244-76E110DE1C48}"));
        }
        KLStopActiveTimestampHook().set(savedStop);
        KLClearRunningEntry();
        ++day;
    }
}

} // namespace
