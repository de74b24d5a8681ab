// The work-time default data on the real servers: each creator's rows and
// counts, re-runs that add only what is missing, the replaced templates, the
// revived calendars and the holidays of a year with their dates.

#include "wtdefaultdata.h"
#include "wtholidayrules.h"

#include "guidtext.h"
#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "schema_testbasics.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Checks the default-data creators against a live server by comparing what they return with what
// the tables hold afterwards. SetUp provides the tables, the tests call the creators through main,
// and value(), count() and holidayDates() read the rows back with plain queries on db(). Expected
// numbers are either literals or sums over the WTDefault lists, so the holiday totals follow those
// lists when they change. Holidays refer to templates by key, so the tests that look at holidays
// create the templates before the calendars.
class WTDefaultData : public MainDbTest {
protected:
    // The tables are the same for every test: made by the first test of the
    // program, copied for the others.
    void SetUp() override
    {
        // The same key has to go to both startFromTemplate and buildThroughTemplate, and the first
        // of them is called before the base SetUp.
        const QString key = QStringLiteral("WTDefaultData tables");
        startFromTemplate(key);
        MainDbTest::SetUp();
        // A skip or a fatal assertion in the base SetUp only returns from that function, so
        // control comes back here. Without this check the tables would be built on a fixture that
        // is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The lambda reports false as soon as anything has failed, non-fatal failures included,
        // and ASSERT_TRUE then ends the set-up so that the test body does not run.
        ASSERT_TRUE(buildThroughTemplate(key, [this] {
            createTables();
            return !HasFailure();
        }));
    }

    // Table definitions are written in shorthand: G stands for a key column, and the audit columns
    // are appended to every table. The schema declares no foreign keys, so the server does not
    // enforce the links between the tables; the tests check them where they matter.
    void createTables()
    {
        // A key in braces takes 38 characters: 32 hex digits, 4 hyphens and 2 braces.
        const QString g = QStringLiteral("varchar(38)");
        // Begins with the separator because it is glued directly to the end of a column list.
        const QString audit = QStringLiteral(", date_created DT, creator_nr varchar(38), storniert DT, lastchange DT");
        auto table = [&](const QString &name, const QString &columns) {
            // The list is cut at every comma followed by a blank, so a column type must not
            // contain that pair itself; "decimal(10, 2)" would be torn into two columns.
            QStringList cols = QString(columns + audit).split(QStringLiteral(", "));
            // "department_nr G primary key" becomes "department_nr varchar(38) primary key". The
            // match is case-sensitive and takes any blank followed by a capital G, so no other
            // word in a definition may start with one. DT is left as it is for createTable.
            for (QString &c : cols)
                c.replace(QStringLiteral(" G"), u' ' + g);
            createTable(name, cols);
        };
        table(QStringLiteral("absencetypes"), QStringLiteral("absencetype_nr G primary key, shortcut varchar(5), "
                                                             "absencetypename varchar(40), category int, halfday int, "
                                                             "color int, active int default 1"));
        table(QStringLiteral("companysites"),
              QStringLiteral("companysite_nr G primary key, sitename varchar(100), active int default 1"));
        table(QStringLiteral("departments"), QStringLiteral("department_nr G primary key, departmentname varchar(100), "
                                                            "companysite_nr G, active int default 1"));
        table(QStringLiteral("workplaces"), QStringLiteral("workplace_nr G primary key, workplacename varchar(100), "
                                                           "companysite_nr G, department_nr G, active int default 1"));
        table(QStringLiteral("breaktimerules"),
              QStringLiteral("breaktimerule_nr G primary key, breakrulename varchar(80), breakruleshortcut "
                             "varchar(10), maximumworkhoursday float, minimumbreakminutes int, rule1_workhours float, "
                             "rule1_breakminutes int, rule2_workhours float, rule2_breakminutes int, rule3_workhours "
                             "float, rule3_breakminutes int, active int, breakrulemode int"));
        table(QStringLiteral("overtimerules"),
              QStringLiteral("overtimerule_nr G primary key, rulename varchar(80), ruleshortcut varchar(10), "
                             "compensatedhoursday float, compensatedhoursmonth float, cuthours float, cuthoursmode "
                             "int, factor_saturday int, factor_sunday int, factor_holiday int, factor_extracharge50 "
                             "int, factor_extracharge100 int, extracharge50_from DT, extracharge50_till DT, "
                             "extracharge100_from DT, extracharge100_till DT, active int"));
        table(QStringLiteral("workmodeldays"),
              QStringLiteral("workmodelday_nr G primary key, daymodelname varchar(80), daymodelshortcut varchar(10), "
                             "hoursday float, active int"));
        table(QStringLiteral("workmodelweeks"),
              QStringLiteral("workmodelweek_nr G primary key, weekmodelname varchar(80), weekmodelshortcut "
                             "varchar(10), hoursweek float, hoursmode int, active int, workmodelday1_nr G, "
                             "workmodelday2_nr G, workmodelday3_nr G, workmodelday4_nr G, workmodelday5_nr G, "
                             "workmodelday6_nr G, workmodelday7_nr G, overtimerule_nr G, breaktimerule_nr G"));
        // date_holiday and holidaytype belong together: GetHolidayDate needs both, plus a year, to
        // give the day a holiday falls on.
        table(QStringLiteral("holidaytemplates"),
              QStringLiteral("holidaytemplate_nr G primary key, holidayname varchar(40), date_holiday DT, halfday "
                             "int, holidaytype int, countrycode varchar(20)"));
        // The default on active lets a test insert a calendar of its own without naming that
        // column.
        table(QStringLiteral("holidaycalendars"),
              QStringLiteral("holidaycalendar_nr G primary key, calendarname varchar(80), state varchar(40), "
                             "countrycode varchar(2), active int default 1"));
        // One row stands for one template in one calendar in one year. Apart from the primary key
        // nothing is unique here, so the table itself would accept duplicates and the counts in
        // the tests are what reveals them.
        table(QStringLiteral("holidays"), QStringLiteral("holiday_nr G primary key, holidaycalendar_nr G, "
                                                         "holidaytemplate_nr G, {id year} int"));
    }

    // Returns the first column of the first row. A failed statement and an empty result both
    // record a non-fatal failure and give an invalid QVariant, which converts to 0 or an empty
    // string; the test goes on but is already marked as failed, even if 0 was the expected value.
    QVariant value(const QString &sql)
    {
        QSqlQuery q(db());
        // The query goes straight to QSqlQuery, so the escape has to be replaced here or the
        // server would receive "{id year}" literally. next() is reached only after a successful
        // exec; when merely the row is missing, the message may show the statement with no error
        // text behind it.
        if (!q.exec(KLDBExpandEscapesForTest(sql)) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }

    // The argument is pasted behind "from", so it may carry a where clause. count(*) yields a row
    // even when nothing matches, so a plain 0 does not trigger the failure in value().
    int count(const QString &tableAndCondition)
    {
        return value(QStringLiteral("select count(*) from ") + tableAndCondition).toInt();
    }

    // The expanded identifier escape of "year" on this server.
    QString KLDBExpandEscapesForTest(QString sql) const
    {
        // Firebird stores the quoted name in upper case.
        const QString year = server() == TestServer::MariaDB    ? QStringLiteral("`year`")
                             : server() == TestServer::Firebird ? QStringLiteral("\"YEAR\"")
                                                                : QStringLiteral("\"year\"");
        // Works on the by-value copy; a statement without the escape comes back unchanged.
        return sql.replace(QStringLiteral("{id year}"), year);
    }

    // The dates of the holidays a calendar holds for the year, by template name.
    QMultiMap<QString, TDateTime> holidayDates(const QString &calendarNr, int year)
    {
        // A multimap, so that two holidays of the same name both count towards size().
        QMultiMap<QString, TDateTime> dates;
        QSqlQuery q(db());
        // The join drops a holiday whose template row does not exist, so comparing the size of the
        // result with the calendar's template list also proves that each key resolves. Cancelled
        // rows are not filtered out.
        const QString sql = KLDBExpandEscapesForTest(
            QStringLiteral("select t.holidayname, t.holidaytype, t.date_holiday from holidays h, holidaytemplates t "
                           "where h.holidaytemplate_nr = t.holidaytemplate_nr and h.holidaycalendar_nr = '%1' and "
                           "h.{id year} = %2")
                .arg(calendarNr)
                .arg(year));
        // On a failed query the map comes back empty and the failure is already recorded.
        if (!q.exec(sql)) {
            ADD_FAILURE() << q.lastError().text().toStdString();
            return dates;
        }
        while (q.next())
            dates.insert(q.value(0).toString(),
                         GetHolidayDate(q.value(1).toInt(), TDateTime::fromQDateTime(q.value(2).toDateTime()), year));
        return dates;
    }

    // The name must match the default list exactly, including additions such as "(Katholisch)"; an
    // unknown name gives an empty key.
    static QString calendarKey(const QString &name)
    {
        for (const auto &c : WTDefaultHolidayCalendars())
            if (c.name == name)
                return c.key;
        return {};
    }

    // Each calendar gets one holiday per entry in its template list, so the sum of the list
    // lengths is the number of rows expected for one year.
    static int expectedHolidayCount()
    {
        int n = 0;
        for (const auto &c : WTDefaultHolidayCalendars())
            n += int(WTDefaultCalendarTemplateNumbers(c).size());
        return n;
    }
};

} // namespace

TEST_F(WTDefaultData, AbsencetypesTwiceWrites29ThenNone)
{
    // With true only the row with the empty key is written, with false everything still missing:
    // 1, then the other 28, then nothing, which makes the 29 rows counted below.
    EXPECT_EQ(CreateDefaultAbsencetypes(main, true), 1);
    EXPECT_EQ(CreateDefaultAbsencetypes(main, false), 28);
    EXPECT_EQ(CreateDefaultAbsencetypes(main, false), 0);
    EXPECT_EQ(count(QStringLiteral("absencetypes")), 29);
    EXPECT_EQ(value(QStringLiteral("select shortcut from absencetypes where absencetype_nr = "
                                   "'{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C}'"))
                  .toString(),
              QStringLiteral("Uub"));
    EXPECT_EQ(value(QStringLiteral("select color from absencetypes where absencetype_nr = '%1'").arg(kNone)).toInt(),
              536870911);
    // The ½ is tested twice, once in the where clause sent to the server and once in the name read
    // back.
    EXPECT_EQ(value(QStringLiteral("select absencetypename from absencetypes where shortcut = 'ZA½'")).toString(),
              QStringLiteral("Zeitausgleich ½"));
    // Every row must carry its lastchange stamp, whichever of the calls wrote it.
    EXPECT_EQ(count(QStringLiteral("absencetypes where lastchange is null")), 0);
}

TEST_F(WTDefaultData, FreshDatabaseAbsencetypesWrite29)
{
    // Without the earlier call for the empty key, a single call writes that row along with the
    // other 28.
    EXPECT_EQ(CreateDefaultAbsencetypes(main, false), 29);
    EXPECT_EQ(CreateDefaultAbsencetypes(main, false), 0);
}

TEST_F(WTDefaultData, OrganisationRulesAndWorkmodels)
{
    // The return value is the number of rows added, so an empty table gives the full size of each
    // default set.
    EXPECT_EQ(CreateDefaultCompanysites(main, false), 2);
    EXPECT_EQ(CreateDefaultDepartments(main, false), 2);
    EXPECT_EQ(CreateDefaultWorkplaces(main, false), 3);
    EXPECT_EQ(CreateDefaultBreaktimerules(main, false), 4);
    EXPECT_EQ(CreateDefaultOvertimerules(main, false), 2);
    // The 5 is not the sum of both work-model tables: workmodeldays alone holds 5 rows, and the
    // last count on workmodelweeks below finds 5 as well.
    EXPECT_EQ(CreateDefaultWorkmodels(main), 5);
    // Again: nothing more.
    EXPECT_EQ(CreateDefaultCompanysites(main, false) + CreateDefaultDepartments(main, false) +
                  CreateDefaultWorkplaces(main, false) + CreateDefaultBreaktimerules(main, false) +
                  CreateDefaultOvertimerules(main, false) + CreateDefaultWorkmodels(main),
              0);

    EXPECT_EQ(value(QStringLiteral("select companysite_nr from departments where departmentname = 'Standard'"))
                  .toString(),
              QStringLiteral("{D34AD74C-6CD4-4DEB-BBA2-8BEDB4A4AD8D}"));
    // arg() replaces every occurrence of %1, so one argument fills both the site and the
    // department.
    EXPECT_EQ(count(QStringLiteral("workplaces where workplacename = 'Büro' and companysite_nr = '%1' and "
                                   "department_nr = '%1' and active = 1")
                        .arg(kNone)),
              1);
    EXPECT_EQ(value(QStringLiteral("select sitename from companysites where companysite_nr = '%1'").arg(kNone))
                  .toString(),
              QString(""));
    // Switzerland's three rules, and the automatic mode everywhere.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select rule1_workhours from breaktimerules where breakruleshortcut = "
                                          "'CH'"))
                         .toDouble(),
                     5.5);
    EXPECT_EQ(value(QStringLiteral("select rule3_breakminutes from breaktimerules where breakruleshortcut = 'CH'"))
                  .toInt(),
              60);
    // All four rules are expected to match, which is the number CreateDefaultBreaktimerules
    // returned above.
    EXPECT_EQ(count(QStringLiteral("breaktimerules where breakrulemode = 2 and active = 1")), 4);
    // The pattern leaves out the Ö, so finding the row does not depend on how the server matches
    // that letter; the comparison of the result does check it. The percent sign is harmless
    // because no arg() is applied to this text.
    EXPECT_EQ(value(QStringLiteral("select breakrulename from breaktimerules where breakrulename like '%sterreich'"))
                  .toString(),
              QStringLiteral("Österreich"));
    EXPECT_EQ(value(QStringLiteral("select cuthours from overtimerules where ruleshortcut = 'Std'")).toInt(), 20);
    EXPECT_EQ(value(QStringLiteral("select compensatedhoursmonth from overtimerules where ruleshortcut = 'Std'"))
                  .toInt(),
              5);
    // The column is a full timestamp, but the default is expected to read back as zero on the
    // TDateTime scale.
    EXPECT_EQ(TDateTime::fromQDateTime(
                  value(QStringLiteral("select extracharge50_from from overtimerules where ruleshortcut = 'Std'"))
                      .toDateTime())
                  .days(),
              0.0);
    // Day models: the none row inactive, the 4-hour model with 0 hours.
    EXPECT_EQ(count(QStringLiteral("workmodeldays")), 5);
    EXPECT_EQ(value(QStringLiteral("select active from workmodeldays where workmodelday_nr = '%1'").arg(kNone)).toInt(),
              0);
    EXPECT_EQ(value(QStringLiteral("select hoursday from workmodeldays where daymodelshortcut = '4h'")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select daymodelname from workmodeldays where daymodelshortcut = '8h'")).toString(),
              QStringLiteral("8 Stunden"));
    // Week models: the 24-hour week has no Friday, the weekend model its weekend day model.
    EXPECT_EQ(value(QStringLiteral("select workmodelday5_nr from workmodelweeks where weekmodelshortcut = '24h'"))
                  .toString(),
              kNone);
    EXPECT_EQ(value(QStringLiteral("select workmodelday6_nr from workmodelweeks where weekmodelshortcut = '40hwe'"))
                  .toString(),
              QStringLiteral("{A94C6ECC-E8C7-4CF4-B9FE-A4EFD553ED4D}"));
    EXPECT_EQ(value(QStringLiteral("select weekmodelname from workmodelweeks where weekmodelshortcut = '40hwe'"))
                  .toString(),
              QStringLiteral("40 Stunden (Wochenende möglich)"));
    EXPECT_EQ(value(QStringLiteral("select hoursmode from workmodelweeks where weekmodelshortcut = 'mj20h'")).toInt(),
              1);
    // All five week models have to point to the same overtime rule and the same break rule.
    EXPECT_EQ(count(QStringLiteral("workmodelweeks where overtimerule_nr = '{5CA94272-97A3-4345-BF19-731339D1289E}' "
                                   "and breaktimerule_nr = '{2AEDD884-7A28-423B-B654-59D8289B2404}'")),
              5);
    // Only the empty-key rows.
    exec(QStringLiteral("delete from workplaces"));
    // The table was filled with 3 workplaces before and is empty now, so the flag brings back 1 of
    // them and leaves out the other 2.
    EXPECT_EQ(CreateDefaultWorkplaces(main, true), 1);
    EXPECT_EQ(count(QStringLiteral("workplaces")), 1);
}

TEST_F(WTDefaultData, HolidayTemplatesAreReplaced)
{
    EXPECT_EQ(CreateDefaultHolidayTemplates(main), 64);
    // Changes two columns of one row without touching its key, so that a run which only added
    // missing keys would leave the change in place.
    exec(QStringLiteral("update holidaytemplates set holidayname = 'changed', halfday = 0 where holidaytemplate_nr = "
                        "'{0CBD2828-9BA3-4DDF-9433-DDBB2804D1A5}'"));
    // Unlike the other creators, a second run reports all 64 again, while the table must still
    // hold 64 rows and not 128.
    EXPECT_EQ(CreateDefaultHolidayTemplates(main), 64);
    EXPECT_EQ(count(QStringLiteral("holidaytemplates")), 64);
    // "Vor Tag der Arbeit" is back: a half day on 30 April.
    QSqlQuery q(db());
    // ASSERT instead of EXPECT, because the lines below read values that exist only if the query
    // succeeded and stands on a row.
    ASSERT_TRUE(q.exec(QStringLiteral("select holidayname, halfday, date_holiday, holidaytype from holidaytemplates "
                                      "where holidaytemplate_nr = '{0CBD2828-9BA3-4DDF-9433-DDBB2804D1A5}'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Vor Tag der Arbeit"));
    EXPECT_EQ(q.value(1).toInt(), 1);
    // The stored date is not compared directly; it is resolved through its holiday type for 2026,
    // the way holidayDates() does it.
    const TDateTime date = GetHolidayDate(q.value(3).toInt(), TDateTime::fromQDateTime(q.value(2).toDateTime()), 2026);
    EXPECT_EQ(date.days(), EncodeDate(2026, 4, 30).days());
    // The longest name fits its 40 characters, the Polish ones survive.
    EXPECT_EQ(value(QStringLiteral("select holidayname from holidaytemplates where holidaytemplate_nr = "
                                   "'{65FCEC3B-B1F1-47B5-98EB-964081B2EE95}'"))
                  .toString(),
              QStringLiteral("Wniebowzięcie Najświętszej Maryi Panny"));
}

TEST_F(WTDefaultData, HolidayCalendarsHoldTheYearsHolidays)
{
    CreateDefaultHolidayTemplates(main);
    // Returns the number of calendars, not of holidays; those are counted separately in the next
    // check.
    EXPECT_EQ(CreateDefaultHolidayCalendars(main, 2026), 22);
    const int expected = expectedHolidayCount();
    EXPECT_EQ(count(QStringLiteral("holidays where {id year} = 2026")), expected);
    EXPECT_EQ(count(QStringLiteral("holidays where creator_nr is null or lastchange is null")), 0);

    // A second run revives the calendars and adds nothing twice.
    EXPECT_EQ(CreateDefaultHolidayCalendars(main, 2026), 22);
    EXPECT_EQ(count(QStringLiteral("holidays where {id year} = 2026")), expected);
    EXPECT_EQ(count(QStringLiteral("holidaycalendars")), 22);

    // Easter Sunday 2026 is 5 April. Ascension comes 39 days later on 14 May, Whit Monday 50 days
    // later on 25 May and Corpus Christi 60 days later on 4 June.
    const TDateTime ascension = EncodeDate(2026, 5, 14);
    const TDateTime whitMonday = EncodeDate(2026, 5, 25);
    const TDateTime corpusChristi = EncodeDate(2026, 6, 4);
    for (const auto &cal : WTDefaultHolidayCalendars()) {
        const auto dates = holidayDates(cal.key, 2026);
        const QList<TDateTime> all = dates.values();
        // Searches by date and not by name, since the same feast is named differently from
        // calendar to calendar, such as "Christi Himmelfahrt" and "Auffahrt".
        auto has = [&](TDateTime d) {
            for (const TDateTime &x : all)
                if (x.days() == d.days())
                    return true;
            return false;
        };
        const std::string name = cal.name.toStdString();
        // Guards the checks below: holidayDates() must have found a template for each holiday of
        // the calendar.
        EXPECT_EQ(int(dates.size()), int(WTDefaultCalendarTemplateNumbers(cal).size())) << name;
        // Every calendar but the Polish one has Ascension and Whit Monday.
        EXPECT_EQ(has(ascension), cal.countrycode != u"PL") << name;
        EXPECT_EQ(has(whitMonday), cal.countrycode != u"PL") << name;
        // Corpus Christi where the region's list holds it (Poland's "Boże Ciało").
        bool listHasCorpusChristi = false;
        // The template numbers count from 1 while the list is indexed from 0, so number 28 is
        // entry 27.
        for (int n : WTDefaultCalendarTemplateNumbers(cal))
            listHasCorpusChristi |= WTDefaultHolidayTemplates()[n - 1].holidaytype == 11;
        // Works in both directions: the date must be there if the list has the feast and must be
        // absent if it does not.
        EXPECT_EQ(has(corpusChristi), listHasCorpusChristi) << name;
    }
    const auto bavaria = holidayDates(calendarKey(QStringLiteral("Bayern (Katholisch)")), 2026);
    // value() gives a default-constructed date for a name that is not in the map, so a missing
    // holiday shows up as a wrong day.
    EXPECT_EQ(bavaria.value(QStringLiteral("Fronleichnam")).days(), corpusChristi.days());
    EXPECT_EQ(bavaria.value(QStringLiteral("Christi Himmelfahrt")).days(), ascension.days());
    EXPECT_EQ(bavaria.value(QStringLiteral("Pfingstmontag")).days(), whitMonday.days());
    // Corpus Christi in every region that keeps it as a public holiday.
    for (const char *region : {"Augsburg", "Baden-Württemberg", "Bayern (Evangelisch)", "Hessen", "Nordrhein-Westfalen",
                               "Rheinland-Pfalz", "Saarland"})
        EXPECT_EQ(holidayDates(calendarKey(QString::fromUtf8(region)), 2026).value(QStringLiteral("Fronleichnam")).days(),
                  corpusChristi.days())
            << region;
    EXPECT_FALSE(holidayDates(calendarKey(QStringLiteral("Berlin")), 2026).contains(QStringLiteral("Fronleichnam")));
    EXPECT_EQ(holidayDates(calendarKey(QStringLiteral("Polen")), 2026).value(QStringLiteral("Boże Ciało")).days(),
              corpusChristi.days());
    EXPECT_EQ(holidayDates(calendarKey(QStringLiteral("Schweiz")), 2026).value(QStringLiteral("Auffahrt")).days(),
              ascension.days());
    // Schleswig-Holstein: the nine holidays of the German list and Reformation Day.
    const auto northernmost = holidayDates(calendarKey(QStringLiteral("Schleswig-Holstein")), 2026);
    EXPECT_EQ(northernmost.size(), 10);
    EXPECT_EQ(northernmost.value(QStringLiteral("Reformationstag")).days(), EncodeDate(2026, 10, 31).days());
    // The single-occurrence template of 2025 in Berlin keeps its own year.
    EXPECT_EQ(holidayDates(calendarKey(QStringLiteral("Berlin")), 2026)
                  .value(QStringLiteral("80. Jahrestag der Befreiung vom NS"))
                  .days(),
              EncodeDate(2025, 5, 8).days());
}

// A calendar's holidays of the year are looked for with one read per
// calendar, not one per holiday.
TEST_F(WTDefaultData, HolidayCalendarsReadWhatTheyHoldOncePerCalendar)
{
    CreateDefaultHolidayTemplates(main);
    int reads = 0;
    int sent = 0;
    // The lambda holds references to the two local counters, so the observer has to be removed
    // before they go out of scope.
    main->SetStatementObserver([&](const QString &sql) {
        ++sent;
        // Whatever does not begin with "select" counts only as sent, and is taken as a write in
        // the sum below.
        if (sql.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive))
            ++reads;
    });
    EXPECT_EQ(CreateDefaultHolidayCalendars(main, 2026), 22);
    main->SetStatementObserver({});
    const int calendars = int(WTDefaultHolidayCalendars().size());
    EXPECT_EQ(count(QStringLiteral("holidays where {id year} = 2026")), expectedHolidayCount());
    // The count of the year, and one read per calendar.
    EXPECT_EQ(reads, 1 + calendars);
    // Besides the reads there is room for one statement per calendar and one per holiday. An
    // additional statement seen by the observer, even one that is not a select, breaks this sum.
    EXPECT_EQ(sent, reads + calendars + expectedHolidayCount());
}

TEST_F(WTDefaultData, CurrentYearWhenYearIsZero)
{
    // Year 0 stands for the current year of the program's clock. Pinning that clock to March 2027
    // makes the result independent of the day the test runs; the pin lasts until the end of the
    // test.
    ScopedClock pin(std::make_shared<FixedClock>(QDateTime(QDate(2027, 3, 1), QTime(10, 0), Qt::UTC)));
    CreateDefaultHolidayTemplates(main);
    EXPECT_EQ(CreateDefaultHolidayCalendars(main, 0), 22);
    EXPECT_EQ(count(QStringLiteral("holidays where {id year} = 2027")), expectedHolidayCount());
    // The holidays must not land in any other year, such as that of the real system clock.
    EXPECT_EQ(count(QStringLiteral("holidays where {id year} <> 2027")), 0);
}

TEST_F(WTDefaultData, MoreThan500HolidaysOfTheYearAreGeneratedAnew)
{
    CreateDefaultHolidayTemplates(main);
    struct Case {
        int existing;
        bool deleted;
    };
    // The two cases sit on both sides of the limit: 510 rows are cleared before the new ones are
    // written, while exactly 500 are still kept.
    for (const Case c : {Case{510, true}, Case{500, false}}) {
        exec(QStringLiteral("delete from holidays"));
        QList<QVariantList> rows;
        // Random calendar keys keep these rows from matching a default calendar, so none of them
        // can stand in for a holiday the creator has to write.
        for (int i = 0; i < c.existing; ++i)
            rows.push_back({NewGuidString(), NewGuidString(), kNone});
        execRepeated(QStringLiteral("insert into holidays (holiday_nr, holidaycalendar_nr, holidaytemplate_nr, "
                                    "{id year}) values(?, ?, ?, 2026)"),
                     rows);
        // A row of the neighbouring year, to prove that the clearing is limited to the year asked
        // for.
        exec(QStringLiteral("insert into holidays (holiday_nr, holidaycalendar_nr, holidaytemplate_nr, {id year}) "
                            "values(?, ?, ?, 2025)"),
             {NewGuidString(), NewGuidString(), kNone});
        CreateDefaultHolidayCalendars(main, 2026);
        // With 510 rows only the default holidays remain; with 500 the old rows remain and the
        // default ones are added to them.
        EXPECT_EQ(count(QStringLiteral("holidays where {id year} = 2026")),
                  expectedHolidayCount() + (c.deleted ? 0 : c.existing))
            << c.existing;
        EXPECT_EQ(count(QStringLiteral("holidays where {id year} = 2025")), 1) << c.existing;
    }
}

TEST_F(WTDefaultData, CancelledCalendarIsRevived)
{
    CreateDefaultHolidayTemplates(main);
    CreateDefaultHolidayCalendars(main, 2026);
    const QString berlin = calendarKey(QStringLiteral("Berlin"));
    // Cancels the calendar and overwrites its name and country but keeps its key, which is how the
    // next run recognises it.
    exec(QStringLiteral("update holidaycalendars set storniert = ?, calendarname = 'Alt', countrycode = 'XX' where "
                        "holidaycalendar_nr = ?"),
         {QDateTime(QDate(2026, 1, 1), QTime(0, 0)), berlin});
    EXPECT_EQ(CreateDefaultHolidayCalendars(main, 2026), 22);
    // One row must meet all conditions at once: the cancellation is lifted, name and country are
    // back to their defaults, and the state is still right.
    EXPECT_EQ(count(QStringLiteral("holidaycalendars where holidaycalendar_nr = '%1' and storniert is null and "
                                   "calendarname = 'Berlin' and countrycode = 'DE' and state = 'BE'")
                        .arg(berlin)),
              1);
}

TEST_F(WTDefaultData, MissingTablesOnlyLowerTheCount)
{
    // With the tables gone the creators' statements cannot succeed. They have to report 0 without
    // letting an exception out, which would fail the test.
    exec(QStringLiteral("drop table holidaycalendars"));
    exec(QStringLiteral("drop table absencetypes"));
    EXPECT_EQ(CreateDefaultHolidayCalendars(main, 2026), 0);
    EXPECT_EQ(CreateDefaultAbsencetypes(main, false), 0);
}


// An existing database whose holiday data predates the corrections: the
// upgrade adds the missing templates and gives the calendars of those names
// the holidays they never held, in every year they hold; what the user
// changed stays, and a second run adds nothing.
TEST_F(WTDefaultData, RepairAddsTheCorrectedHolidaysAndKeepsTheUsersChanges)
{
    ScopedClock pin(std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC)));
    CreateDefaultHolidayTemplates(main);
    // Two years are filled so that the repair has to add each missing holiday twice per calendar.
    CreateDefaultHolidayCalendars(main, 2025);
    CreateDefaultHolidayCalendars(main, 2026);
    const QList<TWTDefaultHolidayTemplate> &templates = WTDefaultHolidayTemplates();
    // The entries are picked by their position in the default list, so inserting or reordering
    // templates there shifts what this test works on.
    const QString reformation = templates[27].key;
    const QString womensDayMV = templates[62].key;
    const QString berlin2020 = templates[63].key;
    const QString sh = calendarKey(QStringLiteral("Schleswig-Holstein"));
    const QString th = calendarKey(QStringLiteral("Thüringen"));
    const QString mv = calendarKey(QStringLiteral("Mecklenburg-Vorpommern"));
    const QString berlin = calendarKey(QStringLiteral("Berlin"));
    // The data as the first release wrote it.
    exec(QStringLiteral("delete from holidaytemplates where holidaytemplate_nr in (?, ?)"), {womensDayMV, berlin2020});
    exec(QStringLiteral("delete from holidays where holidaytemplate_nr in (?, ?)"), {womensDayMV, berlin2020});
    // The Reformation Day template itself stays; only the holidays of these two calendars go, in
    // both years.
    exec(QStringLiteral("delete from holidays where holidaytemplate_nr = ? and holidaycalendar_nr in (?, ?)"),
         {reformation, sh, th});
    // The user's own changes: a renamed template, Reformation Day taken out of
    // Thüringen's 2025, and a calendar of her own named like a default one.
    exec(QStringLiteral("update holidaytemplates set holidayname = 'Neujahrstag' where holidaytemplate_nr = ?"),
         {templates[5].key});
    // A cancelled row is how a holiday taken out by the user looks, and it exists for 2025 only.
    // Nothing is left for 2026, which matters for the Thüringen check below.
    exec(QStringLiteral("insert into holidays (holiday_nr, holidaycalendar_nr, holidaytemplate_nr, {id year}, "
                        "storniert) values (?, ?, ?, 2025, ?)"),
         {NewGuidString(), th, reformation, QDateTime(QDate(2025, 2, 1), QTime(8, 0))});
    const QString ownSh = QStringLiteral("{5C000000-0000-4000-8000-000000000001}");
    // This calendar has its own key and shares only the name with the default one, so the repair
    // can find it by name alone.
    exec(QStringLiteral("insert into holidaycalendars (holidaycalendar_nr, calendarname, countrycode) values (?, ?, 'DE')"),
         {ownSh, QStringLiteral("Schleswig-Holstein")});
    // A single holiday in 2027 makes that a year the calendar holds, and therefore the one year
    // the repair must complete.
    exec(QStringLiteral("insert into holidays (holiday_nr, holidaycalendar_nr, holidaytemplate_nr, {id year}) "
                         "values (?, ?, ?, 2027)"),
         {NewGuidString(), ownSh, templates[0].key});

    // Counts across all years and leaves out cancelled rows, so 2 means once in 2025 and once in
    // 2026.
    auto held = [this](const QString &calendar, const QString &tpl) {
        return count(QStringLiteral("holidays where storniert is null and holidaycalendar_nr = '%1' and "
                                    "holidaytemplate_nr = '%2'")
                         .arg(calendar, tpl));
    };
    // Two templates; Schleswig-Holstein, Mecklenburg-Vorpommern and Berlin in
    // 2025 and 2026, the user's calendar in 2027.
    EXPECT_EQ(RepairDefaultHolidayCalendars(main), 2 + 2 + 2 + 2 + 1);
    EXPECT_EQ(count(QStringLiteral("holidaytemplates")), 64);
    EXPECT_EQ(held(sh, reformation), 2);
    EXPECT_EQ(held(mv, womensDayMV), 2);
    EXPECT_EQ(held(berlin, berlin2020), 2);
    EXPECT_EQ(held(ownSh, reformation), 1);
    // The cancelled row of 2025 counts as having held the holiday, so the repair must not bring it
    // back in either year.
    EXPECT_EQ(held(th, reformation), 0);
    EXPECT_EQ(count(QStringLiteral("holidays where holidaycalendar_nr = '%1' and holidaytemplate_nr = '%2' and "
                                   "{id year} = 2027")
                        .arg(ownSh, reformation)),
              1);
    EXPECT_EQ(value(QStringLiteral("select holidayname from holidaytemplates where holidaytemplate_nr = '%1'")
                        .arg(templates[5].key))
                  .toString(),
              QStringLiteral("Neujahrstag"));
    // Rows added by the repair must have both stamps. The cancelled row inserted above has neither
    // and is kept out by the storniert condition.
    EXPECT_EQ(count(QStringLiteral("holidays where holidaytemplate_nr in ('%1', '%2', '%3') and storniert is null "
                                   "and (lastchange is null or date_created is null)")
                        .arg(reformation, womensDayMV, berlin2020)),
              0);

    // By now the templates exist and the calendars hold the holidays, so a repeated upgrade finds
    // nothing to add.
    EXPECT_EQ(RepairDefaultHolidayCalendars(main), 0);
}
