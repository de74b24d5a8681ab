/*
 * Fixed rules for showing a project list during assignment: which columns exist, which are hidden,
 * which the chooser offers, and how progress is worded. Each function depends on its arguments
 * alone.
 */
#include "projectsassigndisplayrules.h"

namespace kl {

TqvKLTreeProjectsColumns ProjectsAssignAvailableColumns()
{
    return {klpcProjectname, klpcProjectnumber, klpcProjecttype, klpcState,       klpcDescription,
            klpcSubprojectOrder, klpcSecurityLevel, klpcDateCreated, klpcContactname, klpcPricetable,
            klpcMinutesLeft, klpcActions};
}

TqvKLTreeProjectsHeaderColumns ProjectsAssignHiddenColumns()
{
    TqvKLTreeProjectsHeaderColumns hidden{vtcMinutesNeededUser, vtcMinutesNeededTotal, vtcMinutesEstimated,
                                          vtcProgress_actual,   vtcProgress_target,    vtcPricePerBillingUnit,
                                          vtcPriority,          vtcStartDate,          vtcEndDate,
                                          vtcEscalationstate,   vtcFlatrate,           vtcBillingUnit,
                                          vtcCTIPhoneNumbers,   vtcStorniertVon,       vtcQuickAccess,
                                          vtcAccountmode};
    // The user-defined columns are numbered from 1 to 10, not from 0.
    for (int n = 1; n <= 10; ++n)
        hidden.include(KLProjectsUserdefHeaderColumn(n));
    return hidden;
}

bool ProjectsAssignChooserOffers(int headerPosition)
{
    // The range test relies on the enum order: a value inserted between vtcProjectname and
    // vtcState would be offered too.
    return (headerPosition >= vtcProjectname && headerPosition <= vtcState) || headerPosition == vtcInCharge
           || headerPosition == vtcSecurityLevel || headerPosition == vtcMainworkgroup;
}

TProjectsAssignProgress ProjectsAssignProgressDisplay(const QString &progressText, int position, int maximum,
                                                      int state, bool percentage)
{
    TProjectsAssignProgress p;
    if (percentage)
        p.text = QStringLiteral("%1 %2%").arg(progressText).arg(maximum > 0 ? int(100.0 * position / maximum) : 0);
    else
        p.text = QStringLiteral("%1 %2 / %3").arg(progressText).arg(position).arg(maximum);
    // At state 1 a maximum of 50 shows the bar and 49 does not; the text is filled in either way.
    p.visible = (state == 0 || state == 1) && maximum >= 50;
    return p;
}

QString ProjectsAssignCheckingText(const QString &name)
{
    return QStringLiteral("Prüfe Zuordnungen \"%1\" ...").arg(name);
}

} // namespace kl
