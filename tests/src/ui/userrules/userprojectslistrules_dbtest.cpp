// The read statement of a project's employees on every test server: the
// state, text, personnel-number and key filters, the record visibility and
// the order; the picker's condition of the project's workgroups and the
// price groups of the project's table valid on a day.
#include "userprojectslistrules.h"

#include "projectsassign_dbfixture.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Key of the inactive employee that SetUp adds, so that the state filter has someone to tell
// apart.
const QString kUplAlt = QStringLiteral("{0C000000-0000-4000-8000-000000000003}");

// Fixture with four assignments that the expected lists are built from: Alt/Rohbau, Brandt/Neubau,
// Muster/Rohbau and Muster/Vertrieb. Alt is inactive, the other two are active.
class UserProjectsListDbTest : public ProjectsAssignDb {
protected:
    void SetUp() override
    {
        ProjectsAssignDb::SetUp();
        // A skip or fatal failure in the base SetUp() only leaves that function, so control comes
        // back here. Without this return the statements below would run without a prepared
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, persnr) values (?, 'Ina', "
                            "'Alt', 0, 3)"),
             {kUplAlt});
        // Gives Muster the values that the number and text filters search for. The nickname does
        // not occur in the last name, so a hit on it proves that the nickname is searched.
        exec(QStringLiteral("update users set persnr = 7, nickname = 'Eri' where user_nr = ?"), {kAssignE});
        addAssignment(kAssignE, kAssignS1);
        addAssignment(kAssignE, kAssignP);
        addAssignment(kAssignBrandt, kAssignM);
        addAssignment(kUplAlt, kAssignS1);
    }
    // "lastname/projectname" of each row, in the statement's order.
    QStringList rows(const TUserProjectsListFilter &filter, const TUserProjectsVisibility &visibility)
    {
        // Each row becomes one string, so a single list comparison checks both which rows came
        // back and their order.
        QStringList out;
        for (const TUserProjectsRow &r : UserProjectsReadList(UserProjectsListSQL(filter, visibility)))
            out << r.lastname + u'/' + r.projectname;
        return out;
    }
    static TUserProjectsVisibility everyone()
    {
        // Mode and right are both set on purpose: the mode alone shows no more than the signed-in
        // user's own rows, as the visibility test checks.
        TUserProjectsVisibility v;
        v.mode = klvmAll;
        v.rightAll = true;
        return v;
    }
};

TEST_F(UserProjectsListDbTest, FiltersByProjectStateTextAndPersonnelNumber)
{
    TUserProjectsListFilter f;
    f.projectNr = kAssignS1;
    EXPECT_EQ(rows(f, everyone()), (QStringList{QStringLiteral("Alt/Rohbau"), QStringLiteral("Muster/Rohbau")}));
    f.sortColumn = 1;  // the list's first read: by last name
    EXPECT_EQ(rows(f, everyone()), (QStringList{QStringLiteral("Alt/Rohbau"), QStringLiteral("Muster/Rohbau")}));
    f.sortColumn = -1;
    f.state = klfsupActive;
    EXPECT_EQ(rows(f, everyone()), (QStringList{QStringLiteral("Muster/Rohbau")}));
    f.state = klfsupInactive;
    EXPECT_EQ(rows(f, everyone()), (QStringList{QStringLiteral("Alt/Rohbau")}));

    TUserProjectsListFilter text;
    text.text = QStringLiteral("eri");   // the nickname, any case
    EXPECT_EQ(rows(text, everyone()), (QStringList{QStringLiteral("Muster/Rohbau"), QStringLiteral("Muster/Vertrieb")}));
    text.text = QStringLiteral("100%");  // a pattern character is searched for as it stands
    EXPECT_TRUE(rows(text, everyone()).isEmpty());

    // the personnel number alone decides: the project filter is not applied
    TUserProjectsListFilter persnr;
    // The number belongs to Muster, but this project is assigned to Brandt. If both filters
    // applied, nothing would be found; the two rows are Muster's own assignments.
    persnr.projectNr = kAssignM;
    persnr.persnr = 7;
    EXPECT_EQ(rows(persnr, everyone()).size(), 2);
    EXPECT_TRUE(UserProjectsHasFilter(persnr));
    EXPECT_FALSE(UserProjectsHasFilter(TUserProjectsListFilter{}));

    TUserProjectsListFilter bad;
    // A project key that is not a GUID must give an empty list. If the filter were simply dropped,
    // all four rows would come back.
    bad.projectNr = QStringLiteral("x' or '1' = '1");
    EXPECT_TRUE(rows(bad, everyone()).isEmpty());
}

TEST_F(UserProjectsListDbTest, TheKeyListShowsOnlyItsEmployeesAndNoneWhenEmpty)
{
    TUserProjectsListFilter f;
    // With this flag set, an empty key list means no employees and not an unfiltered list.
    f.useFilterGUIDs = true;
    EXPECT_TRUE(rows(f, everyone()).isEmpty());
    // The entry that is no key is skipped and does not spoil the valid one beside it.
    f.filterGUIDs = {kAssignBrandt, QStringLiteral("kein Schlüssel")};
    EXPECT_EQ(rows(f, everyone()), (QStringList{QStringLiteral("Brandt/Neubau")}));
    // as the list reads it: one project, by last name
    TUserProjectsListFilter listed;
    listed.projectNr = kAssignS1;
    listed.sortColumn = 1;
    listed.useFilterGUIDs = true;
    EXPECT_TRUE(rows(listed, everyone()).isEmpty());
}

TEST_F(UserProjectsListDbTest, TheVisibilityLimitsTheEmployees)
{
    TUserProjectsListFilter f;
    // Leaves out the inactive Alt, so three rows are the most that can appear below.
    f.state = klfsupActive;
    // without a visibility right (or in the own mode) only the signed-in user
    signIn(kAssignE, false);
    TUserProjectsVisibility none;
    // The mode asks for everyone but no right is set, so the rows shrink to those of the signed-in
    // Muster.
    none.mode = klvmAll;
    EXPECT_EQ(rows(f, none), (QStringList{QStringLiteral("Muster/Rohbau"), QStringLiteral("Muster/Vertrieb")}));
    // The opposite case: the right to see everyone is there, but the own mode still limits the
    // list to two rows.
    TUserProjectsVisibility own = everyone();
    own.mode = klvmOwn;
    EXPECT_EQ(rows(f, own).size(), 2);
    EXPECT_EQ(rows(f, everyone()).size(), 3);

    // the person in charge of "Vertrieb" sees the employees assigned to it
    signIn(kAssignBrandt, false);
    TUserProjectsVisibility inCharge;
    // This visibility selects employees, not projects. Muster is found through "Vertrieb" and then
    // appears with his "Rohbau" row as well, while Brandt's own "Neubau" row is missing.
    inCharge.mode = klvmInChargeOfProject;
    inCharge.rightInChargeOfProject = true;
    EXPECT_EQ(rows(f, inCharge), (QStringList{QStringLiteral("Muster/Rohbau"), QStringLiteral("Muster/Vertrieb")}));
}

TEST_F(UserProjectsListDbTest, OrdersByTheSortColumnAndGroupsByProject)
{
    TUserProjectsListFilter f;
    f.sortColumn = 1;
    const QStringList ascending = rows(f, everyone());
    ASSERT_EQ(ascending.size(), 4);
    EXPECT_EQ(ascending.first(), QStringLiteral("Alt/Rohbau"));
    EXPECT_EQ(ascending[1], QStringLiteral("Brandt/Neubau"));
    f.descending = true;
    // by last name, descending: both rows of Muster, then Brandt, then Alt
    const QStringList byName = rows(f, everyone());
    ASSERT_EQ(byName.size(), 4);
    // Only the name is compared, because both rows have the same last name and their order is not
    // part of this check.
    EXPECT_TRUE(byName[0].startsWith(QStringLiteral("Muster/")));
    EXPECT_TRUE(byName[1].startsWith(QStringLiteral("Muster/")));
    EXPECT_EQ(byName[2], QStringLiteral("Brandt/Neubau"));
    EXPECT_EQ(byName[3], QStringLiteral("Alt/Rohbau"));
    // The project comes before the sort column: Neubau, Rohbau, Vertrieb. Within Rohbau the last
    // name decides, so Alt stands before Muster.
    f.groupBy = klgbupProject;
    f.descending = false;
    EXPECT_EQ(rows(f, everyone()), (QStringList{QStringLiteral("Brandt/Neubau"), QStringLiteral("Alt/Rohbau"),
                                                QStringLiteral("Muster/Rohbau"), QStringLiteral("Muster/Vertrieb")}));
}

} // namespace

namespace {

// Adds nothing to the base fixture. These tests start without the four assignments above, so their
// counts begin at zero.
class UserProjectsAssignDbTest : public ProjectsAssignDb {};

TEST_F(UserProjectsAssignDbTest, AssignsEachEmployeeAndASubprojectsMainProject)
{
    // The result counts employees, not rows: the invalid "x" is skipped and 2 is returned,
    // although each of the two gets a row for the subproject and one for its main project.
    EXPECT_EQ(UserProjectsAssignEmployees(nullptr, kAssignS1, {kAssignE, kAssignBrandt, QStringLiteral("x")}, false), 2);
    EXPECT_EQ(liveAssignments(kAssignE), 2);       // S1 and its main project M
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where storniert is null and project_nr = '%1'")
                        .arg(kAssignM)),
              2);
    // a main project alone; an employee assigned already keeps his one row
    EXPECT_EQ(UserProjectsAssignEmployees(nullptr, kAssignP, {kAssignE}, false), 1);
    // The repeated call returns 1 again but adds no row. Muster therefore has 2 rows from the
    // first call and 1 from this project, 3 in all.
    EXPECT_EQ(UserProjectsAssignEmployees(nullptr, kAssignP, {kAssignE}, false), 1);
    EXPECT_EQ(liveAssignments(kAssignE), 3);
}

TEST_F(UserProjectsAssignDbTest, WithoutTheRightOrAProjectNothingIsAssigned)
{
    EXPECT_EQ(UserProjectsAssignEmployees(nullptr, QStringLiteral("{kein}"), {kAssignE}, false), 0);
    signIn(kAssignBrandt, false);
    EXPECT_EQ(UserProjectsAssignEmployees(nullptr, kAssignP, {kAssignE}, false), 0);
    // Checked after both refused calls, so it also shows that neither wrote a row before it
    // returned 0.
    EXPECT_EQ(allAssignments(), 0);
}

} // namespace

namespace {

class UserProjectsChoicesDbTest : public ProjectsAssignDb {
protected:
    QStringList pricegroups(const QString &project, TDateTime day)
    {
        QStringList names;
        for (const TUserProjectsPricegroup &g : UserProjectsPricegroups(project, day))
            names << g.name;
        return names;
    }
    // Runs the picker's condition on the server instead of comparing its text. The condition is
    // put in parentheses behind "and", so it must be a complete boolean expression that fits a
    // select from users under the alias u.
    QStringList pickable(const QString &condition)
    {
        QStringList users;
        const auto q = KLDBOpenSQL(QStringLiteral("select u.lastname from users u where u.storniert is null and (%1) "
                                                  "order by u.lastname")
                                       .arg(condition),
                                   false, main);
        for (q->First(); !q->Eof(); q->Next())
            users << q->Fields(0).AsString();
        return users;
    }
};

TEST_F(UserProjectsChoicesDbTest, ThePriceGroupsAreThoseOfTheActiveVersionValidOnTheDay)
{
    // The expected names below all come from the price table set up here. It is attached to the
    // main project, while the queries ask for the subproject.
    addPricetableOfMainProject();
    // a subproject takes its main project's table
    EXPECT_EQ(pricegroups(kAssignS1, EncodeDate(2026, 3, 10)),
              (QStringList{QStringLiteral("Beratung"), QStringLiteral("Montage")}));
    EXPECT_EQ(pricegroups(kAssignS1, EncodeDate(2025, 6, 30)), QStringList{QStringLiteral("Altpreis")});
    // The last day of the old version still belongs to it.
    EXPECT_EQ(pricegroups(kAssignS1, EncodeDate(2025, 12, 31)), QStringList{QStringLiteral("Altpreis")});
    // Before the first version the list is empty; the nearest later version does not step in.
    EXPECT_EQ(pricegroups(kAssignS1, EncodeDate(2024, 12, 31)), QStringList{});
    // without a day every version counts, as the other lists of groups take it
    EXPECT_EQ(pricegroups(kAssignS1, 0).size(), 4);
}

TEST_F(UserProjectsChoicesDbTest, ThePickerOffersTheMembersOfTheProjectsWorkgroups)
{
    // A second workgroup that is never linked to the project. Its member Muster must not show up
    // through it in the first query.
    const QString other = NewGuidString();
    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, isdefault) values (?, 'Vertrieb', 0)"),
         {other});
    const QString member = QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, "
                                          "storniert) values (?, ?, ?, ?)");
    // A null value that still carries the date-time type, bound to storniert to mark a membership
    // as not cancelled.
    const QVariant live(QMetaType(QMetaType::QDateTime));
    exec(member, {NewGuidString(), kAssignWg, kAssignBrandt, live});
    exec(member, {NewGuidString(), other, kAssignE, live});
    // a cancelled membership gives nothing
    exec(member, {NewGuidString(), kAssignWg, kAssignE, QDateTime(QDate(2026, 1, 1), QTime(0, 0))});
    exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) values "
                        "(?, ?, ?)"),
         {NewGuidString(), kAssignWg, kAssignS1});
    // Brandt is the one live member of the linked workgroup. Muster's membership there is
    // cancelled, and his live one is in the workgroup without a link.
    EXPECT_EQ(pickable(UserProjectsPickerFilter(true, klwmMultiWorkgroup, kAssignS1, QString())),
              QStringList{QStringLiteral("Brandt")});
    // A project without any linked workgroup offers nobody, not everyone.
    EXPECT_EQ(pickable(UserProjectsPickerFilter(true, klwmMultiWorkgroup, kAssignP, QString())), QStringList{});
    // In single mode the main workgroup stored with the user decides, compared with the workgroup
    // passed in. Muster is offered although his workgroup has no link to the project, and Brandt,
    // who matched before, is not.
    exec(QStringLiteral("update users set mainworkgroup_nr = ? where user_nr = ?"), {other, kAssignE});
    EXPECT_EQ(pickable(UserProjectsPickerFilter(true, klwmSingleworkgroup, kAssignS1, other)),
              QStringList{QStringLiteral("Muster")});
}

} // namespace

