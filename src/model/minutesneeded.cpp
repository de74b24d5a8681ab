// Relative updates of the minute totals.

#include "minutesneeded.h"

#include "guidkeys.h"
#include "modelsql.h"
#include "sysconfiguration.h"

#include <atomic>

namespace kl {

namespace {
std::atomic<bool> g_minuteStampSwitch{false};
} // namespace

bool MinuteStampSwitch() { return g_minuteStampSwitch.load(); }

void SetMinuteStampSwitch(bool on) { g_minuteStampSwitch.store(on); }

bool AddMinutesNeeded(TKLADConnection *adc, const QString &projectNr, const QString &todoNr, int minutes,
                      const QString &userNr)
{
    if (!KLIsGuidKeyText(projectNr) || !KLModelKeysUsable({todoNr, userNr}))
        return false;
    const TSysConfiguration *config = KLSysConfiguration();
    if (config && config->UseProjectAssignments) {
        if (!KLModelExec(adc,
                         QStringLiteral("update userprojects set minutesneeded = minutesneeded + ?, LastChange = "
                                        ":utcnow where project_nr = ? and user_nr = ? and storniert is null"),
                         {minutes, projectNr, userNr}))
            return false;
    }
    const QString stamp = MinuteStampSwitch() ? QString() : QStringLiteral(",LastChange = :utcnow");
    bool result = KLModelExec(adc,
                              QStringLiteral("update projects set minutesneeded = minutesneeded + ?, LastChangeBy_Nr "
                                             "= :kluser_nr") +
                                  stamp + QStringLiteral(" where project_nr = ? "),
                              {minutes, projectNr});
    if (result && IsGUIDSet(todoNr)) {
        const QString todoStamp = MinuteStampSwitch() ? QString() : QStringLiteral(", LastChange = :utcnow");
        result = KLModelExec(adc,
                             QStringLiteral("update todo set minutesneeded = minutesneeded + ?") + todoStamp +
                                 QStringLiteral(" where todo_nr = ? "),
                             {minutes, todoNr});
    }
    return result;
}

} // namespace kl
