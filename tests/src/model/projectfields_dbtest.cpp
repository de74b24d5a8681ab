// Project fields written in place and the order of subprojects, on every test server.
#include "projectfields.h"

#include "projects_testkit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::str;
using kl::test::testKey;

namespace {

// Each setter is judged through the row it leaves behind. resetStamp and stamped work as a pair:
// the first wipes the change stamp, the second tells whether a later call put the test user's key
// there.
class ProjectFieldsDbTest : public test::ProjectsDbTest {
protected:
    // Marks the row as last changed by nobody long ago, to see whether a setter wrote it.
    void resetStamp(const QString &project)
    {
        // Both stamp columns are overwritten, the person with the none key, so a stamp left by
        // addProjectRow or by an earlier setter can't pass for a new one.
        exec(QStringLiteral("update projects set lastchange = ?, LastChangeBy_Nr = ? where project_nr = ?"),
             {EncodeDateTime(2001, 1, 1, 0, 0, 0).toQDateTime(), kNoneKey, project});
    }
    // Only meaningful after resetStamp on the same project; without it the key may stem from any
    // earlier write by the test user.
    bool stamped(const QString &project) { return projectText(project, "LastChangeBy_Nr") == kl::test::kUserS; }
};

// Runs every case twice with the same value. The first call must write and stamp; the second shows
// whether the setter compares with the stored value before it writes.
TEST_F(ProjectFieldsDbTest, EverySetterWritesItsColumnAndStampsTheChangeSomeOnlyWhenTheValueDiffers)
{
    const QString P = testKey(1);
    addProjectRow(P, QStringLiteral("Alt"));
    const TDateTime start = EncodeDateTime(2025, 4, 1, 8, 30, 0);
    const TDateTime end = EncodeDateTime(2025, 9, 30, 17, 0, 0);
    struct Case {
        const char *column;
        // The lambdas capture the keys by reference and run inside this test, while those locals
        // still exist.
        std::function<bool()> set;
        QString stored;      // the column as text after the call
        bool whenDifferent;  // a second call with the same value writes nothing
    };
    const QString user = testKey(50), contact = testKey(51), table = testKey(53), type = testKey(54);
    // A new setter needs one row here. The value must differ from what the column already holds,
    // or a setter with whenDifferent would skip the first write too and fail the stamp check. The
    // two projectname rows therefore use different names.
    const Case cases[] = {
        {"priority", [&] { return SetProjectPriority(P, 7); }, QStringLiteral("7"), true},
        {"accountmode", [&] { return SetProjectAccountmode(P, 1); }, QStringLiteral("1"), true},
        {"escalationstate", [&] { return SetProjectEscalationstate(P, 2); }, QStringLiteral("2"), false},
        {"securitylevel", [&] { return SetProjectSecuritylevel(P, 3); }, QStringLiteral("3"), true},
        {"billingunit", [&] { return SetProjectBillingunit(P, 15); }, QStringLiteral("15"), true},
        {"minutesestimated", [&] { return SetProjectMinutesEstimated(P, 480); }, QStringLiteral("480"), false},
        {"user_nr", [&] { return SetProjectInCharge(P, user); }, user, true},
        {"maincontact_nr", [&] { return SetProjectMainContact(P, contact); }, contact, true},
        {"pricetable_id_nr", [&] { return SetProjectPricetable(P, table); }, table, true},
        {"projecttype_nr", [&] { return SetProjectProjecttype(P, type); }, type, true},
        {"projectname", [&] { return SetProjectName(P, QStringLiteral("Neubau 'Süd'")); },
         QStringLiteral("Neubau 'Süd'"), false},
        {"projectname", [&] { return SetProjectNameField(P, QStringLiteral("Neubau Nord")); },
         QStringLiteral("Neubau Nord"), false},
        {"projectnumber", [&] { return SetProjectNumber(P, QStringLiteral("P-17")); }, QStringLiteral("P-17"), false},
        {"userdefined1", [&] { return SetProjectUserdefined(P, 1, QStringLiteral("eins")); }, QStringLiteral("eins"),
         false},
        {"userdefined10", [&] { return SetProjectUserdefined(P, 10, QStringLiteral("zehn")); },
         QStringLiteral("zehn"), false},
    };
    for (const Case &c : cases) {
        resetStamp(P);
        EXPECT_TRUE(c.set()) << c.column;
        EXPECT_EQ(projectText(P, c.column), c.stored) << c.column;
        EXPECT_TRUE(stamped(P)) << c.column;
        // Only the day is compared. 10.03.2025 is the day these tests run on, so the 2001 date
        // from resetStamp must be gone.
        EXPECT_EQ(projectTime(P, "lastchange").date(), QDate(2025, 3, 10)) << c.column;
        resetStamp(P);
        EXPECT_TRUE(c.set()) << c.column;   // success also when nothing was written
        // Priority 7 set again leaves the none key in place, so stamped is false; escalationstate
        // 2 set again is written once more, so it is true.
        EXPECT_EQ(stamped(P), !c.whenDifferent) << c.column;
    }
    // Dates and prices.
    resetStamp(P);
    EXPECT_TRUE(SetProjectStartdate(P, start));
    EXPECT_TRUE(SetProjectEnddate(P, end));
    EXPECT_TRUE(SetProjectDateFinished(P, end));
    // Prices are passed as whole numbers in ten-thousandths: 855'000 is stored as 85.5 and
    // 12'345'000 as 1234.5.
    EXPECT_TRUE(SetProjectPricePerBillingunit(P, 855'000));
    EXPECT_TRUE(SetProjectFlatratePrice(P, 12'345'000));
    EXPECT_EQ(projectTime(P, "startdate"), start.toQDateTime());
    EXPECT_EQ(projectTime(P, "enddate"), end.toQDateTime());
    // The finishing date keeps the day only: 30.09.2025 17:00 went in and midnight comes out,
    // while enddate above keeps the 17:00.
    EXPECT_EQ(projectTime(P, "datefinished"), EncodeDateTime(2025, 9, 30, 0, 0, 0).toQDateTime());
    EXPECT_DOUBLE_EQ(projectText(P, "priceperbillingunit").toDouble(), 85.5);
    EXPECT_DOUBLE_EQ(projectText(P, "flatrateprice").toDouble(), 1234.5);
    // Start and end date are compared before writing as well. One check after both calls is
    // enough, since a write by either would leave the stamp.
    resetStamp(P);
    EXPECT_TRUE(SetProjectStartdate(P, start));
    EXPECT_TRUE(SetProjectEnddate(P, end));
    EXPECT_FALSE(stamped(P));
    // The new person in charge is assigned to the project.
    EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where project_nr = :p and user_nr = :u"),
                    {{"p", P}, {"u", user}}),
              1);
    // An empty reference stores the none key.
    EXPECT_TRUE(SetProjectMainContact(P, QString()));
    EXPECT_EQ(projectText(P, "maincontact_nr"), kNoneKey);
}

TEST_F(ProjectFieldsDbTest, TheOwnerWorkgroupSetterLinksTheProjectWithTheWorkgroup)
{
    const QString P = testKey(1), G = testKey(70);
    addProjectRow(P, QStringLiteral("P"));
    // The setter also creates the link row, which needs the workgroup module switched on; the last
    // step of this test turns only this switch off again.
    config->ModuleActiveWorkgroups = true;
    config->WorkgroupMode = klwmMultiWorkgroup;
    EXPECT_TRUE(SetProjectCreatedWorkgroup(P, G));
    EXPECT_EQ(projectText(P, "created_workgroup_nr"), G);
    // "storniert is null" restricts the count to live links; a cancelled link would not do.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects where project_nr = :p and workgroup_nr = :g "
                                   "and storniert is null"),
                    {{"p", P}, {"g", G}}),
              1);
    // Without workgroups the link fails, and so does the setter.
    config->ModuleActiveWorkgroups = false;
    // A different workgroup is used, so the link made above can't satisfy the call.
    EXPECT_FALSE(SetProjectCreatedWorkgroup(P, testKey(71)));
}

TEST_F(ProjectFieldsDbTest, BadKeysAndFieldNumbersWriteNothing)
{
    const QString P = testKey(1);
    addProjectRow(P, QStringLiteral("P"));
    // The project row is added before the recording starts, so an empty list proves that each call
    // below was refused before any statement reached the server.
    const QStringList sent = sentStatements([&] {
        EXPECT_FALSE(SetProjectPriority(QString(), 1));
        // The none key is a legal value for a reference column but not for the project to be
        // changed.
        EXPECT_FALSE(SetProjectName(kNoneKey, QStringLiteral("x")));
        EXPECT_FALSE(SetProjectNumber(QStringLiteral("1 or 1=1"), QStringLiteral("x")));
        // Here the project is valid and the new value is not. Unlike an empty reference, which
        // stores the none key, text that is no key is refused.
        EXPECT_FALSE(SetProjectInCharge(P, QStringLiteral("kein Schlüssel")));
        // User defined fields run from 1 to 10; the three calls try the numbers just outside and a
        // negative one.
        EXPECT_FALSE(SetProjectUserdefined(P, 0, QStringLiteral("x")));
        EXPECT_FALSE(SetProjectUserdefined(P, 11, QStringLiteral("x")));
        EXPECT_FALSE(SetProjectUserdefined(P, -1, QStringLiteral("x")));
        // A refused move hands back the position it was given, here 3, so the caller's value stays
        // valid; SetSubprojectPosition answers 0 instead.
        EXPECT_EQ(MoveSubprojectDown(3, QString(), P), 3);
        EXPECT_EQ(MoveSubprojectUp(3, P, QStringLiteral("x")), 3);
        EXPECT_EQ(SetSubprojectPosition(QString(), P, 2), 0);
    });
    EXPECT_TRUE(sent.isEmpty()) << str(sent.join(u'\n'));
}

// ---- subproject order

class SubprojectOrderDbTest : public ProjectFieldsDbTest {
protected:
    // The main project 1 with subprojects 11, 12, ... at the positions, named
    // in key order; the moved project 10 at its own position.
    void subprojects(const QList<int> &siblings, int project)
    {
        // The main project gets no position of its own; only the rows below it carry a
        // subprojectorder.
        addProjectRow(M, QStringLiteral("M"));
        addProjectRow(X, QStringLiteral("X"), M, {{"subprojectorder", project}});
        for (int i = 0; i < siblings.size(); ++i)
            addProjectRow(sibling(i), QStringLiteral("S%1").arg(i), M, {{"subprojectorder", siblings[i]}});
    }
    // Sibling 0 has key 11, sibling 1 key 12 and so on, which leaves 10 to the moved project.
    QString sibling(int i) const { return testKey(11 + i); }
    std::string order(int n)
    {
        // The moved project comes first and the siblings follow in key order, not by position, so
        // the expected texts always list 10, 11, 12 and so on.
        QStringList keys{X};
        for (int i = 0; i < n; ++i)
            keys << sibling(i);
        return positions(keys);
    }
    const QString M = testKey(1), X = testKey(10);
};

TEST_F(SubprojectOrderDbTest, MovingUpOrDownPlacesTheProjectBesideItsNeighbourAndRenumbersTheSiblings)
{
    struct Case {
        bool up;
        QList<int> siblings;
        // Both the position stored for project 10 and the one passed to the move; the two must
        // agree.
        int project;
        // The returned position, equal to the one "after" shows for project 10.
        int result;
        const char *after;   // "project=position sibling=position ..."
    };
    // Numbering starts at 2. In the first case the sequence 11, 12, 10, 13 becomes 11, 12, 13, 10
    // and is numbered 2, 3, 4, 5. In the first gap case 11, 10, 12, 13 becomes 11, 12, 10, 13, so
    // 10 gets 4 and not the 10 its neighbour had.
    const Case cases[] = {
        {false, {2, 3, 5}, 4, 5, "10=5 11=2 12=3 13=4"},
        {true, {2, 3, 5}, 4, 3, "10=3 11=2 12=4 13=5"},
        {false, {2, 4}, 3, 4, "10=4 11=2 12=3"},
        {true, {2, 4}, 3, 2, "10=2 11=3 12=4"},
        // The last one down or the first one up stays; the siblings are renumbered.
        {false, {3, 5}, 7, 7, "10=7 11=2 12=3"},
        {true, {4, 6}, 2, 2, "10=2 11=3 12=4"},
        // Unordered siblings (position 1): behind the first one.
        {false, {1, 1}, 1, 3, "10=3 11=2 12=4"},
        // Gaps: the project takes the number left free beside its neighbour, not the neighbour's old number
        // (which would put it behind the others going down, and leave it in place going up).
        {false, {2, 10, 11}, 3, 4, "10=4 11=2 12=3 13=5"},
        {true, {2, 10, 11}, 12, 4, "10=4 11=2 12=3 13=5"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Failures name the case by its number, counted from 1.
        SCOPED_TRACE(++n);
        // All cases use the same keys, so the rows of the previous case have to go first.
        exec(QStringLiteral("delete from projects"));
        subprojects(c.siblings, c.project);
        EXPECT_EQ(c.up ? MoveSubprojectUp(c.project, X, M) : MoveSubprojectDown(c.project, X, M), c.result);
        EXPECT_EQ(order(int(c.siblings.size())), c.after);
    }
}

TEST_F(SubprojectOrderDbTest, ArchivedAndCancelledSiblingsKeepTheirPlace)
{
    subprojects({2, 3, 5}, 4);
    exec(QStringLiteral("update projects set archived = :now where project_nr = ?"), {sibling(1)});
    exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {sibling(2)});
    resetStamp(sibling(0));
    EXPECT_EQ(MoveSubprojectUp(4, X, M), 2);
    // The live neighbour above is 11 at position 2, because 12 is archived and 13 cancelled.
    // Project 10 takes 2 and 11 moves to 3; 12 and 13 keep 3 and 5, even though 11 and 12 now
    // share a number.
    EXPECT_EQ(order(3), "10=2 11=3 12=3 13=5");
    // An unchanged position is not written.
    resetStamp(sibling(0));
    // Nothing lies behind position 5, so it is returned unchanged. The live siblings already stand
    // at 2 and 3, so renumbering finds nothing to write for 11.
    EXPECT_EQ(MoveSubprojectDown(5, sibling(2), M), 5);
    EXPECT_FALSE(stamped(sibling(0)));
}

TEST_F(SubprojectOrderDbTest, ANewPositionIsLeftFreeAmongTheNumberedSiblings)
{
    subprojects({2, 3, 4, 0}, 5);
    // The main project comes first here and the position last, the reverse of the move functions.
    // Position 3 is freed by pushing 12 from 3 to 4 and 13 from 4 to 5, while 11 at 2 stays.
    EXPECT_EQ(SetSubprojectPosition(M, X, 3), 1);
    // Siblings without a position keep theirs.
    EXPECT_EQ(order(4), "10=3 11=2 12=4 13=5 14=0");
}

} // namespace
