// The view "punchclock" of kl-viewhost.
#include "viewhost_punchclock.h"

#include "wtemploymentcheck.h"
#include "wtpunchclock.h"
#include "wtrights.h"
#include "wtrulelists.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace kl::viewhost {

namespace {

// Shows the day's figures of a punch clock and offers buttons to come, go and pause. A click just
// stamps on the clock object; the clock's displaysNotified signal then leads to refresh, which
// reads the figures again and sets the labels and buttons. The constructor builds the widgets but
// reads nothing, so the labels are empty until the view's start step calls refresh. That step
// loads the rule and workplace caches first.
class TPunchClockPanel : public QWidget {
public:
    TPunchClockPanel()
    {
        setWindowTitle(QStringLiteral("Stempeluhr"));
        auto *layout = new QVBoxLayout(this);
        auto *form = new QFormLayout;
        // The loop goes over the addresses of the members, so that each one receives its new
        // label. It has to run before the rows below, which would otherwise be given null
        // pointers.
        for (QLabel **label : {&m_date, &m_presence, &m_first, &m_hours, &m_break, &m_overtime, &m_vacation,
                               &m_workplace})
            *label = new QLabel(this);
        form->addRow(QStringLiteral("Datum:"), m_date);
        form->addRow(QStringLiteral("Status:"), m_presence);
        form->addRow(QStringLiteral("Erstes Kommen:"), m_first);
        form->addRow(QStringLiteral("Arbeitszeit:"), m_hours);
        form->addRow(QStringLiteral("Pausen:"), m_break);
        form->addRow(QStringLiteral("Überstunden:"), m_overtime);
        form->addRow(QStringLiteral("Resturlaub:"), m_vacation);
        form->addRow(QStringLiteral("Arbeitsplatz:"), m_workplace);
        layout->addLayout(form);
        auto *buttons = new QHBoxLayout;
        m_come = new QPushButton(QStringLiteral("Kommt"), this);
        m_go = new QPushButton(QStringLiteral("Geht"), this);
        m_pause = new QPushButton(QStringLiteral("Pause"), this);
        buttons->addWidget(m_come);
        buttons->addWidget(m_go);
        buttons->addWidget(m_pause);
        layout->addLayout(buttons);

        // The handlers do not call refresh themselves; the new state arrives through the signal
        // connected below.
        QObject::connect(m_come, &QPushButton::clicked, this,
                         [this] { m_clock.PunchIn(0, wtsmWorktime, QString(), false, false); });
        QObject::connect(m_go, &QPushButton::clicked, this, [this] { m_clock.PunchOut(0, wtsmWorktime); });
        QObject::connect(m_pause, &QPushButton::clicked, this, [this] { m_clock.PunchBreak(0); });
        // As the time panel: every stamp makes it read the day again.
        QObject::connect(&m_clock, &TWTPunchClock::displaysNotified, this, [this] { refresh(true); });
    }

    void refresh(bool force)
    {
        // The three rereads come before the texts, which are then taken from what the clock holds.
        // With force false, the clock is told that it need not read again.
        m_clock.RereadTodayFromDatabase(force);
        m_clock.RereadOvertime(force);
        m_clock.RereadVacation(force);
        m_date->setText(m_clock.DateText() + QStringLiteral(", ") + m_clock.TimeText());
        m_presence->setText(m_clock.PresenceText());
        m_first->setText(m_clock.FirstPunchInText());
        m_hours->setText(m_clock.TotalHoursText());
        m_break->setText(m_clock.TotalBreakHoursText());
        m_overtime->setText(m_clock.OvertimeHoursText());
        // The empty style sheet matters as much as the red one: it takes the colour away again
        // when a later refresh finds no notification.
        m_overtime->setStyleSheet(m_clock.IsOvertimeNotification() ? QStringLiteral("color: red") : QString());
        m_vacation->setText(m_clock.VacationText());
        m_workplace->setText(m_clock.WorkplaceText());
        // A button that would book nothing is not offered: none without the
        // right to stamp, no come while present and no go while away. What
        // else refuses a stamp (the employment check) says so itself.
        const bool mayStamp = WTHasRight(kRightPunchClock);
        m_come->setEnabled(mayStamp && !m_clock.IsPresent());
        // A break counts here too, so someone who is in a break can go without coming back first.
        m_go->setEnabled(mayStamp && (m_clock.IsPresent() || m_clock.IsInBreak()));
        m_pause->setEnabled(mayStamp);
    }

private:
    TWTPunchClock m_clock;
    QPushButton *m_come = nullptr, *m_go = nullptr, *m_pause = nullptr;
    QLabel *m_date = nullptr, *m_presence = nullptr, *m_first = nullptr, *m_hours = nullptr, *m_break = nullptr,
           *m_overtime = nullptr, *m_vacation = nullptr, *m_workplace = nullptr;
};

} // namespace

TViewhostView CreatePunchClockView(const TViewhostContext &context)
{
    TViewhostView view;
    auto panel = std::make_unique<TPunchClockPanel>();
    // Without a valid size the panel keeps the size its layout gives it.
    if (context.size.isValid())
        panel->resize(context.size);
    // The plain pointer is taken before the panel moves into the view, which owns it from then on.
    // The start step uses this pointer, so it may run only while the window exists.
    TPunchClockPanel *shown = panel.get();
    view.window = std::move(panel);
    view.start = [shown](const TViewhostReady &ready, const TViewhostFail &) {
        // The work-time lists the figures read from.
        WTRuleListsCreate();
        ReloadWTRuleCaches(true, true);
        ReloadWorkplaceCache();
        // Forced, so that the first figures are read after the lists above are loaded.
        shown->refresh(true);
        // Reported last, when labels and buttons already show the state that was read. The fail
        // callback is not used in this view.
        ready();
    };
    return view;
}

} // namespace kl::viewhost
