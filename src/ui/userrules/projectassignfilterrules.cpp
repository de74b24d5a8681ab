/*
 * Turns the values of the assignment panel into list filters and copies these into the settings of
 * the project list. ProjectAssignPanelFilters decides by host and search text, and
 * ProjectAssignApplyFilters then hands over the result without further checks. The functions keep
 * no state.
 */
#include "projectassignfilterrules.h"

namespace kl {

TProjectAssignListFilters ProjectAssignPanelFilters(const TProjectAssignPanelValues &values,
                                                    TProjectAssignPanelHost host)
{
    TProjectAssignListFilters f;
    f.FilterText = values.searchText.trimmed();
    f.FilterProjectType_Nr = values.projecttype_nr;
    f.MasterClient_Nr = values.client_nr;
    // Bounding comes before the cast: a status of -1 becomes 0, where quint8 alone would make it
    // 255.
    f.FilterStatus = TFilterProjectStates{quint8(qBound(0, values.status, int(klStateCodeCount) - 1))};
    f.Visibilitymode = values.visibility;
    switch (host) {
    case klpaphEmployee:
        f.FilterTeam = values.teamOnly ? klftTeamOnly : klftAll;
        break;
    case klpaphWorkgroupMulti:
        f.FilterTeam = klftTeamOnly;
        break;
    case klpaphWorkgroupSingle:
        // Returns at once, so neither search text nor displayMode can change this mode.
        f.FilterMode = klpafmAlreadyAssigned;
        return f;
    }
    // With the text "abc" and displayMode 2 neither branch applies, and FilterMode keeps its
    // default klpafmAll.
    if (f.FilterText.isEmpty() && values.displayMode == 1)
        f.FilterMode = klpafmAlreadyAssigned;
    else if (f.FilterText.isEmpty() && values.displayMode == 2)
        f.FilterMode = klpafmNotAssigned;
    return f;
}

void ProjectAssignApplyFilters(const TProjectAssignListFilters &filters, TKLProjectsFilter &view,
                               TqvKLFilterMode &filterMode)
{
    view.FilterText = filters.FilterText;
    view.FilterProjectType_Nr = filters.FilterProjectType_Nr;
    view.FilterStatus = filters.FilterStatus;
    view.MasterClient_Nr = filters.MasterClient_Nr;
    view.FilterTeam = filters.FilterTeam;
    filterMode = filters.FilterMode;
}

QStringList ProjectAssignTypeComboSQL()
{
    return {QStringLiteral("select pt.projecttype_nr, pt.icon, pt.typename from projecttypes pt "
                           "where pt.storniert is null and pt.active <> 0 and exists (select 1 from projects p "
                           "where p.projecttype_nr = pt.projecttype_nr and p.storniert is null)"),
            QStringLiteral("order by pt.typename")};
}

} // namespace kl
