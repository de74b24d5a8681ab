// The break-time rules, overtime rules and company sites read from tables of
// the current schema on each server: what is loaded (cancelled rows never,
// inactive rules always, sites and departments only when a live employment
// names them unless all are asked for), in which order, with which values,
// from which connection, and the lookups by key.

#include "wtbreaktimerules.h"
#include "wtcompanysites.h"
#include "wtovertimerules.h"
#include "wtrulelists.h"

#include "dbexec.h"
#include "fileutil.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "klfuncs_log.h"
#include "sysinfo.h"
#include "wtmodels_testtables.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Rule keys.
const QString kGermany = QStringLiteral("{2AEDD884-7A28-423B-B654-59D8289B2404}");
// Set up as the inactive rule in the value tests. The connection, replacement and NULL tests use
// it only as a second key beside kGermany.
const QString kResting = QStringLiteral("{3B0F5D11-9C2E-4A51-8E0D-6A1F0E7C2B11}");
const QString kRetired = QStringLiteral("{4C1E6E22-AD3F-4B62-9F1E-7B2A1F8D3C22}");
// Stands for the row whose stored modes have no counterpart in the program. The break rule test
// looks it up in lower case, so the letters in this key matter.
const QString kOddModes = QStringLiteral("{5D2F7F33-BE40-4C73-A02F-8C3B209E4D33}");

// Site and department keys.
const QString kBerlin = QStringLiteral("{6E308044-CF51-4D84-B130-9D4C31AF5E44}");
const QString kAachen = QStringLiteral("{7F419155-D062-4E95-C241-AE5D42B06F55}");
// Closed means active = 0, while kGone below is an active site with a cancellation stamp. The two
// cover separate reasons for leaving a site out.
const QString kClosed = QStringLiteral("{80529266-E173-4FA6-D352-BF6E53C17066}");
const QString kGone = QStringLiteral("{91630377-F284-40B7-E463-C07F64D28177}");
const QString kSales = QStringLiteral("{A2741488-0395-41C8-F574-D18075E39288}");
const QString kStore = QStringLiteral("{B3852599-14A6-42D9-0685-E29186F4A399}");
const QString kIdle = QStringLiteral("{C49636AA-25B7-43EA-1796-F3A297059BAA}");
const QString kAachenLab = QStringLiteral("{D5A747BB-36C8-44FB-28A7-04B3A8160CBB}");
const QString kDormant = QStringLiteral("{E6B858CC-47D9-450C-39B8-15C4B9271DCC}");

// Fixture of the tests below. The lists are the globals gBreaktimerules, gOvertimeRules and
// gCompanysites, created anew for each test and empty until the first read or lookup. Rows are
// therefore inserted first and the list is filled afterwards.
class WTRuleListsDb : public MainDbTest {
protected:
    // The rule, site and employment tables as the current schema has them.
    void createTables(TKLADConnection *adc)
    {
        // The column types depend on the server under test, so they are worked out by the callback
        // for each type name. The connection is a parameter because one test builds the same
        // tables in a second database.
        const QStringList failed = CreateWTModelTables(
            adc, [this](const QString &type) { return WTModelColumnType(server(), dateTimeType(), type); },
            {QStringLiteral("breaktimerules"), QStringLiteral("overtimerules"), QStringLiteral("companysites"),
             QStringLiteral("departments"), QStringLiteral("employments")});
        // ADD_FAILURE does not stop the test, so the text of each failed table is reported instead
        // of just the first.
        for (const QString &failure : failed)
            ADD_FAILURE() << failure.toStdString();
    }

    void SetUp() override
    {
        // The common log goes to a folder of the test's own.
        programPath = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/bin/wtrules"));
        ResetCommonLog();
        // logHas looks through the recent lines, so those left by an earlier test must go first.
        // Otherwise a check that a key was not logged could fail because of another test's rows.
        ClearRecentLogLines();
        MainDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the code would go on to create tables although the base setup did not finish.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTables(main);
        // Creating the lists reads nothing: the tests find Count() at 0 before their first lookup.
        WTRuleListsCreate();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp has returned early, so this call can be
        // reached without WTRuleListsCreate having run. The lists go before the base class ends
        // its part.
        WTRuleListsFree();
        MainDbTest::TearDown();
        // The log is reset while the test's program path is still in force, and the path is given
        // back only after that. SetUp does it the other way round: path first, then reset.
        ResetCommonLog();
        programPath.reset();
    }

    // Whether a line of the common log since the test began has every text.
    static bool logHas(const QStringList &texts)
    {
        for (const QString &line : RecentLogLines()) {
            // Starts as true and is cleared by the first text that is absent, so one single line
            // must contain all the texts, in whatever order. Texts spread over two lines do not
            // count. The comparison is case-sensitive.
            bool all = true;
            for (const QString &t : texts)
                all = all && line.contains(t);
            if (all)
                return true;
        }
        return false;
    }

    TestHome home;
    // Declared after home, so it is destroyed before home if TearDown has not already reset it.
    // The path points into that folder.
    std::unique_ptr<ScopedProgramFilePath> programPath;

    // One fixed moment, used both as the cancellation time and as the start date of the
    // employments, so that no result depends on the clock.
    static QDateTime stamp() { return QDateTime(QDate(2024, 2, 1), QTime(10, 0)); }
    // 30 December 1899 is day zero of TDateTime, so a time on that date reads back as the bare
    // fraction of a day: 06:00 becomes 0.25 and 00:00 becomes 0.0. Another date would add whole
    // days to the value.
    static QDateTime timeOfDay(int h, int m) { return QDateTime(QDate(1899, 12, 30), QTime(h, m)); }

    // The tiers must be exactly six values, hours and minutes in turn for rules 1 to 3. With four
    // values before them and the mode after them they fill the eleven placeholders in column
    // order. The limits 10 and 15, minimumbreakmode 1 and hint 0 are the same for each row, and
    // the shortcut is the first two letters of the name, "De" for "Deutschland".
    void insertBreakRule(const QString &nr, const QString &name, int active, const QVariantList &tiers,
                         int breakrulemode = 1)
    {
        exec(QStringLiteral("insert into breaktimerules (breaktimerule_nr, breakrulename, breakruleshortcut, active, "
                            "maximumworkhoursday, minimumbreakminutes, minimumbreakmode, minimumbreakshowhint, "
                            "rule1_workhours, rule1_breakminutes, rule2_workhours, rule2_breakminutes, "
                            "rule3_workhours, rule3_breakminutes, breakrulemode) values "
                            "(?, ?, ?, ?, 10, 15, 1, 0, ?, ?, ?, ?, ?, ?, ?)"),
             QVariantList{nr, name, name.left(2), active} + tiers + QVariantList{breakrulemode});
    }

    void cancel(const QString &table, const QString &keyColumn, const QString &key)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text,
        // while the stamp and the key are bound. The row stays in the table, and only storniert
        // tells it from a live one.
        exec(QStringLiteral("update %1 set storniert = ? where %2 = ?").arg(table, keyColumn), {stamp(), key});
    }

    // No holiday calendar is set, so the loaded site must show empty calendar fields.
    void insertSite(const QString &nr, const QString &name, int active)
    {
        exec(QStringLiteral("insert into companysites (companysite_nr, sitename, active) values (?, ?, ?)"),
             {nr, name, active});
    }

    // The site given here is what a department belongs to. An employment that names it together
    // with another site does not change that.
    void insertDepartment(const QString &nr, const QString &name, const QString &site, int active)
    {
        exec(QStringLiteral("insert into departments (department_nr, departmentname, companysite_nr, active) "
                            "values (?, ?, ?, ?)"),
             {nr, name, site, active});
    }

    // Site and department are stored independently, and nothing here makes them match.
    // insertOrganisation uses this to pair Berlin with a department of Aachen.
    void insertEmployment(const QString &nr, const QString &site, const QString &department)
    {
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, companysite_nr, "
                            "department_nr) values (?, ?, ?, ?, ?)"),
             {nr, QStringLiteral("{0AB10000-0000-0000-0000-000000000001}"), stamp(), site, department});
    }

    // Sites and departments: Berlin (live employments in Sales and in a
    // department of Aachen, a cancelled one in Store), Aachen (only a
    // cancelled employment), a closed site and a cancelled site that both
    // have live employments.
    void insertOrganisation()
    {
        insertSite(kBerlin, QStringLiteral("Berlin"), 1);
        insertSite(kAachen, QStringLiteral("Aachen"), 1);
        insertSite(kClosed, QStringLiteral("Bonn"), 0);
        insertSite(kGone, QStringLiteral("Celle"), 1);
        cancel(QStringLiteral("companysites"), QStringLiteral("companysite_nr"), kGone);
        insertDepartment(kSales, QStringLiteral("Vertrieb"), kBerlin, 1);
        insertDepartment(kStore, QStringLiteral("Lager"), kBerlin, 1);
        // Archiv is inactive and Einkauf, next, is cancelled. Both belong to Berlin, so they would
        // show up in its list if their own state were ignored.
        insertDepartment(kIdle, QStringLiteral("Archiv"), kBerlin, 0);
        insertDepartment(kDormant, QStringLiteral("Einkauf"), kBerlin, 1);
        cancel(QStringLiteral("departments"), QStringLiteral("department_nr"), kDormant);
        insertDepartment(kAachenLab, QStringLiteral("Labor"), kAachen, 1);
        insertEmployment(QStringLiteral("{E0000000-0000-0000-0000-000000000001}"), kBerlin, kSales);
        // The mismatched pair: the employment is live, but Labor belongs to Aachen. It must
        // neither bring Labor into Berlin's list nor bring Aachen into the list of sites.
        insertEmployment(QStringLiteral("{E0000000-0000-0000-0000-000000000002}"), kBerlin, kAachenLab);
        insertEmployment(QStringLiteral("{E0000000-0000-0000-0000-000000000003}"), kBerlin, kStore);
        cancel(QStringLiteral("employments"), QStringLiteral("employment_nr"),
               QStringLiteral("{E0000000-0000-0000-0000-000000000003}"));
        insertEmployment(QStringLiteral("{E0000000-0000-0000-0000-000000000004}"), kAachen, kAachenLab);
        cancel(QStringLiteral("employments"), QStringLiteral("employment_nr"),
               QStringLiteral("{E0000000-0000-0000-0000-000000000004}"));
        // The closed and the cancelled site each get a live employment, so their absence from the
        // list can only come from their own state.
        insertEmployment(QStringLiteral("{E0000000-0000-0000-0000-000000000005}"), kClosed, kIdle);
        insertEmployment(QStringLiteral("{E0000000-0000-0000-0000-000000000006}"), kGone, kDormant);
        // These two give the inactive Archiv and the cancelled Einkauf live employments at Berlin.
        // Without them the two would be left out for lack of an employment, and the tests would
        // not show that their state counts.
        insertEmployment(QStringLiteral("{E0000000-0000-0000-0000-000000000007}"), kBerlin, kIdle);
        insertEmployment(QStringLiteral("{E0000000-0000-0000-0000-000000000008}"), kBerlin, kDormant);
    }

    static QStringList siteNames(const TWTCompanysites &sites)
    {
        // The names are kept in list order, so comparing the result checks the sorting as well as
        // which sites were loaded.
        QStringList names;
        for (const auto &s : sites.Companysites)
            names << s->sitename;
        return names;
    }

    static QStringList departmentNames(const TWTCompanysite &site)
    {
        QStringList names;
        for (const auto &d : site.Departments)
            names << d->departmentname;
        return names;
    }
};

} // namespace

TEST_F(WTRuleListsDb, BreaktimerulesReadLiveRulesByNameWithTheirValues)
{
    insertBreakRule(kGermany, QStringLiteral("Deutschland"), 1, {6.0, 30, 9.0, 45, 0.0, 0});
    insertBreakRule(kResting, QStringLiteral("Alpen"), 0, {5.5, 15, 7.0, 30, 9.0, 60}, 0);
    // Once cancelled, this row must vanish from the list. If it were loaded, its name would stand
    // between "Alpen" and "Deutschland".
    insertBreakRule(kRetired, QStringLiteral("Altregel"), 1, {4.0, 10, 0.0, 0, 0.0, 0});
    cancel(QStringLiteral("breaktimerules"), QStringLiteral("breaktimerule_nr"), kRetired);
    // Modes the program does not know.
    insertBreakRule(kOddModes, QStringLiteral("Zukunft"), 1, {6.0, 30, 0.0, 0, 0.0, 0}, 7);
    // The helper always writes 1 and 0 into the first two columns, so the odd values are set
    // afterwards. active = 2 checks that a number other than 0 is not enough to set a flag.
    exec(QStringLiteral("update breaktimerules set minimumbreakmode = 9, minimumbreakshowhint = 1, active = 2 "
                        "where breaktimerule_nr = ?"),
         {kOddModes});

    ASSERT_TRUE(gBreaktimerules->ReadFromDatabase(main));
    QStringList names;
    for (const auto &r : gBreaktimerules->breaktimerules)
        names << r->breakrulename;
    // The rows went in as Deutschland, Alpen, Zukunft, so this order comes from sorting by name
    // and not from the insertion.
    EXPECT_EQ(names, QStringList({QStringLiteral("Alpen"), QStringLiteral("Deutschland"), QStringLiteral("Zukunft")}));

    const TWTBreaktimeRule *de = gBreaktimerules->FindByNr(kGermany);
    ASSERT_NE(de, nullptr);
    EXPECT_EQ(de->breaktimerule_nr, kGermany);
    EXPECT_EQ(de->breakruleshortcut, QStringLiteral("De"));
    EXPECT_TRUE(de->active);
    EXPECT_DOUBLE_EQ(de->maximumworkhoursday, 10.0);
    EXPECT_EQ(de->minimumbreakminutes, 15);
    EXPECT_EQ(de->minimumbreakmode, wtmbmWorktime);
    EXPECT_FALSE(de->minimumbreakshowhint);
    EXPECT_DOUBLE_EQ(de->rule1_workhours, 6.0);
    EXPECT_EQ(de->rule1_breakminutes, 30);
    EXPECT_DOUBLE_EQ(de->rule2_workhours, 9.0);
    EXPECT_EQ(de->rule2_breakminutes, 45);
    EXPECT_EQ(de->rule3_workhours, 0.0);
    EXPECT_EQ(de->breakrulemode, wtbrmWarning);
    // 9.02 hours is past the second tier's 9.0, so its 45 minutes apply and not the 30 of the
    // first tier. The third tier, stored as 0 hours and 0 minutes, must not count as reached.
    EXPECT_EQ(de->GetBreakDurationMinutesByHours(9.02), 45);
    // The result of 0.5 hours is the 30 minutes of the first tier. Both 7.5 and 7.0 lie between
    // its 6 hours and the 9 hours of the second.
    EXPECT_DOUBLE_EQ(de->CalculateBreakHours(7.5, 0.25, 7.0), 0.5);

    // Inactive rules are found by key; cancelled ones are not loaded.
    const TWTBreaktimeRule *alps = gBreaktimerules->FindByNr(kResting);
    ASSERT_NE(alps, nullptr);
    EXPECT_FALSE(alps->active);
    EXPECT_DOUBLE_EQ(alps->rule1_workhours, 5.5);
    EXPECT_EQ(alps->rule3_breakminutes, 60);
    EXPECT_EQ(alps->breakrulemode, wtbrmOff);
    EXPECT_EQ(gBreaktimerules->FindByNr(kRetired), nullptr);
    EXPECT_EQ(gBreaktimerules->FindByNr(QStringLiteral("{00000000-0000-0000-0000-000000000000}")), nullptr);
    EXPECT_EQ(gBreaktimerules->FindByNr(QString()), nullptr);

    // Unknown modes act as the first mode; a flag is set only by 1.
    const TWTBreaktimeRule *odd = gBreaktimerules->FindByNr(kOddModes.toLower());
    // The row was stored with an upper-case key and looked up in lower case, so a hit shows that
    // the lookup ignores case.
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->breakrulemode, wtbrmOff);
    EXPECT_EQ(odd->minimumbreakmode, wtmbmAbsent);
    EXPECT_TRUE(odd->minimumbreakshowhint);
    EXPECT_FALSE(odd->active);
    // The log names the row and the value, so the stored value can be put right.
    EXPECT_TRUE(logHas({QStringLiteral("breaktimerules"), kOddModes, QStringLiteral("7"),
                        QStringLiteral("breakrulemode")}));
    EXPECT_TRUE(logHas({QStringLiteral("breaktimerules"), kOddModes, QStringLiteral("9"),
                        QStringLiteral("minimumbreakmode")}));
    // Only values outside the known range are logged. A rule with known modes must leave no line
    // with its key.
    EXPECT_FALSE(logHas({kGermany}));
}

TEST_F(WTRuleListsDb, BreaktimerulesColumnDefaultsAndNulls)
{
    // Only the key: the schema's defaults fill the rest.
    exec(QStringLiteral("insert into breaktimerules (breaktimerule_nr, breakrulename) values (?, ?)"),
         {kGermany, QStringLiteral("Vorgabe")});
    // Modes and numbers stored as NULL read as 0.
    exec(QStringLiteral("insert into breaktimerules (breaktimerule_nr, breakrulename, maximumworkhoursday, "
                        "minimumbreakmode, minimumbreakshowhint, active, breakrulemode) values (?, ?, ?, ?, ?, ?, ?)"),
         {kResting, QStringLiteral("Leer"), QVariant(QMetaType::fromType<double>()),
          QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<int>()),
          QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<int>())});

    // The list is still empty, so this lookup reads the table. Both rows have to be inserted
    // before it, because the lookup of the second one no longer reads.
    const TWTBreaktimeRule *byDefault = gBreaktimerules->FindByNr(kGermany);
    ASSERT_NE(byDefault, nullptr);
    EXPECT_TRUE(byDefault->active);
    // The 11 comes from the schema, since the insert left the column out. A column given as NULL
    // gets no default and reads as 0, as the second row shows.
    EXPECT_DOUBLE_EQ(byDefault->maximumworkhoursday, 11.0);
    EXPECT_EQ(byDefault->minimumbreakmode, wtmbmBreaktime);
    EXPECT_TRUE(byDefault->minimumbreakshowhint);
    EXPECT_EQ(byDefault->breakrulemode, wtbrmAuto);
    // With default tiers no break is due even for 12 hours, although the rule's mode is automatic.
    EXPECT_EQ(byDefault->GetBreakDurationMinutesByHours(12.0), 0);
    EXPECT_TRUE(byDefault->breakruleshortcut.isEmpty());

    const TWTBreaktimeRule *nulls = gBreaktimerules->FindByNr(kResting);
    ASSERT_NE(nulls, nullptr);
    // An omitted active column makes a rule active, while an explicit NULL makes it inactive.
    EXPECT_FALSE(nulls->active);
    EXPECT_EQ(nulls->maximumworkhoursday, 0.0);
    EXPECT_EQ(nulls->minimumbreakmode, wtmbmAbsent);
    EXPECT_FALSE(nulls->minimumbreakshowhint);
    EXPECT_EQ(nulls->breakrulemode, wtbrmOff);
}

TEST_F(WTRuleListsDb, FindReadsAnEmptyListFromTheMainConnectionAndReadReplaces)
{
    insertBreakRule(kGermany, QStringLiteral("Deutschland"), 1, {6.0, 30, 9.0, 45, 0.0, 0});
    ASSERT_EQ(gBreaktimerules->Count(), 0);
    ASSERT_NE(gBreaktimerules->FindByNr(kGermany), nullptr);
    EXPECT_EQ(gBreaktimerules->Count(), 1);

    // A filled list is not read again by a lookup; a read replaces it.
    insertBreakRule(kResting, QStringLiteral("Alpen"), 1, {5.5, 15, 0.0, 0, 0.0, 0});
    // The row is in the table by now, but the list already holds one rule and is not refreshed.
    // New rows are seen only after ReadFromDatabase.
    EXPECT_EQ(gBreaktimerules->FindByNr(kResting), nullptr);
    ASSERT_TRUE(gBreaktimerules->ReadFromDatabase());
    EXPECT_EQ(gBreaktimerules->Count(), 2);
    EXPECT_NE(gBreaktimerules->FindByNr(kResting), nullptr);

    // A failed read leaves the list empty and raises.
    exec(QStringLiteral("drop table breaktimerules"));
    EXPECT_ANY_THROW(gBreaktimerules->ReadFromDatabase(main));
    // The list held two rules before the failed read, so 0 shows that the old entries are dropped
    // and not kept as stale data.
    EXPECT_EQ(gBreaktimerules->Count(), 0);
    // As the list is empty again, the lookup tries to read and passes the error on. A missing
    // table is thus not mistaken for an unknown key, which would give nullptr.
    EXPECT_ANY_THROW(gBreaktimerules->FindByNr(kGermany));
}

TEST_F(WTRuleListsDb, ListsReadFromTheGivenConnection)
{
    insertBreakRule(kGermany, QStringLiteral("Deutschland"), 1, {6.0, 30, 9.0, 45, 0.0, 0});

    // The second database is on the same server. It is declared before adc, so the connection
    // object is destroyed before the database it uses.
    TestDatabase other(server());
    ASSERT_TRUE(other.isValid()) << other.error().toStdString();
    TKLADConnection adc;
    adc.SetParams(suiteConnectionParams(other.params()));
    adc.SetCheckCreateRightsAfterConnect(false);
    ASSERT_NO_THROW(adc.Open());
    createTables(&adc);
    // The two databases hold different rules, "Anderswo" here and "Deutschland" in the main one,
    // so the name that is read tells which connection was used.
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("insert into breaktimerules (breaktimerule_nr, breakrulename) values (?, ?)"),
                         {kResting, QStringLiteral("Anderswo")});
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("insert into overtimerules (overtimerule_nr, rulename) values (?, ?)"),
                         {kResting, QStringLiteral("Anderswo")});
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("insert into companysites (companysite_nr, sitename) values (?, ?)"),
                         {kAachen, QStringLiteral("Aachen")});
    KLDBExecSQLParamsAdc(&adc,
                         QStringLiteral("insert into departments (department_nr, departmentname, companysite_nr) "
                                        "values (?, ?, ?)"),
                         {kAachenLab, QStringLiteral("Labor"), kAachen});

    ASSERT_TRUE(gBreaktimerules->ReadFromDatabase(&adc));
    ASSERT_EQ(gBreaktimerules->Count(), 1);
    EXPECT_EQ(gBreaktimerules->breaktimerules[0]->breakrulename, QStringLiteral("Anderswo"));
    ASSERT_TRUE(gOvertimeRules->ReadFromDatabase(&adc));
    ASSERT_EQ(gOvertimeRules->Count(), 1);
    EXPECT_EQ(gOvertimeRules->overtimerules[0]->rulename, QStringLiteral("Anderswo"));
    // The departments come from the same connection as their site.
    ASSERT_TRUE(gCompanysites->ReadFromDatabase(true, &adc));
    // The second database has no employments, so the read had to ask for all sites. The main
    // database has no sites in this test, so a hit can only come from the given connection.
    ASSERT_NE(gCompanysites->FindDepartmentByNr(kAachen, kAachenLab), nullptr);

    // Without an argument the read goes back to the main connection and does not stay with the one
    // used last. The single rule from the other database is replaced, not added to.
    ASSERT_TRUE(gBreaktimerules->ReadFromDatabase());
    ASSERT_EQ(gBreaktimerules->Count(), 1);
    EXPECT_EQ(gBreaktimerules->breaktimerules[0]->breakrulename, QStringLiteral("Deutschland"));
    adc.Close();
}

TEST_F(WTRuleListsDb, OvertimerulesReadLiveRulesByNameWithTheirValues)
{
    const QString sql = QStringLiteral(
        "insert into overtimerules (overtimerule_nr, rulename, ruleshortcut, active, compensatedhoursday, "
        "compensatedhoursmonth, cuthours, cuthoursmode, notifyhours, notifyhoursmode, factor_saturday, factor_sunday, "
        "factor_holiday, factor_extracharge50, factor_extracharge100, extracharge50_from, extracharge50_till, "
        "extracharge100_from, extracharge100_till) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The 100 window runs from 23:30 to 06:00, past midnight, so its end is smaller than its
    // start. Both are stored as plain times of day and must come back unchanged, neither swapped
    // nor moved to the next day.
    exec(sql, {kGermany, QStringLiteral("Schicht"), QStringLiteral("S"), 1, 0.5, 10.0, 40.0, 2, 25.0, 3, 125, 150,
               200, 50, 100, timeOfDay(20, 0), timeOfDay(23, 30), timeOfDay(23, 30), timeOfDay(6, 0)});
    exec(sql, {kResting, QStringLiteral("Ruhend"), QStringLiteral("R"), 0, 0.0, 0.0, 0.0, 0, 0.0, 0, 100, 100, 100,
               50, 100, timeOfDay(0, 0), timeOfDay(0, 0), timeOfDay(0, 0), timeOfDay(0, 0)});
    exec(sql, {kRetired, QStringLiteral("Alt"), QStringLiteral("A"), 1, 0.0, 0.0, 0.0, 9, 0.0, 0, 100, 100, 100, 50,
               100, timeOfDay(0, 0), timeOfDay(0, 0), timeOfDay(0, 0), timeOfDay(0, 0)});
    cancel(QStringLiteral("overtimerules"), QStringLiteral("overtimerule_nr"), kRetired);
    // Only the key: the schema's defaults and NULL windows.
    exec(QStringLiteral("insert into overtimerules (overtimerule_nr, rulename, cuthoursmode) values (?, ?, ?)"),
         {kOddModes, QStringLiteral("Mindest"), 5});

    ASSERT_TRUE(gOvertimeRules->ReadFromDatabase(main));
    QStringList names;
    for (const auto &r : gOvertimeRules->overtimerules)
        names << r->rulename;
    EXPECT_EQ(names, QStringList({QStringLiteral("Mindest"), QStringLiteral("Ruhend"), QStringLiteral("Schicht")}));

    const TWTOvertimeRule *shift = gOvertimeRules->FindByNr(kGermany);
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(shift->ruleshortcut, QStringLiteral("S"));
    EXPECT_TRUE(shift->active);
    EXPECT_DOUBLE_EQ(shift->compensatedhoursday, 0.5);
    EXPECT_DOUBLE_EQ(shift->compensatedhoursmonth, 10.0);
    EXPECT_DOUBLE_EQ(shift->cuthours, 40.0);
    // The stored number picks the mode: cuthoursmode 2 reads as quarterly, and notifyhoursmode 3
    // below as the hint to management.
    EXPECT_EQ(shift->cuthoursmode, wtcmQuarterly);
    EXPECT_DOUBLE_EQ(shift->notifyhours, 25.0);
    EXPECT_EQ(shift->notifyhoursmode, wtnmManagementHint);
    EXPECT_EQ(shift->factor_saturday, 125);
    EXPECT_EQ(shift->factor_sunday, 150);
    EXPECT_EQ(shift->factor_holiday, 200);
    EXPECT_EQ(shift->factor_extracharge50, 50);
    EXPECT_EQ(shift->factor_extracharge100, 100);
    auto hhmm = [](TDateTime t) { return t.toQTime().toString(QStringLiteral("HH:mm")); };
    EXPECT_EQ(hhmm(shift->extracharge50_from), QStringLiteral("20:00"));
    EXPECT_EQ(hhmm(shift->extracharge50_till), QStringLiteral("23:30"));
    EXPECT_EQ(hhmm(shift->extracharge100_from), QStringLiteral("23:30"));
    EXPECT_EQ(hhmm(shift->extracharge100_till), QStringLiteral("06:00"));
    // The texts above compare only hours and minutes and would not notice a wrong date. 6 of 24
    // hours is 0.25, so this also shows that no whole days were added.
    EXPECT_NEAR(shift->extracharge100_till.days(), 0.25, 1e-9);

    // Inactive rules are found by key; cancelled ones are not.
    const TWTOvertimeRule *resting = gOvertimeRules->FindByNr(kResting);
    ASSERT_NE(resting, nullptr);
    EXPECT_FALSE(resting->active);
    // A window time stored as midnight reads as 0.0, the same value as the unset window of the
    // minimal rule below. The two cannot be told apart after loading.
    EXPECT_EQ(resting->extracharge50_from.days(), 0.0);
    EXPECT_EQ(gOvertimeRules->FindByNr(kRetired), nullptr);

    const TWTOvertimeRule *minimal = gOvertimeRules->FindByNr(kOddModes);
    ASSERT_NE(minimal, nullptr);
    EXPECT_TRUE(minimal->active);
    EXPECT_EQ(minimal->cuthoursmode, wtcmOff);   // 5 is no known period
    EXPECT_TRUE(logHas({QStringLiteral("overtimerules"), kOddModes, QStringLiteral("cuthoursmode")}));
    // The factors left out of the insert come from the schema: 100 for Saturday and 50 for the
    // first extra charge. The unknown cuthoursmode does not affect the other columns of the row.
    EXPECT_EQ(minimal->factor_saturday, 100);
    EXPECT_EQ(minimal->factor_extracharge50, 50);
    EXPECT_EQ(minimal->extracharge50_from.days(), 0.0);
    EXPECT_TRUE(minimal->ruleshortcut.isEmpty());
}

TEST_F(WTRuleListsDb, OvertimeFindReadsAnEmptyList)
{
    exec(QStringLiteral("insert into overtimerules (overtimerule_nr, rulename) values (?, ?)"),
         {kGermany, QStringLiteral("Standard")});
    ASSERT_EQ(gOvertimeRules->Count(), 0);
    ASSERT_NE(gOvertimeRules->FindByNr(kGermany), nullptr);
    // An unknown key gives nullptr, not an error, once the table can be read.
    EXPECT_EQ(gOvertimeRules->FindByNr(kResting), nullptr);
    EXPECT_EQ(gOvertimeRules->Count(), 1);
}

TEST_F(WTRuleListsDb, CompanysitesOfLiveEmploymentsOnly)
{
    insertOrganisation();
    // With false, a site must be active, not cancelled and named by a live employment. The same
    // holds for each department within its site.
    ASSERT_TRUE(gCompanysites->ReadFromDatabase(false, main));

    // Aachen has only a cancelled employment; Bonn is closed; Celle is cancelled.
    EXPECT_EQ(siteNames(*gCompanysites), QStringList({QStringLiteral("Berlin")}));
    const TWTCompanysite *berlin = gCompanysites->Companysites.front().get();
    EXPECT_EQ(berlin->companysite_nr, kBerlin);
    EXPECT_TRUE(berlin->active);
    EXPECT_TRUE(berlin->holidaycalendar_nr.isEmpty());
    EXPECT_TRUE(berlin->calendarname.isEmpty());
    // Sales only: Store's employment is cancelled, Archiv is inactive, Einkauf
    // is cancelled, Labor belongs to Aachen.
    EXPECT_EQ(departmentNames(*berlin), QStringList({QStringLiteral("Vertrieb")}));
    const TWTDepartment *sales = berlin->Departments.front().get();
    EXPECT_EQ(sales->department_nr, kSales);
    EXPECT_EQ(sales->companysite_nr, kBerlin);
    EXPECT_TRUE(sales->active);

    // The list now holds Berlin, so these lookups search it without reading again. The three
    // misses have three causes: no live employment, inactive, cancelled.
    EXPECT_EQ(gCompanysites->FindCompanysiteByNr(kAachen), nullptr);
    EXPECT_EQ(gCompanysites->FindCompanysiteByNr(kClosed), nullptr);
    EXPECT_EQ(gCompanysites->FindCompanysiteByNr(kGone), nullptr);
    EXPECT_NE(gCompanysites->FindDepartmentByNr(kBerlin, kSales), nullptr);
    EXPECT_EQ(gCompanysites->FindDepartmentByNr(kBerlin, kStore), nullptr);
    // An employment names Berlin with Aachen's Labor: not found through Berlin.
    EXPECT_EQ(gCompanysites->FindDepartmentByNr(kBerlin, kAachenLab), nullptr);
    EXPECT_EQ(gCompanysites->FindDepartmentByNr(kAachen, kAachenLab), nullptr);
}

TEST_F(WTRuleListsDb, CompanysitesForceReadAll)
{
    insertOrganisation();
    ASSERT_TRUE(gCompanysites->ReadFromDatabase(true, main));

    // Asking for all lifts only the need for an employment, which brings in Aachen. Bonn is still
    // out as inactive and Celle as cancelled.
    EXPECT_EQ(siteNames(*gCompanysites), QStringList({QStringLiteral("Aachen"), QStringLiteral("Berlin")}));
    const TWTCompanysite *berlin = gCompanysites->FindCompanysiteByNr(kBerlin);
    ASSERT_NE(berlin, nullptr);
    // Lager appears now although its only employment is cancelled. It was inserted after Vertrieb
    // but comes first, as departments are sorted by name too.
    EXPECT_EQ(departmentNames(*berlin), QStringList({QStringLiteral("Lager"), QStringLiteral("Vertrieb")}));
    EXPECT_NE(gCompanysites->FindDepartmentByNr(kBerlin, kStore), nullptr);
    EXPECT_EQ(gCompanysites->FindDepartmentByNr(kBerlin, kIdle), nullptr);
    EXPECT_EQ(gCompanysites->FindDepartmentByNr(kBerlin, kDormant), nullptr);
    // The department key exists, but under the other site.
    EXPECT_EQ(gCompanysites->FindDepartmentByNr(kBerlin, kAachenLab), nullptr);
    // Labor is found through its own site, so the miss just above is due to the site key and not
    // to the department being absent.
    const TWTDepartment *lab = gCompanysites->FindDepartmentByNr(kAachen, kAachenLab);
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->departmentname, QStringLiteral("Labor"));
    EXPECT_EQ(gCompanysites->FindCompanysiteByNr(kClosed), nullptr);
    EXPECT_EQ(gCompanysites->FindCompanysiteByNr(kGone), nullptr);
}

TEST_F(WTRuleListsDb, CompanysiteLookupReadsAnEmptyListWithoutForceReadAll)
{
    insertOrganisation();
    ASSERT_EQ(gCompanysites->Count(), 0);
    // Aachen is in the table, but the read started by a lookup takes only sites with live
    // employments. A miss here therefore does not mean that the site does not exist.
    EXPECT_EQ(gCompanysites->FindCompanysiteByNr(kAachen), nullptr);
    // The lookup that missed has still filled the list, with Berlin alone.
    EXPECT_EQ(gCompanysites->Count(), 1);
    EXPECT_NE(gCompanysites->FindCompanysiteByNr(kBerlin), nullptr);

    // A site key that looks like SQL stays a value.
    TWTCompanysite odd;
    odd.companysite_nr = QStringLiteral("x' or '1'='1");
    // All departments are asked for, so the empty result comes from the key alone and not from
    // missing employments. If the quotes took effect, the condition '1'='1' would hold for each
    // row and departments would be loaded. Finding no rows still counts as a successful read.
    EXPECT_TRUE(odd.ReadDepartmentsFromDatabase(true, main));
    EXPECT_TRUE(odd.Departments.empty());

    // A list object of its own, separate from the global one that is already filled. The
    // department lookup must read an empty list by itself, sites and departments in one go, again
    // limited to live employments, which is why Labor is missing.
    TWTCompanysites fresh;
    EXPECT_NE(fresh.FindDepartmentByNr(kBerlin, kSales), nullptr);
    EXPECT_EQ(fresh.FindDepartmentByNr(kAachen, kAachenLab), nullptr);
}
