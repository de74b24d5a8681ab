// The work-time objects on every test server: list and object reads, the
// checks and defaults of a write, skeleton inserts and cancelling, on tables
// laid out as the current database level has them.
#include "wtobjects.h"

#include "datefunc.h"
#include "dbfactory.h"
#include "guidkeys.h"
#include "sqlmacros.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "wtincludes.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <map>

using namespace kl;

namespace {

// Turns a test number into a key text: the number fills the first group, padded with zeros to
// eight decimal digits, so key(7) is {00000007-0000-4000-8000-000000000000}. The same number gives
// the same key wherever it is used, and the texts sort in the order of the numbers.
QString key(int n)
{
    return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
}

const QString kNone = kNoneGuid.toString();
// The user the rows belong to. He counts as signed in only in the tests that pass this key to
// KLSetCurrentUser; elsewhere creator and change stamps get the none key.
const QString kUser = key(900);

// The columns of the tables as the current level creates them: "name class
// [pk] [esc] [default=value]", the classes of the schema catalogue; esc marks
// a reserved word.
const std::map<QString, QStringList> &levelTables()
{
    // Built at the first call and kept for the whole run. createLevelTable splits each line at
    // single blanks, so neither a type nor a default may contain one, and it looks the table up
    // with at(), which throws for a name that is not listed. A column a class reads or writes has
    // to be listed here, or the statements of that class fail.
    static const std::map<QString, QStringList> tables = {
        {QStringLiteral("worktimestamps"),
         {"worktimestamp_nr guid pk", "user_nr guid", "stamptime datetime", "stamptype int default=0",
          "stampmode int default=0", "stampdevice int default=0", "ismanualentry int default=0",
          "isvirtual int default=0", "workplace_nr guid", "comment memo", "worktimestamp_pair_nr guid",
          "worktimetotal_nr guid", "monthtotalrequest_nr guid default=:emptyguid", "overtime_nr guid",
          "date_created changetime", "creator_nr guid", "storniert changetime", "storniertvon_nr guid",
          "lastchange changetime", "lastchangeby_nr guid"}},
        {QStringLiteral("worktimetotals"),
         {"worktimetotal_nr guid pk", "user_nr guid", "fromtime changetime", "tilltime changetime",
          "actualhours float default=0", "targethours float default=0", "overtimehours float default=0",
          "breakhours float default=0", "shortworkhours float default=0", "vacationhours float default=0",
          "sickhours float default=0", "surchargehours float default=0", "hasmanualentries int default=0",
          "timestampcount int default=0", "absencetype_nr guid", "workmodelweek_nr guid", "comment memo",
          "warningtags varchar(80)", "date_ignore_errors changetime", "ignoredby_nr guid",
          "monthtotalrequest_nr guid default=:emptyguid", "overtime_nr guid", "date_created changetime",
          "creator_nr guid", "storniert changetime", "storniertvon_nr guid", "lastchange changetime",
          "lastchangeby_nr guid"}},
        {QStringLiteral("absencedays"),
         {"absenceday_nr guid pk", "user_nr guid", "absenceblock_nr guid default=:emptyguid", "absencetype_nr guid",
          "itemdate changetime", "hours float default=0", "daytime int default=0", "date_created changetime",
          "creator_nr guid", "storniert changetime", "storniertvon_nr guid", "lastchange changetime",
          "lastchangeby_nr guid"}},
        {QStringLiteral("absenceblocks"),
         {"absenceblock_nr guid pk", "user_nr guid", "absencetype_nr guid", "date_from changetime",
          "date_till changetime", "days float default=0", "hours float default=0", "comment memo",
          "date_requested changetime", "date_approved changetime", "approvedby_nr guid", "substitute_nr guid",
          "date_substitute_from changetime", "date_substitute_till changetime", "date_created changetime",
          "creator_nr guid", "storniert changetime", "storniertvon_nr guid", "lastchange changetime",
          "lastchangeby_nr guid", "halfday_begin int default=0"}},
        {QStringLiteral("employments"),
         {"employment_nr guid pk", "user_nr guid", "date_start changetime", "date_end changetime",
          "employmenttype int default=0", "positionname varchar(100)", "handicapped int default=0",
          "vacationdaysentitlement float default=0", "vacationdaysentitlementfirstyear float default=0",
          "initialovertimehours float default=0", "department_nr guid default=:emptyguid",
          "companysite_nr guid default=:emptyguid", "supervisor_nr guid default=:emptyguid",
          "supervisor2_nr guid default=:emptyguid", "holidaycalendar_nr guid", "workmodelweek_nr guid",
          "shortworkactive int default=0", "date_shortwork_start changetime", "date_shortwork_end changetime",
          "shortworkmodelweek_nr guid", "comment memo", "date_created changetime", "creator_nr guid",
          "storniert changetime", "storniertvon_nr guid", "lastchange changetime", "lastchangeby_nr guid",
          "supervisormode int", "shiftmode int default=0", "evenworkmodelweek_nr guid", "oddworkmodelweek_nr guid"}},
        {QStringLiteral("companysites"),
         {"companysite_nr guid pk", "sitename varchar(100)", "date_opened changetime", "date_closed changetime",
          "holidaycalendar_nr guid", "supervisor_nr guid default=:emptyguid",
          "supervisor2_nr guid default=:emptyguid", "active int default=1", "comment memo",
          "date_created changetime", "creator_nr guid", "storniert changetime", "storniertvon_nr guid",
          "lastchange changetime", "lastchangeby_nr guid"}},
        {QStringLiteral("departments"),
         {"department_nr guid pk", "departmentname varchar(100)", "date_opened changetime", "date_closed changetime",
          "supervisor_nr guid default=:emptyguid", "supervisor2_nr guid default=:emptyguid",
          "companysite_nr guid default=:emptyguid", "active int default=1", "comment memo",
          "date_created changetime", "creator_nr guid", "storniert changetime", "storniertvon_nr guid",
          "lastchange changetime", "lastchangeby_nr guid"}},
        {QStringLiteral("workplaces"),
         {"workplace_nr guid pk", "workplacename varchar(100)", "date_opened changetime", "date_closed changetime",
          "companysite_nr guid default=:emptyguid", "department_nr guid default=:emptyguid", "active int default=1",
          "comment memo", "date_created changetime", "creator_nr guid", "storniert changetime",
          "storniertvon_nr guid", "lastchange changetime", "lastchangeby_nr guid", "shortcut varchar(10)"}},
        {QStringLiteral("workmodelweeks"),
         {"workmodelweek_nr guid pk", "weekmodelname varchar(80)", "weekmodelshortcut varchar(10)",
          "hoursweek float", "hoursmonth float", "hoursmode int default=0", "active int default=1",
          "flextimeactive int default=1", "coretimeactive int default=1", "frametimeactive int default=1",
          "shortworkactive int default=0", "canworkonholidays int default=0", "canworkonvacation int default=0",
          "breakmode int default=0", "roundmode int default=0", "vacationvalueactive int default=0",
          "vacationvalue float default=0", "comment memo", "workmodelday1_nr guid", "workmodelday2_nr guid",
          "workmodelday3_nr guid", "workmodelday4_nr guid", "workmodelday5_nr guid", "workmodelday6_nr guid",
          "workmodelday7_nr guid", "overtimerule_nr guid", "breaktimerule_nr guid", "date_created changetime",
          "creator_nr guid", "storniert changetime", "storniertvon_nr guid", "lastchange changetime",
          "lastchangeby_nr guid", "isfixedworkday1 int default=0", "isfixedworkday2 int default=0",
          "isfixedworkday3 int default=0", "isfixedworkday4 int default=0", "isfixedworkday5 int default=0",
          "isfixedworkday6 int default=0", "isfixedworkday7 int default=0"}},
        {QStringLiteral("workmodeldays"),
         {"workmodelday_nr guid pk", "daymodelname varchar(80)", "daymodelshortcut varchar(10)",
          "hoursday float default=0", "shortworkhoursday float default=0", "active int default=1",
          "coretime_from changetime", "coretime_till changetime", "frametime_from changetime",
          "frametime_till changetime", "flextime_from changetime", "flextime_till changetime",
          "presencemandatory int default=0", "shiftnumber int default=0", "flexibreakhours float",
          "fixedbreak1_from changetime", "fixedbreak1_till changetime", "fixedbreak1_type int default=0",
          "fixedbreak1_hours float default=0", "fixedbreak2_from changetime", "fixedbreak2_till changetime",
          "fixedbreak2_type int default=0", "fixedbreak2_hours float default=0", "fixedbreak3_from changetime",
          "fixedbreak3_till changetime", "fixedbreak3_type int default=0", "fixedbreak3_hours float default=0",
          "date_created changetime", "creator_nr guid", "storniert changetime", "storniertvon_nr guid",
          "lastchange changetime", "lastchangeby_nr guid", "daymode int default=0"}},
        {QStringLiteral("breaktimerules"),
         {"breaktimerule_nr guid pk", "breakrulename varchar(80)", "breakruleshortcut varchar(10)",
          "maximumworkhoursday float default=11", "minimumbreakminutes int default=0",
          "minimumbreakmode int default=2", "minimumbreakshowhint int default=1", "rule1_workhours float default=0",
          "rule1_breakminutes int default=0", "rule2_workhours float default=0", "rule2_breakminutes int default=0",
          "rule3_workhours float default=0", "rule3_breakminutes int default=0", "active int default=1",
          "breakrulemode int default=2", "date_created changetime", "creator_nr guid", "storniert changetime",
          "storniertvon_nr guid", "lastchange changetime", "lastchangeby_nr guid"}},
        {QStringLiteral("overtimerules"),
         {"overtimerule_nr guid pk", "rulename varchar(80)", "ruleshortcut varchar(10)",
          "compensatedhoursday float default=0", "compensatedhoursmonth float default=0", "cuthours float default=0",
          "cuthoursmode int default=0", "notifyhours float default=0", "notifyhoursmode int default=0",
          "factor_saturday int default=100", "factor_sunday int default=100", "factor_holiday int default=100",
          "factor_extracharge50 int default=50", "factor_extracharge100 int default=100",
          "extracharge50_from changetime", "extracharge50_till changetime", "extracharge100_from changetime",
          "extracharge100_till changetime", "active int default=1", "date_created changetime", "creator_nr guid",
          "storniert changetime", "storniertvon_nr guid", "lastchange changetime", "lastchangeby_nr guid"}},
        {QStringLiteral("overtimeaccounts"),
         {"overtimeaccount_nr guid pk", "user_nr guid", "accounttype int default=0",
          "overflowaccounttype int default=0", "overflowhoursborder float default=0", "totalhours float default=0",
          "date_lastbooked changetime", "date_closed changetime", "date_created changetime", "creator_nr guid",
          "storniert changetime", "storniertvon_nr guid", "lastchange changetime", "lastchangeby_nr guid",
          "overflowactive int default=0"}},
        {QStringLiteral("overtimes"),
         {"overtime_nr guid pk", "overtimeaccount_nr guid", "totalhours float default=0",
          "transferfrom_account_nr guid", "transferto_account_nr guid", "date_begin changetime",
          "date_end changetime", "manualentry int default=0", "comment memo", "date_created changetime",
          "creator_nr guid", "storniert changetime", "storniertvon_nr guid", "lastchange changetime",
          "lastchangeby_nr guid"}},
        {QStringLiteral("vacationaccounts"),
         {"vacationaccount_nr guid pk", "user_nr guid", "year int esc", "date_begin changetime", "date_end changetime",
          "date_closed changetime", "daysentitlement float default=0", "dayslastyear float default=0",
          "hoursentitlement float default=0", "hourslastyear float default=0", "bonusdaysspecial float default=0",
          "bonusdaysadditional float default=0", "bonusdayseducational float default=0", "daystaken float default=0",
          "hourstaken float default=0", "daysleft float default=0", "hoursleft float default=0", "accounttype int",
          "date_created changetime", "creator_nr guid", "storniert changetime", "storniertvon_nr guid",
          "lastchange changetime", "lastchangeby_nr guid"}},
        {QStringLiteral("vacationrequests"),
         {"vacationrequest_nr guid pk", "user_nr guid", "department_nr guid", "supervisor_nr guid",
          "supervisor2_nr guid", "substitute_nr guid", "comment memo", "date_begin changetime",
          "date_end changetime", "daystotal float default=0", "daysneeded float default=0", "absencetype_nr guid",
          "halfday_begin int default=0", "approvementstate int default=0", "approvedby_nr guid",
          "date_approved changetime", "rejectedby_nr guid", "date_rejected changetime", "rejectedcomment memo",
          "date_created changetime", "creator_nr guid", "storniert changetime", "storniertvon_nr guid",
          "lastchange changetime", "lastchangeby_nr guid", "approver_nr guid", "checkedby_nr guid",
          "date_checked changetime"}},
        {QStringLiteral("reminders"),
         {"reminder_nr guid pk", "tablename varchar(20)", "object_nr guid", "user_nr guid",
          "date_due changetime", "date_done changetime", "state int", "comment memo", "date_created changetime",
          "creator_nr guid", "storniert changetime", "lastchange changetime"}},
    };
    return tables;
}

// The tests create just the tables they need with createLevelTable, write through the object
// classes and read back in two ways: with a second object, and with row(), which goes past the
// classes and shows what the columns really hold. Time stands still during a test unless the test
// advances the clock.
class WtObjectsDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        test::MainDbTest::SetUp();
        // After a skip or failure in the base SetUp there may be no server to work with, so
        // nothing further is set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fixed time lets the tests compare the stamps of a write with now() afterwards. The 250
        // milliseconds matter as well: a column that cut the time to whole seconds would miss the
        // narrow tolerance used for stamps. The pointer is kept in the fixture so that a test can
        // advance the clock while it is installed.
        clock = std::make_shared<FixedClock>(
            QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15, 250), QTimeZone::systemTimeZone()));
        scopedClock = std::make_unique<ScopedClock>(clock);
        // Lists and skeleton inserts open connections of their own.
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));
    }
    // Undoes SetUp in reverse order, the base class last. GoogleTest also calls it after a skipped
    // or failed SetUp; scopedClock is then empty and its reset does nothing.
    void TearDown() override
    {
        KLDBSetConnectionParamsText(QString());
        scopedClock.reset();
        test::MainDbTest::TearDown();
    }

    // Translates the class words of levelTables into column types of the server under test. A word
    // it does not know is passed through unchanged, so a misspelled class would reach the create
    // statement as it stands.
    QString columnType(const QString &cls) const
    {
        const test::TestServer s = server();
        if (cls == u"guid")
            return QStringLiteral("varchar(38)");
        if (cls == u"int")
            return QStringLiteral("integer");
        if (cls == u"float")
            return QStringLiteral("double precision");
        // Only MariaDB tells the two time classes apart: datetime(6) keeps microseconds, plain
        // datetime keeps whole seconds. A stamptime with a fraction would therefore not come back
        // as written there, so the tests give stamps whole seconds.
        if (cls == u"changetime" || cls == u"datetime") {
            if (s == test::TestServer::MariaDB)
                return cls == u"changetime" ? QStringLiteral("datetime(6)") : QStringLiteral("datetime");
            return s == test::TestServer::SQLite ? QStringLiteral("DATETIME") : QStringLiteral("timestamp");
        }
        // Firebird has no type named text and stores long text in a blob of the text subtype.
        if (cls == u"memo") {
            switch (s) {
            case test::TestServer::Firebird: return QStringLiteral("blob sub_type text");
            case test::TestServer::MariaDB: return QStringLiteral("longtext");
            default: return QStringLiteral("text");
            }
        }
        return cls;   // varchar(n)
    }

    // Creates the table with the columns of the current level.
    void createLevelTable(const QString &table)
    {
        QStringList columns;
        for (const QString &line : levelTables().at(table)) {
            // The first word is the column name and the second its class; the remaining options
            // may stand in any order.
            const QStringList words = line.split(u' ');
            // A reserved word such as year goes into the {id ...} macro, because servers differ in
            // how they quote a name.
            const QString name =
                words.contains(QStringLiteral("esc")) ? QStringLiteral("{id %1}").arg(words[0]) : words[0];
            QString column = name + u' ' + columnType(words[1]);
            for (const QString &w : words.mid(2)) {
                if (w.startsWith(QStringLiteral("default="))) {
                    // Skips the 8 characters of "default=". From "default=:emptyguid" that leaves
                    // ":emptyguid", which becomes the none key in quotes, while "default=11"
                    // yields the bare number 11.
                    const QString value = w.mid(8);
                    column += QStringLiteral(" default ") +
                              (value == u":emptyguid" ? u'\'' + kNone + u'\'' : value);
                }
            }
            // "not null" is spelled out because SQLite otherwise accepts NULL in a primary key
            // that is not an integer column.
            if (words.contains(QStringLiteral("pk")))
                column += QStringLiteral(" not null primary key");
            columns << column;
        }
        exec(QStringLiteral("create table %1 (%2)").arg(table, columns.join(QStringLiteral(", "))));
    }

    // Reads the given columns of one row by its key, cancelled or not, as there is no condition on
    // storniert. Table and column names become part of the text, the key goes in as a parameter. A
    // missing row is no error: the query is then empty, so a caller that cannot rely on the row
    // checks IsEmpty() before reading fields.
    std::unique_ptr<TKLADQuery> row(const QString &table, const QString &keyColumn, const QString &k,
                                    const QString &columns)
    {
        return KLDBOpenSQLParams(
            QStringLiteral("select %1 from %2 where %3 = :k").arg(columns, table, keyColumn), {{QStringLiteral("k"), k}},
            false, main);
    }
    // Meant for "select count(*)", which returns a row even for an empty table, so the first field
    // can be read without a check.
    int count(const QString &sql) { return KLDBOpenSQL(sql, false, main)->Fields(0).AsInteger(); }

    // The time that creation and cancellation stamps are compared with. Last changes are stored in
    // UTC and compared with NowUtc() instead.
    TDateTime now() const { return Now(); }

    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> scopedClock;
};

// ---- every class on its table

// A sample value per field: keys get keys, texts stay short enough for every
// column, codes 1 (a code every entity keeps as it is), times whole seconds.
QVariant sampleValue(const TKLFieldDesc &f, int n)
{
    // The index n makes keys, texts, numbers with a fraction and times differ from field to field,
    // so two such columns that were mixed up would show in the comparison. The shortest text
    // column has 10 characters, and a value like "T12" fits.
    switch (f.kind) {
    case TKLFieldKind::String:
        return f.name.endsWith(QStringLiteral("_nr")) ? key(100 + n) : QStringLiteral("T%1").arg(n);
    // A vacation account is refused for a year up to 2020, so the code 1 used for other integers
    // would make its write fail.
    case TKLFieldKind::Integer: return f.name == u"year" ? 2025 : 1;
    case TKLFieldKind::Float: return 1.5 + n;
    case TKLFieldKind::Boolean: return true;
    // Shifts the date by n whole days and keeps the time of day, so no fraction of a second
    // arises.
    case TKLFieldKind::DateTime: return EncodeDateTime(2024, 5, 6, 7, 8, 9).days() + n;
    default: return {};
    }
}

// Works from the field table of the class and not from member names, so one body serves all the
// classes. It fills an object, writes it, reads it into a second one, compares the two field by
// field, then lists the row, cancels it and lists again. A failing ASSERT leaves only this
// function, so the caller goes on with the next class.
template <typename DB>
void roundTrip(TKLADConnection *main)
{
    DB o(main);
    const TKLFieldTable &table = *o.DataTypeInfo();
    for (int i = 0; i < int(table.size()); ++i) {
        const TKLFieldDesc &f = table[size_t(i)];
        // A time in canceled would store the row as cancelled, and the list further down, which
        // has to return it, holds live rows only. Local timestamps are left alone as well.
        if (IsLocalTimestampField(f.name) || f.name == u"canceled" || f.name == u"canceledby_nr")
            continue;
        f.set(o.DataFields(), sampleValue(f, i));
    }
    // The key is asked of the object because its field has a different name in each class. It has
    // to be a proper key text, as reading and writing refuse anything else.
    const QString k = o.UUID();
    ASSERT_TRUE(KLIsGuidKeyText(k));
    // With false the write leaves the change stamps of the record as they are.
    ASSERT_EQ(o.WriteToDB(false), 0);

    DB back(main);
    ASSERT_EQ(back.ReadFromDB(k), 0);
    for (const TKLFieldDesc &f : table) {
        // The tables have no such column, so the two objects need not agree on it.
        if (f.name == u"_lastread")
            continue;
        // Taken after the write, so values that WriteToDB filled in are compared too, not just the
        // samples.
        const QVariant written = f.get(o.DataFields());
        const QVariant read = f.get(back.DataFields());
        // Both kinds are compared as doubles, which may change in the last digits on the way
        // through a column. For a time, counted in days, 1e-8 is a little under one millisecond.
        if (f.kind == TKLFieldKind::DateTime || f.kind == TKLFieldKind::Float)
            EXPECT_NEAR(read.toDouble(), written.toDouble(), 1e-8) << f.name.toStdString();
        else
            EXPECT_EQ(read, written) << f.name.toStdString();
    }

    TKLObjectList list;
    // The empty string means no extra condition. The table was created for this class alone, so
    // its one row is the whole list.
    EXPECT_EQ(back.GetList(&list, QString()), 1);
    EXPECT_EQ(list.Keys(), QStringList{k});
    // Cancels the row and leaves it in the table, yet the next list no longer holds it.
    EXPECT_TRUE(back.DeleteFromDBDirect(k));
    EXPECT_EQ(back.GetList(&list, QString()), 0);
}

TEST_F(WtObjectsDbTest, EveryClassWritesReadsListsAndCancelsItsRow)
{
    struct Case {
        const char *table;
        void (*run)(TKLADConnection *);
    };
    // Each table name has to match the class beside it, since roundTrip writes to the table of its
    // class and only the named one is created.
    const Case cases[] = {
        {"vacationaccounts", &roundTrip<TWTObjectVacationaccountDB>},
        {"vacationrequests", &roundTrip<TWTObjectVacationrequestDB>},
        {"overtimeaccounts", &roundTrip<TWTObjectOvertimeaccountDB>},
        {"overtimes", &roundTrip<TWTObjectOvertimeDB>},
        {"overtimerules", &roundTrip<TWTObjectOvertimeruleDB>},
        {"breaktimerules", &roundTrip<TWTObjectBreaktimeruleDB>},
        {"worktimestamps", &roundTrip<TWTObjectWorktimestampDB>},
        {"worktimetotals", &roundTrip<TWTObjectWorktimetotalDB>},
        {"absencedays", &roundTrip<TWTObjectAbsencedayDB>},
        {"absenceblocks", &roundTrip<TWTObjectAbsenceblockDB>},
        {"workmodeldays", &roundTrip<TWTObjectWorkmodelDayDB>},
        {"workmodelweeks", &roundTrip<TWTObjectWorkmodelWeekDB>},
        {"employments", &roundTrip<TWTObjectEmploymentDB>},
        {"companysites", &roundTrip<TWTObjectCompanySiteDB>},
        {"departments", &roundTrip<TWTObjectDepartmentDB>},
        {"workplaces", &roundTrip<TWTObjectWorkplaceDB>},
    };
    for (const Case &c : cases) {
        const QString table = QLatin1String(c.table);
        // Adds the table name to each failure message; the line inside roundTrip would be the same
        // for every class.
        SCOPED_TRACE(c.table);
        createLevelTable(table);
        c.run(main);
    }
}

// ---- stamps

TEST_F(WtObjectsDbTest, StampListReadsKeyUserAndTimeOfLiveStampsInTimeOrder)
{
    createLevelTable(QStringLiteral("worktimestamps"));
    TWTObjectWorktimestampDB stamp(main);
    // The list reads three columns and no cancelled rows, which is why the loop further down finds
    // defaults in stamptype and comment.
    EXPECT_EQ(stamp.GetListSQL(),
              QStringLiteral("select worktimestamp_nr,user_nr,stamptime from worktimestamps where storniert is null"));

    struct Stamp {
        int n;
        TDateTime time;
        bool cancelled;
    };
    // Stamp 1 is later than stamp 2, so the expected order 2, 1 comes from the time and not from
    // the key or the order of writing. The cancelled stamp 3 lies between them.
    const Stamp stamps[] = {
        {1, EncodeDateTime(2024, 3, 4, 16, 0, 0), false},
        {2, EncodeDateTime(2024, 3, 4, 8, 0, 0), false},
        {3, EncodeDateTime(2024, 3, 4, 12, 0, 0), true},
    };
    for (const Stamp &s : stamps) {
        TWTObjectWorktimestampDB o(main);
        o.fields.worktimestamp_nr = key(s.n);
        o.fields.user_nr = kUser;
        o.fields.stamptime = s.time;
        o.fields.stamptype = wtstOut;
        o.fields.comment = QStringLiteral("Kommentar");
        // A time in canceled before the first write stores the row as cancelled right away.
        if (s.cancelled)
            o.fields.canceled = now();
        ASSERT_EQ(o.WriteToDB(true), 0);
    }

    // A cancelled row written without a cancelling user names the none key.
    EXPECT_EQ(row(QStringLiteral("worktimestamps"), QStringLiteral("worktimestamp_nr"), key(3),
                  QStringLiteral("storniertvon_nr"))
                  ->Fields(0)
                  .AsString(),
              kNone);

    TKLObjectList list;
    // Stamp 3 is left out, so 2 of the 3 rows are counted.
    ASSERT_EQ(stamp.GetList(&list, QString()), 2);
    EXPECT_EQ(list.Keys(), (QStringList{key(2), key(1)}));
    for (TKLObject *o : list) {
        auto *s = dynamic_cast<TWTObjectWorktimestamp *>(o);
        ASSERT_NE(s, nullptr);
        // The objects in a list carry data only; one that is to be written or cancelled has to go
        // through an object of the DB class.
        EXPECT_EQ(dynamic_cast<TWTObjectWorktimestampDB *>(o), nullptr) << "lists hold data objects";
        EXPECT_EQ(s->fields.user_nr, kUser);
        // Only the list columns are read; the rest keeps the defaults of a new object.
        EXPECT_EQ(s->fields.stamptype, wtstIn);
        EXPECT_TRUE(s->fields.comment.isEmpty());
        // A new object takes its creation time from the clock, and as the clock stands still this
        // equals now() exactly.
        EXPECT_EQ(s->fields.datecreated, now());
    }
    EXPECT_EQ(static_cast<TWTObjectWorktimestamp *>(list.Find(key(2)))->fields.stamptime.days(),
              stamps[1].time.days());

    // The filter narrows the list as a condition of its own.
    ASSERT_EQ(stamp.GetList(&list, QStringLiteral("stamptime > ") + KLDBTimestampToSQLAdc(main, stamps[1].time)), 1);
    // The filter asks for times after 8:00, so stamp 2 itself drops out. The cancelled stamp of
    // 12:00 would match but stays away, because the filter is added to the condition on storniert
    // and does not replace it. The two entries from the earlier call are gone, as GetList fills
    // the list anew.
    EXPECT_EQ(list.Keys(), QStringList{key(1)});
}

TEST_F(WtObjectsDbTest, StampRowUsesTheStampColumnsAndALiveRowKeepsStorniertNull)
{
    createLevelTable(QStringLiteral("worktimestamps"));
    TWTObjectWorktimestampDB o(main);
    // The query ends with the table name and a blank, ready for a condition to be appended. The
    // two storniert columns come last here, after the change stamp, though the table has them
    // before it.
    EXPECT_TRUE(o.GetObjectSQL().endsWith(QStringLiteral(
        ",overtime_nr,date_created,creator_nr,lastchange,lastchangeby_nr,storniert,storniertvon_nr from worktimestamps ")))
        << o.GetObjectSQL().toStdString();
    o.fields.worktimestamp_nr = key(1);
    o.fields.user_nr = kUser;
    o.fields.stamptime = EncodeDateTime(2024, 3, 5, 7, 58, 0);
    o.fields.stamptype = wtstOut;
    o.fields.stampmode = wtsmPause;
    o.fields.stampdevice = wtsdTerminal;
    o.fields.ismanualentry = true;
    // The umlaut shows that text outside ASCII survives writing and reading.
    o.fields.comment = QStringLiteral("Früh");
    ASSERT_EQ(o.WriteToDB(true), 0);

    auto q = row(QStringLiteral("worktimestamps"), QStringLiteral("worktimestamp_nr"), key(1),
                 QStringLiteral("storniert,storniertvon_nr,date_created,creator_nr,lastchangeby_nr,lastchange"));
    ASSERT_FALSE(q->IsEmpty());
    // Both cancellation columns have to stay NULL in a live row, since lists select on "storniert
    // is null". The none key in storniertvon_nr appears only in a row that is cancelled.
    EXPECT_TRUE(q->Fields(0).IsNull()) << "a live row";
    EXPECT_TRUE(q->Fields(1).IsNull());
    // The tolerance of 1e-6 days is about 0.09 seconds. It allows for rounding in the column but
    // not for a lost fraction of a second.
    EXPECT_NEAR(q->Fields(2).AsDateTime().days(), now().days(), 1e-6);
    // Nobody signed in: creator and last change name the none key.
    EXPECT_EQ(q->Fields(3).AsString(), kNone);
    EXPECT_EQ(q->Fields(4).AsString(), kNone);
    // Unlike the creation time, the last change is stored in UTC.
    EXPECT_NEAR(q->Fields(5).AsDateTime().days(), NowUtc().days(), 1e-6);

    TWTObjectWorktimestampDB back(main);
    ASSERT_EQ(back.ReadFromDB(key(1)), 0);
    EXPECT_EQ(back.fields.stamptime.days(), o.fields.stamptime.days());
    EXPECT_EQ(back.fields.stamptype, wtstOut);
    EXPECT_EQ(back.fields.stampmode, wtsmPause);
    EXPECT_EQ(back.fields.stampdevice, wtsdTerminal);
    EXPECT_TRUE(back.fields.ismanualentry);
    EXPECT_FALSE(back.fields.isvirtual);
    EXPECT_EQ(back.fields.comment, QStringLiteral("Früh"));
    // NULL in storniert is read as 0 days, which stands for no date.
    EXPECT_EQ(back.fields.canceled.days(), 0.0);
    // After a read this second copy holds the same values as fields.
    EXPECT_EQ(back.fields_unmodified.comment, QStringLiteral("Früh"));
}

TEST_F(WtObjectsDbTest, StampSkeletonRowGetsKeyUserAndStampsOnly)
{
    createLevelTable(QStringLiteral("worktimestamps"));
    TKLCurrentUser user;
    user.userNr = kUser;
    KLSetCurrentUser(user);
    TWTObjectWorktimestampDB o(main);
    // The user of the stamp differs from the signed-in user, so the checks below can tell owner
    // and creator apart.
    o.fields.user_nr = key(7);
    o.fields.comment = QStringLiteral("not written");
    // AddToDB makes a key of its own and inserts a row with little more than key, user and stamps.
    // The comment set above stays in the object; only a later WriteToDB would store it.
    const QString k = o.AddToDB();
    ASSERT_TRUE(KLIsGuidKeyText(k)) << k.toStdString();
    // The new key is put into the object too, so the object and its row belong together from here
    // on.
    EXPECT_EQ(o.fields.worktimestamp_nr, k);
    auto q = row(QStringLiteral("worktimestamps"), QStringLiteral("worktimestamp_nr"), k,
                 QStringLiteral("user_nr,date_created,creator_nr,lastchangeby_nr,lastchange,comment"));
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->Fields(0).AsString(), key(7));
    EXPECT_NEAR(q->Fields(1).AsDateTime().days(), now().days(), 1e-6) << "a stamp row is created at the moment";
    EXPECT_EQ(q->Fields(2).AsString(), kUser);
    EXPECT_EQ(q->Fields(3).AsString(), kUser);
    EXPECT_NEAR(q->Fields(4).AsDateTime().days(), NowUtc().days(), 1e-6);
    EXPECT_TRUE(q->Fields(5).IsNull());
}

// ---- vacation accounts

TEST_F(WtObjectsDbTest, VacationAccountNeedsAYearAfter2020AndAUser)
{
    createLevelTable(QStringLiteral("vacationaccounts"));
    struct Case {
        int year;
        QString user;
    };
    // 2020 is the last year refused and 0 is a year that was not set. The third case has a valid
    // year, 2021, and fails for the missing user alone.
    for (const Case &c : {Case{2020, kUser}, Case{0, kUser}, Case{2021, QString()}}) {
        TWTObjectVacationaccountDB o(main);
        o.fields.vacationaccount_nr = key(1);
        o.fields.user_nr = c.user;
        o.fields.year = c.year;
        // The whole record is compared before and after, so the check must come before any default
        // or stamp is filled in. An object that was refused can be completed and written again.
        const QString before = o.ToJSONString();
        // In these tests 4 is the result for a required field that is missing or unusable; a bad
        // key of the object itself gives 6.
        EXPECT_EQ(o.WriteToDB(true), 4) << c.year;
        EXPECT_EQ(o.ToJSONString(), before) << "nothing stamped or filled in";
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from vacationaccounts")), 0);
}

TEST_F(WtObjectsDbTest, VacationAccountOf2021SpansTheWholeYear)
{
    createLevelTable(QStringLiteral("vacationaccounts"));
    const TDateTime begin = EncodeDate(2021, 1, 1);
    // The account ends with the last millisecond of the year, not with the first moment of the
    // next.
    const TDateTime end = EncodeDateTime(2021, 12, 31, 23, 59, 59, 999);
    TWTObjectVacationaccountDB o(main);
    o.fields.vacationaccount_nr = key(1);
    o.fields.user_nr = kUser;
    o.fields.year = 2021;
    o.fields.daysentitlement = 30;
    ASSERT_EQ(o.WriteToDB(true), 0);
    // The write fills the dates into the object itself, so the caller sees them without reading
    // the row again.
    EXPECT_EQ(o.fields.date_begin.days(), begin.days());
    EXPECT_EQ(o.fields.date_end.days(), end.days());

    TWTObjectVacationaccountDB back(main);
    ASSERT_EQ(back.ReadFromDB(key(1)), 0);
    EXPECT_EQ(back.fields.year, 2021);
    EXPECT_EQ(back.fields.daysentitlement, 30.0);
    EXPECT_EQ(back.fields.date_begin.days(), begin.days());
    // Day and time of day are compared separately. The stored end is one millisecond away from the
    // next day, and the double read back may differ in its last digits; a time rounded up to
    // midnight would still fail both checks.
    EXPECT_EQ(MSecOfDay(back.fields.date_end), MSecOfDay(end));
    EXPECT_EQ(DayNumberOf(back.fields.date_end), DayNumberOf(end));

    // Dates already set are kept.
    TWTObjectVacationaccountDB set(main);
    // Only the beginning is given. It is kept at 1 April, and the end still follows from the year:
    // 31 December 2022, not twelve months after the beginning.
    set.fields.vacationaccount_nr = key(2);
    set.fields.user_nr = kUser;
    set.fields.year = 2022;
    set.fields.date_begin = EncodeDate(2022, 4, 1);
    ASSERT_EQ(set.WriteToDB(true), 0);
    EXPECT_EQ(set.fields.date_begin.days(), EncodeDate(2022, 4, 1).days());
    EXPECT_EQ(set.fields.date_end.days(), EncodeDateTime(2022, 12, 31, 23, 59, 59, 999).days());
}

// ---- week models

TEST_F(WtObjectsDbTest, WeekModelReadsBackItsStoredBreakMode)
{
    createLevelTable(QStringLiteral("workmodelweeks"));
    // Pairs the stored break mode with the one expected after reading; for these three modes they
    // are the same.
    const struct {
        int stored;
        int read;
    } cases[] = {{wtbmOff, wtbmOff}, {wtbmFlexiBreak, wtbmFlexiBreak}, {wtbmFixBreak, wtbmFixBreak}};
    int n = 0;
    for (const auto &c : cases) {
        ++n;
        TWTObjectWorkmodelWeekDB o(main);
        o.fields.workmodelweek_nr = key(n);
        o.fields.weekmodelname = QStringLiteral("Woche %1").arg(n);
        o.fields.breakmode = c.stored;
        ASSERT_EQ(o.WriteToDB(true), 0);
        auto q = row(QStringLiteral("workmodelweeks"), QStringLiteral("workmodelweek_nr"), key(n),
                     QStringLiteral("breakmode"));
        // Read past the class first, so a conversion on writing cannot be hidden by an opposite
        // one on reading.
        EXPECT_EQ(q->Fields(0).AsInteger(), c.stored) << "written as it is";

        TWTObjectWorkmodelWeekDB back(main);
        ASSERT_EQ(back.ReadFromDB(key(n)), 0);
        EXPECT_EQ(back.fields.breakmode, c.read) << c.stored;
        // The copy of the record as it was read has to hold the same mode.
        EXPECT_EQ(back.fields_unmodified.breakmode, c.read) << c.stored;
        // The test sets neither this rule nor vacationvalueactive. The table alone would give NULL
        // and 0, so both values come from the class.
        EXPECT_EQ(back.fields.overtimerule_nr, kWTStandardOvertimeRuleNr.toString());
        EXPECT_TRUE(back.fields.vacationvalueactive);
    }
}

TEST_F(WtObjectsDbTest, ReadingAKeyWithoutRowLeavesTheRecordEmptyNotDefaulted)
{
    createLevelTable(QStringLiteral("workmodelweeks"));
    TWTObjectWorkmodelWeekDB o(main);
    // A new object has its defaults, which makes the change after the failed read visible.
    EXPECT_TRUE(o.fields.vacationvalueactive);
    // The key is well formed but names no row, and the result for that is 1; text that is no key
    // gives 6.
    EXPECT_EQ(o.ReadFromDB(key(5)), 1);
    // A read that finds nothing also wipes the defaults, so the object afterwards differs from a
    // new one. Whoever wants to go on with it as a new record has to start from a new object.
    EXPECT_FALSE(o.fields.vacationvalueactive);
    EXPECT_TRUE(o.fields.overtimerule_nr.isEmpty());
    EXPECT_TRUE(o.fields.workmodelweek_nr.isEmpty());
}

// ---- employments and the cancel cascade

TEST_F(WtObjectsDbTest, EmploymentWithoutRemindersIsCancelledYetReportsFalse)
{
    createLevelTable(QStringLiteral("employments"));
    // Cancelling an employment also touches its reminders, so this table has to exist even for the
    // employment that has none.
    createLevelTable(QStringLiteral("reminders"));
    for (int n : {1, 2}) {
        TWTObjectEmploymentDB o(main);
        o.fields.employment_nr = key(n);
        o.fields.user_nr = kUser;
        o.fields.date_start = EncodeDate(2024, 1, 1);
        ASSERT_EQ(o.WriteToDB(true), 0);
        // References that the test did not set hold the none key in the object as well, not an
        // empty text.
        EXPECT_EQ(o.fields.department_nr, kNone);
        EXPECT_EQ(o.fields.companysite_nr, kNone);
    }
    // A reminder names its object by table and key. This one belongs to employment 2, so
    // employment 1 stays without.
    exec(QStringLiteral("insert into reminders (reminder_nr,tablename,object_nr) values (?,?,?)"),
         {key(50), QStringLiteral("employments"), key(2)});

    // Gives the cancellation time of a row. The -1 for a missing row is far from every time
    // expected here, so a row that had vanished would fail the checks.
    const auto cancelled = [&](const QString &table, const QString &column, const QString &k) {
        auto q = row(table, column, k, QStringLiteral("storniert"));
        return q->IsEmpty() ? TDateTime(-1) : q->Fields(0).AsDateTime();
    };

    // The result depends on the reminders: it is false although the employment itself gets
    // cancelled. A caller cannot take false to mean that nothing happened.
    EXPECT_FALSE(TWTObjectEmploymentDB::DeleteFromDB(key(1), main)) << "no reminder found";
    const TDateTime first = cancelled(QStringLiteral("employments"), QStringLiteral("employment_nr"), key(1));
    EXPECT_NEAR(first.days(), now().days(), 1e-6) << "the employment is cancelled anyway";

    // One minute passes, so a second cancellation would write a later time; the equal times below
    // show that the first was kept.
    clock->advanceMSecs(60'000);
    EXPECT_FALSE(TWTObjectEmploymentDB::DeleteFromDB(key(1), main));
    EXPECT_EQ(cancelled(QStringLiteral("employments"), QStringLiteral("employment_nr"), key(1)).days(), first.days())
        << "a cancelled row is not cancelled again";

    // Employment 2 has a reminder, so the call returns true and cancels the reminder at the
    // advanced time.
    EXPECT_TRUE(TWTObjectEmploymentDB::DeleteFromDB(key(2), main));
    EXPECT_NEAR(cancelled(QStringLiteral("reminders"), QStringLiteral("reminder_nr"), key(50)).days(), now().days(),
                1e-6);

    // Read by key, a cancelled employment is still there.
    TWTObjectEmploymentDB back(main);
    ASSERT_EQ(back.ReadFromDB(key(1)), 0);
    // Both times were read from the same column, so they can be compared exactly.
    EXPECT_EQ(back.fields.canceled.days(), first.days());
}

// ---- vacation requests

TEST_F(WtObjectsDbTest, VacationRequestNeedsItsPeopleAndFillsTheOthersWithTheNoneKey)
{
    createLevelTable(QStringLiteral("vacationrequests"));
    // Fills exactly the fields a request cannot do without; each entry of gaps then takes one of
    // them away.
    const auto request = [](TWTObjectVacationrequestDB &o) {
        o.fields.vacationrequest_nr = key(1);
        o.fields.user_nr = kUser;
        o.fields.absencetype_nr = key(20);
        o.fields.supervisor_nr = key(30);
        o.fields.date_begin = EncodeDate(2024, 7, 1);
        o.fields.date_end = EncodeDate(2024, 7, 12);
    };
    // Keys are emptied and dates set to 0, the value for no date. As each function removes a
    // single field, every refusal can be traced to that field.
    const std::function<void(TWTVacationRequestData &)> gaps[] = {
        [](TWTVacationRequestData &r) { r.supervisor_nr.clear(); },
        [](TWTVacationRequestData &r) { r.absencetype_nr.clear(); },
        [](TWTVacationRequestData &r) { r.user_nr.clear(); },
        [](TWTVacationRequestData &r) { r.date_begin = 0; },
        [](TWTVacationRequestData &r) { r.date_end = 0; },
    };
    // A new, complete object in each round keeps the gaps from adding up.
    for (const auto &gap : gaps) {
        TWTObjectVacationrequestDB o(main);
        request(o);
        gap(o.fields);
        EXPECT_EQ(o.WriteToDB(true), 4);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from vacationrequests")), 0);

    TWTObjectVacationrequestDB o(main);
    // The same fields without a gap. Substitute, second supervisor and department are still not
    // set, and the write must accept that.
    request(o);
    ASSERT_EQ(o.WriteToDB(true), 0);
    // The three optional references are stored as the none key, while the supervisor that was
    // given stays as it is.
    auto q = row(QStringLiteral("vacationrequests"), QStringLiteral("vacationrequest_nr"), key(1),
                 QStringLiteral("substitute_nr,supervisor2_nr,department_nr,supervisor_nr"));
    EXPECT_EQ(q->Fields(0).AsString(), kNone);
    EXPECT_EQ(q->Fields(1).AsString(), kNone);
    EXPECT_EQ(q->Fields(2).AsString(), kNone);
    EXPECT_EQ(q->Fields(3).AsString(), key(30));
}

TEST_F(WtObjectsDbTest, VacationRequestIsCancelledOnlyDirectly)
{
    createLevelTable(QStringLiteral("vacationrequests"));
    TWTObjectVacationrequestDB o(main);
    EXPECT_EQ(o.DBTablename(), QStringLiteral("vacationrequests"));
    o.fields.user_nr = kUser;
    // The skeleton insert works with the user alone, although WriteToDB would refuse this object:
    // supervisor, absence type and both dates are missing.
    const QString k = o.AddToDB();
    ASSERT_FALSE(k.isEmpty());
    auto q = row(QStringLiteral("vacationrequests"), QStringLiteral("vacationrequest_nr"), k,
                 QStringLiteral("date_created,user_nr"));
    // A stamp skeleton, by contrast, stores the full time of its creation.
    EXPECT_EQ(q->Fields(0).AsDateTime().days(), Today().days()) << "a request is created on a date, without time";
    EXPECT_EQ(q->Fields(1).AsString(), kUser);

    // For requests the static call cancels nothing and returns false, with a good key and a live
    // row in place. The query after it makes sure the row really stayed live.
    EXPECT_FALSE(TWTObjectVacationrequestDB::DeleteFromDB(k, main));
    EXPECT_TRUE(row(QStringLiteral("vacationrequests"), QStringLiteral("vacationrequest_nr"), k,
                    QStringLiteral("storniert"))
                    ->Fields(0)
                    .IsNull());
    // The call on the object does cancel the request.
    EXPECT_TRUE(o.DeleteFromDBDirect(k));
    EXPECT_FALSE(row(QStringLiteral("vacationrequests"), QStringLiteral("vacationrequest_nr"), k,
                     QStringLiteral("storniert"))
                     ->Fields(0)
                     .IsNull());
    // Only a live row can be cancelled, so the second call finds nothing and returns false.
    EXPECT_FALSE(o.DeleteFromDBDirect(k)) << "no live row left";
}

// ---- rules, bookings, departments

TEST_F(WtObjectsDbTest, BreakRuleListHoldsNamesInOrderAndDefaultsElsewhere)
{
    createLevelTable(QStringLiteral("breaktimerules"));
    // The keys run against the names: "Erste" has key 3 and "Zweite" key 1, so the expected order
    // 3, 1 can only come from sorting by name. "Abgelaufen" would be first but is cancelled.
    const struct {
        int n;
        const char *name;
        bool cancelled;
    } rules[] = {{1, "Zweite", false}, {2, "Abgelaufen", true}, {3, "Erste", false}};
    for (const auto &r : rules) {
        TWTObjectBreaktimeruleDB o(main);
        o.fields.breaktimerule_nr = key(r.n);
        o.fields.breakrulename = QLatin1String(r.name);
        // These three values differ from the defaults of a new rule. When the list objects show
        // true, wtbrmAuto and 0 instead, it is clear that the list did not read the columns.
        o.fields.active = false;
        o.fields.breakrulemode = wtbrmWarning;
        o.fields.rule1_workhours = 6;
        if (r.cancelled)
            o.fields.canceled = now();
        ASSERT_EQ(o.WriteToDB(true), 0);
    }
    TWTObjectBreaktimeruleDB rulesDb(main);
    TKLObjectList list;
    ASSERT_EQ(rulesDb.GetList(&list, QString()), 2);
    EXPECT_EQ(list.Keys(), (QStringList{key(3), key(1)}));
    // The position in the list follows the name, so the first entry is the rule with key 3.
    const auto *first = static_cast<TWTObjectBreaktimerule *>(list.At(0));
    EXPECT_EQ(first->fields.breakrulename, QStringLiteral("Erste"));
    EXPECT_TRUE(first->fields.active);
    EXPECT_EQ(first->fields.breakrulemode, wtbrmAuto);
    EXPECT_EQ(first->fields.rule1_workhours, 0.0);
}

TEST_F(WtObjectsDbTest, OvertimeBookingNeedsAnAccountKey)
{
    createLevelTable(QStringLiteral("overtimes"));
    // An empty account and a text that is no key are treated alike. The result is 4 and not 6,
    // because the booking's own key is good and only the reference fails.
    for (const QString &account : {QString(), QStringLiteral("Konto 1")}) {
        TWTObjectOvertimeDB o(main);
        o.fields.overtime_nr = key(1);
        o.fields.overtimeaccount_nr = account;
        EXPECT_EQ(o.WriteToDB(true), 4) << account.toStdString();
    }
    TWTObjectOvertimeDB o(main);
    o.fields.overtime_nr = key(1);
    o.fields.overtimeaccount_nr = key(2);
    o.fields.totalhours = 2.5;
    EXPECT_EQ(o.WriteToDB(true), 0);
    // 2.5 can be represented exactly in binary, so the value is compared without a tolerance.
    EXPECT_EQ(row(QStringLiteral("overtimes"), QStringLiteral("overtime_nr"), key(1), QStringLiteral("totalhours"))
                  ->Fields(0)
                  .AsFloat(),
              2.5);
}

TEST_F(WtObjectsDbTest, DepartmentIsCancelledDirectlyAndKeepsItsStampsOnUnchangedWrites)
{
    createLevelTable(QStringLiteral("departments"));
    TWTObjectDepartmentDB o(main);
    o.fields.department_nr = key(1);
    o.fields.departmentname = QStringLiteral("Lager");
    // Emptied explicitly, so the none key checked below has to come from the write.
    o.fields.companysite_nr.clear();
    ASSERT_EQ(o.WriteToDB(true), 0);
    EXPECT_EQ(o.fields.companysite_nr, kNone);
    // Kept as the reference for the two later writes, one of which must leave the stamp alone and
    // one renew it.
    const TDateTime stamped = o.fields.lastchange;
    EXPECT_EQ(o.fields.lastchangeby_nr, kNone);

    // Without UpdateLastChange a written record keeps its change stamp.
    clock->advanceMSecs(3'600'000);
    TKLCurrentUser user;
    user.userNr = kUser;
    KLSetCurrentUser(user);
    o.fields.departmentname = QStringLiteral("Versand");
    // The new name is stored all the same, as the row read at the end shows; false affects the
    // change stamp only.
    ASSERT_EQ(o.WriteToDB(false), 0);
    EXPECT_EQ(o.fields.lastchange.days(), stamped.days());
    EXPECT_EQ(o.fields.lastchangeby_nr, kNone);
    ASSERT_EQ(o.WriteToDB(true), 0);
    // The name is the same as in the write before, so it is the argument and not a change in the
    // data that renews the stamp.
    EXPECT_GT(o.fields.lastchange.days(), stamped.days());
    EXPECT_EQ(o.fields.lastchangeby_nr, kUser);

    EXPECT_TRUE(o.DeleteFromDBDirect(key(1)));
    auto q = row(QStringLiteral("departments"), QStringLiteral("department_nr"), key(1),
                 QStringLiteral("storniert,departmentname"));
    // Cancelling uses the advanced clock and leaves the other columns of the row alone.
    EXPECT_NEAR(q->Fields(0).AsDateTime().days(), now().days(), 1e-6);
    EXPECT_EQ(q->Fields(1).AsString(), QStringLiteral("Versand"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from departments")), 1) << "rows are never deleted";
}

TEST_F(WtObjectsDbTest, WritesStoreTheNoneKeyForMissingReferences)
{
    createLevelTable(QStringLiteral("worktimetotals"));
    createLevelTable(QStringLiteral("workplaces"));
    createLevelTable(QStringLiteral("absenceblocks"));

    TWTObjectWorktimetotalDB total(main);
    total.fields.worktimetotal_nr = key(1);
    total.fields.user_nr = kUser;
    // The three references of a day are tried with the none key, with a real key that must be
    // kept, and with monthtotalrequest_nr, which the test does not set.
    total.fields.workmodelweek_nr = kNone;
    total.fields.absencetype_nr = key(2);
    ASSERT_EQ(total.WriteToDB(true), 0);
    auto q = row(QStringLiteral("worktimetotals"), QStringLiteral("worktimetotal_nr"), key(1),
                 QStringLiteral("workmodelweek_nr,absencetype_nr,monthtotalrequest_nr,overtime_nr"));
    EXPECT_EQ(q->Fields(0).AsString(), kNone);
    EXPECT_EQ(q->Fields(1).AsString(), key(2));
    EXPECT_EQ(q->Fields(2).AsString(), kNone);
    // overtime_nr is not set either, but it stays NULL, so a query for days without a booking must
    // not look for the none key.
    EXPECT_TRUE(q->Fields(3).IsNull()) << "only the three references of a day are filled in";

    TWTObjectWorkplaceDB place(main);
    place.fields.workplace_nr = key(1);
    place.fields.companysite_nr.clear();
    // A reference that is given must survive the write that fills in the one beside it.
    place.fields.department_nr = key(3);
    ASSERT_EQ(place.WriteToDB(true), 0);
    q = row(QStringLiteral("workplaces"), QStringLiteral("workplace_nr"), key(1),
            QStringLiteral("companysite_nr,department_nr,active"));
    EXPECT_EQ(q->Fields(0).AsString(), kNone);
    EXPECT_EQ(q->Fields(1).AsString(), key(3));
    // The test does not set this field: a new workplace is active.
    EXPECT_EQ(q->Fields(2).AsInteger(), 1);

    // An absence block is requested when it is created unless a date is given.
    TWTObjectAbsenceblockDB block(main);
    block.fields.absenceblock_nr = key(1);
    block.fields.user_nr = kUser;
    // Lies before the fixed time of 5 March 2024, so the requested date checked below can only
    // have been taken from the creation date and not from the clock.
    block.fields.datecreated = EncodeDateTime(2024, 2, 1, 10, 0, 0);
    ASSERT_EQ(block.WriteToDB(true), 0);
    EXPECT_EQ(block.fields.date_requested.days(), EncodeDateTime(2024, 2, 1, 10, 0, 0).days());
    EXPECT_EQ(block.fields.absencetype_nr, kNone);
}

// ---- keys

TEST_F(WtObjectsDbTest, KeysThatAreNoGuidsAreRefused)
{
    createLevelTable(QStringLiteral("departments"));
    // Contains quotes and does not have the form of a key, so every call below has to refuse it.
    const QString bad = QStringLiteral("x' or '1'='1");
    // Inserted past the class, so there is a live row that the refused calls could have changed.
    exec(QStringLiteral("insert into departments (department_nr,departmentname) values (?,?)"),
         {key(1), QStringLiteral("Bleibt")});
    TWTObjectDepartmentDB o(main);
    // 6 is the result for text that is no key, different from 1 for a good key without a row.
    EXPECT_EQ(o.ReadFromDB(bad), 6);
    o.fields.department_nr = bad;
    EXPECT_EQ(o.WriteToDB(true), 6);
    // The object still holds the bad key. AddToDB refuses it and does not replace it with a new
    // one.
    EXPECT_TRUE(o.AddToDB().isEmpty());
    EXPECT_FALSE(TWTObjectDepartmentDB::DeleteFromDB(bad, main));
    EXPECT_FALSE(o.DeleteFromDBDirect(bad));
    // Still one row, so neither the write nor the skeleton insert added anything; the count of
    // live rows after it shows that neither delete call cancelled the department.
    EXPECT_EQ(count(QStringLiteral("select count(*) from departments")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from departments where storniert is null")), 1);
}

} // namespace
