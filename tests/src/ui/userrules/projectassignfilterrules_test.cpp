// The filter panel of a project assignment list: which filters the list
// reads with for the values of the panel's controls.
#include "projectassignfilterrules.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

const QString kPafType = QStringLiteral("{AF000000-0000-4000-8000-000000000001}");
const QString kPafClient = QStringLiteral("{AF000000-0000-4000-8000-000000000002}");

struct PanelCase {
    const char *name;
    TProjectAssignPanelHost host;
    int displayMode;
    const char *search;
    bool teamOnly;
    int status;
    TqvKLFilterMode mode;
    TqvKLFilterTeam team;
};

class ProjectAssignPanelFiltersTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(ProjectAssignPanelFiltersTest, MapsThePanelToTheListFilters)
{
    const PanelCase &c = GetParam();
    TProjectAssignPanelValues v;
    v.projecttype_nr = kPafType;
    v.client_nr = kPafClient;
    v.displayMode = c.displayMode;
    v.searchText = QString::fromUtf8(c.search);
    v.teamOnly = c.teamOnly;
    v.status = c.status;
    v.visibility = klvmWorkgroup;
    const TProjectAssignListFilters f = ProjectAssignPanelFilters(v, c.host);
    EXPECT_EQ(f.FilterMode, c.mode);
    EXPECT_EQ(f.FilterTeam, c.team);
    EXPECT_EQ(f.FilterText, QString::fromUtf8(c.search).trimmed());
    EXPECT_EQ(f.FilterProjectType_Nr, kPafType);
    EXPECT_EQ(f.MasterClient_Nr, kPafClient);
    EXPECT_EQ(f.FilterStatus, TFilterProjectStates{quint8(c.status)});
    EXPECT_EQ(f.Visibilitymode, klvmWorkgroup);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectAssignPanelFiltersTest,
    ::testing::Values(
        PanelCase{"EmployeeAll", klpaphEmployee, 0, "", false, 10, klpafmAll, klftAll},
        PanelCase{"EmployeeAssigned", klpaphEmployee, 1, "", false, 10, klpafmAlreadyAssigned, klftAll},
        PanelCase{"EmployeeNotAssigned", klpaphEmployee, 2, "", true, 0, klpafmNotAssigned, klftTeamOnly},
        // a search looks through all projects, whatever "Zuordnung" says
        PanelCase{"EmployeeSearchAssigned", klpaphEmployee, 1, "Bau", false, 10, klpafmAll, klftAll},
        PanelCase{"EmployeeSearchNotAssigned", klpaphEmployee, 2, " Bau ", true, 3, klpafmAll, klftTeamOnly},
        // blanks are no search
        PanelCase{"EmployeeBlankSearch", klpaphEmployee, 2, "   ", false, 10, klpafmNotAssigned, klftAll},
        // no state chosen: the set holds 0
        PanelCase{"EmployeeNoState", klpaphEmployee, 0, "", false, 0, klpafmAll, klftAll},
        // the workgroup dialog lists team projects only, "Nur Team" or not
        PanelCase{"WorkgroupMultiAssigned", klpaphWorkgroupMulti, 1, "", false, 10, klpafmAlreadyAssigned,
                  klftTeamOnly},
        PanelCase{"WorkgroupMultiSearch", klpaphWorkgroupMulti, 2, "x", false, 10, klpafmAll, klftTeamOnly},
        // single-workgroup mode: always the workgroup's own projects
        PanelCase{"WorkgroupSingleAll", klpaphWorkgroupSingle, 0, "", false, 10, klpafmAlreadyAssigned, klftAll},
        PanelCase{"WorkgroupSingleSearch", klpaphWorkgroupSingle, 2, "x", true, 10, klpafmAlreadyAssigned,
                  klftAll}),
    [](const ::testing::TestParamInfo<PanelCase> &info) { return std::string(info.param.name); });

TEST(ProjectAssignPanelFilters, ApplyWritesTheListSettings)
{
    TProjectAssignPanelValues v;
    v.projecttype_nr = kPafType;
    v.client_nr = kPafClient;
    v.searchText = QStringLiteral("Neu");
    v.status = 11;
    v.teamOnly = true;
    TKLProjectsFilter view;
    TqvKLFilterMode mode = klpafmNotAssigned;
    ProjectAssignApplyFilters(ProjectAssignPanelFilters(v, klpaphEmployee), view, mode);
    EXPECT_EQ(view.FilterText, QStringLiteral("Neu"));
    EXPECT_EQ(view.FilterProjectType_Nr, kPafType);
    EXPECT_EQ(view.MasterClient_Nr, kPafClient);
    EXPECT_EQ(view.FilterStatus, TFilterProjectStates{quint8(11)});
    EXPECT_EQ(view.FilterTeam, klftTeamOnly);
    EXPECT_EQ(mode, klpafmAll);
}

} // namespace
