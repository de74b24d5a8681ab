// The view "absence-plan" of kl-viewhost.
#include "viewhost_absenceplan.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "kladquery.h"
#include "sysconfiguration.h"
#include "wtabsenceplan.h"

#include <QStringList>

namespace kl::viewhost {

TViewhostView CreateAbsencePlanView(const TViewhostContext &context)
{
    // the work-time module (its rights), the employments and calendars, before the plan asks them
    LoadWorktimeLists();
    // the sample requests show as an installation with the request workflow shows them
    if (TSysConfiguration *config = KLSysConfiguration())
        config->WTVacationRequestActive = true;
    QStringList employees;
    {
        // by name, so that the first of them has the focus
        const auto q = KLDBOpenSQL(QStringLiteral("select u.user_nr from users u where u.active = 1 and exists "
                                                  "(select 1 from employments e where e.user_nr = u.user_nr and "
                                                  "e.storniert is null) order by u.lastname, u.firstname"),
                                   false);
        for (q->First(); !q->Eof(); q->Next())
            employees << q->Fields(0).AsString().trimmed();
    }
    auto plan = std::make_unique<TqvWTTreeAbsencesTeam>();
    plan->SetOption(klopShowButtonRefresh, true);
    plan->SetViewMode(wtabtvmMonth);
    plan->SetFilterYearAndMonth(context.year > 0 ? context.year : 2026, context.month > 0 ? context.month : 3);
    TqvWTTreeAbsencesTeam *tree = plan.get();
    const QString master = employees.join(u';');
    QObject::connect(tree, &TqvKLCustomTree::OnAfterReadUserparams, tree, [tree, master] {
        tree->SetMasterUser_Nr(master);
        // the names show beside the days, as in a team's overview
        TqvWTTreeAbsencesTeamOptionsExt options = tree->OptionsExt();
        options.include(wtoeabtShowUsername);
        tree->SetOptionsExt(options);
    });
    return WorktimeListView(std::move(plan), context);
}

} // namespace kl::viewhost
