// The statements of the three project charts run on every test server: the
// hours per month and per employee of "Umbau" (with its sub-project "Dach"),
// of the client "Müller GmbH" and of a second client's project whose entries
// lie just inside and just outside a date range; the progress history in date
// order. Only billed or costed projects count, cancelled entries never.

#include "chartfillerstatements.h"

#include "dbexec.h"
#include "dbfactory.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "objectnames.h"
#include "rightsfilters.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

const QString kCfAnna = QStringLiteral("{81000000-0000-4000-8000-00000000000A}");
const QString kCfBernd = QStringLiteral("{81000000-0000-4000-8000-00000000000B}");
const QString kCfMueller = QStringLiteral("{82000000-0000-4000-8000-000000000001}");
const QString kCfOther = QStringLiteral("{82000000-0000-4000-8000-000000000002}");
const QString kCfUmbau = QStringLiteral("{83000000-0000-4000-8000-000000000001}");
const QString kCfDach = QStringLiteral("{83000000-0000-4000-8000-000000000002}");
const QString kCfBuero = QStringLiteral("{83000000-0000-4000-8000-000000000003}");
const QString kCfIntern = QStringLiteral("{83000000-0000-4000-8000-000000000004}");
const QString kCfFremd = QStringLiteral("{83000000-0000-4000-8000-000000000005}");

// One row of a chart: its x-axis label and its value.
struct TCfPoint {
    QString label;
    double value = 0;
    bool operator==(const TCfPoint &o) const { return label == o.label && qAbs(value - o.value) < 1e-9; }
};

std::ostream &operator<<(std::ostream &os, const TCfPoint &p)
{
    return os << '(' << p.label.toStdString() << ", " << p.value << ')';
}

class ChartFillerStatementsDb : public PinnedFixtureDbTest {
protected:
    ChartFillerStatementsDb()
        : PinnedFixtureDbTest(QStringLiteral("ChartFillerStatementsDb"), localAt(2024, 3, 14, 10, 0))
    {
    }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kCfAnna, 2);
        KLGrantRightsForTest({KLRightAllTimes});
        KLDBSetConnectionParamsText(suiteConnectionParams(params()));
    }

    void TearDown() override
    {
        KLDBSetConnectionParamsText(QString());
        PinnedFixtureDbTest::TearDown();
    }

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString users = QStringLiteral("insert into users (user_nr, shortcut, title, firstname, lastname, "
                                             "persnr, active, loginmode, accessmode, securitylevel) "
                                             "values (?, ?, ?, ?, ?, ?, 1, 0, 0, 2)");
        exec(users, {kCfAnna, QStringLiteral("ANNA"), QVariant(), QStringLiteral("Anna"), QStringLiteral("Albers"), 1});
        exec(users, {kCfBernd, QStringLiteral("BERND"), QStringLiteral("Dr."), QStringLiteral("Bernd"),
                     QStringLiteral("Bauer"), 2});
        const QString clients = QStringLiteral("insert into clients (client_nr, clientname, clientid, currency_lcid, "
                                               "securitylevel) values (?, ?, ?, 1031, 0)");
        exec(clients, {kCfMueller, QStringLiteral("Müller GmbH"), 10});
        exec(clients, {kCfOther, QStringLiteral("Andere AG"), 11});
        const QString projects = QStringLiteral(
            "insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, accountmode, "
            "billingunit, priceperbillingunit, getpricefrom, securitylevel, lastchange) "
            "values (?, ?, ?, ?, 0, ?, 60, 80, 0, 0, :utcnow)");
        exec(projects, {kCfUmbau, kCfUmbau, kCfMueller, QStringLiteral("Umbau"), 2});
        exec(projects, {kCfDach, kCfUmbau, kCfMueller, QStringLiteral("Dach"), 1});
        exec(projects, {kCfBuero, kCfBuero, kCfMueller, QStringLiteral("Büro"), 2});
        exec(projects, {kCfIntern, kCfIntern, kCfMueller, QStringLiteral("Intern"), 0});
        exec(projects, {kCfFremd, kCfFremd, kCfOther, QStringLiteral("Fremd"), 2});
        // "Umbau" and "Dach": 90 minutes in February, 45 in March
        addEntry(1, kCfAnna, kCfUmbau, localAt(2024, 2, 15, 9, 0), 60);
        addEntry(2, kCfAnna, kCfDach, localAt(2024, 2, 20, 9, 0), 30);
        addEntry(3, kCfBernd, kCfUmbau, localAt(2024, 3, 10, 0, 0), 45);
        // a cancelled entry and one of a project that is not billed: never counted
        addEntry(4, kCfAnna, kCfUmbau, localAt(2024, 3, 11, 9, 0), 100);
        exec(QStringLiteral("update times set storniert = :utcnow where times_nr = ?"), {cfEntry(4)});
        addEntry(5, kCfAnna, kCfIntern, localAt(2024, 3, 10, 9, 0), 500);
        // another project of the client
        addEntry(6, kCfAnna, kCfBuero, localAt(2024, 3, 5, 9, 0), 30);
        // the other client's project, around 10.03. .. 12.03.2024
        addEntry(7, kCfAnna, kCfFremd, localAt(2024, 3, 9, 23, 59), 20);
        addEntry(8, kCfBernd, kCfFremd, localAt(2024, 3, 10, 0, 0), 15);
        addEntry(9, kCfBernd, kCfFremd, localAt(2024, 3, 12, 23, 59), 15);
        addEntry(10, kCfBernd, kCfFremd, localAt(2024, 3, 13, 0, 0), 10);
        // the progress history of "Umbau", written out of order, and one of "Fremd"
        addProgress(1, kCfUmbau, localAt(2024, 3, 12), 60);
        addProgress(2, kCfUmbau, localAt(2024, 2, 1), 10);
        addProgress(3, kCfUmbau, localAt(2024, 3, 1), 40);
        addProgress(4, kCfFremd, localAt(2024, 2, 15), 25);
        return !HasFailure();
    }

    static QString cfEntry(int n) { return QStringLiteral("{84000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

    void addEntry(int n, const QString &user, const QString &project, const QDateTime &from, int minutes)
    {
        exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, "
                            "minutesneeded, minutespause, state, manualentry, lastchange) "
                            "values (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, :utcnow)"),
             {cfEntry(n), user, project, QDateTime(from.date(), QTime(0, 0), from.timeZone()), from,
              from.addSecs(minutes * 60), minutes});
    }

    void addProgress(int n, const QString &project, const QDateTime &day, int progress)
    {
        exec(QStringLiteral("insert into projectprogress (projectprogress_nr, project_nr, user_nr, itemdate, state, "
                            "progress, lastchange) values (?, ?, ?, ?, 0, ?, :utcnow)"),
             {QStringLiteral("{85000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')), project, kCfAnna,
              day, progress});
    }

    // The rows of the statement as the chart reads them (value column, x-axis column).
    std::vector<TCfPoint> run(const TKLChartFillStatement &s)
    {
        std::vector<TCfPoint> points;
        std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(s.sql, s.params, false);
        for (; !q->Eof(); q->Next())
            points.push_back({q->FieldByName(s.fieldnameXAxis).AsString().trimmed(),
                              q->FieldByName(s.fieldnameValue).AsFloat()});
        return points;
    }

    static TDateTime day(int y, int m, int d, int h = 0, int mi = 0)
    {
        return EncodeDateTime(y, m, d, h, mi, 0);
    }
};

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
    for (const auto &c : cases) {
        const TKLChartFillStatement s = KLBuildChartHoursByMonth(QString(), kCfFremd, QString(), c.from, c.till, klvmAll);
        EXPECT_EQ(run(s), c.rows) << double(c.from) << " " << double(c.till);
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
