// Patch levels 83 to 88 on the real servers: a new database of level 82 is
// brought to 88; the new tables and columns, the carried-over reminders, the
// main contacts, the user-field captions, the rights hand-over, and re-runs
// that change nothing.

#include "patchsteps.h"

#include "dbpatchlevel.h"
#include "kl_testenv.h"
#include "kladconnection.h"
#include "patchprimitives.h"
#include "schema_testkit.h"

#include <QSqlDatabase>

using namespace kl;
using namespace kl::test;

namespace {

const QString kGroup = QStringLiteral("{BBBBBBBB-0000-0000-0000-000000000001}");
const QString kOldRight = QStringLiteral("{2DCD7453-58BA-4440-83E8-3CA08B366BBE}");
const QString kReminder = QStringLiteral("{CCCCCCCC-0000-0000-0000-000000000001}");
const QString kReminderObject = QStringLiteral("{CCCCCCCC-0000-0000-0000-0000000000FF}");

const std::pair<int, TKLStepFunction> kSteps[] = {
    {83, &KLDBPatchlevel83}, {84, &KLDBPatchlevel84}, {85, &KLDBPatchlevel85},
    {86, &KLDBPatchlevel86}, {87, &KLDBPatchlevel87}, {88, &KLDBPatchlevel88},
};

// The steps run one after the other in the progress the base schema opened,
// as in a run of the driver on a new database.
class PatchSteps83To88 : public SchemaDbTest {
protected:
    // The base schema is built by the first test of the program and copied
    // for the others; then the progress is opened for the steps.
    void SetUp() override
    {
        startFromTemplate(baseSchemaLevel82Key());
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scopedSink = std::make_unique<TKLScopedPatchProgressSink>(&sink);
        buildBaseSchemaLevel82();
        if (HasFatalFailure())
            return;
        ShowPatchlevelProgress(nullptr, true);
        ASSERT_EQ(KLDBGetPatchlevel(main, 0), 82);
    }
    void TearDown() override
    {
        ClosePatchlevelProgress();
        scopedSink.reset();
        SchemaDbTest::TearDown();
    }

    // Runs the steps from..to; each must succeed.
    void runSteps(int from, int to)
    {
        for (const auto &[level, step] : kSteps) {
            if (level < from || level > to)
                continue;
            QStringList errors;
            EXPECT_TRUE(step(main, nullptr, &errors, false)) << "level " << level << ": " << str(errors.join(u'\n'));
        }
    }

    // Rows of the old layout: a reminder, a group holding an old right, a
    // client with a live and one with only a cancelled contact.
    void seedLevel82()
    {
        exec(QStringLiteral("insert into reminders (reminder_nr,tablename,guid_nr,user_nr,state,comment) "
                            "values (?,?,?,?,2,?)"),
             {kReminder, QStringLiteral("projects_with_a_long_table_name"), kReminderObject, kNone,
              QStringLiteral("Rückruf")});
        exec(QStringLiteral("insert into usergroups (usergroup_nr,groupname) values (?,'Team')"), {kGroup});
        exec(QStringLiteral("insert into usergrouprights (usergroupright_nr,usergroup_nr,right_nr) values (?,?,?)"),
             {QStringLiteral("{BBBBBBBB-0000-0000-0000-0000000000A1}"), kGroup, kOldRight});
        exec(QStringLiteral("insert into clients (client_nr,clientname) values ('{DDDDDDDD-0000-0000-0000-000000000001}','A')"));
        exec(QStringLiteral("insert into clients (client_nr,clientname) values ('{DDDDDDDD-0000-0000-0000-000000000002}','B')"));
        exec(QStringLiteral("insert into contacts (contact_nr,client_nr,name) values "
                            "('{DDDDDDDD-0000-0000-0000-0000000000C1}','{DDDDDDDD-0000-0000-0000-000000000001}','Live')"));
        exec(QStringLiteral("insert into contacts (contact_nr,client_nr,name,storniert) values "
                            "('{DDDDDDDD-0000-0000-0000-0000000000C2}','{DDDDDDDD-0000-0000-0000-000000000002}','Gone',:now)"));
    }

    int rightCount(const QString &right)
    {
        return count(QStringLiteral("select count(*) from usergrouprights where usergroup_nr = '%1' and right_nr = '%2'")
                         .arg(kGroup, right));
    }

    kl::test::TestHome home;
    std::unique_ptr<TKLScopedPatchProgressSink> scopedSink;
};

} // namespace

TEST_F(PatchSteps83To88, NewDatabaseReachesLevel88WithEveryTableAndColumn)
{
    seedLevel82();
    runSteps(83, 87);
    exec(QStringLiteral("update {id system} set userfields_projects = ?, userfields_quotes = ''"),
         {QStringLiteral("Kostenstelle\r\nAuftrag")});
    runSteps(88, 88);

    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 88);
    for (int level = 83; level <= 88; ++level) {
        EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where newpatchlevel = %1 and successfull = 1").arg(level)), 1)
            << "level " << level;
        const auto rec = sink.levelRecord(level);
        EXPECT_EQ(rec.made, rec.announced) << "progress of level " << level;
        EXPECT_EQ(rec.overflow, 0) << "level " << level;
    }

    const char *tables[] = {"reminders", "documentlinks", "workgroupprojects", "projectcatalogitems",
                            "projectplanunits", "projectgroups", "projectgroupprojects", "quotes", "quoteitems",
                            "invoicereminders", "ctilog", "todousers", "notecategory", "projectstates", "taskstates",
                            "userfields", "pricetables", "pricegrouprates", "pricegroups", "pricegroupusers",
                            "pricetabledays", "activities", "bookingarchives"};
    for (const char *t : tables)
        EXPECT_TRUE(PatchDBTableExists(main, QString::fromLatin1(t))) << t;
    EXPECT_FALSE(PatchDBTableExists(main, QStringLiteral("reminders_moving")));

    const char *columns[][2] = {
        {"contacts", "send_card_birthday"}, {"times", "GPS_latitude_stop"}, {"rights", "description"},
        {"reminders", "object_nr"},         {"system", "workgroupmode"},    {"users", "mainworkgroup_nr"},
        {"invoices", "quote_nr"},           {"system", "quote_next_number"}, {"users", "hascti"},
        {"times", "ctilog_nr"},             {"notes", "notecategory_nr"},   {"contacts", "userdefined10"},
        {"ctilog", "storniertvon_nr"},      {"contacts", "cti_phone"},      {"times", "pricegroup_nr"},
        {"times", "activity_nr"},           {"todo", "userdefined5"},       {"times", "ba_billingunit_intern"},
        {"clients", "pricetable_id_nr"},    {"quotes", "quotetype"},
    };
    for (const auto &c : columns)
        EXPECT_TRUE(PatchDBFieldExists(main, QString::fromLatin1(c[0]), QString::fromLatin1(c[1]))) << c[0] << "." << c[1];

    // Reminders carried over: guid_nr became object_nr, the table name cut to 20.
    EXPECT_EQ(count(QStringLiteral("select count(*) from reminders")), 1);
    EXPECT_EQ(value(QStringLiteral("select object_nr from reminders")).toString(), kReminderObject);
    EXPECT_EQ(value(QStringLiteral("select tablename from reminders")).toString(), QStringLiteral("projects_with_a_long"));
    EXPECT_EQ(value(QStringLiteral("select comment from reminders")).toString(), QStringLiteral("Rückruf"));
    EXPECT_EQ(count(QStringLiteral("select priority from reminders")), 3);

    // Defaults of the new tables and rows written by the levels.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroups where workgroup_nr = '{6854596C-2562-4AA2-8963-009806F8CA5E}'")), 1);
    EXPECT_GT(count(QStringLiteral("select count(*) from activities")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from projectstates")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from notecategory")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from pricegroups where pricegroup_nr = '%1'").arg(kNone)), 1);

    // Main contacts: the live contact; a client whose contacts are all cancelled keeps the none key.
    EXPECT_EQ(value(QStringLiteral("select maincontact_nr from clients where clientname = 'A'")).toString(),
              QStringLiteral("{DDDDDDDD-0000-0000-0000-0000000000C1}"));
    EXPECT_EQ(value(QStringLiteral("select maincontact_nr from clients where clientname = 'B'")).toString(), kNone);

    // User-field captions: moved into userfields (empty ones write no row).
    EXPECT_EQ(value(QStringLiteral("select fields from userfields where tablename = 'userfields_projects'")).toString(),
              QStringLiteral("Kostenstelle\r\nAuftrag"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from userfields where tablename = 'userfields_quotes'")), 0);
    if (server() != TestServer::SQLite) { // SQLite cannot drop columns (the primitive only notes it)
        EXPECT_FALSE(PatchDBFieldExists(main, QStringLiteral("system"), QStringLiteral("userfields_quotes")));
    }

    // Rights hand-over of levels 86, 87 and 88 for the old right, once each.
    EXPECT_EQ(rightCount(QStringLiteral("{E4481336-5FDE-4E8C-A639-63B3DB66643F}")), 1);
    EXPECT_EQ(rightCount(QStringLiteral("{AAAEBFC1-A35B-4AD0-8575-0434439FF0A9}")), 1);
    EXPECT_EQ(rightCount(QStringLiteral("{EFABFAE3-74AE-4AB5-9615-F8CA6AC78237}")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergrouprights where lastchange is null")), 0);
}

TEST_F(PatchSteps83To88, RerunChangesNothing)
{
    seedLevel82();
    runSteps(83, 88);
    ASSERT_EQ(KLDBGetPatchlevel(main, 0), 88);
    const int patchlogRows = count(QStringLiteral("select count(*) from patchlog"));
    const int groupRights = count(QStringLiteral("select count(*) from usergrouprights"));

    // At level 88 every step is skipped.
    runSteps(83, 88);
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog")), patchlogRows);
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 88);

    // Run again as if every level had failed: each completes on what is there,
    // no row is lost and nothing is doubled.
    exec(QStringLiteral("update {id system} set patchlevel = 82"));
    runSteps(83, 88);
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 88);
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where successfull = 1 and newpatchlevel > 82")), 12);
    EXPECT_EQ(count(QStringLiteral("select count(*) from reminders")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergrouprights")), groupRights);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroups where groupname = 'Standard'")), 1);
}

TEST_F(PatchSteps83To88, InterruptedReminderMoveResumes)
{
    // A run stopped after moving the reminders aside and dropping the old table.
    seedLevel82();
    exec(QStringLiteral("create table reminders_moving (reminder_nr %1 PRIMARY KEY, tablename %2(20), object_nr %1, "
                        "state %3)")
             .arg(KLDBColumnTypes().guid, KLDBColumnTypes().varchar, KLDBColumnTypes().intType));
    exec(QStringLiteral("insert into reminders_moving (reminder_nr,tablename,object_nr,state) select reminder_nr,'projects',guid_nr,state from reminders"));
    exec(QStringLiteral("drop table reminders"));
    runSteps(83, 83);
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 83);
    EXPECT_EQ(value(QStringLiteral("select object_nr from reminders")).toString(), kReminderObject);
    EXPECT_FALSE(PatchDBTableExists(main, QStringLiteral("reminders_moving")));
}

