#include "wtworkflowrights.h"

#include "guidkeys.h"
#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "rightscatalog.h"
#include "wtrulereading.h"

namespace kl {

namespace {

// Whose records a step is for.
enum class TRecords : quint8 {
    Any,      // anybody's
    Others,   // not the signed-in user's own
    Own,      // only the signed-in user's own
};

struct TWorkflowStep {
    const char16_t *right;
    TRecords records = TRecords::Any;
    // The refusal on a record the step is not for.
    const char16_t *recordText = nullptr;
    // A right that serves as well; none: only `right`.
    const char16_t *alternative = nullptr;
    // Only for the people the record names (or an administrator).
    bool needsRelation = false;
};

// Indexed by TWTWorkflowAction. The confirm right is for one's own times
// only; a decision on a month or a vacation request (and taking it back) is
// never one's own.
constexpr TWorkflowStep kSteps[] = {
    {kWTRightMonthConfirmOwnTimes, TRecords::Own, u"Sie können nur Ihre eigenen Arbeitszeiten bestätigen."},
    {kWTRightMonthConfirmOwnTimes, TRecords::Own,
     u"Sie können nur die Bestätigung Ihrer eigenen Arbeitszeiten zurückziehen."},
    {kWTRightMonthApproveTimes, TRecords::Others, u"Sie können Ihre eigenen Arbeitszeiten nicht selbst genehmigen."},
    {kWTRightMonthApproveTimes, TRecords::Others,
     u"Sie können die Genehmigung Ihrer eigenen Arbeitszeiten nicht selbst zurückziehen."},
    {kWTRightMonthApproveTimes, TRecords::Others, u"Sie können Ihre eigenen Arbeitszeiten nicht selbst ablehnen."},
    {kWTRightMonthCloseTimes},
    {kWTRightMonthReopen},
    {kWTRightVacationRequestApprove, TRecords::Others, u"Sie können Ihren eigenen Urlaubsantrag nicht selbst genehmigen."},
    {kWTRightVacationRequestApprove, TRecords::Others, u"Sie können Ihren eigenen Urlaubsantrag nicht selbst ablehnen."},
    // The supervisor who checks a request may ask back and take a decision back too.
    {kWTRightVacationRequestApprove, TRecords::Others,
     u"Sie können zu Ihrem eigenen Urlaubsantrag keine Rücksprache anfordern.", kWTRightVacationRequestCheck},
    {kWTRightVacationRequestApprove, TRecords::Others,
     u"Sie können die Entscheidung über Ihren eigenen Urlaubsantrag nicht selbst zurücknehmen.",
     kWTRightVacationRequestCheck, true},
    {kWTRightVacationRequestCheck, TRecords::Others, u"Sie können Ihren eigenen Urlaubsantrag nicht selbst prüfen."},
    {kWTRightVacationRequestDelete},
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
    return stepOf(action).records == TRecords::Others;
}

bool WTWorkflowOnlyOwnRecord(TWTWorkflowAction action)
{
    return stepOf(action).records == TRecords::Own;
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
    if (step.records != TRecords::Any && !KLCurrentUserIsAdmin()
        && isOwnRecord(employee_nr) != (step.records == TRecords::Own))
        return QString::fromUtf16(step.recordText);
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
