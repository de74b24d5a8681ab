// The default rows on the real servers: every procedure writes its rows under
// the fixed keys, and running it again adds nothing.

#include "defaultdata.h"
#include "schema_testkit.h"

#include <utility>

using namespace kl;
using namespace kl::test;
using namespace Qt::StringLiterals;

namespace {

// Runs the procedures that write default rows, and two that clean up rights and project
// assignments, then compares return values with what the tables hold. Each test starts from the
// base schema of level 82, whose own defaults are already written, plus six later tables that
// start empty. The schema is built once and handed on through a template, so a test may delete or
// change rows freely. counts() and runAll() go together: a snapshot before and after a complete
// run shows whether a repeated run adds anything.
class DefaultData : public SchemaDbTest {
protected:
    // The base schema and the tables below, the same for every test: built
    // by the first test of the program, copied for the others.
    void SetUp() override
    {
        // The same key goes to both template calls; with two different keys the finished schema
        // would not be found again.
        const QString key = QStringLiteral("DefaultData base schema ") + clockKey();
        // Stands before the base SetUp, because a copy of the template has to be chosen before the
        // test database is opened.
        startFromTemplate(key);
        SchemaDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp does not leave this function, so the
        // schema must not be built without this check.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildThroughTemplate(key, [this] {
            createTables();
            // Reports a failed build to the caller, so that an incomplete schema is not taken as
            // the template for other tests.
            return !HasFailure();
        }));
    }

    // Builds the tables in two steps, the shared base schema and then the later ones. The later
    // ones get no rows here, which is why the first test can expect full counts from their
    // procedures.
    void createTables()
    {
        // The base schema of level 82 that the tests of the single levels share.
        buildBaseSchemaLevel82();
        // ASSERT macros in the called function return from that function alone; without this check
        // the tables below would be added to a broken schema.
        if (HasFatalFailure())
            return;
        // The tables later levels add, as far as the default rows need them.
        createTable(QStringLiteral("notecategory"), {"notecategory_nr varchar(38) primary key",
                                                     "categoryname varchar(80)", "color int", "lastchange DT"});
        createTable(QStringLiteral("activities"), {"activity_nr varchar(38) primary key", "activityname varchar(80)",
                                                   "Shortcut varchar(20)", "color int", "lastchange DT"});
        createTable(QStringLiteral("apploggroups"), {"apploggroup_nr varchar(38) primary key",
                                                     "groupname varchar(80)", "color int", "lastchange DT"});
        createTable(QStringLiteral("applogapps"), {"applogapp_nr varchar(38) primary key",
                                                   "applicationname varchar(80)", "color int", "lastchange DT"});
        // The column names come from the table name without its last letter: projectstates gives
        // projectstate_nr, projectstate_id and projectstatename.
        for (const char *t : {"projectstates", "taskstates"}) {
            const QString p = QString::fromUtf8(t).chopped(1);
            createTable(QString::fromUtf8(t),
                        {p + "_nr varchar(38) primary key", p + "_id int", p + "name varchar(80)",
                         "comment varchar(80)", "readonly int", "active int", "icon int", "orderpos int",
                         "lastchange DT"});
        }
    }

    // Row counts of every default table.
    QList<int> counts()
    {
        QList<int> out;
        // The order is part of the result: the first test compares it with a literal list, from 8
        // note categories to 7 report groups. A table added here needs its number at the same
        // place there.
        for (const char *t : {"notecategory", "activities", "apploggroups", "applogapps", "projectstates",
                              "taskstates", "itemcategory", "todocategory", "itemunits", "catalogitems",
                              "documentfolders", "projecttypes", "reportgroups"})
            out << rawCount(QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(t)));
        return out;
    }

    // Runs all thirteen procedures and ignores their results, as some return a number and others a
    // bool; callers judge by the row counts.
    void runAll()
    {
        KLDBCreateDefaultNotecategories(main);
        KLDBCreateDefaultActivities(main);
        KLDBCreateDefaultApploggroups(main);
        KLDBCreateDefaultApplogapps(main);
        KLDBCreateDefaultProjectstates(main);
        KLDBCreateDefaultTaskstates(main);
        KLDBCreateDefaultItemcategories(main);
        KLDBCreateDefaultTodocategories(main);
        KLDBCreateDefaultItemunits(main);
        KLDBCreateDefaultCatalogitems(main);
        KLDBCreateDefaultDocumentfolders(main);
        KLDBCreateDefaultProjecttypes(main);
        KLDBCreateDefaultReportgroups(main);
    }
};

} // namespace

// The first calls fill the empty tables and return the number of rows written. After that the
// return values and the complete counts have to show that nothing more is added.
TEST_F(DefaultData, EveryProcedureWritesItsRowsAndASecondRunAddsNothing)
{
    // The base schema wrote its defaults; the later tables are empty.
    EXPECT_EQ(KLDBCreateDefaultNotecategories(main), 8);
    EXPECT_EQ(KLDBCreateDefaultActivities(main), 14);
    EXPECT_EQ(KLDBCreateDefaultApploggroups(main), 3);
    EXPECT_EQ(KLDBCreateDefaultApplogapps(main), 3);
    EXPECT_EQ(KLDBCreateDefaultProjectstates(main), 17);
    EXPECT_EQ(KLDBCreateDefaultTaskstates(main), 17);
    const QList<int> first = counts();
    // The first six numbers are those just returned. The other seven, from 8 item categories to 7
    // report groups, were written with the base schema.
    EXPECT_EQ(first, (QList<int>{8, 14, 3, 3, 17, 17, 8, 10, 20, 10, 11, 27, 7}));

    // The second run: every key exists, and the catalog items without a fixed
    // key are not written twice.
    EXPECT_EQ(KLDBCreateDefaultNotecategories(main), 0);
    EXPECT_EQ(KLDBCreateDefaultActivities(main), 0);
    EXPECT_EQ(KLDBCreateDefaultItemcategories(main), 0);
    EXPECT_EQ(KLDBCreateDefaultItemunits(main), 0);
    EXPECT_EQ(KLDBCreateDefaultCatalogitems(main), 0);
    // This one returns false when it added nothing, whereas the to-do categories below return true
    // although their rows exist as well. The row counts are what settles it.
    EXPECT_FALSE(KLDBCreateDefaultDocumentfolders(main));
    EXPECT_TRUE(KLDBCreateDefaultTodocategories(main));
    // Also repeats the procedures not called a second time above, such as the states and the
    // project types.
    runAll();
    EXPECT_EQ(counts(), first);
    // Looks for the name, because a row written again under a new key would not show up in a
    // search by key.
    EXPECT_EQ(rawCount(QStringLiteral("select count(*) from catalogitems where itemname = 'Spesen'")), 1);
}

TEST_F(DefaultData, FixedKeysNamesAndNumbering)
{
    // rawCount returns the first column of the first row, so here it gives the item number itself
    // and not a number of rows.
    EXPECT_EQ(rawCount(QStringLiteral("select itemnumber from catalogitems where catalogitem_nr = "
                                      "'{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}'")),
              1);
    EXPECT_EQ(rawCount(QStringLiteral("select itemnumber from catalogitems where itemname = 'Materialkosten'")), 9);
    // The none item has the key made of ones and is marked as cancelled.
    EXPECT_EQ(rawCount(QStringLiteral("select count(*) from catalogitems where catalogitem_nr = "
                                      "'{11111111-1111-1111-1111-111111111111}' and storniert is not null")),
              1);
    EXPECT_EQ(rawCount(QStringLiteral("select count(*) from itemunits where itemunitname = 'Stück' and shortcut = "
                                      "'Stk.'")),
              1);
    // The same key of ones has another meaning here: it belongs to a live folder with a name, so
    // storniert has to be null.
    EXPECT_EQ(rawCount(QStringLiteral("select count(*) from documentfolders where documentfolder_nr = "
                                      "'{11111111-1111-1111-1111-111111111111}' and foldername = 'Allgemein' and "
                                      "storniert is null")),
              1);
    // The item categories that built-in items name carry their names, not their keys.
    for (const auto &[key, name] : {std::pair{"{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}", "SYSTEM"},
                                    std::pair{"{6F08B16F-E5A3-4C14-AD93-F67A06F11ED8}", "Reisekosten"},
                                    std::pair{"{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}", "Pauschalen"}}) {
        EXPECT_EQ(rawCount(QStringLiteral("select count(*) from itemcategory where itemcategory_nr = '%1' and "
                                          "itemcategoryname = '%2'")
                               .arg(QLatin1StringView(key), QLatin1StringView(name))),
                  1)
            << name;
    }
    // Catches a category that was written with its key in place of a name.
    EXPECT_EQ(rawCount(QStringLiteral("select count(*) from itemcategory where itemcategoryname = itemcategory_nr")), 0);
    // The none-row switch writes the none row alone.
    exec(QStringLiteral("delete from itemunits"));
    // The table was emptied before, so 1 means that the none row was written and the ordinary
    // units were left out.
    EXPECT_EQ(KLDBCreateDefaultItemunits(main, true), 1);
    // Free states 6 to 10 share order position 8.
    KLDBCreateDefaultProjectstates(main);
    // States 6 to 10 are five rows; the sixth is another state with the same position.
    EXPECT_EQ(rawCount(QStringLiteral("select count(*) from projectstates where orderpos = 8")), 6);
}

// An older row is recognised by its taskstate_id and not by its key. It takes over the built-in
// key and keeps the values a user may have changed.
TEST_F(DefaultData, StatesOfAnOlderDatabaseGetTheFixedKeys)
{
    exec(QStringLiteral("insert into taskstates (taskstate_nr, taskstate_id, taskstatename, icon, orderpos) values "
                        "('{00000000-0000-0000-0000-0000000000AA}', 2, 'Eigener Name', 5, 99)"));
    // The result is 17 as on an empty table, so the row that only gets its new key is counted
    // together with the 16 inserted ones.
    EXPECT_EQ(KLDBCreateDefaultTaskstates(main), 17);
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral("select taskstate_nr, taskstatename, icon, orderpos from taskstates where "
                                      "taskstate_id = 2")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("{D6838054-45BE-4ACD-BBF0-56BDF105F763}"));
    // Name, icon and position remain as they were; the defaults do not overwrite them.
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Eigener Name"));
    EXPECT_EQ(q.value(2).toInt(), 5);
    EXPECT_EQ(q.value(3).toInt(), 99);
    // No second row with id 2: the old one was changed and not joined by a new one.
    EXPECT_FALSE(q.next());
}

TEST_F(DefaultData, RemoveDuplicateGroupRightsKeepsTheNewest)
{
    // The base schema may already have written grants; they would spoil the exact numbers below.
    exec(QStringLiteral("delete from usergrouprights"));
    const QString ins = QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr, "
                                       "lastchange) values (?, ?, ?, ?)");
    const QDateTime t1(QDate(2024, 1, 1), QTime(10, 0)), t2(QDate(2024, 2, 1), QTime(10, 0));
    // Four rows, one duplicate: {A1} and {A2} agree in group and right, {A3} differs in the right
    // and {A4} in the group. Of the pair, {A2} has the later lastchange and stays.
    exec(ins, {QStringLiteral("{A1}"), QStringLiteral("{G1}"), QStringLiteral("{R1}"), t1});
    exec(ins, {QStringLiteral("{A2}"), QStringLiteral("{G1}"), QStringLiteral("{R1}"), t2});
    exec(ins, {QStringLiteral("{A3}"), QStringLiteral("{G1}"), QStringLiteral("{R2}"), t1});
    exec(ins, {QStringLiteral("{A4}"), QStringLiteral("{G2}"), QStringLiteral("{R1}"), t1});
    EXPECT_EQ(KLDBRemoveDuplicateGroupRights(main), 1);
    EXPECT_EQ(rawCount(QStringLiteral("select count(*) from usergrouprights")), 3);
    EXPECT_EQ(rawCount(QStringLiteral("select count(*) from usergrouprights where usergroupright_nr = '{A2}'")), 1);
    // Once the pairs are resolved, a further run finds nothing to delete.
    EXPECT_EQ(KLDBRemoveDuplicateGroupRights(main), 0);
}

// Five kinds of row, told apart by their keys: {P1} belongs to the none user, {P2} and {P3} are
// duplicates, {P4} names a user that does not exist, and {P5} belongs to a cancelled user.
TEST_F(DefaultData, CleanUserprojectsDeletesNoneUserDuplicatesAndUnknownUsers)
{
    // The project and the users come first, since the assignments refer to them and most servers
    // here enforce that.
    exec(QStringLiteral("insert into projects (project_nr, projectname) values ('{PR1}', 'P')"));
    exec(QStringLiteral("insert into users (user_nr, lastname) values ('{U1}', 'A')"));
    // A cancelled user still has a row in users and so counts as known; the assignment {P5} has to
    // survive.
    exec(QStringLiteral("insert into users (user_nr, lastname, storniert) values ('{U2}', 'B', :now)"));
    const QString ins = QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, lastchange) "
                                       "values (?, ?, ?, ?)");
    const QDateTime t1(QDate(2024, 1, 1), QTime(10, 0)), t2(QDate(2024, 2, 1), QTime(10, 0));
    exec(ins, {QStringLiteral("{P1}"), QStringLiteral("{PR1}"), QStringLiteral("{11111111-1111-1111-1111-111111111111}"), t1});
    exec(ins, {QStringLiteral("{P2}"), QStringLiteral("{PR1}"), QStringLiteral("{U1}"), t1});
    // Same project and user as {P2} but a month newer, so this is the one of the two that stays.
    exec(ins, {QStringLiteral("{P3}"), QStringLiteral("{PR1}"), QStringLiteral("{U1}"), t2});
    // A row of an unknown user: only where no foreign key forbids it.
    const bool foreignKeys = server() != TestServer::SQLite;
    if (!foreignKeys)
        exec(ins, {QStringLiteral("{P4}"), QStringLiteral("{PR1}"), QStringLiteral("{U9}"), t1});
    exec(ins, {QStringLiteral("{P5}"), QStringLiteral("{PR1}"), QStringLiteral("{U2}"), t1});
    // With foreign keys {P1} and {P2} go, which makes 2; on SQLite {P4} goes too, which makes 3.
    EXPECT_EQ(KLDBCleanUserprojects(main), foreignKeys ? 2 : 3);
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral("select userproject_nr from userprojects order by userproject_nr")));
    QStringList left;
    while (q.next())
        left << q.value(0).toString();
    // The rows that remain are the same on every server, because {P4} is either deleted or was not
    // inserted.
    EXPECT_EQ(left, (QStringList{"{P3}", "{P5}"}));
}

// A run after one that stopped half-way through the catalog items (the none
// item and the first four written) writes the other five, numbered on from
// there: the items are numbered 1 to 9, each name once, as after one run.
TEST_F(DefaultData, CatalogItemsAfterARunThatStoppedHalfWayAreNumberedOneToNine)
{
    exec(QStringLiteral("delete from catalogitems where itemnumber > 4"));
    // Secures the starting point: the none item and the items 1 to 4.
    ASSERT_EQ(rawCount(QStringLiteral("select count(*) from catalogitems")), 5);
    // The highest number left is 4, so the five missing items get 5 to 9.
    EXPECT_EQ(KLDBCreateDefaultCatalogitems(main), 5);
    QSqlQuery q(db());
    // The none item has no name and is left out of the list by this condition.
    ASSERT_TRUE(q.exec(QStringLiteral("select itemnumber, itemname from catalogitems where itemname is not null "
                                      "order by itemnumber")));
    QStringList items;
    while (q.next())
        items << q.value(0).toString() + u' ' + q.value(1).toString();
    EXPECT_EQ(items, (QStringList{u"1 ABRECHNUNGSZEITRAUM"_s, u"2 PROJEKTPAUSCHALPREIS"_s, u"3 Tagessatz"_s,
                                  u"4 Fahrtkosten"_s, u"5 Spesen"_s, u"6 Servicepauschale"_s, u"7 Bearbeitungsgebühr"_s,
                                  u"8 Spesenpauschale"_s, u"9 Materialkosten"_s}));
    // After the repair the table counts as complete: nothing more is written, and the ten rows are
    // the none item and the nine named ones.
    EXPECT_EQ(KLDBCreateDefaultCatalogitems(main), 0);
    EXPECT_EQ(rawCount(QStringLiteral("select count(*) from catalogitems")), 10);
}
