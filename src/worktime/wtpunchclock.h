#pragma once
// The desktop punch clock: the signed-in user punches in and out and takes
// breaks from the desktop; the punch-clock window and the time panel show the
// state of the day from it. Its stamps go through CreateWorktimestamp like
// every terminal stamp. A come first reminds of a go forgotten on the days
// before; the running time entry follows a break (by the user's setting) and
// may be stopped with the go. Today's stamps, the vacation text and the
// overtime balance are cached and read again at most once a minute unless
// forced.

#include "wtstamplist.h"

#include <QObject>
#include <QString>

namespace kl {

// "Ein/Ausstempeln erlauben".
inline constexpr char16_t kRightPunchClock[] = u"{A5412A21-7D1C-4918-8225-0FF0B05655A9}";

class TWTPunchClock : public QObject, public TWTWorktimestamps {
    Q_OBJECT
public:
    TWTPunchClock();

    void Initialize(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end) override;
    void ReadSettings();
    void WriteSettings();
    QString workplace_nr() const { return fworkplace_nr; }
    void Setworkplace_nr(const QString &value);

    // True when a stamp was written or cancelled.
    bool PunchIn(TDateTime stamptime, TWTStampMode stampmode, const QString &newworkplace_nr, bool ForcePunchIn,
                 bool DontStartProject);
    bool PunchOut(TDateTime stamptime, TWTStampMode stampmode);
    bool PunchInBreak(TDateTime stamptime);
    bool PunchOutBreak(TDateTime stamptime);
    bool PunchBreak(TDateTime stamptime);

    bool RereadTodayFromDatabase(bool force);
    void RereadVacation(bool force);
    void RereadOvertime(bool force);

    TWTPresencestate Presencestate() const;
    bool IsPresent() const { return Presencestate() == wtpsPresent; }
    bool IsInBreak() const { return Presencestate() == wtpsBreak; }
    bool IsAway() const { return Presencestate() == wtpsAway; }
    QString PresenceText() const;
    QString DateText() const;
    QString TimeText() const;
    QString FirstPunchInText() const;
    QString TotalHoursText() const;
    QString TotalBreakHoursText() const;
    QString OvertimeHoursText() const;
    QString VacationText() const { return vacationlefttext; }
    QString WorkplaceText() const;
    TWTNotifyhoursMode Notifyhoursmode() const;
    bool IsOvertimeNotification() const;
    QString TimestamplistText();
    bool BreakmodeIsFixBreak() const;
    bool IsInitialized() const { return isinitialized; }

Q_SIGNALS:
    // After every successful come or go: the time panel re-reads (forced),
    // the punch-clock window applies its show mode.
    void displaysNotified();

private:
    // The once-a-minute rule for a figure last read at `readtime`.
    bool needsRead(bool force, TDateTime readtime) const;
    QString hoursText(double hours) const;
    // Whether the running time entry is paused, by the status record read anew.
    bool runningEntryPaused() const;
    void showStampAlert(const QString &head, TDateTime stamptime, const QString &workplace) const;

    TDateTime lastread_overtime = 0;
    TDateTime lastread_vacation = 0;
    QString vacationlefttext;
    double overtimehours = 0;
    QString fworkplace_nr;
    bool isinitialized = false;
    TWTStampMode stampmode = wtsmWorktime;
    TWTStampDevice stampdevice = wtsdPC;
    TDateTime lastread = 0;
};

// The process-wide punch clock (none before WTPunchClockCreate).
TWTPunchClock *WTPunchClock();
void WTPunchClockCreate();
void WTPunchClockFree();

} // namespace kl
