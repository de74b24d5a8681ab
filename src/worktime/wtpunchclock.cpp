/*
 * Stamps the signed-in user in, out and into breaks from the desktop, and supplies the texts that
 * show the day. The stamps held by the TWTWorktimestamps base are the source of the presence
 * state: Presencestate derives it from CurrentTimestamp, and PunchIn and PunchOut decide by it
 * what may be written. Both write the stamp first, then go through RereadTodayFromDatabase, show
 * an alert and emit displaysNotified. The break methods only call these two with other arguments.
 * Vacation and overtime texts return stored values, so RereadVacation and RereadOvertime have to
 * run before them.
 */
#include "wtpunchclock.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klrunningentry.h"
#include "kluserparams.h"
#include "runningentry.h"
#include "userstatus.h"
#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtholidaycalendars.h"
#include "wtovertimeaccounts.h"
#include "wtovertimerules.h"
#include "wtrights.h"
#include "wtstampbooking.h"
#include "wtvacationaccounts.h"
#include "wtworkmodels.h"
#include "wtworktimetotals.h"

#include <cmath>
#include <memory>

namespace kl {

namespace {

constexpr double kMinute = 1.0 / 1440.0;
const QString kSettingsSection = QStringLiteral("WTPunchClock");
const QString kWorkplaceKey = QStringLiteral("workplace_nr");

// A key counts as set only when it is neither empty text nor an unset GUID; the isEmpty test
// spares IsGUIDSet the empty text.
bool keySet(const QString &key) { return !key.isEmpty() && IsGUIDSet(key); }

// Minutes counted from day zero, so equal values mean the same minute of the same day. The small
// addend catches rounding: 08:30 may come out as 509.99999999 minutes of its day and still has to
// give 510. Seconds are dropped, so 08:30:59 gives 510 too.
qint64 wholeMinute(TDateTime t) { return qint64(std::floor(t.days() * 1440.0 + 1e-7)); }

// The one slot that WTPunchClock, WTPunchClockCreate and WTPunchClockFree share; it is built on
// first use and holds null until the clock is created.
std::unique_ptr<TWTPunchClock> &theClock()
{
    static std::unique_ptr<TWTPunchClock> clock;
    return clock;
}

} // namespace

TWTPunchClock::TWTPunchClock() : TWTWorktimestamps(QString())
{
    lastread = 0;
    isinitialized = false;
}

// The stored workplace is read first and the connection's LoginWorkplace after it, so a login
// workplace wins. It is tried as a shortcut, then as a name.
void TWTPunchClock::Initialize(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end)
{
    TWTWorktimestamps::Initialize(auser_nr, adate_start, adate_end);
    stampmode = wtsmWorktime;
    stampdevice = wtsdPC;
    ReadSettings();
    TKLADConnection *mainConnection = KLDBMainConnection();
    if (mainConnection) {
        const QString login = mainConnection->ParamValue(QStringLiteral("LoginWorkplace")).trimmed();
        if (!login.isEmpty()) {
            Setworkplace_nr(FindWorkplaceNrByShortcut(login));
            if (fworkplace_nr.isEmpty())
                Setworkplace_nr(FindWorkplaceNrByName(login));
        }
    }
    // Stays false without a main connection or a signed-in user; PunchIn then calls Initialize
    // again at the next attempt.
    isinitialized = mainConnection && !KLCurrentUserNr().isEmpty();
}

void TWTPunchClock::ReadSettings()
{
    if (KLCurrentUserNr().isEmpty())
        return;
    Setworkplace_nr(KLReadUserParam(kSettingsSection, kWorkplaceKey, TVariant(QString())).toString());
}

void TWTPunchClock::WriteSettings()
{
    if (KLCurrentUserNr().isEmpty())
        return;
    KLWriteUserParam(kSettingsSection, kWorkplaceKey, TVariant(fworkplace_nr));
}

// Each change is written to the user's parameters at once, also when ReadSettings calls this with
// the value it just read. Without a signed-in user only the field changes.
void TWTPunchClock::Setworkplace_nr(const QString &value)
{
    fworkplace_nr = value;
    WriteSettings();
}

// A read time of 0 means never read. The date test makes a new day count at once: stamps read at
// 23:59:40 are read again at 00:00:10, although only 30 seconds have passed. That test uses
// lastread, the time of the last stamp read, whichever figure is asked about.
bool TWTPunchClock::needsRead(bool force, TDateTime readtime) const
{
    const TDateTime now = Now();
    return force || readtime == 0 || readtime.days() < now.days() - kMinute || DateOf(lastread) < DateOf(now);
}

bool TWTPunchClock::RereadTodayFromDatabase(bool force)
{
    if (!needsRead(force, lastread))
        return true;
    const TDateTime today = Today();
    // lastread moves on only after a successful read, so a failed one is tried again at the next
    // call and does not wait a minute.
    const bool read = ReadFromDatabase(KLCurrentUserNr(), today, today, false, false);
    if (read)
        lastread = Now();
    return read;
}

void TWTPunchClock::RereadVacation(bool force)
{
    if (!needsRead(force, lastread_vacation))
        return;
    vacationlefttext = GetVacationLeftText(KLCurrentUserNr(), Today().toQDateTime().date().year(), false);
    lastread_vacation = Now();
}

// Adds the hours not yet accounted to the account balance; a week model with a monthly total first
// takes its month's hours off. With a balance of 12.5, hoursmonth 160 and 165 hours not accounted,
// the result is 12.5 - 160 + 165 = 17.5. Other hour modes skip the subtraction.
void TWTPunchClock::RereadOvertime(bool force)
{
    if (!needsRead(force, lastread_overtime))
        return;
    const QString user = KLCurrentUserNr();
    double hours = GetOvertimeAccountHours(user, wtotOvertime);
    if (const TWTWorkmodelweek *week = GetUserWorkmodelWeek(user, Today()); week && week->hoursmode == wthmMonthTotal)
        hours -= week->hoursmonth;
    hours += ReadNotAccountedOvertimeHours(user);
    overtimehours = hours;
    lastread_overtime = Now();
}

// A break is a come stamp in mode wtsmPause, not a stamp type of its own. A go stamp therefore
// means away in either mode, and so does having no current stamp. Code that writes break stamps
// has to keep to this pairing, or the state shown will be wrong.
TWTPresencestate TWTPunchClock::Presencestate() const
{
    const TWTWorktimestamp *current = CurrentTimestamp();
    if (!current)
        return wtpsAway;
    if (current->stamptype == wtstIn)
        return current->stampmode == wtsmPause ? wtpsBreak : wtpsPresent;
    if (current->stamptype == wtstOut)
        return wtpsAway;
    return wtpsUnknown;
}

QString TWTPunchClock::PresenceText() const { return GetPresenceStateText(Presencestate(), true); }

QString TWTPunchClock::DateText() const { return FormatDateTime(QStringLiteral("ddd., dd. mmm. yy"), Today()); }

QString TWTPunchClock::TimeText() const { return FormatDateTime(QStringLiteral("hh:nn"), Now()); }

QString TWTPunchClock::FirstPunchInText() const
{
    const TWTWorktimestamp *first = FirstTimestamp();
    // No stamp, or one without a time, gives empty text; otherwise the hour has no leading zero,
    // as in "8:05 Uhr".
    if (!first || first->stamptime.days() <= 0)
        return QString();
    return FormatDateTime(QStringLiteral("h:nn"), first->stamptime) + QStringLiteral(" Uhr");
}

// Shared format of the three hour figures: any display mode other than 0 gives decimal hours, and
// without a configuration the mode is not decimal and the digits are 2.
QString TWTPunchClock::hoursText(double hours) const
{
    const TConfiguration *settings = KLConfiguration();
    const bool decimal = settings && int(settings->WTDurationdisplaymode) != 0;
    return FormatDurationHours(decimal, true, false, settings ? settings->WTDurationdisplayDigits : 2, hours);
}

// The base counts minutes while the formatter takes hours: 450 minutes go in as 7.5.
QString TWTPunchClock::TotalHoursText() const { return hoursText(TotalMinutes() / 60.0); }
QString TWTPunchClock::TotalBreakHoursText() const { return hoursText(TotalBreakMinutes() / 60.0); }
QString TWTPunchClock::OvertimeHoursText() const { return hoursText(overtimehours); }

QString TWTPunchClock::WorkplaceText() const
{
    const QString current = CurrentWorkTimestampWorkplace_Nr();
    // The workplace of the current stamp comes first; the remembered one only fills in when that
    // stamp has none.
    return GetWorkplaceName(keySet(current) ? current : fworkplace_nr);
}

namespace {

// Looked up anew for each question and not kept, since the rule belongs to gOvertimeRules and goes
// away when that list is read again. Null when the user has no week model today or the model has
// no rule.
const TWTOvertimeRule *currentOvertimeRule()
{
    const TWTWorkmodelweek *week = GetUserWorkmodelWeek(KLCurrentUserNr(), Today());
    return week ? week->overtimerule : nullptr;
}

} // namespace

TWTNotifyhoursMode TWTPunchClock::Notifyhoursmode() const
{
    const TWTOvertimeRule *rule = currentOvertimeRule();
    return rule ? rule->notifyhoursmode : wtnmOff;
}

bool TWTPunchClock::IsOvertimeNotification() const
{
    const TWTOvertimeRule *rule = currentOvertimeRule();
    // The threshold itself does not notify: with notifyhours 10, a balance of 10 is quiet and
    // 10.25 notifies. The balance is the stored one, which is 0 until RereadOvertime has run.
    return rule && rule->notifyhoursmode != wtnmOff && overtimehours > rule->notifyhours;
}

QString TWTPunchClock::TimestamplistText()
{
    // The text is made from the pairs, so they are built from the stamps first; this is why the
    // method is not const.
    GeneratePairsFromTimestamps(true);
    return GeneratePairsText(true);
}

bool TWTPunchClock::BreakmodeIsFixBreak() const { return UserHasFixedBreaks(KLCurrentUserNr(), Today()); }

// Gives for instance "Kommt Werkstatt am Mo. 02.02.2026 um 08:00". The workplace has to bring its
// own leading space, since it is joined directly to the head. Only the date part goes through arg,
// so a "%1" in a workplace name stays as it is.
void TWTPunchClock::showStampAlert(const QString &head, TDateTime stamptime, const QString &workplace) const
{
    const TConfiguration *settings = KLConfiguration();
    if (!settings || !settings->UseBalloonHint)
        return;
    const QString text = head + workplace + u' '
                         + QString(QStringLiteral("am") + QStringLiteral(" %1") + u' ' + QStringLiteral("um")
                                   + QStringLiteral(" %2"))
                               .arg(FormatDateTime(QStringLiteral("ddd. dd.mm.yyyy"), stamptime),
                                    FormatDateTime(QStringLiteral("hh:nn"), stamptime));
    ShowDesktopAlertSimple(text, 5000, 14);
}

// Tests right and employment, then the presence state, then holiday and vacation, and writes the
// come stamp last. A stamptime of 0 stands for now. Without ForcePunchIn only a user who is away
// or in a break may come.
bool TWTPunchClock::PunchIn(TDateTime stamptime, TWTStampMode mode, const QString &newworkplace_nr, bool ForcePunchIn,
                            bool DontStartProject)
{
    if (!isinitialized)
        Initialize(user_nr, date_start, date_end);
    const QString user = KLCurrentUserNr();
    if (!WTHasRight(kRightPunchClock))
        return false;
    if (CheckEmploymentForStamp(user, true, stamptime == 0 ? Now() : stamptime) != 1)
        return false;
    RereadTodayFromDatabase(Presencestate() != wtpsUnknown);
    const QString workplace = keySet(newworkplace_nr) ? newworkplace_nr : fworkplace_nr;
    CheckForgottenStampOut(nullptr, 3, false);
    const TWTPresencestate state = Presencestate();
    if (!ForcePunchIn && state != wtpsAway && state != wtpsBreak)
        return false;
    // Kept from the state before any stamp is written, because the alert and the running entry
    // further down need to know that a break has ended.
    const bool fromBreak = state == wtpsBreak;
    if (stamptime == 0)
        stamptime = Now();
    // A forced come closes the open state first, with the same time and in the mode it was opened
    // in. Starting a break at 12:00 while present writes a go in wtsmWorktime and a come in
    // wtsmPause, both at 12:00. When away or unknown there is nothing to close.
    if (ForcePunchIn && (state == wtpsPresent || state == wtpsBreak))
        CreateWorktimestamp(user, wtstOut, QString(), stamptime, state == wtpsBreak ? wtsmPause : wtsmWorktime,
                            stampdevice, QString(), true, false, false, true);

    const TConfiguration *settings = KLConfiguration();
    const bool alerts = settings && settings->UseBalloonHint;
    const TDateTime day = DateOf(stamptime);
    // Holiday and vacation are judged by the day of the stamp, which need not be today. The alert
    // depends on the balloon setting; the refusal does not.
    if (IsUserHoliday(user, day) && !UserCanWorkOnHolidays(user, day)) {
        if (alerts)
            ShowDesktopAlertSimple(QString(QStringLiteral("Der %1 ist ein Feiertag") + QStringLiteral(": %2"))
                                       .arg(FormatDateTime(QStringLiteral("dddd, "), day) + DateToStr(day),
                                            GetUserHolidayName(user, day)),
                                   5000, 14);
        return false;
    }
    if (IsFullDayVacationAt(user, day) && !UserCanWorkOnVacation(user, day)) {
        if (alerts)
            ShowDesktopAlertSimple(QStringLiteral("Der %1 ist ein Urlaubstag")
                                       .arg(FormatDateTime(QStringLiteral("dddd, "), day) + DateToStr(day)),
                                   5000, 14);
        return false;
    }

    const QString key = CreateWorktimestamp(user, wtstIn, workplace, stamptime, mode, stampdevice, QString(), true,
                                            false, false, true);
    if (key.isEmpty())
        return false;
    // Remembered only once the stamp exists, so a refused come does not change the default
    // workplace. A break passes no workplace and so keeps the remembered one.
    Setworkplace_nr(workplace);
    RereadTodayFromDatabase(false);
    // Only a break, begun or ended, asks whether the running entry is paused.
    const bool entryPaused = (fromBreak || mode == wtsmPause) && runningEntryPaused();
    // Carries the leading space that showStampAlert expects and is empty without a workplace, so
    // no double space appears.
    const QString workplacePart = keySet(workplace) ? u' ' + GetWorkplaceName(workplace) : QString();
    if (fromBreak)
        showStampAlert(QStringLiteral("Kommt aus Pause"), stamptime, workplacePart);
    else if (mode != wtsmPause || entryPaused)
        showStampAlert(QStringLiteral("Kommt"), stamptime, workplacePart);
    else
        showStampAlert(QStringLiteral("Geht in Pause"), stamptime, QString());
    // The running time entry follows the break: paused when it begins,
    // resumed on the way back.
    if (keySet(KLRunningEntry().ActiveProject_nr) && settings && settings->WTPauseProjectOnPunchOutBreak
        && !DontStartProject && ((fromBreak && entryPaused) || (mode == wtsmPause && !entryPaused)))
        PauseActiveTimestamp(nullptr, false, user, false, 0, true);
    // Sent last, after the stamp and any pausing or resuming of the running entry, so receivers
    // that read again find both done.
    Q_EMIT displaysNotified();
    return true;
}

bool TWTPunchClock::runningEntryPaused() const
{
    if (!keySet(KLRunningEntry().ActiveProject_nr))
        return false;
    // The status record is what the displays show; read it now, since a
    // pause or a stop may have happened since a display last read it.
    TKLUserStatusData &status = ActiveUserStatus();
    ReadActiveUserStatus(status, QString(), false, false);
    // The project key is tested again after the read, so the answer rests on the entry as it
    // stands then.
    return keySet(KLRunningEntry().ActiveProject_nr) && status.activetimestamppausesince.days() != 0;
}

// Allowed from present and from a break. The stamps are read beforehand only when the state is
// unknown.
bool TWTPunchClock::PunchOut(TDateTime stamptime, TWTStampMode mode)
{
    if (!WTHasRight(kRightPunchClock))
        return false;
    if (Presencestate() == wtpsUnknown)
        RereadTodayFromDatabase(false);
    const TWTPresencestate state = Presencestate();
    if (state != wtpsPresent && state != wtpsBreak)
        return false;

    const TKLRunningEntry &running = KLRunningEntry();
    const TConfiguration *settings = KLConfiguration();
    // Only a go from work touches the running project; ending a break leaves it alone. The
    // projects configured to start on pause or on stop are left running too. Without a
    // configuration those exceptions cannot be known, so the user is asked.
    if (keySet(running.ActiveProject_nr) && mode == wtsmWorktime
        && (!settings
            || (running.ActiveProject_nr != settings->ActionStartProjectOnPause
                && running.ActiveProject_nr != settings->ActionStartProjectOnStop))) {
        const bool stop = (settings && settings->WTStopProjectOnPunchOut)
                          || AskYesNo(nullptr, QStringLiteral("Wollen Sie das laufende Projekt ebenfalls anhalten?"),
                                      QStringLiteral("Projekt anhalten"),
                                      QStringLiteral("{483D17E8-5188-4BD7-B244-76E110DE1C48}"));
        if (stop)
            StopTimestampNow(nullptr, KLCurrentUserNr(), true, true, QString(), false);
    }

    const TDateTime when = stamptime == 0 ? Now() : stamptime;
    bool result = false;
    const TWTWorktimestamp *current = CurrentTimestamp();
    // A go in the same minute as the current stamp cancels that stamp, so no pair of zero length
    // arises. Come at 08:00:10 and go at 08:00:50 fall into one minute and leave nothing; a go at
    // 08:01:05 is written as a stamp of its own.
    if (current && wholeMinute(current->stamptime) == wholeMinute(when)) {
        result = CancelWorktimestamp(current->worktimestamp_nr, true);
    } else {
        result = !CreateWorktimestamp(KLCurrentUserNr(), wtstOut, QString(), when, mode, stampdevice, QString(), true,
                                      false, false, true)
                      .isEmpty();
    }
    if (!result)
        return false;
    RereadTodayFromDatabase(false);
    showStampAlert(mode == wtsmPause ? QStringLiteral("Pause beendet") : QStringLiteral("Geht"), when, QString());
    Q_EMIT displaysNotified();
    return true;
}

// Forced, because the user is normally present at this point and PunchIn would otherwise refuse;
// the force also writes the go that closes the work time.
bool TWTPunchClock::PunchInBreak(TDateTime stamptime) { return PunchIn(stamptime, wtsmPause, QString(), true, false); }

// Writes only the go, so the user is away afterwards and not back at work; PunchBreak is the call
// that returns to work.
bool TWTPunchClock::PunchOutBreak(TDateTime stamptime) { return PunchOut(stamptime, wtsmPause); }

// Toggles by the stamps already loaded. From a break, the forced PunchIn writes the go of the
// pause and the come to work with one time, at the remembered workplace; from other states a break
// begins.
bool TWTPunchClock::PunchBreak(TDateTime stamptime)
{
    if (Presencestate() == wtpsBreak)
        return PunchIn(stamptime, wtsmWorktime, fworkplace_nr, true, false);
    return PunchInBreak(stamptime);
}

TWTPunchClock *WTPunchClock() { return theClock().get(); }

void WTPunchClockCreate()
{
    if (!theClock())
        theClock() = std::make_unique<TWTPunchClock>();
}

void WTPunchClockFree() { theClock().reset(); }

} // namespace kl
