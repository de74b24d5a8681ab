// The rules of the client dialog's project page without a window: whether
// the employees show, what the quick entry creates, whether the chart shows,
// and the page's settings kept per user.

#include "projectsclientpage.h"

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "treerecords_projects.h"

#include <gtest/gtest.h>

namespace kl::test::clientprojectspage {
namespace {

// kClient is the client whose page is open and kOther the client of a focused row, so a result
// shows which of the two was taken. kMe and kHer do the same for the signed-in user and the
// focused project's employee.
const QString kClient = QStringLiteral("{77000000-0000-4000-8000-0000000000C1}");
const QString kOther = QStringLiteral("{77000000-0000-4000-8000-0000000000C2}");
const QString kMain = QStringLiteral("{78000000-0000-4000-8000-0000000000A1}");
const QString kSub = QStringLiteral("{78000000-0000-4000-8000-0000000000A2}");
const QString kMe = QStringLiteral("{76000000-0000-4000-8000-0000000000E1}");
const QString kHer = QStringLiteral("{76000000-0000-4000-8000-0000000000E2}");
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

TEST(ClientProjectsPage, TheEmployeesShowOutsideOwnForWhoMaySeeOthersProjects)
{
    // The first four rows each grant a single right, which proves that any one of them is enough.
    // The fifth grants all four and still hides the employees, because klvmOwn outranks the
    // rights.
    const struct {
        TqvKLVisibilityMode mode;
        bool all, workgroup, inCharge, leader;
        bool shows;
    } cases[] = {
        {klvmAll, true, false, false, false, true},          {klvmWorkgroup, false, true, false, false, true},
        {klvmInChargeOfProject, false, false, true, false, true}, {klvmAll, false, false, false, true, true},
        {klvmOwn, true, true, true, true, false},            {klvmAll, false, false, false, false, false},
    };
    for (const auto &c : cases) {
        // A new session for each case keeps a right granted in one row from leaking into the next.
        TKLProjectsSession s;
        s.allProjects = c.all;
        s.workgroupProjects = c.workgroup;
        s.inChargeProjects = c.inCharge;
        s.workgroupLeader = c.leader;
        EXPECT_EQ(KLClientProjectsShowUsers(c.mode, s), c.shows) << int(c.mode) << c.all << c.workgroup << c.inCharge
                                                                 << c.leader;
    }
}

TEST(ClientProjectsPage, TheQuickEntryMakesAMainProjectOrASubprojectOfTheFocusedRow)
{
    // A main project is its own parent. Its employee is kHer and not the signed-in kMe, so taking
    // over the row's employee is visible in the result.
    TProjectRec main;
    main.Nodetype = ntMainProject;
    main.project_nr = main.parent_project_nr = kMain;
    main.client_nr = kClient;
    main.user_nr = kHer;
    main.teamproject = false;
    TProjectRec client;
    client.Nodetype = ntClient;
    client.client_nr = kOther;
    TProjectRec group;
    group.Nodetype = ntMasterGroup;
    // The expected values begin with parent, employee and client. With the main project focused, a
    // subproject gets kMain and kHer; asking for a main project empties the parent and returns to
    // kMe, unless the rows are grouped by employee, which keeps kHer. The group row names no
    // employee, so even then kMe is used.
    const struct {
        const char *what;
        const TProjectRec *selected;
        bool asMain, byUser;
        TKLClientQuickProject made;
    } cases[] = {
        {"nothing focused", nullptr, false, false, {QString(), kMe, kClient, false, false}},
        {"a main project: its subproject", &main, false, false, {kMain, kHer, kClient, true, false}},
        {"a main project, main asked for", &main, true, false, {QString(), kMe, kClient, false, false}},
        {"main asked for, grouped by employee", &main, true, true, {QString(), kHer, kClient, false, false}},
        {"a client row: its client, the user kept", &client, false, false, {QString(), kMe, kOther, false, false}},
        {"a group row", &group, false, true, {QString(), kMe, kClient, false, false}},
    };
    for (const auto &c : cases) {
        TKLClientQuickProjectInput in;
        in.client_nr = kClient;
        in.currentUser_nr = kMe;
        in.asMainProject = c.asMain;
        in.selected = c.selected;
        in.groupedByUser = c.byUser;
        EXPECT_EQ(KLClientQuickProject(in), c.made) << c.what;
    }
}

TEST(ClientProjectsPage, TheChartAndTheSettingsOfThePage)
{
    EXPECT_TRUE(KLClientProjectsChartShown(true, false));
    EXPECT_FALSE(KLClientProjectsChartShown(true, true));   // MySQL with ONLY_FULL_GROUP_BY
    EXPECT_FALSE(KLClientProjectsChartShown(false, false));
    // The store must outlive the scope that points to it, so it is declared first.
    TqvMemIniFile store;
    ScopedKLUserParams scoped(&store);
    ScopedCurrentUser user{kMe};
    EXPECT_FALSE(KLClientQuickEntryMainproject());
    KLKeepClientQuickEntryMainproject(true);
    EXPECT_TRUE(KLClientQuickEntryMainproject());
    // With nothing stored the height is 0; the minimum of 20 does not apply to a missing value.
    EXPECT_EQ(KLClientProjectChartHeight(QStringLiteral("PC1")), 0);
    // per computer, and at least 20 when read
    KLKeepClientProjectChartHeight(QStringLiteral("PC1"), 180);
    // Written before PC1 is read back, so the 180 below also shows that the second computer did
    // not overwrite the first.
    KLKeepClientProjectChartHeight(QStringLiteral("PC2"), 5);
    EXPECT_EQ(KLClientProjectChartHeight(QStringLiteral("PC1")), 180);
    EXPECT_EQ(KLClientProjectChartHeight(QStringLiteral("PC2")), 20);
    // Pins where the height is kept: the computer name is appended to the section, not to the
    // entry's name.
    EXPECT_EQ(KLReadUserParam(QStringLiteral("frmClientEditPC1"), QStringLiteral("ProjectChartHeight"), TVariant(0)).toInt(),
              180);
}

} // namespace
} // namespace kl::test::clientprojectspage
