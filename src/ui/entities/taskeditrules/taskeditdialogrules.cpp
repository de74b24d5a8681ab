/*
 * Answers three questions for the task dialog: whether it opens modally, which date-time a date
 * and a time edit form together, and whether a chosen template can be copied into the session's
 * task. The copying itself is left to KLTodoApplyTemplate, once the row has passed the checks.
 */
#include "taskeditdialogrules.h"

#include "configuration.h"
#include "guidkeys.h"
#include "klentities.h"
#include "taskeditform.h"

#include <QLoggingCategory>

#include <cmath>

namespace kl {

Q_LOGGING_CATEGORY(lcTaskEditDialogRules, "kl.taskedit.dialogrules")

bool KLTodoEditShowsModalWith(bool newTask, const TKLTodoEditPresets &presets, bool useModalDialogs)
{
    return useModalDialogs || newTask || presets.modal || presets.istemplate;
}

bool KLTodoEditShowsModal(bool newTask, const TKLTodoEditPresets &presets)
{
    const TConfiguration *config = KLConfiguration();
    return KLTodoEditShowsModalWith(newTask, presets, config && config->UseModalDialogs);
}

TDateTime KLTodoEditDialogDateTime(TDateTime date, TDateTime time)
{
    const double day = std::floor(double(date));
    if (day == 0)
        return TDateTime(0);
    const double t = double(time);
    // Only the fraction of the time counts: day 45000 with time 1.75 gives 45000.75, so a day part
    // in the time edit cannot shift the date.
    return TDateTime(day + (t - std::floor(t)));
}

bool KLTodoEditApplyTemplate(TKLTaskEditSession &session, const QString &template_nr, TKLADConnection *adc)
{
    if (!IsGUIDSet(template_nr) || !KLIsGuidKeyText(template_nr))
        return false;
    TKLObjectTaskDB tmpl(adc ? adc : session.connection());
    try {
        if (tmpl.ReadFromDB(template_nr) != KLObjResultOk)
            return false;
    } catch (const std::exception &e) {
        qCWarning(lcTaskEditDialogRules) << "Vorlage lesen:" << e.what();
        return false;
    }
    // An ordinary task's key is refused here, before the session's task is touched.
    if (!tmpl.fields.istemplate)
        return false;
    KLTodoApplyTemplate(session.task().fields, tmpl.fields);
    return true;
}

} // namespace kl
