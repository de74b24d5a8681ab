// Relative updates of the minute totals.

#include "minutesneeded.h"

#include "guidkeys.h"
#include "modelsql.h"
#include "sysconfiguration.h"

#include <atomic>

namespace kl {

namespace {
// Atomic because the switch is process-wide: one thread may set it while another is booking
// minutes.
std::atomic<bool> g_minuteStampSwitch{false};
} // namespace

bool MinuteStampSwitch() { return g_minuteStampSwitch.load(); }

void SetMinuteStampSwitch(bool on) { g_minuteStampSwitch.store(on); }

namespace {

// The relative updates both bookings share; each runs on adc (none: the main
// connection) and says whether it ran.
bool bookAssignment(TKLADConnection *adc, const QString &projectNr, const QString &userNr, int minutes)
{
    // Does not ask the minute stamp switch, so an assignment gets its LastChange in either state.
    // Cancelled assignments keep their old total.
    return KLModelExec(adc,
                       QStringLiteral("update userprojects set minutesneeded = minutesneeded + ?, LastChange = "
                                      ":utcnow where project_nr = ? and user_nr = ? and storniert is null"),
                       {minutes, projectNr, userNr});
}

// `stampUserAlways`: the LastChangeBy_Nr stamp stays also while the minute
// stamp switch is set.
bool bookProject(TKLADConnection *adc, const QString &projectNr, int minutes, bool stampUserAlways)
{
    // Read once, so both stamps below follow the same state even if the switch changes meanwhile.
    // Switch off: both stamps are written. Switch on: only LastChangeBy_Nr with stampUserAlways,
    // otherwise just the minutes.
    const bool stamps = !MinuteStampSwitch();
    QString set = QStringLiteral("minutesneeded = minutesneeded + ?");
    if (stamps || stampUserAlways)
        set += QStringLiteral(", LastChangeBy_Nr = :kluser_nr");
    if (stamps)
        set += QStringLiteral(",LastChange = :utcnow");
    return KLModelExec(adc, QStringLiteral("update projects set ") + set + QStringLiteral(" where project_nr = ? "),
                       {minutes, projectNr});
}

bool bookTask(TKLADConnection *adc, const QString &todoNr, int minutes)
{
    const QString stamp = MinuteStampSwitch() ? QString() : QStringLiteral(", LastChange = :utcnow");
    return KLModelExec(adc,
                       QStringLiteral("update todo set minutesneeded = minutesneeded + ?") + stamp +
                           QStringLiteral(" where todo_nr = ? "),
                       {minutes, todoNr});
}

// Without a configuration the assignments count as not kept, and only project and task are booked.
bool assignmentsKept()
{
    const TSysConfiguration *config = KLSysConfiguration();
    return config && config->UseProjectAssignments;
}

} // namespace

bool AddMinutesNeeded(TKLADConnection *adc, const QString &projectNr, const QString &todoNr, int minutes,
                      const QString &userNr)
{
    // The project key must be GUID text; task and user may be empty. All three are tested before
    // the first update, so a bad task key cannot leave the project booked alone.
    if (!KLIsGuidKeyText(projectNr) || !KLModelKeysUsable({todoNr, userNr}))
        return false;
    if (assignmentsKept() && !bookAssignment(adc, projectNr, userNr, minutes))
        return false;
    // A delta of 0 is not filtered here, unlike in AddMinutesToTotals: the updates run and set
    // their stamps though the totals stay the same.
    bool result = bookProject(adc, projectNr, minutes, true);
    if (result && IsGUIDSet(todoNr))
        result = bookTask(adc, todoNr, minutes);
    return result;
}

bool AddMinutesToTotals(const QString &projectNr, const QString &todoNr, const QString &userNr, int minutes,
                        TKLADConnection *adc)
{
    if (!KLModelKeysUsable({projectNr, todoNr, userNr}))
        return false;
    bool result = true;
    // The project is optional here, so an entry with only a task still reaches the task below.
    // With a delta of -15 a project total of 120 becomes 105.
    if (IsGUIDSet(projectNr) && minutes != 0) {
        result = (!assignmentsKept() || bookAssignment(adc, projectNr, userNr, minutes)) &&
                 bookProject(adc, projectNr, minutes, false);
    }
    // `result &&` keeps the task untouched after a failed project booking; without a project the
    // result is still true and the task is booked.
    if (IsGUIDSet(todoNr) && minutes != 0)
        result = result && bookTask(adc, todoNr, minutes);
    return result;
}

bool SubtractTaskMinutes(const QString &todoNr, int minutes, TKLADConnection *adc)
{
    if (!IsGUIDSet(todoNr) || !KLIsGuidKeyText(todoNr) || minutes == 0)
        return false;
    // Passing the negated value reuses the adding statement: 30 minutes turn a total of 90 into
    // 60.
    return bookTask(adc, todoNr, -minutes);
}

} // namespace kl
