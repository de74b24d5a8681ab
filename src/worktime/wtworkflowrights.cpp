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
    // A right that serves as well; none: only `right`.
    const char16_t *alternative = nullptr;
    // Only for the people the record names (or an administrator).
    bool needsRelation = false;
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
    // The supervisor who checks a request may ask back and take a decision back too.
    {kWTRightVacationRequestApprove, nullptr, kWTRightVacationRequestCheck},
    {kWTRightVacationRequestApprove, nullptr, kWTRightVacationRequestCheck, true},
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
    return KLSameSetKey(current, employee_nr);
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

QString WTWorkflowAlternativeRightNr(TWTWorkflowAction action)
{
    const char16_t *alternative = stepOf(action).alternative;
    return alternative ? QString::fromUtf16(alternative) : QString();
}

bool WTWorkflowNeedsRelation(TWTWorkflowAction action)
{
    return stepOf(action).needsRelation;
}

QString WTWorkflowRefusalText(TWTWorkflowAction action, const QString &employee_nr, bool related)
{
    const TWorkflowStep &step = stepOf(action);
    if (!KLHasRight(QString::fromUtf16(step.right)) &&
        !(step.alternative && KLHasRight(QString::fromUtf16(step.alternative))))
        return QStringLiteral("Ihnen fehlt das Recht \"%1\".").arg(WTWorkflowRightName(action));
    if (step.ownRecordText && !KLCurrentUserIsAdmin() && isOwnRecord(employee_nr))
        return QString::fromUtf16(step.ownRecordText);
    if (step.needsRelation && !related && !KLCurrentUserIsAdmin())
        return QStringLiteral("Nur ein Prüfer oder der Genehmiger des Urlaubsantrags kann seinen Status zurücknehmen.");
    return QString();
}

bool WTCheckWorkflowRight(TWTWorkflowAction action, const QString &employee_nr, bool showmessage, void *owner,
                          bool related)
{
    const QString refusal = WTWorkflowRefusalText(action, employee_nr, related);
    if (refusal.isEmpty())
        return true;
    if (showmessage)
        ShowMessageOwner(owner, refusal, QString::fromUtf16(kWTWorkflowRefusedCaption), TMsgDlgType::mtWarning);
    return false;
}

} // namespace kl
