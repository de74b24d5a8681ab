// The statements of the three project charts run on every test server (the
// database of chartfillers_testdb.h): the hours per month and per employee,
// the whole-day date limits and the progress history in date order. Only
// billed or costed projects count, cancelled entries never.

#include "chartfillers_testdb.h"

namespace kl::test {
namespace {

using ChartFillerStatementsDb = ChartFillersDbTest;

TEST_F(ChartFillerStatementsDb, HoursPerMonthOfAProjectAndItsSubprojectsComeInCalendarOrder)
{
    const TKLChartFillStatement s = KLBuildChartHoursByMonth(QString(), kCfUmbau, QString(), 0, 0, klvmAll);
    EXPECT_EQ(run(s), (std::vector<TCfPoint>{{QStringLiteral("2/2024"), 1.5}, {QStringLiteral("3/2024"), 0.75}}));
    EXPECT_EQ(s.title, QStringLiteral("Projekt: ") + KLGetProjectname(kCfUmbau, true, true));
    EXPECT_TRUE(s.title.contains(QStringLiteral("Umbau"))) << s.title.toStdString();
    EXPECT_EQ(s.fieldnameValue, QStringLiteral("MinutesNeeded"));
    EXPECT_EQ(s.fieldnameXAxis, QStringLiteral("monthname"));
    EXPECT_EQ(s.chartType, TKLChartFillType::Histogram);
    EXPECT_FALSE(s.sql.contains(kCfUmbau, Qt::CaseInsensitive)) << "keys are bound";
}

TEST_F(ChartFillerStatementsDb, WithProjectAndClientTheProjectAloneFiltersAndTitles)
{
    const struct {
        QString client, project, user;
        std::vector<TCfPoint> rows;
        QString title;
    } cases[] = {
        {kCfMueller, kCfUmbau, QString(), {{QStringLiteral("2/2024"), 1.5}, {QStringLiteral("3/2024"), 0.75}},
         QStringLiteral("Projekt: ") + KLGetProjectname(kCfUmbau, true, true)},
        // the client: "Büro" joins, "Intern" (not billed) and the cancelled entry do not
        {kCfMueller, QString(), QString(), {{QStringLiteral("2/2024"), 1.5}, {QStringLiteral("3/2024"), 1.25}},
         QStringLiteral("Kunde: ") + KLGetClientname(kCfMueller, true)},
        {kCfMueller, QString(), kCfBernd, {{QStringLiteral("3/2024"), 0.75}},
         QStringLiteral("Kunde: ") + KLGetClientname(kCfMueller, true)},
        // only a project that is not billed: nothing
        {QString(), kCfIntern, QString(), {}, QStringLiteral("Projekt: ") + KLGetProjectname(kCfIntern, true, true)},
        // broken keys select nothing instead of everything
        {QString(), QStringLiteral("' or '1'='1"), QString(), {}, QStringLiteral("Projekt: ")},
        {QString(), QString(), QStringLiteral("x') or (1=1"), {}, QStringLiteral("Zeitverbrauch pro Monat")},
    };
    for (const auto &c : cases) {
        const TKLChartFillStatement s = KLBuildChartHoursByMonth(c.client, c.project, c.user, 0, 0, klvmAll);
        EXPECT_EQ(run(s), c.rows) << c.title.toStdString();
        EXPECT_EQ(s.title, c.title);
    }
    EXPECT_TRUE(KLGetClientname(kCfMueller, true).contains(QStringLiteral("Müller GmbH")));
}

TEST_F(ChartFillerStatementsDb, DateLimitsAreWholeDays)
{
    const struct {
        TDateTime from, till;
        std::vector<TCfPoint> rows;
    } cases[] = {
        {0, 0, {{QStringLiteral("3/2024"), 1.0}}},
        // from 10.03.2024 00:00 and before 13.03.2024 00:00: 15 + 15 minutes
        {day(2024, 3, 10, 15, 30), day(2024, 3, 12), {{QStringLiteral("3/2024"), 0.5}}},
        {day(2024, 3, 10, 15, 30), 0, {{QStringLiteral("3/2024"), 0.67}}},
        {0, day(2024, 3, 12, 8, 0), {{QStringLiteral("3/2024"), 0.83}}},
        // a range without entries: no rows, no error
        {day(2020, 1, 1), day(2020, 1, 2), {}},
    };
    // the same by the project and by its client
    for (const auto &c : cases) {
        EXPECT_EQ(run(KLBuildChartHoursByMonth(QString(), kCfFremd, QString(), c.from, c.till, klvmAll)), c.rows)
            << double(c.from) << " " << double(c.till);
        EXPECT_EQ(run(KLBuildChartHoursByMonth(kCfOther, QString(), QString(), c.from, c.till, klvmAll)), c.rows)
            << double(c.from) << " " << double(c.till);
    }
}

TEST_F(ChartFillerStatementsDb, HoursPerEmployeeSumPerUserWithTheDisplayName)
{
    const TKLChartFillStatement s = KLBuildChartHoursByUser(kCfUmbau, klfdDateAll, 0, 0, klvmAll);
    EXPECT_EQ(run(s), (std::vector<TCfPoint>{{QStringLiteral("Anna Albers"), 1.5},
                                             {QStringLiteral("Dr. Bernd Bauer"), 0.75}}));
    EXPECT_EQ(s.title, QStringLiteral("Zeitverbrauch pro Mitarbeiter - Alles"));
    EXPECT_EQ(s.fieldnameXAxis, QStringLiteral("username"));
    EXPECT_EQ(s.chartType, TKLChartFillType::Pie);

    // own entries only: Anna's row alone
    EXPECT_EQ(run(KLBuildChartHoursByUser(kCfUmbau, klfdDateAll, 0, 0, klvmOwn)),
              (std::vector<TCfPoint>{{QStringLiteral("Anna Albers"), 1.5}}));
    // the date range counts whole days; a range with no entries and no project read nothing
    const TKLChartFillStatement ranged =
        KLBuildChartHoursByUser(kCfFremd, klfdDateUserdefined, day(2024, 3, 10, 15, 30), day(2024, 3, 12), klvmAll);
    EXPECT_EQ(run(ranged), (std::vector<TCfPoint>{{QStringLiteral("Dr. Bernd Bauer"), 0.5}}));
    EXPECT_EQ(ranged.title, QStringLiteral("Zeitverbrauch pro Mitarbeiter - 10.03.2024 - 12.03.2024"));
    EXPECT_TRUE(run(KLBuildChartHoursByUser(kCfUmbau, klfdDateUserdefined, day(2020, 1, 1), day(2020, 1, 2),
                                            klvmAll)).empty());
    EXPECT_TRUE(run(KLBuildChartHoursByUser(QString(), klfdDateAll, 0, 0, klvmAll)).empty());
    EXPECT_TRUE(run(KLBuildChartHoursByUser(kCfIntern, klfdDateAll, 0, 0, klvmAll)).empty());
}

TEST_F(ChartFillerStatementsDb, ProgressComesInDateOrder)
{
    const TKLChartFillStatement s = KLBuildChartProjectProgress(kCfUmbau, 0, 0);
    std::vector<double> values;
    for (const TCfPoint &p : run(s))
        values.push_back(p.value);
    EXPECT_EQ(values, (std::vector<double>{10, 40, 60}));
    EXPECT_EQ(s.title, QStringLiteral("Projekt: ") + KLGetProjectname(kCfUmbau, true, true));
    EXPECT_EQ(s.fieldnameValue, QStringLiteral("progress"));
    EXPECT_EQ(s.fieldnameXAxis, QStringLiteral("itemdate"));
    EXPECT_EQ(s.chartType, TKLChartFillType::Area);

    const TKLChartFillStatement all = KLBuildChartProjectProgress(QString(), 0, 0);
    values.clear();
    for (const TCfPoint &p : run(all))
        values.push_back(p.value);
    EXPECT_EQ(values, (std::vector<double>{10, 25, 40, 60}));
    EXPECT_EQ(all.title, QStringLiteral("Fortschrittsverlauf in %"));

    // from 01.03. (a time of day is dropped) up to and including 12.03.
    values.clear();
    for (const TCfPoint &p : run(KLBuildChartProjectProgress(kCfUmbau, day(2024, 3, 1, 12, 0), day(2024, 3, 12))))
        values.push_back(p.value);
    EXPECT_EQ(values, (std::vector<double>{40, 60}));
    EXPECT_TRUE(run(KLBuildChartProjectProgress(kCfUmbau, day(2024, 3, 13), 0)).empty());
}

TEST(ChartFillerStatements, MinutesAreConvertedAsFloatOnMsAccessOnlyAsDecimalElsewhere)
{
    EXPECT_EQ(KLChartMinutesNumberType(kldbtMSAccess), QStringLiteral("FLOAT"));
    for (int type : {kldbtSQLite, kldbtPostgreSQL, kldbtMySQL, kldbtFirebird, kldbtMSSQL})
        EXPECT_EQ(KLChartMinutesNumberType(type), QStringLiteral("DECIMAL")) << type;
}

} // namespace
} // namespace kl::test
