#pragma once
// The filter panel above a project assignment list, without widgets: how the
// values of its controls become the list's filters, and the statement of its
// project-type box.

#include "projectsassignrules.h"
#include "projecttreetypes.h"

#include <QString>
#include <QStringList>

namespace kl {

// Who hosts the panel: the employee dialog (team filter from "&Nur Team"),
// the workgroup dialog in the multi-workgroup mode (team projects only) or in
// the single-workgroup mode (the workgroup's own projects, no assignment
// filter).
enum TProjectAssignPanelHost : quint8 { klpaphEmployee, klpaphWorkgroupMulti, klpaphWorkgroupSingle };

// What the panel's controls hold.
struct TProjectAssignPanelValues {
    QString projecttype_nr;            // the key of "Projekt&typ"; empty: all
    int status = 0;                    // item value of the selected "&Status" entry, 0 when none
    bool teamOnly = false;             // "&Nur Team"
    QString searchText;                // "&Projektname"
    int displayMode = 0;               // index of "&Zuordnung": 0 all, 1 assigned, 2 not assigned
    QString client_nr;                 // "&Kunde"; empty: all
    TqvKLVisibilityMode visibility = klvmAll;
};

// The filters the list reads with.
struct TProjectAssignListFilters {
    QString FilterText;
    QString FilterProjectType_Nr;
    TFilterProjectStates FilterStatus;
    QString MasterClient_Nr;
    TqvKLFilterTeam FilterTeam = klftAll;
    TqvKLFilterMode FilterMode = klpafmAll;
    TqvKLVisibilityMode Visibilitymode = klvmAll;
};

// The list's filters from the panel: the text, type, client and the set of
// the one selected state always; the assignment filter only while the text
// is empty (a search looks through all projects); the workgroup dialog's
// single-workgroup page always shows the assigned ones.
TProjectAssignListFilters ProjectAssignPanelFilters(const TProjectAssignPanelValues &values,
                                                    TProjectAssignPanelHost host);
// Writes them into the list's settings (the visibility mode is the tree's own).
void ProjectAssignApplyFilters(const TProjectAssignListFilters &filters, TKLProjectsFilter &view,
                               TqvKLFilterMode &filterMode);

// The project-type box: the live, active project types that a live project
// uses, by name (columns projecttype_nr, icon, typename).
QStringList ProjectAssignTypeComboSQL();

inline const QString kProjectAssignAllText = QStringLiteral("< Alle >");
inline const QString kProjectAssignProjectsSettingsGuid = QStringLiteral("{B411863B-D4CC-403E-A9BD-010671B275B3}");

} // namespace kl
