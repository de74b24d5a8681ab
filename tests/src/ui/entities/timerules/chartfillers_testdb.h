#pragma once
// Two clients at a pinned 14.03.2024 for the project charts on every server:
// "Müller GmbH" with the main project "Umbau" (billed) and its sub-project
// "Dach" (costed only): 90 minutes in February and 45 in March, a cancelled
// entry; its project "Büro" (30 minutes in March) and "Intern" (not billed,
// 500 minutes). "Andere AG" with "Fremd": entries at 09.03. 23:59, 10.03.
// 00:00, 12.03. 23:59 and 13.03. 00:00. Anna (signed in, may see all time
// entries) and Dr. Bernd Bauer book them; "Umbau" has three progress values
// written out of order and a cancelled one, "Fremd" one.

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


inline const QString kCfAnna = QStringLiteral("{81000000-0000-4000-8000-00000000000A}");
inline const QString kCfBernd = QStringLiteral("{81000000-0000-4000-8000-00000000000B}");
inline const QString kCfMueller = QStringLiteral("{82000000-0000-4000-8000-000000000001}");
inline const QString kCfOther = QStringLiteral("{82000000-0000-4000-8000-000000000002}");
inline const QString kCfUmbau = QStringLiteral("{83000000-0000-4000-8000-000000000001}");
inline const QString kCfDach = QStringLiteral("{83000000-0000-4000-8000-000000000002}");
inline const QString kCfBuero = QStringLiteral("{83000000-0000-4000-8000-000000000003}");
inline const QString kCfIntern = QStringLiteral("{83000000-0000-4000-8000-000000000004}");
inline const QString kCfFremd = QStringLiteral("{83000000-0000-4000-8000-000000000005}");

// One row of a chart: its x-axis label and its value.
struct TCfPoint {
    QString label;
    double value = 0;
    bool operator==(const TCfPoint &o) const { return label == o.label && qAbs(value - o.value) < 1e-9; }
};

inline std::ostream &operator<<(std::ostream &os, const TCfPoint &p)
{
    return os << '(' << p.label.toStdString() << ", " << p.value << ')';
}

class ChartFillersDbTest : public PinnedFixtureDbTest {
protected:
    ChartFillersDbTest()
        : PinnedFixtureDbTest(QStringLiteral("ChartFillersDbTest"), localAt(2024, 3, 14, 10, 0))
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
        // a cancelled one (its author was deleted with his data): never shown
        addProgress(5, kCfUmbau, localAt(2024, 2, 20), 99);
        exec(QStringLiteral("update projectprogress set storniert = :utcnow where progress = 99"));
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

} // namespace kl::test
