// Patch steps 92 to 94 on the test servers: the users' recording mode, the
// tables of the card-reader service with their defaults, the none keys of
// employments, and a repeated level after a failed one.

#include "patchsteps.h"

#include "schema_testkit.h"

using namespace kl;
using namespace kl::test;

namespace {

class PatchSteps92To94 : public SchemaDbTest {
protected:
    // The system table at the level, the patch log and the rights tables the
    // rights catalogue writes.
    void makeLevel(int level)
    {
        createSystemTable(level);
        baseTable(QStringLiteral("rights"));
        baseTable(QStringLiteral("usergrouprights"));
    }

    // The tables of level 91 that step 93 changes, with the columns level 91 gives them.
    void level92Tables(bool withInvoiceitems = true)
    {
        baseTable(QStringLiteral("users"));
        if (withInvoiceitems)
            baseTable(QStringLiteral("invoiceitems"));
        const QString g = KLDBColumnTypes().guid;
        const QString t = KLDBColumnTypes().changetime;
        createTable(QStringLiteral("vacationrequests"),
                    {QStringLiteral("vacationrequest_nr %1 PRIMARY KEY").arg(g), QStringLiteral("halfday_begin int"),
                     QStringLiteral("supervisor2_nr %1").arg(g)});
        createTable(QStringLiteral("absenceblocks"), {QStringLiteral("absenceblock_nr %1 PRIMARY KEY").arg(g)});
        createTable(QStringLiteral("employments"),
                    {QStringLiteral("employment_nr %1 PRIMARY KEY").arg(g), QStringLiteral("department_nr %1").arg(g),
                     QStringLiteral("companysite_nr %1").arg(g), QStringLiteral("lastchange %1").arg(t)});
        createTable(QStringLiteral("absencetypes"),
                    {QStringLiteral("absencetype_nr %1 PRIMARY KEY").arg(g), QStringLiteral("category int"),
                     QStringLiteral("lastchange %1").arg(t)});
    }
};

// From level 91: every live user records project time (1), the former
// work-time users record both (0) and lose the flag; cancelled users keep
// their flag. The level is raised and logged; a second run changes nothing.
TEST_F(PatchSteps92To94, Step92SetsTheRecordingModeOfLiveUsers)
{
    makeLevel(91);
    baseTable(QStringLiteral("users"));
    exec(QStringLiteral("alter table users add hasworktime int"));
    struct Row {
        const char *key;
        const char *hasworktime; // SQL literal
        bool cancelled;
        int accessmode;
        int hasworktimeAfter; // -1: NULL
    } rows[] = {
        {"{00000000-0000-0000-0000-000000000001}", "1", false, 0, 0},
        {"{00000000-0000-0000-0000-000000000002}", "0", false, 1, 0},
        {"{00000000-0000-0000-0000-000000000003}", "NULL", false, 1, -1},
        {"{00000000-0000-0000-0000-000000000004}", "1", true, 1, 1},
    };
    for (const Row &r : rows)
        exec(QStringLiteral("insert into users (user_nr, hasworktime, storniert) values ('%1', %2, %3)")
                 .arg(QLatin1String(r.key), QLatin1String(r.hasworktime),
                      r.cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")));

    ASSERT_TRUE(runStep(KLDBPatchlevel92)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(level(), 92);
    for (const Row &r : rows) {
        const QString where = QStringLiteral(" from users where user_nr = '%1'").arg(QLatin1String(r.key));
        EXPECT_EQ(value(QStringLiteral("select accessmode") + where).toInt(), r.accessmode) << r.key;
        const QVariant flag = value(QStringLiteral("select hasworktime") + where);
        if (r.hasworktimeAfter < 0)
            EXPECT_TRUE(flag.isNull()) << r.key;
        else
            EXPECT_EQ(flag.toInt(), r.hasworktimeAfter) << r.key;
    }
    EXPECT_EQ(value(QStringLiteral("select successfull from patchlog where newpatchlevel = 92")).toInt(), 1);
    EXPECT_EQ(sink.levelRecord(92).announced, 1);

    // Already at 92: nothing runs.
    exec(QStringLiteral("update users set accessmode = 2"));
    EXPECT_TRUE(runStep(KLDBPatchlevel92));
    EXPECT_EQ(value(QStringLiteral("select count(*) from users where accessmode = 2")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("select count(*) from patchlog")).toInt(), 1);
}

// Step 93: the card-reader tables exist with their defaults, the employments
// get none keys, and the columns of level 91 are left alone.
TEST_F(PatchSteps92To94, Step93CreatesTheCardReaderTablesWithTheirDefaults)
{
    makeLevel(92);
    level92Tables();
    exec(QStringLiteral("insert into employments (employment_nr, department_nr) values ('{00000000-0000-0000-0000-0000000000E1}', NULL)"));
    exec(QStringLiteral("insert into employments (employment_nr, department_nr, companysite_nr) values "
                        "('{00000000-0000-0000-0000-0000000000E2}', '{00000000-0000-0000-0000-0000000000D2}', NULL)"));

    ASSERT_TRUE(runStep(KLDBPatchlevel93)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(level(), 93);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    const QString reader = QStringLiteral("{00000000-0000-0000-0000-0000000000C1}");
    exec(QStringLiteral("INSERT INTO cardreaders (cardreader_nr) VALUES (?)"), {reader});
    auto q = KLDBOpenSQLAdc(main, QStringLiteral("select * from cardreaders where cardreader_nr = '%1'").arg(reader), false);
    ASSERT_TRUE(q && !q->Eof());
    const struct {
        const char *column;
        int expected;
    } defaults[] = {{"port", 8000}, {"activemodeport", 8000}, {"PollingInterval", 5}, {"Timeout", 3000},
                    {"active", 1},  {"activemode", 0}};
    for (const auto &d : defaults)
        EXPECT_EQ(q->FieldByName(QLatin1String(d.column)).AsInteger(), d.expected) << d.column;
    q.reset();

    for (const char *table : {"stampcards", "stampcardusers", "cardreaderlog", "cardreadercommands"})
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(), 0) << table;
    exec(QStringLiteral("INSERT INTO cardreadercommands (cardreadercommand_nr) VALUES ('{00000000-0000-0000-0000-0000000000C2}')"));
    EXPECT_EQ(value(QStringLiteral("select failcounter from cardreadercommands")).toInt(), 0);
    exec(QStringLiteral("INSERT INTO stampcardusers (stampcarduser_nr) VALUES ('{00000000-0000-0000-0000-0000000000C3}')"));
    EXPECT_EQ(value(QStringLiteral("select usecount from stampcardusers")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select active from stampcardusers")).toInt(), 1);

    EXPECT_EQ(value(QStringLiteral("select count(*) from employments where department_nr = '%1'").arg(kNone)).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from employments where companysite_nr = '%1'").arg(kNone)).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from employments where department_nr is null or companysite_nr is null"))
                  .toInt(),
              0);
    // users.cardnumber and invoiceitems.daterange_todo_nr exist now.
    exec(QStringLiteral("update users set cardnumber = 'x' where 1 = 0"));
    exec(QStringLiteral("update invoiceitems set daterange_todo_nr = NULL where 1 = 0"));
    EXPECT_EQ(sink.levelRecord(93).announced, 1);
}

// A level that failed half way runs again once its cause is gone: what the
// first attempt created is kept (rows included) and the level completes.
TEST_F(PatchSteps92To94, Step93RunsAgainAfterAFailedAttempt)
{
    makeLevel(92);
    level92Tables(false); // the cause: invoiceitems is missing, its column cannot be added
    EXPECT_FALSE(runStep(KLDBPatchlevel93));
    EXPECT_EQ(level(), 92);
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_EQ(value(QStringLiteral("select count(*) from patchlog where newpatchlevel = 93 and successfull = 0")).toInt(), 1);

    // cardreaderlog is created even after the failure (counted); SQLite rolls
    // the failed level back, the other servers keep it.
    const bool kept = server() != TestServer::SQLite;
    if (kept)
        exec(QStringLiteral("INSERT INTO cardreaderlog (cardreaderlog_nr, errornumber) VALUES ('{00000000-0000-0000-0000-0000000000A1}', 7)"));

    baseTable(QStringLiteral("invoiceitems"));
    ASSERT_TRUE(runStep(KLDBPatchlevel93)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(level(), 93);
    EXPECT_EQ(value(QStringLiteral("select count(*) from cardreaderlog")).toInt(), kept ? 1 : 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from patchlog where newpatchlevel = 93 and successfull = 1")).toInt(), 1);
    exec(QStringLiteral("INSERT INTO cardreaders (cardreader_nr) VALUES ('{00000000-0000-0000-0000-0000000000A2}')"));
    EXPECT_EQ(value(QStringLiteral("select port from cardreaders")).toInt(), 8000);
}

// Level 94 on a new database the driver built up to 93: the new columns
// with their defaults, the work areas and processes with their none rows,
// partial-payment items of the old form removed (the others stay), open
// time entries get the empty work area; nothing changes on a second run.
TEST_F(PatchSteps92To94, Step94OnADatabaseAtLevel93)
{
    // Kept at level 86 on the way, where the driver's test of a type change
    // stopped at level 87 starts.
    buildNewDatabaseStages({86, 93}, false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(level(), 93);

    const QString item = QStringLiteral("insert into invoiceitems (invoiceitem_nr, itemtype) values (?, ?)");
    exec(item, {QStringLiteral("{00000000-0000-0000-0000-0000000000B1}"), 6});
    exec(item, {QStringLiteral("{00000000-0000-0000-0000-0000000000B2}"), 1});
    exec(QStringLiteral("insert into times (times_nr, user_nr) values ('{00000000-0000-0000-0000-0000000000B3}', ?)"),
         {kNone});

    ASSERT_TRUE(runStep(KLDBPatchlevel94)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(level(), 94);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(sink.levelRecord(94).made, sink.levelRecord(94).announced);

    EXPECT_EQ(value(QStringLiteral("select count(*) from invoiceitems where itemtype = 6")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoiceitems where itemtype = 1")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from workareas where workarea_nr = '%1'").arg(kNone)).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select count(*) from workprocesses where workprocess_nr = '%1'").arg(kNone)).toInt(), 1);
    for (const char *table : {"absencedayslog", "workgroupprojecttypes", "workareaprocesses", "workprocessactivities"})
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(), 0) << table;
    EXPECT_TRUE(value(QStringLiteral("select workarea_nr from times")).isValid());
    EXPECT_FALSE(value(QStringLiteral("select workarea_nr from times")).isNull());

    // The defaults of the new columns on new rows.
    exec(QStringLiteral("insert into todo (todo_nr) values ('{00000000-0000-0000-0000-0000000000B4}')"));
    EXPECT_EQ(value(QStringLiteral("select incharge_nr from todo where todo_nr = '{00000000-0000-0000-0000-0000000000B4}'"))
                  .toString(),
              kNone);
    exec(QStringLiteral("insert into employments (employment_nr) values ('{00000000-0000-0000-0000-0000000000B5}')"));
    EXPECT_EQ(value(QStringLiteral("select shiftmode from employments where employment_nr = "
                                   "'{00000000-0000-0000-0000-0000000000B5}'"))
                  .toInt(),
              0);
    EXPECT_EQ(value(QStringLiteral("select projecttypemode from {id system}")).toInt(), 0);

    // At level 94 the driver has only this system's own levels left to do.
    const int logRows = value(QStringLiteral("select count(*) from patchlog")).toInt();
    EXPECT_TRUE(KLDBApplyPatchLevels(main, KLPatchUnattended));
    EXPECT_EQ(level(), 98);
    EXPECT_EQ(value(QStringLiteral("select count(*) from patchlog")).toInt(), logRows + 4);   // 95 to 98
    EXPECT_EQ(value(QStringLiteral("select count(*) from workareas")).toInt(), 1);
}

} // namespace
