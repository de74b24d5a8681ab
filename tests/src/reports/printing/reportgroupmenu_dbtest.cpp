// The reports of a report group read on every test server: only visible, live
// reports up to the user's security level whose files lie in the report
// folder, by report name and without the name's extension; the group's name is
// bound, and nothing is read while the reporting module is off.

#include "reportgroupmenu_dbfixture.h"

using namespace kl;
using kl::test::printDbKey;
using namespace kl::report;

namespace {

using ReportGroupReportsDb = kl::test::ReportGroupDb;

QStringList described(const QList<TKLGroupReport> &reports)
{
    QStringList out;
    for (const TKLGroupReport &r : reports)
        out << r.reportNr.toUpper() + u'|' + r.caption + u'|' + r.fileName;
    return out;
}

TEST_F(ReportGroupReportsDb, OnlyVisibleExistingReportsUpToTheUsersLevelByName)
{
    const struct {
        QString group;
        QStringList reports;
    } cases[] = {
        {QStringLiteral("Kunden"),
         {printDbKey(5).toUpper() + QStringLiteral("|Offene Posten|op.klr"),
          printDbKey(1).toUpper() + QStringLiteral("|Umsatz|umsatz.klr")}},
        {QStringLiteral("Projekte"), {printDbKey(6).toUpper() + QStringLiteral("|Projektliste|projekte.klr")}},
        {QStringLiteral("Unbekannt"), {}},
        {QStringLiteral("Kunden' or '1'='1"), {}},
        {QString(), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(described(KLReportGroupReports(c.group)), c.reports) << c.group.toStdString();
}

TEST_F(ReportGroupReportsDb, AHigherLevelSeesItsReportsAndTheModuleOffNone)
{
    TKLCurrentUser user = KLCurrentUser();
    user.securityLevel = 3;
    KLSetCurrentUser(user);
    EXPECT_EQ(described(KLReportGroupReports(QStringLiteral("Kunden"))),
              (QStringList{printDbKey(3).toUpper() + QStringLiteral("|Geheim|geheim.klr"),
                           printDbKey(5).toUpper() + QStringLiteral("|Offene Posten|op.klr"),
                           printDbKey(1).toUpper() + QStringLiteral("|Umsatz|umsatz.klr")}));
    KLSysConfiguration()->ModuleActiveReporting = false;
    EXPECT_TRUE(KLReportGroupReports(QStringLiteral("Kunden")).isEmpty());
}

} // namespace
