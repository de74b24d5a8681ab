// The work-time object classes without a server: names, SQL texts, the
// defaults of new objects, and the refusals that must not reach the database
// (seen through the recording driver).
#include "wtobjects.h"

#include "dbparams.h"
#include "kl_clock.h"
#include "kl_recordingconnection.h"
#include "kl_recordingdriver.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "wtincludes.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>

using namespace kl;

namespace {

// Well-formed but reserved key that some reference fields hold in a new object. It differs from an
// empty string, so a check against kNone fails for a field that was merely left unset.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// One row of the class table. make hands out the object as a TKLObject, and listSql and objectSql
// cast it back to the concrete class. They must therefore only get an object built by the make of
// the same row; any other would make the static_cast undefined behaviour.
struct ClassCase {
    const char *objectname;
    const char *table;
    const char *key;
    const char *listColumns;
    std::function<std::unique_ptr<TKLObject>()> make;
    std::function<QString(TKLObject &)> listSql;
    std::function<QString(TKLObject &)> objectSql;
};

// Ties the expected texts to one concrete class, so the casts in the two SQL lambdas always match
// the type that make creates. DB needs a default constructor and TKLObject as a base. The texts
// are kept as bare pointers, so pass string literals or something else that outlives the table.
template <typename DB>
ClassCase classCase(const char *objectname, const char *table, const char *key, const char *listColumns)
{
    return {objectname,
            table,
            key,
            listColumns,
            [] { return std::make_unique<DB>(); },
            [](TKLObject &o) { return static_cast<DB &>(o).GetListSQL(); },
            [](TKLObject &o) { return static_cast<DB &>(o).GetObjectSQL(); }};
}

const std::vector<ClassCase> &classCases()
{
    // Built on the first call and never changed afterwards, so references into it stay valid for
    // the whole run. A new row is picked up by the parameterised test without further edits, but
    // its objectname must be unique because it becomes the test's name.
    static const std::vector<ClassCase> all = {
        classCase<TWTObjectVacationaccountDB>("vacationaccount", "vacationaccounts", "vacationaccount_nr",
                                              "vacationaccount_nr,user_nr"),
        classCase<TWTObjectVacationrequestDB>("vacationrequest", "vacationrequests", "vacationrequest_nr",
                                              "vacationrequest_nr,user_nr"),
        classCase<TWTObjectOvertimeaccountDB>("overtimeaccount", "overtimeaccounts", "overtimeaccount_nr",
                                              "overtimeaccount_nr,user_nr"),
        classCase<TWTObjectOvertimeDB>("overtime", "overtimes", "overtime_nr", "overtime_nr,overtimeaccount_nr"),
        classCase<TWTObjectOvertimeruleDB>("overtimerule", "overtimerules", "overtimerule_nr",
                                           "overtimerule_nr,rulename"),
        classCase<TWTObjectBreaktimeruleDB>("breaktimerule", "breaktimerules", "breaktimerule_nr",
                                            "breaktimerule_nr,breakrulename"),
        classCase<TWTObjectWorktimestampDB>("worktimestamp", "worktimestamps", "worktimestamp_nr",
                                            "worktimestamp_nr,user_nr,stamptime"),
        classCase<TWTObjectWorktimetotalDB>("worktimetotal", "worktimetotals", "worktimetotal_nr",
                                            "worktimetotal_nr,user_nr,fromtime,tilltime"),
        classCase<TWTObjectAbsencedayDB>("absenceday", "absencedays", "absenceday_nr", "absenceday_nr,user_nr"),
        classCase<TWTObjectAbsenceblockDB>("absenceblock", "absenceblocks", "absenceblock_nr",
                                           "absenceblock_nr,user_nr"),
        classCase<TWTObjectWorkmodelDayDB>("workmodelday", "workmodeldays", "workmodelday_nr", "workmodelday_nr"),
        classCase<TWTObjectWorkmodelWeekDB>("workmodelweek", "workmodelweeks", "workmodelweek_nr",
                                            "workmodelweek_nr"),
        classCase<TWTObjectEmploymentDB>("employment", "employments", "employment_nr", "employment_nr,user_nr"),
        classCase<TWTObjectCompanySiteDB>("companysite", "companysites", "companysite_nr", "companysite_nr"),
        classCase<TWTObjectDepartmentDB>("department", "departments", "department_nr",
                                         "department_nr,companysite_nr"),
        classCase<TWTObjectWorkplaceDB>("workplace", "workplaces", "workplace_nr",
                                        "workplace_nr,companysite_nr,department_nr"),
    };
    return all;
}

// The parameter is an index into classCases() rather than the row itself, since a row holds
// function objects that could not be printed usefully on failure.
class WtObjectClass : public ::testing::TestWithParam<size_t> {};

TEST_P(WtObjectClass, NamesAndSqlTexts)
{
    const ClassCase &c = classCases()[GetParam()];
    std::unique_ptr<TKLObject> o = c.make();
    EXPECT_EQ(o->Objectname(), QLatin1String(c.objectname));
    EXPECT_EQ(o->DBTablename(), QLatin1String(c.table));
    EXPECT_EQ(o->PrimaryKey(), QLatin1String(c.key));
    // For overtime this expects "select overtime_nr,overtimeaccount_nr from overtimes where
    // storniert is null". The comparison is exact, so column order and spacing count, and
    // cancelled rows must stay out of the list.
    EXPECT_EQ(c.listSql(*o), QStringLiteral("select %1 from %2 where storniert is null")
                                 .arg(QLatin1String(c.listColumns), QLatin1String(c.table)));

    // Every column but the local stamps, the stamps under their column names.
    const QString objectSql = c.objectSql(*o);
    // The comma after the key makes sure the whole column name is matched and not just the
    // beginning of a longer one.
    const QString head = QStringLiteral("select ") + QLatin1String(c.key) + u',';
    // Unlike the list text, the object text has no where clause and ends in a blank directly after
    // the table name. The fixed order of the six stamp columns is part of the check.
    const QString tail = QStringLiteral(",date_created,creator_nr,lastchange,lastchangeby_nr,storniert,storniertvon_nr "
                                        "from ") +
                         QLatin1String(c.table) + u' ';
    EXPECT_TRUE(objectSql.startsWith(head)) << objectSql.toStdString();
    EXPECT_TRUE(objectSql.endsWith(tail)) << objectSql.toStdString();
    EXPECT_FALSE(objectSql.contains(QStringLiteral("_lastread"))) << objectSql.toStdString();
    EXPECT_FALSE(objectSql.contains(QStringLiteral("_lastwrite"))) << objectSql.toStdString();
    EXPECT_FALSE(objectSql.contains(QStringLiteral("canceled"))) << objectSql.toStdString();
    // Two fields are left out and n columns are separated by n - 1 commas, hence the 3: with 12
    // fields, 10 columns remain and 9 commas are expected. A column expression that contained a
    // comma itself would upset this count.
    EXPECT_EQ(objectSql.count(u','), int(o->DataTypeInfo()->size()) - 3) << "all fields but the two local stamps";
}

// Range leaves out its end value, so the indexes run from 0 to size - 1.
INSTANTIATE_TEST_SUITE_P(WtObjects, WtObjectClass, ::testing::Range<size_t>(0, classCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, which limits what an objectname may contain here.
                             return std::string(classCases()[info.param].objectname);
                         });

// Firebird refuses the reserved word unquoted; the escape reaches every server as its own quoting.
TEST(WtObjectSql, TheYearColumnIsNamedThroughTheIdentifierEscape)
{
    TWTObjectVacationaccountDB account;
    // The escape is still unexpanded in the text the object returns, so the expected start holds
    // the braces literally and is the same for every server.
    EXPECT_TRUE(account.GetObjectSQL().startsWith(QStringLiteral("select vacationaccount_nr,user_nr,{id year},date_begin,")))
        << account.GetObjectSQL().toStdString();
}

class WtObjectDefaults : public ::testing::Test {
protected:
    // Time stands still for each test, so the creation stamp and a later Now() can be compared for
    // exact equality. The clock must be declared before scopedClock, which is initialised from it.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(
        QDateTime(QDate(2024, 3, 5), QTime(9, 15), QTimeZone::systemTimeZone()));
    ScopedClock scopedClock{clock};
};

TEST_F(WtObjectDefaults, NewObjectsCarryCreatorTimeAndTheirEntityDefaults)
{
    TKLCurrentUser user;
    user.userNr = QStringLiteral("{00000900-0000-4000-8000-000000000000}");
    // Must come before the first object is made, because the creator is filled in during
    // construction.
    KLSetCurrentUser(user);

    TWTObjectWorkmodelWeek week;
    EXPECT_EQ(week.fields.creator_nr, user.userNr);
    EXPECT_EQ(week.fields.datecreated.days(), Now().days());
    EXPECT_EQ(week.fields.overtimerule_nr, QStringLiteral("{5CA94272-97A3-4345-BF19-731339D1289E}"));
    EXPECT_EQ(week.fields.breaktimerule_nr, QStringLiteral("{2AEDD884-7A28-423B-B654-59D8289B2404}"));
    EXPECT_TRUE(week.fields.vacationvalueactive);
    EXPECT_FALSE(week.fields.active) << "not among the week model's defaults";

    TWTObjectBreaktimerule rule;
    EXPECT_TRUE(rule.fields.active);
    EXPECT_EQ(rule.fields.breakrulemode, wtbrmAuto);

    TWTObjectOvertimerule overtimeRule;
    EXPECT_TRUE(overtimeRule.fields.active);
    EXPECT_EQ(overtimeRule.fields.factor_saturday, 100);
    EXPECT_EQ(overtimeRule.fields.factor_sunday, 100);
    EXPECT_EQ(overtimeRule.fields.factor_holiday, 100);
    EXPECT_EQ(overtimeRule.fields.factor_extracharge50, 0);

    TWTObjectOvertime booking;
    EXPECT_FALSE(booking.fields.manualentry);

    TWTObjectAbsenceday day;
    EXPECT_EQ(day.fields.absencetype_nr, kNone);
    TWTObjectAbsenceblock block;
    EXPECT_EQ(block.fields.absencetype_nr, kNone);
    // The start date begins at zero and does not pick up the fixed clock's time, unlike
    // datecreated.
    EXPECT_EQ(block.fields.date_from.days(), 0.0);

    TWTObjectWorkmodelDay dayModel;
    EXPECT_TRUE(dayModel.fields.active);
    EXPECT_EQ(dayModel.fields.flexibreakhours, 0.0);

    TWTObjectCompanySite site;
    EXPECT_TRUE(site.fields.active);
    TWTObjectDepartment department;
    EXPECT_TRUE(department.fields.active);
    EXPECT_EQ(department.fields.companysite_nr, kNone);
    TWTObjectWorkplace workplace;
    EXPECT_TRUE(workplace.fields.active);
    EXPECT_EQ(workplace.fields.companysite_nr, kNone);
    EXPECT_EQ(workplace.fields.department_nr, kNone);

    // Entities without defaults of their own: creator and time only; keys stay empty.
    TWTObjectEmployment employment;
    EXPECT_EQ(employment.fields.creator_nr, user.userNr);
    EXPECT_TRUE(employment.fields.department_nr.isEmpty());
    EXPECT_TRUE(employment.fields.employment_nr.isEmpty());
    // The current user is shared state that would otherwise reach into later tests. The checks
    // above are EXPECTs, which carry on after a failure, so this line is still reached when one of
    // them fails.
    KLClearCurrentUser();

    TWTObjectVacationaccount account;
    EXPECT_TRUE(account.fields.creator_nr.isEmpty()) << "nobody signed in";
}

TEST_F(WtObjectDefaults, ClearRestoresTheDefaultsAndAJsonCopyStartsUnchanged)
{
    TWTObjectBreaktimerule rule;
    rule.fields.breakrulename = QStringLiteral("Pause");
    rule.fields.active = false;
    // Clear goes back to the state of a new object, not to all zeros: the name becomes empty,
    // while active turns true again.
    rule.Clear();
    EXPECT_TRUE(rule.fields.breakrulename.isEmpty());
    EXPECT_TRUE(rule.fields.active);

    rule.fields.breaktimerule_nr = QStringLiteral("{00000001-0000-4000-8000-000000000000}");
    rule.fields.rule1_workhours = 6;
    rule.fields.rule1_breakminutes = 30;
    // The source was edited after Clear, yet the copy must count as unchanged: JSON carries the
    // values, and the copy takes them as its own starting point. The 30 proves that they arrived,
    // and the assignment of 45 below shows that a plain field write is noticed.
    auto copy = WTObjectCreateFromJSON<TWTObjectBreaktimerule>(rule.ToJSONString());
    EXPECT_FALSE(copy->HasChanged());
    EXPECT_EQ(copy->fields.rule1_breakminutes, 30);
    EXPECT_EQ(copy->UUID(), rule.fields.breaktimerule_nr);
    copy->fields.rule1_breakminutes = 45;
    EXPECT_TRUE(copy->HasChanged());
}

TEST_F(WtObjectDefaults, ObjectsCreatedIntoAListAreFoundUnderTheirKey)
{
    TKLObjectList list;
    const QString k = QStringLiteral("{00000003-0000-4000-8000-000000000000}");
    // The constructor enters the object into the list by itself, so the returned pointer is not
    // kept and Find is the way back to it.
    new TWTObjectCompanySite(k, &list);
    ASSERT_EQ(list.Count(), 1);
    // The cast gives null both for a missing key and for an object of another class, so the ASSERT
    // below covers both before the pointer is used.
    auto *site = dynamic_cast<TWTObjectCompanySite *>(list.Find(k));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->fields.companysite_nr, k);
    EXPECT_TRUE(site->fields.active);
}

// Refusals run no statement: seen on a connection whose driver records them.
class WtObjectRecorded : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn.SetName(QStringLiteral("adcRecording"));
        conn.SetParams(test::recordingConnectionParams(kldbtPostgreSQL));
        conn.AfterConnect = [](TKLADConnection &) {};
        // The capture copies the shared pointer, so the driver writes to the same log that the
        // tests read, without holding on to the fixture itself.
        conn.DriverFactoryForTests = [log = log](int) { return new test::TRecordingDriver(log); };
        // The answer has to be in place before Open, as must the parameters, the hook and the
        // driver factory above.
        log->answerValue(QStringLiteral("select system_nr from"), QStringLiteral("{0A0A0A0A-0000-0000-0000-000000000001}"));
        conn.Open();
        ASSERT_TRUE(conn.Connected());
        // Drops what was recorded while connecting, so that the log afterwards holds only
        // statements caused by the test body.
        log->clearStatements();
    }
    void TearDown() override { conn.Close(); }

    // Declared before conn and therefore destroyed after it. The notifier below goes first, but
    // TearDown has closed the connection by then.
    std::shared_ptr<test::TRecordingLog> log = std::make_shared<test::TRecordingLog>();
    TKLADConnection conn;
    std::shared_ptr<test::RecordingNotifier> notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notes};
};

TEST_F(WtObjectRecorded, BadKeysAndMissingValuesRunNoStatement)
{
    const QString bad = QStringLiteral("1'; drop table worktimestamps; --");
    TWTObjectWorktimestampDB stamp(&conn);
    // 6 is the answer to a malformed key, for reading as well as for writing. The delete functions
    // report the same refusal as false, both the member and the static ones that take the
    // connection as an argument.
    EXPECT_EQ(stamp.ReadFromDB(bad), 6);
    stamp.fields.worktimestamp_nr = bad;
    EXPECT_EQ(stamp.WriteToDB(true), 6);
    EXPECT_FALSE(stamp.DeleteFromDBDirect(bad));
    EXPECT_FALSE(TWTObjectWorktimestampDB::DeleteFromDB(bad, &conn));
    EXPECT_FALSE(TWTObjectEmploymentDB::DeleteFromDB(bad, &conn));

    TWTObjectVacationaccountDB account(&conn);
    account.fields.vacationaccount_nr = QStringLiteral("{00000001-0000-4000-8000-000000000000}");
    account.fields.user_nr = QStringLiteral("{00000002-0000-4000-8000-000000000000}");
    account.fields.year = 2020;
    // Both keys are well formed here, so the result is 4 and not 6: the record is turned down for
    // its content, not for its key.
    EXPECT_EQ(account.WriteToDB(true), 4);

    TWTObjectVacationrequestDB request(&conn);
    EXPECT_FALSE(TWTObjectVacationrequestDB::DeleteFromDB(QStringLiteral("{00000001-0000-4000-8000-000000000000}"),
                                                          &conn));
    // One check covers all calls above, and on failure it prints the recorded statements to show
    // which call got through.
    EXPECT_TRUE(log->texts().isEmpty()) << log->texts().join(u'\n').toStdString();
}

TEST_F(WtObjectRecorded, KeysReachTheStatementsAsBoundValues)
{
    const QString k = QStringLiteral("{00000001-0000-4000-8000-000000000000}");
    TWTObjectWorktimestampDB stamp(&conn);
    EXPECT_EQ(stamp.ReadFromDB(k), 1);
    const QStringList texts = log->texts();
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(texts.isEmpty());
    for (const QString &t : texts)
        EXPECT_FALSE(t.contains(k)) << t.toStdString();
    // The other half of the proof: the key is absent from the texts, so it must turn up among the
    // bound values. A read that lost the key altogether would pass the loop but fail here.
    EXPECT_TRUE(log->lastContaining(QStringLiteral("from worktimestamps")).values.contains(k));
}

} // namespace
