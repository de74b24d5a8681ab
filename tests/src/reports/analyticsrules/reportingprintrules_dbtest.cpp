// The names of the printed evaluation's header on every server: a master
// project gives its client, main project, caption and number read by the
// bound key; a master client its name; the user filter its names; the date
// filter the period unless a booking archive is selected; keys that are no
// GUID read nothing.

#include "reporting_testdb.h"
#include "reportingprintrules.h"

namespace kl::test {
namespace {

class ReportingPrintHeaderDb : public ReportingDbTest {};

TEST_F(ReportingPrintHeaderDb, TheMastersFiltersAndPeriodNameTheHeader)
{
    exec(QStringLiteral("update projects set projectnumber = 'P-7' where project_nr = ?"), {kRpAlpha});
    TKLReportingFilter f;
    f.MasterProject_Nr = kRpAlpha;
    f.MasterClient_Nr = kRpKunde;   // the project's client wins
    f.FilterUser_Nr = kRpBernd + u';' + kRpCarla;
    KLReportingSetFilterDate(f, klfdDateThisMonth, TDateTime::fromQDateTime(localAt(2024, 3, 14)));
    TKLReportingPrintHeader h = KLReportingPrintHeaderOf(f, false);
    EXPECT_EQ(h.client_nr.toUpper(), kRpKunde);
    EXPECT_EQ(h.client, QStringLiteral("Kunde"));
    EXPECT_EQ(h.mainProjectName, QStringLiteral("Alpha"));
    EXPECT_EQ(h.projectNumber, QStringLiteral("P-7"));
    EXPECT_TRUE(h.project.contains(QStringLiteral("Alpha"))) << h.project.toStdString();
    EXPECT_TRUE(h.employee.contains(QStringLiteral("Bauer")) && h.employee.contains(QStringLiteral("Claas")))
        << h.employee.toStdString();
    EXPECT_EQ(h.period, QStringLiteral("01.03.2024 - 31.03.2024"));
    EXPECT_EQ(h.periodFileName, QStringLiteral("01032024-31032024"));
    // with the client id; the master client alone
    f.MasterProject_Nr.clear();
    h = KLReportingPrintHeaderOf(f, true);
    EXPECT_EQ(h.client, QStringLiteral("Kunde [1]"));
    EXPECT_TRUE(h.project.isEmpty());
    // a booking archive: no period
    f.FilterBookingArchive_Nr = kRpArchive;
    h = KLReportingPrintHeaderOf(f, false);
    EXPECT_TRUE(h.period.isEmpty());
    EXPECT_TRUE(h.periodFileName.isEmpty());
}

TEST_F(ReportingPrintHeaderDb, KeysThatAreNoGuidReadNothing)
{
    TKLReportingFilter f;
    f.MasterProject_Nr = QStringLiteral("x' or '1'='1");
    f.MasterClient_Nr = QStringLiteral("{82000000' or 1=1 --}");
    const TKLReportingPrintHeader h = KLReportingPrintHeaderOf(f, false);
    EXPECT_TRUE(h.client.isEmpty());
    EXPECT_TRUE(h.client_nr.isEmpty());
    EXPECT_TRUE(h.project.isEmpty());
    EXPECT_TRUE(h.mainProjectName.isEmpty());
}

} // namespace
} // namespace kl::test
