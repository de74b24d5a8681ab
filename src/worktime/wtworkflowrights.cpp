#include "wtworkflowrights.h"

#include "guidkeys.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "rightscatalog.h"
#include "wtrulereading.h"

namespace kl {

namespace {

struct TWorkflowStep {
    const char16_t *right;
    // The refusal on the user's own record; none: the step is open to him.
    const char16_t *ownRecordText;
};

// Indexed by TWTWorkflowAction.
constexpr TWorkflowStep kSteps[] = {
    {kWTRightMonthConfirmOwnTimes, nullptr},
    {kWTRightMonthConfirmOwnTimes, nullptr},
    {kWTRightMonthApproveTimes, u"Sie können Ihre eigenen Arbeitszeiten nicht selbst genehmigen."},
    {kWTRightMonthApproveTimes, nullptr},
    {kWTRightMonthApproveTimes, nullptr},
    {kWTRightMonthCloseTimes, nullptr},
    {kWTRightMonthReopen, nullptr},
    {kWTRightVacationRequestApprove, u"Sie können Ihren eigenen Urlaubsantrag nicht selbst genehmigen."},
    {kWTRightVacationRequestApprove, u"Sie können Ihren eigenen Urlaubsantrag nicht selbst ablehnen."},
    {kWTRightVacationRequestApprove, nullptr},
    {kWTRightVacationRequestApprove, nullptr},
    {kWTRightVacationRequestCheck, nullptr},
    {kWTRightVacationRequestDelete, nullptr},
};
static_assert(std::size(kSteps) == std::size_t(TWTWorkflowAction::VacationCancel) + 1);

const TWorkflowStep &stepOf(TWTWorkflowAction action)
{
    return kSteps[std::size_t(action)];
}

bool isOwnRecord(const QString &employee_nr)
{
    const QString current = KLCurrentUserNr();
    return IsGUIDSet(current) && IsGUIDSet(employee_nr) && detail::WTSameKey(current, employee_nr);
}

} // namespace

QString WTWorkflowRightNr(TWTWorkflowAction action)
{
    return QString::fromUtf16(stepOf(action).right);
}

QString WTWorkflowRightName(TWTWorkflowAction action)
{
    const TKLRightDef *def = KLFindRightDef(WTWorkflowRightNr(action));
    return def ? QString::fromUtf16(def->name) : WTWorkflowRightNr(action);
}

bool WTWorkflowRefusesOwnRecord(TWTWorkflowAction action)
{
    return stepOf(action).ownRecordText != nullptr;
}

QString WTWorkflowRefusalText(TWTWorkflowAction action, const QString &employee_nr)
{
    const TWorkflowStep &step = stepOf(action);
    if (!KLHasRight(QString::fromUtf16(step.right)))
        return QStringLiteral("Ihnen fehlt das Recht \"%1\".").arg(WTWorkflowRightName(action));
    if (step.ownRecordText && !KLCurrentUserIsAdmin() && isOwnRecord(employee_nr))
        return QString::fromUtf16(step.ownRecordText);
    return QString();
}

bool WTCheckWorkflowRight(TWTWorkflowAction action, const QString &employee_nr, bool showmessage, void *owner)
{
    const QString refusal = WTWorkflowRefusalText(action, employee_nr);
    if (refusal.isEmpty())
        return true;
    if (showmessage)
        ShowMessageOwner(owner, refusal, QString::fromUtf16(kWTWorkflowRefusedCaption), TMsgDlgType::mtWarning);
    return false;
}

} // namespace kl
