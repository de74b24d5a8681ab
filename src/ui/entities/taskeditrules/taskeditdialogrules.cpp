#include "taskeditdialogrules.h"

#include "configuration.h"
#include "guidkeys.h"
#include "klentities.h"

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
    return TDateTime(day + (t - std::floor(t)));
}

QString KLTodoEditUserFilterSQL(const QString &project_nr, bool useProjectAssignments)
{
    if (!useProjectAssignments || !IsGUIDSet(project_nr))
        return QString();
    if (!KLIsGuidKeyText(project_nr))
        return QStringLiteral(" 1 = 0 ");
    return QStringLiteral(" user_nr in (select user_nr from userprojects where project_nr = '%1') ").arg(project_nr);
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
    if (!tmpl.fields.istemplate)
        return false;
    TKLTaskData &r = session.task().fields;
    r.priority = tmpl.fields.priority;
    r.subject = tmpl.fields.subject;
    r.text = tmpl.fields.text;
    r.textformat = tmpl.fields.textformat;
    r.MinutesEstimated = tmpl.fields.MinutesEstimated;
    r.todocategory_nr = tmpl.fields.todocategory_nr;
    return true;
}

} // namespace kl
